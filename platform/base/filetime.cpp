#include "platform/base/filetime.h"

#include <ctime>

#include "platform/base/clock.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;

FILETIME FromValue(uint64_t value) { return FILETIME{DWORD(value & 0xFFFFFFFFu), DWORD(value >> 32)}; }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

// The local time zone's offset from UTC, in seconds, at a moment.
int64_t LocalOffset(int64_t unixSeconds) {
  std::tm local{};
  if (!LocalTime64(unixSeconds, local)) return 0;
  return local.tm_gmtoff;
}

}  // namespace

uint64_t FileTimeValue(const FILETIME& time) { return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

FILETIME FileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  const int64_t ticks = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
  return FromValue(ticks < 0 ? 0 : uint64_t(ticks));
}

int64_t UnixSecondsFromFileTime(const FILETIME& time) {
  return int64_t(FileTimeValue(time) / kTicksPerSecond) - kSecondsFrom1601To1970;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) return FALSE;
  const int64_t shifted = int64_t(FileTimeValue(*utc)) + LocalOffset(UnixSecondsFromFileTime(*utc)) * kTicksPerSecond;
  if (shifted < 0) return FALSE;
  *local = FromValue(uint64_t(shifted));
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
  if (!local || !utc) return FALSE;
  const int64_t localSeconds = UnixSecondsFromFileTime(*local);
  // The offset is taken at the UTC moment, found from the local moment's own offset first.
  const int64_t offset = LocalOffset(localSeconds - LocalOffset(localSeconds));
  const int64_t shifted = int64_t(FileTimeValue(*local)) - offset * kTicksPerSecond;
  if (shifted < 0) return FALSE;
  *utc = FromValue(uint64_t(shifted));
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* calendar) {
  if (!time || !calendar) return FALSE;
  const uint64_t value = FileTimeValue(*time);
  if (value > uint64_t(INT64_MAX)) return FALSE;
  const int64_t seconds = int64_t(value / kTicksPerSecond) - kSecondsFrom1601To1970;
  std::tm tm{};
  if (!UtcTime64(seconds, tm)) return FALSE;
  calendar->wYear = WORD(tm.tm_year + 1900);
  calendar->wMonth = WORD(tm.tm_mon + 1);
  calendar->wDayOfWeek = WORD(tm.tm_wday);
  calendar->wDay = WORD(tm.tm_mday);
  calendar->wHour = WORD(tm.tm_hour);
  calendar->wMinute = WORD(tm.tm_min);
  calendar->wSecond = WORD(tm.tm_sec);
  calendar->wMilliseconds = WORD((value % kTicksPerSecond) / 10'000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* calendar, FILETIME* time) {
  if (!calendar || !time) return FALSE;
  const SYSTEMTIME& c = *calendar;
  if (c.wYear < 1601 || c.wMonth < 1 || c.wMonth > 12 || c.wDay < 1 || c.wHour > 23 || c.wMinute > 59 ||
      c.wSecond > 59 || c.wMilliseconds > 999) {
    return FALSE;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (c.wYear % 4 == 0 && c.wYear % 100 != 0) || c.wYear % 400 == 0;
  if (c.wDay > kDays[c.wMonth - 1] + (c.wMonth == 2 && leap ? 1 : 0)) return FALSE;
  const int64_t seconds = DaysFromCivil(c.wYear, c.wMonth, c.wDay) * 86400 + c.wHour * 3600 + c.wMinute * 60 + c.wSecond;
  *time = FileTimeFromUnix(seconds, int64_t(c.wMilliseconds) * 1'000'000);
  return TRUE;
}
