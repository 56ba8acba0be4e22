// The plate analysis of one slab on its grid: cells as twelve-freedom plate elements under the slab's dead and live
// loads, and the three uses of the solution: the reactions on the supports, the moments and steel of the design
// strips, and the moment field of the force window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/slabs/PlateElement.h"
#include "foundation/GeometryRecords.h"

class CDrawObject;
class CLoad;
class CMatrix;
class CSlab;
class CSlabAnalysisContext;
struct CSlabGridNode;
struct CSlabStrip;

// The factored moments of one cell: its lower-left and upper-right corners, then per corner 1 to 4 the values 0,
// M1 (bending along x) and M2 (along y), t m per metre.
struct SlabCellResult {
  std::array<double, 16> values{};
};

// What a slab's load transfer could not give to a member, and the load objects its cells took, for the load
// analysis's account of loads that reached no support.
struct SlabTransferReport {
  double droppedDead = 0;  // t: reactions whose only members take no slab loads (walls), or no member at all
  double droppedLive = 0;
  std::vector<int32_t> loadHandles;  // the point and line loads applied to the slab's cells
};

// How a run ended.
enum class SlabRunResult {
  Done,
  NoMesh,     // no cell, or fewer than two equations: message 21990, the slab selected
  Mechanism,  // the solver refused: message, abort flag, nothing stored
  LoadListFull,
  OutOfMemory,
};

class CSlabFE {
 public:
  // The grid must be built. The all-clamped mode is the load transfer's; the progress texts are the solver's own.
  CSlabFE(CSlabAnalysisContext& grid, bool allClamped, bool showProgress);
  ~CSlabFE();
  CSlabFE(const CSlabFE&) = delete;
  CSlabFE& operator=(const CSlabFE&) = delete;

  // The reactions along the slab's edge added to its beams and strip foundations as point loads keyed by the slab.
  SlabRunResult RunLoadTransfer(SlabTransferReport* report = nullptr);
  // The moment samples, end and span moments and required steel of every design strip of the slab.
  SlabRunResult RunDesign();
  // The factored moment field, shown in a new slab force window that keeps the cells.
  SlabRunResult RunForceWindow();

  // Steps, in the order the runs take them; public for the tests and the raft analysis.

  // The element, its load shares and the two cell loads (t).
  void BuildElement();
  // Equation numbers by support class; the number of equations.
  int32_t NumberEquations();
  // The largest distance between two equation numbers of one cell.
  int32_t ComputeBandWidth() const;
  // Builds, numbers, checks, assembles and solves: the right-hand sides hold the displacements afterwards.
  SlabRunResult Analyse();
  // The factored corner moments of every cell.
  void ComputeCellMoments();

  const PlateMatrix& GetElementStiffness() const { return m_element; }
  double GetRigidity() const;
  double GetModulus() const { return m_modulus; }
  int32_t GetEquationCount() const { return m_equations; }
  int32_t GetBandWidth() const { return m_band; }
  // The displacement of an equation (from 1) in load case 1 (dead) or 2 (live); 0 for equation 0.
  double GetDisplacement(int32_t equation, int32_t loadCase) const;
  const std::vector<SlabCellResult>& GetCellResults() const { return m_cells; }
  // A cell's total load of a case (t): its share of the slab's load with the point and line loads in it.
  double CellLoad(const CSlabGridNode& corner, int32_t loadCase) const;

 private:
  void CollectLoads();
  double PointLoadInCell(double x, double y, int32_t loadCase) const;
  double LineLoadInCell(double x, double y, int32_t loadCase) const;
  // The length of the line load inside the cell; negative when the load crosses fewer than two of its sides.
  double LineLengthInCell(const CLoad& load, double x, double y) const;
  void CellEquations(const CSlabGridNode& corner, int32_t equations[12]) const;
  PlateVector CellDisplacements(const CSlabGridNode& corner, int32_t loadCase) const;
  // The forces the cell's corners need beyond its load to hold its displacements: element stiffness times
  // displacements less the load's shares.
  PlateVector CellNodalForces(const CSlabGridNode& corner, int32_t loadCase) const;
  // The factored forces the supports give the grid's edge nodes: along the deflection and against the two slopes,
  // summed over the cells that meet at each node.
  void ComputeEdgeReactions();
  // The moment of the strip (t m per metre) where it meets its support at its start (0) or its end (1), as the grid
  // holds the slab there; nothing at a free or simply supported edge. False when the strip stops inside the slab,
  // short of its edges, or lies beyond every cell.
  bool StripEndMoment(const CSlabStrip& strip, int32_t end, double& moment) const;
  // Where a strip meets the slab's edge in the grid: the two corners of its end cell on the side towards the edge,
  // the share of the second as the strip's line crosses that side, the strip's end on the outline and its direction
  // from there into the slab, and whether that direction runs nearer x than y.
  struct StripEnd {
    std::array<const CSlabGridNode*, 2> nodes;
    double share;
    Point2D face;
    Point2D into;
    bool acrossX;
  };
  // False when the strip lies beyond every cell or stops inside the slab, short of its edge.
  bool FindStripEnd(const CSlabStrip& strip, int32_t end, StripEnd& out) const;
  // The moment a clamped edge node carries per metre of its edge, carried out over the distance to the support's
  // face; nothing for a node that is not clamped.
  double EdgeNodeMoment(const CSlabGridNode& node, const Point2D& into, bool acrossX, double face) const;
  bool TransferReactions(SlabTransferReport* report);
  bool AddNodeReaction(const CSlabGridNode& node, double value, bool dead, SlabTransferReport* report);
  void CollectStripMoments();
  void DesignStrips();
  void ReportNoMesh(bool abort);

  CSlabAnalysisContext& m_grid;
  CSlab* m_slab;
  double m_spacing;
  double m_modulus;
  double m_thickness;
  double m_poisson = 0.2;
  bool m_allClamped;
  bool m_showProgress;
  int32_t m_band = 0;
  int32_t m_equations = 0;
  PlateMatrix m_element{};
  PlateVector m_distribution{};
  double m_cellDead = 0;
  double m_cellLive = 0;
  std::unique_ptr<CMatrix> m_loads;  // equations x 2: the loads, then the displacements
  // The clear spans of the beams the reactions have gone to in this transfer, each found once.
  std::vector<std::pair<const CDrawObject*, Segment2D>> m_clearSpans;
  std::vector<SlabCellResult> m_cells;
  std::unordered_map<const CSlabGridNode*, std::array<double, 3>> m_edgeReactions;
  std::vector<const CLoad*> m_pointLoads;
  std::vector<const CLoad*> m_lineLoads;
  std::vector<int32_t> m_takenLoads;
};
