// The pages of the broken-year payroll-tax forms 119 and 123: each body page passes the lint against its form, and
// each form's pages, filled in, are drawn to pictures that show their amounts and are printed to PDF.

#include <string>
#include <vector>

#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/payroll/blk021nb2010bench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

class Blk021NbPagesTest : public Blk021NbBench {
 protected:
  void SetUp() override {
    Blk021NbBench::SetUp();
    SetDates("2011-07-01", "2012-06-30", "2011-06-30");
    SetRates({{17, 2011, "0.0463"}, {17, 2012, "0.047"}, {2, 2011, "0.125"}, {2, 2012, "0.13"}, {3, 2011, "0.035"},
              {6, 2012, "0.27"}, {7, 2011, "0.2426"}});
  }
};

TEST_F(Blk021NbPagesTest, EveryBodyPagePassesTheLint) {
  RegisterLayoutResources();
  // 3210 holds only what older closing files kept apart; no page shows it.
  ExpectFormPagesPassLint(Create(kTypePayrollTax2010Broken), {228, 229, 230}, {CBlk021NB_2010::kOldPremiumAdjustment});
  ExpectFormPagesPassLint(Create(kTypePayrollTax2011Broken), {235, 236, 242});
}

TEST_F(Blk021NbPagesTest, EachFormsPagesShowTheirAmountsAndPrint) {
  const struct {
    int type;
    const char* name;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<std::vector<int>> shownPerPage;
  } forms[] = {
      {kTypePayrollTax2010Broken, "blk021nb2010",
       {{3130, "12345"}, {3580, "2"}, {3560, "9000"}, {1070, "4000"}, {2120, "150000"}, {2190, "80000"}},
       {{1000, 1020, 1050, 1070, 1200, 1230, 1240, 1270},
        {3030, 3110, 3120, 3130, 3135, 3140, 3590, 3600, 3610, 3790},
        {2030, 2110, 2120, 2150, 2180, 2210, 2220, 2240, 2295}}},
      {kTypePayrollTax2011Broken, "blk021nb2011",
       {{3130, "12345"}, {3140, "20000"}, {5120, "9000"}, {5140, "2"}, {1070, "4000"}},
       {{1010, 1020, 1040, 1050, 1070, 1230, 1260, 1270, 1390},
        {3030, 3110, 3120, 3130, 3150, 3170, 3610, 3180, 3650, 4000},
        {5030, 5110, 5120, 5140, 5150, 5160, 5170, 5370, 5390}}},
  };
  for (const auto& entry : forms) {
    SCOPED_TRACE(entry.name);
    auto& form = dynamic_cast<CBlkData2&>(Create(entry.type));
    form.FetchExternalValues();
    ASSERT_TRUE(Type(form, kFieldPage, "1"));
    form.UpdateHeader();
    ASSERT_TRUE(TypeAll(form, entry.typed));
    // A page number of one digit draws fewer dark pixels than an amount.
    ExpectPagesShowAndPrint(form, entry.name, entry.shownPerPage, 8);
  }
}

}  // namespace
