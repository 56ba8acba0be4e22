// The device that turns drawing into plain drafting objects of a target window.
#include "model/ExplodeDevice.h"

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/GeometryRecords.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/LayerTable.h"
#include "model/ModelHelpers.h"
#include "model/TextItem.h"

namespace {

// Turns primitives drawn on the device into line, circle, arc, text and hatch objects for the
// target window. Each drawing call builds its object through a creation helper and hands it to
// Adopt, which stamps the carried value and carries the layer over by name. Plain calls use the
// continuous line type, styled calls the current one, and a quad breaks down into plain lines. Pen
// colour, line type, layer and carried value are read when an object is made, so they must be set
// before the drawing call.
constexpr char kContinuous[] = "CONTINUOUS";

// The tolerance grows with the second point's coordinate: at 99 it is 100 x GEOM_EPS. The added 1
// keeps it above zero at the origin.
bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= (std::fabs(x2) + 1) * GEOM_EPS && std::fabs(y1 - y2) <= (std::fabs(y2) + 1) * GEOM_EPS;
}

}  // namespace

// A layer id counts only within its own window's table, so the name bridges the two. Of several
// matches the first in table order wins; on null the object's layer is left untouched.
CLayer* MapLayerBetweenModels(CDrawObject* object, CDrawingWndModel* source, CDrawingWndModel* target,
                              int32_t layerId) {
  if (!object || !source || !target || !source->GetLayerTable() || !target->GetLayerTable()) return nullptr;
  const CLayer* from = source->GetLayerTable()->FindById(layerId, false);
  if (!from) return nullptr;
  // Layer names match in any letter case between windows.
  const CLayerTable* layers = target->GetLayerTable();
  CLayer* to = nullptr;
  for (int32_t i = 0; i < layers->GetCount() && !to; ++i) {
    CLayer* layer = layers->GetLayer(i);
    if (layer && lstrcmpiA(layer->m_name, from->m_name) == 0) to = layer;
  }
  if (!to) return nullptr;
  object->m_layer = to->m_id;
  return to;
}

CExplodeDevice::CExplodeDevice(CDrawingWndModel* source, CDrawingWndModel* target)
    : CGraphicsDevice(source, DEVICE_EXPLODE), m_source(source), m_target(target) {}

CExplodeDevice::~CExplodeDevice() = default;

// Takes a creation helper's result directly, null included. Without a current layer, or with no
// layer of that name in the target, the object keeps the layer it was created with.
void CExplodeDevice::Adopt(CDrawObject* object) {
  if (!object) return;
  object->m_reserved = m_carriedValue;
  if (m_layer) MapLayerBetweenModels(object, m_source, m_target, m_layer->m_id);
}

LPCSTR CExplodeDevice::StyledName() const {
  // Before any line type was chosen a styled primitive is a plain one.
  return m_lineType && m_lineType->name ? m_lineType->name : kContinuous;
}

void CExplodeDevice::MakeLine(double x1, double y1, double x2, double y2, LPCSTR lineType) {
  // A line whose ends coincide within the tolerance leaves no object.
  if (SamePoint(x1, y1, x2, y2)) return;
  Adopt(CreateLineObject(m_target, m_penColor, lineType, Point2D{x1, y1}, Point2D{x2, y2}));
}

void CExplodeDevice::MakeCircle(double cx, double cy, double radius, LPCSTR lineType) {
  Adopt(CreateCircleObject(m_target, m_penColor, lineType, Point2D{cx, cy}, radius));
}

void CExplodeDevice::MakeArc(double cx, double cy, double radius, double startAngle, double endAngle, LPCSTR lineType) {
  Adopt(CreateArcObject(m_target, m_penColor, lineType, Point2D{cx, cy}, radius, startAngle, endAngle));
}

void CExplodeDevice::Line(double x1, double y1, double x2, double y2) { MakeLine(x1, y1, x2, y2, kContinuous); }

void CExplodeDevice::Circle(double cx, double cy, double radius) { MakeCircle(cx, cy, radius, kContinuous); }

void CExplodeDevice::Arc(double cx, double cy, double radius, double startAngle, double endAngle) {
  MakeArc(cx, cy, radius, startAngle, endAngle, kContinuous);
}

void CExplodeDevice::Quad(const QuadRecord& quad, double dx, double dy) {
  for (int32_t i = 0; i < 4; ++i) {
    // Bit i hides the edge from corner i to the next, bit 3 the closing edge 3-0: a value of 5
    // leaves edges 1-2 and 3-0.
    if (quad.hiddenEdges & (1 << i)) continue;
    const Point3D& a = quad.corners[i];
    const Point3D& b = quad.corners[(i + 1) % 4];
    Line(a.x + dx, a.y + dy, b.x + dx, b.y + dy);
  }
}

void CExplodeDevice::StyledLine(double x1, double y1, double x2, double y2) { MakeLine(x1, y1, x2, y2, StyledName()); }

void CExplodeDevice::StyledCircle(double cx, double cy, double radius) { MakeCircle(cx, cy, radius, StyledName()); }

void CExplodeDevice::StyledArc(double cx, double cy, double radius, double startAngle, double endAngle) {
  MakeArc(cx, cy, radius, startAngle, endAngle, StyledName());
}

// The cut is at the first carriage return: "A\r\nB" gives "A", while a lone "\n" does not end the
// line.
void CExplodeDevice::Text(TextItem& item) {
  if (!item.text) return;
  if (std::fabs(item.offset) > GEOM_EPS) ApplyTextOffset(item);
  // Only the first line becomes the text object. The item's text may be constant, so the line is cut from a copy.
  const std::string firstLine(item.text, std::strcspn(item.text, "\r"));
  TextItem line = item;
  // The copy borrows firstLine's buffer, which lives only until this method returns.
  line.text = firstLine.c_str();
  Adopt(CreateTextObject(m_target, line));
}

void CExplodeDevice::HatchArea(const double* xs, const double* ys, int32_t count, int32_t attributeA, int32_t color,
                               int32_t attributeC) {
  Adopt(CreateHatchFromArrays(m_target, xs, ys, count, attributeA, color, attributeC));
}

void CExplodeDevice::HatchAreaPoints(const Point2D* points, int32_t count, int32_t attributeA, int32_t color,
                                     int32_t attributeC) {
  Adopt(CreateHatchFromPoints(m_target, points, count, attributeA, color, attributeC));
}
