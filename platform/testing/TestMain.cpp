// The main of every test program: GoogleTest with the platform's test harness installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/LibraryLeaks.h"
#include "platform/testing/PlatformTest.h"

namespace {

// CTest runs a whole test program as one test, so it learns of skipped cases only through the exit code. A program
// whose cases all passed or were skipped, with at least one skipped, exits with the code named in
// $ORV_TEST_SKIP_CODE (CTest's SKIP_RETURN_CODE); a failure always wins over a skip. Run by hand, the program exits
// as GoogleTest would.
int ExitCode(int result) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  const char* skipCode = std::getenv("ORV_TEST_SKIP_CODE");
  if (result != 0 || unit.skipped_test_count() == 0 || skipCode == nullptr || *skipCode == '\0') return result;
  return std::atoi(skipCode);
}

// With $ORV_TEST_RESULTS set, the program leaves its case counts there, one file a program, for scripts/test.sh to
// add up: "passed N", "failed N", "skipped N", then each skipped case as "skipped-case Suite.Name".
void WriteCounts(const char* program) {
  const char* folder = std::getenv("ORV_TEST_RESULTS");
  if (folder == nullptr || *folder == '\0') return;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A shard of the program (GoogleTest's GTEST_SHARD_INDEX) counts its own cases.
  const char* shard = std::getenv("GTEST_SHARD_INDEX");
  std::string name = std::filesystem::path(program).filename().string();
  if (shard != nullptr && *shard != '\0') name += std::string(".") + shard;
  std::ofstream out(std::string(folder) + "/" + name + ".counts");
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  out << "passed " << unit.successful_test_count() << "\n"
      << "failed " << unit.failed_test_count() << "\n"
      << "skipped " << unit.skipped_test_count() << "\n";
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(t);
      if (info.should_run() && info.result()->Skipped()) {
        out << "skipped-case " << suite.name() << "." << info.name() << "\n";
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orv::testing::InstallHarness();
  int result = RUN_ALL_TESTS();
  WriteCounts(argv[0]);
  return ExitCode(result);
}

// Sanitizer settings are built into every test program (they live beside main so the linker always takes them),
// so that they hold however the program is started: ctest, a debugger or by hand.
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:strict_string_checks=1"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Caches that libraries keep for the life of the process; the program's own leaks are never suppressed here.
const char* __lsan_default_suppressions() { return orv::platform::kLibraryLeakSuppressions; }

}  // extern "C"
