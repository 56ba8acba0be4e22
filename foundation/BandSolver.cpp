// Banded linear systems: the in-place LU factorisation without pivoting and the substitution that reads it.
#include "foundation/BandSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The cache-friendly loops below work in rows of sums taken for the whole factorisation; only when that memory cannot
// be had do the plain loops run. All of them add every sum's products in increasing k and take the sum off at the
// end, so they give the same bits.

// Rows of U whose sums over the rows above them are gathered in one pass over those rows, so that each stored row
// is read from memory once for all of them.
constexpr int32_t kBlockRows = 4;

// Below this half band the sums are carried forward from each finished row instead (FactorNarrowBand): its loops run
// along stored rows without gathering, which pays while the m + 1 rows of sums stay in the first-level cache.
constexpr int32_t kNarrowBand = 40;

bool PivotAccepted(double pivot) { return std::fabs(pivot) > BAND_PIVOT_TOLERANCE; }  // false for NaN too

struct Band {
  double* a;
  int64_t width;  // 2m + 1
  int32_t m;
  double& operator()(int64_t i, int64_t j) const { return a[i * width + m + (j - i)]; }
};

// Row i of U: a(i, j) -= sum over k of a(i, k) * a(k, j), for j = i .. min(i + m, n - 1).
void UpperRowPlain(const Band& A, int32_t i, int32_t n) {
  const int32_t last = std::min(i + A.m, n - 1);
  for (int32_t j = i; j <= last; ++j) {
    double s = 0;
    for (int32_t k = std::max(0, j - A.m); k < i; ++k) s += A(i, k) * A(k, j);
    A(i, j) -= s;
  }
}

// The same sums with k outermost, so the inner loop runs along a stored row; each sum still grows in increasing k.
// The sums of rows i .. i + rows - 1 over the rows k < i, which are final before any of them: each row k is read
// once for all of them. `s` holds m + 1 sums a row.
void UpperRowsAbove(const Band& A, int32_t i, int32_t rows, int32_t n, double* s) {
  const int64_t stride = A.m + 1;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t count = std::min(i + r + A.m, n - 1) - (i + r) + 1;
    for (int32_t q = 0; q < count; ++q) s[r * stride + q] = 0;
  }
  for (int32_t k = std::max(0, i - A.m); k < i; ++k) {
    const double* rowK = &A(k, i);
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t row = i + r;
      if (k < row - A.m) break;  // later rows start later still
      const double aik = A(row, k);
      // Row k reaches column k + m; the sums of columns beyond it get nothing from row k.
      const int32_t jEnd = std::min(std::min(row + A.m, n - 1), k + A.m);
      double* sums = s + r * stride;
      const double* from = rowK + r;
      for (int32_t q = 0; q <= jEnd - row; ++q) sums[q] += aik * from[q];
    }
  }
}

// Row `row` of U from its sums over the rows above the block: the rows of the block before it add theirs, then the
// row takes the sums off.
void UpperRowFinish(const Band& A, int32_t row, int32_t blockStart, int32_t n, double* s) {
  const int32_t last = std::min(row + A.m, n - 1);
  for (int32_t k = std::max(blockStart, row - A.m); k < row; ++k) {
    const double aik = A(row, k);
    const int32_t jEnd = std::min(last, k + A.m);
    const double* rowK = &A(k, row);
    for (int32_t q = 0; q <= jEnd - row; ++q) s[q] += aik * rowK[q];
  }
  double* rowI = &A(row, row);
  for (int32_t q = 0; q <= last - row; ++q) rowI[q] -= s[q];
}

// Column i of L: a(j, i) = (a(j, i) - sum over k of a(j, k) * a(k, i)) / a(i, i), for j = i + 1 .. min(i + m, n - 1).
void LowerColumnPlain(const Band& A, int32_t i, int32_t n) {
  const int32_t last = std::min(i + A.m, n - 1);
  const double pivot = A(i, i);
  for (int32_t j = i + 1; j <= last; ++j) {
    double s = 0;
    for (int32_t k = std::max(0, j - A.m); k < i; ++k) s += A(j, k) * A(k, i);
    A(j, i) = (A(j, i) - s) / pivot;
  }
}

// The same with column i of U gathered once into a contiguous array and eight rows' sums carried side by side, so
// that eight independent additions are under way at a time.
constexpr int kSideBySide = 8;

void LowerColumnGathered(const Band& A, int32_t i, int32_t n, double* u) {
  const int32_t last = std::min(i + A.m, n - 1);
  const double pivot = A(i, i);
  const int32_t k0 = std::max(0, i + 1 - A.m);  // the first k any row of the column reads
  for (int32_t k = k0; k < i; ++k) u[k - k0] = A(k, i);
  int32_t j = i + 1;
  for (; j + kSideBySide - 1 <= last; j += kSideBySide) {
    int32_t start[kSideBySide];
    const double* row[kSideBySide];  // column 0 of each row's frame
    double s[kSideBySide];
    for (int q = 0; q < kSideBySide; ++q) {
      start[q] = std::max(0, j + q - A.m);
      row[q] = &A(j + q, 0);
      s[q] = 0;
    }
    int32_t k = start[0];
    for (; k < start[kSideBySide - 1]; ++k)
      for (int q = 0; q < kSideBySide; ++q)
        if (k >= start[q]) s[q] += row[q][k] * u[k - k0];
    for (; k < i; ++k) {
      const double uk = u[k - k0];
      for (int q = 0; q < kSideBySide; ++q) s[q] += row[q][k] * uk;
    }
    for (int q = 0; q < kSideBySide; ++q) A(j + q, i) = (A(j + q, i) - s[q]) / pivot;
  }
  for (; j <= last; ++j) {
    double s = 0;
    const double* rowJ = &A(j, 0);
    for (int32_t k = std::max(0, j - A.m); k < i; ++k) s += rowJ[k] * u[k - k0];
    A(j, i) = (A(j, i) - s) / pivot;
  }
}

// The whole factorisation for a narrow band. As soon as row k of U and column k of L are final, their products go
// into the sums of the m rows below, S(r, c) += l(r, k) * u(k, c), each sum still growing in increasing k; row i takes
// its sums off when its turn comes. The sums of the m + 1 live rows lie in `s`, row r in slot r mod (m + 1), each slot
// laid out like a band row.
int FactorNarrowBand(const Band& A, int32_t n, double* s) {
  const int64_t width = A.width;
  const int32_t slots = A.m + 1;
  std::fill(s, s + slots * width, 0.0);
  for (int32_t i = 0; i < n; ++i) {
    double* slotI = s + (i % slots) * width;
    const double* sumsI = slotI + A.m - i;  // sumsI[c] = S(i, c)
    double* rowI = &A(i, 0);                // rowI[c] = a(i, c)
    const int32_t last = std::min(i + A.m, n - 1);
    for (int32_t c = i; c <= last; ++c) rowI[c] -= sumsI[c];
    const double pivot = rowI[i];
    if (!PivotAccepted(pivot)) return 1;
    for (int32_t r = i + 1; r <= last; ++r) {
      double* sumsR = s + (r % slots) * width + A.m - r;
      double& l = A(r, i);
      l = (l - sumsR[i]) / pivot;
      const double lri = l;
      for (int32_t c = i + 1; c <= last; ++c) sumsR[c] += lri * rowI[c];
    }
    std::fill(slotI, slotI + width, 0.0);  // row i + m + 1 takes the slot over
  }
  return 0;
}

// Half bands from this one on are factorised a block of pivots at a time: for each block, the sums of its rows of U
// and columns of L over the pivots before it are taken in register tiles that read each stored row once per tile
// rather than once per element, and only the pivots inside the block are then added one by one.
constexpr int32_t kBlockedBand = 100;
constexpr int32_t kBlock = 32;
constexpr int32_t kTileRows = 4;
constexpr int32_t kTileColumns = 8;

// First k of the sum of element (r, c): rows of U and columns of L reach m beyond their diagonal.
int32_t FirstTerm(int32_t r, int32_t c, int32_t m) { return std::max(0, std::max(r, c) - m); }

// Two and four doubles side by side, copied from and to addresses of any alignment.
typedef double Double2 __attribute__((vector_size(16)));
typedef double Double4 __attribute__((vector_size(32)));

// The doubles at `from`, `stride` apart, into a vector.
template <typename Vector>
inline __attribute__((always_inline)) void Gather(const double* from, int64_t stride, Vector& v) {
  constexpr int32_t kLanes = sizeof(Vector) / sizeof(double);
  double values[kLanes];
  for (int32_t lane = 0; lane < kLanes; ++lane) values[lane] = from[lane * stride];
  std::memcpy(&v, values, sizeof v);
}

// The full tile's sums from kAll on, where every element takes every k: each of four rows of l broadcast against eight
// columns of each row of U, all 32 sums held in vector locals (the band cannot alias them) so that they stay in
// registers. Each lane multiplies and adds on its own, as the plain loops do.
template <typename Vector>
inline __attribute__((always_inline)) void FullTileTerms(const Band& A, int32_t r0, int32_t c0, int32_t kAll,
                                                         int32_t kTo, double (&sums)[kTileRows][kTileColumns]) {
  constexpr int32_t kLanes = sizeof(Vector) / sizeof(double);
  constexpr int32_t kPerRow = kTileColumns / kLanes;
  Vector acc[kTileRows][kPerRow];
  for (int32_t rr = 0; rr < kTileRows; ++rr)
    for (int32_t v = 0; v < kPerRow; ++v) std::memcpy(&acc[rr][v], &sums[rr][v * kLanes], sizeof(Vector));
  for (int32_t k = kAll; k < kTo; ++k) {
    const double* u = &A(k, c0);  // u[q] = u(k, c0 + q)
    Vector row[kPerRow];
    for (int32_t v = 0; v < kPerRow; ++v) std::memcpy(&row[v], u + v * kLanes, sizeof(Vector));
    for (int32_t rr = 0; rr < kTileRows; ++rr) {
      const double l = A(r0 + rr, k);
      Vector broadcast;
      Gather(&l, 0, broadcast);
      for (int32_t v = 0; v < kPerRow; ++v) acc[rr][v] += broadcast * row[v];
    }
  }
  for (int32_t rr = 0; rr < kTileRows; ++rr)
    for (int32_t v = 0; v < kPerRow; ++v) std::memcpy(&sums[rr][v * kLanes], &acc[rr][v], sizeof(Vector));
}

// The same loops compiled for the wider registers of processors that have them; products and sums are still formed
// one by one (no fused multiply-add), so the bits are those of the plain loops.
__attribute__((target("avx2"))) void FullTileTermsWide(const Band& A, int32_t r0, int32_t c0, int32_t kAll, int32_t kTo,
                                                       double (&acc)[kTileRows][kTileColumns]) {
  FullTileTerms<Double4>(A, r0, c0, kAll, kTo, acc);
}

bool HasWideRegisters() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}

// s(r, c) = sum over k = FirstTerm(r, c) .. kTo - 1 of l(r, k) u(k, c), for the rows r0 .. r0 + rows - 1 and columns
// c0 .. c0 + columns - 1, into s[(r - r0) * ld + c - c0]; each sum grows in increasing k from 0, as in the plain loops.
// kTo must not pass any of the rows or columns, so an element outside the band gets an empty sum.
void TileSums(const Band& A, int32_t r0, int32_t rows, int32_t c0, int32_t columns, int32_t kTo, double* s,
              int64_t ld) {
  if (rows != kTileRows || columns != kTileColumns) {
    for (int32_t rr = 0; rr < rows; ++rr)
      for (int32_t q = 0; q < columns; ++q) {
        double sum = 0;
        for (int32_t k = FirstTerm(r0 + rr, c0 + q, A.m); k < kTo; ++k) sum += A(r0 + rr, k) * A(k, c0 + q);
        s[rr * ld + q] = sum;
      }
    return;
  }
  // Up to kAll only the elements whose sums have begun take each k; from it on every element takes every k.
  const int32_t kAll = std::min(kTo, FirstTerm(r0 + kTileRows - 1, c0 + kTileColumns - 1, A.m));
  double acc[kTileRows][kTileColumns];
  for (int32_t rr = 0; rr < kTileRows; ++rr)
    for (int32_t q = 0; q < kTileColumns; ++q) {
      double sum = 0;
      for (int32_t k = FirstTerm(r0 + rr, c0 + q, A.m); k < kAll; ++k) sum += A(r0 + rr, k) * A(k, c0 + q);
      acc[rr][q] = sum;
    }
  if (HasWideRegisters())
    FullTileTermsWide(A, r0, c0, kAll, kTo, acc);
  else
    FullTileTerms<Double2>(A, r0, c0, kAll, kTo, acc);
  for (int32_t rr = 0; rr < kTileRows; ++rr)
    for (int32_t q = 0; q < kTileColumns; ++q) s[rr * ld + q] = acc[rr][q];
}

// The sums of a rectangle of elements, tile by tile; a column of tiles at a time, so that the strip of the rows of U
// it reads stays in the cache for all its rows.
void RectangleSums(const Band& A, int32_t r0, int32_t r1, int32_t c0, int32_t c1, int32_t kTo, double* s, int64_t ld) {
  for (int32_t c = c0; c < c1; c += kTileColumns)
    for (int32_t r = r0; r < r1; r += kTileRows)
      TileSums(A, r, std::min(kTileRows, r1 - r), c, std::min(kTileColumns, c1 - c), kTo,
               s + static_cast<int64_t>(r - r0) * ld + (c - c0), ld);
}

// Rows of L below a block taken side by side: each row's columns depend on one another, so a single row waits on
// every sum it has just formed; sixteen rows give sixteen independent sums to form at once.
constexpr int32_t kRowsTogether = 16;

// Columns i .. cEnd - 1 of L in the rows r0 .. r0 + kRowsTogether - 1 below the block, all of which reach back past
// the block's first pivot: each takes its sum over the pivots before the block from `lower` (kBlock a row) and adds
// the block's pivots before the column in order, with `block` holding u(k, p) at (k - i) * kBlock + p - i.
template <typename Vector>
inline __attribute__((always_inline)) void LowerRowsTogether(const Band& A, int32_t i, int32_t cEnd, int32_t r0,
                                                             const double* lower, const double* block) {
  constexpr int32_t kLanes = sizeof(Vector) / sizeof(double);
  constexpr int32_t kGroups = kRowsTogether / kLanes;
  Vector l[kBlock][kGroups];  // l(r0 + g * kLanes + lane, i + c) in l[c][g][lane]
  for (int32_t p = i; p < cEnd; ++p) {
    Vector acc[kGroups];
    for (int32_t g = 0; g < kGroups; ++g) Gather(lower + g * kLanes * kBlock + (p - i), kBlock, acc[g]);
    for (int32_t k = i; k < p; ++k) {
      Vector u;
      Gather(block + (k - i) * kBlock + (p - i), 0, u);
      for (int32_t g = 0; g < kGroups; ++g) acc[g] += l[k - i][g] * u;
    }
    Vector pivot;
    Gather(block + (p - i) * kBlock + (p - i), 0, pivot);
    const int64_t down = A.width - 1;  // from (r, p) to (r + 1, p)
    for (int32_t g = 0; g < kGroups; ++g) {
      double* column = &A(r0 + g * kLanes, p);
      Vector a;
      Gather(column, down, a);
      l[p - i][g] = (a - acc[g]) / pivot;
      double values[kLanes];
      std::memcpy(values, &l[p - i][g], sizeof values);
      for (int32_t lane = 0; lane < kLanes; ++lane) column[lane * down] = values[lane];
    }
  }
}

__attribute__((target("avx2"))) void LowerRowsTogetherWide(const Band& A, int32_t i, int32_t cEnd, int32_t r0,
                                                           const double* lower, const double* block) {
  LowerRowsTogether<Double4>(A, i, cEnd, r0, lower, block);
}

// Columns i .. cEnd - 1 of L in the rows end .. reach - 1 below the block; `lower` holds their sums over the pivots
// before the block (kBlock a row, row end first).
void LowerRowsBelow(const Band& A, int32_t i, int32_t cEnd, int32_t end, int32_t reach, const double* lower,
                    const double* block) {
  int32_t r = end;
  // Rows that reach back past the block's first pivot take every column and every pivot before it.
  for (; r + kRowsTogether - 1 < reach && r + kRowsTogether - 1 - A.m <= i; r += kRowsTogether) {
    const double* sums = lower + static_cast<int64_t>(r - end) * kBlock;
    if (HasWideRegisters())
      LowerRowsTogetherWide(A, i, cEnd, r, sums, block);
    else
      LowerRowsTogether<Double2>(A, i, cEnd, r, sums, block);
  }
  for (; r < reach; ++r) {
    const double* sums = lower + static_cast<int64_t>(r - end) * kBlock;
    const double* rowR = &A(r, 0);
    for (int32_t p = std::max(i, r - A.m); p < cEnd; ++p) {
      double s = sums[p - i];
      for (int32_t k = std::max(i, r - A.m); k < p; ++k) s += rowR[k] * block[(k - i) * kBlock + (p - i)];
      A(r, p) = (A(r, p) - s) / block[(p - i) * kBlock + (p - i)];
    }
  }
}

// The whole factorisation, a block of pivots i .. i + kBlock - 1 at a time. `upper` holds the sums of the block's rows
// over all columns they reach (kBlock + m a row, column i first), `lower` those of the rows below the block in the
// block's columns (kBlock a row, row i + kBlock first), `block` the block's own rows of U (kBlock by kBlock).
int FactorBlocked(const Band& A, int32_t n, double* upper, double* lower, double* block) {
  const int32_t m = A.m;
  const int64_t upperWidth = kBlock + m;
  for (int32_t i = 0; i < n; i += kBlock) {
    const int32_t end = std::min(i + kBlock, n);  // the block's pivots: i .. end - 1
    const int32_t reach = std::min(end + m, n);   // rows and columns the block's sums reach: up to reach - 1
    // Over the pivots before the block, all final.
    RectangleSums(A, i, end, i, reach, i, upper, upperWidth);
    RectangleSums(A, end, reach, i, end, i, lower, kBlock);
    // The block's rows of U and, in the block's own rows, its columns of L, pivot by pivot.
    int32_t failed = end;
    for (int32_t p = i; p < end; ++p) {
      // Row p of U: its sums take the block's pivots before p, then come off.
      double* sums = upper + static_cast<int64_t>(p - i) * upperWidth - i;  // sums[c] = S(p, c)
      const int32_t last = std::min(p + m, n - 1);
      for (int32_t k = std::max(i, p - m); k < p; ++k) {
        const double l = A(p, k);
        const int32_t cEnd = std::min(last, k + m);
        const double* rowK = &A(k, 0);
        for (int32_t c = p; c <= cEnd; ++c) sums[c] += l * rowK[c];
      }
      double* rowP = &A(p, 0);
      for (int32_t c = p; c <= last; ++c) rowP[c] -= sums[c];
      for (int32_t c = p; c < end; ++c) block[(p - i) * kBlock + (c - i)] = rowP[c];
      if (p == n - 1) break;
      if (!PivotAccepted(rowP[p])) {
        failed = p;
        break;
      }
      // Column p of L likewise, in the block's rows.
      for (int32_t r = p + 1; r <= std::min(last, end - 1); ++r) {
        double s = upper[static_cast<int64_t>(r - i) * upperWidth + (p - i)];
        const double* rowR = &A(r, 0);
        for (int32_t k = std::max(i, r - m); k < p; ++k) s += rowR[k] * A(k, p);
        A(r, p) = (A(r, p) - s) / rowP[p];
      }
    }
    // The rows below the block depend on the block's rows of U only: their columns come after the pivot loop, up to
    // a pivot that failed (its column is never written).
    LowerRowsBelow(A, i, failed, end, reach, lower, block);
    if (failed < end) return 1;
  }
  return PivotAccepted(A(n - 1, n - 1)) ? 0 : 1;
}

}  // namespace

int FactorBandedLU(double* band, int32_t n, int32_t m) {
  if (n <= 1 || m <= 0) return 0;
  const Band A{band, 2 * static_cast<int64_t>(m) + 1, m};
  if (m < kNarrowBand) {
    const size_t slots = (static_cast<size_t>(m) + 1) * static_cast<size_t>(A.width);
    if (double* s = static_cast<double*>(std::malloc(slots * sizeof(double)))) {
      const int result = FactorNarrowBand(A, n, s);
      std::free(s);
      return result;
    }
  }
  if (m >= kBlockedBand) {
    const size_t upper = static_cast<size_t>(kBlock) * (static_cast<size_t>(kBlock) + static_cast<size_t>(m));
    const size_t lower = static_cast<size_t>(m) * static_cast<size_t>(kBlock);
    const size_t block = static_cast<size_t>(kBlock) * static_cast<size_t>(kBlock);
    if (double* s = static_cast<double*>(std::malloc((upper + lower + block) * sizeof(double)))) {
      const int result = FactorBlocked(A, n, s, s + upper, s + upper + lower);
      std::free(s);
      return result;
    }
  }
  if (!PivotAccepted(A(0, 0))) return 1;
  const int32_t firstLast = std::min(m, n - 1);
  for (int32_t j = 1; j <= firstLast; ++j) A(j, 0) = A(j, 0) / A(0, 0);
  // Sums of a block of rows of U (m + 1 for each) and a gathered column of U (m values).
  const size_t sums = static_cast<size_t>(kBlockRows) * (static_cast<size_t>(m) + 1);
  double* work =
      m < kNarrowBand ? nullptr : static_cast<double*>(std::malloc((sums + static_cast<size_t>(m)) * sizeof(double)));
  if (!work) {
    for (int32_t i = 1; i < n; ++i) {
      UpperRowPlain(A, i, n);
      if (i == n - 1) break;
      if (!PivotAccepted(A(i, i))) return 1;
      LowerColumnPlain(A, i, n);
    }
    return PivotAccepted(A(n - 1, n - 1)) ? 0 : 1;
  }
  double* u = work + sums;
  for (int32_t i = 1; i < n; i += kBlockRows) {
    const int32_t rows = std::min(kBlockRows, n - i);
    UpperRowsAbove(A, i, rows, n, work);
    for (int32_t r = 0; r < rows; ++r) {
      const int32_t row = i + r;
      UpperRowFinish(A, row, i, n, work + static_cast<size_t>(r) * (static_cast<size_t>(m) + 1));
      if (row == n - 1) break;
      if (!PivotAccepted(A(row, row))) {
        std::free(work);
        return 1;
      }
      LowerColumnGathered(A, row, n, u);
    }
  }
  std::free(work);
  return PivotAccepted(A(n - 1, n - 1)) ? 0 : 1;
}

int BandSolve(const double* band, int32_t n, int32_t m, double* b, double* x) {
  if (n <= 0) return 0;
  const Band A{const_cast<double*>(band), 2 * static_cast<int64_t>(std::max(m, 0)) + 1, std::max(m, 0)};
  for (int32_t i = 0; i < n; ++i) {
    double s = 0;
    for (int32_t k = std::max(0, i - A.m); k < i; ++k) s += A(i, k) * x[k];
    x[i] = b[i] - s;
  }
  for (int32_t i = 0; i < n; ++i) b[i] = x[i];
  for (int32_t i = n - 1; i >= 0; --i) {
    double s = 0;
    const int32_t last = std::min(i + A.m, n - 1);
    for (int32_t k = i + 1; k <= last; ++k) s += A(i, k) * x[k];
    const double diagonal = A(i, i);
    x[i] = diagonal != 0 ? (b[i] - s) / diagonal : 0;
  }
  return 0;
}
