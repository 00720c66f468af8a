// item_heap.cpp: the item allocation routine, its budget and its failure hook.
#include "item_heap.h"

#include <cstdio>   // Required for: fprintf()
#include <cstdlib>  // Required for: calloc(), free(), _Exit()

//----------------------------------------------------------------------------------
// Module state
//----------------------------------------------------------------------------------
uint64_t itemHeapBudget = 256ull * 1024 * 1024;        // 256 MiB: millions of edges, still a real limit
static uint64_t heapInUse = 0;                         // bytes of live items

static void defaultFailure(size_t size)
{
    std::fprintf(stderr, "kalvedo: out of memory: a request of %zu bytes cannot be met\n", size);
    std::_Exit(203);
}

void (*itemHeapFailureHook)(size_t size) = defaultFailure;

//----------------------------------------------------------------------------------
// Figures
//----------------------------------------------------------------------------------
uint64_t itemHeapInUse() { return heapInUse; }

uint64_t itemHeapLargestFree() { return heapInUse >= itemHeapBudget ? 0 : itemHeapBudget - heapInUse; }

//----------------------------------------------------------------------------------
// Allocation
//----------------------------------------------------------------------------------
void *itemAlloc(size_t size)
{
    void *block = nullptr;
    if (size <= itemHeapLargestFree()) block = std::calloc(1, size);
    if (block == nullptr) {
        itemHeapFailureHook(size);
        std::_Exit(203);                               // a hook that returns still ends the program
    }
    heapInUse += size;
    return block;
}

void itemFree(void *block, size_t size)
{
    if (block == nullptr) return;
    std::free(block);
    heapInUse -= size;
}
