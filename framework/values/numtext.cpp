// Amount text: the program-wide separators, the parser CNum::SetText, the display CNum::GetText, the format hook
// and the strict parser CNum::ParseDigits.

#include "framework/values/numtext.h"

#include <cstring>
#include <string>

#include "framework/values/num.h"
#include "framework/values/unfitamounts.h"
#include "platform/base/locale.h"

namespace {

// Plain globals: read and written on the user-interface thread only.
char g_decimalSeparator = kSeparatorUnread;
// Holds kSeparatorUnread until the first InitNumberSeparators; after that 0 is a real value
// meaning no grouping, so 0 must not be used as the unread mark.
char g_thousandSeparator = kSeparatorUnread;
// GetText puts this in place of kStyleDefault in a single step, which works because
// SetDefaultNumberStyle never stores kStyleDefault itself.
int g_defaultNumberStyle = kStylePlain;

bool NumtextIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A locale item, or the empty text when the locale call fails.
std::string ReadLocaleText(LCTYPE item) {
  char buffer[16] = {};
  if (GetLocaleInfoA(GetUserDefaultLCID(), item, buffer, int(sizeof buffer)) == 0) return {};
  return buffer;
}

// Only a lone "." gives the point; a failed read or any other locale text falls back to the comma.
char DecimalFromLocale() {
  const std::string text = ReadLocaleText(LOCALE_SDECIMAL);
  return text == "." ? '.' : ',';
}

// An empty locale item, also the result of a failed read, turns grouping off. A text that is
// longer than one character, is no candidate or equals the decimal character becomes the no-break
// space, so the pair read from the locale stays distinguishable.
char GroupingFromLocale(char decimal) {
  const std::string text = ReadLocaleText(LOCALE_STHOUSAND);
  if (text.empty()) return 0;
  if (text.size() == 1 && IsGroupingCandidate(text[0]) && text[0] != decimal) {
    return text[0] == ' ' ? kNoBreakSpace : text[0];
  }
  return kNoBreakSpace;
}

// Blank and no-break space stand for each other in what users type.
char AlternativeGrouping(char grouping) {
  if (grouping == kNoBreakSpace) return ' ';
  if (grouping == ' ') return kNoBreakSpace;
  return 0;
}

// The grouping character of a text: the last candidate before the first decimal character (or the end).
char FindGroupingInText(const char* text, char decimal, char groupArgument) {
  const char program = GetThousandSeparator();
  auto isCandidate = [&](char ch) {
    if (ch == decimal) return false;
    // The argument 1 stands for the program's character, which is tested separately, so it must
    // not be matched as a literal character.
    return (groupArgument != 1 && ch == groupArgument) || (program != 0 && ch == program) || IsGroupingCandidate(ch);
  };
  const char* decimalAt = decimal != 0 ? strchr(text, decimal) : nullptr;
  const char* end = decimalAt ? decimalAt : text + strlen(text);
  // Searching backwards makes the last candidate win: in "1 234.567,89" with decimal ',' it is
  // '.', and SetText then stops at the blank and rejects the text.
  for (const char* p = end; p != text;) {
    --p;
    if (isCandidate(*p)) return *p;
  }
  return 0;
}

// Multiplies v by 10 and adds a digit; false on a 64-bit overflow.
bool AppendDigit(int64_t& v, char digit) {
  // After a failure v holds a wrapped value, so callers must stop appending and discard it.
  return !__builtin_mul_overflow(v, 10, &v) && !__builtin_add_overflow(v, int64_t(digit - '0'), &v);
}

int64_t PowerOfTen(int exponent) {
  int64_t p = 1;
  while (exponent-- > 0) p *= 10;
  return p;
}

// The magnitude of raw millionths as digits with `decimals` decimals (the further digits cut), at least one
// integer digit; the decimal character before the decimals and the grouping between groups of three integer digits.
std::string FormatDigits(uint64_t magnitude, int decimals, char decimal, char grouping) {
  std::string digits = std::to_string(magnitude);
  // Seven digits leave at least one before the six decimals: 5000 becomes "0005000", which with
  // two decimals is cut to "000" and shown as 0.00. The cut below needs decimals between 0 and 6.
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  digits.resize(digits.size() - size_t(6 - decimals));
  if (decimal == 0) return digits;
  const size_t integerCount = digits.size() - size_t(decimals);
  std::string text;
  for (size_t i = 0; i < integerCount; ++i) {
    // The grouping goes before a digit when the count of integer digits left is a multiple of
    // three: with seven of them at i = 1 and i = 4, as in 1 234 567.
    if (grouping != 0 && i != 0 && (integerCount - i) % 3 == 0) text += grouping;
    text += digits[i];
  }
  if (decimals > 0) {
    text += decimal;
    text.append(digits, integerCount);
  }
  return text;
}

void TrimTrailingZeros(std::string& text, char decimal) {
  // Without a decimal character in the text the zeros belong to the whole number, so "100" must
  // stay as it is.
  if (decimal == 0 || text.find(decimal) == std::string::npos) return;
  while (text.back() == '0') text.pop_back();
  if (text.back() == decimal) text.pop_back();
}

// Runs after TrimTrailingZeros: "12" becomes "12.00" and "12.5" becomes "12.50", while "12.345"
// keeps its three decimals.
void EnsureTwoDecimals(std::string& text, char decimal) {
  if (decimal == 0) return;
  size_t at = text.find(decimal);
  if (at == std::string::npos) {
    text += decimal;
    at = text.size() - 1;
  }
  const size_t present = text.size() - at - 1;
  if (present < 2) text.append(2 - present, '0');
}

}  // namespace

// strchr also finds the terminating zero, so 0 has to be excluded first.
bool IsGroupingCandidate(char ch) { return ch != 0 && strchr(kGroupingCandidates, ch) != nullptr; }

// The decimal character is settled first because GroupingFromLocale compares against it. Each
// character is read on its own, so marking one as unread leaves the other untouched.
void InitNumberSeparators() {
  if (g_decimalSeparator == kSeparatorUnread) g_decimalSeparator = DecimalFromLocale();
  if (g_thousandSeparator == kSeparatorUnread) g_thousandSeparator = GroupingFromLocale(g_decimalSeparator);
}

char GetDecimalSeparator() {
  InitNumberSeparators();
  return g_decimalSeparator;
}

char GetThousandSeparator() {
  InitNumberSeparators();
  return g_thousandSeparator;
}

void SetDecimalSeparator(char ch) { g_decimalSeparator = ch; }
void SetThousandSeparator(char ch) { g_thousandSeparator = ch; }

void SetDefaultNumberStyle(int style) {
  if (style != kStyleDefault) g_defaultNumberStyle = style;
}

int GetDefaultNumberStyle() { return g_defaultNumberStyle; }

// Reads an optional minus, the whole digits with grouping, then the decimals, and scales the
// result to millionths. A null text gives the invalid state and false, an empty one the empty
// state and true; OnChanged runs on every path.
bool CNum::SetText(const char* text, char decimalChar, char groupChar) {
  InitNumberSeparators();
  if (!text || !*text) {
    SetState(text ? kStateEmpty : kStateInvalid);
    OnChanged();
    return text != nullptr;
  }
  const char decimal = decimalChar == 1 ? GetDecimalSeparator() : decimalChar;
  // A groupChar of 0 forbids grouping; any other value still lets FindGroupingInText accept the
  // program's character and the usual candidates.
  const char grouping = groupChar != 0 ? FindGroupingInText(text, decimal, groupChar) : 0;
  const char alternative = AlternativeGrouping(grouping);

  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  // Lets ".5" and "5." through but not "." alone, which has no digit on either side.
  const bool beganWithDigit = NumtextIsDigit(*p);

  bool ok = true;
  int64_t v = 0;
  // The test for 0 keeps the loop from running past the end of the text when grouping or
  // alternative is 0. Group sizes are not checked here, unlike in ParseDigits.
  for (; NumtextIsDigit(*p) || (*p != 0 && (*p == grouping || *p == alternative)); ++p) {
    if (NumtextIsDigit(*p) && ok) ok = AppendDigit(v, *p);
  }
  // Bounding the whole part first means up to six decimals can follow without a 64-bit overflow:
  // at most 999999999999999999.
  ok = ok && v < kAmountWholePartLimit;

  int decimalsRead = 0;
  if (ok && decimal != 0 && *p == decimal && (beganWithDigit || p[1] != 0)) {
    ++p;
    for (; decimalsRead < GetDecimals() && NumtextIsDigit(*p); ++p, ++decimalsRead) v = v * 10 + (*p - '0');
    // With two decimals "1.005" reads as 100 and becomes 101, but "1.0049" stays 100; the digits
    // after this one have no say. The sign is applied later, so -1.005 gives -1.01.
    if (*p >= '5' && *p <= '9') ++v;  // the first surplus digit rounds the magnitude half up
    while (NumtextIsDigit(*p)) ++p;
    // The rounding may carry into a thirteenth whole digit: 999999999999.995 as two decimals.
    ok = v < kAmountWholePartLimit * PowerOfTen(decimalsRead);
  }
  ok = ok && *p == 0;

  if (ok) {
    // Brings any number of decimals read to six: "12.5" is 125 with one decimal and becomes
    // 12500000.
    v *= PowerOfTen(6 - decimalsRead);
    SetRaw(negative ? -v : v, false, 6);
  } else {
    SetState(kStateInvalid);
  }
  OnChanged();
  return IsValid();
}

bool CNum::FitsFileText() const {
  // Negating as unsigned is defined even for the most negative 64-bit value, whose magnitude does
  // not fit int64_t.
  const uint64_t magnitude = GetRaw() < 0 ? uint64_t(0) - uint64_t(GetRaw()) : uint64_t(GetRaw());
  return magnitude < uint64_t(kAmountWholePartLimit) * uint64_t(kUnit);
}

CString CNum::GetFileText() const {
  // The fixed point and the absence of grouping keep the file text independent of the locale and
  // the user's settings.
  if (FitsFileText()) return GetText(kStylePlain, '.', 0);
  if (IsValid()) NoteUnfitAmount();  // lost on reading: the save that writes it is told
  return CString("#");
}

CString CNum::GetText(int style, char decimalChar, char groupChar) const {
  InitNumberSeparators();
  if (!IsValid()) return "#";
  if (IsNull()) return "";
  if (style == kStyleDefault) style = g_defaultNumberStyle;
  char decimal = decimalChar == 1 ? GetDecimalSeparator() : decimalChar;
  char grouping = groupChar == 1 ? GetThousandSeparator() : groupChar;
  const bool groupsAlways = style == kStyleGrouped || style == kStyleGroupedTrimmed || style == kStyleGroupedAmount;
  // The grouped styles override a caller's 0, but the result is still ungrouped when the program's
  // own character is 0.
  if (groupsAlways && grouping == 0) grouping = GetThousandSeparator();
  if (style == kStyleDigitsOnly) decimal = grouping = 0;

  std::string text = FormatDigits(GetRaw() < 0 ? uint64_t(0) - uint64_t(GetRaw()) : uint64_t(GetRaw()), GetDecimals(),
                                  decimal, grouping);
  // The sign is added after grouping so that only digits are counted into groups.
  if (GetRaw() < 0) text.insert(0, 1, '-');
  if (style == kStyleTrimmed || style == kStyleGroupedTrimmed || style == kStyleGroupedAmount) {
    TrimTrailingZeros(text, decimal);
  }
  if (style == kStyleGroupedAmount) EnsureTwoDecimals(text, decimal);
  return CString(std::move(text));
}

CString CNum::Format(const char* spec, int specLength, char letter, char prefix) const {
  InitNumberSeparators();
  if (prefix == 'm') {
    if (letter != 'N') return kFormatMismatch;
    if (!HasValue()) return "0";
    return GetText(kStyleTrimmed, '.', 0);
  }
  if (!IsValid()) return kFormatMismatch;
  // Reading past the specification yields 0, which matches no separator.
  const auto separatorAt = [&](int index) { return index < specLength ? spec[index] : '\0'; };
  char decimal = 1;
  char grouping = 0;
  int style = kStylePlain;
  if (letter == 'N') {
    if (prefix == 'h') style = kStyleTrimmed;
    const bool oneCharacterChoice = (specLength == 4 && prefix == 'h') || (specLength == 3 && prefix == ' ');
    if (oneCharacterChoice && (separatorAt(1) == '.' || separatorAt(1) == ',')) decimal = separatorAt(1);
  } else if (letter == 'E' && prefix == 'h') {
    // Removes the ending so that a remaining length of 3 means both separators are given: six
    // characters with '2' third from the end, or five without it, leave index 1 for the decimal
    // character and index 2 for the grouping.
    int length = specLength;
    if (length > 3 && separatorAt(length - 3) == '2') {
      style = kStyleGroupedAmount;
      length -= 3;
    } else {
      style = kStyleGroupedTrimmed;
      length -= 2;
    }
    if (length == 3) {
      if (separatorAt(1) == '.' || separatorAt(1) == ',') decimal = separatorAt(1);
      if (IsGroupingCandidate(separatorAt(2))) grouping = separatorAt(2);
    }
  } else if (letter == 'E') {
    style = kStyleGrouped;
    grouping = 1;
  } else {
    return kFormatMismatch;
  }
  return GetText(style, decimal, grouping);
}

// Accepts exactly the layout GetText writes with this type's decimals: kind 1 grouped, kind 9 without a decimal
// character, any other kind plain.
bool CNum::ParseDigits(const char* text, int kind) {
  InitNumberSeparators();
  const int decimals = GetDecimals();
  const std::string whole = text ? text : "";
  size_t start = 0;
  if (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) start = 1;
  const bool negative = start == 1 && whole[0] == '-';
  const bool hasDecimalChar = kind != kStyleDigitsOnly && decimals > 0;
  // One integer digit is the minimum: with two decimals "1.23" needs four characters, and a sign
  // adds one. A null or empty text therefore ends as invalid.
  const size_t shortest = start + 1 + size_t(decimals) + (hasDecimalChar ? 1 : 0);
  bool ok = whole.size() >= shortest;
  const size_t integerEnd = ok ? whole.size() - size_t(decimals) - (hasDecimalChar ? 1 : 0) : 0;
  const size_t decimalAt = integerEnd;  // the decimal character's position when there is one
  ok = ok && (!hasDecimalChar || !NumtextIsDigit(whole[decimalAt]));
  char grouping = 0;
  if (ok && kind == kStyleGrouped && integerEnd - start > 3) {
    // The character before the last three integer digits sets the grouping for the whole number.
    // In "1 234 567.89" integerEnd is 9, so it is taken from index 5, and indexes 1 and 5 are the
    // group positions tested below.
    grouping = whole[integerEnd - 4];
    ok = !NumtextIsDigit(grouping) && (!hasDecimalChar || grouping != whole[decimalAt]);
  }
  int64_t v = 0;
  for (size_t i = start; ok && i < whole.size(); ++i) {
    if (hasDecimalChar && i == decimalAt) continue;
    const bool groupPosition = grouping != 0 && i < integerEnd && (integerEnd - i) % 4 == 0;
    if (groupPosition) {
      // Every group position must hold the same character, and none may open the number.
      ok = whole[i] == grouping && i > start;
    } else {
      ok = NumtextIsDigit(whole[i]) && AppendDigit(v, whole[i]);
    }
  }
  if (ok) {
    // AppendDigit guards only the digits as read, so scaling to millionths needs its own overflow
    // check.
    if (__builtin_mul_overflow(v, PowerOfTen(6 - decimals), &v)) ok = false;
  }
  if (ok) {
    SetRaw(negative ? -v : v, false, 6);
  } else {
    SetState(kStateInvalid);
  }
  OnChanged();
  return IsValid();
}
