// The door or window: construction, defaults, copies, its place in the wall, the wall cut and the stored form.
#include "architecture/DoorWindow.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "architecture/PlanDegrees.h"
#include "architecture/RudDefinition.h"
#include "architecture/wall/Wall.h"
#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/ModelHelpers.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"

namespace {

// The offset the regeneration adds while it places the opening, so that an opening flush with a wall end does not
// meet the end's lines exactly.
constexpr double kRegenerationNudge = 0.00001;

// The copy comes from malloc, so it must be released with std::free and not delete. Null gives
// null, and so does a failed allocation.
char* CopyText(LPCSTR text) {
  if (!text) return nullptr;
  const size_t length = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(length));
  if (copy) std::memcpy(copy, text, length);
  return copy;
}

}  // namespace

// Construction

CDoorWindow::CDoorWindow(CDrawingWndModel* window, ReadTag) : CDrawObject(window, 2) {
  SetKind(KIND_DOOR_WINDOW);
  InitDefaultLogFont(m_labelFont);
}

// The delegated constructor makes the two nodes and the label font. The name comes from the
// window's counter, so a count of 7 gives "P7"; without a window it is "P0".
CDoorWindow::CDoorWindow(CDrawingWndModel* window) : CDoorWindow(window, ReadTag{}) {
  char name[ENTITY_ID_SIZE];
  std::snprintf(name, sizeof name, "P%d", window ? window->GetNameCounter(COUNTER_WINDOW) : 0);
  SetEntityId(name);
  m_notAllowedWorkingMode = 1;
  LoadDefaults();
}

// Starts with no points and lets the base record decide the count. The own fields are read only if
// the base succeeded. Missing nodes are then added, because the placement code indexes points 0
// and 1 without checking.
CDoorWindow::CDoorWindow(CBinaryFile& stream, CDrawingWndModel* window) : CDrawObject(window, 0) {
  SetKind(KIND_DOOR_WINDOW);
  InitDefaultLogFont(m_labelFont);
  if (ReadBase(stream)) ReadOwn(stream);
  if (m_pointCount < 2) AddNodePoints(2 - m_pointCount);
}

// The door owns both: the definition is an object of its own, the file name a malloc block.
CDoorWindow::~CDoorWindow() {
  delete m_definition;
  std::free(m_fileName);
}

CDrawObject* CDoorWindow::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  return new CDoorWindow(stream, window);
}

CDrawObject* CDoorWindow::Make(CDrawingWndModel* window, int32_t) { return new CDoorWindow(window); }

// Switching off registers a null function for the kind in both factories.
void CDoorWindow::Register(bool on) {
  RegisterObjectReader(KIND_DOOR_WINDOW, on ? Read : nullptr);
  RegisterObjectMaker(KIND_DOOR_WINDOW, on ? Make : nullptr);
}

// The old text is freed before the new one is copied, so name must not point into the current
// m_fileName.
void CDoorWindow::SetFileName(LPCSTR name) {
  std::free(m_fileName);
  m_fileName = CopyText(name);
}

// A copy keeps its source's name: the base copy brings the ENTITYID over the one the counter gave. The copy takes
// the source's definition rather than loading the settings' library file first, which it would throw away.
CDrawObject* CDoorWindow::Clone() const {
  auto* copy = new CDoorWindow(m_window, ReadTag{});
  copy->m_notAllowedWorkingMode = 1;
  CopyBaseTo(copy);
  // Each door deletes its own definition, so the copy needs a separate one and cannot share the
  // pointer.
  copy->m_definition = m_definition ? m_definition->Clone() : nullptr;
  copy->m_noLabelTexts = m_noLabelTexts;
  copy->m_width = m_width;
  copy->m_height = m_height;
  copy->m_measuringSide = m_measuringSide;
  copy->m_offset = m_offset;
  copy->m_anchor = m_anchor;
  copy->SetFileName(m_fileName);
  copy->m_thicknessFollowsWall = m_thicknessFollowsWall;
  copy->m_mirrorAcross = m_mirrorAcross;
  copy->m_mirrorAlong = m_mirrorAlong;
  copy->m_labelOn = m_labelOn;
  copy->m_labelColor = m_labelColor;
  copy->m_labelFlipped = m_labelFlipped;
  copy->m_leaderBackLength = m_leaderBackLength;
  copy->m_leaderFrontLength = m_leaderFrontLength;
  copy->m_bubbleDiameter = m_bubbleDiameter;
  copy->m_labelFont = m_labelFont;
  copy->m_sizeTextDistance = m_sizeTextDistance;
  copy->m_sizeTextHeight = m_sizeTextHeight;
  copy->m_sizeTextOffset = m_sizeTextOffset;
  return copy;
}

// Defaults

void CDoorWindow::StoreDefaults() {
  // Neither the mirror flags nor the definition itself go into the settings; the definition is
  // represented by its file name, from which LoadDefaults loads it again.
  if (!g_objectSettings) return;
  CDoorWindowSettings& s = g_objectSettings->m_doorWindow;
  s.m_anchor = m_anchor;
  s.m_offset = m_offset;
  s.m_width = m_width;
  s.m_height = m_height;
  s.m_thickness = m_thickness;
  s.m_delta = m_delta;
  s.m_elevation = m_elevation;
  s.m_thicknessFollowsWall = m_thicknessFollowsWall;
  // The whole field is cleared first, so nothing of a longer earlier name stays behind the new
  // one. A name that does not fit is cut short, still terminated.
  std::memset(s.m_fileName, 0, sizeof s.m_fileName);
  if (m_fileName) std::snprintf(s.m_fileName, sizeof s.m_fileName, "%s", m_fileName);
  s.m_bubbleDiameter = m_bubbleDiameter;
  s.m_leaderBackLength = m_leaderBackLength;
  s.m_leaderFrontLength = m_leaderFrontLength;
  s.m_labelColor = m_labelColor;
  s.m_labelOn = m_labelOn;
  s.m_font = m_labelFont;
  s.m_sizeTextHeight = m_sizeTextHeight;
  s.m_sizeTextDistance = m_sizeTextDistance;
  s.m_labelFlipped = m_labelFlipped;
  s.m_sizeTextOffset = m_sizeTextOffset;
  s.m_measuringSide = m_measuringSide;
}

void CDoorWindow::LoadDefaults() {
  // Without settings the members keep the values they have, and no definition is loaded.
  if (!g_objectSettings) return;
  const CDoorWindowSettings& s = g_objectSettings->m_doorWindow;
  m_anchor = s.m_anchor;
  m_offset = s.m_offset;
  m_width = s.m_width;
  m_height = s.m_height;
  m_thickness = s.m_thickness;
  m_delta = s.m_delta;
  m_elevation = s.m_elevation;
  m_thicknessFollowsWall = s.m_thicknessFollowsWall;
  m_bubbleDiameter = s.m_bubbleDiameter;
  m_leaderBackLength = s.m_leaderBackLength;
  m_leaderFrontLength = s.m_leaderFrontLength;
  m_labelColor = s.m_labelColor;
  m_labelOn = s.m_labelOn;
  m_labelFont = s.m_font;
  m_labelFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  m_sizeTextHeight = s.m_sizeTextHeight;
  m_sizeTextDistance = s.m_sizeTextDistance;
  m_labelFlipped = s.m_labelFlipped;
  m_sizeTextOffset = s.m_sizeTextOffset;
  m_measuringSide = s.m_measuringSide;
  // The record's name field is kept byte for byte and may hold no NUL.
  char name[sizeof s.m_fileName + 1];
  std::memcpy(name, s.m_fileName, sizeof s.m_fileName);
  name[sizeof s.m_fileName] = '\0';
  SetFileName(name);
  // The old definition goes before the name is tested, so an empty name also leaves the door
  // without one.
  delete m_definition;
  m_definition = nullptr;
  // No name, no file to look for: a new door simply has no definition.
  if (name[0] == '\0') return;
  // Load is expected to return an object even on failure and to report it through IsLoadFailed.
  // Dropping the failed one keeps the rule that a non-null m_definition is usable.
  m_definition = CRudDefinition::Load(name);
  if (m_definition->IsLoadFailed()) {
    delete m_definition;
    m_definition = nullptr;
  }
}

// Links

CWall* CDoorWindow::GetWall() const {
  CDrawObject* parent = GetParent(0);
  // The static_cast rests on this test of the kind: slab edges are walls too, while a parent of
  // another kind counts as no wall.
  if (!parent || (parent->GetKind() != KIND_WALL && parent->GetKind() != KIND_ARCH_SLAB_EDGE)) return nullptr;
  return static_cast<CWall*>(parent);
}

void CDoorWindow::Detach() {
  if (CDrawObject* wall = GetParent(0)) wall->RemoveChild(this);
}

void CDoorWindow::Connect() {
  // Works on the same parent link as Detach, so parent 0 must still be set when the door is put
  // back among the wall's children.
  if (CDrawObject* wall = GetParent(0)) wall->AddChild(this);
}

void CDoorWindow::ConnectNodes() {
  if (m_definition) m_definition->SetDirty();
}

// Placement

void CDoorWindow::GetReferenceLine(const CWall& wall, Point2D& a, Point2D& b) const {
  // Points 0 and 3, 1 and 4, or 2 and 5 of the side lines are the two ends of the chosen line. Any
  // value other than the two faces takes the third pair.
  switch (m_measuringSide) {
    case DOOR_MEASURE_FACE:
      a = wall.GetSideLine(0);
      b = wall.GetSideLine(3);
      break;
    case DOOR_MEASURE_OTHER_FACE:
      a = wall.GetSideLine(1);
      b = wall.GetSideLine(4);
      break;
    default:
      a = wall.GetSideLine(2);
      b = wall.GetSideLine(5);
      break;
  }
  Segment2D centre{};
  MemberCentreLine(&wall, centre);
  Line2D line{};
  // Both ends are dropped onto the centre line, so the measuring side changes only where the line
  // starts and stops, not its position across the wall. With the centre line on y = 0, a face
  // running from (0.1, 0.1) to (4.9, 0.1) becomes (0.1, 0) to (4.9, 0). If no line can be formed,
  // the ends stay on the side line.
  if (NormalizedLineFromSegment(centre, line) != 0) return;
  FootOnLine(line, a);
  FootOnLine(line, b);
}

CWall* CDoorWindow::GetPlacementMatrix(Matrix4& matrix) const {
  // The steps are added to whatever the caller's matrix holds, so it must be initialised first, as
  // CutWallOutline does with the identity. Without a wall it is left untouched.
  CWall* wall = GetWall();
  if (!wall) return nullptr;
  const auto mirror = [&] {
    // Mirrors about the middle of the opening, so that x becomes width - x and the drawing stays
    // between 0 and the width: with a width of 0.9, 0.2 goes to 0.7.
    if (m_mirrorAlong) {
      matrix.Translate(-m_width / 2, 0, 0);
      matrix.MirrorX();
      matrix.Translate(m_width / 2, 0, 0);
    }
    if (m_mirrorAcross) matrix.MirrorY();
  };
  // A hidden door is placed from its own two nodes instead of the wall's reference line, and its
  // elevation is not applied.
  if (HasStatus(OBJECT_HIDDEN)) {
    mirror();
    matrix.Translate(0, m_delta, 0);
    matrix.RotateZ(LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]));
    matrix.Translate(m_x[0], m_y[0], 0);
    return wall;
  }
  Point2D a{}, b{};
  GetReferenceLine(*wall, a, b);
  const double angle = LineAngle(a.x, a.y, b.x, b.y);
  const double length = PointDistance2D(a, b);
  // x is the distance of the opening's near edge from the start of the reference line. For a
  // length of 5, a width of 0.9 and an offset of 0.2 it is 0.2 from the start, 3.9 from the end
  // and 2.25 from the middle.
  double x = m_offset;
  if (m_anchor == DOOR_ANCHOR_END) x = length - m_offset - m_width;
  if (m_anchor == DOOR_ANCHOR_MIDDLE) x = length / 2 + m_offset - m_width / 2;
  // Mirroring comes before the shift by m_delta, so flipping the door across the wall does not
  // flip the shift.
  mirror();
  matrix.Translate(0, m_delta, 0);
  matrix.Translate(x, 0, m_elevation);
  matrix.RotateZ(angle);
  matrix.Translate(a.x, a.y, 0);
  return wall;
}

void CDoorWindow::ComputePoints() {
  CWall* wall = GetWall();
  if (!wall) return;
  Point2D a{}, b{};
  GetReferenceLine(*wall, a, b);
  double from = 0, to = 0;
  Point2D q{};
  // Follows the same anchor rules as GetPlacementMatrix, so a change to one must be made in both.
  // Distances run along m_planAngle, which must already be the wall's. From the end they are
  // negative: offset 0.2 and width 0.9 give -1.1 and -0.2, which keeps node 0 nearer the wall's
  // start. An unknown anchor leaves the nodes as they were.
  switch (m_anchor) {
    case DOOR_ANCHOR_START:
      q = a;
      from = m_offset;
      to = m_offset + m_width;
      break;
    case DOOR_ANCHOR_END:
      q = b;
      from = -(m_offset + m_width);
      to = -m_offset;
      break;
    case DOOR_ANCHOR_MIDDLE:
      q = {(a.x + b.x) / 2, (a.y + b.y) / 2};
      from = m_offset - m_width / 2;
      to = m_offset + m_width / 2;
      break;
    default:
      return;
  }
  const Point2D p0 = PointAlong(q, m_planAngle, from), p1 = PointAlong(q, m_planAngle, to);
  SetNodeXY(0, p0.x, p0.y);
  SetNodeXY(1, p1.x, p1.y);
}

bool CDoorWindow::CutsWall(const CWall&) const {
  // An opening anchored to the middle always cuts. One anchored to an end stops cutting once its
  // offset is minus its width or less, when it lies wholly beyond that end; for a width of 0.9 the
  // limit is -0.9, plus a tolerance of 1.9e-7.
  if (m_anchor != DOOR_ANCHOR_START && m_anchor != DOOR_ANCHOR_END) return true;
  const double beyond = -m_width;
  return !(m_offset <= beyond + (std::fabs(beyond) + 1) * 1e-7);
}

void CDoorWindow::UpdateFromLinks() {
  CWall* wall = GetWall();
  if (!wall) return;
  // Plaster counts on both faces: a wall of 0.2 with plaster of 0.02 gives 0.24.
  if (m_thicknessFollowsWall)
    m_thickness = wall->m_thickness + (wall->HasOption(OPTION_PLASTER) ? 2 * wall->m_plasterThickness : 0);
  // From here the order matters: the angle is needed by the nodes, and the nodes by the wall cut.
  // The nudge must last until the cut is done, since the cut reads the offset again through the
  // placement matrix. A return before the last line would leave it in the stored offset.
  m_offset += kRegenerationNudge;
  SetPlanAngle(wall->m_planAngle);
  ComputePoints();
  if (m_definition) m_definition->Regenerate(m_width, m_height, m_thickness);
  CutWallOutline();
  m_offset -= kRegenerationNudge;
}

void CDoorWindow::ReconnectNodes() {
  CWall* wall = GetWall();
  if (!wall || wall->GetPointCount() < 2) return;
  // Works the other way round from ComputePoints, finding anchor and offset from where the nodes
  // now lie. Positions are taken from the wall's own points, hence the axis as measuring side.
  m_measuringSide = DOOR_MEASURE_AXIS;
  const Point2D w0{wall->m_x[0], wall->m_y[0]}, w1{wall->m_x[1], wall->m_y[1]};
  const double length = PointDistance2D(w0, w1);
  const double angle = LineAngle(w0.x, w0.y, w1.x, w1.y);
  Point2D p0{m_x[0], m_y[0]}, p1{m_x[1], m_y[1]};
  // After this, x runs along the wall from its first point.
  p0.ToLocal(w0.x, w0.y, angle);
  p1.ToLocal(w0.x, w0.y, angle);
  // The near edge in the first 30 percent anchors to the start, the far edge past 70 percent to
  // the end, anything else to the middle. On a wall of 5 with a width of 0.9, a near edge at 1.2
  // gives start and 1.2; at 2 it gives middle and -0.05; at 3.7 the far edge is 4.6, giving end
  // and 0.4.
  if (0.3 * length > p0.x) {
    m_anchor = DOOR_ANCHOR_START;
    m_offset = std::fabs(p0.x);
  } else if (0.7 * length >= p1.x) {
    m_anchor = DOOR_ANCHOR_MIDDLE;
    m_offset = p0.x - length / 2 + m_width / 2;
  } else {
    m_anchor = DOOR_ANCHOR_END;
    m_offset = std::fabs(length - p1.x);
  }
}

// The wall cut

void CDoorWindow::CutWallOutline() {
  CWall* wall = GetWall();
  if (!wall) return;
  const double t = wall->m_thickness;
  Point2D wide[4];
  // The clipping rectangle is three wall thicknesses across, while the one for the jambs below is
  // a single thickness: 0.6 against 0.2 for a wall of 0.2.
  SegmentToRectangle(wide, m_x[0], m_y[0], m_x[1], m_y[1], 3 * t, t + wall->m_delta);
  ClipOutlineByPolygon(wide, 4, wall->m_outline, false);
  ClipOutlineByPolygon(wide, 4, wall->GetPlasterOutline(), false);

  Point2D c[4];
  SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], t, t / 2);
  // Clipping leaves the wall's lines open at the gap; corners 0 to 1 and 2 to 3 close them at
  // either end of the opening.
  for (const auto& [from, to] : {std::pair{0, 1}, std::pair{2, 3}})
    wall->m_outline->Append(new TaggedSegment{{c[from], c[to]}, DOOR_JAMB_TAG, 1});

  if (!wall->HasOption(OPTION_PLASTER) || !m_definition || !m_definition->m_plasterReturns) return;
  Matrix4 matrix;
  matrix.SetIdentity();
  GetPlacementMatrix(matrix);
  const double f = wall->m_plasterThickness;
  // The signs turn one corner's construction to fit all four. The first points along the wall into
  // the opening, the second across it, away from the wall's body.
  AddPlasterReturn(matrix, *wall, c[0].x, c[0].y, m_planAngle, f, 1, 1);
  AddPlasterReturn(matrix, *wall, c[1].x, c[1].y, m_planAngle, f, 1, -1);
  AddPlasterReturn(matrix, *wall, c[2].x, c[2].y, m_planAngle, f, -1, -1);
  AddPlasterReturn(matrix, *wall, c[3].x, c[3].y, m_planAngle, f, -1, 1);
}

void CDoorWindow::AddPlasterReturn(const Matrix4& matrix, CWall& wall, double cornerX, double cornerY, double angle,
                                   double plaster, double sx, double sy) {
  CLinkedList* plasterList = wall.GetPlasterOutline();
  if (!plasterList) return;
  // Takes a point given relative to the corner, x along the wall and y across it, to plan
  // coordinates.
  const auto at = [&](double dx, double dy) {
    Point2D p{dx, dy};
    p.RotateAndMove(cornerX, cornerY, angle);
    return p;
  };
  // The first line carries the plaster face round the corner: with plaster of 0.02 and both signs
  // 1 it runs from (0, 0.02) to (0.02, 0.02). From there the second line turns back through the
  // wall until it meets the door's drawing.
  const Point2D start = at(0, plaster * sy), r = at(sx * plaster, plaster * sy);
  plasterList->Append(new TaggedSegment{{start, r}, DOOR_JAMB_TAG, 1});

  if (!m_definition || !m_definition->m_segments2D) return;
  // The length of 10000 only has to reach past whatever the definition draws.
  const Segment2D ray{r, at(sx * plaster, -10000 * sy)};
  // Also serves as the mark for no crossing found, tested again after the loop.
  double nearest = 1.7e200;
  Point2D hit{};
  ForEachListItem<CRudSegment2D>(m_definition->m_segments2D, [&](CRudSegment2D* s) {
    // The definition's segments are in its own coordinates and must go through the placement
    // matrix before they can meet the ray, which is in plan.
    Point3D a{s->x1, s->y1, 0}, b{s->x2, s->y2, 0};
    matrix.TransformPointInPlace(a);
    matrix.TransformPointInPlace(b);
    Point2D crossing{};
    if (!IntersectSegments(ray, Segment2D{{a.x, a.y}, {b.x, b.y}}, crossing)) return;
    const double d = PointDistance2D(r, crossing);
    if (d < nearest) {
      nearest = d;
      hit = crossing;
    }
  });
  if (nearest < 1.7e200) plasterList->Append(new TaggedSegment{{r, hit}, DOOR_JAMB_TAG, 1});
}

// Stored form

bool CDoorWindow::ReadOwn(CBinaryFile& stream) {
  // The fields must be read in exactly the order in which Write puts them out.
  BYTE hasDefinition = 0;
  if (!stream.ReadByte(&hasDefinition)) return false;
  if (hasDefinition) {
    m_definition = new CRudDefinition(stream);
    if (m_definition->IsLoadFailed() || stream.HasReadFailed()) {
      delete m_definition;
      m_definition = nullptr;
      // Past a definition that could not be read, the position of the remaining fields is unknown,
      // so the whole stream is marked as failed.
      stream.FailRead();
      return false;
    }
  }
  // The chain stops at the first failed read, leaving the later members as they were.
  const bool ok = stream.ReadDouble(&m_offset) && stream.ReadInt(&m_anchor) && stream.ReadDouble(&m_width) &&
                  stream.ReadDouble(&m_height) && stream.ReadByte(&m_mirrorAcross) && stream.ReadByte(&m_mirrorAlong) &&
                  stream.ReadByte(&m_labelOn) && stream.ReadInt(&m_labelColor) && stream.ReadByte(&m_labelFlipped) &&
                  stream.ReadDouble(&m_leaderBackLength) && stream.ReadDouble(&m_leaderFrontLength) &&
                  stream.ReadDouble(&m_bubbleDiameter) && stream.ReadLogFont(&m_labelFont) &&
                  stream.ReadDouble(&m_sizeTextDistance) && stream.ReadDouble(&m_sizeTextHeight) &&
                  stream.ReadDouble(&m_sizeTextOffset) && stream.ReadStringAlloc(&m_fileName) &&
                  stream.ReadInt(&m_measuringSide) && stream.ReadByte(&m_thicknessFollowsWall);
  m_labelFont.lfFaceName[LF_FACESIZE - 1] = '\0';
  if (!ok) stream.FailRead();
  return ok;
}

// Keys are compared with case. An unknown or null key gives 0, as does the type of a door without
// a definition.
double CDoorWindow::GetMeasureField(LPCSTR key) const {
  if (!key) return 0;
  if (std::strcmp(key, "HEIGHT") == 0) return m_height;
  if (std::strcmp(key, "WIDTH") == 0) return m_width;
  if (std::strcmp(key, "TYPE") == 0) return m_definition ? m_definition->GetOpeningType() : 0;
  return 0;
}

void CDoorWindow::Write(CBinaryFile* binary, CGpdFile*) {
  // Only the binary form is written here; the other file argument is ignored.
  if (!binary) return;
  WriteBase(*binary);
  // This byte tells ReadOwn whether a definition follows, so a door without one can be stored too.
  binary->WriteByte(m_definition ? 1 : 0);
  if (m_definition) m_definition->Write(*binary);
  binary->WriteDouble(m_offset);
  binary->WriteInt(m_anchor);
  binary->WriteDouble(m_width);
  binary->WriteDouble(m_height);
  binary->WriteByte(m_mirrorAcross);
  binary->WriteByte(m_mirrorAlong);
  binary->WriteByte(m_labelOn);
  binary->WriteInt(m_labelColor);
  binary->WriteByte(m_labelFlipped);
  binary->WriteDouble(m_leaderBackLength);
  binary->WriteDouble(m_leaderFrontLength);
  binary->WriteDouble(m_bubbleDiameter);
  binary->WriteLogFont(m_labelFont);
  binary->WriteDouble(m_sizeTextDistance);
  binary->WriteDouble(m_sizeTextHeight);
  binary->WriteDouble(m_sizeTextOffset);
  binary->WriteString(m_fileName);
  binary->WriteInt(m_measuringSide);
  binary->WriteByte(m_thicknessFollowsWall);
}
