// Form 007 on the bench: gross amounts summed and carried over pages, and cleared for a new year.

#include "closing/appendices/rowforms/blk007.h"

#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Follows one form through filling, carrying and clearing. The sum of the first page's gross
// amounts lands in the locked first row of the second page and counts in its total. Clearing
// empties the typed rows, names and dates included, but leaves the page and its carried row in
// place.
class Blk007Test : public RowFormBench {};

TEST_F(Blk007Test, GrossAmountsAreCarriedAndClearedForANewYear) {
  auto& form = CreateAs<CBlk007>(kBlk007Type);
  ASSERT_TRUE(Type(form, kBlk007Customer, "Berg AB"));
  ASSERT_TRUE(Type(form, kBlk007Invoice, "1001"));
  ASSERT_TRUE(Type(form, kBlk007InvoiceDate, "2011-12-01"));
  ASSERT_TRUE(Type(form, kBlk007DueDate, "2011-12-31"));
  ASSERT_TRUE(Type(form, kBlk007Gross, "1250"));
  form.AddPage(false);
  ASSERT_TRUE(TypeAt(form, 1, kBlk007Gross + 2, "250"));
  EXPECT_EQ(ReadAt(form, 1, kBlk007Customer), "TRANSPORTSUMMA");
  EXPECT_TRUE(IsDisabled(form, Id(1, kBlk007DueDate)));
  EXPECT_EQ(ReadAt(form, 1, kBlk007Gross), "1 250,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk007Total), "1 500,00");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1500.00");
  // A late edit on the first page has to reach the last page's total: 1250 + 100 + 250 = 1600.
  ASSERT_TRUE(Type(form, kBlk007Gross + 1, "100"));
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1600.00");
  form.ClearValues();
  for (const int id : {kBlk007Customer, kBlk007Invoice, kBlk007InvoiceDate, kBlk007Gross})
    EXPECT_EQ(Read(form, id), "") << id;
  EXPECT_EQ(ReadAt(form, 1, kBlk007Customer), "TRANSPORTSUMMA");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "0.00");
}

}  // namespace
