/*
 * Ties values to the form that shows them: binding registers a value under a field id, the setters
 * store first and then have the form redraw that field, and destruction withdraws the
 * registration.
 */
#include "forms/engine/blkfields.h"

#include "forms/engine/blkdata.h"

CBlkFieldLink::~CBlkFieldLink() {
  if (form_) form_->ForgetField(fieldId_, this);
}

void CBlkFieldLink::BindValue(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum,
                              CPTypeInfo* value) {
  // The old registration must go while form_ and fieldId_ still name it.
  if (form_) form_->ForgetField(fieldId_, this);
  form->RegisterField(fieldId, group, typeCode, maximum, value, this);
  form_ = form;
  fieldId_ = fieldId;
}

void CBlkFieldLink::Redraw() const {
  if (form_ && fieldId_ != -1) form_->RedrawField(fieldId_);
}

void CBlkInt::SetNull() {
  CInt::SetNull();
  Redraw();
}

void CBlkInt::SetValue(int value) {
  CInt::SetValue(value);
  Redraw();
}

CBlkLong& CBlkLong::operator=(const CLong& other) {
  // Assignment goes through the setters, so that the field is redrawn in both cases.
  if (other.GetState() == kStateEmpty)
    SetNull();
  else
    SetValue(other.GetValue());
  return *this;
}

void CBlkLong::SetNull() {
  CLong::SetNull();
  Redraw();
}

void CBlkLong::SetValue(int32_t value) {
  CLong::SetValue(value);
  Redraw();
}

bool CBlkDate::SetText(const char* text) {
  const bool parsed = Parse(text ? text : "");
  // The field is redrawn even when the text could not be parsed.
  Redraw();
  return parsed;
}

void CBlkString::SetTextAndNotify(const char* text) {
  text_ = text ? text : "";
  Redraw();
}

void CBlkString::Empty() {
  text_.Empty();
  Redraw();
}

CBlkBool& CBlkBool::operator=(int value) {
  value_ = value;
  Redraw();
  return *this;
}
