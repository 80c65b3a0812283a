// The equity specification on the bench: rows filled from the chart, the sums, a typed amount until the closing is
// opened again, the proposal per row, its findings, its page and its values through the closing file.

#include "closing/appendices/equity/blk035.h"
#include "tests/closing/appendices/equity/equitybench.h"

namespace {

// The chart holds equity as negative balances, and the form shows them with the sign turned:
// -100000 on 2081 appears as 100 000,00. The öre on 2091 make lost decimals visible in the sums.
class Blk035Test : public EquityBench {
 protected:
  void SetUp() override {
    EquityBench::SetUp();
    AddAccount(2081, "Aktiekapital", "-100000");
    AddAccount(2086, "Reservfond", "-20000");
    AddAccount(2091, "Balanserad vinst", "-35000.50");
  }
};

// Typing an account number fills in its name and amount. 1720 and 1730 are the two group sums and
// 1740 their total: 120 000,00 + 35 000,50 = 155 000,50.
TEST_F(Blk035Test, AReserveFundAccountFillsItsRowAndTheSums) {
  auto& form = CreateEquityForm<CBlk035>(kBlk035Type);
  ASSERT_TRUE(Type(form, 1180, "2086"));
  ExpectShown(form, {{1190, "Reservfond"}, {1200, "20 000,00"}, {1270, "20 000,00"}, {1720, "20 000,00"},
                     {1730, "0,00"}, {1740, "20 000,00"}});
  ASSERT_TRUE(Type(form, 1000, "2081"));
  ASSERT_TRUE(Type(form, 1580, "2091"));
  ExpectShown(form, {{1170, "100 000,00"}, {1720, "120 000,00"}, {1640, "35 000,50"}, {1730, "35 000,50"},
                     {1740, "155 000,50"}});
  // Number of shares and quota value are plain entries that no amount changes.
  ASSERT_TRUE(TypeAll(form, {{1020, "1000"}, {1030, "100"}, {1150, "1000"}, {1160, "100"}}));
  // Overtyping the amount moves the sum in 1170 but leaves the number of shares and the quota
  // value alone.
  ASSERT_TRUE(Type(form, 1040, "90000"));
  ExpectShown(form, {{1020, "1 000"}, {1030, "100,00"}, {1150, "1 000"}, {1160, "100,00"}, {1170, "90 000,00"}});
  EXPECT_EQ(form.GetTotal(0), CNum2());
  // Focus anywhere in a filled row shows its account; an empty row and a sum show nothing.
  for (const int id : {1020, 1190, 1200, 1050, 1270, 1600}) form.OnFieldFocus(id);
  // Six focus calls give four accounts: 1190 and 1200 lie in the same row, so 2086 comes twice,
  // while the empty row at 1050 and the sum at 1270 add nothing.
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{2081, 2086, 2086, 2091}));
}

// The choice and the answer must be ready before the number is typed, since the question comes
// during typing. The row ends up with the chosen 2086, not the typed 2087.
TEST_F(Blk035Test, AnAccountMissingFromTheChartIsChosenAndFillsTheRow) {
  auto& form = CreateEquityForm<CBlk035>(kBlk035Type);
  services.chosenAccounts = {"2086"};
  Answer(1);
  ASSERT_TRUE(Type(form, 1210, "2087"));
  EXPECT_EQ(Asked(), (std::vector<std::string>{"Konto '2087' finns inte. Vill du välja/skapa ett konto i kontoplanen?"}));
  ExpectShown(form, {{1210, "2086"}, {1220, "Reservfond"}, {1230, "20 000,00"}, {1270, "20 000,00"}});
}

// On reopening, the amount is taken from the chart again, so 25 000,00 goes back to 20 000,00 and
// the sum follows. The number of shares has no source in the chart and stays at 500.
TEST_F(Blk035Test, ATypedAmountLastsUntilTheClosingIsOpenedAgain) {
  auto& form = CreateEquityForm<CBlk035>(kBlk035Type);
  ASSERT_TRUE(TypeAll(form, {{1180, "2086"}, {1200, "25000"}, {1020, "500"}}));
  ExpectShown(form, {{1200, "25 000,00"}, {1270, "25 000,00"}});
  ReopenClosing();
  CBlkData* read = First(kBlk035Type);
  ASSERT_NE(dynamic_cast<CBlk035*>(read), nullptr);
  ExpectShown(*read, {{1180, "2086"}, {1190, "Reservfond"}, {1200, "20 000,00"}, {1270, "20 000,00"}, {1020, "500"}});
}

// As long as the amounts agree with the chart there is neither a proposal nor a finding.
TEST_F(Blk035Test, EachDifferingRowIsOneProposalInTheRowsOrderAndReachesTheCheck) {
  auto& form = CreateEquityForm<CBlk035>(kBlk035Type);
  PutInTree(form, "B7");
  ASSERT_TRUE(TypeAll(form, {{1000, "2081"}, {1180, "2086"}, {1580, "2091"}}));
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
  // The later row is typed first to show that proposals follow the rows and not the typing.
  // Lowering 2081 from 100000 to 90000 gives 10000 in debit, and raising 2091 by 1000 gives -1000
  // in credit. The check reports one line for the form, with the difference of the first row and
  // not the net 9 000.
  ASSERT_TRUE(TypeAll(form, {{1600, "36000,50"}, {1040, "90000"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"2081 D 10000.00", "2091 K -1000.00"}));
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"21|B7 . Differens 10 000,00|0"}));
}

TEST_F(Blk035Test, ItsPageShowsTheGroupsAndPrints) {
  auto& form = CreateEquityForm<CBlk035>(kBlk035Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2081"}, {1180, "2086"}, {1580, "2091"}, {1020, "1000"}}));
  const CFormPagePicture page(form, 1, "blk035_page1.png");
  ASSERT_TRUE(page.Written());
  // The fields tested for ink include typed accounts, fetched names and amounts, a plain entry and
  // the total.
  for (const int id : {1000, 1010, 1040, 1020, 1200, 1740})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk035_page1.pdf"));
}

}  // namespace
