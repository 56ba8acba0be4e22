// The strip foundation grid: its bedded-beam element against the bare beam's limits and the Saint-Venant table, the
// solved grid against Hetényi's infinite beam and a rigid strip, and what it stores in the foundations.
#include "analysis/foundation/StripGrid.h"
#include "analysis/frame/FrameModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "design/Materials.h"
#include "model/GeneralOptions.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "shell/OrvApp.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/analysis/BeddedBeamSoil.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

using orv::testing::AbortFlagApp;

TEST(WinklerBeam, WithoutABedTheStiffnessTendsToTheBareBeams) {
  const double ei = 5000, gj = 800, length = 2.5;
  // λL = 2e-3 through the closed form, where the bed's share is of order (λL)⁴, far below the tolerance; then a bed
  // of nothing, where the closed form would be 0/0.
  for (const double lambda : {2e-3 / length, 0.0}) {
    WinklerBeamMatrix k;
    WinklerBeamStiffness(length, ei, gj, lambda, 0.0, k);
    const double l = length, tol = 1e-6;
    const struct {
      int i, j;
      double expected;
    } cases[] = {
        {0, 0, 12 * ei / (l * l * l)},
        {3, 3, 12 * ei / (l * l * l)},
        {0, 3, -12 * ei / (l * l * l)},
        {0, 2, 6 * ei / (l * l)},
        {0, 5, 6 * ei / (l * l)},
        {2, 3, -6 * ei / (l * l)},
        {3, 5, -6 * ei / (l * l)},
        {2, 2, 4 * ei / l},
        {5, 5, 4 * ei / l},
        {2, 5, 2 * ei / l},
        {1, 1, gj / l},
        {1, 4, -gj / l},
        {0, 1, 0},
        {1, 2, 0},
    };
    for (const auto& c : cases) {
      EXPECT_NEAR(c.expected, k[c.i][c.j], tol * std::fabs(12 * ei / (l * l * l)) + tol * std::fabs(c.expected))
          << c.i << ' ' << c.j;
      EXPECT_EQ(k[c.i][c.j], k[c.j][c.i]) << c.i << ' ' << c.j;
    }
    double v0 = 0, m0 = 0;
    const double q = 3.2;
    WinklerBeamFixedEnd(q, lambda, length, v0, m0);
    EXPECT_NEAR(-q * l / 2, v0, 1e-6 * q * l);
    EXPECT_NEAR(-q * l * l / 12, m0, 1e-6 * q * l * l);
  }
}

TEST(WinklerBeam, TheTwistOfAStiffBedIsHeldAtEachEndAlone) {
  WinklerBeamMatrix k;
  WinklerBeamStiffness(2.0, 1000, 300, 0.5, 11.0, k);
  EXPECT_EQ(11.0 * 300, k[1][1]);
  EXPECT_EQ(0.0, k[1][4]);
  const double mu = 0.7, l = 2.0;
  WinklerBeamStiffness(l, 1000, 300, 0.5, mu, k);
  EXPECT_NEAR(mu * 300 / std::tanh(mu * l), k[4][4], 1e-9);
  EXPECT_NEAR(-mu * 300 / std::sinh(mu * l), k[1][4], 1e-9);
}

TEST(WinklerBeam, TheTorsionFactorFollowsTheSaintVenantRectangles) {
  const struct { double r, f; } table[] = {{1, 0.1406}, {2, 0.229}, {10, 0.312}};
  for (const auto& row : table) EXPECT_NEAR(row.f, TorsionFactor(row.r), 0.002) << row.r;
}

class StripGrid : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    g_designSettings->m_project.m_subgradeCoefficient = kBed;
  }
  // A square column of the side centred on its node.
  CColumn* AddColumn(Point2D at, double side) {
    auto* column = new CColumn(window_.get());
    column->m_xLength = column->m_yLength = side;
    column->m_deltaX = column->m_deltaY = side / 2;
    column->AssignHandle();
    window_->GetObjectTable()->Add(column);
    column->AddNode(window_->FindOrCreateNode(at.x, at.y), true);
    column->UpdatePoints();
    return column;
  }
  // A centred strip foundation of web width by height with flanges of the widths (heights as the web's bottom part).
  CStripFoundation* AddStrip(Point2D a, Point2D b, double web, double height, double flange = 0) {
    auto* strip = new CStripFoundation(window_.get(), KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, a.x, a.y);
    strip->SetNodeXY(1, b.x, b.y);
    strip->m_thickness = web;
    strip->m_delta = web / 2;
    strip->m_height = height;
    strip->m_upperThickness = strip->m_underThickness = flange;
    strip->m_upperH1 = strip->m_upperH2 = strip->m_underH1 = strip->m_underH2 = flange > 0 ? 0.3 : 0;
    strip->m_elevation = 0;
    strip->AssignHandle();
    return orv::testing::AddConnected(*window_, strip, 2);
  }
  // The beam's bending stiffness and bed parameter as the grid takes them (EI in t·m², the bed k' = c k b in t/m²).
  static double Modulus() { return (std::sqrt(GetStripFootingFck()) * 10270 + 140000) * 10; }
  static constexpr double kBed = 2000;
};

TEST_F(StripGrid, AColumnLoadOnALongStripDeflectsAndBendsItAsHetenyisInfiniteBeam) {
  const double web = 0.5, height = 0.8, side = 0.3, P = 90;
  g_designSettings->m_foundation.m_sectionCount = 6;
  CColumn* column = AddColumn({30, 0}, side);
  CStripFoundation* left = AddStrip({0, 0}, {30, 0}, web, height);
  CStripFoundation* right = AddStrip({30, 0}, {60, 0}, web, height);
  column->SetResultValue(1, LOAD_CASE_Q, P);
  Segment2D line{};
  MemberCentreLine(left, line);
  ASSERT_NEAR(0.0, line.p1.y, 1e-12);

  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  // Two members of six sections, two end pieces at the column.
  EXPECT_EQ(2u, grid.GetMembers().size());
  EXPECT_EQ(14, grid.GetElementCount());
  EXPECT_EQ(1, grid.GetLoadedNodeCount());

  const double ei = Modulus() * (web * 100) * std::pow(height * 100, 3) / 12 * 1e-8;
  const double kPrime = 0.025 * height * 100 * kBed * web;
  const double lambda = std::pow(kPrime / (4 * ei), 0.25);
  ASSERT_GT(lambda * 30, 2 * M_PI);  // the ends lie far beyond the load's reach
  int32_t under = 0;
  for (int32_t n = 1; n <= grid.GetNodeCount(); ++n)
    if (std::fabs(grid.GetNode(n).x - 30) < 1e-9) under = n;
  ASSERT_GT(under, 0);
  const double w = grid.GetDisplacement(under, 1, LOAD_CASE_Q);
  EXPECT_NEAR(P * lambda / (2 * kPrime), w, 0.02 * P * lambda / (2 * kPrime));
  // The moment under the load is P/(4λ); at the column face, a half side away, Hetényi's moment line gives less.
  const double x = side / 2;
  const double face = P / (4 * lambda) * std::exp(-lambda * x) * (std::cos(lambda * x) - std::sin(lambda * x));
  EXPECT_NEAR(face, std::fabs(left->GetResult(4, LOAD_CASE_Q)), 0.02 * face);
  // The left member's end piece runs from the column face to the grid point under the load.
  int32_t piece = 0;
  for (int32_t e = 1; e <= grid.GetElementCount(); ++e)
    if (grid.GetElement(e).sectionCode == -2 && grid.GetElement(e).member->object == left) piece = e;
  ASSERT_GT(piece, 0);
  ASSERT_EQ(under, grid.GetElement(piece).end);
  const CStripElementForces atLoad = grid.ElementForces(grid.GetElement(piece), LOAD_CASE_Q);
  EXPECT_NEAR(P / (4 * lambda), std::fabs(atLoad.endMoment), 0.02 * P / (4 * lambda));
  // The plate takes the grid's centre line scaled by 2.5 × HEIGHT: its centre line settles by that much.
  const CStripMember& member = *grid.GetMembers()[0];
  ASSERT_EQ(7, left->m_settlements.GetPointCount());
  for (int32_t k = 0; k <= 6; ++k) {
    const CStripGridElement& section = grid.GetElement(member.sectionElements[static_cast<size_t>(k == 0 ? 0 : k - 1)]);
    const double gridW = grid.GetDisplacement(k == 0 ? section.start : section.end, 1, LOAD_CASE_Q);
    EXPECT_NEAR(gridW * 2.5 * height, left->m_settlements.Get(4, LOAD_CASE_Q, k), 1e-6 * w) << k;
  }
  // The left span's end shear at the face carries about half the load.
  EXPECT_NEAR(P / 2, std::fabs(left->GetResult(3, LOAD_CASE_Q)), 0.05 * P);
  // The stored rows keep one sign rule along the line: the two faces of the column hold the same moment and the
  // shear turns its sign across the load.
  EXPECT_NEAR(left->GetResult(4, LOAD_CASE_Q), right->GetResult(1, LOAD_CASE_Q), 1e-6 * face);
  EXPECT_NEAR(left->GetResult(3, LOAD_CASE_Q), -right->GetResult(0, LOAD_CASE_Q), 1e-6 * P);
}

TEST_F(StripGrid, AShortStiffStripUnderTwoEqualLoadsPressesTheSoilEvenly) {
  const double web = 0.6, height = 3.0, P = 50, length = 2.0;
  CColumn* a = AddColumn({0, 0}, 0.3);
  CColumn* b = AddColumn({length, 0}, 0.3);
  AddStrip({0, 0}, {length, 0}, web, height);
  a->SetResultValue(1, LOAD_CASE_Q, P);
  b->SetResultValue(1, LOAD_CASE_Q, P);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  // The grid's bed under a width b is c·k·b with c = 0.025 h: its pressure is c·k·w.
  const double c = 0.025 * height * 100;
  const double uniform = 2 * P / (web * length);
  for (int32_t n = 1; n <= grid.GetNodeCount(); ++n)
    EXPECT_NEAR(uniform, c * kBed * grid.GetDisplacement(n, 1, LOAD_CASE_Q), 0.02 * uniform) << n;
}

TEST_F(StripGrid, TheSoilUnderTheGridTakesTheColumnLoadsOfEachCase) {
  g_designSettings->m_foundation.m_sectionCount = 4;
  const double web = 0.5, height = 0.9;
  CColumn* columns[3] = {AddColumn({0, 0}, 0.4), AddColumn({5, 0}, 0.4), AddColumn({5, 4}, 0.4)};
  AddStrip({0, 0}, {5, 0}, web, height, 0.4);
  AddStrip({5, 0}, {5, 4}, web, height);
  const double loads[3][3] = {{40, 70, 55}, {15, 0, 30}, {8, 3, 5}};
  const int32_t cases[3] = {LOAD_CASE_G, LOAD_CASE_Q, LOAD_CASE_W1};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) columns[i]->SetResultValue(1, cases[j], loads[i][j]);
  columns[1]->SetResultValue(3, LOAD_CASE_Q, 6);
  columns[2]->SetResultValue(5, LOAD_CASE_W1, -4);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  for (int j = 0; j < 3; ++j) {
    const double reaction = orv::testing::StripGridSoil(grid, cases[j], kBed, {0, 0}).force;
    EXPECT_NEAR(loads[0][j] + loads[1][j] + loads[2][j], reaction, 1e-4 * 150) << cases[j];
  }
}

TEST_F(StripGrid, WithoutEarthquakeCasesE1ToE4AreEmptyAndGCarriesTheSelfWeightAlone) {
  g_designSettings->m_foundation.m_earthquakeCases = 0;
  g_designSettings->m_foundation.m_sectionCount = 5;
  CColumn* a = AddColumn({0, 0}, 0.4);
  AddColumn({6, 0}, 0.4);
  CStripFoundation* strip = AddStrip({0, 0}, {6, 0}, 0.5, 1.0, 0.5);
  for (int32_t c = LOAD_CASE_E1; c <= LOAD_CASE_E4; ++c) a->SetResultValue(1, c, 30);
  a->SetResultValue(1, LOAD_CASE_Q, 30);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  for (int32_t c = LOAD_CASE_E1; c <= LOAD_CASE_E4; ++c) {
    for (int32_t n = 1; n <= grid.GetNodeCount(); ++n) EXPECT_EQ(0.0, grid.GetDisplacement(n, 1, c));
    for (int32_t row = 0; row < 6; ++row) EXPECT_EQ(0.0, strip->GetResult(row, c)) << row << ' ' << c;
  }
  EXPECT_NE(0.0, strip->GetResult(1, LOAD_CASE_Q));
  // Case G: no load and no displacement, so the ends hold the fixed-end values of the self weight.
  for (int32_t n = 1; n <= grid.GetNodeCount(); ++n) EXPECT_EQ(0.0, grid.GetDisplacement(n, 1, LOAD_CASE_G));
  const CStripMember& member = *grid.GetMembers()[0];
  const CStripGridElement& first = grid.GetElement(member.sectionElements.front());
  const double area = 0.5 * 1.0 + 2 * 0.5 * 0.3, width = 1.5;
  const double q = area * 2.5 + (1.0 * width - area) * 2.1;
  EXPECT_DOUBLE_EQ(q, first.lineLoad);
  grid.ElementMatrices(first);
  double v0 = 0, m0 = 0;
  WinklerBeamFixedEnd(q, grid.GetLambda(), member.sectionLength, v0, m0);
  EXPECT_LT(v0, 0);
  EXPECT_FLOAT_EQ(static_cast<float>(v0), strip->GetResult(0, LOAD_CASE_G));
  EXPECT_FLOAT_EQ(static_cast<float>(-m0), strip->GetResult(1, LOAD_CASE_G));
  EXPECT_FLOAT_EQ(static_cast<float>(-v0), strip->GetResult(3, LOAD_CASE_G));
  EXPECT_FLOAT_EQ(static_cast<float>(-m0), strip->GetResult(4, LOAD_CASE_G));
  EXPECT_FLOAT_EQ(static_cast<float>(-m0), strip->GetResult(6, LOAD_CASE_G));
  // The clear span runs between the column faces: five sections of 5.6 / 5.
  EXPECT_NEAR(5.6 / 5, member.sectionLength, 1e-12);
}

TEST_F(StripGrid, TheSmallestSectionMomentIsStoredAndTheEndPiecesServeARaft) {
  g_designSettings->m_foundation.m_sectionCount = 4;
  CColumn* a = AddColumn({0, 0}, 0.5);
  CColumn* b = AddColumn({5, 0}, 0.5);
  CStripFoundation* strip = AddStrip({0, 0}, {5, 0}, 0.5, 0.8, 0.3);
  a->SetResultValue(1, LOAD_CASE_Q, 60);
  b->SetResultValue(1, LOAD_CASE_Q, 20);
  auto* slab = new orv::testing::CTestSlabKind(window_.get(), {{0, 0}, {5, 0}, {5, 5}, {0, 5}}, 0);
  window_->GetObjectTable()->Add(slab);
  for (const bool raft : {false, true}) {
    if (raft) strip->AddChild(slab);
    CStripGridModel grid(window_.get());
    ASSERT_TRUE(grid.Run());
    const CStripMember& member = *grid.GetMembers()[0];
    double smallest = 1.7e200;
    CStripElementForces first{}, last{}, startPiece{}, endPiece{};
    for (int32_t e = 1; e <= grid.GetElementCount(); ++e) {
      const CStripGridElement& element = grid.GetElement(e);
      const CStripElementForces f = grid.ElementForces(element, LOAD_CASE_Q);
      if (element.sectionCode > 0) smallest = std::min({smallest, f.startMoment, f.endMoment});
      if (element.sectionCode == 1) first = f;
      if (element.sectionCode == member.sections) last = f;
      if (element.sectionCode == -1) startPiece = f;
      if (element.sectionCode == -2) endPiece = f;
    }
    EXPECT_FLOAT_EQ(static_cast<float>(smallest), strip->GetResult(6, LOAD_CASE_Q));
    const CStripElementForces& start = raft ? startPiece : first;
    const CStripElementForces& end = raft ? endPiece : last;
    EXPECT_FLOAT_EQ(static_cast<float>(start.startShear), strip->GetResult(0, LOAD_CASE_Q)) << raft;
    EXPECT_FLOAT_EQ(static_cast<float>(start.startMoment), strip->GetResult(1, LOAD_CASE_Q)) << raft;
    EXPECT_FLOAT_EQ(static_cast<float>(end.endShear), strip->GetResult(3, LOAD_CASE_Q)) << raft;
    EXPECT_FLOAT_EQ(static_cast<float>(end.endMoment), strip->GetResult(4, LOAD_CASE_Q)) << raft;
    // With a raft on it the strip rests on its web alone.
    EXPECT_DOUBLE_EQ(raft ? 50.0 : 110.0, grid.GetElement(1).soilWidth);
  }
}

TEST_F(StripGrid, AStoreyWithoutALoadedNodeKeepsItsTables) {
  CStripFoundation* strip = AddStrip({0, 0}, {5, 0}, 0.5, 0.8);
  strip->SetResult(1, LOAD_CASE_Q, 12.5);
  strip->m_settlements.Resize(2);
  strip->m_settlements.Set(0, 0, 1, 7.5);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  EXPECT_EQ(0, grid.GetLoadedNodeCount());
  EXPECT_EQ(12.5, strip->GetResult(1, LOAD_CASE_Q));
  EXPECT_EQ(2, strip->m_settlements.GetPointCount());
  EXPECT_EQ(7.5, strip->m_settlements.Get(0, 0, 1));
}

TEST_F(StripGrid, AStripWithoutABedUnderItsColumnIsRefusedWithItsMessage) {
  AbortFlagApp app;
  orv::testing::Headless().Clear();
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  CColumn* a = AddColumn({0, 0}, 0.4);
  CStripFoundation* strip = AddStrip({0, 0}, {5, 0}, 0.5, 0.8);
  strip->SetEntityId("TS3");
  strip->SetResult(0, LOAD_CASE_Q, 4.5);
  a->SetResultValue(1, LOAD_CASE_Q, 30);
  orv::testing::ExpectMessageBox(IDOK, "TS3 elemanının");
  CStripGridModel grid(window_.get());
  EXPECT_FALSE(grid.Run());
  EXPECT_EQ(1, app->analysisAbort);
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(4.5, strip->GetResult(0, LOAD_CASE_Q));
}

TEST_F(StripGrid, APanelOnTheStripTriplesItsHeightAndLoadsEverySectionNode) {
  const int32_t n = 6;
  g_designSettings->m_foundation.m_sectionCount = n;
  const double length = 6.0, web = 0.5, height = 0.8;
  CStripFoundation* strip = AddStrip({0, 0}, {length, 0}, web, height);
  CBeam* panel = AddBeam({0, 0}, {length, 0}, KIND_BEAM, BEAM_SUBTYPE_PANEL);
  ASSERT_EQ(strip->GetNode(0), panel->GetNode(0));
  ASSERT_EQ(strip->GetNode(1), panel->GetNode(1));
  EXPECT_TRUE(strip->HasPanelOnTop());
  const double N = 70, M = 24;
  panel->SetResultValue(1, LOAD_CASE_Q, N);
  panel->SetResultValue(3, LOAD_CASE_Q, M);
  CStripGridModel grid(window_.get());
  grid.Build();
  ASSERT_TRUE(grid.IndexArrays());
  const CStripMember& member = *grid.GetMembers()[0];
  ASSERT_TRUE(member.panelOnTop);
  ASSERT_EQ(static_cast<size_t>(n), member.sectionElements.size());
  EXPECT_EQ(n + 1, grid.GetLoadedNodeCount());
  // The section nodes take the panel's foot: its compression, and its moment in the wall's plane as downward forces
  // about the middle (at (x, 0) a force F down turns by (0, x·F)). Its moment about the wall's axis it cannot take.
  const FrameFootAction foot = PanelFootAction(*panel, LOAD_CASE_Q);
  EXPECT_DOUBLE_EQ(N, foot.n);
  EXPECT_NEAR(M, std::fabs(foot.my), 1e-12);
  EXPECT_NEAR(0, foot.mx, 1e-12);
  double force = 0, moment = 0;
  for (int32_t j = 1; j <= n + 1; ++j) {
    const CStripGridElement& element = grid.GetElement(member.sectionElements[static_cast<size_t>(std::min(j, n) - 1)]);
    const CStripGridNode& node = grid.GetNode(j <= n ? element.start : element.end);
    force += node.loads[0][LOAD_CASE_Q];
    moment += (node.x - length / 2) * node.loads[0][LOAD_CASE_Q];
  }
  EXPECT_NEAR(N, force, 1e-12 * N);
  EXPECT_NEAR(foot.my, moment, 1e-12 * M);
  // Bending and twisting take the panel's height three times over; the bed keeps the real one.
  const CStripGridElement& first = grid.GetElement(1);
  grid.ElementMatrices(first);
  const double e = Modulus(), h = 3 * height * 100, w = web * 100;
  EXPECT_NEAR(e * w * h * h * h / 12 * 1e-8, grid.GetEI(), 1e-9 * grid.GetEI());
  EXPECT_NEAR(e / 2.3 * TorsionFactor(h / w) * w * w * w * h * 1e-8, grid.GetGJ(), 1e-9 * grid.GetGJ());
  const double kPrime = 0.025 * height * 100 * kBed * web;
  EXPECT_NEAR(std::pow(kPrime / (4 * grid.GetEI()), 0.25), grid.GetLambda(), 1e-12);
}

TEST_F(StripGrid, ADummyTieBeamStaysOutAndAnotherAddsStiffnessButNoBed) {
  g_designSettings->m_foundation.m_sectionCount = 3;
  CColumn* a = AddColumn({0, 0}, 0.4);
  AddColumn({0, 5}, 0.4);
  AddStrip({0, 0}, {0, 5}, 0.5, 0.8);
  a->SetResultValue(1, LOAD_CASE_Q, 30);
  CBeam* dummy = AddBeam({0, 0}, {-4, 0}, KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, OPTION_DUMMY);
  dummy->m_height = 0.5;
  dummy->m_thickness = 0.3;
  {
    CStripGridModel grid(window_.get());
    ASSERT_TRUE(grid.Run());
    EXPECT_EQ(1u, grid.GetMembers().size());
  }
  dummy->SetOptionFlags(OPTION_DUMMY, false);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  ASSERT_EQ(2u, grid.GetMembers().size());
  const CStripMember& tie = *grid.GetMembers()[1];
  EXPECT_EQ(dummy, tie.tieBeam);
  EXPECT_EQ(nullptr, tie.object);
  const CStripGridElement& element = grid.GetElement(tie.sectionElements.front());
  EXPECT_EQ(1, element.kind);
  EXPECT_DOUBLE_EQ(0.5 * 0.3 * 2.5, element.lineLoad);
  grid.ElementMatrices(element);
  const double ei = Modulus() * 30 * 50 * 50 * 50 / 12 * 1e-8;
  EXPECT_NEAR(std::pow(1e-10 * 30 * 0.01 / (4 * ei), 0.25), grid.GetLambda(), 1e-12);
}

// A turned column at a strip's end, with an axial force and moments about both its axes: the soil under the strip
// takes the force and turns back the moment the column puts on its foot, as the frame defines it.
TEST_F(StripGrid, TheSoilTurnsBackTheMomentATurnedColumnPutsOnItsFoot) {
  g_designSettings->m_foundation.m_sectionCount = 5;
  CColumn* column = AddColumn({0, 0}, 0.4);
  column->m_xLength = 0.3;
  column->m_yLength = 0.6;
  column->SetPlanAngle(30);
  column->UpdatePoints();
  AddStrip({0, 0}, {5, 0}, 0.5, 0.8);
  AddStrip({0, 0}, {0, 4}, 0.5, 0.8);
  column->SetResultValue(1, LOAD_CASE_Q, 40);
  column->SetResultValue(3, LOAD_CASE_Q, 9);
  column->SetResultValue(5, LOAD_CASE_Q, -4);
  CStripGridModel grid(window_.get());
  ASSERT_TRUE(grid.Run());
  const FrameFootAction foot = ColumnFootAction(*column, LOAD_CASE_Q);
  EXPECT_DOUBLE_EQ(40, foot.n);
  // Both moment rows reach the plan: the foot's moment is as large as the rows make it.
  EXPECT_NEAR(std::hypot(9, 4), std::hypot(foot.mx, foot.my), 1e-12);
  Point2D centroid{};
  ObjectCentroid(column, &centroid.x, &centroid.y);
  const orv::testing::GridSoil soil = orv::testing::StripGridSoil(grid, LOAD_CASE_Q, kBed, centroid);
  EXPECT_NEAR(40, soil.force, 1e-6 * 40);
  EXPECT_NEAR(-foot.mx, soil.mx, 1e-6 * 40);
  EXPECT_NEAR(-foot.my, soil.my, 1e-6 * 40);
}

}  // namespace
