#pragma once
// The imported accounts as the changed-accounts dialog reads them: one record per account of an SIE file, with
// the balances as the import offers them. The SIE import implements the interface.

#include <cstdint>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

struct CImportedAccount {
  int32_t number = 0;
  CString name;
  int32_t baseAccount = 0;
  int32_t fieldCode1 = 0;
  int32_t fieldCode2 = 0;
  CNum2 bookedBalance;
  CNum2 budget;
  CNum2 previousYearBalance;
  int32_t creditBaseAccount = 0;  // 0: no credit mapping
  int32_t creditFieldCode1 = 0;
  int32_t creditFieldCode2 = 0;
};

// Change flags of a row: what differs between the file and the chart.
enum ImportChangeFlag : uint32_t {
  kImportNewAccount = 1,
  kImportNameChanged = 2,
  kImportBalanceChanged = 4,
  kImportPreviousYearChanged = 8,  // only when last year's balances come with the import
  kImportBudgetChanged = 16,
};

class IImportedAccounts {
 public:
  virtual ~IImportedAccounts() = default;
  // The record at the index; null when it is missing.
  virtual const CImportedAccount* GetRecord(int index) = 0;
  // The mapping service proposes base accounts and field codes for records without a base account; values
  // already present stay.
  virtual void ProposeBaseAccounts() = 0;
};
