// The foundation elevations on small plans built for each case: the part records of a line, its supports, its
// dimension chains and the cross-section of its first chain, all worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "drafting/Block.h"
#include "drawings/FoundationElevation.h"
#include "drawings/RebarShape.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/PlatformTest.h"
#include "structure/Column.h"
#include "structure/MemberChains.h"
#include "structure/MemberNames.h"
#include "structure/StripFoundation.h"
#include "tests/drawings/ColumnElevationFixture.h"
#include "tests/drawings/FoundationElevationFixture.h"

namespace {

class FoundationElevation : public orv::testing::FoundationElevationTest {};

using Strings = std::vector<std::string>;

TEST_F(FoundationElevation, OneChainBetweenTwoColumnsIsSupportChainSupportWithItsZonesDimensioned) {
  Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  const auto drawing = Line(strip);
  const auto& parts = drawing->Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].kind, FOUNDATION_PART_SUPPORT);
  EXPECT_EQ(parts[1].kind, FOUNDATION_PART_CHAIN);
  EXPECT_EQ(parts[2].kind, FOUNDATION_PART_SUPPORT);
  EXPECT_EQ(parts[1].member, strip);
  EXPECT_TRUE(parts[1].columnAtStart && parts[1].columnAtEnd);
  // The columns' widths along the line, and the chain between their faces.
  EXPECT_NEAR(parts[0].length, 0.4, 1e-9);
  EXPECT_NEAR(parts[1].length, 5.6, 1e-9);
  EXPECT_NEAR(parts[2].length, 0.4, 1e-9);
  EXPECT_NEAR(parts[1].height, 0.8, 1e-12);

  // The lowest thing drawn is the section cut's foot at -0.85: the chains at -0.95 and -1.05.
  const CBlock& block = *drawing->LineBlock();
  EXPECT_EQ(TextsAt(block, -1.05 + 0.01, "Times New Roman"), (Strings{"40", "560", "40"}));
  // 5.6 >= 2 x 1.6 + 0.6: the two column zones of 2h and the rest between them; each column is split at its axis.
  EXPECT_EQ(TextsAt(block, -0.95 + 0.01, "Times New Roman"), (Strings{"20", "20", "160", "160", "240", "20", "20"}));
  EXPECT_NEAR(parts[0].axisDistance, 0.2, 1e-9);
  EXPECT_NEAR(parts[2].axisDistance, 0.2, 1e-9);
  EXPECT_NEAR(drawing->m_lowerTextLine, -0.85 - 0.2 - 0.05 - 0.21, 1e-12);
}

TEST_F(FoundationElevation, AChainShorterThanItsColumnZonesAndTheirMarginShowsOnlyItsTotal) {
  Column({0, 0}, "S1");
  Column({3, 0}, "S2");
  const auto drawing = Line(Strip({0, 0}, {3, 0}, "TK1"));
  // 2.6 < 2 x 1.6 + 0.6.
  const CBlock& block = *drawing->LineBlock();
  EXPECT_EQ(TextsAt(block, -0.95 + 0.01, "Times New Roman"), (Strings{"20", "20", "260", "20", "20"}));
}

TEST_F(FoundationElevation, AFreeLineEndIsAZeroWidthSupportTheDimensionChainsSkip) {
  Column({0, 0}, "S1");
  const auto drawing = Line(Strip({0, 0}, {6, 0}, "TK1"));
  const auto& parts = drawing->Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts[2].freeEnd);
  EXPECT_EQ(parts[2].length, 0);
  EXPECT_FALSE(parts[1].columnAtEnd);
  const CBlock& block = *drawing->LineBlock();
  const Strings totals = TextsAt(block, -1.05 + 0.01, "Times New Roman");
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0], "40");
  // The chain reaches the footing's end, and its free end is closed by a vertical line.
  EXPECT_TRUE(orv::testing::BlockHasLine(block, 0.4 + parts[1].length, -0.8, 0.4 + parts[1].length, 0, 5));
}

TEST_F(FoundationElevation, AColumnSupportsStubStirrupsAndLabelsWorkedByHand) {
  CColumn* s1 = Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  const auto drawing = Line(Strip({0, 0}, {6, 0}, "TK1"));
  const CBlock& block = *drawing->LineBlock();
  // The stub: 0.1 above the chain's top, down to its bottom.
  EXPECT_TRUE(orv::testing::BlockHasLine(block, 0, 0.1, 0.4, 0.1, 5));
  EXPECT_TRUE(orv::testing::BlockHasLine(block, 0, -0.8, 0.4, -0.8, 5));
  EXPECT_NEAR(drawing->m_stubTopAtEnd, 0.1, 1e-12);
  // Every 8 cm from the top, down to 2 x 0.4 below it but not below -0.8 + 0.05: 0, -0.08, ..., -0.72.
  const std::vector<double> levels = BarLinesAcross(block, 0.025, 0.375);
  ASSERT_EQ(levels.size(), 10u);
  for (size_t i = 0; i < levels.size(); ++i) EXPECT_NEAR(levels[i], -0.08 * static_cast<double>(i), 1e-9);
  EXPECT_EQ(drawing->m_stubStirrupCount, 20);
  // The labels, right-aligned 5 cm left of the stub, from 5 th + 0.2 above the chain down by 1.5 th.
  std::string name;
  GetMemberDisplayName(s1, name);
  const double th = 0.075;
  EXPECT_NE(orv::testing::BlockFindText(block, name + " 40/40", -0.05, 5 * th + 0.2, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(block, "4F16", -0.05, 3.5 * th + 0.2, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(block, "4F14", -0.05, 2 * th + 0.2, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(block, "F8/10/8/15", -0.05, 0.5 * th + 0.2, 1e-9), nullptr);
}

TEST_F(FoundationElevation, AStubStirrupSpacingOfZeroOrLessPlacesNoneAndLeavesTheRest) {
  for (int32_t spacing : {0, -5}) {
    SCOPED_TRACE(spacing);
    const double y = spacing * 2.0;
    CColumn* s1 = Column({0, y}, "S1");
    CColumn* s2 = Column({6, y}, "S2");
    for (CColumn* column : {s1, s2}) {
      column->m_rebars.m_values[CColumnRebarRecord::TIE_CONFINEMENT_SPACING] = spacing;
    }
    const auto drawing = Line(Strip({0, y}, {6, y}, "TK1"));
    EXPECT_EQ(drawing->m_stubStirrupCount, 0);
    const CBlock& block = *drawing->LineBlock();
    EXPECT_TRUE(BarLinesAcross(block, 0.025, 0.375).empty());
    // The columns' bars without their ties, then the chain's web bars.
    EXPECT_EQ(orv::testing::BlockTexts(block, "Symbol"), (Strings{"4F16", "4F14", "4F16", "4F14", "2F10"}));
    EXPECT_EQ(drawing->Parts().size(), 3u);
  }
}

TEST_F(FoundationElevation, ACrossingBeamAtSixtyDegreesIsABoxOfItsWidthOverTheSine) {
  Column({0, 0}, "S1");
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  const double dx = std::cos(M_PI / 3) * 2, dy = std::sin(M_PI / 3) * 2;
  Strip({6 - dx, -dy}, {6, 0}, "TK2");
  Strip({6, 0}, {6 + dx, dy}, "TK2");
  const auto drawing = Line(strip);
  const auto& parts = drawing->Parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_FALSE(parts[2].freeEnd);
  EXPECT_NEAR(parts[2].length, 0.5 * 1.1547005383792515, 1e-9);
  const double x0 = 0.4 + parts[1].length;
  const CBlock& block = *drawing->LineBlock();
  EXPECT_TRUE(orv::testing::BlockHasLine(block, x0, -0.8, x0 + parts[2].length, -0.8, 5, 1e-9));
  EXPECT_TRUE(orv::testing::BlockHasLine(block, x0, 0, x0 + parts[2].length, 0, 5, 1e-9));
}

TEST_F(FoundationElevation, AWebWiderThanTwiceTheStirrupLegWidthDrawsThreeStirrupShapes) {
  struct Case {
    double web;
    int32_t shapes;
  };
  double y = 0;
  for (const Case& c : {Case{0.3, 1}, Case{0.5, 2}, Case{0.9, 3}}) {
    SCOPED_TRACE(c.web);
    y += 5;
    Column({0, y}, "S1");
    CStripFoundation* strip = Strip({0, y}, {6, y}, "TK1");
    strip->m_thickness = c.web;
    strip->m_delta = c.web / 2;
    const auto drawing = Line(strip);
    const CBlock* section = SectionOf(*drawing);
    ASSERT_NE(section, nullptr);
    int32_t shapes = 0;
    for (int32_t i = 0; i < section->GetObjectCount(); ++i)
      if (section->GetObject(i)->GetKind() == KIND_REBAR_SHAPE) ++shapes;
    EXPECT_EQ(shapes, c.shapes);
  }
}

TEST_F(FoundationElevation, TheSectionsFlangeBarsHeightsAndWebBarsWorkedByHand) {
  Column({0, 0}, "S1");
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  strip->m_height = 1.2;
  const auto drawing = Line(strip);
  const CBlock* section = SectionOf(*drawing);
  ASSERT_NE(section, nullptr);
  // The section starts 0.3 beyond the line's end: the support of 0.4, the chain to the footing's end, no free end.
  const double x0 = 0.4 + drawing->Parts()[1].length + 0.3, b = -1.2, c = 0.05;
  // n = max(ceil((0.4 - 0.05) / 0.2) + 1, 2) = 3 bars a flange, n - 1 drawn and labelled, 0.39 / 2 apart.
  std::vector<double> left, right;
  for (int32_t i = 0; i < section->GetCircleCount(); ++i) {
    const BlockCircle& circle = section->GetCircle(i);
    if (std::fabs(circle.radius - 0.005) > 1e-12 || std::fabs(circle.cy - (b + c + 0.005)) > 1e-9) continue;
    (circle.cx < x0 + 0.4 ? left : right).push_back(circle.cx);
  }
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_NEAR(left[0], x0 + c + 0.005, 1e-9);
  EXPECT_NEAR(left[1], x0 + c + 0.005 + 0.195, 1e-9);
  const double xr = x0 + 0.4 + 0.5 - c;
  EXPECT_NEAR(right[0], xr + 0.005 + 0.195, 1e-9);
  EXPECT_NEAR(right[1], xr + 0.005 + 0.39, 1e-9);
  EXPECT_NE(orv::testing::BlockFindText(*section, "2F10", x0 + c + 0.03, b + c + 0.02, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(*section, "2F10", xr + 0.03, b + c + 0.02, 1e-9), nullptr);

  // The heights 30, 30, 40, 40 and 120 sorted: 30, then 10 up to the web face, then 80 to the top; 120 outside.
  Strings heights;
  for (int32_t i = 0; i < section->GetTextCount(); ++i) {
    const BlockText& t = section->GetText(i);
    if (t.text && std::fabs(t.angle - 90) < 1e-9) heights.emplace_back(t.text);
  }
  EXPECT_EQ(heights, (Strings{"120", "30", "10", "80"}));

  // The web bars: 1.2 m deep reaches the third tier of rows (0.6, 0.9 and 1.2 m); without bottom bars the web area
  // is 0 and the smallest diameter, 10, is taken. Two bars a row, at 1.2 / 4 apart from the top, each labelled 2F10
  // 3 cm right of its left bar's edge: x0 + 0.4 + 0.05 + 2 x 0.005 + 0.03.
  const double webLabelX = x0 + 0.4 + c + 0.01 + 0.03;
  for (double y : {-0.3, -0.6, -0.9}) {
    SCOPED_TRACE(y);
    EXPECT_NE(orv::testing::BlockFindText(*section, "2F10", webLabelX, y + 0.005, 1e-9), nullptr);
    int32_t bars = 0;
    for (int32_t i = 0; i < section->GetCircleCount(); ++i) {
      const BlockCircle& circle = section->GetCircle(i);
      if (std::fabs(circle.cy - y) < 1e-9 && std::fabs(circle.radius - 0.005) < 1e-12) ++bars;
    }
    EXPECT_EQ(bars, 2);
  }
  int32_t webLabels = 0;
  for (int32_t i = 0; i < section->GetTextCount(); ++i)
    webLabels += std::fabs(section->GetText(i).x - webLabelX) < 1e-9;
  EXPECT_EQ(webLabels, 3);
}

// A left cantilever TK2 of 1.5 m before the column S1 leans on TK1 (S1 to S2): the line starts with it, and its
// section carries TK1's bottom and first top group and the web bars TK1's bottom bars give, with its own second top
// group. TK1: bottom 5F16, top 4F14, bent 3F20; TK2: bottom 3F12, top 2F12, bent 2F14.
TEST_F(FoundationElevation, ACantileverSectionTakesItsBottomAndWebBarsFromTheFoundationItLeansOn) {
  Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  CStripFoundation* span = Strip({0, 0}, {6, 0}, "TK1");
  CStripFoundation* cantilever = Strip({-1.5, 0}, {0, 0}, "TK2");
  cantilever->SetOptionFlags(OPTION_LCONSOLE, true);
  const auto bars = [](CStripFoundation* strip, std::array<int32_t, 6> groups) {
    auto& v = strip->m_rebars.m_bars.m_values;
    v[CRebarRecord::STRAIGHT_COUNT] = groups[0];
    v[CRebarRecord::STRAIGHT_DIAMETER] = groups[1];
    v[CRebarRecord::THROUGH_COUNT] = groups[2];
    v[CRebarRecord::THROUGH_DIAMETER] = groups[3];
    v[CRebarRecord::BENT_COUNT] = groups[4];
    v[CRebarRecord::BENT_DIAMETER] = groups[5];
  };
  bars(span, {5, 16, 4, 14, 3, 20});
  bars(cantilever, {3, 12, 2, 12, 2, 14});
  const auto drawing = Line(cantilever);
  ASSERT_TRUE(IsFoundationLeftCantilever(cantilever));
  const auto& parts = drawing->Parts();
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[1].member, cantilever);
  EXPECT_EQ(parts[3].member, span);
  const CBlock* section = SectionOf(*drawing);
  ASSERT_NE(section, nullptr);
  double x0 = 0.3;
  for (const FoundationElevationPart& part : parts) x0 += part.length;
  const double u = 0.4, w = 0.5, c = 0.05, b = -0.8, sth = 0.038;

  // Bottom 5F16 and, from g = 2 x 5 x 2.01 x 0.08 = 1.61 cm2 (over 1.57, up to 2.26 in the one tier 0.8 m reaches),
  // one row of 2F12 at mid-depth; the flanges' 2F10; top 4F14 of TK1 and 2F14 of TK2.
  EXPECT_EQ(orv::testing::BlockTexts(*section, "Symbol"), (Strings{"5F16", "2F12", "2F10", "2F10", "4F14", "2F14"}));
  EXPECT_NE(orv::testing::BlockFindText(*section, "5F16", x0 + u + c + 0.03, b + c + sth + 0.01, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(*section, "2F12", x0 + u + c + 0.006 + 0.006 + 0.03, -0.4 + 0.006, 1e-9),
            nullptr);
  EXPECT_NE(orv::testing::BlockFindText(*section, "4F14", x0 + u - 0.03, 0, 1e-9), nullptr);
  EXPECT_NE(orv::testing::BlockFindText(*section, "2F14", x0 + u - 0.03, -sth - 0.01, 1e-9), nullptr);
  // Five bottom bars of 8 mm radius from face to face, 0.384 / 4 apart; six top bars of the larger 14 mm.
  std::vector<double> bottom, top;
  for (int32_t i = 0; i < section->GetCircleCount(); ++i) {
    const BlockCircle& circle = section->GetCircle(i);
    if (std::fabs(circle.radius - 0.008) < 1e-12 && std::fabs(circle.cy - (b + c + 0.008)) < 1e-9)
      bottom.push_back(circle.cx);
    if (std::fabs(circle.radius - 0.007) < 1e-12 && std::fabs(circle.cy - (-c - 0.007)) < 1e-9)
      top.push_back(circle.cx);
  }
  ASSERT_EQ(bottom.size(), 5u);
  for (size_t i = 0; i < bottom.size(); ++i) EXPECT_NEAR(bottom[i], x0 + u + c + 0.008 + 0.096 * i, 1e-9) << i;
  ASSERT_EQ(top.size(), 6u);
  EXPECT_NEAR(top.front(), x0 + u + c + 0.007, 1e-9);
  EXPECT_NEAR(top.back(), x0 + u + w - c - 0.007, 1e-9);
}

// A tail TKA from x = -5 into a ring of 5 m strips TK1 to TK4 round a square of columns, the last two turned round
// so that each starts where the one before ends, with strips continuing up to 90 degrees: the line is TKA, TK1,
// TK2, TK3, TK4 and ends where TK4 meets TK1 again, with the column there as its last support. Each chain is
// unrolled at its own length between the column faces, 5 - 0.4 = 4.6, and each column cut 0.4 wide along it.
TEST_F(FoundationElevation, ARingOfAlignedStripsEndsTheLineWhereItClosesWithItsLastSupport) {
  g_designSettings->m_project.m_continuityAngle = 90;
  for (Point2D at : {Point2D{-5, 0}, Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 5}, Point2D{0, 5}}) Column(at, "S1");
  CStripFoundation* tail = Strip({-5, 0}, {0, 0}, "TKA");
  Strip({0, 0}, {5, 0}, "TK1");
  Strip({5, 0}, {5, 5}, "TK2");
  for (CStripFoundation* turned : {Strip({0, 5}, {5, 5}, "TK3"), Strip({0, 0}, {0, 5}, "TK4")})
    turned->SetOptionFlags(OPTION_REVERSED, true);
  Regenerate();
  auto drawing = std::make_unique<CFoundationElevationDrawing>();
  drawing->DrawStorey(plan_);
  ASSERT_EQ(drawing->Blocks().GetCount(), 1);
  const auto& parts = drawing->Parts();
  ASSERT_EQ(parts.size(), 11u);
  std::vector<std::string> chains;
  for (size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].kind, i % 2 ? FOUNDATION_PART_CHAIN : FOUNDATION_PART_SUPPORT);
    if (i % 2) chains.emplace_back(parts[i].member->m_entityId);
  }
  EXPECT_EQ(parts[1].member, tail);
  // The column where the ring closes.
  EXPECT_FALSE(parts.back().freeEnd);
  EXPECT_NEAR(parts.back().length, 0.4, 1e-9);
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(parts[i].length, i % 2 ? 4.6 : 0.4, 1e-9) << i;
  EXPECT_EQ(chains, (Strings{"TKA", "TK1", "TK2", "TK3", "TK4"}));
}

TEST_F(FoundationElevation, ADistributionSpacingOfZeroDrawsNoFlangeBarsAndFinishes) {
  g_designSettings->m_foundation.m_maxDistributionSpacing = 0;
  Column({0, 0}, "S1");
  const auto drawing = Line(Strip({0, 0}, {6, 0}, "TK1"));
  const CBlock* section = SectionOf(*drawing);
  ASSERT_NE(section, nullptr);
  const double b = -0.8, c = 0.05;
  for (int32_t i = 0; i < section->GetCircleCount(); ++i) {
    const BlockCircle& circle = section->GetCircle(i);
    EXPECT_FALSE(std::fabs(circle.radius - 0.005) < 1e-12 && std::fabs(circle.cy - (b + c + 0.005)) < 1e-9);
  }
  for (int32_t i = 0; i < section->GetTextCount(); ++i)
    EXPECT_GT(std::fabs(section->GetText(i).y - (b + c + 0.02)), 1e-9) << section->GetText(i).text;
  // The outline and the dimensions stay.
  EXPECT_GE(section->GetLineCount(), 8);
  EXPECT_FALSE(orv::testing::BlockTexts(*section, "Times New Roman").empty());
}

TEST_F(FoundationElevation, TheMeasuringRunShowsNoWindowAndLeavesNoneBehind) {
  Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  const int32_t before = project_->GetFreeWindowCount();
  CLinkedList* items = CollectFoundationElevationRebars();
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(project_->GetFreeWindowCount(), before);
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
  while (void* item = items->RemoveHead()) std::free(item);
  items->Free();
}

}  // namespace
