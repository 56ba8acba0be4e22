// A junction point of a drawing window: where members meet and columns stand; it keeps its members by kind group,
// moves them when it moves, mitres their joints and cuts them at its columns.
#include "model/Node.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/StoredNumbers.h"
#include "resources/model.h"

namespace {

// The order in which previews and erasing visit the lists: walls, strip foundations, beams, columns, others.
constexpr int32_t kVisitOrder[] = {NODE_LIST_WALLS, NODE_LIST_FOUNDATIONS, NODE_LIST_BEAMS, NODE_LIST_COLUMNS,
                                   NODE_LIST_OTHERS};
// The lists whose members meet in mitred joints, in the order their joints are made.
constexpr int32_t kJointLists[] = {NODE_LIST_WALLS, NODE_LIST_BEAMS, NODE_LIST_FOUNDATIONS};
// The order in which the edges of unmitred members are joined at a column.
constexpr int32_t kJoinLists[] = {NODE_LIST_BEAMS, NODE_LIST_WALLS, NODE_LIST_FOUNDATIONS};

// These lists are kept in angular order, so members next to each other in the list are also next
// to each other round the node; UpdateJoints pairs members by that order.
bool IsSortedList(int32_t list) {
  return list == NODE_LIST_WALLS || list == NODE_LIST_BEAMS || list == NODE_LIST_FOUNDATIONS;
}

// A null cell reads as handle 0, which ObjectAt and MemberAt treat as no object.
int32_t HandleOf(void* cell) { return cell ? *static_cast<int32_t*>(cell) : 0; }

// The other side's code of a member outline: the side edges are tagged 1 and 3.
int32_t OppositeCode(int32_t code) { return code == 1 ? 3 : 1; }

std::vector<Point2D> BandOf(const CDrawObject* object) {
  std::vector<Point2D> band(4);
  if (object->GetPointCount() >= 2)
    SegmentToRectangle(band.data(), object->m_x[0], object->m_y[0], object->m_x[1], object->m_y[1], object->m_thickness,
                       object->m_delta);
  return band;
}

// A missing outline or a polygon of fewer than three points is passed over, so callers can hand in
// GetSecondOutline() and plaster polygons without testing them first.
void Clip(const CDrawObject* object, const std::vector<Point2D>& polygon, CLinkedList* outline) {
  if (outline && polygon.size() >= 3)
    object->ClipOutlineByPolygon(polygon.data(), static_cast<int32_t>(polygon.size()), outline, true);
}

int32_t NodeMarkerColor() { return g_objectSettings ? g_objectSettings->m_drafting.m_nodeColor : 1; }

}  // namespace

// Attach, Detach and HasMember all choose the list through this mapping, so an object whose kind
// maps to another list while it is attached would no longer be found by Detach.
int32_t NodeListOfKind(int32_t kind) {
  switch (kind) {
    case KIND_WALL:
    case KIND_ARCH_SLAB_EDGE:
      return NODE_LIST_WALLS;
    case KIND_COLUMN:
      return NODE_LIST_COLUMNS;
    case KIND_BEAM:
    case KIND_STRUCT_SLAB_EDGE:
      return NODE_LIST_BEAMS;
    case KIND_AXIS:
      return NODE_LIST_AXES;
    case KIND_STRIP_FOUNDATION:
    case KIND_RAFT_SLAB_EDGE:
      return NODE_LIST_FOUNDATIONS;
    default:
      return NODE_LIST_OTHERS;
  }
}

// Life cycle

CNode::CNode(CDrawingWndModel* window, double x, double y, const CDrawObject* axisA, const CDrawObject* axisB)
    : m_axisA(axisA ? axisA->m_handle : 0), m_axisB(axisB ? axisB->m_handle : 0), m_window(window), m_x(x), m_y(y) {}

// The node owns the handle cells only; the objects they name belong elsewhere and stay untouched.
CNode::~CNode() { ClearLists(); }

// Node record, field by field (int = 32-bit, double = 64-bit): axis A handle (int), axis B handle (int), x, y
// (doubles), id (int), flags (int), then the member lists 0 to 5, each a count and that many handles (ints). The
// saved position is not stored. The position is held to the reach of the objects' numbers: a node no drawing could
// show is a damaged record, refused as the objects' records are, before analysis or a drawing meets it.
CNode* CNode::Read(CBinaryFile& stream, CDrawingWndModel* window) {
  int32_t axisA = 0, axisB = 0, id = 0, flags = 0;
  // The position is read as it stands and judged once the node's identifier is known, so that the refusal names the
  // node.
  BYTE position[2][8] = {};
  if (!stream.ReadInt(&axisA) || !stream.ReadInt(&axisB) || !stream.ReadBytes(position[0], 8) ||
      !stream.ReadBytes(position[1], 8) || !stream.ReadInt(&id) || !stream.ReadInt(&flags))
    return nullptr;
  double xy[2] = {};
  for (int i = 0; i < 2; ++i) {
    uint64_t bits = 0;
    // The bytes are put together lowest first, whatever the byte order of the machine. The bytes
    // 00 00 00 00 00 00 F0 3F give 0x3FF0000000000000, which is 1.0 once copied into the double.
    for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(position[i][b]) << (8 * b);
    std::memcpy(&xy[i], &bits, 8);
  }
  const double x = xy[0], y = xy[1];
  // The tests are negated on purpose: every comparison with NaN is false, so the plain form
  // "greater than the reach" would let NaN pass.
  if (!(std::fabs(x) <= STORED_NUMBER_REACH) || !(std::fabs(y) <= STORED_NUMBER_REACH)) {  // NaN too
    char numbers[2][32] = {};
    SnprintfC(numbers[0], sizeof numbers[0], "%.10g", x);
    SnprintfC(numbers[1], sizeof numbers[1], "%.10g", y);
    char damage[RES_STRING_SIZE + 64] = {};
    FormatResString(damage, sizeof damage, IDS_DAMAGED_NODE_POSITION, id, numbers[0], numbers[1]);
    stream.FailRead(damage);
    return nullptr;
  }
  // Identifiers key the window's node table, which takes no negative key: such a record is damaged.
  if (id < 0) {
    stream.FailRead();
    return nullptr;
  }
  // From here on the node is held by a smart pointer, so a list that fails to read frees the
  // half-filled node together with the cells already appended.
  auto node = std::make_unique<CNode>(window, x, y);
  node->m_axisA = axisA;
  node->m_axisB = axisB;
  node->m_id = id;
  node->m_flags = flags;
  // Handles are taken in file order without looking up their objects. The objects need not exist
  // yet, and the sorted lists rely on having been written in sorted order.
  for (CLinkedList& list : node->m_lists) {
    int32_t* handles = nullptr;
    int32_t count = 0;
    if (!stream.ReadIntArray(&handles, &count)) return nullptr;
    for (int32_t i = 0; i < count; ++i) list.Append(new int32_t(handles[i]));
    std::free(handles);
  }
  return node.release();
}

// The order and widths of the fields must stay in step with Read, which has no field tags to find
// its way by.
void CNode::Write(CBinaryFile& stream) const {
  const CStoredNumberScope numbers(stream);
  stream.WriteInt(m_axisA);
  stream.WriteInt(m_axisB);
  stream.WriteDouble(m_x);
  stream.WriteDouble(m_y);
  stream.WriteInt(m_id);
  stream.WriteInt(m_flags);
  for (const CLinkedList& list : m_lists) {
    std::vector<int32_t> handles(static_cast<size_t>(list.GetCount()));
    for (int32_t i = 0; i < list.GetCount(); ++i) handles[static_cast<size_t>(i)] = HandleOf(list.GetAt(i));
    stream.WriteIntArray(handles.data(), static_cast<int32_t>(handles.size()));
  }
}

// Without a window the identifier stays as it was. It should be set before members are attached,
// because MemberAngle compares it with the members' node identifiers.
void CNode::AssignId() {
  if (m_window) m_id = m_window->TakeNextNodeId();
}

// Each handle gets a new cell, since both nodes delete their own. The table link is not copied:
// the clone stands in no table, and moving it leaves the original's index entry alone.
CNode* CNode::Clone() const {
  auto* copy = new CNode(m_window, m_x, m_y);
  copy->m_id = m_id;
  copy->m_axisA = m_axisA;
  copy->m_axisB = m_axisB;
  copy->m_flags = m_flags;
  if (m_savedPosition) copy->m_savedPosition = std::make_unique<Point2D>(*m_savedPosition);
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      copy->m_lists[list].Append(new int32_t(HandleOf(m_lists[list].GetAt(i))));
  return copy;
}

void CNode::FreeList(int32_t list) {
  CLinkedList& members = m_lists[list];
  while (members.GetCount() > 0) delete static_cast<int32_t*>(members.RemoveHead());
}

void CNode::ClearLists() {
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list) FreeList(list);
  m_savedPosition.reset();
}

// The coordinates change before the table is told, so NodeMoved finds the new position in the node
// while m_cell can still name the old index cell. The member lists are not sorted again here.
void CNode::SetPosition(double x, double y) {
  m_x = x;
  m_y = y;
  if (m_table) m_table->NodeMoved(this);
}

// A second save overwrites the first; only one position is kept.
void CNode::SavePosition() {
  if (!m_savedPosition) m_savedPosition = std::make_unique<Point2D>();
  m_savedPosition->Set(m_x, m_y);
}

// The saved position is used up, so a second call changes nothing. The table has to hear of this
// move just as it does in SetPosition.
void CNode::RestorePosition() {
  if (!m_savedPosition) return;
  m_x = m_savedPosition->x;
  m_y = m_savedPosition->y;
  m_savedPosition.reset();
  if (m_table) m_table->NodeMoved(this);
}

void CNode::SetFlags(int32_t bits, bool on) {
  if (on)
    m_flags |= bits;
  else
    m_flags &= ~bits;
}

// Members

double CNode::MemberAngle(const CDrawObject* object) const {
  // An object without a second point has no direction and sorts as angle 0.
  if (object->GetPointCount() < 2) return 0;
  // The far end is the end that does not belong to this node.
  const bool secondNode = object->m_nodeIds.size() > 1 && object->m_nodeIds[1] == m_id;
  // When the second end lies at this node the far end is point 0, otherwise point 1. The object's
  // m_nodeIds must therefore be right before it is attached.
  const size_t far = secondNode ? 0 : 1;
  // The angle runs to the node's present position, not to the member's own near end, so a moved
  // node can have stale sorting until ResortMembers runs.
  return LineAngle(object->m_x[far], object->m_y[far], m_x, m_y);
}

bool CNode::ListHolds(int32_t list, int32_t handle) const {
  const CLinkedList& members = m_lists[list];
  for (int32_t i = 0; i < members.GetCount(); ++i)
    if (HandleOf(members.GetAt(i)) == handle) return true;
  return false;
}

void CNode::AttachTo(int32_t list, CDrawObject* object) {
  CLinkedList& members = m_lists[list];
  auto* cell = new int32_t(object->m_handle);
  if (!IsSortedList(list)) {
    members.Append(cell);
    return;
  }
  const double angle = MemberAngle(object);
  // The tolerance grows with the angle, and the added 1 keeps it above zero at angle 0. Angles
  // within it count as equal, and the newcomer goes behind them.
  const double margin = (std::fabs(angle) + 1) * GEOM_EPS;
  const int32_t count = members.GetCount();
  // The list has one cursor of its own, which may stand anywhere after earlier use, so it is set
  // to the head first.
  members.Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i) {
    // A handle that no longer resolves has no angle and is stepped over, keeping its place.
    const CDrawObject* member = ObjectAt(&members);
    if (member && MemberAngle(member) - angle > margin) {
      members.Insert(LIST_PREV, cell);
      return;
    }
    members.Next();
  }
  members.Append(cell);
}

// Only the node's side of the link is made here; the object's m_nodeIds are left to the caller.
void CNode::Attach(CDrawObject* object) {
  if (!object) return;
  const int32_t list = NodeListOfKind(object->GetKind());
  if (!ListHolds(list, object->m_handle)) AttachTo(list, object);
}

// Removes the handle from the list of the object's present kind and leaves the object's m_nodeIds
// as they are. The first match is enough, because Attach admits a handle once.
void CNode::Detach(CDrawObject* object) {
  if (!object) return;
  CLinkedList& members = m_lists[NodeListOfKind(object->GetKind())];
  const int32_t count = members.GetCount();
  members.Seek(LIST_HEAD);
  for (int32_t i = 0; i < count; ++i) {
    if (HandleOf(members.GetCurrent()) == object->m_handle) {
      delete static_cast<int32_t*>(members.Remove(LIST_CURRENT, LIST_NEXT));
      return;
    }
    members.Next();
  }
}

CLinkedList* CNode::GetMemberList(int32_t list) { return &m_lists[list >= 0 && list < NODE_LIST_COUNT ? list : 0]; }

CDrawObject* CNode::ObjectAt(CLinkedList* list) const {
  if (!list || !m_window) return nullptr;
  const int32_t handle = HandleOf(list->GetCurrent());
  return handle ? m_window->FindObject(handle) : nullptr;
}

// The handle is looked up anew on each call, so a member that has left the window comes back as
// null instead of a dangling pointer.
CDrawObject* CNode::MemberAt(int32_t list, int32_t i) const {
  if (!m_window || list < 0 || list >= NODE_LIST_COUNT || i < 0 || i >= m_lists[list].GetCount()) return nullptr;
  const int32_t handle = HandleOf(m_lists[list].GetAt(i));
  return handle ? m_window->FindObject(handle) : nullptr;
}

// Handles whose object is gone are counted too, so a loop up to this count must still test
// MemberAt for null.
int32_t CNode::GetMemberCount(int32_t list) const {
  return list >= 0 && list < NODE_LIST_COUNT ? m_lists[list].GetCount() : 0;
}

bool CNode::HasMember(const CDrawObject* object) const {
  return object && ListHolds(NodeListOfKind(object->GetKind()), object->m_handle);
}

// The objects are gathered before the list is freed, since MemberAt reads from that list. Members
// of equal angle keep their relative order because AttachTo puts ties behind.
void CNode::ResortMembers() {
  for (int32_t list : kJointLists) {
    std::vector<CDrawObject*> members;
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (CDrawObject* member = MemberAt(list, i)) members.push_back(member);
    FreeList(list);
    for (CDrawObject* member : members)
      if (!ListHolds(list, member->m_handle)) AttachTo(list, member);
  }
}

// Remove already moves the cursor on to the next cell, so Next is called only when a cell stays.
// The count is taken before any removal, so each original cell is visited once. Without a window
// every handle goes.
void CNode::PruneMembers() {
  for (CLinkedList& members : m_lists) {
    const int32_t count = members.GetCount();
    members.Seek(LIST_HEAD);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t handle = HandleOf(members.GetCurrent());
      if (!m_window || !m_window->FindObject(handle))
        delete static_cast<int32_t*>(members.Remove(LIST_CURRENT, LIST_NEXT));
      else
        members.Next();
    }
  }
}

bool CNode::IsUnused() const {
  if (!m_window) return true;
  // One surviving axis is not enough to keep the node, as a crossing needs both.
  if (m_axisA && m_axisB && m_window->FindObject(m_axisA) && m_window->FindObject(m_axisB)) return false;
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list) {
    // Objects in the axes list do not keep the node in use; only the two defining axes count.
    if (list == NODE_LIST_AXES) continue;
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (MemberAt(list, i)) return false;
  }
  return true;
}

// The members are collected before any of them follows, so the walk does not depend on the lists
// staying unchanged while FollowNodes runs.
void CNode::UpdateMembers() {
  std::vector<CDrawObject*> members;
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list) {
    if (list == NODE_LIST_AXES) continue;
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (CDrawObject* member = MemberAt(list, i)) members.push_back(member);
  }
  for (CDrawObject* member : members) member->FollowNodes();
}

void CNode::SetMemberStatusFlags(bool on) {
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (CDrawObject* member = MemberAt(list, i)) member->SetStatusFlags(OBJECT_HIDDEN, on);
}

// The mark is set here but not cleared, so it must be cleared elsewhere before the next pass or
// the member is not previewed again.
void CNode::PreviewMembers() {
  for (int32_t list : kVisitOrder)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (CDrawObject* member = MemberAt(list, i); member && !member->HasStatus(OBJECT_NO_PREVIEW)) {
        member->DrawPreview();
        member->SetStatusFlags(OBJECT_NO_PREVIEW, true);
      }
}

void CNode::EraseMembers() {
  for (int32_t list : kVisitOrder)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (CDrawObject* member = MemberAt(list, i)) member->Erase();
}

// Reads m_window without a test, so the caller must make sure there is one. It differs from
// IsMemberShown in asking for an editable layer, not just one that is on.
bool CNode::IsEditable(const CDrawObject* object) const {
  return object->m_notAllowedWorkingMode != m_window->GetWorkingMode() && object->IsOnEditableLayer() &&
         m_window->IsKindShown(object);
}

// Members are gathered first because Detach would shift the lists under the loop. Only members
// whose own m_nodeIds name this node are moved.
void CNode::DetachHiddenMembers() {
  if (!m_window) return;
  std::vector<CDrawObject*> hidden;
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i) {
      CDrawObject* member = MemberAt(list, i);
      if (!member) continue;
      bool listsThisNode = false;
      for (int32_t id : member->m_nodeIds) listsThisNode = listsThisNode || id == m_id;
      if (listsThisNode && !IsEditable(member)) hidden.push_back(member);
    }
  // With nothing to move no node is created, so none is left behind empty.
  if (hidden.empty()) return;
  CNode* other = m_window->CreateNode(m_x, m_y);
  if (!other) return;
  for (CDrawObject* member : hidden) {
    // The identifiers change before Attach, because the new node finds the far end by its own
    // identifier. A wall with nodes 7 and 12, split off from 12 to a new node 30, becomes 7 and
    // 30, and node 30 then measures from point 0.
    for (int32_t& id : member->m_nodeIds)
      if (id == m_id) id = other->m_id;
    Detach(member);
    other->Attach(member);
  }
}

// Geometry

void CNode::UpdateFromAxes() {
  FreeList(NODE_LIST_AXES);
  if (!m_window) return;
  CDrawObject* axisA = m_axisA ? m_window->FindObject(m_axisA) : nullptr;
  CDrawObject* axisB = m_axisB ? m_window->FindObject(m_axisB) : nullptr;
  // An axis that no longer resolves is forgotten for good. With only one axis left the node keeps
  // its position.
  if (!axisA) m_axisA = 0;
  if (!axisB) m_axisB = 0;
  if (!axisA || !axisB) return;
  Segment2D a{}, b{};
  Point2D crossing{};
  // Axes that give no crossing leave the node where it is.
  if (axisA->GetSegment(a) && axisB->GetSegment(b) && IntersectSegments(a, b, crossing))
    SetPosition(crossing.x, crossing.y);
}

bool CNode::IsEndUnmitred(const CDrawObject* object) const {
  const auto& ids = object->m_nodeIds;
  if (!ids.empty() && ids[0] == m_id && object->HasOption(OPTION_LTRIM)) return true;
  return ids.size() > 1 && ids[1] == m_id && object->HasOption(OPTION_RTRIM);
}

void CNode::GetFacingEdgeCodes(const CDrawObject* first, const CDrawObject* last, int32_t* firstCode,
                               int32_t* lastCode) const {
  // A member's sides swap when it runs the other way, hence the cases. Both starting here gives 3
  // and 1, both ending here 1 and 3; first starting and last ending gives 3 and 3, the reverse 1
  // and 1.
  const bool firstAtStart = !first->m_nodeIds.empty() && first->m_nodeIds[0] == m_id;
  const bool lastAtStart = !last->m_nodeIds.empty() && last->m_nodeIds[0] == m_id;
  // Sides tagged 1 and 3 face each other by which end of each member lies at the node.
  *firstCode = firstAtStart ? 3 : 1;
  *lastCode = firstAtStart == lastAtStart ? (firstAtStart ? 1 : 3) : (firstAtStart ? 3 : 1);
}

// Relies on the angular order of the lists: each member is joined to its successor, and the side
// edges that face each other across the gap are mitred.
void CNode::UpdateJoints() {
  for (int32_t list : kJointLists) {
    const int32_t count = m_lists[list].GetCount();
    for (int32_t i = 0; i < count; ++i) {
      CDrawObject* member = MemberAt(list, i);
      // The last member pairs with the first, closing the circle: three members give 0-1, 1-2 and
      // 2-0. An empty list never reaches the remainder, so there is no division by zero.
      CDrawObject* successor = MemberAt(list, (i + 1) % count);
      if (!member || !successor) continue;
      // One unmitred end is enough to leave the pair out; ClipMembersAtColumns joins such pairs
      // where a column stands.
      if (IsEndUnmitred(member) || IsEndUnmitred(successor)) continue;
      int32_t ownCode = 0, otherCode = 0;
      GetFacingEdgeCodes(member, successor, &ownCode, &otherCode);
      member->JoinFaceAtNode(successor, ownCode, otherCode, this, 0);
      successor->JoinFaceAtNode(member, otherCode, ownCode, this, 0);
      if (list == NODE_LIST_BEAMS) continue;
      member->JoinFaceAtNode(successor, ownCode, otherCode, this, 1);
      successor->JoinFaceAtNode(member, otherCode, ownCode, this, 1);
    }
  }
}

// Edges running from (-1,1) to (10,1) and from (1,-1) to (1,10) cross at (1,1). With the node at
// the origin their first ends are the nearer ones, and both move to (1,1). Edges are changed in
// place, so later pairs meet the shortened ones.
void CNode::JoinEdges(CLinkedList* first, int32_t firstCode, CLinkedList* last, int32_t lastCode) const {
  if (!first || !last) return;
  const Point2D here{m_x, m_y};
  // The end nearer to the node moves to the crossing; on a tie the second end does.
  const auto cut = [&](Segment2D& s, const Point2D& at) {
    if (PointDistance2D(s.p1, here) < PointDistance2D(s.p2, here))
      s.p1 = at;
    else
      s.p2 = at;
  };
  for (int32_t i = 0; i < first->GetCount(); ++i) {
    auto* s = static_cast<TaggedSegment*>(first->GetAt(i));
    if (!s || s->tag != firstCode) continue;
    for (int32_t j = 0; j < last->GetCount(); ++j) {
      auto* u = static_cast<TaggedSegment*>(last->GetAt(j));
      if (!u || u == s || u->tag != lastCode) continue;
      Point2D crossing{};
      if (!IntersectSegments(s->segment, u->segment, crossing)) continue;
      cut(s->segment, crossing);
      cut(u->segment, crossing);
    }
  }
}

void CNode::ClipMembersAtColumns() {
  if (!m_window) return;
  for (int32_t c = 0; c < m_lists[NODE_LIST_COLUMNS].GetCount(); ++c) {
    CDrawObject* column = MemberAt(NODE_LIST_COLUMNS, c);
    // A column whose layer is off cuts nothing and joins nothing.
    if (!column || !column->IsLayerOn()) continue;

    // The plaster work needs both the column's own option and the window's display of plaster.
    if (column->HasOption(OPTION_PLASTER) && m_window->IsPlasterShown()) {
      for (int32_t w = 0; w < m_lists[NODE_LIST_WALLS].GetCount(); ++w) {
        CDrawObject* wall = MemberAt(NODE_LIST_WALLS, w);
        if (!wall || wall->m_thickness < NODE_MIN_PLASTER_WALL_THICKNESS) continue;
        // Two plastered bodies cut each other: each plaster side of the wall cuts the column's
        // second outline, and the column's plaster polygon cuts the wall's.
        if (wall->HasOption(OPTION_PLASTER)) {
          for (int32_t side = 1; side <= 2; ++side)
            Clip(column, wall->GetPlasterSidePolygon(side), column->GetSecondOutline());
          Clip(wall, column->GetPlasterPolygon(), wall->GetSecondOutline());
        }
        // Done for unplastered walls as well, so the column's second outline does not run through
        // the wall's body.
        Clip(column, BandOf(wall), column->GetSecondOutline());
      }
    }

    const std::vector<Point2D> outline = column->GetOutlinePoints();
    // Beams are cut in their main outline only, whereas walls and foundations below are cut in
    // both outlines.
    for (int32_t i = 0; i < m_lists[NODE_LIST_BEAMS].GetCount(); ++i)
      if (CDrawObject* beam = MemberAt(NODE_LIST_BEAMS, i)) Clip(beam, outline, beam->m_outline);
    for (int32_t list : {NODE_LIST_WALLS, NODE_LIST_FOUNDATIONS})
      for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
        if (CDrawObject* member = MemberAt(list, i)) {
          Clip(member, outline, member->m_outline);
          Clip(member, outline, member->GetSecondOutline());
        }

    // Members that are not mitred here meet at the column by cutting their crossing side edges.
    for (int32_t list : kJoinLists) {
      const int32_t count = m_lists[list].GetCount();
      // Takes every pair once, not just neighbours in angle as UpdateJoints does.
      for (int32_t i = 0; i < count; ++i)
        for (int32_t j = i + 1; j < count; ++j) {
          CDrawObject* first = MemberAt(list, i);
          CDrawObject* last = MemberAt(list, j);
          if (!first || !last || first == last) continue;
          // Pairs mitred on both sides are left out, as UpdateJoints deals with them.
          if (!IsEndUnmitred(first) && !IsEndUnmitred(last)) continue;
          int32_t firstCode = 0, lastCode = 0;
          GetFacingEdgeCodes(first, last, &firstCode, &lastCode);
          // The first round joins the facing edges, the second the edges on the far sides: codes 3
          // and 1 are followed by 1 and 3.
          for (int32_t side = 0; side < 2; ++side) {
            const int32_t fc = side == 0 ? firstCode : OppositeCode(firstCode);
            const int32_t lc = side == 0 ? lastCode : OppositeCode(lastCode);
            JoinEdges(first->m_outline, fc, last->m_outline, lc);
            JoinEdges(first->GetSecondOutline(), fc, last->GetSecondOutline(), lc);
          }
        }
    }
  }

  // A panel cuts the plain beams that run into it.
  for (int32_t p = 0; p < m_lists[NODE_LIST_BEAMS].GetCount(); ++p) {
    CDrawObject* panel = MemberAt(NODE_LIST_BEAMS, p);
    // Panels share the beams' list and are told apart by subtype. This step runs whether or not
    // the node has a column.
    if (!panel || panel->GetSubtype() != KIND_PANEL) continue;
    const std::vector<Point2D> band = BandOf(panel);
    for (int32_t i = 0; i < m_lists[NODE_LIST_BEAMS].GetCount(); ++i) {
      CDrawObject* beam = MemberAt(NODE_LIST_BEAMS, i);
      // The subtype test keeps panels from cutting one another.
      if (beam && beam != panel && beam->GetSubtype() == KIND_BEAM) Clip(beam, band, beam->m_outline);
    }
  }
}

double CNode::DistanceTo(double x, double y) const {
  if (!HasFlags(NODE_ACTIVE)) return FAR_VALUE;
  return std::hypot(x - m_x, y - m_y);
}

// Drawing

bool CNode::IsMemberShown(const CDrawObject* object) const {
  // Null counts as not shown, which lets HasVisibleMember pass the result of MemberAt straight on.
  if (!object || !m_window) return false;
  if (object->m_notAllowedWorkingMode == m_window->GetWorkingMode()) return false;
  return object->IsLayerOn() && m_window->IsKindShown(object);
}

bool CNode::HasVisibleMember() const {
  for (int32_t list = 0; list < NODE_LIST_COUNT; ++list)
    for (int32_t i = 0; i < m_lists[list].GetCount(); ++i)
      if (IsMemberShown(MemberAt(list, i))) return true;
  return false;
}

void CNode::DrawIn(int32_t markerColor, int32_t selectedColor) {
  if (!m_window || !HasFlags(NODE_ACTIVE) || m_window->IsPrinting() || !HasVisibleMember()) return;
  m_window->SetPen(HasFlags(NODE_SELECTED) ? selectedColor : markerColor, DEVICE_PEN_SOLID, 1);
  DrawMarker();
}

void CNode::Draw() { DrawIn(NodeMarkerColor(), m_window ? m_window->GetHighlightColor() : 0); }

// Paints the marker over in the background colour. Its size depends on the selected bit, so the
// bit must still be as it was when the marker was drawn.
void CNode::Erase() {
  if (!m_window) return;
  const int32_t background = m_window->GetBackgroundColor();
  DrawIn(background, background);
}

void CNode::DrawMarker() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  double x = 0, y = 0;
  m_window->WorldToDevice(m_x, m_y, &x, &y);
  const RECT client = m_window->GetClientRectangle();
  // Only the centre is tested, with right and bottom excluded: in a client area 800 wide, x =
  // 799.5 is drawn and x = 800 is not.
  if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) return;
  // This is half the side of the square, doubled for a selected node: a marker size of 3 gives a
  // side of 6, or 12 when selected.
  const double h = m_window->GetMarkerSize() * (HasFlags(NODE_SELECTED) ? 2 : 1);
  const auto at = [](double px, double py) { return POINT{static_cast<LONG>(px), static_cast<LONG>(py)}; };
  // The fifth point repeats the first, because a polyline does not close itself.
  const POINT square[5] = {at(x - h, y - h), at(x + h, y - h), at(x + h, y + h), at(x - h, y + h), at(x - h, y - h)};
  device->RawPolyline(square, 5);
}

// The marker is redrawn only where it is drawn at all (DrawIn); the selected bit changes all the same.
void CNode::Select() {
  // Erasing comes before the bit changes so that the small square is the one painted over.
  Erase();
  SetFlags(NODE_SELECTED, true);
  Draw();
}

void CNode::Deselect() {
  // The bit is still set here, so the large square is painted over; clearing it first would leave
  // that square on the screen.
  Erase();
  SetFlags(NODE_SELECTED, false);
  Draw();
}
