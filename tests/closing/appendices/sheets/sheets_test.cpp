// The fill-in sheets and period tables on the bench: what each computes and what it leaves alone, the new year,
// and for every form its pages drawn and printed, its values through the closing file and a closing check that
// finds nothing in it.

#include "closing/appendices/sheets/blk050.h"
#include "closing/appendices/sheets/blk066.h"
#include "closing/appendices/sheets/blk067.h"
#include "closing/appendices/sheets/blk068.h"
#include "closing/appendices/sheets/blk071.h"
#include "closing/appendices/sheets/blk102.h"
#include "closing/appendices/sheets/sheetforms.h"
#include "tests/closing/appendices/bench/appendixbench.h"

namespace {

// Drives the sheet forms by typing into fields by id and comparing the texts that the forms then
// show, which use a space between thousands and a decimal comma. Accounts and dates are set up
// first where a form takes values from them. ReopenClosing sends the forms through the closing
// file, and the tests then fetch them again with First; NewYear moves the forms already at hand to
// the next year.
class SheetsTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterSheetForms();
  }
  // Fields are typed in the listed order, and each can set off a calculation before the next one,
  // so the order is part of the test. The first refused field ends the list and leaves the later
  // ones untyped.
  static bool TypeAll(CBlkData& form, const std::vector<std::pair<int, const char*>>& typed) {
    for (const auto& [id, text] : typed)
      if (!Type(form, id, text)) return false;
    return true;
  }
  // A mismatch does not stop the loop, so one run reports all the wrong fields.
  static void ExpectShown(CBlkData& form, const std::vector<std::pair<int, const char*>>& shown) {
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << "field " << id;
  }
};

// --- 050 ---

TEST_F(SheetsTest, CashAndBankLeavesItsDifferencesEmptyAndItsAccountsPlainNumbers) {
  AddAccount(1910, "Kassa", "1500");
  auto& form = CreateAs<CBlk050>(kBlk050Type);
  // Account 1910 has a balance of 1500 in the ledger and 7777 is never added, so both a known and
  // an unknown account are tried. Neither may bring a text into the field beside it, 1020 and
  // 1100.
  ASSERT_TRUE(TypeAll(form, {{1000, "1200"}, {1010, "1910"}, {1030, "1500"}, {1080, "300"}, {1090, "7777"},
                             {1180, "50"}, {1240, "40"}, {1310, "9"}, {1370, "8"}}));
  for (const int id : CBlk050::kDifferenceIds) {
    EXPECT_EQ(Read(form, id), "") << "field " << id;
    EXPECT_FALSE(FieldEnabled(form, id)) << "field " << id;
  }
  ExpectShown(form, {{1010, "1910"}, {1020, ""}, {1090, "7777"}, {1100, ""}});
  EXPECT_TRUE(Asked().empty()) << "an account of no chart was not asked about";
  EXPECT_TRUE(ProposalRows(form).empty());
}

// --- 068 and 069 ---

TEST_F(SheetsTest, AnEnteredAccountBringsItsNameAndBalanceInEachListsOwnWay) {
  AddAccount(3010, "Försäljning", "-12345.60");
  AddAccount(8310, "Ränteintäkter", "-500");
  AddAccount(1930, "Bank", "1000.49");
  auto& whole = CreateAs<CBlk068>(kBlk068Type);
  auto& decimals = CreateAs<CBlk069>(kBlk069Type);
  struct Case {
    const char* account;
    const char* name;
    const char* wholeKronor;
    const char* twoDecimals;
  };
  // The two forms differ in sign as well as in decimals. The ledger's -12345.60 on 3010 is turned
  // positive by both and rounded to 12 346 by the first. The -500 on 8310 is turned by the first
  // form only, and the debit balance of 1930 keeps its sign in both.
  const Case cases[] = {
      {"3010", "Försäljning", "12 346", "12 345,60"},
      {"8310", "Ränteintäkter", "500", "-500,00"},
      {"1930", "Bank", "1 000", "1 000,49"},
  };
  for (int row = 0; row < 3; ++row) {
    const Case& c = cases[row];
    ASSERT_TRUE(Type(whole, 1000 + row, c.account));
    ASSERT_TRUE(Type(decimals, 1000 + row, c.account));
    EXPECT_EQ(Read(whole, 1100 + row), c.name);
    EXPECT_EQ(Read(whole, 1300 + row), c.wholeKronor) << c.account;
    EXPECT_EQ(Read(decimals, 1300 + row), c.twoDecimals) << c.account;
  }
  // The totals add the amounts as shown: 12 346 + 500 + 1 000 = 13 846, and 12 345,60 - 500,00 + 1
  // 000,49 = 12 846,09.
  EXPECT_EQ(Read(whole, 1400), "13 846");
  EXPECT_EQ(Read(decimals, 1400), "12 846,09");
}

TEST_F(SheetsTest, ATypedBalanceOutlivesARecalculationAndTheNewYearFillsTheRowsAgain) {
  AddAccount(1930, "Bank", "1000");
  auto& form = CreateAs<CBlk068>(kBlk068Type);
  // Three kinds of row: 1300 keeps the fetched 1 000, 1301 has the fetched amount typed over with
  // 250, and the third row has a name and an amount but no account. Together they give 1 255.
  ASSERT_TRUE(TypeAll(form, {{1000, "1930"}, {1001, "1930"}, {1301, "250"}, {1102, "Egen rad"}, {1302, "5"}}));
  EXPECT_EQ(Read(form, 1400), "1 255");
  // A direct recalculation must not fetch 1930's 1 000 over the typed 250, which would raise the
  // sum to 2 005.
  form.Calculate(0, 0);
  ExpectShown(form, {{1300, "1 000"}, {1301, "250"}, {1400, "1 255"}});
  ReopenClosing();
  // The form is looked up again after the reopening, and the earlier reference is not used past
  // this point.
  CBlkData& read = *First(kBlk068Type);
  ExpectShown(read, {{1301, "250"}, {1102, "Egen rad"}, {1400, "1 255"}});
  // The new year: 1930 starts with no booked balance, which both of its rows take over the typed one.
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  // The third row has no account to fetch from, so its name and amount are emptied, while the rows
  // with 1930 show 0.
  ExpectShown(read, {{1000, "1930"}, {1300, "0"}, {1301, "0"}, {1102, ""}, {1302, ""}, {1400, "0"}});
}

TEST_F(SheetsTest, DeletingARowMovesItsAccountNameAndBalanceUpAndSumsAgain) {
  AddAccount(1910, "Kassa", "100");
  AddAccount(1930, "Bank", "1000");
  auto& form = CreateAs<CBlk068>(kBlk068Type);
  // The typed 900 differs from the ledger's 1000, so a balance that was moved can be told from one
  // that was fetched again.
  ASSERT_TRUE(TypeAll(form, {{1000, "1910"}, {1001, "1930"}, {1301, "900"}}));
  // The row group the window moves on Ctrl+Delete: accounts to balances, three a row, the balance recalculated.
  const int32_t* group = form.GetRowTables();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(std::vector<int32_t>(group, group + 6), (std::vector<int32_t>{1000, 1336, 3, 1300, 0, 0}));
  EXPECT_EQ(group[6], 0) << "one group";
  // What the window does with the group: the rows below move up one, the last row empties.
  for (const int base : {1000, 1100, 1300}) {
    form.SetFieldText(base, Read(form, base + 1).c_str(), 1);
    form.SetFieldText(base + 1, "", 1);
  }
  form.OnRowsInsertedDeleted(0, 1);
  // 1300 and the sum must both read 900; a new lookup of 1930 would have given 1 000.
  ExpectShown(form, {{1000, "1930"}, {1100, "Bank"}, {1300, "900"}, {1001, ""}, {1400, "900"}});
}

// --- 066 ---

TEST_F(SheetsTest, WithheldTaxNamesTheMonthsFromTheFiscalYearsFirstMonth) {
  struct Case {
    const char* start;
    const char* end;
    const char* first;
    const char* last;
  };
  // Rows 1000 to 1011 hold twelve months counted from the start date, running past December where
  // needed: a start in September ends with Aug in the twelfth row.
  for (const Case& c : {Case{"2011-01-01", "2011-12-31", "Jan", "Dec"}, Case{"2011-09-01", "2012-08-31", "Sep", "Aug"},
                        Case{"2011-05-01", "2012-04-30", "Maj", "Apr"}}) {
    SetDates(c.start, c.end, "2010-12-31");
    auto& form = CreateAs<CBlk066>(kBlk066Type);
    EXPECT_EQ(Read(form, 1000), c.first) << c.start;
    EXPECT_EQ(Read(form, 1011), c.last) << c.start;
  }
}

TEST_F(SheetsTest, WithheldTaxSumsOnlyWhenAnAmountOfTheFirstColumnsChanges) {
  auto& form = CreateAs<CBlk066>(kBlk066Type);
  ASSERT_TRUE(TypeAll(form, {{1100, "10000"}, {1200, "9000"}}));
  // 10 000 - 9 000 gives 1 000 in the row, and the same three figures appear as totals. Row 1301
  // has no amounts and stays empty instead of showing 0.
  ExpectShown(form, {{1300, "1 000"}, {1610, "10 000"}, {1620, "9 000"}, {1630, "1 000"}, {1301, ""}});
  // A typed difference stays until an amount of its row changes; a payment day or comment changes nothing.
  ASSERT_TRUE(TypeAll(form, {{1305, "7"}, {1405, "2011-02-12"}, {1505, "Sent"}}));
  // The total stays at 1 000 although 1305 now shows 7, because typing a difference does not set
  // off the sum.
  ExpectShown(form, {{1305, "7"}, {1630, "1 000"}});
  // A zero is enough to count as a changed amount: the row is computed again and its 0 replaces
  // the typed 7.
  ASSERT_TRUE(Type(form, 1105, "0"));
  ExpectShown(form, {{1305, "0"}, {1630, "1 000"}});
  // The first month moved in the company data: the names follow at the header update, the amounts stay.
  SetDates("2011-07-01", "2012-06-30", "2011-06-30");
  form.UpdateHeader();
  ExpectShown(form, {{1000, "Jul"}, {1011, "Jun"}, {1100, "10 000"}, {1300, "1 000"}});
  // The new year also starts in July, so the first name stays the same while amounts, dates,
  // comments and totals are emptied.
  NewYear("2012-07-01", "2013-06-30", "2012-06-30");
  ExpectShown(form, {{1000, "Jul"}, {1100, ""}, {1300, ""}, {1405, ""}, {1505, ""}, {1610, ""}, {1640, ""}});
}

// --- 067 ---

TEST_F(SheetsTest, VatPerPeriodHasTwoPagesOfSixMonthsThatCannotChange) {
  struct Case {
    const char* start;
    const char* end;
    const char* heads[4];  // page 1 first and last, page 2 first and last
  };
  // The second case starts in December, so the year wraps after the first row: page 1 runs from
  // Dec to Maj and page 2 from Jun to Nov.
  for (const Case& c : {Case{"2011-01-01", "2011-12-31", {"Jan", "Jun", "Jul", "Dec"}},
                        Case{"2011-12-01", "2012-11-30", {"Dec", "Maj", "Jun", "Nov"}}}) {
    SetDates(c.start, c.end, "2010-12-31");
    auto& form = CreateAs<CBlk067>(kBlk067Type);
    form.FetchExternalValues();
    EXPECT_EQ(form.GetPageCount(), 2);
    EXPECT_FALSE(form.CanChangePages());
    form.SetPageCount(5);  // as a damaged file could state
    EXPECT_EQ(form.GetPageCount(), 2);
    // A field of the second page has the id of its twin on the first page plus 100000.
    const int ids[] = {1000, 1050, 101000, 101050};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Read(form, ids[i]), c.heads[i]) << c.start << " field " << ids[i];
  }
}

TEST_F(SheetsTest, VatPerPeriodComputesTheTaxThePaidRestAndTheReconciliations) {
  auto& form = CreateAs<CBlk067>(kBlk067Type);
  form.FetchExternalValues();
  // All empty: every computed cell reads 0.
  for (const int id : {1166, 2051, 2741, 2744, 2746, 101666, 102381, 103246}) EXPECT_EQ(Read(form, id), "0") << id;
  // The sixth row is deducted: 4000 + 3000 + 1000 + 1000 + 1000 - 2000 = 8 000. The payment is
  // typed as a negative amount and added, so -8000 brings the rest in 2051 to 0.
  ASSERT_TRUE(TypeAll(form, {{1160, "4000"}, {1161, "3000"}, {1162, "1000"}, {1163, "1000"}, {1164, "1000"},
                             {1165, "2000"}, {2050, "-8000"}}));
  ExpectShown(form, {{1166, "8 000"}, {2051, "0"}});
  // Column 2 pays through 2020: its rest is 2021.
  ASSERT_TRUE(TypeAll(form, {{1260, "100"}, {2020, "-40"}, {1268, "10"}, {1269, "20"}, {1270, "30"}, {1271, "40"},
                             {2840, "15"}, {2843, "60"}, {1272, "7"}, {2845, "9"}}));
  // The rest is 100 - 40 = 60 in 2021. The last reconciliation subtracts the booked amount from
  // the reported one, 7 - 9 = -2 in 2846.
  ExpectShown(form, {{2021, "60"}, {2841, "25"}, {2844, "40"}, {2846, "-2"}});
  ExpectShown(form, {{1060, "1. Utgående moms 25%"}, {1065, "6. Avdragsgill ingående moms (-)  "},
                     {2001, "Differens (- fordran/+ skuld)"}, {2642, ""}, {102646, "Diff varuförv. fr. EU: redovisad - bokförd"}});
  // Computed cells are locked while the entry cells next to them stay open: 1166 and 1167 lie
  // between 1165 and 1168, which can be typed.
  for (const int id : {1166, 1167, 2051, 2021, 2741, 2742, 2744, 2746, 101666, 102381})
    EXPECT_FALSE(FieldEnabled(form, id)) << id;
  for (const int id : {1165, 1168, 2050, 2740, 2743, 2745}) EXPECT_TRUE(FieldEnabled(form, id)) << id;
}

TEST_F(SheetsTest, VatPerPeriodMovesTheRowsOfFilesWithoutTheServicesRow) {
  auto& form = CreateAs<CBlk067>(kBlk067Type);
  form.FetchExternalValues();
  ASSERT_TRUE(TypeAll(form, {{1164, "4"}, {1171, "11"}, {101464, "44"}}));
  // The rows may move only for files older than version 58. The loop takes the first version past
  // that limit, a later one and -1, and expects each value to stay in its row.
  for (const int version : {58, 119, -1}) {
    loadingFileVersion = version;
    form.UpgradeOldData();
    ExpectShown(form, {{1164, "4"}, {1165, ""}, {1171, "11"}, {1172, ""}, {101464, "44"}});
  }
  loadingFileVersion = 57;
  // Version 57 moves the values one row down on both pages: 1164 to 1165, 1171 to 1172 and 101464
  // to 101465. The 4 now stands in the deducted row, so 1166 reads -4, which also shows that the
  // sum is taken again after the move.
  form.UpgradeOldData();
  // The version is shared state outside the form, so it is put back before the test ends;
  // otherwise 57 would remain set for whatever runs next.
  loadingFileVersion = -1;
  ExpectShown(form, {{1164, ""}, {1165, "4"}, {1171, ""}, {1172, "11"}, {101464, ""}, {101465, "44"}, {1166, "-4"}});
}

TEST_F(SheetsTest, VatPerPeriodClearsItsValuesForTheNewYearAndKeepsItsTexts) {
  auto& form = CreateAs<CBlk067>(kBlk067Type);
  form.FetchExternalValues();
  ASSERT_TRUE(TypeAll(form, {{1160, "100"}, {2600, "Anteckning"}, {101820, "V12"}, {1760, "2011-02-12"}}));
  NewYear("2012-04-01", "2013-03-31", "2012-03-31");
  // Typed fields become empty, but 1166 is computed and reads 0 for a column without amounts.
  ExpectShown(form, {{1160, ""}, {1166, "0"}, {2600, ""}, {101820, ""}, {1760, ""}, {1000, "Apr"},
                     {1060, "1. Utgående moms 25%"}});
  EXPECT_EQ(form.GetPageCount(), 2);
}

// --- 071 and 076 ---

TEST_F(SheetsTest, TheStockValuationTotalsOnlyFilledCellsAndEmptiesABookedZero) {
  auto& form = CreateAs<CBlk071>(kBlk071Type);
  // With no cell filled, the totals stay empty and do not show 0.
  form.Calculate(0, 0);
  ExpectShown(form, {{114, ""}, {115, ""}, {116, ""}, {1100, "Råvaror och förnödenheter"}, {101, "Inventerat"}});
  ASSERT_TRUE(TypeAll(form, {{1200, "100000"}, {1300, "3000"}}));
  ExpectShown(form, {{1400, "97 000,00"}, {114, "100 000,00"}, {115, "3 000,00"}, {116, "97 000,00"}});
  ASSERT_TRUE(TypeAll(form, {{1201, "5000"}, {1301, "5000"}}));
  // 5 000 - 5 000 is shown as an empty cell, yet both amounts still count in their own totals: 105
  // 000 and 8 000, with 97 000 left as before.
  ExpectShown(form, {{1401, ""}, {114, "105 000,00"}, {115, "8 000,00"}, {116, "97 000,00"}});
  EXPECT_FALSE(FieldEnabled(form, 121));
}

TEST_F(SheetsTest, TwoSignaturesShowTheSecondLineAndNameForBothCertificates) {
  struct Case {
    int type, line, name;
  };
  // The two certificates share the switch field but keep the second line and name under different
  // ids, so each case carries its own.
  for (const Case& c : {Case{kBlk071Type, 1502, 121}, Case{kBlk076Type, 180, 200}}) {
    CBlkData& form = Create(c.type);
    EXPECT_EQ(Read(form, c.line), "");
    ASSERT_TRUE(Type(form, CStockCertificate::kTwoSignatures, "J"));
    EXPECT_EQ(Read(form, c.line), std::string(40, '_')) << c.type;
    EXPECT_EQ(Read(form, c.name), "/Namn/");
    EXPECT_TRUE(FieldEnabled(form, c.name));
    ASSERT_TRUE(Type(form, c.name, "Bo Ek"));
    // Switching back to N also removes a name that was typed, and not just the preset text.
    ASSERT_TRUE(Type(form, CStockCertificate::kTwoSignatures, "N"));
    EXPECT_EQ(Read(form, c.line), "");
    EXPECT_EQ(Read(form, c.name), "");
    EXPECT_FALSE(FieldEnabled(form, c.name));
  }
}

TEST_F(SheetsTest, AnEditedDeclarationIsKeptUntilTheNewYearRestoresIt) {
  auto& valuation = CreateAs<CBlk071>(kBlk071Type);
  auto& count = CreateAs<CBlk076>(kBlk076Type);
  // The declarations are read from the untouched forms first, so the new year can be compared with
  // them without repeating the texts here.
  const std::string fixed071 = Read(valuation, CStockCertificate::kDeclaration);
  const std::string fixed076 = Read(count, CStockCertificate::kDeclaration);
  // The first line has 64 characters and a two-character line break, 66 in all, so the comparison
  // counts one byte per letter.
  EXPECT_EQ(fixed071.substr(0, 66), "att varje varupost upptagits till det lägsta av följande värden:\r\n");
  EXPECT_EQ(Read(count, CStockCertificate::kNumbering), "3.\r\n\r\n4.\r\n\r\n5.\r\n\r\n6.\r\n\r\n7.");
  ASSERT_TRUE(TypeAll(valuation, {{2000, "Egen text"}, {1200, "10"}, {119, "Ort"}, {1100, "Egen"}}));
  ASSERT_TRUE(TypeAll(count, {{2000, "Egen"}, {150, "Ort"}, {120, "2011-12-31"}}));
  ReopenClosing();
  EXPECT_EQ(Read(*First(kBlk071Type), 2000), "Egen text");
  EXPECT_EQ(Read(*First(kBlk076Type), 2000), "Egen");
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  // The edited label in 1100 survives the new year, unlike the edited declaration. The temporary
  // string of underscores lives until the end of the whole statement, so its pointer is valid
  // throughout the call.
  ExpectShown(*First(kBlk071Type), {{2000, fixed071.c_str()}, {1200, ""}, {114, ""}, {119, ""}, {120, ""},
                                    {1100, "Egen"}, {1501, std::string(40, '_').c_str()}});
  ExpectShown(*First(kBlk076Type), {{2000, fixed076.c_str()}, {150, ""}, {120, ""}, {190, ""}});
}

// --- 102 ---

TEST_F(SheetsTest, TheMonthlyTableShowsItsLabelsInBothHalvesAndAddsNothing) {
  auto& form = CreateAs<CBlk102>(kBlk102Type);
  // The halves repeat their labels 2000 ids apart, such as 1001 and 3001, or 2014 and 4014. The
  // label of 2001 contains a backslash and the letter n as two characters, not a line break.
  ExpectShown(form, {{1000, "Avgift %"}, {1001, "Löneskatt %"}, {3001, "Löneskatt %"},
                     {2000, "Bruttolöner enl bokf > 1000 kr"}, {2001, "Naturaförmån \\nBilförmån"},
                     {4014, "Bet dag"}, {2014, "Bet dag"}, {4008, "Nedsättning 5%"}, {2100, ""}});
  ASSERT_TRUE(TypeAll(form, {{2100, "100"}, {4100, "200"}, {4700, "5"}}));
  ExpectShown(form, {{2102, ""}, {4700, "5"}, {4702, ""}});
}

// --- every form: its pages, its file, the closing check ---

TEST_F(SheetsTest, EveryFormDrawsAndPrintsItsPagesKeepsItsValuesAndGivesTheCheckNothing) {
  AddAccount(1930, "Bank", "1000");
  struct Case {
    int type;
    int pages;
    int field;
    const char* typed;
    const char* shown;
  };
  // The typed and shown texts differ where a form formats its amounts. The field of the two-page
  // form is on page 2, so the drawing and the file are both tried beyond the first page.
  const Case cases[] = {
      {kBlk050Type, 1, 1000, "1234,5", "1 234,50"},   {kBlk068Type, 1, 1000, "1930", "1930"},
      {kBlk069Type, 1, 1000, "1930", "1930"},         {kBlk066Type, 1, 1100, "5000", "5 000"},
      {kBlk067Type, 2, 101160, "700", "700"},         {kBlk071Type, 1, 1200, "300", "300,00"},
      {kBlk076Type, 1, 150, "Ystad", "Ystad"},        {kBlk102Type, 1, 2305, "42", "42"},
  };
  int n = 0;
  for (const Case& c : cases) {
    CBlkData& form = Create(c.type);
    // FetchExternalValues belongs to CBlkData2, so a form that is not derived from it skips the
    // call.
    if (auto* appendix = dynamic_cast<CBlkData2*>(&form)) appendix->FetchExternalValues();
    ASSERT_TRUE(Type(form, c.field, c.typed)) << c.type;
    PutInTree(form, std::to_string(++n).c_str());
    for (int page = 1; page <= c.pages; ++page) {
      const std::string name = "sheet" + std::to_string(c.type) + "_page" + std::to_string(page);
      const CFormPagePicture picture(form, page, name + ".png");
      ASSERT_TRUE(picture.Written()) << name;
      // Each case's field lies on its form's last page, so only that page is searched for the
      // drawn text.
      if (page == c.pages) {
        EXPECT_GT(picture.DarkPixels(picture.FieldRect(c.field)), 10) << name;
      }
      EXPECT_TRUE(PrintFormPageToPdf(form, page, name + ".pdf")) << name;
    }
  }
  EXPECT_TRUE(ClosingCheckRows().empty());
  ReopenClosing();
  for (const Case& c : cases) {
    // Looking a form up by type alone works because this test creates one of each.
    CBlkData* read = First(c.type);
    ASSERT_NE(read, nullptr) << c.type;
    EXPECT_EQ(Read(*read, c.field), c.shown) << c.type;
  }
  EXPECT_EQ(static_cast<CBlk067*>(First(kBlk067Type))->GetPageCount(), 2);
}

}  // namespace
