#pragma once
// CInt and CLong: 32-bit integers with the state of every value type (valid, invalid, empty). CInt has a change
// hook that bound and form fields override; CLong has none. Both parse through the amount parser and print as
// plain decimal digits.

#include <cstdint>

#include "framework/values/valuetype.h"

class CInt : public CPTypeInfo, public CPFormatBaseClass {
 public:
  CInt() = default;
  CInt(int value) : value_(value) {}  // NOLINT: implicit, an int is a valid CInt
  CInt(double) = delete;
  CInt(const CInt&) = default;
  CInt& operator=(const CInt&) = default;  // copies value and state without OnChanged
  ~CInt() override;

  int GetTypeId() const override { return kTypeInt; }
  virtual void SetState(int32_t state);
  virtual void SetInvalid();
  virtual void SetNull();
  virtual bool HasValue() const;
  virtual void OnChanged() {}
  virtual void SetValue(int value);

  operator int() const { return value_; }  // NOLINT: implicit, as a plain int
  bool IsValid() const { return state_ != kStateInvalid; }
  bool IsNull() const { return value_ == 0 && state_ == kStateEmpty; }
  int32_t GetState() const { return state_; }

  CString GetText() const;
  bool SetText(const char* text);
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

 private:
  int32_t value_ = 0;
  int32_t state_ = kStateValid;
};

class CLong : public CPTypeInfo, public CPFormatBaseClass {
 public:
  CLong() = default;
  CLong(const CLong&) = default;
  CLong& operator=(const CLong&) = default;
  CLong& operator=(int value) {
    SetValue(value);
    return *this;
  }
  ~CLong() override;

  int GetTypeId() const override { return kTypeLong; }
  virtual void SetState(int32_t state);
  virtual void SetInvalid();
  virtual void SetNull();
  virtual void SetValue(int32_t value);

  int32_t GetValue() const { return value_; }
  bool IsValid() const { return state_ != kStateInvalid; }
  bool IsNull() const { return value_ == 0 && state_ == kStateEmpty; }
  int32_t GetState() const { return state_; }

  CString GetText() const;
  bool SetText(const char* text);
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

 private:
  int32_t value_ = 0;
  int32_t state_ = kStateValid;
};
