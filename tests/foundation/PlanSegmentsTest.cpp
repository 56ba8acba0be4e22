// Tests of the plan segment routines: meeting away from shared ends, normalised lines and sideways moves.
#include "foundation/PlanSegments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ends are compared in order, so a segment with its ends swapped fails even though it covers the
// same points.
void PlanSegmentsExpectSegment(const Segment2D& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.p1.x, x1, 1e-9);
  EXPECT_NEAR(s.p1.y, y1, 1e-9);
  EXPECT_NEAR(s.p2.x, x2, 1e-9);
  EXPECT_NEAR(s.p2.y, y2, 1e-9);
}

}  // namespace

TEST(PlanSegments, IntersectSegmentsApartIgnoresSharedEnds) {
  Point2D out{};
  EXPECT_TRUE(IntersectSegmentsApart({{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, out));
  EXPECT_NEAR(out.x, 1, 1e-12);
  EXPECT_NEAR(out.y, 1, 1e-12);
  EXPECT_FALSE(IntersectSegmentsApart({{0, 0}, {2, 2}}, {{2, 2}, {4, 0}}, out));
  // This pair shares its first ends, the pair above joins end to start. In the pair below, the
  // lines cross at (2, 0), but the first segment stops at x = 1.
  EXPECT_FALSE(IntersectSegmentsApart({{0, 0}, {2, 2}}, {{0, 0}, {4, 0}}, out));
  EXPECT_FALSE(IntersectSegmentsApart({{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, out));
}

TEST(PlanSegments, NormalizedLineFromSegmentHasAUnitNormal) {
  Line2D line{};
  EXPECT_EQ(NormalizedLineFromSegment({{0, 3}, {4, 3}}, line), STATUS_DONE);
  EXPECT_NEAR(line.a * line.a + line.b * line.b, 1, 1e-12);
  // Either direction of the normal passes: b = 1 with c = -3 gives 2, and b = -1 with c = 3 gives
  // -2.
  EXPECT_NEAR(line.a * 7 + line.b * 5 + line.c, line.b * 2, 1e-12);  // distance 2 from y = 3, signed by b
  // Filled beforehand so that a failed call on a segment without length can be seen to leave c
  // alone.
  Line2D untouched{1, 2, 3};
  EXPECT_NE(NormalizedLineFromSegment({{1, 1}, {1, 1}}, untouched), STATUS_DONE);
  EXPECT_EQ(untouched.c, 3);
}

TEST(PlanSegments, OffsetSidewaysMovesToTheLeftOfTheDirection) {
  struct Case {
    Segment2D in;
    double d;
    Segment2D out;
  };
  // Left depends on the order of the ends: the same edge moves up when it runs right and down when
  // it runs left. In the last case left is (-1, 1)/√2, so a distance of -√2 shifts both ends by
  // (1, -1).
  const Case cases[] = {
      {{{0, 0}, {4, 0}}, 1, {{0, 1}, {4, 1}}},
      {{{4, 0}, {0, 0}}, 1, {{4, -1}, {0, -1}}},
      {{{0, 0}, {0, 4}}, 2, {{-2, 0}, {-2, 4}}},
      {{{0, 0}, {3, 3}}, -std::sqrt(2.0), {{1, -1}, {4, 2}}},
  };
  for (const Case& c : cases) {
    Segment2D s = c.in;
    OffsetSideways(s, c.d);
    PlanSegmentsExpectSegment(s, c.out.p1.x, c.out.p1.y, c.out.p2.x, c.out.p2.y);
  }
}

TEST(PlanSegments, MoveSegmentThroughPointKeepsTheDirection) {
  struct Case {
    Segment2D in;
    Point2D through;
    Segment2D out;
  };
  // The point may lie beyond the ends, since only its offset across the direction counts: (10, 3)
  // lifts the segment by 3 and leaves x alone. A point already on the line moves nothing.
  const Case cases[] = {
      {{{0, 0}, {4, 0}}, {10, 3}, {{0, 3}, {4, 3}}},   {{{4, 0}, {0, 0}}, {10, 3}, {{4, 3}, {0, 3}}},
      {{{0, 0}, {4, 0}}, {1, -2}, {{0, -2}, {4, -2}}}, {{{0, 0}, {0, 4}}, {5, 1}, {{5, 0}, {5, 4}}},
      {{{1, 1}, {3, 3}}, {2, 0}, {{2, 0}, {4, 2}}},    {{{0, 0}, {4, 0}}, {2, 0}, {{0, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    Segment2D s = c.in;
    EXPECT_TRUE(MoveSegmentThroughPoint(s, c.through));
    PlanSegmentsExpectSegment(s, c.out.p1.x, c.out.p1.y, c.out.p2.x, c.out.p2.y);
  }
  // Equal ends give no direction to keep, so the call reports failure and the segment stays where
  // it was.
  Segment2D point{{1, 1}, {1, 1}};
  EXPECT_FALSE(MoveSegmentThroughPoint(point, {3, 3}));
  PlanSegmentsExpectSegment(point, 1, 1, 1, 1);
}
