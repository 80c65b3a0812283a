// An appendix against the rest of the closing: the kind of fiscal year, the company's type and the tax-allocation
// reserve's maximum and accounts.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixconsistency.h"
#include "closing/checks/ccheck.h"
#include "closing/document/file/bokfdata.h"
#include "tests/closing/checks/checkform.h"
#include "tests/support/closingfixture.h"

namespace {

// Fixture for checks that weigh an appendix against the rest of the closing. Tests set the fiscal
// year or add forms on the closing member, the company type on the base fixture's state, and
// accounts in the shared chart, which TearDown empties.
class AppendixConsistencyTest : public ClosingTest {
 protected:
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // Returns null both for an empty list and for a finding of another class, so a test that expects
  // a finding fails on either.
  static const CBilageCheck* OnlyFinding(const CCheckList& list) {
    EXPECT_LE(list.GetCount(), 1);
    return list.IsEmpty() ? nullptr : dynamic_cast<const CBilageCheck*>(list.GetAt(0));
  }
  // The routines are not handed this object, yet their results follow the dates and forms set on
  // it. A test therefore has to change it before it calls the check.
  CBokfData closing;
};

}  // namespace

TEST_F(AppendixConsistencyTest, ThePayrollTaxFormMustMatchTheKindOfFiscalYear) {
  // A year counts as a calendar year when it runs from 1 January to 31 December, so one ending on
  // 30 December is broken. Id 17 is a calendar form in a broken year, id 18 the reverse. The name
  // in the text follows the form type: 122 and 123 say Löneskatt, 114 and 117 say
  // Löneskatt-/avkastningsskatt. Form 34 gives nothing even in a broken year.
  const struct {
    const char* name;
    CPDate start, end;
    int formType;
    int32_t id;  // 0: none
    const char* text;
    const char* reference;
  } cases[] = {
      {"2011 calendar form, broken year", {2012, 7, 1}, {2013, 6, 30}, 122, 17,
       "\tBilagan Löneskatt, brutet räkenskapsår ska användas.",
       "B3: Bilagan Löneskatt, kalenderår används trots att fjolmaret är brutet."},
      {"2011 broken form, broken year", {2012, 7, 1}, {2013, 6, 30}, 123, 0, nullptr, nullptr},
      {"ending 30 December is broken", {2012, 1, 1}, {2012, 12, 30}, 117, 17,
       "\tBilagan Löneskatt-/avkastningsskatt, brutet räkenskapsår ska användas.",
       "B3: Bilagan Löneskatt-/avkastningsskatt, kalenderår används trots att fjolmaret är brutet."},
      {"2011 broken form, calendar year", {2012, 1, 1}, {2012, 12, 31}, 123, 18,
       "\tBilagan Löneskatt, kalenderår ska användas.",
       "B3: Bilagan Löneskatt, brutet används trots att fjolmaret är ett kalenderår."},
      {"2009 broken form, calendar year", {2012, 1, 1}, {2012, 12, 31}, 114, 18,
       "\tBilagan Löneskatt-/avkastningsskatt, kalenderår ska användas.",
       "B3: Bilagan Löneskatt-/avkastningsskatt, brutet används trots att fjolmaret är ett kalenderår."},
      {"calendar form, calendar year", {2012, 1, 1}, {2012, 12, 31}, 94, 0, nullptr, nullptr},
      {"form 021 never", {2012, 7, 1}, {2013, 6, 30}, 34, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    closing.fiscalYearStart = c.start;
    closing.fiscalYearEnd = c.end;
    // The form has no fields, since its type and the closing's dates are what decide the outcome.
    CCheckTestForm form(c.formType, 1, {}, {});
    CCheckList list;
    EXPECT_TRUE(CheckPayrollTaxAppendixYearType(&list, &form));
    // A null list or form gives false here, where the ledger checks of the payroll-tax forms give
    // true.
    EXPECT_FALSE(CheckPayrollTaxAppendixYearType(nullptr, &form));
    EXPECT_FALSE(CheckPayrollTaxAppendixYearType(&list, nullptr));
    const CBilageCheck* check = OnlyFinding(list);
    ASSERT_EQ(check != nullptr, c.id != 0);
    if (!check) continue;
    EXPECT_EQ(check->id, c.id);
    EXPECT_EQ(check->kind, kCheckWarning);
    EXPECT_EQ(std::string(check->text.c_str()), c.text);
    EXPECT_EQ(std::string(check->reference.c_str()), c.reference);
    EXPECT_EQ(check->helpTextId, c.id == 17 ? 59744 : 59743);
    // The help text follows the id alone. It says Löneskatt-/avkastningsskatt even for forms 122
    // and 123, whose finding text has the shorter name.
    EXPECT_EQ(std::string(check->GetHelpText().c_str()),
              c.id == 17 ? "Du använder bilagan Löneskatt-/avkastningsskatt, kalenderår. Fjolmaret har brutet "
                           "räkenskapsår och då ska du använda dig av bilagan Löneskatt-/avkastningsskatt, brutet "
                           "räkenskapsår istället."
                         : "Du använder bilagan Löneskatt-/avkastningsskatt, brutet år. Fjolmaret har kalenderår som "
                           "räkenskapsår och då ska du använda dig av bilagan Löneskatt-/avkastningsskatt, kalenderår "
                           "istället.")
        << "the proposal the check's page shows";
    // The chain key is not the id: id 17 has key 17, but id 18 has key 16.
    EXPECT_EQ(check->chainKey, c.id == 17 ? 17 : 16);
    EXPECT_EQ(check->formType, 70) << "the appendix list";
    EXPECT_EQ(check->fieldId, 0);
  }
}

TEST_F(AppendixConsistencyTest, TheTaxAdjustmentFormMustMatchTheCompanyType) {
  // Two pairs give a finding: company type 1, a limited company, with form 110, and type 3, a
  // trading partnership, with form 75. Types 2 and 4 may use either form.
  const struct {
    int companyType;
    int formType;
    int32_t id;
    const char* reference;
  } cases[] = {
      {1, 110, 35,
       "B3: Bilagan Övriga skattemässiga justeringar handelsbolag (dekl) används trots att företaget är ett "
       "aktiebolag."},
      {3, 75, 36,
       "B3: Bilagan Övriga skattemässiga justeringar aktiebolag (dekl) används trots att företaget är ett "
       "handelsbolag."},
      {1, 75, 0, nullptr},  {3, 110, 0, nullptr}, {2, 110, 0, nullptr},
      {2, 75, 0, nullptr},  {4, 110, 0, nullptr}, {4, 75, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.companyType) + "/" + std::to_string(c.formType));
    state.live.customerType = c.companyType;
    CCheckTestForm form(c.formType, 0, {}, {});
    CCheckList list;
    EXPECT_TRUE(CheckTaxAdjustmentAppendixForm(&list, &form));
    const CBilageCheck* check = OnlyFinding(list);
    ASSERT_EQ(check != nullptr, c.id != 0);
    if (!check) continue;
    EXPECT_EQ(check->id, c.id);
    EXPECT_EQ(std::string(check->reference.c_str()), c.reference);
    EXPECT_EQ(check->helpTextId, c.id == 35 ? 61558 : 61559);
    // The keys run against the ids, 35 with 21 and 36 with 20, so the two mismatches would not
    // share a chain.
    EXPECT_EQ(check->chainKey, c.id == 35 ? 21 : 20);
    EXPECT_EQ(check->formType, 70);
  }
}

TEST_F(AppendixConsistencyTest, TheTaxAllocationReserveStaysWithinItsMaximumOnItsOwnAccounts) {
  // Id 45 needs an allocation strictly above the maximum: 100000 against 99999 is found, 100000
  // against 100000 is not. Id 39 is account 8810 used for either the reversal or the allocation,
  // but it also needs a reversal to be typed. A typed 0 is enough, as in the fourth case, while an
  // empty field silences it even with 8810 on both sides, as in the last.
  const struct {
    const char* name;
    int maximum, allocation, reversal;  // -1: empty
    int32_t reversalAccount, allocationAccount;
    std::vector<int32_t> ids;
  } cases[] = {
      {"100 000 above 99 999", 99999, 100000, -1, 8819, 8811, {45}},
      {"equal", 100000, 100000, 0, 8819, 8811, {}},
      {"reversal on the combined account", 100000, 5000, 300, 8810, 8811, {39}},
      {"allocation on the combined account", 1000, 5000, 0, 8819, 8810, {45, 39}},
      {"no reversal typed", 100000, 5000, -1, 8810, 8810, {}},
  };
  // Of the accounts in the table, 8810 alone is put in the chart; 8811 and 8819 are typed on the
  // form without being there.
  GetKontoHanterare().FindOrAddAccount(8810)->baseAccount = 8810;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCheckTestForm form(71, 2, {12010, 920}, {10016, 10017, 10020});
    form.SetAmount(10016, c.maximum);
    form.SetAmount(10017, c.allocation);
    // A zero is typed and -1 leaves the field empty, and the check tells these two apart.
    if (c.reversal >= 0) form.SetAmount(10020, c.reversal);
    form.SetAccount(12010, c.reversalAccount);
    form.SetAccount(920, c.allocationAccount);
    CCheckList list;
    EXPECT_TRUE(CheckTaxAllocationReserveMaximum(&list, &form));
    EXPECT_TRUE(CheckTaxAllocationReserveMaximum(nullptr, &form));
    ASSERT_EQ(list.GetCount(), int(c.ids.size()));
    // The order matters, since the ids are compared by position and the maximum is reported before
    // the account. Their chain keys differ, so they stand as two entries in the list and not as
    // one chain.
    for (int i = 0; i < list.GetCount(); ++i) {
      const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(i));
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->id, c.ids[size_t(i)]);
      EXPECT_EQ(check->kind, kCheckError);
      EXPECT_EQ(check->formType, 71);
      EXPECT_EQ(check->formIndex, 0) << "the first form of the type";
      if (check->id == 45) {
        EXPECT_EQ(check->reference,
                  "B3 Kundfordringar: Årets avsättning till periodiseringsfond är större än maximal avsättning.");
        EXPECT_EQ(check->helpTextId, 61580);
        EXPECT_EQ(check->chainKey, 29);
      } else {
        EXPECT_EQ(check->text, "\tKonto 8810 har använts för återföring/avsättning till periodiseringsfond.");
        EXPECT_EQ(check->helpTextId, 61563);
        EXPECT_EQ(check->chainKey, 24);
      }
    }
  }
}

namespace {

// A form of the type in the closing with the fields given, set by id; an id of the amounts left out stays empty.
CCheckTestForm& AddFeeForm(CBokfData& closing, int type, const std::vector<std::pair<int32_t, int>>& amounts,
                           const std::vector<int32_t>& ticked = {}) {
  // The closing hands out the index first, because the test form must be built with the index at
  // which it then replaces the added one.
  const int index = closing.AddForm(type, false, true);
  EXPECT_GE(index, 0) << type;
  // The form gets just the fields that have an amount in the table. A field listed with 0
  // therefore counts as typed, which the cases about fields that must be empty rely on.
  std::vector<int32_t> ids;
  for (const auto& [id, value] : amounts) ids.push_back(id);
  // Only the 2011 accrued-fee form has the check boxes; form 118 has an amount under 3005.
  auto form = std::make_unique<CCheckTestForm>(type, index, std::vector<int32_t>{1280, 1310}, ids,
                                               type == 124 ? std::vector<int32_t>{1005, 3005} : std::vector<int32_t>{});
  for (const auto& [id, value] : amounts) form->SetAmount(id, value);
  for (int32_t id : ticked) form->Tick(id);
  // The payroll-tax form is B8 and the fee form B9, so the finding's reference shows which of them
  // comes first.
  form->SetAppendixNumber(type == 122 || type == 123 ? "B8" : "B9");
  // The reference is taken before the pointer is moved. The closing then owns the form, and the
  // reference holds until the forms are removed.
  CCheckTestForm& added = *form;
  closing.ReplaceForm(type, index, std::move(form));
  return added;
}

}  // namespace

TEST_F(AppendixConsistencyTest, The2011PayrollTaxFormsCarryTheAccruedFeeFormsAmounts) {
  const std::vector<std::pair<int32_t, int>> nhKinds = {{1020, 600}, {1040, 70}};
  // With 1005 ticked, 1020 must be the sum of the kinds, 6 x 100 = 600, 1040 must equal 3720, and
  // 1030 must be empty, where even a typed 0 is a finding. With 3005 ticked as well, 1020 is 600 +
  // 100 = 700 and 1040 must be empty. With neither ticked, 1020 is 1770, 1030 is 1940 - 1960, as
  // in 40 - 10 = 30, and 1040 is 3720. In the last case 2 + 3, 4 + 1 and their total 10 match 5, 5
  // and 10.
  const struct {
    const char* name;
    int ownType;
    std::vector<std::pair<int32_t, int>> own;
    std::vector<std::tuple<int, std::vector<std::pair<int32_t, int>>, std::vector<int32_t>>> fees;
    bool finding;
  } cases[] = {
      {"Fora only: the six kinds and 3720", 122, nhKinds,
       {{124, {{1550, 100}, {1560, 100}, {1610, 100}, {1620, 100}, {1630, 100}, {1640, 100}, {3720, 70}}, {1005}}},
       false},
      {"Fora only: 1030 must be empty", 122, {{1020, 600}, {1040, 70}, {1030, 0}},
       {{124, {{1550, 600}, {3720, 70}}, {1005}}}, true},
      {"both ticked: twelve kinds, 1040 empty", 122, {{1020, 700}},
       {{124, {{1550, 600}, {3630, 100}, {3720, 70}}, {1005, 3005}}}, false},
      {"both ticked: 1040 typed", 122, {{1020, 700}, {1040, 0}},
       {{124, {{1550, 600}, {3630, 100}}, {1005, 3005}}}, true},
      {"no Fora: 1770, 1940 - 1960 and 3720", 122, {{1020, 50}, {1030, 30}, {1040, 70}},
       {{124, {{1770, 50}, {1940, 40}, {1960, 10}, {3720, 70}}, {}}}, false},
      {"no Fora: one branch off", 122, {{1020, 50}, {1030, 31}, {1040, 70}},
       {{124, {{1770, 50}, {1940, 40}, {1960, 10}, {3720, 70}}, {}}}, true},
      {"a single 2010 form", 122, {{1020, 10}, {1030, 5}, {1040, 3}},
       {{116, {{1450, 10}, {1702, 9}, {1704, 4}, {4190, 4}}, {}}}, true},
      {"2010 and 2011 forms: no comparison", 122, {{1020, 10}},
       {{116, {{1450, 99}}, {}}, {124, {{1770, 99}}, {}}}, false},
      {"two 2010 forms: no comparison", 122, {{1020, 10}}, {{116, {{1450, 99}}, {}}, {116, {{1450, 98}}, {}}}, false},
      {"broken year against 2011", 123, {{3440, 1}, {3300, 8}}, {{125, {{3090, 1}, {6290, 9}}, {}}}, true},
      {"broken year against 2010 sums", 123, {{3440, 1}, {3140, 5}, {3200, 5}, {3260, 10}},
       {{118, {{3005, 1}, {2010, 2}, {2030, 3}, {2020, 4}, {2040, 1}}, {}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fee form left from the case before would change how many there are, and with two of them
    // no comparison is made, so a real difference would go unseen.
    closing.RemoveAllForms();
    for (const auto& [type, amounts, ticked] : c.fees) AddFeeForm(closing, type, amounts, ticked);
    // An empty form of the same type goes in first, so the form that is checked is not the first
    // of its type and the reported index 0 can be told from its own.
    AddFeeForm(closing, c.ownType, {});
    CCheckTestForm& own = AddFeeForm(closing, c.ownType, c.own);
    CCheckList list;
    // Type 122 is the calendar-year form and 123 the broken-year one, and each has a routine of
    // its own that reads different fields.
    const auto routine = c.ownType == 122 ? CheckBlk021NH2011Differences : CheckBlk021NB2011Differences;
    EXPECT_TRUE(routine(&list, &own));
    EXPECT_TRUE(routine(nullptr, &own));
    ASSERT_EQ(list.GetCount(), c.finding ? 1 : 0);
    if (!c.finding) continue;
    const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->id, 43);
    EXPECT_EQ(check->text, "\tDifferens mellan bilagorna");
    EXPECT_EQ(check->reference, "B8 Kundfordringar och  B9 Kundfordringar.");
    EXPECT_EQ(check->helpTextId, 61577);
    EXPECT_EQ(check->chainKey, 26);
    EXPECT_EQ(check->formType, c.ownType);
    EXPECT_EQ(check->formIndex, 0) << "the first form of the type, though a later one was checked";
  }
  // This fixture's TearDown clears the accounts but not the forms, so the test removes them
  // itself.
  closing.RemoveAllForms();
}

// Field 1321 is compared negated and goes before 1320 when it is above zero: 300 becomes -300 and
// equals the balance, although 1320 holds 900. With 1321 at 0 the 900 is compared instead, and
// that differs from -300.
TEST_F(AppendixConsistencyTest, The2011PayrollTaxFormsLedgerTakesTheNegatedValueFirst) {
  GetKontoHanterare().FindOrAddAccount(2514)->baseAccount = 2514;
  GetKontoHanterare().FindAccount(2514)->bookedBalance = CNum2(CNum(-300));
  GetKontoHanterare().SortAccounts();
  for (const auto& [negated, findings] : {std::pair{300, 0}, std::pair{0, 1}}) {
    SCOPED_TRACE(negated);
    // This also ends the life of the form that the previous pass referred to, so it is added anew
    // below.
    closing.RemoveAllForms();
    CCheckTestForm& own = AddFeeForm(closing, 122, {{1320, 900}, {1321, negated}});
    own.SetAccount(1280, 2514);
    CCheckList list;
    // There is no accrued-fee form in the closing, so the comparison between appendices adds
    // nothing and the count shows the ledger finding alone.
    CheckBlk021NH2011Differences(&list, &own);
    ASSERT_EQ(list.GetCount(), findings);
    if (findings) {
      EXPECT_EQ(list.GetAt(0)->id, 38);
    }
  }
  closing.RemoveAllForms();
}
