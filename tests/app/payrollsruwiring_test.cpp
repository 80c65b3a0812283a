// The payroll-tax forms' own codes and amounts reach the tax-return transfer through the reader installed at
// start-up; other forms go to the reader installed before.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/payrollsruwiring.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/payroll/blk021nh.h"
#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "closing/settings/startstate.h"
#include "tests/app/srureadertest.h"

namespace {

// Checks the reader that InstallPayrollSruValues puts in, by filling payroll-tax forms and
// comparing the "code=amount" texts that CChainedSruReader returns for them. Its passedOn counter
// tells whether a form was taken by the payroll reader or handed on: it stays 0 through the
// payroll forms and becomes 1 after a CBlk022. This first test fills its form through field texts,
// so the form's own calculation is covered too; the second writes the amounts directly.
TEST(PayrollSruValues, TheCalendarYearFormGivesItsThreeBasesAndOtherFormsGoToTheReaderBefore) {
  CStartState state;  // a limited company
  CChainedSruReader chain(InstallPayrollSruValues);
  ASSERT_TRUE(chain.reader);
  CBlk021NH_2009 form;
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {CPayrollPageOne::kDeductedLoss, "5000"}, {CPayrollPageOne::kYieldOpeningBalance, "1000000"},
           {CPayrollPageOne::kYieldRate, "3"}, {CPayrollPageOne::kInsuranceValue, "100000"},
           {CPayrollPageOne::kInsuranceRate, "3"}}) {
    ASSERT_TRUE(form.SetFieldText(id, text, 1));
    // The text is stored first and the change announced after it, field by field, as for typed
    // input. The loss of 5000 comes out negative, and the other two are base times rate: 1000000
    // at 3 % gives 30000, 100000 at 3 % gives 3000.
    form.FieldChanged(id, 0);
  }
  EXPECT_EQ(chain.Read(form), (std::vector<std::string>{"1.5=-5000,00", "1.6=30000,00", "1.7=3000,00"}));
  EXPECT_EQ(chain.passedOn, 0);
  CBlk022 other;
  chain.Read(other);
  EXPECT_EQ(chain.passedOn, 1) << "another form goes to the reader installed before";
}

TEST(PayrollTaxSruValues, EachFormGivesItsBasesAndOtherFormsGoToTheReaderBefore) {
  CChainedSruReader chain(InstallPayrollSruValues);
  ASSERT_TRUE(chain.reader);
  CBlk021NH_2010 form117;
  form117.Amount(1210) = CNum0(5000);
  form117.Amount(2150) = CNum0(-100);
  CBlk021NH_2011 form122;
  // Same amount number as in form117 but with the opposite sign: 5000 there is expected at 1.4,
  // -5000 here at 1.5.
  form122.Amount(1210) = CNum0(-5000);
  CBlk121 form121;
  form121.Amount(2210) = CNum0(30000);
  const struct {
    CBlkData* form;
    std::vector<std::string> shown;
  } cases[] = {{&form117, {"1.4=5000", "1.6=-100", "1.7="}},
               {&form122, {"1.5=-5000"}},
               {&form121, {"1.6=", "1.7=30000"}}};
  for (const auto& entry : cases) EXPECT_EQ(chain.Read(*entry.form), entry.shown);
  EXPECT_EQ(chain.passedOn, 0);
  CBlk022 other;
  chain.Read(other);
  EXPECT_EQ(chain.passedOn, 1) << "another form goes to the reader installed before";
}

}  // namespace
