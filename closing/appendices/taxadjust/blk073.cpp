#include "closing/appendices/taxadjust/blk073.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxadjust/blk063.h"
#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk073, CBlkData2Multi)

namespace {

constexpr int k073HeadIds[] = {1790, 1800, 1770, 1810, 1820};
constexpr int k073PageLabel = 1760;
constexpr int k073SpecificationHeading = 1780;
constexpr int32_t kOtherCostsCode = 7653;
constexpr CFieldCodeLine kCodes[] = {{kOtherCostsCode, "Andra bokförda kostnader"},
                                     {7652, "Nedskrivning av finansiella tillgångar"}};
constexpr int kPageTemplate[] = {158, 194, 156, -1};
// The last row an account may take on a page; the code row of the next code may still stand below it.
constexpr int kLastAccountRow = kCodeTableRows - 2;
// What the last code needs below the account rows on a form's last page: its code row, its first row and the row
// of the specification.
constexpr int kRowsKeptForCodes = 3;

// Set while the table is filled: adding a page must not fill it again.
bool filling = false;

bool InRange(int id, int first) { return id >= first && id < first + kManualRows; }

}  // namespace

void CBlk073Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  CBlkData2Multi* form = GetOwner();
  const int32_t offset = page * kPageIdStep;
  const auto bind = [&](auto& value, int32_t id, int32_t typeCode, int32_t maximum) {
    value.Bind(form, offset + id, 0, typeCode, maximum);
    NoteBound(offset + id);
  };
  rows.Bind(form, offset, [this](int32_t id) { NoteBound(id); });
  for (int i = 0; i < 5; ++i) bind(heads[i], k073HeadIds[i], kBlkText, 9999);
  bind(total, CBlk073::kTotal, kBlkNum2, 100000000);
  bind(pageLabel, k073PageLabel, kBlkText, 100);
  bind(specificationHeading, k073SpecificationHeading, kBlkText, 9999);
  bind(taxComputationButton, CBlk073::kTaxComputationButton, kBlkNum0, 0);
  for (int i = 0; i < kManualRows; ++i) {
    bind(manualType[i], CBlk073::kManualType + i, kBlkText, 100);
    bind(manualBooked[i], CBlk073::kManualBooked + i, kBlkNum2, 0);
    bind(manualPart[i], CBlk073::kManualPart + i, kBlkNum2, 0);
    bind(vatRate[i], CBlk073::kVatRate + i, kBlkNum2, 0);
    bind(vatBase[i], CBlk073::kVatBase + i, kBlkNum2, 0);
    bind(vat[i], CBlk073::kVat + i, kBlkNum2, 0);
  }
  bind(partTotal, CBlk073::kPartTotal, kBlkNum2, 0);
  bind(vatTotal, CBlk073::kVatTotal, kBlkNum2, 0);
  pageTextField = &pageLabel;
}

void CBlk073Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int i = 0; i < kManualRows; ++i) {
    manualType[i] = "";
    manualBooked[i].SetNull();
    manualPart[i].SetNull();
    vatRate[i].SetNull();
    vatBase[i].SetNull();
  }
  partTotal.SetNull();
  CalculatePage(CBlk073::kVatRate, page);
}

void CBlk073Variabler::CalculatePage(int fieldId, int page) {
  const bool ink4 = FilesInk4();
  heads[3] = "Saldo konto";
  heads[1] = "Konto";
  heads[0] = "Fältkod";
  heads[4] = "Saldo Fältkod";
  heads[2] = ink4 ? "Text på INK4 / Kontonamn" : "Text på INK2 / Kontonamn";
  specificationHeading = ink4 ? "Specifikation av andra kostnader (Fältkod 4.3.b)"
                              : "Specifikation av andra kostnader (Fältkod 4.3.c)";
  if (InRange(fieldId, CBlk073::kManualPart)) {
    CNum2 sum = CNum2(CNum(0));
    for (const CBlkNum2E& part : manualPart) sum = sum + part;
    partTotal = sum;
  }
  if (InRange(fieldId, CBlk073::kVatRate) || InRange(fieldId, CBlk073::kVatBase)) {
    CNum2 sum;
    sum.SetNull();
    for (int i = 0; i < kManualRows; ++i) {
      vat[i] = NonDeductibleVat(vatRate[i], vatBase[i]);
      AddIfPresent(sum, vat[i]);
    }
    vatTotal = sum;
  }
  if (page == 0) return;
  // Only the first page's specification counts.
  const int32_t offset = page * kPageIdStep;
  for (const int first : {int(CBlk073::kManualType), int(CBlk073::kManualBooked), int(CBlk073::kManualPart),
                          int(CBlk073::kVatRate), int(CBlk073::kVatBase)})
    for (int i = 0; i < kManualRows; ++i) GetOwner()->EnableField(offset + first + i, false);
}

CBlk073::CBlk073() : CBlkData2Multi(kTypeBlk073) {
  SetFormType(kTypeBlk073);
  CreatePages(1);
}

void CBlk073::SetOwner(CBlkCollection* owner, int index) {
  CBlkData2Multi::SetOwner(owner, index);
  LinkFieldCodeAccounts();
}

int CBlk073::OnButton(int fieldId) {
  if (!MayChangeClosing()) return 0;
  if (fieldId % kPageIdStep == kTaxComputationButton) GetBokfData()->ShowBlock(kTypeBlk074);
  return 1;
}

const int32_t* CBlk073::GetRowTables() {
  rowTables_ = {kCodeColumn, kCodeAmountColumn + kCodeTableRows - 1, 5, kAccountAmountColumn,
                kManualType, kVat + kManualRows - 1, 6, kManualBooked, 0, 0, 0, 0};
  return rowTables_.data();
}

void CBlk073::OnFieldFocus(int fieldId) {
  CBlkVariabler* page = GetPage(fieldId / kPageIdStep);
  if (!page) return;
  const int32_t account = static_cast<CBlk073Variabler*>(page)->rows.AccountOfField(fieldId % kPageIdStep);
  if (account != 0) GetAppendixServices().ShowAccountInTracker(account);
}

int CBlk073::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2Multi::LoadExtra(file);
  SetModified();
  return read;
}

const int* CBlk073::GetPageTemplate() { return kPageTemplate; }

void CBlk073::Calculate(int /*group*/, int fieldId) {
  for (int n = 0; n < GetPageCount(); ++n) Page(n).CalculatePage(fieldId, n);
  RefreshFieldCodeRows();
  SendTotal(true);
}

CNum2 CBlk073::ManualTotal() {
  const CBlk073Variabler& first = Page(0);
  CNum2 sum = first.partTotal;
  if (!first.vatTotal.IsNull()) sum = sum + first.vatTotal;
  return sum;
}

CNum2 CBlk073::FormTotal() { return Page(GetPageCount() - 1).total; }

void CBlk073::RefreshFieldCodeRows() {
  if (GetFormUid() == -1) return;
  if (!FillFieldCodeRows(true)) FillFieldCodeRows(false);
  LinkFieldCodeAccounts();
  for (int n = 0; n < GetPageCount(); ++n) Page(n).total = Page(n).rows.CodeAmountSum();
  SendTotal(false);
}

bool CBlk073::StartNewPage(int& row) {
  const int full = GetPageCount() - 1;
  if (!AddPage(false)) return false;
  const CNum2 carried = Page(full).rows.CodeAmountSum();
  Page(full).total = carried;
  CBlk073Variabler& page = Page(full + 1);
  page.CalculatePage(0, full + 1);
  page.rows.text[0] = "TRANSPORTSUMMA";
  page.rows.codeAmount[0] = carried;
  row = 1;
  return true;
}

bool CBlk073::FillFieldCodeRows(bool withAccounts) {
  if (filling) return true;
  filling = true;
  for (int n = 0; n < GetPageCount(); ++n) Page(n).rows.Clear();
  while (GetPageCount() > 1) RemoveLastPage(false);
  const CNum2 manual = ManualTotal();
  int row = 0;
  bool complete = true, accountsCut = false;
  // No row is written below a page's last: a row that would fall there starts a new page.
  const auto placeRow = [&](int lastRow) {
    if (row <= lastRow || StartNewPage(row)) return true;
    complete = false;
    return false;
  };
  // On the last page a form can have, the account rows stop where the rows the codes still need begin; the
  // accounts left out are still in their code row's sum.
  const auto placeAccountRow = [&]() {
    if (GetPageCount() >= kMaxFormPages && row > kLastAccountRow - kRowsKeptForCodes) accountsCut = true;
    return !accountsCut && placeRow(kLastAccountRow);
  };
  const auto lastPage = [this]() -> CFieldCodeRows& { return Page(GetPageCount() - 1).rows; };
  for (const CFieldCodeLine& line : kCodes) {
    const CFieldCodeAccounts list = ListFieldCodeAccounts(line.code);
    CNum2 amount = list.sum;
    if (line.code == kOtherCostsCode) amount = amount + manual;
    if (!placeRow(kCodeTableRows - 1)) break;
    lastPage().WriteCodeRow(row++, line.code, line.text, amount);
    if (!withAccounts) continue;
    if (list.accounts.empty() && placeRow(kCodeTableRows - 1))
      lastPage().WriteTextRow(row++, kNoAccountsText, CNum2(CNum(0)));
    for (const int32_t account : list.accounts) {
      const CNum2 balance = GetKontoHanterare().GetBalance(account, true);
      if (balance.IsNull()) continue;
      if (!placeAccountRow()) break;
      lastPage().WriteAccountRow(row++, account, balance);
    }
  }
  if (complete && !manual.IsNull() && placeRow(kCodeTableRows - 1))
    lastPage().WriteTextRow(row, "Andra kostnader enligt spec", manual);
  filling = false;
  return complete;
}

void CBlk073::LinkFieldCodeAccounts() {
  if (GetFormUid() == -1) return;
  CKontoHanterare& chart = GetKontoHanterare();
  UnlinkAccounts(-1);
  for (const CFieldCodeLine& line : kCodes) chart.LinkBlockToFieldCode(GetFormType(), GetFormUid(), line.code);
  int link = 0;
  for (const CFieldCodeLine& line : kCodes)
    for (const int32_t account : ListFieldCodeAccounts(line.code).accounts)
      chart.LinkFieldToAccount(GetFormType(), GetFormUid(), link++, account);
}

std::vector<CFieldCodeBalance> CBlk073::GetFieldCodeBalances() {
  CKontoHanterare& chart = GetKontoHanterare();
  return {{"7653", chart.SumBalanceByFieldCode(kOtherCostsCode) + ManualTotal()},
          {"7652", chart.SumBalanceByFieldCode(7652)}};
}

void CBlk073::SendToForm015(CBlk015& form, bool recalculate) {
  form.TakeAdjustmentTotal(CBlk015::kNonDeductibleCosts, FormTotal(), recalculate);
}

void CBlk073::SendToForm060(CBlk060& form, bool recalculate) {
  form.TakeAdjustment(CBlk060::kNonDeductibleCosts, FormTotal(), recalculate);
}

void CBlk073::SendToTaxComputation(CBlk074& form, bool recalculate) {
  SendToForm074(form, CBlk074::kNonDeductibleCosts, FormTotal(), recalculate);
}
