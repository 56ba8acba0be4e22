// The fixture of the framework window tests: a fresh window system, menus and framework wrappers per test.
#pragma once

#include <gtest/gtest.h>

#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

class FrameworkTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::ResetMenus();
  }
  void TearDown() override {
    AfxDeleteTempMaps();
    orv::platform::ResetMenus();
    WindowTest::TearDown();
  }
};

// Runs the application's own message pump until nothing is waiting.
inline void PumpApp(CWinApp& app) {
  MSG msg;
  for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i) app.PumpMessage();
}
