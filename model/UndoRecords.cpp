// The undo records of the drawing window's edits.
#include "model/UndoRecords.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/DrawObject.h"
#include "model/DrawingWndModel.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "resources/model.h"
#include "resources/shared.h"

namespace {

// Takes back and repeats the edits of a drawing window, with a record class for each sort of edit.
// Undo and Redo run the base's part first, which restores the working mode, then resolve the
// window and change nothing in it when there is none. Records of moves, turns and end edits keep
// handles and look the objects up at each run; those that take objects out of the window own them
// until they go back. Several records swap their kept state with the window's, so that one
// exchange serves both directions and the two must alternate.
constexpr size_t kMaxStatusText = 255;

CDrawObject* ObjectEntry(const CPtrVector& vector, int32_t i) { return static_cast<CDrawObject*>(vector.At(i)); }

// The objects of the handles that still name one of the window's, in vector order.
std::vector<CDrawObject*> FindAll(CDrawingWndModel* window, const CPtrVector& handles) {
  // Handles that no longer name an object are passed over, so the result can be shorter than the
  // list and its indices need not match.
  std::vector<CDrawObject*> objects;
  for (int32_t i = 0; i < handles.count; ++i)
    if (CDrawObject* object = window->FindObject(EntryToHandle(handles.items[i]))) objects.push_back(object);
  return objects;
}

// What a moved or turned object needs before it stands right in the drawing again.
void Refresh(const std::vector<CDrawObject*>& objects) {
  for (CDrawObject* object : objects) {
    object->ReconnectNodes();
    object->RebuildGeometry();
    object->UpdateFromLinks();
    object->FinishGeometry();
    object->RecomputeExtent();
    object->Draw();
  }
}

bool IsSlabEdgeKind(int32_t kind) {
  return kind == KIND_ARCH_SLAB_EDGE || kind == KIND_STRUCT_SLAB_EDGE || kind == KIND_RAFT_SLAB_EDGE;
}

// The end pair as stored. The shared reader answers (0, 0) for the slab-edge kinds although they keep their pairs,
// so an exchange through it alone would wipe their pairs.
void ReadStoredEndPair(const CDrawObject* object, int32_t end, double* dx, double* dy) {
  if (IsSlabEdgeKind(object->GetKind())) {
    *dx = object->m_endDelta[end][0];
    *dy = object->m_endDelta[end][1];
    return;
  }
  GetEndPair(object, end, dx, dy);
}

}  // namespace

void ShowUndoText(CDrawingWndModel* window, UINT id, bool redo, LPCSTR suffix) {
  if (!window) return;
  char* text = LoadStringAlloc(id);
  if (!text) return;
  // The resource text holds both messages with a line break between them: "A\nB" shows A for an
  // undo and B for a redo. Without a break the undo shows the whole text and the redo only the
  // suffix.
  const char* lineBreak = std::strchr(text, '\n');
  std::string half;
  if (redo)
    half = lineBreak ? lineBreak + 1 : "";
  else
    half.assign(text, lineBreak ? static_cast<size_t>(lineBreak - text) : std::strlen(text));
  // The break points into this text, so it is freed only after the half has been copied out.
  std::free(text);
  if (suffix) half += suffix;
  if (half.size() > kMaxStatusText) half.resize(kMaxStatusText);
  window->ShowStatusText(half.c_str());
}

// Created object

CUndoCreate::CUndoCreate(CDrawObject* object, bool regenerate)
    : m_object(object), m_handle(object ? object->GetHandle() : 0), m_regenerate(regenerate ? 1 : 0) {}

CUndoCreate::~CUndoCreate() {
  // The object is the record's to delete only while it is out of the window; otherwise the window
  // has it.
  if (m_owned) delete m_object;
}

void CUndoCreate::ShowText(CDrawingWndModel* window, bool redo) const {
  std::string suffix = " - ";
  if (m_object) {
    char* name = LoadKindName(m_object->GetKind());
    if (name) suffix += name;
    std::free(name);
  }
  ShowUndoText(window, IDS_UNDO_CREATE, redo, suffix.c_str());
}

void CUndoCreate::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  // Once the record holds the object, a second Undo has nothing to take out.
  if (!window || m_owned) return;
  // The lookup goes by handle and not by the kept pointer, because an object edit puts another
  // object with the same handle in the window.
  CDrawObject* object = window->FindObject(m_handle);
  if (!object) return;
  m_object = object;
  object->Deselect(true);
  object->Erase();
  object->Detach();
  window->GetObjectTable()->Remove(m_handle);
  // From here the object is listed nowhere else; this flag makes the destructor delete it and lets
  // Redo put it back.
  m_owned = 1;
  ShowText(window, false);
  if (m_regenerate) window->RegenerateAll();
}

void CUndoCreate::Redo() {
  CUndoRecord::Redo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  // Only an object the record holds can go back; a handle taken meanwhile would be listed twice.
  if (!window || !m_owned || window->FindObject(m_handle)) return;
  m_owned = 0;
  m_object->Connect();
  m_object->Draw();
  window->GetObjectTable()->Add(m_object);
  ShowText(window, true);
  if (m_regenerate) window->RegenerateAll();
}

// Deleted objects

CUndoDelete::CUndoDelete(CPtrVector objects, bool regenerate) : m_objects(objects), m_regenerate(regenerate ? 1 : 0) {}

CUndoDelete::~CUndoDelete() {
  // The entries are deleted only while they are out of the window, but the list's own storage is
  // freed in both cases.
  if (!m_inWindow)
    for (int32_t i = 0; i < m_objects.count; ++i) delete ObjectEntry(m_objects, i);
  m_objects.Free();
}

void CUndoDelete::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  // A second Undo in a row would list the same objects twice.
  if (!window || m_inWindow) return;
  m_inWindow = 1;
  CObjectSet* table = window->GetObjectTable();
  // The whole list goes into the table before any object is connected, so that one which looks for
  // another of the list while connecting can find it.
  for (int32_t i = 0; i < m_objects.count; ++i) table->Add(ObjectEntry(m_objects, i));
  for (int32_t i = 0; i < m_objects.count; ++i) {
    ObjectEntry(m_objects, i)->Connect();
    ObjectEntry(m_objects, i)->Draw();
  }
  ShowUndoText(window, IDS_UNDO_DELETE, false);
  if (m_regenerate) window->RegenerateAll();
}

void CUndoDelete::Redo() {
  CUndoRecord::Redo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window || !m_inWindow) return;
  m_inWindow = 0;
  // Each object is detached while the whole list is still in the table, and only then are they
  // removed. The kept pointers are used without a lookup: they hold as long as records run in
  // stack order, since an object edit's undo and redo, run in turn, bring the same objects back.
  for (int32_t i = 0; i < m_objects.count; ++i) {
    ObjectEntry(m_objects, i)->Erase();
    ObjectEntry(m_objects, i)->Detach();
  }
  CObjectSet* table = window->GetObjectTable();
  for (int32_t i = 0; i < m_objects.count; ++i) table->Remove(ObjectEntry(m_objects, i)->GetHandle());
  ShowUndoText(window, IDS_UNDO_DELETE, true);
  if (m_regenerate) window->RegenerateAll();
}

// Moved objects

CUndoMove::CUndoMove(double dx, double dy, CPtrVector handles) : m_dx(dx), m_dy(dy), m_handles(handles) {}

CUndoMove::~CUndoMove() { m_handles.Free(); }

void CUndoMove::Apply(double dx, double dy, bool redo) {
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  const std::vector<CDrawObject*> objects = FindAll(window, m_handles);
  for (CDrawObject* object : objects) {
    // The object is erased before it moves, while it still stands where it was drawn.
    object->Erase();
    object->Move(dx, dy, 1);
  }
  // The refresh waits until the whole list has moved, so that no object is rebuilt while others of
  // the list are still at their old places.
  Refresh(objects);
  ShowUndoText(window, IDS_UNDO_MOVE, redo);
  window->RegenerateAll();
}

void CUndoMove::Undo() {
  CUndoRecord::Undo();
  // The same move with its signs turned: a record of (2, -1) moves the objects by (-2, 1).
  Apply(-m_dx, -m_dy, false);
}

void CUndoMove::Redo() {
  CUndoRecord::Redo();
  Apply(m_dx, m_dy, true);
}

// Turned objects

CUndoRotate::CUndoRotate(double centreX, double centreY, double angle, CPtrVector handles)
    : m_angle(angle), m_centre{centreX, centreY}, m_handles(handles) {}

CUndoRotate::~CUndoRotate() { m_handles.Free(); }

void CUndoRotate::Apply(double angle, bool redo) {
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  const std::vector<CDrawObject*> objects = FindAll(window, m_handles);
  for (CDrawObject* object : objects) {
    object->Erase();
    // Both directions turn about the kept centre, so the opposite angle brings the objects back.
    object->Rotate(angle, m_centre);
  }
  Refresh(objects);
  ShowUndoText(window, IDS_UNDO_ROTATE, redo);
  window->RegenerateAll();
}

void CUndoRotate::Undo() {
  CUndoRecord::Undo();
  Apply(-m_angle, false);
}

void CUndoRotate::Redo() {
  CUndoRecord::Redo();
  Apply(m_angle, true);
}

// Moved nodes

CUndoNodeEdit::CUndoNodeEdit(CPtrVector entries) : m_entries(entries) {}

CUndoNodeEdit::~CUndoNodeEdit() {
  for (int32_t i = 0; i < m_entries.count; ++i) {
    auto* entry = static_cast<NodeEditEntry*>(m_entries.items[i]);
    // The saved nodes stay the record's own throughout, since Undo gives the window clones of
    // them.
    delete entry->saved;
    delete entry;
  }
  m_entries.Free();
}

void CUndoNodeEdit::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  std::vector<CNode*> restored;
  for (int32_t i = 0; i < m_entries.count; ++i) {
    const auto* entry = static_cast<const NodeEditEntry*>(m_entries.items[i]);
    // A clone goes into the window because the saved node is needed again: Redo finds the moved
    // node by its position, and a later Undo clones it anew. The clone gets an id of its own, so
    // the members' ids have to be changed to it below.
    CNode* node = entry->saved->Clone();
    node->AssignId();
    // The clone is pushed before the loop can skip the rest of an entry, so restored keeps one
    // node for each entry, in the same order; the angle below is found by that index.
    restored.push_back(node);
    // The members that the node had move back from the node that now stands at its new place.
    CNode* current = window->FindOrCreateNode(entry->x, entry->y);
    if (!current) continue;
    for (int32_t list = 0; list < NODE_LIST_COUNT; ++list) {
      for (int32_t k = 0; k < node->GetMemberCount(list); ++k) {
        CDrawObject* object = node->MemberAt(list, k);
        if (!object) continue;
        for (int32_t& id : object->m_nodeIds) {
          // Only the ends that stand on the moved node go over to the clone; the object's other
          // ends keep their nodes. The clone already lists the object among its members, so
          // changing the id is enough.
          if (id != current->GetId()) continue;
          current->Detach(object);
          id = node->GetId();
        }
      }
    }
  }
  // The clones enter the table only after every entry has been handled. With one node moved from 0
  // to 5 and another from 5 to 10, the second one's clone at 5 could otherwise be taken for the
  // first one's moved node.
  CNodeTable* table = window->GetNodeTable();
  for (size_t i = 0; i < restored.size(); ++i) {
    CNode* node = restored[i];
    table->Add(node);
    if (CDrawObject* column = node->GetFirstColumn())
      column->SetPlanAngle(column->m_planAngle - static_cast<const NodeEditEntry*>(m_entries.items[i])->angle);
    window->MergeNodesAt(node);
    node->Deselect();
  }
  // Nodes left without members are dropped last, when the ids and the merges are settled.
  window->PurgeUnusedNodes();
  window->RegenerateAll();
  ShowUndoText(window, IDS_UNDO_NODE_EDIT, false);
}

void CUndoNodeEdit::Redo() {
  CUndoRecord::Redo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  std::vector<CNode*> nodes;
  for (int32_t i = 0; i < m_entries.count; ++i) {
    const auto* entry = static_cast<const NodeEditEntry*>(m_entries.items[i]);
    // All the nodes are looked up before any of them moves. With moves from 0 to 5 and from 5 to
    // 10, the first node would otherwise stand at 5 when the second is looked for there. A place
    // without a node leaves a null, which the loops below pass over.
    nodes.push_back(window->FindNodeAt(entry->saved->GetX(), entry->saved->GetY()));
  }
  for (int32_t i = 0; i < m_entries.count; ++i) {
    const auto* entry = static_cast<const NodeEditEntry*>(m_entries.items[i]);
    CNode* node = nodes[static_cast<size_t>(i)];
    if (!node) continue;
    node->SetPosition(entry->x, entry->y);
    if (CDrawObject* column = node->GetFirstColumn()) column->SetPlanAngle(column->m_planAngle + entry->angle);
  }
  // Merging needs a pass of its own: in the same example the first node, merged as soon as it
  // reached 5, would be joined to the second, which has yet to go on to 10.
  for (CNode* node : nodes) {
    if (!node) continue;
    window->MergeNodesAt(node);
    node->Deselect();
  }
  window->PurgeUnusedNodes();
  window->RegenerateAll();
  ShowUndoText(window, IDS_UNDO_NODE_EDIT, true);
}

// Edited objects

CUndoObjectEdit::CUndoObjectEdit(CPtrVector copies) : m_copies(copies) {}

CUndoObjectEdit::~CUndoObjectEdit() {
  // The list holds whichever objects are out of the window at the time: the copies, or after an
  // exchange the objects they replaced.
  for (int32_t i = 0; i < m_copies.count; ++i) delete ObjectEntry(m_copies, i);
  m_copies.Free();
}

void CUndoObjectEdit::Exchange(CDrawingWndModel* window) {
  CObjectSet* table = window->GetObjectTable();
  for (int32_t i = 0; i < m_copies.count; ++i) {
    CDrawObject* copy = ObjectEntry(m_copies, i);
    CDrawObject* current = window->FindObject(copy->GetHandle());
    if (!current) continue;  // the copy stays with the record
    // Both objects carry the same handle, so the current one must leave the table before the copy
    // enters it.
    table->Remove(current->GetHandle());
    table->Add(copy);
    copy->ConnectNodes();
    // The replaced object takes the copy's place in the list and becomes the record's to delete;
    // the next exchange puts it back.
    m_copies.items[i] = current;
  }
  window->RegenerateAll();
}

void CUndoObjectEdit::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  ShowUndoText(window, IDS_UNDO_OBJECT_EDIT, false);
  Exchange(window);
}

void CUndoObjectEdit::Redo() {
  // The exchange is its own opposite, so redoing is the same step again; the undo text it shows is
  // then overwritten.
  Undo();
  ShowUndoText(ResolveWindowModel(m_window), IDS_UNDO_OBJECT_EDIT, true);
}

// Moved member end

CUndoEndEdit::CUndoEndEdit(int32_t handle, const Point2D& a, const Point2D& b, double savedDelta, double savedEndX,
                           double savedEndY)
    : m_handle(handle), m_a(a), m_b(b), m_savedDelta(savedDelta), m_savedEnd{savedEndX, savedEndY} {}

void CUndoEndEdit::Apply(const Point2D& from, const Point2D& to, bool redo) {
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  CDrawObject* object = window->FindObject(m_handle);
  // An object that is gone or has fewer than two nodes is left alone, yet the text is still shown
  // and the drawing regenerated.
  if (object && object->m_nodeIds.size() >= 2) {
    CNode* fromNode = window->FindOrCreateNode(from.x, from.y);
    CNode* toNode = window->FindOrCreateNode(to.x, to.y);
    if (fromNode && toNode) {
      // The end is found by the node it stands on. With ids 7 and 9, leaving node 7 for node 12
      // gives end 0 and the ids 12 and 9; a node that is not the first counts as end 1.
      const int32_t end = fromNode->GetId() == object->m_nodeIds[0] ? 0 : 1;
      fromNode->Detach(object);
      object->m_nodeIds[static_cast<size_t>(end)] = toNode->GetId();
      toNode->Attach(object);
      // The offset and the end pair are exchanged with the kept ones, so that the next run in the
      // other direction restores them.
      SwapPair8(&object->m_delta, &m_savedDelta);
      double dx, dy;
      // The pair is read before it is overwritten; otherwise the values for the opposite direction
      // would be lost.
      ReadStoredEndPair(object, end, &dx, &dy);
      SetEndPair(object, end, m_savedEnd[0], m_savedEnd[1]);
      m_savedEnd[0] = dx;
      m_savedEnd[1] = dy;
    }
  }
  ShowUndoText(window, IDS_UNDO_END_EDIT, redo);
  window->RegenerateAll();
}

void CUndoEndEdit::Undo() {
  CUndoRecord::Undo();
  // The end goes back from m_b to m_a; Redo passes the two points the other way round.
  Apply(m_b, m_a, false);
}

void CUndoEndEdit::Redo() {
  CUndoRecord::Redo();
  Apply(m_a, m_b, true);
}

// Text only, and regeneration only

void CUndoMessage::Undo() {
  CUndoRecord::Undo();
  // Nothing in the drawing is changed; with no window to resolve, ShowUndoText returns at once.
  ShowUndoText(ResolveWindowModel(m_window), m_id, false);
}

void CUndoMessage::Redo() {
  CUndoRecord::Redo();
  ShowUndoText(ResolveWindowModel(m_window), m_id, true);
}

void CUndoRegenerate::Undo() {
  CUndoRecord::Undo();
  if (CDrawingWndModel* window = ResolveWindowModel(m_window)) window->RegenerateAll();
}

void CUndoRegenerate::Redo() {
  CUndoRecord::Redo();
  if (CDrawingWndModel* window = ResolveWindowModel(m_window)) window->RegenerateAll();
}

// Contour and axis border

void CUndoContour::Exchange(CDrawingWndModel* window) {
  // The window's contour and the kept one change places, so each run prepares the next. The limits
  // are computed afterwards, from the contour now in force, and before the drawing is regenerated.
  window->ExchangeContour(m_contour);
  window->ComputeLimits();
  window->RegenerateAll();
  ShowUndoText(window, IDS_UNDO_CONTOUR, false);
}

void CUndoContour::Undo() {
  CUndoRecord::Undo();
  if (CDrawingWndModel* window = ResolveWindowModel(m_window)) Exchange(window);
}

void CUndoContour::Redo() {
  // The same exchange once more; only the status text differs, and the second call replaces the
  // one Undo showed.
  Undo();
  ShowUndoText(ResolveWindowModel(m_window), IDS_UNDO_CONTOUR, true);
}

void CUndoAxisBorder::Exchange(CDrawingWndModel* window) {
  // This works as the contour's exchange does, with the axis margins as the kept state.
  window->ExchangeAxisMargins(m_rect);
  window->ComputeLimits();
  window->RegenerateAll();
  ShowUndoText(window, IDS_UNDO_AXIS_BORDER, false);
}

void CUndoAxisBorder::Undo() {
  CUndoRecord::Undo();
  if (CDrawingWndModel* window = ResolveWindowModel(m_window)) Exchange(window);
}

void CUndoAxisBorder::Redo() {
  Undo();
  ShowUndoText(ResolveWindowModel(m_window), IDS_UNDO_AXIS_BORDER, true);
}

// Zoom

void CUndoZoom::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  // The rectangle is the view that a step back to the previous zoom had left, or the one that a
  // window zoom went to. Undoing the first kind therefore zooms to it, while undoing the second
  // relies on the window's own zoom history.
  if (m_wasZoomPrevious)
    window->ZoomWindow(m_rect);
  else
    window->ZoomPrevious();
  ShowUndoText(window, IDS_UNDO_ZOOM, false);
}

void CUndoZoom::Redo() {
  CUndoRecord::Redo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!window) return;
  if (m_wasZoomPrevious)
    window->ZoomPrevious();
  else
    window->ZoomWindow(m_rect);
  ShowUndoText(window, IDS_UNDO_ZOOM, true);
}

// Layer table

CUndoLayerChange::CUndoLayerChange(std::unique_ptr<CLayerTable> table) : m_table(std::move(table)) {}

CUndoLayerChange::~CUndoLayerChange() {
  // The table held last is emptied before the pointer deletes it; after an exchange it is the one
  // the window gave up.
  if (m_table) m_table->Clear();
}

bool CUndoLayerChange::Exchange(CDrawingWndModel* window) {
  // False covers a missing window as well as a refused exchange, and the callers then leave the
  // text, the combo and the drawing as they are.
  if (!window || !window->ExchangeLayerTable(m_table)) return false;
  return true;
}

void CUndoLayerChange::Undo() {
  CUndoRecord::Undo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!Exchange(window)) return;
  ShowUndoText(window, IDS_UNDO_LAYER_CHANGE, false);
  // The combo is filled after the exchange, so that it lists the layers of the table now in force.
  window->FillLayerCombo();
  window->RegenerateAll();
}

void CUndoLayerChange::Redo() {
  CUndoRecord::Redo();
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  if (!Exchange(window)) return;
  ShowUndoText(window, IDS_UNDO_LAYER_CHANGE, true);
  window->FillLayerCombo();
  window->RegenerateAll();
}

// Camera

CUndoCameraMove::CUndoCameraMove(double first, double second, const CDrawObject* camera, const Point3D& eye,
                                 double valueA, double planAngle, double valueB)
    : m_kept{first, second},
      m_handle(camera ? camera->GetHandle() : 0),
      m_eye(eye),
      m_valueA(valueA),
      m_planAngle(planAngle),
      m_valueB(valueB) {}

void CUndoCameraMove::Exchange(bool redo) {
  CDrawingWndModel* window = ResolveWindowModel(m_window);
  CDrawObject* camera = window ? window->FindObject(m_handle) : nullptr;
  // A camera that is gone, or an object that is no camera, is left alone and reports nothing.
  if (!camera || !camera->ExchangeCameraView(m_eye, m_valueA, m_valueB)) return;
  // The plan angle is not among the values passed to ExchangeCameraView, so it is exchanged by
  // hand. This follows the test above, so a refused exchange leaves both the camera's angle and
  // the kept one unchanged.
  const double angle = camera->m_planAngle;
  camera->SetPlanAngle(m_planAngle);
  m_planAngle = angle;
  ShowUndoText(window, IDS_UNDO_CAMERA_MOVE, redo);
  window->RegenerateAll();
}

void CUndoCameraMove::Undo() {
  CUndoRecord::Undo();
  Exchange(false);
}

void CUndoCameraMove::Redo() {
  CUndoRecord::Redo();
  Exchange(true);
}
