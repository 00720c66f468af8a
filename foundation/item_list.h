// item_list.h: the doubly linked list of fixed-size heap items that holds every collection.
//
// Index
//   - Types:       ItemHeader, ItemList
//   - Operations:  listInit ... listPrev, moveBytes, swapPointers
//
// An item is a plain struct whose first member is an ItemHeader; its payload follows.
// Items never move once allocated, so pointers to them stay valid until they are freed.
#pragma once
#include <cstddef>
#include <cstdint>

struct ItemHeap;

//----------------------------------------------------------------------------------
// Types
//----------------------------------------------------------------------------------
struct ItemHeader {
    ItemHeader *next;        // following item; nullptr at the tail
    ItemHeader *prev;        // preceding item; nullptr at the head
    uint8_t ownerTag;        // tag of the list that linked the item last; 0 after removal
};

struct ItemList {
    ItemHeader *head;        // first item, or nullptr
    ItemHeader *tail;        // last item, or nullptr
    int32_t count;           // linked items (32 bits: a large outline would overflow 16)
    uint32_t itemSize;       // bytes of one whole item, header included
    uint8_t ownerTag;        // stamped into every item this list links
    ItemHeap *heap;          // where copies are taken and freed items go back
};

//----------------------------------------------------------------------------------
// Operations (constant time, except listClear)
//----------------------------------------------------------------------------------
void listInit(ItemList &list, uint32_t size, uint8_t tag, ItemHeap &heap);   // empty header on that heap; frees nothing
void listClear(ItemList &list);                                              // frees every item, keeps size, tag and heap
bool listIsEmpty(const ItemList &list);                                      // head is nullptr
// A copy is taken from the list's heap; when the heap cannot give it nothing is inserted (false).
bool listInsertAfter(ItemList &list, ItemHeader *after, ItemHeader *item, bool copy); // after nullptr: at the front
bool listAppend(ItemList &list, ItemHeader *item, bool copy);               // insert after the tail
void listRemove(ItemList &list, ItemHeader *item, bool free);               // unlink (and free) one item
void listRemoveLast(ItemList &list, bool free);                             // listRemove of the tail
void listTransfer(ItemList &fromList, ItemList &toList, ItemHeader *after, ItemHeader *item); // move, no copy
void listTransferToEnd(ItemList &fromList, ItemList &toList, ItemHeader *item);            // move to toList's end
ItemHeader *listNext(const ItemList &list, const ItemHeader *item);         // cyclic successor
ItemHeader *listPrev(const ItemList &list, const ItemHeader *item);         // cyclic predecessor
void moveBytes(const void *source, void *destination, uint32_t n);          // forward block copy, no overlap
void swapPointers(void *&a, void *&b);                                      // exchange two pointer variables

// Typed helpers: an item type T starts with an ItemHeader named `header`.
template <class T> inline ItemHeader *asItem(T *p) { return reinterpret_cast<ItemHeader *>(p); }
template <class T> inline T *itemAs(ItemHeader *p) { return reinterpret_cast<T *>(p); }
template <class T> inline T *listHeadAs(const ItemList &l) { return reinterpret_cast<T *>(l.head); }
template <class T> inline T *listTailAs(const ItemList &l) { return reinterpret_cast<T *>(l.tail); }
template <class T> inline T *nextAs(const T *p) { return reinterpret_cast<T *>(reinterpret_cast<const ItemHeader *>(p)->next); }
template <class T> inline T *listNextAs(const ItemList &l, const T *p) { return reinterpret_cast<T *>(listNext(l, reinterpret_cast<const ItemHeader *>(p))); }
template <class T> inline T *listPrevAs(const ItemList &l, const T *p) { return reinterpret_cast<T *>(listPrev(l, reinterpret_cast<const ItemHeader *>(p))); }
