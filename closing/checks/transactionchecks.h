#pragma once
// The closing check's routine over the closing transactions: each must balance before it is exported or the
// closing is handed over.

class CCheckList;

// Warning 34 for every transaction whose debits and credits differ, in display order, leading to it.
bool CheckTransactionsBalance(CCheckList& list);
