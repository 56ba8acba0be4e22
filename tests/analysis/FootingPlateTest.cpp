// The single footing plate on springs: its mesh and material, the soil pressures of a thick footing against the
// rigid-plate values P/A + p and P/A ± M·x/I worked here, about the axes the column's moments bend, the column loads
// under the footing settings, a turned footing, an inner rectangle between the mesh nodes, and the refusal of a
// footing with nothing under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/FoundationChecks.h"
#include "analysis/foundation/FootingPlate.h"
#include "design/Materials.h"
#include "model/GeneralOptions.h"
#include "model/ObjectKinds.h"
#include "shell/OrvApp.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "tests/analysis/AbortFlagApp.h"
#include "tests/structure/FootingBuilders.h"
#include "tests/structure/StructureTestWindow.h"

namespace {

using orv::testing::AbortFlagApp;

class FootingPlate : public orv::testing::StructureTest {
 protected:
  void SetUp() override {
    StructureTest::SetUp();
    g_designSettings->m_project.m_subgradeCoefficient = kBed;
  }
  // A rectangular column of cx by cy with its node at its upper-left corner.
  CColumn* AddColumn(Point2D at, double cx, double cy, double angle = 0) {
    return orv::testing::AddCornerColumn(window_.get(), at, cx, cy, angle);
  }
  // A footing of width by height around the column, depth t everywhere, its top at the storey floor.
  CSingleFooting* AddFooting(CColumn* column, double width, double height, double t, int32_t placement = 0) {
    CSingleFooting* footing = orv::testing::AddFootingUnder(window_.get(), column, width, height, placement);
    footing->m_heightBySide = footing->m_heightByColumn = t;
    footing->m_elevation = 0;
    footing->FinishGeometry();
    footing->SetEntityId("T5");
    return footing;
  }
  // The soil pressure the stored settlement of a point stands for.
  static double Pressure(const CSingleFooting& footing, int32_t row, int32_t loadCase) {
    return kBed * footing.GetResultValue(row, loadCase);
  }

  static constexpr double kBed = 1000;
};

}  // namespace

TEST_F(FootingPlate, TheMeshAndTheMaterialFollowTheFootingAndItsConcrete) {
  CSingleFooting* footing = AddFooting(AddColumn({0, 0}, 0.4, 0.4), 2.0, 1.6, 0.6);
  footing->m_heightBySide = 0.4;
  CFootingPlate plate(*footing);
  EXPECT_NEAR((std::sqrt(GetSingleFootingFck()) * 10270 + 140000) * 10, plate.GetModulus(), 1e-6);
  EXPECT_NEAR(0.5, plate.GetThickness(), 1e-12);
  plate.SetupGeometry();
  EXPECT_EQ(561, plate.GetEquationCount());
  EXPECT_EQ(57, plate.GetHalfBand());
  EXPECT_NEAR(-1.0, plate.GetOuterMin().x, 1e-9);
  EXPECT_NEAR(0.8, plate.GetOuterMax().y, 1e-9);
  // The characteristic points run round the outline from the upper-left corner, then the inner corners.
  EXPECT_NEAR(-1.0, plate.CharacteristicPoint(0).x, 1e-9);
  EXPECT_NEAR(0.8, plate.CharacteristicPoint(0).y, 1e-9);
  EXPECT_NEAR(plate.GetInnerMax().x, plate.CharacteristicPoint(5).x, 1e-9);
  EXPECT_NEAR(-0.8, plate.CharacteristicPoint(5).y, 1e-9);
  EXPECT_NEAR(plate.GetInnerMin().x, plate.CharacteristicPoint(15).x, 1e-9);
  EXPECT_NEAR(plate.GetInnerMax().y, plate.CharacteristicPoint(15).y, 1e-9);
  // The self weight: the concrete of the mean depth and the soil over its top.
  const double p = 2.5 * 0.5 + (0.6 - 0.5) * 2.1;
  EXPECT_NEAR(p, plate.GetSelfWeightPressure(), 1e-12);
}

TEST_F(FootingPlate, AThickFootingUnderACentralLoadPressesTheSoilAsARigidPlate) {
  CColumn* column = AddColumn({-0.2, 0.2}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0, 1.5);
  const double P = 100, A = 4.0;
  // The frame's results carry a column's compression as +N.
  column->SetResultValue(1, LOAD_CASE_G, P);
  column->SetResultValue(1, LOAD_CASE_Q, 0.4 * P);
  CFootingPlate plate(*footing);
  ASSERT_TRUE(plate.Run());
  const double p = plate.GetSelfWeightPressure();
  EXPECT_NEAR(2.5 * 1.5, p, 1e-12);
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) {
    EXPECT_NEAR(P / A + p, Pressure(*footing, row, LOAD_CASE_G), 0.02 * (P / A + p)) << row;
    EXPECT_NEAR(0.4 * P / A, Pressure(*footing, row, LOAD_CASE_Q), 0.02 * (0.4 * P / A)) << row;
    EXPECT_EQ(0.0, footing->GetResultValue(row, LOAD_CASE_E1)) << row;
  }
  EXPECT_EQ(nullptr, plate.GetLoads());  // the displacements are dropped after the run
}

TEST_F(FootingPlate, AColumnMomentTiltsThePressureAsAboutTheFootingsCentroid) {
  // The frame stores the column's action on its foot in the column's axes: axis 1 along its principal angle (0 for
  // a square or a column deep in y, 90° for one long in x), axis 3 a right angle clockwise of it; M3 is the moment
  // about axis 1 turned, M5 the moment about axis 3. For a square column M3 = 20 is the moment −20 about +x: it
  // lifts +y, and q = P/A + M3·y/Ix; M5 = −15 is the moment 15 about +y: it presses +x down, q = P/A − M5·x/Iy. A
  // column long in x has its axis 1 along +y and axis 3 along +x: q = P/A − M3·x/Iy and P/A − M5·y/Ix.
  struct Case {
    const char* what;
    double cx, cy;
    int32_t component;
    double moment;
    double alongX, alongY;  // the pressure's slopes per unit moment, times the second moments of area
  };
  const Case cases[] = {{"M3 of a square column", 0.4, 0.4, 3, 20, 0, 1},
                        {"M5 of a square column", 0.4, 0.4, 5, -15, -1, 0},
                        {"M3 of a column long in x", 0.6, 0.3, 3, 20, -1, 0},
                        {"M5 of a column long in x", 0.6, 0.3, 5, -15, 0, -1}};
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CColumn* column = AddColumn({-c.cx / 2, c.cy / 2}, c.cx, c.cy);
    CSingleFooting* footing = AddFooting(column, 2.4, 1.6, 1.5);
    const double P = 120, lx = 2.4, ly = 1.6, A = lx * ly, iy = ly * lx * lx * lx / 12, ix = lx * ly * ly * ly / 12;
    column->SetResultValue(1, LOAD_CASE_Q, P);
    column->SetResultValue(c.component, LOAD_CASE_Q, c.moment);
    CFootingPlate plate(*footing);
    ASSERT_TRUE(plate.Run()) << c.what;
    for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) {
      const Point2D at = plate.CharacteristicPoint(row);
      const double expected = P / A + c.moment * (c.alongX * at.x / iy + c.alongY * at.y / ix);
      const double range = P / A + std::fabs(c.moment) * (std::fabs(c.alongX) * lx / 2 / iy + std::fabs(c.alongY) * ly / 2 / ix);
      EXPECT_NEAR(expected, Pressure(*footing, row, LOAD_CASE_Q), 0.05 * range) << c.what << ' ' << row;
    }
  }
}

TEST_F(FootingPlate, TheColumnForcesFollowTheFootingSettings) {
  struct Case {
    const char* what;
    BYTE moments, normals;
  };
  const Case cases[] = {{"both on", 1, 1}, {"moments off", 0, 1}, {"earthquake normals off", 1, 0}, {"both off", 0, 0}};
  for (const Case& c : cases) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    g_designSettings->m_footing.m_columnMoments = c.moments;
    g_designSettings->m_footing.m_earthquakeNormals = c.normals;
    CColumn* column = AddColumn({-0.2, 0.2}, 0.4, 0.4);
    CSingleFooting* footing = AddFooting(column, 2.0, 2.0, 1.5);
    // E1 and Q carry the same axial force and moment, 25 about +y.
    for (int32_t loadCase : {LOAD_CASE_E1, LOAD_CASE_Q}) {
      column->SetResultValue(1, loadCase, 80);
      column->SetResultValue(5, loadCase, -25);
    }
    CFootingPlate plate(*footing);
    ASSERT_TRUE(plate.Run()) << c.what;
    const double mean = 80 / 4.0;
    // Points 0 (x = −1) and 9 (x = +1): the moment tilts the pressure only when the moments are used.
    const double left = Pressure(*footing, 0, LOAD_CASE_Q), right = Pressure(*footing, 9, LOAD_CASE_Q);
    EXPECT_NEAR(mean, (left + right) / 2, 0.02 * mean) << c.what;
    EXPECT_EQ(c.moments != 0, right - left > 0.1 * mean) << c.what;
    EXPECT_NEAR(0, right - left, c.moments ? 1e9 : 1e-3 * mean) << c.what;
    // E1 carries the axial force only when the earthquake normals are used.
    const double e1Left = Pressure(*footing, 0, LOAD_CASE_E1), e1Right = Pressure(*footing, 9, LOAD_CASE_E1);
    EXPECT_NEAR(c.normals ? mean : 0, (e1Left + e1Right) / 2, 0.02 * mean) << c.what;
    EXPECT_NEAR(right - left, e1Right - e1Left, 1e-3 * mean) << c.what;
  }
}

TEST_F(FootingPlate, TheDeadLoadCaseCarriesTheSelfWeightEvenWithoutColumnResults) {
  CSingleFooting* footing = AddFooting(AddColumn({-0.2, 0.2}, 0.4, 0.4), 2.0, 1.5, 0.8);
  footing->m_elevation = -1.0;  // a metre of soil over the footing
  CFootingPlate plate(*footing);
  ASSERT_TRUE(plate.Run());
  const double p = 2.5 * 0.8 + (0.8 - 0.8 + 1.0) * 2.1;
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) {
    // A uniform pressure moves the plate as a body, and the bed presses back with the same pressure.
    EXPECT_NEAR(p, Pressure(*footing, row, LOAD_CASE_G), 1e-6 * p) << row;
    for (int32_t loadCase = 0; loadCase < 14; ++loadCase)
      if (loadCase != LOAD_CASE_G) {
        EXPECT_EQ(0.0, footing->GetResultValue(row, loadCase)) << row << ' ' << loadCase;
      }
  }
}

TEST_F(FootingPlate, TheColumnMomentsAreNotTurnedWithTheFooting) {
  float settled[2][SINGLE_FOOTING_RESULT_ROWS] = {};
  for (int32_t turn = 0; turn < 2; ++turn) {
    window_ = std::make_unique<orv::testing::StructureTestWindow>();
    CColumn* column = AddColumn({-0.2, 0.2}, 0.4, 0.4, turn ? 35.0 : 0.0);
    CSingleFooting* footing = AddFooting(column, 2.4, 1.6, 1.2);
    column->SetResultValue(1, LOAD_CASE_Q, 60);
    column->SetResultValue(3, LOAD_CASE_Q, 12);
    column->SetResultValue(5, LOAD_CASE_Q, -7);
    CFootingPlate plate(*footing);
    ASSERT_TRUE(plate.Run());
    for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row)
      settled[turn][row] = static_cast<float>(footing->GetResultValue(row, LOAD_CASE_Q));
  }
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row)
    EXPECT_NEAR(settled[0][row], settled[1][row], 1e-6 * std::fabs(settled[0][0])) << row;
}

TEST_F(FootingPlate, AnInnerRectangleBetweenTheMeshNodesPutsTheForceOnTheNodeNearestTheColumn) {
  // A column of 8 cm set 0.9 m from the footing's left and top edges: its rectangle holds no node of the 12.5 cm by
  // 20 cm mesh.
  CColumn* column = AddColumn({0, 0}, 0.08, 0.08);
  auto* footing = new CSingleFooting(window_.get());
  footing->AddNodePoints(3);
  footing->m_width = footing->m_height = 2.0;
  footing->m_placement = 3;
  footing->m_deltaX = footing->m_deltaY = 0.9;
  footing->m_drawIn = 0;
  footing->m_heightBySide = footing->m_heightByColumn = 1.5;
  footing->AssignHandle();
  window_->GetObjectTable()->Add(footing);
  footing->LinkParent(column, false);
  footing->FinishGeometry();
  column->SetResultValue(1, LOAD_CASE_Q, 100);
  CFootingPlate plate(*footing);
  ASSERT_TRUE(plate.Run());
  EXPECT_EQ(0, plate.GetInsideCount());
  // The whole force reaches the soil: the mean of the pressures under a nearly rigid plate is P / A.
  double sum = 0;
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) sum += Pressure(*footing, row, LOAD_CASE_Q);
  EXPECT_NEAR(25.0, sum / SINGLE_FOOTING_RESULT_ROWS, 0.05 * 25.0);
}

TEST_F(FootingPlate, RunChecksTheFootingAfterStoringItsSettlements) {
  CColumn* column = AddColumn({-0.2, 0.2}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0, 1.5);
  g_designSettings->m_project.m_allowableSoilStress = 20;
  column->SetResultValue(1, LOAD_CASE_G, 100);  // P/A + p = 28.75 t/m² > 20
  footing->SetStatusFlags(STATUS_SOIL_STRESS, false);
  CFootingPlate plate(*footing);
  ASSERT_TRUE(plate.Run());
  EXPECT_TRUE(footing->HasStatus(STATUS_SOIL_STRESS));
}

TEST_F(FootingPlate, AFootingWithNothingUnderItIsRefusedWithItsMessage) {
  AbortFlagApp app;
  orv::testing::Headless().Clear();
  g_designSettings->m_project.m_subgradeCoefficient = 0;
  CColumn* column = AddColumn({-0.2, 0.2}, 0.4, 0.4);
  CSingleFooting* footing = AddFooting(column, 2.0, 2.0, 1.0);
  column->SetResultValue(1, LOAD_CASE_G, 100);
  footing->SetResultValue(3, LOAD_CASE_G, 0.25);
  orv::testing::ExpectMessageBox(IDOK, "T5 temelinin plak modelinde");
  CFootingPlate plate(*footing);
  EXPECT_FALSE(plate.Run());
  EXPECT_EQ(1, app->analysisAbort);
  EXPECT_EQ(1u, orv::testing::MessageBoxes().size());
  EXPECT_EQ(0.25f, static_cast<float>(footing->GetResultValue(3, LOAD_CASE_G)));
  EXPECT_EQ(nullptr, plate.GetLoads());
}
