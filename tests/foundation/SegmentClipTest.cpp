// A segment cut by a polygon: the pieces inside or outside, in order along it, against crossings placed by hand.
#include "foundation/SegmentClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The unit square and an L whose notch a segment crosses twice.
const std::vector<Point2D> kClipSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// The notch is the square from (1, 1) to (2, 2), so a point such as (1.5, 1.5) lies within the
// outline's extent but outside the polygon.
const std::vector<Point2D> kClipEll = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};

// One row: the side to keep and the pieces expected, each running the same way as the segment. An
// empty list means that nothing is left.
struct SegmentClipCase {
  const char* name;
  const std::vector<Point2D>* polygon;
  Segment2D segment;
  bool inside;
  std::vector<Segment2D> pieces;
};

TEST(SegmentClip, KeepsThePiecesOnTheAskedSideInOrder) {
  // The line y = 0.5 enters the square at x = 0 and leaves at x = 1, so the segment from x = -1 to
  // 2 gives one piece inside and two outside. The row of no length gives no piece even though its
  // point lies inside.
  const SegmentClipCase cases[] = {
      {"through, inside", &kClipSquare, {{-1, 0.5}, {2, 0.5}}, true, {{{0, 0.5}, {1, 0.5}}}},
      {"through, outside", &kClipSquare, {{-1, 0.5}, {2, 0.5}}, false, {{{-1, 0.5}, {0, 0.5}}, {{1, 0.5}, {2, 0.5}}}},
      {"wholly inside", &kClipSquare, {{0.2, 0.2}, {0.8, 0.8}}, true, {{{0.2, 0.2}, {0.8, 0.8}}}},
      {"wholly outside", &kClipSquare, {{2, 2}, {3, 3}}, true, {}},
      {"out of the notch and back", &kClipEll, {{0.5, 1.5}, {1.5, 1.5}}, false, {{{1, 1.5}, {1.5, 1.5}}}},
      {"down through the bottom", &kClipEll, {{0.5, 1.5}, {0.5, -1}}, true, {{{0.5, 1.5}, {0.5, 0}}}},
      {"a point", &kClipSquare, {{0.5, 0.5}, {0.5, 0.5}}, true, {}},
  };
  for (const SegmentClipCase& c : cases) {
    const std::vector<Segment2D> pieces =
        ClipSegmentByPolygon(c.segment, c.polygon->data(), static_cast<int32_t>(c.polygon->size()), c.inside);
    // Stops here on a wrong count, because the loop below indexes the expected pieces by the
    // position of the actual ones.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].p1.x, c.pieces[i].p1.x, 1e-12) << c.name;
      EXPECT_NEAR(pieces[i].p1.y, c.pieces[i].p1.y, 1e-12) << c.name;
      EXPECT_NEAR(pieces[i].p2.x, c.pieces[i].p2.x, 1e-12) << c.name;
      EXPECT_NEAR(pieces[i].p2.y, c.pieces[i].p2.y, 1e-12) << c.name;
    }
  }
}

}  // namespace
