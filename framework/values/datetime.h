#pragma once
// Timestamps: CPDateTime pairs a date with a time, CPDateTimeEx an optional date with an optional time. They are
// written as text, as ISO 8601 (2024-03-15T14:30:00) and as SQL Server literals, and moved by seconds.

#include <cstdint>

#include "framework/values/date.h"
#include "framework/values/timeofday.h"

class CPDateTime : public CPFormatBaseClass {
 public:
  CPDateTime() = default;
  CPDateTime(const CPDateTime&) = default;
  CPDateTime& operator=(const CPDateTime&) = default;
  ~CPDateTime() override;

  CString Format(const char* spec, int specLength, char letter, char prefix) const override;
  virtual CString GetText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                          const char* joining) const;
  CString GetSQLText(bool dateOnly) const;

  bool IsValid() const { return date_.IsValid() && time_.IsValid(); }
  void SetInvalid();
  CPDate GetDate() const { return date_; }
  CPTime GetTime() const { return time_; }

  bool Set(int year, int month, int day, int hour, int minute, int second);
  bool Set(const CPDateEx& date, const CPTime& time);
  bool Parse(const char* dateText, const char* timeText);
  bool SetNow();
  static CPDateTime Now();

  CPDateTime operator+(int seconds) const;
  CPDateTime operator-(int seconds) const;
  CPDateTime operator+=(int seconds);
  CPDateTime operator-=(int seconds);
  int64_t operator-(const CPDateTime& other) const;  // seconds from other to this one

  bool operator==(const CPDateTime& other) const;
  bool operator!=(const CPDateTime& other) const { return !(*this == other); }
  bool operator<(const CPDateTime& other) const;
  bool operator<=(const CPDateTime& other) const;
  bool operator>(const CPDateTime& other) const;
  bool operator>=(const CPDateTime& other) const;

 private:
  CPDate date_;
  CPTime time_;
};

class CPDateTimeEx : public CPFormatBaseClass, public CPTypeInfo {
 public:
  CPDateTimeEx() { OnChanged(); }
  CPDateTimeEx(const CPDateTimeEx&) = default;
  CPDateTimeEx& operator=(const CPDateTimeEx& other);
  ~CPDateTimeEx() override;

  int GetTypeId() const override { return kTypeDateTime; }
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;
  virtual CString GetText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                          const char* joining) const;
  virtual void OnChanged() {}
  CString GetSQLText(bool dateOnly) const;

  bool IsValid() const { return date_.IsValid() && time_.IsValid(); }
  bool IsNull() const { return date_.IsNull() && time_.IsNull(); }
  void SetInvalid();
  CPDateEx GetDate() const { return date_; }
  CPTimeEx GetTime() const { return time_; }
  CPDateTime GetDateTime() const;

  bool Set(int year, int month, int day, int hour, int minute, int second);
  bool Set(const CPDateEx& date, const CPTimeEx& time);
  bool Parse(const char* dateText, const char* timeText);
  bool Parse(const char* text);  // date and time separated by a blank
  bool ParseIso8601(const char* text);  // a zone offset after the time is ignored
  bool SetNow();
  static CPDateTimeEx Now();

  // A value without both a date and a time is left as it is by the in-place forms.
  CPDateTimeEx operator+(int seconds) const;
  CPDateTimeEx operator-(int seconds) const;
  CPDateTimeEx operator+=(int seconds);
  CPDateTimeEx operator-=(int seconds);
  int64_t operator-(const CPDateTimeEx& other) const;

  bool operator==(const CPDateTimeEx& other) const;
  bool operator!=(const CPDateTimeEx& other) const { return !(*this == other); }
  bool operator<(const CPDateTimeEx& other) const;
  bool operator<=(const CPDateTimeEx& other) const;
  bool operator>(const CPDateTimeEx& other) const;
  bool operator>=(const CPDateTimeEx& other) const;

 private:
  void Finish(bool succeeded);
  void Move(int64_t seconds);

  CPDateEx date_;
  CPTimeEx time_;
};
