// Item heap: the budget is real, the figures follow every request, each heap value counts only
// its own items, and a failed request calls the heap's failure function and gives nullptr.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/item_heap.h"

namespace {
// What a failure function was told, one record per call.
struct FailureLog {
    std::vector<size_t> sizes;                         // the requests that could not be met
};
void recordFailure(void *context, size_t size) { static_cast<FailureLog *>(context)->sizes.push_back(size); }
} // namespace

TEST(ItemHeap, FiguresFollowRequests)
{
    ItemHeap heap = {1000, 0, nullptr, nullptr};
    void *a = itemAlloc(heap, 117);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap.inUse, 117u);
    EXPECT_EQ(itemHeapLargestFree(heap), 1000u - 117u);
    for (int i = 0; i < 117; ++i) EXPECT_EQ(static_cast<unsigned char *>(a)[i], 0);
    itemFree(heap, a, 117);
    EXPECT_EQ(heap.inUse, 0u);
    EXPECT_EQ(itemHeapLargestFree(heap), 1000u);
}

TEST(ItemHeap, TwoHeapsCountIndependently)
{
    ItemHeap first = {1000, 0, nullptr, nullptr};
    ItemHeap second = {300, 0, nullptr, nullptr};
    void *a = itemAlloc(first, 400);
    void *b = itemAlloc(second, 250);
    void *c = itemAlloc(first, 500);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(first.inUse, 900u);
    EXPECT_EQ(second.inUse, 250u);
    EXPECT_EQ(itemHeapLargestFree(second), 50u);      // the first heap's items take nothing of it
    EXPECT_EQ(itemAlloc(second, 100), nullptr);        // beyond the second's budget, within the first's
    EXPECT_EQ(first.inUse, 900u);
    itemFree(first, a, 400);
    EXPECT_EQ(first.inUse, 500u);
    EXPECT_EQ(second.inUse, 250u);
    itemFree(first, c, 500);
    itemFree(second, b, 250);
    EXPECT_EQ(first.inUse, 0u);
    EXPECT_EQ(second.inUse, 0u);
}

TEST(ItemHeap, FailedRequestCallsTheFunctionAndGivesNullptr)
{
    FailureLog log;
    ItemHeap heap = {100, 0, recordFailure, &log};
    void *a = itemAlloc(heap, 60);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(itemAlloc(heap, 73), nullptr);           // the process goes on
    EXPECT_EQ(log.sizes, std::vector<size_t>{73});
    EXPECT_EQ(heap.inUse, 60u);                        // a failed request takes nothing
    void *b = itemAlloc(heap, 40);                     // what is left still serves
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(log.sizes.size(), 1u);
    itemFree(heap, a, 60);
    itemFree(heap, b, 40);
}

TEST(ItemHeap, NoFailureFunctionStillGivesNullptr)
{
    ItemHeap heap = {10, 0, nullptr, nullptr};
    EXPECT_EQ(itemAlloc(heap, 11), nullptr);
    EXPECT_EQ(heap.inUse, 0u);
    EXPECT_EQ(itemAlloc(heap, SIZE_MAX), nullptr);     // a request the system cannot meet either
}
