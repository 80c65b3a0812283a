#pragma once
// A second program for tests of what holds between programs (locks on files): a child process forked when the
// object is made, before the test takes anything, that runs one piece of work each time it is asked and answers
// the work's result. The child shares nothing the parent takes afterwards.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

class CSecondProgram {
 public:
  explicit CSecondProgram(std::function<bool()> work) {
    if (::pipe(request_) != 0 || ::pipe(answer_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) ServeAndExit(work);
  }
  ~CSecondProgram() {
    ::close(request_[1]);  // end of requests: the child exits
    ::close(answer_[0]);
    if (child_ > 0) {
      int status = 0;
      while (::waitpid(child_, &status, 0) < 0) {
      }
    }
  }
  CSecondProgram(const CSecondProgram&) = delete;
  CSecondProgram& operator=(const CSecondProgram&) = delete;

  bool Started() const { return child_ > 0; }
  // Runs the work once in the child; false also when the child is gone.
  bool Run() {
    const char go = 'r';
    char result = 0;
    return ::write(request_[1], &go, 1) == 1 && ::read(answer_[0], &result, 1) == 1 && result == '1';
  }

 private:
  [[noreturn]] void ServeAndExit(const std::function<bool()>& work) {
    ::close(request_[1]);
    ::close(answer_[0]);
    char go = 0;
    while (::read(request_[0], &go, 1) == 1) {
      const char result = work() ? '1' : '0';
      if (::write(answer_[1], &result, 1) != 1) break;
    }
    ::_exit(0);
  }

  int request_[2] = {-1, -1};
  int answer_[2] = {-1, -1};
  pid_t child_ = -1;
};
