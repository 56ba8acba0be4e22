// The parts of a door or window definition that draw symbol lines: closed polylines, swing arcs, lines and circles.
#include <cmath>
#include <vector>

#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "foundation/ArcGeometry.h"
#include "foundation/TransformMatrix.h"
#include "model/BinaryFile.h"

namespace {

// The frame a part hangs on: null for none referenced, and null too (the part builds nothing) when the reference
// names no frame.
const CRudFrame* HungOnFrame(const CRudPart& part, bool& hung) {
  hung = part.m_frameReferenceCount > 0;
  if (!hung) return nullptr;
  const CRudPart* frame = part.GetFramePart(0);
  return frame && frame->GetKind() == RUD_FRAME ? static_cast<const CRudFrame*>(frame) : nullptr;
}

}  // namespace

// Kind 3: closed polyline, not stretched with the definition.

CRudPolyline::CRudPolyline(CRudDefinition* definition) : CRudPart(definition, RUD_POLYLINE) {}

CRudPolyline::CRudPolyline(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_POLYLINE) {
  Load(stream, RUD_POLYLINE);
}

void CRudPolyline::Build() {
  for (int32_t i = 0; i < m_pointCount; ++i) {
    const Point3D& a = m_points[i];
    const Point3D& b = m_points[(i + 1) % m_pointCount];
    m_definition->AddSymbolSegment(a.x, a.y, a.z, b.x, b.y, b.z);
  }
}

CRudPart* CRudPolyline::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudPolyline(definition);
  CopyTo(*copy);
  return copy;
}

// Kind 7: swing arc, in the plan symbol only. Own fields: hinge right, other side, opening angle.

namespace {
// Points of the arc: its 39 chords stand for the swing.
constexpr int kSwingArcPoints = 40;

void KeepPlanOnly(int32_t& flags) {
  flags = (flags | RUD_FLAG_PLAN) & ~(RUD_FLAG_3D | RUD_FLAG_SECTION_CUT | RUD_FLAG_OPENING_FACE);
}
}  // namespace

CRudSwing::CRudSwing(CRudDefinition* definition) : CRudPart(definition, RUD_SWING) {
  const Point3D ends[2] = {};
  SetPoints(ends, 2);
  KeepPlanOnly(m_flags);
}

CRudSwing::CRudSwing(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_SWING) {
  if (Load(stream, RUD_SWING) && stream.ReadByte(&m_hingeRight) && stream.ReadByte(&m_otherSide))
    stream.ReadDouble(&m_openingAngle);
  KeepPlanOnly(m_flags);
}

void CRudSwing::Build() {
  if (m_pointCount < 2) return;
  Point2D hinge{m_points[0].x * m_definition->ScaleX(), m_points[0].y * m_definition->ScaleY()};
  Point2D end{m_points[1].x * m_definition->ScaleX(), m_points[1].y * m_definition->ScaleY()};
  const double radius = std::hypot(end.x - hinge.x, end.y - hinge.y);
  if ((!m_hingeRight && end.x < hinge.x) || (m_hingeRight && end.x > hinge.x)) std::swap(hinge, end);
  const double a = m_openingAngle * DEG_TO_RAD;
  double from = 0, to = a;
  if (m_hingeRight && !m_otherSide) {
    from = GEOM_PI - a;
    to = GEOM_PI;
  } else if (!m_hingeRight && m_otherSide) {
    from = -a;
    to = 0;
  } else if (m_hingeRight && m_otherSide) {
    from = GEOM_PI;
    to = GEOM_PI + a;
  }
  Point2D arc[kSwingArcPoints];
  ArcPoints(kSwingArcPoints, arc, hinge.x, hinge.y, radius, from, to);
  for (int i = 0; i + 1 < kSwingArcPoints; ++i)
    m_definition->AddSymbolSegment(arc[i].x, arc[i].y, 0, arc[i + 1].x, arc[i + 1].y, 0);
  // The leaf stands at the open end of the arc.
  const Point2D& leaf = (m_hingeRight == m_otherSide) ? arc[kSwingArcPoints - 1] : arc[0];
  m_definition->AddSymbolSegment(hinge.x, hinge.y, 0, leaf.x, leaf.y, 0);
}

CRudPart* CRudSwing::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudSwing(definition);
  CopyTo(*copy);
  copy->m_hingeRight = m_hingeRight;
  copy->m_otherSide = m_otherSide;
  copy->m_openingAngle = m_openingAngle;
  return copy;
}

void CRudSwing::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteByte(m_hingeRight);
  stream.WriteByte(m_otherSide);
  stream.WriteDouble(m_openingAngle);
}

// Kind 8: line. Own fields: front, back.

CRudLine::CRudLine(CRudDefinition* definition) : CRudPart(definition, RUD_LINE) {
  const Point3D ends[2] = {};
  SetPoints(ends, 2);
}

CRudLine::CRudLine(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_LINE) {
  if (Load(stream, RUD_LINE) && stream.ReadByte(&m_front)) stream.ReadByte(&m_back);
}

void CRudLine::Build() {
  if (m_pointCount < 2) return;
  Point3D a = m_points[0], b = m_points[1];
  bool hung = false;
  const CRudFrame* frame = HungOnFrame(*this, hung);
  if (hung) {
    if (!frame) return;
    // On a face of the frame's panel: the back face when both are asked for.
    const double t = frame->GetPanelThickness();
    if (m_back)
      a.y = b.y = -t;
    else if (m_front)
      a.y = b.y = t;
    Matrix4 m;
    frame->GetTransform(m, true);
    m.TransformPointInPlace(a);
    m.TransformPointInPlace(b);
  } else {
    const double sx = m_definition->ScaleX(), sy = m_definition->ScaleY(), sz = m_definition->ScaleZ();
    a = Point3D{a.x * sx, a.y * sy, a.z * sz};
    b = Point3D{b.x * sx, b.y * sy, b.z * sz};
  }
  m_definition->AddSymbolSegment(a.x, a.y, a.z, b.x, b.y, b.z);
}

CRudPart* CRudLine::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudLine(definition);
  CopyTo(*copy);
  copy->m_front = m_front;
  copy->m_back = m_back;
  return copy;
}

void CRudLine::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteByte(m_front);
  stream.WriteByte(m_back);
}

// Kind 9: circle about the first point, never stretched. Own fields: radius, segment count.

CRudCircle::CRudCircle(CRudDefinition* definition) : CRudPart(definition, RUD_CIRCLE) {
  const Point3D centre{};
  SetPoints(&centre, 1);
}

CRudCircle::CRudCircle(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_CIRCLE) {
  if (Load(stream, RUD_CIRCLE) && stream.ReadDouble(&m_radius)) stream.ReadInt(&m_segmentCount);
}

void CRudCircle::Build() {
  if (m_pointCount < 1 || m_segmentCount <= 0) return;
  const int32_t n = m_segmentCount < MAX_SEGMENTS ? m_segmentCount : MAX_SEGMENTS;
  std::vector<Point2D> ring(static_cast<size_t>(n));
  const Point3D& centre = m_points[0];
  CirclePoints(n, ring.data(), centre.x, centre.y, m_radius);
  for (int32_t i = 0; i < n; ++i) {
    const Point2D& a = ring[i];
    const Point2D& b = ring[(i + 1) % n];
    m_definition->AddSymbolSegment(a.x, a.y, centre.z, b.x, b.y, centre.z);
  }
}

CRudPart* CRudCircle::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudCircle(definition);
  CopyTo(*copy);
  copy->m_radius = m_radius;
  copy->m_segmentCount = m_segmentCount;
  return copy;
}

void CRudCircle::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteDouble(m_radius);
  stream.WriteInt(m_segmentCount);
}
