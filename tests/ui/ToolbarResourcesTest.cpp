// The toolbar resources: the all-commands toolbar gives every command of every toolbar one picture, and every
// toolbar's bitmap holds one picture per button.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/WindowTest.h"
#include "platform/win32.h"
#include "resources/shared.h"
#include "resources/ui.h"

namespace {

// Cross-checks the toolbar resources linked into the test program. ReadToolbar decodes the raw
// data of one id into its size and commands, and the id lists name the toolbars to go through.
// Toolbar and bitmap share an id, and the pictures follow the order of the commands with
// separators taking none, so the tests can hold the button count against the bitmap width and find
// a command's picture by its position.
struct ToolbarResource {
  bool found = false;
  int width = 0, height = 0;
  std::vector<UINT> commands;  // 0 for a separator
};

ToolbarResource ReadToolbar(UINT id) {
  ToolbarResource result;
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCE(id), RT_TOOLBAR);
  if (!info) return result;
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, info)));
  const DWORD size = SizeofResource(nullptr, info);
  if (!data || size < 8) return result;
  auto word = [data](int i) { return static_cast<UINT>(data[2 * i] | (data[2 * i + 1] << 8)); };
  // Four header words (version, width, height, item count) are followed by one word per item, so
  // five items need 8 + 2 * 5 = 18 bytes. A resource too short for its count, or of another
  // version, is reported as not found.
  if (word(0) != 1 || size < 8 + 2 * word(3)) return result;
  result.found = true;
  result.width = static_cast<int>(word(1));
  result.height = static_cast<int>(word(2));
  for (UINT i = 0; i < word(3); ++i) result.commands.push_back(word(4 + static_cast<int>(i)));
  return result;
}

// The toolbars the main frame and the running commands build, and the categories of the customization sheet.
std::vector<UINT> RealToolbars() {
  std::vector<UINT> ids = {IDR_TOOLBAR_GENERAL, IDR_TOOLBAR_DRAWING, IDR_TOOLBAR_SUPPORT};
  // Each id taken from this range must have a toolbar, since the tests assert that it is found;
  // 15116 and 15117 are left out, and a new gap would need the same.
  for (UINT id = IDR_FIRST_COMMAND_TOOLBAR; id <= IDR_LAST_COMMAND_TOOLBAR; ++id)
    if (id != 15116 && id != 15117) ids.push_back(id);
  return ids;
}

std::vector<UINT> Categories() {
  std::vector<UINT> ids;
  for (UINT id = IDR_FIRST_CATEGORY; id <= IDR_LAST_CATEGORY; ++id) ids.push_back(id);
  return ids;
}

// Both ends count. These commands need no picture in the all-commands toolbar, yet they still
// count as buttons in their own toolbar's bitmap.
bool IsField(UINT command) { return command >= 17000 && command <= 17099; }

class ToolbarResources : public orv::testing::WindowTest {};

}  // namespace

TEST_F(ToolbarResources, TheAllCommandsToolbarListsEveryCommandOnceWithoutSeparators) {
  ToolbarResource all = ReadToolbar(IDR_ALL_COMMANDS);
  ASSERT_TRUE(all.found);
  EXPECT_EQ(all.width, 16);
  EXPECT_EQ(all.height, 15);
  std::set<UINT> seen;
  for (UINT command : all.commands) {
    EXPECT_NE(command, 0u) << "a separator";
    EXPECT_TRUE(seen.insert(command).second) << command << " twice";
  }
  EXPECT_GE(all.commands.size(), 322u);
}

TEST_F(ToolbarResources, EveryCommandOfEveryToolbarAndCategoryHasItsPictureInTheAllCommandsToolbar) {
  ToolbarResource all = ReadToolbar(IDR_ALL_COMMANDS);
  ASSERT_TRUE(all.found);
  const std::set<UINT> pictured(all.commands.begin(), all.commands.end());
  std::vector<UINT> bars = RealToolbars();
  for (UINT id : Categories()) bars.push_back(id);
  for (UINT id : bars) {
    ToolbarResource bar = ReadToolbar(id);
    ASSERT_TRUE(bar.found) << "toolbar " << id;
    EXPECT_FALSE(bar.commands.empty()) << "toolbar " << id;
    for (UINT command : bar.commands) {
      if (command && !IsField(command)) {
        EXPECT_TRUE(pictured.count(command)) << command << " of toolbar " << id;
      }
    }
  }
}

TEST_F(ToolbarResources, EachToolbarBitmapHoldsOnePictureOfSixteenByFifteenPerButton) {
  std::vector<UINT> bars = RealToolbars();
  bars.push_back(IDR_ALL_COMMANDS);
  for (UINT id : Categories()) bars.push_back(id);
  for (UINT id : bars) {
    ToolbarResource bar = ReadToolbar(id);
    ASSERT_TRUE(bar.found) << "toolbar " << id;
    int buttons = 0;
    // The comparison adds 1 for a command and 0 for a separator: four commands and one separator
    // make 4 buttons and a bitmap 64 wide.
    for (UINT command : bar.commands) buttons += command != 0;
    auto bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    ASSERT_NE(bitmap, nullptr) << "bitmap " << id;
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 16 * buttons) << "toolbar " << id;
    EXPECT_EQ(info.bmHeight, 15) << "toolbar " << id;
    DeleteObject(bitmap);
  }
}

TEST_F(ToolbarResources, EveryCommandOfTheAllCommandsToolbarHasAPictureOfItsOwnAndAText) {
  ToolbarResource all = ReadToolbar(IDR_ALL_COMMANDS);
  ASSERT_TRUE(all.found);
  // Without the 3D-colour mapping the background stays the palette's light grey.
  auto bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, MAKEINTRESOURCE(IDR_ALL_COMMANDS), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF background = RGB(192, 192, 192);
  std::map<std::vector<COLORREF>, UINT> pictures;
  // Picture i begins at column 16 * i, so index 3 covers columns 48 to 63. This holds only while
  // the list has no separators, which take no picture.
  for (size_t i = 0; i < all.commands.size(); ++i) {
    const UINT command = all.commands[i];
    std::vector<COLORREF> picture;
    int drawn = 0;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x) {
        picture.push_back(GetPixel(dc, static_cast<int>(16 * i) + x, y));
        drawn += picture.back() != background;
      }
    EXPECT_GE(drawn, 12) << command << " has hardly a picture";
    // All 240 pixels form the key, so two pictures clash only if identical. On a clash emplace
    // adds nothing and returns the earlier entry, whose command the message names.
    const auto [at, added] = pictures.emplace(picture, command);
    EXPECT_TRUE(added) << command << " shows the picture of " << at->second;

    char text[512] = "";
    LoadStringA(nullptr, command, text, sizeof text);
    // The string is the prompt, a newline and the tool tip. A missing string leaves no newline, so
    // tip is null and the check fails without reading tip[1].
    const char* tip = std::strchr(text, '\n');
    EXPECT_TRUE(tip && tip[1]) << command << " has no tool tip: \"" << text << '"';
    EXPECT_NE(text[0], '\n') << command << " has no prompt";
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(ToolbarResources, ThePicturesBackgroundBecomesTheButtonFaceWhenLoadedWithThreeDColours) {
  auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, MAKEINTRESOURCE(IDR_ALL_COMMANDS), IMAGE_BITMAP, 0, 0,
                                                LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The loader maps light grey to the button face colour. Pixel (0, 0) stands for the background,
  // so the first picture must leave its corner empty.
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_3DFACE));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(ToolbarResources, CommandsAndToolbarsHaveTheirTexts) {
  struct Case {
    UINT id;
    const char* text;
  } cases[] = {
      {13020, "Zoom pencere.\nZoom Pencere"}, {12540, "Kopyalanan objeleri çizim penceresine yapıştırır.\nYapıştır"},
      {IDR_TOOLBAR_GENERAL, "Genel"},         {IDR_TOOLBAR_DRAWING, "Çizim"},
      {15125, "Kiriş-Panel-Bağ Kirişi"},
  };
  for (const Case& c : cases) {
    char text[256] = "";
    // The comparison is byte by byte, so the Turkish letters match only if the ANSI code page
    // LoadStringA converts to agrees with the encoding of the literals above.
    LoadStringA(nullptr, c.id, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.id;
  }
}
