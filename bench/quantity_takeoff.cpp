// Speed of the quantity take-off's formwork and concrete reports (storey and element mode) on a generated building
// of 20 storeys of about 400 members each (11 x 11 bays: 144 columns and 264 beams), beside one bare pass of the
// concrete volume over the same members. The figures to watch: both reports under 1 s, and within 10 times the bare
// pass. The figures are reported, not gated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/win32.h"
#include "reports/QuantityReport.h"
#include "shell/DrawingWnd.h"

namespace {

constexpr int32_t kTakeOffBenchBays = 11;
constexpr int32_t kTakeOffBenchStoreys = 20;
constexpr double kTakeOffBenchBay = 5.0;     // m
constexpr double kTakeOffBenchHeight = 3.0;  // m

class TakeOffBenchBuilding {
 public:
  TakeOffBenchBuilding() {
    CProject* project = program_.NewProject();
    BuildRegularFrame(project, kTakeOffBenchStoreys, kTakeOffBenchBays, kTakeOffBenchBay, kTakeOffBenchHeight);
    // The finished report goes to no viewer.
    SetProgramCommand("orvrpt2", "true");
  }

 private:
  CBenchProgram program_;
};

double TakeOffBenchSeconds(ThreadCpuClock::time_point start) {
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

void BM_QuantityTakeOff(benchmark::State& state) {
  static TakeOffBenchBuilding building;
  CQuantityReportSettings& settings = g_designSettings->m_quantityReport;
  settings.m_detail = QUANTITY_BY_STOREY_AND_ELEMENT;
  settings.m_formwork = settings.m_concrete = 1;
  settings.m_reinforcement = 0;
  double bare = 0, reports = 0;
  for (auto _ : state) {
    auto start = ThreadCpuClock::now();
    double volume = 0;
    const CProject* project = GetOpenProject();
    for (int32_t i = 0; i < project->GetStoryCount(); ++i)
      ForEach<CDrawObject>(project->GetStory(i)->GetWindow()->GetObjectTable(),
                           [&](CDrawObject* member) { volume += ElementConcreteVolume(member); });
    benchmark::DoNotOptimize(volume);
    bare += TakeOffBenchSeconds(start);
    start = ThreadCpuClock::now();
    {
      CQuantityReport report;
      report.WriteByStorey(QUANTITY_FORMWORK);
      report.WriteByStorey(QUANTITY_CONCRETE);
    }
    reports += TakeOffBenchSeconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["volume_pass_s"] = bare / n;
  state.counters["take_off_s"] = reports / n;
  state.counters["take_off_over_volume_pass"] = reports / bare;
}
BENCHMARK(BM_QuantityTakeOff)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
