/*
 * Writes an int as decimal digits padded with zeros and reads a fixed number of digits back.
 */
#include "framework/values/typetext.h"

#include <cstdint>

void AppendDigits(CString& out, int value, int minDigits) {
  // Widened so that the smallest int can be negated.
  int64_t magnitude = value;
  if (magnitude < 0) {
    out += '-';
    magnitude = -magnitude;
  }
  char digits[24];
  int count = 0;
  // Runs at least once, so 0 gives a digit; digits are collected last first.
  do {
    digits[count++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (count < minDigits && count < int(sizeof digits)) digits[count++] = '0';
  while (count > 0) out += digits[--count];
}

CString DigitText(int value, int minDigits) {
  CString text;
  AppendDigits(text, value, minDigits);
  return text;
}

// The terminating zero is no digit, so a short text gives -1 without reading on.
int ReadDigits(const char* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
  }
  return value;
}
