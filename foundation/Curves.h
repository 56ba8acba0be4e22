// Bezier curves sampled at equal parameter steps, and interpolating B-spline curves fitted through points and
// evaluated: the polylines of the drawings' curve objects and of the smooth outlines of the 3D code.
#pragma once

#include <cstdint>

#include "foundation/GeometryRecords.h"

inline constexpr int32_t BEZIER_MAX_CONTROL_POINTS = 30;
inline constexpr int32_t BSPLINE_MAX_ORDER = 8;  // degree + 1

// Results of FitBSpline.
inline constexpr int FIT_DONE = 0;
inline constexpr int FIT_BAD_ARGUMENTS = 1;  // too few points for the degree, or a degree outside 1..7
inline constexpr int FIT_SINGULAR = 2;       // zero chord length, or a collocation system without a solution
inline constexpr int FIT_OUT_OF_MEMORY = 3;

// Types of FitBSpline.
inline constexpr int32_t FIT_PLAN = 0;   // x and y fitted, z reported as 0
inline constexpr int32_t FIT_SPACE = 1;  // x, y and z fitted
inline constexpr int32_t FIT_NONE = 2;   // knots only: planar when every z is within GEOM_EPS, no co-ordinate fitted

// A B-spline curve with a clamped knot vector; allocated with the plain allocator, released with FreeBSpline.
struct BSplineCurve {
  int32_t lastControlIndex;  // control points - 1
  int32_t lastKnotIndex;     // control points + degree; the knot array has one more element
  int32_t degree;            // 1 to 7
  int32_t polynomial;        // 1: not rational; 0: the last co-ordinate of each control point is a weight
  int32_t endsDiffer;        // 1 when the first and last fitted points differ, 0 when the curve closes
  int32_t singleSegment;     // 1 for a degree-1 fit through exactly two points
  int32_t planar;            // 1 when the curve lies in the plan (z is reported as 0)
  uint8_t dimension;         // co-ordinates per control point
  double* controlPoints;     // dimension values per control point
  double* knots;             // lastKnotIndex + 1 values, non-decreasing
};

// Writes `samples` points of the Bezier curve of the control points at equal parameter steps, the first at P0 and
// the last at the last control point (a single sample is P0). 0; STATUS_TOO_MANY_CONTROL_POINTS above 30 and
// STATUS_TOO_FEW_CONTROL_POINTS below 3 control points, writing nothing.
int EvaluateBezier(const Point2D* controlPoints, int32_t count, int32_t samples, Point2D* out);

// n! (1 for n below 1); exact in a long double up to well beyond 14.
long double Factorial(int32_t n);

// The knot span of t: the index j with knots[j] <= t < knots[j + 1] (side 1; side -1 takes knots[j] < t <= knots[j
// + 1]), clamped to order - 1 below the first knot and to lastKnotIndex - order at or beyond the last.
int32_t FindKnotSpan(const double* knots, int32_t lastKnotIndex, int32_t order, double t, int side);

// The degree + 1 basis functions of the span that do not vanish at t (Cox-de Boor), then, as asked by the
// derivative order (0, 1 or 2), their first and then their second derivatives: (order + 1) * (degree + 1) values.
// A knot difference of zero contributes nothing. 0; 1, writing nothing, for a degree outside 0..7.
int BSplineBasis(const double* knots, int32_t span, int32_t degree, double t, int32_t derivativeOrder, double* out);

// Fits a curve of the degree through the points (x, y, z triples). Without given knots the parameters are the
// normalised chord lengths and the knots their averages. FIT_DONE with a new record in *out, else the FIT_ failure
// with *out null and everything released.
int FitBSpline(const Point3D* points, int32_t count, int32_t degree, int32_t knotsGiven, const double* parameters,
               const double* knots, int32_t type, BSplineCurve** out);

// The curve's point at parameter t; exactly the first or last control point at the first or last knot, the end
// spans extended beyond them. A rational curve whose weight comes out 0 keeps its unweighted co-ordinates. 0.
int EvaluateNurbs(const BSplineCurve* curve, Point3D& out, double t);

// Frees the control points, the knots and the record; a null record is ignored. 0.
int FreeBSpline(BSplineCurve* curve);
