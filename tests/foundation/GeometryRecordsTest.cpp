// The geometry records, the tolerance rule and its thresholds, and the constructors and normalisers.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/GeometryRecords.h"

// Tolerance and thresholds

TEST(GeometryTolerance, ThresholdsAreTheirFormulaInDoublePrecision) {
  // tol(v) is (|v| + 1) * 1e-7, so tol(0) is 1e-7 and tol(1) is 2e-7. The comparison is exact: a
  // constant typed as a rounded decimal or kept in single precision could differ in its last bits
  // and fail.
  EXPECT_EQ(TOL_BELOW_ZERO, 0 - tol(0));
  EXPECT_EQ(TOL_ONE, tol(1));
  EXPECT_EQ(TOL_TWO, tol(2));
  EXPECT_EQ(TOL_THREE, tol(3));
  EXPECT_EQ(ONE_PLUS_TOL, 1 + tol(1));
  EXPECT_EQ(ONE_MINUS_TOL, 1 - tol(1));
  EXPECT_EQ(PSEUDO_2_PLUS_TOL, 2 + tol(2));
  EXPECT_EQ(PSEUDO_3_PLUS_TOL, 3 + tol(3));
  EXPECT_EQ(PSEUDO_4_MINUS_TOL, 4 - tol(4));
  EXPECT_EQ(DEG_90_MINUS_TOL, 90 - tol(90));
  EXPECT_EQ(DEG_90_PLUS_TOL, 90 + tol(90));
  EXPECT_EQ(DEG_180_PLUS_TOL, 180 + tol(180));
  EXPECT_EQ(DEG_270_PLUS_TOL, 270 + tol(270));
  EXPECT_EQ(DEG_360_MINUS_TOL, 360 - tol(360));
  EXPECT_EQ(DEG_360_PLUS_TOL, 360 + tol(360));
  // The radian thresholds are built on the rounded GEOM constants. Building them on M_PI would
  // move them by about 1e-11, which an exact comparison rejects.
  EXPECT_EQ(RAD_HALF_PI_PLUS_TOL, GEOM_HALF_PI + tol(GEOM_HALF_PI));
  EXPECT_EQ(RAD_PI_PLUS_TOL, GEOM_PI + tol(GEOM_PI));
  EXPECT_EQ(RAD_THREE_HALF_PI_PLUS_TOL, GEOM_THREE_HALF_PI + tol(GEOM_THREE_HALF_PI));
  EXPECT_EQ(RAD_TWO_PI_MINUS_TOL, GEOM_TWO_PI - tol(GEOM_TWO_PI));
  // These three are allowed a few units in the last place, unlike the exact checks above.
  EXPECT_DOUBLE_EQ(TOL_HALF_PI, tol(GEOM_HALF_PI));
  EXPECT_DOUBLE_EQ(TOL_PI, tol(GEOM_PI));
  EXPECT_DOUBLE_EQ(TOL_THREE_HALF_PI, tol(GEOM_THREE_HALF_PI));
}

TEST(GeometryTolerance, PiAndConversionFactorsAreTheRoundedValues) {
  // The value is pi rounded to ten decimals, and the next check stops it from being replaced by
  // M_PI. Results computed with it differ from the full-precision ones by about 1e-11, so such
  // results are best compared with a tolerance.
  EXPECT_EQ(GEOM_PI, 3.1415926536);
  EXPECT_NE(GEOM_PI, M_PI);
  EXPECT_EQ(GEOM_TWO_PI, 6.2831853072);
  EXPECT_EQ(DEG_TO_RAD, 0.01745329252);
  EXPECT_EQ(RAD_TO_DEG, 57.2957795131);
}

TEST(GeometryTolerance, NearlyEqualScalesByTheSecondOperand) {
  struct Case {
    double a, b;
    bool equal;
  };
  // The second operand sets the tolerance, so the test is not symmetric. With 1.00000005e-7 as the
  // reference, the tolerance is about 1.0000001e-7 and just covers the gap to 0. With 0 as the
  // reference it is exactly 1e-7 and does not. In the last rows the size of -5 counts, not its
  // sign: the tolerance is about 6e-7.
  const Case cases[] = {
      {1000, 1000.00005, true},
      {0, 1.00000005e-7, true},
      {1.00000005e-7, 0, false},
      // Boundary around the reference 1000: tol(1000) = 1.001e-4.
      {1000 + 1.0009e-4, 1000, true},
      {1000 + 1.0011e-4, 1000, false},
      {1000 - 1.0009e-4, 1000, true},
      {1000 - 1.0011e-4, 1000, false},
      {-5, -5 - 5.9e-7, true},
      {-5, -5 - 6.1e-7, false},
  };
  for (const Case& c : cases) EXPECT_EQ(NearlyEqual(c.a, c.b, GEOM_EPS), c.equal) << c.a << " vs " << c.b;
}

TEST(GeometryTolerance, MinAndMaxKeepTheSecondOperandOnANearTie) {
  EXPECT_EQ(MinTol(1.00000005, 1), 1);
  EXPECT_EQ(MinTol(0.9999, 1), 0.9999);
  // The first operand is smaller by 1.9e-7, inside tol(1) = 2e-7, so the pair is a tie and the
  // second comes back although it is larger. At 2.1e-7 the real minimum wins. MaxTol below mirrors
  // this.
  EXPECT_EQ(MinTol(1 - 1.9e-7, 1), 1);
  EXPECT_EQ(MinTol(1 - 2.1e-7, 1), 1 - 2.1e-7);
  EXPECT_EQ(MaxTol(1 + 1.9e-7, 1), 1);
  EXPECT_EQ(MaxTol(1 + 2.1e-7, 1), 1 + 2.1e-7);
  EXPECT_EQ(MaxTol(0.5, 1), 1);
}

TEST(GeometryTolerance, KeepMinAndKeepMaxCompareExactly) {
  double m = 1.0;
  // A difference of 1e-12 is far below the tolerance, yet it replaces the running value. The first
  // argument is updated in place, and a candidate that is no improvement leaves it as it was.
  KeepMin(m, 1.0 - 1e-12);
  EXPECT_EQ(m, 1.0 - 1e-12);
  KeepMin(m, 2.0);
  EXPECT_EQ(m, 1.0 - 1e-12);
  double n = 1.0;
  KeepMax(n, 1.0 + 1e-12);
  EXPECT_EQ(n, 1.0 + 1e-12);
  KeepMax(n, 0.0);
  EXPECT_EQ(n, 1.0 + 1e-12);
}

TEST(GeometryTolerance, PlanPointsCompareAbsolutelyAndSpacePointsScaled) {
  // At 1e9 a gap of 1e-6 exceeds the fixed 1e-7 used in plan, while the scaled tolerance in space
  // has grown to about 100. The same two positions thus differ in 2D and match in 3D.
  EXPECT_FALSE(PointsEqual2D({1e9, 0}, {1e9 + 1e-6, 0}));
  EXPECT_TRUE(PointsEqual3D({1e9, 0, 0}, {1e9 + 1e-6, 0, 0}));
  // Each axis is tested separately. The points are about 1.27e-7 apart in a straight line but only
  // 0.9e-7 on either axis, so they are equal.
  EXPECT_TRUE(PointsEqual2D({1, 2}, {1 + 0.9e-7, 2 - 0.9e-7}));
  EXPECT_FALSE(PointsEqual2D({1, 2}, {1, 2 + 1.1e-7}));
  // Near 0 the scaled tolerance shrinks to 1e-7, so here the 3D test is as strict as the plan one.
  EXPECT_FALSE(PointsEqual3D({0, 0, 0}, {0, 0, 1.1e-7}));
}

TEST(GeometryTolerance, SmallOperations) {
  // The sign is ignored, and a magnitude of 1e-7 still counts as zero.
  EXPECT_TRUE(IsNearZero(-1e-7, GEOM_EPS));
  EXPECT_FALSE(IsNearZero(1.1e-7, GEOM_EPS));
  // The root is taken of the magnitude, so a negative input gives 4 here and not a NaN.
  EXPECT_EQ(SqrtAbs(-16), 4);
  // The extra parentheses are needed: the preprocessor does not group by braces, so the commas in
  // the initialiser would split the macro's arguments.
  EXPECT_EQ((Point2D{3, 4}.Length()), 5);
  EXPECT_EQ((Point3D{2, 3, 6}.Length()), 7);
}

// Setters

TEST(GeometryRecords, IsBetweenTakesTheBoundsInEitherOrderEachWidenedByItsTolerance) {
  // The tolerance belongs to each bound, not to the span. An overshoot of 3e-7 passes at the bound
  // 3, where tol is 4e-7, but fails at the bound 1, where it is 2e-7. That is why 3.0000003 is
  // inside and 0.9999997 is not.
  struct Case {
    double v, a, b;
    bool between;
  } const cases[] = {
      {2, 1, 3, true},     {2, 3, 1, true},   {1, 1, 3, true},  {3, 3, 1, true},
      {3.0000003, 1, 3, true},                // within tol(3) = 4e-7 of the upper bound
      {3.0000005, 1, 3, false}, {0.9999999, 1, 3, true}, {0.9999997, 3, 1, false},
      {5, 5, 5, true},     {-2, -1, -3, true}, {0, 1, 3, false}, {100, 1e3, 1e3 + 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBetween(c.v, c.a, c.b), c.between) << c.v << " " << c.a << " " << c.b;
}

TEST(GeometryRecords, SettersStoreInTheirArgumentOrder) {
  Segment2D s{};
  // SetXXYY takes both x values and then both y values, so 1, 2, 3, 4 makes the segment (1, 3)-(2,
  // 4). Assign takes one point after the other. All the arguments are doubles, so the compiler
  // cannot catch a call that mixes up the two orders.
  s.SetXXYY(1, 2, 3, 4);
  EXPECT_EQ(s.p1.x, 1);
  EXPECT_EQ(s.p2.x, 2);
  EXPECT_EQ(s.p1.y, 3);
  EXPECT_EQ(s.p2.y, 4);
  s.Assign(5, 6, 7, 8);
  EXPECT_EQ(s.p1.x, 5);
  EXPECT_EQ(s.p1.y, 6);
  EXPECT_EQ(s.p2.x, 7);
  EXPECT_EQ(s.p2.y, 8);

  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The outputs come first, point by point, and the segment last.
  GetSegmentCoordinates(x1, y1, x2, y2, Segment2D{{1, 2}, {3, 4}});
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y1, 2);
  EXPECT_EQ(x2, 3);
  EXPECT_EQ(y2, 4);

  Ray2D r{};
  // For a ray the second value of each pair is a direction component, not a second point: the
  // origin is (1, 3) and the direction (2, 4).
  r.SetXXYY(1, 2, 3, 4);
  EXPECT_EQ(r.origin.x, 1);
  EXPECT_EQ(r.direction.x, 2);
  EXPECT_EQ(r.origin.y, 3);
  EXPECT_EQ(r.direction.y, 4);

  Ray3D r3{};
  // The same pairing carried to three axes: origin (1, 3, 5), direction (2, 4, 6).
  r3.SetXXYYZZ(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(r3.origin.z, 5);
  EXPECT_EQ(r3.direction.z, 6);
  EXPECT_EQ(r3.direction.y, 4);

  Segment3D s3{};
  s3.SetXXYYZZ(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(s3.p1.z, 5);
  EXPECT_EQ(s3.p2.y, 4);
}

TEST(GeometryRecords, BoxHasTheLayoutOfASegment) {
  // Checked while compiling, so a field added to either record stops the build. Equal size alone
  // says nothing of the member order, which is why the four fields are read back below.
  static_assert(sizeof(Box2D) == sizeof(Segment2D));
  static_assert(sizeof(ArcRecord) == 6 * sizeof(double));
  Box2D b{};
  b.Assign(1, 2, 3, 4);
  EXPECT_EQ(b.minX, 1);
  EXPECT_EQ(b.minY, 2);
  EXPECT_EQ(b.maxX, 3);
  EXPECT_EQ(b.maxY, 4);
}

// Constructors

TEST(GeometryConstructors, LineFromPointsGivesTheUnscaledLineOrLeavesTheOutput) {
  // The nines are values the function would not produce here, so finding them after the refusal
  // shows that a failed call writes nothing.
  Line2D l{9, 9, 9};
  EXPECT_EQ(LineFromPoints({0, 0}, {5e-8, 0}, l), STATUS_COINCIDENT);
  EXPECT_EQ(l.a, 9);
  EXPECT_EQ(l.c, 9);
  // ASSERT, because the coefficients mean nothing unless the line was built. They are a = 2 - 5 =
  // -3, b = 3 - 1 = 2 and c = 1 * 5 - 2 * 3 = -1, not divided by the length.
  ASSERT_EQ(LineFromPoints({1, 2}, {3, 5}, l), STATUS_DONE);
  EXPECT_EQ(l.a, -3);
  EXPECT_EQ(l.b, 2);
  EXPECT_EQ(l.c, 1 * 5 - 2 * 3);
  EXPECT_EQ(l.a * 3 + l.b * 5 + l.c, 0);
}

TEST(GeometryConstructors, RaysFromPoints) {
  Ray2D r{{7, 7}, {7, 7}};
  EXPECT_EQ(RayFromPoints({1, 1}, {1, 1 + 0.9e-7}, r), STATUS_COINCIDENT);
  EXPECT_EQ(r.origin.x, 7);
  // The direction is the plain difference (3, 4) of length 5. A caller that needs a unit direction
  // has to normalise the ray itself.
  ASSERT_EQ(RayFromPoints({1, 1}, {4, 5}, r), STATUS_DONE);
  EXPECT_EQ(r.direction.x, 3);
  EXPECT_EQ(r.direction.y, 4);

  Ray3D r3{{7, 7, 7}, {7, 7, 7}};
  EXPECT_EQ(Ray3DFromPoints({1, 1, 1}, {1, 1, 1 + 5e-8}, r3), STATUS_COINCIDENT);
  EXPECT_EQ(r3.direction.z, 7);
  ASSERT_EQ(Ray3DFromPoints({1, 1, 1}, {1, 1, 3}, r3), STATUS_DONE);
  EXPECT_EQ(r3.direction.z, 2);
}

TEST(GeometryConstructors, PerpendicularLinePassesThroughThePoint) {
  Line2D l{1, 2, 3};
  Line2D p{};
  // Turning the normal (1, 2) by a quarter gives (2, -1), and c = -(2 * 4 - 1 * 5) = -3 puts the
  // line through (4, 5).
  PerpendicularLine(l, {4, 5}, p);
  EXPECT_EQ(p.a, 2);
  EXPECT_EQ(p.b, -1);
  EXPECT_EQ(p.a * 4 + p.b * 5 + p.c, 0);
  EXPECT_EQ(l.a * p.a + l.b * p.b, 0);
  // Input and output are the same record, so the old coefficients must be read before any is
  // overwritten. If a became 2 first and b were then taken from it, b would be -2 and c would come
  // out as 2, which the check of c catches.
  PerpendicularLine(l, {4, 5}, l);  // in place
  EXPECT_EQ(l.a, 2);
  EXPECT_EQ(l.c, -3);
}

TEST(GeometryConstructors, SegmentBoxKeepsTheSecondEndOnANearTie) {
  Box2D b{};
  // The two x values are 5e-8 apart, a tie, so minimum and maximum both take the second end's. The
  // box has no width, and the first end, at x = 1, lies just outside it when compared exactly.
  SegmentBox(Segment2D{{1, 5}, {1.00000005, 2}}, b);
  EXPECT_EQ(b.minX, 1.00000005);
  EXPECT_EQ(b.maxX, 1.00000005);
  EXPECT_EQ(b.minY, 2);
  EXPECT_EQ(b.maxY, 5);
}

TEST(GeometryConstructors, ArcBoxInOneQuadrantIsThePointsBoxOrTheWholeCircle) {
  const CircleRecord circle{{10, 10}, 2};
  struct Case {
    Point2D start, end;
    int quadrant;
    Box2D box;
  };
  const double s = std::sqrt(2.0);
  // In quadrant 1 x falls along a counterclockwise arc, so a start at x = 12 and an end at about
  // 11.41 is the short arc, boxed by its two points. With the ends exchanged the arc runs round
  // the whole circle and the box is 8 to 12 on both axes.
  const Case cases[] = {
      // Quadrant 1, counterclockwise from near +x to near +y: stays.
      {{12, 10}, {10 + s, 10 + s}, 1, {10 + s, 10, 12, 10 + s}},
      // Quadrant 1, end before start: goes once round.
      {{10 + s, 10 + s}, {12, 10}, 1, {8, 8, 12, 12}},
      // Quadrant 3: x rises along a counterclockwise arc.
      {{8, 10}, {10 - s, 10 - s}, 3, {8, 10 - s, 10 - s, 10}},
      {{10 - s, 10 - s}, {8, 10}, 3, {8, 8, 12, 12}},
  };
  for (const Case& c : cases) {
    Box2D b{};
    ArcBoxSameQuadrant(b, c.start, c.end, c.quadrant, circle);
    EXPECT_DOUBLE_EQ(b.minX, c.box.minX);
    EXPECT_DOUBLE_EQ(b.minY, c.box.minY);
    EXPECT_DOUBLE_EQ(b.maxX, c.box.maxX);
    EXPECT_DOUBLE_EQ(b.maxY, c.box.maxY);
  }
}

// Normalisers

TEST(GeometryNormalizers, LineSignRuleMakesOneRecordPerLine) {
  struct Case {
    Line2D in, out;
  };
  // Each record is divided by the length of (a, b) and then, if needed, negated as a whole, so (2,
  // 0, -4) and (-2, 0, 4) end as the same line. In these rows c comes out negative, or, where it
  // is 0, b comes out positive: (0, 3, 6) becomes (0, -1, -2).
  const Case cases[] = {
      {{2, 0, -4}, {1, 0, -2}}, {{-2, 0, 4}, {1, 0, -2}},     {{0, -2, 0}, {0, 1, 0}},
      {{0, 3, 6}, {0, -1, -2}}, {{3, -4, 0}, {-0.6, 0.8, 0}},
  };
  for (const Case& c : cases) {
    Line2D l = c.in;
    ASSERT_EQ(l.Normalize(), STATUS_DONE);
    // Adding 0.0 turns a negative zero, which negating a zero coefficient leaves, into a plain
    // zero.
    EXPECT_DOUBLE_EQ(l.a + 0.0, c.out.a);
    EXPECT_DOUBLE_EQ(l.b + 0.0, c.out.b);
    EXPECT_DOUBLE_EQ(l.c + 0.0, c.out.c);
  }
  // With a and b both 0 there is no line to scale. The status says so, and c keeps its value.
  Line2D degenerate{0, 0, 5};
  EXPECT_EQ(degenerate.Normalize(), STATUS_DEGENERATE_LINE);
  EXPECT_EQ(degenerate.c, 5);
}

TEST(GeometryNormalizers, RayDirectionsBecomeUnit) {
  Ray2D r{{1, 1}, {3, 4}};
  ASSERT_EQ(r.Normalize(), STATUS_DONE);
  EXPECT_DOUBLE_EQ(r.direction.x, 0.6);
  EXPECT_DOUBLE_EQ(r.direction.y, 0.8);
  // The threshold applies to the squared length: 3e-4 squared is 9e-8, below 1e-7, so the
  // direction counts as zero and is left as given.
  Ray2D z{{1, 1}, {3e-4, 0}};
  EXPECT_EQ(z.Normalize(), STATUS_ZERO_DIRECTION);
  EXPECT_EQ(z.direction.x, 3e-4);

  // The squared length is off 1 by 1e-7, within tolerance, so the ray is accepted as unit and must
  // stay bit for bit the same. The next ray is off by 1e-6 and is rescaled.
  Ray3D nearUnit{{0, 0, 0}, {std::sqrt(1.0000001), 0, 0}};
  ASSERT_EQ(nearUnit.Normalize(), STATUS_DONE);
  EXPECT_EQ(nearUnit.direction.x, std::sqrt(1.0000001));
  Ray3D offUnit{{0, 0, 0}, {std::sqrt(1.000001), 0, 0}};
  ASSERT_EQ(offUnit.Normalize(), STATUS_DONE);
  EXPECT_DOUBLE_EQ(offUnit.direction.x, 1.0);
  Ray3D zero{{0, 0, 0}, {1e-4, 0, 0}};
  EXPECT_EQ(zero.Normalize(), STATUS_ZERO_DIRECTION);
}

TEST(GeometryNormalizers, PlaneNormalBecomesUnit) {
  // d is divided along with the normal. Otherwise the plane z = 3 would turn into z = 6.
  Plane3D p{0, 0, 2, -6};
  ASSERT_EQ(p.Normalize(), STATUS_DONE);
  EXPECT_EQ(p.c, 1);
  EXPECT_EQ(p.d, -3);
  Plane3D flat{1e-4, 0, 0, 1};
  EXPECT_EQ(flat.Normalize(), STATUS_DEGENERATE_PLANE);
  EXPECT_EQ(flat.a, 1e-4);
  // The normal is within tolerance of unit length, so nothing is divided and the coefficients stay
  // exact.
  Plane3D nearUnit{1.00000005, 0, 0, 7};
  ASSERT_EQ(nearUnit.Normalize(), STATUS_DONE);
  EXPECT_EQ(nearUnit.a, 1.00000005);
}

// Box tests

TEST(GeometryBoxes, PointInBoxIsExactAndTheTolerantTestsWidenByTol) {
  const Box2D box{0, 0, 10, 10};
  // The corner itself is inside. Even 1e-12 beyond it is not, since this test has no tolerance.
  EXPECT_TRUE(PointInBox(box, {10, 0}));
  EXPECT_FALSE(PointInBox(box, {10 + 1e-12, 0}));
  // The tolerant test takes the point first and the box second, the reverse of PointInBox. At the
  // bound 10 the allowance is 1.1e-6, at the bound 0 only 1e-7, so each side of the box has its
  // own margin.
  EXPECT_TRUE(PointInBoxTol({10 + 1.09e-6, -0.9e-7}, box));
  EXPECT_FALSE(PointInBoxTol({10 + 1.11e-6, 0}, box));
  EXPECT_FALSE(PointInBoxTol({5, -1.1e-7}, box));
}

TEST(GeometryBoxes, ASinglePointBoxContainsOnlyThatPoint) {
  // Minimum and maximum coincide, yet a point 5e-8 away is still accepted, so a box made from one
  // point remains usable. An offset of 0.001 is refused.
  const Box2D point{2, 3, 2, 3};
  EXPECT_TRUE(BoxContainsPoint(point, {2, 3.00000005}));
  EXPECT_FALSE(BoxContainsPoint(point, {2, 3.001}));
  EXPECT_TRUE(BoxContainsPoint(Box2D{0, 0, 1, 1}, {0.5, 1}));
}

TEST(GeometryBoxes, PixelRectIncludesBothBounds) {
  // The first two arguments are the far bounds and the last two the point. Both 0 and the bound
  // itself are inside.
  EXPECT_TRUE(PointInPixelRect(100, 50, 100, 50));
  EXPECT_TRUE(PointInPixelRect(100, 50, 0, 0));
  EXPECT_FALSE(PointInPixelRect(100, 50, -1, 0));
  EXPECT_FALSE(PointInPixelRect(100, 50, 0, 51));
}

// The segment's box, each bound widened by (|bound| + 1)·1e-7: both orders of the ends, the vertical and
// horizontal cases the trim commands meet, and far coordinates whose tolerance grows with them.
TEST(GeometryBoxes, PointInSegmentBoxWidensEachBoundByItsOwnTolerance) {
  struct Case {
    Segment2D segment;
    Point2D point;
    bool inside;
  };
  // It is the box that is tested, not the segment: the row at about (0, 5) passes although that
  // corner is far from the diagonal.
  const Case cases[] = {
      {{{3, 0}, {3, 4}}, {3 + 3.9e-7, 2}, true},     // vertical: x within (3 + 1)·1e-7
      {{{3, 0}, {3, 4}}, {3 + 4.1e-7, 2}, false},    // just past it
      {{{3, 4}, {3, 0}}, {3 - 3.9e-7, 2}, true},     // the ends in the other order
      {{{3, 4}, {3, 0}}, {3 - 4.1e-7, 2}, false},
      {{{0, -2}, {5, -2}}, {2.5, -2 - 2.9e-7}, true},  // horizontal: y within (2 + 1)·1e-7
      {{{0, -2}, {5, -2}}, {2.5, -2 + 3.1e-7}, false},
      {{{0, 0}, {5, 5}}, {-0.9e-7, 5 + 5.9e-7}, true},  // corners of a diagonal's box
      {{{0, 0}, {5, 5}}, {-1.1e-7, 2}, false},
      {{{0, 0}, {5, 5}}, {6, 2}, false},
      {{{1e6, 0}, {1e6, 1}}, {1e6 + 0.09, 0.5}, true},  // far: (1e6 + 1)·1e-7 is 0.1
      {{{1e6, 0}, {1e6, 1}}, {1e6 + 0.11, 0.5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInSegmentBox(c.segment, c.point), c.inside)
        << "(" << c.point.x << ", " << c.point.y << ") against (" << c.segment.p1.x << ", " << c.segment.p1.y
        << ")-(" << c.segment.p2.x << ", " << c.segment.p2.y << ")";
}
