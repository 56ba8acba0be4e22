// "Pafta Sınırı Ayarları": the margins and colours stored on OK, an emptied margin as 0, no sign typed, nothing on
// Cancel.
#include "drawings/SheetBorderDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "model/DesignSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/drawings.h"
#include "tests/analysis/LoadsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

class SheetBorderDlg : public orv::testing::LoadsTest {
 protected:
  // Refers to the live global settings, not to a copy, so a test sees what the dialog has stored
  // as soon as Run returns.
  CDetailDrawingSettings& Settings() { return g_designSettings->m_detailDrawing; }
  // Runs the dialog: the texts shown (top, bottom, left, right) are kept, the edits given are set (null leaves one),
  // and the button ends it.
  void Run(std::initializer_list<const char*> texts, int button) {
    CSheetBorderDlg dialog;
    // The script has to be set up before DoModal, which does not return until the dialog is
    // closed. It may use the locals of Run by reference because it runs inside that call.
    ScriptModalDialog([&](HWND window) {
      const int items[] = {IDC_SHEET_BORDER_TOP, IDC_SHEET_BORDER_BOTTOM, IDC_SHEET_BORDER_LEFT,
                           IDC_SHEET_BORDER_RIGHT};
      // Only the texts of the latest run are kept, read before any edit is made.
      shown.clear();
      for (int item : items) {
        char text[32];
        ::GetDlgItemTextA(window, item, text, sizeof text);
        shown.emplace_back(text);
      }
      int i = 0;
      // The texts follow the order of items, at most four of them; a shorter list leaves the
      // remaining fields alone, and an empty one only reads them.
      for (const char* text : texts) {
        if (text) ::SetDlgItemTextA(window, items[i], text);
        ++i;
      }
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    dialog.DoModal();
  }
  std::vector<std::string> shown;
};

TEST_F(SheetBorderDlg, OkStoresTheMarginsAndAnEmptiedOneAsZero) {
  // Two unusual colours, to show that OK leaves them as they were when only margins are edited.
  Settings().m_borderTextColor = 7;
  Settings().m_borderFrameColor = 12;
  Run({"1.50", "", nullptr, "2"}, IDOK);
  EXPECT_EQ((std::vector<std::string>{"1", "1", "1", "1"}), shown);
  EXPECT_EQ(1.5, Settings().m_borderTop);
  EXPECT_EQ(0.0, Settings().m_borderBottom);
  EXPECT_EQ(1.0, Settings().m_borderLeft);
  EXPECT_EQ(2.0, Settings().m_borderRight);
  EXPECT_EQ(7, Settings().m_borderTextColor);
  EXPECT_EQ(12, Settings().m_borderFrameColor);
  // A second dialog shows what the first one stored: "1.50" comes back as "1.5" and the emptied
  // field as "0".
  Run({}, IDCANCEL);
  EXPECT_EQ((std::vector<std::string>{"1.5", "0", "1", "2"}), shown);
}

TEST_F(SheetBorderDlg, CancelChangesNothing) {
  // A copy by value, so it keeps the old margins whatever the dialog does to the settings.
  const CDetailDrawingSettings before = Settings();
  Run({"3", "4", "5", "6"}, IDCANCEL);
  EXPECT_EQ(before.m_borderTop, Settings().m_borderTop);
  EXPECT_EQ(before.m_borderBottom, Settings().m_borderBottom);
  EXPECT_EQ(before.m_borderLeft, Settings().m_borderLeft);
  EXPECT_EQ(before.m_borderRight, Settings().m_borderRight);
}

TEST_F(SheetBorderDlg, AMinusSignCannotBeTyped) {
  CSheetBorderDlg dialog;
  ScriptModalDialog([&](HWND window) {
    ::SetDlgItemTextA(window, IDC_SHEET_BORDER_LEFT, "");
    ::SetFocus(::GetDlgItem(window, IDC_SHEET_BORDER_LEFT));
    // The text is typed key by key, because setting it directly would not pass through the field's
    // handling of typed characters. The field is empty and has the focus first, so the result is
    // the typed text alone.
    orv::testing::TypeText("-2.5");
    // The keys have to be processed before the text is read.
    orv::testing::PumpModalDialog(window);
    char text[32];
    ::GetDlgItemTextA(window, IDC_SHEET_BORDER_LEFT, text, sizeof text);
    EXPECT_STREQ("2.5", text);
    ::SendMessageA(window, WM_COMMAND, IDOK, 0);
  });
  dialog.DoModal();
  EXPECT_EQ(2.5, Settings().m_borderLeft);
}

}  // namespace
