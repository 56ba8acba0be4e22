// The fixture of the frame tests: a fresh window system and menus, the tests' own resources as the framework's
// resource module, and an application object for the command route and idle work.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameResources.h"
#include "platform/framework.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"

extern const ResourceModule g_frameResources;

class FrameTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    orv::platform::ResetMenus();
    AfxSetResourceHandle(RegisterResourceModule(&g_frameResources));
  }
  void TearDown() override {
    AfxDeleteTempMaps();
    AfxSetResourceHandle(nullptr);
    orv::platform::ResetMenus();
    WindowTest::TearDown();
  }

  // The idle work of the application's loop, as after the queue has emptied.
  void Idle(CWinApp& app) {
    orv::testing::PumpUntilIdle();
    app.OnIdle(0);
  }
};

// A window's text.
inline std::string TextOf(const CWnd& wnd) {
  CString text;
  wnd.GetWindowText(text);
  return std::string(static_cast<LPCTSTR>(text));
}

// A window's rectangle in its parent's client co-ordinates.
inline CRect RectInParent(const CWnd& wnd) {
  CRect rect;
  wnd.GetWindowRect(&rect);
  ::MapWindowPoints(nullptr, ::GetParent(wnd.m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}
