// Symmetric banded systems stored as their upper band, solved in place by Gauss elimination without pivoting.
#include "analysis/UpperBandSolver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/BandUpdateKernel.h"
#include "foundation/DenseMatrix.h"
#include "resources/analysis.h"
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

// Pivots taken together: the multipliers of a block of pivots reach the rows after it as one update of many
// multiply-adds per element loaded, instead of one sweep over the rows per pivot. Rows reached by a block are
// updated block after block, so the cost follows n·b² with no step as the band widens.
constexpr int32_t kBlockPivots = 64;
// Below this many pivots a block is eliminated row by row.
constexpr int32_t kLeafPivots = 8;
// The columns of one pass of the update, so that the packed multipliers stay in the processor's cache.
constexpr int32_t kBlockColumns = 256;

struct Elimination {
  CMatrix& K;
  int32_t n;
  int32_t b;
  const std::vector<double>& diagonal;
  std::vector<bool>& singular;
  SolverProgress& progress;
  const BandTileKernel& kernel = GetBandTileKernel();
  std::vector<double> scaled;       // the block's pivots times their multipliers, by tiles of rows
  std::vector<double> multipliers;  // the block's multipliers, by tiles of columns

  // Gauss elimination of pivot rows p0..p1 - 1 among those rows only. A row without stiffness, from the start or
  // left so by the elimination (a mode that moves without straining the structure), is marked singular and
  // skipped: what is left of it is as small as its pivot (the matrix is symmetric and not negative).
  void EliminateLeaf(int32_t p0, int32_t p1) {
    for (int32_t k = p0; k < p1; ++k) {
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
        if (k + l - 1 < p1 && std::fabs(f) > BAND_NEGLIGIBLE) {
          double* target = K.Row(k + l - 1);
          for (int32_t m = l; m <= c; ++m) target[m - l] -= f * row[m - 1];
        }
        row[l - 1] = f;
      }
      progress.Step();
    }
  }

  // count entries of the row from `from` on, times the factor, into tiles of `width` spaced `stride` apart. A
  // multiplier too small to matter leaves its row alone, as the row-by-row elimination does.
  static void Pack(const double* row, double factor, int32_t from, int32_t count, int32_t width, double* tiles,
                   int32_t stride) {
    for (int32_t i = 0; i < count; i += width, tiles += stride)
      for (int32_t c = 0; c < width && i + c < count; ++c) {
        const double u = row[from + i + c];
        tiles[c] = std::fabs(u) > BAND_NEGLIGIBLE ? factor * u : 0.0;
      }
  }

  // Rows rowStart.. rowEnd - 1 less what eliminated pivots p0..p1 - 1 (with rowStart = p1) owe them, on the columns
  // those pivots reach.
  void ApplyPivots(int32_t p0, int32_t p1, int32_t rowEnd) {
    const int32_t kc = p1 - p0;
    const int32_t colEnd = std::min(n, p1 + b - 2);
    const int32_t rs = p1, re = std::min(rowEnd - 1, colEnd);
    if (kc <= 0 || re < rs) return;
    const int32_t mr = BAND_TILE_ROWS, nr = kernel.columns;
    const int32_t rowTiles = (re - rs) / mr + 1;
    scaled.assign(static_cast<size_t>(rowTiles) * mr * kc, 0.0);
    for (int32_t k = 0; k < kc; ++k) {
      const int32_t p = p0 + k;
      const double* row = K.Row(p);
      Pack(row, row[0], rs - p, std::min(re, p + b - 1) - rs + 1, mr, scaled.data() + k * mr, mr * kc);
    }
    double out[BAND_TILE_ROWS * BAND_TILE_COLUMNS_MAX];
    double* rows[BAND_TILE_ROWS];
    for (int32_t jc = rs; jc <= colEnd; jc += kBlockColumns) {
      const int32_t jce = std::min(jc + kBlockColumns - 1, colEnd);
      const int32_t columnTiles = (jce - jc) / nr + 1;
      multipliers.assign(static_cast<size_t>(columnTiles) * nr * kc, 0.0);
      for (int32_t k = 0; k < kc; ++k) {
        const int32_t p = p0 + k;
        Pack(K.Row(p), 1.0, jc - p, std::min(jce, p + b - 1) - jc + 1, nr, multipliers.data() + k * nr, nr * kc);
      }
      for (int32_t t0 = rs; t0 <= std::min(re, jce); t0 += mr) {
        const double* a = scaled.data() + static_cast<size_t>((t0 - rs) / mr) * mr * kc;
        // Only the upper triangle is kept: the first tile is the one holding column t0.
        for (int32_t j0 = jc + (std::max(t0, jc) - jc) / nr * nr; j0 <= jce; j0 += nr) {
          const double* m = multipliers.data() + static_cast<size_t>((j0 - jc) / nr) * nr * kc;
          if (t0 + mr - 1 <= re && j0 + nr - 1 <= jce && j0 >= t0 + mr - 1) {
            for (int32_t r = 0; r < mr; ++r) rows[r] = K.Row(t0 + r) + (j0 - t0 - r);
            kernel.subtract(kc, a, m, rows);
            continue;
          }
          kernel.store(kc, a, m, out);
          for (int32_t r = 0; r < mr && t0 + r <= re; ++r) {
            double* row = K.Row(t0 + r);
            for (int32_t c = std::max(0, t0 + r - j0); c < nr && j0 + c <= jce; ++c)
              row[j0 + c - t0 - r] -= out[r * nr + c];
          }
        }
      }
    }
  }

  // Pivots p0..p1 - 1 eliminated among their own rows, halves first.
  void Factor(int32_t p0, int32_t p1) {
    if (p1 - p0 <= kLeafPivots) {
      EliminateLeaf(p0, p1);
      return;
    }
    const int32_t mid = p0 + (p1 - p0) / 2;
    Factor(p0, mid);
    ApplyPivots(p0, mid, p1);
    Factor(mid, p1);
  }
};

// Gauss elimination of pivot rows 1..last of the band, updating every row they reach.
void EliminateRows(CMatrix& K, int32_t n, int32_t b, int32_t last, const std::vector<double>& diagonal,
                   std::vector<bool>& singular, SolverProgress& progress) {
  Elimination elimination{K, n, b, diagonal, singular, progress, GetBandTileKernel(), {}, {}};
  for (int32_t k0 = 1; k0 <= last; k0 += kBlockPivots) {
    const int32_t k1 = std::min(k0 + kBlockPivots, last + 1);
    elimination.Factor(k0, k1);
    elimination.ApplyPivots(k0, k1, std::min(n, k1 + b - 2) + 1);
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

  // Row by row, every case at once: each row of multipliers is read once going down and once coming back.
  progress.Begin(IDS_SOLVER_DISPLACEMENTS, 2 * (n - 1));
  // A case whose load reaches a mode nothing holds is refused at the first such row; the other cases go on, since
  // no case touches another, and the first refused case names the row.
  std::vector<int32_t> refused(static_cast<size_t>(cases) + 1, 0);
  for (int32_t l = 1; l <= n; ++l) {
    double* r = F.Row(l);
    if (singular[static_cast<size_t>(l)]) {
      for (int32_t j = 1; j <= cases; ++j) {
        // A load that reaches a mode nothing holds would be lost: a mechanism.
        if (std::fabs(r[j - 1]) > bound[static_cast<size_t>(j)] && !refused[static_cast<size_t>(j)])
          refused[static_cast<size_t>(j)] = l;
        if (options.zeroUnstiffened || !unstiffened(l)) r[j - 1] = 0;
      }
      continue;
    }
    if (l < n) progress.Step();
    const double* row = K.Row(l);
    const int32_t c = std::min(b, n - l + 1);
    for (int32_t d = 2; d <= c; ++d) {
      const double u = row[d - 1];
      if (std::fabs(u) <= BAND_NEGLIGIBLE) continue;
      double* target = F.Row(l + d - 1);
      for (int32_t j = 0; j < cases; ++j) target[j] -= r[j] * u;
    }
    for (int32_t j = 0; j < cases; ++j) r[j] /= row[0];
  }
  for (int32_t j = 1; j <= cases; ++j)
    if (refused[static_cast<size_t>(j)]) return refused[static_cast<size_t>(j)];
  for (int32_t i = n - 1; i >= 1; --i) {
    const double* row = K.Row(i);
    const int32_t c = std::min(b, n - i + 1);
    double* x = F.Row(i);
    for (int32_t l = 2; l <= c; ++l) {
      const double u = row[l - 1];
      if (std::fabs(u) <= BAND_NEGLIGIBLE) continue;
      const double* below = F.Row(i + l - 1);
      for (int32_t j = 0; j < cases; ++j) x[j] -= below[j] * u;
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
  if (options.passFreeModes) return 0;
  for (int32_t k = 1; k <= pivots; ++k) {
    const bool unstiffened = std::fabs(diagonal[static_cast<size_t>(k)]) <= BAND_NEGLIGIBLE;
    if (singular[static_cast<size_t>(k)] && !unstiffened) return k;
  }
  return 0;
}
