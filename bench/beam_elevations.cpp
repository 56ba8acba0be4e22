// Speed of the beam elevations on a 20-storey building of 6 × 6 bays with beams along every axis: the measuring run
// of the rebar take-off over every storey and the support details of every storey laid out on sheets, each beside
// one regeneration of every storey's plan, the ratio being the figure to watch. Every beam carries the bars a design
// would give it, so that every group is drawn and measured. The aim is under 3 s a run; the figures are reported,
// not gated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "drawings/BeamElevation.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/DesignSettings.h"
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

class ElevationBuilding {
 public:
  ElevationBuilding() {
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    m_project = m_program.NewProject();
    RegularFrameHooks hooks;
    // One name per line of beams, as the program numbers them.
    hooks.beam = [](CBeam& beam, Point2D a, Point2D b) {
      const bool alongX = a.y == b.y;
      char name[16];
      std::snprintf(
          name, sizeof name, "K%d",
          alongX ? 1 + static_cast<int32_t>(a.y / kElevationBay) : 100 + static_cast<int32_t>(a.x / kElevationBay));
      beam.SetEntityId(name);
      // Bars of a designed 25/50 beam: every group, the bent-up bars and the stirrups.
      const int32_t bars[][3] = {{CRebarRecord::THROUGH_DIAMETER, 12, 2},   {CRebarRecord::STRAIGHT_DIAMETER, 14, 3},
                                 {CRebarRecord::BENT_DIAMETER, 14, 2},      {CRebarRecord::LEFT_TOP_DIAMETER, 12, 2},
                                 {CRebarRecord::RIGHT_TOP_DIAMETER, 12, 2}, {CRebarRecord::LEFT_BOTTOM_DIAMETER, 12, 1},
                                 {CRebarRecord::RIGHT_BOTTOM_DIAMETER, 12, 1}};
      for (const auto& [field, diameter, count] : bars) {
        beam.m_rebars.m_values[static_cast<size_t>(field)] = diameter;
        beam.m_rebars.m_values[static_cast<size_t>(field) + 1] = count;
      }
      beam.m_rebars.m_values[CRebarRecord::STIRRUP_DIAMETER] = 8;
      beam.m_rebars.m_values[CRebarRecord::STIRRUP_SPACING] = 10;
      beam.m_bentUpAngle = 45;
    };
    BuildRegularFrame(m_project, kElevationStoreys, kElevationBays, kElevationBay, kElevationHeight, hooks);
  }

  CProject* Project() const { return m_project; }

  // Seconds one regeneration of every storey's plan takes.
  double RegenerateEveryStorey() const {
    const auto start = ThreadCpuClock::now();
    for (int32_t s = 0; s < m_project->GetStoryCount(); ++s) m_project->GetStory(s)->GetWindow()->RegenerateAll();
    return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
  }

 private:
  CBenchProgram m_program;
  CProject* m_project = nullptr;
};

ElevationBuilding& Building() {
  static ElevationBuilding* building = new ElevationBuilding;
  return *building;
}

void BM_BeamDetailRebars(benchmark::State& state) {
  ElevationBuilding& building = Building();
  double run = 0, regeneration = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    CLinkedList* items = CollectBeamDetailRebars(KIND_BEAM);
    const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    state.SetIterationTime(seconds);
    run += seconds;
    state.counters["items"] = items->GetCount();
    while (void* item = items->RemoveHead()) std::free(item);
    items->Free();
    regeneration += building.RegenerateEveryStorey();
  }
  state.counters["regenerate_ms"] = 1000 * regeneration / static_cast<double>(state.iterations());
  state.counters["ratio_to_regenerate"] = regeneration > 0 ? run / regeneration : 0;
}

void BM_BeamSupportDetails(benchmark::State& state) {
  ElevationBuilding& building = Building();
  CProject* project = building.Project();
  double run = 0, regeneration = 0;
  for (auto _ : state) {
    const auto start = ThreadCpuClock::now();
    DrawBeamSupportDetails();
    const double seconds = std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    state.SetIterationTime(seconds);
    run += seconds;
    // The sheets go before the next run, which would otherwise ask whether to replace them.
    while (project->GetFreeWindowCount() > 0) project->DeleteFreeWindow(project->GetFreeWindow(0));
    regeneration += building.RegenerateEveryStorey();
  }
  state.counters["regenerate_ms"] = 1000 * regeneration / static_cast<double>(state.iterations());
  state.counters["ratio_to_regenerate"] = regeneration > 0 ? run / regeneration : 0;
}

}  // namespace

BENCHMARK(BM_BeamDetailRebars)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BeamSupportDetails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
