// The surface texture dialog: its pages of six cells, the names it lists, the widths it writes into the table and
// the message when the table cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/LinkedList.h"
#include "platform/system/Files.h"
#include "platform/system/Profile.h"
#include "platform/testing/Input.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/WindowTest.h"
#include "render/RenderLayerServices.h"
#include "render/SceneTextures.h"
#include "render/TextureDlg.h"
#include "render/TextureTable.h"
#include "resources/render.h"
#include "shell/OrvApp.h"
#include "tests/render/TestBitmaps.h"

namespace {

using orv::testing::EncodeBitmap;
using orv::testing::ExpectMessageBox;
using orv::testing::PatternBitmap24;
using orv::testing::ScriptModalDialog;
using orv::testing::WriteBitmapFile;

// Each case writes its bitmaps and the lines of textures.ini, builds a CTextureDlg over owner_,
// and registers a script that drives the dialog from inside DoModal. The script has to be
// registered before DoModal, which returns only once the dialog has ended. What the controls show
// is therefore copied into locals while the windows exist and compared afterwards. Values that end
// up in the table are read back without the profile functions.
class TextureDlg : public orv::testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InstallRenderLayerServices();
    // The folder has to exist before the first AddEntry: an ofstream creates no directories, and
    // WriteBitmapFile does not report a failed open.
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
    ASSERT_TRUE(owner_.CreateEx(0, nullptr, "Ayarlar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200),
                                nullptr, 0));
  }
  void TearDown() override {
    // Undoes SetUp in reverse, so the window goes while the services it was created under are
    // still installed.
    owner_.DestroyWindow();
    RemoveRenderLayerServices();
    WindowTest::TearDown();
  }
  // A texture bitmap and its table entry.
  void AddEntry(const std::string& name, const std::string& value, bool withFile = true) {
    // Every bitmap is 8 x 4 texels, the size the click case expects to see as "8x4". Without the
    // file, only the table line exists.
    if (withFile) WriteBitmapFile(ProgramPath("TEXTURES/" + name), EncodeBitmap(PatternBitmap24(8, 4)));
    // A failed ASSERT here leaves only this helper; the calling case goes on and fails again at
    // its own checks.
    ASSERT_TRUE(WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, name.c_str(), value.c_str(), Table().c_str()));
  }
  std::string Table() const { return TextureTablePath(ShellServices().ProgramFolder().c_str()); }
  std::string TableText() const {
    std::ifstream in(ProgramPath("textures.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The value of the key as a plain reading of the file's lines finds it.
  std::string PlainValue(const std::string& key) const {
    // Binary mode keeps the carriage return of each line, which is then taken off by hand.
    std::ifstream in(ProgramPath("textures.ini"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The first line starting with the key wins, compared with case. For "tugla.bmp=Tuğla
      // duvar,2.5" the prefix is 10 characters, so "Tuğla duvar,2.5" is returned.
      if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    // A missing key and an empty value look the same to the caller.
    return "";
  }
  static std::string ItemText(HWND dialog, int id) {
    char text[300] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
  // Clicks the middle of the control in its own client coordinates, then pumps the dialog so that
  // the click has taken effect before the script reads another control.
  static void ClickItem(HWND dialog, int id) {
    RECT rect;
    ::GetClientRect(::GetDlgItem(dialog, id), &rect);
    orv::testing::Click(::GetDlgItem(dialog, id), {rect.right / 2, rect.bottom / 2});
    orv::testing::PumpModalDialog(dialog);
  }
  // Sends the dialog what a dragged thumb would send, with the position in the high word.
  // SendMessage returns after the handler has run, so the cells can be read at once.
  static void ScrollTo(HWND dialog, int position) {
    HWND bar = ::GetDlgItem(dialog, IDC_TEXTURE_SCROLL);
    ::SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(bar));
  }

  CWnd owner_;
};

TEST_F(TextureDlg, ThirteenEntriesMakeThreePagesTheLastWithOneCell) {
  // With six cells to a page, entries 0 to 5, 6 to 11 and 12 make pages 0, 1 and 2. d7 lies on
  // page 7 / 6 = 1, whose first cell is d6.
  for (int i = 0; i < 13; ++i) {
    std::string file = "d", entry = "Doku ";
    file += std::to_string(i);
    file += ".bmp";
    entry += std::to_string(i);
    entry += ",1.5";
    AddEntry(file, entry);
  }
  CTextureDlg dialog(&owner_, "d7.bmp");
  // -1 is none of the expected values, so the checks fail if the script did not run.
  int low = -1, high = -1, position = -1;
  std::string lastPageFirst, lastPageSecond, firstOfSecondPage;
  ScriptModalDialog([&](HWND window) {
    ::GetScrollRange(::GetDlgItem(window, IDC_TEXTURE_SCROLL), SB_CTL, &low, &high);
    // The current texture's page is shown first.
    position = ::GetScrollPos(::GetDlgItem(window, IDC_TEXTURE_SCROLL), SB_CTL);
    firstOfSecondPage = dialog.GetCell(0).GetTextureName();
    ScrollTo(window, 2);
    lastPageFirst = dialog.GetCell(0).GetTextureName();
    // Entry 12 fills the first cell of page 2; the cell after it must give an empty name and not
    // keep the one from the page before.
    lastPageSecond = dialog.GetCell(1).GetTextureName();
    ::EndDialog(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 2);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(firstOfSecondPage, "d6.bmp");
  EXPECT_EQ(lastPageFirst, "d12.bmp");
  EXPECT_EQ(lastPageSecond, "");
}

// The limit counts the whole file name with its extension, not the description, which is why two
// extensions are shortened to land on exactly 14 and 15.
TEST_F(TextureDlg, NamesLongerThanFourteenCharactersAndEntriesWithoutAWidthAreNotListed) {
  AddEntry("ondort_harf.bm", "On dört,2");     // 14 characters
  AddEntry("onbes_harfli.bm", "On beş,2");     // 15 characters
  // A width of 0 counts as no width, just like the value without a comma below.
  AddEntry("sifir.bmp", "Sıfır,0");
  AddEntry("virgulsuz.bmp", "Virgülsüz");
  CTextureDlg dialog(&owner_, nullptr);
  ScriptModalDialog([](HWND window) { ::EndDialog(window, IDCANCEL); });
  dialog.DoModal();
  // Stops here on a wrong count, since the next lines index the first entry.
  ASSERT_EQ(dialog.GetEntries().size(), 1u);
  EXPECT_EQ(dialog.GetEntries()[0].name, "ondort_harf.bm");
  EXPECT_EQ(dialog.GetEntries()[0].description, "On dört");
}

TEST_F(TextureDlg, ClickingACellShowsItsTextureAndOkTakesIt) {
  AddEntry("tugla.bmp", "Tuğla duvar,2.5");
  AddEntry("tas.bmp", "Taş,1");
  CTextureDlg dialog(&owner_, "tugla.bmp");
  std::string description, name, width, pixels;
  ScriptModalDialog([&](HWND window) {
    // The second cell's id is one less than the first's, so this is the second entry of the table,
    // tas.bmp.
    ClickItem(window, IDC_TEXTURE_CELL_FIRST - 1);
    description = ItemText(window, IDC_TEXTURE_DESCRIPTION);
    name = ItemText(window, IDC_TEXTURE_NAME);
    width = ItemText(window, IDC_TEXTURE_WIDTH);
    pixels = ItemText(window, IDC_TEXTURE_WIDTH_PIXELS) + "x" + ItemText(window, IDC_TEXTURE_HEIGHT_PIXELS);
    ClickItem(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(description, "Taş");
  EXPECT_EQ(name, "tas.bmp");
  EXPECT_EQ(width, "1");
  EXPECT_EQ(pixels, "8x4");
  EXPECT_EQ(dialog.GetTextureName(), "tas.bmp");
}

TEST_F(TextureDlg, AnEditedWidthIsWrittenToTheTableAndOkClearsTheTextureCache) {
  COrvApp app;
  // Puts an entry into the cache by hand, so that a count of 0 at the end can only come from the
  // dialog.
  app.bitmapCache->Append(new CTextureCacheEntry("eski.bmp", nullptr));
  AddEntry("tugla.bmp", "Tuğla duvar,2.5");
  CTextureDlg dialog(&owner_, "tugla.bmp");
  std::string shown;
  ScriptModalDialog([&](HWND window) {
    shown = ItemText(window, IDC_TEXTURE_WIDTH);
    ::SetDlgItemTextA(window, IDC_TEXTURE_WIDTH, "2.75");
    ClickItem(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shown, "2.5");
  // The description is kept and the new width is written with six decimals, although the field
  // showed 2.5 without trailing zeros.
  EXPECT_EQ(PlainValue("tugla.bmp"), "Tuğla duvar,2.750000");
  EXPECT_EQ(app.bitmapCache->GetCount(), 0);
}

TEST_F(TextureDlg, AWidthLeftAloneLeavesTheCacheAndATextureWithoutItsFileIsNotWritten) {
  COrvApp app;
  app.bitmapCache->Append(new CTextureCacheEntry("eski.bmp", nullptr));
  AddEntry("tugla.bmp", "Tuğla duvar,2.5");
  AddEntry("kayip.bmp", "Kayıp,3", false);
  CTextureDlg dialog(&owner_, "tugla.bmp");
  // Starts as true so that the check below fails if the script never ran.
  bool widthEnabled = true;
  ScriptModalDialog([&](HWND window) {
    ClickItem(window, IDC_TEXTURE_CELL_FIRST - 1);  // kayip.bmp
    widthEnabled = ::IsWindowEnabled(::GetDlgItem(window, IDC_TEXTURE_WIDTH)) != FALSE;
    ClickItem(window, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(widthEnabled);
  EXPECT_EQ(dialog.GetTextureName(), "kayip.bmp");
  // A rewrite would have turned the value into "Kayıp,3.000000"; the bare 3 shows that the line
  // was left alone.
  EXPECT_EQ(PlainValue("kayip.bmp"), "Kayıp,3");
  EXPECT_EQ(app.bitmapCache->GetCount(), 1);
}

TEST_F(TextureDlg, AReadOnlyTableShowsTheMessageAndTheDialogGoesOn) {
  AddEntry("tugla.bmp", "Tuğla duvar,2.5");
  ASSERT_TRUE(SetFileAttributesA(Table().c_str(), FILE_ATTRIBUTE_READONLY));
  CTextureDlg dialog(&owner_, "tugla.bmp");
  // Registered before DoModal because the message opens while the click on OK is still being
  // handled.
  ExpectMessageBox(IDOK, "Textures.ini dosyasına yazılamadı.");
  ScriptModalDialog([&](HWND window) {
    ::SetDlgItemTextA(window, IDC_TEXTURE_WIDTH, "4");
    ClickItem(window, IDOK);
  });
  // The failed write does not hold the dialog open: it still ends with IDOK.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The attribute is cleared so that no read-only file is left behind in the program folder.
  SetFileAttributesA(Table().c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(PlainValue("tugla.bmp"), "Tuğla duvar,2.5");
}

}  // namespace
