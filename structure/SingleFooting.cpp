// The single footing: construction, placement around its column, inner frame, drawing and the stored forms.
#include "structure/SingleFooting.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/FaceList.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/SettingsRanges.h"
#include "model/StoredNumbers.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/Beam.h"
#include "structure/BuildingContour.h"
#include "structure/Column.h"
#include "structure/SlabHole.h"

namespace {

// Keeps a pad footing fitted to the column that is its first parent. FinishGeometry drives the
// work: it takes the column's angle and box, turns the placement rule into two deltas, and derives
// the inner frame, the plan corners, the text positions and the coloured edge list, which is
// clipped last. Drawing, overhangs and section faces read these stored results, so they depend on
// that order having run. A binary record and a keyed GPD form carry the fields, and both check the
// sizes on reading. Comparisons allow a slack that grows with the value, 2.5e-7 at 1.5.
double Tolerance(double v) { return (std::fabs(v) + 1) * 1e-7; }

}  // namespace

// Construction

CSingleFooting::CSingleFooting(CDrawingWndModel* window) : CDrawObject(window, 1) {
  // Bars and results have no place in the settings block, so they start empty here, while
  // LoadDefaults fills the sizes, colours and fonts.
  m_rebars.Init();
  m_results.Clear();
  SetKind(KIND_SINGLE_FOOTING);
  LoadDefaults();
  char text[ENTITY_ID_SIZE + 16];
  // The counter supplies the number, so a value of 7 names the footing T7; without a window the
  // name is T0.
  std::snprintf(text, sizeof text, "T%d", window ? window->GetNameCounter(COUNTER_SINGLE_FOOTING) : 0);
  SetEntityId(text);
  m_notAllowedWorkingMode = 1;
}

CSingleFooting::CSingleFooting(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 4) {
  m_rebars.Init();
  m_results.Clear();
  SetKind(KIND_SINGLE_FOOTING);
  // The footing record follows the base record directly, so it is read only when the base came
  // through; otherwise the stream would stand at the wrong place.
  if (ReadBase(stream)) ReadFooting(stream);
  // The geometry works on four corners, so a record that brought fewer is topped up: with one
  // point, three are added.
  if (m_pointCount < 4) AddNodePoints(4 - m_pointCount);
}

CDrawObject* CSingleFooting::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CSingleFooting(stream, window);
}

CDrawObject* CSingleFooting::Make(CDrawingWndModel* window, int32_t) { return new CSingleFooting(window); }

// Starts from the constructor that loads the settings, because the keys carry no fonts, text
// heights or text offsets; those keep the user's current defaults. The footing is handed back
// whatever ReadKeys answers, and the caller receives the new object.
CDrawObject* CSingleFooting::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* footing = new CSingleFooting(window);
  footing->ReadKeys(stream);
  return footing;
}

void CSingleFooting::Register() {
  RegisterObjectReader(KIND_SINGLE_FOOTING, Read);
  RegisterObjectMaker(KIND_SINGLE_FOOTING, Make);
  RegisterGpdReader(KIND_SINGLE_FOOTING, ReadGpd);
}

// Clears the same three entries that Register fills; an entry added there needs its null here.
void CSingleFooting::Unregister() {
  RegisterObjectReader(KIND_SINGLE_FOOTING, nullptr);
  RegisterObjectMaker(KIND_SINGLE_FOOTING, nullptr);
  RegisterGpdReader(KIND_SINGLE_FOOTING, nullptr);
}

// The copy is built with the settings' defaults and then overwritten, so a field left out of this
// list would silently show the default instead of this footing's value. A new member has to be
// added here as well as in the stored forms.
CDrawObject* CSingleFooting::Clone() const {
  auto* copy = new CSingleFooting(m_window);
  CopyBaseTo(copy);
  copy->m_deltaX = m_deltaX;
  copy->m_deltaY = m_deltaY;
  copy->m_height = m_height;
  copy->m_width = m_width;
  copy->m_placement = m_placement;
  copy->m_position = m_position;
  copy->m_inUpperLeft = m_inUpperLeft;
  copy->m_inUpperRight = m_inUpperRight;
  copy->m_inLowerRight = m_inLowerRight;
  copy->m_inLowerLeft = m_inLowerLeft;
  std::memcpy(copy->m_columnBox, m_columnBox, sizeof m_columnBox);
  copy->m_origin = m_origin;
  copy->m_columnOrigin = m_columnOrigin;
  copy->m_heightBySide = m_heightBySide;
  copy->m_heightByColumn = m_heightByColumn;
  copy->m_rebars = m_rebars;
  copy->m_inOffset = m_inOffset;
  copy->m_leftLine = m_leftLine;
  copy->m_rightLine = m_rightLine;
  copy->m_topLine = m_topLine;
  copy->m_bottomLine = m_bottomLine;
  copy->m_results = m_results;
  copy->m_nameFont = m_nameFont;
  copy->m_nameTextHeight = m_nameTextHeight;
  copy->m_nameTextColor = m_nameTextColor;
  copy->m_sizeFont = m_sizeFont;
  copy->m_sizeTextHeight = m_sizeTextHeight;
  copy->m_sizeTextColor = m_sizeTextColor;
  std::memcpy(copy->m_nameOffset, m_nameOffset, sizeof m_nameOffset);
  std::memcpy(copy->m_sizeOffset, m_sizeOffset, sizeof m_sizeOffset);
  copy->m_sizePosition = m_sizePosition;
  copy->m_namePosition = m_namePosition;
  copy->m_lineColor = m_lineColor;
  copy->m_inColor = m_inColor;
  copy->m_drawIn = m_drawIn;
  return copy;
}

// The slab hole's helpers do the linking; the first parent they work on is the object
// FinishGeometry takes as the column.
void CSingleFooting::Detach() { CSlabHole::DetachFromFirstParent(this); }
void CSingleFooting::Connect() { CSlabHole::ConnectToFirstParent(this); }

// Defaults

void CSingleFooting::StoreDefaults() {
  // Placement and position are not kept as defaults. The two deltas stored here have a second use:
  // ApplyPlacement reads them back as the corner offsets of placement 3.
  CSingleFootingSettings& s = g_objectSettings->m_singleFooting;
  s.m_color = m_color;
  s.m_nameFont = m_nameFont;
  s.m_nameTextHeight = m_nameTextHeight;
  s.m_nameTextColor = m_nameTextColor;
  s.m_sizeFont = m_sizeFont;
  s.m_sizeTextHeight = m_sizeTextHeight;
  s.m_sizeTextColor = m_sizeTextColor;
  s.m_width = m_width;
  s.m_height = m_height;
  s.m_deltaX = m_deltaX;
  s.m_deltaY = m_deltaY;
  for (int i = 0; i < 2; ++i) {
    s.m_nameOffset[i] = m_nameOffset[i];
    s.m_sizeOffset[i] = m_sizeOffset[i];
  }
  s.m_lineColor = m_lineColor;
  s.m_inColor = m_inColor;
  s.m_drawIn = m_drawIn;
  s.m_inOffset = m_inOffset;
  s.m_heightByColumn = m_heightByColumn;
  s.m_heightBySide = m_heightBySide;
  s.m_elevation = m_elevation;
}

// Mirrors StoreDefaults field by field, so the two lists have to change together. The corners are
// not recomputed here; that is left to UpdatePoints or FinishGeometry.
void CSingleFooting::LoadDefaults() {
  const CSingleFootingSettings& s = g_objectSettings->m_singleFooting;
  m_color = s.m_color;
  m_nameFont = s.m_nameFont;
  m_nameTextHeight = s.m_nameTextHeight;
  m_nameTextColor = s.m_nameTextColor;
  m_sizeFont = s.m_sizeFont;
  m_sizeTextHeight = s.m_sizeTextHeight;
  m_sizeTextColor = s.m_sizeTextColor;
  m_width = s.m_width;
  m_height = s.m_height;
  m_deltaX = s.m_deltaX;
  m_deltaY = s.m_deltaY;
  for (int i = 0; i < 2; ++i) {
    m_nameOffset[i] = s.m_nameOffset[i];
    m_sizeOffset[i] = s.m_sizeOffset[i];
  }
  m_lineColor = s.m_lineColor;
  m_inColor = s.m_inColor;
  m_drawIn = s.m_drawIn;
  m_inOffset = s.m_inOffset;
  m_heightByColumn = s.m_heightByColumn;
  m_heightBySide = s.m_heightBySide;
  m_elevation = s.m_elevation;
}

// Geometry

void CSingleFooting::GetColumnLocalBox(const CDrawObject& column, double box[4]) {
  // The limits start inverted so that the first point replaces all four. A column without points
  // leaves the box inverted, with its minimum above its maximum.
  box[0] = box[1] = 1.7e200;
  box[2] = box[3] = -1.7e200;
  const Point2D centre = column.GetOrigin();
  for (int32_t i = 0; i < column.m_pointCount; ++i) {
    Point2D p;
    // Turning by the negative plan angle undoes the column's rotation, so a rectangular column
    // gives its true sides rather than the larger box around its turned outline.
    RotatePoint(centre, Point2D{column.m_x[i], column.m_y[i]}, -column.m_planAngle, p);
    box[0] = std::min(box[0], p.x);
    box[1] = std::min(box[1], p.y);
    box[2] = std::max(box[2], p.x);
    box[3] = std::max(box[3], p.y);
  }
}

void CSingleFooting::TakeColumnFrame(const CDrawObject& column) {
  m_planAngle = column.m_planAngle;
  m_columnOrigin = column.GetOrigin();
  GetColumnLocalBox(column, m_columnBox);
  // Minimum x with maximum y is the upper-left corner, since local y points up. A column of 0.4 by
  // 0.4 centred on (0, 0) gives the box -0.2, -0.2, 0.2, 0.2 and the origin (-0.2, 0.2).
  m_origin = Point2D{m_columnBox[0], m_columnBox[3]};
}

// Lays the rectangle out in the column's local frame and then turns it about the column's
// reference point. The corners run upper-left, upper-right, lower-right, lower-left, and the
// edges, slopes and faces pair them with the inner corners by that order.
void CSingleFooting::UpdatePoints() {
  NormalizeAngle(m_planAngle);
  if (m_pointCount < 4) return;
  Point2D c[4];
  // With the origin (-0.2, 0.2), deltas 0.55 and 0.4 and a footing of 1.5 by 1.2, the corners are
  // (-0.75, 0.6), (0.75, 0.6), (0.75, -0.6) and (-0.75, -0.6).
  c[0] = Point2D{m_origin.x - m_deltaX, m_origin.y + m_deltaY};
  c[1] = Point2D{c[0].x + m_width, c[0].y};
  c[2] = Point2D{c[1].x, c[1].y - m_height};
  c[3] = Point2D{c[0].x, c[0].y - m_height};
  for (int i = 0; i < 4; ++i) {
    Point2D p;
    RotatePoint(m_columnOrigin, c[i], m_planAngle, p);
    m_x[i] = p.x;
    m_y[i] = p.y;
  }
}

// Needs the column box, so TakeColumnFrame has to run first. An unknown placement, or a position
// outside 0 to 3 under rules 1 to 3, leaves the deltas as they are, and the corners are still
// recomputed.
void CSingleFooting::ApplyPlacement() {
  const double w = m_width, h = m_height;
  const double cw = m_columnBox[2] - m_columnBox[0], ch = m_columnBox[3] - m_columnBox[1];
  const double sx = g_objectSettings->m_singleFooting.m_deltaX, sy = g_objectSettings->m_singleFooting.m_deltaY;
  const bool known = m_position >= 0 && m_position <= 3;
  if (m_placement == 0) {
    // Half the spare size goes to either side: a 1.5 wide footing around a 0.4 column gets 0.55.
    m_deltaX = (w - cw) / 2;
    m_deltaY = (h - ch) / 2;
  } else if (m_placement >= 1 && m_placement <= 3 && known) {
    // Per position: the x and y offsets of each rule, in the order upper-left, upper-right, lower-right, lower-left
    // for corners and left, top, right, bottom for sides.
    const double corner[4][2] = {{0, 0}, {w - cw, 0}, {w - cw, h - ch}, {0, h - ch}};
    // The middle of the top side, position 1, puts the column flush with the top edge and centred
    // in x: for 1.5 by 1.2 around 0.4 by 0.4 the deltas are 0.55 and 0.
    const double side[4][2] = {{0, (h - ch) / 2}, {(w - cw) / 2, 0}, {w - cw, (h - ch) / 2}, {(w - cw) / 2, h - ch}};
    // The offsets count from the chosen corner, while the deltas count from the upper left. With
    // offsets 0.1 and 0.2 at the lower right, position 2, the same footing gets 1.5 - 0.4 - 0.1 =
    // 1.0 and 1.2 - 0.4 - 0.2 = 0.6.
    const double offset[4][2] = {{sx, sy}, {w - cw - sx, sy}, {w - cw - sx, h - ch - sy}, {sx, h - ch - sy}};
    const double(*rule)[2] = m_placement == 1 ? corner : m_placement == 2 ? side : offset;
    m_deltaX = rule[m_position][0];
    m_deltaY = rule[m_position][1];
  }
  UpdatePoints();
}

// Starts from the column's own rectangle and pushes a side outward by the offset where the footing
// reaches further than that offset. The four flags record which sides were pushed; the edges, the
// preview and the slope lines are chosen by them. It reads the deltas, so these must be settled
// before.
void CSingleFooting::ComputeInnerFrame() {
  const Point2D o = m_origin;
  const double cw = m_columnBox[2] - m_columnBox[0], ch = m_columnBox[3] - m_columnBox[1];
  m_inUpperLeft = o;
  m_inUpperRight = Point2D{o.x + cw, o.y};
  m_inLowerRight = Point2D{o.x + cw, o.y - ch};
  m_inLowerLeft = Point2D{o.x, o.y - ch};
  m_leftLine = m_rightLine = m_topLine = m_bottomLine = 0;
  // With the inner frame switched off the offset counts as zero, so the frame stays on the column
  // faces, yet the flags still mark the sides that overhang, which the slope lines need.
  const double t = m_drawIn ? m_inOffset : 0;
  const double u = t + Tolerance(t);
  // With a delta of 0.55 and an offset of 0.05 the left side moves out by 0.05. With a delta of 0,
  // or one no larger than the offset, it stays on the column's face and the flag stays 0.
  if (m_deltaX > u) {
    m_leftLine = 1;
    m_inUpperLeft.x = m_inLowerLeft.x = o.x - t;
  }
  if (m_width - m_deltaX - cw > u) {
    m_rightLine = 1;
    m_inUpperRight.x = m_inLowerRight.x = o.x + cw + t;
  }
  if (m_deltaY > u) {
    m_topLine = 1;
    m_inUpperLeft.y = m_inUpperRight.y = o.y + t;
  }
  if (m_height - m_deltaY - ch > u) {
    m_bottomLine = 1;
    m_inLowerLeft.y = m_inLowerRight.y = o.y - ch - t;
  }
  // The corners are turned into the plan last, because the shifts above run along the local axes.
  for (Point2D* p : {&m_inUpperLeft, &m_inUpperRight, &m_inLowerRight, &m_inLowerLeft})
    RotatePointInPlace(m_columnOrigin, *p, m_planAngle);
}

// Corners that do not exist yet come out as (0, 0), so callers may read four entries at any point
// count.
void CSingleFooting::Corners(Point2D c[4]) const {
  for (int i = 0; i < 4; ++i) c[i] = i < m_pointCount ? Point2D{m_x[i], m_y[i]} : Point2D{0, 0};
}

// Picks the two highest plan corners, whatever the rotation, and orders them by x: the name goes
// to the left one, the size to the right one.
int32_t CSingleFooting::PlaceTexts() {
  Point2D c[4];
  Corners(c);
  int32_t a = 0;
  // The slack keeps the lower index when two corners are level. In an unturned footing corners 0
  // and 1 tie, so a becomes 0 and b becomes 1; the swap below then makes b the left corner, 0.
  for (int32_t i = 1; i < 4; ++i)
    if (c[i].y > c[a].y + Tolerance(c[a].y)) a = i;
  int32_t b = -1;
  for (int32_t i = 0; i < 4; ++i) {
    if (i == a) continue;
    if (b < 0 || c[i].y > c[b].y + Tolerance(c[b].y)) b = i;
  }
  if (c[a].x < c[b].x - Tolerance(c[b].x)) std::swap(a, b);
  m_namePosition = Point2D{c[b].x - m_nameOffset[0], c[b].y + m_nameOffset[1]};
  m_sizePosition = Point2D{c[a].x + m_sizeOffset[0], c[a].y + m_sizeOffset[1]};
  return b;
}

// Both directions must leave room. A column of 0.4 by 1.2 does not fit in a footing of 1.5 by 1.2,
// since equal sizes fail the strict comparison.
bool CSingleFooting::IsInside(double cx, double cy) const {
  return cx < m_width - Tolerance(m_width) && cy < m_height - Tolerance(m_height);
}

// Turning the plan corners back makes both boxes axis-parallel, so a lower-left and an upper-right
// point describe them fully and the overhangs are plain differences.
void CSingleFooting::GetLocalFrames(Point2D outer[2], Point2D inner[2]) const {
  Point2D c[4];
  Corners(c);
  RotatePoint(m_columnOrigin, c[3], -m_planAngle, outer[0]);
  RotatePoint(m_columnOrigin, c[1], -m_planAngle, outer[1]);
  RotatePoint(m_columnOrigin, m_inLowerLeft, -m_planAngle, inner[0]);
  RotatePoint(m_columnOrigin, m_inUpperRight, -m_planAngle, inner[1]);
}

double CSingleFooting::GetOverhangXPlus() const {
  Point2D o[2], i[2];
  GetLocalFrames(o, i);
  return o[1].x - i[1].x;
}

double CSingleFooting::GetOverhangXMinus() const {
  Point2D o[2], i[2];
  GetLocalFrames(o, i);
  return i[0].x - o[0].x;
}

double CSingleFooting::GetOverhangYPlus() const {
  Point2D o[2], i[2];
  GetLocalFrames(o, i);
  return o[1].y - i[1].y;
}

double CSingleFooting::GetOverhangYMinus() const {
  Point2D o[2], i[2];
  GetLocalFrames(o, i);
  return i[0].y - o[0].y;
}

// The base moves its own data; the points kept here must follow, or the inner frame would stay
// behind.
void CSingleFooting::Move(double dx, double dy, int32_t flag) {
  CDrawObject::Move(dx, dy, flag);
  for (Point2D* p : {&m_origin, &m_columnOrigin, &m_inUpperLeft, &m_inUpperRight, &m_inLowerRight, &m_inLowerLeft}) {
    p->x += dx;
    p->y += dy;
  }
  // The box is in the turned frame, yet takes the plain shift: its centre of rotation moves by the
  // same amount, so the turned coordinates move by exactly dx and dy at any angle.
  m_columnBox[0] += dx;
  m_columnBox[2] += dx;
  m_columnBox[1] += dy;
  m_columnBox[3] += dy;
  PlaceTexts();
}

// The list owns its segments, so they are deleted as they are taken out; the list itself stays for
// the next build.
void CSingleFooting::ClearEdges() {
  if (!m_outline) return;
  while (m_outline->GetCount() > 0) delete static_cast<TaggedSegment*>(m_outline->RemoveHead());
}

// Rebuilds the list from nothing, which also drops earlier cuts by beams. ClipByMembersAtColumn
// therefore has to follow it.
void CSingleFooting::BuildEdges() {
  ClearEdges();
  if (!m_outline || m_pointCount < 4) return;
  Point2D c[4];
  Corners(c);
  const auto add = [&](const Point2D& a, const Point2D& b, int32_t colour) {
    AddEdgeRecord(m_outline, colour, a.x, a.y, b.x, b.y);
  };
  for (int i = 0; i < 4; ++i) add(c[i], c[(i + 1) % 4], m_color);
  if (m_drawIn) {
    // An inner side is drawn when a neighbouring side overhangs too. With the column flush at both
    // top and bottom, the left line alone is left out.
    if (m_leftLine && (m_topLine || m_bottomLine)) add(m_inUpperLeft, m_inLowerLeft, m_inColor);
    if (m_rightLine && (m_topLine || m_bottomLine)) add(m_inUpperRight, m_inLowerRight, m_inColor);
    if (m_topLine && (m_leftLine || m_rightLine)) add(m_inUpperLeft, m_inUpperRight, m_inColor);
    if (m_bottomLine && (m_leftLine || m_rightLine)) add(m_inLowerLeft, m_inLowerRight, m_inColor);
  }
  if (HasSlopes()) {
    // A slope line joins an outer corner to its inner one, which needs an overhang on both sides
    // meeting there.
    if (m_leftLine && m_topLine) add(c[0], m_inUpperLeft, m_lineColor);
    if (m_leftLine && m_bottomLine) add(c[3], m_inLowerLeft, m_lineColor);
    if (m_rightLine && m_topLine) add(c[1], m_inUpperRight, m_lineColor);
    if (m_rightLine && m_bottomLine) add(c[2], m_inLowerRight, m_lineColor);
  }
}

// Equal depths within the slack make a flat top: 0.45 at the column and 0.45 at the edge give no
// slope lines.
bool CSingleFooting::HasSlopes() const {
  return std::fabs(m_heightBySide - m_heightByColumn) > Tolerance(m_heightByColumn);
}

// Works both ways: it may shorten the outline of a tie beam, which is another object, or cut this
// footing's own edges. Without a node at the column nothing is clipped.
void CSingleFooting::ClipByMembersAtColumn(const CDrawObject& column) {
  const CNode* node = column.GetNode(0);
  if (!node || m_pointCount < 4) return;
  Point2D outline[4];
  Corners(outline);
  const auto band = [](const CDrawObject& member, Point2D out[4]) {
    SegmentToRectangle(out, member.m_x[0], member.m_y[0], member.m_x[1], member.m_y[1], member.m_thickness,
                       member.m_delta);
  };
  // A tie beam resting on the footing's edge ends at its outline; one passing above the edge hides the footing's
  // lines under it.
  const double edgeLevel = m_elevation - m_heightByColumn + m_heightBySide;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_OTHERS); ++i) {
    CDrawObject* member = node->MemberAt(NODE_LIST_OTHERS, i);
    // The band is built from the member's first two points, so members with fewer are passed over.
    if (!member || member->GetKind() != KIND_TIE_BEAM || member->GetPointCount() < 2) continue;
    // With the top at 0, a depth of 0.45 at the column and 0.30 at the edge, the edge level is
    // -0.15. A tie beam at -0.20 is cut at the footing's outline; one at 0 hides the footing's
    // lines.
    if (member->m_elevation <= edgeLevel + Tolerance(edgeLevel)) {
      member->ClipOutlineByPolygon(outline, 4, member->m_outline, true);
    } else {
      Point2D cut[4];
      band(*member, cut);
      ClipOutlineByPolygon(cut, 4, m_outline, true);
    }
  }
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i) {
    const CDrawObject* member = node->MemberAt(NODE_LIST_BEAMS, i);
    if (!member || member->GetKind() != KIND_BEAM || member->GetSubtype() != BEAM_SUBTYPE_PANEL ||
        member->GetPointCount() < 2)
      continue;
    Point2D cut[4];
    band(*member, cut);
    ClipOutlineByPolygon(cut, 4, m_outline, true);
  }
}

// Without a parent nothing changes. The steps are ordered by need: column frame, deltas, inner
// frame, corners, texts, edges, clipping.
void CSingleFooting::FinishGeometry() {
  CDrawObject* column = GetParent(0);
  if (!column) return;
  TakeColumnFrame(*column);
  // A rectangular measure is tested only for columns that are not polygons. When such a column
  // does not fit strictly inside, the work stops here: the new column frame is kept, but corners,
  // texts and edges stay as they were.
  if (column->GetKind() == KIND_COLUMN) {
    const auto* rectangle = static_cast<const CColumn*>(column);
    if (rectangle->m_columnType != COLUMN_TYPE_POLYGON &&
        !(rectangle->m_xLength < m_width - Tolerance(m_width) && rectangle->m_yLength < m_height - Tolerance(m_height)))
      return;
  }
  // Placement 3 would take its offsets from the settings block, so it is skipped here and the
  // footing's own stored deltas stand.
  if (m_placement != 3) ApplyPlacement();
  ComputeInnerFrame();
  // Repeated because placement 3 has not computed the corners above, and both the texts and the
  // edges read them.
  UpdatePoints();
  PlaceTexts();
  BuildEdges();
  ClipByMembersAtColumn(*column);
}

// Drawing

void CSingleFooting::FormatSizeLabel(char* text, int32_t size) const {
  std::snprintf(text, static_cast<size_t>(size), "%d/%d/%d", static_cast<int>(std::lround(m_width * 100)),
                static_cast<int>(std::lround(m_height * 100)), static_cast<int>(std::lround(m_heightByColumn * 100)));
}

// Relies on the window and its device being there, which DrawFooting checks before calling. The
// text turns with the footing's plan angle.
void CSingleFooting::DrawText(const char* text, const Point2D& at, const LOGFONTA& font, double height, int32_t color) {
  TextItem item;
  InitTextItem(item);
  item.x = at.x;
  item.y = at.y;
  item.font = font;
  item.color = color;
  item.text = text;
  item.angle = m_planAngle;
  item.height = height;
  item.horizontalAlign = TEXT_ALIGN_LEFT;
  item.verticalAlign = TEXT_ALIGN_BASELINE;
  m_window->GetDevice()->Text(item);
}

// Erasing draws the same stored lines and texts in the background colour, so it has to happen
// before the geometry changes; otherwise the old picture would stay on screen.
void CSingleFooting::DrawFooting(bool erase) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 4) return;
  const int32_t background = m_window->GetBackgroundColor();
  Point2D c[4];
  Corners(c);
  device->PickArea(c, 4);
  if (m_outline) {
    for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
      const auto* s = static_cast<const TaggedSegment*>(m_outline->GetAt(i));
      if (!s) continue;
      // The segment's tag is the colour BuildEdges gave it, so outer, inner and slope lines need
      // no separate passes.
      m_window->SetPen(erase ? background : s->tag, DEVICE_PEN_SOLID, 1);
      device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
    }
  }
  if (m_window->IsDisplayEntryOn(DISPLAY_FLAG_FOUNDATION_NAME))
    DrawText(m_entityId, m_namePosition, m_nameFont, m_nameTextHeight, erase ? background : m_nameTextColor);
  if (m_window->IsDisplayEntryOn(DISPLAY_FLAG_FOUNDATION_SIZE)) {
    char label[48];
    FormatSizeLabel(label, sizeof label);
    DrawText(label, m_sizePosition, m_sizeFont, m_sizeTextHeight, erase ? background : m_sizeTextColor);
  }
}

// Draws straight from the corners and flags rather than from the edge list, so beams do not cut
// it, and sets no pen of its own. Its conditions repeat those of BuildEdges and have to change
// with them.
void CSingleFooting::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 4 || HasStatus(OBJECT_NO_PREVIEW)) return;
  Point2D c[4];
  Corners(c);
  const auto line = [&](const Point2D& a, const Point2D& b) { device->Line(a.x, a.y, b.x, b.y); };
  for (int i = 0; i < 4; ++i) line(c[i], c[(i + 1) % 4]);
  if (m_drawIn) {
    if (m_leftLine && (m_topLine || m_bottomLine)) line(m_inUpperLeft, m_inLowerLeft);
    if (m_rightLine && (m_topLine || m_bottomLine)) line(m_inUpperRight, m_inLowerRight);
    if (m_topLine && (m_leftLine || m_rightLine)) line(m_inUpperLeft, m_inUpperRight);
    if (m_bottomLine && (m_leftLine || m_rightLine)) line(m_inLowerLeft, m_inLowerRight);
  }
  if (HasSlopes()) {
    if (m_leftLine && m_topLine) line(c[0], m_inUpperLeft);
    if (m_leftLine && m_bottomLine) line(c[3], m_inLowerLeft);
    if (m_rightLine && m_topLine) line(c[1], m_inUpperRight);
    if (m_rightLine && m_bottomLine) line(c[2], m_inLowerRight);
  }
}

void CSingleFooting::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), std::min(m_pointCount, 4)); }

// Measures

double CSingleFooting::GetMeasureField(LPCSTR key) const {
  if (!key) return 0;
  if (std::strcmp(key, "WIDTH") == 0) return m_width;
  if (std::strcmp(key, "HEIGHT") == 0) return m_height;
  if (std::strcmp(key, "HEIGHTBYCOLUMN") == 0) return m_heightByColumn;
  if (std::strcmp(key, "HEIGHTBYSIDE") == 0) return m_heightBySide;
  return 0;
}

// The rectangle is the inner frame as min x, min y, max x, max y in the footing's turned frame, so
// it needs the plan angle before it can be used in plan.
bool CSingleFooting::GetTopRectangle(double rect[4]) const {
  Point2D outer[2], inner[2];
  GetLocalFrames(outer, inner);
  rect[0] = inner[0].x;
  rect[1] = inner[0].y;
  rect[2] = inner[1].x;
  rect[3] = inner[1].y;
  return true;
}

// Section faces

void CSingleFooting::BuildSectionFaces(CFaceList* list) {
  if (!list || !list->m_switches.foundations || m_pointCount < 4) return;
  // The faces rise from the footing's bottom, a column depth below its top.
  list->m_baseZ += m_elevation - m_heightByColumn;
  // The base level has just been moved, so heights below count from the footing's bottom: with a
  // top at 0 and a depth of 0.45 it lies at -0.45. The shift is not undone here.
  list->AddGroup();
  CFaceGroup* group = list->GetCurrentGroup();
  group->m_color = m_color;
  group->m_hatchClass = 10;
  group->m_mergeClass = 15;
  Point2D c[4];
  Corners(c);
  // Same order as the outer corners, so index i names matching corners in both and the slopes
  // below can pair them.
  const Point2D inner[4] = {m_inUpperLeft, m_inUpperRight, m_inLowerRight, m_inLowerLeft};
  const auto polygon = [&](std::initializer_list<Point3D> vertices) {
    std::unique_ptr<CFacePolygon> face = CFacePolygon::Create(static_cast<int32_t>(vertices.size()));
    size_t i = 0;
    for (const Point3D& v : vertices) face->m_vertices[i++] = v;
    list->AddFace(std::move(face), true);
  };
  const auto at = [](const Point2D& p, double z) { return Point3D{p.x, p.y, z}; };
  for (int i = 0; i < 4; ++i) list->AddQuad(c[i], c[(i + 1) % 4], 0, m_heightBySide);
  polygon({at(c[0], 0), at(c[1], 0), at(c[2], 0), at(c[3], 0)});
  // Each side slopes up to the inner frame side that faces it.
  for (int i = 0; i < 4; ++i) {
    // The index wraps, so the last slope joins corner 3 back to corner 0.
    const int j = (i + 1) % 4;
    polygon({at(c[i], m_heightBySide), at(c[j], m_heightBySide), at(inner[j], m_heightByColumn),
             at(inner[i], m_heightByColumn)});
  }
  polygon({at(m_inLowerLeft, m_heightByColumn), at(m_inUpperLeft, m_heightByColumn),
           at(m_inUpperRight, m_heightByColumn), at(m_inLowerRight, m_heightByColumn)});
}

// Stored forms

void CSingleFooting::WriteFooting(CBinaryFile& stream) const {
  // The record has no keys, so ReadFooting must take the same fields in the same order and widths.
  // A field added to one side alone shifts everything behind it.
  for (double value : {m_deltaX, m_deltaY, m_width, m_height}) stream.WriteDouble(value);
  stream.WriteInt(m_placement);
  stream.WriteInt(m_position);
  for (BYTE flag : {m_drawIn, m_leftLine, m_rightLine, m_topLine, m_bottomLine}) stream.WriteByte(flag);
  for (const Point2D& p : {m_inUpperLeft, m_inUpperRight, m_inLowerRight, m_inLowerLeft}) stream.WritePoint2(p);
  for (double value : m_columnBox) stream.WriteDouble(value);
  stream.WritePoint2(m_origin);
  stream.WritePoint2(m_columnOrigin);
  stream.WriteLogFont(m_nameFont);
  stream.WriteDouble(m_nameTextHeight);
  stream.WriteInt(m_nameTextColor);
  stream.WriteLogFont(m_sizeFont);
  stream.WriteDouble(m_sizeTextHeight);
  stream.WriteInt(m_sizeTextColor);
  for (double value : {m_nameOffset[0], m_nameOffset[1], m_sizeOffset[0], m_sizeOffset[1], m_namePosition.x,
                       m_namePosition.y, m_sizePosition.x, m_sizePosition.y})
    stream.WriteDouble(value);
  stream.WriteInt(m_lineColor);
  stream.WriteInt(m_inColor);
  for (double value : {m_inOffset, m_heightBySide, m_heightByColumn}) stream.WriteDouble(value);
  m_results.Write(stream);
  m_rebars.Write(stream);
}

template <typename Stream>
bool CSingleFooting::HoldsSizes(Stream& stream) const {
  // The sides and heights as a file brings them are held to what the footing's sheet allows: the footing's plate and
  // its design step through them.
  const struct {
    const CSettingsRange& range;
    double value;
  } sizes[] = {{FOOTING_X_RANGE, m_width},
               {FOOTING_Y_RANGE, m_height},
               {FOOTING_HEIGHT_AT_COLUMN_RANGE, m_heightByColumn},
               {FOOTING_HEIGHT_AT_EDGE_RANGE, m_heightBySide}};
  // Stops at the first size outside its range, so one refusal is reported. The binary and the GPD
  // reader share this test through the template.
  for (const auto& size : sizes)
    if (!HoldStoredValue(stream, GetHandle(), GetKind(), size.range, size.value)) return false;
  return true;
}

bool CSingleFooting::ReadFooting(CBinaryFile& stream) {
  bool ok = true;
  // Once a read fails, ok stays false and the short-circuit keeps the later reads from running.
  for (double* value : {&m_deltaX, &m_deltaY, &m_width, &m_height}) ok = ok && stream.ReadDouble(value);
  ok = ok && stream.ReadInt(&m_placement) && stream.ReadInt(&m_position);
  for (BYTE* flag : {&m_drawIn, &m_leftLine, &m_rightLine, &m_topLine, &m_bottomLine}) ok = ok && stream.ReadByte(flag);
  for (Point2D* p : {&m_inUpperLeft, &m_inUpperRight, &m_inLowerRight, &m_inLowerLeft}) ok = ok && stream.ReadPoint2(p);
  for (double& value : m_columnBox) ok = ok && stream.ReadDouble(&value);
  ok = ok && stream.ReadPoint2(&m_origin) && stream.ReadPoint2(&m_columnOrigin);
  ok = ok && stream.ReadLogFont(&m_nameFont) && stream.ReadDouble(&m_nameTextHeight) &&
       stream.ReadInt(&m_nameTextColor) && stream.ReadLogFont(&m_sizeFont) && stream.ReadDouble(&m_sizeTextHeight) &&
       stream.ReadInt(&m_sizeTextColor);
  for (double* value : {&m_nameOffset[0], &m_nameOffset[1], &m_sizeOffset[0], &m_sizeOffset[1], &m_namePosition.x,
                        &m_namePosition.y, &m_sizePosition.x, &m_sizePosition.y})
    ok = ok && stream.ReadDouble(value);
  ok = ok && stream.ReadInt(&m_lineColor) && stream.ReadInt(&m_inColor);
  for (double* value : {&m_inOffset, &m_heightBySide, &m_heightByColumn}) ok = ok && stream.ReadDouble(value);
  // The sizes are tested here because the two heights come near the end of the plain fields;
  // results and bars are read only after the sizes have passed.
  return ok && HoldsSizes(stream) && m_results.Read(stream) && m_rebars.Read(stream);
}

// Either target may be null and is then skipped. The GPD form leaves out the column box, fonts,
// text placement, results and bars; the box is taken from the column again in FinishGeometry.
void CSingleFooting::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    WriteFooting(*binary);
  }
  if (!gpd) return;
  LPCSTR word = GetGpdWord(this);
  if (!word) return;
  gpd->WriteBegin(word);
  WriteKeys(*gpd);
  gpd->WriteDouble("DELTAX", m_deltaX);
  gpd->WriteDouble("DELTAY", m_deltaY);
  gpd->WriteDouble("WIDTH", m_width);
  gpd->WriteDouble("HEIGHT", m_height);
  gpd->WriteInt("PLACEMENT", m_placement);
  gpd->WriteInt("POSITION", m_position);
  gpd->WriteFlag("DRAWIN", m_drawIn);
  gpd->WriteFlag("LEFTLINE", m_leftLine);
  gpd->WriteFlag("RIGHTLINE", m_rightLine);
  gpd->WriteFlag("TOPLINE", m_topLine);
  gpd->WriteFlag("BOTTOMLINE", m_bottomLine);
  gpd->WritePoint2("INULC", m_inUpperLeft.x, m_inUpperLeft.y);
  gpd->WritePoint2("INURC", m_inUpperRight.x, m_inUpperRight.y);
  gpd->WritePoint2("INLRC", m_inLowerRight.x, m_inLowerRight.y);
  gpd->WritePoint2("INLLC", m_inLowerLeft.x, m_inLowerLeft.y);
  gpd->WritePoint2("ORIGIN", m_origin.x, m_origin.y);
  gpd->WritePoint2("COLORIGIN", m_columnOrigin.x, m_columnOrigin.y);
  gpd->WriteInt("LINECOLOR", m_lineColor);
  gpd->WriteInt("INCOLOR", m_inColor);
  gpd->WriteDouble("INOFFSET", m_inOffset);
  gpd->WriteDouble("HEIGHTBYSIDE", m_heightBySide);
  gpd->WriteDouble("HEIGHTBYCOLUMN", m_heightByColumn);
  gpd->WriteEnd(word);
}

// Reads the footing's keys even when the base keys were unsound, and answers true only if both the
// base and the sizes pass.
bool CSingleFooting::ReadKeys(const CGpdFile& stream) {
  const bool sound = CDrawObject::ReadKeys(stream);
  stream.GetDouble("DELTAX", &m_deltaX, 0);
  stream.GetDouble("DELTAY", &m_deltaY, 0);
  stream.GetDouble("WIDTH", &m_width, 0);
  stream.GetDouble("HEIGHT", &m_height, 0);
  // Cleared before reading so that no earlier value can pass for one from the file; 0 stands for a
  // centred footing.
  m_placement = m_position = 0;
  stream.GetInt("PLACEMENT", &m_placement);
  stream.GetInt("POSITION", &m_position);
  m_drawIn = stream.GetFlag("DRAWIN");
  m_leftLine = stream.GetFlag("LEFTLINE");
  m_rightLine = stream.GetFlag("RIGHTLINE");
  m_topLine = stream.GetFlag("TOPLINE");
  m_bottomLine = stream.GetFlag("BOTTOMLINE");
  // Points are fetched as two numbers, with X and Y added to the key: INULC is read from INULCX
  // and INULCY.
  const auto point = [&](const char* key, Point2D& p) {
    const std::string k = key;
    stream.GetDouble((k + "X").c_str(), &p.x, 0);
    stream.GetDouble((k + "Y").c_str(), &p.y, 0);
  };
  point("INULC", m_inUpperLeft);
  point("INURC", m_inUpperRight);
  point("INLRC", m_inLowerRight);
  point("INLLC", m_inLowerLeft);
  point("ORIGIN", m_origin);
  point("COLORIGIN", m_columnOrigin);
  // The constructor has already put the settings' colours here; clearing them keeps those from
  // passing as the file's.
  m_lineColor = m_inColor = 0;
  stream.GetInt("LINECOLOR", &m_lineColor);
  stream.GetInt("INCOLOR", &m_inColor);
  stream.GetDouble("INOFFSET", &m_inOffset, 0);
  stream.GetDouble("HEIGHTBYSIDE", &m_heightBySide, 0);
  stream.GetDouble("HEIGHTBYCOLUMN", &m_heightByColumn, 0);
  // The constructor used for GPD objects starts with one point, so missing corners are added here,
  // as the binary reading does.
  if (m_pointCount < 4) AddNodePoints(4 - m_pointCount);
  // The size test comes first in the expression so that it runs, and can report, even when the
  // base keys were unsound.
  return HoldsSizes(stream) && sound;
}
