/*
 * Checks, stores and shows organisation and personal identity numbers. An entry is split into
 * digits and separator, a ten-digit personal number gets its century, a twelve-digit one has its
 * birth date tested, and the check digit comes last. The text and the state are kept in step: the
 * readers decide by the state and by the length of the text, ten or twelve digits, what kind of
 * number it is. The extended type tries the same path first and falls back to storing the entry as
 * free text.
 */
#include "framework/values/orgno.h"

#include <cstring>

#include "framework/values/checkdigits.h"
#include "framework/values/typetext.h"

namespace {

constexpr int kMaxFreeTextLength = 12;

bool OrgnoIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The digits of an entry of 10 to 13 characters, where an entry of 11 or 13 has '-' or '+' before the last four
// digits; false for any other form.
bool SplitEntry(const char* text, CString& digits, char& separator) {
  const int length = int(strlen(text));
  if (length < 10 || length > 13) return false;
  // Odd lengths carry the separator: index 6 of 11 characters, index 8 of 13.
  const int separatorAt = length % 2 == 1 ? length - 5 : -1;
  separator = 0;
  for (int i = 0; i < length; ++i) {
    if (i == separatorAt) {
      if (text[i] != '-' && text[i] != '+') return false;
      separator = text[i];
    } else if (OrgnoIsDigit(text[i])) {
      digits += text[i];
    } else {
      return false;
    }
  }
  return true;
}

// Puts the century before a personal identity number written with ten digits: the latest century that leaves
// the birth date not after today, one further back for '+' (a person of 100 or more).
bool AddCentury(CString& digits, char separator, const CPDate& today) {
  const int yy = ReadDigits(digits, 2);
  const int month = ReadDigits(digits.c_str() + 2, 2);
  const int day = ReadDigits(digits.c_str() + 4, 2);
  int century = today.GetYear() / 100;
  const int year = 100 * century + yy;
  // With today at 10 May 2024, digits starting 240601 are later this year and get 19, while 240501
  // gets 20, or 19 when written with '+'.
  const bool laterThisYear = year == today.GetYear() && month != 0 &&
                             (month > today.GetMonth() || (month == today.GetMonth() && day > today.GetDay()));
  if (laterThisYear || year > today.GetYear()) --century;
  if (separator == '+') --century;
  if (century < 18 || century > 20) return false;
  digits = DigitText(century, 2) + digits;
  return true;
}

// Checks the birth date of a twelve-digit number; a coordination number has 60 added to its day. An
// organisation number written with 16 before it (allowed only by the setting) is cut to its ten digits.
bool CheckTwelveDigits(CString& digits, const CPDate& today) {
  const int century = ReadDigits(digits, 2);
  const int year = ReadDigits(digits, 4);
  int month = ReadDigits(digits.c_str() + 4, 2);
  int day = ReadDigits(digits.c_str() + 6, 2);
  if (month == 0 && day == 0) return false;
  CPDate birth;
  if (!birth.Set(year, month, day, CPDate::kRangeFull)) {
    // A third and fourth digit of 20 or more cannot be a month, so this is an organisation number;
    // it is cut to ten digits and skips the birth date test.
    if (month >= 20) {
      if (!CPOrgNo::AcceptPrefix16 || century != 16) return false;
      digits = digits.Mid(2);
      return true;
    }
    // A month of 00 is judged as 1 January of the year, whatever the day says.
    if (month == 0) {
      month = 1;
      day = 1;
    } else if (day >= 61 && day <= 91) {
      day -= 60;
    }
    if (!birth.Set(year, month, day, CPDate::kRangeFull)) return false;
  }
  return century >= 18 && century <= 20 && birth <= today;
}

}  // namespace

CPOrgNo::~CPOrgNo() = default;

// Copies the text and state only and does not call OnChanged.
CPOrgNo& CPOrgNo::operator=(const CPOrgNo& other) {
  text_ = other.text_;
  state_ = other.state_;
  return *this;
}

// Every state but kValid drops the text, so free text has to be stored without going through here.
void CPOrgNo::SetStateOnly(State state) {
  if (state != kValid) text_.Empty();
  state_ = state;
}

void CPOrgNo::SetState(State state) {
  SetStateOnly(state);
  OnChanged();
}

bool CPOrgNo::SetText(const char* text, bool allowEmpty) {
  if (!text) {
    SetInvalid();
    return false;
  }
  if (!*text && allowEmpty) {
    SetEmpty();
    return true;
  }
  // Set first so that each failing return below leaves an invalid, empty value. A successful entry
  // therefore calls OnChanged twice, first in the invalid state.
  SetInvalid();
  const CPDate today = CPDate::Today();
  CString digits;
  char separator = 0;
  if (!SplitEntry(text, digits, separator)) return false;
  // Below 20 the third and fourth digits are taken as a month, which marks a personal number;
  // other ten-digit entries stay at ten digits.
  if (digits.GetLength() == 10 && ReadDigits(digits.c_str() + 2, 2) < 20) {
    if (!AddCentury(digits, separator, today)) return false;
  }
  if (digits.GetLength() == 12 && !CheckTwelveDigits(digits, today)) return false;
  if (!Mod10Check(digits.Right(10), 10, 32767)) return false;  // the check digit of the last ten digits
  text_ = digits;
  state_ = kValid;
  OnChanged();
  return true;
}

CString CPOrgNo::GetText(int style) const {
  if (!IsValid()) return CString("#");
  if (IsEmpty()) return CString();
  const int length = text_.GetLength();
  if (length != 10 && length != 12) return text_;
  const CString prefix = (style == 3 || style == 4) && length == 10 ? CString("16") : CString();
  if (style == 2 || style == 4) return prefix + text_;
  const int age = length == 12 ? GetAge() : -1;
  // The century can be left out only while '-' (up to 99) and '+' (100 to 199) are enough to tell
  // it.
  const bool shortForm = style == 0 && length == 12 && age >= 0 && age <= 199;
  const char separator = length == 12 && age > 99 ? '+' : '-';
  const CString body = shortForm ? text_.Mid(2) : text_;
  return prefix + body.Left(body.GetLength() - 4) + separator + body.Right(4);
}

CString CPOrgNo::Format(const char* /*spec*/, int specLength, char letter, char prefix) const {
  if (letter != 'O' || specLength > 3 || (specLength == 3 && prefix != 'q')) return kFormatMismatch;
  if (prefix == 'q') return IsValid() ? "'" + GetText(4) + "'" : CString("NULL");
  if (prefix != ' ' || !IsValid()) return kFormatMismatch;
  return GetText(0);
}

bool CPOrgNo::IsTenDigit() const { return HasValue() && text_.GetLength() == 10; }

// The extended type counts free text as valid, so a twelve-character one must be excluded before
// its characters are read as a date.
bool CPOrgNo::IsTwelveDigit() const { return HasValue() && state_ != kFreeText && text_.GetLength() == 12; }

bool CPOrgNo::IsCoordinationNumber() const {
  if (!IsTwelveDigit()) return false;
  const int day = ReadDigits(text_.c_str() + 6, 2);
  return day >= 60 && day <= 91;
}

bool CPOrgNo::StartsWithOne() const { return IsTenDigit() && text_[0] == '1'; }

// The eleventh of the twelve digits is odd for a man.
bool CPOrgNo::IsMale() const { return IsTwelveDigit() && (text_[10] - '0') % 2 == 1; }

CPDate CPOrgNo::BirthDateFromDigits(const char* digits) {
  CPDate birth;
  if (!digits || strlen(digits) < 8) return birth;
  int month = ReadDigits(digits + 4, 2);
  int day = ReadDigits(digits + 6, 2);
  if (month == 0) {
    month = 1;
    day = 1;
  } else if (day >= 61 && day <= 91) {
    day -= 60;
  }
  birth.Set(ReadDigits(digits, 4), month, day, CPDate::kRangeFull);
  return birth;
}

CPDate CPOrgNo::GetBirthDate() const { return IsTwelveDigit() ? BirthDateFromDigits(text_) : CPDate(); }

// Returns -1 when either date is missing. Someone born on 15 June 2000 is 24 - 1 = 23 on 14 June
// 2024.
int CPOrgNo::GetAgeAt(const CPDate& date) const {
  const CPDate birth = GetBirthDate();
  if (!birth.HasValue() || !date.HasValue()) return -1;
  const bool beforeBirthday = date.GetMonth() < birth.GetMonth() ||
                              (date.GetMonth() == birth.GetMonth() && date.GetDay() < birth.GetDay());
  return date.GetYear() - birth.GetYear() - (beforeBirthday ? 1 : 0);
}

int CPOrgNo::GetAge() const { return GetAgeAt(CPDate::Today()); }

// Two empty values are equal, but an invalid one equals nothing, not even itself.
bool CPOrgNo::operator==(const CPOrgNo& other) const {
  return IsValid() && other.IsValid() && text_ == other.text_;
}

// ---- CPOrgNoEx ----

bool CPOrgNoEx::SetText(const char* text, bool allowEmpty) {
  if (CPOrgNo::SetText(text, allowEmpty)) return true;
  // The base class has already left the value invalid and empty, so a null, empty or overlong text
  // can simply return.
  if (!text || !*text || int(strlen(text)) > kMaxFreeTextLength) return false;
  text_ = text;
  state_ = kFreeText;
  OnChanged();
  return true;
}

CString CPOrgNoEx::GetText(int style) const {
  if (CPOrgNo::IsValid()) return CPOrgNo::GetText(style);
  // An invalid value has no text, so this gives the empty text where the base class gives "#".
  return text_;
}
