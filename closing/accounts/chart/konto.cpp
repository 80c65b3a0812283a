#include "closing/accounts/chart/konto.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "platform/base/hook.h"

namespace {

using Store = CHook<ITransactionSums*, struct StoreTag>;

}  // namespace

ITransactionSums* SetTransactionSums(ITransactionSums* sums) { return Store::Set(sums); }

const ITransactionSums* GetTransactionSums() { return Store::Get(); }

CTransactionSumsSnapshot::CTransactionSumsSnapshot() : source_(Store::Get()) {
  if (!source_) return;
  listed_ = source_->SumAllAccounts(movements_);
  Store::Set(this);
}

CTransactionSumsSnapshot::~CTransactionSumsSnapshot() {
  if (source_) Store::Set(source_);
}

void CTransactionSumsSnapshot::SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const {
  if (!listed_) return source_->SumForAccount(account, debit, credit);
  const auto found = movements_.find(account);
  debit = found == movements_.end() ? CKonto::EmptyAmount() : found->second.debit;
  credit = found == movements_.end() ? CKonto::EmptyAmount() : found->second.credit;
}

CNum2 CKonto::EmptyWhenZero(const CNum2& amount) {
  if (amount.IsValid() && amount.GetRaw() == 0) return EmptyAmount();
  return amount;
}

CNum2 CKonto::ZeroWhenEmpty(const CNum2& amount) {
  if (!amount.IsNull()) return amount;
  return CNum2(CNum(0));
}

CNum2 CKonto::GetBalance() const {
  CNum2 debit = EmptyAmount();
  CNum2 credit = EmptyAmount();
  if (const ITransactionSums* sums = Store::Get()) sums->SumForAccount(number, debit, credit);
  CNum2 balance;
  CNum::Add(bookedBalance, debit, balance);
  CNum::Subtract(balance, credit, balance);
  return EmptyWhenZero(balance);
}

int32_t CKonto::GetBalanceFieldCode(bool fieldCodeOne) const {
  const bool negative = ZeroWhenEmpty(GetBalance()).GetRaw() < 0;
  const bool creditSide = creditBaseAccount != 0 && negative;
  const int32_t code = fieldCodeOne ? (creditSide ? creditFieldCode1 : fieldCode1)
                                    : (creditSide ? creditFieldCode2 : fieldCode2);
  int32_t first = 0;
  int32_t second = 0;
  if (!SplitFieldCodePair(code, first, second)) return code;
  return negative ? second : first;
}

int32_t CKonto::GetEffectiveFieldCode() const {
  int32_t debitCode = 0;
  int32_t creditCode = 0;
  if (!SplitFieldCodePair(fieldCode2, debitCode, creditCode)) return fieldCode2;
  return GetBalance().GetRaw() >= 0 ? debitCode : creditCode;
}
