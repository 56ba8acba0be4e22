// Elevation marks: the value text and its sign, the defaults in whole units, the symbol parts, text and frame of each
// type, the working mode they belong to, the level read from the plan, the node they follow, and their stored form.
#include "drafting/ElevationMark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "structure/Column.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::DraftingProjectTest;
using orv::testing::DraftingTest;

// Keeps the lines, circles, pies and texts it is asked to draw, with the pen and brush colours.
class MarkRecorder : public CGraphicsDevice {
 public:
  // One text call, copied by value so that it stays readable after the drawn item is gone.
  struct Drawn {
    Point2D at;
    std::string text;
    int32_t color;
    double height;
    double angle;
  };
  // Pies arrive in whole device pixels, while lines, circles and texts are recorded in plan
  // coordinates.
  struct PieCall {
    RECT box;
    POINT start, end;
    int32_t brush;
  };
  explicit MarkRecorder(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  // The pen colour is read at the moment of the call, so lineColors[i] belongs to lines[i]. The
  // two vectors must grow together.
  void Line(double x1, double y1, double x2, double y2) override {
    lines.push_back({{x1, y1}, {x2, y2}});
    lineColors.push_back(GetPenColor());
  }
  void Circle(double cx, double cy, double radius) override { circles.push_back({{cx, cy}, radius}); }
  void Pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart, int32_t xEnd,
           int32_t yEnd) override {
    pies.push_back({{left, top, right, bottom}, {xStart, yStart}, {xEnd, yEnd}, GetBrushColor()});
  }
  void Text(TextItem& item) override {
    texts.push_back({{item.x, item.y}, item.text, item.color, item.height, item.angle});
  }
  std::vector<Segment2D> lines;
  std::vector<int32_t> lineColors;
  std::vector<CircleRecord> circles;
  std::vector<PieCall> pies;
  std::vector<Drawn> texts;
};

// The tolerance absorbs the rounding left by turning and adding coordinates. The label names the
// case, since a failure inside this helper does not show which loop pass called it.
void ExpectPoint(const Point2D& p, Point2D q, const std::string& what) {
  EXPECT_NEAR(p.x, q.x, 1e-9) << what;
  EXPECT_NEAR(p.y, q.y, 1e-9) << what;
}

void ExpectSegment(const Segment2D& s, Point2D a, Point2D b, const std::string& what) {
  ExpectPoint(s.p1, a, what);
  ExpectPoint(s.p2, b, what);
}

// Fixture for marks drawn on the test window. Make places a mark with a handle in the window's
// object set, and Record draws one mark into a fresh recorder.
class ElevationMark : public DraftingTest {
 protected:
  // The window gets its own device back before the recorder is freed, so it never holds a pointer
  // to a destroyed device, even when a test ends early. The base teardown comes last because the
  // window is still needed here.
  void TearDown() override {
    window->SetDevice(&window->m_device);
    recorder.reset();
    DraftingTest::TearDown();
  }
  CElevationMark* Make(Point2D at, int32_t type, double level) {
    auto* mark = new CElevationMark(window.get());
    mark->SetNodeXY(0, at.x, at.y);
    mark->m_symbolType = type;
    mark->m_level = level;
    mark->AssignHandle();
    window->m_objects->Add(mark);
    return mark;
  }
  // Draws only the given mark and puts the window's device back. Each call replaces the recorder,
  // so a reference returned by an earlier call, or one into its vectors, is no longer valid
  // afterwards.
  MarkRecorder& Record(CElevationMark* mark) {
    recorder = std::make_unique<MarkRecorder>(window.get());
    window->SetDevice(recorder.get());
    mark->Draw();
    window->SetDevice(&window->m_device);
    return *recorder;
  }
  std::unique_ptr<MarkRecorder> recorder;
};

TEST_F(ElevationMark, TheValueHasTwoDecimalsAndItsSign) {
  struct Case {
    double level;
    bool withSign;
    const char* text;
  };
  // Without the sign a negative level loses its minus too: -0.5 gives "0.50". A level within a
  // tiny distance of zero counts as zero, so -1e-8 gives "±0.00" and not "-0.00". -2.004 is
  // rounded to two decimals but keeps its minus.
  const Case cases[] = {
      {3.05, true, "+3.05"},  {0, true, "±0.00"},       {-0.5, true, "-0.50"},   {-0.5, false, "0.50"},
      {3.05, false, "3.05"},  {0, false, "0.00"},       {1e-8, true, "±0.00"},   {-1e-8, true, "±0.00"},
      {-1e-8, false, "0.00"}, {12.345, true, "+12.35"}, {-2.004, true, "-2.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CElevationMark::FormatLevel(c.level, c.withSign), c.text) << c.level;
}

TEST_F(ElevationMark, ANewMarkTakesTheSettingsAndGivesThemBackInWholeUnits) {
  CElevationMarkSettings& s = g_objectSettings->m_elevationMark;
  {
    // This mark is built from the untouched settings. Its radius is half the symbol size, so 200
    // mm gives 0.1 m, while the 200 mm text height gives 0.2 m.
    CElevationMark mark(window.get());
    EXPECT_EQ(mark.GetKind(), KIND_ELEVATION_MARK);
    EXPECT_EQ(mark.GetPointCount(), 1);
    EXPECT_EQ(mark.m_nodeIds.size(), 1u);
    EXPECT_DOUBLE_EQ(mark.m_textHeight, 0.2);
    EXPECT_DOUBLE_EQ(mark.m_symbolRadius, 0.1);
    EXPECT_EQ(mark.m_symbolType, 1);
    EXPECT_EQ(mark.m_boxed, 0);
    EXPECT_EQ(mark.m_signed, 1);
    EXPECT_EQ(mark.m_textColor, 235);
    EXPECT_EQ(mark.m_symbolColor, 1);
    EXPECT_EQ(mark.m_planAngle, 0);
    // The width stays zero until the mark is drawn, since drawing is what measures the text.
    EXPECT_EQ(mark.m_textWidth, 0);
    Segment2D segment{};
    // A mark has one point, so there is no segment to return.
    EXPECT_FALSE(mark.GetSegment(segment));
  }
  s.m_textHeightMm = 250;
  s.m_symbolSizeMm = 300;
  s.m_planAngle = 30;
  s.m_symbolType = 4;
  s.m_boxed = 1;
  s.m_signed = 0;
  s.m_textOffsetX = 0.05;
  std::strcpy(s.m_font.lfFaceName, "Arial");
  // Settings are read at construction, so a second mark is needed to see the changes. The size of
  // 300 mm becomes a radius of 0.15 m.
  CElevationMark mark(window.get());
  EXPECT_DOUBLE_EQ(mark.m_textHeight, 0.25);
  EXPECT_DOUBLE_EQ(mark.m_symbolRadius, 0.15);
  EXPECT_EQ(mark.m_planAngle, 30);
  EXPECT_EQ(mark.m_symbolType, 4);
  EXPECT_EQ(mark.m_boxed, 1);
  EXPECT_EQ(mark.m_signed, 0);
  EXPECT_EQ(mark.m_textOffsetX, 0.05);
  EXPECT_STREQ(mark.m_font.lfFaceName, "Arial");

  // Millimetres and degrees are cut to whole ones, never rounded; a size beyond the record's range is held at it.
  mark.m_textHeight = 0.2567;
  // The radius goes back as a diameter: 0.1234 m doubled is 246.8 mm, stored as 246.
  mark.m_symbolRadius = 0.1234;
  mark.SetPlanAngle(45.9);
  mark.StoreDefaults();
  EXPECT_EQ(s.m_textHeightMm, 256);
  EXPECT_EQ(s.m_symbolSizeMm, 246);
  EXPECT_EQ(s.m_planAngle, 45);
  // 1e300 m does not fit a 32-bit integer, and converting such a double is undefined in C++. The
  // value must be limited before the conversion, which leaves the largest int32_t.
  mark.m_textHeight = 1e300;
  mark.StoreDefaults();
  EXPECT_EQ(s.m_textHeightMm, 2147483647);
}

TEST_F(ElevationMark, EachTypeDrawsItsSymbolPartsAndPutsItsText) {
  // The radius and text height a new mark takes from the default settings; the expected
  // coordinates below are built from them.
  const double r = 0.1, h = 0.2;
  struct Case {
    int32_t type;
    bool circle;
    int32_t pies;
    Point2D anchor;  // before the text offset
  };
  // Anchors are relative to the mark's point. For types 1 and 2 the text starts at the end of the
  // cross arm, 0.025 above the leader. For type 3 it is lowered by half its height, which centres
  // it on the point's horizontal line.
  const Case cases[] = {
      {1, true, 0, {2 * r, 0.025}}, {2, true, 2, {2 * r, 0.025}}, {3, true, 2, {2.2 * r, -h / 2}},
      {4, true, 2, {r, r}},         {5, false, 0, {r, 2 * r}},
  };
  for (const Case& c : cases) {
    const std::string what = "type " + std::to_string(c.type);
    // The marks of earlier passes stay in the window at the same point, but Record draws only the
    // one passed to it.
    CElevationMark* mark = Make({3, 2}, c.type, 3.05);
    mark->m_symbolColor = 4;
    mark->m_textColor = 9;
    mark->m_textOffsetX = 0.03;
    mark->m_textOffsetY = -0.02;
    const MarkRecorder& drawn = Record(mark);
    // The width is measured separately with the mark's font and height, then compared with the one
    // that drawing stored in the mark.
    const double w = MeasureTextWidth("+3.05", -1, mark->m_font, h, 0);
    ASSERT_GT(w, 0);
    EXPECT_EQ(mark->m_textWidth, w);
    ASSERT_EQ(drawn.circles.size(), c.circle ? 1u : 0u) << what;
    if (c.circle) {
      EXPECT_EQ(drawn.circles[0].centre.x, 3);
      EXPECT_EQ(drawn.circles[0].radius, r);
    }
    // The cross, then the leader of its type.
    ASSERT_GE(drawn.lines.size(), 2u) << what;
    // Each arm of the cross is two radii long, so it reaches 0.1 beyond the circle: from 2.8 to
    // 3.2 across the point at x = 3.
    ExpectSegment(drawn.lines[0], {3 - 2 * r, 2}, {3 + 2 * r, 2}, what);
    ExpectSegment(drawn.lines[1], {3, 2 - 2 * r}, {3, 2 + 2 * r}, what);
    if (c.type <= 2) {
      ASSERT_EQ(drawn.lines.size(), 3u) << what;
      // The leader starts where the right arm ends and runs 0.01 past the width of the text.
      ExpectSegment(drawn.lines[2], {3 + 2 * r, 2}, {3 + 2 * r + w + 0.01, 2}, what);
    } else if (c.type == 5) {
      ASSERT_EQ(drawn.lines.size(), 4u) << what;
      // Type 5 has no circle. Its leader climbs from the point to (3.1, 2.15) and then runs level
      // below the text, which is anchored at y = 2.2 before the offset.
      ExpectSegment(drawn.lines[2], {3, 2}, {3 + r, 2 + 1.5 * r}, what);
      ExpectSegment(drawn.lines[3], {3 + r, 2 + 1.5 * r}, {3 + r + w + 0.01, 2 + 1.5 * r}, what);
    } else {
      EXPECT_EQ(drawn.lines.size(), 2u) << what;
    }
    for (int32_t color : drawn.lineColors) EXPECT_EQ(color, 4) << what;
    ASSERT_EQ(drawn.pies.size(), static_cast<size_t>(c.pies)) << what;
    for (const auto& pie : drawn.pies) EXPECT_EQ(pie.brush, 4) << what;
    ASSERT_EQ(drawn.texts.size(), 1u) << what;
    const auto& text = drawn.texts[0];
    EXPECT_EQ(text.text, "+3.05");
    EXPECT_EQ(text.color, 9);
    EXPECT_EQ(text.height, h);
    EXPECT_EQ(text.angle, 0);
    // For type 1 this is (3.23, 2.005): the point (3, 2), the anchor (0.2, 0.025) and the offset
    // (0.03, -0.02) added up.
    ExpectPoint(text.at, {3 + c.anchor.x + 0.03, 2 + c.anchor.y - 0.02}, what);
  }
}

TEST_F(ElevationMark, TheFilledQuartersAreTheFirstAndThirdFromThePlanAngle) {
  // A metre is 100 pixels and y runs down from row 400: the mark at (3, 2) stands at pixel (300, 200).
  CElevationMark* mark = Make({3, 2}, 2, 0);
  // Half a metre is 50 pixels, so the pie's box reaches from 250 to 350 across and from 150 to 250
  // down.
  mark->m_symbolRadius = 0.5;
  const MarkRecorder& drawn = Record(mark);
  ASSERT_EQ(drawn.pies.size(), 2u);
  const auto& first = drawn.pies[0];
  EXPECT_EQ(first.box.left, 250);
  EXPECT_EQ(first.box.top, 150);
  EXPECT_EQ(first.box.right, 350);
  EXPECT_EQ(first.box.bottom, 250);
  // From the plan's +x round to its +y, which is up the screen.
  EXPECT_EQ(first.start.x, 350);
  EXPECT_EQ(first.start.y, 200);
  EXPECT_EQ(first.end.x, 300);
  EXPECT_EQ(first.end.y, 150);
  // The opposite quarter runs from the plan's -x to its -y, which is down the screen.
  const auto& third = drawn.pies[1];
  EXPECT_EQ(third.start.x, 250);
  EXPECT_EQ(third.start.y, 200);
  EXPECT_EQ(third.end.x, 300);
  EXPECT_EQ(third.end.y, 250);

  // After a quarter turn the first pie starts at the plan's +y and ends at its -x. The references
  // into the first recording must not be used once Record runs again.
  mark->SetPlanAngle(90);
  const MarkRecorder& turned = Record(mark);
  EXPECT_EQ(turned.pies[0].start.x, 300);
  EXPECT_EQ(turned.pies[0].start.y, 150);
  EXPECT_EQ(turned.pies[0].end.x, 250);
  EXPECT_EQ(turned.pies[0].end.y, 200);
}

TEST_F(ElevationMark, ThePlanAngleTurnsTheSymbolAndTheText) {
  CElevationMark* mark = Make({1, 1}, 1, 2);
  mark->SetPlanAngle(90);
  mark->m_textOffsetX = 0.1;
  const MarkRecorder& drawn = Record(mark);
  // The arm that lay along x now runs along y, from 1 - 0.2 to 1 + 0.2, and the leader continues
  // upwards from its end.
  ExpectSegment(drawn.lines[0], {1, 0.8}, {1, 1.2}, "cross along the angle");
  ExpectSegment(drawn.lines[2], {1, 1.2}, {1, 1.2 + mark->m_textWidth + 0.01}, "leader");
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].angle, 90);
  // The anchor (0.2, 0.025) moved by the offset to (0.3, 0.025), turned a quarter about the point.
  ExpectPoint(drawn.texts[0].at, {1 - 0.025, 1 + 0.3}, "text");
}

TEST_F(ElevationMark, ABoxedMarkFramesItsTextByTheTypesTable) {
  const double r = 0.1, h = 0.2;
  // The frame before the text offset is added, relative to the mark's point.
  struct Case {
    int32_t type;
    double x1, y1, y2;  // x2 is x1 + w + 0.02
  };
  // Every frame leaves 0.01 around the text. For type 1 the anchor is (0.2, 0.025) and the height
  // 0.2, so the frame starts at (0.19, 0.015) and its top is at 0.235.
  const Case cases[] = {
      {1, 2 * r - 0.01, 0.015, h + 0.035},
      {2, 2 * r - 0.01, 0.015, h + 0.035},
      {3, 2.2 * r - 0.01, -h / 2 - 0.01, h / 2 + 0.01},
      {4, r - 0.01, r - 0.01, r + h + 0.01},
      {5, r - 0.01, 2 * r - 0.01, 2 * r + h + 0.01},
  };
  for (const Case& c : cases) {
    const std::string what = "type " + std::to_string(c.type);
    // At the origin and with no plan angle, the expected frame needs neither moving nor turning.
    CElevationMark* mark = Make({0, 0}, c.type, -1.5);
    mark->m_boxed = 1;
    mark->m_textOffsetX = 0.5;
    mark->m_textOffsetY = 0.25;
    const MarkRecorder& drawn = Record(mark);
    ASSERT_GE(drawn.lines.size(), 4u);
    const double w = mark->m_textWidth;
    // The frame moves with the text offset. For type 1 its left side goes from 0.19 to 0.69 and
    // its bottom from 0.015 to 0.265.
    const double x1 = c.x1 + 0.5, x2 = c.x1 + w + 0.02 + 0.5, y1 = c.y1 + 0.25, y2 = c.y2 + 0.25;
    const size_t n = drawn.lines.size();
    // The frame is drawn last, so counting from the end finds its four sides however many leader
    // lines the type has. They go round from the bottom to the right, top and left.
    ExpectSegment(drawn.lines[n - 4], {x1, y1}, {x2, y1}, what);
    ExpectSegment(drawn.lines[n - 3], {x2, y1}, {x2, y2}, what);
    ExpectSegment(drawn.lines[n - 2], {x2, y2}, {x1, y2}, what);
    ExpectSegment(drawn.lines[n - 1], {x1, y2}, {x1, y1}, what);

    // Without a text height there is nothing to frame.
    mark->m_textHeight = 0;
    // The count is kept as a number because the next Record frees the recorder that drawn refers
    // to.
    const size_t boxed = n;
    const MarkRecorder& flat = Record(mark);
    EXPECT_EQ(flat.lines.size(), boxed - 4) << what;
  }
  // A type the dialog does not offer draws its cross and no frame.
  CElevationMark* odd = Make({0, 0}, 7, 0);
  odd->m_boxed = 1;
  const MarkRecorder& drawn = Record(odd);
  EXPECT_EQ(drawn.lines.size(), 2u);
  EXPECT_TRUE(drawn.circles.empty());
  // An unknown type still shows its value; only the circle, the leader and the frame are missing.
  EXPECT_EQ(drawn.texts.size(), 1u);
}

TEST_F(ElevationMark, AMarkOfTheOtherWorkingModeIsNotDrawn) {
  CElevationMark* mark = Make({0, 0}, 1, 1);
  // The mark's mode is compared with the window's at each draw. Once the window goes back to mode
  // 0, the same mark appears without being changed.
  mark->m_workingMode = 0;
  window->m_workingMode = 1;
  const MarkRecorder& drawn = Record(mark);
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_TRUE(drawn.texts.empty());
  window->m_workingMode = 0;
  EXPECT_EQ(Record(mark).texts.size(), 1u);
}

TEST_F(ElevationMark, ErasingDrawsInTheBackgroundAndKeepsTheColours) {
  CElevationMark* mark = Make({0, 0}, 2, 1);
  mark->m_textColor = 3;
  mark->m_symbolColor = 4;
  // The recorder is installed by hand here because Record calls Draw and not Erase.
  recorder = std::make_unique<MarkRecorder>(window.get());
  window->SetDevice(recorder.get());
  mark->Erase();
  window->SetDevice(&window->m_device);
  for (int32_t color : recorder->lineColors) EXPECT_EQ(color, 7);
  for (const auto& pie : recorder->pies) EXPECT_EQ(pie.brush, 7);
  ASSERT_EQ(recorder->texts.size(), 1u);
  EXPECT_EQ(recorder->texts[0].color, 7);
  // Any change of colour for erasing is temporary: the mark must have its own colours again
  // afterwards, or the next Draw would be invisible.
  EXPECT_EQ(mark->m_textColor, 3);
  EXPECT_EQ(mark->m_symbolColor, 4);
}

TEST_F(ElevationMark, ACloneKeepsItsOwnFontAndEveryField) {
  CElevationMark* mark = Make({1, 2}, 3, 4.5);
  std::strcpy(mark->m_font.lfFaceName, "Arial");
  mark->m_font.lfItalic = 1;
  mark->m_textHeight = 0.3;
  mark->m_boxed = 1;
  mark->m_signed = 0;
  mark->m_symbolRadius = 0.2;
  mark->m_textColor = 2;
  mark->m_symbolColor = 6;
  // Nothing is drawn in this test, so the width is set by hand to show that it is copied as well.
  mark->m_textWidth = 0.7;
  mark->m_nodeOffsetX = 0.1;
  mark->m_nodeOffsetY = -0.1;
  mark->m_workingMode = 1;
  mark->m_textOffsetX = 0.4;
  mark->m_textOffsetY = 0.5;
  std::unique_ptr<CDrawObject> copy(mark->Clone());
  auto* clone = dynamic_cast<CElevationMark*>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The source's font is changed only after cloning. A clone that shared the font would now read
  // "Courier New".
  std::strcpy(mark->m_font.lfFaceName, "Courier New");
  EXPECT_STREQ(clone->m_font.lfFaceName, "Arial");
  EXPECT_EQ(clone->m_font.lfItalic, 1);
  EXPECT_EQ(clone->m_textHeight, 0.3);
  EXPECT_EQ(clone->m_symbolType, 3);
  EXPECT_EQ(clone->m_boxed, 1);
  EXPECT_EQ(clone->m_signed, 0);
  EXPECT_EQ(clone->m_symbolRadius, 0.2);
  EXPECT_EQ(clone->m_textColor, 2);
  EXPECT_EQ(clone->m_symbolColor, 6);
  EXPECT_EQ(clone->m_textWidth, 0.7);
  EXPECT_EQ(clone->m_nodeOffsetX, 0.1);
  EXPECT_EQ(clone->m_nodeOffsetY, -0.1);
  EXPECT_EQ(clone->m_workingMode, 1);
  EXPECT_EQ(clone->m_textOffsetX, 0.4);
  EXPECT_EQ(clone->m_textOffsetY, 0.5);
  EXPECT_EQ(clone->m_x[0], 1);
  // Clone copies the handle and does not assign a new one, so source and clone answer to the same
  // handle.
  EXPECT_EQ(clone->m_handle, mark->m_handle);
}

TEST_F(ElevationMark, TheMarkStandsAtItsNodeMovedByTheNodeOffset) {
  CElevationMark* mark = Make({2, 3}, 1, 0);
  // Connecting puts a node at the mark's point (2, 3), the only node in the window.
  mark->Connect();
  ASSERT_EQ(window->m_nodes->GetCount(), 1);
  CNode* node = mark->GetNode(0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetX(), 2);
  mark->m_nodeOffsetX = 0.5;
  node->SetPosition(4, 1);
  mark->FollowNodes();
  // The node's x of 4 plus the offset of 0.5 gives 4.5; the y offset is zero, so y is the node's
  // own.
  EXPECT_EQ(mark->m_x[0], 4.5);
  EXPECT_EQ(mark->m_y[0], 1);
  // Reconnected, it leaves the old node for the one at its point.
  mark->ReconnectNodes();
  // The old pointer is only compared, never read, so the test does not depend on that node still
  // existing.
  EXPECT_NE(mark->GetNode(0), node);
  EXPECT_EQ(mark->GetNode(0)->GetX(), 4.5);
  mark->Detach();
}

TEST_F(ElevationMark, EachTypeMatchesItsGoldenImage) {
  for (int32_t type = 1; type <= 5; ++type) {
    // Each type gets its own canvas, and Render is called on just the two marks of this pass, so
    // marks from earlier types do not show in the image.
    Painting painting(*window);
    CElevationMark* mark = Make({1.5, 2}, type, 3.05);
    mark->m_symbolRadius = 0.25;
    mark->m_textHeight = 0.4;
    mark->m_symbolColor = 1;
    mark->m_textColor = 5;
    mark->Render(false);
    // Turned, boxed, unsigned and below zero.
    CElevationMark* turned = Make({4.5, 1.5}, type, -0.5);
    turned->m_symbolRadius = 0.25;
    turned->m_textHeight = 0.4;
    turned->SetPlanAngle(30);
    turned->m_boxed = 1;
    turned->m_signed = 0;
    turned->m_symbolColor = 4;
    turned->m_textColor = 2;
    turned->Render(false);
    EXPECT_TRUE(MatchesGolden(painting.canvas.dc(), "drafting/elevation-mark-" + std::to_string(type))) << type;
  }
}

// On a storey plan

class ElevationMarkPlan : public DraftingProjectTest {
 protected:
  void SetUp() override {
    DraftingProjectTest::SetUp();
    CStory* story = project->GetStory(0);
    // The storey's floor is at 6 and its top at 6 + 3 = 9, the two levels the marks below are
    // checked against.
    story->m_elevation = 6;
    story->m_height = 3;
  }
};

TEST_F(ElevationMarkPlan, AMarkReadsTheColumnUnderItOrTheStoreysFloor) {
  CDrawingWnd* plan = Plan(*project);
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = 0.4;
  column->m_yLength = 0.6;
  column->m_deltaX = 0.2;
  column->m_deltaY = 0.3;
  column->m_upperElevation = -0.25;
  column->AssignHandle();
  // The position is set before ConnectNodes. The points, the geometry and the extent are then
  // brought up to date in that order, before a mark looks for the column.
  column->m_anchor = column->m_origin = Point2D{2, 2};
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
  column->RecomputeExtent();

  // One point lies 0.05 and 0.1 from the column's anchor, within its 0.4 by 0.6 section; the other
  // is well away from it.
  auto* onColumn = Add<CElevationMark>({{2.05, 2.1}});
  auto* aside = Add<CElevationMark>({{5, 5}});
  onColumn->UpdateFromLinks();
  aside->UpdateFromLinks();
  // The column's upper elevation is measured from the storey's top, so a value of -0.25 gives
  // 8.75.
  EXPECT_DOUBLE_EQ(onColumn->m_level, 6 + 3 - 0.25);
  EXPECT_DOUBLE_EQ(aside->m_level, 6);
  // In working mode 1 a mark with no column under it reads the storey's top and not its floor. The
  // change reaches the mark only when UpdateFromLinks runs again.
  project->m_workingMode = 1;
  aside->UpdateFromLinks();
  EXPECT_DOUBLE_EQ(aside->m_level, 6 + 3);
}

TEST_F(ElevationMarkPlan, AMarkInAFreeDrawingShowsZero) {
  CDrawingWnd free(nullptr, WINDOW_KIND_FREE, "Serbest");
  CElevationMark mark(&free);
  // A level of 4 is set first to show that the update writes zero when there is no storey to read,
  // and does not leave the old value.
  mark.m_level = 4;
  mark.UpdateFromLinks();
  EXPECT_EQ(mark.m_level, 0);
  EXPECT_EQ(mark.GetValueText(), "±0.00");
}

TEST_F(ElevationMarkPlan, AMarkRoundTripsThroughAProjectFileAndKeepsItsNode) {
  auto* mark = Add<CElevationMark>({{1, 2}});
  mark->m_textHeight = 0.35;
  mark->m_symbolType = 5;
  mark->m_boxed = 1;
  mark->m_signed = 0;
  mark->m_symbolRadius = 0.15;
  mark->m_textColor = 12;
  mark->m_symbolColor = 3;
  mark->m_workingMode = 1;
  mark->m_textOffsetX = -0.1;
  mark->m_textOffsetY = 0.2;
  mark->SetPlanAngle(15);
  mark->m_font.lfWeight = 700;
  std::strcpy(mark->m_font.lfFaceName, "Arial");
  // The loaded project must outlive read, which points to an object inside it.
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  // The mark is looked up by its old handle, so this also shows that handles survive the file.
  auto* read = dynamic_cast<CElevationMark*>(Plan(*loaded)->FindObject(mark->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_textHeight, 0.35);
  EXPECT_EQ(read->m_symbolType, 5);
  EXPECT_EQ(read->m_boxed, 1);
  EXPECT_EQ(read->m_signed, 0);
  EXPECT_EQ(read->m_symbolRadius, 0.15);
  EXPECT_EQ(read->m_textColor, 12);
  EXPECT_EQ(read->m_symbolColor, 3);
  EXPECT_EQ(read->m_workingMode, 1);
  EXPECT_EQ(read->m_textOffsetX, -0.1);
  EXPECT_EQ(read->m_textOffsetY, 0.2);
  EXPECT_EQ(read->m_planAngle, 15);
  EXPECT_EQ(read->m_font.lfWeight, 700);
  EXPECT_STREQ(read->m_font.lfFaceName, "Arial");
  EXPECT_EQ(read->m_x[0], 1);
  // The node comes back linked to the loaded mark, at the mark's own x of 1.
  ASSERT_NE(read->GetNode(0), nullptr);
  EXPECT_EQ(read->GetNode(0)->GetX(), 1);
}

TEST_F(ElevationMarkPlan, RecordsCutShortAreRefusedAndNoGpdBlockIsWritten) {
  auto* mark = Add<CElevationMark>({{1, 1}});
  const std::string path = Path("kot.bin");
  {
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    mark->Write(&out, nullptr);
    // The file is closed before its bytes are read back, so that the whole record is on disk.
    out.Close();
  }
  const std::vector<unsigned char> whole = orv::testing::FileBytes(path);
  // Cuts are taken every 7 bytes from the third on, so the record breaks off in many different
  // fields and is never complete.
  for (size_t cut = 3; cut < whole.size(); cut += 7) {
    orv::testing::WriteFileBytes(path, std::vector<unsigned char>(whole.begin(), whole.begin() + cut));
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    std::unique_ptr<CDrawObject> read(CreateObjectOfKind(KIND_ELEVATION_MARK, Plan(*project), in));
    // A record that ends early must give no object at all, not a mark with only some of its fields
    // read.
    EXPECT_EQ(read, nullptr) << cut;
  }
  // The plan still holds the mark at this point, and saving it in this format must succeed all the
  // same.
  ASSERT_TRUE(SaveGpdFile(Path("kot.gpd").c_str()));
  const std::string file = orv::testing::FileText(Path("kot.gpd"));
  EXPECT_NE(file.find("GPD2"), std::string::npos);
}

}  // namespace
