// "Genel Ayarlar" worked through its fields: the autosave switch and interval, the autosave count restarting on OK,
// the display values copied into the open windows only while asked, and Cancel changing nothing.
#include "shell/GeneralSettingsDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/GeneralOptions.h"
#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "resources/shell.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

class GeneralSettings : public orv::testing::DrawingWindowsTest {
 protected:
  // DoModal does not return until the dialog closes, so the script has to be registered before it.
  // Once the script has filled the fields, the given button is pressed to end the dialog; a test
  // that must store nothing passes IDCANCEL.
  void Run(const std::function<void(HWND)>& script, int button = IDOK) {
    ScriptModalDialog([&](HWND window) {
      script(window);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    CGeneralSettingsDlg dialog(frame_);
    dialog.DoModal();
  }
  static void Type(HWND window, int id, const char* text) { ::SetDlgItemTextA(window, id, text); }
  static void Tick(HWND window, int id, bool on) { ::CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }
  // Returns the global settings themselves, not a copy, so a test can set values before the dialog
  // opens and read what OK stored.
  CDraftingSettings& Drafting() { return g_objectSettings->m_drafting; }
};

TEST_F(GeneralSettings, TheFieldsShowTheStoredValues) {
  // The values must be in place before Run, since the script looks at the fields of a dialog that
  // is already open.
  Drafting().m_nodeSkipFactor = 2.5;
  g_generalOptions->m_autosaveMinutes = 7;
  Run(
      [](HWND window) {
        char text[32] = {};
        ::GetDlgItemTextA(window, IDC_GENERAL_NODE_SNAP, text, sizeof text);
        EXPECT_STREQ(text, "2.5");
        ::GetDlgItemTextA(window, IDC_GENERAL_AUTOSAVE_MINUTES, text, sizeof text);
        EXPECT_STREQ(text, "7");
        ::GetDlgItemTextA(window, IDC_GENERAL_LINE_TYPE, text, sizeof text);
        EXPECT_STREQ(text, "CONTINUOUS");
        // The box for applying to the open windows is already ticked when the dialog opens; the
        // tests that want the values copied rely on this and do not tick it.
        EXPECT_EQ(::IsDlgButtonChecked(window, IDC_GENERAL_APPLY_TO_WINDOWS), BST_CHECKED);
        EXPECT_EQ(::IsDlgButtonChecked(window, IDC_GENERAL_OPEN_LAST), BST_CHECKED);
        EXPECT_EQ(::SendDlgItemMessageA(window, IDC_GENERAL_LINE_TYPE, CB_GETCOUNT, 0, 0), 22);
      },
      IDCANCEL);
}

TEST_F(GeneralSettings, AnIntervalOfZeroStoresAutosaveOffAndOkRestartsTheCount) {
  const struct {
    const char* minutes;
    BYTE on;
    int lastSaveTick;
  } cases[] = {{"0", 0, 0}, {"5", 1, 1234}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    frame_->tickCount = 1234;
    // Reset for each case, so that a tick of 1234 can only come from this run's OK.
    frame_->lastSaveTick = 0;
    g_generalOptions->m_autosave = 0;
    Run([&](HWND window) {
      Tick(window, IDC_GENERAL_AUTOSAVE, true);
      Type(window, IDC_GENERAL_AUTOSAVE_MINUTES, c.minutes);
    });
    EXPECT_EQ(g_generalOptions->m_autosave, c.on);
    EXPECT_EQ(g_generalOptions->m_autosaveMinutes, std::atoi(c.minutes));
    EXPECT_EQ(frame_->lastSaveTick, c.lastSaveTick);
  }
}

// A count the program cannot use is refused naming its range, and the dialog stays open with nothing stored, so that
// the settings file never holds what its reader refuses.
TEST_F(GeneralSettings, ACountBeyondWhatTheProgramCanUseIsRefusedAndNothingIsStored) {
  // Each typed count lies above the upper end of its range, the first by just one: 1001 against
  // 1000. The range text is put into the expected message.
  const struct {
    int item;
    const char* typed;
    const char* range;
  } cases[] = {{IDC_GENERAL_NODE_RADIUS, "1001", "0 ile 1000"},
               {IDC_GENERAL_PICK_DISTANCE, "5000", "0 ile 1000"},
               {IDC_GENERAL_AUTOSAVE_MINUTES, "4000000", "0 ile 10000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    g_generalOptions->m_autosaveMinutes = 7;
    Run(
        [&](HWND window) {
          Type(window, c.item, c.typed);
          // The expected box has to be announced before OK is sent, because the refusal shows it
          // while that message is still being handled.
          orv::testing::ExpectMessageBox(IDOK, std::string("Değer ") + c.range + " arasında bir sayı olmalı.");
          ::SendMessageA(window, WM_COMMAND, IDOK, 0);
          EXPECT_TRUE(::IsWindowVisible(window));
        },
        IDCANCEL);
    // The radius 1 and the distance 5 are what the settings held before the dialog opened; only
    // the 7 minutes were set by this test.
    EXPECT_EQ(Drafting().m_nodeRadius, 1);
    EXPECT_EQ(Drafting().m_pickDistance, 5);
    EXPECT_EQ(g_generalOptions->m_autosaveMinutes, 7);
  }
}

TEST_F(GeneralSettings, TheDisplayValuesReachTheOpenWindowsOnlyWhileAsked) {
  CDrawingWnd* plan = Plan();
  // A second window of another kind, so that the copying is seen to reach more than the plan.
  CDrawingWnd* sheet = frame_->NewDrawingWindow("2D", false, false);
  Run([](HWND window) {
    Type(window, IDC_GENERAL_NODE_RADIUS, "3");
    Type(window, IDC_GENERAL_PICK_DISTANCE, "9");
    Type(window, IDC_GENERAL_NODE_SNAP, "1.5");
    Tick(window, IDC_GENERAL_COLUMN_AXES, true);
  });
  EXPECT_EQ(Drafting().m_nodeRadius, 3);
  EXPECT_EQ(Drafting().m_pickDistance, 9);
  EXPECT_DOUBLE_EQ(Drafting().m_nodeSkipFactor, 1.5);
  EXPECT_EQ(Drafting().m_drawColumnAxes, 1);
  // Both windows must show the new radius and the column axes, not just the settings.
  for (CDrawingWnd* window : {plan, sheet}) {
    EXPECT_EQ(window->GetMarkerSize(), 3);
    EXPECT_TRUE(window->AreColumnAxesShown());
  }

  // Cleared, the windows keep their own values.
  Run([](HWND window) {
    Type(window, IDC_GENERAL_NODE_RADIUS, "6");
    Tick(window, IDC_GENERAL_APPLY_TO_WINDOWS, false);
  });
  EXPECT_EQ(Drafting().m_nodeRadius, 6);
  EXPECT_EQ(plan->GetMarkerSize(), 3);
  EXPECT_EQ(sheet->GetMarkerSize(), 3);
}

TEST_F(GeneralSettings, CancelChangesNothing) {
  // Copies by value, because the dialog works on the global objects and a pointer would show any
  // change on both sides of the comparison.
  const CObjectSettings objects = *g_objectSettings;
  const CGeneralOptions options = *g_generalOptions;
  // The current count differs from the last save tick, so a restart of the autosave count on
  // Cancel would show as 50 instead of 7.
  frame_->tickCount = 50;
  frame_->lastSaveTick = 7;
  Run(
      [](HWND window) {
        Type(window, IDC_GENERAL_NODE_RADIUS, "8");
        Tick(window, IDC_GENERAL_AUTOSAVE, true);
        Tick(window, IDC_GENERAL_KEEP_BACKUP, false);
      },
      IDCANCEL);
  EXPECT_EQ(g_objectSettings->m_drafting.m_nodeRadius, objects.m_drafting.m_nodeRadius);
  EXPECT_EQ(g_generalOptions->m_autosave, options.m_autosave);
  EXPECT_EQ(g_generalOptions->m_keepBackup, options.m_keepBackup);
  EXPECT_EQ(frame_->lastSaveTick, 7);
  // The plan's marker size is compared with the radius from before, since the box for copying to
  // the windows was left ticked.
  EXPECT_EQ(Plan()->GetMarkerSize(), objects.m_drafting.m_nodeRadius);
}

}  // namespace
