// The slab in the plan: its outline, joist lines, design strips and labels, and what is shown while it is placed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ModelGeometry.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "shell/ObjectDisplayFlags.h"
#include "structure/NumericHelpers.h"
#include "structure/Slab.h"

namespace {

// G and Q of -1 are not given; the label leaves them out.
bool IsGiven(int32_t load) { return std::fabs(load + 1.0) > 2e-7; }

// The thickness in whole centimetres, rounded half away from zero; 0 for a value no integer holds.
int32_t Centimetres(double metres) {
  // The finite and range tests come before the cast, so NaN, infinity or a huge value never
  // reaches lround. A thickness of 0.125 m gives 12.5 and so 13.
  const double cm = metres * 100;
  return std::isfinite(cm) && std::fabs(cm) < 2e9 ? static_cast<int32_t>(std::lround(cm)) : 0;
}

void DrawText(CGraphicsDevice* device, LPCSTR text, double x, double y, const LOGFONTA& font, double height,
              int32_t color, int32_t horizontal, int32_t vertical) {
  TextItem item;
  // Must run before the assignments below, which override whatever it sets.
  InitTextItem(item);
  item.x = x;
  item.y = y;
  item.font = font;
  item.color = color;
  item.text = text;
  item.height = height;
  item.horizontalAlign = horizontal;
  item.verticalAlign = vertical;
  device->Text(item);
}

}  // namespace

// With no points it returns false and leaves x and y as they were, so callers must test the
// result.
bool CSlab::GetCentroid(double* x, double* y) const {
  if (m_pointCount <= 0) return false;
  const std::vector<Point2D> outline = GetOutlinePoints();
  PolygonCentroid(outline.data(), static_cast<int32_t>(outline.size()), x, y);
  return true;
}

// The stored text location is an offset from the centroid, not a plan position, so the label
// follows the slab when its outline changes. A centroid of (4, 3) with an offset of (0.5, -1)
// gives (4.5, 2).
bool CSlab::GetLabelPoint(Point2D& point) const {
  double x = 0, y = 0;
  if (!GetCentroid(&x, &y)) return false;
  point = Point2D{x + m_textLocation.x, y + m_textLocation.y};
  return true;
}

void CSlab::FormatThickness(char* text, size_t size) const {
  std::snprintf(text, size, "d=%d", Centimetres(m_thickness));
}

// A given point replaces the slab's own label point; with null the label stands at the centroid
// plus the stored offset.
void CSlab::DrawLabel(const Point2D* at) {
  if (!m_drawText) return;
  if (m_type == SLAB_TYPE_ROOM)
    DrawRoomLabel(at);
  else
    DrawSlabLabel(at);
}

void CSlab::DrawRoomLabel(const Point2D* at) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !m_window->IsDisplayEntryOn(DISPLAY_FLAG_SLAB_LABEL)) return;
  Point2D p{};
  if (at)
    p = *at;
  else if (!GetLabelPoint(p))
    return;
  char area[64];
  std::snprintf(area, sizeof area, "%.2fm²", m_area);
  // The three rows stack from the label point: material, area, then id. With a name height of 0.3,
  // an area height of 0.2 and a distance of 0.1, the baselines lie 0, 0.4 and 0.7 from p.y.
  // GetLabelExtents relies on the same stacking.
  const double y2 = p.y + m_nameHeight + m_nameAreaDistance;
  const double y3 = y2 + m_areaHeight + m_nameAreaDistance;
  DrawText(device, m_material, p.x, p.y, m_nameFont, m_nameHeight, m_nameColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  DrawText(device, area, p.x, y2, m_areaFont, m_areaHeight, m_areaColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  DrawText(device, m_entityId, p.x, y3, m_nameFont, m_nameHeight, m_nameColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
}

void CSlab::DrawSlabLabel(const Point2D* at) {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  // Rafts have a display switch of their own; other slabs share theirs with the room label.
  const int32_t flag = m_type == SLAB_TYPE_RAFT ? DISPLAY_FLAG_RAFT_SLAB_LABEL : DISPLAY_FLAG_SLAB_LABEL;
  if (!m_window->IsDisplayEntryOn(flag)) return;
  Point2D p{};
  if (at)
    p = *at;
  else if (!GetLabelPoint(p))
    return;
  const double d = m_circleDiameter;
  const double r = d / 2;
  // The label point is the corner of the square around the circle, not its centre. DrawPreview
  // draws its box from the same corner.
  const double cx = p.x + r, cy = p.y + r;
  device->SetPen(m_circleColor, DEVICE_PEN_SOLID, 1);
  device->Circle(cx, cy, r);
  device->Line(p.x, cy, p.x + 2 * r, cy);

  // The name shrinks as it gets longer so that it fits the circle: with d = 0.8, a three-letter id
  // is 0.8 / 4 = 0.2 high. The added 1 also keeps an empty id from dividing by zero.
  const auto nameLength = static_cast<double>(std::strlen(m_entityId));
  DrawText(device, m_entityId, cx, cy + r / 8, m_nameFont, d / (nameLength + 1), m_nameColor, TEXT_ALIGN_CENTRE,
           TEXT_ALIGN_BASELINE);
  char text[32];
  FormatThickness(text, sizeof text);
  // The text has at least three characters, "d=" and a digit, so this division needs no such
  // addition.
  DrawText(device, text, cx, cy - r / 8, m_nameFont, d / static_cast<double>(std::strlen(text)), m_parameterColor,
           TEXT_ALIGN_CENTRE, TEXT_ALIGN_TOP);
  // A twentieth of the diameter clear of the circle: p.x + r + 1.1 r is p.x + 1.05 d, the offset
  // GetLabelExtents adds to its text width.
  const double side = cx + 1.1 * r;
  if (IsGiven(m_deadLoad)) {
    std::snprintf(text, sizeof text, "G=%d", m_deadLoad);
    DrawText(device, text, side, cy + r / 8, m_nameFont, 0.35 * d, m_parameterColor, TEXT_ALIGN_LEFT,
             TEXT_ALIGN_BASELINE);
  }
  if (IsGiven(m_liveLoad)) {
    std::snprintf(text, sizeof text, "Q=%d", m_liveLoad);
    DrawText(device, text, side, cy - r / 8, m_nameFont, 0.35 * d, m_parameterColor, TEXT_ALIGN_LEFT, TEXT_ALIGN_TOP);
  }
}

void CSlab::GetLabelExtents(double* width, double* height) const {
  if (m_type != SLAB_TYPE_ROOM) {
    const double d = m_circleDiameter;
    char g[32], q[32];
    std::snprintf(g, sizeof g, "G=%d", m_deadLoad);
    std::snprintf(q, sizeof q, "Q=%d", m_liveLoad);
    *height = d;
    *width =
        MaxOf({MeasureTextWidth(g, -1, m_nameFont, 0.35 * d, 0), MeasureTextWidth(q, -1, m_nameFont, 0.35 * d, 0)}) +
        1.05 * d;
    return;
  }
  // The same format and fonts as in DrawRoomLabel, or the box would not fit the text. With the
  // heights 0.3 and 0.2 and the distance 0.1, the box is 2 * 0.4 + 0.2 = 1.0 high.
  char area[64];
  std::snprintf(area, sizeof area, "%.2fm²", m_area);
  *height = 2 * (m_nameAreaDistance + m_nameHeight) + m_areaHeight;
  *width = MaxOf({MeasureTextWidth(m_entityId, -1, m_nameFont, m_nameHeight, 0),
                  MeasureTextWidth(area, -1, m_areaFont, m_areaHeight, 0),
                  MeasureTextWidth(m_material, -1, m_nameFont, m_nameHeight, 0)});
}

// Uses the window and device untested; Draw checks both before it calls.
void CSlab::DrawJoistLines() {
  CGraphicsDevice* device = m_window->GetDevice();
  // Ribbed slabs fill the first line list only, waffle slabs both; for other constructions the
  // count is 0 and nothing is drawn.
  const int32_t directions = m_construction == SLAB_RIBBED ? 1 : m_construction == SLAB_WAFFLE ? 2 : 0;
  // Printed and exploded drawings show every joist alike.
  const bool markTypical = !m_window->IsPrinting() && device->GetType() != DEVICE_EXPLODE;
  const int32_t color = m_construction == SLAB_RIBBED ? m_ribColor : m_waffleColor;
  for (int32_t k = 0; k < directions; ++k)
    for (const SlabJoistLine& line : m_joistLines[k]) {
      device->SetPen(line.typical && markTypical ? m_parameterColor : color, DEVICE_PEN_SOLID, 1);
      device->Line(line.segment.p1.x, line.segment.p1.y, line.segment.p2.x, line.segment.p2.y);
    }
}

// Needs a window and device, as DrawJoistLines does. The numbers count from 1 in list order and
// are not stored, so removing a strip renumbers those after it.
void CSlab::DrawStrips() {
  CGraphicsDevice* device = m_window->GetDevice();
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  int32_t number = 0;
  for (const CSlabStrip& strip : m_strips) {
    const Segment2D s = strip.GetSegment();
    device->Line(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
    char text[16];
    std::snprintf(text, sizeof text, "%d", ++number);
    LOGFONTA font;
    InitDefaultLogFont(font);
    DrawText(device, text, s.p2.x, s.p2.y, font, m_circleDiameter / 3, m_color, TEXT_ALIGN_LEFT, TEXT_ALIGN_BASELINE);
  }
}

void CSlab::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  if (m_pointCount > 0) {
    PickAreaOfPolygon();
    for (int32_t i = 0; i < GetChildCount(); ++i) {
      const CDrawObject* hole = GetChild(i);
      // Children of other kinds and holes without points add nothing to the pick area.
      if (!hole || hole->GetKind() != KIND_SLAB_HOLE || hole->GetPointCount() <= 0) continue;
      const std::vector<Point2D> points = hole->GetOutlinePoints();
      device->PickHole(points.data(), static_cast<int32_t>(points.size()));
    }
  }
  device->SetPen(m_color, DEVICE_PEN_SOLID, 1);
  // Draws the stored segments, not the polygon: when UpdateFromLinks rebuilds the outline, it
  // fills them for ribbed and waffle slabs only, with the gaps at the joists already cut.
  for (const Segment2D& s : m_outlineSegments) device->Line(s.p1.x, s.p1.y, s.p2.x, s.p2.y);
  DrawJoistLines();
  if (m_drawStrips != 0) DrawStrips();
  DrawLabel();
}

// Shows only the label's box, not the outline. It sets no pen, so the lines take the one the
// device already has.
void CSlab::DrawPreview() {
  if (HasStatus(OBJECT_NO_PREVIEW) || !m_window) return;
  CGraphicsDevice* device = m_window->GetDevice();
  Point2D p{};
  if (!device || !GetLabelPoint(p)) return;
  double width = 0, height = 0;
  GetLabelExtents(&width, &height);
  device->Line(p.x, p.y, p.x + width, p.y);
  device->Line(p.x + width, p.y, p.x + width, p.y + height);
  device->Line(p.x + width, p.y + height, p.x, p.y + height);
  device->Line(p.x, p.y + height, p.x, p.y);
}

void CSlab::DrawGrips() {
  if (!m_window || m_pointCount <= 0) return;
  const auto n = static_cast<size_t>(m_pointCount);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    m_window->DrawMarker(m_x[i], m_y[i]);
    // Each edge, the closing one included, gets two markers at its thirds besides the one at its
    // first vertex. An edge from (0, 0) to (6, 0) has them at x = 0, 2 and 4, so a four-sided slab
    // shows twelve.
    for (double t : {1.0 / 3, 2.0 / 3})
      m_window->DrawMarker(m_x[i] + (m_x[j] - m_x[i]) * t, m_y[i] + (m_y[j] - m_y[i]) * t);
  }
}

// The list holds every colour member that the plan drawing above uses; one added there belongs
// here too.
void CSlab::Erase() {
  EraseInColours(
      {&m_color, &m_nameColor, &m_areaColor, &m_circleColor, &m_parameterColor, &m_ribColor, &m_waffleColor});
}
