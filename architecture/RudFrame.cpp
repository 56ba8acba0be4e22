// A frame of a door or window definition: its profile run along the flagged edges of its outline, the panel that
// fills the outline with the holes of its panel, and the swing and shift that parts hung on it share.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "architecture/ProfileSweep.h"
#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "foundation/ContourTree.h"
#include "foundation/OwnedBuffer.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/BinaryFile.h"

namespace {

// The default panel thickness of a new frame, in metres; the other lengths start at 1.
constexpr double kNewPanelThickness = 0.025;

// A contour of the points at one y, taken from (x, z) pairs and carried by the frame's transform.
CContour* ContourAtY(const std::vector<Point2D>& xz, double y, const Matrix4& m) {
  auto* contour = new CContour;
  const auto n = static_cast<int32_t>(xz.size());
  if (contour->AddPoints(n) != n) {
    delete contour;
    return nullptr;
  }
  for (int32_t i = 0; i < n; ++i) contour->points[i] = Point3D{xz[i].x, y, xz[i].y};
  contour->Transform(&m);
  contour->ComputePlane();
  return contour;
}

// A four-sided face, stamped with the transparent mark when asked.
void AddQuad(CRudDefinition& definition, const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& d,
             bool transparent) {
  CContour quad;
  if (quad.AddPoints(4) != 4) return;
  quad.points[0] = a;
  quad.points[1] = b;
  quad.points[2] = c;
  quad.points[3] = d;
  quad.options[RUD_CONTOUR_TRANSPARENT] = transparent ? 1 : 0;
  quad.ComputePlane();
  definition.AddContour(quad);
}

}  // namespace

CRudFrame::CRudFrame(CRudDefinition* definition) : CRudPart(definition, RUD_FRAME) {
  for (CRudLength& length : m_lengths) length.definition = definition;
  m_lengths[PANEL_THICKNESS].value = kNewPanelThickness;
}

// Own fields: panel type, the five lengths, the reserved byte, the profile, the hinge axis, the outline, its edge
// flags (as many as outline points) and the depth-scaled byte.
CRudFrame::CRudFrame(CRudDefinition* definition, CBinaryFile& stream) : CRudFrame(definition) {
  if (!Load(stream, RUD_FRAME) || !stream.ReadInt(&m_panelType)) return;
  for (CRudLength& length : m_lengths)
    if (!length.Read(stream)) return;
  if (!stream.ReadByte(&m_reservedByte)) return;
  m_profile = new CRudProfile;
  if (!m_profile->Read(stream) || !stream.ReadSegment3(&m_hingeAxis) ||
      !stream.ReadPoint2Array(&m_outline, &m_outlineCount))
    return;
  int32_t flagCount = 0;
  if (!stream.ReadByteArray(&m_edgeFlags, &flagCount)) return;
  if (flagCount != m_outlineCount) {
    stream.FailRead();
    return;
  }
  stream.ReadByte(&m_depthScaled);
}

CRudFrame::~CRudFrame() {
  delete m_profile;
  FreeOwnedBuffer(m_outline);
  FreeOwnedBuffer(m_edgeFlags);
}

void CRudFrame::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteInt(m_panelType);
  for (const CRudLength& length : m_lengths) length.Write(stream);
  stream.WriteByte(m_reservedByte);
  const CRudProfile empty;
  (m_profile ? *m_profile : empty).Write(stream);
  stream.WriteSegment3(m_hingeAxis);
  stream.WritePoint2Array(m_outline, m_outlineCount);
  stream.WriteByteArray(m_edgeFlags, m_outlineCount);
  stream.WriteByte(m_depthScaled);
}

CRudPart* CRudFrame::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudFrame(definition);
  CopyTo(*copy);
  copy->m_panelType = m_panelType;
  for (int i = 0; i < LENGTH_COUNT; ++i) {
    copy->m_lengths[i] = m_lengths[i];
    copy->m_lengths[i].definition = definition;
  }
  copy->m_reservedByte = m_reservedByte;
  if (m_profile) copy->m_profile = m_profile->Clone();
  copy->m_depthScaled = m_depthScaled;
  copy->m_hingeAxis = m_hingeAxis;
  copy->SetOutline(m_outline, m_edgeFlags, m_outlineCount);
  return copy;
}

void CRudFrame::SetOutline(const Point2D* points, const BYTE* flags, int32_t count) {
  FreeOwnedBuffer(m_outline);
  FreeOwnedBuffer(m_edgeFlags);
  m_outlineCount = 0;
  if (!points || !flags || count <= 0) return;
  m_outline = static_cast<Point2D*>(std::malloc(static_cast<size_t>(count) * sizeof(Point2D)));
  m_edgeFlags = static_cast<BYTE*>(std::malloc(static_cast<size_t>(count)));
  if (!m_outline || !m_edgeFlags) {
    FreeOwnedBuffer(m_outline);
    FreeOwnedBuffer(m_edgeFlags);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    m_outline[i] = points[i];
    m_edgeFlags[i] = flags[i];
  }
  m_outlineCount = count;
}

void CRudFrame::GetTransform(Matrix4& matrix, bool withoutOrigin) const {
  const double sx = m_definition->ScaleX(), sy = m_definition->ScaleY(), sz = m_definition->ScaleZ();
  matrix.SetIdentity();
  if (!withoutOrigin && m_pointCount > 0) matrix.Translate(m_points[0].x, m_points[0].y, m_points[0].z);
  matrix.Scale(sx, m_depthScaled ? sy : 1.0, sz);
  const double angle = m_lengths[OPENING_ANGLE].Evaluate();
  if (std::fabs(angle) > GEOM_EPS) {
    Segment3D axis{};
    axis.Set(m_hingeAxis.p1.x * sx, m_hingeAxis.p1.y, m_hingeAxis.p1.z * sz, m_hingeAxis.p2.x * sx, m_hingeAxis.p2.y,
             m_hingeAxis.p2.z * sz);
    matrix.RotateAxis(angle, axis);
  }
  matrix.Translate(m_lengths[SHIFT_X].Evaluate(), m_lengths[SHIFT_Y].Evaluate(), m_lengths[SHIFT_Z].Evaluate());
}

void CRudFrame::Build() {
  if (!m_profile || m_profile->pointCount <= 0 || m_pointCount < 2 || m_outlineCount < 3 ||
      static_cast<int64_t>(m_outlineCount) * m_profile->pointCount > SWEEP_MAX_EDGES)
    return;
  m_definition->AddEmptyContour();
  Matrix4 m;
  GetTransform(m, false);
  // The outline in the frame's own x-z plane: its fractions of the frame's plan length and height.
  const Point3D& p0 = m_points[0];
  const Point3D& p1 = m_points[1];
  const double length = std::hypot(p1.x - p0.x, p1.y - p0.y);
  const double height = p1.z - p0.z;
  const int32_t n = m_outlineCount;
  std::vector<Point2D> q(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) q[i] = Point2D{length * m_outline[i].x, height * m_outline[i].y};
  if (m_panelType != PANEL_NONE) BuildPanel(m, q.data(), n);
  m_definition->AddEmptyContour();
  ++m_definition->m_partCounter;  // the profile faces are a group of their own
  BuildProfileFaces(m, q.data(), n);
}

void CRudFrame::BuildPanel(const Matrix4& m, const Point2D* q, int32_t n) {
  // The panel fills the outline less the profile's reach into it: the profile stands to the left of each edge,
  // which is inside for a counterclockwise outline.
  double minX, minY, maxX, maxY;
  m_profile->GetBounds(minX, minY, maxX, maxY);
  const bool clockwise = IsPolygonClockwise(q, n);
  const double reach = (clockwise || m_points[0].x > m_points[1].x) ? -minY : maxY;
  std::vector<Segment2D> edges(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) edges[i] = Segment2D{q[i], q[(i + 1) % n]};
  // The shrink is a move to the right of each edge in clockwise order: in the outline's own order that is a move of
  // -reach to the left when it runs clockwise, of +reach when it does not.
  OffsetEdgesSelective(edges.data(), n, clockwise ? -reach : reach, m_edgeFlags);
  std::vector<Point2D> panel;
  for (int32_t i = 0; i < n; ++i)
    if (m_edgeFlags[i] || m_edgeFlags[(i + n - 1) % n]) panel.push_back(edges[i].p1);
  if (panel.empty()) return;
  const double t = GetPanelThickness();
  const bool glass = m_panelType == PANEL_GLASS;
  CContour* back = ContourAtY(panel, -t / 2, m);
  CContour* front = ContourAtY(panel, t / 2, m);
  if (!back || !front) {
    delete back;
    delete front;
    return;
  }
  back->options[RUD_CONTOUR_TRANSPARENT] = front->options[RUD_CONTOUR_TRANSPARENT] = glass ? 1 : 0;
  for (int32_t k = 0; k < m_holeReferenceCount; ++k) {
    const CRudPart* part = GetHolePart(k);
    if (!part || part->GetKind() != RUD_PANEL_HOLE) continue;
    const auto* hole = static_cast<const CRudPanelHole*>(part);
    if (!hole->m_polygon || hole->m_pointCount <= 0) continue;
    const std::vector<Point2D> h(hole->m_polygon, hole->m_polygon + hole->m_pointCount);
    const auto hn = static_cast<int32_t>(h.size());
    for (int32_t j = 0; j < hn; ++j) {
      const Point2D& a = h[j];
      const Point2D& b = h[(j + 1) % hn];
      Point3D r[4] = {{a.x, -t / 2, a.y}, {a.x, t / 2, a.y}, {b.x, t / 2, b.y}, {b.x, -t / 2, b.y}};
      for (Point3D& p : r) m.TransformPointInPlace(p);
      AddQuad(*m_definition, r[0], r[1], r[2], r[3], false);
    }
    if (CContour* child = ContourAtY(h, -t / 2, m); child && !back->AddChild(child)) delete child;
    if (CContour* child = ContourAtY(h, t / 2, m); child && !front->AddChild(child)) delete child;
  }
  m_definition->AddContour(*back);
  m_definition->AddContour(*front);
  const auto np = static_cast<int32_t>(panel.size());
  for (int32_t i = 0; i < np; ++i) {
    const int32_t j = (i + 1) % np;
    AddQuad(*m_definition, back->points[i], back->points[j], front->points[j], front->points[i], glass);
  }
  delete back;
  delete front;
}

void CRudFrame::BuildProfileFaces(const Matrix4& m, const Point2D* q, int32_t n) {
  const int32_t w = m_profile->pointCount;
  std::vector<Point3D> path(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) path[i] = Point3D{q[i].x, 0, q[i].y};
  std::vector<SweepEdge> sweep(static_cast<size_t>(n) * static_cast<size_t>(w));
  for (int32_t i = 0; i < n; ++i)
    if (m_edgeFlags[i]) PlaceProfileOnSegment(path.data(), n, m_profile->points, w, i, i * w, sweep.data());
  for (int32_t i = 0; i < n; ++i) {
    const int32_t next = (i + 1) % n;
    if (!m_edgeFlags[i] || !m_edgeFlags[next]) continue;
    for (int32_t k = 0; k < w; ++k) MitreJoin(sweep[i * w + k], sweep[next * w + k]);
  }
  for (int32_t i = 0; i < n; ++i) {
    if (!m_edgeFlags[i]) continue;
    for (int32_t k = 0; k < w; ++k) {
      const SweepEdge& a = sweep[i * w + k];
      const SweepEdge& b = sweep[i * w + (k + 1) % w];
      Point3D face[4] = {a.start, a.end, b.end, b.start};
      for (Point3D& p : face) m.TransformPointInPlace(p);
      AddQuad(*m_definition, face[0], face[1], face[2], face[3], false);
    }
  }
}
