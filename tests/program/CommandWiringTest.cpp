// Every command a person can reach, wired by the program's own start-up: each item of the main menu (and of its
// sub-menus), each button of the three toolbars the program shows and of the "3D" category reaches a handler (a
// structural item its provider, a drawing command the command factory, any other command a message map on the
// frame's routing) and, with a project open, is enabled, or waits for the state in which it works.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/Project.h"
#include "model/Story.h"
#include "platform/system/Paths.h"
#include "platform/testing/ModalScript.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/CommandServices.h"
#include "shell/DrawingWnd.h"
#include "shell/StructCommand.h"
#include "shell/WindowCommand.h"
#include "tests/program/ProgramFixture.h"
#include "ui/OrvToolBar.h"
#include "shell/OrvApp.h"

namespace orv::testing {
namespace {

constexpr UINT kWiring3DCategory = 15021;  // "3D"
constexpr int kWiringFileBox = 0x480;      // the file dialog's name box
constexpr UINT kWiringCopy = 12490;        // "COPY"
constexpr UINT kWiringLines = 12930;       // "LINE MULTI"

// A command as a person meets it, with where it stands.
struct ReachableCommand {
  UINT id;
  std::string place;
};

void CollectMenu(HMENU menu, const std::string& place, std::vector<ReachableCommand>& out) {
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[128] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      CollectMenu(sub, place + " > " + text, out);
      continue;
    }
    const UINT id = ::GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1)) out.push_back({id, place + " > " + text});
  }
}

// The buttons of a toolbar resource (separators and fields left out).
std::vector<UINT> ToolbarResourceCommands(UINT id) {
  std::vector<UINT> commands;
  HRSRC info = ::FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
  if (!info) return commands;
  const auto* data = static_cast<const uint8_t*>(::LockResource(::LoadResource(nullptr, info)));
  const DWORD size = ::SizeofResource(nullptr, info);
  if (!data || size < 8) return commands;
  auto word = [data](int i) { return static_cast<UINT>(data[2 * i] | (data[2 * i + 1] << 8)); };
  for (UINT i = 0; i < word(3) && 8 + 2 * i < size; ++i)
    if (const UINT command = word(4 + static_cast<int>(i)); command != 0) commands.push_back(command);
  return commands;
}

// The toolbar's fields (the layer list, the text boxes) are controls that hand their text on, not commands.
bool IsToolbarField(UINT id) { return id >= 17000 && id <= 17099; }

// A command state that remembers what the update asked for.
class CWiringCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    CCmdUI::Enable(on);
  }
  bool enabled = false;
};

// The states in which a command works that a project just opened, with its base storey's plan active, may not be in.
enum class Waits {
  ForFloorPlanMode,  // the storey plan in the floor plan mode: the foundations and what stands on them
  ForFormworkMode,   // the storey plan in the formwork plan mode: the slabs' loads and forces, the formwork section
  ForSelection,      // objects selected in the active drawing window
  ForCopiedObjects,  // objects in the copy buffer
  ForFreeDrawing,    // a free drawing window active
  ForLocalUndo,      // a running command with a step to take back
  ForResultWindow,   // a render result window with a picture active
};

const std::map<UINT, Waits> kWaiting = {
    {11810, Waits::ForFloorPlanMode},  // "T&ekil temel deplasmanları"
    {12690, Waits::ForFloorPlanMode},  // the strip foundation
    {12710, Waits::ForFloorPlanMode},  // "Tekil Temel Çiz"
    {13350, Waits::ForFloorPlanMode},  // "Temel Aplikas&yon Planı Kesidi"
    {13750, Waits::ForFloorPlanMode},  // "Sür&ekli Temel Kaçıklıkları"
    {14170, Waits::ForFloorPlanMode},  // "Bağ Kirişi Çiz"
    {11820, Waits::ForFormworkMode},   // "K&iriş Yükleri"
    {11840, Waits::ForFormworkMode},   // "Dö&şeme kuvvetleri"
    {13340, Waits::ForFormworkMode},   // "K&alıp Planı Kesidi"
    {13090, Waits::ForSelection},      // "Ob&je Çoğalt"
    {12540, Waits::ForCopiedObjects},  // "PASTE"
    {13230, Waits::ForFreeDrawing},
    {13760, Waits::ForFreeDrawing},
    {11540, Waits::ForLocalUndo},     // "Lokal Undo"
    {11440, Waits::ForResultWindow},  // "B&MP Kaydet"
};

class CommandWiring : public ProgramTest {
 protected:
  // Every command of the main menu, of the three toolbars the frame shows and of the "3D" category.
  std::vector<ReachableCommand> Reachable() {
    std::vector<ReachableCommand> commands;
    HMENU menu = ::LoadMenuA(nullptr, MAKEINTRESOURCE(IDR_MENU_MAIN));
    EXPECT_NE(menu, nullptr);
    if (menu) {
      CollectMenu(menu, "menu", commands);
      ::DestroyMenu(menu);
    }
    for (UINT bar : {IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_DRAWING, IDR_TOOLBAR_SUPPORT}) {
      COrvToolBar* toolbar = frame_->GetToolbar(bar);
      EXPECT_NE(toolbar, nullptr) << bar;
      if (!toolbar) continue;
      for (int i = 0; i < toolbar->GetButtonCount(); ++i) {
        const COrvToolbarButton* button = toolbar->GetButton(i);
        if (!button || button->IsSeparator() || button->m_commandId == 0 || IsToolbarField(button->m_commandId))
          continue;
        commands.push_back({button->m_commandId, "toolbar " + std::to_string(bar) + " button " + std::to_string(i)});
      }
    }
    for (UINT id : ToolbarResourceCommands(kWiring3DCategory)) commands.push_back({id, "category 3D"});
    return commands;
  }

  // How the command reaches its handler: "provider", "command", "map", or empty for nowhere.
  std::string RouteOf(UINT id) {
    if (CStructCommand::FindItem(id)) return CStructCommand::IsProvided(id) ? "provider" : "";
    if (frame_->activeDrawingWindow) {
      const std::unique_ptr<CWindowCommand> command(CommandServices().CreateCommand(id, frame_->activeDrawingWindow));
      if (command) return "command";
    }
    // The active child, its view, the frame's own map and the application's, without the frame's families.
    AFX_CMDHANDLERINFO info{};
    if (frame_->CMDIFrameWnd::OnCmdMsg(id, static_cast<int>(CN_COMMAND), nullptr, &info)) return "map";
    return "";
  }

  bool Enabled(UINT id) {
    CWiringCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame_, TRUE);
    return state.enabled;
  }

  // The commands that wait for the state.
  static std::vector<UINT> WaitingFor(Waits state) {
    std::vector<UINT> ids;
    for (const auto& [id, waits] : kWaiting)
      if (waits == state) ids.push_back(id);
    return ids;
  }
  void ExpectEnabled(Waits state, bool enabled, const char* when) {
    for (UINT id : WaitingFor(state)) EXPECT_EQ(Enabled(id), enabled) << id << " " << when;
  }
  void ClickPlan(POINT at) {
    AdvanceClock(1000);
    Click(frame_->activeDrawingWindow->m_hWnd, at);
    Pump();
  }

  // A 4 x 3 picture in a BMP file, opened with "BMP Yükle" into a result window.
  CRenderFrame* OpenPicture() {
    const std::string host = ProgramPath("resim.bmp");
    {
      std::ofstream out(host, std::ios::binary);
      const uint8_t header[54] = {'B', 'M', 90, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 3, 0,
                                  0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 36, 0, 0, 0};
      out.write(reinterpret_cast<const char*>(header), sizeof header);
      for (int i = 0; i < 36; ++i) out.put(static_cast<char>(i * 7));
    }
    const std::string path = WindowsPathFromHost(host);
    ScriptModalDialog([path](HWND dialog) {
      ::SetDlgItemTextA(dialog, kWiringFileBox, path.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    frame_->SendMessage(WM_COMMAND, ID_LOAD_BITMAP, 0);
    Pump();
    EXPECT_EQ(PendingModalScripts(), 0u);
    return dynamic_cast<CRenderFrame*>(frame_->MDIGetActive());
  }
};

TEST_F(CommandWiring, EveryMenuItemAndToolbarButtonReachesItsHandlerAndWorksWithAProjectOpen) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  Pump();
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_NE(frame_->activeDrawingWindow, nullptr);
  ASSERT_EQ(frame_->activeDrawingWindow, project->GetStory(project->GetStoryCount() - 1)->GetWindow());
  ASSERT_EQ(frame_->MDIGetActive(), static_cast<CWnd*>(frame_->activeDrawingWindow));

  const std::vector<ReachableCommand> commands = Reachable();
  ASSERT_GT(commands.size(), 200u);
  std::map<UINT, std::string> places;
  for (const ReachableCommand& c : commands) places.emplace(c.id, c.place);
  // The lights and their settings stand on "&3 Boyut" beside the cameras, not only on the bar a light command shows.
  for (UINT light : {13480u, 13490u, 13500u, 13540u}) {
    const auto place = places.find(light);
    ASSERT_NE(place, places.end()) << light << " is out of reach";
    EXPECT_EQ(place->second.rfind("menu > &3 Boyut > ", 0), 0u) << light << " stands at " << place->second;
  }
  // Whether the command waits for a state the program is not in now.
  auto waitingNow = [&](UINT id) {
    const auto waiting = kWaiting.find(id);
    if (waiting == kWaiting.end()) return false;
    switch (waiting->second) {
      case Waits::ForFloorPlanMode:
        return project->m_workingMode != WORKING_MODE_FLOOR_PLAN;
      case Waits::ForFormworkMode:
        return project->m_workingMode != WORKING_MODE_CEILING;
      default:
        return true;
    }
  };
  for (const auto& [id, place] : places) {
    SCOPED_TRACE(std::to_string(id) + " (" + place + ")");
    // The result window's command has its handler only in a result window.
    if (id != ID_SAVE_BITMAP) {
      EXPECT_NE(RouteOf(id), "") << "reaches no handler";
    }
    EXPECT_EQ(Enabled(id), !waitingNow(id)) << (waitingNow(id) ? "enabled" : "disabled");
  }
  for (const auto& [id, waits] : kWaiting) EXPECT_EQ(places.count(id), 1u) << id << " is out of reach";
  // Only the active result window saves its picture.
  EXPECT_EQ(RouteOf(ID_SAVE_BITMAP), "");
  // The commands of the other working mode work there, and those of this one no more.
  project->m_workingMode = project->m_workingMode == WORKING_MODE_FLOOR_PLAN ? WORKING_MODE_CEILING
                                                                              : WORKING_MODE_FLOOR_PLAN;
  for (const auto& [id, waits] : kWaiting) {
    if (waits == Waits::ForFloorPlanMode || waits == Waits::ForFormworkMode) {
      EXPECT_EQ(Enabled(id), !waitingNow(id)) << id;
    }
  }
  CDrawingWnd* plan = frame_->activeDrawingWindow;

  CRenderFrame* picture = OpenPicture();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->m_bitmap, nullptr);
  EXPECT_EQ(RouteOf(ID_SAVE_BITMAP), "map");
  EXPECT_TRUE(Enabled(ID_SAVE_BITMAP));
  frame_->MDIActivate(plan);
  Pump();
  EXPECT_FALSE(Enabled(ID_SAVE_BITMAP));
}

// Each command that waits is enabled once the program is in the state it waits for, and not before: made as a
// person makes it, with the program's own commands and clicks in the plan.
TEST_F(CommandWiring, EachWaitingCommandIsEnabledInTheStateItWaitsFor) {
  frame_->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  Pump();
  CDrawingWnd* plan = frame_->activeDrawingWindow;
  ASSERT_NE(plan, nullptr);
  plan->MoveWindow(0, 0, 520, 380);
  Pump();
  plan->m_gridSnap = 0;
  plan->m_ortho = 0;
  for (Waits state : {Waits::ForSelection, Waits::ForCopiedObjects, Waits::ForFreeDrawing, Waits::ForLocalUndo})
    ExpectEnabled(state, false, "in a plan just opened");

  // A running line with a point taken can take the point back.
  frame_->SendMessage(WM_COMMAND, kWiringLines, 0);
  Pump();
  ASSERT_NE(plan->GetRunningCommand(), nullptr);
  EXPECT_STREQ(plan->GetRunningCommand()->GetName(), "LINE MULTI");
  ClickPlan({100, 100});
  ClickPlan({300, 200});
  ExpectEnabled(Waits::ForLocalUndo, true, "with the line's points taken");
  plan->SendMessage(WM_CHAR, VK_ESCAPE, 1);
  Pump();
  // The idle command runs again, with nothing to take back.
  ASSERT_NE(plan->GetRunningCommand(), nullptr);
  EXPECT_STREQ(plan->GetRunningCommand()->GetName(), "BASECLASS");
  ExpectEnabled(Waits::ForLocalUndo, false, "after the line");

  // The line selected.
  ExpectEnabled(Waits::ForSelection, false, "with nothing selected");
  frame_->SendMessage(WM_COMMAND, ID_SELECT_ALL, 0);
  Pump();
  ASSERT_GT(plan->GetSelectedCount(), 0);
  ExpectEnabled(Waits::ForSelection, true, "with the line selected");

  // Copied to the buffer at a base point.
  ExpectEnabled(Waits::ForCopiedObjects, false, "with the buffer empty");
  frame_->SendMessage(WM_COMMAND, kWiringCopy, 0);
  Pump();
  ClickPlan({200, 150});
  ASSERT_NE(app_->copyBuffer, nullptr);
  ASSERT_GT(app_->copyBuffer->GetCount(), 0);
  ExpectEnabled(Waits::ForCopiedObjects, true, "with the line in the buffer");

  // A free drawing window of its own.
  ExpectEnabled(Waits::ForFreeDrawing, false, "in the storey plan");
  frame_->SendMessage(WM_COMMAND, ID_NEW_DRAWING_WINDOW, 0);
  Pump();
  ASSERT_NE(frame_->activeDrawingWindow, plan);
  ExpectEnabled(Waits::ForFreeDrawing, true, "in a free drawing window");
  frame_->MDIActivate(plan);
  Pump();
  ExpectEnabled(Waits::ForFreeDrawing, false, "back in the storey plan");
}

}  // namespace
}  // namespace orv::testing
