#pragma once
// Local sockets between programs of one user: a folder of the user's own, closed to others, holds the socket
// files; each side checks that the other runs as the same user. Used by the single-instance channel and by the
// automation objects served to other programs.

#include <string>

// The user's runtime folder ($XDG_RUNTIME_DIR), else a folder of /tmp made for the user and the name.
std::string UserSocketFolder(const char* name);
// The folder is a folder (not a link), owned by this user and closed to everyone else.
bool IsUserFolderSafe(const std::string& folder);
// A socket file name made of the name: letters, digits, "_" and "-" are kept, others become "_".
std::string SafeSocketName(const char* name);

// A connected socket (close-on-exec), or -1.
int ConnectUserSocket(const std::string& path);
// A listening, non-blocking socket at the path, readable by the user alone; -1 when the folder is not safe, the
// path holds anything but a socket of this user, or another program listens there.
int ListenUserSocket(const std::string& folder, const std::string& path);
// The peer of a connected socket runs as this user.
bool PeerIsSameUser(int socket);

// Whole writes and reads, each wait for the socket at most timeoutMs (-1: as long as it takes); false when the
// time ran out or the peer went.
bool WriteAllToSocket(int socket, const char* data, size_t size, int timeoutMs);
bool ReadAllFromSocket(int socket, char* data, size_t size, int timeoutMs);
// A message: its length in four bytes (least significant first), then the bytes. A longer message than maxSize is
// refused.
bool WriteSocketMessage(int socket, const std::string& bytes, int timeoutMs);
bool ReadSocketMessage(int socket, std::string& bytes, size_t maxSize, int timeoutMs);
