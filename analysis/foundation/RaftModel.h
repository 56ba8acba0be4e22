// The raft of one storey plan window, analysed as an inverted floor: the raft slab carries the soil reaction as a
// uniform load and hands it to its foundation beams, which are solved as a plane grid held at the columns and panels,
// designed, and the raft slab itself is analysed and designed as a plate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/slabs/GridElement.h"
#include "foundation/GeometryRecords.h"

class CDrawObject;
class CDrawingWndModel;
class CMatrix;
class CSlab;
class CStripFoundation;

// Equations of a raft node, in the order of the grid element's freedoms: the plan translations, the deflection, the
// rotations about plan x and y, the rotation about the vertical. The in-plane ones are 1, 2 and 3 for every node and
// never assembled; the deflection is 0 where a column or panel holds the node.
struct CRaftNode {
  int32_t number = 0;
  double x = 0, y = 0;
  std::array<int32_t, 6> equations{};
};

// The fixed-end values of one load group of a beam's point loads.
struct CRaftFixedEnd {
  double startMoment = 0, endMoment = 0, startShear = 0, endShear = 0;
};

// One foundation beam: a strip foundation carrying a raft slab, or touching one that does at an end node.
struct CRaftBeam {
  CRaftNode* start = nullptr;
  CRaftNode* end = nullptr;
  CStripFoundation* object = nullptr;
  Point2D startPoint{};  // the positions of the foundation's two nodes
  Point2D endPoint{};
  int32_t number = 0;
  CRaftFixedEnd dead;
  CRaftFixedEnd live;
  GridMember member;  // E, the T-section's A and I, J = 0.141 A², X = 0, L and the plan angle
  bool panelOnTop = false;
};

// A strip foundation with a raft slab among its children; with the neighbours looked at, also one whose end node
// holds another object that has one.
bool IsRaftBeam(const CDrawObject* object, bool lookAtNeighbours);

class CRaftModel {
 public:
  explicit CRaftModel(CDrawingWndModel* window);
  ~CRaftModel();
  CRaftModel(const CRaftModel&) = delete;
  CRaftModel& operator=(const CRaftModel&) = delete;

  // From strips: every raft slab's dead and live loads from the end shears its foundation beams were left with by
  // the strip foundation analysis, and nothing else. Full: the slabs' load transfer onto their beams, the beam grid,
  // the beams' design and the slabs' plate analysis and design. False, after the message and with the analysis
  // stopped, when a slab's transfer failed or the grid is a loaded mechanism; the beams' tables then keep what they
  // held.
  bool Run(bool fromStrips);

  // The steps, in the order Run takes them; open for the tests.

  void SetSlabLoadsFromStrips();
  // Scales every raft slab's loads by its axis area over its net area, so that the load the plate spreads over its
  // net area is the load its axes enclose; the slab keeps its net area.
  void ScaleSlabLoads();
  bool TransferSlabLoads();
  void RestoreSlabLoads();
  void AddBeams();
  void AddBeam(CStripFoundation& strip);
  CRaftNode* FindOrCreateNode(const Point2D& point);
  void NumberEquations();
  int32_t BeamBand(const CRaftBeam& beam) const;
  void BeamEquations(const CRaftBeam& beam, int32_t equations[12]) const;
  GridMatrix ElementMatrix(const CRaftBeam& beam) const;
  void AddLoadVector(const CRaftBeam& beam);
  // Allocates the system and adds every beam's stiffness and loads; false when it does not fit in memory.
  bool Assemble();
  // False, after the message and with the analysis stopped, when the grid is a loaded mechanism.
  bool Solve();
  void StoreBeamForces();
  void DesignBeams();
  void AnalyseRaftSlabs();

  const std::vector<std::unique_ptr<CRaftNode>>& GetNodes() const { return m_nodes; }
  const std::vector<std::unique_ptr<CRaftBeam>>& GetBeams() const { return m_beams; }
  // The last equation number; 3 before numbering.
  int32_t GetEquationCount() const { return m_equations; }
  int32_t GetBand() const { return m_band; }
  // After the solution: the displacement of an equation (above 3) in a load case (0 … 13); 0 for the others.
  double GetDisplacement(int32_t equation, int32_t loadCase) const;
  // A beam's local end forces in the load case (index 2 the start shear, 3 the start moment, 4 the start torsion,
  // 8, 9 and 10 the same at the end) from the solved displacements.
  GridVector BeamEndForces(const CRaftBeam& beam, int32_t loadCase) const;

 private:
  // The raft slabs of the window in object-set order.
  std::vector<CSlab*> RaftSlabs() const;
  // The message naming the beam whose equation was refused, and the analysis stopped.
  void RefuseMechanism(int32_t equation);

  struct SavedSlabLoads {
    int32_t dead;
    int32_t live;
    CSlab* slab;
  };

  CDrawingWndModel* m_window;
  std::vector<std::unique_ptr<CRaftNode>> m_nodes;
  std::vector<std::unique_ptr<CRaftBeam>> m_beams;
  int32_t m_nextBeam = 1;
  int32_t m_nextNode = 1;
  int32_t m_equations = 3;
  int32_t m_band = 0;
  int32_t m_loadCases = 14;
  std::unique_ptr<CMatrix> m_loads;  // equations × load cases: the loads, then the displacements
  std::unique_ptr<CMatrix> m_stiffness;
  std::vector<SavedSlabLoads> m_saved;
  bool m_solved = false;
};
