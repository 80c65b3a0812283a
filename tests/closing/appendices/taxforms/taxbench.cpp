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

void CTaxTestForm::SendToTaxComputation(CBlk074& form, bool recalculate) {
  ++sends;
  const int type = GetFormType();
  if (type == 117 || type == 119 || type == 122 || type == 123) {
    accepted.push_back(form.SetPayrollTax(type, total, recalculate));
    return;
  }
  const struct {
    int type, field;
    const CNum* value;
  } fields[] = {{kTypeBlk072, CBlk074::kNonTaxableIncome, &total},   {kTypeBlk073, CBlk074::kNonDeductibleCosts, &total},
                {kTypeBlk064, CBlk074::kOtherAdjustments, &otherAdjustments},
                {kTypeBlk064HB, CBlk074::kOtherAdjustments, &otherAdjustments},
                {kTypeBlk110, CBlk074::kStandardIncome, &standardIncome}, {kTypePropertyTaxSummary, CBlk074::kPropertyTax, &total},
                {kTypeYearlyVat, CBlk074::kYearlyVat, &total},           {121, CBlk074::kYieldTax, &total}};
  for (const auto& field : fields) {
    if (field.type != type) continue;
    form.TakeFormValue(field.field, type == kTypeBlk072 ? CNum2(-total) : CNum2(*field.value));
    if (recalculate) form.FetchLedgerValues(field.field == CBlk074::kPropertyTax || field.field == CBlk074::kYearlyVat ||
                                                    field.field == CBlk074::kYieldTax
                                                ? CBlk074::kAll
                                                : CBlk074::kTaxableResult);
  }
}

void CTaxTestForm::SendYieldTaxToTaxComputation(CBlk074& form, bool recalculate) {
  accepted.push_back(form.SetYieldTax(GetFormType(), yieldTax, recalculate));
}

CTaxTestTypes::CTaxTestTypes(std::vector<int> types) {
  for (const int type : types) previous_.emplace_back(type, SetFormClass(type, RUNTIME_CLASS(CTaxTestForm)));
}

CTaxTestTypes::~CTaxTestTypes() {
  for (const auto& [type, previous] : previous_) SetFormClass(type, previous);
}
