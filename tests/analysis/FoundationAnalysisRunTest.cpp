// The foundations of a two-storey building of one bay run end to end through the structural menu: the load, earthquake,
// frame and foundation analyses, once on strip foundations round the bay and once on single footings. For every load
// case the frame carries its loads down to its base, the soil takes back the columns' axial forces and the
// foundations' own weight, and a column's compression settles its foundation downwards. A column standing free on a
// footing or on strips, and a wall on a strip, bend them by the storey force times the height, about the axis that
// force turns them, whatever the section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/foundation/FootingPlate.h"
#include "analysis/foundation/StripGrid.h"
#include "analysis/foundation/WinklerPlate.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/results/ResultPlotWnd.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
#include "tests/analysis/BeddedBeamSoil.h"
#include "tests/analysis/LoadsFixture.h"
#include "tests/analysis/MainFrameFixture.h"
#include "tests/structure/FootingBuilders.h"

namespace {

using orv::testing::MessageBoxes;

constexpr double kBayX = 5, kBayY = 4, kHeight = 3;
constexpr Point2D kCorners[4] = {{0, 0}, {kBayX, 0}, {kBayX, kBayY}, {0, kBayY}};

// Relative agreement of two sums, against the larger of them (or 1 t where both are about nothing).
void ExpectSameSum(double expected, double actual, const char* what, int32_t loadCase) {
  const double scale = std::max({std::fabs(expected), std::fabs(actual), 1.0});
  EXPECT_NEAR(expected, actual, 1e-6 * scale) << what << " in case " << loadCase;
}

class FoundationRun : public orv::testing::MainFrameAnalysisTest {
 protected:
  enum class Foundation { Strips, Footings };

  // Two storeys of the bay, four 40 × 40 columns, the beams round it and the slab they carry; the base storey's plan
  // is the active window and holds the foundations.
  void Building(Foundation foundation) {
    AddStorey("1. KAT");
    // The equivalent storey forces: the frame takes them as they stand, without the base shear's scaling of the
    // mode superposition, so that its base shear is their sum.
    project_->m_analysisMode = 0;
    for (int32_t i = 0; i < 2; ++i) Storey(i)->SetHeight(kHeight);
    project_->RecomputeElevations();
    frame_->activeDrawingWindow = Storey(1)->GetWindow();
    for (int32_t storey = 0; storey < 2; ++storey) {
      CDrawingWnd* plan = Storey(storey)->GetWindow();
      std::vector<CColumn*> columns;
      for (const Point2D& at : kCorners) columns.push_back(AddColumn(plan, at, 0.4, 0.4));
      std::vector<CBeam*> beams;
      for (int32_t i = 0; i < 4; ++i) beams.push_back(AddBeam(plan, kCorners[i], kCorners[(i + 1) % 4]));
      for (CBeam* beam : beams) beam->m_height = 0.5;
      Regenerate(plan);
      AddSlab(plan, {kCorners[0], kCorners[1], kCorners[2], kCorners[3]}, {beams[0], beams[1], beams[2], beams[3]});
      if (storey == 1) {
        base_ = columns;
        if (foundation == Foundation::Footings)
          for (CColumn* column : columns) footings_.push_back(orv::testing::AddFootingUnder(plan, column, 1.6, 1.6));
        else
          for (int32_t i = 0; i < 4; ++i) strips_.push_back(Strip(plan, kCorners[i], kCorners[(i + 1) % 4]));
      }
      Regenerate(plan);
    }
  }
  // A 50 cm web 80 cm deep with flanges of 40 cm on both sides, 30 cm at their edges and 40 at the web.
  CStripFoundation* Strip(CDrawingWnd* plan, Point2D a, Point2D b) {
    CStripFoundation* strip = AddFooting(plan, a, b);
    strip->m_thickness = 0.5;
    strip->m_delta = 0.25;
    strip->m_height = 0.8;
    strip->m_upperThickness = strip->m_underThickness = 0.4;
    strip->m_upperH1 = strip->m_underH1 = 0.3;
    strip->m_upperH2 = strip->m_underH2 = 0.4;
    return strip;
  }
  // The analyses as the user runs them from the structural menu, one after the other.
  void Analyse() {
    for (UINT item :
         {ID_STRUCT_LOAD_ANALYSIS, ID_STRUCT_QUAKE_ANALYSIS, ID_STRUCT_FRAME_ANALYSIS, ID_STRUCT_FOUNDATION_ANALYSIS})
      frame_->SendMessage(WM_COMMAND, item, 0);
    EXPECT_TRUE(MessageBoxes().empty());
  }

  // The axial forces of the base storey's columns at their feet.
  double BaseAxialForce(int32_t loadCase) const {
    double sum = 0;
    for (const CColumn* column : base_) sum += column->GetResultValue(1, loadCase);
    return sum;
  }

  // The frame stands in equilibrium: its base takes the storeys' lateral forces, and their overturning only shifts
  // axial force from one side to the other; its columns carry the storeys' weights down. In every case a column
  // pressed down carries +N: the dead and live loads press all four, the earthquake in +x the two at x = 5.
  void ExpectFrameEquilibrium() {
    double weight = 0, live = 0, forceX = 0, forceY = 0;
    for (int32_t i = 0; i < project_->GetStoryCount(); ++i) {
      const CStory* storey = Storey(i);
      weight += storey->m_values[STORY_DEAD_LOAD];
      live += storey->m_values[STORY_LIVE_LOAD];
      forceX += storey->LateralLoadX();
      forceY += storey->LateralLoadY();
    }
    ASSERT_GT(forceX, 0);
    ASSERT_GT(forceY, 0);
    ExpectSameSum(weight, BaseAxialForce(LOAD_CASE_G), "the dead weight", LOAD_CASE_G);
    ExpectSameSum(live, BaseAxialForce(LOAD_CASE_Q), "the live load", LOAD_CASE_Q);
    for (int32_t c = LOAD_CASE_E1; c <= LOAD_CASE_E4; ++c) {
      // The column's local axis 1 lies along its principal angle, axis 3 at right angles clockwise of it.
      double shearX = 0, shearY = 0;
      for (const CColumn* column : base_) {
        const double angle = column->GetPrincipalAngle() * 0.01745329252;
        const double f1 = column->GetResultValue(0, c), f3 = column->GetResultValue(2, c);
        shearX += std::cos(angle) * f1 + std::sin(angle) * f3;
        shearY += std::sin(angle) * f1 - std::cos(angle) * f3;
      }
      const bool alongX = c <= LOAD_CASE_E1 + 1;  // E1 and E2 in x, E3 and E4 in y
      ExpectSameSum(alongX ? forceX : 0, shearX, "the base shear in x", c);
      ExpectSameSum(alongX ? 0 : forceY, shearY, "the base shear in y", c);
      ExpectSameSum(0, BaseAxialForce(c), "the overturning's axial forces", c);
    }
    for (const CColumn* column : base_) {
      EXPECT_GT(column->GetResultValue(1, LOAD_CASE_G), 0);
      EXPECT_GT(column->GetResultValue(1, LOAD_CASE_Q), 0);
      const double x = column->m_anchor.x;
      EXPECT_GT((x > kBayX / 2 ? 1 : -1) * column->GetResultValue(1, LOAD_CASE_E1), 0) << x;
    }
  }

  std::vector<CColumn*> base_;
  std::vector<CStripFoundation*> strips_;
  std::vector<CSingleFooting*> footings_;
};

}  // namespace

TEST_F(FoundationRun, TheSoilUnderTheStripsTakesBackTheColumnsAndTheStripsWeightInEveryCase) {
  Building(Foundation::Strips);
  Analyse();
  ExpectFrameEquilibrium();
  // The grid as the analysis solved it, solved again: the soil's reaction of each of its pieces is what the bed
  // springs take, the sum of the piece's two end forces along the deflection.
  CStripGridModel grid(Storey(1)->GetWindow());
  grid.Build();
  ASSERT_TRUE(grid.IndexArrays());
  ASSERT_TRUE(grid.Solve());
  const CProjectParameters& p = g_designSettings->m_project;
  for (int32_t c = 0; c < LOAD_CASE_COUNT; ++c) {
    double soil = 0;
    for (int32_t e = 1; e <= grid.GetElementCount(); ++e) {
      const CStripElementForces f = grid.ElementForces(grid.GetElement(e), c);
      const double v0 = c == LOAD_CASE_G ? grid.GetFixedEndShear() : 0.0;
      soil += (f.endShear + v0) - (f.startShear - v0);
    }
    // The own weight settles each strip evenly over its full width: the bed presses back with the weight per metre
    // over the clear span the strip's plate covers. The settlement on its centre line is the grid's, scaled as the
    // plate takes it, plus that even settlement.
    double weight = 0, bedUnderWeight = 0;
    for (const auto& member : grid.GetMembers()) {
      const CStripFoundation* strip = member->object;
      ASSERT_NE(nullptr, strip);
      const double length = member->sections * member->sectionLength;
      const double width = strip->m_upperThickness + strip->m_thickness + strip->m_underThickness;
      const double area = strip->m_upperThickness * (strip->m_upperH1 + strip->m_upperH2) / 2 +
                          strip->m_thickness * strip->m_height +
                          strip->m_underThickness * (strip->m_underH1 + strip->m_underH2) / 2;
      weight += (area * p.m_concreteWeight + ((strip->m_height - strip->m_elevation) * width - area) * p.m_soilWeight) *
                length;
      const int32_t node = grid.GetElement(member->sectionElements.front()).start;
      const double even = strip->m_settlements.Get(4, c, 0) - grid.GetDisplacement(node, 1, c) * 2.5 * strip->m_height;
      bedUnderWeight += p.m_subgradeCoefficient * even * width * length;
    }
    const double ownWeight = c == LOAD_CASE_G ? weight : 0.0;
    ExpectSameSum(BaseAxialForce(c) + ownWeight, soil + bedUnderWeight, "the soil's reaction", c);
  }
  // Under dead and live load every column's point of the grid and every strip's centre line at the column face
  // settle downwards.
  for (int32_t c : {LOAD_CASE_G, LOAD_CASE_Q}) {
    for (int32_t n = 1; n <= grid.GetNodeCount(); ++n)
      if (grid.GetNode(n).loaded) {
        EXPECT_GT(grid.GetDisplacement(n, 1, c), 0) << n << ' ' << c;
      }
    for (const CStripFoundation* strip : strips_) {
      const CFoundationResultTable& table = strip->m_settlements;
      ASSERT_GT(table.GetPointCount(), 1);
      EXPECT_GT(table.Get(4, c, 0), 0) << c;
      EXPECT_GT(table.Get(4, c, table.GetPointCount() - 1), 0) << c;
    }
  }
}

TEST_F(FoundationRun, TheSoilUnderTheFootingsTakesBackTheColumnsAndTheFootingsWeightInEveryCase) {
  Building(Foundation::Footings);
  Analyse();
  ExpectFrameEquilibrium();
  const double k = g_designSettings->m_project.m_subgradeCoefficient;
  for (CSingleFooting* footing : footings_) {
    const auto* column = static_cast<const CColumn*>(footing->GetParent(0));
    ASSERT_NE(nullptr, column);
    // The plate as the analysis solved it, its displacements in the footing's window.
    CFootingPlate plate(*footing);
    const double pressure = plate.GetSelfWeightPressure();
    ASSERT_TRUE(plate.ShowDisplacementWindow());
    auto* window = dynamic_cast<CResultPlotWnd*>(frame_->MDIGetActive());
    ASSERT_NE(nullptr, window);
    const FootingPlotData& data = window->GetData();
    const int32_t a = data.a, cells = data.c;
    const PlateMatrix springs = WinklerSpringMatrix(data.dx, data.dy, 10 * k);
    // The plate's own sides: the window's boxes are grown by half a cell to centre the cells on the nodes.
    const double plateArea = a * data.dx * cells * data.dy;
    for (int32_t c = 0; c < LOAD_CASE_COUNT; ++c) {
      // The bed's springs of each element against its corners' freedoms: their deflection rows are the soil's push.
      double soil = 0;
      for (int32_t i = 0; i < cells; ++i)
        for (int32_t j = 0; j < a; ++j) {
          const int32_t corners[4][2] = {{j, i}, {j + 1, i}, {j + 1, i + 1}, {j, i + 1}};
          double d[12];
          for (int32_t n = 0; n < 4; ++n)
            for (int32_t f = 0; f < 3; ++f)
              d[3 * n + f] = *data.displacements->At(3 * (corners[n][0] + corners[n][1] * (a + 1)) + 1 + f, c + 1);
          for (int32_t r = 0; r < 12; r += 3)
            for (int32_t s = 0; s < 12; ++s) soil += springs[r][s] * d[s];
        }
      const double N = c == LOAD_CASE_G || c == LOAD_CASE_Q || g_designSettings->m_footing.m_earthquakeNormals
                           ? column->GetResultValue(1, c)
                           : 0.0;
      const double ownWeight = c == LOAD_CASE_G ? pressure * plateArea : 0.0;
      ExpectSameSum(N + ownWeight, soil, "the soil's reaction", c);
    }
    window->DestroyWindow();
    // Under dead and live load the footing settles downwards under its column, as the analysis stored it (rows 12 to
    // 15, the column's corners).
    for (int32_t c : {LOAD_CASE_G, LOAD_CASE_Q})
      for (int32_t row = 12; row < 16; ++row) EXPECT_GT(footing->GetResultValue(row, c), 0) << row << ' ' << c;
  }
}

// Wind and earth pressure on both storeys, off the storeys' centres: in each of the cases W1 to W4 and H1 to H4 the
// base storey's columns hand the foundations the storey forces, their torsion about the vertical and their
// overturning, and the soil under the strips takes back what the columns put on them.
TEST_F(FoundationRun, TheWindAndEarthPressureCasesReachTheBaseAndTheSoilAsTheyAreApplied) {
  Building(Foundation::Strips);
  // Per storey (the upper first): wind in x and y, then the four earth pressures, each at its coordinate (y for the
  // two along x, x for the two along y).
  const double wind[2][2] = {{2.5, 1.8}, {3.0, 2.2}};
  const double earth[2][4][2] = {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{4.0, 1.0}, {-3.0, 3.5}, {2.6, 4.2}, {-1.5, 0.5}}};
  for (int32_t i = 0; i < 2; ++i) {
    auto& v = Storey(i)->m_values;
    v[STORY_WIND_LOAD_X] = wind[i][0];
    v[STORY_WIND_LOAD_Y] = wind[i][1];
    for (int32_t h = 0; h < 4; ++h) {
      v[static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * h)] = earth[i][h][0];
      v[static_cast<size_t>(STORY_SOIL_LOAD_FIRST + STORY_SOIL_LOAD_STRIDE * h + 1)] = earth[i][h][1];
    }
  }
  Analyse();
  const double base = Storey(1)->m_elevation;
  CStripGridModel grid(Storey(1)->GetWindow());
  grid.Build();
  ASSERT_TRUE(grid.IndexArrays());
  ASSERT_TRUE(grid.Solve());
  for (int32_t loadCase = LOAD_CASE_W1; loadCase <= LOAD_CASE_H4; ++loadCase) {
    // The storey forces as applied: along x (W1, W2, H1, H2) or y, at the storey's centre shifted by 5 % of the
    // plan's depth across the force (+ for W1 and W3, − for W2 and W4), or at the earth pressure's own coordinate.
    double fx = 0, fy = 0, mx = 0, my = 0, mz = 0;
    for (int32_t i = 0; i < 2; ++i) {
      const CStory* storey = Storey(i);
      const auto& v = storey->m_values;
      const double z = storey->m_elevation + storey->m_height - base;
      const int32_t w = loadCase - LOAD_CASE_W1, h = loadCase - LOAD_CASE_H1;
      const bool wind = loadCase <= LOAD_CASE_W4;
      const bool alongX = wind ? w < 2 : h < 2;
      const double sign = wind && w % 2 == 1 ? -1.0 : 1.0;
      const double force = wind ? v[alongX ? STORY_WIND_LOAD_X : STORY_WIND_LOAD_Y] : earth[i][h][0];
      double at = 0;
      if (!wind)
        at = earth[i][h][1];
      else if (alongX)
        at = v[STORY_CENTRE_Y] + sign * 0.05 * std::fabs(v[STORY_MAX_Y] - v[STORY_MIN_Y]);
      else
        at = v[STORY_CENTRE_X] + sign * 0.05 * std::fabs(v[STORY_MAX_X] - v[STORY_MIN_X]);
      if (alongX) {
        fx += force;
        my += z * force;  // (x, y, z) × (F, 0, 0)
        mz -= at * force;
      } else {
        fy += force;
        mx -= z * force;  // (x, y, z) × (0, F, 0)
        mz += at * force;
      }
    }
    ASSERT_GT(std::fabs(fx) + std::fabs(fy), 1) << loadCase;
    // What the columns put on the foundations, about the base's origin: the shears, the axial forces and the feet's
    // moments.
    double shearX = 0, shearY = 0, axial = 0, baseMx = 0, baseMy = 0, baseMz = 0;
    for (const CColumn* column : base_) {
      const double angle = column->GetPrincipalAngle() * 0.01745329252;
      const double f1 = column->GetResultValue(0, loadCase), f3 = column->GetResultValue(2, loadCase);
      const double vx = std::cos(angle) * f1 + std::sin(angle) * f3, vy = std::sin(angle) * f1 - std::cos(angle) * f3;
      const FrameFootAction foot = ColumnFootAction(*column, loadCase);
      Point2D at{};
      ObjectCentroid(column, &at.x, &at.y);
      shearX += vx;
      shearY += vy;
      axial += foot.n;
      baseMx += foot.mx - at.y * foot.n;
      baseMy += foot.my + at.x * foot.n;
      baseMz += column->GetResultValue(4, loadCase) + at.x * vy - at.y * vx;
    }
    ExpectSameSum(fx, shearX, "the base shear in x", loadCase);
    ExpectSameSum(fy, shearY, "the base shear in y", loadCase);
    ExpectSameSum(0, axial, "the overturning's axial forces", loadCase);
    ExpectSameSum(mz, baseMz, "the torsion about the vertical", loadCase);
    ExpectSameSum(mx, baseMx, "the overturning about x", loadCase);
    ExpectSameSum(my, baseMy, "the overturning about y", loadCase);
    // The strips' soil takes back the columns' axial forces and overturning.
    const orv::testing::GridSoil soil =
        orv::testing::StripGridSoil(grid, loadCase, g_designSettings->m_project.m_subgradeCoefficient, {0, 0});
    ExpectSameSum(0, soil.force, "the soil's push", loadCase);
    ExpectSameSum(-mx, soil.mx, "the soil's moment about x", loadCase);
    ExpectSameSum(-my, soil.my, "the soil's moment about y", loadCase);
  }
}

namespace {

// A column standing free on its footing, the storey's only member, of the section given.
struct FreeColumn {
  const char* what;
  double cx, cy;
};

class FootingUnderAFreeColumn : public FoundationRun, public ::testing::WithParamInterface<FreeColumn> {};

}  // namespace

// The column is a cantilever: the storey force F at its top bends its foot by F·h, about +y under a force along +x
// and about −x under a force along +y, whatever the section's strong axis. The footing, longer in x than in y and
// thick, presses the soil as a rigid plate: N/A ± M·c/I, highest on the edge the force points to; and the soil's
// push on the plate balances the column's force and moment.
TEST_P(FootingUnderAFreeColumn, TheStoreyForceTiltsTheSoilPressureAboutTheAxisItBendsTheColumn) {
  const FreeColumn& c = GetParam();
  const double lx = 2.4, ly = 1.6, t = 1.5, A = lx * ly, iy = ly * lx * lx * lx / 12, ix = lx * ly * ly * ly / 12;
  project_->m_analysisMode = 0;
  Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  CDrawingWnd* plan = Storey(0)->GetWindow();
  frame_->activeDrawingWindow = plan;
  const double k = 1000;
  g_designSettings->m_project.m_subgradeCoefficient = k;
  CColumn* column = AddColumn(plan, {0, 0}, c.cx, c.cy);
  // 60 t dead and 20 t live, 10 cm off the centroid along +x, its eccentricity taken.
  const double e = 0.1, g = 60, q = 20;
  AddPointLoad(plan, {e, 0}, g * 1000, q * 1000)->m_useEccentricity = true;
  CSingleFooting* footing = orv::testing::AddFootingUnder(plan, column, lx, ly);
  footing->m_heightBySide = footing->m_heightByColumn = t;
  footing->m_elevation = 0;
  Regenerate(plan);
  Analyse();
  const double fx = Storey(0)->LateralLoadX(), fy = Storey(0)->LateralLoadY();
  ASSERT_GT(fx, 0);
  ASSERT_GT(fy, 0);
  // The column carries the load and its own weight down.
  ExpectSameSum(g + c.cx * c.cy * kHeight * 2.5, column->GetResultValue(1, LOAD_CASE_G), "the dead load", LOAD_CASE_G);
  ExpectSameSum(q, column->GetResultValue(1, LOAD_CASE_Q), "the live load", LOAD_CASE_Q);

  CFootingPlate plate(*footing);
  const double pressure = plate.GetSelfWeightPressure();
  ASSERT_TRUE(plate.ShowDisplacementWindow());
  auto* window = dynamic_cast<CResultPlotWnd*>(frame_->MDIGetActive());
  ASSERT_NE(nullptr, window);
  const FootingPlotData& data = window->GetData();
  const PlateMatrix springs = WinklerSpringMatrix(data.dx, data.dy, 10 * k);
  // The mesh's nodes from the plate's corner (the window's boxes are grown by half a cell).
  const Point2D low = plate.GetOuterMin(), high = plate.GetOuterMax();
  const Point2D centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
  ASSERT_NEAR(lx, high.x - low.x, 1e-9);
  ASSERT_NEAR(ly, high.y - low.y, 1e-9);
  // E1 and E2 push along x, E3 and E4 along y.
  for (const int32_t loadCase : std::initializer_list<int32_t>{LOAD_CASE_G, LOAD_CASE_Q, LOAD_CASE_E1, LOAD_CASE_E1 + 1,
                                                                LOAD_CASE_E4 - 1, LOAD_CASE_E4}) {
    const bool alongX = loadCase == LOAD_CASE_E1 || loadCase == LOAD_CASE_E1 + 1;
    const bool alongY = loadCase == LOAD_CASE_E4 - 1 || loadCase == LOAD_CASE_E4;
    // The column's action on the footing as a moment vector (z up): the load's eccentricity presses +x down, and so
    // does a force along +x; one along +y presses +y down.
    const double my = loadCase == LOAD_CASE_G ? g * e : loadCase == LOAD_CASE_Q ? q * e : alongX ? fx * kHeight : 0.0;
    const double mx = alongY ? -fy * kHeight : 0.0;
    const double n = column->GetResultValue(1, loadCase);
    const double weight = loadCase == LOAD_CASE_G ? pressure * A : 0.0;

    // The bed's springs of each element against its corners' freedoms (w down, ∂w/∂x, −∂w/∂y): their push on the
    // rigid movements of the plate, a settlement, a turn about +y (w = x) and one about +x (w = −y).
    double soil = 0, soilMy = 0, soilMx = 0;
    for (int32_t i = 0; i < data.c; ++i)
      for (int32_t j = 0; j < data.a; ++j) {
        const int32_t corners[4][2] = {{j, i}, {j + 1, i}, {j + 1, i + 1}, {j, i + 1}};
        double d[12];
        for (int32_t m = 0; m < 4; ++m)
          for (int32_t f = 0; f < 3; ++f)
            d[3 * m + f] =
                *data.displacements->At(3 * (corners[m][0] + corners[m][1] * (data.a + 1)) + 1 + f, loadCase + 1);
        for (int32_t m = 0; m < 4; ++m) {
          const double x = low.x + corners[m][0] * data.dx - centre.x;
          const double y = low.y + corners[m][1] * data.dy - centre.y;
          double push[3] = {};
          for (int32_t f = 0; f < 3; ++f)
            for (int32_t s = 0; s < 12; ++s) push[f] += springs[3 * m + f][s] * d[s];
          soil += push[0];
          soilMy += push[0] * x + push[1];
          soilMx += -push[0] * y + push[2];
        }
      }
    ExpectSameSum(n + weight, soil, "the soil's reaction", loadCase);
    ExpectSameSum(my, soilMy, "the soil's moment about y", loadCase);
    ExpectSameSum(mx, soilMx, "the soil's moment about x", loadCase);

    // The stored settlements of the outline's and the column's corners against the rigid plate's pressure.
    const double range = std::fabs(n) / A + std::fabs(my) * lx / 2 / iy + std::fabs(mx) * ly / 2 / ix;
    double highest = -1e300;
    Point2D highestAt{};
    for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row) {
      // The settlement stored is that of the mesh node nearest to the point.
      const Point2D at = plate.CharacteristicPoint(row);
      const double x = low.x + std::round((at.x - low.x) / data.dx) * data.dx - centre.x;
      const double y = low.y + std::round((at.y - low.y) / data.dy) * data.dy - centre.y;
      const double expected = n / A + weight / A + my * x / iy - mx * y / ix;
      const double q = k * footing->GetResultValue(row, loadCase);
      EXPECT_NEAR(expected, q, 0.05 * range) << c.what << " in case " << loadCase << " at " << row;
      if (q > highest) {
        highest = q;
        highestAt = {x, y};
      }
    }
    if (!alongY) {
      EXPECT_NEAR(lx / 2, highestAt.x, 1e-9) << c.what << " in case " << loadCase;
    }
    if (alongY) {
      EXPECT_NEAR(ly / 2, highestAt.y, 1e-9) << c.what << " in case " << loadCase;
    }
  }
  window->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Sections, FootingUnderAFreeColumn,
                         ::testing::Values(FreeColumn{"a square column", 0.4, 0.4},
                                           FreeColumn{"a column long in x", 0.6, 0.3},
                                           FreeColumn{"a column long in y", 0.3, 0.6}),
                         [](const ::testing::TestParamInfo<FreeColumn>& info) {
                           return std::to_string(std::lround(info.param.cx * 100)) + "x" +
                                  std::to_string(std::lround(info.param.cy * 100));
                         });

namespace {

// A column standing free on the two strips that meet under it, of the section and turn given, the strips along x or
// along y.
struct StripColumn {
  const char* what;
  double cx, cy, angle;
  bool alongY;
};

class StripUnderAFreeColumn : public FoundationRun, public ::testing::WithParamInterface<StripColumn> {};

}  // namespace

// The column is a cantilever: its foot takes the storey force F times the height, my = F·h under a force along +x and
// mx = −F·h under one along +y, and the load's eccentricity e along +x as my = P·e. Each piece of the grid is a bedded
// beam: its soil pushes back along the beam's deflection and twist lines through its ends. For every case the soil's
// push and its moment about the column balance the column's foot, and a force along the strips presses the soil
// hardest at the strips' end it points to.
TEST_P(StripUnderAFreeColumn, TheStoreyForceTiltsTheStripsAboutTheAxisItBendsTheColumn) {
  const StripColumn& c = GetParam();
  project_->m_analysisMode = 0;
  Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  CDrawingWnd* plan = Storey(0)->GetWindow();
  frame_->activeDrawingWindow = plan;
  const double k = g_designSettings->m_project.m_subgradeCoefficient, reach = 3;
  CColumn* column = AddColumn(plan, {0, 0}, c.cx, c.cy);
  column->SetPlanAngle(c.angle);
  const double e = 0.1, g = 60, q = 20;
  AddPointLoad(plan, {e, 0}, g * 1000, q * 1000)->m_useEccentricity = true;
  const Point2D along = c.alongY ? Point2D{0, 1} : Point2D{1, 0};
  for (const double side : {-1.0, 1.0}) Strip(plan, {0, 0}, {side * reach * along.x, side * reach * along.y});
  Regenerate(plan);
  Analyse();
  const double fx = Storey(0)->LateralLoadX(), fy = Storey(0)->LateralLoadY();
  ASSERT_GT(fx, 0);
  ASSERT_GT(fy, 0);
  Point2D centroid{};
  ObjectCentroid(column, &centroid.x, &centroid.y);
  ASSERT_NEAR(0, std::hypot(centroid.x, centroid.y), 1e-9);

  CStripGridModel grid(plan);
  grid.Build();
  ASSERT_TRUE(grid.IndexArrays());
  ASSERT_TRUE(grid.Solve());
  for (int32_t loadCase = 0; loadCase < LOAD_CASE_COUNT; ++loadCase) {
    const bool alongX = loadCase == LOAD_CASE_E1 || loadCase == LOAD_CASE_E1 + 1;
    const bool alongY = loadCase == LOAD_CASE_E4 - 1 || loadCase == LOAD_CASE_E4;
    const double n = loadCase == LOAD_CASE_G ? g + c.cx * c.cy * kHeight * 2.5 : loadCase == LOAD_CASE_Q ? q : 0.0;
    const double my = loadCase == LOAD_CASE_G ? g * e : loadCase == LOAD_CASE_Q ? q * e : alongX ? fx * kHeight : 0.0;
    const double mx = alongY ? -fy * kHeight : 0.0;
    // The frame's foot, read as every foundation reads it.
    const FrameFootAction foot = ColumnFootAction(*column, loadCase);
    ExpectSameSum(n, foot.n, "the column's axial force", loadCase);
    ExpectSameSum(mx, foot.mx, "the column's moment about x", loadCase);
    ExpectSameSum(my, foot.my, "the column's moment about y", loadCase);

    // The soil's push upwards and its moment about the column.
    const orv::testing::GridSoil soil = orv::testing::StripGridSoil(grid, loadCase, k, {0, 0});
    ExpectSameSum(n, soil.force, "the soil's push", loadCase);
    ExpectSameSum(-mx, soil.mx, "the soil's moment about x", loadCase);
    ExpectSameSum(-my, soil.my, "the soil's moment about y", loadCase);

    // A force along the strips settles their end it points to the most, and lifts the other.
    if (alongX != c.alongY && (alongX || alongY)) {
      int32_t deepest = 0;
      for (int32_t node = 1; node <= grid.GetNodeCount(); ++node)
        if (!deepest || grid.GetDisplacement(node, 1, loadCase) > grid.GetDisplacement(deepest, 1, loadCase))
          deepest = node;
      const CStripGridNode& at = grid.GetNode(deepest);
      EXPECT_NEAR(reach, at.x * along.x + at.y * along.y, 1e-9) << c.what << " in case " << loadCase;
      for (int32_t node = 1; node <= grid.GetNodeCount(); ++node) {
        const CStripGridNode& other = grid.GetNode(node);
        if (std::fabs(other.x * along.x + other.y * along.y + reach) < 1e-9) {
          EXPECT_LT(grid.GetDisplacement(node, 1, loadCase), 0) << c.what << " in case " << loadCase;
        }
      }
    }
  }
  // The strips' stored settlements follow the grid: under the force along them, the strip on the side it points to
  // settles, the other lifts at its far end.
  const int32_t pushed = c.alongY ? LOAD_CASE_E4 : LOAD_CASE_E1;
  ASSERT_EQ(2u, grid.GetMembers().size());
  for (const auto& member : grid.GetMembers()) {
    const CStripFoundation* strip = member->object;
    const CFoundationResultTable& table = strip->m_settlements;
    ASSERT_GT(table.GetPointCount(), 1);
    Segment2D line{};
    MemberCentreLine(strip, line);
    const double first = line.p1.x * along.x + line.p1.y * along.y, last = line.p2.x * along.x + line.p2.y * along.y;
    const double far =
        std::fabs(first) > std::fabs(last) ? table.Get(4, pushed, 0) : table.Get(4, pushed, table.GetPointCount() - 1);
    EXPECT_GT((first + last > 0 ? 1 : -1) * far, 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, StripUnderAFreeColumn,
                         ::testing::Values(StripColumn{"a square column on strips along x", 0.4, 0.4, 0, false},
                                           StripColumn{"a turned column on strips along y", 0.3, 0.6, 30, true}),
                         [](const ::testing::TestParamInfo<StripColumn>& info) {
                           return std::string(info.param.alongY ? "AlongY" : "AlongX");
                         });

// A wall on a strip along x beside a column that holds the storey in y: a storey force along +x bends the wall in its
// plane and presses the strip's +x end down; the sections' soil turns back the wall's moment in its plane, whose
// couple of forces along the strip the grid takes for it, and adds no force to the wall's, whatever the count of
// sections the project divides a span into (an odd count has no node under the wall's middle).
TEST_F(FoundationRun, AStoreyForceAlongAWallPressesTheStripUnderItHardestAtTheEndItPointsTo) {
  project_->m_analysisMode = 0;
  Storey(0)->SetHeight(kHeight);
  project_->RecomputeElevations();
  CDrawingWnd* plan = Storey(0)->GetWindow();
  frame_->activeDrawingWindow = plan;
  const double length = 4;
  g_designSettings->m_foundation.m_sectionCount = 6;
  auto* wall = AddBeam(plan, {0, 0}, {length, 0}, BEAM_SUBTYPE_PANEL);
  wall->m_height = kHeight;
  AddColumn(plan, {length / 2, 4}, 0.4, 0.4);
  CStripFoundation* strip = Strip(plan, {0, 0}, {length, 0});
  Regenerate(plan);
  ASSERT_TRUE(strip->HasPanelOnTop());
  ASSERT_FALSE(wall->PanelActsAsColumn());
  Analyse();
  for (int32_t sections = 2; sections <= 9; ++sections) {
    SCOPED_TRACE(std::to_string(sections) + " sections");
    g_designSettings->m_foundation.m_sectionCount = sections;
    frame_->SendMessage(WM_COMMAND, ID_STRUCT_FOUNDATION_ANALYSIS, 0);
    EXPECT_TRUE(MessageBoxes().empty());
    CStripGridModel grid(plan);
    grid.Build();
    ASSERT_TRUE(grid.IndexArrays());
    ASSERT_TRUE(grid.Solve());
    ASSERT_EQ(static_cast<size_t>(sections), grid.GetMembers().front()->sectionElements.size());
    for (const int32_t loadCase : std::initializer_list<int32_t>{LOAD_CASE_E1, LOAD_CASE_E1 + 1}) {
      const FrameFootAction foot = PanelFootAction(*wall, loadCase);
      // Bent by a force along +x, the wall's foot turns about +y.
      EXPECT_GT(foot.my, 0) << loadCase;
      const orv::testing::GridSoil soil = orv::testing::StripGridSoil(
          grid, loadCase, g_designSettings->m_project.m_subgradeCoefficient, {length / 2, 0});
      ExpectSameSum(foot.n, soil.force, "the soil's push", loadCase);
      ExpectSameSum(-foot.my, soil.my, "the soil's moment in the wall's plane", loadCase);
      double atStart = 0, atEnd = 0;
      for (int32_t node = 1; node <= grid.GetNodeCount(); ++node) {
        const CStripGridNode& at = grid.GetNode(node);
        if (std::fabs(at.x) < 1e-9) atStart = grid.GetDisplacement(node, 1, loadCase);
        if (std::fabs(at.x - length) < 1e-9) atEnd = grid.GetDisplacement(node, 1, loadCase);
      }
      EXPECT_GT(atEnd, 0) << loadCase;
      EXPECT_LT(atStart, 0) << loadCase;
    }
  }
}
