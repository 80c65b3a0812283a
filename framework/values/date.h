#pragma once
// CPDate, the framework's calendar date, and CPDateEx, the date that may also be empty. Every date the program
// shows or stores goes through them: the accepted input forms, the completion of two-digit years and the text
// styles here are the program's date conventions. Weeks, names and holidays are in calendar.cpp.

#include <cstdint>
#include <ctime>

#include "framework/values/valuetype.h"
#include "platform/base/cstring.h"

class CPDate : public CPTypeInfo, public CPFormatBaseClass {
 public:
  // Process-wide settings read by every date.
  static inline int CenturyRule = 0;  // 0 current century, 1 not after today, 2 pivot year; others fail
  static inline int CenturyPivotYear = 2050;
  static inline bool SqlRangeMode = false;  // the default year range becomes 1900..2078
  static inline bool ShortInputAllowed = false;  // Parse also accepts 3 or 4 digits (month and day)

  // Range arguments of Set, the parses and Validate.
  static constexpr int kRangeDefault = -1;  // 1900..2078 in SQL range mode, else 100..9999
  static constexpr int kRangeSql = 1;  // always 1900..2078
  static constexpr int kRangeFull = 0;  // always 100..9999

  CPDate() = default;
  CPDate(const CPDate& other);
  CPDate(int year, int month, int day);
  explicit CPDate(const char* text);
  CPDate& operator=(const CPDate& other);
  ~CPDate() override;

  int GetTypeId() const override { return kTypeDate; }

  // Text.
  virtual CString GetText(int style = 2, char separator = '-') const;
  virtual CString GetSQLText() const;
  CString GetTextFullYear(char separator = '-') const;
  CString GetEntryText() const;
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

  // Julian days (the astronomers' count; 2024-01-01 is 2460311).
  virtual bool SetJulianDay(int julianDay);
  virtual int GetJulianDay() const;

  // State.
  virtual bool IsValid() const { return valid_; }
  bool HasValue() const { return valid_ && !null_; }
  bool IsNull() const { return null_; }
  void Clear(bool clearText = true);

  // Parsing: a length of -1 reads up to the terminating zero.
  virtual bool Parse(const char* text, int length = -1, int range = kRangeDefault);
  virtual bool Parse(const CString& text, int range = kRangeDefault);
  virtual bool ParseNoDefault(const char* text, int length = -1, int range = kRangeDefault);
  virtual bool ParseNoDefault(const CString& text, int range = kRangeDefault);

  // Setting.
  virtual bool Set(int year, int month, int day, int range = kRangeDefault);
  bool SetDate(const CPDate& other);
  virtual bool SetToday();
  virtual void OnChanged() {}

  int GetYear() const { return year_; }
  int GetMonth() const { return month_; }
  int GetDay() const { return day_; }

  // Day arithmetic on the framework's own day count (Julian calendar to 1582-10-04, Gregorian from 1582-10-15).
  int GetDayNumber() const;
  static int DayNumber(int year, int month, int day);
  static CPDate FromDayNumber(int dayNumber);
  CPDate operator+(int days) const;
  CPDate operator-(int days) const;
  CPDate operator+=(int days);
  CPDate operator-=(int days);
  int operator-(const CPDate& other) const;  // INT32_MIN when either has no day number

  // Months: direction 1 forward, any other value backward.
  CPDate AddMonths(int direction, int count) const;
  CPDate AddMonthsPeriod(int direction, int count) const;
  CPDate AddYearsPeriod(int direction, int count) const;
  static CPDate MakeDateClamped(int year, int month, int day);

  bool operator==(const CPDate& other) const;
  bool operator!=(const CPDate& other) const { return !(*this == other); }
  bool operator<(const CPDate& other) const;
  bool operator<=(const CPDate& other) const;
  bool operator>(const CPDate& other) const;
  bool operator>=(const CPDate& other) const;

  // Calendar facts; -1 when the date is not valid.
  int GetWeekday() const;  // 0 Monday .. 6 Sunday
  int GetWeekdaySunday() const;  // 0 Sunday .. 6 Saturday
  int GetDayOfYear() const;  // from 1
  int GetDaysInYear() const;
  bool IsLeapYear() const;

  static bool IsLeapYear(int year);
  static int GetDaysInMonth(int year, int month);  // -1 for a year below 100 or a month outside 1..12
  static int GetDaysInYear(int year);  // -1 below 100
  static bool Validate(int year, int month, int day, int range);
  static CPDate Today();
  static CPDate MinDate();
  static CPDate MaxDate();
  bool IsInSqlRange() const;

  // Weeks, names and holidays (calendar.cpp).
  int GetWeekNumber() const;  // ISO 8601, -1 without a value
  static CPDate GetFirstDayOfWeek(int week, int year);
  static CString GetWeekdayName(int weekday, bool useLocale, bool abbreviated);
  static CString GetMonthName(int month, bool useLocale, bool abbreviated);
  static CPDate GetEasterSunday(int year);
  static CPDate GetHolidayDate(int kind, int year);
  static bool IsFixedHoliday(int kind);
  bool IsHoliday() const;
  bool IsWorkingDay(bool evesOff) const;

 protected:
  bool ParseText(bool shortForms, const char* text, int length, int range);
  void MakeNull();
  void CopyFrom(const CPDate& other);

  int16_t year_ = 0;
  uint8_t month_ = 0;
  uint8_t day_ = 0;
  int32_t valid_ = 0;
  int32_t null_ = 0;
  CString inputText_;  // the last rejected entry, shown again by GetEntryText
};

class CPDateEx : public CPDate {
 public:
  CPDateEx() { null_ = 1; }
  CPDateEx(const CPDateEx& other);
  CPDateEx(const CPDate& other);  // NOLINT: valid or invalid, never null
  CPDateEx(int year, int month, int day) : CPDate(year, month, day) {}
  CPDateEx& operator=(const CPDateEx& other);
  CPDateEx& operator=(const CPDate& other);
  void Assign(const CPDateEx& other);

  CString GetText(int style = 2, char separator = '-') const override;
  CString GetSQLText() const override;
  bool SetJulianDay(int julianDay) override;
  int GetJulianDay() const override;
  bool IsValid() const override { return valid_ || null_; }
  void SetNull();
};

// Calendar helpers of the whole program.
bool IsLeapYear(int year);
int GetCurrentYear();
int GetCurrentMonth();
int GetCurrentDay();
int GetCurrentCentury();
int GetCurrentWeekday();
int GetCurrentWeekdaySunday();
int GetCurrentDayOfYear();

// The clock's current moment broken down in local time or UTC; false when the clock cannot be read.
bool GetClockNow(std::tm& out, bool utc = false);
