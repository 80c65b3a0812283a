// The accrued employer contributions on the bench: the account rows with the sign of their balances, the AFA table
// less the advance, the TGL premium and the truncated total, the trace window, the new year, and the form's page,
// file, proposal and finding.

#include "closing/appendices/payables/blk033.h"
#include "tests/closing/appendices/payables/payablesbench.h"

namespace {

// Checks the chain from typed account number to basis, fee, sums and truncated total on one form
// of employer contributions. SetUp books the ledger first, so the accounts exist before Filled
// types their numbers into the rows. Three tests start from Filled's form and then change a field,
// the ledger or the year before reading again; the rounding test types its own small form. The
// last test sets the total against account 2730 and then reads the form back from the reopened
// closing.
class ContributionsTest : public PayablesBench {
 protected:
  void SetUp() override {
    PayablesBench::SetUp();
    AddAccount(2730, "Upplupna sociala avgifter", "-14000");
    AddAccount(2940, "Upplupna semesterlöner", "-12500");
    // The trailing 2940 is the main number of this six-digit account. Its 2 000 stays out of the
    // balance of 2940 itself, which the first row shows as 12 500,00 and not 14 500,00.
    AddAccount(294010, "Semesterlöner filial", "-2000", nullptr, 2940);
    AddAccount(7090, "Förändring semesterlöneskuld", "3000");
    AddAccount(7010, "Löner", "100000");
  }
  CBlk033& Filled() {
    auto& form = CreateAs<CBlk033>(kBlk033Type);
    // EXPECT and not ASSERT, because an ASSERT can only stand in a function returning void and
    // this one hands back the form.
    EXPECT_TRUE(TypeAll(form, {{kBlk033Declared, "10000"},
                               {kBlk033Correction1, "100"},
                               {kBlk033Correction2, "-50"},
                               {kBlk033WageAccount, "2940"},
                               {kBlk033WageRate, "31,42"},
                               {kBlk033WageAccount + 1, "294010"},
                               {kBlk033WageRate + 1, "10"},
                               {kBlk033WageAccount + 2, "7090"},
                               {kBlk033WageRate + 2, "10"},
                               {kBlk033AfaAccount, "7010"},
                               {kBlk033AfaRate, "2"},
                               {kBlk033AfaAdvance, "2500"}}));
    return form;
  }
};

TEST_F(ContributionsTest, TheRowsTurnBalanceSheetBalancesAndTheAdvanceLowersTheAfaDebt) {
  CBlk033& form = Filled();
  const struct {
    int row;
    const char* name;
    const char* basis;
    const char* fee;
  } rows[] = {
      {0, "Upplupna semesterlöner", "12 500,00", "3 927,50"},          // a liability turned
      {1, "Semesterlöner filial", "2 000,00", "200,00"},               // six digits, main number 2940
      {2, "Förändring semesterlöneskuld", "3 000,00", "300,00"},       // an income-statement account keeps its sign
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectShown(form, {{kBlk033WageName + row.row, row.name},
                       {kBlk033WageBasis + row.row, row.basis},
                       {kBlk033WageFee + row.row, row.fee}});
  }
  // 10 000 + 100 - 50 is 10 050, and the fees 3 927,50 + 200 + 300 are 4 427,50, together 14
  // 477,50. The AFA debt is 2 000 - 2 500 = -500; it is kept negative and so lowers the sum to 13
  // 977,50.
  ExpectShown(form, {{kBlk033WageSum, "4 427,50"},
                     {kBlk033Contributions, "14 477,50"},
                     {kBlk033AfaBasis, "100 000,00"},
                     {kBlk033AfaFee, "2 000,00"},
                     {kBlk033AfaSum, "2 000,00"},
                     {kBlk033AfaDebt, "-500,00"},
                     {kBlk033AfaDebtRight, "-500,00"},
                     {kBlk033AfaAndContributions, "13 977,50"},
                     {kBlk033Total, "13 977"}});
  // A typed basis stays and gives the row's contribution.
  ASSERT_TRUE(Type(form, kBlk033WageBasis + 2, "1000"));
  // 10 % of the typed 1 000 replaces 10 % of the ledger's 3 000, so the fee falls by 200 and the
  // total goes from 13 977,50 to 13 777,50 before the cut.
  ExpectShown(form, {{kBlk033WageFee + 2, "100,00"}, {kBlk033WageSum, "4 227,50"}, {kBlk033Total, "13 777"}});
  // Focus on a rate field tracks the account of its own row. The declared amount has no account
  // and row 4 is empty, so neither adds an entry.
  for (const int id : std::initializer_list<int>{kBlk033WageRate + 2, kBlk033AfaRate, kBlk033Declared, kBlk033WageName + 4})
    form.OnFieldFocus(id);
  EXPECT_EQ(services.trackedAccounts, (std::vector<int32_t>{7090, 7010}));
}

TEST_F(ContributionsTest, TheTotalDropsItsDecimals) {
  auto& form = CreateAs<CBlk033>(kBlk033Type);
  ASSERT_TRUE(TypeAll(form, {{kBlk033Declared, "10000,60"}, {kBlk033TglPremium, "0,15"}, {kBlk033Employees, "2"}}));
  // 10 000,60 plus 2 x 0,15 is 10 000,90. Rounding to the nearest krona would give 10 001, so this
  // sum tells cutting from rounding.
  ExpectShown(form, {{kBlk033AfaAndContributions, "10 000,60"}, {kBlk033Tgl, "0,30"}, {kBlk033Total, "10 000"}});
  EXPECT_EQ(TotalOf(form), "10000.00");
}

TEST_F(ContributionsTest, TheNewYearKeepsTheAccountRowsWithFreshBalances) {
  CBlk033& form = Filled();
  // Booked after the form was filled, so the 13 000,00 below (12 500 + 500) can only come from a
  // balance read again by ClearValues.
  AddClosingTransaction(2940, "-500");
  form.ClearValues();
  ExpectShown(form, {{kBlk033Declared, ""},
                     {kBlk033Correction1, ""},
                     {kBlk033WageAccount, "2940"},
                     {kBlk033WageName, "Upplupna semesterlöner"},
                     {kBlk033WageBasis, "13 000,00"},
                     {kBlk033WageRate, ""},
                     {kBlk033WageFee, "0,00"},
                     {kBlk033AfaAccount, "7010"},
                     {kBlk033AfaAdvance, ""},
                     {kBlk033Total, "0"}});
}

TEST_F(ContributionsTest, TheFormReachesTheFileThePageTheProposalAndTheCheck) {
  CBlk033& form = Filled();
  PutInTree(form, "B33");
  ASSERT_TRUE(Type(form, kFieldAccount, "2730"));
  // The ledger holds -14 000 and the form 13 977, so a debit of 23 brings the account to the
  // form's total.
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"2730 D 23.00"});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"21|B33 . Differens 23,00|0"});
  const CFormPagePicture page(form, 1, "blk033_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {kBlk033Declared, kBlk033WageAccount, kBlk033WageName, kBlk033WageFee, kBlk033WageSum,
                       kBlk033AfaFee, kBlk033AfaDebtRight, kBlk033Total})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk033_page1.pdf"));
  ReopenClosing();
  // The form is fetched anew from the reopened closing, so the values below come from the file and
  // not from the form typed above.
  CBlkData* read = First(kBlk033Type);
  ASSERT_NE(dynamic_cast<CBlk033*>(read), nullptr);
  ExpectShown(*read, {{kBlk033WageAccount + 1, "294010"},
                      {kBlk033WageFee, "3 927,50"},
                      {kBlk033AfaAdvance, "2 500,00"},
                      {kBlk033Total, "13 977"}});
}

}  // namespace
