// Speed of the column design sheet's list on a regular building of 20 storeys of 10 × 10 bays (121 columns a
// storey, 2420 in all), designed once: the list of every storey with nothing selected, its row texts, and the same
// with the filter "ASWS>0" and "VD>0", which runs the stirrup design of every member. Each figure is printed with
// its ratio to a plain walk over the same objects. The figures to reach: the whole list under 0.2 s, with the filter
// under 1 s. They are reported, not gated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "design/Bars.h"
#include "design/ColumnRebarSheet.h"
#include "design/FilterCondition.h"
#include "design/Runs.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"

namespace {

constexpr int32_t kBays = 10;
constexpr int32_t kStoreys = 20;
constexpr double kBay = 5.0;     // m, both directions
constexpr double kHeight = 3.0;  // m, every storey

// The building, made and designed once for the whole program.
class SheetBuilding {
 public:
  SheetBuilding() {
    CProject* project = program_.NewProject();
    RegularFrameHooks hooks;
    hooks.column = [](CColumn& column, int32_t number) {
      std::string name = "S";
      name += std::to_string(number);
      column.SetEntityId(name.c_str());
    };
    // Each column with an axial force growing down the building, designed with its bars and stirrups.
    hooks.storey = [](int32_t s, CDrawingWnd* plan) {
      ForEach<CDrawObject>(plan->GetObjectTable(), [&](CDrawObject* object) {
        auto* column = dynamic_cast<CColumn*>(object);
        if (!column) return;
        for (int32_t loadCase = 4; loadCase < 6; ++loadCase) column->SetResultValue(2, loadCase, -10.0 * (s + 1));
        DesignColumn(*column, column->m_design, false);
        SelectColumnBars(*column);
        DesignColumnStirrups(*column);
      });
    };
    BuildRegularFrame(project, kStoreys, kBays, kBay, kHeight, hooks);
    own_ = project->GetStory(0)->GetWindow();
  }

  CDrawingWnd* Own() const { return own_; }

 private:
  CBenchProgram program_;
  CDrawingWnd* own_ = nullptr;
};

SheetBuilding& Building() {
  static SheetBuilding building;
  return building;
}

// The plain walk: every object of every storey visited, the columns counted.
double PlainWalkSeconds() {
  const auto start = ThreadCpuClock::now();
  int64_t columns = 0;
  CProject* project = GetOpenProject();
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    ForEach<CDrawObject>(project->GetStory(i)->GetWindow()->GetObjectTable(),
                         [&](CDrawObject* object) { columns += dynamic_cast<CColumn*>(object) ? 1 : 0; });
  benchmark::DoNotOptimize(columns);
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

// The list and every row's texts, as the sheet builds them.
void ListAndRows(benchmark::State& state, const CLinkedList* filter) {
  CDrawingWnd* own = Building().Own();
  double walk = 0, total = 0;
  size_t members = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    bool onlySelected = false;
    std::vector<CDrawObject*> list = ListColumnSheetMembers(own, false, filter, &onlySelected);
    for (CDrawObject* member : list) benchmark::DoNotOptimize(MakeColumnSheetRow(member));
    members = list.size();
    const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
    state.PauseTiming();
    walk += PlainWalkSeconds();
    state.ResumeTiming();
  }
  state.counters["members"] = static_cast<double>(members);
  state.counters["walk_s"] = benchmark::Counter(walk, benchmark::Counter::kAvgIterations);
  // The list's time over the plain walk's.
  state.counters["ratio"] = walk > 0 ? total / walk : 0.0;
}

void BM_ColumnSheetAllStoreys(benchmark::State& state) { ListAndRows(state, nullptr); }

void BM_ColumnSheetFiltered(benchmark::State& state) {
  CLinkedList filter;
  for (const char* line : {"ASWS>0", "VD>0"}) {
    auto* condition = new CFilterCondition;
    if (ParseFilterLine(line, *condition))
      filter.Append(condition);
    else
      delete condition;
  }
  ListAndRows(state, &filter);
  ClearFilterList(&filter);
}

}  // namespace

BENCHMARK(BM_ColumnSheetAllStoreys)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSheetFiltered)->UseManualTime()->Unit(benchmark::kMillisecond);
