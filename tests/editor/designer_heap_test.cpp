// The designer's item heap: its own failure function ends the designer with status 203 and
// names the request; a failure function put in its place learns the request's size. (The
// foundation's heap only reports and gives nullptr; the designer is what ends here.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "document/outline_document.h"

TEST(DesignerHeapDeathTest, RequestBeyondTheBudgetEndsWithStatus203)
{
    EXPECT_EXIT(
        {
            designerHeap.budget = designerHeap.inUse + 100;
            designerAlloc(117);
        },
        ::testing::ExitedWithCode(203), "117 bytes");
}

namespace {
void recordingFailure(void *, size_t size) { std::_Exit(size == 73 ? 42 : 1); }
void returningFailure(void *, size_t) {}
} // namespace

TEST(DesignerHeapDeathTest, FailureFunctionLearnsTheRequestSize)
{
    EXPECT_EXIT(
        {
            designerHeap.failed = recordingFailure;
            designerHeap.budget = 10;
            designerAlloc(73);
        },
        ::testing::ExitedWithCode(42), "");
}

TEST(DesignerHeapDeathTest, AFailureFunctionThatReturnsStillEndsWith203)
{
    EXPECT_EXIT(
        {
            designerHeap.failed = returningFailure;
            designerHeap.budget = 10;
            designerAlloc(73);
        },
        ::testing::ExitedWithCode(203), "");
}

TEST(DesignerHeap, TheDocumentsListsTakeFromIt)
{
    uint64_t before = designerHeap.inUse;
    addEdgeFromPoints(0, 0, 10, 0, 0.5);
    addRidge({1, 1}, {2, 2});
    EXPECT_EQ(designerHeap.inUse, before + outlineItemSize + ridgeItemSize);
    EXPECT_EQ(outline.heap, &designerHeap);
    EXPECT_EQ(ridges.heap, &designerHeap);
    listClear(outline);
    listClear(ridges);
    EXPECT_EQ(designerHeap.inUse, before);
}
