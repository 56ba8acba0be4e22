// Devices that answer geometric questions about an object by letting it draw itself through them: its extents,
// whether it meets a four-sided region, and its distance from a pick point.
#include "model/MeasuringDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/ArcGeometry.h"
#include "foundation/Distances.h"
#include "foundation/Intersections.h"
#include "foundation/PolygonOps.h"
#include "model/TextItem.h"

namespace {

// Runs `work` on the item with its text cut after its length, since a device draws only those characters (a line
// of a multi-line text points into the whole text); the item's own text pointer is put back afterwards.
template <class Work>
void WithDrawnText(TextItem& item, Work work) {
  // Without text the work is not run at all, so a text item with a null pointer adds nothing to
  // any measurement.
  if (!item.text) return;
  // A negative length means that the text runs to its NUL, so the item is measured as it stands.
  if (item.length < 0) {
    work();
    return;
  }
  const size_t available = std::strlen(item.text);
  // The length is capped by what the text really holds: for "AB\nCD", length 2 keeps "AB", while
  // length 9 keeps all five characters.
  const size_t keep = static_cast<size_t>(item.length) < available ? static_cast<size_t>(item.length) : available;
  const std::string cut(item.text, keep);
  const char* saved = item.text;
  // The item borrows the buffer of the local string, so the work must not keep this pointer. The
  // saved one goes back before the string is destroyed.
  item.text = cut.c_str();
  work();
  item.text = saved;
}

// The drawing devices take an arc whose end equals its start as the whole circle; so does measuring.
bool IsWholeTurn(double startAngle, double endAngle) { return startAngle == endAngle; }

ArcRecord ArcInDegrees(double cx, double cy, double radius, double startAngle, double endAngle) {
  return ArcRecord{{cx, cy}, radius, ANGLE_UNIT_DEGREES, startAngle, endAngle};
}

// The corners of a quad's edge k (0 to 3), moved by (dx, dy); false when its hide bit is set.
bool QuadEdge(const QuadRecord& quad, int k, double dx, double dy, Point2D& from, Point2D& to) {
  // Bit k hides edge k, so a mask of 5 (binary 101) hides edges 0 and 2. The two output points are
  // left unset for a hidden edge, and callers must not read them.
  if (quad.hiddenEdges & (1 << k)) return false;
  const Point3D& a = quad.corners[k];
  // The remainder closes the outline: edge 3 runs from corner 3 back to corner 0. Only x and y are
  // used; the corner's height is dropped.
  const Point3D& b = quad.corners[(k + 1) % 4];
  from = {a.x + dx, a.y + dy};
  to = {b.x + dx, b.y + dy};
  return true;
}

}  // namespace

// Crossings with the four edges of a region

bool SegmentCrossesQuad(const Segment2D& segment, const Segment2D* quad) {
  // The region must point to four segments; a null region is crossed by nothing. Only the edges
  // are tested, so a segment lying wholly inside the region does not count as crossing it.
  if (!quad) return false;
  for (int i = 0; i < 4; ++i) {
    Point2D crossing;
    if (IntersectSegments(segment, quad[i], crossing)) return true;
  }
  return false;
}

// The arc counterpart of SegmentCrossesQuad, with the same rules for the region. The crossing
// points and their number are required by the call but thrown away.
bool ArcCrossesQuad(const ArcRecord& arc, const Segment2D* quad) {
  if (!quad) return false;
  for (int i = 0; i < 4; ++i) {
    Point2D first;
    Point2D second;
    int count = 0;
    if (IntersectArcWithSegment(arc, quad[i], first, second, count)) return true;
  }
  return false;
}

// Extents

CExtentsDevice::CExtentsDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_EXTENTS) {
  m_measuring = 1;
  m_visibleOutput = 0;
}

// The four tests are independent because one point may move both a minimum and a maximum, as the
// first point must when the limits start out inverted. A NaN coordinate fails every comparison and
// leaves the box unchanged.
void CExtentsDevice::Extend(double x, double y) {
  if (y > m_maxY) m_maxY = y;
  if (y < m_minY) m_minY = y;
  if (x > m_maxX) m_maxX = x;
  if (x < m_minX) m_minX = x;
}

// The end points are enough, since a straight line never leaves the box around them. The shape
// methods of this class do not look at m_layerOn, unlike those of the pick and hit-test devices.
void CExtentsDevice::Line(double x1, double y1, double x2, double y2) {
  Extend(x1, y1);
  Extend(x2, y2);
}

// Two opposite corners of the enclosing square give all four limits: centre (10, 5) with radius 2
// adds (8, 3) and (12, 7).
void CExtentsDevice::Circle(double cx, double cy, double radius) {
  Extend(cx - radius, cy - radius);
  Extend(cx + radius, cy + radius);
}

void CExtentsDevice::Arc(double cx, double cy, double radius, double startAngle, double endAngle) {
  // Equal angles would give a sweep of zero, with every sample on the same spot. Adding a full
  // turn makes 90 to 90 into 90 to 450, which goes round the whole circle.
  if (IsWholeTurn(startAngle, endAngle)) endAngle = startAngle + 360.0;
  // Angles arrive in degrees and are turned into radians for this call. The limits come from the
  // sampled points, so their closeness to the true arc depends on EXTENTS_ARC_POINTS.
  ArcPoints(EXTENTS_ARC_POINTS, m_arcPoints, cx, cy, radius, startAngle * DEG_TO_RAD, endAngle * DEG_TO_RAD);
  for (const Point2D& p : m_arcPoints) Extend(p.x, p.y);
}

void CExtentsDevice::Quad(const QuadRecord& quad, double dx, double dy) {
  for (int k = 0; k < 4; ++k) {
    Point2D from;
    Point2D to;
    if (QuadEdge(quad, k, dx, dy, from, to)) Extend(from.x, from.y);
  }
}

void CExtentsDevice::StyledLine(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2); }
void CExtentsDevice::StyledCircle(double cx, double cy, double radius) { Circle(cx, cy, radius); }
void CExtentsDevice::StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) {
  Arc(cx, cy, radius, startAngle, endAngle);
}

void CExtentsDevice::Text(TextItem& item) {
  WithDrawnText(item, [&] {
    Point2D corners[4];
    GetTextBox(item, corners);
    for (const Point2D& p : corners) Extend(p.x, p.y);
  });
}

void CExtentsDevice::PickArea(const Point2D* points, int32_t count) {
  if (!points) return;
  for (int32_t i = 0; i < count; ++i) Extend(points[i].x, points[i].y);
}

// A hole only adds its own points; nothing in this class ever shrinks the box.
void CExtentsDevice::PickHole(const Point2D* points, int32_t count) { PickArea(points, count); }

// Limits that are still inverted mean that no point was added. The result is then the all-zero
// box, which a caller cannot tell from a single point drawn at the origin.
Box2D CExtentsDevice::GetBox() const {
  if (m_minX <= m_maxX && m_minY <= m_maxY) return Box2D{m_minX, m_minY, m_maxX, m_maxY};
  return Box2D{0, 0, 0, 0};
}

// Pick distance

namespace {

// What a pick device keeps of each shape, shared with the kept drawings so that both measure alike.
double LineDistanceFrom(const Point2D& p, double x1, double y1, double x2, double y2) {
  return PointSegmentDistance(p, Segment2D{{x1, y1}, {x2, y2}});
}

// Measures to the outline and not to the disc: with radius 5, a point 3 from the centre is 2 away,
// and so is a point 7 from it.
double CircleDistanceFrom(const Point2D& p, double cx, double cy, double radius) {
  return std::fabs(PointDistance2D(p, Point2D{cx, cy}) - radius);
}

// Equal angles do not reach this function, because both Arc methods that feed it turn a whole turn
// into a circle first.
double ArcDistanceFrom(const Point2D& p, double cx, double cy, double radius, double startAngle, double endAngle) {
  return PointArcDistance(ArcInDegrees(cx, cy, radius, startAngle, endAngle), p);
}

}  // namespace

CPickDevice::CPickDevice(CDeviceWindow* window, double x, double y)
    : CGraphicsDevice(window, DEVICE_PICK), m_point{x, y} {
  m_measuring = 1;
  m_visibleOutput = 0;
}

// The distance can only fall here, so the order of ordinary shapes does not matter. PickHole is
// the one method that raises it again, which makes its place in the drawing order count.
void CPickDevice::Keep(double distance) {
  if (distance < m_distance) m_distance = distance;
}

void CPickDevice::Line(double x1, double y1, double x2, double y2) {
  if (!m_layerOn) return;
  Keep(LineDistanceFrom(m_point, x1, y1, x2, y2));
}

void CPickDevice::Circle(double cx, double cy, double radius) {
  if (!m_layerOn) return;
  Keep(CircleDistanceFrom(m_point, cx, cy, radius));
}

void CPickDevice::Arc(double cx, double cy, double radius, double startAngle, double endAngle) {
  if (!m_layerOn) return;
  if (IsWholeTurn(startAngle, endAngle)) {
    Circle(cx, cy, radius);
    return;
  }
  Keep(ArcDistanceFrom(m_point, cx, cy, radius, startAngle, endAngle));
}

// Only the visible edges count; a point inside the quad gets its distance to the nearest of them.
// The edges go through the virtual Line, so a CPickRecorder keeps them as separate lines.
void CPickDevice::Quad(const QuadRecord& quad, double dx, double dy) {
  if (!m_layerOn) return;
  for (int k = 0; k < 4; ++k) {
    Point2D from;
    Point2D to;
    if (QuadEdge(quad, k, dx, dy, from, to)) Line(from.x, from.y, to.x, to.y);
  }
}

void CPickDevice::StyledLine(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2); }
void CPickDevice::StyledCircle(double cx, double cy, double radius) { Circle(cx, cy, radius); }
void CPickDevice::StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) {
  Arc(cx, cy, radius, startAngle, endAngle);
}

void CPickDevice::Text(TextItem& item) {
  if (!m_layerOn) return;
  WithDrawnText(item, [&] {
    Point2D corners[4];
    GetTextBox(item, corners);
    // Text is all or nothing: inside its box the distance is 0, while a point just outside gets no
    // distance from the text at all.
    if (PointInPolygon(m_point, corners, 4)) Keep(0);
  });
}

int32_t CPickDevice::Polygon(const Point2D* points, int32_t count) {
  if (!m_layerOn) return count;
  PickArea(points, count);
  return count;
}

void CPickDevice::PickArea(const Point2D* points, int32_t count) {
  if (!m_layerOn || !points || count <= 0) return;
  // A point inside is on the area, and no edge could beat 0. Outside, the nearest edge decides:
  // for the square (0, 0) to (4, 4), the point (2, 2) gives 0 and (7, 2) gives 3.
  if (PointInPolygonEx(m_point, points, count)) {
    Keep(0);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    const Point2D& a = points[i];
    // The remainder joins the last point to the first, so callers need not repeat the first point.
    const Point2D& b = points[(i + 1) % count];
    Line(a.x, a.y, b.x, b.y);
  }
}

void CPickDevice::PickHole(const Point2D* points, int32_t count) {
  if (!m_layerOn || !points || count <= 0) return;
  // A point in the hole forgets every distance kept so far, not just that of the surrounding area.
  // A hole must therefore be drawn after its area, and shapes that should still count inside it,
  // such as its edge lines, after the hole.
  if (PointInPolygon(m_point, points, count)) m_distance = FAR_VALUE;
}

// Kept pick drawings

// A pick device that keeps what it is given instead of measuring it: the object draws as it draws for any pick device,
// and every shape on a layer that is on is kept in the order drawn.
class CPickRecorder : public CPickDevice {
 public:
  // The point (0, 0) is only a filler, since the overrides below store shapes instead of measuring
  // them. The inherited Quad, Polygon and styled methods end in these overrides through virtual
  // calls, so they need none of their own.
  CPickRecorder(CDeviceWindow* window, CPickDrawing& drawing) : CPickDevice(window, 0, 0), m_drawing(drawing) {}

  void Line(double x1, double y1, double x2, double y2) override {
    if (m_layerOn) Keep(CPickDrawing::Shape::Line, {x1, y1, x2, y2, 0});
  }
  void Circle(double cx, double cy, double radius) override {
    if (m_layerOn) Keep(CPickDrawing::Shape::Circle, {cx, cy, radius, 0, 0});
  }
  void Arc(double cx, double cy, double radius, double startAngle, double endAngle) override {
    if (!m_layerOn) return;
    // Storing a whole turn as a circle here spares CPickDrawing::Distance from testing for it and
    // matches CPickDevice::Arc.
    if (IsWholeTurn(startAngle, endAngle))
      Circle(cx, cy, radius);
    else
      Keep(CPickDrawing::Shape::Arc, {cx, cy, radius, startAngle, endAngle});
  }
  void Text(TextItem& item) override {
    if (!m_layerOn) return;
    WithDrawnText(item, [&] {
      Point2D corners[4];
      GetTextBox(item, corners);
      Keep(CPickDrawing::Shape::TextBox, corners, 4);
    });
  }
  void PickArea(const Point2D* points, int32_t count) override {
    if (m_layerOn && points && count > 0) Keep(CPickDrawing::Shape::Area, points, count);
  }
  void PickHole(const Point2D* points, int32_t count) override {
    if (m_layerOn && points && count > 0) Keep(CPickDrawing::Shape::Hole, points, count);
  }

 private:
  void Keep(CPickDrawing::Shape shape, const std::array<double, 5>& values) {
    CPickDrawing::Item item{shape, {}, 0, 0};
    std::copy(values.begin(), values.end(), item.values);
    m_drawing.m_items.push_back(item);
  }
  void Keep(CPickDrawing::Shape shape, const Point2D* points, int32_t count) {
    // The start index is taken before the points are appended. An index is stored and not a
    // pointer, because the vector may move its contents as it grows. A text box followed by a
    // six-point area gives first 0, count 4 and then first 4, count 6.
    const auto first = static_cast<uint32_t>(m_drawing.m_points.size());
    m_drawing.m_points.insert(m_drawing.m_points.end(), points, points + count);
    m_drawing.m_items.push_back(CPickDrawing::Item{shape, {}, first, static_cast<uint32_t>(count)});
  }

  CPickDrawing& m_drawing;
};

// Each recording replaces the previous one. The draw function is handed no device, so it has to
// draw through the window for its shapes to arrive here.
void CPickDrawing::Record(CDeviceWindow* window, const std::function<void()>& draw) {
  m_items.clear();
  m_points.clear();
  CPickRecorder device(window, *this);
  // Declared after the device so that it is destroyed before it, also when draw throws.
  CDevicePass pass(window, &device);
  if (draw) draw();
}

// Replays the kept shapes in drawing order by the rules of CPickDevice, so one recording can be
// measured from many points without drawing again. FAR_VALUE comes back when nothing kept gives a
// distance.
double CPickDrawing::Distance(const Point2D& point) const {
  double distance = FAR_VALUE;
  const auto keep = [&](double d) {
    if (d < distance) distance = d;
  };
  for (const Item& item : m_items) {
    const double* v = item.values;
    // Shapes stored by values have first and count 0, and their cases below never read through
    // this pointer.
    const Point2D* points = m_points.data() + item.first;
    const auto count = static_cast<int32_t>(item.count);
    // Holes come before the shortcut for a distance of 0, since a hole must still be able to undo
    // that 0.
    if (item.shape == Shape::Hole) {
      if (PointInPolygon(point, points, count)) distance = FAR_VALUE;
      continue;
    }
    // Nothing but a hole takes a distance of nothing back.
    if (distance == 0) continue;
    switch (item.shape) {
      case Shape::Line:
        keep(LineDistanceFrom(point, v[0], v[1], v[2], v[3]));
        break;
      case Shape::Circle:
        keep(CircleDistanceFrom(point, v[0], v[1], v[2]));
        break;
      case Shape::Arc:
        keep(ArcDistanceFrom(point, v[0], v[1], v[2], v[3], v[4]));
        break;
      case Shape::TextBox:
        if (PointInPolygon(point, points, count)) keep(0);
        break;
      case Shape::Area:
        if (PointInPolygonEx(point, points, count)) {
          keep(0);
          break;
        }
        for (int32_t i = 0; i < count; ++i) {
          const Point2D& a = points[i];
          const Point2D& b = points[(i + 1) % count];
          keep(LineDistanceFrom(point, a.x, a.y, b.x, b.y));
        }
        break;
      // Never reached, because holes are dealt with above the switch.
      case Shape::Hole:
        break;
    }
  }
  return distance;
}

// Region hit

CHitTestDevice::CHitTestDevice(CDeviceWindow* window, const Segment2D* region)
    : CGraphicsDevice(window, DEVICE_HIT_TEST), m_region(region) {
  m_measuring = 1;
  m_visibleOutput = 0;
}

void CHitTestDevice::Line(double x1, double y1, double x2, double y2) {
  // Once something has hit, the answer cannot change, so later shapes skip the geometry.
  if (!m_layerOn || m_hit) return;
  if (SegmentCrossesQuad(Segment2D{{x1, y1}, {x2, y2}}, m_region)) m_hit = 1;
}

void CHitTestDevice::Circle(double cx, double cy, double radius) {
  // The region is indexed directly below, so null is tested here; Line and Arc leave that test to
  // the crossing functions.
  if (!m_layerOn || m_hit || !m_region) return;
  const CircleRecord circle{{cx, cy}, radius};
  for (int i = 0; i < 4; ++i) {
    Point2D first;
    Point2D second;
    int count = 0;
    if (IntersectCircleSegment(circle, m_region[i], first, second, count)) {
      m_hit = 1;
      return;
    }
  }
}

void CHitTestDevice::Arc(double cx, double cy, double radius, double startAngle, double endAngle) {
  if (!m_layerOn || m_hit) return;
  if (ArcCrossesQuad(ArcInDegrees(cx, cy, radius, startAngle, endAngle), m_region)) m_hit = 1;
}

void CHitTestDevice::Quad(const QuadRecord& quad, double dx, double dy) {
  if (!m_layerOn) return;
  for (int k = 0; k < 4; ++k) {
    Point2D from;
    Point2D to;
    if (QuadEdge(quad, k, dx, dy, from, to)) Line(from.x, from.y, to.x, to.y);
  }
}

void CHitTestDevice::StyledLine(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2); }
void CHitTestDevice::StyledCircle(double cx, double cy, double radius) { Circle(cx, cy, radius); }
void CHitTestDevice::StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) {
  Arc(cx, cy, radius, startAngle, endAngle);
}

void CHitTestDevice::Text(TextItem& item) {
  if (!m_layerOn) return;
  WithDrawnText(item, [&] {
    Point2D corners[4];
    GetTextBox(item, corners);
    TestOutline(corners, 4);
  });
}

// Tests the closed outline edge by edge and stops at the first crossing. It only ever sets m_hit,
// so an earlier hit survives. An outline wholly inside the region, or wholly around it, crosses no
// edge and sets nothing.
void CHitTestDevice::TestOutline(const Point2D* points, int32_t count) {
  if (!points || count <= 0) return;
  for (int32_t i = 0; i < count; ++i) {
    const Segment2D edge{points[i], points[(i + 1) % count]};
    if (SegmentCrossesQuad(edge, m_region)) {
      m_hit = 1;
      return;
    }
  }
}

int32_t CHitTestDevice::Polygon(const Point2D* points, int32_t count) {
  if (!m_layerOn) return count;
  PickArea(points, count);
  return count;
}

void CHitTestDevice::PickArea(const Point2D* points, int32_t count) {
  if (!m_layerOn) return;
  TestOutline(points, count);
}

// The edge of a hole can be hit just like the edge of an area; unlike in picking, a hole takes
// nothing back.
void CHitTestDevice::PickHole(const Point2D* points, int32_t count) { PickArea(points, count); }

// Measuring passes

Box2D MeasureExtents(CDeviceWindow* window, const std::function<void()>& draw) {
  CExtentsDevice device(window);
  {
    // The inner scope ends the pass before the result is read, while the device itself lives on.
    // The two functions below follow the same order.
    CDevicePass pass(window, &device);
    // Calling an empty std::function would throw, so an empty one is skipped and the result is the
    // all-zero box.
    if (draw) draw();
  }
  return device.GetBox();
}

double MeasurePickDistance(CDeviceWindow* window, double x, double y, const std::function<void()>& draw) {
  CPickDevice device(window, x, y);
  {
    CDevicePass pass(window, &device);
    if (draw) draw();
  }
  return device.GetDistance();
}

// The device keeps only the pointer, so the four segments must stay alive until the drawing is
// done. With a null region the answer is false.
bool MeasureRegionHit(CDeviceWindow* window, const Segment2D* region, const std::function<void()>& draw) {
  CHitTestDevice device(window, region);
  {
    CDevicePass pass(window, &device);
    if (draw) draw();
  }
  return device.IsHit();
}
