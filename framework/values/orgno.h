#pragma once
// CPOrgNo: a Swedish organisation number (ten digits) or personal identity number (kept with its century,
// twelve digits), checked when it is entered: the form of the text, the birth date against today and the check
// digit. CPOrgNoEx also keeps a free text of up to twelve characters for a number that is not Swedish.

#include <cstdint>

#include "framework/values/date.h"
#include "framework/values/valuetype.h"
#include "platform/base/cstring.h"

class CPOrgNo : public CPFormatBaseClass, public CPTypeInfo {
 public:
  enum State : int32_t { kValid = 0, kInvalid = 1, kEmpty = 2, kFreeText = 3 };

  // Accepts a twelve-digit organisation number beginning with 16 and keeps it without them.
  static inline bool AcceptPrefix16 = false;

  CPOrgNo() = default;
  CPOrgNo(const CPOrgNo& other) : CPFormatBaseClass(other), CPTypeInfo(other), text_(other.text_), state_(other.state_) {}
  CPOrgNo& operator=(const CPOrgNo& other);
  ~CPOrgNo() override;

  int GetTypeId() const override { return kTypeOrgNo; }
  CString Format(const char* spec, int specLength, char letter, char prefix) const override;

  virtual bool IsValid() const { return state_ == kValid || state_ == kEmpty; }
  virtual bool IsEmpty() const { return state_ == kEmpty; }
  virtual bool HasValue() const { return IsValid() && !IsEmpty(); }

  // Styles: 0 the short form (century left out for a person under 200), 1 with the hyphen or plus, 2 digits
  // only, 3 and 4 as 1 and 2 with 16 before a ten-digit number.
  virtual CString GetText(int style = 0) const;
  virtual bool SetText(const char* text, bool allowEmpty);

  virtual bool IsTenDigit() const;
  virtual bool IsTwelveDigit() const;
  virtual bool IsCoordinationNumber() const;
  virtual bool StartsWithOne() const;
  virtual void OnChanged() {}

  void SetState(State state);
  void SetStateOnly(State state);
  void SetInvalid() { SetState(kInvalid); }
  void SetEmpty() { SetState(kEmpty); }
  State GetState() const { return State(state_); }

  bool IsMale() const;
  CPDate GetBirthDate() const;
  static CPDate BirthDateFromDigits(const char* digits);
  int GetAgeAt(const CPDate& date) const;
  int GetAge() const;

  bool operator==(const CPOrgNo& other) const;
  bool operator!=(const CPOrgNo& other) const { return !(*this == other); }

 protected:
  CString text_;
  int32_t state_ = kEmpty;
};

class CPOrgNoEx : public CPOrgNo {
 public:
  CPOrgNoEx() = default;
  CPOrgNoEx(const CPOrgNoEx&) = default;
  CPOrgNoEx& operator=(const CPOrgNoEx&) = default;

  bool IsValid() const override { return CPOrgNo::IsValid() || state_ == kFreeText; }
  CString GetText(int style = 0) const override;
  bool SetText(const char* text, bool allowEmpty) override;
};
