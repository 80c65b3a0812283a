// The wage reconciliation and the old accrued-wages list on the bench: the cascade of sums, the account table filled
// from the chart, the old list's proposal of the liability and its cost accounts, and the new year.

#include "closing/appendices/computing/blk013gml.h"
#include "closing/appendices/computing/blk049.h"
#include "tests/closing/appendices/computing/computingbench.h"

namespace {

// Covers two forms with different duties. The reconciliation only compares wages and never
// proposes a booking in these tests, while the old list sums its rows into a liability and
// proposes both that and the cost accounts.
class WagesTest : public ComputingBench {};

TEST_F(WagesTest, TheLiabilitySideRipplesToTheDifferenceInOneCall) {
  auto& form = CreateAs<CBlk013440>(kBlk049Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "80000"}, {1010, "20000"}}));
  // Subtotals whose own rows were not touched stay empty, so 1130 is computed from 1020 alone.
  // Readers of these sums must take an empty field as nothing.
  ExpectShown(form, {{1020, "100 000,00"}, {1130, "-100 000,00"}, {1470, "-100 000,00"}, {1090, ""}, {1460, ""}});
  ASSERT_TRUE(TypeAll(form, {{1030, "500000"}, {1040, "20000"}, {1060, "100000"}, {1070, "30000"}, {1100, "90000"},
                             {1110, "25000"}}));
  // 1050 and 1080 are net of their deductions, 480 000 and 70 000, and 1090 is their sum. Then 550
  // 000 + 115 000 - 100 000 = 565 000 in 1130.
  ExpectShown(form, {{1050, "480 000,00"}, {1080, "70 000,00"}, {1090, "550 000,00"}, {1120, "115 000,00"},
                     {1130, "565 000,00"}, {1470, "565 000,00"}});
  EXPECT_EQ(TotalOf(form), "0.00");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
}

TEST_F(WagesTest, TheCostAccountsFillFromTheChartAndSumToTheOtherSide) {
  AddAccount(7010, "Löner till kollektivanställda", "400000");
  AddAccount(7210, "Löner till tjänstemän", "165000");
  auto& form = CreateAs<CBlk013440>(kBlk049Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "80000"}, {1142, "7010"}}));
  ExpectShown(form, {{1242, "Löner till kollektivanställda"}, {1342, "400 000,00"}, {1440, "400 000,00"},
                     {1460, "400 000,00"}, {1470, "320 000,00"}});
  ASSERT_TRUE(TypeAll(form, {{1143, "7210"}, {1345, "-1000"}, {1450, "4000"}}));
  // A typed negative amount lowers the sum, 400 000 + 165 000 - 1 000 = 564 000, and 1450 is then
  // subtracted to give 560 000.
  ExpectShown(form, {{1440, "564 000,00"}, {1460, "560 000,00"}, {1470, "480 000,00"}});
  // A full recalculation only checks the accounts; a typed amount stays.
  ASSERT_TRUE(Type(form, 1342, "1"));
  // Were the amounts fetched again here, 1342 would return to 400 000; instead the sum becomes 1 +
  // 165 000 - 1 000 = 164 001.
  form.Calculate(0, 0);
  ExpectShown(form, {{1342, "1,00"}, {1440, "164 001,00"}, {1470, "80 001,00"}});
  // The new year clears no amount or account.
  form.ClearValues();
  ExpectShown(form, {{1000, "80 000,00"}, {1142, "7010"}, {1342, "1,00"}, {1470, "80 001,00"}});
}

TEST_F(WagesTest, TheOldListProposesTheLiabilityAndItsCostAccounts) {
  AddAccount(2910, "Upplupna löner", "-10000");
  AddAccount(7010, "Löner", "0");
  AddAccount(7210, "Löner tjänstemän", "0");
  AddAccount(999, "Övrigt", "0");
  auto& form = CreateAs<CBlk013Gml>(kBlk013GmlType);
  PutInTree(form, "B13");
  // The rows mix the cases: 7010 stands twice, 999 has an amount, 1304 has an amount but no
  // account, and 1005 an account but no amount. All amounts count in the total of 21 500.
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "2910"}, {1000, "7010"}, {1300, "12000"}, {1001, "7010"},
                             {1301, "3000"}, {1002, "7210"}, {1302, "5000"}, {1003, "999"}, {1303, "700"},
                             {1304, "800"}, {1005, "7210"}, {1201, "december"}}));
  ExpectShown(form, {{1100, "Löner"}, {1102, "Löner tjänstemän"}, {1103, "Övrigt"}, {1400, "21 500"}});
  EXPECT_EQ(TotalOf(form), "21500.00");
  // The liability row is only what the ledger lacks, 21 500 - 10 000 = 11 500. The cost rows carry
  // the full amounts instead, with 12 000 and 3 000 merged on 7010. Neither account 999 nor the
  // row without an account gets a proposal.
  EXPECT_EQ(ProposalRows(form),
            (std::vector<std::string>{"2910 K -11500.00", "7010 D 15000.00", "7210 D 5000.00"}));
  // An agreeing ledger proposes nothing, whatever the rows hold.
  AddClosingTransaction(2910, "-11500");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{}) << "the old list adds nothing to the check";
  // Entering an account fills only the name.
  ASSERT_TRUE(Type(form, 1002, "7010"));
  ExpectShown(form, {{1102, "Löner"}, {1302, "5 000"}});
  form.ClearValues();
  ExpectShown(form, {{1000, "7010"}, {1100, "Löner"}, {1201, ""}, {1300, ""}, {1400, ""}, {1003, "999"}});
}

TEST_F(WagesTest, AccountTotalsTakeFreeEntriesInOrder) {
  std::array<BlkAccountTotal, 2> totals;
  // The result is 1 only when a new entry is taken. Both an amount added to an existing entry and
  // one dropped for lack of room return 0, so the result counts entries and does not report
  // success.
  EXPECT_EQ(AddToAccountTotals(totals, 7010, CNum0(100)), 1);
  EXPECT_EQ(AddToAccountTotals(totals, 7010, CNum0(50)), 0);
  EXPECT_EQ(AddToAccountTotals(totals, 7210, CNum0(7)), 1);
  EXPECT_EQ(AddToAccountTotals(totals, 7310, CNum0(1)), 0) << "no entry left";
  EXPECT_EQ(totals[0].account, 7010);
  EXPECT_EQ(totals[0].amount.GetText(0, '.', 0).str(), "150");
  EXPECT_EQ(totals[1].amount.GetText(0, '.', 0).str(), "7");
}

}  // namespace
