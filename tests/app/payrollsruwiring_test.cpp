// The started program's tax-return transfer reads the bases of the payroll-tax forms 117 and 122 and the yield-tax
// form 121 from the forms, and leaves the other forms to the reader installed before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/payrollsruwiring.h"
#include "closing/appendices/assets/blk022.h"
#include "closing/appendices/payroll/blk117.h"
#include "closing/appendices/payroll/blk121.h"
#include "closing/appendices/payroll/blk122.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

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
  InstallPayrollTaxSruValues();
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
