// What the settings sheet tests share: a sheet run modally over the base storey's plan with a script, and the
// reading, typing and clicking of its pages' items.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace orv::testing {

class SettingsSheetTest : public DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    plan_ = Plan();
  }
  // Runs the sheet, lets the script work on it while it shows, then presses OK or Cancel.
  template <class Sheet>
  static INT_PTR RunSheet(Sheet& sheet, const std::function<void(Sheet&)>& script, bool ok) {
    ScriptModalDialog([&](HWND) {
      script(sheet);
      sheet.PressButton(ok ? PSBTN_OK : PSBTN_CANCEL);
    });
    return sheet.DoModal();
  }
  static HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
  static std::string Text(CPropertyPage& page, int id) {
    char text[256] = {};
    ::GetWindowTextA(Item(page, id), text, sizeof text);
    return text;
  }
  static void Set(CPropertyPage& page, int id, const std::string& text) {
    ::SetWindowTextA(Item(page, id), text.c_str());
  }
  static bool Checked(CPropertyPage& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
  // A click on the button, as the user makes it.
  static void Press(CPropertyPage& page, int id) {
    RECT r{};
    ::GetClientRect(Item(page, id), &r);
    Click(Item(page, id), POINT{3, r.bottom / 2});
    PumpUntilIdle();
  }

  CDrawingWnd* plan_ = nullptr;
};

}  // namespace orv::testing
