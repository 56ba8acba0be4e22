// The single-footing details on footings of the test's own, against places and lengths worked out here: the plan's
// bars and their totals, the slopes, the starter bars' feet, the dimension rows, the column's stirrups in the
// sections, polygon columns, single bars, footings without a column, and the items of the measuring run.
#include "drawings/FootingDetailDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/RebarShape.h"
#include "foundation/LinkedList.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "resources/drawings.h"
#include "shell/DrawingWnd.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

using FR = CColumnRebarRecord;

constexpr double kFootingCover = 0.05;
constexpr double kFootingColumnCover = 0.025;
constexpr int32_t kFootingBar = 500;  // the default rebar colour
constexpr int32_t kFootingBody = 5;
constexpr double kFootingTol = 1e-9;

class FootingDetailDrawing : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_footing.m_cover = kFootingCover * 100;
    g_designSettings->m_column.m_cover = kFootingColumnCover * 100;
    g_designSettings->m_project.m_steelClasses[0] = 420;  // column bars
    g_designSettings->m_project.m_steelClasses[3] = 420;  // single-footing bars
    plan_ = Storey(0)->GetWindow();
  }
  void TearDown() override {
    generator_.reset();
    MainFrameAnalysisTest::TearDown();
  }

  // A column cx by cy with its upper-left corner at the point, and a footing w by h round it by the placement.
  CSingleFooting* Footing(CDrawingWnd* plan, Point2D at, double cx, double cy, double w, double h, double side,
                          double centre, int32_t placement = 0, int32_t position = 0) {
    CColumn* column = orv::testing::AddCornerColumn(plan, at, cx, cy);
    column->SetEntityId("S1");
    auto& bars = column->m_rebars.m_values;
    bars[FR::CORNER_DIAMETER] = 16;
    bars[FR::CORNER_COUNT] = 4;
    bars[FR::SIDE_DIAMETER] = 14;
    bars[FR::SIDE_COUNT] = 4;
    bars[FR::TIE_DIAMETER] = 8;
    bars[FR::TIE_SPACING] = 10;
    bars[FR::TIE_CONFINEMENT_SPACING] = 15;
    bars[FR::TIE_MIDDLE_SPACING] = 20;
    CSingleFooting* footing = orv::testing::AddFootingUnder(plan, column, w, h, placement, position);
    footing->SetEntityId("T1");
    footing->m_heightBySide = side;
    footing->m_heightByColumn = centre;
    footing->m_drawIn = 1;
    footing->m_inOffset = 0.1;
    footing->ComputeInnerFrame();
    footing->m_rebars.m_mainBarDiameter = 14;  // along y
    footing->m_rebars.m_mainBarCount = 10;
    footing->m_rebars.m_perpendicularBarDiameter = 12;  // along x
    footing->m_rebars.m_perpendicularBarCount = 9;
    return footing;
  }
  static CColumn* ColumnOf(CSingleFooting* footing) { return static_cast<CColumn*>(footing->GetParent(0)); }

  // Draws the storey; the blocks live as long as the generator.
  std::vector<CBlock*> Draw(CDrawingWnd* plan) {
    generator_ = std::make_unique<CFootingDetailGenerator>();
    generator_->DrawStorey(plan);
    std::vector<CBlock*> blocks;
    for (int32_t i = 0; i < generator_->Blocks().GetCount(); ++i)
      blocks.push_back(static_cast<CBlock*>(generator_->Blocks().GetAt(i)));
    return blocks;
  }
  struct Item {
    int32_t role, count, diameter;
    double length;
    int32_t member;
  };
  static std::vector<Item> Measure() {
    CLinkedList* list = CollectFootingRebarQuantities();
    std::vector<Item> items;
    while (auto* item = static_cast<RebarQuantityItem*>(list->RemoveHead())) {
      items.push_back({item->role, item->count, item->diameter, item->length, item->member});
      std::free(item);
    }
    list->Free();
    return items;
  }

  static std::vector<BlockLine> Lines(const CBlock* block, int32_t color) {
    std::vector<BlockLine> lines;
    for (int32_t i = 0; i < block->GetLineCount(); ++i)
      if (block->GetLine(i).color == color) lines.push_back(block->GetLine(i));
    return lines;
  }
  static bool Joins(const BlockLine& l, Point2D a, Point2D b) {
    const auto at = [](double x, double y, Point2D p) {
      return std::fabs(x - p.x) < 1e-7 && std::fabs(y - p.y) < 1e-7;
    };
    return (at(l.x1, l.y1, a) && at(l.x2, l.y2, b)) || (at(l.x1, l.y1, b) && at(l.x2, l.y2, a));
  }
  static std::vector<const CRebarShape*> Shapes(const CBlock* block) {
    std::vector<const CRebarShape*> shapes;
    for (int32_t i = 0; i < block->GetObjectCount(); ++i)
      if (const auto* shape = dynamic_cast<const CRebarShape*>(block->GetObject(i))) shapes.push_back(shape);
    return shapes;
  }
  // The texts of the dimension row at y (x dimension texts, moved 0.01 above it), left to right.
  static std::vector<std::string> RowTexts(const CBlock* block, double y, double xMax) {
    std::vector<std::pair<double, std::string>> found;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) {
      const BlockText& t = block->GetText(i);
      if (std::fabs(t.y - (y + 0.01)) < 1e-7 && t.x < xMax && t.angle == 0) found.emplace_back(t.x, t.text);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (auto& f : found) texts.push_back(f.second);
    return texts;
  }
  // The section along x stands under the plan with its bottom at this line.
  static double BaseX(const CSingleFooting* footing, const CColumn* column) {
    const int32_t d =
        std::max(column->m_rebars.m_values[FR::CORNER_DIAMETER], column->m_rebars.m_values[FR::SIDE_DIAMETER]);
    return -footing->m_height - 0.7 - footing->m_heightByColumn - 1.5 * AnchorageLengthColumn(d);
  }

  CDrawingWnd* plan_ = nullptr;
  std::unique_ptr<CFootingDetailGenerator> generator_;
};

// 2.00 x 2.00 m, 40 cm at the edges, cover 5 cm, ribbed bars without hooks: the x bar runs 2.00 - 2 x 0.05 = 1.90
// in plan and its total counts both legs of 0.40 - 2 x 0.05: 2 x 0.30 + 1.90 = 2.50 m.
TEST_F(FootingDetailDrawing, ThePlansBarRunsBetweenTheCoversAndItsTotalCountsBothLegs) {
  Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_STREQ(blocks[0]->m_entityId, "T1");
  const std::vector<const CRebarShape*> shapes = Shapes(blocks[0]);
  ASSERT_EQ(shapes.size(), 4u);  // the plan's two and one under each section
  const CRebarShape* xBar = shapes[0];
  ASSERT_GE(xBar->GetSegmentCount(), 3);
  EXPECT_NEAR(xBar->GetSegmentLength(2), 1.90, kFootingTol);
  ASSERT_EQ(xBar->GetTextCount(), 2);
  EXPECT_STREQ(xBar->GetText(0).text, "L=250");
  EXPECT_STREQ(xBar->GetText(1).text, "9F12");
  EXPECT_STREQ(xBar->GetText(1).face, "Symbol");
  EXPECT_STREQ(shapes[1]->GetText(1).text, "10F14");
  // The display name with the sizes in centimetres under the plan's right corner.
  bool named = false;
  for (int32_t i = 0; i < blocks[0]->GetTextCount(); ++i) {
    if (std::string(blocks[0]->GetText(i).text) == "T01(200/200/60)")
      named = std::fabs(blocks[0]->GetText(i).x - 2.0) < kFootingTol &&
              std::fabs(blocks[0]->GetText(i).y + 2.75) < kFootingTol;
  }
  EXPECT_TRUE(named);
}

TEST_F(FootingDetailDrawing, SlopeLinesAppearOnlyWhenTheDepthsDiffer) {
  for (double centre : {0.60, 0.40}) {
    CDrawingWnd* plan = AddStorey(centre > 0.5 ? "S" : "D");
    CSingleFooting* footing = Footing(plan, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, centre);
    const std::vector<CBlock*> blocks = Draw(plan);
    ASSERT_EQ(blocks.size(), 1u);
    // Footing 0..2 by -2..0; the column's corner at (0.8, -0.8), the inner frame 0.1 round it.
    const Point2D outer[4] = {{0, -2}, {2, -2}, {2, 0}, {0, 0}};
    const Point2D inner[4] = {{0.7, -1.3}, {1.3, -1.3}, {1.3, -0.7}, {0.7, -0.7}};
    int32_t slopes = 0;
    for (const BlockLine& l : Lines(blocks[0], kFootingBody))
      for (int i = 0; i < 4; ++i) slopes += Joins(l, outer[i], inner[i]) ? 1 : 0;
    EXPECT_EQ(slopes, centre > 0.5 ? 4 : 0) << footing->m_heightByColumn;
  }
}

// The starter bars stand at the column's faces less the column cover; their feet run along the bottom cover, outwards
// unless the face is flush with the footing's edge.
TEST_F(FootingDetailDrawing, StarterFeetTurnInwardsAtAFlushFace) {
  struct Case {
    const char* name;
    double w;
    int32_t placement, position;  // corner 0: upper-left, flush on the left
    double expectLeft, expectRight;
  } cases[] = {
      {"centred", 2.0, 0, 0, -1, 1},
      {"flush left", 2.0, 1, 0, 1, 1},
      {"flush right", 2.0, 1, 1, -1, -1},
  };
  for (const Case& c : cases) {
    CDrawingWnd* plan = AddStorey(c.name);
    CSingleFooting* footing = Footing(plan, {3, 3}, 0.4, 0.4, c.w, 2.0, 0.40, 0.60, c.placement, c.position);
    const std::vector<CBlock*> blocks = Draw(plan);
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    const double base = BaseX(footing, ColumnOf(footing));
    const double left = footing->m_deltaX + kFootingColumnCover, right = footing->m_deltaX + 0.4 - kFootingColumnCover;
    double feet[2] = {0, 0};
    for (const BlockLine& l : Lines(blocks[0], kFootingBar)) {
      if (std::fabs(l.y1 - (base + kFootingCover)) > 1e-7 || std::fabs(l.y2 - l.y1) > 1e-7) continue;
      for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? left : right;
        if (std::fabs(l.x1 - x) < 1e-7 && std::fabs(l.x2 - x) > 1e-7) feet[i] = l.x2 > x ? 1 : -1;
      }
    }
    EXPECT_EQ(feet[0], c.expectLeft) << c.name;
    EXPECT_EQ(feet[1], c.expectRight) << c.name;
  }
}

TEST_F(FootingDetailDrawing, AColumnAsWideAsTheFootingHasBothFeetPointingRight) {
  CSingleFooting* footing = Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  // The footing's sides taken in to the column's: the column fills the footing's width.
  footing->m_width = 0.4;
  footing->m_deltaX = 0;
  footing->UpdatePoints();
  footing->ComputeInnerFrame();
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const double base = BaseX(footing, ColumnOf(footing));
  int32_t right = 0, left = 0;
  for (const BlockLine& l : Lines(blocks[0], kFootingBar)) {
    if (std::fabs(l.y1 - (base + kFootingCover)) > 1e-7 || std::fabs(l.y2 - l.y1) > 1e-7) continue;
    for (double x : {kFootingColumnCover, 0.4 - kFootingColumnCover})
      if (std::fabs(l.x1 - x) < 1e-7 && std::fabs(l.x2 - x) > 1e-7) (l.x2 > x ? right : left) += 1;
  }
  // The right bar stands within the footing's cover of its edge: no room is left for its foot, which is not turned
  // back to the left for that.
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);
}

// Below the plan: inner corners, column and outline, then column and outline, then the outline; beside it the same
// upwards. The footing of 2.00 with the 0.40 column centred and the inner frame 0.10 round it.
TEST_F(FootingDetailDrawing, TheDimensionRowsMeasureCornersColumnAndOutline) {
  Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const CBlock* block = blocks[0];
  EXPECT_EQ(RowTexts(block, -2.2, 2.1), (std::vector<std::string>{"70", "10", "40", "10", "70"}));
  EXPECT_EQ(RowTexts(block, -2.3, 2.1), (std::vector<std::string>{"80", "40", "80"}));
  EXPECT_EQ(RowTexts(block, -2.4, 2.1), (std::vector<std::string>{"200"}));
  // Ticks with their dots at every point of a row, the last one closing it.
  int32_t dots = 0;
  for (int32_t i = 0; i < block->GetCircleCount(); ++i) {
    const BlockCircle& c = block->GetCircle(i);
    if (c.color == CDetailDrawingSettings{}.m_dimensionColor && std::fabs(c.cy + 2.2) < 1e-7 && c.cx < 2.1) ++dots;
  }
  EXPECT_EQ(dots, 6);
  // Beside the plan, upright: the texts lie 0.01 left of the row at x = 2.2 + 0.1 i, bottom to top.
  for (int row = 0; row < 3; ++row) {
    std::vector<std::pair<double, std::string>> found;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) {
      const BlockText& t = block->GetText(i);
      if (t.angle == 90 && std::fabs(t.x - (2.2 + 0.1 * row - 0.01)) < 1e-7 && t.y > -2.1)
        found.emplace_back(t.y, t.text);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (auto& f : found) texts.push_back(f.second);
    const std::vector<std::string> expected[3] = {{"70", "10", "40", "10", "70"}, {"80", "40", "80"}, {"200"}};
    EXPECT_EQ(texts, expected[row]) << row;
  }
}

// The column's stirrups go on from the footing's top down to twice its smaller side but not below the bars: the
// second spacing (15 cm) for a column, the first (10 cm) in the section along x for one that acts as a panel.
TEST_F(FootingDetailDrawing, StirrupsInTheFootingSitAtTheSecondSpacingOrTheFirstForAPanel) {
  struct Case {
    const char* name;
    double cx, cy, w;
    std::vector<double> heights;  // above the section's bottom
  } cases[] = {
      // 0.60 down to max(0.60 - 0.80, 0.05 + 0.028): 0.60, 0.45, 0.30, 0.15.
      {"column", 0.4, 0.4, 2.0, {0.60, 0.45, 0.30, 0.15}},
      // 0.25 x 2.00 acts as a panel: 0.60 down to 0.60 - 0.50 by 0.10.
      {"panel", 2.0, 0.25, 3.0, {0.60, 0.50, 0.40, 0.30, 0.20, 0.10}},
  };
  for (const Case& c : cases) {
    CDrawingWnd* plan = AddStorey(c.name);
    CSingleFooting* footing = Footing(plan, {3, 3}, c.cx, c.cy, c.w, 2.0, 0.40, 0.60);
    const std::vector<CBlock*> blocks = Draw(plan);
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    const double base = BaseX(footing, ColumnOf(footing));
    const double from = footing->m_deltaX + kFootingColumnCover, to = footing->m_deltaX + c.cx - kFootingColumnCover;
    std::vector<double> heights;
    for (const BlockLine& l : Lines(blocks[0], kFootingBar))
      if (std::fabs(l.x1 - from) < 1e-7 && std::fabs(l.x2 - to) < 1e-7 && std::fabs(l.y1 - l.y2) < 1e-9)
        heights.push_back(l.y1 - base);
    std::sort(heights.rbegin(), heights.rend());
    ASSERT_EQ(heights.size(), c.heights.size()) << c.name;
    for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], c.heights[i], 1e-9) << c.name << i;
  }
}

// A polygon column is drawn by the box round its outline in the footing's frame.
TEST_F(FootingDetailDrawing, APolygonColumnGetsItsSizeBox) {
  CSingleFooting* footing = Footing(plan_, {3, 3}, 0.5, 0.3, 2.0, 2.0, 0.40, 0.60);
  CColumn* column = ColumnOf(footing);
  // A trapezoid 0.70 wide at its top and 0.30 high: its box is 0.70 by 0.30, not the 0.50 by 0.30 of its sizes.
  column->m_columnType = COLUMN_TYPE_POLYGON;
  const Point2D trapezoid[4] = {{3, 2.7}, {3.5, 2.7}, {3.7, 3}, {3, 3}};
  ASSERT_EQ(column->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    column->m_x[i] = trapezoid[i].x;
    column->m_y[i] = trapezoid[i].y;
  }
  const double minX = 3, maxX = 3.7, minY = 2.7, maxY = 3;
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const double left = footing->m_deltaX, top = -footing->m_deltaY;
  const int32_t dimension = CDetailDrawingSettings{}.m_dimensionColor;
  const Point2D box[4] = {{left, top - (maxY - minY)},
                          {left + (maxX - minX), top - (maxY - minY)},
                          {left + (maxX - minX), top},
                          {left, top}};
  int32_t sides = 0;
  for (const BlockLine& l : Lines(blocks[0], dimension))
    for (int i = 0; i < 4; ++i) sides += Joins(l, box[i], box[(i + 1) % 4]) ? 1 : 0;
  EXPECT_EQ(sides, 4);
}

TEST_F(FootingDetailDrawing, ASingleBarOfARowStandsAtTheFirstPlace) {
  CSingleFooting* footing = Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  footing->m_rebars.m_mainBarCount = 1;  // along y: seen end-on in the section along x
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const double base = BaseX(footing, ColumnOf(footing)), dot = 2 * 0.014;
  std::vector<BlockCircle> endOn;
  for (int32_t i = 0; i < blocks[0]->GetCircleCount(); ++i) {
    const BlockCircle& c = blocks[0]->GetCircle(i);
    if (c.color == kFootingBar && std::fabs(c.radius - dot / 2) < 1e-9) endOn.push_back(c);
  }
  ASSERT_EQ(endOn.size(), 1u);
  EXPECT_NEAR(endOn[0].cx, kFootingCover + dot / 2, 1e-9);
  EXPECT_NEAR(endOn[0].cy, base + kFootingCover + dot / 2, 1e-9);
  for (int32_t i = 0; i < blocks[0]->GetLineCount(); ++i) EXPECT_TRUE(std::isfinite(blocks[0]->GetLine(i).x1));
}

TEST_F(FootingDetailDrawing, AFootingWithoutAColumnIsSkipped) {
  CSingleFooting* footing = Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  footing->RemoveParent(ColumnOf(footing));
  ASSERT_EQ(footing->GetParentCount(), 0);
  EXPECT_TRUE(Draw(plan_).empty());
  EXPECT_TRUE(Measure().empty());
}

// The footing bars: one item per direction, both legs counted; none for a bar above 24 mm.
TEST_F(FootingDetailDrawing, FootingItemsCountBothLegsAndSkipBarsAbove24) {
  CSingleFooting* footing = Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  footing->m_rebars.m_perpendicularBarDiameter = 26;  // along x
  std::vector<Item> bars;
  for (const Item& item : Measure())
    if (item.role == IDS_FOOTING_BAR_ITEM) bars.push_back(item);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].diameter, 14);
  EXPECT_EQ(bars[0].count, 10);
  EXPECT_EQ(bars[0].member, footing->GetHandle());
  EXPECT_NEAR(bars[0].length, 2 * (0.40 - 2 * kFootingCover) + (2.0 - 2 * kFootingCover), 1e-9);
}

// The four starter bars of a footing stand for every bar of the column: 4, 6 and 8 bars on three storeys.
TEST_F(FootingDetailDrawing, StarterItemsSumToTheColumnsBars) {
  std::vector<std::pair<int32_t, int32_t>> footings;  // handle, bars
  for (int32_t sides : {0, 2, 4}) {
    CDrawingWnd* plan = sides == 0 ? plan_ : AddStorey(sides == 2 ? "2. KAT" : "3. KAT");
    CSingleFooting* footing = Footing(plan, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
    ColumnOf(footing)->m_rebars.m_values[FR::SIDE_COUNT] = sides;
    footings.emplace_back(footing->GetHandle(), 4 + sides);
  }
  const std::vector<Item> items = Measure();
  const double anchorage = AnchorageLengthColumn(16);
  for (const auto& [handle, bars] : footings) {
    int32_t total = 0, starters = 0;
    for (const Item& item : items) {
      if (item.role != IDS_FOOTING_ANCHOR_ITEM || item.member != handle) continue;
      total += item.count;
      ++starters;
      EXPECT_EQ(item.diameter, 16);
      // Up from the bottom cover to 1.5 anchorages above the top, and the foot cut at the cover before the edge.
      EXPECT_NEAR(
          item.length,
          1.5 * anchorage + 0.60 - kFootingCover + std::min(anchorage, 0.8 + kFootingColumnCover - kFootingCover),
          1e-9);
    }
    EXPECT_EQ(starters, 4) << bars;
    EXPECT_EQ(total, bars);
  }
}

// Measuring walks every storey, also when only selected members are to be drawn.
TEST_F(FootingDetailDrawing, MeasuringWalksEveryStoreyWhateverTheSelection) {
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  Footing(plan_, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  CDrawingWnd* upper = AddStorey("2. KAT");
  CSingleFooting* second = Footing(upper, {3, 3}, 0.4, 0.4, 2.0, 2.0, 0.40, 0.60);
  std::vector<int32_t> members;
  for (const Item& item : Measure())
    if (std::find(members.begin(), members.end(), item.member) == members.end()) members.push_back(item.member);
  EXPECT_EQ(members.size(), 2u);
  EXPECT_NE(std::find(members.begin(), members.end(), second->GetHandle()), members.end());
  // Drawing, the unselected footing is left out.
  EXPECT_TRUE(Draw(upper).empty());
}

}  // namespace
