// The strip of plates on springs under a strip foundation, driven by the foundation grid along its centre line.
#include "analysis/foundation/StripPlateModel.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisAbort.h"
#include "analysis/UpperBandSolver.h"
#include "analysis/foundation/WinklerPlate.h"
#include "model/DesignSettings.h"
#include "structure/StripFoundation.h"

namespace {

// Plan order of the lines across the strip, and the order their equations are numbered in: the centre line last,
// so that the prescribed equations close the system.
enum { L0 = 0, L1 = 1, LC = 2, L2 = 3, L3 = 4 };
constexpr int32_t kNumberingRank[5] = {0, 1, 4, 2, 3};

// A flange that is not there still gets a thin, weak strip, so that the mesh has all five lines.
constexpr double kMissingWidth = 0.01;
constexpr double kMissingThickness = 0.001;

}  // namespace

CStripPlateModel::CStripPlateModel(CStripMember& member) : m_member(member), m_foundation(member.object) {
  m_bed = g_designSettings ? g_designSettings->m_project.m_subgradeCoefficient : 2000.0;
  m_sections = member.points - 1;
  m_loadCases = member.loadCases;
}

CStripPlateModel::~CStripPlateModel() = default;

PlateMatrix CStripPlateModel::ElementMatrix(double a, double b, double t) const {
  return WinklerPlateMatrix(a, b, t, m_e, m_nu, 10.0 * m_bed);
}

void CStripPlateModel::NumberLines() {
  const int32_t n = m_sections;
  for (int32_t line = 0; line < 5; ++line) m_lineStart[line] = 3 * kNumberingRank[line] * (n + 1) + 1;
  m_equations = 15 * (n + 1);
  m_halfBand = m_lineStart[LC] - m_lineStart[L1] + 6;
}

void CStripPlateModel::AddStripElements(int32_t first, int32_t second, double width, double thickness) {
  if (std::fabs(width) <= 1e-7) {
    width = kMissingWidth;
    thickness = kMissingThickness;
  }
  for (int32_t i = 0; i < m_sections; ++i) {
    Element element;
    element.a = m_member.sectionLength;
    element.b = width;
    element.t = thickness;
    element.node[0] = m_lineStart[first] + 3 * i;
    element.node[1] = m_lineStart[first] + 3 * (i + 1);
    element.node[2] = m_lineStart[second] + 3 * i;
    element.node[3] = m_lineStart[second] + 3 * (i + 1);
    m_elements.push_back(element);
  }
}

void CStripPlateModel::ElementDofs(const Element& element, int32_t dofs[12]) const {
  // The element's corners run counter-clockwise from the first line's start: the second line's end comes third.
  const int32_t corner[4] = {element.node[0], element.node[1], element.node[3], element.node[2]};
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t d = 0; d < 3; ++d) dofs[3 * c + d] = corner[c] + d;
}

bool CStripPlateModel::Assemble() {
  m_band = std::make_unique<CMatrix>(m_equations, m_halfBand);
  if (m_band->IsOutOfMemory()) return false;
  m_band->Fill(0.0);
  for (const Element& element : m_elements) {
    int32_t dofs[12];
    ElementDofs(element, dofs);
    const PlateMatrix k = ElementMatrix(element.a, element.b, element.t);
    for (int32_t i = 0; i < 12; ++i)
      for (int32_t j = 0; j < 12; ++j)
        if (dofs[j] >= dofs[i]) *m_band->At(dofs[i], dofs[j] - dofs[i] + 1) += k[i][j];
  }
  return true;
}

void CStripPlateModel::SetCentreLine() {
  const double alpha = m_foundation->m_planAngle * 0.01745329252;
  const double c = std::cos(alpha), s = std::sin(alpha);
  const CMatrix& grid = *m_member.displacements;
  for (int32_t k = 0; k <= m_sections; ++k) {
    const int32_t row = m_lineStart[LC] + 3 * k;
    for (int32_t j = 1; j <= m_loadCases; ++j) {
      const double w = *grid.At(3 * k + 1, j), theta1 = *grid.At(3 * k + 2, j), theta2 = *grid.At(3 * k + 3, j);
      *m_loads->At(row, j) = w;
      *m_loads->At(row + 1, j) = theta2 * c - theta1 * s;
      *m_loads->At(row + 2, j) = theta1 * c + theta2 * s;
    }
  }
}

int32_t CStripPlateModel::Solve() {
  // The free equations come first: what the prescribed centre line does to them is the free block solved against
  // its coupling to the centre line, the loads being the coupling times the prescribed values.
  const int32_t free = m_lineStart[LC] - 1;
  CMatrix loads(free, m_loadCases);
  if (loads.IsOutOfMemory()) return -1;
  loads.Fill(0.0);
  for (int32_t r = 1; r <= free; ++r) {
    const int32_t last = std::min(m_equations, r + m_halfBand - 1);
    for (int32_t col = std::max(free + 1, r); col <= last; ++col) {
      const double coupling = *m_band->At(r, col - r + 1);
      if (coupling == 0) continue;
      for (int32_t j = 1; j <= m_loadCases; ++j) *loads.At(r, j) -= coupling * *m_loads->At(col, j);
    }
  }
  UpperBandOptions options;
  const int32_t mechanism = SolveUpperBand(*m_band, loads, free, m_halfBand, m_loadCases, options);
  if (mechanism != 0) return mechanism;
  for (int32_t r = 1; r <= free; ++r)
    for (int32_t j = 1; j <= m_loadCases; ++j) *m_loads->At(r, j) = *loads.At(r, j);
  return 0;
}

void CStripPlateModel::StoreSettlements() {
  CFoundationResultTable& table = m_foundation->m_settlements;
  if (!table.Resize(m_sections + 1)) return;
  const CStripFoundation& f = *m_foundation;
  const double area = f.m_upperThickness * (f.m_upperH1 + f.m_upperH2) / 2 + f.m_thickness * f.m_height +
                      f.m_underThickness * (f.m_underH1 + f.m_underH2) / 2;
  const double width = f.m_upperThickness + f.m_thickness + f.m_underThickness;
  const CProjectParameters& project = g_designSettings->m_project;
  // The weight of the foundation and of the soil over it, per metre of the strip, spread over the full width as
  // the even settlement of the bed it loads: weight / (k · width), so that the bed's pressure k·e is the weight per
  // square metre. A bed or a width of nothing has no such settlement (rather than a division by zero).
  const double weight =
      area * project.m_concreteWeight + ((f.m_height - f.m_elevation) * width - area) * project.m_soilWeight;
  const double bed = m_bed * width;
  const double selfWeight = std::fabs(bed) > 1e-7 ? weight / bed : 0.0;
  for (int32_t quantity = 0; quantity < CFoundationResultTable::LINES; ++quantity) {
    // The quantities follow the numbering: L0, L1, L2, L3, then the centre line.
    const int32_t line = quantity == 4 ? LC : (quantity < 2 ? quantity : quantity + 1);
    for (int32_t j = 0; j < m_loadCases && j < CFoundationResultTable::LOAD_CASES; ++j)
      for (int32_t k = 0; k <= m_sections; ++k) {
        double w = *m_loads->At(m_lineStart[line] + 3 * k, j + 1);
        if (j == 4) w += selfWeight;
        table.Set(quantity, j, k, w);
      }
  }
}

bool CStripPlateModel::Run() {
  if (!m_foundation || !m_member.displacements || m_sections < 1) return false;
  NumberLines();
  const CStripFoundation& f = *m_foundation;
  m_elements.clear();
  m_elements.reserve(static_cast<size_t>(4 * m_sections));
  AddStripElements(L0, L1, f.m_underThickness, (f.m_underH1 + f.m_underH2) / 2);
  AddStripElements(L1, LC, f.m_thickness / 2, (f.m_underH2 + f.m_upperH2) / 2);
  AddStripElements(LC, L2, f.m_thickness / 2, (f.m_underH2 + f.m_upperH2) / 2);
  AddStripElements(L2, L3, f.m_upperThickness, (f.m_upperH1 + f.m_upperH2) / 2);
  m_loads = std::make_unique<CMatrix>(m_equations, m_loadCases);
  if (m_loads->IsOutOfMemory() || !Assemble()) return false;
  m_loads->Fill(0.0);
  SetCentreLine();
  const int32_t solved = Solve();
  m_band.reset();
  if (solved != 0) {
    if (solved > 0) AbortForFoundationMechanism(*m_foundation);
    return false;
  }
  StoreSettlements();
  return true;
}
