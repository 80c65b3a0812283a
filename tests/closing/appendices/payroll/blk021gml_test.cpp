// Form 021Gml and its rate table: the rates of 1996 to 1999 by the year of each part and none for other years,
// TGL 56.00 before 1999 and 52.00 from then on, the fixed 15 % and 85 % scaled by the days, typed rates against
// typed days, the closing file and its page.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/closing/appendices/payroll/blk021bench.h"

namespace {

class Blk021GmlTest : public Blk021Bench {
 protected:
  CBlk021Gml& NewGml() {
    CBlk021Gml& form = CreateAs<CBlk021Gml>(kType021Gml);
    form.UpdateHeader();
    return form;
  }
};

TEST_F(Blk021GmlTest, TheTableAnswersByKeyAndYear) {
  const CConstantHandlerGAMMAL& table = GetOldPayrollRates();
  EXPECT_TRUE(table.IsFilled());
  EXPECT_EQ(table.GetRate(8, 1998), 0.2426);
  EXPECT_EQ(table.GetRate(0, 1997), 0.0388);
  EXPECT_EQ(table.GetRate(1, 1996), 0.0) << "a record of 0 is a rate";
  EXPECT_FALSE(table.GetRate(9, 1998).has_value());
  EXPECT_FALSE(table.GetRate(8, 2000).has_value()) << "the table ends with 1999";
}

TEST_F(Blk021GmlTest, ABrokenYearTakesEachPartsRates) {
  SetDates("1997-07-01", "1998-06-30", "1997-06-30");
  CBlk021Gml& form = NewGml();
  EXPECT_EQ(form.FirstPartDays().GetValue(), 184);
  EXPECT_EQ(form.SecondPartDays().GetValue(), 181);
  ExpectShown(form, {{1092, "12"}, {1094, "56,00"}, {1362, "22,42"}, {1364, "24,26"}, {1006, "3,88"},
                     {1008, "3,90"}, {1112, "0,27"}, {1114, "0,27"}, {1282, "7,90"}, {1286, "6,47"},
                     {1420, "365"}, {1440, "0"}, {1414, "15,00"}, {1284, "85,00"}, {1418, "0,00"}, {1288, "0,00"},
                     {1002, "1997-07-01-1997-12-31"}, {1004, "1998-01-01-1998-06-30"}, {4010, "1997"},
                     {4030, "1998"}});
  ASSERT_TRUE(TypeAll(form, {{1000, "100000"}, {1270, "500000"}, {1200, "100000"}, {1410, "500000"}}));
  // 500 000 × 7,90 % × 85 % = 33 575; the base 100 000 + 3 880 - 33 575 at 22,42 %.
  ExpectShown(form, {{1010, "3 880"}, {1280, "500 000"}, {1290, "33 575"}, {1360, "70 305"}, {1370, "15 762"},
                     {1460, "39 500"}, {1450, "5 925"}});
}

TEST_F(Blk021GmlTest, CalendarYearsAndYearsWithoutRates) {
  SetDates("1999-01-01", "1999-12-31", "1998-12-31");
  CBlk021Gml& calendar = NewGml();
  ExpectShown(calendar, {{1094, "52,00"}, {1006, ""}, {1362, ""}, {1414, "0,00"}, {1284, "0,00"}, {1420, "0"},
                         {1440, "365"}, {1418, "15,00"}, {1288, "85,00"}, {1004, "1999-01-01-1999-12-31"},
                         {1002, ""}, {1092, "12"}},
              "1999");
  // A year the table lacks shows its rates empty: the rows at them and their totals are no figure, and the
  // closing check names each rate and year.
  SetDates("2005-01-01", "2005-12-31", "2004-12-31");
  CBlk021Gml& late = NewGml();
  ExpectShown(late, {{1364, ""}, {1114, ""}, {1008, ""}, {1094, "52,00"}, {1418, "15,00"}}, "2005");
  ASSERT_TRUE(TypeAll(late, {{1200, "100000"}}));
  ExpectShown(late, {{1380, "100 000"}, {1390, "#"}, {1400, "#"}}, "2005");
  ASSERT_TRUE(TypeAll(late, {{1364, "24,26"}}));
  ExpectShown(late, {{1390, "24 260"}, {1400, "24 260"}}, "a typed rate counts");
  ASSERT_TRUE(TypeAll(late, {{1020, "50000"}}));
  ExpectShown(late, {{1030, "#"}, {1040, "#"}, {1330, "#"}, {1380, "#"}, {1400, "#"}}, "an AMF row without its rate");
  PutInTree(late, "8");
  const std::vector<std::string> findings = ClosingCheckRows();
  const std::string tail = ": Bilagan räknar inte med satsen och lämnar beloppet tomt.|";
  for (const std::string& named : {"Särskild löneskatt 2005" + tail + "1364", "AMF premier 2005" + tail + "1008"})
    EXPECT_NE(std::find(findings.begin(), findings.end(), "49|" + named), findings.end()) << named;
  // A whole fiscal year over 29 February gives the full rate.
  SetDates("1999-07-01", "2000-06-30", "1999-06-30");
  CBlk021Gml& leap = NewGml();
  ExpectShown(leap, {{1420, "366"}, {1414, "15,00"}, {1284, "85,00"}, {1362, "24,26"}, {1364, ""}},
              "1999-07-01 to 2000-06-30");
}

TEST_F(Blk021GmlTest, ATypedRateEmptiesTheDaysAndTypedDaysGiveTheRate) {
  SetDates("1997-07-01", "1998-06-30", "1997-06-30");
  CBlk021Gml& form = NewGml();
  ASSERT_TRUE(TypeAll(form, {{1414, "10,00"}}));
  ExpectShown(form, {{1414, "10,00"}, {1420, ""}});
  ASSERT_TRUE(TypeAll(form, {{1420, "73"}}));
  ExpectShown(form, {{1414, "3,00"}, {1284, "17,00"}});
  ASSERT_TRUE(TypeAll(form, {{1362, "30,00"}}));
  LockClosing();
  form.UpdateHeader();
  ExpectShown(form, {{1420, "365"}, {1414, "15,00"}, {1362, "22,42"}}, "the old form refreshes a locked closing too");
}

TEST_F(Blk021GmlTest, TheClosingKeepsTheFormAndANewYearCarriesTheNegativeBase) {
  SetDates("1997-07-01", "1998-06-30", "1997-06-30");
  CBlk021Gml& form = NewGml();
  ASSERT_TRUE(TypeAll(form, {{1200, "1000"}, {1340, "5000"}, {1410, "100000"}}));
  ExpectShown(form, {{1352, "4 000"}, {1350, ""}});
  PutInTree(form, "8");
  EXPECT_TRUE(ClosingCheckRows().empty()) << "the old form adds no findings";
  EXPECT_TRUE(ProposalRows(form).empty());
  ReopenClosing();
  auto* read = dynamic_cast<CBlk021Gml*>(First(kType021Gml));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->FirstPartDays().GetValue(), 184);
  EXPECT_EQ(read->FirstPartEnd().GetText(2, '-'), "1997-12-31");
  ExpectShown(*read, {{1200, "1 000"}, {1352, "4 000"}, {1410, "100 000"}, {1450, "1 185"}});
  read->ClearValues();
  ExpectShown(*read, {{1340, "4 000"}, {1200, ""}, {1410, ""}, {4010, ""}});
}

TEST_F(Blk021GmlTest, ItsPagePassesTheLintShowsItsAmountsAndPrints) {
  ExpectPagesPassLint(kType021Gml, {188});
  SetDates("1997-07-01", "1998-06-30", "1997-06-30");
  CBlk021Gml& form = NewGml();
  EXPECT_EQ(OwnFieldCount(form), 93);
  ASSERT_TRUE(TypeAll(form, {{1000, "100000"}, {1200, "100000"}, {1410, "500000"}}));
  ExpectPagesShowAndPrint(form, "blk021gml", {{1000, 1006, 1010, 1002, 1094, 1200, 1360, 1370, 1450}});
}

}  // namespace
