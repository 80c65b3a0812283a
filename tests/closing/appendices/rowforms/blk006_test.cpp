// Form 006 on the bench: the invoice import's rows over pages, the VAT split of the edited row, roundings in the
// gross amount, and the question before an imported form changes.

#include "closing/appendices/rowforms/blk006.h"

#include "tests/closing/appendices/rowforms/rowformbench.h"
#include "tests/support/boxscript.h"

namespace {

// Exercises the two ways rows get into the form: AddInvoiceRow for the import and typed fields for
// the user. Imported rows are numbered through the pages and keep the amounts they came with,
// while a typed net or gross amount splits its row into net, VAT and gross. After the import the
// caller locks the form and marks its pages, and from then on a change to a row needs the user's
// consent. The first accepted change lifts that lock.
class Blk006Test : public RowFormBench {
 protected:
  static CNum2 Amount(const char* text) {
    CNum2 amount;
    amount.SetText(text, '.', 0);
    return amount;
  }
  // Hands over only the gross amount; the other three amounts are null, so the cases can tell
  // whether the form fills them in by itself.
  static bool AddInvoice(CBlk006& form, int row, int32_t number, const char* gross) {
    CPDate invoiceDate, dueDate;
    invoiceDate.Parse("2011-12-01");
    dueDate.Parse("2012-01-15");
    CNum2 empty;
    empty.SetNull();
    return form.AddInvoiceRow(row, "Berg AB", number, invoiceDate, dueDate, empty, empty, empty, Amount(gross));
  }
};

TEST_F(Blk006Test, ImportedRowsFillThePagesAroundTheCarriedRows) {
  auto& form = CreateAs<CBlk006>(kBlk006Type);
  // Row 34 is the last one of the first page, so it must not add a page yet.
  EXPECT_FALSE(AddInvoice(form, 34, 5034, "100"));
  EXPECT_EQ(form.GetPageCount(), 1);
  EXPECT_EQ(Read(form, kBlk006Invoice + 34), "5034");
  EXPECT_EQ(Read(form, kBlk006DueDate + 34), "2012-01-15");
  // Row 35 would be the second page's carried row, so the invoice goes one row further down and
  // the result true tells the caller to shift the numbers that follow. The next call therefore
  // uses 37, not 36.
  EXPECT_TRUE(AddInvoice(form, 35, 5035, "200")) << "the carried row: the caller counts one row more";
  ASSERT_EQ(form.GetPageCount(), 2);
  EXPECT_EQ(ReadAt(form, 1, kBlk006Gross + 1), "200,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk006Customer), "TRANSPORTSUMMA");
  EXPECT_FALSE(AddInvoice(form, 37, 5037, "300"));
  // A negative row is turned away without a trace: the total below stays at 100 + 200 + 300 = 600,
  // without this 1.
  EXPECT_FALSE(AddInvoice(form, -1, 1, "1"));
  form.SetInvoiceImportLocked(true);
  // The lock is set before the pages are marked, and both pages must then show the note and hold
  // the hidden lock field.
  form.MarkImportedPages();
  EXPECT_TRUE(form.IsInvoiceImportLocked());
  EXPECT_EQ(ReadAt(form, 1, kBlk006GrossTotal), "600,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk006Net + 1), "") << "an import splits no row";
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(ReadAt(form, page, kBlk006ImportNote), "Bilagan är uppdaterad från Zelko Vendra/Mivox");
    EXPECT_EQ(ReadAt(form, page, kBlk006ImportLock), "1");
    EXPECT_EQ(form.GetFields().at(Id(page, kBlk006ImportNote))->state, CIDOTabEntry::kNormal);
    EXPECT_EQ(form.GetFields().at(Id(page, kBlk006ImportLock))->state, CIDOTabEntry::kHidden);
  }
}

TEST_F(Blk006Test, AnEditedAmountSplitsItsOwnRowOnly) {
  auto& form = CreateAs<CBlk006>(kBlk006Type);
  form.AddPage(false);
  // VAT is 25 percent of the net amount, so a gross of 80 splits into 64 net and 16 VAT, and a net
  // of 100 gives 25 VAT and 125 gross.
  ASSERT_TRUE(Type(form, kBlk006Gross + 5, "80"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk006Net + 5, "100"));
  EXPECT_EQ(ReadAt(form, 1, kBlk006Vat + 5), "25,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk006Gross + 5), "125,00");
  EXPECT_EQ(Read(form, kBlk006Net + 5), "64,00");
  EXPECT_EQ(Read(form, kBlk006Gross + 5), "80,00") << "row 5 of the first page keeps its amounts";
  // The typed gross of 125 is split without the rounding, into 100 and 25; the 0.40 is then added,
  // so the field shows 125.40 and not what was typed.
  ASSERT_TRUE(Type(form, kBlk006Rounding + 6, "0,40"));
  ASSERT_TRUE(Type(form, kBlk006Gross + 6, "125"));
  EXPECT_EQ(Read(form, kBlk006Vat + 6), "25,00");
  EXPECT_EQ(Read(form, kBlk006Net + 6), "100,00");
  EXPECT_EQ(Read(form, kBlk006Gross + 6), "125,40");
  // A typed VAT amount is not split back into a net amount; it simply counts towards the gross.
  ASSERT_TRUE(Type(form, kBlk006Vat + 7, "10"));
  EXPECT_EQ(Read(form, kBlk006Gross + 7), "10,00");
  // Both pages together: net 64 + 100 + 100, VAT 16 + 25 + 25 + 10, and 264 + 76 + 0.40 = 340.40
  // gross.
  EXPECT_EQ(ReadAt(form, 1, kBlk006NetTotal), "264,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk006VatTotal), "76,00");
  EXPECT_EQ(ReadAt(form, 1, kBlk006RoundingTotal), "0,40");
  EXPECT_EQ(ReadAt(form, 1, kBlk006GrossTotal), "340,40");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "340.40");
}

TEST_F(Blk006Test, AnImportedFormAsksBeforeARowChanges) {
  auto& form = CreateAs<CBlk006>(kBlk006Type);
  AddInvoice(form, 0, 7, "500");
  form.SetInvoiceImportLocked(true);
  form.MarkImportedPages();
  {
    CBoxScript boxes;
    EXPECT_TRUE(Type(form, kFieldAppendixNumber, "6")) << "a header field changes without a question";
    EXPECT_TRUE(boxes.Asked().empty());
  }
  // The refusal has to come first, since accepting lifts the lock and no second question would
  // follow. After answer 2 the typing fails and the lock stays.
  for (const int answer : {2, 1}) {
    CBoxScript boxes;
    boxes.Answer(answer);
    EXPECT_EQ(Type(form, kBlk006Gross, "625"), answer == 1);
    ASSERT_EQ(boxes.Asked().size(), 1u);
    EXPECT_EQ(boxes.Asked()[0].rfind("Innehållet på bilagan är importerad från Zelko Vendra/Mivox.", 0), 0u);
    EXPECT_EQ(form.IsInvoiceImportLocked(), answer != 1);
  }
  EXPECT_EQ(Read(form, kBlk006Gross), "625,00");
  EXPECT_EQ(form.GetFields().at(kBlk006ImportNote)->state, CIDOTabEntry::kHidden);
  // No answer is queued here, because no question may come.
  CBoxScript boxes;
  EXPECT_TRUE(Type(form, kBlk006Net + 1, "4"));
  EXPECT_TRUE(boxes.Asked().empty()) << "the first accepted edit unlocks the form for good";
}

TEST_F(Blk006Test, ASecondPageShowsItsCarriedRowAndTotals) {
  auto& form = CreateAs<CBlk006>(kBlk006Type);
  ASSERT_TRUE(Type(form, kBlk006Customer, "Berg AB"));
  ASSERT_TRUE(Type(form, kBlk006Invoice, "1001"));
  ASSERT_TRUE(Type(form, kBlk006InvoiceDate, "2011-12-01"));
  // The net of 1000 becomes 1250 gross, which is carried and meets the 250 of the second page:
  // 1500.
  ASSERT_TRUE(Type(form, kBlk006Net, "1000"));
  form.AddPage(false);
  ASSERT_TRUE(TypeAt(form, 1, kBlk006Customer + 1, "Dal HB"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk006Gross + 1, "250"));
  const CFormPagePicture page(form, 2, "blk006_page2.png");
  ASSERT_TRUE(page.Written());
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk006Customer))), 20) << "TRANSPORTSUMMA";
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk006Gross))), 10);
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk006Customer + 1))), 10);
  EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, kBlk006GrossTotal))), 10);
  EXPECT_EQ(page.DarkPixels(page.FieldRect(Id(1, kBlk006Gross + 2))), 0);
  EXPECT_EQ(ReadAt(form, 1, kBlk006GrossTotal), "1 500,00");
}

}  // namespace
