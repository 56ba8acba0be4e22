// The plane grids of ribbed and waffle slabs: nodes, rib members, equation numbers, the banded system of two load
// cases and its solution, shared by the slab analysis grids and a slab's own load transfer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/slabs/GridElement.h"
#include "foundation/GeometryRecords.h"

class CBeam;
class CDrawObject;
class CMatrix;
class CSlab;

// Freedoms of a grid node that carry equations.
inline constexpr int32_t GRID_W = 2;
inline constexpr int32_t GRID_RX = 3;
inline constexpr int32_t GRID_RY = 4;

struct CRibGridNode {
  int32_t id = 0;
  double x = 0;
  double y = 0;
  std::array<int32_t, 6> equations{};
  bool supported = false;  // the deflection is held
};

struct CRibGridElement {
  int32_t id = 0;
  CRibGridNode* start = nullptr;
  CRibGridNode* end = nullptr;
  CSlab* slab = nullptr;
  GridMember member;
  std::array<GridVector, 2> fixedEnd{};  // local, dead and live
  Segment2D rib{};                       // the rib line as oriented
  Point2D startPoint{};                  // the ends, moved onto the supporting beams' axes where there are some
  Point2D endPoint{};
  bool startSupport = false;  // the flags the nodes take
  bool endSupport = false;
  bool typical = false;              // its results are recorded
  double position = 0;               // from the rib line's start to the element's start
  std::array<double, 2> lineLoad{};  // the slab's own load per metre of rib, without the web
  int32_t direction = 0;             // 0 the first direction, 1 the second
  int32_t line = 0;                  // the rib line it belongs to, counted over the grid
  double webWidth = 0;
  double webHeight = 0;
  std::array<GridVector, 2> endForces{};  // local, dead and live, after the solution
};

// The nodes, members and the system of one grid.
class CRibGrid {
 public:
  CRibGrid();
  ~CRibGrid();
  CRibGrid(const CRibGrid&) = delete;
  CRibGrid& operator=(const CRibGrid&) = delete;

  // The node at the point within (|value| + 1)·1e-7 in x and y, or a new one with the next identifier.
  CRibGridNode* FindOrCreateNode(double x, double y);
  CRibGridElement* AddElement();
  // Equations in node-list order: the deflection of a node that is not supported, then both horizontal rotations of
  // every node. The number of equations.
  int32_t NumberEquations();
  // The largest distance between two equation numbers of one element, plus one; 0 without equations.
  int32_t ComputeBand() const;
  // Assembles and solves both cases, then keeps every element's end forces. 0 when solved; otherwise the equation
  // where a mechanism was found, with nothing kept.
  int32_t Solve(bool showProgress);
  // The element at a refused equation, for naming its slab.
  const CRibGridElement* ElementAtEquation(int32_t equation) const;

  std::vector<std::unique_ptr<CRibGridNode>>& Nodes() { return m_nodes; }
  std::vector<std::unique_ptr<CRibGridElement>>& Elements() { return m_elements; }
  int32_t GetEquationCount() const { return m_equations; }
  // The plan displacements of an element's two ends in a case (0 dead, 1 live).
  GridVector Displacements(const CRibGridElement& element, int32_t loadCase) const;

 private:
  std::vector<std::unique_ptr<CRibGridNode>> m_nodes;
  std::vector<std::unique_ptr<CRibGridElement>> m_elements;
  int32_t m_equations = 0;
  int32_t m_nextNode = 1;
  int32_t m_nextElement = 1;
  std::unique_ptr<CMatrix> m_loads;  // equations x 2: the loads, then the displacements
};

// The beam that supports one end (0 the start, 1 the end) of a rib segment: a parent beam of the slab within 0.01
// of the end, else among the beams whose end columns lie that close, the one most nearly square to the rib. Null
// when none.
CBeam* FindBeamOnSegment(const CSlab* slab, const Segment2D& segment, int32_t end);
bool IsSegmentFreeOfBeams(const CSlab* slab, const Segment2D& segment, int32_t end);
// The slab's rib lines of direction 0 or 1 (first offset, spacing, two typical numbers), one record per piece inside
// the outline, with its typical flag.
struct RibLine {
  Segment2D segment;
  bool typical;
};
std::vector<RibLine> LayRibLines(const CSlab* slab, int32_t direction, double offset, double spacing, int32_t typicalA,
                                 int32_t typicalB);
// Turns a rib line so that its angle lies in [0, 90] or (270, 360).
Segment2D OrientRib(const Segment2D& segment);
// The concrete modulus of the slab grade, t/m2.
double SlabConcreteModulus();
