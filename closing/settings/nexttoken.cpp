#include "closing/settings/nexttoken.h"

#include <cstring>

CString GetNextTokenAt(const char* text, int& position, char separator) {
  if (!text || position < 0) {
    position = -1;
    return CString();
  }
  const int length = int(std::strlen(text));
  if (position >= length) return CString();
  const char* start = text + position;
  const char* found = std::strchr(start, separator);
  if (!found) {
    position = length;
    return CString(start);
  }
  const int tokenLength = int(found - start);
  position += tokenLength + 1;
  return CString(start, tokenLength);
}
