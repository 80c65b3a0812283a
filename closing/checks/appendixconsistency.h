#pragma once
// The closing check's judgements of an appendix against the rest of the closing: the payroll-tax form of the
// fiscal year's kind, the tax-adjustment form of the company's type, and the tax-allocation reserve within its
// maximum and on the accounts that keep reversal and allocation apart.

class CBlkData2;
class CCheckList;

// Finding 17 for a calendar-year payroll-tax form in a broken year, 18 for a broken-year form in a calendar year.
// False, doing nothing, without a list or a form.
bool CheckPayrollTaxAppendixYearType(CCheckList* list, CBlkData2* form);
// Finding 35 for the partnership form in a limited company, 36 for the limited-company form in a partnership.
bool CheckTaxAdjustmentAppendixForm(CCheckList* list, CBlkData2* form);
// Error 45 when this year's allocation exceeds the maximum; error 39 when the reversal or allocation account is the
// one mapped to the combined base account 8810.
bool CheckTaxAllocationReserveMaximum(CCheckList* list, CBlkData2* form);
// The 2011 payroll-tax forms (calendar year, broken year): the ledger, then finding 43 when their amounts are not
// those of the accrued-fee form they take the Fora liability from, the 2011 one or else a single 2010 one.
bool CheckBlk021NH2011Differences(CCheckList* list, CBlkData2* form);
bool CheckBlk021NB2011Differences(CCheckList* list, CBlkData2* form);
