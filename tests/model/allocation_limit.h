// allocation_limit.h: test_model's replaced operator new, counting the calling thread's
// allocations and failing them after a limit, so that a test sees what a build allocates and
// how it meets exhausted memory. Inert until a test sets a limit or reads the count.
//
// Index
//   - AllocationWatch
#pragma once
#include <cstdint>

namespace allocation_limit {

//----------------------------------------------------------------------------------
// AllocationWatch
//----------------------------------------------------------------------------------
int64_t allocationsMade();                             // by the calling thread since it started
// For the length of one scope: the calling thread's next allocations fail with bad_alloc once
// `allowed` of them have succeeded (-1: no limit).
struct AllocationWatch {
    explicit AllocationWatch(int64_t allowed);
    ~AllocationWatch();                                // no limit again
    int64_t made() const;                              // allocations within the scope
    int64_t start;                                     // the count when it began
};

}  // namespace allocation_limit
