// The first-generation broken-year payroll-tax forms 021NB, 021NB_2008, 021NB_2009 and 021NB_2009_2 on the bench:
// the fiscal year split at the turn of the year into period texts, month counts, age limits and each part's rates;
// the editions' workers' rows; the cut premiums and the TGL deduction carried to page 1; the year fractions; a
// locked closing; the proposals; the tax-return codes; the closing check; the closing file, an old file and a new
// year; the pages drawn, linted and printed.

#include "closing/appendices/payroll/blk021nb.h"

#include <set>
#include <string>
#include <vector>

#include "closing/appendices/payroll/payroll.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/kit/ratefile.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/forms/kit/formpages.h"

namespace {

// Sets up the bench with the payroll-tax forms registered and a rate file of made-up rates, so
// that an expected percentage tells which key and which year a field was filled from. The tests
// set the closing's dates, make a form with New, type into it by field id and compare the shown
// texts. Dates have to be in place before New, because the fetch there fills the periods, rates
// and age limits from them.
class Blk021NBTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterPayrollTaxForms();
    // Each key's fraction is key / 100 + the year's last digit / 1000, so a rate names its key and year.
    std::string rates;
    // Key 16 gets 0.167 for 2007 and 0.168 for 2008, which the forms show as 16,70 and 16,80. Only
    // the year's last digit counts, so 1999 and 2009, 2000 and 2010, and 2001 and 2011 share their
    // rates and cannot be told apart by them.
    for (const int key : {0, 1, 2, 3, 5, 7, 14, 15, 16, 17, 18})
      for (int year = 1999; year <= 2011; ++year)
        rates += "#" + GetKeyName(key) + " " + std::to_string(year) + " " +
                 std::to_string(key / 100.0 + (year % 10) / 1000.0) + "\r\n";
    WriteRates(rates);
  }
  // A form made as "Skapa ny bilaga" makes it.
  CBlk021NBForm& New(int type) {
    auto& form = CreateAs<CBlk021NBForm>(type);
    // The presets are taken here, for the dates set at this moment. A test that changes the dates
    // afterwards and expects new presets calls UpdateHeader itself.
    form.FetchExternalValues();
    return form;
  }
  std::vector<std::string> Texts(CBlkData& form, const std::vector<int>& ids) {
    std::vector<std::string> texts;
    for (const int id : ids) texts.push_back(Read(form, id));
    return texts;
  }
  // Only the balance of 2514 varies; the other three accounts start at zero, so whatever is
  // proposed on 2515 is the whole yield tax.
  void AddPayrollAccounts(const char* payrollBalance) {
    AddAccount(2514, "Beräknad särskild löneskatt", payrollBalance);
    AddAccount(7533, "Särskild löneskatt för pensionskostnader", "0");
    AddAccount(2515, "Beräknad avkastningsskatt", "0");
    AddAccount(7534, "Avkastningsskatt", "0");
  }
};

// The order matters to the closing-file test, which matches the texts saved before and after by
// index in this list.
constexpr int kEditions[] = {kType021NB, kType021NB_2008, kType021NB_2009, kType021NB_2009_2};

// The deduction percentage 1016 is 85 for a full year and follows the days otherwise, cut to two
// decimals: 122 of 365 days give 28,41, and the 517 days of the long first year give 120,397,
// shown as 120,39. A full year of 366 days still shows 85,00.
TEST_F(Blk021NBTest, TheFiscalYearIsSplitAtTheTurnOfTheYear) {
  const struct {
    const char *start, *closingDate;
    std::vector<std::string> shown;  // 2006, 2007, 2015, 2060, 2040, 1016
  } cases[] = {
      {"2007-07-01",
       "2008-06-30",
       {"2007-07-01-2008-06-30", "2007-07-01-2007-12-31", "2008-01-01-2008-06-30", "6", "6", "85,00"}},
      {"2007-05-01",
       "2008-04-30",
       {"2007-05-01-2008-04-30", "2007-05-01-2007-12-31", "2008-01-01-2008-04-30", "8", "4", "85,00"}},
      // 365 days: the year holds no leap day.
      {"2008-03-01",
       "2009-02-28",
       {"2008-03-01-2009-02-28", "2008-03-01-2008-12-31", "2009-01-01-2009-02-28", "10", "2", "85,00"}},
      // Inside one calendar year the second part is empty.
      {"2008-01-01", "2008-12-31", {"2008-01-01-2008-12-31", "2008-01-01-2008-12-31", "", "12", "", "85,00"}},
      // A short first year of 122 days.
      {"2007-09-01", "2007-12-31", {"2007-09-01-2007-12-31", "2007-09-01-2007-12-31", "", "4", "", "28,41"}},
      // A long first year over three calendar years: the second part has every month up to the closing date, and
      // the deduction grows with the year's length.
      {"2007-11-01",
       "2009-03-31",
       {"2007-11-01-2009-03-31", "2007-11-01-2007-12-31", "2008-01-01-2009-03-31", "2", "15", "120,39"}},
  };
  for (const auto& c : cases) {
    // The third date is the previous closing date, which page 2's header shows. None of the fields
    // compared here depend on it, so the start date is passed.
    SetDates(c.start, c.closingDate, c.start);
    for (const int type : kEditions) {
      CBlk021NBForm& form = New(type);
      EXPECT_EQ(Texts(form, {2006, 2007, 2015, 2060, 2040, 1016}), c.shown) << type << " " << c.start;
      // The ITP section and the totals repeat the periods.
      EXPECT_EQ(Texts(form, {2024, 2022, 2050, 2025, 2037}), Texts(form, {2006, 2006, 2006, 2007, 2015}));
    }
  }
}

TEST_F(Blk021NBTest, EachPartTakesItsOwnYearsRatesAndAgeLimits) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  // The first six ids are the workers' rates, three for the part before the turn of the year and
  // three for the part after. The page 1 rates 1015, 1031, 1023 and 12234 follow the start year,
  // as 3,70 and 7,70 end in the digit of 2007. The 27,00 of 26050 is above any rate in the file,
  // so it does not come from there.
  const std::vector<int> ids = {2070, 2009, 2012, 2073,  2017,  2020, 2028, 2041,  2031, 2034, 2044, 2047,
                                1015, 1031, 1023, 12234, 26050, 2065, 2067, 24001, 2066, 2068, 24002};
  const struct {
    int type;
    std::vector<std::string> shown;
  } cases[] = {
      // Keys 16, 14, 15 by age in both parts of 021NB and 021NB_2008.
      {kType021NB,
       {"16,70", "14,70", "15,70", "16,80", "14,80", "15,80", "2,70", "2,80", "0,70", "1,70", "0,80", "1,80",
        "3,70",  "3,70",  "7,70",  "3,70",  "27,00", "21",    "21",   "75",   "21",   "21",   "76"}},
      {kType021NB_2008,
       {"16,70", "14,70", "15,70", "16,80", "14,80", "15,80", "2,70", "2,80", "0,70", "1,70", "0,80", "1,80",
        "3,70",  "3,70",  "7,70",  "3,70",  "27,00", "21",    "21",   "75",   "21",   "21",   "76"}},
      // 021NB_2009 has no younger workers in the second part, nor its age limits.
      {kType021NB_2009,
       {"16,70", "14,70", "15,70", "16,80", "14,80", "<none>", "2,70", "2,80", "0,70",   "1,70",   "0,80",  "1,80",
        "3,70",  "3,70",  "7,70",  "3,70",  "27,00", "21",     "21",   "75",   "<none>", "<none>", "<none>"}},
      // 021NB_2009_2 rates both parts by income base amount (keys 17 and 18).
      {kType021NB_2009_2,
       {"17,70", "18,70", "<none>", "17,80", "18,80", "<none>", "2,70",   "2,80", "0,70",   "1,70",   "0,80",  "1,80",
        "3,70",  "3,70",  "7,70",   "3,70",  "27,00", "21",     "<none>", "75",   "<none>", "<none>", "<none>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(New(c.type), ids), c.shown) << c.type;

  // Both halves show 69 as the upper limit for 2000 and 2001, while 2007, 2008 and 2009 give 75,
  // 76 and 77. These years pin the point where the limit stops following the year.
  SetDates("2000-07-01", "2001-06-30", "2000-06-30");
  EXPECT_EQ(Texts(New(kType021NB), {2065, 2067, 24001, 2066, 2068, 24002}),
            (std::vector<std::string>{"22", "22", "69", "22", "22", "69"}));
  // The last edition takes its limits from the start year 2009 and has none for the second part.
  // May to December are 8 months and January to April 4.
  SetDates("2009-05-01", "2010-04-30", "2009-04-30");
  EXPECT_EQ(Texts(New(kType021NB_2009_2), {2065, 24001, 2060, 2040}), (std::vector<std::string>{"21", "77", "8", "4"}));
}

TEST_F(Blk021NBTest, UnusableDatesEmptyThePresetsButTheInsurancesRates) {
  // The start lies one day after the closing date, so there is no fiscal year to split.
  SetDates("2008-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& form = New(kType021NB);
  EXPECT_EQ(Texts(form, {2006, 2007, 2015, 2025, 2037, 2065, 24001, 2060, 2040,  2070,
                         2017, 2028, 2047, 1015, 1023, 1016, 1032,  1012, 12234, 26050}),
            (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
}

// Each premium is cut to whole kronor before it is summed: 100 001 at 4,5 % is 4 500,045 and
// counts as 4 500, and 200 001 at 30 % counts as 60 000. The adjustments are then added with their
// signs, as 200 - 50 + 7 = 157. The TGL premium and the sick-pension rows are subtracted from the
// amount above them: 10 000 - 225 - 15 + 5 = 9 765, and 1 000 - 120 - 99 - 1 = 780.
TEST_F(Blk021NBTest, PremiumsAreCutAndCarriedToPageOne) {
  SetDates("2008-07-01", "2009-06-30", "2008-06-30");
  const struct {
    int type;
    Fields typed;
    Fields shown;
  } cases[] = {
      {kType021NB, {{2008, "100001"}, {2009, "4,5"}}, {{2010, "4 500"}, {2023, "4 500"}, {1004, "4 500"}}},
      {kType021NB,
       {{2019, "10000"}, {2020, "2"}, {2014, "-50"}, {2021, "7"}},
       {{2061, "200"}, {2023, "157"}, {1004, "157"}}},
      {kType021NB_2009, {{2011, "50000"}, {2012, "1,5"}}, {{2013, "750"}, {2023, "750"}, {1004, "750"}}},
      {kType021NB_2009,
       {{2072, "1000000"}, {2073, "4,5"}, {2016, "200001"}, {2017, "30"}},
       {{2074, "45 000"}, {2018, "60 000"}, {2023, "105 000"}, {1004, "105 000"}}},
      {kType021NB_2009_2,
       {{2069, "1000000"}, {2070, "4,5"}, {2016, "200001"}, {2017, "30"}},
       {{2071, "45 000"}, {2018, "60 000"}, {2023, "105 000"}, {1004, "105 000"}}},
      // The TGL premium: employees × months × kronor, then the sick-pension rows and the adjustments.
      {kType021NB_2008,
       {{2026, "10000"}, {2027, "3"}, {2060, "6"}, {2028, "12,5"}, {2030, "1000"}, {2031, "1,5"}, {2036, "5"}},
       {{2029, "225"}, {2032, "15"}, {2051, "9 765"}, {1005, "9 765"}}},
      {kType021NB_2008,
       {{2038, "1000"}, {2039, "2"}, {2040, "6"}, {2041, "10,01"}, {2046, "999"}, {2047, "10"}, {2049, "-1"}},
       {{2042, "120"}, {2048, "99"}, {2051, "780"}, {1005, "780"}}},
  };
  for (const auto& c : cases) {
    // A form of its own for each case keeps the amounts of the case before out of the sums.
    CBlk021NBForm& form = New(c.type);
    // The typed rates replace the fetched ones; 2009, for instance, would otherwise hold 14,80 for
    // a year starting in 2008, and the round figures of the table would not come out.
    ASSERT_TRUE(TypeAll(form, c.typed));
    ExpectShown(form, c.shown, std::to_string(c.type));
  }
}

TEST_F(Blk021NBTest, PageOneTakesThePartsAndTheYearFractions) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& form = New(kType021NB);
  // 500 000 at 3,5 % is 17 500, and 85 % of that is 14 875. The base 1014 also fills 1030, the
  // base of the yield tax.
  ASSERT_TRUE(TypeAll(form, {{1015, "3,5"}, {1014, "500000"}}));
  ExpectShown(form, {{1016, "85,00"}, {1017, "14 875"}, {1030, "500 000"}});
  // The copy works the other way too, so typing 1030 changes 1014. The yield tax base is cut to
  // whole hundreds: 1 234 567 at 3,5 % is 43 209,85 and shows as 43 200.
  ASSERT_TRUE(TypeAll(form, {{1031, "3,5"}, {1030, "1234567"}}));
  ExpectShown(form, {{1014, "1 234 567"}, {1034, "43 200"}, {26000, "43 200"}});
  // A full dissolution on 31 March: 275 of 366 days, both dates alike.
  ASSERT_TRUE(Type(form, 1013, "2008-03-31"));
  ExpectShown(form, {{1029, "2008-03-31"}, {1016, "63,86"}, {1034, "32 400"}});
  // Outside the fiscal year the date is ignored.
  ASSERT_TRUE(Type(form, 1029, "2008-08-31"));
  ExpectShown(form, {{1013, "2008-08-31"}, {1016, "85,00"}, {1034, "43 200"}});
}

TEST_F(Blk021NBTest, ALockedClosingKeepsThePresetsOf2008AndLaterButTheFractions) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& first = New(kType021NB);
  CBlk021NBForm& later = New(kType021NB_2008);
  // The typed values differ from what a fetch would give, 14,70 and 6, so the check below can tell
  // a kept value from one fetched again.
  ASSERT_TRUE(TypeAll(later, {{2009, "9"}, {2060, "5"}}));
  // The lock comes after the forms have taken their presets, so there is something for the later
  // edition to keep.
  LockClosing();
  // The year now starts two months later and has 304 days. 85 × 304 / 366 is 70,60, which both
  // editions show, locked or not, while only the first edition moves its period and counts 4
  // months.
  SetDates("2007-09-01", "2008-06-30", "2007-06-30");
  for (CBlk021NBForm* form : {&first, &later}) form->UpdateHeader();
  EXPECT_EQ(Texts(first, {2007, 2060, 2009, 1016}),
            (std::vector<std::string>{"2007-09-01-2007-12-31", "4", "14,70", "70,60"}));
  EXPECT_EQ(Texts(later, {2007, 2060, 2009, 1016}),
            (std::vector<std::string>{"2007-07-01-2007-12-31", "5", "9,00", "70,60"}));
}

// A proposal row is the form's liability less what is already booked. With 10 000 on the form, a
// booked credit of 8 000 leaves 2 000 to book and a credit of 10 000 gives no row at all for that
// tax; the yield tax of 3 000 is proposed in each case, as its accounts are at zero.
TEST_F(Blk021NBTest, TheLiabilitiesAreProposedAgainstTheLedger) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  const struct {
    const char* booked;
    std::vector<std::string> rows;
  } cases[] = {
      {"-8000", {"2514 K 2000.00", "7533 D 2000.00", "2515 K 3000.00", "7534 D 3000.00"}},
      {"-10000", {"2515 K 3000.00", "7534 D 3000.00"}},
      // The difference keeps its sign; the sides say where it is booked.
      {"-12000", {"2514 D -2000.00", "7533 K -2000.00", "2515 K 3000.00", "7534 D 3000.00"}},
  };
  for (const auto& c : cases) {
    AddPayrollAccounts(c.booked);
    CBlk021NBForm& form = New(kType021NB_2009);
    // The accounts work in pairs, liability and cost: 1002 with 1003 for the payroll tax, 1000
    // with 1001 for the yield tax.
    ASSERT_TRUE(TypeAll(
        form, {{1002, "2514"}, {1003, "7533"}, {1000, "2515"}, {1001, "7534"}, {1025, "10000"}, {1035, "3000"}}));
    EXPECT_EQ(ProposalRows(form), c.rows) << c.booked;
  }
  // With amounts but no accounts chosen there is nowhere to book, so no rows are made. The form's
  // total is zero even with both liabilities filled in.
  CBlk021NBForm& unbooked = New(kType021NB);
  ASSERT_TRUE(TypeAll(unbooked, {{1025, "10000"}, {1035, "3000"}}));
  EXPECT_EQ(ProposalRows(unbooked), std::vector<std::string>{});
  EXPECT_EQ(CNum0(unbooked.GetTotal(0)), CNum0(0));
}

TEST_F(Blk021NBTest, TheTaxReturnGetsTheThreeBasesWithTheCompanysCodes) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& form = New(kType021NB_2009_2);
  // Rate 0 in 1015 removes the deduction, since the 100 000 typed in 1030 also lands in 1014. The
  // first base is then just the 5 000 of 1020, subtracted; the others are 3,5 % of 100 000 and 3 %
  // of 1 000 000.
  ASSERT_TRUE(
      TypeAll(form, {{1015, "0"}, {1020, "5000"}, {1031, "3,5"}, {1030, "100000"}, {26010, "1000000"}, {12234, "3"}}));
  const struct {
    int companyType;
    std::vector<std::string> codes;
  } cases[] = {{kCustomerTypeLimited, {"1.5", "1.6", "1.7"}}, {kCustomerTypePartnership, {"78", "72", "74"}}};
  for (const auto& c : cases) {
    // The codes are chosen when the balances are asked for, so the same form answers for both
    // company types without an update.
    SetCompanyType(c.companyType);
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    form.GetSruBalances(count, codes, amounts);
    ASSERT_EQ(count, 3);
    std::vector<std::string> got, shown;
    for (int i = 0; i < count; ++i) {
      got.push_back(codes[size_t(i)].str());
      shown.push_back(amounts[size_t(i)].GetText(kStylePlain, '.', 0).str());
    }
    EXPECT_EQ(got, c.codes);
    EXPECT_EQ(shown, (std::vector<std::string>{"-5000.00", "3500.00", "30000.00"}));
  }
  // The company is still a partnership from the last case. Without the 5 000 the first base is no
  // longer negative, and its code changes from 78 to 71.
  ASSERT_TRUE(Type(form, 1020, ""));
  int count = 0;
  std::vector<CString> codes;
  std::vector<CNum2> amounts;
  form.GetSruBalances(count, codes, amounts);
  EXPECT_EQ(codes.at(0).str(), "71");
}

TEST_F(Blk021NBTest, TheClosingCheckWarnsOfEveryEditionInACalendarYear) {
  for (const int type : kEditions) {
    SetDates("2011-01-01", "2011-12-31", "2010-12-31");
    PutInTree(New(type), "7");
    EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"18|7: Bilagan Löneskatt-/avkastningsskatt, brutet "
                                                           "används trots att fjolmaret är ett kalenderår.|0"})
        << type;
    // Only the dates change, not the form: the check reads the closing's dates when it runs, so
    // the warning goes away.
    SetDates("2010-07-01", "2011-06-30", "2010-06-30");
    EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{}) << type;
    // The form has to leave the closing before the next edition is tried, as the check expects a
    // single row.
    closing.RemoveAllForms();
  }
}

TEST_F(Blk021NBTest, PageTwoCopiesTheHeader) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& form = New(kType021NB_2008);
  ASSERT_TRUE(TypeAll(form, {{10, "Bolaget AB"}, {30, "21"}, {40, "Löneskatt"}, {50, "1"}}));
  ExpectShown(form, {{2000, "Bolaget AB"},
                     {2002, "21"},
                     {2003, "Löneskatt"},
                     {2004, "2"},
                     {1080, "Saldo 2008-06-30"},
                     {1079, "Saldo 2007-06-30"},
                     {2005, ""}});
  // Page 2's number is page 1's plus one, but an empty page number stays empty and does not become
  // 1.
  ASSERT_TRUE(Type(form, 50, ""));
  EXPECT_EQ(Read(form, 2004), "");
}

TEST_F(Blk021NBTest, TheFormComesBackFromTheClosingFile) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  const Fields typed = {{2008, "100001"}, {2009, "4,5"},        {2027, "3"},    {2028, "12,5"}, {1030, "1234567"},
                        {1031, "3,5"},    {1013, "2008-03-31"}, {2072, "1000"}, {1006, "500"}};
  for (const int type : kEditions) ASSERT_TRUE(TypeAll(New(type), typed));
  std::vector<std::vector<std::string>> before;
  // The ids mix typed fields with computed ones such as 2010, 1016 and 1034, so the comparison
  // also covers what is worked out again after the load, including the fraction from the
  // dissolution date.
  const std::vector<int> ids = {2008, 2009, 2010, 2027, 2029, 1004, 1005, 1013, 1029, 1016, 1034, 1021, 2072, 2007};
  for (const int type : kEditions) before.push_back(Texts(*First(type), ids));
  ReopenClosing();
  for (size_t i = 0; i < std::size(kEditions); ++i) {
    // The forms are looked up again by type, because the closing has been read back from its file
    // and the references from before are not to be relied on.
    ASSERT_TRUE(First(kEditions[i]));
    EXPECT_EQ(Texts(*First(kEditions[i]), ids), before[i]) << kEditions[i];
  }
}

TEST_F(Blk021NBTest, ANewYearCarriesANegativeBaseAndEmptiesTheYear) {
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  CBlk021NBForm& form = New(kType021NB);
  AddPayrollAccounts("0");
  // The tax base is 100 + 3 - 12 000 = -11 897, where 100 is 10 % of 1 000. The new year takes the
  // amount without its sign into 1020, which is subtracted from the base.
  ASSERT_TRUE(TypeAll(form, {{1002, "2514"}, {1006, "-12000"}, {2069, "1000"}, {2070, "10"}, {2014, "3"}}));
  ASSERT_EQ(Read(form, 1021), "-11 897");
  // The carry empties the year's amounts and rates but leaves the account and the old age limit
  // 75. The new year's limit 76 and rate 16,80 arrive only with UpdateHeader below.
  NewYear("2008-07-01", "2009-06-30", "2008-06-30");
  CBlkData& next = *First(kType021NB);
  ExpectShown(next, {{1020, "11 897"}, {1006, ""}, {2069, ""}, {2070, ""}, {2014, ""}, {1002, "2514"}, {24001, "75"}});
  dynamic_cast<CBlk021NBForm&>(next).UpdateHeader();
  ExpectShown(next, {{2007, "2008-07-01-2008-12-31"}, {2070, "16,80"}, {24001, "76"}});
}

// The ids of page 2's layout: the page's own and its header copies; the form's others are on page 1. 021NB_2009_2
// keeps two age limits that no page shows.
std::set<int> OffPageTwo(CBlkData& form) {
  std::set<int> off;
  if (form.GetFormType() == kType021NB_2009_2) off = {2065, 24001};
  // The set starts with the two age limits for the last edition, although their ids lie within
  // page 2's range; the loop adds to the set and takes nothing out, so they stay in it.
  for (const auto& [id, entry] : form.GetFields()) {
    const bool pageTwo = (id >= 2000 && id <= 2075) || (id >= 1079 && id <= 1082) || id == 24001 || id == 24002;
    if (!pageTwo) off.insert(id);
  }
  return off;
}

TEST_F(Blk021NBTest, EachPageTwoPassesTheLintAndShowsItsAmounts) {
  RegisterLayoutResources();
  SetDates("2007-07-01", "2008-06-30", "2007-06-30");
  AddPayrollAccounts("0");
  const struct {
    int type, layout;
    const char* name;
    Fields typed;
    std::vector<int> shown;
  } forms[] = {
      {kType021NB,
       197,
       "blk021nb",
       {{2008, "100001"}, {2019, "5000"}, {2027, "3"}, {2046, "2000"}},
       {2006, 2007, 2015, 24001, 2065, 2068, 24002, 2010, 2020, 2061, 2023, 2029, 2047, 2051}},
      {kType021NB_2008,
       212,
       "blk021nb_2008",
       {{2008, "100001"}, {2019, "5000"}, {2027, "3"}, {2046, "2000"}},
       {2006, 2015, 24001, 2066, 2010, 2061, 2023, 2029, 2048, 2051}},
      {kType021NB_2009,
       217,
       "blk021nb_2009",
       {{2011, "50000"}, {2072, "1000000"}, {2033, "4000"}},
       {2007, 24001, 2067, 2013, 2074, 2023, 2035, 2051}},
      {kType021NB_2009_2,
       218,
       "blk021nb_2009_2",
       {{2069, "50000"}, {2016, "1000000"}, {2039, "2"}},
       {2007, 2015, 2071, 2018, 2023, 2042, 2051}},
  };
  for (const auto& entry : forms) {
    SCOPED_TRACE(entry.name);
    CBlk021NBForm& form = New(entry.type);
    // The lint gets the ids that page 2 is allowed to lack. A field that should be on the page but
    // is missing from the layout therefore still fails.
    ExpectLayoutPassesLint(entry.layout, form, OffPageTwo(form));
    ASSERT_TRUE(TypeAll(form, {{10, "Bolaget AB"}, {30, "21"}, {50, "1"}, {1002, "2514"}, {1006, "25000"}}));
    // Just the bases and employee counts are typed; the rates are the fetched ones. 100 001 at
    // 14,70 % puts 14 700 in 2010, and 5 000 at 15,80 % puts 790 in 2061.
    ASSERT_TRUE(TypeAll(form, entry.typed));
    for (const int page : {1, 2}) {
      const std::string name = std::string(entry.name) + "_page" + std::to_string(page);
      const CFormPagePicture picture(form, page, name + ".png");
      ASSERT_TRUE(picture.Written()) << name;
      const std::vector<int> shown = page == 1 ? std::vector<int>{1002, 1004, 1006, 1019, 1021, 1027} : entry.shown;
      // More than 20 dark pixels inside the field's rectangle means that a text was really drawn
      // there; an empty field or one drawn elsewhere fails.
      for (const int id : shown) EXPECT_GT(picture.DarkPixels(picture.FieldRect(id)), 20) << name << " field " << id;
      EXPECT_TRUE(PrintFormPageToPdf(form, page, name + ".pdf")) << name;
    }
  }
}

}  // namespace
