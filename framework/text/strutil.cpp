/*
 * Compares, searches and edits zero-terminated 8-bit texts, giving results as positions or new
 * texts and leaving the input as it was. Searching runs through FindText, which tries MatchesAt at
 * one position after another; the n-th, contains and replace routines build on it, while
 * StartsWith and EndsWith ask MatchesAt directly. The comparisons accept null, but the searches
 * read their texts straight away and need non-null ones.
 */
#include "framework/text/strutil.h"

#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/collation.h"

namespace {

int Weight(char c) { return CollationWeight(c); }

// Ends when searched is used up, so an empty searched text matches anywhere. The check for the end
// of text comes first and keeps the loop from reading past the terminator.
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
    // b ended first and a goes on, so a sorts after it: "abc" against "ab" gives 1.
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
  // A start equal to the length is allowed and simply finds nothing, so callers may continue right
  // behind a match at the end of the text.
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
  // Stepping over the whole occurrence keeps matches from overlapping: "aa" is found once in
  // "aaa", not twice.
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
    // n counts down to the wanted occurrence. With n = 2, "ab" replaced by "x" in "abab" skips
    // position 0, replaces at position 2 and gives "abx"; -1 is never counted down.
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
  // Compared with what is left rather than by adding position and count, which could overflow. In
  // "abcde", position 3 with count 9 removes 2 characters.
  const int removed = count < 0 ? 0 : (count > length - position ? length - position : count);
  return whole.Left(position) + replacement + whole.Mid(position + removed);
}
