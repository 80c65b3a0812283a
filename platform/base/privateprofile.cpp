#include "platform/base/privateprofile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/base/hostfile.h"
#include "platform/base/profiletext.h"

namespace {

constexpr const char* kWindowsFolder = "C:\\WINDOWS";

// The host path of an ini file name; a name without a folder lies in the Windows folder.
bool HasFolder(LPCSTR file) { return std::strpbrk(file, "\\/:") != nullptr; }

bool IniHostPath(LPCSTR file, std::string& host) {
  if (!file || !*file) return false;
  const CString windowsPath = HasFolder(file) ? CString(file) : CString(kWindowsFolder) + "\\" + file;
  const DWORD error = WindowsPathToHost(windowsPath, host);
  if (error != ERROR_SUCCESS) SetLastError(error);
  return error == ERROR_SUCCESS;
}

// The file's contents; a missing file is empty.
bool LoadProfile(const std::string& host, CProfileText& text, bool& missing) {
  std::string bytes;
  if (!ReadHostFile(host, bytes, &missing) && !missing) {
    SetLastError(ErrorFromErrno(errno));
    return false;
  }
  text = CProfileText(bytes);
  return true;
}

// Copies a list of names, each ended by a zero, with a second zero at the end; a list cut to fit still ends in
// two zeros.
DWORD CopyNameList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  std::string list;
  for (const std::string& name : names) list.append(name).push_back('\0');
  list.push_back('\0');
  if (list.size() <= size) {
    std::memcpy(buffer, list.data(), list.size());
    return DWORD(list.size() - 1);
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = buffer[size - 1] = '\0';
  return size - 2;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  const DWORD count = DWORD(std::min<size_t>(text.size(), size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

std::string DefaultText(LPCSTR defaultText) {
  std::string text = defaultText ? defaultText : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

long long ParseProfileInt(std::string_view text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  unsigned long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) break;
    value = (value * unsigned(base) + unsigned(digit)) & 0xFFFFFFFFull;  // 32 bits, as the platform keeps it
  }
  return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

// Makes the Windows folder, where ini files without a folder of their own live.
void MakeWindowsFolder() {
  std::string windowsFolder;
  if (WindowsPathToHost(kWindowsFolder, windowsFolder) == ERROR_SUCCESS) ::mkdir(windowsFolder.c_str(), 0700);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR file) {
  if (!buffer || size == 0) return 0;
  CProfileText text;
  std::string host;
  bool missing = true;
  if (!IniHostPath(file, host) || !LoadProfile(host, text, missing)) text = CProfileText();
  if (!section) return CopyNameList(text.GetSectionNames(), buffer, size);
  if (!key) return CopyNameList(text.GetKeyNames(section), buffer, size);
  std::string value;
  if (!text.GetValue(section, key, value)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    value = DefaultText(defaultText);
  }
  return CopyText(value, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  if (!section || !key) return UINT(defaultValue);
  CProfileText text;
  std::string host;
  bool missing = true;
  std::string value;
  if (!IniHostPath(file, host) || !LoadProfile(host, text, missing) || !text.GetValue(section, key, value)) {
    return UINT(defaultValue);
  }
  return UINT(ParseProfileInt(value));
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  std::string host;
  if (!IniHostPath(file, host)) return FALSE;
  if (!section) return TRUE;
  if (!HasFolder(file)) MakeWindowsFolder();
  // The file is read again under the lock, so that a change made meanwhile by another process is kept.
  const CHostStoreLock lock(host);
  if (lock.Held()) RemoveStaleReplacements(host);
  CProfileText text;
  bool missing = false;
  if (!LoadProfile(host, text, missing)) return FALSE;
  if (!key || !value) {
    const bool removed = key ? text.DeleteKey(section, key) : text.DeleteSection(section);
    if (!removed) return TRUE;
  } else {
    // A value already stored as it stands is not written again: a start writes back most settings unchanged,
    // and each write replaces the whole file on the disk.
    std::string stored;
    if (!missing && text.GetValue(section, key, stored) && stored == value) return TRUE;
    text.SetValue(section, key, value);
  }
  if (!ReplaceHostFile(host, text.GetBytes())) {
    SetLastError(ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  const UINT length = UINT(std::strlen(kWindowsFolder));
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, kWindowsFolder, length + 1);
  return length;
}
