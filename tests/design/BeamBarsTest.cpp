// Beam bars chain by chain: the chain envelope, the span and support bars with the neighbour across a support, the
// shear with its stirrups against the formulas worked in the test, the capacity-design shear, and the storey run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "analysis/FoundationChecks.h"
#include "design/Bars.h"
#include "design/Section.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "tests/design/PanelEndSupportsFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

constexpr double kPi = 3.1415926536;
double Bar(int32_t d) { return kPi * (d / 20.0) * (d / 20.0); }

constexpr size_t kStartTop = 0, kEndTop = 1, kSpanTop = 2, kEndBottom = 4, kSpanBottom = 5;

class BeamBars : public orv::testing::PanelEndSupportsTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    project_ = std::make_unique<CProject>();
    SetOpenProject(project_.get());
    CProjectParameters& p = g_designSettings->m_project;
    p.m_concreteClasses[1] = 20;
    p.m_steelClasses[1] = 420;
    p.m_continuityAngle = 10;
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    project_.reset();
    StructureTest::TearDown();
  }
  // A 25/50 span from a to b of the chain named.
  CBeam* Span(Point2D a, Point2D b, const char* name, double width = 0.25, uint32_t options = 0) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, BEAM_SUBTYPE_BEAM, options);
    beam->SetEntityId(name);
    beam->m_thickness = width;
    beam->m_delta = width / 2;
    beam->m_height = 0.5;
    return beam;
  }
  int32_t Get(const CBeam* beam, int32_t field) { return beam->m_rebars.m_values[static_cast<size_t>(field)]; }
  // 2 14 through, 3 16 on top at the first end and `rightTop` 16 at the second, 3 14 straight at the bottom.
  static void GiveEndBars(CBeam& beam, int32_t rightTop) {
    auto& v = beam.m_rebars.m_values;
    v[CRebarRecord::THROUGH_DIAMETER] = 14;
    v[CRebarRecord::THROUGH_COUNT] = 2;
    v[CRebarRecord::LEFT_TOP_DIAMETER] = 16;
    v[CRebarRecord::LEFT_TOP_COUNT] = 3;
    v[CRebarRecord::RIGHT_TOP_DIAMETER] = 16;
    v[CRebarRecord::RIGHT_TOP_COUNT] = rightTop;
    v[CRebarRecord::STRAIGHT_DIAMETER] = 14;
    v[CRebarRecord::STRAIGHT_COUNT] = 3;
  }
  std::unique_ptr<CProject> project_;
};

}  // namespace

// The chain envelope

TEST_F(BeamBars, AChainsFirstSpanTakesTheSpanEntriesOfItsLargestSpanMomentAndTheLastSpansSecondEnd) {
  struct Case {
    const char* what;
    double moment1, moment2;
    bool fromSecond;  // the span entries of the second span
    bool topEmpty;
  };
  const Case cases[] = {
      {"sagging, the second larger", 5, 8, true, true},
      {"hogging, the first larger", -3, -6, false, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    AddColumn({0, 0}, 0.15);
    AddColumn({8, 0}, 0.15);
    CBeam* first = Span({0, 0}, {4, 0}, "K1");
    CBeam* second = Span({4, 0}, {8, 0}, "K1");
    Regenerate();
    first->SetSpanMoments(c.moment1, 2.0, 0, 0);
    second->SetSpanMoments(c.moment2, 1.5, 0, 0);
    CDesignEnvelope& a = first->m_envelope;
    CDesignEnvelope& b = second->m_envelope;
    a.m_slots[kSpanTop] = {1.0, 0, -2, 3};
    a.m_slots[kSpanBottom] = {3.0, 0, 4, 0};
    a.m_slots[kEndTop] = {9.0, 0, -9, 5};
    b.m_slots[kSpanTop] = {1.5, 0, -1, 7};
    b.m_slots[kSpanBottom] = {4.0, 0, 6, 0};
    b.m_slots[kEndTop] = {2.2, 0, -5, 11};
    b.m_slots[kEndBottom] = {1.1, 0, 2, 12};
    const CDesignEntry secondTop = b.m_slots[kSpanTop], secondBottom = b.m_slots[kSpanBottom];
    const CDesignEntry firstTop = a.m_slots[kSpanTop], firstBottom = a.m_slots[kSpanBottom];
    UnifyBeamChainEnvelope(*second);  // a later span changes nothing
    EXPECT_EQ(secondTop, b.m_slots[kSpanTop]) << c.what;
    UnifyBeamChainEnvelope(*first);
    EXPECT_EQ(c.fromSecond ? secondBottom : firstBottom, a.m_slots[kSpanBottom]) << c.what;
    if (c.topEmpty) {
      EXPECT_EQ(CDesignEntry{}, a.m_slots[kSpanTop]) << c.what;
    } else {
      EXPECT_EQ(c.fromSecond ? secondTop : firstTop, a.m_slots[kSpanTop]) << c.what;
    }
    EXPECT_EQ(b.m_slots[kEndTop], a.m_slots[kEndTop]) << c.what;
    EXPECT_EQ(b.m_slots[kEndBottom], a.m_slots[kEndBottom]) << c.what;
    EXPECT_EQ(c.fromSecond ? c.moment2 : c.moment1, first->GetMaxSpanMoment()) << c.what;
    EXPECT_EQ(c.fromSecond ? 1001.5 : 2.0, first->GetMaxSpanMomentPosition()) << c.what;
    // Bars go to the first span only.
    SelectBeamSpanBottomBars(*first);
    SelectBeamSpanBottomBars(*second);
    EXPECT_GT(Get(first, CRebarRecord::STRAIGHT_COUNT), 0) << c.what;
    EXPECT_EQ(0, Get(second, CRebarRecord::STRAIGHT_COUNT)) << c.what;
  }
}

// Span bars

TEST_F(BeamBars, TheTopSpanBarsRiseToTheCountTheLargestSpacingAllowsAcrossTheWeb) {
  CBeam* beam = Span({0, 0}, {5, 0}, "K1", 0.6);
  Regenerate();
  beam->SetSpanMoments(5, 2.5, 0, 0);
  SelectBeamSpanTopBars(*beam);
  // floor((60 - 2 x 3) / 25 + 1) = 3 bars where two would carry the floor of 2.26 cm2.
  EXPECT_EQ(3, Get(beam, CRebarRecord::THROUGH_COUNT));
  EXPECT_EQ(12, Get(beam, CRebarRecord::THROUGH_DIAMETER));
  EXPECT_NEAR(2.26, beam->m_envelope.m_slots[kSpanTop].m_companion, 1e-12);
}

// Support bars

TEST_F(BeamBars, ExtraTopSteelOfAFewTenThousandthsAsksNoBar) {
  CBeam* beam = Span({0, 0}, {5, 0}, "K1");  // no column: no support minimum
  Regenerate();
  beam->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = 12;
  beam->m_rebars.m_values[CRebarRecord::THROUGH_COUNT] = 2;
  for (double more : {0.0005, 0.01}) {
    beam->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT] = 0;
    beam->m_envelope.m_slots[kStartTop].m_steel = 2 * Bar(12) + more;
    SelectBeamSupportTopBars(*beam);
    EXPECT_EQ(more > 0.001 ? 1 : 0, Get(beam, CRebarRecord::LEFT_TOP_COUNT)) << more;
  }
}

TEST_F(BeamBars, NeighboursAtASharedSupportBothEndWithTheLargerExtra) {
  g_designSettings->m_beam.m_additionalBars.SetOnly({16});
  for (bool reversed : {false, true}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    for (double x : {0.0, 4.0, 8.0}) AddColumn({x, 0}, 0.15);
    CBeam* left = Span({0, 0}, {4, 0}, "K1");
    CBeam* right = Span({4, 0}, {8, 0}, "K2");
    Regenerate();
    // Three and two 16 mm bars' worth, above the support minimum of 0.003 x 1175 = 3.5 cm2.
    left->m_envelope.m_slots[kEndTop].m_steel = 3 * Bar(16) - 0.1;
    right->m_envelope.m_slots[kStartTop].m_steel = 2 * Bar(16) - 0.1;
    if (reversed) {
      SelectBeamSupportTopBars(*right);
      SelectBeamSupportTopBars(*left);
    } else {
      SelectBeamSupportTopBars(*left);
      SelectBeamSupportTopBars(*right);
    }
    EXPECT_EQ(3, Get(left, CRebarRecord::RIGHT_TOP_COUNT)) << reversed;
    EXPECT_EQ(16, Get(left, CRebarRecord::RIGHT_TOP_DIAMETER)) << reversed;
    EXPECT_EQ(3, Get(right, CRebarRecord::LEFT_TOP_COUNT)) << reversed;
    EXPECT_EQ(16, Get(right, CRebarRecord::LEFT_TOP_DIAMETER)) << reversed;
  }
}

TEST_F(BeamBars, TheSupportBarWidthIsTheWebAndHalfTheOverhangNoWiderThanTheAlignedBeamsAtItsLevel) {
  AddColumn({4, 0}, 0.15);
  CBeam* beam = Span({0, 0}, {4, 0}, "K1", 0.3);
  CBeam* other = Span({4, 0}, {8, 0}, "K2", 0.25);
  for (int i = 0; i < 2; ++i) {
    auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {4, 0}, {4, 4}}, 0);
    slab->m_thickness = 0.12;
    window_->m_objects->Add(slab);
    beam->AddChild(slab);
  }
  Regenerate();
  const double flange = beam->GetFlangeWidth();
  ASSERT_GT(flange, 0.3);
  const double own = 0.3 + (flange - 0.3) / 2;
  EXPECT_NEAR(own, BeamSupportBarWidth(*beam, 0), 1e-12);  // nothing aligned at the start
  EXPECT_NEAR(0.25, BeamSupportBarWidth(*beam, 1), 1e-12);  // the narrower aligned web
  other->m_elevation = -0.2;
  other->m_height = 0.5;
  EXPECT_NEAR(0.3, BeamSupportBarWidth(*beam, 1), 1e-12);  // at another level: the own web
}

// Shear

namespace {

// Stirrups chosen by hand: the fewest legs from the given number, then the smallest enabled diameter, whose spacing
// n A / (Asw/s) lies within the limits (cm); none when nothing does.
struct Stirrups {
  int32_t diameter = 0;
  double spacing = 0;  // cm, rounded
};

Stirrups ByHand(int32_t legs, double required, const CBarRow& row, double least, double most) {
  for (int32_t n = legs; n <= legs + 5; ++n)
    for (int32_t d = 8; d <= 22; d += 2) {
      if (!row.Allows(d)) continue;
      const double s = n * Bar(d) / required;
      if (least <= s && s <= most) return {d, std::round(s)};
    }
  return {};
}

}  // namespace

TEST_F(BeamBars, TheShearOfABeamFollowsTheCodesConcreteAndStirrupFormulas) {
  project_->m_codeEdition = 0;  // no capacity design
  AddColumn({0, 0}, 0.15);
  AddColumn({5, 0}, 0.15);
  struct Case {
    const char* what;
    double width;
    uint32_t options;
    double g;  // the dead-load shear at the first end, t
    int32_t legs;
  };
  const Case cases[] = {
      {"25 cm", 0.25, 0, 15, 2},
      {"45 cm: four legs", 0.45, 0, 30, 4},
      {"25 cm, double stirrups: four legs", 0.25, OPTION_CIFT_ETRIYE, 25, 4},
      {"beyond the section's shear", 0.25, 0, 40, 2},
  };
  // C20: fctd 16 / 1.5, fcd 200 / 1.5; the stirrups S220: fywd 2.2 / 1.15 t/cm2.
  const double fctd = 16 / 1.5, fcd = 200 / 1.5, fywd = 2.2 / 1.15;
  for (const Case& c : cases) {
    CBeam* beam = Span({0, 0}, {5, 0}, "K1", c.width, c.options);
    Regenerate();
    beam->SetResultValue(2, LOAD_CASE_G, c.g);
    double endI[14] = {}, endJ[14] = {};
    endI[LOAD_CASE_G] = c.g;
    int32_t combination = 0, end = 0;
    const double vd = DesignShearByCode(endI, endJ, project_->m_analysisMode, combination, end);
    EXPECT_NEAR(1.4 * c.g, vd, 1e-9) << c.what;
    const double bw = c.width * 100, d = 50 - 3;
    const double vcr = 0.65 * fctd * bw * d, vc = 0.8 * vcr, vmax = 0.25 * fcd * bw * d / 1000;
    const double required = std::max((vd - vc / 1000) / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw);
    CBeamShearReport report;
    CalcBeamCapacityShear(*beam, &report);
    EXPECT_NEAR(vd, report.m_designShear, 1e-9) << c.what;
    EXPECT_NEAR(vcr, report.m_crackingShear, 1e-6) << c.what;
    EXPECT_NEAR(vc, report.m_concreteShear, 1e-6) << c.what;
    EXPECT_NEAR(vmax, report.m_maxShear, 1e-9) << c.what;
    EXPECT_NEAR(required * 100, report.m_stirrupArea, 1e-9) << c.what;
    EXPECT_EQ(0, Get(beam, CRebarRecord::STIRRUP_DIAMETER)) << "the report leaves the beam: " << c.what;

    CalcBeamCapacityShear(*beam);
    EXPECT_EQ(vd > vmax, beam->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << c.what;
    const CBeamDesignSettings& s = g_designSettings->m_beam;
    const Stirrups st = ByHand(c.legs, required, s.m_stirrups, s.m_minStirrupSpacing, s.m_maxStirrupSpacing);
    ASSERT_NE(0, st.diameter) << c.what;
    if (c.legs == 4) {
      // Two legs would have asked other stirrups.
      const Stirrups two = ByHand(2, required, s.m_stirrups, s.m_minStirrupSpacing, s.m_maxStirrupSpacing);
      EXPECT_TRUE(two.diameter != st.diameter || two.spacing != st.spacing) << c.what;
    }
    // The spacing no more than a quarter of the height (the beam has no longitudinal bars yet) nor 15 cm.
    const double limited = std::min({st.spacing / 100, 0.5 / 4, 0.15});
    EXPECT_EQ(st.diameter, Get(beam, CRebarRecord::STIRRUP_DIAMETER)) << c.what;
    EXPECT_EQ(static_cast<int32_t>(std::floor(2 * limited * 100 + 1e-7)), Get(beam, CRebarRecord::STIRRUP_SPACING))
        << c.what;
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    AddColumn({0, 0}, 0.15);
    AddColumn({5, 0}, 0.15);
  }
}

TEST_F(BeamBars, EverySpanOfAChainEndsWithTheShearVerdictOfItsFirstSpan) {
  project_->m_codeEdition = 0;  // no capacity design
  AddColumn({0, 0}, 0.15);
  AddColumn({10, 0}, 0.15);
  CBeam* first = Span({0, 0}, {5, 0}, "K1");
  CBeam* second = Span({5, 0}, {10, 0}, "K1");
  Regenerate();
  ASSERT_EQ(first, GetFirstSpan(second));
  // C20, 25/50: Vmax = 0.25 fcd bw d.
  const double vmax = 0.25 * (200 / 1.5) * 25 * 47 / 1000;
  for (const double g : {40.0, 5.0, 40.0}) {
    first->SetResultValue(2, LOAD_CASE_G, g);
    double endI[14] = {}, endJ[14] = {};
    endI[LOAD_CASE_G] = g;
    int32_t combination = 0, end = 0;
    const bool beyond = DesignShearByCode(endI, endJ, project_->m_analysisMode, combination, end) > vmax;
    // Each span starts with the other verdict, as an earlier design may have left it.
    first->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, !beyond);
    second->SetStatusFlags(DESIGN_SECTION_INSUFFICIENT, !beyond);
    DesignStoreyBeams(window_.get());
    EXPECT_EQ(beyond, first->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << g;
    EXPECT_EQ(beyond, second->HasStatus(DESIGN_SECTION_INSUFFICIENT)) << g;
  }
}

TEST_F(BeamBars, WithNoStirrupInTheLimitsTheFirstDiameterStandsAtTheLargestSpacingTwiceLimited) {
  project_->m_codeEdition = 0;
  CBeam* beam = Span({0, 0}, {5, 0}, "K1");
  beam->m_height = 0.3;  // a quarter of it, 7.5 cm, limits the 10 cm
  Regenerate();
  beam->SetResultValue(2, LOAD_CASE_G, 0.1);
  CalcBeamCapacityShear(*beam);
  EXPECT_EQ(8, Get(beam, CRebarRecord::STIRRUP_DIAMETER));
  EXPECT_EQ(15, Get(beam, CRebarRecord::STIRRUP_SPACING));
  // No stirrup diameter enabled at all: none.
  g_designSettings->m_beam.m_stirrups = CBarRow{};
  CalcBeamCapacityShear(*beam);
  EXPECT_EQ(0, Get(beam, CRebarRecord::STIRRUP_DIAMETER));
  EXPECT_EQ(0, Get(beam, CRebarRecord::STIRRUP_SPACING));
}

TEST_F(BeamBars, TheCapacityDesignShearTakesThePlasticMomentsOfBothEndsOverTheClearSpan) {
  AddColumn({0, 0}, 0.15);
  AddColumn({5, 0}, 0.15);
  CBeam* beam = Span({0, 0}, {5, 0}, "K1");
  Regenerate();
  // Top 2 14 + 3 16 at the first end, 2 14 + 2 16 at the second; bottom 3 14 and 1 12 extra at the second end.
  GiveEndBars(*beam, 2);
  auto& v = beam->m_rebars.m_values;
  v[CRebarRecord::RIGHT_BOTTOM_DIAMETER] = 12;
  v[CRebarRecord::RIGHT_BOTTOM_COUNT] = 1;
  const double mp[4] = {1.4 * CalcBeamMomentCapacity(*beam, 0, BEAM_FACE_TOP, true, false),
                        1.4 * CalcBeamMomentCapacity(*beam, 0, BEAM_FACE_BOTTOM, true, false),
                        1.4 * CalcBeamMomentCapacity(*beam, 1, BEAM_FACE_TOP, true, false),
                        1.4 * CalcBeamMomentCapacity(*beam, 1, BEAM_FACE_BOTTOM, true, false)};
  const double ln = 5 - 0.3;  // between the column faces
  const double w = std::max(mp[0] + mp[3], mp[1] + mp[2]) / ln;
  // Gravity shears of dead load at the two ends: large ones keep the concrete, small ones leave the earthquake's
  // share above half the design shear.
  for (double g : {6.0, 1.0}) {
    beam->SetResultValue(2, LOAD_CASE_G, g);
    beam->SetResultValue(8, LOAD_CASE_G, -g / 2);
    const double vdy[2] = {1.4 * g, 1.4 * g / 2};
    const double ve[2] = {vdy[0] + w, vdy[1] + w};
    const double vd = std::max(ve[0], ve[1]);
    EXPECT_EQ(g < 3, w > vd / 2) << g;
    CBeamShearReport report;
    CalcBeamCapacityShear(*beam, &report);
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(mp[i], report.m_plasticMoments[i], 1e-9) << i;
    EXPECT_NEAR(vdy[0], report.m_gravityShears[0], 1e-9) << g;
    EXPECT_NEAR(vdy[1], report.m_gravityShears[1], 1e-9) << g;
    EXPECT_NEAR(ve[0], report.m_capacityShears[0], 1e-9) << g;
    EXPECT_NEAR(ve[1], report.m_capacityShears[1], 1e-9) << g;
    EXPECT_NEAR(vd, report.m_designShear, 1e-9) << g;
    // Ve - Vdy = w; above half of Vd the concrete is not counted.
    const double fctd = 16 / 1.5, fywd = 2.2 / 1.15, bw = 25, d = 47;
    const double vc = 0.8 * 0.65 * fctd * bw * d / 1000;
    const double vw = w > vd / 2 ? vd : vd - vc;
    EXPECT_NEAR(std::max(vw / (fywd * d), 0.3 * fctd * 0.001 / fywd * bw) * 100, report.m_stirrupArea, 1e-9) << g;
  }

  // The old code, normal ductility, a cantilever or a chain free at both ends: the shear of the combinations.
  double endI[14] = {}, endJ[14] = {};
  endI[LOAD_CASE_G] = 1;
  endJ[LOAD_CASE_G] = -0.5;
  CBeamShearReport report;
  int32_t combination = 0, end = 0;
  const double plain = DesignShearByCode(endI, endJ, project_->m_analysisMode, combination, end);
  project_->m_codeEdition = 0;
  CalcBeamCapacityShear(*beam, &report);
  EXPECT_NEAR(plain, report.m_designShear, 1e-9);
  EXPECT_EQ(0.0, report.m_plasticMoments[0]);
  project_->m_codeEdition = 1;
  project_->m_ductilityLevel = 0;
  CalcBeamCapacityShear(*beam, &report);
  EXPECT_NEAR(plain, report.m_designShear, 1e-9);
}

// A beam passing beside a panel's end to a column is designed over its clear span from the panel's face, 4.65 m,
// not over the 4.80 m a line through the panel would run to its middle.
TEST_F(BeamBars, TheCapacityDesignShearSpanOfABeamPassingBesideAPanelsEndStartsAtThePanelsFace) {
  AddSupportsBesideAPanelsEnd();
  CBeam* beam = Span({0, 0}, {5, 0}, "K1", 0.3);
  beam->m_delta = 0.10;
  Regenerate();
  GiveEndBars(*beam, 2);
  beam->SetResultValue(2, LOAD_CASE_G, 4);
  beam->SetResultValue(8, LOAD_CASE_G, -3);
  CBeamShearReport report;
  CalcBeamCapacityShear(*beam, &report);
  const double* mp = report.m_plasticMoments;
  ASSERT_GT(mp[0], 0);
  const double ln = 5 - 0.20 - 0.15;
  const double w = std::max(mp[0] + mp[3], mp[1] + mp[2]) / ln;
  // Ve = Vdy + w at both ends, the gravity shears 1.4 G.
  EXPECT_NEAR(1.4 * 4 + w, report.m_capacityShears[0], 1e-9);
  EXPECT_NEAR(1.4 * 3 + w, report.m_capacityShears[1], 1e-9);
  EXPECT_NEAR(1.4 * 4 + w, report.m_designShear, 1e-9);
}

TEST_F(BeamBars, UnderCapacityDesignACantileverAndAChainFreeAtBothEndsKeepTheShearOfTheCombinations) {
  // The fixture's project is the 1997 code with high ductility: the framed span takes the capacity design, the
  // cantilever beyond it and a span resting on no column keep the shear of the combinations.
  AddColumn({0, 0}, 0.15);
  AddColumn({5, 0}, 0.15);
  CBeam* framed = Span({0, 0}, {5, 0}, "K1");
  CBeam* cantilever = Span({5, 0}, {7, 0}, "K1", 0.25, OPTION_RCONSOLE);
  CBeam* loose = Span({0, 4}, {5, 4}, "K2");
  Regenerate();
  ASSERT_TRUE(IsRightCantilever(cantilever));
  ASSERT_TRUE(IsChainFreeAtEnds(loose));
  ASSERT_FALSE(IsChainFreeAtEnds(framed));
  double endI[14] = {}, endJ[14] = {};
  endI[LOAD_CASE_G] = 2;
  endJ[LOAD_CASE_G] = -1;
  int32_t combination = 0, end = 0;
  const double plain = DesignShearByCode(endI, endJ, project_->m_analysisMode, combination, end);
  for (CBeam* beam : {framed, cantilever, loose}) {
    GiveEndBars(*beam, 3);
    beam->SetResultValue(2, LOAD_CASE_G, 2);
    beam->SetResultValue(8, LOAD_CASE_G, -1);
    CBeamShearReport report;
    CalcBeamCapacityShear(*beam, &report);
    const bool capacity = beam == framed;
    EXPECT_EQ(capacity, report.m_plasticMoments[0] > 0) << (beam == cantilever ? "cantilever" : "other");
    if (capacity)
      EXPECT_GT(report.m_designShear, plain);
    else
      EXPECT_NEAR(plain, report.m_designShear, 1e-9) << (beam == cantilever ? "cantilever" : "loose");
  }
}

// The storey run

TEST_F(BeamBars, AStoreyRunKeepsTheBarsTheUserFixedRefreshesTheOthersAndLeavesPanelsAlone) {
  AddColumn({0, 0}, 0.15);
  AddColumn({5, 0}, 0.15);
  CBeam* fixed = Span({0, 0}, {5, 0}, "K1");
  CBeam* free = Span({0, 3}, {5, 3}, "K2");
  CBeam* panel = AddBeam({0, 6}, {3, 6}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  panel->m_thickness = 0.2;
  panel->m_height = 3;
  Regenerate();
  fixed->SetStatusFlags(DESIGN_BARS_FIXED, true);
  for (CBeam* beam : {fixed, free}) {
    beam->m_rebars.m_values[CRebarRecord::LEFT_TOP_DIAMETER] = 22;
    beam->m_rebars.m_values[CRebarRecord::LEFT_TOP_COUNT] = 7;
    beam->SetSpanMoments(4, 2.5, 0, 0);
  }
  CColumnRebarRecord wallBars;
  for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i) wallBars.m_values[static_cast<size_t>(i)] = 10 + i;
  panel->SetWallBars(wallBars);
  const CRebarRecord panelBefore = panel->m_rebars;
  const CRebarRecord fixedBefore = fixed->m_rebars;
  DesignStoreyBeams(window_.get());
  EXPECT_EQ(fixedBefore, fixed->m_rebars);
  EXPECT_EQ(panelBefore, panel->m_rebars);
  EXPECT_NE(7, Get(free, CRebarRecord::LEFT_TOP_COUNT));
  EXPECT_GT(Get(free, CRebarRecord::STRAIGHT_COUNT), 0);
  EXPECT_GT(Get(free, CRebarRecord::STIRRUP_DIAMETER), 0);
  // The fixed beam's companions are refreshed all the same: its 4 t m need less than 0.003 x 25 x 47, which the
  // one-third rule then asks.
  EXPECT_LT(fixed->m_envelope.m_slots[kSpanBottom].m_steel, 0.003 * 25 * 47);
  EXPECT_NEAR(0.003 * 25 * 47, fixed->m_envelope.m_slots[kSpanBottom].m_companion, 1e-9);
}

TEST_F(BeamBars, TheMomentCapacityPassMarksHeavyTopSteelAtASupportButNeverTheBottomThere) {
  for (bool top : {true, false}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = Span({0, 0}, {5, 0}, "K1");
    beam->SetStatusFlags(DESIGN_BARS_FIXED, true);
    // 5 25 mm bars at the start: above the balanced ratio.
    auto& v = beam->m_rebars.m_values;
    v[top ? CRebarRecord::LEFT_TOP_DIAMETER : CRebarRecord::LEFT_BOTTOM_DIAMETER] = 25;
    v[top ? CRebarRecord::LEFT_TOP_COUNT : CRebarRecord::LEFT_BOTTOM_COUNT] = 5;
    Regenerate();
    DesignStoreyBeams(window_.get());
    EXPECT_EQ(top, beam->HasStatus(DESIGN_TENSION_RATIO)) << top;
  }
}
