// The outline helpers every drawing object shares: the closed outline as segments and the first node's point.
#include <gtest/gtest.h>

#include "model/Node.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestWindow.h"

namespace {

using orv::testing::CTestColumn;
using orv::testing::ModelTestWindow;

// Checks two helpers of the drawing-object base through a test column: the outline as a closed
// ring of segments, which follows the current points, and the first node's point, which falls back
// from the node to the outline's centroid.
class DrawObjectOutline : public orv::testing::PlatformTest {
 protected:
  ModelTestWindow window_;
};

TEST_F(DrawObjectOutline, SegmentsRunFromEachPointToTheNextAndCloseTheOutline) {
  CTestColumn object(&window_, {0, 0}, 1);
  object.RemoveNodePoints(1);
  const Point2D points[] = {{0, 0}, {4, 0}, {4, 3}};
  for (const Point2D& p : points) object.AppendNodePoint(p.x, p.y, 0);
  const std::vector<Segment2D> segments = object.GetOutlineSegments();
  ASSERT_EQ(segments.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Point2D& a = points[i];
    // The remainder closes the ring: for i = 2 it gives 0, so the last segment runs from (4, 3)
    // back to (0, 0).
    const Point2D& b = points[(i + 1) % 3];
    EXPECT_DOUBLE_EQ(segments[i].p1.x, a.x) << i;
    EXPECT_DOUBLE_EQ(segments[i].p1.y, a.y) << i;
    EXPECT_DOUBLE_EQ(segments[i].p2.x, b.x) << i;
    EXPECT_DOUBLE_EQ(segments[i].p2.y, b.y) << i;
  }
  // With its points removed the object gives an empty list, not a segment of zero length.
  object.RemoveNodePoints(3);
  EXPECT_TRUE(object.GetOutlineSegments().empty());
}

TEST_F(DrawObjectOutline, TheFirstNodePointIsTheNodeWhileItExistsElseTheOutlineCentroid) {
  CTestColumn object(&window_, {2, 2}, 0.5);
  // Without a node the centroid of the square about (2, 2).
  Point2D point = object.GetFirstNodePoint();
  EXPECT_NEAR(point.x, 2, 1e-12);
  EXPECT_NEAR(point.y, 2, 1e-12);
  // The node lies well away from the square about (2, 2), so the result shows which source was
  // used.
  CNode* node = window_.CreateNode(7, 9);
  object.AddNode(node, false);
  point = object.GetFirstNodePoint();
  EXPECT_DOUBLE_EQ(point.x, 7);
  EXPECT_DOUBLE_EQ(point.y, 9);
}
}  // namespace
