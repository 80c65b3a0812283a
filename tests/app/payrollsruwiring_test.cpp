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

std::vector<std::string> PayrollSruShown(const SruValuePairs& pairs) {
  std::vector<std::string> shown;
  for (const auto& [code, amount] : pairs) shown.push_back(std::string(code) + "=" + std::string(amount));
  return shown;
}

TEST(PayrollTaxSruValues, EachFormGivesItsBasesAndOtherFormsGoToTheReaderBefore) {
  int earlierCalls = 0;
  const SruValueReader outside = SetSruValueReader([&](CBlkData&, SruValuePairs& pairs) {
    ++earlierCalls;
    pairs = {{"7650", "1"}};
    return true;
  });
  InstallPayrollSruValues();
  const SruValueReader reader = SetSruValueReader(outside);
  ASSERT_TRUE(reader);
  CBlk021NH_2010 form117;
  form117.Amount(1210) = CNum0(5000);
  form117.Amount(2150) = CNum0(-100);
  CBlk021NH_2011 form122;
  form122.Amount(1210) = CNum0(-5000);
  CBlk121 form121;
  form121.Amount(2210) = CNum0(30000);
  const struct {
    CBlkData* form;
    std::vector<std::string> shown;
  } cases[] = {{&form117, {"1.4=5000", "1.6=-100", "1.7="}},
               {&form122, {"1.5=-5000"}},
               {&form121, {"1.6=", "1.7=30000"}}};
  for (const auto& entry : cases) {
    SruValuePairs pairs;
    EXPECT_TRUE(reader(*entry.form, pairs));
    EXPECT_EQ(PayrollSruShown(pairs), entry.shown);
  }
  EXPECT_EQ(earlierCalls, 0);
  CBlk022 other;
  SruValuePairs pairs;
  EXPECT_TRUE(reader(other, pairs));
  EXPECT_EQ(earlierCalls, 1) << "another form goes to the reader installed before";
  SetSruValueReader(nullptr);
}

}  // namespace
