#pragma once
// The reconciliations of a cash-at-bank account with its statement: CBlk013410 (048) for a PlusGiro account,
// CBlk013413 (047) for a cheque account and CBlk013416 (046) for a bank account. The user names the account in
// the header, enters the statement balance and the transactions only one side has booked; the form computes the
// reconciled balance and its difference from the ledger. 047 and 048 are sub-appendices of the liquid-funds
// reconciliation (061), which lists them with their label and takes their reconciled balance.

#include <array>
#include <span>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk048Type = 15;
inline constexpr int kBlk047Type = 16;
inline constexpr int kBlk046Type = 17;
// The liquid-funds reconciliation and its fields that list 048 and 047.
inline constexpr int kReconciliationParent061 = 72;
inline constexpr int kBlk048In061 = 10086;
inline constexpr int kBlk047In061 = 10092;

enum ReconciliationField : int32_t {
  kReconLedger = 1000,     // "Saldo enligt huvudboken"
  kReconStatement = 1010,  // "Saldo enligt kontoutdrag"
  // 048 and 046; 047 has its own three below.
  kReconBalance = 1260,
  kReconDifference = 1270,
  kReconCorrection = 1280,
  kBlk047Balance = 1320,
  kBlk047Difference = 1330,
  kBlk047Correction = 1340,
};

// One transaction row: its text (or cheque number) and amount ids, and its sign in the reconciled balance.
struct CReconciliationRow {
  int32_t textId;
  int32_t amountId;
  int sign;
};

// What sets one member of the family apart.
struct CReconciliationShape {
  int type;
  std::span<const CReconciliationRow> rows;
  int32_t balanceId, differenceId, correctionId;
  int chequeRows;             // the first rows take a cheque number in place of a text
  bool plainLedgerOnCalculate;  // the ledger without the form's sign rule when the form calculates
  int32_t listedIn061;        // the 061 field that lists the form, 0 when 061 does not
};

class CBankReconciliation : public CComputingForm {
  DECLARE_DYNAMIC(CBankReconciliation)

 public:
  void Calculate(int group, int fieldId) override;
  // The reconciled balance.
  CNum2 GetTotal(int32_t account) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override { return ProposeAgainstAppendices(lines); }
  void AddLinkedAccounts(CCheckList& findings) override { CheckHeaderAccountAndLedger(findings); }
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void GetSubAppendixText(int askingType, int column, CString& text) override;
  void SetAppendixNumber(const char* text) override;
  void ClearValues() override;

  const CNum2& ReconciledBalance() const { return balance_; }

 protected:
  explicit CBankReconciliation(const CReconciliationShape& shape);

 private:
  void Reconcile();

  const CReconciliationShape& shape_;
  CBlkNum2E ledger_, statement_, balance_, difference_;
  CBlkString correction_;
  std::array<CBlkString, 20> texts_;
  std::array<CBlkLongE, 3> chequeNumbers_;
  std::array<CBlkNum2E, 20> amounts_;
};

// 048, PlusGiro.
class CBlk013410 : public CBankReconciliation {
  DECLARE_DYNCREATE(CBlk013410)

 public:
  CBlk013410();
};

// 047, cheque account: uncashed cheques first; the ledger of a calculation is the account's balance as the chart
// holds it, and the total of an account shown as a liability is negated.
class CBlk013413 : public CBankReconciliation {
  DECLARE_DYNCREATE(CBlk013413)

 public:
  CBlk013413();
  CNum2 GetTotal(int32_t account) override;
};

// 046, bank account: five rows a group, listed by no parent.
class CBlk013416 : public CBankReconciliation {
  DECLARE_DYNCREATE(CBlk013416)

 public:
  CBlk013416();
};
