#pragma once
// The closing check's routines over the statements themselves: base accounts that the intervals of more than one
// template row take in.

#include <cstdint>

#include "platform/base/cstring.h"

class CCheckList;

// Every base account that two rows' intervals share. With an edited row (the row dialog's check of the intervals it
// is about to store) only the overlaps of that row are reported, naming the other row; for the whole templates
// (row id -1, empty text) every overlap, naming both.
bool CheckTemplateBaseAccounts(CCheckList& list, int32_t editedRowId, const CString& editedIntervals,
                               bool balanceSheet, bool incomeStatement);
// The whole templates, for the check dialog.
bool CheckBaseAccountPlacement(CCheckList& list, bool balanceSheet, bool incomeStatement);
