// Speed of the program's list and hashed object set beside the standard containers doing the same work.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <unordered_set>
#include <vector>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"

namespace {

// Times the same job on the program's containers and on standard ones, as paired benchmarks over
// identical data. The input comes from a cache of prebuilt item sets, made before the timed loop
// starts, and the containers hold plain pointers into it, so no item is allocated or copied while
// the clock runs. List benchmarks use one fixed size, while set benchmarks take theirs from the
// registered argument. Building or teardown that isn't being measured sits between a pause and a
// resume of the timer, or outside the loop.
constexpr int32_t kItems = 1000000;

struct Keyed {
  int32_t key;
};

// Handles come from a counter, as the project hands them out; look-ups and removals come in a shuffled order.
struct Items {
  // The containers under test store the addresses of these elements, so the vector must not grow
  // or move once the constructor has filled it.
  std::vector<Keyed> items;
  std::vector<int32_t> shuffled;
  // For n = 3, items holds the keys 1, 2, 3 and shuffled holds the same three numbers in mixed
  // order. Keys are therefore unique, and a look-up taken from shuffled has a match in a set
  // filled from items.
  explicit Items(int32_t n) {
    for (int32_t i = 1; i <= n; ++i) items.push_back({i});
    for (int32_t i = 1; i <= n; ++i) shuffled.push_back(i);
    // The fixed seed gives both containers of a pair the same order of look-ups, so their times
    // can be compared.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(12345));
  }
};

// One set of items per size asked, made once.
const Items& TheItems(int32_t n) {
  static std::map<int32_t, std::unique_ptr<Items>> made;
  // Indexing the map inserts a null pointer for a size not asked for before, which the next line
  // fills. The items sit behind their own pointer, so a reference returned earlier stays valid
  // when other sizes are added.
  std::unique_ptr<Items>& items = made[n];
  if (!items) items = std::make_unique<Items>(n);
  return *items;
}

// Keyed by handle, 1000 buckets, as a drawing window's object table.
class HandleSet : public CObjectSet {
 public:
  HandleSet() : CObjectSet(1000) {}
  // The set passes items as untyped pointers, so nothing but Keyed objects may be added to this
  // set.
  int32_t GetKey(void* item) const override { return static_cast<Keyed*>(item)->key; }
};

// Hashes a stored pointer by the key it points to, not by its address, and gives the bare key the
// same hash. Together with is_transparent here and in KeyEqual, this lets find take an int32_t
// without building a Keyed for the search. The two overloads must keep agreeing, or look-ups would
// search the wrong bucket.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(const Keyed* k) const { return std::hash<int32_t>()(k->key); }
  size_t operator()(int32_t k) const { return std::hash<int32_t>()(k); }
};
struct KeyEqual {
  using is_transparent = void;
  bool operator()(const Keyed* a, const Keyed* b) const { return a->key == b->key; }
  bool operator()(int32_t a, const Keyed* b) const { return a == b->key; }
  bool operator()(const Keyed* a, int32_t b) const { return a->key == b; }
};
using StdSet = std::unordered_set<Keyed*, KeyHash, KeyEqual>;

// The pages the process has taken from the system so far: an add that needs fresh memory pays a fault for each.
double PageFaults() {
  // The count covers the whole process since its start, so callers take the difference of two
  // readings.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_minflt);
}

// List: append, remove at the cursor, walk

void BM_List_Insert(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  for (auto _ : state) {
    CLinkedList* list = CLinkedList::Create();
    // The list takes untyped mutable pointers, hence the cast; the items themselves stay owned by
    // the cached vector.
    for (const Keyed& k : items.items) list->Append(const_cast<Keyed*>(&k));
    benchmark::DoNotOptimize(list->GetCount());
    state.PauseTiming();
    list->Destroy();
    state.ResumeTiming();
  }
  // Turns the time into a rate per item. The iteration count is 64-bit, so the product doesn't
  // overflow: 3,000 iterations would already give 3,000,000,000.
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_StdList_Insert(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  for (auto _ : state) {
    auto* list = new std::list<void*>;
    for (const Keyed& k : items.items) list->push_back(const_cast<Keyed*>(&k));
    benchmark::DoNotOptimize(list->size());
    state.PauseTiming();
    delete list;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// Every item is removed in one walk that drops the current item and goes on with the next.
void BM_List_RemoveAtCursor(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  for (auto _ : state) {
    state.PauseTiming();
    CLinkedList* list = CLinkedList::Create();
    for (const Keyed& k : items.items) list->Append(const_cast<Keyed*>(&k));
    list->Seek(LIST_HEAD);
    state.ResumeTiming();
    // The count is read once, before the list shrinks. Counting up against a live GetCount() would
    // stop halfway, after 500,000 of the 1,000,000 items.
    for (int32_t n = list->GetCount(); n > 0; --n) benchmark::DoNotOptimize(list->Remove(LIST_CURRENT, LIST_NEXT));
    state.PauseTiming();
    list->Free();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_StdList_RemoveAtCursor(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  for (auto _ : state) {
    state.PauseTiming();
    std::list<void*> list;
    for (const Keyed& k : items.items) list.push_back(const_cast<Keyed*>(&k));
    auto it = list.begin();
    state.ResumeTiming();
    while (it != list.end()) {
      benchmark::DoNotOptimize(*it);
      // Erasing invalidates the iterator, so the walk goes on from the one erase returns. The list
      // is empty by the end of the loop, which leaves its destructor next to nothing to do while
      // the timer runs.
      it = list.erase(it);
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_List_Walk(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  CLinkedList* list = CLinkedList::Create();
  for (const Keyed& k : items.items) list->Append(const_cast<Keyed*>(&k));
  for (auto _ : state) {
    // Needs 64 bits: the keys 1 to 1,000,000 add up to 500,000,500,000.
    int64_t sum = 0;
    int32_t n = list->GetCount();
    // The cursor belongs to the list and is left at the end by the previous walk, so each
    // iteration must set it back to the head.
    list->Seek(LIST_HEAD);
    for (int32_t i = 0; i < n; ++i) {
      sum += static_cast<Keyed*>(list->GetCurrent())->key;
      list->Next();
    }
    benchmark::DoNotOptimize(sum);
  }
  list->Destroy();
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_StdList_Walk(benchmark::State& state) {
  const Items& items = TheItems(kItems);
  std::list<void*> list;
  for (const Keyed& k : items.items) list.push_back(const_cast<Keyed*>(&k));
  for (auto _ : state) {
    int64_t sum = 0;
    for (void* item : list) sum += static_cast<Keyed*>(item)->key;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

// Hashed set: add, find and remove by handle. The argument is the number of handles.

void BM_ObjectSet_Insert(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  // Read after TheItems, so that the faults of building the items aren't counted.
  const double faultsBefore = PageFaults();
  for (auto _ : state) {
    auto* set = new HandleSet;
    for (const Keyed& k : items.items) set->Add(const_cast<Keyed*>(&k));
    benchmark::DoNotOptimize(set->GetCount());
    state.PauseTiming();
    delete set;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  // Average per iteration. Faults taken while the timer is paused are included, since pausing
  // stops the clock and not this count.
  state.counters["faults"] = (PageFaults() - faultsBefore) / static_cast<double>(state.iterations());
}

void BM_StdUnorderedSet_Insert(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  const double faultsBefore = PageFaults();
  for (auto _ : state) {
    auto* set = new StdSet;
    for (const Keyed& k : items.items) set->insert(const_cast<Keyed*>(&k));
    benchmark::DoNotOptimize(set->size());
    state.PauseTiming();
    delete set;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["faults"] = (PageFaults() - faultsBefore) / static_cast<double>(state.iterations());
}

void BM_ObjectSet_Find(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  HandleSet set;
  for (const Keyed& k : items.items) set.Add(const_cast<Keyed*>(&k));
  // One iteration looks up n keys, each present in the set, so this measures hits and not misses.
  for (auto _ : state)
    for (int32_t key : items.shuffled) benchmark::DoNotOptimize(set.Find(key));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdUnorderedSet_Find(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  StdSet set;
  for (const Keyed& k : items.items) set.insert(const_cast<Keyed*>(&k));
  for (auto _ : state)
    for (int32_t key : items.shuffled) benchmark::DoNotOptimize(set.find(key));
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_ObjectSet_Remove(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  for (auto _ : state) {
    state.PauseTiming();
    // Removal empties the set, so each iteration needs a newly filled one, built with the timer
    // paused.
    auto* set = new HandleSet;
    for (const Keyed& k : items.items) set->Add(const_cast<Keyed*>(&k));
    state.ResumeTiming();
    for (int32_t key : items.shuffled) benchmark::DoNotOptimize(set->Remove(key));
    state.PauseTiming();
    delete set;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdUnorderedSet_Remove(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto* set = new StdSet;
    for (const Keyed& k : items.items) set->insert(const_cast<Keyed*>(&k));
    state.ResumeTiming();
    // Erasing through the iterator requires that the key is found, as erasing end() is undefined.
    // It holds here because shuffled contains each inserted key exactly once.
    for (int32_t key : items.shuffled) benchmark::DoNotOptimize(set->erase(set->find(key)));
    state.PauseTiming();
    delete set;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// A walk as the program makes it: count, first node, next.
void BM_ObjectSet_Walk(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  HandleSet set;
  for (const Keyed& k : items.items) set.Add(const_cast<Keyed*>(&k));
  for (auto _ : state) {
    int64_t sum = 0;
    CObjectSetNode* node = set.GetFirstNode();
    // The count ends the walk, not a null link: after the last item node moves on once more but is
    // not read again.
    for (int32_t i = set.GetCount(); i > 0; --i, node = node->next) sum += static_cast<Keyed*>(node->item)->key;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdUnorderedSet_Walk(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const Items& items = TheItems(n);
  StdSet set;
  for (const Keyed& k : items.items) set.insert(const_cast<Keyed*>(&k));
  for (auto _ : state) {
    int64_t sum = 0;
    for (const Keyed* k : set) sum += k->key;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// Handles from a small window's 100 to a whole building's 1,000,000.
void SetSizes(benchmark::internal::Benchmark* b) {
  // Each size becomes a separate run and reaches the benchmark as state.range(0). The largest
  // equals kItems, so it shares its cached items with the list benchmarks.
  for (int64_t n : {100, 1000, 10000, 100000, 1000000}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond);
}

}  // namespace

// No iteration count is set, so the library chooses it, which is why the functions scale their
// totals by state.iterations().
BENCHMARK(BM_List_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdList_Insert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List_RemoveAtCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdList_RemoveAtCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdList_Walk)->Unit(benchmark::kMillisecond);

// Each program container is registered just before its standard counterpart, which puts the two
// next to each other in the report.
BENCHMARK(BM_ObjectSet_Insert)->Apply(SetSizes);
BENCHMARK(BM_StdUnorderedSet_Insert)->Apply(SetSizes);
BENCHMARK(BM_ObjectSet_Find)->Apply(SetSizes);
BENCHMARK(BM_StdUnorderedSet_Find)->Apply(SetSizes);
BENCHMARK(BM_ObjectSet_Remove)->Apply(SetSizes);
BENCHMARK(BM_StdUnorderedSet_Remove)->Apply(SetSizes);
BENCHMARK(BM_ObjectSet_Walk)->Apply(SetSizes);
BENCHMARK(BM_StdUnorderedSet_Walk)->Apply(SetSizes);
