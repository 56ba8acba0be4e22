// The strong-column rule at joints whose beam and column capacities the test takes from the capacity routines and
// sums by hand, the storeys' alpha ratios against Vis / Vik worked in the test, the storey sums of the column forces,
// and the redesign of exactly the members that meet the rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/Bars.h"
#include "design/CodeChecks.h"
#include "design/Materials.h"
#include "design/Rules.h"
#include "design/Runs.h"
#include "design/Section.h"
#include "structure/PanelColumn.h"
#include "tests/design/QuakeChecksFixture.h"

namespace {

constexpr double kStrongColumnChecksTestPi = 3.14159265358979323846;
constexpr double kDeg = kStrongColumnChecksTestPi / 180;
constexpr uint32_t kLower1 = DESIGN_WEAK_COLUMN_LOWER_1, kLower2 = DESIGN_WEAK_COLUMN_LOWER_2;
constexpr uint32_t kUpper1 = DESIGN_WEAK_COLUMN_UPPER_1, kUpper2 = DESIGN_WEAK_COLUMN_UPPER_2;
constexpr uint32_t kAllWeak = kLower1 | kLower2 | kUpper1 | kUpper2;

// 0.10 Ac fck of a 40 x 40 column of C20: 0.1 x 1600 cm2 x 0.2 t/cm2.
constexpr double kLimit40 = 0.1 * 1600 * 0.2;

class StrongColumn : public orv::testing::QuakeChecksTest {
 protected:
  // A joint at x: a 40 x 40 column in the lower storey (1) with one above it (when asked), 4 14 mm corner bars each,
  // axial forces given, and a 30 x 70 beam of 6 20 mm bars top and bottom leaving the joint at the angle.
  struct Joint {
    CColumn* column = nullptr;
    CColumn* above = nullptr;
    CBeam* beam = nullptr;
  };
  Joint JointAt(double x, double angle, bool withAbove = true, double nOwn = 100, double nAbove = 100) {
    Joint joint;
    joint.column = ColumnAt(1, {x, 0}, 0.4);
    CornerBars(joint.column, 4, 14);
    AxialForce(joint.column, nOwn);
    if (withAbove) {
      joint.above = ColumnAt(0, {x, 0}, 0.4);
      CornerBars(joint.above, 4, 14);
      AxialForce(joint.above, nAbove);
    }
    joint.beam = BeamAt(1, {x, 0}, {x + 5 * std::cos(angle * kDeg), 5 * std::sin(angle * kDeg)}, 0.3, 0.7);
    BeamBars(joint.beam, 6, 6, 20);
    return joint;
  }
  void Build() {
    Regenerate(0);
    Regenerate(1);
  }
  static double ColumnMr(const CColumn* column, int32_t axis) {
    return CalcColumnMomentCapacity(*column, axis, false) * 0.01;
  }
  // The larger of the beam's two capacities at its first end.
  static double BeamMr(CBeam* beam) {
    return std::max(CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP, true, false),
                    CalcBeamMomentCapacity(*beam, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM, true, false));
  }
};

}  // namespace

TEST_F(StrongColumn, ABeamJustStrongerThanTheColumnsFlagsTheJointInItsDirectionAndJustWeakerDoesNot) {
  Storeys(2, 3);
  // Every section is the same: the capacities of a probe joint serve all of them.
  const Joint probe = JointAt(-20, 45);
  Build();
  const double mrBeam = BeamMr(probe.beam);
  // A square column's principal angle is 0: direction 1 is the y axis, direction 2 the x axis. A beam at angle a
  // brings c = sin a in direction 1 and cos a in direction 2, on the positive side of both: max(S1, S2) = c Mr.
  const double columns[2] = {ColumnMr(probe.column, 0) + ColumnMr(probe.above, 0),
                             ColumnMr(probe.column, 1) + ColumnMr(probe.above, 1)};
  const double ratio[2] = {columns[0] / (1.2 * mrBeam), columns[1] / (1.2 * mrBeam)};
  ASSERT_LT(ratio[0], 0.9);
  ASSERT_LT(ratio[1], 0.9);
  struct Case {
    const char* what;
    double angle;
  };
  const Case cases[] = {
      {"direction 1 just over", std::asin(ratio[0] * 1.01) / kDeg},
      {"direction 1 just under", std::asin(ratio[0] * 0.99) / kDeg},
      {"direction 2 just over", std::acos(ratio[1] * 1.01) / kDeg},
      {"direction 2 just under", std::acos(ratio[1] * 0.99) / kDeg},
  };
  std::vector<Joint> joints;
  for (size_t i = 0; i < std::size(cases); ++i) joints.push_back(JointAt(20.0 * (i + 1), cases[i].angle));
  Build();
  CheckWeakColumns();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const double a = cases[i].angle * kDeg;
    const bool weak1 = 1.2 * mrBeam * std::sin(a) > columns[0];
    const bool weak2 = 1.2 * mrBeam * std::cos(a) > columns[1];
    const Joint& j = joints[i];
    EXPECT_EQ(weak1, j.column->HasStatus(kLower1)) << cases[i].what;
    EXPECT_EQ(weak2, j.column->HasStatus(kLower2)) << cases[i].what;
    EXPECT_EQ(weak1, j.above->HasStatus(kUpper1)) << cases[i].what;
    EXPECT_EQ(weak2, j.above->HasStatus(kUpper2)) << cases[i].what;
    // The column is the lower one at this joint, the one above the upper one.
    EXPECT_FALSE(j.column->HasStatus(kUpper1 | kUpper2)) << cases[i].what;
    EXPECT_FALSE(j.above->HasStatus(kLower1 | kLower2)) << cases[i].what;
    EXPECT_EQ(!weak1 && !weak2, j.column->MeetsStrongColumnRule()) << cases[i].what;
    EXPECT_EQ(weak1 || weak2, j.column->IsWeakAtTop()) << cases[i].what;
    EXPECT_EQ(weak1 || weak2, j.above->IsWeakAtBottom()) << cases[i].what;
  }
  EXPECT_TRUE(joints[0].column->HasStatus(kLower1));
  EXPECT_FALSE(joints[1].column->HasStatus(kLower1));
  EXPECT_TRUE(joints[2].column->HasStatus(kLower2));
  EXPECT_FALSE(joints[3].column->HasStatus(kLower2));
}

TEST_F(StrongColumn, TopStoreyColumnsAndLightlyLoadedJointsAreNeverWeakAndEveryRunStartsClean) {
  Storeys(2, 3);
  struct Case {
    const char* what;
    bool above;
    double nOwn, nAbove;
    bool weak;
  };
  const Case cases[] = {
      {"nothing above", false, 100, 0, false},
      {"both at most 0.10 Ac fck", true, 0.95 * kLimit40, 0.95 * kLimit40, false},
      {"the one above over it", true, 0.95 * kLimit40, 1.05 * kLimit40, true},
      {"the own one over it", true, 1.05 * kLimit40, 0.95 * kLimit40, true},
  };
  std::vector<Joint> joints;
  for (size_t i = 0; i < std::size(cases); ++i)
    joints.push_back(JointAt(20.0 * i, 45, cases[i].above, cases[i].nOwn, cases[i].nAbove));
  // A top-storey column under the same beams.
  CColumn* top = ColumnAt(0, {100, 0}, 0.4);
  CornerBars(top, 4, 14);
  AxialForce(top, 100);
  BeamBars(BeamAt(0, {100, 0}, {104, 3}, 0.3, 0.7), 6, 6, 20);
  // Stale bits of an earlier run go.
  top->SetStatusFlags(kAllWeak, true);
  joints[0].column->SetStatusFlags(kAllWeak, true);
  Build();
  CheckWeakColumns();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].weak, joints[i].column->HasStatus(kLower1 | kLower2)) << cases[i].what;
    if (joints[i].above) {
      EXPECT_EQ(cases[i].weak, joints[i].above->HasStatus(kUpper1 | kUpper2)) << cases[i].what;
    }
  }
  EXPECT_FALSE(joints[0].column->HasStatus(kAllWeak));
  EXPECT_FALSE(top->HasStatus(kAllWeak));
  // Under the old code, or with normal ductility, no bit at all.
  for (int32_t edition : {0, 1}) {
    project_->m_codeEdition = edition;
    project_->m_ductilityLevel = edition == 0 ? 1 : 0;
    CheckWeakColumns();
    for (const Joint& j : joints) {
      EXPECT_FALSE(j.column->HasStatus(kAllWeak)) << edition;
      if (j.above) {
        EXPECT_FALSE(j.above->HasStatus(kAllWeak)) << edition;
      }
    }
  }
}

TEST_F(StrongColumn, AReportRecordReceivesTheCapacitiesSumsAndForcesOfBothSidesAndNoBitIsSet) {
  Storeys(2, 3);
  // Beams along the x axis (direction 2) on both sides, with different bars top and bottom, and one along +y.
  CColumn* column = ColumnAt(1, {0, 0}, 0.4);
  CColumn* above = ColumnAt(0, {0, 0}, 0.4);
  for (CColumn* c : {column, above}) CornerBars(c, 4, 16);
  AxialForce(column, 80);
  AxialForce(above, 40);
  CBeam* right = BeamAt(1, {0, 0}, {5, 0});
  CBeam* left = BeamAt(1, {-5, 0}, {0, 0});
  CBeam* up = BeamAt(1, {0, 0}, {0, 5});
  BeamBars(right, 6, 3, 20);
  BeamBars(left, 4, 2, 20);
  BeamBars(up, 5, 3, 16);
  Build();
  // Capacities at the joint: right and up start there, left ends there.
  const auto mr = [](CBeam* beam, int32_t position, int32_t face) {
    return CalcBeamMomentCapacity(*beam, position, face, true, false);
  };
  const double rightTop = mr(right, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP);
  const double rightBottom = mr(right, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM);
  const double leftTop = mr(left, BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_TOP);
  const double leftBottom = mr(left, BEAM_POSITION_RIGHT_SUPPORT, BEAM_FACE_BOTTOM);
  const double upTop = mr(up, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_TOP);
  const double upBottom = mr(up, BEAM_POSITION_LEFT_SUPPORT, BEAM_FACE_BOTTOM);
  column->SetStatusFlags(kUpper2, true);  // a bit the report must leave as it is

  CStrongColumnReport report;
  report.m_demand[0] = 99;  // filled afresh
  CheckWeakColumnMember(column, &report);
  // Direction 1 (y): the beam up on the positive side, the x beams square to it (c = 0).
  const CStrongColumnReport::Direction& one = report.m_directions[0];
  EXPECT_NEAR(upBottom, one.m_positiveBottom, 1e-9);
  EXPECT_NEAR(upTop, one.m_positiveTop, 1e-9);
  EXPECT_NEAR(0, one.m_negativeTop, 1e-9);
  EXPECT_NEAR(0, one.m_negativeBottom, 1e-9);
  EXPECT_NEAR(1.2 * std::max(upBottom, upTop), report.m_demand[0], 1e-9);
  // Direction 2 (x): right positive, left negative; S1 = right bottom + left top, S2 = right top + left bottom.
  const CStrongColumnReport::Direction& two = report.m_directions[1];
  EXPECT_NEAR(rightBottom, two.m_positiveBottom, 1e-9);
  EXPECT_NEAR(rightTop, two.m_positiveTop, 1e-9);
  EXPECT_NEAR(leftTop, two.m_negativeTop, 1e-9);
  EXPECT_NEAR(leftBottom, two.m_negativeBottom, 1e-9);
  EXPECT_NEAR(1.2 * std::max(rightBottom + leftTop, rightTop + leftBottom), report.m_demand[1], 1e-9);
  for (int32_t d = 0; d < 2; ++d) {
    EXPECT_NEAR(ColumnMr(column, d), report.m_directions[d].m_capacityOwn, 1e-12) << d;
    EXPECT_NEAR(ColumnMr(above, d), report.m_directions[d].m_capacityAbove, 1e-12) << d;
    EXPECT_GT(report.m_directions[d].m_capacityOwn, 0) << d;
  }
  // The result tables keep floats.
  EXPECT_NEAR(80, report.m_axialOwn, 1e-4);
  EXPECT_NEAR(40, report.m_axialAbove, 1e-4);
  EXPECT_NEAR(kLimit40, report.m_limitOwn, 1e-9);
  EXPECT_NEAR(kLimit40, report.m_limitAbove, 1e-9);
  EXPECT_EQ(1, report.m_columnAbove);
  EXPECT_EQ(kUpper2, column->m_statusFlags & kAllWeak);
  EXPECT_FALSE(above->HasStatus(kAllWeak));

  // The top storey's column: nothing above, the record still filled.
  CheckWeakColumnMember(above, &report);
  EXPECT_EQ(0, report.m_columnAbove);
  EXPECT_EQ(0, report.m_directions[0].m_capacityAbove);
  EXPECT_NEAR(ColumnMr(above, 0), report.m_directions[0].m_capacityOwn, 1e-12);
}

TEST_F(StrongColumn, AShortPanelGetsItsBitsThroughItsTemporaryColumnAndPassesThemToThePanelAbove) {
  Storeys(2, 3);
  // 1.2 m by 25 cm: shorter than 7 times its thickness.
  CBeam* lower = PanelAt(1, {0, 0}, {1.2, 0});
  CBeam* upper = PanelAt(0, {0, 0}, {1.2, 0});
  for (CBeam* panel : {lower, upper}) {
    ASSERT_TRUE(panel->PanelActsAsColumn());
    PanelBars(panel, 4, 12);
    AxialForce(panel, 150);
  }
  CBeam* beam = BeamAt(1, {1.2, 0}, {1.2, 5}, 0.3, 0.8);
  BeamBars(beam, 8, 8, 22);
  Build();
  CColumn lowerColumn(lower->GetWindow()), upperColumn(upper->GetWindow());
  MakeColumnFromPanel(lower, &lowerColumn);
  MakeColumnFromPanel(upper, &upperColumn);
  // The panel's column is long in x: its principal angle is 90, so direction 1 is x and direction 2 is y, along the
  // beam.
  ASSERT_NEAR(90, lowerColumn.GetPrincipalAngle(), 1e-9);
  const double demand = 1.2 * BeamMr(beam);
  const bool weak[2] = {false, demand > ColumnMr(&lowerColumn, 1) + ColumnMr(&upperColumn, 1)};
  ASSERT_TRUE(weak[1]);
  // Over 0.10 Ac fck: 0.1 x 1.2 x 0.25 m2 x 1e4 x 0.2 t/cm2 = 60 t.
  ASSERT_GT(150, 0.1 * 1.2 * 0.25 * 1e4 * 0.2);
  lower->SetStatusFlags(kUpper1, true);  // stale
  CheckWeakColumns();
  EXPECT_EQ(kLower2, lower->m_statusFlags & kAllWeak);
  EXPECT_EQ(kUpper2, upper->m_statusFlags & kAllWeak);
  // The member routine answers for the panel through the same column.
  CStrongColumnReport report;
  CheckWeakColumnMember(lower, &report);
  EXPECT_EQ(1, report.m_columnAbove);
  EXPECT_NEAR(demand, report.m_demand[1], 1e-9);
  EXPECT_NEAR(ColumnMr(&upperColumn, 1), report.m_directions[1].m_capacityAbove, 1e-12);
}

// Alpha ratios

namespace {

class AlphaRatios : public orv::testing::QuakeChecksTest {
 protected:
  // Top shears c6 and c8 of a member in the four earthquake cases.
  template <typename Member>
  static void TopShears(Member* member, const double (&c6)[4], const double (&c8)[4]) {
    for (int32_t j = 0; j < 4; ++j) {
      member->SetResultValue(6, j, c6[j]);
      member->SetResultValue(8, j, c8[j]);
    }
  }
};

}  // namespace

TEST_F(AlphaRatios, EachCaseIsTheShareOfTheStoreyShearThatTheStrongMembersCarry) {
  Storeys(2, 3);
  // Storey 1: columns meeting the rule (a), weak and heavily loaded (b), weak but lightly loaded (c); a column acting
  // as a wall; a panel; a short panel that is weak and heavily loaded.
  CColumn* a = ColumnAt(1, {0, 0}, 0.4);
  CColumn* b = ColumnAt(1, {10, 0}, 0.4);
  CColumn* c = ColumnAt(1, {20, 0}, 0.4);
  plan_ = Plan(1);
  CColumn* wall = AddRectangle({30, 0}, 3.0, 0.3, 1.5, 0.15);
  ASSERT_TRUE(wall->ActsAsPanel());
  CBeam* panel = PanelAt(1, {40, 0}, {44, 0});
  CBeam* shortPanel = PanelAt(1, {50, 0}, {51.2, 0});
  ASSERT_FALSE(panel->PanelActsAsColumn());
  ASSERT_TRUE(shortPanel->PanelActsAsColumn());
  Regenerate(1);
  AxialForce(a, 100);
  AxialForce(b, 100);
  AxialForce(c, 0.5 * kLimit40);
  AxialForce(shortPanel, 100);  // above 0.1 x 3000 cm2 x 0.2 = 60 t
  for (CDrawObject* weak : std::initializer_list<CDrawObject*>{b, c, shortPanel}) weak->SetStatusFlags(kLower1, true);
  TopShears(a, {1, 2, 3, 4}, {0.5, 0.5, 0.25, 0.25});
  TopShears(b, {2, 1, 4, 3}, {1, 1, 1, 1});
  TopShears(c, {0.3, 0.6, 0.9, 1.2}, {0.7, 0.1, 0.2, 0.3});
  TopShears(wall, {0.2, 0.3, 0.4, 0.5}, {5, 6, 7, 8});
  TopShears(panel, {0.1, 0.2, 0.3, 0.4}, {9, 8, 7, 6});
  TopShears(shortPanel, {0.6, 0.5, 0.4, 0.3}, {3, 2, 1, 4});
  // The storey above carries no shear at all.
  project_->GetStory(0)->m_strongColumnRatios = {0.5, 0.5, 0.5, 0.5};

  // Terms of cases 0, 1: |c6 cos| + |c8 sin|; of cases 2, 3: |c6 sin| + |c8 cos|. The square columns stand at 0
  // degrees, the wall (long in x) at 90, the panels at their plan angle 0 plus 90, as their frame members do.
  const auto terms = [](double c6, double c8, double angle, int32_t j) {
    const double co = std::cos(angle * kDeg), si = std::sin(angle * kDeg);
    return j < 2 ? std::fabs(c6 * co) + std::fabs(c8 * si) : std::fabs(c6 * si) + std::fabs(c8 * co);
  };
  double vis[4], vik[4];
  for (int32_t j = 0; j < 4; ++j) {
    const auto of = [&](const auto* m, double angle) {
      return terms(m->GetResultValue(6, j), m->GetResultValue(8, j), angle, j);
    };
    const double strong = of(a, 0) + of(c, 0) + of(wall, 90) + of(panel, 90);
    vis[j] = strong;
    vik[j] = strong + of(b, 0) + of(shortPanel, 90);
  }
  // A wall along x carries its in-plane shear c8 in the X cases.
  EXPECT_NEAR(9, terms(0.1, 9, 90, 0), 1e-12);

  CalcStoreyAlphaRatios(nullptr);
  for (int32_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(vis[j] / vik[j], project_->GetStory(1)->m_strongColumnRatios[static_cast<size_t>(j)], 1e-6) << j;
    EXPECT_LT(project_->GetStory(1)->m_strongColumnRatios[static_cast<size_t>(j)], 1) << j;
    EXPECT_EQ(1.0, project_->GetStory(0)->m_strongColumnRatios[static_cast<size_t>(j)]) << j;
  }
  // The report of the storey gives Vis and Vik and leaves the ratios alone.
  project_->GetStory(1)->m_strongColumnRatios = {0.5, 0.5, 0.5, 0.5};
  CAlphaRatioReport report;
  report.m_storey = 1;
  CalcStoreyAlphaRatios(&report);
  EXPECT_EQ(1, report.m_storey);
  for (int32_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(vis[j], report.m_strongShear[j], 1e-5) << j;
    EXPECT_NEAR(vik[j], report.m_totalShear[j], 1e-5) << j;
    EXPECT_NEAR(vis[j] / vik[j], report.m_ratio[j], 1e-6) << j;
    EXPECT_EQ(0.5, project_->GetStory(1)->m_strongColumnRatios[static_cast<size_t>(j)]) << j;
  }
  // Under the old code or with normal ductility every ratio is 1.0.
  for (int32_t edition : {0, 1}) {
    project_->m_codeEdition = edition;
    project_->m_ductilityLevel = edition == 0 ? 1 : 0;
    project_->GetStory(1)->m_strongColumnRatios = {0.5, 0.5, 0.5, 0.5};
    CalcStoreyAlphaRatios(nullptr);
    for (double ratio : project_->GetStory(1)->m_strongColumnRatios) EXPECT_EQ(1.0, ratio) << edition;
  }
}

TEST_F(AlphaRatios, CountingAsStrongIsMeetingTheRuleOrCarryingATenthOfFckAcAtMost) {
  Storeys(1, 3);
  CColumn* column = ColumnAt(0, {0, 0}, 0.4);
  struct Case {
    uint32_t bits;
    double n;
    bool strong;
  };
  const Case cases[] = {{0, 100, true},
                        {kLower1, 100, false},
                        {kUpper2, 100, false},
                        {kLower2, 0.99 * kLimit40, true},
                        {kUpper1, 1.01 * kLimit40, false}};
  for (const Case& c : cases) {
    column->SetStatusFlags(kAllWeak, false);
    column->SetStatusFlags(c.bits, true);
    AxialForce(column, c.n);
    EXPECT_EQ(c.strong, column->CountsAsStrong()) << c.bits << " " << c.n;
  }
}

TEST_F(AlphaRatios, TheStoreySumsOfColumnForcesTurnEachMemberByItsAngle) {
  Storeys(1, 3);
  CColumn* column = ColumnAt(0, {0, 0}, 0.4);
  plan_ = Plan(0);
  CColumn* turned = AddRectangle({10, 0}, 0.6, 0.3, 0.3, 0.15, 30);  // principal angle 30 + 90, turned to 300
  CBeam* panel = PanelAt(0, {20, 0}, {24, 0});
  Regenerate(0);
  ASSERT_NEAR(300, turned->GetPrincipalAngle(), 1e-9);
  const auto moments = [](auto* member, double m3, double m5) {
    member->SetResultValue(3, 2, m3);
    member->SetResultValue(5, 2, m5);
  };
  moments(column, 2, -1);
  moments(turned, 3, 4);
  moments(panel, -5, 1);
  // X term |m3 cos − m5 sin|, Y term |m5 cos + m3 sin|; the panel at its plan angle plus 90.
  const auto x = [](double m3, double m5, double a) {
    return std::fabs(m3 * std::cos(a * kDeg) - m5 * std::sin(a * kDeg));
  };
  const auto y = [](double m3, double m5, double a) {
    return std::fabs(m5 * std::cos(a * kDeg) + m3 * std::sin(a * kDeg));
  };
  const double wallX = x(-5, 1, 90), wallY = y(-5, 1, 90);
  const double totalX = x(2, -1, 0) + x(3, 4, 300) + wallX, totalY = y(2, -1, 0) + y(3, 4, 300) + wallY;
  CStoreyColumnForces forces;
  SumStoreyColumnForces(project_->GetStory(0), 2, forces);
  EXPECT_NEAR(totalX, forces.m_totalX, 1e-6);
  EXPECT_NEAR(totalY, forces.m_totalY, 1e-6);
  EXPECT_NEAR(wallX, forces.m_wallX, 1e-6);
  EXPECT_NEAR(wallY, forces.m_wallY, 1e-6);
  EXPECT_NEAR(wallX / totalX, forces.m_wallShareX, 1e-6);
  EXPECT_NEAR(wallY / totalY, forces.m_wallShareY, 1e-6);
  // A case without forces gives no share.
  SumStoreyColumnForces(project_->GetStory(0), 0, forces);
  EXPECT_EQ(0, forces.m_totalX);
  EXPECT_EQ(0, forces.m_wallShareX);
}

// Redesign

TEST_F(StrongColumn, TheRedesignTakesExactlyTheMembersThatMeetTheRule) {
  Storeys(1, 3);
  project_->m_analysisMode = 0;
  project_->GetStory(0)->m_values[STORY_LATERAL_LOAD_X] = 10;
  project_->GetStory(0)->m_strongColumnRatios = {0.8, 0.7, 0.9, 0.6};
  CColumn* strong = ColumnAt(0, {0, 0}, 0.4);
  CColumn* weak = ColumnAt(0, {10, 0}, 0.4);
  plan_ = Plan(0);
  CColumn* wall = AddRectangle({20, 0}, 3.0, 0.3, 1.5, 0.15);
  CBeam* panel = PanelAt(0, {30, 0}, {34, 0});
  CBeam* weakPanel = PanelAt(0, {40, 0}, {44, 0});
  CBeam* shortPanel = PanelAt(0, {50, 0}, {51.2, 0});
  Regenerate(0);
  weak->SetStatusFlags(kLower1, true);
  weakPanel->SetStatusFlags(kUpper2, true);
  panel->SetStatusFlags(DESIGN_STEEL_ABOVE_MAXIMUM, true);
  // Forces that the design turns into steel: an axial force and earthquake moments at both ends.
  const auto load = [](auto* member) {
    for (int32_t row : {1, 7}) member->SetResultValue(row, LOAD_CASE_G, 50);
    for (int32_t j = 0; j < 4; ++j)
      for (int32_t row : {3, 5, 9, 11}) member->SetResultValue(row, j, 8.0 + j + row);
  };
  load(strong), load(weak), load(wall), load(panel), load(weakPanel), load(shortPanel);
  // Records the redesign must replace, or leave.
  CColumnDesignRecord stale;
  stale.m_requiredSteel = 1234;
  stale.m_combination = 40;
  CColumnRebarRecord staleBars;
  staleBars.m_values.fill(3);
  for (CColumn* c : {strong, weak, wall}) {
    c->m_design = stale;
    c->m_rebars = staleBars;
  }
  for (CBeam* p : {panel, weakPanel, shortPanel}) {
    p->SetPanelDesign(stale);
    p->SetWallBars(staleBars);
  }

  RedesignStrongMembers();

  // The direct designs of the same members, with the storey's ratios.
  CColumnDesignRecord expected;
  DesignColumn(*strong, expected, true);
  EXPECT_EQ(expected, strong->m_design);
  EXPECT_NE(stale, expected);
  DesignColumnWithWallMoments(*wall, expected, true, wall);
  EXPECT_EQ(expected, wall->m_design);
  // The longitudinal bars are chosen afresh; the stirrups are the stirrup design's, after the capacity shears.
  for (CColumn* c : {strong, wall}) {
    const CColumnRebarRecord bars = c->m_rebars;
    EXPECT_NE(staleBars, bars) << c->m_entityId;
    c->m_rebars.Clear();
    if (c == wall)
      SelectWallColumnBars(*c);
    else
      SelectColumnBars(*c);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bars.m_values[i], c->m_rebars.m_values[i]) << c->m_entityId << i;
  }
  for (CBeam* p : {panel, shortPanel}) {
    CColumn temporary(p->GetWindow());
    MakeColumnFromPanel(p, &temporary);
    if (p == shortPanel)
      DesignColumn(temporary, expected, true);
    else
      DesignColumnWithWallMoments(temporary, expected, true, p);
    EXPECT_EQ(expected.m_requiredSteel, p->GetPanelDesign().m_requiredSteel) << p->m_entityId;
    EXPECT_EQ(expected.m_combination, p->GetPanelDesign().m_combination) << p->m_entityId;
    EXPECT_NE(staleBars, p->GetWallBars()) << p->m_entityId;
  }
  EXPECT_FALSE(panel->HasStatus(DESIGN_STEEL_ABOVE_MAXIMUM));
  // The weak ones keep what they had.
  EXPECT_EQ(stale, weak->m_design);
  EXPECT_EQ(staleBars, weak->m_rebars);
  EXPECT_EQ(stale.m_requiredSteel, weakPanel->GetPanelDesign().m_requiredSteel);
  EXPECT_EQ(staleBars, weakPanel->GetWallBars());
  // Nothing is redesigned under the old code.
  CapacityDesign(false);
  strong->m_design = stale;
  RedesignStrongMembers();
  EXPECT_EQ(stale, strong->m_design);
}
