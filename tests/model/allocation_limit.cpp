// allocation_limit.cpp: the replaced global operator new and delete of test_model (all their
// plain, sized and array forms; the aligned ones keep the library's own pair).
//
// Index
//   - Counters
//   - The operators
//   - AllocationWatch
#include "tests/model/allocation_limit.h"

#include <cstdlib>
#include <new>

//----------------------------------------------------------------------------------
// Counters (the thread's own: another thread's allocations never count against a limit)
//----------------------------------------------------------------------------------
static thread_local int64_t madeSoFar = 0;             // allocations that succeeded
static thread_local int64_t left = -1;                 // how many more may succeed, -1 without end

//----------------------------------------------------------------------------------
// The operators
//----------------------------------------------------------------------------------
static void *allocate(std::size_t n)
{
    if (left == 0) throw std::bad_alloc();
    void *p = std::malloc(n != 0 ? n : 1);
    if (p == nullptr) throw std::bad_alloc();
    if (left > 0) left--;
    madeSoFar++;
    return p;
}

void *operator new(std::size_t n) { return allocate(n); }
void *operator new[](std::size_t n) { return allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept
{
    try {
        return allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept { return operator new(n, t); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }

//----------------------------------------------------------------------------------
// AllocationWatch
//----------------------------------------------------------------------------------
namespace allocation_limit {

int64_t allocationsMade() { return madeSoFar; }

AllocationWatch::AllocationWatch(int64_t allowed) : start(madeSoFar) { left = allowed; }
AllocationWatch::~AllocationWatch() { left = -1; }
int64_t AllocationWatch::made() const { return madeSoFar - start; }

}  // namespace allocation_limit
