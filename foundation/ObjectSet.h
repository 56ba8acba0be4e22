// Hashed set of item pointers keyed by a number the item gives; a drawing window's nodes and objects live in two.
#pragma once

#include <cstddef>
#include <cstdint>

// One link of the chain that threads every bucket in ascending bucket order.
struct CObjectSetNode {
  CObjectSetNode* next;
  void* item;
  CObjectSetNode* previous;  // the chain's node before this one, so that a removal needs no walk
  // When the item was added, counted per set: within a bucket it grows along the run (when the count runs out the
  // nodes are counted afresh along the chain, which keeps that).
  uint32_t order;
  int32_t key;  // the item's key, taken when it was added
};

// All items form one chain ordered by bucket; within a bucket, items stand in the order they were added. Callers
// walk it as: n := GetCount(); node := GetFirstNode(); n times { next := node->next; work on node->item; node := next }
// so the work may remove its own item. The base class keys every item as 0 and deletes nothing; the subclasses that
// own their items give the key and the deletion.
// Beside the buckets an index from key to chain node makes finding and removing cost the same at any size; the
// buckets alone decide the walk order. An item's key must not change while the item is in the set.
class CObjectSet {
 public:
  explicit CObjectSet(int32_t bucketCount);
  virtual ~CObjectSet();
  CObjectSet(const CObjectSet&) = delete;
  CObjectSet& operator=(const CObjectSet&) = delete;

  virtual int32_t GetKey(void* item) const;
  virtual void DeleteItem(void* item);

  int32_t Add(void* item);
  // Makes room in the key index for `count` items in all, so that adding that many rebuilds it no more; a reader that
  // knows its count says so first. False when the memory could not be had (the set stays as it was).
  bool Reserve(int32_t count);
  void* Remove(int32_t key);  // the caller owns the item afterwards
  void* Find(int32_t key) const;
  bool Contains(const void* item) const;

  int32_t GetCount() const { return m_count; }
  int32_t GetBucketCount() const { return m_bucketCount; }
  CObjectSetNode* GetFirstNode() const;
  // The first chain node of one bucket, or null when the bucket is empty.
  CObjectSetNode* GetBucketNode(int32_t bucket) const;
  // The chain node of the item Find(key) gives, or null.
  CObjectSetNode* FindNode(int32_t key) const;
  // Whether `a` comes before `b` in the walk.
  bool WalksBefore(const CObjectSetNode* a, const CObjectSetNode* b) const;

 protected:
  // For the owning subclasses' destructors: delete every item with DeleteItem and release the chain and buckets.
  void DeleteAll();
  // Told of each chain node just added and of each about to be removed (not when the whole chain is released, which
  // Released tells), so that a subclass may keep an index of its own.
  virtual void Added(CObjectSetNode*) {}
  virtual void Removing(CObjectSetNode*) {}
  virtual void Released() {}

 private:
  // The key index: a power-of-two table of slots, each a key and the number of the node that holds it, probed
  // linearly and at most half full. Each key is held by the first node that has it. The slots carry the keys, so
  // that neither a look-up nor a rebuild of the index touches the nodes. The table lies in segments of a block each.
  struct IndexSlot {
    int32_t key;
    uint32_t node;  // the node's number + 1; 0 marks an empty slot
  };
  size_t SlotOf(int32_t key) const;
  IndexSlot& Slot(size_t i) const;
  // The key's slot, or the empty slot where it would go, and its position when asked; needs an index.
  IndexSlot& IndexProbe(int32_t key, size_t* position = nullptr) const;
  void IndexErase(size_t slot);
  bool IndexResize(size_t capacity);
  static size_t SegmentCount(size_t capacity);
  static void ReleaseIndex(IndexSlot** segments, size_t capacity);
  void Renumber();

  // The nodes live in blocks of a fixed count, numbered in the order the blocks were taken; a removed node waits on a
  // free list for the next add. The set gives the memory back only when it is emptied whole.
  CObjectSetNode* NodeAt(uint32_t number) const;
  uint32_t NumberOf(const CObjectSetNode* node) const;
  CObjectSetNode* NewNode(uint32_t* number);
  void FreeNode(CObjectSetNode* node, uint32_t number);

  int32_t LowerNonEmpty(int32_t bucket) const;
  int32_t UpperNonEmpty(int32_t bucket) const;
  void ReleaseChain();

  CObjectSetNode** m_buckets = nullptr;
  // The last node of each bucket's run, so that adding never walks a run; the chain's order does not depend on it.
  CObjectSetNode** m_lastInBucket = nullptr;
  int32_t m_bucketCount = 0;
  int32_t m_count = 0;
  CObjectSetNode* m_first = nullptr;
  IndexSlot** m_indexSegments = nullptr;
  size_t m_indexMask = 0;    // capacity - 1
  CObjectSetNode** m_blocks = nullptr;
  uint32_t m_blockCount = 0;
  uint32_t m_blockRoom = 0;  // entries m_blocks has room for
  uint32_t m_usedNodes = 0;  // numbers handed out from the blocks so far
  CObjectSetNode* m_freeNodes = nullptr;  // linked through next; each keeps its number in order
  int m_groupShift = 63;     // 64 - log2 of the index's groups of slots, for the hash of a key's group
  int32_t m_duplicates = 0;  // items whose key an earlier item still had when they came
  uint32_t m_nextOrder = 0;
};
