// The application running: its start with the maximised main frame and the profile, the frame timer's autosave,
// the shared progress dialog, the modifier keys reaching the active child, and the shut-down that a child can refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/DesignSettings.h"
#include "model/GeneralOptions.h"
#include "model/LayerTable.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Golden.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/windowing/Help.h"
#include "resources/shell.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "structure/StructureLayerServices.h"
#include "tests/shell/AppFixture.h"
#include "ui/ProgressDlg.h"
#include "ui/ShortcutTable.h"

namespace {

using orv::testing::Bytes;
using orv::testing::ExpectMessageBox;
using orv::testing::ReadBytes;

// The program's own loop body: every message passes the application's PreTranslateMessage first.
void PumpThroughApp() {
  MSG msg;
  // The count bounds the loop, so a window that keeps posting messages to itself ends in a failed
  // check instead of a hanging test.
  for (int i = 0; i < 100000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    // PeekMessage has already taken the WM_QUIT off the queue, so it is posted again for
    // QuitPosted to find. Without the break the loop would fetch its own repost over and over.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));  // left for the test to see
      break;
    }
    if (AfxGetApp()->PreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// Takes the WM_QUIT it finds off the queue, so a second call returns false unless another one was
// posted. The filter leaves other messages where they are.
bool QuitPosted() {
  MSG msg;
  return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

std::string PaneText(CMainFrame* frame, int pane) {
  CString text;
  frame->GetStatusBar()->GetPaneText(pane, text);
  // The conversion to std::string copies the text before the local CString goes.
  return static_cast<LPCTSTR>(text);
}

std::string TitleOf(CWnd* window) {
  CString text;
  window->GetWindowText(text);
  return static_cast<LPCTSTR>(text);
}

// A child that keeps the key messages it gets, and that can refuse to close.
class CKeyChild : public CChildFrame {
 public:
  // A key is noted before the base class handles it. A refused WM_CLOSE never reaches the base
  // class, so the window stays open and the main frame finds a child that did not close.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_KEYUP) keys.push_back({message, static_cast<UINT>(wParam)});
    if (message == WM_CLOSE && refuse) return 0;
    return CChildFrame::WindowProc(message, wParam, lParam);
  }
  // The object belongs to its window: it is made with new and must not be deleted or used by a
  // test once the window has been destroyed.
  void PostNcDestroy() override { delete this; }
  struct Key {
    UINT message;
    UINT key;
  };
  std::vector<Key> keys;
  bool refuse = false;
};

// A control of the frame that keeps its key messages.
class CKeyControl : public CWnd {
 public:
  // Notes the key and still passes it on. Unlike CKeyChild it does not delete itself, because the
  // test keeps it on the stack.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_KEYUP) keys.push_back(static_cast<UINT>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> keys;
};

// Runs the real COrvApp against the fixture's program folder. Start builds and initialises it,
// Tick and Close drive the frame, and TearDown removes whatever is left. The frame deletes itself
// when its window goes, so a test that closes it successfully sets app_->mainFrame to null;
// otherwise TearDown would read a dead object.
class AppRun : public orv::testing::AppTest {
 protected:
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    // Empties the queue of quit messages, which would otherwise end the loop of the next test run
    // on this thread.
    while (QuitPosted()) {
    }
    AppTest::TearDown();
  }

  // Constructs the application and starts it as the program does, with the given show command.
  CMainFrame* Start(int showCommand = SW_SHOWNORMAL) {
    // The show command is set first so that it is already in place when InitInstance shows the
    // frame.
    orv::platform::SetInitialShowCommand(showCommand);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    // On failure app_ stays set, so TearDown still deletes the application; the caller has to
    // check for null.
    if (!app_->InitInstance()) return nullptr;
    orv::testing::PumpUntilIdle();
    DismissSplash();
    return app_->mainFrame;
  }

  // Closes the main frame as the user would; true when it went.
  bool Close() {
    // The handle is read before the close, since a successful close deletes the frame object and
    // leaves app_->mainFrame dangling. Only the saved handle can be asked about afterwards.
    const HWND frame = app_->mainFrame->m_hWnd;
    app_->mainFrame->SendMessage(WM_CLOSE);
    PumpThroughApp();
    return !::IsWindow(frame);
  }

  // Returns a child that its own window owns. It goes in PostNcDestroy, at the latest when the
  // frame is destroyed.
  CKeyChild* AddChild() {
    auto* child = new CKeyChild;
    EXPECT_TRUE(child->Create(nullptr, "Çocuk", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              app_->mainFrame));
    orv::testing::PumpUntilIdle();
    return child;
  }

  // Makes a project the open one without touching the disk; the path is only text in the object.
  // An open project is freed by the application's shut-down, so a test deletes one itself only
  // after taking it out with SetOpenProject(nullptr).
  CProject* OpenProject(LPCSTR path) {
    auto* project = new CProject;
    project->InitNew("DENEME");
    std::strcpy(project->m_path, path);
    SetOpenProject(project);
    return project;
  }

  // Sends the frame timer's tick `count` times.
  void Tick(int count) {
    // The ticks go straight to the frame without moving the clock, so thousands of them take no
    // waiting and each is handled before the next is sent.
    for (int i = 0; i < count; ++i) app_->mainFrame->SendMessage(WM_TIMER, kFrameTimerId, 0);
  }

  bool RegistrySectionExists(const std::string& section) {
    HKEY key = nullptr;
    // The path is the application's registry key followed by its profile name, the two values the
    // start test checks. If either changes, this text must change with it.
    const std::string path = "Software\\orvYAPI\\ver3.00B4\\Turkish\\orvSTATİK WPX 99\\" + section;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
  }

  COrvApp* app_ = nullptr;
};

TEST_F(AppRun, TheFrameShowsMaximisedExceptWhenStartedMinimisedWithoutActivation) {
  const struct {
    int show;
    bool zoomed;
    bool iconic;
  } cases[] = {{SW_SHOWNORMAL, true, false}, {SW_SHOWMINIMIZED, true, false}, {SW_SHOWMINNOACTIVE, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.show);
    CMainFrame* frame = Start(c.show);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->IsZoomed() != FALSE, c.zoomed);
    EXPECT_EQ(frame->IsIconic() != FALSE, c.iconic);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(AfxGetMainWnd(), frame);
    // Each round needs a fresh application, so the frame and then the application go here. The
    // null keeps TearDown from deleting the last one again.
    frame->DestroyWindow();
    delete app_;
    app_ = nullptr;
  }
}

TEST_F(AppRun, TheStartSetsTheProfileTheTitleTheContextHelpAndADefaultLayerTable) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_STREQ(app_->m_pszRegistryKey, "orvYAPI\\ver3.00B4\\Turkish");
  EXPECT_STREQ(app_->m_pszProfileName, "orvSTATİK WPX 99");
  EXPECT_EQ(TitleOf(frame), "orvSTATİK WPX 99");
  EXPECT_EQ(orv::platform::ContextHelpFile(), "orvw.hlp");
  EXPECT_EQ(orv::platform::ContextHelpMode(), 1);
  ASSERT_NE(g_layerTable, nullptr);
  // A fresh CLayerTable gives the expected count, so the check holds when the default layers
  // change.
  EXPECT_EQ(g_layerTable->GetCount(), CLayerTable().GetCount());
  EXPECT_EQ(&ProgressDialogHost(), static_cast<CProgressDialogHost*>(frame));
  // The status bar: "Hazır" and the prompt pane, which stretches.
  ASSERT_NE(frame->GetStatusBar()->m_hWnd, nullptr);
  EXPECT_EQ(frame->GetStatusBar()->GetDlgCtrlID(), 59393);
  EXPECT_EQ(PaneText(frame, 0), "Hazır");
  frame->ShowPromptRes(IDS_AUTOSAVED);
  EXPECT_EQ(PaneText(frame, 1), "Otomatik kayıt !");
}

TEST_F(AppRun, AStartWithASettingsFileKeepsItsLayerTableAndGoesToItsWorkingFolder) {
  const std::string work = ProgramPath("RUD/alt");
  std::filesystem::create_directory(work);
  {
    // A separate application object writes the file and is gone at the end of the block, before
    // Start makes its own.
    COrvApp writer;
    g_layerTable = new CLayerTable;
    // The name marks the table: finding it after the start shows that the layers came from the
    // file and not from the defaults.
    g_layerTable->AddLayer("DENEME");
    // The working folder stored is the current one when the file is written.
    std::filesystem::current_path(work);
    writer.SaveSettingsFile(SETTINGS_FILE_NAME, true, false);
    // Moves away from the stored folder again; otherwise the last check would pass even if the
    // start never changed folder.
    std::filesystem::current_path(ProgramFolder());
  }
  ASSERT_NE(Start(), nullptr);
  ASSERT_NE(g_layerTable, nullptr);
  EXPECT_NE(g_layerTable->FindByName("DENEME", false), nullptr);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(work));
}

TEST_F(AppRun, ShutDownStoresEverythingWritesTheSettingsFileFreesTheRecordsAndEndsTheLoop) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  OpenProject("");
  // The test never deletes this bitmap. It is handed to the cache, which the shut-down has to free
  // with its contents.
  auto* copied = new CBitmap;
  app_->bitmapCache->Append(copied);
  ASSERT_TRUE(Close());
  EXPECT_TRUE(QuitPosted());
  for (const char* section : {"Accelerators", "ToolBars-Summary", "ImMenuItems"})
    EXPECT_TRUE(RegistrySectionExists(section)) << section;
  const Bytes file = ReadBytes(SettingsPath());
  const std::string header(ORV_SETTINGS_FILE_HEADER, sizeof ORV_SETTINGS_FILE_HEADER);
  EXPECT_EQ(file.substr(0, header.size()), header);
  EXPECT_EQ(g_objectSettings, nullptr);
  EXPECT_EQ(g_designSettings, nullptr);
  EXPECT_EQ(g_generalOptions, nullptr);
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_EQ(app_->drawingTables, nullptr);
  EXPECT_EQ(app_->bitmapCache, nullptr);
  EXPECT_EQ(CShortcutTable::GetCurrent(), nullptr);
  EXPECT_NE(&ProgressDialogHost(), static_cast<CProgressDialogHost*>(frame));
  app_->mainFrame = nullptr;  // the frame deleted itself
}

TEST_F(AppRun, AChildThatRefusesStopsTheShutDownWithNothingSavedAndTheShortcutsKept) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  CKeyChild* child = AddChild();
  // The refusal is set after the child exists and is read at each WM_CLOSE, so the same window can
  // refuse the first close and accept the second.
  child->refuse = true;
  EXPECT_FALSE(Close());
  EXPECT_FALSE(QuitPosted());
  // The settings file is written during shut-down, so its absence shows that the children are
  // asked before anything is saved or freed.
  EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
  EXPECT_NE(g_objectSettings, nullptr);
  EXPECT_NE(app_->drawingTables, nullptr);
  ASSERT_NE(frame->GetShortcutTable(), nullptr);
  EXPECT_NE(frame->m_hAccelTable, nullptr);
  EXPECT_EQ(&ProgressDialogHost(), static_cast<CProgressDialogHost*>(frame));
  EXPECT_NE(frame->timerId, 0u);
  // Once the child agrees, the same close goes through.
  child->refuse = false;
  EXPECT_TRUE(Close());
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
  app_->mainFrame = nullptr;
}

TEST_F(AppRun, AFailedSettingsWriteAtShutDownKeepsTheOldFileAndTheProgramStillEnds) {
  ASSERT_NE(Start(), nullptr);
  app_->SaveSettingsFile(SETTINGS_FILE_NAME, true, false);
  const Bytes old = ReadBytes(SettingsPath());
  // Changes a setting after the first save, so a file written at shut-down would not match the
  // bytes kept in old.
  g_penWidths[3] = 0.9;
  // The answer is queued before the close, because the message box comes up while Close is still
  // running.
  ExpectMessageBox(IDOK, "yazılamadı");
  bool closed;
  {
    // The limit covers only the close. It ends with the block, before the checks below, and this
    // is why closed is declared outside.
    orv::testing::FileSizeLimit limit(8192);
    closed = Close();
  }
  EXPECT_TRUE(closed);
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(ReadBytes(SettingsPath()), old);
  app_->mainFrame = nullptr;
}

TEST_F(AppRun, TheFirstAutosaveComes2400TicksAfterTheCheckPointAndKeepsThePathAndTitle) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  g_generalOptions->m_autosave = 1;
  // The frame timer ticks every 100 ms, so 4 minutes are 4 * 60 * 10 = 2400 ticks. The test sends
  // 2399, finds no folder, and then sends the one that completes the interval.
  g_generalOptions->m_autosaveMinutes = 4;
  const struct {
    const char* path;
    const char* saved;
  } cases[] = {{"", "isimsiz.prj"}, {"C:\\projeler\\bina.prj", "bina.prj"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CProject* project = OpenProject(c.path);
    frame->UpdateTitle();
    const std::string title = TitleOf(frame);
    // Restarts the interval at the present tick, so ticks counted during the start or the previous
    // round do not shorten it.
    frame->lastSaveTick = frame->tickCount;
    std::filesystem::remove_all(ProgramPath("AUTOSAVE"));  // a missing folder is made
    Tick(2399);
    EXPECT_FALSE(std::filesystem::exists(ProgramPath("AUTOSAVE")));
    Tick(1);
    EXPECT_TRUE(std::filesystem::exists(ProgramPath(std::string("AUTOSAVE/") + c.saved)));
    EXPECT_EQ(PaneText(frame, 1), "Otomatik kayıt !");
    // The autosave writes under another name, so the project's own path and the title must be as
    // before; otherwise the user's next save would go to the autosave folder.
    EXPECT_STREQ(project->m_path, c.path);
    EXPECT_EQ(TitleOf(frame), title);
    EXPECT_EQ(frame->lastSaveTick, frame->tickCount);
    // The project is taken out before it is deleted, so the application is not left with a
    // dangling open project for the next round.
    SetOpenProject(nullptr);
    delete project;
  }
}

TEST_F(AppRun, WithTheOptionOffNoFileAppearsAndTheCheckPointMovesOn) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  g_generalOptions->m_autosave = 0;
  g_generalOptions->m_autosaveMinutes = 4;
  OpenProject("");
  frame->lastSaveTick = frame->tickCount;
  const int start = frame->tickCount;
  Tick(2400);
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("AUTOSAVE")));
  // The check point moves on although nothing is saved, so switching the option on later starts a
  // full interval and does not save at once.
  EXPECT_EQ(frame->lastSaveTick, start + 2400);
}

TEST_F(AppRun, WithoutAProjectTheTicksCountAndNothingIsChecked) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  g_generalOptions->m_autosave = 1;
  const int start = frame->tickCount;
  const int checkPoint = frame->lastSaveTick;
  Tick(5000);
  EXPECT_EQ(frame->tickCount, start + 5000);
  // With no project the check point stays where it was, unlike with the option off, where it moves
  // on after the interval.
  EXPECT_EQ(frame->lastSaveTick, checkPoint);
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("AUTOSAVE")));
}

TEST_F(AppRun, TheFrameTimerTicksEvery100Milliseconds) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  const int start = frame->tickCount;
  // Ten steps of 100 ms, not one of 1000 ms: WM_TIMER messages do not pile up in the queue, so one
  // long step could give fewer than ten ticks.
  for (int i = 0; i < 10; ++i) orv::testing::AdvanceTimeAndPump(100);
  EXPECT_EQ(frame->tickCount - start, 10);
}

TEST_F(AppRun, AnAutosaveThatCannotBeWrittenSaysSoAndRestoresThePath) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  g_generalOptions->m_autosave = 1;
  g_generalOptions->m_autosaveMinutes = 1;
  CProject* project = OpenProject("C:\\projeler\\bina.prj");
  // A file where the folder should be: neither the folder nor the project file can be made.
  orv::testing::WriteBytes(ProgramPath("AUTOSAVE"), "dosya");
  frame->lastSaveTick = frame->tickCount;
  // One minute is 60 * 10 = 600 ticks, so the last of these is the one that tries to save.
  Tick(600);
  EXPECT_EQ(PaneText(frame, 1), "Otomatik kayıt yapılamadı !");
  EXPECT_STREQ(project->m_path, "C:\\projeler\\bina.prj");
  // A failed save moves the check point too. The next attempt therefore comes after another 600
  // ticks and not on every tick that follows.
  EXPECT_EQ(frame->lastSaveTick, frame->tickCount);
  EXPECT_TRUE(::IsWindow(frame->m_hWnd));
  // The next interval tries again.
  std::filesystem::remove(ProgramPath("AUTOSAVE"));
  Tick(600);
  EXPECT_TRUE(std::filesystem::exists(ProgramPath("AUTOSAVE/bina.prj")));
}

TEST_F(AppRun, TheProgressDialogBelongsToTheDialogParentElseToTheFrame) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  {
    // The first holder brings up the dialog and the second shares it, with the frame counting both
    // as users. The dialog goes only when the block has ended both.
    CProgressHolder outer(2);
    ASSERT_NE(outer.Dialog(), nullptr);
    EXPECT_EQ(::GetParent(outer.Dialog()->m_hWnd), frame->m_hWnd);
    CProgressHolder inner(1);
    EXPECT_EQ(inner.Dialog(), outer.Dialog());
    EXPECT_EQ(frame->ProgressUsers(), 2);
  }
  EXPECT_EQ(frame->ProgressDialog(), nullptr);

  // A sheet that runs long operations of its own while it is open.
  CWnd sheet;
  ASSERT_TRUE(
      sheet.CreateEx(0, AfxRegisterWndClass(0), "Sayfa", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 200), frame, 0));
  // While a dialog parent is set, the progress dialog belongs to it instead of the frame.
  app_->SetDialogParent(&sheet);
  {
    CProgressHolder holder(1);
    EXPECT_EQ(::GetParent(holder.Dialog()->m_hWnd), sheet.m_hWnd);
  }
  // The parent is reset before the sheet is destroyed, so the application never points to a window
  // that has gone.
  app_->ResetDialogParent();
  sheet.DestroyWindow();
  EXPECT_EQ(app_->dialogParent, frame);
}

TEST_F(AppRun, ShiftAndCtrlReachTheActiveChildWhileAControlOfTheFrameHasTheFocus) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  CKeyChild* child = AddChild();
  frame->MDIActivate(child);
  CKeyControl control;
  ASSERT_TRUE(control.Create(nullptr, "alan", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), frame, 4242));
  control.SetFocus();
  // Drops the keys noted so far, so that the counts below cover only the three keys pressed here.
  child->keys.clear();
  // Three keys give six messages. The control gets all six, while the child gets only the four of
  // Shift and Ctrl; the letter A must not reach it.
  for (int key : {static_cast<int>(VK_SHIFT), static_cast<int>(VK_CONTROL), static_cast<int>('A')}) {
    orv::testing::KeyDown(key);
    orv::testing::KeyUp(key);
  }
  PumpThroughApp();
  ASSERT_EQ(child->keys.size(), 4u);
  EXPECT_EQ(child->keys[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(child->keys[0].key, static_cast<UINT>(VK_SHIFT));
  EXPECT_EQ(child->keys[1].message, static_cast<UINT>(WM_KEYUP));
  EXPECT_EQ(child->keys[2].key, static_cast<UINT>(VK_CONTROL));
  EXPECT_EQ(child->keys[3].message, static_cast<UINT>(WM_KEYUP));
  // The control still has its own keys, the letter too.
  EXPECT_EQ(control.keys, (std::vector<UINT>{VK_SHIFT, VK_SHIFT, VK_CONTROL, VK_CONTROL, 'A', 'A'}));
  // The window is destroyed while its C++ object on the stack still exists.
  control.DestroyWindow();
}

TEST_F(AppRun, TheMainFrameShowsItsMenuBarTheThreeMainToolbarsAndTheStatusBar) {
  // The structural edition as the program wires it: the architectural commands are left off the bars.
  InstallStructureLayerServices();
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // As the program shows itself once idle: the commands that need a project or a window disabled.
  app_->OnIdle(0);
  // Paints the whole window tree at once, so the disabled commands set by the idle pass are in the
  // picture before it is captured.
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  orv::testing::PumpUntilIdle();
  const std::unique_ptr<Surface> picture = orv::testing::CaptureWindow(frame->m_hWnd);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(MatchesGolden(*picture, "shell/main-frame"));
  RemoveStructureLayerServices();
}

// Help from the menu and F1 says why it cannot be shown: the help file is not installed, or, where it is, that it is
// in the Windows help format, which nothing here shows.
TEST_F(AppRun, HelpContentsFromTheMenuAndF1SayWhyTheHelpFileCannotBeShownHere) {
  CMainFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  // The message names the resolved host path, whereas the help call is checked further down
  // against the Windows form of the same folder.
  const std::string file = std::filesystem::canonical(ProgramFolder()).string() + "/orvyapi.hlp";
  const struct {
    bool installed;
    // The case without the file has to come first, since the file written for the second one stays
    // in the folder.
    const char* why;
  } cases[] = {{false, "\nbu sistemde kurulu değil."},
               {true, "\nWindows yardım biçiminde olduğundan bu sistemde gösterilemiyor."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installed ? "installed" : "not installed");
    if (c.installed) orv::testing::WriteBytes(file, "?_");
    // Help calls add up over the test, so the number before each round marks where its own two
    // calls begin.
    const size_t asked = orv::testing::Headless().HelpCalls().size();
    const std::string told = "Yardım dosyası " + file + c.why;
    ExpectMessageBox(IDOK, told);
    frame->SendMessage(WM_COMMAND, ID_HELP_CONTENTS, 0);
    PumpThroughApp();
    ExpectMessageBox(IDOK, told);
    frame->SetFocus();
    orv::testing::PressKey(VK_F1);
    PumpThroughApp();
    // Both queued answers must be used up: one left over would mean that the menu or F1 showed no
    // message.
    EXPECT_EQ(orv::testing::PendingMessageBoxAnswers(), 0u);
    // Both asked for the contents page of the program folder's help file first.
    const auto& calls = orv::testing::Headless().HelpCalls();
    ASSERT_EQ(calls.size(), asked + 2);
    for (size_t i = asked; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].command, static_cast<UINT>(HELP_FINDER));
      EXPECT_EQ(calls[i].file, WindowsProgramFolder() + "\\orvyapi.hlp");
    }
  }
}

}  // namespace
