// Tests of the 3D routines: planes, meeting points, planarity, spherical co-ordinates, boxes and vectors.
#include "foundation/Geometry3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each axis is compared on its own, so eps bounds the error per co-ordinate, not the distance. An
// eps of 0 demands exact values. A failure is reported from inside this helper, so the callers
// that loop over a table set a SCOPED_TRACE first to show which row was running.
void ExpectPoint(const Point3D& p, double x, double y, double z, double eps = 1e-9) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

Segment3D Seg(double x1, double y1, double z1, double x2, double y2, double z2) { return {{x1, y1, z1}, {x2, y2, z2}}; }

}  // namespace

// Spans

TEST(Geometry3D, IsBetweenTakesTheBoundsInEitherOrderEachWidenedByItsTolerance) {
  // The rows cover a span of zero width (5, 5, 5), negative bounds in falling order, and a value
  // far below large bounds: at 1000 the tolerance is only about 1e-4, so 100 stays outside.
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

// Planes

TEST(Geometry3D, PlaneFromThreePointsReportsCoincidentAndCollinearPoints) {
  struct Case {
    Point3D p0, p1, p2;
    int status;
  };
  // The coincident rows take each pair in turn: p0 with p1, p0 with p2 (5e-8 apart, so the match
  // is by tolerance), then p1 with p2. Such triples are also collinear, yet the coincidence is
  // what must be reported. Only three distinct points on one line give the degenerate status.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, STATUS_DEGENERATE_PLANE},
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, STATUS_TWO_POINTS_COINCIDE},
      {{0, 0, 0}, {1, 1, 1}, {0, 0, 5e-8}, STATUS_TWO_POINTS_COINCIDE},
      {{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, STATUS_TWO_POINTS_COINCIDE},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, STATUS_DONE},
  };
  for (const Case& c : cases) {
    // The loop looks at the status alone. The coefficients are checked after it, on a plane of
    // their own.
    Plane3D plane{9, 9, 9, 9};
    EXPECT_EQ(PlaneFromThreePoints(c.p0, c.p1, c.p2, plane), c.status);
  }
  Plane3D plane{};
  // The normal is (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and d is 0 because the plane passes through
  // the origin. Swapping the last two points would turn c into -1.
  PlaneFromThreePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, plane);
  EXPECT_EQ(plane.a, 0);
  EXPECT_EQ(plane.b, 0);
  EXPECT_EQ(plane.c, 1);
  EXPECT_EQ(plane.d, 0);
}

TEST(Geometry3D, PlaneFromPointAndVectorsWritesThePlaneEvenWhenDegenerate) {
  Plane3D plane{};
  // The output stands second, between the point and its two vectors. The cross product (1, 0, 0) x
  // (0, 2, 0) is (0, 0, 2), and d = -(2 * 5) = -10.
  EXPECT_EQ(PlaneFromPointAndVectors({0, 0, 5}, plane, {1, 0, 0}, {0, 2, 0}), STATUS_DONE);
  EXPECT_EQ(plane.c, 2);
  EXPECT_EQ(plane.d, -10);  // not normalised
  // The vectors are parallel, so the normal and d all become 0. The plane still holds the last
  // result here: a was 0 already, so it is d going from -10 to 0 that shows the write.
  EXPECT_EQ(PlaneFromPointAndVectors({1, 2, 3}, plane, {1, 1, 1}, {2, 2, 2}), STATUS_DEGENERATE_PLANE);
  EXPECT_EQ(plane.a, 0);
  EXPECT_EQ(plane.d, 0);
}

TEST(Geometry3D, PolylineIsPlanarFindsThePlanePastCollinearPoints) {
  struct Case {
    const char* name;
    std::vector<Point3D> points;
    bool planar;
  };
  // In the second row the first three points fix no plane. With (2, 1, 1) the normal becomes (0,
  // -1, 1), the plane z = y, and (0, 1, 1) lies on it. Points that fix no plane at all, collinear
  // or fewer than three, count as not planar, while a proper triangle is planar by nature.
  const Case cases[] = {
      {"square in z = 5", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}}, true},
      {"first three collinear", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}}, true},
      {"warped", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.01}}, false},
      {"all collinear", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, false},
      {"two points", {{0, 0, 0}, {1, 1, 1}}, false},
      {"triangle", {{0, 0, 0}, {1, 0, 3}, {0, 1, 7}}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PolylineIsPlanar(c.points.data(), static_cast<int32_t>(c.points.size())), c.planar) << c.name;
  }
}

// Meeting points

TEST(Geometry3D, IntersectRayPlaneMeetsTheWholeLineAndRefusesParallels) {
  Plane3D zIs5{0, 0, 1, -5};
  Point3D out{};
  // The direction need not be of unit length: the parameter is (5 - 0) / 2 = 2.5, and 2.5 steps of
  // (0, 0, 2) reach z = 5.
  EXPECT_EQ(IntersectRayPlane({{1, 2, 0}, {0, 0, 2}}, zIs5, out), 1);
  ExpectPoint(out, 1, 2, 5);
  EXPECT_EQ(IntersectRayPlane({{1, 2, 9}, {0, 0, 1}}, zIs5, out), 1);  // behind the origin too
  ExpectPoint(out, 1, 2, 5);
  // The output still holds (1, 2, 5), which would hide a rewrite of the same answer. The sevens
  // make it visible that a parallel ray leaves the point alone.
  out = {7, 7, 7};
  EXPECT_EQ(IntersectRayPlane({{0, 0, 0}, {1, 1, 0}}, zIs5, out), 0);
  ExpectPoint(out, 7, 7, 7);
}

TEST(Geometry3D, SegmentPlanePointCases) {
  struct Case {
    const char* name;
    Segment3D segment;
    Plane3D plane;
    int result;
    Point3D point;
  };
  // In the "crossing" row z = 5 is reached halfway, at (2, 3, 5). In "beyond the end" the
  // parameter is 5 / 2 = 2.5, giving (1 + 2 * 2.5, 1 + 4 * 2.5, 5) = (6, 11, 5): the result is 0,
  // yet that point is still written. The last row has the same parameter of 2.5 and passes only
  // because its x never changes.
  const Case cases[] = {
      {"zero length on the plane", Seg(0, 0, 5, 0, 0, 5), {0, 0, 1, -5}, 1, {0, 0, 5}},
      {"zero length off the plane", Seg(0, 0, 4, 0, 0, 4), {0, 0, 1, -5}, 0, {}},
      {"crossing", Seg(1, 1, 0, 3, 5, 10), {0, 0, 1, -5}, 1, {2, 3, 5}},
      {"beyond the end", Seg(1, 1, 0, 3, 5, 2), {0, 0, 1, -5}, 0, {6, 11, 5}},
      {"parallel", Seg(0, 0, 0, 1, 1, 0), {0, 0, 1, -5}, 0, {}},
      // The span test asks for one co-ordinate only: a constant x counts as within the span.
      {"one co-ordinate suffices", Seg(1, 0, 0, 1, 0, 2), {0, 0, 1, -5}, 1, {1, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point3D out{};
    EXPECT_EQ(SegmentPlanePoint(c.segment, c.plane, out), c.result);
    // The expected hits all lie at z = 5, so a non-zero z marks a row whose point is to be checked
    // even though the result is 0. A new row with a missed point at z = 0 would have its point
    // skipped.
    if (c.result || c.point.z != 0) ExpectPoint(out, c.point.x, c.point.y, c.point.z);
  }
}

// Co-ordinates and boxes

TEST(Geometry3D, OrderBox3DPutsTheSmallerValueFirstPerAxis) {
  Segment3D out{};
  // Only x is out of order, so only x is swapped. The corners (1, 0, 0) and (5, 2, 3) therefore
  // mix co-ordinates of both ends.
  OrderBox3D(Seg(5, 0, 0, 1, 2, 3), out);
  ExpectPoint(out.p1, 1, 0, 0, 0);
  ExpectPoint(out.p2, 5, 2, 3, 0);
  // In x the second value is smaller by 5e-8, which is within the tolerance, so the 1 stays first.
  // In y and z the gap is real and the values change places.
  OrderBox3D(Seg(1, 9, -1, 1 - 5e-8, -9, -2), out);  // a near tie keeps its order
  EXPECT_EQ(out.p1.x, 1);
  EXPECT_EQ(out.p1.y, -9);
  EXPECT_EQ(out.p1.z, -2);
}

TEST(Geometry3D, CartesianToSphericalTable) {
  const double kThreeQuarterPi = 3 * M_PI / 4;
  struct Case {
    Point3D v;
    SphericalCoords expected;
  };
  // Azimuth is measured from +x in the xy plane and polar from +z. On the z axis, where no azimuth
  // is defined, 0 is expected. (1, -1, 0) must give 7/4 of pi, not -1/4. The last vector is about
  // 8.7e-8 long, but each component is below the tolerance, so even its radius must come out as 0.
  const Case cases[] = {
      {{-1, 1, 1}, {std::sqrt(3.0), kThreeQuarterPi, std::acos(1 / std::sqrt(3.0))}},
      {{0, 0, -2}, {2, 0, GEOM_PI}},
      {{0, 0, 3}, {3, 0, 0}},
      {{0, -3, 0}, {3, GEOM_THREE_HALF_PI, GEOM_HALF_PI}},
      {{0, 3, 0}, {3, GEOM_HALF_PI, GEOM_HALF_PI}},
      {{-4, 0, 0}, {4, GEOM_PI, GEOM_HALF_PI}},
      {{4, 0, 0}, {4, 0, GEOM_HALF_PI}},
      {{1, -1, 0}, {std::sqrt(2.0), 7 * M_PI / 4, GEOM_HALF_PI}},
      {{0, -1, 1}, {std::sqrt(2.0), GEOM_THREE_HALF_PI, M_PI / 4}},
      {{-1, 0, -1}, {std::sqrt(2.0), GEOM_PI, 3 * M_PI / 4}},
      {{5e-8, -5e-8, 5e-8}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y << ", " << c.v.z);
    SphericalCoords s{};
    CartesianToSpherical(c.v, s);
    // The radius does not depend on pi and can be held to 1e-12. The angles get 1e-9 because some
    // expected values use the rounded GEOM_PI, which is about 1e-11 away from M_PI.
    EXPECT_NEAR(s.radius, c.expected.radius, 1e-12);
    EXPECT_NEAR(s.azimuth, c.expected.azimuth, 1e-9);
    EXPECT_NEAR(s.polar, c.expected.polar, 1e-9);
    // The azimuth range is half open: 0 is allowed, a full turn is not.
    EXPECT_GE(s.azimuth, 0);
    EXPECT_LT(s.azimuth, 2 * M_PI);
  }
}

TEST(Geometry3D, SphericalToCartesianUsesDegrees) {
  Point3D out{};
  // The order is radius, azimuth, polar. With both angles at 90 the point is on the +y axis, at
  // (0, 2, 0). A polar angle of 180 turns it to -z whatever the azimuth.
  SphericalToCartesianDeg({2, 90, 90}, out);
  ExpectPoint(out, 0, 2, 0, 1e-9);
  SphericalToCartesianDeg({1, 0, 180}, out);
  ExpectPoint(out, 0, 0, -1, 1e-9);
  SphericalCoords back{};
  CartesianToSpherical({-1, 1, 1}, back);
  // CartesianToSpherical answers in radians and this call wants degrees, so both angles need
  // converting. The factor is a rounded constant, which is why the round trip is given the looser
  // 1e-8.
  SphericalToCartesianDeg({back.radius, back.azimuth * RAD_TO_DEG, back.polar * RAD_TO_DEG}, out);
  ExpectPoint(out, -1, 1, 1, 1e-8);
}

TEST(Geometry3D, AxisVectorSetTakesTheComponentsBeforeTheLeadingValues) {
  AxisVector v{{9, 9}, 9, 9, 9};
  // The braces above fill lead first, but Set takes x, y, z first. Were the arguments taken in
  // storage order, the 1 would land in x instead of z.
  v.Set(0, 0, 1, 0, 0);
  EXPECT_EQ(v.lead[0], 0);
  EXPECT_EQ(v.lead[1], 0);
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
  EXPECT_EQ(v.z, 1);
  // Five different values, so that any two fields swapped would show.
  v.Set(1.5, -2, 3, 4, 5);
  EXPECT_EQ(v.lead[0], 4);
  EXPECT_EQ(v.lead[1], 5);
  EXPECT_EQ(v.x, 1.5);
  EXPECT_EQ(v.y, -2);
  EXPECT_EQ(v.z, 3);
}

TEST(Geometry3D, NormalizeVector3DWritesOnlyTheComponents) {
  // The leading values differ between the two vectors, so copying them across would show as 11 and
  // 12 in the output. The length of (3, 0, 4) is 5, giving 0.6 and 0.8.
  AxisVector in{{11, 12}, 3, 0, 4};
  AxisVector out{{21, 22}, 0, 0, 0};
  NormalizeVector3D(in, out);
  EXPECT_EQ(out.lead[0], 21);
  EXPECT_EQ(out.lead[1], 22);
  EXPECT_DOUBLE_EQ(out.x, 0.6);
  EXPECT_DOUBLE_EQ(out.z, 0.8);
  AxisVector tiny{{0, 0}, 2e-4, 2e-4, 0};  // squared length 8e-8: treated as zero
  // The output still holds 0.6 and 0.8, so the zeros below show that a vector too short to
  // normalise is written out as zero, not skipped. The vector is about 2.8e-4 long; it is the
  // square that falls under the threshold.
  NormalizeVector3D(tiny, out);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
  EXPECT_EQ(out.z, 0);
}

// Lines in space

TEST(Geometry3D, IntersectLines3DTable) {
  struct Case {
    const char* name;
    int mode;
    Segment3D first, second;
    int result;
    Point3D point;
  };
  const Segment3D alongX = Seg(0, 0, 0, 2, 0, 0);
  // With LINES3D_LINE_AND_SEGMENT the first operand is unbounded and the second keeps its ends, so
  // the order of the two matters. "Passing above" crosses in plan at (1, 0) but with z at 0 and 1,
  // so it is no meeting. The stacked pair lies in y = 0, where z = x and z = 2 - x meet at (1, 0,
  // 1).
  const Case cases[] = {
      {"segments crossing", LINES3D_SEGMENTS, alongX, Seg(1, -1, 0, 1, 1, 0), 1, {1, 0, 0}},
      {"passing above", LINES3D_SEGMENTS, alongX, Seg(1, -1, 1, 1, 1, 1), 0, {}},
      {"beyond the first segment", LINES3D_SEGMENTS, alongX, Seg(3, -1, 0, 3, 1, 0), 0, {}},
      {"beyond, as lines", LINES3D_LINES, alongX, Seg(3, -1, 0, 3, 1, 0), 1, {3, 0, 0}},
      {"beyond the first, on the second", LINES3D_LINE_AND_SEGMENT, alongX, Seg(3, -1, 0, 3, 1, 0), 1, {3, 0, 0}},
      {"off the second segment", LINES3D_LINE_AND_SEGMENT, alongX, Seg(1, 1, 0, 1, 3, 0), 0, {}},
      {"sloping lines meeting", LINES3D_LINES, Seg(0, 0, 0, 2, 2, 2), Seg(2, 0, 0, 0, 2, 2), 1, {1, 1, 1}},
      {"unknown mode", 7, alongX, Seg(1, -1, 0, 1, 1, 0), 0, {}},
      // Parallel in plan: solved in the plane the two share.
      {"vertical segments crossing", LINES3D_SEGMENTS, Seg(0, 0, 0, 0, 0, 2), Seg(0, -1, 1, 0, 1, 1), 1, {0, 0, 1}},
      {"stacked segments crossing", LINES3D_SEGMENTS, Seg(0, 0, 0, 2, 0, 2), Seg(0, 0, 2, 2, 0, 0), 1, {1, 0, 1}},
      {"the same line", LINES3D_LINES, alongX, Seg(5, 0, 0, 7, 0, 0), 0, {0, 0, 0}},
      {"parallel apart", LINES3D_LINES, Seg(0, 0, 0, 0, 0, 2), Seg(1, 0, 0, 1, 0, 2), 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Point3D out{9, 9, 9};
    EXPECT_EQ(IntersectLines3D(c.mode, c.first, c.second, out), c.result);
    // The point is compared only on a hit; for the misses the table's point is a placeholder.
    if (c.result) ExpectPoint(out, c.point.x, c.point.y, c.point.z, 1e-7);
  }
}

TEST(Geometry3D, IntersectRays3DTakesTheWholeLines) {
  Point3D out{};
  // The first ray needs 5 steps and the second 2 to reach (5, 0, 0). Raising the second to z = 1
  // below leaves the plan crossing as it was but makes the lines skew, and the answer becomes 0.
  EXPECT_EQ(IntersectRays3D({{0, 0, 0}, {1, 0, 0}}, {{5, -2, 0}, {0, 1, 0}}, out), 1);
  ExpectPoint(out, 5, 0, 0);
  EXPECT_EQ(IntersectRays3D({{0, 0, 0}, {1, 0, 0}}, {{5, -2, 1}, {0, 1, 0}}, out), 0);
}
