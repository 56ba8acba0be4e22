// Symmetric banded systems stored as their upper band, solved in place by Gauss elimination without pivoting.
#include "analysis/UpperBandSolver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/DenseMatrix.h"
#include "resources/resource.h"
#include "ui/ProgressDlg.h"

namespace {

// The shared dialog while the solver shows its progress; nothing otherwise.
class SolverProgress {
 public:
  explicit SolverProgress(bool show) : m_show(show) {}
  void Begin(UINT text, int32_t range) {
    if (!m_show) return;
    m_holder.reset();
    m_holder = std::make_unique<CProgressHolder>(1);
    if (CProgressDlg* dialog = m_holder->Dialog()) {
      dialog->SetTextRes(text, 0);
      dialog->SetRange(range);
    }
  }
  void Step() {
    if (m_holder && m_holder->Dialog()) m_holder->Dialog()->Step(1);
  }

 private:
  bool m_show;
  std::unique_ptr<CProgressHolder> m_holder;
};

// Gauss elimination of pivot rows 1..last of the band, updating every row they reach. A row without stiffness, from
// the start or left so by the elimination (a mode that moves without straining the structure), is marked singular
// and skipped: what is left of it is as small as its pivot (the matrix is symmetric and not negative).
void EliminateRows(CMatrix& K, int32_t n, int32_t b, int32_t last, const std::vector<double>& diagonal,
                   std::vector<bool>& singular, SolverProgress& progress) {
  for (int32_t k = 1; k <= last; ++k) {
    double* row = K.Row(k);
    const int32_t c = std::min(b, n - k + 1);
    const double pivot = row[0];
    const double before = diagonal[static_cast<size_t>(k)];
    if (std::fabs(before) <= BAND_NEGLIGIBLE || !(pivot > BAND_MECHANISM_RATIO * std::fabs(before))) {
      singular[static_cast<size_t>(k)] = true;
      std::fill(row + 1, row + c, 0.0);
      if (k < n) progress.Step();
      continue;
    }
    if (k == n) break;
    for (int32_t l = 2; l <= c; ++l) {
      const double f = row[l - 1] / pivot;
      if (std::fabs(f) > BAND_NEGLIGIBLE) {
        double* target = K.Row(k + l - 1);
        for (int32_t m = l; m <= c; ++m) target[m - l] -= f * row[m - 1];
      }
      row[l - 1] = f;
    }
    progress.Step();
  }
}

std::vector<double> Diagonal(const CMatrix& K, int32_t n) {
  std::vector<double> diagonal(static_cast<size_t>(n) + 1);
  for (int32_t k = 1; k <= n; ++k) diagonal[static_cast<size_t>(k)] = *K.At(k, 1);
  return diagonal;
}

}  // namespace

int32_t SolveUpperBand(CMatrix& K, CMatrix& F, int32_t n, int32_t b, int32_t cases, const UpperBandOptions& options) {
  if (n <= 0) return 0;
  // The diagonals as assembled: what the pivots are measured against, and which freedoms nothing stiffens.
  const std::vector<double> diagonal = Diagonal(K, n);
  const auto unstiffened = [&](int32_t k) { return std::fabs(diagonal[static_cast<size_t>(k)]) <= BAND_NEGLIGIBLE; };
  std::vector<double> bound(static_cast<size_t>(cases) + 1, 0.0);
  for (int32_t j = 1; j <= cases; ++j) {
    double largest = 0;
    for (int32_t k = 1; k <= n; ++k) largest = std::max(largest, std::fabs(*F.At(k, j)));
    bound[static_cast<size_t>(j)] = BAND_MECHANISM_RATIO * largest;
    for (int32_t k = 1; k <= n; ++k)
      if (unstiffened(k) && std::fabs(*F.At(k, j)) > bound[static_cast<size_t>(j)]) return k;
  }

  // Rows left without stiffness are skipped, and refused below as soon as a load reaches them.
  std::vector<bool> singular(static_cast<size_t>(n) + 1, false);
  SolverProgress progress(options.showProgress);
  progress.Begin(options.reducingText ? options.reducingText : IDS_SOLVER_REDUCING, n - 1);
  EliminateRows(K, n, b, n, diagonal, singular, progress);

  progress.Begin(IDS_SOLVER_DISPLACEMENTS, 3 * (n - 1));
  for (int32_t j = 1; j <= cases; ++j) {
    for (int32_t l = 1; l <= n; ++l) {
      const double r = *F.At(l, j);
      if (singular[static_cast<size_t>(l)]) {
        // A load that reaches a mode nothing holds would be lost: a mechanism.
        if (std::fabs(r) > bound[static_cast<size_t>(j)]) return l;
        if (options.zeroUnstiffened || !unstiffened(l)) *F.At(l, j) = 0;
        continue;
      }
      if (l < n) progress.Step();
      if (std::fabs(r) <= BAND_NEGLIGIBLE) continue;
      const double* row = K.Row(l);
      *F.At(l, j) = r / row[0];
      const int32_t c = std::min(b, n - l + 1);
      for (int32_t d = 2; d <= c; ++d) *F.At(l + d - 1, j) -= r * row[d - 1];
    }
  }
  for (int32_t i = n - 1; i >= 1; --i) {
    const double* row = K.Row(i);
    const int32_t c = std::min(b, n - i + 1);
    for (int32_t j = 1; j <= cases; ++j) {
      double sum = *F.At(i, j);
      for (int32_t l = 2; l <= c; ++l)
        if (std::fabs(row[l - 1]) > BAND_NEGLIGIBLE) sum -= *F.At(i + l - 1, j) * row[l - 1];
      *F.At(i, j) = sum;
    }
    progress.Step();
  }
  return 0;
}

int32_t ReduceUpperBand(CMatrix& K, int32_t n, int32_t b, int32_t pivots, const UpperBandOptions& options) {
  pivots = std::clamp(pivots, 0, n);
  if (pivots == 0) return 0;
  const std::vector<double> diagonal = Diagonal(K, n);
  std::vector<bool> singular(static_cast<size_t>(n) + 1, false);
  SolverProgress progress(options.showProgress);
  progress.Begin(options.reducingText ? options.reducingText : IDS_SOLVER_REDUCING, pivots);
  EliminateRows(K, n, b, pivots, diagonal, singular, progress);
  for (int32_t k = 1; k <= pivots; ++k) {
    const bool unstiffened = std::fabs(diagonal[static_cast<size_t>(k)]) <= BAND_NEGLIGIBLE;
    if (singular[static_cast<size_t>(k)] && !unstiffened) return k;
  }
  return 0;
}
