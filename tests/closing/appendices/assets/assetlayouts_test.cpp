// The room's body pages pass the layout lint against the forms that show them.

#include <gtest/gtest.h>

#include "closing/appendices/assets/blk016.h"
#include "closing/appendices/assets/blk017.h"
#include "closing/appendices/assets/blk018.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/assets/blk022plan.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

TEST(AssetLayouts, TheBodyPagesPassTheLint) {
  RegisterLayoutResources();
  CBlk016 rollForward;
  ExpectLayoutPassesLint(128, rollForward, {1010, 1020});  // its header's fields stand on the header's page
  CBlk017 purchases;
  ExpectLayoutPassesLint(129, purchases, {});
  CBlk018 sales;
  ExpectLayoutPassesLint(130, sales, {1020});  // stored only
  CBlk022 taxDepreciation;
  ExpectLayoutPassesLint(134, taxDepreciation, {});
  CBlk022DPlan planPerAsset;
  ExpectLayoutPassesLint(192, planPerAsset, {});
  CBlk022Plan planOverYear;
  std::set<int> keptFromOldFiles = {kPlanRate};
  for (int row = 0; row < kUnitPlanRows; ++row) keptFromOldFiles.insert(kPlanUnusedColumn + row);
  ExpectLayoutPassesLint(164, planOverYear, keptFromOldFiles);
}

}  // namespace
