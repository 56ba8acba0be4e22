// A drawing window as the model's objects see it, and a small object class, for the object tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "model/DrawObject.h"
#include "model/DrawingTables.h"
#include "model/DrawingWndModel.h"
#include "model/GpdFile.h"
#include "model/GraphicsDevice.h"
#include "model/LayerTable.h"

namespace orv::testing {

// The window's object table keyed by handle; the tests own the objects.
class HandleSet : public CObjectSet {
 public:
  HandleSet() : CObjectSet(1000) {}
  // The set passes its items as void pointers, so a pointer must go in as a CDrawObject pointer
  // for this cast to be right. The key is the object's current handle, so it must not change while
  // the object is in the set.
  int32_t GetKey(void* item) const override { return static_cast<CDrawObject*>(item)->m_handle; }
};

// The window answers the model from plain public members, so a test sets a state by assigning to a
// member and sees the effect of a call by reading one.
class ObjectTestWindow : public CDrawingWndModel {
 public:
  // The device receives the window while it is still being built, and m_current is set only in the
  // body, so GetDevice has no usable answer before the constructor ends.
  ObjectTestWindow() : m_tables(CreateDrawingTables()), m_device(this, DEVICE_SCREEN) { m_current = &m_device; }
  ~ObjectTestWindow() override { FreeDrawingTables(m_tables); }

  CLayerTable* GetLayerTable() const override { return &m_layers; }
  DrawingTables* GetDrawingTables() const override { return m_tables; }
  bool IsHighlighting() const override { return m_highlighting; }
  CGraphicsDevice* GetDevice() const override { return m_current; }
  // The window keeps just the pointer, so a device set here must outlive its use. Its own m_device
  // remains available to switch back to.
  void SetDevice(CGraphicsDevice* device) override { m_current = device; }

  CObjectSet* GetObjectTable() const override { return &m_objects; }
  CDrawObject* FindObject(int32_t handle) const override {
    // Handle 0 means no object and gives null without a search; the handles handed out start at 1.
    return handle ? static_cast<CDrawObject*>(m_objects.Find(handle)) : nullptr;
  }
  // Nodes are stood for by their identifiers: a node "exists" while its identifier is listed.
  CNode* FindNode(int32_t nodeId) const override {
    // The returned pointer is the number itself, so it may be compared or given to GetNodeId but
    // must not be dereferenced. Node 5 becomes the address 5, and GetNodeId turns it back into 5.
    for (int32_t id : m_nodeIds)
      if (id == nodeId) return reinterpret_cast<CNode*>(static_cast<intptr_t>(id));
    return nullptr;
  }
  int32_t GetNodeId(const CNode* node) const override { return static_cast<int32_t>(reinterpret_cast<intptr_t>(node)); }
  // Just the node's identifier is logged, in the order of the calls; which object was attached is
  // not kept.
  void AttachToNode(CNode* node, CDrawObject*) override { m_attached.push_back(GetNodeId(node)); }
  CNodeTable* GetNodeTable() const override { return nullptr; }
  int32_t TakeNextNodeId() override { return m_nextNodeId++; }

  int32_t GetWorkingMode() const override { return m_workingMode; }
  int32_t TakeNextHandle() override { return m_nextHandle++; }
  bool IsSketchMode() const override { return m_sketch; }
  bool IsKindShown(const CDrawObject*) const override { return m_kindShown; }
  int32_t GetSelectedCount() const override { return m_selected; }
  void SetSelectedCount(int32_t count) override { m_selected = count; }
  void SetHighlighting(bool on) override { m_highlighting = on; }
  int32_t GetHighlightColor() const override { return 250; }
  int32_t GetBackgroundColor() const override { return 0; }
  bool HasSystemWindow() const override { return false; }
  double GetPickTolerance() const override { return m_pickTolerance; }
  Box2D& GetDrawingExtents() override { return m_extents; }
  void DrawMarker(double x, double y) override { m_markers.push_back({x, y}); }
  bool IsPrinting() const override { return false; }
  // World and device coordinates are the same here, so expected positions need no scaling in a
  // test.
  void WorldToDevice(double x, double y, double* deviceX, double* deviceY) const override {
    *deviceX = x;
    *deviceY = y;
  }
  RECT GetClientRectangle() const override { return RECT{0, 0, 640, 480}; }
  int32_t GetMarkerSize() const override { return 2; }
  bool IsPlasterShown() const override { return true; }

  // The layers and the object table are mutable because const getters hand out pointers through
  // which they can be changed.
  mutable CLayerTable m_layers;
  mutable HandleSet m_objects;
  DrawingTables* m_tables;
  CGraphicsDevice m_device;
  CGraphicsDevice* m_current;
  std::vector<int32_t> m_nodeIds;
  std::vector<int32_t> m_attached;
  std::vector<Point2D> m_markers;
  int32_t m_workingMode = 0;
  int32_t m_nextHandle = 1;
  int32_t m_nextNodeId = 1;
  int32_t m_selected = 0;
  bool m_sketch = false;
  bool m_kindShown = true;
  bool m_highlighting = false;
  double m_pickTolerance = 0.1;
  Box2D m_extents = {0, 0, 0, 0};
};

// An object that draws the polyline of its points and keeps one field of its own after the base record.
class CTestObject : public CDrawObject {
 public:
  // The kind is set after the base is built, so one class can stand for whatever kind a test
  // needs.
  CTestObject(CDrawingWndModel* window, int32_t kind, int32_t points) : CDrawObject(window, points) { SetKind(kind); }
  // The read constructor.
  CTestObject(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) : CDrawObject(window, 0) {
    SetKind(kind);
    // The own field follows the base record, so it can be read only after the base succeeded.
    // Otherwise m_own stays 0.
    if (ReadBase(stream)) stream.ReadInt(&m_own);
  }

  // Its signature is the one RegisterObjectReader takes. The caller owns the new object, which is
  // returned even when its base could not be read.
  static CDrawObject* Read(CDrawingWndModel* window, CBinaryFile& stream, int32_t kind) {
    return new CTestObject(window, stream, kind);
  }

  CDrawObject* Clone() const override {
    // The copy starts without points and relies on CopyBaseTo for the base state. The draw
    // counters are not copied, so they start at 0, and the caller owns the result.
    auto* copy = new CTestObject(m_window, m_kind, 0);
    CopyBaseTo(copy);
    copy->m_own = m_own;
    return copy;
  }
  void Draw() override {
    ++m_draws;
    CGraphicsDevice* device = m_window->GetDevice();
    // Writing the test as i + 1 < count draws one line fewer than there are points: three points
    // give two lines, and none or one give nothing.
    for (int32_t i = 0; i + 1 < m_pointCount; ++i)
      device->Line(m_x[static_cast<size_t>(i)], m_y[static_cast<size_t>(i)], m_x[static_cast<size_t>(i) + 1],
                   m_y[static_cast<size_t>(i) + 1]);
  }
  void DrawGrips() override { ++m_gripDraws; }
  // Either target may be null, and each is written on its own.
  void Write(CBinaryFile* binary, CGpdFile* gpd) override {
    if (binary) {
      // The base comes first and the own field after it, in the order the read constructor
      // expects; a change here has to be made there too.
      WriteBase(*binary);
      binary->WriteInt(m_own);
    }
    if (gpd) {
      gpd->WriteBegin("TEST");
      WriteKeys(*gpd);
      gpd->WriteInt("OWN", m_own);
      gpd->WriteEnd("TEST");
    }
  }

  int32_t m_own = 0;
  // The counters let a test see how often the object was drawn; they are not part of the stored
  // record.
  int32_t m_draws = 0;
  int32_t m_gripDraws = 0;
};

}  // namespace orv::testing
