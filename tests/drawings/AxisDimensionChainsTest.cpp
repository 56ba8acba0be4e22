// The axis dimension chains of a generated plan: which contour edges get chains, their texts in metres and
// centimetres, the sides and angles they take, and every record of a chain block against positions worked by hand.
#include "drawings/AxisDimensionChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/RebarItems.h"
#include "foundation/ObjectSet.h"
#include "foundation/ObjectSetWalk.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "shell/DrawingWnd.h"
#include "structure/Axis.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class AxisDimensionChains : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    CAxis::Register();
    g_objectSettings->m_dimension = CDimensionSettings{};
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    plan_ = Storey(0)->GetWindow();
    // A 9.5 x 6 building: enlarged by 1 m its edges lie at x = -1 and 10.5, y = -1 and 7.
    plan_->m_contour = {{0, 0}, {9.5, 0}, {9.5, 6}, {0, 6}};
    drawing_ = std::make_unique<CMeasureOnlyWindow>();
  }
  void TearDown() override {
    drawing_.reset();
    CAxis::Unregister();
    LoadsTest::TearDown();
  }

  void AddAxis(Point2D a, Point2D b) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, a.x, a.y);
    axis->SetNodeXY(1, b.x, b.y);
    plan_->GetObjectTable()->Add(axis);
  }
  // Vertical axes at the x values, from y0 to y1.
  void AddVerticalAxes(std::initializer_list<double> xs, double y0, double y1) {
    for (double x : xs) AddAxis({x, y0}, {x, y1});
  }
  void RemoveAxes() {
    std::vector<CDrawObject*> axes;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&axes](CDrawObject* object) {
      if (object->GetKind() == KIND_AXIS) axes.push_back(object);
    });
    for (CDrawObject* axis : axes) {
      plan_->GetObjectTable()->Remove(axis->GetHandle());
      delete axis;
    }
  }
  std::vector<CBlock*> Blocks() const {
    std::vector<CBlock*> blocks;
    ForEach<CDrawObject>(drawing_->Window()->GetObjectTable(), [&blocks](CDrawObject* object) {
      if (object->GetKind() == KIND_BLOCK) blocks.push_back(static_cast<CBlock*>(object));
    });
    return blocks;
  }
  static std::vector<std::string> Texts(const CBlock* block) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block->GetTextCount(); ++i) texts.emplace_back(block->GetText(i).text);
    return texts;
  }
  void Draw() { DrawAxisDimensionChains(plan_, drawing_->Window()); }

  CDrawingWnd* plan_ = nullptr;
  std::unique_ptr<CMeasureOnlyWindow> drawing_;
};

TEST_F(AxisDimensionChains, ThreeAxesAlongTheBottomEdgeReadTheirDistancesInMetresOrCentimetres) {
  struct Case {
    BYTE centimetres;
    std::vector<std::string> texts;  // the total first, then the detail texts from left to right
  };
  const Case cases[] = {{0, {"9.5", "4.5", "5"}}, {1, {"950", "450", "500"}}};
  // From y = -3 to 3 the axes cross the bottom edge (y = -1) and stop short of the top one (y = 7).
  AddVerticalAxes({0, 4.5, 9.5}, -3, 3);
  for (const Case& c : cases) {
    g_objectSettings->m_dimension.m_unitCm = c.centimetres;
    drawing_ = std::make_unique<CMeasureOnlyWindow>();
    Draw();
    const std::vector<CBlock*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(Texts(blocks[0]), c.texts);
  }
}

TEST_F(AxisDimensionChains, TheBlockHoldsTheRecordsWorkedByHand) {
  AddVerticalAxes({0, 4.5, 9.5}, -3, 3);
  Draw();
  const std::vector<CBlock*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 1u);
  const CBlock& b = *blocks[0];
  const CDimensionSettings s;
  // The detail chain on the edge at y = -1 runs 0.1 past the end axes; the total chain lies 0.4 further out, below.
  ASSERT_EQ(b.GetLineCount(), 2);
  struct ExpectedLine {
    double x1, y1, x2, y2;
  };
  const ExpectedLine lines[] = {{-0.1, -1, 9.6, -1}, {-0.1, -1.4, 9.6, -1.4}};
  for (int32_t i = 0; i < 2; ++i) {
    const BlockLine& l = b.GetLine(i);
    EXPECT_NEAR(l.x1, lines[i].x1, 1e-9);
    EXPECT_NEAR(l.y1, lines[i].y1, 1e-9);
    EXPECT_NEAR(l.x2, lines[i].x2, 1e-9);
    EXPECT_NEAR(l.y2, lines[i].y2, 1e-9);
    EXPECT_EQ(l.color, s.m_lineColor);
  }
  // The total chain's end markers first, then one marker at each crossing.
  ASSERT_EQ(b.GetCircleCount(), 5);
  const Point2D centres[] = {{0, -1.4}, {9.5, -1.4}, {0, -1}, {4.5, -1}, {9.5, -1}};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(b.GetCircle(i).cx, centres[i].x, 1e-9) << i;
    EXPECT_NEAR(b.GetCircle(i).cy, centres[i].y, 1e-9) << i;
    EXPECT_NEAR(b.GetCircle(i).radius, s.m_terminatorSize / 2, 1e-12);
    EXPECT_EQ(b.GetCircle(i).color, s.m_terminatorColor);
  }
  // Each text stands at its chain's middle, the text distance above the line, centred on its baseline.
  ASSERT_EQ(b.GetTextCount(), 3);
  const Point2D at[] = {{4.75, -1.4 + 0.01}, {2.25, -1 + 0.01}, {7, -1 + 0.01}};
  for (int32_t i = 0; i < 3; ++i) {
    const BlockText& t = b.GetText(i);
    EXPECT_NEAR(t.x, at[i].x, 1e-9) << i;
    EXPECT_NEAR(t.y, at[i].y, 1e-9) << i;
    EXPECT_NEAR(t.angle, 0, 1e-9);
    EXPECT_DOUBLE_EQ(t.height, s.m_textHeight);
    EXPECT_STREQ(t.face, s.m_font.lfFaceName);
    EXPECT_EQ(t.color, s.m_textColor);
    EXPECT_EQ(t.horizontalAlign, 6);
    EXPECT_EQ(t.verticalAlign, 24);
  }
}

TEST_F(AxisDimensionChains, EdgesWithoutTwoAxesAtRightAnglesAcrossThemGetNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<Point2D, Point2D>> axes;
  };
  const Case cases[] = {
      {"one axis across the bottom edge", {{{4.5, -3}, {4.5, 3}}}},
      {"two axes at 45 degrees", {{{0, -3}, {6, 3}}, {{3, -3}, {9, 3}}}},
      {"two axes stopping short of the enlarged contour", {{{0, -0.5}, {0, 6.5}}, {{4.5, -0.5}, {4.5, 6.5}}}},
  };
  for (const Case& c : cases) {
    RemoveAxes();
    for (const auto& [a, b] : c.axes) AddAxis(a, b);
    drawing_ = std::make_unique<CMeasureOnlyWindow>();
    Draw();
    EXPECT_TRUE(Blocks().empty()) << c.what;
  }
}

TEST_F(AxisDimensionChains, EachSwitchDrawsItsOwnChainAndNeitherDrawsNothing) {
  struct Case {
    BYTE detail, total;
    int32_t blocks, lines, circles, texts;
  };
  const Case cases[] = {{1, 0, 1, 1, 3, 2}, {0, 1, 1, 1, 2, 1}, {0, 0, 0, 0, 0, 0}};
  AddVerticalAxes({0, 4.5, 9.5}, -3, 3);
  for (const Case& c : cases) {
    g_objectSettings->m_dimension.m_rowEnabled[DIMENSION_DETAIL_ROW] = c.detail;
    g_objectSettings->m_dimension.m_rowEnabled[DIMENSION_TOTAL_ROW] = c.total;
    drawing_ = std::make_unique<CMeasureOnlyWindow>();
    Draw();
    const std::vector<CBlock*> blocks = Blocks();
    ASSERT_EQ(static_cast<int32_t>(blocks.size()), c.blocks);
    if (blocks.empty()) continue;
    EXPECT_EQ(blocks[0]->GetLineCount(), c.lines);
    EXPECT_EQ(blocks[0]->GetCircleCount(), c.circles);
    EXPECT_EQ(blocks[0]->GetTextCount(), c.texts);
  }
}

TEST_F(AxisDimensionChains, EveryEdgeReadsUpOrRightwardsWithItsTotalChainAwayFromTheCentroid) {
  // Horizontal axes at y = 0, 2 and 6 cross the left and right edges, vertical ones at x = 0 and 9.5 the bottom and
  // top edges; all reach well past the enlarged contour.
  for (double y : {0.0, 2.0, 6.0}) AddAxis({-3, y}, {12.5, y});
  AddVerticalAxes({0, 9.5}, -3, 9);
  Draw();
  const std::vector<CBlock*> blocks = Blocks();
  ASSERT_EQ(blocks.size(), 4u);
  for (const CBlock* block : blocks) {
    ASSERT_EQ(block->GetLineCount(), 2);
    const BlockLine& detail = block->GetLine(0);
    const BlockLine& total = block->GetLine(1);
    const bool vertical = std::fabs(detail.x1 - detail.x2) < 1e-9;
    // Detail lines on x = -1 or 10.5 (vertical edges), y = -1 or 7 (horizontal ones); totals 0.4 further out.
    const double edge = vertical ? detail.x1 : detail.y1;
    const double outward = edge < 0 ? -1 : 1;
    EXPECT_NEAR(vertical ? total.x1 : total.y1, edge + outward * 0.4, 1e-9);
    for (int32_t i = 0; i < block->GetTextCount(); ++i)
      EXPECT_NEAR(block->GetText(i).angle, vertical ? 90 : 0, 1e-9) << "edge at " << edge;
  }
}

}  // namespace
