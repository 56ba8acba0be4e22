// A drawing window as the model sees it, with its own object and node tables, and small object classes of the
// member kinds (a linear member with a band outline, a square column, an axis) for the node and helper tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Clipping.h"
#include "foundation/LinkedList.h"
#include "foundation/PolygonOps.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GraphicsDevice.h"
#include "model/LayerTable.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectTable.h"

namespace orv::testing {

// Keeps the raw polylines and pens it is given.
class RecordingDevice : public CGraphicsDevice {
 public:
  explicit RecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void RawPolyline(const POINT* points, int32_t count) override {
    polylines.emplace_back(points, points + count);
    polylineColors.push_back(GetPenColor());
  }
  void Line(double x1, double y1, double x2, double y2) override { lines.push_back({{x1, y1}, {x2, y2}}); }
  std::vector<std::vector<POINT>> polylines;
  std::vector<int32_t> polylineColors;
  std::vector<Segment2D> lines;
};

class ModelTestWindow : public CDrawingWndModel {
 public:
  ModelTestWindow() : m_tables(CreateDrawingTables()), m_device(this) { m_current = &m_device; }
  ~ModelTestWindow() override {
    // Objects and nodes go with their tables, before the drawing tables they may draw with.
    m_objects.reset();
    m_nodes.reset();
    FreeDrawingTables(m_tables);
  }

  CLayerTable* GetLayerTable() const override { return &m_layers; }
  DrawingTables* GetDrawingTables() const override { return m_tables; }
  bool IsHighlighting() const override { return m_highlighting; }
  CGraphicsDevice* GetDevice() const override { return m_current; }
  void SetDevice(CGraphicsDevice* device) override { m_current = device; }

  CObjectSet* GetObjectTable() const override { return m_objects.get(); }
  CDrawObject* FindObject(int32_t handle) const override { return m_objects->FindObject(handle); }
  CNodeTable* GetNodeTable() const override { return m_nodes.get(); }
  int32_t TakeNextNodeId() override { return m_nextNodeId++; }
  int32_t GetWorkingMode() const override { return m_workingMode; }
  int32_t TakeNextHandle() override { return m_nextHandle++; }
  bool IsSketchMode() const override { return false; }
  bool IsKindShown(const CDrawObject* object) const override { return object && object->GetKind() != m_hiddenKind; }
  int32_t GetSelectedCount() const override { return m_selected; }
  void SetSelectedCount(int32_t count) override { m_selected = count; }
  void SetHighlighting(bool on) override { m_highlighting = on; }
  int32_t GetHighlightColor() const override { return 250; }
  int32_t GetBackgroundColor() const override { return 7; }
  bool HasSystemWindow() const override { return false; }
  double GetPickTolerance() const override { return m_pickTolerance; }
  Box2D& GetDrawingExtents() override { return m_extents; }
  void DrawMarker(double, double) override {}
  bool IsPrinting() const override { return m_printing; }
  // One pixel a centimetre, y upwards from the bottom of a 400-pixel client area.
  void WorldToDevice(double x, double y, double* deviceX, double* deviceY) const override {
    *deviceX = x * 100;
    *deviceY = 400 - y * 100;
  }
  RECT GetClientRectangle() const override { return RECT{0, 0, 600, 400}; }
  int32_t GetMarkerSize() const override { return 3; }
  bool IsPlasterShown() const override { return m_plasterShown; }

  mutable CLayerTable m_layers;
  std::unique_ptr<CObjectTable> m_objects = std::make_unique<CObjectTable>();
  std::unique_ptr<CNodeTable> m_nodes = std::make_unique<CNodeTable>();
  DrawingTables* m_tables;
  RecordingDevice m_device;
  CGraphicsDevice* m_current;
  int32_t m_workingMode = 0;
  int32_t m_nextHandle = 1;
  int32_t m_nextNodeId = 1;
  int32_t m_selected = 0;
  int32_t m_hiddenKind = -1;
  bool m_highlighting = false;
  bool m_printing = false;
  bool m_plasterShown = true;
  double m_pickTolerance = 0.1;
  Box2D m_extents = {0, 0, 0, 0};
};

// Outline side tags of the test members: the left side of the band 1, the right side 3, the end edges 0 and 2.
struct JointCall {
  int32_t other;
  int32_t ownCode;
  int32_t otherCode;
  int32_t pass;
};

// A linear member (wall, beam, strip foundation ...) between its node points 0 and 1: its ends follow their nodes,
// its outline is its band, and it keeps the joint calls it receives.
class CTestMember : public CDrawObject {
 public:
  CTestMember(CDrawingWndModel* window, int32_t kind, Point2D a, Point2D b, double width) : CDrawObject(window, 2) {
    SetKind(kind);
    SetNodeXY(0, a.x, a.y);
    SetNodeXY(1, b.x, b.y);
    m_thickness = width;
    m_delta = width / 2;
    AssignHandle();
    RebuildGeometry();
  }
  CDrawObject* Clone() const override {
    auto* copy = new CTestMember(m_window, m_kind, {m_x[0], m_y[0]}, {m_x[1], m_y[1]}, m_thickness);
    CopyBaseTo(copy);
    return copy;
  }
  void FollowNodes() override {
    for (int32_t i = 0; i < 2; ++i)
      if (CNode* node = GetNode(i)) SetNodeXY(i, node->GetX(), node->GetY());
    RebuildGeometry();
  }
  void RebuildGeometry() override {
    while (m_outline->GetCount() > 0) delete static_cast<TaggedSegment*>(m_outline->RemoveHead());
    Point2D c[4];
    SegmentToRectangle(c, m_x[0], m_y[0], m_x[1], m_y[1], m_thickness, m_delta);
    m_outline->Append(new TaggedSegment{{c[0], c[3]}, 1, 0});
    m_outline->Append(new TaggedSegment{{c[1], c[2]}, 3, 0});
  }
  void Draw() override { m_window->GetDevice()->Line(m_x[0], m_y[0], m_x[1], m_y[1]); }
  void JoinFaceAtNode(CDrawObject* other, int32_t ownCode, int32_t otherCode, CNode*, int32_t pass) override {
    joints.push_back({other->m_handle, ownCode, otherCode, pass});
  }
  int32_t GetSubtype() const override { return subtype; }
  // The outline side of a tag.
  Segment2D Side(int32_t tag) const {
    for (int32_t i = 0; i < m_outline->GetCount(); ++i) {
      auto* s = static_cast<TaggedSegment*>(m_outline->GetAt(i));
      if (s->tag == tag) return s->segment;
    }
    return Segment2D{};
  }
  int32_t subtype = 0;
  std::vector<JointCall> joints;
};

// A square column of the given half size about its one node point.
class CTestColumn : public CDrawObject {
 public:
  CTestColumn(CDrawingWndModel* window, Point2D at, double half) : CDrawObject(window, 1), m_half(half) {
    SetKind(4);
    SetNodeXY(0, at.x, at.y);
    AssignHandle();
  }
  CDrawObject* Clone() const override { return new CTestColumn(m_window, {m_x[0], m_y[0]}, m_half); }
  std::vector<Point2D> GetOutlinePoints() const override {
    const double x = m_x[0], y = m_y[0], h = m_half;
    return {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}};
  }
  void Draw() override {
    const std::vector<Point2D> square = GetOutlinePoints();
    m_window->GetDevice()->Polygon(square.data(), 4);
  }
  double m_half;
};

// An axis: the centre line between its node points 0 and 1.
class CTestAxis : public CDrawObject {
 public:
  CTestAxis(CDrawingWndModel* window, Point2D a, Point2D b) : CDrawObject(window, 2) {
    SetKind(6);
    SetNodeXY(0, a.x, a.y);
    SetNodeXY(1, b.x, b.y);
    AssignHandle();
  }
  CDrawObject* Clone() const override { return new CTestAxis(m_window, {m_x[0], m_y[0]}, {m_x[1], m_y[1]}); }
  bool GetSegment(Segment2D& segment) const override {
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
  bool GetLineEquation(Line2D& line) const override {
    line = Line2D{m_y[0] - m_y[1], m_x[1] - m_x[0], m_x[0] * m_y[1] - m_x[1] * m_y[0]};
    return line.Normalize() == STATUS_DONE;
  }
};

// Adds an object to the window's table and links each of its node points to the node there.
template <typename T>
T* AddConnected(ModelTestWindow& window, T* object, int32_t nodePoints) {
  window.m_objects->Add(object);
  for (int32_t i = 0; i < nodePoints; ++i) {
    double x = 0, y = 0;
    object->GetNodeXY(i, &x, &y);
    object->AddNode(window.FindOrCreateNode(x, y), true);
  }
  return object;
}

}  // namespace orv::testing
