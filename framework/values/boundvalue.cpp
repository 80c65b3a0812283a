#include "framework/values/boundvalue.h"

#include <algorithm>

#include "framework/values/flagsetter.h"
#include "framework/values/valuestrings.h"

// ---- CDString ----

CDString::~CDString() = default;

CDString& CDString::operator=(const CDString& other) {
  text_ = other.text_;
  UpdateControl();
  return *this;
}

CDString& CDString::operator=(const char* text) {
  text_ = text;
  UpdateControl();
  return *this;
}

CDString& CDString::operator+=(const char* text) {
  text_ += text;
  UpdateControl();
  return *this;
}

void CDString::Empty() {
  text_.Empty();
  UpdateControl();
}

int CDString::Replace(const char* oldText, const char* newText) {
  const int count = text_.Replace(oldText, newText);
  UpdateControl();
  return count;
}

void CDString::GetText(CString& text, int /*typeFlags*/) const { text = text_; }

int CDString::GetIntValue(int /*typeFlags*/) const { return text_.IsEmpty() ? -1 : int(static_cast<signed char>(text_[0])); }

bool CDString::SetText(const char* text) {
  text_ = text;
  return true;
}

void CDString::SetIntValue(int value) { text_ = CString(char(value)); }

bool CDString::LoadFromField(const char* column) {
  CPDBConnector* owner = GetOwner();
  if (!owner) return false;
  CString text;
  const bool read = owner->ReadText(column, text);
  *this = text.c_str();  // whatever the answer, so that the control shows what the field now holds
  return read;
}

bool CDString::StoreToField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->WriteText(column, text_);
}

CString operator+(const CDString& a, const CDString& b) { return a.GetString() + b.GetString(); }
CString operator+(const CDString& a, const CString& b) { return a.GetString() + b; }
CString operator+(const CString& a, const CDString& b) { return a + b.GetString(); }
CString operator+(const CDString& a, char b) { return a.GetString() + b; }
CString operator+(char a, const CDString& b) { return a + b.GetString(); }
CString operator+(const CDString& a, const char* b) { return a.GetString() + b; }
CString operator+(const char* a, const CDString& b) { return a + b.GetString(); }
bool operator==(const CDString& a, const CDString& b) { return a.GetString() == b.GetString(); }
bool operator==(const CDString& a, const CString& b) { return a.GetString() == b; }
bool operator==(const CString& a, const CDString& b) { return a == b.GetString(); }
bool operator==(const CDString& a, const char* b) { return a.GetString() == CString(b); }
bool operator==(const char* a, const CDString& b) { return CString(a) == b.GetString(); }
bool operator!=(const CDString& a, const CDString& b) { return !(a == b); }
bool operator!=(const CDString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const CDString& b) { return !(a == b); }
bool operator!=(const CDString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CDString& b) { return !(a == b); }

// ---- CDDate ----

CDDate::CDDate(const CDDate& other)
    : CPDateEx(other), CPCtrlConnector(), CPDBFieldConnector(), textStyle_(other.textStyle_),
      defaultDate_(other.defaultDate_) {}

CDDate& CDDate::operator=(const CDDate& other) {
  CPDateEx::operator=(other);
  return *this;
}

CDDate::~CDDate() = default;

void CDDate::OnChanged() {
  if (!fromControl_) UpdateControl();
}

void CDDate::GetText(CString& text, int /*typeFlags*/) const { text = CPDateEx::GetText(textStyle_, '-'); }

bool CDDate::SetText(const char* text) {
  const CString entry = text && *text ? CString(text) : defaultDate_.GetText(textStyle_, '-');
  CFlagSetter fromControl(&fromControl_);
  return Parse(entry, kRangeDefault);
}

CString CDDate::GetInvalidMessage() const { return LoadValueString(IDS_INVALID_DATE); }

bool CDDate::LoadFromField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->ReadDate(column, *this);
}

bool CDDate::StoreToField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->WriteDate(column, *this);
}

// ---- CDOrgNo ----

CDOrgNo::CDOrgNo(const CDOrgNo& other)
    : CPOrgNoEx(other), CPCtrlConnector(), CPDBFieldConnector(), textStyle_(other.textStyle_) {}

CDOrgNo& CDOrgNo::operator=(const CDOrgNo& other) {
  CPOrgNoEx::operator=(other);
  UpdateControl();
  return *this;
}

CDOrgNo::~CDOrgNo() = default;

void CDOrgNo::OnChanged() {
  if (!fromControl_) UpdateControl();
}

void CDOrgNo::Assign(const CPOrgNo& other) {
  CPOrgNoEx value;
  static_cast<CPOrgNo&>(value) = other;
  CPOrgNoEx::operator=(value);
  OnChanged();
}

void CDOrgNo::GetText(CString& text, int /*typeFlags*/) const { text = CPOrgNoEx::GetText(textStyle_); }

bool CDOrgNo::SetText(const char* text) {
  CFlagSetter fromControl(&fromControl_);
  return CPOrgNoEx::SetText(text, true);
}

CString CDOrgNo::GetInvalidMessage() const { return LoadValueString(IDS_INVALID_ORGNO); }

int CDOrgNo::GetFieldIndex() const {
  const int index = CPDBFieldConnector::GetFieldIndex();
  return index < 0 ? -1 : std::max(index, kMinFieldIndex);
}

bool CDOrgNo::LoadFromField(const char* column) {
  CPDBConnector* owner = GetOwner();
  if (!owner) return false;
  CString text;
  return owner->ReadText(column, text) && CPOrgNoEx::SetText(text, true);
}

bool CDOrgNo::StoreToField(const char* column) {
  CPDBConnector* owner = GetOwner();
  return owner && owner->WriteText(column, CPOrgNoEx::GetText(4));
}
