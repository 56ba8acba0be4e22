// Common tangents of two circles and tangents from a point, checked against their construction: every tangent's
// distance from each centre equals that circle's radius and its ends lie on the circles.
#include "foundation/Tangents.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Distances.h"

namespace {

constexpr double kClose = 1e-9;

double Distance(const Point2D& p, const Point2D& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// The distance from the point to the infinite line through the segment.
double LineDistance(const Point2D& p, const Segment2D& s) {
  const double dx = s.p2.x - s.p1.x;
  const double dy = s.p2.y - s.p1.y;
  return std::fabs((p.x - s.p1.x) * dy - (p.y - s.p1.y) * dx) / std::hypot(dx, dy);
}

void ExpectTouches(const Segment2D& tangent, const CircleRecord& c1, const CircleRecord& c2) {
  EXPECT_NEAR(Distance(tangent.p1, c1.centre), c1.radius, kClose);
  EXPECT_NEAR(Distance(tangent.p2, c2.centre), c2.radius, kClose);
  // Ends that coincide (circles touching at the point) leave no line to measure against.
  if (Distance(tangent.p1, tangent.p2) < 1e-6) return;
  EXPECT_NEAR(LineDistance(c1.centre, tangent), c1.radius, kClose);
  EXPECT_NEAR(LineDistance(c2.centre, tangent), c2.radius, kClose);
}

void ExpectPoint(const Point2D& p, double x, double y) {
  EXPECT_NEAR(p.x, x, kClose);
  EXPECT_NEAR(p.y, y, kClose);
}

}  // namespace

TEST(Tangents, EachRelationOfTwoCirclesGivesItsOwnNumberOfTangentsAndEveryOneTouchesBoth) {
  struct Case {
    CircleRecord c1;
    CircleRecord c2;
    int count;
  };
  const Case cases[] = {
      {{{0, 0}, 1}, {{5, 0}, 1}, 4},      // apart
      {{{0, 0}, 2}, {{3, 1}, 1.5}, 2},    // crossing
      {{{0, 0}, 1}, {{3, 0}, 2}, 3},      // touching from outside at (1, 0)
      {{{0, 0}, 3}, {{1, 0}, 2}, 1},      // touching from inside at (3, 0)
      {{{0, 0}, 3}, {{0.5, 0}, 1}, 0},    // nested
      {{{2, 2}, 1}, {{2, 2}, 2}, 0},      // concentric
      {{{-7, -3}, 1}, {{-2, -3}, 1}, 4},  // apart at negative co-ordinates
  };
  for (const Case& c : cases) {
    Segment2D out[4];
    const int n = CircleCircleTangents(c.c1, c.c2, out);
    ASSERT_EQ(n, c.count) << c.c2.centre.x;
    // The circle of smaller x is the one each tangent starts on.
    const bool swapped = c.c1.centre.x > c.c2.centre.x;
    for (int i = 0; i < n; ++i) ExpectTouches(out[i], swapped ? c.c2 : c.c1, swapped ? c.c1 : c.c2);
  }
}

TEST(Tangents, CirclesApartGiveTheOuterTangentsFirstAndTheSameSegmentsInEitherOrder) {
  const CircleRecord left{{0, 0}, 1};
  const CircleRecord right{{5, 0}, 1};
  Segment2D out[4];
  ASSERT_EQ(CircleCircleTangents(right, left, out), 4);
  // Outer: y = 1 and y = -1. Inner: through the midpoint (2.5, 0), touching where cos = r / 2.5.
  const double c = 1 / 2.5;
  const double s = std::sqrt(1 - c * c);
  ExpectPoint(out[0].p1, 0, 1);
  ExpectPoint(out[0].p2, 5, 1);
  ExpectPoint(out[1].p1, 0, -1);
  ExpectPoint(out[1].p2, 5, -1);
  ExpectPoint(out[2].p1, c, s);
  ExpectPoint(out[2].p2, 5 - c, -s);
  ExpectPoint(out[3].p1, c, -s);
  ExpectPoint(out[3].p2, 5 - c, s);
  Segment2D again[4];
  ASSERT_EQ(CircleCircleTangents(left, right, again), 4);
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(again[i].p1, out[i].p1.x, out[i].p1.y);
    ExpectPoint(again[i].p2, out[i].p2.x, out[i].p2.y);
  }
}

TEST(Tangents, CirclesTouchingFromInsideGiveTheirOneTangentAtTheTouchingPoint) {
  Segment2D out[4];
  ASSERT_EQ(CircleCircleTangents({{0, 0}, 3}, {{1, 0}, 2}, out), 1);
  ExpectPoint(out[0].p1, 3, 0);
  ExpectPoint(out[0].p2, 3, 0);
}

TEST(Tangents, FromAPointTheTwoTangentsTouchWhereTheRadiusIsPerpendicular) {
  // From (5, 0) to the unit circle: the touching points have x = r^2 / d = 0.2.
  Segment2D out[2];
  int count = -1;
  ASSERT_EQ(PointCircleTangents({{0, 0}, 1}, {5, 0}, out, count), STATUS_DONE);
  ASSERT_EQ(count, 2);
  const double y = std::sqrt(1 - 0.04);
  ExpectPoint(out[0].p1, 5, 0);
  ExpectPoint(out[0].p2, 0.2, -y);
  ExpectPoint(out[1].p2, 0.2, y);
  for (const Segment2D& s : out) EXPECT_NEAR(LineDistance({0, 0}, s), 1, kClose);
}

TEST(Tangents, APointOnInsideOrAtTheCentreOfTheCircle) {
  struct Case {
    Point2D point;
    int status;
    int count;
  };
  const Case cases[] = {
      {{0, 2}, STATUS_DONE, 1},
      {{0.5, 0.5}, STATUS_POINT_INSIDE_CIRCLE, 0},
      {{0, 0}, STATUS_POINT_AT_CENTRE, 0},
  };
  for (const Case& c : cases) {
    Segment2D out[2];
    int count = -1;
    EXPECT_EQ(PointCircleTangents({{0, 0}, 2}, c.point, out, count), c.status);
    EXPECT_EQ(count, c.count);
  }
  Segment2D out[2];
  int count = 0;
  PointCircleTangents({{0, 0}, 2}, {0, 2}, out, count);
  ExpectPoint(out[0].p2, 0, 2);
}
