#include "closing/appendices/taxforms/losscarryforward.h"

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/appendices/taxforms/taxrules.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/fieldaccess.h"

namespace {

struct CLossHolder {
  int type;
  int field;
  bool negated;
};
// In the order the closing is searched and synchronised.
constexpr CLossHolder kHolders[] = {
    {kTypeBlk015, kBlk015LossField, false},
    {kTypeBlk060, kLossField060And074, false},
    {kTypeBlk074, kLossField060And074, true},
};

CNum* LossField(CBlkData& form, int fieldId) {
  const CIDOTabEntry* entry = form.FindField(fieldId);
  return entry ? fieldaccess::AsNum(entry->value) : nullptr;
}

CNum0 Signed(const CNum& amount, bool negated) {
  CNum0 out;
  if (negated)
    CNum::NegateKeepNull(amount, out);
  else
    out.Assign(amount);
  return out;
}

}  // namespace

void SyncLossCarryForward(const CNum& amount) {
  const CBlkCollection* blocks = GetClosingBlocks();
  if (!blocks) return;
  for (const CLossHolder& holder : kHolders) {
    // A receiving form's calculation may not add or remove forms, but the count is read anew each turn all the same.
    for (int index = 0; index < blocks->GetFormCount(holder.type); ++index) {
      CBlkData* form = blocks->GetForm(holder.type, index);
      CNum* field = form ? LossField(*form, holder.field) : nullptr;
      if (!field) continue;
      field->Assign(Signed(amount, holder.negated));
      form->Calculate(kLossSyncGroup, holder.field);
    }
  }
}

CNum0 GetSharedLossCarryForward() {
  CNum0 none;
  none.SetNull();
  const CBlkCollection* blocks = GetClosingBlocks();
  if (!blocks) return none;
  for (const CLossHolder& holder : kHolders)
    for (int index = 0; index < blocks->GetFormCount(holder.type); ++index) {
      const CNum* loss = FormAmountField(blocks->GetForm(holder.type, index), holder.field);
      if (loss && loss->HasValue() && loss->GetRaw() != 0) return Signed(*loss, holder.negated);
    }
  return none;
}

bool IsNewFormBeingMade() { return loadingFileVersion == -1; }

void SpreadLossOfOlderFile(int32_t fileVersion) {
  if (fileVersion < 0 || fileVersion >= kSharedLossFileVersion) return;
  const CBlkCollection* blocks = GetClosingBlocks();
  const CNum* oldLoss = FormAmountField(blocks ? blocks->GetForm(kTypeBlk064, 0) : nullptr, kBlk064OldLossField);
  if (!oldLoss) return;
  CNum0 whole;
  whole.AssignRounded(*oldLoss, false, 0);
  SyncLossCarryForward(whole);
}
