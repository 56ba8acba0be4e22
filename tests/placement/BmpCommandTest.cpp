// Scenarios of the bitmap command driven through the plan window's input: the picture that hangs at the cursor and is
// placed by a click without an undo record, and a missing file asked for in the settings dialog twice at most.
#include "placement/BmpCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drafting/BitmapObject.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "tests/drafting/DialogItems.h"
#include "tests/drafting/DraftingFixture.h"
#include "tests/placement/PlacementFixture.h"

namespace orv::testing {
namespace {

constexpr UINT kBmp = 13710;
constexpr UINT kBmpSettings = 13720;

class BmpCommandTest : public PlacementTest {
 protected:
  CBmpCommand* Command() const { return dynamic_cast<CBmpCommand*>(Running()); }
  static void UsePath(const std::string& path) {
    std::snprintf(g_objectSettings->m_bitmap.m_path, sizeof g_objectSettings->m_bitmap.m_path, "%s", path.c_str());
  }
  // The settings dialog answered with Cancel; its caption is counted.
  void CancelSettings(int* shown) {
    ScriptModalDialog([shown](HWND dialog) {
      char caption[64] = {};
      GetWindowTextA(dialog, caption, sizeof caption);
      EXPECT_STREQ(caption, "Bitmap Ayarları");
      ++*shown;
      Press(dialog, IDCANCEL);
    });
  }
};

TEST_F(BmpCommandTest, ThePictureHangsAtTheCursorAndAClickPlacesItWithoutAnUndoRecord) {
  const std::string path = ProgramPath("kirmizi.bmp");
  WriteFileBytes(path, SolidBmp(30, 20, 255, 0, 0));
  UsePath(path);
  g_objectSettings->m_bitmap.m_width = 3;
  g_objectSettings->m_bitmap.m_height = 2;
  SendCommand(kBmp);
  ASSERT_NE(Command(), nullptr);
  CBitmapObject* bitmap = Command()->GetBitmapInHand();
  ASSERT_NE(bitmap, nullptr);
  MoveTo(2, 3);
  EXPECT_NEAR(bitmap->m_x[0], 2, 1e-9);
  EXPECT_NEAR(bitmap->m_y[0], 3, 1e-9);
  ClickAt(1, 2);
  EXPECT_EQ(Command(), nullptr);
  const std::vector<CDrawObject*> bitmaps = ObjectsOfKind(KIND_BITMAP);
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0], bitmap);
  EXPECT_NEAR(bitmap->m_x[0], 1, 1e-9);
  EXPECT_NEAR(bitmap->m_y[0], 2, 1e-9);
  ASSERT_NE(bitmap->GetPicture(), nullptr);
  // The picture is drawn: red at the middle of its rectangle.
  const uint32_t inside = ClientPixelAt(plan_->m_hWnd, Device(2.5, 3));
  EXPECT_EQ(ClientPixelAt(plan_->m_hWnd, Device(1.5, 2.5)), inside);
  EXPECT_NE(ClientPixelAt(plan_->m_hWnd, Device(6, 6)), inside);
  EXPECT_EQ(plan_->GetUndoSize(), 0);
}

TEST_F(BmpCommandTest, AMissingFileShowsTheMessageAndTheDialogTwiceAtMost) {
  struct Case {
    UINT command;
    int dialogs;  // the settings dialog of "BMP SETTINGS" opens once more before all
  };
  const Case cases[] = {{kBmp, 2}, {kBmpSettings, 3}};
  for (const Case& c : cases) {
    UsePath(ProgramPath("yok.bmp"));
    int shown = 0;
    for (int i = 0; i < c.dialogs; ++i) CancelSettings(&shown);
    ExpectMessageBox(IDOK, "Seçili bitmap dosyası bulunamadı! Lütfen bir bitmap dosyası seçiniz.");
    ExpectMessageBox(IDOK, "Seçili bitmap dosyası bulunamadı!");
    const size_t before = MessageBoxes().size();
    SendCommand(c.command);
    EXPECT_EQ(Command(), nullptr);
    EXPECT_EQ(shown, c.dialogs);
    ASSERT_EQ(MessageBoxes().size(), before + 2);
    EXPECT_TRUE(MessageBoxes().back().type & MB_ICONINFORMATION);
    EXPECT_EQ(plan_->m_lastCommandId, static_cast<int32_t>(kBmp));
    ClickAt(2, 2);
    EXPECT_TRUE(ObjectsOfKind(KIND_BITMAP).empty());
  }
}

TEST_F(BmpCommandTest, AFileChosenInTheDialogAfterTheMessageIsPlaced) {
  UsePath(ProgramPath("yok.bmp"));
  const std::string path = ProgramPath("mavi.bmp");
  WriteFileBytes(path, SolidBmp(10, 10, 0, 0, 255));
  ExpectMessageBox(IDOK, "Seçili bitmap dosyası bulunamadı!");
  // The dialog's choice stands in the settings as its OK leaves them.
  ScriptModalDialog([path](HWND dialog) {
    Press(dialog, IDCANCEL);
    UsePath(path);
  });
  SendCommand(kBmp);
  ASSERT_NE(Command(), nullptr);
  EXPECT_EQ(Command()->GetStartAttempts(), 2);
  ClickAt(1, 1);
  EXPECT_EQ(ObjectsOfKind(KIND_BITMAP).size(), 1u);
}

}  // namespace
}  // namespace orv::testing
