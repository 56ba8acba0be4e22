// The member design runs over the load combinations on result tables the tests write: beams, strip foundations and
// rib spans against moments combined by hand and steel worked from the kernel's formulas and from first principles.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/slabs/RibSpan.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "structure/LoadCases.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/structure/ColumnFixture.h"

namespace {

// Envelope slots.
constexpr size_t kFirstTop = 0, kSecondTop = 1, kRunsTestSpanTop = 2, kFirstBottom = 3, kSecondBottom = 4,
                 kRunsTestSpanBottom = 5;

class DesignRuns : public orv::testing::ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    project_->m_analysisMode = 0;                         // the lateral loads are the storeys' stored values
    g_designSettings->m_project.m_steelClasses[1] = 420;  // beam bars
  }
  CStory* Storey() { return project_->GetStory(0); }
  // A 25/50 beam from a to b on the plan, no slab beside it: a rectangular section.
  CBeam* AddBeam(Point2D a, Point2D b) {
    auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
    beam->SetNodeXY(0, a.x, a.y);
    beam->SetNodeXY(1, b.x, b.y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan_, 0);
    beam->m_thickness = 0.25;
    beam->m_height = 0.5;
    return beam;
  }
  // The beam's own design of one moment, as the run must fold it in.
  static FaceDesign Direct(CBeam* beam, double moment, int32_t combination) {
    return DesignBeamBending(beam, moment, combination);
  }
};

void ExpectEntry(const CDesignEntry& expected, const CDesignEntry& actual, const char* what) {
  EXPECT_NEAR(expected.m_steel, actual.m_steel, 1e-9) << what;
  EXPECT_NEAR(expected.m_moment, actual.m_moment, 1e-6) << what;
  EXPECT_EQ(expected.m_combination, actual.m_combination) << what;
}

// The flexural kernel's single-reinforcement steel of a rectangle worked from its formulas (t m, cm, kg/cm2).
double SinglyReinforced(double moment, double c, double bw, double d, double fyk, double fck) {
  const double H = c + d, u = 2 * d / H;
  const double n0 = 1e-5 * fck * bw * H * H;
  const double x = 0.3125 * (u - std::sqrt(u * u - 14.7194 * moment / n0));
  return x * n0 * 1e5 / (fyk * H);
}

}  // namespace

// Beams

TEST_F(DesignRuns, ASimplySupportedBeamIsDesignedForItsFactoredSpanMomentWorkedByHand) {
  // 5 m span, G = 2 t/m, Q = 1 t/m: 1.4 G + 1.6 Q = 4.4 t/m and wL²/8 = 13.75 t m at mid-span; no end moments.
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  const double w = 1.4 * 2 + 1.6 * 1, moment = w * 5 * 5 / 8;
  ASSERT_DOUBLE_EQ(13.75, moment);
  beam->SetSpanMoments(moment, 2.5, 0, 0);
  DesignBeamEnvelope(*beam, beam->m_envelope);
  const CDesignEnvelope& e = beam->m_envelope;
  // C20 (200 kg/cm2), S420, 25/50 with a cover of 3: N0 = 125 t m, m = 0.11, x = 0.15502 below K = 0.25858.
  const double steel = SinglyReinforced(13.75, 3, 25, 47, 4200, 200);
  EXPECT_NEAR(9.2275, steel, 1e-4);
  // A stress block of 0.85 fcd over the compression zone with fyd at the steel gives within 1 % of it.
  const double fcd = 200 / 1.5, fyd = 4200 / 1.15;
  const double a = fyd * fyd / (2 * 0.85 * fcd * 25), b = -fyd * 47, c = 13.75e5;
  EXPECT_NEAR(steel, (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a), 0.01 * steel);
  // Sagging: the steel at the bottom of the span, from the analysis's moment (combination 0).
  EXPECT_NEAR(steel, e.m_slots[kRunsTestSpanBottom].m_steel, 1e-9);
  EXPECT_DOUBLE_EQ(13.75, e.m_slots[kRunsTestSpanBottom].m_moment);
  EXPECT_EQ(0, e.m_slots[kRunsTestSpanBottom].m_combination);
  EXPECT_EQ(0.0, e.m_slots[kRunsTestSpanTop].m_steel);
  // No end moment needs no steel: the ends stay empty.
  for (size_t slot : {kFirstTop, kSecondTop, kFirstBottom, kSecondBottom}) {
    EXPECT_EQ(0.0, e.m_slots[slot].m_steel) << slot;
    EXPECT_EQ(-1, e.m_slots[slot].m_combination) << slot;
  }
}

TEST_F(DesignRuns, ABeamWithoutLateralLoadsIsDesignedForTheFirstCombinationAndTheLateralRowsThatExist) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  // First end: G −2, Q −1, E1 −10, W1 −5 (t m).
  for (auto [loadCase, value] : {std::pair{LOAD_CASE_G, -2.0}, std::pair{LOAD_CASE_Q, -1.0},
                                 std::pair{LOAD_CASE_E1, -10.0}, std::pair{LOAD_CASE_W1, -5.0}})
    beam->SetResultValue(3, loadCase, value);
  struct Case {
    const char* what;
    int32_t storeyValue;  // the lateral load the storey carries; -1 none
    double topMoment;
    int32_t topCombination;
    double bottomMoment;
    int32_t bottomCombination;
  };
  const Case cases[] = {
      // 1.4·(−2) + 1.6·(−1) = −4.4; nothing sags.
      {"none", -1, -4.4, 1, 0, -1},
      // Wind: 18 G + 1.3 Q + W = −8.3 and 20 0.9 G + 1.3 W = −8.3 tie, the lower number stays; 21 0.9 G − 1.3 W = 4.7
      // sags.
      {"wind", STORY_WIND_LOAD_X, -8.3, 18, 4.7, 21},
      // Earthquake: 2 G + Q + E = −13; 5 0.9 G − E = 8.2 sags.
      {"earthquake", STORY_LATERAL_LOAD_X, -13, 2, 8.2, 5},
  };
  for (const Case& c : cases) {
    Storey()->m_values.fill(0);
    if (c.storeyValue >= 0) Storey()->m_values[static_cast<size_t>(c.storeyValue)] = 25;
    DesignBeamEnvelope(*beam, beam->m_envelope);
    const CDesignEnvelope& e = beam->m_envelope;
    // Hogging puts the steel on top.
    ExpectEntry(Direct(beam, c.topMoment, c.topCombination).top, e.m_slots[kFirstTop], c.what);
    EXPECT_GT(e.m_slots[kFirstTop].m_steel, 0) << c.what;
    if (c.bottomCombination < 0) {
      EXPECT_EQ(0.0, e.m_slots[kFirstBottom].m_steel) << c.what;
    } else {
      ExpectEntry(Direct(beam, c.bottomMoment, c.bottomCombination).bottom, e.m_slots[kFirstBottom], c.what);
    }
  }
}

TEST_F(DesignRuns, ASecondEndMomentIsDesignedWithItsSignTurnedAndTheSpanComesFirstWithCombinationZero) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  // 1.4·(−1) + 1.6·(−1) = −3 at the second end: sagging +3 there, steel at the bottom.
  beam->SetResultValue(9, LOAD_CASE_G, -1);
  beam->SetResultValue(9, LOAD_CASE_Q, -1);
  beam->SetSpanMoments(3, 2.5, 0, 0);
  DesignBeamEnvelope(*beam, beam->m_envelope);
  const CDesignEnvelope& e = beam->m_envelope;
  ExpectEntry(Direct(beam, 3, 1).bottom, e.m_slots[kSecondBottom], "second end");
  EXPECT_NEAR(3, e.m_slots[kSecondBottom].m_moment, 1e-6);
  EXPECT_NEAR(SinglyReinforced(3, 3, 25, 47, 4200, 200), e.m_slots[kSecondBottom].m_steel, 1e-6);
  EXPECT_EQ(0.0, e.m_slots[kSecondTop].m_steel);
  // The span: the same moment with combination 0.
  ExpectEntry(Direct(beam, 3, 0).bottom, e.m_slots[kRunsTestSpanBottom], "span");
}

TEST_F(DesignRuns, ABeamCarryingAColumnIsDesignedForHalfAsMuchAgainAndARerunForgetsTheOldDesign) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  beam->SetResultValue(3, LOAD_CASE_G, -2);
  beam->SetResultValue(9, LOAD_CASE_G, 2);
  beam->SetSpanMoments(4, 2.5, 0, 0);
  beam->SetStatusFlags(DESIGN_ON_BEAMS, true);
  DesignBeamEnvelope(*beam, beam->m_envelope);
  ExpectEntry(Direct(beam, 6, 0).bottom, beam->m_envelope.m_slots[kRunsTestSpanBottom], "span");
  ExpectEntry(Direct(beam, -1.4 * 2 * 1.5, 1).top, beam->m_envelope.m_slots[kFirstTop], "first end");
  ExpectEntry(Direct(beam, -1.4 * 2 * 1.5, 1).top, beam->m_envelope.m_slots[kSecondTop], "second end");
  // Without the flag and the end moments the old design goes: every slot but the span is empty.
  beam->SetStatusFlags(DESIGN_ON_BEAMS, false);
  beam->m_results.Clear();
  DesignBeamEnvelope(*beam, beam->m_envelope);
  ExpectEntry(Direct(beam, 4, 0).bottom, beam->m_envelope.m_slots[kRunsTestSpanBottom], "rerun");
  for (size_t slot : {kFirstTop, kSecondTop, kFirstBottom, kSecondBottom}) {
    EXPECT_EQ(CDesignEntry{}, beam->m_envelope.m_slots[slot]) << slot;
  }
}

TEST_F(DesignRuns, ABeamWhoseForcesAreNotFiniteGetsNoSteelAndIsMarked) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  beam->SetResultValue(3, LOAD_CASE_G, std::nan(""));
  beam->SetSpanMoments(HUGE_VAL, 2.5, 0, 0);
  DesignBeamEnvelope(*beam, beam->m_envelope);
  EXPECT_TRUE(beam->HasStatus(DESIGN_SECTION_INSUFFICIENT));
  for (const CDesignEntry& slot : beam->m_envelope.m_slots) {
    EXPECT_TRUE(std::isfinite(slot.m_steel) && std::isfinite(slot.m_moment));
    EXPECT_EQ(0.0, slot.m_steel);
  }
}

// Strip foundations

namespace {

class StripRuns : public DesignRuns {
 protected:
  CStripFoundation* AddStrip() {
    auto* strip = new CStripFoundation(plan_, KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, 0, 0);
    strip->SetNodeXY(1, 6, 0);
    strip->AssignHandle();
    strip->m_thickness = 0.4;
    strip->m_height = 0.8;
    strip->m_upperThickness = strip->m_underThickness = 0.5;
    strip->m_upperH1 = strip->m_underH1 = 0.25;
    strip->m_upperH2 = strip->m_underH2 = 0.35;
    plan_->GetObjectTable()->Add(strip);
    return strip;
  }
};

}  // namespace

TEST_F(StripRuns, ASpanMomentBelowTheFloorIsRaisedToItAndNoFloorLeavesIt) {
  CStripFoundation* strip = AddStrip();
  // Row 6: G 3, Q 1 give −(1.4·3 + 1.6·1) = −5.8; a floor of q L²/12 with q = 12 t/m over 6 m is 36.
  strip->SetResult(6, LOAD_CASE_G, 3);
  strip->SetResult(6, LOAD_CASE_Q, 1);
  const double floor = 12.0 * 6 * 6 / 12;
  struct Case {
    double floor, expected;
    size_t tension, other;  // a positive moment stretches the top face of the footing's inverted T
  };
  for (const Case& c : {Case{floor, 36, kRunsTestSpanTop, kRunsTestSpanBottom},
                        Case{-1.7e200, -5.8, kRunsTestSpanBottom, kRunsTestSpanTop}}) {
    DesignStripFoundationSection(*strip, strip->m_envelope, c.floor);
    const FaceDesign direct = DesignStripFoundationBending(strip, c.expected, 0);
    ExpectEntry(c.tension == kRunsTestSpanTop ? direct.top : direct.bottom, strip->m_envelope.m_slots[c.tension],
                "span");
    EXPECT_NEAR(c.expected, strip->m_envelope.m_slots[c.tension].m_moment, 1e-6);
    EXPECT_GT(strip->m_envelope.m_slots[c.tension].m_steel, 0);
    // No compression steel: that face stays empty.
    EXPECT_EQ(CDesignEntry{}, strip->m_envelope.m_slots[c.other]);
  }
}

TEST_F(StripRuns, TheEndMomentsAreTheCombinedRowsWithTheSignTurned) {
  CStripFoundation* strip = AddStrip();
  strip->SetResult(1, LOAD_CASE_G, 4);
  strip->SetResult(1, LOAD_CASE_Q, 2);
  strip->SetResult(1, LOAD_CASE_E1, 10);
  strip->SetResult(4, LOAD_CASE_G, -4);
  Storey()->m_values[STORY_LATERAL_LOAD_X] = 25;
  DesignStripFoundationSection(*strip, strip->m_envelope, -1.7e200);
  const CDesignEnvelope& e = strip->m_envelope;
  // First end: the largest magnitudes are 2 G + Q + E = 16 (−16 turned, tension below) and 5 0.9 G − E = −6.4
  // (+6.4 turned, tension on top).
  ExpectEntry(DesignStripFoundationBending(strip, -16, 2).bottom, e.m_slots[kFirstBottom], "first bottom");
  ExpectEntry(DesignStripFoundationBending(strip, 6.4, 5).top, e.m_slots[kFirstTop], "first top");
  // Second end: 1.4·(−4) = −5.6, turned +5.6.
  ExpectEntry(DesignStripFoundationBending(strip, 5.6, 1).top, e.m_slots[kSecondTop], "second top");
}

// Rib spans

namespace {

class RibRuns : public DesignRuns {
 protected:
  void SetUp() override {
    DesignRuns::SetUp();
    slab_ = new CSlab(plan_, 0);
    slab_->AssignHandle();
    plan_->GetObjectTable()->Add(slab_);
    slab_->m_construction = SLAB_RIBBED;
    slab_->m_thickness = 0.10;
    slab_->m_deadLoad = 300;  // kg/m2
    slab_->m_liveLoad = 200;
    slab_->m_rib[1] = 0.5;  // rib spacing, m
    span_.m_slab = slab_;
    span_.m_width = 0.12;
    span_.m_height = 0.30;
    span_.m_length = 5;
    span_.m_start = {0, 0};
    span_.m_end = {5, 0};
  }
  void SetForces(int32_t load, double v1, double m1, double m2) {
    span_.m_startShear[static_cast<size_t>(load)] = v1;
    span_.m_startMoment[static_cast<size_t>(load)] = m1;
    span_.m_endMoment[static_cast<size_t>(load)] = m2;
  }
  CSlab* slab_ = nullptr;
  CRibSpan span_;
};

}  // namespace

TEST_F(RibRuns, ADeadLoadShearThatVanishesInsideTheSpanGivesTheMomentThereAndALiveOneThatDoesNotTheLargerEnd) {
  // wG = 0.30·0.12·2.5 + 300·0.5·0.001 = 0.24 t/m; V1 = −0.6 vanishes 2.5 m in: MG = M1 + V1²/(2 wG) = −0.2 + 0.75.
  SetForces(RIB_DEAD, -0.6, -0.2, -0.5);
  // wQ = 0.1 t/m; V1 = 0.3 never vanishes: MQ = max(−M2, M1) = max(0.4, 0.1).
  SetForces(RIB_LIVE, 0.3, 0.1, -0.4);
  DesignRibSection(span_);
  const double mG = -0.2 + 0.6 * 0.6 / (2 * 0.24), mQ = 0.4;
  ASSERT_NEAR(0.55, mG, 1e-12);
  const double span = 1.4 * mG + 1.6 * mQ;
  const CDesignEnvelope& e = span_.m_envelope;
  ExpectEntry(DesignRibBending(&span_, span, 0).bottom, e.m_slots[kRunsTestSpanBottom], "span");
  EXPECT_NEAR(1.41, e.m_slots[kRunsTestSpanBottom].m_moment, 1e-9);
  // Within the 10 cm slab the 72 cm flange (12 + 12·5 below 12 + 12·10) designs as a rectangle of that width, C20 and
  // S220.
  EXPECT_NEAR(SinglyReinforced(1.41, 1.5, 72, 28.5, 2200, 200), e.m_slots[kRunsTestSpanBottom].m_steel, 1e-9);
  // Both ends under 1.4 G + 1.6 Q with combination 1: 1.4·(−0.2) + 1.6·0.1 and −(1.4·(−0.5) + 1.6·(−0.4)).
  ExpectEntry(DesignRibBending(&span_, -0.12, 1).top, e.m_slots[kFirstTop], "first end");
  ExpectEntry(DesignRibBending(&span_, 1.34, 1).bottom, e.m_slots[kSecondBottom], "second end");
  // Hogging leaves the flange out: the web alone.
  EXPECT_NEAR(SinglyReinforced(0.12, 1.5, 12, 28.5, 2200, 200), e.m_slots[kFirstTop].m_steel, 1e-9);
}

TEST_F(RibRuns, AShearVanishingBeyondTheSpanOrNoLiveLoadKeepsTheEndsAndAWaffleRibItsStoredMoments) {
  // t = −0.6/0.1 = −6 beyond the 5 m span: the larger of −M2 = 0.3 and M1 = 0.2 on the dead load.
  slab_->m_deadLoad = 0;
  span_.m_height = span_.m_width = 0.2;  // wG = 0.1 t/m
  SetForces(RIB_DEAD, -0.6, 0.2, -0.3);
  // No live load and no live forces: none.
  slab_->m_liveLoad = 0;
  DesignRibSection(span_);
  EXPECT_NEAR(1.4 * 0.3, span_.m_envelope.m_slots[kRunsTestSpanBottom].m_moment, 1e-9);
  EXPECT_EQ(0, span_.m_envelope.m_slots[kRunsTestSpanBottom].m_combination);
  // A waffle rib takes the span moments its grid stored.
  slab_->m_construction = SLAB_WAFFLE;
  span_.m_spanMoment = {0.5, 0.25};
  DesignRibSection(span_);
  EXPECT_NEAR(1.4 * 0.5 + 1.6 * 0.25, span_.m_envelope.m_slots[kRunsTestSpanBottom].m_moment, 1e-9);
  EXPECT_TRUE(std::isfinite(span_.m_envelope.m_slots[kRunsTestSpanBottom].m_steel));
  EXPECT_FALSE(slab_->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}

TEST_F(RibRuns, ARibTooShallowForItsCoverGetsNoSteelAndMarksItsSlab) {
  span_.m_height = 0.01;  // 1 cm against a cover of 1.5
  SetForces(RIB_DEAD, -0.6, -0.2, -0.5);
  DesignRibSection(span_);
  for (const CDesignEntry& slot : span_.m_envelope.m_slots) EXPECT_EQ(0.0, slot.m_steel);
  EXPECT_TRUE(slab_->HasStatus(DESIGN_SECTION_INSUFFICIENT));
}
