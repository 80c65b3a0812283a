// The started program's tax-return transfer collects the broken-year payroll-tax forms' own codes and amounts:
// base A and the yield-tax bases of 119, base A of 123.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "closing/forms/engine/blkdata.h"
#include "tests/app/closingprogramtest.h"
#include "windows/exchange/export/transferfiles.h"

namespace {

using BrokenYearPayrollSruTest = ClosingProgramTest;

CBlkData& NewNbForm(CBokfData& closing, int type, const std::vector<std::pair<int, const char*>>& typed) {
  CBlkData& form = *closing.GetForm(type, closing.AddForm(type, false, true));
  for (const auto& [id, text] : typed) {
    EXPECT_TRUE(form.SetFieldText(id, text, 1));
    form.FieldChanged(id, 1);
  }
  return form;
}

TEST_F(BrokenYearPayrollSruTest, TheTransferCollectsTheFormsCodesAndAmounts) {
  NewNbForm(app.bokfData, 119, {{1190, "700"}, {2120, "100000"}, {2130, "3,5"}});
  NewNbForm(app.bokfData, 123, {{1070, "25000"}});
  std::vector<CSRUHuvudInfo> list;
  CollectSruValuesForPrint(false, list);
  std::vector<std::string> collected;
  for (const CSRUHuvudInfo& info : list) collected.push_back(info.code.str() + "=" + info.amount.GetText(0, ',', 0).str());
  const auto has = [&](const std::string& entry) {
    return std::find(collected.begin(), collected.end(), entry) != collected.end();
  };
  EXPECT_TRUE(has("1.5=-700,00")) << "119's negative base A under its code for a negative base";
  EXPECT_TRUE(has("1.6=3500,00")) << "119's yield-tax basis";
  EXPECT_TRUE(has("1.4=25000,00")) << "123's base A";
}

}  // namespace
