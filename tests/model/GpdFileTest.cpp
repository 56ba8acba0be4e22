// The GPD text stream: zero suppression, number texts, key forms, block reading and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "model/DrawingTables.h"
#include "model/GpdFile.h"
#include "platform/testing/PlatformTest.h"
#include "tests/model/ModelTestFiles.h"
#include "tests/model/ModelTestServices.h"

using orv::testing::FileText;
using orv::testing::FolderEntries;
using orv::testing::WriteFileText;

namespace {

class GpdFile : public orv::testing::PlatformTest {
 protected:
  std::string Path(const char* name) const { return ProgramPath(name); }

  // What a list of writes puts in a file, with the platform's CR LF line ends.
  template <typename Writes>
  std::string Written(Writes writes) {
    {
      // The second argument picks the direction: 1 writes, 0 reads.
      CGpdFile file(Path("out.gpd").c_str(), 1);
      EXPECT_TRUE(file.IsOpen());
      writes(file);
      // Close puts the finished text at the path. A writer dropped by an exception before Close
      // leaves the old file there, as AbandonedWriteKeepsTheOldFile checks, so the text may be
      // read back only after this call.
      file.Close();
    }
    return FileText(Path("out.gpd"));
  }
};

}  // namespace

// Writing

TEST_F(GpdFile, DoubleRuleSuppressesSmallValuesClampsHugeOnesAndTrimsTheRest) {
  // The lower bound is inclusive: 1e-7 itself is left out, while 1.00000001e-7 is written. At the
  // other end 5e60 and infinity become 3e50 with their sign kept, and the long digit string is the
  // exact value of the double nearest to 3e50. NaN is treated like zero.
  const struct {
    double value;
    const char* text;  // empty: nothing written
  } cases[] = {
      {0.0, ""},
      {1e-7, ""},
      {-1e-7, ""},
      {5e-8, ""},
      {1.00000001e-7, "0.000000100000001"},
      {2.5, "2.5"},
      {3.0, "3"},
      {100.0, "100"},
      {-0.25, "-0.25"},
      {0.1, "0.10000000000000000555"},  // the twenty decimals as the C library gives them
      {-5e-7, "-0.0000005"},
      {123456789.125, "123456789.125"},
      {5e60, "299999999999999981350934654997039981640924279078912"},
      {3e50, "299999999999999981350934654997039981640924279078912"},
      {-1e300, "-299999999999999981350934654997039981640924279078912"},
      {HUGE_VAL, "299999999999999981350934654997039981640924279078912"},
      {std::nan(""), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CGpdFile::FormatDouble(c.value), c.text);
    // A suppressed value drops the whole line; a bare "K=" would be a key that is present with an
    // empty text.
    const std::string expected = *c.text ? std::string("K=") + c.text + "\r\n" : "";
    EXPECT_EQ(Written([&](CGpdFile& f) { f.WriteDouble("K", c.value); }), expected);
  }
}

TEST_F(GpdFile, EveryNumberWrittenReadsBackAsTheSameDouble) {
  // Twenty decimals keep every digit from a thousandth up; smaller numbers take more, still without an exponent.
  const double values[] = {1.2345678901234567e-5, -9.87654321098765e-7, 1.00000000000000002e-4, 0.1, 2.0 / 3.0,
                           123456.78901234567,    1e-3 / 3.0,           -4.44e-6,              1.0000001e-7};
  for (double value : values) {
    SCOPED_TRACE(value);
    const std::string text = CGpdFile::FormatDouble(value);
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    // The comparison is exact, with no tolerance, so one digit too few in the text fails here.
    EXPECT_EQ(GpdTextToDouble(text.c_str()), value) << text;
  }
}

TEST_F(GpdFile, NumbersUseAPointWhateverTheEnvironmentLocale) {
  // A locale with a decimal comma where the system has one (elsewhere this runs in the C locale); the stream must
  // not follow it.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The returned pointer may be overwritten by the next setlocale call, so the name is copied
  // before the locale changes.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "tr_TR.UTF-8")) std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  const std::string text = Written([](CGpdFile& f) { f.WriteDouble("K", 2.5); });
  // The reading side is tried under the same locale: a parser that expects a comma would stop at
  // the point and give 7 in place of 7.25.
  WriteFileText(Path("in.gpd"), "K=7.25\n@END\n");
  CGpdFile file(Path("in.gpd").c_str(), 0);
  file.NextBlock();
  double value = 0;
  file.GetDouble("K", &value, 0);
  // The locale belongs to the whole process, so it is put back before the checks, once both the
  // write and the read are done.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "K=2.5\r\n");
  EXPECT_EQ(value, 7.25);
}

TEST_F(GpdFile, ZeroValuesWriteNothingAndEmptyTextsWriteTheKey) {
  // Zeros can be left out because the getters give 0 for an absent number, but an empty text keeps
  // its key, since GetString tells absent from empty. A line break becomes a blank so that
  // "a\nB=1" cannot turn into a second pair. Segment keys are built from name, index, point number
  // and axis: E32X is index 3, second point, x.
  const struct {
    const char* name;
    void (*write)(CGpdFile&);
    const char* text;
  } cases[] = {
      {"int 0", [](CGpdFile& f) { f.WriteInt("N", 0); }, ""},
      {"int -3", [](CGpdFile& f) { f.WriteInt("N", -3); }, "N=-3\r\n"},
      {"flag 0", [](CGpdFile& f) { f.WriteFlag("F", 0); }, ""},
      {"flag 255", [](CGpdFile& f) { f.WriteFlag("F", 255); }, "F=255\r\n"},
      {"indexed int 0", [](CGpdFile& f) { f.WriteIndexedInt(12, "PARENT", 0); }, ""},
      {"indexed int", [](CGpdFile& f) { f.WriteIndexedInt(12, "PARENT", 4); }, "PARENT12=4\r\n"},
      {"empty text", [](CGpdFile& f) { f.WriteString("NAME", ""); }, "NAME=\r\n"},
      {"text with blanks and =", [](CGpdFile& f) { f.WriteString("NAME", "a = b"); }, "NAME=a = b\r\n"},
      {"text with a line break", [](CGpdFile& f) { f.WriteString("NAME", "a\nB=1"); }, "NAME=a B=1\r\n"},
      {"point with x 0", [](CGpdFile& f) { f.WritePoint2("P", 0, 5); }, "PY=5\r\n"},
      {"triple", [](CGpdFile& f) { f.WritePoint3("L", 1, 0, -2); }, "LA=1\r\nLC=-2\r\n"},
      {"indexed double", [](CGpdFile& f) { f.WriteIndexedDouble(3, "X", 1.5); }, "X3=1.5\r\n"},
      {"indexed segment", [](CGpdFile& f) { f.WriteIndexedSegment(0, "EDGELINE", 1, 0, 0, 2); },
       "EDGELINE01X=1\r\nEDGELINE02Y=2\r\n"},
      {"full segment", [](CGpdFile& f) { f.WriteIndexedSegment(3, "E", 1, 2, 3, 4); },
       "E31X=1\r\nE31Y=2\r\nE32X=3\r\nE32Y=4\r\n"},
      {"block", [](CGpdFile& f) { f.WriteBegin("COLUMN"), f.WriteEnd("COLUMN"); }, "@BEGIN COLUMN\r\n@END COLUMN\r\n"},
      {"line", [](CGpdFile& f) { f.WriteLine("GPD2"); }, "GPD2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.write), c.text);
  }
}

TEST_F(GpdFile, EveryWriterReadsBackThroughItsGetter) {
  {
    CGpdFile file(Path("round.gpd").c_str(), 1);
    file.WriteLine("GPD2");
    file.WriteBegin("BEAM");
    file.WriteString("NAME", "Kiriş K1");
    file.WriteFlag("ON", 7);
    file.WriteInt("COUNT", -12);
    file.WriteDouble("WIDTH", 0.25);
    file.WritePoint2("P", 1.5, -2);
    file.WritePoint3("L", 1, 2, 3);
    file.WriteIndexedInt(2, "PARENT", 99);
    file.WriteIndexedDouble(1, "X", -7.75);
    file.WriteIndexedSegment(4, "EDGE", 1, 2, 3, 4);
    file.WriteEnd("BEAM");
    file.Close();
  }
  CGpdFile file(Path("round.gpd").c_str(), 0);
  char line[256];
  // The heading line is taken with ReadLine first; NextBlock then starts at the @BEGIN line.
  ASSERT_TRUE(file.ReadLine(line, sizeof line));
  EXPECT_STREQ(line, "GPD2");
  EXPECT_TRUE(file.NextBlock());
  EXPECT_STREQ(file.GetBlockType(), "BEAM");
  char name[256];
  // GetString returns 0 when the key is found and 1 when it is absent, the reverse of a success
  // flag.
  EXPECT_EQ(file.GetString("NAME", name), 0);
  EXPECT_STREQ(name, "Kiriş K1");
  EXPECT_EQ(file.GetFlag("ON"), 7);
  int32_t count = 0;
  file.GetInt("COUNT", &count);
  EXPECT_EQ(count, -12);
  double width = 0;
  // The default of 1 differs from the 0.25 written, so a key that is not found cannot pass for a
  // good read.
  file.GetDouble("WIDTH", &width, 1);
  EXPECT_EQ(width, 0.25);
  Point2D p{};
  file.GetPoint2("P", &p);
  EXPECT_EQ(p.x, 1.5);
  EXPECT_EQ(p.y, -2);
  double a = 0, b = 0, c = 0;
  file.GetPoint3("L", &a, &b, &c);
  // The weights keep the order apart: 1 + 10 * 2 + 100 * 3 = 321, and swapping two of the parts
  // gives another sum.
  EXPECT_EQ(a + 10 * b + 100 * c, 321);
  int32_t parent = 0;
  file.GetIndexedInt(2, "PARENT", &parent);
  EXPECT_EQ(parent, 99);
  double x = 0;
  file.GetIndexedDouble(1, "X", &x);
  EXPECT_EQ(x, -7.75);
  Segment2D segment{};
  file.GetIndexedSegment(4, "EDGE", &segment);
  EXPECT_EQ(segment.p1.x, 1);
  EXPECT_EQ(segment.p1.y, 2);
  EXPECT_EQ(segment.p2.x, 3);
  EXPECT_EQ(segment.p2.y, 4);
  EXPECT_FALSE(file.NextBlock());
  EXPECT_TRUE(file.IsAtEnd());
}

// Reading blocks

TEST_F(GpdFile, BlockTakesEveryLineUpToItsEndAndTheFirstKeyWins) {
  // Only @END closes a block, so the HANDLE=4 before the first @BEGIN belongs to the COLUMN block
  // and wins over the HANDLE=7 inside it. A line without '=' is passed over, a pair splits at its
  // first '=', and the bare @BEGIN leaves the type COLUMN as it was.
  WriteFileText(Path("in.gpd"),
                "HANDLE=4\n@BEGIN COLUMN\nHANDLE=7\nnot a pair\nTEXT=a=b\nKEY =1\n@BEGIN\n@END COLUMN\n"
                "@BEGIN BEAM\n@BEGIN SLAB2\nW=2\n@ENDX\nW=3\n@END\n");
  CGpdFile file(Path("in.gpd").c_str(), 0);
  ASSERT_TRUE(file.NextBlock());
  EXPECT_STREQ(file.GetBlockType(), "COLUMN");
  int32_t handle = 0;
  file.GetInt("HANDLE", &handle);
  EXPECT_EQ(handle, 4);
  char text[256];
  EXPECT_EQ(file.GetString("TEXT", text), 0);
  EXPECT_STREQ(text, "a=b");
  EXPECT_EQ(file.GetString("KEY", text), 1) << "a blank before '=' belongs to the key";
  EXPECT_STREQ(text, "");
  EXPECT_EQ(file.GetString("KEY ", text), 0);

  ASSERT_TRUE(file.NextBlock());
  EXPECT_STREQ(file.GetBlockType(), "SLAB2") << "a second @BEGIN replaces the type";
  double w = 0;
  file.GetDouble("W", &w, 0);
  EXPECT_EQ(w, 2) << "any line beginning with @END ends the block";
  ASSERT_TRUE(file.NextBlock());
  // The third block has no @BEGIN line; its type is empty because SLAB2 is not carried over from
  // the block before.
  EXPECT_STREQ(file.GetBlockType(), "");
  file.GetDouble("W", &w, 0);
  EXPECT_EQ(w, 3);
  EXPECT_FALSE(file.NextBlock());
}

TEST_F(GpdFile, GettersGiveTheirAbsentValues) {
  WriteFileText(Path("in.gpd"),
                "BIG=300\nWORD=abc\nSPACED=   42xyz\nNEG=-2147483649\nHUGE=99999999999999999999\n@END\n");
  CGpdFile file(Path("in.gpd").c_str(), 0);
  file.NextBlock();
  // The starting value is one the getter cannot give by itself, so the zero below proves that the
  // variable was written.
  int32_t value = 55;
  file.GetInt("MISSING", &value);
  EXPECT_EQ(value, 0) << "an absent int overwrites the caller's value";
  double d = 0;
  file.GetDouble("MISSING", &d, 4.5);
  EXPECT_EQ(d, 4.5);
  BYTE byte = 0;
  file.GetByte("MISSING", &byte, 9);
  EXPECT_EQ(byte, 9);
  file.GetByte("BIG", &byte, 9);
  // 300 - 256 = 44. A present number that does not fit is cut, and the default of 9 serves absent
  // keys only.
  EXPECT_EQ(byte, 44) << "300 cut to 8 bits";
  EXPECT_EQ(file.GetFlag("WORD"), 0);
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so "
  // 42xyz" gives 42.
  file.GetInt("SPACED", &value);
  EXPECT_EQ(value, 42);
  file.GetInt("NEG", &value);
  // -2147483649 is one below the range. Ints stop at the nearer limit, unlike the byte above,
  // which wraps.
  EXPECT_EQ(value, INT32_MIN);
  file.GetInt("HUGE", &value);
  EXPECT_EQ(value, INT32_MAX);
  char* copy = nullptr;
  // Even an absent key yields an allocated empty text, which the caller must release with free.
  file.GetStringAlloc("MISSING", &copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy, "");
  std::free(copy);
  Point2D p{9, 9};
  file.GetPoint2("Q", &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST_F(GpdFile, LineTypesAreReadByTheirExactName) {
  DrawingTables* lineTypes = CreateDrawingTables();
  orv::testing::CTestModelServices services;
  // ReadLinetype takes no table argument; it finds the line types through the services set here,
  // so they must be in place before the first lookup.
  services.lineTypes = lineTypes;
  SetModelServices(&services);
  const std::string longName(300, 'D');
  WriteFileText(Path("in.gpd"), "A=DASHDOT2\nB=dashed\nC=NOSUCH\nD=\nLONG=" + longName + "\n@END\n");
  CGpdFile file(Path("in.gpd").c_str(), 0);
  file.NextBlock();
  struct Case {
    const char* key;
    const char* name;
  };
  const Case cases[] = {{"A", "DASHDOT2"},   {"B", "CONTINUOUS"},    {"C", "CONTINUOUS"},
                        {"D", "CONTINUOUS"}, {"LONG", "CONTINUOUS"}, {"MISSING", "CONTINUOUS"}};
  for (const Case& c : cases) {
    const LineTypeEntry* entry = file.ReadLinetype(c.key);
    ASSERT_NE(entry, nullptr) << c.key;
    EXPECT_STREQ(entry->name, c.name) << c.key;
    // The pointers are compared, so the getter hands out the table's own entry and the result is
    // valid only as long as the table is.
    EXPECT_EQ(entry, FindLineTypeIn(lineTypes, c.name));
  }
  // An empty name and a missing key both read as CONTINUOUS; HasKey is the way to tell them apart.
  EXPECT_TRUE(file.HasKey("D"));
  EXPECT_FALSE(file.HasKey("MISSING"));
  // The services are a local object that points at the table, so they are withdrawn before the
  // table is freed.
  SetModelServices(nullptr);
  FreeDrawingTables(lineTypes);
}

TEST_F(GpdFile, DamagedFilesEndReadingWithoutCrashOrHang) {
  const std::string longLine = "LONG=" + std::string(5000, 'x');
  // The noise is built with an explicit length because it contains zero bytes, which would
  // otherwise end the string. The Ctrl-Z literal is split because the hexadecimal escape would
  // take in the B that follows it.
  const struct {
    const char* name;
    std::string contents;
    int blocks;  // blocks ended by @END before the file ends
  } cases[] = {
      {"empty file", "", 0},
      {"cut inside a block", "GPD2\n@BEGIN COLUMN\nHANDLE=4\nWIDT", 0},
      {"no final line feed", "A=1\n@END", 1},
      {"binary noise", std::string("\x01\x02=\xff\xfe\0\0@E\x80\n\0=\0\n", 16), 0},
      {"only line ends", std::string(1000, '\n'), 0},
      {"Ctrl-Z ends a text file",
       "A=1\n@END\n\x1A"
       "B=2\n@END\n",
       1},
      {"line far over the limit", "GPD2\n" + longLine + "\n@END\n", 1},
      {"CR LF line ends", "A=1\r\n@END\r\nB=2\r\n@END\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileText(Path("bad.gpd"), c.contents);
    CGpdFile file(Path("bad.gpd").c_str(), 0);
    int ended = 0;
    // The guard turns a reader that keeps returning true into a wrong count instead of a hang.
    for (int guard = 0; guard < 100 && file.NextBlock(); ++guard) ++ended;
    EXPECT_EQ(ended, c.blocks);
    EXPECT_TRUE(file.IsAtEnd());
    EXPECT_FALSE(file.NextBlock()) << "reading on at the end gives nothing";
    // The pairs of a block cut off before its @END must not linger, or a caller could take them
    // for a complete block.
    EXPECT_EQ(file.GetPairCount(), 0);
  }
}

TEST_F(GpdFile, LongLinesAreCutToTheLineLimit) {
  WriteFileText(Path("long.gpd"), std::string(300, 'a') + "\nV=" + std::string(400, 'b') + "\n@END\n");
  CGpdFile file(Path("long.gpd").c_str(), 0);
  char first[256];
  ASSERT_TRUE(file.ReadLine(first, sizeof first));
  // A buffer of 256 holds 255 characters and the terminator.
  EXPECT_EQ(std::string(first), std::string(255, 'a'));
  ASSERT_TRUE(file.NextBlock());
  char value[256];
  EXPECT_EQ(file.GetString("V", value), 0);
  // The limit covers the whole line, so the key and '=' take two of its characters and the value
  // gets what remains.
  EXPECT_EQ(std::string(value), std::string(GPD_MAX_LINE - 2, 'b'));
  char small[4];
  file.GetString("V", small, sizeof small);
  EXPECT_STREQ(small, "bbb");
}

TEST_F(GpdFile, FileThatCannotOpenReadsNothing) {
  CGpdFile file(Path("missing.gpd").c_str(), 0);
  EXPECT_FALSE(file.IsOpen());
  // The buffer starts with text in it to show that a failed ReadLine still leaves an empty string.
  char line[16] = "x";
  EXPECT_FALSE(file.ReadLine(line, sizeof line));
  EXPECT_STREQ(line, "");
  EXPECT_FALSE(file.NextBlock());
  EXPECT_THROW(file.WriteLine("A=1"), GPD_FILE);
}

// Failed writes

TEST_F(GpdFile, WriteErrorRaisesGpdFileWithTheStream) {
  struct stat before;
  ASSERT_EQ(stat("/dev/full", &before), 0);
  {
    // /dev/full can be opened, but writes to it fail as if the disk were full.
    CGpdFile file("/dev/full", 1);
    ASSERT_TRUE(file.IsOpen());
    try {
      // The text is buffered, so the first calls may succeed and the error shows when the buffer
      // is flushed. At 44 bytes a line the loop writes over four megabytes, enough to force that.
      for (int i = 0; i < 100000; ++i) file.WriteString("TEXT", "a line that fills the stream's buffer");
      ADD_FAILURE() << "no GPD_FILE";
    } catch (const GPD_FILE& failure) {
      EXPECT_EQ(failure.stream, &file);
    }
    // The failure sticks: even a short line that would fit in the buffer is refused afterwards.
    EXPECT_THROW(file.WriteInt("N", 1), GPD_FILE);
  }
  {
    CGpdFile file("/dev/full", 1);
    file.WriteLine("GPD2");
    // One short line stays in the buffer, so the error first appears when Close flushes it. A
    // caller that skipped Close would not learn of it.
    EXPECT_THROW(file.Close(), GPD_FILE);
  }
  struct stat after;
  ASSERT_EQ(stat("/dev/full", &after), 0);
  // A writer that renamed a new file over its target, or deleted the target after a failure, would
  // destroy the device node; it must still be a character device.
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST_F(GpdFile, AbandonedWriteKeepsTheOldFile) {
  WriteFileText(Path("model.gpd"), "GPD2\r\n");
  try {
    CGpdFile file(Path("model.gpd").c_str(), 1);
    file.WriteLine("GPD2");
    file.WriteInt("STORY_COUNT", 3);
    // The throw unwinds past the stream, so its destructor runs without a Close.
    throw std::runtime_error("abandoned");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(FileText(Path("model.gpd")), "GPD2\r\n");
  // The folder listing shows that no half-written working file stays behind either.
  EXPECT_EQ(FolderEntries(ProgramFolder()), std::vector<std::string>{"model.gpd"});
}

// Numbers are read by a fast path for plain decimals; every other form must read as the C library reads it.
TEST_F(GpdFile, NumbersReadAsTheCLibraryReadsThem) {
  const char* const texts[] = {"1.5",       " -2.25", "+3",     "0x1p3",    "-0X10",
                               "1e400",     "-1e400", "1e-400", "4.9e-324", ".5",
                               "-.5e2",     "12abc",  "abc",    "",         "inf",
                               "-Infinity", "1e",     "1e+",    "  \t7",    "0.1000000000000000055511151231257827"};
  for (const char* text : texts) {
    // The C library's own result is the reference, so the odd forms need no expected values here:
    // "12abc" gives 12, "1e" gives 1, and "1e400" overflows to infinity, which compares equal to
    // itself.
    const double expected = std::strtod(text, nullptr);
    EXPECT_EQ(GpdTextToDouble(text), expected) << '"' << text << '"';
  }
  // NaN differs even from itself and so cannot go through the equality check above.
  EXPECT_TRUE(std::isnan(GpdTextToDouble("nan")));
}
