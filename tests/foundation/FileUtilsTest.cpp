// File tests, lengths, line reading, extensions, searches and external programs started without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "foundation/FileUtils.h"
#include "foundation/ShellServices.h"
#include "platform/testing/PlatformTest.h"

using orv::testing::MessageBoxes;
using orv::testing::ScriptMessageBoxAnswer;

namespace {

// Gives each test a program folder and the two forms of its paths: host paths to prepare and
// inspect files directly, Windows paths to pass to the functions under test.
class FileUtils : public orv::testing::PlatformTest {
 protected:
  void WriteHostFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR LF and other bytes as given. The temporary stream closes at the end of
    // the statement, so the file is complete before the test opens it.
    std::ofstream(ProgramPath(name), std::ios::binary) << bytes;
  }
  // The program's own form of a path in the program folder.
  std::string WindowsPath(const std::string& name) { return WindowsPathFromHost(ProgramPath(name)); }
};

}  // namespace

// Files

TEST_F(FileUtils, ExistenceOfFilesFoldersAndPatterns) {
  WriteHostFile("plan.prj", "x");
  mkdir(ProgramPath("RUD").c_str(), 0755);
  WriteHostFile("RUD/a.dat", "1");
  EXPECT_FALSE(FileExists(nullptr));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(FileExists(WindowsPath("plan.prj").c_str()));
  EXPECT_TRUE(FileExists("PLAN.PRJ"));  // relative to the current (program) folder, any case
  EXPECT_FALSE(FileExists("plan.bak"));
  EXPECT_TRUE(FileExists("rud"));
  // A pattern exists when at least one entry matches it: a.dat answers this one, and nothing
  // answers *.txt.
  EXPECT_TRUE(FileExists("RUD\\*.dat"));
  EXPECT_FALSE(FileExists("RUD\\*.txt"));
}

TEST_F(FileUtils, LengthLeavesThePositionAlone) {
  WriteHostFile("data.bin", std::string(300, 'a'));
  FILE* stream = OpenStdioFile("data.bin", "rb");
  ASSERT_NE(stream, nullptr);
  // A position that is neither the start nor the end shows whether measuring the length puts the
  // stream back.
  std::fseek(stream, 17, SEEK_SET);
  EXPECT_EQ(FileLength(stream), 300);
  EXPECT_EQ(std::ftell(stream), 17);
  std::fclose(stream);
}

TEST_F(FileUtils, TextFileReadsLineByLine) {
  // Written on Windows: CR LF line ends, the last line without one, a line longer than one read.
  const std::string longLine = std::string(1023, 'x') + std::string(477, 'y');
  WriteHostFile("_kot.txt", "KOT 1\r\n\r\n  3.50 2.80\r\n" + longLine + "\r\nSON");
  FILE* stream = OpenStdioFile("_kot.txt", "rt");
  ASSERT_NE(stream, nullptr);
  char line[TEXT_LINE_SIZE];
  // The long line is cut at the buffer; its tail is no line of its own.
  const std::string expected[] = {"KOT 1", "", "  3.50 2.80", std::string(1023, 'x'), "SON"};
  for (const std::string& text : expected) {
    ASSERT_TRUE(ReadTextLine(stream, line));
    EXPECT_EQ(line, text);
  }
  // At the end of the file the buffer must stay untouched, so it is given a known text first. The
  // second call checks that the end stays the end.
  std::strcpy(line, "kept");
  EXPECT_FALSE(ReadTextLine(stream, line));
  EXPECT_STREQ(line, "kept");
  EXPECT_FALSE(ReadTextLine(stream, line));
  std::fclose(stream);
}

TEST_F(FileUtils, LineOfExactlyTheBufferAndCutLastLineEndCleanly) {
  // These 1023 characters just fit, which leaves their line feed unread. It has to be consumed
  // with the line, or an empty line would appear before B.
  std::string text(1023, 'a');
  text += "\nB\n";
  text.append(2000, 'c');
  WriteHostFile("edge.txt", text);
  FILE* stream = OpenStdioFile("edge.txt", "rb");
  ASSERT_NE(stream, nullptr);
  char line[TEXT_LINE_SIZE];
  ASSERT_TRUE(ReadTextLine(stream, line));
  EXPECT_EQ(line, std::string(1023, 'a'));
  ASSERT_TRUE(ReadTextLine(stream, line));
  EXPECT_STREQ(line, "B");
  ASSERT_TRUE(ReadTextLine(stream, line));
  // The remaining 977 characters are dropped although no line feed ends them, so the next read
  // finds the end.
  EXPECT_EQ(line, std::string(1023, 'c'));
  EXPECT_FALSE(ReadTextLine(stream, line));
  std::fclose(stream);
}

TEST(FileExtension, TakesWhatFollowsTheLastPointAndAcceptsAtMostThreeCharacters) {
  const struct {
    const char* path;
    bool result;
    const char* extension;
  } cases[] = {
      {"plan.prj", true, "prj"},        {"data.json", false, "json"}, {"a.b.txt", true, "txt"},
      {"noextension", false, "before"}, {"C:\\orv\\x.", true, ""},    {"file.BMP", true, "BMP"},
  };
  for (const auto& c : cases) {
    // The preset text shows when nothing was written: a path without a point leaves it, while x.
    // has an extension, the empty one, and overwrites it.
    char extension[64] = "before";
    EXPECT_EQ(GetFileExtension(c.path, extension, sizeof extension), c.result) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
  }
}

TEST(FileExtension, ALongExtensionIsCutToTheDestinationAndStillReportedAsLong) {
  // The guard follows the four bytes directly, as char arrays need no padding, so a write past the
  // destination would change it. Four bytes hold three characters and the terminator: backup
  // becomes bac.
  struct {
    char extension[4];
    char guard[6];
  } buffer = {"", "GUARD"};
  EXPECT_FALSE(GetFileExtension("C:\\orv\\model.backup", buffer.extension, sizeof buffer.extension));
  EXPECT_STREQ(buffer.extension, "bac");
  EXPECT_STREQ(buffer.guard, "GUARD");
  EXPECT_TRUE(GetFileExtension("plan.set", buffer.extension, sizeof buffer.extension));
  EXPECT_STREQ(buffer.extension, "set");
}

// Searches

TEST_F(FileUtils, SearchWalksEveryMatchingEntryOnce) {
  WriteHostFile("k1.blk", "");
  WriteHostFile("k2.blk", "");
  WriteHostFile("k3.BLK", "");
  WriteHostFile("other.txt", "");
  std::set<std::string> names;
  CFileSearch search;
  // First and Next return true when there is no entry, so the loop runs while they return false,
  // and name is read only then.
  for (bool end = search.First("*.blk"); !end; end = search.Next()) names.insert(search.name);
  search.Close();
  EXPECT_EQ(names, (std::set<std::string>{"k1.blk", "k2.blk", "k3.BLK"}));

  CFileSearch none;
  EXPECT_TRUE(none.First("*.xyz"));
  // After a search without a match Next keeps reporting the end, and Close may be called more than
  // once.
  EXPECT_TRUE(none.Next());
  none.Close();
  none.Close();
}

// External programs

namespace {

// A shell with the main frame window as owner and the program folder of the fixture.
class FakeShell : public CShellServices {
 public:
  explicit FakeShell(std::string folder) : folder_(std::move(folder)) {}
  // The handle belongs to no window. It only has to be recognisable as the owner of a message box.
  HWND MainFrameWindow() const override { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4711)); }
  std::string ProgramFolder() const override { return folder_; }

 private:
  std::string folder_;
};

// Programs are started without waiting, so the test polls for their result, for at most 500 * 10
// ms, about five seconds. The scripts write to another name and rename it when done, so a file
// that is there is also complete.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (access(path.c_str(), F_OK) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(FileUtils, ProgramOfTheProgramFolderStartsThereWithItsArguments) {
  mkdir(ProgramPath("run").c_str(), 0755);
  FakeShell shell(WindowsPath(""));
  SetShellServices(&shell);
  // The viewer notes its folder and arguments, then says it is done by renaming its note.
  WriteHostFile("viewer", "#!/bin/sh\n{ pwd; echo \"$@\"; } > note.tmp && mv note.tmp note.txt\n");
  chmod(ProgramPath("viewer").c_str(), 0755);
  SetCurrentDirectoryA(WindowsPath("run").c_str());  // the program folder, not the current one, is its folder

  // The file is named viewer without an extension, so this also checks that .exe is dropped when
  // the program is looked up.
  EXPECT_TRUE(RunExternalProgram("viewer.exe", "frame.3d -q", true));
  // The shell is a local object, so its pointer is taken back before the assertions, which can
  // leave the test early.
  SetShellServices(nullptr);
  ASSERT_TRUE(WaitForFile(ProgramPath("note.txt")));
  char real[4096];
  // The script's pwd may print the folder with its symbolic links resolved, so the expected path
  // is resolved as well.
  ASSERT_NE(realpath(ProgramFolder().c_str(), real), nullptr);
  EXPECT_EQ(ReadHostFile(ProgramPath("note.txt")), std::string(real) + "\nframe.3d -q\n");
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(FileUtils, PathsHoldingBlanksReachTheProgramWhole) {
  // A program folder with a blank, and a quoted argument with blanks: each arrives as one argument.
  mkdir(ProgramPath("orv statik").c_str(), 0755);
  FakeShell shell(WindowsPath("orv statik"));
  SetShellServices(&shell);
  WriteHostFile("orv statik/viewer",
                "#!/bin/sh\n{ echo \"$0\"; echo \"$#\"; for a; do echo \"[$a]\"; done; } > n.tmp && mv n.tmp n.txt\n");
  chmod(ProgramPath("orv statik/viewer").c_str(), 0755);
  // The inner quotes hold the first argument together. The script should count two arguments, not
  // four, and print the first without its quotes.
  EXPECT_TRUE(RunExternalProgram("viewer.exe", "\"kat plani 1.lnk\" -q", true));
  SetShellServices(nullptr);
  ASSERT_TRUE(WaitForFile(ProgramPath("orv statik/n.txt")));
  const std::string note = ReadHostFile(ProgramPath("orv statik/n.txt"));
  // Only the end of the program's own path is compared, because the folder before it differs from
  // run to run.
  EXPECT_NE(note.find("orv statik/viewer\n"), std::string::npos) << note;
  EXPECT_NE(note.find("\n2\n[kat plani 1.lnk]\n[-q]\n"), std::string::npos) << note;
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(FileUtils, ProgramOutsideTheProgramFolderIsFoundByItsWindowsName) {
  WriteHostFile("editor", "#!/bin/sh\necho \"$1\" > e.tmp && mv e.tmp edited.txt\n");
  chmod(ProgramPath("editor").c_str(), 0755);
  SetProgramCommand("notepad", ProgramPath("editor").c_str());
  // The command was registered as notepad and is found here in capitals and with an extension. The
  // last argument, false, marks a program that is not in the program folder.
  EXPECT_TRUE(RunExternalProgram("NOTEPAD.EXE", "liste.txt", false));
  SetProgramCommand("notepad", nullptr);
  ASSERT_TRUE(WaitForFile(ProgramPath("edited.txt")));
  EXPECT_EQ(ReadHostFile(ProgramPath("edited.txt")), "liste.txt\n");
}

TEST_F(FileUtils, ProgramThatCannotStartIsReportedWithItsName) {
  FakeShell shell(WindowsPath(""));
  SetShellServices(&shell);
  // Each failed start shows one box, so two answers are queued before the calls.
  ScriptMessageBoxAnswer(IDOK);
  ScriptMessageBoxAnswer(IDOK);
  EXPECT_FALSE(RunExternalProgram("FRAMEVIEW.EXE", "model.lnk", true));
  EXPECT_FALSE(RunExternalProgram("no-such-viewer-here", "", false));
  SetShellServices(nullptr);

  ASSERT_EQ(MessageBoxes().size(), 2u);
  // The message repeats the name exactly as the caller gave it, extension and capitals included.
  EXPECT_EQ(MessageBoxes()[0].text, "FRAMEVIEW.EXE programı çalıştırılamadı.");
  EXPECT_EQ(MessageBoxes()[0].caption, "orvSTATİK WPX 99");
  EXPECT_EQ(MessageBoxes()[0].type, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(MessageBoxes()[0].owner, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4711)));
  EXPECT_EQ(MessageBoxes()[1].text, "no-such-viewer-here programı çalıştırılamadı.");
}

TEST_F(FileUtils, WithoutAShellTheCurrentFolderIsTheProgramFolderAndBoxesHaveNoOwner) {
  WriteHostFile("lister", "#!/bin/sh\necho \"$1\" > done.tmp && mv done.tmp done.txt\n");
  chmod(ProgramPath("lister").c_str(), 0755);
  // No shell is set here, and the lister is still found in the program folder, because the fixture
  // makes that the current folder.
  EXPECT_TRUE(RunExternalProgram("lister", "liste.txt", true));
  ASSERT_TRUE(WaitForFile(ProgramPath("done.txt")));
  EXPECT_EQ(ReadHostFile(ProgramPath("done.txt")), "liste.txt\n");

  ScriptMessageBoxAnswer(IDOK);
  EXPECT_FALSE(RunExternalProgram("missing.exe", "x", true));
  ASSERT_EQ(MessageBoxes().size(), 1u);
  // Without a shell there is no main frame window to own the box.
  EXPECT_EQ(MessageBoxes()[0].owner, nullptr);
}
