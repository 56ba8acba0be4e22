// The foundations of a two-storey building of one bay run end to end through the structural menu: the load, earthquake,
// frame and foundation analyses, once on strip foundations round the bay and once on single footings. For every load
// case the frame carries its loads down to its base, the soil takes back the columns' axial forces and the
// foundations' own weight, and a column's compression settles its foundation downwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/foundation/FootingPlate.h"
#include "analysis/foundation/StripGrid.h"
#include "analysis/foundation/WinklerPlate.h"
#include "analysis/results/ResultPlotWnd.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "resources/analysis.h"
#include "shell/MainFrame.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"
#include "structure/StripFoundation.h"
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
