// The chart, mapping and template checks: one table per routine, from a small chart and small templates built
// row by row, with the findings read back as their references in list order, chains followed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/templatechecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"

namespace {

// The name goes in unescaped, so it must hold no markup characters. An empty name gives a base
// account that exists but has no name.
std::string TemplateChecksBaseAccount(int number, const char* name) {
  return "<Account><Id>" + std::to_string(number) + "</Id><Name>" + name + "</Name></Account>\r\n";
}

// The closing and the mapping are members and so are new for each test, but the accounts go into
// the chart behind GetKontoHanterare, which outlives a test. It is therefore emptied in TearDown,
// or the next test would find these accounts and their balances.
class TemplateChecksTest : public ClosingTest {
 protected:
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // Calling it again for the same number overwrites the account rather than adding a second one.
  // The chart is sorted after each call, so a test may add accounts in any order, and the account
  // pointer is not used once the sort has run.
  static void AddAccount(int number, const char* name, int base, int balance = 0, int previous = 0) {
    CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
    account->name = name;
    account->baseAccount = base;
    account->bookedBalance = CNum2(CNum(balance));
    account->previousYearBalance = CNum2(CNum(previous));
    GetKontoHanterare().SortAccounts();
  }
  static void Fill(CBrRrTreeNodePtrList& tree, const std::vector<CStatementRowSpec>& rows) {
    FillStatementRows(tree, rows, true);
  }
  // Every finding's reference in list order, chained ones after their head.
  static std::vector<std::string> References(const CCheckList& list) {
    std::vector<std::string> references;
    for (int i = 0; i < list.GetCount(); ++i)
      for (const CCheck* check = list.GetAt(i); check; check = check->GetNext())
        references.push_back(std::string(check->GetReference()));
    return references;
  }
  using Refs = std::vector<std::string>;
  // A main appendix with its form, referring to the statement row of that id; null when the form was not made.
  static CBilageNodeInfo* AddMainAppendix(const char* text, int rowKey) {
    RegisterClosingForms();
    auto node = std::make_unique<CBilageNodeInfo>();
    node->level = 1;
    node->formType = kMainAppendixType;
    node->text = text;
    node->AddRowKey(rowKey);
    // The tree list takes over the node, and what is returned is a plain pointer that the caller
    // must not delete.
    auto* appendix = static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(node)));
    // A negative result means that no form was made, and the null that follows stops the calling
    // test at its ASSERT_NE.
    return CreateBilagaForNode(*appendix) >= 0 ? appendix : nullptr;
  }

  CBokfData closing;
  CScratchMappingClosing mapping;
};

}  // namespace

// Accounts such as 1510 need a base account from 1000 to 2999 and accounts such as 3010 one from
// 3000 to 8999, with the cases placed at the edges: 2999 against 3010, 8999 against 9000. Accounts
// outside both classes, 500 and 9100, are consistent with a base account of either statement. The
// six-digit numbers come out as their first four digits would: 151012 with 3010 is refused, 301012
// with 3010 is accepted.
TEST(TemplateChecks, BaseAccountsOfTheOtherStatementAreInconsistent) {
  const struct {
    int account;
    int base;
    bool consistent;
  } cases[] = {
      {1510, 1930, true}, {1510, 2999, true},  {1510, 3010, false}, {1510, 999, false}, {1510, 0, false},
      {3010, 3000, true}, {3010, 8999, true},  {3010, 2999, false}, {3010, 9000, false}, {3010, 9999, false},
      {9100, 1000, true}, {500, 3000, true},   {151012, 3010, false}, {301012, 3010, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsBaseAccountClassConsistent(c.account, c.base), c.consistent) << c.account << " " << c.base;
}

TEST(TemplateChecks, AccountIntervalTextsAreCheckedItemByItem) {
  // Spaces around an item are allowed, but an empty item is refused wherever it stands, and an
  // empty text as a whole is valid. The bounds are exclusive, so 9998 passes and 0999 and 9999 do
  // not. Which message comes depends on the item's length too: 999 and 1510-1599 get the one with
  // the example, while 1510--1599, as long as a well-formed interval, gets the short one.
  const struct {
    const char* text;
    bool valid;
    const char* message;
  } cases[] = {
      {"", true, ""},
      {"1510..1599, 1610", true, ""},
      {" 1510 , 1999..2000 ", true, ""},
      {"1510,,1610", false, "Felaktigt (tomt) konto eller kontointervall (1510,,1610)."},
      {", 1510", false, "Felaktigt (tomt) konto eller kontointervall (, 1510)."},
      {"1510 ,", false, "Felaktigt (tomt) konto eller kontointervall (1510 ,)."},
      {"999", false,
       "Felaktigt kontointervall (999).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"},
      {"0999", false, "Felaktigt konto (0999)"},
      {"9999", false, "Felaktigt konto (9999)"},
      {"9998", true, ""},
      {"1600..1510", false, "Felaktigt kontointervall (1600 är större än 1510)"},
      {"1510-1599", false,
       "Felaktigt kontointervall (1510-1599).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"},
      {"1510--1599", false, "Felaktigt kontointervall (1510--1599)"},
      {"0999..1599", false, "Felaktiga konton i kontointervall (0999..1599)"},
      {"1510..9999", false, "Felaktiga konton i kontointervall (1510..9999)"},
  };
  for (const auto& c : cases) {
    // Starts out filled, so that a valid text has to clear the message and not merely leave it
    // alone.
    CString message = "left over";
    EXPECT_EQ(ValidateAccountRangeText(true, c.text, message), c.valid) << c.text;
    EXPECT_EQ(std::string(message), c.message) << c.text;
  }
  // With false as the first argument the same fault gives a longer text with a blank line in it.
  // With true, as in the table above, the parts follow each other without line breaks.
  CString message;
  EXPECT_FALSE(ValidateAccountRangeText(false, "999", message));
  EXPECT_EQ(std::string(message),
            "Felaktigt kontointervall (999).\n\nAnge ett eller flera konton eller kontointervall med kommatecken "
            "mellan, t ex 1010..1079,1085,1090..1099");
}

// Only the first two accounts are wrong: 1510 points into the income statement and 3010 at 9999,
// which is past its class. 9100 and 500 belong to neither class. 1940 has base account 0, which
// IsBaseAccountClassConsistent would refuse, so the check has to pass over accounts without a base
// account itself. Those are the concern of CheckAccountsWithoutBaseAccount.
TEST_F(TemplateChecksTest, AccountsMappedToTheOtherStatementAreFound) {
  AddAccount(1510, "Kundfordringar", 3010);
  AddAccount(3010, "Försäljning", 9999);
  AddAccount(9100, "Internt", 1000);
  AddAccount(500, "Gammalt", 3000);
  AddAccount(1930, "Bank", 1930);
  AddAccount(1940, "Placering", 0);
  CCheckList list;
  EXPECT_TRUE(CheckWronglyMappedAccounts(list));
  EXPECT_EQ(References(list), (Refs{"1510 Kundfordringar kopplat mot baskonto 3010",
                                    "3010 Försäljning kopplat mot baskonto 9999"}));
  // The second finding hangs from the first, so the count is 1 although two references were read.
  // An ASSERT is needed, because entry 0 is dereferenced below.
  ASSERT_EQ(list.GetCount(), 1) << "one chain";
  const CCheck* first = list.GetAt(0);
  EXPECT_EQ(std::string(first->GetText()), "\tKonton som är felkopplade");
  EXPECT_EQ(first->kind, kCheckError);
  EXPECT_EQ(first->id, 9);
  EXPECT_EQ(first->helpTextId, 61180);
  EXPECT_EQ(first->chainKey, 12);
  EXPECT_NE(dynamic_cast<const CKopplingsCheck*>(first), nullptr);
}

// A base account counts only if the mapping table has it with a name. That gives three ways to
// fail: none at all (1931), a number that the table lacks (1932) and one whose name is empty
// (1933). The balance may be negative, or be last year's alone as for 1935. 1934 has no balance
// and 800 lies below the chart, so neither is reported.
TEST_F(TemplateChecksTest, AccountsWithBalancesNeedABaseAccountWithAName) {
  mapping.table.ParseBaseAccounts(CScratchMappingClosing::AccountList(TemplateChecksBaseAccount(1930, "Bank") +
                                                                     TemplateChecksBaseAccount(2440, "")));
  AddAccount(1930, "Bank", 1930, 100);
  AddAccount(1931, "Utan baskonto", 0, 100);
  AddAccount(1932, "Okänt baskonto", 1234, 100);
  AddAccount(1933, "Namnlöst baskonto", 2440, -5);
  AddAccount(1934, "Utan saldo", 0);
  AddAccount(1935, "Bara i fjol", 0, 0, 7);
  AddAccount(800, "Under kontoplanen", 0, 100);
  CCheckList list;
  EXPECT_TRUE(CheckAccountsWithoutBaseAccount(list));
  EXPECT_EQ(References(list), (Refs{"1931 Utan baskonto", "1932 Okänt baskonto", "1933 Namnlöst baskonto",
                                    "1935 Bara i fjol"}));
  EXPECT_EQ(std::string(list.GetAt(0)->GetText()), "\tKonton med saldon som inte är kopplade till något baskonto");
  EXPECT_EQ(list.GetAt(0)->id, 7);
  EXPECT_EQ(list.GetAt(0)->chainKey, 3);
  EXPECT_EQ(list.GetAt(0)->helpTextId, 61152);
}

// 1930 stands twice in the balance sheet without a filter and is found whenever that statement is
// checked. 2440 stands once in each statement, so it is found only when both are checked in the
// same call: the rows seen are compared across the two trees. With the income statement alone
// there is just one row and nothing to report.
TEST_F(TemplateChecksTest, AnAccountPlacedTwiceWithTheSameSignFilterIsFound) {
  Fill(closing.brTree, {{kTemplateRowHeading, 1, "Kassa", "1900..1999"},
                        {kTemplateRowAccount, 2, "1930 Bank"},
                        {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterDebit},
                        {kTemplateRowHeading, 1, "Bank", "1930"},
                        {kTemplateRowAccount, 2, "1930 Bank"},
                        {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterCredit},
                        {kTemplateRowAccount, 2, "1630 Skattekonto", "", kSignFilterCredit},
                        {kTemplateRowAccount, 2, "2440 Leverantörer"}});
  Fill(closing.rrTree, {{kTemplateRowHeading, 1, "Intäkter", "3000..3999"},
                        {kTemplateRowAccount, 2, "2440 Leverantörer"}});
  const struct {
    bool balanceSheet;
    bool incomeStatement;
    std::vector<std::string> references;
  } cases[] = {
      {true, true,
       {"\tKonto 1930 finns mer än en gång i Balans-/Resultaträkningsmallen!",
        "\tKonto 2440 finns mer än en gång i Balans-/Resultaträkningsmallen!"}},
      {true, false, {"\tKonto 1930 finns mer än en gång i Balans-/Resultaträkningsmallen!"}},
      {false, true, {}},
  };
  for (const auto& c : cases) {
    CCheckList list;
    EXPECT_TRUE(CheckAccountsTwiceInTemplates(list, c.balanceSheet, c.incomeStatement));
    EXPECT_EQ(References(list), c.references) << c.balanceSheet << c.incomeStatement;
    // The case with only the income statement expects no findings, and GetAt(0) below needs an
    // entry.
    if (list.IsEmpty()) continue;
    EXPECT_EQ(list.GetAt(0)->id, 6);
    EXPECT_EQ(list.GetAt(0)->chainKey, 10);
    EXPECT_NE(dynamic_cast<const CBrRrCheck*>(list.GetAt(0)), nullptr);
  }
}

// An account counts as placed only when an account row names it. 1940 lies inside Kassa's
// 1900..1999 but has no row of its own, so it is reported, and so is 3010, through last year's
// balance of -50. 1950 has no balance, 1960 has no base account and 800 lies below the chart, so
// these are left out.
TEST_F(TemplateChecksTest, AccountsWithBalancesThatNoRowHoldsAreFound) {
  AddAccount(1930, "Bank", 1930, 100);
  AddAccount(1940, "Placering", 1940, 100);
  AddAccount(1950, "Tom", 1950);
  AddAccount(1960, "Okopplad", 0, 100);
  AddAccount(3010, "Försäljning", 3010, 0, -50);
  AddAccount(800, "Under kontoplanen", 1930, 100);
  Fill(closing.brTree, {{kTemplateRowHeading, 1, "Kassa", "1900..1999"}, {kTemplateRowAccount, 2, "1930 Bank"}});
  Fill(closing.rrTree, {{kTemplateRowHeading, 1, "Intäkter", "3000..3999"}});
  CCheckList list;
  EXPECT_TRUE(CheckAccountsMissingInTemplate(list));
  EXPECT_EQ(References(list), (Refs{"1940 Placering", "3010 Försäljning"}));
  EXPECT_EQ(std::string(list.GetAt(0)->GetText()), "\tKonton med saldon som saknas i Balans-/Resultaträkningsmallen");
  EXPECT_EQ(list.GetAt(0)->id, 8);
  EXPECT_EQ(list.GetAt(0)->chainKey, 4);
}

TEST_F(TemplateChecksTest, AHeadingWithAccountsAndSubHeadingsDirectlyBelowIsFound) {
  // Blandad has both accounts and the heading Under one level below it, and gives one finding
  // although it holds two accounts. Ren has only headings directly below it, since 1510 belongs to
  // Del a level further down, and so it is not mixed. The line break in the heading's text must
  // come out as one space in the reference.
  const std::vector<CStatementRowSpec> rows = {
      {kTemplateRowTopHeading, 0, "TILLGÅNGAR"},
      {kTemplateRowHeading, 1, "Blandad\r\nrubrik", "1900..1999"},
      {kTemplateRowAccount, 2, "1930 Bank"},
      {kTemplateRowAccount, 2, "1940 Placering"},
      {kTemplateRowHeading, 2, "Under", "1950"},
      {kTemplateRowSum, 2, "Summa"},
      {kTemplateRowHeading, 1, "Ren", ""},
      {kTemplateRowHeading, 2, "Del", "1510"},
      {kTemplateRowAccount, 3, "1510 Kund"},
      {kTemplateRowHeading, 2, "Del 2", "1520"},
  };
  Fill(closing.brTree, rows);
  Fill(closing.rrTree, rows);
  const struct {
    bool balanceSheet;
    bool incomeStatement;
    std::vector<int32_t> ids;
  } cases[] = {{true, false, {11}}, {false, true, {37}}, {true, true, {11, 37}}};
  for (const auto& c : cases) {
    CCheckList list;
    EXPECT_TRUE(CheckTemplateLevels(list, c.balanceSheet, c.incomeStatement));
    std::vector<int32_t> ids;
    // Looks at the list entries alone, without following chains. That is enough because the two
    // statements use different chain keys, 13 and 22, so that each finding is an entry of its own
    // when both are checked.
    for (int i = 0; i < list.GetCount(); ++i) {
      ids.push_back(list.GetAt(i)->id);
      EXPECT_EQ(std::string(list.GetAt(i)->GetReference()), "Blandad rubrik");
      EXPECT_EQ(list.GetAt(i)->chainKey, list.GetAt(i)->id == 11 ? 13 : 22);
      EXPECT_EQ(list.GetAt(i)->helpTextId, 60238);
    }
    EXPECT_EQ(ids, c.ids);
  }
}

// Bank comes after the faulty Fordringar and the sound Kassa, which shows that the check goes on
// past a fault. TILLGÅNGAR has the same malformed text as Fordringar, but it is a top heading and
// its intervals are not checked.
TEST_F(TemplateChecksTest, HeadingsWithMalformedIntervalsAreFoundAndTheRestStillChecked) {
  Fill(closing.brTree, {{kTemplateRowTopHeading, 0, "TILLGÅNGAR", "1510-1599"},
                        {kTemplateRowHeading, 1, "Fordringar", "1510-1599"},
                        {kTemplateRowHeading, 1, "Kassa", "1900..1999"},
                        {kTemplateRowHeading, 1, "Bank", "1600..1510"}});
  Fill(closing.rrTree, {{kTemplateRowHeading, 1, "Intäkter", "3000,,3999"}});
  CCheckList list;
  EXPECT_TRUE(CheckTemplateRanges(list, true, false));
  // Each reference is a tab, the row's text, a space and the message that ValidateAccountRangeText
  // gives when its first argument is true.
  EXPECT_EQ(References(list),
            (Refs{"\tFordringar Felaktigt kontointervall (1510-1599).Ange konton med kommatecken mellan, t ex "
                  "1010..1079,1085,1090..1099",
                  "\tBank Felaktigt kontointervall (1600 är större än 1510)"}));
  EXPECT_EQ(list.GetAt(0)->id, 12);
  EXPECT_EQ(list.GetAt(0)->chainKey, 14);
  // A new list, so that only the income statement's fault is in it. The balance sheet's two faults
  // are still in the template and must not appear.
  CCheckList income;
  CheckTemplateRanges(income, false, true);
  EXPECT_EQ(References(income), (Refs{"\tIntäkter Felaktigt (tomt) konto eller kontointervall (3000,,3999)."}));
}

// Row 21 is reported once, whichever of its three accounts has a balance, and last year's 30 on
// 1930 counts as well. Row 22 has no balance, row 23 has only a balance that its filter shuts out,
// and row 24 has a balance but also an appendix.
TEST_F(TemplateChecksTest, BalanceRowsWithBalancesNeedAMainAppendix) {
  AddAccount(1910, "Kassa", 1910, 10);
  AddAccount(1920, "Plusgiro", 1920, 20);
  AddAccount(1930, "Bank", 1930, 0, 30);
  AddAccount(1510, "Kund", 1510);
  AddAccount(2440, "Leverantörer", 2440, 100);  // a debit balance on a row that takes only credit balances
  AddAccount(1630, "Skattekonto", 1630, 40);
  Fill(closing.brTree, {{kTemplateRowHeading, 1, "Kassa och bank", "1900..1999", 0, 21},
                        {kTemplateRowAccount, 2, "1910 Kassa"},
                        {kTemplateRowAccount, 2, "1920 Plusgiro"},
                        {kTemplateRowAccount, 2, "1930 Bank"},
                        {kTemplateRowHeading, 1, "Kunder", "1510", 0, 22},
                        {kTemplateRowAccount, 2, "1510 Kund"},
                        {kTemplateRowHeading, 1, "Leverantörer", "2440", 0, 23},
                        {kTemplateRowAccount, 2, "2440 Leverantörer", "", kSignFilterCredit},
                        {kTemplateRowHeading, 1, "Skattekonto", "1630", 0, 24},
                        {kTemplateRowAccount, 2, "1630 Skattekonto"}});
  CBilageNodeInfo* appendix = AddMainAppendix("Skattekonto", 24);
  ASSERT_NE(appendix, nullptr);
  // Establishes that row 24 has an appendix when none is to be skipped, so that its absence from
  // the findings below can be put down to that appendix.
  ASSERT_NE(FindMainAppendixForRow(24, nullptr), nullptr);
  EXPECT_EQ(FindMainAppendixForRow(24, appendix->GetForm()), nullptr) << "the appendix to skip";
  CCheckList list;
  EXPECT_TRUE(CheckBrRowsWithoutMainAppendix(list));
  EXPECT_EQ(References(list), (Refs{"'Kassa och bank'"}));
  const auto* check = dynamic_cast<const CMDICheck*>(list.GetAt(0));
  // The command id is read through the derived type, so the test stops here if the finding is of
  // another type.
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->commandId, kCmdAppendixList);
  EXPECT_EQ(check->kind, kCheckWarning);
  EXPECT_EQ(check->id, 13);
  EXPECT_EQ(check->chainKey, 6);
  EXPECT_EQ(check->helpTextId, 61153);
}

// Only Nettoomsättning, with -500 and -100, lacks an appendix that it needs. Öresutjämning has no
// balance, Varuinköp has an appendix, Lokalkostnader filters its balance away and Övriga kostnader
// has no account rows at all.
TEST_F(TemplateChecksTest, IncomeRowsWithBalancesNeedAMainAppendixOnceBuilt) {
  AddAccount(3010, "Försäljning", 3010, -500);
  AddAccount(3011, "Försäljning export", 3010, -100);
  AddAccount(3740, "Öresutjämning", 3740);
  AddAccount(4010, "Inköp", 4010, 0, 200);  // last year's balance alone calls for an appendix
  AddAccount(5010, "Lokalhyra", 5010, -300);  // a credit balance on a row that takes only debit balances
  Fill(closing.rrTree, {{kTemplateRowHeading, 1, "Nettoomsättning", "3000..3799", 0, 31},
                        {kTemplateRowAccount, 2, "3010 Försäljning"},
                        {kTemplateRowAccount, 2, "3011 Försäljning export"},
                        {kTemplateRowHeading, 1, "Öresutjämning", "3740", 0, 32},
                        {kTemplateRowAccount, 2, "3740 Öresutjämning"},
                        {kTemplateRowHeading, 1, "Varuinköp", "4000..4999", 0, 33},
                        {kTemplateRowAccount, 2, "4010 Inköp"},
                        {kTemplateRowHeading, 1, "Lokalkostnader", "5000..5099", 0, 34},
                        {kTemplateRowAccount, 2, "5010 Lokalhyra", "", kSignFilterDebit},
                        {kTemplateRowHeading, 1, "Övriga kostnader", "6000..6999", 0, 35}});
  ASSERT_NE(AddMainAppendix("Varuinköp", 33), nullptr);
  // With this at 0 the check succeeds without findings, although row 31 already lacks its
  // appendix. Nothing but this value changes before the second call, so it alone makes the
  // difference.
  closing.rowAppendixNodesBuilt = 0;
  CCheckList before;
  EXPECT_TRUE(CheckRrRowsWithoutMainAppendix(before));
  EXPECT_EQ(before.GetCount(), 0) << "no main appendices built for the income statement yet";
  closing.rowAppendixNodesBuilt = 1;
  CCheckList list;
  EXPECT_TRUE(CheckRrRowsWithoutMainAppendix(list));
  EXPECT_EQ(References(list), (Refs{"'Nettoomsättning'"}));
  const auto* check = dynamic_cast<const CMDICheck*>(list.GetAt(0));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(std::string(check->GetText()), "\tResultaträkningsrader med saldon som ej finns på någon huvudbilaga");
  EXPECT_EQ(check->commandId, kCmdAppendixList);
  EXPECT_EQ(check->kind, kCheckWarning);
  EXPECT_EQ(check->id, 14);
  // The same key as the balance sheet's check uses, so it is the id, 14 here and 13 there, that
  // tells the two findings apart.
  EXPECT_EQ(check->chainKey, 6);
  EXPECT_EQ(check->helpTextId, 61137);
  // The balance sheet's tree is left empty in this test, so its check must find nothing even
  // though the chart is full of accounts with balances.
  CCheckList balanceSheet;
  CheckBrRowsWithoutMainAppendix(balanceSheet);
  EXPECT_EQ(balanceSheet.GetCount(), 0) << "the balance sheet's rows are not the income statement's";
}
