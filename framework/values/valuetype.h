#pragma once
// The two bases of every value object: CPTypeInfo tells which kind of value an object holds, CPFormatBaseClass
// lets the formatter ask a value to format itself for one format specification.

#include "platform/base/cstring.h"

// Type ids answered by GetTypeId. No value class has 3, 5, 17 or 19.
enum ValueTypeId : int {
  kTypeText = 1,
  kTypeInt = 2,
  kTypeLong = 4,
  kTypeDate = 6,
  kTypeTime = 7,
  kTypeNum0 = 8,
  kTypeNum1 = 9,
  kTypeNum2 = 10,
  kTypeNum3 = 11,
  kTypeNum4 = 12,
  kTypeNum5 = 13,
  kTypeNum6 = 14,
  kTypeBool = 15,
  kTypeOrgNo = 16,
  kTypeDateTime = 18,
};

// States of the amount and integer types.
enum ValueState : int32_t {
  kStateValid = 0,
  kStateInvalid = 1,
  kStateEmpty = 2,
};

class CPTypeInfo {
 public:
  CPTypeInfo() = default;
  CPTypeInfo(const CPTypeInfo&) {}
  CPTypeInfo& operator=(const CPTypeInfo&) { return *this; }
  virtual ~CPTypeInfo();
  virtual bool IsComposite() const { return false; }
  virtual int GetTypeId() const = 0;
};

class CPFormatBaseClass {
 public:
  CPFormatBaseClass() = default;
  CPFormatBaseClass(const CPFormatBaseClass&) {}
  CPFormatBaseClass& operator=(const CPFormatBaseClass&) { return *this; }
  virtual ~CPFormatBaseClass();

  // Formats the value for one specification: spec runs from the '%' to the conversion letter inclusive,
  // specLength is its length, letter its last character and prefix the character before the letter when that
  // is one of "hlLqm", else a blank. Answers the text, or "###" for a specification the type does not accept.
  virtual CString Format(const char* spec, int specLength, char letter, char prefix) const = 0;
};

// Marks a value that cannot be formatted or a specification that does not fit its argument.
inline constexpr const char* kFormatMismatch = "###";
