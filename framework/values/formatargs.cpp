#include "framework/values/formatargs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/values/boundvalue.h"
#include "framework/values/format.h"
#include "framework/text/frameworkstrings.h"
#include "framework/messages/logsink.h"
#include "framework/values/printspec.h"
#include "framework/values/valuetype.h"
#include "framework/text/xmlescape.h"

namespace {

constexpr const char* kWarnBadSpec = "Felaktig formatangivelse.";
constexpr const char* kWarnI64 = "Typprefixet I64 stöds ej.";
constexpr const char* kWarnCharAsNumber =
    "Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit cast till int.";
constexpr const char* kWarnIntPrefix = "Felktigt typprefix vid datatyperna int/long.";
constexpr const char* kWarnShortPrefix = "Typprefixet 'h' saknas vid datatypen short.";
constexpr const char* kWarningFunction = "CPFContainer::GetFormattedLength";

constexpr std::string_view kTypePrefixes = "hlLqm";
constexpr std::string_view kIntegerLetters = "diouXx";
constexpr std::string_view kRealLetters = "EefgG";

bool IsOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }

// This file's name from the source root on, as the warning names it.
const char* SourceFileName() {
  constexpr std::string_view path = __FILE__;
  const size_t fromRoot = path.rfind("framework/values/");
  return path.data() + (fromRoot == std::string_view::npos ? 0 : fromRoot);
}

void Warn(int line, const char* text) { WarnFormatMismatch(SourceFileName(), line, text, kWarningFunction); }

// printf of a double with the flags, width and precision of the specification and its letter; any type prefix
// is dropped. Nothing when anything else stands in the specification ('*' or a further size modifier would make
// printf read a value other than the one handed to it) or printf fails.
std::optional<CString> PrintDoubleWithSpec(const char* spec, int length, char prefix, double value) {
  const std::string_view body(spec + 1, size_t(length - (prefix == ' ' ? 2 : 3)));
  size_t i = body.find_first_not_of("-+ #0");
  if (i != std::string_view::npos) i = body.find_first_not_of("0123456789", i);
  if (i != std::string_view::npos && (body[i] != '.' || body.find_first_not_of("0123456789", i + 1) != body.npos))
    return std::nullopt;
  const std::string format = "%" + std::string(body) + spec[length - 1];
  const int printed = std::snprintf(nullptr, 0, format.c_str(), value);
  if (printed < 0) return std::nullopt;
  CString text;
  std::snprintf(text.GetBufferSetLength(printed), size_t(printed) + 1, format.c_str(), value);
  text.ReleaseBuffer(printed);
  return text;
}

}  // namespace

CPFContainer::Result CPFContainer::FormatInteger(const char* spec, int length, char letter, char prefix,
                                                 int32_t value) {
  if (letter == 'd' && prefix == 'm') return PrintIntWithSpec("%d", 2, "", value);
  if (!IsOneOf(letter, kIntegerLetters)) return std::nullopt;
  // long was 32-bit: "%ld" and "%lx" print the 32-bit value.
  if (prefix == 'l' || prefix == 'L' || prefix == ' ') return PrintIntWithSpec(spec, length, "lL", value);
  Warn(__LINE__, kWarnIntPrefix);
  return std::nullopt;
}

CPFContainer::Result CPFContainer::FormatShort(const char* spec, int length, char letter, char prefix) {
  if (!IsOneOf(letter, kIntegerLetters)) return std::nullopt;
  if (prefix != 'h') Warn(__LINE__, kWarnShortPrefix);
  // With 'h' printf reads the value back as a short: "%hx" of -2 is "fffe".
  const bool asUnsignedShort = prefix == 'h' && letter != 'd' && letter != 'i';
  return PrintIntWithSpec(spec, length, "hlLm", asUnsignedShort ? int32_t(uint16_t(value_.integer)) : value_.integer);
}

CPFContainer::Result CPFContainer::FormatDouble(const char* spec, int length, char letter, char prefix) {
  // Any prefix is accepted and dropped: the value is always a 64-bit double.
  if (!IsOneOf(letter, kRealLetters)) return std::nullopt;
  return PrintDoubleWithSpec(spec, length, prefix, value_.real);
}

CPFContainer::Result CPFContainer::FormatCharacter(const char* spec, int length, char letter, char prefix) {
  if (letter == 's' || letter == 'S') return std::nullopt;
  if (letter == 'c' || letter == 'C') {
    const char c = char(value_.integer);
    if (length == 2) return CString(c);
    if (length == 3 && prefix == 'm') return EscapeXmlText(&c, 1, true, false);
    return std::nullopt;
  }
  Warn(__LINE__, kWarnCharAsNumber);
  return FormatInteger(spec, length, letter, prefix, value_.integer);
}

CPFContainer::Result CPFContainer::FormatText(int length, char letter, char prefix) const {
  if (letter != 's' && letter != 'S') return std::nullopt;
  if (prefix == ' ') return length == 2 ? Result(text_) : std::nullopt;
  if (prefix == 'm') {
    if (length != 3) return std::nullopt;
    CString trimmed = text_;
    trimmed.Trim();
    return EscapeXmlText(trimmed, trimmed.GetLength(), true, false);
  }
  return text_;  // 'h', 'l' and 'L': flags, width and precision are ignored
}

CPFContainer::Result CPFContainer::FormatByKind(const char* spec, int length, char letter, char prefix) {
  switch (kind_) {
    case kInt:
      return FormatInteger(spec, length, letter, prefix, value_.integer);
    case kLong:
      // A value beyond 32 bits cannot be what the caller meant by a long: it would print a wrong number.
      if (value_.wide < INT32_MIN || value_.wide > INT32_MAX) return std::nullopt;
      return FormatInteger(spec, length, letter, prefix, int32_t(value_.wide));
    case kShort:
      return FormatShort(spec, length, letter, prefix);
    case kDouble:
      return FormatDouble(spec, length, letter, prefix);
    case kChar:
    case kByte:
      return FormatCharacter(spec, length, letter, prefix);
    case kText:
      return FormatText(length, letter, prefix);
    case kObject:
      return value_.object->Format(spec, length, letter, prefix);
  }
  return std::nullopt;
}

int CPFContainer::GetFormattedLength(const char* spec) {
  const int length = spec ? int(std::strlen(spec)) : 0;
  Result result;
  if (length >= 2) {
    const char letter = spec[length - 1];
    const char prefix = length > 2 && IsOneOf(spec[length - 2], kTypePrefixes) ? spec[length - 2] : ' ';
    if (letter == '%') {
      Warn(__LINE__, kWarnBadSpec);
    } else if (length > 4 && std::strncmp(spec + 1, "I64", 3) == 0) {
      Warn(__LINE__, kWarnI64);
    } else if (!std::strchr(spec, 'q') && HasSaneWidths(spec, length)) {
      result = FormatByKind(spec, length, letter, prefix);
    }
  }
  text_ = result ? *result : CString(kFormatMismatch);
  kind_ = kText;
  return text_.GetLength();
}

void WarnFormatMismatch(const char* sourceFile, int line, const char* text, const char* function) {
  const CString place = function ? ::Format("%d, %s", line, function) : ::Format("%d", line);
  WriteLogSink(FormatRes(IDS_DEVELOPER_WARNING, sourceFile, place, text));
}

CPFContainer::CPFContainer(const CDString& text) : kind_(kText), text_(text.GetString()) {}
