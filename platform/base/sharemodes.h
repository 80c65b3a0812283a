#pragma once
// Sharing of open files within the program, as the platform enforces it: an open names the access it wants and
// the access it allows others; an open that conflicts with one that lasts fails with ERROR_SHARING_VIOLATION.
// Deleting or renaming a file counts as an access that no open allows.

#include <sys/types.h>

#include <cstdint>

#include "platform/base/wintypes.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD DELETE = 0x00010000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

struct CFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

// ERROR_SUCCESS when an open with this access and sharing may join the opens that last, else
// ERROR_SHARING_VIOLATION. RegisterOpen records an open and answers its ticket (0 when it conflicts);
// ReleaseOpen ends it.
DWORD CheckShareAccess(const CFileIdentity& file, DWORD access, DWORD share);
uint64_t RegisterOpen(const CFileIdentity& file, DWORD access, DWORD share);
void ReleaseOpen(uint64_t ticket);
