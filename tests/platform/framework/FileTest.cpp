// CFile, CStdioFile and CFileFind on real files, and CArchive through a disk file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/TempFolderTest.h"

namespace {

using FrameworkFileTest = TempFolderTest;

// Runs `action` and returns the CFileException cause it throws, or -1 when it throws none.
template <typename Fn>
int FileErrorCause(Fn action) {
  try {
    action();
  } catch (CFileException* e) {
    // The framework throws a pointer to an exception that the catcher must release, so the cause
    // is copied out before Delete.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

}  // namespace

TEST_F(FrameworkFileTest, WriteSeekReadAndResize) {
  CFile file;
  CFileException error;
  ASSERT_TRUE(file.Open("veri.bin", CFile::modeCreate | CFile::modeReadWrite, &error));
  file.Write("0123456789", 10);
  EXPECT_EQ(file.GetLength(), 10u);
  EXPECT_EQ(file.GetPosition(), 10u);
  // Four back from the end of ten bytes is position 6.
  EXPECT_EQ(file.Seek(-4, CFile::end), 6);
  char buffer[8] = {};
  // Eight bytes are asked for but only four are left, and the count says so without an error. The
  // zeroed buffer ends the string after "6789".
  EXPECT_EQ(file.Read(buffer, 8), 4u);
  EXPECT_STREQ(buffer, "6789");
  file.SeekToBegin();
  EXPECT_EQ(file.Read(buffer, 2), 2u);
  EXPECT_EQ(file.SeekToEnd(), 10u);
  // Cuts the file to its first three bytes, "012", although the position stood at 10.
  file.SetLength(3);
  EXPECT_EQ(file.GetLength(), 3u);
  EXPECT_STREQ(file.GetFileName(), "veri.bin");
  EXPECT_STREQ(file.GetFileTitle(), "veri");
  // The path is a full one even though the file was opened by its bare name; the last nine
  // characters are the backslash and the eight of the name.
  EXPECT_EQ(file.GetFilePath().Right(9), CString("\\veri.bin"));
  CFileStatus status;
  EXPECT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 3);
  file.Close();
  EXPECT_EQ(ReadDiskFile("veri.bin"), "012");

  // Opening without truncation keeps the contents.
  CFile again("veri.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
  EXPECT_EQ(again.GetLength(), 3u);
}

TEST_F(FrameworkFileTest, FileErrorsCarryTheirCause) {
  WriteDiskFile("var.txt", "x");
  std::filesystem::create_directory("klasor");
  // A row pairs an action with the cause it must throw; `what` names the row when it fails.
  struct Case {
    const char* what;
    int cause;
    std::function<void()> action;
  };
  const std::vector<Case> cases = {
      {"opening a missing file", CFileException::fileNotFound, [] { CFile f("yok.txt", CFile::modeRead); }},
      {"opening in a missing folder", CFileException::badPath,
       [] { CFile f("yok\\yok.txt", CFile::modeCreate | CFile::modeWrite); }},
      {"removing a missing file", CFileException::fileNotFound, [] { CFile::Remove("yok.txt"); }},
      {"renaming a missing file", CFileException::fileNotFound, [] { CFile::Rename("yok.txt", "yeni.txt"); }},
      {"seeking before the start", CFileException::badSeek,
       [] {
         // The constructor must succeed here, so that the exception can only come from the seek to
         // before byte 0.
         CFile f("var.txt", CFile::modeRead);
         f.Seek(-5, CFile::begin);
       }},
      {"writing to a folder", CFileException::accessDenied,
       [] { CFile f("klasor", CFile::modeCreate | CFile::modeWrite); }},
      {"writing to a full disk", CFileException::diskFull,
       [] {
         // This Linux device can be opened but refuses every write with "no space left", which
         // gives a full disk without filling one.
         CFile f("/dev/full", CFile::modeWrite);
         f.Write("x", 1);
       }},
      {"flushing text to a full disk", CFileException::diskFull,
       [] {
         // Text may wait in the stream's buffer, so Flush forces it out and the failure is thrown
         // within the action, not left to the closing of the file.
         CStdioFile f("/dev/full", CFile::modeWrite | CFile::typeText);
         f.WriteString("satır\n");
         f.Flush();
       }},
      {"opening a missing text file", CFileException::fileNotFound,
       [] { CStdioFile f("yok.txt", CFile::modeRead | CFile::typeText); }},
  };
  for (const Case& c : cases) EXPECT_EQ(FileErrorCause(c.action), c.cause) << c.what;

  // Root may write to a file whatever its permission bits say, so the check holds only for other
  // users.
  if (geteuid() != 0) {
    std::filesystem::permissions("var.txt", std::filesystem::perms::owner_read);
    EXPECT_EQ(FileErrorCause([] { CFile f("var.txt", CFile::modeWrite); }), CFileException::accessDenied);
  }

  // Open reports instead of throwing.
  CFile file;
  // Open answers FALSE and fills this object with the cause, the system's error code and the name
  // as it was passed.
  CFileException error;
  EXPECT_FALSE(file.Open("yok.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_lOsError, static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_STREQ(error.m_strFileName, "yok.txt");
}

TEST_F(FrameworkFileTest, RenameAndRemove) {
  WriteDiskFile("a.txt", "abc");
  CFile::Rename("a.txt", "b.txt");
  EXPECT_FALSE(std::filesystem::exists("a.txt"));
  EXPECT_EQ(ReadDiskFile("b.txt"), "abc");
  CFileStatus status;
  // The file is b.txt on the disk; the lookup ignores case as Windows does.
  EXPECT_TRUE(CFile::GetStatus("B.TXT", status));
  EXPECT_EQ(status.m_size, 3);
  CFile::Remove("b.txt");
  EXPECT_FALSE(CFile::GetStatus("b.txt", status));
}

TEST_F(FrameworkFileTest, StdioTextLinesEndInCrLfOnDiskAndReadBackWithout) {
  {
    // The inner block closes the file, so its buffered text is on the disk before it is read back.
    CStdioFile file("satir.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    file.WriteString("birinci\n");
    // Each "\n" inside the string is expanded, and no line end is added after the last line.
    file.WriteString("ikinci\nüçüncü");
  }
  // The text keeps its code page bytes; only file names are converted at the disk.
  EXPECT_EQ(ReadDiskFile("satir.txt"), "birinci\r\nikinci\r\nüçüncü");
  WriteDiskFile("dos.txt", "bir\r\niki\r\n\r\nson");
  CStdioFile file("dos.txt", CFile::modeRead | CFile::typeText);
  std::vector<std::string> lines;
  CString line;
  while (file.ReadString(line)) lines.push_back(static_cast<LPCTSTR>(line));
  // The empty line counts as a line, and "son" is returned although no line end follows it.
  EXPECT_EQ(lines, (std::vector<std::string>{"bir", "iki", "", "son"}));
  file.SeekToBegin();
  char buffer[16];
  // The buffer form keeps the "\n", unlike the CString form above.
  EXPECT_STREQ(file.ReadString(buffer, sizeof(buffer)), "bir\n");
}

TEST_F(FrameworkFileTest, StdioWritingWithoutCreatingAppends) {
  WriteDiskFile("log.txt", "bir\r\n");
  {
    // Without modeCreate the text goes after what is there, with no seek by the caller.
    CStdioFile file("log.txt", CFile::modeWrite | CFile::typeText);
    file.WriteString("iki\n");
  }
  {
    // modeNoTruncate makes modeCreate keep an existing file, and writing again starts at its end.
    CStdioFile file("log.txt", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText);
    file.WriteString("üç\n");
  }
  EXPECT_EQ(ReadDiskFile("log.txt"), "bir\r\niki\r\nüç\r\n");
  { CStdioFile file("log.txt", CFile::modeCreate | CFile::modeWrite | CFile::typeText); }
  // modeCreate alone empties the file, even when nothing is written.
  EXPECT_EQ(ReadDiskFile("log.txt"), "");
}

TEST_F(FrameworkFileTest, StdioBinaryModeKeepsTheBytes) {
  {
    CStdioFile file("ham.bin", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    file.WriteString("a\nb");
  }
  // In binary mode "\n" stays one byte, so three characters are three bytes.
  EXPECT_EQ(ReadDiskFile("ham.bin"), "a\nb");
  CStdioFile file("ham.bin", CFile::modeRead | CFile::typeBinary);
  EXPECT_EQ(file.GetLength(), 3u);
}

TEST_F(FrameworkFileTest, FindWalksMatchesOneAhead) {
  WriteDiskFile("b.dat", "12");
  WriteDiskFile("a.dat", "1");
  WriteDiskFile("c.txt", "");
  std::filesystem::create_directory("alt");
  CFileFind finder;
  std::vector<std::string> names;
  // FindFile only starts the search. FindNextFile makes a match current and tells whether another
  // follows, so the last match is handled in the round where bMore turns FALSE.
  BOOL bMore = finder.FindFile("*.dat");
  while (bMore) {
    bMore = finder.FindNextFile();
    names.push_back(static_cast<LPCTSTR>(finder.GetFileName()));
    EXPECT_FALSE(finder.IsDirectory());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "b.dat"}));
  // The finder still stands on the last match, b.dat, with its two bytes.
  EXPECT_EQ(finder.GetLength(), 2u);

  names.clear();
  int nDots = 0;
  bMore = finder.FindFile(".\\*.*");
  while (bMore) {
    bMore = finder.FindNextFile();
    // "." and ".." match *.* as well; they are counted apart, which leaves a.dat, b.dat, c.txt and
    // alt.
    if (finder.IsDots()) {
      nDots++;
      continue;
    }
    names.push_back(static_cast<LPCTSTR>(finder.GetFileName()));
    EXPECT_TRUE(finder.GetFilePath() == finder.GetRoot() + "\\" + finder.GetFileName());
    EXPECT_EQ(finder.IsDirectory(), names.back() == "alt");
  }
  EXPECT_EQ(nDots, 2);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(finder.GetRoot().Left(2), CString("C:"));
  EXPECT_FALSE(finder.FindFile("*.yok"));
}

TEST_F(FrameworkFileTest, ArchiveThroughADiskFile) {
  {
    CFile file("arşiv.dat", CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    CStringList list;
    list.AddTail("bir");
    list.AddTail("iki");
    list.Serialize(ar);
    ar << static_cast<DWORD>(0xDEADBEEF);
    // Closing the archive passes its buffered data to the file, so it must come before the file
    // closes at the end of the block.
    ar.Close();
  }
  // A 2-byte count, then "bir" and "iki" as a length byte and three characters each, then the
  // DWORD: 14 bytes.
  EXPECT_EQ(ReadDiskFile("ar\xC5\x9Fiv.dat").size(), 2u + 4u + 4u + 4u);  // the name in UTF-8 on disk
  CFile file("arşiv.dat", CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CStringList list;
  // Read in the order of writing, since the data carries no names or marks to find a value by.
  list.Serialize(ar);
  DWORD dw = 0;
  ar >> dw;
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_STREQ(list.GetTail(), "iki");
  EXPECT_EQ(dw, 0xDEADBEEFu);
}
