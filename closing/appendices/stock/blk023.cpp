#include "closing/appendices/stock/blk023.h"

#include <memory>

#include "closing/checks/appendixchecks.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/blkhelpers.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk023, CRowForm)
IMPLEMENT_DYNCREATE(CBlk023Gml, CBlkData2)

namespace {

constexpr int32_t kAmountMaximum = 99999999;
// The columns an edit is looked for in, in this order; the total column's 32 ids reach over the other totals.
constexpr int kBlk023Columns[] = {kBlk023Quantity, kBlk023UnitValue, kBlk023AcquisitionTotal, kBlk023FairValue,
                                  kBlk023Acquisition};
constexpr int kBlk023GmlColumns[] = {kBlk023Quantity, kBlk023UnitValue, kBlk023AcquisitionTotal, kBlk023FairValue,
                                     kBlk023Acquisition};

template <class Value, size_t N>
void BindColumn(CBlkData* form, Value (&column)[N], int32_t id, int32_t typeCode, int32_t maximum,
                std::vector<int32_t>& bound) {
  for (size_t row = 0; row < N; ++row) {
    column[row].Bind(form, id + int32_t(row), 0, typeCode, maximum);
    bound.push_back(id + int32_t(row));
  }
}

template <class Value>
void BindOne(CBlkData* form, Value& value, int32_t id, int32_t typeCode, int32_t maximum,
             std::vector<int32_t>& bound) {
  value.Bind(form, id, 0, typeCode, maximum);
  bound.push_back(id);
}

bool AddsToParent(const CNum& before, const CNum& after) { return before != after; }

// The heading and number a stock valuation of the list's own parent type asks for.
void ListText(int parentType, int askingType, int column, const CBlkString& title, const CBlkString& number,
              CString& text) {
  if (askingType == parentType && column == kBlk023InParentText)
    text = title.GetString();
  else if (askingType == parentType && column == kBlk023InParentNumber)
    text = number.GetString();
  else
    text.Empty();
}

}  // namespace

void CStockRows::Bind(CBlkData* form, int32_t offset, bool withLowest, std::vector<int32_t>& bound) {
  BindOne(form, basis, offset + kBlk023Basis, kBlkText, 50, bound);
  BindColumn(form, description, offset + kBlk023Description, kBlkText, 50, bound);
  BindColumn(form, quantity, offset + kBlk023Quantity, kBlkNum2, kAmountMaximum, bound);
  BindColumn(form, unit, offset + kBlk023Unit, kBlkText, 20, bound);
  BindColumn(form, unitValue, offset + kBlk023UnitValue, kBlkNum2, kAmountMaximum, bound);
  BindColumn(form, acquisition, offset + kBlk023Acquisition, kBlkNum2, kAmountMaximum, bound);
  BindColumn(form, fairValue, offset + kBlk023FairValue, kBlkNum2, kAmountMaximum, bound);
  BindOne(form, acquisitionTotal, offset + kBlk023AcquisitionTotal, kBlkNum2, kAmountMaximum, bound);
  BindOne(form, fairTotal, offset + kBlk023FairTotal, kBlkNum2, kAmountMaximum, bound);
  if (!withLowest) return;
  BindColumn(form, lowest, offset + kBlk023Lowest, kBlkNum2, kAmountMaximum, bound);
  BindOne(form, lowestTotal, offset + kBlk023LowestTotal, kBlkNum2, kAmountMaximum, bound);
}

void CStockRows::ComputeAcquisition(int row) {
  acquisition[row] = MultiplyNumTo<CNum2>(quantity[row], unitValue[row], false);
}

void CStockRows::ClearAmounts() {
  basis.Empty();
  for (CBlkString& text : unit) text.Empty();
  for (auto* column : {&quantity, &unitValue, &acquisition, &fairValue, &lowest})
    for (CBlkNum2E& amount : *column) amount.SetNull();
  for (CBlkNum2E* total : {&acquisitionTotal, &fairTotal, &lowestTotal}) total->SetNull();
}

int CStockRows::FirstRowWithoutAcquisition(int from) const {
  for (int row = from; row < kBlk023Rows; ++row)
    if (fairValue[row].HasValue() && acquisition[row].IsNull()) return row;
  return -1;
}

// --- Form 023 ---

void CBlk023Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  std::vector<int32_t> bound;
  rows.Bind(GetOwner(), page * kPageIdStep, true, bound);
  BindOne(page, label, kBlk023TotalLabel, kBlkText, 10);
  for (const int32_t id : bound) NoteBound(id);
  pageTextField = &label;
}

void CBlk023Variabler::LockHeaderFields(int page) {
  CBlkVariabler::LockHeaderFields(page);
  LockCarriedRow(page,
                 {kBlk023Description, kBlk023Quantity, kBlk023Unit, kBlk023UnitValue, kBlk023Acquisition,
                  kBlk023FairValue, kBlk023Lowest},
                 page > 0 ? &rows.description[0] : nullptr);
}

void CBlk023Variabler::CarryForwardFrom(CBlkVariabler& previous) {
  const CStockRows& before = static_cast<CBlk023Variabler&>(previous).rows;
  rows.acquisition[0] = before.acquisitionTotal;
  rows.fairValue[0] = before.fairTotal;
  rows.lowest[0] = before.lowestTotal;
}

void CBlk023Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  rows.ClearAmounts();
}

const int32_t* CBlk023::GetRowTables() {
  static std::vector<int32_t> table;
  return RowGroupOverPages(table, GetPageCount(), kBlk023Description, kBlk023Lowest + kBlk023Rows - 1, 7,
                           kBlk023UnitValue);
}

void CBlk023::OnPagesChanged(bool /*flag*/) { Calculate(0, kBlk023Acquisition); }

void CBlk023::AfterLoad(int arg) {
  const int32_t version = LoadingRecordVersion();
  if (version <= 22)
    for (int row = 0; row < kBlk023Rows; ++row) Calculate(0, kBlk023Acquisition + row);
  if (version <= 119) Calculate(0, kBlk023Acquisition);
  CRowForm::AfterLoad(arg);
}

int CBlk023::FirstMissingAcquisition() {
  for (int n = 0; n < GetPageCount(); ++n) {
    const int row = Page(n).rows.FirstRowWithoutAcquisition(n == 0 ? 0 : 1);
    if (row >= 0) return n * kPageIdStep + kBlk023Acquisition + row;
  }
  return 0;
}

void CBlk023::Calculate(int group, int fieldId) {
  const int startPage = PageOf(fieldId);
  const int id = FirstPageId(fieldId);
  if (id == kFieldAccount || IsFullRecalculation(group, fieldId)) {
    if (GetHeaderAccountNumber() != 0 || id == kFieldAccount) CheckAccountField(kFieldAccount);
  }
  if (id == kFieldTitle) {
    NotifyParent(0);
    return;
  }
  if (!GetPage(startPage)) return;
  const CStockRows& last = Page(GetPageCount() - 1).rows;
  const CNum2 acquisitionBefore = last.acquisitionTotal, fairBefore = last.fairTotal,
             lowestBefore = last.lowestTotal;
  for (int n = startPage; n < GetPageCount(); ++n) CalculatePage(n, startPage, group, id);
  if (AddsToParent(acquisitionBefore, last.acquisitionTotal) || AddsToParent(fairBefore, last.fairTotal) ||
      AddsToParent(lowestBefore, last.lowestTotal))
    NotifyParentChanged(false);
}

void CBlk023::CalculatePage(int page, int startPage, int group, int id) {
  CarryForwardPage(page);
  if (group == kBlk023AcquisitionTotal || group == kBlk023FairTotal) return;
  int row = -1, column = 0;
  if (!FindColumn(id, &row, &column, kBlk023Columns, 5, kBlk023Rows)) return;
  CStockRows& rows = Page(page).rows;
  if ((column == kBlk023Quantity || column == kBlk023UnitValue) && page == startPage) {
    if (rows.unitValue[row].IsNull() || rows.quantity[row].IsNull())
      rows.acquisition[row].SetNull();
    else
      rows.ComputeAcquisition(row);
  }
  if (page == 0 || row > 0) rows.lowest[row] = BlkMinAmount(rows.acquisition[row], rows.fairValue[row]);
  BlkSumColumn(rows.lowestTotal, rows.lowest);
  BlkSumColumn(rows.fairTotal, rows.fairValue);
  if (AnyMissingAcquisition())
    rows.acquisitionTotal.SetNull();
  else
    BlkSumColumn(rows.acquisitionTotal, rows.acquisition);
}

void CBlk023::GetSubAppendixTotal(int askingType, int column, CNum& amount) {
  if (GetPageCount() == 0) return;
  if (askingType != kBlk023Parent) {
    amount = CNum();
    return;
  }
  const CStockRows& last = Page(GetPageCount() - 1).rows;
  if (column == kBlk023InParentAcquisition)
    amount = last.acquisitionTotal;
  else if (column == kBlk023InParentFair)
    amount = last.fairTotal;
  else if (column == kBlk023InParentLowest)
    amount = last.lowestTotal;
  else
    amount.SetNull();
}

void CBlk023::GetSubAppendixText(int askingType, int column, CString& text) {
  ListText(kBlk023Parent, askingType, column, header_.title, header_.appendixNumber, text);
}

int CBlk023::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  lines.clear();
  return 0;
}

void CBlk023::SetAppendixNumber(const char* text) {
  CRowForm::SetAppendixNumber(text);
  NotifyParent(0);
}

void CBlk023::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
  const int missing = FirstMissingAcquisition();
  if (missing == 0) return;
  const CString number = header_.appendixNumber.GetString();
  findings.AddCheck(std::make_unique<CBilageCheck>(
      kCheckError, 2, number + "\tAnskaffningsvärde saknas för delpost i varulager",
      Format("%s %s", header_.title.GetString(), number), 61160, GetFormType(), GetIndex(), missing, 8));
}

void CBlk023::ClearValues() {
  CRowForm::ClearValues();
  NotifyParentChanged(false);
}

// --- Form 023Gml ---

CBlk023Gml::CBlk023Gml() {
  SetFormType(kBlk023GmlType);
  std::vector<int32_t> bound;
  rows.Bind(this, 0, false, bound);
}

const int32_t* CBlk023Gml::GetRowTables() {
  static const int32_t table[] = {kBlk023Description, kBlk023FairValue + kBlk023Rows - 1, 6, kBlk023UnitValue, 0, 0,
                                  0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk023Gml::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || (group == 0 && fieldId == 0 && GetHeaderAccountNumber() != 0))
    CheckAccountField(kFieldAccount);
  if (fieldId == kFieldTitle) {
    NotifyParent(0);
    return;
  }
  const CNum2 acquisitionBefore = rows.acquisitionTotal, fairBefore = rows.fairTotal;
  int row = -1, column = 0;
  if (group != kBlk023AcquisitionTotal && group != kBlk023FairTotal &&
      FindColumn(fieldId, &row, &column, kBlk023GmlColumns, 5, kBlk023Rows)) {
    if (column == kBlk023Quantity || column == kBlk023UnitValue) rows.ComputeAcquisition(row);
    // A typed total of a row sums at once, as an edit of its factors does.
    group = column == kBlk023FairValue ? kBlk023FairTotal : kBlk023AcquisitionTotal;
  }
  if (group == kBlk023AcquisitionTotal) BlkSumColumn(rows.acquisitionTotal, rows.acquisition);
  if (group == kBlk023FairTotal) BlkSumColumn(rows.fairTotal, rows.fairValue);
  if (AddsToParent(acquisitionBefore, rows.acquisitionTotal) || AddsToParent(fairBefore, rows.fairTotal))
    NotifyParentChanged(false);
}

void CBlk023Gml::GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) {
  if (askingType != kBlk023GmlParent) {
    a = CNum();
    b = CNum();
  } else if (column == kBlk023InParentAcquisition) {
    a = rows.acquisitionTotal;
    b = rows.fairTotal;
  } else {
    a.SetNull();
    b.SetNull();
  }
}

void CBlk023Gml::GetSubAppendixText(int askingType, int column, CString& text) {
  ListText(kBlk023GmlParent, askingType, column, header_.title, header_.appendixNumber, text);
}

void CBlk023Gml::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  NotifyParent(0);
}

void CBlk023Gml::ClearValues() {
  CBlkData2::ClearValues();
  rows.ClearAmounts();
  for (CBlkString& text : rows.description) text.Empty();
  NotifyParentChanged(false);
}
