// The started program's tax-return transfer reads the per-asset plan's own field codes and amounts, and leaves
// the other forms to the reader installed before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assetsruwiring.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/assets/blk022plan.h"
#include "tests/app/srureadertest.h"

namespace {

TEST(AssetSruValues, ThePlanPerAssetGivesItsFiveCodesAndOtherFormsGoToTheReaderBefore) {
  CChainedSruReader chain(InstallAssetSruValues);
  ASSERT_TRUE(chain.reader);
  CBlk022DPlan plan;
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{kPlanCost, "100000"}, {kPlanUnit, "20"},
                                                                         {kPlanBefore, "5000"}}) {
    ASSERT_TRUE(plan.SetFieldText(id, text, 1));
    plan.FieldChanged(id, 0);
  }
  EXPECT_EQ(chain.Read(plan), (std::vector<std::string>{"720=0,00", "721=0,00", "725=5000,00", "724=20000,00", "726=75000,00"}));
  EXPECT_EQ(chain.passedOn, 0);
  CBlk022 other;
  chain.Read(other);
  EXPECT_EQ(chain.passedOn, 1) << "another form goes to the reader installed before";
}

}  // namespace
