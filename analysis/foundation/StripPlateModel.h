// The settlements under the full width of a strip foundation: its footing slab as a strip of plates on springs,
// driven along its centre line by the foundation grid's solution.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/slabs/PlateElement.h"
#include "foundation/DenseMatrix.h"

class CBeam;
class CStripFoundation;

// What the foundation grid keeps of one strip foundation for the plate model: its sections along the axis and the
// grid's displacements of their ends.
struct CStripMember {
  int32_t sections = 0;  // n
  // The strip foundation; null when the member is a tie beam, which the grid holds in `tieBeam`.
  CStripFoundation* object = nullptr;
  CBeam* tieBeam = nullptr;
  // The grid's elements of the sections in order from the start (indices into the grid's element array, from 1).
  std::vector<int32_t> sectionElements;
  int32_t loadCases = 14;
  int32_t points = 0;  // n + 1
  // 3(n+1) rows by the load cases: row 3k+1 the deflection of point k, rows 3k+2 and 3k+3 its two global rotations,
  // each already scaled by 2.5 × HEIGHT.
  std::unique_ptr<CMatrix> displacements;
  double sectionLength = 0;
  // Across the strip from its right edge: the right flange, the two halves of the web, the left flange (m).
  double plateWidths[4] = {};
  double plateThicknesses[4] = {};
  // The running smallest moment of the member's section ends in the load case at hand.
  double smallestMoment = 1.7e200;
  // A panel stands on the whole member: the grid takes it three times as high for its bending and twisting.
  bool panelOnTop = false;
};

class CStripPlateModel {
 public:
  explicit CStripPlateModel(CStripMember& member);
  ~CStripPlateModel();
  CStripPlateModel(const CStripPlateModel&) = delete;
  CStripPlateModel& operator=(const CStripPlateModel&) = delete;

  // The whole analysis: the foundation's settlement table takes n + 1 points of the five lines in every load case.
  // False, with the message shown, the analysis stopped and the table as it was, when the plate has a part that
  // nothing holds.
  bool Run();

  // The first equation of each line in plan order across the strip: L0, L1, the centre line, L2, L3.
  const int32_t* GetLineStarts() const { return m_lineStart; }
  int32_t GetEquationCount() const { return m_equations; }
  int32_t GetHalfBand() const { return m_halfBand; }
  // The element of a strip: its sides and thickness.
  struct Element {
    double a = 0, b = 0, t = 0;
    int32_t node[4] = {};  // first equations: first line start, first line end, second line start, second line end
  };
  const std::vector<Element>& GetElements() const { return m_elements; }
  // The stiffness with the springs of an element a by b of thickness t.
  PlateMatrix ElementMatrix(double a, double b, double t) const;

 private:
  void NumberLines();
  // The n elements between two lines (indices into the plan order), of the width and thickness.
  void AddStripElements(int32_t first, int32_t second, double width, double thickness);
  void ElementDofs(const Element& element, int32_t dofs[12]) const;
  bool Assemble();
  void SetCentreLine();
  // 0 solved; the equation of a mechanism; -1 when the memory is not there.
  int32_t Solve();
  void StoreSettlements();

  int32_t m_lineStart[5] = {};
  CStripMember& m_member;
  double m_e = 3.0e7;
  double m_nu = 0.2;
  double m_bed = 0;
  int32_t m_halfBand = 0;
  std::vector<Element> m_elements;
  CStripFoundation* m_foundation;
  std::unique_ptr<CMatrix> m_loads;
  std::unique_ptr<CMatrix> m_band;
  int32_t m_equations = 0;
  int32_t m_loadCases = 14;
  int32_t m_sections = 0;
};
