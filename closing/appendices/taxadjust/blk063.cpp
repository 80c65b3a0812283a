/*
 * Works out the non-deductible costs on top of the shared tax-line form. Each calculation derives
 * the VAT of the rows from rate and base, adds it to the non-deductible parts and writes the sum
 * as the last line. The base class then totals the lines and calls back here to send two figures
 * to 065.
 */
#include "closing/appendices/taxadjust/blk063.h"

#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk065.h"

IMPLEMENT_DYNCREATE(CBlk063, CTaxLinesForm)

namespace {

constexpr int k063Buttons[] = {CBlk063::kProposeButton, CBlk063::kTaxComputationButton, 10137};
constexpr int k063Notes[] = {10128, 10130, 10132, 10134};
constexpr int k063LineAmounts[] = {10129, 10131, 10133, 10135};
constexpr int k063RowColumns[] = {CBlk063::kRowNonDeductible, CBlk063::kRowVatRate, CBlk063::kRowVatBase,
                                  CBlk063::kRowVat};
constexpr int k063Totals[] = {CBlk063::kNonDeductibleTotal, CBlk063::kVatTotal};

}  // namespace

CNum2 NonDeductibleVat(const CNum& rate, const CNum& base) {
  CNum2 vat;
  vat.SetNull();
  if (rate.IsNull() || base.IsNull()) return vat;
  // A rate of 25 on a base of 1000 gives 1000 × 0.25 = 250.
  vat = base.ToDouble() * (rate.ToDouble() / 100.0);
  return vat;
}

CBlk063::CBlk063()
    : CTaxLinesForm({kTypeBlk063, kProposeButton, kTaxComputationButton, k063Buttons, k063Notes, k063LineAmounts,
                     kTotal, k063RowColumns, k063Totals}) {}

void CBlk063::Propose() {
  // Costs are booked in debit, so these sums keep their sign, unlike the income of 062.
  Amount(kSwedishTaxes) = SumOfFieldCode(607);
  Amount(kRepresentation) = SumOfFieldCode(608);
  Amount(kOtherCosts) = SumOfFieldCode(609);
}

void CBlk063::CalculateSpecification() {
  CNum2 nonDeductible = CNum2(CNum(0)), vat = CNum2(CNum(0));
  for (int i = 0; i < kTaxLineRows; ++i) {
    // Written before it is summed below; a VAT amount entered by hand is replaced at the next
    // calculation.
    Amount(kRowVat + i) = NonDeductibleVat(Amount(kRowVatRate + i), Amount(kRowVatBase + i));
    nonDeductible = nonDeductible + Amount(kRowNonDeductible + i);
    vat = vat + Amount(kRowVat + i);
  }
  Amount(kNonDeductibleTotal) = nonDeductible;
  Amount(kVatTotal) = vat;
  // Parts of 400 with VAT of 100 make a last line of 500.
  Amount(kSpecifiedCosts) = nonDeductible + vat;
}

void CBlk063::SendToTaxComputation065(CBlk065& form, bool recalculate) {
  form.TakeFormValue(CBlk065::kNonDeductibleCosts, Amount(kTotal));
  CNum2 taxes;
  // The taxes are also one of the lines in the total: with 300 in taxes and 600 in other lines,
  // 065 takes 900 here and -300 in the other field.
  CNum::NegateNum(Amount(kSwedishTaxes), taxes);
  form.TakeFormValue(CBlk065::kTaxAdjustment, taxes);
  if (recalculate) form.FetchLedgerValues(CBlk065::kTaxableResult);
}
