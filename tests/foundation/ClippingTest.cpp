// Tests of the clipping operations: segments against polygons and boxes, lines across outlines, overlap ends.
#include "foundation/Clipping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"

namespace {

const std::vector<Point2D> kSquare = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};

void ExpectSegment(const Segment2D& s, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(s.p1.x, x1, 1e-9);
  EXPECT_NEAR(s.p1.y, y1, 1e-9);
  EXPECT_NEAR(s.p2.x, x2, 1e-9);
  EXPECT_NEAR(s.p2.y, y2, 1e-9);
}

// Takes the pieces out of the list, in order, deleting the records.
std::vector<TaggedSegment> TakePieces(CLinkedList* list) {
  std::vector<TaggedSegment> pieces;
  while (list->GetCount() > 0) {
    auto* piece = static_cast<TaggedSegment*>(list->RemoveHead());
    pieces.push_back(*piece);
    delete piece;
  }
  return pieces;
}

}  // namespace

TEST(Clipping, ClipSegmentOutsidePolygonTable) {
  struct Case {
    const char* name;
    Segment2D in;
    int result;
    Segment2D kept;
    Segment2D piece;  // when split
  };
  const Case cases[] = {
      {"through the middle", {{-1, 1}, {3, 1}}, CLIP_SPLIT, {{-1, 1}, {0, 1}}, {{2, 1}, {3, 1}}},
      {"start inside", {{1, 1}, {3, 1}}, CLIP_KEPT, {{2, 1}, {3, 1}}, {}},
      {"end inside", {{-1, 1}, {1, 1}}, CLIP_KEPT, {{-1, 1}, {0, 1}}, {}},
      {"wholly inside", {{0.5, 0.5}, {1.5, 1.5}}, CLIP_INSIDE, {{0.5, 0.5}, {1.5, 1.5}}, {}},
      {"along an edge", {{0, 0}, {2, 0}}, CLIP_INSIDE, {{0, 0}, {2, 0}}, {}},
      {"above", {{-1, 3}, {3, 3}}, CLIP_KEPT, {{-1, 3}, {3, 3}}, {}},
      {"diagonal through", {{-1, -1}, {3, 3}}, CLIP_SPLIT, {{-1, -1}, {0, 0}}, {{2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaggedSegment s{c.in, 3, -4};
    TaggedSegment* piece = nullptr;
    EXPECT_EQ(ClipSegmentOutsidePolygon(kSquare.data(), 4, s, &piece), c.result);
    ExpectSegment(s.segment, c.kept.p1.x, c.kept.p1.y, c.kept.p2.x, c.kept.p2.y);
    if (c.result == CLIP_SPLIT) {
      ASSERT_NE(piece, nullptr);
      ExpectSegment(piece->segment, c.piece.p1.x, c.piece.p1.y, c.piece.p2.x, c.piece.p2.y);
      EXPECT_EQ(piece->tag, 3);
      EXPECT_EQ(piece->index, -4);
      delete piece;
    } else {
      EXPECT_EQ(piece, nullptr);
    }
  }
}

TEST(Clipping, AConcavePolygonLosesEverythingBetweenTheFirstAndLastCrossing) {
  // A U shape open at the top: the line at y = 3 crosses both arms, and the gap between them goes too.
  const std::vector<Point2D> u = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  TaggedSegment s{{{-1, 3}, {7, 3}}, 0, 1};
  TaggedSegment* piece = nullptr;
  EXPECT_EQ(ClipSegmentOutsidePolygon(u.data(), 8, s, &piece), CLIP_SPLIT);
  ExpectSegment(s.segment, -1, 3, 0, 3);
  ASSERT_NE(piece, nullptr);
  ExpectSegment(piece->segment, 6, 3, 7, 3);
  delete piece;
}

TEST(Clipping, ClipSegmentToBoxTable) {
  struct Case {
    const char* name;
    Segment2D in;
    bool result;
    Segment2D out;
  };
  const Box2D box{0, 0, 2, 2};
  const Case cases[] = {
      {"one end inside", {{-1, 1}, {1, 1}}, true, {{1, 1}, {0, 1}}},
      {"outside", {{3, 3}, {4, 4}}, false, {{3, 3}, {4, 4}}},
      {"inside", {{0.5, 0.5}, {1, 1.5}}, true, {{0.5, 0.5}, {1, 1.5}}},
      {"right to left across", {{3, 1}, {-1, 1}}, true, {{2, 1}, {0, 1}}},
      {"bottom to top across", {{1, -1}, {1, 3}}, true, {{1, 0}, {1, 2}}},
      {"passing beside", {{3, -1}, {3, 3}}, false, {{3, -1}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Segment2D s = c.in;
    EXPECT_EQ(ClipSegmentToBox(box, s), c.result);
    ExpectSegment(s, c.out.p1.x, c.out.p1.y, c.out.p2.x, c.out.p2.y);
  }
}

TEST(Clipping, LineMeetsBoxWhenItCrossesAnEdge) {
  const Box2D box{0, 0, 2, 2};
  EXPECT_TRUE(LineMeetsBox(box, {1, 0, -1}));   // x = 1
  EXPECT_TRUE(LineMeetsBox(box, {0, 1, -2}));   // y = 2, along the top
  EXPECT_TRUE(LineMeetsBox(box, {1, 1, -4}));   // through the corner (2, 2)
  EXPECT_FALSE(LineMeetsBox(box, {1, 0, -5}));  // x = 5
  EXPECT_FALSE(LineMeetsBox(box, {1, 1, 1}));   // x + y = -1
}

TEST(Clipping, RectangleLineDistancesTellWhenALineHasLeftTheBox) {
  const Box2D box{0, 0, 2, 2};
  double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
  EXPECT_TRUE(RectangleLineDistances({1, 0, -5}, d1, d2, d3, d4, box));
  EXPECT_DOUBLE_EQ(d1, 5);
  EXPECT_DOUBLE_EQ(d2, 3);
  EXPECT_DOUBLE_EQ(d3, 3);
  EXPECT_DOUBLE_EQ(d4, 5);

  // A vertical line walking right in steps of 1 from x = 0.5 (the first call only fills the values): it moves
  // away from all four corners only once it is past the box.
  d1 = d2 = d3 = d4 = 0;
  RectangleLineDistances({1, 0, -0.5}, d1, d2, d3, d4, box);
  std::vector<bool> left;
  for (double x : {1.5, 2.5, 3.5}) left.push_back(RectangleLineDistances({1, 0, -x}, d1, d2, d3, d4, box));
  EXPECT_EQ(left, (std::vector<bool>{false, false, true}));
}

TEST(Clipping, AppendLinePiecesInOutlineAppendsSortedPairs) {
  const std::vector<Point2D> u = {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
  const Box2D extents{0, 0, 6, 4};
  CLinkedList* list = CLinkedList::Create();
  AppendLinePiecesInOutline({0, 1, -3}, u.data(), 8, list, extents, 1, -2);  // y = 3: two pieces
  AppendLinePiecesInOutline({1, 0, -1}, u.data(), 8, list, extents, 0, 5);   // x = 1: one piece
  AppendLinePiecesInOutline({1, 0, -9}, u.data(), 8, list, extents, 0, 6);   // x = 9: misses the box
  std::vector<TaggedSegment> pieces = TakePieces(list);
  list->Free();
  ASSERT_EQ(pieces.size(), 3u);
  ExpectSegment(pieces[0].segment, 0, 3, 2, 3);
  ExpectSegment(pieces[1].segment, 4, 3, 6, 3);
  EXPECT_EQ(pieces[1].tag, 1);
  EXPECT_EQ(pieces[1].index, -2);
  ExpectSegment(pieces[2].segment, 1, 0, 1, 4);
  EXPECT_EQ(pieces[2].index, 5);
}

TEST(Clipping, CollectOverlapPointRecordsTwoDistinctEnds) {
  // Crosses perpendicular to (0,0)-(4,0) at its ends, tested against (2,0)-(6,0), and the other way round.
  const Segment2D s{{0, 0}, {4, 0}}, t{{2, 0}, {6, 0}};
  auto cross = [](double x) { return Segment2D{{x, -1000}, {x, 1000}}; };
  Point2D first{}, second{};
  bool haveFirst = false, haveSecond = false;
  // The cross at x = 0 misses t, and its start (0, -1000) lines up with neither end of t: nothing recorded.
  CollectOverlapPoint(cross(0), t, first, second, haveFirst, haveSecond);
  EXPECT_FALSE(haveFirst);
  CollectOverlapPoint(cross(4), t, first, second, haveFirst, haveSecond);
  EXPECT_TRUE(haveFirst);
  EXPECT_EQ(first.x, 4);
  CollectOverlapPoint(cross(2), s, first, second, haveFirst, haveSecond);
  EXPECT_TRUE(haveSecond);
  EXPECT_EQ(second.x, 2);
  CollectOverlapPoint(cross(6), s, first, second, haveFirst, haveSecond);  // a third point changes nothing
  EXPECT_EQ(first.x, 4);
  EXPECT_EQ(second.x, 2);

  // A repeat of the first point is not taken as the second.
  Point2D lined{};
  bool haveLined = false, unused = false;
  // Missing the segment, a cross whose start has the x of an end records that end.
  CollectOverlapPoint(Segment2D{{6, 5}, {6, 9}}, t, lined, second, haveLined, unused);
  EXPECT_TRUE(haveLined);
  EXPECT_EQ(lined.x, 6);

  Point2D a{}, b{};
  bool haveA = false, haveB = false;
  CollectOverlapPoint(cross(3), t, a, b, haveA, haveB);
  CollectOverlapPoint(cross(3), t, a, b, haveA, haveB);
  EXPECT_TRUE(haveA);
  EXPECT_FALSE(haveB);
}

// A polygon reaching far beyond the box is cut to it: what lies inside is the same by the even-odd rule, point for
// point on a grid over the box, and nothing is left of a polygon wholly outside or with a corner at infinity.
TEST(Clipping, APolygonCutToABoxCoversWhatItCoveredInsideTheBox) {
  const Box2D box{0, 0, 10, 10};
  const struct {
    const char* name;
    std::vector<Point2D> polygon;
  } cases[] = {
      {"a triangle across a corner", {{-5, -5}, {5, -5}, {-5, 5}}},
      {"a square far larger", {{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}}},
      {"a star crossing itself", {{5, -20}, {12, 25}, {-10, -3}, {25, -3}, {-4, 25}}},
      {"a thin beam a thousand kilometres long", {{-1e9, 4}, {1e9, 4}, {1e9, 6}, {-1e9, 6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Point2D> cut = ClipPolygonToBox(c.polygon, box);
    ASSERT_GE(cut.size(), 3u);
    for (const Point2D& p : cut) {
      EXPECT_TRUE(p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY) << p.x << ", " << p.y;
    }
    for (double x = 0.25; x < 10; x += 0.5)
      for (double y = 0.25; y < 10; y += 0.5) {
        const Point2D p{x, y};
        EXPECT_EQ(PointInPolygon(p, c.polygon.data(), static_cast<int32_t>(c.polygon.size())),
                  PointInPolygon(p, cut.data(), static_cast<int32_t>(cut.size())))
            << x << ", " << y;
      }
  }
  EXPECT_TRUE(ClipPolygonToBox({{20, 20}, {30, 20}, {25, 30}}, box).empty());
  EXPECT_TRUE(ClipPolygonToBox({{1, 1}, {INFINITY, 1}, {1, 5}}, box).empty());
  EXPECT_TRUE(ClipPolygonToBox({{1, 1}, {NAN, 1}, {1, 5}}, box).empty());
}
