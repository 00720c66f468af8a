// item_heap.h: the one allocation routine through which every list item is taken from the heap.
//
// Index
//   - Budget and figures:  itemHeapBudget, itemHeapInUse, itemHeapLargestFree
//   - Allocation:          itemAlloc, itemFree
//   - Failure hook:        itemHeapFailureHook
//
// The item heap has a budget so that exhaustion is real and testable: a request beyond it
// fails like a request the system cannot meet. A failed request never yields nullptr: it calls
// the failure hook, which ends the program (run-time failure 203).
#pragma once
#include <cstddef>
#include <cstdint>

extern uint64_t itemHeapBudget;                        // bytes the items may take in all
uint64_t itemHeapInUse();                              // bytes taken by live items now
uint64_t itemHeapLargestFree();                        // the largest request that would still succeed
void *itemAlloc(size_t size);                          // zero-filled block, or the failure hook
void itemFree(void *block, size_t size);               // returns a block taken with itemAlloc

// Called with the size of a request that cannot be met; must not return.
// Start value: prints a message on stderr and ends the process with status 203.
extern void (*itemHeapFailureHook)(size_t size);
