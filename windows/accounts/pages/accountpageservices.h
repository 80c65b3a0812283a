#pragma once
// What the account pages ask of rooms that are built apart from them: the closing-transaction store, the
// transaction page and its booking of the year's result, the import's choice dialog, the create and change-account
// dialog, the statement templates and the opening of an appendix. Each room installs its part; until then the
// defaults answer as a program without them would: no closing transactions, dialogs cancelled, nothing to open.

#include <cstdint>
#include <vector>

#include "closing/accounts/chart/accountdialogfields.h"
#include "closing/accounts/chart/konto.h"
#include "framework/values/date.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData;
class CWnd;

// One row of a closing transaction: its account and its debit or credit amount.
struct CClosingTransactionRow {
  int32_t account = 0;
  CNum2 debit;
  CNum2 credit;
};

// One closing transaction as the general ledger reads it.
struct CClosingTransaction {
  CPDate date;
  CString text;
  int32_t status = 0;  // 1: internal
  int32_t internalNumber = 0;
  int32_t number = 0;
  std::vector<CClosingTransactionRow> rows;

  bool IsInternal() const { return status == 1; }
};

// The closing-transaction store. Its sums per account (ITransactionSums) are those the balances after closing
// transactions are made of.
class IClosingTransactions : public ITransactionSums {
 public:
  // The transactions in storage order.
  virtual int GetTransCount() const = 0;
  virtual const CClosingTransaction* GetAt(int index) const = 0;
  // One more than the highest ordinary voucher number; 1 when there is none.
  virtual int NextTransNumber() const = 0;
  // One more than the highest number of the internal series; 1 when there is none.
  virtual int NextExportNumber() const = 0;
};
// Installs the store (not owned; null when none) and answers the previous one.
IClosingTransactions* SetClosingTransactions(IClosingTransactions* store);
IClosingTransactions* GetClosingTransactions();

class IAccountPageServices {
 public:
  virtual ~IAccountPageServices() = default;
  // The closing-transaction page shows a transaction that is being entered or changed.
  virtual bool IsTransactionBeingEdited() { return false; }
  // Proposes the closing transaction that books the year's result.
  virtual void BookYearResult() {}
  // The import's choice dialog (template 296): 1 for an SIE file, 2738 for the accounting program, else cancelled.
  virtual int RunImportChoice(CWnd* /*parent*/) { return 2; }
  // The create-account dialog, empty but for a proposed number in fields.number: true after OK with its fields.
  virtual bool RunCreateAccountDialog(CWnd* /*parent*/, CAccountDialogFields& /*fields*/) { return false; }
  // The change-account dialog filled with the account: true after OK with its fields.
  virtual bool RunChangeAccountDialog(CWnd* /*parent*/, const CKonto& /*account*/, bool /*guide*/,
                                      CAccountDialogFields& /*fields*/) {
    return false;
  }
  // True at once for 1000 or more; else the user is asked whether a short number is wanted.
  virtual bool ConfirmShortAccountNumber(int32_t number);
  // Removes the statement-template rows whose text begins with the account number.
  virtual void RemoveStatementRowsForAccount(const CString& /*number*/) {}
  // Opens the appendix of a form block in the main window.
  virtual void OpenAppendix(CBlkData& /*block*/) {}
  // The name the mapping table proposes for an account number; empty when unknown.
  virtual CString ProposeAccountName(int32_t number);
};
// Installs the services (not owned; null restores the defaults) and answers the previous ones.
IAccountPageServices* SetAccountPageServices(IAccountPageServices* services);
IAccountPageServices& GetAccountPageServices();

// Commands the pages send to the main window.
inline constexpr unsigned kCmdMappingTable = 32853;
inline constexpr unsigned kCmdUpdateBalancesFromSie = 33040;
inline constexpr unsigned kCmdUpdateBalancesFromProgram = 33039;
inline constexpr unsigned kCmdShowAccount = 33018;
// Sends a command to the main window, when there is one.
void SendToMainWindow(unsigned command);
