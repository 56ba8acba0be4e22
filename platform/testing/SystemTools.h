// Tests that need a program of the system (Xvfb, CUPS, poppler): skipped where it is missing, failed under CI.
#pragma once

#include <string>

namespace orv::testing {

// True when the environment says the tests run under continuous integration (CI=true), where every tool the
// tests need is installed and a missing one is a fault of the machine, not a reason to skip.
bool UnderCi();

// The program's path when PATH (or an absolute name) gives one that can run, else empty.
std::string FindProgram(const std::string& name);

// Ends the running test's checks for want of a tool: records a skip with `why`, or under CI a fatal failure that
// names the tool, so a green CI run always includes the tests that need it. Return right after calling it:
//   if (FindProgram("Xvfb").empty()) return MissingTool("Xvfb is not installed");
// From SetUp the test body is then not run either.
void MissingTool(const std::string& why);

}  // namespace orv::testing
