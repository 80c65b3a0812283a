/*
 * Builds timestamps out of a date part and a time part, and gives both timestamp types their text,
 * SQL literals, ordering and movement by seconds. Work common to the two sits in the helpers at
 * the top, which take the parts by base class or the whole stamp as a template argument. The
 * setters and parsers of CPDateTimeEx report through OnChanged, mostly by way of Finish, while
 * CPDateTime has no such hook and just returns success. Seconds that pass midnight are carried
 * into the date part.
 */
#include "framework/values/datetime.h"

#include <climits>
#include <cstring>

#include "framework/values/ordering.h"
#include "framework/values/tokens.h"

namespace {

constexpr int64_t kDay = CPTime::kSecondsPerDay;

// The date's GetText is virtual, so a CPDateEx handed in as a CPDate still writes its own text.
CString JoinParts(const CPDate& date, const CPTime& time, int dateStyle, char dateSeparator, int timeStyle,
                  char timeSeparator, const char* joining) {
  return date.GetText(dateStyle, dateSeparator) + CString(joining) + time.GetText(timeStyle, timeSeparator);
}

// The SQL Server literal of a timestamp, in the ODBC canonical style 120.
CString ConvertLiteral(const CPDate& date, const CPTime& time) {
  // Style 120 reads yyyy-mm-dd hh:mi:ss, so the separators are fixed here and not left to the
  // caller. The qualified calls bypass overrides such as CPDateEx::GetText, which gives both
  // timestamp types the same literal.
  return " CONVERT(datetime, '" + date.CPDate::GetText(3, '-') + " " + time.CPTime::GetText(2, ':') + "', 120) ";
}

// Moves a date and a time by seconds: the date by the whole days the time of day passes, rounded towards
// earlier days, the time around the clock.
void AddSeconds(CPDate& date, CPTime& time, int64_t seconds) {
  const int64_t total = time.GetSecondsOfDay() + seconds;
  // C++ division rounds towards zero, so negative totals are rounded by hand. Moving 00:00:10 by
  // -20 gives total -10 and days -(86409 / 86400) = -1, the day before; plain division would give
  // 0 and keep the date.
  const int64_t days = total >= 0 ? total / kDay : -((-total + kDay - 1) / kDay);
  date += int(days);
  // Whole days are already in the date, so the time turns by less than a day, with the sign of
  // seconds. This must follow the reading of total, which needs the old time of day.
  time += int(seconds % kDay);
}

int64_t SecondsBetween(const CPDate& laterDate, const CPTime& laterTime, const CPDate& date, const CPTime& time) {
  const int days = laterDate - date;
  // INT_MIN marks a date without a day number. It is passed on as INT64_MIN before the
  // multiplication could turn it into an ordinary-looking count.
  if (days == INT_MIN) return INT64_MIN;
  // From 23:59:50 to 00:00:10 on the next day this is 86400 + 10 - 86390 = 20.
  return int64_t(days) * kDay + laterTime.GetSecondsOfDay() - time.GetSecondsOfDay();
}

template <class Stamp>
bool IsLess(const Stamp& a, const Stamp& b) {
  // A stamp that is not valid has no place in the order: the answer is false whichever side it
  // stands on.
  if (!a.IsValid() || !b.IsValid()) return false;
  const auto dateA = a.GetDate(), dateB = b.GetDate();
  return dateA < dateB || (dateA == dateB && a.GetTime() < b.GetTime());
}

// The format hook of both timestamps: D the date part, T the whole timestamp, m with T the ISO 8601 text.
template <class Stamp>
CString FormatStamp(const Stamp& stamp, int specLength, char letter, char prefix) {
  if ((letter != 'D' && letter != 'T') || specLength > 3) return kFormatMismatch;
  if (prefix == 'q') return stamp.GetSQLText(letter == 'D');
  // Validity is not tested for this form, so an invalid stamp gives the empty text of GetText,
  // whereas plain %T below reports a mismatch.
  if (prefix == 'm' && letter == 'T') return stamp.GetText(3, '-', 2, ':', "T");
  // A length of 2 admits just the bare %D and %T; flags, width or precision count as a mismatch.
  if (prefix != ' ' || specLength != 2 || !stamp.IsValid()) return kFormatMismatch;
  if (letter == 'D') return stamp.GetDate().GetText(2, '-');
  return stamp.GetText(2, '-', 2, '.', " ");
}

}  // namespace

// ---- CPDateTime ----

CPDateTime::~CPDateTime() = default;

CString CPDateTime::GetText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                            const char* joining) const {
  if (!IsValid()) return CString();
  return JoinParts(date_, time_, dateStyle, dateSeparator, timeStyle, timeSeparator, joining);
}

CString CPDateTime::GetSQLText(bool dateOnly) const {
  if (!IsValid()) return CString("NULL");
  return dateOnly ? date_.GetSQLText() : ConvertLiteral(date_, time_);
}

CString CPDateTime::Format(const char* /*spec*/, int specLength, char letter, char prefix) const {
  return FormatStamp(*this, specLength, letter, prefix);
}

void CPDateTime::SetInvalid() {
  date_.Clear();
  time_.SetInvalid();
}

bool CPDateTime::Set(int year, int month, int day, int hour, int minute, int second) {
  // The time is not touched when the date is refused, so it keeps its earlier value.
  return date_.Set(year, month, day) && time_.Set(hour, minute, second);
}

bool CPDateTime::Set(const CPDateEx& date, const CPTime& time) {
  if (date.HasValue()) {
    // Passing the fields through Set applies the default year range again, so in SQL range mode a
    // year outside 1900..2078 is refused even if the source date holds it.
    date_.Set(date.GetYear(), date.GetMonth(), date.GetDay());
  } else {
    date_.Clear();
  }
  time_ = time;
  return IsValid();
}

bool CPDateTime::Parse(const char* dateText, const char* timeText) {
  return date_.Parse(dateText) && time_.Parse(timeText);
}

bool CPDateTime::SetNow() {
  // Clearing first means that a failed clock reading leaves no earlier moment behind.
  SetInvalid();
  std::tm now{};
  if (!GetClockNow(now)) return false;
  // tm counts years from 1900 and months from 0. Its seconds may reach 60 in a leap second, which
  // is held at 59. Date and time come from one reading, so midnight cannot fall between them.
  return Set(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min,
             now.tm_sec > 59 ? 59 : now.tm_sec);
}

CPDateTime CPDateTime::Now() {
  CPDateTime now;
  now.SetNow();
  return now;
}

// The result is a copy, not a reference: a second change chained onto it does not reach this
// stamp.
CPDateTime CPDateTime::operator+=(int seconds) {
  AddSeconds(date_, time_, seconds);
  return *this;
}

CPDateTime CPDateTime::operator-=(int seconds) {
  // Widened before the sign changes, because the negative of INT_MIN does not fit an int.
  AddSeconds(date_, time_, -int64_t(seconds));
  return *this;
}

CPDateTime CPDateTime::operator+(int seconds) const {
  CPDateTime copy(*this);
  return copy += seconds;
}

CPDateTime CPDateTime::operator-(int seconds) const {
  CPDateTime copy(*this);
  return copy -= seconds;
}

int64_t CPDateTime::operator-(const CPDateTime& other) const {
  return SecondsBetween(date_, time_, other.date_, other.time_);
}

bool CPDateTime::operator==(const CPDateTime& other) const {
  // Two invalid stamps are unequal, and operator!= is therefore true even for an invalid stamp
  // compared with itself.
  return IsValid() && other.IsValid() && date_ == other.date_ && time_ == other.time_;
}

bool CPDateTime::operator<(const CPDateTime& other) const { return IsLess(*this, other); }

bool CPDateTime::operator<=(const CPDateTime& other) const { return IsLessOrEqual(*this, other); }

bool CPDateTime::operator>(const CPDateTime& other) const { return IsGreater(*this, other); }

bool CPDateTime::operator>=(const CPDateTime& other) const { return IsGreaterOrEqual(*this, other); }

// ---- CPDateTimeEx ----

CPDateTimeEx::~CPDateTimeEx() = default;

CPDateTimeEx& CPDateTimeEx::operator=(const CPDateTimeEx& other) {
  date_ = other.date_;
  time_ = other.time_;
  // Assignment is written out for the sake of this call; the defaulted copy constructor does not
  // make it.
  OnChanged();
  return *this;
}

// Ends a change with one notification on either path, since SetInvalid calls OnChanged itself. On
// failure both parts are cleared, so a good date does not survive beside a rejected time.
void CPDateTimeEx::Finish(bool succeeded) {
  if (succeeded) {
    OnChanged();
  } else {
    SetInvalid();
  }
}

CString CPDateTimeEx::GetText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                              const char* joining) const {
  // A null date counts as valid in CPDateEx, so the empty stamp needs its own test.
  if (IsNull() || !IsValid()) return CString();
  return JoinParts(date_, time_, dateStyle, dateSeparator, timeStyle, timeSeparator, joining);
}

CString CPDateTimeEx::GetSQLText(bool dateOnly) const {
  if (!IsValid() || date_.IsNull()) return CString("NULL");
  // A date whose time is null is still written, as a date alone; without a date the result is NULL
  // whatever the time holds.
  if (dateOnly || time_.IsNull()) return date_.GetSQLText();
  return ConvertLiteral(date_, time_);
}

CString CPDateTimeEx::Format(const char* /*spec*/, int specLength, char letter, char prefix) const {
  return FormatStamp(*this, specLength, letter, prefix);
}

void CPDateTimeEx::SetInvalid() {
  date_.Clear();
  time_.SetInvalid();
  OnChanged();
}

CPDateTime CPDateTimeEx::GetDateTime() const {
  CPDateTime stamp;
  // With either part lacking a value the default stamp is returned, which is invalid because
  // CPDateTime cannot express an empty one.
  if (date_.HasValue() && time_.HasValue())
    stamp.Set(date_.GetYear(), date_.GetMonth(), date_.GetDay(), time_.GetHour(), time_.GetMinute(),
              time_.GetSecond());
  return stamp;
}

bool CPDateTimeEx::Set(int year, int month, int day, int hour, int minute, int second) {
  Finish(date_.Set(year, month, day) && time_.Set(hour, minute, second));
  return IsValid();
}

bool CPDateTimeEx::Set(const CPDateEx& date, const CPTimeEx& time) {
  date_ = date;
  time_ = time;
  Finish(IsValid());
  return IsValid();
}

bool CPDateTimeEx::Parse(const char* dateText, const char* timeText) {
  Finish(date_.Parse(dateText) && time_.Parse(timeText));
  return IsValid();
}

bool CPDateTimeEx::Parse(const char* text) {
  if (!text) {
    SetInvalid();
    return false;
  }
  return Parse(GetTokenStr(text, 0, " "), GetTokenStr(text, 1, " "));
}

bool CPDateTimeEx::ParseIso8601(const char* text) {
  if (!text) {
    SetInvalid();
    return false;
  }
  const CString rest = GetToken(text, 1, 'T');
  // The time holds no sign itself, so the first '+' or '-' starts the offset: 14:30:00-05:00 is
  // cut to 14:30:00, and the clock time is not converted.
  const CString timeText = GetToken(rest, 0, rest.Find('+') >= 0 ? '+' : '-');
  CPDateEx date;
  CPTimeEx time;
  date.ParseNoDefault(GetToken(text, 0, 'T'));
  time.Parse(timeText);
  // The parse results are not looked at above; Set judges both parts by their validity.
  return Set(date, time);
}

bool CPDateTimeEx::SetNow() {
  CPDateTime now;
  const bool read = now.SetNow();
  // When the clock fails, the conversion from CPDate makes this part invalid, not null.
  date_ = CPDateEx(now.GetDate());
  time_ = CPTimeEx(now.GetTime());
  OnChanged();
  return read;
}

CPDateTimeEx CPDateTimeEx::Now() {
  CPDateTimeEx now;
  now.SetNow();
  return now;
}

void CPDateTimeEx::Move(int64_t seconds) {
  // Nothing moves here, so OnChanged is not called either.
  if (!date_.HasValue() || !time_.HasValue()) return;
  AddSeconds(date_, time_, seconds);
  OnChanged();
}

CPDateTimeEx CPDateTimeEx::operator+=(int seconds) {
  Move(seconds);
  return *this;
}

CPDateTimeEx CPDateTimeEx::operator-=(int seconds) {
  Move(-int64_t(seconds));
  return *this;
}

CPDateTimeEx CPDateTimeEx::operator+(int seconds) const {
  CPDateTimeEx copy(*this);
  return copy += seconds;
}

CPDateTimeEx CPDateTimeEx::operator-(int seconds) const {
  CPDateTimeEx copy(*this);
  return copy -= seconds;
}

int64_t CPDateTimeEx::operator-(const CPDateTimeEx& other) const {
  return SecondsBetween(date_, time_, other.date_, other.time_);
}

bool CPDateTimeEx::operator==(const CPDateTimeEx& other) const {
  // Unlike in CPDateTime, two empty stamps are equal.
  if (IsNull() && other.IsNull()) return true;
  return IsValid() && other.IsValid() && date_ == other.date_ && time_ == other.time_;
}

bool CPDateTimeEx::operator<(const CPDateTimeEx& other) const { return IsLess(*this, other); }

bool CPDateTimeEx::operator<=(const CPDateTimeEx& other) const { return IsLessOrEqual(*this, other); }

bool CPDateTimeEx::operator>(const CPDateTimeEx& other) const { return IsGreater(*this, other); }

bool CPDateTimeEx::operator>=(const CPDateTimeEx& other) const { return IsGreaterOrEqual(*this, other); }
