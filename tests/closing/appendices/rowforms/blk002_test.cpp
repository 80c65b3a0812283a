// Forms 002 and 002B on the bench: a row's net change, the totals over pages, and the roll-forward into a new year.

#include "closing/appendices/rowforms/blk002.h"

#include "closing/checks/appendixtree.h"
#include "closing/checks/ccheck.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Checks how opening balance, increase, decrease and closing balance of a row follow from each
// other, and how that holds over pages and years. Typing a change moves the closing balance, and
// typing a closing balance moves the changes. A page's totals go into the first row of the next
// page, and ClearValues turns closing balances into opening ones. The short form 002B runs through
// the same carry and roll-forward without change columns. The last cases set the form against the
// ledger and look at a drawn page.
class Blk002Test : public RowFormBench {};

// Each step types into the same row; the row then shows its closing balance and its net change in one column.
TEST_F(Blk002Test, ARowShowsItsNetChangeInOneColumn) {
  auto& form = CreateAs<CBlk002>(kBlk002Type);
  struct Step {
    int column;
    const char* typed;
    const char* closing;
    const char* increase;
    const char* decrease;
  };
  // The steps build on each other and cannot be reordered. The decrease of 200 meets the increase
  // of 500 typed before it: 1000 + 500 - 200 = 1300, shown as a net increase of 300. A closing
  // balance of 400 typed later replaces both changes with a decrease of 600.
  const Step steps[] = {
      {kBlk002Opening, "1000", "", "", ""},  // nothing typed as the closing yet: the opening alone
      {kBlk002Closing, "1300", "1 300,00", "300,00", ""},
      {kBlk002Increase, "500", "1 500,00", "500,00", ""},
      {kBlk002Decrease, "200", "1 300,00", "300,00", ""},
      {kBlk002Closing, "1000", "1 000,00", "", ""},  // equal balances leave both change columns empty
      {kBlk002Closing, "400", "400,00", "", "600,00"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.typed) + " into " + std::to_string(s.column));
    ASSERT_TRUE(Type(form, s.column + 4, s.typed));
    // The first step only lays the ground for the rest, so its empty expectations are not
    // compared.
    if (s.column == kBlk002Opening) continue;
    EXPECT_EQ(Read(form, kBlk002Closing + 4), s.closing);
    EXPECT_EQ(Read(form, kBlk002Increase + 4), s.increase);
    EXPECT_EQ(Read(form, kBlk002Decrease + 4), s.decrease);
    // Row 4 is the only filled row, so the closing total must equal its closing balance.
    EXPECT_EQ(Read(form, kBlk002ClosingTotal), s.closing);
    // An empty change column still sums to a written zero, unlike the row's own field.
    EXPECT_EQ(Read(form, kBlk002IncreaseTotal), std::string(s.increase).empty() ? "0,00" : s.increase);
  }
}

// The carried row holds the previous page's totals as they are: 500 up and 200 down stay so on the last page.
TEST_F(Blk002Test, TheLastPageSumsTheChangesOfEveryPage) {
  auto& form = CreateAs<CBlk002>(kBlk002Type);
  ASSERT_TRUE(Type(form, kBlk002Opening, "0"));
  // The first page ends with opening 1000, closing 1300, increase 500 and decrease 200. Netted as
  // one row that would be an increase of 300 and no decrease, which is what the carried row must
  // not show.
  ASSERT_TRUE(Type(form, kBlk002Closing, "500"));
  ASSERT_TRUE(Type(form, kBlk002Opening + 1, "1000"));
  ASSERT_TRUE(Type(form, kBlk002Closing + 1, "800"));
  form.AddPage(false);
  ASSERT_TRUE(TypeAt(form, 1, kBlk002Opening + 1, "100"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk002Increase + 1, "50"));
  EXPECT_EQ(ReadAt(form, 1, kBlk002Text), "TRANSPORTSUMMA");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Increase), "500,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Decrease), "200,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Label), "SUMMA");
  // The second page adds a row of 100 + 50 = 150: openings 1000 + 100, increases 500 + 50,
  // closings 1300 + 150.
  EXPECT_EQ(ReadAt(form, 1, kBlk002OpeningTotal), "1 100,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002IncreaseTotal), "550,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002DecreaseTotal), "200,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002ClosingTotal), "1 450,00");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1450.00");
  // Recalculating the whole form takes another path than an edit of one row, and the carried 500
  // and 200 have to survive it too.
  form.Calculate(0, 0);
  EXPECT_EQ(ReadAt(form, 1, kBlk002IncreaseTotal), "550,00") << "a full recalculation nets no carried row";
  EXPECT_EQ(ReadAt(form, 1, kBlk002DecreaseTotal), "200,00");
}

TEST_F(Blk002Test, ClearingRollsTheClosingBalancesIntoTheOpeningOnes) {
  auto& form = CreateAs<CBlk002>(kBlk002Type);
  form.AddPage(false);
  ASSERT_TRUE(Type(form, kBlk002Text + 2, "Inventarier"));
  ASSERT_TRUE(Type(form, kBlk002Opening + 2, "1000"));
  ASSERT_TRUE(Type(form, kBlk002Increase + 2, "300"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk002Opening + 3, "50"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk002Decrease + 3, "20"));
  // Row 2 closes at 1000 + 300 = 1300 and row 3 of the second page at 50 - 20 = 30; these become
  // the new openings and the changes are emptied.
  form.ClearValues();
  EXPECT_EQ(Read(form, kBlk002Text + 2), "Inventarier");
  EXPECT_EQ(Read(form, kBlk002Opening + 2), "1 300,00");
  EXPECT_EQ(Read(form, kBlk002Increase + 2), "");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Opening + 3), "30,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Decrease + 3), "");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Opening), "1 300,00") << "the carried row takes the first page's new totals";
  EXPECT_EQ(ReadAt(form, 1, kBlk002OpeningTotal), "1 330,00");
  // With no changes left, opening and closing totals agree at 1300 + 30 = 1330.
  EXPECT_EQ(ReadAt(form, 1, kBlk002ClosingTotal), "1 330,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002IncreaseTotal), "0,00");
}

TEST_F(Blk002Test, TheShortFormCarriesBothBalancesAndRollsForward) {
  auto& form = CreateAs<CBlk002B>(kBlk002BType);
  ASSERT_TRUE(Type(form, kBlk002Opening, "700"));
  ASSERT_TRUE(Type(form, kBlk002Closing, "900"));
  // The short form has no increase field at all, which reads differently from an empty one.
  EXPECT_EQ(Read(form, kBlk002Increase), "<none>");
  form.AddPage(false);
  EXPECT_EQ(ReadAt(form, 1, kBlk002Opening), "700,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002Closing), "900,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002OpeningTotal), "700,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk002ClosingTotal), "900,00");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "900.00");
  // The opening of 700 is replaced by the closing 900, and the carried row on the second page has
  // to follow.
  form.ClearValues();
  EXPECT_EQ(Read(form, kBlk002Opening), "900,00");
  EXPECT_EQ(Read(form, kBlk002Closing), "900,00") << "the closing balances stay";
  EXPECT_EQ(ReadAt(form, 1, kBlk002OpeningTotal), "900,00");
}

TEST_F(Blk002Test, AnOpeningThatIsNotLastYearsBalanceIsFoundBesideTheLedger) {
  // The last two amounts are the ledger's balance and last year's. The form's closing 1200 misses
  // the 1300, and its opening 1000 misses the 900, which makes two separate findings.
  AddAccount(1220, "Inventarier", "1300.00", "900.00");
  auto& form = CreateInTree<CBlk002>(kBlk002Type);
  ASSERT_TRUE(Type(form, kFieldAccount, "1220"));
  ASSERT_TRUE(Type(form, kBlk002Opening, "1000"));
  ASSERT_TRUE(Type(form, kBlk002Closing, "1200"));
  CCheckList list;
  CheckAllForms(list);
  EXPECT_EQ(list.GetCount(), 2) << "the ledger's and last year's difference";
}

TEST_F(Blk002Test, TheFormPageShowsItsRowsAndTotals) {
  auto& form = CreateAs<CBlk002>(kBlk002Type);
  ASSERT_TRUE(Type(form, kBlk002Text, "Maskiner"));
  ASSERT_TRUE(Type(form, kBlk002Opening, "12000"));
  ASSERT_TRUE(Type(form, kBlk002Closing, "15000"));
  form.AddPage(false);
  // The picture counts pages from 1, whereas Id counts them from 0, so page 2 here is the page of
  // Id(1, ...).
  const CFormPagePicture page(form, 2, "blk002_page2.png");
  ASSERT_TRUE(page.Written());
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk002Text))), 20) << "TRANSPORTSUMMA";
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk002Increase))), 10);
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk002ClosingTotal))), 10);
  // A row nobody filled must stay blank, which shows that the dark pixels counted above come from
  // text and not from lines or shading inside the fields.
  EXPECT_EQ(page.DarkPixels(page.FieldRect(Id(1, kBlk002Closing + 1))), 0);
}

}  // namespace
