// The co-operative equity on the bench: the members' shares, the movement table's sums, the new year, its page, its
// findings and its values through the closing file.

#include "closing/appendices/equity/blk053.h"
#include "tests/closing/appendices/equity/equitybench.h"

namespace {

// Checks a form with two parts: a movement table whose rows and columns are summed, and a member
// list that turns contributions into percentage shares. The table opens from the ledger account
// typed in 1000. A changed contribution recomputes the shares, while a new year brings a new
// opening value, empties the movements and leaves the members alone.
class Blk053Test : public EquityBench {
 protected:
  void SetUp() override {
    EquityBench::SetUp();
    SetCompanyType(kCustomerTypeAssociation);
  }
};

TEST_F(Blk053Test, TheMembersShareTheBusinessByTheirContributions) {
  const struct Case {
    const char* label;
    std::vector<std::pair<int, const char*>> typed;
    std::vector<std::pair<int, const char*>> shown;
  } cases[] = {
      {"three rows, one empty", {{1380, "3000"}, {1381, "1000"}},
       {{1650, "4 000,00"}, {1400, "75,00"}, {1401, "25,00"}, {1402, ""}, {1660, "100,00"}}},
      {"thirds", {{1380, "1"}, {1381, "2"}}, {{1400, "33,33"}, {1401, "66,67"}, {1660, "100,00"}}},
      {"contributions summing to 0", {{1380, "100"}, {1381, "-100"}},
       {{1650, "0,00"}, {1400, ""}, {1401, ""}, {1660, "0,00"}}},
  };
  // A fresh form for each case keeps earlier contributions out of the sum. 3 000 of 4 000 gives 75
  // %, and 1 of 3 gives 33,33 beside 66,67. With 100 and -100 the sum to divide by is 0, so the
  // shares stay empty.
  for (const Case& c : cases) {
    auto& form = CreateEquityForm<CBlk053>(kBlk053Type);
    ASSERT_TRUE(TypeAll(form, c.typed)) << c.label;
    ExpectShown(form, c.shown, c.label);
  }
}

TEST_F(Blk053Test, ATypedShareStaysUntilAContributionChanges) {
  auto& form = CreateEquityForm<CBlk053>(kBlk053Type);
  ASSERT_TRUE(TypeAll(form, {{1380, "3000"}, {1381, "1000"}, {1400, "80"}}));
  EXPECT_EQ(Read(form, 1400), "80,00");
  // Even a 0 counts as a changed contribution: the typed 80 gives way to 3 000 / 4 000 = 75 %.
  ASSERT_TRUE(Type(form, 1382, "0"));
  EXPECT_EQ(Read(form, 1400), "75,00");
}

TEST_F(Blk053Test, TheTableSumsItsRowsAndColumns) {
  auto& form = CreateEquityForm<CBlk053>(kBlk053Type);
  for (const int closed : {1210, 1215, 1220}) {
    EXPECT_FALSE(FieldEnabled(form, closed)) << "the dividend row's first amounts are closed, field " << closed;
    EXPECT_TRUE(FieldStored(form, closed)) << closed;
  }
  EXPECT_TRUE(FieldEnabled(form, 1230));
  // Three rows of one column: 500 000 + 20 000 + 30 000 = 550 000 in 1290, with each row's own sum
  // beside it.
  ASSERT_TRUE(TypeAll(form, {{1060, "500000"}, {1120, "20000"}, {1250, "30000"}}));
  ExpectShown(form, {{1290, "550 000,00"}, {1110, "500 000,00"}, {1150, "20 000,00"}, {1280, "30 000,00"},
                     {1340, "550 000,00"}});
  // This amount lies in another column, so 1320 takes it up and the total falls to 540 000.
  ASSERT_TRUE(Type(form, 1230, "-10000"));
  ExpectShown(form, {{1320, "-10 000,00"}, {1240, "-10 000,00"}, {1340, "540 000,00"}});
}

TEST_F(Blk053Test, ANewYearEmptiesTheChangesAndKeepsTheMembers) {
  AddAccount(2083, "Medlemsinsatser", "-520000", "-500000");
  auto& form = CreateEquityForm<CBlk053>(kBlk053Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "2083"}, {1120, "20000"}, {1230, "-10000"}, {1350, "Eva"}, {1380, "3000"}}));
  EXPECT_EQ(Read(form, 1060), "500 000,00");
  // The 520 000 on 2083 becomes the opening value. With the movements gone it is the whole of
  // 1290, and Eva's 3 000 is the one contribution, hence 100 %.
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  ExpectShown(form, {{1000, "2083"}, {1060, "520 000,00"}, {1120, ""}, {1230, ""}, {1290, "520 000,00"},
                     {1340, "520 000,00"}, {1350, "Eva"}, {1380, "3 000,00"}, {1400, "100,00"}});
}

TEST_F(Blk053Test, ItsValuesComeBackFromTheClosingFileAndItsPagePrints) {
  auto& form = CreateEquityForm<CBlk053>(kBlk053Type);
  ASSERT_TRUE(TypeAll(form, {{1120, "7000"}, {1140, "500,50"}, {1351, "Bo"}, {1381, "400"}}));
  PutInTree(form, "B9");
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{}) << "the form proposes nothing, so it finds nothing";
  const CFormPagePicture page(form, 1, "blk053_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1120, 1290, 1320, 1340, 1351, 1401, 1650})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk053_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kBlk053Type);
  ASSERT_NE(dynamic_cast<CBlk053*>(read), nullptr);
  ExpectShown(*read, {{1120, "7 000,00"}, {1140, "500,50"}, {1320, "500,50"}, {1340, "7 500,50"}, {1351, "Bo"}, {1381, "400,00"},
                      {1401, "100,00"}});
}

}  // namespace
