#pragma once
// What the stock valuation and the work in progress bind alike: a column of one field a row, and the largest amount
// a field takes.

#include <array>
#include <cstddef>
#include <cstdint>

#include "closing/forms/engine/blkdata.h"

inline constexpr int32_t kStockAmountMaximum = 99999999;

// Binds the column's fields under base, base + 1, ... in calculation group 0.
template <class Value, size_t N>
void BindStockColumn(CBlkData* form, std::array<Value, N>& column, int32_t base, int32_t typeCode,
                     int32_t maximum) {
  for (size_t row = 0; row < N; ++row) column[row].Bind(form, base + int32_t(row), 0, typeCode, maximum);
}
