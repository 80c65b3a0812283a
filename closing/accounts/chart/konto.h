#pragma once
// CKonto: one account of the closing's chart, with its booked balance, budget and previous year's balance, its
// mapping to a base account and to the field codes of the tax returns, and a separate mapping used when the
// balance is a credit balance. Amounts keep their empty state: an amount never entered is empty, not zero.

#include <cstdint>
#include <unordered_map>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

// The closing-transaction store as the accounts see it: the debit and credit sums of the rows on an account,
// each empty when 0. The store registers itself; without one an account has no closing transactions.
struct CAccountMovement {
  CNum2 debit;
  CNum2 credit;
};
using CAccountMovements = std::unordered_map<int32_t, CAccountMovement>;

class ITransactionSums {
 public:
  virtual ~ITransactionSums() = default;
  virtual void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const = 0;
  // The sums of every account that has rows, in one pass over the rows, each as SumForAccount gives it; false
  // when the source cannot list them.
  virtual bool SumAllAccounts(CAccountMovements& movements) const {
    movements.clear();
    return false;
  }
};
// Registers the store (not owned; null when none) and answers the one it replaces.
ITransactionSums* SetTransactionSums(ITransactionSums* sums);
// The registered store; null when none.
const ITransactionSums* GetTransactionSums();

// While it lives, the accounts' balances take the registered store's sums as they were when it was made, each
// found at once instead of summed over every row: for a run that reads many balances and changes no closing
// transaction (the closing check, a statement's computation, an export). Without a store it changes nothing.
class CTransactionSumsSnapshot : public ITransactionSums {
 public:
  CTransactionSumsSnapshot();
  ~CTransactionSumsSnapshot() override;
  CTransactionSumsSnapshot(const CTransactionSumsSnapshot&) = delete;
  CTransactionSumsSnapshot& operator=(const CTransactionSumsSnapshot&) = delete;

  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override;

 private:
  ITransactionSums* source_ = nullptr;  // the store it stands in for, registered again at the end
  bool listed_ = false;                 // the source listed its sums; otherwise it is asked account by account
  CAccountMovements movements_;
};

// Work status of an account.
enum KontoStatus : int32_t {
  kKontoStatusNone = 0,
  kKontoStatusFinished = 1,  // "Klar"
  kKontoStatusChanged = 2,   // "Ändrad": changed after it was finished
};

struct CKonto {
  int32_t number = 0;
  CString name;
  int32_t baseAccount = 0;
  int32_t fieldCode1 = 0;
  int32_t fieldCode2 = 0;  // 100000 or more: a code pair chosen by the balance's sign
  CNum2 bookedBalance = EmptyAmount();
  CNum2 budget = EmptyAmount();
  CNum2 previousYearBalance = EmptyAmount();
  CString appendixText;
  bool inStatements = false;
  int32_t status = kKontoStatusNone;
  int32_t creditBaseAccount = 0;
  int32_t creditFieldCode1 = 0;
  int32_t creditFieldCode2 = 0;

  void CopyFrom(const CKonto& other) { *this = other; }

  // The booked balance plus the debit and minus the credit of the closing transactions on the account; empty
  // when the result is 0. Debit balances are positive.
  CNum2 GetBalance() const;
  // The stored amounts, empty when 0.
  CNum2 GetBookedBalance() const { return EmptyWhenZero(bookedBalance); }
  CNum2 GetPreviousYearBalance() const { return EmptyWhenZero(previousYearBalance); }
  // The field code 2 that applies now: for a pair, its first half for a balance of 0 or more, else its second.
  int32_t GetEffectiveFieldCode() const;
  // The four-digit code the balance goes to, of field code 1 or 2: the credit mapping's for a credit balance when
  // the account has one; a pair gives its first half for a balance of 0 or more, else its second.
  int32_t GetBalanceFieldCode(bool fieldCodeOne) const;

  static CNum2 EmptyAmount() {
    CNum2 amount;
    amount.SetNull();
    return amount;
  }
  static CNum2 EmptyWhenZero(const CNum2& amount);
  // Empty counts as 0.
  static CNum2 ZeroWhenEmpty(const CNum2& amount);
};
