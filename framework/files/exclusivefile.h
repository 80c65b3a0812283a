#pragma once
// A host file opened for the sole use of one object: a second open of the same file, from this process or
// another, fails while the first lasts. Reads go straight to the file; writes are gathered in a buffer and
// reach the file when it fills, on Flush and on Close, each of which reports whether that worked.

#include <cstddef>
#include <string>

class CPExclusiveFile {
 public:
  CPExclusiveFile() = default;
  ~CPExclusiveFile();
  CPExclusiveFile(const CPExclusiveFile&) = delete;
  CPExclusiveFile& operator=(const CPExclusiveFile&) = delete;

  // An existing file for reading.
  bool OpenRead(const std::string& hostPath);
  // A new or emptied file for writing.
  bool OpenWrite(const std::string& hostPath);
  bool IsOpen() const { return fd_ >= 0; }

  // Bytes read, 0 at the end, -1 on an error.
  std::ptrdiff_t Read(char* buffer, std::size_t count);
  bool Write(const char* data, std::size_t count);
  bool Flush();
  // Writes what waits and closes; false when the waiting bytes could not be written.
  bool Close();

 private:
  bool Open(const std::string& hostPath, int flags);

  int fd_ = -1;
  std::string pending_;
};
