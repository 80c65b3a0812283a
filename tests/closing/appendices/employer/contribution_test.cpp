// The employer-contribution forms on the bench: the period table and the page count following the closing period,
// the running Summa column, the contributions' rounding, the support deductions and their caps, the texts of the
// age bands, the layout hooks and the band lists, and a new year's clearing.

#include <algorithm>

#include "closing/forms/engine/printwithoutsignature.h"
#include "tests/closing/appendices/employer/employerbench.h"
#include "tests/framework/values/fixedtoday.h"

namespace {

// A form spreads the closing period over pages of six months, and a field on a later page has its
// first-page id plus kPage for each page before it. A test that changes the dates of an existing
// form must call UpdateHeader before it reads the pages again.
class ContributionTest : public EmployerBench {};

// False both for a hidden field and for one the form does not have, so a false result alone does
// not prove that the field exists.
bool Visible(CBlkData& form, int id) {
  const CIDOTabEntry* entry = form.FindField(id);
  return entry && entry->state != CIDOTabEntry::kHidden;
}

constexpr int kVariants[] = {kBlk070NyType, kBlk070_2007Type, kBlk070_2008Type, kBlk070_2009Type, kBlk070_2009_1Type};
// The variants with a reconciliation remark on their last page.
constexpr int kRemarkVariants[] = {kBlk070_2008Type, kBlk070_2009Type, kBlk070_2009_1Type};
bool HasRemark(int type) { return std::count(std::begin(kRemarkVariants), std::end(kRemarkVariants), type) > 0; }

// The foreign-employer rate of each variant's grid: its rate shows the year a month's rates come from.
int ForeignRate(int type, int column) { return (type == kBlk070_2008Type ? 1114 : 1113) + 10 * column; }

// Runs every variant through periods that start and end in different months. The page count is the
// number of months divided by six, here 12 or 18 months for 2 or 3 pages. The year is written out
// for the first month of the period and for each January; other headers hold the month alone.
TEST_F(ContributionTest, HeadersAndRatesFollowEachMonthsCalendarYear) {
  struct Case {
    const char* start;
    const char* end;
    int pages;
    std::vector<std::pair<int, const char*>> headers;
    std::vector<std::pair<int, const char*>> foreignRates;  // (column on the page's ids, rate)
  };
  // The year turns within a page as well as between pages. From May 2009, for example, the second
  // page starts in November, so its column 1 is December with the 2009 rate 24,93 and column 2 is
  // January with the 2010 rate 25,97.
  const Case cases[] = {
      {"2009-07-01",
       "2010-06-30",
       2,
       {{1000, "Jul 2009"}, {1010, "Aug "}, {1050, "Dec "}, {kPage + 1000, "Jan 2010"}, {kPage + 1050, "Jun "}},
       {{0, "24,93"}, {5, "24,93"}, {kPage, "25,97"}}},
      {"2009-08-01",
       "2011-01-31",
       3,
       {{1000, "Aug 2009"},
        {1050, "Jan 2010"},
        {kPage + 1000, "Feb "},
        {2 * kPage + 1000, "Aug "},
        {2 * kPage + 1050, "Jan 2011"}},
       {{4, "24,93"}, {5, "25,97"}, {2 * kPage + 5, "26,00"}}},
      {"2009-01-01",
       "2010-06-30",
       3,
       {{1000, "Jan 2009"}, {kPage + 1000, "Jul "}, {2 * kPage + 1000, "Jan 2010"}, {2 * kPage + 1010, "Feb "}},
       {{kPage + 5, "24,93"}, {2 * kPage, "25,97"}}},
      {"2009-01-01",
       "2009-12-31",
       2,
       {{1000, "Jan 2009"}, {1010, "Feb "}, {kPage + 1000, "Jul "}},
       {{0, "24,93"}, {kPage + 5, "24,93"}}},
      {"2009-05-01",
       "2010-04-30",
       2,
       {{1000, "Maj 2009"}, {kPage + 1010, "Dec "}, {kPage + 1020, "Jan 2010"}},
       {{kPage + 1, "24,93"}, {kPage + 2, "25,97"}, {kPage + 5, "25,97"}}},
      {"2009-09-01",
       "2011-02-28",
       3,
       {{1000, "Sep 2009"}, {2 * kPage + 1000, "Sep "}, {2 * kPage + 1040, "Jan 2011"}},
       {{2 * kPage + 3, "25,97"}, {2 * kPage + 4, "26,00"}}},
  };
  for (const int type : kVariants)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(type) + " " + c.start + " - " + c.end);
      SetDates(c.start, c.end, "2008-12-31");
      CContributionForm& form = CreateContribution(type);
      EXPECT_EQ(form.GetPageCount(), c.pages);
      ExpectShown(form, c.headers);
      for (const auto& [column, rate] : c.foreignRates) {
        // The key packs page and month into one number, so 2 * kPage + 5 is the sixth month of the
        // third page. It has to be taken apart because the month moves the id by ten and not by
        // one.
        const int page = column / kPage, month = column % kPage;
        EXPECT_EQ(Read(form, page * kPage + ForeignRate(type, month)), rate) << "page " << page << " month " << month;
      }
      // The first month lies in 2009 in all the cases, so its full rate is the same whatever the
      // rest of the period does.
      EXPECT_EQ(Read(form, 1110), "31,42");
    }
}

TEST_F(ContributionTest, ThePageCountFollowsTheClosingPeriodButNotInALockedClosing) {
  for (const int type : kVariants) {
    SCOPED_TRACE(type);
    SetDates("2009-07-01", "2010-12-31", "2009-06-30");
    CContributionForm& form = CreateContribution(type);
    ASSERT_EQ(form.GetPageCount(), 3);
    // A typed value on the page about to go shows that the page is dropped even when it holds
    // data, and that no question is put first.
    ASSERT_TRUE(Type(form, 2 * kPage + 1400, "1000"));
    SetDates("2009-07-01", "2010-06-30", "2009-06-30");
    form.UpdateHeader();
    EXPECT_EQ(form.GetPageCount(), 2) << "twelve months drop the third page without a question";
    EXPECT_EQ(Read(form, 2 * kPage + 1400), "<none>");
    EXPECT_TRUE(Asked().empty());
    SetDates("2009-07-01", "2010-12-31", "2009-06-30");
    form.UpdateHeader();
    EXPECT_EQ(form.GetPageCount(), 3);
    EXPECT_EQ(Read(form, 2 * kPage + 1000), "Jul ");

    LockClosing();
    // Twelve months in 2010 would mean two pages and the rate 25,97. The locked closing must keep
    // the three pages, the old headers and the 2009 rate, as all of them belong to figures already
    // settled.
    SetDates("2010-01-01", "2010-12-31", "2009-12-31");
    form.UpdateHeader();
    EXPECT_EQ(form.GetPageCount(), 3) << "a locked closing keeps its pages";
    ExpectShown(form, {{1000, "Jul 2009"}, {ForeignRate(type, 0), "24,93"}});
    // The closing is shared by the variants of the loop, so the lock is lifted before the next one
    // creates its form and changes its dates.
    closing.closingLocked = CInt(0);
  }
}

TEST_F(ContributionTest, TheSummaColumnRunsFromTheFirstMonthOfThePeriod) {
  SetDates("2009-01-01", "2010-06-30", "2008-12-31");
  for (const int type : kVariants) {
    SCOPED_TRACE(type);
    CContributionForm& form = CreateContribution(type);
    // Each page gets its own amount in all six months, 1 000, 2 000 and 3 000, so a sum that
    // restarted on each page would give 12 000 on the second page and not 18 000.
    for (int page = 0; page < 3; ++page)
      for (int column = 0; column < 6; ++column)
        ASSERT_TRUE(Type(form, page * kPage + 1400 + 50 * column, std::to_string(1000 * (page + 1)).c_str()));
    ASSERT_TRUE(Type(form, 1401, "500"));
    ASSERT_TRUE(Type(form, kPage + 1652, "200"));
    // The first page sums to 6 000, the second adds 12 000 and the third 18 000, giving 36 000.
    // Row 1401 adds and row 1402 subtracts, so the second page has 18 000 + 500 - 200 = 18 300.
    // The 500 typed on the first page is still in the sums of the later ones.
    ExpectShown(form, {{4270, "6 000"},
                       {kPage + 4270, "18 000"},
                       {kPage + 4271, "500"},
                       {kPage + 4272, "200"},
                       {kPage + 4370, "18 300"},
                       {2 * kPage + 4270, "36 000"},
                       {2 * kPage + 4370, "36 300"},
                       {kPage + 4470, "18 300"},
                       {kPage + 4570, "18 300"}});
  }
}

using Fields = std::vector<std::pair<int, const char*>>;

// Typed fields and what the form computes from them; rates are typed over the rate file's.
struct CComputed {
  int type;
  const char* label;
  Fields typed;
  Fields shown;
};

// Pins the rounding per age band. The full contribution drops its decimals, so 30 % of 1 005 =
// 301,5 becomes 301, while the other bands round to the nearest krona and the same figures give
// 302. Truncation goes toward zero: a base of 100 - 1 105 = -1 005 gives -301,5 and shows -301.
TEST_F(ContributionTest, ContributionsAreTruncatedForTheFullRateAndRoundedForTheOtherBands) {
  // The full base 1860 is what remains of the wages after the other bands, so cases for those
  // bands type the same amount in 1400 and in the band to leave it at zero. Some sum cases set the
  // full rate to 0 so that only the typed amounts and the deductions count: 120 - 1 545 - 5 000 =
  // -6 425, and less the 1 000 declared -7 425.
  const CComputed cases[] = {
      {kBlk070_2009_1Type, "full 30.75", {{1110, "30,75"}, {1400, "100"}}, {{1860, "100"}, {2500, "30"}}},
      {kBlk070_2009_1Type, "youth 15.49", {{1111, "15,49"}, {1400, "100"}, {1861, "100"}}, {{1860, "0"}, {2501, "15"}}},
      {kBlk070_2009_1Type, "youth 15.50", {{1111, "15,50"}, {1400, "100"}, {1861, "100"}}, {{2501, "16"}}},
      {kBlk070_2009Type, "full 30.00", {{1110, "30"}, {1400, "10001"}}, {{2500, "3 000"}}},
      {kBlk070_2009Type, "youth 15.55", {{1111, "15,55"}, {1400, "10001"}, {1861, "10001"}}, {{2501, "1 555"}}},
      {kBlk070_2009Type, "pension 10.30", {{1112, "10,30"}, {1400, "150"}, {1862, "150"}}, {{2502, "15"}}},
      {kBlk070_2009Type, "pension 10.50", {{1112, "10,50"}, {1400, "150"}, {1862, "150"}}, {{2502, "16"}}},
      {kBlk070_2009Type, "no rate", {{1112, ""}, {1400, "150"}, {1862, "150"}}, {{2502, "0"}}},
      {kBlk070_2009Type,
       "negative full base",
       {{1110, "30"}, {1400, "100"}, {1862, "1105"}},
       {{1860, "-1 005"}, {2500, "-301"}, {4210, "-1 005"}}},
      {kBlk070_2008Type, "full 32.42", {{1110, "32,42"}, {1400, "1005"}}, {{2500, "325"}}},
      {kBlk070_2008Type, "youth 32.42", {{1111, "32,42"}, {1400, "1005"}, {1861, "1005"}}, {{2501, "326"}}},
      {kBlk070_2008Type,
       "payroll tax",
       {{1113, "24,26"}, {1400, "1000"}, {1863, "1000"}},
       {{2503, "243"}, {4210, "0"}}},
      {kBlk070_2008Type,
       "sum and difference",
       {{1110, "0"}, {1400, "70000"}, {4211, "50000"}, {2505, "120"}, {2509, "1000"}},
       {{4210, "70 000"}, {2506, "-1 545"}, {2507, "-5 000"}, {2508, "-6 425"}, {2510, "-7 425"}}},
      {kBlk070_2009_1Type,
       "sum and difference",
       {{1110, "10"}, {1400, "1000"}, {1401, "500"}, {1402, "100"}, {2504, "7"}, {2507, "100"}},
       {{1405, "1 400"}, {2500, "140"}, {2506, "147"}, {2508, "47"}}},
      {kBlk070_2007Type, "full 30.00", {{1110, "30"}, {1400, "1005"}}, {{2500, "301"}}},
      {kBlk070_2007Type, "pension 30.00", {{1111, "30"}, {1400, "1005"}, {1861, "1005"}}, {{2501, "302"}, {4210, "0"}}},
      {kBlk070_2007Type,
       "deductions, sum and difference",
       {{1110, "0"}, {1400, "70000"}, {1864, "1000"}, {4211, "50000"}, {2504, "120"}, {2508, "1000"}},
       {{4210, "70 000"}, {2505, "-1 545"}, {2506, "-5 000"}, {2507, "-6 425"}, {2509, "-7 425"}}},
      {kBlk070NyType, "full 32.42", {{1110, "32,42"}, {1400, "10001"}}, {{2500, "3 242"}}},
      {kBlk070NyType, "pension only 10.50", {{1114, "10,50"}, {1400, "1005"}, {1861, "1005"}}, {{2501, "106"}}},
      {kBlk070NyType, "born 1938-1940 10.05", {{1111, "10,05"}, {1400, "1000"}, {1862, "1000"}}, {{2502, "101"}}},
      {kBlk070NyType,
       "payroll tax base outside support",
       {{1400, "1000"}, {1863, "400"}},
       {{1860, "600"}, {4210, "600"}}},
      {kBlk070NyType, "company support capped", {{1400, "100000"}}, {{2506, "-3 090"}}},
      {kBlk070NyType, "company support", {{1400, "40000"}}, {{2506, "-2 000"}}},
  };
  // Each case gets a form of its own, as typed rates and amounts would otherwise carry over into
  // the next case of the same variant.
  for (const CComputed& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.label);
    CContributionForm& form = CreateContribution(c.type);
    ASSERT_TRUE(TypeAll(form, c.typed));
    ExpectShown(form, c.shown);
  }
}

// In the two 2009 variants a deduction needs its J, in 5011 for the full band and in 3141 for the
// youth band. With both, 10 % of 100 000 and 5,28 % of 50 000 make 12 640, which the common cap
// lowers to 7 100. With one box only that band counts: 2 000 or 528.
TEST_F(ContributionTest, SupportDeductionsNeverExceedTheirCapAndNeedTheirBox) {
  // A percentage above 100 is itself cut to 100,00 in the field, so a base of 1 000 can deduct at
  // most 1 000. An emptied cap means no limit and not a limit of zero: 5,28 % of 200 000 deducts
  // the whole 10 560.
  const CComputed cases[] = {
      {kBlk070_2009_1Type, "no box", {{1400, "150000"}, {1861, "50000"}}, {{2505, "0"}}},
      {kBlk070_2009_1Type,
       "both boxes, capped",
       {{5011, "J"}, {3141, "J"}, {1400, "150000"}, {1861, "50000"}},
       {{4210, "150 000"}, {2505, "-7 100"}}},
      {kBlk070_2009_1Type, "full box only", {{5011, "J"}, {1400, "30000"}, {1861, "10000"}}, {{2505, "-2 000"}}},
      {kBlk070_2009_1Type, "youth box only", {{3141, "J"}, {1400, "30000"}, {1861, "10000"}}, {{2505, "-528"}}},
      {kBlk070_2009_1Type,
       "percent over 100",
       {{5011, "J"}, {3122, "150"}, {3124, ""}, {1400, "100"}},
       {{3122, "100,00"}, {2505, "-100"}}},
      {kBlk070_2009Type,
       "both boxes, capped",
       {{5011, "J"}, {3141, "J"}, {1400, "120000"}, {1861, "20000"}},
       {{2505, "-7 100"}, {3112, "För födda 1944 - 1982 är avdraget 10%"}}},
      {kBlk070_2009Type,
       "empty cap",
       {{3141, "J"}, {3124, ""}, {1400, "200000"}, {1861, "200000"}},
       {{2505, "-10 560"}}},
      {kBlk070_2008Type,
       "company percent over 100",
       {{3101, "150"}, {3102, ""}, {1400, "1000"}},
       {{3101, "100,00"}, {2506, "-1 000"}}},
      {kBlk070_2007Type,
       "company percent over 100",
       {{3101, "150"}, {3102, ""}, {1400, "1000"}},
       {{3101, "100,00"}, {2505, "-1 000"}}},
      {kBlk070NyType,
       "extended percent over 100",
       {{3122, "150"}, {3124, ""}, {4211, "1000"}},
       {{3122, "100,00"}, {2507, "-1 000"}}},
  };
  for (const CComputed& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.label);
    CContributionForm& form = CreateContribution(c.type);
    ASSERT_TRUE(TypeAll(form, c.typed));
    ExpectShown(form, c.shown);
  }
}

TEST(SupportDeduction, TheCapLimitsAndAnEmptyCapDoesNot) {
  // Turns an empty string into a null number, which the calculations treat differently from zero.
  // The check inside is an EXPECT because ASSERT needs a function returning void, and this one
  // returns the value.
  const auto whole = [](const char* text) {
    CNum2 value;
    if (*text)
      EXPECT_TRUE(value.SetText(text, '.', 0));
    else
      value.SetNull();
    return value;
  };
  // The bands are added, then rounded and capped: 1 000 + 264 = 1 264 stays under 7 100. A null
  // percentage adds nothing. Around the half krona, 15 x 3,33 % = 0,4995 gives 0 and 15 x 3,34 % =
  // 0,501 gives 1. A negative base turns the deduction into an addition.
  const struct {
    const char* fullBase;
    const char* youthBase;
    const char* cap;
    const char* full;
    const char* youth;
    const char* regional;
  } cases[] = {{"100000", "50000", "7100", "10", "5.28", "-7100"},
               {"10000", "5000", "7100", "10", "5.28", "-1264"},
               {"10000", "5000", "", "10", "", "-1000"},
               {"15", "0", "", "3.33", "", "0"},
               {"15", "0", "", "3.34", "", "-1"},
               {"-1000", "0", "100", "10", "", "100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fullBase) + " " + c.cap);
    EXPECT_EQ(
        CalcRegionalSupportDeduction(whole(c.fullBase), whole(c.youthBase), whole(c.cap), whole(c.full), whole(c.youth))
            .GetText(0, '.', 0),
        c.regional);
  }
  // 2,5 % of 70 000 is 1 750 and is cut to the cap of 1 545; 5 000 is below its cap and passes;
  // with a null cap the whole 10 000 is deducted.
  EXPECT_EQ(CalcSupportDeduction(whole("70000"), whole("1545"), whole("2.5")).GetText(0, '.', 0), "-1545");
  EXPECT_EQ(CalcSupportDeduction(whole("50000"), whole("7100"), whole("10")).GetText(0, '.', 0), "-5000");
  EXPECT_EQ(CalcSupportDeduction(whole("50000"), whole(""), whole("20")).GetText(0, '.', 0), "-10000");
}

TEST_F(ContributionTest, LaterPagesHideTheSupportBlockAndOnlyTheLastShowsTheRemark) {
  SetDates("2009-01-01", "2010-06-30", "2008-12-31");
  // The deduction on the second page comes from the percentage and cap of the first page. It is 0
  // in the 2009 variants because no box is ticked there.
  const struct {
    int type;
    std::vector<int> support;
    int deduction;         // the first deduction's row of the contributions
    const char* deducted;  // from 100 000 on page 1 by the first page's settings
  } forms[] = {{kBlk070NyType, {3101, 3102, 3122, 3124}, 2506, "-3 090"},
               {kBlk070_2007Type, {3101, 3102, 3122, 3124}, 2505, "-1 545"},
               {kBlk070_2008Type, {3101, 3102, 3122, 3124}, 2506, "-1 545"},
               {kBlk070_2009Type, {3122, 3143, 3124}, 2505, "0"},
               {kBlk070_2009_1Type, {3122, 3124}, 2505, "0"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.type);
    CContributionForm& form = CreateContribution(f.type);
    for (int page = 1; page < 3; ++page)
      for (int id : f.support) {
        EXPECT_FALSE(Visible(form, page * kPage + id)) << page << " " << id;
        // The hidden copies hold zero, shown without decimals for the caps and with two for the
        // percentages. A calculation that read them on its own page would therefore deduct
        // nothing.
        EXPECT_EQ(Read(form, page * kPage + id), id == 3102 || id == 3124 ? "0" : "0,00") << page << " " << id;
      }
    for (int id : f.support) EXPECT_TRUE(Visible(form, id)) << id;
    ASSERT_TRUE(Type(form, kPage + 1400, "100000"));
    EXPECT_EQ(Read(form, kPage + f.deduction), f.deducted) << "the first page's settings count";
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(Visible(form, page * kPage + 5000), page == 2 && HasRemark(f.type)) << page;
    SetDates("2009-01-01", "2009-12-31", "2008-12-31");
    form.UpdateHeader();
    if (HasRemark(f.type)) {
      EXPECT_TRUE(Visible(form, kPage + 5000)) << "the remark moves to the page that became the last";
      EXPECT_EQ(Read(form, kPage + 5010), "Avstämt mot kontrolluppgifter:");
    }
    // Back to eighteen months, since the next variant is created with whatever period is set and
    // its checks expect three pages.
    SetDates("2009-01-01", "2010-06-30", "2008-12-31");
  }
}

// The limits move one year for each calendar year, counted from the year the period starts: the
// period from July 2010 to June 2011 uses 2010, so the youth band starts at 1984 where 2009 gives
// 1983.
TEST_F(ContributionTest, TheAgeLimitsOf070_2009_1FollowTheFiscalYear) {
  // The case without an end date takes its year from today, so the date is fixed: 2012 gives 1986,
  // three years on from 1983. Without this the expected texts would change with the calendar.
  const CFixedToday today(2012, 3, 15);
  const struct {
    const char* start;
    const char* end;
    Fields shown;
  } years[] = {
      {"2009-01-01",
       "2009-12-31",
       {{1102, "Ålderspensionsavg för födda 1938-1943"},
        {1760, "Full arbetsgivaravgift för födda 1944-1982"},
        {2462, "Ålderspensionsavgift för födda 1938-1943"},
        {3112, "För födda 1944 - 1982 är avdraget 10%"},
        {3140, "För födda fr.o.m. 1983 är avdraget 5,28%"},
        {3150,
         "* Procentsatsen är olika beroende på ålder:\nfödda 1944-1982  = 24,93 %\nfödda 1983 -           = "
         "17,57 %\nvissa försäkringar  = 24,26 %"}}},
      {"2010-07-01",
       "2011-06-30",
       {{1102, "Ålderspensionsavg för födda 1938-1944"},
        {1760, "Full arbetsgivaravgift för födda 1945-1983"},
        {3140, "För födda fr.o.m. 1984 är avdraget 5,28%"}}},
      {"2010-07-01",
       "",
       {{1102, "Ålderspensionsavg för födda 1938-1946"}, {3140, "För födda fr.o.m. 1986 är avdraget 5,28%"}}},
  };
  for (const auto& year : years) {
    SCOPED_TRACE(year.start);
    SetDates(year.start, year.end, "2008-12-31");
    CContributionForm& form = CreateContribution(kBlk070_2009_1Type);
    ExpectShown(form, year.shown);
  }
  // Without a closing date the months are those of this year.
  CContributionForm& undated = *static_cast<CContributionForm*>(closing.GetForm(kBlk070_2009_1Type, 2));
  ExpectShown(undated, {{1000, "Jan 2012"}, {kPage + 1000, "Jul "}});
  EXPECT_EQ(undated.GetPageCount(), 2);
}

TEST_F(ContributionTest, TheLayoutHooksReorderTheColumnsAndResetOneFont) {
  SetDates("2009-01-01", "2009-12-31", "2008-12-31");
  // Synthetic items: the grid of two columns given row by row, labels around it, the grid's end marker.
  const auto itemsOf = [](std::vector<int> ids) {
    BlkLayoutBuffer page;
    for (int id : ids) page.items.push_back(BlkLayoutItem{.font = 6, .fieldId = id});
    return page;
  };
  // Exactly 30 items, the smallest page that is reordered. The two columns come row by row, 1400,
  // 1450, 1401, 1451, and are expected column by column. Items outside the grid follow it in their
  // original order, even those such as 1100 that stood before it.
  const std::vector<int> ids = {1100, 1400, 1450, 1401, 1451, 1405, 1860, 1960, 1861, 4210,
                                4220, 2500, 2560, 2501, 2467, 2468, 3100, 3200, 3600, 1404,
                                3125, 3113, 1000, 1010, 5000, 5010, 4670, 4370, 1355, 1354};
  // Both orders are written as if 1404 stayed outside the grid; the correction for 070_2008 is
  // made below. The plain font differs as well, 2467 in one form and 2468 in the other, and every
  // other item must keep font 6.
  const struct {
    int type;
    std::vector<int> order;
    int plainFont;
  } forms[] = {
      {kBlk070_2009_1Type,
       {1400, 1401, 1860, 1861, 4210, 2500, 2501, 3100, 1450, 1451, 1960, 4220, 2560, 3200, 3600,
        1100, 1405, 2467, 2468, 1404, 3125, 3113, 1000, 1010, 5000, 5010, 4670, 4370, 1355, 1354},
       2467},
      {kBlk070_2008Type,
       {1400, 1401, 1860, 1861, 4210, 2500, 2501, 3100, 1450, 1451, 1960, 4220, 2560, 3200, 3600,
        1100, 1405, 2467, 2468, 1404, 3125, 3113, 1000, 1010, 5000, 5010, 4670, 4370, 1355, 1354},
       2468},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.type);
    CContributionForm& form = CreateContribution(f.type);
    BlkLayoutBuffer page = itemsOf(ids);
    form.OnLayoutPageLoaded(0, 219, page);
    form.AdjustLayoutPage(page);
    std::vector<int> order;
    for (const BlkLayoutItem& item : page.items) {
      order.push_back(item.fieldId);
      EXPECT_EQ(item.font, item.fieldId == f.plainFont ? 0 : 6) << item.fieldId;
    }
    // 1404 lies after the end marker of 070_2009_1 (3600) but before that of 070_2008 (3113): it joins the grid only there.
    std::vector<int> expected = f.order;
    if (f.type == kBlk070_2008Type) {
      // Takes 1404 from its place among the loose items and puts it third, after 1400 and 1401,
      // where the first column holds it.
      expected.erase(std::find(expected.begin(), expected.end(), 1404));
      expected.insert(expected.begin() + 2, 1404);
    }
    EXPECT_EQ(order, expected);
    BlkLayoutBuffer small = itemsOf({3100, 1400, 1100});
    form.AdjustLayoutPage(small);
    EXPECT_EQ(small.items, itemsOf({3100, 1400, 1100}).items) << "a page of fewer than 30 items stays";
  }
}

// A band list as segments "[a b] [c] ".
std::string Segments(const int* bands) {
  // The list ends at 0 and each 255 closes a segment, possibly an empty one: 119, 200, 255, 255, 0
  // reads "[119 200] [] ". Numbers after the last 255 would not be shown, so a list must close its
  // last segment to compare correctly.
  if (!bands) return "none";
  std::string text, segment;
  for (const int* at = bands; *at != 0; ++at) {
    if (*at == 255) {
      text += "[" + segment + "] ";
      segment.clear();
    } else {
      segment += (segment.empty() ? "" : " ") + std::to_string(*at);
    }
  }
  return text;
}

// Band 200 stands in the second segment with two pages and also in the fifth with three, so it is
// listed for each page except the last, where the remark is shown. The arguments 1 and 1 add band
// 119 to every segment; the other pairs tried give the plain list.
TEST_F(ContributionTest, TheBandListsHideTheRemarkFrameBeforeTheLastPage) {
  for (const int type : {kBlk070NyType, kBlk070_2007Type}) {
    CContributionForm& form = CreateContribution(type);
    EXPECT_EQ(Segments(form.GetCollapsedBands(0)), "none") << "no remark, no frame to hide";
  }
  for (const int type : kRemarkVariants) {
    SCOPED_TRACE(type);
    SetDates("2009-01-01", "2009-12-31", "2008-12-31");
    CContributionForm& form = CreateContribution(type);
    EXPECT_EQ(Segments(form.GetCollapsedBands(0)), "[] [200] [] [] [] [] ");
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(0, 0)), "[] [200] [] [] [] [] ");
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(1, 1000)), "[] [200] [] [] [] [] ");
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(1, 1)), "[119] [119 200] [119] [119] [119] [119] [119] [119] ");
    // Printing without a signature adds band 127 to every segment. The order of 119 and 127 within
    // a segment is part of the expected text, so a reordered list fails here even if it hides the
    // same bands.
    SetPrintWithoutSignature(true);
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(1, 1)),
              "[119 127] [119 127 200] [119 127] [119 127] [127 119] [127 119] [127 119] [127 119] ");
    // The third page must lengthen the lists of a form that already handed them out, so they have
    // to follow the page count after UpdateHeader and cannot be fixed at creation.
    SetDates("2009-01-01", "2010-06-30", "2008-12-31");
    form.UpdateHeader();
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(1, 1)),
              "[119 127] [119 127 200] [119 127] [119 127] [200] [127 119] [127 119] [127 119] [127 119] ");
    // The switch lies outside the form, so leaving it on would put band 127 into the expectations
    // of the next variant.
    SetPrintWithoutSignature(false);
    EXPECT_EQ(Segments(form.GetCollapsedBandsFor(1, 1)), "[119] [119 200] [119] [119] [200] [119] [119] [119] [119] ");
    EXPECT_EQ(Segments(form.GetCollapsedBands(0)), "[] [200] [] [] [200] [] [] [] [] ");
  }
}

TEST_F(ContributionTest, ANewYearEmptiesTheMonthsTheExtendedSupportBasesIncluded) {
  SetDates("2009-01-01", "2009-12-31", "2008-12-31");
  // All variants are filled before the year changes, so one NewYear is checked against every form.
  // Amounts go on both pages, to show that the clearing does not stop at the first.
  for (const int type : kVariants) {
    SCOPED_TRACE(type);
    CContributionForm& form = CreateContribution(type);
    ASSERT_TRUE(TypeAll(form, {{1400, "1000"}, {kPage + 1650, "2000"}, {3100, "2009-02-12"}}));
    if (HasRemark(type)) {
      ASSERT_TRUE(Type(form, kPage + 5000, "Stämmer"));
    }
    // Not every variant has the extended support base, so the field is looked up before typing and
    // again before reading.
    if (form.FindField(4211)) {
      ASSERT_TRUE(TypeAll(form, {{4211, "50000"}, {kPage + 4261, "40000"}}));
    }
  }
  NewYear("2010-01-01", "2010-12-31", "2009-12-31");
  for (const int type : kVariants) {
    SCOPED_TRACE(type);
    CBlkData& form = *First(type);
    // The months are emptied but their sums show 0, as they are computed again after the clearing.
    // The headers and rates have moved on to 2010.
    ExpectShown(form, {{1400, ""},
                       {kPage + 1650, ""},
                       {3100, ""},
                       {4270, "0"},
                       {kPage + 4670, "0"},
                       {1000, "Jan 2010"},
                       {ForeignRate(type, 0), "25,97"}});
    EXPECT_EQ(Read(form, kPage + 5000), HasRemark(type) ? "" : "<none>");
    if (form.FindField(4211)) {
      ExpectShown(form, {{4211, ""}, {kPage + 4261, ""}, {4571, "0"}, {kPage + 4571, "0"}});
      EXPECT_NE(Read(form, 3101), "0,00") << "the first page's settings stay";
    }
  }
}

}  // namespace
