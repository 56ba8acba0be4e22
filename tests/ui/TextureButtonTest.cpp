// The texture button: a disabled stand-in that shows its name until the render layer's services are there; with
// them an owner-drawn picture of the texture that picks another through the texture dialog, never losing its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ShellServices.h"
#include "platform/framework.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowTest.h"
#include "ui/TextureServices.h"
#include "ui/TextureButton.h"

namespace {

// Runs a texture button inside a real host window, first with no texture services and then with
// fakes that log the loads, drawings and dialogs asked of them. The fixture makes the host and a
// plain child button, and each test attaches button_ to that child. AttachWithServices installs
// the fakes first, because the enabled state is checked straight after Attach. From there
// SetTexture leads to LoadTexturePreview, painting to DrawTiled and a click to RunTextureDialog.
constexpr int TEXTURE_BUTTON_ID = 1230;

// Paints its rectangle in one colour and remembers where it was asked to.
class CFakeTexturePreview : public CTexturePreview {
 public:
  int GetWidth() const override { return 8; }
  int GetHeight() const override { return 4; }
  void DrawTiled(HDC dc, int x, int y, int w, int h) const override {
    RECT rect{x, y, x + w, y + h};
    HBRUSH brush = ::CreateSolidBrush(RGB(200, 40, 40));
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    drawn.push_back(rect);
  }
  mutable std::vector<RECT> drawn;
};

class CFakeTextureServices : public CTextureServices {
 public:
  bool CanPickTextures() const override { return true; }
  std::unique_ptr<CTexturePreview> LoadTexturePreview(LPCSTR path) override {
    loaded.push_back(path);
    auto preview = std::make_unique<CFakeTexturePreview>();
    // The caller gets ownership, so last is only a borrowed pointer: it dangles once that preview
    // is destroyed, and each load replaces it.
    last = preview.get();
    return preview;
  }
  bool RunTextureDialog(CWnd* owner, char* name, size_t size) override {
    // name carries the current texture in and the chosen one out, so it is logged before snprintf
    // overwrites it. On a cancel the buffer stays untouched.
    dialogs.push_back(name);
    dialogOwner = owner;
    if (!answer) return false;
    std::snprintf(name, size, "%s", chosen.c_str());
    return true;
  }
  std::vector<std::string> loaded;
  std::vector<std::string> dialogs;
  CWnd* dialogOwner = nullptr;
  CFakeTexturePreview* last = nullptr;
  bool answer = true;
  std::string chosen = "mermer.bmp";
};

class TextureButton : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
    // Each temporary stream creates an empty file and closes it at once. Being there is enough, as
    // the fake loader logs the path and never opens it.
    for (const char* name : {"beton.bmp", "mermer.bmp"}) std::ofstream(ProgramPath(std::string("TEXTURES/") + name));
    ASSERT_TRUE(
        host_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300), nullptr, 0));
    ASSERT_NE(CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24, host_.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(TEXTURE_BUTTON_ID)), nullptr, nullptr),
              nullptr);
  }
  void TearDown() override {
    // No pointer to services_ may stay installed after this fixture is gone. The host then takes
    // its child button with it when destroyed.
    SetTextureServices(nullptr);
    host_.DestroyWindow();
    WindowTest::TearDown();
  }
  void AttachWithServices() {
    SetTextureServices(&services_);
    ASSERT_TRUE(button_.Attach(&host_, TEXTURE_BUTTON_ID));
  }
  std::string ShownText() const {
    char text[128] = {};
    ::GetWindowTextA(button_.m_hWnd, text, sizeof text);
    return text;
  }
  std::string Name() const {
    // Starts as "x" so that an empty result proves GetTextureName wrote the terminator itself.
    char name[64] = "x";
    button_.GetTextureName(name);
    return name;
  }
  void ClickButton() {
    // Clicks apart in time: two at one place are two clicks, not a double click.
    AdvanceClock(1000);
    orv::testing::Click(button_.m_hWnd, {20, 10});
    orv::testing::PumpUntilIdle();
  }
  CWnd host_;
  CTextureButton button_;
  CFakeTextureServices services_;
};

TEST_F(TextureButton, WithoutTheRenderLayerItIsADisabledButtonShowingTheName) {
  ASSERT_TRUE(button_.Attach(&host_, TEXTURE_BUTTON_ID));
  EXPECT_FALSE(::IsWindowEnabled(button_.m_hWnd));
  button_.SetTexture("beton.bmp");
  EXPECT_EQ(Name(), "beton.bmp");
  EXPECT_EQ(ShownText(), "beton.bmp");
  EXPECT_EQ(button_.GetPreview(), nullptr);
  button_.SetTexture(nullptr);  // changes nothing
  EXPECT_EQ(Name(), "beton.bmp");
  button_.ClearTexture();
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(ShownText(), "");
}

// The 80 letters are cut to 63, which with the terminator exactly fill the 64-byte buffer in
// Name().
TEST_F(TextureButton, ALongNameKeepsItsFirst63Characters) {
  AttachWithServices();
  const std::string longName(80, 'a');
  button_.SetTexture(longName.c_str());
  EXPECT_EQ(Name(), std::string(63, 'a'));
}

TEST_F(TextureButton, WithTheRenderLayerItIsEnabledOwnerDrawnAndShowsTheTextureFile) {
  AttachWithServices();
  EXPECT_TRUE(::IsWindowEnabled(button_.m_hWnd));
  // The button type is a number within the BS_TYPEMASK bits, not a flag, so it is masked and
  // compared. SetUp created a plain push button, so Attach must have changed the type.
  EXPECT_EQ(::GetWindowLongA(button_.m_hWnd, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  button_.SetTexture("beton.bmp");
  ASSERT_EQ(services_.loaded.size(), 1u);
  EXPECT_EQ(services_.loaded[0], ShellServices().ProgramFolder() + "\\TEXTURES\\beton.bmp");
  EXPECT_NE(button_.GetPreview(), nullptr);
  EXPECT_EQ(ShownText(), "");
}

TEST_F(TextureButton, ATextureWhoseFileIsMissingKeepsItsName) {
  AttachWithServices();
  button_.SetTexture("baska-makinede.bmp");
  // SetUp made no file of this name, so the loader must not even be asked.
  EXPECT_TRUE(services_.loaded.empty());
  EXPECT_EQ(button_.GetPreview(), nullptr);
  // An object's sheet closed with OK stores the name back unchanged.
  EXPECT_EQ(Name(), "baska-makinede.bmp");
}

TEST_F(TextureButton, ItPaintsThePreviewOverTheClientAreaInsideARaisedFrame) {
  AttachWithServices();
  button_.SetTexture("beton.bmp");
  ::UpdateWindow(host_.m_hWnd);
  orv::testing::PumpUntilIdle();
  ASSERT_NE(services_.last, nullptr);
  ASSERT_FALSE(services_.last->drawn.empty());
  // A reference into the vector, which another paint could reallocate; it is used up before the
  // pixels are read below.
  const RECT& tiled = services_.last->drawn.back();
  RECT client;
  ::GetClientRect(button_.m_hWnd, &client);
  EXPECT_EQ(tiled.right - tiled.left, client.right);
  EXPECT_EQ(tiled.bottom - tiled.top, client.bottom);
  const uint32_t inside = orv::testing::ClientPixelAt(button_.m_hWnd, {client.right / 2, client.bottom / 2});
  const uint32_t topLeft = orv::testing::ClientPixelAt(button_.m_hWnd, {0, 0});
  const uint32_t bottomRight = orv::testing::ClientPixelAt(button_.m_hWnd, {client.right - 1, client.bottom - 1});
  // Only differences are compared, so no system colour is assumed: the middle shows the preview,
  // and a raised frame has unlike edges at top left and bottom right.
  EXPECT_NE(inside, topLeft);
  EXPECT_NE(topLeft, bottomRight);
}

TEST_F(TextureButton, AClickPicksATextureInTheDialogAndCancelKeepsTheOldOne) {
  AttachWithServices();
  button_.SetTexture("beton.bmp");
  ClickButton();
  ASSERT_EQ(services_.dialogs.size(), 1u);
  EXPECT_EQ(services_.dialogs[0], "beton.bmp");
  EXPECT_EQ(services_.dialogOwner, &host_);
  EXPECT_EQ(Name(), "mermer.bmp");
  EXPECT_EQ(services_.loaded.back(), ShellServices().ProgramFolder() + "\\TEXTURES\\mermer.bmp");
  EXPECT_TRUE(::IsWindowEnabled(host_.m_hWnd));
  services_.answer = false;
  ClickButton();
  EXPECT_EQ(Name(), "mermer.bmp");
  button_.SetPickEnabled(0);
  ClickButton();
  // Three clicks, two dialogs: the first was accepted, the second cancelled, and the third came
  // after SetPickEnabled(0) and opened none.
  EXPECT_EQ(services_.dialogs.size(), 2u);
}

}  // namespace
