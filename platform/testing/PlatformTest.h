// What every test has: folders of its own, the virtual clock, and scripted answers to message boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/HeadlessDisplay.h"
#include "platform/win32.h"

namespace orv::testing {

// The message-box responder; usable from any test, with or without the fixture. Each message box the code under
// test shows takes the oldest scripted answer; a box with no answer waiting fails the running test with its caption
// and text and returns SafeMessageBoxAnswer (Cancel, No, Abort, or OK for an OK-only box).
void ScriptMessageBoxAnswer(int answer);
// As ScriptMessageBoxAnswer, and the box that takes the answer must show `text` (all or part of its text).
void ExpectMessageBox(int answer, const std::string& text);
size_t PendingMessageBoxAnswers();
// Every box shown in this test, oldest first: text, caption, MB_* flags, answer.
const std::vector<orv::platform::MessageBoxRecord>& MessageBoxes();
// The headless display the harness installed (beeps, sounds and help calls are recorded there too).
orv::platform::HeadlessDisplay& Headless();

// The fixture: a temporary program folder (the current directory during the test) and a configuration folder
// ($XDG_CONFIG_HOME during the test) with the registry reset to live there; the virtual clock at tick 0. Both folders
// are removed afterwards. A test that leaves scripted message-box answers unused fails.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& ProgramFolder() const { return programFolder_; }
  // $XDG_CONFIG_HOME; the program keeps its settings (registry.txt, win.ini) in SettingsFolder() below it.
  const std::string& ConfigFolder() const { return configFolder_; }
  std::string SettingsFolder() const { return configFolder_ + "/orvstatik"; }
  // A path in the program folder.
  std::string ProgramPath(const std::string& name) const { return programFolder_ + "/" + name; }

  // Moves the virtual clock on; reads of GetTickCount outside a message wait add VirtualClockStep() each on top.
  void AdvanceClock(DWORD milliseconds);
  // Forgets the registry in memory, as a restart of the program would; the next use reads the file again.
  void RestartRegistry();

 private:
  std::string root_;
  std::string programFolder_;
  std::string configFolder_;
  std::string savedDirectory_;
  std::string savedConfigHome_;
};

// Installs the harness into GoogleTest; TestMain calls it once before running the tests. Every test program then
// runs headless, starts each test with the virtual clock and an empty responder, keeps its registry and settings
// in a temporary folder (never the user's), and fails a test on an unscripted message box.
void InstallHarness();

// Makes a fresh temporary folder (below $TMPDIR or /tmp) and removes a folder tree.
std::string MakeTemporaryFolder(const std::string& prefix);
void RemoveFolderTree(const std::string& folder);

}  // namespace orv::testing
