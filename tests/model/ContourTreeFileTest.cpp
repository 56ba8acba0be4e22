// The contour tree's file record: round trip, exact bytes, and refusal of corrupt records.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/ContourTree.h"
#include "model/BinaryFile.h"
#include "model/ContourTreeFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"

using orv::testing::FileBytes;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

// Exercises the stored form of a contour tree by writing small trees to one file and reading them
// back, comparing exact bytes, and damaging good files at computed offsets. The fixture opens the
// stream for both directions with this same header, which takes its 14 characters and a NUL ahead
// of the root record. A contour's own fields come first, its child count last, and the children's
// records follow. A refused file must give both a null contour and a stream marked as failed.
constexpr const char* kContourFileHeader = "CONTOUR TEST\r\n";

class ContourTreeFile : public orv::testing::PlatformTest {
 protected:
  std::string Path() const { return ProgramPath("contour.bin"); }

  void Write(const CContour& contour) {
    CBinaryFile out(Path().c_str(), ORV_FILE_WRITE, kContourFileHeader, false);
    // A fatal assertion leaves only this helper, so the calling test still goes on; the helper
    // returns void because ASSERT macros need that.
    ASSERT_FALSE(out.GetError());
    WriteContour(contour, out);
    out.Close();
  }

  // Reads one contour from the file; `failed` tells whether the stream was marked unreadable.
  CContour* Read(bool& failed) {
    CBinaryFile in(Path().c_str(), ORV_FILE_READ, kContourFileHeader, false);
    EXPECT_FALSE(in.GetError());
    CContour* contour = ReadContour(in);
    // Asked after the contour is read and while the stream still exists. The caller must delete
    // the returned contour.
    failed = in.HasReadFailed();
    return contour;
  }
};

// Flag 0 keeps the value AddPoints gave it, and only flag 1 takes the argument. The tests pass the
// new contour to AddChild and do not delete it themselves.
CContour* MakeLeaf(double x, uint8_t flag) {
  auto* c = new CContour;
  c->AddPoints(2);
  c->points[0] = {x, 1, 2};
  c->points[1] = {x + 1, 3, 4};
  c->vertexFlags[1] = flag;
  c->kind = 9;
  return c;
}

// Low byte first, as in the file: 6 gives 06 00 00 00 and -1 gives four FF bytes.
Bytes IntBytes(int32_t v) {
  return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
          static_cast<unsigned char>(v >> 24)};
}

}  // namespace

TEST_F(ContourTreeFile, RoundTripKeepsTheTreeAndResetsTheUnstoredFields) {
  CContour root;
  // Name, index and options are set away from their initial values, so the checks after reading
  // show that they come back reset and not restored.
  std::strcpy(root.name, "CERCEVE");
  root.index = 4;
  root.options[0] = 0;
  root.AddPoints(3);
  root.points[2] = {5, 6, 7};
  root.vertexFlags[0] = 0;
  root.normal = {0, 0, 1};
  root.kind = 2;
  CContour* pane = MakeLeaf(10, 3);
  pane->AddChild(MakeLeaf(20, 0));
  root.AddChild(pane);
  root.AddChild(MakeLeaf(30, 2));
  Write(root);

  // Starts as the opposite of the expected result, so the later check depends on what Read
  // assigns.
  bool failed = true;
  CContour* back = Read(failed);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(failed);
  EXPECT_STREQ(back->name, "");
  EXPECT_EQ(back->index, 0);
  // Compared as four raw bytes, since a string comparison would stop at the zero in third place.
  EXPECT_EQ(std::memcmp(back->options, "\1\1\0\1", 4), 0);
  ASSERT_EQ(back->pointCount, 3);
  EXPECT_EQ(back->points[2].y, 6);
  EXPECT_EQ(back->vertexFlags[0], 0);
  EXPECT_EQ(back->vertexFlags[1], 1);
  EXPECT_EQ(back->normal.z, 1);
  EXPECT_EQ(back->kind, 2);
  ASSERT_EQ(back->childCount, 2);
  EXPECT_EQ(back->children[0]->points[0].x, 10);
  EXPECT_EQ(back->children[0]->vertexFlags[1], 3);
  ASSERT_EQ(back->children[0]->childCount, 1);
  // The grandchild was made with x = 20, and its second point lies at x + 1.
  EXPECT_EQ(back->children[0]->children[0]->points[1].x, 21);
  EXPECT_EQ(back->children[1]->kind, 9);
  EXPECT_EQ(back->children[1]->childCount, 0);
  delete back;
}

TEST_F(ContourTreeFile, RecordBytesFollowTheFieldOrder) {
  CContour c;
  c.AddPoints(1);
  c.points[0] = {1, 0, 0};
  c.kind = 6;
  Write(c);
  Bytes expected(kContourFileHeader, kContourFileHeader + std::strlen(kContourFileHeader) + 1);
  auto append = [&](const Bytes& b) { expected.insert(expected.end(), b.begin(), b.end()); };
  // 1.0 as a little-endian double has its only nonzero bytes, F0 and 3F, at the end.
  const Bytes one = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, zero(8, 0);
  append(IntBytes(1));  // point count, then x, y, z
  append(one);
  append(zero);
  append(zero);
  append(IntBytes(1));  // flag count, then the flag
  append({1});
  append(one);  // normal (1, 0, 0)
  append(zero);
  append(zero);
  append(IntBytes(6));  // kind
  append(IntBytes(0));  // child count
  EXPECT_EQ(FileBytes(Path()), expected);
}

TEST_F(ContourTreeFile, CorruptRecordsAreRefused) {
  CContour root;
  root.AddPoints(2);
  root.AddChild(MakeLeaf(1, 1));
  Write(root);
  const Bytes good = FileBytes(Path());
  const size_t header = std::strlen(kContourFileHeader) + 1;
  // Skips the point count and two points of three doubles: 15 + 4 + 48 = 67.
  const size_t flagCountAt = header + 4 + 2 * 24;
  // Skips the flag count, two flags, the normal and the kind: 67 + 4 + 2 + 24 + 4 = 101. Both
  // offsets hold only for a root with two points.
  const size_t childCountAt = flagCountAt + 4 + 2 + 24 + 4;
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The file ends with the leaf's child count, so one of its four bytes remains and the failure
  // comes after the root's own fields were read.
  Bytes truncated(good.begin(), good.end() - 3);
  Bytes flagMismatch = good;
  flagMismatch[flagCountAt] = 1;  // one flag for two points; the rest shifts
  Bytes negativeChildren = good;
  std::memcpy(&negativeChildren[childCountAt], IntBytes(-1).data(), 4);
  Bytes hugeChildren = good;
  std::memcpy(&hugeChildren[childCountAt], IntBytes(0x7FFFFFFF).data(), 4);
  // A complete chain of contours each holding one child, deeper than any definition nests.
  Bytes deep(good.begin(), good.begin() + static_cast<long>(header));
  // Each level is 40 bytes without points or flags, and the last has child count 0. No bytes are
  // missing, so the refusal cannot come from the end of the file.
  for (int i = 0; i < 200; ++i) {
    for (const Bytes& b : {IntBytes(0), IntBytes(0), Bytes(24, 0), IntBytes(5), IntBytes(i < 199 ? 1 : 0)})
      deep.insert(deep.end(), b.begin(), b.end());
  }
  const Case cases[] = {{"truncated", truncated},
                        {"flag count differs", flagMismatch},
                        {"negative child count", negativeChildren},
                        {"child count beyond the file", hugeChildren},
                        {"nested too deep", deep}};
  for (const Case& c : cases) {
    WriteFileBytes(Path(), c.bytes);
    bool failed = false;
    CContour* contour = Read(failed);
    EXPECT_EQ(contour, nullptr) << c.name;
    EXPECT_TRUE(failed) << c.name;
    delete contour;
  }
}
