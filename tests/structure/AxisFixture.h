// What the axis tests share: an open project with its base storey plan, the axis class registered, axes made as the
// placement commands make them, and a device that records what an axis draws.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ObjectSetWalk.h"
#include "model/DrawingTables.h"
#include "model/GraphicsDevice.h"
#include "model/ModelHelpers.h"
#include "model/ModelServices.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/TextItem.h"
#include "platform/testing/Input.h"
#include "shell/ShellLayerServices.h"
#include "structure/Axis.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/shell/DrawingWindowsFixture.h"
#include "ui/GridCtrl.h"

namespace orv::testing {

// A column until the column class is in: it stands on the node of its point and follows it.
class CAxisTestColumn : public CTestObject {
 public:
  CAxisTestColumn(CDrawingWndModel* window, double x, double y) : CTestObject(window, KIND_COLUMN, 1) {
    SetNodeXY(0, x, y);
  }
  void FollowNodes() override {
    if (CNode* node = GetNode(0)) SetNodeXY(0, node->GetX(), node->GetY());
  }
};

// One primitive an axis drew: its kind, its points or text and the pen and line type it was drawn with.
struct DrawnShape {
  std::string kind;  // "line", "styled", "circle", "text"
  double x1, y1, x2, y2;
  int32_t pen;
  std::string lineType;
  std::string text;
  double height;
  double angle;
};

class CRecordingDevice : public CGraphicsDevice {
 public:
  explicit CRecordingDevice(CDeviceWindow* window) : CGraphicsDevice(window, DEVICE_SCREEN) {}
  void Line(double x1, double y1, double x2, double y2) override { Add("line", x1, y1, x2, y2); }
  void StyledLine(double x1, double y1, double x2, double y2) override { Add("styled", x1, y1, x2, y2); }
  void Circle(double cx, double cy, double radius) override { Add("circle", cx, cy, radius, 0); }
  void Text(TextItem& item) override {
    Add("text", item.x, item.y, 0, 0);
    shapes.back().text = item.text ? item.text : "";
    shapes.back().height = item.height;
    shapes.back().angle = item.angle;
  }
  std::vector<DrawnShape> Of(const std::string& kind) const {
    std::vector<DrawnShape> found;
    for (const DrawnShape& shape : shapes)
      if (shape.kind == kind) found.push_back(shape);
    return found;
  }

  std::vector<DrawnShape> shapes;

 private:
  void Add(const char* kind, double x1, double y1, double x2, double y2) {
    const LineTypeEntry* lineType = GetLinetype();
    shapes.push_back({kind, x1, y1, x2, y2, GetPenColor(), lineType && lineType->name ? lineType->name : "", "", 0, 0});
  }
};

// The shell's services with the application's line types of the test's own (there is no application object).
class CLineTypeServices : public CShellModelServices {
 public:
  CLineTypeServices() : tables(CreateDrawingTables()) {}
  ~CLineTypeServices() override { FreeDrawingTables(tables); }
  CLineTypeServices(const CLineTypeServices&) = delete;
  CLineTypeServices& operator=(const CLineTypeServices&) = delete;
  DrawingTables* ApplicationLineTypes() override { return tables; }
  DrawingTables* tables;
};

class AxisTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    SetModelServices(&services_);
    CAxis::Register();
    plan_ = Plan();
    // Fifty pixels a metre, so that a bubble of 0.2 m is ten pixels across.
    plan_->m_scaleX = plan_->m_scaleY = 50.0;
  }
  void TearDown() override {
    CAxis::Unregister();
    // The shell's services go (and ours with them) when the project's globals are dropped.
    DrawingWindowsTest::TearDown();
  }

  // An axis from the first point to the second with the current defaults, added and named as the placement command
  // adds it, not yet regenerated.
  CAxis* AddAxis(LPCSTR name, Point2D first, Point2D second) {
    auto* axis = new CAxis(plan_);
    axis->AssignHandle();
    axis->SetNodeXY(0, first.x, first.y);
    axis->SetNodeXY(1, second.x, second.y);
    axis->SetEntityId(name);
    plan_->GetObjectTable()->Add(axis);
    return axis;
  }
  // A square building contour with its axis boundary around it (the window's margins).
  void SetContour(double x0, double y0, double x1, double y1) {
    plan_->m_contour = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    plan_->ComputeLimits();
  }
  std::vector<CAxis*> Axes() const {
    std::vector<CAxis*> axes;
    ForEach<CDrawObject>(plan_->GetObjectTable(), [&](CDrawObject* object) {
      if (object->GetKind() == KIND_AXIS) axes.push_back(dynamic_cast<CAxis*>(object));
    });
    return axes;
  }
  CAxis* Named(const std::string& name) const {
    for (CAxis* axis : Axes())
      if (axis && name == axis->m_entityId) return axis;
    return nullptr;
  }
  int32_t NodeCount() const { return plan_->GetNodeTable()->GetCount(); }

  CLineTypeServices services_;
  CDrawingWnd* plan_ = nullptr;
};

// The body of a modal dialog's loop, for what a script queued.
inline void DialogLoop(HWND dialog) {
  MSG msg{};
  for (int i = 0; i < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
    orv::platform::HandleModalMessage(dialog, &msg);
}

// Types a value into a grid cell through its editor and commits it with Enter, as the user does.
inline void EditCell(HWND dialog, CGridCtrl& grid, int row, int column, const std::string& text) {
  grid.SetFocus();
  grid.SelectCell(row, column);
  grid.EditCellText(row, column, FALSE);
  DialogLoop(dialog);
  TypeText(text);
  DialogLoop(dialog);
  PressKey(VK_RETURN);
  DialogLoop(dialog);
}

inline std::string CellText(const CGridCtrl& grid, int row, int column) {
  char text[64] = {};
  grid.GetCellText(row, column, text, sizeof text);
  return text;
}

}  // namespace orv::testing
