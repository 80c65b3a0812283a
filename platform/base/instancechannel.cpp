#include "platform/base/instancechannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTimeoutMs = 500;

std::string SafeName(const char* name) {
  std::string safe = name ? name : "";
  for (char& c : safe)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) c = '_';
  return safe.empty() ? std::string("program") : safe;
}

std::string DefaultFolder(const std::string& name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  const std::string folder = "/tmp/" + name + "-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);  // an existing folder is checked before use
  return folder;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The peer of a connected socket runs as this user.
bool PeerIsSameUser(int socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

bool WaitFor(int socket, short events) {
  pollfd entry{socket, events, 0};
  return poll(&entry, 1, kTimeoutMs) == 1 && (entry.revents & events);
}

bool InstancechannelWriteAll(int socket, const char* data, size_t size) {
  while (size > 0) {
    if (!WaitFor(socket, POLLOUT)) return false;
    const ssize_t written = send(socket, data, size, MSG_NOSIGNAL);
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

bool ReadAll(int socket, char* data, size_t size) {
  while (size > 0) {
    if (!WaitFor(socket, POLLIN)) return false;
    const ssize_t got = recv(socket, data, size, 0);
    if (got <= 0) return false;
    data += got;
    size -= size_t(got);
  }
  return true;
}

int Connect(const std::string& path) {
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

// A message: its length in four bytes (least significant first), then the text.
bool ReadMessage(int socket, CString& text) {
  unsigned char header[4] = {};
  if (!ReadAll(socket, reinterpret_cast<char*>(header), sizeof header)) return false;
  const uint32_t size = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 | uint32_t(header[3]) << 24;
  if (size > CInstanceChannel::kMaxCommandLine) return false;
  std::string body(size, '\0');
  if (!ReadAll(socket, body.data(), size)) return false;
  text = CString(body.c_str());
  return true;
}

}  // namespace

CInstanceChannel::CInstanceChannel(const char* name, const char* folder) {
  const std::string safe = SafeName(name);
  folder_ = folder && *folder ? std::string(folder) : DefaultFolder(safe);
  path_ = folder_ + "/" + safe + ".sock";
}

CInstanceChannel::~CInstanceChannel() {
  if (listener_ < 0) return;
  close(listener_);
  unlink(path_.c_str());
}

bool CInstanceChannel::FolderIsSafe() const {
  struct stat info{};
  return lstat(folder_.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

bool CInstanceChannel::HandToRunning(const CString& commandLine) {
  if (!FolderIsSafe() || size_t(commandLine.GetLength()) > kMaxCommandLine) return false;
  const int socket = Connect(path_);
  if (socket < 0) return false;
  const uint32_t size = uint32_t(commandLine.GetLength());
  const unsigned char header[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
  // The listening start's credentials are known from the connection alone; it reads the line when it polls.
  const bool handed = PeerIsSameUser(socket) && InstancechannelWriteAll(socket, reinterpret_cast<const char*>(header), 4) &&
                      InstancechannelWriteAll(socket, commandLine.c_str(), size);
  close(socket);
  return handed;
}

bool CInstanceChannel::Listen() {
  if (listener_ >= 0) return true;
  if (!FolderIsSafe()) return false;
  struct stat info{};
  if (lstat(path_.c_str(), &info) == 0) {
    // Only our own socket is replaced, and only when no start listens on it any more.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid()) return false;
    if (const int socket = Connect(path_); socket >= 0) {
      close(socket);
      return false;
    }
    unlink(path_.c_str());
  }
  sockaddr_un address;
  if (!FillAddress(path_, address)) return false;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return false;
  const mode_t oldMask = umask(077);
  const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  umask(oldMask);
  if (!bound || listen(socket, 8) != 0) {
    close(socket);
    return false;
  }
  listener_ = socket;
  return true;
}

std::vector<CString> CInstanceChannel::TakeHandedCommandLines() {
  std::vector<CString> lines;
  if (listener_ < 0) return lines;
  for (;;) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) break;
    CString text;
    if (PeerIsSameUser(socket) && ReadMessage(socket, text)) lines.push_back(text);
    close(socket);
  }
  return lines;
}
