// The start guide's rules without a window: the fiscal year a new closing starts from, the year combos' lists,
// the months spin, the usual spans, the filing choices, the closing name's check and the state table.

#include "windows/startguide/guiderules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/messages.h"
#include "tests/support/scratchtree.h"

namespace {

std::string RulesText(const CString& text) { return std::string(text.c_str()); }

std::vector<std::string> RulesTexts(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) out.push_back(text.c_str());
  return out;
}

}  // namespace

TEST(GuideRulesDefaults, FiscalYearFromStartParametersAndToday) {
  struct Row {
    const char* fiscalYear;
    const char* fiscalYearLong;
    CPDate today;
    const char* startMonthDay;
    const char* endMonthDay;
    int year;
    const char* start;
    const char* end;
    const char* name;
  };
  const Row rows[] = {
      // A broken year from the parameters' MMDD-MMDD.
      {"0501-0430", "", CPDate(2012, 6, 1), "05-01", "04-30", 2012, "2012-01-01", "2012-12-31", "2012-04-30"},
      // Eight characters or fewer: the calendar year.
      {"0501-043", "", CPDate(2012, 6, 1), "01-01", "12-31", 2011, "2011-01-01", "2011-12-31", "2011-12-31"},
      {"", "", CPDate(2012, 3, 15), "01-01", "12-31", 2011, "2011-01-01", "2011-12-31", "2011-12-31"},
      // The current fiscal year of the parameters; a year not yet ended moves a year back.
      {"0101-1231", "2012-01-01 2012-12-31", CPDate(2012, 3, 15), "01-01", "12-31", 2011, "2011-01-01",
       "2011-12-31", "2011-12-31"},
      {"0501-0430", "2011-05-01 2012-04-30", CPDate(2012, 6, 1), "05-01", "04-30", 2012, "2011-05-01",
       "2012-04-30", "2012-04-30"},
      // Twenty characters are no fiscal year: today decides.
      {"0101-1231", "2012-01-01 2012-12-3", CPDate(2013, 12, 31), "01-01", "12-31", 2013, "2013-01-01",
       "2013-12-31", "2013-12-31"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fiscalYear) + " / " + row.fiscalYearLong);
    const CFiscalYearDefaults defaults = ComputeFiscalYearDefaults(row.fiscalYear, row.fiscalYearLong, row.today);
    EXPECT_EQ(RulesText(defaults.startMonthDay), row.startMonthDay);
    EXPECT_EQ(RulesText(defaults.endMonthDay), row.endMonthDay);
    EXPECT_EQ(defaults.year, row.year);
    EXPECT_EQ(RulesText(defaults.start.GetTextFullYear('-')), row.start);
    EXPECT_EQ(RulesText(defaults.end.GetTextFullYear('-')), row.end);
    EXPECT_EQ(RulesText(defaults.closingName), row.name);
  }
}

TEST(GuideRulesYears, BrokenYearListsStartsAYearEarlierBesideTheParameterStart) {
  const CYearCandidates broken =
      BuildYearCandidates("05-01", "04-30", 2011, CPDate(2010, 9, 1), CPDate(2011, 8, 31));
  EXPECT_EQ(RulesTexts(broken.starts),
            (std::vector<std::string>{"2010-05-01", "2009-05-01", "2010-09-01", "2011-05-01", "2012-05-01"}));
  EXPECT_EQ(RulesTexts(broken.ends),
            (std::vector<std::string>{"2010-04-30", "2011-04-30", "2012-04-30", "2013-04-30"}));
  EXPECT_EQ(RulesText(broken.yearStart), "2010-05-01");
  EXPECT_EQ(RulesText(broken.yearEnd), "2011-04-30");

  const CYearCandidates calendar = BuildYearCandidates("01-01", "12-31", 2011, CPDate(), CPDate());
  EXPECT_TRUE(calendar.starts.empty()) << "without parameter dates the start list stays empty";
  EXPECT_EQ(RulesTexts(calendar.ends),
            (std::vector<std::string>{"2010-12-31", "2011-12-31", "2012-12-31", "2013-12-31"}));
  EXPECT_EQ(RulesText(calendar.yearStart), "2011-01-01");

  const CYearCandidates same = BuildYearCandidates("01-01", "12-31", 2011, CPDate(2011, 1, 1), CPDate(2011, 12, 31));
  EXPECT_EQ(RulesTexts(same.starts),
            (std::vector<std::string>{"2010-01-01", "2011-01-01", "2012-01-01", "2013-01-01"}))
      << "the parameters' own start is listed once";
}

TEST(GuideRulesMonths, SpinStepsStayFromOneToEighteen) {
  const struct {
    const char* text;
    int step;
    const char* expected;
  } rows[] = {{"", 1, "1"},   {"", 0, ""},     {"6", 1, "7"},    {"1", -1, "1"}, {"18", 1, "18"},
              {"17", 5, "18"}, {"2", -5, "1"}, {"6", 0, "6"}, {"0", 0, "0"}};
  for (const auto& row : rows)
    EXPECT_EQ(RulesText(StepInterimMonths(row.text, row.step)), row.expected) << row.text << " " << row.step;
  EXPECT_EQ(RulesText(ClampInterimMonths("0")), "1");
  EXPECT_EQ(RulesText(ClampInterimMonths("19")), "18");
  EXPECT_EQ(RulesText(ClampInterimMonths("12")), "12");
}

TEST(GuideRulesSpans, OnlyTheFourUsualYearsPassWithoutAQuestion) {
  EXPECT_TRUE(IsUsualFiscalYearSpan(CPDate(2011, 1, 1), CPDate(2011, 12, 31)));
  EXPECT_TRUE(IsUsualFiscalYearSpan(CPDate(2011, 5, 1), CPDate(2012, 4, 30)));
  EXPECT_TRUE(IsUsualFiscalYearSpan(CPDate(2011, 7, 1), CPDate(2012, 6, 30)));
  EXPECT_TRUE(IsUsualFiscalYearSpan(CPDate(2011, 9, 1), CPDate(2012, 8, 31)));
  EXPECT_TRUE(IsUsualFiscalYearSpan(CPDate(2011, 1, 1), CPDate(2013, 12, 31))) << "month and day only";
  EXPECT_FALSE(IsUsualFiscalYearSpan(CPDate(2011, 2, 1), CPDate(2012, 1, 31)));
  EXPECT_FALSE(IsUsualFiscalYearSpan(CPDate(2011, 1, 1), CPDate(2011, 6, 30)));
}

TEST(GuideRulesFiling, ChoicesFollowReportTypeCompanyTypeAndThePreviousClosing) {
  struct Row {
    const char* what;
    CFilingFacts facts;
    bool electronic;
    bool k2;
  };
  const Row rows[] = {
      {"new, limited company, K2 ticked", {true, 1, true, false, -1, false, false}, true, true},
      {"new, K2 not ticked", {true, 1, false, false, -1, false, false}, false, true},
      {"interim report", {false, 1, true, false, -1, false, false}, false, false},
      {"no company type", {true, 0, true, false, -1, false, false}, false, false},
      {"previous of version 110", {true, 1, true, true, 110, true, true}, false, true},
      {"previous of unknown version", {true, 1, true, true, -1, true, true}, false, true},
      {"previous K2 without filing", {true, 1, true, true, 119, true, false}, false, true},
      {"previous filed", {true, 1, true, true, 119, true, true}, true, true},
      {"previous without K2", {true, 1, true, true, 119, false, false}, true, false},
  };
  for (const Row& row : rows) {
    const CFilingOptions options = GetFilingOptions(row.facts);
    EXPECT_EQ(options.electronicFiling, row.electronic) << row.what;
    EXPECT_EQ(options.k2, row.k2) << row.what;
  }
}

TEST(GuideRulesName, RefusesTheTenCharactersAndNamesTaken) {
  CScratchTree tree;
  tree.MakeFolder("Data/5560360793/2010");
  tree.Write("Data/5560360793/notes.txt");
  const CString company = "C:\\Data\\5560360793\\";
  const std::string refused = "Namnet får inte innehålla följande tecken /\\:*?\"<>|.";
  for (const char* name : {"2011/12", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "2011.2", ""})
    EXPECT_EQ(RulesText(CheckClosingName(company, name)), refused) << name;
  EXPECT_EQ(RulesText(CheckClosingName(company, "2010")), "Namnet som du angav är redan upptaget.");
  EXPECT_EQ(RulesText(CheckClosingName(company, "2011-12-31")), "");
}

TEST(GuideRulesName, AFileNameIsTakenAsWellAsAFolder) {
  CScratchTree tree;
  tree.Write("Data/5560360793/2011-12-31");
  EXPECT_EQ(RulesText(CheckClosingName("C:\\Data\\5560360793\\", "2011-12-31")),
            "Namnet som du angav är redan upptaget.");
}

TEST(GuideRulesStates, EachStateAndAnswerLeadsToItsNextState) {
  struct Row {
    int state;
    int result;
    CGuideFacts facts;
    int next;
    int back;
    bool ask;
  };
  const CGuideFacts sie{IDC_GUIDE_FROM_SIE, false, kGuideStateChart};
  const CGuideFacts program{IDC_GUIDE_FROM_PROGRAM, true, kGuideStateChart};
  const CGuideFacts manual{IDC_GUIDE_MANUAL, false, kGuideStateChart};
  const CGuideFacts backToCheck{IDC_GUIDE_FROM_SIE, false, IDD_GUIDE_CHECK_CHART};
  const int previous = IDC_GUIDE_PREVIOUS;
  const Row rows[] = {
      {IDD_GUIDE_SOURCE, IDOK, sie, IDD_GUIDE_BASIC, kGuideStateChart, false},
      {IDD_GUIDE_SOURCE, IDCANCEL, sie, IDD_GUIDE_SOURCE, kGuideStateChart, true},
      {IDD_GUIDE_BASIC, IDOK, sie, IDD_GUIDE_CHART_SOURCE, kGuideStateChart, false},
      {IDD_GUIDE_BASIC, IDCANCEL, sie, IDD_GUIDE_BASIC, kGuideStateChart, true},
      {IDD_GUIDE_CHART_SOURCE, IDOK, sie, IDD_GUIDE_SIE, kGuideStateChart, false},
      {IDD_GUIDE_CHART_SOURCE, IDOK, program, IDD_GUIDE_SIE, kGuideStateChart, false},
      {IDD_GUIDE_CHART_SOURCE, IDOK, manual, IDD_GUIDE_MANUAL_BASE, kGuideStateChart, false},
      {IDD_GUIDE_CHART_SOURCE, previous, sie, IDD_GUIDE_BASIC, kGuideStateChart, false},
      {IDD_GUIDE_SIE, IDOK, sie, IDD_GUIDE_CHECK_CHART, kGuideStateChart, false},
      {IDD_GUIDE_SIE, previous, sie, IDD_GUIDE_CHART_SOURCE, kGuideStateChart, false},
      {IDD_GUIDE_SIE, IDCANCEL, sie, IDD_GUIDE_SIE, kGuideStateChart, true},
      {IDD_GUIDE_MANUAL_BASE, IDOK, manual, kGuideStateChart, kGuideStateChart, false},
      {IDD_GUIDE_MANUAL_BASE, previous, manual, IDD_GUIDE_BASIC, kGuideStateChart, false},
      {kGuideStateChart, IDOK, manual, IDD_GUIDE_IMPORTED_BASE, kGuideStateChart, false},
      // The chart dialog's "<< Föregående" answers IDCANCEL: the cancel question, and "Nej" shows page 123.
      {kGuideStateChart, IDCANCEL, manual, IDD_GUIDE_MANUAL_BASE, kGuideStateChart, true},
      {IDD_GUIDE_CHECK_CHART, IDOK, sie, IDD_GUIDE_IMPORTED_BASE, IDD_GUIDE_CHECK_CHART, false},
      {IDD_GUIDE_CHECK_CHART, previous, sie, IDD_GUIDE_SIE, kGuideStateChart, false},
      {IDD_GUIDE_CHECK_CHART, previous, program, IDD_GUIDE_CHART_SOURCE, kGuideStateChart, false},
      {IDD_GUIDE_IMPORTED_BASE, IDOK, backToCheck, IDD_GUIDE_MAPPING, IDD_GUIDE_CHECK_CHART, false},
      {IDD_GUIDE_IMPORTED_BASE, previous, backToCheck, IDD_GUIDE_CHECK_CHART, IDD_GUIDE_CHECK_CHART, false},
      {IDD_GUIDE_IMPORTED_BASE, previous, manual, kGuideStateChart, kGuideStateChart, false},
      {IDD_GUIDE_MAPPING, IDOK, backToCheck, kGuideStateFinish, IDD_GUIDE_CHECK_CHART, false},
      {IDD_GUIDE_MAPPING, previous, backToCheck, IDD_GUIDE_CHECK_CHART, IDD_GUIDE_CHECK_CHART, false},
      {IDD_GUIDE_MAPPING, IDCANCEL, backToCheck, IDD_GUIDE_MAPPING, IDD_GUIDE_CHECK_CHART, true},
  };
  for (const Row& row : rows) {
    const CGuideStep step = NextGuideState(row.state, row.result, row.facts);
    SCOPED_TRACE(::testing::Message() << "state " << row.state << " result " << row.result);
    EXPECT_EQ(step.state, row.next);
    EXPECT_EQ(step.backState, row.back);
    EXPECT_EQ(step.askCancel, row.ask);
  }
}
