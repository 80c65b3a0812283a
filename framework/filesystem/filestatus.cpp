#include "framework/filesystem/filestatus.h"

#include <ctime>

#include "framework/values/textutil.h"
#include "platform/base/cfile.h"
#include "platform/base/clock.h"

namespace {

// Sets a stamp from a moment, in local time; false when the moment has no valid local date and time.
bool SetLocal(CPDateTime& stamp, int64_t seconds) {
  std::tm local{};
  return LocalTime64(seconds, local) &&
         stamp.Set(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

bool GetFileStatus(const char* path, CPFileStatus& status) {
  CFileStatus fileStatus;
  const bool ok = CFile::GetStatus(path, fileStatus) && SetLocal(status.created, fileStatus.m_ctime) &&
                  SetLocal(status.modified, fileStatus.m_mtime) && SetLocal(status.accessed, fileStatus.m_atime);
  if (!ok) {
    status.size = 0;
    status.attribute = 0;
    status.fullName[0] = '\0';
    return false;
  }
  // The whole size: the low 32 bits alone would make a file of 2 GB or more look negative.
  status.size = int64_t(fileStatus.m_size);
  status.attribute = BYTE(fileStatus.m_attribute & 0x7F);
  StrCopyN(status.fullName, fileStatus.m_szFullName, int(sizeof status.fullName));
  return true;
}
