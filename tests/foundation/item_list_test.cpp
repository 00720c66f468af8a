// Item list: invariants after every operation, ownership of copies, cyclic walk, clearing.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/item_heap.h"
#include "foundation/item_list.h"

namespace {

// Exercises a linked list whose items carry their links and owner tag in a header of their own.
// The fixture sets up an empty list on one shared heap before a test, then clears it and compares
// the heap's use with the figure taken beforehand, so an unfreed item fails the test that left it.
// Items enter either handed over, with the flag false, or as copies from the list's heap, with it
// true. After an operation checkedValues walks the list, checks its links, tags and count, and
// returns the values to compare. The last two tests run without the fixture.
struct TestItem {
    // Must stay the first member: checkedValues casts a header pointer straight to a TestItem
    // pointer.
    ItemHeader header;
    int value;
    char padding[20];
};

constexpr uint8_t testTag = 42;

// The first number is the budget, 1 << 20 = 1048576 bytes. The tests share this heap, so they
// compare its use with an earlier reading.
ItemHeap testHeap = {uint64_t(1) << 20, 0, nullptr, nullptr}; // the items of these tests

// Checks every invariant of a list and gives its values from head to tail.
std::vector<int> checkedValues(const ItemList &list)
{
    std::vector<int> values;
    EXPECT_EQ(list.head == nullptr, list.tail == nullptr);
    if (list.head != nullptr) {
        EXPECT_EQ(list.head->prev, nullptr);
        EXPECT_EQ(list.tail->next, nullptr);
    }
    const ItemHeader *prev = nullptr;
    for (const ItemHeader *it = list.head; it != nullptr; it = it->next) {
        EXPECT_EQ(it->prev, prev);
        EXPECT_EQ(it->ownerTag, list.ownerTag);
        values.push_back(reinterpret_cast<const TestItem *>(it)->value);
        prev = it;
        // Links that form a ring would never reach null, so the walk gives up at 10001 values
        // instead of hanging.
        if (values.size() > 10000) break;
    }
    // The walk must end on the tail; on an empty list both are null.
    EXPECT_EQ(prev, list.tail);
    EXPECT_EQ(list.count, static_cast<int32_t>(values.size()));
    return values;
}

// The item belongs to the caller until a list takes it with the copy flag false. Only the value is
// set here, the header being left to the list.
TestItem *newItem(int value)
{
    TestItem *item = static_cast<TestItem *>(itemAlloc(testHeap, sizeof(TestItem)));
    item->value = value;
    return item;
}

class ItemListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the test allocates anything, so that TearDown measures this test alone.
        baseline = testHeap.inUse;
        listInit(list, sizeof(TestItem), testTag, testHeap);
    }
    void TearDown() override
    {
        // Frees what is still linked; an item the test unlinked without freeing must already have
        // gone through itemFree, or the comparison below fails.
        listClear(list);
        EXPECT_EQ(testHeap.inUse, baseline) << "items leaked";
    }
    ItemList list;
    uint64_t baseline = 0;
};

} // namespace

TEST_F(ItemListTest, AppendToEmptyListMakesHeadAndTail)
{
    TestItem *a = newItem(1);
    listAppend(list, asItem(a), false);
    EXPECT_EQ(list.head, asItem(a));
    EXPECT_EQ(list.tail, asItem(a));
    EXPECT_EQ(a->header.prev, nullptr);
    EXPECT_EQ(a->header.next, nullptr);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1}));
}

TEST_F(ItemListTest, InsertionsKeepOrderAndInvariants)
{
    TestItem *a = newItem(1), *b = newItem(2), *c = newItem(3), *d = newItem(4);
    listAppend(list, asItem(a), false);
    listAppend(list, asItem(c), false);
    listInsertAfter(list, asItem(a), asItem(b), false);      // in the middle
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1, 2, 3}));
    listInsertAfter(list, nullptr, asItem(d), false);        // at the front
    EXPECT_EQ(checkedValues(list), (std::vector<int>{4, 1, 2, 3}));
    // The old head must also point back to the new one.
    EXPECT_EQ(a->header.prev, asItem(d));
}

TEST_F(ItemListTest, NoneItemChangesNothingEvenWithCopy)
{
    listAppend(list, asItem(newItem(1)), false);
    uint64_t inUse = testHeap.inUse;
    listAppend(list, nullptr, true);
    listInsertAfter(list, list.head, nullptr, true);
    EXPECT_EQ(testHeap.inUse, inUse);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1}));
}

TEST_F(ItemListTest, CopyingAppendLeavesCallersItemUnlinkedAndUnchanged)
{
    // Lives on the stack, so the list must never link or free it, only a copy.
    TestItem mine = {};
    mine.value = 7;
    // A tag unlike the list's 42 shows that only the copy is retagged.
    mine.header.ownerTag = 99;
    listAppend(list, asItem(&mine), true);
    EXPECT_NE(list.tail, asItem(&mine));
    EXPECT_EQ(listTailAs<TestItem>(list)->value, 7);
    EXPECT_EQ(list.tail->ownerTag, testTag);
    EXPECT_EQ(mine.header.ownerTag, 99);
    EXPECT_EQ(mine.header.next, nullptr);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{7}));
}

TEST_F(ItemListTest, RemoveUnlinksAndZeroesTheTag)
{
    TestItem *a = newItem(1), *b = newItem(2), *c = newItem(3);
    for (TestItem *t : {a, b, c}) listAppend(list, asItem(t), false);
    // With false the item is unlinked but not freed, so b stays readable here and is freed by hand
    // at the end.
    listRemove(list, asItem(b), false);
    EXPECT_EQ(b->header.ownerTag, 0);
    EXPECT_EQ(b->header.next, asItem(c));                    // stale links keep their values
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1, 3}));
    listRemove(list, asItem(a), true);
    listRemoveLast(list, true);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{}));
    EXPECT_EQ(list.head, nullptr);
    itemFree(testHeap, b, sizeof(TestItem));
}

TEST_F(ItemListTest, RemoveFromEmptyListDoesNotFree)
{
    TestItem *a = newItem(1);
    uint64_t inUse = testHeap.inUse;
    // The item was never linked. Even with the free flag true the empty list must leave it alone,
    // otherwise the itemFree below would free it twice.
    listRemove(list, asItem(a), true);
    EXPECT_EQ(testHeap.inUse, inUse);
    EXPECT_EQ(list.count, 0);
    itemFree(testHeap, a, sizeof(TestItem));
}

TEST_F(ItemListTest, TagMismatchIsTolerated)
{
    TestItem *a = newItem(1), *b = newItem(2);
    listAppend(list, asItem(a), false);
    a->header.ownerTag = 5;                                  // as if another list had linked it
    listInsertAfter(list, asItem(a), asItem(b), false);
    EXPECT_EQ(a->header.next, asItem(b));
    EXPECT_EQ(list.tail, asItem(b));
    // Put back before the check, because checkedValues expects the list's tag on every item.
    a->header.ownerTag = testTag;
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1, 2}));
}

TEST_F(ItemListTest, CyclicNextAndPrev)
{
    EXPECT_EQ(listNext(list, nullptr), nullptr);
    EXPECT_EQ(listPrev(list, nullptr), nullptr);
    TestItem *a = newItem(1);
    listAppend(list, asItem(a), false);
    // A lone item is its own neighbour both ways.
    EXPECT_EQ(listNext(list, asItem(a)), asItem(a));
    EXPECT_EQ(listPrev(list, asItem(a)), asItem(a));
    TestItem *b = newItem(2), *c = newItem(3);
    listAppend(list, asItem(b), false);
    listAppend(list, asItem(c), false);
    // The wrap comes from the call, not the links: the tail's own next stays null.
    EXPECT_EQ(listNext(list, asItem(c)), asItem(a));
    EXPECT_EQ(listPrev(list, asItem(a)), asItem(c));
    EXPECT_EQ(listNext(list, asItem(a)), asItem(b));
    EXPECT_EQ(listPrev(list, asItem(c)), asItem(b));
}

TEST_F(ItemListTest, TransferMovesWithoutCopyingAndRetags)
{
    ItemList other;
    listInit(other, sizeof(TestItem), 77, testHeap);
    TestItem *a = newItem(1), *b = newItem(2), *c = newItem(3);
    for (TestItem *t : {a, b, c}) listAppend(list, asItem(t), false);
    listTransferToEnd(list, other, asItem(b));
    // A null anchor puts c at the front, so other runs c, b.
    listTransfer(list, other, nullptr, asItem(c));
    EXPECT_EQ(b->header.ownerTag, 77);
    EXPECT_EQ(other.head, asItem(c));
    EXPECT_EQ(other.tail, asItem(b));
    EXPECT_EQ(other.count, 2);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{1}));
    // The fixture clears only its own list; without this, b and c would count as leaked.
    listClear(other);
}

TEST_F(ItemListTest, ClearFreesEverythingAndKeepsSizeAndTag)
{
    TestItem local = {};
    for (int i = 0; i < 100; ++i) {
        // One local serves all the even rounds, so each append must copy the value before it is
        // overwritten. The 100 items are 50 copies and 50 handed over.
        local.value = i;
        if (i % 2 == 0) listAppend(list, asItem(&local), true);   // the list owns a copy
        else listAppend(list, asItem(newItem(i)), false);        // the list owns the item
    }
    EXPECT_EQ(list.count, 100);
    // TearDown clears the list again, so clearing an empty list must work too.
    listClear(list);
    EXPECT_EQ(list.itemSize, sizeof(TestItem));
    EXPECT_EQ(list.ownerTag, testTag);
    EXPECT_EQ(checkedValues(list), (std::vector<int>{}));
}

TEST(ItemListHelpers, MoveBytesAndSwapPointers)
{
    const char source[7] = "abcdef";
    char dest[7] = {};
    // Five of the six letters are copied; dest started zeroed, so dest[5] still ends the string.
    moveBytes(source, dest, 5);                              // an odd count: the last byte alone
    EXPECT_STREQ(dest, "abcde");
    int x = 1, y = 2;
    void *p = &x, *q = &y;
    swapPointers(p, q);
    EXPECT_EQ(p, &y);
    EXPECT_EQ(q, &x);
}

// A list takes its copies from its own heap and frees into it; a copy the heap cannot give
// leaves the list as it was.
TEST(ItemListHeap, CopiesComeFromTheListsHeap)
{
    // Room for exactly two items, so the third copy must fail.
    ItemHeap small = {2 * sizeof(TestItem), 0, nullptr, nullptr};
    ItemList list;
    listInit(list, sizeof(TestItem), testTag, small);
    TestItem mine = {};
    mine.value = 5;
    uint64_t elsewhere = testHeap.inUse;
    EXPECT_TRUE(listAppend(list, asItem(&mine), true));
    EXPECT_TRUE(listAppend(list, asItem(&mine), true));
    EXPECT_EQ(small.inUse, 2 * sizeof(TestItem));
    EXPECT_FALSE(listAppend(list, asItem(&mine), true)); // the budget is used up
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(testHeap.inUse, elsewhere);
    listClear(list);
    EXPECT_EQ(small.inUse, 0u);
    // Clearing keeps the heap as well, not just the size and tag.
    EXPECT_EQ(list.heap, &small);
}
