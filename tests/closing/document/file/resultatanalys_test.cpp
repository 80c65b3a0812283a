// The result analysis: rounding to the report's unit, the two per-cent formats, the columns with and without the
// budget, summary and ratio rows on a recording document.

#include <algorithm>
#include <string>
#include <vector>

#include "closing/statements/resultatanalys.h"
#include "tests/closing/document/file/statementclosing.h"

namespace {

// Overrides the printing calls to write texts and rules down as lines, so a test compares strings
// instead of a page. Fonts, line feeds and page breaks are dropped, so a change in them goes
// unnoticed here.
class CRecordingAnalys : public CResultatAnalys {
 public:
  using CResultatAnalys::CResultatAnalys;
  void SetFont(const char*, uint8_t, int, bool, bool, bool) override {}
  void PrintValue(int position, const char* text, int) override {
    lines.push_back("left " + std::to_string(position) + " " + text);
  }
  void PrintRight(int position, const char* text, int) override {
    lines.push_back("right " + std::to_string(position) + " " + text);
  }
  void DrawRule(int from, int to, int, COLORREF) override {
    lines.push_back("rule " + std::to_string(from) + "-" + std::to_string(to));
  }
  void LineFeed(int) override {}
  void NewPage() override {}
  // The whole line has to match, position and text included: "right 83 " with nothing behind the
  // blank is a line of its own.
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  // What follows the row's label up to the next label.
  std::vector<std::string> After(const std::string& label) const {
    auto at = std::find(lines.begin(), lines.end(), "left 0 " + label);
    std::vector<std::string> cells;
    // A label that did not print gives an empty list, the same answer as a row without cells.
    if (at == lines.end()) return cells;
    // rfind with start 0 tests the beginning of the line only. Rules between two labels are passed
    // over and do not end the row.
    for (++at; at != lines.end() && at->rfind("left", 0) != 0; ++at)
      if (at->rfind("right", 0) == 0) cells.push_back(*at);
    return cells;
  }
  std::vector<std::string> lines;
};

class ResultatAnalysTest : public StatementClosingTest {
 protected:
  // The account is its own base account here, so the tests give the number once.
  void Account(int number, int balance, int previous, int budget = 0) {
    StatementClosingTest::Account(number, number, balance, previous, budget);
  }
};

TEST_F(ResultatAnalysTest, AmountsRoundToTheReportUnit) {
  const struct {
    int unit;
    int kronor;
    bool inUnits;
    const char* expected;
  } cases[] = {{kAmountUnitThousands, 1499, true, "1"},       {kAmountUnitThousands, 1500, true, "2"},
               {kAmountUnitThousands, -1500, true, "-2"},     {kAmountUnitThousands, 1500, false, "2000"},
               {kAmountUnitThousands, -499, true, "0"},       {kAmountUnitMillions, 1500000, true, "2"},
               {kAmountUnitMillions, 1499999, false, "1000000"}, {kAmountUnitKronor, 1499, true, "1499"}};
  for (const auto& c : cases) {
    // The unit is not an argument of the rounding; it is taken from the closing, so it has to be
    // set before the call. Halves go away from zero: 1500 gives 2 and -1500 gives -2.
    closing.amountUnit = c.unit;
    EXPECT_EQ(std::string(RoundToAmountUnit(CNum(c.kronor), c.inUnits).GetText(0, '.', 0)), c.expected)
        << c.kronor << " in unit " << c.unit;
  }
}

TEST_F(ResultatAnalysTest, ChangeAndRatioInPerCent) {
  const struct {
    int p;
    int q;
    const char* change;
    const char* ratio;
  } cases[] = {{0, 0, "", ""},          {100, 0, "*", "*"},         {500, -1000, "*", "*"},
               {1500, 1000, "50,0", "150,00"}, {-1500, -1000, "-50,0", "150,00"}, {300000, 2, ">>", ">>"},
               {250, 1000, "-75,0", "25,00"},  {-300000, 2, "*", "*"}};
  for (const auto& c : cases) {
    // The change is measured against the size of q: -1500 against -1000 is -500 of 1000, hence
    // "-50,0", while the ratio of the same pair is 150,00. A zero q or opposite signs give "*",
    // two zeros an empty text.
    EXPECT_EQ(std::string(FormatChangePercent(CNum(c.p), CNum(c.q))), c.change) << c.p << " against " << c.q;
    EXPECT_EQ(std::string(FormatRatioPercent(CNum(c.p), CNum(c.q))), c.ratio) << c.p << " of " << c.q;
  }
  EXPECT_EQ(std::string(FormatChangePercent(CNum(-300000), CNum(-2))), "<<");
  // Marks and the empty text come back unchanged; the sign is added to figures.
  for (const char* mark : {"", "<<", ">>", "#", "+", "-", "*"}) EXPECT_EQ(std::string(AppendPercentSign(mark)), mark);
  EXPECT_EQ(std::string(AppendPercentSign("50,0")), "50,0 %");
}

TEST_F(ResultatAnalysTest, ColumnsWithAndWithoutTheBudget) {
  Account(3010, -1000, -800, -1200);
  Account(4010, 750, 500);
  Account(6110, 0, 0, 40);  // a budget alone
  Account(6210, 0, 0);      // nothing at all
  CRecordingAnalys without(false);
  without.Print(0);
  EXPECT_TRUE(without.Has("right 66 Utfall 2012"));
  EXPECT_TRUE(without.Has("right 83 Förändring %"));
  EXPECT_TRUE(without.Has("right 100 Utfall 2011"));
  for (const std::string& line : without.lines) EXPECT_EQ(line.find("Budget"), std::string::npos) << line;
  // An account row has no cell at 83. Its change is left out altogether, unlike that of the
  // summary row below, where 200 more than 800 gives 25,0 %.
  EXPECT_EQ(without.After("Intäkter utfört arbete"), (std::vector<std::string>{
                                                        "right 66 " + GroupedAmount("1 000"), "right 100 800"}));
  EXPECT_EQ(without.After("Summa intäkter"),
            (std::vector<std::string>{"right 66 " + GroupedAmount("1 000"), "right 83 25,0 %", "right 100 800"}));
  // 1 000 less the 750 on account 4010 leaves 250, or 25,00 % of the income; last year 300 of 800
  // gives 37,50 %.
  EXPECT_EQ(without.After("Förädlingsvärde (%)"), (std::vector<std::string>{"right 66 25,00 %", "right 100 37,50 %"}));
  EXPECT_TRUE(without.Has("left 0 Kontorsmaterial")) << "a row with only a budget prints";
  EXPECT_FALSE(without.Has("left 0 Telefon och post")) << "an account row with nothing is skipped";
  EXPECT_EQ(without.After("Summa driftskostnader"),
            (std::vector<std::string>{"right 66 0", "right 83 ", "right 100 0"}))
      << "a summary row with nothing prints with an empty change";
  // The rule ends at the right edge of the amount column, 66. With the budget the last column ends
  // at 100 and its rule runs 88-100.
  EXPECT_TRUE(without.Has("rule 54-66"));

  CRecordingAnalys with(true);
  with.Print(0);
  for (const char* heading : {"right 49 Utfall 2012", "right 66 Förändring %", "right 83 Utfall 2011",
                              "right 100 Budget 2012"})
    EXPECT_TRUE(with.Has(heading)) << heading;
  // The budget of -1200 is printed with its sign turned, just like the balances.
  EXPECT_EQ(with.After("Intäkter utfört arbete"),
            (std::vector<std::string>{"right 49 " + GroupedAmount("1 000"), "right 83 800",
                                      "right 100 " + GroupedAmount("1 200")}));
  EXPECT_TRUE(with.Has("rule 88-100"));
}

TEST_F(ResultatAnalysTest, SummaryRowsAddRoundedAmountsKeptInKronor) {
  closing.amountUnit = kAmountUnitThousands;
  Account(3010, -1000, 0);
  Account(3510, -2000, 0);
  Account(3990, -400, 0);  // "Övriga intäkter" as well: 2 400 kronor print as 2
  CResultatAnalys analysis(false);
  // The exact sum is 3 400, so 3000 can come only from rounding the two rows before adding them.
  // The printed 3 further down would fit both ways.
  EXPECT_EQ(std::string(analysis.GetRow(3).thisYear.GetText(0, '.', 0)), "3000") << "1 000 + 2 000 rounded, in kronor";
  CRecordingAnalys printed(false);
  printed.Print(0);
  EXPECT_EQ(printed.After("Summa intäkter").front(), "right 66 3");
  EXPECT_TRUE(printed.Has("left 0 Förädlingsvärde (" + std::string(GetAmountUnitText()) + ")"));
  // The label above is built with the same function, so this line makes sure that the text follows
  // the unit.
  EXPECT_NE(std::string(GetAmountUnitText()), "kr");
}

}  // namespace
