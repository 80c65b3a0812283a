// The old doubtful-receivables form on the bench: the remaining receivable with VAT and the proposal beside it.

#include "closing/appendices/rowforms/blk012gml.h"

#include "closing/forms/kit/kontobelopp.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Takes one form through a series of write-downs, where each step starts from the values the last
// one left. A typed net amount recomputes the remaining receivable with VAT, and a typed
// receivable overrides that until the next net amount. The proposal compares the receivable with
// the ledger's 1000 and adds a line for the write-down when there is one.
class Blk012GmlTest : public RowFormBench {};

TEST_F(Blk012GmlTest, TheWriteDownGivesTheReceivableWithVatAndOneToThreeLines) {
  AddAccount(1515, "Osäkra kundfordringar", "1000.00");
  auto& form = CreateAs<CBlk012Gml>(kBlk012GmlType);
  ASSERT_TRUE(Type(form, kFieldAccount, "1515"));
  ASSERT_TRUE(Type(form, kBlk012GmlNetBefore, "1200"));
  ASSERT_TRUE(Type(form, kBlk012GmlNetAfter, "800"));
  // The net of 800 with 25 percent VAT is 800 + 200 = 1000, and 1200 - 800 = 400 is written down.
  EXPECT_EQ(Read(form, kBlk012GmlRemaining), "1 000,00");
  EXPECT_EQ(Read(form, kBlk012GmlVat), "200,00");
  EXPECT_EQ(Read(form, kBlk012GmlWrittenDown), "400,00");
  std::vector<CKontoBelopp> lines;
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 0) << "the receivable is the balance";
  struct Case {
    const char* remaining;  // typed: it stays until a net amount of its row changes
    int lines;
  };
  for (const Case& c : {Case{"1100", 3}}) {
    ASSERT_TRUE(Type(form, kBlk012GmlRemaining, c.remaining));
    lines.clear();
    EXPECT_EQ(form.ProposeClosingTransactions(lines), c.lines);
  }
  // Guards the indexing below. The receivable of 1100 lies 100 above the ledger, and the first two
  // amounts make up the third: 100 + 300 = 400.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(int(lines[0].account), 1515);
  EXPECT_EQ(lines[0].amount.GetText(0, '.', 0), "100.00");
  EXPECT_EQ(lines[1].amount.GetText(0, '.', 0), "300.00");
  EXPECT_EQ(int(lines[1].account), 0);
  EXPECT_EQ(lines[2].amount.GetText(0, '.', 0), "400.00");
  // With 800 both before and after, nothing is written down, and the typed 1100 gives way to 800 x
  // 1.25 = 1000.
  ASSERT_TRUE(Type(form, kBlk012GmlNetBefore, "800"));
  EXPECT_EQ(Read(form, kBlk012GmlRemaining), "1 000,00") << "a net amount of the row changed";
  lines.clear();
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 0);
  ASSERT_TRUE(Type(form, kBlk012GmlRemaining, "1100"));
  lines.clear();
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 2) << "nothing written down: no third line";
  // Now the net amount rises from 800 to 960, so the write-down is negative, and it still gets its
  // third line. The receivable becomes 960 x 1.25 = 1200.
  ASSERT_TRUE(Type(form, kBlk012GmlNetAfter, "960"));
  EXPECT_EQ(Read(form, kBlk012GmlRemaining), "1 200,00");
  lines.clear();
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 3);
  form.ClearValues();
  for (const int32_t id : {kBlk012GmlNetBefore, kBlk012GmlRemaining, kBlk012GmlVat, kBlk012GmlWrittenDown})
    EXPECT_EQ(Read(form, id), "") << id;
}

}  // namespace
