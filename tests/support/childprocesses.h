#pragma once
// Runs a piece of work in several real processes at once, for tests of what processes share (files, locks).

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

// Forks count children that start together and each run work(index); a child exits with 0 when work answers true.
// Answers whether every child ran and succeeded.
inline bool RunInChildProcesses(int count, const std::function<bool(int index)>& work) {
  int gate[2];
  if (::pipe(gate) != 0) return false;
  std::vector<pid_t> children;
  for (int index = 0; index < count; ++index) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(gate[1]);
      char go = 0;
      const bool started = ::read(gate[0], &go, 1) == 0;  // the parent closes its end: all start at once
      ::_exit(started && work(index) ? 0 : 1);
    }
    if (child > 0) children.push_back(child);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  bool allSucceeded = int(children.size()) == count;
  for (const pid_t child : children) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    allSucceeded = allSucceeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return allSucceeded;
}
