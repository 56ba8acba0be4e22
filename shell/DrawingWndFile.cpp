// The drawing window's record in the project file, read with every count checked, its mirror writer, the
// re-linking after a load, and the ceiling view of the formwork-plan working mode.
#include <cstring>
#include <memory>
#include <optional>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/TextUtils.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"

namespace {

// TYPE of the architectural (room) slab, whose edges the ceiling view offers as reference lines.
constexpr int32_t kRoomSlabType = 0;

// A count read from the file is checked here before it sizes anything; minimumBytes is the least
// space one element takes in the record and must not be zero. Dividing the bytes left, instead of
// multiplying the count, cannot overflow. With 100 bytes left and 16 per element the limit is 6,
// so 6 passes and 7 fails. A refused or negative count also fails the stream, not just this call.
bool CountFits(CBinaryFile& stream, int32_t count, int64_t minimumBytes) {
  if (count >= 0 && count <= stream.GetRemaining() / minimumBytes) return true;
  stream.FailRead();
  return false;
}

// WINDOWPLACEMENT as stored: length, flags, show command, minimised position, maximised position, normal rectangle,
// eleven 32-bit values (44 bytes).
bool ReadPlacement(CBinaryFile& stream, WINDOWPLACEMENT& placement) {
  // All eleven values are read before the placement is touched, so a short read leaves it
  // unchanged.
  int32_t v[11];
  for (int32_t& value : v)
    if (!stream.ReadInt(&value)) return false;
  placement.length = static_cast<UINT>(v[0]);
  placement.flags = static_cast<UINT>(v[1]);
  placement.showCmd = static_cast<UINT>(v[2]);
  placement.ptMinPosition = {v[3], v[4]};
  placement.ptMaxPosition = {v[5], v[6]};
  placement.rcNormalPosition = {v[7], v[8], v[9], v[10]};
  return true;
}

// The order must match the indices ReadPlacement uses. Two swapped values would still fill 44
// bytes, so the reader would not notice.
void WritePlacement(CBinaryFile& stream, const WINDOWPLACEMENT& p) {
  const int32_t v[11] = {static_cast<int32_t>(p.length),
                         static_cast<int32_t>(p.flags),
                         static_cast<int32_t>(p.showCmd),
                         p.ptMinPosition.x,
                         p.ptMinPosition.y,
                         p.ptMaxPosition.x,
                         p.ptMaxPosition.y,
                         p.rcNormalPosition.left,
                         p.rcNormalPosition.top,
                         p.rcNormalPosition.right,
                         p.rcNormalPosition.bottom};
  for (int32_t value : v) stream.WriteInt(value);
}

// Stops at the first failed read, with the values before it already stored; the array must have
// room for count doubles.
bool ReadDoubles(CBinaryFile& stream, double* values, int count) {
  for (int i = 0; i < count; ++i)
    if (!stream.ReadDouble(&values[i])) return false;
  return true;
}

void WriteDoubles(CBinaryFile& stream, const double* values, int count) {
  for (int i = 0; i < count; ++i) stream.WriteDouble(values[i]);
}

// The six name counters of the record's second group, in their stored order.
constexpr NameCounter kSecondCounters[6] = {COUNTER_BEAM,     COUNTER_PANEL, COUNTER_STRIP_FOUNDATION,
                                            COUNTER_TIE_BEAM, COUNTER_SLAB,  COUNTER_FOUNDATION_SLAB};

}  // namespace

// The window record, field by field (the writer below is its mirror).
bool CDrawingWnd::LoadContents(CBinaryFile& stream) {
  // Values whose stored order differs from the members' go through locals. The others are read
  // straight into the members, so a false return can leave the window partly loaded.
  double extents[6];
  double viewWindow[4];
  bool ok = stream.ReadInt(&m_ortho) && stream.ReadInt(&m_gridSnap) && ReadDoubles(stream, extents, 6) &&
            ReadDoubles(stream, viewWindow, 4);
  if (!ok) return false;
  // Stored 10, 8, 3, 0, 1, -2 gives X from 0 to 10, Y from 1 to 8 and Z from -2 to 3.
  m_extents = {extents[3], extents[4], extents[0], extents[1]};  // stored maxima first
  m_extentsMaxZ = extents[2];
  m_extentsMinZ = extents[5];
  // Swapping the two halves undoes itself, which is why SaveContents uses the same indices 2, 3,
  // 0, 1.
  m_viewWindow = {viewWindow[2], viewWindow[3], viewWindow[0], viewWindow[1]};  // stored second corner first

  int32_t contourCount = 0;
  // CountFits stands last in the chain so that it judges a count that was really read. Its 16
  // bytes are the two doubles of one point.
  ok = stream.ReadByte(&m_gridShown) && stream.ReadByte(&m_nodeSnap) && stream.ReadByte(&m_advancedSnap) &&
       stream.ReadByte(&m_nodesShown) && stream.ReadInt(&m_pickPixels) && stream.ReadByte(&m_axisBorderShown) &&
       stream.ReadByte(&m_contourShown) && stream.ReadInt(&contourCount) && CountFits(stream, contourCount, 16);
  if (!ok) return false;
  m_contour.assign(static_cast<size_t>(contourCount), Point2D{0.0, 0.0});
  for (Point2D& point : m_contour)
    if (!stream.ReadPoint2(&point)) return false;
  if (!ReadDoubles(stream, m_margins.data(), 4)) return false;
  ComputeLimits();

  // The record holds m_gridShown and m_nodesShown twice. The values read here replace the earlier
  // ones, and both copies must be read to keep the stream in step.
  ok = stream.ReadByte(&m_gridShown) && stream.ReadDouble(&m_gridSpacingY) && stream.ReadDouble(&m_gridSpacingX) &&
       stream.ReadInt(&m_nameCounters[COUNTER_COLUMN]) && stream.ReadInt(&m_nameCounters[COUNTER_WINDOW]) &&
       stream.ReadInt(&m_nameCounters[COUNTER_SINGLE_FOOTING]) && stream.ReadByte(&m_nodesShown) &&
       stream.ReadInt(&m_nodeRadius) && stream.ReadInt(&m_nodeColor) && stream.ReadDouble(&m_nodeJumpFactor) &&
       stream.ReadByte(&m_fastCopy) && stream.ReadByte(&m_columnAxesShown) && stream.ReadInt(&m_columnAxisColor);
  // Once ok is false the short circuit stops further reads, so the loops merely run out and one
  // check after the title is enough.
  for (int32_t& color : m_colors) ok = ok && stream.ReadInt(&color);
  ok = ok && stream.ReadInt(&m_axisNaming.nextNumber) && stream.ReadString(m_axisNaming.name, AXIS_NAME_SIZE) &&
       stream.ReadString(m_axisNaming.suffix, AXIS_NAME_SIZE) && stream.ReadByte(&m_axisNaming.nameIsText) &&
       stream.ReadByte(&m_axisNaming.suffixFlag);
  for (NameCounter counter : kSecondCounters) ok = ok && stream.ReadInt(&m_nameCounters[counter]);
  ok = ok && stream.ReadDouble(&m_axisNaming.offsetDistance) && ReadDoubles(stream, m_axisNaming.lastLine.data(), 4) &&
       stream.ReadByte(&m_reservedFlag) && ReadPlacement(stream, m_placement) && stream.ReadByte(&m_windowOpen) &&
       stream.ReadInt(&m_windowKind);
  char title[DRAWING_TITLE_SIZE];
  ok = ok && stream.ReadString(title, DRAWING_TITLE_SIZE) && stream.ReadInt(&m_linkRepairWord) &&
       stream.ReadBytes(m_displayFlags.m_flags.data(), DISPLAY_FLAG_COUNT);
  if (!ok) return false;
  SetTitle(title);

  // The constructor reads the table and can report failure only through the stream. The window's
  // own table is therefore replaced only after the check, and a half-read one is freed on return.
  auto layers = std::make_unique<CLayerTable>(stream);
  if (stream.HasReadFailed()) return false;
  m_layers = std::move(layers);

  if (!ReadNodes(stream)) return false;
  if (CObjectSet* table = GetObjectTable())
    if (!ReadObjectList(table, nullptr, stream, this, false)) return false;
  // The zoom is only remembered here, not applied. While m_zoomPending is set, SaveContents writes
  // this same rectangle back.
  if (!ReadDoubles(stream, m_pendingZoom.data(), 4)) return false;
  m_zoomPending = 1;

  RelinkAfterLoad();
  if (GetOpenProject()) RegenerateAll();
  return !stream.HasReadFailed();
}

// Fields carry no tags, so position alone identifies them: a field added, dropped or moved here
// needs the same change in LoadContents.
void CDrawingWnd::SaveContents(CBinaryFile& stream) const {
  stream.WriteInt(m_ortho);
  stream.WriteInt(m_gridSnap);
  {
    // The extents follow from the objects, and the view window from looking at them: neither is a change of its own.
    const CViewStateBytes viewState(stream);
    const double extents[6] = {m_extents.maxX, m_extents.maxY, m_extentsMaxZ,
                               m_extents.minX, m_extents.minY, m_extentsMinZ};
    WriteDoubles(stream, extents, 6);
    const double viewWindow[4] = {m_viewWindow[2], m_viewWindow[3], m_viewWindow[0], m_viewWindow[1]};
    WriteDoubles(stream, viewWindow, 4);
  }
  stream.WriteByte(m_gridShown);
  stream.WriteByte(m_nodeSnap);
  stream.WriteByte(m_advancedSnap);
  stream.WriteByte(m_nodesShown);
  stream.WriteInt(m_pickPixels);
  stream.WriteByte(m_axisBorderShown);
  stream.WriteByte(m_contourShown);
  stream.WriteInt(static_cast<int32_t>(m_contour.size()));
  for (const Point2D& point : m_contour) stream.WritePoint2(point);
  WriteDoubles(stream, m_margins.data(), 4);
  // Second copy of the flag, as LoadContents expects; m_nodesShown is repeated below in the same
  // way.
  stream.WriteByte(m_gridShown);
  stream.WriteDouble(m_gridSpacingY);
  stream.WriteDouble(m_gridSpacingX);
  stream.WriteInt(m_nameCounters[COUNTER_COLUMN]);
  stream.WriteInt(m_nameCounters[COUNTER_WINDOW]);
  stream.WriteInt(m_nameCounters[COUNTER_SINGLE_FOOTING]);
  stream.WriteByte(m_nodesShown);
  stream.WriteInt(m_nodeRadius);
  stream.WriteInt(m_nodeColor);
  stream.WriteDouble(m_nodeJumpFactor);
  stream.WriteByte(m_fastCopy);
  stream.WriteByte(m_columnAxesShown);
  stream.WriteInt(m_columnAxisColor);
  for (int32_t color : m_colors) stream.WriteInt(color);
  stream.WriteInt(m_axisNaming.nextNumber);
  stream.WriteString(m_axisNaming.name);
  stream.WriteString(m_axisNaming.suffix);
  stream.WriteByte(m_axisNaming.nameIsText);
  stream.WriteByte(m_axisNaming.suffixFlag);
  // Reader and writer walk the same array, so reordering it changes the file format without
  // upsetting either loop.
  for (NameCounter counter : kSecondCounters) stream.WriteInt(m_nameCounters[counter]);
  stream.WriteDouble(m_axisNaming.offsetDistance);
  WriteDoubles(stream, m_axisNaming.lastLine.data(), 4);
  stream.WriteByte(m_reservedFlag);
  {
    // The placement and the open flag count as view state too. The marker lives until the closing
    // brace, which keeps m_windowKind outside it.
    const CViewStateBytes viewState(stream);
    WritePlacement(stream, m_placement);
    stream.WriteByte(m_windowOpen);
  }
  stream.WriteInt(m_windowKind);
  {
    // A storey's plan is titled after the storey and the plan worked in, both kept elsewhere; a free drawing's
    // title is its own.
    std::optional<CViewStateBytes> derived;
    // The optional lets the marker start on a condition and still last through WriteString; one
    // declared inside the if would end before the title is written.
    if (m_ownerStory) derived.emplace(stream);
    stream.WriteString(m_title);
  }
  stream.WriteInt(m_linkRepairWord);
  stream.WriteBytes(m_displayFlags.m_flags.data(), DISPLAY_FLAG_COUNT);
  m_layers->Save(stream);
  WriteNodes(stream);
  WriteObjectList(GetObjectTable(), nullptr, stream, false);
  const CViewStateBytes viewState(stream);
  // A zoom not yet applied is saved as it was loaded; otherwise the latest history entry is used,
  // so the history must not be empty once nothing is pending.
  const std::array<double, 4>& pending = m_zoomPending ? m_pendingZoom : m_zoomHistory.back().rect;
  WriteDoubles(stream, pending.data(), 4);
}

// Ceiling view

void CDrawingWnd::EnterFormworkMode() {
  if (!m_ownerStory) return;
  char title[RES_STRING_SIZE + STORY_NAME_SIZE];
  // The title shows the ceiling's level: a storey at 3.00 with a height of 2.80 gives 5.80.
  FormatResString(title, sizeof title, IDS_CEILING_TITLE, m_ownerStory->m_name,
                  m_ownerStory->m_elevation + m_ownerStory->m_height);
  SetTitle(title);
  // Emptied first, so entering the mode again does not add the same references twice.
  m_referenceSegments.clear();
  m_referencePoints.clear();
  // References come from the previous storey's window, if there is one, as well as from this one.
  for (CDrawingWnd* window : {GetPrevStoreyWindow(), this}) {
    if (!window) continue;
    ForEach<CDrawObject>(window->GetObjectTable(), [this](CDrawObject* object) {
      if (object->GetKind() == KIND_WALL) CollectWallOutlines(object);
      if (object->GetKind() == KIND_SLAB && object->GetSubtype() == kRoomSlabType) CollectSlabEdges(object);
    });
  }
}

// Coordinates are copied, so the references do not follow a wall that is changed later. Missing
// segments, those with index 0 and missing end nodes are skipped.
void CDrawingWnd::CollectWallOutlines(const CDrawObject* wall) {
  for (int32_t i = 0; i < wall->m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(wall->m_outline->GetAt(i));
    if (s && s->index)
      m_referenceSegments.push_back({s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y});
  }
  for (int32_t end = 0; end < 2; ++end)
    if (const CNode* node = wall->GetNode(end)) m_referencePoints.push_back({node->GetX(), node->GetY()});
}

void CDrawingWnd::CollectSlabEdges(const CDrawObject* slab) {
  const std::vector<Point2D> outline = slab->GetOutlinePoints();
  for (size_t i = 0; i < outline.size(); ++i) {
    const Point2D& a = outline[i];
    // The modulo closes the outline: with four points, the last edge runs from point 3 to point 0.
    // An empty outline never reaches it.
    const Point2D& b = outline[(i + 1) % outline.size()];
    m_referenceSegments.push_back({a.x, a.y, b.x, b.y});
  }
}

// The lists are cleared even for a window without a storey, whose title stays as it is.
void CDrawingWnd::LeaveFormworkMode() {
  if (m_ownerStory) SetTitle(m_ownerStory->m_name);
  m_referenceSegments.clear();
  m_referencePoints.clear();
}
