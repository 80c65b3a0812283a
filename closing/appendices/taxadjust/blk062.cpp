#include "closing/appendices/taxadjust/blk062.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk065.h"
#include "closing/document/file/bokfdata.h"

IMPLEMENT_DYNAMIC(CTaxLinesForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk062, CTaxLinesForm)

namespace {

constexpr int k062Notes[] = {10109, 10112, 10115, 10118, 10120};
constexpr int k062LineAmounts[] = {10110, 10113, 10116, 10119, 10121};
constexpr int k062Buttons[] = {10108, 10111, 10114, 10117, 10123};

}  // namespace

CNum2 SumOfFieldCode(int code) { return GetKontoHanterare().SumBalanceByFieldCode(code); }

CTaxLinesForm::CTaxLinesForm(int formType, int proposeButton, int taxComputationButton)
    : proposeButton_(proposeButton), taxComputationButton_(taxComputationButton) {
  SetFormType(formType);
}

int CTaxLinesForm::OnButton(int fieldId) {
  if (!MayChangeClosing()) return 0;
  if (fieldId == proposeButton_) {
    Propose();
    SetModified();
  }
  if (fieldId == taxComputationButton_) GetBokfData()->ShowBlock(kTypeBlk065);
  Calculate(0, 0);
  return 1;
}

void CTaxLinesForm::SendToTaxComputation065(bool recalculate) {
  if (auto* form = dynamic_cast<CBlk065*>(FirstClosingForm(kTypeBlk065))) SendToTaxComputation065(*form, recalculate);
}

CBlk062::CBlk062() : CTaxLinesForm(kTypeBlk062, kProposeButton, kTaxComputationButton) {
  for (const int id : k062LineAmounts) BindAmount(id);
  BindAmount(kTotal);
  for (int i = 0; i < kTaxLineRows; ++i) {
    BindText(kRowType + i);
    BindAmount(kRowBooked + i);
    BindAmount(kRowNonTaxable + i);
  }
  BindAmount(kSpecificationTotal);
  for (const int id : k062Notes) BindText(id);
  for (const int id : k062Buttons) BindButton(id);
}

void CBlk062::Propose() {
  Amount(kFirstAmount).SetNull();
  // Income is booked in credit: the sums are turned.
  Amount(kSettlementGains) = -SumOfFieldCode(656);
  Amount(kShareholderContributions) = -SumOfFieldCode(657);
  Amount(kOtherIncome) = -SumOfFieldCode(604);
}

void CBlk062::Calculate(int /*group*/, int /*fieldId*/) {
  Text(kFirstNote) = "";
  Amount(kFirstAmount).SetNull();
  // Only the non-taxable parts count; the booked amounts are for information.
  CNum2 specified = CNum2(CNum(0));
  for (int i = 0; i < kTaxLineRows; ++i) specified = specified + Amount(kRowNonTaxable + i);
  Amount(kSpecificationTotal) = specified;
  Amount(kSpecifiedIncome) = specified;
  CNum2 total = CNum2(CNum(0));
  for (const int id : k062LineAmounts) total = total + Amount(id);
  Amount(kTotal) = total;
  SendToTaxComputation065(true);
}

void CBlk062::SendToTaxComputation065(CBlk065& form, bool recalculate) {
  CNum2 negated;
  CNum::NegateNum(Amount(kTotal), negated);
  form.TakeFormValue(CBlk065::kNonTaxableIncome, negated);
  if (recalculate) form.FetchLedgerValues(CBlk065::kTaxableResult);
}

void CBlk062::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kTaxLineRows; ++i) {
    Amount(kRowBooked + i).SetNull();
    Amount(kRowNonTaxable + i).SetNull();
  }
  Amount(kSpecificationTotal).SetNull();
  for (const int id : k062Notes) Text(id) = "";
  for (const int id : k062LineAmounts) Amount(id).SetNull();
  Amount(kTotal).SetNull();
  Calculate(0, 0);
}
