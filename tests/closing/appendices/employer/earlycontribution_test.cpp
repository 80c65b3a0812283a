// Forms 070 and 070Gml on the bench: their month headers and rates by each month's year, 070's support setting
// chosen per month, the rounding of their contributions and deductions, an older file's upgrade, and the page count
// that a locked closing keeps.

#include "closing/appendices/employer/earlycontribution.h"

#include "tests/closing/appendices/employer/employerbench.h"
#include "tests/framework/values/fixedtoday.h"

namespace {

using EarlyFields = std::vector<std::pair<int, const char*>>;

// Each year in this rate file has its own payroll tax (24,26 % for 2004, 24,28 % for 2005, 24,20 %
// for 2012), while the full rate is the same in 2004 and 2005. A payroll tax field therefore shows
// which calendar year a month was given.
class EarlyContributionTest : public EmployerBench {
 protected:
  // The base step comes first because it registers the forms and writes its own rates for 2009 to
  // 2011. The rates these tests rely on have to be written after those.
  void SetUp() override {
    EmployerBench::SetUp();
    // Full rate, born 1938-1939 and payroll tax: the payroll tax tells the years apart.
    WriteRates(
        "#ARBETGIVARAVGIFTER 2004 0.3270\r\n#ARBETGIVARAVGIFTER 2005 0.3270\r\n#ARBETGIVARAVGIFTER 2012 0.3142\r\n"
        "#ARBETGIVARAVGIFTER38 2004 0.2432\r\n#ARBETGIVARAVGIFTER38 2005 0.2432\r\n"
        "#LÖNESKATT 2004 0.2426\r\n#LÖNESKATT 2005 0.2428\r\n#LÖNESKATT 2012 0.2420\r\n");
  }
};

// A page holds six months, so a year that starts in July 2004 turns to 2005 at the first month of
// the second page, and one that starts in December turns already at the second month. 070 puts the
// year on a January that follows a year change, while 070Gml shows bare month names. Eighteen
// months give 070 a third page, but 070Gml stays at two and ends with December.
TEST_F(EarlyContributionTest, HeadersAndRatesFollowEachMonthsCalendarYear) {
  // The cases with empty dates take their year from today: the fixed date in 2012 makes them start
  // at January and show 24,20.
  const CFixedToday today(2012, 3, 15);
  const struct {
    int type;
    const char* start;
    const char* end;
    int pages;
    // Month headers lie 10 apart from 1000, and so do the monthly rates: the sixth month's payroll
    // tax is 1162 in 070, counted from 1112. 070Gml has its payroll tax one id lower, from 1111.
    EarlyFields shown;
  } cases[] = {
      {kBlk070Type,
       "2004-01-01",
       "2004-12-31",
       2,
       {{1000, "Jan "}, {1050, "Jun "}, {kPage + 1000, "Jul "}, {1112, "24,26"}, {kPage + 1162, "24,26"}}},
      {kBlk070Type,
       "2004-07-01",
       "2005-06-30",
       2,
       {{1000, "Jul "},
        {1050, "Dec "},
        {kPage + 1000, "Jan 2005"},
        {kPage + 1010, "Feb "},
        {1162, "24,26"},
        {kPage + 1112, "24,28"}}},
      {kBlk070Type,
       "2004-12-01",
       "2005-11-30",
       2,
       {{1000, "Dec "}, {1010, "Jan 2005"}, {1020, "Feb "}, {kPage + 1000, "Jun "}, {1112, "24,26"}, {1122, "24,28"}}},
      {kBlk070Type, "2004-07-01", "2005-12-31", 3, {{2 * kPage + 1000, "Jul "}, {2 * kPage + 1112, "24,28"}}},
      {kBlk070Type, "", "", 2, {{1000, "Jan "}, {kPage + 1000, "Jul "}, {1112, "24,20"}}},
      {kBlk070GmlType,
       "2004-07-01",
       "2005-06-30",
       2,
       {{1000, "Jul"}, {1050, "Dec"}, {kPage + 1000, "Jan"}, {1111, "24,26"}, {kPage + 1111, "24,28"}}},
      {kBlk070GmlType,
       "2004-12-01",
       "2005-11-30",
       2,
       {{1000, "Dec"},
        {1010, "Jan"},
        {1050, "Maj"},
        {kPage + 1000, "Jun"},
        {1111, "24,26"},
        {1121, "24,28"},
        {1110, "32,70"}}},
      {kBlk070GmlType, "2004-01-01", "2005-06-30", 2, {{kPage + 1050, "Dec"}}},
      {kBlk070GmlType, "", "", 2, {{1000, "Jan"}, {kPage + 1000, "Jul"}, {1111, "24,20"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.start + " - " + c.end);
    // The dates must be in place before the form is created, since CreateContribution fetches the
    // external values and calculates at once.
    SetDates(c.start, c.end, "2003-12-31");
    CContributionForm& form = CreateContribution(c.type);
    EXPECT_EQ(form.GetPageCount(), c.pages);
    ExpectShown(form, c.shown);
  }
}

// One case: the values typed into a new form for the year beginning at start, and the fields
// expected afterwards. The label names the case in a failure, and one label also selects other
// dates.
struct CEarlyComputed {
  int type;
  const char* start;
  const char* label;
  EarlyFields typed;
  EarlyFields shown;
};

// 12345 at 32,70 % is 4036,8: 070 cuts it to 4 036 in 2500 but rounds it to 4 037 in 2502. 070Gml
// rounds in 2500, so 15 at 30 % (4,5) gives 5 and 14 (4,2) gives 4. The support deduction is 5 %
// of the base up to a cap, so 100000 stops at 3 550, or at 3 090 by the setting from 2005. An
// empty cap means no limit, and a percentage above 100 is brought down to 100.
TEST_F(EarlyContributionTest, ContributionsAndTheSupportDeduction) {
  const CEarlyComputed cases[] = {
      {kBlk070Type,
       "2004-01-01",
       "full truncated",
       {{1110, "32,70"}, {1400, "12345"}},
       {{1403, "12 345"}, {2500, "4 036"}}},
      {kBlk070Type,
       "2004-01-01",
       "posted rounded",
       {{1110, "32,70"}, {1400, "12345"}, {1862, "12345"}},
       {{1860, "0"}, {2502, "4 037"}}},
      {kBlk070Type, "2004-01-01", "support to 2004", {{1400, "100000"}}, {{1863, "100 000"}, {2503, "-3 550"}}},
      {kBlk070Type, "2005-01-01", "support from 2005", {{1400, "50000"}, {3124, "3090"}}, {{2503, "-2 500"}}},
      {kBlk070Type, "2005-01-01", "support from 2005, capped", {{1400, "100000"}}, {{2503, "-3 090"}}},
      {kBlk070Type, "2004-01-01", "empty cap", {{3102, ""}, {1400, "100000"}}, {{2503, "-5 000"}}},
      {kBlk070Type,
       "2004-01-01",
       "percent over 100",
       {{3101, "150"}, {3102, ""}, {1400, "1000"}},
       {{3101, "100,00"}, {2503, "-1 000"}}},
      {kBlk070Type,
       "2004-07-01",
       "both settings on one page",
       {{3101, "2"}, {3122, "4"}, {3102, ""}, {3124, ""}, {1650, "1000"}, {kPage + 1400, "1000"}},
       {{2963, "-20"}, {kPage + 2503, "-40"}}},
      {kBlk070Type,
       "2004-01-01",
       "payroll tax, sum and difference",
       {{1110, "0"}, {1400, "10000"}, {1864, "1000"}, {2506, "1000"}},
       {{1863, "9 000"}, {2504, "243"}, {2503, "-450"}, {2505, "-207"}, {2507, "-1 207"}}},
      {kBlk070GmlType, "2004-01-01", "15 at 30", {{1110, "30"}, {1400, "15"}, {3101, "0"}}, {{2500, "5"}}},
      {kBlk070GmlType, "2004-01-01", "14 at 30", {{1110, "30"}, {1400, "14"}, {3101, "0"}}, {{2500, "4"}}},
      {kBlk070GmlType,
       "2004-01-01",
       "support area less 8",
       {{1110, "30"}, {1400, "1000"}, {1861, "1000"}},
       {{2501, "220"}}},
      {kBlk070GmlType, "2004-01-01", "support capped", {{1400, "100000"}}, {{2503, "-3 550"}}},
      {kBlk070GmlType, "2004-01-01", "support", {{1400, "50000"}}, {{2503, "-2 500"}}},
      {kBlk070GmlType, "2004-01-01", "empty cap", {{3102, ""}, {1400, "100000"}}, {{2503, "-5 000"}}},
      {kBlk070GmlType,
       "2004-01-01",
       "negative support base",
       {{1400, "1000"}, {1864, "2000"}},
       {{1863, "-1 000"}, {2503, "50"}}},
      {kBlk070GmlType,
       "2004-01-01",
       "page 1 by page 0's setting",
       {{3101, "120"}, {kPage + 1400, "1000"}},
       {{3101, "100,00"},
        {kPage + 2503, "-1 000"},
        {kPage + 3101, "0,00"},
        {kPage + 2463, "Avdrag (företagsstöd), 100,00 %, max 3550 kr(-)*"}}},
  };
  // In the sum case the base is 10000 - 1000 = 9 000, so the support is -450. Payroll tax on 1000
  // is 243, which gives 243 - 450 = -207, and less the 1000 typed in 2506 the difference is -1
  // 207.
  for (const CEarlyComputed& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.label);
    // Replacing the five characters after the year turns 2004-01-01 into 2004-12-31, so a case
    // covers one calendar year.
    SetDates(c.start, std::string(c.start).replace(5, 5, "12-31").c_str(), "2003-12-31");
    // This case needs a year that crosses New Year: December 2004 in 1650 uses 3101 (2 % of 1000
    // is 20), and January 2005 on the second page uses 3122 (4 % is 40).
    if (std::string(c.label) == "both settings on one page") SetDates(c.start, "2005-06-30", "2004-06-30");
    CContributionForm& form = CreateContribution(c.type);
    ASSERT_TRUE(TypeAll(form, c.typed));
    ExpectShown(form, c.shown);
  }
}

// 070 lacks the setting from 2005 and 070Ny the extended support in files of version 68 and older.
TEST_F(EarlyContributionTest, OlderFilesOf070And070NyGetTheSecondSupportSetting) {
  // All three values typed here differ from the defaults, so the result shows whether each was
  // kept or replaced. 3101 belongs to the first setting and must come through both versions as
  // 4,00.
  for (const int type : {kBlk070Type, kBlk070NyType}) {
    CContributionForm& form = CreateContribution(type);
    ASSERT_TRUE(TypeAll(form, {{3122, "7"}, {3124, "1000"}, {3101, "4"}}));
    const std::string newest = SaveRecord(form);
    // These versions lie on either side of the boundary: 68 is the last whose second setting is
    // replaced by 5,00 and 3 090, and 69 the first whose saved 7,00 and 1 000 stay.
    for (const int version : {68, 69}) {
      SCOPED_TRACE(std::to_string(type) + " " + std::to_string(version));
      int loaded = 0;
      CBlkData& read = LoadRecord(type, RecordOfVersion(newest, version), version, loaded);
      EXPECT_EQ(loaded, 1);
      // The loading version is set just around AfterLoad and then put back to -1, so that it does
      // not carry over to the next version or form type.
      loadingFileVersion = version;
      read.AfterLoad(0);
      loadingFileVersion = -1;
      ExpectShown(read,
                  {{3122, version == 68 ? "5,00" : "7,00"}, {3124, version == 68 ? "3 090" : "1 000"}, {3101, "4,00"}});
    }
  }
}

TEST_F(EarlyContributionTest, ALockedClosingKeepsItsThirdPageWithItsValues) {
  // Eighteen months give three pages. Shortening the period to twelve would drop the third, but
  // under the lock UpdateHeader keeps both the page and the amount typed on it.
  for (const int type : {kBlk070Type, kBlk070NyType, kBlk070_2007Type, kBlk070_2008Type, kBlk070_2009_1Type}) {
    SCOPED_TRACE(type);
    SetDates("2004-07-01", "2005-12-31", "2004-06-30");
    CContributionForm& form = CreateContribution(type);
    ASSERT_EQ(form.GetPageCount(), 3);
    ASSERT_TRUE(Type(form, 2 * kPage + 1400, "1000"));
    LockClosing();
    SetDates("2004-07-01", "2005-06-30", "2004-06-30");
    form.UpdateHeader();
    EXPECT_EQ(form.GetPageCount(), 3);
    EXPECT_EQ(Read(form, 2 * kPage + 1400), "1 000");
    // Unlocking shows that the lock alone held the page. It also leaves the shared closing open
    // for the next form type, whose dates are set at the top of the loop.
    closing.closingLocked = CInt(0);
    form.UpdateHeader();
    EXPECT_EQ(form.GetPageCount(), 2) << "unlocked, the twelve months drop the third page";
  }
  // The eighteen months are set again because the loop ended with twelve, for which two pages
  // would prove nothing.
  SetDates("2004-07-01", "2005-12-31", "2004-06-30");
  EXPECT_EQ(CreateContribution(kBlk070GmlType).GetPageCount(), 2) << "070Gml has two pages, always";
}

}  // namespace
