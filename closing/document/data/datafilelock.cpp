#include "closing/document/data/datafilelock.h"

#include "platform/base/errors.h"
#include "platform/base/programlock.h"

namespace {

// The lock file is the closing's own: a link would make it elsewhere.
constexpr UINT kLockOpenFlags = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate |
                                CFile::shareDenyRead | CFile::osRegularFileOnly;

}  // namespace

bool CDataFileLock::Take(const char* path, CFileException* error) {
  if (held_) return true;
  if (!file_.Open(path, kLockOpenFlags, error)) return false;
  if (!LockFileAgainstOtherPrograms(file_)) {
    const DWORD code = GetLastError();
    file_.Abort();
    if (error) *error = CFileException(CFileException::OsErrorToException(LONG(code)), LONG(code), path);
    return false;
  }
  held_ = true;
  return true;
}

void CDataFileLock::Release() {
  file_.Abort();
  held_ = false;
}
