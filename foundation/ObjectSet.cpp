// Hashed set of item pointers keyed by a number the item gives; a drawing window's nodes and objects live in two.
#include "foundation/ObjectSet.h"

#include <cstdlib>

CObjectSet::CObjectSet(int32_t bucketCount) {
  m_bucketCount = bucketCount > 0 ? bucketCount : 1;
  m_buckets = static_cast<CObjectSetNode**>(std::calloc(m_bucketCount, sizeof(CObjectSetNode*)));
  m_lastInBucket = static_cast<CObjectSetNode**>(std::calloc(m_bucketCount, sizeof(CObjectSetNode*)));
  if (!m_buckets || !m_lastInBucket) {
    // Out of memory: a set that stays empty; Add refuses every item.
    std::free(m_buckets);
    std::free(m_lastInBucket);
    m_buckets = m_lastInBucket = nullptr;
  }
}

// The base set does not own its items; it only gives back the memory of its own chain.
CObjectSet::~CObjectSet() {
  ReleaseChain();
  std::free(m_buckets);
  std::free(m_lastInBucket);
  std::free(m_index);
}

int32_t CObjectSet::GetKey(void*) const { return 0; }

void CObjectSet::DeleteItem(void*) {}

// Key index

size_t CObjectSet::SlotOf(int32_t key) const {
  // Handles come from a counter; the multiplication spreads neighbouring keys over the whole table.
  uint32_t h = static_cast<uint32_t>(key) * 2654435769u;
  h ^= h >> 15;
  return h & m_indexMask;
}

CObjectSet::IndexSlot* CObjectSet::IndexFind(int32_t key) const {
  if (!m_index) return nullptr;
  for (size_t i = SlotOf(key);; i = (i + 1) & m_indexMask) {
    IndexSlot* slot = &m_index[i];
    if (!slot->node) return nullptr;
    if (slot->key == key) return slot;
  }
}

bool CObjectSet::IndexGrow() { return IndexResize(m_index ? (m_indexMask + 1) * 2 : 16); }

bool CObjectSet::IndexResize(size_t capacity) {
  auto* grown = static_cast<IndexSlot*>(std::calloc(capacity, sizeof(IndexSlot)));
  if (!grown) return false;
  IndexSlot* old = m_index;
  const size_t oldCapacity = old ? m_indexMask + 1 : 0;
  m_index = grown;
  m_indexMask = capacity - 1;
  for (size_t i = 0; i < oldCapacity; ++i) {
    if (!old[i].node) continue;
    size_t j = SlotOf(old[i].key);
    while (m_index[j].node) j = (j + 1) & m_indexMask;
    m_index[j] = old[i];
  }
  std::free(old);
  return true;
}

bool CObjectSet::Reserve(int32_t count) {
  if (count <= 0) return true;
  // At most half full, as IndexInsert keeps it.
  size_t capacity = m_index ? m_indexMask + 1 : 16;
  while (capacity < 2 * static_cast<size_t>(count)) capacity *= 2;
  return capacity == (m_index ? m_indexMask + 1 : 0) || IndexResize(capacity);
}

bool CObjectSet::IndexInsert(int32_t key, CObjectSetNode* node) {
  const size_t keys = static_cast<size_t>(m_count - m_duplicates);
  if ((!m_index || (keys + 1) * 2 > m_indexMask + 1) && !IndexGrow()) return false;
  size_t i = SlotOf(key);
  while (m_index[i].node) i = (i + 1) & m_indexMask;
  m_index[i] = {key, node};
  return true;
}

void CObjectSet::IndexErase(IndexSlot* slot) {
  // Backward shifting: every later entry of the probe run that may fill the hole moves into it, so that no
  // look-up ever stops early at an emptied slot.
  size_t hole = static_cast<size_t>(slot - m_index);
  for (size_t j = (hole + 1) & m_indexMask; m_index[j].node; j = (j + 1) & m_indexMask) {
    const size_t home = SlotOf(m_index[j].key);
    const bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      m_index[hole] = m_index[j];
      hole = j;
    }
  }
  m_index[hole] = {0, nullptr};
}

// Bucket scans

int32_t CObjectSet::LowerNonEmpty(int32_t bucket) const {
  for (int32_t b = bucket - 1; b >= 0; --b)
    if (m_buckets[b]) return b;
  return -1;
}

int32_t CObjectSet::UpperNonEmpty(int32_t bucket) const {
  for (int32_t b = bucket + 1; b < m_bucketCount; ++b)
    if (m_buckets[b]) return b;
  return -1;
}

// Adding and removing

int32_t CObjectSet::Add(void* item) {
  if (!m_buckets) return m_count;
  const int32_t key = GetKey(item);
  const int32_t b = key % m_bucketCount;
  if (b < 0) return m_count;  // keys are node numbers and handles, never negative
  auto* node = static_cast<CObjectSetNode*>(std::malloc(sizeof(CObjectSetNode)));
  if (!node) return m_count;
  node->item = item;
  node->order = m_nextOrder++;
  // An earlier item of the key stays the one found; the new one stands after it in the run.
  const bool duplicate = IndexFind(key) != nullptr;
  if (!duplicate && !IndexInsert(key, node)) {
    std::free(node);
    return m_count;
  }
  if (duplicate) ++m_duplicates;

  CObjectSetNode* before = nullptr;
  if (CObjectSetNode* last = m_lastInBucket[b]) {
    before = last;
  } else {
    m_buckets[b] = node;
    // The lower run's last node already points at the next run, which now follows the new node.
    const int32_t lower = LowerNonEmpty(b);
    if (lower >= 0) before = m_lastInBucket[lower];
  }
  if (before) {
    node->next = before->next;
    before->next = node;
  } else {
    node->next = m_first;
    m_first = node;
  }
  node->previous = before;
  if (node->next) node->next->previous = node;
  m_lastInBucket[b] = node;
  ++m_count;
  Added(node);
  return m_count;
}

void* CObjectSet::Remove(int32_t key) {
  IndexSlot* slot = IndexFind(key);
  if (!slot) return nullptr;
  CObjectSetNode* node = slot->node;
  const int32_t b = key % m_bucketCount;
  CObjectSetNode* last = m_lastInBucket[b];

  // The next item of the same key in the run, if any came, is found from now on.
  CObjectSetNode* successor = nullptr;
  if (m_duplicates > 0) {
    for (CObjectSetNode* other = node; other != last && !successor;) {
      other = other->next;
      if (GetKey(other->item) == key) successor = other;
    }
  }
  if (successor) {
    slot->node = successor;
    --m_duplicates;
  } else {
    IndexErase(slot);
  }

  Removing(node);
  if (node == m_buckets[b]) m_buckets[b] = node == last ? nullptr : node->next;
  if (node == last) m_lastInBucket[b] = m_buckets[b] ? node->previous : nullptr;
  if (node->previous)
    node->previous->next = node->next;
  else
    m_first = node->next;
  if (node->next) node->next->previous = node->previous;

  void* item = node->item;
  std::free(node);
  --m_count;
  return item;
}

// Look-up

CObjectSetNode* CObjectSet::FindNode(int32_t key) const {
  const IndexSlot* slot = IndexFind(key);
  return slot ? slot->node : nullptr;
}

void* CObjectSet::Find(int32_t key) const {
  const IndexSlot* slot = IndexFind(key);
  return slot ? slot->node->item : nullptr;
}

bool CObjectSet::WalksBefore(const CObjectSetNode* a, const CObjectSetNode* b) const {
  const int32_t bucketA = GetKey(a->item) % m_bucketCount, bucketB = GetKey(b->item) % m_bucketCount;
  return bucketA != bucketB ? bucketA < bucketB : a->order < b->order;
}

bool CObjectSet::Contains(const void* item) const {
  CObjectSetNode* node = GetFirstNode();
  for (int32_t i = 0; i < m_count && node; ++i, node = node->next)
    if (node->item == item) return true;
  return false;
}

CObjectSetNode* CObjectSet::GetFirstNode() const { return m_count > 0 ? m_first : nullptr; }

CObjectSetNode* CObjectSet::GetBucketNode(int32_t bucket) const {
  if (!m_buckets || bucket < 0 || bucket >= m_bucketCount) return nullptr;
  return m_buckets[bucket];
}

// Release

void CObjectSet::DeleteAll() {
  CObjectSetNode* node = GetFirstNode();
  for (int32_t i = 0; i < m_count && node; ++i) {
    CObjectSetNode* next = node->next;
    DeleteItem(node->item);
    node = next;
  }
  ReleaseChain();
}

void CObjectSet::ReleaseChain() {
  CObjectSetNode* node = m_first;
  while (node) {
    CObjectSetNode* next = node->next;
    std::free(node);
    node = next;
  }
  if (m_buckets) {
    for (int32_t b = 0; b < m_bucketCount; ++b) m_buckets[b] = m_lastInBucket[b] = nullptr;
  }
  m_first = nullptr;
  m_count = 0;
  m_duplicates = 0;
  std::free(m_index);
  m_index = nullptr;
  m_indexMask = 0;
  Released();
}
