/*
 * Totals each table entry in a local before writing its target, skipping the 0 ids that fill
 * unused places.
 */
#include "closing/appendices/vat/boxsums.h"

void ApplyBoxSums(std::span<const CBoxSum> sums, const std::function<CBlkNum0E&(int)>& field) {
  for (const CBoxSum& sum : sums) {
    CNum0 total;
    for (const int id : sum.plus)
      if (id) CNum::Add(total, field(id), total);
    if (sum.minus) CNum::Subtract(total, field(sum.minus), total);
    field(sum.target) = total;
  }
}
