// Programs start from an argument vector without a shell and without being waited for; Windows names map to commands.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/TempFolderTest.h"
#include "platform/win32.h"

namespace fs = std::filesystem;

namespace {

// The started program runs on its own; give it a moment to leave its traces.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

BOOL Start(std::string commandLine, const std::string& folder, PROCESS_INFORMATION* info) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, info);
}

}  // namespace

TEST(CommandLine, SplitsAsWindowsProgramsDo) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"notepad.exe Kesit.yet", {"notepad.exe", "Kesit.yet"}},
      {"\"C:\\Program Files\\orv\\frame.exe\" frame.3d", {"C:\\Program Files\\orv\\frame.exe", "frame.3d"}},
      {"C:\\orv\\beam.exe  beam.lnk\t x", {"C:\\orv\\beam.exe", "beam.lnk", "x"}},
      {"p \"a b;c\" d", {"p", "a b;c", "d"}},
      {"p a\\\\b c\\d", {"p", "a\\\\b", "c\\d"}},
      {"p a\\\"b", {"p", "a\"b"}},
      {"p a\\\\\"b c\"", {"p", "a\\b c"}},
      {"p a\\\\\\\"b", {"p", "a\\\"b"}},
      {"p \"\" x", {"p", "", "x"}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p ab\"c d\"e", {"p", "abc de"}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

class Process : public TempFolderTest {};

TEST_F(Process, ArgumentWithBlankAndSemicolonArrivesAsOneWithoutAShell) {
  WriteDiskFile("source.txt", "kesit");
  PROCESS_INFORMATION info = {};
  ASSERT_TRUE(Start("/bin/cp source.txt \"a b;c\"", CurrentWindowsDirectory(), &info));
  EXPECT_NE(info.hProcess, nullptr);
  EXPECT_NE(info.dwProcessId, 0u);
  ASSERT_TRUE(WaitForFile("a b;c"));
  EXPECT_EQ(ReadDiskFile("a b;c"), "kesit");
  // A shell would have run "c" as a second command after copying to "a b".
  EXPECT_FALSE(fs::exists("a b"));
  EXPECT_TRUE(CloseHandle(info.hProcess));
  EXPECT_TRUE(CloseHandle(info.hThread));
  EXPECT_FALSE(CloseHandle(info.hThread));
}

TEST_F(Process, StartedProgramIsNotWaitedForAndLeavesNoChildBehind) {
  PROCESS_INFORMATION info = {};
  ASSERT_TRUE(Start("/bin/sleep 60", "", &info));
  // Still running when CreateProcess has returned: it was not waited for.
  EXPECT_EQ(kill(static_cast<pid_t>(info.dwProcessId), 0), 0);
  // It belongs to the system, not to us: no child of ours is left to reap, now or after it ends.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  kill(static_cast<pid_t>(info.dwProcessId), SIGTERM);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
}

TEST_F(Process, WindowsProgramNamesMapThroughSettings) {
  WriteDiskFile("frame.3d", "model");
  const std::string folder = CurrentWindowsDirectory();
  PROCESS_INFORMATION info = {};
  {
    ScopedEnvironment frame("ORV_PROGRAM_FRAME", "/bin/cp");
    ASSERT_TRUE(Start(folder + "\\FRAME.EXE FRAME.3D copy1", folder, &info));
    ASSERT_TRUE(WaitForFile("copy1"));
    EXPECT_EQ(ReadDiskFile("copy1"), "model");
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
  SetProgramCommand("sfound.exe", "/bin/cp");
  EXPECT_EQ(ProgramCommand("C:\\x\\SFOUND.EXE"), "/bin/cp");
  ASSERT_TRUE(Start("sfound " + folder + "\\Frame.3d copy2", folder, &info));
  ASSERT_TRUE(WaitForFile("copy2"));
  EXPECT_EQ(ReadDiskFile("copy2"), "model");
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  SetProgramCommand("sfound.exe", nullptr);
  EXPECT_EQ(ProgramCommand("sfound.exe"), "");
}

TEST_F(Process, MissingProgramsAndFoldersFailWithErrorCodes) {
  ScopedEnvironment none("ORV_PROGRAM_ORVRPT2", nullptr);
  PROCESS_INFORMATION info = {};
  EXPECT_FALSE(Start("orvrpt2.exe orvrpt.tmp view", "", &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(Start(CurrentWindowsDirectory() + "\\beam.exe beam.lnk", "", &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(Start("/bin/true", "no\\such\\folder", &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_EQ(WinExec("no-such-program-here x", 1), 2u);
}

// A document opens in the desktop's application for it: "xdg-open" gets the document's disk path as its one
// argument, blanks, a quote and all, started in the folder given without a shell; a missing document, or an opener
// that cannot be started, answers 32 or below.
TEST_F(Process, ADocumentGoesToTheDesktopsOpenerAsOneArgument) {
  const std::string name = "Kesit \"a b\";c.yet";
  WriteDiskFile(name, "ADI=S1   KATI=ZEMİN\n");
  SetProgramCommand("xdg-open", "/bin/cp");
  const std::string folder = CurrentWindowsDirectory();
  const auto opened = [](HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; };
  // cp copies it beside itself; the parameters name the copy.
  EXPECT_TRUE(opened(ShellExecuteA(nullptr, "open", (folder + "\\" + name).c_str(), "kopya", folder.c_str(), 1)));
  ASSERT_TRUE(WaitForFile("kopya"));
  EXPECT_EQ(ReadDiskFile("kopya"), "ADI=S1   KATI=ZEMİN\n");
  EXPECT_FALSE(fs::exists("c.yet"));
  EXPECT_FALSE(opened(ShellExecuteA(nullptr, "open", "yok.yet", nullptr, folder.c_str(), 1)));
  SetProgramCommand("xdg-open", "/yok/acici");
  EXPECT_FALSE(opened(ShellExecuteA(nullptr, "open", (folder + "\\" + name).c_str(), "kopya2", folder.c_str(), 1)));
  SetProgramCommand("xdg-open", nullptr);
}

TEST(ProgramNames, TextEditorIsAGraphicalEditorOrTheDesktopsOpener) {
  ScopedEnvironment override("ORV_PROGRAM_NOTEPAD", nullptr);
  struct Case {
    const char* visual;
    const char* editor;
    const char* command;
  };
  const Case cases[] = {
      {"vim", "gedit", "gedit"},
      {"/usr/bin/kate --new", nullptr, "/usr/bin/kate --new"},
      {"nano", "vi", "xdg-open"},
      {nullptr, nullptr, "xdg-open"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment visual("VISUAL", c.visual);
    ScopedEnvironment editor("EDITOR", c.editor);
    EXPECT_EQ(ProgramCommand("notepad.exe"), c.command);
    EXPECT_EQ(ProgramCommand("Notepad"), c.command);
  }
  ScopedEnvironment set("ORV_PROGRAM_NOTEPAD", "mousepad");
  EXPECT_EQ(ProgramCommand("NOTEPAD.EXE"), "mousepad");
}
