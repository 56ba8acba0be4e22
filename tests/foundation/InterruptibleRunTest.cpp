// Long runs that Escape stops: only a press made while the outermost run goes asks whether to stop, and Yes answers
// the question.
#include "foundation/InterruptibleRun.h"

#include <gtest/gtest.h>

#include "platform/testing/Input.h"
#include "platform/testing/PlatformTest.h"

namespace {

using orv::testing::ExpectMessageBox;
using orv::testing::MessageBoxes;

void PressEscapeKey() {
  orv::testing::KeyDown(VK_ESCAPE);
  orv::testing::KeyUp(VK_ESCAPE);
}

class InterruptibleRun : public orv::testing::PlatformTest {};

TEST_F(InterruptibleRun, APressBeforeTheRunIsForgottenAndOneDuringItAsks) {
  // The press that ended a command, say, before the run.
  PressEscapeKey();
  {
    const CInterruptibleRun run;
    EXPECT_FALSE(CInterruptibleRun::AskedToStop());
    EXPECT_TRUE(MessageBoxes().empty());
    const struct {
      int answer;
      bool stop;
    } cases[] = {{IDNO, false}, {IDYES, true}};
    for (const auto& c : cases) {
      PressEscapeKey();
      ExpectMessageBox(c.answer, "İşlemden Vazgeçilsin mi ?");
      EXPECT_EQ(CInterruptibleRun::AskedToStop(), c.stop);
      // The press is spent on its question.
      EXPECT_FALSE(CInterruptibleRun::AskedToStop());
    }
  }
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[0].type & 0xFFu, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
}

// The ray trace of a section, or a frame of a recorded animation, runs inside another run: a press made while the
// outer run went, before the inner one began, still counts.
TEST_F(InterruptibleRun, ARunInsideAnotherForgetsNothing) {
  const CInterruptibleRun outer;
  PressEscapeKey();
  const CInterruptibleRun inner;
  ExpectMessageBox(IDYES, "İşlemden Vazgeçilsin mi ?");
  EXPECT_TRUE(CInterruptibleRun::AskedToStop());
}

}  // namespace
