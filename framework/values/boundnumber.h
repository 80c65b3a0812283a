#pragma once
// The bound numbers: CDInt, an integer, and CDNum2, an amount with two decimals, each bound to a dialog control
// and a record column as the bound values of boundvalue.h are.

#include <cstdint>

#include "framework/values/connector.h"
#include "framework/values/intvalue.h"
#include "framework/values/num.h"

class CDInt : public CInt, public CPCtrlConnector, public CPDBFieldConnector {
 public:
  CDInt() = default;
  CDInt(const CDInt& other) : CInt(other), CPCtrlConnector(), CPDBFieldConnector() {}
  ~CDInt() override;
  using CPCtrlConnector::Attach;
  using CPDBFieldConnector::Attach;

  // Copies value and state and shows them, also while the control writes an entry.
  CDInt& operator=(const CInt& other);
  CDInt& operator=(const CDInt& other) { return *this = static_cast<const CInt&>(other); }

  void OnChanged() override;
  CPDBFieldConnector* GetDBFieldConnector() { return this; }

  int GetValueTypeId() const override { return kTypeInt; }
  void GetText(CString& text, int typeFlags) const override;
  using CInt::GetText;
  int GetIntValue(int /*typeFlags*/) const override { return *this; }
  bool SetText(const char* text) override;
  void SetIntValue(int value) override;
  bool IsValid() const override { return CInt::IsValid(); }
  CString GetInvalidMessage() const override;
  int GetFieldIndex() const override { return CPDBFieldConnector::GetFieldIndex(); }
  CDInt* AsCInt() override { return this; }

  bool LoadFromField(const char* column) override;
  bool StoreToField(const char* column) override;
  CPCtrlConnector* GetCtrlConnector() override { return this; }
  int GetIntValue() const override { return *this; }

 private:
  uint8_t fromControl_ = 0;
};

class CDNum2 : public CNum2, public CPCtrlConnector, public CPDBFieldConnector {
 public:
  CDNum2() = default;
  CDNum2(const CDNum2& other) : CNum2(other), CPCtrlConnector(), CPDBFieldConnector(), textStyle_(other.textStyle_) {}
  ~CDNum2() override;
  using CPCtrlConnector::Attach;
  using CPDBFieldConnector::Attach;

  using CNum2::operator=;
  CDNum2& operator=(const CDNum2& other) {
    Assign(other);
    return *this;
  }

  void OnChanged() override;
  // The number style of the text shown in the control (1, grouped with two decimals, unless set).
  void SetTextStyle(int style) { textStyle_ = style; }
  CPDBFieldConnector* GetDBFieldConnector() { return this; }

  int GetValueTypeId() const override { return kTypeNum2; }
  void GetText(CString& text, int typeFlags) const override;
  using CNum2::GetText;
  int GetIntValue(int /*typeFlags*/) const override { return ToInt(); }
  bool SetText(const char* text) override;
  using CNum2::SetText;
  void SetIntValue(int value) override;
  bool IsValid() const override { return CNum2::IsValid(); }
  // Names the program's decimal and grouping characters.
  CString GetInvalidMessage() const override;
  int GetFieldIndex() const override { return CPDBFieldConnector::GetFieldIndex(); }
  CDNum2* AsNum() override { return this; }

  bool LoadFromField(const char* column) override;
  bool StoreToField(const char* column) override;
  CPCtrlConnector* GetCtrlConnector() override { return this; }
  int GetIntValue() const override { return ToInt(); }

 private:
  uint8_t fromControl_ = 0;
  int textStyle_ = 1;
};
