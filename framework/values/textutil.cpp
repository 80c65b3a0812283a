/*
 * Small text helpers: trimming and cutting, digit checks, bounded copies into character buffers,
 * splitting of postal addresses and two-part texts, and shortening to a width. Most work on a
 * CString copy and return it or fill the caller's strings. The postal address splitter relies on
 * the code formatter to tell where the town begins, and the shortening measures text only through
 * the function it is given.
 */
#include "framework/values/textutil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/text/strutil.h"
#include "framework/values/tokens.h"
#include "platform/base/codepage.h"

namespace {

constexpr const char* kEllipsis = "...";

bool TextutilIsDigit(char c) { return c >= '0' && c <= '9'; }

CString Trimmed(const char* text) {
  CString result = text;
  result.Trim();
  return result;
}

int WidestLine(const TextWidthFn& measure, std::string_view text) {
  int widest = 0;
  for (size_t start = 0;;) {
    const size_t end = text.find_first_of("\r\n", start);
    // A "\r\n" pair produces an extra empty line, which does not affect the maximum.
    widest = std::max(widest, measure(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return widest;
    start = end + 1;
  }
}

}  // namespace

bool IsBlank(const char* text) { return Trimmed(text).IsEmpty(); }

CString StripMnemonics(const char* text) {
  CString out;
  for (const char* p = text; *p; ++p) {
    // A single '&' is dropped and a double one kept once: "&Open" gives "Open", "A && B" gives "A
    // & B".
    if (*p != '&') out += *p;
    else if (p[1] == '&') out += *++p;
  }
  return out;
}

CString DropLeft(const char* text, int n) { return CString(text).Mid(std::max(n, 0)); }

CString DropRight(const char* text, int n) {
  const CString whole = text;
  return whole.Left(whole.GetLength() - std::max(n, 0));
}

bool CapitalizeFirst(CString& text) {
  if (text.IsEmpty()) return false;
  text.SetAt(0, ToUpperAnsi(text[0]));
  return true;
}

bool LowercaseFirst(CString& text) {
  if (text.IsEmpty()) return false;
  text.SetAt(0, ToLowerAnsi(text[0]));
  return true;
}

// A limit of -1 is switched off, and a null or empty text passes. Without leadingZeroAllowed "0"
// itself is refused.
bool IsDigitString(const char* text, int maxDigits, bool leadingZeroAllowed, int minValue, int maxValue) {
  if (!text || !*text) return true;
  if (*text == '0' && !leadingZeroAllowed) return false;
  constexpr int64_t kBeyond32Bits = int64_t(1) << 40;
  int64_t value = 0;  // saturates: beyond 32 bits the range test has no meaning anyway
  int digits = 0;
  for (const char* p = text; *p; ++p, ++digits) {
    if (!TextutilIsDigit(*p)) return false;
    value = std::min<int64_t>(value * 10 + (*p - '0'), kBeyond32Bits);
  }
  if (maxDigits != -1 && digits > maxDigits) return false;
  if (minValue != -1 && value < minValue) return false;
  return maxValue == -1 || value <= maxValue;
}

// size counts the terminator, so at most size - 1 characters are copied; a null source gives an
// empty text.
char* StrCopyN(char* target, const char* source, int size) {
  if (size <= 0) return target;
  const size_t count = source ? strnlen(source, size_t(size - 1)) : 0;
  if (count) std::memcpy(target, source, count);
  target[count] = '\0';
  return target;
}

// Returns null when not even one character fits, otherwise a pointer to the appended part, not to
// the start of target.
char* StrCatN(char* target, const char* source, int size) {
  const int length = int(strnlen(target, size_t(std::max(size, 0))));
  if (length + 1 >= size) return nullptr;
  return StrCopyN(target + length, source, size - length);
}

// Appends to what code already holds, so a country prefix survives: "SE-" and "12345" give "SE-123
// 45". Unless exactly five digits are read, code is emptied, prefix included.
const char* FormatPostalCode(const char* text, CString& code) {
  const char* p = text;
  int digits = 0;
  for (; *p; ++p) {
    if (*p == ' ') continue;
    if (!TextutilIsDigit(*p) || digits == 6) break;
    code += *p;
    if (++digits == 3) code += ' ';
  }
  if (digits != 5) code.Empty();
  return p;
}

void SplitPostalAddress(const char* text, CString& code, CString& town) {
  town.Empty();
  code.Empty();
  const char* p = text;
  for (; *p && !TextutilIsDigit(*p); ++p)
    if (*p != ' ') code += *p;
  static constexpr const char* kCountryPrefixes[] = {"S", "S-", "SE", "SE-"};
  const bool knownPrefix = std::any_of(std::begin(kCountryPrefixes), std::end(kCountryPrefixes),
                                       [&](const char* prefix) { return StrEqualNoCase(code, prefix); });
  // Leading text that is no known prefix belongs to the town, so reading restarts from the
  // beginning.
  if (!code.IsEmpty() && !knownPrefix) {
    code.Empty();
    p = text;
  }
  town = FormatPostalCode(p, code);
  if (code.IsEmpty()) town = text;
  code.Trim();
  town.Trim();
}

void SplitInTwo(const char* text, CString& front, CString& back, bool swap, char separator) {
  front.Empty();
  back.Empty();
  const CString whole = Trimmed(text);
  CString frontPart;
  CString backPart;
  // Only an unswapped blank splits at the last occurrence: "a b c" gives "a b" and "c", but
  // swapped it splits at the first and gives "b c" and "a".
  if (separator != ' ' || swap) {
    const int at = whole.Find(separator);
    if (at < 0 || whole.IsEmpty()) {
      back = whole;
      return;
    }
    frontPart = whole.Left(at);
    backPart = whole.Mid(at + 1);
  } else {
    if (CountTokens(whole, ' ', true) < 2) {
      back = whole;
      return;
    }
    const int at = whole.ReverseFind(' ');
    frontPart = whole.Left(at);
    backPart = whole.Mid(at + 1);
  }
  frontPart.Trim();
  backPart.Trim();
  front = swap ? backPart : frontPart;
  back = swap ? frontPart : backPart;
  // back always receives the text when there is only one part: "a," split at ',' puts all of it in
  // back.
  if (back.IsEmpty()) {
    back = whole;
    front.Empty();
  }
}

CString FitTextWithEllipsis(const TextWidthFn& measure, const char* text, const RECT& rect) {
  CString fitted = text;
  if (fitted.IsEmpty()) return fitted;
  const int available = rect.right - rect.left;
  while (WidestLine(measure, fitted.view()) >= available) {
    // The old ellipsis is removed before the next character goes: "abc..." becomes "ab...". Once
    // only "..." is left and still too wide, the text becomes empty, which ends the loop.
    if (EndsWith(fitted, kEllipsis, true)) fitted = DropRight(fitted, 3);
    if (fitted.IsEmpty()) return fitted;
    fitted = DropRight(fitted, 1) + kEllipsis;
  }
  return fitted;
}
