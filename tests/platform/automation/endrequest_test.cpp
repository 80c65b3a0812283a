// SIGTERM in a program that takes it as a request to end: the request is seen by the program, also when the
// starter had blocked the signal, and a program that does not end within its grace ends all the same.

#include "platform/automation/endrequest.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// The child's exit code; -1 when it did not end within the time.
int WaitForExit(pid_t child, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

TEST(EndRequest, SigtermIsARequestToEndAndAProgramThatHangsEndsAfterItsGrace) {
  int seen[2];
  ASSERT_EQ(pipe(seen), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, nullptr);  // as a starter's blocked signal is inherited
    InstallEndRequestOnTerminate(1);
    const char before = IsProgramEndRequested() ? 'y' : 'n';
    kill(getpid(), SIGTERM);
    const char after = IsProgramEndRequested() ? 'y' : 'n';
    const char report[2] = {before, after};
    if (write(seen[1], report, 2) != 2) _exit(9);
    for (;;) pause();  // a call that never returns
  }
  close(seen[1]);
  char report[2] = {};
  ASSERT_EQ(read(seen[0], report, 2), 2);
  close(seen[0]);
  EXPECT_EQ(report[0], 'n');
  EXPECT_EQ(report[1], 'y') << "the signal is a request the program sees, not its end";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForExit(child, std::chrono::seconds(10)), 3) << "ended by its grace";
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
