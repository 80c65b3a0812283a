#pragma once
// The statement tests' closing: a calendar fiscal year and the calendar year before it as the comparison year.

#include "closingdata/basebokfdata.h"
#include "framework/values/date.h"

inline void SetCalendarYears(CBaseBokfData& closing, int year) {
  closing.fiscalYearStart = CPDate(year, 1, 1);
  closing.periodEnd = CPDate(year, 12, 31);
  closing.prevFiscalYearStart = CPDate(year - 1, 1, 1);
  closing.prevPeriodEnd = CPDate(year - 1, 12, 31);
}
