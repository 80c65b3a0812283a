// The partners' capital accounts on the bench: "Föreslå" from the partners' base accounts, the row and column sums,
// the new year, its page and its values through the closing file.

#include "closing/appendices/equity/blk052.h"
#include "tests/closing/appendices/equity/equitybench.h"

namespace {

// Checks a table with one row per partner, where a field number is the column's base plus the row:
// 1100 and 1101 are one column in the first two rows. Amounts come from the partners' ledger
// accounts through the propose button, or from typing, and flow into the row's closing balance and
// the column sums. At a new year the closing balance moves to the opening column.
class Blk052Test : public EquityBench {
 protected:
  void SetUp() override {
    EquityBench::SetUp();
    SetCompanyType(kCustomerTypePartnership);
  }
};

TEST_F(Blk052Test, ProposingFillsAPartnersRowFromTheLedger) {
  AddAccount(2010, "Eget kapital delägare 1", "-100000");
  AddAccount(2013, "Uttag delägare 1", "30000");
  AddAccount(2019, "Årets resultat delägare 1", "-50000");
  auto& form = CreateEquityForm<CBlk052>(kBlk052Type);
  ASSERT_TRUE(Type(form, 1000, "Anna"));
  // 2010, 2013 and 2019 land in 1100, 1200 and 1400 with their signs turned, so the row closes at
  // 100 000 - 30 000 + 50 000 = 120 000.
  EXPECT_EQ(form.OnButton(CBlk052::kProposeButton), 1);
  ExpectShown(form, {{1000, "Anna"}, {1100, "100 000,00"}, {1200, "-30 000,00"}, {1300, "0,00"}, {1400, "50 000,00"},
                     {1500, "120 000,00"}, {1600, "100 000,00"}, {1610, "-30 000,00"}, {1620, "0,00"},
                     {1630, "50 000,00"}, {1640, "120 000,00"}, {1101, ""}});
  EXPECT_EQ(form.OnButton(1000), 0);
}

TEST_F(Blk052Test, PartnersWithoutTheirAccountTakeNoRowAndAFifthIsNeverProposed) {
  AddAccount(2010, "Eget kapital delägare 1", "-1000");
  AddAccount(2030, "Eget kapital delägare 3", "-3000");
  AddAccount(2039, "Årets resultat delägare 3", "-300");
  AddAccount(2050, "Eget kapital delägare 5", "-5000");
  auto& form = CreateEquityForm<CBlk052>(kBlk052Type);
  // Rows are filled without gaps: partner 2 has no account, so partner 3 lands in the second row,
  // 1101. Partner 5 has one and still gets no row, which leaves the total at 1 000 + 3 300 = 4
  // 300.
  form.OnButton(CBlk052::kProposeButton);
  ExpectShown(form, {{1100, "1 000,00"}, {1101, "3 000,00"}, {1401, "300,00"}, {1501, "3 300,00"}, {1102, ""},
                     {1640, "4 300,00"}});
}

TEST_F(Blk052Test, TheRowsSumsAndANewYearCarryTheClosingBalance) {
  auto& form = CreateEquityForm<CBlk052>(kBlk052Type);
  ASSERT_TRUE(TypeAll(form, {{1003, "Bo"}, {1103, "100000"}, {1203, "-30000"}, {1403, "50000"}}));
  ExpectShown(form, {{1503, "120 000,00"}, {1640, "120 000,00"}});
  // Typing over the closing balance leaves 1640 as it was. The next amount typed in the row, here
  // a 0, computes 1503 again and drops the typed 1.
  ASSERT_TRUE(Type(form, 1503, "1"));
  EXPECT_EQ(Read(form, 1640), "120 000,00") << "the total does not follow a typed closing balance";
  ASSERT_TRUE(Type(form, 1303, "0"));
  EXPECT_EQ(Read(form, 1503), "120 000,00");
  // The 120 000 in 1503 must reach 1103 before 1503 is emptied. 1600 then shows it as the opening
  // sum, while 1640 reads 0 with the closing column empty.
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(form, {{1003, "Bo"}, {1103, "120 000,00"}, {1203, ""}, {1303, ""}, {1403, ""}, {1503, ""},
                     {1600, "120 000,00"}, {1640, "0,00"}});
}

TEST_F(Blk052Test, ItsValuesComeBackFromTheClosingFileAndItsPagePrints) {
  auto& form = CreateEquityForm<CBlk052>(kBlk052Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "Anna"}, {1100, "1000"}, {1219, "250,75"}}));
  const CFormPagePicture page(form, 1, "blk052_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1000, 1100, 1500, 1640, 1219})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk052_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kBlk052Type);
  ASSERT_NE(dynamic_cast<CBlk052*>(read), nullptr);
  ExpectShown(*read, {{1000, "Anna"}, {1100, "1 000,00"}, {1219, "250,75"}, {1519, "250,75"}, {1640, "1 250,75"}});
}

}  // namespace
