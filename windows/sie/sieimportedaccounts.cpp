#include "windows/sie/sieimportedaccounts.h"

#include "closing/sie/importsiekonto.h"

CSieImportedAccounts::CSieImportedAccounts(CImportSIEKonto& import) : import_(import) { ReadRecords(); }

const CImportedAccount* CSieImportedAccounts::GetRecord(int index) {
  if (index < 0 || size_t(index) >= records_.size()) return nullptr;
  return &records_[size_t(index)];
}

// Only records without a base account are proposed for, and only empty field codes are filled: what the file or
// the chart gave stays.
void CSieImportedAccounts::ProposeBaseAccounts() {
  import_.ProposeBaseAccounts(false);
  ReadRecords();
}

void CSieImportedAccounts::ReadRecords() {
  records_.clear();
  for (int i = 0; i < import_.GetRecordCount(); ++i) {
    const CImpKonto& record = *import_.GetRecord(i);
    CImportedAccount& account = records_.emplace_back();
    account.number = record.number;
    account.name = record.name;
    account.baseAccount = record.baseAccount;
    account.fieldCode1 = record.fieldCode1;
    account.fieldCode2 = record.fieldCode2;
    account.bookedBalance = import_.OfferedBalance(record);
    account.budget = record.budget;
    account.previousYearBalance = import_.OfferedPreviousYear(record);
    account.creditBaseAccount = record.creditBaseAccount;
    account.creditFieldCode1 = record.creditFieldCode1;
    account.creditFieldCode2 = record.creditFieldCode2;
  }
}
