// The section symbol of the storey plans.
#include "render/SectionMarker.h"

#include "model/DrawingWndHost.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/Project.h"
#include "model/TextItem.h"
#include "shell/DrawingWnd.h"

namespace {

// The values of m_markerStyle that Draw tells apart.
constexpr int32_t kMarkerTicks = 0;
constexpr int32_t kMarkerOpenArrows = 1;
constexpr int32_t kMarkerFilledArrows = 2;

}  // namespace

CSectionMarker::CSectionMarker(CDrawingWnd* window, const CSectionDef& section)
    : m_window(window), m_section(section), m_settings(section.GetSettings()) {
  // m_arrowSize carries the side in its sign: a size of 30 with m_side 0 becomes -30, which
  // mirrors the symbol's cross-line offsets without separate drawing code.
  m_angle = m_settings.m_angle;
  // Seen from the right the symbol turns to the other side of the line.
  m_arrowSize = m_settings.m_side == 0 ? -m_settings.m_arrowSize : m_settings.m_arrowSize;
  m_textHeight = m_settings.m_textHeight;
}

// Draw and DrawProfile ask this before using the device. The public arrow and label methods do not
// ask, so a direct caller must make sure the window has a device.
bool CSectionMarker::InStoreyPlan() const {
  return m_window && m_window->GetDevice() && m_window->GetWindowKind() == WINDOW_KIND_PLAN;
}

void CSectionMarker::Draw() {
  if (!InStoreyPlan()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  device->SetLayer(0);
  if (!m_settings.m_drawSectionLine) return;
  device->SetLinetype(FindLineType(m_settings.m_lineType));
  device->SetPen(m_settings.m_markerColor, DEVICE_PEN_SOLID, 1);
  device->SetBrush(m_settings.m_markerColor);
  const auto& points = m_section.points;
  // Written as i + 1 < size because size() - 1 would wrap round for an empty list. Three points
  // give two segments, one point gives none.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    device->StyledLine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  if (points.empty()) return;
  // Only the outer ends get symbols, not the bends between them. A line of one point gets both
  // symbols at that point.
  const Point2D ends[2] = {points.front(), points.back()};
  for (int32_t end = 0; end < 2; ++end) {
    switch (m_settings.m_markerStyle) {
      case kMarkerTicks:
        // The tick starts a third of the size off the line: for size 30 it runs from 10 to 30
        // across it, for -30 from -10 to -30.
        LocalLine(ends[end], {0, m_arrowSize / 3}, {0, m_arrowSize});
        break;
      case kMarkerOpenArrows:
        DrawOpenArrow(ends[end], end);
        break;
      case kMarkerFilledArrows:
        DrawFilledArrow(ends[end], end);
        break;
      default:
        // An unknown style shows the line alone.
        continue;
    }
    // Reached after a known style only; the continue above belongs to the for loop and so skips
    // the label too.
    DrawLabel(ends[end], end);
  }
}

void CSectionMarker::DrawProfile() {
  if (!InStoreyPlan()) return;
  CGraphicsDevice* device = m_window->GetDevice();
  const auto& points = m_section.points;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    device->Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}

void CSectionMarker::LocalLine(const Point2D& point, const Point2D& from, const Point2D& to) {
  m_window->DrawTransformedLine(point.x, point.y, m_angle, from, to);
}

void CSectionMarker::ArrowCorners(const Point2D& point, int32_t end, Point2D corners[3]) const {
  const double s = m_arrowSize;
  // The arrow stands inside the line's end, a third of its size in from it.
  const double e = end == 0 ? s / 3 : -s / 3;
  // For size 30 at the first end, e is 10 and the corners are (0, 10), (20, 10) and the apex (10,
  // 30). At the last end e is -10, giving (-20, 10), (0, 10) and (-10, 30).
  const Point2D local[3] = {{e - s / 3, s / 3}, {e + s / 3, s / 3}, {e, s}};
  for (int i = 0; i < 3; ++i) {
    corners[i] = local[i];
    corners[i].RotateAndMove(point.x, point.y, m_angle);
  }
}

void CSectionMarker::DrawOpenArrow(const Point2D& point, int32_t end) {
  // Repeats the corners in the symbol's own axes, since LocalLine does the turning and placing;
  // the results of ArrowCorners are already in plan and would be transformed twice.
  const double s = m_arrowSize;
  const double e = end == 0 ? s / 3 : -s / 3;
  LocalLine(point, {e - s / 3, s / 3}, {e + s / 3, s / 3});
  LocalLine(point, {e - s / 3, s / 3}, {e, s});
  LocalLine(point, {e + s / 3, s / 3}, {e, s});
}

void CSectionMarker::DrawFilledArrow(const Point2D& point, int32_t end) {
  Point2D corners[3];
  ArrowCorners(point, end, corners);
  CGraphicsDevice* device = m_window->GetDevice();
  // Filled with the brush that Draw has set to the marker colour; the outline is then drawn over
  // it.
  device->Polygon(corners, 3);
  DrawOpenArrow(point, end);
}

void CSectionMarker::DrawLabel(const Point2D& point, int32_t end) {
  TextItem item;
  InitTextItem(item);
  double angle = m_angle;
  int32_t align = end == 0 ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT;
  // Seen from the right the label is turned over to stay readable from that side, so its alignment swaps.
  if (m_settings.m_side == 0) {
    angle += 180;
    align = align == TEXT_ALIGN_RIGHT ? TEXT_ALIGN_LEFT : TEXT_ALIGN_RIGHT;
  }
  // For size 30 the first end's label sits at -15 along the line. With m_side 0 the size is -30
  // and this gives 15, which the extra 180 degrees turns back to -15, while m_textLevel lands on
  // the other side.
  Point2D at{end == 0 ? -m_arrowSize / 2 : m_arrowSize / 2, m_settings.m_textLevel};
  at.RotateAndMove(point.x, point.y, angle);
  item.x = at.x;
  item.y = at.y;
  item.angle = angle;
  item.horizontalAlign = align;
  item.text = m_settings.m_description;
  item.height = m_textHeight;
  item.color = m_settings.m_markerTextColor;
  item.font = m_settings.m_font;
  m_window->GetDevice()->Text(item);
}
