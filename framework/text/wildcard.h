#pragma once
// A small wildcard language: '*' matches any run of characters (also an empty one), '?' exactly one character,
// and '\' makes the next character a literal ("\*", "\?", "\\"); a '\' at the very end ends the pattern.

#include "platform/base/cstring.h"

// Compiled pattern: code 1 stands for any run, code 2 for one character, every other byte for itself.
inline constexpr char kWildAnyRun = '\x01';
inline constexpr char kWildOneChar = '\x02';

// Compiles a pattern; a run of '*' and '?' holding a star becomes one code 2 per '?' followed by one code 1.
CString CompileWildcard(const char* pattern);

// Matches a compiled pattern at the start of text: with wholeText the whole text must match, otherwise a prefix
// (the shortest one found). lastMatched receives the position of the last matched character.
bool MatchWildcardAt(const char* text, const char* compiled, bool wholeText, bool withCase, int& lastMatched);

// The leftmost match of a compiled pattern: its first and last (inclusive) positions. An empty pattern is never
// found.
bool SearchWildcard(const char* text, const char* compiled, bool withCase, int& first, int& last);

// Start of the first match of a pattern at or after start; -1 when none.
int FindWildcard(const char* text, const char* pattern, int start, bool withCase);

// True when the whole text matches the pattern.
bool MatchWildcard(const char* text, const char* pattern, bool withCase);

// As ReplaceAll, each match of the pattern being the replaced span.
CString ReplaceWildcard(const char* text, const char* pattern, const char* replacement, bool withCase, int n);

// The text with '\' before every '*', '?' and '\', so that it matches only itself.
CString EscapeWildcards(const char* text);

// How many characters the pattern stands for before its first unescaped '*' or '?'; -1 when it has none.
int FindFirstWildcard(const char* pattern);

// The pattern in the notation of an SQL LIKE comparison.
CString WildcardToSqlLike(const char* pattern);
