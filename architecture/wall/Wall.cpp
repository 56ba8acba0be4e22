// The wall: construction, defaults, nodes, deletion, splitting, measures and the stored forms.
#include "architecture/wall/Wall.h"

#include <cmath>
#include <cstring>

#include "commands/ObjectEditState.h"
#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/ModelUtilities.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/UndoRecords.h"
#include "platform/win32.h"
#include "resources/architecture.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberGeometry.h"
#include "structure/TwoNodeMember.h"

namespace {

// Keeps a wall's stored state and its links to nodes, dimensions, slabs and openings. Values come
// from the shared settings, a binary record or keyed text, and the ends are then tied to nodes
// through recorded identifiers plus an offset for each end. Moving, splitting and detaching must
// keep three things in step: the end points, the node identifiers and the nodes' own lists of
// attached objects. Outlines, plaster lines and hatch areas are derived data, carried along by
// moves and rotations and rebuilt when the shape changes.
bool IsDimension(const CDrawObject* object) {
  return object && (object->GetKind() == KIND_DIMENSION_INSIDE || object->GetKind() == KIND_DIMENSION_OUTSIDE);
}

// Every parent of the dimension is this wall or a selected object.
bool ParentsAllWallOrSelected(const CDrawObject* dimension, const CDrawObject* wall) {
  return AllItemsFlagged(wall, dimension);
}

}  // namespace

// Construction

CWall::CWall(CDrawingWndModel* window, int32_t kind) : CDrawObject(window, 2), m_plasterOutline(new CLinkedList) {
  SetKind(kind);
  LoadDefaults();
  // Both end identifiers must exist from the start, because SplitAt indexes m_nodeIds[1] without
  // checking the size.
  AddNodeIds(2);
  m_notAllowedWorkingMode = 1;
  // This has to come after LoadDefaults, which has just given the slab edge a wall's thickness,
  // offset, weight and plaster. A slab edge has none of these.
  if (kind == KIND_ARCH_SLAB_EDGE) {
    m_thickness = 0;
    m_delta = 0;
    m_weight = 0;
    m_plasterThickness = 0;
    if (g_objectSettings) {
      m_plasterColor = g_objectSettings->m_wall.m_plasterColor;
      m_color = g_objectSettings->m_wall.m_color;
    }
  }
}

CWall::CWall(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind)
    : CDrawObject(window, 0), m_plasterOutline(new CLinkedList) {
  SetKind(kind);
  // The wall fields follow the base record in the stream, so they are read only if the base was
  // read whole. Otherwise they keep their initial values.
  if (ReadBase(stream)) ReadWall(stream);
  // A short or failed base record may leave fewer than two identifiers; the missing ones become 0
  // so that later indexing stays in range.
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
}

CWall::~CWall() {
  // The list does not own its records as typed objects, so they are deleted first and the list
  // itself after them.
  FreeDerived();
  delete m_plasterOutline;
}

// Empties the plaster list but keeps the list object, so the wall can be filled again afterwards.
// The cast gives each record its real type before it is deleted.
void CWall::FreeDerived() {
  while (m_plasterOutline->GetCount() > 0) delete static_cast<TaggedSegment*>(m_plasterOutline->RemoveHead());
  m_hatchPolygons.clear();
}

CDrawObject* CWall::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
  return new CWall(stream, window, kind);
}

CDrawObject* CWall::Make(CDrawingWndModel* window, int32_t kind) { return new CWall(window, kind); }

CDrawObject* CWall::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t) {
  // The constructor first fills in the settings' values, and the keys that are read then replace
  // their own fields.
  auto* wall = new CWall(window, kind);
  wall->ReadKeys(stream);
  return wall;
}

void CWall::Register(bool on) {
  // Both kinds share the same three functions, which receive the kind as an argument. With on
  // false, null is registered in their place.
  for (int32_t kind : {int32_t{KIND_WALL}, int32_t{KIND_ARCH_SLAB_EDGE}}) {
    RegisterObjectReader(kind, on ? Read : nullptr);
    RegisterObjectMaker(kind, on ? Make : nullptr);
    RegisterGpdReader(kind, on ? ReadGpd : nullptr);
  }
}

// Plaster lines, hatch areas and the trimmed faces are not copied here, so a copy needs
// RebuildGeometry before it has its own; SplitAt does this for its new piece. A new stored field
// has to be added here as well as to the read and write functions.
void CWall::CopyWallTo(CWall* target) const {
  CopyBaseTo(target);
  std::memcpy(target->m_textureName, m_textureName, sizeof m_textureName);
  target->m_weight = m_weight;
  target->m_plasterThickness = m_plasterThickness;
  target->m_plasterColor = m_plasterColor;
  target->m_height = m_height;
  target->m_hatchPattern = m_hatchPattern;
  target->m_hatchColor = m_hatchColor;
  target->m_hatchBackColor = m_hatchBackColor;
  target->m_leftElevation1 = m_leftElevation1;
  target->m_leftElevation2 = m_leftElevation2;
  target->m_rightElevation1 = m_rightElevation1;
  target->m_rightElevation2 = m_rightElevation2;
  std::memcpy(target->m_endDelta, m_endDelta, sizeof m_endDelta);
}

CDrawObject* CWall::Clone() const {
  // The constructor loads the current settings, which CopyWallTo then overwrites with this wall's
  // values.
  auto* copy = new CWall(m_window, m_kind);
  CopyWallTo(copy);
  return copy;
}

// Defaults

void CWall::LoadDefaults() {
  // Without settings, the members keep the values they already have.
  if (!g_objectSettings) return;
  const CWallSettings& s = g_objectSettings->m_wall;
  // The old values have to be saved before the assignments below, because the alignment step
  // compares them with the new thickness and offset.
  const double oldThickness = m_thickness, oldDelta = m_delta;
  m_elevation = s.m_elevation;
  m_thickness = s.m_thickness;
  m_delta = s.m_delta;
  if (g_keepEdgeAlignment) m_delta = KeepEdgeAlignment(oldDelta, oldThickness, m_delta, m_thickness);
  m_weight = s.m_weight;
  SetOptionFlags(OPTION_PLASTER, s.m_plaster != 0);
  // With plaster switched off the thickness is held at 0, whatever the settings store, so the
  // option flag and the thickness agree.
  m_plasterThickness = s.m_plaster ? s.m_plasterThickness : 0;
  m_plasterColor = s.m_plasterColor;
  m_color = s.m_color;
  m_height = s.m_height;
  m_hatchPattern = s.m_fillPattern;
  m_hatchColor = s.m_hatchColor;
  m_hatchBackColor = s.m_hatchBackColor;
  std::memcpy(m_textureName, s.m_texture, sizeof m_textureName);
  // The copy takes the whole buffer, so the last byte is forced to zero to guarantee a terminated
  // string.
  m_textureName[WALL_TEXTURE_NAME_SIZE - 1] = '\0';
  m_leftElevation1 = s.m_leftElevation1;
  m_rightElevation1 = s.m_rightElevation1;
  m_leftElevation2 = s.m_leftElevation2;
  m_rightElevation2 = s.m_rightElevation2;
}

void CWall::StoreDefaults() {
  if (!g_objectSettings) return;
  CWallSettings& s = g_objectSettings->m_wall;
  s.m_thickness = m_thickness;
  s.m_elevation = m_elevation;
  s.m_delta = m_delta;
  s.m_weight = m_weight;
  s.m_plaster = HasOption(OPTION_PLASTER) ? 1 : 0;
  s.m_plasterThickness = m_plasterThickness;
  s.m_height = m_height;
  s.m_color = m_color;
  s.m_plasterColor = m_plasterColor;
  s.m_fillPattern = m_hatchPattern;
  s.m_hatchColor = m_hatchColor;
  s.m_hatchBackColor = m_hatchBackColor;
  // This copy and the one in LoadDefaults each use the size of their target, so both rely on the
  // two buffers being equally long.
  std::memcpy(s.m_texture, m_textureName, sizeof s.m_texture);
  s.m_leftElevation1 = m_leftElevation1;
  s.m_rightElevation1 = m_rightElevation1;
  s.m_leftElevation2 = m_leftElevation2;
  s.m_rightElevation2 = m_rightElevation2;
}

// Nodes

void CWall::AttachNode(int32_t end) { RecordEndNode(*this, end); }

void CWall::ConnectNodes() {
  if (!m_window || m_pointCount < 2) return;
  for (int32_t end = 0; end < 2; ++end) {
    // AttachNode only records the identifier. GetNode looks the node up afterwards, and the wall
    // then enters itself in that node's list, so the order matters.
    AttachNode(end);
    if (CNode* node = GetNode(end)) node->Attach(this);
  }
}

void CWall::Connect() {
  ConnectNodes();
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!IsDimension(child)) continue;
    // A dimension may still list this wall as a parent, since Detach leaves some links in place.
    // Checking first keeps the wall from being entered twice.
    bool listed = false;
    for (int32_t p = 0; p < child->GetParentCount() && !listed; ++p) listed = child->GetParent(p) == this;
    if (!listed) child->LinkParent(this, false);
  }
}

void CWall::ReconnectNodes() {
  // The wall leaves its old nodes before AttachNode replaces the identifiers. Afterwards the old
  // nodes could no longer be found and would keep a stale entry.
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) node->Detach(this);
  if (!m_window || m_pointCount < 2) return;
  for (int32_t end = 0; end < 2; ++end) {
    AttachNode(end);
    if (CNode* node = GetNode(end)) {
      node->Attach(this);
      node->UpdateJoints();
    }
  }
}

CDrawObject* CWall::AddToWindow(CDrawingWndModel* window, int32_t flag) {
  CDrawObject* result = CDrawObject::AddToWindow(window, flag);
  // Nodes are connected only when the base call hands back this same object; with any other result
  // this wall stays out of the nodes' lists.
  if (result == this) ConnectNodes();
  return result;
}

void CWall::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  for (CLinkedList* list : {m_outline, m_plasterOutline})
    ForEachListItem<TaggedSegment>(list, [&](TaggedSegment* edge) {
      edge->segment.p1.x += dx;
      edge->segment.p1.y += dy;
      edge->segment.p2.x += dx;
      edge->segment.p2.y += dy;
    });
  for (std::vector<Point2D>& polygon : m_hatchPolygons)
    for (Point2D& p : polygon) {
      p.x += dx;
      p.y += dy;
    }
}

void CWall::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  for (CLinkedList* list : {m_outline, m_plasterOutline})
    ForEachListItem<TaggedSegment>(list, [&](TaggedSegment* edge) { RotateSegment(centre, edge->segment, degrees); });
  for (std::vector<Point2D>& polygon : m_hatchPolygons)
    for (Point2D& p : polygon) RotatePointInPlace(centre, p, degrees);
}

void CWall::FollowNodes() {
  if (m_pointCount < 2) return;
  for (int32_t end = 0; end < 2; ++end)
    if (const CNode* node = GetNode(end)) {
      const auto k = static_cast<size_t>(end);
      // The end is the node plus its stored offset: a node at (1000, 0) with offset (0, 50) puts
      // the end at (1000, 50).
      SetNodeXY(end, node->GetX() + m_endDelta[k][0], node->GetY() + m_endDelta[k][1]);
    }
  // Moved nodes can leave the wall running the other way, so the direction is settled once both
  // ends are in place.
  NormalizeDirection();
}

void CWall::UpdatePoints() {
  // The band is rebuilt before either node updates its joints, so the joints work from the current
  // edges.
  BuildOutline();
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) {
      node->Attach(this);
      node->UpdateJoints();
    }
}

void CWall::Detach() {
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) node->Detach(this);
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    // A dimension whose parents are all this wall or selected objects keeps its link.
    // SelectDependents uses the same test to select such a dimension along with the wall.
    if (IsDimension(child) && !ParentsAllWallOrSelected(child, this)) child->RemoveParent(this);
  }
}

// Snaps and axis

bool CWall::SnapEndPoint(Point2D&, bool) { return false; }

bool CWall::SnapNearestPoint(Point2D& point, bool recordNode) {
  SnapNearestOnAxis(*this, point, recordNode);
  return true;
}

bool CWall::GetSegment(Segment2D& segment) const { return MemberAxis(*this, segment); }

bool CWall::GetLineEquation(Line2D& line) const {
  if (m_pointCount < 2) return false;
  LineFromPoints({m_x[0], m_y[0]}, {m_x[1], m_y[1]}, line);
  line.Normalize();
  return true;
}

// Deletion and splitting

void CWall::SelectDependents() {
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!child) continue;
    if (child->GetKind() == KIND_SLAB) {
      // A slab that is already selected is skipped, which avoids asking the user about it again.
      if (child->HasStatus(OBJECT_SELECTED)) continue;
      if (ShowMessageById(IDS_WALL_SLAB_ERASED, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // The slab is marked before its own dependents are visited, so a call that leads back to
        // it finds it already selected.
        child->SetStatusFlags(OBJECT_SELECTED, true);
        child->SelectDependents();
      } else {
        Deselect(false);
      }
    } else if (IsDimension(child)) {
      // A dimension that also measures something unselected stays, because that other parent still
      // needs it.
      if (ParentsAllWallOrSelected(child, this)) child->SetStatusFlags(OBJECT_SELECTED, true);
    } else if (child->GetKind() == KIND_DOOR_WINDOW) {
      child->SetStatusFlags(OBJECT_SELECTED, true);
    }
  }
}

// Shortens this wall to end at the node and gives the rest to a new wall, which is returned. A
// wall from (0, 0) to (5000, 0) split at (2000, 0) keeps the first 2000, and the new piece takes
// the other 3000. A refused split returns null and changes nothing.
CDrawObject* CWall::SplitAt(CNode* node, int32_t flag) {
  if (!node || !m_window || m_pointCount < 2) return nullptr;
  if (!HasNoChildSlab(this)) {
    ShowMessageById(IDS_SLAB_LINKED_NOT_SPLIT, MB_ICONINFORMATION);
    return nullptr;
  }
  const auto atPoint = [&](size_t k) {
    return NearlyEqual(node->GetX(), m_x[k], GEOM_EPS) && NearlyEqual(node->GetY(), m_y[k], GEOM_EPS);
  };
  // A node at either end would leave one of the two walls without length.
  if (atPoint(0) || atPoint(1)) return nullptr;

  CNode* endNode = GetNode(1);
  const int32_t endNodeId = m_nodeIds[1];
  // The old end is saved for the undo record before anything moves. It is the node's position
  // where there is one, otherwise the end point itself.
  const Point2D oldEnd = endNode ? Point2D{endNode->GetX(), endNode->GetY()} : Point2D{m_x[1], m_y[1]};
  const Point2D splitPoint{node->GetX(), node->GetY()};

  auto* piece = static_cast<CWall*>(Clone());
  // The wall's children stay with this wall; the piece starts with none.
  piece->ClearChildren();
  piece->AssignHandle();
  m_window->GetObjectTable()->Add(piece);

  piece->SetNodeXY(0, splitPoint.x, splitPoint.y);
  // The piece must take the old end here, before this wall's point 1 is overwritten with the split
  // point.
  piece->SetNodeXY(1, m_x[1], m_y[1]);
  piece->m_nodeIds = {node->GetId(), endNodeId};
  // The piece starts exactly on the node, so its start offset is cleared. Its end offset still
  // belongs to the old end and is left as cloned.
  piece->m_endDelta[0][0] = piece->m_endDelta[0][1] = 0;
  SetNodeXY(1, splitPoint.x, splitPoint.y);

  if (endNode) {
    // The old end node now carries the piece instead of this wall, while the split node carries
    // both.
    endNode->Detach(this);
    endNode->Attach(piece);
  }
  node->Attach(piece);
  m_nodeIds[1] = node->GetId();
  node->Attach(this);

  // Only the flags for the two cut ends are cleared; those for the outer ends stay as they were.
  SetOptionFlags(OPTION_RTRIM, false);
  piece->SetOptionFlags(OPTION_LTRIM, false);
  if (HasStatus(OBJECT_SELECTED)) piece->SetStatusFlags(OBJECT_SELECTED, true);

  piece->RebuildGeometry();
  piece->UpdateFromLinks();
  piece->FinishGeometry();
  piece->RecomputeExtent();

  // The undo record takes the old end offset, so it has to be pushed before that offset is zeroed
  // below. A window that is not a CDrawingWnd gets no record.
  if (flag)
    if (auto* window = dynamic_cast<CDrawingWnd*>(m_window))
      window->PushUndo(new CUndoEndEdit(m_handle, oldEnd, splitPoint, m_delta, m_endDelta[1][0], m_endDelta[1][1]));

  m_endDelta[1][0] = m_endDelta[1][1] = 0;
  RebuildGeometry();
  UpdateFromLinks();
  FinishGeometry();
  RecomputeExtent();
  MarkMemberSplit();
  return piece;
}

// Measures

double CWall::GetMeanLength() const {
  const auto d = [&](int32_t a, int32_t b) { return PointDistance2D(GetSideLine(a), GetSideLine(b)); };
  // Averages the two faces, which differ in length where the ends are mitred: 4000 on the left and
  // 4200 on the right give 4100.
  return (d(0, 3) + d(1, 4)) / 2;
}

double CWall::GetMeanHeight() const {
  // Adds the mean top offset and subtracts the mean bottom one. With a height of 3000, top offsets
  // of 200 and 400 and bottom offsets of 100 each, the result is 3000 + (600 - 200) / 2 = 3200.
  return m_height + (m_leftElevation2 + m_rightElevation2 - m_leftElevation1 - m_rightElevation1) / 2;
}

double CWall::GetMeasureField(LPCSTR key) const {
  if (!key) return 0;
  const struct {
    LPCSTR key;
    double value;
  } fields[] = {{"HEIGHT", m_height},
                {"WEIGHT", m_weight},
                {"PLASTERTHICK", m_plasterThickness},
                {"LEFTELEV1", m_leftElevation1},
                {"LEFTELEV2", m_leftElevation2},
                {"RIGHTELEV1", m_rightElevation1},
                {"RIGHTELEV2", m_rightElevation2}};
  for (const auto& field : fields)
    if (std::strcmp(field.key, key) == 0) return field.value;
  // An unknown key gives 0, as a null key does, so a caller cannot tell it from a field that is
  // really zero.
  return 0;
}

// Stored forms

bool CWall::ReadWall(CBinaryFile& stream) {
  // The chain stops at the first failed read and leaves the fields after it unchanged. The order
  // is the record's layout and must match WriteWall exactly.
  return stream.ReadDouble(&m_weight) && stream.ReadDouble(&m_plasterThickness) && stream.ReadInt(&m_plasterColor) &&
         stream.ReadDouble(&m_height) && stream.ReadInt(&m_hatchColor) && stream.ReadInt(&m_hatchBackColor) &&
         stream.ReadInt(&m_hatchPattern) && stream.ReadString(m_textureName, WALL_TEXTURE_NAME_SIZE) &&
         stream.ReadDouble(&m_leftElevation1) && stream.ReadDouble(&m_leftElevation2) &&
         stream.ReadDouble(&m_rightElevation1) && stream.ReadDouble(&m_rightElevation2) &&
         stream.ReadDouble(&m_endDelta[0][0]) && stream.ReadDouble(&m_endDelta[0][1]) &&
         stream.ReadDouble(&m_endDelta[1][0]) && stream.ReadDouble(&m_endDelta[1][1]);
}

void CWall::WriteWall(CBinaryFile& stream) const {
  stream.WriteDouble(m_weight);
  stream.WriteDouble(m_plasterThickness);
  stream.WriteInt(m_plasterColor);
  stream.WriteDouble(m_height);
  stream.WriteInt(m_hatchColor);
  stream.WriteInt(m_hatchBackColor);
  stream.WriteInt(m_hatchPattern);
  stream.WriteString(m_textureName);
  stream.WriteDouble(m_leftElevation1);
  stream.WriteDouble(m_leftElevation2);
  stream.WriteDouble(m_rightElevation1);
  stream.WriteDouble(m_rightElevation2);
  stream.WriteDouble(m_endDelta[0][0]);
  stream.WriteDouble(m_endDelta[0][1]);
  stream.WriteDouble(m_endDelta[1][0]);
  stream.WriteDouble(m_endDelta[1][1]);
}

void CWall::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    WriteWall(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  // Either target may be null, and an object without a block word writes no text block at all.
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  gpd->WriteDouble("WEIGHT", m_weight);
  gpd->WriteDouble("PLASTERTHICK", m_plasterThickness);
  gpd->WriteInt("PLASTERCOLOR", m_plasterColor);
  gpd->WriteDouble("HEIGHT", m_height);
  gpd->WriteDouble("LEFTELEV1", m_leftElevation1);
  gpd->WriteDouble("LEFTELEV2", m_leftElevation2);
  gpd->WriteDouble("RIGHTELEV1", m_rightElevation1);
  gpd->WriteDouble("RIGHTELEV2", m_rightElevation2);
  WriteEndOffsetKeys(*this, *gpd);
  gpd->WriteEnd(word);
}

bool CWall::ReadKeys(const CGpdFile& stream) {
  // The result reflects the base keys alone; the wall's own keys do not affect it. They are
  // fetched by name, so their order need not match the order in which Write puts them out.
  const bool sound = CDrawObject::ReadKeys(stream);
  stream.GetDouble("WEIGHT", &m_weight, 0);
  stream.GetDouble("PLASTERTHICK", &m_plasterThickness, 0);
  stream.GetInt("PLASTERCOLOR", &m_plasterColor);
  stream.GetDouble("HEIGHT", &m_height, 0);
  stream.GetDouble("LEFTELEV1", &m_leftElevation1, 0);
  stream.GetDouble("LEFTELEV2", &m_leftElevation2, 0);
  stream.GetDouble("RIGHTELEV1", &m_rightElevation1, 0);
  stream.GetDouble("RIGHTELEV2", &m_rightElevation2, 0);
  ReadEndOffsetKeys(*this, stream);
  // As in the read constructor, the two identifiers are guaranteed even if the base keys supplied
  // fewer.
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
  return sound;
}
