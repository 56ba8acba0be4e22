// The render layer's wiring: scenes find their textures and texture buttons show their bitmaps tiled in a raised
// frame once it is installed, and neither after it is removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/3DScene.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "render/RenderLayerServices.h"
#include "tests/render/TestBitmaps.h"
#include "ui/TextureServices.h"
#include "ui/TextureButton.h"

namespace {

using orv::testing::EncodeBitmap;
using orv::testing::TestBitmap;
using orv::testing::WriteBitmapFile;

constexpr int RENDER_BUTTON_ID = 1240;

// A 16 x 8 bitmap of four coloured quarters with a dark diagonal, so that tiling and proportions show.
TestBitmap QuarterBitmap() {
  TestBitmap b;
  b.width = 16;
  b.height = 8;
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t c = 0; c < 16; ++c) {
      // Row 0 counts as the bottom row here, so rows 4 to 7 form the top half.
      const bool right = c >= 8, top = r >= 4;
      // Blue is high where both tests agree: the bottom left quarter is (40, 60, 180), the bottom
      // right (220, 60, 30), the top left (40, 200, 30) and the top right (220, 200, 180).
      uint8_t red = right ? 220 : 40, green = top ? 200 : 60, blue = right == top ? 180 : 30;
      // Two texels per row, as the bitmap is twice as wide as high: row 3 darkens columns 6 and 7.
      if (c / 2 == r) red = green = blue = 10;
      b.texels.insert(b.texels.end(), {red, green, blue});
    }
  return b;
}

class RenderLayerServices : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
    WriteBitmapFile(ProgramPath("TEXTURES/ceyrek.bmp"), EncodeBitmap(QuarterBitmap()));
  }
  // Removal runs here even if a test stopped early at a failed assertion; after the first test it
  // is a second removal, which must do no harm.
  void TearDown() override {
    RemoveRenderLayerServices();
    WindowTest::TearDown();
  }
};

TEST_F(RenderLayerServices, InstallingLetsScenesFindTexturesAndButtonsPickThem) {
  InstallRenderLayerServices();
  EXPECT_TRUE(TextureServices().CanPickTextures());
  C3DScene scene(0);
  EXPECT_NE(SceneTextureServices().FindTexture(scene, "ceyrek.bmp"), nullptr);
  RemoveRenderLayerServices();
  EXPECT_FALSE(TextureServices().CanPickTextures());
  // A new scene, so that nothing the first one may hold can answer; the file is still on disk, so
  // a null result comes from the removal.
  C3DScene after(0);
  EXPECT_EQ(SceneTextureServices().FindTexture(after, "ceyrek.bmp"), nullptr);
}

TEST_F(RenderLayerServices, AButtonShowsItsTextureTiledInARaisedFrame) {
  InstallRenderLayerServices();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "Doku", WS_POPUP | WS_VISIBLE, CRect(50, 50, 250, 150), nullptr, 0));
  // A plain child control must exist under this id before the button object attaches to it; at 90
  // x 70 it is larger than the bitmap, so the texture has to repeat.
  ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 10, 90, 70, host.m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(RENDER_BUTTON_ID)), nullptr, nullptr),
            nullptr);
  CTextureButton button;
  ASSERT_TRUE(button.Attach(&host, RENDER_BUTTON_ID));
  button.SetTexture("ceyrek.bmp");
  ASSERT_NE(button.GetPreview(), nullptr);
  // The preview keeps the file's own width and is not stretched to the button's 90.
  EXPECT_EQ(button.GetPreview()->GetWidth(), 16);
  ::UpdateWindow(host.m_hWnd);
  orv::testing::PumpUntilIdle();
  EXPECT_TRUE(orv::testing::WindowMatchesGolden(button.m_hWnd, "render/texture-button"));
  host.DestroyWindow();
}

}  // namespace
