// The drawing window's view: world to device and back, zooming and the zoom history, limits and grid snap.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/PlatformTest.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"

namespace {

// One fresh, parentless window per test, so offsets, scales and zoom history start from the
// constructor's values each time.
class DrawingWndView : public orv::testing::PlatformTest {
 protected:
  CDrawingWnd window{nullptr, WINDOW_KIND_FREE, "Görünüm"};
};

TEST_F(DrawingWndView, WorldPointsMapToDevicePixelsWithYDown) {
  window.SetOutputSize(640, 480);
  window.m_offsetX = window.m_offsetY = 0.0;
  window.m_scaleX = window.m_scaleY = 10.0;
  // The device x is the distance from the offset times the scale, and y is taken from the output
  // height: (1, 1) gives 1 * 10 = 10 and 480 - 10 = 470. Results are whole pixels, with halves
  // going away from zero: -0.05 gives -0.5 and lands on -1, while 2.99 gives 29.9 and lands on 30.
  const struct {
    double x, y, deviceX, deviceY;
  } cases[] = {{0, 0, 0, 480}, {1, 1, 10, 470}, {-0.05, 0.0, -1, 480}, {2.99, 0, 30, 480}};
  for (const auto& c : cases) {
    double dx, dy;
    window.WorldToDevice(c.x, c.y, &dx, &dy);
    EXPECT_EQ(dx, c.deviceX) << c.x;
    EXPECT_EQ(dy, c.deviceY) << c.y;
  }
  EXPECT_EQ(window.WorldLengthToPixels(2.5), 25);
  EXPECT_EQ(window.WorldLengthToPixels(-2.5), -25);
  EXPECT_EQ(window.WorldLengthToPixels(5e-8), 0);
  EXPECT_DOUBLE_EQ(window.PixelsToWorldLength(25), 2.5);
}

TEST_F(DrawingWndView, DevicePixelsRoundTripThroughTheWorldAtEveryZoom) {
  window.SetOutputSize(900, 520);
  window.SetViewWindow(-4, -5, 26, 21);
  window.DrawContents();
  // The zooms pile up without going back, so each one starts from the view the last one left. They
  // run from a rectangle 400 wide down to one 0.01 wide.
  for (const std::array<double, 4>& zoom :
       {std::array<double, 4>{0, 0, 1, 1}, {-100, -40, 300, 90}, {3.3, 7.1, 3.31, 7.12}}) {
    window.ZoomWindow(zoom);
    // The steps start 10 pixels before the output area and may pass its far edge, so points
    // outside the visible part must convert as well.
    for (int dx = -10; dx <= 910; dx += 37)
      for (int dy = -10; dy <= 530; dy += 41) {
        double x, y, backX, backY;
        window.DeviceToWorld(dx, dy, &x, &y);
        window.WorldToDevice(x, y, &backX, &backY);
        // Exact equality holds because WorldToDevice rounds to whole pixels, which absorbs the
        // floating-point error of the way through the world.
        ASSERT_EQ(backX, dx);
        ASSERT_EQ(backY, dy);
        // And a world point comes back within one pixel's width.
        double px, py;
        window.DeviceToWorld(backX, backY, &px, &py);
        EXPECT_NEAR(px, x, 1.0 / window.m_scaleX);
      }
  }
}

TEST_F(DrawingWndView, ZoomWindowShowsTheRectangleCentredAndZoomPreviousGoesBack) {
  window.SetOutputSize(800, 400);
  window.SetViewWindow(0, 0, 20, 10);
  window.DrawContents();
  const int32_t entries = window.GetZoomHistoryCount();
  // Twice as wide as the visible area and as high: factor 0.5.
  window.ZoomWindow({-10, 0, 30, 10});
  EXPECT_DOUBLE_EQ(window.m_zoomHistory.back().factor, 0.5);
  double left, bottom, right, top;
  // Device y grows downwards, so (0, 400) is the lower left corner of the view and (800, 0) the
  // upper right.
  window.DeviceToWorld(0, 400, &left, &bottom);
  window.DeviceToWorld(800, 0, &right, &top);
  EXPECT_NEAR(left, -10, 1e-9);
  EXPECT_NEAR(right, 30, 1e-9);
  // Only the middle is checked vertically: at factor 0.5 the view is 40 wide and 20 high, so it
  // runs from -5 to 15 around the rectangle's 0 to 10.
  EXPECT_NEAR((bottom + top) / 2, 5, 1e-9);
  window.ZoomPrevious();
  EXPECT_EQ(window.GetZoomHistoryCount(), entries);
  EXPECT_DOUBLE_EQ(window.m_view.zoomFactor, 1.0);
  window.DeviceToWorld(0, 400, &left, &bottom);
  EXPECT_NEAR(left, 0, 1e-9);
}

TEST_F(DrawingWndView, ARectangleWithOneSideOfNoSizeZoomsByTheOtherAndOneWithNeitherIsRefused) {
  window.SetOutputSize(800, 400);
  window.SetViewWindow(0, 0, 20, 10);
  window.DrawContents();
  const int32_t entries = window.GetZoomHistoryCount();
  // The visible area is 20 by 10 metres.
  const struct {
    std::array<double, 4> rect;
    double factor;
  } cases[] = {{{5, 2, 5, 7}, 2.0}, {{1, 3, 11, 3}, 2.0}};
  for (const auto& c : cases) {
    window.ZoomWindow(c.rect);
    ASSERT_EQ(window.GetZoomHistoryCount(), entries + 1);
    EXPECT_DOUBLE_EQ(window.m_zoomHistory.back().factor, c.factor);
    double x, y;
    window.DeviceToWorld(400, 200, &x, &y);
    EXPECT_NEAR(x, (c.rect[0] + c.rect[2]) / 2, 0.05);
    EXPECT_NEAR(y, (c.rect[1] + c.rect[3]) / 2, 0.05);
    // Going back restores the 20 by 10 view, which the expected factor and entry count of the next
    // case rely on.
    window.ZoomPrevious();
  }
  // With both sides zero there is no ratio at all, so neither the history nor the zoom factor may
  // change.
  window.ZoomWindow({3, 3, 3, 3});
  EXPECT_EQ(window.GetZoomHistoryCount(), entries);
  EXPECT_DOUBLE_EQ(window.m_view.zoomFactor, 1.0);
}

TEST_F(DrawingWndView, ZoomHistoryNeverDropsBelowItsFirstEntry) {
  // The first entry exists from construction. Going back from it removes nothing and only shows a
  // prompt.
  ASSERT_EQ(window.GetZoomHistoryCount(), 1);
  window.ZoomPrevious();
  EXPECT_EQ(window.GetZoomHistoryCount(), 1);
  EXPECT_EQ(window.GetLastPrompt(), IDS_NO_PREVIOUS_ZOOM);
}

TEST_F(DrawingWndView, ZoomExtentsOfAnEmptyDrawingPromptsAndZoomsNothing) {
  window.ComputeExtents();
  const int32_t entries = window.GetZoomHistoryCount();
  EXPECT_FALSE(window.ZoomExtents(true, false));
  EXPECT_EQ(window.GetLastPrompt(), IDS_NO_LIMITS);
  EXPECT_EQ(window.GetZoomHistoryCount(), entries);
  // Extents without height: no zoom and no prompt.
  window.ShowPromptId(0);
  window.m_extents = {0, 1, 10, 1};
  EXPECT_FALSE(window.ZoomExtents(true, false));
  EXPECT_EQ(window.GetLastPrompt(), 0u);
}

TEST_F(DrawingWndView, ZoomExtentsAddsTwoAndAHalfPercentOfTheWidthOnEverySide) {
  window.m_extents = {0, 0, 10, 4};
  ASSERT_TRUE(window.ZoomExtents(false, false));
  // The margin comes from the width alone, 10 * 0.025 = 0.25, and is used vertically too; 2.5
  // percent of the height would be 0.1.
  const std::array<double, 4> expected = {-0.25, -0.25, 10.25, 4.25};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(window.m_zoomHistory.back().rect[static_cast<size_t>(i)], expected[i]);
}

TEST_F(DrawingWndView, AxisBorderWidensTheContourByTheMargins) {
  const std::vector<Point2D> border = window.GetAxisBorder();
  // The corners run from the upper left down and around to the upper right. The outline is open:
  // the first corner is not repeated at the end.
  const std::vector<Point2D> expected = {{-4, 20}, {-4, -4}, {26, -4}, {26, 20}};
  ASSERT_EQ(border.size(), expected.size());
  for (size_t i = 0; i < border.size(); ++i) {
    EXPECT_DOUBLE_EQ(border[i].x, expected[i].x);
    EXPECT_DOUBLE_EQ(border[i].y, expected[i].y);
  }
}

TEST_F(DrawingWndView, GridSnapTakesTheNearerMultipleAndTiesGoUp) {
  window.m_gridSpacingX = window.m_gridSpacingY = 1.0;
  const struct {
    // Ties go towards the larger value for negative numbers too, so -2.5 becomes -2 and not -3.
    // This differs from the pixel rounding of WorldToDevice, where -0.5 goes to -1.
    double x, y, snappedX, snappedY;
  } cases[] = {{2.5, -2.5, 3, -2}, {2.4, 7.6, 2, 8}, {-0.49, 0.51, 0, 1}};
  double x = 2.5, y = -2.5;
  window.SnapToGrid(&x, &y);  // grid snap off: unchanged
  EXPECT_EQ(x, 2.5);
  window.m_gridSnap = 1;
  for (const auto& c : cases) {
    x = c.x;
    y = c.y;
    window.SnapToGrid(&x, &y);
    EXPECT_DOUBLE_EQ(x, c.snappedX);
    EXPECT_DOUBLE_EQ(y, c.snappedY);
  }
}

}  // namespace

namespace {

TEST_F(DrawingWndView, WorldPointsFarOutsideTheViewLandOnTheDevicesEdge) {
  // Limits of 1.9e45 once reached the view from a damaged project; no point may leave the device's integer range.
  window.SetOutputSize(640, 480);
  window.m_offsetX = window.m_offsetY = 0.0;
  window.m_scaleX = window.m_scaleY = 10.0;
  constexpr double kEdge = 536870912.0;
  const struct {
    // The limit applies after y is turned over, so a point far up lands on exactly -kEdge without
    // the 480 added. Infinity is held like any large value. NaN fails every comparison and so
    // needs its own case, giving 0 on both axes.
    double x, y, deviceX, deviceY;
  } cases[] = {{1.9e45, 0, kEdge, 480}, {-1.9e45, 0, -kEdge, 480}, {0, 1.9e45, 0, -kEdge},
               {0, -1.9e45, 0, kEdge},  {INFINITY, 0, kEdge, 480}, {NAN, NAN, 0, 0}};
  for (const auto& c : cases) {
    double dx, dy;
    window.WorldToDevice(c.x, c.y, &dx, &dy);
    EXPECT_EQ(dx, c.deviceX) << c.x;
    EXPECT_EQ(dy, c.deviceY) << c.y;
  }
  window.m_offsetX = -1.9e45;  // the view of such limits
  // Adding 1.0 to an offset this large does not change a double, so both ends of the length fall
  // together and the result is 0, although the scale alone would give 10.
  EXPECT_EQ(window.WorldLengthToPixels(1.0), 0);
}

}  // namespace
