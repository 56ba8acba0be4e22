// The fixture for tests of windows: a fresh window system per test, and a test class that records messages.
#pragma once

#include <string>
#include <vector>

#include "platform/testing/PlatformTest.h"

namespace orv::testing {

// PlatformTest plus an empty window system before and after each test; a message loop that waits for what can never
// come fails the test instead of hanging.
class WindowTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Starts and ends a test's window system without the fixture (InstallHarness's per-test reset calls nothing here).
void ResetWindowsForTest();

}  // namespace orv::testing
