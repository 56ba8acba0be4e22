// The plan output of a stair: line types by name, the splitting at an area's section line, tread lines cut at the
// band, dashes carried across corners, masks, the shift and turn into the plan, its extents, and output that a
// formula divided by zero would make infinite.
#include "architecture/StairOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "architecture/StairContour.h"
#include "architecture/StairDefinition.h"
#include "architecture/StairFlight.h"
#include "foundation/LinkedList.h"
#include "model/DrawingTables.h"
#include "tests/architecture/StairTestSupport.h"

using namespace stairtest;

namespace {

class StairOutputTest : public StairFileTest {
 protected:
  // An area whose cut band lies between x = 1 and x = 2 across y from -1 to 1.
  CStairFlight& AreaWithSectionLine() {
    definition_.areas.push_back(std::make_unique<CStairFlight>(&definition_));
    CStairFlight& area = *definition_.areas.back();
    area.id = definition_.TakeId();
    area.hasBreak = 1;
    area.firstSectionLine = Segment2D{{1, -1}, {1, 1}};
    area.secondSectionLine = Segment2D{{2, -1}, {2, 1}};
    return area;
  }
  void ExpectLine(size_t i, Segment2D expected, const char* type) {
    SCOPED_TRACE(i);
    ASSERT_LT(i, definition_.lines.size());
    const StairPlanLine& line = definition_.lines[i];
    EXPECT_NEAR(line.segment.p1.x, expected.p1.x, 1e-9);
    EXPECT_NEAR(line.segment.p1.y, expected.p1.y, 1e-9);
    EXPECT_NEAR(line.segment.p2.x, expected.p2.x, 1e-9);
    EXPECT_NEAR(line.segment.p2.y, expected.p2.y, 1e-9);
    EXPECT_EQ(line.lineType, LineType(type));
  }
  CStairDefinition definition_;
};

constexpr double INF = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(StairOutputTest, LineTypesAreLookedUpByTheirExactName) {
  struct Case {
    const char* name;
    size_t added;
    const char* stored;  // null: no line type
  };
  const Case cases[] = {
      {"NULL", 0, nullptr}, {"CONTINUOUS", 1, nullptr}, {"DASHED2", 1, "DASHED2"}, {"NO SUCH TYPE", 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    definition_.FreePlanOutput();
    definition_.AddLine(0, 0, 1, 0, 4, c.name);
    definition_.AddArc({0, 0}, 1, 0, 90, 4, c.name);
    definition_.AddCircle({0, 0}, 1, 4, c.name);
    ASSERT_EQ(definition_.lines.size(), c.added);
    ASSERT_EQ(definition_.arcs.size(), c.added);
    ASSERT_EQ(definition_.circles.size(), c.added);
    if (c.added == 0) continue;
    const LineTypeEntry* expected = c.stored != nullptr ? LineType(c.stored) : nullptr;
    if (c.stored != nullptr) {
      ASSERT_NE(expected, nullptr);
    }
    EXPECT_EQ(definition_.lines[0].lineType, expected);
    EXPECT_EQ(definition_.arcs[0].lineType, expected);
    EXPECT_EQ(definition_.circles[0].lineType, expected);
    EXPECT_EQ(definition_.lines[0].colour, 4);
  }
}

TEST_F(StairOutputTest, AContourLineCrossingBothSectionLinesLeavesTheBandEmpty) {
  CStairFlight& area = AreaWithSectionLine();
  struct Case {
    int32_t state;
    Point2D p1, p2;
    int32_t after;
    std::vector<Segment2D> before, beyond;
  };
  const Case cases[] = {
      // Both: up to the first section line before, from the second after.
      {STAIR_BEFORE_SECTION, {0, 0}, {3, 0}, STAIR_AFTER_SECTION, {{{0, 0}, {1, 0}}}, {{{2, 0}, {3, 0}}}},
      // Only the second: from there on after.
      {STAIR_BEFORE_SECTION, {1.5, 0}, {3, 0}, STAIR_AFTER_SECTION, {}, {{{2, 0}, {3, 0}}}},
      // Only the first: from the crossing on, after.
      {STAIR_BEFORE_SECTION, {0, 0.5}, {1.5, 0.5}, STAIR_AFTER_SECTION, {}, {{{1, 0.5}, {1.5, 0.5}}}},
      // No crossing: whole, the state kept.
      {STAIR_BEFORE_SECTION, {0, 2}, {3, 2}, STAIR_BEFORE_SECTION, {{{0, 2}, {3, 2}}}, {}},
      // Already beyond: whole with the after type.
      {STAIR_AFTER_SECTION, {0, 0}, {3, 0}, STAIR_AFTER_SECTION, {}, {{{0, 0}, {3, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1.x * 10 + c.p1.y);
    definition_.FreePlanOutput();
    Point2D crossing{9, 9};
    EXPECT_EQ(AddLineBroken(area, c.state, c.p1, c.p2, 3, "CONTINUOUS", "DASHED2", true, &crossing), c.after);
    ASSERT_EQ(definition_.lines.size(), c.before.size() + c.beyond.size());
    size_t i = 0;
    for (const Segment2D& s : c.before) ExpectLine(i++, s, "CONTINUOUS");
    for (const Segment2D& s : c.beyond) ExpectLine(i++, s, "DASHED2");
  }
  // Without the definition's section line every element is drawn whole with its before type, the state kept.
  definition_.drawSectionLine = 0;
  definition_.FreePlanOutput();
  EXPECT_EQ(AddLineBroken(area, STAIR_BEFORE_SECTION, {0, 0}, {3, 0}, 3, "CONTINUOUS", "DASHED2", true),
            STAIR_BEFORE_SECTION);
  ASSERT_EQ(definition_.lines.size(), 1u);
  ExpectLine(0, {{0, 0}, {3, 0}}, "CONTINUOUS");
  const Point2D curve[3] = {{0, 0}, {1.5, 0.5}, {3, 0}};
  EXPECT_EQ(AddPolylineBroken(area, STAIR_AFTER_SECTION, curve, 3, 3, "CONTINUOUS", "DASHED2", false),
            STAIR_AFTER_SECTION);
  EXPECT_EQ(definition_.lines.size(), 3u);
  EXPECT_EQ(definition_.lines[2].lineType, nullptr);
}

TEST_F(StairOutputTest, AContourDrawnThroughItsAreaSplitsAtTheBand) {
  CStairFlight& area = AreaWithSectionLine();
  const int32_t a = AddNode(definition_, "A", "0", "0")->id;
  const int32_t b = AddNode(definition_, "B", "3", "0")->id;
  auto contour = std::make_unique<CStairContour>(&definition_);
  contour->lines.push_back(std::make_unique<CStairContourLine>(&definition_));
  contour->lines[0]->nodes = {a, b};
  contour->lines[0]->area = area.id;
  contour->lines.push_back(std::make_unique<CStairContourLine>(&definition_));
  contour->lines[1]->nodes = {b, a};
  contour->lines[1]->area = area.id;
  contour->Draw();
  // The first line crosses the band; the second, back along it, starts beyond and stays beyond.
  const char* after = definition_.lineTypes[STAIR_LINETYPE_CONTOUR_AFTER];
  ASSERT_EQ(definition_.lines.size(), 3u);
  ExpectLine(0, {{0, 0}, {1, 0}}, definition_.lineTypes[STAIR_LINETYPE_CONTOUR_BEFORE]);
  ExpectLine(1, {{2, 0}, {3, 0}}, after);
  ExpectLine(2, {{3, 0}, {0, 0}}, after);
}

TEST_F(StairOutputTest, ArcsAndCurvesSplitAtTheSectionLines) {
  CStairFlight& area = AreaWithSectionLine();
  // A half circle of radius 1.5 about (1.5, -1) from (0, -1) over the top to (3, -1), stored counterclockwise
  // from its right end: its pieces keep that sense.
  const ArcRecord arc{{1.5, -1}, 1.5, 1, 0.0, 180.0};
  EXPECT_EQ(AddArcBroken(area, STAIR_BEFORE_SECTION, arc, {0, -1}, {3, -1}, 3, "CONTINUOUS", "DASHED2", true),
            STAIR_AFTER_SECTION);
  ASSERT_EQ(definition_.arcs.size(), 2u);
  // Section line 1 at x = 1 meets the circle at the angle whose cosine is -1/3, section line 2 at x = 2 at +1/3,
  // each on the upper half (the lower crossing lies below y = -1, off the segment).
  const double a1 = std::acos(-1.0 / 3.0) * 180.0 / M_PI, a2 = std::acos(1.0 / 3.0) * 180.0 / M_PI;
  EXPECT_NEAR(definition_.arcs[0].startAngle, a1, 1e-7);
  EXPECT_NEAR(definition_.arcs[0].endAngle, 180.0, 1e-7);
  EXPECT_EQ(definition_.arcs[0].lineType, nullptr);
  EXPECT_NEAR(definition_.arcs[1].startAngle, 0.0, 1e-7);
  EXPECT_NEAR(definition_.arcs[1].endAngle, a2, 1e-7);
  EXPECT_EQ(definition_.arcs[1].lineType, LineType("DASHED2"));

  // A polyline over both section lines: up to the first, then from the second.
  const Point2D points[4] = {{0, 0}, {1.5, 0.5}, {2.5, 0.5}, {3, 0}};
  EXPECT_EQ(AddPolylineBroken(area, STAIR_BEFORE_SECTION, points, 4, 3, "CONTINUOUS", "CONTINUOUS", true),
            STAIR_AFTER_SECTION);
  ASSERT_EQ(definition_.lines.size(), 3u);
  ExpectLine(0, {{0, 0}, {1, 1.0 / 3.0}}, "CONTINUOUS");
  ExpectLine(1, {{2, 0.5}, {2.5, 0.5}}, "CONTINUOUS");
  ExpectLine(2, {{2.5, 0.5}, {3, 0}}, "CONTINUOUS");
}

TEST_F(StairOutputTest, TreadLinesAreCutAtTheBand) {
  CStairFlight& area = AreaWithSectionLine();
  definition_.colours[STAIR_COLOUR_TREADS] = 9;
  // Inside the band (ends on its sides count as inside): dropped.
  AddLineCut(area, false, 1.2, -0.5, 1.8, 0.5, "CONTINUOUS", "DASHED2");
  AddLineCut(area, false, 1, -1, 2, 1, "CONTINUOUS", "DASHED2");
  EXPECT_TRUE(definition_.lines.empty());
  // Apart from the band: whole, with the type of its side.
  AddLineCut(area, false, 0, -1, 0.5, 1, "CONTINUOUS", "DASHED2");
  AddLineCut(area, true, 3, -1, 3.5, 1, "CONTINUOUS", "DASHED2");
  ASSERT_EQ(definition_.lines.size(), 2u);
  ExpectLine(0, {{0, -1}, {0.5, 1}}, "CONTINUOUS");
  ExpectLine(1, {{3, -1}, {3.5, 1}}, "DASHED2");
  EXPECT_EQ(definition_.lines[0].colour, 9);
  // Across the band: the piece beyond each side up to its own end.
  definition_.FreePlanOutput();
  AddLineCut(area, false, 0, 0, 3, 0, "CONTINUOUS", "DASHED2");
  ASSERT_EQ(definition_.lines.size(), 2u);
  ExpectLine(0, {{1, 0}, {0, 0}}, "CONTINUOUS");
  ExpectLine(1, {{2, 0}, {3, 0}}, "DASHED2");
}

TEST_F(StairOutputTest, DashesRunOnAcrossTheCornersOfAPolyline) {
  // DASHED2's list holds 0.125 drawn and 0.0625 left out. Along (0,0)-(0.15,0)-(0.15,0.25): a dash to 0.125,
  // the gap's first 0.025 before the corner and its last 0.0375 up the second leg, a dash from 0.0375 to 0.1625, a
  // gap to 0.225 and the start of a dash to the end.
  const LineTypeEntry* dashed = LineType("DASHED2");
  ASSERT_NE(dashed, nullptr);
  ASSERT_EQ(dashed->dashCount, 2);
  ASSERT_EQ(*static_cast<double*>(dashed->dashes->GetAt(0)), 0.125);
  const Point2D points[3] = {{0, 0}, {0.15, 0}, {0.15, 0.25}};
  AddStyledPolyline(definition_, points, 3, 2, "DASHED2", false);
  ASSERT_EQ(definition_.lines.size(), 3u);
  ExpectLine(0, {{0, 0}, {0.125, 0}}, "CONTINUOUS");
  ExpectLine(1, {{0.15, 0.0375}, {0.15, 0.1625}}, "CONTINUOUS");
  ExpectLine(2, {{0.15, 0.225}, {0.15, 0.25}}, "CONTINUOUS");
  EXPECT_EQ(definition_.lines[1].colour, 2);
  // A solid type draws each segment with it.
  definition_.FreePlanOutput();
  AddStyledPolyline(definition_, points, 3, 2, "CONTINUOUS", false);
  EXPECT_EQ(definition_.lines.size(), 2u);
}

// A railing whose node was moved ten thousand kilometres off would be split into every dash: a segment of more dashes
// than any drawing shows is drawn plain, one line, while a short one beside it keeps its dashes.
TEST_F(StairOutputTest, ASegmentOfMoreDashesThanAnyDrawingShowsIsDrawnPlain) {
  const Point2D points[3] = {{0, 0}, {1e7, 0}, {1e7, 0.25}};
  AddStyledPolyline(definition_, points, 3, 2, "DASHED2", false);
  ASSERT_EQ(definition_.lines.size(), 3u);
  ExpectLine(0, {{0, 0}, {1e7, 0}}, "CONTINUOUS");
  ExpectLine(1, {{1e7, 0}, {1e7, 0.125}}, "CONTINUOUS");
  // A hundred metres of DASHED2 are 1600 dashes and gaps: still dashed.
  definition_.FreePlanOutput();
  const Point2D near[2] = {{0, 0}, {100, 0}};
  AddStyledPolyline(definition_, near, 2, 2, "DASHED2", false);
  EXPECT_EQ(definition_.lines.size(), 534u);
}

TEST_F(StairOutputTest, MasksHideTheClippedLinesUnderThem) {
  const Point2D mask[4] = {{1, -1}, {2, -1}, {2, 1}, {1, 1}};
  definition_.AddMaskPolygon(mask, 4);
  definition_.AddLineChecked(0, 0, 3, 0, 1, "CONTINUOUS", true);
  ASSERT_EQ(definition_.lines.size(), 2u);
  ExpectLine(0, {{0, 0}, {1, 0}}, "CONTINUOUS");
  ExpectLine(1, {{2, 0}, {3, 0}}, "CONTINUOUS");
  // A line wholly under the mask is gone; one outside it stays whole.
  definition_.FreePlanOutput();
  definition_.AddLineClipped(1.2, 0, 1.8, 0.5, "CONTINUOUS", 1);
  definition_.AddLineClipped(0, 3, 3, 3, "CONTINUOUS", 1);
  ASSERT_EQ(definition_.lines.size(), 1u);
  ExpectLine(0, {{0, 3}, {3, 3}}, "CONTINUOUS");
  // Without the clip flag, and in the stair sheet's preview, lines are not masked.
  definition_.FreePlanOutput();
  definition_.AddLineChecked(0, 0, 3, 0, 1, "CONTINUOUS", false);
  definition_.previewMode = 1;
  definition_.AddLineClipped(0, 0, 3, 0, "CONTINUOUS", 1);
  EXPECT_EQ(definition_.lines.size(), 2u);
  // The masks go with every rebuild of the plan.
  definition_.RebuildPlan(false);
  EXPECT_TRUE(definition_.maskPolygons.empty());
}

TEST_F(StairOutputTest, TheOutputIsShiftedThenTurnedAndAnAngleOfAboutZeroLeavesIt) {
  TextItem item{};
  item.x = 1;
  item.y = 0;
  item.text = "12";
  item.height = 0.2;
  item.angle = 10;
  definition_.AddText(item, false);
  item.angle = 5;
  definition_.AddText(item, true);
  definition_.AddLine(1, 0, 2, 0, 1, "CONTINUOUS");
  definition_.AddCircle({1, 0}, 0.5, 1, "CONTINUOUS");
  definition_.planAngle = 1e-8;
  definition_.RotateOutput();
  EXPECT_EQ(definition_.lines[0].segment.p1.x, 1.0);
  EXPECT_EQ(definition_.lines[0].segment.p1.y, 0.0);
  EXPECT_EQ(definition_.texts[0].item.angle, 10.0);
  definition_.shiftX = 1;
  definition_.ShiftOutput();
  definition_.planAngle = 90;
  definition_.RotateOutput();
  EXPECT_NEAR(definition_.lines[0].segment.p1.x, 0.0, 1e-12);
  EXPECT_NEAR(definition_.lines[0].segment.p1.y, 2.0, 1e-12);
  EXPECT_NEAR(definition_.circles[0].centre.y, 2.0, 1e-12);
  EXPECT_NEAR(definition_.texts[0].item.y, 2.0, 1e-12);
  EXPECT_NEAR(definition_.texts[0].item.angle, 100.0, 1e-12);
  EXPECT_EQ(definition_.texts[1].item.angle, 5.0) << "a text of fixed angle keeps it";
  EXPECT_STREQ(definition_.texts[1].Item().text, "12");
}

TEST_F(StairOutputTest, TheExtentsCoverLinesArcsCirclesAndTexts) {
  const Box2D none = definition_.GetPlanExtents();
  EXPECT_EQ(none.minX, 1.7e200);
  EXPECT_EQ(none.maxY, -1.7e200);
  definition_.AddLine(0, 0, 1, 0, 1, "CONTINUOUS");
  definition_.AddArc({0, 0}, 2, 0, 90, 1, "CONTINUOUS");  // reaches y = 2
  definition_.AddCircle({5, 0}, 1, 1, "CONTINUOUS");      // reaches x = 6 and y = -1
  const Box2D box = definition_.GetPlanExtents();
  EXPECT_NEAR(box.minX, 0.0, 1e-12);
  EXPECT_NEAR(box.minY, -1.0, 1e-12);
  EXPECT_NEAR(box.maxX, 6.0, 1e-12);
  EXPECT_NEAR(box.maxY, 2.0, 1e-12);
}

TEST_F(StairOutputTest, AFormulaDividedByZeroLeavesThePlanAndItsExtentsFinite) {
  // A node at W/0 puts the contour's end at infinity: the line is not drawn, the rest of the stair is.
  AddNode(definition_, "A", "0", "0");
  AddNode(definition_, "B", "1/0", "0");
  AddNode(definition_, "C", "0", "2");
  definition_.areas.push_back(std::make_unique<CStairFlight>(&definition_));
  auto contour = std::make_unique<CStairContour>(&definition_);
  contour->lines.push_back(std::make_unique<CStairContourLine>(&definition_));
  contour->lines[0]->nodes = {1, 2};
  contour->lines.push_back(std::make_unique<CStairContourLine>(&definition_));
  contour->lines[1]->nodes = {1, 3};
  contour->Draw();
  ASSERT_EQ(definition_.lines.size(), 1u);
  definition_.AddArc({INF, 0}, 1, 0, 90, 1, "CONTINUOUS");
  definition_.AddCircle({0, 0}, std::nan(""), 1, "CONTINUOUS");
  TextItem item{};
  item.x = -INF;
  item.text = "x";
  definition_.AddText(item, false);
  EXPECT_TRUE(definition_.arcs.empty());
  EXPECT_TRUE(definition_.circles.empty());
  EXPECT_TRUE(definition_.texts.empty());
  const Box2D box = definition_.GetPlanExtents();
  EXPECT_EQ(box.maxY, 2.0);
  EXPECT_TRUE(std::isfinite(box.minX) && std::isfinite(box.maxX));
}

TEST_F(StairOutputTest, RailingBandsFollowTheirLineBetweenTheEndLines) {
  // A segment along x from 0 to 4, cut by end lines x = 1 and x = 3 + y (leaning).
  const Line2D startLine{1, 0, -1};
  const Line2D endLine{1 / std::sqrt(2.0), -1 / std::sqrt(2.0), -3 / std::sqrt(2.0)};
  Segment2D left, right;
  RailingBandStraight(startLine, endLine, {{0, 0}, {4, 0}}, 0.2, left, right);
  EXPECT_NEAR(left.p1.x, 1.0, 1e-12);
  EXPECT_NEAR(left.p1.y, 0.1, 1e-12);
  EXPECT_NEAR(left.p2.x, 3.1, 1e-12);
  EXPECT_NEAR(right.p1.y, -0.1, 1e-12);
  EXPECT_NEAR(right.p2.x, 2.9, 1e-12);
  // A quarter arc of radius 1 about the origin widened by 0.5, cut by the axes: its ends stay on them.
  const ArcRecord arc{{0, 0}, 1, 1, 0, 90};
  const ArcRecord band = RailingBandArc(Line2D{0, 1, 0}, Line2D{1, 0, 0}, arc, 0.5);
  EXPECT_NEAR(band.radius, 1.5, 1e-12);
  EXPECT_NEAR(band.startAngle, 0.0, 1e-9);
  EXPECT_NEAR(band.endAngle, 90.0, 1e-9);
  // A polyline whose points each move to the left of the segment they start (the last of the last segment), the
  // first and last then onto the end lines along the moved end segments: (0, 0.1)-(1.9, 0) meets x = 1 at
  // y = 0.1 - 0.1 / 1.9, and (1.9, 0)-(1.9, 2) meets y = 1.5.
  const Point2D points[3] = {{0, 0}, {2, 0}, {2, 2}};
  const std::vector<Point2D> moved = RailingBandPolyline(points, 3, 0.1, startLine, Line2D{0, 1, -1.5});
  ASSERT_EQ(moved.size(), 3u);
  EXPECT_NEAR(moved[0].x, 1.0, 1e-12);
  EXPECT_NEAR(moved[0].y, 0.1 - 0.1 / 1.9, 1e-12);
  EXPECT_NEAR(moved[1].x, 1.9, 1e-12);
  EXPECT_NEAR(moved[1].y, 0.0, 1e-12);
  EXPECT_NEAR(moved[2].x, 1.9, 1e-12);
  EXPECT_NEAR(moved[2].y, 1.5, 1e-12);
}
