#include "closing/appendices/property/blkmomsarsvis.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/kontobelopp.h"
#include "framework/values/format.h"

IMPLEMENT_DYNCREATE(CBlkMomsArsvis, CBlkData2)

namespace yearly_vat {

constexpr int kComputedIds[] = {CBlkMomsArsvis::kOutputOnSales,      CBlkMomsArsvis::kOutputOnSalesVat,
                                CBlkMomsArsvis::kOutputOnPurchases,  CBlkMomsArsvis::kOutputOnPurchasesVat,
                                CBlkMomsArsvis::kInputVatColumn,     CBlkMomsArsvis::kBox49};
constexpr int32_t kBoxMaximum = 999999999;
constexpr int32_t kPeriodLength = 50;

}  // namespace yearly_vat

using namespace yearly_vat;  // NOLINT: the file's own tables

CBlkMomsArsvis::CBlkMomsArsvis() {
  SetFormType(kTypeYearlyVat);
  for (size_t i = 0; i < computed_.size(); ++i) computed_[i].Bind(this, kComputedIds[i], 0, kBlkNum0, kBoxMaximum);
  period_.Bind(this, kPeriod, 0, kBlkText, kPeriodLength);
  for (size_t i = 0; i < entered_.size(); ++i) entered_[i].Bind(this, kEnteredIds[i], 0, kBlkNum0, kBoxMaximum);
}

CBlkNum0E& CBlkMomsArsvis::Box(int fieldId) {
  for (size_t i = 0; i < computed_.size(); ++i)
    if (kComputedIds[i] == fieldId) return computed_[i];
  for (size_t i = 0; i < entered_.size(); ++i)
    if (kEnteredIds[i] == fieldId) return entered_[i];
  return computed_.back();  // a programmer's mistake: an id that is no box
}

void CBlkMomsArsvis::Calculate(int group, int fieldId) {
  if (fieldId == kFieldAccount || (group == 0 && fieldId == 0)) {
    UnlinkAccounts(-1);
    if (GetHeaderAccountNumber() != 0) CheckAccountField(kFieldAccount);
  }
  if (const CBaseBokfData* closing = GetClosingData())
    period_.AssignString(Format("%D - %D", static_cast<const CPDate&>(closing->fiscalYearStart),
                                static_cast<const CPDate&>(closing->periodEnd)));
  Box(kOutputOnSales) = Box(1050) + Box(1060) + Box(1070);
  Box(kOutputOnSalesVat) = Box(kOutputOnSales);
  Box(kOutputOnPurchases) = Box(1150) + Box(1160) + Box(1170);
  Box(kOutputOnPurchasesVat) = Box(kOutputOnPurchases);
  Box(kInputVatColumn) = Box(kInputVat);
  Box(kBox49) = (Box(kOutputOnSalesVat) + Box(kOutputOnPurchasesVat)) - Box(kInputVatColumn);
  PushToTaxComputation(true);
}

int CBlkMomsArsvis::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  const int32_t account = GetHeaderAccountNumber();
  CKontoHanterare& chart = GetKontoHanterare();
  if (account == 0 || !chart.AccountExists(account)) return 0;
  // VAT to pay is a liability, a credit balance; VAT to get back a claim, a debit balance.
  const CNum2 target = -CNum2(Box(kBox49));
  const CNum2 difference = target - chart.GetBalance(account);
  CNum0 whole;
  whole.AssignRounded(difference, false, 0);
  if (whole == CNum0(CNum(0))) return 0;
  lines.push_back(CKontoBelopp{CInt(int(account)), difference, difference > CNum2() ? kSideDebit : kSideCredit});
  return 1;
}

void CBlkMomsArsvis::AddLinkedAccounts(CCheckList& findings) {
  CheckAppendixAccountAndLedger(findings, this, GetHeaderAccountNumber(), kFieldAccount);
}

void CBlkMomsArsvis::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkNum0E& box : entered_) box.SetNull();
}

void CBlkMomsArsvis::SendToTaxComputation(CBlk074& form, bool recalculate) {
  form.TakeFormValue(CBlk074::kYearlyVat, Box(kBox49));
  if (recalculate) form.FetchLedgerValues(CBlk074::kAll);
}

void CBlkMomsArsvis::PushToTaxComputation(bool recalculate) {
  CBokfData* closing = GetBokfData();
  if (auto* form = dynamic_cast<CBlk074*>(closing ? closing->GetBlock(kTypeBlk074) : nullptr))
    SendToTaxComputation(*form, recalculate);
}
