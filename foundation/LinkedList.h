// Doubly linked list of item pointers with one cursor; the program's general container.
#pragma once

#include <cstdint>

// Position codes: where an operation acts and where the cursor goes afterwards. Any value other than 0-3 means the
// cursor node itself (and, for a cursor move, "leave the cursor where it is").
enum {
  LIST_HEAD = 0,
  LIST_TAIL = 1,
  LIST_NEXT = 2,
  LIST_PREV = 3,
  LIST_CURRENT = 4,
};

// Free's answer when asked to release a list that still holds nodes.
constexpr int32_t LIST_NOT_EMPTY = 8;

struct CListNode {
  void* item;
  CListNode* previous;
  CListNode* next;
};

// The list never owns its items: removing, emptying and freeing leave them alone. A header lives on the heap
// (Create, released with Free or Destroy) or inside another record (Init, emptied with RemoveAll).
class CLinkedList {
 public:
  CLinkedList() = default;
  CLinkedList(const CLinkedList&) = delete;  // a copy would share the nodes
  CLinkedList& operator=(const CLinkedList&) = delete;

  static CLinkedList* Create();
  static void Init(CLinkedList* list);

  int32_t GetCount() const { return m_count; }

  int32_t Insert(int where, void* item);
  int32_t Append(void* item);

  void* Remove(int where, int cursorAfter);
  void* RemoveHead();
  void RemoveItem(void* item);
  static void RemoveItem(CLinkedList* list, void* item);  // a null list is ignored
  void RemoveAll();

  // Release a heap header made by Create; refused (with a message) while nodes remain.
  int32_t Free();
  int32_t Destroy();

  void Seek(int where);
  int32_t Step(int where);

  void* GetCurrent() const { return m_cursor ? m_cursor->item : nullptr; }
  void Next() {
    if (m_cursor) m_cursor = m_cursor->next ? m_cursor->next : m_head;
  }

  void* GetAt(int32_t index) const;
  // The first node, for walks that must leave the cursor alone (a walk nested in another walk of the same list).
  const CListNode* GetHeadNode() const { return m_head; }
  CLinkedList* CopyFirstFields();

 private:
  CListNode* m_head = nullptr;
  CListNode* m_tail = nullptr;
  CListNode* m_cursor = nullptr;
  int32_t m_count = 0;
};

// One step of a walk from the head (Seek(LIST_HEAD), GetCurrent(), then ListNext until null): moves the cursor to
// the next node, wrapping to the head after the last, and returns its item; null when the list is empty or null, or
// when the step wrapped.
void* ListNext(CLinkedList* list);

// Calls visit(item) for every item from the head, cast to T*, without touching the cursor.
template <typename T, typename Visit>
void ForEachListItem(const CLinkedList* list, Visit visit) {
  if (!list) return;
  for (const CListNode* node = list->GetHeadNode(); node; node = node->next) visit(static_cast<T*>(node->item));
}

// Shown when the program tries to free a list that still holds items: a programming fault worth telling the user.
void ReportListNotEmpty();
