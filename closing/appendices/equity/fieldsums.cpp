/*
 * Computes a list of field sums, storing each result before the next one is begun.
 */
#include "closing/appendices/equity/fieldsums.h"

void ApplyFieldSums(std::span<const CFieldSum> sums, const std::function<CBlkNum2E&(int)>& field) {
  for (const CFieldSum& entry : sums) {
    CNum2 value;
    for (const int term : entry.terms)
      if (term != 0) value = value + field(term);
    field(entry.sum) = value;
  }
}
