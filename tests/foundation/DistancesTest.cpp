// Distances to points, lines, segments, arcs and 3D lines, feet of perpendiculars and on-segment tests.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Distances.h"

// Distances

TEST(Distances, PointDistancesAndLineValue) {
  EXPECT_EQ(PointDistance2D({1, 1}, {4, 5}), 5);
  // The differences are 2, 3 and 6, whose squares add up to 49. The line value below is 0 * 3 + 1
  // * 4 - 2 = 2.
  EXPECT_EQ(PointDistance3D({1, 1, 1}, {3, 4, 7}), 7);
  EXPECT_EQ(LineValue({3, 4}, {0, 1, -2}), 2);
}

TEST(Distances, SignedLineDistanceFollowsTheSignRuleNotTheDirection) {
  struct Case {
    Point2D p;
    Segment2D segment;
    double distance;
  };
  // The first four cases give the same point with the segment in both directions: the sign stays,
  // so it tells the side of the line and not left or right of the direction of travel. In the
  // sixth the line is x + y - 5 = 0 in normalised form, hence a negative distance at the origin.
  const Case cases[] = {
      {{0, 1}, {{0, 0}, {2, 0}}, 1},
      {{0, -1}, {{0, 0}, {2, 0}}, -1},
      {{0, 1}, {{2, 0}, {0, 0}}, 1},
      {{0, -1}, {{2, 0}, {0, 0}}, -1},
      {{3, 4}, {{1, 1}, {1 + 5e-8, 1}}, std::sqrt(13.0)},  // a point segment: unsigned, to p1
      {{0, 0}, {{0, 5}, {5, 0}}, -5 / std::sqrt(2.0)},     // off the origin the normalised c is negative
      {{0, 1}, {{0, 0}, {2e-4, 0}}, 1},                    // too short for the normaliser, still a line
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SignedPointLineDistance(c.p, c.segment), c.distance, 1e-12) << c.p.x << "," << c.p.y;
}

TEST(Distances, RayDistanceNeedsNoUnitDirection) {
  // The direction has length 7, so the cross product 7 * 3 = 21 has to be divided by it to give 3.
  EXPECT_NEAR(PointRayDistance({5, 3}, {{0, 0}, {7, 0}}), 3, 1e-12);
  EXPECT_NEAR(PointRayDistance({-5, -3}, {{0, 0}, {7, 0}}), 3, 1e-12);  // the infinite line
  EXPECT_NEAR(PointRayDistance({0, 2}, {{0, 0}, {1, 1}}), std::sqrt(2.0), 1e-12);
  // A direction this short counts as none, and the distance is then 0 rather than the distance to
  // the origin of the ray.
  EXPECT_EQ(PointRayDistance({5, 3}, {{0, 0}, {1e-4, 0}}), 0);
  EXPECT_EQ(PointRayDistance({5, 3}, {{0, 0}, {0, 0}}), 0);
}

TEST(Distances, SegmentDistanceIsPerpendicularOrToTheNearerEnd) {
  struct Case {
    Point2D p;
    double distance;
  };
  const Segment2D s{{0, 0}, {2, 0}};
  // (5, 3) lies past the end at (2, 0), giving the root of 9 + 9. (2, -4) is exactly above or
  // below an end, where both rules agree on 4.
  const Case cases[] = {{{5, 3}, std::sqrt(18.0)}, {{1, 3}, 3}, {{-1, -1}, std::sqrt(2.0)}, {{2, -4}, 4}};
  for (const Case& c : cases) EXPECT_NEAR(PointSegmentDistance(c.p, s), c.distance, 1e-12) << c.p.x;
}

TEST(Distances, ArcDistanceInsideAndOutsideTheSpan) {
  struct Case {
    ArcRecord arc;
    Point2D p;
    double distance;
  };
  // Within the span the distance is to the circle, otherwise to the nearer end. (0, -2) has the
  // direction 270 degrees, outside 0 to 90, and its nearer end (1, 0) is the root of 1 + 4 away. A
  // span from 270 to 90 runs through 0, so (2, 0) is inside it. In pseudo units 0 to 1 is a
  // quarter turn.
  const Case cases[] = {
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {2, 0}, 1},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {0, -2}, std::sqrt(5.0)},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 270, 90}, {2, 0}, 1},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 270, 90}, {-2, 0}, std::sqrt(5.0)},
      {{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {0.5, 0.5}, 1 - std::sqrt(0.5)},
      {{{0, 0}, 1, ANGLE_UNIT_RADIANS, 0, GEOM_HALF_PI}, {0, -2}, std::sqrt(5.0)},
      {{{0, 0}, 1, ANGLE_UNIT_PSEUDO, 0, 1}, {3, 3}, std::sqrt(18.0) - 1},
      {{{0, 0}, 1, ANGLE_UNIT_PSEUDO, 0, 1}, {-3, 0}, std::sqrt(10.0)},
      {{{1, 1}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {1, 1}, 1},  // the centre has angle 0
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PointArcDistance(c.arc, c.p), c.distance, 1e-9) << c.p.x << "," << c.p.y << " unit " << c.arc.unit;
  EXPECT_NEAR(PointArcEndDistance({{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 90}, {0, 3}), 2, 1e-9);
}

TEST(Distances, LineDistanceIn3D) {
  const Ray3D zAxis{{0, 0, 5}, {0, 0, 3}};
  const Segment3D none{};
  // The first argument chooses the line: 1 takes the ray and ignores the segment, 0 the reverse.
  // The ray's direction has length 3, which must not scale the result.
  EXPECT_NEAR(PointLineDistance3D(1, {3, 4, 100}, none, zAxis), 5, 1e-12);
  const Segment3D diagonal{{0, 0, 0}, {1, 1, 0}};
  // The foot is (1, 1, 0), so the differences are 1, 1 and 7.
  EXPECT_NEAR(PointLineDistance3D(0, {0, 2, 7}, diagonal, zAxis), std::sqrt(2.0 + 49.0), 1e-12);
  // A ray without direction gives 0, unlike a segment without length.
  EXPECT_EQ(PointLineDistance3D(1, {3, 4, 0}, none, Ray3D{{0, 0, 0}, {0, 0, 0}}), 0);
  // Coinciding ends make no line: the distance to the point.
  EXPECT_NEAR(PointLineDistance3D(0, {3, 4, 0}, Segment3D{{0, 0, 0}, {0, 0, 0}}, zAxis), 5, 1e-12);
}

// Projections

TEST(Distances, ProjectionFromTheFartherEndLandsOnTheInfiniteLine) {
  struct Case {
    Point2D p, foot;
  };
  const Segment2D s{{0, 0}, {2, 0}};
  const Case cases[] = {{{5, 3}, {5, 0}}, {{-1, 3}, {-1, 0}}, {{1, 3}, {1, 0}}, {{2, -3}, {2, 0}}};
  for (const Case& c : cases) {
    // The projection overwrites its argument, so it works on a copy and the case keeps its point
    // for the message.
    Point2D p = c.p;
    ProjectPointToLine(p, s);
    EXPECT_NEAR(p.x, c.foot.x, 1e-12) << c.p.x;
    EXPECT_NEAR(p.y, c.foot.y, 1e-12);
  }
  Point2D q{4, 4};
  ProjectPointToLine(q, {{1, 1}, {1 + 5e-8, 1}});
  EXPECT_EQ(q.x, 1 + 5e-8);  // a point segment moves p onto its second end
  EXPECT_EQ(q.y, 1);
}

TEST(Distances, ProjectionByAngleChoosesTheSideByDirections) {
  struct Case {
    Segment2D segment;
    Point2D p, foot;
  };
  const Case cases[] =
      {
          {{{0, 0}, {2, 0}}, {-1, 3}, {-1, 0}}, {{{0, 0}, {2, 0}}, {3, 1}, {3, 0}},
          {{{0, 0}, {2, 0}}, {1, -1}, {1, 0}},  {{{0, 0}, {0, 2}}, {5, -1}, {0, -1}},
          {{{0, 0}, {1, -1}}, {2, 0}, {1, -1}},  // the segment's direction lies past 270 degrees
          {{{3, 3}, {3, 3}}, {7, 9}, {3, 3}},
      };
  for (const Case& c : cases) {
    Point2D p = c.p;
    // The foot is again not held to the segment: (-1, 3) goes to (-1, 0), before the start. A
    // segment without length has no direction and gives its own point.
    ProjectPointToLineByAngle(c.segment, p);
    EXPECT_NEAR(p.x, c.foot.x, 1e-9) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(p.y, c.foot.y, 1e-9);
  }
}

TEST(Distances, FootOnLineOrUnchangedForADegenerateLine) {
  Point2D p{3, 7};
  ASSERT_EQ(FootOnLine({0, 1, -2}, p), 1);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 2);
  Point2D q{3, 7};
  // With a and b both 0 there is no line to drop a perpendicular on; the result 0 tells the caller
  // that the point was not moved.
  EXPECT_EQ(FootOnLine({0, 0, 1}, q), 0);
  EXPECT_EQ(q.x, 3);
  EXPECT_EQ(q.y, 7);
}

// Position on a segment

TEST(Distances, PointOnSegmentByShapeOfSegment) {
  struct Case {
    Segment2D segment;
    Point2D p;
    bool on;
  };
  // The cases sit closely on both sides of a tolerance of 1e-7 * (1 + coordinate): 3e-7 at 2, 6e-7
  // at 5, 2e-7 at 1 and 1e-7 at 0.
  const Case cases[] = {
      {{{0, 0}, {2, 0}}, {1, 1e-8}, true},         {{{0, 0}, {2, 0}}, {3, 0}, false},
      {{{0, 0}, {2, 0}}, {2 + 2.9e-7, 0}, true},  // tol(2) beyond the end
      {{{0, 0}, {2, 0}}, {2 + 3.1e-7, 0}, false},  {{{0, 0}, {2, 0}}, {1, 1.1e-7}, false},
      {{{5, 2}, {5, -2}}, {5 + 5.9e-7, 0}, true},  // vertical, either direction
      {{{5, 2}, {5, -2}}, {5 + 6.1e-7, 0}, false}, {{{0, 0}, {1, 1}}, {0.5, 0.5}, true},
      {{{0, 0}, {1, 1}}, {1e-6, 1.1e-6}, false},   // 7e-8 off the line, but the slopes differ
      {{{0, 0}, {1, 1}}, {0.9e-7, 0.5}, false},    // outside the tolerant box
      {{{0, 0}, {1, 1}}, {0.5e-7, 0.5e-7}, true},  // equal to p1
      {{{1, 1}, {1, 1}}, {1 + 1.9e-7, 1}, true},   // a point segment, scaled by p
      {{{1, 1}, {1, 1}}, {1 + 2.1e-7, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PointOnSegment(c.segment, c.p), c.on) << c.p.x << "," << c.p.y;
}

TEST(Distances, ClassifyAlongSegmentByDistancesOnly) {
  struct Case {
    Point2D p;
    int code;
  };
  const Segment2D s{{0, 0}, {2, 0}};
  // A point far off the line is still placed along it. For (-0.1, 5) the squared distances are
  // 25.01 to the start and 29.41 to the end; the second exceeds the first plus the squared length
  // 4, so the angle at the start is obtuse and the point lies beyond it.
  const Case cases[] = {{{0, 0}, ALONG_AT_START},      {{2, 0}, ALONG_AT_END},  {{-1, 0}, ALONG_BEYOND_START},
                        {{3, 0}, ALONG_BEYOND_END},    {{1, 5}, ALONG_BETWEEN}, {{-0.1, 5}, ALONG_BEYOND_START},
                        {{0.5e-7, 0}, ALONG_AT_START}, {{1, 0}, ALONG_BETWEEN}};
  for (const Case& c : cases) EXPECT_EQ(ClassifyPointAlongSegment(s, c.p), c.code) << c.p.x << "," << c.p.y;
}
