// A test short of a system tool is skipped on a developer's machine and fails under CI; programs are found on PATH.
#include "platform/testing/SystemTools.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using orv::testing::FindProgram;
using orv::testing::MissingTool;
using orv::testing::UnderCi;

// Sets CI (or removes it, for nullopt) for one scope and puts the outer value back.
class CiVariable {
 public:
  // The outer value is copied into a string at once, since the pointer from getenv may not survive
  // the setenv below.
  explicit CiVariable(const std::optional<std::string>& value) {
    if (const char* outer = std::getenv("CI")) outer_ = outer;
    if (value)
      setenv("CI", value->c_str(), 1);
    else
      unsetenv("CI");
  }
  ~CiVariable() {
    if (outer_)
      setenv("CI", outer_->c_str(), 1);
    else
      unsetenv("CI");
  }

 private:
  // Empty when CI was not set outside; the destructor then removes the variable instead of leaving
  // an empty one.
  std::optional<std::string> outer_;
};

struct CiCase {
  std::optional<std::string> ci;
  bool underCi;
};

TEST(SystemTools, AMissingToolSkipsTheTestButFailsItUnderCi) {
  const CiCase cases[] = {
      {std::nullopt, false}, {"", false}, {"false", false}, {"true", true}, {"1", true},
  };
  for (const CiCase& c : cases) {
    SCOPED_TRACE(c.ci ? "CI=" + *c.ci : "CI unset");
    ::testing::TestPartResultArray results;
    // Carries the answer out of the block, so that it is checked after the outer CI value is back.
    bool seen = false;
    {
      // The block limits both the changed variable and the intercepting reporter. Both are gone
      // before the expectations below, whose own failures would otherwise be caught in results
      // instead of failing this test.
      CiVariable ci(c.ci);
      seen = UnderCi();
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      MissingTool("Xvfb is not installed");
    }
    EXPECT_EQ(seen, c.underCi);
    // Has to be an ASSERT, because the next line reads result 0 and needs it to exist.
    ASSERT_EQ(results.size(), 1);
    const ::testing::TestPartResult& result = results.GetTestPartResult(0);
    EXPECT_EQ(result.type(), c.underCi ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip);
    EXPECT_NE(std::string(result.message()).find("Xvfb is not installed"), std::string::npos) << result.message();
  }
}

TEST(SystemTools, ProgramsAreFoundOnThePathOrByTheirFullName) {
  EXPECT_FALSE(FindProgram("sh").empty());
  // A full path comes back unchanged if the program exists; a missing one gives an empty string,
  // like an unknown name.
  EXPECT_EQ(FindProgram("/bin/sh"), "/bin/sh");
  EXPECT_TRUE(FindProgram("orv-no-such-program").empty());
  EXPECT_TRUE(FindProgram("/nonexistent/sh").empty());
  EXPECT_TRUE(FindProgram("").empty());
}

}  // namespace
