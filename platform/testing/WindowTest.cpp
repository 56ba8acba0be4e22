// The window-test fixture: every test starts with no windows, classes, messages, timers or pressed keys.
#include "platform/testing/WindowTest.h"

#include "platform/windowing/Message.h"
#include "platform/windowing/Window.h"

namespace orv::testing {

void ResetWindowsForTest() {
  orv::platform::ResetWindowSystem();
  orv::platform::SetStuckWaitReporter([](const std::string& what) { ADD_FAILURE() << what; });
}

void WindowTest::SetUp() {
  PlatformTest::SetUp();
  ResetWindowsForTest();
}

void WindowTest::TearDown() {
  orv::platform::ResetWindowSystem();
  orv::platform::SetStuckWaitReporter(nullptr);
  PlatformTest::TearDown();
}

}  // namespace orv::testing
