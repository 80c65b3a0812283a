#pragma once
// The closing check's comparisons of an appendix with the general ledger: the account typed exists, the
// appendix proposes no closing transaction, its opening value is last year's balance, and a value of a payroll-tax,
// accrued-fee or property-tax form is the balance of its account. Every finding leads to the appendix.

#include <cstdint>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkData2;
class CCheckList;

// False, and finding 23 at the field, when the account is not in the chart; false without a finding for no form.
bool CheckAppendixAccountNumber(CCheckList& list, CBlkData2* form, int32_t account, int32_t fieldId);
// False, and finding 21 (the difference without its sign) or 22 (a zero line), when the form proposes a closing
// transaction; only the first line counts.
bool CheckAppendixAgainstLedger(CCheckList& list, CBlkData2* form);
// The account, and the ledger only when the account is there.
bool CheckAppendixAccountAndLedger(CCheckList& list, CBlkData2* form, int32_t account, int32_t fieldId);
// Finding 24 at the field when the appendix's opening value is not last year's balance, with the signed difference.
bool CheckAppendixAgainstLedgerPrevYear(CCheckList& list, CBlkData2* form, CNum2 ledger, CNum2 appendix,
                                        int32_t fieldId);
// Finding 38 when a whole-kronor value of the appendix is not the account's balance after closing transactions.
void CheckAppendixAccountDifference(CCheckList& list, int32_t account, CNum0 appendixValue,
                                    const CString& appendixNumber, const CString& appendixText, int32_t formType);
// The same for the property-tax summary, whose value has the opposite sign of the account's.
void CheckPropertyAccountDifference(CCheckList& list, int32_t account, CNum0 appendixValue,
                                    const CString& appendixNumber, const CString& appendixText, int32_t formType);

// The row forms' own checks: the header account and the ledger; the account roll-forward (form 002) also compares
// its last page's opening total with last year's balance.
bool CheckRowFormLedger(CCheckList* list, CBlkData2* form);
bool CheckRollForwardLedger(CCheckList* list, CBlkData2* form);

// The forms that compare one of their values with their account's balance, through the fields they register.
bool CheckBlk021NHLedger(CCheckList* list, CBlkData2* form);
bool CheckBlk021NBLedger(CCheckList* list, CBlkData2* form);
bool CheckUpplupnaSocAvg2010Ledger(CCheckList* list, CBlkData2* form);
bool CheckUpplupnaSocAvg2010bLedger(CCheckList* list, CBlkData2* form);
bool CheckUpplupnaSocAvg2011Ledger(CCheckList* list, CBlkData2* form);
bool CheckUpplupnaSocAvg2011bLedger(CCheckList* list, CBlkData2* form);
bool CheckPropertyCollectionLedger(CCheckList* list, CBlkData2* form);
