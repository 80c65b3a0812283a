// The payroll-tax form 122 on the bench: year values of a calendar year and of one that starts later, the share
// of the year, the base in seventeen lines, the change of the declaration item against form 117's, the tax account
// rolled forward into 074, "Föreslå" from the accrued-fee forms and its three messages, the tax-return pair, the
// new year, the closing file and the closing check.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/socialfeetypes.h"
#include "tests/closing/appendices/payroll/blk117bench.h"

namespace {

// Fixture for form 122, on the bench's own calendar year 2011. Rates are set before New122, which
// fetches the year values as it creates the form.
class Blk122Test : public Blk117Bench {
 protected:
  void SetStandardRates() {
    std::vector<CRate> rates;
    // 2012 is included for the leap-year test. Rate 0 has a third decimal, which 1390 must show as
    // 1,245.
    for (const int year : {2011, 2012})
      rates.insert(rates.end(), {{0, year, "0.01245"}, {1, year, "0.0211"}, {2, year, "0.5"}, {3, year, "0.0205"},
                                 {7, year, "0.2426"}});
    SetRates(rates);
  }
  // A field of another form typed as the user would, its computation run.
  void Put(CBlkData& form, const Fields& typed) { ASSERT_TRUE(TypeAll(form, typed)); }
};

TEST_F(Blk122Test, ACalendarYearGetsItsYearValues) {
  SetStandardRates();
  CBlk021NH_2011& form = New122();
  ExpectShown(form, {{1000, "2011-01-01 - 2011-12-31"}, {1010, "2011-01-01 - 2011-12-31"}, {1120, "2011-01-01"},
                     {1325, "2011"}, {1350, "12"}, {1140, "2,05"}, {1230, "24,26"}, {1360, "50,00"},
                     {1390, "1,245"}, {1420, "2,11"}, {1150, "85,00"}});
  ASSERT_TRUE(Type(form, 1130, "100000"));
  EXPECT_EQ(Read(form, 1170), "1 742") << "100 000 × 2,05 × 85 × 0,0001 = 1 742,5 is cut";
  // 181 days of 365 give 42,15 of the 85.
  ASSERT_TRUE(Type(form, 1160, "2011-06-30"));
  EXPECT_EQ(Read(form, 1150), "42,15");
}

TEST_F(Blk122Test, AYearStartingInMarchIsSetUpOnceAndALeapJanuaryDividesBy366) {
  SetStandardRates();
  SetDates("2011-03-01", "2011-12-31", "2011-02-28");
  CBlk021NH_2011& form = New122();
  ExpectShown(form, {{1325, "2011"}, {1120, "2011-03-01"}, {1230, "24,26"}, {1150, ""}});
  // Without a dissolution date 1150 is empty in a year that starts in March. The date makes it 122
  // / 365 × 85 = 28,41, counted from 1 March and not from January.
  ASSERT_TRUE(Type(form, 1160, "2011-06-30"));
  EXPECT_EQ(Read(form, 1150), "28,41") << "122 days of 365";
  SetDates("2012-01-01", "2012-12-31", "2011-12-31");
  form.UpdateHeader();
  ASSERT_TRUE(Type(form, 1160, "2012-06-30"));
  EXPECT_EQ(Read(form, 1150), "42,26") << "182 / 366 × 85 is cut";
}

TEST_F(Blk122Test, TheDeclarationItemChangesAgainstLastYearsAndTheTaxAccountRollsForward) {
  SetStandardRates();
  // The last argument is the opening balance. A credit of 3 000 is negative in the ledger and
  // shows as a positive 3 000 in 1500.
  AddAccount(2514, "Löneskatt", "0", "-3000");
  AddAccount(7533, "Löneskatt kostnad", "0");
  CBlk074& taxes = New074();
  CBlk021NH_2010& older = New117();
  // Form 117 is filled in before form 122 is made, because 122 fetches 117's item 1310 into 1305
  // on creation: 20 000 × 24,26 % = 4 852.
  Put(older, {{1030, "20000"}});
  ASSERT_EQ(Read(older, 1310), "4 852");
  CBlk021NH_2011& form = New122();
  ExpectShown(form, {{1305, "4 852"}, {1260, "2514"}, {1530, "2514"}, {1531, "2514"}, {1541, "2514"},
                     {1500, "3 000"}});
  // The same item as last year: no change shows as 0 in 1320 and leaves 1321 empty.
  Put(form, {{1030, "20000"}});
  ExpectShown(form, {{1310, "4 852"}, {1320, "0"}, {1321, ""}});
  // The item falls from 4 852 to 2 426, so the decrease goes to 1321 and 1320 is emptied. The tax
  // account runs 3 000 - 1 000 + 24 260 = 26 260, and this closing liability, not the year's tax
  // of 24 260, is what 074 gets.
  Put(form, {{1030, "10000"}, {1020, "100000"}, {1505, "-1000"}});
  ExpectShown(form, {{1300, "2 426"}, {1320, ""}, {1321, "2 426"}, {1270, "24 260"}, {1510, "24 260"},
                     {1520, "26 260"}});
  EXPECT_EQ(Read(taxes, CBlk074::kPayrollTax), "26 260") << "122 beside a 117 is the form in use";
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 26260.00", "7533 D 26260.00"}));
  // The second 117 changes nothing in 122 by itself here; the values are fetched again to see it.
  New117();
  form.FetchExternalValues();
  EXPECT_EQ(Read(form, 1305), "") << "two forms 117 give no previous item";
}

TEST_F(Blk122Test, ANewYearTakesTheItemThatForm117SetAside) {
  SetDates("2010-01-01", "2010-12-31", "2009-12-31");
  // Rate 7 is enough, as only the item 20 000 × 24,26 % is needed.
  SetRates({{7, 2010, "0.2426"}});
  CBlk021NH_2010& older = New117();
  Put(older, {{1030, "20000"}});
  // The new year empties 1310 in the old form, so the 4 852 found below can only come from the
  // item set aside.
  NewYear("2011-01-01", "2011-12-31", "2010-12-31");
  EXPECT_EQ(Read(older, 1310), "");
  EXPECT_EQ(New122().Amount(1305).ToInt(), 4852) << "last year's item, kept while the new closing is made";
}

TEST_F(Blk122Test, TheItpFeeAndTheUnpaidInvoicesSplitBetweenTheBases) {
  SetStandardRates();
  CBlk021NH_2011& form = New122();
  // The fee is 2 × 12 × 50 = 1 200 and the two percentages give 1 245 and 2 110, leaving 95 445 in
  // 1460. The -5 000 moves that part from base A to base B, so the total in 1200 is still 95 445.
  Put(form, {{1330, "100000"}, {1340, "2"}, {1380, "100000"}, {1410, "100000"}, {1470, "-5000"}});
  ExpectShown(form, {{1370, "1 200"}, {1400, "1 245"}, {1430, "2 110"}, {1460, "95 445"}, {1480, "90 445"},
                     {1050, "90 445"}, {1055, "5 000"}, {1210, "90 445"}, {1220, "5 000"}, {1200, "95 445"}});
  // 90 445 - 200 000 = -109 555: the return takes base A alone, without the 5 000 of base B.
  Put(form, {{1110, "-200000"}});
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.5=-109555"}));
  SetCompanyType(kCustomerTypePartnership);
  // Everything but 1110 is emptied, so the base is the typed amount itself. A partnership reports
  // a negative base under 1.2 and a positive one under 1.1.
  ASSERT_TRUE(TypeAll(form, {{1330, ""}, {1340, ""}, {1380, ""}, {1410, ""}, {1470, ""}, {1110, "-5000"}}));
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.2=-5000"}));
  ASSERT_TRUE(Type(form, 1110, "5000"));
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.1=5000"}));
}

TEST_F(Blk122Test, ProposeTakesTheFourteenPremiumsOfA124WithBothBoxesTicked) {
  SetStandardRates();
  CBlkData& fees = Create(kTypeUpplupnaSocAvg_2011);
  Put(fees, {{1010, "N"}, {1005, "J"}, {3005, "J"}});
  // The seven pension premiums of each page, each its wage sum at 100 %: 1 000, 2 000, ... 14 000.
  const int wageAndRate[][2] = {{1110, 1330}, {1120, 1340}, {1130, 1350}, {1170, 1390}, {1180, 1400},
                                {1190, 1410}, {1200, 1420}, {3090, 3320}, {3100, 3330}, {3110, 3340},
                                {3160, 3380}, {3170, 3390}, {3180, 3400}, {3190, 3410}};
  int thousands = 0;
  // Each premium gets its own multiple of 1 000, so leaving one out changes the total. Page 1 adds
  // up to 28 000 and page 2 to 77 000, together the 105 000 expected in 1020.
  for (const auto& [wage, rate] : wageAndRate) {
    const std::string sum = std::to_string(++thousands * 1000);
    Put(fees, {{rate, "100"}, {wage, sum.c_str()}});
  }
  for (const int id : {1550, 1560, 1570, 1610, 1620, 1630, 1640, 3540, 3550, 3560, 3600, 3610, 3620, 3630})
    EXPECT_NE(Read(fees, id), "0") << "premium " << id;
  CBlk021NH_2011& form = New122();
  // Planted amounts: with both boxes ticked everything goes to 1020, and the button must empty the
  // other two lines.
  Put(form, {{1030, "5"}, {1040, "7"}});
  EXPECT_EQ(form.OnButton(CBlk021NH_2011::kProposeButton), 1);
  ExpectShown(form, {{1020, "105 000"}, {1030, ""}, {1040, ""}});
  // Unticked, the settlement's preliminary payments and its liability, and the accrued liability of page 2.
  Put(fees, {{1005, "N"}, {3005, "N"}});
  EXPECT_EQ(form.OnButton(CBlk021NH_2011::kProposeButton), 1);
  EXPECT_EQ(Read(form, 1020), Read(fees, 1770));
  EXPECT_EQ(Read(form, 1030), Read(fees, 1940));
  EXPECT_EQ(Read(form, 1040), "77 000") << "the accrued pension premiums of page 2";
  EXPECT_EQ(Read(fees, 3720), "77 000");
  EXPECT_TRUE(Asked().empty());
}

TEST_F(Blk122Test, ProposeTakesLinesOneToThreeFromA116) {
  SetStandardRates();
  CBlkData& fees = Create(kTypeUpplupnaSocAvg_2010);
  CBlk021NH_2011& form = New122();
  // Planted, so that a button that fetched nothing would leave a 1 behind.
  Put(form, {{1020, "1"}});
  EXPECT_EQ(form.OnButton(CBlk021NH_2011::kProposeButton), 1);
  EXPECT_EQ(Read(form, 1020), Read(fees, k116PaidPension));
  EXPECT_EQ(Read(form, 1040), Read(fees, k116AccruedPension));
  EXPECT_TRUE(Asked().empty());
}

TEST_F(Blk122Test, ProposeExplainsWhyItCannotFetch) {
  SetStandardRates();
  CBlk021NH_2011& form = New122();
  Put(form, {{1020, "1234"}});
  const struct {
    std::vector<int> feeForms;
    const char* message;
  } cases[] = {{{}, "Du har inte skapat bilagan"},
               {{kTypeUpplupnaSocAvg_2011b}, "Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för brutet"},
               {{kTypeUpplupnaSocAvg_2011, kTypeUpplupnaSocAvg_2010}, "Du har två bilagor"}};
  for (const auto& entry : cases) {
    // Each case starts from an empty closing, so only its own fee forms are found, and form 122
    // has to be made anew.
    closing.RemoveAllForms();
    CBlk021NH_2011& shown = New122();
    Put(shown, {{1020, "1234"}});
    for (const int type : entry.feeForms) Create(type);
    // The answer is given in advance, because the message is shown while OnButton runs.
    Answer(1);
    // The button returns 1 here too, so a failed fetch shows only in the message and in the
    // untouched 1020.
    EXPECT_EQ(shown.OnButton(CBlk021NH_2011::kProposeButton), 1);
    ASSERT_FALSE(Asked().empty());
    EXPECT_NE(Asked().back().find(entry.message), std::string::npos) << Asked().back();
    EXPECT_EQ(Read(shown, 1020), "1 234") << entry.message;
  }
  (void)form;
}

TEST_F(Blk122Test, TheNewYearCarriesTheItemsAndTheFileKeepsTheForm) {
  SetStandardRates();
  AddAccount(2943, "Löneskatt dekl.post", "0");
  AddAccount(7532, "Löneskatt", "0");
  CBlk021NH_2011& form = New122();
  Put(form, {{1020, "100000"}, {1030, "20000"}, {1160, "2011-06-30"}, {1340, "2"}});
  PutInTree(form, "L4");
  ReopenClosing();
  auto* read = dynamic_cast<CBlk021NH_2011*>(First(122));
  ASSERT_NE(read, nullptr);
  ExpectShown(*read, {{1020, "100 000"}, {1030, "20 000"}, {1160, "2011-06-30"}, {1150, "42,15"}, {1340, "2"},
                      {1300, "4 852"}, {1290, "2943"}});
  const std::vector<std::string> rows = ClosingCheckRows();
  EXPECT_FALSE(rows.empty()) << "the declaration item is not booked";
  // A large negative amount gives a deficit to carry. 1030 is unchanged, so the item that moves to
  // 1305 is still 4 852.
  Put(*read, {{1020, "-200000"}});
  // Read before ClearValues empties the base; substr drops the minus sign, since 1190 holds the
  // deficit as a positive amount.
  const std::string carried = Read(*read, 1200).substr(1);
  read->ClearValues();
  ExpectShown(*read, {{1190, carried.c_str()}, {1305, "4 852"}, {1020, ""}, {1290, "2943"}, {1000, ""}});
}

}  // namespace
