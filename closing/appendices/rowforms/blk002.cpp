/*
 * Computes the roll-forward of account balances over the pages of the row form, and a reduced
 * variant with opening and closing balances. Calculate walks the pages upwards from the first:
 * CarryForwardPage brings the totals of the page before into row 0, then the page's own totals are
 * summed, so they include the earlier pages. In CBlk002 one row is settled first: its closing
 * balance is derived from the changes or, when the closing balance itself was typed, the change
 * from it. ClearHeader turns the closing balances into the next opening balances.
 */
#include "closing/appendices/rowforms/blk002.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk002, CRowForm)
IMPLEMENT_DYNCREATE(CBlk002B, CBlk002)

namespace {

constexpr int32_t kLastRow = kRowFormRows - 1;

void RollForward(CBlk002Variabler& page) {
  for (int row = 0; row < kRowFormRows; ++row) page.opening[row] = page.closing[row];
  BlkSumColumn(page.openingTotal, page.opening);
}

}  // namespace

void CBlk002Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  // Row n of a column has the id base + n, and the totals begin at 1050, so more than 50 rows
  // would run the text ids into them.
  BindColumn<CBlkString>(page, text, kBlk002Text, kBlkText, 50);
  BindColumn<CBlkNum2E>(page, opening, kBlk002Opening, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, increase, kBlk002Increase, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, decrease, kBlk002Decrease, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, closing, kBlk002Closing, kBlkNum2, 99999999);
  BindOne(page, openingTotal, kBlk002OpeningTotal, kBlkNum2, 99999999);
  BindOne(page, increaseTotal, kBlk002IncreaseTotal, kBlkNum2, 99999999);
  BindOne(page, decreaseTotal, kBlk002DecreaseTotal, kBlkNum2, 99999999);
  BindOne(page, closingTotal, kBlk002ClosingTotal, kBlkNum2, 99999999);
  BindOne(page, label, kBlk002Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk002Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk002Text, kBlk002Opening, kBlk002Increase, kBlk002Decrease, kBlk002Closing},
                 &text[0]);
}

// The cast needs pages of one type, which holds because CreatePage gives a form a single page
// type.
void CBlk002Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  const auto& before = static_cast<CBlk002Variabler&>(previous);
  opening[0] = before.openingTotal;
  increase[0] = before.increaseTotal;
  decrease[0] = before.decreaseTotal;
  closing[0] = before.closingTotal;
}

void CBlk002Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  // Closing balances are read and not cleared: opening 100, increase 30, closing 130 becomes
  // opening 130, no change, closing 130.
  RollForward(*this);
  for (int row = 0; row < kRowFormRows; ++row) {
    increase[row].SetNull();
    decrease[row].SetNull();
  }
  increaseTotal.SetNull();
  decreaseTotal.SetNull();
  BlkSumColumn(closingTotal, closing);
}

const int32_t* CBlk002::GetRowTables() {
  static const int32_t table[] = {kBlk002Text, kBlk002Closing + kLastRow, 5, kBlk002Opening, 0, 0, 0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk002::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    CalculatePage(n, fieldId);
  }
}

void CBlk002::CalculatePage(int n, int fieldId) {
  CBlk002Variabler& page = Page(n);
  int32_t column = 0;
  const int edited = RowInColumns(fieldId, n, {kBlk002Opening, kBlk002Increase, kBlk002Decrease, kBlk002Closing},
                                  &column);
  // Without an edit on the page only the first row is looked at; a later page's first row is the carried one.
  const bool carried = edited < 0 && n > 0;
  const int row = edited < 0 ? 0 : edited;
  if (column == kBlk002Opening || edited < 0) BlkSumColumn(page.openingTotal, page.opening);
  if (column == kBlk002Increase) BlkSumColumn(page.increaseTotal, page.increase);
  if (column == kBlk002Decrease) BlkSumColumn(page.decreaseTotal, page.decrease);
  // Opening 100, decrease 20 and a typed increase of 50 give closing 130; the netting below then
  // leaves increase 30 and no decrease. A typed closing balance is kept, and the change is derived
  // from it.
  if (column != kBlk002Closing && !carried)
    page.closing[row] = page.opening[row] + page.increase[row] - page.decrease[row];
  BlkSumColumn(page.closingTotal, page.closing);
  if (!carried) {
    if (page.closing[row] > page.opening[row]) {
      page.increase[row] = page.closing[row] - page.opening[row];
      page.decrease[row].SetNull();
    } else {
      page.decrease[row] = page.opening[row] - page.closing[row];
      // Equal balances end here with a decrease of 0, which is emptied so that the row shows no
      // change.
      if (page.decrease[row].HasValue() && page.decrease[row].GetRaw() == 0) page.decrease[row].SetNull();
      page.increase[row].SetNull();
    }
  }
  // Summed again because the netting may have moved an amount between the two columns or emptied
  // one.
  BlkSumColumn(page.decreaseTotal, page.decrease);
  BlkSumColumn(page.increaseTotal, page.increase);
}

void CBlk002bVariabler::BindFields(int page) {
  // Goes past CBlk002Variabler to the base, because binding there would give this form the two
  // change columns and their totals.
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, text, kBlk002Text, kBlkText, 50);
  BindColumn<CBlkNum2E>(page, opening, kBlk002Opening, kBlkNum2, 99999999);
  BindColumn<CBlkNum2E>(page, closing, kBlk002Closing, kBlkNum2, 99999999);
  BindOne(page, openingTotal, kBlk002OpeningTotal, kBlkNum2, 99999999);
  BindOne(page, closingTotal, kBlk002ClosingTotal, kBlkNum2, 99999999);
  BindOne(page, label, kBlk002Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk002bVariabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk002Text, kBlk002Opening, kBlk002Closing}, &text[0]);
}

void CBlk002bVariabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  RollForward(*this);
}

const int32_t* CBlk002B::GetRowTables() {
  static const int32_t table[] = {kBlk002Text, kBlk002Closing + kLastRow, 3, kBlk002Closing, kBlk002Opening, 0,
                                  0,           0,                         0, 0,              0,              0};
  return table;
}

void CBlk002B::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumn(Page(n).openingTotal, Page(n).opening);
    BlkSumColumn(Page(n).closingTotal, Page(n).closing);
  }
}
