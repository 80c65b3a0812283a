// The bank, giro and cheque-account reconciliations on the bench: the reconciled balance and its difference, the
// ledger each member fetches, the cheque account's total by its credit mapping, the answers to the liquid-funds
// reconciliation, the proposal, the check and the new year.

#include "closing/appendices/computing/reconciliations.h"
#include "tests/closing/appendices/computing/computingbench.h"

namespace {

// Each test books a balance in the chart, types a form into shape and reads the computed fields
// back. Field 1000 shows the ledger balance and 1010 takes the statement; the row groups lead from
// the statement to the reconciled balance. The difference is the ledger minus that balance, so
// zero means agreement.
class ReconciliationTest : public ComputingBench {};

TEST_F(ReconciliationTest, TheGiroReconciliationAgreesWithTheLedger) {
  AddAccount(1920, "PlusGiro", "12500");
  auto& form = CreateAs<CBlk013410>(kBlk048Type);
  PutInTree(form, "B2");
  // The statement's 13 000 less the 500 of group 1030 gives 12 500, which equals the ledger, so
  // neither a proposal nor a check row is due.
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "1920"}, {1010, "13000"}, {1020, "Uttag 12/30"}, {1030, "500"}}));
  ExpectShown(form, {{1000, "12 500,00"}, {1260, "12 500,00"}, {1270, "0,00"}});
  EXPECT_EQ(TotalOf(form), "12500.00");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
  // Each group with its sign.
  ASSERT_TRUE(TypeAll(form, {{1090, "100"}, {1150, "10"}, {1210, "1"}}));
  // Group 1030 and group 1210 subtract while 1090 and 1150 add: 12 500 + 100 + 10 - 1 = 12 609.
  // The ledger is 109 below that, so the proposal debits the account with 109.
  ExpectShown(form, {{1260, "12 609,00"}, {1270, "-109,00"}});
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1920 D 109.00"}));
  EXPECT_EQ(ClosingCheckRows().size(), 1u);
}

TEST_F(ReconciliationTest, TheParentHearsOnlyOfAChangedBalance) {
  AddAccount(1920, "PlusGiro", "12500");
  auto& form = CreateAs<CBlk013410>(kBlk048Type);
  CRecordingFormType liquidFunds(kReconciliationParent061);
  CBlkData2& parent = FinishedParentOf(form, kReconciliationParent061);
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "1920"}, {1010, "13000"}, {1030, "500"}}));
  // The edits above already moved the reconciled balance, so the status is set again to give the
  // following checks a known start.
  parent.GetStatus().SetFinished();
  // A text alone recomputes but changes nothing.
  ASSERT_TRUE(Type(form, 1270, "0"));
  ASSERT_TRUE(Type(form, 1040, "Avgift"));
  EXPECT_EQ(Read(form, 1270), "0,00");
  EXPECT_TRUE(parent.GetStatus().IsFinished());
  // An amount moves the reconciled balance away from 12 500, and that turns the parent.
  ASSERT_TRUE(Type(form, 1050, "20"));
  EXPECT_TRUE(parent.GetStatus().IsChanged());
}

TEST_F(ReconciliationTest, TheLiquidFundsReconciliationAsksForTheBalanceAndLabel) {
  AddAccount(1920, "PlusGiro", "12500");
  AddAccount(1940, "Checkräkning", "-5000");
  auto& giro = CreateAs<CBlk013410>(kBlk048Type);
  auto& cheque = CreateAs<CBlk013413>(kBlk047Type);
  auto& bank = CreateAs<CBlk013416>(kBlk046Type);
  ASSERT_TRUE(TypeAll(giro, {{kFieldTitle, "Plusgiro"}, {kFieldAccount, "1920"}, {1010, "12500"}}));
  giro.SetAppendixNumber("7");
  ASSERT_TRUE(TypeAll(cheque, {{kFieldTitle, "Check"}, {kFieldAccount, "1940"}, {1010, "-5000"}}));
  cheque.SetAppendixNumber("8");
  // The arguments start with marker values so that the outcomes can be told apart. Kvar with -1.00
  // means that the form left both alone, an empty text with 0.00 or a null amount means that it
  // cleared them, and anything else is its real answer.
  const auto ask = [](CBlkData2& form, int type, int field) {
    CString text = "kvar";
    CNum2 amount = Amount("-1");
    form.GetSubAppendixText(type, field, text);
    form.GetSubAppendixTotal(type, field, amount);
    return text.str() + "|" + (amount.IsNull() ? std::string("empty") : amount.GetText(0, '.', 0).str());
  };
  // For type 72 the giro form answers field 10086 and the cheque form 10092, each leaving the
  // other's field untouched. Asked by another type they clear both values. The bank form clears
  // them even for type 72, and its amount is null, not zero.
  const struct {
    CBlkData2* form;
    int type, field;
    const char* answer;
  } asks[] = {
      {&giro, 72, 10086, "7 Plusgiro|12500.00"}, {&giro, 72, 10092, "kvar|-1.00"}, {&giro, 37, 10086, "|0.00"},
      {&cheque, 72, 10092, "8 Check|-5000.00"},  {&cheque, 72, 10086, "kvar|-1.00"}, {&cheque, 30, 10092, "|0.00"},
      {&bank, 72, 10086, "|empty"},
  };
  for (const auto& a : asks)
    EXPECT_EQ(ask(*a.form, a.type, a.field), a.answer) << a.form->GetFormCode().str() << " " << a.field;
}

TEST_F(ReconciliationTest, TheChequeAccountsTotalFollowsItsCreditMapping) {
  AddAccount(1940, "Checkräkning", "-5000").creditBaseAccount = 2330;
  auto& form = CreateAs<CBlk013413>(kBlk047Type);
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "1940"}, {1010, "-4000"}, {1020, "101"}, {1030, "1000"}}));
  ExpectShown(form, {{1020, "101"}, {1320, "-5 000,00"}, {1330, "0,00"}});
  EXPECT_EQ(TotalOf(form), "5000.00") << "a credit balance mapped to a liability";
  // The balance is written straight into the account, so the totals must be invalidated before
  // they are read again. The form is not recalculated: its reconciled balance is still -5 000, and
  // the sign of the ledger alone decides whether the total turns it.
  GetKontoHanterare().FindAccount(1940)->bookedBalance.SetText("5000", '.', 0);
  GetKontoHanterare().InvalidateTotals();
  EXPECT_EQ(TotalOf(form), "-5000.00") << "a debit balance keeps its own mapping";
  // Five groups, each with its sign.
  ASSERT_TRUE(TypeAll(form, {{1090, "1"}, {1150, "10"}, {1210, "100"}, {1270, "1000"}}));
  // The powers of ten make each group's sign readable: -4 000 - 1 000 - 1 + 10 + 100 - 1 000 = -5
  // 891.
  EXPECT_EQ(Read(form, 1320), "-5 891,00");
}

TEST_F(ReconciliationTest, TheChequeAccountShowsThePlainLedgerUntilANewYear) {
  AddAccount(1940, "Checkräkning", "3000");
  auto& main = LiabilitySideAppendix();
  auto& form = CreateAs<CBlk013413>(kBlk047Type);
  // The link to a liability-side appendix is what gives the sign rule something to turn. The
  // cheque form applies it only from ClearValues on, while the giro form below applies it as soon
  // as the account is typed.
  Link(form, main);
  ASSERT_TRUE(Type(form, kFieldAccount, "1940"));
  EXPECT_EQ(Read(form, 1000), "3 000,00") << "the balance as the chart holds it";
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, 1000), "3 000,00");
  form.ClearValues();
  EXPECT_EQ(Read(form, 1000), "-3 000,00") << "the form's sign rule";
  auto& giro = CreateAs<CBlk013410>(kBlk048Type);
  Link(giro, main);
  ASSERT_TRUE(Type(giro, kFieldAccount, "1940"));
  EXPECT_EQ(Read(giro, 1000), "-3 000,00");
}

TEST_F(ReconciliationTest, TheBankReconciliationSumsFiveRowsAGroup) {
  AddAccount(1930, "Företagskonto", "10000");
  auto& form = CreateAs<CBlk013416>(kBlk046Type);
  PutInTree(form, "B1");
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "1930"}}));
  ExpectShown(form, {{1260, "0,00"}, {1270, "10 000,00"}});
  // Five equal amounts in each group show that all five rows count: -5 + 50 + 500 - 5 000 = -4
  // 455. The statement of 14 455 then brings the balance to the ledger's 10 000.
  const Fields rows = {{1030, "1"},   {1050, "1"},   {1070, "1"},   {1072, "1"},   {1074, "1"},
                       {1090, "10"},  {1110, "10"},  {1130, "10"},  {1131, "10"},  {1132, "10"},
                       {1150, "100"}, {1170, "100"}, {1190, "100"}, {1191, "100"}, {1192, "100"},
                       {1210, "1000"}, {1230, "1000"}, {1250, "1000"}, {1251, "1000"}, {1252, "1000"}};
  ASSERT_TRUE(TypeAll(form, rows));
  ExpectShown(form, {{1260, "-4 455,00"}});
  ASSERT_TRUE(TypeAll(form, {{1010, "14455"}, {1280, "Ver 88"}, {1071, "Avgift"}}));
  ExpectShown(form, {{1260, "10 000,00"}, {1270, "0,00"}});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
  // A new year keeps the account and empties the statement, the rows and the correction.
  form.ClearValues();
  ExpectShown(form, {{1000, "10 000,00"}, {1010, ""}, {1030, ""}, {1071, ""}, {1280, ""}, {1260, "0,00"},
                     {1270, "10 000,00"}, {kFieldAccount, "1930"}});
}

}  // namespace
