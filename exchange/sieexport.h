#pragma once
// The closing transactions as bookkeeping orders in an SIE file ("Bokföringsorder till SIE-fil...") and the
// chart of accounts with its balances ("Saldon till SIE 1..."). A voucher export asks before it marks the
// transactions exported, and stamps the closing's SIE export record only once the file was written; a read-only
// closing is neither marked nor stamped. The file is CExpSIE's.

#include <functional>

class CWnd;

inline constexpr unsigned kCmdExportSieBalances = 32886;
inline constexpr unsigned kCmdExportVouchersToSie = 33042;

// What the closing-transaction page answers before an export: whether a transaction is being edited there, and
// whether the user lets transactions that do not balance be exported (asked by the page; true when all balance).
// The transaction page fills them; without it nothing is being edited and every transaction counts as balanced.
struct CVoucherExportChecks {
  std::function<bool()> transactionBeingEdited;
  std::function<bool()> confirmUnbalanced;
};
CVoucherExportChecks SetVoucherExportChecks(CVoucherExportChecks checks);

// Tells the user and answers true when a closing transaction is being edited.
bool CheckEditInProgress();
// Whether the user lets transactions that do not balance be exported (true when all balance).
bool ConfirmUnbalancedTransactions();
// vouchers: the closing transactions as orders; otherwise the balances.
void ExportSie(CWnd* parent, bool vouchers);
