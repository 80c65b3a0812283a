#include "platform/base/systemstatus.h"

#include <sys/sysinfo.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/privateprofile.h"

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
  if (!status) return FALSE;
  struct sysinfo info {};
  if (sysinfo(&info) != 0 || info.totalram == 0) return FALSE;
  const ULONGLONG unit = info.mem_unit ? info.mem_unit : 1;
  status->ullTotalPhys = ULONGLONG(info.totalram) * unit;
  status->ullAvailPhys = (ULONGLONG(info.freeram) + ULONGLONG(info.bufferram)) * unit;
  status->dwMemoryLoad = DWORD(100 - status->ullAvailPhys * 100 / status->ullTotalPhys);
  return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  MEMORYSTATUSEX full;
  if (!GlobalMemoryStatusEx(&full)) return;
  constexpr ULONGLONG kLimit = 0xFFFFFFFFull;
  status->dwMemoryLoad = full.dwMemoryLoad;
  status->dwTotalPhys = DWORD(std::min(full.ullTotalPhys, kLimit));
  status->dwAvailPhys = DWORD(std::min(full.ullAvailPhys, kLimit));
}

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
  char windows[261] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  const std::string folder = std::string(windows) + "\\system32";
  const UINT length = UINT(folder.size());
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, folder.c_str(), length + 1);
  return length;
}
