/*
 * Compiles wildcard patterns to a byte code and matches, searches and replaces with it.
 * CompileWildcard resolves the escapes, MatchWildcardAt tests one position, and SearchWildcard
 * moves that test along the text for FindWildcard and ReplaceWildcard. EscapeWildcards,
 * FindFirstWildcard and WildcardToSqlLike work on the uncompiled pattern and treat '\' by the same
 * rule.
 */
#include "framework/text/wildcard.h"

#include <cstring>

#include "framework/text/strutil.h"

namespace {

bool IsWildcard(char c) { return c == '*' || c == '?'; }

// Appends a run of '*' and '?': one code per '?', then one code 1 when the run holds a star.
void AppendWildcardRun(CString& out, const char*& p) {
  // The star is only remembered until the run ends, so its code comes last: "*?*?" becomes two
  // one-character codes and one any-run code. MatchWildcardAt relies on this order when it looks
  // at the code behind a star.
  bool anyRun = false;
  for (; IsWildcard(*p); ++p) {
    if (*p == '?') out += kWildOneChar;
    else anyRun = true;
  }
  if (anyRun) out += kWildAnyRun;
}

// Advances t to the first position from t on whose character equals c; false when the text ends first.
bool SkipTo(const char* text, int& t, char c, bool withCase) {
  while (text[t] && !CharsEqual(text[t], c, withCase)) ++t;
  return text[t] != '\0';
}

}  // namespace

CString CompileWildcard(const char* pattern) {
  CString out;
  for (const char* p = pattern; *p;) {
    if (IsWildcard(*p)) {
      AppendWildcardRun(out, p);
    } else if (*p == '\\') {
      if (!p[1]) break;
      out += p[1];
      p += 2;
    } else {
      out += *p++;
    }
  }
  return out;
}

bool MatchWildcardAt(const char* text, const char* compiled, bool wholeText, bool withCase, int& lastMatched) {
  int i = 0;
  int t = 0;
  int starI = -1;  // pattern index behind the last star, and the text position it was tried at
  int starT = 0;
  while (compiled[i] || (wholeText && text[t])) {
    const char code = compiled[i];
    if (code == kWildAnyRun) {
      // A star at the end takes the rest of the text, so nothing is left to test, with or without
      // wholeText.
      if (!compiled[i + 1]) {
        t = int(std::strlen(text));
        break;
      }
      if (!SkipTo(text, t, compiled[i + 1], withCase)) return false;
      starI = ++i;
      starT = t;
      continue;
    }
    // The terminator is not a character: '?' fails at the end of the text.
    if (code == kWildOneChar) {
      if (!text[t]) return false;
      ++t;
      ++i;
      continue;
    }
    if (code && text[t] && CharsEqual(code, text[t], withCase)) {
      ++t;
      ++i;
      continue;
    }
    // A mismatch, or text left over when the whole must match. Without an earlier star there is
    // nothing to retry; otherwise the last star takes more characters. "*ab" on "aab" first tries
    // 'a' at 0, fails at 1, retries from 1 and matches up to 2.
    if (starI < 0) return false;
    ++starT;
    if (!SkipTo(text, starT, compiled[starI], withCase)) return false;
    i = starI;
    t = starT;
  }
  // Inclusive, hence -1 when no character was consumed, as for "*" on an empty text.
  lastMatched = t - 1;
  return true;
}

bool SearchWildcard(const char* text, const char* compiled, bool withCase, int& first, int& last) {
  if (!*compiled) return false;
  const char lead = compiled[0];
  const bool leadIsLiteral = lead != kWildAnyRun && lead != kWildOneChar;
  for (int start = 0; text[start]; ++start) {
    // A literal first code lets the search jump to its next occurrence; when there is none, no
    // later start can match either.
    if (leadIsLiteral && !SkipTo(text, start, lead, withCase)) return false;
    if (MatchWildcardAt(text + start, compiled, false, withCase, last)) {
      first = start;
      // The matcher counted from start, so its last position is moved to count from the beginning
      // of text.
      last += start;
      return true;
    }
  }
  return false;
}

int FindWildcard(const char* text, const char* pattern, int start, bool withCase) {
  if (start < 0 || size_t(start) > std::strlen(text)) return -1;
  int first = 0;
  int last = 0;
  const CString compiled = CompileWildcard(pattern);
  return SearchWildcard(text + start, compiled, withCase, first, last) ? start + first : -1;
}

bool MatchWildcard(const char* text, const char* pattern, bool withCase) {
  int last = 0;
  return MatchWildcardAt(text, CompileWildcard(pattern), true, withCase, last);
}

CString ReplaceWildcard(const char* text, const char* pattern, const char* replacement, bool withCase, int n) {
  CString result = text;
  const CString compiled = CompileWildcard(pattern);
  const int replacementLength = int(std::strlen(replacement));
  int position = 0;
  int first = 0;
  int last = 0;
  while (n != 0 && position <= result.GetLength() &&
         SearchWildcard(result.c_str() + position, compiled, withCase, first, last)) {
    const int start = position + first;
    const int length = last >= first ? last - first + 1 : 0;
    if (n != -1 && --n != 0) {
      position = start + (length > 0 ? length : 1);
      continue;
    }
    result = ReplaceRange(result, start, length, replacement);
    // Continues behind the inserted text, so a replacement that matches the pattern itself is not
    // replaced again.
    position = start + replacementLength;
  }
  return result;
}

CString EscapeWildcards(const char* text) {
  CString out;
  for (const char* p = text; *p; ++p) {
    if (IsWildcard(*p) || *p == '\\') out += '\\';
    out += *p;
  }
  return out;
}

int FindFirstWildcard(const char* pattern) {
  int count = 0;
  // count follows the characters stood for, not the bytes: an escape moves p by two but count by
  // one, so "a\*b?" answers 3.
  for (const char* p = pattern; *p; ++p, ++count) {
    if (IsWildcard(*p)) return count;
    if (*p == '\\' && !*++p) break;
  }
  return -1;
}

// Appends a character that LIKE must read literally.
static void AppendSqlLiteral(CString& out, char c) {
  // LIKE reads these three as special unless they stand in brackets. The pattern "a\*b_?" becomes
  // "a*b[_]_".
  if (c == '%' || c == '_' || c == '[') {
    out += '[';
    out += c;
    out += ']';
  } else {
    out += c;
  }
}

CString WildcardToSqlLike(const char* pattern) {
  CString out;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '*') {
      out += '%';
    } else if (*p == '?') {
      out += '_';
    } else if (*p == '\\') {
      if (!p[1]) break;
      AppendSqlLiteral(out, *++p);
    } else {
      AppendSqlLiteral(out, *p);
    }
  }
  return out;
}
