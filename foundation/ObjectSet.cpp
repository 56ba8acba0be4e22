// Hashed set of item pointers keyed by a number the item gives; a drawing window's nodes and objects live in two.
#include "foundation/ObjectSet.h"

#include <bit>
#include <cstdlib>

namespace {
// Keys that differ only in their last bits share a group of neighbouring slots in the key index, so that keys handed
// out by a counter and added in that order touch a few cache lines at a time; the groups are spread by a
// multiplication.
constexpr int kIndexGroupBits = 3;
constexpr uint32_t kIndexGroup = 1u << kIndexGroupBits;
constexpr size_t kFirstIndexCapacity = 16;
}  // namespace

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
  const auto k = static_cast<uint32_t>(key);
  const uint64_t group = (static_cast<uint64_t>(k >> kIndexGroupBits) * 0x9E3779B97F4A7C15ull) >> m_groupShift;
  return ((group << kIndexGroupBits) | (k & (kIndexGroup - 1))) & m_indexMask;
}

CObjectSetNode* CObjectSet::IndexFind(int32_t key) const {
  if (!m_index) return nullptr;
  CObjectSetNode* node = m_index[SlotOf(key)];
  while (node && node->key != key) node = node->sameSlot;
  return node;
}

void CObjectSet::IndexInsert(CObjectSetNode* node) {
  CObjectSetNode** slot = &m_index[SlotOf(node->key)];
  node->sameSlot = *slot;
  *slot = node;
}

void CObjectSet::IndexErase(CObjectSetNode* node) {
  CObjectSetNode** link = &m_index[SlotOf(node->key)];
  while (*link != node) link = &(*link)->sameSlot;
  *link = node->sameSlot;
}

bool CObjectSet::IndexResize(size_t capacity) {
  auto** grown = static_cast<CObjectSetNode**>(std::calloc(capacity, sizeof(CObjectSetNode*)));
  if (!grown) return false;
  CObjectSetNode** old = m_index;
  const size_t oldCapacity = old ? m_indexMask + 1 : 0;
  m_index = grown;
  m_indexMask = capacity - 1;
  m_groupShift = 64 - (std::bit_width(capacity) - 1 - kIndexGroupBits);
  // In slot order: a slot's nodes go to one of two slots of the grown table, so the writes run through it.
  for (size_t i = 0; i < oldCapacity; ++i) {
    for (CObjectSetNode* node = old[i]; node;) {
      CObjectSetNode* next = node->sameSlot;
      IndexInsert(node);
      node = next;
    }
  }
  std::free(old);
  return true;
}

bool CObjectSet::Reserve(int32_t count) {
  if (count <= 0) return true;
  // At most a key a slot, as Add keeps it.
  size_t capacity = m_index ? m_indexMask + 1 : kFirstIndexCapacity;
  while (capacity < static_cast<size_t>(count)) capacity *= 2;
  return capacity == (m_index ? m_indexMask + 1 : 0) || IndexResize(capacity);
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
  // An earlier item of the key stays the one found; the new one stands after it in the run.
  const bool duplicate = IndexFind(key) != nullptr;
  const auto keys = static_cast<size_t>(m_count - m_duplicates);
  if (!duplicate && (!m_index || keys + 1 > m_indexMask + 1) &&
      !IndexResize(m_index ? (m_indexMask + 1) * 2 : kFirstIndexCapacity))
    return m_count;
  auto* node = static_cast<CObjectSetNode*>(std::malloc(sizeof(CObjectSetNode)));
  if (!node) return m_count;
  if (m_nextOrder == UINT32_MAX) Renumber();
  node->item = item;
  node->key = key;
  node->order = m_nextOrder++;
  node->sameSlot = nullptr;
  if (duplicate)
    ++m_duplicates;
  else
    IndexInsert(node);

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

// The add counter ran out: the nodes are counted afresh along the chain, which keeps every run in the order added.
void CObjectSet::Renumber() {
  m_nextOrder = 0;
  for (CObjectSetNode* node = GetFirstNode(); node; node = node->next) node->order = m_nextOrder++;
}

void* CObjectSet::Remove(int32_t key) {
  CObjectSetNode* node = IndexFind(key);
  if (!node) return nullptr;
  const int32_t b = key % m_bucketCount;
  CObjectSetNode* last = m_lastInBucket[b];

  // The next item of the same key in the run, if any came, is found from now on.
  CObjectSetNode* successor = nullptr;
  if (m_duplicates > 0) {
    for (CObjectSetNode* other = node; other != last && !successor;) {
      other = other->next;
      if (other->key == key) successor = other;
    }
  }
  IndexErase(node);
  if (successor) {
    IndexInsert(successor);
    --m_duplicates;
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

CObjectSetNode* CObjectSet::FindNode(int32_t key) const { return IndexFind(key); }

void* CObjectSet::Find(int32_t key) const {
  const CObjectSetNode* node = IndexFind(key);
  return node ? node->item : nullptr;
}

bool CObjectSet::WalksBefore(const CObjectSetNode* a, const CObjectSetNode* b) const {
  const int32_t bucketA = a->key % m_bucketCount, bucketB = b->key % m_bucketCount;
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
  std::free(m_index);
  m_index = nullptr;
  m_indexMask = 0;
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
  Released();
}
