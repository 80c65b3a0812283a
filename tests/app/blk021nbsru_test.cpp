// The started program's tax-return transfer reads the broken-year payroll-tax forms' three bases with their codes
// through the payroll forms' reader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/payrollsruwiring.h"
#include "closing/appendices/payroll/blk021nb.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "tests/app/srureadertest.h"

namespace {

TEST(Blk021NBSruValues, EveryBrokenYearEditionGivesItsThreeBasesToTheTransfer) {
  CStartState state;  // the company's type picks the codes
  state.live.customerType = CInt(kCustomerTypeLimited);
  const SruValueReader outside = SetSruValueReader({});
  InstallPayrollSruValues();
  const SruValueReader reader = SetSruValueReader(outside);
  ASSERT_TRUE(reader);
  std::vector<std::unique_ptr<CBlk021NBForm>> forms;
  forms.push_back(std::make_unique<CBlk021NB>());
  forms.push_back(std::make_unique<CBlk021NB_2008>());
  forms.push_back(std::make_unique<CBlk021NB_2009>());
  forms.push_back(std::make_unique<CBlk021NB_2009_2>());
  for (const auto& form : forms) {
    // A negative base from last year's deduction, and a foreign endowment insurance of 1 000 000 at 3 %.
    for (const auto& [id, text] :
         std::vector<std::pair<int, const char*>>{{1020, "5000"}, {12234, "3"}, {26010, "1000000"}}) {
      ASSERT_TRUE(form->SetFieldText(id, text, 1));
      form->FieldChanged(id, 0);
    }
    SruValuePairs pairs;
    EXPECT_TRUE(reader(*form, pairs));
    EXPECT_EQ(SruPairsShown(pairs), (std::vector<std::string>{"1.5=-5000,00", "1.6=0,00", "1.7=30000,00"})) << form->GetFormType();
  }
  SetSruValueReader(nullptr);
}

}  // namespace
