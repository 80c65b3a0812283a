// Form 001 and the row forms' shared parts on the bench: the sum of the appendices of one account, pages added and
// removed with their labels and carried row, the standard proposal and the closing check's one finding.

#include "closing/appendices/rowforms/blk001.h"

#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "closing/forms/kit/kontobelopp.h"
#include "closing/forms/tree/appendixtotals.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Types into form fields as a user would and reads back what the form then shows or reports. Each
// case fills rows, adds or removes pages where needed, and compares labels, carried rows and
// totals. CreateInTree is used where the account sum, the proposal or the closing check works over
// the forms, and CreateAs where one form is looked at alone. Accounts are added before the forms
// that name them, since the proposal and the check compare against their balances.
class Blk001Test : public RowFormBench {};

TEST_F(Blk001Test, TheSumOfAnAccountsAppendicesTakesEveryFormOnThatAccount) {
  AddAccount(1930, "Bank", "0");
  AddAccount(1910, "Kassa", "0");
  struct Appendix {
    const char* account;
    const char* amount;
  };
  // Account 1930 gets 100, -40 and an empty amount that adds nothing, so 60 is expected; 1910
  // keeps its own 500.
  for (const Appendix& a : {Appendix{"1930", "100"}, Appendix{"1930", "-40"}, Appendix{"1910", "500"},
                            Appendix{"", "700"}, Appendix{"1930", ""}}) {
    auto& form = CreateInTree<CBlk001>(kBlk001Type);
    ASSERT_TRUE(Type(form, kFieldAccount, a.account));
    ASSERT_TRUE(Type(form, kBlk001Amount, a.amount));
  }
  EXPECT_EQ(SumAppendixTotalsForAccount(1930).GetText(0, '.', 0), "60.00");
  EXPECT_EQ(SumAppendixTotalsForAccount(1910).GetText(0, '.', 0), "500.00");
  // The form with 700 has an empty account field, and asking for account 0 must not pick it up.
  EXPECT_EQ(SumAppendixTotalsForAccount(0).GetText(0, '.', 0), "0.00") << "forms without an account count for none";
}

TEST_F(Blk001Test, AnAddedPageCarriesTheTotalAndTheLastPageHoldsTheGrandTotal) {
  auto& form = CreateAs<CBlk001>(kBlk001Type);
  EXPECT_EQ(form.GetPageCount(), 1);
  EXPECT_EQ(Read(form, kBlk001Label), "SUMMA");
  ASSERT_TRUE(Type(form, kBlk001Text, "Hyra"));
  ASSERT_TRUE(Type(form, kBlk001Amount, "1000"));
  // A second row far down the page proves that the carried amount is the page's sum: 1000 + 250.50
  // = 1250.50.
  ASSERT_TRUE(Type(form, kBlk001Amount + 34, "250,50"));
  EXPECT_EQ(form.OnButton(Id(0, 300)), 1);  // "Lägg till sida"
  ASSERT_EQ(form.GetPageCount(), 2);
  EXPECT_EQ(ReadAt(form, 0, kBlk001Label), "TRANSPORTSUMMA");
  EXPECT_EQ(ReadAt(form, 1, kBlk001Label), "SUMMA");
  EXPECT_EQ(ReadAt(form, 1, kBlk001Text), "TRANSPORTSUMMA");
  EXPECT_EQ(ReadAt(form, 1, kBlk001Amount), "1 250,50");
  // The carried row is computed, so its text and amount are locked and typing starts at row 1 of
  // the added page.
  EXPECT_TRUE(IsDisabled(form, Id(1, kBlk001Text)));
  EXPECT_TRUE(IsDisabled(form, Id(1, kBlk001Amount)));
  EXPECT_FALSE(IsDisabled(form, Id(1, kBlk001Amount + 1)));
  EXPECT_EQ(ReadAt(form, 1, kFieldPage), "2");
  ASSERT_TRUE(TypeAt(form, 1, kBlk001Amount + 1, "49,50"));
  EXPECT_EQ(ReadAt(form, 1, kBlk001Total), "1 300,00");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1300.00");
  // The edit has to pass through the carried row of the second page: 1250.50 + 100 is carried, and
  // 49.50 on top gives 1400.
  ASSERT_TRUE(Type(form, kBlk001Amount + 1, "100"));
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1400.00") << "an edit on the first page reaches the grand total";

  CBoxScript boxes;
  // The answer is queued before the call, because RemoveLastPage asks its question while it runs.
  boxes.Answer(1);  // "&Ja"
  form.RemoveLastPage(true);
  EXPECT_EQ(boxes.Asked(), std::vector<std::string>{"Vill du ta bort bilagans sista sida?"});
  EXPECT_EQ(form.GetPageCount(), 1);
  EXPECT_EQ(Read(form, kBlk001Label), "SUMMA");
  // The removed page takes its fields and its 49.50 with it, leaving 1000 + 100 + 250.50 =
  // 1350.50.
  EXPECT_EQ(Read(form, Id(1, kBlk001Amount)), "<none>");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1350.50");
}

TEST_F(Blk001Test, ClearingKeepsTheTextsAndDropsTheAmounts) {
  auto& form = CreateAs<CBlk001>(kBlk001Type);
  form.AddPage(false);
  ASSERT_TRUE(Type(form, kBlk001Text + 3, "Försäkring"));
  ASSERT_TRUE(Type(form, kBlk001Amount + 3, "600"));
  // An amount on each page shows that clearing reaches beyond the first one, while the carried row
  // keeps its text.
  ASSERT_TRUE(TypeAt(form, 1, kBlk001Amount + 2, "40"));
  form.ClearValues();
  EXPECT_EQ(Read(form, kBlk001Text + 3), "Försäkring");
  EXPECT_EQ(Read(form, kBlk001Amount + 3), "");
  EXPECT_EQ(ReadAt(form, 1, kBlk001Amount + 2), "");
  EXPECT_EQ(ReadAt(form, 1, kBlk001Text), "TRANSPORTSUMMA");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "0.00");
}

TEST_F(Blk001Test, TheProposalBooksTheLedgerToAllAppendicesOfTheAccount) {
  AddAccount(1790, "Förutbetalda kostnader", "500.00");
  auto& first = CreateInTree<CBlk001>(kBlk001Type);
  auto& second = CreateInTree<CBlk001>(kBlk001Type);
  for (CBlk001* form : {&first, &second}) {
    ASSERT_TRUE(Type(*form, kFieldAccount, "1790"));
    ASSERT_TRUE(Type(*form, kBlk001Amount, "400"));
  }
  std::vector<CKontoBelopp> lines;
  // The ledger holds 500 and the two forms 400 + 400 = 800, so either form proposes the missing
  // 300 for the account they share.
  ASSERT_EQ(first.ProposeClosingTransactions(lines), 1);
  EXPECT_EQ(int(lines[0].account), 1790);
  EXPECT_EQ(lines[0].amount.GetText(0, '.', 0), "300.00");
  EXPECT_EQ(lines[0].side, 1);
  ASSERT_TRUE(Type(second, kBlk001Amount, "100"));
  lines.clear();
  EXPECT_EQ(second.ProposeClosingTransactions(lines), 0) << "400 + 100 is the ledger's balance";
}

// The closing check looks at the form once, whatever its page count.
TEST_F(Blk001Test, AThreePageFormGivesOneFindingAgainstTheLedger) {
  AddAccount(1790, "Förutbetalda kostnader", "500.00");
  auto& form = CreateInTree<CBlk001>(kBlk001Type);
  form.AddPage(false);
  form.AddPage(false);
  ASSERT_TRUE(Type(form, kFieldAccount, "1790"));
  // Only the last page gets an amount: 800 against the ledger's 500 is one difference, and the two
  // pages before it must not report it again.
  ASSERT_TRUE(TypeAt(form, 2, kBlk001Amount + 1, "800"));
  CCheckList list;
  CheckAllForms(list);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetAt(0)->GetNext(), nullptr);
}

TEST_F(Blk001Test, PagesAndTheirFieldsSurviveTheRecord) {
  auto& form = CreateAs<CBlk001>(kBlk001Type);
  form.AddPage(false);
  form.AddPage(false);
  ASSERT_TRUE(Type(form, kBlk001Amount + 5, "10"));
  // The second page stays without typed rows, so the reloaded total of 15 shows that the 10 of the
  // first page is carried through it to meet the 5.
  ASSERT_TRUE(TypeAt(form, 2, kBlk001Text + 7, "Sista"));
  ASSERT_TRUE(TypeAt(form, 2, kBlk001Amount + 7, "5"));
  int loaded = 0;
  CBlkData& copy = LoadRecord(kBlk001Type, SaveRecord(form), kNewestFileVersion, loaded);
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(copy.GetPageCount(), 3);
  EXPECT_EQ(ReadAt(copy, 2, kBlk001Text + 7), "Sista");
  EXPECT_EQ(ReadAt(copy, 2, kBlk001Total), "15,00");
  EXPECT_EQ(ReadAt(copy, 1, kBlk001Label), "TRANSPORTSUMMA");
}

}  // namespace
