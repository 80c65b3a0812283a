#pragma once
// The closing file's sections of the transactions and the action lists, and what the rest of the closing asks of
// them: the transaction store as the accounts' sums per account, and the appendix list's rows going with a deleted
// appendix. Start-up installs them once.

// Registers the section handlers with the closing file and the store and lists with the rooms below.
void RegisterTransactionSections();
