// Balances, totals over base-account classes, the result accounts, field-code sums and the base-account answers of
// the chart.

#include <algorithm>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/companytype.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "closing/document/data/basebokfdata.h"
#include "framework/values/format.h"

namespace {

CNum2 Zero() { return CNum2(CNum(0)); }

CNum2 InvalidAmount() {
  CNum2 amount;
  amount.SetInvalid();
  return amount;
}

// The closing has no previous fiscal year to compare with.
bool IsPreviousYearMissing() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->prevFiscalYearStart.IsNull() && closing->prevFiscalYearEnd.IsNull();
}

int32_t ClosingChartMode() {
  const IMappingClosing* closing = GetMappingClosing();
  return closing ? closing->GetChartType() : kChartTypeNone;
}

void AppendTabbed(CString& text, int32_t number) {
  if (!text.IsEmpty()) text += "\t";
  text += Format("%d", number);
}

}  // namespace

CNum2 CKontoHanterare::GetBalance(int32_t number, bool keepEmpty) {
  const CKonto* account = FindAccount(number);
  if (!account) return Zero();
  const CNum2 balance = account->GetBalance();
  return keepEmpty ? balance : CKonto::ZeroWhenEmpty(balance);
}

CNum2 CKontoHanterare::GetBookedBalance(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account ? CKonto::ZeroWhenEmpty(account->GetBookedBalance()) : Zero();
}

CNum2 CKontoHanterare::GetBookedBalanceRaw(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account ? CKonto::ZeroWhenEmpty(account->bookedBalance) : Zero();
}

CNum2 CKontoHanterare::GetBudget(int32_t number) {
  const CKonto* account = FindAccount(number);
  return account ? CKonto::ZeroWhenEmpty(account->budget) : Zero();
}

CNum2 CKontoHanterare::GetPreviousYearBalance(int32_t number) {
  const CKonto* account = FindAccount(number);
  if (!account) return Zero();
  if (account->previousYearBalance.IsNull() && IsPreviousYearMissing()) return account->previousYearBalance;
  return CKonto::ZeroWhenEmpty(account->previousYearBalance);
}

CNum2 CKontoHanterare::SumBalancesOfBaseClass(int32_t from, int32_t to, bool previousYear) {
  CNum2 sum = Zero();
  for (const auto& account : accounts_) {
    const int32_t base = GetBaseAccount(account->number, 0);
    if (base < from || base > to) continue;
    const CNum2 balance = previousYear ? account->GetPreviousYearBalance() : account->GetBalance();
    if (!balance.IsNull()) sum += balance;
  }
  return sum;
}

CNum2 CKontoHanterare::GetIncomeStatementTotal() {
  if (!incomeTotalValid_) {
    incomeTotal_ = SumBalancesOfBaseClass(3000, 8999);
    incomeTotalValid_ = true;
  }
  CNum2 negated;
  CNum::NegateNum(incomeTotal_, negated);
  return negated;
}

CNum2 CKontoHanterare::GetUnbookedResult(bool previousYear) {
  if (!previousYear) return GetIncomeStatementTotal();
  CNum2 negated;
  CNum::NegateNum(SumBalancesOfBaseClass(3000, 8999, true), negated);
  return negated;
}

CNum2 CKontoHanterare::GetClassNineTotal() {
  if (!classNineTotalValid_) {
    classNineTotal_ = SumBalancesOfBaseClass(9000, 9999);
    classNineTotalValid_ = true;
  }
  return classNineTotal_;
}

void CKontoHanterare::InvalidateTotals() {
  incomeTotalValid_ = false;
  classNineTotalValid_ = false;
  if (IAccountObservers* observers = GetAccountObservers()) observers->RefreshResultWindow();
}

CNum2 CKontoHanterare::SumResultAccounts(bool previousYear) {
  CNum2 sum = Zero();
  bool found = false;
  for (const auto& account : accounts_) {
    if (account->baseAccount != 8990 && account->baseAccount != 8999) continue;
    found = true;
    const CNum2 amount = previousYear ? account->GetPreviousYearBalance() : account->GetBalance();
    sum += amount;
  }
  return found ? sum : InvalidAmount();
}

int32_t CKontoHanterare::ResultAccountScale() const {
  if (HasSixDigitAccounts()) return 100;
  return HasFiveDigitAccounts() ? 10 : 1;
}

CInt CKontoHanterare::FallBackResultAccount(int32_t start) {
  int32_t candidate = start;
  while (candidate >= 1000 && !AccountExists(candidate)) candidate /= 10;
  CInt result;
  if (candidate >= 1000)
    result.SetValue(candidate);
  else
    result.SetNull();
  return result;
}

CInt CKontoHanterare::GetYearResultAccountNumber() { return FallBackResultAccount(8999 * ResultAccountScale()); }

int32_t CKontoHanterare::GetEquityResultBaseAccount() {
  if (ClosingChartMode() == kChartTypeBas95) return 2999;
  switch (GetMappingCompanyType()) {
    case 1: return 2099;
    case 2: return 2069;
    case 3:
    case 4: return 2019;
    default: return 0;
  }
}

CInt CKontoHanterare::GetEquityResultAccountNumber() {
  const int32_t start = GetEquityResultBaseAccount();
  if (start == 0) {
    CInt empty;
    empty.SetNull();
    return empty;
  }
  return FallBackResultAccount(start * ResultAccountScale());
}

void CKontoHanterare::RollOverToNewYear() {
  for (const auto& account : accounts_) {
    account->previousYearBalance = account->GetBalance();
    account->bookedBalance = CKonto::EmptyAmount();
    account->budget = CKonto::EmptyAmount();
    account->status = kKontoStatusNone;
  }
}

CNum2 CKontoHanterare::SumBalanceByFieldCode(int32_t code) {
  CNum2 sum = Zero();
  if (code == 0) return sum;
  for (const auto& account : accounts_)
    if (account->GetEffectiveFieldCode() == code) sum += CKonto::ZeroWhenEmpty(account->GetBalance());
  return sum;
}

bool CKontoHanterare::ListAccountsByFieldCode(int32_t code, CString& text, CNum2& sum) {
  for (const auto& account : accounts_)
    if (account->GetEffectiveFieldCode() == code) AppendTabbed(text, account->number);
  sum = SumBalanceByFieldCode(code);
  return true;
}

int CKontoHanterare::ListUsedFieldCodes(CString& text) const {
  std::vector<int32_t> codes;
  for (const auto& account : accounts_) {
    const int32_t code = account->fieldCode2;
    if (code == 0 || std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
    codes.push_back(code);
    AppendTabbed(text, code);
  }
  return int(codes.size());
}

void CKontoHanterare::GetFieldCodeTexts(int32_t number, int kind, CString& text1, CString& text2) {
  const CKonto* account = FindAccount(number);
  if (!account) return;
  if (kind == 0 || kind == 1) {
    text1 = Format("%d", account->fieldCode1);
    text2 = Format("%d", account->fieldCode2);
  } else if (kind == 2) {
    text1 = Format("%d", account->creditFieldCode1);
    text2 = Format("%d", account->creditFieldCode2);
  }
}

int32_t CKontoHanterare::GetBaseAccount(int32_t number, int kind) {
  const CKonto* account = FindAccount(number);
  int32_t base = 0;
  if (account && (kind == 0 || kind == 1)) base = account->baseAccount;
  if (account && kind == 2) base = account->creditBaseAccount;
  if (base == 0 && NeedsNoMapping(number)) return number;
  return base;
}

int32_t CKontoHanterare::FindAccountByBaseAccount(int32_t baseAccount) const {
  for (const auto& account : accounts_)
    if (account->baseAccount == baseAccount) return account->number;
  return baseAccount;
}

int CKontoHanterare::ListAccountsForBaseAccount(int32_t baseAccount, CString& text) const {
  text.Empty();
  int count = 0;
  for (const auto& account : accounts_) {
    if (account->baseAccount != baseAccount) continue;
    AppendTabbed(text, account->number);
    ++count;
  }
  return count;
}

void CKontoHanterare::SetUniqueAccountForBaseAccount(CInt& field, int32_t baseAccount) const {
  CString numbers;
  if (ListAccountsForBaseAccount(baseAccount, numbers) != 1) return;
  field.SetValue(FindAccountByBaseAccount(baseAccount));
}
