#pragma once
// Field values exchanged with the accounting program that remember whether they were given: only set fields are
// written there, and a reader marks what it filled. A holder that is not set must not be read for its value.

#include <cstdint>

#include "framework/values/date.h"
#include "platform/base/cstring.h"

class COptionalString {
 public:
  void Set(CString value) {
    value_ = std::move(value);
    set_ = true;
  }
  CString GetValue() const { return value_; }
  bool IsSet() const { return set_; }

 private:
  CString value_;
  bool set_ = false;
};

// A new holder's date is empty: neither valid nor null.
class COptionalDate {
 public:
  void Set(CPDate value) {
    value_ = value;
    set_ = true;
  }
  CPDate GetValue() const { return value_; }
  bool IsSet() const { return set_; }

 private:
  CPDate value_;
  bool set_ = false;
};

// Carried by the project record; nothing reads or writes it.
class COptionalDateEx {
 private:
  CPDateEx value_;
  bool set_ = false;
};

class COptionalBool {
 public:
  void Set(uint8_t value) {
    value_ = value;
    set_ = true;
  }
  uint8_t GetValue() const { return value_; }
  bool IsSet() const { return set_; }

 private:
  uint8_t value_ = 0;
  bool set_ = false;
};

class COptionalDouble {
 public:
  double GetValue() const { return value_; }
  bool IsSet() const { return set_; }

 private:
  double value_ = 0;
  bool set_ = false;
};
