// Tests of the curves against evaluations written from the textbook definitions (de Casteljau, Cox-de Boor).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/Curves.h"

namespace {

// de Casteljau: repeated linear interpolation of the control polygon.
Point2D DeCasteljau(std::vector<Point2D> p, double t) {
  // The control points arrive by value, so each pass can overwrite its own copy. Going upwards,
  // p[i + 1] still holds the value of the previous level when p[i] is replaced. The vector must
  // hold at least one point, or size() - 1 wraps round.
  for (size_t level = p.size() - 1; level > 0; --level)
    for (size_t i = 0; i < level; ++i) p[i] = {(1 - t) * p[i].x + t * p[i + 1].x, (1 - t) * p[i].y + t * p[i + 1].y};
  return p[0];
}

// Cox-de Boor: N(i, 0) is 1 on [u_i, u_i+1) (the last non-empty span also at its end), and
// N(i, p) = (t - u_i) / (u_i+p - u_i) N(i, p-1) + (u_i+p+1 - t) / (u_i+p+1 - u_i+1) N(i+1, p-1), 0/0 taken as 0.
double CoxDeBoor(const std::vector<double>& u, int i, int p, double t) {
  if (p == 0) {
    if (u[i] <= t && t < u[i + 1]) return 1;
    // The half-open test leaves t at the very last knot in no span, and the basis would then sum
    // to 0 there. With knots 0, 0, 0, 0.5, 1, 1, 1 and t = 1 only i = 3, the span from 0.5 to 1,
    // passes this test; the empty spans after it fail on u[i] < u[i + 1].
    const bool lastSpan = t == u.back() && u[i] < u[i + 1] && u[i + 1] == u.back();
    return lastSpan ? 1 : 0;
  }
  double value = 0;
  if (u[i + p] != u[i]) value += (t - u[i]) / (u[i + p] - u[i]) * CoxDeBoor(u, i, p - 1, t);
  if (u[i + p + 1] != u[i + 1]) value += (u[i + p + 1] - t) / (u[i + p + 1] - u[i + 1]) * CoxDeBoor(u, i + 1, p - 1, t);
  return value;
}

// Derivatives by the textbook recursion N'(i, p) = p / (u_i+p - u_i) N(i, p-1) - p / (u_i+p+1 - u_i+1) N(i+1, p-1).
double CoxDeBoorDerivative(const std::vector<double>& u, int i, int p, double t, int order) {
  // The order is tested before the degree, so a degree 0 function asked for its plain value still
  // gives 1 or 0. Only a real derivative of that piecewise constant function falls through to the
  // 0 below.
  if (order == 0) return CoxDeBoor(u, i, p, t);
  if (p == 0) return 0;
  double value = 0;
  if (u[i + p] != u[i]) value += p / (u[i + p] - u[i]) * CoxDeBoorDerivative(u, i, p - 1, t, order - 1);
  if (u[i + p + 1] != u[i + 1])
    value -= p / (u[i + p + 1] - u[i + 1]) * CoxDeBoorDerivative(u, i + 1, p - 1, t, order - 1);
  return value;
}

// The curve's point from its record by the textbook sum over every basis function.
Point3D TextbookPoint(const BSplineCurve& curve, double t) {
  // Both indices of the record are those of the last element, not counts, hence the + 1 here and
  // the <= in the loop over the control points.
  const std::vector<double> u(curve.knots, curve.knots + curve.lastKnotIndex + 1);
  // All three coordinates start at 0, so a curve of dimension 2 gives z = 0. The array limits the
  // dimension to 3.
  double c[3] = {0, 0, 0};
  for (int i = 0; i <= curve.lastControlIndex; ++i) {
    const double N = CoxDeBoor(u, i, curve.degree, t);
    for (int a = 0; a < curve.dimension; ++a) c[a] += N * curve.controlPoints[i * curve.dimension + a];
  }
  return {c[0], c[1], c[2]};
}

// Gives repeatable points from a fixed seed. x grows by at least 0.2 at each step, so neighbouring
// points never coincide and every chord has a positive length, which keeps chord-length parameters
// strictly increasing.
std::vector<Point3D> RandomPoints(int count, uint32_t seed, bool space) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> step(0.2, 3), jitter(-2, 2);
  std::vector<Point3D> points;
  double x = 0;
  for (int i = 0; i < count; ++i) {
    x += step(random);
    // Braced initialisers are evaluated from left to right, so y takes its random number before z.
    // A plane set draws none for z and therefore follows another sequence than a space set with
    // the same seed.
    points.push_back({x, jitter(random), space ? jitter(random) : 0});
  }
  return points;
}

}  // namespace

// Bezier

TEST(Curves, BezierSamplesAgreeWithDeCasteljau) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-100, 100);
  // The counts run from 3 to 30, the smallest and largest that the limits test below finds
  // accepted.
  for (int count : {3, 4, 7, 12, 20, 30}) {
    std::vector<Point2D> control(count);
    for (Point2D& p : control) p = {value(random), value(random)};
    const int samples = 41;
    std::vector<Point2D> out(samples);
    ASSERT_EQ(EvaluateBezier(control.data(), count, samples, out.data()), 0);
    for (int k = 0; k < samples; ++k) {
      // 41 samples have 40 steps between them, so sample k lies at k / 40 and the first and last
      // samples fall on the ends of the curve.
      const Point2D expected = DeCasteljau(control, k / 40.0);
      EXPECT_NEAR(out[k].x, expected.x, 1e-9) << count << " points, sample " << k;
      EXPECT_NEAR(out[k].y, expected.y, 1e-9) << count << " points, sample " << k;
    }
    EXPECT_NEAR(out[0].x, control[0].x, 1e-12);
    EXPECT_NEAR(out[samples - 1].y, control[count - 1].y, 1e-9);
  }
}

TEST(Curves, BezierOfThreePointsAndItsLimits) {
  const Point2D control[3] = {{0, 0}, {1, 2}, {2, 0}};
  Point2D out[3];
  ASSERT_EQ(EvaluateBezier(control, 3, 3, out), 0);
  EXPECT_EQ(out[0].x, 0);
  EXPECT_EQ(out[0].y, 0);
  // At t = 0.5 the weights are 0.25, 0.5 and 0.25: x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2 = 1.
  EXPECT_DOUBLE_EQ(out[1].x, 1);
  EXPECT_DOUBLE_EQ(out[1].y, 1);
  EXPECT_DOUBLE_EQ(out[2].x, 2);
  EXPECT_DOUBLE_EQ(out[2].y, 0);

  std::vector<Point2D> many(31, Point2D{1, 1});
  Point2D untouched[2] = {{9, 9}, {9, 9}};
  // 31 points are one too many and 2 are one too few, each with its own code. A refused call must
  // leave the output as it was, which the 9s show.
  EXPECT_EQ(EvaluateBezier(many.data(), 31, 2, untouched), 45);
  EXPECT_EQ(EvaluateBezier(many.data(), 2, 2, untouched), 46);
  EXPECT_EQ(untouched[0].x, 9);
  // One sample has no step between samples: it is the start of the curve, not a division by zero.
  Point2D single{9, 9};
  ASSERT_EQ(EvaluateBezier(control, 3, 1, &single), 0);
  EXPECT_EQ(single.x, 0);
  EXPECT_EQ(single.y, 0);
  // Zero samples is a success that writes nothing, unlike the refusals above.
  EXPECT_EQ(EvaluateBezier(control, 3, 0, untouched), 0);
  EXPECT_EQ(untouched[0].x, 9);
}

TEST(Curves, FactorialsAreExact) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(5), 120);
  // 13! is the first factorial beyond 32 bits and 20! the last that fits a signed 64-bit integer,
  // so a narrower intermediate result would show here. A negative argument gives 1, as 0 does.
  EXPECT_EQ(Factorial(13), 6227020800.0L);
  EXPECT_EQ(Factorial(14), 87178291200.0L);
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  EXPECT_EQ(Factorial(-3), 1);
}

// Basis

TEST(Curves, KnotSpans) {
  const double knots[] = {0, 0, 0, 0.5, 1, 1, 1};
  struct Case {
    double t;
    int span;
  };
  // With two non-empty spans, 2 from 0 to 0.5 and 3 from 0.5 to 1, a value on the inner knot
  // belongs to the span it starts. Values below the range, such as -1, give the first non-empty
  // span; the end knot and values above it give the last.
  const Case cases[] = {{0.25, 2}, {0.5, 3}, {1, 3}, {-1, 2}, {0, 2}, {0.75, 3}, {2, 3}};
  for (const Case& c : cases) EXPECT_EQ(FindKnotSpan(knots, 6, 3, c.t, 1), c.span) << c.t;
  // The last argument chooses the side at a knot: with -1 the value 0.5 belongs to span 2, which
  // ends there, instead of span 3.
  EXPECT_EQ(FindKnotSpan(knots, 6, 3, 0.5, -1), 2);
  // A long knot vector searched from its far end.
  std::vector<double> u = {0, 0, 0};
  for (int i = 1; i < 20; ++i) u.push_back(i / 20.0);
  u.insert(u.end(), {1, 1, 1});
  const int last = static_cast<int>(u.size()) - 1;
  // 0.5 is itself one of the knots (10 / 20), so it checks that the lower bound is included and
  // the upper one is not.
  for (double t : {0.01, 0.33, 0.5, 0.51, 0.77, 0.999}) {
    const int span = FindKnotSpan(u.data(), last, 3, t, 1);
    EXPECT_LE(u[span], t);
    EXPECT_LT(t, u[span + 1]);
  }
}

TEST(Curves, BasisAndDerivativesAgreeWithCoxDeBoor) {
  // Eight equal knots at each end leave room for every degree up to 7. The spans found lie between
  // 7 and 13, so the lowest function index, span - p, is never below 0, and the highest knot read,
  // span + p + 1, is at most 21, the last one.
  const std::vector<double> u = {0, 0, 0, 0, 0, 0, 0, 0, 0.1, 0.25, 0.3, 0.55, 0.6, 0.9, 1, 1, 1, 1, 1, 1, 1, 1};
  const int last = static_cast<int>(u.size()) - 1;
  for (int p = 0; p <= 7; ++p) {
    for (double t : {0.0, 0.05, 0.25, 0.31, 0.58, 0.89, 0.95}) {
      const int span = FindKnotSpan(u.data(), last, 8, t, 1);  // spans in the interior of the padded vector
      // Three rows, for the value and two derivatives, of at most 8 functions each. Rows are
      // packed at p + 1 entries, so function j of a derivative is at order * (p + 1) + j.
      double out[3 * 8];
      ASSERT_EQ(BSplineBasis(u.data(), span, p, t, 2, out), 0);
      for (int j = 0; j <= p; ++j) {
        // Only the p + 1 functions from span - p to span differ from 0 on a span, and the routine
        // returns just these. Their numbers in the whole knot vector are needed for the textbook
        // recursion.
        const int i = span - p + j;
        for (int order = 0; order <= 2; ++order) {
          const double expected = CoxDeBoorDerivative(u, i, p, t, order);
          // The tolerance grows with the expected value, because second derivatives of high degree
          // on short spans are large and carry a proportional rounding error.
          EXPECT_NEAR(out[order * (p + 1) + j], expected, 1e-8 * (1 + std::fabs(expected)))
              << "degree " << p << " t " << t << " function " << j << " derivative " << order;
        }
      }
    }
  }
  double out[3 * 8];
  // Degree 8 is one more than the routine takes, and is answered with 1 instead of a result.
  EXPECT_EQ(BSplineBasis(u.data(), 8, 8, 0.2, 0, out), 1);
}

TEST(Curves, RepeatedKnotsGiveNoNaN) {
  const double knots[] = {0, 0, 0.5, 0.5, 1, 1};
  // Two functions of degree 1 in three rows. The second derivative is of higher order than the
  // degree, and must come out finite too.
  double out[6];
  ASSERT_EQ(BSplineBasis(knots, 2, 1, 0.5, 2, out), 0);  // the empty span [0.5, 0.5)
  for (double v : out) EXPECT_TRUE(std::isfinite(v));
}

// Fitting

TEST(Curves, FitOfTheSpecimenCurvePassesThroughItsPoints) {
  const Point3D points[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  BSplineCurve* curve = nullptr;
  ASSERT_EQ(FitBSpline(points, 4, 2, 0, nullptr, nullptr, FIT_PLAN, &curve), FIT_DONE);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->lastControlIndex, 3);
  EXPECT_EQ(curve->lastKnotIndex, 6);
  EXPECT_EQ(curve->dimension, 2);
  EXPECT_EQ(curve->planar, 1);
  EXPECT_EQ(curve->endsDiffer, 1);
  const double r2 = std::sqrt(2.0);
  // All three chords have the length of the root of 2, so the parameters are 0, 1/3, 2/3 and 1.
  // The single inner knot is the mean of the two inner parameters, 0.5.
  const double s1 = r2 / (3 * r2), s2 = 2 * r2 / (3 * r2);
  const double expectedKnots[] = {0, 0, 0, (s1 + s2) / 2, 1, 1, 1};
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(curve->knots[k], expectedKnots[k], 1e-15) << k;
  const double params[] = {0, s1, s2, 1};
  for (int k = 0; k < 4; ++k) {
    // The fit and the evaluator are judged apart: if the textbook sum misses a point the fit is
    // wrong, and if only EvaluateNurbs misses it the evaluator is.
    const Point3D textbook = TextbookPoint(*curve, params[k]);
    Point3D evaluated{};
    EvaluateNurbs(curve, evaluated, params[k]);
    EXPECT_NEAR(textbook.x, points[k].x, 1e-12) << k;
    EXPECT_NEAR(textbook.y, points[k].y, 1e-12) << k;
    EXPECT_NEAR(evaluated.x, points[k].x, 1e-12) << k;
    EXPECT_NEAR(evaluated.y, points[k].y, 1e-12) << k;
    EXPECT_EQ(evaluated.z, 0);
  }
  FreeBSpline(curve);
}

TEST(Curves, FitsOfEveryDegreePassThroughThePointsAndEvaluateLikeTheTextbook) {
  for (int32_t type : {FIT_PLAN, FIT_SPACE}) {
    for (int degree = 1; degree <= 7; ++degree) {
      // 4 * degree + 1 points, from 5 for degree 1 to 29 for degree 7, so every fit has inner
      // knots.
      const int count = degree + 1 + 3 * degree;
      const std::vector<Point3D> points = RandomPoints(count, 31 * degree + type, type == FIT_SPACE);
      BSplineCurve* curve = nullptr;
      ASSERT_EQ(FitBSpline(points.data(), count, degree, 0, nullptr, nullptr, type, &curve), FIT_DONE) << degree;
      // The parameters of the points, recomputed from the chord lengths.
      std::vector<double> s(count, 0);
      for (int i = 1; i < count; ++i) {
        const double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        // A plane fit measures its chords in x and y alone; the parameters here must follow the
        // same rule or the curve would be sampled beside its points.
        const double dz = type == FIT_SPACE ? points[i].z - points[i - 1].z : 0;
        s[i] = s[i - 1] + std::sqrt(dx * dx + dy * dy + dz * dz);
      }
      // The total is the last element and is divided last, by itself. Until then it is the
      // unchanged divisor of all the others.
      for (double& v : s) v /= s.back();
      for (int i = 0; i < count; ++i) {
        const Point3D p = TextbookPoint(*curve, s[i]);
        EXPECT_NEAR(p.x, points[i].x, 1e-9) << "degree " << degree << " point " << i;
        EXPECT_NEAR(p.y, points[i].y, 1e-9) << "degree " << degree << " point " << i;
        if (type == FIT_SPACE) {
          EXPECT_NEAR(p.z, points[i].z, 1e-9) << "degree " << degree << " point " << i;
        }
      }
      // These parameters fall between the points, where the control polygon and knots alone decide
      // the result, so the evaluator is compared with the textbook sum.
      for (double t : {0.013, 0.2, 0.5, 0.77, 0.999}) {
        const Point3D expected = TextbookPoint(*curve, t);
        Point3D actual{};
        EvaluateNurbs(curve, actual, t);
        EXPECT_NEAR(actual.x, expected.x, 1e-10) << "degree " << degree << " t " << t;
        EXPECT_NEAR(actual.y, expected.y, 1e-10) << "degree " << degree << " t " << t;
        EXPECT_NEAR(actual.z, type == FIT_SPACE ? expected.z : 0, 1e-10) << "degree " << degree << " t " << t;
      }
      Point3D first{}, lastPoint{};
      EvaluateNurbs(curve, first, 0);
      EvaluateNurbs(curve, lastPoint, 1);
      // The ends are compared exactly: the curve has to start and finish on the given coordinates
      // without any rounding.
      EXPECT_EQ(first.x, points[0].x);
      EXPECT_EQ(first.y, points[0].y);
      EXPECT_EQ(lastPoint.x, points[count - 1].x);
      EXPECT_EQ(lastPoint.y, points[count - 1].y);
      FreeBSpline(curve);
    }
  }
}

TEST(Curves, FitFailuresReportTheirCodeAndNoCurve) {
  const std::vector<Point3D> points = RandomPoints(12, 5, false);
  const std::vector<Point3D> same(6, Point3D{2, 3, 0});
  struct Case {
    const char* name;
    const Point3D* points;
    int count;
    int degree;
    int result;
  };
  // A fit needs at least degree + 1 points, so 3 points are too few for degree 3. Equal points
  // pass that check, but their total chord length is 0 and gives no parameters.
  const Case cases[] = {{"degree 8", points.data(), 12, 8, FIT_BAD_ARGUMENTS},
                        {"degree 0", points.data(), 12, 0, FIT_BAD_ARGUMENTS},
                        {"too few points", points.data(), 3, 3, FIT_BAD_ARGUMENTS},
                        {"all points equal", same.data(), 6, 3, FIT_SINGULAR},
                        {"all points equal, degree 1", same.data(), 6, 1, FIT_SINGULAR}};
  for (const Case& c : cases) {
    // Starting from a non-null pointer proves that a failed fit itself sets the result to null.
    // The pointer is only compared, never followed.
    BSplineCurve* curve = reinterpret_cast<BSplineCurve*>(&curve);  // any non-null value
    EXPECT_EQ(FitBSpline(c.points, c.count, c.degree, 0, nullptr, nullptr, FIT_PLAN, &curve), c.result) << c.name;
    EXPECT_EQ(curve, nullptr) << c.name;
  }
}

TEST(Curves, DegreeOneFitsThroughTwoPointsAreOneSegment) {
  const Point3D points[] = {{0, 0, 1}, {4, 3, 2}};
  BSplineCurve* curve = nullptr;
  ASSERT_EQ(FitBSpline(points, 2, 1, 0, nullptr, nullptr, FIT_SPACE, &curve), FIT_DONE);
  EXPECT_EQ(curve->singleSegment, 1);
  EXPECT_EQ(curve->planar, 0);
  Point3D mid{};
  EvaluateNurbs(curve, mid, 0.5);
  EXPECT_DOUBLE_EQ(mid.x, 2);
  EXPECT_DOUBLE_EQ(mid.y, 1.5);
  EXPECT_DOUBLE_EQ(mid.z, 1.5);
  FreeBSpline(curve);
  EXPECT_EQ(FreeBSpline(nullptr), 0);
}

TEST(Curves, ClosedCurvesAndKnotsOnlyFits) {
  // The fifth point repeats the first, which makes the ends equal and endsDiffer 0.
  const Point3D ring[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  BSplineCurve* curve = nullptr;
  ASSERT_EQ(FitBSpline(ring, 5, 3, 0, nullptr, nullptr, FIT_NONE, &curve), FIT_DONE);
  EXPECT_EQ(curve->endsDiffer, 0);
  EXPECT_EQ(curve->dimension, 0);
  EXPECT_EQ(curve->planar, 1);
  Point3D p{9, 9, 9};
  EvaluateNurbs(curve, p, 0.5);  // nothing fitted: the origin, not garbage
  EXPECT_EQ(p.x, 0);
  FreeBSpline(curve);
}

TEST(Curves, GivenKnotsAndParametersAreUsed) {
  const Point3D points[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  const double knots[] = {0, 0, 0, 0.5, 1, 1, 1};
  // Chord lengths would give about 0.345 and 0.655 for the inner points, so a fit that ignored
  // these parameters would miss the points at 0.3 and 0.7.
  const double params[] = {0, 0.3, 0.7, 1};
  BSplineCurve* curve = nullptr;
  ASSERT_EQ(FitBSpline(points, 4, 2, 1, params, knots, FIT_PLAN, &curve), FIT_DONE);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(curve->knots[k], knots[k]);
  for (int i = 0; i < 4; ++i) {
    Point3D p{};
    EvaluateNurbs(curve, p, params[i]);
    EXPECT_NEAR(p.x, points[i].x, 1e-12);
    EXPECT_NEAR(p.y, points[i].y, 1e-12);
  }
  FreeBSpline(curve);
}

TEST(Curves, GivenKnotsThatPutABasisOutsideTheBandAreRefused) {
  // With these parameters the second point's span reaches two columns right of its row, beyond the band of a
  // quadratic fit; solving the banded system would give a curve that misses the points.
  const Point3D points[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  const double knots[] = {0, 0, 0, 0.5, 1, 1, 1};
  // 0.9 lies in span 3, where functions 1 to 3 of degree 2 differ from 0. The second point is row
  // 1, so its entries reach column 3.
  const double params[] = {0, 0.9, 0.95, 1};
  BSplineCurve* curve = nullptr;
  EXPECT_EQ(FitBSpline(points, 4, 2, 1, params, knots, FIT_PLAN, &curve), FIT_SINGULAR);
  EXPECT_EQ(curve, nullptr);
}

TEST(Curves, RationalCurvesDivideByTheirWeightUnlessItVanishes) {
  double control[] = {0, 1, 4, 2};  // (weighted x, weight) pairs of a degree-1 curve: the points x = 0 and x = 2
  double knots[] = {0, 0, 1, 1};
  // The record only borrows the two local arrays, so it is not handed to FreeBSpline.
  BSplineCurve curve{1, 3, 1, 0, 1, 1, 1, 2, control, knots};
  Point3D p{};
  EvaluateNurbs(&curve, p, 0.5);  // weighted x 2, weight 1.5
  EXPECT_DOUBLE_EQ(p.x, 2 / 1.5);
  // With both weights 0 the weighted x at 0.5 is (1 + 3) / 2 = 2, and it is returned undivided.
  double zeroWeights[] = {1, 0, 3, 0};
  curve.controlPoints = zeroWeights;
  EvaluateNurbs(&curve, p, 0.5);
  EXPECT_TRUE(std::isfinite(p.x));
  EXPECT_DOUBLE_EQ(p.x, 2);
}
