#pragma once
// A full disk for the life of the object: files of this process cannot grow past the limit, and a write beyond it
// fails as on a full disk instead of ending the process.

#include <sys/resource.h>

#include <csignal>

class CFullDisk {
 public:
  explicit CFullDisk(rlim_t limit = 4096) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~CFullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  CFullDisk(const CFullDisk&) = delete;
  CFullDisk& operator=(const CFullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};
