/*
 * Fetches texts from string tables and custom resources and formats them printf-style. String ids
 * go through FindResString, custom texts through FindCustomResource with their end marker cut off.
 * A missing resource gives an empty text or the blank page, not an error.
 */
#include "framework/text/textres.h"

#include <cstring>

#include "framework/text/frameworkstrings.h"
#include "framework/text/strutil.h"
#include "platform/base/resourcedata.h"

namespace {

constexpr int kEndOfFileMarkerLength = 15;

const char* FindResString(UINT id) {
  // Registration must come before the lookup, because the framework's own texts are found in the
  // program's module, the second place searched.
  RegisterFrameworkStrings();
  const char* text = FindStringResource(GetResourceModule(), id);
  return text ? text : FindStringResource(GetProgramModule(), id);
}

bool EndsWithMarker(std::string_view text) {
  // Without this check a shorter text would make tail point before its first character.
  if (text.size() < size_t(kEndOfFileMarkerLength)) return false;
  const char* tail = text.data() + text.size() - kEndOfFileMarkerLength;
  for (int i = 0; i < kEndOfFileMarkerLength; ++i)
    if (!CharsEqual(tail[i], kEndOfFileMarker[i], false)) return false;
  return true;
}

}  // namespace

CString LoadResString(UINT id) { return CString(FindResString(id)); }

char* LoadResStringBuf(UINT id, char* buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  const char* text = FindResString(id);
  const size_t length = text ? std::strlen(text) : 0;
  // The terminator counts too: a buffer of 5 takes at most 4 characters. A longer text is dropped
  // whole, never cut.
  if (!text || length + 1 > size_t(size)) {
    buffer[0] = '\0';
  } else {
    std::memcpy(buffer, text, length + 1);
  }
  return buffer;
}

CString LoadTextResource(HINSTANCE module, const char* name, const char* type) {
  const auto bytes = FindCustomResource(module, name, type);
  if (!bytes) return CString();
  std::string_view text = *bytes;
  if (EndsWithMarker(text)) text.remove_suffix(kEndOfFileMarkerLength);
  return CString(text);
}

void CutEndMarker(char* buffer, int length) {
  if (!buffer || length < kEndOfFileMarkerLength) return;
  if (EndsWithMarker(std::string_view(buffer, size_t(length)))) buffer[length - kEndOfFileMarkerLength] = '\0';
}

const CString& LoadHtmlResource(HINSTANCE module, const char* name, CString& target) {
  const auto bytes = FindCustomResource(module, name, RT_HTML);
  target = bytes ? CString(*bytes) : CString("about:blank");
  return target;
}

namespace {

CString FormatVarArgs(const char* format, va_list args) {
  CString text;
  text.FormatV(format, args);
  return text;
}

}  // namespace

CString StrPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString text = FormatVarArgs(format, args);
  va_end(args);
  return text;
}

CString StrPrintfRes(UINT id, ...) {
  const CString format = LoadResString(id);
  // A text without '%' skips formatting and leaves the arguments unread. Once a text holds a '%',
  // a literal percent sign in it must be written "%%".
  if (format.Find('%') < 0) return format;
  va_list args;
  va_start(args, id);
  CString text = FormatVarArgs(format, args);
  va_end(args);
  return text;
}
