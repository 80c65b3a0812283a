// The closing's appendices as a set: the standard-income appendix the opening reserves need, one unused loss on
// every appendix that carries it, and one tax-debt appendix.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixset.h"
#include "closing/checks/ccheck.h"
#include "closing/document/file/bokfdata.h"
#include "tests/closing/checks/checkform.h"
#include "tests/support/closingfixture.h"

namespace {

// Fixture for checks that take just a list and look through the closing's forms themselves. A test
// therefore sets the scene by adding forms to the closing and, for the reserves, accounts to the
// chart; both are cleared afterwards.
class AppendixSetTest : public ClosingTest {
 protected:
  void TearDown() override {
    closing.RemoveAllForms();
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // A form of the type in the closing, numbered as given, with its loss field.
  CCheckTestForm& AddSetForm(int type, const char* number, int32_t lossField, int loss) {
    // The form is added to get its index and then replaced by a test form built with that index.
    // The closing owns the new one, so the returned reference holds until the forms are removed.
    const int index = closing.AddForm(type, false, true);
    EXPECT_GE(index, 0);
    auto form = std::make_unique<CCheckTestForm>(type, index, std::vector<int32_t>{}, std::vector<int32_t>{lossField});
    form->SetAppendixNumber(number);
    form->SetAmount(lossField, loss);
    CCheckTestForm& added = *form;
    closing.ReplaceForm(type, index, std::move(form));
    return added;
  }
  CBokfData closing;
};

}  // namespace

TEST_F(AppendixSetTest, TheUnusedLossMustBeTheSameOnEveryAppendix) {
  // Form 28 stores the loss negated, so its -10000 agrees with 10000 on form 93, while 10000 on
  // both is a difference. The numbers are listed in order and not as added, B2 before B7, and
  // without regard to case: b3 comes before B4, which a plain byte comparison would reverse. Forms
  // of one type alone give no finding.
  const struct {
    const char* name;
    std::vector<std::tuple<int, const char*, int32_t, int>> forms;
    const char* reference;  // null: no finding
  } cases[] = {
      {"two 015 disagree", {{28, "B7", 2141, -10000}, {28, "B2", 2141, -12000}, {93, "B9", 3510, 12000}},
       "Kontrollera följande bilagor: B2, B7, B9."},
      {"015 stored negated agrees with 074", {{28, "B1", 2141, -10000}, {93, "B4", 3510, 10000}}, nullptr},
      {"015 with the sign of 074", {{28, "B1", 2141, 10000}, {93, "B4", 3510, 10000}},
       "Kontrollera följande bilagor: B1, B4."},
      {"060 against 074", {{71, "b3", 3510, -500}, {93, "B4", 3510, 400}}, "Kontrollera följande bilagor: b3, B4."},
      {"one kind alone", {{71, "B3", 3510, -500}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forms from the case before would otherwise take part in the comparison and in the list of
    // numbers.
    closing.RemoveAllForms();
    for (const auto& [type, number, field, loss] : c.forms) AddSetForm(type, number, field, loss);
    CCheckList list;
    EXPECT_TRUE(CheckLossCarryForward(list));
    // One finding names the appendices together, however many disagree.
    ASSERT_EQ(list.GetCount(), c.reference ? 1 : 0);
    if (!c.reference) continue;
    const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->id, 44);
    EXPECT_EQ(std::string(check->reference.c_str()), c.reference);
    EXPECT_EQ(check->helpTextId, 61578);
    EXPECT_EQ(check->chainKey, 27);
    EXPECT_EQ(check->formType, 70);
  }
}

TEST_F(AppendixSetTest, MoreThanOneTaxDebtAppendixIsOneFinding) {
  CCheckList list;
  AddSetForm(28, "B1", 2141, 0);
  EXPECT_TRUE(CheckSingleTaxDebtAppendix(list));
  EXPECT_TRUE(list.IsEmpty());
  AddSetForm(28, "B2", 2141, 0);
  AddSetForm(28, "B3", 2141, 0);
  // The list is still empty from the first call, so the single finding comes from this one. Three
  // appendices give one finding with nothing chained behind it, and not one for each extra
  // appendix.
  EXPECT_TRUE(CheckSingleTaxDebtAppendix(list));
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetAt(0)->id, 47);
  EXPECT_EQ(list.GetAt(0)->GetNext(), nullptr);
  EXPECT_EQ(list.GetAt(0)->reference, "Kontrollera bilagorna för Skatteskuld/Skattefordran.");
}

TEST_F(AppendixSetTest, OpeningReservesNeedTheStandardIncomeAppendix) {
  // The accounts share base account 2120. The first has no opening balance and the other two have
  // one, which would give two findings if each reserve were reported.
  for (const auto& [number, previous] : {std::pair{2121, 0}, std::pair{2125, 5000}, std::pair{2128, 7000}}) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = 2120;
    account->previousYearBalance = CNum2(CNum(previous));
  }
  GetKontoHanterare().SortAccounts();
  CCheckList list;
  EXPECT_TRUE(CheckTaxAllocationReserveAppendix(list));
  ASSERT_EQ(list.GetCount(), 1) << "one finding at most";
  // This finding is of another class than the rest here: it carries a command that opens the
  // appendix list instead of a form and field.
  const auto* check = dynamic_cast<const CMDICheck*>(list.GetAt(0));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->id, 15);
  EXPECT_EQ(check->kind, kCheckError);
  EXPECT_EQ(check->commandId, kCmdAppendixList);
  EXPECT_EQ(check->helpTextId, 61554);
  CCheckList withAppendix;
  // A new list is used because the first still holds its finding. The opening balances are
  // unchanged, so the form's presence is what clears the check, even with an amount of zero.
  AddSetForm(101, "B5", 100, 0);
  EXPECT_TRUE(CheckTaxAllocationReserveAppendix(withAppendix));
  EXPECT_TRUE(withAppendix.IsEmpty());
}
