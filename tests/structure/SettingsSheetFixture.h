// What the settings sheet tests share: a sheet run modally over the base storey's plan with a script, the reading,
// typing and clicking of its pages' items, and a field's refusal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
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

// Types each text into the page's field and presses the sheet's OK: the sheet stays open, the message that refuses
// the field, naming its label and its range ("0 ile 1"), is shown once, and the field keeps the focus; the field then
// shows again what it showed.
inline void ExpectFieldRefuses(CPropertySheet& sheet, CPropertyPage& page, int id, const std::string& label,
                               const std::string& range, const std::vector<const char*>& texts) {
  const HWND field = ::GetDlgItem(page.m_hWnd, id);
  char shown[256] = {};
  ::GetWindowTextA(field, shown, sizeof shown);
  for (const char* text : texts) {
    SCOPED_TRACE(label + ": " + text);
    ::SetWindowTextA(field, text);
    const size_t boxes = MessageBoxes().size();
    ExpectMessageBox(IDOK, label + " alanındaki değer geçersiz.\nDeğer " + range + " arasında bir sayı olmalı.");
    sheet.PressButton(PSBTN_OK);
    PumpUntilIdle();
    ASSERT_TRUE(::IsWindow(sheet.m_hWnd));
    EXPECT_EQ(boxes + 1, MessageBoxes().size());
    EXPECT_EQ(0u, PendingMessageBoxAnswers());
    EXPECT_EQ(field, ::GetFocus());
  }
  ::SetWindowTextA(field, shown);
}

}  // namespace orv::testing
