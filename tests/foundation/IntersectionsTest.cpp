// Intersections of lines, rays, segments, planes, circles and arcs, and the collected-point array.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "foundation/Intersections.h"

namespace {

// No case in these tests meets at this point, so finding it in an output afterwards means that the
// function wrote nothing there.
const Point2D kUntouched{-99, -99};

// The comparison is exact, so even a tiny change to the output shows. It only proves something if
// the point was set to kUntouched after its last successful use.
void ExpectUntouched(const Point2D& p) {
  EXPECT_EQ(p.x, kUntouched.x);
  EXPECT_EQ(p.y, kUntouched.y);
}

}  // namespace

// Lines, rays and segments

TEST(Intersections, LinesMeetOrAreParallelOrEqual) {
  Point2D out = kUntouched;
  // The lines are a * x + b * y + c = 0, so these are x = 1 and y = 2.
  ASSERT_EQ(IntersectLines({1, 0, -1}, {0, 1, -2}, out), 1);
  EXPECT_EQ(out.x, 1);
  EXPECT_EQ(out.y, 2);
  // One reset serves the three refusals that follow, because none of them may write. The check
  // comes after the last.
  out = kUntouched;
  EXPECT_EQ(IntersectLines({1, 0, -1}, {2, 0, -5}, out), 0);       // parallel
  EXPECT_EQ(IntersectLines({1, 2, 3}, {1, 2, 3 + 9e-8}, out), 0);  // the same line
  // Unscaled coefficients: the same line written twice as large is "parallel", not "equal"; still 0.
  EXPECT_EQ(IntersectLines({1, 2, 3}, {2, 4, 6}, out), 0);
  ExpectUntouched(out);
}

TEST(Intersections, RaysAreInfiniteLinesAndSnapTinyCoordinates) {
  Point2D out = kUntouched;
  // The second ray starts at y = 3 and points upwards, so it reaches y = 0 at parameter -1.5. The
  // meeting behind its origin still counts.
  ASSERT_EQ(IntersectRays2D({{0, 0}, {1, 0}}, {{5, 3}, {0, 2}}, out), 1);
  EXPECT_EQ(out.x, 5);
  EXPECT_EQ(out.y, 0);
  // The lines cross at (4e-8, 4e-8). Both co-ordinates are within the tolerance of 0 and come back
  // as exactly 0, hence the exact comparisons.
  ASSERT_EQ(IntersectRays2D({{-1, 4e-8}, {1, 0}}, {{4e-8, 7}, {0, -1}}, out), 1);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  out = kUntouched;
  EXPECT_EQ(IntersectRays2D({{0, 0}, {1, 1}}, {{0, 1}, {2, 2}}, out), 0);
  ExpectUntouched(out);
}

TEST(Intersections, LineWithSegment) {
  struct Case {
    Line2D line;
    Segment2D segment;
    int result;
    Point2D point;
  };
  // The segment (0, -1)-(2, 1) has y = x - 1, so x = 1 meets it at (1, 0). The segments 5e-8 long
  // are treated as points: the first satisfies x - y = 0 closely enough, while the second leaves
  // 0.5 in its line's equation. A segment lying along the line gives 0, since there is no single
  // point to return.
  const Case cases[] = {
      {{1, 0, -1}, {{0, -1}, {2, 1}}, 1, {1, 0}},
      {{1, 0, -3}, {{0, -1}, {2, 1}}, 0, {}},             // beyond the segment
      {{1, 0, -2}, {{0, -1}, {2 - 1e-7, 1}}, 1, {2, 1}},  // within tol of the end
      {{1, -1, 0}, {{3, 3}, {3 + 5e-8, 3}}, 1, {3, 3}},   // a point segment on the line
      {{1, -1, 0.5}, {{3, 3}, {3 + 5e-8, 3}}, 0, {}},     // a point segment off the line
      {{0, 1, -1}, {{0, 1}, {5, 1}}, 0, {}},              // along the line: no single point
  };
  for (const Case& c : cases) {
    Point2D out = kUntouched;
    EXPECT_EQ(IntersectLineSegment(c.line, c.segment, out), c.result);
    if (c.result) {
      // Looser than elsewhere because the end and point-segment rows accept a point about 1e-7
      // from the one in the table.
      EXPECT_NEAR(out.x, c.point.x, 1e-6);
      EXPECT_NEAR(out.y, c.point.y, 1e-6);
    } else {
      ExpectUntouched(out);
    }
  }
}

TEST(Intersections, SegmentsMeetInsideTheParameterWindow) {
  struct Case {
    Segment2D s1, s2;
    int result;
    Point2D point;
  };
  // The first segment is often (0, 0)-(1, 0), so x there equals its parameter. At the far end
  // 1.0000001 is accepted and 1.000001 is not. At the near end -0.9e-7 is accepted and -1.1e-7 is
  // not. A point just past the far end is returned as found, not pulled back to 1, while -0.9e-7
  // is snapped to 0.
  const Case cases[] = {
      {{{0, 0}, {1, 0}}, {{1.0000001, -1}, {1.0000001, 1}}, 1, {1.0000001, 0}},
      {{{0, 0}, {1, 0}}, {{1.000001, -1}, {1.000001, 1}}, 0, {}},
      {{{0, 0}, {1, 0}}, {{1.001, -1}, {1.001, 1}}, 0, {}},
      {{{0, 0}, {1, 0}}, {{-0.9e-7, -1}, {-0.9e-7, 1}}, 1, {0, 0}},
      {{{0, 0}, {1, 0}}, {{-1.1e-7, -1}, {-1.1e-7, 1}}, 0, {}},
      {{{-1, -1}, {1, 1}}, {{-1, 1}, {1, -1}}, 1, {0, 0}},
      {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 0, {}},  // parallel
      {{{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, 1, {1, 0}},
  };
  for (const Case& c : cases) {
    Point2D out = kUntouched;
    EXPECT_EQ(IntersectSegments(c.s1, c.s2, out), c.result) << c.s2.p1.x;
    if (c.result) {
      // 1e-12 is tight enough to tell 1.0000001 from 1 and a snapped 0 from -0.9e-7. A wider
      // tolerance would hide both rules.
      EXPECT_NEAR(out.x, c.point.x, 1e-12);
      EXPECT_NEAR(out.y, c.point.y, 1e-12);
    } else {
      ExpectUntouched(out);
    }
  }
  Point2D snapped{};
  // Snapping applies to each co-ordinate by itself: x goes from 4e-8 to 0 while y stays at 0.5.
  ASSERT_EQ(IntersectSegments({{4e-8, -1}, {4e-8, 1}}, {{-1, 0.5}, {1, 0.5}}, snapped), 1);
  EXPECT_EQ(snapped.x, 0);
  EXPECT_EQ(snapped.y, 0.5);
}

TEST(Intersections, InteriorCrossingsFlagWhichSegmentIsCrossed) {
  struct Case {
    Segment2D s1, s2;
    bool result;
    uint8_t first, second;
  };
  // A flag is 1 when the crossing lies strictly inside that segment. In the first row (1, 0) is
  // inside the first segment but is an end of the second, giving 1 and 0; exchanging the segments
  // exchanges the flags. At (2, 0) the segments share only ends, so neither is crossed and the
  // answer is false.
  const Case cases[] = {
      {{{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, true, 1, 0},  // the end of the second lies inside the first
      {{{1, 0}, {1, 1}}, {{0, 0}, {2, 0}}, true, 0, 1},   {{{0, 0}, {2, 0}}, {{1, -1}, {1, 1}}, true, 1, 1},
      {{{0, 0}, {2, 0}}, {{2, 0}, {2, 1}}, false, 0, 0},  // ends touching
      {{{0, 0}, {2, 0}}, {{3, -1}, {3, 1}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    Point2D out = kUntouched;
    // 9 is neither of the flag values, so a refusal that cleared the flags to 0 would be noticed.
    uint8_t first = 9;
    uint8_t second = 9;
    EXPECT_EQ(IntersectSegmentsInterior(c.s1, c.s2, out, first, second), c.result);
    if (c.result) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(second, c.second);
    } else {
      ExpectUntouched(out);
      EXPECT_EQ(first, 9);
      EXPECT_EQ(second, 9);
    }
  }
  Point2D out{};
  uint8_t first = 0;
  uint8_t second = 0;
  ASSERT_TRUE(IntersectSegmentsInterior({{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}, out, first, second));
  EXPECT_EQ(out.x, 1);
  EXPECT_EQ(out.y, 0);
}

TEST(Intersections, AxisParallelSegmentsCopyTheirFixedCoordinate) {
  Point2D out = kUntouched;
  const Segment2D h{{0, 0.1}, {4, 999}};  // taken as horizontal at y = 0.1
  // Along the segment (1, -1)-(3, 1) y equals x - 2, so y = 0.1 is reached at x = 2.1. The y is
  // copied from h and compared exactly, while x is computed and needs a tolerance.
  ASSERT_TRUE(IntersectHorizontalSegment(h, {{1, -1}, {3, 1}}, out));
  EXPECT_EQ(out.y, 0.1);
  EXPECT_NEAR(out.x, 2.1, 1e-12);
  out = kUntouched;
  EXPECT_FALSE(IntersectHorizontalSegment(h, {{1, 0.1}, {3, 0.1}}, out));  // s horizontal too
  EXPECT_FALSE(IntersectHorizontalSegment(h, {{5, -1}, {7, 1}}, out));     // beyond h
  // The point (2, 0) does lie on the other segment, but a horizontal segment of zero length is
  // refused all the same.
  EXPECT_FALSE(IntersectHorizontalSegment({{2, 0}, {2, 0}}, {{1, -1}, {3, 1}}, out));
  ExpectUntouched(out);

  const Segment2D v{{0.25, 0}, {-7, 4}};  // taken as vertical at x = 0.25
  // The mirror case: the -7 is ignored, x = 0.25 is copied exactly, and y = x + 2 gives 2.25.
  ASSERT_TRUE(IntersectVerticalSegment(v, {{-1, 1}, {1, 3}}, out));
  EXPECT_EQ(out.x, 0.25);
  EXPECT_NEAR(out.y, 2.25, 1e-12);
  out = kUntouched;
  // Both segments lie on x = 0.25 and overlap from 1 to 3, but there is no single crossing point,
  // so the answer is false.
  EXPECT_FALSE(IntersectVerticalSegment(v, {{0.25, 1}, {0.25, 3}}, out));
  ExpectUntouched(out);
}

TEST(Intersections, ClassifySegmentPairGivesEveryCode) {
  struct Case {
    Segment2D a, b;
    int code;
  };
  const Segment2D b{{0, 0}, {10, 0}};
  // A segment of b so short that the cross products of a's ends stay within the tolerance: only the end tests
  // tell a line through one end of it from one through neither.
  const Segment2D shortB{{0, 0}, {1e-4, 0}};
  // The code describes a against the infinite line through b, so a segment at x = 20 still counts
  // as crossing although b ends at 10. When an end of a is on that line, being within b separates
  // A1_ON_B from LINE_AT_A1. The short b and the row at height 1e-5 both give cross products of
  // size 1e-4 (1e-4 * 1 and 10 * 1e-5), which count as zero. In the B1 and B2 rows the middle of a
  // is exactly on that end of b.
  const Case cases[] = {
      {{{1, -1}, {2, 1}}, b, SEGMENT_PAIR_CROSSING},
      {{{20, -1}, {20, 1}}, b, SEGMENT_PAIR_CROSSING},  // b's infinite line, not b
      {{{1, 1}, {2, 3}}, b, SEGMENT_PAIR_ONE_SIDE},
      {{{2, 0}, {5, 0}}, b, SEGMENT_PAIR_A_ON_B},
      {{{1, 0}, {2, 3}}, b, SEGMENT_PAIR_A1_ON_B},
      {{{0, 0}, {-3, 2}}, b, SEGMENT_PAIR_A1_ON_B},  // sharing only a1 = b1
      {{{2, 3}, {1, 0}}, b, SEGMENT_PAIR_A2_ON_B},
      {{{-1, 0}, {12, 0}}, b, SEGMENT_PAIR_B_ON_A},
      {{{20, 0}, {21, 5}}, b, SEGMENT_PAIR_LINE_AT_A1},
      {{{-1, -1}, {1, 1}}, shortB, SEGMENT_PAIR_B1_ON_A},
      {{{1e-4 - 1, -1}, {1e-4 + 1, 1}}, shortB, SEGMENT_PAIR_B2_ON_A},
      {{{21, 5}, {20, 0}}, b, SEGMENT_PAIR_LINE_AT_A2},
      {{{20, 1e-5}, {21, 1e-5}}, b, SEGMENT_PAIR_APART},  // nearly on b's line, parallel to it
      {{{20, 0}, {30, 0}}, b, SEGMENT_PAIR_APART},        // on b's line, beyond b
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifySegmentPair(c.a, c.b), c.code)
        << c.a.p1.x << "," << c.a.p1.y << " " << c.a.p2.x << "," << c.a.p2.y;
}

// Planes

TEST(Intersections, TwoPlanesMeetInTheLineNearestTheOrigin) {
  Ray3D out{};
  // The planes are z = 0 and x = 1. The direction is the cross product of the normals in argument
  // order, (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so exchanging the planes would reverse it.
  ASSERT_EQ(IntersectPlanes({0, 0, 1, 0}, {1, 0, 0, -1}, out), 1);
  EXPECT_NEAR(out.origin.x, 1, 1e-12);
  EXPECT_NEAR(out.origin.y, 0, 1e-12);
  EXPECT_NEAR(out.origin.z, 0, 1e-12);
  EXPECT_EQ(out.direction.y, 1);

  // x + y = 2 and y + z = 3. The checks put the origin back into both equations instead of naming
  // a point; worked out by hand, it is (1/3, 5/3, 4/3) on a line with direction (1, -1, 1).
  const Plane3D a{1, 1, 0, -2};
  const Plane3D b{0, 1, 1, -3};
  ASSERT_EQ(IntersectPlanes(a, b, out), 1);
  const Point3D o = out.origin;
  EXPECT_NEAR(a.a * o.x + a.b * o.y + a.c * o.z + a.d, 0, 1e-12);
  EXPECT_NEAR(b.a * o.x + b.b * o.y + b.c * o.z + b.d, 0, 1e-12);
  const Point3D d = out.direction;
  // A zero dot product means that the line's origin is the foot of the perpendicular from (0, 0,
  // 0), which makes the choice of origin unique.
  EXPECT_NEAR(o.x * d.x + o.y * d.y + o.z * d.z, 0, 1e-12);  // nearest the origin

  // The output now holds a real result, so a copy is taken to show that the parallel planes below
  // leave it alone.
  const Ray3D before = out;
  EXPECT_EQ(IntersectPlanes({0, 0, 1, 0}, {0, 0, 2, 5}, out), 0);
  EXPECT_EQ(out.origin.x, before.origin.x);
}

TEST(Intersections, ThreePlanesMeetInOnePoint) {
  Point3D out{7, 7, 7};
  ASSERT_EQ(IntersectThreePlanes({1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, 1, -3}, out), 1);
  EXPECT_NEAR(out.x, 1, 1e-12);
  EXPECT_NEAR(out.y, 2, 1e-12);
  EXPECT_NEAR(out.z, 3, 1e-12);
  // The planes are x + y = 3, y + z = 5 and x + z = 4. Adding them gives x + y + z = 6, and so (1,
  // 2, 3) again, this time with no normal along an axis.
  ASSERT_EQ(IntersectThreePlanes({1, 1, 0, -3}, {0, 1, 1, -5}, {1, 0, 1, -4}, out), 1);
  EXPECT_NEAR(out.x, 1, 1e-12);
  EXPECT_NEAR(out.y, 2, 1e-12);
  EXPECT_NEAR(out.z, 3, 1e-12);
  Point3D kept{7, 7, 7};
  // No two of these planes are parallel, but the third normal is the sum of the other two. All
  // three run along z, so they share no point and the output must stay as it was.
  EXPECT_EQ(IntersectThreePlanes({1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 5}, kept), 0);
  EXPECT_EQ(kept.x, 7);
}

// Circles

TEST(Intersections, CirclesCrossTouchOrMiss) {
  Point2D a = kUntouched;
  Point2D b = kUntouched;
  int count = 9;
  // The centres are 2 apart, exactly the sum of the radii, so the circles touch once. Only the
  // first output is written, and the return value repeats the count.
  EXPECT_EQ(IntersectCircles({{0, 0}, 1}, {{2, 0}, 1}, a, b, count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(a.x, 1, 1e-12);
  EXPECT_NEAR(a.y, 0, 1e-12);
  ExpectUntouched(b);

  // The chord crosses the line of centres at x = 0.5, and its half length is the root of 1 - 0.25.
  // With the second centre to the right, the lower point comes first.
  EXPECT_EQ(IntersectCircles({{0, 0}, 1}, {{1, 0}, 1}, a, b, count), 2);
  EXPECT_NEAR(a.x, 0.5, 1e-12);
  EXPECT_NEAR(a.y, -std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(b.x, 0.5, 1e-12);
  EXPECT_NEAR(b.y, std::sqrt(0.75), 1e-12);

  // The foot lies on the side of the second centre whichever way round they are.
  EXPECT_EQ(IntersectCircles({{5, 5}, 1}, {{4, 5}, 1}, a, b, count), 2);
  EXPECT_NEAR(a.x, 4.5, 1e-12);
  EXPECT_NEAR(b.x, 4.5, 1e-12);

  // Fresh points are needed here, since a and b already hold crossings. The misses that follow
  // share them because none may write.
  Point2D c = kUntouched;
  Point2D d = kUntouched;
  EXPECT_EQ(IntersectCircles({{0, 0}, 1}, {{0, 0}, 2}, c, d, count), 0);  // concentric
  EXPECT_EQ(count, 0);
  EXPECT_EQ(IntersectCircles({{0, 0}, 1}, {{5, 0}, 1}, c, d, count), 0);  // apart
  EXPECT_EQ(IntersectCircles({{0, 0}, 5}, {{1, 0}, 1}, c, d, count), 0);  // nested
  ExpectUntouched(c);
  ExpectUntouched(d);
}

TEST(Intersections, CircleAndLinePointsFollowTheRayDirection) {
  Point2D a = kUntouched;
  Point2D b = kUntouched;
  int count = 0;
  // The return value only says that there was a hit; the number of points comes through count. The
  // direction (2, 0) is not of unit length and need not be.
  ASSERT_EQ(IntersectCircleLine({{0, 0}, 1}, {{-5, 0}, {2, 0}}, a, b, count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(a.x, -1, 1e-12);
  EXPECT_NEAR(b.x, 1, 1e-12);
  // The direction is reversed, so the circle now lies behind the ray's origin. It is still found,
  // and the points come out in the opposite order, x = 1 first.
  ASSERT_EQ(IntersectCircleLine({{0, 0}, 1}, {{-5, 0}, {-1, 0}}, a, b, count), 1);
  EXPECT_NEAR(a.x, 1, 1e-12);
  EXPECT_NEAR(b.x, -1, 1e-12);
  Point2D t = kUntouched;
  Point2D u = kUntouched;
  ASSERT_EQ(IntersectCircleLine({{0, 0}, 1}, {{-5, 1}, {3, 0}}, t, u, count), 1);  // tangent
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(t.x, 0, 1e-12);
  EXPECT_NEAR(t.y, 1, 1e-12);
  ExpectUntouched(u);
  EXPECT_EQ(IntersectCircleLine({{0, 0}, 1}, {{-5, 2}, {3, 0}}, t, u, count), 0);
  // The squared length of the direction is 1e-8, too short to normalise. Although the ray starts
  // at the centre of the circle, the call is refused and the count is set to 0.
  EXPECT_EQ(IntersectCircleLine({{0, 0}, 1}, {{0, 0}, {1e-4, 0}}, t, u, count), 0);  // zero direction
  EXPECT_EQ(count, 0);
}

TEST(Intersections, CircleAndSegmentKeepThePointsOnTheSegment) {
  Point2D a = kUntouched;
  Point2D b = kUntouched;
  int count = 0;
  // The whole line meets the circle at x = -1 and x = 1. The segment starts at the centre, so only
  // x = 1 is kept.
  ASSERT_TRUE(IntersectCircleSegment({{0, 0}, 1}, {{0, 0}, {5, 0}}, a, b, count));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(a.x, 1, 1e-12);
  ExpectUntouched(b);
  ASSERT_TRUE(IntersectCircleSegment({{0, 0}, 1}, {{-5, 0}, {0, 0}}, a, b, count));
  EXPECT_EQ(count, 1);  // only the second is kept: it goes into the first out-parameter
  EXPECT_NEAR(a.x, -1, 1e-12);
  // The order follows the segment from its first end to its second, so x = 1 comes before x = -1.
  ASSERT_TRUE(IntersectCircleSegment({{0, 0}, 1}, {{5, 0}, {-5, 0}}, a, b, count));
  EXPECT_EQ(count, 2);
  EXPECT_NEAR(a.x, 1, 1e-12);
  EXPECT_NEAR(b.x, -1, 1e-12);
  EXPECT_FALSE(IntersectCircleSegment({{0, 0}, 1}, {{2, 0}, {2, 0}}, a, b, count));
  EXPECT_EQ(count, 0);
  // A segment too short to normalise as a ray still finds its point.
  ASSERT_TRUE(IntersectCircleSegment({{0, 0}, 1}, {{1 - 1e-4, 0}, {1 + 1e-4, 0}}, a, b, count));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(a.x, 1, 1e-12);
}

// Arcs

TEST(Intersections, ArcWithSegmentByTheArcSpan) {
  struct Case {
    ArcRecord arc;
    Segment2D segment;
    int count;
    Point2D first;
  };
  const double x = std::sqrt(0.75);
  // The height 0.5 meets the unit circle at 30 and 150 degrees, where x is plus or minus the root
  // of 0.75. Spans run counterclockwise, so 270 to 90 passes through 0 and is the right half, and
  // 30 to 30 is the whole circle. The row with 90 to 180 gives 0 because its arc holds only the
  // 150 degree point and its segment only the 30 degree one. In the pseudo unit, 0 to 2 covers the
  // same half as 0 to 180 degrees.
  const Case cases[] = {
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 180}, {{-2, 0.5}, {2, 0.5}}, 2, {-x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 180}, {{-2, -0.5}, {2, -0.5}}, 0, {}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 270, 90}, {{0.5, -2}, {0.5, 2}}, 2, {0.5, -x}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 30, 30}, {{-2, 0.5}, {2, 0.5}}, 2, {-x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {{-2, 0.5}, {2, 0.5}}, 1, {x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {{0, 0.5}, {2, 0.5}}, 1, {x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 90, 180}, {{0, 0.5}, {2, 0.5}}, 0, {}},
      {{{0, 0}, 1, ANGLE_UNIT_RADIANS, 0, GEOM_PI}, {{-2, 0.5}, {2, 0.5}}, 2, {-x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_PSEUDO, 0, 2}, {{-2, 0.5}, {2, 0.5}}, 2, {-x, 0.5}},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 180}, {{5, 5}, {6, 6}}, 0, {}},  // boxes apart
  };
  for (const Case& c : cases) {
    Point2D a = kUntouched;
    Point2D b = kUntouched;
    int count = 9;
    EXPECT_EQ(IntersectArcWithSegment(c.arc, c.segment, a, b, count), c.count > 0);
    EXPECT_EQ(count, c.count) << c.arc.startAngle << " " << c.arc.endAngle;
    if (c.count > 0) {
      EXPECT_NEAR(a.x, c.first.x, 1e-12);
      EXPECT_NEAR(a.y, c.first.y, 1e-12);
    } else {
      ExpectUntouched(a);
    }
    // With a single hit the point goes into the first output, whichever of the two candidates it
    // was, and the second is not written.
    if (c.count < 2) ExpectUntouched(b);
  }
}

TEST(Intersections, ArcWithALineCrossingTheBoxWithoutCorners) {
  // A long flat segment crosses the quarter arc's box: no corner of either box lies in the other, and only
  // the diagonal test finds that they meet.
  const ArcRecord arc{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90};
  Point2D a{};
  Point2D b{};
  int count = 0;
  // The segment crosses the full circle near x = -0.84 and x = 0.83. Only the right one is on the
  // quarter arc, so one point with x above 0.7 identifies it.
  ASSERT_TRUE(IntersectArcWithSegment(arc, {{-5, 0.5}, {5, 0.6}}, a, b, count));
  EXPECT_EQ(count, 1);
  EXPECT_GT(a.x, 0.7);
}

TEST(Intersections, ArcWithRayAndWithLine) {
  const ArcRecord upper{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 180};
  Point2D a = kUntouched;
  Point2D b = kUntouched;
  int count = 0;
  ASSERT_TRUE(IntersectArcWithLine(upper, {{-9, 0.5}, {1, 0}}, a, b, count));
  EXPECT_EQ(count, 2);
  EXPECT_LT(a.x, 0);
  // The vertical ray at x = 0.5 meets the circle at y = -0.866 and 0.866. The first is not on the
  // upper half, so the second moves into the first output.
  ASSERT_TRUE(IntersectArcWithLine(upper, {{0.5, -9}, {0, 1}}, a, b, count));
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(a.y, std::sqrt(0.75), 1e-12);
  EXPECT_FALSE(IntersectArcWithLine(upper, {{-9, -0.5}, {1, 0}}, a, b, count));
  EXPECT_EQ(count, 0);

  // The line form of the same height: y - 0.5 = 0.
  ASSERT_TRUE(IntersectArcWithLine2D(upper, {0, 1, -0.5}, a, b, count));
  EXPECT_EQ(count, 2);
  Point2D c = kUntouched;
  // With a = 1e-8 and b = 0 the coefficients give no usable direction, so there is no line to
  // intersect. The call answers false, clears the count and leaves the point.
  EXPECT_FALSE(IntersectArcWithLine2D(upper, {1e-8, 0, 3}, c, b, count));
  EXPECT_EQ(count, 0);
  ExpectUntouched(c);
}

TEST(Intersections, ArcsKeepPointsOnBothSpans) {
  Point2D a = kUntouched;
  Point2D b = kUntouched;
  int count = 0;
  // Unit circles at (0, 0) and (1, 0) cross at 60 and 300 degrees about the first centre.
  EXPECT_EQ(IntersectArcs({{0, 0}, 1, 1, 0, 90}, {{1, 0}, 1, 1, 90, 270}, a, b, count), 1);
  EXPECT_NEAR(a.y, std::sqrt(0.75), 1e-12);
  ExpectUntouched(b);
  // 270 to 90 wraps through 0 and takes in both 300 and 60. The points keep the order
  // IntersectCircles gives them, the lower one first.
  EXPECT_EQ(IntersectArcs({{0, 0}, 1, 1, 270, 90}, {{1, 0}, 1, 1, 90, 270}, a, b, count), 2);
  EXPECT_NEAR(a.y, -std::sqrt(0.75), 1e-12);
  EXPECT_NEAR(b.y, std::sqrt(0.75), 1e-12);
  Point2D c = kUntouched;
  // The first arc is now the left half, which holds neither 60 nor 300, so the circles cross but
  // the arcs do not.
  EXPECT_EQ(IntersectArcs({{0, 0}, 1, 1, 90, 270}, {{1, 0}, 1, 1, 90, 270}, c, b, count), 0);
  ExpectUntouched(c);
  // A whole circle as an arc from 0 to just below 360.
  EXPECT_EQ(IntersectArcs({{0, 0}, 1, 1, 0, 359.9999}, {{1, 0}, 1, 1, 90, 270}, a, b, count), 2);
}

// Collected points

TEST(Intersections, AddUniquePointSkipsDuplicatesWithinTheAbsoluteTolerance) {
  // An empty collection is a null pointer with a count of 0. The function takes the address of
  // both because it grows the array and may move it, so any pointer into the array may be stale
  // after a call.
  Point2D* points = nullptr;
  int count = 0;
  EXPECT_TRUE(AddUniquePoint({1, 2}, &points, &count, true));
  EXPECT_TRUE(AddUniquePoint({3, 4}, &points, &count, true));
  // False means that the point was not added. The next call, 1.1e-7 away, is added: the limit is a
  // fixed 1e-7, where the scaled tolerance at 1 would be 2e-7 and would reject it.
  EXPECT_FALSE(AddUniquePoint({1 + 0.9e-7, 2}, &points, &count, true));
  EXPECT_TRUE(AddUniquePoint({1 + 1.1e-7, 2}, &points, &count, true));
  // The last argument turns the duplicate check off, so a second (3, 4) is stored.
  EXPECT_TRUE(AddUniquePoint({3, 4}, &points, &count, false));
  ASSERT_EQ(count, 4);
  EXPECT_EQ(points[1].x, 3);
  EXPECT_EQ(points[3].y, 4);
  // Adding a point of the array itself while the array moves.
  EXPECT_TRUE(AddUniquePoint(points[0], &points, &count, false));
  EXPECT_EQ(points[4].x, 1);
  // The array belongs to the caller and is released with free, so its memory has to come from the
  // malloc family and not from new.
  std::free(points);
}
