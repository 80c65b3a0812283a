#pragma once
// What the closing check reads of an appendix: its header texts, and its fields by id through the form's field
// registry, so that a check needs no form class of its own.

#include <cstdint>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData2;

// The appendix text (header field 40).
CString AppendixTitleText(CBlkData2& form);
// A whole-kronor amount field; empty when the form registers no amount under the id.
CNum0 FormAmountField(const CBlkData2& form, int32_t fieldId);
// A check box ticked; false when not registered.
bool FormCheckBox(const CBlkData2& form, int32_t fieldId);
// An account field; 0 when empty or not registered.
int32_t FormAccountField(const CBlkData2& form, int32_t fieldId);
