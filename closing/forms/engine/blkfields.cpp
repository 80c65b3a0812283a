/*
 * Keeps a form's window in step with its field values: the setters here change the framework value
 * first and then call Redraw, which reaches the window through the form. Binding enters a value in
 * the form's field registry, and destroying it takes that entry out again. An unbound value has no
 * form, so its setters change it without drawing.
 */
#include "closing/forms/engine/blkfields.h"

#include <cstdint>

#include "closing/forms/engine/blkdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/services/debuglog.h"
#include "framework/values/format.h"

namespace {

// A field registered as an integer is stored in 16 bits: a value outside them would come back as another number,
// so it is refused with a message and the field keeps what it held.
bool FitsItsRecord(const CBlkData* form, int32_t fieldId, int value) {
  // An unbound value, or one registered under another type code, has no limit here: 40000 is
  // refused for a bound kBlkInt and accepted otherwise.
  const CIDOTabEntry* entry = form ? form->FindField(fieldId) : nullptr;
  if (!entry || entry->typeCode != kBlkInt || (value >= INT16_MIN && value <= INT16_MAX)) return true;
  WriteDebugLog(Format("CBlkInt::SetValue: %d is outside the 16 bits of field %d, the field keeps its value\r\n",
                       value, fieldId));
  PMessageBoxWarning(Format("Talet %d ryms inte i fältet (högst %d). Fältet behåller sitt tidigare värde.", value,
                            int(INT16_MAX)),
                     "OK");
  return false;
}

}  // namespace

CBlkFieldLink::~CBlkFieldLink() {
  if (form_) form_->ForgetField(fieldId_, this);
}

void CBlkFieldLink::BindValue(CBlkData* form, int32_t fieldId, int32_t group, int32_t typeCode, int32_t maximum,
                              CPTypeInfo* value) {
  // The old entry goes first, while form_ and fieldId_ still name it; otherwise rebinding would
  // leave two entries pointing at one value.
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
  // A refusal returns before the redraw, since nothing changed.
  if (!FitsItsRecord(GetForm(), GetFieldId(), value)) return;
  CInt::SetValue(value);
  Redraw();
}

CBlkLong& CBlkLong::operator=(const CLong& other) {
  // An empty source has no number to copy, so it is passed on as SetNull.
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
  Redraw();
  return parsed;
}

void CBlkString::SetTextAndNotify(const char* text) {
  text_ = text ? text : "";
  Redraw();
}

void CBlkString::Empty() {
  // Clears the text directly, so a class that overrides SetTextAndNotify is not called for it.
  text_.Empty();
  Redraw();
}

CBlkBool& CBlkBool::operator=(int value) {
  value_ = value;
  Redraw();
  return *this;
}
