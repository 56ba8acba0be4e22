// The full circle of plans and free drawings, given by its centre and a point on it, drawn in a colour, a pen width
// and a line type.
#include "drafting/Circle.h"

#include "foundation/Distances.h"
#include "model/BinaryFile.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFactory.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/Node.h"
#include "model/ObjectKinds.h"

CCircle::CCircle(CDrawingWndModel* window) : CStyledObject(window, KIND_CIRCLE, 2, 2) {}

// The class in the factories

CDrawObject* CCircle::Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t) {
  auto* circle = new CCircle(window);
  if (!circle->ReadBase(stream) || !stream.ReadDouble(&circle->m_radius) || !circle->ReadLineTypeAndThickness(stream)) {
    delete circle;
    return nullptr;
  }
  circle->KeepShape();
  return circle;
}

CDrawObject* CCircle::ReadGpd(CDrawingWndModel* window, const CGpdFile& stream, int32_t, int32_t) {
  auto* circle = new CCircle(window);
  circle->ReadKeys(stream);
  return circle;
}

CDrawObject* CCircle::Make(CDrawingWndModel* window, int32_t) { return new CCircle(window); }

void CCircle::Register(bool on) {
  RegisterObjectReader(KIND_CIRCLE, on ? Read : nullptr);
  RegisterGpdReader(KIND_CIRCLE, on ? ReadGpd : nullptr);
  RegisterObjectMaker(KIND_CIRCLE, on ? Make : nullptr);
}

bool CCircle::ReadKeys(const CGpdFile& stream) {
  // THICKNESS in a circle's block is its pen width, not a base thickness (see CArc::ReadKeys).
  const double baseThickness = m_thickness;
  const bool sound = CDrawObject::ReadKeys(stream);
  m_thickness = baseThickness;
  KeepShape();
  stream.GetDouble("RADIUS", &m_radius, m_radius);
  if (stream.HasKey("LINETYPE")) SetLinetype(stream.ReadLinetype("LINETYPE"));
  ReadThicknessKey(stream, "THICKNESS");
  return sound;
}

// Geometry

void CCircle::SetArcValues(double radius, double, double) { m_radius = radius; }

bool CCircle::GetCircle(CircleRecord& circle) const {
  circle = CircleRecord{NodePoint(0), m_radius};
  return true;
}

// Drawing

void CCircle::Draw() {
  if (CGraphicsDevice* device = SelectPen()) device->StyledCircle(m_x[0], m_y[0], m_radius);
}

void CCircle::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  if (CGraphicsDevice* device = m_window->GetDevice()) device->Circle(m_x[0], m_y[0], m_radius);
}

void CCircle::DrawGrips() {
  if (!m_window) return;
  const double cx = m_x[0];
  const double cy = m_y[0];
  m_window->DrawMarker(cx + m_radius, cy);
  m_window->DrawMarker(cx - m_radius, cy);
  m_window->DrawMarker(cx, cy + m_radius);
  m_window->DrawMarker(cx, cy - m_radius);
}

CDrawObject* CCircle::Clone() const {
  auto* copy = new CCircle(m_window);
  CopyStyleTo(copy);
  copy->m_radius = m_radius;
  return copy;
}

// Nodes

void CCircle::FollowNodes() {
  if (CNode* centre = GetNode(0)) SetNodeXY(0, centre->GetX(), centre->GetY());
  if (CNode* rim = GetNode(1)) {
    SetNodeXY(1, rim->GetX(), rim->GetY());
    m_radius = PointDistance2D(NodePoint(0), NodePoint(1));
  }
}

void CCircle::UpdatePoints() {
  AttachExistingNodes();
  for (int32_t i = 0; i < static_cast<int32_t>(m_nodeIds.size()); ++i)
    if (CNode* node = GetNode(i)) node->UpdateJoints();
}

// Snapping

bool CCircle::SnapNearestPoint(Point2D& point, bool recordNode) {
  const Point2D centre = NodePoint(0);
  const double distance = PointDistance2D(point, centre);
  // A point at the centre has no direction to a point of the circle.
  if (distance <= GEOM_EPS) return false;
  point = Point2D{centre.x + (point.x - centre.x) * m_radius / distance,
                  centre.y + (point.y - centre.y) * m_radius / distance};
  RecordSnapNode(point, recordNode);
  return true;
}

// Stored forms

void CCircle::Write(CBinaryFile* binary, CGpdFile* gpd) {
  if (binary) {
    WriteBase(*binary);
    binary->WriteDouble(m_radius);
    WriteLineType(*binary);
    binary->WriteInt(m_lineThickness);
  }
  if (gpd) {
    LPCSTR word = GetGpdWord(this);
    gpd->WriteBegin(word);
    WriteKeys(*gpd);
    gpd->WriteDouble("RADIUS", m_radius);
    gpd->WriteString("LINETYPE", GetLineTypeName());
    // The pen width under THICKNESS, as files have it (see CArc::Write).
    gpd->WriteInt("THICKNESS", m_lineThickness);
    gpd->WriteEnd(word);
  }
}
