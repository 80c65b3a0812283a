/*
 * Keeps a table of projects with their costs and advances, and balances it against two accounts of
 * its own, one for work in progress and one for advances. Typed fields go straight to Calculate,
 * which takes the row, renews the affected column total and the row's sum, and then locks or opens
 * the rows. A changed child has its amounts written into its linked row first, after which
 * RecalculateRow sends each filled column through the same Calculate. The row links held by the
 * base class decide which rows may be edited, so EnableRows follows the operations that can change
 * them.
 */
#include "closing/appendices/stock/blk038.h"

#include "closing/appendices/stock/stockcolumns.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/blkhelpers.h"

IMPLEMENT_DYNCREATE(CBlk038, CBlkData2)

namespace {

constexpr int kRowColumns[] = {kBlk038Project, kBlk038Material, kBlk038Work,
                               kBlk038Indirect, kBlk038RowSum,   kBlk038Advances};
// The project column is missing here because it holds text; this list is used when Calculate gets
// its column through the group argument.
constexpr int kAmountColumns[] = {kBlk038Material, kBlk038Work, kBlk038Indirect, kBlk038RowSum, kBlk038Advances};
// The columns a child fills, recalculated in this order after it changed.
constexpr int kChildColumns[] = {kBlk038Material, kBlk038Work, kBlk038Indirect, kBlk038Advances};

}  // namespace

CBlk038::CBlk038() {
  SetFormType(kBlk038Type);
  workAccount.Bind(this, kBlk038WorkAccount, 0, kBlkLong, 9999);
  advanceAccount.Bind(this, kBlk038AdvanceAccount, 0, kBlkLong, 9999);
  BindStockColumn(this, project, kBlk038Project, kBlkText, 50);
  BindStockColumn(this, material, kBlk038Material, kBlkNum2, kStockAmountMaximum);
  BindStockColumn(this, work, kBlk038Work, kBlkNum2, kStockAmountMaximum);
  BindStockColumn(this, indirect, kBlk038Indirect, kBlkNum2, kStockAmountMaximum);
  BindStockColumn(this, rowSum, kBlk038RowSum, kBlkNum2, kStockAmountMaximum);
  BindStockColumn(this, advances, kBlk038Advances, kBlkNum2, kStockAmountMaximum);
  materialTotal.Bind(this, kBlk038MaterialTotal, 0, kBlkNum2, kStockAmountMaximum);
  workTotal.Bind(this, kBlk038WorkTotal, 0, kBlkNum2, kStockAmountMaximum);
  indirectTotal.Bind(this, kBlk038IndirectTotal, 0, kBlkNum2, kStockAmountMaximum);
  inProgressTotal.Bind(this, kBlk038InProgressTotal, 0, kBlkNum2, kStockAmountMaximum);
  advancesTotal.Bind(this, kBlk038AdvancesTotal, 0, kBlkNum2, kStockAmountMaximum);
  GetRowInfo().SetSize(kBlk038Rows, false);
}

void CBlk038::OnRowsInsertedDeleted(int row, int deleted) {
  GetRowInfo().ShiftRows(row, deleted != 0, 0);
  EnableRows();
}

const int32_t* CBlk038::GetRowTables() {
  static const int32_t table[] = {kBlk038Project, kBlk038Advances + kBlk038Rows - 1, 6, kBlk038Work, 0, 0,
                                  0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk038::OnFieldFocus(int fieldId) {
  if (fieldId == kBlk038WorkAccount) GetAppendixServices().ShowAccountInTracker(workAccount.GetValue());
  if (fieldId == kBlk038AdvanceAccount) GetAppendixServices().ShowAccountInTracker(advanceAccount.GetValue());
}

bool CBlk038::AcceptChild(int childType, int childIndex, int childUid) {
  if (childType != kBlk038ProjectChild) return true;
  return CBlkData2::AcceptChild(childType, childIndex, childUid);
}

void CBlk038::OnChildChanged(int childType, int childIndex, int /*arg*/) {
  if (childType == kBlk038ProjectChild) {
    // Without a uid the row stays 0. The totals are summed over whole columns, so recalculating by
    // way of row 0 refreshes them all, and its row sum is merely rebuilt from its own amounts.
    int row = 0;
    const int uid = ::GetFormUid(childType, childIndex);
    if (uid != -1) {
      row = GetRowInfo().Find(childType, uid, false);
      if (row < 0 || row >= kBlk038Rows) return;
      CString text;
      GetChildText(childType, childIndex, text, kBlk038Project);
      project[size_t(row)].AssignString(text);
      // Each call fills two amounts under the key of the first, so the order of the arguments
      // matters: material with work, then indirect with advances.
      GetChildTotals2(childType, childIndex, material[size_t(row)], work[size_t(row)], kBlk038Material);
      GetChildTotals2(childType, childIndex, indirect[size_t(row)], advances[size_t(row)], kBlk038Indirect);
    }
    RecalculateRow(row);
  }
  EnableRows();
}

// The id is passed as the group and the field is 0. Calculate then finds the column through its
// second lookup, while TakeRowForField sees no typed field and does not mark the child's row as
// taken by hand.
void CBlk038::RecalculateRow(int row) {
  for (const int column : kChildColumns) Calculate(column + row, 0);
}

void CBlk038::Calculate(int group, int fieldId) {
  if (group == 0 && fieldId == 0) {
    if (!workAccount.IsNull()) CheckAccountField(kBlk038WorkAccount);
    if (!advanceAccount.IsNull()) CheckAccountField(kBlk038AdvanceAccount);
  }
  if (fieldId == kBlk038WorkAccount || fieldId == kBlk038AdvanceAccount) CheckAccountField(fieldId);
  TakeRowForField(kRowColumns, 6, kBlk038Rows, fieldId);
  // A column of 0 means that neither argument named a row field. The test further down relies on
  // it, since row would still be -1 and must not be used as an index.
  int row = -1, column = 0;
  if (!FindColumn(fieldId, &row, &column, kRowColumns, 6, kBlk038Rows))
    FindColumn(group, &row, &column, kAmountColumns, 5, kBlk038Rows);
  if (column == kBlk038Material) BlkSumColumn(materialTotal, material);
  if (column == kBlk038Work) BlkSumColumn(workTotal, work);
  if (column == kBlk038Indirect) BlkSumColumn(indirectTotal, indirect);
  if (column == kBlk038Advances) BlkSumColumn(advancesTotal, advances);
  if (column != 0 && column != kBlk038Project) {
    // The row's sum is never what was typed into it.
    rowSum[size_t(row)] = material[size_t(row)] + work[size_t(row)] + indirect[size_t(row)];
    BlkSumColumn(inProgressTotal, rowSum);
  }
  EnableRows();
}

// A row linked to a child has its amounts locked, as the child's next change would overwrite
// anything typed there. The project text is not among the locked columns.
void CBlk038::EnableRows() {
  for (int row = 0; row < kBlk038Rows; ++row) {
    const bool open = !GetRowInfo().HasLink(row);
    for (const int column : {kBlk038Material, kBlk038Work, kBlk038Indirect, kBlk038RowSum, kBlk038Advances})
      EnableField(column + row, open);
  }
}

void CBlk038::ClearChildRow(int /*childType*/, int /*column*/, int row) {
  if (row < 0 || row >= kBlk038Rows) return;
  project[size_t(row)].Empty();
  for (auto* column : {&material, &work, &indirect, &rowSum, &advances}) (*column)[size_t(row)].SetNull();
  // Covers all four columns, so every total drops the cleared row.
  RecalculateRow(row);
}

void CBlk038::RemoveChild(int childType, int column, int childUid) {
  // The base class must handle the removal first, because EnableRows reads the links to decide
  // whether the row is open again.
  CBlkData2::RemoveChild(childType, column, childUid);
  EnableRows();
}

int CBlk038::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  // Each account is paired with its own total: the row sums with the work account and the advances
  // with the advance account.
  return BlkTwoAccountLines(lines, workAccount.GetValue(), inProgressTotal, advanceAccount.GetValue(),
                            advancesTotal);
}

void CBlk038::AddLinkedAccounts(CCheckList& findings) {
  // Both checks are run before their results are combined, so a missing work account does not hide
  // a finding on the advance account. The ledger comparison waits until both accounts are found.
  const bool workFound = CheckAppendixAccountNumber(findings, this, workAccount.GetValue(), kBlk038WorkAccount);
  const bool advanceFound =
      CheckAppendixAccountNumber(findings, this, advanceAccount.GetValue(), kBlk038AdvanceAccount);
  if (workFound && advanceFound) CheckAppendixAgainstLedger(findings, this);
}

// Besides answering no, this empties the header account, so no single account lingers beside the
// two the form keeps itself.
bool CBlk038::UsesAccountField() {
  header_.account.SetNull();
  return false;
}

// The two account numbers are not among the fields emptied here, only the rows and their totals.
void CBlk038::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkString& text : project) text.Empty();
  for (auto* column : {&material, &work, &indirect, &rowSum, &advances})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  for (CBlkNum2E* total : {&materialTotal, &workTotal, &indirectTotal, &inProgressTotal, &advancesTotal})
    total->SetNull();
}
