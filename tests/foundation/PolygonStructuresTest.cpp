// Tests of the polygon structures: contour trees, the convex hull with its inside test, and region clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "foundation/ContourTree.h"
#include "foundation/ConvexHull.h"
#include "foundation/LinkedList.h"
#include "foundation/RegionClip.h"
#include "foundation/TransformMatrix.h"

namespace {

using Points = std::vector<Point2D>;

// Takes every Segment2D out of the list, deleting the records, in list order.
std::vector<Segment2D> TakeSegments(CLinkedList& list) {
  // The records come off the list as untyped pointers and are deleted here, so the list must hold
  // nothing but Segment2D made with new. It ends up empty, which lets a test fill the same list
  // again.
  std::vector<Segment2D> out;
  while (list.GetCount() > 0) {
    auto* s = static_cast<Segment2D*>(list.RemoveHead());
    out.push_back(*s);
    delete s;
  }
  return out;
}

void PolygonStructuresTestExpectSegment(const Segment2D& s, double x1, double y1, double x2, double y2,
                                        double eps = 1e-9) {
  EXPECT_NEAR(s.p1.x, x1, eps);
  EXPECT_NEAR(s.p1.y, y1, eps);
  EXPECT_NEAR(s.p2.x, x2, eps);
  EXPECT_NEAR(s.p2.y, y2, eps);
}

}  // namespace

// Contours

TEST(ContourTree, NewContourHasTheDefaultsAndAddedVerticesHaveFlagOne) {
  CContour c;
  EXPECT_STREQ(c.name, "");
  EXPECT_EQ(c.pointCount, 0);
  EXPECT_EQ(c.normal.x, 1);
  EXPECT_EQ(c.normal.y, 0);
  EXPECT_EQ(c.kind, 5);
  EXPECT_EQ(c.index, 0);
  // The expected bytes contain a zero, so they are compared by length; a string comparison would
  // stop at the third byte.
  EXPECT_EQ(std::memcmp(c.options, "\1\1\0\1", 4), 0);
  // The result is the new total, not the number added: 2, then 2 + 3 = 5, and adding none still
  // reports 5.
  EXPECT_EQ(c.AddPoints(2), 2);
  EXPECT_EQ(c.AddPoints(3), 5);
  EXPECT_EQ(c.AddPoints(0), 5);
  // Checked only after the second growth, so the two earlier vertices must have come through it
  // with their values intact.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c.vertexFlags[i], 1);
    EXPECT_EQ(c.points[i].x, 0);
  }
}

TEST(ContourTree, ComputePlaneSkipsCollinearVerticesAndKeepsTheNormalWhenNoneSpans) {
  CContour c;
  c.AddPoints(4);
  c.points[1] = {1, 0, 0};
  c.points[2] = {2, 0, 0};  // on the line of the first two
  c.points[3] = {0, 0, 3};
  c.ComputePlane();
  // Vertices 0, 1 and 2 span no plane; vertex 3 does, with (1, 0, 0) × (0, 0, 3) = (0, -3, 0). The
  // absolute value leaves the side the normal points to open.
  EXPECT_NEAR(std::fabs(c.normal.y), 1, 1e-12);
  EXPECT_NEAR(c.normal.x, 0, 1e-12);
  EXPECT_NEAR(c.normal.z, 0, 1e-12);

  CContour line;
  line.AddPoints(3);
  line.points[1] = {1, 1, 1};
  line.points[2] = {2, 2, 2};
  // Differs from the default normal (1, 0, 0), so a kept normal can be told from one that was
  // reset.
  line.normal = {0, 0, 1};
  line.ComputePlane();
  EXPECT_EQ(line.normal.z, 1);

  // A contour a millimetre across (in metres) still finds its unit normal.
  CContour tiny;
  // The two edges are 1e-3 long, so their cross product is only 1e-6 long. A test for collinear
  // vertices with a coarse absolute limit would take this contour for a line and leave the default
  // normal.
  tiny.AddPoints(3);
  tiny.points[1] = {1e-3, 0, 0};
  tiny.points[2] = {0, 1e-3, 0};
  tiny.ComputePlane();
  EXPECT_NEAR(std::fabs(tiny.normal.z), 1, 1e-9);
}

TEST(ContourTree, CloneCopiesEveryFieldAndTheChildrenDeeply) {
  CContour root;
  std::strcpy(root.name, "KASA");
  root.kind = 7;
  root.index = 3;
  // The values set here differ from the defaults of a new contour, so a field that Clone forgot
  // would show its default below.
  root.options[2] = 1;
  root.AddPoints(2);
  root.points[1] = {1, 2, 3};
  root.vertexFlags[0] = 0;
  // Once AddChild has succeeded the test no longer deletes the child itself; the root holds it.
  auto* child = new CContour;
  child->AddPoints(1);
  child->points[0] = {4, 5, 6};
  ASSERT_TRUE(root.AddChild(child));

  CContour* copy = root.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->name, "KASA");
  EXPECT_EQ(copy->kind, 7);
  EXPECT_EQ(copy->index, 3);
  EXPECT_EQ(copy->options[2], 1);
  ASSERT_EQ(copy->pointCount, 2);
  EXPECT_EQ(copy->points[1].z, 3);
  EXPECT_EQ(copy->vertexFlags[0], 0);
  ASSERT_EQ(copy->childCount, 1);
  // A different address with the same contents shows that the child was copied, not shared. The
  // copy is deleted while the root is still alive, so sharing a child or a vertex array would
  // leave the root with freed memory.
  EXPECT_NE(copy->children[0], child);
  EXPECT_EQ(copy->children[0]->points[0].y, 5);
  delete copy;
}

TEST(ContourTree, TransformMovesTheVerticesButNotTheNormal) {
  CContour c;
  c.AddPoints(2);
  c.points[1] = {1, 0, 0};
  Matrix4 m;
  m.SetIdentity();
  m.Translate(10, 0, 0);
  // A null matrix moves nothing and reports 0 vertices; the exact 10 and 11 below would also
  // reveal a second move.
  EXPECT_EQ(c.Transform(nullptr), 0);
  EXPECT_EQ(c.Transform(&m), 2);
  EXPECT_EQ(c.points[0].x, 10);
  EXPECT_EQ(c.points[1].x, 11);
  EXPECT_EQ(c.normal.x, 1);
}

TEST(ContourTree, SmallRoutines) {
  // The lead values in front of x, y and z are not part of the vector: out keeps its 9 while the
  // product (0, 0, 1) is written behind it.
  AxisVector u{{7, 8}, 1, 0, 0}, v{{0, 0}, 0, 1, 0}, out{{9, 9}, 0, 0, 0};
  CrossProductVector3D(u, v, out);
  EXPECT_EQ(out.lead[0], 9);
  EXPECT_EQ(out.z, 1);
  // All three components must be worked out before any is stored. Writing x = 0 into u first would
  // make z = 0·1 - 0·0 = 0 instead of 1.
  CrossProductVector3D(u, v, u);  // the output may be an input
  EXPECT_EQ(u.x, 0);
  EXPECT_EQ(u.z, 1);
  char* text = AllocEmptyString(10);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0], 0);
  // The buffers from these small allocators are released with std::free, not delete.
  std::free(text);
  // A size of zero gives null rather than an empty string, so a caller has to check before writing
  // to it.
  EXPECT_EQ(AllocEmptyString(0), nullptr);
  double* quad = NewZeroQuad();
  EXPECT_EQ(quad[0] + quad[1] + quad[2] + quad[3], 0);
  std::free(quad);
  double* one = NewZeroDouble();
  EXPECT_EQ(*one, 0);
  std::free(one);
  HullPoint* h = NewHullPoint();
  EXPECT_EQ(h->index, 0);
  EXPECT_EQ(h->x, 0);
  std::free(h);
}

// Pseudo-angles and the probe

TEST(ConvexHull, PseudoAngleGrowsWithTheDirection) {
  struct Case {
    Point2D q;
    double angle;
  };
  // Only multiples of 45 degrees are listed, where the pseudo-angle equals the true one. A point
  // that coincides with the origin has no direction and gets 0.
  const Case cases[] = {{{1, 0}, 0},     {{1, 1}, 45},   {{0, 1}, 90},   {{-1, 1}, 135}, {{-1, 0}, 180},
                        {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
  for (const Case& c : cases) {
    // Neither output can be -1 in these cases, so a value the call failed to write would show.
    double angle = -1, length = -1;
    EXPECT_NEAR(PseudoAngle({0, 0}, c.q, angle, length), c.angle, 1e-12) << c.q.x << "," << c.q.y;
    EXPECT_EQ(angle, PseudoAngle({0, 0}, c.q, angle, length));
    // The length is the squared distance: (1, 1) gives 2, not 1.414.
    EXPECT_EQ(length, c.q.x * c.q.x + c.q.y * c.q.y);
  }
}

TEST(ConvexHull, ProbeInsideTestOfTheDiamond) {
  const Points diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
  struct Case {
    Point2D p;
    int inside;
  };
  // Points on the outline do not all count alike: (5, 5) on the upper right edge is inside, (-5,
  // -5) on the lower left edge is outside, and of the four corners only (10, 0) is inside. Just
  // off the upper right edge x + y decides: 9.99 is in, 10.01 is out.
  const Case cases[] = {{{0, 0}, 1},   {{5, 5}, 1},   {{4.99, 5}, 1}, {{5.01, 5}, 0}, {{-5, -5}, 0}, {{10, 0}, 1},
                        {{-10, 0}, 0}, {{0, -10}, 0}, {{0, 10}, 0},   {{11, 0}, 0},   {{2000, 0}, 0}};
  const int32_t n = 4;
  for (int32_t preset : {0, 2}) {
    // The index is carried from call to call. Starting at 0 it is looked up and ends as 1, the
    // corner (10, 0); a start of 2 is kept as given, and the answers must still be the same.
    int32_t rightmost = preset;
    for (const Case& c : cases)
      EXPECT_EQ(PointInPolygonByProbe(c.p, diamond.data(), n, rightmost), c.inside)
          << c.p.x << "," << c.p.y << " preset " << preset;
    EXPECT_EQ(rightmost, preset == 0 ? 1 : 2);
  }
}

TEST(ConvexHull, ProbeHandlesVerticalAndHorizontalEdgesAndTooFewVertices) {
  const Points vertical = {{10, 0}, {10, 5}, {5, 10}, {-3, 4}};
  const Points flatTop = {{0, -10}, {10, 0}, {5, 10}, {-3, 10}};
  struct Case {
    const Points* polygon;
    Point2D p;
    int inside;
  };
  // A point on the vertical right edge is inside, one on the flat top is outside. (5, 0) lies
  // below the slanted bottom edge, which passes x = 5 at a height of about 1.54.
  const Case cases[] = {{&vertical, {10, 2}, 1},
                        {&vertical, {5, 5}, 1},
                        {&vertical, {5, 0}, 0},
                        {&flatTop, {1, 10}, 0},
                        {&flatTop, {1, 5}, 1}};
  for (const Case& c : cases) {
    // Set back for each case because the polygon changes, and an index kept from one polygon need
    // not be the rightmost vertex of the other.
    int32_t rightmost = 0;
    const int32_t n = 4;
    EXPECT_EQ(PointInPolygonByProbe(c.p, c.polygon->data(), n, rightmost), c.inside) << c.p.x << "," << c.p.y;
  }
  int32_t rightmost = 0;
  const int32_t two = 2;
  EXPECT_EQ(PointInPolygonByProbe({0, 0}, vertical.data(), two, rightmost), 0);
  EXPECT_EQ(rightmost, 0);
  // Outside the walk's rules: every vertex at one height must still give an answer.
  const Points flat = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const int32_t four = 4;
  rightmost = 0;
  // Masking the lowest bit accepts both 0 and 1: what matters here is that the walk ends with a
  // valid answer, not which one.
  EXPECT_EQ(PointInPolygonByProbe({1, 0}, flat.data(), four, rightmost) & ~1, 0);
}

TEST(ConvexHull, ProbeEndsOnRandomAndDegeneratePolygons) {
  // Polygons outside the walk's rules: one height, one x, runs through vertex 0, repeated vertices, and plain noise
  // on a coarse grid so that equal heights and equal x values are frequent.
  const Points fixed[] = {{{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                          {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}},
                          {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {-2, 0}, {-1, 0}},
                          {{0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 6}, {0, 5}},
                          {{1, 1}, {1, 1}, {1, 1}},
                          {{0, 0}, {0, 0}, {3, 0}, {3, 0}, {3, 3}, {3, 3}, {0, 0}}};
  std::vector<Points> polygons(std::begin(fixed), std::end(fixed));
  // The generator yields the same numbers everywhere, but the distributions may differ between
  // standard libraries, and so may the polygons. The checks below therefore ask only for
  // properties that hold for any polygon.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> grid(-3, 3);
  std::uniform_int_distribution<int> size(3, 9);
  for (int k = 0; k < 400; ++k) {
    Points p(static_cast<size_t>(size(random)));
    for (Point2D& v : p) v = {static_cast<double>(grid(random)), static_cast<double>(grid(random))};
    polygons.push_back(p);
  }
  for (const Points& polygon : polygons) {
    const int32_t n = static_cast<int32_t>(polygon.size());
    // The probes reach one step past the grid of the random polygons and fall on whole
    // coordinates, so many of them share a height or an x value with a vertex.
    for (int px = -4; px <= 4; ++px)
      for (int py = -4; py <= 4; ++py) {
        int32_t rightmost = 0;
        const Point2D p{static_cast<double>(px), static_cast<double>(py)};
        const int result = PointInPolygonByProbe(p, polygon.data(), n, rightmost);
        EXPECT_TRUE(result == 0 || result == 1);
        // The index is used to address a vertex, so it has to stay in range even when no single
        // vertex is the rightmost.
        EXPECT_TRUE(rightmost >= 0 && rightmost < n);
      }
  }
}

// Hull

TEST(ConvexHull, HullsMatchHandComputedResults) {
  struct Case {
    const char* name;
    Points points;
    Points hull;
  };
  // Each expected hull starts at its lowest vertex, the rightmost one if several are equally low,
  // and runs counter-clockwise. Points on an edge are not treated alike: (1, 0) is dropped from
  // the square's closing edge, yet stays when all the points are collinear.
  const Case cases[] = {
      {"square with centre", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
      {"point on the closing edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}}, {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
      {"collinear, nearer first", {{0, 0}, {1, 0}, {2, 0}}, {{2, 0}, {1, 0}, {0, 0}}},
      // Distinct extreme points: the quadrilateral (0,-3), (4,0), (0,5), (-4,0) sets the inner points aside.
      {"pentagon with inner points",
       {{1, 1}, {-4, 0}, {3, 3}, {0, 5}, {0, -3}, {-1, 1}, {4, 0}, {0, 0}},
       {{0, -3}, {4, 0}, {3, 3}, {0, 5}, {-4, 0}}},
  };
  for (const Case& c : cases) {
    // ConvexHull reorders the array it is given and leaves the hull in the first h places, so it
    // works on a copy of the case.
    Points points = c.points;
    int32_t h = -1;
    ASSERT_EQ(ConvexHull(points.data(), static_cast<int32_t>(points.size()), &h), STATUS_DONE) << c.name;
    ASSERT_EQ(h, static_cast<int32_t>(c.hull.size())) << c.name;
    for (int32_t i = 0; i < h; ++i) {
      // Exact comparison is right here because hull vertices are input points that were moved, not
      // computed values.
      EXPECT_EQ(points[i].x, c.hull[i].x) << c.name << " vertex " << i;
      EXPECT_EQ(points[i].y, c.hull[i].y) << c.name << " vertex " << i;
    }
  }
  Points two = {{0, 0}, {1, 1}};
  // A preset value shows that the count is not written when the call refuses two points.
  int32_t h = 7;
  EXPECT_EQ(ConvexHull(two.data(), 2, &h), STATUS_TOO_FEW_POINTS);
  EXPECT_EQ(h, 7);
}

TEST(ConvexHull, InteriorPointsFollowTheHull) {
  Points points = {{1, 1}, {-4, 0}, {3, 3}, {0, 5}, {0, -3}, {-1, 1}, {4, 0}, {0, 0}};
  int32_t h = 0;
  ASSERT_EQ(ConvexHull(points.data(), 8, &h), STATUS_DONE);
  ASSERT_EQ(h, 5);
  // (1, 1), (-1, 1) and (0, 0) lie inside the quadrilateral of the extreme points.
  EXPECT_EQ(points[5].x, 1);
  // The places behind the hull keep the inner points in their input order, so the reordered array
  // still holds all eight points.
  EXPECT_EQ(points[6].x, -1);
  EXPECT_EQ(points[7].x, 0);
}

TEST(ConvexHull, ExtremePointsNeedFourDistinctCorners) {
  const Points diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}, {1, 1}};
  int32_t r = -1, t = -1, l = -1, b = -1;
  Point2D quad[4];
  ASSERT_EQ(ExtremePoints(diamond.data(), 4, r, t, l, b, quad), STATUS_DONE);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(l, 3);
  EXPECT_EQ(b, 0);
  // The corners start at the bottom and go on to the right, while the indices are passed in the
  // order right, top, left, bottom.
  EXPECT_EQ(quad[0].y, -10);
  EXPECT_EQ(quad[1].x, 10);
  const Points square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  // A corner of an upright square is extreme in two directions at once, as (2, 0) is both
  // rightmost and lowest. The refusal leaves r unwritten, and it does not mean that there is no
  // hull: the square above has one.
  r = -1;
  EXPECT_EQ(ExtremePoints(square.data(), 3, r, t, l, b, quad), STATUS_TOO_FEW_POINTS);
  EXPECT_EQ(r, -1);
}

// Region clipping

namespace {

const Point2D kOuter[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
// The hole runs counter-clockwise like the outline, so it is a hole by its place in the region's
// list and not by its direction.
const Point2D kHole[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const HatchContour kHoles[] = {{4, kHole}};
const HatchRegion kSquareWithHole = {{4, kOuter}, 1, kHoles};

}  // namespace

TEST(RegionClip, HatchLineSkipsTheHole) {
  CLinkedList list;
  // A line holds a, b and c of a·x + b·y + c = 0, so this one is y = 2, halfway up the hole.
  const Line2D y2 = {0, 1, -2};
  HatchLineSegments(y2, kSquareWithHole, &list);
  std::vector<Segment2D> pieces = TakeSegments(list);
  ASSERT_EQ(pieces.size(), 2u);
  // The pieces lie slightly below the requested y = 2. The comparison is tight enough to pin that
  // shift, so changing it in the routine fails here.
  PolygonStructuresTestExpectSegment(pieces[0], 0, 1.999983, 1, 1.999983);
  PolygonStructuresTestExpectSegment(pieces[1], 3, 1.999983, 4, 1.999983);
  // y = 5 passes above the outline. The list was emptied by TakeSegments, so a count of 0 means
  // that this call added nothing.
  const Line2D y5 = {0, 1, -5};
  HatchLineSegments(y5, kSquareWithHole, &list);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(RegionClip, SegmentsClippedAgainstTheRegionWithHoles) {
  struct Case {
    const char* name;
    Segment2D segment;
    std::vector<Segment2D> pieces;
  };
  // Pieces are expected in order from the segment's first end to its second. Where an end lies in
  // the solid part the piece keeps that end; elsewhere it is cut at the outline or the hole. A
  // segment that only runs along the outline yields nothing.
  const Case cases[] = {
      {"across the hole", {{0.5, 2}, {3.5, 2}}, {{{0.5, 2}, {1, 2}}, {{3, 2}, {3.5, 2}}}},
      {"from outside into the solid", {{-1, 0.5}, {2, 0.5}}, {{{0, 0.5}, {2, 0.5}}}},
      {"wholly in the solid", {{0.2, 0.5}, {3.8, 0.5}}, {{{0.2, 0.5}, {3.8, 0.5}}}},
      {"from inside the hole outwards", {{2, 2}, {5, 2}}, {{{3, 2}, {4, 2}}}},
      {"wholly inside the hole", {{1.5, 2}, {2.5, 2}}, {}},
      {"wholly outside", {{5, 5}, {6, 7}}, {}},
      // Both ends lie outside the outline, yet the segment runs through the region.
      {"through the whole region", {{-1, 2}, {5, 2}}, {{{0, 2}, {1, 2}}, {{3, 2}, {4, 2}}}},
      {"along the outer boundary", {{0, 0}, {4, 0}}, {}},
  };
  for (const Case& c : cases) {
    CLinkedList list;
    ClipSegmentToRegion(c.segment, kSquareWithHole, &list);
    std::vector<Segment2D> pieces = TakeSegments(list);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (size_t i = 0; i < pieces.size(); ++i) {
      SCOPED_TRACE(c.name);
      const Segment2D& e = c.pieces[i];
      PolygonStructuresTestExpectSegment(pieces[i], e.p1.x, e.p1.y, e.p2.x, e.p2.y);
    }
  }
}

TEST(RegionClip, SplitSegmentByPolygonKeepsTheAskedSide) {
  const Segment2D s = {{-1, 2}, {5, 2}};
  Segment2D* pieces = nullptr;
  int32_t n = -1;
  // The last argument picks the side: 1 keeps what lies inside the polygon, 0 what lies outside.
  // The crossings at x = 1 and x = 3 cut the segment into three parts, one inside and two outside.
  SplitSegmentByPolygon(s, kHole, 4, &pieces, &n, 1);
  ASSERT_EQ(n, 1);
  PolygonStructuresTestExpectSegment(pieces[0], 1, 2, 3, 2);
  // The caller frees the array after each call. The next call receives the stale pointer, so it
  // may only overwrite it, never read or free it.
  std::free(pieces);
  SplitSegmentByPolygon(s, kHole, 4, &pieces, &n, 0);
  ASSERT_EQ(n, 2);
  PolygonStructuresTestExpectSegment(pieces[0], -1, 2, 1, 2);
  PolygonStructuresTestExpectSegment(pieces[1], 3, 2, 5, 2);
  std::free(pieces);
  SplitSegmentByPolygon(Segment2D{{5, 5}, {6, 6}}, kHole, 4, &pieces, &n, 1);
  EXPECT_EQ(n, 0);
  // The pointer still held the freed array before the call, so null must have been written by the
  // call itself.
  EXPECT_EQ(pieces, nullptr);
}

TEST(RegionClip, CollectEdgeCrossingsSkipsExcludedAndRepeatedPoints) {
  Point2D* points = nullptr;
  int32_t n = 0;
  const Segment2D s = {{0, 2}, {5, 2}};
  EXPECT_EQ(CollectEdgeCrossings(s, kOuter, 4, &points, &n, s.p1, s.p2), 4);
  ASSERT_EQ(n, 1);  // (0, 2) is excluded; (4, 2) is found
  EXPECT_EQ(points[0].x, 4);
  // The array and count of the first call are passed back in instead of being reset. (4, 2) is
  // already held, so the count stays 1, and the one array is freed once at the end.
  CollectEdgeCrossings(s, kOuter, 4, &points, &n, s.p1, s.p2);
  EXPECT_EQ(n, 1);
  std::free(points);
}
