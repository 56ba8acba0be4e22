// The plate analysis of slabs: deflections and moments of square plates against plate theory (the Navier series and
// the tabulated clamped value), the reactions of the load transfer against the loads, the cell loads, the design
// strips against the flexural kernel, and the refusals of an unmeshable slab and of a mechanism; and, through the
// structural menu, the strips' moments where they meet their supports: a cantilever's against statics, a continuous
// edge's against the clamped plate, a simple edge's none, the designed building's slab at its panel against fine
// meshes; and a cantilever between columns wider than its beam handing its whole load to the frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/slabs/SlabAnalysisContext.h"
#include "analysis/slabs/SlabFE.h"
#include "analysis/slabs/SlabTransfer.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Section.h"
#include "model/GeneralOptions.h"
#include "model/ModelHelpers.h"
#include "model/Story.h"
#include "resources/analysis.h"
#include "shell/OrvApp.h"
#include "structure/ClearSpans.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/analysis/DesignedBuildingFixture.h"
#include "tests/analysis/SlabFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The centre deflection (times D / (q L⁴)) and centre moment (times 1 / (q L²)) of a simply supported square plate
// under a uniform load, from the Navier double series.
double NavierDeflection() {
  double sum = 0;
  for (int m = 1; m < 400; m += 2)
    for (int n = 1; n < 400; n += 2) {
      const double sign = ((m + n) / 2 % 2 == 1) ? 1 : -1;  // sin(mπ/2) sin(nπ/2)
      sum += sign / (m * n * std::pow(m * m + n * n, 2));
    }
  return 16 / std::pow(kPi, 6) * sum;
}

double NavierMoment(double nu) {
  double sum = 0;
  for (int m = 1; m < 400; m += 2)
    for (int n = 1; n < 400; n += 2) {
      const double sign = ((m + n) / 2 % 2 == 1) ? 1 : -1;
      sum += sign * (m * m + nu * n * n) / (m * n * std::pow(m * m + n * n, 2));
    }
  return 16 / std::pow(kPi, 4) * sum;
}

using orv::testing::AbortFlagApp;

class SlabFE : public orv::testing::SlabTest {
 protected:
  // A square of side L on four beams along its sides.
  CSlab* SquareOnBeams(double L, double spacing, bool continuous = false) {
    beams_ = AddFrame(0, 0, L, L);
    Regenerate();
    CSlab* slab = AddRectangle(0, 0, L, L, {beams_[0], beams_[1], beams_[2], beams_[3]}, spacing);
    if (continuous)
      for (CBeam* beam : beams_) AddRectangle(-10, -10, -9, -9, {beam})->m_elevation = slab->m_elevation;
    return slab;
  }
  // The centre deflection of case 1 in units of q L⁴ / D.
  double CentreDeflection(CSlab* slab, double L, bool allClamped) {
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    CSlabFE plate(grid, allClamped, false);
    EXPECT_EQ(SlabRunResult::Done, plate.Analyse());
    const CSlabGridNode* centre = grid.FindNode(L / 2, L / 2);
    const double q = slab->m_deadLoad * 0.001;
    return plate.GetDisplacement(centre->equations[0], 1) * plate.GetRigidity() / (q * std::pow(L, 4));
  }
  // The sum of a member's records of the kind.
  static double Total(const std::vector<BeamPointLoad>& loads, BYTE kind) {
    double sum = 0;
    for (const BeamPointLoad& load : loads)
      if (load.kind == kind) sum += load.value;
    return sum;
  }

  std::vector<CBeam*> beams_;
};

}  // namespace

TEST_F(SlabFE, ASimplySupportedSquareMeshedEightByEightDeflectsAndBendsAsTabulated) {
  const double L = 4;
  CSlab* slab = SquareOnBeams(L, 0.5);
  g_designSettings->m_project.m_liveLoadFactor = 0;
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  ASSERT_EQ(SlabRunResult::Done, plate.Analyse());
  const double q = 1.0, D = plate.GetRigidity();
  EXPECT_NEAR((std::sqrt(GetSlabFck()) * 10270 + 140000) * 10, plate.GetModulus(), 1e-6);
  const CSlabGridNode* centre = grid.FindNode(2, 2);
  ASSERT_NE(nullptr, centre);
  EXPECT_NEAR(0.00412, plate.GetDisplacement(centre->equations[0], 1) * D / (q * std::pow(L, 4)), 0.000005);
  // The live load is half the dead load: half the deflection.
  EXPECT_NEAR(0.5, plate.GetDisplacement(centre->equations[0], 2) / plate.GetDisplacement(centre->equations[0], 1),
              1e-12);
  plate.ComputeCellMoments();
  ASSERT_EQ(64u, plate.GetCellResults().size());
  for (const SlabCellResult& cell : plate.GetCellResults()) {
    // The four cells around the centre meet there; each gives the centre moments at one of its corners.
    for (int32_t c = 0; c < 4; ++c) {
      const double x = c == 1 || c == 2 ? cell.values[2] : cell.values[0];
      const double y = c >= 2 ? cell.values[3] : cell.values[1];
      if (std::fabs(x - 2) > 1e-6 || std::fabs(y - 2) > 1e-6) continue;
      EXPECT_NEAR(0.0451, cell.values[5 + 3 * c] / (q * L * L), 0.00005);
      EXPECT_NEAR(0.0451, cell.values[6 + 3 * c] / (q * L * L), 0.00005);
      EXPECT_EQ(0, cell.values[4 + 3 * c]);
    }
  }
}

TEST_F(SlabFE, FinerMeshesApproachTheNavierSolutionAndTheClampedPlate) {
  const double L = 4, nu = 0.2;
  const double navierW = NavierDeflection(), navierM = NavierMoment(nu);
  EXPECT_NEAR(0.00406, navierW, 0.000005);
  EXPECT_NEAR((1 + nu) * 0.0368, navierM, 0.0001);
  double lastW = 1, lastM = 1, lastClamped = 1;
  for (const double spacing : {0.5, 0.25, 0.125}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CSlab* slab = SquareOnBeams(L, spacing);
    g_designSettings->m_project.m_liveLoadFactor = 0;
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    CSlabFE plate(grid, false, false);
    ASSERT_EQ(SlabRunResult::Done, plate.Analyse());
    const double w = plate.GetDisplacement(grid.FindNode(2, 2)->equations[0], 1) * plate.GetRigidity() / std::pow(L, 4);
    plate.ComputeCellMoments();
    double m = 0;
    for (const SlabCellResult& cell : plate.GetCellResults())
      if (std::fabs(cell.values[2] - 2) < 1e-6 && std::fabs(cell.values[3] - 2) < 1e-6)
        m = cell.values[5 + 6] / (L * L);
    EXPECT_LT(std::fabs(w - navierW), lastW) << spacing;
    EXPECT_LT(std::fabs(m - navierM), lastM) << spacing;
    lastW = std::fabs(w - navierW);
    lastM = std::fabs(m - navierM);
    // All four sides clamped: the slab runs on over every beam.
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    const double clamped = CentreDeflection(SquareOnBeams(L, spacing, true), L, false);
    EXPECT_LT(std::fabs(clamped - 0.00126), lastClamped) << spacing;
    lastClamped = std::fabs(clamped - 0.00126);
  }
  EXPECT_LT(lastW, 0.00002);
  EXPECT_LT(lastM, 0.0005);
  EXPECT_LT(lastClamped, 0.00003);
}

TEST_F(SlabFE, ASpanOfWholeCellsPutsNodesOnBothSupportsAndDeflectsAsNavierSays) {
  // 6 / 0.2 is 29.999… in doubles: the grid still counts 30 cells and ends on both beams, not half a cell inside.
  const double L = 6, navierW = NavierDeflection();
  for (const double spacing : {0.2, 0.1, 0.05}) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CSlab* slab = SquareOnBeams(L, spacing);
    g_designSettings->m_project.m_liveLoadFactor = 0;
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    const int32_t cells = static_cast<int32_t>(std::lround(L / spacing));
    EXPECT_EQ((cells + 1) * (cells + 1), grid.GetNodeCount()) << spacing;
    for (const Point2D& p : {Point2D{0, 0}, Point2D{0, 3}, Point2D{6, 3}, Point2D{3, 0}, Point2D{3, 6}, Point2D{6, 6}}) {
      const CSlabGridNode* node = grid.FindNode(p.x, p.y);
      ASSERT_NE(nullptr, node) << spacing << ": " << p.x << ", " << p.y;
      EXPECT_EQ(SUPPORT_SIMPLE, grid.GetSupportClass(*node, false)) << spacing << ": " << p.x << ", " << p.y;
    }
    CSlabFE plate(grid, false, false);
    ASSERT_EQ(SlabRunResult::Done, plate.Analyse());
    const double q = slab->m_deadLoad * 0.001;
    const double w =
        plate.GetDisplacement(grid.FindNode(3, 3)->equations[0], 1) * plate.GetRigidity() / (q * std::pow(L, 4));
    EXPECT_NEAR(navierW, w, 0.01 * navierW) << spacing;
    if (spacing < 0.2) continue;
    // The beams take the whole slab: its loads times its 36 m².
    ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab));
    double dead = 0, live = 0;
    for (CBeam* beam : beams_) {
      dead += Total(beam->GetPointLoads(), 0);
      live += Total(beam->GetPointLoads(), 1);
    }
    EXPECT_NEAR(slab->m_deadLoad * 0.001 * L * L, dead, 1e-5 * L * L);
    EXPECT_NEAR(slab->m_liveLoad * 0.001 * L * L, live, 1e-5 * L * L);
  }
}

TEST_F(SlabFE, TheLoadTransferModeHoldsEveryEdgeAndEveryInteriorSlope) {
  // The all-clamped mode restrains the edges in full and leaves the interior nodes their deflection alone, so the
  // plate deflects less than one clamped on its edges only.
  const double L = 4;
  CSlab* slab = SquareOnBeams(L, 0.25, true);
  const double clampedEdges = CentreDeflection(slab, L, false);
  const double allClamped = CentreDeflection(slab, L, true);
  EXPECT_NEAR(0.00126, clampedEdges, 0.00003);
  EXPECT_GT(allClamped, 0);
  EXPECT_LT(allClamped, clampedEdges / 10);
}

TEST_F(SlabFE, TheLoadTransferGivesTheBeamsTheWholeLoadOfEachCaseSymmetrically) {
  const double L = 4;
  CSlab* slab = SquareOnBeams(L, 0.5);
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab));
  double dead = 0, live = 0;
  for (CBeam* beam : beams_) {
    for (const BeamPointLoad& load : beam->GetPointLoads()) EXPECT_EQ(slab->GetHandle(), load.loadCase);
    dead += Total(beam->GetPointLoads(), 0);
    live += Total(beam->GetPointLoads(), 1);
  }
  EXPECT_NEAR(16.0, dead, 1e-5);  // 16 m2 at 1000 kg/m2
  EXPECT_NEAR(8.0, live, 1e-5);
  // Every beam carries a quarter, its records mirrored about its middle.
  for (CBeam* beam : beams_) {
    EXPECT_NEAR(4.0, Total(beam->GetPointLoads(), 0), 1e-5);
    std::map<int, double> byPosition;
    for (const BeamPointLoad& load : beam->GetPointLoads())
      if (load.kind == 0) byPosition[static_cast<int>(std::lround(load.position * 1000))] = load.value;
    EXPECT_EQ(9u, byPosition.size());
    for (const auto& [position, value] : byPosition) EXPECT_NEAR(byPosition[4000 - position], value, 1e-5);
  }
  // The corner node gives half its reaction to each beam.
  const auto at = [](const CBeam* beam, double position) {
    for (const BeamPointLoad& load : beam->GetPointLoads())
      if (load.kind == 0 && std::fabs(load.position - position) < 1e-6) return static_cast<double>(load.value);
    return 0.0;
  };
  EXPECT_NEAR(at(beams_[0], 0), at(beams_[3], 0), 1e-6);
}

TEST_F(SlabFE, ARaftOnStripFoundationsGivesThemTheWholeLoad) {
  CStripFoundation* footings[4] = {AddFooting({0, 0}, {4, 0}), AddFooting({4, 0}, {4, 3}), AddFooting({0, 3}, {4, 3}),
                                   AddFooting({0, 0}, {0, 3})};
  Regenerate();
  CSlab* raft = AddRectangle(0, 0, 4, 3, {footings[0], footings[1], footings[2], footings[3]}, 0.5, SLAB_TYPE_RAFT);
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*raft));
  double dead = 0, live = 0;
  for (CStripFoundation* footing : footings) {
    dead += Total(footing->GetPointLoads(), 0);
    live += Total(footing->GetPointLoads(), 1);
  }
  EXPECT_NEAR(12.0, dead, 1e-5);
  EXPECT_NEAR(6.0, live, 1e-5);
  EXPECT_NEAR(Total(footings[0]->GetPointLoads(), 0), Total(footings[2]->GetPointLoads(), 0), 1e-5);
}

TEST_F(SlabFE, ReactionsOntoAWallAreCountedAsDroppedAndTheTakenLoadsAreNamed) {
  CBeam* bottom = AddBeam({0, 0}, {4, 0});
  CBeam* right = AddBeam({4, 0}, {4, 4});
  CBeam* left = AddBeam({0, 0}, {0, 4});
  orv::testing::CTestWall* wall = AddWall({0, 4}, {4, 4});
  Regenerate();
  CSlab* slab = AddRectangle(0, 0, 4, 4, {bottom, right, wall, left});
  CLoad* inside = AddPointLoad({1.2, 1.3}, 2000, 0);
  CLoad* outside = AddPointLoad({7, 7}, 2000, 0);
  SlabTransferReport report;
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab, &report));
  double beams = 0;
  for (CBeam* beam : {bottom, right, left}) beams += Total(beam->GetPointLoads(), 0);
  EXPECT_GT(report.droppedDead, 1.0);
  EXPECT_NEAR(16.0 + 2.0, beams + report.droppedDead, 1e-5);
  EXPECT_EQ(std::vector<int32_t>{inside->GetHandle()}, report.loadHandles);
  (void)outside;
}

TEST_F(SlabFE, PointAndLineLoadsLandInCellsByTheHalfOpenRules) {
  CSlab* slab = SquareOnBeams(4, 0.5);
  slab->m_deadLoad = 0;
  slab->m_liveLoad = 0;
  AddPointLoad({1.0, 1.0}, 2000, 3000);          // on a cell's lower-left corner
  AddPointLoad({2.25, 1.5}, 1000, 0);            // on a grid line: the cell above
  AddLineLoad({0, 3.0}, {4, 3.0}, 1000, 0);      // along a grid line: both cells beside it
  AddLineLoad({3.1, 0.6}, {3.3, 0.8}, 9000, 0);  // inside one cell: nothing
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  plate.BuildElement();
  const auto load = [&](double x, double y, int32_t loadCase) {
    return plate.CellLoad(*grid.FindNode(x, y), loadCase);
  };
  EXPECT_NEAR(2.0, load(1.0, 1.0, 1), 1e-12);
  EXPECT_NEAR(3.0, load(1.0, 1.0, 2), 1e-12);
  EXPECT_NEAR(0.0, load(0.5, 0.5, 1), 1e-12);
  EXPECT_NEAR(1.0, load(2.0, 1.5, 1), 1e-12);
  EXPECT_NEAR(0.0, load(2.0, 1.0, 1), 1e-12);
  EXPECT_NEAR(0.5, load(1.5, 3.0, 1), 1e-12);
  EXPECT_NEAR(0.5, load(1.5, 2.5, 1), 1e-12);
  EXPECT_NEAR(0.0, load(3.0, 0.5, 1), 1e-12);
}

TEST_F(SlabFE, TheUniformLoadUsesTheNetAreaOfASlabWithHoles) {
  CSlab* slab = SquareOnBeams(4, 0.5);
  AddHole(slab, {{1.5, 1.5}, {2.5, 1.5}, {2.5, 2.5}, {1.5, 2.5}});
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  plate.BuildElement();
  double total = 0;
  for (const auto& node : grid.Nodes())
    if (node->IsCellCorner()) total += plate.CellLoad(*node, 1);
  EXPECT_NEAR(15.0, total, 1e-9);  // (16 − 1) m2 at 1 t/m2
  ASSERT_EQ(SlabRunResult::Done, TransferSlabLoads(*slab));
  double dead = 0;
  for (CBeam* beam : beams_) dead += Total(beam->GetPointLoads(), 0);
  EXPECT_NEAR(15.0, dead, 1e-5);
}

TEST_F(SlabFE, TheDesignRunFillsTheStripsFromTheCellMomentsAndTheFlexuralKernel) {
  CSlab* slab = SquareOnBeams(4, 0.5);
  CSlabStrip across;
  across.SetLine(Line2D{0, 1, -2});
  across.SetSegment({{0, 2}, {4, 2}});
  CSlabStrip far;
  far.SetLine(Line2D{0, 1, -10});
  far.SetSegment({{0, 10}, {4, 10}});
  far.SetMoment(0, 7);
  far.SetSteel(2, 3);
  far.SetBarField(4, 12);
  slab->m_strips = {across, far};
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  ASSERT_EQ(SlabRunResult::Done, plate.RunDesign());
  const CSlabStrip& strip = slab->m_strips[0];
  ASSERT_EQ(8u, strip.points.size());  // one sample per column of cells, the nearer row kept
  EXPECT_NEAR(0.25, strip.points[0].y, 1e-9);
  EXPECT_NEAR(0.25, strip.points[0].z, 1e-9);
  // The beams carry no other slab: the plate rests on them simply, and where the strip meets them it holds no
  // moment, although the end cells' centres, half a cell inside, sag.
  EXPECT_GT(strip.points.front().x, 0);
  EXPECT_GT(strip.points.back().x, 0);
  EXPECT_EQ(0, strip.GetMoment(0));
  EXPECT_EQ(0, strip.GetMoment(1));
  double largest = -1e300;
  for (const Point3D& sample : strip.points) largest = std::max(largest, sample.x);
  EXPECT_NEAR(largest, strip.GetMoment(2), 1e-12);
  EXPECT_GT(largest, 0.5);  // 1.5 t/m2 on 4 m: about 0.04 q L²
  const double cover = CSlab::GetDesignSettings(slab).m_cover;
  for (int32_t place = 0; place < 3; ++place) {
    const FlexuralSteel steel = DesignFlexuralSectionEntry(std::fabs(strip.GetMoment(place)) * 100, cover, 100,
                                                           12 - cover, 0, 0, GetSlabSteelFyk(), GetSlabFck());
    EXPECT_NEAR(steel.tension, strip.GetSteel(place), 1e-12) << place;
  }
  EXPECT_FALSE(slab->HasStatus(DESIGN_SLAB_ANALYSIS_FAILED));
  // Too far from every cell: the old moments and steel stay, the bars go.
  EXPECT_TRUE(slab->m_strips[1].points.empty());
  EXPECT_EQ(7, slab->m_strips[1].GetMoment(0));
  EXPECT_EQ(3, slab->m_strips[1].GetSteel(2));
  EXPECT_EQ(0, slab->m_strips[1].GetBarField(4));
}

TEST_F(SlabFE, ASectionThatNeedsCompressionSteelMarksTheSlab) {
  CSlab* slab = SquareOnBeams(4, 0.5);
  slab->m_deadLoad = 60000;  // 60 t/m2 on a 12 cm slab
  CSlabStrip across;
  across.SetLine(Line2D{0, 1, -2});
  across.SetSegment({{0, 2}, {4, 2}});
  slab->m_strips = {across};
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  ASSERT_EQ(SlabRunResult::Done, plate.RunDesign());
  EXPECT_TRUE(slab->HasStatus(DESIGN_SLAB_ANALYSIS_FAILED));
}

TEST_F(SlabFE, AnUnmeshableSlabIsReportedSelectedAndStopsTheLoadAnalysis) {
  AbortFlagApp app;
  window_->m_workingMode = 1;  // the formwork plan, where floor slabs are shown and picked
  CBeam* beam = AddBeam({0, 0}, {0.3, 0});
  Regenerate();
  CSlab* slab = AddRectangle(0, 0, 0.3, 0.3, {beam});
  slab->SetEntityId("D7");
  orv::testing::ExpectMessageBox(IDOK, "D7 döşemesi için mesh oluşturulamadı !");
  EXPECT_EQ(SlabRunResult::NoMesh, TransferSlabLoads(*slab));
  EXPECT_TRUE(slab->HasStatus(OBJECT_SELECTED));
  EXPECT_EQ(1, app->analysisAbort);
  ASSERT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), orv::testing::MessageBoxes()[0].type & MB_ICONMASK);
  EXPECT_TRUE(beam->GetPointLoads().empty());

  // The design run reports it too but leaves the load analysis alone.
  app->analysisAbort = 0;
  orv::testing::ExpectMessageBox(IDOK, "mesh oluşturulamadı");
  CSlabAnalysisContext grid(slab);
  grid.BuildGrid();
  CSlabFE plate(grid, false, false);
  EXPECT_EQ(SlabRunResult::NoMesh, plate.RunDesign());
  EXPECT_EQ(0, app->analysisAbort);
}

TEST_F(SlabFE, AMechanismIsRefusedWithItsMessageAndStoresNothing) {
  struct Case {
    const char* what;
    bool oneBeam;  // a single beam under one side and walls along the others; otherwise nothing around the slab
    bool allClamped;
  };
  const Case cases[] = {
      {"a plate hinged along one side", true, false},
      {"a slab with nothing under it, even in the all-clamped mode", false, true},
  };
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    AbortFlagApp app;
    orv::testing::Headless().Clear();
    CBeam* beam = c.oneBeam ? AddBeam({0, 0}, {4, 0}) : nullptr;
    Regenerate();
    CSlab* slab = AddRectangle(0, 0, 4, 4, {});
    if (c.oneBeam)
      for (CDrawObject* edge :
           {static_cast<CDrawObject*>(beam), static_cast<CDrawObject*>(AddWall({4, 0}, {4, 4})),
            static_cast<CDrawObject*>(AddWall({0, 4}, {4, 4})), static_cast<CDrawObject*>(AddWall({0, 0}, {0, 4}))})
        slab->LinkParent(edge, true);
    slab->SetEntityId("D3");
    CSlabStrip across;
    across.SetLine(Line2D{0, 1, -2});
    across.SetSegment({{0, 2}, {4, 2}});
    across.SetMoment(2, 5);
    slab->m_strips = {across};
    orv::testing::ExpectMessageBox(IDOK, "D3 döşemesinin mesnetlenmemiş");
    CSlabAnalysisContext grid(slab);
    grid.BuildGrid();
    CSlabFE plate(grid, c.allClamped, false);
    const SlabRunResult result = c.allClamped ? plate.RunLoadTransfer() : plate.RunDesign();
    EXPECT_EQ(SlabRunResult::Mechanism, result) << c.what;
    EXPECT_EQ(1, app->analysisAbort) << c.what;
    ASSERT_EQ(1u, orv::testing::MessageBoxes().size()) << c.what;
    EXPECT_EQ(5, slab->m_strips[0].GetMoment(2)) << c.what;
    EXPECT_TRUE(slab->m_strips[0].points.empty()) << c.what;
    if (beam) {
      EXPECT_TRUE(beam->GetPointLoads().empty()) << c.what;
    }
  }
}

namespace {

// Floor slabs of a storey plan analysed as the user does it: "Analiz+Betonarme", then "Döşeme analizi" from the
// structural menu. Every slab is 12 cm of concrete under a finish of 150 kg/m2 and a live load of 200 kg/m2.
class SlabSupportMoments : public orv::testing::DesignedBuildingTest {
 protected:
  static constexpr double kFinish = 150, kLive = 200;

  CDrawingWnd* Plan() const { return LoadsTest::Storey(0)->GetWindow(); }
  // A 25 × 50 beam along the axis.
  CBeam* Beam(Point2D a, Point2D b) { return DesignedBuildingTest::Beam(Plan(), a, b, "K"); }
  CBeam* Edge(Point2D a, Point2D b) { return AddBeam(Plan(), a, b, BEAM_SUBTYPE_SLAB_EDGE, KIND_STRUCT_SLAB_EDGE); }
  // A slab bounded by the members, the first of which has the slab on its left.
  CSlab* Slab(std::initializer_list<Point2D> outline, std::initializer_list<CDrawObject*> parents, double spacing) {
    CSlab* slab = AddSlab(Plan(), outline, parents);
    slab->m_finiteWidth = spacing;
    slab->m_finishLoad = static_cast<int32_t>(kFinish);
    slab->m_liveLoad = static_cast<int32_t>(kLive);
    return slab;
  }
  // The strip from a to b with the working shape of its span and the bar type of its supports, as the design axis
  // command classifies it.
  static CSlabStrip& Strip(CSlab* slab, Point2D a, Point2D b) {
    AddDesignStrip(slab, a, b);
    CSlabStrip& strip = slab->m_strips.back();
    // Cut to the slab and turned to run rightwards or upwards.
    LineClipRecord clip{strip.GetLine(), strip.GetSegment()};
    if (ClipLineToOutline(clip, slab)) strip.SetSegment(clip.segment);
    strip.SetWorkingShape(ClassifySlabStrip(*slab, strip));
    const bool start = GetRebarStartSupport(slab, strip) != nullptr, end = GetRebarEndSupport(slab, strip) != nullptr;
    // Bent-up bars, or straight bottom bars along a one-way span; a cantilever held at one end; top bars when free
    // at both ends or cantilevering along a one-way span.
    const bool oneWay = strip.GetWorkingShape() == 4;
    int32_t type = oneWay ? 1 : 0;
    if (start != end) type = oneWay ? 3 : 2;
    if (!start && !end) type = 3;
    strip.SetBarType(type);
    ComputeStripWidth(*slab, strip);
    return strip;
  }
  // The dead load of the slabs, t/m2: the concrete's unit weight times the thickness, and the finish.
  static double DeadLoad() { return g_designSettings->m_project.m_concreteWeight * 0.12 + kFinish * 0.001; }
  // The factored load, t/m2.
  static double FactoredLoad() {
    const CProjectParameters& p = g_designSettings->m_project;
    return p.m_deadLoadFactor * DeadLoad() + p.m_liveLoadFactor * kLive * 0.001;
  }
  // The chain and the slab analysis from the menu; false when either asked the user anything.
  bool Analyse() {
    frame_->activeDrawingWindow = Plan();
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_ANALYSIS_AND_DESIGN, 0);
    AnalyseSlabs(0);
    for (const auto& box : orv::testing::MessageBoxes()) ADD_FAILURE() << box.text;
    return orv::testing::MessageBoxes().empty();
  }
};

// The moment a metre of a rectangular slab section resists with the steel (cm2 per metre), kg·cm: the steel yields,
// the concrete's block of 0.85 fcd holds it at the depth d = h − cover.
double ResistingMoment(double steel, double thickness, double cover) {
  const double fcd = GetSlabFcd(), fyd = GetSlabSteelFyd(), b = 100, d = 100 * thickness - cover;
  const double a = steel * fyd / (0.85 * fcd * b);
  return steel * fyd * (d - a / 2);
}

}  // namespace

// A slab of 1.20 m cantilevers from a beam with no slab behind it, its other sides free. At the beam's face statics
// gives the root moment q·L²/2, and the bars over the support must resist it.
TEST_F(SlabSupportMoments, ACantileverIsDesignedForItsLoadTimesHalfItsLengthSquaredAtTheBeamsFace) {
  LoadsTest::Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  // Columns as wide as the beams: the cantilever's outline is the rectangle from the beam's face to its free edge.
  for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}}) AddColumn(Plan(), at, 0.25, 0.25);
  CBeam* south = Beam({0, 0}, {5, 0});
  Beam({0, 4}, {5, 4});
  Beam({0, 0}, {0, 4});
  Beam({5, 0}, {5, 4});
  const double L = 1.2, face = -0.125, tip = face - L;
  CBeam* front = Edge({0, tip}, {5, tip});
  CBeam* right = Edge({5, tip}, {5, 0});
  CBeam* left = Edge({0, tip}, {0, 0});
  Regenerate(Plan());
  // The default mesh of a new slab.
  CSlab* slab = Slab({{0, tip}, {5, tip}, {5, face}, {0, face}}, {front, right, south, left},
                     g_objectSettings->m_slab.m_finiteWidth);
  slab->SetEntityId("D1");
  Regenerate(Plan());
  const CSlabStrip& strip = Strip(slab, {2.5, face}, {2.5, tip});
  // The strip runs upwards: it starts at the free edge and ends on the beam.
  ASSERT_EQ(nullptr, GetRebarStartSupport(slab, strip));
  ASSERT_EQ(south, GetRebarEndBeam(slab, strip));
  ASSERT_EQ(2, strip.GetBarType());
  ASSERT_TRUE(Analyse());

  // The beam carries the whole slab, 5 m by L, in each load case.
  const double area = 5 * L;
  EXPECT_NEAR(DeadLoad() * area, Total(south, 0), 1e-6 * area);
  EXPECT_NEAR(kLive * 0.001 * area, Total(south, 1), 1e-6 * area);
  const double q = FactoredLoad(), root = q * L * L / 2;
  EXPECT_NEAR(950, q * 1000, 1e-9);
  EXPECT_NEAR(-root, strip.GetMoment(1), 0.05 * root);
  // The free edge bends nothing.
  EXPECT_EQ(0, strip.GetMoment(0));
  // The bars over the beam, a diameter every so many centimetres, resist the root moment.
  const int32_t diameter = strip.GetBarField(4), spacing = strip.GetBarField(5);
  ASSERT_GT(diameter, 0);
  ASSERT_GT(spacing, 0);
  const double bars = BarArea(diameter) * 100 / spacing;
  const double cover = CSlab::GetDesignSettings(slab).m_cover;
  EXPECT_GE(ResistingMoment(bars, slab->m_thickness, cover) * 1e-5, root);
  EXPECT_GE(ResistingMoment(strip.GetSteel(1), slab->m_thickness, cover) * 1e-5, 0.95 * root);
}

// The same cantilever between 40 × 40 columns, its free sides drawn from the columns' centres: the slab goes round
// each column's corner, and the grid's nodes there, nearest the column, are held by it while their nearest edge is
// the free side. Their reactions reach the beam that frames into the column all the same, and the frame carries the
// whole slab down to its feet.
TEST_F(SlabSupportMoments, ACantileverBetweenWideColumnsHandsItsWholeLoadToItsBeam) {
  LoadsTest::Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  const double half = 0.2;
  std::vector<CColumn*> columns;
  for (const Point2D& at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}, Point2D{0, 4}})
    columns.push_back(AddColumn(Plan(), at, 2 * half, 2 * half));
  CBeam* south = Beam({0, 0}, {5, 0});
  CBeam* others[3] = {Beam({0, 4}, {5, 4}), Beam({0, 0}, {0, 4}), Beam({5, 0}, {5, 4})};
  const double L = 1.2, face = -0.125, tip = face - L;
  CBeam* front = Edge({0, tip}, {5, tip});
  CBeam* right = Edge({5, tip}, {5, 0});
  CBeam* left = Edge({0, tip}, {0, 0});
  Regenerate(Plan());
  CSlab* slab = Slab({{0, tip}, {5, tip}, {5, face}, {0, face}}, {front, right, south, left},
                     g_objectSettings->m_slab.m_finiteWidth);
  slab->SetEntityId("D1");
  Regenerate(Plan());
  ASSERT_TRUE(Analyse());

  // From the beam's face to the free edge, less the two corners the columns stand in beyond the face.
  const double area = 5 * L - 2 * half * (half + face);
  EXPECT_NEAR(5.97, area, 1e-12);
  EXPECT_NEAR(area, slab->m_area, 1e-9);
  EXPECT_NEAR(DeadLoad() * area, Total(south, 0), 1e-6 * area);
  EXPECT_NEAR(kLive * 0.001 * area, Total(south, 1), 1e-6 * area);
  for (const CBeam* beam : others) EXPECT_TRUE(beam->GetPointLoads().empty());
  // The columns carry to their feet all the storey weighs.
  const CStory* storey = LoadsTest::Storey(0);
  double dead = 0, live = 0;
  for (const CColumn* column : columns) {
    dead += column->GetResultValue(1, LOAD_CASE_G);
    live += column->GetResultValue(1, LOAD_CASE_Q);
  }
  EXPECT_NEAR(storey->m_values[STORY_DEAD_LOAD], dead, 1e-6 * dead);
  EXPECT_NEAR(storey->m_values[STORY_LIVE_LOAD], live, 1e-6 * live);
  EXPECT_NEAR(kLive * 0.001 * area, live, 1e-6 * live);
}

// Nine bays of 4 m, beams on every axis: the middle slab runs on over all four beams, so the plate takes its edges
// as clamped, and its support moment tends, as the mesh is refined, to that of a clamped square plate at the middle of
// its side, −0.0513 q a² (whatever Poisson's ratio: the clamped edge does not curve along itself). The corner slab's
// outer beams carry no other slab: the plate rests on them simply and its strip reads no moment there.
TEST_F(SlabSupportMoments, AContinuousEdgeTendsToTheClampedPlateAndASimpleEdgeReadsNothing) {
  LoadsTest::Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  // Columns as wide as the beams: the slabs' outlines are the squares between the beams' faces.
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t j = 0; j < 4; ++j) AddColumn(Plan(), {4.0 * i, 4.0 * j}, 0.25, 0.25);
  CBeam* alongX[4][3];
  CBeam* alongY[4][3];
  for (int32_t line = 0; line < 4; ++line)
    for (int32_t bay = 0; bay < 3; ++bay) {
      alongX[line][bay] = Beam({4.0 * bay, 4.0 * line}, {4.0 * bay + 4, 4.0 * line});
      alongY[line][bay] = Beam({4.0 * line, 4.0 * bay}, {4.0 * line, 4.0 * bay + 4});
    }
  Regenerate(Plan());
  CSlab* slabs[3][3];
  for (int32_t row = 0; row < 3; ++row)
    for (int32_t column = 0; column < 3; ++column) {
      const double x = 4.0 * column, y = 4.0 * row;
      slabs[row][column] = Slab({{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}},
                                {alongX[row][column], alongY[column + 1][row], alongX[row + 1][column],
                                 alongY[column][row]},
                                0.75);
    }
  CSlab* middle = slabs[1][1];
  CSlab* corner = slabs[0][0];
  Regenerate(Plan());
  Strip(middle, {4.125, 6}, {7.875, 6});
  Strip(corner, {0.125, 2}, {3.875, 2});
  const double a = 3.75, reference = -0.0513 * FactoredLoad() * a * a;
  // The default mesh leaves a margin of 0.125 m between the outline and the grid's outer nodes on every side: the
  // grid's support lines stand for the beams' faces.
  middle->m_finiteWidth = g_objectSettings->m_slab.m_finiteWidth;
  ASSERT_NEAR(0.125, std::fmod(a, middle->m_finiteWidth) / 2, 1e-9);
  ASSERT_TRUE(Analyse());
  EXPECT_NEAR(reference, middle->m_strips[0].GetMoment(0), 0.05 * std::fabs(reference));
  double last = 1e300;
  for (const double spacing : {0.375, 0.1875, 0.125}) {
    SCOPED_TRACE(spacing);
    middle->m_finiteWidth = spacing;
    ASSERT_TRUE(Analyse());
    const CSlabStrip& strip = middle->m_strips[0];
    EXPECT_NEAR(strip.GetMoment(0), strip.GetMoment(1), 1e-9 * std::fabs(reference));
    const double error = std::fabs(strip.GetMoment(0) / reference - 1);
    EXPECT_LT(error, last);
    last = error;
    const CSlabStrip& outer = corner->m_strips[0];
    EXPECT_EQ(0, outer.GetMoment(0));
    EXPECT_LT(outer.GetMoment(1), 0);
  }
  EXPECT_LT(last, 0.001);
}

namespace {

class DesignedBuildingSlabs : public orv::testing::DesignedBuildingTest {
 protected:
  CSlab* SlabNamed(int32_t storey, const char* name) const {
    for (CDrawObject* object : Objects(storey))
      if (object->GetKind() == KIND_SLAB && std::string(object->m_entityId) == name) return static_cast<CSlab*>(object);
    return nullptr;
  }
  // What the slab hands each of its members in each load case (dead, live), t, in the order of its parents.
  static std::vector<std::array<double, 2>> Carried(const CSlab* slab) {
    std::vector<std::array<double, 2>> carried;
    for (int32_t i = 0; i < slab->GetParentCount(); ++i) {
      std::array<double, 2>& sum = carried.emplace_back(std::array<double, 2>{});
      const auto* member = dynamic_cast<const CBeam*>(slab->GetParent(i));
      if (!member) continue;
      for (const BeamPointLoad& load : member->GetPointLoads())
        if (load.loadCase == slab->GetHandle()) sum[load.kind == 0 ? 0 : 1] += load.value;
    }
    return carried;
  }
};

}  // namespace

// The designed building's slab D3 spans along x from the panel P1, beyond which the ribbed slab D2 runs on, to the
// beam K5 on x = 15. Its outline runs along the panel's face from one beam's face to the other's, so that the grid of
// its default 0.5 m cells stands its support line as near the panel as the beam's: its members take its whole load,
// shared among them within 2 % of a mesh of 6.25 cm, and its strip's moments where it meets the panel and in its span
// come within 5 % of those of meshes of 12.5 and 6.25 cm, which agree within 2 %.
TEST_F(DesignedBuildingSlabs, D3sMomentsAtThePanelAndInTheSpanComeNearTheFineMeshes) {
  ASSERT_TRUE(DesignBuilding());
  CSlab* slab = SlabNamed(0, "D3");
  ASSERT_NE(nullptr, slab);
  ASSERT_EQ(0.5, slab->m_finiteWidth);
  for (const Point2D& p : slab->GetOutlinePoints()) {
    EXPECT_GE(p.x, 10.125 - 1e-9) << p.y;
    if (p.x > 10.125 + 1e-9) continue;
    EXPECT_GE(p.y, 0.125 - 1e-9);
    EXPECT_LE(p.y, 3.875 + 1e-9);
  }
  // From the panel's face to K5's, between the faces of K1 and K2, less the corners of the 40 × 40 columns at x = 15.
  const double area = 4.75 * 3.75 - 2 * 0.075 * 0.075;
  EXPECT_NEAR(area, slab->m_area, 1e-9);
  // The panel and the three beams round D3 carry what it weighs, each load case on its own.
  const std::vector<std::array<double, 2>> coarseShares = Carried(slab);
  ASSERT_EQ(4u, coarseShares.size());
  double carried[2] = {};
  for (const auto& share : coarseShares)
    for (int32_t k = 0; k < 2; ++k) carried[k] += share[static_cast<size_t>(k)];
  EXPECT_NEAR(slab->m_deadLoad * 0.001 * area, carried[0], 1e-5 * carried[0]);
  EXPECT_NEAR(slab->m_liveLoad * 0.001 * area, carried[1], 1e-5 * carried[1]);
  const CSlabStrip& strip = slab->m_strips[0];
  const double coarse[2] = {strip.GetMoment(0), strip.GetMoment(2)};
  ASSERT_LT(coarse[0], 0);  // the slab runs on over the panel: a hogging moment there
  EXPECT_EQ(0, strip.GetMoment(1));
  double fine[2][2] = {};
  for (int32_t k = 0; k < 2; ++k) {
    slab->m_finiteWidth = k == 0 ? 0.125 : 0.0625;
    AnalyseSlabs(0);
    ASSERT_TRUE(orv::testing::MessageBoxes().empty());
    fine[k][0] = strip.GetMoment(0);
    fine[k][1] = strip.GetMoment(2);
  }
  for (int32_t place = 0; place < 2; ++place) {
    SCOPED_TRACE(place == 0 ? "at the panel" : "in the span");
    const double reference = fine[1][place];
    EXPECT_NEAR(reference, fine[0][place], 0.02 * std::fabs(reference));
    EXPECT_NEAR(reference, coarse[place], 0.05 * std::fabs(reference));
  }
  // The load transfer on the finest mesh shares the slab among the panel and the beams within 2 % of the default's.
  ASSERT_TRUE(AnalyseAndDesign());
  const std::vector<std::array<double, 2>> fineShares = Carried(slab);
  ASSERT_EQ(coarseShares.size(), fineShares.size());
  for (size_t i = 0; i < fineShares.size(); ++i)
    for (size_t k = 0; k < 2; ++k)
      EXPECT_NEAR(fineShares[i][k], coarseShares[i][k], 0.02 * fineShares[i][k])
          << slab->GetParent(static_cast<int32_t>(i))->m_entityId << (k == 0 ? " G" : " Q");
}
