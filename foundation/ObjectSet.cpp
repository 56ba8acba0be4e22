// Hashed set of item pointers keyed by a number the item gives; a drawing window's nodes and objects live in two.
#include "foundation/ObjectSet.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {
// Keys that differ only in their last bits share a group of neighbouring slots in the key index (one cache line), so
// that keys handed out by a counter and added in that order touch a few cache lines at a time; the groups are spread
// by a multiplication.
constexpr int kIndexGroupBits = 3;
constexpr uint32_t kIndexGroup = 1u << kIndexGroupBits;
constexpr size_t kFirstIndexCapacity = 16;

// The nodes and the key index live in blocks of one size: 32 KB, small enough for a set of a few items, large
// enough that a million items take a thousand and a half.
constexpr size_t kBlockBytes = 32 * 1024;
constexpr int kBlockBits = 10;  // nodes a block, as a power of two
constexpr uint32_t kBlockNodes = 1u << kBlockBits;
constexpr int kSegmentBits = 12;  // index slots a block, as a power of two
constexpr size_t kSegmentSlots = size_t{1} << kSegmentBits;

// Blocks that emptied sets and rebuilt indexes gave back, kept for the next ones this thread fills. Without them a
// large set filled again takes every page afresh from the system, since the allocator hands a large free heap top
// back at once; a set's rebuilt index would do the same each time it doubles. At most 64 MB is kept.
constexpr uint32_t kSpareBlocksMax = 2048;

struct SpareBlocks {
  void* first = nullptr;  // each block's first bytes hold the next
  uint32_t count = 0;
  ~SpareBlocks();
};
// Trivially destroyed, so that a set emptied while the thread ends still reads it and frees its blocks itself.
thread_local bool t_spareBlocksGone = false;
thread_local SpareBlocks t_spareBlocks;

void* NextSpare(void* block) { return *static_cast<void**>(block); }

SpareBlocks::~SpareBlocks() {
  while (first) {
    void* next = NextSpare(first);
    std::free(first);
    first = next;
  }
  count = 0;
  t_spareBlocksGone = true;
}

void* TakeBlock() {
  if (!t_spareBlocksGone && t_spareBlocks.first) {
    void* block = t_spareBlocks.first;
    t_spareBlocks.first = NextSpare(block);
    --t_spareBlocks.count;
    return block;
  }
  return std::malloc(kBlockBytes);
}

void GiveBackBlock(void* block) {
  if (t_spareBlocksGone || t_spareBlocks.count == kSpareBlocksMax) {
    std::free(block);
    return;
  }
  *static_cast<void**>(block) = t_spareBlocks.first;
  t_spareBlocks.first = block;
  ++t_spareBlocks.count;
}

static_assert(kBlockNodes * sizeof(CObjectSetNode) == kBlockBytes, "a node block fills a block");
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
  std::free(m_blocks);
}

int32_t CObjectSet::GetKey(void*) const { return 0; }

void CObjectSet::DeleteItem(void*) {}

// Node blocks

CObjectSetNode* CObjectSet::NodeAt(uint32_t number) const {
  return m_blocks[number >> kBlockBits] + (number & (kBlockNodes - 1));
}

// Only a duplicate key's promotion asks, and duplicates are rare: a walk over the blocks is enough.
uint32_t CObjectSet::NumberOf(const CObjectSetNode* node) const {
  for (uint32_t b = 0; b < m_blockCount; ++b) {
    if (node >= m_blocks[b] && node < m_blocks[b] + kBlockNodes)
      return (b << kBlockBits) + static_cast<uint32_t>(node - m_blocks[b]);
  }
  return UINT32_MAX;  // not reached: every node lives in a block
}

CObjectSetNode* CObjectSet::NewNode(uint32_t* number) {
  if (CObjectSetNode* node = m_freeNodes) {
    m_freeNodes = node->next;
    *number = node->order;
    return node;
  }
  if (m_usedNodes == m_blockCount * kBlockNodes) {
    if (m_blockCount == (UINT32_MAX >> kBlockBits)) return nullptr;
    if (m_blockCount == m_blockRoom) {
      const uint32_t room = m_blockRoom ? m_blockRoom * 2 : 4;
      auto** grown = static_cast<CObjectSetNode**>(std::realloc(m_blocks, room * sizeof(CObjectSetNode*)));
      if (!grown) return nullptr;
      m_blocks = grown;
      m_blockRoom = room;
    }
    auto* block = static_cast<CObjectSetNode*>(TakeBlock());
    if (!block) return nullptr;
    m_blocks[m_blockCount++] = block;
  }
  *number = m_usedNodes++;
  return NodeAt(*number);
}

void CObjectSet::FreeNode(CObjectSetNode* node, uint32_t number) {
  node->order = number;
  node->next = m_freeNodes;
  m_freeNodes = node;
}

// Key index

size_t CObjectSet::SlotOf(int32_t key) const {
  const auto k = static_cast<uint32_t>(key);
  const uint64_t group = (static_cast<uint64_t>(k >> kIndexGroupBits) * 0x9E3779B97F4A7C15ull) >> m_groupShift;
  return ((group << kIndexGroupBits) | (k & (kIndexGroup - 1))) & m_indexMask;
}

CObjectSet::IndexSlot& CObjectSet::Slot(size_t i) const {
  return m_indexSegments[i >> kSegmentBits][i & (kSegmentSlots - 1)];
}

CObjectSet::IndexSlot& CObjectSet::IndexProbe(int32_t key, size_t* position) const {
  size_t i = SlotOf(key);
  for (;;) {
    IndexSlot& slot = Slot(i);
    if (slot.node == 0 || slot.key == key) {
      if (position) *position = i;
      return slot;
    }
    i = (i + 1) & m_indexMask;
  }
}

// Closes the gap the slot leaves: each later key of the run moves back into it unless the gap lies before the slot
// the key hashes to, so that every key stays reachable from its own slot without crossing an empty one.
void CObjectSet::IndexErase(size_t gap) {
  for (size_t j = (gap + 1) & m_indexMask; Slot(j).node != 0; j = (j + 1) & m_indexMask) {
    const size_t home = SlotOf(Slot(j).key);
    if (((j - home) & m_indexMask) >= ((j - gap) & m_indexMask)) {
      Slot(gap) = Slot(j);
      gap = j;
    }
  }
  Slot(gap) = IndexSlot{0, 0};
}

size_t CObjectSet::SegmentCount(size_t capacity) { return (capacity + kSegmentSlots - 1) >> kSegmentBits; }

void CObjectSet::ReleaseIndex(IndexSlot** segments, size_t capacity) {
  if (!segments) return;
  for (size_t s = SegmentCount(capacity); s-- > 0;) GiveBackBlock(segments[s]);
  std::free(segments);
}

bool CObjectSet::IndexResize(size_t capacity) {
  const size_t count = SegmentCount(capacity);
  auto** grown = static_cast<IndexSlot**>(std::calloc(count, sizeof(IndexSlot*)));
  if (!grown) return false;
  for (size_t s = 0; s < count; ++s) {
    grown[s] = static_cast<IndexSlot*>(TakeBlock());
    if (!grown[s]) {
      ReleaseIndex(grown, s * kSegmentSlots);
      return false;
    }
    std::memset(grown[s], 0, std::min(capacity, kSegmentSlots) * sizeof(IndexSlot));
  }
  IndexSlot** old = m_indexSegments;
  const size_t oldCapacity = old ? m_indexMask + 1 : 0;
  m_indexSegments = grown;
  m_indexMask = capacity - 1;
  m_groupShift = 64 - (std::bit_width(capacity) - 1 - kIndexGroupBits);
  for (size_t s = 0; s < SegmentCount(oldCapacity); ++s) {
    const IndexSlot* segment = old[s];
    for (size_t i = 0, n = std::min(oldCapacity, kSegmentSlots); i < n; ++i)
      if (segment[i].node != 0) IndexProbe(segment[i].key) = segment[i];
  }
  ReleaseIndex(old, oldCapacity);
  return true;
}

bool CObjectSet::Reserve(int32_t count) {
  if (count <= 0) return true;
  // At most a key in two slots, as Add keeps it.
  size_t capacity = m_indexSegments ? m_indexMask + 1 : kFirstIndexCapacity;
  while (capacity < 2 * static_cast<size_t>(count)) capacity *= 2;
  return capacity == (m_indexSegments ? m_indexMask + 1 : 0) || IndexResize(capacity);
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
  const auto keys = static_cast<size_t>(m_count - m_duplicates);
  if ((!m_indexSegments || 2 * (keys + 1) > m_indexMask + 1) &&
      !IndexResize(m_indexSegments ? (m_indexMask + 1) * 2 : kFirstIndexCapacity))
    return m_count;
  IndexSlot& slot = IndexProbe(key);
  const bool duplicate = slot.node != 0;
  uint32_t number = 0;
  CObjectSetNode* node = NewNode(&number);
  if (!node) return m_count;
  if (m_nextOrder == UINT32_MAX) Renumber();
  node->item = item;
  node->key = key;
  node->order = m_nextOrder++;
  if (duplicate)
    ++m_duplicates;
  else
    slot = IndexSlot{key, number + 1};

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
  if (!m_indexSegments) return nullptr;
  size_t position = 0;
  IndexSlot& slot = IndexProbe(key, &position);
  if (slot.node == 0) return nullptr;
  const uint32_t number = slot.node - 1;
  CObjectSetNode* node = NodeAt(number);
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
  if (successor) {
    slot.node = NumberOf(successor) + 1;
    --m_duplicates;
  } else {
    IndexErase(position);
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
  FreeNode(node, number);
  --m_count;
  return item;
}

// Look-up

CObjectSetNode* CObjectSet::FindNode(int32_t key) const {
  if (!m_indexSegments) return nullptr;
  const IndexSlot& slot = IndexProbe(key);
  return slot.node != 0 ? NodeAt(slot.node - 1) : nullptr;
}

void* CObjectSet::Find(int32_t key) const {
  const CObjectSetNode* node = FindNode(key);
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
  ReleaseIndex(m_indexSegments, m_indexSegments ? m_indexMask + 1 : 0);
  m_indexSegments = nullptr;
  m_indexMask = 0;
  // Last first, so that the next set takes them in the order this one had them: its walks then run through memory
  // as this one's did, block after block.
  for (uint32_t b = m_blockCount; b-- > 0;) GiveBackBlock(m_blocks[b]);
  m_blockCount = 0;
  m_usedNodes = 0;
  m_freeNodes = nullptr;
  if (m_buckets) {
    for (int32_t b = 0; b < m_bucketCount; ++b) m_buckets[b] = m_lastInBucket[b] = nullptr;
  }
  m_first = nullptr;
  m_count = 0;
  m_duplicates = 0;
  Released();
}
