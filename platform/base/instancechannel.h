#pragma once
// The channel between starts of the program for one user, in place of finding the first start's window: the
// first start listens on a socket in the user's runtime folder, a later start hands it its command line and
// stops. The folder must be the user's own and closed to others, the socket file must be the user's socket, and
// each side checks that the other runs as the same user; anything else leaves the channel closed, and the
// program then runs as if it were the only start.

#include <string>
#include <vector>

#include "platform/base/cstring.h"

class CInstanceChannel {
 public:
  // The channel named name (letters, digits, "_" and "-" are kept, others become "_") in the folder: the given
  // one (tests), else $XDG_RUNTIME_DIR, else a folder of /tmp made for the user.
  explicit CInstanceChannel(const char* name, const char* folder = nullptr);
  ~CInstanceChannel();
  CInstanceChannel(const CInstanceChannel&) = delete;
  CInstanceChannel& operator=(const CInstanceChannel&) = delete;

  // Hands the command line to the start that listens; true when it was delivered to its socket.
  bool HandToRunning(const CString& commandLine);
  // Starts listening; false when the folder or the socket file is not safe, or another start listens.
  bool Listen();
  bool IsListening() const { return listener_ >= 0; }
  // The command lines that later starts handed over since the last call; never waits long.
  std::vector<CString> TakeHandedCommandLines();
  const std::string& GetPath() const { return path_; }

  // The largest command line that crosses the channel.
  static constexpr size_t kMaxCommandLine = 32 * 1024;

 private:
  bool FolderIsSafe() const;

  std::string folder_;
  std::string path_;
  int listener_ = -1;
};
