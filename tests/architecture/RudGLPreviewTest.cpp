// The door and window library's 3D picture: a door leaf in its frame, shaded so that faces turned differently show
// different shades, matched with its golden picture read back from the back buffer; an empty picture without a
// definition.
#include "architecture/RudGLPreview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "architecture/RudParts.h"
#include "platform/framework.h"
#include "platform/opengl/OpenGL.h"
#include "platform/testing/Golden.h"
#include "platform/testing/WindowTest.h"
#include "tests/architecture/RudTestSupport.h"

namespace {

constexpr int W = 165, H = 135;
constexpr int kItem = 10580;

class RudGLPreviewTest : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(host_.CreateEx(0, nullptr, "Kapı/Pencere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 260, 220),
                               nullptr, 0));
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 20, W, H, host_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kItem)), nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(preview_.SubclassDlgItem(kItem, &host_));
  }
  void TearDown() override {
    preview_.DestroyWindow();
    host_.DestroyWindow();
    orv::platform::ResetOpenGL();
    WindowTest::TearDown();
  }

  // A door 0.9 wide and 2.1 high: a leaf 0.04 thick in a frame whose square profile runs 0.06 across the wall and
  // 0.05 into the opening along all four edges, the leaf swung open by 30 degrees about its left edge.
  static CRudDefinition* NewDoor() {
    CRudDefinition* d = rudtest::NewDefinition(0.9, 2.1, 0.1);
    auto* frame = new CRudFrame(d);
    const Point3D ends[2] = {{0, 0, 0}, {0.9, 0, 2.1}};
    frame->SetPoints(ends, 2);
    frame->m_flags = RUD_FLAG_3D;
    frame->m_id = 1;
    const Point2D outline[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const BYTE flags[4] = {1, 1, 1, 1};
    frame->SetOutline(outline, flags, 4);
    frame->m_profile = rudtest::SquareProfile(-0.03, 0.03, 0, 0.05);
    frame->m_panelType = CRudFrame::PANEL_OPAQUE;
    for (CRudLength& length : frame->m_lengths) length.value = 0;
    frame->m_lengths[CRudFrame::PANEL_THICKNESS].value = 0.04;
    frame->m_lengths[CRudFrame::OPENING_ANGLE].value = 30;
    frame->m_hingeAxis.Set(0, 0, 0, 0, 0, 1);
    d->AddPart(frame);
    return d;
  }
  // The back buffer the preview drew, as a picture with y downwards.
  static Surface BackBuffer() {
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    Surface picture(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
        picture.SetPixel(x, H - 1 - y, (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
      }
    return picture;
  }

  CWnd host_;
  CRudGLPreview preview_;
};

TEST_F(RudGLPreviewTest, ADoorIsShadedAndMatchesItsPicture) {
  std::unique_ptr<CRudDefinition> door(NewDoor());
  preview_.SetDefinition(door.get());
  preview_.Redraw();
  const Surface picture = BackBuffer();
  // The faces turned different ways take different shades of their one colour, and the door fills the picture's
  // middle.
  std::set<uint32_t> shades;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (picture.Pixel(x, y) != 0xFFFFFF) shades.insert(picture.Pixel(x, y));
  EXPECT_GE(shades.size(), 3u);
  EXPECT_NE(picture.Pixel(W / 2, H / 2), 0xFFFFFFu);
  EXPECT_TRUE(MatchesGolden(picture, "architecture/rud-gl-preview"));
}

TEST_F(RudGLPreviewTest, WithoutADefinitionThePictureIsWhite) {
  preview_.Redraw();
  const Surface picture = BackBuffer();
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) ASSERT_EQ(picture.Pixel(x, y), 0xFFFFFFu) << x << " " << y;
}

}  // namespace
