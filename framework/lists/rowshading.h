#pragma once
// The colour of every other row when lists and grids shade alternate rows.

#include "platform/base/wintypes.h"

constexpr COLORREF kAlternateRowColor = 0xF4F4F4;
