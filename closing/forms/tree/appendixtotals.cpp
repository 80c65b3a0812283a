#include "closing/forms/tree/appendixtotals.h"

#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"

CNum2 SumAppendixTotalsForAccount(int32_t account) {
  CNum2 sum;  // a valid zero
  if (account == 0) return sum;
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (const CBilageNodeInfo* node = tree.First(); node; node = tree.Next(node)) {
    auto* form = node->kind == 1 ? dynamic_cast<CBlkData2*>(node->GetForm()) : nullptr;
    if (!form || form->GetHeaderAccountNumber() != account) continue;
    const CNum2 total = form->GetTotal(account);
    if (total.HasValue() && total.GetRaw() != 0) sum += total;
  }
  return sum;
}
