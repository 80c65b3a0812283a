// Form 111 on the bench: the month titles and their shared routine, the page count following the fiscal year, the
// computed rows and the running Summa column.

#include "closing/appendices/vat/blk111.h"
#include "closing/forms/kit/periodheader.h"
#include "tests/closing/appendices/vat/vatbench.h"

namespace {

class Blk111Test : public VatBench {};


TEST(PeriodHeader, TheYearShowsOnTheFirstColumnAndOnEveryJanuary) {
  struct Case {
    int page;
    bool first;
    int month, year;
    const char* title;
    int nextMonth, nextYear;
  };
  const Case cases[] = {
      {0, true, 7, 2011, "Jul 2011", 8, 2012},  {0, false, 8, 2012, "Aug ", 9, 2012},
      {1, true, 7, 2012, "Jul ", 8, 2012},      {0, false, 13, 2012, "Jan 2012", 2, 2013},
      {1, false, 1, 2012, "Jan 2012", 2, 2013}, {2, false, 14, 2013, "Feb ", 3, 2013},
      {0, false, 12, 2011, "Dec ", 13, 2011},
  };
  for (const Case& c : cases) {
    CString text;
    int month = c.month, year = c.year;
    EXPECT_EQ(FormatPeriodHeader(text, c.page, c.first, month, year).str(), c.title);
    EXPECT_EQ(text.str(), c.title);
    EXPECT_EQ(month, c.nextMonth) << c.title;
    EXPECT_EQ(year, c.nextYear) << c.title;
  }
}

TEST_F(Blk111Test, ThePageCountFollowsTheFiscalYear) {
  const struct {
    const char* start;
    const char* end;
    int pages;
  } years[] = {{"2011-01-01", "2011-12-31", 2}, {"2011-07-01", "2012-06-30", 2}, {"2011-01-01", "2012-01-31", 3},
               {"2011-01-01", "2012-06-30", 3}, {"2011-05-01", "2011-12-31", 2}};
  for (const auto& year : years) {
    SetDates(year.start, year.end, "2010-12-31");
    auto& form = CreateAs<CBlk111>(kBlk111Type);
    form.FetchExternalValues();
    EXPECT_EQ(form.GetPageCount(), year.pages) << year.start << " - " << year.end;
  }
}

TEST_F(Blk111Test, TitlesNameTheMonthsWithTheirOwnYear) {
  SetDates("2011-01-01", "2012-06-30", "2010-12-31");
  auto& january = CreateAs<CBlk111>(kBlk111Type);
  january.UpdateHeader();
  ExpectShown(january, {{3100, "Jan 2011"}, {3110, "Feb "}, {3150, "Jun "}, {kVatPage + 3100, "Jul "},
                        {2 * kVatPage + 3100, "Jan 2012"}, {2 * kVatPage + 3150, "Jun "}});
  SetDates("2011-08-01", "2013-01-31", "2011-07-31");
  auto& august = CreateAs<CBlk111>(kBlk111Type);
  august.UpdateHeader();
  ExpectShown(august, {{3100, "Aug 2011"}, {3150, "Jan 2012"}, {kVatPage + 3100, "Feb "}, {2 * kVatPage + 3100, "Aug "},
                       {2 * kVatPage + 3150, "Jan 2013"}});
  SetDates("2011-07-01", "2012-06-30", "2011-06-30");
  august.UpdateHeader();
  EXPECT_EQ(august.GetPageCount(), 2) << "a year of twelve months drops the third page";
  ExpectShown(august, {{3100, "Jul 2011"}, {3110, "Aug "}, {kVatPage + 3100, "Jan 2012"}, {kVatPage + 3110, "Feb "},
                       {2 * kVatPage + 3100, "<none>"}});
}

TEST_F(Blk111Test, RowsAreComputedAndTheSummaRunsOverThePages) {
  SetDates("2011-01-01", "2012-06-30", "2010-12-31");
  auto& form = CreateAs<CBlk111>(kBlk111Type);
  form.FetchExternalValues();
  ExpectShown(form, {{1180, "0"}, {1630, "0"}, {1640, ""}, {2 * kVatPage + 1750, "0"}});
  ASSERT_TRUE(TypeAll(form, {{1300, "10000"}, {1330, "500"}, {1360, "4000"}, {1390, "-6000"}, {1110, "40000"},
                             {1270, "2000"}, {1430, "41000"}, {1240, "3000"}, {1450, "2500"}, {1470, "1500"},
                             {kVatPage + 1830, "1000"}}));
  ExpectShown(form, {{1180, "6 500"}, {1400, "500"}, {1440, "1 000"}, {3160, "500"}, {1480, "500"},
                     {1630, "6 500"}, {1670, "500"}, {kVatPage + 1900, "1 000"}, {kVatPage + 1630, "7 500"},
                     {2 * kVatPage + 1630, "7 500"}, {2 * kVatPage + 1170, "40 000"}, {2 * kVatPage + 1640, ""}});
  NewYear("2012-07-01", "2013-06-30", "2012-06-30");
  EXPECT_EQ(form.GetPageCount(), 2);
  ExpectShown(form, {{1300, ""}, {1630, "0"}, {3100, "Jul 2012"}});
}

}  // namespace
