#pragma once
// CPTime, the framework's time of day with the validity states of a date, and CPTimeEx, the time that may also
// be empty. The user interface writes times with '.' between the parts; SQL and ISO 8601 texts use ':'.

#include <cstdint>

#include "framework/values/valuetype.h"
#include "platform/base/cstring.h"

class CPTime : public CPTypeInfo, public CPFormatBaseClass {
 public:
  static constexpr int kSecondsPerDay = 86400;

  CPTime() = default;
  CPTime(const CPTime& other);
  CPTime(int hour, int minute, int second) { Set(hour, minute, second); }
  CPTime& operator=(const CPTime& other);
  ~CPTime() override;

  int GetTypeId() const override { return kTypeTime; }

  // Styles: 0 and 1 drop a leading zero of the hour, 1 and 3 leave out the second, 4 is style 2 with ':'.
  // A separator of zero means none.
  virtual CString GetText(int style = 2, char separator = '.') const;
  virtual bool IsValid() const { return valid_; }
  virtual bool Set(int hour, int minute, int second);
  virtual bool Parse(const char* text);
  virtual bool SetNow();
  virtual void OnChanged() {}
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

  bool SetNowUtc();
  static CPTime Now();
  static CPTime NowUtc();
  static CPTime NowRounded();

  bool HasValue() const { return valid_ && !null_; }
  bool IsNull() const { return null_; }
  void SetInvalid();
  void SetNull();
  int GetHour() const { return hour_; }
  int GetMinute() const { return minute_; }
  int GetSecond() const { return second_; }
  int GetSecondsOfDay() const { return valid_ ? hour_ * 3600 + minute_ * 60 + second_ : 0; }

  // The time rounded to the nearest minute as hour (no leading zero), separator and minute.
  CString GetTextRounded(char separator) const;
  CString GetTextRoundedOrMark(char separator) const;  // "#" when neither valid nor empty

  // Seconds move the time around the clock; the difference of two times takes the earlier one to lie on the
  // day before, so 01:00 - 23:00 is 7200.
  CPTime operator+(int seconds) const;
  CPTime operator-(int seconds) const;
  CPTime operator+=(int seconds);
  CPTime operator-=(int seconds);
  int operator-(const CPTime& other) const;

  bool operator==(const CPTime& other) const;
  bool operator!=(const CPTime& other) const { return !(*this == other); }
  bool operator<(const CPTime& other) const;
  bool operator<=(const CPTime& other) const;
  bool operator>(const CPTime& other) const;
  bool operator>=(const CPTime& other) const;

 protected:
  void AddSeconds(int64_t seconds);
  void CopyFields(const CPTime& other);
  void Store(int hour, int minute, int second);
  bool SetFromClock(bool utc);

  uint8_t hour_ = 0;
  uint8_t minute_ = 0;
  uint8_t second_ = 0;
  int32_t valid_ = 0;
  int32_t null_ = 0;
};

class CPTimeEx : public CPTime {
 public:
  CPTimeEx() { null_ = 1; }
  CPTimeEx(const CPTimeEx& other);
  CPTimeEx(const CPTime& other);  // NOLINT: valid or invalid, never null
  CPTimeEx(int hour, int minute, int second) : CPTime(hour, minute, second) {}
  CPTimeEx& operator=(const CPTimeEx& other);
  CPTimeEx& operator=(const CPTime& other);

  CString GetText(int style = 2, char separator = '.') const override;
  bool IsValid() const override { return valid_ || null_; }
};
