// The AFA forms 109 and 109_2 on the bench: period texts and rate years of a calendar and a broken fiscal year,
// rounded premiums, the unused salaried rate, the single SAF-LO row of 109_2, the proposal of 1700 against the
// ledger, a locked closing, the new year, the closing file and the closing check.

#include <string>
#include <vector>

#include "closing/appendices/socialfees/upplupnasocavg.h"
#include "tests/closing/appendices/socialfees/socialfeebench.h"

namespace {

// Checks the fee forms with rates from either of two sources. SetRates or SetYearRates fills the
// rate table, whose rates a form from New109 shows in disabled fields; Typed109 switches the table
// off so that a test can type its own. Table rates are fractions and fields show percent, so
// 0.0123 reads 1,23. Dates, rates and accounts are set before the form that uses them is created,
// and wages are typed last.
class AfaFeesTest : public SocialFeeBench {
 protected:
  // Rates of each key that 109 reads, distinct per key and year: key 17 of 2008 is 0,1708 %.
  static constexpr int kKeys[] = {14, 15, 17, 18, 20, 22, 27, 29, 30, 31, 32, 33, 34};
  void SetYearRates(const std::vector<int>& years) {
    std::vector<std::string> fractions;
    for (const int year : years)
      for (const int key : kKeys) fractions.push_back("0.00" + std::to_string(key * 100 + (year - 2000)));
    // The pointers are taken in a second pass, when all the texts exist: a growing vector could
    // move its strings and leave earlier pointers dangling. Both passes run through years and then
    // keys, so next finds the matching text.
    std::vector<CRate> rates;
    size_t next = 0;
    for (const int year : years)
      for (const int key : kKeys) rates.push_back({key, year, fractions[next++].c_str()});
    SetRates(rates);
  }
  static std::string RateText(int key, int year) {
    // Key 20 in 2009 gives the digits 2009: 0.002009 in the table and 0,2009 in percent. This
    // needs four digits, which all the listed keys give.
    return "0," + std::to_string(key * 100 + (year - 2000));  // four decimals: 0,1708
  }
  CBlkUpplupnaSocAvg& New109() { return NewForm<CBlkUpplupnaSocAvg>(kTypeUpplupnaSocAvg); }
  // With the rates typed, not taken from the table.
  CBlkUpplupnaSocAvg& Typed109() {
    CBlkUpplupnaSocAvg& form = New109();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(Type(form, CAfaFeeForm::kUpdateRates, "N"));
    return form;
  }
};

TEST_F(AfaFeesTest, PeriodTextsAndRateYearsFollowTheFiscalYear) {
  SetYearRates({2008, 2009});
  const struct {
    const char *start, *end, *previous, *wages, *accrual;
    int premiumYear, accrualYear;
  } cases[] = {
      {"2008-01-01", "2008-12-31", "2007-12-31", "2008-01-01 - 2008-12-31", "", 2008, 2008},
      {"2008-07-01", "2009-06-30", "2008-06-30", "2008-01-01 - 2008-12-31", "2009-01-01 - 2009-06-30", 2008, 2009},
      {"2008-03-01", "2008-12-31", "2008-02-29", "2008-01-01 - 2008-12-31", "", 2008, 2008},
      {"2009-01-01", "2009-06-30", "2008-12-31", "2009-01-01 - 2009-12-31", "2009-01-01 - 2009-06-30", 2009, 2009},
  };
  for (const auto& c : cases) {
    SetDates(c.start, c.end, c.previous);
    CBlkUpplupnaSocAvg& form = New109();
    SCOPED_TRACE(c.start);
    EXPECT_EQ(Texts(form, {1920, 1350, 1360}), std::vector<std::string>(3, c.wages));
    EXPECT_EQ(Texts(form, {1930, 1950}), std::vector<std::string>(2, c.accrual));
    EXPECT_EQ(Read(form, 1101), RateText(20, c.premiumYear));
    EXPECT_EQ(Read(form, 1970), RateText(18, c.premiumYear));
    EXPECT_EQ(Read(form, 1900), RateText(27, c.premiumYear));
    EXPECT_EQ(Read(form, 1110), RateText(34, c.premiumYear));
    // Keys 18 and 20 are also read above for the premium year. In the broken year 1101 thus shows
    // 0,2008 and 1505 shows 0,2009, so mixing up the two years would be noticed.
    EXPECT_EQ(Texts(form, {1405, 1406, 1505}),
              (std::vector<std::string>{RateText(17, c.accrualYear), RateText(18, c.accrualYear),
                                        RateText(20, c.accrualYear)}));
    EXPECT_FALSE(FieldEnabled(form, 1101)) << "rates from the table are not typed";
    EXPECT_TRUE(FieldEnabled(form, 1730)) << "the own rows' rates always are";
  }
}

TEST_F(AfaFeesTest, PremiumsAreRoundedToWholeKronorAndSummed) {
  CBlkUpplupnaSocAvg& form = Typed109();
  const struct {
    const char *wage, *rate, *premium;
  } cases[] = {{"12345", "0,5", "62"}, {"12345", "0,01", "1"}, {"10000", "1,2345", "123"}, {"", "3", "0"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(TypeAll(form, {{1001, c.wage}, {1101, c.rate}}));
    EXPECT_EQ(Read(form, 1201), c.premium) << c.wage << " at " << c.rate;
  }
  ASSERT_TRUE(TypeAll(form, {{1001, "1000"}, {1101, "10"}, {1960, "1000"}, {1970, "5"}, {1890, "100"},
                             {1900, "50"}, {1710, "200"}, {1730, "50"}, {1005, "2000"}, {1105, "10"},
                             {1810, "300"}, {1820, "100"}, {1330, "150"}}));
  // The first sum is 100 + 50 + 50 + 100 = 300 and the second 200 + 300 = 500. Together they make
  // 800, less the 150 in 1330, which leaves 650.
  ExpectShown(form, {{1300, "300"}, {1310, "500"}, {1320, "800"}, {1340, "650"}, {1700, "650"}});
  ASSERT_TRUE(TypeAll(form, {{1401, "1000"}, {1403, "500"}, {1404, "500"}, {1405, "10"}, {1402, "1000"},
                             {1406, "0,05"}, {1501, "100"}, {1505, "2,5"}, {1610, "100"}}));
  EXPECT_EQ(Read(form, 1407), "201") << "200 + 0,5 rounded once";
  EXPECT_EQ(Read(form, 1507), "3") << "2,5 rounded away from zero";
  ASSERT_TRUE(TypeAll(form, {{1502, "1000"}, {1506, "99"}}));
  // The two wages share the rate in 1505: 1100 at 2,5 % is 27.5, rounded to 28. The 99 typed in
  // 1506 would have shown.
  EXPECT_EQ(Read(form, 1507), "28") << "1506 takes part in no sum";
  // 201 + 28 = 229, less the 100 in 1610 is 129, and 650 + 129 = 779.
  ExpectShown(form, {{1600, "229"}, {1620, "129"}, {1700, "779"}});
  EXPECT_EQ(CNum0(form.GetTotal(0)), CNum0(779)) << "1700 is the appendix total";
}

TEST_F(AfaFeesTest, TheSecondVariantHasOneSafLoRowOnKey14) {
  SetRates({{14, 2011, "0.045"}, {17, 2011, "0.035"}, {18, 2011, "0.3"}});
  auto& form = NewForm<CBlkUpplupnaSocAvg_2>(kTypeUpplupnaSocAvg_2);
  EXPECT_EQ(Texts(form, {1960, 1970, 1980}), std::vector<std::string>(3, "<none>"));
  EXPECT_EQ(Read(form, 1103), "4,50");
  EXPECT_EQ(Read(form, 1405), "3,50") << "the AFA accrual keeps its keys";
  ASSERT_TRUE(Type(form, CAfaFeeForm::kUpdateRates, "N"));
  // 1103 is not typed: after the switch to N it keeps the table's 4,50, so 100 gives 4.5, rounded
  // to 5.
  ASSERT_TRUE(TypeAll(form, {{1001, "100"}, {1101, "100"}, {1002, "100"}, {1102, "100"}, {1003, "100"},
                             {1004, "100"}, {1104, "100"}, {1890, "100"}, {1900, "100"}, {1710, "100"},
                             {1730, "100"}, {1720, "100"}, {1740, "100"}}));
  EXPECT_EQ(Read(form, 1300), "605") << "seven terms: 5 of the SAF-LO row and six of 100";
}

TEST_F(AfaFeesTest, TheTotalIsProposedAgainstTheBalanceAccount) {
  AddAccount(2950, "Upplupna avtalade sociala avgifter", "0");
  AddAccount(7570, "Premier för arbetsmarknadsförsäkringar", "0");
  const struct {
    const char* ledger;
    const char* resultAccount;
    std::vector<std::string> rows;
  } cases[] = {
      {"-800", "7570", {"2950 K 200.00", "7570 D 200.00"}},
      {"-1200", "7570", {"2950 D -200.00", "7570 K -200.00"}},  // lines carry the signed difference
      {"-1000", "7570", {}},
      {"-800", "", {}},  // no counter account: nothing to book against
  };
  for (const auto& c : cases) {
    GetKontoHanterare().FindAccount(2950)->bookedBalance.SetText(c.ledger, '.', 0);
    // The balance is written straight into the account, so the totals are invalidated to keep
    // figures of the previous case from being used again.
    GetKontoHanterare().InvalidateTotals();
    CBlkUpplupnaSocAvg& form = Typed109();
    // 100 000 at 1 % is 1 000. Against a ledger balance of -800 this leaves 200 to book, and
    // against -1000 nothing.
    ASSERT_TRUE(TypeAll(form, {{1001, "100000"}, {1101, "1"}, {1870, "2950"}, {1880, c.resultAccount}}));
    ASSERT_EQ(Read(form, 1700), "1 000");
    EXPECT_EQ(ProposalRows(form), c.rows) << c.ledger << " " << c.resultAccount;
  }
}

TEST_F(AfaFeesTest, ALockedClosingKeepsItsRatesAndStillComputes) {
  SetRates({{20, 2011, "0.01"}});
  CBlkUpplupnaSocAvg& form = Typed109();
  ASSERT_TRUE(TypeAll(form, {{1101, "2"}, {1001, "1000"}}));
  LockClosing();
  // The switch is set and its change reported by hand. A refresh would put the table's 1,00 over
  // the typed 2,00.
  form.SetFieldText(CAfaFeeForm::kUpdateRates, "J", 1);
  form.FieldChanged(CAfaFeeForm::kUpdateRates, 1);
  EXPECT_EQ(Read(form, 1101), "2,00") << "no refresh in a locked closing";
  form.SetFieldText(1001, "2000", 1);
  form.FieldChanged(1001, 1);
  // 2000 at the kept 2 % is 40; the table's rate would give 20.
  EXPECT_EQ(Read(form, 1201), "40");
}

TEST_F(AfaFeesTest, RatesSwitchOffKeepsThemAndOnTakesTheTable) {
  SetRates({{20, 2011, "0.0123"}});
  CBlkUpplupnaSocAvg& form = New109();
  ASSERT_TRUE(Type(form, CAfaFeeForm::kUpdateRates, "N"));
  EXPECT_EQ(Read(form, 1101), "1,23");
  EXPECT_TRUE(FieldEnabled(form, 1101));
  // 1101 has a rate in the table and 1506 is given none, so the refresh replaces the first and
  // empties the second.
  ASSERT_TRUE(TypeAll(form, {{1101, "7"}, {1506, "5"}}));
  ASSERT_TRUE(Type(form, CAfaFeeForm::kUpdateRates, "J"));
  EXPECT_EQ(Read(form, 1101), "1,23");
  EXPECT_EQ(Read(form, 1506), "") << "emptied at the refresh";
  EXPECT_FALSE(FieldEnabled(form, 1506));
}

TEST_F(AfaFeesTest, TheNewYearKeepsRatesAccountsAndLabelsAndTheFileKeepsAll) {
  AddAccount(2950, "Upplupna avtalade sociala avgifter", "-1000");
  AddAccount(7570, "Premier", "0");
  CBlkUpplupnaSocAvg& form = Typed109();
  ASSERT_TRUE(TypeAll(form, {{1001, "100000"}, {1101, "2"}, {1870, "2950"}, {1880, "7570"}, {1750, "Egen"},
                             {1710, "500"}, {1730, "10"}, {1401, "300"}}));
  PutInTree(form, "C3");
  ReopenClosing();
  auto* read = dynamic_cast<CBlkUpplupnaSocAvg*>(First(kTypeUpplupnaSocAvg));
  ASSERT_NE(read, nullptr);
  // 100 000 at 2 % is 2 000 and the own row's 500 at 10 % is 50, together 2 050.
  ExpectShown(*read, {{1001, "100 000"}, {1101, "2,00"}, {1750, "Egen"}, {1830, "50"}, {1700, "2 050"},
                      {1940, "N"}, {1870, "2950"}});
  // The check runs before the second form exists, so its one row comes from the first.
  EXPECT_EQ(ClosingCheckRows().size(), 1u) << "the form and the ledger differ by 1 050";
  auto& second = NewForm<CBlkUpplupnaSocAvg_2>(kTypeUpplupnaSocAvg_2);
  ASSERT_TRUE(TypeAll(second, {{1940, "N"}, {1003, "4000"}, {1103, "3"}, {1780, "Annan"}}));
  ReopenClosing();
  // Both forms are fetched after the second reopening, and the pointer from the first one is
  // replaced.
  read = dynamic_cast<CBlkUpplupnaSocAvg*>(First(kTypeUpplupnaSocAvg));
  ASSERT_NE(read, nullptr);
  CBlkData* secondRead = First(kTypeUpplupnaSocAvg_2);
  ASSERT_NE(secondRead, nullptr);
  ExpectShown(*secondRead, {{1003, "4 000"}, {1103, "3,00"}, {1203, "120"}, {1780, "Annan"}, {1700, "120"}});
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  // The own row keeps its label but loses its rate in 1730, while the rate of the fixed row in
  // 1101 stays.
  ExpectShown(*read, {{1001, ""}, {1101, "2,00"}, {1710, ""}, {1730, ""}, {1750, "Egen"}, {1401, ""},
                      {1870, "2950"}, {1880, "7570"}, {1700, "0"}, {1920, "2012-01-01 - 2012-12-31"}});
}

}  // namespace
