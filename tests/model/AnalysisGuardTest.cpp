// The question before a change makes the analysis results stale: asked only while results exist; Yes forgets them.
#include <gtest/gtest.h>

#include <array>

#include "model/AnalysisGuard.h"
#include "model/Project.h"
#include "platform/testing/PlatformTest.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

// Runs ConfirmInvalidateAnalysis against an open project whose three result flags the tests set by
// hand. A scripted message box supplies the user's answer; the tests then compare the returned
// value, the flags left behind and the recorded box. The project is registered after the platform
// fixture is up, and the pointer is cleared before project_ dies with the fixture.
class AnalysisGuard : public orv::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    SetOpenProject(&project_);
  }
  void TearDown() override {
    SetOpenProject(nullptr);
    PlatformTest::TearDown();
  }
  CProject project_;
};

TEST_F(AnalysisGuard, WithoutResultsNothingIsAsked) {
  EXPECT_TRUE(ConfirmInvalidateAnalysis(nullptr));
  EXPECT_TRUE(MessageBoxes().empty());
  // With no project open there are no flags to look at, and the change may go ahead without a box.
  SetOpenProject(nullptr);
  EXPECT_TRUE(ConfirmInvalidateAnalysis(nullptr));
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(AnalysisGuard, EachResultFlagAsksAndTheAnswerDecides) {
  struct Case {
    std::array<BYTE, 3> done;
    int answer;
    bool result;
    std::array<BYTE, 3> after;
  };
  // One flag is enough to ask. No returns false and leaves {1, 0, 0} as it was; Yes clears the
  // whole array, so {1, 1, 1} becomes {0, 0, 0}.
  const Case cases[] = {
      {{1, 0, 0}, IDNO, false, {1, 0, 0}},
      {{0, 1, 0}, IDYES, true, {0, 0, 0}},
      {{0, 0, 1}, IDNO, false, {0, 0, 1}},
      {{1, 1, 1}, IDYES, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    project_.m_analysisDone = c.done;
    ExpectMessageBox(c.answer, "Tekrar analiz yapmadan rapor alamazsınız.");
    EXPECT_EQ(ConfirmInvalidateAnalysis(nullptr), c.result);
    EXPECT_EQ(project_.m_analysisDone, c.after);
    EXPECT_EQ(MessageBoxes().back().type & (MB_YESNO | MB_ICONWARNING), static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  }
}

TEST_F(AnalysisGuard, TheQuestionIsOwnedByTheGivenWindow) {
  const HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4711));
  project_.m_analysisDone = {0, 1, 0};
  ExpectMessageBox(IDNO, "Bunu yapmak istediğinizden emin misiniz ?");
  EXPECT_FALSE(ConfirmInvalidateAnalysis(owner));
  EXPECT_EQ(owner, MessageBoxes().back().owner);
}
}  // namespace
