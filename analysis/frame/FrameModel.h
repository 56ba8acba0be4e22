// The 3D rigid-floor frame of a building: its nodes, members and the numbering of its equations by storey slots.
#pragma once

#include <cstdint>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/GeometryRecords.h"
#include "platform/win32.h"

class CBeam;
class CBorderedBand;
class CColumn;
class CMatrix;
class CDrawObject;
class CDrawingWndModel;
class CLoad;
class CNode;

// Roles of a frame node.
inline constexpr int32_t FRAME_NODE_FREE = 0;          // not on a floor: restrained in all six freedoms
inline constexpr int32_t FRAME_NODE_TOP = 1;           // top of a column or panel
inline constexpr int32_t FRAME_NODE_BEAM_JOINT = 3;    // joint of beams without a column
inline constexpr int32_t FRAME_NODE_COLUMN_JOINT = 4;  // column top where beams meet

// Member types and codes.
inline constexpr BYTE FRAME_MEMBER_HORIZONTAL = 0;
inline constexpr BYTE FRAME_MEMBER_VERTICAL = 1;
inline constexpr BYTE FRAME_MEMBER_UNSET = 222;
inline constexpr BYTE FRAME_CODE_ORDINARY = 100;
inline constexpr BYTE FRAME_CODE_WALL_BEAM = 101;
inline constexpr BYTE FRAME_CODE_PANEL_CHAIN = 102;

// The vertical member of a panel chain is keyed apart from the horizontal member of the same panel.
inline constexpr int32_t FRAME_PANEL_CHAIN_KEY = 500000000;

// The places of a beam's fixed-end forces among its load-analysis values: moment i, moment j, shear i, shear j of
// the dead group, then of the live group.
inline constexpr int32_t BEAM_FIXED_END_DEAD = 0;
inline constexpr int32_t BEAM_FIXED_END_LIVE = 4;

// The load cases of the frame: 1 to 14 are stored, 15 to 18 (the rigid basement's forces) only combined.
inline constexpr int32_t FRAME_LOAD_CASES = 18;
inline constexpr int32_t FRAME_STORED_CASES = 14;

// Indices of a node's freedoms in its equation numbers.
inline constexpr int32_t DOF_UX = 0;
inline constexpr int32_t DOF_UY = 1;
inline constexpr int32_t DOF_UZ = 2;
inline constexpr int32_t DOF_RX = 3;
inline constexpr int32_t DOF_RY = 4;
inline constexpr int32_t DOF_RZ = 5;

struct FrameNode {
  int32_t id = 0;  // equal to the record's index in the node array
  double x = 0, y = 0, z = 0;
  int32_t storey = -10000;  // the storey whose top the node lies on, 1 the lowest
  double dx = 0, dy = 0;    // the joint point is (x + dx, y + dy)
  int32_t role = FRAME_NODE_FREE;
  BYTE ownHorizontal = 0;  // does not follow its floor in x, y and the rotation about the vertical
};

struct FrameMember {
  int32_t startNode = -55, endNode = -55;  // vertical members run from bottom to top
  CDrawObject* object = nullptr;
  int32_t key = 0;
  int32_t id = 0;
  // Horizontal members: the rigid arms from the end nodes' joint points. Vertical members: the start pair is the
  // section centroid (absolute), the end pair 0.
  double startDx = 0, startDy = 0, endDx = 0, endDy = 0;
  double cosine = -1234567890.0, sine = -1234567890.0;
  double area = -1234567890.0, length = -1234567890.0, torsion = 0, i1 = 0, i2 = 0;
  BYTE type = FRAME_MEMBER_UNSET;
  BYTE code = FRAME_MEMBER_UNSET;
  BYTE holdsEndJ = 1, holdsEndI = 1;  // which ends' results a split piece of a vertical member stores

  // Both ends found their nodes: only such a member is stiffness, loads and results.
  bool IsConnected() const { return startNode >= 0 && endNode >= 0; }
};

// ux, uy, uz, rx, ry, rz; 0 is a restrained freedom.
struct FrameNodeDofs {
  int32_t dof[6] = {0, 0, 0, 0, 0, 0};
};

// What a vertical member of the frame (a column, or a panel chain's vertical member) puts on the member, footing
// or strip under it in one load case: n its compression, pressing down; (mx, my) its moment as a vector about the
// plan's x and y axes, z up. A column bent by a force along +x at its top therefore has my > 0 and presses the +x
// side of its foundation down; one bent by a force along +y has mx < 0. Every reader of a column's or a panel's foot
// takes its loads through this and never from the result rows themselves.
struct FrameFootAction {
  double n = 0, mx = 0, my = 0;
};
// From the rows the frame stores for the member's first end (see CFrameModel::MemberEndForces): row 1 the axial
// force, row 3 the moment about local axis 1 (the principal angle's direction), row 5 the moment about axis 3 (a
// right angle clockwise of axis 1), and the member's principal angle in degrees.
FrameFootAction FootActionFromRows(double row1, double row3, double row5, double angleDegrees);
// A column's foot in load case loadCase (0 to 13), from its stored results and principal angle.
FrameFootAction ColumnFootAction(const CColumn& column, int32_t loadCase);
// The angle of a panel chain's vertical member, from its first span: the wall's normal, or the principal angle of
// the column a panel acting as one makes.
double PanelFrameAngle(const CBeam& panel);
// A panel chain's foot in load case loadCase, from its first span's stored results.
FrameFootAction PanelFootAction(const CBeam& panel, int32_t loadCase);

// The order in which the solvers take the equations. The narrow order puts each floor's nodes after the floor above
// along its columns and, for the full solve, the floors' own freedoms last as a border; each column then reaches one
// floor's nodes further, and the band is one storey wide. The numbering's own order, the plan's, gives the same
// results to the roundings, in a band up to two storeys wide; the tests compare the two.
enum class FrameEquationOrder { Narrow, Numbering };
void SetFrameEquationOrder(FrameEquationOrder order);
FrameEquationOrder GetFrameEquationOrder();

struct StoreySlot {
  int32_t freeBefore = 0;  // role-0 nodes in all slots before this one
  int32_t allBefore = 0;
  int32_t smallestId = 2147483000;
  int32_t largestId = 0;
  int32_t freeCount = 0;
  int32_t allCount = 0;
};

class CFrameModel {
 public:
  // Mode 0 numbers every freedom; mode 1 puts the floor freedoms of all storeys last, for the condensation.
  explicit CFrameModel(BYTE numberingMode);
  ~CFrameModel();

  // Every storey of the open project from the top down, the columns split where beams meet them below their tops,
  // and the equations numbered. A project without storeys or nodes leaves the model empty.
  void Build();
  // Lengths and section values of the horizontal members, with the coupling beams' reduction.
  void PrepareMembers();

  // The storey the builders add to: its elevation and height (m) and its number counted from the bottom.
  void SetCurrentStorey(double elevation, double height, int32_t number);
  // The panels, columns and beams of one storey plan.
  void AddStorey(CDrawingWndModel* window);
  // The first span of a panel chain becomes the chain's vertical member at its midpoint; its span loads become the
  // chain's fixed-end forces, kept on the first span.
  void AddPanel(CBeam* panel);
  // The column standing at the plan node becomes a vertical member between a bottom and a top node.
  void AddColumn(const CNode* node, CColumn* column);
  // The beams at the plan node join the column's top there, or a joint of their own without one.
  void AddBeamsAtNode(CDrawingWndModel* window, const CNode* node, CColumn* column);
  void ConnectBeamsToColumn(CDrawingWndModel* window, const CNode* node, CColumn* column);
  void AddBeamJoint(CDrawingWndModel* window, const CNode* node);
  // Where the beams at a node without a column meet: a panel's middle, the axis of a lone beam, or the mean of the
  // crossings of the beams' axes.
  Point2D FindJointPoint(const CNode* node) const;
  // The beam's end at the node moves to the top of the panel there that runs most nearly along it.
  void ConnectBeamToPanel(FrameMember* member, CBeam* beam, CDrawingWndModel* window, const CNode* node);
  // A beam meeting its end columns below their tops splits them at its level and hangs on the split nodes.
  void SplitColumnsAtBeams(FrameMember* member);
  // The node of the column's member pieces at the level, splitting the piece the level lies inside; -1 when no
  // piece reaches the level.
  int32_t FindOrSplitAtLevel(const CDrawObject* column, double z);
  // Splits the vertical member at the level; returns the new node's id.
  int32_t SplitMember(FrameMember* member, double z);
  // Copies the nodes into the node array in list order and counts them into their storey slots.
  void IndexNodes();
  // The equation numbers of every node by storey slot, in the model's numbering mode.
  void NumberDofs();
  // Each floor node's place among the floor nodes of its storey slot, in list order. Following, a lower floor's
  // nodes follow the floor above along the vertical members that join them, the rest after them in list order, so
  // that a column reaches one floor's nodes further whatever order each storey's plan keeps its nodes in.
  std::vector<int32_t> FloorNodePlaces(bool follow) const;
  // The full solve's order of the equations (by equation number, from 1) in the narrow order: every floor's node
  // freedoms (with a node's own plan freedoms), the floors from the top down and each floor's nodes following the
  // floor above; then the floors' freedoms. `leading` is the count of the first part, `width` the band a member
  // needs between two of its freedoms.
  std::vector<int32_t> SolverOrder(int32_t& leading, int32_t& width) const;
  // The largest difference of two non-zero equation numbers of the member's ends.
  int32_t GetMemberBandWidth(const FrameMember& member) const;
  // The largest member band width plus one; the solving passes size the band matrix with it.
  int32_t ComputeHalfBandWidth();

  // Stiffness and solution

  // The member's 12 × 12 stiffness in the freedoms ux, uy, uz, rx, ry, rz of its start node, then its end node.
  std::unique_ptr<CMatrix> MemberStiffness(const FrameMember& member) const;
  // A horizontal member's ends sit on rigid arms from its nodes' joint points.
  void ApplyRigidEnds(CMatrix& k, const FrameMember& member) const;
  // The band matrix (equation count × half band width) and, with loads, the load matrix; false when either cannot
  // be had. In full numbering and the narrow order, the band is the solver's, in its own order, bordered by the
  // floors' freedoms (SolverOrder); the load matrix keeps the numbering's order.
  bool CreateMatrices(bool withLoads);
  // The condensation's matrix instead of the band matrix: the node freedoms as a band only as wide as a member
  // between two of them needs, bordered by the last 3 × storeyCount freedoms (the floors'), which a column reaches
  // from every storey; false when it cannot be had.
  bool CreateStoreyBand(int32_t storeyCount);
  // Fresh matrices with every connected member's stiffness and loads and the storeys' forces, on a built model;
  // false when a matrix cannot be had.
  bool Assemble();
  // Into the condensation's matrix when there is one, else into the solver's or the band matrix.
  void AssembleMember(const CMatrix& k, const FrameMember& member);
  // The storeys' lateral forces into cases 1 to 4 and 7 to 18.
  void AddStoreyLoads();
  // Solves the band system for all load cases. A freedom that nothing holds but a load reaches, or a mode that the
  // elimination finds free, is a mechanism: the message names the storey, the analysis stops, and no displacement
  // is kept.
  bool Solve();
  // The member's end forces of load case 1 to 18 in its local axes; cases 1 and 2 scaled by sx, 3 and 4 by sy.
  //
  // One sign convention holds for every case, and every reader of the result tables (foundations, design, result
  // lists) takes the values in it: each value is the action of the member on its joint at that end, forces along
  // and moments about the member's local axes (z up), except that a vertical member's axial force at its first end
  // and its moments about axis 1 at both ends are turned. A column or panel in compression therefore carries +N at
  // both ends (components 1 and 7) in every case: under its dead and live loads and on the side an earthquake,
  // wind or soil force presses down. The vertical loads (cases 5 and 6) are solved with a downward load as a
  // positive uz, the lateral ones with their forces as they act; the lateral cases are turned here so that both
  // speak of the same loads on the same building and combine by their plain factors.
  void MemberEndForces(const FrameMember& member, int32_t loadCase, double forces[12], double sx, double sy) const;
  // The same from the member's stiffness with its rigid ends applied, for a pass that reads many cases of one
  // member; a null stiffness gives zeros.
  void MemberEndForces(const FrameMember& member, const CMatrix* stiffness, int32_t loadCase, double forces[12],
                       double sx, double sy) const;
  // A beam's full-fixity fixed-end forces from its load records and its own weight (with its wall load when the
  // project takes the user's distributed loads), written into its eight fixed-end fields. Ordinary beams only.
  void ComputeBeamFixedEndForces(const FrameMember& member);
  // A beam's fixed-end forces turned to its end fixity (GAMAI, GAMAJ); nothing for fully fixed ends or a panel.
  void AdjustFixedEndForces(const FrameMember& member);
  // The beam's fixed-end forces into cases 5 (dead) and 6 (live) at its ends' node freedoms.
  void AddBeamFixedEndLoads(const FrameMember& member);
  // The same vector taken off the end forces of case 5 or 6 (node freedoms).
  void SubtractBeamFixedEndLoads(int32_t loadCase, const FrameMember& member, double forces[12]) const;
  // A column's weight and the point loads on it, or a panel chain's weight and span loads, at the top node's uz in
  // cases 5 and 6.
  void AddVerticalMemberLoads(const FrameMember& member);
  // The point loads inside the column's outline, shared among their carriers, with the moments of their
  // eccentricity where the load asks for them.
  void AddColumnPointLoads(const CColumn& column, const FrameNodeDofs& top);
  // The floor freedoms' displacements of cases 1 to 14 into every storey's three arrays.
  void StoreStoreyDisplacements();
  // Eliminates every node freedom of the condensation's matrix, so that its trailing rows hold the floors'
  // condensed stiffness. A mechanism, among the node freedoms or left in the floors' block, is refused
  // as in Solve: the message names the storey, the analysis stops, the band is dropped.
  bool CondenseToDynamicDofs();
  // The members' end forces of cases 1 to 14 into their result tables: the earthquake cases scaled to the code's
  // base shear and combined with the rigid basement's forces where the code asks.
  void StoreEndForces();
  // Every storey of the project up to storeyCount has a node that carries floor freedoms; otherwise the storey is
  // refused as a mechanism (message, abort flag) and the answer is false.
  bool CheckFloorsHeld(bool condensing);
  // The design passes over the stored end forces, member by member in the code's order: sections, chain envelopes,
  // bars, support bars, shear, and the beams' capacity check.
  void DesignMembers();
  // The storey's floor freedoms: those of its first node in array order without own plan freedoms; null when the
  // storey has none.
  const FrameNodeDofs* FloorDofsOf(int32_t storey) const;
  CMatrix* GetBandMatrix() { return m_band.get(); }
  CMatrix* GetLoadMatrix() { return m_loads.get(); }
  // The twelve equation numbers of the member's ends as its stiffness meets them (0 for a freedom it does not reach).
  void GetMemberEquations(const FrameMember& member, int32_t numbers[12]) const;

  // Passes over the open project

  // The full analysis: solved under all eighteen cases, the floor displacements and the members' end forces stored
  // and the earthquake code's passes run. With check, a project that the model check refuses is not analysed.
  // Run again, it gives the same results: every beam's fixed-end forces start again from its load records.
  void Analyse(bool check);
  // The full-fixity fixed-end forces of every beam, from its load records: no model check, no matrices.
  void AnalyseVerticalLoads();
  // The old code's simplified earthquake forces of every storey in X and Y; the model is not built.
  void AnalyseEarthquake();
  // The storeys' lateral stiffness matrices in X and Y (storeyCount × storeyCount, the top storey first, row d
  // holding the storey's coupling with itself and each storey below it), on a model in condensation numbering.
  // Without nodes the outputs stay as they are; a mechanism leaves them empty.
  void CondenseStoreyStiffness(int32_t storeyCount, std::unique_ptr<CMatrix>& x, std::unique_ptr<CMatrix>& y);
  // The built model with its section values for the report to read, when the model check passes.
  void PrepareForReport();
  // The built model and its solved displacements for the report to read, when the model check passes; false when
  // there is nothing solved.
  bool SolveForReport();

  // The first node in list order at the point, null when there is none.
  FrameNode* FindNode(const Point3D& point);
  FrameNode* NewNode(const Point3D& point);
  FrameNode* FindOrNewNode(const Point3D& point);
  FrameMember* FindMember(int32_t key);
  FrameMember* NewMember(int32_t key);
  FrameMember* FindOrNewMember(int32_t key);
  FrameNode* GetNode(int32_t id) { return m_nodes[static_cast<size_t>(id)].get(); }
  const FrameNode& GetNode(int32_t id) const { return *m_nodes[static_cast<size_t>(id)]; }

  const std::vector<std::unique_ptr<FrameNode>>& GetNodes() const { return m_nodes; }
  const std::vector<std::unique_ptr<FrameMember>>& GetMembers() const { return m_members; }
  const FrameNodeDofs& GetDofs(int32_t nodeId) const { return m_dofs[static_cast<size_t>(nodeId)]; }
  const StoreySlot& GetSlot(int32_t slot) const { return m_slots[static_cast<size_t>(slot)]; }
  int32_t GetSlotOf(const FrameNode& node) const { return m_slotCount - node.storey; }
  int32_t GetSlotCount() const { return m_slotCount; }
  int32_t GetEquationCount() const { return m_equationCount; }
  int32_t GetHalfBandWidth() const { return m_halfBandWidth; }
  // The memory of the band the solver eliminates, in bytes, from the matrices' creation to the solution.
  double GetBandBytes() const;
  int32_t GetNodeCount() const { return m_nodeCount; }
  BYTE GetNumberingMode() const { return m_numberingMode; }

 private:
  void SetStoreyTop(const FrameMember* member);
  // The 6 × 6 rotation of the member's local freedoms into node freedoms.
  void Transformation(const FrameMember& member, double t[6][6]) const;
  // The beam's fixed-end vector of case 5 or 6 in node freedoms, with the arms' moments; false for a member that
  // has none.
  bool BeamFixedEndVector(int32_t loadCase, const FrameMember& member, double vector[12]) const;
  // The name of the storey the equation belongs to: its node's, or its floor's; empty when none.
  const char* StoreyNameOfEquation(int32_t equation) const;
  // Build, prepare and size the band; false for a model without nodes or equations.
  bool BuildForSolution();
  // Loads and assembles every member into fresh matrices and solves; false when a matrix cannot be had or the
  // frame is a mechanism.
  bool AssembleAndSolve();
  // The node joins the cells of its point, so that a point search looks only at the nodes near it.
  void IndexNodePoint(const FrameNode& node);

  // A cube of space by its three integer coordinates (cells of kNodeCell metres).
  using NodeCell = std::array<int64_t, 3>;
  struct NodeCellHash {
    size_t operator()(const NodeCell& c) const;
  };

  std::unique_ptr<CMatrix> m_band;
  std::unique_ptr<CMatrix> m_loads;
  std::unique_ptr<CBorderedBand> m_storeyBand;
  // The full solve's band in the narrow order, and the place of each equation in it (by equation number).
  std::unique_ptr<CBorderedBand> m_solverBand;
  std::vector<int32_t> m_solverPlaces;
  std::vector<std::unique_ptr<FrameNode>> m_nodes;
  std::vector<std::unique_ptr<FrameMember>> m_members;
  std::vector<FrameNodeDofs> m_dofs;
  // Node ids by cell, in list order; and each key's first member.
  std::unordered_map<NodeCell, std::vector<int32_t>, NodeCellHash> m_nodeCells;
  std::unordered_map<int32_t, FrameMember*> m_memberByKey;
  // The top level of the storey each beam's member was built in, by member id, for the splitting pass.
  std::vector<double> m_storeyTops;
  // The point loads of each storey's plan, gathered once for all its columns.
  std::unordered_map<const CDrawingWndModel*, std::vector<const CLoad*>> m_planPointLoads;
  BYTE m_numberingMode;
  int32_t m_halfBandWidth = 0;
  int32_t m_loadCaseCount = 18;
  int32_t m_equationCount = 0;
  int32_t m_nextNodeId = 0;
  int32_t m_nextMemberId = 1;
  double m_storeyElevation = 0;
  int32_t m_storeyNumber = 0;
  double m_storeyHeight = 0;
  int32_t m_slotCount = 0;
  int32_t m_lowestMagnitude = 0;
  std::vector<FrameNode> m_nodeArray;
  std::vector<StoreySlot> m_slots;
  int32_t m_nodeCount = 0;
};
