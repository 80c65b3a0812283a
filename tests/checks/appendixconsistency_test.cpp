// An appendix against the rest of the closing: the kind of fiscal year, the company's type and the tax-allocation
// reserve's maximum and accounts.

#include <string>

#include <gtest/gtest.h>

#include "accounts/kontohanterare.h"
#include "checks/appendixconsistency.h"
#include "checks/ccheck.h"
#include "closingdocument/bokfdata.h"
#include "tests/checks/checkform.h"
#include "tests/support/appfixture.h"

namespace {

class AppendixConsistencyTest : public AppTest {
 protected:
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    AppTest::TearDown();
  }
  static const CBilageCheck* OnlyFinding(const CCheckList& list) {
    EXPECT_LE(list.GetCount(), 1);
    return list.IsEmpty() ? nullptr : dynamic_cast<const CBilageCheck*>(list.GetAt(0));
  }
  CBokfData closing;
};

}  // namespace

TEST_F(AppendixConsistencyTest, ThePayrollTaxFormMustMatchTheKindOfFiscalYear) {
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
    CCheckTestForm form(c.formType, 1, {}, {});
    CCheckList list;
    EXPECT_TRUE(CheckPayrollTaxAppendixYearType(&list, &form));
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
    EXPECT_EQ(check->chainKey, c.id == 17 ? 17 : 16);
    EXPECT_EQ(check->formType, 70) << "the appendix list";
    EXPECT_EQ(check->fieldId, 0);
  }
}

TEST_F(AppendixConsistencyTest, TheTaxAdjustmentFormMustMatchTheCompanyType) {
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
    EXPECT_EQ(check->chainKey, c.id == 35 ? 21 : 20);
    EXPECT_EQ(check->formType, 70);
  }
}

TEST_F(AppendixConsistencyTest, TheTaxAllocationReserveStaysWithinItsMaximumOnItsOwnAccounts) {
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
  GetKontoHanterare().FindOrAddAccount(8810)->baseAccount = 8810;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCheckTestForm form(71, 2, {12010, 920}, {10016, 10017, 10020});
    form.SetAmount(10016, c.maximum);
    form.SetAmount(10017, c.allocation);
    if (c.reversal >= 0) form.SetAmount(10020, c.reversal);
    form.SetAccount(12010, c.reversalAccount);
    form.SetAccount(920, c.allocationAccount);
    CCheckList list;
    EXPECT_TRUE(CheckTaxAllocationReserveMaximum(&list, &form));
    EXPECT_TRUE(CheckTaxAllocationReserveMaximum(nullptr, &form));
    ASSERT_EQ(list.GetCount(), int(c.ids.size()));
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
