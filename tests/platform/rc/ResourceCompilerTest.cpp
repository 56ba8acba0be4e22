// The resource compiler run on small scripts: errors name the file and line and write nothing; good scripts
// list every file they were made from.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/SourceTree.h"

// Handed to posix_spawn so that the compiler runs with the same environment as the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder. Write puts scripts and the files they name into it, Compile runs
// the tool there and keeps its messages in errors_, and the tests then look at the exit status,
// the messages and the files left behind.
class ResourceCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orvrc-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
    // string and is copied to dir_ only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes exactly as given; the scripts with a byte-order mark, CR LF or
    // broken UTF-8 depend on it.
    std::ofstream out(dir_ / name, std::ios::binary);
    out << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // match in the caller.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  // Runs the compiler on a script in the folder, without a shell; its exit status, and its messages in errors_.
  int Compile(const std::string& script) {
    // These strings own the memory that argv points into, so they have to live until the process
    // has been spawned.
    std::string tool = ORV_RC_PATH, input = (dir_ / script).string(), output = Output().string(),
                depfile = (dir_ / "out.d").string(), messages = (dir_ / "messages.txt").string();
    std::vector<char*> argv = {
        tool.data(),    input.data(), const_cast<char*>("-o"), output.data(), const_cast<char*>("-d"),
        depfile.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard error is redirected. O_TRUNC drops the messages of the previous run, which
    // matters to tests that compile many scripts in one folder.
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error directly. There is no child to wait for then, and errors_
    // keeps what it held.
    if (spawned != 0) return -1;
    int status = 0;
    // The messages are read only after the child has ended, when the file is complete.
    waitpid(pid, &status, 0);
    errors_ = Read(messages);
    // A compiler killed by a signal gives -1 and not 1, so a crash is never mistaken for a script
    // that was properly refused.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Output() const { return dir_ / "out.cpp"; }

  fs::path dir_;
  std::string errors_;
};

TEST_F(ResourceCompilerTest, ScriptErrorsNameTheFileAndLineAndWriteNothing) {
  struct Case {
    const char* script;
    const char* file;  // where the error is, when not the script
    int line;
    const char* message;
    // A second file to write beside the script, for rows that include or load one. The other rows
    // leave both fields null.
    const char* extraName = nullptr;
    const char* extraBytes = nullptr;
  } cases[] = {
      // Syntax
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  2\nEND\n", nullptr, 5, "expected a string but found 'END'"},
      {"1 MENU\n  MENUITEM \"x\", 1\n", nullptr, 2, "expected BEGIN but found 'MENUITEM'"},
      {"\n1 FOO\n", nullptr, 2, "unknown resource type 'FOO'"},
      {"\xEF\xBB\xBF#define X 1\r\n1 FOO\r\n", nullptr, 2, "unknown resource type 'FOO'"},  // byte-order mark, CR LF
      {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTONX 1\nEND\n", nullptr, 3, "unknown control 'BUTTONX'"},
      {"STRINGTABLE\nBEGIN\n 1 \"abc\nEND\n", nullptr, 3, "unterminated string"},
      {"/* no end\n\n", nullptr, 1, "unterminated comment"},
      {"STRINGTABLE { 1 \"\\q\" }\n", nullptr, 1, "unknown escape \\q"},
      {"1 MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n  END\nEND\n", nullptr, 3, "empty POPUP"},
      {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, SHIFT\nEND\n", nullptr, 3, "SHIFT and CONTROL need VIRTKEY"},
      {"STRINGTABLE { 1 \"a\" }\nSTRINGTABLE { 1 \"b\" }\n", nullptr, 2, "duplicate string id 1"},
      {"1 TOOLBAR 16, 15 BEGIN SEPARATOR END\n\n1 TOOLBAR 16, 15 BEGIN SEPARATOR END\n", nullptr, 3,
       "duplicate resource"},
      // Names
      {"1 DIALOGEX 0, 0, 10, 10\nSTYLE WS_POPUP | WS_BOGUS\nBEGIN\nEND\n", nullptr, 2, "unknown name 'WS_BOGUS'"},
      {"1 DIALOGEX 0,0,10,10\nBEGIN\n  PUSHBUTTON \"x\", IDC_NOT_DEFINED, 1, 1, 1, 1\nEND\n", nullptr, 3,
       "unknown name 'IDC_NOT_DEFINED'"},
      {"#define A B\n#define B A\n1 TOOLBAR 16, A\nBEGIN\nEND\n", nullptr, 3, "#define A refers to itself"},
      // Characters: the euro sign is in code page 1254, the omega is not; a broken UTF-8 sequence is refused
      {"STRINGTABLE\nBEGIN\n  1 \"\xE2\x82\xAC is fine\"\n  2 \"\xCE\xA9\"\nEND\n", nullptr, 4,
       "character U+03A9 is not in code page 1254"},
      {"STRINGTABLE\nBEGIN\n  1 \"\xC3(\"\nEND\n", nullptr, 3, "invalid UTF-8"},
      // Files
      {"\n#include \"nothing.h\"\n", nullptr, 2, "cannot open include file"},
      {"#include \"header.h\"\n", "header.h", 2, "#if is not supported", "header.h", "#define OK 1\n#if OK\n#endif\n"},
      {"#ifdef X\n", nullptr, 2, "#if without #endif"},
      {"1 BITMAP \"missing.bmp\"\n", nullptr, 1, "cannot open 'missing.bmp'"},
      {"\n1 BITMAP \"fake.bmp\"\n", nullptr, 2, "'fake.bmp' is not a BMP file", "fake.bmp", "BM but not a bitmap"},
      {"1 ICON \"fake.ico\"\n", nullptr, 1, "'fake.ico' is not an icon file", "fake.ico", "not an icon"},
  };
  for (const Case& c : cases) {
    // Output from an earlier row would make the check for no output meaningless. The extra files
    // do stay from row to row, so a row that needs a missing file must use a name that no other
    // row writes.
    fs::remove(Output());
    Write("bad.rc", c.script);
    if (c.extraName) Write(c.extraName, c.extraBytes);
    EXPECT_EQ(Compile("bad.rc"), 1) << c.script;
    // The whole prefix is compared, folder included. The first row expects the path of bad.rc
    // followed by ":5: " and the message.
    std::string where = (dir_ / (c.file ? c.file : "bad.rc")).string() + ":" + std::to_string(c.line) + ": ";
    EXPECT_THAT(errors_, ::testing::HasSubstr(where + c.message)) << c.script;
    EXPECT_FALSE(fs::exists(Output())) << c.script;
  }
}

TEST_F(ResourceCompilerTest, AFileNameThatNamesAFolderCannotBeOpened) {
  // The input names the folder "pictures" as its bitmap on line 3; an icon, a cursor or an include of a folder
  // is refused the same way.
  std::ifstream input(SourceTreeFolder() + "/tests/platform/resources/inputs/folder-named-as-bitmap.rc");
  // The extra parentheses round the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string script((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  // If the input could not be opened the script would be empty, and the first case would test
  // nothing of interest.
  ASSERT_FALSE(script.empty());
  // On Linux a folder can be opened for reading and only the read itself fails, so this differs
  // from the missing files tested above: a successful open does not prove that there is a file.
  fs::create_directories(dir_ / "pictures");
  const struct {
    std::string script;
    int line;
    const char* message;
  } cases[] = {
      {script, 3, "cannot open 'pictures'"},
      {"1 ICON \"pictures\"\n", 1, "cannot open 'pictures'"},
      {"\n1 CURSOR \"pictures\"\n", 2, "cannot open 'pictures'"},
      {"#include \"pictures\"\n", 1, "cannot open include file"},
  };
  for (const auto& c : cases) {
    fs::remove(Output());
    Write("bad.rc", c.script.c_str());
    EXPECT_EQ(Compile("bad.rc"), 1) << c.script;
    EXPECT_THAT(errors_,
                ::testing::HasSubstr((dir_ / "bad.rc").string() + ":" + std::to_string(c.line) + ": " + c.message))
        << c.script;
    EXPECT_FALSE(fs::exists(Output())) << c.script;
  }
}

TEST_F(ResourceCompilerTest, DependencyFileListsTheScriptItsHeadersAndItsFiles) {
  Write("ids.h", "#define IDB_BAR 7\n");
  // The smallest valid BMP: file header, 40-byte info header, two colours, one 1-bit pixel row.
  std::string bmp("BM\x46\0\0\0\0\0\0\0\x3E\0\0\0", 14);
  // The lengths 14, 40 and 12 are given explicitly because the bytes contain zeros; built from the
  // bare literal, each string would end at its first zero.
  bmp += std::string("\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\1\0\0\0\0\0\4\0\0\0\0\0\0\0\0\0\0\0\2\0\0\0\0\0\0\0", 40);
  bmp += std::string("\0\0\0\0\xFF\xFF\xFF\0\x80\0\0\0", 12);
  Write("bar.bmp", bmp);
  Write("good.rc", "#include \"ids.h\"\nIDB_BAR BITMAP \"bar.bmp\"\n");
  // The messages are printed on failure, and the test stops, since the dependency file and the
  // output mean nothing after a failed run.
  ASSERT_EQ(Compile("good.rc"), 0) << errors_;
  std::string deps = Read(dir_ / "out.d");
  for (const char* name : {"good.rc", "ids.h", "bar.bmp"}) {
    // The script names ids.h and bar.bmp without a folder, but the list must hold their full
    // paths.
    EXPECT_THAT(deps, ::testing::HasSubstr((dir_ / name).string())) << name;
  }
  // Only the text of the generated source is checked for this definition; it is not compiled here.
  EXPECT_THAT(Read(Output()), ::testing::HasSubstr("const ResourceModule g_programResources"));
}

}  // namespace
