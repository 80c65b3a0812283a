#pragma once
// The closing transaction an appendix proposes for its differences to the ledger: the appendix list's and the form
// window's "Föreslå transaktion". The editor that takes the proposal lies above, behind the appendix hooks.

#include "platform/base/cstring.h"

class CBlkData2;

// The command of the list's and the form window's button.
inline constexpr unsigned ID_APPENDIX_PROPOSE_TRANSACTION = 45002;

// The transaction text proposed for an appendix of that name: the name without the words that only say it is a
// specification, in lower case with a capital first letter.
CString ProposalDescription(const CString& appendixName);

// Warns and does nothing while a transaction is being changed on the transactions page; otherwise, when the closing
// may change, runs the editor on the appendix's proposal. Unless the editor was cancelled the appendix is marked
// changed and its account rows refreshed. True when the editor ran and was not cancelled.
bool ProposeAppendixTransaction(CBlkData2* appendix);
