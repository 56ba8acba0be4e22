// The wall's plan geometry and drawing: direction, outline, plaster lines, joints, corners, hatch areas.
#include <cmath>
#include <vector>

#include "architecture/wall/Wall.h"
#include "foundation/Angles.h"
#include "foundation/Clipping.h"
#include "foundation/Distances.h"
#include "foundation/GeometryRecords.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "platform/framework.h"
#include "structure/Beam.h"
#include "structure/MemberGeometry.h"
#include "structure/TwoNodeMember.h"

namespace {

// Plan angles are kept in degrees, while std::cos and std::sin take radians.
constexpr double kDegToRad = 0.01745329252;

// The tolerance grows with the size of the value: for 99 it is 100 times GEOM_EPS, and near zero
// it stays at GEOM_EPS.
double Tolerance(double m) { return (std::fabs(m) + 1) * GEOM_EPS; }

Line2D LineThrough(const Point2D& a, const Point2D& b) {
  Line2D line{};
  LineFromPoints(a, b, line);
  line.Normalize();
  return line;
}

// The list holds bare pointers, so each record is deleted as it is taken out. The emptied list
// stays in use.
void FreeSegments(CLinkedList* list) {
  while (list->GetCount() > 0) delete static_cast<TaggedSegment*>(list->RemoveHead());
}

void Append(CLinkedList* list, const Point2D& a, const Point2D& b, int32_t code) {
  // The index field of an outline record is its visible byte.
  list->Append(new TaggedSegment{{a, b}, code, 1});
}

bool SamePoint(const Point2D& a, const Point2D& b) {
  return NearlyEqual(a.x, b.x, GEOM_EPS) && NearlyEqual(a.y, b.y, GEOM_EPS);
}

// Where the line crosses the segment's own line, and whether that lies on the segment.
bool CrossSide(const Line2D& line, const Point2D& from, const Point2D& to, Point2D& crossing) {
  // Parallel lines have no crossing and count as a miss.
  if (!IntersectLines(line, LineThrough(from, to), crossing)) return false;
  // Only a crossing past an end is refused, so one exactly on an end point still counts as on the
  // side.
  return ClassifyPointAlongSegment(Segment2D{from, to}, crossing) != ALONG_BEYOND_START &&
         ClassifyPointAlongSegment(Segment2D{from, to}, crossing) != ALONG_BEYOND_END;
}

}  // namespace

// Direction

void CWall::NormalizeDirection() {
  if (m_pointCount < 2) return;
  double a = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  // Walls are made to run left to right. One from (5,0) to (0,0) measures 180 degrees and is
  // turned to 0; a vertical one at 270 is turned to 90, while one at 90 is kept. The small margins
  // keep rounding from flipping a vertical wall.
  if (a > 90.0000091 && a <= 270.0000271) {
    std::swap(m_x[0], m_x[1]);
    std::swap(m_y[0], m_y[1]);
    std::swap(m_z[0], m_z[1]);
    // Node numbers and end offsets move with the points, so that index 0 still describes one and
    // the same end in all of them.
    if (m_nodeIds.size() >= 2) std::swap(m_nodeIds[0], m_nodeIds[1]);
    std::swap(m_endDelta[0][0], m_endDelta[1][0]);
    std::swap(m_endDelta[0][1], m_endDelta[1][1]);
    // Measured anew rather than turned by 180 degrees: the two differ in their last digits, and a reopened wall,
    // already left to right, is measured so.
    a = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  }
  m_planAngle = a;
}

// Outline and plaster

void CWall::Corners(Point2D corners[4]) const {
  // Zeroed corners let callers read all four without checking the point count themselves.
  if (m_pointCount < 2) {
    for (int32_t i = 0; i < 4; ++i) corners[i] = {0, 0};
    return;
  }
  // The order is start left, start right, end right, end left, and the other methods index by it.
  // The delta is the part left of the axis: thickness 0.2 with delta 0.05 puts 0.05 on the left
  // and 0.15 on the right.
  SegmentToRectangle(corners, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_delta);
}

// This returns the wall to its square, unjoined shape and so drops what JoinAtNode did. Joints
// have to be applied again afterwards, and FinishGeometry run after them, since the hatch is built
// from the joined faces.
void CWall::RebuildGeometry() {
  FreeSegments(m_outline);
  FreeSegments(m_plasterOutline);
  BuildOutline();
}

void CWall::BuildOutline() {
  if (m_pointCount < 2) return;
  BuildPlasterOutline();
  Point2D c[4];
  Corners(c);
  // A slab edge gets its two long sides only, with no lines across the ends.
  if (m_kind != KIND_ARCH_SLAB_EDGE) Append(m_outline, c[1], c[0], WALL_EDGE_START);
  Append(m_outline, c[1], c[2], WALL_EDGE_RIGHT);
  if (m_kind != KIND_ARCH_SLAB_EDGE) Append(m_outline, c[2], c[3], WALL_EDGE_END);
  // Both sides run from the wall's start to its end. JoinAtNode relies on this when it moves the
  // same end of the stored face.
  Append(m_outline, c[0], c[3], WALL_EDGE_LEFT);
  // The faces are copies of the two sides, so whatever moves a side in the outline must move its
  // face too.
  m_leftFace = {c[0], c[3]};
  m_rightFace = {c[1], c[2]};
}

// An end without a node is free. One wall at the node still leaves it free; a second wall, a
// column or a panel beam does not, while other beams are ignored.
bool CWall::IsEndFree(int32_t end) const {
  const CNode* node = GetNode(end);
  if (!node) return true;
  if (node->GetMemberCount(NODE_LIST_WALLS) > 1 || node->GetColumnCount() > 0) return false;
  for (int32_t i = 0; i < node->GetMemberCount(NODE_LIST_BEAMS); ++i)
    if (const CDrawObject* beam = node->MemberAt(NODE_LIST_BEAMS, i); beam && beam->GetSubtype() == BEAM_SUBTYPE_PANEL)
      return false;
  return true;
}

// Each side gets a band of plaster laid against its square corners. Ends that meet something get
// short closing lines, which a joint can remove; free ends are lengthened and wrapped instead.
void CWall::BuildPlasterOutline() {
  if (!HasOption(OPTION_PLASTER) || m_pointCount < 2) return;
  const double p = m_plasterThickness;
  Point2D c[4];
  Corners(c);
  const bool freeStart = IsEndFree(0), freeEnd = IsEndFree(1);

  Point2D r[4];
  // With nothing to the left of the face line, the whole band falls outside the wall, and r[1] and
  // r[2] are its outer corners.
  SegmentToRectangle(r, c[1].x, c[1].y, c[2].x, c[2].y, p, 0);
  if (!freeStart) Append(m_plasterOutline, r[0], r[1], WALL_EDGE_START);
  if (!freeEnd) Append(m_plasterOutline, r[2], r[3], WALL_EDGE_END);
  Point2D a = r[1], b = r[2];
  // At a free end the outer line runs on by the plaster thickness, to meet the plaster across the
  // cap.
  if (freeStart) ExtendSegment(a, b, p, 1);
  if (freeEnd) ExtendSegment(a, b, p, 2);
  Append(m_plasterOutline, a, b, WALL_EDGE_RIGHT);

  Point2D l[4];
  // Here the full width lies to the left of the face line, which is the outside on this side, so
  // the outer corners are l[0] and l[3].
  SegmentToRectangle(l, c[0].x, c[0].y, c[3].x, c[3].y, p, p);
  if (!freeStart) Append(m_plasterOutline, l[0], l[1], WALL_EDGE_START);
  if (!freeEnd) Append(m_plasterOutline, l[2], l[3], WALL_EDGE_END);
  // This line runs from end to start, opposite to the right one, so the codes for the ends to
  // extend are swapped below. JoinAtNode looks for the end nearest the node and does not depend on
  // the direction.
  a = l[3];
  b = l[0];
  if (freeEnd) ExtendSegment(a, b, p, 1);
  if (freeStart) ExtendSegment(a, b, p, 2);
  Append(m_plasterOutline, a, b, WALL_EDGE_LEFT);

  // A free end is wrapped: the plaster across its cap reaches the two outer lines.
  const auto wrap = [&](const Point2D& from, const Point2D& to) {
    Point2D band[4];
    // The caps are passed as c[0] to c[1] and c[2] to c[3], so that the right of each lies outside
    // the wall. Reversing a pair would put its band inside.
    SegmentToRectangle(band, from.x, from.y, to.x, to.y, p, 0);
    Point2D s = band[1], e = band[2];
    // The outer plaster lines lie one plaster thickness beyond each end of the cap, two in all.
    ExtendSegment(s, e, 2 * p, 0);
    Append(m_plasterOutline, s, e, WALL_EDGE_FREE_END);
  };
  if (freeStart) wrap(c[0], c[1]);
  if (freeEnd) wrap(c[2], c[3]);
}

// Joints

Line2D CWall::GetJoinLine(int32_t side, bool plaster) const {
  // The line is worked out from the axis and not read from the outline, so earlier joints do not
  // affect it. With plaster, a thickness of 0.2, a delta of 0.1 and plaster of 0.02 give a width
  // of 0.24 with 0.12 on the left.
  double width = m_thickness, left = m_delta;
  if (plaster) {
    width += 2 * m_plasterThickness;
    left += m_plasterThickness;
  }
  Point2D c[4] = {};
  if (m_pointCount >= 2) SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], width, left);
  switch (side) {
    case WALL_EDGE_START:
      return LineThrough(c[0], c[1]);
    case WALL_EDGE_RIGHT:
      return LineThrough(c[1], c[2]);
    case WALL_EDGE_END:
      return LineThrough(c[2], c[3]);
    default:
      return LineThrough(c[0], c[3]);
  }
}

// Members that are not walls are ignored. Pass 0 joins the wall's own outline, any other pass its
// plaster.
void CWall::JoinFaceAtNode(CDrawObject* other, int32_t side, int32_t otherSide, CNode* node, int32_t pass) {
  if (auto* wall = dynamic_cast<CWall*>(other)) JoinAtNode(wall, side, otherSide, node, pass != 0);
}

// Only this wall is changed; the other one needs a call of its own. The chosen side is run to its
// crossing with the other wall's side, then the line across this end is removed.
void CWall::JoinAtNode(CWall* other, int32_t side, int32_t otherSide, CNode* node, bool plaster) {
  if (!other || !node || m_pointCount < 2) return;
  if (plaster && !HasOption(OPTION_PLASTER)) return;
  CLinkedList* list = plaster ? m_plasterOutline : m_outline;
  Point2D crossing{};
  // Parallel sides, as between two walls in one line, have no crossing. The side then keeps its
  // length, but the line between the walls is still removed below.
  if (IntersectLines(GetJoinLine(side, plaster), other->GetJoinLine(otherSide, plaster), crossing)) {
    const Point2D here{node->GetX(), node->GetY()};
    TaggedSegment* nearest = nullptr;
    bool atStart = false;
    double minimum = 1.7e200;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
      auto* s = static_cast<TaggedSegment*>(list->GetAt(i));
      if (!s || s->tag != side) continue;
      for (bool start : {true, false}) {
        const double d = PointDistance2D(start ? s->segment.p1 : s->segment.p2, here);
        // An end must be nearer by more than the tolerance to win, so on a tie the first one found
        // is kept.
        if (d < minimum - Tolerance(minimum)) {
          minimum = d;
          nearest = s;
          atStart = start;
        }
      }
    }
    if (!nearest) return;
    const int along = ClassifyPointAlongSegment(nearest->segment, crossing);
    // Moving this end past the far end would turn the side round. For a side from 0 to 5 whose end
    // is to be moved to -1, only the flag is set, and both the side and the cap stay.
    if (!atStart && along == ALONG_BEYOND_START) {
      SetOptionFlags(OPTION_RTRIM, true);
      return;
    }
    if (atStart && along == ALONG_BEYOND_END) {
      SetOptionFlags(OPTION_LTRIM, true);
      return;
    }
    (atStart ? nearest->segment.p1 : nearest->segment.p2) = crossing;
    // The stored faces follow the wall's own outline, never its plaster.
    if (!plaster && (side == WALL_EDGE_RIGHT || side == WALL_EDGE_LEFT)) {
      Segment2D& face = side == WALL_EDGE_RIGHT ? m_rightFace : m_leftFace;
      (atStart ? face.p1 : face.p2) = crossing;
    }
  }
  // A wall joined to itself keeps its end line.
  if (other == this) return;
  const int32_t cap = m_nodeIds.size() > 1 && m_nodeIds[1] == node->GetId() ? WALL_EDGE_END : WALL_EDGE_START;
  // The records are gathered first because removing them during the loop would shift the indices
  // and skip some.
  std::vector<TaggedSegment*> gone;
  for (int32_t i = 0; i < list->GetCount(); ++i)
    if (auto* s = static_cast<TaggedSegment*>(list->GetAt(i)); s && s->tag == cap) gone.push_back(s);
  for (TaggedSegment* s : gone) {
    list->RemoveItem(s);
    delete s;
  }
}

// Corners

bool CWall::GetBandCorner(int32_t code, Point2D& point) const {
  // Codes 2 and 5 are points on the axis, not corners, so they are refused. On failure the point
  // is left as it was.
  if (m_pointCount < 2 || (code != 0 && code != 1 && code != 3 && code != 4)) return false;
  point = GetSideLine(code);
  return true;
}

// Selectors 0 and 1 are the left and right corners at the start, 3 and 4 those at the end, and 2
// and 5 the axis points. A corner is the farthest end point of its side's lines that lies in its
// quarter as seen from the middle of the axis.
Point2D CWall::GetSideLine(int32_t selector) const {
  if (m_pointCount < 2) return {0, 0};
  struct Sector {
    Point2D stored;
    int32_t code;
    double from;
  };
  Sector sector{};
  switch (selector) {
    case 2:
      return {m_x[0], m_y[0]};
    case 5:
      return {m_x[1], m_y[1]};
    case 0:
      // Each quarter starts at this many degrees from the wall's direction. For a wall at 0
      // degrees the left start corner is sought between 90 and 180, and the right end corner
      // between 270 and 360.
      sector = {m_leftFace.p1, WALL_EDGE_LEFT, 90};
      break;
    case 1:
      sector = {m_rightFace.p1, WALL_EDGE_RIGHT, 180};
      break;
    case 3:
      sector = {m_leftFace.p2, WALL_EDGE_LEFT, 0};
      break;
    case 4:
      sector = {m_rightFace.p2, WALL_EDGE_RIGHT, 270};
      break;
    default:
      return {0, 0};
  }
  const Point2D middle{(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  // The stored face corner is the answer when no end point falls in the quarter.
  Point2D found = sector.stored;
  double maximum = -1.7e200;
  for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(m_outline->GetAt(i));
    if (!s || s->tag != sector.code) continue;
    for (const Point2D& candidate : {s->segment.p1, s->segment.p2}) {
      const double direction = LineAngle(middle.x, middle.y, candidate.x, candidate.y);
      if (!AngleInRange(m_planAngle + sector.from, m_planAngle + sector.from + 90, direction)) continue;
      const double d = PointDistance2D(candidate, middle);
      // Of candidates equally far within the tolerance, the last one wins.
      if (d >= maximum - Tolerance(maximum)) {
        maximum = d;
        found = candidate;
      }
    }
  }
  return found;
}

std::vector<Point2D> CWall::GetOutlinePoints() const {
  // The end corners are taken right before left, so that the points go round the wall without
  // crossing over.
  return {GetSideLine(0), GetSideLine(1), GetSideLine(4), GetSideLine(3)};
}

bool CWall::GetSideFaces(Segment2D& left, Segment2D& right) const {
  if (m_pointCount < 2) return false;
  left = {GetSideLine(0), GetSideLine(3)};
  right = {GetSideLine(1), GetSideLine(4)};
  return true;
}

// The band follows the stored faces and so includes their joints. Side 1 is the right; any other
// value gives the left.
std::vector<Point2D> CWall::GetPlasterBand(int32_t side) const {
  std::vector<Point2D> band(4);
  const double p = m_plasterThickness;
  if (side == 1)
    SegmentToRectangle(band.data(), m_rightFace.p1.x, m_rightFace.p1.y, m_rightFace.p2.x, m_rightFace.p2.y, p, 0);
  else
    SegmentToRectangle(band.data(), m_leftFace.p1.x, m_leftFace.p1.y, m_leftFace.p2.x, m_leftFace.p2.y, p, p);
  return band;
}

// Hatch areas

bool CWall::IsEndOnNode(int32_t end) const {
  const auto k = static_cast<size_t>(end);
  return std::fabs(m_endDelta[k][0]) <= GEOM_EPS && std::fabs(m_endDelta[k][1]) <= GEOM_EPS;
}

void CWall::FinishGeometry() {
  if (std::fabs(m_thickness) <= GEOM_EPS) return;
  m_hatchPolygons.clear();
  if (m_hatchPattern == WALL_NO_HATCH) return;
  const CNode* start = GetNode(0);
  const CNode* end = GetNode(1);
  // Taking in the node point lets the hatch reach the middle of a joint where several walls meet.
  // An end moved off its node repeats a corner instead, which keeps the polygon at six points.
  const Point2D n0 = start && IsEndOnNode(0) ? Point2D{start->GetX(), start->GetY()} : m_leftFace.p1;
  const Point2D n1 = end && IsEndOnNode(1) ? Point2D{end->GetX(), end->GetY()} : m_rightFace.p2;
  // The order is left end, left start, start node, right start, right end, end node. The cutting
  // below depends on these positions.
  m_hatchPolygons.push_back({m_leftFace.p2, m_leftFace.p1, n0, m_rightFace.p1, m_rightFace.p2, n1});

  // Each door or window takes the hatch between the lines square to the wall through its two points.
  const double a = (m_planAngle - 90) * kDegToRad;
  // This is the unit vector to the right of the wall: at a plan angle of 0 it is (0, -1).
  const Point2D across{std::cos(a), std::sin(a)};
  for (int32_t c = 0; c < GetChildCount(); ++c) {
    const CDrawObject* child = GetChild(c);
    if (!child || child->GetKind() != KIND_DOOR_WINDOW || child->GetPointCount() < 2) continue;
    const auto squareLine = [&](int32_t i) {
      const Point2D p{child->m_x[static_cast<size_t>(i)], child->m_y[static_cast<size_t>(i)]};
      return LineThrough(p, Point2D{p.x + across.x, p.y + across.y});
    };
    const Line2D lineA = squareLine(0), lineB = squareLine(1);
    // The count is fixed beforehand so that pieces added for this opening are not cut by it again.
    // The next opening does go through them.
    const size_t count = m_hatchPolygons.size();
    for (size_t k = 0; k < count; ++k) {
      std::vector<Point2D>& polygon = m_hatchPolygons[k];
      Point2D leftA{}, leftB{}, rightA{}, rightB{};
      if (!CrossSide(lineA, polygon[0], polygon[1], leftA)) continue;
      std::vector<Point2D> copy = polygon;
      // Both lines must meet the left side before anything is changed, otherwise the piece stays
      // whole.
      if (!CrossSide(lineB, copy[0], copy[1], leftB)) continue;
      // A square line that misses the right face side is taken to its line, so the area stays in the band.
      if (!IntersectLines(lineA, LineThrough(polygon[3], polygon[4]), rightA)) rightA = polygon[4];
      if (!IntersectLines(lineB, LineThrough(copy[3], copy[4]), rightB)) rightB = copy[3];
      // The piece keeps its start and now stops at the first line, while the copy keeps the end
      // and begins at the second. With a door from 2 to 3 in a wall from 0 to 5, they cover 0 to 2
      // and 3 to 5.
      polygon[0] = leftA;
      polygon[4] = polygon[5] = rightA;
      copy[1] = leftB;
      copy[2] = copy[3] = rightB;
      // An opening that reaches the end on the right side leaves nothing beyond it, so no piece is
      // added. The reference to the polygon must not be used after this, as adding may move the
      // stored polygons.
      if (!SamePoint(copy[2], copy[4])) m_hatchPolygons.push_back(copy);
    }
  }
}

// Drawing

void CWall::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  PickAreaOfSegment(0, 0);
  // The fill goes first so that the plaster and outline stay visible over it. The pen is set after
  // the plaster, which sets one of its own.
  DrawHatch();
  DrawPlaster();
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(m_outline->GetAt(i));
    if (s && s->index) device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
  }
}

// The window is used here without a check; Draw has already made sure of it.
void CWall::DrawHatch() {
  CGraphicsDevice* device = m_window->GetDevice();
  // Measuring devices draw no fills: a hatch is only for the eye.
  if (!device || !device->HasVisibleOutput() || !m_window->IsWallHatchShown() || m_hatchPattern == WALL_NO_HATCH ||
      m_window->GetWorkingMode() == 1 || std::fabs(m_thickness) <= GEOM_EPS)
    return;
  // An exploding device is given the polygons in drawing coordinates with their pattern, not a
  // painted region.
  if (device->GetType() == DEVICE_EXPLODE) {
    for (const std::vector<Point2D>& polygon : m_hatchPolygons)
      device->HatchAreaPoints(polygon.data(), static_cast<int32_t>(polygon.size()), m_hatchBackColor, m_hatchColor,
                              m_hatchPattern);
    return;
  }
  HBITMAP bitmap = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCE(m_hatchPattern));
  if (!bitmap) return;
  HBRUSH brush = CreatePatternBrush(bitmap);
  // A brush made from a two-colour bitmap is painted in the device's text and background colours,
  // so both are set before filling.
  device->SetBackColor(m_hatchBackColor);
  device->SetTextColor(m_hatchColor);
  device->SetPen(m_window->GetBackgroundColor(), DEVICE_PEN_NULL, 1);
  for (const std::vector<Point2D>& polygon : m_hatchPolygons) {
    std::vector<Point2D> points(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i) m_window->WorldToDevice(polygon[i].x, polygon[i].y, &points[i].x, &points[i].y);
    HRGN region = device->PolygonRegion(points);
    if (brush && region) device->FillRegion(region, brush);
    if (region) DeleteObject(region);
  }
  if (brush) DeleteObject(brush);
  // Deleting a pattern brush does not free its bitmap, so the bitmap is deleted separately.
  DeleteObject(bitmap);
}

void CWall::DrawPlaster() {
  if (!m_window->IsWallPlasterShown() || !HasOption(OPTION_PLASTER) || m_plasterThickness <= GEOM_EPS) return;
  CGraphicsDevice* device = m_window->GetDevice();
  m_window->SetPen(m_plasterColor, DEVICE_PEN_SOLID, 1);
  for (int32_t i = 0; i < m_plasterOutline->GetCount(); ++i) {
    const auto* s = static_cast<const TaggedSegment*>(m_plasterOutline->GetAt(i));
    if (s && s->index) device->Line(s->segment.p1.x, s->segment.p1.y, s->segment.p2.x, s->segment.p2.y);
  }
}

void CWall::DrawPreview() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2 || HasStatus(OBJECT_NO_PREVIEW)) return;
  if (m_kind == KIND_ARCH_SLAB_EDGE) {
    device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    return;
  }
  // The preview uses the square corners and so shows no joints.
  Point2D c[4];
  Corners(c);
  DrawBandPreview(*device, c);
}

void CWall::DrawGrips() {
  if (m_pointCount < 2) return;
  Point2D c[4];
  Corners(c);
  DrawBandGrips(*this, c);
}

void CWall::Erase() {
  EraseInColours({&m_color, &m_plasterColor, &m_hatchColor, &m_hatchBackColor});
}
