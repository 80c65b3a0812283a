// The room's body pages pass the layout lint against the forms that show them.

#include <gtest/gtest.h>

#include "closing/appendices/assets/blk016.h"
#include "closing/appendices/assets/blk017.h"
#include "closing/appendices/assets/blk018.h"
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
}

}  // namespace
