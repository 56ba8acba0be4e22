// Speed of the calculation report's frame sections (the frame elements, the end forces and the joint displacements)
// on a generated building of 20 storeys of about 400 members each (11 × 11 bays: 144 columns and 264 beams), beside
// the frame solution that the report's own model needs. The figures to watch: the writing alone (the sections less
// the model they build and solve) over the solve stays at or below 1, and the three sections together take under
// 3 s. The figures are reported, not gated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "analysis/frame/FrameModel.h"
#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "model/Project.h"
#include "model/Story.h"
#include "reports/CalcReport.h"
#include "ui/ProgressDlg.h"

namespace {

constexpr int32_t kReportBenchBays = 11;
constexpr int32_t kReportBenchStoreys = 20;
constexpr double kReportBenchBay = 5.0;     // m
constexpr double kReportBenchHeight = 3.0;  // m

// The building, made once: a storey force in both directions on every floor, so that the earthquake cases are
// listed too.
class ReportBenchBuilding {
 public:
  ReportBenchBuilding() {
    CProject* project = program_.NewProject();
    BuildRegularFrame(project, kReportBenchStoreys, kReportBenchBays, kReportBenchBay, kReportBenchHeight);
    project->m_analysisMode = 0;
    for (int32_t i = 0; i < kReportBenchStoreys; ++i) {
      project->GetStory(i)->m_values[STORY_LATERAL_LOAD_X] = 10;
      project->GetStory(i)->m_values[STORY_LATERAL_LOAD_Y] = 10;
    }
  }

 private:
  CBenchProgram program_;
};

double ReportBenchSeconds(ThreadCpuClock::time_point start) {
  return std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
}

void BM_ReportFrameSections(benchmark::State& state) {
  static ReportBenchBuilding building;
  CProgressHolder progress(1);
  double solve = 0, prepare = 0, sections = 0;
  for (auto _ : state) {
    // The model the sections build for themselves, on its own.
    auto start = ThreadCpuClock::now();
    {
      CFrameModel model(0);
      model.PrepareForReport();
      benchmark::DoNotOptimize(model.GetMembers().data());
    }
    prepare += ReportBenchSeconds(start);
    start = ThreadCpuClock::now();
    {
      CFrameModel model(0);
      if (!model.SolveForReport()) {
        state.SkipWithError("the frame was not solved");
        break;
      }
      benchmark::DoNotOptimize(model.GetLoadMatrix());
    }
    solve += ReportBenchSeconds(start);
    // The three sections, into the report file; the report is given up so that no viewer starts.
    start = ThreadCpuClock::now();
    {
      CCalcReport report(nullptr);
      report.WriteFrameElements();
      report.WriteEndForces();
      report.WriteJointDisplacements();
      report.Abandon();
    }
    sections += ReportBenchSeconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["solve_s"] = solve / n;
  state.counters["sections_s"] = sections / n;
  state.counters["writing_over_solve"] = (sections - prepare - solve) / solve;
}
BENCHMARK(BM_ReportFrameSections)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
