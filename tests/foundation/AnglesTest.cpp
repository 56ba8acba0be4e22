// Direction angles, normalisation, range tests, quadrants, circle points and rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Angles.h"
#include "foundation/TransformMatrix.h"

// Directions

TEST(Angles, LineAngleByDirection) {
  struct Case {
    double x1, y1, x2, y2, angle;
  };
  // A line without length, as from (3, 3) to itself, reads as 90. In the last three cases x
  // changes by 0.9e-7 or less. Kept, 0.9e-7 would tilt the result by about 5e-6 degrees, far over
  // the 1e-9 allowed below.
  const Case cases[] = {
      {0, 0, 1, 1, 45},
      {0, 0, -1, 1, 135},
      {0, 0, -1, -1, 225},
      {0, 0, 1, -1, 315},
      {0, 0, 0, 5, 90},
      {0, 0, 0, -5, 270},
      {3, 3, 3, 3, 90},
      {0, 0, -2, 0, 180},
      {0, 0, 2, 0, 0},
      // Within tol of the end the direction counts as neither left nor down.
      {1 + 0.9e-7, 0, 1, 1, 90},
      {1 + 1.9e-7, 0, 1 + 1.5e-7, 1, 90},
      {0, 0, 1e-8, -1, 270},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(LineAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  // Straight up and straight down must come out exact, without rounding error.
  EXPECT_EQ(LineAngle(0, 0, 0, 5), 90);
  EXPECT_EQ(LineAngle(0, 0, 0, -5), 270);
}

TEST(Angles, NormalizeAngleLoopsInItsOwnOrder) {
  struct Case {
    double in, out;
  };
  // Whole turns are taken off or added: 725 - 720 = 5 and -725 + 1080 = 355. A value just under
  // zero, such as -5e-8, stays as it is, so a caller can't count on a result of zero or more.
  const Case cases[] = {
      {360, 0},
      {-90, 270},
      {359.99999, 359.99999},
      {-5e-8, -5e-8},
      {725, 5},
      {-725, 355},
      {359.9999639, 359.9999639},
      {359.9999, 359.9999},
      {360.00001, 0.00001},
  };
  for (const Case& c : cases) {
    double a = c.in;
    NormalizeAngle(a);
    EXPECT_NEAR(a, c.out, 1e-9) << c.in;
  }
}

TEST(Angles, NormalizeAngleEndsOnHugeAndNonFiniteValues) {
  // At this size subtracting 360 leaves a double unchanged, so a loop of plain subtractions would
  // never end. Infinity and NaN have no place in the range and come back as they went in.
  double big = 1e300;
  NormalizeAngle(big);
  EXPECT_GE(big, -1e-7);
  EXPECT_LT(big, 360);
  double inf = std::numeric_limits<double>::infinity();
  NormalizeAngle(inf);
  EXPECT_TRUE(std::isinf(inf));
  double nan = std::nan("");
  NormalizeAngle(nan);
  EXPECT_TRUE(std::isnan(nan));
}

TEST(Angles, UprightAngleTurnsLeftPointingDirections) {
  struct Case {
    double in, out;
  };
  // Directions past 90 and up to 270 are turned by 180, so 90 stays while 270 becomes 90. The
  // angle is brought into one turn first: 530 is 170, which turns to 350.
  const Case cases[] = {
      {90, 90},  {90.00001, 270.00001}, {270, 90}, {270.0001, 270.0001}, {180, 0}, {10, 10}, {-170, 10}, {-90, 90},
      {530, 350}};
  for (const Case& c : cases) {
    double a = c.in;
    UprightAngle(a);
    EXPECT_NEAR(a, c.out, 1e-9) << c.in;
  }
}

TEST(Angles, AngleInRangeIncludesItsEnds) {
  struct Case {
    double start, end, a;
    bool in;
  };
  // A start above the end runs through zero, so 350 to 10 holds 355 but not 180. Equal ends mean
  // the full circle. The ends reach a little outwards: 90.000005 still counts as 90, 90.00002 does
  // not. Whole turns don't matter, as 365 is taken as 5.
  const Case cases[] = {
      {350, 10, 0, true},  {350, 10, 355, true},     {350, 10, 180, false},    {10, 350, 0, false},
      {30, 30, 200, true}, {0, 90, 90.000005, true}, {0, 90, 90.00002, false}, {0, 90, -0.0000001, true},
      {0, 90, 45, true},   {0, 90, 180, false},      {-10, 10, 365, true},     {0, 90, 360, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AngleInRange(c.start, c.end, c.a), c.in) << c.start << " " << c.end << " " << c.a;
}

TEST(Angles, AngleInRangeExclusiveLeavesOutItsEnds) {
  struct Case {
    double start, end, a;
    bool in;
  };
  // The ends drop out in a range through zero too, while 0 itself stays inside 350 to 10. An angle
  // 0.00001 short of the end is already inside.
  const Case cases[] = {
      {0, 90, 0, false},     {0, 90, 90, false},   {0, 90, 45, true},     {350, 10, 0, true},
      {350, 10, 350, false}, {350, 10, 10, false}, {350, 10, 180, false}, {0, 90, 89.99999, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AngleInRangeExclusive(c.start, c.end, c.a), c.in) << c.start << " " << c.end << " " << c.a;
}

TEST(Angles, DifferenceAndBisector) {
  // The shorter way round counts, in either order: 350 - 10 = 340, and 360 - 340 = 20.
  EXPECT_EQ(AngleDifference(10, 350), 20);
  EXPECT_EQ(AngleDifference(350, 10), 20);
  EXPECT_EQ(AngleDifference(0, 180), 180);
  EXPECT_EQ(AngleDifference(90, 90), 0);
  // A plain mean would give 180, the opposite direction; the bisector has to lie in the shorter
  // arc.
  EXPECT_NEAR(MidAngle(10, 350), 0, 1e-9);
  EXPECT_NEAR(MidAngle(350, 10), 0, 1e-9);
  EXPECT_EQ(MidAngle(0, 180), 90);
  EXPECT_EQ(MidAngle(100, 200), 150);
}

// Quadrants

TEST(Angles, QuadrantOfVectorsPutsAxesAndNullIntoTheirQuadrant) {
  struct Case {
    Point2D v;
    int q;
  };
  // A component counts as negative only beyond 1e-7, so -1e-8 reads as zero and -1.1e-7 does not.
  // Zero goes with the positive side, which puts the null vector in 1, the left axis in 2 and the
  // lower axis in 4.
  const Case cases[] = {{{0, 0}, 1}, {{-1, 0}, 2}, {{0, -1}, 4},      {{1e-8, -1e-8}, 1}, {{-1, -1}, 3},
                        {{1, 0}, 1}, {{0, 1}, 1},  {{-1.1e-7, 0}, 2}, {{0, -1.1e-7}, 4}};
  for (const Case& c : cases) EXPECT_EQ(Quadrant(QUADRANT_OF_VECTOR, c.v, 0), c.q) << c.v.x << "," << c.v.y;
}

TEST(Angles, QuadrantOfAnglesUsesTheToleratedBounds) {
  struct Case {
    int unit;
    double angle;
    int q;
  };
  // Here a bound belongs to the quadrant below it, so 270 degrees is in 3 although the vector (0,
  // -1) is in 4. The unknown unit 7 is read as radians: pi gives 2, where 3.14 degrees would give
  // 1.
  const Case cases[] = {
      {QUADRANT_OF_DEGREES, 0, 1},        {QUADRANT_OF_DEGREES, 90.000009, 1},
      {QUADRANT_OF_DEGREES, 90.00001, 2}, {QUADRANT_OF_DEGREES, 180, 2},
      {QUADRANT_OF_DEGREES, 270, 3},      {QUADRANT_OF_DEGREES, 300, 4},
      {QUADRANT_OF_DEGREES, -90, 3},      {QUADRANT_OF_DEGREES, 359.99999, 4},
      {QUADRANT_OF_DEGREES, 450, 1},      {QUADRANT_OF_RADIANS, GEOM_HALF_PI, 1},
      {QUADRANT_OF_RADIANS, 2.0, 2},      {QUADRANT_OF_RADIANS, 4.0, 3},
      {QUADRANT_OF_RADIANS, 5.0, 4},      {7, GEOM_PI, 2},
      {QUADRANT_OF_PSEUDO, 1.0, 1},       {QUADRANT_OF_PSEUDO, 1.5, 2},
      {QUADRANT_OF_PSEUDO, 3.5, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(Quadrant(c.unit, {0, 0}, c.angle), c.q) << c.unit << " " << c.angle;
}

// Circle points

TEST(Angles, PointOnCircleInDegreesAndRadians) {
  Point2D out{};
  PointOnCircleAtAngle(CIRCLE_ANGLE_DEGREES, {1, 1}, 2, 90, out);
  EXPECT_NEAR(out.x, 1, 1e-10);
  EXPECT_EQ(out.y, 3);
  PointOnCircleAtAngle(CIRCLE_ANGLE_RADIANS, {0, 0}, 2, GEOM_PI, out);
  EXPECT_EQ(out.x, -2);
  EXPECT_NEAR(out.y, 0, 1e-10);
  PointOnCircleAtAngle(CIRCLE_ANGLE_RADIANS, {0, 0}, 1, -GEOM_HALF_PI, out);
  EXPECT_NEAR(out.x, 0, 1e-10);
  EXPECT_EQ(out.y, -1);
  PointOnCircleAtAngle(CIRCLE_ANGLE_DEGREES, {0, 0}, 1, 225, out);
  EXPECT_NEAR(out.x, -std::sqrt(0.5), 1e-10);
  EXPECT_NEAR(out.y, -std::sqrt(0.5), 1e-10);
  // Read as degrees, 5.5 would give about (0.995, 0.096) instead of (0.709, -0.706).
  PointOnCircleAtAngle(9, {0, 0}, 1, 5.5, out);  // unknown units mean radians
  EXPECT_NEAR(out.x, std::cos(5.5), 1e-9);
  EXPECT_NEAR(out.y, std::sin(5.5), 1e-9);
}

TEST(Angles, PointOnCircleAtPseudoAngles) {
  struct Case {
    double pseudo;
    Point2D out;
  };
  // A pseudo angle counts one per quarter turn but is not proportional to the angle within it: 0.5
  // gives (0.6, 0.8), not the 45 degree point. Values repeat after 4, so -1 is the same as 3.
  // Close to a whole number the point lands on the axis: 0.99999995 gives (0, 1) within 1e-12.
  const Case cases[] = {
      {2.5, {-0.6, -0.8}}, {3, {0, -1}},       {0, {1, 0}}, {1, {0, 1}},   {2, {-1, 0}},         {0.5, {0.6, 0.8}},
      {1.5, {-0.8, 0.6}},  {3.5, {0.8, -0.6}}, {4, {1, 0}}, {-1, {0, -1}}, {0.99999995, {0, 1}},
  };
  for (const Case& c : cases) {
    Point2D out{};
    PointOnCircleAtAngle(CIRCLE_ANGLE_PSEUDO, {0, 0}, -1, c.pseudo, out);  // the radius counts by size
    EXPECT_NEAR(out.x, c.out.x, 1e-12) << c.pseudo;
    EXPECT_NEAR(out.y, c.out.y, 1e-12) << c.pseudo;
  }
  Point2D exact{};
  // Exact equality shows the snap to 3; otherwise x would be off by about 2e-7.
  PointOnCircleAtAngle(CIRCLE_ANGLE_PSEUDO, {5, 5}, 2, 3.0000001, exact);
  EXPECT_EQ(exact.x, 5);
  EXPECT_EQ(exact.y, 3);
}

// Rotations

TEST(Angles, RotatePointAboutACentre) {
  Point2D out{};
  RotatePoint({1, 1}, {2, 1}, 90, out);
  EXPECT_NEAR(out.x, 1, 1e-10);
  EXPECT_NEAR(out.y, 2, 1e-10);
  const Point2D p{2.123456789, -7.5};
  // So small an angle must return the point bit for bit, hence the exact comparisons.
  RotatePoint({1, 1}, p, 1e-8, out);
  EXPECT_EQ(out.x, p.x);
  EXPECT_EQ(out.y, p.y);

  Point2D q{2, 1};
  RotatePointInPlace({1, 1}, q, 180);
  EXPECT_NEAR(q.x, 0, 1e-10);
  EXPECT_NEAR(q.y, 1, 1e-10);
}

TEST(Angles, RotatingSegmentsAndPointArraysAboutOneOfTheirOwnPoints) {
  Segment2D s{{1, 0}, {2, 0}};
  // The centre is the segment's own first point, which the call also writes. It has to stay in
  // place while (2, 0) swings to (1, 1).
  RotateSegment(s.p1, s, 90);
  EXPECT_NEAR(s.p1.x, 1, 1e-10);
  EXPECT_NEAR(s.p1.y, 0, 1e-10);
  EXPECT_NEAR(s.p2.x, 1, 1e-10);
  EXPECT_NEAR(s.p2.y, 1, 1e-10);

  Point2D pts[3] = {{0, 0}, {1, 0}, {0, 1}};
  // A negative angle turns clockwise, and the last argument is the number of points. The centre is
  // again an element of the array being changed.
  RotatePoints(pts[0], pts, -90, 3);
  EXPECT_NEAR(pts[1].x, 0, 1e-10);
  EXPECT_NEAR(pts[1].y, -1, 1e-10);
  EXPECT_NEAR(pts[2].x, 1, 1e-10);
  EXPECT_NEAR(pts[2].y, 0, 1e-10);
}

TEST(Angles, VectorRotationsAndLocalFrames) {
  Point2D out{};
  RotateVector({1, 0}, out, 1e-8);  // no small-angle shortcut
  EXPECT_GT(out.y, 0);
  RotateVector({3, 4}, out, 90);
  EXPECT_NEAR(out.x, -4, 1e-9);
  EXPECT_NEAR(out.y, 3, 1e-9);
  // The sine comes before the cosine: 1, 0 is a quarter turn, and swapped they would leave (3, 4)
  // as it was. Whole-number inputs allow the exact comparison.
  RotateVectorSinCos({3, 4}, out, 1, 0);
  EXPECT_EQ(out.x, -4);
  EXPECT_EQ(out.y, 3);

  Point2D p{2.5, -1.25};
  p.RotateAndMove(10, 20, 33);
  p.ToLocal(10, 20, 33);
  EXPECT_NEAR(p.x, 2.5, 1e-12);
  EXPECT_NEAR(p.y, -1.25, 1e-12);
  Point2D m{1, 0};
  // The turn comes before the move: (1, 0) becomes (0, 1), then (1, 2). Moving first would end at
  // (-1, 2).
  m.RotateAndMove(1, 1, 90);
  EXPECT_NEAR(m.x, 1, 1e-10);
  EXPECT_NEAR(m.y, 2, 1e-10);
}

TEST(Angles, RotatePoint3DByAxisType) {
  const Segment3D none{};
  struct Case {
    uint8_t type;
    Point3D in, out;
  };
  // Types 0, 1 and 2 turn about x, y and z with the angle in radians and keep that coordinate; the
  // unknown type 9 turns about x. The empty segment plays no part in them.
  const Case cases[] = {
      {2, {1, 0, 5}, {0, 1, 5}},
      {1, {0, 7, 1}, {1, 7, 0}},
      {0, {4, 0, 1}, {4, -1, 0}},
      {9, {4, 1, 0}, {4, 0, 1}},
  };
  for (const Case& c : cases) {
    Point3D out{};
    RotatePoint3D(c.type, none, GEOM_HALF_PI, c.in, out);
    EXPECT_NEAR(out.x, c.out.x, 1e-9);
    EXPECT_NEAR(out.y, c.out.y, 1e-9);
    EXPECT_NEAR(out.z, c.out.z, 1e-9);
  }
  // About a segment's line the angle is in degrees.
  Point3D out{};
  // The axis is the vertical through (1, 1), so the point goes from (2, 1) to (1, 2) and keeps its
  // height of 3.
  RotatePoint3D(3, Segment3D{{1, 1, 0}, {1, 1, 5}}, 90, {2, 1, 3}, out);
  EXPECT_NEAR(out.x, 1, 1e-9);
  EXPECT_NEAR(out.y, 2, 1e-9);
  EXPECT_NEAR(out.z, 3, 1e-9);
  const Point3D p{1.1, 2.2, 3.3};
  RotatePoint3D(2, none, 1e-8, p, out);
  EXPECT_EQ(out.x, p.x);
  EXPECT_EQ(out.y, p.y);
}
