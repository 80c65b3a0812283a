/*
 * Works out the part of paid amounts that falls on the days up to the closing date and totals it
 * over the pages. Calculate checks accounts, carries the earlier total into row 0 and hands the
 * row to PeriodiseRow, going forward from the edited page. Row arithmetic, contra account display
 * and the proposal are shared functions; they reach this form's columns through Blk013Columns, so
 * a change to those columns has to be made there as well.
 */
#include "closing/appendices/rowforms/blk013.h"

#include "closing/appendices/rowforms/periodisedrows.h"

IMPLEMENT_DYNCREATE(CBlk013, CRowForm)

namespace {

CPeriodColumns Blk013Columns(CRowForm& form, int page) {
  // The cast needs a CBlk013, so this function must be passed on together with such a form.
  auto& p = static_cast<CBlk013&>(form).Page(page);
  return {p.from, p.to, p.paid, p.periodise, p.contra};
}

}  // namespace

void CBlk013Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, voucher, kBlk013Voucher, kBlkText, 50);
  BindColumn<CBlkString>(page, name, kBlk013Name, kBlkText, 50);
  BindColumn<CBlkDate>(page, from, kBlk013From, kBlkDate, 0);
  BindColumn<CBlkDate>(page, to, kBlk013To, kBlkDate, 0);
  BindColumn<CBlkLongE>(page, contra, kBlk013Contra, kBlkLong, 9999);
  BindColumn<CBlkNum2E>(page, paid, kBlk013Paid, kBlkNum2, 999999999);
  BindColumn<CBlkNum0E>(page, periodise, kBlk013Periodise, kBlkNum0, 999999999);
  BindOne(page, total, kBlk013Total, kBlkNum0, 999999999);
  // These ids lie below the voucher column, where the row table starts, and neither
  // LockHeaderFields nor ClearHeader names them.
  BindColumn<CBlkLongE>(page, kept1, kBlk013Kept1, kBlkLong, 9999);
  BindColumn<CBlkString>(page, kept2, kBlk013Kept2, kBlkText, 50);
  BindColumn<CBlkString>(page, kept3, kBlk013Kept3, kBlkText, 50);
}

void CBlk013Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page,
                 {kBlk013Voucher, kBlk013Name, kBlk013From, kBlk013To, kBlk013Contra, kBlk013Paid, kBlk013Periodise},
                 &name[0]);
}

void CBlk013Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  periodise[0] = static_cast<CBlk013Variabler&>(previous).total;
}

void CBlk013Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kRowFormRows; ++row) {
    voucher[row].Empty();
    if (page == 0 || row > 0) name[row].Empty();
    from[row].SetText("");
    to[row].SetText("");
    contra[row].SetNull();
    paid[row].SetNull();
    periodise[row].SetNull();
  }
  total.SetNull();
}

const int32_t* CBlk013::GetRowTables() {
  static const int32_t table[] = {kBlk013Voucher, kBlk013Periodise + kRowFormRows - 1, 7, kBlk013Periodise, 0, 0,
                                  0,              0,                                   0, 0,                0, 0};
  return table;
}

void CBlk013::Calculate(int group, int fieldId) {
  const int startPage = PageOf(fieldId);
  int id = FirstPageId(fieldId);
  const bool full = IsFullRecalculation(group, fieldId);
  if (GetHeaderAccountNumber() != 0 && (id == kFieldAccount || full)) {
    UnlinkAccounts(-1);
    CheckAccountField(kFieldAccount);
  }
  if (id == 0) id = kBlk013Periodise;  // only the totals
  const bool contraEdited = id >= kBlk013Contra && id < kBlk013Contra + kRowFormRows;
  for (int n = startPage; n < GetPageCount(); ++n) {
    CBlk013Variabler& page = Page(n);
    const int offset = n * kPageIdStep;
    // A full recalculation checks the contra accounts of the pages too; rows where the account is
    // empty or 0 are skipped.
    if (full)
      for (int row = 0; row < kRowFormRows; ++row)
        if (!page.contra[row].IsNull() && page.contra[row].GetValue() != 0)
          CheckAccountField(offset + kBlk013Contra + row);
    CarryForwardPage(n);
    // Here fieldId still has its page offset, which id has lost, so the check reaches the field on
    // the edited page.
    if (contraEdited && n == startPage) CheckAccountField(fieldId);
    const int bases[4] = {offset + kBlk013From, offset + kBlk013To, offset + kBlk013Paid, offset + kBlk013Periodise};
    // Only the edited row of the edited page is computed; the pages from it on are re-summed.
    const int rowId = n == startPage ? offset + id : offset + kBlk013Periodise;
    // An edited amount paid in row 2 of page 1 sends that row's id for page 1, and for page 2 the
    // id of its first amount to periodise, which asks for the sum alone.
    PeriodiseRow(*this, rowId, bases, EPeriodRule::kUpTo, Blk013Columns(*this, n), page.total);
  }
}

void CBlk013::OnFieldFocus(int fieldId) {
  // Fields the shared function does not handle go to the base form.
  if (!ShowRowContraAccount(*this, fieldId, kBlk013Voucher, kBlk013Periodise, Blk013Columns))
    CRowForm::OnFieldFocus(fieldId);
}

int CBlk013::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  return ProposePeriodisedLines(*this, lines, true, Blk013Columns);
}
