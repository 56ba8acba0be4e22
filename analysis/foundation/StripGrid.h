// The strip foundations and tie beams of a storey as one plane grid of beams on a Winkler bed: loaded by the columns
// and panels on it, solved for the fourteen load cases, its end forces and settlements stored in the foundations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/foundation/StripPlateModel.h"
#include "foundation/DenseMatrix.h"
#include "foundation/GeometryRecords.h"

class CBeam;
class CColumn;
class CDrawObject;
class CDrawingWndModel;
class CNode;

// The exact stiffness of a prismatic beam on a Winkler bed, freedoms in the order deflection, twist and bending
// rotation at the start and then at the end (local axes, 0-based).
using WinklerBeamMatrix = double[6][6];

// The share of tmin³·tmax that a rectangle of sides in the ratio r = tmax / tmin resists twisting with.
double TorsionFactor(double r);
// λ the bed's parameter of the bending, μ that of the twisting (its rotational springs); L the length.
void WinklerBeamStiffness(double length, double ei, double gj, double lambda, double mu, WinklerBeamMatrix k);
// The fixed-end shear V0 and moment M0 of the line load q on the bedded beam.
void WinklerBeamFixedEnd(double q, double lambda, double length, double& v0, double& m0);

// One grid point.
struct CStripGridNode {
  int32_t number = 0;  // 1, 2, 3 … in creation order
  double x = 0, y = 0;
  // The vertical force (down along the deflection), the moments about the global x and y axes, per load case.
  double loads[3][14] = {};
  bool loaded = false;
};

// One beam piece of the grid: a section of a member, or an end piece inside a column.
struct CStripGridElement {
  int32_t start = 0, end = 0;  // node numbers
  double soilWidth = 0;        // b, cm
  double lineLoad = 0;         // q, t/m: the self weight
  double height = 0;           // h, cm
  double webWidth = 0;         // w, cm
  int32_t kind = 0;            // 2 strip foundation, 1 tie beam
  int32_t sectionCode = 0;     // 1 … n, −1 the start end piece, −2 the end end piece
  CStripMember* member = nullptr;
};

// Element end values of a load case, as they are stored: shear, moment and torsion at the start and at the end.
struct CStripElementForces {
  double startShear = 0, startMoment = 0, startTorsion = 0;
  double endShear = 0, endMoment = 0, endTorsion = 0;
};

class CStripGridModel {
 public:
  explicit CStripGridModel(CDrawingWndModel* window);
  ~CStripGridModel();
  CStripGridModel(const CStripGridModel&) = delete;
  CStripGridModel& operator=(const CStripGridModel&) = delete;

  // The whole analysis of the window's strip foundations. False, after the message and with the analysis stopped,
  // when the grid or a foundation's plate is a loaded mechanism; the tables of that solve keep what they held.
  bool Run();

  // The steps, open for the tests.

  void Build();
  // False when no grid point carries a load: nothing is solved.
  bool IndexArrays();
  // The six local freedoms' stiffness, the rotation to global freedoms and the fixed-end values of the element.
  void ElementMatrices(const CStripGridElement& element);
  // Null when the grid is a loaded mechanism (after the message); otherwise the displacements, 3N rows × 14.
  bool Solve();
  // The element's end values in the load case from the solved displacements.
  CStripElementForces ElementForces(const CStripGridElement& element, int32_t loadCase);
  void StoreForces();
  // The settlements of every strip foundation under its full width; false when a plate was refused.
  bool RunPlateModels();
  void CheckAndDesign();

  int32_t GetNodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
  int32_t GetElementCount() const { return static_cast<int32_t>(m_elements.size()); }
  int32_t GetLoadedNodeCount() const { return m_loadedNodes; }
  int32_t GetBandWidth() const { return m_bandWidth; }
  const CStripGridNode& GetNode(int32_t number) const { return *m_nodes[static_cast<size_t>(number - 1)]; }
  const CStripGridElement& GetElement(int32_t number) const { return m_elements[static_cast<size_t>(number - 1)]; }
  const std::vector<std::unique_ptr<CStripMember>>& GetMembers() const { return m_members; }
  // After the solution: freedom 1 the deflection, 2 and 3 the rotations about x and y, of the node in the case.
  double GetDisplacement(int32_t node, int32_t freedom, int32_t loadCase) const;
  // The current element's matrices (after ElementMatrices).
  const WinklerBeamMatrix& GetLocalStiffness() const { return m_k; }
  double GetFixedEndShear() const { return m_v0; }
  double GetFixedEndMoment() const { return m_m0; }
  double GetEI() const { return m_ei; }
  double GetGJ() const { return m_gj; }
  double GetLambda() const { return m_lambda; }

 private:
  void AddMember(CDrawObject* object);
  void AddSections(CDrawObject* object, int32_t startNode, int32_t endNode, const Segment2D& clear);
  void AddElement(CStripMember* member, CDrawObject* object, const Point2D& a, const Point2D& b, int32_t code);
  int32_t FindOrCreateNode(const Point2D& p);
  void AddColumnLoads(int32_t node, const CColumn& column);
  void AddPanelLoads(CBeam* panel);
  // The node's share of the panel's compression and its force of the couple of the panel's in-plane moment: c (−1,
  // 0 or 1) times the moment over the arms of all the nodes together; along is the unit direction of the strip under
  // it, from its start to its end.
  void AddPanelNodeLoad(int32_t node, const CBeam& panel, double shareN, double c, double arms, const Point2D& along);
  // The grid point of a member's end at the node, and the column there (or null).
  Point2D EndPoint(const CNode* node, const CDrawObject* member, CColumn*& column) const;
  void AssembleElement(const CStripGridElement& element);
  // The message for the member whose equation was refused, and the analysis stopped.
  void RefuseMechanism(int32_t equation);
  bool UsesCase(int32_t loadCase) const;

  CDrawingWndModel* m_window;
  std::vector<std::unique_ptr<CStripGridNode>> m_nodes;  // index number − 1
  std::vector<CStripGridElement> m_elements;             // index number − 1
  std::vector<std::unique_ptr<CStripMember>> m_members;
  int32_t m_loadedNodes = 0;
  int32_t m_loadCases = 14;
  int32_t m_sectionCount = 6;
  int32_t m_bandWidth = 0;
  int32_t m_first1 = 0, m_first2 = 0;
  double m_v0 = 0, m_m0 = 0;
  double m_ei = 0, m_gj = 0, m_lambda = 0;
  WinklerBeamMatrix m_k = {};
  double m_t[6][6] = {};
  std::unique_ptr<CMatrix> m_band;
  std::unique_ptr<CMatrix> m_loads;
  bool m_solved = false;
};
