// The accumulated excess depreciation on the bench: the book value from the ledger, the lowest tax value from the
// forms linked under it, what is left to allocate or dissolve, the proposal and its accounts, the new year and the
// page.

#include <string>
#include <vector>

#include "closing/appendices/assets/assetforms.h"
#include "closing/appendices/assets/blk020.h"
#include "closing/appendices/assets/blk040.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/appendices/bench/appendixbench.h"
#include "tests/closing/appendices/bench/recordingform.h"
#include "tests/closing/forms/engine/layoutlint.h"

namespace {

// Each test starts from the same ledger: 1220 and 1221 hold 600 000 together and 1229 holds -250
// 000, which makes a book value of 350 000, and 2150 carries a credit of 120 000. The forms are
// registered here because a test can create a form type only after that.
class Blk040Test : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    RegisterDepreciationForms();
    AddAccount(1220, "Inventarier", "500000");
    AddAccount(1221, "Datorer", "100000");
    AddAccount(1229, "Ack avskrivningar inventarier", "-250000");
    AddAccount(2150, "Ackumulerade överavskrivningar", "-120000");
    AddAccount(8850, "Förändring av överavskrivningar", "0");
  }
  CBlk040& FormWithAccounts() {
    CBlk040& form = CreateAs<CBlk040>(kBlk040Type);
    // The first pair spells out its type because the list takes its element type from it; the bare
    // braces that follow could not supply one.
    for (const auto& [id, text] : {std::pair{1000, "2150"}, {1010, "8850"}, {2000, "1220"}, {2100, "1221"},
                                   {3000, "1229"}})
      EXPECT_TRUE(Type(form, id, text));
    return form;
  }
};

// With 200 000 as the lowest tax value, 350 000 - 200 000 = 150 000 is the most the excess may be.
// A reserve of 120 000 leaves 30 000 to allocate, while one of 180 000 gives -30 000, an amount to
// dissolve.
TEST_F(Blk040Test, TheBookValueLessTheLowestTaxValueAgainstTheReserve) {
  const struct {
    const char* reserve;
    const char* left;
  } cases[] = {{"-120000", "30 000,00"}, {"-180000", "-30 000,00"}};
  for (const auto& c : cases) {
    AddAccount(2150, "Ackumulerade överavskrivningar", c.reserve);
    CBlk040& form = FormWithAccounts();
    ASSERT_TRUE(Type(form, CBlk040::kLowestTaxValue, "200000"));
    const std::vector<std::pair<int, const char*>> shown = {
        {4500, "600 000,00"}, {4600, "-250 000,00"}, {4700, "350 000,00"}, {5060, "350 000,00"},
        {5080, "150 000,00"}, {4900, c.left}};
    for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << c.reserve << ", field " << id;
    // A typed amount replaces the calculated one until the next calculation. The 5 typed in
    // another field below sets that off and brings the calculated amount back.
    ASSERT_TRUE(Type(form, CBlk040::kLeftToAllocate, "1"));
    EXPECT_EQ(Read(form, CBlk040::kLeftToAllocate), "1,00") << "typed, it stays";
    ASSERT_TRUE(Type(form, CBlk040::kChosenAmount, "5"));
    EXPECT_EQ(Read(form, CBlk040::kLeftToAllocate), c.left) << "until another field changes";
  }
}

TEST_F(Blk040Test, TheLowestTaxValueSumsOnlyTheFormsLinkedUnderIt) {
  // Both types must be registered before CreateAs makes forms of them, and they return to their
  // former classes when the test body ends.
  const CRecordingFormType taxForms(33), plans(90);
  CBlk040& form = FormWithAccounts();
  auto& tax = CreateAs<CRecordingForm>(33);
  tax.totals[CBlk040::kLowestTaxValue] = Amount("-200000");
  auto& plan = CreateAs<CRecordingForm>(90);
  plan.totals[CBlk040::kLowestTaxValue] = Amount("50000");
  auto& elsewhere = CreateAs<CRecordingForm>(33);
  elsewhere.totals[CBlk040::kLowestTaxValue] = Amount("999");
  Link(tax, form);
  Link(plan, form);
  EXPECT_EQ(Read(form, CBlk040::kLowestTaxValue), "250 000,00");
  EXPECT_EQ(Read(form, CBlk040::kMostExcess), "100 000,00");
  EXPECT_TRUE(elsewhere.calls.empty()) << "a form linked elsewhere is not asked";
}

TEST_F(Blk040Test, ALinkedTaxDepreciationFormGivesItsLowestValueUnlessTold) {
  CBlk040& form = FormWithAccounts();
  CBlk020& tax = CreateAs<CBlk020>(kBlk020Type);
  Link(tax, form);
  ASSERT_TRUE(Type(tax, 1020, "50000"));
  EXPECT_EQ(Read(form, CBlk040::kLowestTaxValue), "35 000,00");
  ASSERT_TRUE(Type(tax, CBlk020::kSendToParent, "0"));
  // Typed after the switch is cleared, so the 0,00 shows that the 35 000 received earlier is gone
  // too, not merely that the new amount was held back.
  ASSERT_TRUE(Type(tax, 1020, "60000"));
  EXPECT_EQ(Read(form, CBlk040::kLowestTaxValue), "0,00") << "1005 cleared: 040 receives nothing";
}

// A positive choice credits 2150 and debits 8850. A negative one swaps the sides and keeps its
// minus sign in both rows. Zero, or either account missing from the chart, gives no rows at all.
TEST_F(Blk040Test, TheChosenAmountIsProposedOnceAndOnlyBetweenAccountsOfTheChart) {
  const struct {
    const char* chosen;
    int32_t missing;
    std::vector<std::string> rows;
  } cases[] = {
      {"30000", 0, {"2150 K 30000.00", "8850 D 30000.00"}},
      {"-30000", 0, {"2150 D -30000.00", "8850 K -30000.00"}},
      {"0", 0, {}},
      {"30000", 8850, {}},
      {"30000", 2150, {}},
  };
  for (const auto& c : cases) {
    CBlk040& form = FormWithAccounts();
    ASSERT_TRUE(Type(form, CBlk040::kChosenAmount, c.chosen));
    // Removed after the form has been filled in, so the form still names an account that the chart
    // no longer has.
    if (c.missing) GetKontoHanterare().RemoveAccount(c.missing);
    EXPECT_EQ(ProposalRows(form), c.rows) << c.chosen << " " << c.missing;
    // The chart is shared by the cases. Without this the case for 2150 would also lack 8850 and
    // would pass for the wrong reason.
    AddAccount(2150, "Ackumulerade överavskrivningar", "-120000");
    AddAccount(8850, "Förändring av överavskrivningar", "0");
  }
  CBlk040& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk040::kChosenAmount, "30000"));
  // The forms from the loop are still in the closing but not in the tree, so the single finding
  // belongs to this form. It has to be counted before the transaction below settles the choice.
  PutInTree(form, "B9");
  EXPECT_EQ(ClosingCheckRows().size(), 1u) << "the unbooked choice is a finding";
  AddClosingTransaction(2150, "-30000");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{}) << "booked once, nothing more";
}

// The new year starts with no booked balances: the sums follow the ledger.
TEST_F(Blk040Test, TheNewYearKeepsTheAccountsAndEmptiesTheChoices) {
  CBlk040& form = FormWithAccounts();
  for (const auto& [id, text] : {std::pair{5040, "200000"}, {10004, "B3"}, {10005, "30000"}})
    ASSERT_TRUE(Type(form, id, text));
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  const std::vector<std::pair<int, const char*>> shown = {
      {1000, "2150"}, {2000, "1220"}, {5040, ""}, {10004, ""}, {10005, ""}, {4700, "0,00"}, {4900, "0,00"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(Read(form, id), text) << "field " << id;
}

TEST_F(Blk040Test, ItsPageShowsTheBookValueAndTheChoiceAndPrints) {
  CBlk040& form = FormWithAccounts();
  ASSERT_TRUE(Type(form, CBlk040::kLowestTaxValue, "200000"));
  ASSERT_TRUE(Type(form, CBlk040::kChosenAmount, "30000"));
  // The picture is taken after typing. More than 20 dark pixels inside a field's rectangle is the
  // sign that its text was drawn.
  const CFormPagePicture page(form, 1, "blk040_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1000, 1010, 2000, 3000, 4500, 4600, 4700, 5060, 5040, 5080, 4900, 10005})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk040_page1.pdf"));
}

TEST_F(Blk040Test, ItsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  CBlk040 form;
  ExpectLayoutPassesLint(163, form, {4000, 4100, 4200, 4300, 4400, 4800, 5000, 5020});
}

}  // namespace
