// The dimension chains under a beam line and the cross-section of its first span, on lines built member by member
// in a two-storey building, against lengths, counts and texts worked by hand. Columns are 40 × 40 centred on their
// nodes; beams are centred on their axes, tops at level 0, 3 cm cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drafting/Block.h"
#include "drawings/BeamElevation.h"
#include "drawings/DrawingsLayerServices.h"
#include "drawings/RebarItems.h"
#include "drawings/RebarShape.h"
#include "model/DesignSettings.h"
#include "model/MemberRecords.h"
#include "model/ObjectKinds.h"
#include "model/Story.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/MemberNames.h"
#include "tests/analysis/MainFrameFixture.h"

namespace {

// Indices of the steel grades of the project parameters: beam bars and beam stirrups.
constexpr int32_t kSectionBeamSteel = 1;
constexpr int32_t kSectionStirrupSteel = 8;

class BeamSection : public orv::testing::MainFrameAnalysisTest {
 protected:
  void SetUp() override {
    MainFrameAnalysisTest::SetUp();
    RegisterDrawingsClasses(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    AddStorey("1. KAT");
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(3);
    project_->RecomputeElevations();
  }
  void TearDown() override {
    RegisterDrawingsClasses(false);
    MainFrameAnalysisTest::TearDown();
  }

  CDrawingWnd* Plan() const { return Storey(0)->GetWindow(); }

  // A beam b wide and h deep of the length along x at y, between columns at both ends when asked.
  CBeam* Line(double length, double b, double h, bool columns = true, double y = 0) {
    if (columns) {
      AddColumn(Plan(), {0, y}, 0.4, 0.4);
      AddColumn(Plan(), {length, y}, 0.4, 0.4);
    }
    CBeam* beam = AddBeam(Plan(), {0, y}, {length, y});
    beam->SetEntityId("K1");
    beam->m_thickness = b;
    beam->m_delta = b / 2;
    beam->m_height = h;
    return beam;
  }
  static void Bars(CBeam* beam, int32_t field, int32_t diameter, int32_t count) {
    beam->m_rebars.m_values[static_cast<size_t>(field)] = diameter;
    beam->m_rebars.m_values[static_cast<size_t>(field) + 1] = count;
  }

  struct Run {
    Run(CDrawingWnd* plan) : record(KIND_BEAM) {
      plan->RegenerateAll();
      record.m_scratchWindow = scratch.Window();
      record.m_storeyWindow = plan;
    }
    // The line's outline and section blocks.
    CBlock& Outline() const { return *record.m_outlineBlock; }
    CBlock& Section() const { return *static_cast<CBlock*>(record.m_lineBlock->GetObject(1)); }
    CMeasureOnlyWindow scratch;
    CBeamElevation record;
  };

  // The texts of the block standing at the level (their reference points), in x order.
  static std::vector<std::string> TextsAt(const CBlock& block, double y) {
    std::vector<std::pair<double, std::string>> found;
    for (int32_t i = 0; i < block.GetTextCount(); ++i) {
      const BlockText& t = block.GetText(i);
      if (std::fabs(t.y - y) < 1e-9) found.emplace_back(t.x, t.text);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> texts;
    for (const auto& f : found) texts.push_back(f.second);
    return texts;
  }
  static std::vector<std::string> Texts(const CBlock& block) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < block.GetTextCount(); ++i) texts.emplace_back(block.GetText(i).text);
    return texts;
  }
  static int32_t LinesOfColor(const CBlock& block, int32_t color) {
    int32_t n = 0;
    for (int32_t i = 0; i < block.GetLineCount(); ++i) n += block.GetLine(i).color == color;
    return n;
  }
  static int32_t Shapes(const CBlock& block) {
    int32_t n = 0;
    for (int32_t i = 0; i < block.GetObjectCount(); ++i) n += block.GetObject(i)->GetKind() == KIND_REBAR_SHAPE;
    return n;
  }
  // Chain 1 and chain 2 stand 0.1 and 0.2 under the elevation's lowest point, which lies 0.43 over the level below.
  static double Chain(const CBeamElevation& e, int32_t chain) { return e.m_levelBelow + 0.43 - 0.1 * chain + 0.01; }
};

// Web bars: a layer for each 30 cm of depth over the 60 cm limit, rounded up; none under it; a deep beam by its
// steel. 10 Ø20 give 31.42 cm2 on top, so A = 9.425 cm2: Ø12 (2.262 cm2 a layer) needs 5 layers, 90/6 = 15 cm apart,
// too close; Ø14 (3.079 cm2) needs 4, 18 cm apart.
TEST_F(BeamSection, WebBarLayersFollowTheHeightLimitOrTheSteelOfADeepBeam) {
  struct Case {
    double length, b, h;
    int32_t topBars;
    int32_t layers, diameter;
  } cases[] = {
      {6.0, 0.30, 0.60, 0, 1, 12},
      {6.0, 0.30, 0.55, 0, 0, 12},
      {6.0, 0.30, 0.91, 0, 2, 12},
      {3.0, 0.30, 0.90, 10, 4, 14},
  };
  double y = 0;
  for (const Case& c : cases) {
    CBeam* beam = Line(c.length, c.b, c.h, false, y += 10);
    Bars(beam, CRebarRecord::THROUGH_DIAMETER, 20, c.topBars);
    Plan()->RegenerateAll();
    int32_t layers = -1, diameter = -1;
    GetBeamWebBars(beam, KIND_BEAM, layers, diameter);
    EXPECT_EQ(layers, c.layers) << c.h;
    if (layers > 0) {
      EXPECT_EQ(diameter, c.diameter) << c.h;
    }
  }
}

TEST_F(BeamSection, ThirtyBySixtyGetsOneLayerOfTwoTwelvesAndThirtyByFiftyFiveNone) {
  double y = 0;
  for (double h : {0.60, 0.55}) {
    SCOPED_TRACE(h);
    CBeam* beam = Line(6.4, 0.30, h, true, y += 10);
    Run run(Plan());
    run.record.DrawBeamLine(beam);
    const CBlock& section = run.Section();
    const std::vector<std::string> texts = Texts(section);
    const auto webLabels = std::count(texts.begin(), texts.end(), std::string("2\xC6" "12"));
    EXPECT_EQ(webLabels, h > 0.59 ? 1 : 0);
    // Two circles of 6 mm radius 30 cm under the top: the middle of the 60 cm depth.
    int32_t web = 0;
    for (int32_t i = 0; i < section.GetCircleCount(); ++i)
      web += std::fabs(section.GetCircle(i).radius - 0.006) < 1e-12 && std::fabs(section.GetCircle(i).cy + 0.3) < 1e-9;
    EXPECT_EQ(web, h > 0.59 ? 2 : 0);
  }
}

TEST_F(BeamSection, AnEmptyWebBarRowGivesNoLayers) {
  g_designSettings->m_foundation.m_webBars = CBarRow{};
  CBeam* beam = Line(6, 0.30, 0.9, false);
  int32_t layers = -1, diameter = -1;
  GetBeamWebBars(beam, KIND_BEAM, layers, diameter);
  EXPECT_EQ(layers, 0);
}

// Columns at 0 and 4.4 leave a clear span of 4.0: zones of 2h = 1.20 at both supports and 1.60 between them. A
// clear span of 2.8 is under 2.4 + 0.6 and shows only its length. The supports' axis marks stand at their nodes,
// 0.20 into them.
TEST_F(BeamSection, ChainOneShowsTheConfinementZonesOfASpanLongEnough) {
  struct Case {
    double axes;
    std::vector<std::string> chain1, chain2;
  } cases[] = {
      {4.4, {"20", "20", "120", "160", "120", "20", "20"}, {"40", "400", "40"}},
      {3.2, {"20", "20", "280", "20", "20"}, {"40", "280", "40"}},
  };
  double y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axes);
    CBeam* beam = Line(c.axes, 0.3, 0.6, true, y += 10);
    Run run(Plan());
    run.record.DrawBeamLine(beam);
    EXPECT_EQ(TextsAt(run.Outline(), Chain(run.record, 1)), c.chain1);
    EXPECT_EQ(TextsAt(run.Outline(), Chain(run.record, 2)), c.chain2);
  }
}

// With an axis through each column its mark stands 0.20 into the support: chain 1 gives 20 and 20, chain 2 the 40.
// A clear span of 3.125 prints "312.5".
TEST_F(BeamSection, AnAxisInsideASupportSplitsItsPieceOfChainOne) {
  CBeam* beam = Line(3.525, 0.3, 0.5);
  for (double x : {0.0, 3.525}) {
    auto* axis = new CAxis(Plan());
    axis->AssignHandle();
    axis->SetNodeXY(0, x, -2);
    axis->SetNodeXY(1, x, 2);
    axis->SetEntityId(x == 0 ? "1" : "2");
    Plan()->GetObjectTable()->Add(axis);
  }
  Run run(Plan());
  run.record.DrawBeamLine(beam);
  // 3.125 ≥ 2.0 + 0.6: zones of 100 and the middle of 112.5.
  EXPECT_EQ(TextsAt(run.Outline(), Chain(run.record, 1)),
            (std::vector<std::string>{"20", "20", "100", "112.5", "100", "20", "20"}));
  EXPECT_EQ(TextsAt(run.Outline(), Chain(run.record, 2)), (std::vector<std::string>{"40", "312.5", "40"}));
}

// The lowest point of the elevation is the cut of the columns 0.1 under the beam's bottom: -0.6 for a 50 deep beam.
TEST_F(BeamSection, TheLevelBelowStandsUnderTheLowestPointOfTheElevation) {
  CBeam* beam = Line(5, 0.3, 0.5);
  Run run(Plan());
  run.record.DrawBeamLine(beam);
  EXPECT_NEAR(run.record.m_levelBelow, -0.6 - 0.43, 1e-9);
}

// A web of 40 takes double stirrups: two inner legs at a third and two thirds of the stirrup's width, two sets, two
// unfolded stirrups; a web of 30 one of each.
TEST_F(BeamSection, AFortyCentimetreWebTakesDoubleStirrups) {
  double y = 0;
  for (double b : {0.40, 0.30}) {
    SCOPED_TRACE(b);
    CBeam* beam = Line(5, b, 0.5, true, y += 10);
    Bars(beam, CRebarRecord::STIRRUP_DIAMETER, 8, 10);
    Run run(Plan());
    run.record.DrawBeamLine(beam);
    const bool twice = b > 0.35;
    EXPECT_EQ(run.record.m_stirrupSets, twice ? 2 : 1);
    EXPECT_EQ(Shapes(run.Section()), twice ? 2 : 1);
    // The rectangle and the inner legs; without top bars the hook has no length.
    EXPECT_EQ(LinesOfColor(run.Section(), 500), twice ? 6 : 4);
  }
}

TEST_F(BeamSection, PlainStirrupsHaveHookLinesAndRibbedOnesNone) {
  double y = 0;
  for (int32_t grade : {220, 420}) {
    SCOPED_TRACE(grade);
    g_designSettings->m_project.m_steelClasses[kSectionStirrupSteel] = grade;
    g_designSettings->m_project.m_steelClasses[kSectionBeamSteel] = grade;
    CBeam* beam = Line(5, 0.3, 0.5, true, y += 10);
    Bars(beam, CRebarRecord::STIRRUP_DIAMETER, 8, 10);
    Bars(beam, CRebarRecord::THROUGH_DIAMETER, 12, 2);
    Run run(Plan());
    run.record.DrawBeamLine(beam);
    EXPECT_EQ(LinesOfColor(run.Section(), 500), grade == 220 ? 6 : 4);
  }
}

TEST_F(BeamSection, AStirrupDiameterOfZeroDrawsNoStirrup) {
  CBeam* beam = Line(5, 0.4, 0.5);
  Run run(Plan());
  run.record.DrawBeamLine(beam);
  EXPECT_EQ(LinesOfColor(run.Section(), 500), 0);
  EXPECT_EQ(Shapes(run.Section()), 0);
}

// Slabs 12 thick on both sides at the top: the sides run from 12 under the top to the bottom, the stubs 0.15 long at
// 0 and -0.12; the depth on the right is 12 + 38, 0.25 beyond the web.
TEST_F(BeamSection, SlabsBesideTheTopShowStubsAndTheirThicknessOnTheRight) {
  AddColumn(Plan(), {0, -4}, 0.4, 0.4);
  AddColumn(Plan(), {5, -4}, 0.4, 0.4);
  AddColumn(Plan(), {0, 4}, 0.4, 0.4);
  AddColumn(Plan(), {5, 4}, 0.4, 0.4);
  CBeam* beam = Line(5, 0.3, 0.5);
  CBeam* south = AddBeam(Plan(), {0, -4}, {5, -4});
  CBeam* north = AddBeam(Plan(), {0, 4}, {5, 4});
  CBeam* sides[4] = {AddBeam(Plan(), {0, -4}, {0, 0}), AddBeam(Plan(), {5, -4}, {5, 0}),
                     AddBeam(Plan(), {0, 0}, {0, 4}), AddBeam(Plan(), {5, 0}, {5, 4})};
  int32_t n = 2;
  for (CBeam* other : {south, north, sides[0], sides[1], sides[2], sides[3]}) {
    std::string name = "K";
    name += std::to_string(n++);
    other->SetEntityId(name.c_str());
    other->m_thickness = 0.3;
    other->m_delta = 0.15;
    other->m_height = 0.5;
  }
  Regenerate(Plan());
  AddSlab(Plan(), {{0, -4}, {5, -4}, {5, 0}, {0, 0}}, {south, sides[1], beam, sides[0]});
  AddSlab(Plan(), {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, {beam, sides[3], north, sides[2]});
  Run run(Plan());
  run.record.DrawBeamLine(beam);
  const CBlock& section = run.Section();
  const double x = run.record.m_x;  // the section's left face
  std::vector<BlockLine> stubs;
  for (int32_t i = 0; i < section.GetLineCount(); ++i) {
    const BlockLine& l = section.GetLine(i);
    if (l.color == 5 && std::fabs(l.y1 - l.y2) < 1e-12 && std::fabs(std::fabs(l.x2 - l.x1) - 0.15) < 1e-9)
      stubs.push_back(l);
  }
  ASSERT_EQ(stubs.size(), 4u);
  for (const BlockLine& l : stubs) {
    EXPECT_TRUE(std::fabs(l.y1) < 1e-9 || std::fabs(l.y1 + 0.12) < 1e-9) << l.y1;
    const double from = std::min(l.x1, l.x2);
    EXPECT_TRUE(std::fabs(from - (x - 0.15)) < 1e-9 || std::fabs(from - (x + 0.3)) < 1e-9) << from;
  }
  std::vector<std::string> depth;
  for (int32_t i = 0; i < section.GetTextCount(); ++i) {
    const BlockText& t = section.GetText(i);
    if (t.angle == 90) {
      EXPECT_NEAR(t.x, x + 0.3 + 0.25 - 0.03, 1e-9);
      depth.emplace_back(t.text);
    }
  }
  EXPECT_EQ(depth, (std::vector<std::string>{"38", "12"}));
}

}  // namespace
