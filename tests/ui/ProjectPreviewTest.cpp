// Project previews: a project file drawn into a packed bitmap without disturbing the open project or the global
// settings, files that give no picture and no message, and device bitmaps turned into packed bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/PreviewFixture.h"

namespace {

using orv::testing::MessageBoxes;
using orv::testing::PreviewBytes;

// A packed bitmap's header and the colour (0xRRGGBB) of a pixel counted from the top of a 32-bit one.
struct PackedView {
  explicit PackedView(HGLOBAL block) : block(block), data(static_cast<const uint8_t*>(GlobalLock(block))) {
    std::memcpy(&header, data, sizeof header);
  }
  ~PackedView() { GlobalUnlock(block); }
  uint32_t At(int x, int y) const {
    const size_t row = static_cast<size_t>(header.biHeight - 1 - y);
    const uint8_t* p = data + sizeof header + (row * header.biWidth + x) * 4;
    return (p[2] << 16) | (p[1] << 8) | p[0];
  }
  HGLOBAL block;
  const uint8_t* data;
  BITMAPINFOHEADER header{};
};

class ProjectPreview : public orv::testing::PreviewTest {};

// Rendering

TEST_F(ProjectPreview, DrawsTheActiveWindowOnWhiteZoomedToItsDrawingAndGivesTheName) {
  const std::string path = WriteProject("plan.prj", "Deneme Projesi");
  CProject open;
  SetOpenProject(&open);

  ProjectPreviewRecord record;
  ASSERT_TRUE(RenderProjectPreview(path.c_str(), record, 80, 60));
  EXPECT_EQ(GetOpenProject(), &open);
  EXPECT_STREQ(record.title, "Deneme Projesi");
  ASSERT_NE(record.picture, nullptr);
  {
    PackedView picture(record.picture);
    EXPECT_EQ(picture.header.biWidth, 80);
    EXPECT_EQ(picture.header.biHeight, 60);
    // The crossing lines, zoomed to their extents, reach into every quarter of the picture; the rest is white.
    int drawn[2][2] = {{0, 0}, {0, 0}};
    int white = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 80; ++x) {
        if (picture.At(x, y) == 0xFFFFFF)
          ++white;
        else
          ++drawn[y / 30][x / 40];
      }
    EXPECT_GT(white, 80 * 60 / 2);
    for (auto& half : drawn)
      for (int count : half) EXPECT_GT(count, 5);
  }
  GlobalFree(record.picture);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ProjectPreview, BrowsingAProjectLeavesTheGlobalSettingsAsTheyWere) {
  // The file carries its own copy of the settings, with the two words it stores apart set otherwise.
  g_objectSettings->m_light1.m_number = 55;
  g_penWidths[0] = 0.75;
  const std::string path = WriteProject("plan.prj", "Ayarlar");
  g_objectSettings->m_light1.m_number = 1;
  g_penWidths[0] = 0.5;
  const PreviewBytes before = SettingsState();

  ProjectPreviewRecord record;
  ASSERT_TRUE(RenderProjectPreview(path.c_str(), record, 40, 30));
  GlobalFree(record.picture);
  EXPECT_EQ(g_objectSettings->m_light1.m_number, 1);
  EXPECT_EQ(SettingsState(), before);
}

TEST_F(ProjectPreview, AFileThatIsNoReadableProjectGivesNoPictureAndNoMessage) {
  const std::string good = WriteProject("plan.prj", "Tam");
  PreviewBytes whole = ReadFile(good);
  PreviewBytes header(whole.begin(), whole.begin() + 64);
  PreviewBytes garbage = header;
  for (int i = 0; i < 4000; ++i) garbage.push_back(static_cast<uint8_t>(i * 37));
  PreviewBytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"the project header, then rubbish", WriteFile("rubbish.prj", garbage)},
      {"a project cut in half", WriteFile("cut.prj", cut)},
      {"a foreign file", WriteFile("text.prj", PreviewBytes{'G', 'P', 'D', '2', '\r', '\n'})},
      {"an empty file", WriteFile("empty.prj", {})},
      {"a missing file", ProgramPath("missing.prj")},
  };
  CProject open;
  SetOpenProject(&open);
  g_objectSettings->m_light1.m_number = 7;
  const PreviewBytes before = SettingsState();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProjectPreviewRecord record;
    EXPECT_FALSE(RenderProjectPreview(c.path.c_str(), record, 40, 30));
    EXPECT_EQ(record.picture, nullptr);
    EXPECT_EQ(GetOpenProject(), &open);
    EXPECT_EQ(SettingsState(), before);
  }
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ProjectPreview, AProjectWithoutItsActiveWindowGivesNoPicture) {
  CProject project;
  project.InitNew("Pencere yok");
  project.m_activeWindowIndex = 5;
  const std::string path = ProgramPath("none.prj");
  ASSERT_TRUE(project.Write(path.c_str()));
  ProjectPreviewRecord record;
  EXPECT_FALSE(RenderProjectPreview(path.c_str(), record, 40, 30));
  EXPECT_EQ(record.picture, nullptr);
  EXPECT_EQ(GetOpenProject(), nullptr);
}

// Device bitmaps to packed bitmaps

TEST_F(ProjectPreview, PacksABitmapAtItsOwnDepthWithItsColourTable) {
  HDC screen = GetDC(nullptr);
  struct Case {
    const char* name;
    HBITMAP bitmap;
    int bits;
    size_t size;
  };
  const Case cases[] = {
      // 10 pixels of 32 bits: rows of 40 bytes, no colour table.
      {"colour", CreateCompatibleBitmap(screen, 10, 10), 32, 40 + 0 + 400},
      // 10 pixels of 1 bit: rows of 4 bytes after two colours.
      {"monochrome", CreateBitmap(10, 10, 1, 1, nullptr), 1, 40 + 8 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HGLOBAL block = BitmapToDib(c.bitmap, BI_RGB, nullptr);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), c.size);
    {
      PackedView packed(block);
      EXPECT_EQ(packed.header.biSize, 40u);
      EXPECT_EQ(packed.header.biWidth, 10);
      EXPECT_EQ(packed.header.biHeight, 10);
      EXPECT_EQ(packed.header.biPlanes, 1);
      EXPECT_EQ(packed.header.biBitCount, c.bits);
    }
    GlobalFree(block);
    EXPECT_EQ(BitmapToDib(c.bitmap, BI_BITFIELDS, nullptr), nullptr);
    DeleteObject(c.bitmap);
  }

  // The rows are the bitmap's, bottom-up.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 3, 2, WHITENESS);
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  SetPixel(dc, 2, 1, RGB(0, 0, 255));
  SelectObject(dc, old);
  HGLOBAL block = BitmapToDib(bitmap, BI_RGB, nullptr);
  ASSERT_NE(block, nullptr);
  {
    PackedView packed(block);
    EXPECT_EQ(packed.At(0, 0), 0xFF0000u);
    EXPECT_EQ(packed.At(2, 1), 0x0000FFu);
    EXPECT_EQ(packed.At(1, 0), 0xFFFFFFu);
  }
  GlobalFree(block);
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);

  PreviewPair pair{3, 4};
  EXPECT_EQ(&ClearPair(pair), &pair);
  EXPECT_EQ(pair.first, 0);
  EXPECT_EQ(pair.second, 0);
}

}  // namespace
