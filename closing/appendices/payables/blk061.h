#pragma once
// CBlk061: form 061, the liquid funds set against the ledger. Four sections (cash, PlusGiro, cheque account, other
// bank accounts) each sum the balances of up to three listed accounts and set them against the amounts of the
// section's rows, typed or taken from the form linked to the row below it: a cash count (010) under cash, a
// PlusGiro (048) and a cheque-account reconciliation (047) under theirs. It proposes the closing transactions
// that bring each listed account to the amount on its row.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk061Type = 72;
inline constexpr int kBlk061Sections = 4;
inline constexpr int kBlk061Positions = 10;

enum Blk061Field : int32_t {
  kBlk061FirstAccount = 10068,  // the ten listed accounts, 10068-10077
  kBlk061CashLedger = 10078,
  kBlk061CashDifference = 10082,
  kBlk061GiroLedger = 10085,
  kBlk061GiroDifference = 10088,
  kBlk061ChequeLedger = 10091,
  kBlk061ChequeDifference = 10094,
  kBlk061BankLedger = 10097,
  kBlk061BankDifference = 10104,
  kBlk061CorrectionVoucher = 10107,
  kBlk061BankName = 11050,    // + row of the other bank accounts
  kBlk061BankNumber = 11100,  // + row
  kBlk061BankAmount = 11200,  // + row
};

class CBlk061 : public CBlkData2 {
  DECLARE_DYNCREATE(CBlk061)

 public:
  CBlk061();
  int OnButton(int /*fieldId*/) override { return 1; }
  void OnFieldFocus(int fieldId) override;
  bool AcceptChild(int childType, int childIndex, int childUid) override;
  void OnChildChanged(int childType, int childIndex, int arg) override;
  void RemoveChild(int childType, int childIndex, int childUid) override;
  void ClearChildRow(int childType, int childIndex, int row) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& findings) override;
  bool UsesAccountField() override { return false; }
  // The rows' texts and amounts, the notes and the sums go; the listed accounts and the links stay.
  void ClearValues() override;

  // The child links of a section's rows, as stored.
  const CBlkRowInfo& ChildRows(int section) const { return childRows_[size_t(section)]; }

 private:
  // The section whose rows a child of the type fills; -1 for another type.
  static int SectionOfChild(int childType);
  // The links of each section to their constructed row counts.
  void FitChildRows();

  std::array<CBlkLongE, kBlk061Positions> accounts_;
  std::array<CBlkLongE, kBlk061Positions> copies_;
  std::array<CBlkString, kBlk061Positions> texts_;  // the bank names in the last section
  std::array<CBlkString, 3> bankNumbers_;
  std::array<CBlkNum2E, kBlk061Positions> amounts_;
  std::array<CBlkNum2E, kBlk061Sections> ledgers_;
  std::array<CBlkNum2E, kBlk061Sections> differences_;
  std::array<CBlkString, 2 * kBlk061Sections> notes_;
  CBlkString correctionVoucher_;
  std::array<CBlkRowInfo, kBlk061Sections> childRows_;
};
