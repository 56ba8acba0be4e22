// What the tests of the placement commands share: the program's layers installed, an open storey plan painted once
// and active at 20 pixels a metre, and the input path to drive a command with clicks, keys and combo texts.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "placement/PlacementLayerServices.h"
#include "platform/testing/Input.h"
#include "render/RenderLayerServices.h"
#include "shell/MainStatusBar.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {

class PlacementTest : public DrawingWindowsTest {
 protected:
  // "COLUMN RECT CENTER": a rectangular column centred on its node.
  static constexpr UINT kColumnCentreCommand = 12870;

  void SetUp() override {
    InstallPlacementLayerServices();
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
    project_->GetStory(0)->ShowPlanWindow(false);
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    // One metre is 20 pixels, so that whole metres fall on whole pixels.
    RECT client;
    plan_->GetClientRect(&client);
    plan_->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
    plan_->m_gridSnap = 0;
    plan_->m_ortho = 0;
    plan_->SetFocus();
    PumpUntilIdle();
  }
  void TearDown() override {
    DrawingWindowsTest::TearDown();
    RemovePlacementLayerServices();
  }

  POINT Device(double x, double y) const {
    double dx, dy;
    plan_->WorldToDevice(x, y, &dx, &dy);
    return {static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  }
  void ClickAt(double x, double y, MouseButton button = MouseButton::Left) {
    // Clicks apart in time: two at one place are two clicks, not a double click.
    AdvanceClock(1000);
    Click(plan_->m_hWnd, Device(x, y), button);
    PumpUntilIdle();
  }
  void MoveTo(double x, double y) {
    MoveMouse(plan_->m_hWnd, Device(x, y));
    PumpUntilIdle();
  }
  void Char(UINT character) {
    plan_->SendMessage(WM_CHAR, character, 0);
    PumpUntilIdle();
  }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) Char(static_cast<unsigned char>(*p));
  }
  // A menu or toolbar command, which the main frame routes to the active window.
  void SendCommand(UINT id) {
    frame_->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
    // The command's own toolbar floats where it was last; out of the way, the mouse reaches the plan under it.
    if (CCommand* command = Running(); command && command->m_ownToolbarId)
      if (COrvToolBar* bar = frame_->GetToolbar(static_cast<UINT>(command->m_ownToolbarId)); bar && bar->m_hWnd) {
        frame_->ShowControlBar(bar, FALSE, FALSE);
        PumpUntilIdle();
      }
  }
  // A toolbar combo's text, as the combo hands it to the running command.
  void ComboText(UINT combo, const char* text) {
    frame_->SendCommandText(combo, text);
    PumpUntilIdle();
  }
  CCommand* Running() const { return static_cast<CCommand*>(plan_->GetRunningCommand()); }
  // The prompt pane of the status bar.
  std::string Prompt() const {
    CString text;
    frame_->GetStatusBar()->GetPaneText(1, text);
    return static_cast<LPCTSTR>(text);
  }
  static void SetFastDrawing(bool on) { g_objectSettings->m_drafting.m_fastDrawing = on ? 1 : 0; }
  // A square column of the side (m) centred on its node at the point, placed through the column command.
  CDrawObject* PlaceColumn(double x, double y, double side) {
    const BYTE fast = g_objectSettings->m_drafting.m_fastDrawing;
    const CColumnSettings saved = g_objectSettings->m_column;
    CColumnSettings& d = g_objectSettings->m_column;
    d.m_xLength = d.m_yLength = side;
    SetFastDrawing(true);
    SendCommand(kColumnCentreCommand);
    ClickAt(x, y);
    ClickAt(x + 1, y);
    g_objectSettings->m_drafting.m_fastDrawing = fast;
    g_objectSettings->m_column = saved;
    const std::vector<CDrawObject*> columns = ObjectsOfKind(KIND_COLUMN);
    return columns.empty() ? nullptr : columns.back();
  }

  std::vector<CDrawObject*> ObjectsOfKind(int32_t kind) const {
    std::vector<CDrawObject*> found;
    CObjectSet* set = plan_->GetObjectTable();
    CObjectSetNode* node = set->GetFirstNode();
    for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next) {
      auto* object = static_cast<CDrawObject*>(node->item);
      if (object->GetKind() == kind) found.push_back(object);
    }
    return found;
  }
  int32_t NodeCount() const { return plan_->GetNodeTable()->GetCount(); }
  // A straight object at the plan angle through the point, made to stand for an axis that defines the node there.
  CTestObject* AxisObject(double angle) {
    auto* object = new CTestObject(plan_, KIND_LINE, 2);
    object->AssignHandle();
    object->SetPlanAngle(angle);
    plan_->GetObjectTable()->Add(object);
    return object;
  }
  // The node at the point defined by the objects given (null for none).
  CNode* NodeOf(double x, double y, CDrawObject* a, CDrawObject* b) {
    CNode* node = plan_->FindOrCreateNode(x, y);
    node->SetDefiningAxes(a ? a->GetHandle() : 0, b ? b->GetHandle() : 0);
    return node;
  }

  CDrawingWnd* plan_ = nullptr;
};

// The same with the 3D view's services installed, for the commands that reach them (lights, cameras, sections).
class RenderedPlacementTest : public PlacementTest {
 protected:
  void SetUp() override {
    InstallRenderLayerServices();
    PlacementTest::SetUp();
  }
  void TearDown() override {
    PlacementTest::TearDown();
    RemoveRenderLayerServices();
  }
};

}  // namespace orv::testing
