#include "tests/closing/appendices/taxforms/taxbench.h"

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/forms/engine/formcatalog.h"

IMPLEMENT_DYNCREATE(CTaxTestForm, CBlkData2)

CTaxTestForm::CTaxTestForm() {
  loss.Bind(this, kLossField060And074, 0, kBlkNum0, 999999999);
  oldLoss.Bind(this, kBlk064OldLossField, 0, kBlkNum2, 99999999);
  otherAdjustments.Bind(this, 10193, 0, kBlkNum2, 99999999);
  standardIncome.Bind(this, 1320, 0, kBlkNum2, 99999999);
}

void CTaxTestForm::Calculate(int group, int fieldId) {
  calculations.push_back(std::to_string(group) + " " + std::to_string(fieldId));
  if (fieldId != kLossField060And074 || group == kLossSyncGroup) return;
  CNum0 shared = loss;
  if (GetFormType() == kTypeBlk074) CNum::NegateKeepNull(loss, shared);
  SyncLossCarryForward(shared);
}

void CTaxTestForm::SendToForm015(CBlk015& form, bool recalculate) {
  ++sends;
  const int field = GetFormType() == kTypeBlk073 ? CBlk015::kNonDeductibleCosts : CBlk015::kNonTaxableIncome;
  form.TakeAdjustmentTotal(field, total, recalculate);
}

CTaxTestTypes::CTaxTestTypes(std::vector<int> types) {
  for (const int type : types) previous_.emplace_back(type, SetFormClass(type, RUNTIME_CLASS(CTaxTestForm)));
}

CTaxTestTypes::~CTaxTestTypes() {
  for (const auto& [type, previous] : previous_) SetFormClass(type, previous);
}
