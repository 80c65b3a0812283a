#pragma once
// Bound field values: a value that a dialog keeps as a member and binds to one of its controls. The control shows
// the value's text and writes the user's entry back; an assignment in code shows the new value in the control at
// once. While the control writes an entry, the from-control flag keeps the value from rewriting the control, so
// the text the user typed stays as typed. CDString is a bound text, CDDate a bound optional date and CDOrgNo a
// bound organisation number; the bound numbers are in boundnumber.h.

#include <cstdint>

#include "framework/values/connector.h"
#include "framework/values/date.h"
#include "framework/values/orgno.h"
#include "framework/values/valuetype.h"

class CDString : public CPCtrlConnector, public CPDBFieldConnector, public CPTypeInfo {
 public:
  CDString() = default;
  CDString(const CDString& other) : CPCtrlConnector(), CPDBFieldConnector(), CPTypeInfo(), text_(other.text_) {}
  CDString& operator=(const CDString& other);
  CDString& operator=(const char* text);
  // Appends the text and shows the result in the bound control.
  CDString& operator+=(const char* text);
  ~CDString() override;
  using CPCtrlConnector::Attach;
  using CPDBFieldConnector::Attach;

  operator const char*() const { return text_; }  // NOLINT: implicit, as the plain text
  const CString& GetString() const { return text_; }
  int GetLength() const { return text_.GetLength(); }
  bool IsEmpty() const { return text_.IsEmpty(); }
  char GetAt(int index) const { return text_.GetAt(index); }
  void Empty();
  int Replace(const char* oldText, const char* newText);

  int GetTypeId() const override { return kTypeText; }
  int GetValueTypeId() const override { return kTypeText; }
  void GetText(CString& text, int typeFlags) const override;
  int GetIntValue(int typeFlags) const override;
  bool SetText(const char* text) override;
  void SetIntValue(int value) override;
  bool IsValid() const override { return true; }
  int GetFieldIndex() const override { return CPDBFieldConnector::GetFieldIndex(); }
  CDString* AsCDString() override { return this; }
  CPDBFieldConnector* GetDBFieldConnector() { return this; }

  bool LoadFromField(const char* column) override;
  bool StoreToField(const char* column) override;
  CPCtrlConnector* GetCtrlConnector() override { return this; }
  int GetIntValue() const override { return GetIntValue(0); }

 private:
  CString text_;
};

// The text operators take the bound text's text and compare exactly.
CString operator+(const CDString& a, const CDString& b);
CString operator+(const CDString& a, const CString& b);
CString operator+(const CString& a, const CDString& b);
CString operator+(const CDString& a, char b);
CString operator+(char a, const CDString& b);
CString operator+(const CDString& a, const char* b);
CString operator+(const char* a, const CDString& b);
bool operator==(const CDString& a, const CDString& b);
bool operator==(const CDString& a, const CString& b);
bool operator==(const CString& a, const CDString& b);
bool operator==(const CDString& a, const char* b);
bool operator==(const char* a, const CDString& b);
bool operator!=(const CDString& a, const CDString& b);
bool operator!=(const CDString& a, const CString& b);
bool operator!=(const CString& a, const CDString& b);
bool operator!=(const CDString& a, const char* b);
bool operator!=(const char* a, const CDString& b);

class CDDate : public CPDateEx, public CPCtrlConnector, public CPDBFieldConnector {
 public:
  CDDate() = default;
  CDDate(const CDDate& other);
  CDDate& operator=(const CDDate& other);
  using CPDateEx::operator=;
  ~CDDate() override;
  using CPCtrlConnector::Attach;
  using CPDBFieldConnector::Attach;

  void OnChanged() override;
  void SetTextStyle(int style) { textStyle_ = style; }
  // The date an emptied entry stands for; an empty default date leaves the field empty.
  void SetDefaultDate(const CPDateEx& date) { defaultDate_ = date; }
  CDDate* AsCDDate() { return this; }
  CPDBFieldConnector* GetDBFieldConnector() { return this; }

  int GetValueTypeId() const override { return kTypeDate; }
  void GetText(CString& text, int typeFlags) const override;
  using CPDateEx::GetText;
  int GetIntValue(int /*typeFlags*/) const override { return -1; }
  bool SetText(const char* text) override;
  void SetIntValue(int /*value*/) override {}
  bool IsValid() const override { return CPDateEx::IsValid(); }
  CString GetInvalidMessage() const override;
  int GetFieldIndex() const override { return CPDBFieldConnector::GetFieldIndex(); }

  bool LoadFromField(const char* column) override;
  bool StoreToField(const char* column) override;
  CPCtrlConnector* GetCtrlConnector() override { return this; }
  int GetIntValue() const override { return -1; }

 private:
  uint8_t fromControl_ = 0;
  int textStyle_ = 2;
  CPDateEx defaultDate_;
};

class CDOrgNo : public CPOrgNoEx, public CPCtrlConnector, public CPDBFieldConnector {
 public:
  // The smallest field index a bound organisation number reports for a field its record knows.
  static constexpr int kMinFieldIndex = 13;

  CDOrgNo() = default;
  CDOrgNo(const CDOrgNo& other);
  CDOrgNo& operator=(const CDOrgNo& other);
  ~CDOrgNo() override;
  using CPCtrlConnector::Attach;
  using CPDBFieldConnector::Attach;

  void OnChanged() override;
  // Takes over the value of another identity number, with the change shown in the control.
  void Assign(const CPOrgNo& other);
  void SetTextStyle(int style) { textStyle_ = style; }
  void SetOwnerFlag(int flag) { ownerFlag_ = flag; }
  int GetOwnerFlag() const { return ownerFlag_; }
  CPDBFieldConnector* GetDBFieldConnector() { return this; }

  int GetValueTypeId() const override { return kTypeOrgNo; }
  void GetText(CString& text, int typeFlags) const override;
  using CPOrgNoEx::GetText;
  int GetIntValue(int /*typeFlags*/) const override { return -1; }
  bool SetText(const char* text) override;
  using CPOrgNoEx::SetText;
  void SetIntValue(int /*value*/) override {}
  bool IsValid() const override { return CPOrgNoEx::IsValid(); }
  CString GetInvalidMessage() const override;
  int GetFieldIndex() const override;
  CDOrgNo* AsOrgNo() override { return this; }

  bool LoadFromField(const char* column) override;
  bool StoreToField(const char* column) override;
  CPCtrlConnector* GetCtrlConnector() override { return this; }
  int GetIntValue() const override { return -1; }

 private:
  uint8_t fromControl_ = 0;
  int textStyle_ = 0;
  int ownerFlag_ = 0;
};
