// The minimum and maximum reinforcement rules against areas worked in the test from the code's ratios, floors and
// the sections' sizes.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/slabs/RibSpan.h"
#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

// Used only to work expected areas by hand, so that they do not lean on the bar tables of the code
// under test.
constexpr double kReinforcementLimitsTestPi = 3.1415926536;
// Area of one bar in cm2 from its diameter in mm: d / 20 is the radius in cm, so a 14 mm bar gives
// 3.14 x 0.7 x 0.7 = 1.54.
double ReinforcementLimitsBar(int32_t d) { return kReinforcementLimitsTestPi * (d / 20.0) * (d / 20.0); }

// Gives each test its own project, installed as the open one, because some of the rules depend on
// the project's code edition. The helpers build beams in the base fixture's window; a test must
// call Regenerate itself after using Beam, while SupportedBeam already does so.
class ReinforcementLimits : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    project_ = std::make_unique<CProject>();
    // SetOpenProject receives a plain pointer; the fixture keeps the ownership, so the project has
    // to outlive every rule the test calls.
    SetOpenProject(project_.get());
  }
  void TearDown() override {
    // The open project is taken away before it is destroyed, so that nothing reached during the
    // rest of the teardown finds a dangling pointer.
    SetOpenProject(nullptr);
    project_.reset();
    StructureTest::TearDown();
  }
  // A 30/60 beam from a to b.
  CBeam* Beam(Point2D a, Point2D b, uint32_t options = 0, int32_t kind = KIND_BEAM) {
    CBeam* beam = AddBeam(a, b, kind, BEAM_SUBTYPE_BEAM, options);
    beam->SetEntityId("K1");
    beam->m_thickness = 0.3;
    // Half of the thickness; the two are set together and have to be changed together.
    beam->m_delta = 0.15;
    beam->m_height = 0.6;
    return beam;
  }
  // A beam between two columns, so that its chain rests on supports.
  CBeam* SupportedBeam(uint32_t options = 0) {
    // The columns stand exactly on the beam's end points, and Regenerate runs only once all three
    // members exist. Without the columns the support rules would leave the steel as asked.
    AddColumn({0, 0}, 0.15);
    AddColumn({5, 0}, 0.15);
    CBeam* beam = Beam({0, 0}, {5, 0}, options);
    Regenerate();
    return beam;
  }
  std::unique_ptr<CProject> project_;
};

// (h - cover) b in cm2.
double Area(double b, double h, double cover) { return (h - cover / 100) * b * 1e4; }

}  // namespace

// Beams

TEST_F(ReinforcementLimits, ABeamSpanTakesTheOneThirdRuleAndTheFloorOfTwoTwelves) {
  CBeam* beam = Beam({0, 0}, {5, 0});
  Regenerate();
  const double area = Area(0.3, 0.6, 3);  // 1710 cm2
  struct Case {
    const char* what;
    double required, expected;
  };
  // The expected 2.26 is the rule's rounded figure, not the exact 2.2619 of two 12 mm bars, which
  // the tolerance of 1e-12 would reject. The last case shows that a requirement of 1e-8 counts as
  // nothing: it gets the floor and not the 5.13 cm2 that a requirement of 1.0 gets.
  const Case cases[] = {
      {"nothing asked: two 12 mm bars", 0, 2.26},
      // 1.33 x 1 is below 0.0063 A, which is above 0.003 A: the tension minimum.
      {"a small requirement", 1.0, 0.003 * area},
      {"above the tension minimum: as asked", 6.0, 6.0},
      {"tiny, below the floor", 1e-8, 2.26},
  };
  for (const Case& c : cases) {
    double steel = c.required;
    ApplyBeamSpanMinSteel(*beam, 0.3, 0.6, steel);
    EXPECT_NEAR(c.expected, steel, 1e-12) << c.what;
  }
  EXPECT_NEAR(5.13, 0.003 * area, 1e-12);
  EXPECT_FALSE(beam->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));

  // A ratio of 0.0063 at most and 0.004 at least gives 1.33 times a requirement between them.
  g_designSettings->m_beam.m_minTensionRatio = 0.0063;
  // With 1710 cm2 the two ratios give 6.84 and 10.77 cm2. 1.33 x 5.5 = 7.315 lies between them, so
  // neither limit acts, which the second expectation below confirms.
  g_designSettings->m_beam.m_minTotalRatio = 0.004;
  double steel = 5.5;
  ApplyBeamSpanMinSteel(*beam, 0.3, 0.6, steel);
  EXPECT_NEAR(std::min(std::max(1.33 * 5.5, 0.004 * area), 0.0063 * area), steel, 1e-12);
  EXPECT_NEAR(1.33 * 5.5, steel, 1e-12);

  // A tie beam takes its own ratios and cover.
  CBeam* tie = Beam({0, 3}, {5, 3}, 0, KIND_TIE_BEAM);
  // The section less 5 cm of cover is 0.55 x 0.3 = 1650 cm2, so the minimum is 6.6 cm2. The beam
  // settings changed above stay in force, so a tie beam that read them would give another figure.
  g_designSettings->m_tieBeam.m_cover = 5;
  g_designSettings->m_tieBeam.m_minTensionRatio = 0.004;
  steel = 1.0;
  ApplyBeamSpanMinSteel(*tie, 0.3, 0.6, steel);
  EXPECT_NEAR(0.004 * Area(0.3, 0.6, 5), steel, 1e-12);
}

TEST_F(ReinforcementLimits, EachMaximumSetsTheBitAboveItAndTheRulesThatClearItClearItBelow) {
  CBeam* beam = Beam({0, 0}, {5, 0});
  Regenerate();
  const double area = Area(0.3, 0.6, 3);
  // Beams: above 2 % of the section or above the settings' maximum; the rule only ever sets the bit.
  g_designSettings->m_beam.m_maxRatio = 0.015;
  // The limit is 25.65 cm2, tried 0.01 below and above. The rule takes steel by reference, so the
  // expectation compares the value it leaves behind; that works because this rule does not cut an
  // excess back to the limit.
  for (double steel : {0.015 * area - 0.01, 0.015 * area + 0.01}) {
    // Cleared by hand for each value, or a bit left by an earlier call would make the value below
    // the limit fail.
    beam->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
    ApplyBeamSpanMinSteel(*beam, 0.3, 0.6, steel);
    EXPECT_EQ(steel > 0.015 * area, beam->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM)) << steel;
  }
  // The settings' maximum is moved out of the way, to 5 %, so that the fixed 2 % (34.2 cm2) is the
  // limit that decides.
  g_designSettings->m_beam.m_maxRatio = 0.05;
  for (double steel : {0.02 * area - 0.01, 0.02 * area + 0.01}) {
    beam->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, false);
    ApplyBeamSpanMinSteel(*beam, 0.3, 0.6, steel);
    EXPECT_EQ(steel > 0.02 * area, beam->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM)) << steel;
  }

  // Tie beams: half of b h per face, capped at half the maximum ratio.
  CBeam* tie = Beam({0, 3}, {5, 3}, 0, KIND_TIE_BEAM);
  // 900 cm2 per face; unlike the beam rule, no cover is taken off the height.
  const double half = 0.3 * 0.6 * 1e4 / 2;
  double steel = 0;
  ApplyTieBeamMinMaxSteel(*tie, 0.3, 0.6, steel);
  EXPECT_NEAR(g_designSettings->m_tieBeam.m_minTotalRatio * half, steel, 1e-12);
  // One cm2 over the cap: the rule must both set the bit and cut the steel back to the cap.
  steel = g_designSettings->m_tieBeam.m_maxRatio * half + 1;
  ApplyTieBeamMinMaxSteel(*tie, 0.3, 0.6, steel);
  EXPECT_TRUE(tie->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  EXPECT_NEAR(g_designSettings->m_tieBeam.m_maxRatio * half, steel, 1e-12);
  // No reset of the bit before this call: the rule itself has to clear what the previous call set.
  steel = 10;
  ApplyTieBeamMinMaxSteel(*tie, 0.3, 0.6, steel);
  EXPECT_FALSE(tie->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));

  // Walls: the web minimum of the panel settings, the bit against their maximum.
  CBeam* panel = AddBeam({0, 6}, {3, 6}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  const CPanelDesignSettings& p = g_designSettings->m_panel;
  // The whole wall section, 7500 cm2, without a deduction for cover.
  const double wall = 0.25 * 3.0 * 1e4;
  steel = 1;
  ApplyPanelWebMinSteel(*panel, 0.25, 3.0, steel);
  EXPECT_NEAR(p.m_minRatio * wall, steel, 1e-9);
  EXPECT_FALSE(panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  steel = p.m_maxRatio * wall + 0.5;
  ApplyPanelWebMinSteel(*panel, 0.25, 3.0, steel);
  EXPECT_TRUE(panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  // The bit is still set from the call before, so this shows that the panel rule clears it as
  // well.
  steel = p.m_maxRatio * wall - 0.5;
  ApplyPanelWebMinSteel(*panel, 0.25, 3.0, steel);
  EXPECT_FALSE(panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
}

TEST_F(ReinforcementLimits, ALeftCantileverStartNeedsNoSteelTopOrBottom) {
  AddColumn({5, 0}, 0.15);
  Beam({5, 0}, {10, 0});
  CBeam* cantilever = Beam({0, 0}, {5, 0}, OPTION_LCONSOLE);
  Regenerate();
  // Starting from 7 and not from 0 proves that the rule removes steel that was asked for. The free
  // end is the start at x = 0; the other end sits on the column that the next span shares.
  double top = 7, bottom = 7;
  ApplyBeamStartTopSteel(*cantilever, top);
  ApplyBeamStartBottomSteel(*cantilever, bottom);
  EXPECT_EQ(0.0, top);
  EXPECT_EQ(0.0, bottom);
}

TEST_F(ReinforcementLimits, TheTopAtASupportTakesTheTensionRatioAndInThe1997CodeFctdOverFyd) {
  // C20 and S220: fctd = 16 / 1.5, fyd = 2200 / 1.15, a ratio of 0.00558 above 0.003.
  g_designSettings->m_project.m_concreteClasses[1] = 20;
  g_designSettings->m_project.m_steelClasses[1] = 220;
  const double ratio1997 = (16 / 1.5) / (2200 / 1.15);
  // Guards the test itself: if the 1997 ratio were not the larger one, the two editions could not
  // be told apart. Here they give 9.53 and 5.13 cm2.
  ASSERT_GT(ratio1997, 0.003);
  CBeam* beam = SupportedBeam();
  const double area = Area(0.3, 0.6, 3);
  for (int32_t edition : {1, 0}) {
    project_->m_codeEdition = edition;
    // One end asks for nothing and the other for 1.0; both are raised to the same minimum, so at a
    // support even a zero requirement gets the full ratio.
    double start = 0, end = 1.0;
    ApplyBeamStartTopSteel(*beam, start);
    ApplyBeamEndTopSteel(*beam, end);
    const double expected = (edition == 1 ? ratio1997 : 0.003) * area;
    EXPECT_NEAR(expected, start, 1e-9) << edition;
    EXPECT_NEAR(expected, end, 1e-9) << edition;
  }
  // A chain that rests on no column or panel has no support minimum.
  CBeam* free = Beam({0, 4}, {5, 4});
  Regenerate();
  double steel = 1.0;
  ApplyBeamStartTopSteel(*free, steel);
  EXPECT_EQ(1.0, steel);
}

TEST_F(ReinforcementLimits, InZoneThreeOfThe1997CodeTheBottomAtASupportCarriesThreeTenthsOfTheTopThere) {
  CBeam* beam = SupportedBeam();
  CRebarRecord& bars = beam->m_rebars;
  bars.m_values[CRebarRecord::THROUGH_DIAMETER] = 14;
  bars.m_values[CRebarRecord::THROUGH_COUNT] = 2;
  bars.m_values[CRebarRecord::LEFT_TOP_DIAMETER] = 20;
  bars.m_values[CRebarRecord::LEFT_TOP_COUNT] = 3;
  bars.m_values[CRebarRecord::RIGHT_TOP_DIAMETER] = 16;
  bars.m_values[CRebarRecord::RIGHT_TOP_COUNT] = 2;
  // The through bars count at both ends, the extras only at their own: 3.08 + 9.42 = 12.50 cm2 at
  // the start and 3.08 + 4.02 = 7.10 at the end.
  const double startTop = 2 * ReinforcementLimitsBar(14) + 3 * ReinforcementLimitsBar(20),
               endTop = 2 * ReinforcementLimitsBar(14) + 2 * ReinforcementLimitsBar(16);
  struct Case {
    int32_t edition, zone;
    double share;  // 0: left as asked
  };
  // Zones 1 and 2 ask for half of the top bars, 3 and 4 for three tenths: at the start 6.25 and
  // 3.75 cm2, at the end 3.55 and 2.13. All exceed the 1.0 asked, so the share decides. With a
  // share of 0 the maximum below falls back to that 1.0.
  const Case cases[] = {{1, 3, 0.3}, {1, 4, 0.3}, {1, 1, 0.5}, {1, 2, 0.5}, {0, 3, 0}};
  for (const Case& c : cases) {
    project_->m_codeEdition = c.edition;
    g_designSettings->m_project.m_earthquakeZone = c.zone;
    double start = 1.0, end = 1.0;
    ApplyBeamStartBottomSteel(*beam, start);
    ApplyBeamEndBottomSteel(*beam, end);
    EXPECT_NEAR(std::max(1.0, c.share * startTop), start, 1e-9) << c.edition << " zone " << c.zone;
    EXPECT_NEAR(std::max(1.0, c.share * endTop), end, 1e-9) << c.edition << " zone " << c.zone;
  }
}

TEST_F(ReinforcementLimits, TheConfinementSpacingIsLimitedByAQuarterOfTheHeightEightBarsAndFifteenCentimetres) {
  struct Case {
    const char* what;
    double height;
    int32_t through, straight, bent;  // diameters, mm
    double expected;
  };
  // The smallest limit wins, and a diameter of 0 means no such bars and not a spacing of 0. At 0.6
  // m the quarter is 0.15, so eight bars of 14 mm (0.112) decide; at 0.8 m the quarter is 0.20 and
  // eight 20 mm bars give 0.16, so the fixed 0.15 decides.
  const Case cases[] = {
      {"a quarter of 0.5 m", 0.5, 0, 0, 0, 0.125},
      {"eight 14 mm assembly bars", 0.6, 14, 20, 0, 8 * 0.014},
      {"the straight bars when thinner", 0.6, 20, 12, 16, 8 * 0.012},
      {"the bent-up bars when thinner still", 0.6, 20, 16, 10, 8 * 0.010},
      {"no bars, a deep beam: 15 cm", 0.8, 0, 0, 0, 0.15},
      {"thick bars, a deep beam: 15 cm", 0.8, 20, 22, 0, 0.15},
  };
  for (const Case& c : cases) {
    CBeam* beam = Beam({0, 0}, {5, 0});
    beam->m_height = c.height;
    beam->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = c.through;
    beam->m_rebars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = c.straight;
    beam->m_rebars.m_values[CRebarRecord::BENT_DIAMETER] = c.bent;
    Regenerate();
    // Wider than every limit in the table, so the result is always the limit and never the
    // starting value.
    double spacing = 0.3;
    LimitBeamConfinementSpacing(*beam, spacing);
    EXPECT_NEAR(c.expected, spacing, 1e-12) << c.what;
    // A new window for the next case, whose beam lies on the same two points and must not meet
    // this one.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
  }
}

TEST_F(ReinforcementLimits, ACantileversConfinementSpacingTakesTheBarsOfTheSpanItLeansOn) {
  g_designSettings->m_project.m_continuityAngle = 10;
  AddColumn({5, 0}, 0.15);
  CBeam* cantilever = Beam({0, 0}, {5, 0}, OPTION_LCONSOLE);
  CBeam* span = Beam({5, 0}, {10, 0});
  span->SetEntityId("K2");
  span->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = 12;
  // The cantilever's own 18 mm bars would allow 0.144 and a quarter of its height 0.15, so 0.096
  // can only come from the neighbour's 12 mm bars.
  cantilever->m_rebars.m_values[CRebarRecord::THROUGH_DIAMETER] = 18;
  Regenerate();
  double spacing = 0.3;
  LimitBeamConfinementSpacing(*cantilever, spacing);
  EXPECT_NEAR(8 * 0.012, spacing, 1e-12);
}

// Strip foundations

namespace {

class StripLimits : public ReinforcementLimits {
 protected:
  // A stem 1.0 wide and 1.0 high: A = (1.0 - 0.05) x 1.0 x 1e4 = 9500 cm2 with the cover of 5.
  CStripFoundation* Strip() {
    CStripFoundation* strip = AddFooting({0, 0}, {5, 0});
    strip->m_thickness = 1.0;
    strip->m_height = 1.0;
    return strip;
  }
};

}  // namespace

TEST_F(StripLimits, AnOtherFaceWithNoRequirementGetsAQuarterOfTheMinimumAndTheQuarterBit) {
  CStripFoundation* strip = Strip();
  const double area = Area(1.0, 1.0, 5);
  struct Case {
    const char* what;
    double required, expected;
    bool quarter;
  };
  // With 9500 cm2 the three results are 7.125, 4.52 and 28.5. The same strip runs through all of
  // them, so the last case also proves that the rule clears the quarter bit the first two set.
  const Case cases[] = {
      // A negative requirement goes through the 1.33 rule to 0.003 A (0.063 A is larger), then a quarter of it.
      {"negative", -0.5, 0.003 * area / 4, true},
      // Nothing to raise: a quarter of nothing, then the floor of four 12 mm bars.
      {"nothing", 0, 4.52, true},
      {"a small requirement", 3.0, 0.003 * area, false},
  };
  for (const Case& c : cases) {
    double steel = c.required;
    ApplyStripOtherFaceMinSteel(*strip, steel);
    EXPECT_NEAR(c.expected, steel, 1e-9) << c.what;
    EXPECT_EQ(c.quarter, strip->HasStatus(DESIGN_QUARTER_RULE)) << c.what;
  }
  // Makes sure that the negative case is decided by the quarter, 7.125, and not by the floor.
  EXPECT_GT(0.003 * area / 4, 4.52);
  // Capped at 2 % of the section.
  double steel = 0.03 * area;
  ApplyStripOtherFaceMinSteel(*strip, steel);
  EXPECT_NEAR(0.02 * area, steel, 1e-9);
}

TEST_F(StripLimits, TheSpanFaceTakesAQuarterOfItsOwnBarsTheOneThirdRuleAndTheFloor) {
  CStripFoundation* strip = Strip();
  const double area = Area(1.0, 1.0, 5);
  // The strip has no bars yet, so a quarter of them is nothing and only the floor of two 12 mm
  // bars is left.
  double steel = 0;
  ApplyStripSpanMinSteel(*strip, steel);
  EXPECT_NEAR(2.26, steel, 1e-12);
  CRebarRecord& bars = strip->m_rebars.m_bars;
  bars.m_values[CRebarRecord::STRAIGHT_DIAMETER] = 20;
  bars.m_values[CRebarRecord::STRAIGHT_COUNT] = 6;
  bars.m_values[CRebarRecord::BENT_DIAMETER] = 16;
  bars.m_values[CRebarRecord::BENT_COUNT] = 2;
  steel = 0;
  ApplyStripSpanMinSteel(*strip, steel);
  // A quarter of 18.85 + 4.02 cm2 is 5.72, above the floor. The next call asks for 1.0, and the
  // ratio's 28.5 cm2 then outweighs this quarter.
  EXPECT_NEAR((6 * ReinforcementLimitsBar(20) + 2 * ReinforcementLimitsBar(16)) / 4, steel, 1e-9);
  steel = 1.0;
  ApplyStripSpanMinSteel(*strip, steel);
  EXPECT_NEAR(0.003 * area, steel, 1e-9);
  // The flanges' minimum over their mean depth less the cover: ((0.5 + 0.3) / 2 x 100 - 5) x 0.002 x 100.
  strip->m_upperH1 = 0.5;
  strip->m_underH1 = 0.3;
  steel = 1.0;
  ApplyStripDesignMinSteel(*strip, steel);
  EXPECT_NEAR(35 * 0.002 * 100, steel, 1e-9);
  // A cantilever end needs nothing.
  strip->SetOptionFlags(OPTION_LCONSOLE, true);
  steel = 5;
  ZeroStripStartIfCantilever(*strip, steel);
  EXPECT_EQ(0.0, steel);
  steel = 5;
  ZeroStripEndIfCantilever(*strip, steel);
  EXPECT_EQ(5.0, steel);
}

// Slabs, columns, walls and footings

TEST_F(ReinforcementLimits, ASlabStripTakesTheMinimumOfItsWorkingShapeAndReportsAnUnknownShape) {
  CSlab slab(window_.get(), SLAB_TYPE_FLOOR);
  slab.SetEntityId("D1");
  slab.m_thickness = 0.12;
  CSlabDesignSettings& s = g_designSettings->m_slab;
  s.m_cover = 2;
  s.m_minMainRatio = 0.002;
  s.m_minSecondaryRatio = 0.0015;
  s.m_minJoistRatio = 0.003;
  s.m_minJoistOtherRatio = 0.0004;
  // Depth of 10 cm times a metre's width of 100 cm. The shapes then need 2.0, 3.0, 1.5 and 0.6
  // cm2, all above the 0.5 that each case starts from.
  const double d = (12 - 2) * 100.0;  // cm2 per metre for a ratio
  CSlabStrip strip;
  struct Case {
    int32_t shape;
    double expected;
  };
  // Shape 4 takes at least a fifth of shape 2's minimum: 0.0006 d is above 0.0004 d.
  const Case cases[] = {{1, 0.002 * d}, {2, 0.003 * d}, {3, 0.0015 * d}, {4, 0.2 * 0.003 * d}};
  for (const Case& c : cases) {
    strip.SetWorkingShape(c.shape);
    double steel = 0.5;
    ApplySlabMinSteel(steel, slab, strip);
    EXPECT_NEAR(c.expected, steel, 1e-9) << c.shape;
  }
  strip.SetWorkingShape(5);
  // The answer has to be arranged before the call that brings the message up. The steel must come
  // back unchanged for a shape outside 1 to 4.
  orv::testing::ExpectMessageBox(IDOK, "D1 Döşemesinin çalışma şekli belirlenemedi !");
  double steel = 0.5;
  ApplySlabMinSteel(steel, slab, strip);
  EXPECT_EQ(0.5, steel);
  ASSERT_EQ(1u, orv::testing::MessageBoxes().size());
  // The mask 0xF0 keeps only the icon bits of the message box type, so the buttons and other flags
  // do not matter.
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), orv::testing::MessageBoxes()[0].type & 0xF0u);
}

TEST_F(ReinforcementLimits, AColumnTakesItsRatioOfTheSectionAndNeverLessThanEightSquareCentimetres) {
  g_designSettings->m_column.m_minRatio = 0.01;
  struct Case {
    double side;  // a square column
    double expected;
  };
  // 0.09 m2 at 1 % is 9 cm2; 0.04 m2 would be 4, raised to 8.
  for (const Case& c : {Case{0.3, 9.0}, Case{0.2, 8.0}}) {
    CColumn column(window_.get());
    column.AddNodePoints(3);
    column.m_xLength = column.m_yLength = c.side;
    column.m_deltaX = column.m_deltaY = c.side / 2;
    // The outline is worked out from the lengths and offsets, so this comes after they are set.
    column.UpdatePoints();
    EXPECT_NEAR(c.expected, column.GetMinSteel(), 1e-9) << c.side;
    double steel = 0;
    ApplyColumnMinMaxSteel(column, steel);
    EXPECT_NEAR(c.expected, steel, 1e-9) << c.side;
    EXPECT_FALSE(column.HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
    // Just over the maximum of the full section, with no cover taken off. The 9.5 that follows
    // lies between both limits for either column, so the bit has to go out again.
    steel = g_designSettings->m_column.m_maxRatio * c.side * c.side * 1e4 + 0.1;
    ApplyColumnMinMaxSteel(column, steel);
    EXPECT_TRUE(column.HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
    steel = 9.5;
    ApplyColumnMinMaxSteel(column, steel);
    EXPECT_FALSE(column.HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  }
}

TEST_F(ReinforcementLimits, AFootingTakesItsRatioOverItsDepthAtTheColumnAndTheSmallRulesTheirFloors) {
  CSingleFooting footing(window_.get());
  footing.m_heightByColumn = 0.6;
  g_designSettings->m_footing.m_cover = 5;
  g_designSettings->m_footing.m_minRatio = 0.002;
  double steel = 3;
  ApplyFootingMinSteel(footing, steel);
  // A depth of 55 cm over a metre's width gives 11 cm2: it raises the 3 asked, while the 20 asked
  // next stays exactly as it is.
  EXPECT_NEAR((60 - 5) * 0.002 * 100, steel, 1e-9);
  steel = 20;
  ApplyFootingMinSteel(footing, steel);
  EXPECT_EQ(20.0, steel);

  double value = 0.01;
  // The result is above the value and both minimums passed in, so 0.02 is the rule's own floor.
  // The next call starts from that 0.02 and ends at the larger of its two minimums.
  RaiseToMinimums(value, 0.005, 0.015);
  EXPECT_EQ(0.02, value);
  RaiseToMinimums(value, 0.03, 0.025);
  EXPECT_EQ(0.03, value);

  // Joists: 1.56 cm2 at least; (b - c)(h - c) with the joist cover.
  CRibSpan span;
  span.m_width = 0.12;
  span.m_height = 0.4;
  steel = 0;
  ApplyRibMinSteel(span, 0.12, 0.4, steel);
  EXPECT_NEAR(1.56, steel, 1e-12);
  // Here the cover comes off the width as well as the height: 10.5 x 38.5 = 404.25 cm2. The 3 %
  // asked, 12.13 cm2, is cut back to 2 %, 8.09.
  const double ribArea = (0.12 - 0.015) * (0.4 - 0.015) * 1e4;  // the joist cover of 1.5 cm
  steel = 0.03 * ribArea;
  ApplyRibMinSteelQuiet(span, 0.12, 0.4, steel);
  EXPECT_NEAR(0.02 * ribArea, steel, 1e-9);
}
