// The longitudinal bars of a column elevation segment and their shapes, on segments the test lays out itself: hooks
// under a top storey's joint, laps and cranks into the column above, starter bars where a crank would be too steep,
// the bars from the storey below, and the shapes' totals, all against lengths worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::BlockFindText;
using orv::testing::BlockHasLine;
using orv::testing::BlockTexts;

constexpr int32_t kBarsRebarColor = 500;

class ColumnElevationBars : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_designSettings->m_column.m_cover = 2.5;
    for (auto& grade : g_designSettings->m_project.m_steelClasses) grade = 420;
    Storey(0)->SetHeight(3);
    project_->RecomputeElevations();
    plan_ = Storey(0)->GetWindow();
    column_ = AddColumn(plan_, {0, 0}, 0.4, 0.4);
    left_ = AddBeam(plan_, {-5, 0}, {0, 0});
    right_ = AddBeam(plan_, {0, 0}, {5, 0});
    base_ = AddBeam(plan_, {-5, 1}, {0, 1});
    plan_->RegenerateAll();
    auto& v = column_->m_rebars.m_values;
    v[CColumnRebarRecord::CORNER_DIAMETER] = 16;
    v[CColumnRebarRecord::CORNER_COUNT] = 4;
    v[CColumnRebarRecord::TIE_DIAMETER] = 8;
    v[CColumnRebarRecord::TIE_SPACING] = 20;
    v[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = 10;
    v[CColumnRebarRecord::TIE_MIDDLE_SPACING] = 10;
    block_ = std::make_unique<CBlock>(plan_);
    lb_ = AnchorageLengthColumn(16);
    hook_ = std::max(40 * 0.016, 1.5 * lb_);
  }
  void TearDown() override {
    block_.reset();
    MainFrameAnalysisTest::TearDown();
  }

  // A 40 x 40 column from -3 to the storey top between 50 cm beams at the top, with nothing above or below.
  CColumnSegmentRecord Segment() {
    CColumnSegmentRecord s;
    s.m_column = column_;
    s.m_block = block_.get();
    s.m_columnTop = 0;
    s.m_columnBottom = -3;
    s.m_faceA = {-0.2, 0};
    s.m_faceB = {0.2, 0};
    s.m_leftBeam = left_;
    s.m_rightBeam = right_;
    s.m_leftBottom = s.m_rightBottom = -0.5;
    s.m_baseLeftTop = s.m_baseLeftBottom = s.m_baseRightTop = s.m_baseRightBottom = -3;
    s.m_baseLeftFace = s.m_baseLeftEnd = -0.2;
    s.m_baseRightFace = s.m_baseRightEnd = 0.2;
    return s;
  }
  static void SetAbove(CColumnSegmentRecord& s, double a, double b) {
    s.m_aboveFaceA = {a, 0};
    s.m_aboveFaceB = {b, 0};
  }
  static void SetBelow(CColumnSegmentRecord& s, double a, double b) {
    s.m_belowFaceA = {a, 0};
    s.m_belowFaceB = {b, 0};
  }
  double Draw(CColumnSegmentRecord& s) {
    CColumnElevation run;
    run.DrawLongitudinalBars(s);
    run.DrawBarShapes(s);
    return run.m_measuredLength;
  }
  static bool Recorded(const CColumnSegmentRecord& s, double x1, double y1, double x2, double y2) {
    for (int32_t i = 0; i < s.m_barLines.GetCount(); ++i) {
      const ColumnElevationLine& l = s.m_barLines[i];
      if (std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
          std::fabs(l.y2 - y2) < 1e-9)
        return true;
    }
    return false;
  }
  // The "L = " texts in drawing order: the left shape's, its starter's, the right shape's, its starter's.
  std::vector<std::string> Totals() const {
    std::vector<std::string> totals;
    for (const std::string& t : BlockTexts(*block_, "Times New Roman"))
      if (t.rfind("L = ", 0) == 0) totals.push_back(t);
    return totals;
  }
  static std::string Total(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "L = %d", static_cast<int32_t>(std::lround(100 * metres)));
    return text;
  }
  bool HasBarLine(double x1, double y1, double x2, double y2) const {
    return BlockHasLine(*block_, x1, y1, x2, y2, kBarsRebarColor, 1e-9);
  }

  CDrawingWnd* plan_ = nullptr;
  CColumn* column_ = nullptr;
  CBeam* left_ = nullptr;
  CBeam* right_ = nullptr;
  CBeam* base_ = nullptr;
  std::unique_ptr<CBlock> block_;
  double lb_ = 0;
  double hook_ = 0;
};

TEST_F(ColumnElevationBars, ATopStoreyColumnBetweenTwoBeamsHooksBothBarsIntoTheBeamAcross) {
  CColumnSegmentRecord s = Segment();
  const double length = Draw(s);
  // One cover under the joint top: Y = -0.025, 0.475 above the beams' bottoms; the leg runs on into the beam across
  // for the rest of the bent bar's anchorage, at least 12 diameters.
  const double leg = std::max(12 * 0.016, hook_ - 0.475);
  EXPECT_TRUE(Recorded(s, -0.175, -3, -0.175, -0.5));
  EXPECT_TRUE(Recorded(s, -0.175, -0.5, -0.175, -0.025));
  EXPECT_TRUE(Recorded(s, -0.175, -0.025, -0.175 + leg, -0.025));
  EXPECT_TRUE(Recorded(s, 0.175, -0.025, 0.175 - leg, -0.025));
  EXPECT_EQ(s.m_barLines.GetCount(), 6);
  // Each shape: 2.975 up from the column's foot, then the leg.
  EXPECT_EQ(Totals(), (std::vector<std::string>{Total(2.975 + leg), Total(2.975 + leg)}));
  EXPECT_NEAR(length, 2.975 + leg, 1e-9);
}

TEST_F(ColumnElevationBars, WithNoBeamOnTheRightTheLeftBarCrossesTheColumnAndRunsDown) {
  CColumnSegmentRecord s = Segment();
  s.m_rightBeam = nullptr;
  s.m_rightTop = s.m_rightBottom = 0;
  Draw(s);
  const double down = std::max(12 * 0.016, hook_ - 0.35 - 0.475);
  EXPECT_TRUE(Recorded(s, -0.175, -0.025, 0.175, -0.025));
  EXPECT_TRUE(Recorded(s, 0.175, -0.025, 0.175, -0.025 - down));
  // The right bar still finds the left beam across.
  const double leg = std::max(12 * 0.016, hook_ - 0.475);
  EXPECT_TRUE(Recorded(s, 0.175, -0.025, 0.175 - leg, -0.025));
  EXPECT_EQ(Totals(), (std::vector<std::string>{Total(2.975 + 0.35 + down), Total(2.975 + leg)}));
}

TEST_F(ColumnElevationBars, EqualSectionsAboveAndBelowRunStraightThroughWithALapOfOneAndAHalfAnchorages) {
  CColumnSegmentRecord s = Segment();
  SetAbove(s, -0.2, 0.2);
  SetBelow(s, -0.2, 0.2);
  const double length = Draw(s);
  const double lap = 1.5 * lb_;
  // No crank offset: the bar goes on up through the joint and laps into the column above.
  EXPECT_TRUE(Recorded(s, -0.175, 0, -0.175, -0.5));
  EXPECT_TRUE(HasBarLine(-0.175, 0, -0.175, lap));
  EXPECT_TRUE(HasBarLine(0.175, 0, 0.175, lap));
  // At the base the bar of the column below comes through and stops 0.3 under the joint.
  EXPECT_TRUE(Recorded(s, -0.175, -3, -0.175, -3.3));
  EXPECT_TRUE(Recorded(s, 0.175, -3, 0.175, -3.3));
  // 2.5 up, 0.5 through the joint and the lap; no leg texts on a straight bar, only its total.
  EXPECT_EQ(Totals(), (std::vector<std::string>{Total(3 + lap), Total(3 + lap)}));
  EXPECT_NEAR(length, 3 + lap, 1e-9);
  // The two laps' dimensions stand at the same place: one text.
  char lapText[16];
  std::snprintf(lapText, sizeof lapText, "%d", static_cast<int32_t>(std::lround(100 * lap)));
  int32_t lapTexts = 0;
  for (int32_t i = 0; i < block_->GetTextCount(); ++i) {
    const BlockText& t = block_->GetText(i);
    if (std::fabs(t.x - 0.39) < 1e-9 && std::fabs(t.y - lap / 2) < 1e-9) ++lapTexts;
  }
  EXPECT_EQ(lapTexts, 1);
  // The zones' five dimensions, the two totals and the lap: no leg text.
  EXPECT_EQ(BlockTexts(*block_, "Times New Roman").size(), 8u);
  EXPECT_NE(BlockFindText(*block_, lapText, 0.39, lap / 2, 1e-9), nullptr);
}

TEST_F(ColumnElevationBars, ACrankSteeperThanOneInSixIsHookedWithAStarterBarAndOneAtOneInSixIsCranked) {
  struct Case {
    double depth;  // of the beams, the joint's depth
    bool cranked;
  };
  // The column above 10 cm narrower on the left: 0.1 / 0.5 = 0.2 > 1/6; 0.1 / 0.6 = 1/6.
  for (const Case& c : {Case{0.5, false}, Case{0.6, true}}) {
    SCOPED_TRACE(c.depth);
    block_ = std::make_unique<CBlock>(plan_);
    CColumnSegmentRecord s = Segment();
    s.m_leftBottom = s.m_rightBottom = -c.depth;
    SetAbove(s, -0.1, 0.2);
    Draw(s);
    const double lap = 1.5 * lb_;
    EXPECT_TRUE(HasBarLine(-0.075, 0, -0.075, lap));
    if (c.cranked) {
      EXPECT_TRUE(Recorded(s, -0.075, 0, -0.175, -0.6));
      EXPECT_FALSE(HasBarLine(-0.075, 0, -0.075, -lap));
      continue;
    }
    // Hooked into the right beam, and a starter bar from a lap under the joint top to a lap above it.
    const double leg = std::max(12 * 0.016, hook_ - 0.475);
    EXPECT_TRUE(Recorded(s, -0.175, -0.025, -0.175 + leg, -0.025));
    EXPECT_TRUE(HasBarLine(-0.075, 0, -0.075, -lap));
    const std::vector<std::string> totals = Totals();
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0], Total(2.975 + leg));
    EXPECT_EQ(totals[1], Total(3 * lb_));
    // The right bar is not offset: straight through.
    EXPECT_EQ(totals[2], Total(3 + lap));
  }
}

TEST_F(ColumnElevationBars, EachShapeCountsFromTheBottomOfItsOwnSide) {
  CColumnSegmentRecord s = Segment();
  // A base beam on the left whose top stands 0.1 above the column's foot.
  s.m_baseLeftBeam = base_;
  s.m_baseLeftTop = -2.9;
  s.m_baseLeftBottom = -3.4;
  const double length = Draw(s);
  const double leg = std::max(12 * 0.016, hook_ - 0.475);
  EXPECT_EQ(Totals(), (std::vector<std::string>{Total(2.875 + leg), Total(2.975 + leg)}));
  EXPECT_NEAR(length, 2.975 + leg, 1e-9);
  // The elevation's bars both start at the higher of the two.
  EXPECT_TRUE(Recorded(s, -0.175, -2.9, -0.175, -0.5));
  EXPECT_TRUE(Recorded(s, 0.175, -2.9, 0.175, -0.5));
}

TEST_F(ColumnElevationBars, AColumnWithoutCornerBarsDrawsNoBarAndMeasuresNothing) {
  for (const auto& [diameter, count] : {std::pair{0, 4}, std::pair{16, 0}}) {
    column_->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = diameter;
    column_->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT] = count;
    block_ = std::make_unique<CBlock>(plan_);
    CColumnSegmentRecord s = Segment();
    EXPECT_EQ(Draw(s), 0);
    EXPECT_EQ(s.m_barLines.GetCount(), 0);
    EXPECT_TRUE(Totals().empty());
  }
}

}  // namespace
