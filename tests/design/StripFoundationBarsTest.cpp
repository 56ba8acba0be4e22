// The bars of strip foundations against values worked by hand: the chain envelope over every span, the span bars of
// both faces, the support extras at cantilever ends, the shear with the bent bars' share, and the flange bars from
// soil pressures the tests set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kStripFoundationBarsTestPi = 3.1415926536;
double StripFoundationBarsTestBar(int32_t d) { return kStripFoundationBarsTestPi * (d / 20.0) * (d / 20.0); }

constexpr size_t kStripFoundationBarsTestStartTop = 0, kStripFoundationBarsTestEndTop = 1,
                 kStripFoundationBarsTestSpanTop = 2, kStripFoundationBarsTestEndBottom = 4,
                 kStripFoundationBarsTestSpanBottom = 5;

class StripFoundationBars : public orv::testing::StructureTest {
 protected:
  // A 50/80 web with its first face's bent bars at 45 degrees.
  CStripFoundation* Strip(Point2D a, Point2D b, const char* name) {
    CStripFoundation* strip = AddFooting(a, b);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_bentUpAngle = 45;
    strip->m_bentUpShareMin = 0.3;
    strip->m_bentUpShareMax = 0.5;
    return strip;
  }
  static int32_t& Field(CStripFoundation* strip, int32_t index) {
    return strip->m_rebars.m_bars.m_values[static_cast<size_t>(index)];
  }
  static void SetSlot(CStripFoundation* strip, size_t slot, double steel, double moment = 0, int32_t combination = 1) {
    strip->m_envelope.m_slots[slot] = CDesignEntry{steel, 0, moment, combination};
  }
};

}  // namespace

TEST_F(StripFoundationBars, TheChainEnvelopeFoldsEverySpanWhateverItsSpanMoment) {
  CStripFoundation* first = Strip({0, 0}, {5, 0}, "TK1");
  CStripFoundation* second = Strip({5, 0}, {10, 0}, "TK1");
  CStripFoundation* third = Strip({10, 0}, {15, 0}, "TK1");
  Regenerate();
  ASSERT_EQ(second, GetAdjacentFoundationSpan(1, first));
  // The largest span moment sits in the first span, the largest steel below in the second, on top in the third.
  SetSlot(first, kStripFoundationBarsTestSpanBottom, 4, 10, 0);
  SetSlot(second, kStripFoundationBarsTestSpanBottom, 6, 2, 0);
  SetSlot(third, kStripFoundationBarsTestSpanTop, 3, -1, 0);
  SetSlot(third, kStripFoundationBarsTestEndTop, 7, -8, 2);
  SetSlot(third, kStripFoundationBarsTestEndBottom, 1, -8, 2);
  first->UnifyChainEnvelope();
  EXPECT_EQ(6, first->m_envelope.m_slots[kStripFoundationBarsTestSpanBottom].m_steel);
  EXPECT_EQ(3, first->m_envelope.m_slots[kStripFoundationBarsTestSpanTop].m_steel);
  EXPECT_EQ(third->m_envelope.m_slots[kStripFoundationBarsTestEndTop],
            first->m_envelope.m_slots[kStripFoundationBarsTestEndTop]);
  EXPECT_EQ(third->m_envelope.m_slots[kStripFoundationBarsTestEndBottom],
            first->m_envelope.m_slots[kStripFoundationBarsTestEndBottom]);
  // A later span leaves its own envelope as it is.
  const CDesignEnvelope before = second->m_envelope;
  second->UnifyChainEnvelope();
  EXPECT_EQ(before, second->m_envelope);
}

TEST_F(StripFoundationBars, TheQuarterRuleBitForcesOneDiameterInTheSpan) {
  // 6 m, 80 deep: the bends leave 3.8 m straight, more than half the length.
  g_designSettings->m_detailDrawing.m_fromMomentZero = 0;
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  ASSERT_TRUE(strip->CanUseBentBars());
  struct Case {
    const char* what;
    double steel, moment;
    bool quarter;
  };
  // The bit the quarter rule sets stays on the strip: under a hogging moment, which leaves the bit as it is, the
  // same steel that took bent bars then takes bars of one diameter.
  const Case cases[] = {{"bent bars join", 12, -5, false},
                        {"no steel asked: the quarter rule", 0, 5, true},
                        {"the bit set: one diameter", 12, -5, true}};
  for (const Case& c : cases) {
    strip->m_rebars.ClearBars();
    SetSlot(strip, kStripFoundationBarsTestSpanTop, c.steel, c.moment, 0);
    strip->SelectSpanBars();
    EXPECT_EQ(c.quarter, strip->HasStatus(DESIGN_QUARTER_RULE)) << c.what;
    EXPECT_GE(Field(strip, CRebarRecord::STRAIGHT_COUNT), 2) << c.what;
    if (c.quarter) {
      EXPECT_EQ(0, Field(strip, CRebarRecord::BENT_DIAMETER)) << c.what;
      EXPECT_EQ(0, Field(strip, CRebarRecord::BENT_COUNT)) << c.what;
      EXPECT_GE(StripFoundationBarsTestBar(Field(strip, CRebarRecord::STRAIGHT_DIAMETER)) *
                    Field(strip, CRebarRecord::STRAIGHT_COUNT),
                strip->m_envelope.m_slots[kStripFoundationBarsTestSpanTop].m_companion)
          << c.what;
    } else {
      const double straight = StripFoundationBarsTestBar(Field(strip, CRebarRecord::STRAIGHT_DIAMETER)) *
                              Field(strip, CRebarRecord::STRAIGHT_COUNT);
      const double bent = StripFoundationBarsTestBar(Field(strip, CRebarRecord::BENT_DIAMETER)) *
                          Field(strip, CRebarRecord::BENT_COUNT);
      EXPECT_GE(Field(strip, CRebarRecord::BENT_COUNT), 1) << c.what;
      // The strip's own window: 1 - 0.5 to 1 - 0.3 straight.
      EXPECT_GE(straight / (straight + bent), 0.5 - 1e-9) << c.what;
      EXPECT_LE(straight / (straight + bent), 0.7 + 1e-9) << c.what;
      EXPECT_GE(straight + bent, strip->m_envelope.m_slots[kStripFoundationBarsTestSpanTop].m_companion) << c.what;
    }
  }
}

TEST_F(StripFoundationBars, TheOtherFaceOfAStrip80cmWideHasAtLeastThreeBars) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  strip->m_thickness = 0.8;
  Regenerate();
  // Nothing asked: the floor, which 2 bars give; across 80 - 2 x 5 cm at 25 cm at most: floor(70 / 25 + 1) = 3.
  SetSlot(strip, kStripFoundationBarsTestSpanBottom, 0, 5, 0);
  SetSlot(strip, kStripFoundationBarsTestSpanTop, 0, 5, 0);
  strip->SelectSpanBarsOtherFace();
  EXPECT_EQ(3, Field(strip, CRebarRecord::THROUGH_COUNT));
  EXPECT_NE(0, Field(strip, CRebarRecord::THROUGH_DIAMETER));
}

TEST_F(StripFoundationBars, ACantileverEndGetsNoExtrasAndAnEmptyRowWritesNone) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  strip->SetOptionFlags(OPTION_LCONSOLE, true);
  for (bool empty : {false, true}) {
    if (empty) g_designSettings->m_foundation.m_additionalBars.SetOnly({});
    strip->m_rebars.ClearBars();
    SetSlot(strip, kStripFoundationBarsTestStartTop, 9);
    SetSlot(strip, kStripFoundationBarsTestEndTop, 9);
    strip->SelectStartSupportBars();
    EXPECT_EQ(0, strip->m_envelope.m_slots[kStripFoundationBarsTestStartTop].m_companion) << empty;
    EXPECT_EQ(9, strip->m_envelope.m_slots[kStripFoundationBarsTestEndTop].m_companion) << empty;
    EXPECT_EQ(0, Field(strip, CRebarRecord::LEFT_TOP_COUNT)) << empty;
    if (empty) {
      EXPECT_EQ(0, Field(strip, CRebarRecord::RIGHT_TOP_DIAMETER));
      EXPECT_EQ(0, Field(strip, CRebarRecord::RIGHT_TOP_COUNT));
    } else {
      EXPECT_GE(StripFoundationBarsTestBar(Field(strip, CRebarRecord::RIGHT_TOP_DIAMETER)) *
                    Field(strip, CRebarRecord::RIGHT_TOP_COUNT),
                9);
    }
  }
}

TEST_F(StripFoundationBars, EachFaceOfASupportCountsTheBarsThatRunAlongIt) {
  // Upside down from a beam: over a support the 2 straight 16s (4.02 cm2) run along the first face, the 4 erection
  // 12s and the bent-up 16 (4.52 + 2.01 = 6.53 cm2) along the other.
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  const auto bars = [&] {
    strip->m_rebars.ClearBars();
    Field(strip, CRebarRecord::STRAIGHT_DIAMETER) = 16;
    Field(strip, CRebarRecord::STRAIGHT_COUNT) = 2;
    Field(strip, CRebarRecord::BENT_DIAMETER) = 16;
    Field(strip, CRebarRecord::BENT_COUNT) = 1;
    Field(strip, CRebarRecord::THROUGH_DIAMETER) = 12;
    Field(strip, CRebarRecord::THROUGH_COUNT) = 4;
  };
  const double along[2] = {2 * StripFoundationBarsTestBar(16),
                           StripFoundationBarsTestBar(16) + 4 * StripFoundationBarsTestBar(12)};
  struct Case {
    double steel;    // asked at both ends of the face
    bool extraFirst;  // the first face's ends need extras
  };
  // 4.83 cm2 lies between the two faces' bars: the first face needs extras for it, the other does not.
  for (const Case& c : {Case{4.83, true}, Case{3.5, false}}) {
    SCOPED_TRACE(c.steel);
    bars();
    SetSlot(strip, kStripFoundationBarsTestStartTop, c.steel);
    SetSlot(strip, kStripFoundationBarsTestEndTop, c.steel);
    SetSlot(strip, 3, c.steel);
    SetSlot(strip, kStripFoundationBarsTestEndBottom, c.steel);
    strip->SelectStartSupportBars();
    strip->SelectEndSupportBars();
    EXPECT_EQ(Field(strip, CRebarRecord::LEFT_TOP_COUNT) > 0, c.extraFirst);
    EXPECT_EQ(Field(strip, CRebarRecord::RIGHT_TOP_COUNT) > 0, c.extraFirst);
    EXPECT_EQ(Field(strip, CRebarRecord::LEFT_BOTTOM_COUNT), 0);
    EXPECT_EQ(Field(strip, CRebarRecord::RIGHT_BOTTOM_COUNT), 0);
    for (int32_t place : {MEMBER_PLACE_START, MEMBER_PLACE_END}) {
      EXPECT_GE(CalcStripProvidedSteel(strip, place, MEMBER_FACE_TOP), c.steel);
      EXPECT_NEAR(CalcStripProvidedSteel(strip, place, MEMBER_FACE_TOP + 1), along[1], 1e-9);
      if (!c.extraFirst) {
        EXPECT_NEAR(CalcStripProvidedSteel(strip, place, MEMBER_FACE_TOP), along[0], 1e-9);
      }
    }
    EXPECT_FALSE(strip->IsUnderReinforced());
  }
}

TEST_F(StripFoundationBars, BentBarsAt45DegreesCarryTheirVerticalShareOfTheShear) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  strip->SetResult(0, LOAD_CASE_G, 30);
  strip->SetResult(3, LOAD_CASE_G, 20);
  Field(strip, CRebarRecord::BENT_DIAMETER) = 14;
  Field(strip, CRebarRecord::BENT_COUNT) = 2;
  // C16: fctk 0.35 x sqrt(16) MPa = 14 kg/cm2, fctd 14 / 1.5, fcd 160 / 1.5; S220 stirrups: 2.2 / 1.15 t/cm2.
  const double fctd = 14 / 1.5, fcd = 160 / 1.5, fywd = 2.2 / 1.15;
  const double bw = 50, d = 80 - 5;
  const double vd = 1.4 * 30;
  const double vcr = 0.65 * fctd * bw * d, vc = 0.8 * vcr, vmax = 0.25 * fcd * 0.001 * bw * d;
  const double bent = kStripFoundationBarsTestPi * 0.7 * 0.7 * std::sin(kStripFoundationBarsTestPi / 4) * 2 * fywd;
  const double required = std::max((vd - vc / 1000 - bent) / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw);
  ASSERT_GT((vd - vc / 1000 - bent) / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw) << "the bent bars' share shows";
  CStripShearReport report;
  strip->DesignShear(&report);
  EXPECT_NEAR(vd, report.m_designShear, 1e-9);
  EXPECT_NEAR(vcr, report.m_crackingShear, 1e-6);
  EXPECT_NEAR(vc, report.m_concreteShear, 1e-6);
  EXPECT_NEAR(vmax, report.m_maxShear, 1e-9);
  EXPECT_NEAR(bent, report.m_bentShare, 1e-9);
  EXPECT_NEAR(required * 100, report.m_stirrupArea, 1e-9);
  EXPECT_EQ(1, report.m_combination);
  EXPECT_EQ(0, report.m_end);
  // The web is wider than 40 cm: four legs of 8 mm, 4 x 0.503 / Asw/s apart, between 10 and 20 cm.
  strip->DesignShear();
  const double spacing = 4 * StripFoundationBarsTestBar(8) / required;
  ASSERT_GE(spacing, 10);
  ASSERT_LE(spacing, 20);
  EXPECT_EQ(8, Field(strip, CRebarRecord::STIRRUP_DIAMETER));
  EXPECT_EQ(std::lround(spacing), Field(strip, CRebarRecord::STIRRUP_SPACING));
  // No stirrup diameter enabled: none.
  g_designSettings->m_foundation.m_stirrups.SetOnly({});
  strip->DesignShear();
  EXPECT_EQ(0, Field(strip, CRebarRecord::STIRRUP_DIAMETER));
  EXPECT_EQ(0, Field(strip, CRebarRecord::STIRRUP_SPACING));
}

TEST_F(StripFoundationBars, TheFlangeMomentComesFromThePressuresUnderEachFlange) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  g_designSettings->m_project.m_subgradeCoefficient = 2000;
  strip->m_upperThickness = 0.6;
  strip->m_underThickness = 0.4;
  strip->m_upperH1 = strip->m_underH1 = 0.3;
  strip->m_upperH2 = strip->m_underH2 = 0.4;
  // Dead-load settlements: 1 cm at the web faces, 0.8 cm at the flange edges, at both points.
  ASSERT_TRUE(strip->m_settlements.Resize(2));
  for (int32_t point = 0; point < 2; ++point) {
    strip->m_settlements.Set(1, LOAD_CASE_G, point, 0.01);
    strip->m_settlements.Set(2, LOAD_CASE_G, point, 0.01);
    strip->m_settlements.Set(0, LOAD_CASE_G, point, 0.008);
    strip->m_settlements.Set(3, LOAD_CASE_G, point, 0.008);
  }
  // 1.4 G governs: 28 t/m2 at the face, 22.4 at the edge; the wider upper flange of 0.6 m governs.
  const double pmax = 1.4 * 2000 * 0.01, pmin = 1.4 * 2000 * 0.008, L = 0.6;
  const double moment = L * (pmax - pmin) * L / 2 * 2 / 3 + L * pmin * L / 2;
  const double steel = DesignFlexuralSectionEntry(moment * 100, 5, 100, 40 - 5, 0, 0, 2200, 160).tension;
  const double minimum = (30 - 5) * 0.002 * 100;
  ASSERT_GT(steel, minimum);
  g_designSettings->m_foundation.m_flangeBars.SetOnly({10, 12, 14});
  strip->DesignSpan();
  const CStripRebarRecord& record = strip->m_rebars;
  EXPECT_NEAR(moment, record.m_design[0], 1e-12);
  EXPECT_EQ(1, record.m_design[1]);
  EXPECT_EQ(3, record.m_design[2]);
  EXPECT_NEAR(steel, record.m_design[3], 1e-12);
  EXPECT_NEAR(steel, record.m_design[4], 1e-12);
  // The largest diameter within 10 to 25 cm.
  int32_t diameter = 0, spacing = 0;
  for (int32_t dd : {10, 12, 14}) {
    const double s = 100 * StripFoundationBarsTestBar(dd) / steel;
    if (s >= 10 && s <= 25) {
      diameter = dd;
      spacing = static_cast<int32_t>(s);
    }
  }
  EXPECT_EQ(diameter, record.m_flangeDiameter);
  EXPECT_EQ(spacing, record.m_flangeSpacing);
}

TEST_F(StripFoundationBars, FiveCm2PerMetreTakes12mmAt22AndNoFlangeClearsTheFlange) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  strip->m_upperThickness = strip->m_underThickness = 0.5;
  strip->m_upperH1 = strip->m_underH1 = 0.3;
  strip->m_upperH2 = strip->m_underH2 = 0.4;
  // No pressures: the minimum (30 - 5) x 0.002 x 100 = 5.0 cm2 per metre; 10 mm every 15.7, 12 mm every 22.6.
  struct Case {
    std::initializer_list<int32_t> row;
    int32_t diameter, spacing;
  };
  const Case cases[] = {{{10, 12}, 12, 22}, {{16}, 16, 25}, {{}, 0, 0}};
  for (const Case& c : cases) {
    g_designSettings->m_foundation.m_flangeBars.SetOnly(c.row);
    strip->DesignSpan();
    EXPECT_NEAR(5.0, strip->m_rebars.m_design[4], 1e-12);
    EXPECT_EQ(c.diameter, strip->m_rebars.m_flangeDiameter);
    EXPECT_EQ(c.spacing, strip->m_rebars.m_flangeSpacing);
  }
  strip->m_upperThickness = strip->m_underThickness = 0;
  strip->m_rebars.m_design = {1, 2, 3, 4, 5};
  strip->m_rebars.m_flangeDiameter = 12;
  strip->m_rebars.m_flangeSpacing = 20;
  strip->DesignSpan();
  EXPECT_EQ((std::array<double, 5>{}), strip->m_rebars.m_design);
  EXPECT_EQ(0, strip->m_rebars.m_flangeDiameter);
  EXPECT_EQ(0, strip->m_rebars.m_flangeSpacing);
}

TEST_F(StripFoundationBars, BarsTheUserFixedStayAndOnlyTheCompanionsFollow) {
  CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
  Regenerate();
  strip->SetStatusFlags(DESIGN_BARS_FIXED, true);
  for (int32_t i = 0; i < CRebarRecord::INT_COUNT; ++i) Field(strip, i) = 7;
  const CStripRebarRecord bars = strip->m_rebars;
  SetSlot(strip, kStripFoundationBarsTestSpanTop, 12, -5, 0);
  SetSlot(strip, kStripFoundationBarsTestEndTop, 9);
  strip->SelectSpanBars();
  strip->SelectSpanBarsOtherFace();
  strip->SelectStartSupportBars();
  strip->SelectEndSupportBars();
  strip->DesignShear();
  strip->DesignSpan();
  EXPECT_EQ(bars, strip->m_rebars);
  EXPECT_GE(strip->m_envelope.m_slots[kStripFoundationBarsTestSpanTop].m_companion, 12);
  EXPECT_EQ(9, strip->m_envelope.m_slots[kStripFoundationBarsTestEndTop].m_companion);
}
