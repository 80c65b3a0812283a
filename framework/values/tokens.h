#pragma once
// Lists kept in one text: a token is what stands between two separators (one character or a string), counted
// from 0. A text with k separators has k + 1 tokens, which may be empty; an empty text has none. Routines with a
// separator character behave as those with the one-character string made of it.

#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CDString;

// The number of tokens; without countTrailingEmpty the empty tokens at the end are not counted. A null text or
// separator counts as one token, an empty text as none.
int CountTokens(const char* text, char separator, bool countTrailingEmpty);
int CountTokensStr(const char* text, const char* separator, bool countTrailingEmpty);

// Token n; empty when the text is null, n negative or the token missing.
CString GetToken(const char* text, int n, char separator);
CString GetTokenRes(UINT id, int n, char separator);
CString GetTokenStr(const char* text, int n, const char* separator);

// Copies tab-separated field n into buffer, whose length is bufferLength: at most bufferLength - 1 characters and
// a zero, so nothing is written past the buffer (nothing at all when the length is not positive). False with an
// empty buffer when the field is missing.
bool GetTabField(const char* text, int n, char* buffer, int bufferLength);

// Fills the array with the tokens, at most maxCount of them (-1: all), and answers their number.
int SplitToArray(const char* text, CStringArray& tokens, char separator, bool countTrailingEmpty, int maxCount = -1);
int SplitToArray(const char* text, CStringArray& tokens, const char* separator, bool countTrailingEmpty,
                 int maxCount = -1);
int SplitResToArray(UINT id, CStringArray& tokens, char separator, bool countTrailingEmpty, int maxCount = -1);
int SplitResToArray(UINT id, CStringArray& tokens, const char* separator, bool countTrailingEmpty,
                    int maxCount = -1);

// Index of the first token at or after start that equals token; -1 when none.
int FindToken(const char* list, const char* token, char separator, bool withCase, int start = 0);
int FindToken(const char* list, const char* token, const char* separator, bool withCase, int start = 0);
int FindTokenRes(UINT id, const char* token, char separator, bool withCase, int start = 0);
int FindTokenRes(UINT id, const char* token, const char* separator, bool withCase, int start = 0);

// Removes token n and one separator next to it; false (no change) when it does not exist.
bool RemoveToken(CString& list, int n, char separator);
bool RemoveToken(CString& list, int n, const char* separator);

// Replaces token n; false (no change) when it does not exist.
bool ReplaceToken(CString& list, int n, const char* text, char separator);
bool ReplaceToken(CString& list, int n, const char* text, const char* separator);

// Inserts text as token n, before the old token n; n = -1 appends. False when token n does not exist.
bool InsertToken(CString& list, int n, const char* text, char separator);
bool InsertToken(CString& list, int n, const char* text, const char* separator);

// Sorts the tokens by CompareNoCase; false (no change) for a list of fewer than two tokens.
bool SortTokens(CString& list, char separator, bool descending);
bool SortTokens(CString& list, const char* separator, bool descending);

// Appends text, with the separator between only when both target and text are non-empty.
void AppendWithSeparator(CString& target, const char* separator, const char* text);
void AppendWithSeparatorChar(CString& target, char separator, const char* text);
// The same on a bound text field, so that its control shows the new text.
void AppendWithSeparatorField(CDString& target, const char* separator, const char* text);
