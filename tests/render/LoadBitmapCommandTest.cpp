// "BMP Yükle" and "B&MP Kaydet" as a person uses them in the program: a BMP file picked from the toolbar's button
// opens in a result window that shows its pixels, and the window saves them again under a new name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/system/Paths.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "render/RenderFrame.h"
#include "render/RenderLayerServices.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/MainFrame.h"
#include "tests/render/TestBitmaps.h"
#include "tests/shell/AppFixture.h"
#include "ui/OrvToolBar.h"
#include "ui/ToolbarButton.h"

namespace {

using orv::testing::PumpUntilIdle;
using orv::testing::ScriptModalDialog;

// A picture whose every pixel differs from its neighbours: red across, green down, blue along the diagonal.
orv::testing::TestBitmap LoadTestPicture(int32_t width, int32_t height) {
  orv::testing::TestBitmap b;
  b.width = width;
  b.height = height;
  for (int32_t row = 0; row < height; ++row)  // bottom-up
    for (int32_t x = 0; x < width; ++x) {
      // Row 0 of the texels is the bottom line of the picture: with a height of 23 it holds y =
      // 22, and the last row holds y = 0.
      const int32_t y = height - 1 - row;
      b.texels.insert(b.texels.end(), {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 7),
                                       static_cast<uint8_t>((x + y) * 3)});
    }
  return b;
}

// The colour LoadTestPicture gives the pixel at x, y counted from the top left, packed as
// 0xRRGGBB: x = 1, y = 2 gives 5, 14, 9, or 0x050E09. Both formulas must change together.
uint32_t LoadTestPixel(int32_t x, int32_t y) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(x * 5)) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(y * 7)) << 8) | static_cast<uint8_t>((x + y) * 3);
}

// Starts the whole application for each test, so that a command runs from the toolbar click
// through its file dialog to the result window.
class LoadBitmapCommand : public orv::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Installed before InitInstance, so the render services are in place by the time the main
    // frame is built.
    InstallRenderLayerServices();
    orv::platform::SetInitialShowCommand(SW_SHOWNORMAL);
    app_ = new COrvApp;
    app_->SetCurrentHandles();
    ASSERT_TRUE(app_->InitInstance());
    PumpUntilIdle();
    DismissSplash();
    frame_ = app_->mainFrame;
    ASSERT_NE(frame_, nullptr);
  }
  // The frame is destroyed while the application object still exists, and the services go only
  // after both. The checks on app_ and mainFrame let this run after a SetUp that stopped halfway.
  void TearDown() override {
    if (app_) {
      if (app_->mainFrame && ::IsWindow(app_->mainFrame->m_hWnd)) app_->mainFrame->DestroyWindow();
      delete app_;
    }
    MSG msg;
    // Takes any leftover WM_QUIT off the queue; it would otherwise end the message loop of the
    // next test in this process.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    RemoveRenderLayerServices();
    AppTest::TearDown();
  }

  // Clicks the middle of the first button with this command on a visible toolbar. False means that
  // no such button was found and nothing was clicked.
  bool ClickToolbarButton(UINT command) {
    for (UINT id : CMainFrame::kToolbarIds) {
      COrvToolBar* bar = frame_->GetToolbar(id);
      if (!bar || !bar->m_hWnd || !bar->IsWindowVisible()) continue;
      for (int i = 0; i < bar->GetButtonCount(); ++i) {
        COrvToolbarButton* button = bar->GetButton(i);
        if (!button || button->m_commandId != command) continue;
        RECT item;
        bar->GetItemRect(i, &item);
        orv::testing::Click(bar->m_hWnd, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        PumpUntilIdle();
        return true;
      }
    }
    return false;
  }
  // Only queues the answer, so it must be called before the command that opens the file dialog.
  // The path is captured by value because the script runs after this function has returned.
  static void ChooseFile(const std::string& path) {
    ScriptModalDialog([path](HWND dialog) {
      ::SetDlgItemTextA(dialog, 1152, path.c_str());
      ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  std::string WinPath(const std::string& name) const { return WindowsPathFromHost(ProgramPath(name)); }

  COrvApp* app_ = nullptr;
  CMainFrame* frame_ = nullptr;
};

TEST_F(LoadBitmapCommand, APickedFileOpensInAResultWindowAndIsSavedAgain) {
  // At three bytes a pixel a row of 37 takes 111 bytes, which BMP pads to 112, so a mistake in the
  // row padding would shift the pixels. The largest channel value is 36 * 5 = 180, so no colour
  // wraps round.
  constexpr int32_t kWidth = 37, kHeight = 23;
  orv::testing::WriteBitmapFile(ProgramPath("picked.bmp"), orv::testing::EncodeBitmap(LoadTestPicture(kWidth, kHeight)));
  ChooseFile(WinPath("picked.bmp"));
  if (!ClickToolbarButton(ID_LOAD_BITMAP)) {
    // Without a toolbar showing the button the menu item is the way.
    frame_->SendMessage(WM_COMMAND, ID_LOAD_BITMAP, 0);
    PumpUntilIdle();
  }
  // No script left over means that the file dialog did open and was answered.
  EXPECT_EQ(orv::testing::PendingModalScripts(), 0u);
  auto* window = dynamic_cast<CRenderFrame*>(frame_->MDIGetActive());
  ASSERT_NE(window, nullptr);
  RECT client;
  window->GetClientRect(&client);
  // A window cannot be narrower than its caption's buttons: the picture may leave room beside it.
  EXPECT_GE(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  EXPECT_EQ(window->m_bitmapWidth, kWidth);
  int wrong = 0;
  // The mask drops the top byte, leaving the 0xRRGGBB that LoadTestPixel gives.
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      if ((orv::testing::ClientPixelAt(window->m_hWnd, {x, y}) & 0xFFFFFFu) != LoadTestPixel(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);

  ChooseFile(WinPath("saved.bmp"));
  frame_->SendMessage(WM_COMMAND, ID_SAVE_BITMAP, 0);
  PumpUntilIdle();
  const orv::testing::DecodedBitmap saved = orv::testing::DecodeBitmap24(orv::testing::ReadBytes(ProgramPath("saved.bmp")));
  ASSERT_TRUE(saved.ok);
  // These stop the test on a wrong size, because the loop below indexes the pixels by kWidth and
  // kHeight. The saved width is the picture's 37, even where the window is wider.
  ASSERT_EQ(saved.width, kWidth);
  ASSERT_EQ(saved.height, kHeight);
  wrong = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x)
      if (saved.pixels[static_cast<size_t>(y) * kWidth + x] != LoadTestPixel(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

}  // namespace
