// The main frame's project commands worked through the menu commands, the file dialogs and the message boxes: a new
// project, opening one from the preview dialog, a recent file or a drop, the four recent files, saving, GPD files,
// settings files, and the question before unsaved work goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/GeneralOptions.h"
#include "model/GpdFile.h"
#include "model/Node.h"
#include "model/NodeTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "model/UndoRecords.h"
#include "platform/system/Paths.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "shell/PreviewFileDlg.h"
#include "structure/Axis.h"
#include "structure/Beam.h"
#include "structure/Column.h"
#include "structure/SingleFooting.h"
#include "structure/Slab.h"
#include "structure/StripFoundation.h"
#include "structure/StructureLayerServices.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/shell/AppFixture.h"
#include "ui/CommandBarServices.h"
#include "ui/OrvToolbarCustomize.h"
#include "ui/ProjectPreview.h"
#include "ui/ShortcutTable.h"
#include "ui/ToolbarButton.h"

namespace {

using orv::testing::Bytes;
using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;
using orv::testing::ReadBytes;
using orv::testing::ScriptModalDialog;
using orv::testing::StreamBytes;

constexpr char kTitle[] = "orvSTATİK WPX 99";

// A child of the render kind that refuses to close, as a render window does when its save question is cancelled.
class CRefusingChild : public CChildFrame {
 public:
  CRefusingChild() { m_childKind = CHILD_KIND_RENDER; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_CLOSE) return CChildFrame::WindowProc(message, wParam, lParam);
    if (CMainFrame* frame = GetMainFrame()) frame->closeRefused = 1;
    return 0;
  }
  void PostNcDestroy() override { delete this; }
};

class ProjectCommands : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    AppTest::TearDown();
  }

  void Command(UINT id) {
    frame_->SendMessage(WM_COMMAND, id, 0);
    PumpUntilIdle();
  }
  // The next file dialog takes `path` as the user's choice, or is cancelled for an empty one.
  static void ChooseFile(const std::string& path) {
    ScriptModalDialog([path](HWND dialog) {
      if (path.empty()) {
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      ::SetDlgItemTextA(dialog, 1152, path.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  std::string WinPath(const std::string& name) const { return WindowsPathFromHost(ProgramPath(name)); }
  std::string Title() const {
    CString text;
    frame_->GetWindowText(text);
    return static_cast<LPCTSTR>(text);
  }
  static std::string Recent(int n) {
    return static_cast<LPCTSTR>(AfxGetApp()->GetProfileString("MRU", ("mru" + std::to_string(n)).c_str(), ""));
  }
  static void SetRecent(int n, const std::string& path) {
    AfxGetApp()->WriteProfileString("MRU", ("mru" + std::to_string(n)).c_str(), path.c_str());
  }
  // The texts of the recent-file items of the "&Proje" menu.
  std::vector<std::string> RecentItems() const {
    std::vector<std::string> texts;
    COrvMenuBar* bar = frame_->GetMenuBar();
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
      COrvToolbarButton* button = bar->GetButton(i);
      if (!button || button->m_text != "&Proje") continue;
      COrvToolbarButton* items[64];
      const int count = CommandBarServices().MenuButtonSubItems(button, items, 64);
      for (int k = 0; k < count; ++k)
        if (items[k]->m_commandId >= ID_FIRST_RECENT_FILE && items[k]->m_commandId <= ID_LAST_RECENT_FILE)
          texts.push_back(static_cast<LPCTSTR>(items[k]->m_text));
    }
    return texts;
  }
  // A new project with a second storey, both plans open, saved under `name`; the project stays open.
  std::string SaveTwoStoreyProject(const std::string& name) {
    Command(ID_NEW_PROJECT);
    CProject* project = GetOpenProject();
    CStory* upper = project->InsertStory(0, true);
    upper->SetName("1. KAT");
    // Both plans take the titles of the ceiling mode, as they have once the project is read back.
    project->ToggleWorkingMode();
    project->ToggleWorkingMode();
    upper->ShowPlanWindow(false);
    PumpUntilIdle();
    const std::string path = WinPath(name);
    ChooseFile(path);
    Command(ID_SAVE_PROJECT_AS);
    return path;
  }
  int OpenChildren() const { return frame_->childWindows.GetCount(); }
  // A member of the kind from (0, y) to (5, y), in the plan.
  static CBeam* AddMember(CDrawingWnd* plan, int32_t kind, int32_t subtype, double y) {
    auto* beam = new CBeam(plan, kind, subtype);
    beam->SetNodeXY(0, 0, y);
    beam->SetNodeXY(1, 5, y);
    beam->AssignHandle();
    beam->MakeLeftToRight();
    beam->AddToWindow(plan, 0);
    return beam;
  }
  static CStripFoundation* AddStrip(CDrawingWnd* plan, double y) {
    auto* strip = new CStripFoundation(plan, KIND_STRIP_FOUNDATION);
    strip->SetNodeXY(0, 0, y);
    strip->SetNodeXY(1, 5, y);
    strip->AssignHandle();
    strip->MakeLeftToRight();
    strip->AddToWindow(plan, 0);
    return strip;
  }
  // A floor slab over the triangle (0, 0), (5, 0), (5, 4), in the plan.
  static CSlab* AddSlab(CDrawingWnd* plan) {
    auto* slab = new CSlab(plan, SLAB_TYPE_FLOOR);
    slab->RemoveNodePoints(slab->GetPointCount());
    for (const Point2D& p : {Point2D{0, 0}, Point2D{5, 0}, Point2D{5, 4}}) slab->AppendNodePoint(p.x, p.y, 0);
    slab->AssignHandle();
    plan->GetObjectTable()->Add(slab);
    return slab;
  }
  // Writes the bytes as the file of the program folder and opens it by the command, the open dialog's or the GPD
  // one's, expecting the message that refuses it.
  void OpenRefused(const std::string& name, const Bytes& bytes, UINT command, const std::string& words) {
    orv::testing::WriteBytes(ProgramPath(name), bytes);
    ExpectMessageBox(IDOK, words);
    ChooseFile(WinPath(name));
    Command(command);
  }
  // The GPD text with its line `line` (without the line's end) replaced by `by`; unchanged, and a failure, where it
  // has no such line.
  static Bytes GpdLineReplaced(const Bytes& text, const std::string& line, const std::string& by) {
    Bytes edited = text;
    const auto where = edited.find(line + "\r\n");
    if (where == Bytes::npos) {
      ADD_FAILURE() << "no line " << line;
      return edited;
    }
    return edited.replace(where, line.size(), by);
  }
  Bytes SettingsBytes() const {
    return StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); });
  }
  // What a refused file must leave as it was: the open project with its two storeys and their plans, its change mark,
  // path and title, the file it was saved to, and the settings.
  struct Kept {
    CProject* project;
    std::string path, title, file;
    Bytes saved, settings;
  };
  Kept Keep(const std::string& file) const {
    CProject* project = GetOpenProject();
    return {project, project->m_path, Title(), file, ReadBytes(ProgramPath(file)), SettingsBytes()};
  }
  void ExpectKept(const Kept& kept) const {
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(GetOpenProject(), kept.project);
    EXPECT_EQ(kept.project->GetStoryCount(), 2);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_EQ(kept.project->m_modified, 1);
    EXPECT_EQ(kept.project->m_path, kept.path);
    EXPECT_EQ(Title(), kept.title);
    EXPECT_EQ(ReadBytes(ProgramPath(kept.file)), kept.saved);
    EXPECT_EQ(SettingsBytes(), kept.settings);
  }
  // The program's loop body, whose pre-translation feeds the tool tips.
  static void PumpThroughLoop() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    PumpUntilIdle();
  }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

TEST_F(ProjectCommands, ANewProjectHasTheGroundFloorOpenInTheCeilingModeAndTheTitleNamesIt) {
  Command(ID_NEW_PROJECT);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetStoryCount(), 1);
  EXPECT_STREQ(project->GetStory(0)->m_name, "ZEMİN KAT");
  EXPECT_DOUBLE_EQ(project->GetStory(0)->m_height, 2.8);
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  ASSERT_NE(plan, nullptr);
  EXPECT_NE(plan->m_hWnd, nullptr);
  EXPECT_EQ(project->m_workingMode, WORKING_MODE_CEILING);
  EXPECT_EQ(Title(), std::string(kTitle) + " - İSİMSİZ PROJE");
  EXPECT_EQ(project->m_modified, 0);
}

TEST_F(ProjectCommands, AProjectOpenedFromThePreviewDialogReopensItsWindowsAndHeadsTheRecentFiles) {
  const std::string path = SaveTwoStoreyProject("iki.prj");
  ASSERT_STREQ(GetOpenProject()->m_path, path.c_str());
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_EQ(Title(), kTitle);
  EXPECT_EQ(OpenChildren(), 0);

  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetStoryCount(), 2);
  EXPECT_NE(project->GetStory(0)->GetWindow()->m_hWnd, nullptr);
  EXPECT_NE(project->GetStory(1)->GetWindow()->m_hWnd, nullptr);
  EXPECT_EQ(OpenChildren(), 2);
  EXPECT_EQ(project->m_workingMode, WORKING_MODE_CEILING);
  // The title names the file the project came from, as it does once the project is saved.
  EXPECT_EQ(Title(), std::string(kTitle) + " - iki.prj - İSİMSİZ PROJE");
  EXPECT_EQ(Recent(1), path);
  // The menu shows the path on the disk; the registry keeps the program's form.
  EXPECT_EQ(RecentItems(), std::vector<std::string>{"&1  " + ProgramPath("iki.prj")});
  EXPECT_EQ(project->m_modified, 0);
}

TEST_F(ProjectCommands, ASavedProjectNamesThePlanWorkedInSoItsPreviewShowsItAndItIsActiveOnReopening) {
  const std::string path = SaveTwoStoreyProject("iki.prj");
  CDrawingWnd* upper = GetOpenProject()->GetStory(0)->GetWindow();
  ASSERT_EQ(frame_->activeDrawingWindow, upper);
  InstallPreviewWindowOps();
  ProjectPreviewRecord record;
  ASSERT_TRUE(RenderProjectPreview(path.c_str(), record, 120, 90)) << "the file names no window to picture";
  EXPECT_STREQ(record.title, "İSİMSİZ PROJE");
  GlobalFree(record.picture);

  Command(ID_CLOSE_PROJECT);
  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(frame_->activeDrawingWindow, GetOpenProject()->GetStory(0)->GetWindow());
  EXPECT_EQ(GetOpenProject()->m_activeWindowIndex, -1);
}

TEST_F(ProjectCommands, TheRecentFilesMoveAsTheyAreOpened) {
  const std::string path = SaveTwoStoreyProject("uc.prj");
  Command(ID_CLOSE_PROJECT);
  SetRecent(1, "C:\\a.prj");
  SetRecent(2, "C:\\b.prj");
  SetRecent(3, path);
  SetRecent(4, "C:\\d.prj");
  Command(ID_FIRST_RECENT_FILE + 2);
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(Recent(1), path);
  EXPECT_EQ(Recent(2), "C:\\a.prj");
  EXPECT_EQ(Recent(3), "C:\\b.prj");
  EXPECT_EQ(Recent(4), "C:\\d.prj");
  EXPECT_EQ(RecentItems().size(), 4u);

  // The same path in other letters keeps the four and takes the new spelling. Only the file name changes case:
  // the comparison follows the Turkish letters, where "i" and "I" are two letters, and the test folder's random
  // name may hold either.
  std::string upper = path;
  upper.replace(upper.size() - 6, 6, "UC.PRJ");
  UpdateMruList(frame_, upper.c_str());
  EXPECT_EQ(Recent(1), upper);
  EXPECT_EQ(Recent(2), "C:\\a.prj");
  EXPECT_EQ(Recent(4), "C:\\d.prj");
  // A new path pushes the oldest out.
  UpdateMruList(frame_, "C:\\e.prj");
  EXPECT_EQ(Recent(1), "C:\\e.prj");
  EXPECT_EQ(Recent(2), upper);
  EXPECT_EQ(Recent(4), "C:\\b.prj");
  EXPECT_EQ(RecentItems().front(), "&1  /e.prj");
}

TEST_F(ProjectCommands, AMissingRecentFileIsToldAndOpensNothing) {
  SetRecent(1, WinPath("yok.prj"));
  ExpectMessageBox(IDOK, ProgramPath("yok.prj") + " Bulunamadı.");
  Command(ID_FIRST_RECENT_FILE);
  EXPECT_EQ(GetOpenProject(), nullptr);
}

TEST_F(ProjectCommands, ADroppedFileOpensOnlyWithTheLowerCaseExtension) {
  const std::string path = SaveTwoStoreyProject("birak.prj");
  Command(ID_CLOSE_PROJECT);
  std::filesystem::copy_file(ProgramPath("birak.prj"), ProgramPath("BIRAK.PRJ"));
  ExpectMessageBox(IDOK, "Dosya formatı tanınamadı.");
  orv::testing::DropFiles(frame_->m_hWnd, POINT{300, 300}, {ProgramPath("BIRAK.PRJ")});
  PumpUntilIdle();
  EXPECT_EQ(GetOpenProject(), nullptr);
  orv::testing::DropFiles(frame_->m_hWnd, POINT{300, 300}, {ProgramPath("birak.prj")});
  PumpUntilIdle();
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(GetOpenProject()->GetStoryCount(), 2);
  EXPECT_EQ(Recent(1), GetOpenProject()->m_path);
  EXPECT_NE(Recent(1).find("birak.prj"), std::string::npos) << path;
}

TEST_F(ProjectCommands, AChildThatRefusesToCloseKeepsTheProject) {
  Command(ID_NEW_PROJECT);
  CProject* project = GetOpenProject();
  auto* child = new CRefusingChild;
  ASSERT_TRUE(
      child->Create(nullptr, "Render", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame_));
  PumpUntilIdle();
  Command(ID_NEW_PROJECT);
  EXPECT_EQ(GetOpenProject(), project);
  EXPECT_NE(project->GetStory(0)->GetWindow()->m_hWnd, nullptr);
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), project);
  child->DestroyWindow();
}

TEST_F(ProjectCommands, AMenuResetListsTheRecentFilesAgain) {
  SetRecent(1, "C:\\a.prj");
  SetRecent(2, "C:\\b.prj");
  UpdateMruList(frame_, "");
  ASSERT_EQ(RecentItems(), (std::vector<std::string>{"&1  /a.prj", "&2  /b.prj"}));
  Command(ID_CUSTOMIZE);
  ASSERT_NE(g_customizeSheet, nullptr);
  g_customizeSheet->SetActivePage(1);
  PumpUntilIdle();
  ExpectMessageBox(IDYES, "Menü'yü gerçekten sıfırlamak istiyor musunuz?");
  g_customizeSheet->GetActivePage()->SendMessage(WM_COMMAND, IDC_TOOLBARS_RESET_MENU, 0);
  PumpUntilIdle();
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1  /a.prj", "&2  /b.prj"}));
  g_customizeSheet->DestroyWindow();
  PumpUntilIdle();
}

// Saving

TEST_F(ProjectCommands, SavedFilesReopenToTheSameProjectBytes) {
  const std::string first = SaveTwoStoreyProject("bir.prj");
  Command(ID_CLOSE_PROJECT);
  ChooseFile(first);
  Command(ID_OPEN_PROJECT);
  ASSERT_NE(GetOpenProject(), nullptr);
  const std::string second = WinPath("iki.prj");
  ChooseFile(second);
  Command(ID_SAVE_PROJECT_AS);
  EXPECT_STREQ(GetOpenProject()->m_path, second.c_str());
  // The new name heads the recent files: that is the file the work goes on in.
  EXPECT_EQ(Recent(1), second);
  EXPECT_EQ(Recent(2), first);
  EXPECT_EQ(ReadBytes(ProgramPath("iki.prj")), ReadBytes(ProgramPath("bir.prj")));
  // Saved in place, the file stays the same and the old one is kept as the backup.
  Command(ID_SAVE_PROJECT);
  EXPECT_EQ(ReadBytes(ProgramPath("iki.prj")), ReadBytes(ProgramPath("bir.prj")));
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("iki.bak")));
}

TEST_F(ProjectCommands, AFailedSaveIsToldAndKeepsThePathAndTitle) {
  const std::string path = SaveTwoStoreyProject("eski.prj");
  const std::string title = Title();
  const Bytes old = ReadBytes(ProgramPath("eski.prj"));
  GetOpenProject()->m_modified = 1;
  {
    orv::testing::FileSizeLimit limit(1024);
    ExpectMessageBox(IDOK, "Dosya " + ProgramPath("eski.prj") + "\nyazılamadı.");
    Command(ID_SAVE_PROJECT);
    ChooseFile(WinPath("yeni.prj"));
    ExpectMessageBox(IDOK, "Dosya " + ProgramPath("yeni.prj") + "\nyazılamadı.");
    Command(ID_SAVE_PROJECT_AS);
  }
  EXPECT_STREQ(GetOpenProject()->m_path, path.c_str());
  EXPECT_EQ(Title(), title);
  EXPECT_EQ(Recent(1), path) << "a name the project could not be saved under is no recent file";
  EXPECT_EQ(ReadBytes(ProgramPath("eski.prj")), old);
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("yeni.prj")));
  EXPECT_EQ(GetOpenProject()->m_modified, 1);
}

TEST_F(ProjectCommands, AGpdFileWrittenIsReadBack) {
  SaveTwoStoreyProject("gpd.prj");
  GetOpenProject()->GetStory(0)->SetName("ÇATI");
  ChooseFile(WinPath("proje.gpd"));
  Command(ID_SAVE_GPD);
  ASSERT_TRUE(std::filesystem::exists(ProgramPath("proje.gpd")));
  // The renamed storey is in the GPD file only: the project asks before it goes.
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  Command(ID_CLOSE_PROJECT);
  ChooseFile(WinPath("proje.gpd"));
  Command(ID_LOAD_GPD);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetStoryCount(), 2);
  EXPECT_STREQ(project->GetStory(0)->m_name, "ÇATI");
  EXPECT_STREQ(project->GetStory(1)->m_name, "ZEMİN KAT");
  EXPECT_EQ(Title(), std::string(kTitle) + " - İSİMSİZ PROJE");
}

TEST_F(ProjectCommands, ABrokenGpdFileKeepsTheOpenProjectAndItsWindows) {
  SaveTwoStoreyProject("gpd.prj");
  ChooseFile(WinPath("tam.gpd"));
  Command(ID_SAVE_GPD);
  const Bytes whole = ReadBytes(ProgramPath("tam.gpd"));
  orv::testing::WriteBytes(ProgramPath("kisa.gpd"), whole.substr(0, whole.size() / 2));
  orv::testing::WriteBytes(ProgramPath("bas.gpd"), "GPD1" + whole.substr(4));
  CProject* project = GetOpenProject();
  const std::string title = Title();
  for (const char* name : {"kisa.gpd", "bas.gpd"}) {
    SCOPED_TRACE(name);
    ChooseFile(WinPath(name));
    ExpectMessageBox(IDOK, "Dosya " + ProgramPath(name) + "\n");
    Command(ID_LOAD_GPD);
    EXPECT_EQ(GetOpenProject(), project);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_EQ(Title(), title);
  }
}

TEST_F(ProjectCommands, ADamagedProjectFileIsRefusedBeforeTheOpenProjectIsTouched) {
  const std::string path = SaveTwoStoreyProject("tam.prj");
  const Bytes whole = ReadBytes(ProgramPath("tam.prj"));
  Bytes flipped = whole;
  for (size_t i = flipped.size() / 3; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(~flipped[i]);
  orv::testing::WriteBytes(ProgramPath("kisa.prj"), whole.substr(0, whole.size() * 2 / 3));
  orv::testing::WriteBytes(ProgramPath("bozuk.prj"), flipped);
  // The open project has a change of its own, which a refused file must neither save nor ask about.
  CProject* project = GetOpenProject();
  project->m_modified = 1;
  const std::string title = Title();
  const Bytes settings = StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); });
  for (const char* name : {"kisa.prj", "bozuk.prj"}) {
    SCOPED_TRACE(name);
    const std::string shown = std::filesystem::canonical(ProgramFolder()).string() + "/" + name;
    const auto asUser = [&] { ExpectMessageBox(IDOK, "Dosya " + shown + "\ntanınamayan bir formatta, okunamıyor."); };
    // From the open dialog, the recent files and a drop alike.
    asUser();
    ChooseFile(WinPath(name));
    Command(ID_OPEN_PROJECT);
    asUser();
    SetRecent(1, WinPath(name));
    Command(ID_FIRST_RECENT_FILE);
    asUser();
    orv::testing::DropFiles(frame_->m_hWnd, POINT{300, 300}, {ProgramPath(name)});
    PumpUntilIdle();
    EXPECT_EQ(GetOpenProject(), project);
    EXPECT_EQ(project->GetStoryCount(), 2);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_NE(project->GetStory(1)->GetWindow()->m_hWnd, nullptr);
    EXPECT_EQ(project->m_modified, 1);
    EXPECT_STREQ(project->m_path, path.c_str());
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); }), settings);
  }
  // A sound file still opens after the question about the change.
  ExpectMessageBox(IDNO, "İSİMSİZ PROJE");
  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_NE(GetOpenProject(), project);
  EXPECT_EQ(GetOpenProject()->GetStoryCount(), 2);
}

// A node beyond the reach of the objects' numbers refuses the file with a message that names the storey and the
// node, and the open project stays as it was.
TEST_F(ProjectCommands, AFarNodeIsRefusedNamingItsStoreyAndNodeBeforeTheOpenProjectIsTouched) {
  SaveTwoStoreyProject("tam.prj");
  CProject* project = GetOpenProject();
  CStory* storey = nullptr;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (std::string(project->GetStory(i)->m_name) == "1. KAT") storey = project->GetStory(i);
  ASSERT_NE(storey, nullptr);
  CDrawingWnd* plan = storey->GetWindow();
  // A position found nowhere else in the file marks the node's place in it.
  constexpr double kMark = 2718.28125;
  auto* node = new CNode(plan, kMark, 3.25);
  node->SetId(project->TakeNextNodeId());
  plan->GetNodeTable()->Add(node);
  const std::string path = WinPath("tam.prj");
  Command(ID_SAVE_PROJECT);
  const Bytes whole = ReadBytes(ProgramPath("tam.prj"));
  size_t at = 0;
  while (at + 8 <= whole.size() && std::memcmp(whole.data() + at, &kMark, 8) != 0) ++at;
  ASSERT_LT(at + 8, whole.size());
  project->m_modified = 1;
  const std::string title = Title();
  const struct {
    double x;
    const char* shown;
  } cases[] = {{1e300, "1e+300"}, {NAN, "nan"}, {-10000000.5, "-10000000.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Bytes far = whole;
    std::memcpy(far.data() + at, &c.x, 8);
    orv::testing::WriteBytes(ProgramPath("uzak.prj"), far);
    const std::string shown = std::filesystem::canonical(ProgramFolder()).string() + "/uzak.prj";
    const std::string message = "Dosya " + shown + "\nbozuk: \"1. KAT\" katındaki " + std::to_string(node->GetId()) +
                                " numaralı düğümün yeri geçersiz (x = " + c.shown + ", y = 3.25), açılmadı.";
    ExpectMessageBox(IDOK, message);
    ChooseFile(WinPath("uzak.prj"));
    Command(ID_OPEN_PROJECT);
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_EQ(MessageBoxes().back().text, message);
    EXPECT_EQ(GetOpenProject(), project);
    EXPECT_EQ(project->GetStoryCount(), 2);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_EQ(project->m_modified, 1);
    EXPECT_STREQ(project->m_path, path.c_str());
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(plan->GetNodeTable()->FindNode(node->GetId()), node);
  }
}

// A column whose side lies outside what its dialog allows refuses the file with a message that names the storey, the
// record and the side; the open project, its file and the settings stay as they were.
TEST_F(ProjectCommands, AColumnSideItsDialogRefusesIsRefusedFromAFileNamingItsStoreyAndRecord) {
  InstallStructureLayerServices();
  SaveTwoStoreyProject("tam.prj");
  CProject* project = GetOpenProject();
  CStory* storey = nullptr;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i)
    if (std::string(project->GetStory(i)->m_name) == "1. KAT") storey = project->GetStory(i);
  ASSERT_NE(storey, nullptr);
  CDrawingWnd* plan = storey->GetWindow();
  // A side found nowhere else in the file marks the column's place in it.
  constexpr double kMark = 0.4321987;
  auto* column = new CColumn(plan);
  column->AddNodePoints(3);
  column->m_xLength = kMark;
  column->m_yLength = 0.4;
  column->m_deltaX = column->m_deltaY = 0.2;
  column->AssignHandle();
  column->m_anchor = column->m_origin = Point2D{1, 1};
  column->ConnectNodes();
  plan->GetObjectTable()->Add(column);
  column->FollowNodes();
  column->RebuildGeometry();
  const std::string path = WinPath("tam.prj");
  Command(ID_SAVE_PROJECT);
  const Bytes whole = ReadBytes(ProgramPath("tam.prj"));
  size_t at = 0;
  while (at + 8 <= whole.size() && std::memcmp(whole.data() + at, &kMark, 8) != 0) ++at;
  ASSERT_LT(at + 8, whole.size());
  project->m_modified = 1;
  const std::string title = Title();
  const Bytes settings = StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); });
  const struct {
    double side;
    const char* shown;
  } cases[] = {{-1e7, "-10000000"}, {1e7, "10000000"}, {1.1e-8, "1.1e-08"}, {0, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    Bytes damaged = whole;
    std::memcpy(damaged.data() + at, &c.side, 8);
    orv::testing::WriteBytes(ProgramPath("boy.prj"), damaged);
    const std::string shown = std::filesystem::canonical(ProgramFolder()).string() + "/boy.prj";
    const std::string message = "Dosya " + shown + "\nbozuk: \"1. KAT\" katındaki " +
                                std::to_string(column->GetHandle()) + " numaralı Kolon kaydında \"Boy X\" değeri " +
                                c.shown + "; 0.01 ile 10 arasında olmalı, açılmadı.";
    ExpectMessageBox(IDOK, message);
    ChooseFile(WinPath("boy.prj"));
    Command(ID_OPEN_PROJECT);
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_EQ(MessageBoxes().back().text, message);
    EXPECT_EQ(GetOpenProject(), project);
    EXPECT_EQ(project->GetStoryCount(), 2);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_EQ(project->m_modified, 1);
    EXPECT_STREQ(project->m_path, path.c_str());
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(plan->FindObject(column->GetHandle()), column);
    EXPECT_EQ(ReadBytes(ProgramPath("tam.prj")), whole);
    EXPECT_EQ(StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); }), settings);
  }
}

// A member's size outside what its sheet allows, from a project file or a GPD file alike, refuses the file with a
// message that names the storey, the record and the size; the open project, its file and the settings stay.
TEST_F(ProjectCommands, AMemberSizeItsSheetRefusesIsRefusedFromAProjectOrGpdFileNamingItsStoreyAndRecord) {
  InstallStructureLayerServices();
  SaveTwoStoreyProject("tam.prj");
  CProject* project = GetOpenProject();
  CStory* storey = project->GetStory(0);
  ASSERT_STREQ(storey->m_name, "1. KAT");
  CDrawingWnd* plan = storey->GetWindow();
  // Each size takes a number found nowhere else in the files, which marks its place in them.
  const auto member = [&](int32_t kind, int32_t subtype, double width, double height, double y) {
    CBeam* beam = AddMember(plan, kind, subtype, y);
    beam->m_thickness = width;
    beam->m_height = height;
    return beam->GetHandle();
  };
  const int32_t beam = member(KIND_BEAM, BEAM_SUBTYPE_BEAM, 0.2468135, 0.5, 0);
  const int32_t panel = member(KIND_BEAM, BEAM_SUBTYPE_PANEL, 0.2753186, 2.8, 2);
  const int32_t tieBeam = member(KIND_TIE_BEAM, BEAM_SUBTYPE_BEAM, 0.3, 0.6197531, 4);
  CSlab* slab = AddSlab(plan);
  slab->m_thickness = 0.1357924;
  auto* footing = new CSingleFooting(plan);
  footing->AddNodePoints(3);
  footing->m_heightBySide = 0.3579246;
  footing->AssignHandle();
  plan->GetObjectTable()->Add(footing);
  auto* polygon = new CColumn(plan);
  polygon->m_columnType = COLUMN_TYPE_POLYGON;
  polygon->AddNodePoints(4 - polygon->m_pointCount);
  polygon->m_polygon = {{0, 0}, {0.4681357, 0}, {0.4, 0.4}, {0, 0.4}};
  polygon->AssignHandle();
  polygon->m_anchor = polygon->m_origin = Point2D{1, 1};
  plan->GetObjectTable()->Add(polygon);
  polygon->UpdatePoints();
  CStripFoundation* strip = AddStrip(plan, 6);
  strip->m_thickness = 0.5792468;
  strip->m_upperH1 = 0.4135791;
  strip->m_elevation = -1.2345678;
  strip->m_bentUpAngle = 37.1234567;
  strip->m_bentUpShareMax = 0.4567891;
  Command(ID_SAVE_PROJECT);
  ChooseFile(WinPath("tam.gpd"));
  Command(ID_SAVE_GPD);
  const Bytes whole = ReadBytes(ProgramPath("tam.prj")), text = ReadBytes(ProgramPath("tam.gpd"));
  project->m_modified = 1;
  const Kept kept = Keep("tam.prj");
  const struct {
    const char* name;
    double mark;
    const char* key;  // the GPD key that holds it, if the GPD form has one
    double value;
    int32_t handle;
    const char* words;  // the record's kind and the size's words
  } cases[] = {
      {"a beam of no width", 0.2468135, "THICKNESS", 0, beam,
       "Kiriş kaydında \"Kiriş kalınlığı\" değeri 0; 0.01 ile 10 arasında olmalı"},
      {"a panel 40 m thick", 0.2753186, "THICKNESS", 40, panel,
       "Panel kaydında \"Panel kalınlığı\" değeri 40; 0.01 ile 10 arasında olmalı"},
      {"a tie beam of a negative depth", 0.6197531, "HEIGHT", -0.6, tieBeam,
       "Bağ Kirişi kaydında \"Bağ kirişi yüksekliği\" değeri -0.6; 0.01 ile 10 arasında olmalı"},
      {"a slab of a millimetre", 0.1357924, "THICKNESS", 0.001, slab->GetHandle(),
       "Döşeme kaydında \"Yükseklik\" değeri 0.001; 0.01 ile 10 arasında olmalı"},
      {"a footing 11 m high at its edge", 0.3579246, "HEIGHTBYSIDE", 11, footing->GetHandle(),
       "Tekil Temel kaydında \"Kenarda yükseklik\" değeri 11; 0 ile 10 arasında olmalı"},
      {"a polygon column 12 m across", 0.4681357, "POLDATAX1", 12, polygon->GetHandle(),
       "Kolon kaydında \"Boy X\" değeri 12; 0.01 ile 10 arasında olmalı"},
      {"a strip foundation of a negative stem", 0.5792468, "THICKNESS", -0.5, strip->GetHandle(),
       "S. Temel kaydında \"Kalınlık\" değeri -0.5; 0.01 ile 10 arasında olmalı"},
      {"a strip foundation's flange of no height at its edge", 0.4135791, "UPPERH1", 0, strip->GetHandle(),
       "S. Temel kaydında \"Üst H1\" değeri 0; 0.01 ile 10 arasında olmalı"},
      {"a strip foundation 150 m up", -1.2345678, "ELEVATION", 150, strip->GetHandle(),
       "S. Temel kaydında \"Kot\" değeri 150; -100 ile 100 arasında olmalı"},
      {"a strip foundation's bars bent upright", 37.1234567, nullptr, 90, strip->GetHandle(),
       "S. Temel kaydında \"Pilye açısı\" değeri 90; 1 ile 89 arasında olmalı"},
      {"a strip foundation bending up more than all its bars", 0.4567891, nullptr, 1.5, strip->GetHandle(),
       "S. Temel kaydında \"Pilye/Toplam max\" değeri 1.5; 0 ile 1 arasında olmalı"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string words =
        "\nbozuk: \"1. KAT\" katındaki " + std::to_string(c.handle) + " numaralı " + c.words + ", açılmadı.";
    // The project file, from the open dialog; the size wherever the record keeps it (a polygon's bounds too).
    Bytes damaged = whole;
    const std::string mark(reinterpret_cast<const char*>(&c.mark), 8);
    ASSERT_NE(damaged.find(mark), Bytes::npos);
    for (size_t at = damaged.find(mark); at != Bytes::npos; at = damaged.find(mark, at + 8))
      std::memcpy(damaged.data() + at, &c.value, 8);
    OpenRefused("boy.prj", damaged, ID_OPEN_PROJECT, words);
    // The GPD file, from its command.
    if (c.key) {
      const std::string key = std::string(c.key) + "=";
      OpenRefused("boy.gpd",
                  GpdLineReplaced(text, key + CGpdFile::FormatDouble(c.mark), key + CGpdFile::FormatDouble(c.value)),
                  ID_LOAD_GPD, words);
    }
    ExpectKept(kept);
    EXPECT_NE(plan->FindObject(c.handle), nullptr);
  }
  // The files as saved open.
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  ChooseFile(WinPath("tam.gpd"));
  Command(ID_LOAD_GPD);
  EXPECT_NE(GetOpenProject()->GetStory(0)->GetWindow()->FindObject(beam), nullptr);
}

// A slab's loads, a beam's wall load and bent-up bars and a member's end offset outside what their sheets allow, and
// the same settings of the records new members take theirs from, refuse a project or GPD file with a message that
// names the record; the open project, its file and the settings stay.
TEST_F(ProjectCommands, ALoadBentUpBarOrEndOffsetItsSheetRefusesIsRefusedFromAProjectOrGpdFileNamingTheRecord) {
  InstallStructureLayerServices();
  SaveTwoStoreyProject("yuk.prj");
  CProject* project = GetOpenProject();
  CStory* storey = project->GetStory(0);
  ASSERT_STREQ(storey->m_name, "1. KAT");
  CDrawingWnd* plan = storey->GetWindow();
  // Each value takes a number found nowhere else in the files, which marks its place in them; the slab's loads,
  // whole numbers, are found by the thickness the record keeps before them.
  CSlabSettings& slabDefaults = g_objectSettings->m_slab;
  slabDefaults.m_thickness = 0.1246813;
  slabDefaults.m_finishLoad = 137;
  slabDefaults.m_liveLoad = 351;
  CBeamSettings& beamDefaults = g_objectSettings->m_beam;
  beamDefaults.m_wallLoad = 1234.5678;
  beamDefaults.m_bentUpAngle = 41.2345678;
  beamDefaults.m_bentUpShareMin = 0.2345678;
  g_designSettings->m_project.m_continuityAngle = 12.3456789;
  CSlab* slab = AddSlab(plan);
  slab->m_liveLoad = 4321;
  slab->m_finishLoad = 8765;
  CBeam* beam = AddMember(plan, KIND_BEAM, BEAM_SUBTYPE_BEAM, 7);
  beam->m_wallLoad = 2468.1357;
  beam->m_bentUpAngle = 37.7654321;
  beam->m_bentUpRatioMin = 0.3;
  beam->m_bentUpRatioMax = 0.4567123;
  beam->m_endDelta[1][0] = 0.0123457;
  CStripFoundation* strip = AddStrip(plan, 9);
  strip->m_endDelta[0][1] = -0.0234568;
  Command(ID_SAVE_PROJECT);
  ChooseFile(WinPath("yuk.gpd"));
  Command(ID_SAVE_GPD);
  const Bytes whole = ReadBytes(ProgramPath("yuk.prj")), text = ReadBytes(ProgramPath("yuk.gpd"));
  project->m_modified = 1;
  const Kept kept = Keep("yuk.prj");
  const auto bytesOf = [](auto value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
  const auto slabLoads = [&](int32_t live, int32_t finish) { return bytesOf(live) + bytesOf(finish); };
  const auto pair = [](const char* key, double value) {
    return std::string(key) + "=" + CGpdFile::FormatDouble(value);
  };
  const auto named = [](int32_t handle, const char* kind, const char* label, const char* value, const char* range) {
    return "\nbozuk: \"1. KAT\" katındaki " + std::to_string(handle) + " numaralı " + kind + " kaydında \"" + label +
           "\" değeri " + value + "; " + range + " arasında olmalı, açılmadı.";
  };
  const auto setting = [](const char* label, const char* value, const char* range) {
    return std::string("\nbozuk: ayarlardaki \"") + label + "\" değeri " + value + "; " + range +
           " arasında olmalı, açılmadı.";
  };
  const struct {
    const char* name;
    std::string mark;      // the bytes the project file keeps the value in
    std::string replaced;  // and the bytes that replace them
    std::string gpdPair;   // the GPD file's line, where the GPD form carries the value
    std::string gpdReplaced;
    std::string words;
  } cases[] = {
      {"a slab's finish load below nothing", slabLoads(4321, 8765), slabLoads(4321, -200), "EXTRADEADLOAD=8765",
       "EXTRADEADLOAD=-200", named(slab->GetHandle(), "Döşeme", "Kaplama G", "-200", "0 ile 10000")},
      {"a slab's live load of 2^31-1", slabLoads(4321, 8765), slabLoads(2147483647, 8765), "LIVELOAD=4321",
       "LIVELOAD=2147483647", named(slab->GetHandle(), "Döşeme", "Q", "2147483647", "0 ile 10000")},
      {"a beam's wall load of a thousand tonnes a metre", bytesOf(2468.1357), bytesOf(1e6), "", "",
       named(beam->GetHandle(), "Kiriş", "Duvar yükü", "1000000", "0 ile 100000")},
      {"a beam's wall load below nothing", bytesOf(2468.1357), bytesOf(-325.0), pair("WALLLOAD", 2468.1357),
       pair("WALLLOAD", -325), named(beam->GetHandle(), "Kiriş", "Duvar yükü", "-325", "0 ile 100000")},
      {"a beam's bars bent up by nothing", bytesOf(37.7654321), bytesOf(0.0001), "", "",
       named(beam->GetHandle(), "Kiriş", "Pilye açısı", "0.0001", "1 ile 89")},
      {"a beam bending up more than all its bars", bytesOf(0.4567123), bytesOf(1.5), "", "",
       named(beam->GetHandle(), "Kiriş", "Pilye/Toplam max", "1.5", "0 ile 1")},
      {"a beam's end 10000 km off its node", bytesOf(0.0123457), bytesOf(1e7), pair("DELTAX1", 0.0123457),
       pair("DELTAX1", 1e7), named(beam->GetHandle(), "Kiriş", "DELTAX1", "10000000", "-100 ile 100")},
      {"a strip foundation's end 101 m off its node", bytesOf(-0.0234568), bytesOf(-101.0), pair("DELTAY0", -0.0234568),
       pair("DELTAY0", -101), named(strip->GetHandle(), "S. Temel", "DELTAY0", "-101", "-100 ile 100")},
      // The records new members take their values from, which the project file keeps and the GPD file does not.
      {"new slabs' finish load below nothing", bytesOf(0.1246813) + bytesOf(0.0) + bytesOf(0) + bytesOf(137),
       bytesOf(0.1246813) + bytesOf(0.0) + bytesOf(0) + bytesOf(-200), "", "",
       setting("Kaplama G", "-200", "0 ile 10000")},
      {"new slabs' live load of 1e6", bytesOf(137) + bytesOf(0) + bytesOf(351),
       bytesOf(137) + bytesOf(0) + bytesOf(1000000), "", "", setting("Q", "1000000", "0 ile 10000")},
      {"new beams' wall load of 1e308", bytesOf(1234.5678), bytesOf(1e308), "", "",
       setting("Duvar yükü", "1e+308", "0 ile 100000")},
      {"new beams' bars bent upright", bytesOf(41.2345678), bytesOf(90.0), "", "",
       setting("Pilye açısı", "90", "1 ile 89")},
      {"new beams' least bent-up share below nothing", bytesOf(0.2345678), bytesOf(-0.3), "", "",
       setting("Pilye/Toplam min", "-0.3", "0 ile 1")},
      {"a continuity angle of 60", bytesOf(12.3456789), bytesOf(60.0), "", "",
       setting("Arasındaki açı", "60", "0 ile 45")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The project file, from the open dialog; the value where the file keeps it, once.
    Bytes damaged = whole;
    const size_t at = damaged.find(c.mark);
    ASSERT_NE(at, Bytes::npos);
    ASSERT_EQ(damaged.find(c.mark, at + 1), Bytes::npos);
    damaged.replace(at, c.mark.size(), c.replaced);
    OpenRefused("bozukyuk.prj", damaged, ID_OPEN_PROJECT, c.words);
    // The GPD file, from its command.
    if (!c.gpdPair.empty())
      OpenRefused("bozukyuk.gpd", GpdLineReplaced(text, c.gpdPair, c.gpdReplaced), ID_LOAD_GPD, c.words);
    ExpectKept(kept);
    EXPECT_EQ(plan->FindObject(beam->GetHandle()), beam);
    EXPECT_EQ(slab->m_liveLoad, 4321);
    EXPECT_EQ(beam->m_endDelta[1][0], 0.0123457);
    EXPECT_EQ(g_designSettings->m_project.m_continuityAngle, 12.3456789);
  }
  // The files as saved open.
  const int32_t beamHandle = beam->GetHandle();
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  ChooseFile(WinPath("yuk.gpd"));
  Command(ID_LOAD_GPD);
  CDrawObject* read = GetOpenProject()->GetStory(0)->GetWindow()->FindObject(beamHandle);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_endDelta[1][0], 0.0123457);
  ChooseFile(WinPath("yuk.prj"));
  Command(ID_OPEN_PROJECT);
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(g_designSettings->m_project.m_continuityAngle, 12.3456789);
}

// A storey's level or height that "Kat Genel" refuses, from a project file or a GPD file alike, refuses the file with
// a message that names the storey and the value; the open project, its file and the settings stay.
TEST_F(ProjectCommands, AStoreyLevelOrHeightKatGenelRefusesIsRefusedFromAProjectOrGpdFileNamingTheStorey) {
  SaveTwoStoreyProject("kat.prj");
  CProject* project = GetOpenProject();
  CStory* upper = project->GetStory(0);
  CStory* base = project->GetStory(1);
  ASSERT_STREQ(upper->m_name, "1. KAT");
  ASSERT_STREQ(base->m_name, "ZEMİN KAT");
  // Each value takes a number found nowhere else in the files, which marks its place in them.
  constexpr double kLevelMark = -1.1234567, kHeightMark = 3.1234567;
  base->m_elevation = kLevelMark;
  ASSERT_TRUE(upper->SetHeight(kHeightMark));
  project->RecomputeElevations();
  Command(ID_SAVE_PROJECT);
  ChooseFile(WinPath("kat.gpd"));
  Command(ID_SAVE_GPD);
  const Bytes whole = ReadBytes(ProgramPath("kat.prj")), text = ReadBytes(ProgramPath("kat.gpd"));
  project->m_modified = 1;
  const std::string path = project->m_path, title = Title();
  const Bytes settings = StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); });
  const struct {
    const char* name;
    double mark;
    const char* key;  // the GPD key that holds it
    double value;
    const char* gpdValue;
    const char* words;  // the storey and the value's words
  } cases[] = {
      {"a storey of no height", kHeightMark, "HEIGHT", 0, "0",
       "\"1. KAT\" katındaki \"Yükseklik\" değeri 0; 0.01 ile 100 arasında olmalı"},
      {"a storey of a negative height", kHeightMark, "HEIGHT", -3, "-3",
       "\"1. KAT\" katındaki \"Yükseklik\" değeri -3; 0.01 ile 100 arasında olmalı"},
      {"a storey 150 m high", kHeightMark, "HEIGHT", 150, "150",
       "\"1. KAT\" katındaki \"Yükseklik\" değeri 150; 0.01 ile 100 arasında olmalı"},
      {"a storey far beyond any building", kHeightMark, "HEIGHT", 1e300, "1e300",
       "\"1. KAT\" katındaki \"Yükseklik\" değeri 1e+300; 0.01 ile 100 arasında olmalı"},
      {"a ground floor 2 km down", kLevelMark, "ELEVATION", -2000, "-2000",
       "\"ZEMİN KAT\" katındaki \"Kot\" değeri -2000; -1000 ile 1000 arasında olmalı"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string words = std::string("\nbozuk: ") + c.words + ", açılmadı.";
    // The project file, from the open dialog.
    Bytes damaged = whole;
    const std::string mark(reinterpret_cast<const char*>(&c.mark), 8);
    const size_t at = damaged.find(mark);
    ASSERT_NE(at, Bytes::npos);
    ASSERT_EQ(damaged.find(mark, at + 8), Bytes::npos);
    std::memcpy(damaged.data() + at, &c.value, 8);
    orv::testing::WriteBytes(ProgramPath("bozukkat.prj"), damaged);
    ExpectMessageBox(IDOK, words);
    ChooseFile(WinPath("bozukkat.prj"));
    Command(ID_OPEN_PROJECT);
    // The GPD file, from its command.
    Bytes edited = text;
    const std::string pair = std::string(c.key) + "=" + CGpdFile::FormatDouble(c.mark) + "\r\n";
    const auto where = edited.find(pair);
    ASSERT_NE(where, Bytes::npos) << pair;
    edited.replace(where, pair.size(), std::string(c.key) + "=" + c.gpdValue + "\r\n");
    orv::testing::WriteBytes(ProgramPath("bozukkat.gpd"), edited);
    ExpectMessageBox(IDOK, words);
    ChooseFile(WinPath("bozukkat.gpd"));
    Command(ID_LOAD_GPD);
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    EXPECT_EQ(GetOpenProject(), project);
    ASSERT_EQ(project->GetStoryCount(), 2);
    EXPECT_EQ(project->GetStory(0), upper);
    EXPECT_EQ(upper->m_height, kHeightMark);
    EXPECT_EQ(base->m_elevation, kLevelMark);
    EXPECT_EQ(OpenChildren(), 2);
    EXPECT_EQ(project->m_modified, 1);
    EXPECT_EQ(project->m_path, path);
    EXPECT_EQ(Title(), title);
    EXPECT_EQ(ReadBytes(ProgramPath("kat.prj")), whole);
    EXPECT_EQ(StreamBytes(ProgramFolder(), [](CBinaryFile& s) { g_objectSettings->Save(s); }), settings);
  }
  // The files as saved open.
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  ChooseFile(WinPath("kat.gpd"));
  Command(ID_LOAD_GPD);
  EXPECT_EQ(GetOpenProject()->GetStory(0)->m_height, kHeightMark);
  ChooseFile(WinPath("kat.prj"));
  Command(ID_OPEN_PROJECT);
  ASSERT_NE(GetOpenProject(), nullptr);
  ASSERT_EQ(GetOpenProject()->GetStoryCount(), 2);
  EXPECT_EQ(GetOpenProject()->GetStory(1)->m_elevation, kLevelMark);
}

TEST_F(ProjectCommands, AMessageNamesTheFileByItsPathOnTheDisk) {
  // The recent files list keeps the program's form; the menu and the message show the disk's.
  SetRecent(1, WinPath("RUD\\..\\yok.prj"));
  UpdateMruList(frame_, "");
  const std::string shown = std::filesystem::canonical(ProgramFolder()).string() + "/yok.prj";
  EXPECT_EQ(RecentItems(), std::vector<std::string>{"&1  " + shown});
  ExpectMessageBox(IDOK, shown + " Bulunamadı.");
  Command(ID_FIRST_RECENT_FILE);
  EXPECT_EQ(Recent(1), WinPath("RUD\\..\\yok.prj"));
  for (const auto& box : MessageBoxes()) EXPECT_EQ(box.text.find('\\'), std::string::npos) << box.text;
}

TEST_F(ProjectCommands, ClosingTheProjectClearsThePromptAndHidesTheToolTip) {
  Command(ID_NEW_PROJECT);
  CDrawingWnd* plan = GetOpenProject()->GetStory(0)->GetWindow();
  plan->ShowPromptId(IDS_PROMPT_COLUMN_FINISH);
  CString prompt;
  frame_->GetStatusBar()->GetPaneText(1, prompt);
  ASSERT_STREQ(static_cast<LPCTSTR>(prompt), "Kolonu son haline getirin.");
  // The tip of a toolbar button the mouse rests on.
  COrvToolBar* bar = nullptr;
  for (UINT id : CMainFrame::kToolbarIds) {
    COrvToolBar* candidate = frame_->GetToolbar(id);
    if (candidate && candidate->IsWindowVisible() && candidate->GetButtonCount() > 0) {
      bar = candidate;
      break;
    }
  }
  ASSERT_NE(bar, nullptr);
  RECT item;
  bar->GetItemRect(0, &item);
  orv::testing::MoveMouse(bar->m_hWnd, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  PumpThroughLoop();
  orv::platform::AdvanceVirtualClock(600);
  PumpThroughLoop();
  const HWND tip = ::FindWindowA(TOOLTIPS_CLASS, nullptr);
  ASSERT_NE(tip, nullptr);
  ASSERT_TRUE(::IsWindowVisible(tip));

  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), nullptr);
  frame_->GetStatusBar()->GetPaneText(1, prompt);
  EXPECT_STREQ(static_cast<LPCTSTR>(prompt), "");
  EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(ProjectCommands, SettingsFilesAreSavedAndLoadedAndAForeignFileChangesNothing) {
  g_generalOptions->m_autosaveMinutes = 9;
  ChooseFile(WinPath("benim.set"));
  Command(ID_SAVE_SETTINGS);
  g_generalOptions->m_autosaveMinutes = 3;
  ChooseFile(WinPath("benim.set"));
  ExpectMessageBox(IDOK, "Ayarlar " + ProgramPath("benim.set") + " \nDosyasından yüklendi.");
  Command(ID_LOAD_SETTINGS);
  EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 9);

  SaveTwoStoreyProject("baska.prj");
  g_generalOptions->m_autosaveMinutes = 5;
  ChooseFile(WinPath("baska.prj"));
  ExpectMessageBox(IDOK, "tanınamayan");
  Command(ID_LOAD_SETTINGS);
  EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 5);
}

// The previous generation's files

TEST_F(ProjectCommands, TheOrv6ImportAsksThenReadsTheFilesOfTheProgramFolderIntoRealMembers) {
  // The program's own classes of axes, columns and beams.
  InstallStructureLayerServices();
  using orv::testing::WriteFileText;
  WriteFileText(ProgramPath("_kot.txt"), "3.0\n6.0\n");
  WriteFileText(ProgramPath("_aks.txt"), "A,,0,2,0,0,0,0,0\nB,,0,2,0,5,0,5,10\n1,,0,1,0,0,0,0,0\n");
  WriteFileText(ProgramPath("_kolon.txt"), "S1,40,40,0,1,0,0,0,0,0,0,A,1,20,20\nS2,40,40,0,1,0,0,0,0,0,0,B,1,20,20\n");
  WriteFileText(ProgramPath("_kiris.txt"), orv::testing::Orv6BeamLine("K1", "1", "0", "25", "S1", "S2", "1"));

  ExpectMessageBox(IDNO, "Orv6'dan oku komutunu geri alamazsınız. \nDevam etmek istiyor musunuz ?");
  Command(ID_IMPORT_ORV6);
  EXPECT_EQ(GetOpenProject(), nullptr);

  ExpectMessageBox(IDYES, "Orv6'dan oku komutunu geri alamazsınız.");
  Command(ID_IMPORT_ORV6);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetStoryCount(), 2);
  int axes = 0, columns = 0, beams = 0;
  CObjectSet* set = project->GetStory(1)->GetWindow()->GetObjectTable();
  CObjectSetNode* node = set->GetFirstNode();
  for (int32_t n = set->GetCount(); n > 0; --n, node = node->next) {
    auto* object = static_cast<CDrawObject*>(node->item);
    if (dynamic_cast<CAxis*>(object)) ++axes;
    if (dynamic_cast<CColumn*>(object)) ++columns;
    if (auto* beam = dynamic_cast<CBeam*>(object)) {
      ++beams;
      EXPECT_STREQ(beam->m_entityId, "K1");
    }
  }
  EXPECT_EQ(axes, 3);
  EXPECT_EQ(columns, 2);
  EXPECT_EQ(beams, 1);
  // Every storey's contour is the rectangle around its columns, the beam lying between their faces.
  int contours = 0;
  for (int32_t i = 0; i < project->GetStoryCount(); ++i) {
    CDrawingWnd* plan = project->GetStory(i)->GetWindow();
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    CObjectSet* objects = plan->GetObjectTable();
    CObjectSetNode* item = objects->GetFirstNode();
    for (int32_t n = objects->GetCount(); n > 0; --n, item = item->next)
      if (auto* column = dynamic_cast<CColumn*>(static_cast<CDrawObject*>(item->item))) {
        minX = std::min(minX, column->m_extents.minX);
        minY = std::min(minY, column->m_extents.minY);
        maxX = std::max(maxX, column->m_extents.maxX);
        maxY = std::max(maxY, column->m_extents.maxY);
      }
    if (minX > maxX) continue;  // the columns' storey numbers name only the upper storey
    ++contours;
    std::vector<Point2D> contour;
    plan->ExchangeContour(contour);
    std::vector<Point2D> copy = contour;
    plan->ExchangeContour(contour);
    const Point2D expected[] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    ASSERT_EQ(copy.size(), 4u) << "storey " << i;
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(copy[k].x, expected[k].x, 1e-9) << "storey " << i << " corner " << k;
      EXPECT_NEAR(copy[k].y, expected[k].y, 1e-9) << "storey " << i << " corner " << k;
    }
  }
  EXPECT_EQ(contours, 1);
  // The members go while their classes are still known; the project read in was never saved.
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), nullptr);
  RemoveStructureLayerServices();
}

// The question before unsaved work goes

TEST_F(ProjectCommands, AModifiedProjectAsksBeforeANewProjectAndCancelKeepsIt) {
  Command(ID_NEW_PROJECT);
  CProject* project = GetOpenProject();
  const std::string title = Title();
  project->m_modified = 1;
  ExpectMessageBox(IDCANCEL, "İSİMSİZ PROJE \n Kaydedilsin mi?");
  Command(ID_NEW_PROJECT);
  EXPECT_EQ(GetOpenProject(), project);
  EXPECT_EQ(OpenChildren(), 1);
  EXPECT_EQ(Title(), title);
  ASSERT_FALSE(MessageBoxes().empty());
  EXPECT_EQ(MessageBoxes().back().type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION));

  // No throws it away.
  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  Command(ID_NEW_PROJECT);
  EXPECT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(GetOpenProject()->m_modified, 0);
  // Unchanged, nothing is asked.
  Command(ID_NEW_PROJECT);
}

TEST_F(ProjectCommands, YesSavesAndGoesOnAndASavedProjectAsksNothing) {
  const std::string path = SaveTwoStoreyProject("evet.prj");
  SetRecent(1, path);
  CProject* project = GetOpenProject();
  EXPECT_EQ(project->m_modified, 0);
  project->GetStory(0)->SetName("DEĞİŞTİ");
  project->m_modified = 1;
  Command(ID_SAVE_PROJECT);
  EXPECT_EQ(project->m_modified, 0);
  Command(ID_NEW_PROJECT);  // nothing asked after the save
  ASSERT_NE(GetOpenProject(), nullptr);

  // A recent file asks too; Yes saves the untitled project under a name, then the recent file opens.
  GetOpenProject()->m_modified = 1;
  ExpectMessageBox(IDYES, "İSİMSİZ PROJE \n Kaydedilsin mi?");
  ChooseFile(WinPath("ikinci.prj"));
  Command(ID_FIRST_RECENT_FILE);
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("ikinci.prj")));
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_STREQ(GetOpenProject()->m_path, path.c_str());
  EXPECT_STREQ(GetOpenProject()->GetStory(0)->m_name, "DEĞİŞTİ");

  // A save the user cancels stops the command.
  Command(ID_NEW_PROJECT);
  CProject* untitled = GetOpenProject();
  untitled->m_modified = 1;
  ExpectMessageBox(IDYES, "Kaydedilsin mi?");
  ChooseFile("");
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), untitled);
  EXPECT_EQ(OpenChildren(), 1);
}

// A change that no command marked (a storey's height set in its record, as a sheet sets it) is found wherever the
// project would go: Cancel keeps it, No drops it and leaves the file as it was, Yes saves it first.
TEST_F(ProjectCommands, AnUnmarkedChangeIsAskedAboutWhereverTheProjectWouldGo) {
  const std::string other = SaveTwoStoreyProject("diger.prj");
  ChooseFile(WinPath("diger.gpd"));
  Command(ID_SAVE_GPD);
  const std::string path = SaveTwoStoreyProject("degisen.prj");
  const Bytes saved = ReadBytes(ProgramPath("degisen.prj"));
  const struct {
    const char* where;
    std::function<void()> drop;
    const char* confirmedFirst;  // a question the command asks before the save question, answered Yes
  } drops[] = {
      {"Yeni Proje", [&] { Command(ID_NEW_PROJECT); }, nullptr},
      {"Proje Aç",
       [&] {
         ChooseFile(other);
         Command(ID_OPEN_PROJECT);
       },
       nullptr},
      {"a recent file",
       [&] {
         SetRecent(1, other);
         Command(ID_FIRST_RECENT_FILE);
       },
       nullptr},
      {"Projeyi Kapat", [&] { Command(ID_CLOSE_PROJECT); }, nullptr},
      {"GPD Yükle",
       [&] {
         ChooseFile(WinPath("diger.gpd"));
         Command(ID_LOAD_GPD);
       },
       nullptr},
      {"a dropped file",
       [&] {
         orv::testing::DropFiles(frame_->m_hWnd, POINT{300, 300}, {ProgramPath("diger.prj")});
         PumpUntilIdle();
       },
       nullptr},
      {"Orv6'dan Proje Oku", [&] { Command(ID_IMPORT_ORV6); }, "Orv6'dan oku komutunu geri alamazsınız."},
  };
  for (const auto& d : drops) {
    SCOPED_TRACE(d.where);
    ChooseFile(path);
    Command(ID_OPEN_PROJECT);
    CProject* project = GetOpenProject();
    ASSERT_NE(project, nullptr);
    ASSERT_STREQ(project->m_path, path.c_str());
    project->GetStory(1)->m_height = 3.3;
    ASSERT_EQ(project->m_modified, 0);
    const size_t asked = MessageBoxes().size();
    if (d.confirmedFirst) ExpectMessageBox(IDYES, d.confirmedFirst);
    ExpectMessageBox(IDCANCEL, "İSİMSİZ PROJE \n Kaydedilsin mi?");
    d.drop();
    EXPECT_GT(MessageBoxes().size(), asked) << "nothing was asked";
    ASSERT_EQ(GetOpenProject(), project);
    EXPECT_DOUBLE_EQ(project->GetStory(1)->m_height, 3.3);
    EXPECT_EQ(OpenChildren(), 2);
    // The import reads files this test has none of; its Cancel is what matters.
    if (d.confirmedFirst) {
      ExpectMessageBox(IDNO, "Kaydedilsin mi?");
      Command(ID_CLOSE_PROJECT);
      continue;
    }
    ExpectMessageBox(IDNO, "Kaydedilsin mi?");
    d.drop();
    EXPECT_NE(GetOpenProject(), project);
    EXPECT_EQ(ReadBytes(ProgramPath("degisen.prj")), saved);
  }
  // Closing the frame asks too, and Cancel keeps it.
  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  CProject* project = GetOpenProject();
  ASSERT_NE(project, nullptr);
  project->GetStory(1)->m_height = 3.3;
  ExpectMessageBox(IDCANCEL, "İSİMSİZ PROJE \n Kaydedilsin mi?");
  frame_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  ASSERT_TRUE(::IsWindow(frame_->m_hWnd));
  EXPECT_EQ(GetOpenProject(), project);
  // Yes saves the change before the project goes.
  ExpectMessageBox(IDYES, "Kaydedilsin mi?");
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), nullptr);
  CProject read;
  ASSERT_TRUE(read.Load(false, path.c_str(), false));
  EXPECT_DOUBLE_EQ(read.GetStory(1)->m_height, 3.3);
  read.Clear();
  // Put back as it was, the project asks nothing: what a save would write is what the file holds.
  ChooseFile(path);
  Command(ID_OPEN_PROJECT);
  GetOpenProject()->GetStory(1)->m_height = 2.8;
  GetOpenProject()->GetStory(1)->m_height = 3.3;
  Command(ID_CLOSE_PROJECT);
  EXPECT_EQ(GetOpenProject(), nullptr);
}

// Looking at the project changes nothing a save writes, so nothing is asked when it goes: zooming (with its undo
// record), the plan worked in, the window in front, a window moved, shut and shown again.
TEST_F(ProjectCommands, LookingAtTheProjectAsksNothingWhenItGoes) {
  const std::string path = SaveTwoStoreyProject("bakilan.prj");
  const struct {
    const char* what;
    std::function<void(CProject*)> look;
  } views[] = {
      {"a zoom, undone and made again",
       [](CProject* p) {
         CDrawingWnd* plan = p->GetStory(1)->GetWindow();
         plan->ZoomWindow({0, 0, 3, 2});
         plan->TruncateRedo();
         plan->PushUndo(new CUndoZoom({0, 0, 3, 2}, false));
         plan->Undo();
         plan->Redo();
       }},
      {"the floor plan worked in", [](CProject* p) { p->ToggleWorkingMode(); }},
      {"another window in front",
       [&](CProject* p) { frame_->MDIActivate(p->GetStory(0)->GetWindow()->GetParentFrame()); }},
      {"a window moved",
       [](CProject* p) { p->GetStory(1)->GetWindow()->GetParentFrame()->MoveWindow(5, 5, 300, 200); }},
      {"a window shut and shown again",
       [](CProject* p) {
         p->GetStory(0)->GetWindow()->CloseIfOpen();
         PumpUntilIdle();
         p->GetStory(0)->ShowPlanWindow(false);
       }},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.what);
    ChooseFile(path);
    Command(ID_OPEN_PROJECT);
    CProject* project = GetOpenProject();
    ASSERT_NE(project, nullptr);
    v.look(project);
    PumpUntilIdle();
    const size_t asked = MessageBoxes().size();
    Command(ID_CLOSE_PROJECT);
    EXPECT_EQ(MessageBoxes().size(), asked) << "asked: " << MessageBoxes().back().text;
    EXPECT_EQ(GetOpenProject(), nullptr);
  }
}

TEST_F(ProjectCommands, TheUndoStackMarksTheProjectModified) {
  Command(ID_NEW_PROJECT);
  CProject* project = GetOpenProject();
  CDrawingWnd* plan = project->GetStory(0)->GetWindow();
  plan->Undo();
  EXPECT_EQ(project->m_modified, 0);  // nothing to undo
  plan->PushUndo(new CUndoMessage(IDS_NOTHING_TO_UNDO));
  EXPECT_EQ(project->m_modified, 1);
  project->m_modified = 0;
  plan->Undo();
  EXPECT_EQ(project->m_modified, 1);
  project->m_modified = 0;
  plan->Redo();
  EXPECT_EQ(project->m_modified, 1);
}

TEST_F(ProjectCommands, ExitAsksAndCancelKeepsTheFrameTheShortcutsAndTheBars) {
  Command(ID_NEW_PROJECT);
  GetOpenProject()->m_modified = 1;
  CShortcutTable* shortcuts = frame_->GetShortcutTable();
  ASSERT_NE(shortcuts, nullptr);
  ExpectMessageBox(IDCANCEL, "İSİMSİZ PROJE \n Kaydedilsin mi?");
  frame_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  ASSERT_TRUE(::IsWindow(frame_->m_hWnd));
  EXPECT_EQ(frame_->GetShortcutTable(), shortcuts);
  EXPECT_NE(GetOpenProject(), nullptr);
  EXPECT_EQ(OpenChildren(), 1);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

  ExpectMessageBox(IDNO, "Kaydedilsin mi?");
  const HWND window = frame_->m_hWnd;
  frame_->SendMessage(WM_CLOSE);
  PumpUntilIdle();
  EXPECT_FALSE(::IsWindow(window));
  app_->mainFrame = nullptr;
}

}  // namespace
