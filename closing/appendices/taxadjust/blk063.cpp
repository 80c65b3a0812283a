#include "closing/appendices/taxadjust/blk063.h"

#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk065.h"

IMPLEMENT_DYNCREATE(CBlk063, CTaxLinesForm)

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

CBlk063::CBlk063() : CTaxLinesForm(kTypeBlk063, kProposeButton, kTaxComputationButton) {
  for (const int id : k063LineAmounts) BindAmount(id);
  BindAmount(kTotal);
  for (int i = 0; i < kTaxLineRows; ++i) {
    BindText(kRowType + i);
    for (const int column : k063RowColumns) BindAmount(column + i);
  }
  BindAmount(kNonDeductibleTotal);
  BindAmount(kVatTotal);
  for (const int id : k063Notes) BindText(id);
  for (const int id : k063Buttons) BindButton(id);
}

void CBlk063::Propose() {
  Amount(kSwedishTaxes) = SumOfFieldCode(607);
  Amount(kRepresentation) = SumOfFieldCode(608);
  Amount(kOtherCosts) = SumOfFieldCode(609);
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

void CBlk063::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kTaxLineRows; ++i)
    for (const int column : k063RowColumns) Amount(column + i).SetNull();
  Amount(kNonDeductibleTotal).SetNull();
  Amount(kVatTotal).SetNull();
  for (const int id : k063Notes) Text(id) = "";
  for (const int id : k063LineAmounts) Amount(id).SetNull();
  Amount(kTotal).SetNull();
}
