// The payroll-tax form 117 and the yield-tax form 121 on the bench: year values and the share of the year up to a
// dissolution, the bases cut to hundreds, the taxes and what 074 receives, the ITP breakdown, the proposals,
// the tax-return pairs, the new year, the closing file and the closing check.

#include <string>
#include <vector>

#include "closing/appendices/payroll/blk021.h"
#include "closing/document/data/closingfileversion.h"
#include "tests/closing/appendices/payroll/blk117bench.h"

namespace {

// Fixture for form 117. SetUp only fixes the calendar year 2010; each test supplies its own rates
// before it makes a form, because New117 fetches the year values as it creates one.
class Blk117Test : public Blk117Bench {
 protected:
  void SetUp() override {
    Blk117Bench::SetUp();
    // Comes after the bench's own SetUp, so these dates are the ones in force. A test that needs
    // another year calls SetDates again.
    SetDates("2010-01-01", "2010-12-31", "2009-12-31");
  }
  // Every rate of 2010 and 2012 that the form asks for.
  void SetStandardRates() {
    // Each rate is an index, a year and a fraction that the form shows as a percentage: index 7 at
    // 0.2426 becomes 24,26 in 1230. Index 3 serves three fields, 1140, 2130 and 2200. The 2012 set
    // is for the test that moves the closing to a leap year.
    std::vector<CRate> rates;
    for (const int year : {2010, 2012})
      rates.insert(rates.end(), {{0, year, "0.0124"}, {1, year, "0.0211"}, {2, year, "0.5"}, {3, year, "0.03"},
                                 {5, year, "0.15"}, {6, year, "0.27"}, {7, year, "0.2426"}});
    SetRates(rates);
  }
};

TEST_F(Blk117Test, ACalendarYearGetsItsYearValuesAndAWholeYearsShare) {
  SetStandardRates();
  CBlk021NH_2010& form = New117();
  ExpectShown(form, {{1000, "2010-01-01 - 2010-12-31"}, {1010, "2010-01-01 - 2010-12-31"}, {1120, "2010-01-01"},
                     {2110, "2010-01-01"}, {1325, "2010"}, {1450, "2010"}, {1350, "12"}, {1140, "3,00"},
                     {1230, "24,26"}, {1360, "50,00"}, {1390, "1,24"}, {1420, "2,11"}, {2130, "3,00"},
                     {2170, "15,00"}, {2200, "3,00"}, {2230, "27,00"}, {1150, "85,00"}});
  EXPECT_EQ(form.YieldYearFraction(), 1.0);
  // Typing in the months is accepted but does not last: UpdateHeader writes 12 over the 6.
  ASSERT_TRUE(Type(form, 1350, "6"));
  form.UpdateHeader();
  EXPECT_EQ(Read(form, 1350), "12") << "the header update sets the months again";
}

TEST_F(Blk117Test, ADissolutionCutsTheShareOfTheYear) {
  SetStandardRates();
  CBlk021NH_2010& form = New117();
  // 1 January to 30 June 2010, both days counted, is 181 days, so 1150 becomes 181 / 365 × 85 =
  // 42,15. The date is mirrored between 1160 and 2140, whichever of them is typed.
  ASSERT_TRUE(Type(form, 1160, "2010-06-30"));
  ExpectShown(form, {{1150, "42,15"}, {2140, "2010-06-30"}});
  EXPECT_DOUBLE_EQ(form.YieldYearFraction(), 181.0 / 365.0);
  ASSERT_TRUE(Type(form, 2140, "2011-01-15"));
  ExpectShown(form, {{1160, "2011-01-15"}, {1150, "85,00"}}, "a date after the year is no dissolution");
  ASSERT_TRUE(Type(form, 2140, ""));
  EXPECT_EQ(Read(form, 1160), "");
  // SetDates changes only the closing. UpdateHeader then brings the form to 2012 before the date
  // is typed, so the days are divided by 366. The quotient is 42,267..., which rounding would have
  // shown as 42,27.
  SetDates("2012-01-01", "2012-12-31", "2011-12-31");
  form.UpdateHeader();
  ASSERT_TRUE(Type(form, 1160, "2012-06-30"));
  EXPECT_EQ(Read(form, 1150), "42,26") << "182 / 366 × 85 is cut, not rounded";
}

TEST_F(Blk117Test, TheOpeningProvisionAndTheYieldBasesAreCut) {
  SetStandardRates();
  CBlk021NH_2010& form = New117();
  // 1130 and 2120 hold the same opening provision but feed different lines: 1170 is 1 000 000 × 3
  // % × 85 % = 25 500, while 2150 is the plain 3 %, 30 000.
  ASSERT_TRUE(Type(form, 1130, "1000000"));
  ExpectShown(form, {{2120, "1 000 000"}, {1170, "25 500"}, {2150, "30 000"}});
  // With the date, 1170 uses the shown percentage: 1 000 000 × 3 % × 42,15 % = 12 645. 2150 uses
  // the day fraction, 30 000 × 181 / 365 = 14 876, and is then cut to whole hundreds, 14 800.
  ASSERT_TRUE(Type(form, 1160, "2010-06-30"));
  ExpectShown(form, {{1170, "12 645"}, {2150, "14 800"}});
  // The date is emptied first, so the whole-year share applies again. 3 % of 1 234 567 is 37 037,
  // cut to 37 000, and 15 % of that is 5 550.
  ASSERT_TRUE(TypeAll(form, {{1160, ""}, {2120, "1234567"}}));
  ExpectShown(form, {{1130, "1 234 567"}, {2150, "37 000"}, {2160, "37 000"}, {2180, "5 550"}});
  // A negative amount tells the two ways of cutting apart: rounding down would give -200 here.
  ASSERT_TRUE(Type(form, 2120, "-5000"));
  EXPECT_EQ(Read(form, 2150), "-100") << "-150 is cut toward zero";
  ASSERT_TRUE(Type(form, 2190, "1000000"));
  ExpectShown(form, {{2210, "30 000"}, {2220, "30 000"}, {2240, "8 100"}});
  ASSERT_TRUE(Type(form, 2220, "1000"));
  EXPECT_EQ(Read(form, 2240), "270") << "a typed base lasts until the insurance value changes";
}

TEST_F(Blk117Test, TheTaxesSplitIntoBasesAAndBAndReach074) {
  SetStandardRates();
  CBlk074& taxes = New074();
  CBlk021NH_2010& form = New117();
  // 1020 alone makes base A, 100 000, and 1030 + 1040 make base B, 25 000. At 24,26 % they give 24
  // 260 and 6 065, which add up to the 30 325 of 1240. Only the tax on base A goes to 074.
  ASSERT_TRUE(TypeAll(form, {{1020, "100000"}, {1030, "20000"}, {1040, "5000"}}));
  ExpectShown(form, {{1200, "125 000"}, {1210, "100 000"}, {1220, "25 000"}, {1240, "30 325"}, {1270, "24 260"},
                     {1300, "6 065"}, {1310, "6 065"}, {1320, "6 065"}});
  EXPECT_EQ(Read(taxes, CBlk074::kPayrollTax), "24 260");
  // A negative base stays visible in 1200 and in the tax return, but the taxes stop at 0 instead
  // of turning negative.
  ASSERT_TRUE(TypeAll(form, {{1020, "-10000"}, {1030, ""}, {1040, ""}}));
  ExpectShown(form, {{1200, "-10 000"}, {1240, "0"}, {1270, "0"}, {1300, "0"}});
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.5=-10000", "1.6=0", "1.7=0"}));
  // The pairs are built when they are asked for, so the new company type shows without a header
  // update. A partnership's first code depends on the sign: 78 for a negative base, 71 from 0
  // upwards.
  SetCompanyType(kCustomerTypePartnership);
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"78=-10000", "72=0", "74=0"}));
  ASSERT_TRUE(Type(form, 1020, "0"));
  EXPECT_EQ(SruRows(form)[0], "71=0");
}

TEST_F(Blk117Test, TheYieldTaxLiabilityReaches074AndTheItpFeeIsSpecified) {
  // Rates made for this test, chosen to give round taxes: a 1 % base rate with tax at 50 % on the
  // first part and 1 % on the insurance part.
  SetRates({{2, 2010, "0.5"}, {3, 2010, "0.01"}, {5, 2010, "0.5"}, {6, 2010, "0.01"}});
  CBlk074& taxes = New074();
  CBlk021NH_2010& form = New117();
  // 1 000 000 × 1 % × 50 % = 5 000 in 2180, and the typed base gives 100 000 × 1 % = 1 000 in
  // 2240. 2270 is 1 000 + 200 - 700 = 500, so the liability in 2300 is 5 500.
  ASSERT_TRUE(TypeAll(form, {{2120, "1000000"}, {2220, "100000"}, {2250, "200"}, {2260, "700"}}));
  ExpectShown(form, {{2180, "5 000"}, {2240, "1 000"}, {2270, "500"}, {2300, "5 500"}});
  EXPECT_EQ(Read(taxes, CBlk074::kYieldTax), "5 500");
  // The fee is 3 × 12 months × 50 = 1 800. What is left of the 10 000, 8 200, goes on from 1460 to
  // 1050.
  ASSERT_TRUE(TypeAll(form, {{1340, "3"}, {1330, "10000"}}));
  ExpectShown(form, {{1370, "1 800"}, {1460, "8 200"}, {1050, "8 200"}});
  // A second 117 makes the choice ambiguous: 074 takes neither form's figures.
  CBlk021NH_2010& second = New117();
  ASSERT_TRUE(Type(second, 2250, "900"));
  EXPECT_EQ(Read(taxes, CBlk074::kYieldTax), "5 500");
}

// The general form 021, which "Skapa ny bilaga" offers for every year, is the tax computation's source while it is
// the closing's only payroll-tax form: 50,000 kr of 2010 pension costs at 24.26 % give 12,130 kr in 074; beside a
// yearly form (117) the yearly form is the source and a push of the 021 is not taken.
TEST_F(Blk117Test, TheLone021OfA2010CalendarYearFeeds074) {
  std::vector<CRate> rates;
  for (const int year : {2010, 2011})
    rates.insert(rates.end(), {{0, year, "0.0124"}, {1, year, "0.0211"}, {2, year, "0.5"}, {3, year, "0.03"},
                               {5, year, "0.15"}, {6, year, "0.27"}, {7, year, "0.2426"}});
  SetRates(rates);
  CBlk074& taxes = New074();
  CBlk021& general = NewForm<CBlk021>(kType021);
  ASSERT_TRUE(TypeAll(general, {{1200, "50000"}, {1430, "1000000"}}));
  ExpectShown(general, {{1400, "12 130"}, {1460, "30 000"}, {1450, "4 500"}});
  ExpectShown(taxes, {{CBlk074::kPayrollTax, "12 130"}, {CBlk074::kYieldTax, "4 500"}});
  // 999 is planted so that the collection has something wrong to replace; without it the old 12
  // 130 would pass even if nothing were collected.
  taxes.TakeFormValue(CBlk074::kPayrollTax, CNum(999));
  taxes.CollectFormValues(false);
  EXPECT_EQ(Read(taxes, CBlk074::kPayrollTax), "12 130") << "collected from the 021 too";
  CBlk021NH_2010& yearly = New117();
  ASSERT_TRUE(TypeAll(yearly, {{1020, "100000"}}));
  EXPECT_EQ(Read(taxes, CBlk074::kPayrollTax), "24 260");
  EXPECT_FALSE(taxes.SetPayrollTax(kType021, Amount("12130"), false));
  // 60 000 would give 14 556, so an unchanged 24 260 shows that the push was refused.
  ASSERT_TRUE(TypeAll(general, {{1200, "60000"}}));
  EXPECT_EQ(Read(taxes, CBlk074::kPayrollTax), "24 260");
}

TEST_F(Blk117Test, EachTaxIsProposedUnlessTheLedgerAgrees) {
  SetStandardRates();
  // The accounts exist before the form is made, since it looks them up on creation. All six share
  // one name and balance, so the name cannot tell the form which line an account belongs to.
  for (const int32_t account : {7533, 2514, 7532, 2943, 7550, 2944}) AddAccount(account, "Löneskatt", "0");
  CBlk021NH_2010& form = New117();
  ExpectShown(form, {{1250, "7533"}, {1260, "2514"}, {1280, "7532"}, {1290, "2943"}, {2280, "7550"}, {2290, "2944"}});
  EXPECT_EQ(ProposalRows(form).size(), 0u);
  ASSERT_TRUE(TypeAll(form, {{1020, "100000"}, {1030, "20000"}, {1040, "5000"}, {2250, "1000"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2514 K 24260.00", "7533 D 24260.00", "2943 K 6065.00",
                                                         "7532 D 6065.00", "2944 K 1000.00", "7550 D 1000.00"}));
  // A liability is a credit and so negative in the ledger. Once the account equals the form's tax,
  // both the credit line and its debit line disappear.
  AddClosingTransaction(2514, "-24260");
  EXPECT_EQ(ProposalRows(form).size(), 4u) << "the booked payroll tax needs no line";
  AddClosingTransaction(2943, "-6065");
  EXPECT_EQ(ProposalRows(form).size(), 2u);
  // Emptied first, so that only the two focus calls below count. The account field 1290 reports
  // its account 2943; the amount field 1020 reports none.
  services.trackedAccounts.clear();
  for (const int id : {1290, 1020}) form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{2943}));
}

TEST_F(Blk117Test, TheNewYearCarriesTheDeficitAndSetsTheDeclarationItemAside) {
  SetStandardRates();
  CBlk021NH_2010& form = New117();
  // The base is -30 000 + 20 000 = -10 000. The new year carries it to 1190 with the sign turned,
  // as 10 000 to deduct.
  ASSERT_TRUE(TypeAll(form, {{1020, "-30000"}, {1030, "20000"}, {2250, "500"}}));
  ASSERT_EQ(Read(form, 1200), "-10 000");
  // Read before ClearValues, which empties 1310; from then on the item is found only through
  // KeptDeclarationItem.
  const std::string declaration = Read(form, 1310);
  form.ClearValues();
  ExpectShown(form, {{1190, "10 000"}, {1020, ""}, {1310, ""}, {1000, ""}, {1120, ""}, {2250, ""}, {2300, "500"},
                     {2000, ""}});
  EXPECT_EQ(form.KeptDeclarationItem().GetText(0, ',', ' ').str(), std::string("0"));
  EXPECT_EQ(declaration, "0");
  // 1190 is emptied as well, so that the carried deficit does not enter the base, which is then a
  // positive 1 000.
  ASSERT_TRUE(TypeAll(form, {{1020, "1000"}, {1190, ""}}));
  form.ClearValues();
  EXPECT_EQ(Read(form, 1190), "") << "a positive base leaves nothing to deduct";
}

TEST_F(Blk117Test, ABrokenYearKeepsTheFormAndIsReportedByTheClosingCheck) {
  SetStandardRates();
  SetDates("2010-07-01", "2011-06-30", "2010-06-30");
  CBlk021NH_2010& form = New117();
  ExpectShown(form, {{1230, ""}, {1150, ""}, {1000, ""}});
  EXPECT_EQ(form.YieldYearFraction(), 1.0) << "the share starts as a whole year";
  PutInTree(form, "L1");
  const std::vector<std::string> rows = ClosingCheckRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 3), "17|");
}

TEST_F(Blk117Test, StoredValuesComeBackFromTheClosingFile) {
  SetStandardRates();
  // Both accounts stand at 0 while the declaration item becomes 20 000 × 24,26 % = 4 852, which is
  // the difference the closing check lists below. 7533 is not added, so 1250 stays empty.
  AddAccount(2943, "Löneskatt dekl.post", "0");
  AddAccount(7532, "Löneskatt", "0");
  CBlk021NH_2010& form = New117();
  ASSERT_TRUE(TypeAll(form, {{1020, "100000"}, {1030, "20000"}, {1160, "2010-06-30"}, {2120, "1000000"},
                             {1340, "2"}}));
  PutInTree(form, "L2");
  // From here on the checks use the form found in the reopened closing, not the one typed into
  // above.
  ReopenClosing();
  auto* read = dynamic_cast<CBlk021NH_2010*>(First(117));
  ASSERT_NE(read, nullptr);
  ExpectShown(*read, {{1020, "100 000"}, {1030, "20 000"}, {1160, "2010-06-30"}, {2140, "2010-06-30"},
                      {1150, "42,15"}, {2150, "14 800"}, {1340, "2"}, {1300, "4 852"}, {1250, ""}});
  EXPECT_DOUBLE_EQ(read->YieldYearFraction(), 181.0 / 365.0);
  // The declaration item against its account, and the proposal that books it.
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"38|L2 : Differens p\xE5 konto 7532: 4 852,00|0",
                                                         "21|L2 . Differens 4 852,00|0"}));
}

// Fixture for form 121. It keeps the bench's own closing year, which starts on 2011-01-01.
class Blk121Test : public Blk117Bench {
 protected:
  void SetStandardRates() {
    // Rates 5 and 6 differ between the years so that a broken year shows which year each was taken
    // from; rate 3 is the same in both.
    SetRates({{3, 2011, "0.03"}, {5, 2011, "0.15"}, {6, 2011, "0.27"}, {3, 2012, "0.03"}, {5, 2012, "0.2"},
              {6, 2012, "0.3"}});
  }
};

TEST_F(Blk121Test, AnyFiscalYearGetsItsRatesAndShare) {
  SetStandardRates();
  CBlk121& form = New121();
  ExpectShown(form, {{2110, "2011-01-01"}, {2130, "3,00"}, {2200, "3,00"}, {2170, "15,00"}, {2230, "27,00"}});
  EXPECT_EQ(form.YieldYearFraction(), 1.0);
  // In a broken year 2170 takes the rate of the year it starts in, 15 % of 2011, and 2230 that of
  // the year it ends in, 30 % of 2012.
  SetDates("2011-07-01", "2012-06-30", "2011-06-30");
  form.UpdateHeader();
  ExpectShown(form, {{2110, "2011-07-01"}, {2130, "3,00"}, {2170, "15,00"}, {2230, "30,00"}});
  EXPECT_EQ(form.YieldYearFraction(), 1.0) << "366 days of a year holding 29 February 2012";
  // This year starts in leap year 2012 but after 29 February, so it has 365 days and the share
  // must still be exactly 1.
  SetDates("2012-07-01", "2013-06-30", "2012-06-30");
  form.UpdateHeader();
  EXPECT_EQ(form.YieldYearFraction(), 1.0);
}

TEST_F(Blk121Test, AFileOfAnOlderVersionGetsTheRatesAgain) {
  SetStandardRates();
  CBlk121& form = New121();
  form.ClearYearValues();
  // The upgrade depends on the version of the file being loaded: the current version leaves the
  // emptied fields alone, one version earlier fetches them again.
  loadingFileVersion = GetCurrentFileVersion();
  form.UpgradeOldData();
  EXPECT_EQ(Read(form, 2130), "") << "a file of this version keeps what it holds";
  loadingFileVersion = GetCurrentFileVersion() - 1;
  form.UpgradeOldData();
  loadingFileVersion = -1;
  ExpectShown(form, {{2130, "3,00"}, {2230, "27,00"}, {2110, "2011-01-01"}});
}

TEST_F(Blk121Test, TheYieldTaxesReach074) {
  SetStandardRates();
  CBlk074& taxes = New074();
  CBlk121& form = New121();
  // 30 000 × 181 / 365 is cut to 14 800, and 15 % of that is 2 220.
  ASSERT_TRUE(TypeAll(form, {{2120, "1000000"}, {2140, "2011-06-30"}}));
  ExpectShown(form, {{2150, "14 800"}, {2160, "14 800"}, {2180, "2 220"}});
  ASSERT_TRUE(TypeAll(form, {{2140, ""}, {2190, "1000000"}}));
  ExpectShown(form, {{2150, "30 000"}, {2210, "30 000"}, {2220, "30 000"}, {2240, "8 100"}, {2245, "8 100"}});
  ASSERT_TRUE(TypeAll(form, {{2220, "10000"}}));
  ExpectShown(form, {{2220, "10 000"}, {2240, "2 700"}}, "a typed base lasts until the insurance value changes");
  // With the insurance base typed as 0, the liability is 4 500 + 1 700 - 700 = 5 500.
  ASSERT_TRUE(TypeAll(form, {{2220, "0"}, {2250, "1700"}, {2260, "700"}}));
  ExpectShown(form, {{2180, "4 500"}, {2270, "5 500"}, {2295, "5 500"}});
  EXPECT_EQ(Read(taxes, CBlk074::kYieldTax), "5 500");
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.6=30000", "1.7=30000"}));
  SetCompanyType(kCustomerTypePartnership);
  EXPECT_EQ(SruRows(form), (std::vector<std::string>{"1.3=30000", "1.4=30000"}));
}

TEST_F(Blk121Test, TheCreditAccountIsTheHeadersAccount) {
  AddAccount(2944, "Avkastningsskatt", "-500");
  AddAccount(2945, "Avkastningsskatt 2", "0");
  AddAccount(7550, "Avkastningsskatt kostnad", "0");
  SetStandardRates();
  CBlk121& form = New121();
  ExpectShown(form, {{2290, "2944"}, {60, "2944"}, {2280, "7550"}});
  // Field 60 in the header and 2290 on the page are one account; a change in either must show in
  // the other.
  ASSERT_TRUE(Type(form, 60, "2945"));
  EXPECT_EQ(Read(form, 2290), "2945");
  ASSERT_TRUE(Type(form, 2290, "2944"));
  EXPECT_EQ(Read(form, 60), "2944");
  ASSERT_TRUE(Type(form, 2250, "500"));
  EXPECT_EQ(ProposalRows(form).size(), 0u) << "the ledger holds the liability already";
  // Only what the ledger lacks is proposed: 800 less the 500 already on 2944.
  ASSERT_TRUE(Type(form, 2250, "800"));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2944 K 300.00", "7550 D 300.00"}));
  PutInTree(form, "L3");
  ReopenClosing();
  auto* read = dynamic_cast<CBlk121*>(First(121));
  ASSERT_NE(read, nullptr);
  ExpectShown(*read, {{2250, "800"}, {2295, "800"}, {2290, "2944"}, {60, "2944"}});
  EXPECT_EQ(ClosingCheckRows().size(), 1u) << "the difference of 300 against the ledger";
  read->ClearValues();
  ExpectShown(*read, {{2250, ""}, {2290, ""}, {2130, ""}, {2110, ""}});
}

}  // namespace
