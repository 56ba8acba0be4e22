// The column-beam joint sections on joints of the test's own, against places worked out here: the column bars of
// rectangular, square, polygon and circular columns, the beam stubs with their names, the top bars through or into
// the joint, joints without beams, and the selection.
#include "drawings/JointSectionDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

using JR = CColumnRebarRecord;

constexpr double kJointCover = 0.025;
constexpr double kJointBeamCover = 0.03;
constexpr int32_t kJointBar = 500;
constexpr int32_t kJointBody = 5;

class JointSectionDrawing : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_column.m_cover = kJointCover * 100;
    g_designSettings->m_beam.m_cover = kJointBeamCover * 100;
    plan_ = Storey(0)->GetWindow();
  }
  void TearDown() override {
    generator_.reset();
    MainFrameAnalysisTest::TearDown();
  }

  static void SetBars(CColumn* column, int32_t cd, int32_t cn, int32_t sd, int32_t sn) {
    column->m_rebars.m_values[JR::CORNER_DIAMETER] = cd;
    column->m_rebars.m_values[JR::CORNER_COUNT] = cn;
    column->m_rebars.m_values[JR::SIDE_DIAMETER] = sd;
    column->m_rebars.m_values[JR::SIDE_COUNT] = sn;
  }
  // The bars of the outline as the joint would place them.
  std::vector<JointBarCircle> ColumnBars(CColumn* column, const std::vector<Point2D>& outline) {
    generator_ = std::make_unique<CJointSectionGenerator>();
    CBlock block(generator_->WorkWindow());
    generator_->m_outline = outline;
    generator_->DrawColumnBars(column, &block);
    return generator_->ColumnBars();
  }
  static std::vector<Point2D> Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  }
  std::vector<CBlock*> Draw(CDrawingWnd* plan) {
    generator_ = std::make_unique<CJointSectionGenerator>();
    generator_->DrawStorey(plan);
    std::vector<CBlock*> blocks;
    for (int32_t i = 0; i < generator_->Blocks().GetCount(); ++i)
      blocks.push_back(static_cast<CBlock*>(generator_->Blocks().GetAt(i)));
    return blocks;
  }
  CBeam* Beam(Point2D a, Point2D b, const char* name, int32_t topBars, int32_t kind = KIND_BEAM) {
    CBeam* beam = AddBeam(plan_, a, b, BEAM_SUBTYPE_BEAM, kind);
    beam->SetEntityId(name);
    beam->m_rebars.m_values[CRebarRecord::THROUGH_COUNT] = topBars;
    return beam;
  }
  // The bar lines of a block along x at the heights of the beam on y = 0.
  static std::vector<BlockLine> TopBars(const CBlock* block) {
    std::vector<BlockLine> bars;
    for (int32_t i = 0; i < block->GetLineCount(); ++i) {
      const BlockLine& l = block->GetLine(i);
      if (l.color == kJointBar && std::fabs(l.y1 - l.y2) < 1e-9 && std::fabs(l.y1) < 0.125 - kJointBeamCover + 1e-9 &&
          std::fabs(l.x2 - l.x1) > 0.5)
        bars.push_back(l);
    }
    return bars;
  }

  CDrawingWnd* plan_ = nullptr;
  std::unique_ptr<CJointSectionGenerator> generator_;
};

// 40 x 60 with cover 2.5: corner bars of 16 mm touch the stirrup's corners; of 6 intermediate bars of 14 mm the two
// longer sides (left and right) take 2 each at thirds, the shorter 1 each at the middle of the line 2.5 + 0.7 in.
TEST_F(JointSectionDrawing, ARectangularColumnsBarsTouchTheStirrupAndTheLongerSidesTakeTheRemainder) {
  CColumn* column = AddColumn(plan_, {0.2, 0.3}, 0.4, 0.6);
  SetBars(column, 16, 4, 14, 6);
  const std::vector<JointBarCircle> bars = ColumnBars(column, Rectangle(0, 0, 0.4, 0.6));
  ASSERT_EQ(bars.size(), 10u);
  const double c = kJointCover + 0.008;
  const Point2D corners[4] = {{c, c}, {c, 0.6 - c}, {0.4 - c, 0.6 - c}, {0.4 - c, c}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(bars[i].radius, 0.008, 1e-12);
    EXPECT_NEAR(bars[i].x, corners[i].x, 1e-9) << i;
    EXPECT_NEAR(bars[i].y, corners[i].y, 1e-9) << i;
  }
  const double q = kJointCover + 0.007, h = 0.6 - 2 * q;
  const Point2D sides[6] = {
      {q, q + h / 3}, {q, q + 2 * h / 3}, {0.2, 0.6 - q}, {0.4 - q, 0.6 - q - h / 3}, {0.4 - q, 0.6 - q - 2 * h / 3},
      {0.2, q}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(bars[4 + i].radius, 0.007, 1e-12);
    EXPECT_NEAR(bars[4 + i].x, sides[i].x, 1e-9) << i;
    EXPECT_NEAR(bars[4 + i].y, sides[i].y, 1e-9) << i;
  }
}

TEST_F(JointSectionDrawing, ASquareColumnTakesTheRemainderOnItsTopAndBottom) {
  CColumn* column = AddColumn(plan_, {0.25, 0.25}, 0.5, 0.5);
  SetBars(column, 16, 4, 14, 6);
  const std::vector<JointBarCircle> bars = ColumnBars(column, Rectangle(0, 0, 0.5, 0.5));
  ASSERT_EQ(bars.size(), 10u);
  const double q = kJointCover + 0.007;
  int32_t top = 0, bottom = 0, left = 0, right = 0;
  for (size_t i = 4; i < bars.size(); ++i) {
    top += std::fabs(bars[i].y - (0.5 - q)) < 1e-9 ? 1 : 0;
    bottom += std::fabs(bars[i].y - q) < 1e-9 ? 1 : 0;
    left += std::fabs(bars[i].x - q) < 1e-9 ? 1 : 0;
    right += std::fabs(bars[i].x - (0.5 - q)) < 1e-9 ? 1 : 0;
  }
  EXPECT_EQ(top, 2);
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
}

// Counts that leave 1 or 3 over: exactly that many bars, the first longer side first.
TEST_F(JointSectionDrawing, RectangularCountsWithRemainderOneOrThreeDrawExactlyThatMany) {
  for (int32_t n : {5, 7}) {
    CColumn* column = AddColumn(plan_, {0.2, 0.3}, 0.4, 0.6);
    SetBars(column, 16, 4, 14, n);
    const std::vector<JointBarCircle> bars = ColumnBars(column, Rectangle(0, 0, 0.4, 0.6));
    EXPECT_EQ(bars.size(), 4u + n) << n;
  }
}

TEST_F(JointSectionDrawing, APentagonColumnGetsExactlyItsSevenIntermediateBars) {
  CColumn* column = AddColumn(plan_, {0.3, 0.3}, 0.6, 0.6);
  column->m_columnType = COLUMN_TYPE_POLYGON;
  SetBars(column, 16, 5, 12, 7);
  const std::vector<Point2D> pentagon = {{0, 0}, {0, 0.5}, {0.3, 0.8}, {0.6, 0.5}, {0.6, 0}};
  const std::vector<JointBarCircle> bars = ColumnBars(column, pentagon);
  const auto small = std::count_if(bars.begin(), bars.end(),
                                   [](const JointBarCircle& b) { return std::fabs(b.radius - 0.006) < 1e-12; });
  EXPECT_EQ(small, 7);
  EXPECT_EQ(bars.size(), 12u);
}

// 360 / 7 in whole degrees: 51 apart, on the ring of the mean radius less the cover and the bar's half.
TEST_F(JointSectionDrawing, ACircularColumnsSevenBarsStand51DegreesApart) {
  CColumn* column = AddColumn(plan_, {0, 0}, 0.6, 0.6);
  column->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
  SetBars(column, 16, 7, 0, 0);
  const std::vector<JointBarCircle> bars = ColumnBars(column, column->GetOutlinePoints());
  ASSERT_EQ(bars.size(), 7u);
  const double ring = std::hypot(0.3, 0.3) - kJointCover - 0.008;
  for (size_t i = 0; i < bars.size(); ++i) {
    const double a = static_cast<double>(i) * 51 * 3.14159265358979323846 / 180;
    EXPECT_NEAR(bars[i].x, ring * std::cos(a), 1e-9) << i;
    EXPECT_NEAR(bars[i].y, ring * std::sin(a), 1e-9) << i;
  }
}

// A beam that ends at the column (its node 1) has its stub on its last 1.00 m before the column's face at 4.80, the
// name left-aligned at the far corner on side 2; its top bars stop at the column's stirrup line.
TEST_F(JointSectionDrawing, AnEnteringBeamsStubIsItsLastMetreAndItsBarsStopAtTheStirrup) {
  AddColumn(plan_, {5, 0}, 0.4, 0.4);
  Beam({0, 0}, {5, 0}, "K1", 3);
  Regenerate(plan_);
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const CBlock* block = blocks[0];
  bool farEnd = false;
  for (int32_t i = 0; i < block->GetLineCount(); ++i) {
    const BlockLine& l = block->GetLine(i);
    if (l.color == kJointBody && std::fabs(l.x1 - 3.8) < 1e-9 && std::fabs(l.x2 - 3.8) < 1e-9 &&
        std::fabs(std::fabs(l.y1 - l.y2) - 0.25) < 1e-9)
      farEnd = true;
  }
  EXPECT_TRUE(farEnd);
  bool named = false;
  for (int32_t i = 0; i < block->GetTextCount(); ++i) {
    const BlockText& t = block->GetText(i);
    if (std::string(t.text).find("K") == 0) {
      named = true;
      EXPECT_NEAR(t.x, 3.8, 1e-9);
      EXPECT_NEAR(std::fabs(t.y), 0.125, 1e-9);
      EXPECT_EQ(t.horizontalAlign, TEXT_ALIGN_LEFT);
      EXPECT_EQ(t.verticalAlign, TEXT_ALIGN_TOP);
    }
  }
  EXPECT_TRUE(named);
  const std::vector<BlockLine> bars = TopBars(block);
  ASSERT_EQ(bars.size(), 3u);
  for (const BlockLine& l : bars) {
    EXPECT_NEAR(std::min(l.x1, l.x2), 3.8, 1e-9);
    EXPECT_NEAR(std::max(l.x1, l.x2), 5.2 - kJointCover, 1e-9);
  }
}

// A beam continued by another beyond the column: the top bars of each run from its stub's far end through the joint
// to the far end of the other's stub.
TEST_F(JointSectionDrawing, AContinuousBeamsTopBarsRunFromStubToStub) {
  AddColumn(plan_, {5, 0}, 0.4, 0.4);
  Beam({0, 0}, {5, 0}, "K1", 2);
  Beam({5, 0}, {10, 0}, "K2", 2);
  Regenerate(plan_);
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  const std::vector<BlockLine> bars = TopBars(blocks[0]);
  ASSERT_EQ(bars.size(), 4u);
  for (const BlockLine& l : bars) {
    EXPECT_NEAR(std::min(l.x1, l.x2), 3.8, 1e-9);
    EXPECT_NEAR(std::max(l.x1, l.x2), 6.2, 1e-9);
  }
}

TEST_F(JointSectionDrawing, AColumnWithOnlyPanelsOrTieBeamsGetsNoBlock) {
  AddColumn(plan_, {5, 0}, 0.4, 0.4);
  Beam({0, 0}, {5, 0}, "BK1", 2, KIND_TIE_BEAM);
  CBeam* panel = AddBeam(plan_, {5, 0}, {5, 4}, BEAM_SUBTYPE_PANEL);
  panel->SetEntityId("P1");
  AddColumn(plan_, {0, 0}, 0.4, 0.4);  // under the tie beam's other end
  Regenerate(plan_);
  EXPECT_TRUE(Draw(plan_).empty());
}

TEST_F(JointSectionDrawing, WithSelectedOnlyOnlyTheSelectedColumnsJointIsDrawn) {
  g_designSettings->m_detailDrawing.m_selectedOnly = 1;
  CColumn* first = AddColumn(plan_, {0, 0}, 0.4, 0.4);
  CColumn* second = AddColumn(plan_, {5, 0}, 0.4, 0.4);
  first->SetEntityId("S1");
  second->SetEntityId("S2");
  Beam({0, 0}, {5, 0}, "K1", 2);
  Regenerate(plan_);
  second->SetStatusFlags(OBJECT_SELECTED, true);
  const std::vector<CBlock*> blocks = Draw(plan_);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_STREQ(blocks[0]->m_entityId, "S2");
}

}  // namespace
