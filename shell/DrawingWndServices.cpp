// The drawing window as the container of its model: nodes found, merged and purged, objects picked and selected,
// every derived geometry regenerated in its fixed order, the neighbouring storeys' windows, and the node markers.
#include <algorithm>
#include <cmath>

#include "foundation/ObjectSetWalk.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"

namespace {

// Works on the window's two sets, its nodes and its drawing objects, by walking each and letting
// the items do their own part. Selection is kept as flags on the items themselves;
// m_selectedObjects and m_selectedNodes are lists of pointers gathered from those flags, so they
// hold only until the flags or the sets change. Picking measures against m_pickTolerance, which
// the drawing pass sets from pixels. Regeneration runs as whole passes over a set, each finished
// before the next begins, and ends by taking the window's extents from those of the objects.
constexpr double kDrawingWndServicesEps = 1e-7;

// The slack grows with the value but never reaches zero: 1e-7 at 0, and (99 + 1) * 1e-7 = 1e-5 at
// 99.
double Tolerance(double value) { return (std::fabs(value) + 1) * kDrawingWndServicesEps; }

// Every item of a list in order.
template <typename Item, typename Work>
void ForEachListed(CLinkedList& list, Work work) {
  // The walk moves the list's own cursor, so the work must not seek or step the same list. The
  // count is taken once, before the first item.
  list.Seek(0);
  for (int32_t n = list.GetCount(); n > 0; --n) {
    work(static_cast<Item*>(list.GetCurrent()));
    list.Next();
  }
}

}  // namespace

// Nodes

CNode* CDrawingWnd::FindNodeNear(const Point2D& point) const {
  // The tolerance is a world length, renewed at the end of each drawing pass, so the same reach in
  // pixels covers more metres when zoomed out.
  return GetNodeTable()->FindNear(point.x, point.y, m_pickTolerance);
}

void CDrawingWnd::MoveNodeMembers(CNode* node, CNode* other) { CNodeTable::MoveMembers(node, other); }

void CDrawingWnd::MergeNodesAt(CNode* node) {
  if (node) GetNodeTable()->MergeAt(node);
}

void CDrawingWnd::PurgeUnusedNodes() {
  const bool drawing = HasSystemWindow();
  if (drawing) BeginDraw();
  GetNodeTable()->PurgeUnused();
  if (drawing) EndDraw();
  // The list may still point at nodes the purge took out, so it is rebuilt from the flags of those
  // that are left.
  m_selectedNodes.RemoveAll();
  ForEach<CNode>(GetNodeTable(), [&](CNode* node) {
    if (node->HasFlags(NODE_SELECTED)) m_selectedNodes.Append(node);
  });
}

bool CDrawingWnd::ReadNodes(CBinaryFile& stream) {
  int32_t count = 0;
  // A node record takes at least its two axes, position, identifier, flags and six empty lists.
  constexpr int64_t kMinNodeBytes = 4 + 4 + 16 + 4 + 4 + 6 * 4;
  if (!stream.ReadInt(&count)) return false;
  // The smallest record is 56 bytes, so with 560 bytes left a count of 11 is refused before any
  // node is made. Dividing the remaining bytes avoids multiplying a count that comes from the
  // file.
  if (count < 0 || count > stream.GetRemaining() / kMinNodeBytes) {
    stream.FailRead();
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    CNode* node = CNode::Read(stream, this);
    // Nodes read before the failure stay in the table; the caller learns of it only by the false
    // result.
    if (!node) return false;
    GetNodeTable()->Add(node);
  }
  return true;
}

// The count goes first and the records follow in table order, which is the layout ReadNodes
// expects.
void CDrawingWnd::WriteNodes(CBinaryFile& stream) const {
  CNodeTable* table = GetNodeTable();
  stream.WriteInt(table->GetCount());
  ForEach<CNode>(table, [&](CNode* node) { node->Write(stream); });
}

// Nodes drop the members that are gone; objects drop the nodes, children and parents that are not in this window
// and list each of the others once. Storey plans and free sheets alike, as long as a loader made the window.
void CDrawingWnd::RelinkAfterLoad() {
  // Any nonzero word leaves all links of the window untouched.
  if (m_linkRepairWord != 0) return;
  ForEach<CNode>(GetNodeTable(), [](CNode* node) { node->PruneMembers(); });
  CObjectSet* objects = GetObjectTable();
  ForEach<CDrawObject>(objects, [&](CDrawObject* object) {
    object->PruneNodeIds();
    object->PruneChildrenBySet(objects);
    object->PruneParentsBySet(objects);
    object->DedupChildren();
    object->DedupParents();
  });
}

void CDrawingWnd::DrawNodeMarkers() {
  // Markers appear only once a metre takes more than 8 pixels; at exactly 8 they are still left
  // out.
  if (!m_nodesShown || WorldLengthToPixels(1.0) <= 8) return;
  ForEach<CNode>(GetNodeTable(), [](CNode* node) { node->Draw(); });
}

// Picking

CDrawObject* CDrawingWnd::PickObject(const Point2D& point) const {
  // One pass keeps the best candidate so far. Priority decides before distance, and distance only
  // between equals. The starting priority of 0 means that an object with a negative one is never
  // picked.
  const double tol = m_pickTolerance;
  const int32_t mode = GetWorkingMode();
  CDrawObject* choice = nullptr;
  double bestDistance = FAR_VALUE;
  int32_t bestPriority = 0;
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    // The extents first: they are the cheap test that leaves out nearly every object of a plan.
    const Box2D& e = object->m_extents;
    if (!(point.x > e.minX - tol - Tolerance(e.minX) && point.x < e.maxX + tol + Tolerance(e.maxX) &&
          point.y > e.minY - tol - Tolerance(e.minY) && point.y < e.maxY + tol + Tolerance(e.maxY)))
      return;
    if (object->m_notAllowedWorkingMode == mode || !object->IsOnEditableLayer()) return;
    const int32_t priority = GetKindPriority(object);
    if (priority < bestPriority) return;
    const double d = object->PickDistance(point.x, point.y, false);
    if (d > tol + Tolerance(tol)) return;
    // With a tolerance of 0.5, priority 2 at 0.1 gives way to priority 3 at 0.4, and a later
    // priority 2 at 0.05 no longer counts. Between equal priorities the nearer wins, and a tie
    // goes to the object later in the set.
    if (priority > bestPriority || d <= bestDistance + Tolerance(bestDistance)) {
      choice = object;
      bestPriority = priority;
      bestDistance = d;
    }
  });
  return choice;
}

CDrawObject* CDrawingWnd::PickObjectOfKinds(const Point2D& point, std::initializer_list<int32_t> kinds) const {
  const double tol = m_pickTolerance;
  const int32_t mode = GetWorkingMode();
  CDrawObject* choice = nullptr;
  double bestDistance = FAR_VALUE;
  int32_t bestPriority = 0;
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if (std::find(kinds.begin(), kinds.end(), object->GetKind()) == kinds.end()) return;
    // The extents first: they are the cheap test that leaves out nearly every object of a plan.
    const Box2D& e = object->m_extents;
    if (!(point.x > e.minX - tol - Tolerance(e.minX) && point.x < e.maxX + tol + Tolerance(e.maxX) &&
          point.y > e.minY - tol - Tolerance(e.minY) && point.y < e.maxY + tol + Tolerance(e.maxY)))
      return;
    if (object->m_notAllowedWorkingMode == mode || !object->IsOnEditableLayer()) return;
    const int32_t priority = GetKindPriority(object);
    if (priority < bestPriority) return;
    const double d = object->PickDistance(point.x, point.y, false);
    // Unlike in PickObject, a higher priority does not make up for a greater distance: a candidate
    // must be no lower in priority and, within the slack, no farther than the one held.
    if (d > tol + Tolerance(tol) || d > bestDistance + Tolerance(bestDistance)) return;
    choice = object;
    bestPriority = priority;
    bestDistance = d;
  });
  return choice;
}

double CDrawingWnd::GetLevelAt(double x, double y) const {
  // A window without a storey has no heights to measure from, so its level is 0.
  if (!m_ownerStory) return 0;
  const double elevation = m_ownerStory->m_elevation;
  const double height = m_ownerStory->m_height;
  const CDrawObject* object =
      PickObjectOfKinds(Point2D{x, y}, {KIND_SLAB, KIND_BEAM, KIND_TIE_BEAM, KIND_COLUMN, KIND_DOOR_WINDOW, KIND_WALL,
                                        KIND_STRIP_FOUNDATION, KIND_SINGLE_FOOTING});
  // Over empty ground the working mode chooses the plane: with elevation 3 and height 2.8, mode 1
  // gives the ceiling at 5.8 and other modes the floor at 3.
  if (!object) return GetWorkingMode() == 1 ? elevation + height : elevation;
  switch (object->GetKind()) {
    case KIND_WALL:
    case KIND_DOOR_WINDOW:
      // The wall's top and the opening's head.
      return elevation + object->m_elevation + object->GetMeasureField("HEIGHT");
    case KIND_COLUMN:
      return elevation + height + object->GetMeasureField("UPPERELEV");
    case KIND_BEAM:
      return elevation + height + object->m_elevation;
    case KIND_SLAB: {
      // Room and raft slabs lie on the storey's floor, the others hang from its ceiling.
      const auto type = static_cast<int32_t>(object->GetMeasureField("TYPE"));
      // With elevation 3, height 3 and a slab elevation of -0.1, types 0 and 2 give 2.9 and the
      // other types 5.9.
      return type == 0 || type == 2 ? elevation + object->m_elevation : elevation + height + object->m_elevation;
    }
    // Tie beams, strip foundations and single footings end here, measured from the storey's floor.
    default:
      return elevation + object->m_elevation;
  }
}

// Selection

void CDrawingWnd::OnSelectAll() {
  const int32_t mode = GetWorkingMode();
  const CWindowCommand* command = GetRunningCommand();
  BeginDraw();
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    // Objects already selected are passed over, so Select runs only on a real change. A running
    // command also narrows the choice to the kinds it accepts.
    if (object->m_notAllowedWorkingMode == mode || (command && !command->AcceptsKind(object)) ||
        !object->IsOnEditableLayer() || object->HasStatus(OBJECT_SELECTED))
      return;
    object->Select();
  });
  if (command && command->IsNodeCommand()) {
    // A node command moves the nodes from where they were when selected.
    ForEach<CNode>(GetNodeTable(), [](CNode* node) {
      node->Select();
      node->SavePosition();
    });
  }
  EndDraw();
}

// There is no working mode test here, so objects selected in another mode are released too.
// Objects on a layer that is not editable stay selected.
void CDrawingWnd::OnSelectNone() {
  const CWindowCommand* command = GetRunningCommand();
  BeginDraw();
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if ((!command || command->AcceptsKind(object)) && object->IsOnEditableLayer() && object->HasStatus(OBJECT_SELECTED))
      object->Deselect(true);
  });
  if (command && command->IsNodeCommand()) {
    ForEach<CNode>(GetNodeTable(), [](CNode* node) {
      if (node->HasFlags(NODE_SELECTED)) node->Deselect();
    });
  }
  EndDraw();
  if (m_hWnd) Invalidate();
}

// Neither the running command's kinds nor the nodes play a part: only objects are inverted.
void CDrawingWnd::OnInvertSelection() {
  const int32_t mode = GetWorkingMode();
  BeginDraw();
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if (object->m_notAllowedWorkingMode == mode || !object->IsOnEditableLayer()) return;
    if (object->HasStatus(OBJECT_SELECTED))
      object->Deselect(true);
    else
      object->Select();
  });
  EndDraw();
}

void CDrawingWnd::ClearSelection() {
  BeginDraw();
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if (object->HasStatus(OBJECT_SELECTED) && object->IsOnEditableLayer()) object->Deselect(true);
  });
  EndDraw();
}

void CDrawingWnd::DeselectAllNodes() {
  BeginDraw();
  ForEach<CNode>(GetNodeTable(), [](CNode* node) {
    if (node->HasFlags(NODE_SELECTED)) node->Deselect();
  });
  EndDraw();
}

// Takes a snapshot of the flags into the two lists, which DeselectCollected later works from. The
// result counts objects only; selected nodes are listed but not counted.
int32_t CDrawingWnd::CollectSelection() {
  m_selectedObjects.RemoveAll();
  m_selectedNodes.RemoveAll();
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) {
    if (object->HasStatus(OBJECT_SELECTED)) m_selectedObjects.Append(object);
  });
  ForEach<CNode>(GetNodeTable(), [&](CNode* node) {
    if (node->HasFlags(NODE_SELECTED)) m_selectedNodes.Append(node);
  });
  m_selectedCount = m_selectedObjects.GetCount();
  return m_selectedCount;
}

void CDrawingWnd::DeselectCollected() {
  BeginDraw();
  ForEachListed<CDrawObject>(m_selectedObjects, [&](CDrawObject* object) {
    // An object may have left the table since it was collected, so membership is checked before
    // the pointer is used. The nodes below get the same check.
    if (GetObjectTable()->Contains(object)) object->Deselect(true);
  });
  ForEachListed<CNode>(m_selectedNodes, [&](CNode* node) {
    if (GetNodeTable()->Contains(node)) node->Deselect();
  });
  EndDraw();
  m_selectedObjects.RemoveAll();
  m_selectedNodes.RemoveAll();
}

// Reads the flags directly, so it is right even when CollectSelection has not run since the last
// change.
int32_t CDrawingWnd::CountSelected() const {
  int32_t count = 0;
  ForEach<CDrawObject>(GetObjectTable(), [&](CDrawObject* object) { count += object->HasStatus(OBJECT_SELECTED); });
  return count;
}

void CDrawingWnd::ClearNoPreviewFlags() {
  ForEach<CDrawObject>(GetObjectTable(), [](CDrawObject* object) { object->SetStatusFlags(OBJECT_NO_PREVIEW, false); });
}

CDrawObject* CDrawingWnd::ObjectAtListCursor(CLinkedList* list) const {
  if (!list || !list->GetCurrent()) return nullptr;
  // The list's items are read as object identifiers, not object pointers, so m_selectedObjects
  // does not fit here.
  return FindObject(*static_cast<const int32_t*>(list->GetCurrent()));
}

// Regeneration, in the order every loader, undo record and command relies on.

void CDrawingWnd::RegenerateAll() {
  // A free drawing skips the passes over nodes, joints, slope lines and column clipping.
  if (IsFreeDrawing()) {
    RegenerateObjects();
    return;
  }
  CObjectSet* objects = GetObjectTable();
  CObjectSet* nodes = GetNodeTable();
  // Nodes with both axes are updated before any object follows its nodes; a node lacking either
  // axis keeps its position.
  ForEach<CNode>(nodes, [](CNode* node) {
    if (node->GetAxisA() && node->GetAxisB()) node->UpdateFromAxes();
  });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) {
    object->FollowNodes();
    object->RebuildGeometry();
  });
  // Member lists are rebuilt before the joints of the same node, and only after every object has
  // its new geometry.
  ForEach<CNode>(nodes, [](CNode* node) {
    node->RebuildMemberLists();
    node->UpdateJoints();
  });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) {
    if (object->GetKind() == KIND_STRIP_FOUNDATION) object->AddSlopeLines();
  });
  ForEach<CNode>(nodes, [](CNode* node) { node->ClipMembersAtColumns(); });
  // This is a pass of its own, so that an object linked to another finds it already rebuilt,
  // whatever their order in the set.
  ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->UpdateFromLinks(); });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) {
    object->FinishGeometry();
    object->RecomputeExtent();
  });
  // ComputeExtents reads each object's stored extents, so it must follow the pass that recomputes
  // them.
  ComputeExtents();
  MarkRedrawPending();
  if (m_hWnd) Invalidate();
}

void CDrawingWnd::MarkRedrawPending() {
  if (CMainFrame* frame = GetMainFrame()) frame->redrawPending = 1;
}

// Following the nodes and rebuilding are two passes here, so every object has followed its nodes
// before the first is rebuilt; RegenerateAll does both object by object.
void CDrawingWnd::RegenerateObjects() {
  CObjectSet* objects = GetObjectTable();
  ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->FollowNodes(); });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->RebuildGeometry(); });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) { object->UpdateFromLinks(); });
  ForEach<CDrawObject>(objects, [](CDrawObject* object) {
    object->FinishGeometry();
    object->RecomputeExtent();
  });
  ComputeExtents();
  MarkRedrawPending();
  if (m_hWnd) Invalidate();
}

// Neighbouring storeys: the storey directly above is at list index base - number - 1, the one below at + 1.

CDrawingWnd* CDrawingWnd::GetPrevStoreyWindow() const {
  const CProject* project = GetProject();
  if (!project || !m_ownerStory) return nullptr;
  // With a base of 10, storey 2 is at index 8, so the window above, storey 3, comes from index 7.
  const CStory* story = project->GetStory(project->m_baseStory - m_ownerStory->m_number - 1);
  return story ? story->GetWindow() : nullptr;
}

// A result of 0 is also what a window without a storey gives.
int32_t CDrawingWnd::GetStoreyNumber() const { return m_ownerStory ? m_ownerStory->m_number : 0; }

CDrawingWnd* CDrawingWnd::GetNextStoreyWindow() const {
  const CProject* project = GetProject();
  if (!project || !m_ownerStory) return nullptr;
  // With a base of 10, storey 2 finds storey 1 below it at index 9. Where no storey is found the
  // result is null, so callers must test it.
  const CStory* story = project->GetStory(project->m_baseStory - m_ownerStory->m_number + 1);
  return story ? story->GetWindow() : nullptr;
}
