// The supplier invoices on the bench: the VAT split of the typed row, the gross amount with its öre rounding, the
// totals carried over pages and after a row move, the accounting program's import and its lock, the gross-only
// list over two pages, and both forms' pages, files, proposals and findings.

#include "closing/appendices/payables/blk031.h"
#include "closing/appendices/payables/blk032.h"
#include "tests/closing/appendices/payables/payablesbench.h"

namespace {

// Types, imports and moves invoice rows on the two supplier invoice forms and checks that row
// amounts, page totals and carried rows stay in step. A page has 35 rows; from the second page on,
// row 0 is the carried row, so own rows there start at row 1. Import stands in for the accounting
// program, and its rows are followed by the lock and by FinishInvoiceImport before totals and note
// are read. Account 2440 at -1 000 is the ledger side for the proposals of both forms.
class InvoicesTest : public PayablesBench {
 protected:
  void SetUp() override {
    PayablesBench::SetUp();
    AddAccount(2440, "Leverantörsskulder", "-1000");
  }
  // One invoice of the import on its row; the answer as the import reads it.
  static bool Import(CBlk031& form, int row, int number, const char* gross) {
    CPDate invoiceDate, paymentDay;
    invoiceDate.Parse("2011-12-01");
    paymentDay.Parse("2012-01-15");
    // The öre rounding goes in as null, an amount not given. Net and VAT are fixed at 100 and 25,
    // so a gross of 125 makes the row add up.
    CNum2 empty;
    empty.SetNull();
    return form.SetInvoiceRow(row, "Berg AB", std::to_string(number).c_str(), invoiceDate, paymentDay, Amount("100"),
                              Amount("25"), empty, Amount(gross));
  }
  // Row 0 deleted as the window's row command does: every row below moves up one, the last empties, and the
  // group's changed field is reported.
  static void DeleteFirstRow(CBlkData& form, std::initializer_list<int> columns) {
    // Rows 0 and 1 are the ones touched, which equals a deletion only while the rows below them on
    // the page are empty, as they are for the caller.
    for (const int column : columns) {
      form.SetFieldText(column, Read(form, column + 1).c_str(), 1);
      form.SetFieldText(column + 1, "", 1);
    }
    // The rows were written with SetFieldText, so the totals are brought up to date by this one
    // report. Entry 3 of the group is the id to report, 1000 for this form.
    form.FieldChanged(form.GetRowTables()[3], 1);
  }
};

TEST_F(InvoicesTest, ATypedAmountSplitsItsRowAndTheGrossTakesTheRounding) {
  auto& form = CreateAs<CBlk031>(kBlk031Type);
  const struct {
    const char* name;
    Fields typed;  // on the case's own row: the first page's ids of row 0
    Fields shown;
  } cases[] = {
      {"a net", {{kBlk031Net, "1000"}}, {{kBlk031Vat, "250,00"}, {kBlk031Gross, "1 250,00"}}},
      {"a gross", {{kBlk031Gross, "1250"}}, {{kBlk031Vat, "250,00"}, {kBlk031Net, "1 000,00"}}},
      {"a VAT beside a gross alone", {{kBlk031Vat, "200"}}, {{kBlk031Net, "1 050,00"}, {kBlk031Gross, "1 250,00"}}},
      {"net, VAT after it and öre",
       {{kBlk031Net, "1000"}, {kBlk031Vat, "120"}, {kBlk031Rounding, "0,40"}},
       {{kBlk031Gross, "1 120,40"}}},
      {"a gross typed alone", {{kBlk031Gross, "80"}}, {{kBlk031Gross, "80,00"}, {kBlk031Net, "64,00"}}},
  };
  // The third row holds a gross amount without net and VAT, as an import whose split did not add up leaves it.
  form.SetFieldText(kBlk031Gross + 2, "1250", 1);
  // The row is the index of the case, so all cases share one form and their amounts meet in the
  // totals. The gross set above belongs to index 2, the VAT case; reordering the table would
  // separate them. It is set and not typed, as typing 1250 would fill net and VAT like the second
  // case.
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [id, text] : c.typed) ASSERT_TRUE(Type(form, id + row, text));
    for (const auto& [id, text] : c.shown) EXPECT_EQ(Read(form, id + row), text) << "field " << id;
    ++row;
  }
  // Net is 1 000 + 1 000 + 1 050 + 1 000 + 64 = 4 114 and VAT 250 + 250 + 200 + 120 + 16 = 836.
  // With the rounding of 0,40 they give 4 950,40, the same as the gross column added by itself.
  ExpectShown(form, {{kBlk031NetTotal, "4 114,00"},
                     {kBlk031VatTotal, "836,00"},
                     {kBlk031RoundingTotal, "0,40"},
                     {kBlk031GrossTotal, "4 950,40"},
                     {kBlk031Label, "SUMMA"}});
  EXPECT_EQ(TotalOf(form), "4950.40");
}

TEST_F(InvoicesTest, TheTotalsRunOverThePagesAndFollowARowMove) {
  auto& form = CreateAs<CBlk031>(kBlk031Type);
  ASSERT_TRUE(form.AddPage(false));
  // Page 2 is typed before page 1 has any amount, so the carried row must be filled by the later
  // edits on page 1.
  ASSERT_TRUE(TypeAt(form, 1, kBlk031Gross + 5, "80"));
  ASSERT_TRUE(Type(form, kBlk031Net, "1000"));
  ASSERT_TRUE(Type(form, kBlk031Net + 1, "500"));
  // Page 2's carried row follows page 1 at once; its own row 5 keeps what it had.
  ExpectShown(form, {{Id(1, kBlk031Supplier), "TRANSPORTSUMMA"},
                     {Id(1, kBlk031Net), "1 500,00"},
                     {Id(1, kBlk031Vat), "375,00"},
                     {Id(1, kBlk031Gross), "1 875,00"},
                     {Id(1, kBlk031Gross + 5), "80,00"},
                     {Id(1, kBlk031Net + 5), "64,00"},
                     {Id(1, kBlk031GrossTotal), "1 955,00"},
                     {kBlk031Label, "TRANSPORTSUMMA"},
                     {Id(1, kBlk031Label), "SUMMA"}});
  // The carried row is calculated and closed to typing; the row just below it is the first one
  // open.
  EXPECT_FALSE(FieldEnabled(form, Id(1, kBlk031Gross)));
  EXPECT_TRUE(FieldEnabled(form, Id(1, kBlk031Gross + 1)));
  // The group covers all eight columns of every page.
  const int32_t* group = form.GetRowTables();
  EXPECT_EQ(std::vector<int32_t>(group, group + 7), (std::vector<int32_t>{1000, 101834, 8, 1000, 0, 0, 0}));
  DeleteFirstRow(form, {kBlk031Supplier, kBlk031Invoice, kBlk031InvoiceDate, kBlk031PaymentDay, kBlk031Net,
                        kBlk031Vat, kBlk031Rounding, kBlk031Gross});
  // The row of 500 has moved up, so page 1 totals 625 gross and page 2 carries that: 625 + 80 =
  // 705.
  ExpectShown(form, {{kBlk031Net, "500,00"},
                     {kBlk031NetTotal, "500,00"},
                     {kBlk031VatTotal, "125,00"},
                     {kBlk031GrossTotal, "625,00"},
                     {Id(1, kBlk031Net), "500,00"},
                     {Id(1, kBlk031GrossTotal), "705,00"}});
  EXPECT_EQ(TotalOf(form), "705.00");
}

TEST_F(InvoicesTest, AnImportFillsThePagesAndLocksTheFormUntilAChangeIsConfirmed) {
  auto& form = CreateAs<CBlk031>(kBlk031Type);
  // A row out of range is refused with false and adds no page, which the page count below
  // confirms.
  EXPECT_FALSE(Import(form, -1, 0, "1"));
  EXPECT_FALSE(Import(form, kMaxFormPages * kRowFormRows, 0, "1")) << "beyond the last page";
  EXPECT_EQ(form.GetPageCount(), 1);
  int row = 0;
  // True means that the invoice met a carried row and was placed one row further down, so the next
  // free row is two on. Invoices 1 to 35 take rows 0 to 34; number 36 is sent to row 35, which is
  // row 0 of page 2, and lands on row 1 there.
  for (int invoice = 1; invoice <= 36; ++invoice) row += Import(form, row, invoice, "125") ? 2 : 1;
  form.SetInvoiceImportLocked(true);
  form.FinishInvoiceImport();
  ASSERT_EQ(form.GetPageCount(), 2);
  // 35 invoices of 125 carry 4 375 to page 2, and the last one makes 4 500. The net total is 36 x
  // 100 = 3 600.
  ExpectShown(form, {{kBlk031Invoice + 34, "35"},
                     {Id(1, kBlk031Invoice + 1), "36"},
                     {Id(1, kBlk031PaymentDay + 1), "2012-01-15"},
                     {Id(1, kBlk031Supplier), "TRANSPORTSUMMA"},
                     {Id(1, kBlk031Gross), "4 375,00"},
                     {Id(1, kBlk031GrossTotal), "4 500,00"},
                     {Id(1, kBlk031NetTotal), "3 600,00"},
                     {Id(1, kBlk031ImportLock), "1"}});
  for (const int page : {0, 1}) {
    EXPECT_EQ(ReadAt(form, page, kBlk031ImportNote), "Bilagan är uppdaterad från Zelko Vendra/Mivox");
    EXPECT_TRUE(FieldEnabled(form, Id(page, kBlk031ImportNote)));
    EXPECT_EQ(form.FindField(Id(page, kBlk031ImportLock))->state, CIDOTabEntry::kHidden);
  }
  EXPECT_TRUE(Type(form, kFieldAppendixNumber, "12")) << "a header field changes without a question";
  // Answer 2 declines the question: the typing fails, the old amount stays and the lock holds.
  // Answer 1 further down accepts it.
  Answer(2);
  EXPECT_FALSE(Type(form, kBlk031Gross, "1"));
  EXPECT_EQ(Read(form, kBlk031Gross), "125,00");
  EXPECT_TRUE(form.IsInvoiceImportLocked());
  Answer(1);
  ASSERT_TRUE(Type(form, kBlk031Gross, "1"));
  // Two questions for two attempts on the gross field; the appendix number typed before them asked
  // nothing.
  EXPECT_EQ(Asked(), std::vector<std::string>(2, "Innehållet på bilagan är importerad från Zelko Vendra/Mivox. Om du "
                                                 "ändrar i något fält på bilagan kommer denna inte längre att stämma "
                                                 "överens med Zelko Vendra/Mivox. Vill du fortsätta?"));
  EXPECT_FALSE(form.IsInvoiceImportLocked());
  for (const int page : {0, 1}) {
    EXPECT_EQ(ReadAt(form, page, kBlk031ImportNote), "");
    EXPECT_EQ(form.FindField(Id(page, kBlk031ImportNote))->state, CIDOTabEntry::kHidden);
    EXPECT_EQ(ReadAt(form, page, kBlk031ImportLock), "0");
  }
  EXPECT_TRUE(Type(form, kBlk031Gross + 1, "2")) << "the form is unlocked for good";
}

TEST_F(InvoicesTest, TheInvoicesReachTheFileThePageTheProposalAndTheCheck) {
  auto& form = CreateAs<CBlk031>(kBlk031Type);
  PutInTree(form, "B31");
  ASSERT_TRUE(TypeAll(form, {{kFieldAccount, "2440"}, {kBlk031Supplier, "Berg AB"}, {kBlk031Invoice, "F-1001"},
                             {kBlk031InvoiceDate, "2011-12-01"}, {kBlk031PaymentDay, "2012-01-15"},
                             {kBlk031Net, "1000"}}));
  // Row 0 is typed and row 1 imported, so the form holds 1 250 + 125 = 1 375 when it is locked.
  Import(form, 1, 2, "125");
  form.SetInvoiceImportLocked(true);
  form.FinishInvoiceImport();
  // The ledger has -1 000 and the form 1 375, so 375 more must be credited.
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"2440 K -375.00"});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"21|B31 . Differens 375,00|0"});
  const CFormPagePicture page(form, 1, "blk031_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {kBlk031ImportNote, kBlk031Supplier, kBlk031InvoiceDate, kBlk031Net, kBlk031Gross,
                       kBlk031GrossTotal, kBlk031Label})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  // An empty row must leave its field without a single dark pixel, which shows that the ink
  // counted above comes from the texts and not from lines or background.
  EXPECT_EQ(page.DarkPixels(page.FieldRect(kBlk031Gross + 2)), 0);
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk031_page1.pdf"));
  ReopenClosing();
  auto* read = dynamic_cast<CBlk031*>(First(kBlk031Type));
  ASSERT_NE(read, nullptr);
  ExpectShown(*read, {{kBlk031Invoice, "F-1001"}, {kBlk031InvoiceDate, "2011-12-01"}, {kBlk031Gross, "1 250,00"},
                      {kBlk031Net + 1, "100,00"}, {kBlk031GrossTotal, "1 375,00"},
                      {kBlk031ImportNote, "Bilagan är uppdaterad från Zelko Vendra/Mivox"}});
  // The lock is stored with the form, so a reopened closing still asks before a change.
  EXPECT_TRUE(read->IsInvoiceImportLocked());
}

TEST_F(InvoicesTest, TheGrossOnlyListCarriesItsTotalAndKeepsTheCarriedRowWhenCleared) {
  auto& form = CreateAs<CBlk032>(kBlk032Type);
  PutInTree(form, "B32");
  ASSERT_TRUE(Type(form, kFieldAccount, "2440"));
  ASSERT_TRUE(form.AddPage(false));
  // 40 invoices of 10 kronor: 35 on the first page, five below the carried row of the second.
  for (int invoice = 0; invoice < 40; ++invoice) {
    const int page = invoice < kRowFormRows ? 0 : 1;
    // Invoice 35 goes to row 1 of the second page and invoice 39 to row 5; row 0 is left to the
    // carried total.
    const int row = page == 0 ? invoice : invoice - kRowFormRows + 1;
    ASSERT_TRUE(TypeAt(form, page, kBlk032Gross + row, "10"));
  }
  ASSERT_TRUE(TypeAt(form, 1, kBlk032Supplier + 1, "Dal HB"));
  ASSERT_TRUE(TypeAt(form, 1, kBlk032PaymentDay + 1, "2012-02-01"));
  ExpectShown(form, {{kBlk032Total, "350,00"},
                     {Id(1, kBlk032Supplier), "TRANSPORTSUMMA"},
                     {Id(1, kBlk032Gross), "350,00"},
                     {Id(1, kBlk032Total), "400,00"},
                     {Id(1, kBlk032Label), "SUMMA"}});
  EXPECT_FALSE(FieldEnabled(form, Id(1, kBlk032PaymentDay)));
  const int32_t* group = form.GetRowTables();
  EXPECT_EQ(std::vector<int32_t>(group, group + 4), (std::vector<int32_t>{1000, 101434, 4, 1200}));
  // Here the form has 400 against the ledger's 1 000, so 600 is proposed as a debit.
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"2440 D 600.00"});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"21|B32 . Differens 600,00|0"});
  // Pages are counted from 1 for pictures and print, but from 0 in Id, so page 2 goes with Id(1,
  // ...).
  const CFormPagePicture page(form, 2, "blk032_page2.png");
  ASSERT_TRUE(page.Written());
  for (const int id : std::initializer_list<int>{kBlk032Supplier, kBlk032Gross, kBlk032Supplier + 1, kBlk032PaymentDay + 1, kBlk032Total})
    EXPECT_GT(page.DarkPixels(page.FieldRect(Id(1, id))), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 2, "blk032_page2.pdf"));
  ReopenClosing();
  auto* read = dynamic_cast<CBlk032*>(First(kBlk032Type));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetPageCount(), 2);
  ExpectShown(*read, {{Id(1, kBlk032Supplier + 1), "Dal HB"}, {Id(1, kBlk032Total), "400,00"}});
  read->ClearValues();
  // Clearing empties the typed rows but leaves the carried row its text, as it belongs to the page
  // and not to an invoice.
  ExpectShown(*read, {{Id(1, kBlk032Supplier), "TRANSPORTSUMMA"},
                      {Id(1, kBlk032Supplier + 1), ""},
                      {Id(1, kBlk032Gross + 1), ""},
                      {Id(1, kBlk032Total), "0,00"}});
}

}  // namespace
