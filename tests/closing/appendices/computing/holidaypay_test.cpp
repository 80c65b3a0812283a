// The holiday-pay liability forms on the bench: the wage rows from the chart with their sign rule, the months
// clamped, the liability rounded twice, the typed wage base of the old variant, the proposal and check on the
// liability account, the new year and the page.

#include "closing/appendices/computing/blk008.h"
#include "tests/closing/appendices/computing/computingbench.h"

namespace {

class HolidayPayTest : public ComputingBench {};

TEST_F(HolidayPayTest, TheLiabilityIsThePercentageOfTheWagesForTheMonths) {
  AddAccount(7010, "Löner", "1000000");
  auto& form = CreateAs<CBlk008>(kBlk008Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "7010"}, {1390, "12"}, {1395, "12"}}));
  ExpectShown(form, {{1100, "Löner"}, {1200, "1 000 000"}, {1380, "1 000 000"}, {1400, "1 000 000"},
                     {1410, "120 000"}, {1500, "120 000"}});
  EXPECT_EQ(TotalOf(form), "120000.00");
  const struct {
    const char* typed;
    const char* months;
    const char* liability;
  } months[] = {{"24", "18", "180 000"}, {"-3", "0", "0"}, {"6", "6", "60 000"}};
  for (const auto& m : months) {
    ASSERT_TRUE(Type(form, 1395, m.typed)) << m.typed;
    ExpectShown(form, {{1395, m.months}, {1410, m.liability}, {1500, m.liability}}, m.typed);
  }
  // Additions and deductions before the base and after the liability.
  ASSERT_TRUE(TypeAll(form, {{1310, "300000"}, {1350, "100000"}, {1430, "5000"}, {1470, "1000"}}));
  ExpectShown(form, {{1380, "1 200 000"}, {1400, "1 200 000"}, {1410, "72 000"}, {1500, "76 000"}});
  EXPECT_EQ(TotalOf(form), "76000.00");
}

TEST_F(HolidayPayTest, BalanceSheetAccountsTurnAndTheLiabilityIsRoundedTwice) {
  AddAccount(2920, "Upplupna semesterlöner", "-50000");
  AddAccount(7010, "Löner", "9899.40");
  auto& form = CreateAs<CBlk008>(kBlk008Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2920"}, {1001, "7010"}}));
  ExpectShown(form, {{1200, "50 000"}, {1201, "9 899"}, {1380, "59 899"}});
  // 9 899 x 0,50 = 4 949,5 hundredths, rounded to 4 950 and then to 50 kronor (49 when rounded once).
  ASSERT_TRUE(TypeAll(form, {{1000, ""}, {1390, "0,50"}, {1395, "12"}}));
  ExpectShown(form, {{1100, ""}, {1200, ""}, {1380, "9 899"}, {1410, "50"}});
}

TEST_F(HolidayPayTest, TheOldVariantCountsATypedWageBaseAtOnce) {
  AddAccount(7010, "Löner", "400000");
  auto& form = CreateAs<CBlk008Gml>(kBlk008GmlType);
  EXPECT_EQ(form.FindField(1395), nullptr) << "the old variant has no months";
  ASSERT_TRUE(TypeAll(form, {{1390, "12"}, {1400, "1000000"}}));
  ExpectShown(form, {{1410, "120 000"}, {1500, "120 000"}});
  EXPECT_EQ(TotalOf(form), "120000.00");
  // The next change of the wage rows puts the sum of the rows back into the base.
  ASSERT_TRUE(Type(form, 1000, "7010"));
  ExpectShown(form, {{1100, "Löner"}, {1380, "400 000"}, {1400, "400 000"}, {1410, "48 000"}});
}

TEST_F(HolidayPayTest, TheLiabilityAccountIsBookedToTheFormAndChecked) {
  AddAccount(2920, "Upplupna semesterlöner", "-100000");
  AddAccount(7010, "Löner", "1000000");
  auto& form = CreateAs<CBlk008>(kBlk008Type);
  PutInTree(form, "B8");
  ASSERT_TRUE(TypeAll(form, {{1000, "7010"}, {1390, "12"}, {1395, "12"}}));
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"23|B8 |60"})) << "no liability account";
  ASSERT_TRUE(Type(form, kFieldAccount, "2920"));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2920 K -20000.00"}));
  EXPECT_EQ(ClosingCheckRows().size(), 1u) << "the form differs from the ledger";
  AddClosingTransaction(2920, "-20000");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
}

TEST_F(HolidayPayTest, ANewYearRefillsTheWageRowsAndEmptiesTheItems) {
  AddAccount(7010, "Löner", "1000000");
  AddAccount(7210, "Löner tjänstemän", "200000");
  auto& form = CreateAs<CBlk008>(kBlk008Type);
  auto& old = CreateAs<CBlk008Gml>(kBlk008GmlType);
  for (CBlkData* f : {static_cast<CBlkData*>(&form), static_cast<CBlkData*>(&old)})
    ASSERT_TRUE(TypeAll(*f, {{1000, "7010"}, {1002, "7210"}, {1300, "Bonus"}, {1310, "1000"}, {1390, "12"},
                             {1420, "Avgifter"}, {1430, "500"}}));
  ASSERT_TRUE(Type(form, 1395, "12"));
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  GetKontoHanterare().FindAccount(7010)->bookedBalance.SetText("300000", '.', 0);
  GetKontoHanterare().InvalidateTotals();
  for (CBlkData2* f : {static_cast<CBlkData2*>(&form), static_cast<CBlkData2*>(&old)}) {
    f->ClearValues();
    ExpectShown(*f, {{1000, "7010"}, {1200, "300 000"}, {1002, "7210"}, {1202, "0"}, {1300, ""}, {1310, ""},
                     {1380, "300 000"}, {1390, ""}, {1410, "0"}, {1420, ""}, {1430, ""}, {1500, "0"}},
                f->GetFormCode().str());
  }
  EXPECT_EQ(Read(form, 1395), "");
}

}  // namespace
