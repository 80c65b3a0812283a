// The room's pages: each passes the layout lint, shows what is typed into it, prints, and keeps its values through
// the closing file; the forms without a check of their own add nothing to the closing check.

#include "closing/appendices/taxadjust/blk062.h"
#include "closing/appendices/taxadjust/blk063.h"
#include "closing/appendices/taxadjust/blk064.h"
#include "closing/appendices/taxadjust/blk065.h"
#include "closing/appendices/taxadjust/blk072.h"
#include "closing/appendices/taxadjust/blk073.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/taxadjust/taxadjustbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

TEST(TaxAdjustLayouts, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  const auto lint = [](int layout, CBlkData&& form, const std::set<int>& offPage) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    ExpectLayoutPassesLint(layout, form, offPage);
  };
  // The push buttons show on the screen only; buttons without caption and amounts of older files are bound but
  // shown nowhere.
  lint(174, CBlk062(), {10108, 10111, 10114, 10117, 10123});
  lint(175, CBlk063(), {12000, 12001, 10137});
  lint(176, CBlk064(), {10146, 10194, CBlk064::kOldLossCarryForward});
  lint(214, CBlk064HB(), {10146, 10194, CBlk064HB::kOldGain, CBlk064HB::kOldIncome, CBlk064HB::kOldCosts});
  lint(177, CBlk065(), {10198, 10201, 10204, 10207, 10223, 10227});
  lint(193, CBlk072(), {CBlk072::kTaxComputationButton});
  lint(194, CBlk073(), {CBlk073::kTaxComputationButton});
}

class TaxAdjustPagesTest : public TaxAdjustBench {};

TEST_F(TaxAdjustPagesTest, EachFormShowsPrintsAndKeepsWhatIsTyped) {
  AddCoded(3010, "-200000", 0);
  AddCoded(3980, "-5000", 7754);
  AddCoded(6990, "700", 7653);
  const struct {
    int type;
    const char* name;
    int field;
    const char* typed;
    const char* shown;
    std::vector<int> probed;  // fields that must show ink on the page
  } cases[] = {
      {kTypeBlk062, "blk062", CBlk062::kRowNonTaxable, "1500", "1 500,00", {CBlk062::kTotal, 11000, 11300}},
      {kTypeBlk063, "blk063", CBlk063::kSwedishTaxes, "2500", "2 500,00", {CBlk063::kTotal}},
      {kTypeBlk064, "blk064", 10178, "3000", "3 000,00", {CBlk064::kTotal, 10177}},
      {kTypeBlk064HB, "blk064hb", 10174, "4000", "4 000,00", {CBlk064::kTotal}},
      {kTypeBlk065, "blk065", CBlk065::kSimulatedExcessDepreciation, "-20000", "-20 000",
       {CBlk065::kResultBeforeAppropriations, CBlk065::kTaxableResult, CBlk065::kSimulatedTax}},
      {kTypeBlk072, "blk072", CBlk072::kManualPart, "600", "600,00", {1000, 1100, 1200, CBlk072::kTotal, 1780}},
      {kTypeBlk073, "blk073", CBlk073::kVatBase, "1000", "1 000,00", {1000, 1100, 1151, CBlk073::kTotal, 1760}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& form = New<CBlkData2>(c.type);
    ASSERT_TRUE(Type(form, c.field, c.typed));
    if (c.type == kTypeBlk062) {
      ASSERT_TRUE(Type(form, 11000, "Bidrag"));
    }
    if (c.type == kTypeBlk064) {
      ASSERT_TRUE(Type(form, 10177, "Justering"));
    }
    PutInTree(form, c.name);
    const CFormPagePicture page(form, 1, std::string(c.name) + "_page1.png");
    ASSERT_TRUE(page.Written());
    for (const int id : c.probed) EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
    EXPECT_TRUE(PrintFormPageToPdf(form, 1, std::string(c.name) + "_page1.pdf"));
  }
  // Of a limited company's forms only the partnership's 064HB is out of place.
  const std::vector<std::string> findings = ClosingCheckRows();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].substr(0, 3), "35|");
  ReopenClosing();
  for (const auto& c : cases) EXPECT_EQ(ReadFirst(c.type, c.field), c.shown) << c.name;
  EXPECT_EQ(ReadFirst(kTypeBlk065, CBlk065::kNonTaxableIncome), "-1 500") << "065 collects again once opened";
  EXPECT_EQ(ReadFirst(kTypeBlk072, CBlk072::kTotal), "5 600,00") << "072 rebuilds its table once opened";
}

}  // namespace
