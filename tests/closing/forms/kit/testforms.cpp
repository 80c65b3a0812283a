/*
 * Binds each list page's fields to ids offset by page, and totals the pages in turn so that a
 * later page builds on the sum before it.
 */
#include "tests/closing/forms/kit/testforms.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CListForm, CBlkData2Multi)
IMPLEMENT_DYNCREATE(CClosingAppendix, CBlkData2)

void CListPage::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  const int offset = page * kPageIdStep;
  // The last row, 34, takes ids 1034 and 2034 above the offset, clear of the totals from 3000.
  for (int row = 0; row < kRowsPerPage; ++row) {
    text[row].Bind(GetOwner(), offset + kRowText + row, 0, kBlkText, 40);
    amount[row].Bind(GetOwner(), offset + kRowAmount + row, 0, kBlkNum2, 99999999);
    NoteBound(offset + kRowText + row);
    NoteBound(offset + kRowAmount + row);
  }
  total.Bind(GetOwner(), offset + kPageTotal, 0, kBlkNum2, 99999999);
  sumText.Bind(GetOwner(), offset + kPageSumText, 0, kBlkText, 20);
  NoteBound(offset + kPageTotal);
  NoteBound(offset + kPageSumText);
  pageTextField = &sumText;
}

// The cast relies on CreatePage making only CListPage objects.
void CListPage::CarryForwardFrom(CBlkVariabler& previous) { amount[0] = static_cast<CListPage&>(previous).total; }

void CListPage::ClearPage(int /*page*/) {
  // The total stays until Calculate sums the page again.
  for (int row = 0; row < kRowsPerPage; ++row) {
    text[row].Empty();
    amount[row].SetNull();
  }
}

const int* CListForm::GetPageTemplate() {
  static const int pageTemplate[] = {158, 156, -1};
  return pageTemplate;
}

void CListForm::Calculate(int /*group*/, int /*fieldId*/) {
  // Ascending order matters: page 0 totalling 100 must be summed before page 1 takes 100 into row
  // 0.
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumn(Page(n).total, Page(n).amount);
  }
}
