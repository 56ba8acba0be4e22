// Bitmaps, DIBs, loaded images, icons, system colours and device capabilities.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/graphics/Bmp.h"
#include "platform/graphics/Icons.h"
#include "tests/platform/graphics/TestSurface.h"

namespace {

// A 4x1 toolbar strip in the three greys and black, written as a 24-bit BMP file.
std::string WriteStrip() {
  Surface strip(4, 1);
  // These three greys are the ones LR_LOADMAP3DCOLORS replaces with the shadow, face and light
  // colours. Black is there to show that other pixels are left alone.
  strip.SetPixel(0, 0, 0x808080);
  strip.SetPixel(1, 0, 0xC0C0C0);
  strip.SetPixel(2, 0, 0xDFDFDF);
  strip.SetPixel(3, 0, 0x000000);
  // The name is fixed within the temporary folder, and the caller has to remove the file.
  std::string path = ::testing::TempDir() + "strip.bmp", error;
  EXPECT_TRUE(WriteBmpFile(path, strip, 24, error)) << error;
  return path;
}

// Restores the classic colours a test changed.
class SysColorsGuard {
 public:
  SysColorsGuard() {
    // Copies colours 0 to 30, so the guard must be constructed before the test's first
    // SetSysColors.
    for (int i = 0; i < 31; ++i) m_saved[i] = GetSysColor(i);
  }
  // Being a destructor, this also runs when an ASSERT leaves the test early, so later tests still
  // find the colours as they were.
  ~SysColorsGuard() {
    INT indices[31];
    for (int i = 0; i < 31; ++i) indices[i] = i;
    SetSysColors(31, indices, m_saved);
  }

 private:
  COLORREF m_saved[31];
};

}  // namespace

TEST(Images, ToolbarStripLoadedWithMap3DColorsShowsTheSystemColours) {
  SysColorsGuard guard;
  INT indices[] = {COLOR_3DSHADOW, COLOR_3DFACE, COLOR_3DLIGHT};
  // None of these colours occurs in the strip, so a mapped pixel cannot be mistaken for an
  // unmapped one.
  COLORREF colours[] = {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)};
  SetSysColors(3, indices, colours);
  std::string path = WriteStrip();
  HBITMAP strip = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                  LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
  ASSERT_NE(strip, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, strip);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(40, 50, 60));
  EXPECT_EQ(GetPixel(mem, 2, 0), RGB(70, 80, 90));
  EXPECT_EQ(GetPixel(mem, 3, 0), RGB(0, 0, 0));
  // The bitmap is taken out of the DC first, because deleting a bitmap that is still selected
  // fails.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(strip);
  // Without the flag the greys stay.
  HBITMAP plain = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(plain, nullptr);
  mem = CreateCompatibleDC(nullptr);
  old = SelectObject(mem, plain);
  EXPECT_EQ(GetPixel(mem, 1, 0), RGB(192, 192, 192));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(plain);
  std::remove(path.c_str());
}

TEST(Images, MissingOrCorruptFilesAreRefused) {
  EXPECT_EQ(LoadImageA(nullptr, "/nonexistent/strip.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  std::string path = ::testing::TempDir() + "corrupt.bmp";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The text starts with the signature BM, so checking the first two bytes is not enough to refuse
  // it; the header after them has to be examined.
  std::fputs("BM this is not a bitmap", f);
  std::fclose(f);
  EXPECT_EQ(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  std::remove(path.c_str());
}

TEST(Images, SystemComboBitmapIsAnArrowOnTheButtonFace) {
  HBITMAP combo = LoadBitmapA(nullptr, MAKEINTRESOURCE(OBM_COMBO));
  ASSERT_NE(combo, nullptr);
  BITMAP bm;
  GetObjectA(combo, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, combo);
  EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetPixel(mem, 7, 7), GetSysColor(COLOR_BTNTEXT));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(combo);
}

TEST(Dibs, GetDIBitsThenSetDIBitsRestoresTheBitmap) {
  TestCanvas canvas(5, 3);
  // Sets one pixel per column on row x % 3: (0, 0), (1, 1), (2, 2), (3, 0) and (4, 1). Since the
  // rows differ from one another, a vertical flip would show.
  for (int x = 0; x < 5; ++x) SetPixel(canvas.dc, x, x % 3, RGB(x * 40, 255 - x * 30, 7));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // First the header alone, as the program asks it.
  EXPECT_NE(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.bmiHeader.biWidth, 5);
  EXPECT_EQ(info.bmiHeader.biHeight, 3);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  // 5 pixels * 4 bytes * 3 rows.
  EXPECT_EQ(info.bmiHeader.biSizeImage, 60u);
  for (int bits : {24, 32}) {
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    // A 24-bit row is 15 bytes padded to 16, so that pass needs 48 bytes and the 32-bit pass 60.
    // The extra 64 keep the buffer large enough even if the first pass lowers biSizeImage to 48.
    std::vector<uint8_t> rows(info.bmiHeader.biSizeImage + 64);
    ASSERT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
    // Bottom-up: the first row in the buffer is the image's last; its pixel 2 is RGB(80, 195, 7).
    EXPECT_EQ(rows[2 * bits / 8 + 2], 80);
    TestCanvas copy(5, 3);
    SelectObject(copy.dc, copy.old);  // SetDIBits wants the bitmap free
    ASSERT_EQ(SetDIBits(copy.dc, copy.bitmap, 0, 3, rows.data(), &info, DIB_RGB_COLORS), 3);
    SelectObject(copy.dc, copy.bitmap);
    EXPECT_EQ(copy.Pixels(), canvas.Pixels()) << bits;
  }
}

TEST(Dibs, CreateDIBitmapAndStretchDIBitsReadEveryDepth) {
  // A 2x2 image: top row red, white; bottom row black, blue; given bottom-up and top-down.
  struct Case {
    int bits;
    // Positive for rows given bottom-up, negative for top-down; the image is 2 pixels high either
    // way.
    int height;
    // Rows are padded to 4 bytes, so two 24-bit pixels take 6 bytes plus 2 of padding. Channels
    // are stored blue, green, red: 0, 0, 255 is red. In the 4-bit case 0x12 means colour 1, then
    // colour 2, which is red, then white.
    std::vector<uint8_t> rows;
    // Empty for 24 and 32 bits, where the pixels hold their own colours. RGBQUAD also begins with
    // blue, so {0, 0, 255, 0} is red.
    std::vector<RGBQUAD> colours;
  } cases[] = {
      {24, 2, {0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 0}, {}},
      {24, -2, {0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0}, {}},
      {32, 2, {0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0}, {}},
      {8, 2, {0, 3, 0, 0, 1, 2, 0, 0}, {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}}},
      {4, 2, {0x03, 0, 0, 0, 0x12, 0, 0, 0}, {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}}},
      {1, -2, {0x40, 0, 0, 0, 0x80, 0, 0, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}},
  };
  for (const Case& c : cases) {
    // BITMAPINFO declares a single bmiColors entry, so the buffer makes room behind the header for
    // 256 colours of 4 bytes, the most an 8-bit image can use.
    std::vector<uint8_t> buffer(sizeof(BITMAPINFOHEADER) + 256 * 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer.data());
    // 40 is the size of the header itself. The colour count comes from the table and is 0 for the
    // depths without one.
    info->bmiHeader = BITMAPINFOHEADER{
        40, 2, c.height, 1, static_cast<WORD>(c.bits), BI_RGB, 0, 0, 0, static_cast<DWORD>(c.colours.size()), 0};
    for (size_t i = 0; i < c.colours.size(); ++i) info->bmiColors[i] = c.colours[i];
    if (c.bits == 1) {
      // Top-down monochrome with a red foreground: row 0 = 0,1 (red? no: black, white); row 1 = 1,0.
      info->bmiColors[0] = RGBQUAD{0, 0, 255, 0};
    }
    TestCanvas canvas(2, 2, RGB(0, 255, 0));
    // The new bitmap takes its format from the canvas DC. A fresh memory DC would make it
    // monochrome and the colours would be lost.
    HBITMAP bitmap = CreateDIBitmap(canvas.dc, &info->bmiHeader, CBM_INIT, c.rows.data(), info, DIB_RGB_COLORS);
    ASSERT_NE(bitmap, nullptr) << c.bits;
    HDC mem = CreateCompatibleDC(canvas.dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    // Bits are read from the highest down: 0x40 starts 0, 1 and 0x80 starts 1, 0. With entry 0 now
    // red, the top row is red, white and the bottom row begins with white.
    if (c.bits == 1) {
      EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0));
      EXPECT_EQ(GetPixel(mem, 1, 0), RGB(255, 255, 255));
      EXPECT_EQ(GetPixel(mem, 0, 1), RGB(255, 255, 255));
    } else {
      EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 0)) << c.bits << " " << c.height;
      EXPECT_EQ(GetPixel(mem, 1, 0), RGB(255, 255, 255)) << c.bits << " " << c.height;
      EXPECT_EQ(GetPixel(mem, 0, 1), RGB(0, 0, 0)) << c.bits << " " << c.height;
      EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 0, 255)) << c.bits << " " << c.height;
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bitmap);
    // The same DIB stretched to 4x4 on the canvas.
    TestCanvas big(4, 4);
    // The result counts source scan lines, 2, not the 4 rows drawn. Each source pixel covers 2x2
    // on the canvas, so (1, 1) shows source (0, 0) and (3, 1) shows source (1, 0).
    ASSERT_EQ(StretchDIBits(big.dc, 0, 0, 4, 4, 0, 0, 2, 2, c.rows.data(), info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(big.At(1, 1), c.bits == 1 ? RGB(255, 0, 0) : RGB(255, 0, 0)) << c.bits;
    EXPECT_EQ(big.At(3, 1), RGB(255, 255, 255)) << c.bits;
    ASSERT_EQ(SetDIBitsToDevice(big.dc, 1, 1, 2, 2, 0, 0, 0, 2, c.rows.data(), info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(big.At(2, 1), RGB(255, 255, 255)) << c.bits;
  }
}

TEST(Dibs, DIBSectionBitsAreThePixelsDrawnOn) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 3, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(bits, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, section);
  SetPixel(mem, 0, 0, RGB(1, 2, 3));  // top row: the second row of a bottom-up DIB
  auto* pixels = static_cast<uint32_t*>(bits);
  // Index 3 is the start of the second stored row, as a row is 3 pixels wide. The pixel reads as
  // 0x00RRGGBB, whereas the COLORREF for RGB(1, 2, 3) is 0x00030201.
  EXPECT_EQ(pixels[3], 0x00010203u);
  pixels[0] = 0x00FF0000u;  // bottom-left
  // No call passes the new value on: the pointer and the bitmap share one block of memory, so a
  // write through either shows in the other.
  EXPECT_EQ(GetPixel(mem, 0, 1), RGB(255, 0, 0));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(section);
}

TEST(Bitmaps, MemoryDCStartsMonochromeAndSoDoesItsCompatibleBitmap) {
  HDC mem = CreateCompatibleDC(nullptr);
  // A new memory DC holds a monochrome bitmap, and a compatible bitmap copies that format. For a
  // colour bitmap the screen DC has to be asked, as below.
  HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
  BITMAP bm;
  GetObjectA(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // 8 pixels fill one byte, and rows of a device-dependent bitmap are padded to 16 bits, hence 2.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, 8, 8);
  GetObjectA(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  ReleaseDC(nullptr, screen);
  // A colour drawn on a monochrome bitmap becomes the nearer of black and white.
  HGDIOBJ old = SelectObject(mem, mono);
  // SetPixel returns the colour actually stored, so its result shows the reduction to black or
  // white at once.
  EXPECT_EQ(SetPixel(mem, 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(mem, 1, 0, RGB(100, 20, 20)), RGB(0, 0, 0));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mono);
  DeleteObject(colour);
}

TEST(Bitmaps, BitmapBitsRoundTrip) {
  const uint8_t rows[] = {0xA5, 0x00, 0x5A, 0x00};  // 8x2 monochrome, rows padded to 16 bits
  HBITMAP mono = CreateBitmap(8, 2, 1, 1, rows);
  uint8_t out[4] = {};
  EXPECT_EQ(GetBitmapBits(mono, sizeof out, out), 4);
  // 0xA5 and 0x5A are bitwise opposites, so swapped rows or inverted bits would not compare equal.
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(rows, rows + 4));
  DeleteObject(mono);
}

TEST(Icons, DrawIconKeepsWhatTheMaskLetsThrough) {
  // 2x1 icon: left pixel opaque red, right pixel transparent.
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, nullptr);
  HBITMAP colour = CreateBitmapObject(2, 1, 32);
  // A white mask pixel lets the background through; where the mask is black, the colour bitmap is
  // shown.
  LookupBitmap(mask)->surface->SetPixel(1, 0, 0x00FFFFFF);
  LookupBitmap(colour)->surface->SetPixel(0, 0, 0x00FF0000);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies, so the caller still owns these two bitmaps. Deleting
  // them before drawing shows that the icon does not depend on them.
  DeleteObject(mask);
  DeleteObject(colour);
  ASSERT_NE(icon, nullptr);
  TestCanvas canvas(4, 2, RGB(0, 255, 0));
  // Zero width and height without DI_DEFAULTSIZE mean the icon's own size, here 2x1, instead of
  // the system's icon size.
  EXPECT_TRUE(DrawIconEx(canvas.dc, 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(2, 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(0, 1), RGB(0, 255, 0));
  EXPECT_TRUE(DestroyIcon(icon));
}

TEST(SystemColors, ClassicSchemeAndBrushesFollowSetSysColors) {
  SysColorsGuard guard;
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {{COLOR_BTNFACE, RGB(192, 192, 192)},      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
               {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_3DDKSHADOW, RGB(0, 0, 0)},
               {COLOR_3DLIGHT, RGB(223, 223, 223)},      {COLOR_WINDOW, RGB(255, 255, 255)},
               {COLOR_HIGHLIGHT, RGB(0, 0, 128)},        {COLOR_INFOBK, RGB(255, 255, 225)},
               {COLOR_BACKGROUND, RGB(0, 128, 128)},     {COLOR_APPWORKSPACE, RGB(128, 128, 128)}};
  // Read before this test changes a colour, so it depends on earlier tests having put the classic
  // scheme back.
  for (const Case& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
  // Fetched before the colour changes on purpose: the same handle must paint with the new colour
  // afterwards.
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  INT index = COLOR_BTNFACE;
  COLORREF red = RGB(255, 0, 0);
  SetSysColors(1, &index, &red);
  TestCanvas canvas(2, 1);
  RECT r{0, 0, 1, 1};
  FillRect(canvas.dc, &r, face);
  EXPECT_EQ(canvas.At(0, 0), red);
  // A system colour index plus one stands for its brush.
  RECT s{1, 0, 2, 1};
  FillRect(canvas.dc, &s, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(canvas.At(1, 0), RGB(0, 0, 128));
}

TEST(SystemMetrics, ClassicValues) {
  struct Case {
    int index, value;
  } cases[] = {{SM_CXSCREEN, 1024}, {SM_CYSCREEN, 768}, {SM_CXBORDER, 1},    {SM_CXEDGE, 2},     {SM_CXFRAME, 4},
               {SM_CYCAPTION, 18},  {SM_CYMENU, 18},    {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16}, {SM_CXICON, 32},
               {SM_CXSMICON, 16},   {SM_CXCURSOR, 32},  {SM_CXDOUBLECLK, 4}, {SM_CXDRAG, 4},     {SM_CYSMCAPTION, 15}};
  // The screen size here and HORZRES and VERTRES in the next test describe the same screen, so
  // they have to change together.
  for (const Case& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
}

TEST(DeviceContexts, ScreenCapabilities) {
  HDC screen = GetDC(nullptr);
  struct Case {
    int index, value;
  } cases[] = {{HORZRES, 1024}, {VERTRES, 768},  {LOGPIXELSX, 96},  {LOGPIXELSY, 96},
               {BITSPIXEL, 32}, {PLANES, 1},     {NUMCOLORS, -1},   {TECHNOLOGY, DT_RASDISPLAY},
               {HORZSIZE, 270}, {VERTSIZE, 203}, {PHYSICALWIDTH, 0}};
  // The millimetres follow from the pixels at 96 per inch: 1024 / 96 * 25.4 = 270.9 and 768 / 96 *
  // 25.4 = 203.2, with the fraction dropped.
  for (const Case& c : cases) EXPECT_EQ(GetDeviceCaps(screen, c.index), c.value) << c.index;
  EXPECT_TRUE(GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT);
  // A DC from GetDC is given back with ReleaseDC, while one from CreateDCA is deleted with
  // DeleteDC.
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_NE(display, nullptr);
  DeleteDC(display);
  EXPECT_EQ(CreateDCA("WINSPOOL", nullptr, nullptr, nullptr), nullptr);
}

TEST(Palettes, RealizingChangesNothingDrawn) {
  // LOGPALETTE declares one entry; the 4 extra bytes hold the second.
  std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + 4);
  auto* log = reinterpret_cast<LOGPALETTE*>(buffer.data());
  log->palVersion = 0x300;
  log->palNumEntries = 2;
  log->palPalEntry[0] = PALETTEENTRY{255, 0, 0, 0};
  PALETTEENTRY second{0, 0, 255, 0};
  // The second entry lies past the declared array of one, so it is copied in by byte offset: 4 is
  // the size of a PALETTEENTRY.
  std::memcpy(reinterpret_cast<uint8_t*>(log->palPalEntry) + 4, &second, 4);
  HPALETTE palette = CreatePalette(log);
  ASSERT_NE(palette, nullptr);
  TestCanvas canvas(1, 1);
  HPALETTE old = SelectPalette(canvas.dc, palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(canvas.dc), 0u);
  // RGB(0, 0, 200) is 55 away from the blue entry in one channel, but far from the red entry in
  // two.
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(0, 0, 200)), 1u);
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255));
  // Puts the default palette back so that the DC no longer uses the one about to be deleted.
  SelectPalette(canvas.dc, old, FALSE);
  DeleteObject(palette);
}

namespace {

// A resource module of our own: a toolbar strip bitmap (101) and an icon (102), as the resource compiler lays them
// out (a bitmap without its file header, an icon as its whole file).
struct TestModule {
  // The entries point into these vectors, and the module points to the entries. While it is
  // registered, the vectors must not grow and the object must not be copied or moved.
  std::vector<uint8_t> bitmap, icon;
  ResourceEntry entries[2];
  ResourceModule module;
  HINSTANCE instance;
  TestModule() {
    Surface strip(4, 1);
    strip.SetPixel(0, 0, 0x808080);
    strip.SetPixel(1, 0, 0xC0C0C0);
    strip.SetPixel(2, 0, 0xDFDFDF);
    // Surface pixels are 0xRRGGBB, so this is blue, as the test below expects; read as a COLORREF
    // the same number would be red.
    strip.SetPixel(3, 0, 0x0000FF);
    std::string error;
    std::vector<uint8_t> file;
    EXPECT_TRUE(EncodeBmp(strip, 8, file, error));
    // The file header that a bitmap resource leaves out is 14 bytes long.
    bitmap.assign(file.begin() + 14, file.end());
    // A 2x2 icon of 24 bits: directory, one entry, the image (header of double height, XOR rows, AND rows).
    std::vector<uint8_t> image = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0};
    // The bytes so far give header size 40, width 2, height 4 (twice the real 2), 1 plane and 24
    // bits. The remaining header fields stay zero, which includes BI_RGB for no compression.
    image.resize(40, 0);
    // XOR rows bottom-up, padded to 4 bytes: bottom row blue, blue; top row red, black.
    const uint8_t xorRows[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0};
    // AND rows: bottom row opaque; top row: left opaque, right transparent.
    const uint8_t andRows[] = {0x00, 0, 0, 0, 0x40, 0, 0, 0};
    image.insert(image.end(), std::begin(xorRows), std::end(xorRows));
    // The colour rows take 2 * 8 bytes and the mask rows 2 * 4, because one-bit rows are padded to
    // 4 bytes as well. With the header the image is 40 + 16 + 8 = 64 bytes. 0x40 sets the second
    // pixel's bit, making it transparent.
    image.insert(image.end(), std::begin(andRows), std::end(andRows));
    icon = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 24, 0};
    // Appends the image size, 64, and its offset, 22, with the low byte first. The offset is the
    // directory of 6 bytes plus one entry of 16. They land at bytes 14 and 18, which the
    // corruption test overwrites.
    for (uint32_t v : {static_cast<uint32_t>(image.size()), 22u})
      for (int i = 0; i < 4; ++i) icon.push_back(static_cast<uint8_t>(v >> (8 * i)));
    icon.insert(icon.end(), image.begin(), image.end());
    // The data pointers are taken after both vectors have their final content; an insertion later
    // could move the bytes and leave the entries dangling.
    entries[0] = ResourceEntry{2, 101, nullptr, bitmap.data(), static_cast<DWORD>(bitmap.size())};
    entries[1] = ResourceEntry{14, 102, nullptr, icon.data(), static_cast<DWORD>(icon.size())};
    module = ResourceModule{"graphics test", entries, 2};
    instance = RegisterResourceModule(&module);
  }
  // A destructor's body runs before the members are destroyed, so the resources are reset while
  // the memory they point to still exists.
  ~TestModule() { ResetResources(); }
};

}  // namespace

TEST(Images, BitmapResourceLoadsAsADIBSectionWithThe3DColours) {
  TestModule resources;
  ASSERT_NE(resources.instance, nullptr);
  HBITMAP strip = static_cast<HBITMAP>(LoadImageA(resources.instance, MAKEINTRESOURCE(101), IMAGE_BITMAP, 0, 0,
                                                  LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
  ASSERT_NE(strip, nullptr);
  DIBSECTION section;
  // A DIB section fills the whole DIBSECTION. An ordinary bitmap would give just the size of its
  // BITMAP part, so the returned size proves the kind.
  EXPECT_EQ(GetObjectA(strip, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_NE(section.dsBm.bmBits, nullptr);
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, strip);
  EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(GetPixel(mem, 1, 0), GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(GetPixel(mem, 2, 0), GetSysColor(COLOR_3DLIGHT));
  // Blue is not one of the mapped greys and must come through unchanged.
  EXPECT_EQ(GetPixel(mem, 3, 0), RGB(0, 0, 255));
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(strip);
  HBITMAP plain = LoadBitmapA(resources.instance, MAKEINTRESOURCE(101));
  ASSERT_NE(plain, nullptr);
  DeleteObject(plain);
  EXPECT_EQ(LoadBitmapA(resources.instance, MAKEINTRESOURCE(999)), nullptr);
}

TEST(Icons, IconResourceDrawsThroughItsMask) {
  TestModule resources;
  HICON icon = LoadIconA(resources.instance, MAKEINTRESOURCE(102));
  ASSERT_NE(icon, nullptr);
  TestCanvas canvas(2, 2, RGB(0, 255, 0));
  EXPECT_TRUE(DrawIconEx(canvas.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  // The stored rows run bottom-up, so red belongs to the top left and the two blues to the bottom
  // row. The top right pixel is masked out and keeps the green canvas.
  EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(1, 1), RGB(0, 0, 255));
}

TEST(Dibs, ScanLinesAreCountedFromTheBottomOfABottomUpDib) {
  // A 1x4 bottom-up 24-bit DIB given two scan lines at a time: scans 0 and 1 are the image's bottom rows.
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 1, 4, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const uint8_t bottom[] = {255, 0, 0, 0, 0, 255, 0, 0};  // scan 0 blue, scan 1 green
  TestCanvas canvas(1, 4);
  // Start scan 0 with two lines covers image rows 3 and 2. The rows above get no data and stay
  // white.
  EXPECT_EQ(SetDIBits(canvas.dc, canvas.bitmap, 0, 2, bottom, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(canvas.At(0, 3), RGB(0, 0, 255));
  EXPECT_EQ(canvas.At(0, 2), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(0, 1), RGB(255, 255, 255));
  TestCanvas device(1, 4);
  // The same bytes are now declared to be scans 2 and 3. Scan 2 is image row 4 - 1 - 2 = 1 and
  // scan 3 is row 0, so the lower half stays white.
  EXPECT_EQ(SetDIBitsToDevice(device.dc, 0, 0, 1, 4, 0, 0, 2, 2, bottom, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(device.At(0, 1), RGB(0, 0, 255));
  EXPECT_EQ(device.At(0, 0), RGB(0, 255, 0));
  EXPECT_EQ(device.At(0, 2), RGB(255, 255, 255));
}

TEST(Icons, SystemIconsAreDrawnOnlyWhereTheirMaskIsOpaque) {
  for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    HICON icon = LoadIconA(nullptr, id);
    ASSERT_NE(icon, nullptr);
    // A 32x32 icon at (1, 1) leaves a border of one pixel, so (0, 17) also checks that nothing is
    // drawn outside the icon.
    TestCanvas canvas(34, 34, RGB(0, 128, 128));
    EXPECT_TRUE(DrawIcon(canvas.dc, 1, 1, icon));
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 128, 128));  // corners stay
    EXPECT_EQ(canvas.At(0, 17), RGB(0, 128, 128));
    EXPECT_NE(canvas.At(17, 20), RGB(0, 128, 128));  // the middle is drawn
  }
}

TEST(Icons, TruncatedOrLyingIconFilesAreRefused) {
  TestModule resources;
  std::vector<uint8_t> good = resources.icon;
  struct Corruption {
    const char* what;
    // A byte offset into the icon file. The image header starts at 22, with its width 4 bytes and
    // its height 8 bytes further on. A height of 3 is refused because it must split evenly into
    // the colour and mask rows.
    size_t at;
    uint32_t value;
    int width;  // 4 or 2 for a field, 0 to cut the file to `at` bytes
  } corruptions[] = {
      {"empty", 0, 0, 0},
      {"directory only", 6, 0, 0},
      {"image cut short", good.size() - 3, 0, 0},
      {"not an icon", 2, 7, 2},
      {"no images", 4, 0, 2},
      {"image offset past the end", 18, 100000, 4},
      {"image size past the end", 14, 100000, 4},
      {"huge width", 22 + 4, 16000, 4},
      {"huge height", 22 + 8, 16000, 4},
      {"odd height", 22 + 8, 3, 4},
  };
  for (const Corruption& c : corruptions) {
    std::vector<uint8_t> bad = good;
    if (c.width == 0) {
      bad.resize(c.at);
    } else {
      // Writes the value low byte first, as the format stores it: 100000 is 0x186A0 and becomes A0
      // 86 01 00.
      for (int i = 0; i < c.width; ++i) bad[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
    }
    // Declared anew for each case, so a message left by an earlier refusal cannot satisfy the
    // check on error.
    IconImage image;
    std::string error;
    EXPECT_FALSE(DecodeIconFile(bad.data(), bad.size(), 0, 0, image, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  IconImage image;
  std::string error;
  // The untouched file must decode; otherwise the refusals above could have a cause other than the
  // damage.
  EXPECT_TRUE(DecodeIconFile(good.data(), good.size(), 0, 0, image, error)) << error;
}
