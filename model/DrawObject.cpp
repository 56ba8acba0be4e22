// The base of every drawing object: shared data, links by handle, nodes by identifier, drawing through the window.
#include "model/DrawObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/LayerTable.h"
#include "model/MeasuringDevice.h"
#include "model/ModelHelpers.h"
#include "model/ModelServices.h"
#include "model/NearValues.h"
#include "model/Node.h"

namespace {
// Kinds that never count as duplicates: line, arc, circle, library block, block.
bool NeverDuplicate(int32_t kind) { return kind == 8 || kind == 9 || kind == 10 || kind == 14 || kind == 35; }

// Lights and cameras, and camera paths, stand outside the drawing.
bool StaysOutOfExtents(int32_t kind) { return kind == 29 || kind == 30; }

}  // namespace

// Yields null both for a null window and when the model services have no model for it, so callers
// can test one result.
CDrawingWndModel* ResolveWindowModel(CDrawingWnd* window) {
  return window ? ModelServices().WindowModel(window) : nullptr;
}

// Construction and identity

CDrawObject::CDrawObject(CDrawingWndModel* window, int32_t pointCount)
    : m_window(window), m_outline(CLinkedList::Create()), m_pointCount(0) {
  // A negative count becomes 0 here, because ResizePoints casts its argument to size_t and would
  // take a negative number as a huge one.
  ResizePoints(std::max(pointCount, 0));
}

CDrawObject::~CDrawObject() { FreeOutline(); }

// The outline list owns its segments, so they are deleted one by one before the list itself is
// freed. Clearing the pointer makes a second call harmless, and from then on the object has no
// outline list.
void CDrawObject::FreeOutline() {
  if (!m_outline) return;
  while (m_outline->GetCount() > 0) delete static_cast<TaggedSegment*>(m_outline->RemoveHead());
  m_outline->Free();
  m_outline = nullptr;
}

// The one place here that resizes the coordinate arrays, so that the three of them and
// m_pointCount stay in step. Growing adds points at 0,0,0 after the existing ones, and shrinking
// drops points from the end. The count must not be negative.
void CDrawObject::ResizePoints(int32_t count) {
  m_x.resize(static_cast<size_t>(count), 0.0);
  m_y.resize(static_cast<size_t>(count), 0.0);
  m_z.resize(static_cast<size_t>(count), 0.0);
  m_pointCount = count;
}

// The layer is taken from the defaults again even when the kind stays the same; the measures and
// the colour are reset just when the kind changes. A caller that wants another layer must set it
// after this call.
void CDrawObject::SetKind(int32_t kind) {
  // An object that has the kind already (a copy, or one whose defaults are taken again) keeps what it measures.
  if (kind != m_kind) {
    m_thickness = 0;
    m_delta = 0;
    m_elevation = 0;
    m_color = 1;
  }
  m_kind = kind;
  SetDefaultLayer(kind);
}

// The table may hold a layer for the kind, looked up separately for sketch mode. Failing that, the
// first layer is used, and with no window, table or layer m_layer keeps its value.
void CDrawObject::SetDefaultLayer(int32_t kind) {
  CLayerTable* table = m_window ? m_window->GetLayerTable() : nullptr;
  if (!table) return;
  if (const int32_t* slot = table->GetKindLayerSlot(m_window->IsSketchMode(), kind)) {
    m_layer = *slot;
  } else if (CLayer* first = table->GetFirstLayer()) {
    m_layer = first->m_id;
  }
}

// Parent and child links are stored as handles, so changing the handle of an object that is
// already linked leaves the others' links pointing at the old number.
void CDrawObject::AssignHandle() {
  if (m_window) m_handle = m_window->TakeNextHandle();
}

void CDrawObject::SetEntityId(LPCSTR text) {
  // The buffer is zeroed first, so a null text gives an empty identifier and a longer one is cut
  // to ENTITY_ID_SIZE - 1 characters with a zero after them. The text must not point into
  // m_entityId, which is already cleared when it is read.
  std::memset(m_entityId, 0, sizeof m_entityId);
  if (text) std::strncpy(m_entityId, text, ENTITY_ID_SIZE - 1);
}

void CDrawObject::SetStatusFlags(uint32_t bits, bool on) {
  m_statusFlags = on ? (m_statusFlags | bits) : (m_statusFlags & ~bits);
}

void CDrawObject::SetOptionFlags(uint32_t bits, bool on) {
  m_optionFlags = on ? (m_optionFlags | bits) : (m_optionFlags & ~bits);
}

// The target takes over the handle and the links too, so it stands for the same object until
// AssignHandle gives it a number of its own. The outline is not copied: the target keeps its own
// list. Node identifiers are copied without attaching the target to those nodes.
void CDrawObject::CopyBaseTo(CDrawObject* target) const {
  if (!target || target == this) return;
  target->m_nodeIds = m_nodeIds;
  // Selection is left out because the window counts selected objects in Select and Deselect; a
  // copied flag would make an object look selected without being counted.
  target->m_statusFlags = m_statusFlags & ~OBJECT_SELECTED;
  target->m_optionFlags = m_optionFlags;
  target->m_kind = m_kind;
  std::memcpy(target->m_entityId, m_entityId, sizeof m_entityId);
  target->m_handle = m_handle;
  target->m_extents = m_extents;
  target->m_elevation = m_elevation;
  target->m_thickness = m_thickness;
  target->m_color = m_color;
  target->m_x = m_x;
  target->m_y = m_y;
  target->m_z = m_z;
  target->m_pointCount = m_pointCount;
  target->m_planAngle = m_planAngle;
  target->m_parents = m_parents;
  target->m_children = m_children;
  target->m_delta = m_delta;
  target->m_window = m_window;
  target->m_notAllowedWorkingMode = m_notAllowedWorkingMode;
  target->m_layer = m_layer;
  std::memcpy(target->m_endDelta, m_endDelta, sizeof m_endDelta);
}

// Virtual operations with a base behaviour

CDrawObject* CDrawObject::AddToWindow(CDrawingWndModel* window, int32_t) {
  if (!window) return this;
  if (CDrawObject* duplicate = FindDuplicate(window)) return duplicate;
  if (CObjectSet* table = window->GetObjectTable()) table->Add(this);
  return this;
}

bool CDrawObject::SnapMidPoint(Point2D&, bool) { return false; }
bool CDrawObject::SnapEndPoint(Point2D&, bool) { return false; }
bool CDrawObject::SnapNearestPoint(Point2D&, bool) { return false; }

// Shifts the points in plan and leaves m_z and m_extents alone. HitTest rejects by m_extents
// first, so RecomputeExtent has to follow before picking works at the new place. The same holds
// for Rotate.
void CDrawObject::Move(double dx, double dy, int32_t) {
  for (int32_t i = 0; i < m_pointCount; ++i) {
    m_x[static_cast<size_t>(i)] += dx;
    m_y[static_cast<size_t>(i)] += dy;
  }
}

// Looks for another object of the same kind and point count whose points each lie near some point
// of this one, whatever their order. A beam from (0,0) to (5,0) therefore matches one from (5,0)
// to (0,0). The first match in table order is returned.
CDrawObject* CDrawObject::FindDuplicate(CDrawingWndModel* window) {
  if (!window || NeverDuplicate(m_kind)) return nullptr;
  CObjectSet* table = window->GetObjectTable();
  if (!table) return nullptr;
  const int32_t count = table->GetCount();
  CObjectSetNode* node = table->GetFirstNode();
  for (int32_t n = 0; n < count && node; ++n) {
    CObjectSetNode* next = node->next;
    auto* candidate = static_cast<CDrawObject*>(node->item);
    node = next;
    if (candidate == this || candidate->m_kind != m_kind || candidate->m_pointCount != m_pointCount) continue;
    bool allMatch = true;
    for (int32_t i = 0; i < candidate->m_pointCount && allMatch; ++i) {
      bool found = false;
      for (int32_t j = 0; j < m_pointCount && !found; ++j) {
        found = NearValue(candidate->m_x[static_cast<size_t>(i)], m_x[static_cast<size_t>(j)]) &&
                NearValue(candidate->m_y[static_cast<size_t>(i)], m_y[static_cast<size_t>(j)]);
      }
      allMatch = found;
    }
    if (!allMatch) continue;
    // Beams may lie above one another in the same plan position, so they also need near-equal
    // elevations to count as duplicates.
    if (m_kind == KIND_BEAM && !NearValue(candidate->m_elevation, m_elevation)) continue;
    return candidate;
  }
  return nullptr;
}

void CDrawObject::Rotate(double degrees, const Point2D& centre) {
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const auto k = static_cast<size_t>(i);
    Point2D p{m_x[k], m_y[k]};
    RotatePointInPlace(centre, p, degrees);
    m_x[k] = p.x;
    m_y[k] = p.y;
  }
}

// Erasing is drawing again in the background colour, so it has to run while the points are still
// those last drawn. It covers what Draw paints with m_color; an object with further colours needs
// EraseInColours.
void CDrawObject::Erase() {
  if (!m_window) return;
  const int32_t saved = m_color;
  m_color = m_window->GetBackgroundColor();
  Draw();
  m_color = saved;
}

// Each colour is saved and replaced, then restored in the same order after the drawing. List a
// field once: on a second mention the background would be saved as its value and written back
// last.
void CDrawObject::EraseInColours(std::initializer_list<int32_t*> colours) {
  if (!m_window) return;
  const int32_t background = m_window->GetBackgroundColor();
  std::vector<int32_t> saved;
  saved.reserve(colours.size());
  for (int32_t* colour : colours) {
    saved.push_back(*colour);
    *colour = background;
  }
  Draw();
  size_t i = 0;
  for (int32_t* colour : colours) *colour = saved[i++];
}

void CDrawObject::BuildSectionFaces(CFaceList*) {}
void CDrawObject::BuildRenderFaces(C3DScene*) {}
CDrawObject* CDrawObject::SplitAt(CNode*, int32_t) { return nullptr; }
bool CDrawObject::GetSegment(Segment2D&) const { return false; }
bool CDrawObject::GetLineEquation(Line2D&) const { return false; }

// For kinds defined by two points; a derived class calls it from its own GetSegment. At least two
// points must exist, as the indexes are not tested.
bool CDrawObject::GetTwoPointSegment(Segment2D& segment) const {
  segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
  return true;
}

bool CDrawObject::GetTwoPointLineEquation(Line2D& line) const {
  Line2D through{};
  LineFromPoints(Point2D{m_x[0], m_y[0]}, Point2D{m_x[1], m_y[1]}, through);
  through.Normalize();
  line = through;
  return true;
}
void CDrawObject::Write(CBinaryFile*, CGpdFile*) {}

std::vector<Point2D> CDrawObject::GetOutlinePoints() const {
  std::vector<Point2D> points(static_cast<size_t>(m_pointCount));
  for (size_t i = 0; i < points.size(); ++i) points[i] = Point2D{m_x[i], m_y[i]};
  return points;
}

// Treats the points as a closed ring: with 4 points the segments are 0-1, 1-2, 2-3 and 3-0. With
// no points the loop does not run, so the remainder by zero is not reached, and the result is
// empty.
std::vector<Segment2D> CDrawObject::GetOutlineSegments() const {
  std::vector<Segment2D> segments(static_cast<size_t>(m_pointCount));
  for (size_t i = 0; i < segments.size(); ++i) {
    const size_t next = (i + 1) % segments.size();
    segments[i].Set(m_x[i], m_y[i], m_x[next], m_y[next]);
  }
  return segments;
}

Point2D CDrawObject::GetFirstNodePoint() const {
  // The first node is preferred, but its slot may be empty or its identifier no longer known to
  // the window; the centroid of the object then stands in.
  if (const CNode* node = GetNode(0)) return Point2D{node->GetX(), node->GetY()};
  Point2D point{0, 0};
  ObjectCentroid(this, &point.x, &point.y);
  return point;
}

void CDrawObject::JoinFaceAtNode(CDrawObject*, int32_t, int32_t, CNode*, int32_t) {}
std::vector<Point2D> CDrawObject::GetPlasterSidePolygon(int32_t) const { return {}; }

// Node points and nodes

void CDrawObject::SetNodeXYZ(int32_t i, double x, double y, double z) {
  const auto k = static_cast<size_t>(i);
  m_x[k] = x;
  m_y[k] = y;
  m_z[k] = z;
}

// Keeps the z of the point. As with the other accessors by index, i must lie from 0 to
// m_pointCount - 1.
void CDrawObject::SetNodeXY(int32_t i, double x, double y) {
  const auto k = static_cast<size_t>(i);
  m_x[k] = x;
  m_y[k] = y;
}

void CDrawObject::GetNodeXY(int32_t i, double* x, double* y) const {
  const auto k = static_cast<size_t>(i);
  *x = m_x[k];
  *y = m_y[k];
}

void CDrawObject::AddNodePoints(int32_t n) {
  if (n > 0) ResizePoints(m_pointCount + n);
}

void CDrawObject::RemoveNodePoints(int32_t n) {
  if (n > 0) ResizePoints(std::max(m_pointCount - n, 0));
}

void CDrawObject::AppendNodePoint(double x, double y, double z) {
  ResizePoints(m_pointCount + 1);
  SetNodeXYZ(m_pointCount - 1, x, y, z);
}

// Adds empty slots, marked 0, which AddNode fills before it appends anything.
void CDrawObject::AddNodeIds(int32_t n) {
  if (n > 0) m_nodeIds.resize(m_nodeIds.size() + static_cast<size_t>(n), 0);
}

// Returns false without attaching when the node is already listed. Otherwise the first empty slot
// is taken: identifiers {0, 0} become {7, 0} after node 7, {7, 9} after node 9 and {7, 9, 4} after
// node 4.
bool CDrawObject::AddNode(CNode* node, bool attach) {
  if (!node || !m_window) return false;
  const int32_t id = m_window->GetNodeId(node);
  if (std::find(m_nodeIds.begin(), m_nodeIds.end(), id) != m_nodeIds.end()) return false;
  // Identifiers start at 1: a 0 is a slot the object's constructor keeps for a node it has not got yet.
  const auto empty = std::find(m_nodeIds.begin(), m_nodeIds.end(), 0);
  if (empty != m_nodeIds.end())
    *empty = id;
  else
    m_nodeIds.push_back(id);
  if (attach) m_window->AttachToNode(node, this);
  return true;
}

// Null means no window, an index out of range, or an identifier the window does not find, so
// callers looping over the nodes must test each result.
CNode* CDrawObject::GetNode(int32_t i) const {
  if (!m_window || i < 0 || i >= static_cast<int32_t>(m_nodeIds.size())) return nullptr;
  return m_window->FindNode(m_nodeIds[static_cast<size_t>(i)]);
}

// Removal closes the gaps, so later identifiers move down and an index kept from before the call
// may name another node.
void CDrawObject::PruneNodeIds() {
  if (!m_window) return;
  std::erase_if(m_nodeIds, [this](int32_t id) { return m_window->FindNode(id) == nullptr; });
}

// Links

int32_t CDrawObject::AddChild(const CDrawObject* object) {
  if (object && std::find(m_children.begin(), m_children.end(), object->m_handle) == m_children.end())
    m_children.push_back(object->m_handle);
  return GetChildCount();
}

void CDrawObject::RemoveChild(const CDrawObject* object) {
  if (object) std::erase(m_children, object->m_handle);
}

void CDrawObject::RemoveParent(const CDrawObject* object) {
  if (object) std::erase(m_parents, object->m_handle);
}

// Returns the index of the parent in m_parents, or -1 for null. With mirror set, the parent also
// records this object as its child.
int32_t CDrawObject::LinkParent(CDrawObject* parent, bool mirror) {
  if (!parent) return -1;
  // A slab may list the same parent more than once, so its entries are not searched. For other
  // kinds an existing link gives back its index, and the mirror step is skipped.
  if (m_kind != KIND_SLAB) {
    const auto at = std::find(m_parents.begin(), m_parents.end(), parent->m_handle);
    if (at != m_parents.end()) return static_cast<int32_t>(at - m_parents.begin());
  }
  m_parents.push_back(parent->m_handle);
  if (mirror) parent->AddChild(this);
  return GetParentCount() - 1;
}

// Links are handles looked up on each call, so a deleted object shows up as null here and not as a
// dangling pointer, provided the window no longer finds it.
CDrawObject* CDrawObject::GetChild(int32_t i) const {
  if (!m_window || i < 0 || i >= GetChildCount()) return nullptr;
  return m_window->FindObject(m_children[static_cast<size_t>(i)]);
}

CDrawObject* CDrawObject::GetParent(int32_t i) const {
  if (!m_window || i < 0 || i >= GetParentCount()) return nullptr;
  return m_window->FindObject(m_parents[static_cast<size_t>(i)]);
}

// The items of this list are handles, not objects; the one under the list's cursor is looked up,
// and the cursor stays where it is.
CDrawObject* CDrawObject::ObjectAt(CLinkedList* list) const {
  if (!m_window || !list) return nullptr;
  const auto* handle = static_cast<const int32_t*>(list->GetCurrent());
  return handle ? m_window->FindObject(*handle) : nullptr;
}

namespace {
// Whether an object of the window with that handle is among the list's objects.
bool ListHoldsHandle(CLinkedList* objects, const CDrawingWndModel* window, int32_t handle) {
  const int32_t count = objects->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const auto* object = static_cast<const CDrawObject*>(objects->GetAt(i));
    if (object && object->m_handle == handle && object->m_window == window) return true;
  }
  return false;
}
}  // namespace

// Keeps the children that are among the given objects, in their old order. The window is compared
// as well as the handle, since handles are issued by a window and the list may hold objects of
// another one. Every child costs a walk through the list.
void CDrawObject::PruneChildren(CLinkedList* objects) {
  if (!objects) return;
  std::erase_if(m_children, [&](int32_t h) { return !ListHoldsHandle(objects, m_window, h); });
}

void CDrawObject::PruneParents(CLinkedList* objects) {
  if (!objects) return;
  std::erase_if(m_parents, [&](int32_t h) { return !ListHoldsHandle(objects, m_window, h); });
}

// Here the set finds objects by handle itself and no window is compared, so the set should belong
// to this object's window.
void CDrawObject::PruneChildrenBySet(CObjectSet* set) {
  if (!set) return;
  std::erase_if(m_children, [set](int32_t h) { return set->Find(h) == nullptr; });
}

void CDrawObject::PruneParentsBySet(CObjectSet* set) {
  if (!set) return;
  std::erase_if(m_parents, [set](int32_t h) { return set->Find(h) == nullptr; });
}

// A handle of 0 marks a cleared link; the remaining children move up in their order.
void CDrawObject::CompactChildren(int32_t) { std::erase(m_children, 0); }

// Drops repeated children and also those the window cannot find: {5, 8, 5, 9} becomes {5, 8} if 9
// is gone. Without a window nothing can be found and the list ends up empty.
void CDrawObject::DedupChildren() {
  std::vector<int32_t> kept;
  for (int32_t handle : m_children) {
    const CDrawObject* child = m_window ? m_window->FindObject(handle) : nullptr;
    if (child && std::find(kept.begin(), kept.end(), child->m_handle) == kept.end()) kept.push_back(child->m_handle);
  }
  m_children = std::move(kept);
}

// Unlike DedupChildren, this keeps handles that cannot be found. It also repairs the other
// direction, by making each parent it does find list this object as a child. Slabs are left as
// they are because their repeated parents are intended, as in LinkParent.
void CDrawObject::DedupParents() {
  if (m_kind == KIND_SLAB) return;
  std::vector<int32_t> kept;
  for (int32_t handle : m_parents) {
    if (std::find(kept.begin(), kept.end(), handle) != kept.end()) continue;
    kept.push_back(handle);
    if (CDrawObject* parent = m_window ? m_window->FindObject(handle) : nullptr) parent->AddChild(this);
  }
  m_parents = std::move(kept);
}

// Drawing, selection and picking

bool CDrawObject::Render(bool force) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return false;
  // A forced pass (measuring) keeps the device's layer as it is: the measuring devices start with every layer on.
  if (!force) {
    if (HasStatus(OBJECT_HIDDEN)) return false;
    if (m_notAllowedWorkingMode == m_window->GetWorkingMode()) return false;
    if (!m_window->IsKindShown(this)) return false;
    device->SetLayer(m_layer);
  }
  if (HasStatus(OBJECT_SELECTED))
    DrawSelected();
  else
    Draw();
  return true;
}

// Highlighting has to be switched off again before returning, or later objects would be drawn
// highlighted too. The pen is set after Draw, which may have changed it, so that the grips get the
// highlight colour. The caller must have checked m_window.
void CDrawObject::DrawSelected() {
  m_window->SetHighlighting(true);
  Draw();
  m_window->SetHighlighting(false);
  if (CGraphicsDevice* device = m_window->GetDevice()) device->SetPen(m_window->GetHighlightColor(), 0, 1);
  DrawGrips();
}

// Makes the same tests as an unforced Render and adds the layer, which Render leaves to the
// device.
bool CDrawObject::IsVisible() const {
  if (HasStatus(OBJECT_HIDDEN) || !m_window) return false;
  if (m_notAllowedWorkingMode == m_window->GetWorkingMode()) return false;
  return m_window->IsKindShown(this) && IsLayerOn();
}

CLayer* CDrawObject::GetLayer() const {
  CLayerTable* table = m_window ? m_window->GetLayerTable() : nullptr;
  return table ? table->FindById(m_layer, true) : nullptr;
}

bool CDrawObject::IsLayerOn() const {
  const CLayer* layer = GetLayer();
  return layer && layer->m_on;
}

bool CDrawObject::IsOnEditableLayer() const {
  const CLayer* layer = GetLayer();
  return layer && layer->m_on && !layer->m_locked;
}

void CDrawObject::Select() {
  if (!m_window || m_notAllowedWorkingMode == m_window->GetWorkingMode()) return;
  // Counted just on the change from unselected to selected, so selecting twice does not raise the
  // window's count twice.
  if (!HasStatus(OBJECT_SELECTED)) m_window->SetSelectedCount(m_window->GetSelectedCount() + 1);
  SetStatusFlags(OBJECT_SELECTED, true);
  // A model without a system window or device still gets the flag and the count, but no drawing.
  if (m_window->HasSystemWindow() && m_window->GetDevice()) {
    Erase();
    DrawSelected();
  }
}

void CDrawObject::Deselect(bool redraw) {
  if (!m_window || m_notAllowedWorkingMode == m_window->GetWorkingMode()) return;
  if (HasStatus(OBJECT_SELECTED)) m_window->SetSelectedCount(m_window->GetSelectedCount() - 1);
  // The grips are painted over in the background colour first and the object is drawn after them,
  // which restores the parts of its lines that the grips had covered.
  if (redraw) {
    if (CGraphicsDevice* device = m_window->GetDevice()) device->SetPen(m_window->GetBackgroundColor(), 0, 1);
    DrawGrips();
    Draw();
  }
  SetStatusFlags(OBJECT_SELECTED, false);
  if (m_window->GetSelectedCount() < 0) m_window->SetSelectedCount(0);
}

// The stored extents serve as a quick rejection before the costly measuring pass, so they must be
// up to date. The comparison allows a small rounding margin: a distance equal to the pick
// tolerance is still a hit.
bool CDrawObject::HitTest(double x, double y) {
  if (!m_window || !PointInBox(m_extents, Point2D{x, y})) return false;
  const double t = m_window->GetPickTolerance();
  return PickDistance(x, y, false) <= t + tol(t);
}

// Nothing is computed from the points directly: the object is rendered and its distance measured
// from what it draws. Without force a hidden object draws nothing. FAR_VALUE, for a missing
// window, lies beyond any ordinary tolerance.
double CDrawObject::PickDistance(double x, double y, bool force) {
  if (!m_window) return FAR_VALUE;
  return MeasurePickDistance(m_window, x, y, [&] { Render(force); });
}

void CDrawObject::RecordPickDrawing(CPickDrawing& drawing, bool force) {
  if (!m_window) {
    // The drawing is emptied so that a reused one does not keep the strokes of an earlier object.
    drawing = CPickDrawing();
    return;
  }
  drawing.Record(m_window, [&] { Render(force); });
}

bool CDrawObject::MeetsRegion(const Segment2D* region) {
  if (!m_window || !region) return false;
  return MeasureRegionHit(m_window, region, [&] { Render(false); });
}

void CDrawObject::PickAreaOfSegment(double extraLeft, double extraRight) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  Point2D corners[4];
  // Both extras widen the band, but just the left one is added to the offset. A thickness of 0.20
  // and a delta of 0.10 with 0.05 on either side give a width of 0.30 and an offset of 0.15.
  SegmentToRectangle(corners, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness + extraLeft + extraRight,
                     m_delta + extraLeft);
  device->PickArea(corners, 4);
}

void CDrawObject::PickAreaOfPolygon() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 1) return;
  std::vector<Point2D> points(static_cast<size_t>(m_pointCount));
  for (size_t i = 0; i < points.size(); ++i) points[i] = Point2D{m_x[i], m_y[i]};
  device->PickArea(points.data(), m_pointCount);
}

// Marks each corner and the middle of each edge, including the closing edge from the last point to
// the first: 4 points give 8 markers. Both arrays must hold n values.
void CDrawObject::DrawPolygonGrips(const double* xs, const double* ys, int32_t n) {
  if (!m_window || !xs || !ys) return;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = (i + 1) % n;
    m_window->DrawMarker(xs[i], ys[i]);
    m_window->DrawMarker((xs[i] + xs[j]) / 2, (ys[i] + ys[j]) / 2);
  }
}

// Extents

void CDrawObject::RecomputeExtent() {
  if (!m_window) return;
  // The pass is forced so that an object that is hidden or not shown in the working mode still
  // gets its extents.
  m_extents = MeasureExtents(m_window, [this] { Render(true); });
  AddToWindowExtents();
}

// Only widens the drawing's extents, so an object that shrinks or moves inwards leaves them too
// large until they are built afresh elsewhere. A side moves when it is passed by more than the
// rounding margin, which keeps tiny differences from shifting it.
void CDrawObject::AddToWindowExtents() const {
  if (!m_window || StaysOutOfExtents(m_kind)) return;
  Box2D& drawing = m_window->GetDrawingExtents();
  if (m_extents.maxX > drawing.maxX + tol(drawing.maxX)) drawing.maxX = m_extents.maxX;
  if (m_extents.maxY > drawing.maxY + tol(drawing.maxY)) drawing.maxY = m_extents.maxY;
  if (m_extents.minX < drawing.minX - tol(drawing.minX)) drawing.minX = m_extents.minX;
  if (m_extents.minY < drawing.minY - tol(drawing.minY)) drawing.minY = m_extents.minY;
}

// Two upright boxes overlap if one holds a corner of the other or if they cross. The corner tests
// run both ways, because a box wholly inside the other holds none of its corners.
bool CDrawObject::ExtentsOverlapBox(const Box2D& box) const {
  const Box2D& e = m_extents;
  const Point2D own[4] = {{e.minX, e.minY}, {e.maxX, e.minY}, {e.maxX, e.maxY}, {e.minX, e.maxY}};
  const Point2D theirs[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
  for (const Point2D& p : own)
    if (PointInBox(box, p)) return true;
  for (const Point2D& p : theirs)
    if (PointInBox(e, p)) return true;
  // Crossing like a plus sign: neither holds a corner of the other.
  if (box.minX > e.minX && box.maxX < e.maxX && box.minY < e.minY && box.maxY > e.maxY) return true;
  return box.minX < e.minX && box.maxX > e.maxX && box.minY > e.minY && box.maxY < e.maxY;
}

// Outline clipping

void CDrawObject::ClipOutlineByPolygon(const Point2D* polygon, int32_t n, CLinkedList* outline, bool keepLonger) const {
  if (!outline || !polygon) return;
  outline->Seek(LIST_HEAD);
  // The count is taken before any change, so the loop makes one step for each original segment and
  // does not clip the inserted pieces again.
  const int32_t count = outline->GetCount();
  for (int32_t i = 0; i < count; ++i) {
    auto* segment = static_cast<TaggedSegment*>(outline->GetCurrent());
    if (!segment) return;
    TaggedSegment* piece = nullptr;
    const int result = ClipSegmentOutsidePolygon(polygon, n, *segment, &piece);
    if (result == CLIP_INSIDE) {
      // Removal already moves the cursor to the next segment, so the loop continues without Next;
      // a further step would skip one.
      outline->Remove(LIST_CURRENT, LIST_NEXT);
      delete segment;
      continue;
    }
    if (result == CLIP_SPLIT && piece) {
      // For beams and walls the caller may ask that a new piece shorter than what is left of its
      // segment be dropped. Other kinds keep both parts.
      const bool dropShorter = keepLonger && (m_kind == KIND_BEAM || m_kind == KIND_WALL);
      const auto length = [](const Segment2D& s) { return std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y); };
      if (dropShorter && length(piece->segment) < length(segment->segment)) {
        delete piece;
      } else {
        outline->Insert(LIST_NEXT, piece);  // the new piece becomes the cursor and is stepped over below
      }
    }
    outline->Next();
  }
}

// The base answer is the first two points as they stand. With fewer than two it returns false and
// leaves a and b unchanged.
bool CDrawObject::GetClearSpanPoints(Point2D& a, Point2D& b) const {
  if (m_pointCount < 2) return false;
  a = {m_x[0], m_y[0]};
  b = {m_x[1], m_y[1]};
  return true;
}
