// Item heap: the budget is real, the figures follow every request, a failed request never
// yields nullptr.
#include <gtest/gtest.h>

#include "foundation/item_heap.h"

TEST(ItemHeap, FiguresFollowRequests)
{
    uint64_t before = itemHeapInUse();
    void *a = itemAlloc(117);
    EXPECT_EQ(itemHeapInUse(), before + 117);
    EXPECT_EQ(itemHeapLargestFree(), itemHeapBudget - itemHeapInUse());
    for (int i = 0; i < 117; ++i) EXPECT_EQ(static_cast<unsigned char *>(a)[i], 0);
    itemFree(a, 117);
    EXPECT_EQ(itemHeapInUse(), before);
}

TEST(ItemHeapDeathTest, RequestBeyondTheBudgetEndsWithStatus203)
{
    EXPECT_EXIT(
        {
            itemHeapBudget = itemHeapInUse() + 100;
            itemAlloc(117);
        },
        ::testing::ExitedWithCode(203), "117 bytes");
}

namespace {
size_t hookSize = 0;
void recordingHook(size_t size)
{
    hookSize = size;
    std::_Exit(hookSize == 73 ? 42 : 1);
}
} // namespace

TEST(ItemHeapDeathTest, FailureHookLearnsTheRequestSize)
{
    EXPECT_EXIT(
        {
            itemHeapFailureHook = recordingHook;
            itemHeapBudget = 10;
            itemAlloc(73);
        },
        ::testing::ExitedWithCode(42), "");
}
