// Calendar knowledge on top of CPDate: ISO weeks, weekday and month names, Easter and the Swedish public
// holidays with their eves.

#include "framework/values/date.h"
#include "framework/values/tokens.h"
#include "framework/values/valuestrings.h"
#include "platform/base/locale.h"

namespace {

// Weekdays count from Monday as 0, in step with GetWeekday, whose -1 for a date without a value
// matches none of these constants.
constexpr int kMonday = 0;
constexpr int kThursday = 3;
constexpr int kFriday = 4;
constexpr int kSaturday = 5;
constexpr int kSunday = 6;

CString LocaleText(LCTYPE item) {
  char buffer[128];
  // GetLocaleInfoA returns 0 on failure, also when the name does not fit the buffer; the caller
  // then gets an empty text.
  if (GetLocaleInfoA(GetUserDefaultLCID(), item, buffer, int(sizeof buffer)) <= 0) return CString();
  return CString(buffer);
}

// The day of a window that falls on a Saturday: the window's first day plus (12 - weekday) mod 7.
CPDate SaturdayFrom(int year, int month, int day) {
  CPDate first(year, month, day);
  if (!first.HasValue()) return first;
  // 20 June 2025 is a Friday, so (12 - 4) % 7 = 1 gives 21 June. Subtracting from 12 instead of 5
  // keeps the dividend positive for a Sunday.
  return first + (12 - first.GetWeekday()) % 7;
}

}  // namespace

// ---- weeks ----

int CPDate::GetWeekNumber() const {
  if (!HasValue()) return -1;
  const int firstWeekday = CPDate(year_, 1, 1).GetWeekday();
  if (firstWeekday < 0) return -1;
  // Counts the Mondays passed since the week that holds 1 January; that week is week 1 only when 1
  // January falls on Monday to Thursday. 1 January 2021, a Friday, gives (1 + 4 - 1) / 7 = 0 and
  // so takes the number of 31 December 2020, which is 53.
  const int k = (GetDayOfYear() + firstWeekday - 1) / 7;
  int week = k;
  if (firstWeekday <= kThursday) {
    week = k + 1;
  } else if (k == 0) {
    return CPDate(year_ - 1, 12, 31).GetWeekNumber();  // the last week of the previous year
  }
  if (week == 53) {
    const int nextFirstWeekday = CPDate(year_ + 1, 1, 1).GetWeekday();
    // The last days of December belong to week 1 when the next 1 January falls on Monday to
    // Thursday, as for 31 December 2018. If the next year is out of range its weekday is -1, and
    // 53 stands.
    if (nextFirstWeekday >= kMonday && nextFirstWeekday <= kThursday) week = 1;
  }
  return week;
}

CPDate CPDate::GetFirstDayOfWeek(int week, int year) {
  if (week < 1 || week > 53) return CPDate();
  // Week 1 is the week that holds 4 January.
  const CPDate fourth(year, 1, 4);
  if (!fourth.HasValue()) return fourth;
  const CPDate monday = fourth - fourth.GetWeekday() + 7 * (week - 1);
  const CPDate thursday = monday + kThursday;
  // A week belongs to the year of its Thursday, which turns down week 53 in years with 52 weeks:
  // for 2021 that Thursday would be 6 January 2022. The Monday itself may lie in the year before.
  if (!thursday.HasValue() || thursday.GetYear() != year) return CPDate();
  return monday;
}

// ---- names ----

CString CPDate::GetWeekdayName(int weekday, bool useLocale, bool abbreviated) {
  if (weekday < 0 || weekday > 6) return CString();
  if (useLocale) return LocaleText((abbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1) + LCTYPE(weekday));
  return GetToken(LoadValueString(abbreviated ? IDS_WEEKDAY_NAMES_SHORT : IDS_WEEKDAY_NAMES), weekday, '\t');
}

CString CPDate::GetMonthName(int month, bool useLocale, bool abbreviated) {
  if (month < 1 || month > 12) return CString();
  if (useLocale) return LocaleText((abbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1) + LCTYPE(month - 1));
  // The token index is the month itself, from 1, while the weekday list is read from index 0 and
  // the locale constants are offset by month - 1.
  return GetToken(LoadValueString(abbreviated ? IDS_MONTH_NAMES_SHORT : IDS_MONTH_NAMES), month, '\t');
}

// ---- Easter and holidays ----

CPDate CPDate::GetEasterSunday(int year) {
  if (year < 326 || year > 4099) return CPDate();
  // Divisions truncate toward zero and remainders take the dividend's sign, as the steps were written.
  const int c = year / 100;
  // Worked for 2025: g = 11, e = 83 % 30 = 23, p = 44, d = 4, s = 0, w = 3, z = 44 + 6 + 1 = 51,
  // which is 20 April.
  const int g = year % 19;
  int e = (c - 15) / 2 + 202 - 11 * g;
  if (c > 26) --e;
  if (c > 38) --e;
  if (c == 21 || c == 24 || c == 25 || c == 33 || c == 36 || c == 37) --e;
  e %= 30;
  int p = e + 21;
  // These two exceptions keep the full moon p, counted in days of March, no later than 49, which
  // is 18 April.
  if (e == 29) --p;
  if (e == 28 && g > 10) --p;
  const int d = (p - 19) % 7;
  const int r = (40 - c) % 4;
  const int s = r + (r > 1 ? 1 : 0) + (r == 3 ? 1 : 0);
  const int x = year % 100;
  const int w = (x + x / 4) % 7;
  // The bracket cannot be negative, as d and w are at most 6 and s at most 5, so Easter falls one
  // to seven days after the full moon.
  const int z = p + ((20 - d - s - w) % 7) + 1;
  if (z > 61) return CPDate(year, 5, z - 61);
  if (z > 31) return CPDate(year, 4, z - 31);
  return CPDate(year, 3, z);
}

CPDate CPDate::GetHolidayDate(int kind, int year) {
  const CPDate easter = GetEasterSunday(year);
  // Every kind needs an Easter date, so a year outside GetEasterSunday's limits yields no day even
  // for fixed dates.
  if (!easter.HasValue()) return CPDate();
  // Eves and following days are derived from their main day through a nested call, so a changed
  // main day moves them along. Kind 23 goes through 11 to 12.
  switch (kind) {
    case 1: return CPDate(year, 1, 6);
    case 2: return easter - 2;
    case 3: return easter - 1;
    case 4: return easter;
    case 5: return easter + 1;
    case 6: return CPDate(year, 5, 1);
    case 7: return easter + 39;
    case 8: return GetHolidayDate(9, year) - 1;
    case 9: return easter + 49;
    case 10: return GetHolidayDate(9, year) + 1;
    case 11: return GetHolidayDate(12, year) - 1;
    case 12: return SaturdayFrom(year, 6, 20);
    case 13: return SaturdayFrom(year, 10, 31);
    case 14: return CPDate(year, 12, 24);
    case 15: return CPDate(year, 12, 25);
    case 16: return GetHolidayDate(15, year) + 1;
    case 17: return CPDate(year, 12, 31);
    case 18: return CPDate(year, 1, 1);
    case 19: return easter - 3;
    case 20: return GetHolidayDate(1, year) - 1;
    case 21: return GetHolidayDate(6, year) - 1;
    case 22: return GetHolidayDate(7, year) - 1;
    case 23: return GetHolidayDate(11, year) - 1;
    case 24: return GetHolidayDate(14, year) - 1;
    case 25: return GetHolidayDate(17, year) - 1;
    case 26: return GetHolidayDate(7, year) + 1;
    case 27: return GetHolidayDate(13, year) - 1;
    case 30: return CPDate(year, 6, 6);
    case 31: return GetHolidayDate(30, year) - 1;
    default: return CPDate();  // 28, 29 and unknown kinds name no day
  }
}

// True for the kinds whose month and day are the same each year; keep this list in step with
// GetHolidayDate.
bool CPDate::IsFixedHoliday(int kind) {
  switch (kind) {
    case 1: case 6: case 14: case 15: case 16: case 17: case 18: case 20: case 21: case 24: case 25: case 30:
    case 31:
      return true;
    default:
      return false;
  }
}

bool CPDate::IsHoliday() const {
  // The range is checked again because the default range can have been switched since the date was
  // set.
  if (!valid_ || !Validate(year_, month_, day_, kRangeDefault)) return false;
  const int weekday = GetWeekday();
  const int month = month_;
  const int day = day_;
  if (weekday == kSunday) return true;
  if ((month == 1 && (day == 1 || day == 6)) || (month == 5 && day == 1) || (month == 12 && (day == 25 || day == 26)))
    return true;
  if (month == 6 && day == 6 && year_ >= 2005) return true;  // National Day, a holiday from 2005
  if (weekday == kSaturday) {
    if (month == 6 && day >= 20 && day <= 26) return true;  // Midsummer Day
    if ((month == 10 && day == 31) || (month == 11 && day <= 6)) return true;  // All Saints' Day
  }
  // Good Friday, Easter Monday, Ascension Day and Whit Monday fall between 20 March and 14 June on
  // these weekdays, so other dates are spared the Easter computation. Easter Sunday and Whit
  // Sunday were answered as Sundays.
  if (month < 3 || month > 6 || (weekday != kMonday && weekday != kThursday && weekday != kFriday)) return false;
  const CPDate easter = GetEasterSunday(year_);
  if (*this == easter - 2 || *this == easter + 1 || *this == easter + 39) return true;
  return year_ <= 2004 && *this == easter + 50;  // Whit Monday, a holiday until 2004
}

bool CPDate::IsWorkingDay(bool evesOff) const {
  if (!valid_ || IsHoliday()) return false;
  const int weekday = GetWeekday();
  if (weekday == kSaturday) return false;
  if (evesOff && month_ == 12 && (day_ == 24 || day_ == 31)) return false;
  // The Friday before a Saturday of 20 to 26 June. It is off whatever evesOff says; that flag
  // governs only 24 and 31 December.
  const bool midsummerEve = weekday == kFriday && month_ == 6 && day_ >= 19 && day_ <= 25;
  return !midsummerEve;
}
