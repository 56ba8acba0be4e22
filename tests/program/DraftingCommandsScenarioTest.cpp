// The drafting commands of lights, cameras and sections as a user meets them: in the program's main frame with all
// its services, each command chosen as its menu item sends it and driven with the mouse and keys in a storey plan;
// what they placed is saved with the project and comes back when it is opened again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Input.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "resources/shell.h"
#include "shell/CoordBox.h"
#include "shell/DrawingWnd.h"
#include "ui/OrvToolBar.h"
#include "tests/render/ResultWindowFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kScenarioPointLight = 13480;
constexpr UINT kScenarioCamera = 13510;
constexpr UINT kScenarioEnter = 13;

class DraftingCommandsScenario : public ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
  }

  // The base storey's plan of a new project, active, one metre 20 pixels from (-10, -10).
  CDrawingWnd* OpenPlan() {
    if (!GetOpenProject()) {
      app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
      PumpUntilIdle();
    }
    CProject* project = GetOpenProject();
    if (!project || !project->GetStory(0)) return nullptr;
    project->GetStory(0)->ShowPlanWindow(false);
    PumpUntilIdle();
    plan_ = project->GetStory(0)->GetWindow();
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    RECT client;
    plan_->GetClientRect(&client);
    plan_->ZoomWindow({-10, -10, -10 + client.right / 20.0, -10 + client.bottom / 20.0});
    plan_->m_gridSnap = 0;
    plan_->m_ortho = 0;
    // The coordinate box floats over the frame's middle; out of the way, the mouse reaches the plan under it.
    app_->mainFrame->ShowControlBar(app_->mainFrame->GetCoordBox(), FALSE, FALSE);
    plan_->SetFocus();
    PumpUntilIdle();
    return plan_;
  }
  POINT Device(double x, double y) const {
    double dx, dy;
    plan_->WorldToDevice(x, y, &dx, &dy);
    return {static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  }
  void Menu(UINT id) {
    CMainFrame* frame = app_->mainFrame;
    frame->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
    // So does the command's own toolbar.
    if (auto* command = static_cast<CCommand*>(plan_->GetRunningCommand()); command && command->m_ownToolbarId)
      if (COrvToolBar* bar = frame->GetToolbar(static_cast<UINT>(command->m_ownToolbarId)); bar && bar->m_hWnd) {
        frame->ShowControlBar(bar, FALSE, FALSE);
        PumpUntilIdle();
      }
  }
  void ClickAt(double x, double y) {
    AdvanceClock(1000);
    Click(plan_->m_hWnd, Device(x, y));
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
  // Saved under the name, closed and opened again through the main frame; the plan of the opened project.
  CDrawingWnd* SaveAndReopen(const char* name) {
    const std::string path = ProgramPath(name);
    if (!GetOpenProject()->Write(path.c_str()) || !app_->mainFrame->ReplaceProject()) return nullptr;
    plan_ = nullptr;
    if (!app_->mainFrame->OpenProjectFile(path.c_str(), true)) return nullptr;
    PumpUntilIdle();
    CProject* project = GetOpenProject();
    return project && project->GetStory(0) ? project->GetStory(0)->GetWindow() : nullptr;
  }
  static std::vector<CLight*> Lights(CDrawingWnd* plan) {
    std::vector<CLight*> lights;
    ForEach<CDrawObject>(plan->GetObjectTable(), [&lights](CDrawObject* object) {
      if (object->GetKind() == KIND_LS) lights.push_back(dynamic_cast<CLight*>(object));
    });
    return lights;
  }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(DraftingCommandsScenario, ALightAndAnAimedCameraAreSavedAndOpenedAgain) {
  ASSERT_NE(OpenPlan(), nullptr);
  Menu(kScenarioPointLight);
  ASSERT_NE(plan_->GetRunningCommand(), nullptr);
  EXPECT_STREQ(plan_->GetRunningCommand()->GetName(), "LS POINT");
  ClickAt(1, 1);
  Menu(kScenarioCamera);
  ClickAt(2, 2);
  Char(kScenarioEnter);
  MoveTo(5, 6);
  ClickAt(5, 6);
  const std::vector<CLight*> placed = Lights(plan_);
  ASSERT_EQ(placed.size(), 2u);
  ASSERT_NE(placed[0], nullptr);
  ASSERT_NE(placed[1], nullptr);
  EXPECT_EQ(placed[0]->m_subtype, LIGHT_SUBTYPE_POINT);
  EXPECT_EQ(placed[1]->m_subtype, LIGHT_SUBTYPE_CAMERA);
  EXPECT_NEAR(placed[1]->m_planAngle, std::atan2(4.0, 3.0) * 180 / 3.14159265358979323846, 1e-9);
  const int32_t numbers[2] = {placed[0]->m_number, placed[1]->m_number};

  CDrawingWnd* reopened = SaveAndReopen("lights.prj");
  ASSERT_NE(reopened, nullptr);
  const std::vector<CLight*> read = Lights(reopened);
  ASSERT_EQ(read.size(), 2u);
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(read[i], nullptr);
    EXPECT_EQ(read[i]->m_subtype, i == 0 ? LIGHT_SUBTYPE_POINT : LIGHT_SUBTYPE_CAMERA);
    EXPECT_EQ(read[i]->m_position.x, i == 0 ? 1 : 2);
    EXPECT_EQ(read[i]->m_position.y, i == 0 ? 1 : 2);
    EXPECT_NEAR(read[i]->m_planAngle, i == 0 ? 0 : std::atan2(4.0, 3.0) * 180 / 3.14159265358979323846, 1e-9);
    EXPECT_EQ(read[i]->m_number, numbers[i]);
  }
}

}  // namespace
}  // namespace orv::testing
