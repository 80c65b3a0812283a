// The room's body page passes the layout lint against the form that shows it.

#include <gtest/gtest.h>

#include "closing/appendices/assets/blk016.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

TEST(AssetLayouts, TheRollForwardsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  CBlk016 form;
  ExpectLayoutPassesLint(128, form, {1010, 1020});  // its header's fields stand on the header's page
}

}  // namespace
