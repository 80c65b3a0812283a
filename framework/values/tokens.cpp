/*
 * Reads and edits lists held in one text by searching for separators each time; no index is kept
 * between calls. TokenStart and TokenEnd turn a token number into a range of positions, on which
 * reading, removing and replacing are built, while counting, splitting and sorting go through
 * AllTokens. The variants with a separator character or a resource id only convert their argument
 * and pass it on. The editing routines put together a new text and assign it to the caller's list
 * as the last step.
 */
#include "framework/values/tokens.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "framework/values/boundvalue.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"

namespace {

// A separator character as a string; the character 0 gives the empty separator.
struct CharSeparator {
  // The temporary made in a call lives until that call returns, so the pointer it hands out is
  // good for the callee but must not be kept.
  explicit CharSeparator(char c) : text{c, '\0'} {}
  char text[2];
  operator const char*() const { return text; }  // NOLINT: stands in for the separator string
};

// Position of the next separator at or after from; -1 when none. An empty separator is never found.
int FindSeparator(std::string_view list, size_t from, std::string_view separator) {
  if (separator.empty() || from > list.size()) return -1;
  const size_t at = list.find(separator, from);
  return at == std::string_view::npos ? -1 : int(at);
}

// Position where token n begins; -1 when a separator is missing.
int TokenStart(std::string_view list, int n, std::string_view separator) {
  // Token 0 begins at 0 without a search, so it is found even in an empty list. In "a;b" token 1
  // begins at 2; in "a;" it also begins at 2, the end of the list, and is empty.
  if (n < 0) return -1;
  size_t position = 0;
  for (int i = 0; i < n; ++i) {
    const int at = FindSeparator(list, position, separator);
    if (at < 0) return -1;
    position = size_t(at) + separator.size();
  }
  return int(position);
}

// Position where the token that begins at start ends (its separator, or the end of the list).
int TokenEnd(std::string_view list, int start, std::string_view separator) {
  const int at = FindSeparator(list, size_t(start), separator);
  return at < 0 ? int(list.size()) : at;
}

// The views point into list, so its text must outlive them and stay unchanged while they are used.
// An empty separator gives the whole list as one token.
std::vector<std::string_view> AllTokens(std::string_view list, std::string_view separator) {
  std::vector<std::string_view> tokens;
  if (list.empty()) return tokens;
  for (size_t start = 0;;) {
    const int end = TokenEnd(list, int(start), separator);
    tokens.push_back(list.substr(start, size_t(end) - start));
    // A list that ends in a separator does not stop here yet: "a;" goes round once more and adds
    // the empty token behind it.
    if (size_t(end) == list.size()) return tokens;
    start = size_t(end) + separator.size();
  }
}

}  // namespace

int CountTokensStr(const char* text, const char* separator, bool countTrailingEmpty) {
  if (!text || !separator || !*separator) return 1;
  const std::vector<std::string_view> tokens = AllTokens(text, separator);
  if (countTrailingEmpty) return int(tokens.size());
  // Searching from the back finds the last non-empty token, and its distance from the front is the
  // count. "a;;b;;" gives 3, since the empty token in the middle still counts; a list of nothing
  // but separators gives 0.
  const auto lastFilled = std::find_if(tokens.rbegin(), tokens.rend(), [](auto t) { return !t.empty(); });
  return int(tokens.rend() - lastFilled);
}

int CountTokens(const char* text, char separator, bool countTrailingEmpty) {
  return CountTokensStr(text, CharSeparator(separator), countTrailingEmpty);
}

CString GetTokenStr(const char* text, int n, const char* separator) {
  // An empty separator gives no token at all here, although CountTokensStr answers 1 for it.
  if (!text || !separator || !*separator) return CString();
  const std::string_view list = text;
  const int start = TokenStart(list, n, separator);
  if (start < 0) return CString();
  return CString(list.substr(size_t(start), size_t(TokenEnd(list, start, separator) - start)));
}

CString GetToken(const char* text, int n, char separator) { return GetTokenStr(text, n, CharSeparator(separator)); }

CString GetTokenRes(UINT id, int n, char separator) { return GetToken(LoadResString(id), n, separator); }

bool GetTabField(const char* text, int n, char* buffer, int bufferLength) {
  if (bufferLength <= 0) return false;
  // Emptied before the search, so the buffer is a proper text even when the field is missing.
  buffer[0] = '\0';
  const std::string_view list = text ? text : "";
  const int start = TokenStart(list, n, "\t");
  if (start < 0) return false;
  // A field that is too long is cut without notice, and the answer is still true.
  const size_t length = std::min(size_t(TokenEnd(list, start, "\t") - start), size_t(bufferLength - 1));
  std::memcpy(buffer, text + start, length);
  buffer[length] = '\0';
  return true;
}

int SplitToArray(const char* text, CStringArray& tokens, const char* separator, bool countTrailingEmpty,
                 int maxCount) {
  // The array is emptied before text is read, so text must not point into one of its own elements.
  tokens.RemoveAll();
  if (!text || !*text || !separator || !*separator) return 0;
  int count = CountTokensStr(text, separator, countTrailingEmpty);
  // A negative maxCount sets no limit, while 0 leaves the array empty.
  if (maxCount >= 0 && count >= maxCount) count = maxCount;
  const std::vector<std::string_view> all = AllTokens(text, separator);
  tokens.SetSize(count);
  for (int i = 0; i < count; ++i) tokens[i] = CString(all[size_t(i)]);
  return count;
}

int SplitToArray(const char* text, CStringArray& tokens, char separator, bool countTrailingEmpty, int maxCount) {
  return SplitToArray(text, tokens, CharSeparator(separator), countTrailingEmpty, maxCount);
}

int SplitResToArray(UINT id, CStringArray& tokens, char separator, bool countTrailingEmpty, int maxCount) {
  return SplitToArray(LoadResString(id), tokens, separator, countTrailingEmpty, maxCount);
}

int SplitResToArray(UINT id, CStringArray& tokens, const char* separator, bool countTrailingEmpty, int maxCount) {
  return SplitToArray(LoadResString(id), tokens, separator, countTrailingEmpty, maxCount);
}

// A separator is added to both the list and the wanted token, so that a prefix test compares whole
// tokens. Looking for "a" in "ab;a" tests "a;" against "ab;a;" at 0, which fails, and against "a;"
// at 3, which gives index 1. A token that itself contains the separator can match several
// neighbouring tokens.
int FindToken(const char* list, const char* token, const char* separator, bool withCase, int start) {
  if (!token || !list) return -1;
  const CString sep = separator;
  // Without a separator the list is one single token, so only start 0 can match.
  if (sep.IsEmpty()) return start == 0 && StrEqual(list, token) ? 0 : -1;
  const CString whole = CString(list) + sep;
  const CString wanted = CString(token) + sep;
  // A negative start, or one beyond the last token, gives a position that ends the search with -1.
  int position = TokenStart(whole.view(), start, sep.view());
  for (int index = start; position >= 0 && position < whole.GetLength(); ++index) {
    if (StartsWith(whole.c_str() + position, wanted, withCase)) return index;
    position = FindSeparator(whole.view(), size_t(position), sep.view()) + sep.GetLength();
  }
  return -1;
}

int FindToken(const char* list, const char* token, char separator, bool withCase, int start) {
  return FindToken(list, token, CharSeparator(separator), withCase, start);
}

int FindTokenRes(UINT id, const char* token, char separator, bool withCase, int start) {
  return FindToken(LoadResString(id), token, separator, withCase, start);
}

int FindTokenRes(UINT id, const char* token, const char* separator, bool withCase, int start) {
  return FindToken(LoadResString(id), token, separator, withCase, start);
}

bool RemoveToken(CString& list, int n, const char* separator) {
  const std::string_view sep = separator ? separator : "";
  const int start = TokenStart(list.view(), n, sep);
  if (start < 0) return false;
  const int end = TokenEnd(list.view(), start, sep);
  // The first token takes the separator behind it along, a later one the separator in front.
  // Removing token 1 from "a;b;c" joins "a" and ";c"; removing token 0 leaves "b;c".
  if (n == 0) {
    list = end < list.GetLength() ? list.Mid(end + int(sep.size())) : CString();
  } else {
    list = list.Left(start - int(sep.size())) + list.Mid(end);
  }
  return true;
}

bool RemoveToken(CString& list, int n, char separator) { return RemoveToken(list, n, CharSeparator(separator)); }

bool ReplaceToken(CString& list, int n, const char* text, const char* separator) {
  const std::string_view sep = separator ? separator : "";
  const int start = TokenStart(list.view(), n, sep);
  // Token 0 exists even in an empty list, so replacing it there sets the whole text.
  if (start < 0) return false;
  const int end = TokenEnd(list.view(), start, sep);
  list = list.Left(start) + text + list.Mid(end);
  return true;
}

bool ReplaceToken(CString& list, int n, const char* text, char separator) {
  return ReplaceToken(list, n, text, CharSeparator(separator));
}

bool InsertToken(CString& list, int n, const char* text, const char* separator) {
  if (n < -1) return false;
  // The first entry of an empty list gets no separator, which would otherwise add an empty token.
  if (list.IsEmpty() && n <= 0) {
    list = text;
    return true;
  }
  if (n == -1) {
    list = list + separator + text;
    return true;
  }
  if (n == 0) {
    list = CString(text) + separator + list;
    return true;
  }
  // Token n is replaced by the new text, a separator and its old self: "x" at 1 in "a;b" gives
  // "a;x;b". A missing token makes ReplaceToken answer false, so n equal to the number of tokens
  // is refused and appending needs -1.
  const CString old = GetTokenStr(list, n, separator);
  return ReplaceToken(list, n, CString(text) + separator + old, separator);
}

bool InsertToken(CString& list, int n, const char* text, char separator) {
  return InsertToken(list, n, text, CharSeparator(separator));
}

bool SortTokens(CString& list, const char* separator, bool descending) {
  // Empty tokens at the end count here, and they are sorted along with the others.
  if (CountTokensStr(list, separator, true) <= 1) return false;
  try {
    std::vector<CString> tokens;
    for (std::string_view token : AllTokens(list.view(), separator)) tokens.emplace_back(token);
    // Tokens that compare equal keep their order in both directions, because descending turns the
    // comparison round instead of reversing the result.
    std::stable_sort(tokens.begin(), tokens.end(), [descending](const CString& a, const CString& b) {
      const int order = CompareNoCase(a, b);
      return descending ? order > 0 : order < 0;
    });
    CString sorted;
    for (size_t i = 0; i < tokens.size(); ++i) sorted += (i ? CString(separator) : CString()) + tokens[i];
    // Assigned only after the joined text is complete, so running out of memory while copying,
    // sorting or joining leaves the list as it was.
    list = sorted;
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SortTokens(CString& list, char separator, bool descending) {
  return SortTokens(list, CharSeparator(separator), descending);
}

void AppendWithSeparator(CString& target, const char* separator, const char* text) {
  // Adding nothing must not leave a separator hanging at the end.
  if (!text || !*text) return;
  if (!target.IsEmpty()) target += separator;
  target += text;
}

void AppendWithSeparatorChar(CString& target, char separator, const char* text) {
  AppendWithSeparator(target, CharSeparator(separator), text);
}

void AppendWithSeparatorField(CDString& target, const char* separator, const char* text) {
  if (!text || !*text) return;
  if (target.IsEmpty()) {
    target = text;
    return;
  }
  // Separator and text are joined first, so the field is changed in one step.
  target += CString(separator) + text;
}
