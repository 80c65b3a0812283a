#pragma once
// The modulus-10 (Luhn) check digit of Swedish organisation and personal identity numbers, and a digit text that
// carries one as its last digit.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

// True when the digits of text (other characters are skipped) number minDigits to maxDigits and their Luhn sum,
// doubling every second digit from the right starting with the second, is divisible by 10.
bool Mod10Check(const char* text, int minDigits, int maxDigits);

// The check digit ('0'..'9') that, appended to the digits of text, makes Mod10Check pass.
char Mod10CheckDigit(const char* text);

// The characters '0'..'9' of text, in their order.
CString DigitsOnly(const char* text);

class CPMod10String {
 public:
  CPMod10String() = default;
  virtual ~CPMod10String() = default;

  // Stores a text of digits only and answers whether its check digit is valid; any other text is stored as
  // entered and is not valid.
  bool SetText(const char* text);

  // Empty when not valid; the stored digits when raw, else the formatted text.
  virtual CString GetText(bool raw) const;
  // The stored digits; derived classes group or punctuate them.
  virtual CString GetFormattedText() const { return text_; }
  virtual bool IsDigitsOnly(const char* text) const;
  // Mod10Check over the whole stored text; an empty text passes.
  virtual bool IsCheckDigitValid() const;

  bool IsValid() const { return valid_ != FALSE; }

  // Equal when both are valid and hold the same text.
  bool operator==(const CPMod10String& other) const;
  bool operator!=(const CPMod10String& other) const { return !(*this == other); }

 protected:
  CString text_;
  BOOL valid_ = FALSE;
};
