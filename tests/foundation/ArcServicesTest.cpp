// Pseudo-angles, vector directions, circles through three points, arc end points, boxes and lengths, polygon
// areas, arc and circle polylines, line-ray conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"

// Checks the arc and circle helpers against results worked out by hand. Most tests run a table of
// cases through one loop and stream the inputs into the failure message, so a failing row can be
// told from the others. Angles grow counterclockwise, and an arc whose end angle is below its
// start passes through 0. The helpers write through output parameters, so tests of refused calls
// fill the output first and check that it is unchanged. The last test draws into a memory bitmap
// and counts coloured pixels.
TEST(ArcServices, HalfAngleTangentOfATangent) {
  // Argument and result are both tangents: tan 45 = 1 gives tan 22.5 = 0.41421356. The sign
  // carries over.
  EXPECT_NEAR(HalfAngleTangent(1), std::sqrt(2.0) - 1, 1e-15);
  EXPECT_NEAR(HalfAngleTangent(-1), 1 - std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(HalfAngleTangent(std::sqrt(3.0)), std::tan(M_PI / 6), 1e-12);
  EXPECT_EQ(HalfAngleTangent(0), 0);
  // A tangent this small must give exactly 0, not the 5e-8 that the half-angle formula yields.
  EXPECT_EQ(HalfAngleTangent(1e-7), 0);
}

TEST(ArcServices, VectorAngleInEachUnit) {
  struct Case {
    Point2D to;
    double degrees;
  };
  // The last three rows hold components near 1e-8, which must count as zero. {5e-8, 1e-8} points
  // at about 11.3 degrees but gives 0, and {-1, -1e-8} gives 180 although its true angle is 5.7e-7
  // degrees more, well outside the tolerance.
  const Case cases[] = {{{1, 1}, 45},   {{-1, 0}, 180},    {{0, -1}, 270},     {{0, 0}, 0},
                        {{0, 1}, 90},   {{1, 0}, 0},       {{-1, 1}, 135},     {{-1, -1}, 225},
                        {{1, -1}, 315}, {{5e-8, 1e-8}, 0}, {{-1, -1e-8}, 180}, {{1e-8, -1}, 270}};
  for (const Case& c : cases) {
    EXPECT_NEAR(VectorAngle(VECTOR_ANGLE_DEGREES, {0, 0}, c.to), c.degrees, 1e-9) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(VectorAngle(VECTOR_ANGLE_RADIANS, {0, 0}, c.to), c.degrees * DEG_TO_RAD, 1e-9);
  }
  EXPECT_NEAR(VectorAngle(VECTOR_ANGLE_PSEUDO, {0, 0}, {1, 1}), 0.41421356, 1e-8);
  // Only the difference of the two points matters: (2, 2) to (2, 5) is (0, 3), straight up, which
  // is one whole quarter.
  EXPECT_EQ(VectorAngle(VECTOR_ANGLE_PSEUDO, {2, 2}, {2, 5}), 1);
  EXPECT_EQ(VectorAngle(VECTOR_ANGLE_PSEUDO, {2, 2}, {-1, 2}), 2);
  EXPECT_EQ(VectorAngle(VECTOR_ANGLE_DEGREES, {2, 2}, {2, -5}), 270);
}

TEST(ArcServices, PseudoAnglesConvertWithExactQuarters) {
  struct Case {
    double pseudo, degrees;
  };
  // The whole part of a pseudo-angle counts quarter turns and the fraction is the tangent of half
  // the angle within the quarter: 2.5 is 180 + 2 * atan(0.5) = 233.13 degrees. Values from 4 on
  // wrap, so 5 gives 90, while a negative one gives 0. Values within about 1e-7 of a quarter snap
  // to it, and 3.9999996 becomes 0 rather than almost 360.
  const Case cases[] = {{1, 90},
                        {2, 180},
                        {3, 270},
                        {5, 90},
                        {0, 0},
                        {-0.5, 0},
                        {0.5, 2 * std::atan(0.5) * RAD_TO_DEG},
                        {2.5, 180 + 2 * std::atan(0.5) * RAD_TO_DEG},
                        {1.0000001, 90},
                        {3.9999996, 0},
                        {4, 0}};
  for (const Case& c : cases) EXPECT_NEAR(PseudoAngleToAngle(0, c.pseudo), c.degrees, 1e-9) << c.pseudo;
  // The first argument picks the unit of the result, 0 for degrees and 1 for radians. Whole
  // quarters are compared without tolerance.
  EXPECT_EQ(PseudoAngleToAngle(0, 1), 90);
  EXPECT_EQ(PseudoAngleToAngle(1, 2), GEOM_PI);
  EXPECT_EQ(PseudoAngleToAngle(1, 3), GEOM_THREE_HALF_PI);
  EXPECT_EQ(PseudoAngleToAngle(0, std::nan("")), 0);
  // So large a number no longer resolves quarters, so the only demand is a finite result within
  // one turn of 0.
  EXPECT_NEAR(PseudoAngleToAngle(0, 1e300), 0, 360);
}

TEST(ArcServices, CircleThrough3PointsRunsCounterclockwiseThroughTheMiddlePoint) {
  struct Case {
    Point2D first, middle, last;
    Point2D centre;
    double radius, start, end;
  };
  const double h = std::sqrt(0.5);
  // The middle point decides which of the two arcs between the ends is meant, and the record then
  // always runs counterclockwise. Points given clockwise therefore come back with their ends
  // exchanged: (0, 2), (2, 0), (0, -2) goes from 90 down through 0 to 270, and is stored as 270 to
  // 90.
  const Case cases[] = {
      {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 0, GEOM_PI},
      {{1, 0}, {0, -1}, {-1, 0}, {0, 0}, 1, GEOM_PI, 0},  // through 270 degrees
      {{-1, 0}, {0, 1}, {1, 0}, {0, 0}, 1, 0, GEOM_PI},   // given clockwise
      {{3, 2}, {2, 3}, {1, 2}, {2, 2}, 1, 0, GEOM_PI},    // off the origin
      // From 315 to 45 degrees through 0: the end is the smaller angle.
      {{h, -h}, {1, 0}, {h, h}, {0, 0}, 1, 7 * GEOM_PI / 4, GEOM_PI / 4},
      {{h, h}, {-1, 0}, {h, -h}, {0, 0}, 1, GEOM_PI / 4, 7 * GEOM_PI / 4},
      {{0, 2}, {2, 0}, {0, -2}, {0, 0}, 2, 3 * GEOM_PI / 2, GEOM_PI / 2},
  };
  for (const Case& c : cases) {
    ArcRecord arc{};
    ASSERT_EQ(CircleThrough3Points(c.first, c.middle, c.last, arc), STATUS_DONE);
    EXPECT_NEAR(arc.centre.x, c.centre.x, 1e-12);
    EXPECT_NEAR(arc.centre.y, c.centre.y, 1e-12);
    EXPECT_NEAR(arc.radius, c.radius, 1e-12);
    EXPECT_EQ(arc.unit, ANGLE_UNIT_RADIANS);
    EXPECT_NEAR(arc.startAngle, c.start, 1e-9) << c.middle.x << "," << c.middle.y;
    EXPECT_NEAR(arc.endAngle, c.end, 1e-9) << c.middle.x << "," << c.middle.y;
  }
}

TEST(ArcServices, CircleThrough3PointsRefusesPointsOnOneLine) {
  const ArcRecord before{{7, 7}, 3, ANGLE_UNIT_DEGREES, 10, 20};
  // Coinciding points are refused like collinear ones, since fewer than three distinct points fix
  // no circle.
  const Point2D rows[][3] = {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {0, 0}, {5, 1}}, {{1, 1}, {1, 1}, {1, 1}}};
  for (const auto& row : rows) {
    ArcRecord arc = before;
    EXPECT_EQ(CircleThrough3Points(row[0], row[1], row[2], arc), STATUS_COLLINEAR);
    EXPECT_EQ(arc.centre.x, 7);
    EXPECT_EQ(arc.radius, 3);
    EXPECT_EQ(arc.unit, ANGLE_UNIT_DEGREES);
    EXPECT_EQ(arc.startAngle, 10);
  }
}

TEST(ArcServices, ArcLengthIsTheRadiusTimesTheSweep) {
  struct Case {
    ArcRecord arc;
    double length;
  };
  // A negative difference of the angles gains a full turn: 350 to 10 is -340 + 360 = 20 degrees,
  // or 0.349 radians, and radius 2 makes the length 0.698.
  const Case cases[] = {
      {{{0, 0}, 2, ANGLE_UNIT_DEGREES, 350, 10}, 2 * 0.3490658504},  // 20 degrees through 0
      {{{0, 0}, 2, ANGLE_UNIT_DEGREES, 10, 350}, 2 * 340 * DEG_TO_RAD},
      {{{5, 5}, 1, ANGLE_UNIT_DEGREES, 0, 90}, GEOM_HALF_PI},
      {{{0, 0}, 3, ANGLE_UNIT_RADIANS, 0, GEOM_PI}, 3 * GEOM_PI},
      {{{0, 0}, 1, ANGLE_UNIT_RADIANS, 3 * GEOM_HALF_PI, GEOM_HALF_PI}, GEOM_PI},
      {{{0, 0}, 4, ANGLE_UNIT_DEGREES, 30, 30}, 0},  // equal ends sweep nothing
      {{{0, 0}, 1, ANGLE_UNIT_PSEUDO, 0, 2}, 0},     // pseudo-angles have no length
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ArcLength(c.arc), c.length, 1e-9) << c.arc.startAngle << " " << c.arc.endAngle;
}

TEST(ArcServices, PolygonAreaOfClosedPolygonsOnly) {
  struct Case {
    std::vector<Point2D> points;
    double area;
  };
  // The area has no sign, so both directions of travel give the same value. A polygon counts as
  // closed only when its last point repeats the first. The six-cornered shape is a 2 x 2 square
  // less a 1 x 1 corner, hence 3.
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},  // the unit square, closed
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0},          // not closed
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},  // clockwise
      {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3},
      {{{1000, 2000}, {1004, 2000}, {1004, 2003}, {1000, 2000}}, 6},  // a 3-4-5 triangle far off the origin
      {{{0, 0}, {1, 1}, {0, 0}}, 0},
      {{{0, 0}, {0, 0}}, 0},  // fewer than three points
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PolygonArea(c.points.data(), static_cast<int32_t>(c.points.size())), c.area, 1e-12) << c.points.size();
  EXPECT_EQ(PolygonArea(nullptr, 5), 0);
}

TEST(ArcServices, ArcEndPointsFollowTheRecordUnit) {
  struct Case {
    int32_t unit;
    double start, end;
  };
  // All four rows describe the same arc from 90 to 180 degrees, so they share the ends (1, 3) and
  // (-1, 1). The unknown unit 7 is read as radians.
  const Case cases[] = {{ANGLE_UNIT_DEGREES, 90, 180},
                        {ANGLE_UNIT_RADIANS, GEOM_HALF_PI, GEOM_PI},
                        {ANGLE_UNIT_PSEUDO, 1, 2},
                        {7, GEOM_HALF_PI, GEOM_PI}};
  for (const Case& c : cases) {
    const ArcRecord arc{{1, 1}, 2, c.unit, c.start, c.end};
    Point2D s{};
    Point2D e{};
    ArcEndPoints(arc, s, e);
    EXPECT_NEAR(s.x, 1, 1e-9) << c.unit;
    EXPECT_NEAR(s.y, 3, 1e-9);
    EXPECT_NEAR(e.x, -1, 1e-9);
    EXPECT_NEAR(e.y, 1, 1e-9);
  }
}

TEST(ArcServices, ArcBoundingRectCoversTheCounterclockwiseArc) {
  struct Case {
    Point2D start, end;
    Box2D box;
  };
  const double h = std::sqrt(0.5);
  // The box spans the two end points and reaches out to the full radius in each axis direction the
  // arc passes. From 45 to 135 degrees only 90 is passed, so just maxY grows to 1.
  const Case cases[] = {
      {{1, 0}, {0, 1}, {0, 0, 1, 1}},       {{0, 1}, {1, 0}, {-1, -1, 1, 1}},
      {{h, h}, {-h, h}, {-h, h, h, 1}},                                        // passes 90
      {{-h, h}, {h, h}, {-1, -1, 1, h}},                                       // passes 180, 270 and 0
      {{h, -h}, {h, h}, {h, -h, 1, h}},                                        // passes 0
      {{-1, 0}, {0, -1}, {-1, -1, 0, 0}},   {{h, h}, {h, h}, {-1, -1, 1, 1}},  // start equal to end: the whole circle
      {{1, 0}, {h, h}, {h, 0, 1, h}},                                          // within the first quadrant
      {{-h, -h}, {0, -1}, {-h, -1, 0, -h}},                                    // within the third quadrant
      {{h, h}, {1, 0}, {-1, -1, 1, 1}},  // from the first quadrant round to it again
  };
  for (const Case& c : cases) {
    // Both angles stay 0 in every case: the box must follow the end points passed in, not the
    // angles of the record.
    const ArcRecord arc{{0, 0}, 1, ANGLE_UNIT_DEGREES, 0, 0};
    Box2D b{};
    ArcBoundingRect(arc, c.start, c.end, b);
    EXPECT_NEAR(b.minX, c.box.minX, 1e-12) << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y;
    EXPECT_NEAR(b.minY, c.box.minY, 1e-12);
    EXPECT_NEAR(b.maxX, c.box.maxX, 1e-12);
    EXPECT_NEAR(b.maxY, c.box.maxY, 1e-12);
  }
}

TEST(ArcServices, ArcBoundingRectHoldsEveryPointOfManyArcs) {
  const Point2D centre{3, -2};
  const double r = 1.5;
  // Steps of 23 and 31 degrees bring the ends into many combinations of quadrants. They coincide
  // only at 0 and 0.
  for (int s = 0; s < 360; s += 23) {
    for (int e = 0; e < 360; e += 31) {
      const ArcRecord arc{centre, r, ANGLE_UNIT_DEGREES, double(s), double(e)};
      Point2D ps{};
      Point2D pe{};
      ArcEndPoints(arc, ps, pe);
      Box2D box{};
      ArcBoundingRect(arc, ps, pe, box);
      // Equal angles give a sweep of 360 here, matching the bounding box, which takes coinciding
      // ends as the whole circle. ArcLength takes them as nothing.
      const double sweep = e > s ? e - s : e + 360 - s;
      for (int i = 0; i <= 20; ++i) {
        Point2D p{};
        PointOnCircleAtAngle(CIRCLE_ANGLE_DEGREES, centre, r, s + sweep * i / 20, p);
        EXPECT_TRUE(PointInBoxTol(p, box)) << s << " to " << e << " at " << i;
      }
    }
  }
}

TEST(ArcServices, ArcPointsSweepCounterclockwiseThroughZero) {
  std::vector<Point2D> pts(3);
  // The angles are in radians. The start lies above the end, so the sweep is 20 degrees and the
  // three points fall at 350, 0 and 10.
  ArcPoints(3, pts.data(), 10, 20, 2, 350 * DEG_TO_RAD, 10 * DEG_TO_RAD);
  EXPECT_EQ(pts[1].x, 12);  // exactly on the 0 direction
  EXPECT_EQ(pts[1].y, 20);
  EXPECT_NEAR(pts[0].y, 20 - 2 * std::sin(10 * DEG_TO_RAD), 1e-9);
  EXPECT_NEAR(pts[2].y, 20 + 2 * std::sin(10 * DEG_TO_RAD), 1e-9);

  std::vector<Point2D> quarter(3);
  ArcPoints(3, quarter.data(), 5, 5, 1, 0, GEOM_PI);
  EXPECT_EQ(quarter[0].x, 6);
  EXPECT_EQ(quarter[1].x, 5);  // a point on 90 degrees has the centre's x exactly
  EXPECT_EQ(quarter[1].y, 6);
  EXPECT_EQ(quarter[2].x, 4);
  EXPECT_EQ(quarter[2].y, 5);

  Point2D centre{};
  // A single point leaves no step to divide the sweep by, and the centre is returned instead of a
  // point on the arc.
  ArcPoints(1, &centre, 7, 8, 3, 0, 1);
  EXPECT_EQ(centre.x, 7);
  EXPECT_EQ(centre.y, 8);
}

TEST(ArcServices, ArcPointsOfAWholeTurnGoRoundFromAnyStart) {
  std::vector<Point2D> pts(5);
  // The ends differ by a full turn and must not be reduced to the same angle, or the sweep would
  // vanish. Five points make four steps of 90 degrees, so the third is opposite the start and the
  // fifth is back on it.
  ArcPoints(5, pts.data(), 0, 0, 1, 1.0, 1.0 + GEOM_TWO_PI);
  EXPECT_NEAR(pts[2].x, std::cos(1.0 + GEOM_PI), 1e-9);
  EXPECT_NEAR(pts[2].y, std::sin(1.0 + GEOM_PI), 1e-9);
  EXPECT_NEAR(pts[4].x, pts[0].x, 1e-9);
  ArcPoints(5, pts.data(), 0, 0, 1, 0, GEOM_TWO_PI);
  EXPECT_EQ(pts[2].x, -1);
  EXPECT_EQ(pts[4].x, 1);
}

TEST(ArcServices, CirclePointsStartOnPlusXCounterclockwise) {
  std::vector<Point2D> pts(4);
  // Four points stand 90 degrees apart and the first is not repeated at the end, unlike ArcPoints
  // over a whole turn.
  CirclePoints(4, pts.data(), 1, 1, 2);
  EXPECT_NEAR(pts[0].x, 3, 1e-9);
  EXPECT_NEAR(pts[1].y, 3, 1e-9);
  EXPECT_NEAR(pts[2].x, -1, 1e-9);
  EXPECT_NEAR(pts[3].y, -1, 1e-9);
  Point2D untouched{9, 9};
  // A zero or negative count must write nothing.
  CirclePoints(0, &untouched, 0, 0, 1);
  CirclePoints(-3, &untouched, 0, 0, 1);
  EXPECT_EQ(untouched.x, 9);
}

TEST(ArcServices, LineRayConversionBothWays) {
  Line2D line{0, 2, -4};  // y = 2
  Ray2D ray{{9, 9}, {9, 9}};
  // Mode 0 fills the ray from the line and mode 1 the line from the ray. The direction comes out
  // with length 1 although b is 2.
  ASSERT_EQ(LineRayConvert(0, line, ray), STATUS_DONE);
  EXPECT_DOUBLE_EQ(ray.origin.x, 0);
  EXPECT_DOUBLE_EQ(ray.origin.y, 2);
  EXPECT_DOUBLE_EQ(ray.direction.x, 1);
  EXPECT_DOUBLE_EQ(ray.direction.y, 0);

  Line2D back{};
  ASSERT_EQ(LineRayConvert(1, back, ray), STATUS_DONE);
  // Coefficients are fixed only up to a common factor, so the test puts the point (5, 2) into the
  // equation instead of comparing them.
  EXPECT_DOUBLE_EQ(back.a * 5 + back.b * 2 + back.c, 0);

  // With a and b both this close to zero the line has no usable direction, and the ray must keep
  // its values.
  Line2D degenerate{1e-8, -1e-8, 3};
  Ray2D kept{{7, 7}, {7, 7}};
  EXPECT_EQ(LineRayConvert(0, degenerate, kept), STATUS_DEGENERATE_LINE);
  EXPECT_EQ(kept.origin.x, 7);
  // An unknown mode returns 1 and changes neither the line nor the ray.
  EXPECT_EQ(LineRayConvert(5, degenerate, kept), 1);
  EXPECT_EQ(kept.direction.x, 7);
  EXPECT_EQ(degenerate.c, 3);
}

TEST(ArcServices, PointInSegmentBoxWidensEachBoundByItsTol) {
  const Segment2D vertical{{5, 0}, {5, 10}};
  // The margins differ by side: about 6e-7 beyond the largest x, 1.1e-6 beyond the largest y and
  // 1e-7 below the smallest y. Each is pinned by one point just within it and one just outside.
  EXPECT_TRUE(PointInSegmentBox(vertical, {5 + 5.9e-7, 3}));
  EXPECT_FALSE(PointInSegmentBox(vertical, {5 + 6.1e-7, 3}));
  EXPECT_TRUE(PointInSegmentBox(vertical, {5, 10 + 1.09e-6}));
  EXPECT_FALSE(PointInSegmentBox(vertical, {5, 10 + 1.11e-6}));
  // The ends are given from top to bottom, so the box has to order them itself.
  EXPECT_TRUE(PointInSegmentBox(Segment2D{{5, 10}, {5, 0}}, {5, -0.9e-7}));
  EXPECT_FALSE(PointInSegmentBox(Segment2D{{5, 10}, {5, 0}}, {5, -1.1e-7}));
}

// A white 100 x 100 memory bitmap to draw into.
class ArcCanvas {
 public:
  ArcCanvas() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context because a new memory context holds a monochrome
    // bitmap, and one compatible with that would have no colours.
    bitmap = CreateCompatibleBitmap(screen, 100, 100);
    ReleaseDC(nullptr, screen);
    previous = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, 100, 100, WHITENESS);
  }
  ~ArcCanvas() {
    // The bitmap must be out of the context before it can be deleted, so the original one goes
    // back in first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // A copy would release the same handles a second time.
  ArcCanvas(const ArcCanvas&) = delete;
  ArcCanvas& operator=(const ArcCanvas&) = delete;
  // Counts pixels that are not white, with x1 and y1 excluded. The mask also makes the CLR_INVALID
  // that GetPixel returns outside the bitmap count as white.
  int Inked(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

TEST(ArcServices, DrawArcPolylineDrawsTheQuarterAboveTheCentreOnScreenAndNothingWithoutARadius) {
  ArcCanvas canvas;
  // Centre (50, 50) and radius 30 put the ends at (80, 50) and (50, 20) and the middle of the arc
  // near (71, 29). The first three windows surround these points.
  DrawArcPolyline(canvas.dc, 50, 50, 30, 0, 90);
  // From the right of the centre up to above it, since the screen's y points down.
  EXPECT_GT(canvas.Inked(65, 22, 75, 32), 0);
  EXPECT_GT(canvas.Inked(78, 45, 82, 52), 0);
  EXPECT_GT(canvas.Inked(45, 18, 52, 22), 0);
  EXPECT_EQ(canvas.Inked(0, 51, 100, 100), 0);
  EXPECT_EQ(canvas.Inked(0, 0, 45, 100), 0);

  ArcCanvas empty;
  // A radius below the tolerance must not leave even a dot at the centre.
  DrawArcPolyline(empty.dc, 50, 50, 0.5e-7, 0, 360);
  EXPECT_EQ(empty.Inked(0, 0, 100, 100), 0);
}
