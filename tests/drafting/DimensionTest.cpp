// Dimensions: their rows and base line, number texts, the layout of their texts, what they draw, their stored form,
// and the points inside and outside dimensions collect from the walls they measure.
#include "drafting/Dimension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "architecture/DoorWindow.h"
#include "architecture/wall/Wall.h"
#include "model/BinaryFile.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowCapture.h"
#include "tests/architecture/DoorWindowTestSupport.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/structure/AxisFixture.h"

namespace {

using orv::testing::CRecordingDevice;
using orv::testing::DrawnShape;

// Builds dimensions from typed points or from walls in a plan and checks mainly their rows of
// measured points, their text anchors, the shapes they send to a recording device and the bytes
// they store. Free dimensions get their points from AddChainPoint and are laid out in the order of
// the Free helper; inside and outside ones collect theirs from linked objects in UpdateFromLinks,
// once the plan has been regenerated. Calls number the rows from 1, while m_rowEnabled counts from
// 0. The wall tests share the settings and registrations of one SetUp, and the picture tests build
// on them.
constexpr double kEps = 1e-9;

class Dimension : public orv::testing::DraftingTest {
 protected:
  void TearDown() override {
    // The window gets its own device back before the recorder is destroyed; otherwise it would
    // keep a pointer to a dead device while the base class takes it down.
    window->SetDevice(&window->m_device);
    recorder.reset();
    DraftingTest::TearDown();
  }
  // A dimension of the kind with its base line, in the window.
  CDimension* Make(int32_t kind, Point2D p0, Point2D p1) {
    auto* dimension = new CDimension(window.get(), kind);
    dimension->SetNodeXY(0, p0.x, p0.y);
    dimension->SetNodeXY(1, p1.x, p1.y);
    // The handle comes before the table, which finds its objects by handle. Once added, the
    // dimension is left to the window, and the tests do not delete it.
    dimension->AssignHandle();
    window->m_objects->Add(dimension);
    return dimension;
  }
  // A free dimension through the points, laid out as its command leaves it.
  CDimension* Free(const std::vector<Point2D>& points, Point2D p0, Point2D p1) {
    CDimension* dimension = Make(KIND_DIMENSION_FREE, p0, p1);
    for (const Point2D& p : points) dimension->AddChainPoint(p.x, p.y);
    // The direction comes first, since the next two steps work along the line: ends picked from
    // (4, 5) down to (4, 0) are swapped before the points are put in order upwards.
    // UpdateFromLinks comes last and lays out the text anchors from the finished row.
    dimension->NormalizeDirection();
    dimension->RowEndPoints(DIMENSION_ROW_DETAIL);
    dimension->SortRowPoints(DIMENSION_ROW_DETAIL);
    dimension->UpdateFromLinks();
    return dimension;
  }
  // Each call replaces the recorder, so a reference from an earlier call is dead after the next
  // one; shapes copied out of it remain.
  CRecordingDevice& Record(CDimension* dimension) {
    recorder = std::make_unique<CRecordingDevice>(window.get());
    window->SetDevice(recorder.get());
    dimension->Draw();
    window->SetDevice(&window->m_device);
    return *recorder;
  }
  double Width(const CDimension* d, const char* text) const {
    // Measured with the dimension's own font and height, so the expected positions follow the font
    // the platform gives and need no fixed widths.
    return MeasureTextWidth(text, -1, d->m_font, d->m_textHeight, 0);
  }
  std::unique_ptr<CRecordingDevice> recorder;
};

// Rows and base line

TEST_F(Dimension, ARepeatedClickIsKeptOnceAndRemovingTakesTheLastEqualPoint) {
  CDimension* d = Make(KIND_DIMENSION_FREE, {0, 0}, {4, 0});
  d->AddChainPoint(1, 2);
  d->AddChainPoint(3, 2);
  // Equals the first point and not the one just before it, so the search must go through the whole
  // row.
  d->AddChainPoint(1, 2);
  d->AddChainPoint(1 + 1e-8, 2 - 1e-8);  // within (|v| + 1) x 1e-7
  ASSERT_EQ(d->GetRow(DIMENSION_ROW_DETAIL).size(), 2u);
  // At x = 1 the tolerance is 2e-7, so a distance of 0.001 makes a new point.
  d->AddChainPoint(1.001, 2);
  EXPECT_EQ(d->GetRow(DIMENSION_ROW_DETAIL).size(), 3u);
  d->RemoveChainPoint(1, 2);
  ASSERT_EQ(d->GetRow(DIMENSION_ROW_DETAIL).size(), 2u);
  // The point at 1.001 stayed behind the one at 3: only the equal point was taken out.
  EXPECT_EQ(d->GetRow(DIMENSION_ROW_DETAIL)[0].x, 3);
  // A point that is not in the row is ignored.
  d->RemoveChainPoint(7, 7);
  EXPECT_EQ(d->GetRow(DIMENSION_ROW_DETAIL).size(), 2u);
}

TEST_F(Dimension, TheBaseLineIsKeptRunningRightwardsOrUpwards) {
  struct Case {
    Point2D p0, p1;
    Point2D want0, want1;
    double angle;
  };
  const Case cases[] = {
      {{5, 1}, {1, 1}, {1, 1}, {5, 1}, 0},    // picked right to left
      {{2, 5}, {2, 1}, {2, 1}, {2, 5}, 90},   // pointing down
      {{0, 0}, {3, 3}, {0, 0}, {3, 3}, 45},   // kept
      {{3, 0}, {0, 3}, {0, 3}, {3, 0}, 315},  // 135 turned
      {{0, 3}, {3, 0}, {0, 3}, {3, 0}, 315},  // kept
  };
  for (const Case& c : cases) {
    CDimension* d = Make(KIND_DIMENSION_FREE, c.p0, c.p1);
    // A direction is kept when it points to the right or straight up, else the ends swap: (3, 0)
    // to (0, 3) points at 135 degrees and becomes 315, and straight down, 270, becomes 90.
    d->NormalizeDirection();
    EXPECT_NEAR(d->m_x[0], c.want0.x, kEps);
    EXPECT_NEAR(d->m_y[0], c.want0.y, kEps);
    EXPECT_NEAR(d->m_x[1], c.want1.x, kEps);
    EXPECT_NEAR(d->m_y[1], c.want1.y, kEps);
    EXPECT_NEAR(d->m_planAngle, c.angle, 1e-7);
  }
}

TEST_F(Dimension, AVerticalDimensionBoundsAndOrdersItsRowByY) {
  CDimension* d = Free({{1, 3}, {0.5, 1}, {1.5, 2}}, {4, 5}, {4, 0});
  EXPECT_NEAR(d->m_planAngle, 90, 1e-9);
  const double e = d->m_lineExtension;
  EXPECT_NEAR(d->m_x[0], 4, kEps);
  // The picked ends give the line its place and direction but not its length: that comes from the
  // points, y = 1 to 3, with the line extension added at both ends.
  EXPECT_NEAR(d->m_y[0], 1 - e, kEps);
  EXPECT_NEAR(d->m_y[1], 3 + e, kEps);
  const auto& row = d->GetRow(DIMENSION_ROW_DETAIL);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0].y, 1);
  EXPECT_EQ(row[1].y, 2);
  EXPECT_EQ(row[2].y, 3);
}

TEST_F(Dimension, AnObliqueDimensionOrdersItsRowFromTheStartOfTheLine) {
  CDimension* d = Free({{3, 3}, {1, 1}, {2, 2.5}}, {0, 0}, {4, 4});
  const auto& row = d->GetRow(DIMENSION_ROW_DETAIL);
  ASSERT_EQ(row.size(), 3u);
  // The order follows the distance along the line: the points project to about 1.41, 3.18 and
  // 4.24.
  EXPECT_EQ(row[0].x, 1);
  EXPECT_EQ(row[1].x, 2);
  EXPECT_EQ(row[2].x, 3);
  // The ends lie at the extreme projections (1, 1) and (3, 3) plus the line extension along the line.
  const double e = d->m_lineExtension / std::sqrt(2.0);
  EXPECT_NEAR(d->m_x[0], 1 - e, kEps);
  EXPECT_NEAR(d->m_y[0], 1 - e, kEps);
  EXPECT_NEAR(d->m_x[1], 3 + e, kEps);
  EXPECT_NEAR(d->m_y[1], 3 + e, kEps);
}

TEST_F(Dimension, TheSideIsAwayFromTheFirstPoint) {
  CDimension* below = Free({{1, 0}, {3, 0}}, {0, 2}, {4, 2});
  below->UpdateSide();
  // The points lie below the line, so the side is +1, along the normal of a line running right,
  // which is up. With the points above it is -1.
  EXPECT_EQ(below->m_side, 1);
  CDimension* above = Free({{1, 4}, {3, 4}}, {0, 2}, {4, 2});
  above->UpdateSide();
  EXPECT_EQ(above->m_side, -1);
}

TEST_F(Dimension, MovingAFreeDimensionMovesItsPointsAndTextAnchors) {
  CDimension* d = Free({{0, 0}, {2, 0}, {5, 0}}, {0, -1}, {5, -1});
  // Taken as copies, so they still hold the positions from before the move.
  const auto points = d->GetRow(DIMENSION_ROW_DETAIL);
  const auto anchors = d->GetAnchors(DIMENSION_ROW_DETAIL);
  // Three points make two intervals, and each interval has one text anchor.
  ASSERT_EQ(anchors.size(), 2u);
  const double x0 = d->m_x[0];
  d->Move(1.5, -2, 0);
  EXPECT_EQ(d->m_x[0], x0 + 1.5);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(d->GetRow(DIMENSION_ROW_DETAIL)[i].x, points[i].x + 1.5);
    EXPECT_EQ(d->GetRow(DIMENSION_ROW_DETAIL)[i].y, points[i].y - 2);
  }
  for (size_t i = 0; i < anchors.size(); ++i) {
    EXPECT_EQ(d->GetAnchors(DIMENSION_ROW_DETAIL)[i].x, anchors[i].x + 1.5);
    EXPECT_EQ(d->GetAnchors(DIMENSION_ROW_DETAIL)[i].y, anchors[i].y - 2);
  }
}

TEST_F(Dimension, EachKindTakesItsDefaults) {
  // Changed before the dimensions are made, because a dimension takes its defaults when it is
  // constructed.
  g_objectSettings->m_dimension.m_textGapOutside = 250;
  g_objectSettings->m_dimension.m_extensionMode = 2;
  CDimension* inside = Make(KIND_DIMENSION_INSIDE, {0, 0}, {1, 0});
  CDimension* outside = Make(KIND_DIMENSION_OUTSIDE, {0, 0}, {1, 0});
  CDimension* free = Make(KIND_DIMENSION_FREE, {0, 0}, {1, 0});
  EXPECT_EQ(inside->m_notAllowedWorkingMode, 1);
  EXPECT_EQ(outside->m_notAllowedWorkingMode, 1);
  EXPECT_EQ(free->m_notAllowedWorkingMode, WORKING_MODE_BOTH);
  // An inside dimension gets ticks whatever the settings say; the other two kinds follow the
  // setting 2.
  EXPECT_EQ(inside->m_extensionMode, DIMENSION_EXTENSION_TICK);
  EXPECT_EQ(outside->m_extensionMode, 2);
  EXPECT_EQ(free->m_extensionMode, 2);
  // Only the outside kind starts with all four rows; the others have just the detail row.
  for (int32_t row = 1; row <= 4; ++row) {
    EXPECT_EQ(inside->IsRowEnabled(row), row == 1);
    EXPECT_TRUE(outside->IsRowEnabled(row));
    EXPECT_EQ(free->IsRowEnabled(row), row == 1);
  }
  EXPECT_EQ(outside->m_offsetOption, 1);
  EXPECT_EQ(free->m_offsetOption, 0);
  EXPECT_EQ(free->m_color, 233);
  EXPECT_EQ(free->m_textColor, 9);
  EXPECT_EQ(free->m_terminatorStyle, DIMENSION_CIRCLE);
  EXPECT_DOUBLE_EQ(free->m_textGapOutside, 0.25);
  EXPECT_EQ(free->m_reserved, 2);
  // Storing gives the settings back, the outside gap in millimetres.
  outside->m_textGapOutside = 0.4;
  // Index 2 is the third row, the wall totals.
  outside->m_rowEnabled[2] = 0;
  outside->StoreDefaults();
  EXPECT_DOUBLE_EQ(g_objectSettings->m_dimension.m_textGapOutside, 400);
  EXPECT_EQ(g_objectSettings->m_dimension.m_rowEnabled[2], 0);
}

// Number texts

TEST_F(Dimension, IntervalsAreWrittenInMetresOrTrimmedCentimetres) {
  struct Case {
    double d;
    bool cm;
    int32_t decimals;
    const char* text;
  };
  // Metres keep their zeros, as in 3.50; centimetres lose them, so 12.345 m is 1234.500 and is
  // written 1234.5. A negative count means no decimals: 3.25 with -3 gives 3. The value 1.25 is
  // exact in binary, a tie that goes to the even digit, 1.2.
  const Case cases[] = {
      {3.5, false, 2, "3.50"}, {3.5, true, 2, "350"},  {0.125, true, 2, "12.5"}, {1.25, false, 1, "1.2"},
      {2.0, false, 0, "2"},    {3.25, false, -3, "3"}, {0.3, true, 0, "30"},     {12.345, true, 3, "1234.5"},
  };
  CDimension* d = Make(KIND_DIMENSION_FREE, {0, 0}, {1, 0});
  for (const Case& c : cases) {
    d->m_unitCm = c.cm ? 1 : 0;
    d->m_decimals = c.decimals;
    EXPECT_EQ(d->NumberText(c.d), c.text) << c.d << " " << c.decimals;
  }
  // A count no number needs is written without a fault.
  d->m_unitCm = 0;
  d->m_decimals = 500;
  const std::string many = d->NumberText(3.5);
  EXPECT_EQ(many.substr(0, 6), "3.5000");
  // The 500 asked for are capped: the text stays below 100 characters.
  EXPECT_LT(many.size(), 100u);
}

TEST_F(Dimension, IntervalsNoLongerThanTheLastDecimalHaveNoText) {
  for (const bool cm : {false, true}) {
    // Just under the last decimal, whatever the rounding of the feet on the line.
    const double tiny = (cm ? 0.0001 : 0.01) * (1 - 1e-9);
    CDimension* d = Make(KIND_DIMENSION_FREE, {0, -1}, {3, -1});
    d->m_unitCm = cm ? 1 : 0;
    for (const Point2D& p : std::vector<Point2D>{{0, 0}, {tiny, 0}, {1, 0}, {1 + 2 * tiny, 0}})
      d->AddChainPoint(p.x, p.y);
    d->RowEndPoints(DIMENSION_ROW_DETAIL);
    d->UpdateFromLinks();
    // An interval too short for a text still has its anchor, so there are three anchors but two
    // drawn texts. Indexes into the two lists do not match.
    EXPECT_EQ(d->GetAnchors(DIMENSION_ROW_DETAIL).size(), 3u);
    const auto texts = Record(d).Of("text");
    ASSERT_EQ(texts.size(), 2u) << cm;
    // The first interval wrote nothing, so index 0 is the second one: 1 less 0.01 in metres, or
    // 100 less 0.01 in centimetres. The third is twice the limit and rounds to 0.02.
    EXPECT_EQ(texts[0].text, cm ? "99.99" : "0.99");
    EXPECT_EQ(texts[1].text, cm ? "0.02" : "0.02");
  }
}

// Text layout

TEST_F(Dimension, TextsCentreOnLongIntervalsAboveBelowOrOnTheLine) {
  struct Case {
    int32_t position;
    double across;  // of the baseline from the row line
  };
  CDimension* d = Free({{0, 0}, {4, 0}}, {0, -1}, {4, -1});
  const double h = d->m_textHeight;
  const double offset = d->m_textOffset;
  // Above, the baseline lies the text offset over the line; on the line, half a text height under
  // it, which centres the digits; below, the full height and the offset under it.
  const Case cases[] = {{1, offset}, {2, -h / 2}, {3, -(h + offset)}};
  for (const Case& c : cases) {
    d->m_textPosition = c.position;
    // A new position takes effect when the rows are built again; the anchors hold the last layout.
    d->BuildRows();
    const Point2D anchor = d->GetAnchors(DIMENSION_ROW_DETAIL)[0];
    EXPECT_NEAR(anchor.x, 2 - Width(d, "4.00") / 2, kEps) << c.position;
    EXPECT_NEAR(anchor.y, -1 + c.across, kEps) << c.position;
  }
}

TEST_F(Dimension, WideTextsStaggerAwayFromTheEarlierOnes) {
  // Intervals of 0.1 m under texts about twice as wide: the first stays, each later one climbs a step until its
  // start leaves the baselines before it.
  CDimension* d = Free({{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}}, {0, -1}, {0.3, -1});
  const double w = Width(d, "0.10");
  // Texts stagger when they are wider than their interval, so this makes sure that the platform's
  // font really gives that case.
  ASSERT_GT(w, 0.1);
  const double step = d->m_textHeight + d->m_textOffset;
  const double base = -1 + d->m_textOffset;
  const auto& anchors = d->GetAnchors(DIMENSION_ROW_DETAIL);
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_NEAR(anchors[0].x, 0.05 - w / 2, kEps);
  EXPECT_NEAR(anchors[0].y, base, kEps);
  EXPECT_NEAR(anchors[1].x, 0.15 - w / 2, kEps);
  EXPECT_NEAR(anchors[1].y, base + step, kEps);
  // Its start (0.25 - w/2) lies on the second text's baseline (0.15 - w/2 to 0.15 + w/2): one more step.
  EXPECT_NEAR(anchors[2].x, 0.25 - w / 2, kEps);
  EXPECT_NEAR(anchors[2].y, base + 2 * step, kEps);
}

TEST_F(Dimension, AnOutsideDimensionStaggersEvenItsFirstWideText) {
  for (const int32_t kind : {KIND_DIMENSION_FREE, KIND_DIMENSION_OUTSIDE}) {
    CDimension* d = Make(kind, {0, -1}, {1, -1});
    // With a further row on, the step would change direction, as the test of staggered texts
    // shows, so just the detail row stays.
    d->SetRowEnabled(DIMENSION_ROW_AXIS, false);
    d->SetRowEnabled(DIMENSION_ROW_WALL_TOTAL, false);
    d->SetRowEnabled(DIMENSION_ROW_TOTAL, false);
    d->m_side = 1;
    d->AddChainPoint(0, 0);
    d->AddChainPoint(0.1, 0);
    d->AddChainPoint(1, 0);
    // Called directly, because UpdateFromLinks would collect the outside dimension's points again
    // from its links, and it has none.
    d->BuildRows();
    // The first interval is 0.1 m, too narrow for its text. A free dimension leaves that text on
    // the baseline; an outside one lifts it by a full step.
    const double step = kind == KIND_DIMENSION_OUTSIDE ? d->m_textHeight + d->m_textOffset : 0;
    EXPECT_NEAR(d->GetAnchors(DIMENSION_ROW_DETAIL)[0].y, -1 + d->m_textOffset + step, kEps) << kind;
  }
}

TEST_F(Dimension, StaggeredTextsMoveAlongTheNormalAsTheRowsAndPositionSay) {
  struct Case {
    bool secondRow;
    int32_t position;
    int32_t side;
    double sign;  // of the step along n
  };
  // With one row, texts above or on the line climb along n and texts below it go down, whatever
  // the side. With a second row they step against the side whatever the position: side 1 gives -1,
  // side -1 gives 1.
  const Case cases[] = {
      {false, 1, 1, 1}, {false, 2, 1, 1}, {false, 3, 1, -1}, {false, 3, -1, -1}, {true, 1, 1, -1},
      {true, 2, 1, -1}, {true, 3, 1, -1}, {true, 1, -1, 1},  {true, 3, -1, 1},
  };
  for (const Case& c : cases) {
    CDimension* d = Free({{0, 0}, {0.1, 0}, {0.2, 0}}, {0, -1}, {0.2, -1});
    d->m_textPosition = c.position;
    d->m_side = c.side;
    // Index 3 is the total row; that one row beyond the detail row is enough to turn the steps.
    d->m_rowEnabled[3] = c.secondRow ? 1 : 0;
    d->BuildRow(0, DIMENSION_ROW_DETAIL);
    const auto& anchors = d->GetAnchors(DIMENSION_ROW_DETAIL);
    const double step = d->m_textHeight + d->m_textOffset;
    EXPECT_NEAR(anchors[1].y - anchors[0].y, c.sign * step, kEps) << c.secondRow << c.position << c.side;
  }
}

TEST_F(Dimension, AStaggerStepThatCannotMoveATextLeavesItInPlace) {
  for (const double height : {-0.01, 0.0}) {
    CDimension* d = Make(KIND_DIMENSION_FREE, {0, -1}, {1, -1});
    d->m_textHeight = height;
    // The step is the height plus the offset, here -0.01 or 0. Climbing until a text is clear
    // would never end with a step of 0, so the test is that the layout returns, with one anchor
    // for each of the five intervals.
    d->m_textOffset = 0;
    for (int i = 0; i < 6; ++i) d->AddChainPoint(i * 0.01, 0);
    d->RowEndPoints(DIMENSION_ROW_DETAIL);
    d->UpdateFromLinks();
    EXPECT_EQ(d->GetAnchors(DIMENSION_ROW_DETAIL).size(), 5u);
  }
}

TEST_F(Dimension, ADecimalsCountOfAnySizeLaysOutAndDraws) {
  // The largest int32 is among them because adding anything to it would overflow.
  for (const int32_t decimals : {500, -3, 2147483647}) {
    CDimension* d = Free({{0, 0}, {1.5, 0}, {1.6, 0}}, {0, -1}, {2, -1});
    d->m_decimals = decimals;
    d->BuildRows();
    // Without decimals the shortest written interval is a metre or so: 1.5 m has a text and 0.1 m
    // has none. With many decimals both are written.
    EXPECT_EQ(Record(d).Of("text").size(), decimals < 0 ? 1u : 2u) << decimals;
  }
}

// Drawing

TEST_F(Dimension, ExtensionLinesOfEachModeRunFromTheRowLineTowardsThePoints) {
  // Points 0.1 m and 2 m below a horizontal base line.
  CDimension* d = Free({{1, -0.1}, {3, -2}}, {0, 0}, {4, 0});
  d->m_extensionLength = 0.25;
  d->m_overshoot = 0.2;
  d->m_terminatorSize = 0.08;
  struct Case {
    int32_t mode;
    std::vector<Segment2D> lines;  // after the row line
  };
  // A tick reaches half the terminator size, 0.04, to both sides. The fixed length runs from 0.25
  // on the side of the points to the overshoot of 0.2 beyond the line. Mode 3 starts the extension
  // length short of the point: -2 + 0.25 = -1.75.
  const Case cases[] = {
      {0, {}},
      {1, {{{1, 0.04}, {1, -0.04}}, {{3, 0.04}, {3, -0.04}}}},
      {2, {{{1, -0.25}, {1, 0.2}}, {{3, -0.25}, {3, 0.2}}}},
      {3, {{{3, -1.75}, {3, 0.2}}}},  // the near point is within the extension length
  };
  for (const Case& c : cases) {
    d->m_extensionMode = c.mode;
    const auto lines = Record(d).Of("line");
    ASSERT_EQ(lines.size(), 1 + c.lines.size()) << c.mode;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_NEAR(lines[i + 1].x1, c.lines[i].p1.x, kEps) << c.mode;
      EXPECT_NEAR(lines[i + 1].y1, c.lines[i].p1.y, kEps) << c.mode;
      EXPECT_NEAR(lines[i + 1].x2, c.lines[i].p2.x, kEps) << c.mode;
      EXPECT_NEAR(lines[i + 1].y2, c.lines[i].p2.y, kEps) << c.mode;
    }
  }
}

TEST_F(Dimension, EachTerminatorStyleDrawsItsMarkAtTheFeet) {
  CDimension* d = Free({{1, -1}, {3, -1}}, {0, 0}, {4, 0});
  // No extension lines, so every line after the row line belongs to a mark.
  d->m_extensionMode = 0;
  d->m_terminatorSize = 0.2;
  d->m_terminatorColor = 12;
  struct Case {
    int32_t style;
    size_t circles;
    size_t slashes;
  };
  // The counts are for two feet: a cross has two strokes, so 2 x 2 = 4 lines. Style 1 draws no
  // mark at all.
  const Case cases[] = {{DIMENSION_CIRCLE_CROSS, 2, 4}, {DIMENSION_CIRCLE, 2, 0}, {DIMENSION_SLASH, 0, 2}, {1, 0, 0}};
  for (const Case& c : cases) {
    d->m_terminatorStyle = c.style;
    CRecordingDevice& drawn = Record(d);
    const auto circles = drawn.Of("circle");
    ASSERT_EQ(circles.size(), c.circles) << c.style;
    for (const DrawnShape& circle : circles) {
      EXPECT_NEAR(circle.y1, 0, kEps);
      // A recorded circle holds its radius in x2, half the terminator size.
      EXPECT_NEAR(circle.x2, 0.1, kEps);
      EXPECT_EQ(circle.pen, 12);
    }
    const auto lines = drawn.Of("line");
    ASSERT_EQ(lines.size(), 1 + c.slashes) << c.style;
    if (c.style == DIMENSION_SLASH) {
      // The slash is as long as the terminator size, 0.2, and lies at 45 degrees, so each half of
      // 0.1 covers about 0.071 in x and in y.
      const double k = 0.1 / std::sqrt(2.0);
      EXPECT_NEAR(lines[1].x1, 1 + k, kEps);
      EXPECT_NEAR(lines[1].y1, k, kEps);
      EXPECT_NEAR(lines[1].x2, 1 - k, kEps);
      EXPECT_NEAR(lines[1].y2, -k, kEps);
    }
  }
  // A dot is concentric circles a pixel apart, from its radius down to one pixel.
  d->m_terminatorStyle = DIMENSION_DOT;
  const int32_t pixels = window->WorldLengthToPixels(0.1);
  ASSERT_GT(pixels, 1);
  const auto dots = Record(d).Of("circle");
  // One circle for each pixel of the radius, at both feet.
  ASSERT_EQ(dots.size(), 2u * static_cast<size_t>(pixels));
  EXPECT_NEAR(dots[0].x2, 0.1, kEps);
  EXPECT_NEAR(dots[static_cast<size_t>(pixels) - 1].x2, 0.1 / pixels, kEps);
}

TEST_F(Dimension, AThreeRowOutsideDimensionClosesItsRowsWithBoundaryLines) {
  CDimension* d = Make(KIND_DIMENSION_OUTSIDE, {-0.1, -2}, {5.1, -2});
  // Angle and side are set by hand, since there is no linked wall to take them from.
  d->m_planAngle = 0;
  d->m_side = -1;
  for (const Point2D& p : std::vector<Point2D>{{0, 0}, {2, 0}, {5, 0}}) d->AddChainPoint(p.x, p.y);
  // No walls feed the other rows either, so they are filled from the detail points: the wall
  // totals get the same three, the total row just 0 and 5.
  d->CopyDetailToWallTotal();
  d->SetTotalRow();
  d->SetRowEnabled(DIMENSION_ROW_AXIS, false);
  d->BuildRows();
  // Three rows lie 0, 1 and 2 spacings out from the base line, so the boundary lines reach the
  // third and go half the overshoot past it, towards the side -1.
  const double e = (2 * d->m_rowSpacing + d->m_overshoot / 2) * d->m_side;
  const auto lines = Record(d).Of("line");
  ASSERT_GE(lines.size(), 2u);
  // The boundary lines are drawn last, so they are the last two lines whatever the rows drew
  // before them.
  const DrawnShape& first = lines[lines.size() - 2];
  const DrawnShape& second = lines.back();
  EXPECT_NEAR(first.x1, 0, kEps);
  EXPECT_NEAR(first.y1, -2, kEps);
  EXPECT_NEAR(first.x2, 0, kEps);
  EXPECT_NEAR(first.y2, -2 + e, kEps);
  EXPECT_NEAR(second.x1, 5, kEps);
  EXPECT_NEAR(second.y2, -2 + e, kEps);
  // The total row lies two row spacings out, its one text the whole length.
  const auto texts = recorder->Of("text");
  ASSERT_EQ(texts.size(), 2u + 2u + 1u);
  EXPECT_EQ(texts.back().text, "5.00");
  // One row only: no boundary lines.
  d->SetRowEnabled(DIMENSION_ROW_WALL_TOTAL, false);
  d->SetRowEnabled(DIMENSION_ROW_TOTAL, false);
  // The row line and one extension line for each of the three points.
  EXPECT_EQ(Record(d).Of("line").size(), 1u + 3u);
}

TEST_F(Dimension, ErasingDrawsEveryPartInTheBackgroundAndKeepsTheColours) {
  CDimension* d = Free({{0, 0}, {2, 0}}, {0, -1}, {2, -1});
  d->m_terminatorColor = 12;
  d->m_textColor = 3;
  // Set up here and not through Record, because Record calls Draw and this test needs Erase.
  recorder = std::make_unique<CRecordingDevice>(window.get());
  window->SetDevice(recorder.get());
  d->Erase();
  window->SetDevice(&window->m_device);
  for (const DrawnShape& shape : recorder->shapes) {
    if (shape.kind == "text") continue;
    EXPECT_EQ(shape.pen, window->GetBackgroundColor());
  }
  // The background colour must not stay behind in the object, or the next Draw would be invisible.
  EXPECT_EQ(d->m_terminatorColor, 12);
  EXPECT_EQ(d->m_textColor, 3);
  EXPECT_EQ(d->m_color, 233);
}

TEST_F(Dimension, SnapsFindTheMiddleTheNearerEndAndTheFoot) {
  CDimension* d = Make(KIND_DIMENSION_FREE, {0, 0}, {4, 0});
  // The point is passed by reference and overwritten with the snap, so each call below gets a new
  // one.
  Point2D p{3.5, 2};
  ASSERT_TRUE(d->SnapEndPoint(p, false));
  EXPECT_EQ(p.x, 4);
  p = {2, 2};
  ASSERT_TRUE(d->SnapEndPoint(p, false));
  EXPECT_EQ(p.x, 4);  // a tie takes the second end
  p = {0, 5};
  ASSERT_TRUE(d->SnapMidPoint(p, false));
  EXPECT_EQ(p.x, 2);
  p = {1.25, -3};
  ASSERT_TRUE(d->SnapNearestPoint(p, false));
  EXPECT_NEAR(p.x, 1.25, kEps);
  EXPECT_NEAR(p.y, 0, kEps);
}

TEST_F(Dimension, CloneCopiesTheFieldsRowsAndAnchors) {
  CDimension* d = Free({{0, 0}, {2, 0}, {3, 0}}, {0, -1}, {3, -1});
  d->m_decimals = 3;
  d->m_unitCm = 1;
  d->m_textGapOutside = 0.45;
  std::unique_ptr<CDrawObject> copy(d->Clone());
  auto* c = dynamic_cast<CDimension*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetKind(), KIND_DIMENSION_FREE);
  EXPECT_EQ(c->m_decimals, 3);
  EXPECT_EQ(c->m_unitCm, 1);
  EXPECT_EQ(c->m_textGapOutside, 0.45);
  EXPECT_EQ(c->GetRow(DIMENSION_ROW_DETAIL).size(), 3u);
  EXPECT_EQ(c->GetAnchors(DIMENSION_ROW_DETAIL).size(), 2u);
  // The copy carries the original's handle and is not given one of its own.
  EXPECT_EQ(c->m_handle, d->m_handle);
}

// Records the pixel strokes the free dimension command's markers make, with their pens.
class MarkerRecorder : public CRecordingDevice {
 public:
  using CRecordingDevice::CRecordingDevice;
  // Keeps a current position as GDI does: a stroke starts where the last move or line ended.
  void RawMoveTo(int32_t x, int32_t y) override { at = {x, y}; }
  void RawLineTo(int32_t x, int32_t y) override {
    strokes.push_back({at.x, at.y, x, y});
    pens.push_back(GetPenColor());
    at = {x, y};
  }
  POINT at{0, 0};
  std::vector<RECT> strokes;  // from (left, top) to (right, bottom)
  // One pen for each stroke, at the same index.
  std::vector<int32_t> pens;
};

TEST_F(Dimension, TheFreeCommandsMarkersAreCrossesAtThePointsWipedInTheBackground) {
  CDimension* d = Make(KIND_DIMENSION_FREE, {0, 0}, {1, 0});
  d->AddChainPoint(1, 1);
  d->AddChainPoint(2, 1);
  MarkerRecorder device(window.get());
  window->SetDevice(&device);
  d->DrawLastPointMarker();
  ASSERT_EQ(device.strokes.size(), 2u);
  double px = 0;
  double py = 0;
  window->WorldToDevice(2, 1, &px, &py);
  // Cut to whole pixels and not rounded, since the strokes are compared exactly.
  const auto x = static_cast<LONG>(px);
  const auto y = static_cast<LONG>(py);
  EXPECT_EQ(device.strokes[0].left, x - 5);
  // As in GDI, a line leaves out its end pixel, so the end x + 6 inks x - 5 to x + 5, an even
  // cross of 11 pixels.
  EXPECT_EQ(device.strokes[0].right, x + 6);
  EXPECT_EQ(device.strokes[0].top, y);
  EXPECT_EQ(device.strokes[1].top, y - 5);
  EXPECT_EQ(device.strokes[1].bottom, y + 6);
  EXPECT_EQ(device.pens[0], d->m_color);
  d->DrawPointMarkers();
  // Restored before the local device goes out of scope, as the window would still point to it.
  window->SetDevice(&window->m_device);
  // Two strokes for the last point, then two for each of both points: 2 + 4 = 6.
  ASSERT_EQ(device.strokes.size(), 6u);
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(device.pens[i], window->GetBackgroundColor());
}

// Stored form

class DimensionFiles : public orv::testing::DraftingProjectTest {
 protected:
  std::vector<unsigned char> Written(CDrawObject* object, const char* name) {
    const std::string path = Path(name);
    CBinaryFile out(path.c_str(), 1, "TEST", false);
    object->Write(&out, nullptr);
    // Closed before the file is read back, so that all bytes have reached it.
    out.Close();
    return orv::testing::FileBytes(path);
  }
  // The kind is passed in and not read from the bytes, so it must be the kind they were written
  // with. The result is null when the record is refused.
  std::unique_ptr<CDrawObject> ReadBack(const std::vector<unsigned char>& bytes, int32_t kind) {
    const std::string path = Path("okunan.bin");
    orv::testing::WriteFileBytes(path, bytes);
    CBinaryFile in(path.c_str(), 0, "TEST", false);
    return std::unique_ptr<CDrawObject>(CreateObjectOfKind(kind, Plan(*project), in));
  }
};

TEST_F(DimensionFiles, EachKindRoundTripsByteForByte) {
  for (const int32_t kind : {KIND_DIMENSION_INSIDE, KIND_DIMENSION_OUTSIDE, KIND_DIMENSION_FREE}) {
    auto* d = new CDimension(Plan(*project), kind);
    d->AssignHandle();
    d->SetNodeXY(0, 1, 2);
    d->SetNodeXY(1, 6, 2);
    d->SetNodeXY(2, 1, 2.4);
    d->AddChainPoint(1.5, 0);
    d->AddChainPoint(3.25, 0);
    d->m_side = -1;
    d->m_linkedWallFace = 3;
    d->m_linkedWall = 77;
    d->m_decimals = 3;
    d->m_unitCm = 1;
    d->m_reservedByte = 9;
    d->m_textGapOutside = 0.35;
    d->m_terminatorStyle = DIMENSION_SLASH;
    d->m_font.lfItalic = 1;
    const std::vector<unsigned char> first = Written(d, "ilk.bin");
    std::unique_ptr<CDrawObject> read = ReadBack(first, kind);
    ASSERT_NE(read, nullptr) << kind;
    // Comparing a second writing covers every stored field, also those this test does not name. A
    // field that is never written would not be noticed, hence the direct checks that follow.
    EXPECT_EQ(Written(read.get(), "ikinci.bin"), first) << kind;
    auto* r = dynamic_cast<CDimension*>(read.get());
    ASSERT_NE(r, nullptr);
    // No wall with this handle was made: the link is stored as a plain number and survives without
    // its object.
    EXPECT_EQ(r->m_linkedWall, 77);
    EXPECT_EQ(r->m_reservedByte, 9);
    EXPECT_EQ(r->m_textGapOutside, 0.35);
    // Only the free dimension keeps its points; the others collect theirs again.
    EXPECT_EQ(r->GetRow(DIMENSION_ROW_DETAIL).size(), kind == KIND_DIMENSION_FREE ? 2u : 0u);
    // Never added to an object table, so the test deletes it.
    delete d;
  }
}

TEST_F(DimensionFiles, AFreeDimensionWritesItsPointsBeforeItsBaseRecord) {
  auto* d = new CDimension(Plan(*project), KIND_DIMENSION_FREE);
  d->AddChainPoint(1.5, -2);
  const std::vector<unsigned char> bytes = Written(d, "serbest.bin");
  std::unique_ptr<CDimension> plain(new CDimension(Plan(*project), KIND_DIMENSION_INSIDE));
  delete d;
  // After the header's five bytes: the count 1, then x = 1.5 and y = -2 as doubles.
  ASSERT_GT(bytes.size(), 5u + 4 + 16);
  EXPECT_EQ(bytes[5], 1);
  // The count is little-endian, so a count of 1 leaves its upper three bytes zero.
  EXPECT_EQ(bytes[6] | bytes[7] | bytes[8], 0);
  double x = 0;
  double y = 0;
  // Offset 9 is not aligned for a double, so the bytes are copied and not read through a pointer.
  std::memcpy(&x, bytes.data() + 9, 8);
  std::memcpy(&y, bytes.data() + 17, 8);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2);
  // The points are the only difference from an inside dimension's record: 4 bytes of count and 16
  // for the one point.
  EXPECT_EQ(bytes.size(), Written(plain.get(), "ic.bin").size() + 4 + 16);
}

TEST_F(DimensionFiles, APointCountTheFileCannotHoldAndRecordsCutShortAreRefused) {
  auto* d = new CDimension(Plan(*project), KIND_DIMENSION_FREE);
  d->AddChainPoint(1, 1);
  d->AddChainPoint(2, 1);
  std::vector<unsigned char> bytes = Written(d, "serbest.bin");
  delete d;
  // Read as a signed number, the first two are the largest and the most negative count. 1000 is an
  // ordinary count, but its points would need 16000 bytes.
  for (const uint32_t count : {0x7fffffffu, 0x80000000u, 1000u}) {
    std::vector<unsigned char> bad = bytes;
    // Overwrites the count, which starts at offset 5, low byte first.
    for (int i = 0; i < 4; ++i) bad[5 + static_cast<size_t>(i)] = static_cast<unsigned char>(count >> (8 * i));
    EXPECT_EQ(ReadBack(bad, KIND_DIMENSION_FREE), nullptr) << count;
  }
  // The first cut keeps the header and one byte of the count. Steps of 7 then end at changing
  // places inside the 4-byte and 8-byte fields.
  for (size_t cut = 6; cut < bytes.size(); cut += 7)
    EXPECT_EQ(ReadBack(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)),
                       KIND_DIMENSION_FREE),
              nullptr)
        << cut;
}

TEST_F(DimensionFiles, DimensionsRoundTripThroughAProjectFileAndWriteNoGpdBlock) {
  auto* d = new CDimension(Plan(*project), KIND_DIMENSION_FREE);
  d->SetNodeXY(0, 0, -1);
  d->SetNodeXY(1, 4, -1);
  d->AddChainPoint(0, 0);
  d->AddChainPoint(4, 0);
  d->AssignHandle();
  // The id is a text that can be searched for: it would appear in the GPD file if the dimension
  // had written a block there.
  d->SetEntityId("OLCU");
  Plan(*project)->GetObjectTable()->Add(d);
  std::unique_ptr<CProject> loaded = RoundTripProjectFile();
  // Handles survive the round trip, so the old one finds the loaded object.
  auto* read = dynamic_cast<CDimension*>(Plan(*loaded)->FindObject(d->m_handle));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetRow(DIMENSION_ROW_DETAIL).size(), 2u);
  ASSERT_TRUE(SaveGpdFile(Path("olcu.gpd").c_str()));
  EXPECT_EQ(orv::testing::FileText(Path("olcu.gpd")).find("OLCU"), std::string::npos);
}

// Collection from walls

class DimensionWalls : public orv::testing::AxisTest {
 protected:
  void SetUp() override {
    AxisTest::SetUp();
    CWall::Register(true);
    CDimension::Register(true);
    // Inside and outside dimensions are barred from working mode 1, so the plan is put in mode 0.
    project_->m_workingMode = 0;
    // With these three values a wall's faces lie 0.1 m to each side of the line between its nodes
    // and no plaster is added; the expected coordinates below rest on that.
    g_objectSettings->m_wall.m_thickness = 0.2;
    g_objectSettings->m_wall.m_delta = 0.1;
    g_objectSettings->m_wall.m_plaster = 0;
  }
  void TearDown() override {
    // Undone in the reverse order, and before the base class takes the project down.
    CDimension::Register(false);
    CWall::Register(false);
    AxisTest::TearDown();
  }
  CWall* AddWall(Point2D a, Point2D b) {
    auto* wall = new CWall(plan_, KIND_WALL);
    wall->SetNodeXY(0, a.x, a.y);
    wall->SetNodeXY(1, b.x, b.y);
    wall->AssignHandle();
    wall->NormalizeDirection();
    wall->AddToWindow(plan_, 0);
    return wall;
  }
  CDimension* AddDimension(int32_t kind, Point2D p0, Point2D p1, std::initializer_list<CDrawObject*> measured) {
    auto* d = new CDimension(plan_, kind);
    d->SetNodeXY(0, p0.x, p0.y);
    d->SetNodeXY(1, p1.x, p1.y);
    d->NormalizeDirection();
    // Outside dimensions start with the offset on and would follow a wall; off, the base line
    // stays where the test puts it.
    d->m_offsetOption = 0;
    // The measured objects become the dimension's parents, and UpdateFromLinks collects its points
    // from them.
    for (CDrawObject* object : measured) d->LinkParent(object, true);
    d->AssignHandle();
    plan_->GetObjectTable()->Add(d);
    return d;
  }
  // The plan regenerated as the program keeps it, then the dimension's rows collected from the walls as they are.
  void Regenerate(CDimension* d) {
    // A regeneration follows the links before it makes the walls' extents, so the dimension is
    // updated once more, when the extents are there.
    plan_->RegenerateAll();
    d->UpdateFromLinks();
  }
  static std::vector<double> Xs(const std::vector<Point2D>& row) {
    std::vector<double> xs;
    // Rounded to six places, so a computed 1.9000000000000001 equals the literal 1.9 and rows can
    // be compared as whole vectors.
    for (const Point2D& p : row) xs.push_back(std::round(p.x * 1e6) / 1e6);
    return xs;
  }
};

TEST_F(DimensionWalls, AnInsideDimensionCrossesEachWallAtItsFaces) {
  CWall* a = AddWall({0, -1}, {0, 3});
  CWall* b = AddWall({2, -1}, {2, 3});
  CWall* c = AddWall({4, -1}, {4, 3});
  CDimension* d = AddDimension(KIND_DIMENSION_INSIDE, {-1, 1}, {5, 1}, {a, b, c});
  Regenerate(d);
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{-0.1, 0.1, 1.9, 2.1, 3.9, 4.1}));
  const double e = d->m_lineExtension;
  EXPECT_NEAR(d->m_x[0], -0.1 - e, kEps);
  EXPECT_NEAR(d->m_x[1], 4.1 + e, kEps);
  // The first wall's text stands before it, the last wall's after it, the middle wall's steps up; the wide room
  // between takes its text centred.
  const auto& anchors = d->GetAnchors(DIMENSION_ROW_DETAIL);
  // Six points make five intervals: wall, room, wall, room, wall. The even indexes are the walls'
  // texts.
  ASSERT_EQ(anchors.size(), 5u);
  auto width = [&](const char* text) { return MeasureTextWidth(text, -1, d->m_font, d->m_textHeight, 0); };
  const double gap = d->m_textGapOutside;
  const double line = 1 + d->m_textOffset;
  const double step = d->m_textHeight + d->m_textOffset;
  EXPECT_NEAR(anchors[0].x, -0.1 - gap - width("0.20"), kEps);
  EXPECT_NEAR(anchors[0].y, line, kEps);
  EXPECT_NEAR(anchors[1].x, 1 - width("1.80") / 2, kEps);
  EXPECT_NEAR(anchors[1].y, line, kEps);
  EXPECT_NEAR(anchors[2].x, 1.9 - gap - width("0.20"), kEps);
  EXPECT_NEAR(anchors[2].y, line + step, kEps);
  EXPECT_NEAR(anchors[4].x, 4.1 + gap, kEps);
  EXPECT_NEAR(anchors[4].y, line, kEps);
}

TEST_F(DimensionWalls, PlasterWidensTheMeasuredBandWhenConsidered) {
  g_objectSettings->m_wall.m_plaster = 1;
  g_objectSettings->m_wall.m_plasterThickness = 0.02;
  CWall* a = AddWall({0, -1}, {0, 3});
  CDimension* d = AddDimension(KIND_DIMENSION_INSIDE, {-1, 1}, {1, 1}, {a});
  Regenerate(d);
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{-0.1, 0.1}));
  // Plaster on a wall is not measured until the dimension is told to: 0.1 + 0.02 moves each face
  // point to 0.12.
  d->m_considerPlaster = 1;
  d->UpdateFromLinks();
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{-0.12, 0.12}));
}

TEST_F(DimensionWalls, TwoCollinearWallsMeetingAtANodeMeasureOneLength) {
  CWall* a = AddWall({0, 0}, {3, 0});
  CWall* b = AddWall({3, 0}, {5, 0});
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {5, -2}, {a, b});
  for (int32_t row = 2; row <= 4; ++row) d->SetRowEnabled(row, false);
  Regenerate(d);
  // The shared node at x = 3 gives no point, so the length runs through from 0 to 5.
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{0, 5}));
  // The points lie on the face turned towards the base line, not on the walls' axis.
  EXPECT_NEAR(d->GetRow(DIMENSION_ROW_DETAIL)[0].y, -0.1, kEps);
  // The walls lie along +n from the base line: later rows stack along -n, away from them.
  EXPECT_EQ(d->m_side, -1);
  EXPECT_EQ(d->GetParentCount(), 2);
}

TEST_F(DimensionWalls, APerpendicularWallAddsNoFacePoints) {
  CWall* a = AddWall({0, 0}, {5, 0});
  CWall* stem = AddWall({2, 0}, {2, 3});
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {5, -2}, {a, stem});
  for (int32_t row = 2; row <= 4; ++row) d->SetRowEnabled(row, false);
  Regenerate(d);
  // The stem's faces at x = 1.9 and 2.1 do not appear: it only touches the measured wall from the
  // side away from the line.
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{0, 5}));
}

TEST_F(DimensionWalls, WithTheDetailRowOffTheTotalRowStillSpansTheMeasuredPoints) {
  CWall* a = AddWall({0, 0}, {3, 0});
  CWall* b = AddWall({4, 0}, {6, 0});
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {6, -2}, {a, b});
  d->SetRowEnabled(DIMENSION_ROW_DETAIL, false);
  d->SetRowEnabled(DIMENSION_ROW_AXIS, false);
  Regenerate(d);
  EXPECT_TRUE(d->GetRow(DIMENSION_ROW_DETAIL).empty());
  // The opening between the walls is kept, as each wall gives both its ends. The total row takes
  // just the two outermost points.
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_WALL_TOTAL)), (std::vector<double>{0, 3, 4, 6}));
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_TOTAL)), (std::vector<double>{0, 6}));
}

TEST_F(DimensionWalls, AnOutsideDimensionWithAnOffsetFollowsItsLinkedWall) {
  CWall* a = AddWall({0, 0}, {4, 0});
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {4, -2}, {a});
  d->m_offsetOption = 1;
  d->m_linkedWall = a->GetHandle();
  d->m_linkedWallFace = 1;
  d->m_side = -1;
  // Counted from the linked wall's face and not from the line as placed at y = -2: -0.1 - 1.5 =
  // -1.6.
  d->m_offsetDistance = 1.5;
  Regenerate(d);
  // The right face (y = -0.1) moved 1.5 m along -n, then the line bounded by the measured points.
  EXPECT_NEAR(d->m_y[0], -1.6, kEps);
  EXPECT_NEAR(d->m_y[1], -1.6, kEps);
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_TOTAL)), (std::vector<double>{0, 4}));
  // Once the wall is gone the dimension keeps nothing.
  a->Detach();
  // Remove takes the wall out of the table and hands it back, so the test deletes it.
  delete static_cast<CDrawObject*>(plan_->GetObjectTable()->Remove(a->GetHandle()));
  d->UpdateFromLinks();
  EXPECT_EQ(d->GetParentCount(), 0);
  EXPECT_TRUE(d->GetRow(DIMENSION_ROW_DETAIL).empty());
}

TEST_F(DimensionWalls, AnOutsideDimensionMeasuresADoorsJambsAndItsAxis) {
  CDoorWindow::Register(true);
  CWall* wall = AddWall({0, 0}, {6, 0});
  auto* door = new CDoorWindow(plan_);
  door->AssignHandle();
  door->m_definition = orv::testing::NewDoorDefinition();
  door->m_anchor = DOOR_ANCHOR_START;
  door->m_offset = 1;
  door->m_width = 0.9;
  door->LinkParent(wall, true);
  plan_->GetObjectTable()->Add(door);
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {6, -2}, {wall});
  Regenerate(d);
  // The jambs are the corners of the door's band on the side of the line, its axis their midpoint.
  const double x0 = std::min(door->m_x[0], door->m_x[1]);
  const double x1 = std::max(door->m_x[0], door->m_x[1]);
  // If both jambs fell on one spot, the comparisons below would prove little; the door is 0.9 m
  // wide.
  ASSERT_GT(x1 - x0, 0.5);
  const double round = 1e6;
  // The same rounding as in Xs, so computed values can be compared exactly with its result.
  auto r = [&](double v) { return std::round(v * round) / round; };
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{0, r(x0), r(x1), 6}));
  EXPECT_NEAR(d->GetRow(DIMENSION_ROW_DETAIL)[1].y, -door->m_thickness / 2, kEps);
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_AXIS)), (std::vector<double>{0, r((x0 + x1) / 2), 6}));
  // The door divides the detail and axis rows but not the wall totals, which keep the wall's full
  // length.
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_WALL_TOTAL)), (std::vector<double>{0, 6}));
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_TOTAL)), (std::vector<double>{0, 6}));
  // The axis row's ends run from the extreme axis points on its own line, a row spacing off the base line.
  EXPECT_NEAR(d->m_x[2], -d->m_lineExtension, kEps);
  EXPECT_NEAR(d->m_y[2], -2 + d->m_rowSpacing, kEps);
  CDoorWindow::Register(false);
}

TEST_F(DimensionWalls, ConsideredColumnsAddTheirCorners) {
  CWall* wall = AddWall({0, 0}, {4, 0});
  // A test object of the column kind is enough here: its four nodes serve as the corners that the
  // dimension collects.
  auto* column = new orv::testing::CTestObject(plan_, KIND_COLUMN, 4);
  const Point2D corners[4] = {{5, -0.2}, {5.4, -0.2}, {5.4, 0.2}, {5, 0.2}};
  for (int32_t i = 0; i < 4; ++i) column->SetNodeXY(i, corners[i].x, corners[i].y);
  column->AssignHandle();
  plan_->GetObjectTable()->Add(column);
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -2}, {6, -2}, {wall, column});
  Regenerate(d);
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)),
            (std::vector<double>{0, 4, 5, 5, 5.4, 5.4}));  // every corner, two at each x
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_TOTAL)), (std::vector<double>{0, 5.4}));
  d->m_considerColumns = 0;
  d->UpdateFromLinks();
  EXPECT_EQ(Xs(d->GetRow(DIMENSION_ROW_DETAIL)), (std::vector<double>{0, 4}));
  // The column stays measured: it is linked again before the walls.
  EXPECT_EQ(d->GetParent(0), column);
}

TEST_F(DimensionWalls, TheOffsetLinkGoesToTheWallNearestTheBaseLinesStart) {
  CWall* far = AddWall({0, 3}, {4, 3});
  CWall* near = AddWall({0, 0}, {4, 0});
  // The base line starts 0.5 m from the near wall's axis and 3.5 m from the far one's. The far
  // wall is linked first, so the order of the links cannot give the right answer by chance.
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0, -0.5}, {4, -0.5}, {far, near});
  plan_->RegenerateAll();
  // Starts from the wrong wall, so the test sees the link being changed.
  d->m_linkedWall = far->GetHandle();
  d->ConnectPointNodes();
  EXPECT_EQ(d->m_linkedWall, near->GetHandle());
  auto* inside = AddDimension(KIND_DIMENSION_INSIDE, {0, -0.5}, {4, -0.5}, {far, near});
  // An inside dimension does not choose again and keeps even the farther wall.
  inside->m_linkedWall = far->GetHandle();
  inside->ConnectPointNodes();
  EXPECT_EQ(inside->m_linkedWall, far->GetHandle());
}

// Pictures

class DimensionPictures : public DimensionWalls {
 protected:
  ::testing::AssertionResult Matches(const std::string& name, const std::array<double, 4>& view) {
    project_->GetStory(0)->ShowPlanWindow(false);
    // A fixed size, because the window is compared with a stored picture.
    plan_->MoveWindow(0, 0, 480, 400);
    orv::testing::PumpUntilIdle();
    // Twice, as for a plan whose walls stood before the dimension came: the layout reads the walls' extents, which
    // a regeneration makes only after every object's links were followed.
    plan_->RegenerateAll();
    plan_->RegenerateAll();
    plan_->ZoomWindow(view);
    // Painting runs through messages, so the queue is emptied before the window is captured.
    orv::testing::PumpUntilIdle();
    return orv::testing::WindowMatchesGolden(plan_->m_hWnd, name.c_str());
  }
};

TEST_F(DimensionPictures, AnInsideDimensionAcrossThreeWalls) {
  CWall* a = AddWall({0.5, 0}, {0.5, 3});
  CWall* b = AddWall({2, 0}, {2, 3});
  CWall* c = AddWall({3.5, 0}, {3.5, 3});
  CDimension* d = AddDimension(KIND_DIMENSION_INSIDE, {0, 1.5}, {4, 1.5}, {a, b, c});
  // Line, mark and text get different colours, so the picture tells them apart.
  d->m_color = 1;
  d->m_terminatorColor = 4;
  d->m_textColor = 5;
  EXPECT_TRUE(Matches("drafting/dimension-inside", {-0.5, 0, 4.5, 3}));
}

TEST_F(DimensionPictures, AFourRowOutsideDimensionWithEachTerminatorStyle) {
  CDoorWindow::Register(true);
  CWall* wall = AddWall({0.5, 2}, {4, 2});
  // Continues the first wall from its end at (4, 2), so the two measure as one length.
  CWall* second = AddWall({4, 2}, {5.5, 2});
  auto* door = new CDoorWindow(plan_);
  door->AssignHandle();
  door->m_definition = orv::testing::NewDoorDefinition();
  door->m_anchor = DOOR_ANCHOR_START;
  door->m_offset = 1;
  door->m_width = 0.9;
  door->LinkParent(wall, true);
  plan_->GetObjectTable()->Add(door);
  CDimension* d = AddDimension(KIND_DIMENSION_OUTSIDE, {0.5, 0.5}, {5.5, 0.5}, {wall, second});
  d->m_color = 1;
  d->m_terminatorColor = 4;
  d->m_textColor = 5;
  // Four rows 0.35 m apart take 3 x 0.35 = 1.05 m. Going away from the walls, they reach from y =
  // 0.5 to -0.55, inside the view that begins at -1.5.
  d->m_rowSpacing = 0.35;
  d->m_textHeight = 0.12;
  d->m_terminatorSize = 0.16;
  const std::pair<int32_t, const char*> styles[] = {{DIMENSION_CIRCLE_CROSS, "circle-cross"},
                                                    {DIMENSION_DOT, "dot"},
                                                    {DIMENSION_CIRCLE, "circle"},
                                                    {DIMENSION_SLASH, "slash"}};
  for (const auto& [style, name] : styles) {
    // One plan serves all four pictures: Matches regenerates and paints it again after each change
    // of style.
    d->m_terminatorStyle = style;
    EXPECT_TRUE(Matches(std::string("drafting/dimension-outside-") + name, {0, -1.5, 6, 3})) << name;
  }
  CDoorWindow::Register(false);
}

}  // namespace
