/*
 * Runs the calculation that the tax-line forms share, and holds the form for non-taxable income. A
 * derived form hands over a layout of field ids, and the base binds, sums and empties the fields
 * by walking it. Calculate lets the derived form work out its specification, sums the lines and
 * sends the figures to the closing's 065. A new line therefore needs its ids in the layout's
 * tables, or it is neither bound nor summed.
 */
#include "closing/appendices/taxadjust/blk062.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk065.h"
#include "closing/document/file/bokfdata.h"

IMPLEMENT_DYNAMIC(CTaxLinesForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk062, CTaxLinesForm)

namespace {

constexpr int k062Buttons[] = {10108, 10111, 10114, 10117, 10123};
constexpr int k062Notes[] = {10109, 10112, 10115, 10118, 10120};
constexpr int k062LineAmounts[] = {10110, 10113, 10116, 10119, 10121};
constexpr int k062RowColumns[] = {CBlk062::kRowNonTaxable};
constexpr int k062Totals[] = {CBlk062::kSpecificationTotal};

}  // namespace

CNum2 SumOfFieldCode(int code) { return GetKontoHanterare().SumBalanceByFieldCode(code); }

// The fields are bound in the order the form has always bound them: lines, "SUMMA", the specification, the notes
// and the buttons.
CTaxLinesForm::CTaxLinesForm(const CLayout& layout) : layout_(layout) {
  // The copied layout holds spans, not the ids themselves, so the tables behind them must outlive
  // the form, as the constants at namespace scope do.
  SetFormType(layout.formType);
  // Indexing the map makes a field on first use. An id that is used later but not bound here would
  // silently give a new, unbound field.
  for (const int id : layout.lineAmounts) BindAmount(id);
  BindAmount(layout.total);
  for (int i = 0; i < kTaxLineRows; ++i) {
    texts_[kRowType + i].Bind(this, kRowType + i, 0, kBlkText, 50);
    BindAmount(kRowBooked + i);
    for (const int column : layout.rowColumns) BindAmount(column + i);
  }
  for (const int id : layout.specificationTotals) BindAmount(id);
  for (const int id : layout.notes) texts_[id].Bind(this, id, 0, kBlkText, 50);
  for (const int id : layout.buttons) buttons_[id].Bind(this, id, 0, kBlkNum0, 0);
}

int CTaxLinesForm::OnButton(int fieldId) {
  // Past this check there is an open closing, which is why GetBokfData is used below without a
  // null test.
  if (!MayChangeClosing()) return 0;
  if (fieldId == layout_.proposeButton) {
    Propose();
    SetModified();
  }
  if (fieldId == layout_.taxComputationButton) GetBokfData()->ShowBlock(kTypeBlk065);
  Calculate(0, 0);
  return 1;
}

void CTaxLinesForm::Calculate(int /*group*/, int /*fieldId*/) {
  // The specification must come first: it writes a line amount that the loop below adds to the
  // total.
  CalculateSpecification();
  CNum2 total = CNum2(CNum(0));
  for (const int id : layout_.lineAmounts) total = total + Amount(id);
  Amount(layout_.total) = total;
  SendToClosingTaxComputation065(true);
}

void CTaxLinesForm::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kTaxLineRows; ++i) {
    Amount(kRowBooked + i).SetNull();
    for (const int column : layout_.rowColumns) Amount(column + i).SetNull();
  }
  for (const int id : layout_.specificationTotals) Amount(id).SetNull();
  for (const int id : layout_.notes) Text(id) = "";
  for (const int id : layout_.lineAmounts) Amount(id).SetNull();
  Amount(layout_.total).SetNull();
}

void CTaxLinesForm::SendToClosingTaxComputation065(bool recalculate) {
  // The cast gives null both when the closing has no 065 and when the form found is of another
  // class; nothing is sent then.
  if (auto* form = dynamic_cast<CBlk065*>(FirstClosingForm(kTypeBlk065))) SendToTaxComputation065(*form, recalculate);
}

CBlk062::CBlk062()
    : CTaxLinesForm({kTypeBlk062, kProposeButton, kTaxComputationButton, k062Buttons, k062Notes, k062LineAmounts,
                     kTotal, k062RowColumns, k062Totals}) {}

// Fills the fields only. OnButton calculates afterwards, which brings them into the total and on
// to 065. A ledger sum of -500 becomes a line of 500.
void CBlk062::Propose() {
  Amount(kFirstAmount).SetNull();
  // Income is booked in credit: the sums are turned.
  Amount(kSettlementGains) = -SumOfFieldCode(656);
  Amount(kShareholderContributions) = -SumOfFieldCode(657);
  Amount(kOtherIncome) = -SumOfFieldCode(604);
}

void CBlk062::CalculateSpecification() {
  Text(kFirstNote) = "";
  // This field is among the summed line amounts, so a figure entered in it is dropped before
  // Calculate adds the lines.
  Amount(kFirstAmount).SetNull();
  // Only the non-taxable parts count; the booked amounts are for information.
  CNum2 specified = CNum2(CNum(0));
  for (int i = 0; i < kTaxLineRows; ++i) specified = specified + Amount(kRowNonTaxable + i);
  Amount(kSpecificationTotal) = specified;
  Amount(kSpecifiedIncome) = specified;
}

void CBlk062::SendToTaxComputation065(CBlk065& form, bool recalculate) {
  CNum2 negated;
  // A total of 700 reaches 065 as -700, and it is in place before 065 fetches its result.
  CNum::NegateNum(Amount(kTotal), negated);
  form.TakeFormValue(CBlk065::kNonTaxableIncome, negated);
  if (recalculate) form.FetchLedgerValues(CBlk065::kTaxableResult);
}

void CBlk062::ClearValues() {
  CTaxLinesForm::ClearValues();
  Calculate(0, 0);
}
