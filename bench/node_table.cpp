// Speed of the node table's position look-ups beside a map by position doing the same work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "model/Node.h"
#include "model/NodeTable.h"

namespace {

// The places of a building's nodes: a grid of storey-plan points 0.25 m apart, in shuffled order, a tenth of them
// asked for twice (a member meeting a node already there).
struct Places {
  std::vector<std::pair<double, double>> points;
  explicit Places(int32_t n) {
    // The truncated root plus one gives side * side > n, so the grid has room for n distinct
    // points: for n = 1000, 31 + 1 = 32 and 32 * 32 = 1024.
    const auto side = static_cast<int32_t>(std::sqrt(static_cast<double>(n))) + 1;
    // Row by row: with side 32, i = 33 falls at column 1, row 1, the point (0.25, 0.25).
    for (int32_t i = 0; static_cast<int32_t>(points.size()) < n; ++i)
      points.push_back({0.25 * (i % side), 0.25 * (i / side)});
    // The fixed seed gives the same order on every run, so timings stay comparable.
    std::mt19937 random(4242);
    std::shuffle(points.begin(), points.end(), random);
    // The index stays below n, so a repeat copies one of the shuffled originals. The repeats come
    // last, after each point has been asked for once: n = 1000 gives 1100 look-ups.
    for (int32_t i = 0; i < n / 10; ++i) points.push_back(points[static_cast<size_t>(random() % n)]);
  }
};

const Places& ThePlaces(int32_t n) {
  static std::map<int32_t, std::unique_ptr<Places>> made;
  // A size seen for the first time gets a null entry here, filled on the next line; later
  // benchmarks of that size share the same points.
  std::unique_ptr<Places>& places = made[n];
  if (!places) places = std::make_unique<Places>(n);
  return *places;
}

// As a window's FindOrCreateNode does it: the node at the point, or a new one with the next identifier.
CNode* FindOrCreate(CNodeTable& table, double x, double y, int32_t* nextId) {
  if (CNode* node = table.FindAt(x, y)) return node;
  auto* node = new CNode(nullptr, x, y);
  node->SetId((*nextId)++);
  table.Add(node);
  return node;
}

using PositionMap = std::map<std::pair<double, double>, int32_t>;

void BM_NodeTable_FindOrCreateNode(benchmark::State& state) {
  const Places& places = ThePlaces(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto table = std::make_unique<CNodeTable>();
    int32_t nextId = 1;
    for (const auto& [x, y] : places.points) benchmark::DoNotOptimize(FindOrCreate(*table, x, y, &nextId));
    // The table is freed with the clock stopped, so the time covers filling only. Left to the end
    // of the scope, it would be freed after timing resumes.
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(places.points.size()));
}

void BM_PositionMap_FindOrCreate(benchmark::State& state) {
  const Places& places = ThePlaces(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    auto map = std::make_unique<PositionMap>();
    int32_t nextId = 1;
    // nextId++ runs even when the point is already there, unlike in FindOrCreate; try_emplace then
    // keeps the old identifier and the new number is dropped.
    for (const auto& point : places.points) benchmark::DoNotOptimize(map->try_emplace(point, nextId++).first);
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(places.points.size()));
}

void BM_NodeTable_FindNodeAt(benchmark::State& state) {
  const Places& places = ThePlaces(static_cast<int32_t>(state.range(0)));
  CNodeTable table;
  int32_t nextId = 1;
  // Filled once before the timed loop, so only look-ups of points already added are measured.
  for (const auto& [x, y] : places.points) FindOrCreate(table, x, y, &nextId);
  for (auto _ : state)
    for (const auto& [x, y] : places.points) benchmark::DoNotOptimize(table.FindAt(x, y));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(places.points.size()));
}

void BM_PositionMap_Find(benchmark::State& state) {
  const Places& places = ThePlaces(static_cast<int32_t>(state.range(0)));
  PositionMap map;
  int32_t nextId = 1;
  for (const auto& point : places.points) map.try_emplace(point, nextId++);
  for (auto _ : state)
    for (const auto& point : places.points) benchmark::DoNotOptimize(map.find(point));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(places.points.size()));
}

void NodeCounts(benchmark::internal::Benchmark* b) {
  // Each count reaches the benchmarks as state.range(0).
  for (int64_t n : {1000, 10000, 100000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_NodeTable_FindOrCreateNode)->Apply(NodeCounts);
BENCHMARK(BM_PositionMap_FindOrCreate)->Apply(NodeCounts);
BENCHMARK(BM_NodeTable_FindNodeAt)->Apply(NodeCounts);
BENCHMARK(BM_PositionMap_Find)->Apply(NodeCounts);
