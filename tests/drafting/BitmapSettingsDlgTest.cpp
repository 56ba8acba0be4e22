// The bitmap settings dialog: the height following the width at the picture's proportions, the keep-ratio flag
// written the moment the box changes, the preview of the chosen file, and an object's values edited through it.
#include "drafting/BitmapSettingsDlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "drafting/BitmapObject.h"
#include "model/ObjectSettings.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "resources/drafting.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"

namespace {

using orv::testing::ItemText;
using orv::testing::Press;
using orv::testing::ScriptModalDialog;
using orv::testing::TypeInto;

// Replaces the field's text keystroke by keystroke, as the user types it.
class BitmapSettingsDlg : public orv::testing::DraftingTest {
 protected:
  // The picture is 300 by 200, so a height in proportion is two thirds of the width. The stored 5
  // by 1 does not fit that ratio on purpose: a test can then tell a height that was merely loaded
  // from one that was calculated. The base set-up runs first, before the program path and the
  // shared settings are used.
  void SetUp() override {
    DraftingTest::SetUp();
    picture = ProgramPath("plan.bmp");
    orv::testing::WriteFileBytes(picture, orv::testing::SolidBmp(300, 200, 255, 0, 0));
    CBitmapSettings& settings = g_objectSettings->m_bitmap;
    settings.m_width = 5;
    settings.m_height = 1;
    std::strcpy(settings.m_path, picture.c_str());
    settings.m_keepRatio = 1;
  }
  std::string picture;
};

TEST_F(BitmapSettingsDlg, TypingTheWidthSetsTheHeightAtThePictureProportions) {
  std::string heightShown;
  bool heightEnabled = true;
  // The script has to be armed before DoModal, because DoModal does not return until the dialog
  // closes. The lambda therefore runs while the dialog is open, and what it captures is checked
  // afterwards.
  ScriptModalDialog([&](HWND dialog) {
    heightShown = ItemText(dialog, IDC_BITMAP_HEIGHT);  // the stored height, until the width changes
    heightEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BITMAP_HEIGHT)) != FALSE;
    TypeInto(dialog, IDC_BITMAP_WIDTH, "3");
    // 3 * 200 / 300 = 2. The height box is disabled, yet its text still follows the width.
    EXPECT_EQ(ItemText(dialog, IDC_BITMAP_HEIGHT), "2");
    Press(dialog, IDOK);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(heightShown, "1");
  EXPECT_FALSE(heightEnabled);
  const CBitmapSettings& settings = g_objectSettings->m_bitmap;
  EXPECT_EQ(settings.m_width, 3);
  EXPECT_EQ(settings.m_height, 2);
  EXPECT_EQ(std::string(settings.m_path), picture);
  EXPECT_EQ(settings.m_keepRatio, 1);
}

TEST_F(BitmapSettingsDlg, CheckingTheBoxAgainBringsTheHeightBackToTheProportions) {
  ScriptModalDialog([&](HWND dialog) {
    // The fixture starts with the ratio kept, so the first press clears the box and frees the
    // height. The second press sets it again, and the typed 7 gives way to the calculated height.
    Press(dialog, IDC_BITMAP_KEEP_RATIO);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_BITMAP_HEIGHT)));
    TypeInto(dialog, IDC_BITMAP_HEIGHT, "7");
    Press(dialog, IDC_BITMAP_KEEP_RATIO);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_BITMAP_HEIGHT)));
    EXPECT_EQ(ItemText(dialog, IDC_BITMAP_HEIGHT), "3.3333333333");  // 5 m at 200 / 300
    Press(dialog, IDOK);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The box shows ten decimals, so the value read back from it may differ from 10 / 3 by about
  // 3e-11. The tolerance allows for that.
  EXPECT_NEAR(g_objectSettings->m_bitmap.m_height, 5.0 * 200 / 300, 1e-9);
}

TEST_F(BitmapSettingsDlg, UncheckingKeepRatioIsKeptEvenWhenCancelled) {
  ScriptModalDialog([&](HWND dialog) {
    Press(dialog, IDC_BITMAP_KEEP_RATIO);
    // The width is changed as well so that Cancel has something to discard. Only the flag, written
    // when the box was pressed, survives it.
    TypeInto(dialog, IDC_BITMAP_WIDTH, "9");
    Press(dialog, IDCANCEL);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  const CBitmapSettings& settings = g_objectSettings->m_bitmap;
  EXPECT_EQ(settings.m_keepRatio, 0);
  EXPECT_EQ(settings.m_width, 5);  // the sizes wait for "Tamam"
  EXPECT_EQ(settings.m_height, 1);
  // The next opening shows the box cleared and the height free.
  bool checked = true, heightEnabled = false;
  ScriptModalDialog([&](HWND dialog) {
    // Both flags start at the opposite of the expected value, so the checks would fail if this
    // script did not run.
    checked = IsDlgButtonChecked(dialog, IDC_BITMAP_KEEP_RATIO) == BST_CHECKED;
    heightEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_BITMAP_HEIGHT)) != FALSE;
    Press(dialog, IDCANCEL);
  });
  CBitmapSettingsDlg again(nullptr);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_FALSE(checked);
  EXPECT_TRUE(heightEnabled);
}

TEST_F(BitmapSettingsDlg, AMissingFileShowsNoPictureButItsPathIsStored) {
  // No file is written under this name, so the dialog opens with a path that leads nowhere.
  const std::string gone = ProgramPath("yok.bmp");
  std::strcpy(g_objectSettings->m_bitmap.m_path, gone.c_str());
  bool framed = false;
  uint32_t inside = 0;
  ScriptModalDialog([&](HWND dialog) {
    HWND preview = GetDlgItem(dialog, IDC_BITMAP_PREVIEW);
    // The dialog must have painted before its pixels are read, hence the forced update and the
    // emptied message queue.
    UpdateWindow(dialog);
    orv::testing::PumpUntilIdle();
    // The mask drops the top byte, so only the colour is compared. In these values red is the high
    // byte, 0xFF0000, unlike the COLORREF order.
    framed = (orv::testing::ClientPixelAt(preview, POINT{0, 0}) & 0xFFFFFF) == 0;
    inside = orv::testing::ClientPixelAt(preview, POINT{20, 20}) & 0xFFFFFF;
    TypeInto(dialog, IDC_BITMAP_WIDTH, "4");
    EXPECT_EQ(ItemText(dialog, IDC_BITMAP_HEIGHT), "1");  // no picture to follow
    TypeInto(dialog, IDC_BITMAP_HEIGHT, "0");             // too small: the setting stays
    Press(dialog, IDOK);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The preview holds no picture at all after a failed load, whereas a bitmap object keeps one
  // that reports IsLoadFailed.
  EXPECT_EQ(dialog.GetPreview().GetPicture(), nullptr);
  EXPECT_TRUE(framed);
  EXPECT_NE(inside, 0xFF0000u);
  const CBitmapSettings& settings = g_objectSettings->m_bitmap;
  // Each size is judged by itself: the width of 4 is stored although the height typed beside it
  // was refused and stays 1.
  EXPECT_EQ(settings.m_width, 4);
  EXPECT_EQ(settings.m_height, 1);
  EXPECT_EQ(std::string(settings.m_path), gone);
}

TEST_F(BitmapSettingsDlg, ThePreviewShowsThePictureInsideABlackFrame) {
  uint32_t corner = 1, middle = 0;
  ScriptModalDialog([&](HWND dialog) {
    HWND preview = GetDlgItem(dialog, IDC_BITMAP_PREVIEW);
    UpdateWindow(dialog);
    orv::testing::PumpUntilIdle();
    RECT client{};
    GetClientRect(preview, &client);
    // The client rectangle's right and bottom are exclusive, so the last pixel that belongs to the
    // frame lies one less each way.
    corner = orv::testing::ClientPixelAt(preview, POINT{client.right - 1, client.bottom - 1}) & 0xFFFFFF;
    middle = orv::testing::ClientPixelAt(preview, POINT{client.right / 2, client.bottom / 2}) & 0xFFFFFF;
    Press(dialog, IDCANCEL);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The preview keeps its picture after the dialog has closed, so it can still be examined here.
  ASSERT_NE(dialog.GetPreview().GetPicture(), nullptr);
  EXPECT_EQ(dialog.GetPreview().GetPicture()->GetWidth(), 300);
  EXPECT_EQ(corner, 0u);
  EXPECT_EQ(middle, 0xFF0000u);
}

TEST_F(BitmapSettingsDlg, AClickOnThePreviewChoosesAnotherFile) {
  const std::string wide = ProgramPath("cephe.bmp");
  orv::testing::WriteFileBytes(wide, orv::testing::SolidBmp(600, 200, 0, 0, 255));
  std::string title;
  ScriptModalDialog([&](HWND dialog) {
    // The inner script is armed before the click that opens the file chooser, for the same reason
    // as the outer one: the chooser is modal and blocks until it is answered.
    ScriptModalDialog([&](HWND chooser) {
      char text[64] = {};
      GetWindowTextA(chooser, text, sizeof text);
      title = text;
      // edt1 is the identifier of the file name field in the Windows common file dialog.
      SetDlgItemTextA(chooser, edt1, wide.c_str());
      Press(chooser, IDOK);
    });
    Press(dialog, IDC_BITMAP_PREVIEW);
    TypeInto(dialog, IDC_BITMAP_WIDTH, "3");
    // The new picture is 600 by 200, so 3 * 200 / 600 = 1. The old 300 by 200 picture would have
    // given 2.
    EXPECT_EQ(ItemText(dialog, IDC_BITMAP_HEIGHT), "1");
    Press(dialog, IDOK);
  });
  CBitmapSettingsDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(title, "BMP Yükle");
  ASSERT_NE(dialog.GetPreview().GetPicture(), nullptr);
  EXPECT_EQ(dialog.GetPreview().GetPicture()->GetWidth(), 600);
  EXPECT_EQ(g_objectSettings->m_bitmap.m_height, 1);
  // The chooser's own form of the path is kept, the one the picture was read from.
  const std::string stored = g_objectSettings->m_bitmap.m_path;
  EXPECT_EQ(stored, std::string(dialog.GetPreview().GetPath()));
  // Only the end of the path is compared, as the chooser may spell the folder differently from the
  // test.
  EXPECT_TRUE(stored.ends_with("cephe.bmp")) << stored;
}

// What the object edit command does: the object's values become the settings, the dialog edits them, and the
// object takes them back.
TEST_F(BitmapSettingsDlg, AnObjectIsEditedThroughTheSettings) {
  CBitmapObject object(window.get());
  object.m_width = 6;
  object.m_height = 0.5;
  object.SetPath(picture.c_str());
  // This must come before the dialog opens, or it would show the 5 by 1 of the fixture instead of
  // the object's 6 by 0.5.
  object.StoreDefaults();
  std::string widthShown;
  ScriptModalDialog([&](HWND dialog) {
    widthShown = ItemText(dialog, IDC_BITMAP_WIDTH);
    TypeInto(dialog, IDC_BITMAP_WIDTH, "4.5");
    Press(dialog, IDOK);
  });
  CBitmapSettingsDlg dialog(nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Pressing OK changes the settings alone. The object keeps its old size until it loads them,
  // which gives 4.5 and 4.5 * 200 / 300 = 3.
  object.LoadDefaults();
  EXPECT_EQ(widthShown, "6");
  EXPECT_EQ(object.m_width, 4.5);
  EXPECT_EQ(object.m_height, 3);
  EXPECT_STREQ(object.GetPath(), picture.c_str());
}

}  // namespace
