#include "closing/appendices/taxadjust/blk072.h"

#include <algorithm>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/appendices/taxadjust/adjustlinks.h"
#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/appendixservices.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlk072, CBlkData2)

namespace {

constexpr int k072HeadIds[] = {1760, 1800, 1770, 1810, 1820};
constexpr int k072SpecificationHeading = 1780;
constexpr int32_t kOtherIncomeCode = 7754;

constexpr CFieldCodeLine kInk2Codes[] = {
    {7752, "Ackordsvinster"}, {7753, "Utdelning"}, {kOtherIncomeCode, "Andra bokförda intäkter"}};
constexpr CFieldCodeLine kInk4Codes[] = {{7752, "Ackordsvinster"}, {kOtherIncomeCode, "Andra bokförda intäkter"}};

std::span<const CFieldCodeLine> CodesOfReturn() {
  if (FilesInk4()) return kInk4Codes;
  return kInk2Codes;
}

// The order in which the accounts are linked: the other income first on INK2.
std::vector<int32_t> LinkOrder() {
  if (FilesInk4()) return {7752, 7754};
  return {7754, 7752, 7753};
}

CNum2 NegatedAmount(const CNum& amount) {
  CNum2 out;
  CNum::NegateNum(amount, out);
  return out;
}

}  // namespace

void CFieldCodeForm::SendTotal(bool recalculate) {
  if (CBlk074* form = ClosingForm074()) SendToTaxComputation(*form, recalculate);
  ForEachClosingForm(kTypeBlk060, [&](CBlkData& form) {
    if (auto* form060 = dynamic_cast<CBlk060*>(&form)) SendToForm060(*form060, recalculate);
  });
  ForEachClosingForm(kTypeBlk015, [&](CBlkData& form) {
    if (auto* form015 = dynamic_cast<CBlk015*>(&form)) SendToForm015(*form015, recalculate);
  });
}

CBlk072::CBlk072() {
  SetFormType(kTypeBlk072);
  rows_.Bind(this, 0, [](int32_t) {});
  for (int i = 0; i < 5; ++i) heads_[i].Bind(this, k072HeadIds[i], 0, kBlkText, 9999);
  specificationHeading_.Bind(this, k072SpecificationHeading, 0, kBlkText, 9999);
  total_.Bind(this, kTotal, 0, kBlkNum2, 100000000);
  taxComputationButton_.Bind(this, kTaxComputationButton, 0, kBlkNum0, 0);
  for (int i = 0; i < kManualRows; ++i) {
    manualType_[i].Bind(this, kManualType + i, 0, kBlkText, 100);
    manualBooked_[i].Bind(this, kManualBooked + i, 0, kBlkNum2, 0);
    manualPart_[i].Bind(this, kManualPart + i, 0, kBlkNum2, 0);
  }
  manualTotal_.Bind(this, kManualTotal, 0, kBlkNum2, 0);
}

void CBlk072::SetOwner(CBlkCollection* owner, int index) {
  CBlkData2::SetOwner(owner, index);
  LinkFieldCodeAccounts();
}

int CBlk072::OnButton(int fieldId) {
  if (!MayChangeClosing()) return 0;
  if (fieldId == kTaxComputationButton) GetBokfData()->ShowBlock(kTypeBlk074);
  return 1;
}

const int32_t* CBlk072::GetRowTables() {
  static const int32_t table[] = {kManualType, kManualPart + kManualRows - 1, 3, kManualPart, 0, 0, 0, 0, 0, 0, 0, 0};
  return table;
}

void CBlk072::OnFieldFocus(int fieldId) {
  if (const int32_t account = rows_.AccountOfField(fieldId)) GetAppendixServices().ShowAccountInTracker(account);
}

int CBlk072::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2::LoadExtra(file);
  SetModified();
  return read;
}

void CBlk072::Calculate(int /*group*/, int fieldId) {
  if (fieldId >= kManualPart && fieldId < kManualPart + kManualRows) {
    CNum2 sum = CNum2(CNum(0));
    for (const CBlkNum2E& part : manualPart_) sum = sum + part;
    if (sum.HasValue() && sum.GetRaw() == 0) sum.SetNull();
    manualTotal_ = sum;
  }
  const bool ink4 = FilesInk4();
  heads_[3] = "Saldo konto";
  heads_[1] = "Konto";
  heads_[2] = ink4 ? "Text på INK4 / Kontonamn" : "Text på INK2 / Kontonamn";
  heads_[0] = "Fältkod";
  specificationHeading_ = ink4 ? "Specifikation av andra intäkter (Fältkod 4.5.b)"
                               : "Specifikation av andra intäkter (Fältkod 4.5.c)";
  heads_[4] = "Saldo Fältkod";
  RefreshFieldCodeRows();
  SendTotal(true);
}

void CBlk072::RefreshFieldCodeRows() {
  if (GetFormUid() == -1) return;
  if (!FillFieldCodeRows(true)) FillFieldCodeRows(false);
  LinkFieldCodeAccounts();
  total_ = rows_.CodeAmountSum();
  SendTotal(false);
}

bool CBlk072::FillFieldCodeRows(bool withAccounts) {
  rows_.Clear();
  int row = 0;
  for (const CFieldCodeLine& line : CodesOfReturn()) {
    const CFieldCodeAccounts list = ListFieldCodeAccounts(line.code);
    const int accountRows = std::max<int>(int(list.accounts.size()), 1);
    if (row + accountRows + 1 > kCodeTableRows - 1) return false;
    CNum2 amount = NegatedAmount(list.sum);
    if (line.code == kOtherIncomeCode) amount = amount + manualTotal_;
    rows_.WriteCodeRow(row++, line.code, line.text, amount);
    if (!withAccounts) continue;
    if (list.accounts.empty()) rows_.WriteTextRow(row++, kNoAccountsText, CNum2(CNum(0)));
    for (const int32_t account : list.accounts) {
      const CNum2 balance = GetKontoHanterare().GetBalance(account, true);
      if (balance.IsNull()) continue;
      rows_.WriteAccountRow(row++, account, NegatedAmount(balance));
    }
  }
  if (row > kCodeTableRows - 1) return false;
  rows_.WriteTextRow(row, "Andra intäkter enligt spec nedan", manualTotal_);
  return true;
}

void CBlk072::LinkFieldCodeAccounts() {
  if (GetFormUid() == -1) return;
  CKontoHanterare& chart = GetKontoHanterare();
  UnlinkAccounts(-1);
  for (const CFieldCodeLine& line : CodesOfReturn()) chart.LinkBlockToFieldCode(GetFormType(), GetFormUid(), line.code);
  int link = 0;
  for (const int32_t code : LinkOrder())
    for (const int32_t account : ListFieldCodeAccounts(code).accounts)
      chart.LinkFieldToAccount(GetFormType(), GetFormUid(), link++, account);
}

std::vector<CFieldCodeBalance> CBlk072::GetFieldCodeBalances() {
  std::vector<CFieldCodeBalance> balances;
  for (const CFieldCodeLine& line : CodesOfReturn()) {
    CNum2 amount = NegatedAmount(GetKontoHanterare().SumBalanceByFieldCode(line.code));
    if (line.code == kOtherIncomeCode) amount = amount + manualTotal_;
    balances.push_back({Format("%d", line.code), amount});
  }
  return balances;
}

void CBlk072::SendToForm015(CBlk015& form, bool recalculate) {
  form.TakeAdjustmentTotal(CBlk015::kNonTaxableIncome, total_, recalculate);
}

void CBlk072::SendToForm060(CBlk060& form, bool recalculate) {
  form.TakeAdjustment(CBlk060::kNonTaxableIncome, total_, recalculate);
}

void CBlk072::SendToTaxComputation(CBlk074& form, bool recalculate) {
  SendToForm074(form, CBlk074::kNonTaxableIncome, NegatedAmount(total_), recalculate);
}

void CBlk072::ClearValues() {
  CBlkData2::ClearValues();
  for (int i = 0; i < kManualRows; ++i) {
    manualType_[i] = "";
    manualBooked_[i].SetNull();
    manualPart_[i].SetNull();
  }
  manualTotal_.SetNull();
  Calculate(0, kManualPart);
}
