#pragma once
// Amounts of the closing check's tests, written in öre so that a difference of 0,50 is exact.

#include <cstdint>

#include "framework/values/num.h"

inline CNum2 CheckOre(int64_t ore) {
  CNum2 amount;
  amount.SetRaw(ore * (CNum::kUnit / 100), false, 6);
  return amount;
}
