#pragma once
// CDataFileLock: the lock file of an open closing. While the lock file is open with sharing that denies reading to
// everybody else, and locked against other programs, no second program instance and no other user can open the
// same closing folder. The file's contents are never read or written: the open handle is the lock.

#include "platform/base/cfile.h"
#include "platform/base/cstring.h"

inline constexpr char kDataLockFileName[] = "FmLock.dat";

class CDataFileLock {
 public:
  // Opens (creating, never truncating) and locks the file at path; true at once when the lock is already held.
  // False when another opener holds the file, or it cannot be opened; the cause is in *error when given.
  bool Take(const char* path, CFileException* error = nullptr);
  void Release();
  bool IsHeld() const { return held_; }

 private:
  CFile file_;
  bool held_ = false;
};
