/*
 * Everything here turns on the header account: the proposal and the ledger check read its number,
 * and the listing label is built from the appendix number and title beside it. The column helpers
 * serve forms that lay out rows as runs of field ids. RegisterComputingForms ties each form type
 * to the runtime class that stands for it.
 */
#include "closing/appendices/computing/computingform.h"

#include "closing/appendices/computing/blk008.h"
#include "closing/appendices/computing/blk009.h"
#include "closing/appendices/computing/blk010.h"
#include "closing/appendices/computing/blk013gml.h"
#include "closing/appendices/computing/blk049.h"
#include "closing/appendices/computing/reconciliations.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"

IMPLEMENT_DYNAMIC(CComputingForm, CBlkData2)

int CComputingForm::ProposeAgainstAppendices(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

void CComputingForm::CheckHeaderAccountAndLedger(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

CString CComputingForm::ListingLabel() const {
  CString label = header_.appendixNumber.GetString();
  label += " ";
  label += header_.title.GetString();
  return label;
}

// CheckAccountField takes a field id, not an account number, so each row is checked through its
// own field. Null and zero accounts are skipped.
void CComputingForm::CheckAccountColumn(std::span<const CBlkLongE> accounts) {
  for (const CBlkLongE& account : accounts)
    if (!account.IsNull() && account.GetValue() != 0) CheckAccountField(account.GetFieldId());
}

// base is written only on a hit; when -1 comes back the caller's variable keeps its old value.
int CComputingForm::RowInColumns(int fieldId, std::span<const int> bases, int rows, int* base) {
  int row = -1, found = 0;
  if (!FindColumn(fieldId, &row, &found, bases.data(), int(bases.size()), rows)) return -1;
  if (base) *base = found;
  return row;
}

void RegisterComputingForms() {
  SetFormClass(kBlk008Type, RUNTIME_CLASS(CBlk008));
  SetFormClass(kBlk008GmlType, RUNTIME_CLASS(CBlk008Gml));
  SetFormClass(kBlk009Type, RUNTIME_CLASS(CBlk009));
  SetFormClass(kBlk010Type, RUNTIME_CLASS(CBlk010));
  // Each type must pair with the class whose shape carries the same type: CBlk013410 sets
  // kBlk048Type on itself through kBlk048Shape.
  SetFormClass(kBlk048Type, RUNTIME_CLASS(CBlk013410));
  SetFormClass(kBlk047Type, RUNTIME_CLASS(CBlk013413));
  SetFormClass(kBlk046Type, RUNTIME_CLASS(CBlk013416));
  SetFormClass(kBlk049Type, RUNTIME_CLASS(CBlk013440));
  SetFormClass(kBlk013GmlType, RUNTIME_CLASS(CBlk013Gml));
}
