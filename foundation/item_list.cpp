// item_list.cpp: linking, copying and freeing of list items.
//
// Index
//   - Set-up and clearing
//   - Insertion and removal
//   - Transfer and cyclic walk
//   - Byte and pointer helpers
#include "item_list.h"

#include "item_heap.h"

//----------------------------------------------------------------------------------
// Set-up and clearing
//----------------------------------------------------------------------------------
void listInit(ItemList &list, uint32_t size, uint8_t tag, ItemHeap &heap)
{
    // Earlier contents are overwritten, not freed, so a list that still holds items needs
    // listClear first.
    list.head = nullptr;
    list.tail = nullptr;
    list.count = 0;
    // One size serves every allocation, copy and release in this list, so each item must occupy
    // exactly this many bytes.
    list.itemSize = size;
    list.ownerTag = tag;
    // Only the address is kept: the heap must outlive the list and stay where it is.
    list.heap = &heap;
}

void listClear(ItemList &list)
{
    while (list.head != nullptr) {
        ItemHeader *item = list.head;
        // The head moves on before the block is freed, because the next link lies inside that
        // block.
        list.head = item->next;
        itemFree(*list.heap, item, list.itemSize);
    }
    list.tail = nullptr;
    list.count = 0;
}

bool listIsEmpty(const ItemList &list) { return list.head == nullptr; }

//----------------------------------------------------------------------------------
// Insertion and removal
//----------------------------------------------------------------------------------
bool listInsertAfter(ItemList &list, ItemHeader *after, ItemHeader *item, bool copy)
{
    // A false result, here or after a failed allocation, leaves the list as it was.
    if (item == nullptr) return false;
    // An `after` of another list's tag is tolerated: the insertion goes on unchanged.
    if (copy) {
        // With copy the caller keeps its own item and the list owns a new block. Without it the
        // list links the given item itself, which must then come from this heap if the list is
        // ever to free it.
        ItemHeader *block = static_cast<ItemHeader *>(itemAlloc(*list.heap, list.itemSize));
        if (block == nullptr) return false;            // the heap's owner has been told
        // The whole item is copied, header included; the stale links and tag are replaced below.
        moveBytes(item, block, list.itemSize);
        item = block;
    }
    // The new item takes its neighbours first, while after->next or the head still names the
    // follower. A null after puts the item at the front, so with an empty list it becomes both
    // head and tail.
    item->next = after != nullptr ? after->next : list.head;
    item->prev = after;
    if (after != nullptr) after->next = item;
    else list.head = item;
    if (item->next != nullptr) item->next->prev = item;
    else list.tail = item;
    item->ownerTag = list.ownerTag;
    list.count += 1;
    return true;
}

bool listAppend(ItemList &list, ItemHeader *item, bool copy) { return listInsertAfter(list, list.tail, item, copy); }

// Neighbours are joined around the item, and head or tail moves when it stood at an end. Without
// free the block passes to the caller, its own next and prev still holding the old values.
void listRemove(ItemList &list, ItemHeader *item, bool free)
{
    if (list.tail == nullptr || list.head == nullptr || item == nullptr) return;
    // A tag mismatch is tolerated; membership is not verified.
    if (item->prev != nullptr) item->prev->next = item->next;
    else list.head = item->next;
    if (item->next != nullptr) item->next->prev = item->prev;
    else list.tail = item->prev;
    list.count -= 1;
    item->ownerTag = 0;
    if (free) itemFree(*list.heap, item, list.itemSize);
}

// On an empty list the tail is null and listRemove does nothing.
void listRemoveLast(ItemList &list, bool free) { listRemove(list, list.tail, free); }

//----------------------------------------------------------------------------------
// Transfer and cyclic walk
//----------------------------------------------------------------------------------
void listTransfer(ItemList &fromList, ItemList &toList, ItemHeader *after, ItemHeader *item)
{
    // The item leaves its old list before it is linked again, since insertion overwrites the links
    // that removal needs. No block is allocated or copied, so both lists should share one heap and
    // item size.
    listRemove(fromList, item, false);
    listInsertAfter(toList, after, item, false);
}

void listTransferToEnd(ItemList &fromList, ItemList &toList, ItemHeader *item)
{
    // A null tail from an empty destination makes the item its head.
    ItemHeader *after = toList.tail;                   // read before the removal
    listTransfer(fromList, toList, after, item);
}

// The walk wraps from tail to head, so it never yields null on a list with items, and a lone item
// is its own successor. A loop has to stop on returning to its starting item.
ItemHeader *listNext(const ItemList &list, const ItemHeader *item)
{
    if (list.head == nullptr) return nullptr;
    return item->next != nullptr ? item->next : list.head;
}

ItemHeader *listPrev(const ItemList &list, const ItemHeader *item)
{
    if (list.head == nullptr) return nullptr;
    return item->prev != nullptr ? item->prev : list.tail;
}

//----------------------------------------------------------------------------------
// Byte and pointer helpers
//----------------------------------------------------------------------------------
void moveBytes(const void *source, void *destination, uint32_t n)
{
    const unsigned char *s = static_cast<const unsigned char *>(source);
    unsigned char *d = static_cast<unsigned char *>(destination);
    for (uint32_t i = 0; i < n; ++i) d[i] = s[i];
}

void swapPointers(void *&a, void *&b)
{
    void *t = a;
    a = b;
    b = t;
}
