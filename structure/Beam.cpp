// The linear member: construction, defaults, nodes, splitting, point loads and the stored forms.
#include "structure/Beam.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "commands/ObjectEditState.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/ObjectSet.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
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
#include "shell/DrawingWnd.h"
#include "structure/MemberChains.h"
#include "structure/TwoNodeMember.h"

namespace {

// The texts kept beside the record are bounded when they are read back: the longest name, a blank and two numbers.
constexpr int32_t kReadTextSize = ENTITY_ID_SIZE + 24;

}  // namespace

// Implements the two-node member that serves as beam, tie beam, panel or slab edge, told apart by
// kind and subtype. A panel carries the beam kind, so its subtype is tested first when the
// settings block is chosen; LoadDefaults and StoreDefaults both go through that choice. Each end
// has a node id and an offset from the node: Connect records and attaches the nodes, FollowNodes
// moves the ends after them, and SplitAt shares them between two members. The binary form carries
// the whole member and the GPD form a few keys, and both readers check sizes, loads and end
// offsets against the settings' ranges.
CBeamSettings& GetMemberSettingsBlock(const CBeam* member, CObjectSettings& settings) {
  if (member->m_subtype == BEAM_SUBTYPE_PANEL) return settings.m_panel;
  if (member->GetKind() == KIND_TIE_BEAM) return settings.m_tieBeam;
  return settings.m_beam;
}

// Construction

CBeam::CBeam(CDrawingWndModel* window, int32_t kind, int32_t subtype) : CDrawObject(window, 2) {
  m_envelope.Reset();
  m_subtype = subtype;
  SetKind(kind);
  if (subtype == BEAM_SUBTYPE_PANEL) SetDefaultLayer(KIND_PANEL);
  AddNodeIds(2);
  // Runs after the kind and subtype are set, because they select the settings block, and before
  // the switch below, which overrides some of the loaded values.
  LoadDefaults();
  const auto name = [&](const char* format, int32_t counter) {
    char text[ENTITY_ID_SIZE + 16];
    // With a window whose beam counter stands at 5 a beam is named K5; without a window the number
    // is 0.
    std::snprintf(text, sizeof text, format, window ? window->GetNameCounter(counter) : 0);
    SetEntityId(text);
  };
  switch (kind) {
    case KIND_BEAM:
      m_notAllowedWorkingMode = 0;
      name("K%d", COUNTER_BEAM);
      break;
    case KIND_TIE_BEAM:
      m_notAllowedWorkingMode = 1;
      name("BK%d", COUNTER_TIE_BEAM);
      break;
    case KIND_STRUCT_SLAB_EDGE:
      // A slab edge draws its defaults from the beam block, but has no width and no shift from its
      // axis, so both are put back to zero after LoadDefaults.
      m_thickness = 0;
      m_delta = 0;
      m_notAllowedWorkingMode = 0;
      if (g_objectSettings) {
        m_color = g_objectSettings->m_beam.m_color;
        m_height = g_objectSettings->m_beam.m_height;
      }
      break;
    default:
      break;
  }
  // A panel has already passed through the KIND_BEAM case, so its K name and working mode are
  // replaced here. Moving this block above the switch would leave panels named as beams.
  if (subtype == BEAM_SUBTYPE_PANEL) {
    m_notAllowedWorkingMode = 2;
    name("P%d", COUNTER_PANEL);
    m_drawPass = 1;
  }
}

namespace {

// The width and depth a beam, a panel or a tie beam takes from its settings sheet; a slab edge has no section.
struct MemberSizeRanges {
  const CSettingsRange* width;
  const CSettingsRange* depth;
};

// The subtype counts only for the beam kind. Two null pointers mean that the member has no section
// to check, and HoldsSection then accepts it.
MemberSizeRanges SizeRangesOf(int32_t kind, int32_t subtype) {
  if (kind == KIND_TIE_BEAM) return {&TIE_BEAM_WIDTH_RANGE, &TIE_BEAM_DEPTH_RANGE};
  if (kind != KIND_BEAM) return {nullptr, nullptr};
  if (subtype == BEAM_SUBTYPE_PANEL) return {&PANEL_WIDTH_RANGE, &PANEL_DEPTH_RANGE};
  return {&MEMBER_WIDTH_RANGE, &MEMBER_DEPTH_RANGE};
}

// A member's section as a file brings it is held to what its sheet allows: the design and the drawings step
// through it.
template <typename Stream>
bool HoldsSection(Stream& stream, const CBeam& beam) {
  const MemberSizeRanges ranges = SizeRangesOf(beam.GetKind(), beam.GetSubtype());
  // Lets a slab edge through with the zero thickness its constructor gives it.
  if (!ranges.width) return true;
  // A panel is named as one, though it is stored as a beam.
  const int32_t named = beam.GetSubtype() == BEAM_SUBTYPE_PANEL ? int32_t{KIND_PANEL} : beam.GetKind();
  return HoldStoredValue(stream, beam.GetHandle(), named, *ranges.width, beam.m_thickness) &&
         HoldStoredValue(stream, beam.GetHandle(), named, *ranges.depth, beam.m_height);
}

// So are its wall load and its bent-up bars, which the load take-down and the design take (the GPD form carries no
// bent-up bars: the member keeps its settings' own), and its ends' offsets from their nodes, which set its length.
template <typename Stream>
bool HoldsLoadsAndEnds(Stream& stream, const CBeam& beam) {
  const int32_t named = beam.GetSubtype() == BEAM_SUBTYPE_PANEL ? int32_t{KIND_PANEL} : beam.GetKind();
  const auto holds = [&](const CSettingsRange& range, double value) {
    return HoldStoredValue(stream, beam.GetHandle(), named, range, value);
  };
  if (!holds(WALL_LOAD_RANGE, beam.m_wallLoad)) return false;
  if constexpr (std::is_same_v<Stream, CBinaryFile>) {
    // These three fields are read from the binary record just before this check, so they hold the
    // file's values and not the defaults.
    if (!holds(BENT_UP_ANGLE_RANGE, beam.m_bentUpAngle) || !holds(BENT_UP_MIN_RANGE, beam.m_bentUpRatioMin) ||
        !holds(BENT_UP_MAX_RANGE, beam.m_bentUpRatioMax))
      return false;
  }
  return HoldsEndOffsets(stream, beam, named);
}

}  // namespace

CBeam::CBeam(CBinaryFile& stream, CDrawingWndModel* window, int32_t kind) : CDrawObject(window, 0) {
  m_envelope.Reset();
  SetKind(kind);
  // The member's part follows the base part in the stream, so it is read only when the base part
  // came through whole. No defaults are loaded on this path.
  if (ReadBase(stream)) ReadMember(stream);
  // Also done after a failed read: code such as SplitAt indexes the second id without asking for
  // the size.
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
}

CBeam::~CBeam() = default;

// Hands back the object even when its record could not be read to the end; the result of reading
// is not passed on here.
CDrawObject* CBeam::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
  return new CBeam(stream, window, kind);
}

CDrawObject* CBeam::Make(CDrawingWndModel* window, int32_t kind) {
  // Only the slab edge gets a subtype of its own. A panel cannot come from this maker, since it
  // shares KIND_BEAM with the plain beam and is told apart by the subtype.
  return new CBeam(window, kind, kind == KIND_STRUCT_SLAB_EDGE ? BEAM_SUBTYPE_SLAB_EDGE : BEAM_SUBTYPE_BEAM);
}

CDrawObject* CBeam::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t kind, int32_t subtype) {
  // Built with the full defaults first, so whatever the GPD keys do not carry, such as fonts,
  // hatch and bent-up bars, keeps the values of the settings.
  auto* beam = new CBeam(window, kind, subtype);
  beam->ReadKeys(stream);
  return beam;
}

void CBeam::Register() {
  // Panels need no entry, as they are stored under KIND_BEAM. Unregister has to name the same
  // kinds, or a reader would stay behind in the tables.
  for (int32_t kind : {int32_t{KIND_BEAM}, int32_t{KIND_TIE_BEAM}, int32_t{KIND_STRUCT_SLAB_EDGE}}) {
    RegisterObjectReader(kind, Read);
    RegisterObjectMaker(kind, Make);
    RegisterGpdReader(kind, ReadGpd);
  }
}

void CBeam::Unregister() {
  for (int32_t kind : {int32_t{KIND_BEAM}, int32_t{KIND_TIE_BEAM}, int32_t{KIND_STRUCT_SLAB_EDGE}}) {
    RegisterObjectReader(kind, nullptr);
    RegisterObjectMaker(kind, nullptr);
    RegisterGpdReader(kind, nullptr);
  }
}

void CBeam::CopyMemberTo(CBeam* target) const {
  // The base part goes first, then the member's fields one by one. A field added to the class has
  // to be added here too, or clones and the second half of a split member silently keep its
  // default.
  CopyBaseTo(target);
  target->m_height = m_height;
  std::memcpy(target->m_leftFace, m_leftFace, sizeof m_leftFace);
  std::memcpy(target->m_rightFace, m_rightFace, sizeof m_rightFace);
  target->m_defaultDelta = m_defaultDelta;
  target->m_subtype = m_subtype;
  target->m_wallLoad = m_wallLoad;
  target->m_bentUpAngle = m_bentUpAngle;
  target->m_bentUpRatioMin = m_bentUpRatioMin;
  target->m_bentUpRatioMax = m_bentUpRatioMax;
  target->m_gamaI = m_gamaI;
  target->m_gamaJ = m_gamaJ;
  std::memcpy(target->m_loadValues, m_loadValues, sizeof m_loadValues);
  std::memcpy(target->m_designValues, m_designValues, sizeof m_designValues);
  target->m_envelope = m_envelope;
  target->m_rebars = m_rebars;
  target->m_hatchPattern = m_hatchPattern;
  target->m_hatchLineColor = m_hatchLineColor;
  target->m_hatchBackColor = m_hatchBackColor;
  target->m_combinedPlacement = m_combinedPlacement;
  target->m_nameTextHeight = m_nameTextHeight;
  target->m_results = m_results;
  std::memcpy(target->m_textureName, m_textureName, sizeof m_textureName);
  target->m_nameFont = m_nameFont;
  target->m_nameTextColor = m_nameTextColor;
  target->m_sizeFont = m_sizeFont;
  target->m_sizeTextHeight = m_sizeTextHeight;
  target->m_sizeTextColor = m_sizeTextColor;
  std::memcpy(target->m_nameOffset, m_nameOffset, sizeof m_nameOffset);
  std::memcpy(target->m_sizeOffset, m_sizeOffset, sizeof m_sizeOffset);
  target->m_nameOnLeft = m_nameOnLeft;
  target->m_sizeOnLeft = m_sizeOnLeft;
  target->m_together = m_together;
  target->m_namePosition = m_namePosition;
  target->m_sizePosition = m_sizePosition;
  target->m_pointLoads = m_pointLoads;
  target->m_sizeText = m_sizeText;
  target->m_combinedText = m_combinedText;
}

CDrawObject* CBeam::Clone() const {
  // Constructing with the same kind and subtype sets what CopyMemberTo does not list, such as the
  // working mode and a panel's draw pass. The name and the defaults set by the constructor are
  // then overwritten by the copy.
  auto* copy = new CBeam(m_window, m_kind, m_subtype);
  CopyMemberTo(copy);
  return copy;
}

// Defaults

void CBeam::StoreDefaults() {
  if (!g_objectSettings) return;
  // Writes into the shared settings, so members of the same kind made from now on start with this
  // one's values. Name, nodes, loads at points and results are not defaults and stay out.
  CBeamSettings& block = GetMemberSettingsBlock(this, *g_objectSettings);
  block.m_thickness = m_thickness;
  block.m_elevation = m_elevation;
  block.m_delta = m_delta;
  block.m_height = m_height;
  block.m_color = m_color;
  block.m_wallLoad = m_wallLoad;
  block.m_bentUpAngle = m_bentUpAngle;
  block.m_bentUpShareMin = m_bentUpRatioMin;
  block.m_bentUpShareMax = m_bentUpRatioMax;
  block.m_gamaI = m_gamaI;
  block.m_gamaJ = m_gamaJ;
  block.m_doubleBentUp = HasOption(OPTION_CIFT_PILYE) ? 1 : 0;
  block.m_doubleStirrup = HasOption(OPTION_CIFT_ETRIYE) ? 1 : 0;
  block.m_dummy = HasOption(OPTION_DUMMY) ? 1 : 0;
  // Each direction copies as many bytes as its target holds, so the two texture arrays must have
  // the same size. The last byte is then forced to zero, which keeps the text terminated even when
  // the source fills its array.
  std::memcpy(block.m_texture, m_textureName, sizeof block.m_texture);
  block.m_texture[sizeof block.m_texture - 1] = '\0';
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
  block.m_combined = m_together;
  block.m_combinedPosition = m_combinedPlacement;
  block.m_fillPattern = m_hatchPattern;
  block.m_hatchForeColor = m_hatchLineColor;
  block.m_hatchBackColor = m_hatchBackColor;
}

void CBeam::LoadDefaults() {
  if (!g_objectSettings) return;
  const CBeamSettings& block = GetMemberSettingsBlock(this, *g_objectSettings);
  // Taken before the two fields are overwritten, since keeping the edge aligned needs the old
  // shift and width beside the new ones.
  const double oldDelta = m_delta, oldThickness = m_thickness;
  m_thickness = block.m_thickness;
  m_elevation = block.m_elevation;
  m_delta = block.m_delta;
  if (g_keepEdgeAlignment) m_delta = KeepEdgeAlignment(oldDelta, oldThickness, m_delta, m_thickness);
  // Keeps the block's own shift, even where the alignment above has changed m_delta.
  m_defaultDelta = block.m_delta;
  m_height = block.m_height;
  m_color = block.m_color;
  m_wallLoad = block.m_wallLoad;
  m_bentUpAngle = block.m_bentUpAngle;
  m_bentUpRatioMin = block.m_bentUpShareMin;
  m_bentUpRatioMax = block.m_bentUpShareMax;
  m_gamaI = block.m_gamaI;
  m_gamaJ = block.m_gamaJ;
  // The flag is set or cleared to match the block, so an option the member had before does not
  // survive loading defaults that lack it.
  SetOptionFlags(OPTION_CIFT_PILYE, block.m_doubleBentUp != 0);
  SetOptionFlags(OPTION_CIFT_ETRIYE, block.m_doubleStirrup != 0);
  SetOptionFlags(OPTION_DUMMY, block.m_dummy != 0);
  std::memcpy(m_textureName, block.m_texture, sizeof m_textureName);
  m_textureName[sizeof m_textureName - 1] = '\0';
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
  m_together = block.m_combined;
  m_combinedPlacement = block.m_combinedPosition;
  m_hatchPattern = block.m_fillPattern;
  m_hatchLineColor = block.m_hatchForeColor;
  m_hatchBackColor = block.m_hatchBackColor;
}

// Nodes

void CBeam::SnapEndNode(int32_t end) { RecordEndNode(*this, end); }

void CBeam::Connect() {
  if (!m_window) return;
  for (int32_t end = 0; end < 2; ++end) {
    // The end's node is recorded first, because GetNode on the next line looks up what was
    // recorded. An end that has no node is simply not attached.
    SnapEndNode(end);
    if (CNode* node = GetNode(end)) node->Attach(this);
  }
}

void CBeam::Detach() { DetachEndNodes(*this); }

void CBeam::ReconnectNodes() {
  // The old nodes let go of the member before its ends are recorded anew; in the other order a
  // node the member has left could keep it in its list.
  Detach();
  Connect();
}

CDrawObject* CBeam::AddToWindow(CDrawingWndModel* window, int32_t flag) {
  CDrawObject* result = CDrawObject::AddToWindow(window, flag);
  // The base may answer with something other than this object; the nodes are then not linked to a
  // member that was not itself added.
  if (result == this) Connect();
  return result;
}

void CBeam::FollowNodes() {
  if (m_pointCount < 2) return;
  for (int32_t end = 0; end < 2; ++end)
    if (const CNode* node = GetNode(end)) {
      // The offset is added to the node's place: a node at (100, 200) with an end offset of (5, 0)
      // puts the end at (105, 200). An end without a node stays where it is.
      const auto k = static_cast<size_t>(end);
      SetNodeXY(end, node->GetX() + m_endDelta[k][0], node->GetY() + m_endDelta[k][1]);
    }
}

bool CBeam::SnapMidPoint(Point2D& point, bool recordNode) { return SnapAxisMidPoint(*this, point, recordNode); }

bool CBeam::SnapNearestPoint(Point2D& point, bool recordNode) { return SnapNearestOnAxis(*this, point, recordNode); }

bool CBeam::GetSegment(Segment2D& segment) const { return MemberAxis(*this, segment); }

void CBeam::UpdatePoints() {
  BuildOutline();
  // Both ends are attached in a loop of their own before any joint is updated, so that each node's
  // joint and column clipping already finds this member in place.
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) node->Attach(this);
  for (int32_t end = 0; end < 2; ++end)
    if (CNode* node = GetNode(end)) {
      node->UpdateJoints();
      node->ClipMembersAtColumns();
    }
}

// Deletion and splitting

void CBeam::SelectDependents() {
  if (!m_window) return;
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* slab = GetChild(i);
    // Slabs already selected raise no question, so a slab that several selected members share is
    // asked about once.
    if (!slab || slab->GetKind() != KIND_SLAB || slab->HasStatus(OBJECT_SELECTED)) continue;
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s objesi silindiği takdirde %s döşemesi de silinecektir.\n %s objesini silmek istiyor musumuz ?",
                  m_entityId, slab->m_entityId, m_entityId);
    if (ShowMessageText(text, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // The slab's own dependents are dealt with before the slab is marked, and its answer may in
      // turn change the selection.
      slab->SelectDependents();
      slab->SetStatusFlags(OBJECT_SELECTED, true);
    } else {
      // A refusal takes this member out of the selection and ends the questions, as the slab
      // cannot stay without it.
      Deselect(false);
      return;
    }
  }
}

CDrawObject* CBeam::SplitAt(CNode* node, int32_t flag) {
  if (!node || !m_window || m_pointCount < 2) return nullptr;
  // Checked before anything is changed: a slab that hangs on this member refers to it as one edge,
  // so the split is refused with a message.
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (const CDrawObject* child = GetChild(i); child && child->GetKind() == KIND_SLAB) {
      ShowMessageById(IDS_SLAB_LINKED_NOT_SPLIT, MB_ICONINFORMATION);
      return nullptr;
    }
  const auto atPoint = [&](int32_t i) {
    const auto k = static_cast<size_t>(i);
    return NearlyEqual(node->GetX(), m_x[k], GEOM_EPS) && NearlyEqual(node->GetY(), m_y[k], GEOM_EPS);
  };
  // A node lying on an end within GEOM_EPS would leave a piece without length.
  if (atPoint(0) || atPoint(1)) return nullptr;

  CNode* endNode = GetNode(1);
  // The old end and its offset are kept now, because both are overwritten below and are needed for
  // the new piece and for the undo record.
  const Point2D oldEnd{m_x[1], m_y[1]};
  double savedEnd[2] = {m_endDelta[1][0], m_endDelta[1][1]};

  auto* piece = static_cast<CBeam*>(Clone());
  // The clone needs a handle of its own before it enters the object table, and it must not claim
  // the children of the original.
  piece->AssignHandle();
  piece->ClearChildren();
  m_window->GetObjectTable()->Add(piece);
  // A member from (0, 0) to (600, 0) cut at (200, 0) keeps (0, 0) to (200, 0), and the piece takes
  // (200, 0) to (600, 0).
  piece->SetNodeXY(0, node->GetX(), node->GetY());
  piece->SetNodeXY(1, oldEnd.x, oldEnd.y);
  // If the far node cannot be found, its stored id is handed on, so the piece still refers to the
  // same node.
  piece->m_nodeIds = {node->GetId(), endNode ? endNode->GetId() : m_nodeIds[1]};
  // Both halves meet exactly on the node, so the offsets at the cut are zero; the same is done for
  // this member's end below.
  piece->m_endDelta[0][0] = piece->m_endDelta[0][1] = 0;
  SetNodeXY(1, node->GetX(), node->GetY());
  m_nodeIds[1] = node->GetId();
  m_endDelta[1][0] = m_endDelta[1][1] = 0;
  if (endNode) {
    // The far node changes over from this member to the piece; otherwise it would go on listing a
    // member that no longer reaches it.
    endNode->Detach(this);
    endNode->Attach(piece);
  }
  node->Attach(this);
  node->Attach(piece);
  piece->MakeLeftToRight();
  // The ends facing the cut lose their trim flags, as a trim made for the old ends does not apply
  // to the new ones.
  SetOptionFlags(OPTION_RTRIM, false);
  piece->SetOptionFlags(OPTION_LTRIM, false);
  if (HasStatus(OBJECT_SELECTED)) piece->SetStatusFlags(OBJECT_SELECTED, true);

  // Runs once nodes, offsets and flags of both halves are settled, since each half's geometry may
  // depend on the other at the shared node.
  for (CBeam* member : {this, piece}) {
    member->RebuildGeometry();
    member->UpdateFromLinks();
    member->FinishGeometry();
    member->RecomputeExtent();
  }
  if (flag) {
    // An undo record is pushed only if the caller asks for one and the window is a drawing window;
    // a bare model window splits without it.
    if (auto* window = dynamic_cast<CDrawingWnd*>(m_window))
      window->PushUndo(
          new CUndoEndEdit(m_handle, oldEnd, Point2D{node->GetX(), node->GetY()}, m_delta, savedEnd[0], savedEnd[1]));
  }
  MarkMemberSplit();
  return piece;
}

// Point loads

bool CBeam::AddPointLoad(double x, double y, const Segment2D& segment, double value, int32_t loadCase, BYTE kind) {
  Point2D foot{x, y};
  ProjectPointToLine(foot, segment);
  // A distance has no sign, so a foot 20 before the start counts as 20 along the member. One
  // beyond the end is mirrored back: with a length of 500, a foot at 520 becomes 480.
  double d = PointDistance2D(foot, segment.p1);
  const double length = PointDistance2D(segment.p1, segment.p2);
  if (d > length) d = 2 * length - d;
  // A load at the same place, of the same case and kind, is added to instead of stored twice. The
  // tolerance grows with the distance, about 0.00005 at 500, which covers the rounding of the
  // position to float.
  for (BeamPointLoad& load : m_pointLoads)
    if (std::fabs(load.position - d) <= (std::fabs(d) + 1) * 1e-7 && load.loadCase == loadCase && load.kind == kind) {
      // Values are stored with the sign turned: adding 10 and then 5 at one place gives -10 and
      // then -15.
      load.value = static_cast<float>(load.value - value);
      return true;
    }
  try {
    m_pointLoads.push_back(BeamPointLoad{static_cast<float>(d), static_cast<float>(-value), loadCase, kind});
  } catch (const std::bad_alloc&) {
    return false;  // the vector keeps its records when it cannot grow
  }
  return true;
}

bool CBeam::PanelActsAsColumn() const {
  const double length = GetMemberAxisLength(this), t = m_thickness;
  // Without design settings the ratio falls back to 7.
  const double r = g_designSettings ? g_designSettings->m_panel.m_minDimensionRatio : 7;
  const auto atLeast = [](double a, double b) { return a >= b - (std::fabs(b) + 1) * 1e-7; };
  // True only when neither side reaches r times the other. With t = 25 and r = 7 the limit is 175:
  // a length of 150 acts as a column, 200 does not. A length of exactly 175 does not either,
  // because atLeast counts near equality as reached.
  if (atLeast(length, r * t)) return false;
  return !atLeast(t, r * length);
}

// Design values

namespace {

// The rebar integers that hold a panel's wall bars, in the column record's field order.
constexpr int32_t kWallBarIntegers[CColumnRebarRecord::FIELD_COUNT] = {0, 1, 2, 3, 5, 6, 9, 12};

}  // namespace

CColumnDesignRecord CBeam::GetPanelDesign() const {
  CColumnDesignRecord design;
  // A panel keeps its column-like design in the first two envelope slots, where the field names do
  // not match the contents: the second slot's steel, for one, holds the axial force.
  // SetPanelDesign must use the same mapping, and both forms of access share the slots with a
  // beam's envelope.
  const CDesignEntry& first = m_envelope.m_slots[0];
  const CDesignEntry& second = m_envelope.m_slots[1];
  design.m_requiredSteel = first.m_steel;
  design.m_moment1 = first.m_companion;
  design.m_moment2 = first.m_moment;
  design.m_combination = first.m_combination;
  design.m_axialForce = second.m_steel;
  design.m_end = second.m_combination;
  design.m_capacityShear1 = m_designValues[0];
  design.m_capacityShear2 = m_designValues[1];
  return design;
}

void CBeam::SetPanelDesign(const CColumnDesignRecord& design) {
  CDesignEntry& first = m_envelope.m_slots[0];
  CDesignEntry& second = m_envelope.m_slots[1];
  first.m_steel = design.m_requiredSteel;
  first.m_companion = design.m_moment1;
  first.m_moment = design.m_moment2;
  first.m_combination = design.m_combination;
  second.m_steel = design.m_axialForce;
  second.m_combination = design.m_end;
  // The same two numbers hold a span's greatest moment and its position when SetSpanMoments writes
  // them, so they can be read rightly only by knowing whether the member is a panel.
  m_designValues[0] = design.m_capacityShear1;
  m_designValues[1] = design.m_capacityShear2;
}

CColumnRebarRecord CBeam::GetWallBars() const {
  CColumnRebarRecord bars;
  // The bars are scattered over the rebar integers: fields 0 to 3 sit at the same index, while
  // field 4 comes from integer 5 and field 7 from integer 12.
  for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i)
    bars.m_values[static_cast<size_t>(i)] = m_rebars.m_values[static_cast<size_t>(kWallBarIntegers[i])];
  return bars;
}

void CBeam::SetWallBars(const CColumnRebarRecord& bars) {
  // Writes only the integers named in the table; the others, such as integer 4, keep their values.
  for (int32_t i = 0; i < CColumnRebarRecord::FIELD_COUNT; ++i)
    m_rebars.m_values[static_cast<size_t>(kWallBarIntegers[i])] = bars.m_values[static_cast<size_t>(i)];
}

void CBeam::SetSpanMoments(double maxMoment, double position, double zeroFromStart, double zeroFromEnd) {
  // Overwrites what SetPanelDesign stores as capacity shears, so it is meant for members designed
  // as spans. The two zero points go into the load values at 8 and 9.
  m_designValues[0] = maxMoment;
  m_designValues[1] = position;
  m_loadValues[8] = zeroFromStart;
  m_loadValues[9] = zeroFromEnd;
}

// Stored forms

double CBeam::GetMeasureField(LPCSTR key) const {
  struct Field {
    LPCSTR key;
    double value;
  };
  const Field fields[] = {
      {"HEIGHT", m_height},
      {"WALLLOAD", m_wallLoad},
      {"GAMAI", m_gamaI},
      {"GAMAJ", m_gamaJ},
      {"SUBTYPE", double(m_subtype)},
      {"DELTAX0", m_endDelta[0][0]},
      {"DELTAY0", m_endDelta[0][1]},
      {"DELTAX1", m_endDelta[1][0]},
      {"DELTAY1", m_endDelta[1][1]},
  };
  // The comparison is exact and minds case, and the key must not be null. An unknown key gives 0,
  // which cannot be told from a field that holds 0.
  for (const Field& field : fields)
    if (std::strcmp(key, field.key) == 0) return field.value;
  return 0;
}

void CBeam::WriteMember(CBinaryFile& stream) const {
  // The order of these calls is the file format, and ReadMember must follow it step by step. The
  // subtype leads, because the range checks during reading depend on it.
  stream.WriteInt(m_subtype);
  stream.WriteDouble(m_height);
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
  stream.WriteByte(m_together);
  stream.WriteInt(m_combinedPlacement);
  stream.WriteString(m_combinedText.c_str());
  stream.WriteInt(m_hatchLineColor);
  stream.WriteInt(m_hatchBackColor);
  stream.WriteInt(m_hatchPattern);
  stream.WriteString(m_textureName);
  stream.WriteDouble(m_elevation);
  // Ten numbers in a fixed order; the list in ReadMember has to name the same fields in the same
  // order.
  for (double value : {m_wallLoad, m_bentUpAngle, m_bentUpRatioMin, m_bentUpRatioMax, m_gamaI, m_gamaJ,
                       m_endDelta[0][0], m_endDelta[0][1], m_endDelta[1][0], m_endDelta[1][1]})
    stream.WriteDouble(value);
  WritePointLoads(stream, m_pointLoads);
  for (double value : m_loadValues) stream.WriteDouble(value);
  m_results.Write(stream);
  stream.WriteDouble(m_designValues[0]);
  stream.WriteDouble(m_designValues[1]);
  m_envelope.Write(stream);
  m_rebars.Write(stream);
}

bool CBeam::ReadMember(CBinaryFile& stream) {
  char sizeText[kReadTextSize] = {}, combined[kReadTextSize] = {};
  // The chain stops at the first read that fails, so the fields after it keep the values they had.
  bool ok = stream.ReadInt(&m_subtype) && stream.ReadDouble(&m_height) && stream.ReadLogFont(&m_nameFont) &&
            stream.ReadDouble(&m_nameTextHeight) && stream.ReadInt(&m_nameTextColor) &&
            stream.ReadDouble(&m_nameOffset[0]) && stream.ReadDouble(&m_nameOffset[1]) &&
            stream.ReadString(sizeText, kReadTextSize) && stream.ReadLogFont(&m_sizeFont) &&
            stream.ReadDouble(&m_sizeTextHeight) && stream.ReadInt(&m_sizeTextColor) &&
            stream.ReadDouble(&m_sizeOffset[0]) && stream.ReadDouble(&m_sizeOffset[1]) &&
            stream.ReadByte(&m_nameOnLeft) && stream.ReadByte(&m_sizeOnLeft) && stream.ReadByte(&m_together) &&
            stream.ReadInt(&m_combinedPlacement) && stream.ReadString(combined, kReadTextSize) &&
            stream.ReadInt(&m_hatchLineColor) && stream.ReadInt(&m_hatchBackColor) && stream.ReadInt(&m_hatchPattern) &&
            stream.ReadString(m_textureName, BEAM_TEXTURE_NAME_SIZE) && stream.ReadDouble(&m_elevation);
  m_sizeText = sizeText;
  m_combinedText = combined;
  // Width and depth are both known by now, the width from the base part, so a section out of range
  // ends the reading before the rest is taken in.
  if (ok && !HoldsSection(stream, *this)) return false;
  for (double* value : {&m_wallLoad, &m_bentUpAngle, &m_bentUpRatioMin, &m_bentUpRatioMax, &m_gamaI, &m_gamaJ,
                        &m_endDelta[0][0], &m_endDelta[0][1], &m_endDelta[1][0], &m_endDelta[1][1]})
    ok = ok && stream.ReadDouble(value);
  // A failure from any earlier read ends here, before the loads and offsets are checked on values
  // that never arrived.
  if (!ok || !HoldsLoadsAndEnds(stream, *this) || !ReadPointLoads(stream, m_pointLoads)) return false;
  for (double& value : m_loadValues)
    if (!stream.ReadDouble(&value)) return false;
  if (!m_results.Read(stream)) return false;
  return stream.ReadDouble(&m_designValues[0]) && stream.ReadDouble(&m_designValues[1]) && m_envelope.Read(stream) &&
         m_rebars.Read(stream);
}

void CBeam::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The two forms are independent: the caller may pass either stream or both, and a null one is
  // skipped.
  if (binary) {
    WriteBase(*binary);
    WriteMember(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  // A member without a GPD word has no text form and leaves no trace in that file.
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  gpd->WriteInt("SUBTYPE", m_subtype);
  gpd->WriteDouble("HEIGHT", m_height);
  gpd->WriteDouble("WALLLOAD", m_wallLoad);
  gpd->WriteDouble("GAMAI", m_gamaI);
  gpd->WriteDouble("GAMAJ", m_gamaJ);
  WriteEndOffsetKeys(*this, *gpd);
  gpd->WriteEnd(word);
}

bool CBeam::ReadKeys(const CGpdFile& stream) {
  // The base's verdict is kept and only joined in at the end, so the member's own keys are read
  // even when the base part was not sound.
  const bool sound = CDrawObject::ReadKeys(stream);
  // Replaces the subtype given to the constructor, so a record without the key becomes subtype 0.
  // It has to be read before the checks below, which choose their ranges by it.
  m_subtype = 0;
  stream.GetInt("SUBTYPE", &m_subtype);
  stream.GetDouble("HEIGHT", &m_height, 0);
  stream.GetDouble("WALLLOAD", &m_wallLoad, 0);
  stream.GetDouble("GAMAI", &m_gamaI, 0);
  stream.GetDouble("GAMAJ", &m_gamaJ, 0);
  ReadEndOffsetKeys(*this, stream);
  if (m_nodeIds.size() < 2) m_nodeIds.resize(2, 0);
  return HoldsSection(stream, *this) && HoldsLoadsAndEnds(stream, *this) && sound;
}
