// The fixed-asset roll-forward on the bench: its sums, the opening values from last year's balances, the totals of
// its child forms, the proposal against the ledger, its findings in the closing check, the new year, its page and
// its values through the closing file.

#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk016.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/appendices/bench/recordingform.h"

namespace {

// Drives CBlk016 by typing into its numbered fields and reading the results back as formatted
// text, so the sums, the ledger lookups and the effects on other forms are tested through one
// path. SetUp registers the form types and puts three accounts in the chart, and their balances
// explain many of the expected numbers. Order matters when a test types: naming an account fills
// the opening field that belongs to it, so a test that wants its own opening value types that
// value after the account. Later tests take such a form through child forms, the proposal, the
// closing check, a new year and saved records.
class Blk016Test : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterAssetForms();
    AddChart();
  }
  // The two amounts are this year's balance and last year's: 1220 stands at 1300 and opened at
  // 1000, so naming it puts 1 000,00 in field 1025. Credit balances are negative, so 1229 holds
  // -400 where the form shows 400,00. The proposal test calls this again to put back an account it
  // removed.
  void AddChart() {
    AddAccount(1220, "Inventarier", "1300", "1000");
    AddAccount(1229, "Ack avskrivningar inventarier", "-400", "-400");
    AddAccount(7832, "Avskrivningar inventarier", "120");
  }
  // A form with its three accounts typed: 1025 and 1060 come from last year's balances.
  CBlk016& FormWithAccounts() {
    CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
    // EXPECT is used here because a fatal ASSERT returns without a value, which a function
    // returning a reference cannot do.
    EXPECT_TRUE(Type(form, CBlk016::kAssetAccount, "1220"));
    EXPECT_TRUE(Type(form, CBlk016::kDepreciationAccount, "1229"));
    EXPECT_TRUE(Type(form, CBlk016::kCostAccount, "7832"));
    return form;
  }
};

// In the depreciation case 1045 = 100 + 50 = 150 and 1050 = 1000 + 200 - 150 = 1050. Then 1090 =
// 30 + 20 = 50, 1110 = 400 - 50 + 120 = 470 and 1120 = 1050 - 470 = 580. No account is named, so
// the opening values are the typed ones.
TEST_F(Blk016Test, TheYearsValuesRollForwardToThePlannedBookValue) {
  const struct Case {
    const char* label;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<std::pair<int, const char*>> shown;
  } cases[] = {
      {"acquisition values",
       {{1025, "1000"}, {1030, "200"}, {1035, "100"}, {1040, "50"}},
       {{1045, "150,00"}, {1050, "1 050,00"}, {1120, "1 050,00"}}},
      {"depreciation",
       {{1025, "1000"}, {1030, "200"}, {1035, "100"}, {1040, "50"}, {1060, "400"}, {1070, "30"}, {1080, "20"},
        {1100, "120"}},
       {{1090, "50,00"}, {1110, "470,00"}, {1050, "1 050,00"}, {1120, "580,00"}}},
      {"empty inputs count as zero", {{1025, "1000"}}, {{1050, "1 000,00"}, {1120, "1 000,00"}, {1045, "0,00"}}},
  };
  for (const Case& c : cases) {
    // A new form for each case keeps the values typed in one case out of the sums of the next.
    CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
    for (const auto& [id, text] : c.typed) ASSERT_TRUE(Type(form, id, text)) << c.label;
    for (const auto& [id, text] : c.shown) EXPECT_EQ(Read(form, id), text) << c.label << ", field " << id;
    EXPECT_EQ(form.GetTotal(0), CNum2()) << "the form gives no appendix total";
  }
}

// The lookup runs when the account is typed, not at each calculation: 777 gives way to the
// ledger's 1000, but a later 900 survives even when the other account is typed after it. The book
// value then is 900 - 400 = 500.
TEST_F(Blk016Test, AnAccountTypedIn1000OverwritesTheTypedOpeningValue) {
  CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
  ASSERT_TRUE(Type(form, CBlk016::kOpeningValues, "777"));
  ASSERT_TRUE(Type(form, CBlk016::kAssetAccount, "1220"));
  EXPECT_EQ(Read(form, CBlk016::kOpeningValues), "1 000,00");
  ASSERT_TRUE(Type(form, CBlk016::kOpeningValues, "900"));
  EXPECT_EQ(Read(form, CBlk016::kOpeningValues), "900,00") << "typed after the account, the value stays";
  ASSERT_TRUE(Type(form, CBlk016::kDepreciationAccount, "1229"));
  EXPECT_EQ(Read(form, CBlk016::kOpeningDepreciation), "400,00") << "the credit balance shown positive";
  EXPECT_EQ(Read(form, CBlk016::kBookValue), "500,00");
}

TEST_F(Blk016Test, FocusOnAnAccountFieldShowsItsAccountInTheTraceWindow) {
  CBlk016& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk016::kSpareAccount2, "1220"));
  // Seven fields get the focus but five numbers are expected: 1025 and 1120 hold amounts and
  // report nothing. The empty account field 1010 reports 0, which shows that an empty field is
  // still passed on.
  for (const int id : {1000, 1005, 1010, 1015, 1020, 1025, 1120}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{1220, 1229, 0, 7832, 1220}));
}

TEST_F(Blk016Test, ItsWindowClosesAndEmptiesTheHeadersAccount) {
  CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
  // The header's account is filled and found enabled first, so that both the closing and the
  // emptying can be seen to come from OpenWindow.
  ASSERT_TRUE(Type(form, kFieldAccount, "1220"));
  EXPECT_TRUE(FieldEnabled(form, kFieldAccount));
  form.OpenWindow(0);
  EXPECT_FALSE(FieldEnabled(form, kFieldAccount)) << "the form names its accounts in its own fields";
  EXPECT_EQ(Read(form, kFieldAccount), "");
  EXPECT_TRUE(FieldStored(form, CBlk016::kSpareAccount1)) << "the unshown account fields are kept";
}

TEST_F(Blk016Test, AnAccountMissingFromTheChartIsAskedForAndEmptiedOnNo) {
  CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
  // The answer is set before the typing because the question comes up while the value is entered.
  // Type still returns true: the entry is accepted and the field is emptied by the answer, unlike
  // a refused edit.
  Answer(2);
  ASSERT_TRUE(Type(form, CBlk016::kCostAccount, "7839"));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Konto '7839' finns inte. Vill du välja/skapa ett konto i kontoplanen?"}));
  EXPECT_EQ(Read(form, CBlk016::kCostAccount), "");
}

// With 1000 + 300 the form ends at 1300, equal to 1220, and 280 + 120 = 400 agrees with 1229. A
// planned 150 makes the accumulated depreciation 430, so 1229 needs 30 more in credit and 7832
// goes from 120 to 150 with 30 in debit. If one of the three accounts is missing, no rows come at
// all, not even for the two that remain.
TEST_F(Blk016Test, TheProposalBringsTheThreeAccountsInLineWithTheForm) {
  const struct Case {
    const char* label;
    const char* planned;
    int32_t missing;  // an account the chart loses, 0 for none
    std::vector<std::string> rows;
  } cases[] = {
      {"the ledger agrees", "120", 0, {}},
      {"only the cost account differs", "150", 0, {"1229 K -30.00", "7832 D 30.00"}},
      {"the cost account is missing", "150", 7832, {}},
      {"the depreciation account is missing", "150", 1229, {}},
      {"the asset account is missing", "150", 1220, {}},
  };
  for (const Case& c : cases) {
    CBlk016& form = FormWithAccounts();
    ASSERT_TRUE(Type(form, CBlk016::kOpeningValues, "1000"));
    ASSERT_TRUE(Type(form, CBlk016::kPurchases, "300"));
    // Typed after the accounts, since naming 1229 has already put 400 in this field.
    ASSERT_TRUE(Type(form, CBlk016::kOpeningDepreciation, "280"));
    ASSERT_TRUE(Type(form, CBlk016::kPlannedDepreciation, c.planned));
    // The account is removed after the form has named it, so the proposal meets a number that the
    // chart no longer has.
    if (c.missing) GetKontoHanterare().RemoveAccount(c.missing);
    EXPECT_EQ(ProposalRows(form), c.rows) << c.label;
    // Restores the chart before the next round, where FormWithAccounts names all three accounts
    // again.
    AddChart();
  }
}

TEST_F(Blk016Test, OnlyTheCostAccountDifferingGivesOneRow) {
  CBlk016& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk016::kPurchases, "300"));
  ASSERT_TRUE(Type(form, CBlk016::kPlannedDepreciation, "120"));
  ASSERT_TRUE(Type(form, CBlk016::kOpeningDepreciation, "280"));
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{}) << "1050 = 1300, 1110 = 400, 1100 = 120";
  // The transaction lifts 7832 from 120 to 145 while the form still says 120, so the proposal
  // takes 25 back in credit. The other two accounts still agree and give no row.
  AddClosingTransaction(7832, "25");
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"7832 K -25.00"}))
      << "compared with the balance after closing transactions";
}

TEST_F(Blk016Test, ChildFormsFillTheirFieldsAndLeaveThemEmptyWhenDeleted) {
  // The child types must be known before CreateAs asks for them by number. As named locals they
  // live until the test ends.
  const CRecordingFormType purchases(30), sales(31), plan(35), planYear(62), planAsset(90);
  CBlk016& form = FormWithAccounts();
  auto& bought = CreateAs<CRecordingForm>(30);
  bought.totals[1030] = Amount("200");
  auto& sold = CreateAs<CRecordingForm>(31);
  // Each pair holds the sold part and the scrapped part: asking for 1035 fills 1035 and 1040, and
  // asking for 1070 fills 1070 and 1080. One question therefore serves two fields.
  sold.totals2[1035] = {Amount("100"), Amount("50")};
  sold.totals2[1070] = {Amount("30"), Amount("20")};
  Link(bought, form);
  Link(sold, form);
  EXPECT_EQ(Read(form, CBlk016::kPurchases), "200,00");
  EXPECT_EQ(Read(form, CBlk016::kSoldValues), "100,00");
  EXPECT_EQ(Read(form, CBlk016::kScrappedValues), "50,00");
  EXPECT_EQ(Read(form, CBlk016::kSoldDepreciation), "30,00");
  EXPECT_EQ(Read(form, CBlk016::kScrappedDepreciation), "20,00");
  EXPECT_EQ(Read(form, CBlk016::kClosingValues), "1 050,00");
  // One entry means that linking the second child did not make the form ask the first one again.
  EXPECT_EQ(bought.calls, (std::vector<std::string>{"total 29 1030"}));
  EXPECT_EQ(sold.calls, (std::vector<std::string>{"totals2 29 1035", "totals2 29 1070"}));
  // The earlier planned children stay linked while the next is added. The form takes the newest
  // child's totals in place of the old ones rather than adding them: 1100 goes from 120 to 130,
  // not to 250.
  for (const int type : {35, 62, 90}) {
    auto& planned = CreateAs<CRecordingForm>(type);
    planned.totals[1060] = Amount("400");
    planned.totals[1100] = Amount(type == 35 ? "120" : "130");
    Link(planned, form);
    EXPECT_EQ(Read(form, CBlk016::kOpeningDepreciation), "400,00") << type;
    EXPECT_EQ(Read(form, CBlk016::kPlannedDepreciation), type == 35 ? "120,00" : "130,00") << type;
    EXPECT_EQ(planned.calls, (std::vector<std::string>{"total 29 1060", "total 29 1100"})) << type;
  }
  // A changed child is asked again; a value typed into it is calculated in its field's group.
  bought.totals[1030] = Amount("250");
  // Clearing the log separates the typing from the question asked at linking. Typing alone then
  // shows a calculation in the child and no request for a total; the new 250 is read in the form
  // after Changed.
  bought.calls.clear();
  ASSERT_TRUE(Type(bought, kRecordingAmountField, "250"));
  EXPECT_EQ(bought.calls, (std::vector<std::string>{"calculate 7 1000"}));
  bought.Changed();
  EXPECT_EQ(Read(form, CBlk016::kPurchases), "250,00");
  Delete(sold);
  // After the delete the fields read 0,00, not an empty text, and their sum 1045 follows.
  EXPECT_EQ(Read(form, CBlk016::kSoldValues), "0,00");
  EXPECT_EQ(Read(form, CBlk016::kScrappedDepreciation), "0,00");
  EXPECT_EQ(Read(form, CBlk016::kValuesLeaving), "0,00");
}

// The opening values come from the ledger and not from the form's own closing values: the form
// ends at 1000 + 300 - 150 = 1150, yet the new year opens with the 1300 of account 1220. The
// year's movements are emptied and the account numbers stay.
TEST_F(Blk016Test, ANewYearTakesLastYearsBalancesAndKeepsTheAccounts) {
  CBlk016& form = FormWithAccounts();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {1030, "300"}, {1035, "100"}, {1040, "50"}, {1070, "30"}, {1080, "20"}, {1100, "120"}})
    ASSERT_TRUE(Type(form, id, text));
  // Closing transactions count in the balance carried over: -400 - 70 = -470, shown as 470,00. The
  // book value becomes 1300 - 470 = 830.
  AddClosingTransaction(1229, "-70");
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  EXPECT_EQ(Read(form, CBlk016::kAssetAccount), "1220");
  EXPECT_EQ(Read(form, CBlk016::kCostAccount), "7832");
  EXPECT_EQ(Read(form, CBlk016::kOpeningValues), "1 300,00");
  EXPECT_EQ(Read(form, CBlk016::kOpeningDepreciation), "470,00");
  for (const int emptied : {1030, 1035, 1040, 1070, 1080, 1100})
    EXPECT_EQ(Read(form, emptied), "") << emptied;
  EXPECT_EQ(Read(form, CBlk016::kBookValue), "830,00") << "1120 = 1025 - 1060";
}

TEST_F(Blk016Test, ALockedClosingAsksBeforeAnEditAndAReadOnlyOneRefusesIt) {
  CBlk016& form = CreateAs<CBlk016>(kBlk016Type);
  LockClosing();
  Answer(2);
  EXPECT_FALSE(Type(form, CBlk016::kOpeningValues, "1000"));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Fjolmaret är låst. Vill du låsa upp och börja ändra?"}));
  EXPECT_EQ(Read(form, CBlk016::kOpeningValues), "");
  // The lock is lifted before the closing is made read-only, so the second refusal cannot come
  // from the lock.
  closing.closingLocked = CInt(0);
  MakeReadOnly();
  EXPECT_FALSE(Type(form, CBlk016::kOpeningValues, "1000"));
  EXPECT_EQ(Read(form, CBlk016::kOpeningValues), "");
}

// Rows read as finding number, text and field. Finding 23 comes for 1000, 1005 and 1015 but not
// for the spare account fields. The signs differ by finding: 24 is the form less the ledger, 900 -
// 1000 = -100, while 21 is the ledger less the form, 1300 - 900 = 400.
TEST_F(Blk016Test, FindingsReachTheClosingCheck) {
  CBlk016& incomplete = CreateAs<CBlk016>(kBlk016Type);
  ASSERT_TRUE(Type(incomplete, CBlk016::kOpeningValues, "5"));
  PutInTree(incomplete, "B1");
  CBlk016& differing = FormWithAccounts();
  ASSERT_TRUE(Type(differing, CBlk016::kOpeningValues, "900"));
  PutInTree(differing, "B2");
  // The incomplete form names no accounts and opens with 5 against no balance; the other opens with 900 against
  // 1 000 and ends its acquisition values at 900 against the ledger's 1 300.
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{
                                    "23|B1 |1000",
                                    "23|B1 |1005",
                                    "23|B1 |1015",
                                    "24|B1 . Differens 5,00|1025",
                                    "24|B2 . Differens -100,00|1025",
                                    "21|B2 . Differens 400,00|0",
                                }));
}

TEST_F(Blk016Test, ItsValuesComeBackFromTheClosingFile) {
  CBlk016& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk016::kPurchases, "300"));
  ASSERT_TRUE(Type(form, CBlk016::kSpareAccount1, "1220"));
  ASSERT_TRUE(Type(form, CBlk016::kPlannedDepreciation, "120,50"));
  ReopenClosing();
  // The form is fetched anew after the reopening and not through the old reference, so the values
  // checked are those read from the file. The book value is 1300 - (400 + 120,50) = 779,50.
  CBlkData* read = First(kBlk016Type);
  ASSERT_NE(dynamic_cast<CBlk016*>(read), nullptr);
  EXPECT_EQ(Read(*read, CBlk016::kAssetAccount), "1220");
  EXPECT_EQ(Read(*read, CBlk016::kSpareAccount1), "1220");
  EXPECT_EQ(Read(*read, CBlk016::kPurchases), "300,00");
  EXPECT_EQ(Read(*read, CBlk016::kPlannedDepreciation), "120,50");
  EXPECT_EQ(Read(*read, CBlk016::kBookValue), "779,50");
}

// One record is written in the newest version and recast for each older one, and the live form
// serves as the answer. With 45,50 sold, 1050 is 1254,50 and 1120 is 854,50 in every round.
TEST_F(Blk016Test, ItsRecordIsReadFromOlderClosingFilesAlike) {
  CBlk016& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk016::kPurchases, "300"));
  ASSERT_TRUE(Type(form, CBlk016::kSoldValues, "45,50"));
  const std::string newest = SaveRecord(form);
  for (const int32_t version : {22, 23, 24, 62, 63, 100, 101, kNewestFileVersion}) {
    int loaded = 0;
    CBlkData& read = LoadRecord(kBlk016Type, RecordOfVersion(newest, version), version, loaded);
    EXPECT_EQ(loaded, 1) << version;
    // The sums are compared too, so the loaded form is calculated before it is read.
    read.Calculate(0, 0);
    for (const int id : {1000, 1005, 1015, 1025, 1030, 1035, 1050, 1120})
      EXPECT_EQ(Read(read, id), Read(form, id)) << "version " << version << ", field " << id;
  }
}

TEST_F(Blk016Test, ItsPageShowsTheRollForwardAndPrints) {
  CBlk016& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk016::kPurchases, "300"));
  ASSERT_TRUE(Type(form, CBlk016::kPlannedDepreciation, "120"));
  const CFormPagePicture page(form, 1, "blk016_page1.png");
  // The picture must exist before its pixels are counted, hence a fatal check. More than 20 dark
  // pixels in a field's rectangle shows that something is drawn there, not that the text is right.
  ASSERT_TRUE(page.Written());
  for (const int id : {CBlk016::kAssetAccount, CBlk016::kOpeningValues, CBlk016::kClosingValues,
                       CBlk016::kClosingDepreciation, CBlk016::kBookValue})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk016_page1.pdf"));
}

}  // namespace
