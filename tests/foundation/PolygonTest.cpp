// Tests of the polygon operations: inside tests, the normal form, offsets, member bands and the small sorts.
#include "foundation/PolygonOps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<Point2D>;

const Points kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

void ExpectPoints(const Points& actual, const Points& expected, double eps = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, eps) << "vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, eps) << "vertex " << i;
  }
}

int32_t Count(const Points& p) { return static_cast<int32_t>(p.size()); }

}  // namespace

// Inside tests

TEST(Polygon, PointInPolygonTable) {
  struct Case {
    const char* name;
    Points polygon;
    Point2D p;
    bool inside;
    uint8_t code;  // of PointInPolygonEx
  };
  const Points notch = {{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}};
  const Points triangle = {{0, 0}, {2, 1}, {0, 2}};
  const Points lowFirst = {{2, 1}, {0, 2}, {0, 0}};  // the vertex at the point's height stands first
  const Points diamond = {{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  const Points rotatedSquare = {{0, 2}, {0, 0}, {2, 0}, {2, 2}};
  const Points zigzag = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  const Case cases[] = {
      {"square centre", kSquare, {1, 1}, true, POLYGON_POINT_INSIDE},
      {"right of the square", kSquare, {3, 1}, false, POLYGON_POINT_OUTSIDE},
      {"left of the square", kSquare, {-1, 1}, false, POLYGON_POINT_OUTSIDE},
      {"on the bottom edge", kSquare, {1, 0}, false, POLYGON_POINT_ON_BOUNDARY},
      {"on the top edge", kSquare, {1, 2}, false, POLYGON_POINT_ON_BOUNDARY},
      {"left of the square at a vertex height", kSquare, {-1, 2}, false, POLYGON_POINT_OUTSIDE},
      {"at the height of a vertex to the right", triangle, {1, 1}, true, POLYGON_POINT_INSIDE},
      {"beyond that vertex", triangle, {3, 1}, false, POLYGON_POINT_OUTSIDE},
      {"same triangle, run at the first vertex", lowFirst, {1, 1}, true, POLYGON_POINT_INSIDE},
      {"same triangle, outside", lowFirst, {3, 1}, false, POLYGON_POINT_OUTSIDE},
      {"touching vertex does not count", notch, {1, 2}, true, POLYGON_POINT_INSIDE},
      {"in the notch", notch, {2, 3}, false, POLYGON_POINT_OUTSIDE},
      {"left of a horizontal run that crosses", zigzag, {1, 2}, true, POLYGON_POINT_INSIDE},
      {"in the slot", zigzag, {3, 3}, false, POLYGON_POINT_OUTSIDE},
      {"right arm", zigzag, {5, 3}, true, POLYGON_POINT_INSIDE},
      {"diamond, both side vertices at the height", diamond, {1, 1}, true, POLYGON_POINT_INSIDE},
      {"diamond, left of the right vertex", diamond, {0.5, 1}, true, POLYGON_POINT_INSIDE},
      {"diamond, right of it", diamond, {2.5, 1}, false, POLYGON_POINT_OUTSIDE},
      // A boundary point may count as inside: the left vertex's run closes the array and is not counted again.
      {"diamond, at its left vertex", diamond, {0, 1}, true, POLYGON_POINT_INSIDE},
      {"square starting on the top edge, centre", rotatedSquare, {1, 1}, true, POLYGON_POINT_INSIDE},
      {"square starting on the top edge, on it", rotatedSquare, {1, 2}, false, POLYGON_POINT_ON_BOUNDARY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointInPolygon(c.p, c.polygon.data(), Count(c.polygon)), c.inside);
    uint8_t code = 99;
    bool inOrOn = PointInPolygonEx(c.p, c.polygon.data(), Count(c.polygon), &code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(inOrOn, c.code == POLYGON_POINT_INSIDE || c.code == POLYGON_POINT_ON_BOUNDARY);
    if (c.code != POLYGON_POINT_INSIDE) {
      EXPECT_EQ(PointOnPolygonBoundary(c.p, c.polygon.data(), Count(c.polygon)), c.code == POLYGON_POINT_ON_BOUNDARY);
    }
  }
  // The edge test alone sees the diamond's vertex for what it is.
  EXPECT_TRUE(PointOnPolygonBoundary({0, 1}, diamond.data(), 4));
  EXPECT_FALSE(PointOnPolygonBoundary({1, 1}, diamond.data(), 4));
}

TEST(Polygon, TooFewVerticesAreNeitherInsideNorOnTheBoundary) {
  const Points two = {{0, 0}, {2, 0}};
  uint8_t code = 99;
  EXPECT_FALSE(PointInPolygonEx({1, 0}, two.data(), 2, &code));
  EXPECT_EQ(code, POLYGON_TOO_FEW_VERTICES);
  EXPECT_FALSE(PointOnPolygonBoundary({1, 0}, two.data(), 2));
  EXPECT_TRUE(PointInPolygonEx({1, 1}, kSquare.data(), 4));  // the code is optional
}

// Normal form and orientation

TEST(Polygon, NormalizePolygonRotatesAndOrients) {
  struct Case {
    int mode;
    Points in;
    Points out;
    bool reversed;
  };
  const Case cases[] = {
      {1, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true},
      {2, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
      {0, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false},
      {2, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true},
      // Equal lowest y: the smaller x comes first.
      {0, {{3, 0}, {2, 3}, {1, 0}}, {{1, 0}, {3, 0}, {2, 3}}, false},
      // Triangles decide by their signed area.
      {1, {{0, 0}, {4, 0}, {0, 3}}, {{0, 0}, {0, 3}, {4, 0}}, true},
      {2, {{0, 0}, {4, 0}, {0, 3}}, {{0, 0}, {4, 0}, {0, 3}}, false},
      // Unknown modes change nothing.
      {3, {{0, 2}, {0, 0}, {2, 0}}, {{0, 2}, {0, 0}, {2, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " first " << c.in[0].x << "," << c.in[0].y);
    Points p = c.in;
    EXPECT_EQ(NormalizePolygon(c.mode, p.data(), Count(p)), c.reversed);
    ExpectPoints(p, c.out, 0);
  }
}

TEST(Polygon, OrientationAndEqualityLeaveTheInputAlone) {
  const Points ccw = kSquare;
  const Points cw = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  EXPECT_FALSE(IsPolygonClockwise(ccw.data(), 4));
  EXPECT_TRUE(IsPolygonClockwise(cw.data(), 4));
  EXPECT_TRUE(IsPolygonClockwise(Points{{0, 0}, {1, 1}, {2, 2}}.data(), 3));  // degenerate
  const Points shifted = {{2, 2}, {0, 2}, {0, 0}, {2, 0}};
  EXPECT_TRUE(PolygonsEqual(ccw.data(), shifted.data(), 4));
  EXPECT_TRUE(PolygonsEqual(ccw.data(), cw.data(), 4));  // orientation does not matter
  EXPECT_FALSE(PolygonsEqual(ccw.data(), Points{{0, 0}, {2, 0}, {2, 3}, {0, 2}}.data(), 4));
  ExpectPoints(ccw, kSquare, 0);
}

// Offsets

TEST(Polygon, OffsetPolygonGrowsAndShrinksWhateverTheOrientation) {
  struct Case {
    Points in;
    double d;
    Points out;
  };
  const Case cases[] = {
      {kSquare, 1, {{-1, -1}, {-1, 3}, {3, 3}, {3, -1}}},
      {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 1, {{-1, -1}, {-1, 3}, {3, 3}, {3, -1}}},
      {kSquare, -0.5, {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}}},
      {kSquare, 5e-8, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},  // too small: normalised only
  };
  for (const Case& c : cases) {
    Points p = c.in;
    OffsetPolygon(p.data(), Count(p), c.d);
    ExpectPoints(p, c.out);
  }
}

TEST(Polygon, OffsetEdgesMovesLeftAndJoinsNeighbours) {
  // The edges of a clockwise square: each moves out by 1 and neighbours meet at the new corners.
  std::vector<Segment2D> ring = {{{0, 0}, {0, 2}}, {{0, 2}, {2, 2}}, {{2, 2}, {2, 0}}, {{2, 0}, {0, 0}}};
  OffsetEdges(ring.data(), 4, 1);
  const Points corners = {{-1, -1}, {-1, 3}, {3, 3}, {3, -1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(ring[i].p1.x, corners[i].x, 1e-9);
    EXPECT_NEAR(ring[i].p1.y, corners[i].y, 1e-9);
    EXPECT_NEAR(ring[i].p2.x, corners[(i + 1) % 4].x, 1e-9);
    EXPECT_NEAR(ring[i].p2.y, corners[(i + 1) % 4].y, 1e-9);
  }

  // The last and first segments are joined too, so an open pair meets at one point at both ends.
  std::vector<Segment2D> chain = {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}};
  OffsetEdges(chain.data(), 2, 1);
  for (const Segment2D& s : chain) {
    EXPECT_NEAR(s.p1.x, 3, 1e-9);
    EXPECT_NEAR(s.p1.y, 1, 1e-9);
    EXPECT_NEAR(s.p2.x, 3, 1e-9);
    EXPECT_NEAR(s.p2.y, 1, 1e-9);
  }

  std::vector<Segment2D> tiny = {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}};
  OffsetEdges(tiny.data(), 2, 5e-8);
  EXPECT_EQ(tiny[0].p1.y, 0);
  EXPECT_EQ(tiny[1].p1.x, 4);

  // Parallel neighbours keep their ends; a segment of no length is moved but not joined.
  std::vector<Segment2D> straight = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 0}}, {{1, 0}, {3, 0}}};
  OffsetEdges(straight.data(), 3, 2);
  EXPECT_NEAR(straight[0].p1.x, 0, 1e-9);
  EXPECT_NEAR(straight[0].p1.y, 2, 1e-9);
  EXPECT_NEAR(straight[2].p2.x, 3, 1e-9);
  EXPECT_NEAR(straight[2].p2.y, 2, 1e-9);
}

TEST(Polygon, SelectiveOffsetMovesOnlyFlaggedEdgesAndFlagsFollowTheirEdges) {
  // Counterclockwise square with only its right edge (2,0)-(2,2), edge 1, flagged: after normalising to
  // clockwise the flag must still belong to the right edge.
  Points p = kSquare;
  const uint8_t flags[4] = {0, 1, 0, 0};
  OffsetPolygonSelective(p.data(), 4, 1, flags);
  ExpectPoints(p, {{0, 0}, {0, 2}, {3, 2}, {3, 0}});

  // Rotated input whose edge 0, (2,2)-(0,2), is the top.
  Points q = {{2, 2}, {0, 2}, {0, 0}, {2, 0}};
  const uint8_t top[4] = {1, 0, 0, 0};
  OffsetPolygonSelective(q.data(), 4, 1, top);
  ExpectPoints(q, {{0, 0}, {0, 3}, {2, 3}, {2, 0}});

  // Only the right edge of the ring moves; its neighbours stretch to meet it.
  std::vector<Segment2D> ring = {{{0, 0}, {0, 2}}, {{0, 2}, {2, 2}}, {{2, 2}, {2, 0}}, {{2, 0}, {0, 0}}};
  const uint8_t right[4] = {0, 0, 1, 0};
  OffsetEdgesSelective(ring.data(), 4, 1, right);
  EXPECT_NEAR(ring[1].p2.x, 3, 1e-9);
  EXPECT_NEAR(ring[2].p1.x, 3, 1e-9);
  EXPECT_NEAR(ring[2].p2.x, 3, 1e-9);
  EXPECT_NEAR(ring[3].p1.x, 3, 1e-9);
  EXPECT_NEAR(ring[0].p1.x, 0, 1e-9);
}

// Member bands

TEST(Polygon, SegmentToRectangleLaysTheBandByTheLeftPart) {
  struct Case {
    double x1, y1, x2, y2, w, left;
    Points corners;
  };
  const Case cases[] = {
      {0, 0, 4, 0, 1, 0.25, {{0, 0.25}, {0, -0.75}, {4, -0.75}, {4, 0.25}}},
      {0, 0, 0, 3, 2, 1, {{-1, 0}, {1, 0}, {1, 3}, {-1, 3}}},
      {5, 5, 5, 5, 2, 1, {{4, 5}, {6, 5}, {6, 5}, {4, 5}}},  // no length: turned to 90 degrees
  };
  for (const Case& c : cases) {
    Point2D out[4];
    SegmentToRectangle(out, c.x1, c.y1, c.x2, c.y2, c.w, c.left);
    ExpectPoints(Points(out, out + 4), c.corners, 1e-9);
    double xs[4], ys[4];
    SegmentToRectangleXY(xs, ys, c.x1, c.y1, c.x2, c.y2, c.w, c.left);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(xs[i], out[i].x);
      EXPECT_EQ(ys[i], out[i].y);
    }
  }
}

// Sorts

TEST(Polygon, SortsFollowTheirKeys) {
  Points vertical = {{0, 5}, {0, 1}, {0, 3}};
  SortPointsAlongAxis(vertical.data(), 3);
  ExpectPoints(vertical, {{0, 1}, {0, 3}, {0, 5}}, 0);

  Points horizontal = {{5, 0}, {1, 0.5}, {3, 0}};
  SortPointsAlongAxis(horizontal.data(), 3);
  ExpectPoints(horizontal, {{1, 0.5}, {3, 0}, {5, 0}}, 0);

  Points around = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
  SortPointsByAngle({0, 0}, around.data(), 4);
  ExpectPoints(around, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 0);

  std::vector<double> values = {3, -1, 2, 2 + 5e-8, -7};
  SortDoubles(values.data(), 5);
  EXPECT_EQ(values[0], -7);
  EXPECT_EQ(values[1], -1);
  EXPECT_EQ(values[4], 3);
  EXPECT_NEAR(values[2], 2, 1e-7);

  Points one = {{4, 4}};
  SortPointsAlongAxis(one.data(), 1);
  EXPECT_EQ(one[0].x, 4);
}
