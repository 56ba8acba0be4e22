// Finding the system's programs for tests, and skipping (or failing under CI) the tests whose program is missing.
#include "platform/testing/SystemTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace orv::testing {

bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

void MissingTool(const std::string& why) {
  // The skip and the failure are recorded from a function of their own, which the macros return from; the caller
  // returns next.
  if (UnderCi())
    [&] { GTEST_FAIL() << "under CI every tool the tests need must be installed (scripts/setup.sh): " << why; }();
  else
    [&] { GTEST_SKIP() << why; }();
}

}  // namespace orv::testing
