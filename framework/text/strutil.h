#pragma once
// Comparison, search and replacement of 8-bit texts (Windows-1252).
//
// Two notions of case: CompareNoCase and StrEqualNoCase order and compare by the Swedish collation table (case
// and most accents equal, V = W, Ü = Y, Å Ä Ö after Z); every other routine that ignores case compares the ANSI
// upper-case forms of single characters (ToUpperChar).

#include "platform/base/cstring.h"

// Negative, 0 or positive by the collation table; a null text sorts before every text.
int CompareNoCase(const char* a, const char* b);
bool StrEqualNoCase(const char* a, const char* b);

// Case-insensitive comparison by the code page's case table: -1, 0 or 1; a null text sorts first.
int CompareNoCaseSystem(const char* a, const char* b);

// Byte-wise equality; two null texts are equal, a null and a non-null text are not.
bool StrEqual(const char* a, const char* b);

char ToUpperChar(char c);
bool CharsEqual(char a, char b, bool withCase);

// Index of the first character of text that is in charSet; the text's length when none is.
int FindFirstOf(const char* text, const char* charSet);

// Position of the first occurrence at or after start; -1 when absent or when the searched text is empty.
int FindText(const char* text, const char* searched, int start, bool withCase);
// The first occurrence without case, or null.
const char* FindTextNoCase(const char* text, const char* searched);
bool ContainsText(const char* text, const char* searched, bool withCase);

// An empty prefix or suffix is always found; a suffix longer than the text never is.
bool StartsWith(const char* text, const char* prefix, bool withCase);
bool EndsWith(const char* text, const char* suffix, bool withCase);

// Position of the n-th (from 1) of the non-overlapping occurrences; -1 when there are fewer or searched is empty.
int FindNth(const char* text, const char* searched, int n, bool withCase);

// n = -1 replaces every occurrence, n >= 1 only the n-th, 0 none. A replacement is never searched again.
CString ReplaceAll(const char* text, const char* searched, const char* replacement, bool withCase, int n);

// The text with count characters at position replaced; a negative count inserts, a range past the end is cut.
CString ReplaceRange(const char* text, int position, int count, const char* replacement);
