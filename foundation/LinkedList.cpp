// Doubly linked list of item pointers with one cursor; the program's general container.
#include "foundation/LinkedList.h"

#include <cstdlib>
#include <new>

#include "platform/win32.h"

namespace {

// Keeps item pointers in a chain linked both ways and ended by null on both sides, under a header
// with head, tail, cursor and count. Position codes steer Insert, Remove and Step; Append and Seek
// just pass theirs on. While nodes exist the cursor stands on one of them, and once the count
// falls to 0 all three pointers are null. Walks share that single cursor, so a nested walk or an
// insertion disturbs the outer one. Nodes are allocated here and freed on removal; items are left
// alone.
CListNode* NewNode(void* item) {
  auto* node = static_cast<CListNode*>(std::malloc(sizeof(CListNode)));
  if (node) *node = CListNode{item, nullptr, nullptr};
  return node;
}

}  // namespace

// Creation

CLinkedList* CLinkedList::Create() {
  void* memory = std::malloc(sizeof(CLinkedList));
  // Placement new on malloc memory pairs with the explicit destructor call and std::free in Free;
  // delete must not be used on this header.
  return memory ? new (memory) CLinkedList() : nullptr;
}

// Overwrites the pointers without freeing nodes, so a list in use must be emptied first.
void CLinkedList::Init(CLinkedList* list) {
  if (!list) return;
  list->m_head = list->m_tail = list->m_cursor = nullptr;
  list->m_count = 0;
}

// Adding

int32_t CLinkedList::Insert(int where, void* item) {
  CListNode* node = NewNode(item);
  if (!node) return m_count;  // out of memory: the list stays as it was
  if (m_count == 0) {
    m_head = m_tail = node;
  } else if (where == LIST_HEAD || (where == LIST_PREV && m_cursor == m_head)) {
    node->next = m_head;
    m_head->previous = node;
    m_head = node;
  } else if (where == LIST_NEXT && m_cursor != m_tail) {
    node->previous = m_cursor;
    node->next = m_cursor->next;
    // The old follower is reached through the cursor's next link, so it must be relinked before
    // that link changes.
    m_cursor->next->previous = node;
    m_cursor->next = node;
  } else if (where == LIST_PREV) {
    // A cursor at the head was handled above, so its previous link is not null here.
    node->next = m_cursor;
    node->previous = m_cursor->previous;
    m_cursor->previous->next = node;
    m_cursor->previous = node;
  } else {  // the tail, also for code 2 at the tail and for unknown codes
    node->previous = m_tail;
    m_tail->next = node;
    m_tail = node;
  }
  // Since the cursor follows the new node, adding A, B, C with LIST_NEXT gives A B C, and with
  // LIST_PREV gives C B A.
  m_cursor = node;
  return ++m_count;
}

int32_t CLinkedList::Append(void* item) { return Insert(LIST_TAIL, item); }

// Removing

void* CLinkedList::Remove(int where, int cursorAfter) {
  if (m_count == 0 || !m_cursor) return nullptr;
  CListNode* node;
  switch (where) {
    case LIST_HEAD:
      node = m_head;
      break;
    case LIST_TAIL:
      node = m_tail;
      break;
    case LIST_NEXT:
      node = m_cursor->next;
      break;
    case LIST_PREV:
      node = m_cursor->previous;
      break;
    default:
      node = m_cursor;
      break;
  }
  // No neighbour on that side: nothing is removed and the cursor stays.
  if (!node) return nullptr;

  void* item = node->item;
  if (node->previous) node->previous->next = node->next;
  if (node->next) node->next->previous = node->previous;
  if (node == m_head) m_head = node->next;
  if (node == m_tail) m_tail = node->previous;

  // The removed node's own links are still intact here, so "next" and "previous" of a removed cursor name its
  // former neighbours.
  switch (cursorAfter) {
    case LIST_HEAD:
      m_cursor = m_head;
      break;
    case LIST_TAIL:
      m_cursor = m_tail;
      break;
    case LIST_NEXT:
      // With A B C and the cursor on A, Remove(LIST_NEXT, LIST_NEXT) takes out B and lands on C,
      // as A is already relinked.
      m_cursor = m_cursor->next ? m_cursor->next : m_head;
      break;
    case LIST_PREV:
      m_cursor = m_cursor->previous ? m_cursor->previous : m_tail;
      break;
    default:
      // Leaving the cursor on a freed node would make the next walk read freed memory; go on with the follower.
      if (m_cursor == node) m_cursor = node->next ? node->next : m_head;
      break;
  }

  std::free(node);
  if (--m_count == 0) m_head = m_tail = m_cursor = nullptr;
  return item;
}

void* CLinkedList::RemoveHead() {
  if (m_count == 0 || !m_head) return nullptr;
  CListNode* node = m_head;
  void* item = node->item;
  m_head = node->next;
  if (m_head) m_head->previous = nullptr;
  m_cursor = m_head;
  std::free(node);
  if (--m_count == 0) m_head = m_tail = m_cursor = nullptr;
  return item;
}

void CLinkedList::RemoveItem(void* item) {
  // The starting count is kept because Remove lowers m_count; each pass removes or steps, so every
  // original node is tested once, adjacent duplicates included.
  int32_t n = m_count;
  Seek(LIST_HEAD);
  for (int32_t i = 0; i < n; ++i) {
    if (GetCurrent() == item)
      Remove(LIST_CURRENT, LIST_NEXT);
    else
      Next();
  }
}

void CLinkedList::RemoveItem(CLinkedList* list, void* item) {
  if (list) list->RemoveItem(item);
}

void CLinkedList::RemoveAll() {
  for (int32_t n = m_count; n > 0; --n) RemoveHead();
}

int32_t CLinkedList::Free() {
  if (m_count != 0) {
    ReportListNotEmpty();
    return LIST_NOT_EMPTY;
  }
  this->~CLinkedList();
  std::free(this);
  return 0;
}

int32_t CLinkedList::Destroy() {
  // Free refuses a list with nodes, so emptying comes first.
  RemoveAll();
  Free();
  return 0;
}

// Cursor

void CLinkedList::Seek(int where) { Step(where); }

// The answer tells a real step from a wrap: LIST_NEXT at the tail answers LIST_HEAD, which
// ListNext takes as the end.
int32_t CLinkedList::Step(int where) {
  if (m_count == 0 || !m_cursor) return LIST_TAIL;
  switch (where) {
    case LIST_HEAD:
      m_cursor = m_head;
      return LIST_HEAD;
    case LIST_TAIL:
      m_cursor = m_tail;
      return LIST_TAIL;
    case LIST_NEXT:
      if (m_cursor->next) {
        m_cursor = m_cursor->next;
        return LIST_NEXT;
      }
      m_cursor = m_head;
      return LIST_HEAD;
    case LIST_PREV:
      if (m_cursor->previous) {
        m_cursor = m_cursor->previous;
        return LIST_PREV;
      }
      m_cursor = m_tail;
      return LIST_TAIL;
    default:
      return where;
  }
}

// Whole-list reads

void* CLinkedList::GetAt(int32_t index) const {
  if (index >= m_count) return nullptr;
  CListNode* node = m_head;
  for (int32_t i = 0; i < index && node; ++i) node = node->next;
  return node ? node->item : nullptr;
}

void* ListNext(CLinkedList* list) {
  if (!list || list->GetCount() == 0) return nullptr;
  if (list->Step(LIST_NEXT) != LIST_NEXT) return nullptr;
  return list->GetCurrent();
}

CLinkedList* CLinkedList::CopyFirstFields() {
  CLinkedList* copy = Create();
  if (!copy) return nullptr;
  Seek(LIST_HEAD);
  for (int32_t i = 0; i < m_count; ++i) {
    void* item = GetCurrent();
    // Each non-null item must point to a record that begins with a pointer; null items stay null
    // to keep positions aligned.
    copy->Append(item ? *static_cast<void**>(item) : nullptr);
    Next();
  }
  return copy;
}

// Failure report

void ReportListNotEmpty() {
  MessageBeep(MB_ICONEXCLAMATION);
  MessageBoxA(nullptr, "ORVMIMAR Internal debug error 100", "Unexpected error", MB_OK);
}
