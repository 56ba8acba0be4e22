// The stair text reader: stripping, skipped lines that still count, prefix keys, fields, shapes, fonts and the
// line-numbered messages that end reading.
#include "architecture/KeywordReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "model/BinaryFile.h"
#include "platform/testing/PlatformTest.h"

using orv::testing::ExpectMessageBox;

namespace {

// Writes short texts to a file, reads them back through the stair text reader and compares values,
// line numbers and messages. Each read takes the next line that has content, so calls on one
// reader must follow the order of the keys in its text. A key that does not match shows a message
// and throws the reader itself, which the test catches to learn the line. The reader stays with
// the test through all this, and the test closes it at the end, after a failure too.
class KeywordReaderTest : public orv::testing::PlatformTest {
 protected:
  // A reader over `text`, written byte for byte to a file of the program folder.
  STAIR_FILE* Open(const std::string& text) {
    // The path is the same on each call and the file is overwritten, so a test closes one reader
    // before it opens the next.
    std::string path = ProgramPath("stair.txt");
    std::ofstream(path, std::ios::binary) << text;
    STAIR_FILE* reader = OpenStairFile(path.c_str(), "rt");
    EXPECT_NE(reader, nullptr);
    return reader;
  }
};

// Runs `read` over `text`; the number of the line that failed, or 0 when nothing was raised.
int RaisedAt(STAIR_FILE* reader, const std::function<void(STAIR_FILE*)>& read) {
  // The thrown pointer is the caller's own reader, not a separate error object. Catching it does
  // not close it, so the caller still has to, and the line number must be read before that.
  try {
    read(reader);
  } catch (STAIR_FILE* failed) {
    EXPECT_EQ(failed, reader);
    return failed->lineNumber;
  }
  return 0;
}

}  // namespace

TEST_F(KeywordReaderTest, StrippedLinesKeepQuotedBlanksAndLoseCommentsQuotesAndOtherBlanks) {
  struct Case {
    const char* text;
    bool strip;
    const char* line;
    int32_t lineNumber;
  };
  const Case cases[] = {
      {"  NAME  =  \"Kat 1\"  // the first storey\n", true, "NAME=Kat 1", 1},
      {"NAME=\"a//b\"\n", true, "NAME=a", 1},  // the comment cut does not look at quotes
      {"   \n// note\n  \t // text\nX=1\n", true, "X=1", 4},
      {"\n\nX=1\n", true, "X=1", 3},
      {"   \nX=1\n", false, "   ", 1},  // without stripping a line of blanks is a line
      {" X = 1\r\n", false, " X = 1", 1},
      {"DEFINITION=Kat \"1\" // c\n", false, "DEFINITION=Kat \"1\" ", 1},
      {"X=1", true, "X=1", 1},  // the last line needs no newline
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    STAIR_FILE* reader = Open(c.text);
    char line[STAIR_LINE_SIZE] = "untouched";
    ASSERT_TRUE(ReadKeywordLine(reader, line, c.strip));
    EXPECT_STREQ(line, c.line);
    EXPECT_EQ(reader->lineNumber, c.lineNumber);
    CloseStairFile(reader);
  }
}

TEST_F(KeywordReaderTest, TheEndOfTheFileLeavesTheLineUntouched) {
  STAIR_FILE* reader = Open("\n// only a comment\n");
  char line[STAIR_LINE_SIZE] = "untouched";
  EXPECT_FALSE(ReadKeywordLine(reader, line, true));
  EXPECT_STREQ(line, "untouched");
  EXPECT_EQ(reader->lineNumber, 2);
  CloseStairFile(reader);
}

TEST_F(KeywordReaderTest, OpeningNoFileGivesNoReader) {
  EXPECT_EQ(OpenStairFile("", "rt"), nullptr);
  EXPECT_EQ(OpenStairFile(ProgramPath("missing.txt").c_str(), "rt"), nullptr);
  // Closing a null reader has to be harmless, so the result of a failed open can be passed on
  // unchecked.
  CloseStairFile(nullptr);
}

TEST_F(KeywordReaderTest, KeysArePrefixesAndValuesFollowTheFirstEquals) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
    double real;
  };
  // Only the start of the line is compared with the key, so NAMEX answers to NAME. The value runs
  // from the first equals sign to the end, which keeps "b=c" whole, and is empty when there is no
  // equals sign. As a number, "2.5|7" stops at the bar and gives 2.5, while text such as "abc"
  // gives 0 without raising anything.
  const Case cases[] = {
      {"X\n", "X", "", 0.0},
      {"X=\n", "X", "", 0.0},
      {"X=2.5|7\n", "X", "2.5|7", 2.5},
      {"NAMEX=a\n", "NAME", "a", 0.0},
      {"LINECOUNT=3\n", "LINE", "3", 3.0},
      {"A=b=c\n", "A", "b=c", 0.0},
      {"R=abc\n", "R", "abc", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    STAIR_FILE* reader = Open(c.text);
    char value[STAIR_LINE_SIZE];
    ReadKeyString(reader, c.key, value, true);
    EXPECT_STREQ(value, c.value);
    CloseStairFile(reader);
    // The first read used up the only line, so the text is opened afresh. Starting from -1 proves
    // that a 0 was written and not left over.
    reader = Open(c.text);
    double real = -1.0;
    ReadKeyDouble(reader, c.key, &real);
    EXPECT_EQ(real, c.real);
    CloseStairFile(reader);
  }
  STAIR_FILE* reader = Open("LINECOUNT=3\nDRAW=258\n");
  int32_t count = 0;
  BYTE draw = 9;
  ReadKeyInt(reader, "LINECOUNT", &count);
  // 258 is 256 + 2, so the low byte that remains is 2.
  ReadKeyFlag(reader, "DRAW", &draw);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(draw, 2);  // kept in one byte
  CloseStairFile(reader);
}

TEST_F(KeywordReaderTest, AMissingKeyNamesTheLineAndTheKeyAndRaisesTheReader) {
  struct Case {
    const char* text;
    bool strip;
    const char* message;
    int line;
  };
  const Case cases[] = {
      {"\n// c\n   \nY=1\n", true, "Satır 4 : Veri \"X\" bulunamadı.", 4},
      {"X=1\n", true, "", 0},
      {" X=1\n", false, "Satır 1 : Veri \"X\" bulunamadı.", 1},  // a blank before the key
      {"x=1\n", true, "Satır 1 : Veri \"X\" bulunamadı.", 1},    // keys are case-sensitive
      {"\n\n", true, "Satır 2 : Veri \"X\" bulunamadı.", 2},     // the end of the file is a missing key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    STAIR_FILE* reader = Open(c.text);
    if (c.line != 0) ExpectMessageBox(IDOK, c.message);
    char value[STAIR_LINE_SIZE];
    EXPECT_EQ(RaisedAt(reader, [&](STAIR_FILE* r) { ReadKeyString(r, "X", value, c.strip); }), c.line);
    CloseStairFile(reader);
  }
  // Fatal when empty, since back() needs at least one element.
  ASSERT_FALSE(orv::testing::MessageBoxes().empty());
  EXPECT_EQ(orv::testing::MessageBoxes().back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(KeywordReaderTest, FieldsAreCountedBySeparators) {
  struct Case {
    const char* text;
    int32_t index;
    bool found;
    const char* field;
  };
  // A text has one field more than it has separators: "" holds one empty field, "a|" holds two and
  // "a" has no field 1. An empty field is still found, and one past the end clears the output,
  // replacing the "x" put there first.
  const Case cases[] = {
      {"a|b|c", 0, true, "a"}, {"a|b|c", 2, true, "c"}, {"a|b|c", 3, false, ""}, {"a||c", 1, true, ""},
      {"", 0, true, ""},       {"a", 1, false, ""},     {"a|", 1, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.index));
    char field[STAIR_LINE_SIZE] = "x";
    EXPECT_EQ(GetDelimitedField(c.text, field, c.index, '|'), c.found);
    EXPECT_STREQ(field, c.field);
  }
}

TEST_F(KeywordReaderTest, LineValuesGiveTheirShapes) {
  struct Case {
    const char* value;
    int32_t shape;
    int32_t order;
    int32_t segments;
  };
  // The second field picks the shape and must match exactly, so "arc" and "L" fall back to a
  // straight line. Order and segments come from the third and fourth fields of a curve, 3 and 10
  // here; for "L" the 5 is ignored and both stay 0.
  const Case cases[] = {
      {"S1,S2|NURBS|3|10", STAIR_LINE_CURVE, 3, 10}, {"S1,S2,S3|ARC", STAIR_LINE_ARC, 0, 0},
      {"S1,S2", STAIR_LINE_STRAIGHT, 0, 0},          {"S1,S2|L|5", STAIR_LINE_STRAIGHT, 0, 0},
      {"S1,S2|arc", STAIR_LINE_STRAIGHT, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    StairLineShape shape = ReadLineShape(c.value);
    EXPECT_EQ(shape.shape, c.shape);
    EXPECT_EQ(shape.order, c.order);
    EXPECT_EQ(shape.segments, c.segments);
  }
}

TEST_F(KeywordReaderTest, AFontKeyFillsTheDefaultFontFromItsFields) {
  // The fields are face, height, bold, italic, underline and strikeout, and those left out count
  // as 0.
  STAIR_FILE* reader = Open("RT_FONT=Arial|0.25|1\nRT_FONT=Courier New|0.1|0|1|1|1\n");
  CStairTextStyle style;
  ReadFontKey(reader, "RT_FONT", &style);
  EXPECT_STREQ(style.font.lfFaceName, "Arial");
  EXPECT_EQ(style.height, 0.25);
  EXPECT_EQ(style.font.lfWeight, 700);
  EXPECT_EQ(style.font.lfItalic, 0);
  EXPECT_EQ(style.font.lfUnderline, 0);
  EXPECT_EQ(style.font.lfStrikeOut, 0);
  EXPECT_EQ(style.font.lfHeight, 26);
  // Reading into the same style again shows that the flags are set both ways: the bold 0 brings
  // the weight from 700 back to 400.
  ReadFontKey(reader, "RT_FONT", &style);
  EXPECT_STREQ(style.font.lfFaceName, "CourierNew");  // stripped as every key
  EXPECT_EQ(style.font.lfWeight, 400);
  EXPECT_EQ(style.font.lfItalic, 1);
  EXPECT_EQ(style.font.lfUnderline, 1);
  EXPECT_EQ(style.font.lfStrikeOut, 1);
  CloseStairFile(reader);
}

TEST_F(KeywordReaderTest, LongLinesNamesAndFacesAreCutAtTheirFieldsAndCountAsOneLine) {
  std::string longName(40, 'N');
  std::string longFace(40, 'F');
  // The first line is 300 characters long, more than the line buffer takes. The rest of it must be
  // thrown away, or the next read would find more sevens where it expects NAME.
  std::string text = "X=" + std::string(298, '7') + "\nNAME=" + longName + "\nRT_FONT=" + longFace + "|1\nY\n";
  STAIR_FILE* reader = Open(text);
  char value[STAIR_LINE_SIZE];
  ReadKeyString(reader, "X", value, true);
  // The buffer keeps one place for the terminator, and "X=" takes two more characters from the
  // value.
  EXPECT_EQ(std::strlen(value), static_cast<size_t>(STAIR_LINE_SIZE - 1 - 2));
  EXPECT_EQ(reader->lineNumber, 1);
  char name[STAIR_NAME_SIZE];
  ReadKeyName(reader, "NAME", name);
  EXPECT_EQ(std::string(name), longName.substr(0, STAIR_NAME_SIZE - 1));
  CStairTextStyle style;
  ReadFontKey(reader, "RT_FONT", &style);
  // LF_FACESIZE is 32, so 31 of the 40 letters remain, followed by the terminator.
  EXPECT_EQ(std::string(style.font.lfFaceName), longFace.substr(0, LF_FACESIZE - 1));
  ExpectMessageBox(IDOK, "Satır 4 : Veri \"Z\"");
  // Y is the fourth line of the text, so a 4 here shows that none of the cut lines was counted
  // twice.
  EXPECT_EQ(RaisedAt(reader, [&](STAIR_FILE* r) { ReadKeyString(r, "Z", value, true); }), 4);
  CloseStairFile(reader);
}

TEST_F(KeywordReaderTest, ATextStyleKeepsItsFontAndHeightThroughABinaryFile) {
  CStairTextStyle style;
  // Clears the whole structure, so that the fields not set below go to the file as zeros and not
  // as stray memory.
  std::memset(&style, 0, sizeof style);
  std::strcpy(style.font.lfFaceName, "Arial");
  style.font.lfWeight = 700;
  style.height = 0.35;
  std::string path = ProgramPath("style.bin");
  {
    CBinaryFile out(path.c_str(), ORV_FILE_WRITE, ORV_BLOCK_FILE_HEADER, false);
    WriteTextStyle(out, style);
    // Closed before the same path is opened for reading.
    out.Close();
  }
  CBinaryFile in(path.c_str(), ORV_FILE_READ, ORV_BLOCK_FILE_HEADER, false);
  CStairTextStyle read;
  ASSERT_TRUE(ReadTextStyle(in, &read));
  EXPECT_STREQ(read.font.lfFaceName, "Arial");
  EXPECT_EQ(read.font.lfWeight, 700);
  EXPECT_EQ(read.height, 0.35);
  // Nothing may be left over: the reader must take exactly the bytes the writer put down, or
  // whatever is stored after a style would be read from the wrong place.
  EXPECT_EQ(in.GetRemaining(), 0);
}
