// Tests of the hashed object set: bucket runs, the walk order across buckets, removal and ownership.
#include "foundation/ObjectSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Keyed {
  int32_t key;
};

// A set keyed by the item's number that does not own its items, like the base.
class KeyedSet : public CObjectSet {
 public:
  explicit KeyedSet(int32_t buckets = 1000) : CObjectSet(buckets) {}
  int32_t GetKey(void* item) const override { return static_cast<Keyed*>(item)->key; }
};

// A set that owns its items, as the node and object tables do.
class OwningSet : public CObjectSet {
 public:
  explicit OwningSet(int* deleted) : CObjectSet(1000), m_deleted(deleted) {}
  ~OwningSet() override { DeleteAll(); }
  int32_t GetKey(void* item) const override { return static_cast<Keyed*>(item)->key; }
  void DeleteItem(void* item) override {
    ++*m_deleted;
    delete static_cast<Keyed*>(item);
  }

 private:
  int* m_deleted;
};

// Walks the set as the program does and returns the keys in walk order.
std::vector<int32_t> WalkKeys(const KeyedSet& set) {
  std::vector<int32_t> keys;
  CObjectSetNode* node = set.GetFirstNode();
  for (int32_t i = 0; i < set.GetCount(); ++i) {
    keys.push_back(set.GetKey(node->item));
    node = node->next;
  }
  EXPECT_EQ(node, nullptr) << "the chain ends after count nodes";
  return keys;
}

}  // namespace

TEST(ObjectSet, KeysSharingABucketWalkInTheOrderAdded) {
  Keyed a{5}, b{1005}, c{2005};
  KeyedSet set;
  EXPECT_EQ(set.Add(&a), 1);
  EXPECT_EQ(set.Add(&b), 2);
  EXPECT_EQ(set.Add(&c), 3);
  EXPECT_EQ(set.GetBucketNode(5)->item, &a);
  EXPECT_EQ(WalkKeys(set), (std::vector<int32_t>{5, 1005, 2005}));
  EXPECT_EQ(set.Find(1005), &b);
  EXPECT_EQ(set.Find(2005), &c);
}

TEST(ObjectSet, TheWalkFollowsBucketOrderWhateverTheOrderAdded) {
  struct Case {
    std::vector<int32_t> added;
    std::vector<int32_t> walk;
  };
  const Case cases[] = {
      {{7, 3, 9}, {3, 7, 9}},
      {{9, 7, 3}, {3, 7, 9}},
      {{1007, 3, 7, 2003, 999, 0}, {0, 3, 2003, 1007, 7, 999}},
      {{7, 1007, 3, 2007, 1003}, {3, 1003, 7, 1007, 2007}},
  };
  for (const Case& c : cases) {
    std::vector<Keyed> items;
    for (int32_t k : c.added) items.push_back({k});
    KeyedSet set;
    for (Keyed& item : items) set.Add(&item);
    EXPECT_EQ(WalkKeys(set), c.walk);
  }
}

TEST(ObjectSet, RemovingTheOnlyNodeOfABucketRelinksItsNeighbours) {
  Keyed a{7}, b{3}, c{9};
  KeyedSet set;
  set.Add(&a);
  set.Add(&b);
  set.Add(&c);
  EXPECT_EQ(set.Remove(7), &a);
  EXPECT_EQ(set.GetCount(), 2);
  EXPECT_EQ(set.GetBucketNode(7), nullptr);
  EXPECT_EQ(WalkKeys(set), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(set.GetBucketNode(3)->next, set.GetBucketNode(9));
}

TEST(ObjectSet, RemovingWithinARunKeepsTheRestInOrder) {
  struct Case {
    int32_t removed;
    std::vector<int32_t> walk;
  };
  // Runs: bucket 4 {4, 1004}, bucket 5 {5, 1005, 2005}, bucket 6 {6}.
  const Case cases[] = {
      {5, {4, 1004, 1005, 2005, 6}},        // first of a run: the second becomes the bucket's first
      {1005, {4, 1004, 5, 2005, 6}},        // middle
      {2005, {4, 1004, 5, 1005, 6}},        // last of a run
      {4, {1004, 5, 1005, 2005, 6}},        // first node of the whole chain
      {6, {4, 1004, 5, 1005, 2005}},        // last node of the whole chain
      {3005, {4, 1004, 5, 1005, 2005, 6}},  // absent key of a full bucket
      {7, {4, 1004, 5, 1005, 2005, 6}},     // absent key of an empty bucket
      {-5, {4, 1004, 5, 1005, 2005, 6}},    // negative key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    std::vector<Keyed> items = {{4}, {5}, {1005}, {6}, {1004}, {2005}};
    KeyedSet set;
    for (Keyed& item : items) set.Add(&item);
    void* removed = set.Remove(c.removed);
    EXPECT_EQ(removed != nullptr, c.walk.size() == 5);
    if (removed) {
      EXPECT_EQ(static_cast<Keyed*>(removed)->key, c.removed);
    }
    EXPECT_EQ(WalkKeys(set), c.walk);
    // Adding again after a removal keeps the bucket order and puts the item at the end of its run.
    Keyed again{1005};
    set.Add(&again);
    std::vector<int32_t> walk = WalkKeys(set);
    EXPECT_EQ(std::count(walk.begin(), walk.end(), 1005), removed && c.removed == 1005 ? 1 : 2);
  }
}

TEST(ObjectSet, RemovingTheFirstOfARunMakesTheSecondTheBucketsFirst) {
  Keyed a{5}, b{1005}, c{2005};
  KeyedSet set;
  set.Add(&a);
  set.Add(&b);
  set.Add(&c);
  set.Remove(5);
  ASSERT_NE(set.GetBucketNode(5), nullptr);
  EXPECT_EQ(set.GetBucketNode(5)->item, &b);
  set.Remove(2005);
  set.Remove(1005);
  EXPECT_EQ(set.GetBucketNode(5), nullptr);
  EXPECT_EQ(set.GetFirstNode(), nullptr);
  EXPECT_EQ(set.GetCount(), 0);
  set.Add(&c);
  EXPECT_EQ(WalkKeys(set), (std::vector<int32_t>{2005}));
}

TEST(ObjectSet, DuplicateKeysMeetTheEarlierItemFirst) {
  Keyed first{42}, second{42};
  KeyedSet set;
  set.Add(&first);
  set.Add(&second);
  EXPECT_EQ(set.Find(42), &first);
  EXPECT_EQ(set.Remove(42), &first);
  EXPECT_EQ(set.Find(42), &second);
  EXPECT_EQ(set.Remove(42), &second);
  EXPECT_EQ(set.Remove(42), nullptr);
}

TEST(ObjectSet, AbsentAndNegativeKeysFindNothingAndChangeNothing) {
  Keyed a{3};
  KeyedSet set;
  EXPECT_EQ(set.GetFirstNode(), nullptr);
  EXPECT_EQ(set.Find(3), nullptr);
  EXPECT_EQ(set.Remove(3), nullptr);
  set.Add(&a);
  EXPECT_EQ(set.Find(1003), nullptr);
  EXPECT_EQ(set.Find(-3), nullptr);
  EXPECT_EQ(set.Remove(-3), nullptr);
  EXPECT_EQ(set.Find(4), nullptr);
  EXPECT_EQ(set.GetCount(), 1);
}

TEST(ObjectSet, ContainsComparesPointersNotKeys) {
  Keyed in{8}, twin{8};
  KeyedSet set;
  set.Add(&in);
  EXPECT_TRUE(set.Contains(&in));
  EXPECT_FALSE(set.Contains(&twin));
}

TEST(ObjectSet, AWalkMayRemoveTheItemItStandsOn) {
  std::vector<Keyed> items;
  for (int32_t k = 1; k <= 20; ++k) items.push_back({k * 250});  // several per bucket
  KeyedSet set(1000);
  for (Keyed& item : items) set.Add(&item);
  int32_t n = set.GetCount();
  CObjectSetNode* node = set.GetFirstNode();
  int32_t visited = 0;
  for (int32_t i = 0; i < n; ++i) {
    CObjectSetNode* next = node->next;
    Keyed* item = static_cast<Keyed*>(node->item);
    if (item->key % 500 == 0) {
      EXPECT_EQ(set.Remove(item->key), item);
    }
    ++visited;
    node = next;
  }
  EXPECT_EQ(visited, 20);
  EXPECT_EQ(set.GetCount(), 10);
  for (int32_t key : WalkKeys(set)) EXPECT_NE(key % 500, 0);
}

TEST(ObjectSet, AnOwningSetDeletesWhatItStillHolds) {
  int deleted = 0;
  Keyed* kept;
  {
    OwningSet set(&deleted);
    for (int32_t k : {1, 1001, 2, 500}) set.Add(new Keyed{k});
    kept = static_cast<Keyed*>(set.Remove(1001));
  }
  EXPECT_EQ(deleted, 3);
  EXPECT_EQ(kept->key, 1001);
  delete kept;
}

TEST(ObjectSet, TheBaseSetLeavesItsItemsAlone) {
  auto item = std::make_unique<Keyed>(Keyed{0});
  {
    CObjectSet set(10);
    EXPECT_EQ(set.GetKey(item.get()), 0);
    set.Add(item.get());
    set.Add(item.get());
    EXPECT_EQ(set.Find(0), item.get());
  }
  EXPECT_EQ(item->key, 0);
}

TEST(ObjectSet, ManyAddsAndRemovesKeepBucketOrderAndAdditionOrderWithinBuckets) {
  // A model of the chain: per bucket, the items in the order added; Remove takes the first with the key.
  constexpr int32_t kBuckets = 7;
  std::vector<std::unique_ptr<Keyed>> pool;
  std::vector<std::vector<Keyed*>> model(kBuckets);
  KeyedSet set(kBuckets);
  std::mt19937 random(2024);
  for (int step = 0; step < 4000; ++step) {
    int32_t key = static_cast<int32_t>(random() % 40);
    std::vector<Keyed*>& run = model[key % kBuckets];
    if (random() % 3 != 0) {
      pool.push_back(std::make_unique<Keyed>(Keyed{key}));
      set.Add(pool.back().get());
      run.push_back(pool.back().get());
    } else {
      auto it = std::find_if(run.begin(), run.end(), [&](Keyed* k) { return k->key == key; });
      void* removed = set.Remove(key);
      if (it == run.end()) {
        ASSERT_EQ(removed, nullptr);
      } else {
        ASSERT_EQ(removed, *it);
        run.erase(it);
      }
    }
    if (step % 50 == 0 || step == 3999) {
      std::vector<Keyed*> expected;
      for (const auto& r : model) expected.insert(expected.end(), r.begin(), r.end());
      std::vector<Keyed*> walked;
      CObjectSetNode* node = set.GetFirstNode();
      for (int32_t i = 0; i < set.GetCount(); ++i, node = node->next) walked.push_back(static_cast<Keyed*>(node->item));
      ASSERT_EQ(node, nullptr);
      ASSERT_EQ(walked, expected) << "after step " << step;
      for (int32_t b = 0; b < kBuckets; ++b) {
        CObjectSetNode* first = set.GetBucketNode(b);
        ASSERT_EQ(first ? first->item : nullptr, model[b].empty() ? nullptr : model[b].front());
      }
    }
  }
}

TEST(ObjectSet, TheWalkOrderOfAFewThousandHandlesIsPinned) {
  // Tables are written, drawn and listed in walk order, so stored files depend on it: a project's life of handles
  // (numbered from a counter, some deleted, some put back by undo, new ones added) must walk exactly as it always
  // has. The expected digest was taken from the set before its look-up was indexed.
  constexpr int32_t kHandles = 5000;
  std::vector<Keyed> items(static_cast<size_t>(kHandles) + 1);
  for (int32_t h = 0; h <= kHandles; ++h) items[static_cast<size_t>(h)].key = h;
  std::vector<bool> present(items.size(), false);
  KeyedSet set;
  uint32_t state = 12345;
  auto next = [&state](uint32_t n) {
    state = state * 1103515245u + 12345u;  // a fixed generator, the same on every library
    return (state >> 8) % n;
  };
  int32_t counter = 1;
  for (int step = 0; step < 12000; ++step) {
    const uint32_t what = next(10);
    if (what < 6 && counter <= kHandles) {
      set.Add(&items[static_cast<size_t>(counter)]);
      present[static_cast<size_t>(counter++)] = true;
    } else if (what < 9 && counter > 1) {
      const int32_t h = 1 + static_cast<int32_t>(next(static_cast<uint32_t>(counter - 1)));
      void* removed = set.Remove(h);
      ASSERT_EQ(removed != nullptr, present[static_cast<size_t>(h)]) << "handle " << h;
      present[static_cast<size_t>(h)] = false;
    } else if (counter > 1) {
      const int32_t h = 1 + static_cast<int32_t>(next(static_cast<uint32_t>(counter - 1)));
      if (!present[static_cast<size_t>(h)]) {
        set.Add(&items[static_cast<size_t>(h)]);
        present[static_cast<size_t>(h)] = true;
      }
    }
  }
  const std::vector<int32_t> walk = WalkKeys(set);
  uint64_t digest = 14695981039346656037ull;  // FNV-1a over the keys in walk order
  for (int32_t key : walk) {
    for (int i = 0; i < 4; ++i) {
      digest ^= (static_cast<uint32_t>(key) >> (8 * i)) & 0xFF;
      digest *= 1099511628211ull;
    }
  }
  int32_t expectedCount = 0;
  for (int32_t h = 1; h <= kHandles; ++h) {
    if (present[static_cast<size_t>(h)]) ++expectedCount;
    EXPECT_EQ(set.Find(h), present[static_cast<size_t>(h)] ? &items[static_cast<size_t>(h)] : nullptr);
  }
  EXPECT_EQ(set.GetCount(), expectedCount);
  EXPECT_EQ(set.GetCount(), 1987);
  EXPECT_EQ(digest, 17383236289443608514ull);
  EXPECT_EQ((std::vector<int32_t>{walk[0], walk[1], walk[2], walk.back()}),
            (std::vector<int32_t>{1000, 2000, 5000, 999}));
}

// Room made beforehand changes neither what is found nor the walk: a set reserved for its count, before or after
// some items came, and one reserved for fewer than it holds answer as a set that grew by itself.
TEST(ObjectSet, ReservingRoomChangesNeitherLookUpsNorTheWalk) {
  std::vector<Keyed> items(5000);
  for (size_t i = 0; i < items.size(); ++i) items[i].key = static_cast<int32_t>((i * 7919) % 100003);
  KeyedSet grown, reservedFirst, reservedMidway, reservedTooFew;
  EXPECT_TRUE(reservedFirst.Reserve(5000));
  EXPECT_TRUE(reservedTooFew.Reserve(10));
  for (size_t i = 0; i < items.size(); ++i) {
    if (i == 2500) {
      EXPECT_TRUE(reservedMidway.Reserve(5000));
      EXPECT_TRUE(reservedTooFew.Reserve(100));  // fewer than it holds: nothing to do
    }
    for (KeyedSet* set : {&grown, &reservedFirst, &reservedMidway, &reservedTooFew}) set->Add(&items[i]);
  }
  const std::vector<int32_t> walk = WalkKeys(grown);
  for (const KeyedSet* set : {&reservedFirst, &reservedMidway, &reservedTooFew}) {
    EXPECT_EQ(walk, WalkKeys(*set));
    for (const Keyed& item : items) ASSERT_EQ(&item, set->Find(item.key));
    EXPECT_EQ(nullptr, set->Find(100003));
  }
  EXPECT_TRUE(grown.Reserve(0));
  EXPECT_TRUE(grown.Reserve(-4));
}

// Keys in long strides of a power of two share the low bits the index looks at first, and keys from a counter fill
// whole runs of neighbouring slots: with duplicates among them, every key still finds its first item while others
// come and go, and the walk stays in bucket order.
TEST(ObjectSet, KeysCrowdingTheIndexAreFoundAndRemovedOneByOne) {
  struct Case {
    const char* name;
    int32_t stride;
    int32_t count;
  };
  for (const Case& c : {Case{"counter", 1, 20000}, Case{"stride 8", 8, 20000}, Case{"stride 4096", 4096, 20000},
                        Case{"stride 65536", 65536, 32767}}) {
    SCOPED_TRACE(c.name);
    std::vector<Keyed> items(static_cast<size_t>(c.count)), twins(static_cast<size_t>(c.count / 3));
    for (int32_t i = 0; i < c.count; ++i) items[static_cast<size_t>(i)].key = i * c.stride;
    for (size_t i = 0; i < twins.size(); ++i) twins[i].key = items[3 * i].key;
    KeyedSet set(97);
    for (size_t i = 0; i < items.size(); ++i) {
      set.Add(&items[i]);
      if (i % 3 == 0 && i / 3 < twins.size()) set.Add(&twins[i / 3]);
    }
    ASSERT_EQ(set.GetCount(), c.count + static_cast<int32_t>(twins.size()));
    for (const Keyed& item : items) ASSERT_EQ(set.Find(item.key), &item);
    EXPECT_EQ(set.Find(c.stride == 1 ? c.count : 3), nullptr);
    // Every other item goes: its twin, if it has one, is found in its place; the rest stay as they were.
    for (size_t i = 0; i < items.size(); i += 2) ASSERT_EQ(set.Remove(items[i].key), &items[i]);
    for (size_t i = 0; i < items.size(); ++i) {
      const Keyed* expected = i % 2 == 1 ? &items[i] : i % 3 == 0 && i / 3 < twins.size() ? &twins[i / 3] : nullptr;
      ASSERT_EQ(set.Find(items[i].key), expected) << "item " << i;
    }
    CObjectSetNode* node = set.GetFirstNode();
    for (int32_t n = set.GetCount(); n > 1; --n, node = node->next) ASSERT_TRUE(set.WalksBefore(node, node->next));
  }
}

// Scattered keys crowd the index where counter keys would not: removals in any order close their gaps without losing
// a key that had stepped past them, even where a run of keys wraps past the index's end; the places they free serve
// later items, and a set filled after another was emptied (and so on the blocks it gave back) answers as a fresh one.
TEST(ObjectSet, ItemsRemovedInAnyOrderLeaveTheRestFoundAndTheirPlacesServeNewItems) {
  constexpr int32_t kFirst = 12000, kLater = 6000;
  std::mt19937 random(77);
  std::vector<int32_t> keys(1000000);
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<int32_t>(i);
  std::shuffle(keys.begin(), keys.end(), random);
  std::vector<Keyed> items(static_cast<size_t>(kFirst + kLater));
  for (size_t i = 0; i < items.size(); ++i) items[i].key = keys[i];
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    KeyedSet set(101);
    for (int32_t i = 0; i < kFirst; ++i) set.Add(&items[static_cast<size_t>(i)]);
    std::vector<size_t> order(static_cast<size_t>(kFirst));
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<bool> present(items.size(), false);
    for (int32_t i = 0; i < kFirst; ++i) present[static_cast<size_t>(i)] = true;
    for (size_t n = 0; n < order.size() * 2 / 3; ++n) {
      ASSERT_EQ(set.Remove(items[order[n]].key), &items[order[n]]);
      present[order[n]] = false;
      if (n % 1000 == 0) {
        for (size_t i = 0; i < kFirst; ++i) ASSERT_EQ(set.Find(items[i].key), present[i] ? &items[i] : nullptr) << i;
      }
    }
    for (size_t i = kFirst; i < items.size(); ++i) {
      set.Add(&items[i]);
      present[i] = true;
    }
    int32_t count = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const bool found = set.Find(items[i].key) == &items[i];
      ASSERT_EQ(found, static_cast<bool>(present[i])) << "item " << i;
      count += found ? 1 : 0;
    }
    ASSERT_EQ(set.GetCount(), count);
    CObjectSetNode* node = set.GetFirstNode();
    for (int32_t n = set.GetCount(); n > 1; --n, node = node->next) ASSERT_TRUE(set.WalksBefore(node, node->next));
  }
}
