#pragma once
// What the open closing's appendices say an account holds: the standard closing-transaction proposal of a form
// books the ledger to the sum over every appendix that names the same account, whatever its form.

#include <cstdint>

#include "framework/values/num.h"

// The sum of the totals of the tree's form appendices whose header account is the account; a total that is zero,
// empty or invalid adds nothing. 0.00 for account 0.
CNum2 SumAppendixTotalsForAccount(int32_t account);
