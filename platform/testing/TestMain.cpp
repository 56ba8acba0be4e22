// The main of every test program: GoogleTest with the platform's test harness installed.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orv::testing::InstallHarness();
  return RUN_ALL_TESTS();
}
