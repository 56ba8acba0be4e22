// The view helpers of the drawing tables: the world window with its scales, centre, height and aspect ratio, and the
// extents and limits stored in the tables' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/Geometry3D.h"
#include "model/DrawingTables.h"
#include "model/ViewportProjection.h"

namespace {

// The unique_ptr calls this only for a pointer that is not null, so a failed CreateDrawingTables
// never reaches FreeDrawingTables. It also frees the tables when an ASSERT leaves the test body
// early.
struct TablesDeleter {
  void operator()(DrawingTables* tables) const { FreeDrawingTables(tables); }
};
using TablesPtr = std::unique_ptr<DrawingTables, TablesDeleter>;

// The rectangle starts at 0, 0, so right and bottom are also its width and height.
ViewRecord Device(LONG right, LONG bottom) {
  ViewRecord view;
  view.device = {0, 0, right, bottom};
  return view;
}

// The window is 26 + 4 = 30 wide and 21 + 5 = 26 high, so 900 / 30 = 30 and 520 / 26 = 20. The
// smaller scale fits both directions. With the corners reversed the differences are negative, yet
// the same positive scales, height and aspect are expected.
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
  // There is nothing to compare here: the call passes by returning without touching the null
  // record.
  ViewSetWindow(nullptr, 0, 0, 1, 1);
}

TEST(ViewSetWindow, AWindowWithoutWidthOrHeightKeepsTheScalesHeightAndAspectFinite) {
  // The first window lacks only width and the third lacks both sizes. The second is 1e-8 high, so
  // a nearly flat window must count as flat too, not just an exact zero.
  const double degenerate[3][4] = {{2, 0, 2, 5}, {0, 3, 8, 3 + 1e-8}, {1, 1, 1, 1}};
  for (const auto& d : degenerate) {
    ViewRecord view = Device(900, 520);
    // A sound window goes in first to leave scales and a height worth keeping. The 30, 20 and 26
    // expected below come from this call, while the corners and the centre follow the second one.
    ViewSetWindow(&view, -4, -5, 26, 21);
    ViewSetWindow(&view, d[0], d[1], d[2], d[3]);
    EXPECT_EQ(view.window[2], d[2]);
    EXPECT_DOUBLE_EQ(view.centre.x, (d[0] + d[2]) / 2);
    EXPECT_DOUBLE_EQ(view.scaleX, 30);
    EXPECT_DOUBLE_EQ(view.scaleY, 20);
    EXPECT_DOUBLE_EQ(view.fittingScale, 20);
    EXPECT_DOUBLE_EQ(view.height, 26);
    // The aspect is only required to be finite; its value for a flat window is left open.
    EXPECT_TRUE(std::isfinite(view.aspect));
  }
}

TEST(ViewSetLimits, TheCornersGoIntoTheTablesMaximumFirstAndANullRecordChangesNothing) {
  TablesPtr tables(CreateDrawingTables());
  ASSERT_TRUE(tables);
  // The call takes the lower corner first and the upper one second, so swapped arguments would
  // show up in the four checks below.
  ViewSetLimits(tables->header, {-4, -5}, {26, 21});
  EXPECT_EQ(tables->limits->limitsMax.x, 26);
  EXPECT_EQ(tables->limits->limitsMax.y, 21);
  EXPECT_EQ(tables->limits->limitsMin.x, -4);
  EXPECT_EQ(tables->limits->limitsMin.y, -5);
  ViewSetExtents(tables->header, {1, 2, 3}, {4, 5, 6});
  EXPECT_EQ(tables->limits->extentsMax.z, 6);
  EXPECT_EQ(tables->limits->extentsMin.x, 1);
  // This is a copy, not a pointer, so a write made by the null calls below would show as a
  // difference.
  const DrawingLimits kept = *tables->limits;
  ViewSetLimits(nullptr, {0, 0}, {1, 1});
  ViewSetExtents(nullptr, {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(tables->limits->limitsMax.x, kept.limitsMax.x);
  EXPECT_EQ(tables->limits->extentsMin.x, kept.extentsMin.x);
}

}  // namespace

namespace {

// Each test gets fresh tables, and view_ points at the record in slot 0.
// ComputeViewportProjection(header_, 0) therefore writes the very fields the tests read through
// view_. Both header_ and view_ are borrowed from tables_ and end with it.
class ViewportProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_ = CreateDrawingTables();
    ASSERT_NE(tables_, nullptr);
    header_ = tables_->header;
    // The pixel rectangles, scales and offsets expected in the tests rest on this 640 x 480 client
    // area.
    header_->clientWidth = 640;
    header_->clientHeight = 480;
    view_ = header_->viewSlots[0];
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override { FreeDrawingTables(tables_); }

  // PrincipalViewCode takes angles rather than a vector, so the direction passes through
  // CartesianToSpherical first and a test of the code covers both steps.
  int32_t CodeOf(Point3D direction) {
    SphericalCoords s{};
    CartesianToSpherical(direction, s);
    return PrincipalViewCode(s.azimuth, s.polar);
  }

  DrawingTables* tables_ = nullptr;
  DrawingHeader* header_ = nullptr;
  ViewEntry* view_ = nullptr;
};

TEST_F(ViewportProjection, TheActiveViewStartsAsAPlanOfTheDrawingLimits) {
  EXPECT_STREQ(view_->name, "*ACTIVE");
  EXPECT_EQ(view_->lowerLeft.x, 0);
  EXPECT_EQ(view_->lowerLeft.y, 0);
  EXPECT_EQ(view_->upperRight.x, 1);
  EXPECT_EQ(view_->upperRight.y, 1);
  // Half the width is 1.387409 x 9 / 2 = 6.2433405, so this centre puts the window's left edge at
  // about 0, as 4.5 puts its lower edge at 0.
  EXPECT_EQ(view_->centre.x, 6.243341);
  EXPECT_EQ(view_->centre.y, 4.5);
  EXPECT_EQ(view_->direction.z, 1);
  EXPECT_EQ(view_->height, 9.0);
  EXPECT_EQ(view_->aspect, 1.387409);
  EXPECT_EQ(CodeOf(view_->direction), VIEW_CODE_TOP);
}

TEST_F(ViewportProjection, DirectionsTakeTheirPrincipalCodes) {
  struct Case {
    Point3D direction;
    int32_t code;
  };
  // The six axis directions each have a code of their own. (1, 0, 1) lies in a coordinate plane
  // but on no axis, so it must still come out as general.
  const Case cases[] = {
      {{0, 0, 1}, VIEW_CODE_TOP},   {{0, 0, -1}, VIEW_CODE_BOTTOM}, {{1, 0, 0}, VIEW_CODE_FRONT},
      {{0, 1, 0}, VIEW_CODE_RIGHT}, {{-1, 0, 0}, VIEW_CODE_LEFT},   {{0, -1, 0}, VIEW_CODE_BACK},
      {{1, 1, 1}, VIEW_CODE_GENERAL}, {{1, 0, 1}, VIEW_CODE_GENERAL},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.direction), c.code) << c.direction.x << c.direction.y << c.direction.z;
}

TEST_F(ViewportProjection, PrincipalViewsMoveTheEyeAndGeneralViewsUseTheirRows) {
  struct Case {
    Point3D direction;
    bool general;
  };
  // The flag says which matrix form is expected, not which code the direction has: (1, 0, 0) and
  // (-1, 0, 0) have principal codes and still take the general rows.
  const Case cases[] = {{{0, 0, 1}, false}, {{0, 0, -1}, false}, {{0, 1, 0}, false}, {{0, -1, 0}, false},
                        {{1, 0, 0}, true},  {{-1, 0, 0}, true},  {{1, 1, 1}, true}};
  for (const Case& c : cases) {
    view_->direction = c.direction;
    ComputeViewportProjection(header_, 0);
    const Matrix4& v = view_->viewMatrix;
    SphericalCoords s{};
    CartesianToSpherical(c.direction, s);
    if (c.general) {
      // The first three columns are unit vectors at right angles to each other, built from the two
      // angles. Points multiply from the left as rows, so the last row holds the shift.
      const double st = std::sin(s.azimuth), ct = std::cos(s.azimuth), sp = std::sin(s.polar), cp = std::cos(s.polar);
      const double rows[4][4] = {
          {-st, -cp * ct, -sp * ct, 0}, {ct, -cp * st, -sp * st, 0}, {0, sp, -cp, 0}, {0, 0, 1000000, 1}};
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(v.m[r][k], rows[r][k], 1e-9) << r << k;
    } else {
      // The mirrors and turns act first, then the move of the eye to the origin: the last row is minus the eye.
      const double length = std::sqrt(c.direction.x * c.direction.x + c.direction.y * c.direction.y +
                                      c.direction.z * c.direction.z);
      // The eye stands 1000000 along the direction brought to length 1, so (0, -1, 0) gives
      // +1000000 here in the y column. The tolerance is wider because the values are so large.
      EXPECT_NEAR(v.m[3][0], -1000000 * c.direction.x / length, 1e-4);
      EXPECT_NEAR(v.m[3][1], -1000000 * c.direction.y / length, 1e-4);
      EXPECT_NEAR(v.m[3][2], -1000000 * c.direction.z / length, 1e-4);
      EXPECT_EQ(v.m[3][3], 1);
    }
  }
  // The plan: the z axis mirrored in front of the move.
  view_->direction = Point3D{0, 0, 1};
  // The loop left the matrix of (1, 1, 1) in the view, so the plan must be computed again.
  ComputeViewportProjection(header_, 0);
  const double plan[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, -1000000, 1}};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(view_->viewMatrix.m[r][k], plan[r][k], 1e-9) << r << k;
}

TEST_F(ViewportProjection, ThePixelRectangleIsTheViewportsShareOfTheClientArea) {
  struct Case {
    Point2D lowerLeft, upperRight;
    int32_t rect[4];
  };
  // Viewport fractions count up from the bottom and pixels down from the top. In the second case
  // the left is 0.25 x 640 = 160, the top (1 - 1) x 480 = 0 and the bottom (1 - 0.5) x 480 = 240.
  const Case cases[] = {
      {{0, 0}, {1, 1}, {0, 0, 640, 480}},
      {{0.25, 0.5}, {0.75, 1}, {160, 0, 480, 240}},
      {{0.5, 0}, {1, 0.5}, {320, 240, 640, 480}},
  };
  for (const Case& c : cases) {
    view_->lowerLeft = c.lowerLeft;
    view_->upperRight = c.upperRight;
    ComputeViewportProjection(header_, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view_->pixelRect[i], c.rect[i]) << i;
    EXPECT_EQ(view_->pixelWidth, c.rect[2] - c.rect[0]);
    EXPECT_EQ(view_->pixelHeight, c.rect[3] - c.rect[1]);
  }
}

TEST_F(ViewportProjection, ScalesAndOffsetsOfThePlanAgreeWithAHandComputation) {
  ComputeViewportProjection(header_, 0);
  // The plan projects (x, y, 0) about the origin to (x, y) / -1000000.
  const double halfWidth = 1.387409 * 9 / 2;
  // Dividing by a negative depth mirrors the corners, so urx is less than llx and the spans below
  // need their absolute value.
  const double llx = (6.243341 - halfWidth) / -1e6, lly = 0.0, urx = (6.243341 + halfWidth) / -1e6, ury = 9 / -1e6;
  EXPECT_NEAR(view_->projectedLowerLeft.x, llx, 1e-18);
  EXPECT_NEAR(view_->projectedUpperRight.x, urx, 1e-18);
  EXPECT_NEAR(view_->projectedUpperRight.y, ury, 1e-18);
  EXPECT_EQ(view_->projectedOrigin.z, -1e6);
  // The scales are about 51.25 million across and 53.33 million up, so the width decides the fit.
  const double sx = 640 / std::fabs(urx - llx), sy = 480 / std::fabs(ury - lly);
  // Ratios are compared because an absolute tolerance would mean little for numbers of this size.
  EXPECT_NEAR(view_->scaleX / sx, 1, 1e-9);
  EXPECT_NEAR(view_->scaleY / sy, 1, 1e-9);
  const double fit = std::min(sx, sy);
  EXPECT_NEAR(view_->fittingScale / fit, 1, 1e-9);
  // The offset brings the middle of the projected window to the middle of the viewport, pixel
  // (320, 240). Across, the scaled middle is about -320, which makes the offset about 640.
  EXPECT_NEAR(view_->offsetX, 320 - fit * (llx + urx) / 2, 1e-6);
  EXPECT_NEAR(view_->offsetY, 240 - fit * (lly + ury) / 2, 1e-6);
  EXPECT_NEAR(view_->window[0], 6.243341 - halfWidth, 1e-12);
  EXPECT_NEAR(view_->window[3], 9, 1e-12);
}

TEST_F(ViewportProjection, AViewWindowWithoutSizeGivesFiniteValues) {
  struct Case {
    double height, aspect;
    bool scaleOne;
  };
  // The width is the aspect times the height, so a height of 0 removes both sizes and the scales
  // fall back to 1. An aspect of 0 removes only the width.
  const Case cases[] = {{0, 1.387409, true}, {9, 0, false}, {0, 0, true}};
  for (const Case& c : cases) {
    view_->height = c.height;
    view_->aspect = c.aspect;
    ComputeViewportProjection(header_, 0);
    for (double v : {view_->scaleX, view_->scaleY, view_->fittingScale, view_->offsetX, view_->offsetY,
                     view_->projectedLowerLeft.x, view_->projectedUpperRight.y})
      EXPECT_TRUE(std::isfinite(v)) << c.height << " " << c.aspect;
    if (c.scaleOne) {
      EXPECT_EQ(view_->fittingScale, 1);
      EXPECT_EQ(view_->scaleX, 1);
      EXPECT_EQ(view_->scaleY, 1);
    } else {
      // Only the height fits.
      EXPECT_NEAR(view_->fittingScale / (480 / 9e-6), 1, 1e-9);
      // The missing width has no scale of its own and takes over the one from the height.
      EXPECT_EQ(view_->scaleX, view_->fittingScale);
    }
  }
}

TEST_F(ViewportProjection, AMissingSlotIsLeftAlone) {
  ComputeViewportProjection(header_, 1);
  ComputeViewportProjection(header_, -1);
  ComputeViewportProjection(nullptr, 0);
  // The width is still 0 as in fresh tables, so none of the three calls fell back to slot 0.
  EXPECT_EQ(view_->pixelWidth, 0);
}

TEST_F(ViewportProjection, SettingTheModeWordAnswersTheOldOne) {
  EXPECT_EQ(header_->modeWord, VIEW_TABLE_MODE_DEFAULT);
  EXPECT_EQ(SetViewTableMode(header_, 4), 64);
  EXPECT_EQ(header_->modeWord, 4);
  // Handing back the answer of the earlier call restores the mode that was in force before it.
  EXPECT_EQ(SetViewTableMode(header_, 64), 4);
}

}  // namespace
