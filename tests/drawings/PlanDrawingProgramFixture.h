// What the program tests of the storey plan drawings share: the designed two-storey building in the program's main
// frame with one plan command provided as the running program provides it, the frame's axes and contour on the
// storey it draws, and the drawings of the command's title.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TextUtils.h"
#include "model/DesignSettings.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "structure/Axis.h"
#include "tests/analysis/DesignedBuildingFixture.h"

namespace orv::testing {

class PlanDrawingProgramTest : public DesignedBuildingTest {
 protected:
  // `storey` counts from the top, as LoadsTest::Storey does; `titleSuffix` follows the storey's name in the title.
  PlanDrawingProgramTest(int32_t storey, UINT command, void (*provide)(bool), const char* titleSuffix)
      : storey_(storey), command_(command), provide_(provide), titleSuffix_(titleSuffix) {}

  void SetUp() override {
    DesignedBuildingTest::SetUp();
    CAxis::Register();
    provide_(true);
    g_designSettings->m_detailDrawing = CDetailDrawingSettings{};
    g_objectSettings->m_dimension = CDimensionSettings{};
  }
  void TearDown() override {
    provide_(false);
    CAxis::Unregister();
    DesignedBuildingTest::TearDown();
  }

  CDrawingWnd* Plan() const { return LoadsTest::Storey(storey_)->GetWindow(); }
  // The storey's axes through the frame, and its contour round it.
  void AddAxes() {
    CDrawingWnd* plan = Plan();
    plan->m_contour = {{0, 0}, {15, 0}, {15, 4}, {0, 4}};
    plan->ComputeLimits();
    const auto add = [plan](const char* name, Point2D a, Point2D b) {
      auto* axis = new CAxis(plan);
      axis->AssignHandle();
      axis->SetNodeXY(0, a.x, a.y);
      axis->SetNodeXY(1, b.x, b.y);
      axis->SetEntityId(name);
      plan->GetObjectTable()->Add(axis);
    };
    add("1", {0, -3}, {0, 7});
    add("2", {5, -3}, {5, 7});
    add("3", {10, -3}, {10, 7});
    add("4", {15, -3}, {15, 7});
    add("A", {-3, 0}, {18, 0});
    add("B", {-3, 4}, {18, 4});
  }
  std::string Title() const { return std::string(LoadsTest::Storey(storey_)->m_name) + titleSuffix_; }
  // The question a run asks before it replaces the drawings of its title.
  std::string ReplaceQuestion() const {
    char question[1024] = {};
    FormatResString(question, sizeof question, IDS_REPLACE_DRAWINGS, Title().c_str());
    return question;
  }
  std::vector<CDrawingWnd*> Drawings() const {
    std::vector<CDrawingWnd*> windows;
    for (int32_t i = 0; i < project_->GetFreeWindowCount(); ++i)
      if (Title() == project_->GetFreeWindow(i)->GetTitle()) windows.push_back(project_->GetFreeWindow(i));
    return windows;
  }
  // The storey's plan becomes the active child, as the plan commands ask.
  void Activate() {
    LoadsTest::Storey(storey_)->ShowPlanWindow(false);
    frame_->MDIActivate(Plan());
    PumpUntilIdle();
    frame_->activeDrawingWindow = Plan();
    Headless().Clear();
  }
  // Sends the command to the main frame; `answer`, when given, answers the replace question.
  void SendPlanCommand(int answer = 0) {
    Activate();
    if (answer) ExpectMessageBox(answer, ReplaceQuestion());
    frame_->SendMessage(WM_COMMAND, command_, 0);
    PumpUntilIdle();
  }

 private:
  int32_t storey_;
  UINT command_;
  void (*provide_)(bool);
  const char* titleSuffix_;
};

}  // namespace orv::testing
