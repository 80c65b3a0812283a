#pragma once
// The machine as the platform reports it: the memory status (physical memory, its load in per cent) and the
// system folder, the Windows folder's "system32".

#include "platform/base/wintypes.h"

struct MEMORYSTATUS {
  DWORD dwLength = sizeof(MEMORYSTATUS);
  DWORD dwMemoryLoad = 0;  // per cent of physical memory in use
  DWORD dwTotalPhys = 0;   // bytes, at most 4 GB - 1 as the 32-bit record holds them
  DWORD dwAvailPhys = 0;
};

struct MEMORYSTATUSEX {
  DWORD dwLength = sizeof(MEMORYSTATUSEX);
  DWORD dwMemoryLoad = 0;
  ULONGLONG ullTotalPhys = 0;
  ULONGLONG ullAvailPhys = 0;
};

void GlobalMemoryStatus(MEMORYSTATUS* status);
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

// As GetWindowsDirectoryA: the length copied, or the size needed (with the zero) when it does not fit.
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
