// The view helpers of the drawing tables: the world window with its scales, centre, height and aspect ratio, and the
// extents and limits stored in the tables' order.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/DrawingTables.h"

namespace {

struct TablesDeleter {
  void operator()(DrawingTables* tables) const { FreeDrawingTables(tables); }
};
using TablesPtr = std::unique_ptr<DrawingTables, TablesDeleter>;

ViewRecord Device(LONG right, LONG bottom) {
  ViewRecord view;
  view.device = {0, 0, right, bottom};
  return view;
}

TEST(ViewSetWindow, TheDeviceOverTheWindowGivesTheScalesAndTheSmallerIsTheFittingScale) {
  // Either corner first: the window keeps the order given, the rest is the same.
  const double corners[2][4] = {{-4, -5, 26, 21}, {26, 21, -4, -5}};
  for (const auto& c : corners) {
    ViewRecord view = Device(900, 520);
    ViewSetWindow(&view, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(view.window[0], c[0]);
    EXPECT_EQ(view.window[3], c[3]);
    EXPECT_DOUBLE_EQ(view.scaleX, 900.0 / 30);
    EXPECT_DOUBLE_EQ(view.scaleY, 520.0 / 26);
    EXPECT_DOUBLE_EQ(view.fittingScale, 20);
    EXPECT_DOUBLE_EQ(view.centre.x, 11);
    EXPECT_DOUBLE_EQ(view.centre.y, 8);
    EXPECT_DOUBLE_EQ(view.height, 26);
    EXPECT_DOUBLE_EQ(view.aspect, 30.0 / 26);
  }
  // No device rectangle yet: every scale 0.
  ViewRecord empty = Device(0, 0);
  ViewSetWindow(&empty, -4, -5, 26, 21);
  EXPECT_EQ(empty.scaleX, 0);
  EXPECT_EQ(empty.scaleY, 0);
  EXPECT_EQ(empty.fittingScale, 0);
  ViewSetWindow(nullptr, 0, 0, 1, 1);
}

TEST(ViewSetWindow, AWindowWithoutWidthOrHeightKeepsTheScalesHeightAndAspectFinite) {
  const double degenerate[3][4] = {{2, 0, 2, 5}, {0, 3, 8, 3 + 1e-8}, {1, 1, 1, 1}};
  for (const auto& d : degenerate) {
    ViewRecord view = Device(900, 520);
    ViewSetWindow(&view, -4, -5, 26, 21);
    ViewSetWindow(&view, d[0], d[1], d[2], d[3]);
    EXPECT_EQ(view.window[2], d[2]);
    EXPECT_DOUBLE_EQ(view.centre.x, (d[0] + d[2]) / 2);
    EXPECT_DOUBLE_EQ(view.scaleX, 30);
    EXPECT_DOUBLE_EQ(view.scaleY, 20);
    EXPECT_DOUBLE_EQ(view.fittingScale, 20);
    EXPECT_DOUBLE_EQ(view.height, 26);
    EXPECT_TRUE(std::isfinite(view.aspect));
  }
}

TEST(ViewSetLimits, TheCornersGoIntoTheTablesMaximumFirstAndANullRecordChangesNothing) {
  TablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  ViewSetLimits(tables->header, {-4, -5}, {26, 21});
  EXPECT_EQ(tables->limits->limitsMax.x, 26);
  EXPECT_EQ(tables->limits->limitsMax.y, 21);
  EXPECT_EQ(tables->limits->limitsMin.x, -4);
  EXPECT_EQ(tables->limits->limitsMin.y, -5);
  ViewSetExtents(tables->header, {1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(tables->limits->extentsMax.z, 6);
  EXPECT_EQ(tables->limits->extentsMin.x, 1);
  const DrawingLimits kept = *tables->limits;
  ViewSetLimits(nullptr, {0, 0}, {1, 1});
  ViewSetExtents(nullptr, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(tables->limits->limitsMax.x, kept.limitsMax.x);
  EXPECT_EQ(tables->limits->extentsMin.x, kept.extentsMin.x);
}

}  // namespace
