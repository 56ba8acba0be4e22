// Banded linear systems: the in-place LU factorisation without pivoting and the substitution that reads it.
#include "foundation/BandSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
