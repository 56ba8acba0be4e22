// The bars of the foundation elevations on small plans: stirrup places by the web's width, the flange bars, the
// stirrup mark, the web bars, the starter bars of the columns and the items' lengths by their kinds, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "design/Bars.h"
#include "design/Rules.h"
#include "drawings/RebarShape.h"
#include "drawings/FoundationBeamBars.h"
#include "foundation/Distances.h"
#include "foundation/LinkedList.h"
#include "model/ElementMeasures.h"
#include "resources/drawings.h"
#include "structure/BuildingContour.h"
#include "tests/drawings/FoundationElevationFixture.h"

namespace {

struct Item {
  int32_t role, diameter, count;
  double length;
  double c[REBAR_ITEM_COMPONENTS];
};

class FoundationBeamBars : public orv::testing::FoundationElevationTest {
 protected:
  // A strip from (0, y) to (6, y) with Ø10/20 stirrups, alone.
  CStripFoundation* Alone(double y = 0) {
    CStripFoundation* strip = Strip({0, y}, {6, y}, "TK1");
    auto& v = strip->m_rebars.m_bars.m_values;
    v[CRebarRecord::STIRRUP_DIAMETER] = 10;
    v[CRebarRecord::STIRRUP_SPACING] = 20;
    return strip;
  }
  // The items of a measuring run over the strip's line, copied; the list is freed.
  std::vector<Item> Measure(CStripFoundation* strip) {
    Regenerate();
    CLinkedList results;
    {
      CFoundationElevationDrawing drawing(&results);
      drawing.DrawFoundationLine(strip);
    }
    std::vector<Item> items;
    while (auto* r = static_cast<RebarQuantityItem*>(results.RemoveHead())) {
      Item item{r->role, r->diameter, r->count, r->length, {}};
      for (int32_t k = 0; k < REBAR_ITEM_COMPONENTS; ++k) item.c[k] = r->components[k];
      items.push_back(item);
      std::free(r);
    }
    return items;
  }
  static std::vector<Item> Of(const std::vector<Item>& items, int32_t role) {
    std::vector<Item> out;
    for (const Item& item : items)
      if (item.role == role) out.push_back(item);
    return out;
  }
  static double ChainLength(const CStripFoundation* strip) {
    Segment2D extent{};
    GetFoundationChainExtent(strip, extent);
    return PointDistance2D(extent.p1, extent.p2);
  }
  static bool HasLine(const CBlock& block, double x1, double y1, double x2, double y2) {
    for (int32_t i = 0; i < block.GetLineCount(); ++i) {
      const BlockLine& l = block.GetLine(i);
      if (std::fabs(l.x1 - x1) < 1e-9 && std::fabs(l.y1 - y1) < 1e-9 && std::fabs(l.x2 - x2) < 1e-9 &&
          std::fabs(l.y2 - y2) < 1e-9)
        return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(FoundationBeamBars, StirrupsArePlacedOneTwoOrThreeSideBySideByTheWebsWidth) {
  struct Case {
    double web;
    int32_t perPlace;
    double width;  // of one stirrup: the web less the covers, two thirds of it for two, half for three
  };
  // Against the 0.4 of the foundation settings; cover 5 cm. The section draws two stirrups over the web's inner
  // 0.4 m as two of 0.267 m a third apart, three of 0.8 m as three of 0.4 m.
  const Case cases[] = {{0.3, 1, 0.2}, {0.5, 2, 2 * 0.4 / 3}, {0.9, 3, 0.8 / 2}};
  double y = 0;
  for (const Case& c : cases) {
    CStripFoundation* strip = Alone(y);
    y += 10;
    strip->m_thickness = c.web;
    strip->m_delta = c.web / 2;
    const auto stirrups = Of(Measure(strip), IDS_FOUNDATION_STIRRUP_ITEM);
    ASSERT_EQ(stirrups.size(), 1u) << c.web;
    const double L = ChainLength(strip);
    EXPECT_EQ(stirrups[0].count, c.perPlace * static_cast<int32_t>(std::lround(L / 0.2))) << c.web;
    const double hook = StirrupHookLength(10, 420);
    EXPECT_NEAR(stirrups[0].c[0], 2 * hook, 1e-12);
    EXPECT_NEAR(stirrups[0].c[2], c.width, 1e-9);
    EXPECT_NEAR(stirrups[0].c[3], 0.7, 1e-9);
    EXPECT_NEAR(stirrups[0].c[6], -1, 1e-12);
    EXPECT_NEAR(stirrups[0].length, 4 * hook + 2 * c.width + 2 * 0.7, 1e-9);
  }
}

TEST_F(FoundationBeamBars, TheFlangeBarsRunOverTheBaseWithALegUpEachFlangesEdge) {
  CStripFoundation* strip = Alone();
  strip->m_rebars.m_flangeDiameter = 12;
  strip->m_rebars.m_flangeSpacing = 25;
  const auto flange = Of(Measure(strip), IDS_FOUNDATION_FLANGE_ITEM);
  ASSERT_EQ(flange.size(), 1u);
  EXPECT_EQ(flange[0].diameter, 12);
  EXPECT_EQ(flange[0].count, static_cast<int32_t>(std::lround(ChainLength(strip) / 0.25)));
  // The flanges' edges 30 cm high, the base 0.4 + 0.5 + 0.4 wide, all less two covers of 5 cm; ribbed steel has no
  // hooks.
  const double segments[5] = {0.2, 1.2, 0.2, -1, -1};
  for (int32_t k = 0; k < 5; ++k) EXPECT_NEAR(flange[0].c[2 + k], segments[k], 1e-9) << k;
  EXPECT_NEAR(flange[0].length, 1.6, 1e-9);
}

TEST_F(FoundationBeamBars, ASpacingOfZeroDrawsNoMarkAndCountsNoStirrup) {
  Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  CStripFoundation* strip = Alone();
  // Between the columns' faces 5.6 m: 28 stirrups of the mark at 20 cm, at the cover below the top.
  {
    const auto drawing = Line(strip);
    EXPECT_EQ(TextsAt(*drawing->LineBlock(), -0.15, "Symbol"), std::vector<std::string>{"28F10"});
    EXPECT_EQ(TextsAt(*drawing->LineBlock(), -0.15, "Times New Roman"), std::vector<std::string>{"20"});
  }
  strip->m_rebars.m_bars.m_values[CRebarRecord::STIRRUP_SPACING] = 0;
  const auto drawing = Line(strip);
  EXPECT_TRUE(TextsAt(*drawing->LineBlock(), -0.15, "Symbol").empty());
  EXPECT_TRUE(Of(Measure(strip), IDS_FOUNDATION_STIRRUP_ITEM).empty());
}

TEST_F(FoundationBeamBars, WebBarsTakeTheDesignsDiameterAndRows) {
  CStripFoundation* strip = Alone();
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 16;
  strip->m_rebars.m_bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 4;
  int32_t diameter = 0, rows = 0;
  SelectMemberBars(strip, diameter, rows);
  ASSERT_GT(diameter, 0);
  ASSERT_GT(rows, 0);
  const auto web = Of(Measure(strip), IDS_FOUNDATION_WEB_ITEM);
  ASSERT_EQ(web.size(), 1u);
  EXPECT_EQ(web[0].count, 2 * rows);
  EXPECT_EQ(web[0].diameter, diameter);
  // The free ends have no width: the web bars stop a cover short of the strip's ends.
  const double L = ChainLength(strip);
  EXPECT_NEAR(web[0].c[2], L - 0.1, 1e-9);
  const auto drawing = Line(strip);
  for (int32_t i = 1; i <= rows; ++i) {
    const double y = -0.8 * i / (rows + 1);
    EXPECT_TRUE(HasLine(*drawing->LineBlock(), 0.05, y, L - 0.05, y)) << i;
  }
}

TEST_F(FoundationBeamBars, TheStarterBarRunsAlongTheBottomNoFurtherThanTheMemberLessTwoCovers) {
  CStripFoundation* strip = Alone();
  const auto drawing = Line(strip);
  CBlock& block = *drawing->LineBlock();
  struct Case {
    double anchorage, run;
  };
  // 6 m long, covers of 5 cm: 5.9 at most.
  for (const Case& c : {Case{0.5, 0.5}, Case{10.0, 5.9}}) {
    CFoundationBeamBars::DrawEndAnchorBar(*drawing, 1, 1, 2.0, strip, c.anchorage, 0.1);
    const double top = 1.5 * c.anchorage, bottom = -0.75, q = 0.07071;
    EXPECT_TRUE(HasLine(block, 2.0, top, 2.0, bottom)) << c.anchorage;
    EXPECT_TRUE(HasLine(block, 2.0, bottom, 2.0 + c.run, bottom)) << c.anchorage;
    EXPECT_TRUE(HasLine(block, 2.0, top, 2.0 + q, top - q)) << c.anchorage;
    EXPECT_TRUE(HasLine(block, 2.0 + c.run, bottom, 2.0 + c.run - q, bottom + q)) << c.anchorage;
  }
  // The other way, hook to the left.
  CFoundationBeamBars::DrawEndAnchorBar(*drawing, 0, 0, 4.0, strip, 0.5, 0.1);
  EXPECT_TRUE(HasLine(block, 4.0, -0.75, 3.5, -0.75));
  EXPECT_TRUE(HasLine(block, 4.0, 0.75, 4.0 - 0.07071, 0.75 - 0.07071));
}

TEST_F(FoundationBeamBars, AnItemsLengthCountsTheHooksTwiceAndTheSegmentsOfItsKind) {
  CStripFoundation* strip = Alone();
  Regenerate();
  CLinkedList results;
  CFoundationElevationDrawing drawing(&results);
  const RebarSegments s = {1, 2, 3, 4, 5};
  struct Case {
    int32_t kind;
    double length;  // hooks 0.1 and 0.2, inclines 6 and 7
  };
  const Case cases[] = {{IDS_FOUNDATION_STIRRUP_ITEM, 0.6 + 10},      {IDS_FOUNDATION_BENT_ITEM, 0.6 + 15 + 13},
                        {IDS_FOUNDATION_STRAIGHT_ITEM, 0.6 + 6},      {IDS_FOUNDATION_ASSEMBLY_ITEM, 0.6 + 6},
                        {IDS_FOUNDATION_WEB_ITEM, 0.6 + 1},           {IDS_FOUNDATION_EXTRA_ITEM, 0.6 + 6},
                        {IDS_FOUNDATION_FLANGE_ITEM, 0.6 + 6},        {IDS_FOUNDATION_ANCHOR_ITEM, 0.6 + 3}};
  for (const Case& c : cases) {
    CFoundationBeamBars::AddRebarQuantity(drawing, c.kind, 3, 12, strip, 0.1, 0.2, s, 6, 7);
    auto* item = static_cast<RebarQuantityItem*>(results.RemoveHead());
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->length, c.length, 1e-9) << c.kind;
    EXPECT_EQ(item->count, 3);
    EXPECT_EQ(item->member, strip->GetHandle());
    std::free(item);
  }
  // None for no bars, nor above 24 mm.
  CFoundationBeamBars::AddRebarQuantity(drawing, IDS_FOUNDATION_WEB_ITEM, 0, 12, strip, 0, 0, s, 0, 0);
  CFoundationBeamBars::AddRebarQuantity(drawing, IDS_FOUNDATION_WEB_ITEM, 2, 26, strip, 0, 0, s, 0, 0);
  EXPECT_EQ(results.GetCount(), 0);
}

namespace {

// Bars of a designed chain: 3 Ø16 erection, straight and bent-up bars at 45 degrees, 2 Ø14 top support bars.
void GiveBars(CStripFoundation* strip) {
  auto& v = strip->m_rebars.m_bars.m_values;
  v[CRebarRecord::THROUGH_DIAMETER] = v[CRebarRecord::STRAIGHT_DIAMETER] = v[CRebarRecord::BENT_DIAMETER] = 16;
  v[CRebarRecord::THROUGH_COUNT] = v[CRebarRecord::STRAIGHT_COUNT] = v[CRebarRecord::BENT_COUNT] = 3;
  v[CRebarRecord::LEFT_TOP_DIAMETER] = v[CRebarRecord::RIGHT_TOP_DIAMETER] = 14;
  v[CRebarRecord::LEFT_TOP_COUNT] = v[CRebarRecord::RIGHT_TOP_COUNT] = 2;
  strip->m_bentUpAngle = 45;
}

}  // namespace

TEST_F(FoundationBeamBars, TheErectionBarLiesAtTheBottomAndTheStraightBarAtTheTopWithMirroredHooks) {
  for (auto& grade : g_designSettings->m_project.m_steelClasses) grade = 220;
  CStripFoundation* strip = Alone();
  GiveBars(strip);
  const auto drawing = Line(strip);
  const CBlock& block = *drawing->LineBlock();
  const double k = HookExtensionS220(16, 220), q = k * std::cos(M_PI / 4);
  ASSERT_GT(k, 0);
  const double L = ChainLength(strip);
  // Free ends have no width: the bars stop a cover inside the strip's ends, legs between the cover levels.
  EXPECT_TRUE(HasLine(block, 0.05, -0.75, L - 0.05, -0.75));
  EXPECT_TRUE(HasLine(block, 0.05, -0.05, L - 0.05, -0.05));
  // The erection bar's ends: up the leg, the hook turned down inside; the straight bar's: down, the hook turned up.
  EXPECT_TRUE(HasLine(block, 0.05, -0.05, 0.05 + q, -0.05 - q));
  EXPECT_TRUE(HasLine(block, L - 0.05, -0.05, L - 0.05 - q, -0.05 - q));
  EXPECT_TRUE(HasLine(block, 0.05, -0.75, 0.05 + q, -0.75 + q));
  EXPECT_TRUE(HasLine(block, L - 0.05, -0.75, L - 0.05 - q, -0.75 + q));
  EXPECT_EQ(TextsAt(block, -0.75 + 0.01, "Symbol"), std::vector<std::string>{"3\xC6" "16"});
  EXPECT_EQ(TextsAt(block, -0.05 - 0.01, "Symbol"), std::vector<std::string>{"3\xC6" "16"});
  const std::vector<Item> items = Measure(strip);
  const auto erection = Of(items, IDS_FOUNDATION_ASSEMBLY_ITEM);
  ASSERT_EQ(erection.size(), 1u);
  EXPECT_EQ(erection[0].count, 3);
  EXPECT_NEAR(erection[0].c[0], 2 * k, 1e-12);
  EXPECT_NEAR(erection[0].c[2], 0.7, 1e-9);
  EXPECT_NEAR(erection[0].c[3], L - 0.1, 1e-9);
  EXPECT_NEAR(erection[0].c[4], 0.7, 1e-9);
  EXPECT_NEAR(erection[0].length, 4 * k + 1.4 + L - 0.1, 1e-9);
  EXPECT_EQ(Of(items, IDS_FOUNDATION_STRAIGHT_ITEM).size(), 1u);
  EXPECT_EQ(Of(items, IDS_FOUNDATION_EXTRA_ITEM).size(), 2u);  // the two top support bars
}

TEST_F(FoundationBeamBars, UnlessTheSettingBendsThemTheTopBarsEndStraightAtAFreeLineEnd) {
  CStripFoundation* strip = Alone();
  GiveBars(strip);
  auto& v = strip->m_rebars.m_bars.m_values;
  v[CRebarRecord::LEFT_TOP_COUNT] = v[CRebarRecord::RIGHT_TOP_COUNT] = 0;
  const double L = ChainLength(strip);
  for (BYTE bendTop : {1, 0}) {
    g_designSettings->m_detailDrawing.m_bendFoundationTopBars = bendTop;
    const auto straight = Of(Measure(strip), IDS_FOUNDATION_STRAIGHT_ITEM);
    ASSERT_EQ(straight.size(), 1u);
    const double leg = bendTop ? 0.7 : 0;
    EXPECT_NEAR(straight[0].c[2], leg, 1e-9) << int{bendTop};
    EXPECT_NEAR(straight[0].c[3], L - 0.1, 1e-9);
    EXPECT_NEAR(straight[0].c[4], leg, 1e-9) << int{bendTop};
  }
}

TEST_F(FoundationBeamBars, TheDoubleBentUpOptionSplitsTheBarsIntoTwoGroupsTheSecondLower) {
  CStripFoundation* strip = Alone();
  GiveBars(strip);
  strip->SetOptionFlags(OPTION_CIFT_PILYE, true);
  const auto bent = Of(Measure(strip), IDS_FOUNDATION_BENT_ITEM);
  ASSERT_EQ(bent.size(), 2u);
  EXPECT_EQ(bent[0].count, 2);
  EXPECT_EQ(bent[1].count, 1);
  // Legs of the depth less the covers, the inclines of 0.7 / sin 45 in the length.
  const double incline = 0.7 / std::sin(M_PI / 4);
  for (const Item& item : bent) {
    double sum = item.c[0] + item.c[1] + 2 * incline;
    for (int32_t k = 2; k < 7; ++k) sum += item.c[k];
    EXPECT_NEAR(item.length, sum, 1e-9);
    EXPECT_NEAR(item.c[2], 0.7, 1e-9);
  }
  // The second group's shape lies 0.2 below the first's.
  const auto drawing = Line(strip);
  std::vector<double> rows;
  const CBlock& container = *static_cast<const CBlock*>(drawing->Blocks().GetAt(0));
  for (const char* label : {"2F16", "1F16"})
    for (int32_t i = 0; i < container.GetObjectCount(); ++i)
      if (const auto* shape = dynamic_cast<const CRebarShape*>(container.GetObject(i)))
        for (int32_t t = 0; t < shape->GetTextCount(); ++t)
          if (std::string(shape->GetText(t).text) == label) rows.push_back(shape->m_y[shape->GetAnchorIndex()]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(rows[0] - rows[1], 0.2, 1e-9);
}

TEST_F(FoundationBeamBars, ABendOfZeroOrNinetyDegreesDrawsNoBentUpBars) {
  CStripFoundation* strip = Alone();
  GiveBars(strip);
  for (double angle : {0.0, 90.0}) {
    strip->m_bentUpAngle = angle;
    EXPECT_TRUE(Of(Measure(strip), IDS_FOUNDATION_BENT_ITEM).empty()) << angle;
    const auto drawing = Line(strip);
    for (int32_t i = 0; i < drawing->LineBlock()->GetTextCount(); ++i)
      EXPECT_TRUE(std::isfinite(drawing->LineBlock()->GetText(i).x));
  }
  strip->m_bentUpAngle = 45;
  EXPECT_EQ(Of(Measure(strip), IDS_FOUNDATION_BENT_ITEM).size(), 1u);
}

TEST_F(FoundationBeamBars, OnTwoChainsAtOneLevelTheBottomBarRunsOnAcrossTheColumnAndTheTopSupportBarIsDrawnOnce) {
  Column({0, 0}, "S1");
  Column({6, 0}, "S2");
  Column({12, 0}, "S3");
  CStripFoundation* first = Alone();
  GiveBars(first);
  CStripFoundation* second = Strip({6, 0}, {12, 0}, "TK1");
  GiveBars(second);
  const auto drawing = Line(first);
  const auto& p = drawing->Parts();
  ASSERT_EQ(p.size(), 5u);
  const double c = 0.05, Ws = p[0].length, L = p[1].length, We = p[2].length, nextL = p[3].length;
  const std::vector<Item> items = Measure(first);
  const auto erection = Of(items, IDS_FOUNDATION_ASSEMBLY_ITEM);
  ASSERT_EQ(erection.size(), 2u);
  // A quarter of the next chain beyond the column ("A&çılımlarda ankraj boyu L/4"), no leg there.
  const double E = std::min(We + nextL / 4, nextL + We - c);
  EXPECT_NEAR(erection[0].c[2], 0.7, 1e-9);
  EXPECT_NEAR(erection[0].c[3], Ws + L + We - 2 * c + E + c - We, 1e-9);
  EXPECT_NEAR(erection[0].c[4], 0, 1e-12);
  EXPECT_NEAR(erection[1].c[2], 0, 1e-12);
  EXPECT_NEAR(erection[1].c[4], 0.7, 1e-9);
  // The top support bars: the line's two ends and the middle column once, as the second chain's "Sol Üst".
  EXPECT_EQ(Of(items, IDS_FOUNDATION_EXTRA_ITEM).size(), 3u);
}
