// How a dimension is drawn: its row lines, extension lines, marks, ticks and boundary lines, and the layout of its
// number texts so that short intervals and intervals across a measured object stay readable.
#include <cmath>
#include <cstdio>

#include "drafting/Dimension.h"
#include "foundation/Angles.h"
#include "foundation/Distances.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"

namespace {

// Unit vector for an angle in degrees. Callers pass m_planAngle for the reading direction and
// m_planAngle + 90 for the normal to its left; at 0 degrees these are (1, 0) and (0, 1).
Point2D DimensionDrawDirection(double degrees) {
  return Point2D{std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD)};
}
Point2D DimensionDrawPlus(const Point2D& p, const Point2D& v, double k) {
  return Point2D{p.x + v.x * k, p.y + v.y * k};
}

// Perpendicular projection onto the infinite line: t is not clamped, so the foot can lie beyond
// the segment. For the line (0,0)-(4,0) and p (5,3), t = 20 / 16 = 1.25 and the foot is (5,0).
Point2D DimensionDrawFoot(const Point2D& p, const Segment2D& line) {
  const double dx = line.p2.x - line.p1.x;
  const double dy = line.p2.y - line.p1.y;
  const double length2 = dx * dx + dy * dy;
  // A line without length has no direction to project on, and the division by length2 below would
  // fail; its start stands for the foot. The squared length is compared with the squared
  // tolerance.
  if (length2 <= GEOM_EPS * GEOM_EPS) return line.p1;
  const double t = ((p.x - line.p1.x) * dx + (p.y - line.p1.y) * dy) / length2;
  return Point2D{line.p1.x + t * dx, line.p1.y + t * dy};
}

// Enough digits for any length a plan holds; more would only write the noise of the double.
constexpr int32_t kMostDecimals = 60;

}  // namespace

// Texts

std::string CDimension::NumberText(double d) const {
  const int32_t decimals = TextDecimals() > kMostDecimals ? kMostDecimals : TextDecimals();
  const double value = m_unitCm ? d * 100 : d;
  // The first call only measures, so the buffer fits whatever the value needs. The extra character
  // is for the terminator snprintf writes, and the resize drops it again.
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<size_t>(size));
  if (!m_unitCm) return text;
  // Centimetres are written without the zeros a fixed count of decimals leaves.
  text.erase(0, text.find_first_not_of(' '));
  // Only digits after a point may go: with 0 decimals "250" has to keep its zero. With 2 decimals,
  // 2.5 m becomes "250.00" and then "250", and 2.505 m becomes "250.5". In metres the text
  // returned above stays "2.50".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

// Works only while BuildRow runs, which sets m_layoutRow and fills m_widths; at other times the
// widths are empty and the answer is false. Only the start point is tested, not the whole extent
// of the new text.
bool CDimension::TextCollides(const Point2D& start, int32_t i) const {
  const std::vector<Point2D>& anchors = m_anchors[RowIndex(m_layoutRow)];
  const Point2D dir = DimensionDrawDirection(m_planAngle);
  for (int32_t j = 0; j < i && static_cast<size_t>(j) < anchors.size() && static_cast<size_t>(j) < m_widths.size();
       ++j) {
    const Point2D& a = anchors[static_cast<size_t>(j)];
    const Segment2D baseline{a, DimensionDrawPlus(a, dir, m_widths[static_cast<size_t>(j)])};
    if (PointOnSegment(baseline, start)) return true;
  }
  return false;
}

// Goes through the intervals in order, because each text is tested against the final anchors of
// those before it. An anchor is the left end of a text's baseline, stored as a plan point, so
// `before` has to match the row line that Draw later uses for this row.
void CDimension::BuildRow(int32_t before, int32_t row) {
  const size_t r = RowIndex(row);
  int32_t enabled = 0;
  for (BYTE flag : m_rowEnabled) enabled += flag ? 1 : 0;
  const Segment2D line = RowLine(before);
  const std::vector<Point2D>& points = m_rows[r];
  std::vector<Point2D>& anchors = m_anchors[r];
  const size_t m = points.size();
  // One anchor for each interval, so m points give m - 1. A total row that already holds its
  // single anchor keeps it; the loop overwrites it only when there are two points to measure
  // between.
  if (r != 3 || anchors.size() != 1) anchors.assign(m > 1 ? m - 1 : 0, Point2D{0, 0});
  m_layoutRow = row;
  m_widths.assign(m, 0.0);
  const Point2D dir = DimensionDrawDirection(m_planAngle);
  const Point2D n = DimensionDrawDirection(m_planAngle + 90);
  const double h = m_textHeight;
  const double step = h + m_textOffset;
  for (size_t i = 0; m > 1 && i + 1 < m && i < anchors.size(); ++i) {
    const Point2D footA = DimensionDrawFoot(points[i], line);
    const Point2D footB = DimensionDrawFoot(points[i + 1], line);
    const Segment2D interval{footA, footB};
    const double d = PointDistance2D(footA, footB);
    const std::string text = NumberText(d);
    const double w = MeasureTextWidth(text.c_str(), -1, m_font, h, 0);
    // Distance from the row line to the baseline along the normal n. With height 0.15 and offset
    // 0.01 it is 0.01 above the line, -0.075 centred and -0.16 below, where the text's full height
    // has to fit under the line.
    double across = m_textOffset;
    if (m_textPosition == 2)
      across = -h / 2;
    else if (m_textPosition == 3)
      across = -(h + m_textOffset);
    const Point2D a = DimensionDrawPlus(footA, n, across);
    const Point2D b = DimensionDrawPlus(footB, n, across);
    const Point2D c{(footA.x + footB.x) / 2, (footA.y + footB.y) / 2};
    // An interval across a measured object (a wall's thickness) writes its text beside the interval.
    bool onObject = false;
    for (int32_t k = 0; k < GetParentCount() && !onObject; ++k)
      if (CDrawObject* parent = GetParent(k)) onObject = parent->HitTest(c.x, c.y);
    Point2D start{};
    Point2D test{};
    // The last interval has no neighbour after it, so its text goes beyond its far end. Earlier
    // ones go in front of their near end, moved back by the gap and their own width.
    if (onObject && i + 2 == m) {
      start = DimensionDrawPlus(b, dir, m_textGapOutside);
      test = footB;
    } else if (onObject) {
      // Here the test point lies one text width before the interval, so the text normally counts
      // as not fitting and is stepped off the line, clear of the preceding interval's text.
      start = DimensionDrawPlus(a, dir, -(m_textGapOutside + w));
      test = DimensionDrawPlus(footA, dir, -w);
    } else {
      start = DimensionDrawPlus(Point2D{(a.x + b.x) / 2, (a.y + b.y) / 2}, dir, -w / 2);
      // The left end of the centred text, taken on the row line, tells whether it fits. For an
      // interval of 0.5, a width of 0.3 starts 0.1 inside; a width of 0.6 starts 0.05 before it
      // and has to move.
      test = DimensionDrawPlus(c, dir, -w / 2);
    }
    m_widths[i] = w;
    // The first text of an inside or free dimension stays in place even when it is too wide, since
    // no earlier text can be in its way.
    const bool fits = PointInSegmentBox(interval, test) || (i == 0 && m_kind != KIND_DIMENSION_OUTSIDE);
    // A step that cannot move the text away (height and offset not positive) leaves it where it is.
    if (!fits && step > GEOM_EPS) {
      double u = 1;
      // With several rows both text positions come to -step * m_side, away from the side where the
      // other rows stack. With one row, texts below the line move down and the others up. For step
      // 0.16 and m_side 1, several rows give -0.16 along n. m_side must not be zero, or the loop
      // would not advance.
      if (enabled > 1) u = m_textPosition == 3 ? m_side : -m_side;
      const double signedStep = (m_textPosition == 3 ? -step : step) * u;
      // Moves at least once, then on until the start is off the baselines of the earlier texts.
      // These are finite in number, so a nonzero step gets past them.
      do {
        start = DimensionDrawPlus(start, n, signedStep);
      } while (TextCollides(start, static_cast<int32_t>(i)));
    }
    anchors[i] = start;
  }
  // Emptied so that TextCollides finds no stale widths from this row afterwards.
  m_widths.clear();
  m_widths.shrink_to_fit();
}

// Marks

void CDimension::DrawSlash(double x, double y, double degrees) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const Point2D v = DimensionDrawDirection(degrees);
  // The size is the whole length of the stroke, centred on the point: 0.075 reaches 0.0375 to each
  // side.
  const double half = m_terminatorSize / 2;
  device->Line(x + half * v.x, y + half * v.y, x - half * v.x, y - half * v.y);
}

void CDimension::DrawCircleMark(double x, double y) {
  if (CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr) device->Circle(x, y, m_terminatorSize / 2);
}

void CDimension::DrawDot(double x, double y) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const double radius = m_terminatorSize / 2;
  const int32_t pixels = m_window->WorldLengthToPixels(radius);
  // A radius that comes to no pixels draws nothing. Otherwise the radii shrink evenly: 5 pixels
  // give 5/5, 4/5, 3/5, 2/5 and 1/5 of the full radius.
  if (pixels <= 0) return;
  // Concentric circles a pixel apart fill the disc on any device.
  for (int32_t p = pixels; p >= 1; --p) device->Circle(x, y, radius * p / pixels);
}

void CDimension::DrawCircleCross(double x, double y) {
  DrawCircleMark(x, y);
  DrawSlash(x, y, m_planAngle);
  double across = m_planAngle + 90;
  NormalizeAngle(across);
  DrawSlash(x, y, across);
}

void CDimension::DrawTerminator(double x, double y) {
  switch (m_terminatorStyle) {
    case DIMENSION_CIRCLE_CROSS:
      DrawCircleCross(x, y);
      break;
    case DIMENSION_DOT:
      DrawDot(x, y);
      break;
    case DIMENSION_CIRCLE:
      DrawCircleMark(x, y);
      break;
    case DIMENSION_SLASH:
      DrawSlash(x, y, m_planAngle + 45);
      break;
    // A style outside the four constants leaves the points unmarked.
    default:
      break;
  }
}

// Lines and texts

void CDimension::DrawExtensionLines(const std::vector<Point2D>& points, const Segment2D& line) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || m_extensionMode == DIMENSION_EXTENSION_NONE || points.size() < 2) return;
  for (const Point2D& q : points) {
    const Point2D f = DimensionDrawFoot(q, line);
    const double e = PointDistance2D(f, q);
    // A point on the row line (an inside dimension's crossing) is ticked across the line.
    const Point2D u = e <= GEOM_EPS ? DimensionDrawDirection(m_planAngle + 90)
                                    : DimensionDrawDirection(LineAngle(f.x, f.y, q.x, q.y));
    Point2D from{};
    Point2D to{};
    switch (m_extensionMode) {
      case DIMENSION_EXTENSION_TICK:
        from = DimensionDrawPlus(f, u, -m_terminatorSize / 2);
        to = DimensionDrawPlus(f, u, m_terminatorSize / 2);
        break;
      case DIMENSION_EXTENSION_FIXED:
        from = DimensionDrawPlus(f, u, m_extensionLength);
        to = DimensionDrawPlus(f, u, -m_overshoot);
        break;
      case DIMENSION_EXTENSION_TO_OBJECT:
        // Leaves a gap of m_extensionLength at the object, and skips a point too near for a line
        // to remain. At distance 2 with gap 0.25 and overshoot 0.2, the line runs from 1.75 on the
        // object's side to 0.2 beyond the row line.
        if (e <= m_extensionLength + tol(m_extensionLength)) continue;
        from = DimensionDrawPlus(f, u, e - m_extensionLength);
        to = DimensionDrawPlus(f, u, -m_overshoot);
        break;
      default:
        return;
    }
    device->Line(from.x, from.y, to.x, to.y);
  }
}

void CDimension::DrawTexts(const std::vector<Point2D>& points, const std::vector<Point2D>& anchors,
                           const Segment2D& line) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // One unit of the last decimal written, in metres: 0.01 for 2 decimals in metres, 0.0001 in
  // centimetres. Intervals no longer than this get no text, though their anchors remain and keep
  // the indices matched.
  const double smallest = std::pow(10.0, -TextDecimals()) * (m_unitCm ? 0.01 : 1.0);
  for (size_t i = 0; i + 1 < points.size() && i < anchors.size(); ++i) {
    // The same projected length as in BuildRow, so the number written is the one whose width was
    // laid out. Change the two together.
    const double d = PointDistance2D(DimensionDrawFoot(points[i], line), DimensionDrawFoot(points[i + 1], line));
    if (std::fabs(d) <= smallest) continue;
    const std::string text = NumberText(d);
    TextItem item;
    InitTextItem(item);
    item.x = anchors[i].x;
    item.y = anchors[i].y;
    item.color = m_textColor;
    item.text = text.c_str();
    item.angle = m_planAngle;
    item.height = m_textHeight;
    item.font = m_font;
    device->Text(item);
  }
}

// Draws the enabled rows outwards from the base line. k counts the rows drawn so far and so picks
// the next row line; the first row drawn, at k == 0, is the one that gets the extension lines.
void CDimension::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  const Point2D dir = DimensionDrawDirection(m_planAngle);
  const Point2D n = DimensionDrawDirection(m_planAngle + 90);
  auto tick = [&](const Point2D& f) {
    const Point2D a = DimensionDrawPlus(f, n, m_overshoot);
    const Point2D b = DimensionDrawPlus(f, n, -m_overshoot);
    device->Line(a.x, a.y, b.x, b.y);
  };
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  int32_t k = 0;
  if (m_rowEnabled[0]) {
    const Segment2D line = RowLine(0);
    device->Line(line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    DrawExtensionLines(m_rows[0], line);
    for (const Point2D& p : m_rows[0]) {
      device->SetPen(m_terminatorColor, DEVICE_PEN_SOLID, 1);
      const Point2D f = DimensionDrawFoot(p, line);
      DrawTerminator(f.x, f.y);
    }
    DrawTexts(m_rows[0], m_anchors[0], line);
    k = 1;
  }
  // An axis row without points is left out and not counted, so the next row moves up into its
  // place.
  if (m_rowEnabled[1] && !m_rows[1].empty()) {
    const Segment2D line = RowLine(k);
    device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
    device->Line(line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    if (k == 0) DrawExtensionLines(m_rows[1], line);
    for (const Point2D& p : m_rows[1]) tick(DimensionDrawFoot(p, line));
    device->SetPen(m_terminatorColor, DEVICE_PEN_SOLID, 1);
    for (const Point2D& p : m_rows[1]) {
      const Point2D f = DimensionDrawFoot(p, line);
      DrawTerminator(f.x, f.y);
    }
    // The row line runs past its outermost points by m_lineExtension; stepping back by that length
    // puts the closing marks where the measuring ends.
    const Point2D first = DimensionDrawPlus(line.p1, dir, m_lineExtension);
    const Point2D last = DimensionDrawPlus(line.p2, dir, -m_lineExtension);
    DrawTerminator(first.x, first.y);
    DrawTerminator(last.x, last.y);
    DrawTexts(m_rows[1], m_anchors[1], line);
    ++k;
  }
  if (m_rowEnabled[2]) {
    const Segment2D line = RowLine(k);
    device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
    device->Line(line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    if (k == 0) DrawExtensionLines(m_rows[2], line);
    for (const Point2D& p : m_rows[2]) {
      const Point2D f = DimensionDrawFoot(p, line);
      // Mark and tick have different colours, so the pen changes twice at each point.
      device->SetPen(m_terminatorColor, DEVICE_PEN_SOLID, 1);
      DrawTerminator(f.x, f.y);
      device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
      tick(f);
    }
    DrawTexts(m_rows[2], m_anchors[2], line);
    ++k;
  }
  if (m_rowEnabled[3]) {
    const Segment2D line = RowLine(k);
    device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
    device->Line(line.p1.x, line.p1.y, line.p2.x, line.p2.y);
    if (k == 0) DrawExtensionLines(m_rows[3], line);
    device->SetPen(m_terminatorColor, DEVICE_PEN_SOLID, 1);
    for (const Point2D& p : m_rows[3]) {
      const Point2D f = DimensionDrawFoot(p, line);
      DrawTerminator(f.x, f.y);
    }
    DrawTexts(m_rows[3], m_anchors[3], line);
    ++k;
  }
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  if (m_kind == KIND_DIMENSION_OUTSIDE && k > 1) {
    // Boundary lines close the stacked rows at both ends.
    const double e = ((k - 1) * m_rowSpacing + m_overshoot / 2) * m_side;
    for (const Point2D& q : {DimensionDrawPlus(NodePoint(0), dir, m_lineExtension),
                             DimensionDrawPlus(NodePoint(1), dir, -m_lineExtension)}) {
      const Point2D end = DimensionDrawPlus(q, n, e);
      device->Line(q.x, q.y, end.x, end.y);
    }
  }
}

// Only the base line between the first two nodes, in the pen already set; rows and texts are left
// out.
void CDimension::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  if (CGraphicsDevice* device = m_window->GetDevice()) device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
}

void CDimension::DrawGrips() { DrawPolygonGrips(m_x.data(), m_y.data(), 2); }

// Passes the three colours that Draw uses for lines, texts and marks.
void CDimension::Erase() { EraseInColours({&m_color, &m_textColor, &m_terminatorColor}); }

// The free dimension command's markers

void CDimension::DrawMarkerCross(const Point2D& point) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  double px = 0;
  double py = 0;
  m_window->WorldToDevice(point.x, point.y, &px, &py);
  const auto x = static_cast<int32_t>(px);
  const auto y = static_cast<int32_t>(py);
  device->RawMoveTo(x - 5, y);
  device->RawLineTo(x + 6, y);
  device->RawMoveTo(x, y - 5);
  device->RawLineTo(x, y + 6);
}

void CDimension::DrawLastPointMarker() {
  if (!m_window || m_rows[0].empty()) return;
  m_window->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  DrawMarkerCross(m_rows[0].back());
}

// Wipes by drawing the crosses again in the background colour, so the detail points must still be
// in the row: call it before clearing or changing them.
void CDimension::DrawPointMarkers() {
  if (!m_window) return;
  m_window->SetPen(m_window->GetBackgroundColor(), DEVICE_PEN_SOLID, 1);
  for (const Point2D& p : m_rows[0]) DrawMarkerCross(p);
}
