// As a user meets it: "DEFPATH" from its menu item clicks a camera path into a storey plan with columns, the path is
// picked, "Animasyon" is chosen from its menu item, and the animation dialog records the frames seen from
// the path into numbered BMP files of a new name in a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ObjectSet.h"
#include "model/DrawObject.h"
#include "model/DrawingWndHost.h"
#include "model/ObjectKinds.h"
#include "model/ObjectSettings.h"
#include "model/Project.h"
#include "model/Story.h"
#include "platform/testing/Golden.h"
#include "platform/testing/ModalScript.h"
#include "program/ProgramServices.h"
#include "render/CameraPath.h"
#include "resources/render.h"
#include "resources/shared.h"
#include "resources/shell.h"
#include "shell/DrawingWnd.h"
#include "shell/MainFrame.h"
#include "tests/drafting/DialogItems.h"
#include "tests/program/ProgramFixture.h"
#include "tests/render/ResultWindowFixture.h"
#include "tests/render/TestBitmaps.h"

namespace orv::testing {
namespace {

constexpr UINT kScenarioDefPath = 13560;  // "DEFPATH", "Kamera Yolu Tanımla"
constexpr int kScenarioFileBox = 0x480;         // the file dialog's name box

class CameraAnimationScenario : public ResultWindowTest {
 protected:
  void SetUp() override {
    ResultWindowTest::SetUp();
    InstallProgramServices();
    CRenderSettings& s = g_objectSettings->m_render;
    s.m_imageWidth = 32;
    s.m_imageHeight = 24;
    s.m_antiAlias = 0;
    s.m_shadows = 0;
    folder_ = MakeTemporaryFolder("animation");
  }
  void TearDown() override {
    RemoveFolderTree(folder_);
    ResultWindowTest::TearDown();
  }

  POINT Device(double x, double y) const {
    double dx, dy;
    plan_->WorldToDevice(x, y, &dx, &dy);
    return {static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
  }
  void ClickAt(double x, double y) {
    // Clicks apart in time: two at one place are two clicks, not a double click.
    AdvanceClock(1000);
    MoveMouse(plan_->m_hWnd, Device(x, y));
    PumpUntilIdle();
    Click(plan_->m_hWnd, Device(x, y));
    PumpUntilIdle();
  }
  std::vector<CCameraPath*> Paths() const {
    std::vector<CCameraPath*> paths;
    CObjectSet* set = plan_->GetObjectTable();
    CObjectSetNode* node = set->GetFirstNode();
    for (int32_t n = set->GetCount(); n > 0 && node; --n, node = node->next)
      if (auto* path = dynamic_cast<CCameraPath*>(static_cast<CDrawObject*>(node->item))) paths.push_back(path);
    return paths;
  }

  CDrawingWnd* plan_ = nullptr;
  std::string folder_;
};

TEST_F(CameraAnimationScenario, APathClickedWithDefPathIsRecordedIntoNumberedFrames) {
  CMainFrame* frame = app_->mainFrame;
  frame->SendMessage(WM_COMMAND, ID_NEW_PROJECT, 0);
  PumpUntilIdle();
  ASSERT_NE(GetOpenProject(), nullptr);
  plan_ = GetOpenProject()->GetStory(0)->GetWindow();
  ASSERT_NE(plan_, nullptr);
  for (const Point2D& at : {Point2D{0, 6}, Point2D{3, 6}, Point2D{6, 6}}) AddSquareColumn(plan_, at);
  GetDrawingWndHost()->ShowFrame(plan_, false);
  PumpUntilIdle();
  // One metre is 20 pixels.
  RECT client;
  plan_->GetClientRect(&client);
  plan_->ZoomWindow({-4, -4, -4 + client.right / 20.0, -4 + client.bottom / 20.0});
  plan_->m_gridSnap = 0;
  plan_->m_ortho = 0;
  plan_->SetFocus();
  PumpUntilIdle();

  // "DEFPATH": the camera follows the mouse facing +y; four clicks are its key frames, Enter ends the path.
  ASSERT_TRUE(ChooseFromMenu(frame, kScenarioDefPath));
  for (const Point2D& at : {Point2D{0, 0}, Point2D{2, 1}, Point2D{4, 1}, Point2D{6, 0}}) ClickAt(at.x, at.y);
  plan_->SendMessage(WM_CHAR, 13, 1);
  PumpUntilIdle();
  std::vector<CCameraPath*> paths = Paths();
  ASSERT_EQ(paths.size(), 1u);
  CCameraPath* path = paths[0];
  ASSERT_EQ(path->Keyframes().size(), 4u);
  EXPECT_NEAR(path->Keyframes()[1].x, 2, 0.06);
  EXPECT_NEAR(path->Keyframes()[1].y, 1, 0.06);
  EXPECT_EQ(path->Keyframes()[1].direction, 90);
  EXPECT_EQ(path->PathPoints().size(), 19u) << "20 asked of four key frames: 6 in each of the three spans";

  // Picked at its first key frame, where the path begins.
  ClickAt(path->Keyframes()[0].x, path->Keyframes()[0].y);
  ASSERT_TRUE(path->HasStatus(OBJECT_SELECTED));

  // "Animasyon": 4 frames recorded into a new name.
  const std::string chosen = WindowsPathFromHost(folder_ + "/film");
  ScriptModalDialog([&](HWND dialog) {
    char caption[64] = {};
    ::GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Kamera Animasyonu Görüntüle");
    TypeInto(dialog, IDC_ANIMATION_FRAME_COUNT, "4");
    TypeInto(dialog, IDC_ANIMATION_START_FRAME, "1");
    ScriptModalDialog([&](HWND files) {
      ::SetDlgItemTextA(files, kScenarioFileBox, chosen.c_str());
      Press(files, IDOK);
    });
    Press(dialog, IDOK);
  });
  ASSERT_TRUE(ChooseFromMenu(frame, ID_ANIMATION));
  EXPECT_EQ(PendingModalScripts(), 0u);

  const int32_t count = frame->renderWindows.GetCount();
  ASSERT_GT(count, 0);
  auto* window = dynamic_cast<CRenderFrame*>(static_cast<CCameraView*>(frame->renderWindows.GetAt(count - 1)));
  ASSERT_NE(window, nullptr);
  const int32_t width = window->m_bitmapWidth, height = window->m_bitmapHeight;
  std::vector<std::vector<uint32_t>> frames;
  for (const char* name : {"fil00000.bmp", "fil00001.bmp", "fil00002.bmp", "fil00003.bmp"}) {
    const DecodedBitmap bitmap = DecodeBitmap24(ReadBytes(folder_ + "/" + name));
    ASSERT_TRUE(bitmap.ok) << name;
    ASSERT_EQ(bitmap.width, width);
    ASSERT_EQ(bitmap.height, height);
    frames.push_back(bitmap.pixels);
  }
  for (const char* absent : {"fil00004.bmp", "film.BMP"})
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/" + absent)) << absent;
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_NE(frames[i], frames[i - 1]) << "the camera moves";
  // The column straight ahead of the first key frame stands in the middle of the first frame; every frame shows
  // columns at eye height.
  const uint32_t columnColour = frames[0][static_cast<size_t>(12 * width + 16)];
  for (const std::vector<uint32_t>& pixels : frames) {
    const auto eyeRow = pixels.begin() + 12 * width;
    EXPECT_GT(std::count(eyeRow, eyeRow + 32, columnColour), 0);
  }

  // The first frame, drawn back from its decoded pixels.
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = frames[0][static_cast<size_t>(y * width + x)];
      ::SetPixel(memory, x, y, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }
  EXPECT_TRUE(MatchesGolden(memory, "program/camera-animation-first-frame"));
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace orv::testing
