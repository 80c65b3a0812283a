/*
 * Sums a table of signed rows into one total and spreads it to the forms that build on it. The
 * base class binds, proposes, sums and clears by walking the table, so a row added there takes
 * part in all four; the two concrete forms supply their table, their type and the fields outside
 * it. Buttons, clearing and the upgrade of older data all end in Calculate, which stores the total
 * and then passes it on.
 */
#include "closing/appendices/taxadjust/blk064.h"

#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk062.h"
#include "closing/appendices/taxadjust/blk065.h"
#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"

IMPLEMENT_DYNAMIC(COtherAdjustmentsForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk064, COtherAdjustmentsForm)
IMPLEMENT_DYNCREATE(CBlk064HB, COtherAdjustmentsForm)

namespace {

// The rows of INK2S in the order of the page; the two free rows last.
constexpr COtherAdjustmentRow kRows064[] = {
    {10147, 10148, -1, 7755, true},  {10149, 10150, 1, 7658, false}, {10151, 10152, 1, 7656, false},
    {10153, 10154, -1, 7757, false}, {10155, 10156, -1, 7756, false}, {10157, 10158, 1, 7657, false},
    {10159, 10160, 1, 7662, true},   {10161, 10162, 1, 7661, false},  {10163, 10164, -1, 7760, false},
    {10165, 10166, -1, 7758, true},  {10167, 10168, 1, 7659, false},  {10169, 10170, 1, 7660, false},
    {10171, 10172, -1, 7759, false}, {10177, 10178, 1, 7663, false},  {10179, 10180, -1, 7762, false},
    {10181, 10182, 1, 7655, false},  {11181, 11182, 1, 7667, false},  {10202, 10203, 1, 7665, false},
    {10183, 10184, -1, 7751, false}, {10204, 10205, -1, 7764, false}, {10206, 10207, 1, 7666, false},
    {10208, 10209, -1, 7765, false}, {10187, 10188, -1, 7761, false}, {10191, 10192, 1, 7664, false},
    {10301, 10302, 1, 0, false},     {10311, 10312, -1, 0, false},
};

// The rows of INK4S in the order of the page.
constexpr COtherAdjustmentRow kRows064HB[] = {
    {10149, 10150, -1, 7766, true}, {10159, 10160, 1, 7662, true},  {10165, 10166, -1, 7741, true},
    {10169, 10170, 1, 7641, false}, {10167, 10168, 1, 0, false},    {10171, 10172, -1, 0, false},
    {10173, 10174, 1, 7666, false}, {10175, 10176, -1, 0, false},   {10181, 10182, 1, 0, false},
    {10183, 10184, -1, 0, false},   {10187, 10188, -1, 7761, false},
};

// The last file version whose 064HB kept the amounts that are folded in.
constexpr int kLastVersionWithOldRows = 118;

}  // namespace

// The span does not copy the rows, so the table must outlive the form; both tables are constants
// at namespace scope.
COtherAdjustmentsForm::COtherAdjustmentsForm(std::span<const COtherAdjustmentRow> rows) : rows_(rows) {
  for (const COtherAdjustmentRow& row : rows_) {
    texts_[row.note].Bind(this, row.note, 0, kBlkText, 50);
    amounts_[row.amount].Bind(this, row.amount, 0, kBlkNum2, 0);
  }
  amounts_[kTotal].Bind(this, kTotal, 0, kBlkNum2, 0);
  proposeButton_.Bind(this, kProposeButton, 0, kBlkNum0, 0);
  taxComputationButton_.Bind(this, kTaxComputationButton, 0, kBlkNum0, 0);
}

int COtherAdjustmentsForm::OnButton(int fieldId) {
  if (!MayChangeClosing()) return 0;
  if (fieldId == kProposeButton) {
    for (const COtherAdjustmentRow& row : rows_) {
      // Rows without a field code keep the amount they already have.
      if (row.code == 0) continue;
      const CNum2 sum = SumOfFieldCode(row.code);
      // This turn only decides how the amount stands in its field; the row's sign is applied
      // later, in Calculate. A ledger sum of -500 on a row with negate and sign -1 is written as
      // 500 and then lowers the total by 500.
      Amount(row.amount) = row.negate ? CNum2(-sum) : sum;
    }
    SetModified();
  }
  if (fieldId == kTaxComputationButton) {
    CBokfData* closing = GetBokfData();
    // 074 is tried first, and 065 is shown only when that fails. The closing is not null here,
    // since MayChangeClosing has answered true.
    if (!closing->ShowBlock(kTypeBlk074)) closing->ShowBlock(kTypeBlk065);
  }
  Calculate(0, 0);
  return 1;
}

void COtherAdjustmentsForm::Calculate(int /*group*/, int /*fieldId*/) {
  CNum2 total = CNum2(CNum(0));
  for (const COtherAdjustmentRow& row : rows_)
    total = row.sign > 0 ? CNum2(total + Amount(row.amount)) : CNum2(total - Amount(row.amount));
  // Stored before the calls below, because the sending methods read the total from this field.
  // Rows of 800 with sign 1 and 300 with sign -1 give 500.
  Amount(kTotal) = total;
  SendToTaxComputation065(true);
  if (CBlk074* form = ClosingForm074()) SendToTaxComputation(*form, true);
  RecalculateForms015();
  SendToAllForms060(true);
}

void COtherAdjustmentsForm::AddLinkedAccounts(CCheckList& findings) { CheckTaxAdjustmentAppendixForm(&findings, this); }

void COtherAdjustmentsForm::SendToTaxComputation(CBlk074& form, bool recalculate) {
  SendToForm074(form, CBlk074::kOtherAdjustments, Amount(kTotal), recalculate);
}

void COtherAdjustmentsForm::SendToTaxComputation065(CBlk065& form, bool recalculate) {
  form.TakeFormValue(CBlk065::kOtherAdjustments, Amount(kTotal));
  if (recalculate) form.FetchLedgerValues(CBlk065::kTaxableResult);
}

void COtherAdjustmentsForm::SendToTaxComputation065(bool recalculate) {
  if (auto* form = dynamic_cast<CBlk065*>(FirstClosingForm(kTypeBlk065))) SendToTaxComputation065(*form, recalculate);
}

// The leading :: picks the shared function of the same name; without it the lookup would stop at
// this class's own methods, which do not take three arguments.
void COtherAdjustmentsForm::SendToAllForms060(bool recalculate) {
  ::SendToAllForms060(CBlk060::kOtherAdjustments, Amount(kTotal), recalculate);
}

void COtherAdjustmentsForm::RecalculateForms015() {
  ForEachClosingForm(kTypeBlk015, [](CBlkData& form) { form.Calculate(-1, -1); });
}

// Reaches only the fields named in the row table. What a derived form binds beside the table, it
// must empty itself where that is wanted.
void COtherAdjustmentsForm::ClearRows() {
  for (const COtherAdjustmentRow& row : rows_) {
    Amount(row.amount).SetNull();
    Text(row.note) = "";
  }
  Amount(kTotal).SetNull();
}

CBlk064::CBlk064() : COtherAdjustmentsForm(kRows064) {
  SetFormType(kTypeBlk064);
  // These texts and the old loss are not in the row table, so the base class has not bound them,
  // and the old loss never enters the total.
  for (const int id : {kFreePlusLabel, kFreePlusCode, kFreeMinusLabel, kFreeMinusCode})
    Text(id).Bind(this, id, 0, kBlkText, 50);
  Amount(kOldLossCarryForward).Bind(this, kOldLossCarryForward, 0, kBlkNum2, 0);
}

void CBlk064::ClearValues() {
  CBlkData2::ClearValues();
  // Copied before ClearRows, because the free rows stand in the table like the others and lose
  // their notes there.
  const CString plusNote = Text(kFreePlusNote).GetString(), minusNote = Text(kFreeMinusNote).GetString();
  ClearRows();
  Text(kFreePlusNote).AssignString(plusNote);
  Text(kFreeMinusNote).AssignString(minusNote);
  Text(kFreePlusCode) = "";
  Text(kFreeMinusCode) = "";
  // Passes the emptied total on, so that the receiving forms do not keep the figure from before
  // the clearing.
  Calculate(0, 0);
}

CBlk064HB::CBlk064HB() : COtherAdjustmentsForm(kRows064HB) {
  SetFormType(kTypeBlk064HB);
  // Bound so that the amounts have fields to stand in, but left out of the row table: they count
  // only once UpgradeOldData has folded them into current rows.
  for (const int id : {kOldGain, kOldIncome, kOldCosts}) Amount(id).Bind(this, id, 0, kBlkNum2, 0);
}

void CBlk064HB::UpgradeOldData() {
  // Versions 0 to 118 are folded; negative and later ones are left alone. The old amounts stay in
  // their fields afterwards, so a second run on the same form would add them again.
  if (loadingFileVersion < 0 || loadingFileVersion > kLastVersionWithOldRows) return;
  // An income of 100 with an old gain of 20 and an old income of 30 becomes 150.
  Amount(kOtherIncome) = Amount(kOtherIncome) + Amount(kOldGain) + Amount(kOldIncome);
  Amount(kOtherCosts) = Amount(kOtherCosts) + Amount(kOldCosts);
  // The folded rows change the total, so it is summed and sent out again.
  Calculate(0, 0);
}

void CBlk064HB::ClearValues() {
  CBlkData2::ClearValues();
  // The three old amounts are outside the table and are not touched by this call; they do not
  // enter the total either.
  ClearRows();
  Calculate(0, 0);
}
