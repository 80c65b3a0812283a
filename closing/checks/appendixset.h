#pragma once
// The closing check's judgements of the closing's appendices as a set: the opening tax-allocation reserves need
// their standard-income appendix, the previous years' unused loss is the same on every appendix that carries it,
// and there is one tax-debt appendix.

class CCheckList;

// Error 15 when an account of base accounts 2110-2129 has an opening balance and no standard-income appendix exists.
bool CheckTaxAllocationReserveAppendix(CCheckList& list);
// Finding 44, listing every appendix that carries the loss, when the loss differs within one kind of appendix or
// between two kinds.
bool CheckLossCarryForward(CCheckList& list);
// Finding 47 when there is more than one tax-debt appendix.
bool CheckSingleTaxDebtAppendix(CCheckList& list);
