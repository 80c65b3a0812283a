/*
 * Reads single values from a form: finds the entry registered under a field id and casts its value
 * object to the expected type. A field that is absent and one of another type therefore give the
 * same empty, zero or false answer.
 */
#include "closing/checks/formfields.h"

#include "closing/forms/kit/blkdata2.h"

CString AppendixTitleText(CBlkData2& form) {
  const auto* title = dynamic_cast<const CBlkString*>(form.HeaderValue(kFieldTitle));
  return title ? title->GetString() : CString();
}

CNum0 FormAmountField(const CBlkData2& form, int32_t fieldId) {
  CNum0 amount;
  // Set first because it is the answer when lookup or cast fails.
  amount.SetNull();
  const CIDOTabEntry* entry = form.FindField(fieldId);
  if (const auto* value = entry ? dynamic_cast<const CNum*>(entry->value) : nullptr) amount.Assign(*value);
  return amount;
}

int32_t FormAccountField(const CBlkData2& form, int32_t fieldId) {
  const CIDOTabEntry* entry = form.FindField(fieldId);
  const auto* value = entry ? dynamic_cast<const CLong*>(entry->value) : nullptr;
  return value && !value->IsNull() ? int32_t(value->GetValue()) : 0;
}

bool FormCheckBox(const CBlkData2& form, int32_t fieldId) {
  const CIDOTabEntry* entry = form.FindField(fieldId);
  const auto* value = entry ? dynamic_cast<const CBlkBool*>(entry->value) : nullptr;
  return value && value->GetValue() != 0;
}
