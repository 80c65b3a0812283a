#pragma once
// The SIE import's records as the changed-accounts dialog reads them: each record with the balances the import
// offers the chart (the period balance or the closing balance, last year's as the file gives it). The records are
// read again after the dialog asked for base-account proposals.

#include <vector>

#include "windows/accounts/dialogs/importedaccounts.h"

class CImportSIEKonto;

class CSieImportedAccounts : public IImportedAccounts {
 public:
  explicit CSieImportedAccounts(CImportSIEKonto& import);

  const CImportedAccount* GetRecord(int index) override;
  void ProposeBaseAccounts() override;

 private:
  void ReadRecords();

  CImportSIEKonto& import_;
  std::vector<CImportedAccount> records_;
};
