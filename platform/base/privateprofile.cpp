#include "platform/base/privateprofile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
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

// The files read through the kept reads, each kept as it was read or last written here: a start reads some
// hundreds of values of the program's profile, and finding the file on the disk (a look-up of every folder on its
// way, a listing where the case differs) and reading it again for each would cost more than the rest of the start.
// Kept under the Windows path in full, and let go when a drive is mapped anew, so that a path read through another
// folder reads afresh.
class CProfileCache {
 public:
  // The file's text; false when it cannot be found or read.
  bool Read(LPCSTR file, CProfileText& text) {
    const std::string key = KeyOf(file);
    {
      std::lock_guard lock(mutex_);
      ForgetAfterDriveChanges();
      if (const auto it = files_.find(key); !key.empty() && it != files_.end()) {
        text = it->second;
        return true;
      }
    }
    std::string host;
    bool missing = true;
    if (!IniHostPath(file, host) || !LoadProfile(host, text, missing)) return false;
    Keep(key, text);
    return true;
  }
  // What the file holds after a write, or nothing when the write failed and the file is to be read afresh. Only
  // a file that is kept is changed here.
  void Written(LPCSTR file, const CProfileText* text) {
    const std::string key = KeyOf(file);
    std::lock_guard lock(mutex_);
    ForgetAfterDriveChanges();
    const auto it = files_.find(key);
    if (it == files_.end()) return;
    if (text) it->second = *text;
    else files_.erase(it);
  }

 private:
  static std::string KeyOf(LPCSTR file) {
    if (!file || !*file) return {};
    CString full = GetFullWindowsPath(HasFolder(file) ? CString(file) : CString(kWindowsFolder) + "\\" + file);
    if (full.IsEmpty() || full[0] == '\\') return {};  // a network path is read each time
    full.MakeUpper();
    return full.str();
  }
  void Keep(const std::string& key, const CProfileText& text) {
    if (key.empty()) return;
    std::lock_guard lock(mutex_);
    ForgetAfterDriveChanges();
    files_[key] = text;
  }
  void ForgetAfterDriveChanges() {
    const uint64_t changes = GetDriveTableChanges();
    if (changes == driveChanges_) return;
    files_.clear();
    driveChanges_ = changes;
  }

  std::mutex mutex_;
  std::map<std::string, CProfileText> files_;
  uint64_t driveChanges_ = 0;
};

CProfileCache& ProfileCache() {
  static CProfileCache cache;
  return cache;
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

namespace {

// The file's text for a read: the kept copy where asked for, else the file as it is now; empty when missing.
CProfileText ProfileTextFor(LPCSTR file, bool kept) {
  CProfileText text;
  if (kept) {
    if (!ProfileCache().Read(file, text)) text = CProfileText();
    return text;
  }
  std::string host;
  bool missing = true;
  if (!IniHostPath(file, host) || !LoadProfile(host, text, missing)) text = CProfileText();
  return text;
}

DWORD ReadProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size, LPCSTR file,
                        bool kept) {
  if (!buffer || size == 0) return 0;
  const CProfileText text = ProfileTextFor(file, kept);
  if (!section) return CopyNameList(text.GetSectionNames(), buffer, size);
  if (!key) return CopyNameList(text.GetKeyNames(section), buffer, size);
  std::string value;
  if (!text.GetValue(section, key, value)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    value = DefaultText(defaultText);
  }
  return CopyText(value, buffer, size);
}

UINT ReadProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file, bool kept) {
  if (!section || !key) return UINT(defaultValue);
  std::string value;
  if (!ProfileTextFor(file, kept).GetValue(section, key, value)) return UINT(defaultValue);
  return UINT(ParseProfileInt(value));
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                               LPCSTR file) {
  return ReadProfileString(section, key, defaultText, buffer, size, file, false);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  return ReadProfileInt(section, key, defaultValue, file, false);
}

DWORD GetKeptProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size, LPCSTR file) {
  return ReadProfileString(section, key, defaultText, buffer, size, file, true);
}

UINT GetKeptProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR file) {
  return ReadProfileInt(section, key, defaultValue, file, true);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  std::string host;
  if (!IniHostPath(file, host)) return FALSE;
  if (!section) {
    ProfileCache().Written(file, nullptr);  // the next read sees the file as it is
    return TRUE;
  }
  if (!HasFolder(file)) MakeWindowsFolder();
  // The file is read again under the lock, so that a change made meanwhile by another process is kept.
  const CHostStoreLock lock(host);
  if (lock.Held()) RemoveStaleReplacements(host);
  CProfileText text;
  bool missing = false;
  if (!LoadProfile(host, text, missing)) {
    ProfileCache().Written(file, nullptr);
    return FALSE;
  }
  ProfileCache().Written(file, &text);  // as the disk has it now, whatever another process wrote meanwhile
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
    ProfileCache().Written(file, nullptr);
    return FALSE;
  }
  ProfileCache().Written(file, &text);
  return TRUE;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) {
  const UINT length = UINT(std::strlen(kWindowsFolder));
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, kWindowsFolder, length + 1);
  return length;
}
