// What the report's sections compute alike: the equivalent earthquake load against the code's formulas worked by
// hand, a span's fixed-end forces against the textbook's, and the storeys' summed modal shear.
#include "reports/SectionComputations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/DesignSettings.h"
#include "model/ElementMeasures.h"
#include "model/Story.h"
#include "structure/Beam.h"
#include "tests/reports/ReportsFixture.h"

namespace {

class SectionComputations : public orv::testing::ReportsTest {};

TEST_F(SectionComputations, TheEquivalentEarthquakeLoadFollowsTheCode) {
  struct Case {
    const char* what;
    int32_t soilClass;
    double ta, tb;  // entered, for the defined class 5
    double R;
    double W, T1, Hn;
  } cases[] = {
      // TA 0.2, TB 0.9: T1 on the plateau, beyond TA (Ra = R), below 25 m (no top force).
      {"plateau", 4, 0, 0, 8, 1000, 0.5, 12},
      // T1 below TA: S rises, Ra rises; above 25 m the top force is 0.07 T Vt.
      {"rising", 4, 0, 0, 8, 1000, 0.1, 30},
      // T1A above 1 s: the period is 1.3 T1A, on the falling branch.
      {"falling", 4, 0, 0, 8, 1000, 0.6, 60},
      // A long period: the top force reaches 0.2 Vt, and Vt its floor of 0.10 A0 I W.
      {"capped and floored", 4, 0, 0, 10, 1000, 0.6, 120},
      // The defined class takes the entered periods.
      {"defined", 5, 0.3, 0.5, 6, 800, 0.25, 27},
      {"class 1", 1, 0, 0, 4, 500, 0.2, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProjectParameters& p = g_designSettings->m_project;
    p.m_soilClass = c.soilClass;
    p.m_ta = c.ta;
    p.m_tb = c.tb;
    p.m_behaviour = c.R;
    p.m_weakStoreyFactor = 1;
    p.m_earthquakeZone = 2;  // A0 0.3
    p.m_importance = 1.4;
    const double A0 = 0.3, I = 1.4;
    const double TA = c.soilClass == 5 ? c.ta : (c.soilClass == 1 ? 0.10 : 0.20);
    const double TB = c.soilClass == 5 ? c.tb : (c.soilClass == 1 ? 0.30 : 0.90);
    const double T1A = 0.07 * std::pow(c.Hn, 0.75);
    const double T = T1A > 1 ? 1.3 * T1A : c.T1;
    const double S = T <= TA ? 1 + 1.5 * T / TA : (T <= TB ? 2.5 : 2.5 * std::pow(TB / T, 0.8));
    const double Ra = T <= TA ? 1.5 + (c.R - 1.5) * T / TA : c.R;
    const double Vt = std::max(c.W * A0 * I * S / Ra, 0.10 * A0 * I * c.W);
    const double dFN = c.Hn < 25 ? 0 : std::min(0.07 * T * Vt, 0.2 * Vt);
    double dfn = -1, t1a = -1, vt = -1;
    CalcEquivalentEarthquakeLoad(&dfn, &t1a, c.W, c.T1, c.Hn, &vt);
    EXPECT_NEAR(T1A, t1a, 1e-12);
    EXPECT_NEAR(Vt, vt, 1e-9);
    EXPECT_NEAR(dFN, dfn, 1e-9);
  }
  // The cases reach every branch they are named for.
  g_designSettings->m_project.m_soilClass = 4;
  g_designSettings->m_project.m_behaviour = 10;
  double dfn = 0, t1a = 0, vt = 0;
  CalcEquivalentEarthquakeLoad(&dfn, &t1a, 1000, 0.6, 120, &vt);
  EXPECT_DOUBLE_EQ(0.10 * 0.3 * 1.4 * 1000, vt);
  EXPECT_DOUBLE_EQ(0.2 * vt, dfn);
}

class FixedEndForces : public orv::testing::ReportsTest {
 protected:
  void SetUp() override {
    ReportsTest::SetUp();
    beam_ = AddBeam(Storey(0)->GetWindow(), {0, 0}, {6, 0});
  }
  CBeam* beam_ = nullptr;
};

TEST_F(FixedEndForces, PointLoadsFollowTheTextbook) {
  const int32_t slab = 4711;
  // 2 t dead at 1.5 m and 3 t live at 4 m of a 6 m span; a load of another key and loads at the supports.
  beam_->SetPointLoads({{1.5f, 2.0f, slab, 0},
                        {4.0f, 3.0f, slab, 1},
                        {3.0f, 7.0f, slab + 1, 0},
                        {0.0f, 5.0f, slab, 0},
                        {6.0f, 5.0f, slab, 1}});
  const double L = 6;
  struct Load {
    double P, a;
  };
  const auto expect = [&](const BeamEndForceSet& set, std::vector<Load> loads) {
    double m1 = 0, m2 = 0, v1 = 0, v2 = 0, total = 0;
    for (const Load& load : loads) {
      const double a = load.a, b = L - a, P = load.P;
      const double mi = P * a * b * b / (L * L), mj = -P * a * a * b / (L * L);
      m1 += mi;
      m2 += mj;
      v1 += P * b / L + (mi + mj) / L;
      v2 += P * a / L - (mi + mj) / L;
      total += P;
    }
    EXPECT_NEAR(m1, set.m1, 1e-12);
    EXPECT_NEAR(m2, set.m2, 1e-12);
    EXPECT_NEAR(v1, set.v1, 1e-12);
    EXPECT_NEAR(v2, set.v2, 1e-12);
    EXPECT_NEAR(total, set.pointTotal, 1e-12);
    EXPECT_NEAR((v1 + v2) / L, set.q, 1e-12);
    // The shears carry the loads.
    EXPECT_NEAR(total, set.v1 + set.v2, 1e-12);
  };
  BeamFixedEndForces inside;
  CalcBeamFixedEndForces(beam_, slab, L, &inside, false);
  expect(inside.dead, {{2, 1.5}});
  expect(inside.live, {{3, 4}});
  EXPECT_DOUBLE_EQ(4.0, inside.lastPosition);
  // With the ends, the loads on the supports count as well.
  BeamFixedEndForces ends;
  CalcBeamFixedEndForces(beam_, slab, L, &ends, true);
  expect(ends.dead, {{2, 1.5}, {5, 0}});
  expect(ends.live, {{3, 4}, {5, 6}});
  EXPECT_DOUBLE_EQ(6.0, ends.lastPosition);
  // A key without records gives nothing.
  BeamFixedEndForces none;
  CalcBeamFixedEndForces(beam_, 99, L, &none, true);
  EXPECT_EQ(0, none.dead.m1);
  EXPECT_EQ(0, none.live.v2);
  EXPECT_EQ(0, none.lastPosition);
}

TEST_F(FixedEndForces, UniformLoadsAreTheWallsAndTheSelfWeight) {
  const double L = 5;
  g_designSettings->m_project.m_userBeamLoads = 1;
  beam_->m_wallLoad = 1200;  // kg/m
  BeamFixedEndForces wall;
  CalcBeamFixedEndForces(beam_, 0, L, &wall, false);
  EXPECT_NEAR(1.2 * L * L / 12, wall.dead.m1, 1e-12);
  EXPECT_NEAR(-1.2 * L * L / 12, wall.dead.m2, 1e-12);
  EXPECT_NEAR(1.2 * L / 2, wall.dead.v1, 1e-12);
  EXPECT_NEAR(1.2, wall.dead.q, 1e-12);
  EXPECT_EQ(0, wall.live.m1);
  // The self weight: the beam's concrete (its span by its section) times 2.5 t/m3, spread over the span.
  beam_->m_height = 0.5;
  BeamFixedEndForces self;
  CalcBeamFixedEndForces(beam_, beam_->GetHandle(), L, &self, false);
  const double weight = MemberSpanLength(beam_) * 0.25 * 0.5 * 2.5;
  EXPECT_GT(weight, 0);
  EXPECT_NEAR(weight * L / 12, self.dead.m1, 1e-12);
  EXPECT_NEAR(weight / 2, self.dead.v2, 1e-12);
  // Taken from the walls instead, key 0 is an ordinary key of point loads.
  g_designSettings->m_project.m_userBeamLoads = 0;
  beam_->SetPointLoads({{2.0f, 1.0f, 0, 0}});
  BeamFixedEndForces walls;
  CalcBeamFixedEndForces(beam_, 0, L, &walls, false);
  EXPECT_NEAR(1.0 * 2 * 9 / 25, walls.dead.m1, 1e-7);
}

TEST_F(FixedEndForces, ASpanOfNoLengthCarriesNothing) {
  g_designSettings->m_project.m_userBeamLoads = 1;
  beam_->m_wallLoad = 1200;
  beam_->SetPointLoads({{0.0f, 2.0f, 7, 0}});
  for (int32_t key : {0, 7, beam_->GetHandle()}) {
    SCOPED_TRACE(key);
    BeamFixedEndForces forces;
    forces.dead.m1 = 99;
    CalcBeamFixedEndForces(beam_, key, 0.0, &forces, true);
    for (const BeamEndForceSet* set : {&forces.dead, &forces.live})
      for (double value : {set->m1, set->m2, set->v1, set->v2, set->pointTotal, set->q}) EXPECT_EQ(0, value);
  }
}

TEST_F(SectionComputations, TheModalShearSumsTheStoreysDynamicForces) {
  AddStorey("2. KAT");
  Storey(0)->m_quakeX.m_values = {5, 3.5};
  Storey(1)->m_quakeX.m_values = {4, 2.25};
  Storey(1)->m_quakeY.m_values = {9, 1.5};
  EXPECT_DOUBLE_EQ(5.75, SumStoreyModalShear(0));
  EXPECT_DOUBLE_EQ(1.5, SumStoreyModalShear(1));
}

}  // namespace
