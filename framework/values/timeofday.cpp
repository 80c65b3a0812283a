/*
 * Implements a time of day that is set from numbers, text or the clock and can be written, moved
 * and compared. Besides the hour, minute and second it keeps two flags, which give three states:
 * valid, invalid and null. Numbers pass the range check in Set and end in Store, while refused
 * input ends in SetInvalid; both call OnChanged once the fields are complete. The virtual IsValid
 * decides whether null is acceptable, which lets the derived type that may be empty share the
 * parsing, formatting and comparing.
 */
#include "framework/values/timeofday.h"

#include <cstring>

#include "framework/values/date.h"
#include "framework/values/ordering.h"
#include "framework/values/typetext.h"

namespace {

bool TimeofdayIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

CPTime::CPTime(const CPTime& other) : CPTypeInfo(other), CPFormatBaseClass(other) {
  CopyFields(other);
  null_ = other.null_;
}

CPTime::~CPTime() = default;

// Leaves null_ alone, so each caller must settle it: the copy constructor takes it over, CPTime's
// assignment clears it.
void CPTime::CopyFields(const CPTime& other) {
  hour_ = other.hour_;
  minute_ = other.minute_;
  second_ = other.second_;
  valid_ = other.valid_;
}

// A null source arrives as invalid, because valid_ is copied as 0 and null_ is cleared.
CPTime& CPTime::operator=(const CPTime& other) {
  CopyFields(other);
  null_ = 0;
  OnChanged();
  return *this;
}

void CPTime::Store(int hour, int minute, int second) {
  hour_ = uint8_t(hour);
  minute_ = uint8_t(minute);
  second_ = uint8_t(second);
  valid_ = 1;
  null_ = 0;
  OnChanged();
}

// The old hour, minute and second stay in place, so they mean nothing until the state has been
// checked.
void CPTime::SetInvalid() {
  valid_ = 0;
  null_ = 0;
  OnChanged();
}

void CPTime::SetNull() {
  valid_ = 0;
  null_ = 1;
  OnChanged();
}

bool CPTime::Set(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    SetInvalid();
    return false;
  }
  Store(hour, minute, second);
  return true;
}

// Takes one or two hour digits, then optional two-digit minutes and seconds, with or without
// separators: "9", "9.30", "0930" and "12:30:15" all pass. "930" fails, since 93 is read as the
// hour and one digit is too few for the minute.
bool CPTime::Parse(const char* text) {
  if (!text) {
    SetInvalid();
    return false;
  }
  if (!*text) {
    valid_ = 0;
    null_ = 1;
    // IsValid is virtual and looks at the flags, so the null state must be set before it is asked.
    if (!IsValid()) {  // only a CPTimeEx may be empty
      SetInvalid();
      return false;
    }
    OnChanged();
    return true;
  }
  const auto reject = [this] {
    SetInvalid();
    return false;
  };
  // Eight characters, as in "12:30:15", are the most a time can take.
  if (strlen(text) >= 9 || !TimeofdayIsDigit(text[0])) return reject();
  const char* p = text;
  const int hour = TimeofdayIsDigit(p[1]) ? ReadDigits(p, 2) : ReadDigits(p, 1);
  p += TimeofdayIsDigit(p[1]) ? 2 : 1;
  if (!*p) return Set(hour, 0, 0);
  char firstSeparator = 0;
  if (!TimeofdayIsDigit(*p)) firstSeparator = *p++;
  const int minute = ReadDigits(p, 2);
  if (minute < 0) return reject();
  p += 2;
  if (!*p) return Set(hour, minute, 0);
  if (!TimeofdayIsDigit(*p)) {
    // Two separators must match, so "12:30.15" is refused.
    if (firstSeparator && *p != firstSeparator) return reject();
    ++p;
  }
  const int second = ReadDigits(p, 2);
  // p[2] is read only after two digits were found there, which keeps the read within the text.
  if (second < 0 || p[2] != '\0') return reject();
  return Set(hour, minute, second);
}

bool CPTime::SetFromClock(bool utc) {
  std::tm now{};
  if (!GetClockNow(now, utc)) {
    SetInvalid();
    return false;
  }
  // The clock may report second 60 for a leap second, which Set would refuse.
  return Set(now.tm_hour, now.tm_min, now.tm_sec > 59 ? 59 : now.tm_sec);
}

bool CPTime::SetNow() { return SetFromClock(false); }

bool CPTime::SetNowUtc() { return SetFromClock(true); }

CPTime CPTime::Now() {
  CPTime now;
  now.SetNow();
  return now;
}

CPTime CPTime::NowUtc() {
  CPTime now;
  now.SetNowUtc();
  return now;
}

CPTime CPTime::NowRounded() {
  CPTime rounded;
  // The rounding is done by the text: 23:59:40 becomes "0.00" and so midnight. An invalid time
  // gives an empty text, which Parse makes invalid again.
  rounded.Parse(Now().GetTextRounded('.'));
  return rounded;
}

// ---- text ----

CString CPTime::GetText(int style, char separator) const {
  if (!valid_) return CString();
  if (style == 4) {
    style = 2;
    separator = ':';
  }
  CString text;
  AppendDigits(text, hour_, style == 0 || style == 1 ? 1 : 2);
  if (separator) text += separator;
  AppendDigits(text, minute_, 2);
  if (style == 1 || style == 3) return text;
  if (separator) text += separator;
  AppendDigits(text, second_, 2);
  return text;
}

CString CPTime::GetTextRounded(char separator) const {
  if (!valid_) return CString();
  int hour = hour_;
  int minute = minute_;
  // Seconds from 30 round up, and the carry wraps without a date: 23:59:30 becomes 0:00.
  if (second_ > 29 && ++minute > 59) {
    minute = 0;
    if (++hour > 23) hour = 0;
  }
  CString text;
  AppendDigits(text, hour);
  if (separator) text += separator;
  AppendDigits(text, minute, 2);
  return text;
}

CString CPTime::GetTextRoundedOrMark(char separator) const {
  if (!valid_ && !null_) return CString("#");
  return GetTextRounded(separator);
}

// The length left after an 'h' is taken off tells the form: 2 has no separator mark, 3 has one in
// spec[1]. A null time that IsValid accepts gives an empty text, an invalid one a mismatch.
CString CPTime::Format(const char* spec, int specLength, char letter, char prefix) const {
  if (letter != 'T' || specLength > 4) return kFormatMismatch;
  int style = 0;
  int length = specLength;
  if (prefix == 'h') {
    style = 1;
    --length;
  } else if (prefix != ' ') {
    return kFormatMismatch;
  }
  char separator = '.';
  if (length == 3) {
    // %0T writes no separator, %:T the colon of SQL and ISO texts.
    if (spec[1] != '0' && spec[1] != ':') return kFormatMismatch;
    separator = spec[1] == '0' ? 0 : ':';
    --length;
  }
  if (length != 2 || !IsValid()) return kFormatMismatch;
  return GetText(style, separator);
}

// ---- arithmetic ----

void CPTime::AddSeconds(int64_t seconds) {
  if (!valid_) {
    SetInvalid();
    return;
  }
  // The remainder has the sign of seconds, so it is lifted into 0..86399. For 00:30 minus 3600 the
  // shift is 82800, and 1800 + 82800 = 84600 is 23:30.
  int64_t shift = seconds % kSecondsPerDay;
  if (shift < 0) shift += kSecondsPerDay;
  const int64_t moved = (GetSecondsOfDay() + shift) % kSecondsPerDay;
  Store(int(moved / 3600), int(moved / 60 % 60), int(moved % 60));
}

CPTime CPTime::operator+=(int seconds) {
  AddSeconds(seconds);
  return *this;
}

CPTime CPTime::operator-=(int seconds) {
  // Widened before the negation, because the smallest int has no positive counterpart.
  AddSeconds(-int64_t(seconds));
  return *this;
}

CPTime CPTime::operator+(int seconds) const {
  CPTime copy(*this);
  return copy += seconds;
}

CPTime CPTime::operator-(int seconds) const {
  CPTime copy(*this);
  return copy -= seconds;
}

int CPTime::operator-(const CPTime& other) const {
  const int a = GetSecondsOfDay();
  const int b = other.GetSecondsOfDay();
  return a < b ? a - b + kSecondsPerDay : a - b;
}

// ---- comparison ----

bool CPTime::operator==(const CPTime& other) const {
  // Two null times are equal, but an invalid time equals nothing, not even itself.
  if (null_ && other.null_) return true;
  return valid_ && other.valid_ && GetSecondsOfDay() == other.GetSecondsOfDay();
}

bool CPTime::operator<(const CPTime& other) const {
  if (!IsValid() || !other.IsValid()) return false;
  // Null sorts before a real time; an invalid operand has already answered false.
  if (null_ || other.null_) return null_ && !other.null_;
  return GetSecondsOfDay() < other.GetSecondsOfDay();
}

bool CPTime::operator<=(const CPTime& other) const { return IsLessOrEqual(*this, other); }

bool CPTime::operator>(const CPTime& other) const { return IsGreater(*this, other); }

bool CPTime::operator>=(const CPTime& other) const { return IsGreaterOrEqual(*this, other); }

// ---- CPTimeEx ----

CPTimeEx::CPTimeEx(const CPTimeEx& other) : CPTime(other) {}

// The base copy takes over null_; clearing it turns a null source into an invalid time.
CPTimeEx::CPTimeEx(const CPTime& other) : CPTime(other) { null_ = 0; }

// Unlike assignment from a CPTime, this keeps the null state of the source.
CPTimeEx& CPTimeEx::operator=(const CPTimeEx& other) {
  if (other.valid_) CopyFields(other);
  valid_ = other.valid_;
  null_ = other.null_;
  OnChanged();
  return *this;
}

CPTimeEx& CPTimeEx::operator=(const CPTime& other) {
  CPTime::operator=(other);
  return *this;
}

CString CPTimeEx::GetText(int style, char separator) const {
  if (!IsValid()) return CString("#");
  return CPTime::GetText(style, separator);
}
