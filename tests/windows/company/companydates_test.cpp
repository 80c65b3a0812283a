// The dates of the company page: month counts, the fiscal-year fill from a start date and the report period ends.

#include "windows/company/companydates.h"

#include <gtest/gtest.h>

#include "closing/document/file/bokfdata.h"
#include "framework/values/boundnumber.h"
#include "framework/values/date.h"

namespace {

// A null text gives a date without a value, which the cases use for a missing start or end.
CPDateEx Date(const char* text) {
  CPDateEx date;
  if (text) date = CPDate(text);
  return date;
}

// An undated value becomes an empty string, so it can be compared like the others.
std::string Text(const CPDate& date) { return date.HasValue() ? std::string(date.GetText(2, '-').c_str()) : ""; }

}  // namespace

TEST(CompanyDatesTest, CountsMonthsOfPeriodsUpToEighteen) {
  // Calendar months touched are counted, not full ones: 15 January to 1 June is 6. January 2012 to
  // June 2013 is 12 + 6 = 18, the longest period counted; one month more gives 0, as do reversed
  // or missing dates.
  struct Case {
    const char* start;
    const char* end;
    int months;
  } const cases[] = {
      {"2012-01-15", "2012-06-01", 6},   {"2012-07-01", "2013-06-30", 12}, {"2012-01-01", "2013-06-30", 18},
      {"2012-01-01", "2013-07-31", 0},   {"2012-06-01", "2012-05-31", 0},  {nullptr, "2012-05-31", 0},
      {"2012-06-01", nullptr, 0},        {"2012-12-01", "2012-12-31", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountPeriodMonths(Date(c.start), Date(c.end)), c.months)
        << (c.start ? c.start : "-") << " " << (c.end ? c.end : "-");
    CDInt bound;
    SetPeriodMonths(bound, Date(c.start), Date(c.end));
    EXPECT_EQ(int(bound), c.months);
  }
}

TEST(CompanyDatesTest, StartDateFillsTheOtherFiscalYearDates) {
  CBokfData closing;
  closing.fiscalYearStart = Date("2012-07-01");
  // The year ends the day before the same date next year, and the previous year is the same span
  // moved back twelve months.
  FillFiscalYearFromStart(closing);
  EXPECT_EQ(Text(closing.fiscalYearEnd), "2013-06-30");
  EXPECT_EQ(Text(closing.prevFiscalYearStart), "2011-07-01");
  EXPECT_EQ(Text(closing.prevFiscalYearEnd), "2012-06-30");
}

TEST(CompanyDatesTest, PeriodEndIsTheMonthEndAfterTheMonthsWithinTheYear) {
  // The start month counts as the first: July 2012 and 8 months end in February 2013, on the 28th,
  // while September 2011 and 6 months reach the leap day in 2012. Twelve months in a half-year
  // stop at the year end, and 0 months gives the year end itself.
  struct Case {
    const char* start;
    const char* yearEnd;
    int months;
    const char* end;
  } const cases[] = {
      {"2012-01-01", "2012-12-31", 6, "2012-06-30"}, {"2012-07-01", "2013-06-30", 8, "2013-02-28"},
      {"2011-09-01", "2012-08-31", 6, "2012-02-29"}, {"2012-01-01", "2012-06-30", 12, "2012-06-30"},
      {"2012-01-01", "2012-12-31", 0, "2012-12-31"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Text(PeriodEndAfterMonths(Date(c.start), Date(c.yearEnd), c.months)), c.end) << c.start << c.months;
}

TEST(CompanyDatesTest, AnnualClosingTakesTheYearEndsAndInterimTheMonthEnds) {
  CBokfData closing;
  closing.fiscalYearStart = Date("2012-01-01");
  closing.fiscalYearEnd = Date("2012-12-31");
  closing.prevFiscalYearStart = Date("2011-01-01");
  closing.prevFiscalYearEnd = Date("2011-12-31");
  closing.closingKind = kClosingKindAnnual;
  // The month counts 4 and 3 have no effect on an annual closing.
  SetPeriodEnds(closing, 4, CInt(3));
  EXPECT_EQ(Text(closing.periodEnd), "2012-12-31");
  EXPECT_EQ(Text(closing.prevPeriodEnd), "2011-12-31");

  closing.closingKind = kClosingKindInterim;
  // Each year uses its own count from its own start: 4 months into 2012 and 3 months into 2011.
  SetPeriodEnds(closing, 4, CInt(3));
  EXPECT_EQ(Text(closing.periodEnd), "2012-04-30");
  EXPECT_EQ(Text(closing.prevPeriodEnd), "2011-03-31");

  // Only the start is cleared. The previous year's end is still set but is not used instead, and
  // the earlier 2011-03-31 is wiped.
  closing.prevFiscalYearStart = CPDateEx();
  SetPeriodEnds(closing, 4, CInt(3));
  EXPECT_EQ(Text(closing.prevPeriodEnd), "") << "an undated previous year has no period end";
}
