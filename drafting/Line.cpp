// The straight line of plans and free drawings: two node points drawn in a colour, a pen width and a line type.
#include "drafting/Line.h"

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"

// Keeps a two-point line in step with its nodes and carries it through storage, drawing and
// snapping. Register hands the readers and the maker to the factories, which then create lines
// through Read, ReadGpd or Make. Later calls work on the two coordinates in m_x and m_y, and the
// plan angle is worked out again from them when nodes are followed or attached. Write and the two
// readers are a pair: a change to the stored fields has to be made on both sides.
CLine::CLine(CDrawingWndModel* window) : CStyledObject(window, KIND_LINE, 2, 2) {}

// The class in the factories

CDrawObject* CLine::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* line = new CLine(window);
  // The order is that of Write: base record, line type, thickness. A failed base read skips the
  // rest, and the half-filled line is freed here because nobody else holds it yet.
  if (!line->ReadBase(stream) || !line->ReadLineTypeAndThickness(stream)) {
    delete line;
    return nullptr;
  }
  line->KeepShape();
  return line;
}

CDrawObject* CLine::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* line = new CLine(window);
  // The result of ReadKeys is not passed on, so a GPD block yields a line even when its base keys
  // are unsound, whereas Read gives null.
  line->ReadKeys(stream);
  return line;
}

CDrawObject* CLine::Make(CDrawingWndModel* window, int32_t) { return new CLine(window); }

void CLine::Register(bool on) {
  RegisterObjectReader(KIND_LINE, on ? Read : nullptr);
  RegisterGpdReader(KIND_LINE, on ? ReadGpd : nullptr);
  RegisterObjectMaker(KIND_LINE, on ? Make : nullptr);
}

bool CLine::ReadKeys(const CGpdFile& stream) {
  // Only the base keys decide the return value; the line type and thickness are still read after a
  // failure.
  const bool sound = CDrawObject::ReadKeys(stream);
  KeepShape();
  SetLinetype(stream.ReadLinetype("LINETYPE"));
  ReadThicknessKey(stream, "LINETHICKNESS");
  return sound;
}

// Drawing

void CLine::Draw() {
  if (CGraphicsDevice* device = SelectPen()) device->StyledLine(m_x[0], m_y[0], m_x[1], m_y[1]);
}

void CLine::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  // No pen is selected here, unlike in Draw, so the preview takes the pen the device already
  // holds.
  if (CGraphicsDevice* device = m_window->GetDevice()) device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
}

void CLine::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), 2); }

CDrawObject* CLine::Clone() const {
  auto* copy = new CLine(m_window);
  CopyStyleTo(copy);
  return copy;
}

// Nodes

void CLine::FollowNodes() {
  CNode* first = GetNode(0);
  CNode* second = GetNode(1);
  // With either node missing, both points and the angle stay as they were, so the line never
  // follows one end only.
  if (!first || !second) return;
  SetNodeXY(0, first->GetX(), first->GetY());
  SetNodeXY(1, second->GetX(), second->GetY());
  SetPlanAngle(LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]));
}

void CLine::UpdatePoints() {
  AttachExistingNodes();
  // Taken after the nodes are attached, so that the angle belongs to the points as they then
  // stand.
  SetPlanAngle(LineAngle(m_x[0], m_y[0], m_x[1], m_y[1]));
}

// Snapping

bool CLine::SnapMidPoint(Point2D& point, bool recordNode) {
  // The incoming point plays no part: ends (0, 0) and (4, 2) give (2, 1) wherever the cursor is.
  point = Point2D{(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  RecordSnapNode(point, recordNode);
  return true;
}

bool CLine::SnapEndPoint(Point2D& point, bool recordNode) {
  const Point2D start = NodePoint(0);
  const Point2D end = NodePoint(1);
  const double toStart = PointDistance2D(point, start);
  const double toEnd = PointDistance2D(point, end);
  // A point as far from both ends takes the second.
  point = toStart < toEnd - tol(toEnd) ? start : end;
  RecordSnapNode(point, recordNode);
  return true;
}

bool CLine::SnapNearestPoint(Point2D& point, bool recordNode) {
  const Point2D start = NodePoint(0);
  const Point2D end = NodePoint(1);
  const double length = PointDistance2D(start, end);
  // Ends that coincide would make the division by the length below meaningless, so the start is
  // the answer.
  if (length <= GEOM_EPS) {
    point = start;
  } else {
    // The foot of the perpendicular, measured from the start along the line.
    const double b = PointDistance2D(point, start);
    const double c = std::fabs(SignedPointLineDistance(point, Segment2D{start, end}));
    // Pythagoras with b as hypotenuse and c as height: for the line (0, 0) to (10, 0) and the
    // point (3, 4), b is 5, c is 4 and along is 3, which gives (3, 0). The inner fabs keeps the
    // root real when rounding makes b a hair smaller than c.
    const double along = std::sqrt(std::fabs(b * b - c * c));
    point = Point2D{start.x + (end.x - start.x) * along / length, start.y + (end.y - start.y) * along / length};
  }
  RecordSnapNode(point, recordNode);
  return true;
}

// Geometry

bool CLine::GetSegment(Segment2D& segment) const { return GetTwoPointSegment(segment); }

bool CLine::GetLineEquation(Line2D& line) const { return GetTwoPointLineEquation(line); }

// Stored forms

void CLine::Write(CBinaryFile* binary, CGpdFile* gpd) {
  // The two targets are independent: either may be null, and both are written when both are given.
  if (binary) {
    WriteBase(*binary);
    WriteLineType(*binary);
    binary->WriteInt(m_lineThickness);
  }
  if (gpd) {
    LPCSTR word = GetGpdWord(this);
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    gpd->WriteString("LINETYPE", GetLineTypeName());
    gpd->WriteInt("LINETHICKNESS", m_lineThickness);
    gpd->WriteEnd(word);
  }
}
