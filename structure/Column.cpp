// The column: a vertical member standing at one node of a storey plan, with a rectangular, polygon or circular section.
#include "structure/Column.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/ColourPalette.h"
#include "foundation/FileUtils.h"
#include "foundation/ObjectSet.h"
#include "foundation/PolygonOps.h"
#include "foundation/ShellServices.h"
#include "foundation/TextUtils.h"
#include "model/3DScene.h"
#include "model/BinaryFile.h"
#include "model/DesignSettings.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "model/TextItem.h"
#include "platform/framework.h"
#include "resources/shared.h"
#include "shell/DrawingWnd.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/BuildingContour.h"
#include "structure/PolygonColumnFile.h"

namespace {

// Keeps a column's section, its place on a node and everything derived from them for drawing, 3D
// faces and storage. The stored facts are the origin, the sides with their offsets or a polygon
// relative to the origin, and the plan angle; UpdatePoints turns them into plan points, and
// RebuildGeometry then derives label places and the plaster outline from those points. Drawing and
// face building only read the points, so a changed size shows after UpdatePoints and
// RebuildGeometry, in that order. Attaching links the column to a single node by id, and the two
// stored forms must each be read as they are written.
constexpr double kColumnDegToRad = 0.01745329252;
// Columns keep their faces 0.3 mm above those of the members meeting them, so coincident faces stay apart.
constexpr double kColumnRenderLift = 0.0003;
// The plaster outline lies a tenth of a millimetre outside the plaster, so walls clipped by it do not touch it.
constexpr double kPlasterGap = 0.0001;

// The tolerance grows with the second argument and never falls below 1e-7: against 7 it is (7 + 1)
// * 1e-7 = 8e-7. Values closer than that count as equal, so Greater and Less both answer false for
// them while NotLess answers true.
bool Greater(double a, double b) { return a > b + (std::fabs(b) + 1) * 1e-7; }
bool Less(double a, double b) { return a < b - (std::fabs(b) + 1) * 1e-7; }
bool NotLess(double a, double b) { return a >= b - (std::fabs(b) + 1) * 1e-7; }

// Half away from zero, as every size text of the plans rounds.
int32_t RoundedCentimetres(double metres) {
  // The cast cuts towards zero, so half a unit is added in the direction of the sign first: 0.254
  // m is 25.4, becomes 25.9 and is cut to 25, while 0.256 m becomes 26.1 and gives 26.
  const double cm = metres * 100;
  return static_cast<int32_t>(cm > 0 ? cm + 0.5 : cm - 0.5);
}

// The sign tells the winding: positive for counterclockwise points with y upwards. The square
// (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; the same points in reverse give -1. An empty
// list gives 0.
double SignedArea(const std::vector<Point2D>& points) {
  double twice = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const Point2D& p = points[i];
    const Point2D& q = points[(i + 1) % points.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

bool IsDimension(const CDrawObject* object) {
  return object && (object->GetKind() == KIND_DIMENSION_INSIDE || object->GetKind() == KIND_DIMENSION_OUTSIDE);
}

// Null counts as an empty text, longer texts are cut, and the result is terminated in every case.
// The size must be at least 1, because size - 1 is unsigned and would wrap at 0.
void CopyText(char* destination, size_t size, LPCSTR text) {
  const size_t n = text ? strnlen(text, size - 1) : 0;
  if (n) std::memcpy(destination, text, n);
  destination[n] = '\0';
}

}  // namespace

// Construction and registration

CColumn::CColumn(CDrawingWndModel* window) : CDrawObject(window, 1), m_plasterEdges(std::make_unique<CLinkedList>()) {
  InitDefaultLogFont(m_nameFont);
  InitDefaultLogFont(m_sizeFont);
  m_reserved = 2;
  SetKind(KIND_COLUMN);
  m_origin = {0, 0};
  // The settings come first, so whatever is set after this call overrides them.
  LoadDefaults();
  char name[ENTITY_ID_SIZE];
  std::snprintf(name, sizeof name, "S%d", window ? window->GetNameCounter(COUNTER_COLUMN) : 0);
  SetEntityId(name);
  AddNodeIds(1);
  // These replace the sides and offsets that LoadDefaults has just taken from the settings. A new
  // column is thus a square of side 1 whose origin lies on its corner 2, the lower right one
  // before turning; a caller that wants the sizes of the settings has to load or set them again.
  m_deltaX = m_deltaY = m_xLength = m_yLength = 1.0;
}

// The delegated constructor fills every default first, so a record that breaks off leaves usable
// values in the fields it did not reach. The failure itself is not reported from here.
CColumn::CColumn(CDrawingWndModel* window, CBinaryFile& stream) : CColumn(window) { ReadRecord(stream); }

CColumn::~CColumn() { FreeEdges(); }

CDrawObject* CColumn::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CColumn(window, stream);
}

CDrawObject* CColumn::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* column = new CColumn(window);
  column->ReadKeys(stream);
  return column;
}

CDrawObject* CColumn::Make(CDrawingWndModel* window, int32_t) { return new CColumn(window); }

void CColumn::Register() {
  RegisterObjectReader(KIND_COLUMN, Read);
  RegisterObjectMaker(KIND_COLUMN, Make);
  RegisterGpdReader(KIND_COLUMN, ReadGpd);
}

// A null entry for the kind in each of the three tables undoes Register.
void CColumn::Unregister() {
  RegisterObjectReader(KIND_COLUMN, nullptr);
  RegisterObjectMaker(KIND_COLUMN, nullptr);
  RegisterGpdReader(KIND_COLUMN, nullptr);
}

// A new field of the section or its display has to be added to this list, or copies will carry the
// constructor's default instead. Label places and the plaster outline are not in the list; they
// are derived, and RebuildGeometry makes them for the copy.
CDrawObject* CColumn::Clone() const {
  auto* copy = new CColumn(m_window);
  CopyBaseTo(copy);
  copy->m_deltaX = m_deltaX;
  copy->m_deltaY = m_deltaY;
  copy->m_xLength = m_xLength;
  copy->m_yLength = m_yLength;
  copy->m_origin = m_origin;
  copy->m_anchor = m_anchor;
  copy->m_columnType = m_columnType;
  copy->m_polygon = m_polygon;
  copy->m_upperElevation = m_upperElevation;
  copy->m_plasterThickness = m_plasterThickness;
  copy->m_plasterColor = m_plasterColor;
  copy->m_design = m_design;
  copy->m_rebars = m_rebars;
  copy->m_nameHeight = m_nameHeight;
  copy->m_results = m_results;
  copy->m_nameFont = m_nameFont;
  copy->m_nameColor = m_nameColor;
  copy->m_sizeFont = m_sizeFont;
  copy->m_sizeHeight = m_sizeHeight;
  copy->m_sizeColor = m_sizeColor;
  copy->m_nameOffsetX = m_nameOffsetX;
  copy->m_nameOffsetY = m_nameOffsetY;
  copy->m_sizeOffsetX = m_sizeOffsetX;
  copy->m_sizeOffsetY = m_sizeOffsetY;
  copy->m_outlineColor = m_outlineColor;
  copy->m_hatchBitmap = m_hatchBitmap;
  copy->m_hatchForeColor = m_hatchForeColor;
  copy->m_hatchBackColor = m_hatchBackColor;
  std::memcpy(copy->m_texture, m_texture, sizeof m_texture);
  return copy;
}

// Geometry

double CColumn::GetHeight() const {
  // The storey height corrected at both ends: a storey of 3.0 with the top raised by 0.1 and the
  // foot at -0.2 gives 3.0 + 0.1 + 0.2 = 3.3. Without a window the storey counts as 0.
  return (m_window ? m_window->GetStoreyHeight() : 0.0) + m_upperElevation - m_elevation;
}

bool CColumn::ActsAsPanel() const {
  if (m_columnType != COLUMN_TYPE_RECTANGLE) return false;
  // With the fallback ratio of 7, a section of 0.25 by 1.75 is just a panel, since 7 * 0.25 =
  // 1.75. NotLess keeps such limit cases from depending on rounding, and both directions are tried
  // because either side may be the long one.
  const double r = g_designSettings ? g_designSettings->m_panel.m_minDimensionRatio : 7;
  return NotLess(m_xLength, r * m_yLength) || NotLess(m_yLength, r * m_xLength);
}

// The top is tested with the LOWER flags and the bottom with the UPPER ones; the crossing has to
// be kept when flags are added.
bool CColumn::IsWeakAtTop() const { return HasStatus(DESIGN_WEAK_COLUMN_LOWER_1 | DESIGN_WEAK_COLUMN_LOWER_2); }

bool CColumn::IsWeakAtBottom() const { return HasStatus(DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_UPPER_2); }

bool CColumn::TakesStoreyAlpha() const {
  return !HasStatus(DESIGN_WEAK_COLUMN_UPPER_1 | DESIGN_WEAK_COLUMN_LOWER_1 | DESIGN_WEAK_COLUMN_UPPER_2 |
                    DESIGN_WEAK_COLUMN_LOWER_2);
}

bool CColumn::MeetsStrongColumnRule() const { return !IsWeakAtTop() && !IsWeakAtBottom(); }

void CColumn::UpdatePoints() {
  Point2D origin{0, 0};
  if (GetNode(0)) {
    // The node rules the position whenever there is one. Without a node the centroid of the
    // present points stands in, so it has to be taken before those points are overwritten below.
    origin = GetFirstNodePoint();
  } else {
    ObjectCentroid(this, &origin.x, &origin.y);
  }
  m_origin = m_anchor = origin;
  const double ox = origin.x, oy = origin.y;
  if (m_columnType == COLUMN_TYPE_POLYGON) {
    // The polygon and the point count can differ in length, as they are filled separately; the
    // smaller count keeps both arrays within bounds.
    const int32_t n = std::min(m_pointCount, static_cast<int32_t>(m_polygon.size()));
    for (int32_t i = 0; i < n; ++i) {
      const Point2D& p = m_polygon[static_cast<size_t>(i)];
      SetNodeXY(i, ox + p.x, oy + p.y);
    }
  } else {
    // A rectangle has exactly its four corners, whatever a damaged file left.
    if (m_pointCount > 4) RemoveNodePoints(m_pointCount - 4);
    if (m_pointCount < 4) AddNodePoints(4 - m_pointCount);
    // The corners run clockwise from the upper left. With the origin at 0, offsets 0.15 and 0.25
    // and sides 0.3 and 0.5 they are (-0.15, 0.25), (0.15, 0.25), (0.15, -0.25) and (-0.15,
    // -0.25): deltaX is the distance to the left face and deltaY the distance to the top face.
    SetNodeXY(0, ox - m_deltaX, oy + m_deltaY);
    SetNodeXY(1, ox + m_xLength - m_deltaX, oy + m_deltaY);
    SetNodeXY(2, ox + m_xLength - m_deltaX, oy + m_deltaY - m_yLength);
    SetNodeXY(3, ox - m_deltaX, oy + m_deltaY - m_yLength);
  }
  // The points were just laid out unturned, so the whole plan angle is applied here and not a
  // difference; with a node, calling this again gives the same points. The extent must wait until
  // the points are in their final places.
  for (int32_t i = 0; i < m_pointCount; ++i) {
    Point2D p{}, turned{};
    GetNodeXY(i, &p.x, &p.y);
    RotatePoint(origin, p, m_planAngle, turned);
    SetNodeXY(i, turned.x, turned.y);
  }
  RecomputeExtent();
}

void CColumn::PlaceLabels() {
  if (m_pointCount <= 0) return;
  // The index of the highest point other than the one to skip. Points of equal height within the
  // tolerance leave the first one standing, so an unturned rectangle gives corner 0 and then
  // corner 1.
  const auto highest = [&](int32_t skip) {
    double best = -1.7e200;
    int32_t index = 0;
    for (int32_t i = 0; i < m_pointCount; ++i) {
      if (i == skip) continue;
      if (Greater(m_y[static_cast<size_t>(i)], best)) {
        best = m_y[static_cast<size_t>(i)];
        index = i;
      }
    }
    return index;
  };
  const int32_t a = highest(-1);
  // A single point serves for both labels.
  const int32_t b = m_pointCount > 1 ? highest(a) : 0;
  const auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
  // Of the two highest points the left one carries the name and the right one the size text.
  // Offsets point outwards, which is why the x offset is subtracted for the name and added for the
  // size.
  const bool aIsLeft = Less(m_x[ia], m_x[ib]);
  const size_t left = aIsLeft ? ia : ib;
  const size_t right = aIsLeft ? ib : ia;
  m_namePosition = {m_x[left] - m_nameOffsetX, m_y[left] + m_nameOffsetY};
  m_sizePosition = {m_x[right] + m_sizeOffsetX, m_y[right] + m_sizeOffsetY};
}

// The list holds bare pointers, so each record is taken out and deleted as the TaggedSegment it is
// before the list goes or is refilled.
void CColumn::FreeEdges() {
  if (!m_plasterEdges) return;
  while (m_plasterEdges->GetCount() > 0) delete static_cast<TaggedSegment*>(m_plasterEdges->RemoveHead());
}

// Starts over each time from the present points, and does so whether or not the plaster option is
// on; GetPlasterPolygon applies the option when the outline is asked for. A column without points
// ends with both the outline and the edges empty.
void CColumn::BuildEdgeList() {
  FreeEdges();
  m_plasterOutline = GetOutlinePoints();
  const auto n = static_cast<int32_t>(m_plasterOutline.size());
  if (n == 0) return;
  // A positive distance moves the edges of a clockwise polygon outwards.
  if (SignedArea(m_plasterOutline) > 0) std::reverse(m_plasterOutline.begin(), m_plasterOutline.end());
  // Needs the clockwise order made above, as the opposite order would shrink the outline. A
  // plaster of 0.02 moves the edges out by 0.0201.
  OffsetPolygon(m_plasterOutline.data(), n, m_plasterThickness + kPlasterGap);
  for (int32_t i = 0; i < n; ++i) {
    const Point2D& p = m_plasterOutline[static_cast<size_t>(i)];
    const Point2D& q = m_plasterOutline[static_cast<size_t>((i + 1) % n)];
    AddEdgeRecord(m_plasterEdges.get(), 0, p.x, p.y, q.x, q.y);
  }
}

std::vector<Point2D> CColumn::GetPlasterPolygon() const {
  return HasOption(OPTION_PLASTER) ? m_plasterOutline : std::vector<Point2D>{};
}

// Both steps read the plan points, so UpdatePoints has to come first after a change of size, angle
// or node.
void CColumn::RebuildGeometry() {
  PlaceLabels();
  BuildEdgeList();
}

// This body carries the origin and the labels along, but not m_anchor or the plaster outline.
// Attach again with ReconnectNodes, which uses the origin, and refresh the plaster with
// RebuildGeometry.
void CColumn::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  m_origin.x += dx;
  m_origin.y += dy;
  PlaceLabels();
}

void CColumn::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  RotatePointInPlace(centre, m_origin, degrees);
  // The plan angle has to follow the turned points, since UpdatePoints lays the corners out
  // unturned and turns them by this angle; without it the next update would undo the rotation.
  m_planAngle += degrees;
  PlaceLabels();
}

// Only the place counts: another column whose origin is within 1e-7 in both x and y is a duplicate
// whatever its section or angle. The column itself is skipped, so it may already be in the table.
CDrawObject* CColumn::FindDuplicate(CDrawingWndModel* window) {
  if (!window || !window->GetObjectTable()) return nullptr;
  CObjectSet* set = window->GetObjectTable();
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (object == this || object->GetKind() != KIND_COLUMN) continue;
    const Point2D other = object->GetOrigin();
    if (std::fabs(other.x - m_origin.x) <= 1e-7 && std::fabs(other.y - m_origin.y) <= 1e-7) return object;
  }
  return nullptr;
}

void CColumn::GetAxisNames(std::string& axis1, std::string& axis2) const {
  axis1.clear();
  axis2.clear();
  CNode* node = GetNode(0);
  if (!node) return;
  const double a1 = m_planAngle;
  double a2 = m_planAngle + 90;
  // The sum can leave the range in which axis angles are kept, and the comparison below is a plain
  // difference of angles.
  NormalizeAngle(a2);
  // The first name belongs to the axis along the column's x side and the second to the one square
  // to it: at a plan angle of 30 they are the axes at 30 and 120 degrees. A name stays empty when
  // no axis fits, and with several fitting axes the last one is kept.
  for (int32_t i = 0; i < node->GetAxisCount(); ++i) {
    const CDrawObject* axis = node->MemberAt(NODE_LIST_AXES, i);
    if (!axis) continue;
    const double angle = axis->m_planAngle;
    const double tolerance = (std::fabs(angle) + 1) * 1e-7;
    if (std::fabs(a1 - angle) <= tolerance) axis1 = axis->m_entityId;
    if (std::fabs(a2 - angle) <= tolerance) axis2 = axis->m_entityId;
  }
}

std::string CColumn::FormatSizeText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", RoundedCentimetres(m_xLength), RoundedCentimetres(m_yLength));
  return text;
}

// An unknown or null key gives 0, which cannot be told from a field that holds 0.
double CColumn::GetMeasureField(LPCSTR key) const {
  if (!key) return 0;
  const struct {
    LPCSTR key;
    double value;
  } fields[] = {{"XLENGTH", m_xLength},
                {"YLENGTH", m_yLength},
                {"DELTAX", m_deltaX},
                {"DELTAY", m_deltaY},
                {"ORIGINX", m_origin.x},
                {"ORIGINY", m_origin.y},
                {"COLUMNTYPE", static_cast<double>(m_columnType)},
                {"UPPERELEV", m_upperElevation},
                {"PLASTERTHICK", m_plasterThickness},
                {"ELEVATION", m_elevation}};
  for (const auto& field : fields)
    if (std::strcmp(key, field.key) == 0) return field.value;
  return 0;
}

// Only the four lengths that shape a rectangle can be written, fewer than can be read. The value
// goes in unchecked and the plan points stay as they are until UpdatePoints runs.
bool CColumn::SetMeasureField(LPCSTR key, double value) {
  if (!key) return false;
  const struct {
    LPCSTR key;
    double* field;
  } fields[] = {{"XLENGTH", &m_xLength}, {"YLENGTH", &m_yLength}, {"DELTAX", &m_deltaX}, {"DELTAY", &m_deltaY}};
  for (const auto& field : fields) {
    if (std::strcmp(key, field.key) != 0) continue;
    *field.field = value;
    return true;
  }
  return false;
}

// Nodes

void CColumn::AttachAt(double x, double y) {
  if (!m_window) return;
  CNode* node = m_window->FindOrCreateNode(x, y);
  if (!node) return;
  // The list is replaced by exactly one id. The node held before is not detached here, so a caller
  // that moves the column has to detach it first, as ReconnectNodes does.
  m_nodeIds.assign(1, m_window->GetNodeId(node));
  m_window->AttachToNode(node, this);
}

void CColumn::DetachFromNode() {
  if (CNode* node = GetNode(0)) node->Detach(this);
}

void CColumn::Connect() {
  AttachAt(m_anchor.x, m_anchor.y);
  // Restores the links that Detach took away: a dimension that is still a child of this column but
  // no longer names it as a parent gets it back. The search through its parents keeps the column
  // from being listed twice.
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!IsDimension(child)) continue;
    bool listed = false;
    for (int32_t j = 0; j < child->GetParentCount() && !listed; ++j) listed = child->GetParent(j) == this;
    if (!listed) child->LinkParent(this, false);
  }
}

void CColumn::ConnectNodes() { AttachAt(m_anchor.x, m_anchor.y); }

// Uses the origin, which Move and Rotate keep current, where Connect and ConnectNodes use the
// anchor that UpdatePoints last set.
void CColumn::ConnectPointNodes() { AttachAt(m_origin.x, m_origin.y); }

void CColumn::ReconnectNodes() {
  // Must come first: AttachAt overwrites the node id, after which the old node could no longer be
  // reached to take the column out of it.
  DetachFromNode();
  AttachAt(m_origin.x, m_origin.y);
}

void CColumn::Detach() {
  DetachFromNode();
  // A dimension that also depends on some other object which is not selected outlives this column,
  // so it must stop naming it as a parent. One whose parents are all selected keeps its link. The
  // column's own list of children is left alone, which is what lets Connect find the dimension
  // again.
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!IsDimension(child)) continue;
    bool dependsOnOther = false;
    for (int32_t j = 0; j < child->GetParentCount() && !dependsOnOther; ++j) {
      const CDrawObject* parent = child->GetParent(j);
      dependsOnOther = parent && parent != this && !parent->HasStatus(OBJECT_SELECTED);
    }
    if (dependsOnOther) child->RemoveParent(this);
  }
}

void CColumn::SelectDependents() {
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    CDrawObject* child = GetChild(i);
    if (!child) continue;
    if (IsDimension(child)) {
      // A dimension goes along only when nothing that stays behind still needs it: every parent
      // must be this column or selected. A null parent counts as staying, so the dimension is then
      // left unselected.
      bool allGoing = true;
      for (int32_t j = 0; j < child->GetParentCount() && allGoing; ++j) {
        const CDrawObject* parent = child->GetParent(j);
        allGoing = parent == this || (parent && parent->HasStatus(OBJECT_SELECTED));
      }
      if (allGoing) child->SetStatusFlags(OBJECT_SELECTED, true);
    } else if (child->GetKind() == KIND_SINGLE_FOOTING && !child->HasStatus(OBJECT_SELECTED)) {
      // A footing is never taken along silently. Yes selects it too; any other answer takes the
      // column itself out of the selection, so that the footing does not lose its column. Each
      // unselected footing among the children asks its own question.
      char text[RES_STRING_SIZE * 2];
      FormatResString(text, sizeof text, IDS_COLUMN_FOOTING_ERASE, m_entityId, child->m_entityId, m_entityId);
      if (ShowMessageText(text, MB_YESNO | MB_ICONQUESTION) == IDYES)
        child->Select();
      else
        Deselect(true);
    }
  }
}

// Settings

void CColumn::StoreDefaults() {
  if (!g_objectSettings) return;
  CColumnSettings& s = g_objectSettings->m_column;
  // Must stay the mirror of LoadDefaults: a field written here and not read there would be lost
  // for new columns. Column type and polygon points are not part of the defaults.
  s.m_elevation = m_elevation;
  s.m_upperElevation = m_upperElevation;
  s.m_outlineColor = m_outlineColor;
  s.m_nameFont = m_nameFont;
  s.m_nameTextHeight = m_nameHeight;
  s.m_nameTextColor = m_nameColor;
  s.m_sizeFont = m_sizeFont;
  s.m_sizeTextHeight = m_sizeHeight;
  s.m_sizeTextColor = m_sizeColor;
  s.m_xLength = m_xLength;
  s.m_yLength = m_yLength;
  s.m_deltaX = m_deltaX;
  s.m_deltaY = m_deltaY;
  s.m_nameOffsetX = m_nameOffsetX;
  s.m_nameOffsetY = m_nameOffsetY;
  s.m_sizeOffsetX = m_sizeOffsetX;
  s.m_sizeOffsetY = m_sizeOffsetY;
  s.m_fillPattern = m_hatchBitmap;
  s.m_hatchForeColor = m_hatchForeColor;
  s.m_hatchBackColor = m_hatchBackColor;
  // The settings keep the texture a new column takes in the text after the polygon file name.
  CopyText(s.m_polygonSection, sizeof s.m_polygonSection, m_texture);
  s.m_pxEnabled = HasOption(OPTION_COL_PX_ENABLED);
  s.m_pyEnabled = HasOption(OPTION_COL_PY_ENABLED);
  s.m_nxEnabled = HasOption(OPTION_COL_NX_ENABLED);
  s.m_nyEnabled = HasOption(OPTION_COL_NY_ENABLED);
  s.m_plaster = HasOption(OPTION_PLASTER);
  s.m_plasterThickness = m_plasterThickness;
  s.m_plasterColor = m_plasterColor;
}

void CColumn::LoadDefaults() {
  // Without settings the fields simply keep the values they had.
  if (!g_objectSettings) return;
  const CColumnSettings& s = g_objectSettings->m_column;
  m_elevation = s.m_elevation;
  m_upperElevation = s.m_upperElevation;
  m_outlineColor = s.m_outlineColor;
  m_nameFont = s.m_nameFont;
  m_nameHeight = s.m_nameTextHeight;
  m_nameColor = s.m_nameTextColor;
  m_sizeFont = s.m_sizeFont;
  m_sizeHeight = s.m_sizeTextHeight;
  m_sizeColor = s.m_sizeTextColor;
  m_xLength = s.m_xLength;
  m_yLength = s.m_yLength;
  m_deltaX = s.m_deltaX;
  m_deltaY = s.m_deltaY;
  m_nameOffsetX = s.m_nameOffsetX;
  m_nameOffsetY = s.m_nameOffsetY;
  m_sizeOffsetX = s.m_sizeOffsetX;
  m_sizeOffsetY = s.m_sizeOffsetY;
  m_hatchBitmap = s.m_fillPattern;
  m_hatchForeColor = s.m_hatchForeColor;
  m_hatchBackColor = s.m_hatchBackColor;
  CopyText(m_texture, sizeof m_texture, s.m_polygonSection);
  SetOptionFlags(OPTION_COL_PX_ENABLED, s.m_pxEnabled != 0);
  SetOptionFlags(OPTION_COL_PY_ENABLED, s.m_pyEnabled != 0);
  SetOptionFlags(OPTION_COL_NX_ENABLED, s.m_nxEnabled != 0);
  SetOptionFlags(OPTION_COL_NY_ENABLED, s.m_nyEnabled != 0);
  SetOptionFlags(OPTION_PLASTER, s.m_plaster != 0);
  // The one value taken through a function of the settings and not straight from its field.
  m_plasterThickness = s.NewColumnPlasterThickness();
  m_plasterColor = s.m_plasterColor;
}

// Drawing

void CColumn::Draw() {
  if (!m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device || m_pointCount <= 0) return;
  // Comes before any painting and outside the layer test, so the area can be picked even where the
  // filling is not drawn.
  PickAreaOfPolygon();
  const int32_t type = device->GetType();
  const auto n = static_cast<size_t>(m_pointCount);

  if (device->IsLayerOn()) {
    if (type == DEVICE_EXPLODE) {
      device->HatchArea(m_x.data(), m_y.data(), m_pointCount, m_hatchBackColor, m_hatchForeColor, m_hatchBitmap);
    } else if (!device->IsMeasuring()) {
      // A measuring device answers from the outline and the area declared above and paints nothing: the pattern
      // and the region would be made for nothing, many times over when the slabs look for their supports.
      const bool hatched = m_window->IsDisplayEntryOn(DISPLAY_FLAG_COLUMN_HATCH);
      const int32_t background = m_window->GetBackgroundColor();
      // With the hatch switched off the area is still filled, with both pattern colours set to the
      // background, and so covers what was drawn beneath it.
      device->SetBackColor(hatched ? m_hatchBackColor : background);
      device->SetTextColor(hatched ? m_hatchForeColor : background);
      device->SetPen(background, DEVICE_PEN_NULL, 1);
      // The resource id must fit in 16 bits, which the mask ensures. A bitmap that cannot be
      // loaded leaves the brush null and the filling is skipped, while the outline is drawn all
      // the same.
      HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_hatchBitmap & 0xFFFF));
      HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
      std::vector<Point2D> points(n);
      for (size_t i = 0; i < n; ++i) m_window->WorldToDevice(m_x[i], m_y[i], &points[i].x, &points[i].y);
      HRGN region = device->PolygonRegion(points);
      if (region && brush) device->FillRegion(region, brush);
      // The region, brush and bitmap are made anew at every drawing and belong to this block; each
      // one that was created has to be deleted here, or GDI handles would run out over many
      // redraws.
      if (region) DeleteObject(region);
      if (brush) DeleteObject(brush);
      if (bitmap) DeleteObject(bitmap);
    }
  }

  // Drawn after the filling, which would otherwise cover the inner half of the lines.
  device->SetPen(m_outlineColor, DEVICE_PEN_SOLID, 1);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    device->Line(m_x[i], m_y[i], m_x[j], m_y[j]);
  }

  // Texts are kept out when extents are measured, so the labels do not enlarge the drawing's
  // limits.
  const bool labels = device->IsLayerOn() && type != DEVICE_EXTENTS;
  if (labels && m_window->IsDisplayEntryOn(DISPLAY_FLAG_COLUMN_NAME)) {
    device->SetTextAlign(TA_LEFT | TA_BASELINE);
    TextItem item;
    InitTextItem(item);
    item.x = m_namePosition.x;
    item.y = m_namePosition.y;
    item.text = m_entityId;
    item.font = m_nameFont;
    item.color = m_nameColor;
    item.height = m_nameHeight;
    device->Text(item);
  }
  // A polygon has no size text, because its shape comes from its points and not from the two side
  // lengths.
  if (labels && m_columnType != COLUMN_TYPE_POLYGON && m_window->IsDisplayEntryOn(DISPLAY_FLAG_COLUMN_SIZE)) {
    device->SetTextAlign(TA_LEFT | TA_BASELINE);
    const std::string size = FormatSizeText();
    TextItem item;
    InitTextItem(item);
    item.x = m_sizePosition.x;
    item.y = m_sizePosition.y;
    item.text = size.c_str();
    item.font = m_sizeFont;
    item.color = m_sizeColor;
    item.height = m_sizeHeight;
    device->Text(item);
  }

  // An aid for the screen only: an arrow along the column's x side that printing, exploding and
  // measuring extents leave out.
  if (m_window->AreColumnAxesShown() && !m_window->IsPrinting() && type != DEVICE_EXPLODE && type != DEVICE_EXTENTS) {
    device->SetPen(m_window->GetColumnAxisColor(), DEVICE_PEN_SOLID, 1);
    const double a = m_planAngle * kColumnDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    // From the origin to the right face and 0.2 beyond it: a side of 0.3 with an offset of 0.15
    // gives 0.35.
    const double length = m_xLength - m_deltaX + 0.2;
    const double tipX = m_origin.x + length * c, tipY = m_origin.y + length * s;
    device->Line(m_origin.x, m_origin.y, tipX, tipY);
    // The head: two strokes 0.1 m long back from the tip.
    for (double side : {0.06, -0.06}) device->Line(tipX, tipY, tipX - 0.08 * c - side * s, tipY - 0.08 * s + side * c);
  }
}

void CColumn::DrawPreview() {
  // No pen is set here, so the outline appears in whatever pen the device holds at the time.
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window || m_pointCount < 2) return;
  if (m_columnType != COLUMN_TYPE_RECTANGLE && m_columnType != COLUMN_TYPE_POLYGON) return;
  CGraphicsDevice* device = m_window->GetDevice();
  if (!device) return;
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    device->Line(m_x[i], m_y[i], m_x[j], m_y[j]);
  }
}

void CColumn::DrawGrips() {
  if (m_columnType != COLUMN_TYPE_RECTANGLE && m_columnType != COLUMN_TYPE_POLYGON) return;
  DrawPolygonGrips(m_x.data(), m_y.data(), m_pointCount);
}

void CColumn::Erase() {
  if (!m_window) return;
  const int32_t background = m_window->GetBackgroundColor();
  // Draws the same shapes once more in the background colour. The colours are swapped through
  // pointers, so a colour member that Draw comes to use has to join this list, and all are put
  // back in the second loop even though Draw may return early.
  int32_t* colours[] = {&m_color,        &m_plasterColor,   &m_sizeColor,     &m_nameColor,
                        &m_outlineColor, &m_hatchForeColor, &m_hatchBackColor};
  int32_t saved[std::size(colours)];
  for (size_t i = 0; i < std::size(colours); ++i) {
    saved[i] = *colours[i];
    *colours[i] = background;
  }
  Draw();
  for (size_t i = 0; i < std::size(colours); ++i) *colours[i] = saved[i];
}

// Faces

void CColumn::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.columns || m_pointCount <= 0) return;
  const double h = GetHeight();
  // The elevation stays added to the list's base after the return. The heights used below are
  // therefore measured from the column's foot, from 0 to h.
  list->m_baseZ += m_elevation;
  // Must precede GetCurrentGroup, so that the material and colours go to this column's own group
  // and not to that of the object before it.
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  CopyText(group->m_material, sizeof group->m_material, m_texture);
  group->m_color = m_outlineColor;
  group->m_hatchClass = 10;
  group->m_mergeClass = 10;
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    list->AddQuad(Point2D{m_x[i], m_y[i]}, Point2D{m_x[j], m_y[j]}, 0, h);
  }
  // The foot and the top use the same order of vertices, so both faces wind the same way.
  for (double z : {0.0, h}) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(m_pointCount);
    for (size_t i = 0; i < n; ++i) face->m_vertices[i] = Point3D{m_x[i], m_y[i], z};
    list->AddFace(std::move(face), true);
  }
}

void CColumn::BuildRenderFaces(C3DScene* scene) {
  if (!scene || m_pointCount <= 0) return;
  if (scene->m_selectedOnly && !HasStatus(OBJECT_SELECTED)) return;
  const double h = GetHeight();
  // The lift is added to the scene in place, as the base is in BuildSectionFaces. It raises the
  // whole column and does not change its height.
  scene->m_lift += m_elevation + kColumnRenderLift;
  scene->BeginGroup();
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    C3DFace::MakeQuad(m_texture, Point2D{m_x[i], m_y[i]}, Point2D{m_x[j], m_y[j]}, 0, h, scene, m_outlineColor);
  }
  // The foot and top faces are made in modes 0 and 2 only; in other modes the column consists of
  // its side faces.
  if (scene->GetMode() != 0 && scene->GetMode() != 2) return;
  for (double z : {0.0, h}) {
    std::unique_ptr<C3DFace> face = C3DFace::Create(m_pointCount);
    for (size_t i = 0; i < n; ++i) face->m_vertices[i] = Point3D{m_x[i], m_y[i], z};
    ColorIndexToRGB(m_outlineColor, face->m_red, face->m_green, face->m_blue);
    scene->AddFace(std::move(face), m_texture, true);
  }
}

// Stored forms

void CColumn::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The binary form carries no names, only an order: ReadRecord takes the same values in the same
  // sequence, so both have to change together. Either target may be null, and both may be written
  // in one call.
  if (binary) {
    CBinaryFile& s = *binary;
    WriteBase(s);
    s.WriteInt(m_columnType);
    s.WriteDouble(m_deltaX);
    s.WriteDouble(m_deltaY);
    s.WriteDouble(m_xLength);
    s.WriteDouble(m_yLength);
    s.WritePoint2(m_origin);
    s.WritePoint2(m_namePosition);
    s.WritePoint2(m_sizePosition);
    s.WriteLogFont(m_nameFont);
    s.WriteDouble(m_nameHeight);
    s.WriteInt(m_nameColor);
    s.WriteLogFont(m_sizeFont);
    s.WriteDouble(m_sizeHeight);
    s.WriteInt(m_sizeColor);
    s.WriteDouble(m_nameOffsetX);
    s.WriteDouble(m_nameOffsetY);
    s.WriteDouble(m_sizeOffsetX);
    s.WriteDouble(m_sizeOffsetY);
    s.WriteInt(m_outlineColor);
    s.WriteInt(m_hatchForeColor);
    s.WriteInt(m_hatchBackColor);
    s.WriteInt(m_hatchBitmap);
    s.WriteString(m_texture);
    s.WriteDouble(m_upperElevation);
    s.WriteDouble(m_plasterThickness);
    s.WriteInt(m_plasterColor);
    // Exactly as many points as the base record's count are written, with zeros where the polygon
    // is shorter, because the reader knows no other count and would otherwise take the results for
    // points.
    if (m_columnType == COLUMN_TYPE_POLYGON)
      for (int32_t i = 0; i < m_pointCount; ++i)
        s.WritePoint2(i < static_cast<int32_t>(m_polygon.size()) ? m_polygon[static_cast<size_t>(i)] : Point2D{0, 0});
    m_results.Write(s);
    m_design.Write(s);
    m_rebars.Write(s);
  }
  if (gpd) {
    LPCSTR word = GetGpdWord(this);
    // An object without a word in the keyed format writes nothing at all, so no block is left
    // open.
    if (!word) return;
    CGpdFile& s = *gpd;
    s.WriteBegin(word);
    WriteKeys(s);
    s.WriteInt("COLUMNTYPE", m_columnType);
    s.WriteDouble("DELTAX", m_deltaX);
    s.WriteDouble("DELTAY", m_deltaY);
    s.WriteDouble("XLENGTH", m_xLength);
    s.WriteDouble("YLENGTH", m_yLength);
    s.WriteDouble("ORIGINX", m_origin.x);
    s.WriteDouble("ORIGINY", m_origin.y);
    s.WriteDouble("UPPERELEV", m_upperElevation);
    s.WriteDouble("PLASTERTHICK", m_plasterThickness);
    // Points carry their index here, so missing ones can be left out; ReadKeys starts from zeros
    // and fills in those it finds.
    if (m_columnType == COLUMN_TYPE_POLYGON)
      for (int32_t i = 0; i < m_pointCount && i < static_cast<int32_t>(m_polygon.size()); ++i) {
        s.WriteIndexedDouble(i, "POLDATAX", m_polygon[static_cast<size_t>(i)].x);
        s.WriteIndexedDouble(i, "POLDATAY", m_polygon[static_cast<size_t>(i)].y);
      }
    s.WriteEnd(word);
  }
}

// One body serves both the binary and the keyed stream. The range check gets the handle and kind
// of the column along with the value it judges.
template <typename Stream>
bool CColumn::HoldsSides(Stream& stream) const {
  // The sides as a file brings them are held to what the column's dialog allows, a polygon's across its points: the
  // section design and the capacity walks step through them.
  double x = m_xLength, y = m_yLength;
  if (m_columnType == COLUMN_TYPE_POLYGON) {
    double least[2] = {0, 0}, most[2] = {0, 0};
    for (size_t i = 0; i < m_polygon.size(); ++i) {
      const double at[2] = {m_polygon[i].x, m_polygon[i].y};
      // The first point sets both limits, so a polygon that lies wholly on one side of the origin
      // is not stretched to include 0. Points from -0.2 to 0.4 in x give a side of 0.6. An empty
      // polygon gives two sides of 0.
      for (int k = 0; k < 2; ++k) {
        least[k] = i ? std::min(least[k], at[k]) : at[k];
        most[k] = i ? std::max(most[k], at[k]) : at[k];
      }
    }
    x = most[0] - least[0];
    y = most[1] - least[1];
  }
  // The second side is not looked at once the first has failed.
  return HoldStoredValue(stream, GetHandle(), GetKind(), COLUMN_X_LENGTH_RANGE, x) &&
         HoldStoredValue(stream, GetHandle(), GetKind(), COLUMN_Y_LENGTH_RANGE, y);
}

void CColumn::ReadRecord(CBinaryFile& s) {
  m_anchor = {0, 0};
  // Every read that fails ends the record at that point; the fields already read keep their new
  // values and later ones keep the defaults of the constructor.
  if (!ReadBase(s)) return;
  int32_t type = 0;
  if (!s.ReadInt(&type)) return;
  m_columnType = type;
  if (!s.ReadDouble(&m_deltaX) || !s.ReadDouble(&m_deltaY) || !s.ReadDouble(&m_xLength) || !s.ReadDouble(&m_yLength) ||
      !s.ReadPoint2(&m_origin) || !s.ReadPoint2(&m_namePosition) || !s.ReadPoint2(&m_sizePosition) ||
      !s.ReadLogFont(&m_nameFont) || !s.ReadDouble(&m_nameHeight) || !s.ReadInt(&m_nameColor) ||
      !s.ReadLogFont(&m_sizeFont) || !s.ReadDouble(&m_sizeHeight) || !s.ReadInt(&m_sizeColor) ||
      !s.ReadDouble(&m_nameOffsetX) || !s.ReadDouble(&m_nameOffsetY) || !s.ReadDouble(&m_sizeOffsetX) ||
      !s.ReadDouble(&m_sizeOffsetY) || !s.ReadInt(&m_outlineColor) || !s.ReadInt(&m_hatchForeColor) ||
      !s.ReadInt(&m_hatchBackColor) || !s.ReadInt(&m_hatchBitmap) || !s.ReadString(m_texture, sizeof m_texture) ||
      !s.ReadDouble(&m_upperElevation) || !s.ReadDouble(&m_plasterThickness) || !s.ReadInt(&m_plasterColor))
    return;
  // Sides of a rectangle or circle can be judged at once, while a polygon has to wait for its
  // points, since its sides are measured across them.
  if (m_columnType != COLUMN_TYPE_POLYGON && !HoldsSides(s)) return;
  m_polygon.clear();
  // A point takes 16 bytes, two doubles, so 1000 points need 16000 bytes still to come. The
  // product is formed in 64 bits and cannot overflow, and testing it before the resize keeps a
  // damaged count from claiming a huge array.
  if (m_columnType == COLUMN_TYPE_POLYGON) {
    // The points follow without a count of their own: the base record's point count must fit in what is left.
    if (static_cast<int64_t>(m_pointCount) * 16 > s.GetRemaining()) {
      s.FailRead();
      return;
    }
    m_polygon.resize(static_cast<size_t>(m_pointCount));
    for (Point2D& p : m_polygon)
      if (!s.ReadPoint2(&p)) {
        // A polygon is kept whole or not at all.
        m_polygon.clear();
        return;
      }
    if (!HoldsSides(s)) return;
  }
  // The same order as in Write: results, design, rebars. A failure in one leaves the following
  // parts unread.
  if (!m_results.Read(s) || !m_design.Read(s)) return;
  m_rebars.Read(s);
}

bool CColumn::ReadKeys(const CGpdFile& stream) {
  // The base result is only remembered here, so the column's own keys are read even when the base
  // keys were not sound.
  const bool sound = CDrawObject::ReadKeys(stream);
  stream.GetInt("COLUMNTYPE", &m_columnType);
  stream.GetDouble("DELTAX", &m_deltaX, 0);
  stream.GetDouble("DELTAY", &m_deltaY, 0);
  stream.GetDouble("XLENGTH", &m_xLength, 0);
  stream.GetDouble("YLENGTH", &m_yLength, 0);
  stream.GetDouble("ORIGINX", &m_origin.x, 0);
  stream.GetDouble("ORIGINY", &m_origin.y, 0);
  stream.GetDouble("UPPERELEV", &m_upperElevation, 0);
  stream.GetDouble("PLASTERTHICK", &m_plasterThickness, 0);
  // The keyed form stores one place only. Setting the anchor too lets Connect find the node at the
  // right spot before UpdatePoints has run.
  m_anchor = m_origin;
  m_polygon.clear();
  if (m_columnType == COLUMN_TYPE_POLYGON) {
    // The base keys bound the point count, so the array never outgrows the block's own count.
    m_polygon.assign(static_cast<size_t>(m_pointCount), Point2D{0, 0});
    for (int32_t i = 0; i < m_pointCount; ++i) {
      stream.GetIndexedDouble(i, "POLDATAX", &m_polygon[static_cast<size_t>(i)].x);
      stream.GetIndexedDouble(i, "POLDATAY", &m_polygon[static_cast<size_t>(i)].y);
    }
  }
  // HoldsSides stands first on purpose of order: && would skip it if the base result came first
  // and was false.
  return HoldsSides(stream) && sound;
}

bool CColumn::LoadPolygonFile(LPCSTR name) {
  PolygonSection section;
  // A file that cannot be read leaves the column untouched, and a null name is treated like an
  // empty one.
  if (ReadPolygonFile(PolygonFilePath(name ? name : "").c_str(), section) != PolygonFileResult::Read) return false;
  RemoveNodePoints(m_pointCount);
  AddNodePoints(section.fileCount);
  if (section.vertices.size() < 3) return false;
  // Only the section is taken over. The plan points receive their coordinates when UpdatePoints
  // lays this polygon around the origin, and it does so only if m_columnType is
  // COLUMN_TYPE_POLYGON, which is not set here.
  m_polygon = TrueSectionOf(section);
  return true;
}
