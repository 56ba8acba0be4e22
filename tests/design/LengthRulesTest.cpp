// The length rules of bars: anchorage and hooks against their formulas worked by hand, straight anchorage in
// wall-like supports, the span walk against the moments of simple spans, the support zones and the bent-up bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "design/Rules.h"
#include "foundation/Distances.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/MemberChains.h"
#include "structure/StripFoundation.h"
#include "tests/design/PanelEndSupportsFixture.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// C20: fctd = 16 / 1.5; S420: fyd = 4200 / 1.15; S220: fyd = 2200 / 1.15 (kg/cm2).
constexpr double kFctd20 = 16 / 1.5;
constexpr double kFyd420 = 4200 / 1.15;
constexpr double kFyd220 = 2200 / 1.15;

// The families' grades: concrete and longitudinal steel fields of the project parameters.
struct Family {
  const char* name;
  int32_t concrete, steel;
  double (*length)(double);
};
const Family kFamilies[] = {{"column", 0, 0, &AnchorageLengthColumn},
                            {"beam", 1, 1, &AnchorageLengthBeam},
                            {"strip foundation", 2, 2, &AnchorageLengthStripFooting}};

class Anchorage : public ::testing::Test {
 protected:
  void SetUp() override { g_designSettings = &settings_; }
  void TearDown() override { g_designSettings = nullptr; }
  CDesignSettings settings_;
};

}  // namespace

TEST_F(Anchorage, ARibbedBarNeedsItsFactorTimesFydOverFctdDiametersWithNoFloor) {
  for (const Family& f : kFamilies) {
    settings_ = CDesignSettings{};
    settings_.m_project.m_concreteClasses[f.concrete] = 20;
    settings_.m_project.m_steelClasses[f.steel] = 420;
    // 0.12 x (3652.17 / 10.667) x 0.016 = 0.657 m, less than 40 diameters (0.64 m would not be a floor anyway).
    EXPECT_NEAR(0.12 * (kFyd420 / kFctd20) * 0.016, f.length(16), 1e-12) << f.name;
    EXPECT_NEAR(0.657, f.length(16), 0.0005) << f.name;
    // A 10 mm bar: 0.411 m, well under 40 diameters... and under 50: no floor of any kind.
    EXPECT_NEAR(0.12 * (kFyd420 / kFctd20) * 0.010, f.length(10), 1e-12) << f.name;
  }
}

TEST_F(Anchorage, APlainBarNeedsAtLeastFortyDiameters) {
  for (const Family& f : kFamilies) {
    settings_ = CDesignSettings{};
    settings_.m_project.m_concreteClasses[f.concrete] = 20;
    settings_.m_project.m_steelClasses[f.steel] = 220;
    const double k = kFyd220 / kFctd20 * 0.016;
    ASSERT_NEAR(0.631, 0.22 * k, 0.0005);
    EXPECT_NEAR(0.64, f.length(16), 1e-12) << f.name;
    // C14 leaves less tensile strength: 0.22 k beats the floor.
    settings_.m_project.m_concreteClasses[f.concrete] = 14;
    EXPECT_NEAR(0.22 * kFyd220 / (13 / 1.5) * 0.016, f.length(16), 1e-12) << f.name;
    EXPECT_GT(f.length(16), 0.64) << f.name;
  }
}

TEST_F(Anchorage, HooksOfPlainAndRibbedBars) {
  EXPECT_TRUE(IsRibbedSteel(420));
  EXPECT_TRUE(IsRibbedSteel(500));
  EXPECT_FALSE(IsRibbedSteel(220));
  EXPECT_NEAR(0.05, HookExtensionS220(10, 220), 1e-15);
  EXPECT_NEAR(0.08, HookExtensionS220(16, 220), 1e-15);
  for (int32_t grade : {420, 500}) EXPECT_EQ(0.0, HookExtensionS220(10, grade)) << grade;
  struct Case {
    double d;
    int32_t grade;
    double hook;
  };
  // Ribbed: (max(6 d, 0.08) + 0.05) / 2; plain: (max(10 d, 0.10) + 0.05) / 2.
  const Case cases[] = {{12, 420, (0.08 + 0.05) / 2},
                        {13, 500, 0.065},
                        {16, 420, (0.096 + 0.05) / 2},
                        {10, 220, (0.10 + 0.05) / 2},
                        {12, 220, (0.12 + 0.05) / 2}};
  for (const Case& c : cases) EXPECT_NEAR(c.hook, StirrupHookLength(c.d, c.grade), 1e-15) << c.d << ' ' << c.grade;
  EXPECT_NEAR(0.065, StirrupHookLength(12, 420), 1e-15);
  EXPECT_NEAR(0.073, StirrupHookLength(16, 420), 1e-15);
  EXPECT_NEAR(0.075, StirrupHookLength(10, 220), 1e-15);
}

// Supports

namespace {

class BeamSupports : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    g_designSettings->m_project.m_concreteClasses[1] = 20;
    g_designSettings->m_project.m_steelClasses[1] = 420;
    g_designSettings->m_project.m_continuityAngle = 10;
  }
  // A rectangular column x along the beams by y across, centred on its node.
  CColumn* Column(Point2D at, double x, double y) {
    auto* column = new CColumn(window_.get());
    column->AddNodePoints(3);
    column->m_xLength = x;
    column->m_yLength = y;
    column->m_deltaX = x / 2;
    column->m_deltaY = y / 2;
    column->AssignHandle();
    column->m_anchor = at;
    column->m_origin = at;
    column->ConnectNodes();
    window_->m_objects->Add(column);
    column->FollowNodes();
    column->RebuildGeometry();
    return column;
  }
  CBeam* Beam(Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, subtype);
    beam->SetEntityId(name);
    beam->m_thickness = subtype == BEAM_SUBTYPE_PANEL ? 0.2 : 0.25;
    beam->m_delta = beam->m_thickness / 2;
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? 3.0 : 0.5;
    return beam;
  }
  // The straight anchorage a beam's bars of d mm need: the larger of the anchorage length and 50 diameters.
  static double Straight(int32_t d) { return std::max(0.12 * (kFyd420 / kFctd20) * d * 0.001, 50 * d * 0.001); }
};

void SetGroup(CRebarRecord& bars, int32_t diameterIndex, int32_t d, int32_t n) {
  bars.m_values[static_cast<size_t>(diameterIndex)] = d;
  bars.m_values[static_cast<size_t>(diameterIndex) + 1] = n;
}

}  // namespace

TEST_F(BeamSupports, AWallLikeSupportAnchorsWhenItIsAsLongAsTheBarsNeed) {
  struct Case {
    const char* what;
    bool beyond;          // a beam continues beyond the support
    double factor;        // of the support length needed
    double width;         // of the support across the beam
    int32_t top, bottom;  // bar diameters, 0 for none
    bool anchorsTop, anchorsBottom;
  };
  const Case cases[] = {
      // No bars: 16 mm, 1.1 x max(0.657, 0.80) = 0.88 m.
      {"just longer, beam ending", false, 1.002, 0.10, 0, 0, true, true},
      {"just shorter, beam ending", false, 0.998, 0.10, 0, 0, false, false},
      // A beam beyond: 2.0 x 0.80 = 1.60 m.
      {"just longer, beam continuing", true, 1.002, 0.10, 0, 0, true, true},
      {"just shorter, beam continuing", true, 0.998, 0.10, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    const double needed = (c.beyond ? 2.0 : 1.1) * Straight(16);
    Column({5, 0}, c.factor * needed, c.width);
    CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
    if (c.beyond) Beam({5, 0}, {10, 0}, "K2");
    Regenerate();
    ASSERT_EQ(c.beyond, GetBeamBeyondChainEnd(1, beam) != nullptr) << c.what;
    EXPECT_EQ(c.anchorsTop, SupportAnchorsBars(beam, 1, MEMBER_FACE_TOP)) << c.what;
    EXPECT_EQ(c.anchorsBottom, SupportAnchorsBars(beam, 1, 4)) << c.what;
    // Nothing supports the free start.
    EXPECT_FALSE(SupportAnchorsBars(beam, 0, MEMBER_FACE_TOP)) << c.what;
  }
}

TEST_F(BeamSupports, EachFaceNeedsTheLengthOfItsOwnBars) {
  // A wall 0.9 m long: 20 mm top bars need 1.1 x 1.0 = 1.1 m, 12 mm bottom bars 1.1 x 0.6 = 0.66 m.
  Column({5, 0}, 0.9, 0.1);
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  SetGroup(beam->m_rebars, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  SetGroup(beam->m_rebars, CRebarRecord::RIGHT_TOP_DIAMETER, 20, 2);
  SetGroup(beam->m_rebars, CRebarRecord::STRAIGHT_DIAMETER, 12, 3);
  Regenerate();
  EXPECT_FALSE(SupportAnchorsBars(beam, 1, MEMBER_FACE_TOP));
  EXPECT_TRUE(SupportAnchorsBars(beam, 1, 4));
}

TEST_F(BeamSupports, ACantileverOnEitherSideOfTheSupportNeverAnchorsThere) {
  for (bool cantilever : {false, true}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    Column({5, 0}, 2.0, 0.1);  // longer than the 1.60 m that 16 mm bars need with a beam beyond
    CBeam* before = Beam({0, 0}, {5, 0}, "K1");
    CBeam* overhang = Beam({5, 0}, {8, 0}, "K2");
    overhang->SetOptionFlags(OPTION_RCONSOLE, cantilever);
    Regenerate();
    ASSERT_EQ(cantilever, IsRightCantilever(overhang));
    // The cantilever's own end at the support, and the beam whose neighbour beyond is the cantilever.
    EXPECT_EQ(!cantilever, SupportAnchorsBars(overhang, 0, MEMBER_FACE_TOP)) << cantilever;
    EXPECT_EQ(!cantilever, SupportAnchorsBars(before, 1, MEMBER_FACE_TOP)) << cantilever;
  }
}

TEST_F(BeamSupports, AnOrdinaryColumnNeverAnchorsHoweverLong) {
  Column({5, 0}, 3.0, 0.6);  // 3.0 < 7 x 0.6: a column, not a wall
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  Regenerate();
  EXPECT_FALSE(SupportAnchorsBars(beam, 1, MEMBER_FACE_TOP));
  EXPECT_FALSE(SupportAnchorsBars(beam, 1, 4));
}

TEST_F(BeamSupports, ProvidedSteelDropsANeighbourWhoseBarsAnchorInAWallLikeSupport) {
  // The neighbour's top bars are 14 mm and a beam continues beyond it: 2.0 x max(0.575, 0.70) = 1.40 m.
  for (double length : {1.5, 1.0}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    Column({5, 0}, length, 0.1);
    CBeam* before = Beam({0, 0}, {5, 0}, "K1");
    CBeam* beam = Beam({5, 0}, {10, 0}, "K2");
    SetGroup(before->m_rebars, CRebarRecord::BENT_DIAMETER, 14, 2);
    SetGroup(before->m_rebars, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    SetGroup(beam->m_rebars, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    SetGroup(beam->m_rebars, CRebarRecord::LEFT_TOP_DIAMETER, 16, 2);
    Regenerate();
    const double a12 = 3.1415926536 * 0.36, a14 = 3.1415926536 * 0.49, a16 = 3.1415926536 * 0.64;
    const double own = 2 * a12 + 2 * a16;
    const double expected = length >= 1.4 ? own : own + 2 * a14 + 2 * a12;
    EXPECT_EQ(length >= 1.4, SupportAnchorsBars(before, 1, MEMBER_FACE_TOP)) << length;
    EXPECT_NEAR(expected, CalcBeamProvidedSteel(beam, MEMBER_PLACE_START, MEMBER_FACE_TOP), 1e-9) << length;
  }
}

// The neighbours looked at once for a whole pass: the bars as they stand still decide whether the wall anchors them,
// at every place and face as a look taken afresh.
TEST_F(BeamSupports, NeighboursLookedAtOnceStillAnchorOrNotByTheirBarsAsTheyStand) {
  Column({5, 0}, 1.2, 0.1);
  CBeam* before = Beam({0, 0}, {5, 0}, "K1");
  CBeam* beam = Beam({5, 0}, {10, 0}, "K2");
  CBeam* after = Beam({10, 0}, {15, 0}, "K3");
  for (CBeam* b : {before, beam, after}) {
    SetGroup(b->m_rebars, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    SetGroup(b->m_rebars, CRebarRecord::STRAIGHT_DIAMETER, 14, 3);
  }
  Regenerate();
  const auto fresh = [&](int32_t place, int32_t face) {
    CBeamNeighbourLooks::KeepLooks(false);
    const double steel = CalcBeamProvidedSteel(beam, place, face);
    CBeamNeighbourLooks::KeepLooks(true);
    return steel;
  };
  const CBeamNeighbourLooks looks;
  // 14 mm top bars with a beam beyond need 1.40 m, more than the wall; 10 mm bars need 2.0 x 0.50 = 1.00 m, less.
  double shares[2] = {};
  for (int32_t bent : {14, 10}) {
    SetGroup(before->m_rebars, CRebarRecord::BENT_DIAMETER, bent, 2);
    EXPECT_EQ(bent == 10, SupportAnchorsBars(before, 1, MEMBER_FACE_TOP));
    for (int32_t place : {MEMBER_PLACE_START, MEMBER_PLACE_END, MEMBER_PLACE_SPAN})
      for (int32_t face : {MEMBER_FACE_TOP, 4})
        EXPECT_EQ(fresh(place, face), CalcBeamProvidedSteel(beam, place, face)) << bent << " " << place << " " << face;
    shares[bent == 10] = CalcBeamProvidedSteel(beam, MEMBER_PLACE_START, MEMBER_FACE_TOP);
  }
  const double a12 = 3.1415926536 * 0.36, a14 = 3.1415926536 * 0.49;
  EXPECT_NEAR(shares[0] - shares[1], 2 * a14 + 2 * a12, 1e-9);
}

TEST_F(BeamSupports, TheSupportIsTheColumnAtTheChainEndElseTheClosestPanelAsATemporaryColumn) {
  CBeam* beam = Beam({0, 0}, {5, 0}, "K1");
  Beam({5, 0}, {5, 3}, "P1", BEAM_SUBTYPE_PANEL);
  CBeam* closer = Beam({5, 0}, {9, 1}, "P2", BEAM_SUBTYPE_PANEL);  // 14 degrees off the beam, the other 90
  Regenerate();
  {
    const BeamEndSupport support = GetBeamEndSupport(beam, 1);
    ASSERT_NE(nullptr, support.temporary);
    EXPECT_EQ(support.temporary.get(), support.member);
    EXPECT_EQ(closer, support.panel);
    EXPECT_NEAR(std::sqrt(17.0), support.temporary->m_xLength, 1e-9);
    EXPECT_NEAR(0.2, support.temporary->m_yLength, 1e-12);
  }  // the temporary column goes with the record
  EXPECT_EQ(nullptr, GetBeamEndSupport(beam, 0).member);
  CColumn* column = Column({5, 0}, 0.3, 0.3);
  Regenerate();
  const BeamEndSupport support = GetBeamEndSupport(beam, 1);
  EXPECT_EQ(column, support.member);
  EXPECT_EQ(nullptr, support.temporary);
  EXPECT_EQ(nullptr, support.panel);
}

// Span moments

namespace {

class SpanMoments : public orv::testing::PanelEndSupportsTest {
 protected:
  CBeam* Beam(Point2D a, Point2D b, const char* name = "K1") {
    CBeam* beam = AddBeam(a, b);
    beam->SetEntityId(name);
    beam->m_thickness = 0.25;
    beam->m_delta = 0.125;
    beam->m_height = 0.5;
    beam->m_wallLoad = 0;
    beam->m_bentUpAngle = 45;
    return beam;
  }
  static void SetDead(CBeam* beam, double startShear, double startMoment, double endShear, double endMoment) {
    beam->SetResultValue(2, LOAD_CASE_G, startShear);
    beam->SetResultValue(3, LOAD_CASE_G, startMoment);
    beam->SetResultValue(8, LOAD_CASE_G, endShear);
    beam->SetResultValue(9, LOAD_CASE_G, endMoment);
  }
};

// The walk's running sum for 101 equal loads of W / 101 at (2i + 1) l / 202 on a span whose start shear is -W / 2:
// the moment at the middle record, W l (1 / 404 + sum over k = 1..50 of (1/2 - k/101) / 101) = 0.125012 W l.
double SelfWeightMoment(double weight, double span) {
  double sum = 1.0 / 404;
  for (int32_t k = 1; k <= 50; ++k) sum += (0.5 - k / 101.0) / 101;
  return sum * weight * span;
}

}  // namespace

TEST_F(SpanMoments, ASimpleSpanUnderItsOwnWeightHasItsLargestMomentAtMidspan) {
  struct Case {
    double wallLoad;  // kg/m
    BYTE userLoads;
  };
  for (const Case& c : {Case{0, 1}, Case{500, 1}, Case{500, 0}}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    g_designSettings->m_project.m_userBeamLoads = c.userLoads;
    CBeam* beam = Beam({0, 0}, {6, 0});
    beam->m_wallLoad = c.wallLoad;
    Regenerate();
    const double gamma = g_designSettings->m_project.m_concreteWeight;
    ASSERT_NEAR(6 * 0.25 * 0.5 * gamma, ElementDeadLoad(beam), 1e-12);
    const double weight = 6 * 0.25 * 0.5 * gamma + (c.userLoads ? c.wallLoad * 0.001 * 6 : 0.0);
    // The frame leaves a simple span's end shears at -W / 2 and its end moments at 0.
    SetDead(beam, -weight / 2, 0, -weight / 2, 0);
    CalcBeamSpanMoments(*beam, {0, 0}, {6, 0});
    const double gG = g_designSettings->m_project.m_deadLoadFactor;
    EXPECT_NEAR(3.0, beam->GetMaxSpanMomentPosition(), 1e-12) << c.wallLoad;
    EXPECT_NEAR(gG * SelfWeightMoment(weight, 6), beam->GetMaxSpanMoment(), 1e-9) << c.wallLoad;
    EXPECT_NEAR(gG * 0.125012 * weight * 6, beam->GetMaxSpanMoment(), 1e-5 * weight) << c.wallLoad;
    // w l^2 / 8 within 0.01 per cent.
    EXPECT_NEAR(gG * weight * 6 / 8, beam->GetMaxSpanMoment(), 1e-4 * gG * weight * 6 / 8) << c.wallLoad;
  }
}

TEST_F(SpanMoments, AShearThatNeverChangesSignPutsTheMaximumAtASupport) {
  CBeam* beam = Beam({0, 0}, {6, 0});
  Regenerate();
  const double gG = g_designSettings->m_project.m_deadLoadFactor;
  // Far more shear than the self weight (1.875 t) takes down: the start.
  SetDead(beam, 10, -4, 0, 3);
  CalcBeamSpanMoments(*beam, {0, 0}, {6, 0});
  EXPECT_EQ(0.0, beam->GetMaxSpanMomentPosition());
  EXPECT_NEAR(gG * -4, beam->GetMaxSpanMoment(), 1e-9);
  // A start shear the weight never lifts to zero: the end, with the end moment's opposite.
  SetDead(beam, -10, -4, 0, 3);
  CalcBeamSpanMoments(*beam, {0, 0}, {6, 0});
  EXPECT_NEAR(6.0, beam->GetMaxSpanMomentPosition(), 1e-12);
  EXPECT_NEAR(gG * -3, beam->GetMaxSpanMoment(), 1e-9);
}

TEST_F(SpanMoments, TheZeroMomentPointsOfAFixedSpanLieWhereItsMomentCrossesZero) {
  CBeam* beam = Beam({0, 0}, {6, 0});
  Regenerate();
  const double w = ElementDeadLoad(beam) / 6, l = 6;
  // Fixed ends: shears w l / 2, moments w l^2 / 12; the moment is zero at l (1/2 - 1/sqrt(12)) from either end.
  SetDead(beam, -w * l / 2, w * l * l / 12, -w * l / 2, -w * l * l / 12);
  CalcBeamSpanMoments(*beam, {0, 0}, {6, 0});
  const double zero = l * (0.5 - 1 / std::sqrt(12.0));
  // The walk stops at the first load past it: within one load spacing.
  EXPECT_GE(beam->GetZeroMomentFromStart(), zero - 1e-9);
  EXPECT_LE(beam->GetZeroMomentFromStart(), zero + l / 101);
  EXPECT_GE(beam->GetZeroMomentFromEnd(), zero - 1e-9);
  EXPECT_LE(beam->GetZeroMomentFromEnd(), zero + l / 101);
}

TEST_F(SpanMoments, ALaterSpansPositionNamesItsSpanAndOffset) {
  CBeam* spans[] = {Beam({0, 0}, {4, 0}), Beam({4, 0}, {8, 0}), Beam({8, 0}, {12, 0})};
  Regenerate();
  ASSERT_EQ(spans[1], GetAdjacentSpan(1, spans[0]));
  struct Case {
    double position;
    const char* text;
    int32_t span;
  };
  const Case cases[] = {{2.5, "2.500", 0},
                        {1001.25, "(2), 1.250", 1},
                        {2000.5, "(3), 0.500", 2},
                        {1000.0, "(2), 0.000", 1},
                        {5001.0, "(6), 1.000", 0}};  // a chain of three spans: the beam itself
  for (const Case& c : cases) {
    spans[0]->SetSpanMoments(5, c.position, 0, 0);
    EXPECT_EQ(c.text, FormatSpanPosition(spans[0])) << c.position;
    EXPECT_EQ(spans[c.span], GetSpanOfPosition(spans[0])) << c.position;
  }
}

TEST_F(SpanMoments, AStripsSpanMomentIsTheRunningSumFromItsStartMomentAndNothingUnderAPanel) {
  auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
  strip->SetNodeXY(0, 0, 0);
  strip->SetNodeXY(1, 4, 0);
  strip->AssignHandle();
  strip->MakeLeftToRight();
  strip->AddToWindow(window_.get(), 0);
  // Dead 2 t at 1 and 3 m, live 1 t at 2 m, given out of order.
  strip->PointLoads() = {{3, 2, 7, 0}, {2, 1, 7, 1}, {1, 2, 7, 0}};
  const double row0[] = {-2, -0.5}, row1[] = {0.5, 0.2}, row4[] = {0.3, 0.1};
  const int32_t cases[] = {LOAD_CASE_G, LOAD_CASE_Q};
  for (int32_t i = 0; i < 2; ++i) {
    strip->SetResult(0, cases[i], row0[i]);
    strip->SetResult(1, cases[i], row1[i]);
    strip->SetResult(4, cases[i], row4[i]);
  }
  Regenerate();
  CalcStripSpanMoments(*strip);
  // Dead: the shear -2 reaches zero at 1 m, having swept -2 x 1; live: -0.5 changes sign at 2 m, sweeping -1.
  EXPECT_NEAR(-2 * 1 + 0.5, strip->GetResult(6, LOAD_CASE_G), 1e-6);
  EXPECT_NEAR(-0.5 * 2 + 0.2, strip->GetResult(6, LOAD_CASE_Q), 1e-6);
  // A shear that stays positive keeps the start moment; one that stays negative takes the end moment's opposite.
  strip->SetResult(0, LOAD_CASE_G, 5);
  strip->SetResult(0, LOAD_CASE_Q, -5);
  CalcStripSpanMoments(*strip);
  EXPECT_NEAR(0.5, strip->GetResult(6, LOAD_CASE_G), 1e-6);
  EXPECT_NEAR(-0.1, strip->GetResult(6, LOAD_CASE_Q), 1e-6);
  // A panel over the whole strip carries it: no span moment.
  AddBeam({0, 0}, {4, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  ASSERT_TRUE(strip->HasPanelOnTop());
  CalcStripSpanMoments(*strip);
  EXPECT_EQ(0.0, strip->GetResult(6, LOAD_CASE_G));
  EXPECT_EQ(0.0, strip->GetResult(6, LOAD_CASE_Q));
}

// Support zones and bent-up bars

TEST_F(SpanMoments, WithoutTheZeroMomentSwitchTheZonesAreTheirFloors) {
  g_designSettings->m_detailDrawing.m_fromMomentZero = 0;
  for (double h : {0.5, 0.8}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CBeam* beam = Beam({0, 0}, {6, 0});
    beam->m_height = h;
    beam->SetSpanMoments(0, 0, 1.7, 1.9);  // ignored
    Regenerate();
    for (int32_t end : {0, 1}) EXPECT_NEAR(std::max(h / 2, 0.30), CalcBeamEndZoneLength(beam, end), 1e-12) << h;
  }
  for (double h : {0.8, 1.2}) {
    auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, 0, 10 * h);
    strip->SetNodeXY(1, 5, 10 * h);
    strip->AssignHandle();
    strip->MakeLeftToRight();
    strip->AddToWindow(window_.get(), 0);
    strip->m_height = h;
    for (int32_t end : {0, 1}) EXPECT_NEAR(std::max(h / 4, 0.25), CalcStripEndZoneLength(strip, end), 1e-12) << h;
  }
}

TEST_F(SpanMoments, WithTheZeroMomentSwitchTheZonesReachTheZeroMomentPoints) {
  CBeam* spans[] = {Beam({0, 0}, {4, 0}), Beam({4, 0}, {8, 0})};
  spans[0]->SetSpanMoments(0, 0, 1.2, 0.1);
  spans[1]->SetSpanMoments(0, 0, 0.1, 0.9);
  auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
  strip->SetNodeXY(0, 0, 5);
  strip->SetNodeXY(1, 5, 5);
  strip->AssignHandle();
  strip->MakeLeftToRight();
  strip->AddToWindow(window_.get(), 0);
  strip->m_height = 0.8;
  Regenerate();
  // The start takes the first span's distance from its start, the end the last span's from its end.
  EXPECT_NEAR(1.2, CalcBeamEndZoneLength(spans[0], 0), 1e-12);
  EXPECT_NEAR(0.9, CalcBeamEndZoneLength(spans[0], 1), 1e-12);
  // A strip chain ending free on both sides: 0.07 of its length.
  Segment2D extent{};
  GetFoundationChainExtent(strip, extent);
  const double length = PointDistance2D(extent.p1, extent.p2);
  ASSERT_NEAR(5, length, 1e-9);
  for (int32_t end : {0, 1}) EXPECT_NEAR(0.07 * length, CalcStripEndZoneLength(strip, end), 1e-12);
}

TEST_F(SpanMoments, OnlyAFirstSpanWithEnoughStraightBarBetweenItsBendsTakesBentUpBars) {
  struct Case {
    const char* what;
    double length;
    BYTE fromMomentZero, halfCheck;
    double minBottom;
    bool can;
  };
  // Zones 0.30 (switch off) or the zero-moment distances 1.5 (on); each bend runs (0.5 - 2 x 0.03) / tan 45 = 0.44:
  // a 6 m span keeps 6 - 0.6 - 0.88 = 4.52 m straight (switch off) or 6 - 3 - 0.88 = 2.12 m (on).
  const Case cases[] = {
      {"off: 4.52 > 3", 6, 0, 0, 1.0, true},
      {"off, 2 m: 0.52 < 1", 2, 0, 0, 1.0, false},
      {"on: 1.0 < 2.12", 6, 1, 0, 1.0, true},
      {"on: 2.5 > 2.12", 6, 1, 0, 2.5, false},
      {"on, half check: max(3, 1) > 2.12", 6, 1, 1, 1.0, false},
      {"on, half check, 8 m: max(4, 1) < 8 - 3 - 0.88 = 4.12", 8, 1, 1, 1.0, true},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    g_designSettings->m_detailDrawing.m_fromMomentZero = c.fromMomentZero;
    g_designSettings->m_project.m_halfLengthCheck = c.halfCheck;
    g_designSettings->m_project.m_minBottomAfterBentUp = c.minBottom;
    CBeam* beam = Beam({0, 0}, {c.length, 0});
    beam->SetSpanMoments(0, 0, 1.5, 1.5);
    Regenerate();
    ASSERT_NEAR(c.length, ContinuousMemberLength(beam), 1e-9) << c.what;
    double z0 = 0, z1 = 0, straight = 0;
    CalcBeamBentBarZones(beam, z0, z1, straight);
    const double zone = c.fromMomentZero ? 1.5 : 0.30;
    EXPECT_NEAR(zone, z0, 1e-12) << c.what;
    EXPECT_NEAR(zone, z1, 1e-12) << c.what;
    EXPECT_NEAR(c.length - 2 * zone - 2 * 0.44, straight, 1e-9) << c.what;
    EXPECT_EQ(c.can, beam->CanUseBentBars()) << c.what;
  }
  // A second span never does, whatever its length.
  window_ = std::make_unique<orv::testing::StructureTestWindow>();
  g_designSettings->m_detailDrawing.m_fromMomentZero = 0;
  CBeam* first = Beam({0, 0}, {8, 0});
  CBeam* second = Beam({8, 0}, {16, 0});
  Regenerate();
  ASSERT_EQ(second, GetAdjacentSpan(1, first));
  EXPECT_FALSE(second->CanUseBentBars());
}

// A beam 85 cm deep passing beside a panel's end to a column: its clear span from the panel's face is 4.65 m, its
// span to the panel's middle 4.80 m. With the switch off both zones are h / 2 = 0.425 and each bend runs
// (0.85 - 2 x 0.03) / tan 45 = 0.79, leaving 4.80 - 0.85 - 1.58 = 2.37 m straight: more than half the clear span,
// 2.325, though less than half the 4.80 m, 2.40.
TEST_F(SpanMoments, ABeamPassingBesideAPanelsEndWeighsItsStraightBarAgainstItsClearSpan) {
  g_designSettings->m_detailDrawing.m_fromMomentZero = 0;
  AddSupportsBesideAPanelsEnd();
  CBeam* beam = Beam({0, 0}, {5, 0});
  beam->m_thickness = 0.3;
  beam->m_delta = 0.10;
  beam->m_height = 0.85;
  Regenerate();
  double z0 = 0, z1 = 0, straight = 0;
  CalcBeamBentBarZones(beam, z0, z1, straight);
  ASSERT_NEAR(2.37, straight, 1e-9);
  EXPECT_TRUE(beam->CanUseBentBars());
}

TEST_F(SpanMoments, TheBendsLieFurtherInWhereTheMemberContinues) {
  CBeam* beam = Beam({0, 0}, {5, 0});
  Regenerate();
  double first = 0, second = 0, middle = 0;
  PlaceBeamBentBarBends(beam, first, 0, 5, 5, second, middle);
  EXPECT_NEAR(0.14285714 * 5, first, 1e-12);
  EXPECT_NEAR(5 + 0.14285714 * 5, second, 1e-12);
  EXPECT_NEAR(5 - 2 * 0.14285714 * 5, middle, 1e-12);
  Beam({5, 0}, {9, 0}, "K2");  // another name continues the line beyond the chain's end
  Regenerate();
  ASSERT_NE(nullptr, GetBeamBeyondChainEnd(1, beam));
  PlaceBeamBentBarBends(beam, first, 0, 5, 5, second, middle);
  EXPECT_NEAR(0.14285714 * 5, first, 1e-12);
  EXPECT_NEAR(5 + 0.2 * 5, second, 1e-12);
  EXPECT_NEAR(5 - 0.14285714 * 5 - 0.2 * 5, middle, 1e-12);
}

namespace {

class StripBentBars : public orv::testing::StructureTest {
 protected:
  CStripFoundation* Strip(Point2D a, Point2D b, const char* name) {
    auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, a.x, a.y);
    strip->SetNodeXY(1, b.x, b.y);
    strip->AssignHandle();
    strip->MakeLeftToRight();
    strip->AddToWindow(window_.get(), 0);
    strip->SetEntityId(name);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_bentUpAngle = 45;
    return strip;
  }
  static double Length(const CStripFoundation* strip) {
    Segment2D extent{};
    GetFoundationChainExtent(strip, extent);
    return PointDistance2D(extent.p1, extent.p2);
  }
};

}  // namespace

TEST_F(StripBentBars, AStripChainContinuingBeyondItsEndTakesTheLargerZoneAndBendThere) {
  CStripFoundation* strip = Strip({0, 0}, {5, 0}, "TK1");
  Strip({5, 0}, {10, 0}, "TK2");
  Regenerate();
  ASSERT_EQ(nullptr, GetFoundationBeyondChainEnd(0, strip));
  ASSERT_NE(nullptr, GetFoundationBeyondChainEnd(1, strip));
  const double length = Length(strip);
  ASSERT_NEAR(5, length, 1e-9);
  EXPECT_NEAR(0.07 * length, CalcStripEndZoneLength(strip, 0), 1e-12);
  EXPECT_NEAR(0.09 * length, CalcStripEndZoneLength(strip, 1), 1e-12);
  double first = 0, second = 0, middle = 0;
  PlaceStripBentBarBends(strip, first, 1, 4, 3, second, middle);
  EXPECT_NEAR(1 + 0.14285714 * 3, first, 1e-12);
  EXPECT_NEAR(4 + 0.2 * 3, second, 1e-12);
  EXPECT_NEAR(3 - 0.14285714 * 3 - 0.2 * 3, middle, 1e-12);
}

TEST_F(StripBentBars, OnlyAFirstStripSpanWithEnoughStraightBarBetweenItsBendsTakesBentUpBars) {
  struct Case {
    const char* what;
    BYTE fromMomentZero, halfCheck;
    double minBottom;
    double zone;  // of each end
    bool can;
  };
  // A 6 m strip 0.8 m deep: each bend runs (0.8 - 2 x 0.05) / tan 45 = 0.7; the zones are raised to h / 2 = 0.4
  // (switch off) or are 0.07 x 6 = 0.42 (on): 6 - 0.8 - 1.4 = 3.8 m or 6 - 0.84 - 1.4 = 3.76 m stay straight.
  const Case cases[] = {
      {"off: 3.8 > 3", 0, 0, 1.0, 0.4, true},
      {"on: 1 < 3.76", 1, 0, 1.0, 0.42, true},
      {"on, half check: 3 < 3.76", 1, 1, 1.0, 0.42, true},
      {"on: 4 > 3.76", 1, 0, 4.0, 0.42, false},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    g_designSettings->m_detailDrawing.m_fromMomentZero = c.fromMomentZero;
    g_designSettings->m_project.m_halfLengthCheck = c.halfCheck;
    g_designSettings->m_project.m_minBottomAfterBentUp = c.minBottom;
    CStripFoundation* strip = Strip({0, 0}, {6, 0}, "TK1");
    Regenerate();
    ASSERT_NEAR(6, Length(strip), 1e-9) << c.what;
    double z0 = 0, z1 = 0, straight = 0;
    CalcStripBentBarZones(strip, z0, z1, straight);
    EXPECT_NEAR(c.zone, z0, 1e-12) << c.what;
    EXPECT_NEAR(c.zone, z1, 1e-12) << c.what;
    EXPECT_NEAR(6 - 2 * c.zone - 1.4, straight, 1e-9) << c.what;
    EXPECT_EQ(c.can, strip->CanUseBentBars()) << c.what;
  }
  window_ = std::make_unique<orv::testing::StructureTestWindow>();
  CStripFoundation* first = Strip({0, 0}, {6, 0}, "TK1");
  CStripFoundation* second = Strip({6, 0}, {12, 0}, "TK1");
  Regenerate();
  ASSERT_EQ(second, GetAdjacentFoundationSpan(1, first));
  EXPECT_FALSE(second->CanUseBentBars());
}
