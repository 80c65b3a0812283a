#pragma once
// File times: 100-nanosecond intervals since 1601-01-01 UTC in two 32-bit halves, and their calendar form.

#include <cstdint>

#include "platform/base/wintypes.h"

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;  // 0 = Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

// Between a file time and seconds (with the 100-ns remainder) since 1970 UTC.
FILETIME FileTimeFromUnix(int64_t seconds, int64_t nanoseconds = 0);
int64_t UnixSecondsFromFileTime(const FILETIME& time);
uint64_t FileTimeValue(const FILETIME& time);

// Local file times are shifted by the local time zone's offset at that moment.
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* calendar);
BOOL SystemTimeToFileTime(const SYSTEMTIME* calendar, FILETIME* time);
