// The program as program/Main.cpp starts it, for tests that meet it as a person does: every layer's services
// installed by the one start-up call, the application object with its main frame, its menu bar and its toolbars,
// and nothing registered by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "program/ProgramServices.h"
#include "render/RenderFrame.h"
#include "shell/MainFrame.h"
#include "shell/OrvApp.h"
#include "shell/SplashWnd.h"
#include "tests/shell/MenuByMouse.h"

namespace orv::testing {

class ProgramTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The program's folder, holding its data folders, is the test's own.
    std::filesystem::create_directory(ProgramPath("RUD"));
    std::filesystem::create_directory(ProgramPath("STAIR"));
    InstallProgramServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    Pump();
    // The splash window holds the mouse until a click on it and the next tick of its timer end it.
    if (HWND splash = GetSplashWindow()) ::SendMessageA(splash, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    AdvanceClock(100);
    Pump();
    CloseSplashWindow();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) {
        // Pictures still open go without their question.
        for (int32_t i = 0; i < app_->mainFrame->renderWindows.GetCount(); ++i)
          if (auto* w = dynamic_cast<CRenderFrame*>(
                  static_cast<CCameraView*>(app_->mainFrame->renderWindows.GetAt(i))))
            w->m_askToSave = 0;
        app_->mainFrame->DestroyWindow();
      }
      delete app_;
    }
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveProgramServices();
    AfxDeleteTempMaps();
    WindowTest::TearDown();
  }

  static void Pump() { PumpAsProgram(); }
  bool ChooseFromMenu(UINT command) { return orv::testing::ChooseFromMenu(frame_, command); }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

}  // namespace orv::testing
