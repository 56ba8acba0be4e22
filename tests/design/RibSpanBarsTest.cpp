// The bars of rib spans: span bars with the fixed bent-bar share, support extras with the neighbour across a beam,
// the one-bar fallback, the shear worked by hand, the free end's copy of its neighbour and the top minimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "structure/LoadCases.h"
#include "tests/analysis/RibSpanFixture.h"

namespace {

constexpr double kRibSpanBarsTestPi = 3.1415926536;
double RibSpanBarsTestBar(int32_t d) { return kRibSpanBarsTestPi * (d / 20.0) * (d / 20.0); }

constexpr size_t kRibStartTop = 0, kRibEndTop = 1, kRibSpanTop = 2, kRibStartBottom = 3, kRibSpanBottom = 5;

// The rib of the layout: 12/30 with the joist cover of 1.5 cm.
constexpr double kWidth = 12, kDepth = 30 - 1.5;

class RibSpanBars : public orv::testing::RibSpanTest {
 protected:
  static int32_t& Field(CRibSpan& span, int32_t index) { return span.m_bars.m_values[static_cast<size_t>(index)]; }
  static double Group(const CRibSpan& span, int32_t diameterIndex) {
    const auto at = static_cast<size_t>(diameterIndex);
    return RibSpanBarsTestBar(span.m_bars.m_values[at]) * span.m_bars.m_values[at + 1];
  }
  static void SetGroup(CRibSpan& span, int32_t diameterIndex, int32_t diameter, int32_t count, int32_t layers = 1) {
    Field(span, diameterIndex) = diameter;
    Field(span, diameterIndex + 1) = count;
    Field(span, diameterIndex + 2) = layers;
  }
  static void SetSlot(CRibSpan& span, size_t slot, double steel, double moment = 0, int32_t combination = 1) {
    span.m_envelope.m_slots[slot] = CDesignEntry{steel, 0, moment, combination};
  }
  CJoistDesignSettings& Joist() { return g_designSettings->m_joist; }
};

}  // namespace

TEST_F(RibSpanBars, TwoRibSpansContinueEachOtherOnlyAtOneLevelAndAtACommonEnd) {
  LayOut(3);
  EXPECT_EQ(1, RibSpansContinuous(&spans_[0], &spans_[1]));
  EXPECT_EQ(1, RibSpansContinuous(&spans_[2], &spans_[1]));
  EXPECT_EQ(0, RibSpansContinuous(&spans_[0], &spans_[2]));  // no end in common
  EXPECT_EQ(0, RibSpansContinuous(&spans_[0], nullptr));
  EXPECT_EQ(0, RibSpansContinuous(nullptr, &spans_[1]));
  spans_[1].m_slab->m_elevation = 3.0 + 1e-9;  // within (|level| + 1) x 1e-7 of the other at 3.0
  spans_[0].m_slab->m_elevation = 3.0;
  EXPECT_EQ(1, RibSpansContinuous(&spans_[0], &spans_[1]));
  spans_[1].m_slab->m_elevation = 3.5;
  EXPECT_EQ(0, RibSpansContinuous(&spans_[0], &spans_[1]));
}

// Span bars

TEST_F(RibSpanBars, TheStraightBarsCarryHalfToSevenTenthsOfTheBottomSteelWhateverTheBeamsSay) {
  LayOut(3);
  // The beams' own bent-bar shares would ask for 90 % to 100 % straight bars.
  for (CBeam* beam : beams_) {
    beam->m_bentUpRatioMin = 0;
    beam->m_bentUpRatioMax = 0.1;
  }
  // A middle span of 5 m: zones of 1 m at both ends and bends of 0.27 m leave 2.46 m, above the 1 m asked.
  CRibSpan& span = spans_[1];
  ASSERT_TRUE(span.CanUseBentBars(list_));
  for (double steel : {2.5, 4.0, 5.5}) {
    span.m_bars.Clear();
    SetSlot(span, kRibSpanBottom, steel, 2.0, 0);
    SetSlot(span, kRibSpanTop, 0, 2.0, 0);
    span.SelectSpanBottomBars(list_);
    const double straight = Group(span, CRebarRecord::STRAIGHT_DIAMETER);
    const double bent = Group(span, CRebarRecord::BENT_DIAMETER);
    EXPECT_GE(Field(span, CRebarRecord::STRAIGHT_COUNT), 2) << steel;
    EXPECT_GE(Field(span, CRebarRecord::BENT_COUNT), 1) << steel;
    EXPECT_GE(straight + bent, steel) << steel;
    EXPECT_GE(straight / (straight + bent), 0.5 - 1e-9) << steel;
    EXPECT_LE(straight / (straight + bent), 0.7 + 1e-9) << steel;
    // Above every minimum the steel itself is what the bars must give.
    EXPECT_DOUBLE_EQ(steel, span.m_envelope.m_slots[kRibSpanBottom].m_companion);
  }
}

TEST_F(RibSpanBars, WithoutBentBarsTheSpanTakesTheClosestStraightGroupAndTheTopTheLeastMinimum) {
  LayOut(3);
  g_designSettings->m_project.m_minBottomAfterBentUp = 3.0;  // above the 2.46 m the bends leave
  CRibSpan& span = spans_[1];
  ASSERT_FALSE(span.CanUseBentBars(list_));
  SetSlot(span, kRibSpanBottom, 4.0, 2.0, 0);
  SetSlot(span, kRibSpanTop, 0, 2.0, 0);
  span.SelectSpanBottomBars(list_);
  span.SelectSpanTopBars();
  // 4.0 cm2 from 10 to 18 mm in 9 cm: 2 of 16 mm (4.02) exceed it least (3 of 12 give 3.39, 3 of 14 do not fit).
  EXPECT_EQ(16, Field(span, CRebarRecord::STRAIGHT_DIAMETER));
  EXPECT_EQ(2, Field(span, CRebarRecord::STRAIGHT_COUNT));
  EXPECT_EQ(0, Field(span, CRebarRecord::BENT_COUNT));
  EXPECT_EQ(1, Field(span, CRebarRecord::BOTTOM_ROWS));
  // The top face is in compression: no ratio rule, the floor of 1.56 cm2, which 2 bars of 10 mm (1.57) give.
  EXPECT_DOUBLE_EQ(1.56, span.m_envelope.m_slots[kRibSpanTop].m_companion);
  EXPECT_EQ(10, Field(span, CRebarRecord::THROUGH_DIAMETER));
  EXPECT_EQ(2, Field(span, CRebarRecord::THROUGH_COUNT));
}

// Support extras

TEST_F(RibSpanBars, AnExtraThatFitsNowhereIsOneBarOf12mmEvenWhen12mmIsNotEnabled) {
  LayOut(3);
  struct Case {
    const char* what;
    bool top;
    double steel;
    std::initializer_list<int32_t> row;
  };
  // 100 cm2 below needs some 40 bars, which five layers of 9 cm cannot hold.
  const Case cases[] = {
      {"no diameter enabled, top", true, 3.0, {}},
      {"no diameter enabled, bottom", false, 3.0, {}},
      {"too many bars, 12 mm not enabled", false, 100, {10, 14, 16, 18}},
      {"too many bars of 12 mm", false, 100, {12}},
  };
  for (const Case& c : cases) {
    CRibSpan& span = spans_[1];
    for (CRibSpan& s : spans_) s.m_bars.Clear();
    Joist().m_additionalBars.SetOnly(c.row);
    SetSlot(span, c.top ? kRibStartTop : kRibStartBottom, c.steel);
    if (c.top) {
      span.SelectSupportTopBars(list_);
    } else {
      span.SelectSupportBottomBars(list_);
    }
    const int32_t at = c.top ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::LEFT_BOTTOM_DIAMETER;
    EXPECT_EQ(12, Field(span, at)) << c.what;
    EXPECT_EQ(1, Field(span, at + 1)) << c.what;
    EXPECT_EQ(1, Field(span, at + 2)) << c.what;
    // The bottom extras take the steel as it is, without a minimum.
    if (!c.top) {
      EXPECT_DOUBLE_EQ(c.steel, span.m_envelope.m_slots[kRibStartBottom].m_companion) << c.what;
    }
  }
}

TEST_F(RibSpanBars, TheTopMinimumOverABeamIsTheRibsOwnWebTimesItsDepthAndNothingAtAFreeEnd) {
  LayOut(2);
  // The neighbour is wider and deeper: the span's own section rules at its ends.
  spans_[1].m_width = 0.20;
  spans_[1].m_height = 0.45;
  Joist().m_minTensionRatio = 0.0063;
  const double area = kWidth * kDepth;  // b (h - cover), cm2
  const struct Case {
    const char* what;
    double steel, expected;
  } cases[] = {
      {"nothing asked", 0, 0.0063 * area},
      {"less than the minimum", 1.0, 0.0063 * area},
      {"more than the minimum", 5.0, 5.0},
      {"beyond 2 %", 0.03 * area, 0.02 * area},
  };
  for (const Case& c : cases) {
    double start = c.steel, end = c.steel;
    ApplyRibStartContinuousMin(spans_[0], start);
    ApplyRibEndContinuousMin(spans_[0], end);
    EXPECT_NEAR(c.expected, start, 1e-9) << c.what;
    EXPECT_NEAR(c.expected, end, 1e-9) << c.what;
  }
  // The span ends a metre short of the beam at x = 5: that end takes no top steel.
  spans_[0].m_rib.p2 = Point2D{4, 2};
  double start = 1.0, end = 1.0;
  ApplyRibStartContinuousMin(spans_[0], start);
  ApplyRibEndContinuousMin(spans_[0], end);
  EXPECT_NEAR(0.0063 * area, start, 1e-9);
  EXPECT_EQ(0.0, end);
}

TEST_F(RibSpanBars, ANeighbourAtAnotherLevelAddsNothingAtTheSupport) {
  LayOut(3);
  for (double level : {0.0, 0.5}) {
    for (CRibSpan& s : spans_) s.m_bars.Clear();
    spans_[0].m_slab->m_elevation = level;
    // The neighbour runs 2 of 14 mm on top and bends 1 of 14 mm up: 4.62 cm2; the span itself 2 of 10 mm: 1.57.
    SetGroup(spans_[0], CRebarRecord::THROUGH_DIAMETER, 14, 2);
    SetGroup(spans_[0], CRebarRecord::BENT_DIAMETER, 14, 1);
    CRibSpan& span = spans_[1];
    SetGroup(span, CRebarRecord::THROUGH_DIAMETER, 10, 2);
    SetSlot(span, kRibStartTop, 5.0);
    span.SelectSupportTopBars(list_);
    EXPECT_DOUBLE_EQ(5.0, span.m_envelope.m_slots[kRibStartTop].m_companion);  // above 0.003 x (b - c)(h - c)
    if (level == 0) {
      EXPECT_EQ(0, Field(span, CRebarRecord::LEFT_TOP_COUNT)) << "1.57 + 4.62 cover 5.0";
    } else {
      EXPECT_GE(Group(span, CRebarRecord::LEFT_TOP_DIAMETER), 5.0 - 2 * RibSpanBarsTestBar(10))
          << "the span's own bars only";
    }
  }
}

TEST_F(RibSpanBars, BothSpansOverASupportEndWithTheLargerExtraWhicheverComesFirst) {
  LayOut(3);
  for (bool firstSpanFirst : {true, false}) {
    for (CRibSpan& s : spans_) s.m_bars.Clear();
    SetSlot(spans_[0], kRibEndTop, 3.0);
    SetSlot(spans_[1], kRibStartTop, 1.5);
    if (firstSpanFirst) {
      spans_[0].SelectSupportTopBars(list_);
      spans_[1].SelectSupportTopBars(list_);
    } else {
      spans_[1].SelectSupportTopBars(list_);
      spans_[0].SelectSupportTopBars(list_);
    }
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(Field(spans_[0], CRebarRecord::RIGHT_TOP_DIAMETER + i),
                Field(spans_[1], CRebarRecord::LEFT_TOP_DIAMETER + i))
          << firstSpanFirst << ' ' << i;
    EXPECT_GE(Group(spans_[1], CRebarRecord::LEFT_TOP_DIAMETER), 3.0) << firstSpanFirst;
  }
}

// Shear

TEST_F(RibSpanBars, TheShearOfARibWorkedByHandWithoutTheConcretesShare) {
  LayOut(3);
  // C20: fctd 16 / 1.5 and fcd 200 / 1.5 kg/cm2; the rib stirrups S220: fywd 2.2 / 1.15 t/cm2.
  const double fctd = 16 / 1.5, fcd = 200 / 1.5, fywd = 2.2 / 1.15;
  struct Case {
    const char* what;
    double g, q;  // the first end's shears, the second end's are 80 % of them
    std::initializer_list<int32_t> stirrups;
    int32_t diameter, spacing;  // 0 spacing: worked below
  };
  const Case cases[] = {
      // Asw/s 0.0561: 8 mm at 2 x 0.503 / 0.0561 = 17.9 cm, between 10 and 20.
      {"8 mm within the spacings", -1.5, -0.6, {8, 10, 12}, 8, 0},
      // Asw/s 0.0455: even 8 mm would stand 22 cm apart; the first enabled diameter at 20 cm.
      {"too far apart", -1.2, -0.5, {8, 10, 12}, 8, 20},
      {"too far apart, 10 mm first", -1.2, -0.5, {10, 12}, 10, 20},
      {"no stirrup diameter enabled", -1.2, -0.5, {}, 0, 20},
  };
  for (const Case& c : cases) {
    CRibSpan& span = spans_[1];
    span.m_bars.Clear();
    Joist().m_stirrups.SetOnly(c.stirrups);
    span.m_startShear = {c.g, c.q};
    span.m_endShear = {0.8 * c.g, 0.8 * c.q};
    double endI[LOAD_CASE_COUNT] = {}, endJ[LOAD_CASE_COUNT] = {};
    endI[LOAD_CASE_G] = c.g;
    endI[LOAD_CASE_Q] = c.q;
    endJ[LOAD_CASE_G] = 0.8 * c.g;
    endJ[LOAD_CASE_Q] = 0.8 * c.q;
    int32_t combination = 0, end = 0;
    const double vd = DesignShearByCode(endI, endJ, 1, combination, end);
    EXPECT_NEAR(1.4 * -c.g + 1.6 * -c.q, vd, 1e-12) << c.what;
    const double vcr = 0.65 * fctd * kWidth * kDepth, vc = 0.8 * vcr;
    const double vmax = 0.25 * fcd * 0.001 * kWidth * kDepth;
    const double required = std::max(vd / (fywd * kDepth), 0.3 * fctd * 0.001 / fywd * kWidth);
    CRibShearReport report;
    span.DesignShear(&report);
    EXPECT_NEAR(vd, report.m_designShear, 1e-12) << c.what;
    EXPECT_EQ(combination, report.m_combination) << c.what;
    EXPECT_EQ(0, report.m_end) << c.what;
    EXPECT_NEAR(vcr, report.m_crackingShear, 1e-9) << c.what;
    EXPECT_NEAR(vc, report.m_concreteShear, 1e-9) << c.what;
    EXPECT_NEAR(vmax, report.m_maxShear, 1e-12) << c.what;
    EXPECT_NEAR(required * 100, report.m_stirrupArea, 1e-10) << c.what;
    EXPECT_EQ(0, Field(span, CRebarRecord::STIRRUP_DIAMETER)) << "the report leaves the span: " << c.what;

    span.DesignShear();
    const int32_t spacing =
        c.spacing != 0 ? c.spacing : static_cast<int32_t>(std::lround(2 * RibSpanBarsTestBar(8) / required));
    EXPECT_EQ(c.diameter, Field(span, CRebarRecord::STIRRUP_DIAMETER)) << c.what;
    EXPECT_EQ(spacing, Field(span, CRebarRecord::STIRRUP_SPACING)) << c.what;
  }
}

// Free ends and the top minimum

TEST_F(RibSpanBars, ASpanWithoutABeamAtAnEndTakesItsNeighboursBarsAndNoStepsOfItsOwn) {
  LayOut(3);
  spans_[2].m_rib.p2 = {14, 2};  // ends in the open
  spans_[0].m_rib.p1 = {1, 2};   // starts in the open
  CRibSpan& middle = spans_[1];
  SetGroup(middle, CRebarRecord::STRAIGHT_DIAMETER, 12, 3);
  SetGroup(middle, CRebarRecord::BENT_DIAMETER, 12, 1);
  SetGroup(middle, CRebarRecord::THROUGH_DIAMETER, 10, 2);
  for (CRibSpan* free : {&spans_[0], &spans_[2]}) {
    SetGroup(*free, CRebarRecord::STRAIGHT_DIAMETER, 18, 5);
    SetGroup(*free, CRebarRecord::BENT_DIAMETER, 18, 2);
    SetGroup(*free, CRebarRecord::THROUGH_DIAMETER, 18, 4);
    SetSlot(*free, kRibSpanBottom, 4.0, 2.0, 0);
    SetSlot(*free, kRibSpanTop, 1.0, 2.0, 0);
    SetGroup(*free, CRebarRecord::LEFT_TOP_DIAMETER, 16, 3);
    const CRebarRecord bars = free->m_bars;
    const CDesignEnvelope envelope = free->m_envelope;
    free->SelectSpanBottomBars(list_);
    free->SelectSpanTopBars();
    free->CheckMinimumSteel();
    EXPECT_EQ(bars, free->m_bars);
    EXPECT_EQ(envelope, free->m_envelope);

    free->CopyEndBarsFromNeighbour(list_);
    EXPECT_EQ(12, Field(*free, CRebarRecord::STRAIGHT_DIAMETER));
    EXPECT_EQ(3, Field(*free, CRebarRecord::STRAIGHT_COUNT));
    EXPECT_EQ(10, Field(*free, CRebarRecord::THROUGH_DIAMETER));
    EXPECT_EQ(2, Field(*free, CRebarRecord::THROUGH_COUNT));
    EXPECT_EQ(0, Field(*free, CRebarRecord::BENT_DIAMETER));
    EXPECT_EQ(0, Field(*free, CRebarRecord::BENT_COUNT));
    EXPECT_EQ(16, Field(*free, CRebarRecord::LEFT_TOP_DIAMETER)) << "the extras stay";
  }
  // A span held at both ends copies nothing.
  const CRebarRecord bars = middle.m_bars;
  middle.CopyEndBarsFromNeighbour(list_);
  EXPECT_EQ(bars, middle.m_bars);
}

TEST_F(RibSpanBars, TheTopSpanBarsCarryAThirdOfTheLargerSupportsBars) {
  LayOut(3);
  CRibSpan& span = spans_[1];
  struct Case {
    int32_t throughDiameter, throughCount;
    bool raised;
  };
  // Over the first support 3 of 14 mm and the bent 12 mm bar: (4.62 + 1.13) / 3 = 1.92 cm2.
  const Case cases[] = {{10, 2, true}, {12, 2, false}};
  const double required = (3 * RibSpanBarsTestBar(14) + RibSpanBarsTestBar(12)) / 3;
  for (const Case& c : cases) {
    span.m_bars.Clear();
    span.m_envelope.m_slots[kRibSpanTop].m_companion = 0;
    SetGroup(span, CRebarRecord::LEFT_TOP_DIAMETER, 14, 3);
    SetGroup(span, CRebarRecord::RIGHT_TOP_DIAMETER, 12, 2);
    SetGroup(span, CRebarRecord::BENT_DIAMETER, 12, 1);
    SetGroup(span, CRebarRecord::THROUGH_DIAMETER, c.throughDiameter, c.throughCount);
    span.CheckMinimumSteel();
    if (c.raised) {
      EXPECT_DOUBLE_EQ(required, span.m_envelope.m_slots[kRibSpanTop].m_companion);
      // 2 of 12 mm (2.26) is the closest cover of 1.92 from 10 to 18 mm.
      EXPECT_EQ(12, Field(span, CRebarRecord::THROUGH_DIAMETER));
      EXPECT_EQ(2, Field(span, CRebarRecord::THROUGH_COUNT));
    } else {
      EXPECT_EQ(0, span.m_envelope.m_slots[kRibSpanTop].m_companion) << "2 of 12 mm already give more";
      EXPECT_EQ(2, Field(span, CRebarRecord::THROUGH_COUNT));
    }
  }
}
