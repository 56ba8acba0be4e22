// A single footing as a rectangular plate on springs under its column's forces and its own weight: the settlements
// of its sixteen characteristic points, then its design and checks.
#pragma once

#include <cstdint>
#include <memory>

#include "analysis/slabs/PlateElement.h"
#include "foundation/DenseMatrix.h"
#include "foundation/GeometryRecords.h"

class CSingleFooting;

class CFootingPlate {
 public:
  explicit CFootingPlate(CSingleFooting& footing);
  ~CFootingPlate();
  CFootingPlate(const CFootingPlate&) = delete;
  CFootingPlate& operator=(const CFootingPlate&) = delete;

  // The analysis, the footing's sixteen settlements stored (times 10, as the springs are ten times the bed), its
  // design and its punching, shear and soil checks. False, with the message shown, the analysis stopped and nothing
  // stored, when the plate has a part that nothing holds.
  bool Run();
  // The same analysis, its displacements shown in a new footing displacement window that keeps them. Nothing is
  // stored in the footing. False when the analysis stopped or the window could not be made.
  bool ShowDisplacementWindow();

  // What the analysis set up, for its callers and tests.
  int32_t GetInsideCount() const { return m_insideCount; }
  int32_t GetEquationCount() const { return m_equations; }
  int32_t GetHalfBand() const { return m_halfBand; }
  double GetModulus() const { return m_e; }
  double GetThickness() const { return m_t; }
  // The pressure of the footing's own weight and the soil over it (t/m²).
  double GetSelfWeightPressure() const;
  // The sixteen characteristic points in the footing's own axes about the plate centre.
  Point2D CharacteristicPoint(int32_t row) const;
  const Point2D& GetInnerMin() const { return m_inMin; }
  const Point2D& GetInnerMax() const { return m_inMax; }
  const Point2D& GetOuterMin() const { return m_min; }
  const Point2D& GetOuterMax() const { return m_max; }
  // The element stiffness with the springs, the same for every element.
  const PlateMatrix& GetElementMatrix() const { return m_element; }
  // The loads (before the solution) or the displacements (after it), equation by load case, while they are held.
  const CMatrix* GetLoads() const { return m_loads.get(); }

  // The steps, in the order the analysis runs them.
  void SetupGeometry();
  void ApplyColumnLoads();
  void ElementMatrix();
  bool Assemble();
  // 0 solved; the equation of a mechanism; -1 when the memory is not there.
  int32_t Solve();
  // The displacement w of the mesh node nearest to the characteristic point, in load case c (0 to 13).
  double SettlementAt(int32_t row, int32_t loadCase) const;

 private:
  // Algorithms 1 to 5: false, with the message where it applies, when the system cannot be solved.
  bool Analyse();
  void ElementDofs(int32_t j, int32_t i, int32_t dofs[12]) const;
  int32_t FirstEquation(int32_t j, int32_t i) const { return 3 * (j + i * (m_nx + 1)) + 1; }
  Point2D NodePoint(int32_t j, int32_t i) const { return {m_min.x + j * m_dx, m_min.y + i * m_dy}; }
  // The node nearest to a local point; the first in numbering order on a tie.
  void NearestNode(const Point2D& p, int32_t& j, int32_t& i) const;

  CSingleFooting& m_footing;
  Point2D m_inMin = {}, m_inMax = {}, m_min = {}, m_max = {};
  double m_inWidth = 0, m_inHeight = 0;
  double m_ly = 0, m_lx = 0;
  double m_dx = 0, m_dy = 0;
  int32_t m_nx = 16, m_ny = 10;
  int32_t m_insideCount = 0;
  Point2D m_centre = {};
  std::unique_ptr<CMatrix> m_loads;
  double m_e = 0;
  double m_t = 0;
  double m_nu = 0.2;
  int32_t m_halfBand = 0;
  PlateMatrix m_element{};
  PlateVector m_elementLoad{};
  std::unique_ptr<CMatrix> m_band;
  int32_t m_equations = 0;
  int32_t m_elements = 0;
  int32_t m_loadCases = 14;
};
