// Hashed set of item pointers keyed by a number the item gives; a drawing window's nodes and objects live in two.
#pragma once

#include <cstdint>

// One link of the chain that threads every bucket in ascending bucket order.
struct CObjectSetNode {
  CObjectSetNode* next;
  void* item;
};

// All items form one chain ordered by bucket; within a bucket, items stand in the order they were added. Callers
// walk it as: n := GetCount(); node := GetFirstNode(); n times { next := node->next; work on node->item; node := next }
// so the work may remove its own item. The base class keys every item as 0 and deletes nothing; the subclasses that
// own their items give the key and the deletion.
class CObjectSet {
 public:
  explicit CObjectSet(int32_t bucketCount);
  virtual ~CObjectSet();
  CObjectSet(const CObjectSet&) = delete;
  CObjectSet& operator=(const CObjectSet&) = delete;

  virtual int32_t GetKey(void* item) const;
  virtual void DeleteItem(void* item);

  int32_t Add(void* item);
  void* Remove(int32_t key);  // the caller owns the item afterwards
  void* Find(int32_t key) const;
  bool Contains(const void* item) const;

  int32_t GetCount() const { return m_count; }
  int32_t GetBucketCount() const { return m_bucketCount; }
  CObjectSetNode* GetFirstNode() const;
  // The first chain node of one bucket, or null when the bucket is empty.
  CObjectSetNode* GetBucketNode(int32_t bucket) const;

 protected:
  // For the owning subclasses' destructors: delete every item with DeleteItem and release the chain and buckets.
  void DeleteAll();

 private:
  int32_t BucketOf(void* item) const { return GetKey(item) % m_bucketCount; }
  int32_t LowerNonEmpty(int32_t bucket) const;
  int32_t UpperNonEmpty(int32_t bucket) const;
  void ReleaseChain();

  CObjectSetNode** m_buckets = nullptr;
  // The last node of each bucket's run, so that adding never walks a run; the chain's order does not depend on it.
  CObjectSetNode** m_lastInBucket = nullptr;
  int32_t m_bucketCount = 0;
  int32_t m_count = 0;
};
