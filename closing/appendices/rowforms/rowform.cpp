/*
 * Supplies what the row forms have in common: the locked carried row, the grand total, the
 * standard proposal, id arithmetic and the registration of the form classes. A row field's id is
 * page * kPageIdStep + column base + row, and the helpers build it or take it apart by that rule.
 * Because a later page starts from the total before it, the last page's total stands for the whole
 * form.
 */
#include "closing/appendices/rowforms/rowform.h"

#include <algorithm>

#include "closing/appendices/rowforms/blk001.h"
#include "closing/appendices/rowforms/blk002.h"
#include "closing/appendices/rowforms/blk006.h"
#include "closing/appendices/rowforms/blk007.h"
#include "closing/appendices/rowforms/blk012gml.h"
#include "closing/appendices/rowforms/blk013.h"
#include "closing/appendices/rowforms/blk014.h"
#include "closing/appendices/rowforms/blk019.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/blkhelpers.h"
#include "closing/forms/tree/appendixtotals.h"

IMPLEMENT_DYNAMIC(CRowForm, CBlkData2Multi)

void CRowPage::LockCarriedRow(int page, std::initializer_list<int32_t> columnBases, CBlkString* text) {
  // The first page has nothing to carry, so its row 0 stays an ordinary row.
  if (page <= 0) return;
  for (const int32_t base : columnBases) GetOwner()->EnableField(page * kPageIdStep + base, false);
  if (text) text->AssignText(kCarriedRowText);
}

const int* CRowForm::GetPageTemplate() {
  const BlkFormInfo* info = GetFormInfo(GetFormType());
  return info ? info->pageList : nullptr;
}

CNum2 CRowForm::GetTotal(int32_t /*account*/) {
  CNum2 total;
  total.SetNull();
  // A null page, another page class or a page without a total leaves the result null.
  const auto* last = dynamic_cast<const CRowPage*>(GetPage(GetPageCount() - 1));
  if (last && last->PageTotal()) total = *last->PageTotal();
  return total;
}

int CRowForm::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  return BlkDiffAgainstLedger(lines, account, SumAppendixTotalsForAccount(account));
}

int CRowForm::RowInColumns(int fieldId, int page, std::initializer_list<int32_t> bases, int32_t* base) {
  // *base is written only on a hit: with 1400 among the bases, id 1403 gives row 3 and base 1400.
  if (PageOf(fieldId) != page) return -1;
  const int32_t id = FirstPageId(fieldId);
  for (const int32_t column : bases)
    if (id >= column && id < column + kRowFormRows) {
      if (base) *base = column;
      return id - column;
    }
  return -1;
}

const int32_t* RowGroupOverPages(std::vector<int32_t>& table, int pageCount, int32_t first, int32_t last,
                                 int32_t columns, int32_t changedId) {
  // The returned pointer holds until table is next changed. Three pages and a last id of 1633 give
  // 2 * kPageIdStep + 1633; zero pages count as one.
  table = {first, (std::max(pageCount, 1) - 1) * kPageIdStep + last, columns, changedId, 0, 0, 0, 0, 0, 0, 0, 0};
  return table.data();
}

void RegisterRowForms() {
  // A new row form needs its own line here, or its type has no class set by this function.
  SetFormClass(kBlk001Type, RUNTIME_CLASS(CBlk001));
  SetFormClass(kBlk002Type, RUNTIME_CLASS(CBlk002));
  SetFormClass(kBlk002BType, RUNTIME_CLASS(CBlk002B));
  SetFormClass(kBlk006Type, RUNTIME_CLASS(CBlk006));
  SetFormClass(kBlk007Type, RUNTIME_CLASS(CBlk007));
  SetFormClass(kBlk012GmlType, RUNTIME_CLASS(CBlk012Gml));
  SetFormClass(kBlk013Type, RUNTIME_CLASS(CBlk013));
  SetFormClass(kBlk014Type, RUNTIME_CLASS(CBlk014));
  SetFormClass(kBlk019Type, RUNTIME_CLASS(CBlk019));
}
