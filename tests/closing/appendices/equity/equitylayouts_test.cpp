// The room's body pages pass the layout lint against the forms that show them.

#include <gtest/gtest.h>

#include "closing/appendices/equity/blk035.h"
#include "closing/appendices/equity/blk051.h"
#include "closing/appendices/equity/blk052.h"
#include "closing/appendices/equity/blk053.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

TEST(EquityLayouts, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  {
    SCOPED_TRACE("layout 143");
    CBlk035 form;
    ExpectLayoutPassesLint(143, form, {});
  }
  {
    SCOPED_TRACE("layout 167");
    CBlk051 form;
    ExpectLayoutPassesLint(167, form, {});
  }
  {
    SCOPED_TRACE("layout 168");
    CBlk052 form;
    ExpectLayoutPassesLint(168, form, {990});  // "Föreslå" shows on the screen only
  }
  {
    SCOPED_TRACE("layout 169");
    CBlk053 form;
    ExpectLayoutPassesLint(169, form, {});
  }
}

}  // namespace
