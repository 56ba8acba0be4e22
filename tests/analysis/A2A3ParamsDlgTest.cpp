// "A2 - A3 Düzensizliği Kontrolü" worked through its controls: the side and delta shown from the settings, both
// stored by OK, nothing by Cancel, and the delta field's characters.
#include "analysis/A2A3ParamsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/DesignSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/analysis.h"
#include "tests/analysis/DesignSettingsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Drives the modal dialog through real window messages and then reads what it left in the design
// settings. Run queues a script before DoModal, because DoModal does not return until the dialog
// is closed; the script checks and changes controls, and the chosen button is pressed after it.
// The helpers read or work single controls by their ids. Values are compared on both sides: as
// text in the open dialog and as numbers in Settings() afterwards.
class A2A3ParamsDlgTest : public orv::testing::DesignSettingsTest {
 protected:
  CCalcReportSettings& Settings() { return g_designSettings->m_calcReport; }

  // Runs the dialog; the script works on it and ends it with the button.
  INT_PTR Run(const std::function<void(HWND)>& script, int button) {
    // Each run builds a new dialog object, so whatever a second run shows can only have come from
    // outside the first dialog.
    CA2A3ParamsDlg dialog(nullptr);
    ScriptModalDialog([&](HWND window) {
      script(window);
      ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    return dialog.DoModal();
  }
  static std::string Delta(HWND window) {
    char text[64] = {};
    ::GetDlgItemTextA(window, IDC_A2A3_DELTA, text, sizeof text);
    return text;
  }
  static bool Checked(HWND window, int id) { return ::IsDlgButtonChecked(window, id) == BST_CHECKED; }
  static void TypeDelta(HWND window, const char* text) {
    ::SetDlgItemTextA(window, IDC_A2A3_DELTA, "");
    ::SetFocus(::GetDlgItem(window, IDC_A2A3_DELTA));
    // Typing sends the text through the field's character handling, which setting the text
    // directly would bypass.
    orv::testing::TypeText(text);
    // Pending input is worked off before returning, so the next read or button press finds the
    // field complete.
    orv::testing::PumpUntilIdle();
  }
  static void Click(HWND window, int id) {
    ::SendMessageA(::GetDlgItem(window, id), BM_CLICK, 0, 0);
    orv::testing::PumpUntilIdle();
  }
};

}  // namespace

TEST_F(A2A3ParamsDlgTest, OkStoresTheSideAndDeltaAndTheNextRunShowsThem) {
  EXPECT_EQ(IDOK, Run(
                      [&](HWND window) {
                        char caption[64] = {};
                        ::GetWindowTextA(window, caption, sizeof caption);
                        EXPECT_STREQ("A2 - A3 Düzensizliği Kontrolü", caption);
                        EXPECT_TRUE(Checked(window, IDC_A2A3_TOP));
                        EXPECT_FALSE(Checked(window, IDC_A2A3_BOTTOM));
                        EXPECT_EQ("0", Delta(window));
                        Click(window, IDC_A2A3_BOTTOM);
                        // Only digits, the point and the minus reach the field.
                        TypeDelta(window, "-1x.2 5");
                        // The x and the space are dropped from "-1x.2 5", leaving -1.25.
                        EXPECT_EQ("-1.25", Delta(window));
                      },
                      IDOK));
  // The bottom side is stored as 1 and the top side as 0.
  EXPECT_EQ(1, Settings().m_irregularityAxis);
  // An exact comparison holds because -1.25 has an exact binary form.
  EXPECT_EQ(-1.25, Settings().m_irregularityDelta);
  EXPECT_EQ(IDOK, Run(
                      [&](HWND window) {
                        EXPECT_FALSE(Checked(window, IDC_A2A3_TOP));
                        EXPECT_TRUE(Checked(window, IDC_A2A3_BOTTOM));
                        EXPECT_EQ("-1.25", Delta(window));
                        Click(window, IDC_A2A3_TOP);
                        // A delta within 1e-7 of zero is stored as it reads.
                        TypeDelta(window, "0.00000001");
                      },
                      IDOK));
  EXPECT_EQ(0, Settings().m_irregularityAxis);
  EXPECT_EQ(0.00000001, Settings().m_irregularityDelta);
}

TEST_F(A2A3ParamsDlgTest, CancelChangesNothing) {
  // A value other than the initial 0 shows both that the dialog reads the setting and that Cancel
  // keeps it, rather than resetting it.
  Settings().m_irregularityDelta = 2.5;
  EXPECT_EQ(IDCANCEL, Run(
                          [&](HWND window) {
                            EXPECT_EQ("2.5", Delta(window));
                            Click(window, IDC_A2A3_BOTTOM);
                            TypeDelta(window, "7");
                          },
                          IDCANCEL));
  // The script had clicked the bottom side, so a stored choice would read 1 here.
  EXPECT_EQ(0, Settings().m_irregularityAxis);
  EXPECT_EQ(2.5, Settings().m_irregularityDelta);
}
