// The axis: a grid line of a storey plan, making the nodes at its crossings, drawn with its bubbles and co-ordinate.
#include "structure/Axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Intersections.h"
#include "foundation/ObjectSetWalk.h"
#include "foundation/SaturatedCast.h"
#include "model/BinaryFile.h"
#include "model/DrawingTables.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"

namespace {

// An axis points left when its direction lies in (90, 270]; the bounds carry the angle's own tolerance.
bool PointsLeft(double angle) { return angle > 90.0000091 && angle <= 270.0000271; }

// Half away from zero, as the co-ordinate text rounds.
double RoundHalfAway(double value) { return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5); }

// Gives the stored forms and the settings a string in every case: no line type, or one without a
// name, becomes the empty string.
LPCSTR LineTypeName(const LineTypeEntry* lineType) { return lineType && lineType->name ? lineType->name : ""; }

// A name read from a GPD block: the line type of exactly that name, none for a name the list lacks.
const LineTypeEntry* FindNamedLineType(LPCSTR name) {
  // The answer of FindLineType is accepted only when its name agrees letter for letter, case
  // included; otherwise the axis gets no line type.
  LineTypeEntry* found = FindLineType(name);
  return found && found->name && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

// Null for a window that is no CDrawingWnd, and for a null window. The callers then work without a
// boundary, a contour, display flags or a snap result.
CDrawingWnd* PlanOf(CDrawingWndModel* window) { return dynamic_cast<CDrawingWnd*>(window); }

// A name longer than the target is cut to size - 1 characters and still ends with a zero; null is
// stored as an empty name.
void CopyName(char* target, size_t size, LPCSTR name) { std::snprintf(target, size, "%s", name ? name : ""); }

}  // namespace

// The tolerance grows with the angle, about a ten-millionth of it: 9.1e-6 at 90 degrees, 2.71e-5
// at 270. Angles are expected within one turn, so -90 does not count as vertical.
bool IsAxisAngleVertical(double angle) { return std::fabs(angle - 90) <= 9.1e-6 || std::fabs(angle - 270) <= 2.71e-5; }

bool IsAxisAngleHorizontal(double angle) {
  // A direction a hair below a full turn is as horizontal as one a hair above 0, so 360 is tested
  // beside 0 and 180.
  return std::fabs(angle) <= GEOM_EPS || std::fabs(angle - 180) <= 1.81e-5 || std::fabs(angle - 360) <= 3.61e-5;
}

// Construction and registration

CAxis::CAxis(CDrawingWndModel* window) : CDrawObject(window, 2) {
  SetKind(KIND_AXIS);
  LoadDefaults();
}

// Does not load the defaults as the other constructor does: each field that CopyOwnFieldsTo copies
// is read here.
CAxis::CAxis(CDrawingWndModel* window, CBinaryFile& stream) : CDrawObject(window, 0) {
  SetKind(KIND_AXIS);
  // When the base part cannot be read, none of the axis's own fields are taken from the stream and
  // they keep their initial values. Read still returns the object.
  if (!ReadBase(stream)) return;
  char lineIn[256] = {}, lineOut[256] = {};
  // Field by field, in the order Write puts them.
  stream.ReadDouble(&m_labelRadius);
  stream.ReadLogFont(&m_labelFont);
  stream.ReadInt(&m_labelTextColor);
  stream.ReadInt(&m_labelCircleColor);
  stream.ReadByte(&m_leftLabel);
  stream.ReadByte(&m_rightLabel);
  stream.ReadDouble(&m_leftX);
  stream.ReadDouble(&m_leftY);
  stream.ReadDouble(&m_rightX);
  stream.ReadDouble(&m_rightY);
  stream.ReadByte(&m_infoText);
  stream.ReadLogFont(&m_infoFont);
  stream.ReadDouble(&m_infoTextHeight);
  stream.ReadDouble(&m_infoDistance);
  stream.ReadInt(&m_infoTextColor);
  // Line types are stored by name, because the pointers hold only for the running program's list;
  // they are looked up once the fields are read.
  stream.ReadString(lineIn, sizeof lineIn);
  stream.ReadString(lineOut, sizeof lineOut);
  stream.ReadInt(&m_colorIn);
  stream.ReadInt(&m_colorOut);
  stream.ReadByte(&m_innerLine);
  stream.ReadByte(&m_horizontalLabelText);
  stream.ReadByte(&m_extendToBoundary);
  stream.ReadDouble(&m_leftDelta);
  stream.ReadDouble(&m_rightDelta);
  stream.ReadByte(&m_infoUnitCm);
  stream.ReadByte(&m_automaticLabelHeight);
  stream.ReadDouble(&m_labelTextHeight);
  m_lineIn = FindLineType(lineIn);
  m_lineOut = FindLineType(lineOut);
  // The points were stored as regenerated, their deltas in them: a reopened axis must not grow by them again.
  m_appliedLeftDelta = m_leftDelta;
  m_appliedRightDelta = m_rightDelta;
}

CDrawObject* CAxis::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) { return new CAxis(window, stream); }

CDrawObject* CAxis::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  // What the block does not carry comes from the current axis defaults.
  auto* axis = new CAxis(window);
  // The keys follow the defaults the constructor loaded. Write puts no label switches, fonts,
  // label colours or co-ordinate text settings into the block, so those stay as the defaults have
  // them.
  axis->ReadKeys(stream);
  stream.GetDouble("LABELRAD", &axis->m_labelRadius, 0.0);
  stream.GetDouble("LEFTX", &axis->m_leftX, 0.0);
  stream.GetDouble("LEFTY", &axis->m_leftY, 0.0);
  stream.GetDouble("RIGHTX", &axis->m_rightX, 0.0);
  stream.GetDouble("RIGHTY", &axis->m_rightY, 0.0);
  char name[GPD_MAX_LINE + 1];
  stream.GetString("LINEIN", name, sizeof name);
  axis->m_lineIn = FindNamedLineType(name);
  stream.GetString("LINEOUT", name, sizeof name);
  axis->m_lineOut = FindNamedLineType(name);
  stream.GetInt("COLORIN", &axis->m_colorIn);
  stream.GetInt("COLOROUT", &axis->m_colorOut);
  stream.GetDouble("LEFTDELTA", &axis->m_leftDelta, 0.0);
  stream.GetDouble("RIGHTDELTA", &axis->m_rightDelta, 0.0);
  // The deltas count as applied here too. With a left delta of 0.5 and an applied one of 0, the
  // next RebuildGeometry would push the left end out by another 0.5.
  axis->m_appliedLeftDelta = axis->m_leftDelta;
  axis->m_appliedRightDelta = axis->m_rightDelta;
  return axis;
}

CDrawObject* CAxis::Make(CDrawingWndModel* window, int32_t) { return new CAxis(window); }

// The three tables are keyed by the object kind; Unregister must clear the same three entries, or
// a table would keep a function of this class after its removal.
void CAxis::Register() {
  RegisterObjectReader(KIND_AXIS, Read);
  RegisterObjectMaker(KIND_AXIS, Make);
  RegisterGpdReader(KIND_AXIS, ReadGpd);
}

void CAxis::Unregister() {
  RegisterObjectReader(KIND_AXIS, nullptr);
  RegisterObjectMaker(KIND_AXIS, nullptr);
  RegisterGpdReader(KIND_AXIS, nullptr);
}

// Copies the settings but neither the applied deltas nor the contour points, which describe the
// geometry of one particular axis. A target that gets only these settings therefore moves its ends
// by the difference at its next RebuildGeometry. A new setting has to be added here, in
// StoreDefaults and LoadDefaults, and in the binary constructor together with Write.
void CAxis::CopyOwnFieldsTo(CAxis* target) const {
  target->m_labelRadius = m_labelRadius;
  target->m_infoUnitCm = m_infoUnitCm;
  target->m_labelFont = m_labelFont;
  target->m_labelTextColor = m_labelTextColor;
  target->m_labelCircleColor = m_labelCircleColor;
  target->m_leftX = m_leftX;
  target->m_leftY = m_leftY;
  target->m_rightX = m_rightX;
  target->m_rightY = m_rightY;
  target->m_infoFont = m_infoFont;
  target->m_infoTextHeight = m_infoTextHeight;
  target->m_infoDistance = m_infoDistance;
  target->m_infoTextColor = m_infoTextColor;
  target->m_lineIn = m_lineIn;
  target->m_lineOut = m_lineOut;
  target->m_colorIn = m_colorIn;
  target->m_colorOut = m_colorOut;
  target->m_leftDelta = m_leftDelta;
  target->m_rightDelta = m_rightDelta;
  target->m_labelTextHeight = m_labelTextHeight;
  target->m_automaticLabelHeight = m_automaticLabelHeight;
  target->m_horizontalLabelText = m_horizontalLabelText;
  target->m_extendToBoundary = m_extendToBoundary;
  target->m_innerLine = m_innerLine;
  target->m_infoText = m_infoText;
  target->m_leftLabel = m_leftLabel;
  target->m_rightLabel = m_rightLabel;
}

CDrawObject* CAxis::Clone() const {
  // The constructor fills the copy with the current defaults first; the two calls below then
  // overwrite them with this axis's values.
  auto* copy = new CAxis(m_window);
  CopyBaseTo(copy);
  CopyOwnFieldsTo(copy);
  // A copy stands where this axis stands, deltas and all: an undo that puts it back must not extend it again.
  copy->m_contourEntry = m_contourEntry;
  copy->m_contourExit = m_contourExit;
  copy->m_appliedLeftDelta = m_appliedLeftDelta;
  copy->m_appliedRightDelta = m_appliedRightDelta;
  return copy;
}

// Defaults

void CAxis::StoreDefaults() {
  if (!g_objectSettings) return;
  CAxisSettings& s = g_objectSettings->m_axis;
  s.m_labelRadius = m_labelRadius;
  s.m_infoUnitCm = m_infoUnitCm;
  s.m_labelFont = m_labelFont;
  s.m_labelTextColor = m_labelTextColor;
  s.m_labelCircleColor = m_labelCircleColor;
  s.m_leftX = m_leftX;
  s.m_leftY = m_leftY;
  s.m_rightX = m_rightX;
  s.m_rightY = m_rightY;
  s.m_infoFont = m_infoFont;
  s.m_infoTextHeight = m_infoTextHeight;
  s.m_infoDistance = m_infoDistance;
  s.m_infoTextColor = m_infoTextColor;
  // The settings keep names rather than pointers, and LoadDefaults looks them up again in the list
  // of line types.
  CopyName(s.m_lineIn, sizeof s.m_lineIn, LineTypeName(m_lineIn));
  CopyName(s.m_lineOut, sizeof s.m_lineOut, LineTypeName(m_lineOut));
  s.m_colorIn = m_colorIn;
  s.m_colorOut = m_colorOut;
  s.m_leftDelta = m_leftDelta;
  s.m_rightDelta = m_rightDelta;
  s.m_labelTextHeight = m_labelTextHeight;
  s.m_automaticLabelHeight = m_automaticLabelHeight;
  s.m_horizontalLabelText = m_horizontalLabelText;
  s.m_extendToBoundary = m_extendToBoundary;
  s.m_innerLine = m_innerLine;
  s.m_infoText = m_infoText;
  s.m_leftLabel = m_leftLabel;
  s.m_rightLabel = m_rightLabel;
}

void CAxis::LoadDefaults() {
  // Without settings the fields keep the values they have, which for a new axis are its initial
  // ones.
  if (!g_objectSettings) return;
  const CAxisSettings& s = g_objectSettings->m_axis;
  m_labelRadius = s.m_labelRadius;
  m_infoUnitCm = s.m_infoUnitCm;
  m_labelFont = s.m_labelFont;
  m_labelTextColor = s.m_labelTextColor;
  m_labelCircleColor = s.m_labelCircleColor;
  m_leftX = s.m_leftX;
  m_leftY = s.m_leftY;
  m_rightX = s.m_rightX;
  m_rightY = s.m_rightY;
  m_infoFont = s.m_infoFont;
  m_infoTextHeight = s.m_infoTextHeight;
  m_infoDistance = s.m_infoDistance;
  m_infoTextColor = s.m_infoTextColor;
  m_lineIn = FindLineType(s.m_lineIn);
  m_lineOut = FindLineType(s.m_lineOut);
  m_colorIn = s.m_colorIn;
  m_colorOut = s.m_colorOut;
  m_leftDelta = s.m_leftDelta;
  m_rightDelta = s.m_rightDelta;
  m_labelTextHeight = s.m_labelTextHeight;
  m_automaticLabelHeight = s.m_automaticLabelHeight;
  m_horizontalLabelText = s.m_horizontalLabelText;
  m_extendToBoundary = s.m_extendToBoundary;
  m_innerLine = s.m_innerLine;
  m_infoText = s.m_infoText;
  m_leftLabel = s.m_leftLabel;
  m_rightLabel = s.m_rightLabel;
}

// Nodes

void CAxis::Detach() {
  if (!m_window) return;
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i) {
    CNode* node = GetNode(i);
    if (!node) continue;
    // A crossing is defined by two axes together, so the pair is dropped as a whole when one of
    // them leaves.
    node->ClearDefiningAxes();
    node->Detach(this);
  }
}

// Rebuilds the node list from the crossings with the other axes of the window. An axis from (0, 3)
// to (10, 3) and one from (4, 0) to (4, 8) give a node at (4, 3). Segments are intersected, not
// endless lines, so axes that would meet only beyond an end give none.
void CAxis::UpdatePoints() {
  // Emptied before the tests below, so an axis without a window, an object table or two points
  // ends with no nodes rather than with stale ones.
  m_nodeIds.clear();
  if (!m_window || !m_window->GetObjectTable()) return;
  Segment2D own{};
  if (!GetSegment(own)) return;
  ForEach<CDrawObject>(m_window->GetObjectTable(), [&](CDrawObject* other) {
    Segment2D segment{};
    Point2D crossing{};
    // Parallel segments, and this axis with itself, meet in no single point.
    if (other->GetKind() != KIND_AXIS || !other->GetSegment(segment) || !IntersectSegments(own, segment, crossing))
      return;
    // A node already at the crossing is used again, so several axes through one point share it.
    CNode* node = m_window->FindOrCreateNode(crossing.x, crossing.y);
    if (!node) return;
    AddNode(node, true);
    node->SetDefiningAxes(m_handle, other->GetHandle());
  });
}

void CAxis::FollowNodes() {
  // Without a window this leaves the list empty, which is why the loop below can use m_window
  // without a test of its own.
  UpdatePoints();
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) m_window->AttachToNode(node, this);
}

// Moves the point to the foot of its perpendicular on the axis. The parameter t is not held
// between 0 and 1, so the endless line counts: on an axis from (0, 0) to (10, 0) the point (12, 3)
// gives t = 120 / 100 = 1.2 and becomes (12, 0).
bool CAxis::SnapNearestPoint(Point2D& point, bool recordNode) {
  const double dx = m_x[1] - m_x[0], dy = m_y[1] - m_y[0];
  const double squared = dx * dx + dy * dy;
  // An axis whose ends coincide has no direction and would divide by zero; its first point is the
  // answer.
  if (squared > GEOM_EPS) {
    const double t = ((point.x - m_x[0]) * dx + (point.y - m_y[0]) * dy) / squared;
    point = {m_x[0] + t * dx, m_y[0] + t * dy};
  } else {
    point = {m_x[0], m_y[0]};
  }
  if (recordNode && m_window) {
    // Asking for the node makes one at the snapped point if there is none, so recordNode can
    // change the drawing.
    CNode* node = m_window->FindOrCreateNode(point.x, point.y);
    if (CDrawingWnd* plan = PlanOf(m_window)) plan->m_snapResultNode = node;
  }
  return true;
}

// Geometry

void CAxis::MakeLeftToRight() {
  double angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  if (PointsLeft(angle)) {
    std::swap(m_x[0], m_x[1]);
    std::swap(m_y[0], m_y[1]);
    // Measured anew rather than turned by 180 degrees: the two differ in their last digits, and a reopened axis,
    // already left to right, is measured so.
    angle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
  }
  m_planAngle = angle;
}

void CAxis::Rotate(double degrees, const Point2D& centre) {
  CDrawObject::Rotate(degrees, centre);
  // A turn can carry the direction past the vertical: 60 degrees turned by 60 gives 120, so the
  // ends change places and m_planAngle becomes 300. The base class moves the points only, and
  // m_planAngle would otherwise keep the old direction.
  MakeLeftToRight();
}

// The order matters. The deltas need point 0 on the left and a current angle; the extension puts
// the ends on the boundary and resets the applied deltas, so it comes before them; the contour
// crossings are measured from the final ends.
void CAxis::RebuildGeometry() {
  if (m_pointCount < 2) return;
  MakeLeftToRight();
  const CDrawingWnd* plan = PlanOf(m_window);
  if (m_extendToBoundary && plan) ExtendToBoundary(plan);
  ApplyDeltas();
  FindContourCrossings(plan);
}

// Intersects the endless line of the axis with the closed border and takes the first two distinct
// crossings as the new ends. With the border (0, 0), (10, 0), (10, 8), (0, 8) and an axis from (2,
// 3) to (5, 3), the second edge gives (10, 3) and the fourth (0, 3); the swap at the end turns
// them into (0, 3) to (10, 3). Where the line crosses the border more than twice, the border's
// order decides which two count.
void CAxis::ExtendToBoundary(const CDrawingWnd* plan) {
  const std::vector<Point2D>& border = plan->GetAxisBorder();
  const auto n = border.size();
  if (n < 2) return;
  // The angle and both ends are kept, since the loop overwrites them before it is known whether a
  // second crossing exists.
  const double a0 = m_planAngle;
  const Segment2D before{{m_x[0], m_y[0]}, {m_x[1], m_y[1]}};
  Line2D line{};
  // Coinciding ends define no line, so there is nothing to extend.
  if (LineFromPoints({m_x[0], m_y[0]}, {m_x[1], m_y[1]}, line) != 0) return;
  int32_t found = 0;
  Point2D previous{};
  for (size_t i = 0; i < n && found < 2; ++i) {
    Segment2D edge{};
    // The remainder joins the last corner to the first, which closes the border.
    edge.Set(border[i].x, border[i].y, border[(i + 1) % n].x, border[(i + 1) % n].y);
    Point2D crossing{};
    if (!IntersectLineSegment(line, edge, crossing)) continue;
    // A line through a corner meets both edges there; the corner counts once.
    if (found > 0 && std::fabs(crossing.x - previous.x) <= tol(crossing.x) &&
        std::fabs(crossing.y - previous.y) <= tol(crossing.y))
      continue;
    // An end already on the boundary stays where it is: the crossing worked out again from it differs in its last
    // digits, and a file reopened again and again would creep along the line.
    for (const Point2D& end : {before.p1, before.p2})
      if (std::fabs(crossing.x - end.x) <= tol(end.x) && std::fabs(crossing.y - end.y) <= tol(end.y)) crossing = end;
    // Overwrites an end while edges are still to be tested. That does not disturb the search,
    // because the line was worked out from the original ends before the loop.
    SetNodeXY(found, crossing.x, crossing.y);
    // After the first crossing this angle joins a new end to an old one and means nothing yet;
    // only the value after the second is compared with a0 below.
    m_planAngle = LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]);
    previous = crossing;
    ++found;
  }
  // A line that misses the boundary, or only touches one of its corners, leaves the axis as it was, deltas and all.
  if (found < 2) {
    SetNodeXY(0, before.p1.x, before.p1.y);
    SetNodeXY(1, before.p2.x, before.p2.y);
    m_planAngle = a0;
    return;
  }
  // The new ends lie on the boundary with no delta in them, so ApplyDeltas must add both in full.
  m_appliedLeftDelta = m_appliedRightDelta = 0;
  // The crossings come in the order of the border's edges, which may be right end first. The angle
  // then differs from a0 by half a turn, and the swap restores left to right.
  if (std::fabs(m_planAngle - a0) > tol(a0)) {
    std::swap(m_x[0], m_x[1]);
    std::swap(m_y[0], m_y[1]);
    m_planAngle = a0;
  }
}

// Moves the left end against the direction of the axis and the right end along it. An axis from
// (0, 3) to (10, 3) with deltas 0.5 and 1 and none applied becomes (-0.5, 3) to (11, 3); a
// negative delta shortens it.
void CAxis::ApplyDeltas() {
  if (std::fabs(m_leftDelta - m_appliedLeftDelta) <= tol(m_leftDelta) &&
      std::fabs(m_rightDelta - m_appliedRightDelta) <= tol(m_rightDelta))
    return;
  const double c = std::cos(m_planAngle * DEG_TO_RAD), s = std::sin(m_planAngle * DEG_TO_RAD);
  // Only what is not applied yet moves the ends, so regenerating again adds nothing.
  const double left = m_leftDelta - m_appliedLeftDelta, right = m_rightDelta - m_appliedRightDelta;
  SetNodeXY(0, m_x[0] - left * c, m_y[0] - left * s);
  SetNodeXY(1, m_x[1] + right * c, m_y[1] + right * s);
  // Recorded together with the move. If the left delta is later changed from 0.5 to 0.7, only the
  // missing 0.2 is added.
  m_appliedLeftDelta = m_leftDelta;
  m_appliedRightDelta = m_rightDelta;
}

// Finds the contour crossing nearest to each end, which Draw uses to part the outside pieces from
// the inside one. For an axis from (-2, 3) to (12, 3) over a contour reaching from x = 0 to x =
// 10, the entry is (0, 3) and the exit (10, 3). A single crossing serves as both.
void CAxis::FindContourCrossings(const CDrawingWnd* plan) {
  const Point2D start{m_x[0], m_y[0]}, end{m_x[1], m_y[1]};
  // Without a crossing both points stay at the start: the first outside piece and the inside one
  // have no length, and the second outside piece is the whole axis.
  m_contourEntry = m_contourExit = start;
  if (!plan) return;
  const std::vector<Point2D>& contour = plan->m_contour;
  const auto n = contour.size();
  if (n < 2) return;
  Segment2D own{};
  own.Set(start.x, start.y, end.x, end.y);
  // Larger than any distance in a plan, so the first crossing found is taken for both ends.
  double bestEntry = 1.7e200, bestExit = 1.7e200;
  for (size_t i = 0; i < n; ++i) {
    Segment2D edge{};
    edge.Set(contour[i].x, contour[i].y, contour[(i + 1) % n].x, contour[(i + 1) % n].y);
    Point2D crossing{};
    if (!IntersectSegments(own, edge, crossing)) continue;
    const double toStart = std::hypot(crossing.x - start.x, crossing.y - start.y);
    const double toEnd = std::hypot(crossing.x - end.x, crossing.y - end.y);
    if (toStart <= bestEntry + tol(bestEntry)) {
      m_contourEntry = crossing;
      bestEntry = toStart;
    }
    if (toEnd <= bestExit + tol(bestExit)) {
      m_contourExit = crossing;
      bestExit = toEnd;
    }
  }
}

// With fewer than two points the answer is false and the segment is left untouched; UpdatePoints
// passes over such axes.
bool CAxis::GetSegment(Segment2D& segment) const {
  if (m_pointCount < 2) return false;
  segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
  return true;
}

// Fails for fewer than two points and for coinciding ends. Both calls report success as 0, hence
// the comparisons.
bool CAxis::GetLineEquation(Line2D& line) const {
  if (m_pointCount < 2) return false;
  if (LineFromPoints({m_x[0], m_y[0]}, {m_x[1], m_y[1]}, line) != 0) return false;
  return line.Normalize() == 0;
}

// Drawing

bool CAxis::IsDisplayed(int32_t flag) const {
  const CDrawingWnd* plan = PlanOf(m_window);
  return !plan || plan->m_displayFlags.m_flags[static_cast<size_t>(flag)] != 0;
}

void CAxis::StyledSegment(const Point2D& from, const Point2D& to) const {
  // The inside or an outside part of an axis that does not cross the contour has no length.
  if (PointsEqual2D(from, to)) return;
  m_window->GetDevice()->StyledLine(from.x, from.y, to.x, to.y);
}

// Draws from the contour points that the last RebuildGeometry left, so the geometry must be
// rebuilt after the ends move. The inside piece needs both the axis's own switch and the plan's
// display flag.
void CAxis::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_pointCount < 2) return;
  const Point2D start{m_x[0], m_y[0]}, end{m_x[1], m_y[1]};
  device->SetLinetype(m_lineOut);
  device->SetPen(m_colorOut, DEVICE_PEN_SOLID, 1);
  StyledSegment(start, m_contourEntry);
  StyledSegment(m_contourExit, end);
  if (m_innerLine && IsDisplayed(DISPLAY_FLAG_AXIS_INNER_LINE)) {
    device->SetPen(m_colorIn, DEVICE_PEN_SOLID, 1);
    device->SetLinetype(m_lineIn);
    StyledSegment(m_contourEntry, m_contourExit);
  }
  // The label offsets are given along and across the axis and are turned with it. For a vertical
  // axis c = 0 and s = 1, so m_leftX = -0.5 with m_leftY = 0 puts the left label 0.5 below the
  // lower end.
  const double c = std::cos(m_planAngle * DEG_TO_RAD), s = std::sin(m_planAngle * DEG_TO_RAD);
  if (m_leftLabel) DrawLabel(start.x + c * m_leftX - s * m_leftY, start.y + s * m_leftX + c * m_leftY, m_labelRadius);
  if (m_rightLabel) DrawLabel(end.x + c * m_rightX - s * m_rightY, end.y + s * m_rightX + c * m_rightY, m_labelRadius);
  // Only a horizontal or vertical axis has one co-ordinate that is the same along its whole
  // length, and that is the number the text shows.
  if (m_infoText && (IsAxisAngleVertical(m_planAngle) || IsAxisAngleHorizontal(m_planAngle)))
    DrawInfoText(start.x + m_infoDistance * c, start.y + m_infoDistance * s, m_infoTextHeight);
}

void CAxis::DrawLabel(double x, double y, double radius) {
  // A circle that would shrink to no pixels is left out along with its text. m_window is used here
  // without a test; Draw and DrawPreview make sure of it first.
  if (!IsDisplayed(DISPLAY_FLAG_AXIS_LABEL) || m_window->WorldLengthToPixels(radius) == 0) return;
  CGraphicsDevice* device = m_window->GetDevice();
  device->SetPen(m_labelCircleColor, DEVICE_PEN_SOLID, 1);
  device->Circle(x, y, radius);
  // While a preview is drawn the circle alone stands for the label.
  if (m_preview) return;
  TextItem item;
  InitTextItem(item);
  item.x = x;
  item.y = y;
  item.font = m_labelFont;
  item.color = m_labelTextColor;
  item.text = m_entityId;
  item.angle = m_horizontalLabelText ? 0.0 : m_planAngle;
  if (m_automaticLabelHeight) {
    // The radius is the starting height, and CenterTextItem works on the item. The height it
    // leaves is kept in m_labelTextHeight, so drawing alters a field that Write stores and Clone
    // copies.
    item.height = radius;
    CenterTextItem(item);
    m_labelTextHeight = item.height;
  } else {
    item.height = m_labelTextHeight;
    item.horizontalAlign = TEXT_ALIGN_CENTRE;
    // Five elevenths of the height below the centre puts the capitals' middle on it.
    item.y -= m_labelTextHeight * 5.0 / 11.0;
  }
  device->Text(item);
}

void CAxis::DrawInfoText(double x, double y, double height) {
  if (!IsDisplayed(DISPLAY_FLAG_AXIS_DISTANCE)) return;
  double value = 0;
  // A vertical axis is told by its x and a horizontal one by its y; either end would do, as both
  // share it.
  if (IsAxisAngleVertical(m_planAngle))
    value = m_x[0];
  else if (IsAxisAngleHorizontal(m_planAngle))
    value = m_y[0];
  else
    return;
  char text[64];
  // Both forms round at the hundredth: 3.456 is shown as 346 with m_infoUnitCm set and as 3.46
  // without, and -3.456 as -346 or -3.46. The cast holds a huge value at the limits of int.
  if (m_infoUnitCm)
    std::snprintf(text, sizeof text, "%d", SaturatedCast<int>(RoundHalfAway(value * 100)));
  else
    std::snprintf(text, sizeof text, "%.2f", RoundHalfAway(value * 100) / 100);
  if (m_window->WorldLengthToPixels(height) < 1) return;
  TextItem item;
  InitTextItem(item);
  item.x = x;
  item.y = y;
  item.font = m_infoFont;
  item.color = m_infoTextColor;
  item.text = text;
  item.angle = m_planAngle;
  item.height = height;
  m_window->GetDevice()->Text(item);
}

// Draws one plain line instead of the three styled pieces, so the contour points need not be up to
// date while the axis is being moved.
void CAxis::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window || !m_window->GetDevice() || m_pointCount < 2) return;
  m_window->GetDevice()->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
  const double c = std::cos(m_planAngle * DEG_TO_RAD), s = std::sin(m_planAngle * DEG_TO_RAD);
  // DrawLabel reads this to leave out the text. It has to be reset afterwards, or the next full
  // Draw would show empty circles.
  m_preview = 1;
  DrawLabel(m_x[0] + c * m_leftX - s * m_leftY, m_y[0] + s * m_leftX + c * m_leftY, m_labelRadius);
  DrawLabel(m_x[1] + c * m_rightX - s * m_rightY, m_y[1] + s * m_rightX + c * m_rightY, m_labelRadius);
  m_preview = 0;
}

void CAxis::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), std::min<int32_t>(m_pointCount, 2)); }

// Erases by drawing the axis over itself in the background colour. It must therefore run before
// the points or settings change, while Draw still covers the same lines.
void CAxis::Erase() {
  if (!m_window) return;
  const int32_t background = m_window->GetBackgroundColor();
  // A colour that Draw comes to use must join this list, and the three sixes below must follow its
  // length; otherwise that part would stay visible.
  int32_t* colours[] = {&m_color, &m_labelTextColor, &m_labelCircleColor, &m_infoTextColor, &m_colorIn, &m_colorOut};
  int32_t saved[6];
  for (size_t i = 0; i < 6; ++i) {
    saved[i] = *colours[i];
    *colours[i] = background;
  }
  Draw();
  for (size_t i = 0; i < 6; ++i) *colours[i] = saved[i];
}

// Stored forms

void CAxis::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    // The binary form has no keys, so the binary constructor must read the same fields in the same
    // order and types. A field added on one side only would shift all that follow.
    WriteBase(*binary);
    binary->WriteDouble(m_labelRadius);
    binary->WriteLogFont(m_labelFont);
    binary->WriteInt(m_labelTextColor);
    binary->WriteInt(m_labelCircleColor);
    binary->WriteByte(m_leftLabel);
    binary->WriteByte(m_rightLabel);
    binary->WriteDouble(m_leftX);
    binary->WriteDouble(m_leftY);
    binary->WriteDouble(m_rightX);
    binary->WriteDouble(m_rightY);
    binary->WriteByte(m_infoText);
    binary->WriteLogFont(m_infoFont);
    binary->WriteDouble(m_infoTextHeight);
    binary->WriteDouble(m_infoDistance);
    binary->WriteInt(m_infoTextColor);
    binary->WriteString(LineTypeName(m_lineIn));
    binary->WriteString(LineTypeName(m_lineOut));
    binary->WriteInt(m_colorIn);
    binary->WriteInt(m_colorOut);
    binary->WriteByte(m_innerLine);
    binary->WriteByte(m_horizontalLabelText);
    binary->WriteByte(m_extendToBoundary);
    binary->WriteDouble(m_leftDelta);
    binary->WriteDouble(m_rightDelta);
    binary->WriteByte(m_infoUnitCm);
    binary->WriteByte(m_automaticLabelHeight);
    binary->WriteDouble(m_labelTextHeight);
  }
  if (gpd) {
    LPCSTR word = GetGpdWord(this);
    // Without a word for the object nothing at all is written, so no block is left open.
    if (!word) return;
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    gpd->WriteDouble("LABELRAD", m_labelRadius);
    gpd->WriteDouble("LEFTX", m_leftX);
    gpd->WriteDouble("LEFTY", m_leftY);
    gpd->WriteDouble("RIGHTX", m_rightX);
    gpd->WriteDouble("RIGHTY", m_rightY);
    // An axis without a line type leaves the key out instead of writing an empty name.
    if (m_lineIn) gpd->WriteString("LINEIN", LineTypeName(m_lineIn));
    if (m_lineOut) gpd->WriteString("LINEOUT", LineTypeName(m_lineOut));
    gpd->WriteInt("COLORIN", m_colorIn);
    gpd->WriteInt("COLOROUT", m_colorOut);
    gpd->WriteDouble("LEFTDELTA", m_leftDelta);
    gpd->WriteDouble("RIGHTDELTA", m_rightDelta);
    gpd->WriteEnd(word);
  }
}
