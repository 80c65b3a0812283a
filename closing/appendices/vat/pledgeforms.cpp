/*
 * Binds a grid of parties, references and four amount columns to field ids and totals each column
 * by itself; the two concrete forms add only their type.
 */
#include "closing/appendices/vat/pledgeforms.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNAMIC(CPledgeListForm, CBlkData2)
IMPLEMENT_DYNCREATE(CBlk112, CPledgeListForm)
IMPLEMENT_DYNCREATE(CBlk113, CPledgeListForm)

CPledgeListForm::CPledgeListForm(int formType) {
  SetFormType(formType);
  for (int row = 0; row < kPledgeRows; ++row) {
    const size_t i = size_t(row);
    parties_[i].Bind(this, kParty + row, 0, kBlkText, 9999);
    subAppendices_[i].Bind(this, kSubAppendix + row, 0, kBlkText, 20);
    // Column and row together give the id: column 2, row 5 is 1200 + 200 + 5 = 1405.
    for (int column = 0; column < 4; ++column)
      amounts_[size_t(column)][i].Bind(this, kFirstAmount + 100 * column + row, 0, kBlkNum2, 99999999);
  }
  for (int column = 0; column < 4; ++column)
    totals_[size_t(column)].Bind(this, kFirstTotal + 100 * column, 0, kBlkNum2, 99999999);
}

void CPledgeListForm::Calculate(int /*group*/, int /*fieldId*/) {
  for (size_t column = 0; column < 4; ++column) BlkSumColumn(totals_[column], amounts_[column]);
}

void CPledgeListForm::ClearValues() {
  CBlkData2::ClearValues();
  for (auto& text : subAppendices_) text.Empty();
  for (auto& column : amounts_)
    for (auto& amount : column) amount.SetNull();
  // The totals are emptied along with their columns, so no old sum stays until the next
  // calculation.
  for (auto& total : totals_) total.SetNull();
}
