// The framework's collection templates (CArray, CList, CMap) and their typed-pointer wrappers.
#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "platform/framework/Archive.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

// A position in a list or map: the node itself, opaque to callers.
struct AfxPosition__ {};
typedef AfxPosition__* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

// Element helpers

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// Elements in an archive, one by one, in the archive's little-endian format: numbers as their own width, strings
// and geometry through their archive operators, object pointers as objects. Other pointers cannot be stored.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  for (INT_PTR i = 0; i < nCount; i++) {
    TYPE& element = pElements[i];
    if constexpr (std::is_pointer_v<TYPE>) {
      using Pointee = std::remove_cv_t<std::remove_pointer_t<TYPE>>;
      if constexpr (std::is_base_of_v<CObject, Pointee>) {
        if (ar.IsStoring()) {
          ar.WriteObject(element);
        } else {
          CObject* pOb = ar.ReadObject(NULL);
          element = dynamic_cast<TYPE>(pOb);
          if (pOb != NULL && element == NULL) AfxThrowArchiveException(CArchiveException::badClass);
        }
      } else {
        AfxThrowNotSupportedException();
      }
    } else if constexpr (std::is_same_v<TYPE, float> || std::is_same_v<TYPE, double>) {
      if (ar.IsStoring())
        ar << element;
      else
        ar >> element;
    } else if constexpr (std::is_integral_v<TYPE> || std::is_enum_v<TYPE>) {
      BYTE bytes[sizeof(TYPE)];
      if (ar.IsStoring()) {
        ULONGLONG value = static_cast<ULONGLONG>(element);
        for (size_t b = 0; b < sizeof(TYPE); b++) bytes[b] = static_cast<BYTE>(value >> (8 * b));
        ar.Write(bytes, sizeof(TYPE));
      } else {
        if (ar.Read(bytes, sizeof(TYPE)) != sizeof(TYPE)) AfxThrowArchiveException(CArchiveException::endOfFile);
        ULONGLONG value = 0;
        for (size_t b = 0; b < sizeof(TYPE); b++) value |= static_cast<ULONGLONG>(bytes[b]) << (8 * b);
        element = static_cast<TYPE>(value);
      }
    } else if constexpr (requires(CArchive & a, TYPE & t) {
                           a << t;
                           a >> t;
                         }) {
      if (ar.IsStoring())
        ar << element;
      else
        ar >> element;
    } else {
      // A record is never stored as its raw bytes; a type without archive operators cannot be stored.
      AfxThrowNotSupportedException();
    }
  }
}

// The fewest bytes one stored element takes, to check stored counts against what can follow.
template <class TYPE>
constexpr UINT AfxMinStoredSize() {
  if constexpr (std::is_pointer_v<TYPE>)
    return 2;
  else if constexpr (std::is_arithmetic_v<TYPE> || std::is_enum_v<TYPE>)
    return sizeof(TYPE);
  else
    return 1;
}

// Whether a collection's elements are objects, which it holds without owning them.
template <class TYPE>
inline constexpr bool kAfxObjectElements =
    std::is_pointer_v<TYPE> && std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<TYPE>>>;

// Every collection: when a read fails half-way, the objects it made belong to nobody yet, and neither do the
// elements of a collection among them (which holds them without owning them). The read frees them all.
class AfxCollection {
 public:
  // Takes every element that the archive loaded since the mark out of the collection and frees it, with the
  // elements of a collection among them; elements from before the mark stay.
  virtual void FreeElementsLoadedSince(CArchive& ar, size_t mark) = 0;

 protected:
  ~AfxCollection() = default;
};

// Frees one object a failed read made, once however many elements refer to it: the archive forgets it first, so a
// second reference (or a collection holding itself) finds it gone.
inline void AfxFreeLoadedObject(CArchive& ar, size_t mark, CObject* pOb) {
  if (pOb == NULL || !ar.WasLoadedSince(mark, pOb)) return;
  ar.ForgetLoadedObject(pOb);
  if (auto* collection = dynamic_cast<AfxCollection*>(pOb)) collection->FreeElementsLoadedSince(ar, mark);
  delete pOb;
}

// Takes out, with `take` (which returns the objects it took out of the collection), the objects loaded since the
// mark, then frees them: all are out before any is freed, so no element is left pointing at a freed object.
template <class Take>
void AfxFreeTakenObjects(CArchive& ar, size_t mark, Take take) {
  std::vector<CObject*> taken;
  take([&](CObject* pOb) {
    if (pOb == NULL || !ar.WasLoadedSince(mark, pOb)) return false;
    taken.push_back(pOb);
    return true;
  });
  for (CObject* pOb : taken) AfxFreeLoadedObject(ar, mark, pOb);
}

// Hash values of map keys: numbers shifted right by four, strings by the framework's multiply-by-33 rule over
// their (signed) characters. Key types of the program's own add a specialization.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
  if constexpr (std::is_pointer_v<K>)
    return static_cast<UINT>(reinterpret_cast<uintptr_t>(key) >> 4);
  else if constexpr (std::is_integral_v<K> || std::is_enum_v<K>)
    return static_cast<UINT>(static_cast<DWORD>(key)) >> 4;
  else
    static_assert(sizeof(K) == 0, "this key type needs a HashKey specialization");
}

template <>
inline UINT HashKey<LPCTSTR>(LPCTSTR key) {
  UINT nHash = 0;
  if (key == NULL) return 0;
  while (*key) nHash = (nHash << 5) + nHash + static_cast<UINT>(static_cast<int>(*key++));
  return nHash;
}

template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return HashKey<LPCTSTR>(key);
}

template <>
inline UINT HashKey<CString>(CString key) {
  return HashKey<LPCTSTR>(key);
}

// CArray

template <class TYPE, class ARG_TYPE>
class CArray : public CObject, public AfxCollection {
 public:
  CArray() = default;

  // Attributes
  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }
  // Resizes; new elements are zero (or default) constructed. nGrowBy -1 keeps the growth step.
  void SetSize(int nNewSize, int nGrowBy = -1) {
    ASSERT(nNewSize >= 0);
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    if (nNewSize < 0) nNewSize = 0;
    Reserve(nNewSize);
    m_data.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  // Element access
  TYPE GetAt(int nIndex) const { return m_data[CheckedIndex(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_data[CheckedIndex(nIndex)] = newElement; }
  TYPE& ElementAt(int nIndex) { return m_data[CheckedIndex(nIndex)]; }
  const TYPE* GetData() const { return m_data.empty() ? NULL : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? NULL : m_data.data(); }
  TYPE operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

  // Growing
  void SetAtGrow(int nIndex, ARG_TYPE newElement) {
    ASSERT(nIndex >= 0);
    if (nIndex >= GetSize()) SetSize(nIndex + 1);
    m_data[CheckedIndex(nIndex)] = newElement;
  }
  int Add(ARG_TYPE newElement) {
    int nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  int Append(const CArray& src) {
    int nOldSize = GetSize();
    std::vector<TYPE> copy(src.m_data);  // the source may be this array
    Reserve(nOldSize + static_cast<int>(copy.size()));
    m_data.insert(m_data.end(), copy.begin(), copy.end());
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }

  // Inserting past the end grows the array first.
  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
    ASSERT(nIndex >= 0 && nCount > 0);
    if (nIndex < 0 || nCount <= 0) return;
    TYPE value(newElement);  // may refer into this array
    if (nIndex >= GetSize()) {
      SetSize(nIndex + nCount);
      std::fill(m_data.begin() + nIndex, m_data.end(), value);
      return;
    }
    Reserve(GetSize() + nCount);
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), value);
  }
  void InsertAt(int nStartIndex, CArray* pNewArray) {
    ASSERT(pNewArray != NULL && nStartIndex >= 0);
    if (pNewArray == NULL || pNewArray->GetSize() == 0) return;
    std::vector<TYPE> copy(pNewArray->m_data);
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    Reserve(GetSize() + static_cast<int>(copy.size()));
    m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize()) return;
    nCount = std::min(nCount, GetSize() - nIndex);
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD>(GetSize()));
    } else {
      DWORD nCount = ar.ReadCount();
      ar.CheckCount(nCount, AfxMinStoredSize<TYPE>());
      SetSize(static_cast<int>(nCount), -1);
      const size_t mark = ar.GetLoadMark();
      try {
        SerializeElements<TYPE>(ar, GetData(), GetSize());
      } catch (...) {
        FreeElementsLoadedSince(ar, mark);
        throw;
      }
      return;
    }
    SerializeElements<TYPE>(ar, GetData(), GetSize());
  }

  // The elements loaded since the mark become null.
  void FreeElementsLoadedSince(CArchive& ar, size_t mark) override {
    if constexpr (kAfxObjectElements<TYPE>) {
      AfxFreeTakenObjects(ar, mark, [this](auto loaded) {
        for (TYPE& element : m_data)
          if (loaded(element)) element = NULL;
      });
    }
  }

 protected:
  size_t CheckedIndex(int nIndex) const {
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowNotSupportedException();
    return static_cast<size_t>(nIndex);
  }
  // Capacity grows in steps: the given step, or an eighth of the size between 4 and 1024 elements.
  void Reserve(int nNewSize) {
    size_t nWanted = static_cast<size_t>(nNewSize);
    if (nWanted <= m_data.capacity()) return;
    size_t nGrowBy = m_nGrowBy > 0 ? static_cast<size_t>(m_nGrowBy) : std::clamp<size_t>(m_data.size() / 8, 4, 1024);
    m_data.reserve(std::max(nWanted, m_data.capacity() + nGrowBy));
  }

  std::vector<TYPE> m_data;
  int m_nGrowBy = -1;
};

// CList

template <class TYPE, class ARG_TYPE>
class CList : public CObject, public AfxCollection {
 protected:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  // Nodes are allocated one by one, so the block size is only kept; allocation never changes the order.
  explicit CList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CList() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return CheckedNode(m_pNodeHead)->data; }
  TYPE GetHead() const { return CheckedNode(m_pNodeHead)->data; }
  TYPE& GetTail() { return CheckedNode(m_pNodeTail)->data; }
  TYPE GetTail() const { return CheckedNode(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* pNode = CheckedNode(m_pNodeHead);
    TYPE value = pNode->data;
    Unlink(pNode);
    return value;
  }
  TYPE RemoveTail() {
    CNode* pNode = CheckedNode(m_pNodeTail);
    TYPE value = pNode->data;
    Unlink(pNode);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return ToPosition(LinkAfter(NULL, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return ToPosition(LinkAfter(m_pNodeTail, newElement)); }
  void AddHead(CList* pNewList) {
    ASSERT(pNewList != NULL);
    // Walking backwards keeps the added elements in their order.
    POSITION pos = pNewList->GetTailPosition();
    while (pos != NULL) AddHead(pNewList->GetPrev(pos));
  }
  void AddTail(CList* pNewList) {
    ASSERT(pNewList != NULL);
    int n = pNewList->GetCount();  // the list may be this one
    POSITION pos = pNewList->GetHeadPosition();
    while (pos != NULL && n-- > 0) AddTail(pNewList->GetNext(pos));
  }

  void RemoveAll() {
    CNode* pNode = m_pNodeHead;
    while (pNode != NULL) {
      CNode* pNext = pNode->pNext;
      delete pNode;
      pNode = pNext;
    }
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
  POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
  TYPE& GetNext(POSITION& rPosition) {
    CNode* pNode = CheckedNode(FromPosition(rPosition));
    rPosition = ToPosition(pNode->pNext);
    return pNode->data;
  }
  TYPE GetNext(POSITION& rPosition) const {
    CNode* pNode = CheckedNode(FromPosition(rPosition));
    rPosition = ToPosition(pNode->pNext);
    return pNode->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* pNode = CheckedNode(FromPosition(rPosition));
    rPosition = ToPosition(pNode->pPrev);
    return pNode->data;
  }
  TYPE GetPrev(POSITION& rPosition) const {
    CNode* pNode = CheckedNode(FromPosition(rPosition));
    rPosition = ToPosition(pNode->pPrev);
    return pNode->data;
  }
  TYPE& GetAt(POSITION position) { return CheckedNode(FromPosition(position))->data; }
  TYPE GetAt(POSITION position) const { return CheckedNode(FromPosition(position))->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { CheckedNode(FromPosition(pos))->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(CheckedNode(FromPosition(position))); }

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (position == NULL) return AddHead(newElement);
    return ToPosition(LinkAfter(CheckedNode(FromPosition(position))->pPrev, newElement));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (position == NULL) return AddTail(newElement);
    return ToPosition(LinkAfter(CheckedNode(FromPosition(position)), newElement));
  }

  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const {
    const TYPE value(searchValue);
    CNode* pNode = startAfter == NULL ? m_pNodeHead : CheckedNode(FromPosition(startAfter))->pNext;
    for (; pNode != NULL; pNode = pNode->pNext)
      if (CompareElements(&pNode->data, &value)) return ToPosition(pNode);
    return NULL;
  }
  POSITION FindIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return NULL;
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0) pNode = pNode->pNext;
    return ToPosition(pNode);
  }

  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD>(m_nCount));
      for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
        SerializeElements<TYPE>(ar, &pNode->data, 1);
    } else {
      DWORD nNewCount = ar.ReadCount();
      ar.CheckCount(nNewCount, AfxMinStoredSize<TYPE>());
      const size_t mark = ar.GetLoadMark();
      try {
        while (nNewCount-- > 0) {
          TYPE newData{};
          SerializeElements<TYPE>(ar, &newData, 1);
          AddTail(newData);
        }
      } catch (...) {
        FreeElementsLoadedSince(ar, mark);
        throw;
      }
    }
  }

  // The elements loaded since the mark leave the list.
  void FreeElementsLoadedSince(CArchive& ar, size_t mark) override {
    if constexpr (kAfxObjectElements<TYPE>) {
      AfxFreeTakenObjects(ar, mark, [this](auto loaded) {
        for (CNode* pNode = m_pNodeHead; pNode != NULL;) {
          CNode* pNext = pNode->pNext;
          if (loaded(pNode->data)) Unlink(pNode);
          pNode = pNext;
        }
      });
    }
  }

 protected:
  static POSITION ToPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
  static CNode* FromPosition(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
  static CNode* CheckedNode(CNode* pNode) {
    ASSERT(pNode != NULL);
    if (pNode == NULL) AfxThrowNotSupportedException();
    return pNode;
  }
  // Links a new node after pPrev (NULL: at the head).
  CNode* LinkAfter(CNode* pPrev, ARG_TYPE newElement) {
    CNode* pNode = new CNode{NULL, pPrev, TYPE(newElement)};
    pNode->pNext = pPrev != NULL ? pPrev->pNext : m_pNodeHead;
    if (pNode->pNext != NULL)
      pNode->pNext->pPrev = pNode;
    else
      m_pNodeTail = pNode;
    if (pPrev != NULL)
      pPrev->pNext = pNode;
    else
      m_pNodeHead = pNode;
    m_nCount++;
    return pNode;
  }
  void Unlink(CNode* pNode) {
    if (pNode->pPrev != NULL)
      pNode->pPrev->pNext = pNode->pNext;
    else
      m_pNodeHead = pNode->pNext;
    if (pNode->pNext != NULL)
      pNode->pNext->pPrev = pNode->pPrev;
    else
      m_pNodeTail = pNode->pPrev;
    delete pNode;
    m_nCount--;
  }

  CNode* m_pNodeHead = NULL;
  CNode* m_pNodeTail = NULL;
  int m_nCount = 0;
  int m_nBlockSize;
};

// CMap
//
// A chained hash table of the framework's shape: 17 buckets unless InitHashTable says otherwise, the table made
// at the first insertion, a new key put at the head of its bucket, never rehashed. Iteration walks the buckets
// in index order and each chain from its head, so the order follows from the keys' hash values alone.
//
// Keys that are addresses are the exception: their hash values, and so a bucket walk, would differ from run to
// run with wherever the allocator put things. Maps with pointer keys therefore iterate in insertion order (kept
// in a second list through the entries); their buckets only serve look-ups. Every run walks them the same way.

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject, public AfxCollection {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;
    CAssoc* pOrderPrev;
    CAssoc* pOrderNext;
    KEY key;
    VALUE value;
  };
  static constexpr bool kInsertionOrder = std::is_pointer_v<KEY>;

 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  // Entries are allocated one by one, so the block size is only kept; allocation never changes the order.
  explicit CMap(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
  ~CMap() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  UINT GetHashTableSize() const { return m_nHashTableSize; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc == NULL) return FALSE;
    rValue = pAssoc->value;
    return TRUE;
  }

  VALUE& operator[](ARG_KEY key) {
    UINT nHash;
    CAssoc* pAssoc = GetAssocAt(key, nHash);
    if (pAssoc != NULL) return pAssoc->value;
    if (m_pHashTable.empty()) InitHashTable(m_nHashTableSize);
    pAssoc = new CAssoc{m_pHashTable[nHash], nHash, m_pOrderTail, NULL, KEY(key), VALUE()};
    m_pHashTable[nHash] = pAssoc;
    if (m_pOrderTail != NULL)
      m_pOrderTail->pOrderNext = pAssoc;
    else
      m_pOrderHead = pAssoc;
    m_pOrderTail = pAssoc;
    m_nCount++;
    return pAssoc->value;
  }

  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (m_pHashTable.empty()) return FALSE;
    CAssoc** ppAssocPrev = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext) {
      if (CompareElements(&pAssoc->key, &key)) {
        *ppAssocPrev = pAssoc->pNext;
        if (pAssoc->pOrderPrev != NULL)
          pAssoc->pOrderPrev->pOrderNext = pAssoc->pOrderNext;
        else
          m_pOrderHead = pAssoc->pOrderNext;
        if (pAssoc->pOrderNext != NULL)
          pAssoc->pOrderNext->pOrderPrev = pAssoc->pOrderPrev;
        else
          m_pOrderTail = pAssoc->pOrderPrev;
        delete pAssoc;
        m_nCount--;
        return TRUE;
      }
      ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
  }

  // Empties the map; the table size stays.
  void RemoveAll() {
    CAssoc* pAssoc = m_pOrderHead;
    while (pAssoc != NULL) {
      CAssoc* pNext = pAssoc->pOrderNext;
      delete pAssoc;
      pAssoc = pNext;
    }
    m_pHashTable.clear();
    m_pOrderHead = m_pOrderTail = NULL;
    m_nCount = 0;
  }

  POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }

  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    ASSERT(rNextPosition != NULL && !m_pHashTable.empty());
    CAssoc* pAssoc = reinterpret_cast<CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION) pAssoc = First();
    if (pAssoc == NULL) AfxThrowNotSupportedException();
    rNextPosition = reinterpret_cast<POSITION>(Next(pAssoc));
    rKey = pAssoc->key;
    rValue = pAssoc->value;
  }

  // Sets the number of buckets; only an empty map may change it.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    ASSERT(m_nCount == 0 && hashSize > 0);
    if (m_nCount != 0 || hashSize == 0) return;
    m_pHashTable.clear();
    if (bAllocNow) m_pHashTable.assign(hashSize, NULL);
    m_nHashTableSize = hashSize;
  }

  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount(static_cast<DWORD>(m_nCount));
      for (CAssoc* pAssoc = First(); pAssoc != NULL; pAssoc = Next(pAssoc)) {
        SerializeElements<KEY>(ar, &pAssoc->key, 1);
        SerializeElements<VALUE>(ar, &pAssoc->value, 1);
      }
    } else {
      DWORD nNewCount = ar.ReadCount();
      ar.CheckCount(nNewCount, AfxMinStoredSize<KEY>() + AfxMinStoredSize<VALUE>());
      const size_t mark = ar.GetLoadMark();
      // The entries this read made: a stored map holds each key once, and a second one would drop the value of the
      // first with nobody to free it, so the archive is damaged.
      std::unordered_set<const CAssoc*> made;
      VALUE repeated{};
      try {
        while (nNewCount-- > 0) {
          KEY newKey{};
          VALUE newValue{};
          SerializeElements<KEY>(ar, &newKey, 1);
          SerializeElements<VALUE>(ar, &newValue, 1);
          UINT nHash;
          CAssoc* pAssoc = GetAssocAt(newKey, nHash);
          if (pAssoc != NULL && made.count(pAssoc) != 0) {
            repeated = newValue;
            AfxThrowArchiveException(CArchiveException::generic);
          }
          SetAt(newKey, newValue);
          made.insert(GetAssocAt(newKey, nHash));
        }
      } catch (...) {
        FreeElementsLoadedSince(ar, mark);
        // Freed already when the map holds it under another key.
        if constexpr (kAfxObjectElements<VALUE>) AfxFreeLoadedObject(ar, mark, repeated);
        throw;
      }
    }
  }

  // The values loaded since the mark become null.
  void FreeElementsLoadedSince(CArchive& ar, size_t mark) override {
    if constexpr (kAfxObjectElements<VALUE>) {
      AfxFreeTakenObjects(ar, mark, [this](auto loaded) {
        for (CAssoc* pAssoc = First(); pAssoc != NULL; pAssoc = Next(pAssoc))
          if (loaded(pAssoc->value)) pAssoc->value = NULL;
      });
    }
  }

 protected:
  CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const {
    nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
    if (m_pHashTable.empty()) return NULL;
    for (CAssoc* pAssoc = m_pHashTable[nHash]; pAssoc != NULL; pAssoc = pAssoc->pNext)
      if (CompareElements(&pAssoc->key, &key)) return pAssoc;
    return NULL;
  }
  CAssoc* FirstInBucketFrom(UINT nBucket) const {
    for (; nBucket < m_pHashTable.size(); nBucket++)
      if (m_pHashTable[nBucket] != NULL) return m_pHashTable[nBucket];
    return NULL;
  }
  CAssoc* First() const {
    if constexpr (kInsertionOrder)
      return m_pOrderHead;
    else
      return FirstInBucketFrom(0);
  }
  CAssoc* Next(CAssoc* pAssoc) const {
    if constexpr (kInsertionOrder)
      return pAssoc->pOrderNext;
    else
      return pAssoc->pNext != NULL ? pAssoc->pNext : FirstInBucketFrom(pAssoc->nHashValue + 1);
  }

  std::vector<CAssoc*> m_pHashTable;
  UINT m_nHashTableSize = 17;
  int m_nCount = 0;
  int m_nBlockSize;
  CAssoc* m_pOrderHead = NULL;
  CAssoc* m_pOrderTail = NULL;
};

// Typed-pointer wrappers: the same collections, handing out the caller's pointer type.

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(int nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
  TYPE& ElementAt(int nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
  void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  int Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(int nIndex, TYPE newElement, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, newElement, nCount); }
  void InsertAt(int nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  TYPE operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
};

template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  explicit CTypedPtrList(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
  TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
  TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
  TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
  TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
  TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
  TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
 public:
  explicit CTypedPtrMap(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const {
    typename BASE_CLASS::BASE_VALUE value;
    BOOL bFound = BASE_CLASS::Lookup(key, value);
    if (bFound) rValue = (VALUE)value;
    return bFound;
  }
  VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    typename BASE_CLASS::BASE_KEY key;
    typename BASE_CLASS::BASE_VALUE value;
    BASE_CLASS::GetNextAssoc(rPosition, key, value);
    rKey = (KEY)key;
    rValue = (VALUE)value;
  }
};
