#include "closing/appendices/assets/blk040.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/kontobelopp.h"

IMPLEMENT_DYNCREATE(CBlk040, CBlkData2)

namespace {

constexpr int kTaxDepreciationType = 33;
constexpr int kPlanPerAssetType = 90;
constexpr int k040AmountMax = 99999999;

int LineIndex040(int fieldId, int first) {
  const int offset = fieldId - first;
  if (offset < 0 || offset % CBlk040::kAccountStep != 0) return -1;
  const int index = offset / CBlk040::kAccountStep;
  return index < CBlk040::kAccountsPerLine ? index : -1;
}

CNum2 AbsoluteOf040(const CNum& amount) {
  CNum2 value(amount);
  return value < CNum2() ? CNum2(-value) : value;
}

}  // namespace

CBlk040::CBlk040() {
  SetFormType(kBlk040Type);
  reserveAccount_.Bind(this, kReserveAccount, 0, kBlkLong, 9999);
  resultAccount_.Bind(this, kResultAccount, 0, kBlkLong, 9999);
  for (int i = 0; i < kAccountsPerLine; ++i) {
    acquisitionAccounts_[size_t(i)].Bind(this, kFirstAcquisitionAccount + kAccountStep * i, 0, kBlkLong, 9999);
    depreciationAccounts_[size_t(i)].Bind(this, kFirstDepreciationAccount + kAccountStep * i, 0, kBlkLong, 9999);
  }
  const struct {
    CBlkNum2E* field;
    int id, maximum;
  } amounts[] = {{&acquisitionSum_, kAcquisitionSum, k040AmountMax}, {&depreciationSum_, kDepreciationSum, k040AmountMax},
                 {&bookValue_, kBookValue, k040AmountMax},           {&leftToAllocate_, kLeftToAllocate, k040AmountMax},
                 {&lowestTaxValue_, kLowestTaxValue, k040AmountMax}, {&bookValueCopy_, kBookValueCopy, k040AmountMax},
                 {&mostExcess_, kMostExcess, k040AmountMax},         {&chosenAmount_, kChosenAmount, 0}};
  for (const auto& amount : amounts) amount.field->Bind(this, amount.id, 0, kBlkNum2, amount.maximum);
  sourceNumber_.Bind(this, kSourceNumber, 0, kBlkText, 50);
  const int unusedAccountIds[] = {4000, 4100, 4200, 4300, 4400};
  for (size_t i = 0; i < unusedAccounts_.size(); ++i)
    unusedAccounts_[i].Bind(this, unusedAccountIds[i], 0, kBlkLong, 9999);
  const int unusedAmountIds[] = {4800, 5000, 5020};
  for (size_t i = 0; i < unusedAmounts_.size(); ++i)
    unusedAmounts_[i].Bind(this, unusedAmountIds[i], 0, kBlkNum2, k040AmountMax);
}

void CBlk040::OnFieldFocus(int fieldId) {
  const CBlkLongE* account = nullptr;
  if (fieldId == kReserveAccount) account = &reserveAccount_;
  if (fieldId == kResultAccount) account = &resultAccount_;
  if (const int i = LineIndex040(fieldId, kFirstAcquisitionAccount); i >= 0) account = &acquisitionAccounts_[size_t(i)];
  if (const int i = LineIndex040(fieldId, kFirstDepreciationAccount); i >= 0) account = &depreciationAccounts_[size_t(i)];
  if (account) GetAppendixServices().ShowAccountInTracker(account->GetValue());
}

void CBlk040::SumChildrenTotal(int childType, CNum& amount, int column) {
  amount.SetNull();
  for (int index = 0; GetOwner() && GetOwner()->GetForm(childType, index); ++index) {
    auto* child = dynamic_cast<CBlkData2*>(GetOwner()->GetForm(childType, index));
    if (!child || child->GetParentType() != GetFormType() || child->GetParentIndex() != GetIndex()) continue;
    CNum2 part;
    child->GetSubAppendixTotal(GetFormType(), column, part);
    if (!part.IsNull()) amount.AddInPlace(part);
  }
}

void CBlk040::OnChildChanged(int childType, int /*childIndex*/, int /*arg*/) {
  if (childType == kTaxDepreciationType || childType == kPlanPerAssetType) {
    CNum2 fromTaxForms, fromPlans;
    SumChildrenTotal(kTaxDepreciationType, fromTaxForms, kLowestTaxValue);
    SumChildrenTotal(kPlanPerAssetType, fromPlans, kLowestTaxValue);
    lowestTaxValue_ = AbsoluteOf040(fromTaxForms) + AbsoluteOf040(fromPlans);
  }
  Calculate(0, 0);
}

CNum2 CBlk040::SumOfBalances(const std::array<CBlkLongE, kAccountsPerLine>& accounts) {
  CKontoHanterare& chart = GetKontoHanterare();
  CNum2 sum(CNum(0));
  for (const CBlkLongE& account : accounts)
    if (account.GetValue() != 0 && chart.AccountExists(account.GetValue()))
      sum = sum + chart.GetBalance(account.GetValue());
  return sum;
}

void CBlk040::Calculate(int group, int fieldId) {
  const bool full = group == 0 && fieldId == 0;
  bool acquisitions = full, depreciation = full;
  if (full) {
    CheckAccountField(kReserveAccount);
    CheckAccountField(kResultAccount);
    for (int i = 0; i < kAccountsPerLine; ++i) CheckAccountField(kFirstAcquisitionAccount + kAccountStep * i);
    for (int i = 0; i < kAccountsPerLine; ++i) CheckAccountField(kFirstDepreciationAccount + kAccountStep * i);
  } else if (fieldId == kReserveAccount || fieldId == kResultAccount) {
    CheckAccountField(fieldId);
  } else if (LineIndex040(fieldId, kFirstAcquisitionAccount) >= 0) {
    CheckAccountField(fieldId);
    acquisitions = true;
  } else if (LineIndex040(fieldId, kFirstDepreciationAccount) >= 0) {
    CheckAccountField(fieldId);
    depreciation = true;
  }
  if (acquisitions) acquisitionSum_ = SumOfBalances(acquisitionAccounts_);
  if (depreciation) depreciationSum_ = SumOfBalances(depreciationAccounts_);
  bookValue_ = acquisitionSum_ + depreciationSum_;
  bookValueCopy_ = bookValue_;
  mostExcess_ = bookValueCopy_ - lowestTaxValue_;
  if (full || fieldId != kLeftToAllocate) {
    CKontoHanterare& chart = GetKontoHanterare();
    const int32_t reserve = reserveAccount_.GetValue();
    const CNum2 balance = reserve != 0 && chart.AccountExists(reserve) ? chart.GetBalance(reserve) : CNum2(CNum(0));
    leftToAllocate_ = balance + mostExcess_;
  }
}

int CBlk040::ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) {
  if (chosenAmount_ == CNum2(CNum(0))) return 0;
  // Both lines must be bookable: an account missing from the chart would give a line on account 0.
  CKontoHanterare& chart = GetKontoHanterare();
  const int32_t reserve = reserveAccount_.GetValue(), result = resultAccount_.GetValue();
  if (reserve == 0 || result == 0 || !chart.AccountExists(reserve) || !chart.AccountExists(result)) return 0;
  const CNum2 chosen(chosenAmount_);
  if (chart.GetBookedBalanceRaw(reserve) - chosen == chart.GetBalance(reserve)) return 0;
  const bool allocation = chosen > CNum2();
  lines.push_back(CKontoBelopp{CInt(reserve), chosen, allocation ? kSideCredit : kSideDebit});
  lines.push_back(CKontoBelopp{CInt(result), chosen, allocation ? kSideDebit : kSideCredit});
  return 2;
}

void CBlk040::AddLinkedAccounts(CCheckList& findings) { CheckAppendixAgainstLedger(findings, this); }

void CBlk040::ClearValues() {
  CBlkData2::ClearValues();
  for (CBlkNum2E* cleared : {&leftToAllocate_, &lowestTaxValue_, &chosenAmount_}) cleared->SetNull();
  sourceNumber_.Empty();
  Calculate(0, 0);
}
