// The drafting commands of lights, cameras and sections as a user meets them: in the program's main frame with all
// its services, each command chosen from its menu item with the mouse (or sent as its toolbar button sends it) and
// driven with the mouse and keys in a storey plan; what they placed is saved with the project and comes back when it
// is opened again. A section line confirmed in its sheet shows its symbol in every storey plan; the formwork-plan and
// foundation-plan sections leave one block on the object clipboard, which "PASTE" puts into a free drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "drafting/Block.h"
#include "foundation/ObjectSetWalk.h"
#include "model/ObjectKinds.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "program/ProgramServices.h"
#include "render/Light.h"
#include "resources/render.h"
#include "resources/shell.h"
#include "shell/CoordBox.h"
#include "shell/DrawingWnd.h"
#include "shell/OrvApp.h"
#include "structure/Beam.h"
#include "ui/OrvToolBar.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/shell/MenuByMouse.h"

namespace orv::testing {
namespace {

constexpr UINT kScenarioPointLight = 13480;
constexpr UINT kScenarioCamera = 13510;
constexpr UINT kScenarioEnter = 13;
constexpr UINT kScenarioColumn = 12870;  // "COLUMN RECT CENTER"
constexpr UINT kScenarioBeam = 12900;
constexpr UINT kScenarioFoundation = 12680;
constexpr UINT kScenarioSection = 13330;
constexpr UINT kScenarioSectionFormwork = 13340;
constexpr UINT kScenarioSectionFoundation = 13350;
constexpr UINT kScenarioPaste = 12540;

class DraftingCommandsScenario : public ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
  }

  // A storey's plan (the base storey's by default) of a new project, active, one metre 20 pixels from (-10, -10).
  CDrawingWnd* OpenPlan(int32_t storey = 0) {
    if (!GetOpenProject()) {
      app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
      PumpUntilIdle();
    }
    CProject* project = GetOpenProject();
    if (!project || !project->GetStory(storey)) return nullptr;
    project->GetStory(storey)->ShowPlanWindow(false);
    PumpUntilIdle();
    plan_ = project->GetStory(storey)->GetWindow();
    app_->mainFrame->MDIActivate(plan_);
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
  // The command's item chosen on the menu bar with the mouse; a command that stands only on a toolbar is sent as its
  // button sends it.
  void Menu(UINT id) {
    CMainFrame* frame = app_->mainFrame;
    if (orv::testing::MenuTitleOf(frame, id) >= 0) {
      ASSERT_TRUE(orv::testing::ChooseFromMenu(frame, id));
    } else {
      frame->SendMessage(WM_COMMAND, id, 0);
      PumpUntilIdle();
    }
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

  // Columns and members placed through their commands, each added by its clicks.
  void PlaceColumn(double x, double y) {
    const BYTE fast = g_objectSettings->m_drafting.m_fastDrawing;
    g_objectSettings->m_drafting.m_fastDrawing = 1;
    Menu(kScenarioColumn);
    ClickAt(x, y);
    ClickAt(x + 1, y);
    g_objectSettings->m_drafting.m_fastDrawing = fast;
  }
  void PlaceMember(UINT command, Point2D from, Point2D to) {
    Menu(command);
    ClickAt(from.x, from.y);
    ClickAt(to.x, to.y);
    ClickAt(to.x, to.y);
    Char(VK_ESCAPE);
  }
  // A section line by its clicks, Enter, and the click on the side it is looked at from.
  void DrawSection(UINT command, std::initializer_list<Point2D> clicks, Point2D side) {
    Menu(command);
    for (const Point2D& p : clicks) {
      MoveTo(p.x, p.y);
      ClickAt(p.x, p.y);
    }
    Char(kScenarioEnter);
    MoveTo(side.x, side.y);
    ClickAt(side.x, side.y);
  }
  // The command running in the plan; the idle one's name is "BASECLASS".
  std::string Running() const {
    const CWindowCommand* command = plan_ ? plan_->GetRunningCommand() : nullptr;
    return command ? command->GetName() : "";
  }
  static int32_t ObjectsOfKind(CDrawingWnd* window, int32_t kind) {
    int32_t count = 0;
    ForEach<CDrawObject>(window->GetObjectTable(), [&](CDrawObject* object) { count += object->GetKind() == kind; });
    return count;
  }
  // What "SECTION ST" and "SECTION FND" may not change: the defaults of the next section.
  static std::vector<BYTE> SectionDefaults() {
    const CSectionSettings& s = g_objectSettings->m_section;
    return {s.m_walls,           s.m_columns,   s.m_beams,        s.m_architecturalSlabs,
            s.m_structuralSlabs, s.m_raftSlabs, s.m_foundations,  s.m_roofs,
            s.m_libraryBlocks,   s.m_wholeProject, s.m_onlySelected, static_cast<BYTE>(s.m_side)};
  }

  CDrawingWnd* plan_ = nullptr;
};

TEST_F(DraftingCommandsScenario, ALightAndAnAimedCameraAreSavedAndOpenedAgain) {
  ASSERT_NE(OpenPlan(), nullptr);
  Menu(kScenarioPointLight);
  ASSERT_NE(plan_->GetRunningCommand(), nullptr);
  EXPECT_STREQ(plan_->GetRunningCommand()->GetName(), "LS POINT");
  ClickAt(1, 1);
  // The camera looks at the click that ends it.
  Menu(kScenarioCamera);
  ClickAt(2, 2);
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

// "SECTION" drawn in the base storey's plan: Cancel in its sheet stores nothing; OK stores the line, whose symbol
// then shows in the plans of both storeys. The line, a light and a camera come back with the project saved and opened
// again.
TEST_F(DraftingCommandsScenario, ASectionConfirmedInItsSheetShowsInEveryStoreyPlanAndIsSaved) {
  ASSERT_NE(OpenPlan(), nullptr);
  CProject* project = GetOpenProject();
  CStory* upper = project->InsertStory(1, true);
  ASSERT_NE(upper, nullptr);
  upper->SetName("1.KAT");
  ASSERT_NE(OpenPlan(1), nullptr);
  CDrawingWnd* upperPlan = plan_;
  MoveTo(-9, -9);
  const auto upperBefore = CaptureWindow(upperPlan->m_hWnd);
  ASSERT_NE(OpenPlan(0), nullptr);
  PlaceColumn(0, 0);
  PlaceColumn(6, 0);

  ScriptModalDialog([](HWND sheet) { Click(GetDlgItem(sheet, IDCANCEL), POINT{4, 4}); });
  DrawSection(kScenarioSection, {{-3, 2}, {3, 2}, {4, -2}, {9, -1}}, {2, 6});
  EXPECT_EQ(PendingModalScripts(), 0u);
  EXPECT_NE(Running(), "SECTION");
  EXPECT_TRUE(project->m_sections.empty());
  project->m_modified = 0;

  // Arrows and labels as large as they were set for an earlier section, to be seen at this scale.
  g_objectSettings->m_section.m_arrowSize = 0.6;
  g_objectSettings->m_section.m_textHeight = 0.6;
  ScriptModalDialog([](HWND sheet) {
    SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_NAME), IDC_SECTION_NAME, "A-A");
    SetDlgItemTextA(SheetPageHolding(sheet, IDC_SECTION_DESCRIPTION), IDC_SECTION_DESCRIPTION, "A");
    Click(GetDlgItem(sheet, IDOK), POINT{4, 4});
  });
  DrawSection(kScenarioSection, {{-3, 2}, {3, 2}, {4, -2}, {9, -1}}, {2, 6});
  EXPECT_EQ(PendingModalScripts(), 0u);
  ASSERT_EQ(project->m_sections.size(), 1u);
  const std::vector<Point2D> line = {{-3, 2}, {3, 2}, {3, -2}, {9, -2}};
  EXPECT_EQ(project->m_sections[0]->points.size(), line.size());
  // Closing now would ask to save the project.
  EXPECT_EQ(project->m_modified, 1);
  MoveTo(-9, -9);
  EXPECT_TRUE(MatchesGolden(*CaptureWindow(plan_->m_hWnd), "program/section-command-plan"));
  // The other storey's plan shows the symbol too.
  upperPlan->Invalidate();
  PumpUntilIdle();
  EXPECT_GT(Difference(*upperBefore, *CaptureWindow(upperPlan->m_hWnd)).pixels, 0);
  Menu(kScenarioPointLight);
  ClickAt(-6, 5);
  Menu(kScenarioCamera);
  ClickAt(-6, -6);
  ClickAt(-5, -6);
  ASSERT_EQ(Lights(plan_).size(), 2u);

  CDrawingWnd* reopened = SaveAndReopen("sections.prj");
  ASSERT_NE(reopened, nullptr);
  project = GetOpenProject();
  ASSERT_EQ(project->GetStoryCount(), 2);
  ASSERT_EQ(project->m_sections.size(), 1u);
  const CSectionDef& read = *project->m_sections[0];
  ASSERT_EQ(read.points.size(), line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    EXPECT_DOUBLE_EQ(read.points[i].x, line[i].x) << i;
    EXPECT_DOUBLE_EQ(read.points[i].y, line[i].y) << i;
  }
  const std::vector<CLight*> lights = Lights(reopened);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0]->m_subtype, LIGHT_SUBTYPE_POINT);
  EXPECT_EQ(lights[1]->m_subtype, LIGHT_SUBTYPE_CAMERA);
  EXPECT_EQ(lights[1]->m_position.x, -6);
  const CSectionSettings settings = read.GetSettings();
  EXPECT_STREQ(settings.m_name, "A-A");
  EXPECT_STREQ(settings.m_description, "A");
  EXPECT_EQ(settings.m_angle, 0);
  EXPECT_EQ(settings.m_side, 1);
}

// "SECTION FND" and "SECTION ST" replace whatever the clipboard held by one block of the base storey's foundations
// or of its formwork plan; "PASTE" takes the block into a free drawing; no section is stored and the defaults of the
// next section are as they were.
TEST_F(DraftingCommandsScenario, TheFoundationAndFormworkSectionsLeaveOneBlockThatPastesIntoAFreeDrawing) {
  ASSERT_NE(OpenPlan(), nullptr);
  CProject* project = GetOpenProject();
  // A new project shows the formwork plan: the columns and the beam go in there, the strip foundation into the
  // foundation plan.
  ASSERT_EQ(project->m_workingMode, WORKING_MODE_CEILING);
  PlaceColumn(0, 0);
  PlaceColumn(6, 0);
  PlaceMember(kScenarioBeam, {0, 0}, {6, 0});
  Menu(ID_FORMWORK_MODE);
  ASSERT_EQ(project->m_workingMode, WORKING_MODE_FLOOR_PLAN);
  PlaceMember(kScenarioFoundation, {0, 0}, {6, 0});
  ASSERT_EQ(ObjectsOfKind(plan_, KIND_BEAM), 1);
  ASSERT_EQ(ObjectsOfKind(plan_, KIND_STRIP_FOUNDATION), 1);
  // Each in its own plan: the foundation section in the foundation plan, the formwork section in the formwork plan.
  const struct {
    UINT command;
    int32_t mode;
    int32_t hiddenInMode;
  } cases[] = {{kScenarioSectionFoundation, WORKING_MODE_FLOOR_PLAN, 1},
               {kScenarioSectionFormwork, WORKING_MODE_CEILING, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(OpenPlan(), nullptr);
    if (project->m_workingMode != c.mode) Menu(ID_FORMWORK_MODE);
    ASSERT_EQ(project->m_workingMode, c.mode);
    const std::vector<BYTE> defaults = SectionDefaults();
    // Something copied before, an empty block, which the section's block replaces.
    auto* earlier = static_cast<CNamedObject*>(std::malloc(sizeof(CNamedObject)));
    earlier->object = new CBlock(plan_);
    earlier->text = strdup("0");
    app_->copyBuffer->Append(earlier);
    app_->copyFromFreeWindow = 0;
    DrawSection(c.command, {{3, -3}, {3, 3}}, {5, 1});
    EXPECT_NE(Running(), "SECTION");
    ASSERT_EQ(app_->copyBuffer->GetCount(), 1);
    const auto* item = static_cast<CNamedObject*>(app_->copyBuffer->GetAt(0));
    ASSERT_NE(item->object, nullptr);
    EXPECT_EQ(item->object->GetKind(), KIND_BLOCK);
    EXPECT_EQ(item->object->m_notAllowedWorkingMode, c.hiddenInMode);
    EXPECT_GT(static_cast<CBlock*>(item->object)->GetObjectCount(), 0);
    EXPECT_EQ(app_->copyFromFreeWindow, 1);
    EXPECT_TRUE(project->m_sections.empty());
    EXPECT_EQ(SectionDefaults(), defaults);

    app_->mainFrame->SendMessage(WM_COMMAND, ID_NEW_DRAWING_WINDOW, 0);
    PumpUntilIdle();
    auto* drawing = dynamic_cast<CDrawingWnd*>(app_->mainFrame->MDIGetActive());
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->GetOwnerStory(), nullptr);
    plan_ = drawing;
    plan_->MoveWindow(0, 0, 520, 380);
    PumpUntilIdle();
    plan_->m_gridSnap = 0;
    Menu(kScenarioPaste);
    ASSERT_NE(plan_->GetRunningCommand(), nullptr);
    ClickAt(1, 1);
    MoveTo(2, 2);
    ClickAt(2, 2);
    EXPECT_EQ(ObjectsOfKind(drawing, KIND_BLOCK), 1);
    Char(VK_ESCAPE);
  }
}

}  // namespace
}  // namespace orv::testing
