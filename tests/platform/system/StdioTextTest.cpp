// Text streams write CR LF and read it back as a line feed, and their positions survive ftell and fseek.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing/TempFolderTest.h"
#include "platform/win32.h"

// Checks the streams that OpenStdioFile returns, whose mode string decides between translated text
// and raw bytes. Tests either write through a stream and inspect the disk with ReadDiskFile, or
// lay down exact bytes with WriteDiskFile and read them through a stream. Positions in a text
// stream count characters as the program sees them, so a line end is one character although it
// takes two bytes on disk. A stream is closed before its file is inspected, since buffered output
// may not have reached the disk earlier.
class StdioText : public TempFolderTest {};

TEST_F(StdioText, TextWriteHasCrLfOnDiskAndReadsBackWithout) {
  FILE* out = OpenStdioFile("Kesit.yet", "wt");
  ASSERT_NE(out, nullptr);
  fputs("birinci satır\n", out);
  fprintf(out, "%d\n\nson", 42);
  // Closing flushes the buffer, so its result is asserted before the disk content is compared.
  ASSERT_EQ(fclose(out), 0);
  EXPECT_EQ(ReadDiskFile("Kesit.yet"), "birinci satır\r\n42\r\n\r\nson");

  // The name is written in another case than at creation and must still find the same file.
  FILE* in = OpenStdioFile("KESIT.YET", "rt");
  ASSERT_NE(in, nullptr);
  char line[64];
  ASSERT_NE(fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "birinci satır\n");
  ASSERT_NE(fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "42\n");
  ASSERT_NE(fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "\n");
  // The last line has no line feed, so fgets returns "son" without one; the next call then returns
  // null with the end-of-file flag set.
  ASSERT_NE(fgets(line, sizeof line, in), nullptr);
  EXPECT_STREQ(line, "son");
  EXPECT_EQ(fgets(line, sizeof line, in), nullptr);
  EXPECT_TRUE(feof(in));
  fclose(in);
}

TEST_F(StdioText, ModesWithoutLetterAreTextAndBinaryModesAreRaw) {
  // Holds a CR LF pair, a lone CR, a bare LF and a Ctrl-Z. The literal is split after \x1A because
  // the a of "after" would count as another hex digit.
  WriteDiskFile("mixed.txt",
                "a\r\nb\rc\nd\x1A"
                "after");
  struct Case {
    const char* mode;
    std::string expected;
  };
  // A lone CR stays; Ctrl-Z ends a text file.
  const Case cases[] = {{"r", "a\nb\rc\nd"},
                        {"rt", "a\nb\rc\nd"},
                        {"rb",
                         "a\r\nb\rc\nd\x1A"
                         "after"}};
  for (const Case& c : cases) {
    FILE* in = OpenStdioFile("mixed.txt", c.mode);
    ASSERT_NE(in, nullptr);
    char buffer[64];
    const size_t n = fread(buffer, 1, sizeof buffer, in);
    // fread adds no terminator, so the string is built from the returned count.
    EXPECT_EQ(std::string(buffer, n), c.expected) << c.mode;
    fclose(in);
  }
  FILE* out = OpenStdioFile("raw.bin", "wb");
  fputs("x\ny", out);
  fclose(out);
  EXPECT_EQ(ReadDiskFile("raw.bin"), "x\ny");
}

TEST_F(StdioText, FtellPositionsOfATextStreamSeekBack) {
  WriteDiskFile("lines.txt", "one\r\ntwo\r\nthree\r\nfour\r\n");
  FILE* in = OpenStdioFile("lines.txt", "r");
  ASSERT_NE(in, nullptr);
  char line[32];
  fgets(line, sizeof line, in);
  // Four characters have been read here, "one" and its line feed, while the text "two" starts at
  // byte 5 on disk.
  const long second = ftell(in);
  fgets(line, sizeof line, in);
  fgets(line, sizeof line, in);
  const long fourth = ftell(in);
  EXPECT_STREQ(line, "three\n");

  ASSERT_EQ(fseek(in, second, SEEK_SET), 0);
  EXPECT_EQ(ftell(in), second);
  fgets(line, sizeof line, in);
  EXPECT_STREQ(line, "two\n");
  ASSERT_EQ(fseek(in, fourth, SEEK_SET), 0);
  fgets(line, sizeof line, in);
  EXPECT_STREQ(line, "four\n");

  // The usual file-length idiom: remember, go to the end, read the position, come back.
  fseek(in, second, SEEK_SET);
  const long here = ftell(in);
  // The file has 23 bytes, but the end position must be 19, the number of characters a reader
  // would receive.
  fseek(in, 0, SEEK_END);
  const long length = ftell(in);
  fseek(in, here, SEEK_SET);
  EXPECT_EQ(length, 19);  // characters as read: four lines with one line feed each
  fgets(line, sizeof line, in);
  EXPECT_STREQ(line, "two\n");
  rewind(in);
  fgets(line, sizeof line, in);
  EXPECT_STREQ(line, "one\n");
  // fgetpos and fsetpos must agree with the translation too: the mark is taken after "one", so
  // "two" is read twice.
  fpos_t mark;
  fgetpos(in, &mark);
  fgets(line, sizeof line, in);
  fsetpos(in, &mark);
  fgets(line, sizeof line, in);
  EXPECT_STREQ(line, "two\n");
  fclose(in);
}

TEST_F(StdioText, UpdateAndAppendModesKeepTheTranslation) {
  FILE* f = OpenStdioFile("u.txt", "w+t");
  ASSERT_NE(f, nullptr);
  fputs("ab\ncd\n", f);
  const long end = ftell(f);
  EXPECT_EQ(end, 6);
  // Position 3 is the start of "cd" in characters; on disk that is byte 4, after "ab", CR and LF.
  fseek(f, 3, SEEK_SET);
  char line[16];
  fgets(line, sizeof line, f);
  EXPECT_STREQ(line, "cd\n");
  // C requires a positioning call between reading and writing on an update stream. A move by zero
  // does that and stays at position 6, the end, so "ef" is appended.
  fseek(f, 0, SEEK_CUR);
  fputs("ef\n", f);
  fseek(f, 1, SEEK_SET);
  fseek(f, 0, SEEK_END);
  EXPECT_EQ(ftell(f), 9);
  fputs("z\n", f);
  fclose(f);
  EXPECT_EQ(ReadDiskFile("u.txt"), "ab\r\ncd\r\nef\r\nz\r\n");

  // Seeking to the end after a forward read leaves the disk position exactly there.
  f = OpenStdioFile("u.txt", "r+");
  fgets(line, sizeof line, f);
  fseek(f, 0, SEEK_END);
  fputs("x\n", f);
  fclose(f);
  EXPECT_EQ(ReadDiskFile("u.txt"), "ab\r\ncd\r\nef\r\nz\r\nx\r\n");
  // Opened in binary directly through the C library, so the three lines are laid down byte for
  // byte for the append tests.
  FILE* cut = std::fopen("u.txt", "wb");
  fputs("ab\r\ncd\r\nef\r\n", cut);
  fclose(cut);

  f = OpenStdioFile("U.TXT", "at");
  ASSERT_NE(f, nullptr);
  fputs("gh\n", f);
  // Nine characters were there and three were added, so the position counts the old content as
  // well.
  EXPECT_EQ(ftell(f), 12);
  fclose(f);
  EXPECT_EQ(ReadDiskFile("u.txt"), "ab\r\ncd\r\nef\r\ngh\r\n");

  f = OpenStdioFile("u.txt", "a+");
  ASSERT_NE(f, nullptr);
  // In "a+" mode the seek moves the reading position, yet the later write still lands at the end
  // of the file.
  fseek(f, 0, SEEK_SET);
  fgets(line, sizeof line, f);
  EXPECT_STREQ(line, "ab\n");
  fseek(f, 0, SEEK_CUR);
  fputs("ij\n", f);
  fclose(f);
  EXPECT_EQ(ReadDiskFile("u.txt"), "ab\r\ncd\r\nef\r\ngh\r\nij\r\n");
}

TEST_F(StdioText, LongFilesCrossBufferBoundaries) {
  std::string expected;
  FILE* out = OpenStdioFile("long.txt", "w");
  for (int i = 0; i < 5000; ++i) {
    fprintf(out, "line %d\n", i);
    expected += "line " + std::to_string(i) + "\n";
  }
  fclose(out);
  FILE* in = OpenStdioFile("long.txt", "r");
  std::string back;
  char buffer[100];
  long positionOf4000 = -1;
  for (int i = 0; fgets(buffer, sizeof buffer, in); ++i) {
    back += buffer;
    if (i == 3999) positionOf4000 = ftell(in);
  }
  EXPECT_EQ(back, expected);
  fseek(in, positionOf4000, SEEK_SET);
  fgets(buffer, sizeof buffer, in);
  EXPECT_STREQ(buffer, "line 4000\n");
  fclose(in);

  // Going to the end from early in a long file, then writing, appends exactly there.
  FILE* f = OpenStdioFile("long.txt", "r+");
  fseek(f, 1, SEEK_SET);
  EXPECT_EQ(getc(f), 'i');
  fseek(f, 0, SEEK_END);
  EXPECT_EQ(ftell(f), static_cast<long>(expected.size()));
  fputs("end\n", f);
  fclose(f);
  const std::string disk = ReadDiskFile("long.txt");
  // The disk holds one extra CR for each of the 5000 lines, plus the five bytes of "end", CR and
  // LF.
  EXPECT_EQ(disk.size(), expected.size() + 5000 + 5);
  EXPECT_EQ(disk.substr(disk.size() - 16), "line 4999\r\nend\r\n");
}

TEST_F(StdioText, MissingFilesGiveNull) {
  EXPECT_EQ(OpenStdioFile("none.txt", "r"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(OpenStdioFile("x.txt", "q"), nullptr);
}

// The stream reads the disk in blocks: a CR LF pair, a lone CR and a Ctrl-Z must read the same wherever a block
// edge falls, and a Ctrl-Z stays unread with what follows it.
TEST_F(StdioText, CarriageReturnsAndCtrlZReadTheSameAtEveryBlockEdge) {
  struct Case {
    const char* tail;
    const char* read;
  };
  const Case cases[] = {
      {"\r\nz", "\nz"}, {"\rz", "\rz"}, {"\r", "\r"}, {"\r\r\n", "\r\n"}, {"\r\x1Az", "\r"}, {"x\x1A\r\nz", "x"},
  };
  for (const Case& c : cases) {
    // Runs through the lengths 0 to 8, 4088 to 4104 and 8184 to 8200. These surround 4096 and
    // 8192, so the tail falls before, across and after those edges without trying every length
    // between.
    for (size_t lead = 0; lead <= 8200; lead = lead == 8 ? 4088 : lead == 4104 ? 8184 : lead + 1) {
      const std::string disk = std::string(lead, 'a') + c.tail;
      WriteDiskFile("edge.txt", disk);
      FILE* in = OpenStdioFile("edge.txt", "r");
      ASSERT_NE(in, nullptr);
      std::string back;
      // The character is kept in an int so that EOF stays distinct from a byte of value 0xFF.
      for (int ch; (ch = getc(in)) != EOF;) back.push_back(static_cast<char>(ch));
      EXPECT_EQ(back, std::string(lead, 'a') + c.read) << "lead " << lead << " tail " << c.tail;
      fclose(in);
    }
  }
}
