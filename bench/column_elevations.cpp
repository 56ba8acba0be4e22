// Speed of the column bar take-off: the rebar quantity report measures every column of every storey through
// MeasureColumnBars, each call regenerating the column's storey window, or through CColumnBarTakeOff, which
// regenerates each storey window once. Measured over the 980 columns of a 20-storey building of 6 × 6 bays with the
// bars set here; the figure to reach is all of them in under 3 s. Beside it, the time per column and its ratio to one
// regeneration of the three windows a measurement involves (the storey's and those above and below).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "drawings/ColumnElevation.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"

namespace {

constexpr double kElevationBay = 5.0;     // m, both directions
constexpr double kElevationHeight = 3.0;  // m, every storey
constexpr int32_t kElevationBays = 6;
constexpr int32_t kElevationStoreys = 20;

// The program; its project is the building measured.
class ColumnElevationBuilding {
 public:
  ColumnElevationBuilding() { Build(); }

  CProject* Project() const { return project_; }
  // Every column of every storey, the top storey first, as the take-off walks them.
  const std::vector<CColumn*>& Columns() const { return columns_; }

 private:
  // Columns of 50 × 50 with 4 corner bars of 20, 8 side bars of 16 and stirrups of 10 at 10, 10 and 20 cm.
  void Build() {
    project_ = program_.NewProject();
    RegularFrameHooks hooks;
    hooks.column = [](CColumn& column, int32_t) {
      column.m_elevation = 0;
      column.m_upperElevation = 0;
      auto& bars = column.m_rebars.m_values;
      bars[CColumnRebarRecord::CORNER_DIAMETER] = 20;
      bars[CColumnRebarRecord::CORNER_COUNT] = 4;
      bars[CColumnRebarRecord::SIDE_DIAMETER] = 16;
      bars[CColumnRebarRecord::SIDE_COUNT] = 8;
      bars[CColumnRebarRecord::TIE_DIAMETER] = 10;
      bars[CColumnRebarRecord::TIE_SPACING] = 10;
      bars[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = 10;
      bars[CColumnRebarRecord::TIE_MIDDLE_SPACING] = 20;
    };
    hooks.storey = [this](int32_t, CDrawingWnd* plan) {
      ForEach<CDrawObject>(plan->GetObjectTable(), [this](CDrawObject* object) {
        if (object->GetKind() == KIND_COLUMN) columns_.push_back(static_cast<CColumn*>(object));
      });
    };
    BuildRegularFrame(project_, kElevationStoreys, kElevationBays, kElevationBay, kElevationHeight, hooks);
  }

  CBenchProgram program_;
  CProject* project_ = nullptr;
  std::vector<CColumn*> columns_;
};

ColumnElevationBuilding& ElevationBuilding() {
  static ColumnElevationBuilding building;
  return building;
}

void FreeElevationItems(CLinkedList& items) {
  for (int32_t i = 0; i < items.GetCount(); ++i) std::free(items.GetAt(i));
  items.RemoveAll();
}

// One regeneration of a middle storey's window and of the windows above and below it, in seconds.
double ThreeWindowRegeneration() {
  CProject* project = ElevationBuilding().Project();
  const auto start = ThreadCpuClock::now();
  for (int32_t s : {kElevationStoreys / 2 - 1, kElevationStoreys / 2, kElevationStoreys / 2 + 1})
    project->GetStory(s)->GetWindow()->RegenerateAll();
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

// Runs `measure` (member, items) → length over every column, once per iteration, and reports the figures.
template <typename Measure>
void MeasureEveryColumn(benchmark::State& state, Measure measure) {
  const std::vector<CColumn*>& columns = ElevationBuilding().Columns();
  CLinkedList items;
  double measured = 0;
  double seconds = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    measured += measure(columns, items);
    seconds += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    ++runs;
  }
  benchmark::DoNotOptimize(measured);
  if (runs == 0 || columns.empty()) return;
  const double perColumn = seconds / static_cast<double>(runs) / static_cast<double>(columns.size());
  const double regeneration = ThreeWindowRegeneration();
  state.counters["columns"] = static_cast<double>(columns.size());
  state.counters["all_columns_s"] = seconds / static_cast<double>(runs);
  state.counters["per_column_ms"] = perColumn * 1e3;
  state.counters["regenerate_3_ms"] = regeneration * 1e3;
  // About 1/3 while the storey window's own regeneration is what a measurement costs.
  state.counters["ratio_to_regenerate_3"] = regeneration > 0 ? perColumn / regeneration : 0;
}

// Each call on its own, regenerating its storey window.
void BM_MeasureEveryColumn(benchmark::State& state) {
  MeasureEveryColumn(state, [](const std::vector<CColumn*>& columns, CLinkedList& items) {
    double sum = 0;
    for (CColumn* column : columns) {
      sum += MeasureColumnBars(column, items);
      FreeElevationItems(items);
    }
    return sum;
  });
}

// The take-off's way: each storey window regenerated once.
void BM_TakeOffEveryColumn(benchmark::State& state) {
  MeasureEveryColumn(state, [](const std::vector<CColumn*>& columns, CLinkedList& items) {
    CColumnBarTakeOff takeOff;
    double sum = 0;
    for (CColumn* column : columns) {
      sum += takeOff.Measure(column, items);
      FreeElevationItems(items);
    }
    return sum;
  });
}

BENCHMARK(BM_MeasureEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TakeOffEveryColumn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
