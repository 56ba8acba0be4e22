// A bar of a door or window definition: a rectangular section between two points in the x-z plane, its ends mitred
// with the bars of the same depth and offset that meet it there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "architecture/RudDefinition.h"
#include "architecture/RudParts.h"
#include "foundation/Angles.h"
#include "foundation/ContourTree.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/BinaryFile.h"

namespace {

Point2D Start(const CRudBar& bar) { return Point2D{bar.m_points[0].x, bar.m_points[0].z}; }
Point2D End(const CRudBar& bar) { return Point2D{bar.m_points[1].x, bar.m_points[1].z}; }

// A bar seen from one of its ends: its direction away from that end and its two long edges named as seen along that
// direction (left is the counterclockwise side in the x-z plane).
struct BarFromEnd {
  double angle;
  Segment2D awayLeft;
  Segment2D awayRight;
  bool self;
};

BarFromEnd SeenFrom(const CRudBar& bar, bool fromStart, bool self) {
  const Point2D a = Start(bar), b = End(bar);
  Point2D c[4];  // left start, right start, right end, left end
  SegmentToRectangle(c, a.x, a.y, b.x, b.y, bar.m_width, bar.m_leftPart);
  const Segment2D left{c[0], c[3]}, right{c[1], c[2]};
  double angle = LineAngle(a.x, a.y, b.x, b.y);
  if (!fromStart) angle += 180;
  NormalizeAngle(angle);
  return fromStart ? BarFromEnd{angle, left, right, self} : BarFromEnd{angle, right, left, self};
}

// The meeting point of the lines of two edges; false when they are parallel or an edge has no length.
bool Meet(const Segment2D& a, const Segment2D& b, Point2D& out) {
  Line2D la{}, lb{};
  if (LineFromPoints(a.p1, a.p2, la) != STATUS_DONE || LineFromPoints(b.p1, b.p2, lb) != STATUS_DONE) return false;
  return IntersectLines(la, lb, out) != 0;
}

Point3D At(const Point2D& p, double y) { return Point3D{p.x, y, p.y}; }

}  // namespace

CRudBar::CRudBar(CRudDefinition* definition) : CRudPart(definition, RUD_BAR) {
  const Point3D ends[2] = {};
  SetPoints(ends, 2);
}

// Own fields: depth, width, y offset, left part.
CRudBar::CRudBar(CRudDefinition* definition, CBinaryFile& stream) : CRudPart(definition, RUD_BAR) {
  if (Load(stream, RUD_BAR) && stream.ReadDouble(&m_depth) && stream.ReadDouble(&m_width) &&
      stream.ReadDouble(&m_yOffset))
    stream.ReadDouble(&m_leftPart);
}

CRudPart* CRudBar::Clone(CRudDefinition* definition) const {
  auto* copy = new CRudBar(definition);
  CopyTo(*copy);
  copy->m_depth = m_depth;
  copy->m_width = m_width;
  copy->m_yOffset = m_yOffset;
  copy->m_leftPart = m_leftPart;
  return copy;
}

void CRudBar::Write(CBinaryFile& stream) const {
  CRudPart::Write(stream);
  stream.WriteDouble(m_depth);
  stream.WriteDouble(m_width);
  stream.WriteDouble(m_yOffset);
  stream.WriteDouble(m_leftPart);
}

bool CRudBar::MitreEnd(bool atStart, Point2D& left, Point2D& right) const {
  const Point2D shared = atStart ? Start(*this) : End(*this);
  std::vector<BarFromEnd> met{SeenFrom(*this, atStart, true)};
  ForEachListItem<CRudPart>(m_definition->m_parts, [&](CRudPart* part) {
    if (part == this || part->GetKind() != RUD_BAR || part->m_pointCount < 2) return;
    const auto& other = static_cast<const CRudBar&>(*part);
    if (!NearlyEqual(other.m_depth, m_depth, GEOM_EPS) || !NearlyEqual(other.m_yOffset, m_yOffset, GEOM_EPS)) return;
    if (PointsEqual2D(Start(other), End(other))) return;
    if (PointsEqual2D(Start(other), shared))
      met.push_back(SeenFrom(other, true, false));
    else if (PointsEqual2D(End(other), shared))
      met.push_back(SeenFrom(other, false, false));
  });
  if (met.size() < 2) return false;
  std::stable_sort(met.begin(), met.end(), [](const BarFromEnd& a, const BarFromEnd& b) { return a.angle < b.angle; });
  const auto n = met.size();
  const auto self =
      static_cast<size_t>(std::find_if(met.begin(), met.end(), [](auto& b) { return b.self; }) - met.begin());
  const BarFromEnd& me = met[self];
  const BarFromEnd& before = met[(self + n - 1) % n];  // the next bar clockwise
  const BarFromEnd& after = met[(self + 1) % n];       // the next bar counterclockwise
  // Seen from the shared end, the bar's counterclockwise edge faces the next bar counterclockwise, and its clockwise
  // edge the one before; the corners of the bar at that end move to where those edges meet.
  Point2D cut{};
  Point2D& awayLeftCorner = atStart ? left : right;
  Point2D& awayRightCorner = atStart ? right : left;
  if (Meet(me.awayLeft, after.awayRight, cut)) awayLeftCorner = cut;
  if (Meet(me.awayRight, before.awayLeft, cut)) awayRightCorner = cut;
  return true;
}

void CRudBar::Build() {
  if (m_pointCount < 2) return;
  m_points[1].y = m_points[0].y;
  const Point2D p0 = Start(*this), p1 = End(*this);
  if (PointsEqual2D(p0, p1)) return;
  Point2D c[4];
  SegmentToRectangle(c, p0.x, p0.y, p1.x, p1.y, m_width, m_leftPart);
  Point2D l0 = c[0], r0 = c[1], r1 = c[2], l1 = c[3];
  const bool mitred0 = MitreEnd(true, l0, r0);
  const bool mitred1 = MitreEnd(false, l1, r1);
  const double y0 = m_points[0].y - m_yOffset;
  const double y1 = y0 + m_depth;
  // An end point stands in a cap only where a mitre bends the end: at a corner or on a long edge it adds nothing.
  auto inCap = [&](bool mitred, const Point2D& p) {
    if (!mitred || PointsEqual2D(p, l0) || PointsEqual2D(p, r0) || PointsEqual2D(p, l1) || PointsEqual2D(p, r1))
      return false;
    return PointSegmentDistance(p, Segment2D{l0, l1}) > GEOM_EPS &&
           PointSegmentDistance(p, Segment2D{r0, r1}) > GEOM_EPS;
  };
  const bool cap0 = inCap(mitred0, p0), cap1 = inCap(mitred1, p1);
  auto add = [&](const std::vector<Point3D>& points, bool hideEdges) {
    CContour face;
    const auto n = static_cast<int32_t>(points.size());
    if (face.AddPoints(n) != n) return;
    std::copy(points.begin(), points.end(), face.points);
    face.ComputePlane();
    CContour* added = m_definition->AddContour(face);
    if (added && hideEdges)
      for (int32_t i = 0; i < added->pointCount; ++i) added->vertexFlags[i] = 0;
  };
  add({At(l0, y0), At(l1, y0), At(l1, y1), At(l0, y1)}, false);
  add({At(r0, y0), At(r1, y0), At(r1, y1), At(r0, y1)}, false);
  for (const double y : {y0, y1}) {
    std::vector<Point3D> cap{At(l0, y)};
    if (cap0) cap.push_back(At(p0, y));
    cap.insert(cap.end(), {At(r0, y), At(r1, y)});
    if (cap1) cap.push_back(At(p1, y));
    cap.push_back(At(l1, y));
    add(cap, false);
  }
  const bool offAxis = m_leftPart != 0 && m_leftPart != m_width;
  auto end = [&](const Point2D& l, const Point2D& p, const Point2D& r, bool mitred) {
    if (offAxis || mitred)
      add({At(l, y0), At(p, y0), At(r, y0), At(r, y1), At(p, y1), At(l, y1)}, mitred);
    else
      add({At(l, y0), At(r, y0), At(r, y1), At(l, y1)}, mitred);
  };
  end(l0, p0, r0, mitred0);
  end(l1, p1, r1, mitred1);
}
