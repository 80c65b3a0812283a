// The room's body pages pass the layout lint against the forms that show them.

#include <gtest/gtest.h>

#include "closing/appendices/payables/blk031.h"
#include "closing/appendices/payables/blk032.h"
#include "closing/appendices/payables/blk033.h"
#include "closing/appendices/payables/blk034.h"
#include "closing/appendices/payables/blk061.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// Registers the layout resources first and then lints five bare forms, built without a closing,
// each against the body page with the given number. The last argument lists field ids for the lint
// to treat apart; it is empty except for the hidden import lock of form 031.
TEST(PayableLayouts, TheBodyPagesPassTheLint) {
  RegisterLayoutResources();
  CBlk031 invoices;
  ExpectLayoutPassesLint(139, invoices, {kBlk031ImportLock});  // hidden
  CBlk032 grossInvoices;
  ExpectLayoutPassesLint(140, grossInvoices, {});
  CBlk033 contributions;
  ExpectLayoutPassesLint(141, contributions, {});
  CBlk034 loans;
  ExpectLayoutPassesLint(142, loans, {});
  CBlk061 liquidFunds;
  ExpectLayoutPassesLint(173, liquidFunds, {});
}

}  // namespace
