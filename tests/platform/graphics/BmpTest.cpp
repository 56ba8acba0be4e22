// BMP files: what is written reads back identical at every depth, and a truncated or lying file is refused.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/graphics/Bmp.h"
#include "platform/testing/FileTargets.h"
#include "platform/testing/PlatformTest.h"
#include "tests/platform/graphics/TestSurface.h"

namespace {

// A small image using at most the given number of colours.
Surface Sample(int width, int height, const std::vector<uint32_t>& colours) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.SetPixel(x, y, colours[(x * 3 + y * 5 + x * y) % colours.size()]);
  return s;
}

bool SamePixels(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(Bmp, WrittenAndReadBackIsIdenticalAtEveryDepth) {
  std::vector<uint32_t> many;
  for (int i = 0; i < 40; ++i) many.push_back(static_cast<uint32_t>(i * 0x030507 + 0x102030) & 0xFFFFFF);
  // 16-bit files hold 5 bits a channel: colours whose channels are 0 or 255 survive exactly.
  struct Case {
    int bits;
    std::vector<uint32_t> colours;
  } cases[] = {{1, {0x000000, 0xFFFFFF}},
               {1, {0x123456, 0xABCDEF}},
               {4, {0x000000, 0x800000, 0x00FF00, 0x0000FF, 0xC0C0C0, 0x808080, 0xFFFFFF, 0x112233}},
               {8, many},
               {16, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFF00FF}},
               {24, many},
               {32, many}};
  std::string path = ::testing::TempDir() + "roundtrip.bmp";
  for (const Case& c : cases)
    for (int width : {1, 7, 13, 32}) {
      Surface original = Sample(width, 5, c.colours);
      std::string error;
      ASSERT_TRUE(WriteBmpFile(path, original, c.bits, error)) << error;
      BmpImage read;
      ASSERT_TRUE(ReadBmpFile(path, read, error)) << c.bits << " bits: " << error;
      EXPECT_EQ(read.bitCount, c.bits);
      EXPECT_TRUE(SamePixels(original, *read.pixels)) << c.bits << " bits, width " << width;
    }
  std::remove(path.c_str());
}

TEST(Bmp, TooManyColoursForTheDepthIsRefusedOnWriting) {
  Surface s = Sample(4, 4, {0x000000, 0x111111, 0x222222});
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeBmp(s, 1, bytes, error));
  EXPECT_FALSE(error.empty());
}

TEST(Bmp, TruncatedOrLyingFilesAreRefused) {
  Surface s = Sample(6, 4, {0x000000, 0x00FF00, 0xFF0000, 0xFFFFFF});
  std::vector<uint8_t> good;
  std::string error;
  ASSERT_TRUE(EncodeBmp(s, 8, good, error));
  {
    BmpImage image;
    ASSERT_TRUE(DecodeBmp(good.data(), good.size(), true, image, error)) << error;
  }
  // Offsets: file header 0..13 (size at 2, pixel offset at 10); info header from 14: width 18, height 22,
  // planes 26, bit count 28, compression 30, colours used 46.
  struct Corruption {
    const char* what;
    size_t at;
    uint32_t value;
    int width;  // 4 for a 32-bit field, 2 for 16, 0 to truncate the file to `at` bytes instead
  } corruptions[] = {
      {"empty file", 0, 0, 0},
      {"file header only", 14, 0, 0},
      {"header cut short", 30, 0, 0},
      {"colour table cut short", 60, 0, 0},
      {"pixels cut short", good.size() - 1, 0, 0},
      {"wrong magic", 0, 0x4D42 ^ 0x0101, 2},
      {"file size beyond the data", 2, 100000, 4},
      {"pixel offset past the end", 10, 100000, 4},
      {"pixel offset inside the header", 10, 20, 4},
      {"unknown header size", 14, 44, 4},
      {"zero width", 18, 0, 4},
      {"negative width", 18, 0xFFFFFFF0u, 4},
      {"huge width", 18, 0x7FFFFFFF, 4},
      {"huge height", 22, 0x80000001u, 4},
      {"two planes", 26, 2, 2},
      {"odd bit count", 28, 7, 2},
      {"run-length compressed", 30, BI_RLE8, 4},
      {"unknown compression", 30, 9, 4},
      {"more colours than the depth holds", 46, 257, 4},
      {"colour table larger than the file", 46, 200, 4},
      {"image larger than the file", 22, 400, 4},
  };
  for (const Corruption& c : corruptions) {
    std::vector<uint8_t> bad = good;
    if (c.width == 0)
      bad.resize(c.at);
    else if (c.width == 4)
      PutU32(bad, c.at, c.value);
    else {
      bad[c.at] = static_cast<uint8_t>(c.value);
      bad[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
    }
    BmpImage image;
    std::string why;
    EXPECT_FALSE(DecodeBmp(bad.data(), bad.size(), true, image, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(Bmp, ResourceBitmapsHaveNoFileHeader) {
  Surface s = Sample(5, 3, {0x000000, 0xFFFFFF, 0x808080});
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(EncodeBmp(s, 4, file, error));
  BmpImage image;
  ASSERT_TRUE(DecodeBmp(file.data() + 14, file.size() - 14, false, image, error)) << error;
  EXPECT_TRUE(SamePixels(s, *image.pixels));
}

// A BMP saved through links is written where they lead and the links kept; a FIFO being read gets the picture in
// place, and one nobody reads or a folder is refused, never replaced.
TEST(Bmp, WrittenWhereItsNameLeadsAndNeverOverAFifoOrFolder) {
  const Surface image = Sample(300, 200, {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF});
  for (const auto kind : orv::testing::AllFileTargetKinds()) {
    SCOPED_TRACE(orv::testing::FileTargetName(kind));
    const std::string folder = orv::testing::MakeTemporaryFolder("orv-bmp");
    {
      orv::testing::FileTarget target(kind, folder, "resim.bmp");
      std::string error;
      const bool written = WriteBmpFile(target.Path(), image, 24, error);
      EXPECT_TRUE(target.Check(written)) << error;
      if (written) {
        BmpImage back;
        const std::string& bytes = target.Contents();
        ASSERT_TRUE(DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, back, error))
            << error;
        EXPECT_TRUE(SamePixels(image, *back.pixels));
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
    orv::testing::RemoveFolderTree(folder);
  }
}
