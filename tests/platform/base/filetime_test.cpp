#include "platform/base/filetime.h"

#include <gtest/gtest.h>

TEST(FileTime, CalendarRoundTrip) {
  struct Case {
    SYSTEMTIME calendar;
    int64_t unixSeconds;
  };
  const Case cases[] = {
      {{1970, 1, 4, 1, 0, 0, 0, 0}, 0},
      {{2024, 2, 4, 29, 12, 30, 15, 0}, 1709209815},
      {{2040, 12, 1, 31, 23, 59, 59, 0}, 2240611199},
      {{1601, 1, 1, 1, 0, 0, 0, 0}, -11644473600},
  };
  for (const Case& c : cases) {
    FILETIME time;
    ASSERT_TRUE(SystemTimeToFileTime(&c.calendar, &time));
    EXPECT_EQ(UnixSecondsFromFileTime(time), c.unixSeconds);
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&time, &back));
    EXPECT_EQ(back.wYear, c.calendar.wYear);
    EXPECT_EQ(back.wMonth, c.calendar.wMonth);
    EXPECT_EQ(back.wDay, c.calendar.wDay);
    EXPECT_EQ(back.wDayOfWeek, c.calendar.wDayOfWeek);
    EXPECT_EQ(back.wSecond, c.calendar.wSecond);
  }
  const SYSTEMTIME badDay{2023, 2, 0, 29, 0, 0, 0, 0};
  FILETIME time;
  EXPECT_FALSE(SystemTimeToFileTime(&badDay, &time));
}

TEST(FileTime, LocalTimeFollowsTheZone) {
  setenv("TZ", "Europe/Stockholm", 1);
  tzset();
  FILETIME utc = FileTimeFromUnix(1719835200);  // 2024-07-01 12:00 UTC, summer time
  FILETIME local;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  SYSTEMTIME calendar;
  ASSERT_TRUE(FileTimeToSystemTime(&local, &calendar));
  EXPECT_EQ(calendar.wHour, 14);
  FILETIME back;
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(FileTimeValue(back), FileTimeValue(utc));
}
