// item_heap.cpp: the item allocation routine over a caller's heap value.
//
// Index
//   - Figures
//   - Allocation
#include "item_heap.h"

#include <cstdlib>  // Required for: calloc(), free()

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
uint64_t itemHeapLargestFree(const ItemHeap &heap) { return heap.inUse >= heap.budget ? 0 : heap.budget - heap.inUse; }

//----------------------------------------------------------------------------------
// Allocation
//----------------------------------------------------------------------------------
void *itemAlloc(ItemHeap &heap, size_t size)
{
    void *block = nullptr;
    if (size <= itemHeapLargestFree(heap)) block = std::calloc(1, size);
    if (block == nullptr) {
        if (heap.failed != nullptr) heap.failed(heap.context, size); // the owner decides; the request still fails
        return nullptr;
    }
    heap.inUse += size;
    return block;
}

void itemFree(ItemHeap &heap, void *block, size_t size)
{
    if (block == nullptr) return;
    std::free(block);
    heap.inUse -= size;
}
