// The raft: its slabs' loads from the strip results, the grid of its foundation beams against the continuous beam's
// closed form, the joints and holds of that grid, and the loads and tables a full run leaves.
#include "analysis/foundation/RaftModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/Node.h"
#include "structure/LoadCases.h"
#include "structure/MemberGeometry.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/analysis/SlabFixture.h"

namespace {

class RaftModel : public orv::testing::SlabTest {
 protected:
  // The strip's end shears (rows 0 and 3) in cases G and Q.
  static void SetShears(CStripFoundation* strip, double g0, double g3, double q0, double q3) {
    strip->SetResult(0, LOAD_CASE_G, g0);
    strip->SetResult(3, LOAD_CASE_G, g3);
    strip->SetResult(0, LOAD_CASE_Q, q0);
    strip->SetResult(3, LOAD_CASE_Q, q3);
  }
  // A point load record of the strip at the distance from its first node.
  static void AddRecord(CStripFoundation* strip, double position, double value, bool live) {
    strip->PointLoads().push_back(
        BeamPointLoad{static_cast<float>(position), static_cast<float>(value), 0, static_cast<uint8_t>(live)});
  }
  static const CRaftBeam* BeamOf(const CRaftModel& model, const CStripFoundation* strip) {
    for (const auto& beam : model.GetBeams())
      if (beam->object == strip) return beam.get();
    return nullptr;
  }
};

TEST_F(RaftModel, FromStripsTheSlabsTakeTheEndShearsOverTheAreaInsideTheirAxes) {
  // Two rafts side by side, sharing the foundation beam at x = 4; their outlines lie inside the beams' faces.
  CStripFoundation* bottom = AddFooting({0, 0}, {4, 0});
  CStripFoundation* shared = AddFooting({4, 0}, {4, 3});
  CStripFoundation* top = AddFooting({0, 3}, {4, 3});
  CStripFoundation* left = AddFooting({0, 0}, {0, 3});
  CStripFoundation* bottom2 = AddFooting({4, 0}, {9, 0});
  CStripFoundation* right2 = AddFooting({9, 0}, {9, 3});
  CStripFoundation* top2 = AddFooting({4, 3}, {9, 3});
  Regenerate();
  // The parents are not all drawn the way the walk goes round.
  CSlab* raft = AddRectangle(0.2, 0.2, 3.8, 2.8, {bottom, shared, top, left}, 0.5, SLAB_TYPE_RAFT);
  CSlab* raft2 = AddRectangle(4.2, 0.2, 8.8, 2.8, {bottom2, right2, top2, shared}, 0.5, SLAB_TYPE_RAFT);
  ASSERT_EQ(2, CountChildSlabs(shared));
  raft->m_thickness = 0.4;
  raft2->m_thickness = 0.5;
  SetShears(bottom, -10, 12, -3, 4);
  SetShears(shared, 20, -22, 6, -6.5);
  SetShears(top, -11, 11, -3, 3);
  SetShears(left, 8, -9, 2.5, -2);
  SetShears(bottom2, -5, 7, -1, 1.5);
  SetShears(right2, 9, -9, 2, -2);
  SetShears(top2, 0, 0, 0, 0);
  CRaftModel model(window_.get());
  EXPECT_TRUE(model.Run(true));

  const double gamma = 2.5;
  const double sg = 22 + 22 + 42 / 2.0 + 17, sq = 7 + 6 + 12.5 / 2.0 + 4.5;
  EXPECT_EQ(std::lround((gamma * 0.4 + sg / 12.0) * 1000), raft->m_deadLoad);
  EXPECT_EQ(std::lround(sq / 12.0 * 1000), raft->m_liveLoad);
  EXPECT_DOUBLE_EQ(12.0, raft->m_area);
  const double sg2 = 12 + 18 + 42 / 2.0, sq2 = 2.5 + 4 + 12.5 / 2.0;
  EXPECT_EQ(std::lround((gamma * 0.5 + sg2 / 15.0) * 1000), raft2->m_deadLoad);
  EXPECT_EQ(std::lround(sq2 / 15.0 * 1000), raft2->m_liveLoad);
  // Nothing else moves: no beam grid is made.
  EXPECT_TRUE(model.GetBeams().empty());
  EXPECT_TRUE(bottom->GetPointLoads().empty());
}

TEST_F(RaftModel, FromStripsASlabWithoutResultsWeighsItsOwnConcreteAndOneWithoutAreaKeepsItsLoads) {
  CStripFoundation* bottom = AddFooting({0, 0}, {5, 0});
  CStripFoundation* right = AddFooting({5, 0}, {5, 4});
  CStripFoundation* top = AddFooting({0, 4}, {5, 4});
  CStripFoundation* left = AddFooting({0, 0}, {0, 4});
  CStripFoundation* lone = AddFooting({10, 0}, {14, 0});
  Regenerate();
  CSlab* raft = AddRectangle(0, 0, 5, 4, {bottom, right, top, left}, 0.5, SLAB_TYPE_RAFT);
  raft->m_thickness = 0.35;
  // A raft on one beam alone encloses nothing between its axes.
  CSlab* flat = AddRectangle(10, 0, 14, 2, {lone}, 0.5, SLAB_TYPE_RAFT);
  SetShears(lone, 30, -30, 10, -10);
  flat->m_deadLoad = 1234;
  flat->m_liveLoad = 321;
  CRaftModel model(window_.get());
  EXPECT_TRUE(model.Run(true));
  EXPECT_EQ(std::lround(2.5 * 0.35 * 1000), raft->m_deadLoad);
  EXPECT_EQ(0, raft->m_liveLoad);
  EXPECT_EQ(1234, flat->m_deadLoad);
  EXPECT_EQ(321, flat->m_liveLoad);
}

TEST_F(RaftModel, TheAxisAreaWalksTheParentsWhicheverWayEachWasDrawn) {
  // A trapezoid of axes: (0,0) (6,0) (5,3) (1,3).
  CStripFoundation* bottom = AddFooting({0, 0}, {6, 0});
  CStripFoundation* right = AddFooting({6, 0}, {5, 3});
  CStripFoundation* top = AddFooting({1, 3}, {5, 3});
  CStripFoundation* left = AddFooting({0, 0}, {1, 3});
  Regenerate();
  const struct {
    std::initializer_list<CDrawObject*> parents;
  } orders[] = {{{bottom, right, top, left}}, {{left, top, right, bottom}}, {{top, left, bottom, right}}};
  for (const auto& order : orders) {
    CSlab* raft = AddSlab({{0.5, 0.2}, {5.5, 0.2}, {4.7, 2.8}, {1.3, 2.8}}, order.parents, 0.5, SLAB_TYPE_RAFT);
    EXPECT_DOUBLE_EQ((6 + 4) / 2.0 * 3, raft->ComputeAxisArea());
    EXPECT_DOUBLE_EQ((6 + 4) / 2.0 * 3, raft->m_area);
  }
}

TEST_F(RaftModel, TwoSpansBetweenColumnsBendAsTheContinuousBeam) {
  // Three columns hold the deflection; each span carries a point load at its middle. With the columns' rotations free
  // the interior moment is that of the propped span, P L / 8 carried over by (2 - φ) / (4 + φ) for the beam's shear
  // flexibility φ = 12 E I / (G As L²), G = E / 2.3, As = A / 1.2.
  const double L = 6, P = 40, Pq = 15;
  for (const Point2D at : {Point2D{0, 0}, Point2D{L, 0}, Point2D{2 * L, 0}}) AddColumn(at, 0.2);
  CStripFoundation* a = AddFooting({0, 0}, {L, 0});
  CStripFoundation* b = AddFooting({L, 0}, {2 * L, 0});
  Regenerate();
  AddRectangle(0, 0, 2 * L, 3, {a, b}, 0.5, SLAB_TYPE_RAFT);
  for (CStripFoundation* strip : {a, b}) {
    AddRecord(strip, L / 2, P, false);
    AddRecord(strip, L / 2, Pq, true);
  }
  CRaftModel model(window_.get());
  model.AddBeams();
  model.NumberEquations();
  ASSERT_EQ(2u, model.GetBeams().size());
  ASSERT_EQ(3u, model.GetNodes().size());
  // Only the two rotations of each node are free.
  EXPECT_EQ(3 + 2 * 3, model.GetEquationCount());
  for (const auto& node : model.GetNodes()) EXPECT_EQ(0, node->equations[2]) << node->number;
  ASSERT_TRUE(model.Assemble());
  ASSERT_TRUE(model.Solve());
  model.StoreBeamForces();
  const GridMember& m = BeamOf(model, a)->member;
  ASSERT_DOUBLE_EQ(L, m.L);
  const double phi = 12 * m.I * 2.3 * 1.2 / (m.A * L * L);
  for (const auto& [loadCase, load] : {std::pair{LOAD_CASE_G, P}, std::pair{LOAD_CASE_Q, Pq}}) {
    const double mb = load * L / 8 * (1 + (2 - phi) / (4 + phi));
    EXPECT_NEAR(mb, std::fabs(a->GetResult(4, loadCase)), 1e-6 * mb);
    // Both sides of the support hold the one moment there, under one sign rule.
    EXPECT_NEAR(a->GetResult(4, loadCase), b->GetResult(1, loadCase), 1e-6 * mb);
    EXPECT_NEAR(0, a->GetResult(1, loadCase), 1e-6 * mb);
    EXPECT_NEAR(0, b->GetResult(4, loadCase), 1e-6 * mb);
    EXPECT_NEAR(load / 2 - mb / L, std::fabs(a->GetResult(0, loadCase)), 1e-6 * load);
    EXPECT_NEAR(load / 2 + mb / L, std::fabs(a->GetResult(3, loadCase)), 1e-6 * load);
    EXPECT_NEAR(a->GetResult(0, loadCase), -b->GetResult(3, loadCase), 1e-6 * load);
    // Beams along one line twist nothing.
    EXPECT_NEAR(0, a->GetResult(2, loadCase), 1e-9 * load);
  }
}

class RaftPanel : public RaftModel, public ::testing::WithParamInterface<bool> {};

TEST_P(RaftPanel, APanelOnABeamTakesItsMomentsAway) {
  const bool panel = GetParam();
  // Two spans over three columns: the support between them bends the first span at its end.
  for (const Point2D at : {Point2D{0, 0}, Point2D{5, 0}, Point2D{10, 0}}) AddColumn(at, 0.2);
  CStripFoundation* strip = AddFooting({0, 0}, {5, 0});
  CStripFoundation* next = AddFooting({5, 0}, {10, 0});
  if (panel) AddBeam({0, 0}, {5, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  Regenerate();
  ASSERT_EQ(panel, strip->HasPanelOnTop());
  AddRectangle(0, 0, 10, 4, {strip, next}, 0.5, SLAB_TYPE_RAFT);
  AddRecord(strip, 1.5, 20, false);
  AddRecord(strip, 3.0, 8, true);
  AddRecord(next, 2.0, 10, false);
  AddRecord(next, 2.0, 5, true);
  CRaftModel model(window_.get());
  model.AddBeams();
  model.NumberEquations();
  ASSERT_TRUE(model.Assemble());
  ASSERT_TRUE(model.Solve());
  model.StoreBeamForces();
  for (int32_t loadCase : {LOAD_CASE_G, LOAD_CASE_Q}) {
    if (panel) {
      EXPECT_EQ(0.0, strip->GetResult(1, loadCase));
      EXPECT_EQ(0.0, strip->GetResult(4, loadCase));
    } else {
      EXPECT_GT(std::fabs(strip->GetResult(4, loadCase)), 1.0);
    }
    EXPECT_GT(std::fabs(strip->GetResult(0, loadCase)), 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithout, RaftPanel, ::testing::Bool());

TEST_F(RaftModel, AStripTouchingARaftBeamAtAnEndNodeJoinsTheGrid) {
  AddColumn({0, 0}, 0.2);
  AddColumn({5, 0}, 0.2);
  CStripFoundation* raftBeam = AddFooting({0, 0}, {5, 0});
  CStripFoundation* touching = AddFooting({5, 0}, {5, 4});
  CStripFoundation* apart = AddFooting({8, 0}, {12, 0});
  Regenerate();
  AddRectangle(0, -3, 5, 0, {raftBeam}, 0.5, SLAB_TYPE_RAFT);
  EXPECT_TRUE(IsRaftBeam(raftBeam, false));
  EXPECT_FALSE(IsRaftBeam(touching, false));
  EXPECT_TRUE(IsRaftBeam(touching, true));
  EXPECT_FALSE(IsRaftBeam(apart, true));
  CRaftModel model(window_.get());
  model.AddBeams();
  model.NumberEquations();
  ASSERT_EQ(2u, model.GetBeams().size());
  EXPECT_NE(nullptr, BeamOf(model, touching));
  EXPECT_EQ(nullptr, BeamOf(model, apart));
  // The free end of the joining strip deflects; the column nodes do not.
  for (const auto& node : model.GetNodes()) {
    const bool free = node->x == 5 && node->y == 4;
    EXPECT_EQ(free, node->equations[2] != 0) << node->x << ' ' << node->y;
  }
  // Equations 1 to 3 are the plan freedoms and stay out of the band.
  EXPECT_EQ(3 + 2 * 3 + 1, model.GetEquationCount());
}

TEST_F(RaftModel, ScalingSpreadsTheAxisAreasLoadOverTheNetAreaAndASlabWithoutOneKeepsItsLoads) {
  CStripFoundation* bottom = AddFooting({0, 0}, {6, 0});
  CStripFoundation* right = AddFooting({6, 0}, {6, 4});
  CStripFoundation* top = AddFooting({0, 4}, {6, 4});
  CStripFoundation* left = AddFooting({0, 0}, {0, 4});
  Regenerate();
  CSlab* raft = AddRectangle(0.25, 0.25, 5.75, 3.75, {bottom, right, top, left}, 0.5, SLAB_TYPE_RAFT);
  raft->m_deadLoad = 3000;
  raft->m_liveLoad = 800;
  CSlab* bare = AddRectangle(0.25, 0.25, 5.75, 3.75, {bottom, right, top, left}, 0.5, SLAB_TYPE_RAFT);
  bare->RemoveNodePoints(bare->GetPointCount());
  bare->m_deadLoad = 1500;
  bare->m_liveLoad = 400;
  CRaftModel model(window_.get());
  model.ScaleSlabLoads();
  const double axis = 24, net = 5.5 * 3.5;
  EXPECT_EQ(static_cast<int32_t>(3000 * axis / net), raft->m_deadLoad);
  EXPECT_EQ(static_cast<int32_t>(800 * axis / net), raft->m_liveLoad);
  EXPECT_NEAR(net, raft->m_area, 1e-9);
  EXPECT_EQ(1500, bare->m_deadLoad);
  EXPECT_EQ(400, bare->m_liveLoad);
  model.RestoreSlabLoads();
  EXPECT_EQ(3000, raft->m_deadLoad);
  EXPECT_EQ(800, raft->m_liveLoad);
  EXPECT_EQ(1500, bare->m_deadLoad);
}

TEST_F(RaftModel, AFullRunCarriesTheSlabOntoItsBeamsAndLeavesItsLoadsAsItFoundThem) {
  const Point2D corners[4] = {{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  for (const Point2D& at : corners) AddColumn(at, 0.2);
  CStripFoundation* beams[4] = {AddFooting({0, 0}, {6, 0}), AddFooting({6, 0}, {6, 4}), AddFooting({0, 4}, {6, 4}),
                                AddFooting({0, 0}, {0, 4})};
  Regenerate();
  CSlab* raft =
      AddRectangle(0.25, 0.25, 5.75, 3.75, {beams[0], beams[1], beams[2], beams[3]}, 0.5, SLAB_TYPE_RAFT);
  raft->m_deadLoad = 3000;
  raft->m_liveLoad = 800;
  // Cases the raft grid does not load keep what the strip foundation analysis stored.
  beams[0]->SetResult(0, LOAD_CASE_E1, 7.5);
  beams[0]->PointLoads().push_back(BeamPointLoad{1.0f, 99.0f, 0, 0});
  CRaftModel model(window_.get());
  ASSERT_TRUE(model.Run(false));
  EXPECT_EQ(3000, raft->m_deadLoad);
  EXPECT_EQ(800, raft->m_liveLoad);
  const double axis = 24, net = 5.5 * 3.5;
  EXPECT_NEAR(net, raft->m_area, 1e-9);
  EXPECT_EQ(7.5, beams[0]->GetResult(0, LOAD_CASE_E1));
  // The plate spreads the scaled load over the net area: the beams take the load inside their axes. The corner
  // columns hold every beam at its ends, so the end shears of the beams carry it all. The raft's load is the soil's
  // push up under it, and the foundation beams' rows keep the strip grid's sign rule: a span the soil pushes up
  // between its supports by a total P has row 0 − row 3 = −P.
  const struct {
    int32_t loadCase;
    int32_t load;
  } cases[] = {{LOAD_CASE_G, 3000}, {LOAD_CASE_Q, 800}};
  for (const auto& c : cases) {
    const double total = static_cast<int32_t>(c.load * axis / net) * net / 1000;
    double records = 0, shears = 0;
    for (CStripFoundation* beam : beams) {
      for (const BeamPointLoad& load : beam->GetPointLoads())
        if ((load.kind == 0) == (c.loadCase == LOAD_CASE_G)) records += load.value;
      shears += beam->GetResult(0, c.loadCase) - beam->GetResult(3, c.loadCase);
    }
    EXPECT_NEAR(total, records, 1e-4 * total) << c.loadCase;
    EXPECT_NEAR(-total, shears, 1e-4 * total) << c.loadCase;
  }
  ASSERT_EQ(4u, model.GetBeams().size());
  EXPECT_EQ(3 + 2 * 4, model.GetEquationCount());
}

TEST_F(RaftModel, AGridThatNothingHoldsIsRefusedWithItsMessageAndStoresNothing) {
  orv::testing::AbortFlagApp app;
  orv::testing::Headless().Clear();
  CStripFoundation* beams[4] = {AddFooting({0, 0}, {6, 0}), AddFooting({6, 0}, {6, 4}), AddFooting({0, 4}, {6, 4}),
                                AddFooting({0, 0}, {0, 4})};
  Regenerate();
  CSlab* raft = AddRectangle(0, 0, 6, 4, {beams[0], beams[1], beams[2], beams[3]}, 0.5, SLAB_TYPE_RAFT);
  raft->m_deadLoad = 3000;
  for (CStripFoundation* beam : beams) {
    beam->SetEntityId("TK7");
    beam->SetResult(0, LOAD_CASE_G, 4.5);
  }
  // No column holds the grid: the slab's load would lift it as a whole.
  orv::testing::ExpectMessageBox(IDOK, "TK7 elemanının");
  CRaftModel model(window_.get());
  EXPECT_FALSE(model.Run(false));
  EXPECT_EQ(1, app->analysisAbort);
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  for (CStripFoundation* beam : beams) EXPECT_EQ(4.5, beam->GetResult(0, LOAD_CASE_G));
  EXPECT_EQ(3000, raft->m_deadLoad);
}

}  // namespace
