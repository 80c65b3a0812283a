// The tax depreciation of equipment on the bench: the percentages of the period, the two rules and the alternative
// chosen, what the parent receives, the import and its lock, the six tax-return amounts, the form's own part of the
// record, the new year and the page.

#include <array>
#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk020.h"
#include "closing/assetimport/importvalues.h"
#include "closing/forms/engine/layoutresources.h"
#include "closing/forms/kit/kontobelopp.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// Checks how CBlk020 works out a residual value by two rules and keeps the lower one. The main
// rule takes a percentage of the remaining value; the other sums five year rows, each with its own
// rate. The rates follow from the fiscal period, so a test that needs another period sets the
// dates before creating the form. Values typed or imported then pass through the choice of rule to
// the parent form, the tax return, the saved record and the new year.
class Blk020Test : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterDepreciationForms();
  }
  CBlk020& NewForm() { return CreateAs<CBlk020>(kBlk020Type); }
  // Walks one column of the year rows, from 1090 to 1290 in steps of 50, which gives the five
  // rates in row order.
  static std::vector<std::string> Rates(CBlk020& form) {
    std::vector<std::string> rates;
    for (int id = CBlk020::kYearRate; id <= 1290; id += CBlk020::kYearStep) rates.push_back(Read(form, id));
    return rates;
  }
  static std::string SentToParent(CBlk020& form) {
    // Starting from 7 shows whether the call touched the amount: an untouched one would come back
    // as 7.00 and not as empty.
    CNum2 amount(CNum(7));
    form.GetSubAppendixTotal(CBlk020::kParentType, CBlk020::kParentKey, amount);
    return amount.IsNull() ? "empty" : std::string(amount.GetText(0, '.', 0));
  }
};

CPDate Date(const char* text) {
  CPDate date;
  date.Parse(text);
  return date;
}

// What counts is whether 29 February lies within the dates, not whether a leap year is involved:
// March 2012 to February 2013 gives 365, and the leap day alone gives 366. With an empty start the
// answer is 365, even though the end lies in 2012.
TEST_F(Blk020Test, TheYearLengthCountsALeapDayInsideThePeriod) {
  const struct {
    const char *from, *to;
    int days;
  } cases[] = {{"2011-01-01", "2011-12-31", 365}, {"2012-01-01", "2012-12-31", 366}, {"2012-03-01", "2013-02-28", 365},
               {"2011-07-01", "2012-02-29", 366}, {"2012-02-29", "2012-02-29", 366}, {"", "2012-12-31", 365}};
  for (const auto& c : cases) EXPECT_EQ(YearDaysOfPeriod(Date(c.from), Date(c.to)), c.days) << c.from << " " << c.to;
}

// The main rate is 100 - 30 x years and the first row's is 100 - 20 x years, with 20 less for each
// older row and nothing shown below zero. A period of 1.5 years gives 55 and 70, 50, 30, 10, 0.
// Each calendar year's share is rounded to two decimals before adding, so 1.49 gives 100 - 44.70 =
// 55.30.
TEST_F(Blk020Test, ThePercentagesFollowTheLengthOfThePeriod) {
  const struct {
    const char *start, *end, *mainRate;
    std::vector<std::string> rates;
  } cases[] = {
      {"2011-01-01", "2011-12-31", "70,00", {"80,00", "60,00", "40,00", "20,00", "0,00"}},
      {"2012-01-01", "2012-12-31", "70,00", {"80,00", "60,00", "40,00", "20,00", "0,00"}},
      {"2011-01-01", "2011-06-30", "85,00", {"90,00", "70,00", "50,00", "30,00", "10,00"}},
      {"2011-07-01", "2012-12-31", "55,00", {"70,00", "50,00", "30,00", "10,00", "0,00"}},
      // Three calendar years: 31/365 (0.08) + 366/366 + 151/365 (0.41) = 1.49.
      {"2011-12-01", "2013-05-31", "55,30", {"70,20", "50,20", "30,20", "10,20", "0,00"}},
  };
  for (const auto& c : cases) {
    SetDates(c.start, c.end, "2010-12-31");
    CBlk020& form = NewForm();
    EXPECT_EQ(Read(form, CBlk020::kMainRate), c.mainRate) << c.start << " " << c.end;
    EXPECT_EQ(Rates(form), c.rates) << c.start << " " << c.end;
  }
  // The loop's last dates are still in force here. The first row is not in this member, so index 3
  // is the fifth row: 70.20 - 80 = -9.80, shown as 0,00 in its field.
  EXPECT_EQ(NewForm().UnlimitedRates()[3].GetText(0, '.', 0), "-9.80") << "the member keeps the rate below zero";
}

// The main rule gives (100 000 + 50 000 - 20 000) x 70 % = 91 000 and the year row 50 000 x 80 % =
// 40 000, so alternative 2 wins.
TEST_F(Blk020Test, TheLowerRuleIsChosenAndAnEqualOneGivesTheMainRule) {
  CBlk020& form = NewForm();
  for (const auto& [id, text] : {std::pair{1015, "100000"}, {1020, "50000"}, {1025, "20000"}})
    ASSERT_TRUE(Type(form, id, text));
  EXPECT_EQ(Read(form, CBlk020::kYearAcquisitions), "50 000") << "the year's acquisitions go to row 0";
  EXPECT_EQ(Read(form, CBlk020::kRemaining), "130 000");
  EXPECT_EQ(Read(form, CBlk020::kMainResidual), "91 000");
  EXPECT_EQ(Read(form, CBlk020::kYearBasis), "50 000");
  EXPECT_EQ(Read(form, CBlk020::kYearLowest), "40 000");
  EXPECT_EQ(Read(form, CBlk020::kAlternative), "2");
  EXPECT_EQ(Read(form, CBlk020::kLowestResidual), "40 000");
  const struct {
    const char *opening, *rate, *alternative, *lowest;
  } cases[] = {
      {"0", "70", "1", "35 000"},    // 50 000 at 70 % both ways: a tie keeps the main rule
      {"0", "60", "2", "30 000"},
      {"10000", "90", "1", "42 000"},
  };
  for (const auto& c : cases) {
    // The disposals are cleared so that the remaining value is the opening value plus 50 000. The
    // last case then gives 60 000 x 70 % = 42 000 against 50 000 x 90 % = 45 000, and the main
    // rule wins.
    ASSERT_TRUE(Type(form, 1025, "0"));
    ASSERT_TRUE(Type(form, 1015, c.opening));
    ASSERT_TRUE(Type(form, CBlk020::kYearRate, c.rate));
    EXPECT_EQ(Read(form, CBlk020::kAlternative), c.alternative) << c.opening << " " << c.rate;
    EXPECT_EQ(Read(form, CBlk020::kLowestResidual), c.lowest) << c.opening << " " << c.rate;
  }
  ASSERT_TRUE(Type(form, CBlk020::kYearGrants, "-10000"));
  EXPECT_EQ(Read(form, CBlk020::kYearBasis), "40 000") << "a negative grant is subtracted as its size";
}

// With 50 000 acquired the main rule gives 35 000 and the year row 40 000, so 35 000 is sent. A
// different key or a cleared 1005 empties the caller's amount rather than leaving it as it was.
TEST_F(Blk020Test, TheParentReceivesTheLowestValueUnless1005IsCleared) {
  CBlk020& form = NewForm();
  ASSERT_TRUE(Type(form, 1020, "50000"));
  EXPECT_EQ(SentToParent(form), "35000.00");
  CNum2 other(CNum(7));
  form.GetSubAppendixTotal(CBlk020::kParentType, 5041, other);
  EXPECT_TRUE(other.IsNull()) << "another key gets nothing";
  ASSERT_TRUE(Type(form, CBlk020::kSendToParent, "0"));
  EXPECT_EQ(SentToParent(form), "empty");
}

// The reductions are negative here and shown positive in the form. The totals hang together, 100
// 000 + 50 000 - 20 000 - 5 000 = 125 000 and 72.50 % of that is 90 625, but the summed residual
// of 41 000 deliberately differs from what the form arrives at. Rows 0 and 2 are given and the
// others are left as constructed.
CImportTaxValues Summary() {
  CImportTaxValues summary(kTaxMachinery);
  summary.reportName = "Inventarier enligt register";
  summary.lowestResidualRule = "Huvudregel";
  summary.openingResidual = "100000.00";
  summary.acquisitions = "50000";
  summary.disposals = "-20000";
  summary.adjustment = "-5000";
  summary.totalAssets = "125000";
  summary.percent = "72.50";
  summary.residual = "90625";
  summary.summedResidual = "41000";
  summary.lowestResidual = "90625";
  summary.years[0] = {"50000", "5000", "45000", "77.00", "34650", true};
  summary.years[2] = {"30000", "0", "30000", "21.00", "6300", true};
  return summary;
}

TEST_F(Blk020Test, AnImportedSummaryStandsWhileTheFormIsLocked) {
  CBlk020& form = NewForm();
  // Typed in row 3, which the summary does not fill, to show that the import leaves such a row
  // alone. At 20 % it adds 200 to the sum: 34 650 + 6 300 + 200 = 41 150.
  ASSERT_TRUE(Type(form, 1210, "999"));
  form.SetImportLocked(true);
  form.ApplyImportRecord(Summary());
  EXPECT_TRUE(form.IsImportLocked());
  EXPECT_EQ(Read(form, CBlk020::kLockNotice), "Bilagan är uppdaterad från Zelko Tessmo");
  EXPECT_EQ(Read(form, kFieldTitle), "Inventarier enligt register");
  // The rates and residuals of the import stand, 72,50 and 77,00 instead of the period's 70 and
  // 80. The sum and the choice are the form's own: 41 150 is below 90 625, so 1320 shows 2
  // although the summary names the main rule.
  const std::vector<std::pair<int, const char*>> shown = {
      {1015, "100 000"}, {1025, "20 000"}, {1030, "5 000"}, {1040, "125 000"}, {1052, "72,50"}, {1050, "90 625"},
      {1080, "45 000"},  {1090, "77,00"},  {1100, "34 650"}, {1180, "30 000"}, {1190, "21,00"}, {1200, "6 300"},
      {1210, "999"},     {1310, "41 150"}, {1320, "2"},      {1330, "41 150"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << "field " << id;
  EXPECT_TRUE(FieldEnabled(form, 1100)) << "the imported lowest values may be edited while locked";
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, 1100), "34 650") << "the imported rows are not recomputed";
  Answer(2);
  EXPECT_FALSE(Type(form, 1015, "1")) << "Avbryt keeps the import";
  EXPECT_EQ(Asked().size(), 1u);
  // Answer 1 lets the edit through and ends the lock, which is why the next edit raises no
  // question and the count stays at 2.
  Answer(1);
  ASSERT_TRUE(Type(form, 1015, "1"));
  EXPECT_FALSE(form.IsImportLocked());
  EXPECT_TRUE(FieldEnabled(form, 1100)) << "the fields opened for the import stay open";
  EXPECT_TRUE(Type(form, 1020, "2")) << "an unlocked form asks no more";
  EXPECT_EQ(Asked().size(), 2u);
}

// The year rows give 39 200 + 12 000 + 4 000 = 55 200 against 127 000 x 70 % = 88 900, so
// alternative 2 applies. The third amount depends on the choice: under 2 it is the year's grants
// from 1070, under 1 the adjustment from 1030.
TEST_F(Blk020Test, TheTaxReturnTakesSixAmountsByTheAlternative) {
  CBlk020& form = NewForm();
  for (const auto& [id, text] : {std::pair{1015, "100000"}, {1020, "50000"}, {1025, "20000"}, {1030, "3000"},
                                 {1070, "1000"}, {1110, "20000"}, {1160, "10000"}})
    ASSERT_TRUE(Type(form, id, text));
  const auto Texts = [&form] {
    std::array<CNum0, 6> amounts;
    form.GetSruAmounts(amounts);
    std::string text;
    for (const CNum0& amount : amounts) text += (amount.IsNull() ? std::string("-") : std::string(amount.GetText(0, '.', 0))) + ";";
    return text;
  };
  ASSERT_EQ(Read(form, CBlk020::kAlternative), "2");
  EXPECT_EQ(Texts(), "50000;-;1000;20000;10000;-;");
  // Without an opening value the main rule falls to 27 000 x 70 % = 18 900 and is chosen. The
  // disposals then appear, and the acquisitions of the older rows drop out.
  ASSERT_TRUE(Type(form, 1015, "0"));
  ASSERT_EQ(Read(form, CBlk020::kAlternative), "1");
  EXPECT_EQ(Texts(), "50000;20000;3000;-;-;-;");
}

TEST_F(Blk020Test, TheUnlimitedRatesAreStoredAfterTheAppendixFromVersion68) {
  SetDates("2011-07-01", "2012-12-31", "2011-06-30");
  CBlk020& form = NewForm();
  ASSERT_TRUE(Type(form, 1015, "1234"));
  const std::string newest = SaveRecord(form);
  // Builds a text as it is looked for in the record: a length in two bytes with the low one first,
  // the characters, then a zero byte. Finding the four rates in one run also proves their order.
  const auto Text = [](const std::string& text) { return std::string{char(text.size()), '\0'} + text + '\0'; };
  EXPECT_NE(newest.find(Text("50.00") + Text("30.00") + Text("10.00") + Text("-10.00")), std::string::npos);
  // The period is changed before loading so that a stored rate can be told from a calculated one.
  // A full year gives 0.00 for the last row, which is what version 67 shows, while -10.00 can come
  // from the record alone.
  SetDates("2011-01-01", "2011-12-31", "2010-12-31");
  const struct {
    int version;
    const char* fourthYear;
  } cases[] = {{68, "-10.00"}, {kNewestFileVersion, "-10.00"}, {67, "0.00"}};
  for (const auto& c : cases) {
    int loaded = 0;
    auto& read = dynamic_cast<CBlk020&>(LoadRecord(kBlk020Type, RecordOfVersion(newest, c.version), c.version, loaded));
    EXPECT_EQ(loaded, 1) << c.version;
    EXPECT_EQ(std::string(read.UnlimitedRates()[3].GetText(0, '.', 0)), c.fourthYear) << c.version;
    EXPECT_EQ(Read(read, 1015), "1 234") << c.version;
  }
}

TEST_F(Blk020Test, ItsValuesComeBackFromTheClosingFileAndItsCheckFindsNothing) {
  CBlk020& form = NewForm();
  // The typed 75 replaces the period's 80, and 50 000 x 75 % = 37 500 after reopening shows that
  // the typed rate was kept and used.
  for (const auto& [id, text] : {std::pair{1015, "100000"}, {1020, "50000"}, {1090, "75"}})
    ASSERT_TRUE(Type(form, id, text));
  PutInTree(form, "B7");
  ReopenClosing();
  CBlkData* read = First(kBlk020Type);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Read(*read, 1015), "100 000");
  EXPECT_EQ(Read(*read, 1090), "75,00");
  EXPECT_EQ(Read(*read, 1330), "37 500");
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{}) << "the form proposes no transactions";
  std::vector<CKontoBelopp> lines;
  EXPECT_EQ(dynamic_cast<CBlk020&>(*read).ProposeClosingTransactions(lines), 0);
}

// Acquisitions move one row down, 50 000 to 1110 and 20 000 to 1160, while the rates stay in their
// rows: the typed 50 still stands in 1140. The sum is 25 000 + 8 000 = 33 000. With 1040 at 0,
// alternative 2 is expected rather than a main rule of 0.
TEST_F(Blk020Test, TheNewYearMovesTheYearRowsBack) {
  CBlk020& form = NewForm();
  for (const auto& [id, text] : {std::pair{1015, "100000"}, {1020, "50000"}, {1110, "20000"}, {1140, "50"}})
    ASSERT_TRUE(Type(form, id, text));
  // NewYear is given the new dates and the previous year's end, so the previous start is set by
  // hand first. Here both years run from January to December and the typed rate survives; in the
  // second call the start moves to July and 1140 goes back to 60.
  closing.prevFiscalYearStart.Parse("2011-01-01");
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  const std::vector<std::pair<int, const char*>> shown = {
      {1015, ""}, {1020, ""}, {1040, "0"}, {1060, ""}, {1080, ""}, {1100, "0"}, {1110, "50 000"},
      {1130, "50 000"}, {1140, "50,00"}, {1150, "25 000"}, {1160, "20 000"}, {1190, "40,00"}, {1200, "8 000"},
      {1052, "70,00"}, {1310, "33 000"}, {1320, "2"}, {1330, "33 000"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << "field " << id;
  closing.prevFiscalYearStart.Parse("2012-01-01");
  NewYear("2012-07-01", "2013-06-30", "2012-12-31");
  EXPECT_EQ(Read(form, 1140), "60,00") << "a year of another shape takes the rates anew";
}

TEST_F(Blk020Test, ItsPageShowsTheTwoRulesAndPrints) {
  CBlk020& form = NewForm();
  for (const auto& [id, text] : {std::pair{1015, "100000"}, {1020, "50000"}, {1025, "20000"}})
    ASSERT_TRUE(Type(form, id, text));
  const CFormPagePicture page(form, 1, "blk020_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1015, 1040, 1052, 1050, 1060, 1090, 1100, 1310, 1320, 1330})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  // An exact zero is asked for here, unlike the threshold above, because even a trace of the
  // notice would be wrong on an unlocked form.
  EXPECT_EQ(page.DarkPixels(page.FieldRect(CBlk020::kLockNotice)), 0) << "no notice while unlocked";
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk020_page1.pdf"));
}

TEST_F(Blk020Test, ItsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  // The form is built directly and not through CreateAs, with no values typed, as the layout is
  // what is tested. The layout resources are registered in the test itself because this fixture's
  // SetUp does not do it.
  CBlk020 form;
  ExpectLayoutPassesLint(132, form, {CBlk020::kSendToParent, CBlk020::kUnused});
}

}  // namespace
