#pragma once
// Small text helpers of the value types: the decimal digits of years, hours and check digits, and tokens.

#include "platform/base/cstring.h"

// Appends value in decimal, padded with leading zeros to at least minDigits; a negative value gets a '-'.
void AppendDigits(CString& out, int value, int minDigits = 1);

// The decimal text of value, padded with leading zeros to at least minDigits.
CString DigitText(int value, int minDigits = 1);

// The value of count decimal digits starting at text; -1 when one of them is not a digit.
int ReadDigits(const char* text, int count);

// The index-th token of text between separators (from 0); empty when text is null, index is negative or the
// text has fewer tokens.
CString TokenAt(const char* text, int index, char separator);
