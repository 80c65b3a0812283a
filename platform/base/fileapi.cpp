#include "platform/base/fileapi.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/sharemodes.h"
#include "platform/base/specialfolders.h"

namespace {

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

BOOL FailErrno() { return Fail(ErrorFromErrno(errno)); }

std::string ParentOf(const std::string& host) {
  const size_t slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host.substr(0, slash);
}

// The error of a path that does not exist: the file is missing, or a folder on the way is.
DWORD MissingError(const std::string& host) {
  struct stat info;
  return stat(ParentOf(host).c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                            : ERROR_PATH_NOT_FOUND;
}

CFileIdentity IdentityOf(const struct stat& info) { return CFileIdentity{info.st_dev, info.st_ino}; }

bool IsReadOnly(const struct stat& info) { return S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR); }

// Resolves a path and reads what it names without following a final link. ERROR_SUCCESS, or the error, which
// is also set as the last error.
DWORD Lookup(LPCSTR path, std::string& host, struct stat& info) {
  DWORD error = path ? WindowsPathToHost(path, host) : ERROR_INVALID_PARAMETER;
  if (error == ERROR_SUCCESS && lstat(host.c_str(), &info) != 0) {
    error = errno == ENOENT ? MissingError(host) : ErrorFromErrno(errno);
  }
  SetLastError(error);
  return error;
}

bool IsHiddenName(std::string_view name) { return name.size() > 1 && name[0] == '.' && name != ".."; }

DWORD AttributesOf(const std::string& host, const struct stat& info, std::string_view name) {
  DWORD attributes = 0;
  if (S_ISLNK(info.st_mode)) {
    struct stat target;
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (stat(host.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(info.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else {
    attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(info)) attributes |= FILE_ATTRIBUTE_READONLY;
  }
  if (IsHiddenName(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// The creation time: the host's birth time where it keeps one, else the earlier of change and write time.
FILETIME CreationTimeOf(const std::string& host, const struct stat& info) {
  struct statx extended;
  if (statx(AT_FDCWD, host.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &extended) == 0 &&
      (extended.stx_mask & STATX_BTIME)) {
    return FileTimeFromUnix(extended.stx_btime.tv_sec, extended.stx_btime.tv_nsec);
  }
  const timespec& earlier = info.st_ctim.tv_sec < info.st_mtim.tv_sec ? info.st_ctim : info.st_mtim;
  return FileTimeFromUnix(earlier.tv_sec, earlier.tv_nsec);
}

void FillFindData(const std::string& host, const struct stat& info, std::string_view name, WIN32_FIND_DATAA& data) {
  data = WIN32_FIND_DATAA{};
  data.dwFileAttributes = AttributesOf(host, info, name);
  data.ftCreationTime = CreationTimeOf(host, info);
  data.ftLastAccessTime = FileTimeFromUnix(info.st_atim.tv_sec, info.st_atim.tv_nsec);
  data.ftLastWriteTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
  if (S_ISREG(info.st_mode)) {
    const uint64_t size = uint64_t(info.st_size);
    data.nFileSizeHigh = DWORD(size >> 32);
    data.nFileSizeLow = DWORD(size & 0xFFFFFFFFu);
  }
  const std::string ansi = Utf8ToCp1252(name);
  std::memcpy(data.cFileName, ansi.data(), std::min(ansi.size(), size_t(MAX_PATH - 1)));
}

// Wildcard match of one name, case ignored: * any run, ? any one character.
bool MatchWildcards(const char* pattern, const char* name) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern && ToUpperAnsi(*pattern) == ToUpperAnsi(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern) {
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// The platform's rules on top of plain wildcards: "x.*" also matches x, and "x." matches x without extension.
bool MatchesMask(const std::string& mask, const std::string& name) {
  if (MatchWildcards(mask.c_str(), name.c_str())) return true;
  if (mask.size() >= 2 && mask.ends_with(".*")) return MatchWildcards(mask.substr(0, mask.size() - 2).c_str(), name.c_str());
  if (mask.size() >= 2 && mask.back() == '.' && name.find('.') == std::string::npos) {
    return MatchWildcards(mask.substr(0, mask.size() - 1).c_str(), name.c_str());
  }
  return false;
}

bool HasWildcards(const std::string& mask) { return mask.find_first_of("*?") != std::string::npos; }

struct Search {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

struct SearchTable {
  std::mutex mutex;
  std::map<HANDLE, std::unique_ptr<Search>> searches;
};

SearchTable& Searches() {
  static SearchTable table;
  return table;
}

std::string UpperName(const char* name) {
  std::string upper(name);
  for (char& c : upper) c = ToUpperAnsi(c);
  return upper;
}

bool EntryOrder(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  const bool aDots = std::strcmp(a.cFileName, ".") == 0 || std::strcmp(a.cFileName, "..") == 0;
  const bool bDots = std::strcmp(b.cFileName, ".") == 0 || std::strcmp(b.cFileName, "..") == 0;
  if (aDots != bDots) return aDots;
  return UpperName(a.cFileName) < UpperName(b.cFileName);
}

std::atomic<SkippedEntryReporter> g_skippedReporter{nullptr};
std::atomic<SkippedEntryReporter> g_skippedCollector{nullptr};

// Tells a left-out host path to the reporter, once per path for the life of the process.
void ReportSkippedEntry(const std::string& hostPath) {
  if (const SkippedEntryReporter collector = g_skippedCollector.load()) collector(hostPath.c_str());
  static std::mutex mutex;
  static std::set<std::string> reported;
  {
    std::lock_guard lock(mutex);
    if (!reported.insert(hostPath).second) return;
  }
  if (const SkippedEntryReporter reporter = g_skippedReporter.load()) reporter(hostPath.c_str());
}

// The entries of a host folder that match the mask.
DWORD ListFolder(const std::string& folder, const std::string& mask, bool withDots, std::vector<WIN32_FIND_DATAA>& out) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return ErrorFromErrno(errno);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const bool dots = name == "." || name == "..";
    if (!dots && !IsWindowsName(name)) {
      ReportSkippedEntry(folder + "/" + name);
      continue;
    }
    if ((dots && !withDots) || !MatchesMask(mask, Utf8ToCp1252(name))) continue;
    const std::string host = name == ".." ? ParentOf(folder) : (dots ? folder : folder + "/" + name);
    struct stat info;
    if (lstat(host.c_str(), &info) != 0) continue;
    out.emplace_back();
    FillFindData(host, info, name, out.back());
  }
  closedir(dir);
  std::sort(out.begin(), out.end(), EntryOrder);
  return out.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

DWORD FindEntries(LPCSTR pattern, std::vector<WIN32_FIND_DATAA>& entries) {
  const CString full = GetFullWindowsPath(pattern);
  if (full.IsEmpty()) return ERROR_PATH_NOT_FOUND;
  if (full[0] == '\\') return ERROR_BAD_NETPATH;
  const int cut = full.ReverseFind('\\');
  const CString folder = full.Left(cut + 1);
  const std::string mask = full.Mid(cut + 1).str();
  if (mask.empty()) return ERROR_FILE_NOT_FOUND;
  if (mask.find_first_of("<>:\"|") != std::string::npos) return ERROR_INVALID_NAME;
  std::string hostFolder;
  if (const DWORD error = WindowsPathToHost(folder, hostFolder); error != ERROR_SUCCESS) return error;
  struct stat info;
  if (stat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ERROR_PATH_NOT_FOUND;
  if (HasWildcards(mask)) return ListFolder(hostFolder, mask, folder.GetLength() > 3, entries);
  std::string host;
  if (const DWORD error = WindowsPathToHost(full, host); error != ERROR_SUCCESS) return error;
  if (lstat(host.c_str(), &info) != 0) return ERROR_FILE_NOT_FOUND;
  entries.emplace_back();
  FillFindData(host, info, host.substr(host.find_last_of('/') + 1), entries.back());
  return ERROR_SUCCESS;
}

// Removes an existing target before a copy or a move replaces it, as the platform allows: never a folder, a
// read-only file or one that is open.
DWORD ClearTarget(const std::string& host, const struct stat& info) {
  if (S_ISDIR(info.st_mode) || IsReadOnly(info)) return ERROR_ACCESS_DENIED;
  if (CheckShareAccess(IdentityOf(info), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE) != ERROR_SUCCESS) {
    return ERROR_SHARING_VIOLATION;
  }
  return unlink(host.c_str()) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno);
}

DWORD CopyLink(const std::string& source, const std::string& target) {
  std::string linkText(4096, '\0');
  const ssize_t length = readlink(source.c_str(), linkText.data(), linkText.size() - 1);
  if (length < 0) return ErrorFromErrno(errno);
  linkText.resize(size_t(length));
  return symlink(linkText.c_str(), target.c_str()) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno);
}

DWORD CopyContents(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = read(from, buffer.data(), buffer.size());
    if (got == 0) return ERROR_SUCCESS;
    if (got < 0) {
      if (errno == EINTR) continue;
      return ErrorFromErrno(errno);
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(to, buffer.data() + done, size_t(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return put == 0 ? ERROR_DISK_FULL : ErrorFromErrno(errno);
      done += put;
    }
  }
}

// Copies a regular file to a new target with its mode and times; a failed copy leaves no target.
DWORD CopyRegularFile(const std::string& source, const struct stat& sourceInfo, const std::string& target) {
  const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return ErrorFromErrno(errno);
  const int to = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (to < 0) {
    const DWORD error = ErrorFromErrno(errno);
    close(from);
    return error;
  }
  DWORD error = CopyContents(from, to);
  if (error == ERROR_SUCCESS && fchmod(to, sourceInfo.st_mode & 07777) != 0) error = ErrorFromErrno(errno);
  const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
  if (error == ERROR_SUCCESS && futimens(to, times) != 0) error = ErrorFromErrno(errno);
  // The copy reaches the disk before anyone renames it over an old file, so that a crash never leaves an empty one.
  if (error == ERROR_SUCCESS && fsync(to) != 0) error = ErrorFromErrno(errno);
  if (close(to) != 0 && error == ERROR_SUCCESS) error = ErrorFromErrno(errno);
  close(from);
  if (error != ERROR_SUCCESS) unlink(target.c_str());
  return error;
}

DWORD CopyEntry(LPCSTR source, LPCSTR target, DWORD flags) {
  std::string sourceHost;
  std::string targetHost;
  struct stat sourceInfo;
  if (const DWORD error = Lookup(source, sourceHost, sourceInfo); error != ERROR_SUCCESS) return error;
  const bool copyLink = S_ISLNK(sourceInfo.st_mode) && (flags & COPY_FILE_COPY_SYMLINK);
  if (!copyLink && stat(sourceHost.c_str(), &sourceInfo) != 0) return ErrorFromErrno(errno);
  if (!copyLink && !S_ISREG(sourceInfo.st_mode)) return ERROR_ACCESS_DENIED;
  if (CheckShareAccess(IdentityOf(sourceInfo), GENERIC_READ, FILE_SHARE_READ) != ERROR_SUCCESS) {
    return ERROR_SHARING_VIOLATION;
  }
  struct stat targetInfo;
  const DWORD targetState = Lookup(target, targetHost, targetInfo);
  if (targetState == ERROR_SUCCESS) {
    if (flags & COPY_FILE_FAIL_IF_EXISTS) return ERROR_FILE_EXISTS;
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) return ERROR_SHARING_VIOLATION;
    if (const DWORD error = ClearTarget(targetHost, targetInfo); error != ERROR_SUCCESS) return error;
  } else if (targetState != ERROR_FILE_NOT_FOUND) {
    return targetState;
  }
  return copyLink ? CopyLink(sourceHost, targetHost) : CopyRegularFile(sourceHost, sourceInfo, targetHost);
}

// The host path under the name as given, so that a move may change only the case of a name.
std::string LiteralTarget(const std::string& resolved, LPCSTR target) {
  const CString full = GetFullWindowsPath(target);
  CString name = full;
  while (name.GetLength() > 3 && name[name.GetLength() - 1] == '\\') name = name.Left(name.GetLength() - 1);
  name = name.Mid(name.ReverseFind('\\') + 1);
  return ParentOf(resolved) + "/" + Cp1252ToUtf8(name.view());
}

// A rename reaches the disk only with the folder that holds the new name.
DWORD SyncFolderOf(const std::string& hostPath) {
  const int folder = open(ParentOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return ErrorFromErrno(errno);
  const int synced = fsync(folder);
  const int error = errno;
  close(folder);
  return synced == 0 ? ERROR_SUCCESS : ErrorFromErrno(error);
}

DWORD MoveEntry(LPCSTR source, LPCSTR target, DWORD flags) {
  std::string sourceHost;
  std::string targetHost;
  struct stat sourceInfo;
  if (const DWORD error = Lookup(source, sourceHost, sourceInfo); error != ERROR_SUCCESS) return error;
  if (CheckShareAccess(IdentityOf(sourceInfo), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE) != ERROR_SUCCESS) {
    return ERROR_SHARING_VIOLATION;
  }
  struct stat targetInfo;
  const DWORD targetState = Lookup(target, targetHost, targetInfo);
  bool replace = false;
  if (targetState == ERROR_SUCCESS) {
    if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) {
      targetHost = LiteralTarget(targetHost, target);
      replace = true;
    } else if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      return ERROR_ALREADY_EXISTS;
    } else if (S_ISDIR(targetInfo.st_mode) || IsReadOnly(targetInfo)) {
      return ERROR_ACCESS_DENIED;
    } else if (CheckShareAccess(IdentityOf(targetInfo), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE) != ERROR_SUCCESS) {
      return ERROR_SHARING_VIOLATION;
    } else {
      replace = true;
    }
  } else if (targetState != ERROR_FILE_NOT_FOUND) {
    return targetState;
  }
  const int moved = replace ? rename(sourceHost.c_str(), targetHost.c_str())
                            : renameat2(AT_FDCWD, sourceHost.c_str(), AT_FDCWD, targetHost.c_str(), RENAME_NOREPLACE);
  if (moved == 0) return (flags & MOVEFILE_WRITE_THROUGH) ? SyncFolderOf(targetHost) : ERROR_SUCCESS;
  if (errno == EEXIST) return ERROR_ALREADY_EXISTS;
  if (errno != EXDEV) return ErrorFromErrno(errno);
  if (!(flags & MOVEFILE_COPY_ALLOWED) || !(S_ISREG(sourceInfo.st_mode) || S_ISLNK(sourceInfo.st_mode))) {
    return ERROR_NOT_SAME_DEVICE;
  }
  if (replace && unlink(targetHost.c_str()) != 0) return ErrorFromErrno(errno);
  const DWORD copied = S_ISLNK(sourceInfo.st_mode) ? CopyLink(sourceHost, targetHost)
                                                   : CopyRegularFile(sourceHost, sourceInfo, targetHost);
  if (copied != ERROR_SUCCESS) return copied;
  return unlink(sourceHost.c_str()) == 0 ? ERROR_SUCCESS : ErrorFromErrno(errno);
}

BOOL Result(DWORD error) {
  SetLastError(error);
  return error == ERROR_SUCCESS ? TRUE : FALSE;
}

DWORD CopyOut(const CString& text, DWORD bufferLength, LPSTR buffer) {
  const DWORD length = DWORD(text.GetLength());
  if (!buffer || bufferLength <= length) return length + 1;
  std::memcpy(buffer, text.c_str(), size_t(length) + 1);
  return length;
}

bool IsDriveRoot(const CString& full) { return full.GetLength() == 3 && full[1] == ':'; }


CString WithoutTrailingBackslash(CString path) {
  while (path.GetLength() > 3 && path[path.GetLength() - 1] == '\\') path = path.Left(path.GetLength() - 1);
  return path;
}

// A drive's root always exists where the system was made, but the host folder of a drive may not exist yet (a
// fresh account has no ~/.local/share). When the folder to create lies right below such a root, the root's host
// folder is made first, private to the user as the desktop makes its own folders.
bool MakeMissingDriveRoot(LPCSTR path) {
  const CString full = WithoutTrailingBackslash(GetFullWindowsPath(path));
  const int slash = full.ReverseFind('\\');
  if (slash != 2 || full.GetLength() < 4 || full[1] != ':') return false;
  std::string root;
  if (WindowsPathToHost(full.Left(3), root) != ERROR_SUCCESS) return false;
  std::error_code failed;
  if (std::filesystem::exists(root, failed)) return false;
  if (!std::filesystem::create_directories(root, failed)) return false;
  chmod(root.c_str(), 0700);
  return true;
}

}  // namespace

SkippedEntryReporter SetSkippedEntryReporter(SkippedEntryReporter reporter) {
  return g_skippedReporter.exchange(reporter);
}

SkippedEntryReporter SetSkippedEntryCollector(SkippedEntryReporter collector) {
  return g_skippedCollector.exchange(collector);
}

bool IsWindowsName(const std::string& hostName) {
  if (hostName.empty() || hostName == "." || hostName == "..") return false;
  // A character that Windows-1252 lacks, or a malformed sequence, converts to '?', which is refused below.
  const std::string ansi = Utf8ToCp1252(hostName);
  return std::none_of(ansi.begin(), ansi.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
}

DWORD GetFileAttributesA(LPCSTR path) {
  std::string host;
  struct stat info;
  if (Lookup(path, host, info) != ERROR_SUCCESS) return INVALID_FILE_ATTRIBUTES;
  return AttributesOf(host, info, host.substr(host.find_last_of('/') + 1));
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  std::string host;
  struct stat info;
  if (Lookup(path, host, info) != ERROR_SUCCESS) return FALSE;
  if (!S_ISREG(info.st_mode)) return TRUE;  // links and folders keep no read-only state
  mode_t mode = info.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (mode == (info.st_mode & 07777)) return TRUE;
  return chmod(host.c_str(), mode) == 0 ? TRUE : FailErrno();
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  auto search = std::make_unique<Search>();
  const DWORD error = pattern && data ? FindEntries(pattern, search->entries) : ERROR_INVALID_PARAMETER;
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  *data = search->entries[search->next++];
  HANDLE handle = search.get();
  SearchTable& table = Searches();
  std::lock_guard lock(table.mutex);
  table.searches[handle] = std::move(search);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data) {
  SearchTable& table = Searches();
  std::lock_guard lock(table.mutex);
  const auto it = table.searches.find(handle);
  if (it == table.searches.end() || !data) return Fail(ERROR_INVALID_HANDLE);
  Search& search = *it->second;
  if (search.next >= search.entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *data = search.entries[search.next++];
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  SearchTable& table = Searches();
  std::lock_guard lock(table.mutex);
  return table.searches.erase(handle) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists) {
  return Result(CopyEntry(source, target, failIfExists ? COPY_FILE_FAIL_IF_EXISTS : 0));
}

BOOL CopyFileExA(LPCSTR source, LPCSTR target, void* /*progress*/, void* /*data*/, BOOL* cancel, DWORD flags) {
  if (cancel && *cancel) return Fail(ERROR_CANCELLED);
  return Result(CopyEntry(source, target, flags));
}

BOOL MoveFileA(LPCSTR source, LPCSTR target) { return MoveFileExA(source, target, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags) { return Result(MoveEntry(source, target, flags)); }

BOOL DeleteFileA(LPCSTR path) {
  std::string host;
  struct stat info;
  if (Lookup(path, host, info) != ERROR_SUCCESS) return FALSE;
  if (S_ISDIR(info.st_mode) || IsReadOnly(info)) return Fail(ERROR_ACCESS_DENIED);
  if (CheckShareAccess(IdentityOf(info), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE) != ERROR_SUCCESS) {
    return Fail(ERROR_SHARING_VIOLATION);
  }
  return unlink(host.c_str()) == 0 ? TRUE : FailErrno();
}

BOOL CreateDirectoryA(LPCSTR path, void* /*securityAttributes*/) {
  std::string host;
  struct stat info;
  DWORD state = Lookup(path, host, info);
  if (state == ERROR_SUCCESS) return Fail(ERROR_ALREADY_EXISTS);
  if (state == ERROR_PATH_NOT_FOUND && MakeMissingDriveRoot(path)) state = Lookup(path, host, info);
  if (state != ERROR_FILE_NOT_FOUND) return FALSE;
  return mkdir(host.c_str(), 0777) == 0 ? TRUE : FailErrno();
}

BOOL RemoveDirectoryA(LPCSTR path) {
  const CString full = WithoutTrailingBackslash(GetFullWindowsPath(path));
  if (IsDriveRoot(full)) return Fail(ERROR_ACCESS_DENIED);
  const CString current = GetCurrentWindowsFolder();
  if (current.CompareNoCase(full) == 0 || CString(current.Left(full.GetLength() + 1)).CompareNoCase(full + "\\") == 0) {
    return Fail(ERROR_SHARING_VIOLATION);
  }
  std::string host;
  struct stat info;
  if (Lookup(full, host, info) != ERROR_SUCCESS) return FALSE;
  if (S_ISLNK(info.st_mode)) {
    struct stat target;
    if (stat(host.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return Fail(ERROR_DIRECTORY);
    return unlink(host.c_str()) == 0 ? TRUE : FailErrno();
  }
  if (!S_ISDIR(info.st_mode)) return Fail(ERROR_DIRECTORY);
  return rmdir(host.c_str()) == 0 ? TRUE : FailErrno();
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  return CopyOut(GetCurrentWindowsFolder(), bufferLength, buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return FALSE;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_DIRECTORY);
  SetCurrentWindowsFolder(GetFullWindowsPath(path));
  return TRUE;
}

DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  const CString full = GetFullWindowsPath(path);
  if (full.IsEmpty()) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  const DWORD length = CopyOut(full, bufferLength, buffer);
  if (filePart && length == DWORD(full.GetLength())) {
    const int cut = full.ReverseFind('\\');
    *filePart = cut + 1 < full.GetLength() ? buffer + cut + 1 : nullptr;
  }
  return length;
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  const std::string base = GetTempBase();
  CString folder = base.empty() ? CString() : HostPathToWindows(base);
  if (folder.IsEmpty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return CopyOut(folder, bufferLength, buffer);
}

UINT GetDriveTypeA(LPCSTR root) {
  const CString full = GetFullWindowsPath(root ? root : "\\");
  if (full.GetLength() < 2 || full[1] != ':') return DRIVE_NO_ROOT_DIR;
  CDriveMapping mapping;
  if (!GetDriveMapping(full[0], mapping)) return DRIVE_NO_ROOT_DIR;
  struct stat info;
  if (stat(mapping.hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DRIVE_NO_ROOT_DIR;
  return mapping.driveType;
}

DWORD GetLogicalDrives() {
  DWORD mask = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    CDriveMapping mapping;
    if (GetDriveMapping(letter, mapping)) mask |= DWORD(1) << (letter - 'A');
  }
  return mask;
}

BOOL GetDiskFreeSpaceExA(LPCSTR folder, ULONGLONG* freeBytesForCaller, ULONGLONG* totalBytes,
                         ULONGLONG* totalFreeBytes) {
  const CString full = GetFullWindowsPath(folder ? folder : "\\");
  CDriveMapping mapping;
  if (full.GetLength() < 2 || full[1] != ':' || !GetDriveMapping(full[0], mapping)) return Fail(ERROR_PATH_NOT_FOUND);
  ULONGLONG available = 0;
  ULONGLONG total = 0;
  ULONGLONG free = 0;
  if (mapping.fixedFreeBytes >= 0) {
    available = free = total = ULONGLONG(mapping.fixedFreeBytes);
  } else {
    std::string host;
    struct stat info;
    if (Lookup(full, host, info) != ERROR_SUCCESS) return FALSE;
    struct statvfs space;
    if (statvfs(host.c_str(), &space) != 0) return FailErrno();
    available = ULONGLONG(space.f_bavail) * space.f_frsize;
    total = ULONGLONG(space.f_blocks) * space.f_frsize;
    free = ULONGLONG(space.f_bfree) * space.f_frsize;
  }
  if (freeBytesForCaller) *freeBytesForCaller = available;
  if (totalBytes) *totalBytes = total;
  if (totalFreeBytes) *totalFreeBytes = free;
  return TRUE;
}
