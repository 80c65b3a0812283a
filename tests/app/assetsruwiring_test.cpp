// The started program's tax-return transfer reads the per-asset plan's own field codes and amounts, and leaves
// the other forms to the reader installed before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assetsruwiring.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/assets/blk022plan.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

TEST(AssetSruValues, ThePlanPerAssetGivesItsFiveCodesAndOtherFormsGoToTheReaderBefore) {
  int earlierCalls = 0;
  const SruValueReader outside = SetSruValueReader([&](CBlkData&, SruValuePairs& pairs) {
    ++earlierCalls;
    pairs = {{"7650", "1"}};
    return true;
  });
  InstallAssetSruValues();
  const SruValueReader reader = SetSruValueReader(outside);
  ASSERT_TRUE(reader);
  CBlk022DPlan plan;
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{kPlanCost, "100000"}, {kPlanUnit, "20"},
                                                                         {kPlanBefore, "5000"}}) {
    ASSERT_TRUE(plan.SetFieldText(id, text, 1));
    plan.FieldChanged(id, 0);
  }
  SruValuePairs pairs;
  EXPECT_TRUE(reader(plan, pairs));
  std::vector<std::string> shown;
  for (const auto& [code, amount] : pairs) shown.push_back(std::string(code) + "=" + std::string(amount));
  EXPECT_EQ(shown, (std::vector<std::string>{"720=0,00", "721=0,00", "725=5000,00", "724=20000,00", "726=75000,00"}));
  EXPECT_EQ(earlierCalls, 0);
  CBlk022 other;
  pairs.clear();
  EXPECT_TRUE(reader(other, pairs));
  EXPECT_EQ(earlierCalls, 1) << "another form goes to the reader installed before";
  SetSruValueReader(nullptr);
}

}  // namespace
