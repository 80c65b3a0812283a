/*
 * Walks the directory entries that match a pattern, holding the current entry in found_ and the
 * one read ahead in next_. FindFile opens the search and fills next_ only; each FindNextFile then
 * makes that entry current and reads another, until gotLast_ ends the walk. The getters and tests
 * look at found_, so they have nothing to report before the first FindNextFile or after Close.
 * GetFilePath joins the entry's name to root_, the absolute folder that FindFile worked out.
 */
#include "framework/filesystem/pfilefind.h"

#include <cstring>

#include "framework/values/date.h"
#include "framework/filesystem/paths.h"
#include "framework/values/timeofday.h"

// During destruction the virtual CloseContext called by Close resolves to this class's own, not to
// an override in a derived class.
CPFileFind::~CPFileFind() { Close(); }

void CPFileFind::Close() {
  found_.reset();
  next_.reset();
  if (search_ && search_ != INVALID_HANDLE_VALUE) CloseContext();
  // Cleared so that a second Close, such as the destructor's, does not close the handle again.
  search_ = nullptr;
}

void CPFileFind::CloseContext() { FindClose(search_); }

bool CPFileFind::FindFile(const char* pattern, DWORD /*flags*/) {
  Close();
  next_ = std::make_unique<WIN32_FIND_DATAA>();
  gotLast_ = false;
  const char* wanted = pattern ? pattern : "*.*";
  // The pattern is copied into cFileName below and must fit there with its closing zero.
  if (std::strlen(wanted) >= sizeof next_->cFileName) {
    Close();
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  std::strcpy(next_->cFileName, wanted);
  search_ = FindFirstFileA(wanted, next_.get());
  if (search_ == INVALID_HANDLE_VALUE) {
    // Saved because closing may change the last error, and the caller is to see why the search
    // failed.
    const DWORD error = GetLastError();
    Close();
    SetLastError(error);
    return false;
  }
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(wanted, MAX_PATH, full, nullptr);
  // A return of MAX_PATH or more is the size needed, not a path that was written.
  if (length == 0 || length >= DWORD(MAX_PATH)) {
    Close();
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const CString fullPath(full);
  const int cut = std::max(fullPath.ReverseFind('\\'), fullPath.ReverseFind('/'));
  // C:\Data\*.txt gives C:\Data, and C:\*.* gives C: without a backslash; GetFilePath adds the
  // separator. Being absolute, the folder stays right if the current directory changes during the
  // walk.
  root_ = cut >= 0 ? fullPath.Left(cut) : fullPath;
  return true;
}

bool CPFileFind::FindNextFile() {
  if (!search_ || search_ == INVALID_HANDLE_VALUE || gotLast_) return false;
  if (!found_) found_ = std::make_unique<WIN32_FIND_DATAA>();
  // The old current entry becomes the buffer for the next read, so two blocks serve the whole
  // walk. With entries a and b, the first call shows a and reads b; the second shows b, finds no
  // more and sets gotLast_; the third returns false, with b still current.
  std::swap(found_, next_);
  if (!FindNextFileA(search_, next_.get())) gotLast_ = true;
  return true;
}

CString CPFileFind::GetFileName() const { return found_ ? CString(found_->cFileName) : CString(); }

CString CPFileFind::GetFilePath() const {
  CString path = root_;
  const char last = root_.IsEmpty() ? '\0' : root_[root_.GetLength() - 1];
  if (last != '\\' && last != '/') path += separator_;
  return path + GetFileName();
}

CString CPFileFind::GetFileTitle() const { return GetFileTitleOfPath(GetFileName()); }

CString CPFileFind::GetFileURL() const { return "file://" + GetFilePath(); }

DWORD CPFileFind::GetLength() const { return found_ ? found_->nFileSizeLow : 0; }

namespace {

using StampMember = FILETIME WIN32_FIND_DATAA::*;

bool CopyTime(const WIN32_FIND_DATAA* entry, StampMember member, FILETIME& time) {
  time = entry ? entry->*member : FILETIME{};
  return entry != nullptr;
}

// Date and time come from one converted stamp, so they agree around midnight; fractions of a
// second are dropped.
bool LocalDateAndTime(const WIN32_FIND_DATAA* entry, StampMember member, CPDate& date, CPTime& time) {
  if (!entry) {
    date.Clear();
    time.SetInvalid();
    return false;
  }
  FILETIME local;
  SYSTEMTIME calendar;
  FileTimeToLocalFileTime(&(entry->*member), &local);
  FileTimeToSystemTime(&local, &calendar);
  date.Set(calendar.wYear, calendar.wMonth, calendar.wDay);
  time.Set(calendar.wHour, calendar.wMinute, calendar.wSecond);
  return true;
}

}  // namespace

bool CPFileFind::GetLastWriteTime(CPDate& date, CPTime& time) const {
  return LocalDateAndTime(found_.get(), &WIN32_FIND_DATAA::ftLastWriteTime, date, time);
}

bool CPFileFind::GetLastAccessTime(CPDate& date, CPTime& time) const {
  return LocalDateAndTime(found_.get(), &WIN32_FIND_DATAA::ftLastAccessTime, date, time);
}

bool CPFileFind::GetCreationTime(CPDate& date, CPTime& time) const {
  return LocalDateAndTime(found_.get(), &WIN32_FIND_DATAA::ftCreationTime, date, time);
}

bool CPFileFind::GetLastWriteTime(FILETIME& time) const {
  return CopyTime(found_.get(), &WIN32_FIND_DATAA::ftLastWriteTime, time);
}

bool CPFileFind::GetLastAccessTime(FILETIME& time) const {
  return CopyTime(found_.get(), &WIN32_FIND_DATAA::ftLastAccessTime, time);
}

bool CPFileFind::GetCreationTime(FILETIME& time) const {
  return CopyTime(found_.get(), &WIN32_FIND_DATAA::ftCreationTime, time);
}

// One common bit is enough; a mask of several attributes does not require them all.
bool CPFileFind::MatchesMask(DWORD mask) const { return found_ && (found_->dwFileAttributes & mask) != 0; }

bool CPFileFind::IsDots() const {
  // Only folders can be dot entries. IsSubfolder relies on this to keep a tree walk from entering
  // the same folder or its parent again.
  if (!found_ || !(found_->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return std::strcmp(found_->cFileName, ".") == 0 || std::strcmp(found_->cFileName, "..") == 0;
}
