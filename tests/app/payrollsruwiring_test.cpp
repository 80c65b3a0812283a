// The payroll-tax forms' own codes and amounts reach the tax-return transfer through the reader installed at
// start-up; other forms go to the reader installed before.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/payrollsruwiring.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/payroll/blk021nh.h"
#include "closing/settings/startstate.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

TEST(PayrollSruValues, TheCalendarYearFormGivesItsThreeBasesAndOtherFormsGoToTheReaderBefore) {
  CStartState state;  // a limited company
  int earlierCalls = 0;
  const SruValueReader outside = SetSruValueReader([&](CBlkData&, SruValuePairs& pairs) {
    ++earlierCalls;
    pairs = {{"7650", "1"}};
    return true;
  });
  InstallPayrollSruValues();
  const SruValueReader reader = SetSruValueReader(outside);
  ASSERT_TRUE(reader);
  CBlk021NH_2009 form;
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {CPayrollPageOne::kDeductedLoss, "5000"}, {CPayrollPageOne::kYieldOpeningBalance, "1000000"},
           {CPayrollPageOne::kYieldRate, "3"}, {CPayrollPageOne::kInsuranceValue, "100000"},
           {CPayrollPageOne::kInsuranceRate, "3"}}) {
    ASSERT_TRUE(form.SetFieldText(id, text, 1));
    form.FieldChanged(id, 0);
  }
  SruValuePairs pairs;
  EXPECT_TRUE(reader(form, pairs));
  std::vector<std::string> shown;
  for (const auto& [code, amount] : pairs) shown.push_back(std::string(code) + "=" + std::string(amount));
  EXPECT_EQ(shown, (std::vector<std::string>{"1.5=-5000,00", "1.6=30000,00", "1.7=3000,00"}));
  EXPECT_EQ(earlierCalls, 0);
  CBlk022 other;
  pairs.clear();
  EXPECT_TRUE(reader(other, pairs));
  EXPECT_EQ(earlierCalls, 1) << "another form goes to the reader installed before";
  SetSruValueReader(nullptr);
}

}  // namespace
