#include "closing/appendices/taxadjust/blk063.h"

#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk062.h"
#include "closing/appendices/taxadjust/blk065.h"

IMPLEMENT_DYNCREATE(CBlk063, CBlkData2)

namespace {

constexpr int k063Notes[] = {10128, 10130, 10132, 10134};
constexpr int k063LineAmounts[] = {10129, 10131, 10133, 10135};
constexpr int k063Buttons[] = {12000, 12001, 10137};
constexpr int k063RowColumns[] = {11100, 11200, 11400, 11500, 11600};

}  // namespace

CNum2 NonDeductibleVat(const CNum& rate, const CNum& base) {
  CNum2 vat;
  vat.SetNull();
  if (rate.IsNull() || base.IsNull()) return vat;
  vat = base.ToDouble() * (rate.ToDouble() / 100.0);
  return vat;
}

CBlk063::CBlk063() {
  SetFormType(kTypeBlk063);
  for (const int id : k063LineAmounts) amounts_[id].Bind(this, id, 0, kBlkNum2, 0);
  amounts_[kTotal].Bind(this, kTotal, 0, kBlkNum2, 0);
  for (int i = 0; i < kTaxLineRows; ++i) {
    texts_[kRowType + i].Bind(this, kRowType + i, 0, kBlkText, 50);
    for (const int column : k063RowColumns) amounts_[column + i].Bind(this, column + i, 0, kBlkNum2, 0);
  }
  amounts_[kNonDeductibleTotal].Bind(this, kNonDeductibleTotal, 0, kBlkNum2, 0);
  amounts_[kVatTotal].Bind(this, kVatTotal, 0, kBlkNum2, 0);
  for (const int id : k063Notes) texts_[id].Bind(this, id, 0, kBlkText, 50);
  for (const int id : k063Buttons) buttons_[id].Bind(this, id, 0, kBlkNum0, 0);
}

int CBlk063::OnButton(int fieldId) {
  if (!MayChangeClosing()) return 0;
  if (fieldId == kProposeButton) {
    Amount(kSwedishTaxes) = SumOfFieldCode(607);
    Amount(kRepresentation) = SumOfFieldCode(608);
    Amount(kOtherCosts) = SumOfFieldCode(609);
    SetModified();
  }
  if (fieldId == kTaxComputationButton) OpenTaxComputation065();
  Calculate(0, 0);
  return 1;
}

void CBlk063::Calculate(int /*group*/, int /*fieldId*/) {
  CNum2 nonDeductible = CNum2(CNum(0)), vat = CNum2(CNum(0));
  for (int i = 0; i < kTaxLineRows; ++i) {
    Amount(kRowVat + i) = NonDeductibleVat(Amount(kRowVatRate + i), Amount(kRowVatBase + i));
    nonDeductible = nonDeductible + Amount(kRowNonDeductible + i);
    vat = vat + Amount(kRowVat + i);
  }
  Amount(kNonDeductibleTotal) = nonDeductible;
  Amount(kVatTotal) = vat;
  Amount(kSpecifiedCosts) = nonDeductible + vat;
  CNum2 total = CNum2(CNum(0));
  for (const int id : k063LineAmounts) total = total + Amount(id);
  Amount(kTotal) = total;
  SendToTaxComputation065(true);
}

void CBlk063::SendToTaxComputation065(CBlk065& form, bool recalculate) {
  form.TakeFormValue(CBlk065::kNonDeductibleCosts, Amount(kTotal));
  CNum2 taxes;
  CNum::NegateNum(Amount(kSwedishTaxes), taxes);
  form.TakeFormValue(CBlk065::kTaxAdjustment, taxes);
  if (recalculate) form.FetchLedgerValues(CBlk065::kTaxableResult);
}

void CBlk063::SendToTaxComputation065(bool recalculate) {
  if (auto* form = dynamic_cast<CBlk065*>(FirstClosingForm(kTypeBlk065))) SendToTaxComputation065(*form, recalculate);
}

void CBlk063::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kTaxLineRows; ++i)
    for (const int column : k063RowColumns) Amount(column + i).SetNull();
  Amount(kNonDeductibleTotal).SetNull();
  Amount(kVatTotal).SetNull();
  for (const int id : k063Notes) texts_[id] = "";
  for (const int id : k063LineAmounts) Amount(id).SetNull();
  Amount(kTotal).SetNull();
}
