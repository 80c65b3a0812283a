#pragma once
// What the account pages ask of rooms that are built apart from them: the transaction page and its booking of the
// year's result, the import's choice dialog, the statement templates and the opening of an appendix. Each room
// installs its part; until then the defaults answer as a program without them would: dialogs cancelled, nothing to
// open.

#include <cstdint>

#include "platform/base/cstring.h"

class CBlkData;
class CWnd;

class IAccountPageServices {
 public:
  virtual ~IAccountPageServices() = default;
  // The closing-transaction page shows a transaction that is being entered or changed.
  virtual bool IsTransactionBeingEdited() { return false; }
  // Proposes the closing transaction that books the year's result.
  virtual void BookYearResult() {}
  // The import's choice dialog (template 296): 1 for an SIE file, 2738 for the accounting program, else cancelled.
  virtual int RunImportChoice(CWnd* /*parent*/) { return 2; }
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
