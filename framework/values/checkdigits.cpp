/*
 * Computes and checks Luhn check digits and keeps a digit text together with the verdict on it.
 * Checking and generating share one walk from the right and differ only in whether the rightmost
 * digit is doubled. CPMod10String::SetText filters the text, runs the check and records the
 * result, which GetText and the comparison then rely on.
 */
#include "framework/values/checkdigits.h"

#include <cstring>

namespace {

constexpr int kMaxCheckedDigits = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct LuhnWalk {
  int digits = 0;
  int total = 0;
};

// Walks the digits from the right, doubling every second one: from the rightmost when doubleFirst, else from the
// second. A doubled digit above 9 adds the sum of its two decimal digits.
LuhnWalk WalkDigits(const char* text, bool doubleFirst) {
  LuhnWalk walk;
  for (const char* p = text + std::strlen(text); p != text;) {
    const char c = *--p;
    // Skipped characters do not count as digits, so a hyphen does not shift the doubling.
    if (!IsDigit(c)) continue;
    int value = c - '0';
    if ((walk.digits % 2 == 0) == doubleFirst) value = value * 2 > 9 ? value * 2 - 9 : value * 2;
    walk.total += value;
    ++walk.digits;
  }
  return walk;
}

}  // namespace

bool Mod10Check(const char* text, int minDigits, int maxDigits) {
  const LuhnWalk walk = WalkDigits(text ? text : "", false);
  return walk.digits >= minDigits && walk.digits <= maxDigits && walk.total % 10 == 0;
}

char Mod10CheckDigit(const char* text) {
  // The missing check digit will stand to the right, so the present last digit is doubled: "18"
  // gives 7 + 1 = 8 and the check digit 2. The outer % 10 turns 10 into 0.
  const LuhnWalk walk = WalkDigits(text ? text : "", true);
  return char('0' + (10 - walk.total % 10) % 10);
}

CString DigitsOnly(const char* text) {
  CString digits;
  for (const char* p = text ? text : ""; *p; ++p)
    if (IsDigit(*p)) digits += *p;
  return digits;
}

bool CPMod10String::SetText(const char* text) {
  if (!IsDigitsOnly(text)) {
    // A rejected text is kept, but GetText returns empty while valid_ is FALSE.
    text_ = text;
    valid_ = FALSE;
    return false;
  }
  text_ = DigitsOnly(text);
  valid_ = IsCheckDigitValid() ? TRUE : FALSE;
  return IsValid();
}

CString CPMod10String::GetText(bool raw) const {
  if (!IsValid()) return CString();
  return raw ? text_ : GetFormattedText();
}

bool CPMod10String::IsDigitsOnly(const char* text) const { return DigitsOnly(text) == CString(text); }

// With the text's length as the minimum, a single character that is not a digit fails the check.
bool CPMod10String::IsCheckDigitValid() const { return Mod10Check(text_, text_.GetLength(), kMaxCheckedDigits); }

bool CPMod10String::operator==(const CPMod10String& other) const {
  return IsValid() && other.IsValid() && text_ == other.text_;
}
