// "İlkel Obje Ayarları": the thicknesses 1 to 30, a stored thickness outside them left unselected and stored as 0,
// and the line type and thickness chosen.
#include "shell/PrimitiveSettingsDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/ObjectSettings.h"
#include "platform/testing/ModalScript.h"
#include "resources/shell.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ScriptModalDialog;

// Opens the settings dialog over the drawing frame, lets a script read and change its combo boxes,
// and compares the drafting settings before and after. Run queues the script before DoModal and
// sends the closing button once the script is done, so the stored values may be checked only after
// Run returns.
class PrimitiveSettings : public orv::testing::DrawingWindowsTest {
 protected:
  void Run(const std::function<void(HWND)>& script, int button = IDOK) {
    ScriptModalDialog([&](HWND window) {
      script(window);
      ::SendMessageA(window, WM_COMMAND, button, 0);
    });
    CPrimitiveSettingsDlg dialog(frame_);
    dialog.DoModal();
  }
  CDraftingSettings& Drafting() { return g_objectSettings->m_drafting; }
};

std::string ItemText(HWND combo, int index) {
  // CB_GETLBTEXT takes no buffer size, so the items read here must fit in 32 bytes.
  char text[32] = {};
  ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(PrimitiveSettings, TheThicknessesRunFromOneToThirtyAndTheChoiceIsStored) {
  Drafting().m_lineThickness = 4;
  Run([](HWND window) {
    HWND thickness = ::GetDlgItem(window, IDC_PRIMITIVE_THICKNESS);
    ASSERT_EQ(::SendMessageA(thickness, CB_GETCOUNT, 0, 0), 30);
    EXPECT_EQ(ItemText(thickness, 0), "1");
    EXPECT_EQ(ItemText(thickness, 29), "30");
    // Thickness n stands at index n - 1: the stored 4 selects 3, and index 11, chosen next, is
    // stored as 12.
    EXPECT_EQ(::SendMessageA(thickness, CB_GETCURSEL, 0, 0), 3);
    ::SendMessageA(thickness, CB_SETCURSEL, 11, 0);
    HWND lineTypes = ::GetDlgItem(window, IDC_PRIMITIVE_LINE_TYPE);
    ::SendMessageA(lineTypes, CB_SETCURSEL, 10, 0);
  });
  EXPECT_EQ(Drafting().m_lineThickness, 12);
  EXPECT_STREQ(Drafting().m_lineType, "DASHED");
}

TEST_F(PrimitiveSettings, AThicknessOutsideTheListIsStoredAsZero) {
  // The nearest values on either side of the list. Only 31 shows that OK overwrites the stored
  // number, as 0 would look the same untouched.
  for (int stored : {0, 31}) {
    SCOPED_TRACE(stored);
    Drafting().m_lineThickness = stored;
    Run([](HWND window) {
      EXPECT_EQ(::SendDlgItemMessageA(window, IDC_PRIMITIVE_THICKNESS, CB_GETCURSEL, 0, 0), CB_ERR);
    });
    EXPECT_EQ(Drafting().m_lineThickness, 0);
  }
}

TEST_F(PrimitiveSettings, CancelKeepsTheSettings) {
  Drafting().m_lineThickness = 2;
  // Index 20 would store 21 with OK.
  Run([](HWND window) { ::SendDlgItemMessageA(window, IDC_PRIMITIVE_THICKNESS, CB_SETCURSEL, 20, 0); }, IDCANCEL);
  EXPECT_EQ(Drafting().m_lineThickness, 2);
}

}  // namespace
