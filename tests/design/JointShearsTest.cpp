// The shear of beam-column joints against Ve = 1.25 fyk (As1 + As2) Q − Vcol and the limits 0.60 (confined) or
// 0.45 bj h fcd worked in the test, with a beam running on through the joint counted once, and the joint width of
// columns and beams of several shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "design/CodeChecks.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "tests/design/QuakeChecksFixture.h"

namespace {

// C20 and S420: fcd 200 / 1.5 kg/cm2, fyk 4.2 t/cm2.
constexpr double kJointFcd = 200 / 1.5, kFyk = 4.2;

class JointShears : public orv::testing::QuakeChecksTest {
 protected:
  // A 40 x 40 column in the lower storey with one above it, and 30 x 60 beams of 4 20 mm bars on top and 3 below
  // running through the joint along x; along y too for a cross, wider then so that they confine the joint.
  struct Joint {
    CColumn* column = nullptr;
    CColumn* above = nullptr;
    CBeam* left = nullptr;
    CBeam* right = nullptr;
  };
  Joint JointAt(double x, bool cross) {
    Joint j;
    j.column = ColumnAt(1, {x, 0}, 0.4);
    j.above = ColumnAt(0, {x, 0}, 0.4);
    const double w = cross ? 0.35 : 0.3;
    j.left = BeamAt(1, {x - 5, 0}, {x, 0}, w);
    j.right = BeamAt(1, {x, 0}, {x + 5, 0}, w);
    BeamBars(j.left, 4, 3, 20);
    BeamBars(j.right, 4, 3, 20);
    if (cross) {
      BeamBars(BeamAt(1, {x, -5}, {x, 0}, w), 4, 3, 20);
      BeamBars(BeamAt(1, {x, 0}, {x, 5}, w), 4, 3, 20);
    }
    // Column shears that no beam overcomes, unless a case says otherwise.
    for (int32_t c = 0; c < 4; ++c) {
      for (int32_t row : {6, 8}) j.column->SetResultValue(row, c, 1000);
      for (int32_t row : {0, 2}) j.above->SetResultValue(row, c, 1000);
    }
    return j;
  }
  // The steels of the two senses: the left beam ends at the joint (its top, then its bottom, at its end), the right
  // one starts there (its bottom, then its top, at its start).
  static void Steels(const Joint& j, double& g, double& f) {
    constexpr int32_t kBottom = MEMBER_FACE_TOP + 1;
    g = CalcBeamProvidedSteel(j.left, MEMBER_PLACE_END, MEMBER_FACE_TOP) +
        CalcBeamProvidedSteel(j.right, MEMBER_PLACE_START, kBottom);
    f = CalcBeamProvidedSteel(j.left, MEMBER_PLACE_END, kBottom) +
        CalcBeamProvidedSteel(j.right, MEMBER_PLACE_START, MEMBER_FACE_TOP);
  }
};

}  // namespace

TEST_F(JointShears, TheBeamsSteelLessTheColumnShearAgainstTheJointsLimitSetsTheBitJustOverAndNotJustUnder) {
  Storeys(2, 3);
  ASSERT_NEAR(kJointFcd, GetColumnFcd(), 1e-9);
  ASSERT_NEAR(kFyk * 1000, GetBeamSteelFyk(), 1e-9);
  // The column shear is the smaller of the column's own (c6 along the beam at 0 degrees) and the one above's (c0).
  struct Case {
    const char* what;
    double margin;  // Ve − Vmax
    bool ownGoverns;
  };
  const Case cases[] = {{"just over, the own shear smaller", 0.5, true},
                        {"just under, the own shear smaller", -0.5, true},
                        {"just over, the shear above smaller", 0.5, false},
                        {"just under, the shear above smaller", -0.5, false}};
  std::vector<Joint> joints;
  for (size_t i = 0; i < std::size(cases); ++i) joints.push_back(JointAt(20.0 * i, false));
  for (int32_t storey : {0, 1}) Regenerate(storey);
  // bj = min(2 x 0.2, 0.3 + 0.4) = 0.4 m and h = 0.4 m; an open joint: 0.45 x 0.4 x 0.4 m2 x fcd.
  const double vmax = 0.45 * 0.4 * 0.4 * 1e4 * kJointFcd / 1000;
  ASSERT_NEAR(96, vmax, 1e-9);
  double g = 0, f = 0;
  Steels(joints[0], g, f);
  const double drive = 1.25 * kFyk * std::max(g, f);  // the earthquake along x pulls the x beams fully (Q = 1)
  ASSERT_GT(drive - vmax, 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const double vcol = drive - vmax - cases[i].margin;
    const Joint& j = joints[i];
    ASSERT_FALSE(IsJointConfined(j.column, j.column->GetNode(0)));
    (cases[i].ownGoverns ? j.column : j.above)->SetResultValue(cases[i].ownGoverns ? 6 : 0, 1, vcol);
    j.column->SetStatusFlags(DESIGN_JOINT_SHEAR, true);  // stale
  }
  CheckJointShears();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].margin > 0, joints[i].column->HasStatus(DESIGN_JOINT_SHEAR)) << cases[i].what;

  // The report: one entry for the beam running through, the four cases with Q = 1 for the X cases and 0 for Y.
  CJointShearReport report;
  CheckJointShear(joints[0].column, &report);
  ASSERT_EQ(1, report.m_count);
  EXPECT_EQ(0, report.m_confined);
  const CJointShearReport::Entry& e = report.m_entries[0];
  EXPECT_NEAR(0.4, e.m_width, 1e-9);
  EXPECT_NEAR(0.4, e.m_depth, 1e-9);
  EXPECT_NEAR(g, e.m_steel1, 1e-9);
  EXPECT_NEAR(f, e.m_steel2, 1e-9);
  EXPECT_NEAR(vmax, e.m_maxShear, 1e-6);
  const double vcol = joints[0].column->GetResultValue(6, 1);
  EXPECT_NEAR(vcol, e.m_columnShear[1], 1e-12);
  EXPECT_NEAR(1.25 * kFyk * g - vcol, e.m_shear1[1], 1e-9);
  EXPECT_NEAR(1.25 * kFyk * f - vcol, e.m_shear2[1], 1e-9);
  EXPECT_NEAR(-1000, e.m_shear1[2], 1e-9);
  EXPECT_NEAR(-1000, e.m_shear2[3], 1e-9);
  EXPECT_TRUE(joints[0].column->HasStatus(DESIGN_JOINT_SHEAR));  // the report leaves the bit alone
}

TEST_F(JointShears, AConfinedJointTakesSixtyPercentAndEachBeamPairIsCountedOnce) {
  Storeys(2, 3);
  const Joint open = JointAt(0, false);
  const Joint confined = JointAt(20, true);
  for (int32_t storey : {0, 1}) Regenerate(storey);
  ASSERT_TRUE(IsJointConfined(confined.column, confined.column->GetNode(0)));
  double g = 0, f = 0;
  Steels(confined, g, f);
  // 0.45 and 0.60 x 0.4 x 0.4 m2 x fcd: 96 and 128 t; a drive of 106 t breaks only the open joint.
  const double open45 = 96, confined60 = 0.60 * 0.4 * 0.4 * 1e4 * kJointFcd / 1000;
  ASSERT_NEAR(128, confined60, 1e-9);
  for (const Joint* j : {&open, &confined}) {
    double gj = 0, fj = 0;
    Steels(*j, gj, fj);
    j->column->SetResultValue(6, 0, 1.25 * kFyk * std::max(gj, fj) - (open45 + 10));
  }
  CheckJointShears();
  EXPECT_TRUE(open.column->HasStatus(DESIGN_JOINT_SHEAR));
  EXPECT_FALSE(confined.column->HasStatus(DESIGN_JOINT_SHEAR));
  CJointShearReport report;
  CheckJointShear(confined.column, &report);
  EXPECT_EQ(1, report.m_confined);
  ASSERT_EQ(2, report.m_count);
  for (int32_t i = 0; i < 2; ++i) EXPECT_NEAR(confined60, report.m_entries[i].m_maxShear, 1e-6) << i;
  // Under the old code or with normal ductility no joint is flagged.
  for (int32_t edition : {0, 1}) {
    project_->m_codeEdition = edition;
    project_->m_ductilityLevel = edition == 0 ? 1 : 0;
    open.column->SetStatusFlags(DESIGN_JOINT_SHEAR, true);
    CheckJointShears();
    EXPECT_FALSE(open.column->HasStatus(DESIGN_JOINT_SHEAR)) << edition;
  }
}

TEST_F(JointShears, TheJointWidthIsTheSmallerOfTwiceTheNearerFaceAndTheBeamWidthPlusTheDepth) {
  Storeys(1, 3);
  plan_ = Plan(0);
  // 60 cm along x, 30 cm along y, centred on its node.
  CColumn* column = AddRectangle({0, 0}, 0.6, 0.3, 0.3, 0.15);
  struct Case {
    const char* what;
    Point2D a, b;
    double w;
    double width, depth;
  };
  const Case cases[] = {
      {"along x", {0, 0}, {5, 0}, 0.25, std::min(2 * 0.15, 0.25 + 0.6), 0.6},
      {"along y", {0, 0}, {0, 5}, 0.25, std::min(2 * 0.3, 0.25 + 0.3), 0.3},
      {"along x, 10 cm off the centre", {0, 0.1}, {5, 0.1}, 0.25, std::min(2 * 0.05, 0.25 + 0.6), 0.6},
      {"wide, along y", {0, -5}, {0, 0}, 1.0, std::min(2 * 0.3, 1.0 + 0.3), 0.3},
  };
  for (const Case& c : cases) {
    CBeam* beam = BeamAt(0, c.a, c.b, c.w);
    double width = 0, depth = 0;
    CalcJointWidth(column, beam, width, depth);
    EXPECT_NEAR(c.width, width, 1e-9) << c.what;
    EXPECT_NEAR(c.depth, depth, 1e-9) << c.what;
  }
}
