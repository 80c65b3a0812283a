/*
 * Turns 32-bit integers with a state into text and back. SetText hands non-empty text to the
 * amount parser and stores either the number or the invalid state, while empty text becomes the
 * empty state. GetText reverses this through TextOf, and Format answers the printf-style
 * specifications that CPFContainer passes on for an object argument, with the letter and prefix
 * already split off.
 */
#include "framework/values/intvalue.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "framework/values/num.h"
#include "framework/values/printspec.h"

namespace {

// A whole number of at most twelve digits with an optional leading '-', within the 32-bit range; nothing for
// any other text.
std::optional<int32_t> ParseWholeNumber(const char* text) {
  CNum0 number;
  if (!number.SetText(text, 0, 0)) return std::nullopt;
  // The raw amount counts millionths: 42 arrives as 42000000 and divides back to 42.
  const int64_t units = number.GetRaw() / CNum::kUnit;
  // Twelve digits exceed 32 bits, so 3000000000 parses but must be refused before the narrowing
  // cast.
  if (units < std::numeric_limits<int32_t>::min() || units > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return int32_t(units);
}

CString TextOf(int32_t value, int32_t state) {
  if (state == kStateInvalid) return "#";
  if (state == kStateEmpty) return "";
  return CString(std::to_string(value));
}

// strchr also finds the terminating zero, so a zero letter has to be excluded first.
bool IsIntegerLetter(char letter) { return letter != 0 && strchr("diouXx", letter) != nullptr; }

}  // namespace

CInt::~CInt() = default;

void CInt::SetState(int32_t state) {
  // IsNull also requires a zero value, so a leftover number would hide the empty state.
  if (state != kStateValid) value_ = 0;
  state_ = state;
  OnChanged();
}

void CInt::SetInvalid() { SetState(kStateInvalid); }
void CInt::SetNull() { SetState(kStateEmpty); }
bool CInt::HasValue() const { return IsValid() && !IsNull(); }

void CInt::SetValue(int value) {
  value_ = value;
  state_ = kStateValid;
  OnChanged();
}

CString CInt::GetText() const { return TextOf(value_, state_); }

bool CInt::SetText(const char* text) {
  if (!text) {
    SetInvalid();
    return false;
  }
  if (!*text) {
    SetNull();
    OnChanged();
    return true;
  }
  const std::optional<int32_t> parsed = ParseWholeNumber(text);
  if (!parsed) {
    SetInvalid();
    return false;
  }
  // Stored before SetState, whose OnChanged call must already see the new number.
  value_ = *parsed;
  SetState(kStateValid);
  OnChanged();
  return true;
}

CString CInt::Format(const char* spec, int specLength, char letter, char prefix) const {
  if (prefix == 'm') {
    if (letter != 'd') return kFormatMismatch;
    // With 'm' an empty or invalid number prints as 0.
    return HasValue() ? GetText() : CString("0");
  }
  if (!IsIntegerLetter(letter) || prefix != ' ') return kFormatMismatch;
  // An invalid number prints "#" whatever the width; an empty one goes on and prints its stored 0.
  if (!IsValid()) return GetText();
  return PrintIntWithSpec(spec, specLength, "", value_).value_or(kFormatMismatch);
}

CLong::~CLong() = default;

void CLong::SetState(int32_t state) {
  if (state != kStateValid) value_ = 0;
  state_ = state;
}

void CLong::SetInvalid() { SetState(kStateInvalid); }
void CLong::SetNull() { SetState(kStateEmpty); }

void CLong::SetValue(int32_t value) {
  value_ = value;
  state_ = kStateValid;
}

CString CLong::GetText() const { return TextOf(value_, state_); }

bool CLong::SetText(const char* text) {
  if (text && !*text) {
    SetNull();
    return true;
  }
  const std::optional<int32_t> parsed = text ? ParseWholeNumber(text) : std::nullopt;
  if (!parsed) {
    SetInvalid();
    return false;
  }
  SetValue(*parsed);
  return true;
}

CString CLong::Format(const char* spec, int specLength, char letter, char prefix) const {
  const bool prefixFits = prefix == 'l' || prefix == 'L' || prefix == ' ';
  // Unlike CInt, an invalid number gives the mismatch text here.
  if (!IsIntegerLetter(letter) || !prefixFits || !IsValid()) return kFormatMismatch;
  return PrintIntWithSpec(spec, specLength, "lL", value_).value_or(kFormatMismatch);
}
