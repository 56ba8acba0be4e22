// The texture button: keeps and shows a texture name, cut to 63 characters, and stays disabled.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework.h"
#include "platform/testing/WindowTest.h"
#include "ui/TextureButton.h"

namespace {

constexpr int TEXTURE_BUTTON_ID = 1230;

class TextureButton : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24, host_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(TEXTURE_BUTTON_ID)), nullptr, nullptr),
              nullptr);
    ASSERT_TRUE(button_.Attach(&host_, TEXTURE_BUTTON_ID));
  }
  void TearDown() override {
    host_.DestroyWindow();
    WindowTest::TearDown();
  }
  std::string ShownText() const {
    char text[128] = {};
    ::GetWindowTextA(button_.m_hWnd, text, sizeof text);
    return text;
  }
  CWnd host_;
  CTextureButton button_;
};

TEST_F(TextureButton, KeepsShowsAndReturnsTheNameAndStaysDisabled) {
  EXPECT_FALSE(::IsWindowEnabled(button_.m_hWnd));
  button_.SetTexture("beton.bmp");
  char name[64] = "x";
  button_.GetTextureName(name);
  EXPECT_STREQ(name, "beton.bmp");
  EXPECT_EQ(ShownText(), "beton.bmp");
  button_.SetTexture(nullptr);
  button_.GetTextureName(name);
  EXPECT_STREQ(name, "");
}

TEST_F(TextureButton, ALongNameKeepsItsFirst63Characters) {
  const std::string longName(80, 'a');
  button_.SetTexture(longName.c_str());
  char name[64];
  button_.GetTextureName(name);
  EXPECT_EQ(std::string(name), std::string(63, 'a'));
}
}  // namespace
