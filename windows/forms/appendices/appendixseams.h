#pragma once
// What the appendix dialogs ask of rooms outside them, each a settable hook with a harmless default: the main
// window's opening of an appendix and saving of the closing, the main window's commands, the closing-transactions
// page for the account trace window, and the transaction editor that takes an appendix's proposal.

#include <cstdint>
#include <functional>
#include <vector>

#include "closing/forms/kit/kontobelopp.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBilageNodeInfo;
class CBlkData;

struct CAppendixHooks {
  // Opens the node's appendix window: nonzero when it opened. Default: the block through the closing.
  std::function<int(CBilageNodeInfo& node)> openAppendix;
  // Saves the closing before an OLE object is embedded; false stops. Default: nothing to save, true.
  std::function<bool()> saveClosing;
  // Sends a command to the main window. Default: to the application's main window when there is one.
  std::function<void(UINT command)> mainFrameCommand;
  // Opens the closing-transactions page on the transaction. Default: the navigation's page 12003.
  std::function<void(int32_t transactionId)> openTransaction;
  // The property kind of a property form's block. Default: -1, not known.
  std::function<int(CBlkData& block)> propertyKindOf;
  // A closing transaction is being changed on the transactions page. Default: none is.
  std::function<bool()> transactionBeingChanged;
  // Runs the transaction editor on a proposal of the rows with the description: the dialog's result (IDOK,
  // IDCANCEL, ...). Default: no editor, IDCANCEL.
  std::function<int(const CString& description, const std::vector<CKontoBelopp>& rows)> proposeTransaction;
};
// Installs hooks (an empty member keeps the default) and answers the previous set.
CAppendixHooks SetAppendixHooks(CAppendixHooks hooks);
const CAppendixHooks& GetAppendixHooks();

// The hooks with their defaults filled in.
int OpenAppendixNode(CBilageNodeInfo& node);
bool SaveClosingBeforeOle();
void SendMainFrameCommand(UINT command);
void OpenClosingTransaction(int32_t transactionId);
int PropertyKindOf(CBlkData& block);
bool IsTransactionBeingChanged();
int ProposeTransactionOf(const CString& description, const std::vector<CKontoBelopp>& rows);
