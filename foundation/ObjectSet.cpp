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
}

int32_t CObjectSet::GetKey(void*) const { return 0; }

void CObjectSet::DeleteItem(void*) {}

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
  int32_t b = BucketOf(item);
  if (b < 0) return m_count;  // keys are node numbers and handles, never negative
  auto* node = static_cast<CObjectSetNode*>(std::malloc(sizeof(CObjectSetNode)));
  if (!node) return m_count;
  node->item = item;

  if (CObjectSetNode* last = m_lastInBucket[b]) {
    node->next = last->next;
    last->next = node;
  } else {
    m_buckets[b] = node;
    int32_t lower = LowerNonEmpty(b);
    if (lower >= 0) {
      // The lower run's last node already points at the next run, which now follows the new node.
      CObjectSetNode* before = m_lastInBucket[lower];
      node->next = before->next;
      before->next = node;
    } else {
      int32_t upper = UpperNonEmpty(b);
      node->next = upper >= 0 ? m_buckets[upper] : nullptr;
    }
  }
  m_lastInBucket[b] = node;
  return ++m_count;
}

void* CObjectSet::Remove(int32_t key) {
  if (!m_buckets) return nullptr;
  int32_t b = key % m_bucketCount;
  if (b < 0 || !m_buckets[b]) return nullptr;

  CObjectSetNode* before = nullptr;  // within the run
  CObjectSetNode* node = m_buckets[b];
  CObjectSetNode* last = m_lastInBucket[b];
  while (GetKey(node->item) != key) {
    if (node == last) return nullptr;
    before = node;
    node = node->next;
  }

  if (node == m_buckets[b]) {
    int32_t lower = LowerNonEmpty(b);
    before = lower >= 0 ? m_lastInBucket[lower] : nullptr;
    m_buckets[b] = node == last ? nullptr : node->next;
  }
  if (node == last) m_lastInBucket[b] = m_buckets[b] ? before : nullptr;
  if (before) before->next = node->next;

  void* item = node->item;
  std::free(node);
  --m_count;
  return item;
}

// Look-up

void* CObjectSet::Find(int32_t key) const {
  if (!m_buckets) return nullptr;
  int32_t b = key % m_bucketCount;
  if (b < 0) return nullptr;
  CObjectSetNode* last = m_lastInBucket[b];
  for (CObjectSetNode* node = m_buckets[b]; node; node = node->next) {
    if (GetKey(node->item) == key) return node->item;
    if (node == last) break;
  }
  return nullptr;
}

bool CObjectSet::Contains(const void* item) const {
  CObjectSetNode* node = GetFirstNode();
  for (int32_t i = 0; i < m_count && node; ++i, node = node->next)
    if (node->item == item) return true;
  return false;
}

CObjectSetNode* CObjectSet::GetFirstNode() const {
  if (m_count == 0 || !m_buckets) return nullptr;
  for (int32_t b = 0; b < m_bucketCount; ++b)
    if (m_buckets[b]) return m_buckets[b];
  return nullptr;
}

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
  CObjectSetNode* node = GetFirstNode();
  while (node) {
    CObjectSetNode* next = node->next;
    std::free(node);
    node = next;
  }
  if (m_buckets) {
    for (int32_t b = 0; b < m_bucketCount; ++b) m_buckets[b] = m_lastInBucket[b] = nullptr;
  }
  m_count = 0;
}
