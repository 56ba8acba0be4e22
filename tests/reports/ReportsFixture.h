// What the report tests share: the application with an open project of one storey, the report items in the
// structural menu, and recorders standing in for the report viewer and the desktop's opener of the section adequacy
// list, which note the folder they were started in and their arguments.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ShellServices.h"
#include "model/DesignSettings.h"
#include "model/Project.h"
#include "platform/testing/PlatformTest.h"
#include "reports/ReportsLayerServices.h"
#include "tests/analysis/LoadsFixture.h"

namespace orv::testing {

// The program folder the tests choose, with the application's other answers.
class ReportsShell : public CShellServices {
 public:
  explicit ReportsShell(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() const override { return folder_; }

 private:
  std::string folder_;
};

class ReportsTest : public LoadsTest {
 protected:
  void SetUp() override {
    LoadsTest::SetUp();
    AddStorey("1. KAT");
    std::snprintf(project_->m_name, sizeof project_->m_name, "%s", "Deneme Binası");
    // Nothing to check unless a test asks for it; every analysis current.
    g_designSettings->m_project.m_checkBeforeReport = 0;
    project_->m_analysisDone = {1, 1, 1};
    MapRecorder("orvrpt2");
    MapRecorder("xdg-open");
  }
  void TearDown() override {
    SetProgramCommand("orvrpt2", nullptr);
    SetProgramCommand("xdg-open", nullptr);
    LoadsTest::TearDown();
  }

  static std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
  // Lines joined with CR LF, each ending in it, as the report files hold them.
  static std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // The recorder of a program name: a script in the configuration folder that writes its folder and then each
  // argument, a line each, to NAME.rec there.
  std::string RecordPath(const std::string& name) const { return ConfigFolder() + "/" + name + ".rec"; }
  void MapRecorder(const std::string& name) {
    const std::string script = ConfigFolder() + "/" + name + "-recorder";
    const std::string record = RecordPath(name);
    std::ofstream out(script);
    out << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << record << ".tmp' && mv '"
        << record << ".tmp' '" << record << "'\n";
    out.close();
    chmod(script.c_str(), 0755);
    SetProgramCommand(name.c_str(), ("\"" + script + "\"").c_str());
  }
  // The recorder's lines (its folder, then its arguments) once it has run; nothing when it does not run within a
  // few seconds. `wait` false looks once, for a program that must not have started.
  std::optional<std::vector<std::string>> Recorded(const std::string& name, bool wait = true) const {
    const std::string path = RecordPath(name);
    for (int i = 0; i < (wait ? 1000 : 1) && !Exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!Exists(path)) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The folder as the started program sees it.
  static std::string RealFolder(const std::string& folder) {
    char real[4096];
    return realpath(folder.c_str(), real) ? real : folder;
  }
};

}  // namespace orv::testing
