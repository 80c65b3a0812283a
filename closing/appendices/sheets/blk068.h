#pragma once
// CBlk068 and CBlk069: free lists of up to 37 accounts. An account typed into a row brings its name and balance
// once; a later recalculation keeps them, so a balance typed over stays until the account is typed again, and the
// new year fills every row again from its account. 068 keeps whole kronor and shows the financial items 8000-8999
// turned once more; 069 keeps two decimals in the form's own sign convention.

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk068Type = 79;
inline constexpr int kBlk069Type = 80;

class CAccountListForm : public CBlkData2 {
  DECLARE_DYNAMIC(CAccountListForm)

 public:
  static constexpr int kRows = 37;
  enum : int { kAccount = 1000, kName = 1100, kBalance = 1300, kSum = 1400 };

  void OnRowsInsertedDeleted(int /*row*/, int /*deleted*/) override { Calculate(0, 0); }
  const int32_t* GetRowTables() override;
  void OnFieldFocus(int fieldId) override;
  void Calculate(int group, int fieldId) override;
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  bool UsesAccountField() override { return false; }
  void ClearValues() override;

 protected:
  // Binds the accounts and names; the balances and their sum are the twin's own.
  void BindRows(int nameLength, int accountMaximum);
  // Name and balance of row i from its account, in the twin's own way.
  virtual void FillRow(int row) = 0;
  // Drops the links of the account field before it is linked again.
  virtual bool RelinksEnteredAccount() const = 0;
  virtual void SumBalances() = 0;
  virtual CNum& Balance(int row) = 0;

  std::array<CBlkLongE, kRows> accounts_;
  std::array<CBlkString, kRows> names_;
};

class CBlk068 : public CAccountListForm {
  DECLARE_DYNCREATE(CBlk068)

 public:
  CBlk068();

 protected:
  void FillRow(int row) override;
  bool RelinksEnteredAccount() const override { return false; }
  void SumBalances() override;
  CNum& Balance(int row) override { return balances_[size_t(row)]; }

 private:
  std::array<CBlkNum0E, kRows> balances_;
  CBlkNum0E sum_;
};

class CBlk069 : public CAccountListForm {
  DECLARE_DYNCREATE(CBlk069)

 public:
  CBlk069();
  void FetchExternalValues() override {}

 protected:
  void FillRow(int row) override;
  bool RelinksEnteredAccount() const override { return true; }
  void SumBalances() override;
  CNum& Balance(int row) override { return balances_[size_t(row)]; }

 private:
  std::array<CBlkNum2E, kRows> balances_;
  CBlkNum2E sum_;
};
