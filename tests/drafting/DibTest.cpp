// CDib: BMP files of every header and colour-table form read and drawn at their own size, stretched, fitted and
// tiled; files it must refuse; and the picture block's ownership.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drafting/Dib.h"
#include "platform/testing/PlatformTest.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds BMP files byte by byte in memory, writes them to disk and loads them through CDib, then
// draws onto a white memory bitmap and compares pixels. MakeBmp turns a BmpLayout into bytes with
// the little-endian Put16 and Put32, the fixture's Write gives the path to load, and Canvas reads
// pixels back as 0xRRGGBB, the form the layouts use, so expected colours come straight from a
// layout. Damaged files are made by changing MakeBmp's result at offsets counted from the 14-byte
// file header.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x01020304 is stored as 04 03 02 01.
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A BMP file: the 14-byte file header, a 40-byte or 12-byte core header, the colour table (colours 0xRRGGBB) and
// bottom-up rows. `pixel` gives a colour index up to 8 bits a pixel, else a colour 0xRRGGBB.
struct BmpLayout {
  // Selects the 12-byte header, whose width and height take 16 bits each and whose table entries
  // take three bytes instead of four.
  bool core = false;
  int width = 1;
  int height = 1;
  int bitCount = 24;
  // Written as given, without a check against the palette's size; the core header has no such
  // field and drops it.
  uint32_t colorsUsed = 0;
  std::vector<uint32_t> palette;
  // Here y = 0 is the top row, although MakeBmp stores the bottom row first.
  std::function<uint32_t(int x, int y)> pixel = [](int, int) { return 0u; };
};

// Header, table and rows are built first, because the file header in front of them holds the total
// size. Depths other than 4, 8 and 24 leave the rows zero.
Bytes MakeBmp(const BmpLayout& s) {
  Bytes info;
  if (s.core) {
    Put32(info, 12);
    Put16(info, static_cast<uint32_t>(s.width));
    Put16(info, static_cast<uint32_t>(s.height));
    Put16(info, 1);
    Put16(info, static_cast<uint32_t>(s.bitCount));
  } else {
    Put32(info, 40);
    Put32(info, static_cast<uint32_t>(s.width));
    Put32(info, static_cast<uint32_t>(s.height));
    Put16(info, 1);
    Put16(info, static_cast<uint32_t>(s.bitCount));
    for (uint32_t v : {0u, 0u, 0u, 0u, s.colorsUsed, 0u}) Put32(info, v);
  }
  // Colours go out blue, green, red: kRed becomes 00 00 FF, followed by a zero byte in the 40-byte
  // form.
  for (uint32_t c : s.palette) {
    info.push_back(static_cast<uint8_t>(c));
    info.push_back(static_cast<uint8_t>(c >> 8));
    info.push_back(static_cast<uint8_t>(c >> 16));
    if (!s.core) info.push_back(0);
  }
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) /
  // 32 * 4 = 12 bytes.
  const size_t stride = (static_cast<size_t>(s.width) * s.bitCount + 31) / 32 * 4;
  for (int row = s.height - 1; row >= 0; --row) {
    Bytes line(stride, 0);
    for (int x = 0; x < s.width; ++x) {
      const uint32_t v = s.pixel(x, row);
      switch (s.bitCount) {
        case 4:
          // Two pixels share a byte, the left one in the high four bits. An index above 15 at an
          // odd x would spill into its neighbour.
          line[x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
          break;
        case 8:
          line[x] = static_cast<uint8_t>(v);
          break;
        case 24:
          line[3 * x] = static_cast<uint8_t>(v);
          line[3 * x + 1] = static_cast<uint8_t>(v >> 8);
          line[3 * x + 2] = static_cast<uint8_t>(v >> 16);
          break;
        default:
          break;
      }
    }
    info.insert(info.end(), line.begin(), line.end());
  }
  Bytes file = {'B', 'M'};
  // The size counts the file header too: the 3 x 2 picture at 24 bits has 14 + 40 + 2 x 12 = 78
  // bytes.
  Put32(file, static_cast<uint32_t>(14 + info.size()));
  Put32(file, 0);
  Put32(file, 0);  // offset to the bits: not used by the reader
  file.insert(file.end(), info.begin(), info.end());
  return file;
}

// A white memory bitmap to draw on.
class Canvas {
 public:
  Canvas(int w, int h) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made for the screen DC, since a new memory DC holds a monochrome bitmap and would give one
    // without colours.
    bitmap_ = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, w, h, WHITENESS);
  }
  ~Canvas() {
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // 0xRRGGBB, as the layouts above are written.
  uint32_t At(int x, int y) const {
    // COLORREF keeps red in the low byte, so the channels are reordered. A point outside the
    // bitmap gives CLR_INVALID, which reads here as white; test points must lie on the canvas.
    const COLORREF c = GetPixel(dc_, x, y);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

class Dib : public orv::testing::PlatformTest {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = ProgramPath(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    // Empty bytes still leave an empty file behind, which the shortest cut of the header test
    // needs.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
};

// Loading and the colour-table forms

TEST_F(Dib, ReadsEveryHeaderFormAndFindsTheRowsAfterItsColourTable) {
  struct Case {
    const char* name;
    BmpLayout layout;
    int paletteEntries;  // 0: no palette
  };
  // With 20 colours used, the rows begin 20 x 4 = 80 bytes after the header. The pixels use
  // entries 3 and 19, the last, so a miscounted table shows as wrong colours.
  std::vector<uint32_t> twenty(20, kWhite);
  twenty[3] = kRed;
  twenty[19] = kBlue;
  // A core header gives no count, so 4 bits a pixel mean all 16 entries.
  std::vector<uint32_t> sixteen(16, kWhite);
  sixteen[2] = kGreen;
  sixteen[15] = kRed;
  const Case cases[] = {
      {"24-bit, 40-byte header, no colour table",
       {false,
        3,
        2,
        24,
        0,
        {},
        [](int x, int y) { return x == 0 && y == 0   ? kRed
                                  : x == 2 && y == 1 ? kBlue
                                                     : kGreen; }},
       0},
      {"8-bit with 20 colours used: rows 80 bytes after the header",
       {false, 3, 2, 8, 20, twenty, [](int x, int y) { return x == 0 && y == 0   ? 3u
                                                              : x == 2 && y == 1 ? 19u
                                                                                 : 0u; }},
       20},
      {"4-bit core header: 48 bytes of colour table",
       {true, 3, 2, 4, 0, sixteen, [](int x, int y) { return x == 0 && y == 0   ? 15u
                                                             : x == 2 && y == 1 ? 2u
                                                                                : 0u; }},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDib dib(Write("picture.bmp", MakeBmp(c.layout)).c_str());
    ASSERT_FALSE(dib.IsLoadFailed());
    EXPECT_NE(dib.GetHandle(), nullptr);
    EXPECT_EQ(dib.GetWidth(), 3);
    EXPECT_EQ(dib.GetHeight(), 2);

    Canvas canvas(10, 10);
    dib.Draw(canvas.dc(), 4, 5);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        uint32_t expected = c.layout.pixel(x, y);
        if (c.layout.bitCount <= 8) expected = c.layout.palette[expected];
        EXPECT_EQ(canvas.At(4 + x, 5 + y), expected) << "pixel " << x << "," << y;
      }
    // The pixels just left of, right of and below the 3 x 2 picture at (4, 5) must stay untouched.
    EXPECT_EQ(canvas.At(3, 5), kWhite);
    EXPECT_EQ(canvas.At(7, 5), kWhite);
    EXPECT_EQ(canvas.At(4, 7), kWhite);

    CPalette palette;
    EXPECT_EQ(CreateDibPalette(dib.GetHandle(), &palette) != FALSE, c.paletteEntries != 0);
    if (c.paletteEntries) {
      ASSERT_EQ(palette.GetEntryCount(), c.paletteEntries);
      PALETTEENTRY last{};
      // The last entry tests both the count and the entry size: with three-byte entries, entry 15
      // starts at byte 45 of the table.
      palette.GetPaletteEntries(static_cast<UINT>(c.paletteEntries - 1), 1, &last);
      const uint32_t colour = c.layout.palette[static_cast<size_t>(c.paletteEntries - 1)];
      EXPECT_EQ((last.peRed << 16) | (last.peGreen << 8) | last.peBlue, colour);
    }
  }
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
}

TEST_F(Dib, RefusesWhatIsNoBitmapFileWithoutAWord) {
  // A complete 1 x 1 file but for its first byte, so nothing else can cause the refusal.
  Bytes notBm = MakeBmp({});
  notBm[0] = 'X';
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"empty path", ""},
      {"missing file", ProgramPath("missing.bmp")},
      {"shorter than the file header", Write("short.bmp", Bytes{'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8})},
      {"no BM", Write("other.bmp", notBm)},
      {"a folder", ProgramFolder()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDib dib(c.path.c_str());
    EXPECT_TRUE(dib.IsLoadFailed());
    EXPECT_EQ(dib.GetHandle(), nullptr);
    Canvas canvas(4, 4);
    dib.Draw(canvas.dc(), 0, 0);
    dib.DrawFit(canvas.dc(), 0, 0, 4, 4);
    dib.DrawTiled(canvas.dc(), 0, 0, 4, 4);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(dib.CreateBitmap(), nullptr);
    dib.Free();  // nothing to free
    EXPECT_TRUE(dib.IsLoadFailed());
  }
  EXPECT_TRUE(orv::testing::MessageBoxes().empty());
}

TEST_F(Dib, AFileWhoseRowsAreCutShortLoadsButDrawsNothing) {
  Bytes bytes = MakeBmp({false, 100, 100, 24, 0, {}, [](int, int) { return kRed; }});
  // The full rows take 100 x 300 = 30000 bytes; the 50 left are not even one row.
  bytes.resize(14 + 40 + 50);
  CDib dib(Write("cut.bmp", bytes).c_str());
  ASSERT_FALSE(dib.IsLoadFailed());
  Canvas canvas(120, 120);
  dib.Draw(canvas.dc(), 0, 0);
  dib.DrawStretched(canvas.dc(), 0, 0, 120, 120);
  // Rows are stored bottom-up, so the remaining bytes belong to y = 99, where a partial drawing
  // would show.
  EXPECT_EQ(canvas.At(0, 99), kWhite);
  EXPECT_EQ(dib.CreateBitmap(), nullptr);
}

TEST_F(Dib, ALongerHeaderDrawsAsItsFortyByteTwinAndABadOrCutOneDrawsNothing) {
  const std::vector<uint32_t> palette{kWhite, kRed, kGreen, kBlue};
  const Bytes forty =
      MakeBmp({false, 3, 2, 8, 4, palette, [](int x, int y) { return static_cast<uint32_t>((x + y) % 4); }});
  // The 124-byte header: the same first 40 bytes, then 84 of masks, colour space and profile, then the table.
  Bytes twin = forty;
  // The extra bytes go in at offset 54, right behind the 40-byte header, so table and rows follow
  // unchanged.
  twin.insert(twin.begin() + 14 + 40, 84, 0);
  twin[14] = 124;
  // The four drawings cover separate areas of the 12 x 10 canvas, so none hides another's error.
  const auto draw = [&](const Bytes& bytes, Canvas& canvas) {
    CDib dib(Write("picture.bmp", bytes).c_str());
    dib.Draw(canvas.dc(), 1, 1);
    dib.DrawStretched(canvas.dc(), 5, 0, 6, 4);
    dib.DrawFit(canvas.dc(), 0, 5, 5, 5);
    dib.DrawTiled(canvas.dc(), 6, 5, 4, 5);
  };
  Canvas fromForty(12, 10), fromTwin(12, 10);
  draw(forty, fromForty);
  draw(twin, fromTwin);
  // Two blank canvases would be equal as well; the count proves that something was drawn.
  int inked = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(fromTwin.At(x, y), fromForty.At(x, y)) << x << "," << y;
      inked += fromForty.At(x, y) != kWhite;
    }
  EXPECT_GT(inked, 20);

  const auto blank = [](const Canvas& canvas) {
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x)
        if (canvas.At(x, y) != kWhite) return false;
    return true;
  };
  // Colours used far beyond the block.
  Bytes huge = twin;
  // This is the top byte of the colours-used field: 4 becomes 0x80000004. Times four bytes an
  // entry, that wraps in 32 bits to 16, the size of the real table, so a check of the wrapped
  // product would pass.
  huge[14 + 32 + 3] = 0x80;
  Canvas fromHuge(12, 10);
  draw(huge, fromHuge);
  EXPECT_TRUE(blank(fromHuge));
  // Runs from an empty file to one that lacks a single byte, the padding of the top row; even that
  // one must draw nothing.
  for (size_t cut = 0; cut < twin.size(); ++cut) {
    Canvas fromCut(12, 10);
    draw(Bytes(twin.begin(), twin.begin() + static_cast<long>(cut)), fromCut);
    EXPECT_TRUE(blank(fromCut)) << cut;
  }
}

// Drawing

TEST_F(Dib, FitsA100By50BitmapInto200By200AsWideAsTheSquareAndCentred) {
  CDib dib(Write("wide.bmp", MakeBmp({false, 100, 50, 24, 0, {}, [](int, int) { return kRed; }})).c_str());
  Canvas canvas(220, 220);
  // The scale is the smaller of 200 / 100 and 200 / 50, so 2. The 100 spare rows are halved, which
  // puts red at y = 60 to 159.
  dib.DrawFit(canvas.dc(), 10, 10, 200, 200);
  // Drawn 200 x 100 at y + 50.
  EXPECT_EQ(canvas.At(110, 59), kWhite);
  EXPECT_EQ(canvas.At(110, 60), kRed);
  EXPECT_EQ(canvas.At(110, 159), kRed);
  EXPECT_EQ(canvas.At(110, 160), kWhite);
  EXPECT_EQ(canvas.At(10, 100), kRed);
  EXPECT_EQ(canvas.At(209, 100), kRed);
  EXPECT_EQ(canvas.At(210, 100), kWhite);

  // A tall rectangle: as high as it, centred across.
  Canvas tall(220, 220);
  // Here the scale is 40 / 100: the picture is 40 x 20 and starts at (200 - 20) / 2 = 90.
  dib.DrawFit(tall.dc(), 0, 0, 40, 200);
  EXPECT_EQ(tall.At(20, 89), kWhite);
  EXPECT_EQ(tall.At(20, 90), kRed);
  EXPECT_EQ(tall.At(20, 109), kRed);
  EXPECT_EQ(tall.At(20, 110), kWhite);
}

TEST_F(Dib, TilesA10By10BitmapDownA30By100Rectangle) {
  // The top row blue, the rest red: every tile's top shows where it starts.
  CDib dib(
      Write("tile.bmp", MakeBmp({false, 10, 10, 24, 0, {}, [](int, int y) { return y == 0 ? kBlue : kRed; }})).c_str());
  Canvas canvas(30, 100);
  dib.DrawTiled(canvas.dc(), 0, 0, 30, 100);
  // Tiles are scaled to the width, 30 x 30, so the blue row becomes three pixels high. The tile at
  // 90 is cut after 10 rows.
  for (int top : {0, 30, 60, 90}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(canvas.At(15, top), kBlue);
    EXPECT_EQ(canvas.At(15, top + 2), kBlue);
    EXPECT_EQ(canvas.At(15, top + 3), kRed);
  }
  EXPECT_EQ(canvas.At(29, 99), kRed);

  // Across: a wide rectangle is tiled with tiles as high as it.
  CDib across(Write("across.bmp", MakeBmp({false, 10, 10, 24, 0, {}, [](int x, int) { return x == 0 ? kBlue : kRed; }}))
                  .c_str());
  // At a height of 20 the scale is 2, so the blue column covers x = 0 and 1 of each tile.
  Canvas wide(100, 20);
  across.DrawTiled(wide.dc(), 0, 0, 100, 20);
  for (int left : {0, 20, 40, 60, 80}) EXPECT_EQ(wide.At(left, 10), kBlue) << left;
  EXPECT_EQ(wide.At(2, 10), kRed);
}

TEST_F(Dib, MakesADeviceBitmapOfThePicture) {
  CDib dib(
      Write("p.bmp", MakeBmp({false, 4, 3, 24, 0, {}, [](int x, int y) { return x == 3 && y == 2 ? kBlue : kGreen; }}))
          .c_str());
  std::unique_ptr<CBitmap> bitmap(dib.CreateBitmap());
  ASSERT_NE(bitmap, nullptr);
  BITMAP bm{};
  GetObjectA(static_cast<HBITMAP>(*bitmap), sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmHeight, 3);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, static_cast<HBITMAP>(*bitmap));
  // The one blue pixel is at the bottom right, so a flipped or mirrored bitmap fails.
  EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
}

// Ownership

TEST_F(Dib, TakesOverABlockAndFreesWhatItHolds) {
  const std::string path = Write("a.bmp", MakeBmp({false, 2, 2, 24, 0, {}, [](int, int) { return kRed; }}));
  CDib dib(path.c_str());
  ASSERT_FALSE(dib.IsLoadFailed());
  // Loading again lets go of the first block (the leak checker would find it otherwise).
  EXPECT_TRUE(dib.Load(path.c_str()));

  // A packed bitmap of another size replaces it.
  Bytes packed = MakeBmp({false, 5, 1, 24, 0, {}, [](int, int) { return kBlue; }});
  // Without its first 14 bytes a BMP file is a packed bitmap: header, table and rows in one block.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, packed.size() - 14);
  std::memcpy(GlobalLock(block), packed.data() + 14, packed.size() - 14);
  GlobalUnlock(block);
  // From here the block belongs to dib; the test keeps the handle for comparison and must not free
  // it.
  dib.Attach(block);
  EXPECT_FALSE(dib.IsLoadFailed());
  EXPECT_EQ(dib.GetHandle(), block);
  EXPECT_EQ(dib.GetWidth(), 5);
  EXPECT_EQ(dib.GetHeight(), 1);
  Canvas canvas(8, 2);
  dib.Draw(canvas.dc(), 0, 0);
  EXPECT_EQ(canvas.At(4, 0), kBlue);

  dib.Free();
  EXPECT_TRUE(dib.IsLoadFailed());
  EXPECT_EQ(dib.GetHandle(), nullptr);
  // GlobalSize gives 0 for a handle that is no longer valid, so the block was released and not
  // merely forgotten.
  EXPECT_EQ(GlobalSize(block), 0u);  // freed

  dib.Attach(nullptr);
  EXPECT_TRUE(dib.IsLoadFailed());
}

}  // namespace
