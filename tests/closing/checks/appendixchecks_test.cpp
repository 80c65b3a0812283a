// An appendix against the general ledger: its account, its proposed closing transaction, its opening value, and the
// whole-kronor values of the payroll-tax, accrued-fee and property-tax forms against their accounts' balances.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/appendixchecks.h"
#include "closing/checks/ccheck.h"
#include "tests/closing/checks/checkamounts.h"
#include "tests/closing/checks/checkform.h"
#include "tests/support/closingfixture.h"

namespace {

// Fixture for tests that book accounts in the chart behind GetKontoHanterare(), run a check on a
// form with a CCheckList and read the finding back. The chart is reached through that one
// accessor, so whatever a test books stays there until TearDown.
class AppendixChecksTest : public ClosingTest {
 protected:
  void TearDown() override {
    // The accounts go before the base class tears down. An account left behind would be found by
    // the next test, and one that counts on a missing number would no longer see it as missing.
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // Books a balance in öre, so 25050 is 250,50. An account that exists already is reused and its
  // balances overwritten, which lets the table tests call this once per case for the same number.
  // The account is its own base account, and the chart is sorted again before a check reads it.
  static void Ledger(int32_t number, int64_t ore, int64_t previousOre = 0) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->baseAccount = number;
    account->bookedBalance = CheckOre(ore);
    account->previousYearBalance = CheckOre(previousOre);
    GetKontoHanterare().SortAccounts();
  }
  // The index goes straight to GetAt, so callers assert the list's count first.
  static const CBilageCheck& Finding(const CCheckList& list, int index = 0) {
    const auto* check = dynamic_cast<const CBilageCheck*>(list.GetAt(index));
    EXPECT_NE(check, nullptr);
    return *check;
  }
};

}  // namespace

TEST_F(AppendixChecksTest, AnAccountMissingFromTheChartIsFoundAtItsField) {
  // The zero balance is enough here, since the account check asks whether the number exists and
  // not what is booked on it.
  Ledger(1510, 0);
  // The two forms differ in both type and index, so the finding at the head of the chain can be
  // told from the one behind it.
  CCheckTestForm first(28, 1, {1280}, {1300, 1301});
  CCheckTestForm second(29, 0, {1280}, {1300, 1301});
  CCheckList list;
  EXPECT_TRUE(CheckAppendixAccountNumber(list, &first, 1510, 60));
  // A missing account still gives false without a form, but nothing is added to the list, because
  // a finding takes its type, index and number from the form.
  EXPECT_FALSE(CheckAppendixAccountNumber(list, nullptr, 1234, 60));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(CheckAppendixAccountNumber(list, &first, 1234, 60));
  // Account number 0 fails the account check, and field 61 is carried into the second finding.
  EXPECT_FALSE(CheckAppendixAccountAndLedger(list, &second, 0, 61)) << "the ledger is not asked without an account";
  // GetCount counts chains and not findings: the two share chain key 2, so the second is reached
  // through GetNext of the first.
  ASSERT_EQ(list.GetCount(), 1) << "both under one chain";
  const CBilageCheck& check = Finding(list);
  EXPECT_EQ(check.id, 23);
  EXPECT_EQ(check.kind, kCheckWarning);
  EXPECT_EQ(check.text, "B3\tKontonummer ej angivet i kontonummerfältet");
  EXPECT_EQ(check.reference, "B3 Kundfordringar");
  EXPECT_EQ(check.helpTextId, 61151);
  EXPECT_EQ(check.chainKey, 2);
  EXPECT_EQ(check.formType, 28);
  EXPECT_EQ(check.formIndex, 1);
  EXPECT_EQ(check.fieldId, 60);
  const auto* chained = dynamic_cast<const CBilageCheck*>(check.GetNext());
  ASSERT_NE(chained, nullptr);
  EXPECT_EQ(chained->formType, 29);
  EXPECT_EQ(chained->fieldId, 61);
}

TEST_F(AppendixChecksTest, AProposedClosingTransactionIsADifferenceWithoutItsSign) {
  // The proposed amounts are in öre and id 0 stands for no finding. The first line alone is
  // reported, without its sign: {-25050, 100} gives 250,50, where a sum would give 249,50. A line
  // of zero still counts as a proposal, but gets id 22 and no amount. Thousands are parted by the
  // byte A0, and the literals are split after it because a hex escape would otherwise swallow the
  // digits that follow.
  const struct {
    const char* name;
    std::vector<int64_t> proposed;
    bool result;
    int32_t id;
    const char* reference;
  } cases[] = {
      {"nothing proposed", {}, true, 0, ""},
      {"a negative first line", {-25050, 100}, false, 21, "B3 Kundfordringar. Differens 250,50"},
      {"a positive line grouped", {123456700}, false, 21, "B3 Kundfordringar. Differens 1\xA0" "234\xA0" "567,00"},
      {"a zero line", {0}, false, 22, "B3 Kundfordringar"},
  };
  // The account has to exist, or the routine would stop at the account check and the proposals
  // would not be looked at.
  Ledger(1510, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCheckTestForm form(28, 2, {1280}, {1300, 1301});
    for (int64_t ore : c.proposed) form.proposed.push_back(CheckOre(ore));
    CCheckList list;
    EXPECT_EQ(CheckAppendixAccountAndLedger(list, &form, 1510, 60), c.result);
    ASSERT_EQ(list.GetCount(), c.id ? 1 : 0);
    if (!c.id) continue;
    const CBilageCheck& check = Finding(list);
    EXPECT_EQ(check.id, c.id);
    EXPECT_EQ(check.text, "\tDifferens mellan bilaga och saldo enligt huvudbok.");
    EXPECT_EQ(std::string(check.reference.c_str()), c.reference);
    EXPECT_EQ(check.helpTextId, 61150);
    EXPECT_EQ(check.chainKey, 1);
    EXPECT_EQ(check.formIndex, 2);
    // Field 60 was passed in, but a ledger difference points at the form as a whole, unlike a
    // missing account, which points at its field.
    EXPECT_EQ(check.fieldId, 0);
  }
  // Two appendices with differences: one finding and one behind it.
  CCheckTestForm a(28, 0, {1280}, {1300, 1301});
  CCheckTestForm b(28, 1, {1280}, {1300, 1301});
  // The first form gives id 21 and the second id 22. They still end up in one chain, because both
  // ids use chain key 1.
  a.proposed = {CheckOre(100)};
  b.proposed = {CheckOre(0)};
  CCheckList list;
  CheckAppendixAgainstLedger(list, &a);
  CheckAppendixAgainstLedger(list, &b);
  ASSERT_EQ(list.GetCount(), 1);
  ASSERT_NE(list.GetAt(0)->GetNext(), nullptr);
  EXPECT_EQ(list.GetAt(0)->GetNext()->id, 22);
}

TEST_F(AppendixChecksTest, LastYearsDifferenceKeepsItsSign) {
  // The difference is appendix minus ledger: 800,00 - 1000,00 gives -200,00, and 1000,50 - 800,00
  // gives 200,50. The last case has an invalid appendix value and therefore no finding, although
  // the amounts are 800,00 apart.
  const struct {
    int64_t ledgerOre, appendixOre;
    bool valid;
    const char* reference;
  } cases[] = {
      {100000, 80000, true, "B3 Kundfordringar. Differens -200,00"},
      {80000, 100050, true, "B3 Kundfordringar. Differens 200,50"},
      {80000, 80000, true, nullptr},
      {80000, 0, false, nullptr},
  };
  CCheckTestForm form(33, 0, {1280}, {1300, 1301});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference ? c.reference : "none");
    CNum2 appendix = CheckOre(c.appendixOre);
    if (!c.valid) appendix.SetInvalid();
    CCheckList list;
    // The result is true even when a difference is found, unlike the closing-transaction check,
    // which returns false. The last argument becomes the field of the finding.
    EXPECT_TRUE(CheckAppendixAgainstLedgerPrevYear(list, &form, CheckOre(c.ledgerOre), appendix, 1500));
    ASSERT_EQ(list.GetCount(), c.reference ? 1 : 0);
    if (!c.reference) continue;
    const CBilageCheck& check = Finding(list);
    EXPECT_EQ(check.id, 24);
    EXPECT_EQ(check.text, "\tDifferens mellan bilaga och saldo föregående år enligt huvudbok.");
    EXPECT_EQ(std::string(check.reference.c_str()), c.reference);
    EXPECT_EQ(check.helpTextId, 61537);
    EXPECT_EQ(check.chainKey, 18);
    EXPECT_EQ(check.fieldId, 1500);
  }
}

TEST_F(AppendixChecksTest, AFormsValueAgainstItsAccountsBalance) {
  using Routine = bool (*)(CCheckList*, CBlkData2*);
  // The form's values are whole kronor and the ledger's are öre: 1235 against 1234,50 differs by
  // 0,50. Where a second field above zero is typed in the 2011 forms, it is compared negated in
  // place of the first: 500 becomes -500, which is 1200,00 from 700. The property form expects the
  // opposite sign, so 1000 agrees with -1000 and is 2000,00 from 1000.
  const struct {
    const char* name;
    Routine routine;
    int formType;
    int32_t accountField, valueField, secondField;
    int value;
    int second;  // 0: left empty
    int64_t ledgerOre;
    const char* reference;  // null: no finding
    int32_t helpTextId;
  } cases[] = {
      {"whole kronor against öre", CheckBlk021NHLedger, 117, 1280, 1300, 1301, 1235, 0, 123450,
       "B3 Kundfordringar: Differens på konto 2731: 0,50", 61562},
      {"equal", CheckBlk021NBLedger, 119, 1280, 1300, 1301, 1234, 0, 123400, nullptr, 0},
      {"2010 accrued fees", CheckUpplupnaSocAvg2010Ledger, 116, 1604, 2210, 2211, 100, 0, -100000,
       "B3 Kundfordringar: Differens på konto 2731: 1\xA0" "100,00", 61562},
      {"2010b accrued fees", CheckUpplupnaSocAvg2010bLedger, 118, 1604, 2210, 2211, 100, 0, 10000, nullptr, 0},
      {"2011 with 3771 zero", CheckUpplupnaSocAvg2011Ledger, 124, 1860, 3770, 3771, 700, -1, 70000, nullptr, 0},
      {"2011 with 3771 = 500 compared as -500", CheckUpplupnaSocAvg2011Ledger, 124, 1860, 3770, 3771, 700, 500,
       -50000, nullptr, 0},
      {"2011 with 3771 = 500 against 700", CheckUpplupnaSocAvg2011Ledger, 124, 1860, 3770, 3771, 700, 500, 70000,
       "B3 Kundfordringar: Differens på konto 2731: 1\xA0" "200,00", 61562},
      {"2011b with 6071", CheckUpplupnaSocAvg2011bLedger, 125, 1860, 6070, 6071, 0, 300, -30000, nullptr, 0},
      {"property: opposite signs agree", CheckPropertyCollectionLedger, 126, 22290, 22300, 22301, 1000, 0, -100000,
       nullptr, 0},
      {"property: equal signs differ", CheckPropertyCollectionLedger, 126, 22290, 22300, 22301, 1000, 0, 100000,
       "B3 Kundfordringar: Differens på konto 2731: 2\xA0" "000,00", 61579},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Account 2731 is reused and takes this case's balance in place of the one before.
    Ledger(2731, c.ledgerOre);
    CCheckTestForm form(c.formType, 3, {c.accountField}, {c.valueField, c.secondField});
    form.SetAmount(c.valueField, c.value);
    // The second field has three states: 0 in the table leaves it empty, a positive number is
    // typed as it is, and -1 types a zero. The typed zero shows that the first field still counts
    // then.
    if (c.second > 0) form.SetAmount(c.secondField, c.second);
    if (c.second < 0) form.SetAmount(c.secondField, 0);
    CCheckList list;
    EXPECT_TRUE(c.routine(&list, &form));
    // The amounts are already filled in at this point, so it is the empty account field that keeps
    // the check silent.
    EXPECT_TRUE(list.IsEmpty()) << "no account typed";
    form.SetAccount(c.accountField, 2731);
    EXPECT_TRUE(c.routine(&list, &form));
    // A null list or a null form returns true and adds nothing, so the count below comes from the
    // one full call above.
    EXPECT_TRUE(c.routine(nullptr, &form));
    EXPECT_TRUE(c.routine(&list, nullptr));
    ASSERT_EQ(list.GetCount(), c.reference ? 1 : 0);
    if (!c.reference) continue;
    const CBilageCheck& check = Finding(list);
    EXPECT_EQ(check.id, 38);
    EXPECT_EQ(check.text, "\tDifferens mellan bilaga och saldo enligt huvudbok.");
    EXPECT_EQ(std::string(check.reference.c_str()), c.reference);
    EXPECT_EQ(check.helpTextId, c.helpTextId);
    EXPECT_EQ(check.chainKey, c.helpTextId == 61579 ? 28 : 23);
    EXPECT_EQ(check.formType, c.formType);
    EXPECT_EQ(check.formIndex, 0) << "the first form of the type";
    EXPECT_EQ(check.fieldId, 0);
  }
}
