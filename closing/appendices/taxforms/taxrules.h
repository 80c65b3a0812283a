#pragma once
// The tax rules that several tax forms compute by, each in one place.

#include <cstdint>
#include <vector>

#include "framework/values/date.h"
#include "framework/values/num.h"

class CKontoBuf;

// The year's tax of a taxable base at a rate in percent: base × rate / 100, the product exact and the quotient cut
// toward zero to the given decimals. Invalid when either operand is invalid or the product leaves the 64-bit fixed
// point: an overflow never gives a wrapped tax.
CNum YearsTax(const CNum& base, const CNum2& ratePercent, int decimals);

// The part of the final tax that may be paid by the later date ("3 maj" of a calendar year) without cost interest:
// the rule in force when the cost interest on the rest begins, on the 13th of the second month after the fiscal
// year's end. 20,000 kr under skattebetalningslagen (1997:483) 19 kap.; 30,000 kr under skatteförfarandelagen
// (2011:1244) 65 kap., whose interest rules apply from 2013, so from the fiscal years ending in November 2012. An
// unset end has the first.
CNum InterestFreeTaxPart(const CPDate& fiscalYearEnd);

// The two days by which the final tax is paid without cost interest, as form 074 prints them ("12 febr", "3 maj"
// for a calendar year): the interest on the part above the interest-free amount runs from the 13th of the second
// month after the fiscal year's end, on the rest from the 4th of the fifth month (skatteförfarandelagen (2011:1244)
// 65 kap., for a broken year as for a calendar one: a June end pays by 12 August and 3 November; Skatteverket,
// "Extra inbetalning" (företag), for a calendar year "senast 3 maj"). An unset end has the calendar year's days.
struct CTaxPaymentDays {
  CString first;
  CString second;
};
CTaxPaymentDays InterestFreePaymentDays(const CPDate& fiscalYearEnd);

// The amount of a field of another form, as that form's class registered it: none when the form is missing, does
// not register the field or holds no amount there.
const CNum* FormAmountField(const class CBlkData* form, int fieldId);

// The base accounts (1000 to 9999) that a changed account's balance lands on: its base account, then the one of a
// negative balance. The buffer is loaded again when it does not hold the account; none when the chart does not
// either.
std::vector<int32_t> ChangedBaseAccounts(CKontoBuf& buffer, int32_t account);
