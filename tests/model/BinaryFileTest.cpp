// The binary stream: exact bytes, headers, truncated and corrupt files, failed writes and object list framing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "foundation/LinkedList.h"
#include "foundation/ObjectSet.h"
#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "platform/testing/SourceTree.h"

using orv::testing::FileBytes;
using orv::testing::FolderEntries;
using orv::testing::MessageBoxes;
using orv::testing::ScriptMessageBoxAnswer;
using orv::testing::WriteFileBytes;
using Bytes = std::vector<unsigned char>;

namespace {

// Drives CBinaryFile and the object list functions through real files, for the most part in the
// test's program folder. A typical test writes with one stream, closes it so that the file is put
// in place, then compares the raw bytes or reads them with a second stream; others plant damaged
// bytes and check that the reader fails and stays failed. WriteSample and SampleBytes describe the
// same record and must change together. The list tests use a fake object factory, registered
// before the lists are read or written and taken out again afterwards.
constexpr const char* kHeader = "TEST FILE\r\n";

// Has the field names and order of the Windows LOGFONTA structure. Five 4-byte numbers, eight
// single bytes and 32 characters of face name make the 60 bytes counted in the size check further
// down.
struct FakeFont {
  LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  CHAR lfFaceName[32];
};

class BinaryFile : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }
  // The 11 characters and the closing NUL, which the file stores as part of the header: 12 bytes.
  Bytes HeaderBytes() const { return Bytes(kHeader, kHeader + std::strlen(kHeader) + 1); }
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One small record of every value kind, written in one order and read back in the same order.
void WriteSample(CBinaryFile& file) {
  file.WriteByte(0xAB);
  file.WriteInt(-2);
  file.WriteDouble(1.0);
  file.WriteString("abc");
  file.WriteString(nullptr);
  const int32_t ints[] = {1, 0x01020304};
  file.WriteIntArray(ints, 2);
  file.WritePoint2(Point2D{0.5, -2.0});
}

// The same record by hand: byte; int; double; counted string; null string; int array; point.
Bytes SampleBytes() {
  // 51 bytes in all: 1 + 4 + 8 + 9 + 1 + 12 + 16. The numbers are spelled out instead of being
  // taken from memory, so that a change of byte order or padding in the stream shows up.
  return {0xAB,                                              // byte
          0xFE, 0xFF, 0xFF, 0xFF,                            // int -2
          0,    0,    0,    0,    0,    0,   0xF0, 0x3F,     // double 1.0
          0x00, 0x04, 0,    0,    0,    'a', 'b',  'c',  0,  // string "abc": flag 0, length 4, text with NUL
          0x01,                                              // null string: flag 1 alone
          0x02, 0,    0,    0,    0x01, 0,   0,    0,    0x04, 0x03, 0x02, 0x01,  // int array {1, 0x01020304}
          0,    0,    0,    0,    0,    0,   0xE0, 0x3F,                          // point x 0.5
          0,    0,    0,    0,    0,    0,   0x00, 0xC0};                         // point y -2.0
}

}  // namespace

// Values

TEST_F(BinaryFile, ValuesAreWrittenLittleEndianFieldByFieldAfterTheHeaderAndItsNul) {
  {
    CBinaryFile file(Path("sample.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    ASSERT_FALSE(file.GetError());
    WriteSample(file);
    // The file appears under its own name when the stream closes, so the comparison has to wait
    // for this.
    file.Close();
  }
  EXPECT_EQ(FileBytes(Path("sample.bin")), Concat({HeaderBytes(), SampleBytes()}));
}

// What a stream makes no file for, or writes to its file, is told by the digest of the values written, less those
// written as view state; the header, the same in every file of its format, is none of it.
TEST_F(BinaryFile, TheDigestIsThatOfTheBytesWrittenLessTheViewState) {
  const auto digestOf = [](const Bytes& bytes) {
    CSha256 digest;
    digest.Add(bytes.data(), bytes.size());
    return digest.Finish();
  };
  const Bytes extra = {0x07, 0, 0, 0};  // int 7
  // Declared outside the stream's block: the stream is given its address and adds to it as values
  // are written, and Finish is called after the stream is gone.
  CSha256 fileDigest;
  {
    CBinaryFile file(Path("sample.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    file.SetDigest(&fileDigest);
    WriteSample(file);
    {
      // While this object lives, written bytes go to the file but not to the digest. The block
      // around it ends that state before the file is closed.
      const CViewStateBytes viewState(file);
      file.WriteInt(7);
    }
    file.Close();
  }
  // The file holds every byte; the digest leaves out the view state's.
  EXPECT_EQ(FileBytes(Path("sample.bin")), Concat({HeaderBytes(), SampleBytes(), extra}));
  const Sha256Digest withoutView = digestOf(SampleBytes());
  EXPECT_EQ(fileDigest.Finish(), withoutView);

  // A stream with no file gives the same digest and writes nothing to the disk.
  const size_t entries = FolderEntries(ProgramFolder()).size();
  CSha256 alone;
  {
    CBinaryFile stream(&alone);
    ASSERT_FALSE(stream.GetError());
    WriteSample(stream);
    // Declared after the stream and so destroyed before it; the scope object refers to the stream
    // and must not outlive it.
    const CViewStateBytes viewState(stream);
    stream.WriteInt(7);
  }
  EXPECT_EQ(alone.Finish(), withoutView);
  EXPECT_EQ(FolderEntries(ProgramFolder()).size(), entries);

  // Outside a view-state scope the same int counts.
  CSha256 counted;
  {
    CBinaryFile stream(&counted);
    WriteSample(stream);
    stream.WriteInt(7);
  }
  EXPECT_EQ(counted.Finish(), digestOf(Concat({SampleBytes(), extra})));
}

TEST_F(BinaryFile, EveryValueKindReadsBackAsWritten) {
  const Point3D p3{1.5, -2.25, 3e10};
  const Box2D box{-1, -2, 3, 4};
  Segment3D segment;
  segment.Set(1, 2, 3, 4, 5, 6);
  const BYTE bytes[] = {9, 8, 7};
  const Point3D points3[] = {{1, 2, 3}, {4, 5, 6}};
  const Point2D points2[] = {{7, 8}};
  FakeFont font{};
  font.lfHeight = -26;
  font.lfWeight = 400;
  font.lfItalic = 1;
  font.lfCharSet = 162;
  font.lfPitchAndFamily = 0x22;
  std::strcpy(font.lfFaceName, "Times New Roman");
  {
    CBinaryFile file(Path("all.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    WriteSample(file);
    file.WritePoint3(p3);
    file.WriteRect(box);
    file.WriteSegment3(segment);
    file.WriteLogFont(font);
    file.WriteByteArray(bytes, 3);
    file.WritePoint3Array(points3, 2);
    file.WritePoint2Array(points2, 1);
    file.WriteIntArray(nullptr, 0);
    file.Close();
  }
  // Three, four and six doubles for the point, the box and the segment, then the 60-byte font.
  // Arrays take a 4-byte count and their elements: 3 bytes, 2 * 24 and 1 * 16. The null int array
  // at the end is its count alone.
  EXPECT_EQ(FileBytes(Path("all.bin")).size(),
            HeaderBytes().size() + SampleBytes().size() + 24 + 32 + 48 + 60 + (4 + 3) + (4 + 48) + (4 + 16) + 4);

  CBinaryFile file(Path("all.bin").c_str(), ORV_FILE_READ, kHeader, false);
  ASSERT_FALSE(file.GetError());
  BYTE b = 0;
  int32_t i = 0;
  double d = 0;
  char text[16] = "xxxxxxxxxxxxxxx";
  // A pointer that is neither null nor usable: the null expected after the read can then only have
  // been stored by the read. It must not be freed or followed.
  char* allocated = reinterpret_cast<char*>(1);
  int32_t* ints = nullptr;
  int32_t count = 0;
  Point2D p2{};
  ASSERT_TRUE(file.ReadByte(&b));
  EXPECT_EQ(b, 0xAB);
  ASSERT_TRUE(file.ReadInt(&i));
  EXPECT_EQ(i, -2);
  ASSERT_TRUE(file.ReadDouble(&d));
  EXPECT_EQ(d, 1.0);
  ASSERT_TRUE(file.ReadString(text, sizeof text));
  EXPECT_STREQ(text, "abc");
  ASSERT_TRUE(file.ReadStringAlloc(&allocated));
  EXPECT_EQ(allocated, nullptr);
  ASSERT_TRUE(file.ReadIntArray(&ints, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(ints[0], 1);
  EXPECT_EQ(ints[1], 0x01020304);
  // The arrays and strings a read allocates belong to the caller and are released with free, not
  // delete.
  std::free(ints);
  ASSERT_TRUE(file.ReadPoint2(&p2));
  EXPECT_EQ(p2.x, 0.5);
  EXPECT_EQ(p2.y, -2.0);

  Point3D q3{};
  Box2D qbox{};
  Segment3D qsegment{};
  FakeFont qfont{};
  ASSERT_TRUE(file.ReadPoint3(&q3));
  EXPECT_EQ(q3.z, 3e10);
  ASSERT_TRUE(file.ReadRect(&qbox));
  EXPECT_EQ(qbox.minX, -1);
  EXPECT_EQ(qbox.maxY, 4);
  ASSERT_TRUE(file.ReadSegment3(&qsegment));
  EXPECT_EQ(qsegment.p1.x, 1);
  EXPECT_EQ(qsegment.p2.z, 6);
  ASSERT_TRUE(file.ReadLogFont(&qfont));
  EXPECT_EQ(qfont.lfHeight, -26);
  EXPECT_EQ(qfont.lfWeight, 400);
  EXPECT_EQ(qfont.lfItalic, 1);
  EXPECT_EQ(qfont.lfCharSet, 162);
  EXPECT_EQ(qfont.lfPitchAndFamily, 0x22);
  EXPECT_STREQ(qfont.lfFaceName, "Times New Roman");
  BYTE* qbytes = nullptr;
  Point3D* q3s = nullptr;
  Point2D* q2s = nullptr;
  ASSERT_TRUE(file.ReadByteArray(&qbytes, &count));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(qbytes[2], 7);
  std::free(qbytes);
  ASSERT_TRUE(file.ReadPoint3Array(&q3s, &count));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(q3s[1].y, 5);
  std::free(q3s);
  ASSERT_TRUE(file.ReadPoint2Array(&q2s, &count));
  ASSERT_EQ(count, 1);
  EXPECT_EQ(q2s[0].y, 8);
  std::free(q2s);
  // ints still holds the address freed above, so an empty array has to set the pointer to null as
  // well as the count to 0.
  ASSERT_TRUE(file.ReadIntArray(&ints, &count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ints, nullptr);
  // Nothing is left over, which shows that the reads took exactly as many bytes as the writes put
  // down.
  EXPECT_EQ(file.GetRemaining(), 0);
  EXPECT_FALSE(file.HasReadFailed());
}

TEST_F(BinaryFile, CountedStringCountsItsNulAndNullStringIsOneByte) {
  {
    // An empty header still leaves its NUL, so these files start with one zero byte.
    CBinaryFile file(Path("s.bin").c_str(), ORV_FILE_WRITE, "", false);
    file.WriteString("abc");
    file.WriteString(nullptr);
    file.WriteString("");
    file.Close();
  }
  // After the header's NUL: flag 0, length 4 and abc with its NUL; flag 1 for the null string;
  // flag 0, length 1 and a lone NUL for the empty one. The length counts the NUL, so an empty
  // string and a null string stay distinct.
  EXPECT_EQ(FileBytes(Path("s.bin")), (Bytes{0, 0, 4, 0, 0, 0, 'a', 'b', 'c', 0, 1, 0, 1, 0, 0, 0, 0}));
  CBinaryFile file(Path("s.bin").c_str(), ORV_FILE_READ, "", false);
  char text[8] = "zzz";
  char* copy = nullptr;
  ASSERT_TRUE(file.ReadStringAlloc(&copy));
  EXPECT_STREQ(copy, "abc");
  std::free(copy);
  ASSERT_TRUE(file.ReadString(text, sizeof text));
  EXPECT_STREQ(text, "");  // a null string read into a buffer is empty
  ASSERT_TRUE(file.ReadStringAlloc(&copy));
  // An empty string comes back as an allocated string of length 0, unlike the null string, which
  // gives a null pointer.
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "");
  std::free(copy);
}

TEST_F(BinaryFile, StringLongerThanTheBufferIsCutAndTheNextValueStillReads) {
  {
    CBinaryFile file(Path("long.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    file.WriteString("abcdefghij");
    file.WriteInt(77);
    file.Close();
  }
  CBinaryFile file(Path("long.bin").c_str(), ORV_FILE_READ, kHeader, false);
  // Room for four characters and the NUL. The stored length is 11, so the reader must pass over
  // the remaining 7 bytes for the int after the string to be found.
  char text[5];
  int32_t next = 0;
  ASSERT_TRUE(file.ReadString(text, sizeof text));
  EXPECT_STREQ(text, "abcd");
  ASSERT_TRUE(file.ReadInt(&next));
  EXPECT_EQ(next, 77);
}

TEST_F(BinaryFile, SkipsMoveOverValuesTheReaderNoLongerNeeds) {
  {
    CBinaryFile file(Path("skip.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    file.WriteByte(1);
    file.WriteDouble(2);
    file.WriteInt(3);
    file.WriteInt(4);
    file.Close();
  }
  CBinaryFile file(Path("skip.bin").c_str(), ORV_FILE_READ, kHeader, false);
  int32_t value = 0;
  EXPECT_TRUE(file.SkipByte());
  EXPECT_TRUE(file.SkipDouble());
  // Passes over the int 3 by its size in bytes.
  EXPECT_TRUE(file.Skip(4));
  ASSERT_TRUE(file.ReadInt(&value));
  EXPECT_EQ(value, 4);
  // The file is used up; a skip of even one byte beyond its end fails and marks the stream as
  // failed, just as a read would.
  EXPECT_FALSE(file.Skip(1));
  EXPECT_TRUE(file.HasReadFailed());
}

// Reads pass through a block of their own: values, skips and cut strings that straddle its end, or that jump far
// past it, read as they were written.
TEST_F(BinaryFile, ValuesAndSkipsAcrossManyReadBlocksReadAsWritten) {
  const std::string longText(200000, 'x');  // several blocks long: cut to the buffer, the rest skipped
  {
    CBinaryFile file(Path("blocks.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    // Each round writes 4 + 8 + 1 = 13 bytes, about 390000 in all. Since 13 is odd, the values
    // drift through every alignment against a block whose size is a power of two, so some of them
    // straddle a block's end.
    for (int32_t i = 0; i < 30000; ++i) {
      file.WriteInt(i);
      file.WriteDouble(i * 0.5);
      file.WriteByte(static_cast<BYTE>(i));
    }
    file.WriteString(longText.c_str());
    file.WriteInt(-5);
    const std::vector<BYTE> gap(150000, 7);
    file.WriteBytes(gap.data(), static_cast<int32_t>(gap.size()));
    file.WriteDouble(2.25);
    file.Close();
  }
  CBinaryFile file(Path("blocks.bin").c_str(), ORV_FILE_READ, kHeader, false);
  for (int32_t i = 0; i < 30000; ++i) {
    int32_t value = -1;
    double half = -1;
    ASSERT_TRUE(file.ReadInt(&value));
    ASSERT_EQ(i, value);
    // Every third double is skipped instead of read, so that both ways of advancing cross the
    // block ends.
    if (i % 3 == 0) {
      ASSERT_TRUE(file.SkipDouble());
    } else {
      ASSERT_TRUE(file.ReadDouble(&half));
      ASSERT_EQ(i * 0.5, half);
    }
    ASSERT_TRUE(file.SkipByte());
  }
  char text[8];
  // Seven characters fit beside the NUL; the other 199993 bytes of text are passed over, a jump
  // across several blocks.
  ASSERT_TRUE(file.ReadString(text, sizeof text));
  EXPECT_STREQ("xxxxxxx", text);
  int32_t next = 0;
  ASSERT_TRUE(file.ReadInt(&next));
  EXPECT_EQ(-5, next);
  // One jump over the whole gap of 150000 bytes, landing exactly on the double behind it.
  ASSERT_TRUE(file.Skip(150000));
  double last = 0;
  ASSERT_TRUE(file.ReadDouble(&last));
  EXPECT_EQ(2.25, last);
  EXPECT_EQ(0, file.GetRemaining());
  EXPECT_FALSE(file.SkipByte());
}

// Opening

TEST_F(BinaryFile, ForeignHeaderIsRefusedAndReportedWithThePath) {
  // In the third case the 11 visible characters match and the twelfth byte is x where the NUL
  // belongs, so the header must be compared with its NUL. The second and fourth end before a full
  // header can be read.
  const struct {
    const char* name;
    Bytes contents;
  } cases[] = {
      {"one character differs", Bytes{'T', 'E', 'S', 'T', ' ', 'F', 'I', 'L', 'X', '\r', '\n', 0, 1, 2}},
      {"shorter than the header", Bytes{'T', 'E', 'S', 'T'}},
      {"header without its NUL", Bytes{'T', 'E', 'S', 'T', ' ', 'F', 'I', 'L', 'E', '\r', '\n', 'x'}},
      {"empty file", Bytes{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("foreign.prj");
    WriteFileBytes(path, c.contents);
    // The boxes of earlier rounds stay recorded, so each round counts from here.
    const size_t shown = MessageBoxes().size();
    ScriptMessageBoxAnswer(IDOK);
    CBinaryFile file(path.c_str(), ORV_FILE_READ, kHeader, true);
    EXPECT_TRUE(file.GetError());
    // A stream that did not open refuses reads and leaves the caller's variable as it was.
    int32_t untouched = 5;
    EXPECT_FALSE(file.ReadInt(&untouched));
    EXPECT_EQ(untouched, 5);
    ASSERT_EQ(MessageBoxes().size(), shown + 1);
    EXPECT_EQ(MessageBoxes().back().text, "Dosya " + path + "\ntanınamayan bir formatta, okunamıyor.");
    EXPECT_EQ(MessageBoxes().back().caption, "orvSTATİK WPX 99");
    EXPECT_EQ(MessageBoxes().back().type & MB_ICONMASK, MB_ICONINFORMATION);

    // The last argument asks for the report. Without it the same file is refused just as firmly,
    // but no further box appears.
    CBinaryFile quiet(path.c_str(), ORV_FILE_READ, kHeader, false);
    EXPECT_TRUE(quiet.GetError());
    EXPECT_EQ(MessageBoxes().size(), shown + 1);
  }
}

TEST_F(BinaryFile, StreamsThatCannotOpenSetTheErrorFlagSilently) {
  const struct {
    const char* name;
    std::string path;
    int32_t mode;
  } cases[] = {
      {"empty path", "", ORV_FILE_READ},
      {"empty path for writing", "", ORV_FILE_WRITE},
      {"missing file", Path("missing.prj"), ORV_FILE_READ},
      {"unknown mode", Path("x.prj"), 2},
      {"folder that does not exist", Path("nowhere/x.prj"), ORV_FILE_WRITE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The report is asked for here too, yet no box may appear: it is kept for files that open and
    // turn out to be of a foreign format. Closing a stream that never opened must be harmless.
    CBinaryFile file(c.path.c_str(), c.mode, kHeader, true);
    EXPECT_TRUE(file.GetError());
    file.Close();
  }
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_TRUE(FolderEntries(ProgramFolder()).empty());
}

// Truncated and corrupt files

TEST_F(BinaryFile, FileCutAnywhereFailsCleanlyAndLeavesTheUnreadValuesAlone) {
  {
    CBinaryFile file(Path("full.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    WriteSample(file);
    file.Close();
  }
  const Bytes full = FileBytes(Path("full.bin"));
  const size_t header = HeaderBytes().size();
  // Every cut inside the record: in the middle of each value and at each value's start.
  for (size_t cut = header; cut < full.size(); ++cut) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    WriteFileBytes(Path("cut.bin"), Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)));
    CBinaryFile file(Path("cut.bin").c_str(), ORV_FILE_READ, kHeader, false);
    ASSERT_FALSE(file.GetError());
    BYTE b = 0;
    int32_t i = 0;
    double d = 0;
    char text[8] = "";
    char* copy = nullptr;
    int32_t* ints = nullptr;
    int32_t count = -1;
    Point2D p{-7, -7};
    // The chain stops at the first read that fails, so the variables behind it keep their starting
    // values.
    const bool all = file.ReadByte(&b) && file.ReadInt(&i) && file.ReadDouble(&d) &&
                     file.ReadString(text, sizeof text) && file.ReadStringAlloc(&copy) &&
                     file.ReadIntArray(&ints, &count) && file.ReadPoint2(&p);
    EXPECT_FALSE(all);
    EXPECT_TRUE(file.HasReadFailed());
    EXPECT_EQ(copy, nullptr);
    // The array is allocated only when the cut falls inside the final point; otherwise ints is
    // still null, which free accepts.
    std::free(ints);
    // The point takes the last 16 bytes. With 8 to 15 of them present x could be read whole, but
    // it must not be stored without y.
    EXPECT_TRUE(p.x == -7 && p.y == -7) << "a point read only in part stays as it was";
    // Once failed, further reads give nothing.
    int32_t after = 99;
    EXPECT_FALSE(file.ReadInt(&after));
    EXPECT_EQ(after, 99);
  }
}

TEST_F(BinaryFile, ImpossibleCountsAndLengthsFailWithoutAllocating) {
  const struct {
    const char* name;
    Bytes body;
    int reader;  // 0 string into a buffer, 1 allocated string, 2 int array, 3 point array
  } cases[] = {
      {"string length 0", {0, 0, 0, 0, 0}, 0},
      {"negative string length", {0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, 1},
      {"string longer than the file", {0, 0x10, 0, 0, 0, 'a', 0}, 1},
      {"huge string length", {0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, 0},
      {"negative array count", {0xFF, 0xFF, 0xFF, 0xFF}, 2},
      {"array count beyond the file", {0x00, 0x00, 0x00, 0x40, 1, 0, 0, 0}, 2},
      {"point array beyond the file", {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Path("bad.bin"), Concat({HeaderBytes(), c.body}));
    CBinaryFile file(Path("bad.bin").c_str(), ORV_FILE_READ, kHeader, false);
    ASSERT_FALSE(file.GetError());
    char text[8] = "keep";
    char* copy = nullptr;
    int32_t* ints = nullptr;
    Point2D* points = nullptr;
    // A value none of the files contains; finding it unchanged shows that a refused count is not
    // handed out.
    int32_t count = 12;
    bool read = true;
    switch (c.reader) {
      case 0:
        read = file.ReadString(text, sizeof text);
        break;
      case 1:
        read = file.ReadStringAlloc(&copy);
        break;
      case 2:
        read = file.ReadIntArray(&ints, &count);
        break;
      case 3:
        read = file.ReadPoint2Array(&points, &count);
        break;
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(file.HasReadFailed());
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(ints, nullptr);
    EXPECT_EQ(points, nullptr);
    EXPECT_EQ(count, 12);
  }
}

// Writing

TEST_F(BinaryFile, ShortWriteToAFullDeviceRaisesOrvFileWithTheStream) {
  // On Linux, /dev/full accepts being opened but fails each write as if the disk had no space
  // left. The test relies on it being a character device, and checks at the end that it still is
  // one.
  struct stat before;
  ASSERT_EQ(stat("/dev/full", &before), 0);
  ASSERT_TRUE(S_ISCHR(before.st_mode));
  {
    // A value larger than the stream's buffer meets the full device at once.
    CBinaryFile file("/dev/full", ORV_FILE_WRITE, kHeader, false);
    ASSERT_FALSE(file.GetError());
    // 65536 bytes in one call, so the failure shows in WriteBytes itself and not at closing.
    const std::vector<BYTE> block(1 << 16, 0x55);
    try {
      file.WriteBytes(block.data(), static_cast<int32_t>(block.size()));
      ADD_FAILURE() << "no ORV_FILE";
    } catch (const ORV_FILE& failure) {
      // The exception names the stream it came from, which lets a handler with several open
      // streams tell them apart.
      EXPECT_EQ(failure.stream, &file);
    }
    // The failed stream keeps failing instead of writing on.
    EXPECT_THROW(file.WriteInt(1), ORV_FILE);
    // Closing after a reported failure must not throw again; an exception here would fail the
    // test.
    file.Close();
  }
  {
    // A small record waits in the buffer; closing finds the full device.
    CBinaryFile file("/dev/full", ORV_FILE_WRITE, kHeader, false);
    file.WriteInt(1);
    // The int went into the buffer without complaint, so a caller has to treat Close as a write
    // that can fail too.
    EXPECT_THROW(file.Close(), ORV_FILE);
  }
  struct stat after;
  ASSERT_EQ(stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device itself is written, never replaced";
}

TEST_F(BinaryFile, WritingReplacesTheFileOnlyWhenItIsComplete) {
  const std::string path = Path("project.prj");
  WriteFileBytes(path, Bytes{'o', 'l', 'd'});
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    file.WriteInt(7);
    EXPECT_EQ(FileBytes(path), (Bytes{'o', 'l', 'd'})) << "the old file stays until the new one is complete";
    file.Close();
  }
  EXPECT_EQ(FileBytes(path), Concat({HeaderBytes(), Bytes{7, 0, 0, 0}}));

  // A writer left by an exception (a failed write further down, or any other) keeps the old file.
  try {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    file.WriteInt(8);
    // Leaves the block by unwinding. The stream's destructor then has to discard the new content,
    // unlike in the normal exit further down, where the destructor finishes the file.
    throw std::runtime_error("abandoned");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(FileBytes(path), Concat({HeaderBytes(), Bytes{7, 0, 0, 0}}));
  EXPECT_EQ(FolderEntries(ProgramFolder()), std::vector<std::string>{"project.prj"}) << "no temporary file is left";

  // A writer that goes out of scope normally is put in place.
  {
    CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kHeader, false);
    // There is no Close here: the destructor at the end of the block puts the file in place.
    file.WriteInt(9);
  }
  EXPECT_EQ(FileBytes(path), Concat({HeaderBytes(), Bytes{9, 0, 0, 0}}));
  EXPECT_EQ(FolderEntries(ProgramFolder()).size(), 1u);
}

TEST_F(BinaryFile, ReadOnlyFileIsNotOpenedForWriting) {
  const std::string path = Path("locked.set");
  WriteFileBytes(path, Bytes{1, 2, 3});
  // New content goes to a temporary file first, and putting that in place of another need not
  // write to the old file at all. The read-only mark therefore has to be noticed when the stream
  // is opened.
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  CBinaryFile file(path.c_str(), ORV_FILE_WRITE, kHeader, false);
  EXPECT_TRUE(file.GetError());
  EXPECT_EQ(FileBytes(path), (Bytes{1, 2, 3}));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(BinaryFile, ReopeningReadsTheFileFromItsHeaderAgain) {
  {
    CBinaryFile file(Path("again.bin").c_str(), ORV_FILE_WRITE, kHeader, false);
    file.WriteInt(42);
    // The same object changes from writing to reading, and it starts behind the header, so the
    // first int read is the 42.
    file.Open(ORV_FILE_READ, kHeader);  // finishes the written file first
    ASSERT_FALSE(file.GetError());
    int32_t value = 0;
    ASSERT_TRUE(file.ReadInt(&value));
    EXPECT_EQ(value, 42);
  }
}

// Object lists

namespace {

// A stand-in object kind: the real classes come later. The list framing never looks inside an object, so the fake
// travels as an opaque CDrawObject pointer.
struct FakeObject {
  int32_t kind;
  int32_t value;
};
// The pointer is a disguise: it may be stored, compared and cast back by AsFake, but not used as a
// CDrawObject.
CDrawObject* AsObject(FakeObject* fake) { return reinterpret_cast<CDrawObject*>(fake); }
FakeObject* AsFake(const CDrawObject* object) {
  return reinterpret_cast<FakeObject*>(const_cast<CDrawObject*>(object));
}

// Kinds 4 and 8 have a class whose record is one int; kind 35, a block, reads a list of its own (and keeps its
// length as its value).
class FakeFactory : public CObjectFactory {
 public:
  CDrawObject* CreateObject(int32_t kind, CDrawingWnd* window, CBinaryFile& stream) override {
    if (kind == 35) {
      CLinkedList* contents = CLinkedList::Create();
      // Reading a block calls the list reader again from inside it, which is what the nesting test
      // below builds on. The result is not looked at: a failure inside stays recorded in the
      // stream, and the outer reader finds it there.
      ReadObjectList(nullptr, contents, stream, window, false);
      // The number of objects read becomes the block's value and so its key in a FakeObjectSet.
      auto* block = new FakeObject{kind, contents->GetCount()};
      while (contents->GetCount() > 0) delete static_cast<FakeObject*>(contents->RemoveHead());
      contents->Free();
      return AsObject(block);
    }
    // Null tells the list reader that the kind has no class. It cannot know how long such a record
    // is, so it has to stop there.
    if (kind != 4 && kind != 8) return nullptr;
    auto* fake = new FakeObject{kind, 0};
    // If the record is cut short, the value stays 0 and the object is returned all the same; the
    // stream's failure flag ends the list.
    stream.ReadInt(&fake->value);
    return AsObject(fake);
  }
  int32_t GetKind(const CDrawObject* object) override { return AsFake(object)->kind; }
  void WriteObject(CDrawObject* object, CBinaryFile& stream) override { stream.WriteInt(AsFake(object)->value); }
};

// Keyed by the fake's value; owns its objects as a window's object table does.
class FakeObjectSet : public CObjectSet {
 public:
  FakeObjectSet() : CObjectSet(7) {}
  // The objects are deleted here and not left to the base destructor: by then the derived part is
  // gone, and a call to DeleteItem would no longer reach the override below.
  ~FakeObjectSet() override { DeleteAll(); }
  int32_t GetKey(void* item) const override { return static_cast<FakeObject*>(item)->value; }
  void DeleteItem(void* item) override { delete static_cast<FakeObject*>(item); }
};

class ObjectList : public BinaryFile {
 protected:
  void SetUp() override {
    BinaryFile::SetUp();
    // The list functions find the factory through this registration. TearDown takes it back before
    // the fixture, and factory_ with it, is destroyed.
    SetObjectFactory(&factory_);
  }
  void TearDown() override {
    SetObjectFactory(nullptr);
    BinaryFile::TearDown();
  }
  FakeFactory factory_;
};

// Frees a list read with names and without an object set. The object was made with new by the
// factory, while the text and the pair come from malloc; the two kinds of release must not be
// mixed.
void FreeNamedList(CLinkedList* list) {
  while (list->GetCount() > 0) {
    auto* pair = static_cast<CNamedObject*>(list->RemoveHead());
    delete AsFake(pair->object);
    std::free(pair->text);
    std::free(pair);
  }
  list->Free();
}

}  // namespace

TEST_F(ObjectList, EmptyListIsFourZeroBytes) {
  {
    CBinaryFile file(Path("empty.blk").c_str(), ORV_FILE_WRITE, "", false);
    // With neither a set nor a list there is nothing to walk, and the count of 0 is written alone.
    WriteObjectList(nullptr, nullptr, file, false);
    file.Close();
  }
  EXPECT_EQ(FileBytes(Path("empty.blk")), (Bytes{0, 0, 0, 0, 0}));  // the empty header's NUL, then the count
}

TEST_F(ObjectList, ListWithNamesIsCountThenKindRecordAndTextPerObject) {
  FakeObject first{4, 10}, second{8, 20};
  // The objects, the pairs and the text are not on the heap.
  CNamedObject pairs[] = {{AsObject(&first), const_cast<char*>("A")}, {AsObject(&second), nullptr}};
  CLinkedList* list = CLinkedList::Create();
  list->Append(&pairs[0]);
  list->Append(&pairs[1]);
  {
    CBinaryFile file(Path("named.blk").c_str(), ORV_FILE_WRITE, "", false);
    WriteObjectList(nullptr, list, file, true);
    file.Close();
  }
  // RemoveAll takes the pairs out without freeing them, which is needed because they live on the
  // stack; Free then releases the list itself.
  list->RemoveAll();
  list->Free();
  EXPECT_EQ(FileBytes(Path("named.blk")), (Bytes{0,                          // the empty header's NUL
                                                 2, 0, 0, 0,                 // count
                                                 4, 0, 0, 0, 10, 0,   0, 0,  // kind 4, its record
                                                 0, 2, 0, 0, 0,  'A', 0,     // its text
                                                 8, 0, 0, 0, 20, 0,   0, 0,  // kind 8, its record
                                                 1}));                       // no text

  CBinaryFile file(Path("named.blk").c_str(), ORV_FILE_READ, "", false);
  CLinkedList* read = CLinkedList::Create();
  // No set is given, so the objects belong to whoever holds the list, here FreeNamedList.
  ASSERT_TRUE(ReadObjectList(nullptr, read, file, nullptr, true));
  ASSERT_EQ(read->GetCount(), 2);
  auto* a = static_cast<CNamedObject*>(read->GetAt(0));
  auto* b = static_cast<CNamedObject*>(read->GetAt(1));
  EXPECT_EQ(AsFake(a->object)->kind, 4);
  EXPECT_EQ(AsFake(a->object)->value, 10);
  EXPECT_STREQ(a->text, "A");
  EXPECT_EQ(AsFake(b->object)->value, 20);
  EXPECT_EQ(b->text, nullptr);
  FreeNamedList(read);
}

TEST_F(ObjectList, ObjectSetRoundTripsAndDropsTheTextsOfANamedList) {
  FakeObjectSet written;
  written.Add(new FakeObject{4, 3});
  written.Add(new FakeObject{8, 5});
  written.Add(new FakeObject{4, 11});
  {
    CBinaryFile file(Path("set.blk").c_str(), ORV_FILE_WRITE, "", false);
    // The objects come from a set, which holds no texts. The named form still has a text field
    // behind each record, so a null string is stored there and the reader must also be told to
    // expect names.
    WriteObjectList(&written, nullptr, file, true);
    file.Close();
  }
  CBinaryFile file(Path("set.blk").c_str(), ORV_FILE_READ, "", false);
  FakeObjectSet read;
  CLinkedList* list = CLinkedList::Create();
  // Objects go into the set and, wrapped in pairs, into the list. The set owns them; the caller
  // has only the pairs to free.
  ASSERT_TRUE(ReadObjectList(&read, list, file, nullptr, true));
  EXPECT_EQ(read.GetCount(), 3);
  for (int32_t key : {3, 5, 11}) {
    auto* fake = static_cast<FakeObject*>(read.Find(key));
    ASSERT_NE(fake, nullptr) << key;
    EXPECT_EQ(fake->kind, key == 5 ? 8 : 4);
  }
  ASSERT_EQ(list->GetCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    auto* pair = static_cast<CNamedObject*>(list->GetAt(i));
    EXPECT_EQ(pair->text, nullptr);
    EXPECT_TRUE(read.Contains(pair->object));
  }
  while (list->GetCount() > 0) std::free(list->RemoveHead());  // the set owns the objects
  list->Free();
}

TEST_F(ObjectList, KindWithoutClassOrImpossibleCountStopsTheList) {
  const struct {
    const char* name;
    Bytes body;
    int32_t objectsRead;
  } cases[] = {
      {"kind without a class", {2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 25, 0, 0, 0, 9, 9, 9, 9}, 1},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, 0},
      {"count beyond the file", {0, 0, 0, 1, 4, 0, 0, 0, 1, 0, 0, 0}, 0},
      {"record cut short", {2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 2, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The leading zero stands for the empty header's NUL.
    WriteFileBytes(Path("bad.blk"), Concat({Bytes{0}, c.body}));
    CBinaryFile file(Path("bad.blk").c_str(), ORV_FILE_READ, "", false);
    FakeObjectSet set;
    EXPECT_FALSE(ReadObjectList(&set, nullptr, file, nullptr, false));
    EXPECT_TRUE(file.HasReadFailed());
    EXPECT_EQ(set.GetCount(), c.objectsRead);
  }
}

TEST_F(ObjectList, AnObjectTheSetRefusesIsFreedAndStopsTheList) {
  // One object whose key (its handle) is negative: the set cannot take it, and nothing else would own it.
  const std::string input = SourceTreeFolder() + "/tests/model/inputs/negative-handle-object.blk";
  CBinaryFile file(input.c_str(), ORV_FILE_READ, "", false);
  ASSERT_FALSE(file.GetError());
  FakeObjectSet set;
  EXPECT_FALSE(ReadObjectList(&set, nullptr, file, nullptr, false));
  // A refused object marks the stream as failed even though its bytes were read without trouble,
  // so a caller that checks the flag alone still notices.
  EXPECT_TRUE(file.HasReadFailed());
  EXPECT_EQ(set.GetCount(), 0);
}  // the leak checker sees the object if it was left behind

TEST_F(ObjectList, BlocksNestedBeyondAnyDrawingStopTheList) {
  // Each level is a count of 1 and the block kind; the innermost list is empty.
  auto nested = [](int levels) {
    Bytes bytes = {0};
    for (int i = 0; i < levels; ++i) bytes.insert(bytes.end(), {1, 0, 0, 0, 35, 0, 0, 0});
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    return bytes;
  };
  // Twenty levels are accepted. The set receives the outermost block alone, whose key is 1, the
  // number of objects inside it.
  WriteFileBytes(Path("deep.blk"), nested(20));
  {
    CBinaryFile file(Path("deep.blk").c_str(), ORV_FILE_READ, "", false);
    FakeObjectSet set;
    EXPECT_TRUE(ReadObjectList(&set, nullptr, file, nullptr, false));
    EXPECT_EQ(set.GetCount(), 1);
  }
  // The file is well formed and each count fits it: 100000 levels at 8 bytes each. Each level adds
  // nested calls of the reader and the factory, so without a limit on depth the call stack would
  // run out.
  WriteFileBytes(Path("deep.blk"), nested(100000));
  CBinaryFile file(Path("deep.blk").c_str(), ORV_FILE_READ, "", false);
  FakeObjectSet set;
  EXPECT_FALSE(ReadObjectList(&set, nullptr, file, nullptr, false));
  EXPECT_TRUE(file.HasReadFailed());
}

TEST(FreeRecordList, FreesTheRecordsOfKnownTypesOnly) {
  for (int32_t type : {50, 51, 62, 63, 81, 82}) {
    CLinkedList* list = CLinkedList::Create();
    list->Append(std::malloc(16));
    list->Append(std::malloc(8));
    // For a known type the records and the list itself are released, so the list must not be
    // touched after this call.
    EXPECT_EQ(FreeRecordList(list, type), 0) << type;
  }
  CLinkedList* list = CLinkedList::Create();
  void* record = std::malloc(4);
  list->Append(record);
  // For an unknown type the call returns 9 and leaves both the list and its record alone, so the
  // caller still owns them and frees them below.
  EXPECT_EQ(FreeRecordList(list, 7), 9);
  EXPECT_EQ(list->GetCount(), 1);
  list->RemoveAll();
  list->Free();
  std::free(record);
}
