// The provided-steel adequacy tests against bar areas summed by hand: a shortfall within rounding is accepted, a
// real one reported, for every member family; and the grids' state colours of the design's members.
#include <gtest/gtest.h>

#include <memory>

#include "design/Rules.h"
#include "model/DesignSettings.h"
#include "model/ObjectKinds.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "tests/structure/ColumnFixture.h"
#include "tests/structure/StructureTestWindow.h"
#include "ui/GridCtrl.h"

namespace {

constexpr double kProvidedSteelPi = 3.1415926536;
double ProvidedSteelBar(int32_t d) { return kProvidedSteelPi * (d / 20.0) * (d / 20.0); }

void SetAdequacyGroup(CRebarRecord& bars, int32_t diameterField, int32_t d, int32_t n) {
  bars.m_values[static_cast<size_t>(diameterField)] = d;
  bars.m_values[static_cast<size_t>(diameterField) + 1] = n;
}

// Each slot of an envelope in turn asks the provided steel there and a little more of its companion value (the steel
// after the minimum and maximum rules): 0.005 cm2 more is accepted, 0.02 reported. The section's own steel does
// not count: far above the bars (cut back by the maximum) it reports nothing, below them it hides no shortfall.
template <typename Test>
void ExpectEachSlotShortOnlyBeyondRounding(CDesignEnvelope& envelope, const double provided[6], Test test,
                                           const char* what) {
  for (size_t slot = 0; slot < 6; ++slot) {
    envelope.Reset();
    for (double more : {0.005, 0.02}) {
      envelope.m_slots[slot].m_companion = provided[slot] + more;
      EXPECT_EQ(more > 0.01, test()) << what << " slot " << slot << " +" << more;
    }
    envelope.m_slots[slot].m_steel = 0;
    EXPECT_TRUE(test()) << what << " slot " << slot << " with no steel of its own";
    envelope.m_slots[slot].m_steel = provided[slot] + 100;
    envelope.m_slots[slot].m_companion = provided[slot];
    EXPECT_FALSE(test()) << what << " slot " << slot << " with its steel cut back";
  }
  envelope.Reset();
  EXPECT_FALSE(test()) << what;
}

class Adequacy : public orv::testing::StructureTest {
 protected:
  CBeam* Span(Point2D a, Point2D b, const char* name, int32_t subtype = BEAM_SUBTYPE_BEAM) {
    CBeam* beam = AddBeam(a, b, KIND_BEAM, subtype);
    beam->SetEntityId(name);
    beam->m_thickness = subtype == BEAM_SUBTYPE_PANEL ? 0.2 : 0.25;
    beam->m_delta = beam->m_thickness / 2;
    beam->m_height = subtype == BEAM_SUBTYPE_PANEL ? 3.0 : 0.5;
    return beam;
  }
};

}  // namespace

TEST_F(Adequacy, ABeamChainIsReportedThroughItsFirstSpanOnly) {
  AddColumn({0, 0}, 0.15);
  AddColumn({8, 0}, 0.15);
  CBeam* first = Span({0, 0}, {4, 0}, "K1");
  CBeam* second = Span({4, 0}, {8, 0}, "K1");
  Regenerate();
  CRebarRecord& bars = first->m_rebars;
  SetAdequacyGroup(bars, CRebarRecord::STRAIGHT_DIAMETER, 16, 3);
  SetAdequacyGroup(bars, CRebarRecord::BENT_DIAMETER, 14, 2);
  SetAdequacyGroup(bars, CRebarRecord::THROUGH_DIAMETER, 12, 2);
  SetAdequacyGroup(bars, CRebarRecord::LEFT_TOP_DIAMETER, 20, 2);
  SetAdequacyGroup(bars, CRebarRecord::RIGHT_BOTTOM_DIAMETER, 10, 2);
  // Slots: start top, end top, span top, start bottom, end bottom, span bottom.
  const double through = 2 * ProvidedSteelBar(12), bent = 2 * ProvidedSteelBar(14), straight = 3 * ProvidedSteelBar(16);
  const double provided[6] = {through + 2 * ProvidedSteelBar(20) + bent, through + bent, through, straight,
                              straight + 2 * ProvidedSteelBar(10),       straight + bent};
  ExpectEachSlotShortOnlyBeyondRounding(
      first->m_envelope, provided, [&] { return first->IsUnderReinforced(); }, "first span");
  // A later span is never reported, however short its own envelope.
  second->m_envelope.m_slots[5].m_companion = 100;
  EXPECT_FALSE(second->IsUnderReinforced());
  EXPECT_FALSE(HasUnderReinforcedMember(second));
  first->m_envelope.m_slots[5].m_companion = 100;
  EXPECT_TRUE(HasUnderReinforcedMember(first));
}

TEST_F(Adequacy, AStripFoundationComparesItsFacesWithTheFacesSwapped) {
  CStripFoundation* strip = AddFooting({0, 0}, {5, 0});
  strip->m_thickness = 0.6;
  strip->m_height = 1.0;
  Regenerate();
  CRebarRecord& bars = strip->m_rebars.m_bars;
  SetAdequacyGroup(bars, CRebarRecord::STRAIGHT_DIAMETER, 16, 4);
  SetAdequacyGroup(bars, CRebarRecord::BENT_DIAMETER, 14, 2);
  SetAdequacyGroup(bars, CRebarRecord::THROUGH_DIAMETER, 12, 3);
  SetAdequacyGroup(bars, CRebarRecord::RIGHT_TOP_DIAMETER, 18, 2);
  SetAdequacyGroup(bars, CRebarRecord::LEFT_BOTTOM_DIAMETER, 10, 3);
  // Face 3 carries the straight bars and the top extras; the other face the bent, through and bottom extras.
  const double straight = 4 * ProvidedSteelBar(16), bent = 2 * ProvidedSteelBar(14), through = 3 * ProvidedSteelBar(12);
  const double provided[6] = {straight,        straight + 2 * ProvidedSteelBar(18),
                              straight + bent, through + bent + 3 * ProvidedSteelBar(10),
                              through + bent,  through};
  ExpectEachSlotShortOnlyBeyondRounding(
      strip->m_envelope, provided, [&] { return strip->IsUnderReinforced(); }, "strip");
  strip->m_envelope.m_slots[0].m_companion = 100;
  EXPECT_TRUE(HasUnderReinforcedMember(strip));
}

TEST_F(Adequacy, AColumnFallsShortOfItsMinimumButAWallLikeOneNever) {
  // 30 x 30 with four 16 mm corner bars and two 12 mm side bars: 10.30 cm2.
  CColumn column(window_.get());
  column.AddNodePoints(3);
  column.m_xLength = column.m_yLength = 0.3;
  column.m_deltaX = column.m_deltaY = 0.15;
  column.UpdatePoints();
  auto& v = column.m_rebars.m_values;
  v[CColumnRebarRecord::CORNER_DIAMETER] = 16;
  v[CColumnRebarRecord::CORNER_COUNT] = 4;
  v[CColumnRebarRecord::SIDE_DIAMETER] = 12;
  v[CColumnRebarRecord::SIDE_COUNT] = 2;
  const double provided = 4 * ProvidedSteelBar(16) + 2 * ProvidedSteelBar(12);
  for (double more : {0.005, 0.02}) {
    // The ratio that makes the minimum the provided steel and a little more.
    g_designSettings->m_column.m_minRatio = (provided + more) / 900;
    EXPECT_EQ(more > 0.01, column.IsUnderReinforced()) << more;
    EXPECT_EQ(more > 0.01, HasUnderReinforcedMember(&column)) << more;
  }
  // 25 x 200 is a wall (200 >= 7 x 25): never reported, even without bars.
  CColumn wall(window_.get());
  wall.AddNodePoints(3);
  wall.m_xLength = 2.0;
  wall.m_yLength = 0.25;
  wall.m_deltaX = 1.0;
  wall.m_deltaY = 0.125;
  wall.UpdatePoints();
  ASSERT_TRUE(wall.ActsAsPanel());
  EXPECT_FALSE(wall.IsUnderReinforced());
}

TEST_F(Adequacy, AShortPanelIsTestedAsItsTemporaryColumn) {
  // 1.2 m long and 0.2 m thick (ratio 6, below 7): a column of 0.24 m2 needing 1 % of it, 24 cm2.
  CBeam* panel = Span({0, 0}, {1.2, 0}, "P1", BEAM_SUBTYPE_PANEL);
  Regenerate();
  ASSERT_TRUE(panel->PanelActsAsColumn());
  g_designSettings->m_column.m_minRatio = 0.01;
  struct Case {
    int32_t sideCount;
    bool shortOf;
  };
  // Four 20 mm corner bars and four (25.13 cm2) or two (18.85 cm2) 20 mm side bars.
  for (const Case& c : {Case{4, false}, Case{2, true}}) {
    CColumnRebarRecord bars;
    bars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 20;
    bars.m_values[CColumnRebarRecord::CORNER_COUNT] = 4;
    bars.m_values[CColumnRebarRecord::SIDE_DIAMETER] = 20;
    bars.m_values[CColumnRebarRecord::SIDE_COUNT] = c.sideCount;
    panel->SetWallBars(bars);
    EXPECT_EQ(4 * ProvidedSteelBar(20) + c.sideCount * ProvidedSteelBar(20) < 24 - 0.01, c.shortOf);
    EXPECT_EQ(c.shortOf, HasUnderReinforcedMember(panel)) << c.sideCount;
  }
  // A long panel is a wall: never.
  CBeam* wall = Span({0, 5}, {3, 5}, "P2", BEAM_SUBTYPE_PANEL);
  Regenerate();
  EXPECT_FALSE(HasUnderReinforcedMember(wall));
}

TEST_F(Adequacy, AFootingIsTestedPerMetreAfterItsMinimum) {
  CSingleFooting footing(window_.get());
  footing.m_width = 2.0;
  footing.m_height = 1.5;
  footing.m_heightByColumn = 0.5;
  g_designSettings->m_footing.m_cover = 5;
  g_designSettings->m_footing.m_minRatio = 0.002;
  const double minimum = (50 - 5) * 0.002 * 100;  // 9 cm2 per metre
  // Twelve 14 mm bars over 2.0 m and ten 12 mm bars over 1.5 m.
  CFootingRebarRecord& r = footing.m_rebars;
  r.m_mainBarDiameter = 14;
  r.m_mainBarCount = 12;
  r.m_perpendicularBarDiameter = 12;
  r.m_perpendicularBarCount = 10;
  const double mainProvided = 12 / 2.0 * ProvidedSteelBar(14), perpendicularProvided = 10 / 1.5 * ProvidedSteelBar(12);
  ASSERT_GT(mainProvided, minimum);
  ASSERT_LT(perpendicularProvided, minimum);
  // A small requirement goes up to the minimum, which the perpendicular bars miss.
  r.m_mainSteel = r.m_perpendicularSteel = 1;
  EXPECT_TRUE(footing.IsUnderReinforced());
  r.m_perpendicularBarCount = 12;  // 9.05 per metre
  EXPECT_FALSE(footing.IsUnderReinforced());
  // The comparison is the program's tolerant one: a millionth short is short, a billionth is not.
  for (double more : {1e-9, 1e-5}) {
    r.m_mainSteel = mainProvided + more;
    EXPECT_EQ(more > 1e-6, footing.IsUnderReinforced()) << more;
    EXPECT_EQ(more > 1e-6, HasUnderReinforcedMember(&footing)) << more;
  }
}

// Slab strips

TEST_F(Adequacy, ASlabStripsProvidedSteelFollowsItsLayout) {
  CSlabStrip strip;
  // Start 10 mm every 20, span 12 mm every 15, end 8 mm every 25.
  const int32_t fields[6] = {10, 20, 12, 15, 8, 25};
  for (int32_t i = 0; i < 6; ++i) strip.SetBarField(i, fields[i]);
  const double startGroup = ProvidedSteelBar(10) * 100 / 20, spanGroup = ProvidedSteelBar(12) * 100 / 15,
               endGroup = ProvidedSteelBar(8) * 100 / 25;
  struct Case {
    int32_t layout;
    double span, reach;
  };
  // Layout 0 alternates two groups in the span, one bent up over each support; layout 1 stays at the bottom;
  // layout 3 runs on over both supports; a cantilever's span is its weaker support group, and no more than that
  // reaches over its support (its span group is larger here).
  ASSERT_LT(endGroup, spanGroup);
  const Case cases[] = {{0, 2 * spanGroup, spanGroup},
                        {1, spanGroup, 0},
                        {2, std::min(startGroup, endGroup), endGroup},
                        {3, spanGroup, spanGroup}};
  for (const Case& c : cases) {
    strip.SetBarType(c.layout);
    double start = 0, span = 0, end = 0, reach = 0;
    CalcSlabStripProvidedSteel(strip, start, span, end, reach);
    EXPECT_NEAR(c.span, span, 1e-12) << c.layout;
    EXPECT_NEAR(c.reach, reach, 1e-12) << c.layout;
    EXPECT_NEAR(startGroup + c.reach, start, 1e-12) << c.layout;
    EXPECT_NEAR(endGroup + c.reach, end, 1e-12) << c.layout;
  }
  // A cantilever without a start group takes its end group there.
  strip.SetBarType(2);
  strip.SetBarField(0, 0);
  strip.SetBarField(1, 0);
  double start = 0, span = 0, end = 0, reach = 0;
  CalcSlabStripProvidedSteel(strip, start, span, end, reach);
  EXPECT_NEAR(2 * endGroup, start, 1e-12);
  EXPECT_NEAR(endGroup, span, 1e-12);
  // A span group smaller than the support groups is all that reaches.
  strip.SetBarField(2, 8);
  strip.SetBarField(3, 30);
  CalcSlabStripProvidedSteel(strip, start, span, end, reach);
  EXPECT_NEAR(ProvidedSteelBar(8) * 100 / 30, reach, 1e-12);
}

TEST_F(Adequacy, ACantileverLendsTheSlabBeyondItsSupportNoMoreThanItsWeakerBars) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  CBeam* edge = AddBeam({0, 4.25}, {5, 4.25});
  CSlab* above = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4.125}, {0, 4.125}}, {beam, edge});
  CBeam* low = AddBeam({0, -4.25}, {5, -4.25});
  CSlab* below = AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}}, {beam, low});
  Regenerate();
  // Below the beam a cantilever record with 10 mm every 20 over the beam (its end; its start takes the same) and
  // 12 mm every 15 in its span: 3.927 and 7.540 cm2 per metre.
  CSlabStrip cantilever = Strip({2.5, -4}, {2.5, -0.125});
  cantilever.SetBarType(2);
  const int32_t fields[6] = {0, 0, 12, 15, 10, 20};
  for (int32_t i = 0; i < 6; ++i) cantilever.SetBarField(i, fields[i]);
  below->m_strips.push_back(cantilever);
  const double support = 3.1415926536 * 0.25 * 100 / 20;  // 3.927
  double start = 0, span = 0, end = 0, reach = 0;
  CalcSlabStripProvidedSteel(below->m_strips.back(), start, span, end, reach);
  EXPECT_NEAR(3.927, support, 5e-4);
  EXPECT_NEAR(support, reach, 1e-9);
  EXPECT_NEAR(support, span, 1e-9);
  EXPECT_NEAR(2 * support, start, 1e-9);
  EXPECT_NEAR(2 * support, end, 1e-9);
  // Above it a strip of bottom bars with 12 mm every 20 over the beam (5.655): with the cantilever's 3.927 it covers
  // 9.582 cm2 per metre there, not the 13.195 its span group would make of it.
  CSlabStrip up = Strip({2.5, 0.125}, {2.5, 4.125});
  up.SetBarType(1);
  up.SetWorkingShape(1);
  const int32_t own[6] = {12, 20, 10, 15, 12, 20};
  for (int32_t i = 0; i < 6; ++i) up.SetBarField(i, own[i]);
  above->m_strips.push_back(up);
  CSlabStrip& strip = above->m_strips.back();
  strip.SetRequiredSteel(2, 1);
  for (double required : {9.58, 9.59, 13.19}) {
    strip.SetRequiredSteel(0, required);
    EXPECT_EQ(required > 9.582, IsSlabStripUnderReinforced(strip, *above)) << required;
  }
}

TEST_F(Adequacy, ASlabStripAddsTheReachOfTheStripAcrossItsSupportAndTestsOnlyTheSpanOfShapeFour) {
  CBeam* beam = AddBeam({0, 0}, {5, 0});
  CBeam* edge = AddBeam({0, 4.25}, {5, 4.25});
  CSlab* above = AddSlab(SLAB_TYPE_FLOOR, {{0, 0.125}, {5, 0.125}, {5, 4.125}, {0, 4.125}}, {beam, edge});
  CBeam* low = AddBeam({0, -4.25}, {5, -4.25});
  CSlab* below = AddSlab(SLAB_TYPE_FLOOR, {{0, -4}, {5, -4}, {5, -0.125}, {0, -0.125}}, {beam, low});
  Regenerate();
  // Across the beam, the strip below runs on with 10 mm every 20 in layout 3: it reaches 3.93 cm2 per metre over.
  CSlabStrip across = Strip({2.5, -4}, {2.5, -0.125});
  across.SetBarType(3);
  across.SetBarField(2, 10);
  across.SetBarField(3, 20);
  below->m_strips.push_back(across);
  const double reachBelow = ProvidedSteelBar(10) * 100 / 20;
  // The strip above: layout 1, start 12 mm every 20, span 10 mm every 15, end 12 mm every 20.
  CSlabStrip up = Strip({2.5, 0.125}, {2.5, 4.125});
  up.SetBarType(1);
  up.SetWorkingShape(1);
  const int32_t fields[6] = {12, 20, 10, 15, 12, 20};
  for (int32_t i = 0; i < 6; ++i) up.SetBarField(i, fields[i]);
  const double support = ProvidedSteelBar(12) * 100 / 20, span = ProvidedSteelBar(10) * 100 / 15;
  above->m_strips.push_back(up);
  CSlabStrip& own = above->m_strips.back();
  // The program's tolerant comparison at each place: the start counts the reach from below.
  struct Case {
    int32_t shape;
    double start, end, span;
    bool shortOf;
  };
  const double tiny = 1e-5;
  const Case cases[] = {
      {1, support + reachBelow, support, span, false},         {1, support + reachBelow + tiny, support, span, true},
      {1, support + reachBelow, support + tiny, span, true},   {1, support + reachBelow, support, span + tiny, true},
      {4, support + reachBelow + 1, support + 1, span, false}, {4, 0, 0, span + tiny, true},
  };
  for (const Case& c : cases) {
    own.SetWorkingShape(c.shape);
    own.SetRequiredSteel(0, c.start);
    own.SetRequiredSteel(1, c.end);
    own.SetRequiredSteel(2, c.span);
    EXPECT_EQ(c.shortOf, IsSlabStripUnderReinforced(own, *above)) << c.shape << " " << c.start << " " << c.end;
    EXPECT_EQ(c.shortOf, above->HasUnderReinforcedStrip());
    EXPECT_EQ(c.shortOf, HasUnderReinforcedMember(above));
  }
}

// The grids' state colours

namespace {

class DesignStates : public orv::testing::ColumnTest {};

}  // namespace

TEST_F(DesignStates, AGridRowOfAMemberShortOfSteelIsRedOfOneWithAProblemDarkRedAndOfOneWithBothPurple) {
  SetMemberStateSource(&DesignMemberStateSource());
  auto* beam = new CBeam(plan_, KIND_BEAM, BEAM_SUBTYPE_BEAM);
  beam->SetNodeXY(0, 0, 0);
  beam->SetNodeXY(1, 5, 0);
  beam->AssignHandle();
  beam->MakeLeftToRight();
  beam->AddToWindow(plan_, 0);
  beam->m_thickness = 0.25;
  beam->m_height = 0.5;
  CColumn* column = AddRectangle({8, 0}, 0.4, 0.4, 0.2, 0.2);
  column->m_rebars.m_values[CColumnRebarRecord::CORNER_DIAMETER] = 16;
  column->m_rebars.m_values[CColumnRebarRecord::CORNER_COUNT] = 8;  // 16.1 cm2, above the 16 cm2 asked
  struct Case {
    const char* what;
    bool shortOfSteel;
    uint32_t status;
    COLORREF colour;  // 0: not coloured
  };
  const Case cases[] = {
      {"a beam short of steel", true, 0, CGridCtrl::STATE_FAILURE},
      {"a beam with its axial bit", false, DESIGN_AXIAL_FORCE_LIMIT, CGridCtrl::STATE_WARNING},
      {"both", true, DESIGN_AXIAL_FORCE_LIMIT, CGridCtrl::STATE_BOTH},
      {"neither; a note bit is no problem", false, DESIGN_TENSION_RATIO, 0},
  };
  for (const Case& c : cases) {
    beam->m_envelope.Reset();
    beam->m_envelope.m_slots[5].m_companion = c.shortOfSteel ? 1.0 : 0.0;
    beam->SetStatusFlags(0xFFFFFFFFu, false);
    beam->SetStatusFlags(c.status, true);
    CGridCtrl grid;
    grid.UseStateColours();
    CGridNotify query;
    query.m_code = CGridNotify::FORMAT_QUERY;
    query.m_itemData = static_cast<DWORD_PTR>(beam->GetHandle());
    grid.SendNotify(query);
    EXPECT_EQ(c.colour != 0, (query.m_flags & CGridNotify::USE_COLOUR) != 0) << c.what;
    if (c.colour != 0) {
      EXPECT_EQ(c.colour, query.m_colour) << c.what;
    }
  }
  // A column with enough bars and no problem stays plain; the same with its minimum raised is red.
  for (double ratio : {0.01, 0.02}) {
    g_designSettings->m_column.m_minRatio = ratio;
    CGridCtrl grid;
    grid.UseStateColours();
    CGridNotify query;
    query.m_code = CGridNotify::FORMAT_QUERY;
    query.m_itemData = static_cast<DWORD_PTR>(column->GetHandle());
    grid.SendNotify(query);
    EXPECT_EQ(ratio > 0.015, (query.m_flags & CGridNotify::USE_COLOUR) != 0) << ratio;
  }
  SetMemberStateSource(nullptr);
}
