#include "framework/values/boundnumber.h"

#include "framework/values/flagsetter.h"
#include "framework/values/format.h"
#include "framework/values/numtext.h"
#include "framework/values/valuestrings.h"

// ---- CDInt ----

CDInt::~CDInt() = default;

CDInt& CDInt::operator=(const CInt& other) {
  CInt::operator=(other);
  UpdateControl();
  return *this;
}

void CDInt::OnChanged() {
  if (!fromControl_) UpdateControl();
}

void CDInt::GetText(CString& text, int /*typeFlags*/) const { text = CInt::GetText(); }

bool CDInt::SetText(const char* text) {
  CFlagSetter fromControl(&fromControl_);
  return CInt::SetText(text);
}

void CDInt::SetIntValue(int value) {
  CFlagSetter fromControl(&fromControl_);
  SetValue(value);
}

CString CDInt::GetInvalidMessage() const { return LoadValueString(IDS_INVALID_INTEGER); }

bool CDInt::LoadFromField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->ReadInt(column, *this);
}

bool CDInt::StoreToField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->WriteInt(column, *this);
}

// ---- CDNum2 ----

CDNum2::~CDNum2() = default;

void CDNum2::OnChanged() {
  if (!fromControl_) UpdateControl();
}

void CDNum2::GetText(CString& text, int /*typeFlags*/) const { text = CNum::GetText(textStyle_, 1, 0); }

bool CDNum2::SetText(const char* text) {
  CFlagSetter fromControl(&fromControl_);
  return CNum::SetText(text, 1, 1);
}

void CDNum2::SetIntValue(int value) {
  CFlagSetter fromControl(&fromControl_);
  Assign(CNum0(value));
}

CString CDNum2::GetInvalidMessage() const {
  RegisterValueStrings();
  return FormatRes(IDS_INVALID_NUMBER, GetDecimalSeparator(), GetThousandSeparator());
}

bool CDNum2::LoadFromField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->ReadNum2(column, *this);
}

bool CDNum2::StoreToField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->WriteNum2(column, *this);
}
