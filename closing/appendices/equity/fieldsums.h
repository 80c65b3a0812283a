#pragma once
// The movement tables of the equity forms: each sum field is the sum of a fixed list of fields of its form, an empty
// field counting as zero.

#include <functional>
#include <span>

#include "closing/forms/engine/blkfields.h"

struct CFieldSum {
  int sum;
  int terms[9];  // field ids, 0 after the last
};

// Every sum in order, so that a later sum may add an earlier one; field answers the amount field of an id.
void ApplyFieldSums(std::span<const CFieldSum> sums, const std::function<CBlkNum2E&(int)>& field);
