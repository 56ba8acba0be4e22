// The About dialog through the help menu's command: the version under the application's title.
#include "shell/AboutDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/ModalScript.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "tests/shell/AppFixture.h"

namespace {

// Starts the whole application, sends the main frame the About command and checks what the open
// dialog shows. The frame must be destroyed before the application object is deleted, and both
// before the base fixture takes its services down.
class About : public orv::testing::AppTest {
 protected:
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    AppTest::TearDown();
  }
  COrvApp* app_ = nullptr;
};

TEST_F(About, TheDialogShowsTheVersionUnderTheApplicationTitle) {
  orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
  app_ = new COrvApp;
  app_->SetCurrentHandles();
  ASSERT_TRUE(app_->InitInstance());
  orv::testing::PumpUntilIdle();
  DismissSplash();
  std::string caption, version, picture;
  // The script is set before the command is sent, because SendMessage does not return until the
  // modal dialog has ended. The IDOK at the script's end is what ends it.
  orv::testing::ScriptModalDialog([&](HWND dialog) {
    char text[128] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    ::GetDlgItemTextA(dialog, IDC_ABOUT_VERSION, text, sizeof text);
    version = text;
    EXPECT_NE(::SendDlgItemMessageA(dialog, IDC_ABOUT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  app_->mainFrame->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
  orv::testing::PumpUntilIdle();
  EXPECT_EQ(caption, "orvSTATİK WPX 99");
  EXPECT_EQ(version, "3.00B4");
}

}  // namespace
