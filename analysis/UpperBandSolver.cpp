// Symmetric banded systems stored as their upper band, solved in place by Gauss elimination without pivoting.
#include "analysis/UpperBandSolver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/BandUpdateKernel.h"
#include "analysis/BorderedBand.h"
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

// Where the elimination finds the elements of the upper triangle. Row t of the leading rows keeps columns t..Reach(t)
// at consecutive addresses and, when trailing rows follow, every trailing column in a second run; a trailing row t
// keeps columns t..n. A plain band has no trailing rows.
struct Layout {
  int32_t n;
  int32_t leading;  // P
  int32_t b;
  CMatrix* band;
  CMatrix* border;
  CMatrix* corner;

  int32_t Reach(int32_t t) const { return std::min(leading, t + b - 1); }
  bool HasBorder() const { return leading < n; }
  double* At(int32_t t, int32_t j) const {
    if (t > leading) return corner->Row(t - leading) + (j - t);
    if (j > leading) return border->Row(t) + (j - leading - 1);
    return band->Row(t) + (j - t);
  }
};

struct Elimination {
  const Layout& L;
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
    const int32_t trailing = L.n - L.leading;
    for (int32_t k = p0; k < p1; ++k) {
      double* row = L.At(k, k);
      double* border = L.HasBorder() ? L.At(k, L.leading + 1) : nullptr;
      const int32_t c = L.Reach(k) - k + 1;
      const double pivot = row[0];
      const double before = diagonal[static_cast<size_t>(k)];
      if (std::fabs(before) <= BAND_NEGLIGIBLE || !(pivot > BAND_MECHANISM_RATIO * std::fabs(before))) {
        singular[static_cast<size_t>(k)] = true;
        std::fill(row + 1, row + c, 0.0);
        if (border) std::fill(border, border + trailing, 0.0);
        if (k < L.n) progress.Step();
        continue;
      }
      if (k == L.n) break;
      for (int32_t l = 2; l <= c; ++l) {
        const double f = row[l - 1] / pivot;
        if (k + l - 1 < p1 && std::fabs(f) > BAND_NEGLIGIBLE) {
          double* target = L.At(k + l - 1, k + l - 1);
          for (int32_t m = l; m <= c; ++m) target[m - l] -= f * row[m - 1];
          if (border) {
            double* beside = L.At(k + l - 1, L.leading + 1);
            for (int32_t m = 0; m < trailing; ++m) beside[m] -= f * border[m];
          }
        }
        row[l - 1] = f;
      }
      // The trailing rows all come after the block: only the multipliers.
      for (int32_t m = 0; border && m < trailing; ++m) border[m] /= pivot;
      progress.Step();
    }
  }

  // Pivot row p's entries on columns from..to (one run of its layout), times the factor, into tiles of `width`
  // spaced `stride` apart; columns past what the row keeps stay 0. A multiplier too small to matter leaves its row
  // alone, as the row-by-row elimination does.
  void Pack(int32_t p, double factor, int32_t from, int32_t to, int32_t width, double* tiles, int32_t stride) const {
    const int32_t last = from > L.leading ? to : std::min(to, L.Reach(p));
    if (last < from) return;
    const double* run = L.At(p, from);
    const int32_t count = last - from + 1;
    for (int32_t i = 0; i < count; i += width, tiles += stride)
      for (int32_t c = 0; c < width && i + c < count; ++c) {
        const double u = run[i + c];
        tiles[c] = std::fabs(u) > BAND_NEGLIGIBLE ? factor * u : 0.0;
      }
  }

  // Rows r0..r1 less what eliminated pivots p0..p1 - 1 owe them on columns c0..c1, of the upper triangle only;
  // the rows lie in one run of rows and the columns in one run of every row's layout.
  void Update(int32_t p0, int32_t p1, int32_t r0, int32_t r1, int32_t c0, int32_t c1) {
    const int32_t kc = p1 - p0;
    if (kc <= 0 || r1 < r0 || c1 < c0) return;
    const int32_t mr = BAND_TILE_ROWS, nr = kernel.columns;
    const int32_t rowTiles = (r1 - r0) / mr + 1;
    scaled.assign(static_cast<size_t>(rowTiles) * mr * kc, 0.0);
    for (int32_t k = 0; k < kc; ++k) {
      const int32_t p = p0 + k;
      Pack(p, L.At(p, p)[0], r0, r1, mr, scaled.data() + k * mr, mr * kc);
    }
    double out[BAND_TILE_ROWS * BAND_TILE_COLUMNS_MAX];
    double* rows[BAND_TILE_ROWS];
    for (int32_t jc = c0; jc <= c1; jc += kBlockColumns) {
      const int32_t jce = std::min(jc + kBlockColumns - 1, c1);
      const int32_t columnTiles = (jce - jc) / nr + 1;
      multipliers.assign(static_cast<size_t>(columnTiles) * nr * kc, 0.0);
      for (int32_t k = 0; k < kc; ++k) Pack(p0 + k, 1.0, jc, jce, nr, multipliers.data() + k * nr, nr * kc);
      for (int32_t t0 = r0; t0 <= std::min(r1, jce); t0 += mr) {
        const double* a = scaled.data() + static_cast<size_t>((t0 - r0) / mr) * mr * kc;
        // Only the upper triangle is kept: the first tile is the one holding column t0.
        for (int32_t j0 = jc + (std::max(t0, jc) - jc) / nr * nr; j0 <= jce; j0 += nr) {
          const double* m = multipliers.data() + static_cast<size_t>((j0 - jc) / nr) * nr * kc;
          if (t0 + mr - 1 <= r1 && j0 + nr - 1 <= jce && j0 >= t0 + mr - 1) {
            for (int32_t r = 0; r < mr; ++r) rows[r] = L.At(t0 + r, j0);
            kernel.subtract(kc, a, m, rows);
            continue;
          }
          kernel.store(kc, a, m, out);
          for (int32_t r = 0; r < mr && t0 + r <= r1; ++r) {
            const int32_t first = std::max(0, t0 + r - j0);
            if (first >= nr || j0 + first > jce) continue;
            double* row = L.At(t0 + r, j0 + first);
            for (int32_t c = first; c < nr && j0 + c <= jce; ++c) row[c - first] -= out[r * nr + c];
          }
        }
      }
    }
  }

  // Rows p1..rowEnd - 1 less what eliminated pivots p0..p1 - 1 owe them, on the columns those pivots reach: the
  // leading rows on the band and on the trailing columns, the trailing rows on theirs.
  void ApplyPivots(int32_t p0, int32_t p1, int32_t rowEnd) {
    const int32_t reach = L.Reach(p1 - 1);
    Update(p0, p1, p1, std::min(rowEnd - 1, reach), p1, reach);
    if (!L.HasBorder()) return;
    Update(p0, p1, p1, std::min(rowEnd - 1, reach), L.leading + 1, L.n);
    Update(p0, p1, L.leading + 1, std::min(rowEnd - 1, L.n), L.leading + 1, L.n);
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

// Gauss elimination of pivot rows 1..last, updating every row they reach.
void EliminateRows(const Layout& layout, int32_t last, const std::vector<double>& diagonal,
                   std::vector<bool>& singular, SolverProgress& progress) {
  Elimination elimination{layout, diagonal, singular, progress, GetBandTileKernel(), {}, {}};
  for (int32_t k0 = 1; k0 <= last; k0 += kBlockPivots) {
    const int32_t k1 = std::min(k0 + kBlockPivots, last + 1);
    elimination.Factor(k0, k1);
    elimination.ApplyPivots(k0, k1, layout.n + 1);
  }
}

Layout PlainBand(CMatrix& K, int32_t n, int32_t b) { return {n, n, b, &K, nullptr, nullptr}; }

std::vector<double> Diagonal(const Layout& layout) {
  std::vector<double> diagonal(static_cast<size_t>(layout.n) + 1);
  for (int32_t k = 1; k <= layout.n; ++k) diagonal[static_cast<size_t>(k)] = *layout.At(k, k);
  return diagonal;
}

// The first `pivots` rows eliminated; see ReduceUpperBand.
int32_t Reduce(const Layout& layout, int32_t pivots, const UpperBandOptions& options) {
  pivots = std::clamp(pivots, 0, layout.n);
  if (pivots == 0) return 0;
  const std::vector<double> diagonal = Diagonal(layout);
  std::vector<bool> singular(static_cast<size_t>(layout.n) + 1, false);
  SolverProgress progress(options.showProgress);
  progress.Begin(options.reducingText ? options.reducingText : IDS_SOLVER_REDUCING, pivots);
  EliminateRows(layout, pivots, diagonal, singular, progress);
  if (options.passFreeModes) return 0;
  for (int32_t k = 1; k <= pivots; ++k) {
    const bool unstiffened = std::fabs(diagonal[static_cast<size_t>(k)]) <= BAND_NEGLIGIBLE;
    if (singular[static_cast<size_t>(k)] && !unstiffened) return k;
  }
  return 0;
}

// Factors the whole matrix and solves every case; see SolveUpperBand. With trailing rows, the leading rows are
// eliminated first, which leaves the trailing rows their condensed stiffness, a small full matrix eliminated after
// them; the cases then go down through both and back up.
int32_t Solve(const Layout& L, CMatrix& F, int32_t cases, const UpperBandOptions& options) {
  const int32_t n = L.n, P = L.leading, trailing = n - P;
  if (n <= 0) return 0;
  // The diagonals as assembled: what the pivots are measured against, and which freedoms nothing stiffens.
  const std::vector<double> diagonal = Diagonal(L);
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
  EliminateRows(L, P, diagonal, singular, progress);
  if (L.HasBorder()) {
    const Layout corner = PlainBand(*L.corner, trailing, trailing);
    std::vector<double> cornerDiagonal(diagonal.begin() + P, diagonal.end());
    std::vector<bool> cornerSingular(static_cast<size_t>(trailing) + 1, false);
    EliminateRows(corner, trailing, cornerDiagonal, cornerSingular, progress);
    for (int32_t t = 1; t <= trailing; ++t)
      singular[static_cast<size_t>(P + t)] = cornerSingular[static_cast<size_t>(t)];
  }

  // Row by row, every case at once: each row of multipliers is read once going down and once coming back.
  progress.Begin(IDS_SOLVER_DISPLACEMENTS, 2 * (n - 1));
  // A case whose load reaches a mode nothing holds is refused at the first such row; the other cases go on, since
  // no case touches another, and the first refused case names the row.
  std::vector<int32_t> refused(static_cast<size_t>(cases) + 1, 0);
  const auto subtract = [cases](double* target, const double* r, double u) {
    for (int32_t j = 0; j < cases; ++j) target[j] -= r[j] * u;
  };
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
    const double* row = L.At(l, l);
    const int32_t c = (l <= P ? L.Reach(l) : n) - l + 1;
    for (int32_t d = 2; d <= c; ++d) {
      const double u = row[d - 1];
      if (std::fabs(u) > BAND_NEGLIGIBLE) subtract(F.Row(l + d - 1), r, u);
    }
    if (l <= P && L.HasBorder()) {
      const double* beside = L.At(l, P + 1);
      for (int32_t m = 0; m < trailing; ++m)
        if (std::fabs(beside[m]) > BAND_NEGLIGIBLE) subtract(F.Row(P + 1 + m), r, beside[m]);
    }
    for (int32_t j = 0; j < cases; ++j) r[j] /= row[0];
  }
  for (int32_t j = 1; j <= cases; ++j)
    if (refused[static_cast<size_t>(j)]) return refused[static_cast<size_t>(j)];
  for (int32_t i = n - 1; i >= 1; --i) {
    const double* row = L.At(i, i);
    const int32_t c = (i <= P ? L.Reach(i) : n) - i + 1;
    double* x = F.Row(i);
    for (int32_t l = 2; l <= c; ++l) {
      const double u = row[l - 1];
      if (std::fabs(u) > BAND_NEGLIGIBLE) subtract(x, F.Row(i + l - 1), u);
    }
    if (i <= P && L.HasBorder()) {
      const double* beside = L.At(i, P + 1);
      for (int32_t m = 0; m < trailing; ++m)
        if (std::fabs(beside[m]) > BAND_NEGLIGIBLE) subtract(x, F.Row(P + 1 + m), beside[m]);
    }
    progress.Step();
  }
  return 0;
}

}  // namespace

int32_t SolveUpperBand(CMatrix& K, CMatrix& F, int32_t n, int32_t b, int32_t cases, const UpperBandOptions& options) {
  return Solve(PlainBand(K, n, b), F, cases, options);
}

int32_t SolveBorderedBand(CBorderedBand& K, CMatrix& F, int32_t cases, const UpperBandOptions& options) {
  const Layout layout{K.GetCount(), K.GetBandedCount(), K.GetWidth(), &K.Band(), &K.Border(), &K.Corner()};
  return Solve(layout, F, cases, options);
}

int32_t ReduceUpperBand(CMatrix& K, int32_t n, int32_t b, int32_t pivots, const UpperBandOptions& options) {
  return Reduce(PlainBand(K, n, b), pivots, options);
}

int32_t ReduceBorderedBand(CBorderedBand& K, const UpperBandOptions& options) {
  const Layout layout{K.GetCount(), K.GetBandedCount(), K.GetWidth(), &K.Band(), &K.Border(), &K.Corner()};
  return Reduce(layout, K.GetBandedCount(), options);
}
