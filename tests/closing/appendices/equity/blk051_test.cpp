// The changes in equity on the bench: opening values from last year, the movements summed to the year end, the
// summary from the ledger, the new year, its page and its values through the closing file.

#include "closing/appendices/equity/blk051.h"
#include "tests/closing/appendices/equity/equitybench.h"

namespace {

// Checks a form that carries equity from last year's closing balance to this year's. Typing an
// account number fetches that account's balances, typed movements add to their column's closing
// value, and a summary further down gathers the accounts. Each test creates its own form over the
// accounts that SetUp put in the chart, types into it and compares the shown texts.
class Blk051Test : public EquityBench {
 protected:
  void SetUp() override {
    EquityBench::SetUp();
    // Credit balances are negative here and positive on the form: -120000 shows as 120 000,00. The
    // last amount is last year's balance, which becomes the opening value; 2099 has none.
    AddAccount(2081, "Aktiekapital", "-120000", "-100000");
    AddAccount(2091, "Balanserad vinst", "-60000", "-50000");
    AddAccount(2099, "Årets resultat", "-10000");
  }
};

TEST_F(Blk051Test, TheShareCapitalAccountOpensAtLastYearsBalanceAndJoinsTheSummary) {
  auto& form = CreateEquityForm<CBlk051>(kBlk051Type);
  ASSERT_TRUE(Type(form, 1000, "2081"));
  ExpectShown(form, {{1050, "100 000,00"}, {1380, "2081"}, {1390, "120 000,00"}, {1400, "100 000,00"},
                     {1330, "100 000,00"}, {1510, "120 000,00"}, {1720, "120 000,00"}, {1730, "100 000,00"}});
  ASSERT_TRUE(Type(form, 1110, "20000"));
  EXPECT_EQ(Read(form, 1330), "120 000,00");
  ASSERT_TRUE(Type(form, 1120, "150"));
  EXPECT_EQ(Read(form, 1330), "120 000,00") << "the issue percentage is no amount of the table";
  ASSERT_TRUE(Type(form, 1390, "1"));
  EXPECT_EQ(Read(form, 1390), "120 000,00") << "a typed balance is replaced at once";
  ASSERT_TRUE(Type(form, 1650, "2099"));
  ExpectShown(form, {{1660, "10 000,00"}, {1690, "10 000,00"}, {1720, "130 000,00"}});
  // The year's result row shows its account nowhere.
  for (const int id : {1000, 1380, 1650, 1390}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{2081, 2081}));
}

TEST_F(Blk051Test, ABonusIssueMovesEquityBetweenColumnsAndKeepsItsTotal) {
  auto& form = CreateEquityForm<CBlk051>(kBlk051Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2081"}, {1040, "2091"}}));
  ExpectShown(form, {{1330, "100 000,00"}, {1370, "50 000,00"}});
  // One column gains what the other loses: 100 000 + 20 000 = 120 000 and 50 000 - 20 000 = 30
  // 000, so the two still make 150 000.
  ASSERT_TRUE(TypeAll(form, {{1150, "20000"}, {1190, "-20000"}}));
  ExpectShown(form, {{1330, "120 000,00"}, {1370, "30 000,00"}, {1340, "0,00"}});
}

TEST_F(Blk051Test, ANewYearKeepsTheMovementsAndFetchesTheOpeningValuesAgain) {
  auto& form = CreateEquityForm<CBlk051>(kBlk051Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2081"}, {1110, "20000"}, {1260, "-5000"}}));
  // This year's 120 000 on 2081 becomes the opening value, and the kept 20 000 brings 1330 to 140
  // 000. The -5 000 in 1260 belongs to another column.
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(form, {{1050, "120 000,00"}, {1110, "20 000,00"}, {1260, "-5 000,00"}, {1330, "140 000,00"},
                     {1400, "120 000,00"}});
}

TEST_F(Blk051Test, ItsValuesComeBackFromTheClosingFileAndItsPagePrints) {
  auto& form = CreateEquityForm<CBlk051>(kBlk051Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2081"}, {1120, "125"}, {1130, "30000"}, {1320, "8000,25"}, {1620, "2091"}}));
  const CFormPagePicture page(form, 1, "blk051_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1000, 1050, 1330, 1380, 1390, 1720})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk051_page1.pdf"));
  PutInTree(form, "B8");
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{}) << "the form has no checks of its own";
  ReopenClosing();
  // Looked up again by type, since the values must come from the form loaded from the file. 1330
  // is 100 000 + 30 000; the percentage in 1120 stays out.
  CBlkData* read = First(kBlk051Type);
  ASSERT_NE(dynamic_cast<CBlk051*>(read), nullptr);
  ExpectShown(*read, {{1000, "2081"}, {1120, "125,00"}, {1130, "30 000,00"}, {1320, "8 000,25"},
                      {1330, "130 000,00"}, {1620, "2091"}, {1630, "60 000,00"}});
}

}  // namespace
