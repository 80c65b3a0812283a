#pragma once
// CPFContainer: one argument of the formatter, holding its kind and value. When the formatter meets the
// argument's specification the holder tests the specification against the kind, formats the value and keeps
// the text. What does not fit prints "###"; most mismatches also write a developer warning to the log sink.

#include <cstdint>
#include <optional>

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CDString;
class CPFormatBaseClass;

class CPFContainer {
 public:
  enum Kind : int32_t {
    kInt = 0,
    kLong = 1,
    kShort = 3,
    kDouble = 4,
    kChar = 5,
    kByte = 6,
    kText = 7,
    kObject = 8,
  };

  // Implicit, so that callers pass plain values.
  CPFContainer(int value) : kind_(kInt) { value_.integer = value; }                      // NOLINT
  CPFContainer(long value) : kind_(kLong) { value_.wide = value; }                       // NOLINT
  CPFContainer(short value) : kind_(kShort) { value_.integer = value; }                  // NOLINT
  CPFContainer(double value) : kind_(kDouble) { value_.real = value; }                   // NOLINT
  CPFContainer(char value) : kind_(kChar) { value_.integer = value; }                    // NOLINT
  CPFContainer(BYTE value) : kind_(kByte) { value_.integer = value; }                    // NOLINT
  CPFContainer(const CString& text) : kind_(kText), text_(text) {}                       // NOLINT
  CPFContainer(const char* text) : kind_(kText), text_(text) {}                          // NOLINT
  CPFContainer(const CDString& text);  // NOLINT: the bound text's current text, taken now
  CPFContainer(const CPFormatBaseClass& object) : kind_(kObject) { value_.object = &object; }  // NOLINT

  CPFContainer(const CPFContainer&) = default;
  CPFContainer& operator=(const CPFContainer&) = default;
  virtual ~CPFContainer() = default;

  // Tests spec against the kind, formats the value into the holder's text, makes the holder a text holder and
  // answers the text's length (3 after a mismatch).
  virtual int GetFormattedLength(const char* spec);

  // The text stored by GetFormattedLength; for a holder never tested, the raw text.
  virtual CString Format() const { return text_; }

  Kind GetKind() const { return kind_; }

 private:
  // The formatted text, or nothing after a mismatch.
  using Result = std::optional<CString>;
  Result FormatInteger(const char* spec, int length, char letter, char prefix, int32_t value);
  Result FormatShort(const char* spec, int length, char letter, char prefix);
  Result FormatDouble(const char* spec, int length, char letter, char prefix);
  Result FormatCharacter(const char* spec, int length, char letter, char prefix);
  Result FormatText(int length, char letter, char prefix) const;
  Result FormatByKind(const char* spec, int length, char letter, char prefix);

  Kind kind_;
  CString text_;
  union {
    int32_t integer;  // int, short, char and BYTE, widened
    int64_t wide;     // long: 32 bits on the platform the system was written for, 64 here
    double real;
    const CPFormatBaseClass* object;
  } value_{};
};

// Writes one developer warning into the log sink: source file, line, function (or none) and text.
void WarnFormatMismatch(const char* sourceFile, int line, const char* text, const char* function);
