// Small stand-ins for the drafting classes (line, circle, arc, text, hatch) that keep the fields the model's
// creators and intersections fill and read, registered as the classes of their kinds for a test's duration.
#pragma once

#include <cmath>
#include <string>

#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"

namespace orv::testing {

class CTestDrafting : public CDrawObject {
 public:
  CTestDrafting(CDrawingWndModel* window, int32_t kind, int32_t points) : CDrawObject(window, points) { SetKind(kind); }
  CDrawObject* Clone() const override {
    auto* copy = new CTestDrafting(m_window, m_kind, 0);
    CopyBaseTo(copy);
    return copy;
  }
  void Draw() override {
    CGraphicsDevice* device = m_window->GetDevice();
    if (m_kind == 8 && m_pointCount >= 2) device->Line(m_x[0], m_y[0], m_x[1], m_y[1]);
    if (m_kind == 10) device->Circle(m_x[0], m_y[0], radius);
    if (m_kind == 9) device->Arc(m_x[3], m_y[3], radius, startAngle, endAngle);
  }
  void UpdatePoints() override { ++pointUpdates; }
  void RebuildGeometry() override { ++rebuilds; }
  void SetLinetype(const LineTypeEntry* type) override { lineType = type; }
  void SetLineWidth(int32_t width) override { lineWidth = width; }
  void SetArcValues(double r, double start, double end) override {
    radius = r;
    startAngle = start;
    endAngle = end;
  }
  bool GetArc(ArcRecord& arc) const override {
    if (m_kind != 9) return false;
    arc = ArcRecord{{m_x[3], m_y[3]}, radius, ANGLE_UNIT_DEGREES, startAngle, endAngle};
    return true;
  }
  bool GetCircle(CircleRecord& circle) const override {
    if (m_kind != 10) return false;
    circle = CircleRecord{{m_x[0], m_y[0]}, radius};
    return true;
  }
  bool GetSegment(Segment2D& segment) const override {
    if (m_kind != 8) return false;
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  bool GetLineEquation(Line2D& line) const override {
    if (m_kind != 8) return false;
    line = Line2D{m_y[0] - m_y[1], m_x[1] - m_x[0], m_x[0] * m_y[1] - m_x[1] * m_y[0]};
    return line.Normalize() == 0;
  }
  void SetTextValues(const TextItem& item) override {
    font = item.font;
    text = item.text;
    height = item.height;
  }
  void SetHatchValues(int32_t s, int32_t a, int32_t c) override {
    style = s;
    attributeA = a;
    attributeC = c;
  }

  const LineTypeEntry* lineType = nullptr;
  int32_t lineWidth = 0;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  LOGFONT font{};
  std::string text;
  double height = 0;
  int32_t style = 0, attributeA = 0, attributeC = 0;
  int32_t pointUpdates = 0;
  int32_t rebuilds = 0;
};

// Registers the stand-ins as the classes of lines, arcs, circles, texts and hatches while it lives.
class DraftingKinds {
 public:
  DraftingKinds() {
    // Each kind's class starts with the node points its constructor gives; hatches start with none.
    RegisterObjectMaker(8, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CTestDrafting(w, k, 2); });
    RegisterObjectMaker(9, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CTestDrafting(w, k, 4); });
    RegisterObjectMaker(10, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CTestDrafting(w, k, 2); });
    RegisterObjectMaker(3, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CTestDrafting(w, k, 2); });
    RegisterObjectMaker(11, [](CDrawingWndModel* w, int32_t k) -> CDrawObject* { return new CTestDrafting(w, k, 0); });
  }
  ~DraftingKinds() { ClearObjectMakers(); }
  DraftingKinds(const DraftingKinds&) = delete;
  DraftingKinds& operator=(const DraftingKinds&) = delete;
};

}  // namespace orv::testing
