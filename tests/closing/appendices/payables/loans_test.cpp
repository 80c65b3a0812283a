// The loans with accrued interest on the bench: the interest up to the closing date by the days of each row, a
// typed interest until the row changes, the carried row of a later page, the row table's reserved rows, and the
// form's page, file, proposal and finding.

#include "closing/appendices/payables/blk034.h"
#include "tests/closing/appendices/payables/payablesbench.h"

namespace {

class LoansTest : public PayablesBench {
 protected:
  void SetUp() override {
    PayablesBench::SetUp();
    AddAccount(2960, "Upplupna räntekostnader", "-50000");
  }
  // A loan of 1 000 000,00 at 5,00 % from the date on the row of the page.
  static void Loan(CBlk034& form, int page, int row, const char* from) {
    EXPECT_TRUE(TypeAt(form, page, kBlk034Lender + row, "Nordbanken"));
    EXPECT_TRUE(TypeAt(form, page, kBlk034From + row, from));
    EXPECT_TRUE(TypeAt(form, page, kBlk034Rate + row, "5"));
    EXPECT_TRUE(TypeAt(form, page, kBlk034Debt + row, "1000000"));
  }
};

TEST_F(LoansTest, TheInterestRunsFromTheRowsDateToTheClosingDateInWholeKronor) {
  auto& form = CreateAs<CBlk034>(kBlk034Type);
  const struct {
    const char* from;
    const char* interest;
  } rows[] = {
      {"2011-01-01", "50 000"},  // 365 days
      {"2011-12-01", "4 247"},   // 31 days: 4 246,575...
      {"2011-12-31", "137"},     // the closing date itself counts
      {"2012-01-01", "0"},       // no day
      {"2012-02-01", "0"},       // after the closing date
  };
  for (int row = 0; row < int(std::size(rows)); ++row) {
    Loan(form, 0, row, rows[row].from);
    EXPECT_EQ(Read(form, kBlk034Interest + row), rows[row].interest) << rows[row].from;
  }
  EXPECT_EQ(Read(form, kBlk034Total), "54 384");
  // An empty rate, debt or date gives no interest.
  for (const int id : {kBlk034Rate, kBlk034Debt, kBlk034From}) {
    ASSERT_TRUE(Type(form, id, ""));
    EXPECT_EQ(Read(form, kBlk034Interest), "0") << "field " << id;
    Loan(form, 0, 0, "2011-01-01");
  }
  // A typed interest stays and counts until the row's rate changes.
  ASSERT_TRUE(Type(form, kBlk034Interest + 1, "2500"));
  ExpectShown(form, {{kBlk034Interest + 1, "2 500"}, {kBlk034Total, "52 637"}});
  ASSERT_TRUE(Type(form, kBlk034Rate + 1, "5,00"));
  ExpectShown(form, {{kBlk034Interest + 1, "4 247"}, {kBlk034Total, "54 384"}});
  EXPECT_EQ(TotalOf(form), "54384.00");
}

TEST_F(LoansTest, ALeapYearStillCountsAYearOf365Days) {
  SetDates("2012-01-01", "2012-12-31", "2011-12-31");
  auto& form = CreateAs<CBlk034>(kBlk034Type);
  Loan(form, 0, 0, "2012-01-01");
  EXPECT_EQ(Read(form, kBlk034Interest), "50 137");
}

TEST_F(LoansTest, ALaterPageCarriesTheTotalOnARowOfItsOwn) {
  auto& form = CreateAs<CBlk034>(kBlk034Type);
  ASSERT_TRUE(form.AddPage(false));
  Loan(form, 0, 0, "2011-12-01");
  Loan(form, 1, 1, "2011-12-31");
  ExpectShown(form, {{Id(1, kBlk034Lender), "TRANSPORTSUMMA"},
                     {Id(1, kBlk034Interest), "4 247"},
                     {Id(1, kBlk034Total), "4 384"},
                     {kBlk034Label, "TRANSPORTSUMMA"},
                     {Id(1, kBlk034Label), "SUMMA"}});
  ASSERT_TRUE(Type(form, kBlk034Rate, "10"));
  ExpectShown(form, {{Id(1, kBlk034Interest), "8 493"}, {Id(1, kBlk034Total), "8 630"}});
  EXPECT_FALSE(FieldEnabled(form, Id(1, kBlk034Rate)));
  // The first row deleted as the window's row command does: the empty row below moves up and the group's field
  // is reported; the carried amount is again the first page's total.
  for (const int column : {kBlk034Lender, kBlk034Loan, kBlk034From, kBlk034Rate, kBlk034Debt, kBlk034Interest})
    form.SetFieldText(column, "", 1);
  form.FieldChanged(form.GetRowTables()[3], 1);
  ExpectShown(form, {{kBlk034Total, "0"}, {Id(1, kBlk034Interest), "0"}, {Id(1, kBlk034Total), "137"}});
  // One row-table entry a row; the carried row of the second page is never free for a child.
  EXPECT_EQ(form.GetRowInfo().GetCount(), 2 * kRowFormRows);
  EXPECT_TRUE(form.GetRowInfo().IsRowUsed(kRowFormRows));
  EXPECT_FALSE(form.GetRowInfo().IsRowUsed(kRowFormRows + 1));
  Loan(form, 0, 0, "2011-12-01");
  form.ClearValues();
  ExpectShown(form, {{kBlk034Lender, "Nordbanken"},
                     {kBlk034From, ""},
                     {kBlk034Interest, ""},
                     {Id(1, kBlk034Lender), "TRANSPORTSUMMA"},
                     {Id(1, kBlk034Total), "0"}});
}

TEST_F(LoansTest, TheFormReachesTheFileThePageTheProposalAndTheCheckOnce) {
  auto& form = CreateAs<CBlk034>(kBlk034Type);
  PutInTree(form, "B34");
  ASSERT_TRUE(Type(form, kFieldAccount, "2960"));
  ASSERT_TRUE(form.AddPage(false));
  Loan(form, 0, 0, "2011-12-01");
  ASSERT_TRUE(TypeAt(form, 0, kBlk034Loan, "12-345"));
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"2960 D 45753.00"});
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"21|B34 . Differens 45 753,00|0"})
      << "one finding, however many pages";
  const CFormPagePicture page(form, 1, "blk034_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {kBlk034Lender, kBlk034Loan, kBlk034From, kBlk034Rate, kBlk034Debt, kBlk034Interest,
                       kBlk034Total, kBlk034Label})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk034_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kBlk034Type);
  ASSERT_NE(dynamic_cast<CBlk034*>(read), nullptr);
  ExpectShown(*read, {{kBlk034Loan, "12-345"}, {kBlk034From, "2011-12-01"}, {kBlk034Interest, "4 247"},
                      {Id(1, kBlk034Interest), "4 247"}, {Id(1, kBlk034Total), "4 247"}});
}

}  // namespace
