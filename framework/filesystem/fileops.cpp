#include "framework/filesystem/fileops.h"

#include "framework/filesystem/fileservices.h"
#include "framework/values/format.h"
#include "framework/messages/logsink.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/text/strutil.h"
#include "platform/base/fileapi.h"

namespace {

constexpr int kWaitRounds = 29;
constexpr DWORD kWaitMilliseconds = 500;

// The folder above the current one: the current folder without its last component.
void LeaveCurrentFolder() {
  CString current = GetCurrentDir();
  RemoveBackslash(current);
  SetCurrentDirectoryA(GetParentFolder(current));
}

// Removes the tree below a folder in folder form; files are deleted only when allowed.
bool DeleteTreeContents(const CString& folder, bool deleteFiles) {
  CPFileFind finder;
  bool ok = true;
  if (!finder.FindFile(folder + "*.*")) return true;
  while (ok && finder.FindNextFile()) {
    if (finder.IsDots()) continue;
    const CString path = finder.GetFilePath();
    if (!finder.IsSubfolder()) {
      ok = deleteFiles && DeleteFileSafe(path, true);
    } else if (!(deleteFiles ? DeleteFolderTree(path) : DeleteEmptyFolderTree(path))) {
      ok = deleteFiles && RemoveDirectoryA(path);
    }
  }
  return ok;
}

bool DeleteTree(const char* folder, bool deleteFiles) {
  CString path(folder);
  if (path.IsEmpty()) return false;
  AddBackslash(path);
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  CString withoutBackslash = path;
  RemoveBackslash(withoutBackslash);
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return deleteFiles && RemoveDirectoryA(withoutBackslash);
  if (!DeleteTreeContents(path, deleteFiles)) return false;
  CString current = GetCurrentDir();
  if (StrEqualNoCase(AddBackslash(current), path)) LeaveCurrentFolder();
  return RemoveDirectoryA(withoutBackslash);
}

}  // namespace

bool CreateFolder(const char* path) {
  CString folder(path);
  RemoveBackslash(folder);
  if (PathExists(folder)) return true;
  return CreateDirectoryA(folder, nullptr);
}

bool CreateFolderPath(const char* path) {
  CString text(path);
  text.Replace('/', '\\');
  AddBackslash(text);
  if (text.IsEmpty() || text == "\\") return false;
  const int end = text.GetLength() - 1;
  int cut = end;
  for (;;) {
    const CString candidate = text.Left(cut);
    if (PathExists(candidate)) return true;
    // A folder that another made meanwhile counts as made; a file of that name does not.
    const bool made = CreateFolder(candidate) || (GetLastError() == ERROR_ALREADY_EXISTS && PathExists(candidate));
    if (made) {
      if (cut == end) return true;
      cut = text.Find('\\', cut + 1);
      continue;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_PATH_NOT_FOUND && error != ERROR_FILE_NOT_FOUND) return false;
    if (cut == 0) return false;
    int back = cut - 1;
    while (back > 0 && text[back] != '\\' && text[back] != ':') --back;
    // A colon, the first character, or the second backslash of a UNC path: nothing further up to create.
    if (back == 0 || text[back] == ':' || (back == 1 && text[0] == '\\')) return false;
    cut = back;
  }
}

bool IsFolderEmpty(const char* folder) {
  CString path(folder);
  AddBackslash(path);
  CPFileFind finder;
  if (!finder.FindFile(path + "*.*")) return true;
  while (finder.FindNextFile()) {
    if (!finder.IsDots()) return false;
  }
  return true;
}

bool DeleteFolderTree(const char* folder) { return DeleteTree(folder, true); }

bool DeleteEmptyFolderTree(const char* folder) { return DeleteTree(folder, false); }

bool DeleteFileSafe(const char* path, bool clearReadOnly) {
  if (!FileExists(path)) return true;
  if (clearReadOnly) SetReadOnly(path, false);
  return DeleteFileA(path);
}

DWORD SetReadOnly(const char* path, bool readOnly) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
  const DWORD wanted = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
  return SetFileAttributesA(path, wanted) ? 0 : GetLastError();
}

bool DeleteFilesByMask(const char* folder, const char* mask, bool recursive) {
  CString path(folder);
  if (path.IsEmpty()) return false;
  AddBackslash(path);
  if (!PathExists(path)) return false;
  bool ok = true;
  CPFileFind finder;
  if (finder.FindFile(path + mask)) {
    while (finder.FindNextFile()) {
      if (finder.IsDots() || finder.IsSubfolder()) continue;
      const CString file = finder.GetFilePath();
      SetReadOnly(file, false);
      if (!DeleteFileA(file)) {
        WriteLogSink(Format("Can't delete file '%s', errorcode %d.", file, int(GetLastError())));
        ok = false;
      }
    }
  }
  if (recursive && finder.FindFile(path + "*.*")) {
    while (finder.FindNextFile()) {
      if (finder.IsSubfolder() && !DeleteFilesByMask(finder.GetFilePath(), mask, true)) ok = false;
    }
  }
  return ok;
}

bool WaitForFile(const char* path) {
  for (int round = 0; round < kWaitRounds; ++round) {
    if (FileExists(path)) return true;
    SleepForFile(kWaitMilliseconds);
  }
  return FileExists(path);
}
