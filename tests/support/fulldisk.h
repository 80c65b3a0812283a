#pragma once
// A full disk for the life of the object: files of this process cannot grow past the limit. The signal such a write
// raises is left as the program leaves it (the platform library ignores it), so that a test sees what a user sees:
// the write fails as on a full disk instead of ending the process.

#include <sys/resource.h>

class CFullDisk {
 public:
  explicit CFullDisk(rlim_t limit = 4096) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~CFullDisk() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
  CFullDisk(const CFullDisk&) = delete;
  CFullDisk& operator=(const CFullDisk&) = delete;

 private:
  rlimit saved_{};
};
