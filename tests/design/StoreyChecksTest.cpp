// The earthquake code's storey checks on hand-built buildings: members standing on beams, the drift limit, torsion,
// soft and weak storeys with the factor on R, and skewed members, against values worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/frame/FrameModel.h"
#include "analysis/loads/StoreyWeights.h"
#include "design/CodeChecks.h"
#include "model/DesignSettings.h"
#include "model/Story.h"
#include "structure/MemberChains.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

class StoreyChecks : public orv::testing::LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    Parameters().m_behaviour = 8;
    Parameters().m_weakStoreyFactor = 1;
  }
  static CProjectParameters& Parameters() { return g_designSettings->m_project; }
  // count storeys of height h in all, the top one first in the project.
  void Storeys(int32_t count, double h) {
    for (int32_t i = 1; i < count; ++i) AddStorey("KAT");
    for (int32_t i = 0; i < count; ++i) Storey(i)->SetHeight(h);
    project_->RecomputeElevations();
  }
  static void Extents(CStory* story, double minX, double maxX, double minY, double maxY) {
    story->m_values[STORY_MIN_X] = minX;
    story->m_values[STORY_MAX_X] = maxX;
    story->m_values[STORY_MIN_Y] = minY;
    story->m_values[STORY_MAX_Y] = maxY;
  }
  // The floor's translations and turn in the load case.
  static void Floor(CStory* story, int32_t loadCase, double u, double v, double theta) {
    const size_t c = static_cast<size_t>(loadCase);
    story->m_floorDisplacements[0][c] = u;
    story->m_floorDisplacements[1][c] = v;
    story->m_floorDisplacements[2][c] = theta;
  }
  static BYTE Flag(const CStory* story, size_t flag) { return story->m_irregularity[flag]; }
  static bool OnBeams(const CDrawObject* object) { return object->HasStatus(DESIGN_ON_BEAMS); }
  CBeam* AddPanel(CDrawingWndModel* plan, Point2D a, Point2D b) {
    return AddBeam(plan, a, b, BEAM_SUBTYPE_PANEL, KIND_BEAM);
  }
};

}  // namespace

// Members standing on beams (B3)

TEST_F(StoreyChecks, AColumnOnTwoBeamsFlagsBothBeamsTheColumnAndItsStorey) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* ground = Storey(1)->GetWindow();
  // Below: columns at (0, 0), (8, 0) and (0, 5); two beams meet at (4, 0) without a column, a third runs up x = 0.
  CColumn* below[] = {AddColumn(ground, {0, 0}, 0.4, 0.4), AddColumn(ground, {8, 0}, 0.4, 0.4),
                      AddColumn(ground, {0, 5}, 0.4, 0.4)};
  CBeam* left = AddBeam(ground, {0, 0}, {4, 0});
  CBeam* right = AddBeam(ground, {4, 0}, {8, 0});
  CBeam* side = AddBeam(ground, {0, 0}, {0, 5});
  Regenerate(ground);
  // Above: columns over the columns, one over the beams' joint and one where the plan below has no node.
  CColumn* overColumns[] = {AddColumn(upper, {0, 0}, 0.4, 0.4), AddColumn(upper, {8, 0}, 0.4, 0.4)};
  CColumn* onBeams = AddColumn(upper, {4, 0}, 0.4, 0.4);
  CColumn* free = AddColumn(upper, {2, 2}, 0.4, 0.4);
  Regenerate(upper);
  // Marks of an earlier run that no longer hold.
  below[0]->SetStatusFlags(DESIGN_ON_BEAMS, true);
  Storey(1)->m_irregularity[STORY_FLAG_DISCONTINUITY] = 1;

  CheckColumnsOnBeams();
  EXPECT_TRUE(OnBeams(onBeams));
  EXPECT_TRUE(OnBeams(left));
  EXPECT_TRUE(OnBeams(right));
  EXPECT_FALSE(OnBeams(side));
  for (const CColumn* column : below) EXPECT_FALSE(OnBeams(column));
  for (const CColumn* column : overColumns) EXPECT_FALSE(OnBeams(column));
  EXPECT_FALSE(OnBeams(free));
  EXPECT_EQ(1, Flag(Storey(0), STORY_FLAG_DISCONTINUITY));
  EXPECT_EQ(0, Flag(Storey(1), STORY_FLAG_DISCONTINUITY));
  EXPECT_TRUE(IsPointOnBeamsOnly(onBeams->GetNode(0), ground));
  EXPECT_FALSE(IsPointOnBeamsOnly(overColumns[0]->GetNode(0), ground));
  EXPECT_FALSE(IsPointOnBeamsOnly(free->GetNode(0), ground));
  EXPECT_FALSE(IsPointOnBeamsOnly(onBeams->GetNode(0), nullptr));
}

TEST_F(StoreyChecks, APanelChainWhoseEndsStandOnBeamsFlagsEverySpanTheBeamsAndItsStorey) {
  CDrawingWnd* upper = AddStorey("1. KAT");
  CDrawingWnd* ground = Storey(1)->GetWindow();
  // Below: two lines of beams x = 0 and x = 6 between columns, each split at y = 5; a panel along y = 20.
  for (const Point2D at : {Point2D{0, 0}, Point2D{0, 10}, Point2D{6, 0}, Point2D{6, 10}})
    AddColumn(ground, at, 0.4, 0.4);
  std::vector<CBeam*> beams;
  for (const double x : {0.0, 6.0}) {
    beams.push_back(AddBeam(ground, {x, 0}, {x, 5}));
    beams.push_back(AddBeam(ground, {x, 5}, {x, 10}));
  }
  CBeam* lowerPanel = AddPanel(ground, {0, 20}, {4, 20});
  Regenerate(ground);
  // Above: a chain of three panel spans from (0, 5) to (6, 5), whose middle span has no node below either end; a
  // panel over the columns from (0, 10) to (6, 10); a column on the panel below.
  std::vector<CBeam*> chain;
  const double xs[] = {0, 2, 4, 6};
  for (int32_t i = 0; i < 3; ++i) {
    chain.push_back(AddPanel(upper, {xs[i], 5}, {xs[i + 1], 5}));
    chain.back()->SetEntityId("P1");
  }
  CBeam* overColumns = AddPanel(upper, {0, 10}, {6, 10});
  CColumn* onPanel = AddColumn(upper, {0, 20}, 0.25, 0.25);
  Regenerate(upper);
  ASSERT_EQ(chain[0], GetFirstSpan(chain[1]));
  ASSERT_EQ(chain[2], GetLastSpan(chain[1]));

  CheckColumnsOnBeams();
  for (const CBeam* span : chain) EXPECT_TRUE(OnBeams(span));
  for (const CBeam* beam : beams) EXPECT_TRUE(OnBeams(beam));
  EXPECT_FALSE(OnBeams(overColumns));
  EXPECT_FALSE(OnBeams(onPanel));
  EXPECT_FALSE(OnBeams(lowerPanel));
  EXPECT_EQ(1, Flag(Storey(0), STORY_FLAG_DISCONTINUITY));
  EXPECT_EQ(0, Flag(Storey(1), STORY_FLAG_DISCONTINUITY));
}

// Drift

TEST_F(StoreyChecks, TheDriftLimitIsTheSmallerOf0_0035And0_02OverR) {
  const double h = 3.5;
  Storeys(2, h);
  for (int32_t i = 0; i < 2; ++i) Extents(Storey(i), 0, 10, 0, 6);
  const struct {
    double r, ratio;
    BYTE flagged;
  } cases[] = {{4, 0.0034, 0}, {4, 0.0036, 1}, {8, 0.0024, 0}, {8, 0.0026, 1}};
  for (const auto& c : cases)
    for (int32_t loadCase = 0; loadCase < 4; ++loadCase) {
      Parameters().m_behaviour = c.r;
      for (int32_t i = 0; i < 2; ++i) Storey(i)->m_floorDisplacements = {};
      // Each storey moves by ratio h against the one below, along the case's axis.
      const double d = c.ratio * h;
      const bool x = loadCase < 2;
      Floor(Storey(1), loadCase, x ? d : 0, x ? 0 : d, 0);
      Floor(Storey(0), loadCase, x ? 2 * d : 0, x ? 0 : 2 * d, 0);
      CheckStoreyDriftAndTorsion(nullptr);
      for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(c.flagged, Flag(Storey(i), STORY_FLAG_DRIFT)) << c.r << " " << c.ratio << " " << loadCase << " " << i;
    }
}

TEST_F(StoreyChecks, TheDriftIsTheLargestSignedRelativeDisplacementNotTheLargestMagnitude) {
  const double h = 3;
  Storeys(2, h);
  for (int32_t i = 0; i < 2; ++i) Extents(Storey(i), 0, 10, 0, 6);
  // The lower storey moves back in x by 0.001 h and in y by 0.01 h, far beyond the limit in magnitude; the upper
  // one moves with it.
  for (int32_t i = 0; i < 2; ++i) Floor(Storey(i), 2, -0.001 * h, -0.01 * h, 0);
  Storey(1)->m_irregularity[STORY_FLAG_DRIFT] = 1;
  CheckStoreyDriftAndTorsion(nullptr);
  EXPECT_EQ(0, Flag(Storey(1), STORY_FLAG_DRIFT));
  EXPECT_EQ(0, Flag(Storey(0), STORY_FLAG_DRIFT));
  CStoreyDriftReport report;
  report.storey = 1;
  CheckStoreyDriftAndTorsion(&report);
  EXPECT_DOUBLE_EQ(-0.001, report.cases[2].driftRatio);
  EXPECT_DOUBLE_EQ(0.0025, report.driftLimit);
}

// Torsion

TEST_F(StoreyChecks, TheTorsionRatioReadsXInTheFirstTwoCasesAndYInTheOtherTwo) {
  // One storey over x from -5 to 5 and y from 0 to 8.
  const double L = 8, u = 0.01;
  CStory* story = Storey(0);
  Extents(story, -5, 5, 0, L);
  // Turned by -theta, the corners move by u at y = 0 and u + theta L at y = L: the ratio is (u + t) / (u + t / 2) with
  // t = theta L, so t = u (eta - 1) / (1 - eta / 2) gives the ratio eta. In y the corners at x = +-5 move by
  // v -+ 5 theta: the ratio is 1 + 5 theta / v.
  const auto xTurn = [&](double eta) { return u * (eta - 1) / (1 - eta / 2) / L; };
  const auto yTurn = [&](double eta) { return (eta - 1) * u / 5; };
  const struct {
    int32_t loadCase;
    double u, v, theta;
    BYTE flagged;
  } cases[] = {
      {0, u, 0, -xTurn(1.19), 0},
      {0, u, 0, -xTurn(1.21), 1},
      {1, u, 0, -xTurn(1.19), 0},
      {1, u, 0, -xTurn(1.21), 1},
      {2, 0, u, -yTurn(1.19), 0},
      {2, 0, u, -yTurn(1.21), 1},
      {3, 0, u, -yTurn(1.19), 0},
      {3, 0, u, -yTurn(1.21), 1},
      // A turn with no translation across the case's axis: the ratio of the other axis (2 here) does not count.
      {2, 0, 1, -xTurn(1.21), 0},
      {0, 1, u, -yTurn(1.5), 0},
  };
  for (const auto& c : cases) {
    story->m_floorDisplacements = {};
    Floor(story, c.loadCase, c.u, c.v, c.theta);
    CheckStoreyDriftAndTorsion(nullptr);
    EXPECT_EQ(c.flagged, Flag(story, STORY_FLAG_TORSION)) << c.loadCase << " " << c.theta;
  }
  // The report's ratio by hand for case 0 at 1.21: largest u + t, smallest u, mean u + t / 2.
  story->m_floorDisplacements = {};
  Floor(story, 0, u, 0, -xTurn(1.21));
  CStoreyDriftReport report;
  CheckStoreyDriftAndTorsion(&report);
  const double t = xTurn(1.21) * L;
  EXPECT_NEAR(u + t, report.cases[0].largest, 1e-15);
  EXPECT_NEAR(u, report.cases[0].smallest, 1e-15);
  EXPECT_NEAR(u + t / 2, report.cases[0].average, 1e-15);
  EXPECT_NEAR(1.21, report.cases[0].torsionRatio, 1e-12);
  EXPECT_EQ(1, report.torsion);
  EXPECT_EQ(0, report.cases[1].torsionRatio);  // no mean drift in the other cases
}

// Soft storeys

TEST_F(StoreyChecks, AStoreyDriftingMoreThanOneAndAHalfTimesTheStoreyAboveIsSoft) {
  const double h = 3, a = 0.004;
  Storeys(2, h);
  for (int32_t i = 0; i < 2; ++i) Extents(Storey(i), 0, 10, 0, 6);
  for (const int32_t loadCase : {0, 3})
    for (const auto& [ratio, soft] : {std::pair{1.49, BYTE{0}}, std::pair{1.51, BYTE{1}}}) {
      for (int32_t i = 0; i < 2; ++i) Storey(i)->m_floorDisplacements = {};
      // The upper storey drifts by a against the lower one, which drifts by ratio a.
      const double lower = ratio * a, top = lower + a;
      const bool x = loadCase < 2;
      Floor(Storey(1), loadCase, x ? lower : 0, x ? 0 : lower, 0);
      Floor(Storey(0), loadCase, x ? top : 0, x ? 0 : top, 0);
      CheckStoreyDriftAndTorsion(nullptr);
      EXPECT_EQ(soft, Flag(Storey(1), STORY_FLAG_SOFT)) << loadCase << " " << ratio;
      EXPECT_EQ(0, Flag(Storey(0), STORY_FLAG_SOFT));
      CStoreyDriftReport report;
      report.storey = 1;
      CheckStoreyDriftAndTorsion(&report);
      const CStoreyDriftCase& c = report.cases[static_cast<size_t>(loadCase)];
      EXPECT_NEAR(a, c.averageAbove, 1e-15);
      EXPECT_NEAR(lower, c.average, 1e-15);
      EXPECT_NEAR(ratio, c.softRatio, 1e-12);
    }
}

TEST_F(StoreyChecks, TheReportHoldsTheCornersOfTheStoreyAndOfTheOneBelowAndSetsNothing) {
  const double h = 3;
  Storeys(3, h);
  for (int32_t i = 0; i < 3; ++i) Extents(Storey(i), -1, 9, 2, 7);
  const double u1 = 0.006, v1 = 0.002, t1 = 0.0004, u2 = 0.009, v2 = 0.001, t2 = 0.0007;
  Floor(Storey(2), 1, u1, v1, t1);
  Floor(Storey(1), 1, u2, v2, t2);
  Floor(Storey(0), 1, u2, v2, t2);  // the top storey moves with it
  CStoreyDriftReport report;
  report.storey = 1;
  report.cases[1].largest = 99;  // the pass clears what was there
  CheckStoreyDriftAndTorsion(&report);
  EXPECT_EQ(1, report.storey);
  const Point2D corners[] = {{-1, 7}, {-1, 2}, {9, 2}, {9, 7}};
  double largest = -1, smallest = 1, largestOfAll = -1;
  for (size_t k = 0; k < 4; ++k) {
    const Point2D p = corners[k];
    const double ownX = u2 - t2 * p.y, ownY = v2 + t2 * p.x, underX = u1 - t1 * p.y, underY = v1 + t1 * p.x;
    EXPECT_DOUBLE_EQ(ownX, report.cases[1].storey[k].x) << k;
    EXPECT_DOUBLE_EQ(ownY, report.cases[1].storey[k].y) << k;
    EXPECT_DOUBLE_EQ(underX, report.cases[1].below[k].x) << k;
    EXPECT_DOUBLE_EQ(underY, report.cases[1].below[k].y) << k;
    largest = std::max(largest, ownX - underX);
    smallest = std::min(smallest, ownX - underX);
    largestOfAll = std::max({largestOfAll, ownX - underX, ownY - underY});
  }
  // Relative x: 0.003 - 0.0003 y, from 0.0009 at y = 7 to 0.0024 at y = 2; relative y: -0.001 + 0.0003 x.
  EXPECT_NEAR(0.0024, largest, 1e-15);
  EXPECT_NEAR(0.0009, smallest, 1e-15);
  EXPECT_NEAR(0.0024, report.cases[1].largest, 1e-15);
  EXPECT_NEAR(0.0009, report.cases[1].smallest, 1e-15);
  EXPECT_NEAR(0.00165, report.cases[1].average, 1e-15);
  EXPECT_NEAR(0.0024 / 0.00165, report.cases[1].torsionRatio, 1e-12);
  // The largest of all eight is this x; y runs from -0.0013 to 0.0017.
  EXPECT_NEAR(0.0024, largestOfAll, 1e-15);
  EXPECT_NEAR(0.0024 / h, report.cases[1].driftRatio, 1e-15);
  EXPECT_EQ(1, report.torsion);
  // The storey above does not drift: any drift of this one is softer without bound.
  EXPECT_EQ(0, report.cases[1].averageAbove);
  EXPECT_EQ(1, report.soft);
  EXPECT_EQ(0, report.drift);
  for (int32_t i = 0; i < 3; ++i)
    for (const size_t flag : {STORY_FLAG_TORSION, STORY_FLAG_SOFT, STORY_FLAG_DRIFT})
      EXPECT_EQ(0, Flag(Storey(i), flag));
}

TEST_F(StoreyChecks, ASingleStoreyIsNeitherSoftNorWeak) {
  CStory* story = Storey(0);
  Extents(story, 0, 10, 0, 6);
  Floor(story, 0, 0.05, 0, 0);
  AddColumn(story->GetWindow(), {0, 0}, 0.4, 0.4);
  Regenerate(story->GetWindow());
  Parameters().m_weakStoreyFactor = 0.8;
  CheckStoreyDriftAndTorsion(nullptr);
  CheckWeakStoreyB1(nullptr);
  EXPECT_EQ(1, Flag(story, STORY_FLAG_DRIFT));
  EXPECT_EQ(0, Flag(story, STORY_FLAG_SOFT));
  EXPECT_EQ(0, Flag(story, STORY_FLAG_WEAK));
  EXPECT_EQ(1.0, Parameters().m_weakStoreyFactor);
}

// Skew

TEST_F(StoreyChecks, AMemberIsSkewedBeyondTheToleranceGrownByTheAxisAngle) {
  CDrawingWnd* plan = Storey(0)->GetWindow();
  // 60 wide and 30 deep: the strong axis lies a quarter turn from the column's rotation.
  CColumn* column = AddColumn(plan, {0, 0}, 0.6, 0.3);
  CBeam* panel = AddPanel(plan, {3, 0}, {3, 4});
  Regenerate(plan);
  // The column's principal angle is its rotation plus 90, turned into the right half-plane; a panel's is its own.
  const struct {
    double columnRotation, panelAngle;
    bool columnSkewed, panelSkewed;
  } cases[] = {
      {0.000001, 90, false, false},            // 90.000001
      {0.01, 90, true, false},                 // 270.01
      {90, 0.00000009, false, false},          // 0, and within 1e-7 of 0
      {180.00000005, 0.0000002, false, true},  // 90.00000005
      {0, 180.00001, false, false},            // within 181e-7 of 180
      {0, 180.0001, false, true},
      {0, 270.00002, false, false},
      {0, 359.99999999, false, false},
      {0, -90.000001, false, false},
      {0, 45, false, true},
  };
  for (const auto& c : cases) {
    column->SetPlanAngle(c.columnRotation);
    panel->SetPlanAngle(c.panelAngle);
    EXPECT_EQ(c.columnSkewed, IsMemberSkewed(column)) << c.columnRotation << " " << column->GetPrincipalAngle();
    EXPECT_EQ(c.panelSkewed, IsMemberSkewed(panel)) << c.panelAngle;
    CheckStoreyDriftAndTorsion(nullptr);
    EXPECT_EQ(c.columnSkewed || c.panelSkewed, Flag(Storey(0), STORY_FLAG_SKEW) == 1) << c.columnRotation;
  }
  column->SetPlanAngle(0.000001);
  EXPECT_NEAR(90.000001, column->GetPrincipalAngle(), 1e-9);
  CBeam* beam = AddBeam(plan, {0, 0}, {3, 3});
  EXPECT_FALSE(IsMemberSkewed(beam));  // only columns and panels carry the storey's axes
  EXPECT_FALSE(IsMemberSkewed(nullptr));
}

// Weak storeys

namespace {

// Two storeys of 3 m. The ground storey holds two 40 x 40 columns, a wall-like column 200 x 25 along x, a panel
// 4 m x 25 along y, a short panel 1.2 m x 25 along x and a wall along x 8 m x 20 with a door of 1 m and a window of
// 1.5 m, and a beam between the columns carrying 900 kg/m; the storey above has four 70 x 70 columns and a beam
// carrying 5000 kg/m, which stands on nothing counted.
class WeakStorey : public StoreyChecks {
 protected:
  void Build() {
    Storeys(2, 3);
    CDrawingWnd* upper = Storey(0)->GetWindow();
    CDrawingWnd* ground = Storey(1)->GetWindow();
    AddColumn(ground, {0, 0}, 0.4, 0.4);
    AddColumn(ground, {6, 0}, 0.4, 0.4);
    wallColumn_ = AddColumn(ground, {3, 3}, 2.0, 0.25);
    AddPanel(ground, {-4, 10}, {-4, 14});
    shortPanel_ = AddPanel(ground, {10, 0}, {11.2, 0});
    AddBeam(ground, {0, 0}, {6, 0})->m_wallLoad = 900;
    CWall* wall = AddWall(ground, {0, -3}, {8, -3}, 2.7, 1500);
    Regenerate(ground);
    AddDoor(wall, {1, -3}, {2, -3}, 2.1);
    AddDoor(wall, {4, -3}, {5.5, -3}, 1.2);  // a window: the same opening in the wall
    for (const Point2D at : {Point2D{0, 0}, Point2D{6, 0}, Point2D{0, 6}, Point2D{6, 6}})
      AddColumn(upper, at, 0.7, 0.7);
    AddBeam(upper, {0, 6}, {6, 6})->m_wallLoad = 5000;
    Regenerate(upper);
  }
  CColumn* wallColumn_ = nullptr;
  CBeam* shortPanel_ = nullptr;
};

}  // namespace

TEST_F(WeakStorey, TheAreasOfColumnsPanelsAndWallsGiveTheEffectiveAreaAndItsRatio) {
  Build();
  ASSERT_TRUE(wallColumn_->ActsAsPanel());
  ASSERT_TRUE(shortPanel_->PanelActsAsColumn());
  const double above = 4 * 0.49;
  // Aw: the two columns and the short panel whole; Ag: the wall-like column in X, the panel in Y.
  const double aw = 2 * 0.16 + 1.2 * 0.25, agX = 2.0 * 0.25, agY = 4 * 0.25;
  // The beam's clear span runs between the columns' faces; its 900 kg/m stands for a wall of that thickness with
  // 1.3 t/m3 over 23/28 of the 3 m storey.
  const double beamWall = (6 - 0.4) * 0.9 / (1.3 * 0.821428571 * 3);
  const struct {
    BYTE userLoads;
    double infillX, infillAboveX;
  } cases[] = {{0, (8 - 1 - 1.5) * 0.2, 0}, {1, beamWall, beamWall}};
  for (const auto& c : cases) {
    Parameters().m_userBeamLoads = c.userLoads;
    CWeakStoreyReport report;
    report.storey = 1;
    CheckWeakStoreyB1(&report);
    const CWeakStoreyDirection& x = report.directions[0];
    const CWeakStoreyDirection& y = report.directions[1];
    EXPECT_NEAR(aw, x.columnArea, 1e-12);
    EXPECT_NEAR(aw, y.columnArea, 1e-12);
    EXPECT_NEAR(agX, x.panelArea, 1e-9);
    EXPECT_NEAR(agY, y.panelArea, 1e-9);
    EXPECT_NEAR(c.infillX, x.infillArea, 1e-9);
    EXPECT_NEAR(0, y.infillArea, 1e-9);
    const double aeX = aw + agX + 0.15 * c.infillX, aeY = aw + agY;
    const double aboveX = above + 0.15 * c.infillAboveX;
    EXPECT_NEAR(aeX, x.effective, 1e-9);
    EXPECT_NEAR(aeY, y.effective, 1e-9);
    EXPECT_NEAR(aboveX, x.effectiveAbove, 1e-9);
    EXPECT_NEAR(above, y.effectiveAbove, 1e-9);
    EXPECT_NEAR(aeX / aboveX, x.ratio, 1e-9);
    EXPECT_NEAR(aeY / above, y.ratio, 1e-9);
    // Weak in X only: below 0.8 of the storey above, where the ratio without the walls is told as well.
    ASSERT_LT(aeX, 0.8 * aboveX);
    ASSERT_GT(aeY, 0.8 * above);
    EXPECT_NEAR((aw + agX) / above, x.ratioWithoutInfill, 1e-9);
    EXPECT_EQ(0, y.ratioWithoutInfill);
    EXPECT_EQ(1, report.weak);
    EXPECT_NEAR(aeX / aboveX, report.smallestRatio, 1e-9);
    ASSERT_GT(report.smallestRatio, 0.6);
    EXPECT_NEAR(1.25 * aeX / aboveX, report.factor, 1e-9);
    // The report sets nothing; the pass without one sets the flag and the factor.
    EXPECT_EQ(0, Flag(Storey(1), STORY_FLAG_WEAK));
    EXPECT_EQ(1.0, Parameters().m_weakStoreyFactor);
    CheckWeakStoreyB1(nullptr);
    EXPECT_EQ(1, Flag(Storey(1), STORY_FLAG_WEAK));
    EXPECT_EQ(0, Flag(Storey(0), STORY_FLAG_WEAK));
    EXPECT_NEAR(report.factor, Parameters().m_weakStoreyFactor, 1e-15);
    Parameters().m_weakStoreyFactor = 1;
    Storey(1)->m_irregularity = {};
  }
  // A wall weight of nothing stands for an unbounded one: the user's wall loads make no wall.
  Parameters().m_userBeamLoads = 1;
  Parameters().m_wallWeight = 1e-8;
  CWeakStoreyReport report;
  report.storey = 1;
  CheckWeakStoreyB1(&report);
  EXPECT_NEAR(0, report.directions[0].infillArea, 1e-12);
}

TEST_F(StoreyChecks, TheWeakestRatioFrom0_6To0_8FactorsRAndSoTheDriftLimit) {
  const double h = 3;
  Storeys(2, h);
  AddColumn(Storey(0)->GetWindow(), {0, 0}, 1.0, 1.0);
  CColumn* lower = AddColumn(Storey(1)->GetWindow(), {0, 0}, 1.0, 1.0);
  for (int32_t i = 0; i < 2; ++i) Extents(Storey(i), 0, 10, 0, 6);
  // Both storeys drift 0.0027 h: beyond 0.02 / 8 = 0.0025, within 0.02 / 7.
  Floor(Storey(1), 0, 0.0027 * h, 0, 0);
  Floor(Storey(0), 0, 2 * 0.0027 * h, 0, 0);
  Parameters().m_behaviour = 8;
  const struct {
    double side, factor;
    BYTE weak, drift;
  } cases[] = {{0.7, 0.875, 1, 0}, {0.5, 1.0, 1, 1}, {0.9, 1.0, 0, 1}, {0.6, 0.75, 1, 0}, {0.81, 1.0, 0, 1}};
  for (const auto& c : cases) {
    // A column of the storey below c.side x 1 under one of 1 x 1: the ratio is c.side in both directions.
    lower->m_xLength = c.side;
    lower->m_deltaX = c.side / 2;
    lower->FollowNodes();
    lower->RebuildGeometry();
    CheckWeakStoreyB1(nullptr);
    EXPECT_NEAR(c.factor, Parameters().m_weakStoreyFactor, 1e-12) << c.side;
    EXPECT_NEAR(8 * c.factor, GetBehaviourFactorR(), 1e-12) << c.side;
    EXPECT_EQ(c.weak, Flag(Storey(1), STORY_FLAG_WEAK)) << c.side;
    CheckStoreyDriftAndTorsion(nullptr);
    EXPECT_EQ(c.drift, Flag(Storey(1), STORY_FLAG_DRIFT)) << c.side;
  }
}

// The frame analysis runs the checks

TEST_F(StoreyChecks, TheFrameAnalysisLeavesTheFlagsTheChecksSetWhenCalledDirectly) {
  const double h = 3;
  Storeys(2, h);
  project_->m_analysisMode = 0;
  CDrawingWnd* upper = Storey(0)->GetWindow();
  CDrawingWnd* ground = Storey(1)->GetWindow();
  const Point2D corners[] = {{0, 0}, {6, 0}, {6, 5}, {0, 5}};
  // Slender columns under a large force drift beyond the limit; the upper storey has a column on the ground
  // storey's beams and a skewed one.
  for (CDrawingWnd* plan : {ground, upper}) {
    for (const Point2D& at : corners) AddColumn(plan, at, 0.25, 0.25);
    AddBeam(plan, {0, 0}, {3, 0});
    AddBeam(plan, {3, 0}, {6, 0});
    AddBeam(plan, {6, 0}, {6, 5});
    AddBeam(plan, {6, 5}, {0, 5});
    AddBeam(plan, {0, 5}, {0, 0});
  }
  AddColumn(upper, {3, 0}, 0.25, 0.25);
  CColumn* skewed = AddColumn(upper, {6, 5}, 0.3, 0.5);
  skewed->SetPlanAngle(10);
  for (CDrawingWnd* plan : {ground, upper}) Regenerate(plan);
  for (int32_t i = 0; i < 2; ++i) {
    Storey(i)->m_values[STORY_LATERAL_LOAD_X] = 40;
    Storey(i)->m_values[STORY_LATERAL_LOAD_Y] = 10;
    ComputeStoreyExtents(*Storey(i));
  }
  CFrameModel model(0);
  model.Analyse(false);
  ASSERT_NE(0, Storey(0)->m_floorDisplacements[0][0]);

  const auto snapshot = [&] {
    std::vector<uint32_t> state;
    for (int32_t i = 0; i < 2; ++i) {
      for (const BYTE flag : Storey(i)->m_irregularity) state.push_back(flag);
      ForEach<CDrawObject>(Storey(i)->GetWindow()->GetObjectTable(),
                           [&](CDrawObject* object) { state.push_back(object->HasStatus(DESIGN_ON_BEAMS)); });
    }
    return state;
  };
  const std::vector<uint32_t> afterAnalysis = snapshot();
  EXPECT_EQ(1, Flag(Storey(0), STORY_FLAG_DISCONTINUITY));
  EXPECT_EQ(1, Flag(Storey(0), STORY_FLAG_SKEW));
  EXPECT_EQ(1, Flag(Storey(1), STORY_FLAG_DRIFT));
  for (int32_t i = 0; i < 2; ++i) {
    Storey(i)->m_irregularity = {1, 1, 0, 1, 1, 1};
    ForEach<CDrawObject>(Storey(i)->GetWindow()->GetObjectTable(),
                         [](CDrawObject* object) { object->SetStatusFlags(DESIGN_ON_BEAMS, true); });
  }
  CheckColumnsOnBeams();
  CheckStoreyDriftAndTorsion(nullptr);
  EXPECT_EQ(afterAnalysis, snapshot());
}
