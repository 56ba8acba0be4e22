// Speed of the banded LU factorisation and substitution beside LAPACK's banded solver on the same systems, and at the
// end the ratio of the two times at every size. OpenBLAS runs its solver on one thread only with
// OPENBLAS_NUM_THREADS=1, which is how the ratios are to be read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "foundation/BandSolver.h"

#ifdef ORV_HAVE_LAPACK
extern "C" void dgbsv_(int* n, int* kl, int* ku, int* nrhs, double* ab, int* ldab, int* ipiv, double* b, int* ldb,
                       int* info);
#endif

namespace {

// One system per size: a random band matrix whose diagonal outweighs the rest of its row (so that neither solver
// needs to exchange rows), and a right-hand side.
struct System {
  int32_t n;
  int32_t m;
  std::vector<double> band;    // our layout: row by row, 2m + 1 slots, diagonal in slot m
  std::vector<double> lapack;  // LAPACK's: column by column, 3m + 1 rows, the top m rows left for fill-in
  std::vector<double> b;
};

const System& TheSystem(int32_t n, int32_t m) {
  static std::map<std::pair<int32_t, int32_t>, System> systems;
  auto found = systems.find({n, m});
  if (found != systems.end()) return found->second;
  System s{n, m, {}, {}, {}};
  const int64_t width = 2 * static_cast<int64_t>(m) + 1;
  const int64_t ldab = 3 * static_cast<int64_t>(m) + 1;
  s.band.assign(static_cast<size_t>(n * width), 0);
  s.lapack.assign(static_cast<size_t>(n * ldab), 0);
  s.b.resize(static_cast<size_t>(n));
  std::mt19937 random(static_cast<uint32_t>(n * 1000 + m));
  std::uniform_real_distribution<double> value(-1, 1);
  for (int32_t i = 0; i < n; ++i) {
    double sum = 0;
    const int32_t j0 = std::max(0, i - m), j1 = std::min(n - 1, i + m);
    for (int32_t j = j0; j <= j1; ++j) {
      if (j == i) continue;
      const double a = value(random);
      s.band[static_cast<size_t>(i * width + m + (j - i))] = a;
      s.lapack[static_cast<size_t>(j * ldab + 2 * m + (i - j))] = a;  // AB(kl + ku + i - j, j), 0-based
      sum += std::fabs(a);
    }
    const double d = sum + 1;
    s.band[static_cast<size_t>(i * width + m)] = d;
    s.lapack[static_cast<size_t>(i * ldab + 2 * m)] = d;
    s.b[static_cast<size_t>(i)] = value(random);
  }
  return systems.emplace(std::make_pair(n, m), std::move(s)).first->second;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// (rows, half band) → CPU seconds of one factorisation and solution: ours, LAPACK's.
std::map<std::pair<int32_t, int32_t>, std::pair<double, double>>& Times() {
  static std::map<std::pair<int32_t, int32_t>, std::pair<double, double>> times;
  return times;
}

void SetCounters(benchmark::State& state, int32_t n, int32_t m) {
  state.counters["rows"] = n;
  state.counters["halfband"] = m;
  state.counters["ns_per_row_m2"] =
      benchmark::Counter(static_cast<double>(n) * m * m * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FactorBandedLUAndSolve(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const int32_t m = static_cast<int32_t>(state.range(1));
  const System& s = TheSystem(n, m);
  std::vector<double> band, b, x(static_cast<size_t>(n));
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    band = s.band;
    b = s.b;
    state.ResumeTiming();
    const double start = CpuSeconds();
    if (FactorBandedLU(band.data(), n, m) != 0) state.SkipWithError("singular");
    BandSolve(band.data(), n, m, b.data(), x.data());
    seconds += CpuSeconds() - start;
    benchmark::DoNotOptimize(x.data());
  }
  Times()[{n, m}].first = seconds / static_cast<double>(state.iterations());
  // The solution must satisfy the system, or the timing means nothing: each row's residual against the size of the
  // terms it sums.
  double residual = 0;
  for (int32_t i = 0; i < n; ++i) {
    double r = -s.b[static_cast<size_t>(i)], size = std::fabs(s.b[static_cast<size_t>(i)]);
    for (int32_t j = std::max(0, i - m); j <= std::min(n - 1, i + m); ++j) {
      const double term = s.band[static_cast<size_t>(i * (2 * m + 1) + m + (j - i))] * x[static_cast<size_t>(j)];
      r += term;
      size += std::fabs(term);
    }
    residual = std::max(residual, std::fabs(r) / size);
  }
  if (residual > 1e-14) state.SkipWithError("wrong solution");
  state.counters["residual"] = residual;
  SetCounters(state, n, m);
}

#ifdef ORV_HAVE_LAPACK
void BM_LapackDgbsv(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  int m = static_cast<int>(state.range(1));
  const System& s = TheSystem(n, m);
  std::vector<double> ab, b;
  std::vector<int> pivots(static_cast<size_t>(n));
  int kl = m, ku = m, nrhs = 1, ldab = 3 * m + 1, ldb = n, info = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ab = s.lapack;
    b = s.b;
    state.ResumeTiming();
    const double start = CpuSeconds();
    dgbsv_(&n, &kl, &ku, &nrhs, ab.data(), &ldab, pivots.data(), b.data(), &ldb, &info);
    seconds += CpuSeconds() - start;
    if (info != 0) state.SkipWithError("dgbsv failed");
    benchmark::DoNotOptimize(b.data());
  }
  Times()[{n, m}].second = seconds / static_cast<double>(state.iterations());
  SetCounters(state, n, m);
}
#endif

// Rows from 1,000 to 100,000 and half bandwidths from 10 to 200 (the curve fits use 1 to 6; the frame and plate
// models of the analysis are the wide ones), then half bandwidths up to 1,000 on 5,000 rows, where the cost per
// row and m^2 must stay as it is at 200.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000})
    for (int64_t m : {10, 50, 200}) b->Args({n, m});
  for (int64_t m : {200, 400, 600, 800, 1000}) b->Args({5000, m});
  b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

}  // namespace

BENCHMARK(BM_FactorBandedLUAndSolve)->Apply(Sizes);
#ifdef ORV_HAVE_LAPACK
BENCHMARK(BM_LapackDgbsv)->Apply(Sizes);
#endif

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [size, times] : Times())
    if (times.first > 0 && times.second > 0)
      std::printf("rows %6d half band %5d: our time over LAPACK's %.2f\n", size.first, size.second,
                  times.first / times.second);
  return 0;
}
