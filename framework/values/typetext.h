#pragma once
// The decimal digits of the small counts in date, time and number texts (years, hours, check digits).

#include "platform/base/cstring.h"

// Appends value in decimal, padded with leading zeros to at least minDigits; a negative value gets a '-'.
void AppendDigits(CString& out, int value, int minDigits = 1);

// The decimal text of value, padded with leading zeros to at least minDigits.
CString DigitText(int value, int minDigits = 1);

// The value of count decimal digits starting at text; -1 when one of them is not a digit.
int ReadDigits(const char* text, int count);
