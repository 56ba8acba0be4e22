// Speed of the rebar take-off's position numbering on 200,000 bar groups (20 storeys of 10,000), as a building's
// detail drawings measure them: few diameters, a few hundred lengths, stirrups given from either end. The figures
// to watch: the numbering under 1 s, and within 5 times a std::sort of the same items by length. The figures are
// reported, not gated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/ThreadCpuClock.h"
#include "foundation/LinkedList.h"
#include "model/ElementMeasures.h"
#include "reports/QuantityReport.h"

namespace {

constexpr int32_t kPositionBenchItems = 200000;

double PositionBenchSeconds(ThreadCpuClock::time_point start) {
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

// The n-th item: diameters 8 to 24, lengths of whole centimetres from 1.00 to 9.99, every third a stirrup whose
// components run one way or the other.
RebarQuantityItem PositionBenchItem(int32_t n) {
  RebarQuantityItem item{};
  const uint32_t h = static_cast<uint32_t>(n) * 2654435761u;
  item.member = n / 20;
  item.role = 32270;
  item.diameter = 8 + 2 * static_cast<int32_t>((h >> 8) % 9);
  item.count = 1 + static_cast<int32_t>(h % 12);
  item.length = 1.0 + static_cast<double>((h >> 12) % 900) / 100;
  for (double& component : item.components) component = -1;
  if (n % 3 == 0) {
    const double a = 0.2 + static_cast<double>((h >> 16) % 20) / 100, b = item.length / 2 - a;
    const bool reversed = (h >> 20) % 2 != 0;
    item.components[0] = reversed ? b : a;
    item.components[1] = reversed ? a : b;
    item.components[2] = reversed ? 0.1 : a;
    item.components[3] = b;
    item.components[4] = reversed ? a : 0.1;
  } else {
    item.components[0] = item.length;
  }
  return item;
}

void BM_RebarPositions(benchmark::State& state) {
  std::vector<RebarQuantityItem> items;
  items.reserve(kPositionBenchItems);
  for (int32_t n = 0; n < kPositionBenchItems; ++n) items.push_back(PositionBenchItem(n));
  double numbering = 0, sorting = 0;
  int32_t positions = 0;
  for (auto _ : state) {
    CLinkedList* list = CLinkedList::Create();
    for (RebarQuantityItem& item : items) list->Append(&item);
    auto start = ThreadCpuClock::now();
    positions = NumberRebarPositions(list, 1);
    numbering += PositionBenchSeconds(start);
    list->RemoveAll();
    list->Free();
    std::vector<RebarQuantityItem> copy = items;
    start = ThreadCpuClock::now();
    std::sort(copy.begin(), copy.end(),
              [](const RebarQuantityItem& a, const RebarQuantityItem& b) { return a.length < b.length; });
    sorting += PositionBenchSeconds(start);
    benchmark::DoNotOptimize(copy.data());
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["positions"] = positions;
  state.counters["numbering_s"] = numbering / n;
  state.counters["numbering_over_sort"] = numbering / sorting;
}
BENCHMARK(BM_RebarPositions)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
