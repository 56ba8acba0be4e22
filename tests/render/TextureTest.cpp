// Surface textures: BMP files read texel for texel, crafted files refused without harm, and the texture table's
// widths and see-through mark.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "foundation/ShellServices.h"
#include "platform/system/Profile.h"
#include "platform/testing/PlatformTest.h"
#include "platform/testing/SystemTools.h"
#include "render/Texture.h"
#include "render/TextureTable.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/render/TestBitmaps.h"

namespace {

using orv::testing::EncodeBitmap;
using orv::testing::PatternBitmap24;
using orv::testing::PatternBitmap8;
using orv::testing::TestBitmap;
using orv::testing::WriteBitmapFile;

// The cases encode a bitmap from known texels, write it under the program folder, let CTexture
// load it, and compare the fields and texels with the source. LoadNamed takes a name from the
// texture folder together with its line in the table, LoadFile takes a full path, and ReadBmp is
// called directly where only acceptance of the bytes matters. Table lines are written before the
// texture is loaded, as the surface size is checked straight after loading.
class Texture : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    std::filesystem::create_directory(ProgramPath("TEXTURES"));
  }
  std::string Folder() const { return ShellServices().ProgramFolder(); }
  // Writes the bitmap into the folder "TEXTURES" under the name.
  void AddTexture(const std::string& name, const TestBitmap& bitmap) {
    WriteBitmapFile(ProgramPath("TEXTURES/" + name), EncodeBitmap(bitmap));
  }
  void SetTableValue(const char* name, const char* value) {
    ASSERT_TRUE(WritePrivateProfileStringA(TEXTURE_TABLE_SECTION, name, value,
                                           TextureTablePath(Folder().c_str()).c_str()));
  }
  // Overwrites the same file on each call, but reads it into a new CTexture, so nothing from an
  // earlier file can make a bad one pass.
  bool Reads(const std::string& bytes) {
    WriteBitmapFile(ProgramPath("crafted.bmp"), bytes);
    CTexture texture;
    return texture.ReadBmp((Folder() + "\\crafted.bmp").c_str());
  }
};

TEST_F(Texture, EveryTexelOfA24BitBitmapReadsAsEncoded) {
  const TestBitmap bitmap = PatternBitmap24(13, 5);  // rows of 39 bytes padded to 40
  AddTexture("desen.bmp", bitmap);
  CTexture texture;
  texture.LoadNamed("desen.bmp", TEXTURE_FOLDER, Folder().c_str());
  // Stops on a failed load, because a failed texture gives black texels and the loops below would
  // only repeat the one error.
  ASSERT_EQ(texture.m_failed, 0);
  EXPECT_EQ(texture.m_is24Bit, 1);
  EXPECT_EQ(texture.m_width, 13);
  EXPECT_EQ(texture.m_height, 5);
  EXPECT_EQ(texture.m_rowSize, 40);
  for (int32_t r = 0; r < 5; ++r)
    for (int32_t c = 0; c < 13; ++c) {
      BYTE red, green, blue;
      EXPECT_EQ(texture.GetTexel(c, r, red, green, blue), TEXEL_NO_INDEX);
      // Column 0 reads column 1, as the renderers have always sampled it.
      const size_t t = 3 * static_cast<size_t>(r * 13 + (c == 0 ? 1 : c));
      EXPECT_EQ(red, bitmap.texels[t]) << c << "," << r;
      EXPECT_EQ(green, bitmap.texels[t + 1]) << c << "," << r;
      EXPECT_EQ(blue, bitmap.texels[t + 2]) << c << "," << r;
    }
}

TEST_F(Texture, EveryTexelOfAn8BitBitmapReadsItsPaletteEntry) {
  const TestBitmap bitmap = PatternBitmap8(7, 6);
  AddTexture("palet.bmp", bitmap);
  CTexture texture;
  texture.LoadNamed("palet.bmp", TEXTURE_FOLDER, Folder().c_str());
  ASSERT_EQ(texture.m_failed, 0);
  EXPECT_EQ(texture.m_is24Bit, 0);
  // Seven one-byte texels are padded to the next multiple of four.
  EXPECT_EQ(texture.m_rowSize, 8);
  // Columns start at 1 so that the expectation needs no exception for column 0, which the 24-bit
  // case covers.
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 1; c < 7; ++c) {
      BYTE red, green, blue;
      const int32_t index = texture.GetTexel(c, r, red, green, blue);
      // The highest index here is 6 + 5 * 5 = 31, so the modulo never wraps. That texel must read
      // blue 31, green 224 and red 15.
      EXPECT_EQ(index, (c + 5 * r) % 256);
      EXPECT_EQ(blue, index);
      EXPECT_EQ(green, 255 - index);
      EXPECT_EQ(red, index / 2);
    }
}

TEST_F(Texture, AFailedTextureIsBlackWithoutAnIndex) {
  CTexture texture;
  texture.LoadNamed("yok.bmp", TEXTURE_FOLDER, Folder().c_str());
  EXPECT_EQ(texture.m_failed, 1);
  // Starting from 9 shows that GetTexel sets the colours itself even when the texture has failed.
  BYTE red = 9, green = 9, blue = 9;
  EXPECT_EQ(texture.GetTexel(3, 3, red, green, blue), TEXEL_NO_INDEX);
  EXPECT_EQ(red + green + blue, 0);
}

TEST_F(Texture, TheTableGivesTheWidthOnTheSurfaceAndTheSeeThroughMark) {
  struct Case {
    const char* value;  // null: no key
    double width;
    BYTE seeThrough;
  };
  // A value of 10000 or more in the table carries the see-through mark: 10001.5 is a see-through
  // texture 1.5 wide. A zero, empty or missing width falls back to 1.
  const Case cases[] = {
      {"Tuğla duvar,2.5", 2.5, 0}, {"Cam,10001.5", 1.5, 1}, {"Sıfır,0", 1.0, 0},
      {"virgülsüz", 1.0, 0},       {nullptr, 1.0, 0},       {"Boş,", 1.0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own name, so a line written for one case cannot supply the width of the
    // case without a key.
    const std::string name = "doku" + std::to_string(n++) + ".bmp";
    AddTexture(name, PatternBitmap24(4, 2));
    if (c.value) SetTableValue(name.c_str(), c.value);
    CTexture texture;
    texture.LoadNamed(name.c_str(), TEXTURE_FOLDER, Folder().c_str());
    ASSERT_EQ(texture.m_failed, 0) << name;
    EXPECT_DOUBLE_EQ(texture.m_surfaceWidth, c.width) << (c.value ? c.value : "(none)");
    // The bitmaps are 4 x 2 texels, so the height on the surface is half the width.
    EXPECT_DOUBLE_EQ(texture.m_surfaceHeight, c.width / 2) << (c.value ? c.value : "(none)");
    EXPECT_EQ(texture.m_seeThrough, c.seeThrough) << (c.value ? c.value : "(none)");
  }
  // A key that is not in the table reads as this default, which gives the width of 1 expected
  // above.
  EXPECT_EQ(ReadTextureTableValue(Folder().c_str(), "olmayan.bmp"), "z,1");
}

TEST_F(Texture, ABitmapOf256By128TexelsTwoMetresWideIsOneMetreHigh) {
  AddTexture("genis.bmp", PatternBitmap8(256, 128));
  SetTableValue("genis.bmp", "Geniş,2");
  CTexture texture;
  texture.LoadNamed("genis.bmp", TEXTURE_FOLDER, Folder().c_str());
  ASSERT_EQ(texture.m_failed, 0);
  EXPECT_DOUBLE_EQ(texture.m_surfaceWidth, 2.0);
  // The height follows from the proportions of the bitmap: 2 * 128 / 256 = 1.
  EXPECT_DOUBLE_EQ(texture.m_surfaceHeight, 1.0);
}

TEST_F(Texture, TableWidthsReadAndWriteWithAPointUnderACommaLocale) {
  // A null name only queries the locale. The result is copied because later calls to setlocale may
  // overwrite the string it points to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  // A locale with a decimal comma: without one the case would prove nothing.
  bool comma = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "tr_TR.UTF-8", "tr_TR.utf8"})
    if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
      comma = true;
      break;
    }
  if (!comma) {
    // A name tried above may have been set even though it has no decimal comma, so the locale is
    // put back on this way out too.
    std::setlocale(LC_NUMERIC, saved.c_str());
    return orv::testing::MissingTool("no locale with a decimal comma is installed (de_DE.UTF-8)");
  }
  AddTexture("tas.bmp", PatternBitmap24(2, 2));
  SetTableValue("tas.bmp", "Taş,2.25");
  CTexture texture;
  texture.LoadNamed("tas.bmp", TEXTURE_FOLDER, Folder().c_str());
  // Runs while the comma locale is still set. Formatting by locale would give "1,750000", whose
  // comma is also what separates the description from the width.
  const bool written = WriteTextureTableEntry(Folder().c_str(), TextureTableEntry{"mermer.bmp", "Mermer", 1.75});
  char value[64] = {};
  GetPrivateProfileStringA(TEXTURE_TABLE_SECTION, "mermer.bmp", "", value, sizeof value,
                           TextureTablePath(Folder().c_str()).c_str());
  // The locale belongs to the whole process, so it is restored before the checks and cannot reach
  // later cases.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(texture.m_surfaceWidth, 2.25);
  EXPECT_TRUE(written);
  EXPECT_STREQ(value, "Mermer,1.750000");
}

// A width written through the dialog reads back as itself, however small or long; a key the table holds twice is
// listed once, with the first line's value that every reader takes, and its second line stays: the table written
// back from what the dialog lists is the same bytes again.
TEST_F(Texture, TableWidthsReadBackAsThemselvesAndARepeatedKeyIsListedOnce) {
  const std::string table = ProgramPath("textures.ini");
  {
    // The enclosing block closes the stream, so the lines are in the file before the table is
    // first read.
    std::ofstream out(ProgramPath("textures.ini"), std::ios::binary);
    // The two keys differ only in case and count as the same key.
    out << "[" << TEXTURE_TABLE_SECTION << "]\r\ntugla.bmp=Tuğla,2\r\nTUGLA.bmp=Tuğla ikinci,3\r\n";
  }
  // Six decimals would turn 3e-7 into 0 and 1.0000001234567 into 1, so the writer needs more
  // digits for such widths. The comparison below is exact, without a tolerance.
  const double widths[] = {3e-7, 1.0000001234567, 0.1, 1e-6 + 1e-12, 12.5};
  for (double width : widths) {
    ASSERT_TRUE(WriteTextureTableEntry(Folder().c_str(), TextureTableEntry{"ince.bmp", "İnce", width}));
    const std::vector<TextureTableEntry> entries = ReadTextureTableEntries(Folder().c_str());
    // The count stays at two in every round: ince.bmp is replaced and not added again, and the
    // second tugla line is not listed.
    ASSERT_EQ(2u, entries.size()) << width;
    EXPECT_EQ("tugla.bmp", entries[0].name);
    EXPECT_EQ(2.0, entries[0].width);
    EXPECT_EQ("ince.bmp", entries[1].name);
    EXPECT_EQ(width, entries[1].width);
    // The first write changes "Tuğla,2" into the writer's own form of the number. It has to happen
    // before the snapshot, or the comparison below would find that change.
    ASSERT_TRUE(WriteTextureTableEntry(Folder().c_str(), entries[0]));
    const std::string once = orv::testing::FileText(table);
    for (const TextureTableEntry& entry : ReadTextureTableEntries(Folder().c_str()))
      ASSERT_TRUE(WriteTextureTableEntry(Folder().c_str(), entry));
    EXPECT_EQ(once, orv::testing::FileText(table)) << width;
  }
}

TEST_F(Texture, ALoadedFileIsOneMetreSquare) {
  WriteBitmapFile(ProgramPath("gokyuzu.bmp"), EncodeBitmap(PatternBitmap24(8, 2)));
  CTexture texture;
  // By its proportions of 8 x 2 texels this surface would be 0.25 high; a file loaded by path is 1
  // by 1 whatever its shape.
  texture.LoadFile((Folder() + "\\gokyuzu.bmp").c_str());
  EXPECT_EQ(texture.m_failed, 0);
  EXPECT_DOUBLE_EQ(texture.m_surfaceWidth, 1.0);
  EXPECT_DOUBLE_EQ(texture.m_surfaceHeight, 1.0);
  texture.Free();
  EXPECT_TRUE(texture.m_pixels.empty());
  EXPECT_TRUE(texture.m_name.empty());
}

// Files that lie in their headers are refused without a crash or a huge allocation (the sanitizers watch), or read
// correctly where what they say is still true.
TEST_F(Texture, CraftedBitmapsAreRefusedOrReadCorrectly) {
  struct Case {
    const char* what;
    std::string bytes;
    bool reads;
  };
  // Overwrites a header field, low byte first, in a copy, so the honest bitmaps stay intact for
  // the other cases. The offsets used below are 10 for the pixel offset, 18 width, 22 height, 28
  // bits per texel, 30 compression and 46 colour count.
  auto patch = [](std::string bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  // Rows of 15 bytes are padded to 16, so this file is 54 + 3 * 16 = 102 bytes long. A pixel
  // offset of 60 leaves 42 bytes where 48 are needed.
  const std::string good24 = EncodeBitmap(PatternBitmap24(5, 3));
  const std::string good8 = EncodeBitmap(PatternBitmap8(5, 3));
  TestBitmap sixteen = PatternBitmap8(4, 2);
  // Only the first 16 entries of four bytes are kept, and the texels are reduced below to match,
  // so each index still has its entry.
  sixteen.palette.resize(16 * 4);
  sixteen.colourCount = 16;
  for (uint8_t& t : sixteen.texels) t %= 16;
  const Case cases[] = {
      {"honest 24-bit", good24, true},
      {"honest 8-bit", good8, true},
      {"width 0", patch(good24, 18, 0, 4), false},
      {"height 0", patch(good24, 22, 0, 4), false},
      {"negative width", patch(good24, 18, static_cast<uint32_t>(-5), 4), false},
      {"top-down", patch(good24, 22, static_cast<uint32_t>(-3), 4), false},
      {"huge width", patch(good24, 18, 0x7FFFFFFF, 4), false},
      {"huge height", patch(good24, 22, 40000, 4), false},
      {"short file", good24.substr(0, good24.size() - 7), false},
      {"headers only", good24.substr(0, 54), false},
      {"less than a header", good24.substr(0, 30), false},
      {"pixel offset past the end", patch(good24, 10, 100000, 4), false},
      {"pixel offset inside the headers", patch(good24, 10, 20, 4), false},
      {"pixel offset leaving too few rows", patch(good24, 10, 60, 4), false},
      {"colour count 16", EncodeBitmap(sixteen), true},
      {"colour count 300", patch(good8, 46, 300, 4), false},
      {"16 bits", patch(good24, 28, 16, 2), false},
      {"32 bits", patch(good24, 28, 32, 2), false},
      {"not BM", patch(good24, 0, 0x4D42 + 1, 2), false},
      {"compressed", patch(good8, 30, 1, 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.bytes), c.reads) << c.what;

  // The palette of 16 entries is read from where the header says, and the rows from the pixel offset.
  WriteBitmapFile(ProgramPath("on-alti.bmp"), EncodeBitmap(sixteen));
  CTexture texture;
  ASSERT_TRUE(texture.ReadBmp((Folder() + "\\on-alti.bmp").c_str()));
  BYTE red, green, blue;
  // Texel (2, 1) in rows of four is number 4 + 2 = 6, with index 2 + 5 * 1 = 7. Its entry gives
  // blue 7 and green 248.
  EXPECT_EQ(texture.GetTexel(2, 1, red, green, blue), sixteen.texels[6]);
  EXPECT_EQ(blue, sixteen.texels[6]);
  EXPECT_EQ(green, 255 - sixteen.texels[6]);
  // A pixel offset that leaves a gap after the palette is honoured.
  TestBitmap gap = PatternBitmap24(3, 2);
  // The headers end at 54, so 26 zero bytes lie before the first row. A reader that ignored the
  // offset would take those for texels.
  gap.pixelOffset = 80;
  WriteBitmapFile(ProgramPath("bosluk.bmp"), EncodeBitmap(gap));
  ASSERT_TRUE(texture.ReadBmp((Folder() + "\\bosluk.bmp").c_str()));
  EXPECT_EQ(texture.GetTexel(2, 1, red, green, blue), TEXEL_NO_INDEX);
  // Texel (2, 1) in rows of three is number 5, and its red is 2 * 7 + 1 = 15.
  EXPECT_EQ(red, gap.texels[3 * 5]);
}

// A short fuzzing run: random bytes and random changes of honest files never crash the reader, and what it accepts
// holds every row it says it has.
TEST_F(Texture, TheReaderSurvivesRandomFiles) {
  // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
  std::mt19937 random(176);
  const std::string seeds[] = {EncodeBitmap(PatternBitmap24(6, 4)), EncodeBitmap(PatternBitmap8(9, 3))};
  for (int round = 0; round < 400; ++round) {
    std::string bytes = seeds[round % 2];
    // Every tenth round uses nothing but random bytes, 0 to 199 of them; the others damage an
    // honest file.
    if (round % 10 == 9) {
      bytes.assign(random() % 200, '\0');
      for (char& b : bytes) b = static_cast<char>(random());
    } else {
      const int changes = 1 + static_cast<int>(random() % 6);
      for (int k = 0; k < changes; ++k) {
        // Changes stay within the first 64 bytes, which hold the 54 bytes of headers, where a
        // wrong value does more than alter a colour.
        const size_t at = random() % std::min<size_t>(bytes.size(), 64);
        bytes[at] = static_cast<char>(random());
      }
      // About a quarter of the damaged files are also cut, always to less than their full length
      // and possibly to nothing.
      if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    }
    WriteBitmapFile(ProgramPath("fuzz.bmp"), bytes);
    CTexture texture;
    if (!texture.ReadBmp((Folder() + "\\fuzz.bmp").c_str())) continue;
    // A texture marked as failed gives black, so the mark is cleared to make GetTexel go to the
    // rows.
    texture.m_failed = 0;
    // Widened before multiplying, so that a large row size and row count cannot overflow and pass
    // the check by accident.
    ASSERT_GE(texture.m_pixels.size(), static_cast<size_t>(texture.m_rowSize) * texture.m_rowCount);
    BYTE red, green, blue;
    // The last and the first texel reach towards both ends of the pixel data, where a wrong size
    // would lead outside it.
    texture.GetTexel(texture.m_width - 1, texture.m_height - 1, red, green, blue);
    texture.GetTexel(0, 0, red, green, blue);
  }
}

}  // namespace
