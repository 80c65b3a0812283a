#pragma once
// The tax adjustments' room: forms 062 and 063 (blk062.h, blk063.h), 064 and 064HB (blk064.h), 065 (blk065.h),
// 072 and 073 (blk072.h, blk073.h), with the upper table of 072 and 073 in fieldcoderows.h and what they share
// with the tax forms in adjustlinks.h.

#include <utility>
#include <vector>

#include "platform/base/cstring.h"

class CBlkData;

// Names the classes of the room's forms in the form catalog; called once at start-up.
void RegisterTaxAdjustForms();

// The tax-return transfer's own list of a form 072 or 073: each field code with its amount as text; false for
// another form.
bool ReadTaxAdjustFieldCodes(CBlkData& block, std::vector<std::pair<CString, CString>>& pairs);
