// Speed of the frame's assembly and banded solution on regular buildings, from 2 × 2 bays and 2 storeys to 10 × 10
// bays and 30 storeys, with the equation count, the half band width and the time against n·w², and beside it the
// same band systems solved by LAPACK's symmetric positive definite band solver (dpbsv). The solver's own time over
// LAPACK's is the figure to watch: it should stay below 2 at every size. The solution alone also at 20 × 20 bays and
// 20 storeys, in the solver's narrow order and in the numbering's own, with the memory of the band it eliminates.
// The figures are reported, not gated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "analysis/UpperBandSolver.h"
#include "analysis/frame/FrameModel.h"
#include "bench/ProgramFixture.h"
#include "bench/RegularBuilding.h"
#include "bench/ThreadCpuClock.h"
#include "foundation/DenseMatrix.h"
#include "foundation/ObjectSet.h"
#include "model/Node.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/framework.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "ui/ProgressDlg.h"

#ifdef ORV_HAVE_LAPACK
extern "C" void dpbsv_(const char* uplo, const int* n, const int* kd, const int* nrhs, double* ab, const int* ldab,
                       double* b, const int* ldb, int* info);
// OpenBLAS runs on every core unless told otherwise; the band solver runs on one, so the yardstick does too.
extern "C" void openblas_set_num_threads(int threads) __attribute__((weak));
#endif

namespace {

constexpr double kBay = 5.0;     // m, both directions
constexpr double kHeight = 3.0;  // m, every storey

// The program; its projects are the buildings measured.
class BuildingFixture {
 public:
  BuildingFixture() {
#ifdef ORV_HAVE_LAPACK
    if (openblas_set_num_threads) openblas_set_num_threads(1);
#endif
  }

  // A fresh project of the storeys, each a grid of bays × bays of 50 × 50 columns with beams along every axis.
  void Building(int32_t bays, int32_t storeys) {
    BuildRegularFrame(program_.NewProject(), storeys, bays, kBay, kHeight);
  }

 private:
  CBenchProgram program_;
};

BuildingFixture& Fixture() {
  static BuildingFixture fixture;
  return fixture;
}

// The model of the fixture's building, built and numbered as the analysis numbers it.
std::unique_ptr<CFrameModel> BuiltModel(benchmark::State& state) {
  Fixture().Building(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  auto model = std::make_unique<CFrameModel>(0);
  model->Build();
  model->PrepareMembers();
  model->ComputeHalfBandWidth();
  if (model->GetEquationCount() == 0) state.SkipWithError("the building gave no equations");
  return model;
}

void SetCounters(benchmark::State& state, const CFrameModel& model) {
  const double n = model.GetEquationCount(), w = model.GetHalfBandWidth();
  state.counters["equations"] = n;
  state.counters["halfband"] = w;
  // Seconds per unit of n·w²: flat while the elimination's work governs.
  state.counters["s_per_nw2"] =
      benchmark::Counter(n * w * w, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameAssembleAndSolve(benchmark::State& state) {
  std::unique_ptr<CFrameModel> model = BuiltModel(state);
  // The analysis runs under the shared progress dialog, which the passes inside it reuse.
  CProgressHolder progress(1);
  for (auto _ : state) {
    if (!model->Assemble() || !model->Solve()) {
      state.SkipWithError("the frame was not solved");
      break;
    }
    benchmark::DoNotOptimize(model->GetLoadMatrix()->GetData());
  }
  SetCounters(state, *model);
}

void BM_FrameSolve(benchmark::State& state) {
  // The third argument, when given, 1 for the numbering's own order.
  const bool numbering = state.range(2) == 1;
  SetFrameEquationOrder(numbering ? FrameEquationOrder::Numbering : FrameEquationOrder::Narrow);
  struct Narrow {
    ~Narrow() { SetFrameEquationOrder(FrameEquationOrder::Narrow); }
  } narrow;
  std::unique_ptr<CFrameModel> model = BuiltModel(state);
  // The analysis runs under the shared progress dialog, which the passes inside it reuse.
  CProgressHolder progress(1);
  for (auto _ : state) {
    state.PauseTiming();
    const bool assembled = model->Assemble();
    state.counters["band_MB"] = model->GetBandBytes() / 1e6;
    state.ResumeTiming();
    if (!assembled || !model->Solve()) {
      state.SkipWithError("the frame was not solved");
      break;
    }
    benchmark::DoNotOptimize(model->GetLoadMatrix()->GetData());
  }
  SetCounters(state, *model);
}

#ifdef ORV_HAVE_LAPACK
// The same assembled system through dpbsv. The band's rows (diagonal first, then the entries right of it) are
// LAPACK's lower band columns, so the band goes over as it is. The band solver then solves it too: the answers must
// agree to rounding, and its time over LAPACK's is the ratio reported.
void BM_FrameSolveLapack(benchmark::State& state) {
  // The yardstick takes the band as the numbering orders it, a plain band: the narrow order's is bordered.
  SetFrameEquationOrder(FrameEquationOrder::Numbering);
  struct Narrow {
    ~Narrow() { SetFrameEquationOrder(FrameEquationOrder::Narrow); }
  } narrow;
  std::unique_ptr<CFrameModel> model = BuiltModel(state);
  const int n = model->GetEquationCount(), w = model->GetHalfBandWidth();
  const int kd = w - 1, cases = model->GetLoadMatrix() ? model->GetLoadMatrix()->GetColumns() : 18;
  std::vector<double> band, loads;
  double difference = 0, elimination = 0, ours = 0, theirs = 0;
  CProgressHolder progress(1);
  for (auto _ : state) {
    state.PauseTiming();
    if (!model->Assemble()) {
      state.SkipWithError("the frame was not assembled");
      break;
    }
    band.assign(model->GetBandMatrix()->GetData(), model->GetBandMatrix()->GetData() + static_cast<size_t>(n) * w);
    // LAPACK keeps each case's column whole; the model keeps each equation's cases together.
    const CMatrix& F = *model->GetLoadMatrix();
    loads.resize(static_cast<size_t>(n) * cases);
    for (int c = 0; c < cases; ++c)
      for (int i = 0; i < n; ++i) loads[static_cast<size_t>(c) * n + i] = *F.At(i + 1, c + 1);
    state.ResumeTiming();
    int info = 0;
    const auto start = ThreadCpuClock::now();
    dpbsv_("L", &n, &kd, &cases, band.data(), &w, loads.data(), &n, &info);
    theirs += std::chrono::duration<double>(ThreadCpuClock::now() - start).count();
    if (info != 0) {
      state.SkipWithError("dpbsv refused the system");
      break;
    }
    state.PauseTiming();
    // The elimination alone first, on a copy, then the frame's own solution with its progress texts.
    CMatrix K(n, w), U(n, model->GetLoadMatrix()->GetColumns());
    std::copy_n(model->GetBandMatrix()->GetData(), static_cast<size_t>(n) * w, K.GetData());
    std::copy_n(model->GetLoadMatrix()->GetData(), static_cast<size_t>(n) * U.GetColumns(), U.GetData());
    auto ourStart = ThreadCpuClock::now();
    const bool eliminated = SolveUpperBand(K, U, n, w, cases, UpperBandOptions{}) == 0;
    elimination += std::chrono::duration<double>(ThreadCpuClock::now() - ourStart).count();
    ourStart = ThreadCpuClock::now();
    const bool solved = model->Solve();
    ours += std::chrono::duration<double>(ThreadCpuClock::now() - ourStart).count();
    if (!eliminated || !solved) {
      state.SkipWithError("the frame was not solved");
      break;
    }
    double largest = 0;
    for (int c = 0; c < cases; ++c)
      for (int i = 0; i < n; ++i) largest = std::max(largest, std::fabs(loads[static_cast<size_t>(c) * n + i]));
    for (int c = 0; c < cases; ++c)
      for (int i = 0; i < n; ++i)
        difference = std::max(difference, std::fabs(loads[static_cast<size_t>(c) * n + i] -
                                                     *model->GetLoadMatrix()->At(i + 1, c + 1)) /
                                              std::max(largest, 1e-300));
    state.ResumeTiming();
  }
  SetCounters(state, *model);
  // The largest difference from the band solver's answers, over the largest displacement.
  state.counters["difference"] = difference;
  // The band solver's time over LAPACK's; with the frame's progress texts, whose drawing governs the smallest
  // buildings.
  state.counters["ratio"] = theirs > 0 ? elimination / theirs : 0;
  state.counters["ratio_shown"] = theirs > 0 ? ours / theirs : 0;
}
#endif

// The elimination alone on random positive definite band systems of one length as the half band widens: the time
// per n·w² should fall or stay flat, with no step where the band outgrows a cache or a block.
void BM_UpperBandHalfBand(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0)), w = static_cast<int32_t>(state.range(1));
  CMatrix original(n, w), K(n, w), F(n, 1);
  std::mt19937 random(static_cast<uint32_t>(w));
  std::uniform_real_distribution<double> value(-1, 1);
  original.Fill(0);
  std::vector<double> rowSums(static_cast<size_t>(n) + 1, 1.0);
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t l = 2; l <= std::min(w, n - i + 1); ++l) {
      const double a = value(random);
      *original.At(i, l) = a;
      rowSums[static_cast<size_t>(i)] += std::fabs(a);
      rowSums[static_cast<size_t>(i + l - 1)] += std::fabs(a);
    }
  for (int32_t i = 1; i <= n; ++i) *original.At(i, 1) = rowSums[static_cast<size_t>(i)];
  for (auto _ : state) {
    state.PauseTiming();
    std::copy_n(original.GetData(), static_cast<size_t>(n) * w, K.GetData());
    F.Fill(1);
    state.ResumeTiming();
    if (SolveUpperBand(K, F, n, w, 1, UpperBandOptions{}) != 0) state.SkipWithError("refused");
    benchmark::DoNotOptimize(F.GetData());
  }
  state.counters["halfband"] = w;
  state.counters["s_per_nw2"] = benchmark::Counter(static_cast<double>(n) * w * w,
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpperBandHalfBand)
    ->ArgsProduct({{3000}, {32, 64, 128, 256, 512, 1024, 1536}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);

void Sizes(benchmark::internal::Benchmark* b) {
  static const int64_t sizes[][2] = {{2, 2}, {4, 5}, {6, 10}, {8, 20}, {10, 30}};  // bays, storeys
  for (const auto& size : sizes) b->Args({size[0], size[1], 0});
  b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

// The largest building, in both orders: one solution each.
void LargeSizes(benchmark::internal::Benchmark* b) {
  b->Args({20, 20, 0})->Args({20, 20, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_FrameAssembleAndSolve)->Apply(Sizes);
BENCHMARK(BM_FrameSolve)->Apply(Sizes);
BENCHMARK(BM_FrameSolve)->Apply(LargeSizes);
#ifdef ORV_HAVE_LAPACK
BENCHMARK(BM_FrameSolveLapack)->Apply(Sizes);
#endif

}  // namespace
