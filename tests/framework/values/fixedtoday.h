#pragma once
// Test support: fixes today's date (at local noon, so that no time zone moves it) and the century rule the
// program sets at start-up, restoring both afterwards.

#include <ctime>

#include "framework/values/date.h"
#include "platform/base/clock.h"

inline int64_t NoonOf(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return int64_t(mktime(&tm));
}

class CFixedToday {
 public:
  CFixedToday(int year, int month, int day, int centuryRule = 2, int pivot = 2051)
      : clock_(NoonOf(year, month, day)), rule_(CPDate::CenturyRule), pivot_(CPDate::CenturyPivotYear) {
    CPDate::CenturyRule = centuryRule;
    CPDate::CenturyPivotYear = pivot;
  }
  ~CFixedToday() {
    CPDate::CenturyRule = rule_;
    CPDate::CenturyPivotYear = pivot_;
  }
  void MoveTo(int64_t seconds) { clock_.Set(seconds); }

 private:
  CClockOverride clock_;
  int rule_;
  int pivot_;
};
