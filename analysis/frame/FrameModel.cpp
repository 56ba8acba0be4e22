// The frame model's records, the vertical members of columns and the numbering of equations by storey slots.
#include "analysis/frame/FrameModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/BorderedBand.h"
#include "design/Rules.h"
#include "foundation/DenseMatrix.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/PolygonOps.h"
#include "model/DesignSettings.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/ModelGeometry.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/FlangeSection.h"
#include "structure/MemberChains.h"
#include "structure/PanelColumn.h"

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

bool IsPanel(const CBeam* beam) { return beam->m_subtype == BEAM_SUBTYPE_PANEL; }

// The members that join the floor at a node: beams, and panels working as walls (a panel working as a column is a
// vertical member only).
bool JoinsAsBeam(const CBeam* beam) {
  return beam->m_subtype == BEAM_SUBTYPE_BEAM || (IsPanel(beam) && !beam->PanelActsAsColumn());
}

// The linear members in the node's beam list, in list order.
std::vector<CBeam*> BeamsAt(const CNode* node) {
  std::vector<CBeam*> beams;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i)
    if (auto* beam = dynamic_cast<CBeam*>(node->MemberAt(NODE_LIST_BEAMS, i))) beams.push_back(beam);
  return beams;
}

std::vector<CBeam*> JoiningBeamsAt(const CNode* node) {
  std::vector<CBeam*> beams;
  for (CBeam* beam : BeamsAt(node))
    if (JoinsAsBeam(beam)) beams.push_back(beam);
  return beams;
}

// A member without node ids counts as not starting here, so the callers below treat the node as
// its far end.
bool StartsAt(const CDrawObject* member, const CNode* node) {
  return !member->m_nodeIds.empty() && member->m_nodeIds[0] == node->GetId();
}

Point2D NodePoint(const CDrawObject* object, int32_t i) {
  double x = 0, y = 0;
  object->GetNodeXY(i, &x, &y);
  return {x, y};
}

// From the start of the chain's first span to the end of its last.
void ChainEnds(const CBeam* member, Point2D& start, Point2D& end) {
  start = NodePoint(GetFirstSpan(member), 0);
  end = NodePoint(GetLastSpan(member), 1);
}

Point2D Midpoint(const Point2D& a, const Point2D& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double ChainClearSpan(const CBeam* beam) {
  Point2D a{}, b{};
  beam->GetChainClearSpanPoints(a, b);
  return PointDistance2D(a, b);
}

// The tolerance comes from the second argument alone, so the value to compare against goes second.
bool Equal(double a, double b) { return std::fabs(a - b) <= tol(b); }

}  // namespace

namespace {
// One setting shared by every model. NumberDofs reads it, so a change has no effect on a model
// already built, and it matters only for a nonzero numbering mode.
FrameEquationOrder g_equationOrder = FrameEquationOrder::Narrow;
}

void SetFrameEquationOrder(FrameEquationOrder order) { g_equationOrder = order; }
FrameEquationOrder GetFrameEquationOrder() { return g_equationOrder; }

// Mode 0 numbers each floor's three shared horizontal freedoms just before that floor's nodes. Any
// other mode numbers the vertical and bending freedoms of all floors first and the horizontal ones
// after them.
CFrameModel::CFrameModel(BYTE numberingMode) : m_numberingMode(numberingMode) {}

CFrameModel::~CFrameModel() = default;

// The builders below read these three values instead of taking them as arguments, so they must be
// set before AddStorey runs for a storey.
void CFrameModel::SetCurrentStorey(double elevation, double height, int32_t number) {
  m_storeyElevation = elevation;
  m_storeyHeight = height;
  m_storeyNumber = number;
}

// Lookups

namespace {

// A node's cell holds it; a search looks in every cell its tolerance reaches. Below 300 km from the origin the
// tolerance of PointsEqual3D spans at most a few millimetre cells; farther out, or for a coordinate that is no
// number, the search walks the whole list as before.
constexpr double kNodeCell = 1e-3;
// The limit holds for the cells along one axis and again for the whole box: 4 × 4 × 4 = 64 cells
// are searched, while 5 × 5 × 5 = 125 send FindNode to the plain list.
constexpr int64_t kMostSearchCells = 64;
// Cell numbers stay far inside int64_t.
constexpr double kLargestCellNumber = 1e15;

// Rounds down, so -0.0004 falls in cell -1 and 0.0004 in cell 0. The negated comparison also turns
// away a NaN, which would pass the opposite test and then be cast to an integer.
bool CellOf(double v, int64_t& cell) {
  const double c = std::floor(v / kNodeCell);
  if (!(std::fabs(c) < kLargestCellNumber)) return false;
  cell = static_cast<int64_t>(c);
  return true;
}

// The cells a node within NearlyEqual(node, v, GEOM_EPS) of v can lie in, widened so that rounding in the test
// never reaches past them.
bool SearchCells(double v, int64_t& first, int64_t& last) {
  const double reach = 2 * (std::fabs(v) + 1.0) * GEOM_EPS + 1e-12;
  return CellOf(v - reach, first) && CellOf(v + reach, last) && last - first < kMostSearchCells;
}

}  // namespace

// Mixes the three cell numbers one after another, so swapping x and y gives another hash, and
// folds the high bits into the low ones at the end. Equality is decided by the cell itself, so a
// collision costs time but not correctness.
size_t CFrameModel::NodeCellHash::operator()(const NodeCell& c) const {
  uint64_t h = 1469598103934665603ull;
  for (int64_t v : c) h = (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

// Must be called for every new node in the order of the ids: FindNode relies on the ids within one
// cell rising. A node whose coordinates give no cell is left out of the index and can be found
// only by walking the list.
void CFrameModel::IndexNodePoint(const FrameNode& node) {
  NodeCell cell{};
  if (CellOf(node.x, cell[0]) && CellOf(node.y, cell[1]) && CellOf(node.z, cell[2]))
    m_nodeCells[cell].push_back(node.id);
}

// Looks for a node at the point by testing the nodes in the box of cells that the tolerance
// reaches. Nodes on either side of a cell border can still match, which is why the point's own
// cell is not enough. The ids serve as indices into m_nodes, so nodes may be appended but not
// removed or reordered.
FrameNode* CFrameModel::FindNode(const Point3D& point) {
  int64_t first[3] = {}, last[3] = {};
  const double at[3] = {point.x, point.y, point.z};
  bool near = true;
  int64_t cells = 1;
  for (int32_t a = 0; a < 3 && near; ++a) {
    near = SearchCells(at[a], first[a], last[a]);
    if (near) cells *= last[a] - first[a] + 1;
  }
  if (!near || cells > kMostSearchCells) {
    // The list stands in the order of the ids, so this walk returns the same node as the cell
    // search would: the first match.
    for (const auto& node : m_nodes)
      if (PointsEqual3D({node->x, node->y, node->z}, point)) return node.get();
    return nullptr;
  }
  // The first in list order among the matches: the smallest id.
  int32_t found = -1;
  for (int64_t i = first[0]; i <= last[0]; ++i)
    for (int64_t j = first[1]; j <= last[1]; ++j)
      for (int64_t k = first[2]; k <= last[2]; ++k) {
        const auto cell = m_nodeCells.find({i, j, k});
        if (cell == m_nodeCells.end()) continue;
        for (int32_t id : cell->second) {
          // The ids in a cell rise, so nothing later in it can be smaller than the match already
          // held.
          if (found >= 0 && id >= found) break;
          const FrameNode& node = *m_nodes[static_cast<size_t>(id)];
          if (PointsEqual3D({node.x, node.y, node.z}, point)) found = id;
        }
      }
  return found >= 0 ? m_nodes[static_cast<size_t>(found)].get() : nullptr;
}

FrameNode* CFrameModel::NewNode(const Point3D& point) {
  auto node = std::make_unique<FrameNode>();
  node->id = m_nextNodeId++;
  node->x = point.x;
  node->y = point.y;
  node->z = point.z;
  // Every builder overwrites the offset; until then it holds the point's plan position.
  node->dx = point.x;
  node->dy = point.y;
  // The index needs the node's coordinates and id, so this comes before the pointer is moved away.
  IndexNodePoint(*node);
  m_nodes.push_back(std::move(node));
  return m_nodes.back().get();
}

// This is what joins the structure together: members whose ends come out at the same point get the
// same node, so the foot of a column and the top of the one below it share their freedoms.
FrameNode* CFrameModel::FindOrNewNode(const Point3D& point) {
  FrameNode* node = FindNode(point);
  return node ? node : NewNode(point);
}

FrameMember* CFrameModel::FindMember(int32_t key) {
  const auto found = m_memberByKey.find(key);
  return found == m_memberByKey.end() ? nullptr : found->second;
}

FrameMember* CFrameModel::NewMember(int32_t key) {
  auto member = std::make_unique<FrameMember>();
  member->key = key;
  member->id = m_nextMemberId++;
  // A key's first member keeps the key's place: pieces split off later share the key.
  m_memberByKey.emplace(key, member.get());
  // The list owns members through pointers, so the addresses held in m_memberByKey and by callers
  // stay valid when the list grows.
  m_members.push_back(std::move(member));
  return m_members.back().get();
}

FrameMember* CFrameModel::FindOrNewMember(int32_t key) {
  FrameMember* member = FindMember(key);
  return member ? member : NewMember(key);
}

// Building

void CFrameModel::Build() {
  // The order of the steps matters: all storeys first, so that each beam has its end nodes and
  // each column its whole member; then the splits, which add nodes; then the index and the
  // equations, which need the final set of nodes.
  const CProject* project = GetOpenProject();
  const int32_t count = project ? project->GetStoryCount() : 0;
  for (int32_t i = 0; i < count; ++i) {
    const CStory* story = project->GetStory(i);
    // The first storey of the list gets the highest number: of three storeys, 3, 2 and 1. The walk
    // must go from the top down, because a column's foot is marked free and the storey below then
    // marks the same node as its top. What stays free at the end has nothing below it and gets no
    // floor equations.
    SetCurrentStorey(story->m_elevation, story->m_height, count - i);
    if (CDrawingWnd* window = story->GetWindow()) AddStorey(window);
  }
  // Splitting appends pieces; the beams' members all stand before them.
  const size_t members = m_members.size();
  for (size_t i = 0; i < members; ++i) {
    FrameMember* member = m_members[i].get();
    if (member->type == FRAME_MEMBER_HORIZONTAL && dynamic_cast<CBeam*>(member->object)) SplitColumnsAtBeams(member);
  }
  // IndexNodes copies the nodes by value, so a node added or changed in m_nodes after this point
  // would not reach the numbering.
  IndexNodes();
  NumberDofs();
}

void CFrameModel::AddStorey(CDrawingWndModel* window) {
  // Panels go in before the beams, so a chain's top node already has its place and offsets when
  // ConnectBeamToPanel looks it up.
  ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) {
    auto* panel = dynamic_cast<CBeam*>(object);
    if (panel && IsPanel(panel)) AddPanel(panel);
  });
  ForEach<CNode>(window->GetNodeTable(), [&](CNode* node) {
    // Only the first column of the node becomes a member. It is added before the node's beams
    // because ConnectBeamsToColumn finds the joint through the column's member.
    auto* column = dynamic_cast<CColumn*>(node->GetFirstColumn());
    if (column) AddColumn(node, column);
    AddBeamsAtNode(window, node, column);
  });
}

void CFrameModel::AddPanel(CBeam* panel) {
  // A chain of panel spans makes one vertical member, built when its first span comes by; the
  // other spans are covered by that one.
  if (GetFirstSpan(panel) != panel) return;
  double* dead = panel->m_loadValues + BEAM_FIXED_END_DEAD;
  double* live = panel->m_loadValues + BEAM_FIXED_END_LIVE;
  std::fill(dead, dead + 4, 0.0);
  std::fill(live, live + 4, 0.0);
  const bool actsAsColumn = panel->PanelActsAsColumn();
  // A panel acting as a column keeps zeros here, and AddVerticalMemberLoads stops before it would
  // read them.
  if (!actsAsColumn) {
    const double L = ChainClearSpan(panel);
    double s = 0;  // where the span's clear length begins along the chain
    for (const CBeam* span = panel; span;) {
      for (const BeamPointLoad& load : span->GetPointLoads()) {
        // A load's position counts from its own span, and `s` moves it to the chain's start. With
        // P = 9 at a = 1 on L = 3, b is 2, the end moments are 4 and -2 and the end shears 6.67
        // and 2.33, which add up to 9 again.
        const double P = load.value, a = load.position + s, b = L - a;
        const double mi = P * a * b * b / (L * L), mj = -P * b * a * a / (L * L);
        double* group = load.kind ? live : dead;
        group[0] += mi;
        group[1] += mj;
        group[2] += P * b / L + (mi + mj) / L;
        group[3] += P * a / L - (mi + mj) / L;
      }
      Point2D a{}, b{};
      span->GetClearSpanPoints(a, b);
      s += PointDistance2D(a, b);
      const CBeam* next = GetAdjacentSpan(1, span);
      // The last span is its own neighbour, so without this test the walk would not end.
      if (next == span) break;
      span = next;
    }
  }

  Point2D start{}, end{};
  ChainEnds(panel, start, end);
  const Point2D middle = Midpoint(start, end);
  const double angle = PanelFrameAngle(*panel);
  FrameNode* top = FindOrNewNode({middle.x, middle.y, m_storeyElevation + panel->m_elevation + panel->m_height});
  top->role = FRAME_NODE_TOP;
  // The panel's plain handle is the key of its horizontal member, so the vertical one needs a key
  // of its own; otherwise the two would overwrite each other.
  const int32_t key = panel->GetHandle() + FRAME_PANEL_CHAIN_KEY;
  FrameMember* member = FindOrNewMember(key);
  member->type = FRAME_MEMBER_VERTICAL;
  member->code = FRAME_CODE_PANEL_CHAIN;
  top->storey = m_storeyNumber;

  Point2D band[4];
  SegmentToRectangle(band, start.x, start.y, end.x, end.y, panel->m_thickness, panel->m_delta);
  double cx = 0, cy = 0;
  PolygonCentroid(band, 4, &cx, &cy);
  double i1 = 0, i2 = 0, area = 0;
  PolygonInertiaAtAngle(4, band, angle, i1, i2, area);
  member->area = area;
  member->i1 = i1;
  // A wall is given practically no bending stiffness about its second axis, so it works in its own
  // plane. Only a panel acting as a column keeps the real value.
  member->i2 = actsAsColumn ? i2 : 1e-6;

  // The node stands at the middle of the chain's axis, and the offset leads from there to the
  // centroid of the section, which m_delta can move off the axis.
  top->dx = cx - middle.x;
  top->dy = cy - middle.y;
  // For a vertical member these two hold the centroid's position in the plan itself, not an arm
  // from the node as they do for a horizontal member.
  member->startDx = cx;
  member->startDy = cy;
  member->endNode = top->id;
  member->key = key;

  FrameNode* bottom = FindOrNewNode({middle.x, middle.y, m_storeyElevation + panel->m_elevation});
  bottom->storey = m_storeyNumber;
  bottom->role = FRAME_NODE_FREE;
  // A node has room for one offset. When a member of the storey below later takes this node as its
  // top, its own offset replaces this one.
  bottom->dx = top->dx;
  bottom->dy = top->dy;
  member->startNode = bottom->id;
  member->object = panel;
  member->length = panel->m_height;
  member->cosine = std::cos(angle * kDegrees);
  member->sine = std::sin(angle * kDegrees);
}

FrameFootAction FootActionFromRows(double row1, double row3, double row5, double angleDegrees) {
  // Each row is the member's action on its joint in local axes, the moment about axis 1 turned: about axis 1
  // (cos, sin) the foot takes −row3, about axis 3 (sin, −cos) it takes row5.
  const double c = std::cos(angleDegrees * kDegrees), s = std::sin(angleDegrees * kDegrees);
  // At 0° the result is (row1, -row3, -row5); at 90° it is (row1, row5, -row3).
  return {row1, -row3 * c + row5 * s, -row3 * s - row5 * c};
}

FrameFootAction ColumnFootAction(const CColumn& column, int32_t loadCase) {
  return FootActionFromRows(column.GetResultValue(1, loadCase), column.GetResultValue(3, loadCase),
                            column.GetResultValue(5, loadCase), column.GetPrincipalAngle());
}

double PanelFrameAngle(const CBeam& panel) {
  // A wall bends in its own plane about its normal; one acting as a column about its section's principal axes.
  if (!panel.PanelActsAsColumn()) return panel.m_planAngle + 90;
  // The temporary column serves only to get the principal angle by the same rules as a real
  // column's, so that the panel's member and its foot action are turned alike.
  CColumn column(panel.GetWindow());
  MakeColumnFromPanel(&panel, &column);
  return column.GetPrincipalAngle();
}

FrameFootAction PanelFootAction(const CBeam& panel, int32_t loadCase) {
  return FootActionFromRows(panel.GetResultValue(1, loadCase), panel.GetResultValue(3, loadCase),
                            panel.GetResultValue(5, loadCase), PanelFrameAngle(panel));
}

void CFrameModel::AddColumn(const CNode* node, CColumn* column) {
  // Both elevations shift their own end: the foot by m_elevation from the storey's base, the top
  // by m_upperElevation from the storey's top. With a storey height of 3.0, a lower elevation of
  // -0.5 and an upper one of -0.2, the column is 3.3 high and ends 2.8 above the storey's base.
  const double h = m_storeyHeight + column->m_upperElevation - column->m_elevation;
  const double base = m_storeyElevation + column->m_elevation;
  FrameNode* top = FindOrNewNode({node->GetX(), node->GetY(), base + h});
  // The flag takes the node out of the floor's common movement: in numbering mode 0 NumberDofs
  // gives it horizontal freedoms of its own.
  if (column->HasOption(OPTION_UPPER_NODE_FREE)) top->ownHorizontal = 1;
  top->role = FRAME_NODE_TOP;

  FrameMember* member = FindOrNewMember(column->GetHandle());
  member->type = FRAME_MEMBER_VERTICAL;
  member->code = FRAME_CODE_ORDINARY;
  top->storey = m_storeyNumber;

  double cx = 0, cy = 0;
  ObjectCentroid(column, &cx, &cy);
  const std::vector<Point2D> outline = column->GetOutlinePoints();
  const double angle = column->GetPrincipalAngle();
  double i1 = 0, i2 = 0, area = 0;
  PolygonInertiaAtAngle(static_cast<int32_t>(outline.size()), outline.data(), angle, i1, i2, area);
  member->area = area;
  member->i1 = i1;
  member->i2 = i2;
  // A square of side a has a torsion constant of about 0.141 a⁴, and a⁴ is its area squared, so
  // each section twists like the square of equal area.
  if (g_designSettings && g_designSettings->m_column.m_torsion) member->torsion = 0.141 * area * area;
  // This has to follow the plain assignment of i2, which it overrides with the same tiny value
  // that AddPanel gives a wall.
  if (column->ActsAsPanel() && g_designSettings && g_designSettings->m_project.m_skipPanelWeakAxis) member->i2 = 1e-6;

  top->dx = cx - node->GetX();
  top->dy = cy - node->GetY();
  member->startDx = cx;
  member->startDy = cy;
  member->endNode = top->id;

  FrameNode* bottom = FindOrNewNode({node->GetX(), node->GetY(), base});
  // The mark holds until a lower storey claims the node as the top of its own member; a foot that
  // nobody claims keeps it and is left out of the floor numbering.
  bottom->role = FRAME_NODE_FREE;
  bottom->storey = m_storeyNumber;
  bottom->dx = top->dx;
  bottom->dy = top->dy;
  member->startNode = bottom->id;
  member->length = h;
  member->object = column;
  member->cosine = std::cos(angle * kDegrees);
  member->sine = std::sin(angle * kDegrees);
}

void CFrameModel::AddBeamsAtNode(CDrawingWndModel* window, const CNode* node, CColumn* column) {
  // A node with nothing but panels acting as columns needs no joint, since those are vertical
  // members already.
  if (JoiningBeamsAt(node).empty()) return;
  if (column)
    ConnectBeamsToColumn(window, node, column);
  else
    AddBeamJoint(window, node);
}

namespace {

// A beam's member: horizontal, a wall's code for a panel, turned to the beam's plan angle.
void MakeHorizontal(FrameMember* member, CBeam* beam) {
  member->type = FRAME_MEMBER_HORIZONTAL;
  member->code = IsPanel(beam) ? FRAME_CODE_WALL_BEAM : FRAME_CODE_ORDINARY;
  member->object = beam;
  member->cosine = std::cos(beam->m_planAngle * kDegrees);
  member->sine = std::sin(beam->m_planAngle * kDegrees);
}

}  // namespace

void CFrameModel::ConnectBeamsToColumn(CDrawingWndModel*, const CNode* node, CColumn* column) {
  FrameMember* columnMember = FindMember(column->GetHandle());
  if (!columnMember) return;
  const std::vector<Segment2D> outline = column->GetOutlineSegments();
  FrameNode* joint = GetNode(columnMember->endNode);
  // The column's top can have been marked as the foot of another member since it was set. With
  // beams on it, it has to count as a floor node, because free nodes get no equations from the
  // floor numbering.
  if (joint->role == FRAME_NODE_FREE) joint->role = FRAME_NODE_COLUMN_JOINT;
  // The joint's offset is the one to the column's centroid, so the arms below run from the
  // centroid to the beam's end, not from the plan node.
  const Point2D J{node->GetX() + joint->dx, node->GetY() + joint->dy};
  for (CBeam* beam : JoiningBeamsAt(node)) {
    // A beam comes by once from each of its end nodes, and each visit fills in one end. Whichever
    // node comes first creates the member.
    FrameMember* member = FindOrNewMember(beam->GetHandle());
    MakeHorizontal(member, beam);
    Segment2D line{};
    MemberCentreLine(beam, line);
    const bool start = StartsAt(beam, node);
    TrimSegmentEnd(outline.data(), static_cast<int32_t>(outline.size()), line, start ? 0 : 1, J);
    if (start) {
      member->startNode = joint->id;
      member->startDx = line.p1.x - J.x;
      member->startDy = line.p1.y - J.y;
    } else {
      member->endNode = joint->id;
      member->endDx = line.p2.x - J.x;
      member->endDy = line.p2.y - J.y;
    }
    SetStoreyTop(member);
  }
}

void CFrameModel::AddBeamJoint(CDrawingWndModel* window, const CNode* node) {
  const std::vector<CBeam*> beams = JoiningBeamsAt(node);
  if (beams.empty()) return;
  const Point2D P = FindJointPoint(node);
  // The node is placed at the plan node, where later searches will look for it, and the true
  // meeting point of the axes goes into its offset.
  FrameNode* joint = FindOrNewNode({node->GetX(), node->GetY(), m_storeyElevation + m_storeyHeight});
  joint->role = FRAME_NODE_BEAM_JOINT;
  joint->storey = m_storeyNumber;
  joint->dx = P.x - node->GetX();
  joint->dy = P.y - node->GetY();
  for (CBeam* beam : beams) {
    FrameMember* member = FindOrNewMember(beam->GetHandle());
    MakeHorizontal(member, beam);
    Point2D a{}, b{};
    beam->GetClearSpanPoints(a, b);
    if (StartsAt(beam, node)) {
      member->startNode = joint->id;
      member->startDx = a.x - P.x;
      member->startDy = a.y - P.y;
    } else {
      member->endNode = joint->id;
      member->endDx = b.x - P.x;
      member->endDy = b.y - P.y;
    }
    // This must follow the block above, because it replaces the end node and the arm just set
    // whenever a suitable panel meets the beam here.
    if (!IsPanel(beam)) ConnectBeamToPanel(member, beam, window, node);
    SetStoreyTop(member);
  }
}

// Chooses where the beams without a column meet: the middle of the panel with the largest plan
// area if there is one, otherwise the mean of the points where the members' axes cross. Panels
// acting as columns count here too, since the list is not filtered.
Point2D CFrameModel::FindJointPoint(const CNode* node) const {
  const Point2D here{node->GetX(), node->GetY()};
  const CBeam* largest = nullptr;
  double best = -1.7e200;
  for (const CBeam* beam : BeamsAt(node)) {
    if (!IsPanel(beam)) continue;
    const double size = GetMemberAxisLength(beam) * beam->m_thickness;
    if (size > best) {
      best = size;
      largest = beam;
    }
  }
  if (largest) {
    Segment2D line{};
    MemberCentreLine(largest, line);
    return Midpoint(line.p1, line.p2);
  }
  const std::vector<CBeam*> beams = BeamsAt(node);
  if (beams.empty()) return here;
  std::vector<Line2D> lines;
  for (const CBeam* beam : beams) {
    Line2D line{};
    MemberCentreLineEquation(beam, line);
    lines.push_back(line);
  }
  // A lone member has nothing to cross, so the joint is the point of its axis nearest to the node.
  if (lines.size() == 1) {
    Point2D foot = here;
    FootOnLine(lines[0], foot);
    return foot;
  }
  // Every pair of axes meets once; parallel axes meet half way between them, beside the node.
  Point2D sum{0, 0};
  int32_t n = 0;
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      Point2D p{};
      if (!IntersectLines(lines[i], lines[j], p)) {
        Point2D a = here, b = here;
        FootOnLine(lines[i], a);
        FootOnLine(lines[j], b);
        p = Midpoint(a, b);
      }
      sum.x += p.x;
      sum.y += p.y;
      ++n;
    }
  return n ? Point2D{sum.x / n, sum.y / n} : here;
}

// Moves the beam's end from the ordinary joint to the top of the wall chain that runs closest to
// the beam's own direction. Between equal angles the first panel in the node's list wins.
void CFrameModel::ConnectBeamToPanel(FrameMember* member, CBeam* beam, CDrawingWndModel*, const CNode* node) {
  const Point2D a0 = NodePoint(beam, 0), a1 = NodePoint(beam, 1);
  const CBeam* nearest = nullptr;
  double least = 1.7e200;
  for (const CBeam* panel : BeamsAt(node)) {
    if (!IsPanel(panel)) continue;
    // A panel with the same two end points lies along the beam itself and is no support at its
    // end.
    if (PointsEqual2D(NodePoint(panel, 0), a0) && PointsEqual2D(NodePoint(panel, 1), a1)) continue;
    const double difference = AngleDifference(panel->m_planAngle, beam->m_planAngle);
    if (difference < least) {
      least = difference;
      nearest = panel;
    }
  }
  if (!nearest) return;
  Point2D start{}, end{};
  ChainEnds(nearest, start, end);
  const Point2D middle = Midpoint(start, end);
  // The plan point is worked out as in AddPanel, so this finds the chain's top node provided that
  // this span has the elevation and height of the chain's first span.
  FrameNode* top = FindOrNewNode({middle.x, middle.y, nearest->m_height + nearest->m_elevation + m_storeyElevation});
  Point2D a{}, b{};
  beam->GetClearSpanPoints(a, b);
  if (StartsAt(beam, node)) {
    member->startNode = top->id;
    member->startDx = a.x - middle.x;
    member->startDy = a.y - middle.y;
  } else {
    member->endNode = top->id;
    member->endDx = b.x - middle.x;
    member->endDy = b.y - middle.y;
  }
}

// Keeps the storey's top level by member id, because the current storey has moved on by the time
// SplitColumnsAtBeams needs it.
void CFrameModel::SetStoreyTop(const FrameMember* member) {
  const size_t id = static_cast<size_t>(member->id);
  if (m_storeyTops.size() <= id) m_storeyTops.resize(id + 1, 0.0);
  m_storeyTops[id] = m_storeyElevation + m_storeyHeight;
}

// Splitting

void CFrameModel::SplitColumnsAtBeams(FrameMember* member) {
  auto* beam = static_cast<CBeam*>(member->object);
  CNode* nodes[2] = {beam->GetNode(0), beam->GetNode(1)};
  CDrawObject* columns[2] = {nodes[0] ? nodes[0]->GetFirstColumn() : nullptr,
                             nodes[1] ? nodes[1]->GetFirstColumn() : nullptr};
  // The joints so far lie at the column tops. If the beam is level with the columns at its ends
  // they are right, and nothing has to be split.
  bool level = true;
  for (const CDrawObject* column : columns)
    if (column && !Equal(beam->m_elevation, static_cast<const CColumn*>(column)->m_upperElevation)) level = false;
  if (level) return;
  const size_t id = static_cast<size_t>(member->id);
  // A beam's elevation counts from the storey's top: with that at 6.0 and an elevation of -0.5 the
  // beam meets its columns at 5.5.
  const double z = (id < m_storeyTops.size() ? m_storeyTops[id] : 0.0) + beam->m_elevation;
  for (int32_t end = 0; end < 2; ++end) {
    if (!columns[end]) continue;
    const int32_t node = FindOrSplitAtLevel(columns[end], z);
    // No piece of this column reaches the level, so the beam keeps the joint it already has.
    if (node == -1) continue;
    if (end == 0)
      member->startNode = node;
    else
      member->endNode = node;
  }
}

// Finds the piece of the column that contains the level and cuts it there, or returns the node
// already at that level. A second beam at the same height therefore meets the node made for the
// first one instead of cutting again.
int32_t CFrameModel::FindOrSplitAtLevel(const CDrawObject* column, double z) {
  const size_t count = m_members.size();
  for (size_t i = 0; i < count; ++i) {
    FrameMember* piece = m_members[i].get();
    if (piece->type != FRAME_MEMBER_VERTICAL || piece->object != column) continue;
    const double top = GetNode(piece->endNode)->z, bottom = GetNode(piece->startNode)->z;
    // The cut has to lie inside the piece by more than the tolerance at both ends, so no piece of
    // practically zero length appears. The loop ends at once, since the split has changed the
    // list.
    if (z < top - tol(top) && z > bottom + tol(bottom)) return SplitMember(piece, z);
    if (Equal(z, top)) return piece->endNode;
    if (Equal(z, bottom)) return piece->startNode;
  }
  return -1;
}

int32_t CFrameModel::SplitMember(FrameMember* member, double z) {
  const FrameNode oldTop = *GetNode(member->endNode);
  // The new node takes over the role, storey and offsets of the old top, so it is numbered with
  // the same floor.
  auto node = std::make_unique<FrameNode>(oldTop);
  node->id = m_nextNodeId++;
  node->z = z;
  // The point lies between floors, so it must not be tied to the horizontal movement of the floor
  // whose storey number it carries.
  node->ownHorizontal = 1;
  const int32_t id = node->id;
  IndexNodePoint(*node);
  m_nodes.push_back(std::move(node));

  // The copy has to be made before the flags change. The upper piece then keeps what the member
  // had at its top and the lower one what it had at its foot, so after any number of cuts one
  // piece still holds the column's top, and AddVerticalMemberLoads counts the weight once.
  auto upper = std::make_unique<FrameMember>(*member);
  upper->id = m_nextMemberId++;
  upper->holdsEndI = 0;
  member->holdsEndJ = 0;
  upper->startNode = id;
  upper->endNode = oldTop.id;
  upper->length = oldTop.z - z;
  member->endNode = id;
  // The original stays as the lower piece: a column from 0 to 3.0 cut at 2.5 leaves 2.5 here and
  // 0.5 above.
  member->length -= upper->length;
  m_members.push_back(std::move(upper));
  return id;
}

// Section values

void CFrameModel::PrepareMembers() {
  // Runs on the finished nodes: the splits can replace a beam's end nodes, and the length is
  // measured from them. Vertical members are passed over because they got their values when they
  // were added.
  for (const auto& owned : m_members) {
    FrameMember* member = owned.get();
    if (member->type != FRAME_MEMBER_HORIZONTAL) continue;
    auto* beam = dynamic_cast<CBeam*>(member->object);
    if (!beam || member->startNode < 0 || member->endNode < 0) continue;
    const FrameNode& i = *GetNode(member->startNode);
    const FrameNode& j = *GetNode(member->endNode);
    // Node, node offset and arm add up to the physical end of the beam, so the length leaves out
    // the stretches inside the joints.
    const Point2D a{i.x + i.dx + member->startDx, i.y + i.dy + member->startDy};
    const Point2D b{j.x + j.dx + member->endDx, j.y + j.dy + member->endDy};
    member->length = PointDistance2D(a, b);
    const double depth = IsPanel(beam) ? beam->m_height / 2 : beam->m_height;
    double hf = 0, width = 0;
    CalcBeamFlangeSection(beam, member->i1, beam->m_thickness, member->length, depth, member->area, hf, width);
    if (g_designSettings && g_designSettings->m_beam.m_torsion) member->torsion = 0.00141 * member->area * member->area;
    if (beam->HasOption(OPTION_LCONSOLE) || beam->HasOption(OPTION_RCONSOLE)) continue;
    const double span = ChainClearSpan(beam);
    // A beam shorter than three times its height counts as a coupling beam: at a height of 0.6
    // that is any clear span below 1.8. A longer one still counts if a wall in line with it stands
    // at either end.
    bool coupling = span < 3 * beam->m_height - tol(3 * beam->m_height);
    for (int32_t end = 0; end < 2 && !coupling; ++end) {
      const CNode* node = beam->GetNode(end);
      if (!node) continue;
      for (const CBeam* panel : BeamsAt(node))
        if (IsPanel(panel) && panel != beam && !panel->PanelActsAsColumn() &&
            Equal(panel->m_planAngle, beam->m_planAngle))
          coupling = true;
      for (int32_t k = 0; k < node->GetColumnCount(); ++k) {
        const auto* column = dynamic_cast<const CColumn*>(node->MemberAt(NODE_LIST_COLUMNS, k));
        if (!column || !column->ActsAsPanel()) continue;
        // The principal angle belongs to the normal of the wall, as in PanelFrameAngle, so a
        // quarter turn gives the direction to compare with the beam's.
        double angle = column->GetPrincipalAngle() + 90;
        UprightAngle(angle);
        if (Equal(angle, beam->m_planAngle)) coupling = true;
      }
    }
    if (coupling && span > 0) {
      // The stiffness falls to a fifth and further the deeper the beam is for its span: with a
      // height of 0.6 over 1.2, g is 0.5, the divisor 1.75 and the factor about 0.114.
      const double g = beam->m_height / span;
      member->i1 = member->i1 * 0.2 / (3 * g * g + 1);
    }
  }
}

// Numbering

void CFrameModel::IndexNodes() {
  m_nodeCount = static_cast<int32_t>(m_nodes.size());
  m_nodeArray.clear();
  for (const auto& node : m_nodes) m_nodeArray.push_back(*node);
  // Starting values beyond any storey number. With no nodes at all they still give a table of two
  // empty slots.
  int32_t smallest = 30000, largest = -30000;
  for (const FrameNode& node : m_nodeArray) {
    smallest = std::min(smallest, node.storey);
    largest = std::max(largest, node.storey);
  }
  // With storeys 3, 2 and 1 the slot count is 4, so storey 3 goes to slot 1 and storey 1 to slot
  // 3.
  m_slotCount = largest + 1;
  m_lowestMagnitude = std::abs(smallest);
  // Slot s = slot count − storey runs from 1 (the top storey) down to slot count + magnitude.
  m_slots.assign(static_cast<size_t>(m_lowestMagnitude + m_slotCount + 1), StoreySlot{});
  for (const FrameNode& node : m_nodeArray) {
    StoreySlot& slot = m_slots[static_cast<size_t>(GetSlotOf(node))];
    ++slot.allCount;
    if (node.role == FRAME_NODE_FREE) ++slot.freeCount;
    slot.smallestId = std::min(slot.smallestId, node.id);
    slot.largestId = std::max(slot.largestId, node.id);
  }
  // Running sums of the nodes in the higher storeys. They start at slot 2 because slot 1 is the
  // top storey and has nothing before it.
  for (size_t s = 2; s < m_slots.size(); ++s) {
    m_slots[s].freeBefore = m_slots[s - 1].freeBefore + m_slots[s - 1].freeCount;
    m_slots[s].allBefore = m_slots[s - 1].allBefore + m_slots[s - 1].allCount;
  }
}

// Gives every floor node its place, from 0, among the nodes of its floor. With `follow`, nodes
// stand in the order of the nodes above them, so that the two ends of a column get numbers about
// equally far apart and the band stays narrow; without it the list order remains.
std::vector<int32_t> CFrameModel::FloorNodePlaces(bool follow) const {
  const size_t count = m_nodeArray.size();
  const auto onFloor = [&](int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < count && m_nodeArray[static_cast<size_t>(id)].role != FRAME_NODE_FREE;
  };
  // The node above each floor node, along the first vertical member that joins it to the next floor up.
  std::vector<int32_t> above(count, -1);
  for (const auto& member : m_members) {
    if (member->type != FRAME_MEMBER_VERTICAL || !onFloor(member->startNode) || !onFloor(member->endNode)) continue;
    const auto bottom = static_cast<size_t>(member->startNode);
    const FrameNode& top = m_nodeArray[static_cast<size_t>(member->endNode)];
    if (above[bottom] < 0 && GetSlotOf(m_nodeArray[bottom]) == GetSlotOf(top) + 1) above[bottom] = top.id;
  }
  std::vector<std::vector<int32_t>> floors(m_slots.size());
  for (const FrameNode& node : m_nodeArray)
    if (node.role != FRAME_NODE_FREE) floors[static_cast<size_t>(GetSlotOf(node))].push_back(node.id);
  // Slots run from the top storey down: a floor's places are known before the floor below it is ordered.
  std::vector<int32_t> places(count, 0);
  // Larger than any place, so nodes with no column going up move to the end of their floor, where
  // the stable sort keeps them in list order.
  constexpr int32_t kNoneAbove = 2147483000;
  for (std::vector<int32_t>& floor : floors) {
    const auto key = [&](int32_t id) {
      const int32_t up = above[static_cast<size_t>(id)];
      return up < 0 ? kNoneAbove : places[static_cast<size_t>(up)];
    };
    if (follow) std::stable_sort(floor.begin(), floor.end(), [&](int32_t a, int32_t b) { return key(a) < key(b); });
    for (size_t k = 0; k < floor.size(); ++k) places[static_cast<size_t>(floor[k])] = static_cast<int32_t>(k);
  }
  return places;
}

void CFrameModel::NumberDofs() {
  // Nodes skipped below keep their initial numbers; the code that uses the numbers takes 0 to mean
  // no equation.
  m_dofs.assign(m_nodeArray.size(), FrameNodeDofs{});
  int32_t floorNodes = 0;  // every node on a floor, for the condensation numbering
  for (const FrameNode& node : m_nodeArray)
    if (node.role != FRAME_NODE_FREE) ++floorNodes;
  // The full numbering puts each floor's own freedoms before its nodes: a column reaches from them to the last node
  // of the floor below whatever the order, so there the list order stays (the solver takes its own order).
  const std::vector<int32_t> places =
      FloorNodePlaces(m_numberingMode != 0 && g_equationOrder == FrameEquationOrder::Narrow);
  int32_t largest = 0;
  for (const FrameNode& node : m_nodeArray) {
    if (node.role == FRAME_NODE_FREE) continue;
    const int32_t s = GetSlotOf(node);
    const StoreySlot& slot = m_slots[static_cast<size_t>(s)];
    const int32_t before = slot.allBefore - slot.freeBefore;
    const int32_t k = places[static_cast<size_t>(node.id)];
    int32_t* dof = m_dofs[static_cast<size_t>(node.id)].dof;
    if (m_numberingMode == 0) {
      // All nodes of a slot share S and with it the floor's three horizontal equations, so the
      // floor moves as a rigid plate. If the top floor has two nodes, it takes 1 to 3, its nodes 4
      // to 9, and the next floor starts at 10.
      const int32_t S = s + before;
      dof[DOF_UX] = 3 * S - 2;
      dof[DOF_UY] = 3 * S - 1;
      dof[DOF_RZ] = 3 * S;
      dof[DOF_RX] = 3 * (k + S) + 1;
      dof[DOF_RY] = 3 * (k + S) + 2;
      dof[DOF_UZ] = 3 * (k + S) + 3;
    } else {
      dof[DOF_RX] = 3 * (k + before) + 1;
      dof[DOF_RY] = 3 * (k + before) + 2;
      dof[DOF_UZ] = 3 * (k + before) + 3;
      // The horizontal equations follow those of all floor nodes: with five floor nodes these use
      // 1 to 15, and the top floor moves with 16 to 18.
      dof[DOF_UX] = 3 * (floorNodes + s) - 2;
      dof[DOF_UY] = 3 * (floorNodes + s) - 1;
      dof[DOF_RZ] = 3 * (floorNodes + s);
    }
    for (int32_t i = 0; i < 6; ++i) largest = std::max(largest, dof[i]);
  }
  if (m_numberingMode == 0) {
    for (const FrameNode& node : m_nodeArray) {
      if (!node.ownHorizontal) continue;
      int32_t* dof = m_dofs[static_cast<size_t>(node.id)].dof;
      // Replaces the floor's shared numbers with new ones at the end, so the node can move apart
      // from its floor.
      dof[DOF_UX] = ++largest;
      dof[DOF_UY] = ++largest;
      dof[DOF_RZ] = ++largest;
    }
  }
  m_equationCount = largest;
}

// Returns the place of each equation in the solver's order, indexed by equation from 1. The first
// `leading` places form a band of half width `width`, counted with the diagonal; the floors'
// shared freedoms, which tie many distant nodes together, come after it as a border.
std::vector<int32_t> CFrameModel::SolverOrder(int32_t& leading, int32_t& width) const {
  const std::vector<int32_t> places = FloorNodePlaces(true);
  std::vector<std::vector<int32_t>> floors(m_slots.size());
  for (const FrameNode& node : m_nodeArray)
    if (node.role != FRAME_NODE_FREE) floors[static_cast<size_t>(GetSlotOf(node))].push_back(node.id);
  for (std::vector<int32_t>& floor : floors)
    std::sort(floor.begin(), floor.end(),
              [&](int32_t a, int32_t b) { return places[static_cast<size_t>(a)] < places[static_cast<size_t>(b)]; });
  std::vector<int32_t> order(static_cast<size_t>(m_equationCount) + 1, 0);
  int32_t next = 0;
  const auto take = [&](int32_t equation) {
    // Zero means no equation, and a number already placed is passed over. That lets the loops
    // below offer a floor's shared freedoms once for every node.
    if (equation > 0 && equation <= m_equationCount && order[static_cast<size_t>(equation)] == 0)
      order[static_cast<size_t>(equation)] = ++next;
  };
  for (const std::vector<int32_t>& floor : floors)
    for (int32_t id : floor) {
      const FrameNodeDofs& dofs = GetDofs(id);
      for (int32_t f : {DOF_RX, DOF_RY, DOF_UZ}) take(dofs.dof[f]);
      // A node's own horizontal freedoms link only to the members that meet there, so they can
      // stay in the band beside its other three.
      if (m_nodeArray[static_cast<size_t>(id)].ownHorizontal)
        for (int32_t f : {DOF_UX, DOF_UY, DOF_RZ}) take(dofs.dof[f]);
    }
  leading = next;
  for (const std::vector<int32_t>& floor : floors)
    for (int32_t id : floor)
      for (int32_t f : {DOF_UX, DOF_UY, DOF_RZ}) take(GetDofs(id).dof[f]);
  // Picks up equations that no floor node names, such as the three reserved for a storey without
  // nodes, so that every equation has a place.
  for (int32_t equation = 1; equation <= m_equationCount; ++equation) take(equation);
  width = 1;
  for (const auto& member : m_members) {
    if (!member->IsConnected()) continue;
    int32_t numbers[12];
    GetMemberEquations(*member, numbers);
    for (int32_t a = 0; a < 12; ++a)
      for (int32_t b = 0; b < 12; ++b) {
        if (!numbers[a] || !numbers[b]) continue;
        const int32_t i = order[static_cast<size_t>(numbers[a])], j = order[static_cast<size_t>(numbers[b])];
        // Pairs that touch the border do not widen the band. Places 4 and 9 need a width of 6.
        if (i <= leading && j <= leading) width = std::max(width, std::abs(i - j) + 1);
      }
  }
  return order;
}

int32_t CFrameModel::GetMemberBandWidth(const FrameMember& member) const {
  int32_t numbers[12];
  const FrameNodeDofs& start = GetDofs(member.startNode);
  const FrameNodeDofs& end = GetDofs(member.endNode);
  for (int32_t i = 0; i < 6; ++i) {
    numbers[i] = start.dof[i];
    numbers[6 + i] = end.dof[i];
  }
  // A horizontal member moves with its floors in the plan.
  if (member.type == FRAME_MEMBER_HORIZONTAL)
    for (int32_t i : {DOF_UX, DOF_UY, DOF_RZ}) numbers[i] = numbers[6 + i] = 0;
  // Returned unchanged when the member has no equations at all; being negative, it has no effect
  // on the maximum in ComputeHalfBandWidth.
  int32_t width = -2147483000;
  for (int32_t i = 0; i < 12; ++i)
    for (int32_t j = 0; j < 12; ++j)
      if (numbers[i] && numbers[j]) width = std::max(width, std::abs(numbers[i] - numbers[j]));
  return width;
}

int32_t CFrameModel::ComputeHalfBandWidth() {
  int32_t width = 0;
  for (const auto& member : m_members)
    if (member->IsConnected()) width = std::max(width, GetMemberBandWidth(*member));
  // The largest difference of two numbers leaves out the diagonal, so a difference of 5 needs a
  // width of 6.
  m_halfBandWidth = width + 1;
  return m_halfBandWidth;
}
