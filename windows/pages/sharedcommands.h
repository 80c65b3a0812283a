#pragma once
// Commands that both the appendix list and the form windows carry.

#include "platform/base/wintypes.h"

// Opens the closing-transactions page.
constexpr UINT ID_SHOW_TRANSACTIONS = 32865;
