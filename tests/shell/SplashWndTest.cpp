// The splash window on the virtual clock: 81 ticks or the tick after a click, Alt+F4 refused before its last tick,
// then the command line's project without its quotes, or quietly the newest recent file, when the option is on.
#include "shell/SplashWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/GeneralOptions.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/system/Paths.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/shell/AppFixture.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;
using orv::testing::PumpUntilIdle;

class Splash : public orv::testing::AppTest {
 protected:
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    AppTest::TearDown();
  }

  // Starts the program with the command line; the splash window is left showing.
  void Start(const std::string& commandLine, bool openLast = true) {
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    std::strncpy(commandLine_, commandLine.c_str(), sizeof commandLine_ - 1);
    app_->m_lpCmdLine = commandLine_;
    g_generalOptions->m_openLastProject = openLast ? 1 : 0;
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    splash_ = GetSplashWindow();
  }
  // One tick of the splash window's timer.
  void Tick() {
    AdvanceClock(SPLASH_TIMER_PERIOD);
    PumpUntilIdle();
  }
  // The handle of a splash gone may be another window's by now.
  bool SplashShown() const { return splash_ && ::IsWindow(splash_) && GetSplashWindow() == splash_; }
  // A one-storey project named `name` written where the program can open it, its plan open when it is read.
  std::string WriteProject(const std::string& file, const char* name) {
    CProject project;
    project.InitNew(name);
    project.GetStory(0)->GetWindow()->m_windowOpen = 1;
    const std::string path = WindowsPathFromHost(ProgramPath(file));
    EXPECT_TRUE(project.Write(path.c_str()));
    return path;
  }

  // A last project remembered, and another opened through "&Proje Yükle" while the splash shows; the splash either
  // goes while the file is chosen or after the project has opened.
  void OpenWhileShowing(bool endsWhileChoosing) {
    Start("");
    const std::string last = WriteProject("son.prj", "SON");
    AfxGetApp()->WriteProfileString("MRU", "mru1", last.c_str());
    const std::string chosen = WriteProject("acilan.prj", "ACILAN");
    Tick();
    ASSERT_TRUE(SplashShown());
    orv::testing::ScriptModalDialog([&](HWND dialog) {
      for (int tick = 0; endsWhileChoosing && tick <= SPLASH_LAST_TICK; ++tick) {
        AdvanceClock(SPLASH_TIMER_PERIOD);
        orv::testing::PumpModalDialog(dialog);
      }
      EXPECT_EQ(SplashShown(), !endsWhileChoosing);
      EXPECT_EQ(GetOpenProject(), nullptr) << "the last project opened behind the file dialog";
      ::SetDlgItemTextA(dialog, 1152, chosen.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    app_->mainFrame->SendMessage(WM_COMMAND, ID_OPEN_PROJECT, 0);
    PumpUntilIdle();
    for (int tick = 0; tick <= SPLASH_LAST_TICK && SplashShown(); ++tick) Tick();
    ASSERT_FALSE(SplashShown());
    const CProject* project = GetOpenProject();
    ASSERT_NE(project, nullptr);
    EXPECT_STREQ(project->m_name, "ACILAN");
    const CLinkedList& children = app_->mainFrame->childWindows;
    ASSERT_EQ(children.GetCount(), 1) << "a window of the last project, or one no project owns, is left";
    EXPECT_EQ(children.GetAt(0), static_cast<CWnd*>(project->GetStory(0)->GetWindow()));
  }

  COrvApp* app_ = nullptr;
  HWND splash_ = nullptr;
  char commandLine_[1024] = {};
};

TEST_F(Splash, ItLasts81TicksAndRefusesToCloseBeforeTheLast) {
  Start("");
  ASSERT_TRUE(SplashShown());
  auto* splash = dynamic_cast<CSplashWnd*>(CWnd::FromHandlePermanent(splash_));
  ASSERT_NE(splash, nullptr);
  RECT rect{};
  ::GetWindowRect(splash_, &rect);
  EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (::GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);
  EXPECT_TRUE(::GetWindowLongA(splash_, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(::GetCapture(), splash_);
  for (int tick = 1; tick <= 80; ++tick) {
    Tick();
    ASSERT_TRUE(SplashShown()) << tick;
    if (tick == 79) {
      ::SendMessageA(splash_, WM_SYSCOMMAND, SC_CLOSE, 0);  // Alt+F4
      PumpUntilIdle();
      ASSERT_TRUE(SplashShown());
    }
  }
  EXPECT_EQ(splash->GetTickCounter(), 80);
  Tick();
  EXPECT_FALSE(SplashShown());
  EXPECT_EQ(GetSplashWindow(), nullptr);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(GetOpenProject(), nullptr);  // no command line and no recent file: nothing opens, nothing is told
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(Splash, AClickEndsItAtTheNextTick) {
  Start("");
  Tick();
  Tick();
  ASSERT_TRUE(SplashShown());
  orv::testing::Click(splash_, POINT{10, 10});
  PumpUntilIdle();
  ASSERT_TRUE(SplashShown());
  Tick();
  EXPECT_FALSE(SplashShown());
}

TEST_F(Splash, TheCommandLineProjectOpensWithoutItsQuotes) {
  Start("");
  const std::string path = WriteProject("komut.prj", "KOMUT");
  app_->m_lpCmdLine = commandLine_;
  std::snprintf(commandLine_, sizeof commandLine_, "\"%s\"", path.c_str());
  DismissSplash();
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_STREQ(GetOpenProject()->m_name, "KOMUT");
  CString title;
  app_->mainFrame->GetWindowText(title);
  EXPECT_STREQ(title, "orvSTATİK WPX 99 - komut.prj - KOMUT");
}

TEST_F(Splash, AMissingCommandLineProjectIsToldAndTheProgramGoesOnWithoutOne) {
  Start("\"C:\\yok\\bina.prj\"");
  ExpectMessageBox(IDOK, "/yok/bina.prj Bulunamadı.");
  DismissSplash();
  EXPECT_FALSE(SplashShown());
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_TRUE(::IsWindow(app_->mainFrame->m_hWnd));
}

TEST_F(Splash, WithoutACommandLineTheNewestRecentFileOpensQuietly) {
  Start("");
  const std::string path = WriteProject("son.prj", "SON");
  AfxGetApp()->WriteProfileString("MRU", "mru1", path.c_str());
  DismissSplash();
  ASSERT_NE(GetOpenProject(), nullptr);
  EXPECT_STREQ(GetOpenProject()->m_name, "SON");
}

TEST_F(Splash, AMissingRecentFileOpensNothingAndSaysNothing) {
  Start("");
  AfxGetApp()->WriteProfileString("MRU", "mru1", "C:\\yok\\eski.prj");
  DismissSplash();
  EXPECT_EQ(GetOpenProject(), nullptr);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(Splash, WithTheOptionOffNothingOpens) {
  Start("", false);
  const std::string path = WriteProject("kapali.prj", "KAPALI");
  std::snprintf(commandLine_, sizeof commandLine_, "%s", path.c_str());
  AfxGetApp()->WriteProfileString("MRU", "mru1", path.c_str());
  DismissSplash();
  EXPECT_FALSE(SplashShown());
  EXPECT_EQ(GetOpenProject(), nullptr);
}

// A project the user opens while the splash window shows stays the open one when the splash goes: the last project is
// not opened over it, and every window there is is one of its storeys' plans.
TEST_F(Splash, AProjectOpenedWhileItShowsIsNotReplacedByTheLastOne) { OpenWhileShowing(false); }
TEST_F(Splash, AProjectChosenWhileItGoesIsTheOneOpenAfterwards) { OpenWhileShowing(true); }

TEST(SplashCommandLine, OneQuoteIsTakenFromEachEnd) {
  const struct {
    const char* line;
    const char* path;
  } cases[] = {{"\"C:\\a b\\c.prj\"", "C:\\a b\\c.prj"},
               {"C:\\c.prj\"", "C:\\c.prj"},
               {"\"C:\\c.prj", "C:\\c.prj"},
               {"\"\"C:\\c.prj\"\"", "\"C:\\c.prj\""},
               {"C:\\c.prj", "C:\\c.prj"}};
  for (const auto& c : cases) EXPECT_STREQ(ProjectPathOfCommandLine(c.line), c.path) << c.line;
}

}  // namespace
