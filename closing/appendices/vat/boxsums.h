#pragma once
// A computed field of the VAT forms as the sum of up to three fields less one, each empty field counting as 0 and
// the result never empty.

#include <functional>
#include <span>

#include "closing/forms/engine/blkfields.h"

struct CBoxSum {
  int target;
  int plus[3];
  int minus;  // 0: none
};

// Each sum in turn, later ones seeing the results of earlier ones; field answers the value of an id.
void ApplyBoxSums(std::span<const CBoxSum> sums, const std::function<CBlkNum0E&(int)>& field);
