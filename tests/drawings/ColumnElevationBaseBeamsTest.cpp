// The beams of the storey below in a column elevation, on the three-storey building: their stirrups with the
// confinement zone next to the column, their spacing texts, their bars' ends in the joint, and the marks of the first
// stirrup, against lengths worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "design/Rules.h"
#include "drafting/Block.h"
#include "drawings/ColumnElevation.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "tests/drawings/ColumnElevationFixture.h"

namespace {

using orv::testing::BlockFindText;
using orv::testing::BlockHasLine;

constexpr int32_t kBaseRebar = 500;

class ColumnElevationBaseBeams : public orv::testing::ColumnElevationBuildingTest {
 protected:
  void SetUp() override {
    ColumnElevationBuildingTest::SetUp();
    g_designSettings->m_beam.m_cover = 3;
  }
  // The base beams K1 and K2 of the storey below with their bars and stirrup spacings.
  void BaseBars(CBeam* beam, int32_t spacing) {
    auto& v = beam->m_rebars.m_values;
    v[CRebarRecord::STRAIGHT_DIAMETER] = 14;
    v[CRebarRecord::STRAIGHT_COUNT] = 3;
    v[CRebarRecord::THROUGH_DIAMETER] = 14;
    v[CRebarRecord::THROUGH_COUNT] = 2;
    v[CRebarRecord::STIRRUP_DIAMETER] = 8;
    v[CRebarRecord::STIRRUP_SPACING] = spacing;
  }
  // The middle storey's segment of the column.
  const CColumnSegmentRecord* Draw(CColumnElevation& run, const CColumn* column) {
    run.DrawStorey(storeys_[1].plan);
    const auto segments = SegmentsOf(run, column);
    return segments.size() == 1 ? segments[0] : nullptr;
  }
  // The x of the stirrups (vertical rebar lines from 3 cm over the bottom to 3 cm under the top) between x0 and x1.
  static std::vector<double> Stirrups(const CBlock& block, double x0, double x1, double top, double bottom) {
    std::vector<double> xs;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      if (l.color != kBaseRebar || std::fabs(l.x1 - l.x2) > 1e-12 || l.x1 < x0 - 1e-9 || l.x1 > x1 + 1e-9) continue;
      const double lo = std::min(l.y1, l.y2);
      const double hi = std::max(l.y1, l.y2);
      if (std::fabs(lo - (bottom + 0.03)) < 1e-9 && std::fabs(hi - (top - 0.03)) < 1e-9) xs.push_back(l.x1);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  static void ExpectXs(const std::vector<double>& actual, std::vector<double> expected) {
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
  }
  // The texts at a stub's mid-height.
  static std::vector<std::string> SpacingTexts(const CBlock& block, double x0, double x1) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block.GetTextCount(); ++i) {
      const BlockText& t = block.GetText(i);
      if (std::fabs(t.y - (-3.25)) < 1e-9 && t.x > x0 && t.x < x1 && t.text) texts.emplace_back(t.text);
    }
    return texts;
  }
};

TEST_F(ColumnElevationBaseBeams, ALongChainHasItsConfinementZoneAtHalfTheSpacingAndTheRestAtTheSpacing) {
  Building();
  BaseBars(storeys_[2].k1, 10);
  BaseBars(storeys_[2].k2, 10);
  CColumnElevation run;
  const CColumnSegmentRecord* s = Draw(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  const CBlock& block = *s->m_block;
  // K1 below: F = 4.8, a 1.5 m stub from 3.3. The zone 2 h = 1.0 at 5 cm: its ends at 3.8 and 4.75 and
  // ceil(1.0/0.05 - 1) = 19 between at 0.95/20; the rest 0.5 at 10 cm: its ends 3.3 and 3.8 and 4 between.
  std::vector<double> expected = {3.3, 3.4, 3.5, 3.6, 3.7, 3.8, 4.75};
  for (int32_t i = 1; i <= 19; ++i) expected.push_back(3.8 + 0.0475 * i);
  ExpectXs(Stirrups(block, 3.2, 4.8, -3, -3.5), expected);
  // The bars along the stub, 3 cm inside.
  EXPECT_TRUE(BlockHasLine(block, 3.3, -3.47, 4.8, -3.47, kBaseRebar, 1e-9));
  EXPECT_TRUE(BlockHasLine(block, 3.3, -3.03, 4.8, -3.03, kBaseRebar, 1e-9));
  // The texts s/2 and s: between the last stirrup of the zone and the one at 5 cm, and between the rest's first two.
  EXPECT_NE(BlockFindText(block, "5", (3.8 + 0.0475 * 19 + 4.75) / 2, -3.25, 1e-9), nullptr);
  EXPECT_NE(BlockFindText(block, "10", 3.45, -3.25, 1e-9), nullptr);
  EXPECT_TRUE(BlockHasLine(block, 4.7025 - 0.04, -3.25, 4.75 + 0.04, -3.25, 10, 1e-9));
  // The "5" under the beam: from the face 5 cm out, with its ticks.
  const BlockText* mark = BlockFindText(block, "5", 4.775, -3.6, 1e-9);
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(BlockHasLine(block, 4.73, -3.6, 4.82, -3.6, 10, 1e-9));
  EXPECT_TRUE(BlockHasLine(block, 4.75, -3.62, 4.75, -3.58, 10, 1e-9));
  // And mirrored on the right: the zone from 5.25 to 6.2, the rest to 6.7.
  std::vector<double> right = {5.25, 6.2, 6.3, 6.4, 6.5, 6.6, 6.7};
  for (int32_t i = 1; i <= 19; ++i) right.push_back(6.2 - 0.0475 * i);
  ExpectXs(Stirrups(block, 5.2, 6.8, -3, -3.5), right);
  EXPECT_NE(BlockFindText(block, "5", 5.225, -3.6, 1e-9), nullptr);
}

TEST_F(ColumnElevationBaseBeams, AShortChainOrACantileverIsAllAtHalfTheSpacing) {
  Building();
  // K2 below with stirrups at 150 cm: its chain (4.6 m clear) is shorter than 4 x 0.5 + 3.0, so its stub is h long;
  // its clear span is below 4 (0.75 + 0.5), so the whole stub is the zone: no stirrup between its ends at 75 cm.
  BaseBars(storeys_[2].k1, 10);
  BaseBars(storeys_[2].k2, 150);
  // A cantilever K6 beyond S3 below, 3.8 m clear from S3's face: long enough for a 1.5 m stub, all of it the zone.
  CBeam* k6 = Beam(storeys_[2].plan, {10, 0}, {14, 0}, "K6");
  BaseBars(k6, 10);
  k6->SetOptionFlags(OPTION_RCONSOLE, true);
  storeys_[2].plan->RegenerateAll();
  ASSERT_TRUE(IsRightCantilever(k6));
  storeys_[1].s3->m_upperElevation = 0;
  CColumnElevation run;
  const CColumnSegmentRecord* s = Draw(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->m_baseRightEnd, 5.7, 1e-9);
  ExpectXs(Stirrups(*s->m_block, 5.2, 5.8, -3, -3.5), {5.25, 5.7});
  EXPECT_EQ(SpacingTexts(*s->m_block, 5.2, 5.8), (std::vector<std::string>{"75"}));

  const auto at = SegmentsOf(run, storeys_[1].s3);
  ASSERT_EQ(at.size(), 1u);
  ASSERT_EQ(at[0]->m_baseRightBeam, k6);
  // From 10.25 to 11.7 at 5 cm: ceil(1.5/0.05 - 1) = 29 between at 1.45/30, one text, no rest.
  std::vector<double> expected = {10.25, 11.7};
  for (int32_t i = 1; i <= 29; ++i) expected.push_back(11.7 - 1.45 / 30 * i);
  ExpectXs(Stirrups(*at[0]->m_block, 10.2, 11.8, -3, -3.5), expected);
  EXPECT_EQ(SpacingTexts(*at[0]->m_block, 10.2, 11.8), (std::vector<std::string>{"5"}));
}

TEST_F(ColumnElevationBaseBeams, ABeamContinuingThroughTheJointRunsItsBarsOnClippedAtTheFarStub) {
  Building();
  BaseBars(storeys_[2].k1, 10);
  BaseBars(storeys_[2].k2, 150);
  ASSERT_FALSE(SupportAnchorsBars(storeys_[2].k1, 1, 4));
  ASSERT_FALSE(SupportAnchorsBars(storeys_[2].k1, 1, 3));
  CColumnElevation run;
  const CColumnSegmentRecord* s = Draw(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  // No outline line at the bars' levels (the faces stop at the beams' tops, the stub below starts under them): K1's
  // bars run to the right face and a 14 mm anchorage beyond, cut at the end of K2's 0.5 m stub.
  const double lb = AnchorageLengthBeam(14);
  const double end = std::min(5.2 + lb, 5.7);
  EXPECT_TRUE(BlockHasLine(*s->m_block, 4.8, -3.47, end, -3.47, kBaseRebar, 1e-9));
  EXPECT_TRUE(BlockHasLine(*s->m_block, 4.8, -3.03, end, -3.03, kBaseRebar, 1e-9));
  // K2's run the other way to 4.8 - lb, within K1's 1.5 m stub.
  EXPECT_TRUE(BlockHasLine(*s->m_block, 5.2, -3.47, 4.8 - lb, -3.47, kBaseRebar, 1e-9));
}

TEST_F(ColumnElevationBaseBeams, PlainSteelHooksEveryBarEndAndRibbedSteelNone) {
  for (const int32_t grade : {220, 420}) {
    SCOPED_TRACE(grade);
    Building();
    for (auto& g : g_designSettings->m_project.m_steelClasses) g = grade;
    BaseBars(storeys_[2].k1, 10);
    BaseBars(storeys_[2].k2, 10);
    CColumnElevation run;
    const CColumnSegmentRecord* s = Draw(run, storeys_[1].s2);
    ASSERT_NE(s, nullptr);
    const double x = 5.2 + AnchorageLengthBeam(14);
    ASSERT_LT(x, 6.7);
    // The bottom bar's end bends up and back by 4 cm, the top bar's down and back.
    EXPECT_EQ(BlockHasLine(*s->m_block, x, -3.47, x - 0.04, -3.43, kBaseRebar, 1e-9), grade == 220);
    EXPECT_EQ(BlockHasLine(*s->m_block, x, -3.03, x - 0.04, -3.07, kBaseRebar, 1e-9), grade == 220);
    TearDown();
    SetUp();
  }
}

TEST_F(ColumnElevationBaseBeams, WithoutBaseBeamsNothingIsDrawnAndASpacingOfZeroKeepsTheFixedStirrups) {
  Building();
  // The base storey has nothing below it.
  CColumnElevation base;
  base.DrawStorey(storeys_[2].plan);
  const auto bottom = SegmentsOf(base, storeys_[2].s2);
  ASSERT_EQ(bottom.size(), 1u);
  CColumnSegmentRecord copy = *bottom[0];
  const int32_t lines = copy.m_block->GetLineCount();
  const int32_t texts = copy.m_block->GetTextCount();
  base.DrawBaseBeamStirrups(copy);
  base.DrawBaseBeamBars(copy);
  base.DrawFaceOffsetMarks(copy);
  EXPECT_EQ(copy.m_block->GetLineCount(), lines);
  EXPECT_EQ(copy.m_block->GetTextCount(), texts);

  BaseBars(storeys_[2].k1, 0);
  BaseBars(storeys_[2].k2, -5);
  CColumnElevation run;
  const CColumnSegmentRecord* s = Draw(run, storeys_[1].s2);
  ASSERT_NE(s, nullptr);
  // The zone's ends at F - 2 h and 5 cm from the face, the rest's far end; the bars stay; no spacing text.
  ExpectXs(Stirrups(*s->m_block, 3.2, 4.8, -3, -3.5), {3.3, 3.8, 4.75});
  ExpectXs(Stirrups(*s->m_block, 5.2, 6.8, -3, -3.5), {5.25, 6.2, 6.7});
  EXPECT_TRUE(SpacingTexts(*s->m_block, 3.2, 6.8).empty());
  EXPECT_TRUE(BlockHasLine(*s->m_block, 3.3, -3.47, 4.8, -3.47, kBaseRebar, 1e-9));
}

}  // namespace
