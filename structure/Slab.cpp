// The slab: construction, defaults, links, net area and dead load, and its binary and GPD forms.
#include "structure/Slab.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/ArcGeometry.h"
#include "foundation/GeometryRecords.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/ElementMeasures.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"
#include "structure/AnalysisServices.h"
#include "structure/BuildingContour.h"

namespace {

// Byte places inside a design strip's record.
constexpr size_t kStripLineAt = 8;
// The places follow from the field sizes: the line's three doubles fill bytes 8 to 31, the
// segment's four doubles 32 to 63, and the two 4-byte fields after them end where the moments
// begin at 72.
constexpr size_t kStripSegmentAt = 32;
constexpr size_t kStripCountAt = 64;
constexpr size_t kStripArrayAt = 68;
// Three doubles of 8 bytes each. It is 64 bits wide so that the division against the remaining
// file length is done in 64 bits.
constexpr int64_t kStripPointSize = 24;
constexpr size_t kStripBarTypeAt = 0;
constexpr size_t kStripShapeAt = 4;
// Moments, steel and required steel are runs of three doubles, 24 bytes each, so they start at 72,
// 96 and 120 and the bar fields at 144.
constexpr size_t kStripMomentsAt = 72;
constexpr size_t kStripSteelAt = 96;
constexpr size_t kStripRequiredAt = 120;
constexpr size_t kStripBarFieldsAt = 144;
// Between 144 and this place lie 24 bytes, which is room for six 4-byte bar fields. The width
// itself takes bytes 168 to 175, so a record must have at least 176.
constexpr size_t kStripWidthAt = 168;
// A plastered wall loses a little of its plaster at the corners it shares.
constexpr double kPlasterShare = 0.95;

// Writes each double's bit pattern lowest byte first, whatever the machine's own byte order. The
// value 1.0 becomes six zero bytes, then F0 and 3F. Going byte by byte also means the place in the
// record needs no alignment.
void PutDoubles(BYTE* at, const double* values, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint64_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof bits);
    for (size_t b = 0; b < 8; ++b) at[8 * i + b] = static_cast<BYTE>(bits >> (8 * b));
  }
}

// The inverse of PutDoubles; the bits are put together as an integer and copied over, so each
// value comes back exactly, infinities included.
void GetDoubles(const BYTE* at, double* values, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    uint64_t bits = 0;
    for (size_t b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(at[8 * i + b]) << (8 * b);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
}

// Lowest byte first, like the doubles: 258 is stored as 02 01 00 00. The unsigned copy makes the
// shifts well defined for negative values, and -1 becomes four bytes of FF.
void PutInt(BYTE* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t b = 0; b < 4; ++b) at[b] = static_cast<BYTE>(bits >> (8 * b));
}

int32_t GetInt(const BYTE* at) {
  uint32_t bits = 0;
  for (size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(at[b]) << (8 * b);
  return static_cast<int32_t>(bits);
}

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid.
const CSlabDesignSettings& DefaultDesignSettings() {
  static const CSlabDesignSettings defaults;
  return defaults;
}

}  // namespace

// Design strips

Line2D CSlabStrip::GetLine() const {
  // The strip keeps its numbers only in the raw record; the getters decode them on each call and
  // the setters encode them back, so there is no second copy to keep in step.
  double v[3];
  GetDoubles(record.data() + kStripLineAt, v, 3);
  return Line2D{v[0], v[1], v[2]};
}

void CSlabStrip::SetLine(const Line2D& line) {
  const double v[3] = {line.a, line.b, line.c};
  PutDoubles(record.data() + kStripLineAt, v, 3);
}

Segment2D CSlabStrip::GetSegment() const {
  double v[4];
  GetDoubles(record.data() + kStripSegmentAt, v, 4);
  // The order in the record is x and y of the first end, then x and y of the second, as SetSegment
  // writes them.
  return Segment2D{{v[0], v[1]}, {v[2], v[3]}};
}

void CSlabStrip::SetSegment(const Segment2D& segment) {
  const double v[4] = {segment.p1.x, segment.p1.y, segment.p2.x, segment.p2.y};
  PutDoubles(record.data() + kStripSegmentAt, v, 4);
}

int32_t CSlabStrip::GetBarType() const { return GetInt(record.data() + kStripBarTypeAt); }
void CSlabStrip::SetBarType(int32_t type) { PutInt(record.data() + kStripBarTypeAt, type); }
int32_t CSlabStrip::GetWorkingShape() const { return GetInt(record.data() + kStripShapeAt); }
void CSlabStrip::SetWorkingShape(int32_t shape) { PutInt(record.data() + kStripShapeAt, shape); }

namespace {

// The three doubles of a place (start, end, span) in a run of them from `at`.
double PlaceValue(const CSlabStrip& strip, size_t at, int32_t place) {
  // The place must be 0, 1 or 2 and is not checked. Place 3 of the moments would be byte 72 + 24 =
  // 96, which is already the first steel value.
  double value = 0;
  GetDoubles(strip.record.data() + at + 8 * static_cast<size_t>(place), &value, 1);
  return value;
}

void SetPlaceValue(CSlabStrip& strip, size_t at, int32_t place, double value) {
  PutDoubles(strip.record.data() + at + 8 * static_cast<size_t>(place), &value, 1);
}

}  // namespace

double CSlabStrip::GetMoment(int32_t place) const { return PlaceValue(*this, kStripMomentsAt, place); }
void CSlabStrip::SetMoment(int32_t place, double moment) { SetPlaceValue(*this, kStripMomentsAt, place, moment); }
double CSlabStrip::GetSteel(int32_t place) const { return PlaceValue(*this, kStripSteelAt, place); }
void CSlabStrip::SetSteel(int32_t place, double steel) { SetPlaceValue(*this, kStripSteelAt, place, steel); }
double CSlabStrip::GetRequiredSteel(int32_t place) const { return PlaceValue(*this, kStripRequiredAt, place); }
void CSlabStrip::SetRequiredSteel(int32_t place, double steel) { SetPlaceValue(*this, kStripRequiredAt, place, steel); }

int32_t CSlabStrip::GetBarField(int32_t index) const {
  // The index must be 0 to 5. Index 6 would be byte 144 + 24 = 168, where the valid width begins.
  return GetInt(record.data() + kStripBarFieldsAt + 4 * static_cast<size_t>(index));
}

void CSlabStrip::SetBarField(int32_t index, int32_t value) {
  PutInt(record.data() + kStripBarFieldsAt + 4 * static_cast<size_t>(index), value);
}

double CSlabStrip::GetValidWidth() const {
  double value = 0;
  GetDoubles(record.data() + kStripWidthAt, &value, 1);
  return value;
}

void CSlabStrip::SetValidWidth(double width) { PutDoubles(record.data() + kStripWidthAt, &width, 1); }

// Construction

CSlab::CSlab(CDrawingWndModel* window, int32_t type) : CDrawObject(window, 1), m_type(type) {
  SetKind(KIND_SLAB);
  m_drawPass = 2;
  char name[ENTITY_ID_SIZE + 16] = "";
  if (type == SLAB_TYPE_FLOOR) {
    // The number comes from the window's slab counter, so a counter of 7 names the slab D7. Rafts
    // use a separate counter and the prefix RD. Without a window the number is 0.
    std::snprintf(name, sizeof name, "D%d", window ? window->GetNameCounter(COUNTER_SLAB) : 0);
    m_notAllowedWorkingMode = 0;
  } else {
    if (type == SLAB_TYPE_RAFT)
      std::snprintf(name, sizeof name, "RD%d", window ? window->GetNameCounter(COUNTER_FOUNDATION_SLAB) : 0);
    m_notAllowedWorkingMode = 1;
  }
  SetEntityId(name);
  // Both fonts are set before the defaults are loaded, because LoadDefaults gives a floor or a
  // raft only the name font, and neither font when there are no object settings.
  InitDefaultLogFont(m_nameFont);
  InitDefaultLogFont(m_areaFont);
  // Needs m_type already set, since the type selects the block of defaults; the initialiser list
  // has done that.
  LoadDefaults();
}

// Builds a slab from the binary form. The type given here holds only until ReadBody has read the
// stored one, and the user's defaults are not loaded.
CSlab::CSlab(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0), m_type(SLAB_TYPE_FLOOR) {
  SetKind(KIND_SLAB);
  InitDefaultLogFont(m_nameFont);
  InitDefaultLogFont(m_areaFont);
  // The body follows the base in the stream, so it can be read only if the base was read
  // completely.
  if (ReadBase(stream)) ReadBody(stream);
}

CSlab::~CSlab() = default;

// Hands back an object even when the reading stopped early, because the constructor has no result
// to return. A count that ReadBody refuses is marked on the stream itself.
CDrawObject* CSlab::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) { return new CSlab(stream, window); }

CDrawObject* CSlab::Make(CDrawingWndModel* window, int32_t) { return new CSlab(window, SLAB_TYPE_FLOOR); }

CDrawObject* CSlab::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t subtype) {
  // The subtype becomes the slab's type here, because ReadKeys does not read the TYPE key. It also
  // decides which defaults the constructor loads before the keys are read over them.
  auto* slab = new CSlab(window, subtype);
  slab->ReadKeys(stream);
  return slab;
}

// Connects the slab kind to its three creators: from a binary stream, new, and from a GPD block.
// Unregister clears the same three, so a new one belongs in both.
void CSlab::Register() {
  RegisterObjectReader(KIND_SLAB, Read);
  RegisterObjectMaker(KIND_SLAB, Make);
  RegisterGpdReader(KIND_SLAB, ReadGpd);
}

void CSlab::Unregister() {
  RegisterObjectReader(KIND_SLAB, nullptr);
  RegisterObjectMaker(KIND_SLAB, nullptr);
  RegisterGpdReader(KIND_SLAB, nullptr);
}

// Gives a usable block in every case: the built-in defaults when no design settings are loaded,
// the raft's block for a raft, and the slab block for anything else, a null slab included.
const CSlabDesignSettings& CSlab::GetDesignSettings(const CDrawObject* slab) {
  if (!g_designSettings) return DefaultDesignSettings();
  return slab && slab->GetSubtype() == SLAB_TYPE_RAFT ? g_designSettings->m_raft : g_designSettings->m_slab;
}

// True for floor slabs only; rafts and rooms have the same kind and differ by subtype. A null
// object gives false.
bool CSlab::IsTypeOne(const CDrawObject* object) {
  return object && object->GetKind() == KIND_SLAB && object->GetSubtype() == SLAB_TYPE_FLOOR;
}

// Copies field by field, so a member added to the class must be added here too, or a clone keeps
// the value its constructor gave it.
void CSlab::CopySlabTo(CSlab* target) const {
  CopyBaseTo(target);
  target->m_type = m_type;
  target->m_construction = m_construction;
  target->m_area = m_area;
  std::memcpy(target->m_texture, m_texture, sizeof m_texture);
  target->m_textLocation = m_textLocation;
  target->m_referenceSide = m_referenceSide;
  target->m_nameColor = m_nameColor;
  target->m_nameFont = m_nameFont;
  target->m_nameHeight = m_nameHeight;
  target->m_areaHeight = m_areaHeight;
  target->m_nameAreaDistance = m_nameAreaDistance;
  target->m_areaFont = m_areaFont;
  target->m_areaColor = m_areaColor;
  std::memcpy(target->m_material, m_material, sizeof m_material);
  target->m_subtractPlaster = m_subtractPlaster;
  std::memcpy(target->m_ribTypicalCount, m_ribTypicalCount, sizeof m_ribTypicalCount);
  std::memcpy(target->m_waffleTypicalCount, m_waffleTypicalCount, sizeof m_waffleTypicalCount);
  target->m_deadLoad = m_deadLoad;
  target->m_liveLoad = m_liveLoad;
  target->m_finishLoad = m_finishLoad;
  target->m_circleColor = m_circleColor;
  target->m_parameterColor = m_parameterColor;
  target->m_ribColor = m_ribColor;
  target->m_waffleColor = m_waffleColor;
  std::memcpy(target->m_typicalRib, m_typicalRib, sizeof m_typicalRib);
  target->m_typicalWaffleX = m_typicalWaffleX;
  target->m_typicalWaffleY = m_typicalWaffleY;
  std::memcpy(target->m_rib, m_rib, sizeof m_rib);
  std::memcpy(target->m_waffle, m_waffle, sizeof m_waffle);
  target->m_finiteWidth = m_finiteWidth;
  target->m_drawStrips = m_drawStrips;
  target->m_circleDiameter = m_circleDiameter;
  target->m_joistRecords = m_joistRecords;
  // Copying the vector copies each strip's record and its points, so the two slabs share no strip
  // data afterwards.
  target->m_strips = m_strips;
  target->m_referenceLine[0] = m_referenceLine[0];
  target->m_referenceLine[1] = m_referenceLine[1];
  target->m_referenceMember[0] = m_referenceMember[0];
  target->m_referenceMember[1] = m_referenceMember[1];
  target->m_drawText = m_drawText;
}

CDrawObject* CSlab::Clone() const {
  // The constructor first gives the copy a counter name and the current defaults; CopySlabTo then
  // puts this slab's values over them. The caller receives a new object made with new.
  auto* copy = new CSlab(m_window, m_type);
  CopySlabTo(copy);
  return copy;
}

// Defaults

void CSlab::StoreDefaults() {
  // Makes this slab's properties the defaults for the next ones; LoadDefaults is its counterpart,
  // and the two must cover the same fields. Without object settings there is nowhere to store
  // them.
  if (!g_objectSettings) return;
  if (m_type == SLAB_TYPE_ROOM) {
    CRoomSlabSettings& s = g_objectSettings->m_roomSlab;
    s.m_color = m_color;
    s.m_thickness = m_thickness;
    s.m_elevation = m_elevation;
    SetSettingsText(s.m_text, m_texture);
    s.m_nameHeight = m_nameHeight;
    s.m_areaHeight = m_areaHeight;
    s.m_nameAreaDistance = m_nameAreaDistance;
    s.m_nameFont = m_nameFont;
    s.m_areaFont = m_areaFont;
    s.m_nameColor = m_nameColor;
    s.m_areaColor = m_areaColor;
    SetSettingsText(s.m_material, m_material);
    s.m_subtractPlaster = m_subtractPlaster;
    s.m_drawText = m_drawText;
    return;
  }
  // Floors and rafts share this block, so storing the defaults from a raft also changes what the
  // next floor starts with.
  CSlabSettings& s = g_objectSettings->m_slab;
  s.m_color = m_color;
  s.m_nameColor = m_nameColor;
  s.m_nameFont = m_nameFont;
  s.m_thickness = m_thickness;
  s.m_elevation = m_elevation;
  // The size is that of the target here and of the slab's own array in LoadDefaults, so the two
  // arrays must stay equally long.
  std::memcpy(s.m_rib, m_rib, sizeof s.m_rib);
  std::memcpy(s.m_waffle, m_waffle, sizeof s.m_waffle);
  s.m_ribColor = m_ribColor;
  s.m_waffleColor = m_waffleColor;
  s.m_typicalRib1 = m_typicalRib[0];
  s.m_typicalRib2 = m_typicalRib[1];
  s.m_typicalWaffleX = m_typicalWaffleX;
  s.m_typicalWaffleY = m_typicalWaffleY;
  s.m_ribTypical1Count = m_ribTypicalCount[0];
  s.m_ribTypical2Count = m_ribTypicalCount[1];
  s.m_waffleTypical1Count = m_waffleTypicalCount[0];
  s.m_waffleTypical2Count = m_waffleTypicalCount[1];
  s.m_finiteWidth = m_finiteWidth;
  // The record keeps the switch in a byte: the value is cut, as the sheet's check box shows it.
  s.m_drawStrips = static_cast<BYTE>(
      std::isfinite(m_drawStrips) && m_drawStrips >= 1 && m_drawStrips < 256 ? static_cast<int32_t>(m_drawStrips) : 0);
  s.m_finishLoad = m_finishLoad;
  s.m_liveLoad = m_liveLoad;
  SetSettingsText(s.m_texture, m_texture);
  s.m_circleDiameter = m_circleDiameter;
  s.m_circleColor = m_circleColor;
  s.m_parameterColor = m_parameterColor;
  s.m_drawText = m_drawText;
}

// Called at the end of the constructor for new slabs. A room takes its values from the room block
// and returns; every other type takes them from the slab block.
void CSlab::LoadDefaults() {
  if (!g_objectSettings) return;
  if (m_type == SLAB_TYPE_ROOM) {
    const CRoomSlabSettings& s = g_objectSettings->m_roomSlab;
    m_color = s.m_color;
    m_thickness = s.m_thickness;
    m_elevation = s.m_elevation;
    SetSettingsText(m_texture, s.m_text);
    m_nameHeight = s.m_nameHeight;
    m_areaHeight = s.m_areaHeight;
    m_nameAreaDistance = s.m_nameAreaDistance;
    m_nameFont = s.m_nameFont;
    m_areaFont = s.m_areaFont;
    m_nameColor = s.m_nameColor;
    m_areaColor = s.m_areaColor;
    SetSettingsText(m_material, s.m_material);
    m_subtractPlaster = s.m_subtractPlaster;
    m_drawText = s.m_drawText;
    return;
  }
  const CSlabSettings& s = g_objectSettings->m_slab;
  m_color = s.m_color;
  m_nameColor = s.m_nameColor;
  m_nameFont = s.m_nameFont;
  m_thickness = s.m_thickness;
  m_elevation = s.m_elevation;
  std::memcpy(m_rib, s.m_rib, sizeof m_rib);
  std::memcpy(m_waffle, s.m_waffle, sizeof m_waffle);
  m_ribColor = s.m_ribColor;
  m_waffleColor = s.m_waffleColor;
  m_typicalRib[0] = s.m_typicalRib1;
  m_typicalRib[1] = s.m_typicalRib2;
  m_typicalWaffleX = s.m_typicalWaffleX;
  m_typicalWaffleY = s.m_typicalWaffleY;
  m_ribTypicalCount[0] = s.m_ribTypical1Count;
  m_ribTypicalCount[1] = s.m_ribTypical2Count;
  m_waffleTypicalCount[0] = s.m_waffleTypical1Count;
  m_waffleTypicalCount[1] = s.m_waffleTypical2Count;
  m_finiteWidth = s.m_finiteWidth;
  // A stored byte comes back as exactly 1.0 or 0.0. A slab with 1.9 is stored as 1 and loads as
  // 1.0; one with 0.5, 300 or a value that is not a number is stored as 0.
  m_drawStrips = s.m_drawStrips ? 1.0 : 0.0;
  m_finishLoad = s.m_finishLoad;
  m_liveLoad = s.m_liveLoad;
  SetSettingsText(m_texture, s.m_texture);
  m_circleDiameter = s.m_circleDiameter;
  m_circleColor = s.m_circleColor;
  m_parameterColor = s.m_parameterColor;
  m_drawText = s.m_drawText;
}

// Links

void CSlab::Connect() {
  // The slab already knows its parents; this enters it in each parent's list of children. Empty
  // parent places are skipped.
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->AddChild(this);
}

// Undoes Connect by taking the slab out of each parent's children; the slab's own list of parents
// is left as it is.
void CSlab::Detach() {
  for (int32_t i = 0; i < GetParentCount(); ++i)
    if (CDrawObject* parent = GetParent(i)) parent->RemoveChild(this);
}

// Marks the direct children as selected and goes no deeper.
void CSlab::SelectDependents() {
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (CDrawObject* child = GetChild(i)) child->SetStatusFlags(OBJECT_SELECTED, true);
}

// Area and loads

std::vector<Point2D> CSlab::ClosedOutline() const {
  std::vector<Point2D> points = GetOutlinePoints();
  // Repeats the first point at the end, so that the last edge is part of the list given to
  // PolygonArea. An empty outline stays empty, as it has no first point to repeat.
  if (!points.empty()) points.push_back(points.front());
  return points;
}

// Measures the polygon through the nodes of the surrounding members, not the slab's own outline,
// and subtracts no holes or plaster. It stores its result in m_area, as ComputeArea does, so the
// later call of the two decides what the slab holds.
double CSlab::ComputeAxisArea() {
  // Fetches a member's two end nodes and returns false when the member or either node is missing;
  // such a member adds no points.
  const auto ends = [](const CDrawObject* member, Point2D& start, Point2D& end) {
    const CNode* a = member ? member->GetNode(0) : nullptr;
    const CNode* b = member ? member->GetNode(1) : nullptr;
    if (!a || !b) return false;
    start = {a->GetX(), a->GetY()};
    end = {b->GetX(), b->GetY()};
    return true;
  };
  std::vector<Point2D> points;
  const int32_t n = GetParentCount();
  for (int32_t i = 0; i < n; ++i) {
    // Take members (0,0)-(4,0), (4,3)-(4,0), (4,3)-(0,3) and (0,3)-(0,0). The second starts where
    // the third does, so it is turned round. The points become (0,0), (4,0), (4,3), (0,3), which
    // enclose 12.
    Point2D start{}, end{}, nextStart{}, nextEnd{};
    if (!ends(GetParent(i), start, end)) continue;
    // A member drawn against the walk starts where the next member meets it.
    if (ends(GetParent((i + 1) % n), nextStart, nextEnd) &&
        (PointsEqual2D(start, nextStart) || PointsEqual2D(start, nextEnd)))
      std::swap(start, end);
    // Neighbours share a corner, so a point already in the list is left out and each corner counts
    // once.
    for (const Point2D& p : {start, end})
      if (!AnyPointEquals(points.data(), static_cast<int32_t>(points.size()), p)) points.push_back(p);
  }
  m_area = ClosedPolygonArea(points.data(), static_cast<int32_t>(points.size()));
  return m_area;
}

double CSlab::ComputeArea() {
  // A slab without outline points has no area; returning here also keeps the hole and plaster
  // deductions from making it negative.
  if (m_pointCount <= 0) {
    m_area = 0;
    return m_area;
  }
  std::vector<Point2D> outline = ClosedOutline();
  // The sign of a polygon's area depends on the direction it is walked in, so the absolute value
  // is taken here and for each hole, and the subtraction works for either direction.
  double area = std::fabs(PolygonArea(outline.data(), static_cast<int32_t>(outline.size())));
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    const CDrawObject* hole = GetChild(i);
    // Children can be of other kinds too; only holes with points are subtracted. The test for
    // points also guards the use of the first point below.
    if (!hole || hole->GetKind() != KIND_SLAB_HOLE || hole->GetPointCount() <= 0) continue;
    std::vector<Point2D> points = hole->GetOutlinePoints();
    points.push_back(points.front());
    area -= std::fabs(PolygonArea(points.data(), static_cast<int32_t>(points.size())));
  }
  // Only a room with the switch set loses its walls' plaster. Its parents are searched for walls,
  // and parents of another kind are passed over.
  if (m_type == SLAB_TYPE_ROOM && m_subtractPlaster) {
    for (int32_t i = 0; i < GetParentCount(); ++i) {
      const CDrawObject* wall = GetParent(i);
      if (!wall || wall->GetKind() != KIND_WALL || wall->GetPointCount() < 2) continue;
      const double plaster = wall->GetMeasureField("PLASTERTHICK");
      // Written as a negated comparison so that a thickness that is not a number is skipped
      // together with one of practically zero.
      if (!(std::fabs(plaster) > 1e-7)) continue;
      const double length = std::hypot(wall->m_x[1] - wall->m_x[0], wall->m_y[1] - wall->m_y[0]);
      // A wall 4 long with plaster 0.02 thick takes 0.95 * 4 * 0.02 = 0.076, so a room of 12 comes
      // to 11.924.
      area -= kPlasterShare * length * plaster;
    }
  }
  m_area = area;
  return m_area;
}

// Computes the load of floors only; a raft or a room gets its stored load back unchanged.
int32_t CSlab::UpdateDeadLoad() {
  if (m_type != SLAB_TYPE_FLOOR) return m_deadLoad;
  const double weight = g_designSettings ? g_designSettings->m_project.m_concreteWeight : 2.5;
  // With the weight 2.5, a thickness of 0.125 and a finish load of 150 this is 312.5 + 150 =
  // 462.5, and the conversion below cuts it to 462.
  const double load = weight * 1000 * m_thickness + m_finishLoad;
  // A value no integer holds leaves the load as it was.
  if (std::isfinite(load) && std::fabs(load) < 2147483647.0) m_deadLoad = static_cast<int32_t>(load);
  return m_deadLoad;
}

// Rooms are not structural and are left out; other slabs are handed to the analysis service, which
// may change this object.
void CSlab::Analyse() {
  if (m_type == SLAB_TYPE_ROOM) return;
  AnalysisServices().AnalyseSlab(*this);
}

// Accepts 0 and 1. For any other number it returns false and leaves the caller's line untouched.
bool CSlab::GetDirectionLine(int32_t which, Line2D& line) const {
  if (which < 0 || which > 1) return false;
  line = m_referenceLine[which];
  return true;
}

double CSlab::GetMeasureField(LPCSTR key) const {
  struct Field {
    LPCSTR key;
    double value;
  };
  // The table is built anew on each call, so it holds the current values. The integers are widened
  // to double, which represents every 32-bit integer exactly.
  const Field fields[] = {
      {"TYPE", double(m_type)},
      {"CONSTRUCTION", double(m_construction)},
      {"REFSIDE", double(m_referenceSide)},
      {"DEADLOAD", double(m_deadLoad)},
      {"LIVELOAD", double(m_liveLoad)},
      {"EXTRADEADLOAD", double(m_finishLoad)},
      {"NERVURD1", m_rib[0]},
      {"NERVURD2", m_rib[1]},
      {"NERVURW", m_rib[2]},
      {"NERVURH", m_rib[3]},
      {"CASETTED1A", m_waffle[0]},
      {"CASETTED1B", m_waffle[1]},
      {"CASETTED2A", m_waffle[2]},
      {"CASETTED2B", m_waffle[3]},
      {"CASETTEWA", m_waffle[4]},
      {"CASETTEWB", m_waffle[5]},
      {"CASETTEH", m_waffle[6]},
      {"TYPICALNERVUR1", double(m_typicalRib[0])},
      {"TYPICALNERVUR2", double(m_typicalRib[1])},
      {"TYPICALCASETTEX", double(m_typicalWaffleX)},
      {"TYPICALCASETTEY", double(m_typicalWaffleY)},
      {"NERTYP1C", double(m_ribTypicalCount[0])},
      {"NERTYP2C", double(m_ribTypicalCount[1])},
      {"CASTYP1C", double(m_waffleTypicalCount[0])},
      {"CASTYP2C", double(m_waffleTypicalCount[1])},
      {"FINITEW", m_finiteWidth},
      {"CIRCLEDIAMETER", m_circleDiameter},
      {"NAMEH", m_nameHeight},
      {"AREAH", m_areaHeight},
      {"NAME_AREA_DIST", m_nameAreaDistance},
  };
  for (const Field& field : fields)
    if (std::strcmp(key, field.key) == 0) return field.value;
  // An unknown key gives 0, which a caller cannot tell from a field whose value is 0. The key
  // itself must not be null, as strcmp reads it.
  return 0;
}

// Binary form

void CSlab::WriteBody(CBinaryFile& stream) const {
  // The binary form has no field names, so ReadBody must read exactly this order and these types.
  // Any change here needs the same change there.
  stream.WriteInt(m_type);
  stream.WriteInt(m_construction);
  stream.WriteInt(m_referenceSide);
  stream.WriteDouble(m_area);
  stream.WriteString(m_texture);
  stream.WritePoint2(m_textLocation);
  stream.WriteDouble(m_nameHeight);
  stream.WriteDouble(m_areaHeight);
  stream.WriteDouble(m_nameAreaDistance);
  stream.WriteLogFont(m_nameFont);
  stream.WriteLogFont(m_areaFont);
  stream.WriteInt(m_nameColor);
  stream.WriteInt(m_areaColor);
  stream.WriteString(m_material);
  stream.WriteByte(m_subtractPlaster);
  stream.WriteDouble(m_circleDiameter);
  stream.WriteInt(m_circleColor);
  stream.WriteInt(m_parameterColor);
  stream.WriteInt(m_deadLoad);
  stream.WriteInt(m_liveLoad);
  stream.WriteInt(m_finishLoad);
  // The array lengths are not written, so they are part of the format: a longer array would shift
  // everything that follows it.
  for (double value : m_rib) stream.WriteDouble(value);
  for (double value : m_waffle) stream.WriteDouble(value);
  for (int32_t value :
       {m_ribColor, m_waffleColor, m_typicalRib[0], m_typicalRib[1], m_typicalWaffleX, m_typicalWaffleY})
    stream.WriteInt(value);
  stream.WriteDouble(m_finiteWidth);
  stream.WriteDouble(m_drawStrips);
  stream.WriteByte(m_drawText);
  for (int32_t value : {m_ribTypicalCount[0], m_ribTypicalCount[1], m_waffleTypicalCount[0], m_waffleTypicalCount[1]})
    stream.WriteInt(value);
  for (const Line2D& line : m_referenceLine) {
    stream.WriteDouble(line.a);
    stream.WriteDouble(line.b);
    stream.WriteDouble(line.c);
  }
  stream.WriteInt(m_referenceMember[0]);
  stream.WriteInt(m_referenceMember[1]);
  // Joists and strips vary in number, so each list is preceded by its count, which ReadBody checks
  // against the bytes left.
  stream.WriteInt(static_cast<int32_t>(m_joistRecords.size()));
  for (const auto& record : m_joistRecords) stream.WriteBytes(record.data(), SLAB_JOIST_RECORD_SIZE);
  stream.WriteInt(static_cast<int32_t>(m_strips.size()));
  for (const CSlabStrip& strip : m_strips) {
    // The count follows the points the strip holds, and no address ever reaches a file.
    std::array<BYTE, SLAB_STRIP_RECORD_SIZE> record = strip.record;
    PutInt(record.data() + kStripCountAt, static_cast<int32_t>(strip.points.size()));
    PutInt(record.data() + kStripArrayAt, 0);
    // The record goes out from the local copy, so the strip itself stays unchanged and this method
    // can be const. Its points follow directly, as many as the count inside the record says.
    stream.WriteBytes(record.data(), SLAB_STRIP_RECORD_SIZE);
    for (const Point3D& point : strip.points) stream.WritePoint3(point);
  }
}

// Serves both forms: ReadBody passes the binary stream and ReadKeys the GPD one. The slab's type
// and loads must be read before the call, because the type decides which values are held to a
// range.
template <typename Stream>
bool CSlab::HoldsSheetValues(Stream& stream) const {
  // A structural slab's thickness and finish load as a file brings them are held to what its sheet allows, and a
  // floor's live load too; a raft's live load is what the foundation analysis spread over it, and a room's floor is
  // architecture's own.
  if (m_type != SLAB_TYPE_FLOOR && m_type != SLAB_TYPE_RAFT) return true;
  // The checks run in this order and stop at the first that fails, so the later values are then
  // not looked at.
  return HoldStoredValue(stream, GetHandle(), GetKind(), SLAB_THICKNESS_RANGE, m_thickness) &&
         HoldStoredValue(stream, GetHandle(), GetKind(), SLAB_FINISH_LOAD_RANGE, m_finishLoad) &&
         (m_type != SLAB_TYPE_FLOOR ||
          HoldStoredValue(stream, GetHandle(), GetKind(), SLAB_LIVE_LOAD_RANGE, m_liveLoad));
}

// Reads what WriteBody wrote. On failure the simple fields may already hold new values, while each
// of the two lists is replaced only once it has been read in full.
bool CSlab::ReadBody(CBinaryFile& stream) {
  // Read into a local first, so that the slab's type changes only when the whole first group has
  // arrived.
  int32_t type = 0;
  bool ok = stream.ReadInt(&type) && stream.ReadInt(&m_construction) && stream.ReadInt(&m_referenceSide) &&
            stream.ReadDouble(&m_area) && stream.ReadString(m_texture, SLAB_TEXTURE_SIZE) &&
            stream.ReadPoint2(&m_textLocation) && stream.ReadDouble(&m_nameHeight) &&
            stream.ReadDouble(&m_areaHeight) && stream.ReadDouble(&m_nameAreaDistance) &&
            stream.ReadLogFont(&m_nameFont) && stream.ReadLogFont(&m_areaFont) && stream.ReadInt(&m_nameColor) &&
            stream.ReadInt(&m_areaColor) && stream.ReadString(m_material, SLAB_MATERIAL_SIZE) &&
            stream.ReadByte(&m_subtractPlaster) && stream.ReadDouble(&m_circleDiameter) &&
            stream.ReadInt(&m_circleColor) && stream.ReadInt(&m_parameterColor) && stream.ReadInt(&m_deadLoad) &&
            stream.ReadInt(&m_liveLoad) && stream.ReadInt(&m_finishLoad);
  if (ok) m_type = type;
  // The type has just been set, as the range check needs it. A failed first group skips the check
  // and is reported further down.
  if (ok && !HoldsSheetValues(stream)) return false;
  // From here on a failed read makes ok false, and the && then keeps the remaining reads from
  // touching the stream.
  for (double& value : m_rib) ok = ok && stream.ReadDouble(&value);
  for (double& value : m_waffle) ok = ok && stream.ReadDouble(&value);
  for (int32_t* value :
       {&m_ribColor, &m_waffleColor, &m_typicalRib[0], &m_typicalRib[1], &m_typicalWaffleX, &m_typicalWaffleY})
    ok = ok && stream.ReadInt(value);
  ok = ok && stream.ReadDouble(&m_finiteWidth) && stream.ReadDouble(&m_drawStrips) && stream.ReadByte(&m_drawText);
  for (int32_t* value :
       {&m_ribTypicalCount[0], &m_ribTypicalCount[1], &m_waffleTypicalCount[0], &m_waffleTypicalCount[1]})
    ok = ok && stream.ReadInt(value);
  for (Line2D& line : m_referenceLine)
    ok = ok && stream.ReadDouble(&line.a) && stream.ReadDouble(&line.b) && stream.ReadDouble(&line.c);
  ok = ok && stream.ReadInt(&m_referenceMember[0]) && stream.ReadInt(&m_referenceMember[1]);

  int32_t count = 0;
  ok = ok && stream.ReadInt(&count);
  if (!ok) return false;
  // The count comes from the file and sets the size of an allocation, so it is compared first with
  // the number of whole records the remaining bytes can hold. A negative count is refused as well.
  if (count < 0 || count > stream.GetRemaining() / SLAB_JOIST_RECORD_SIZE) {
    stream.FailRead();
    return false;
  }
  std::vector<std::array<BYTE, SLAB_JOIST_RECORD_SIZE>> joists(static_cast<size_t>(count));
  for (auto& record : joists)
    if (!stream.ReadBytes(record.data(), SLAB_JOIST_RECORD_SIZE)) return false;
  // Taken over only after every record was read; a short stream leaves the earlier joists in
  // place.
  m_joistRecords = std::move(joists);

  if (!stream.ReadInt(&count)) return false;
  if (count < 0 || count > stream.GetRemaining() / SLAB_STRIP_RECORD_SIZE) {
    stream.FailRead();
    return false;
  }
  std::vector<CSlabStrip> strips;
  strips.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    CSlabStrip strip;
    if (!stream.ReadBytes(strip.record.data(), SLAB_STRIP_RECORD_SIZE)) return false;
    const int32_t points = GetInt(strip.record.data() + kStripCountAt);
    // The same test for the points of one strip: with 240 bytes left, at most 240 / 24 = 10 points
    // are accepted.
    if (points < 0 || points > stream.GetRemaining() / kStripPointSize) {
      stream.FailRead();
      return false;
    }
    // The array field means nothing once read, as the points live in the strip's own vector; it is
    // cleared so that a value from the file is not carried along.
    PutInt(strip.record.data() + kStripArrayAt, 0);
    strip.points.resize(static_cast<size_t>(points));
    for (Point3D& point : strip.points)
      if (!stream.ReadPoint3(&point)) return false;
    strips.push_back(std::move(strip));
  }
  // The strips replace the old ones together, after the last was read. The joists have already
  // been replaced by then, even if a strip fails.
  m_strips = std::move(strips);
  return true;
}

// GPD form

void CSlab::WriteGpd(CGpdFile& gpd) const {
  // GPD fields are found by key, so the names here must match those in ReadKeys, while their order
  // need not. The joist records and design strips are not among these keys.
  gpd.WriteInt("TYPE", m_type);
  gpd.WriteInt("CONSTRUCTION", m_construction);
  gpd.WriteInt("REFSIDE", m_referenceSide);
  gpd.WritePoint2("TEXTLOC", m_textLocation.x, m_textLocation.y);
  gpd.WriteDouble("NAMEH", m_nameHeight);
  gpd.WriteDouble("AREAH", m_areaHeight);
  gpd.WriteDouble("NAME_AREA_DIST", m_nameAreaDistance);
  gpd.WriteString("MATERIAL", m_material);
  gpd.WriteFlag("SUBTRACTPLASTER", m_subtractPlaster);
  gpd.WriteDouble("CIRCLEDIAMETER", m_circleDiameter);
  gpd.WriteInt("DEADLOAD", m_deadLoad);
  gpd.WriteInt("LIVELOAD", m_liveLoad);
  gpd.WriteInt("EXTRADEADLOAD", m_finishLoad);
  gpd.WriteDouble("NERVURD1", m_rib[0]);
  gpd.WriteDouble("NERVURD2", m_rib[1]);
  gpd.WriteDouble("NERVURW", m_rib[2]);
  gpd.WriteDouble("NERVURH", m_rib[3]);
  gpd.WriteDouble("CASETTED1A", m_waffle[0]);
  gpd.WriteDouble("CASETTED1B", m_waffle[1]);
  gpd.WriteDouble("CASETTED2A", m_waffle[2]);
  gpd.WriteDouble("CASETTED2B", m_waffle[3]);
  gpd.WriteDouble("CASETTEWA", m_waffle[4]);
  gpd.WriteDouble("CASETTEWB", m_waffle[5]);
  gpd.WriteDouble("CASETTEH", m_waffle[6]);
  gpd.WriteInt("TYPICALNERVUR1", m_typicalRib[0]);
  gpd.WriteInt("TYPICALNERVUR2", m_typicalRib[1]);
  gpd.WriteInt("TYPICALCASETTEX", m_typicalWaffleX);
  gpd.WriteInt("TYPICALCASETTEY", m_typicalWaffleY);
  gpd.WriteDouble("FINITEW", m_finiteWidth);
  // A block without the key reads as a shown label, so a hidden one says so.
  if (m_drawText)
    gpd.WriteFlag("DRAWTEXT", m_drawText);
  else
    gpd.WriteLine("DRAWTEXT=0");
  gpd.WriteInt("NERTYP1C", m_ribTypicalCount[0]);
  gpd.WriteInt("NERTYP2C", m_ribTypicalCount[1]);
  gpd.WriteInt("CASTYP1C", m_waffleTypicalCount[0]);
  gpd.WriteInt("CASTYP2C", m_waffleTypicalCount[1]);
  // A line's three coefficients travel as a 3D point, the a, b and c of the line standing for its
  // coordinates.
  gpd.WritePoint3("REFL1", m_referenceLine[0].a, m_referenceLine[0].b, m_referenceLine[0].c);
  gpd.WritePoint3("REFL2", m_referenceLine[1].a, m_referenceLine[1].b, m_referenceLine[1].c);
  gpd.WriteInt("REFP1", m_referenceMember[0]);
  gpd.WriteInt("REFP2", m_referenceMember[1]);
}

bool CSlab::ReadKeys(const CGpdFile& stream) {
  // The result is kept and not acted on at once, so the slab's own keys are still read when the
  // base reports a problem.
  const bool sound = CDrawObject::ReadKeys(stream);
  stream.GetInt("CONSTRUCTION", &m_construction);
  stream.GetInt("REFSIDE", &m_referenceSide);
  stream.GetPoint2("TEXTLOC", &m_textLocation);
  stream.GetDouble("NAMEH", &m_nameHeight, 0);
  stream.GetDouble("AREAH", &m_areaHeight, 0);
  stream.GetDouble("NAME_AREA_DIST", &m_nameAreaDistance, 0);
  stream.GetString("MATERIAL", m_material, SLAB_MATERIAL_SIZE);
  // The flag is assigned from the result, so unlike the fields read through a pointer it does not
  // keep the default the constructor loaded.
  m_subtractPlaster = stream.GetFlag("SUBTRACTPLASTER");
  stream.GetDouble("CIRCLEDIAMETER", &m_circleDiameter, 0);
  stream.GetInt("DEADLOAD", &m_deadLoad);
  stream.GetInt("LIVELOAD", &m_liveLoad);
  stream.GetInt("EXTRADEADLOAD", &m_finishLoad);
  stream.GetDouble("NERVURD1", &m_rib[0], 0);
  stream.GetDouble("NERVURD2", &m_rib[1], 0);
  stream.GetDouble("NERVURW", &m_rib[2], 0);
  stream.GetDouble("NERVURH", &m_rib[3], 0);
  stream.GetDouble("CASETTED1A", &m_waffle[0], 0);
  stream.GetDouble("CASETTED1B", &m_waffle[1], 0);
  stream.GetDouble("CASETTED2A", &m_waffle[2], 0);
  stream.GetDouble("CASETTED2B", &m_waffle[3], 0);
  stream.GetDouble("CASETTEWA", &m_waffle[4], 0);
  stream.GetDouble("CASETTEWB", &m_waffle[5], 0);
  stream.GetDouble("CASETTEH", &m_waffle[6], 0);
  stream.GetInt("TYPICALNERVUR1", &m_typicalRib[0]);
  stream.GetInt("TYPICALNERVUR2", &m_typicalRib[1]);
  stream.GetInt("TYPICALCASETTEX", &m_typicalWaffleX);
  stream.GetInt("TYPICALCASETTEY", &m_typicalWaffleY);
  stream.GetDouble("FINITEW", &m_finiteWidth, 0);
  stream.GetByte("DRAWTEXT", &m_drawText, 1);
  stream.GetInt("NERTYP1C", &m_ribTypicalCount[0]);
  stream.GetInt("NERTYP2C", &m_ribTypicalCount[1]);
  stream.GetInt("CASTYP1C", &m_waffleTypicalCount[0]);
  stream.GetInt("CASTYP2C", &m_waffleTypicalCount[1]);
  stream.GetPoint3("REFL1", &m_referenceLine[0].a, &m_referenceLine[0].b, &m_referenceLine[0].c);
  stream.GetPoint3("REFL2", &m_referenceLine[1].a, &m_referenceLine[1].b, &m_referenceLine[1].c);
  stream.GetInt("REFP1", &m_referenceMember[0]);
  stream.GetInt("REFP2", &m_referenceMember[1]);
  // The range check stands first so that it runs even when the base keys were unsound; the reading
  // counts as good only if both are.
  return HoldsSheetValues(stream) && sound;
}

// Either target may be null, so one call can write the binary form, the GPD form, both or none.
void CSlab::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    WriteBody(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  // Without a GPD word for this object no block can be opened, so nothing is written to the GPD
  // file; the binary form has already been written by then.
  if (!word) return;
  gpd->WriteBegin(word);
  // The common keys and the slab's own share one block, so both calls must stand between
  // WriteBegin and WriteEnd with the same word.
  WriteKeys(*gpd);
  WriteGpd(*gpd);
  gpd->WriteEnd(word);
}
