// Form 021: the parts of a calendar, a broken, a leap and a three-year fiscal year with their days, months, period
// texts and rates; the tax base with its negative carry; the yield tax; the proposals of both taxes against the
// ledger; typed AMF rates through a refresh; the extra record, the older files and the closing file; its pages.

#include <string>
#include <vector>

#include "closing/document/data/closingsections.h"
#include "tests/closing/appendices/payroll/blk021bench.h"

namespace {

// Follows form 021 from the fiscal year's dates to its tax amounts. The dates split the year at
// the turn of the start year into a first and a second part, and this split decides which fields
// are open, which rates are fetched and which days and months are shown. Dates therefore have to
// be set before New021 makes the form. Later tests set the taxes against the ledger, refresh and
// lock the form, and take it through its record, older file versions and a reopened closing.
class Blk021Test : public Blk021Bench {
 protected:
  void SetUp() override {
    Blk021Bench::SetUp();
    // Each entry is a rate kind, a year and a fraction that the form shows in percent, 0.2426 as
    // 24,26. Kinds 3, 5 and 7 also have 2012, for the tests whose year ends then.
    SetRates({{0, 2010, "0.0020"}, {0, 2011, "0.0018"}, {1, 2010, "0.0030"}, {1, 2011, "0.0028"},
              {2, 2010, "0.52"},   {2, 2011, "0.48"},   {3, 2010, "0.0457"}, {3, 2011, "0.0389"},
              {3, 2012, "0.0389"}, {5, 2010, "0.15"},   {5, 2011, "0.15"},   {5, 2012, "0.15"},
              {7, 2010, "0.2426"}, {7, 2011, "0.2426"}, {7, 2012, "0.2426"}});
  }
  CBlk021& New021() { return NewForm<CBlk021>(kType021); }
};

TEST_F(Blk021Test, ACalendarYearIsAllSecondPart) {
  CBlk021& form = New021();
  EXPECT_EQ(form.FirstPartDays().GetValue(), 0);
  EXPECT_EQ(form.SecondPartDays().GetValue(), 365);
  ExpectShown(form, {{4010, "2010"}, {4030, "2011"}, {5037, "2011"}, {1414, "0,00"}, {1284, "0,00"},
                     {1418, "15,00"}, {1288, "85,00"}, {1440, "365"}, {5010, "12"}, {1002, ""}, {4000, ""},
                     {1004, "2011-01-01-2011-12-31"}, {1032, "2011-01-01-2011-12-31"}, {1042, "2011-01-01"},
                     {1006, ""}, {1112, ""}, {1282, ""}, {1362, ""}, {1364, "24,26"}, {1114, "0,18"},
                     {5020, "48,00"}, {1094, ""}});
  // These fields belong to the first part, which has no days in a calendar year, so they are both
  // closed and empty.
  for (const int id : {1000, 1010, 4002, 4008, 1080, 1092, 1100, 1120, 1280, 1360, 1410, 1420}) {
    EXPECT_FALSE(FieldEnabled(form, id)) << id;
    EXPECT_EQ(Read(form, id), "") << id;
  }
  ASSERT_TRUE(TypeAll(form, {{1200, "100000"}, {1430, "1000000"}}));
  // 24,26 % of 100 000 is 24 260. The yield base is 3,89 % of 1 000 000 = 38 900, and 15 % of it
  // is 5 835.
  ExpectShown(form, {{1380, "100 000"}, {1360, ""}, {1390, "24 260"}, {1530, "24 260"}, {1460, "38 900"},
                     {1450, "5 835"}, {1560, "5 835"}});
  // A typed base stands through its own edit's recalculation; the next edit elsewhere takes it from 1350 again.
  ASSERT_TRUE(TypeAll(form, {{1380, "50000"}}));
  ExpectShown(form, {{1380, "50 000"}, {1390, "12 130"}});
  ASSERT_TRUE(TypeAll(form, {{1210, "0"}}));
  ExpectShown(form, {{1380, "100 000"}, {1390, "24 260"}});
}

TEST_F(Blk021Test, ABrokenYearIsSplitAtTheTurnOfTheYear) {
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  CBlk021& form = New021();
  // July to December is 184 days and January to June 181, together the 365 shown in 1420.
  EXPECT_EQ(form.FirstPartDays().GetValue(), 184);
  EXPECT_EQ(form.SecondPartDays().GetValue(), 181);
  ExpectShown(form, {{1420, "365"}, {1440, ""}, {1092, "6"}, {5010, "6"}, {1002, "2010-07-01-2010-12-31"},
                     {1004, "2011-01-01-2011-06-30"}, {1032, "2010-07-01-2011-06-30"}, {4050, "2010"},
                     {4070, "2011"}, {1094, "52,00"}, {5020, "48,00"}, {1412, "4,57"}, {1414, "15,00"},
                     {1284, "85,00"}, {1418, "0,00"}, {1288, "0,00"}, {1362, "24,26"}});
  EXPECT_TRUE(FieldEnabled(form, 1000));
  // 1 234 567 × 4,57 % = 56 419,71, down to whole hundreds.
  ASSERT_TRUE(TypeAll(form, {{1200, "100000"}, {1410, "1234567"}, {1080, "2"}, {5000, "3"}, {1050, "1488"}}));
  // The tax of 8 460 is 15 % of the cut base 56 400, not of 56 419,71. The head counts are
  // multiplied by months and monthly rate: 2 x 6 x 52 = 624 and 3 x 6 x 48 = 864.
  ExpectShown(form, {{1360, "100 000"}, {1380, ""}, {1370, "24 260"}, {1460, "56 400"}, {1450, "8 460"},
                     {1090, "624"}, {5030, "864"}});
}

TEST_F(Blk021Test, LeapAndThreeYearFiscalYears) {
  SetDates("2011-07-01", "2012-06-30", "2011-06-30");
  CBlk021& leap = New021();
  // The year contains 29 February 2012, hence 366 days.
  ExpectShown(leap, {{1420, "366"}, {1414, "15,00"}, {1284, "85,00"}}, "2011-07-01 to 2012-06-30");
  // Split at 31 December of the start year; the second part runs to the closing date with all its months.
  SetDates("2010-12-01", "2012-05-31", "2010-11-30");
  CBlk021& threeYears = New021();
  EXPECT_EQ(threeYears.FirstPartDays().GetValue(), 31);
  // 365 days of 2011 and 152 of 2012 up to 31 May make 517; with the 31 of December 2010 the year
  // has 548. The months follow the same split, 1 and 12 + 5.
  EXPECT_EQ(threeYears.SecondPartDays().GetValue(), 517);
  ExpectShown(threeYears, {{1002, "2010-12-01-2010-12-31"}, {1004, "2011-01-01-2012-05-31"}, {1092, "1"},
                           {5010, "17"}, {1420, "548"}, {4010, "2010"}, {4030, "2012"}},
              "2010-12-01 to 2012-05-31");
}

TEST_F(Blk021Test, ANegativeBaseIsCarriedToTheNextYear) {
  AddAccount(2514, "Beräknad särskild löneskatt", "0");
  CBlk021& form = New021();
  ASSERT_TRUE(TypeAll(form, {{1200, "10000"}, {1340, "25000"}}));
  // 10 000 less 25 000 is below zero, so the base stays empty, the tax is 0 and the missing 15 000
  // is held in 1352.
  ExpectShown(form, {{1330, "10 000"}, {1350, ""}, {1352, "15 000"}, {1360, ""}, {1380, ""}, {1390, "0"}});
  ASSERT_TRUE(TypeAll(form, {{500, "2514"}}));
  form.ClearValues();
  // ClearValues moves the 15 000 from 1352 to 1340, the deduction the new year starts with. The
  // account is kept, while amounts and period text are emptied.
  ExpectShown(form, {{1340, "15 000"}, {1200, ""}, {1352, ""}, {1004, ""}, {500, "2514"}});
}

TEST_F(Blk021Test, BothTaxesAreProposedAgainstTheLedger) {
  AddAccount(2514, "Beräknad särskild löneskatt", "-20000");
  AddAccount(7533, "Särskild löneskatt för pensionskostnader", "0");
  AddAccount(2515, "Beräknad avkastningsskatt", "0");
  AddAccount(8980, "Avkastningsskatt", "0");
  CBlk021& form = New021();
  ASSERT_TRUE(TypeAll(form, {{500, "2514"}, {550, "7533"}, {1510, "24260"}}));
  // The form has 24 260 and the ledger 20 000, so 4 260 is lacking, with the cost account as the
  // other side.
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 4260.00", "7533 D 4260.00"}));
  AddClosingTransaction(2514, "-10000");
  // With 30 000 booked the difference is 24 260 - 30 000 = -5 740: the sides change places and the
  // amount carries a minus.
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 D -5740.00", "7533 K -5740.00"}));
  AddClosingTransaction(2514, "5740");
  // The cost account 7533 was never booked here, so the proposal follows the balance of the
  // liability account alone.
  EXPECT_TRUE(ProposalRows(form).empty());
  ASSERT_TRUE(TypeAll(form, {{1533, "2515"}, {1540, "1560"}}));
  EXPECT_TRUE(ProposalRows(form).empty()) << "no yield-tax lines without its cost account";
  ASSERT_TRUE(TypeAll(form, {{1537, "8980"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2515 K 1560.00", "8980 D 1560.00"}));
  AddClosingTransaction(2515, "-1560");
  EXPECT_TRUE(ProposalRows(form).empty()) << "the booked yield tax is not proposed again";
  // The two account fields track their accounts; 1540 is an amount and tracks nothing.
  for (const int id : {500, 1537, 1540}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{2514, 8980}));
}

TEST_F(Blk021Test, TypedAmfRatesOutliveARefreshAndALockKeepsTheRates) {
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  CBlk021& form = New021();
  ASSERT_TRUE(TypeAll(form, {{1006, "3,88"}, {1000, "100000"}, {1008, "3,90"}, {1020, "200000"}}));
  // 3,88 % of 100 000 and 3,90 % of 200 000, added in 1040. The refresh below must leave both
  // rates and amounts as they are.
  ExpectShown(form, {{1010, "3 880"}, {1030, "7 800"}, {1040, "11 680"}});
  form.UpdateHeader();
  ExpectShown(form, {{1006, "3,88"}, {1008, "3,90"}, {1010, "3 880"}, {1030, "7 800"}, {1040, "11 680"}});
  // 30,00 is chosen to differ from the table's 24,26, so a rate fetched again in spite of the lock
  // would show.
  ASSERT_TRUE(TypeAll(form, {{1362, "30,00"}}));
  LockClosing();
  form.UpdateHeader();
  EXPECT_EQ(Read(form, 1362), "30,00") << "a locked closing keeps the rates as they stand";
}

TEST_F(Blk021Test, TheExtraRecordHoldsTheDaysAndDates) {
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  CBlk021& form = New021();
  const std::string record = SaveRecord(form);
  // Each value is a two-byte length with the low byte first, the text and a closing zero: 2 + 3 +
  // 1 bytes for the days and 2 + 8 + 1 for a date. The lengths 12 and 22 are given because the
  // string would otherwise end at its first zero. The literals are split so that a hex escape does
  // not swallow the digits after it.
  const std::string extra = std::string("\x03\x00" "184\x00" "\x03\x00" "181\x00", 12) +
                            std::string("\x08\x00" "20100701\x00" "\x08\x00" "20110101\x00", 22) +
                            std::string("\x08\x00" "20101231\x00" "\x08\x00" "20110630\x00", 22);
  ASSERT_GE(record.size(), extra.size());
  EXPECT_EQ(record.substr(record.size() - extra.size()), extra);
  int loaded = 0;
  auto* copy = dynamic_cast<CBlk021*>(&LoadRecord(kType021, record, kNewestFileVersion, loaded));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(copy->FirstPartDays().GetValue(), 184);
  EXPECT_EQ(copy->SecondPartEnd().GetText(2, '-'), "2011-06-30");
}

// The form with its head counts and stored first-part days set as a file would leave them.
class CBlk021Probe : public CBlk021 {
 public:
  void SetStored(const char* firstRow, const char* secondRow, int firstPartDays) {
    Decimals(1080).SetText(firstRow, ',', ' ');
    Decimals(5000).SetText(secondRow, ',', ' ');
    // An empty text is made null explicitly, so that a row without a count is not taken for one
    // with the count 0.
    if (!*firstRow) Decimals(1080).SetNull();
    if (!*secondRow) Decimals(5000).SetNull();
    firstPartDays_ = firstPartDays;
  }
};

TEST_F(Blk021Test, OlderFilesMoveTheHeadCountOfACalendarYear) {
  const struct {
    int version, firstPartDays;
    const char* first;
    const char* second;
  } cases[] = {{30, 0, "", "2,00"}, {30, 184, "2,00", ""}, {36, 0, "2,00", ""}, {20, 184, "", "2,00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", first-part days " + std::to_string(c.firstPartDays));
    CBlk021Probe form;
    form.SetStored("2", "", c.firstPartDays);
    // The version is shared state that AfterLoad goes by. It is set just around the call and put
    // back to -1, so that nothing later runs as if a file were being loaded.
    loadingFileVersion = c.version;
    form.AfterLoad(0);
    loadingFileVersion = -1;
    EXPECT_EQ(Read(form, 1080), c.first);
    EXPECT_EQ(Read(form, 5000), c.second);
  }
  CBlk021Probe kept;
  kept.SetStored("2", "3", 0);
  loadingFileVersion = 20;
  kept.AfterLoad(0);
  loadingFileVersion = -1;
  EXPECT_EQ(Read(kept, 5000), "3,00") << "a second row that holds a count keeps it";
}

TEST_F(Blk021Test, TheClosingKeepsTheFormAndTheCheckFindsNothingToSay) {
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  CBlk021& form = New021();
  ASSERT_TRUE(TypeAll(form, {{1200, "100000"}, {1410, "1234567"}, {1540, "40"}}));
  PutInTree(form, "7");
  // The number given in the tree, the closing date and the page number must reach the second
  // page's header too.
  ExpectShown(form, {{2030, "7"}, {2020, "2011-06-30"}, {2050, "2"}}, "page 2's header");
  EXPECT_TRUE(ClosingCheckRows().empty()) << "form 021 serves both kinds of fiscal year";
  ReopenClosing();
  auto* read = dynamic_cast<CBlk021*>(First(kType021));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FirstPartDays().GetValue(), 184);
  // 1560 is the yield tax 8 460 plus the 40 typed in 1540.
  ExpectShown(*read, {{1200, "100 000"}, {1370, "24 260"}, {1450, "8 460"}, {1560, "8 500"}, {1420, "365"},
                      {1002, "2010-07-01-2010-12-31"}});
  EXPECT_TRUE(ClosingCheckRows().empty());
}

TEST_F(Blk021Test, ItsPagesPassTheLintShowTheirAmountsAndPrint) {
  ExpectPagesPassLint(kType021, {133, 180});
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  AddAccount(2514, "Beräknad särskild löneskatt", "0");
  CBlk021& form = New021();
  EXPECT_EQ(OwnFieldCount(form), 115);
  form.UpdateHeader();
  ASSERT_TRUE(TypeAll(form, {{500, "2514"}, {1006, "3,88"}, {1000, "100000"}, {1200, "100000"},
                             {1410, "1234567"}, {1533, "2514"}}));
  // One list of fields per page, in page order. 2514 was typed into both account fields because it
  // is the only account booked here and each field needs something to show.
  ExpectPagesShowAndPrint(form, "blk021",
                          {{500, 1000, 1010, 1002, 1200, 1360, 1370, 1530}, {2020, 1533, 1410, 1450, 1560, 1460}});
}

}  // namespace
