// What the tests of the commands share: the command layer installed, an open storey plan painted once and active,
// and spy commands registered in the factory under the classes of a few entries.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandFactory.h"
#include "commands/CommandsLayerServices.h"
#include "model/DrawObject.h"
#include "model/ObjectKinds.h"
#include "platform/testing/Input.h"
#include "tests/model/ObjectTestWindow.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {

// What the spy commands did, for the test to read.
struct SpyLog {
  int made = 0;
  int deleted = 0;
  int hovers = 0;
  int ticks = 0;
  std::vector<std::string> started;
  std::vector<Point2D> points;  // every first and next point
  std::vector<std::pair<UINT, std::string>> inputs;
  BYTE polar = 0;  // the polar input of the next spy started
};

inline SpyLog g_spy;

// Takes a first point and then next points; a name ending in the word SETTINGS finishes at its start.
class CSpyCommand : public CCommand {
 public:
  CSpyCommand(CDrawingWnd* window, LPCSTR name) : CCommand(window, name) { ++g_spy.made; }
  ~CSpyCommand() override { ++g_spy.deleted; }
  void Start() override {
    g_spy.started.push_back(m_name);
    m_polarInput = g_spy.polar;
    m_layerKind = KIND_LINE;
    if (GetNameWord(1) == "SETTINGS") m_finished = 1;
  }
  void OnFirstPoint() override {
    g_spy.points.push_back(m_currentPoint);
    m_firstPoint = m_currentPoint;
    m_pointCount = 1;
  }
  void OnNextPoint() override {
    g_spy.points.push_back(m_currentPoint);
    ++m_pointCount;
  }
  void OnCommandInput(UINT command, LPCSTR text) override {
    g_spy.inputs.emplace_back(command, text ? text : "");
    CCommand::OnCommandInput(command, text);
  }
  void UpdateHover() override {
    ++g_spy.hovers;
    CCommand::UpdateHover();
  }
  void OnTimer() override { ++g_spy.ticks; }
};

// A test object that is a straight segment between its two points, as lines are.
class CTestLine : public CTestObject {
 public:
  using CTestObject::CTestObject;
  bool GetSegment(Segment2D& segment) const override {
    segment.Set(m_x[0], m_y[0], m_x[1], m_y[1]);
    return true;
  }
};

// Classes the spies stand for: lines (12560 "LINE SINGLE" ...), zooms (13020 to 13050 transparent, 14360 not),
// columns (12890 "COLUMN SETTINGS"), the one-shot commands (13170 "PLOT" ...) and the node selection (11600).
inline const char* const kSpyClasses[] = {"CLineCommand", "CZoomCommand", "CColumnCommand", "CGeneralCommand",
                                          "CNodeSelCommand"};

// The single line command: a spy, since its class is one the fixture registers.
inline constexpr UINT kLineSingle = 12560;

class CommandsTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    InstallCommandsLayerServices();
    for (const char* name : kSpyClasses) RegisterCommandClass(name, MakeCommand<CSpyCommand>);
    g_spy = SpyLog();
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
    project_->GetStory(0)->ShowPlanWindow(false);
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    // One metre is 20 pixels.
    RECT client;
    plan_->GetClientRect(&client);
    plan_->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
    PumpUntilIdle();
  }

 public:
  void TearDown() override {
    DrawingWindowsTest::TearDown();
    for (const char* name : kSpyClasses) UnregisterCommandClass(name);
    RemoveCommandsLayerServices();
  }

  // Clicks land where they are sent: no grid snap, no ortho, and the keyboard with the plan.
  void UsePlainInput() {
    plan_->m_gridSnap = 0;
    plan_->m_ortho = 0;
    plan_->SetFocus();
    PumpUntilIdle();
  }
  POINT Device(double x, double y) const {
    double dx, dy;
    plan_->WorldToDevice(x, y, &dx, &dy);
    return {static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  }
  Point2D World(double x, double y) const {
    const POINT p = Device(x, y);
    Point2D w;
    plan_->DeviceToWorld(p.x, p.y, &w.x, &w.y);
    return w;
  }
  void ClickAt(double x, double y, MouseButton button = MouseButton::Left) {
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
  void SendCommand(UINT id) {
    plan_->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
  }
  CCommand* Running() const { return static_cast<CCommand*>(plan_->GetRunningCommand()); }
  CCommand* Current() const { return static_cast<CCommand*>(plan_->GetCurrentCommand()); }
  CCommand* Base() const { return static_cast<CCommand*>(plan_->GetBaseCommand()); }

  // A two-point line object on layer 0, its extents set.
  CTestObject* Line(double x1, double y1, double x2, double y2, int32_t kind = KIND_LINE) {
    auto* object = new CTestLine(plan_, kind, 2);
    object->SetNodeXY(0, x1, y1);
    object->SetNodeXY(1, x2, y2);
    object->AssignHandle();
    object->m_extents = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    object->m_layer = 0;
    plan_->GetObjectTable()->Add(object);
    return object;
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace orv::testing
