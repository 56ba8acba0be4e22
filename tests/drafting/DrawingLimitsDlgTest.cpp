// The drawing limits dialog: it shows the active window's view, and sets that window's view or every drawing
// window's, keeping the corners and the choice in the drafting settings.
#include "drafting/DrawingLimitsDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "resources/drafting.h"
#include "tests/drafting/DialogItems.h"
#include "tests/shell/DrawingWindowsFixture.h"

namespace {

using orv::testing::ItemText;
using orv::testing::ScriptModalDialog;

class DrawingLimitsDlg : public orv::testing::DrawingWindowsTest {
 protected:
  void SetUp() override {
    DrawingWindowsTest::SetUp();
    AddStorey("1. Kat");
    AddStorey("2. Kat");
    project_->AddFreeWindow(new CDrawingWnd(nullptr, WINDOW_KIND_FREE, "Serbest"));
    ASSERT_EQ(project_->GetWindowCount(), 4);
    for (int32_t i = 0; i < 4; ++i) project_->GetWindow(i)->SetViewWindow(-4, -5, 26, 21);
  }
  // Fills the four corners, sets the check box and presses "Tamam".
  static void Answer(HWND dialog, const char* corners[4], bool all) {
    const int edits[4] = {IDC_LIMITS_LEFT, IDC_LIMITS_BOTTOM, IDC_LIMITS_RIGHT, IDC_LIMITS_TOP};
    for (int i = 0; i < 4; ++i) SetDlgItemTextA(dialog, edits[i], corners[i]);
    CheckDlgButton(dialog, IDC_LIMITS_ALL_WINDOWS, all ? BST_CHECKED : BST_UNCHECKED);
    orv::testing::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
  }
};

TEST_F(DrawingLimitsDlg, UncheckedOnlyTheActiveWindowTakesTheNewView) {
  CDrawingWnd* active = project_->GetWindow(1);
  active->SetViewWindow(-1.5, 2, 30, 40);
  const int32_t zooms = active->GetZoomHistoryCount();
  std::string shown[4];
  ScriptModalDialog([&](HWND dialog) {
    const int edits[4] = {IDC_LIMITS_LEFT, IDC_LIMITS_BOTTOM, IDC_LIMITS_RIGHT, IDC_LIMITS_TOP};
    for (int i = 0; i < 4; ++i) shown[i] = ItemText(dialog, edits[i]);
    const char* corners[4] = {"0", "-2", "10", "8.5"};
    Answer(dialog, corners, false);
  });
  CDrawingLimitsDlg dialog(active);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown[0], "-1.5");
  EXPECT_EQ(shown[1], "2");
  EXPECT_EQ(shown[3], "40");
  EXPECT_EQ(active->m_viewWindow, (std::array<double, 4>{0, -2, 10, 8.5}));
  EXPECT_EQ(active->GetZoomHistoryCount(), zooms + 1);
  for (int32_t i : {0, 2, 3}) EXPECT_EQ(project_->GetWindow(i)->m_viewWindow, (std::array<double, 4>{-4, -5, 26, 21}));
  const CDraftingSettings& drafting = g_objectSettings->m_drafting;
  EXPECT_EQ(drafting.m_limits[0], 0);  // a zero typed is kept as zero
  EXPECT_EQ(drafting.m_limits[3], 8.5);
  EXPECT_EQ(drafting.m_limitsToAllWindows, 0);
}

TEST_F(DrawingLimitsDlg, CheckedEveryWindowOfTheProjectTakesIt) {
  ScriptModalDialog([&](HWND dialog) {
    // Corners the wrong way round are passed on as they are.
    const char* corners[4] = {"50", "40", "-10", "-20"};
    Answer(dialog, corners, true);
  });
  CDrawingLimitsDlg dialog(project_->GetWindow(0));
  EXPECT_EQ(dialog.DoModal(), IDOK);
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_EQ(project_->GetWindow(i)->m_viewWindow, (std::array<double, 4>{50, 40, -10, -20})) << i;
  EXPECT_EQ(g_objectSettings->m_drafting.m_limitsToAllWindows, 1);
  // The choice is shown checked the next time; "İptal" changes nothing.
  bool checked = false;
  ScriptModalDialog([&](HWND dialog) {
    checked = IsDlgButtonChecked(dialog, IDC_LIMITS_ALL_WINDOWS) == BST_CHECKED;
    SetDlgItemTextA(dialog, IDC_LIMITS_LEFT, "7");
    orv::testing::Click(GetDlgItem(dialog, IDCANCEL), POINT{4, 4});
  });
  CDrawingLimitsDlg again(project_->GetWindow(0));
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
  EXPECT_EQ(g_objectSettings->m_drafting.m_limits[0], 50);
}

}  // namespace
