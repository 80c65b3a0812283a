#pragma once
// The forms of this room become the classes of their catalog entries; the texts they take from the string table.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

inline constexpr UINT IDS_EMPLOYER_TABLE_LABELS = 61082;
inline constexpr UINT IDS_SHORT_MONTHS = 61147;

void RegisterSheetForms();

// The short name of the month that lies offset months after the fiscal year's first month ("Jan" ... "Dec").
CString FiscalMonthName(int offset);
