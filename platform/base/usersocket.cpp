#include "platform/base/usersocket.h"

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

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool WaitFor(int socket, short events, int timeoutMs) {
  pollfd entry{socket, events, 0};
  int ready = 0;
  do {
    ready = poll(&entry, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready == 1 && (entry.revents & events);
}

}  // namespace

std::string SafeSocketName(const char* name) {
  std::string safe = name ? name : "";
  for (char& c : safe)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) c = '_';
  return safe.empty() ? std::string("program") : safe;
}

std::string UserSocketFolder(const char* name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  const std::string folder = "/tmp/" + SafeSocketName(name) + "-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);  // an existing folder is checked before use
  return folder;
}

bool IsUserFolderSafe(const std::string& folder) {
  struct stat info{};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

int ConnectUserSocket(const std::string& path) {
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

int ListenUserSocket(const std::string& folder, const std::string& path) {
  if (!IsUserFolderSafe(folder)) return -1;
  struct stat info{};
  if (lstat(path.c_str(), &info) == 0) {
    // Only our own socket is replaced, and only when no program listens on it any more.
    if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid()) return -1;
    if (const int socket = ConnectUserSocket(path); socket >= 0) {
      close(socket);
      return -1;
    }
    unlink(path.c_str());
  }
  sockaddr_un address;
  if (!FillAddress(path, address)) return -1;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return -1;
  const mode_t oldMask = umask(077);
  const bool bound = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  umask(oldMask);
  if (!bound || listen(socket, 8) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

bool PeerIsSameUser(int socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

bool WriteAllToSocket(int socket, const char* data, size_t size, int timeoutMs) {
  while (size > 0) {
    if (!WaitFor(socket, POLLOUT, timeoutMs)) return false;
    const ssize_t written = send(socket, data, size, MSG_NOSIGNAL);
    if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

bool ReadAllFromSocket(int socket, char* data, size_t size, int timeoutMs) {
  while (size > 0) {
    if (!WaitFor(socket, POLLIN, timeoutMs)) return false;
    const ssize_t got = recv(socket, data, size, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) return false;
    data += got;
    size -= size_t(got);
  }
  return true;
}

bool WriteSocketMessage(int socket, const std::string& bytes, int timeoutMs) {
  const auto size = uint32_t(bytes.size());
  const unsigned char header[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
  return WriteAllToSocket(socket, reinterpret_cast<const char*>(header), 4, timeoutMs) &&
         WriteAllToSocket(socket, bytes.data(), bytes.size(), timeoutMs);
}

bool ReadSocketMessage(int socket, std::string& bytes, size_t maxSize, int timeoutMs) {
  unsigned char header[4] = {};
  if (!ReadAllFromSocket(socket, reinterpret_cast<char*>(header), sizeof header, timeoutMs)) return false;
  const uint32_t size =
      uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 | uint32_t(header[3]) << 24;
  if (size > maxSize) return false;
  bytes.assign(size, '\0');
  return ReadAllFromSocket(socket, bytes.data(), size, timeoutMs);
}
