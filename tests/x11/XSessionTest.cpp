// The session's end never waits for ever on a process it started: one that ignores SIGTERM is killed after its
// grace, one that ends on SIGTERM is not killed.
#include "tests/x11/XSession.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

using orv::testing::StopProcess;

// A child that sleeps until a signal ends it, with SIGTERM ignored or left to end it; returned once it sleeps.
pid_t SleepingChild(bool ignoresTerm) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignoresTerm) signal(SIGTERM, SIG_IGN);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  if (pid > 0 && read(ready[0], &byte, 1) != 1) byte = 0;
  close(ready[0]);
  return pid;
}

TEST(StopProcess, AChildThatIgnoresSigtermIsKilledAfterItsGraceAndReaped) {
  const pid_t child = SleepingChild(true);
  ASSERT_GT(child, 0);
  const int status = StopProcess(child, std::chrono::milliseconds(200));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(waitpid(child, nullptr, WNOHANG), -1) << "the child is left unreaped";
  EXPECT_EQ(errno, ECHILD);
}

TEST(StopProcess, AChildThatEndsOnSigtermIsNotKilled) {
  const pid_t child = SleepingChild(false);
  ASSERT_GT(child, 0);
  const int status = StopProcess(child, std::chrono::seconds(60));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(StopProcess, AStoppedChildEndsAsWell) {
  const pid_t child = SleepingChild(false);
  ASSERT_GT(child, 0);
  kill(child, SIGSTOP);
  const int status = StopProcess(child, std::chrono::seconds(60));
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(StopProcess, AChildReapedAlreadyIsLeftAlone) {
  const pid_t child = SleepingChild(false);
  ASSERT_GT(child, 0);
  kill(child, SIGKILL);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_EQ(StopProcess(child), 0);
}

}  // namespace
