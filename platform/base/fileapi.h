#pragma once
// The platform's file and folder functions on Windows paths (see drives.h): attributes, search with wildcards,
// copy, move, delete, folders, the current folder, full paths, the temporary folder, drives and free space.
// Every failure answers FALSE (or its own failure value) and leaves the reason in GetLastError.
//
// Host behaviour mapped to the platform's: a file is read-only when its owner may not write it, and the platform
// refuses to delete or overwrite a read-only file even for a user whom the host would let do so; a name that
// begins with a dot is hidden; a symbolic link is reported with FILE_ATTRIBUTE_REPARSE_POINT (and
// FILE_ATTRIBUTE_DIRECTORY when it leads to a folder), is deleted, moved and given attributes as the link itself,
// and is never followed by SetFileAttributesA; a folder's read-only attribute is not kept.

#include <string>

#include "platform/base/errors.h"
#include "platform/base/filetime.h"
#include "platform/base/wintypes.h"

constexpr int MAX_PATH = 260;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x0001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x0002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x0004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x0010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x0020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x0080;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x0100;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x0400;
constexpr DWORD FILE_ATTRIBUTE_COMPRESSED = 0x0800;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes = 0;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  DWORD dwReserved0 = 0;
  DWORD dwReserved1 = 0;
  char cFileName[MAX_PATH] = {};
  char cAlternateFileName[14] = {};
};

// Attributes.
DWORD GetFileAttributesA(LPCSTR path);
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);

// Search: the pattern's last name may hold * and ? (case ignored; "*.*" matches every name, "x.*" also x); a
// folder other than a drive root yields "." and ".." where they match. Entries come in name order.
// A host entry whose name is no Windows name (a backslash, a character Windows forbids, a control character, or a
// character that Windows-1252 lacks) is never listed, so that no path built from a listed name can lead out of
// the folder searched; each such host path is told once to the reporter.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// Where searches tell the host paths they left out (UTF-8); none by default. Answers the previous reporter.
using SkippedEntryReporter = void (*)(const char* hostPath);
SkippedEntryReporter SetSkippedEntryReporter(SkippedEntryReporter reporter);
// Where searches tell every host path they leave out, each time it is met (the reporter hears of each once in the
// program's life): for a caller that must know what one walk missed, such as a backup. None by default; answers the
// previous collector.
SkippedEntryReporter SetSkippedEntryCollector(SkippedEntryReporter collector);
// Whether a host name (UTF-8) can stand as a Windows name.
bool IsWindowsName(const std::string& hostName);

// Copy keeps the last-write time and the attributes. With COPY_FILE_COPY_SYMLINK a link is copied as a link.
constexpr DWORD COPY_FILE_FAIL_IF_EXISTS = 0x0001;
constexpr DWORD COPY_FILE_COPY_SYMLINK = 0x0800;
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists);
BOOL CopyFileExA(LPCSTR source, LPCSTR target, void* progress, void* data, BOOL* cancel, DWORD flags);

// Move (rename) a file or folder; without MOVEFILE_REPLACE_EXISTING an existing target fails with
// ERROR_ALREADY_EXISTS. MoveFileA copies a file to another device; a folder cannot change devices. With
// MOVEFILE_WRITE_THROUGH the move returns only once the target's folder entry is on the disk.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x0001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x0002;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x0008;
BOOL MoveFileA(LPCSTR source, LPCSTR target);
BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags);

BOOL DeleteFileA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, void* securityAttributes);
// Fails for a drive root, a folder that is not empty and the current folder (or one that holds it).
BOOL RemoveDirectoryA(LPCSTR path);

// The buffer functions answer the length copied without the terminator, or the size needed with it when the
// buffer is too small, or 0 on failure.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
// The system's temporary folder, with a trailing backslash: the user's own temporary base (specialfolders.h).
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);

// Drives: the type of a root ("C:\"; null means the current drive), the letters in use, free space.
UINT GetDriveTypeA(LPCSTR root);
DWORD GetLogicalDrives();
BOOL GetDiskFreeSpaceExA(LPCSTR folder, ULONGLONG* freeBytesForCaller, ULONGLONG* totalBytes,
                         ULONGLONG* totalFreeBytes);
