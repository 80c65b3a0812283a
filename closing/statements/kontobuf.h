#pragma once
// CKontoBuf: a snapshot of the open closing's accounts with their balances this year and last year, and the same
// balances summed per base account, on which the balance expressions of forms, report cells, report conditions and
// action lists are evaluated: "K1930..1999" (accounts), "B!8811..8819" (base accounts without sign rules),
// "KF-2440" (last year, negated), "=K1510..1519-B1519" (a formula of terms). Load once, evaluate many; the buffer
// does not follow later changes of the accounts.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/document/data/basebokfdata.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

// One account or base account of the buffer.
struct CKontoBufEntry2 {
  int number = 0;
  int baseAccount = 0;        // receives a positive balance (accounts only)
  int creditBaseAccount = 0;  // receives a negative balance; 0 when none or the same as the base account
  CNum2 balance;              // this year, after closing transactions
  CNum2 previousBalance;      // last year's closing balance
};

// One account that a traced expression counted.
struct CARSparaKontoInfo {
  CNum2 amount;  // empty when the sign filter left the balance out
  int account = 0;
  CString text;
  int baseAccount = 0;
  CString baseText;
};

// One traced expression of the account tracing: the evaluator sets the flags and makes the list of accounts.
struct CARSparaInfo {
  CString texts[3];
  uint8_t previousYear = 0;
  uint8_t noSignRules = 0;
  uint8_t negated = 0;
  uint8_t baseAccounts = 1;
  uint8_t further = 1;
  std::unique_ptr<std::vector<CARSparaKontoInfo>> accounts;
};

class CKontoBuf : public IConditionBalances {
 public:
  CKontoBuf() = default;
  ~CKontoBuf() override = default;
  CKontoBuf(const CKontoBuf&) = delete;
  CKontoBuf& operator=(const CKontoBuf&) = delete;

  void Clear();
  // Every account of the chart in its order; false (and not loaded) when an account cannot be had.
  bool LoadAccounts();
  bool IsLoaded() const { return loaded_; }
  const CKontoBufEntry2* FindAccount(int number) const;
  const CKontoBufEntry2* FindBaseAccount(int number) const;
  int GetAccountCount() const { return int(accounts_.size()); }
  int GetBaseAccountCount() const { return int(baseAccounts_.size()); }

  // The sum an expression names. signFilter < 0 leaves out balances above zero, > 0 those below zero. False, with
  // an invalid result, for an expression that names nothing; false with the sum so far for a bad interval list.
  bool EvaluateExpression(const CString& text, CNum2& result, int signFilter = 0, CARSparaInfo* trace = nullptr);
  // EvaluateExpression into a number of any precision, rounded to its decimals.
  bool Evaluate(const CString& text, CNum& result, int signFilter = 0, CARSparaInfo* trace = nullptr);
  // "=" followed by terms added or subtracted: each a letter (K or B) with an optional F, and one interval.
  bool EvaluateFormula(const CString& text, CNum2& result);
  // Some base account in the intervals has a balance this year or last year.
  bool HasBalanceInIntervals(const CString& text);
  bool HasBalance(const CString& word) override { return HasBalanceInIntervals(word); }

  // One interval of 4- to 6-digit account numbers at pos, "from" or "from..to"; pos is left after it.
  static bool ParseAccountInterval(const CString& text, int& pos, int& from, int& to);
  static bool IsAccountInIntervals(int number, const CString& text);
  static bool IntervalsOverlap(const CString& first, const CString& second);

 private:
  struct CExpressionState;
  void SumInterval(CExpressionState& state, int from, int to, CNum2& result) const;
  void TraceInterval(const CExpressionState& state, int from, int to, CARSparaInfo& trace) const;
  CKontoBufEntry2& BaseEntry(int number);

  std::vector<CKontoBufEntry2> accounts_;
  std::vector<CKontoBufEntry2> baseAccounts_;
  bool loaded_ = false;
};
