// The circular arc through three points of plans and free drawings, drawn in a colour, a pen width and a line type.
#include "drafting/Arc.h"

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"

namespace {
// Slot of the centre, after the two ends (0 and 1) and the point between them (2).
// UpdateFromPoints computes it from the other three, and drawing and snapping then work from this
// point, the radius and the two angles instead of the three points.
constexpr int32_t kCentre = 3;

// Both coordinates equal within the tolerance relative to the second point.
bool SamePoint(const Point2D& a, const Point2D& b) {
  // Each coordinate is compared on its own, so the tolerance region is a box and not a circle.
  return NearlyEqual(a.x, b.x, GEOM_EPS) && NearlyEqual(a.y, b.y, GEOM_EPS);
}
}  // namespace

CArc::CArc(CDrawingWndModel* window) : CStyledObject(window, KIND_ARC, 4, 3) {}

// The class in the factories

CDrawObject* CArc::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* arc = new CArc(window);
  // The reads stop at the first one that fails, and their order has to stay the order in which
  // Write puts the fields out.
  if (!arc->ReadBase(stream) || !stream.ReadDouble(&arc->m_radius) || !stream.ReadDouble(&arc->m_startAngle) ||
      !stream.ReadDouble(&arc->m_endAngle) || !arc->ReadLineTypeAndThickness(stream)) {
    delete arc;
    return nullptr;
  }
  arc->KeepShape();
  return arc;
}

CDrawObject* CArc::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* arc = new CArc(window);
  arc->ReadKeys(stream);
  return arc;
}

CDrawObject* CArc::Make(CDrawingWndModel* window, int32_t) { return new CArc(window); }

// Switching off replaces all three entries with null, so no factory keeps a pointer to this class.
void CArc::Register(bool on) {
  RegisterObjectReader(KIND_ARC, on ? Read : nullptr);
  RegisterGpdReader(KIND_ARC, on ? ReadGpd : nullptr);
  RegisterObjectMaker(KIND_ARC, on ? Make : nullptr);
}

bool CArc::ReadKeys(const CGpdFile& stream) {
  // The base keys read THICKNESS as the base thickness, but in an arc's block it is the pen width; an arc has no
  // base thickness.
  const double baseThickness = m_thickness;
  // A block with THICKNESS 3 leaves 3 in m_thickness here; the next line puts the constructed
  // value back, and ReadThicknessKey below reads the same key again as the pen width.
  const bool sound = CDrawObject::ReadKeys(stream);
  m_thickness = baseThickness;
  KeepShape();
  stream.GetDouble("RADIUS", &m_radius, m_radius);
  stream.GetDouble("STARTANGLE", &m_startAngle, m_startAngle);
  stream.GetDouble("ENDANGLE", &m_endAngle, m_endAngle);
  // The line type is set only if its key is there, because SetLinetype gets no default as the
  // GetDouble calls above do.
  if (stream.HasKey("LINETYPE")) SetLinetype(stream.ReadLinetype("LINETYPE"));
  ReadThicknessKey(stream, "THICKNESS");
  // Only the base keys decide the result; an absent arc key does not make it false.
  return sound;
}

// Geometry

void CArc::UpdateFromPoints() {
  // The middle point sits in slot 2, after both ends, but goes second into CircleThrough3Points
  // below.
  const Point2D first = NodePoint(0);
  const Point2D last = NodePoint(1);
  const Point2D middle = NodePoint(2);
  if (SamePoint(first, last) || SamePoint(first, middle) || SamePoint(last, middle)) return;
  Line2D chord{};
  if (LineFromPoints(first, middle, chord) != STATUS_DONE || chord.Normalize() != STATUS_DONE) return;
  // With the chord normalized, the line value is the distance of the last point from it. For
  // (0,0), (1,1) and (2,0) it is about 1.41 and the arc is computed; with (2,2) as the last point
  // it is 0 and the old arc stays.
  if (std::fabs(LineValue(last, chord)) <= GEOM_EPS) return;
  ArcRecord arc{};
  if (CircleThrough3Points(first, middle, last, arc) != STATUS_DONE) return;
  // Fields are written only after every check has passed, so an early return never leaves a new
  // centre with an old radius.
  SetNodeXY(kCentre, arc.centre.x, arc.centre.y);
  m_radius = arc.radius;
  // The computed record is in radians, while the fields hold degrees: pi/2 is stored as 90.
  m_startAngle = arc.startAngle * RAD_TO_DEG;
  m_endAngle = arc.endAngle * RAD_TO_DEG;
}

// Takes the values as given, angles in degrees; the node points and the centre are not adjusted to
// them.
void CArc::SetArcValues(double radius, double startAngle, double endAngle) {
  m_radius = radius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
}

bool CArc::GetArc(ArcRecord& arc) const {
  // The unit goes into the record with the angles, so that the geometry functions take them as
  // degrees.
  arc = ArcRecord{NodePoint(kCentre), m_radius, ANGLE_UNIT_DEGREES, m_startAngle, m_endAngle};
  return true;
}

void CArc::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  // Adding the same amount to both angles keeps the sweep: 350 to 80 turned by 20 becomes 370 to
  // 100, still 90 degrees across 0.
  m_startAngle += degrees;
  m_endAngle += degrees;
}

// Drawing

void CArc::Draw() {
  // Equal angles would make a whole circle of what is no arc at all.
  if (std::fabs(m_endAngle - m_startAngle) <= tol(m_startAngle)) return;
  if (CGraphicsDevice* device = SelectPen())
    device->StyledArc(m_x[kCentre], m_y[kCentre], m_radius, m_startAngle, m_endAngle);
}

void CArc::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  if (CGraphicsDevice* device = m_window->GetDevice())
    device->Arc(m_x[kCentre], m_y[kCentre], m_radius, m_startAngle, m_endAngle);
}

void CArc::DrawGrips() {
  if (!m_window) return;
  // Stops before the centre slot: the centre is computed and gets no marker.
  for (int32_t i = 0; i < 3; ++i) m_window->DrawMarker(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)]);
}

CDrawObject* CArc::Clone() const {
  auto* copy = new CArc(m_window);
  CopyStyleTo(copy);
  // Radius and angles are copied over as they are, not computed again from the points. The caller
  // owns the copy.
  copy->m_radius = m_radius;
  copy->m_startAngle = m_startAngle;
  copy->m_endAngle = m_endAngle;
  return copy;
}

// Nodes

void CArc::FollowNodes() {
  // A slot without a node keeps its stored point. If the moved nodes end up on one line,
  // UpdateFromPoints leaves the previous centre, radius and angles standing.
  for (int32_t i = 0; i < 3; ++i)
    if (CNode* node = GetNode(i)) SetNodeXY(i, node->GetX(), node->GetY());
  UpdateFromPoints();
}

void CArc::UpdatePoints() {
  // Attaching comes first, so that the loop below also reaches nodes that were joined just now.
  AttachExistingNodes();
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) node->UpdateJoints();
}

// Snapping

bool CArc::SnapMidPoint(Point2D& point, bool recordNode) {
  // Past 0 degrees the end angle is the smaller one.
  const double middle = m_endAngle < m_startAngle - tol(m_startAngle) ? (m_startAngle + m_endAngle + 360) / 2
                                                                      : (m_startAngle + m_endAngle) / 2;
  // From 350 to 10 degrees the middle is (350 + 10 + 360) / 2 = 360, on the arc; the plain mean of
  // 180 would lie on the opposite side of the circle.
  PointOnCircleAtAngle(CIRCLE_ANGLE_DEGREES, NodePoint(kCentre), m_radius, middle, point);
  RecordSnapNode(point, recordNode);
  return true;
}

bool CArc::SnapEndPoint(Point2D& point, bool recordNode) {
  ArcRecord arc{};
  GetArc(arc);
  Point2D start{};
  Point2D end{};
  ArcEndPoints(arc, start, end);
  // On entry `point` is the position to snap from; it is overwritten only after both distances are
  // taken.
  const double toStart = PointDistance2D(point, start);
  const double toEnd = PointDistance2D(point, end);
  // The start has to be nearer by more than the tolerance, so a tie goes to the end point.
  point = toStart < toEnd - tol(toEnd) ? start : end;
  RecordSnapNode(point, recordNode);
  return true;
}

bool CArc::SnapNearestPoint(Point2D& point, bool recordNode) {
  const Point2D centre = NodePoint(kCentre);
  const double distance = PointDistance2D(point, centre);
  // A point at the centre has no direction to an arc point.
  if (distance <= GEOM_EPS) return false;
  const double angle = LineAngle(centre.x, centre.y, point.x, point.y);
  // A direction outside the sweep would meet the circle where no arc is drawn, so the snap fails
  // and `point` keeps its value.
  if (!AngleInRangeExclusive(m_startAngle, m_endAngle, angle)) return false;
  // Moves the point along its ray from the centre onto the circle. With centre (0,0), radius 5 and
  // point (6,8) the distance is 10 and the result (3,4).
  point = Point2D{centre.x + (point.x - centre.x) * m_radius / distance,
                  centre.y + (point.y - centre.y) * m_radius / distance};
  RecordSnapNode(point, recordNode);
  return true;
}

// Stored forms

void CArc::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The two outputs are independent: either pointer may be null, and with both given both forms
  // are written.
  if (binary) {
    WriteBase(*binary);
    binary->WriteDouble(m_radius);
    binary->WriteDouble(m_startAngle);
    binary->WriteDouble(m_endAngle);
    WriteLineType(*binary);
    binary->WriteInt(m_lineThickness);
  }
  if (gpd) {
    // The same word opens and closes the block.
    LPCSTR word = GetGpdWord(this);
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    gpd->WriteDouble("RADIUS", m_radius);
    gpd->WriteDouble("STARTANGLE", m_startAngle);
    gpd->WriteDouble("ENDANGLE", m_endAngle);
    gpd->WriteString("LINETYPE", GetLineTypeName());
    // Files carry the pen width under THICKNESS, the key of the base thickness, which an arc leaves at 0.
    gpd->WriteInt("THICKNESS", m_lineThickness);
    gpd->WriteEnd(word);
  }
}
