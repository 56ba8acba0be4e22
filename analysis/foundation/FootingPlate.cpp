// A single footing as a plate on springs: mesh, column and self-weight loads, solution, the sixteen settlements, and
// then its design and checks.
#include "analysis/foundation/FootingPlate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/AnalysisAbort.h"
#include "analysis/FoundationChecks.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/foundation/WinklerPlate.h"
#include "analysis/frame/FrameModel.h"
#include "analysis/results/ResultPlotWnd.h"
#include "design/Bars.h"
#include "design/Materials.h"
#include "design/Runs.h"
#include "foundation/Angles.h"
#include "model/DesignSettings.h"
#include "model/ModelHelpers.h"
#include "structure/Column.h"
#include "structure/LoadCases.h"
#include "structure/SingleFooting.h"

namespace {

// Models one footing as a rectangular plate on springs over a fixed grid of nodes with three
// freedoms each, and solves every load case in one pass. Analyse runs the steps in order: the
// geometry gives the grid and the sizes of the system, the column's forces and the plate's weight
// are added into the load matrix, and the solver then overwrites that matrix with displacements.
// Run stores sixteen of them in the footing before the design and the checks that read them, while
// ShowDisplacementWindow hands the whole matrix to a window. A failed step drops the load matrix,
// so a half-finished solution is not read.
bool Within(double v, double low, double high) {
  // The tolerance grows with the bound, so a node lying on the column's edge counts as inside
  // despite rounding: at a bound of 1.5 it is 2.5e-7.
  return v >= low - (std::fabs(low) + 1) * 1e-7 && v <= high + (std::fabs(high) + 1) * 1e-7;
}

}  // namespace

CFootingPlate::CFootingPlate(CSingleFooting& footing) : m_footing(footing) {
  // For a strength of 225 this gives (15 × 10270 + 140000) × 10 = 2940500.
  m_e = (std::sqrt(GetSingleFootingFck()) * 10270 + 140000) * 10;
  // A sloped footing is analysed with one uniform thickness, the mean of its edge and column
  // depths.
  m_t = (footing.m_heightBySide + footing.m_heightByColumn) / 2;
}

CFootingPlate::~CFootingPlate() = default;

// A footing 0.4 deep at the side and 0.6 at the column, at elevation −1.5, counts 0.5 of concrete
// and 0.6 − 0.5 + 1.5 = 1.6 of soil.
double CFootingPlate::GetSelfWeightPressure() const {
  const CProjectParameters& p = g_designSettings->m_project;
  return p.m_concreteWeight * m_t + (m_footing.m_heightByColumn - m_t - m_footing.m_elevation) * p.m_soilWeight;
}

// Turns the plan corners back by the footing's angle about the middle of the inner rectangle,
// which becomes the local origin. The sizes set here are needed by each later step.
void CFootingPlate::SetupGeometry() {
  const CSingleFooting& f = m_footing;
  m_centre = {(f.m_inLowerLeft.x + f.m_inUpperRight.x) / 2, (f.m_inLowerLeft.y + f.m_inUpperRight.y) / 2};
  const auto local = [&](const Point2D& p) {
    Point2D q;
    RotatePoint(m_centre, p, -f.m_planAngle, q);
    return Point2D{q.x - m_centre.x, q.y - m_centre.y};
  };
  // The outline's corners run upper-left, upper-right, lower-right, lower-left.
  const int32_t upperRight = 1, lowerLeft = f.GetPointCount() > 3 ? 3 : 0;
  m_min = local({f.m_x[lowerLeft], f.m_y[lowerLeft]});
  m_max = local({f.m_x[upperRight], f.m_y[upperRight]});
  m_inMin = local(f.m_inLowerLeft);
  m_inMax = local(f.m_inUpperRight);
  m_inWidth = m_inMax.x - m_inMin.x;
  m_inHeight = m_inMax.y - m_inMin.y;
  m_lx = m_max.x - m_min.x;
  m_ly = m_max.y - m_min.y;
  m_dx = m_lx / m_nx;
  m_dy = m_ly / m_ny;
  // With 16 by 10 elements there are 17 × 11 nodes, hence 561 equations.
  m_equations = 3 * (m_nx + 1) * (m_ny + 1);
  m_elements = m_nx * m_ny;
  // The far corners of an element are m_nx + 2 nodes apart, so its equations differ by at most 3 ·
  // (m_nx + 2) + 2; the diagonal adds one column. For 16 elements across that is 54 + 2 + 1 = 57.
  m_halfBand = 3 * m_nx + 9;
}

void CFootingPlate::NearestNode(const Point2D& p, int32_t& nodeJ, int32_t& nodeI) const {
  double best = -1;
  nodeJ = nodeI = 0;
  for (int32_t i = 0; i <= m_ny; ++i)
    for (int32_t j = 0; j <= m_nx; ++j) {
      const Point2D q = NodePoint(j, i);
      const double d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
      // The negative start lets the first node in; the strict comparison then keeps the earlier
      // node on a tie.
      if (best < 0 || d < best) {
        best = d;
        nodeJ = j;
        nodeI = i;
      }
    }
}

void CFootingPlate::ApplyColumnLoads() {
  m_insideCount = 0;
  for (int32_t i = 0; i <= m_ny; ++i)
    for (int32_t j = 0; j <= m_nx; ++j) {
      const Point2D q = NodePoint(j, i);
      // The same test picks the loaded nodes below, so the shares of n add up to n exactly once.
      if (Within(q.x, m_inMin.x, m_inMax.x) && Within(q.y, m_inMin.y, m_inMax.y)) ++m_insideCount;
    }
  const auto* column = dynamic_cast<const CColumn*>(m_footing.GetParent(0));
  if (!column) return;
  Point2D centroid;
  ObjectCentroid(column, &centroid.x, &centroid.y);
  Point2D turned;
  RotatePoint(m_centre, centroid, -m_footing.m_planAngle, turned);
  const Point2D local{turned.x - m_centre.x, turned.y - m_centre.y};
  int32_t nearJ = 0, nearI = 0;
  NearestNode(local, nearJ, nearI);
  const int32_t near = FirstEquation(nearJ, nearI);
  const CFootingDesignSettings& settings = g_designSettings->m_footing;
  // The plate works in the footing's axes, turned by the footing's own angle from the plan's.
  const double turn = m_footing.m_planAngle * std::numbers::pi / 180;
  const double cb = std::cos(turn), sb = std::sin(turn);
  // Matrix columns count from 1 and load cases from 0.
  for (int32_t c = 1; c <= m_loadCases; ++c) {
    const int32_t loadCase = c - 1;
    const FrameFootAction foot = ColumnFootAction(*column, loadCase);
    // The compression presses the plate down, along w.
    const double n = (c > 4 || settings.m_earthquakeNormals) ? foot.n : 0.0;
    const double planX = settings.m_columnMoments ? foot.mx : 0.0;
    const double planY = settings.m_columnMoments ? foot.my : 0.0;
    // Turns the plan moments into the footing's axes: at 90 degrees mx becomes planY and my
    // becomes −planX.
    const double mx = planX * cb + planY * sb;
    const double my = -planX * sb + planY * cb;
    if (m_insideCount > 0) {
      for (int32_t i = 0; i <= m_ny; ++i)
        for (int32_t j = 0; j <= m_nx; ++j) {
          const Point2D q = NodePoint(j, i);
          if (Within(q.x, m_inMin.x, m_inMax.x) && Within(q.y, m_inMin.y, m_inMax.y))
            *m_loads->At(FirstEquation(j, i), c) += n / m_insideCount;
        }
    } else {
      // An inner rectangle between the mesh lines: the node that takes the moments takes the force too.
      *m_loads->At(near, c) += n;
    }
    // With w down, a turn θ of the plate about +x lifts +y: w = θy·x − θx·y, so the freedom ∂w/∂x is θy and does
    // the work of my, and the freedom −∂w/∂y is θx and does the work of mx.
    *m_loads->At(near + 1, c) += my;
    *m_loads->At(near + 2, c) += mx;
  }
}

void CFootingPlate::ElementMatrix() {
  // The tenfold springs go with the factor 10 that Run puts on the stored settlements; the two
  // must change together.
  const double springs = 10.0 * g_designSettings->m_project.m_subgradeCoefficient;
  // One matrix serves the whole mesh because the elements share size, thickness and springs.
  m_element = WinklerPlateMatrix(m_dx, m_dy, m_t, m_e, m_nu, springs);
  const PlateVector shares = PlateLoadDistribution(m_dx, m_dy);
  const double total = GetSelfWeightPressure() * m_dx * m_dy;
  for (int32_t k = 0; k < 12; ++k) m_elementLoad[k] = total * shares[k];
}

void CFootingPlate::ElementDofs(int32_t j, int32_t i, int32_t dofs[12]) const {
  // The corners run round the element from (j, i), in the order the element matrix expects. The
  // first element starts its corners at equations 1, 4, 55 and 52.
  const int32_t corner[4] = {FirstEquation(j, i), FirstEquation(j + 1, i), FirstEquation(j + 1, i + 1),
                             FirstEquation(j, i + 1)};
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t d = 0; d < 3; ++d) dofs[3 * c + d] = corner[c] + d;
}

bool CFootingPlate::Assemble() {
  m_band = std::make_unique<CMatrix>(m_equations, m_halfBand);
  if (m_band->IsOutOfMemory()) return false;
  m_band->Fill(0.0);
  for (int32_t i = 0; i < m_ny; ++i)
    for (int32_t j = 0; j < m_nx; ++j) {
      int32_t dofs[12];
      ElementDofs(j, i, dofs);
      // The weight belongs to the dead load case alone, so combinations can factor it.
      for (int32_t r = 0; r < 12; ++r) {
        *m_loads->At(dofs[r], LOAD_CASE_G + 1) += m_elementLoad[r];
        // Only the upper half is stored, the diagonal in column 1; adding the mirrored terms too
        // would index left of the band.
        for (int32_t s = 0; s < 12; ++s)
          if (dofs[s] >= dofs[r]) *m_band->At(dofs[r], dofs[s] - dofs[r] + 1) += m_element[r][s];
      }
    }
  return true;
}

int32_t CFootingPlate::Solve() {
  UpperBandOptions options;
  options.showProgress = true;
  const int32_t result = SolveUpperBand(*m_band, *m_loads, m_equations, m_halfBand, m_loadCases, options);
  // After the solution the band holds only multipliers, so its memory is released at once.
  m_band.reset();
  return result;
}

Point2D CFootingPlate::CharacteristicPoint(int32_t row) const {
  // Row 0 is the corner (m_min.x, m_max.y). The footing checks address results by these row
  // numbers, so the order must not change.
  const double x[4] = {m_min.x, m_inMin.x, m_inMax.x, m_max.x};
  const double y[4] = {m_min.y, m_inMin.y, m_inMax.y, m_max.y};
  // Along the outline from the upper-left corner down, across, up and back; then the inner corners.
  static constexpr int32_t kIndex[SINGLE_FOOTING_RESULT_ROWS][2] = {{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0},
                                                                    {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3},
                                                                    {1, 1}, {2, 1}, {2, 2}, {1, 2}};
  if (row < 0 || row >= SINGLE_FOOTING_RESULT_ROWS) return {};
  return {x[kIndex[row][0]], y[kIndex[row][1]]};
}

double CFootingPlate::SettlementAt(int32_t row, int32_t loadCase) const {
  if (!m_loads) return 0;
  int32_t j = 0, i = 0;
  NearestNode(CharacteristicPoint(row), j, i);
  return *m_loads->At(FirstEquation(j, i), loadCase + 1);
}

bool CFootingPlate::Analyse() {
  if (m_footing.GetPointCount() < 4) return false;
  SetupGeometry();
  // Written as a negation so that a NaN size is refused along with zero and negative ones.
  if (!(m_dx > 0) || !(m_dy > 0)) return false;
  m_loads = std::make_unique<CMatrix>(m_equations, m_loadCases);
  if (m_loads->IsOutOfMemory()) {
    m_loads.reset();
    return false;
  }
  m_loads->Fill(0.0);
  ApplyColumnLoads();
  ElementMatrix();
  if (!Assemble()) {
    m_loads.reset();
    return false;
  }
  const int32_t solved = Solve();
  // A positive answer is the equation of a mechanism and brings the message; a negative one fails
  // without it. Either way the matrix no longer holds usable values.
  if (solved != 0) {
    m_loads.reset();
    if (solved > 0) AbortForFoundationMechanism(m_footing);
    return false;
  }
  return true;
}

bool CFootingPlate::Run() {
  if (!Analyse()) return false;
  // The settlements must be stored first, since the checks below read them from the footing.
  for (int32_t row = 0; row < SINGLE_FOOTING_RESULT_ROWS; ++row)
    for (int32_t c = 0; c < m_loadCases; ++c) m_footing.SetResultValue(row, c, 10 * SettlementAt(row, c));
  DesignSingleFooting(m_footing);
  SelectSingleFootingBars(m_footing);
  m_loads.reset();
  CheckFootingPunching(m_footing, nullptr);
  CheckFootingShear(m_footing, nullptr);
  CheckFootingSoilStress(m_footing, nullptr, nullptr);
  return true;
}

bool CFootingPlate::ShowDisplacementWindow() {
  if (!Analyse()) return false;
  FootingPlotData data;
  data.a = m_nx;
  data.c = m_ny;
  data.dx = m_dx;
  data.dy = m_dy;
  data.columnMin = m_inMin;
  data.columnMax = m_inMax;
  data.plateMin = m_min;
  data.plateMax = m_max;
  // The window keeps the displacements for as long as it is open.
  data.displacements = std::move(m_loads);
  // The matrix has been moved away by now, so SettlementAt answers 0 from here on.
  return CResultPlotWnd::Open(&m_footing, std::move(data)) != nullptr;
}
