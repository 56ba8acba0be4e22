// The stirrups of a column elevation segment: the joint, the confinement zones and the middle zone of a 3 m storey,
// the zone variants, and spacings of 0 or less, each on a segment whose bar lines the test writes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::BlockFindText;
using orv::testing::BlockHasLine;
using orv::testing::BlockTexts;

constexpr int32_t kStirrupBarColor = 500;

class ColumnElevationStirrups : public orv::testing::MainFrameAnalysisTest {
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
    column_->m_elevation = 0;
    column_->m_upperElevation = 0;
    left_ = AddBeam(plan_, {-5, 0}, {0, 0});
    right_ = AddBeam(plan_, {0, 0}, {5, 0});
    plan_->RegenerateAll();
    SetBars(16, 20, 10, 10);
    block_ = std::make_unique<CBlock>(plan_);
  }
  void TearDown() override {
    block_.reset();
    MainFrameAnalysisTest::TearDown();
  }

  void SetBars(int32_t corner, int32_t s1, int32_t s2, int32_t s3) {
    auto& v = column_->m_rebars.m_values;
    v[CColumnRebarRecord::CORNER_DIAMETER] = corner;
    v[CColumnRebarRecord::CORNER_COUNT] = 4;
    v[CColumnRebarRecord::TIE_DIAMETER] = 8;
    v[CColumnRebarRecord::TIE_SPACING] = s1;
    v[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = s2;
    v[CColumnRebarRecord::TIE_MIDDLE_SPACING] = s3;
  }
  // The column 40 x 40 from -3 to the storey top, beams 50 deep at the top on both sides, and its two bars 2.5 cm
  // inside its faces over its whole height.
  CColumnSegmentRecord Segment(double bottom = -3) {
    CColumnSegmentRecord s;
    s.m_column = column_;
    s.m_block = block_.get();
    s.m_columnTop = 0;
    s.m_columnBottom = bottom;
    s.m_faceA = s.m_aboveFaceA = s.m_belowFaceA = {-0.2, 0};
    s.m_faceB = s.m_aboveFaceB = s.m_belowFaceB = {0.2, 0};
    SetLeft(s, 0, -0.5);
    SetRight(s, 0, -0.5);
    s.m_baseLeftTop = s.m_baseLeftBottom = s.m_baseRightTop = s.m_baseRightBottom = bottom;
    s.m_barLines.Append(-0.175, bottom, -0.175, 0);
    s.m_barLines.Append(0.175, bottom, 0.175, 0);
    return s;
  }
  void SetLeft(CColumnSegmentRecord& s, double top, double bottom) {
    s.m_leftBeam = left_;
    s.m_leftTop = top;
    s.m_leftBottom = bottom;
  }
  void SetRight(CColumnSegmentRecord& s, double top, double bottom) {
    s.m_rightBeam = right_;
    s.m_rightTop = top;
    s.m_rightBottom = bottom;
  }
  static void RemoveBeam(CColumnSegmentRecord& s, bool left) {
    (left ? s.m_leftBeam : s.m_rightBeam) = nullptr;
    (left ? s.m_leftTop : s.m_rightTop) = s.m_columnTop;
    (left ? s.m_leftBottom : s.m_rightBottom) = s.m_columnTop;
  }

  // The stirrup step as a run does it, with "Kolon alt sarılma bölgesi &1.5 lb" as given.
  int32_t Draw(CColumnSegmentRecord& s, bool lbZone = false) {
    CColumnElevation run;
    run.m_bottomConfinementLb = lbZone;
    run.DrawStirrupZones(s.m_columnBottom, s);
    return run.m_stirrupCount;
  }
  // The levels of the stirrups drawn: rebar lines across from one bar to the other.
  std::vector<double> StirrupLevels() const {
    std::vector<double> levels;
    for (int32_t i = 0; i < block_->GetLineCount(); ++i) {
      const BlockLine& l = block_->GetLine(i);
      if (l.color == kStirrupBarColor && std::fabs(l.y1 - l.y2) < 1e-12) levels.push_back(l.y1);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
  }
  static void ExpectLevels(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    std::vector<double> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) EXPECT_NEAR(actual[i], sorted[i], 1e-9) << i;
  }
  static std::vector<double> Steps(double from, double step, int32_t n) {
    std::vector<double> levels;
    for (int32_t i = 1; i <= n; ++i) levels.push_back(from + step * i);
    return levels;
  }
  static std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels = BlockTexts(*block_, "Symbol");
    std::sort(labels.begin(), labels.end());
    return labels;
  }
  std::vector<std::string> Dimensions() const {
    std::vector<std::string> texts = BlockTexts(*block_, "Times New Roman");
    std::sort(texts.begin(), texts.end());
    return texts;
  }

  CDrawingWnd* plan_ = nullptr;
  CColumn* column_ = nullptr;
  CBeam* left_ = nullptr;
  CBeam* right_ = nullptr;
  std::unique_ptr<CBlock> block_;
};

TEST_F(ColumnElevationStirrups, A3MetreStoreyBetweenTwo50CmBeamsGetsItsJointTwoEndZonesAndItsMiddleZone) {
  CColumnSegmentRecord s = Segment();
  const int32_t count = Draw(s);
  // Hn = -0.5 - (-3) = 2.5; D = E = max(2.5/6, 0.5, 0.4) = 0.5; Lm = 1.5. The joint from -0.5 to 0 at s3 = 10: its
  // ends and 4 between; the bottom zone -3 to -2.5 and the top zone -1.0 to -0.5 at s2 = 10, 4 between each; the
  // middle zone 1.5 m at s1 = 20: ceil(7.5 - 1) = 7 stirrups at 1.5/8 = 18.75 cm.
  ExpectLevels(StirrupLevels(), Join({{0, -0.5, -1.0, -2.5, -3.0}, Steps(-0.5, 0.1, 4), Steps(-1.0, 0.1, 4),
                                      Steps(-2.5, 0.1875, 7), Steps(-3, 0.1, 4)}));
  // Placements: the joint's four ends (two at each beam level) and 4, the zones' ends 4, then 4 + 4 + 7.
  EXPECT_EQ(count, 27);
  // Every stirrup runs from one bar to the other.
  EXPECT_TRUE(BlockHasLine(*block_, -0.175, -1.1875, 0.175, -1.1875, kStirrupBarColor, 1e-9));
  // The middle zone says 8: the whole part of 1.5/0.2 - 1 = 6.5, plus 2; the others 0.5/0.1 - 1 + 2 = 6.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"6F8/10", "6F8/10", "6F8/10", "8F8/20"}));
  // Each label stands at the column's centre in its zone's middle gap.
  EXPECT_NE(BlockFindText(*block_, "8F8/20", -0.04, -2.5 + 3 * 0.1875 + 0.1875 / 2, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "6F8/10", -0.04, -2.75, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "6F8/10", -0.04, -0.65, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "6F8/10", -0.04, -0.25, 1e-9), nullptr);
  // The zones' dimensions at 0.2 beside face B, the overall one 0.2 further.
  EXPECT_NE(BlockFindText(*block_, "50", 0.39, -2.75, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "150", 0.39, -1.75, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "50", 0.39, -0.75, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "50", 0.39, -0.25, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "300", 0.59, -1.5, 1e-9), nullptr);
  EXPECT_EQ(Dimensions().size(), 5u);
  const BlockText* overall = BlockFindText(*block_, "300", 0.59, -1.5, 1e-9);
  ASSERT_NE(overall, nullptr);
  EXPECT_DOUBLE_EQ(overall->angle, 90);
  EXPECT_NEAR(overall->height, 0.038, 1e-12);
}

TEST_F(ColumnElevationStirrups, TheBottomZoneTakesOneAndAHalfAnchorageLengthsWhenTheSettingAsksForIt) {
  // A 20 mm corner bar: 1.5 lb exceeds the 0.5 m zone.
  SetBars(20, 20, 10, 10);
  const double zone = 1.5 * AnchorageLengthColumn(20);
  ASSERT_GT(zone, 0.5);
  ASSERT_LT(zone, 1.5);
  CColumnSegmentRecord s = Segment();
  Draw(s, true);
  const std::vector<double> levels = StirrupLevels();
  EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [&](double y) { return std::fabs(y - (-3 + zone)) < 1e-9; }));
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(std::lround(100 * zone)));
  EXPECT_NE(BlockFindText(*block_, text, 0.39, -3 + zone / 2, 1e-9), nullptr);
  // The middle zone shrinks by as much: from -3 + 1.5 lb to -1.0.
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(std::lround(100 * (2 - zone))));
  EXPECT_NE(BlockFindText(*block_, text, 0.39, (-3 + zone - 1.0) / 2, 1e-9), nullptr);
  // Off, the bottom zone keeps its 0.5 m.
  block_ = std::make_unique<CBlock>(plan_);
  CColumnSegmentRecord off = Segment();
  Draw(off, false);
  EXPECT_NE(BlockFindText(*block_, "150", 0.39, -1.75, 1e-9), nullptr);
}

TEST_F(ColumnElevationStirrups, AClearHeightTooShortForTwoMiddleSpacingsIsOneZoneAtTheConfinementSpacing) {
  // Hn = 1.3: D + E = 1.0 leaves 0.3 < 2 x 0.2.
  CColumnSegmentRecord s = Segment(-1.8);
  Draw(s);
  const std::vector<std::string> labels = Labels();
  // The joint's label and one zone from -1.8 to -0.5 at 10: 12 between, the label 13 - 1 + 2 = 14.
  EXPECT_EQ(labels, (std::vector<std::string>{"14F8/10", "6F8/10"}));
  EXPECT_NE(BlockFindText(*block_, "130", 0.39, -1.15, 1e-9), nullptr);
  ExpectLevels(StirrupLevels(), Join({{0, -0.5, -1.8}, Steps(-0.5, 0.1, 4), Steps(-1.8, 0.1, 12)}));
}

TEST_F(ColumnElevationStirrups, ABeamOnOneSideLendsItsLevelsToTheOther) {
  for (const bool leftOnly : {true, false}) {
    SCOPED_TRACE(leftOnly);
    block_ = std::make_unique<CBlock>(plan_);
    CColumnSegmentRecord s = Segment();
    RemoveBeam(s, !leftOnly);
    Draw(s);
    // The joint is stirruped over the beam's depth at s3 with its label, as between two beams.
    EXPECT_NE(BlockFindText(*block_, "6F8/10", -0.04, -0.25, 1e-9), nullptr);
    ExpectLevels(StirrupLevels(), Join({{0, -0.5, -1.0, -2.5, -3.0}, Steps(-0.5, 0.1, 4), Steps(-1.0, 0.1, 4),
                                        Steps(-2.5, 0.1875, 7), Steps(-3, 0.1, 4)}));
  }
}

TEST_F(ColumnElevationStirrups, BeamsOverlappingByLessThanTheJointSpacingRunTheTopZoneThroughTheJoint) {
  CColumnSegmentRecord s = Segment();
  SetRight(s, -0.45, -0.95);
  Draw(s);
  // Overlap -0.5 to -0.45 < 0.1: no joint stirrups of its own. Hn = -0.95 + 3 = 2.05, E = 0.5; the top zone runs
  // from the joint top 0 down to -1.45 at s2: ceil(14.5 - 1) = 14 between, at 1.45/15.
  ExpectLevels(StirrupLevels(), Join({{0, -1.45, -2.5, -3.0}, Steps(0, -1.45 / 15, 14), Steps(-2.5, 0.175, 5),
                                      Steps(-3, 0.1, 4)}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"15F8/10", "6F8/10", "6F8/20"}));
  // The top zone's dimension stands under the right beam, the beam's depth above it, the whole up to its top.
  EXPECT_NE(BlockFindText(*block_, "50", 0.39, -1.2, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "50", 0.39, -0.7, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(*block_, "255", 0.59, -3 + 2.55 / 2, 1e-9), nullptr);
}

TEST_F(ColumnElevationStirrups, EndZonesAreNeverShorterThanTheSectionAndARoundColumnCountsItsRadius) {
  struct Case {
    bool round;
    double size;  // the 60 cm square's longest edge, or the circle's radius
  };
  constexpr double kPi = 3.14159265358979323846;
  double at = 20;
  for (const Case& c : {Case{false, 0.6}, Case{true, 0.3}}) {
    SCOPED_TRACE(c.round);
    column_ = AddColumn(plan_, {at, 0}, 0.6, 0.6);
    at += 10;
    if (c.round) {
      column_->m_columnType = COLUMN_TYPE_POLYGON;
      column_->m_polygon.clear();
      for (int32_t i = 0; i < 30; ++i)
        column_->m_polygon.push_back({0.3 * std::cos(i * kPi / 15), 0.3 * std::sin(i * kPi / 15)});
      column_->AddNodePoints(30 - column_->GetPointCount());
      column_->SetOptionFlags(OPTION_CIRCLECOLUMN, true);
      column_->UpdatePoints();
      column_->RebuildGeometry();
      ASSERT_NEAR(GetMeanRadius(column_), 0.3, 1e-9);
    }
    SetBars(16, 20, 10, 10);
    block_ = std::make_unique<CBlock>(plan_);
    CColumnSegmentRecord s = Segment();
    Draw(s);
    // A 0.6 m square makes both end zones 0.6; a circle of radius 0.3 keeps them at 0.5.
    const double zone = c.round ? 0.5 : c.size;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(std::lround(100 * zone)));
    EXPECT_NE(BlockFindText(*block_, text, 0.39, -3 + zone / 2, 1e-9), nullptr);
    EXPECT_NE(BlockFindText(*block_, text, 0.39, -0.5 - zone / 2, 1e-9), nullptr);
  }
}

TEST_F(ColumnElevationStirrups, ALevelMeetingOneBarLineCountsAStirrupAndDrawsNone) {
  CColumnSegmentRecord s = Segment();
  CColumnElevation run;
  run.DrawStirrupAt(-0.2, s);
  EXPECT_EQ(run.m_stirrupCount, 1);
  EXPECT_EQ(StirrupLevels().size(), 1u);
  // Only the left bar reaches 0.5 above the storey top.
  CColumnSegmentRecord hook = Segment();
  hook.m_barLines.Append(-0.175, 0, -0.175, 0.5);
  run.DrawStirrupAt(0.3, hook);
  EXPECT_EQ(run.m_stirrupCount, 2);
  EXPECT_EQ(StirrupLevels().size(), 1u);
  // Meeting none counts nothing.
  run.DrawStirrupAt(0.8, hook);
  EXPECT_EQ(run.m_stirrupCount, 2);
}

TEST_F(ColumnElevationStirrups, ASpacingOfZeroOrLessPlacesNothingAtItAndLeavesTheRestOfTheSegment) {
  struct Case {
    int32_t s1, s2, s3;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, 10, 10, {"6F8/10", "6F8/10", "6F8/10"}},
      {20, 0, 10, {"6F8/10", "8F8/20"}},
      {20, 10, 0, {"6F8/10", "6F8/10", "8F8/20"}},
      {20, 10, -5, {"6F8/10", "6F8/10", "8F8/20"}},
      {-1, -1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s1 * 10000 + c.s2 * 100 + c.s3);
    SetBars(16, c.s1, c.s2, c.s3);
    block_ = std::make_unique<CBlock>(plan_);
    CColumnSegmentRecord s = Segment();
    Draw(s);
    EXPECT_EQ(Labels(), c.labels);
    // The ends of every zone and all five dimensions stay.
    const std::vector<double> levels = StirrupLevels();
    for (double y : {0.0, -0.5, -1.0, -2.5, -3.0})
      EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [y](double l) { return std::fabs(l - y) < 1e-9; })) << y;
    EXPECT_EQ(Dimensions(), (std::vector<std::string>{"150", "300", "50", "50", "50"}));
  }
}

}  // namespace
