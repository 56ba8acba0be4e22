// The application's test fixture: a program folder holding "RUD" and "STAIR" (so the program folder is the test's
// own), bytes of files and of records as the binary stream writes them.
#pragma once

#include <sys/file.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "model/BinaryFile.h"
#include "platform/system/Paths.h"
#include "platform/testing/Input.h"
#include "platform/testing/WindowTest.h"
#include "shell/OrvApp.h"
#include "shell/ShellLayerServices.h"
#include "shell/SplashWnd.h"

namespace orv::testing {

using Bytes = std::string;

inline Bytes ReadBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& hostPath, const Bytes& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What `write` puts into a binary stream after the settings header.
inline Bytes StreamBytes(const std::string& hostFolder, const std::function<void(CBinaryFile&)>& write) {
  const std::string host = hostFolder + "/stream.tmp";
  {
    CBinaryFile stream(WindowsPathFromHost(host).c_str(), ORV_FILE_WRITE, ORV_SETTINGS_FILE_HEADER, false);
    write(stream);
    stream.Close();
  }
  Bytes bytes = ReadBytes(host);
  std::filesystem::remove(host);
  return bytes.substr(sizeof ORV_SETTINGS_FILE_HEADER);
}

// Holds the lock that keeps the program-folder tests, which put folders beside the test program, apart from each
// other while their processes run side by side.
class ExecutableFolderLock {
 public:
  ExecutableFolderLock() {
    fd_ = ::open((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "shell_app.lock").c_str(),
                 O_CREAT | O_RDWR, 0644);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~ExecutableFolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ExecutableFolderLock(const ExecutableFolderLock&) = delete;
  ExecutableFolderLock& operator=(const ExecutableFolderLock&) = delete;

 private:
  int fd_ = -1;
};

class AppTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The program's own wiring, through which the application answers the layers below it.
    InstallShellLayerServices();
    std::filesystem::create_directory(ProgramPath("RUD"));
    std::filesystem::create_directory(ProgramPath("STAIR"));
  }
  void TearDown() override {
    AfxDeleteTempMaps();
    RemoveShellLayerServices();
    WindowTest::TearDown();
  }

  std::string SettingsPath() const { return ProgramPath("stwpx.set"); }
  // Ends the splash window the start leaves over the frame (it holds the mouse), as a click on it and the next tick
  // of its timer do.
  void DismissSplash() {
    if (HWND splash = GetSplashWindow()) ::SendMessageA(splash, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    AdvanceClock(100);
    orv::testing::PumpUntilIdle();
    // One that has not gone by then goes without opening anything.
    CloseSplashWindow();
  }
  // The program folder in the program's own form.
  std::string WindowsProgramFolder() const { return WindowsPathFromHost(ProgramFolder()); }
};

}  // namespace orv::testing
