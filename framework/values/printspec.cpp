/*
 * Prints a 32-bit integer from a caller's specification by checking it and rebuilding it piece by
 * piece, so that printf receives nothing that was not recognised.
 */
#include "framework/values/printspec.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool PrintspecIsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

bool HasSaneWidths(const char* spec, int specLength) {
  int number = 0;
  for (int i = 0; i < specLength && spec[i] != 0; ++i) {
    if (!PrintspecIsDigit(spec[i])) {
      number = 0;
      continue;
    }
    number = number * 10 + (spec[i] - '0');
    // Testing after each digit also keeps number from overflowing, since it is at most 4096 before
    // the next multiplication.
    if (number > kLargestPrintWidth) return false;
  }
  return true;
}

std::optional<CString> PrintIntWithSpec(const char* spec, int specLength, const char* acceptedPrefixes,
                                        int32_t value) {
  if (!spec || specLength < 2 || spec[0] != '%' || !HasSaneWidths(spec, specLength)) return std::nullopt;
  const char letter = spec[specLength - 1];
  // strchr matches the terminating zero too, hence the extra test.
  if (!strchr("diouXx", letter) || letter == 0) return std::nullopt;
  // Rebuilt from its parts so that printf only ever sees "%[flags][width][.precision]<letter>" and an int.
  std::string format = "%";
  int i = 1;
  for (; i < specLength - 1 && spec[i] != 0 && strchr("-+ #0", spec[i]); ++i) format += spec[i];
  for (; i < specLength - 1 && PrintspecIsDigit(spec[i]); ++i) format += spec[i];
  if (i < specLength - 1 && spec[i] == '.') {
    for (format += spec[i++]; i < specLength - 1 && PrintspecIsDigit(spec[i]); ++i) format += spec[i];
  }
  // The size prefix is skipped, not copied, because the argument passed is always 32 bits wide.
  if (i < specLength - 1 && spec[i] != 0 && strchr(acceptedPrefixes, spec[i])) ++i;
  if (i != specLength - 1) return std::nullopt;
  format += letter;

  // The unsigned letters read an unsigned int, as the 32-bit platform's printf did.
  const bool isSigned = letter == 'd' || letter == 'i';
  const auto print = [&](char* buffer, size_t size) {
    return isSigned ? snprintf(buffer, size, format.c_str(), value)
                    : snprintf(buffer, size, format.c_str(), uint32_t(value));
  };
  // The first call only measures; the second writes that length plus the terminator.
  const int length = print(nullptr, 0);
  if (length < 0) return std::nullopt;
  CString text;
  print(text.GetBufferSetLength(length), size_t(length) + 1);
  text.ReleaseBuffer(length);
  return text;
}
