// item_heap.h: the allocation routine through which every list item is taken from a heap.
//
// Index
//   - The heap:     ItemHeap (budget, bytes in use, failure function)
//   - Figures:      itemHeapLargestFree
//   - Allocation:   itemAlloc, itemFree
//
// An item heap is a value its owner keeps: the designer has one, a test may have several, and
// each counts only its own items. A heap has a budget so that exhaustion is real and testable:
// a request beyond it fails like a request the system cannot meet. A failed request calls the
// heap's failure function (when there is one) and then yields nullptr; the foundation never
// ends the process. An owner that cannot go on without the block ends it in that function.
#pragma once
#include <cstddef>
#include <cstdint>

//----------------------------------------------------------------------------------
// The heap
//----------------------------------------------------------------------------------
struct ItemHeap {
    uint64_t budget;                                   // bytes the items may take in all
    uint64_t inUse;                                    // bytes taken by live items now
    void (*failed)(void *context, size_t size);        // told of a request that cannot be met; may be null
    void *context;                                     // handed back to failed
};

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
uint64_t itemHeapLargestFree(const ItemHeap &heap);    // the largest request that would still succeed

//----------------------------------------------------------------------------------
// Allocation
//----------------------------------------------------------------------------------
void *itemAlloc(ItemHeap &heap, size_t size);          // zero-filled block; nullptr after heap.failed when it cannot be met
void itemFree(ItemHeap &heap, void *block, size_t size); // returns a block taken with itemAlloc from this heap
