#pragma once
// Small text-shaping routines: blank tests, mnemonics, cutting, first-letter case, digit strings, bounded copies,
// Swedish postal codes, splitting a text in two and shortening a text with "..." to a width.

#include <functional>
#include <string_view>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// True when the text is empty after white space is trimmed at both ends.
bool IsBlank(const char* text);

// "&&" becomes "&", a single '&' disappears.
CString StripMnemonics(const char* text);

// The text without its first or last n characters; empty when n is at least the length.
CString DropLeft(const char* text, int n);
CString DropRight(const char* text, int n);

// Upper- or lower-cases the first character by the ANSI table; false when the text is empty.
bool CapitalizeFirst(CString& text);
bool LowercaseFirst(CString& text);

// A null or empty text is valid. Otherwise only digits; no leading '0' unless allowed; at most maxDigits digits
// and a value within minValue..maxValue (each -1: no limit).
bool IsDigitString(const char* text, int maxDigits, bool leadingZeroAllowed, int minValue, int maxValue);

// Copies at most size - 1 characters and always ends target with a zero; a null source empties it; size 0
// does nothing. Answers target.
char* StrCopyN(char* target, const char* source, int size);
// Appends source into the room left in target; answers where it was put, or null when target was already full.
char* StrCatN(char* target, const char* source, int size);

// Appends the postal code read from the start of text to code as "NNN NN"; unless exactly five digits were read
// code is emptied. Answers where reading stopped (behind blanks that follow the last digit).
const char* FormatPostalCode(const char* text, CString& code);

// Splits "postal code and town" ("SE-111 22 Stockholm") into its code, with an "S", "S-", "SE" or "SE-" in front
// kept, and its town; without a code the town is the whole text.
void SplitPostalAddress(const char* text, CString& code, CString& town);

// Splits a text at the first separator, or with a blank separator before its last word; swap exchanges the parts.
// When the back part would be empty it gets the whole text and the front part is empty.
void SplitInTwo(const char* text, CString& front, CString& back, bool swap, char separator);

// Width of one line of text in the units of the target (the device context's text extent).
using TextWidthFn = std::function<int(std::string_view line)>;

// The text, shortened with "..." until its width (the widest of its lines) is smaller than the rectangle's;
// the empty text when not even "..." fits.
CString FitTextWithEllipsis(const TextWidthFn& measure, const char* text, const RECT& rect);
