#include "platform/base/programlock.h"

#include <sys/file.h>

#include <cerrno>

#include "platform/base/cfile.h"
#include "platform/base/errors.h"

BOOL LockFileAgainstOtherPrograms(const CFile& file) {
  if (file.m_hFile == CFile::hFileNull) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  int result = 0;
  do {
    result = ::flock(file.m_hFile, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return TRUE;
  SetLastError(errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ErrorFromErrno(errno));
  return FALSE;
}
