/*
 * Holds a calendar date and does its parsing, formatting, arithmetic and comparison, together with
 * a variant that can also be null. Set and ParseText check the parts with Validate before storing
 * them, and day arithmetic turns the date into a running day number and back. The static settings
 * SqlRangeMode, CenturyRule, CenturyPivotYear and ShortInputAllowed are shared by all dates, so
 * switching one changes how existing dates behave. Clearing a date leaves its year, month and day
 * in place; code must therefore look at valid_ before it uses them.
 */
#include "framework/values/date.h"

#include <climits>
#include <cstring>

#include "framework/values/ordering.h"
#include "framework/values/typetext.h"
#include "platform/base/clock.h"

namespace {

constexpr int kMonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// The last day number of the Julian calendar (1582-10-04); the next one is 1582-10-15.
constexpr int kLastJulianDayNumber = 577737;
// The ten dates skipped when the calendar changed; taking them out makes 1582-10-15 number 577738,
// directly after 1582-10-04.
constexpr int kCalendarGap = 10;

// The month must be 1 to 12, as it indexes the table unchecked.
int MonthLength(int year, int month) { return kMonthDays[IsLeapYear(year) ? 1 : 0][month - 1]; }

struct YearRange {
  int first;
  int last;
};

YearRange RangeOf(int range) {
  constexpr YearRange kSql = {1900, 2078};
  constexpr YearRange kFull = {100, 9999};
  // The default range is resolved at each call, so a date accepted earlier can fall outside it
  // after SqlRangeMode changes.
  if (range == CPDate::kRangeDefault) return CPDate::SqlRangeMode ? kSql : kFull;
  return range == CPDate::kRangeSql ? kSql : kFull;
}

// Completes a two-digit year by the century rule; false for an unknown rule.
bool CompleteYear(int twoDigits, int month, int day, const std::tm& now, int& year) {
  // The two digits are first placed in the current century: in 2024, 30 becomes 2030. The rules
  // then decide whether to go back 100 years.
  const int todayYear = now.tm_year + 1900;
  year = twoDigits + 100 * (todayYear / 100);
  switch (CPDate::CenturyRule) {
    case 0:
      return true;
    case 1: {
      const int todayMonth = now.tm_mon + 1;
      // Rule 1 lets no date lie after today. On 2024-05-10, 24-05-10 stays in 2024 while 24-05-11
      // becomes 1924.
      const bool afterToday = year != todayYear   ? year > todayYear
                              : month != todayMonth ? month > todayMonth
                                                    : day > now.tm_mday;
      if (afterToday) year -= 100;
      return true;
    }
    case 2:
      // With a pivot of 2050 and a clock in this century, 49 gives 2049 and 50 gives 1950.
      if (year >= CPDate::CenturyPivotYear) year -= 100;
      return true;
    default:
      return false;
  }
}

}  // namespace

// 1500 is a leap year here, 1700 is not.
bool IsLeapYear(int year) {
  // Julian rule up to 1581, Gregorian from then on.
  return year % 4 == 0 && (year <= 1581 || year % 100 != 0 || year % 400 == 0);
}

bool GetClockNow(std::tm& out, bool utc) {
  const int64_t now = GetCurrentTime64();
  return utc ? UtcTime64(now, out) : LocalTime64(now, out);
}

// ---- construction and state ----

CPDate::CPDate(const CPDate& other) : CPTypeInfo(other), CPFormatBaseClass(other) { CopyFrom(other); }

CPDate::CPDate(int year, int month, int day) { Set(year, month, day, kRangeDefault); }

CPDate::CPDate(const char* text) { Parse(text, -1, kRangeDefault); }

CPDate::~CPDate() = default;

// The null state is dropped on purpose, since a plain copy is either valid or not; CPDateEx
// restores it after calling this. The parts of an invalid source are not copied.
void CPDate::CopyFrom(const CPDate& other) {
  if (other.valid_) {
    year_ = other.year_;
    month_ = other.month_;
    day_ = other.day_;
  }
  valid_ = other.valid_;
  null_ = 0;
}

CPDate& CPDate::operator=(const CPDate& other) {
  // The entry text of this date is left as it was.
  CopyFrom(other);
  OnChanged();
  return *this;
}

void CPDate::Clear(bool clearText) {
  valid_ = 0;
  null_ = 0;
  if (clearText) inputText_.Empty();
  OnChanged();
}

// Does not call OnChanged; callers do that once they have settled that the null state stands.
void CPDate::MakeNull() {
  valid_ = 0;
  null_ = 1;
}

bool CPDate::Validate(int year, int month, int day, int range) {
  // The month is tested first because MonthLength relies on it.
  if (month < 1 || month > 12) return false;
  const YearRange years = RangeOf(range);
  if (year < years.first || year > years.last) return false;
  return day >= 1 && day <= MonthLength(year, month);
}

bool CPDate::Set(int year, int month, int day, int range) {
  inputText_.Empty();
  if (year < 100 || !Validate(year, month, day, range)) {
    // A failed Set does not keep the previous date; it leaves the object invalid.
    Clear(true);
    return false;
  }
  year_ = int16_t(year);
  month_ = uint8_t(month);
  day_ = uint8_t(day);
  valid_ = 1;
  null_ = 0;
  OnChanged();
  return true;
}

bool CPDate::SetDate(const CPDate& other) { return Set(other.year_, other.month_, other.day_, kRangeDefault); }

// A clock outside the years the program trusts it for is taken for a clock that was never set: the date
// holds the day before the clock's epoch, stays invalid, and the caller learns that today is unknown.
bool CPDate::SetToday() {
  constexpr int kFirstClockYear = 1970;
  constexpr int kLastClockYear = 2035;
  inputText_.Empty();
  std::tm now{};
  const bool read = GetClockNow(now);
  const int year = now.tm_year + 1900;
  if (!read || year < kFirstClockYear || year > kLastClockYear) {
    year_ = int16_t(kFirstClockYear - 1);
    month_ = 12;
    day_ = 31;
    Clear(true);
    return false;
  }
  return Set(year, now.tm_mon + 1, now.tm_mday, kRangeDefault);
}

CPDate CPDate::Today() {
  CPDate today;
  today.SetToday();
  return today;
}

// ---- parsing ----

bool CPDate::Parse(const char* text, int length, int range) {
  return ParseText(ShortInputAllowed, text, length, range);
}

bool CPDate::Parse(const CString& text, int range) { return ParseText(ShortInputAllowed, text, -1, range); }

bool CPDate::ParseNoDefault(const char* text, int length, int range) { return ParseText(false, text, length, range); }

bool CPDate::ParseNoDefault(const CString& text, int range) { return ParseText(false, text, -1, range); }

// Accepts YYYYMMDD and YYMMDD, plain or with two separators, and with shortForms also MMDD and MDD
// in the current year. Anything else leaves the date invalid but keeps the entry, so that
// GetEntryText can show it again.
bool CPDate::ParseText(bool shortForms, const char* text, int length, int range) {
  if (!text) {
    Clear(false);
    return false;
  }
  const int available = int(strlen(text));
  if (length < 0 || length > available) length = available;
  inputText_ = CString(text, length);
  const auto reject = [this] {
    Clear(false);
    return false;
  };
  // This limit also keeps the digits within their array of 11.
  if (length > 10) return reject();

  char digits[11];
  int digitCount = 0;
  int separators[2];
  int separatorCount = 0;
  for (int i = 0; i < length; ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      digits[digitCount++] = ch;
    } else if ((ch == '-' || ch == '/') && separatorCount < 2) {
      separators[separatorCount++] = i;
    } else {
      return reject();
    }
  }
  // Month and day after separators must have exactly two digits each.
  if (separatorCount == 1) return reject();
  // In "2024-05-31" the separators stand at 4 and 7 and the length is 10, which satisfies both
  // conditions.
  if (separatorCount == 2 && (separators[1] != separators[0] + 3 || separators[1] != length - 3)) return reject();

  if (digitCount == 0) {
    // Only an empty text gets this far without digits. The null state is set first so that IsValid
    // can judge it; for a plain date, reject takes it back.
    MakeNull();
    if (!IsValid()) return reject();  // only a CPDateEx may be empty
    OnChanged();
    return true;
  }
  const bool shortCount = shortForms && (digitCount == 3 || digitCount == 4);
  if (digitCount != 6 && digitCount != 8 && !shortCount) return reject();

  std::tm now{};
  if (!GetClockNow(now)) return reject();
  // Day and month are read from the end, so one piece of code serves every length: "531" gives day
  // 31 and month 5.
  const int day = ReadDigits(digits + digitCount - 2, 2);
  const int monthDigits = digitCount == 3 ? 1 : 2;
  const int month = ReadDigits(digits + digitCount - 2 - monthDigits, monthDigits);
  int year = now.tm_year + 1900;
  if (digitCount == 8) {
    year = ReadDigits(digits, 4);
  } else if (digitCount == 6 && !CompleteYear(ReadDigits(digits, 2), month, day, now, year)) {
    return reject();
  }
  // The old parts are overwritten only after the new ones have passed.
  if (!Validate(year, month, day, range)) return reject();

  inputText_.Empty();
  year_ = int16_t(year);
  month_ = uint8_t(month);
  day_ = uint8_t(day);
  valid_ = 1;
  null_ = 0;
  OnChanged();
  return true;
}

// ---- text ----

CString CPDate::GetText(int style, char separator) const {
  if (!valid_) return CString();
  CString text;
  // Styles 2 and 3 write the whole year; style 0 does so only for another century than today's. In
  // 2024 it gives 1999-05-31 but 24-05-31. Other styles write two digits.
  const bool fullYear = style == 2 || style == 3 || (style == 0 && year_ / 100 != GetCurrentCentury());
  if (fullYear) {
    AppendDigits(text, year_);
  } else {
    AppendDigits(text, year_ % 100, 2);
  }
  if (separator) text += separator;
  AppendDigits(text, month_, 2);
  if (separator) text += separator;
  AppendDigits(text, day_, 2);
  return text;
}

CString CPDate::GetTextFullYear(char separator) const {
  // The qualified call bypasses the override in CPDateEx.
  return valid_ ? CPDate::GetText(3, separator) : CString();
}

CString CPDate::GetEntryText() const {
  if (valid_ || null_) return GetText(2, '-');
  // "#" marks an invalid date for which no entry was kept.
  return inputText_.IsEmpty() ? CString("#") : inputText_;
}

CString CPDate::GetSQLText() const {
  if (!valid_) return CString("NULL");
  return "'" + CPDate::GetText(3, 0) + "'";
}

CString CPDate::Format(const char* spec, int specLength, char letter, char prefix) const {
  if (letter != 'D' || specLength > 4) return kFormatMismatch;
  // The 'q' and 'm' forms return before the validity test below, so an invalid date formatted with
  // 'q' gives NULL and not a mismatch.
  if (prefix == 'q') return GetSQLText();
  if (prefix == 'm') return GetTextFullYear('-');
  int style = 2;
  int length = specLength;
  if (prefix == 'h') {
    style = 1;
    --length;
  } else if (prefix != ' ') {
    return kFormatMismatch;
  }
  char separator = '-';
  // With the 'h' discounted, a third character is allowed only as '0' in second place, and it
  // drops the separators.
  if (length == 3) {
    if (spec[1] != '0') return kFormatMismatch;
    separator = 0;
    --length;
  }
  if (length != 2 || !IsValid()) return kFormatMismatch;
  return GetText(style, separator);
}

// ---- Julian days ----

int CPDate::GetJulianDay() const {
  if (!HasValue()) return -1;
  // Fliegel and Van Flandern, Gregorian dates.
  const int64_t y = year_, m = month_, d = day_;
  // Truncation makes this -1 for January and February and 0 otherwise, which counts those two
  // months at the end of the previous year and puts the leap day last. 2000-01-01 gives 2451545.
  const int64_t a = (m - 14) / 12;
  return int(1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 - 3 * ((y + 4900 + a) / 100) / 4 + d - 32075);
}

bool CPDate::SetJulianDay(int julianDay) {
  // The inverse of GetJulianDay. 64 bits are needed because products such as 4 * l exceed an int
  // for large day numbers.
  int64_t l = int64_t(julianDay) + 68569;
  const int64_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const int64_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const int64_t j = 80 * l / 2447;
  const int64_t day = l - 2447 * j / 80;
  l = j / 11;
  const int64_t month = j + 2 - 12 * l;
  const int64_t year = 100 * (n - 49) + i + l;
  if (year < INT_MIN || year > INT_MAX) {
    Clear(true);
    return false;
  }
  return Set(int(year), int(month), int(day), kRangeDefault);
}

// ---- day numbers ----

int CPDate::DayNumber(int year, int month, int day) {
  if (!Validate(year, month, day, kRangeDefault)) return -1;
  const int c = year - 1;
  int n = 365 * c + c / 4;
  // The 12 cancels the century terms as they stand up to 1699 (15 - 3 or 16 - 4), so the count
  // runs on from the Julian one and first differs after 1700.
  if (c > 1582) n = n - c / 100 + c / 400 + 12;
  for (int m = 1; m < month; ++m) n += MonthLength(year, m);
  n += day;
  if (n > kLastJulianDayNumber) n -= kCalendarGap;
  return n;
}

CPDate CPDate::FromDayNumber(int dayNumber) {
  CPDate date;
  if (dayNumber < 1) return date;
  int n = dayNumber;
  if (n > kLastJulianDayNumber) n += kCalendarGap;
  // y estimates the completed years and is never too low; the loop below steps back a year while
  // no day is left. For 719165 (1970-01-01), n becomes 719175, y is 1970 and r is 125 - 492 + 3 =
  // -364; adding the 365 days of 1970 gives day 1 after 1969 completed years.
  int y = n / 365;
  int r = n % 365 - y / 4;
  // The same century correction as in DayNumber; before 1700 it would be zero.
  if (y >= 1700) r = r + y / 100 - y / 400 - 12;
  while (r <= 0) {
    r += IsLeapYear(y) ? 366 : 365;
    --y;
  }
  const int year = y + 1;
  int month = 1;
  while (month <= 12 && r > MonthLength(year, month)) r -= MonthLength(year, month++);
  if (month > 12 || !Validate(year, month, r, kRangeDefault)) return date;
  date.Set(year, month, r, kRangeDefault);
  return date;
}

int CPDate::GetDayNumber() const { return valid_ ? DayNumber(year_, month_, day_) : -1; }

CPDate CPDate::operator+=(int days) {
  const int n = GetDayNumber();
  // The sum is formed in 64 bits so that a large step cannot overflow. A result outside the range,
  // or an invalid start, clears the date.
  const int64_t target = int64_t(n) + days;
  const CPDate moved = n < 0 || target < 1 || target > INT_MAX ? CPDate() : FromDayNumber(int(target));
  if (!moved.valid_) {
    Clear(true);
    return *this;
  }
  year_ = moved.year_;
  month_ = moved.month_;
  day_ = moved.day_;
  valid_ = 1;
  null_ = 0;
  OnChanged();
  return *this;
}

// INT_MIN has no positive counterpart; INT_MAX replaces it and leads out of range just the same.
CPDate CPDate::operator-=(int days) { return *this += days == INT_MIN ? INT_MAX : -days; }

CPDate CPDate::operator+(int days) const {
  CPDate copy(*this);
  return copy += days;
}

CPDate CPDate::operator-(int days) const {
  CPDate copy(*this);
  return copy -= days;
}

int CPDate::operator-(const CPDate& other) const {
  const int mine = GetDayNumber();
  const int theirs = other.GetDayNumber();
  // Differences can be negative, so INT_MIN and not -1 reports that one of the dates has no day
  // number.
  if (mine < 0 || theirs < 0) return INT_MIN;
  return mine - theirs;
}

// ---- months ----

CPDate CPDate::MakeDateClamped(int year, int month, int day) {
  CPDate date;
  if (month < 1 || month > 12 || day < 1 || day > 31) return date;
  // Steps back from the wanted day until the month has it: 31 February 2023 tries 31, 30 and 29
  // and settles on 28. If the year is out of range no day fits and the result stays invalid.
  for (; day >= 1; --day) {
    if (date.Set(year, month, day, kRangeDefault)) break;
  }
  return date;
}

CPDate CPDate::AddMonths(int direction, int count) const {
  if (!valid_) return CPDate();
  if (count == 0) return CPDate(*this);
  // Months are counted from year 0, and a direction other than 1 goes backwards. One month after
  // 2024-01-31 is 2024 * 12 + 0 + 1 = 24289, that is year 2024, remainder 1, so February, clamped
  // to the 29th.
  const int64_t months = int64_t(year_) * 12 + (month_ - 1) + (direction == 1 ? int64_t(count) : -int64_t(count));
  const int64_t year = months >= 0 ? months / 12 : -1;
  if (year < 100 || year > 9999) return CPDate();
  return MakeDateClamped(int(year), int(months % 12) + 1, day_);
}

CPDate CPDate::AddMonthsPeriod(int direction, int count) const {
  CPDate end = AddMonths(direction, count);
  // Gives the last day inside the period: three months from 2024-01-01 end on 2024-03-31, and
  // three months back from 2024-03-31 begin on 2024-01-01.
  if (end.valid_) end += direction == 1 ? -1 : 1;
  return end;
}

CPDate CPDate::AddYearsPeriod(int direction, int count) const {
  const int64_t months = int64_t(count) * 12;
  if (months > INT_MAX || months < INT_MIN) return CPDate();
  return AddMonthsPeriod(direction, int(months));
}

// ---- comparison ----

bool CPDate::operator==(const CPDate& other) const {
  // Two null dates are equal, but two invalid ones are not, so an invalid date does not even equal
  // itself.
  if (null_ && other.null_) return true;
  return valid_ && other.valid_ && year_ == other.year_ && month_ == other.month_ && day_ == other.day_;
}

bool CPDate::operator<(const CPDate& other) const {
  if (!IsValid() || !other.IsValid()) return false;
  // Null sorts before every real date; a comparison with an invalid date is false both ways.
  if (null_ || other.null_) return null_ && !other.null_;
  if (year_ != other.year_) return year_ < other.year_;
  if (month_ != other.month_) return month_ < other.month_;
  return day_ < other.day_;
}

bool CPDate::operator<=(const CPDate& other) const { return IsLessOrEqual(*this, other); }

bool CPDate::operator>(const CPDate& other) const { return IsGreater(*this, other); }

bool CPDate::operator>=(const CPDate& other) const { return IsGreaterOrEqual(*this, other); }

// ---- calendar facts ----

int CPDate::GetWeekday() const {
  const int n = GetDayNumber();
  // The 4 aligns the day number with Monday as 0: 719165 % 7 = 6 and (6 + 4) % 7 = 3, a Thursday,
  // for 1970-01-01. GetWeekdaySunday adds 5 to count from Sunday.
  return n < 0 ? -1 : (n % 7 + 4) % 7;
}

int CPDate::GetWeekdaySunday() const {
  const int n = GetDayNumber();
  return n < 0 ? -1 : (n % 7 + 5) % 7;
}

int CPDate::GetDayOfYear() const {
  const int n = GetDayNumber();
  // Being a difference of day numbers, it leaves out the skipped days of 1582, whose 31 December
  // is day 355.
  return n < 0 ? -1 : n - DayNumber(year_, 1, 1) + 1;
}

int CPDate::GetDaysInYear() const { return valid_ ? GetDaysInYear(year_) : -1; }

bool CPDate::IsLeapYear() const { return valid_ && ::IsLeapYear(year_); }

bool CPDate::IsLeapYear(int year) { return ::IsLeapYear(year); }

int CPDate::GetDaysInMonth(int year, int month) {
  if (year < 100 || month < 1 || month > 12) return -1;
  return MonthLength(year, month);
}

int CPDate::GetDaysInYear(int year) {
  if (year < 100) return -1;
  return ::IsLeapYear(year) ? 366 : 365;
}

CPDate CPDate::MinDate() { return SqlRangeMode ? CPDate(1900, 1, 1) : CPDate(100, 1, 1); }

CPDate CPDate::MaxDate() { return SqlRangeMode ? CPDate(2078, 12, 31) : CPDate(9999, 1, 1); }

bool CPDate::IsInSqlRange() const {
  const bool previous = SqlRangeMode;
  // MinDate and MaxDate read the shared mode, so it is switched on for the comparison and must be
  // put back before returning.
  SqlRangeMode = true;
  const bool inRange = HasValue() && !(*this < MinDate()) && !(*this > MaxDate());
  SqlRangeMode = previous;
  return inRange;
}

// ---- CPDateEx ----

CPDateEx::CPDateEx(const CPDateEx& other) : CPDate(other) { null_ = other.null_; }

CPDateEx::CPDateEx(const CPDate& other) : CPDate(other) {}

CPDateEx& CPDateEx::operator=(const CPDateEx& other) {
  CopyFrom(other);
  null_ = other.null_;
  OnChanged();
  return *this;
}

CPDateEx& CPDateEx::operator=(const CPDate& other) {
  CPDate::operator=(other);
  return *this;
}

void CPDateEx::Assign(const CPDateEx& other) {
  const CPDateEx copy(other);
  *this = copy;
}

CString CPDateEx::GetText(int style, char separator) const {
  // Null is valid here and gives an empty text; "#" stands for an invalid date.
  if (!IsValid()) return CString("#");
  return CPDate::GetText(style, separator);
}

CString CPDateEx::GetSQLText() const { return null_ ? CString("NULL") : CPDate::GetSQLText(); }

bool CPDateEx::SetJulianDay(int julianDay) {
  // Day 0 stands for null in both directions; GetJulianDay returns it for a null date.
  if (julianDay != 0) return CPDate::SetJulianDay(julianDay);
  SetNull();
  return true;
}

int CPDateEx::GetJulianDay() const { return null_ ? 0 : CPDate::GetJulianDay(); }

void CPDateEx::SetNull() {
  MakeNull();
  inputText_.Empty();
  OnChanged();
}

// ---- today ----

int GetCurrentYear() { return CPDate::Today().GetYear(); }
// Each of these functions reads the clock again, so parts fetched one by one around midnight can
// come from different days; take a single Today() when they must agree.
int GetCurrentMonth() { return CPDate::Today().GetMonth(); }
int GetCurrentDay() { return CPDate::Today().GetDay(); }
int GetCurrentCentury() { return GetCurrentYear() / 100; }
int GetCurrentWeekday() { return CPDate::Today().GetWeekday(); }
int GetCurrentWeekdaySunday() { return CPDate::Today().GetWeekdaySunday(); }
int GetCurrentDayOfYear() { return CPDate::Today().GetDayOfYear(); }
