// The strip foundation: construction, defaults, nodes, deletion, splitting and the stored forms.
#include "structure/StripFoundation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "commands/ObjectEditState.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "model/UndoRecords.h"
#include "resources/shared.h"
#include "resources/structure.h"
#include "shell/DrawingWnd.h"
#include "structure/MemberChains.h"
#include "structure/TwoNodeMember.h"

namespace {

// The texts kept beside the record are bounded when they are read back: the longest name, a blank and three numbers.
constexpr int32_t kReadTextSize = ENTITY_ID_SIZE + 40;

}  // namespace

// Construction

CStripFoundation::CStripFoundation(CDrawingWndModel* window, int32_t kind)
    : CDrawObject(window, 2), m_flangeOutline(CLinkedList::Create()) {
  // The members with their own set-up are initialised before LoadDefaults and before
  // CopyFoundationTo can write to the object. The flange outline list was created in the
  // initialiser list, belongs to this object alone and is given back in the destructor.
  m_settlements.Init();
  m_envelope.Reset();
  m_rebars.Init();
  m_results.Clear();
  SetKind(kind);
  LoadDefaults();
  // LoadDefaults does not touch the end offsets, so they are zeroed here: a new foundation's ends
  // sit exactly on their nodes.
  std::memset(m_endDelta, 0, sizeof m_endDelta);
  AddNodeIds(2);
  m_notAllowedWorkingMode = 1;
  if (kind == KIND_STRIP_FOUNDATION) {
    char text[ENTITY_ID_SIZE + 16];
    // The number comes from the window's counter, so a counter at 7 gives "TK7"; without a window
    // the name is "TK0". A clone takes this path too before the source's fields are copied over
    // it.
    std::snprintf(text, sizeof text, "TK%d", window ? window->GetNameCounter(COUNTER_STRIP_FOUNDATION) : 0);
    SetEntityId(text);
  } else {
    // An edge has no width.
    m_thickness = m_delta = m_upperThickness = m_underThickness = 0;
    // LoadDefaults has just filled the entered values from the settings, so they have to be
    // cleared along with the effective ones, or an edge would still carry a strip's widths.
    m_enteredDelta = m_enteredUpperThickness = m_enteredUnderThickness = 0;
  }
}

// Builds the object from a binary record. A read that fails part way does not stop construction:
// the object still comes out with two node ids and two points.
CStripFoundation::CStripFoundation(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind)
    : CDrawObject(window, 0), m_flangeOutline(CLinkedList::Create()) {
  m_settlements.Init();
  m_envelope.Reset();
  m_rebars.Init();
  m_results.Clear();
  SetKind(kind);
  // The foundation's own part follows the base part in the stream, so it is read only when the
  // base part was read whole.
  if (ReadBase(stream)) ReadFoundation(stream);
  // Other methods index both ends without asking, so a short record is filled up: one stored id
  // becomes that id and 0, and missing points are added until there are two.
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
  if (m_pointCount < 2) AddNodePoints(2 - m_pointCount);
  // WriteFoundation does not store the entered values, so after reading they start out equal to
  // the effective ones.
  m_enteredDelta = m_delta;
  m_enteredUnderThickness = m_underThickness;
  m_enteredUpperThickness = m_upperThickness;
}

// The records in the outline list go first, then the list that held them. The settlements were set
// up with Init and are released by their matching Free.
CStripFoundation::~CStripFoundation() {
  ClearRecords(m_flangeOutline);
  m_flangeOutline->Free();
  m_settlements.Free();
}

// Returns a new object even when the record could not be read to its end, so a non-null result
// says nothing about whether the read succeeded.
CDrawObject* CStripFoundation::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
  return new CStripFoundation(stream, window, kind);
}

CDrawObject* CStripFoundation::Make(CDrawingWndModel* window, int32_t kind) {
  return new CStripFoundation(window, kind);
}

// Starts from the making constructor, not the reading one, so whatever the keys leave untouched
// keeps the current defaults. The object is returned whatever ReadKeys answers.
CDrawObject* CStripFoundation::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t) {
  auto* foundation = new CStripFoundation(window, kind);
  foundation->ReadKeys(stream);
  return foundation;
}

// One class serves both kinds, the strip foundation and the raft slab's edge; the kind passed to
// the constructor tells them apart. A kind added here must be added to Unregister as well.
void CStripFoundation::Register() {
  for (int32_t kind : {int32_t{KIND_STRIP_FOUNDATION}, int32_t{KIND_RAFT_SLAB_EDGE}}) {
    RegisterObjectReader(kind, Read);
    RegisterObjectMaker(kind, Make);
    RegisterGpdReader(kind, ReadGpd);
  }
}

// Puts null in place of each function Register set, for the same two kinds.
void CStripFoundation::Unregister() {
  for (int32_t kind : {int32_t{KIND_STRIP_FOUNDATION}, int32_t{KIND_RAFT_SLAB_EDGE}}) {
    RegisterObjectReader(kind, nullptr);
    RegisterObjectMaker(kind, nullptr);
    RegisterGpdReader(kind, nullptr);
  }
}

// Copies the foundation's fields after the base's. The flange outline is left out: each object
// owns its list, and sharing the pointer would have two destructors free it.
void CStripFoundation::CopyFoundationTo(CStripFoundation* target) const {
  CopyBaseTo(target);
  target->m_stemLeft = m_stemLeft;
  target->m_stemRight = m_stemRight;
  target->m_footingLeft = m_footingLeft;
  target->m_footingRight = m_footingRight;
  target->m_enteredDelta = m_enteredDelta;
  target->m_enteredUnderThickness = m_enteredUnderThickness;
  target->m_enteredUpperThickness = m_enteredUpperThickness;
  target->m_innerColor = m_innerColor;
  target->m_outerColor = m_outerColor;
  target->m_upperH1 = m_upperH1;
  target->m_upperH2 = m_upperH2;
  target->m_underH1 = m_underH1;
  target->m_underH2 = m_underH2;
  target->m_upperThickness = m_upperThickness;
  target->m_underThickness = m_underThickness;
  target->m_height = m_height;
  target->m_bentUpAngle = m_bentUpAngle;
  target->m_bentUpShareMin = m_bentUpShareMin;
  target->m_bentUpShareMax = m_bentUpShareMax;
  // The settlements have an Init and Free of their own, so they are copied through CopyTo into the
  // target's holder, while the other results are plainly assigned.
  m_settlements.CopyTo(target->m_settlements);
  target->m_envelope = m_envelope;
  target->m_rebars = m_rebars;
  target->m_combinedPosition = m_combinedPosition;
  target->m_results = m_results;
  target->m_nameFont = m_nameFont;
  target->m_nameTextHeight = m_nameTextHeight;
  target->m_nameTextColor = m_nameTextColor;
  target->m_sizeFont = m_sizeFont;
  target->m_sizeTextHeight = m_sizeTextHeight;
  target->m_sizeTextColor = m_sizeTextColor;
  std::memcpy(target->m_nameOffset, m_nameOffset, sizeof m_nameOffset);
  std::memcpy(target->m_sizeOffset, m_sizeOffset, sizeof m_sizeOffset);
  target->m_nameOnLeft = m_nameOnLeft;
  target->m_sizeOnLeft = m_sizeOnLeft;
  target->m_combined = m_combined;
  target->m_namePosition = m_namePosition;
  target->m_sizePosition = m_sizePosition;
  target->m_pointLoads = m_pointLoads;
  target->m_sizeText = m_sizeText;
  target->m_combinedText = m_combinedText;
}

// The constructor first fills the copy with defaults, then CopyFoundationTo overwrites them. Clone
// does not add the copy to the object table or connect it to nodes; SplitAt does both for its
// piece.
CDrawObject* CStripFoundation::Clone() const {
  auto* copy = new CStripFoundation(m_window, m_kind);
  CopyFoundationTo(copy);
  return copy;
}

// Defaults

void CStripFoundation::StoreDefaults() {
  // Makes this foundation's values the defaults of the next ones, the mirror of LoadDefaults: a
  // field added to one belongs in the other. The effective widths and offset are stored, not the
  // entered ones.
  if (!g_objectSettings) return;
  CStripFoundationSettings& block = g_objectSettings->m_stripFoundation;
  block.m_delta = m_delta;
  block.m_thickness = m_thickness;
  block.m_upperH1 = m_upperH1;
  block.m_upperH2 = m_upperH2;
  block.m_underH1 = m_underH1;
  block.m_underH2 = m_underH2;
  block.m_upperThickness = m_upperThickness;
  block.m_underThickness = m_underThickness;
  block.m_height = m_height;
  block.m_bentUpAngle = m_bentUpAngle;
  block.m_bentUpShareMin = m_bentUpShareMin;
  block.m_bentUpShareMax = m_bentUpShareMax;
  // The option flag is kept in the block as a plain 1 or 0; LoadDefaults sets the flag again for
  // any value but 0.
  block.m_doubleBentUp = HasOption(OPTION_CIFT_PILYE) ? 1 : 0;
  block.m_innerColor = m_innerColor;
  block.m_outerColor = m_outerColor;
  block.m_nameFont = m_nameFont;
  block.m_nameTextHeight = m_nameTextHeight;
  block.m_nameTextColor = m_nameTextColor;
  block.m_sizeFont = m_sizeFont;
  block.m_sizeTextHeight = m_sizeTextHeight;
  block.m_sizeTextColor = m_sizeTextColor;
  block.m_nameOffsetX = m_nameOffset[0];
  block.m_nameOffsetY = m_nameOffset[1];
  block.m_sizeOffsetX = m_sizeOffset[0];
  block.m_sizeOffsetY = m_sizeOffset[1];
  block.m_nameOnLeft = m_nameOnLeft;
  block.m_sizeOnLeft = m_sizeOnLeft;
  block.m_combined = m_combined;
  block.m_combinedPosition = m_combinedPosition;
  block.m_elevation = m_elevation;
}

// Takes the block's values, both for a new object and for one that already has a section. The
// name, the nodes and the end offsets stay as they are.
void CStripFoundation::LoadDefaults() {
  if (!g_objectSettings) return;
  const CStripFoundationSettings& block = g_objectSettings->m_stripFoundation;
  // The old offset and width are saved before they are overwritten, because KeepEdgeAlignment
  // works the new offset out from both the old pair and the new one.
  const double oldDelta = m_delta, oldThickness = m_thickness;
  m_thickness = block.m_thickness;
  m_delta = block.m_delta;
  if (g_keepEdgeAlignment) m_delta = KeepEdgeAlignment(oldDelta, oldThickness, m_delta, m_thickness);
  m_upperH1 = block.m_upperH1;
  m_upperH2 = block.m_upperH2;
  m_underH1 = block.m_underH1;
  m_underH2 = block.m_underH2;
  m_upperThickness = block.m_upperThickness;
  m_underThickness = block.m_underThickness;
  m_height = block.m_height;
  m_bentUpAngle = block.m_bentUpAngle;
  m_bentUpShareMin = block.m_bentUpShareMin;
  m_bentUpShareMax = block.m_bentUpShareMax;
  SetOptionFlags(OPTION_CIFT_PILYE, block.m_doubleBentUp != 0);
  m_innerColor = block.m_innerColor;
  m_outerColor = block.m_outerColor;
  m_nameFont = block.m_nameFont;
  m_nameTextHeight = block.m_nameTextHeight;
  m_nameTextColor = block.m_nameTextColor;
  m_sizeFont = block.m_sizeFont;
  m_sizeTextHeight = block.m_sizeTextHeight;
  m_sizeTextColor = block.m_sizeTextColor;
  m_nameOffset[0] = block.m_nameOffsetX;
  m_nameOffset[1] = block.m_nameOffsetY;
  m_sizeOffset[0] = block.m_sizeOffsetX;
  m_sizeOffset[1] = block.m_sizeOffsetY;
  m_nameOnLeft = block.m_nameOnLeft;
  m_sizeOnLeft = block.m_sizeOnLeft;
  m_combined = block.m_combined;
  m_combinedPosition = block.m_combinedPosition;
  m_elevation = block.m_elevation;
  // Set last, so that the entered offset is the one left after the edge alignment and not the
  // block's raw value.
  m_enteredDelta = m_delta;
  m_enteredUnderThickness = m_underThickness;
  m_enteredUpperThickness = m_upperThickness;
}

// Nodes

void CStripFoundation::UpdateAxisPoint(int32_t end) { RecordEndNode(*this, end); }

// Ties the foundation to its end nodes. Each end is recorded before its node is looked up, so
// Attach goes to the node that the recording left in place; an end without a node is skipped.
void CStripFoundation::Connect() {
  if (!m_window) return;
  for (int32_t end = 0; end < 2; ++end) {
    UpdateAxisPoint(end);
    if (CNode* node = GetNode(end)) node->Attach(this);
  }
}

void CStripFoundation::Detach() { DetachEndNodes(*this); }

// The present nodes must let go first: once Connect has recorded the ends anew, a node that is no
// longer an end could not be reached through GetNode.
void CStripFoundation::ReconnectNodes() {
  Detach();
  Connect();
}

CDrawObject* CStripFoundation::AddToWindow(CDrawingWndModel* window, int32_t flag) {
  CDrawObject* result = CDrawObject::AddToWindow(window, flag);
  // Only when the base took this very object are its nodes attached; for any other result the
  // nodes must not list it.
  if (result == this) Connect();
  return result;
}

// Moves the axis after its nodes have moved. An end is its node plus the stored offset: a node at
// (5, 2) with an offset of (0.1, -0.2) puts the end at (5.1, 1.8). An end without a node stays
// where it is.
void CStripFoundation::FollowNodes() {
  if (m_pointCount < 2) return;
  for (int32_t end = 0; end < 2; ++end)
    if (const CNode* node = GetNode(end)) {
      const auto k = static_cast<size_t>(end);
      SetNodeXY(end, node->GetX() + m_endDelta[k][0], node->GetY() + m_endDelta[k][1]);
    }
  // The direction is settled only once both ends are in place; between the two moves the axis
  // joins a new end to an old one.
  MakeLeftToRight();
}

bool CStripFoundation::SnapMidPoint(Point2D& point, bool recordNode) {
  return SnapAxisMidPoint(*this, point, recordNode);
}

bool CStripFoundation::SnapNearestPoint(Point2D& point, bool recordNode) {
  return SnapNearestOnAxis(*this, point, recordNode);
}

bool CStripFoundation::GetSegment(Segment2D& segment) const { return MemberAxis(*this, segment); }

// Adds a slab's load at the foot of the perpendicular from the given point to the axis. The
// position is the distance from the axis's first point, and a load of the same place, case and
// kind is summed into the record there is.
bool CStripFoundation::AddSlabPointLoad(double x, double y, double value, int32_t key, BYTE type) {
  Segment2D axis{};
  GetSegment(axis);
  Point2D foot{x, y};
  ProjectPointToLine(foot, axis);
  // Unlike a beam's, the position is not folded back at the far end: the plate's nodes may lie beyond the axis.
  const double d = PointDistance2D(foot, axis.p1);
  // Positions are kept as float, so they are compared with a tolerance that grows with the
  // distance. Near 9 it is (9 + 1) * 1e-7 = 1e-6, while rounding to float shifts a position there
  // by less than 5e-7.
  for (BeamPointLoad& load : m_pointLoads)
    if (std::fabs(load.position - d) <= (std::fabs(d) + 1) * 1e-7 && load.loadCase == key && load.kind == type) {
      // Records hold the load with its sign turned, here as in the new record below: a load of 10
      // is stored as -10, and a further 5 at the same place makes it -15.
      load.value = static_cast<float>(load.value - value);
      return true;
    }
  try {
    m_pointLoads.push_back(BeamPointLoad{static_cast<float>(d), static_cast<float>(-value), key, type});
  } catch (const std::bad_alloc&) {
    return false;  // the records already there stay
  }
  return true;
}

// The outline is built first, and each node lists this foundation before its joints are updated,
// so that the joints are worked out from the new shape.
void CStripFoundation::UpdatePoints() {
  BuildOutline();
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) {
      node->Attach(this);
      node->UpdateJoints();
    }
}

// Deletion and splitting

void CStripFoundation::SelectDependents() {
  // Erasing a foundation takes its linked slabs along, so each one not yet selected is asked
  // about. Slabs already selected are passed over without a question.
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* slab = GetChild(i);
    if (!slab || slab->GetKind() != KIND_SLAB || slab->HasStatus(OBJECT_SELECTED)) continue;
    char text[RES_STRING_SIZE * 2];
    FormatResString(text, sizeof text, IDS_FOUNDATION_SLAB_ERASE, m_entityId, slab->m_entityId, m_entityId);
    if (ShowMessageText(text, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      // One refusal drops the foundation itself from the selection and ends the questions. Slabs
      // accepted before it stay selected.
      Deselect(false);
      return;
    }
    // The slab is marked before its own dependents are visited, so a link leading back to it finds
    // it selected and does not ask again.
    slab->SetStatusFlags(OBJECT_SELECTED, true);
    slab->SelectDependents();
  }
}

// Cuts the foundation at a node: this object keeps the part from its first point to the node, and
// a new piece takes the rest. An axis from (0, 0) to (6, 0) cut at (2, 0) leaves 0 to 2 here and
// gives 2 to 6 to the piece. Returns null, with nothing changed, when it cannot be cut.
CDrawObject* CStripFoundation::SplitAt(CNode* node, int32_t flag) {
  if (!node || !m_window || m_pointCount < 2) return nullptr;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const CDrawObject* child = GetChild(i); child && child->GetKind() == KIND_SLAB) {
      ShowMessageById(IDS_SLAB_LINKED_NOT_SPLIT, MB_ICONINFORMATION);
      return nullptr;
    }
  // The node is compared with the axis points and not with the end nodes, since an end may lie off
  // its node. A cut at either point would leave a part without length.
  const auto atPoint = [&](int32_t i) {
    const auto k = static_cast<size_t>(i);
    return NearlyEqual(node->GetX(), m_x[k], GEOM_EPS) && NearlyEqual(node->GetY(), m_y[k], GEOM_EPS);
  };
  if (atPoint(0) || atPoint(1)) return nullptr;

  // The far end's node, point and offset are saved now, because this object's end is overwritten
  // below while the piece and the undo record still need the old values.
  CNode* endNode = GetNode(1);
  const Point2D oldEnd{m_x[1], m_y[1]};
  const double savedEnd[2] = {m_endDelta[1][0], m_endDelta[1][1]};

  auto* piece = static_cast<CStripFoundation*>(Clone());
  // The piece needs a handle of its own before it enters the object table, and it starts without
  // children.
  piece->AssignHandle();
  piece->ClearChildren();
  m_window->GetObjectTable()->Add(piece);
  piece->SetNodeXY(0, node->GetX(), node->GetY());
  piece->SetNodeXY(1, oldEnd.x, oldEnd.y);
  // If the far node cannot be found, its stored id is still passed on to the piece.
  piece->m_nodeIds = {node->GetId(), endNode ? endNode->GetId() : m_nodeIds[1]};
  piece->m_endDelta[0][0] = piece->m_endDelta[0][1] = 0;
  SetNodeXY(1, node->GetX(), node->GetY());
  m_nodeIds[1] = node->GetId();
  // Both new ends lie exactly on the node, so neither has an offset from it.
  m_endDelta[1][0] = m_endDelta[1][1] = 0;
  // The far node now ends the piece and no longer this foundation. The cutting node, attached
  // below, belongs to both; the first node stays with this one.
  if (endNode) {
    endNode->Detach(this);
    endNode->Attach(piece);
  }
  node->Attach(this);
  node->Attach(piece);
  // Only the flags at the cut are cleared, the right one here and the left one on the piece; the
  // outer ends' flags are not touched.
  SetOptionFlags(OPTION_RTRIM, false);
  piece->SetOptionFlags(OPTION_LTRIM, false);
  if (HasStatus(OBJECT_SELECTED)) piece->SetStatusFlags(OBJECT_SELECTED, true);
  // Both parts have new ends, so both are rebuilt, and only after the nodes have been attached, so
  // that the links are complete when UpdateFromLinks runs.
  for (CStripFoundation* foundation : {this, piece}) {
    foundation->MakeLeftToRight();
    foundation->RebuildGeometry();
    foundation->UpdateFromLinks();
    foundation->FinishGeometry();
    foundation->RecomputeExtent();
  }
  // An undo record is pushed only on request and only for a window that is a CDrawingWnd. It holds
  // this object's old end and offset, saved before the cut.
  if (flag) {
    if (auto* window = dynamic_cast<CDrawingWnd*>(m_window))
      window->PushUndo(
          new CUndoEndEdit(m_handle, oldEnd, Point2D{node->GetX(), node->GetY()}, m_delta, savedEnd[0], savedEnd[1]));
  }
  return piece;
}

// Stored forms

double CStripFoundation::GetMeasureField(LPCSTR key) const {
  // The table is filled from the members on each call, so the values are current. Keys are
  // compared with case, and an unknown key gives 0, which a caller cannot tell from a measure of
  // 0.
  struct Field {
    LPCSTR key;
    double value;
  };
  const Field fields[] = {
      {"UPPERH1", m_upperH1},
      {"UPPERH2", m_upperH2},
      {"UNDERH1", m_underH1},
      {"UNDERH2", m_underH2},
      {"UPPERTHICKNESS", m_upperThickness},
      {"UNDERTHICKNESS", m_underThickness},
      {"HEIGHT", m_height},
      {"DELTAX0", m_endDelta[0][0]},
      {"DELTAY0", m_endDelta[0][1]},
      {"DELTAX1", m_endDelta[1][0]},
      {"DELTAY1", m_endDelta[1][1]},
  };
  for (const Field& field : fields)
    if (std::strcmp(key, field.key) == 0) return field.value;
  return 0;
}

// The order of these writes is the file format: ReadFoundation reads the same fields in the same
// sequence, so a change to one must be made in the other. The stem width, the offset and the level
// are not in this part.
void CStripFoundation::WriteFoundation(CBinaryFile& stream) const {
  stream.WriteInt(m_innerColor);
  stream.WriteInt(m_outerColor);
  for (double value : {m_upperH1, m_upperH2, m_underH1, m_underH2, m_upperThickness, m_underThickness, m_endDelta[0][0],
                       m_endDelta[0][1], m_endDelta[1][0], m_endDelta[1][1], m_height, m_bentUpAngle, m_bentUpShareMin,
                       m_bentUpShareMax})
    stream.WriteDouble(value);
  stream.WriteLogFont(m_nameFont);
  stream.WriteDouble(m_nameTextHeight);
  stream.WriteInt(m_nameTextColor);
  stream.WriteDouble(m_nameOffset[0]);
  stream.WriteDouble(m_nameOffset[1]);
  stream.WriteString(m_sizeText.c_str());
  stream.WriteLogFont(m_sizeFont);
  stream.WriteDouble(m_sizeTextHeight);
  stream.WriteInt(m_sizeTextColor);
  stream.WriteDouble(m_sizeOffset[0]);
  stream.WriteDouble(m_sizeOffset[1]);
  stream.WriteByte(m_nameOnLeft);
  stream.WriteByte(m_sizeOnLeft);
  stream.WriteByte(m_combined);
  stream.WriteInt(m_combinedPosition);
  stream.WriteString(m_combinedText.c_str());
  m_results.Write(stream);
  m_settlements.Write(stream);
  m_envelope.Write(stream);
  m_rebars.Write(stream);
  WritePointLoads(stream, m_pointLoads);
}

// A template so that the binary stream and the key file go through the same checks. False means
// that a value was refused.
template <typename Stream>
bool CStripFoundation::HoldsSizes(Stream& stream) const {
  // A strip foundation's section, level and bent-up bars as a file brings them are held to what its sheet allows:
  // the grid analysis and the design step through them. A raft's edge, stored alike, has no section of its own; the
  // offsets of the ends of either from their nodes are held to an end's reach.
  if (!HoldsEndOffsets(stream, *this, GetKind())) return false;
  if (GetKind() != KIND_STRIP_FOUNDATION) return true;
  const struct {
    const CSettingsRange& range;
    double value;
  } sizes[] = {{STRIP_UPPER_H1_RANGE, m_upperH1},
               {STRIP_UPPER_H2_RANGE, m_upperH2},
               {STRIP_UPPER_FLANGE_RANGE, m_upperThickness},
               {STRIP_UNDER_H1_RANGE, m_underH1},
               {STRIP_UNDER_H2_RANGE, m_underH2},
               {STRIP_UNDER_FLANGE_RANGE, m_underThickness},
               {STRIP_STEM_WIDTH_RANGE, m_thickness},
               {STRIP_HEIGHT_RANGE, m_height},
               {STRIP_LEVEL_RANGE, m_elevation},
               {BENT_UP_ANGLE_RANGE, m_bentUpAngle},
               {BENT_UP_MIN_RANGE, m_bentUpShareMin},
               {BENT_UP_MAX_RANGE, m_bentUpShareMax}};
  // The first refused value ends the check. The table holds copies, so checking cannot alter the
  // members themselves.
  for (const auto& size : sizes)
    if (!HoldStoredValue(stream, GetHandle(), GetKind(), size.range, size.value)) return false;
  return true;
}

// After the first failed read the && chain skips the remaining reads, so nothing is taken from a
// stream that has lost its place.
bool CStripFoundation::ReadFoundation(CBinaryFile& stream) {
  bool ok = stream.ReadInt(&m_innerColor) && stream.ReadInt(&m_outerColor);
  for (double* value : {&m_upperH1, &m_upperH2, &m_underH1, &m_underH2, &m_upperThickness, &m_underThickness,
                        &m_endDelta[0][0], &m_endDelta[0][1], &m_endDelta[1][0], &m_endDelta[1][1], &m_height,
                        &m_bentUpAngle, &m_bentUpShareMin, &m_bentUpShareMax})
    ok = ok && stream.ReadDouble(value);
  // Checked as soon as the numbers are in, before the texts and results are read; the stem width
  // and level it looks at were not read here and must already be set.
  if (ok && !HoldsSizes(stream)) return false;
  char sizeText[kReadTextSize] = {}, combined[kReadTextSize] = {};
  ok = ok && stream.ReadLogFont(&m_nameFont) && stream.ReadDouble(&m_nameTextHeight) &&
       stream.ReadInt(&m_nameTextColor) && stream.ReadDouble(&m_nameOffset[0]) && stream.ReadDouble(&m_nameOffset[1]) &&
       stream.ReadString(sizeText, kReadTextSize) && stream.ReadLogFont(&m_sizeFont) &&
       stream.ReadDouble(&m_sizeTextHeight) && stream.ReadInt(&m_sizeTextColor) &&
       stream.ReadDouble(&m_sizeOffset[0]) && stream.ReadDouble(&m_sizeOffset[1]) && stream.ReadByte(&m_nameOnLeft) &&
       stream.ReadByte(&m_sizeOnLeft) && stream.ReadByte(&m_combined) && stream.ReadInt(&m_combinedPosition) &&
       stream.ReadString(combined, kReadTextSize);
  // Assigned even after a failure: the buffers start zeroed, so a text that was never reached
  // becomes empty.
  m_sizeText = sizeText;
  m_combinedText = combined;
  ok = ok && m_results.Read(stream) && m_settlements.Read(stream) && m_envelope.Read(stream) && m_rebars.Read(stream);
  return ok && ReadPointLoads(stream, m_pointLoads);
}

// Writes either form or both, depending on which pointers are given. The key form holds the
// section and end offsets beside the base's keys; the analysis results are written by
// WriteFoundation alone.
void CStripFoundation::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    WriteFoundation(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  // A kind without a word has no key form, and nothing is written for it.
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  gpd->WriteDouble("UPPERH1", m_upperH1);
  gpd->WriteDouble("UPPERH2", m_upperH2);
  gpd->WriteDouble("UNDERH1", m_underH1);
  gpd->WriteDouble("UNDERH2", m_underH2);
  gpd->WriteDouble("UPPERTHICKNESS", m_upperThickness);
  gpd->WriteDouble("UNDERTHICKNESS", m_underThickness);
  gpd->WriteDouble("HEIGHT", m_height);
  WriteEndOffsetKeys(*this, *gpd);
  gpd->WriteEnd(word);
}

bool CStripFoundation::ReadKeys(const CGpdFile& stream) {
  // The base's verdict is kept while the remaining keys are read all the same, and it is joined to
  // the result at the end.
  const bool sound = CDrawObject::ReadKeys(stream);
  stream.GetDouble("UPPERH1", &m_upperH1, 0);
  stream.GetDouble("UPPERH2", &m_upperH2, 0);
  stream.GetDouble("UNDERH1", &m_underH1, 0);
  stream.GetDouble("UNDERH2", &m_underH2, 0);
  stream.GetDouble("UPPERTHICKNESS", &m_upperThickness, 0);
  stream.GetDouble("UNDERTHICKNESS", &m_underThickness, 0);
  stream.GetDouble("HEIGHT", &m_height, 0);
  ReadEndOffsetKeys(*this, stream);
  // The same repair as after a binary read: both ends must exist before anything indexes them, and
  // the entered values start from the effective ones.
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
  if (m_pointCount < 2) AddNodePoints(2 - m_pointCount);
  m_enteredDelta = m_delta;
  m_enteredUnderThickness = m_underThickness;
  m_enteredUpperThickness = m_upperThickness;
  // HoldsSizes stands first so that the sizes are checked even when the base part was already
  // found unsound.
  return HoldsSizes(stream) && sound;
}

// Tells whether a panel starts at this foundation's first node and ends, after all its spans, at
// its second. False when either node is missing.
bool CStripFoundation::HasPanelOnTop() const {
  const CNode* start = GetNode(0);
  const CNode* end = GetNode(1);
  if (!start || !end) return false;
  for (int32_t i = 0; i < start->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const auto* panel = dynamic_cast<const CBeam*>(start->MemberAt(NODE_LIST_BEAMS, i));
    // Only a panel whose own first node is the start counts; beams of other subtypes and panels
    // that merely end here are passed over.
    if (!panel || panel->GetSubtype() != BEAM_SUBTYPE_PANEL || panel->GetNode(0) != start) continue;
    // The panel may be split into several spans, so the end of its last span is compared: spans
    // A-B and B-C cover a foundation from A to C.
    const CBeam* last = GetLastSpan(panel);
    if (last && last->GetNode(1) == end) return true;
  }
  return false;
}
