#pragma once
// The texts of printing in the program's string table.

#include "platform/base/wintypes.h"

// "Sida %d": the page number of the running page header.
inline constexpr UINT IDS_PAGE_NUMBER = 762;

// Adds the texts; later calls do nothing.
void RegisterPrintStrings();
