// The door or window in the plan: its definition's symbol carried into the wall, the label with its name and sizes,
// the grips and erasing.
#include <cmath>
#include <cstdio>

#include "architecture/DoorWindow.h"
#include "architecture/PlanDegrees.h"
#include "architecture/RudDefinition.h"
#include "architecture/wall/Wall.h"
#include "foundation/Angles.h"
#include "foundation/LinkedList.h"
#include "foundation/PlanSegments.h"
#include "foundation/PolygonOps.h"
#include "foundation/TransformMatrix.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/TextItem.h"
#include "shell/ObjectDisplayFlags.h"

namespace {

// Metres as whole centimetres, halves away from zero; a size no int can hold shows as 0.
int Centimetres(double metres) {
  const double centimetres = std::round(metres * 100);
  // The limit lies below the int maximum of 2147483647, so the cast is always defined, and a NaN
  // fails the comparison and gives 0 too. A width of 0.125 becomes 12.5 and shows as 13.
  return std::fabs(centimetres) < 2e9 ? static_cast<int>(centimetres) : 0;
}

}  // namespace

void CDoorWindow::Draw() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device) return;
  Matrix4 matrix;
  matrix.SetIdentity();
  if (!GetPlacementMatrix(matrix) || !m_definition) return;
  Point2D band[4];
  SegmentToRectangle(band, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_thickness / 2);
  device->PickArea(band, 4);
  ForEachListItem<CRudSegment2D>(m_definition->m_segments2D, [&](CRudSegment2D* s) {
    // The symbol's lines carry their own colours, so the erase marker in m_color has to be tested
    // for each segment; otherwise m_color has no say in the symbol's colour.
    device->SetPen(m_color == DOOR_ERASE_COLOR ? m_window->GetBackgroundColor() : s->colour, DEVICE_PEN_SOLID, 1);
    Point3D a{s->x1, s->y1, 0}, b{s->x2, s->y2, 0};
    matrix.TransformPointInPlace(a);
    matrix.TransformPointInPlace(b);
    device->Line(a.x, a.y, b.x, b.y);
  });
  DrawLabel();
}

void CDoorWindow::DrawPreview() {
  if (!HasStatus(OBJECT_NO_PREVIEW)) Draw();
}

void CDoorWindow::Erase() {
  if (!m_window) return;
  const int32_t color = m_color, labelColor = m_labelColor;
  // Both colours are changed for one Draw and put back afterwards. m_color takes the marker that
  // Draw tests, while m_labelColor takes the background itself because DrawLabel gives it to the
  // pen unchanged.
  m_color = DOOR_ERASE_COLOR;
  m_labelColor = m_window->GetBackgroundColor();
  Draw();
  m_color = color;
  m_labelColor = labelColor;
}

void CDoorWindow::DrawGrips() {
  if (m_pointCount < 2) return;
  Segment2D axis{{m_x[0], m_y[0]}, {m_x[1], m_y[1]}};
  // The stored points stay on the wall's axis, so the sideways shift is applied to a copy.
  OffsetSideways(axis, m_delta);
  double xs[4], ys[4];
  SegmentToRectangleXY(xs, ys, axis.p1.x, axis.p1.y, axis.p2.x, axis.p2.y, m_thickness, m_thickness / 2);
  DrawPolygonGrips(xs, ys, 4);
}

void CDoorWindow::DrawLabel() {
  CGraphicsDevice* device = m_window ? m_window->GetDevice() : nullptr;
  if (!device || !m_window->IsDisplayEntryOn(DISPLAY_FLAG_DOOR_WINDOW_LABEL) || !m_labelOn || HasStatus(OBJECT_HIDDEN))
    return;
  device->SetPen(m_labelColor, DEVICE_PEN_SOLID, 1);
  // The label runs square to the wall. A plan angle of 0 gives -90 and d = (0, -1): the front
  // leader goes towards negative y and the back one towards the bubble at positive y. Flipping
  // swaps the sides.
  double angle = m_planAngle + (m_labelFlipped ? 90 : -90);
  const Point2D d{std::cos(angle * RADIANS_PER_DEGREE), std::sin(angle * RADIANS_PER_DEGREE)};
  const Point2D m{(m_x[0] + m_x[1]) / 2, (m_y[0] + m_y[1]) / 2};
  const Point2D e{m.x + d.x * m_leaderFrontLength, m.y + d.y * m_leaderFrontLength};
  const Point2D s{m.x - d.x * m_leaderBackLength, m.y - d.y * m_leaderBackLength};
  device->Line(e.x, e.y, s.x, s.y);
  const double r = m_bubbleDiameter / 2;
  // The centre lies one radius past the leader's end, so the line stops at the circle's edge.
  const Point2D c{s.x - d.x * r, s.y - d.y * r};
  device->Circle(c.x, c.y, r);
  if (m_noLabelTexts || m_window->WorldLengthToPixels(r) == 0) return;

  TextItem name;
  InitTextItem(name);
  name.x = c.x;
  name.y = c.y;
  name.text = m_entityId;
  name.color = m_labelColor;
  name.font = m_labelFont;
  name.height = r;
  // Both cases end up along the wall: unflipped, -90 + 90 returns the plan angle; flipped, 90 + 90
  // + 180 is a full turn more, which NormalizeAngle takes off.
  name.angle = angle + 90;
  if (m_labelFlipped) {
    name.angle += 180;
    NormalizeAngle(name.angle);
  }
  if (std::fabs(m_planAngle - 90) <= 9.1e-6) name.angle = 0;
  CenterTextItem(name);
  device->Text(name);

  const double distance = m_thickness / 2 + m_sizeTextDistance;
  TextItem size;
  InitTextItem(size);
  size.x = m.x + d.x * distance;
  size.y = m.y + d.y * distance;
  size.angle = angle;
  size.horizontalAlign = TEXT_ALIGN_LEFT;
  if (m_labelFlipped) {
    size.angle += 180;
    NormalizeAngle(size.angle);
    size.horizontalAlign = TEXT_ALIGN_RIGHT;
  }
  // Walls that run downwards would show the sizes upside down.
  if (m_planAngle > 270.0000271 || std::fabs(m_planAngle) <= 1e-7) {
    // A half turn alone would throw the text back across the wall. Swapping the alignment as well
    // keeps it on the outer side: at plan angle 0, -90 with left alignment becomes 90 with right
    // alignment.
    size.angle += 180;
    NormalizeAngle(size.angle);
    size.horizontalAlign = size.horizontalAlign == TEXT_ALIGN_LEFT ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT;
  }
  size.height = m_sizeTextHeight;
  size.offset = m_sizeTextOffset;
  size.font = m_labelFont;
  size.color = m_labelColor;
  char width[16], height[16];
  std::snprintf(width, sizeof width, "%d", Centimetres(m_width));
  std::snprintf(height, sizeof height, "%d", Centimetres(m_height));
  size.text = width;
  // Width and height share one anchor; the width stands on its baseline there and the height hangs
  // from its top, which makes two rows.
  size.verticalAlign = TEXT_ALIGN_BASELINE;
  device->Text(size);
  size.text = height;
  size.verticalAlign = TEXT_ALIGN_TOP;
  device->Text(size);
}
