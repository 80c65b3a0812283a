#include "platform/base/instancechannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/base/usersocket.h"

namespace {

constexpr int kTimeoutMs = 500;

}  // namespace

CInstanceChannel::CInstanceChannel(const char* name, const char* folder) {
  const std::string safe = SafeSocketName(name);
  folder_ = folder && *folder ? std::string(folder) : UserSocketFolder(safe.c_str());
  path_ = folder_ + "/" + safe + ".sock";
}

CInstanceChannel::~CInstanceChannel() {
  if (listener_ < 0) return;
  close(listener_);
  unlink(path_.c_str());
}

bool CInstanceChannel::FolderIsSafe() const { return IsUserFolderSafe(folder_); }

bool CInstanceChannel::HandToRunning(const CString& commandLine) {
  if (!FolderIsSafe() || size_t(commandLine.GetLength()) > kMaxCommandLine) return false;
  const int socket = ConnectUserSocket(path_);
  if (socket < 0) return false;
  // The listening start's credentials are known from the connection alone; it reads the line when it polls.
  const bool handed = PeerIsSameUser(socket) &&
                      WriteSocketMessage(socket, std::string(commandLine.c_str(), size_t(commandLine.GetLength())),
                                         kTimeoutMs);
  close(socket);
  return handed;
}

bool CInstanceChannel::Listen() {
  if (listener_ >= 0) return true;
  listener_ = ListenUserSocket(folder_, path_);
  return listener_ >= 0;
}

std::vector<CString> CInstanceChannel::TakeHandedCommandLines() {
  std::vector<CString> lines;
  if (listener_ < 0) return lines;
  for (;;) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) break;
    std::string text;
    if (PeerIsSameUser(socket) && ReadSocketMessage(socket, text, kMaxCommandLine, kTimeoutMs))
      lines.push_back(CString(text.c_str()));
    close(socket);
  }
  return lines;
}
