// The test harness: the per-test fixture, the message-box responder and the hooks that install them.
#include "platform/testing/PlatformTest.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/system/Clock.h"
#include "platform/system/Registry.h"
#include "platform/testing/ModalScript.h"
#include "platform/windowing/Help.h"
#include "platform/windowing/Message.h"
#include "platform/windowing/Window.h"

namespace orv::testing {

namespace {

std::string g_programConfigHome;  // the whole test program's $XDG_CONFIG_HOME

void ReportToRunningTest(const std::string& description) { ADD_FAILURE() << description; }

// Starts every test from the same state, whether or not it uses the fixture.
void ResetForTest() {
  Headless().Clear();
  Headless().SetFailureReporter(&ReportToRunningTest);
  orv::platform::UseVirtualClock(0);
  orv::platform::ResetContextHelp();
  orv::platform::ResetRegistry();
  // Windows, timers and queued messages of one test never reach the next, and a message loop that would wait for
  // input no test will send fails its test instead of hanging.
  orv::platform::ResetWindowSystem();
  orv::platform::SetStuckWaitReporter(&ReportToRunningTest);
  // A test on a real X server leaves its screen's size behind; every test starts on the layer's own screen.
  SetScreenSurface(nullptr);
}

class PerTestListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetForTest(); }
};

class HarnessEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    root_ = MakeTemporaryFolder("orv-tests-");
    g_programConfigHome = root_ + "/config";
    std::filesystem::create_directories(g_programConfigHome);
    setenv("XDG_CONFIG_HOME", g_programConfigHome.c_str(), 1);
    orv::platform::ResetRegistry();
  }
  void TearDown() override {
    orv::platform::ResetRegistry();
    RemoveFolderTree(root_);
  }

 private:
  std::string root_;
};

}  // namespace

orv::platform::HeadlessDisplay& Headless() {
  if (orv::platform::HeadlessDisplay* display = orv::platform::HeadlessDisplayInUse()) return *display;
  // A test replaced the display; put a headless one back so the responder keeps working.
  auto display = std::make_unique<orv::platform::HeadlessDisplay>();
  orv::platform::HeadlessDisplay& result = *display;
  result.SetFailureReporter(&ReportToRunningTest);
  orv::platform::InstallDisplayBackend(std::move(display));
  return result;
}

void ScriptMessageBoxAnswer(int answer) { Headless().ScriptMessageBoxAnswer(answer); }

void ExpectMessageBox(int answer, const std::string& text) { Headless().ScriptMessageBoxAnswer(answer, text); }

size_t PendingMessageBoxAnswers() { return Headless().PendingMessageBoxAnswers(); }

const std::vector<orv::platform::MessageBoxRecord>& MessageBoxes() { return Headless().MessageBoxes(); }

void InstallHarness() {
  // Installed before anything asks for a display, so no test program ever opens a window on the screen.
  auto display = std::make_unique<orv::platform::HeadlessDisplay>();
  display->SetFailureReporter(&ReportToRunningTest);
  orv::platform::InstallDisplayBackend(std::move(display));
  ::testing::AddGlobalTestEnvironment(new HarnessEnvironment);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestListener);
  InstallModalScript();
}

}  // namespace orv::testing

namespace orv::platform {

// Test programs choose no screen: the harness installs the headless display before anything asks, and should a
// test remove it, headless is what comes back. Being defined here, the program's choice (and Xlib) is never linked
// into a test program.
std::unique_ptr<DisplayBackend> ChooseDisplayBackend() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace orv::platform

namespace orv::testing {

std::string MakeTemporaryFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/" + prefix + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return std::string();
  return std::string(buffer.data());
}

void RemoveFolderTree(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

// The fixture

void PlatformTest::SetUp() {
  root_ = MakeTemporaryFolder("orv-test-");
  ASSERT_FALSE(root_.empty()) << "cannot make a temporary folder";
  programFolder_ = root_ + "/program";
  configFolder_ = root_ + "/config";
  std::filesystem::create_directories(programFolder_);
  std::filesystem::create_directories(configFolder_);
  savedDirectory_ = std::filesystem::current_path().string();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  savedConfigHome_ = configHome != nullptr ? configHome : g_programConfigHome;
  setenv("XDG_CONFIG_HOME", configFolder_.c_str(), 1);
  ASSERT_EQ(chdir(programFolder_.c_str()), 0);
  orv::platform::ResetRegistry();
  orv::platform::UseVirtualClock(0);
}

void PlatformTest::TearDown() {
  EXPECT_EQ(PendingMessageBoxAnswers(), 0u) << "scripted message-box answers were left unused";
  Headless().Clear();
  orv::platform::ResetRegistry();
  if (!savedDirectory_.empty() && chdir(savedDirectory_.c_str()) != 0)
    ADD_FAILURE() << "cannot return to " << savedDirectory_;
  if (!savedConfigHome_.empty())
    setenv("XDG_CONFIG_HOME", savedConfigHome_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  orv::platform::ResetRegistry();
  RemoveFolderTree(root_);
}

void PlatformTest::AdvanceClock(DWORD milliseconds) { orv::platform::AdvanceVirtualClock(milliseconds); }

void PlatformTest::RestartRegistry() { orv::platform::ResetRegistry(); }

}  // namespace orv::testing
