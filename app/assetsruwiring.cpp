#include "app/assetsruwiring.h"

#include <array>
#include <memory>

#include "closing/appendices/assets/blk022plan.h"
#include "windows/exchange/export/transferfiles.h"

void InstallAssetSruValues() {
  // A reader installed before keeps the other form types.
  auto previous = std::make_shared<SruValueReader>();
  *previous = SetSruValueReader([previous](CBlkData& block, SruValuePairs& pairs) {
    auto* plan = dynamic_cast<CBlk022DPlan*>(&block);
    if (!plan) return *previous ? (*previous)(block, pairs) : false;
    if (!plan->IsTaxReturnAccount()) return false;
    int count = 0;
    std::vector<CString> codes;
    std::array<CNum2, 5> amounts;
    amounts.fill(CNum2(CNum(0)));
    plan->GetSruAmounts(count, codes, amounts);
    for (int k = 0; k < count && k < int(codes.size()); ++k)
      pairs.emplace_back(codes[size_t(k)], amounts[size_t(k)].GetText(0, ',', 0));
    return true;
  });
}
