// The main of every test program: GoogleTest with the platform's test harness installed.
#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orv::testing::InstallHarness();
  return RUN_ALL_TESTS();
}

// Sanitizer settings are built into every test program (they live beside main so the linker always takes them),
// so that they hold however the program is started: ctest, a debugger or by hand.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Caches that libraries keep for the life of the process; the program's own leaks are never suppressed here.
const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:FcConfig\n"
         "leak:FcInit\n"
         "leak:libfreetype\n"
         "leak:libOSMesa\n"
         "leak:libGL\n"
         "leak:libglapi\n"
         "leak:libLLVM\n"
         "leak:libX11\n"
         "leak:_XlcDefaultLoader\n"
         "leak:XOpenDisplay\n";
}

}  // extern "C"
