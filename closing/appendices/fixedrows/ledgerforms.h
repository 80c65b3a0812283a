#pragma once
// The ledger reconciliations: 042 reconciles the header account with the customer ledger, 043 (CBlk013422) with
// the supplier ledger. The form takes the account's balance, the user enters the sub-ledger balance and the
// invoices that explain the difference, and the form shows their sum and the difference that remains.

#include "closing/appendices/fixedrows/fixedrowform.h"

inline constexpr int kBlk042Type = 18;
inline constexpr int kBlk043Type = 19;
inline constexpr int kLedgerRows = 14;

class CLedgerReconciliation : public CFixedRowForm {
  DECLARE_DYNAMIC(CLedgerReconciliation)

 public:
  static constexpr int kLedger = 1000, kSubLedger = 1010, kTicked = 900, kInvoice = 1020, kAmount = 1120,
                       kSum = 1220, kDifference = 1230, kCorrection = 1240;

  using CFixedRowForm::CFixedRowForm;
  void Calculate(int group, int fieldId) override;
  void ClearValues() override;

 protected:
  void SumColumns() override;
  virtual void EmptyInvoiceNumbers() = 0;

 private:
  void TakeLedgerBalance();
};

class CBlk042 : public CLedgerReconciliation {
  DECLARE_DYNCREATE(CBlk042)

 public:
  CBlk042();

 protected:
  void EmptyInvoiceNumbers() override;
};

class CBlk013422 : public CLedgerReconciliation {
  DECLARE_DYNCREATE(CBlk013422)

 public:
  CBlk013422();

 protected:
  void EmptyInvoiceNumbers() override;
};
