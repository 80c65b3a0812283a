#include "framework/files/exclusivefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kWriteBufferSize = std::size_t(1) << 16;

}  // namespace

CPExclusiveFile::~CPExclusiveFile() { Close(); }

bool CPExclusiveFile::Open(const std::string& hostPath, int flags) {
  Close();
  const int fd = ::open(hostPath.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The lock is taken before anything of the file changes; opening for writing empties it afterwards.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ((flags & O_WRONLY) && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool CPExclusiveFile::OpenRead(const std::string& hostPath) { return Open(hostPath, O_RDONLY); }

bool CPExclusiveFile::OpenWrite(const std::string& hostPath) { return Open(hostPath, O_WRONLY | O_CREAT); }

std::ptrdiff_t CPExclusiveFile::Read(char* buffer, std::size_t count) {
  if (fd_ < 0) return -1;
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool CPExclusiveFile::Write(const char* data, std::size_t count) {
  if (fd_ < 0) return false;
  pending_.append(data, count);
  return pending_.size() < kWriteBufferSize || Flush();
}

bool CPExclusiveFile::Flush() {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t written = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      pending_.erase(0, done);
      return false;
    }
    done += std::size_t(written);
  }
  pending_.clear();
  return true;
}

bool CPExclusiveFile::Close() {
  if (fd_ < 0) return true;
  const bool flushed = Flush();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  pending_.clear();
  return flushed && closed;
}
