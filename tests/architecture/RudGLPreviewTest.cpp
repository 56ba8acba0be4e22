// The door and window library's 3D picture: a door leaf in its frame, each in its material's colour, shaded so that
// faces turned differently show different shades, matched with its golden picture read back from the back buffer; an empty picture without a
// definition.
#include "architecture/RudGLPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "architecture/RudParts.h"
#include "foundation/ColourPalette.h"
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

  // A door 0.9 wide and 2.1 high: a fixed frame of a dark material, whose square profile runs 0.06 across the wall
  // and 0.05 into the opening along all four edges, and a leaf of a light material in it, 0.04 thick with its own
  // thin rails, swung 30 degrees towards the viewer about its left edge, so that its front, its free edge and its
  // top face three ways.
  static constexpr int32_t kFrameColour = 8, kLeafColour = 2;
  static CRudFrame* NewFrame(CRudDefinition* d, int32_t id, int32_t material, CRudProfile* profile, int32_t panel) {
    auto* frame = new CRudFrame(d);
    const Point3D ends[2] = {{0, 0, 0}, {0.9, 0, 2.1}};
    frame->SetPoints(ends, 2);
    frame->m_flags = RUD_FLAG_3D;
    frame->m_id = id;
    frame->m_materialId = material;
    const Point2D outline[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const BYTE flags[4] = {1, 1, 1, 1};
    frame->SetOutline(outline, flags, 4);
    frame->m_profile = profile;
    frame->m_panelType = panel;
    for (CRudLength& length : frame->m_lengths) length.value = 0;
    return frame;
  }
  static CRudDefinition* NewDoor() {
    CRudDefinition* d = rudtest::NewDefinition(0.9, 2.1, 0.1);
    d->AddMaterial(rudtest::Material(1, kFrameColour, ""));
    d->AddMaterial(rudtest::Material(2, kLeafColour, ""));
    d->AddPart(NewFrame(d, 1, 1, rudtest::SquareProfile(-0.03, 0.03, 0, 0.05), CRudFrame::PANEL_NONE));
    CRudFrame* leaf = NewFrame(d, 2, 2, rudtest::SquareProfile(-0.02, 0.02, 0.05, 0.07), CRudFrame::PANEL_OPAQUE);
    leaf->m_lengths[CRudFrame::PANEL_THICKNESS].value = 0.04;
    leaf->m_lengths[CRudFrame::OPENING_ANGLE].value = -30;
    leaf->m_hingeAxis.Set(0, 0, 0, 0, 0, 1);
    d->AddPart(leaf);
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
  // Every face shows a shade of its own material's colour: a pixel is the frame's when it is a shade of the frame's
  // colour, the leaf's when a shade of the leaf's. Both show, each with faces turned different ways in different
  // shades, and the leaf fills the picture's middle.
  const auto shadeOf = [](uint32_t pixel, int32_t colour) {
    BYTE r = 0, g = 0, b = 0;
    ColorIndexToRGB(colour, r, g, b);
    const double pr = (pixel >> 16) & 0xFF, pg = (pixel >> 8) & 0xFF, pb = pixel & 0xFF;
    // Lit colours are the colour times one factor (ambient plus diffuse, at most one), give or take rounding.
    const double k = (pr + pg + pb) / std::max(1.0, double(r) + g + b);
    return k > 0.05 && k <= 1.02 && std::abs(pr - k * r) <= 3 && std::abs(pg - k * g) <= 3 && std::abs(pb - k * b) <= 3;
  };
  std::set<uint32_t> frameShades, leafShades;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t pixel = picture.Pixel(x, y);
      if (pixel == 0xFFFFFF) continue;
      if (shadeOf(pixel, kLeafColour)) leafShades.insert(pixel);
      else if (shadeOf(pixel, kFrameColour)) frameShades.insert(pixel);
    }
  EXPECT_GE(frameShades.size(), 2u);
  EXPECT_GE(leafShades.size(), 3u);
  EXPECT_TRUE(shadeOf(picture.Pixel(W / 2, H / 2), kLeafColour));
  EXPECT_TRUE(MatchesGolden(picture, "architecture/rud-gl-preview"));
}

TEST_F(RudGLPreviewTest, WithoutADefinitionThePictureIsWhite) {
  preview_.Redraw();
  const Surface picture = BackBuffer();
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) ASSERT_EQ(picture.Pixel(x, y), 0xFFFFFFu) << x << " " << y;
}

}  // namespace
