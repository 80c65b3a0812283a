#include "closing/appendices/rowforms/blk001.h"

#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk001, CRowForm)

void CBlk001Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  BindColumn<CBlkString>(page, text, kBlk001Text, kBlkText, 50);
  BindColumn<CBlkNum2E>(page, amount, kBlk001Amount, kBlkNum2, 99999999);
  BindOne(page, total, kBlk001Total, kBlkNum2, 99999999);
  BindOne(page, label, kBlk001Label, kBlkText, 50);
  pageTextField = &label;
}

void CBlk001Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page, {kBlk001Text, kBlk001Amount}, &text[0]);
}

void CBlk001Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  amount[0] = static_cast<CBlk001Variabler&>(previous).total;
}

void CBlk001Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (CBlkNum2E& value : amount) value.SetNull();
  total.SetNull();
}

const int32_t* CBlk001::GetRowTables() {
  static const int32_t table[] = {kBlk001Text, kBlk001Amount + kRowFormRows - 1, 2, kBlk001Amount, 0, 0,
                                  0,           0,                                0, 0,             0, 0};
  return table;
}

void CBlk001::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || IsFullRecalculation(group, fieldId)) CheckAccountField(kFieldAccount);
  for (int n = 0; n < GetPageCount(); ++n) {
    CarryForwardPage(n);
    BlkSumColumn(Page(n).total, Page(n).amount);
  }
}
