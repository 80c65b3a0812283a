#include "framework/text/strutil.h"

#include <array>
#include <cstring>

#include "platform/base/codepage.h"

namespace {

// Collation weight of each Windows-1252 byte; characters of one weight compare equal.
constexpr std::array<unsigned char, 256> kCollationWeight = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,  39,  40,  41,  42,  43,   9,  10,  // 00
     11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  // 10
      0,  44,  45,  46,  47,  48,  49,  33,  50,  51,  52,  86,  53,  34,  54,  55,  // 20
    113, 117, 118, 119, 120, 121, 122, 123, 124, 125,  56,  57,  87,  88,  89,  58,  // 30
     59, 126, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,  // 40
    143, 144, 145, 146, 148, 151, 152, 152, 153, 154, 155,  60,  61,  62,  63,  64,  // 50
     65, 126, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141,  // 60
    143, 144, 145, 146, 148, 151, 152, 152, 153, 154, 155,  66,  67,  68,  69,  27,  // 70
    112,  28,  80, 132,  83, 110, 107, 108,  63, 111, 146,  84, 142,  29, 155,  30,  // 80
     31,  78,  79,  81,  82, 109,  36,  37,  77, 150, 146,  85, 142,  32, 155, 154,  // 90
     38,  70,  95,  96,  97,  98,  71,  99,  72, 100, 126,  91, 101,  35, 102,  73,  // A0
    103,  90, 118, 119,  74, 104, 105, 106,  75, 117, 141,  92, 114, 115, 116,  76,  // B0
    126, 126, 126, 126, 157, 156, 127, 129, 131, 131, 131, 131, 135, 135, 135, 135,  // C0
    130, 140, 141, 141, 141, 141, 158,  93, 158, 151, 151, 151, 154, 154, 149, 147,  // D0
    126, 126, 126, 126, 157, 156, 127, 129, 131, 131, 131, 131, 135, 135, 135, 135,  // E0
    130, 140, 141, 141, 141, 141, 158,  94, 158, 151, 151, 151, 154, 154, 149, 154,  // F0
};

int Weight(char c) { return kCollationWeight[static_cast<unsigned char>(c)]; }

bool MatchesAt(const char* text, const char* searched, bool withCase) {
  for (; *searched; ++text, ++searched)
    if (!*text || !CharsEqual(*text, *searched, withCase)) return false;
  return true;
}

}  // namespace

int CompareNoCase(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  for (; *a; ++a, ++b) {
    if (*a == *b) continue;
    if (!*b) return 1;
    if (Weight(*a) != Weight(*b)) return Weight(*a) - Weight(*b);
  }
  return *b ? -1 : 0;
}

bool StrEqualNoCase(const char* a, const char* b) { return CompareNoCase(a, b) == 0; }

int CompareNoCaseSystem(const char* a, const char* b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  const int result = CString(a).CompareNoCase(b);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool StrEqual(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

char ToUpperChar(char c) { return ToUpperAnsi(c); }

bool CharsEqual(char a, char b, bool withCase) { return withCase ? a == b : ToUpperChar(a) == ToUpperChar(b); }

int FindFirstOf(const char* text, const char* charSet) { return int(std::strcspn(text, charSet)); }

int FindText(const char* text, const char* searched, int start, bool withCase) {
  if (!*searched || start < 0 || size_t(start) > std::strlen(text)) return -1;
  for (const char* p = text + start; *p; ++p)
    if (MatchesAt(p, searched, withCase)) return int(p - text);
  return -1;
}

const char* FindTextNoCase(const char* text, const char* searched) {
  const int position = FindText(text, searched, 0, false);
  return position < 0 ? nullptr : text + position;
}

bool ContainsText(const char* text, const char* searched, bool withCase) {
  return FindText(text, searched, 0, withCase) != -1;
}

bool StartsWith(const char* text, const char* prefix, bool withCase) { return MatchesAt(text, prefix, withCase); }

bool EndsWith(const char* text, const char* suffix, bool withCase) {
  const size_t textLength = std::strlen(text);
  const size_t suffixLength = std::strlen(suffix);
  return suffixLength <= textLength && MatchesAt(text + textLength - suffixLength, suffix, withCase);
}

int FindNth(const char* text, const char* searched, int n, bool withCase) {
  if (n < 1) return -1;
  const int step = int(std::strlen(searched));
  for (int position = FindText(text, searched, 0, withCase); position >= 0;
       position = FindText(text, searched, position + step, withCase)) {
    if (--n == 0) return position;
  }
  return -1;
}

CString ReplaceAll(const char* text, const char* searched, const char* replacement, bool withCase, int n) {
  CString result = text;
  const int searchedLength = int(std::strlen(searched));
  const int replacementLength = int(std::strlen(replacement));
  if (searchedLength == 0 || n == 0) return result;
  int position = FindText(result, searched, 0, withCase);
  while (position >= 0) {
    if (n != -1 && --n != 0) {
      position = FindText(result, searched, position + searchedLength, withCase);
      continue;
    }
    result = ReplaceRange(result, position, searchedLength, replacement);
    if (n == 0) break;
    position = FindText(result, searched, position + replacementLength, withCase);
  }
  return result;
}

CString ReplaceRange(const char* text, int position, int count, const char* replacement) {
  const CString whole = text;
  const int length = whole.GetLength();
  position = position < 0 ? 0 : (position > length ? length : position);
  const int removed = count < 0 ? 0 : (count > length - position ? length - position : count);
  return whole.Left(position) + replacement + whole.Mid(position + removed);
}
