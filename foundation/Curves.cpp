// Bezier curves sampled at equal parameter steps, and interpolating B-spline curves fitted and evaluated.
#include "foundation/Curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/BandSolver.h"

// Bezier curves

long double Factorial(int32_t n) {
  // 13! is the largest factorial that fits 32 bits; the table covers the control-point counts met in practice.
  static const long double kTable[14] = {1,    1,     2,      6,       24,       120,       720,
                                         5040, 40320, 362880, 3628800, 39916800, 479001600, 6227020800.0L};
  if (n < 1) return 1;
  if (n <= 13) return kTable[n];
  long double f = kTable[13];
  // Past the table the product carries on from 13!, so 15! takes two multiplications.
  for (int32_t i = 14; i <= n; ++i) f *= i;
  return f;
}

// Each output point is the Bernstein sum of the control points, evaluated as a polynomial in the
// ratio of t and 1 - t and then scaled by the larger weight's nth power. The control-point limits
// are tested before the sample count, so a bad count is reported even when no samples are asked
// for.
int EvaluateBezier(const Point2D* controlPoints, int32_t count, int32_t samples, Point2D* out) {
  if (count > BEZIER_MAX_CONTROL_POINTS) return STATUS_TOO_MANY_CONTROL_POINTS;
  if (count < 3) return STATUS_TOO_FEW_CONTROL_POINTS;
  if (samples < 1) return STATUS_DONE;
  const int32_t n = count - 1;
  double binomial[BEZIER_MAX_CONTROL_POINTS];
  // Row n of Pascal's triangle, computed once for all samples; four control points give 1, 3, 3,
  // 1. The count limit above keeps the index inside the array.
  for (int32_t i = 0; i <= n; ++i) binomial[i] = static_cast<double>(Factorial(n) / (Factorial(i) * Factorial(n - i)));
  const double step = samples > 1 ? 1.0 / (samples - 1) : 0;  // one sample is the start of the curve
  for (int32_t k = 0; k < samples; ++k) {
    const double t = k * step;
    Point2D e;
    double scale;
    // Horner's rule in the ratio of the two weights, taken from the end where the ratio stays at most about 1.
    if (t > 0.50000015) {
      // The end coefficients are 1, so the start value needs no binomial. After the loop, term i
      // carries f to the power n - i, and multiplying by t^n turns that into (1 - t)^(n - i) *
      // t^i. Dividing by t is possible because this branch excludes small t.
      const double f = (1 - t) / t;
      e = controlPoints[0];
      for (int32_t i = 1; i <= n; ++i) {
        e.x = binomial[i] * controlPoints[i].x + e.x * f;
        e.y = binomial[i] * controlPoints[i].y + e.y * f;
      }
      scale = std::pow(t, n);
    } else {
      // The mirrored form runs from the last control point down. At t = 0 the ratio is 0, so only
      // the first control point remains and the scale is 1.
      const double f = t / (1 - t);
      e = controlPoints[n];
      for (int32_t i = n - 1; i >= 0; --i) {
        e.x = binomial[i] * controlPoints[i].x + e.x * f;
        e.y = binomial[i] * controlPoints[i].y + e.y * f;
      }
      scale = std::pow(1 - t, n);
    }
    out[k] = Point2D{scale * e.x, scale * e.y};
  }
  return STATUS_DONE;
}

// B-spline basis

int32_t FindKnotSpan(const double* knots, int32_t lastKnotIndex, int32_t order, double t, int side) {
  const int32_t L = lastKnotIndex;
  const int32_t k = order;
  // The negated test also catches a NaN parameter, which would otherwise fail every comparison
  // below.
  if (!(t > knots[0])) return k - 1;
  if (t >= knots[L]) return L - k;
  const bool below = side == -1;
  // With enough knots, a parameter in the upper half is searched downwards from the last span to
  // shorten the scan. Both directions find the same span. With order 3 and knots 0 0 0 0.5 1 1 1,
  // t = 0.5 gives span 3 for side 1 and span 2 for side -1.
  if (3 * k < L && t > (knots[0] + knots[L]) / 2) {
    int32_t j = L - k;
    while (j > k - 1 && !(below ? t > knots[j] : t >= knots[j])) --j;
    return j;
  }
  int32_t j = k;
  while (j < L && (below ? t > knots[j] : t >= knots[j])) ++j;
  return j - 1;
}

namespace {

// A knot difference of zero (repeated knots) makes its term vanish, by the usual 0/0 = 0 convention of the basis.
double Quotient(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

// Builds the basis degree by degree in a triangular table, then combines its lower-degree entries
// into derivatives. The caller must supply a span whose neighbours from span + 1 - degree to span
// + degree exist in the knot array, and an output block large enough for the clamped derivative
// order.
int BSplineBasis(const double* knots, int32_t span, int32_t degree, double t, int32_t derivativeOrder, double* out) {
  constexpr int kMax = BSPLINE_MAX_ORDER;
  const int32_t p = degree;
  if (p < 0 || p >= kMax) return 1;
  const int32_t d = std::clamp(derivativeOrder, 0, 2);
  const double* U = knots;
  const int32_t i = span;
  // On and above the diagonal, column j holds the basis values of degree j; below it, row j holds
  // the knot differences that divided them.
  double ndu[kMax][kMax];
  double left[kMax], right[kMax];
  ndu[0][0] = 1;
  for (int32_t j = 1; j <= p; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
    // Each lower-degree value is split between two neighbours, and saved carries the right-hand
    // share to the next entry. For degree 1, knots 0 0 1 1, span 1 and t = 0.25, the values become
    // 0.75 and 0.25.
    double saved = 0;
    for (int32_t r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];  // knot differences, kept for the derivatives
      const double temp = Quotient(ndu[r][j - 1], ndu[j][r]);
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int32_t j = 0; j <= p; ++j) out[j] = ndu[j][p];
  // The derivative rows are cleared first because orders above the degree are not computed below
  // and must read as 0.
  for (int32_t k = 1; k <= d; ++k)
    for (int32_t j = 0; j <= p; ++j) out[k * (p + 1) + j] = 0;
  const int32_t dd = std::min(d, p);
  // Two alternating rows of difference coefficients: row s1 holds those of derivative order k - 1,
  // from which row s2 is filled for order k. The swap at the end of each pass makes the new row
  // the source of the next.
  double a[2][kMax];
  for (int32_t r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1;
    for (int32_t k = 1; k <= dd; ++k) {
      double value = 0;
      const int32_t rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = Quotient(a[s1][0], ndu[pk + 1][rk]);
        value = a[s2][0] * ndu[rk][pk];
      }
      // These limits keep rk + j between 0 and pk, so only basis functions that exist at the lower
      // degree enter the sum.
      const int32_t j1 = rk >= -1 ? 1 : -rk;
      const int32_t j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int32_t j = j1; j <= j2; ++j) {
        a[s2][j] = Quotient(a[s1][j] - a[s1][j - 1], ndu[pk + 1][rk + j]);
        value += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = Quotient(-a[s1][k - 1], ndu[pk + 1][r]);
        value += a[s2][k] * ndu[r][pk];
      }
      out[k * (p + 1) + r] = value;
      std::swap(s1, s2);
    }
  }
  // The loop above leaves out the degree factors. For degree 3, first derivatives are multiplied
  // by 3 and second derivatives by 3 * 2 = 6.
  double factor = p;
  for (int32_t k = 1; k <= dd; ++k) {
    for (int32_t j = 0; j <= p; ++j) out[k * (p + 1) + j] *= factor;
    factor *= p - k;
  }
  return 0;
}

// Fitting

namespace {

// Only dimension 2 ignores z; the knots-only type passes 0 and so measures its chords in space.
double Distance(const Point3D& a, const Point3D& b, int dimension) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = dimension == 2 ? 0 : b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Coordinate(const Point3D& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

// Frees whatever of the fit's blocks exist and reports the failure.
int FailFit(int code, BSplineCurve* curve, double* work1, double* work2, double* work3) {
  std::free(work1);
  std::free(work2);
  std::free(work3);
  FreeBSpline(curve);
  return code;
}

}  // namespace

// Chooses a parameter per point and a knot vector, then solves for control points that make the
// curve pass through each point at its parameter. Given arrays are copied without checks:
// parameters needs count values and knots needs count + degree + 1. The caller owns the returned
// record.
int FitBSpline(const Point3D* points, int32_t count, int32_t degree, int32_t knotsGiven, const double* parameters,
               const double* knots, int32_t type, BSplineCurve** out) {
  *out = nullptr;
  const int32_t n = degree;
  const int32_t c = count;
  // A degree below 1 has no averaged knots (they divide by the degree); it is refused like one above 7.
  if (!points || n < 1 || n + 1 > BSPLINE_MAX_ORDER || c < n + 1) return FIT_BAD_ARGUMENTS;
  if (knotsGiven && (!parameters || !knots)) return FIT_BAD_ARGUMENTS;

  // Zeroed memory leaves both array pointers null, so the failure path can release a partly built
  // record.
  auto* curve = static_cast<BSplineCurve*>(std::calloc(1, sizeof(BSplineCurve)));
  if (!curve) return FIT_OUT_OF_MEMORY;
  curve->lastControlIndex = c - 1;
  curve->lastKnotIndex = c + n;
  curve->degree = n;
  curve->polynomial = 1;
  const Point3D& first = points[0];
  const Point3D& lastPoint = points[c - 1];
  const double dx = lastPoint.x - first.x, dy = lastPoint.y - first.y, dz = lastPoint.z - first.z;
  // The squared distance is compared, so ends within 1e-7 of each other count as closed. z takes
  // part even in a plan fit.
  curve->endsDiffer = dx * dx + dy * dy + dz * dz > 1e-14 ? 1 : 0;
  curve->singleSegment = 0;
  int dimension;
  if (type == FIT_PLAN) {
    dimension = 2;
    curve->planar = 1;
  } else if (type == FIT_SPACE) {
    dimension = 3;
    curve->planar = 0;
  } else {
    dimension = 0;
    curve->planar = 1;
    for (int32_t i = 0; i < c; ++i)
      if (std::fabs(points[i].z) > GEOM_EPS) curve->planar = 0;
  }
  curve->dimension = static_cast<uint8_t>(dimension);

  const int32_t knotCount = c + n + 1;
  curve->knots = static_cast<double*>(std::malloc(static_cast<size_t>(knotCount) * sizeof(double)));
  // At least one value is requested, because a zero-sized malloc may return null and would look
  // like a lack of memory when no co-ordinates are fitted.
  const size_t controlValues = static_cast<size_t>(std::max(1, c * dimension));
  curve->controlPoints = static_cast<double*>(std::malloc(controlValues * sizeof(double)));
  double* s = static_cast<double*>(std::malloc(static_cast<size_t>(c) * sizeof(double)));
  if (!curve->knots || !curve->controlPoints || !s) return FailFit(FIT_OUT_OF_MEMORY, curve, s, nullptr, nullptr);

  // Parameters and knots
  if (knotsGiven) {
    std::memcpy(curve->knots, knots, static_cast<size_t>(knotCount) * sizeof(double));
    std::memcpy(s, parameters, static_cast<size_t>(c) * sizeof(double));
  } else {
    s[0] = 0;
    for (int32_t i = 1; i < c; ++i) s[i] = s[i - 1] + Distance(points[i - 1], points[i], dimension);
    const double total = s[c - 1];
    // Coinciding points give no length to normalise by, so this return also prevents a division by
    // zero.
    if (total <= GEOM_EPS) return FailFit(FIT_SINGULAR, curve, s, nullptr, nullptr);
    for (int32_t i = 0; i < c; ++i) s[i] /= total;
    for (int32_t j = 0; j <= n; ++j) curve->knots[j] = 0;
    // Each interior knot is the mean of degree consecutive parameters. Five points of degree 3
    // have one, knots[4] = (s[1] + s[2] + s[3]) / 3, between four zeros and four ones. With degree
    // + 1 points the loop does not run.
    for (int32_t j = 0; j <= c - n - 2; ++j) {
      double sum = 0;
      for (int32_t q = 1; q <= n; ++q) sum += s[j + q];
      curve->knots[n + 1 + j] = sum / n;
    }
    for (int32_t j = c; j <= c + n; ++j) curve->knots[j] = 1;
  }

  // For degree 1 the averaged interior knots equal the parameters themselves, so the points serve
  // directly as control points and no system is needed.
  if (n == 1) {
    for (int32_t i = 0; i < c; ++i)
      for (int axis = 0; axis < dimension; ++axis)
        curve->controlPoints[i * dimension + axis] = Coordinate(points[i], axis);
    curve->singleSegment = c == 2 ? 1 : 0;
    std::free(s);
    *out = curve;
    return FIT_DONE;
  }

  // The collocation system: one row per point, the basis functions of its parameter's span in its columns.
  const int32_t w = n - 1;
  const int64_t width = 2 * w + 1;
  // Row i stores only columns i - w to i + w, with the diagonal at offset w. For degree 3, w is 2
  // and the width 5, so row 4, column 3 lies at 4 * 5 + 2 - 1 = 21.
  double* band = static_cast<double*>(std::calloc(static_cast<size_t>(c * width), sizeof(double)));
  double* rhs = static_cast<double*>(std::malloc(2 * static_cast<size_t>(c) * sizeof(double)));
  if (!band || !rhs) return FailFit(FIT_OUT_OF_MEMORY, curve, s, band, rhs);
  // The first and last rows are identity rows: the end control points are the end points
  // themselves, whatever end parameters were given.
  band[w] = 1;
  band[(c - 1) * width + w] = 1;
  double basis[3 * BSPLINE_MAX_ORDER];
  for (int32_t i = 1; i < c - 1; ++i) {
    const int32_t span = FindKnotSpan(curve->knots, c + n, n + 1, s[i], 1);
    BSplineBasis(curve->knots, span, n, s[i], 0, basis);
    for (int32_t q = 0; q <= n; ++q) {
      const int32_t column = span - n + q;
      if (column >= 0 && column < c && std::abs(column - i) <= w) {
        band[i * width + w + (column - i)] = basis[q];
      } else if (std::fabs(basis[q]) > BAND_PIVOT_TOLERANCE) {
        // Only given knots can put a point's basis outside the band; such a system is not the one this fit solves.
        return FailFit(FIT_SINGULAR, curve, s, band, rhs);
      }
    }
  }
  // The matrix depends only on parameters and knots, so one factorisation serves every axis.
  if (FactorBandedLU(band, c, w) != 0) return FailFit(FIT_SINGULAR, curve, s, band, rhs);
  // The solution uses the second half of the rhs block and is released with it.
  double* x = rhs + c;
  for (int axis = 0; axis < dimension; ++axis) {
    for (int32_t i = 0; i < c; ++i) rhs[i] = Coordinate(points[i], axis);
    BandSolve(band, c, w, rhs, x);
    for (int32_t i = 0; i < c; ++i) curve->controlPoints[i * dimension + axis] = x[i];
  }
  std::free(s);
  std::free(band);
  std::free(rhs);
  *out = curve;
  return FIT_DONE;
}

// Evaluation

int EvaluateNurbs(const BSplineCurve* curve, Point3D& out, double t) {
  if (!curve || !curve->knots) return 0;
  const int dimension = curve->dimension;
  double coords[4] = {0, 0, 0, 0};
  const int used = std::min(dimension, 4);
  const int32_t last = curve->lastControlIndex;
  const double* P = curve->controlPoints;
  if (dimension > 0 && P) {
    // The exact comparisons return the end control points without rounding from the basis sum.
    if (t == curve->knots[0]) {
      for (int a = 0; a < used; ++a) coords[a] = P[a];
    } else if (t == curve->knots[curve->lastKnotIndex]) {
      for (int a = 0; a < used; ++a) coords[a] = P[static_cast<int64_t>(last) * dimension + a];
    } else {
      const int32_t p = curve->degree;
      const int32_t span = FindKnotSpan(curve->knots, curve->lastKnotIndex, p + 1, t, 1);
      double basis[3 * BSPLINE_MAX_ORDER];
      if (BSplineBasis(curve->knots, span, p, t, 0, basis) == 0) {
        for (int32_t j = 0; j <= p; ++j) {
          const int64_t index = span - p + j;
          // Skips control points that do not exist, which an irregular knot vector could otherwise
          // address.
          if (index < 0 || index > last) continue;
          for (int a = 0; a < used; ++a) coords[a] += basis[j] * P[index * dimension + a];
        }
      }
    }
  }
  double result[3] = {coords[0], coords[1], curve->planar ? 0 : coords[2]};
  // The weighted sum is divided by the interpolated weight, but control points are never
  // multiplied by theirs here, so a rational curve must store co-ordinates already multiplied by
  // the weight.
  if (!curve->polynomial && dimension > 0) {
    const double weight = coords[dimension - 1];
    if (weight != 0)
      for (int a = 0; a < std::min(dimension - 1, 3); ++a) result[a] /= weight;
  }
  out = Point3D{result[0], result[1], result[2]};
  return 0;
}

// Both arrays must go before the record that holds their pointers.
int FreeBSpline(BSplineCurve* curve) {
  if (!curve) return 0;
  std::free(curve->controlPoints);
  std::free(curve->knots);
  std::free(curve);
  return 0;
}
