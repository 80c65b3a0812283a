// The work in progress on the bench: the row sums and totals, the rows that linked projects fill and close, the
// rows a new project may take, the two-account proposal and the closing check, clearing, and the page drawn,
// printed, linted and kept in the closing file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/appendices/computing/blk009.h"
#include "closing/appendices/stock/blk038.h"
#include "tests/closing/appendices/stock/stockbench.h"

namespace {

// Fills a table of work in progress by hand and from linked projects, and expects each row to sum
// its costs while advances stay outside that sum. A link closes the row's amounts, and its place
// decides where the next project may go. The column totals then meet two ledger accounts, one for
// the work and one for the advances, and both must be known before anything is proposed or
// compared.
class Blk038Test : public StockBench {
 protected:
  // A project of material 100, work 200, indirect costs 50 (half the material) and advances 150.
  CBlk009& Project(const char* name) {
    auto& project = CreateAs<CBlk009>(kBlk009Type);
    // Indirect costs are 50 % of the material, so they follow when a test changes the material.
    // The row's text becomes "P7" and the given name.
    EXPECT_TRUE(TypeAll(project, {{1000, "P7"}, {1010, name}, {1050, "1"}, {1060, "100"}, {1100, "2"},
                                  {1110, "100"}, {1170, "50"}, {1290, "150"}}));
    return project;
  }
  // Text, material, work, indirect costs, their sum and the advances, in that order. Totals below
  // reads its columns in the same order.
  static std::string RowOf(CBlkData& form, int row) {
    std::string text = Read(form, 1020 + row);
    for (const int column : {1120, 1220, 1320, 1420, 1520}) text += "|" + Read(form, column + row);
    return text;
  }
  static std::string Totals(CBlkData& form) {
    std::string text = Read(form, 1620);
    for (const int id : {1630, 1640, 1650, 1660}) text += "|" + Read(form, id);
    return text;
  }
};

TEST_F(Blk038Test, ARowSumsItsCostsWhateverIsTypedIntoItAndTheAdvancesStandApart) {
  auto& form = CreateAs<CBlk038>(kBlk038Type);
  ASSERT_TRUE(TypeAll(form, {{1020, "P1 Tak"}, {1120, "100"}, {1220, "200"}, {1320, "50"}}));
  EXPECT_EQ(RowOf(form, 0), "P1 Tak|100,00|200,00|50,00|350,00|");
  EXPECT_EQ(Totals(form), "100,00|200,00|50,00|350,00|");
  // 999 is typed last, yet the sum is worked out again as 100 + 200 = 300.
  ASSERT_TRUE(TypeAll(form, {{1152, "100"}, {1252, "200"}, {1452, "999"}}));
  EXPECT_EQ(RowOf(form, 32), "|100,00|200,00||300,00|") << "the last row, its typed sum replaced";
  ASSERT_TRUE(Type(form, 1520, "75"));
  // 350 + 300 = 650. The 75 in advances appears in its own total and not in the sum.
  EXPECT_EQ(Totals(form), "200,00|400,00|50,00|650,00|75,00");
  EXPECT_TRUE(form.GetTotal(0) == CNum2());
}

TEST_F(Blk038Test, AProjectFillsAClosedRowUntilItGoesAndNewProjectsOnlyTakeRowsAfterTheLastLink) {
  auto& form = CreateAs<CBlk038>(kBlk038Type);
  CBlk009& project = Project("Kök");
  Link(project, form);
  EXPECT_EQ(RowOf(form, 0), "P7 Kök|100,00|200,00|50,00|350,00|150,00");
  // The project owns these amounts. The text of the row stays open, and so does the unlinked row
  // below.
  for (const int column : {1120, 1220, 1320, 1420, 1520}) EXPECT_FALSE(FieldEnabled(form, column)) << column;
  EXPECT_TRUE(FieldEnabled(form, 1020));
  EXPECT_TRUE(FieldEnabled(form, 1121));
  // Material of 300 brings indirect costs of 150, so the sum is 300 + 200 + 150 = 650.
  ASSERT_TRUE(Type(project, 1060, "300"));
  EXPECT_EQ(RowOf(form, 0), "P7 Kök|300,00|200,00|150,00|650,00|150,00");
  // A second project takes the next row; typed rows fill the rest.
  CBlk009& second = Project("Bad");
  Link(second, form);
  EXPECT_EQ(RowOf(form, 1), "P7 Bad|100,00|200,00|50,00|350,00|150,00");
  // One amount in the advances column is enough to make a row taken. This leaves no free row after
  // the second project.
  for (int row = 2; row < kBlk038Rows; ++row) ASSERT_TRUE(Type(form, 1520 + row, "1"));
  Delete(project);
  EXPECT_EQ(RowOf(form, 0), "||||0,00|") << "the emptied row sums to zero";
  // Advances are 150 from the project still linked plus 1 from each of the 31 typed rows.
  EXPECT_EQ(Totals(form), "100,00|200,00|50,00|350,00|181,00");
  EXPECT_TRUE(FieldEnabled(form, 1120)) << "the freed row opens";
  // The freed row lies above the last link: a new project finds no row after it.
  CBlk009& third = Project("Tak");
  Link(third, form);
  // The link is refused outright: the project gets no parent and writes nothing, although row 0 is
  // empty.
  EXPECT_EQ(third.GetParent(), nullptr);
  EXPECT_EQ(RowOf(form, 0), "||||0,00|");
  Delete(second);
  Link(third, form);
  EXPECT_EQ(third.GetParent(), &form);
  EXPECT_EQ(RowOf(form, 0), "P7 Tak|100,00|200,00|50,00|350,00|150,00") << "without a link the search starts at 0";
}

TEST_F(Blk038Test, BothAccountsAreBookedToTheTotalsOrNeither) {
  const struct {
    const char *work, *advance;  // ledger balances; null: the account is missing from the chart
    std::vector<std::string> rows;
  } cases[] = {
      {"300", "-150", {"1470 D 50.00"}},
      {"350", "-100", {"2450 K 50.00"}},
      {"350", "-200", {"2450 D 50.00"}},
      {"400", "-100", {"1470 K -50.00", "2450 K 50.00"}},
      {"350", "-150", {}},
      {"300", nullptr, {}},
  };
  for (const auto& c : cases) {
    // The cases reuse the same account numbers, and the last one needs 2450 to be gone.
    GetKontoHanterare().DeleteAllAccounts();
    AddAccount(1470, "Pågående arbeten", c.work);
    if (c.advance) AddAccount(2450, "Fakturerade förskott", c.advance);
    auto& form = CreateAs<CBlk038>(kBlk038Type);
    ASSERT_TRUE(TypeAll(form, {{1120, "100"}, {1220, "250"}, {1520, "150"}}));
    form.workAccount = 1470;
    form.advanceAccount = 2450;
    EXPECT_EQ(ProposalRows(form), c.rows) << c.work << " / " << (c.advance ? c.advance : "none");
  }
}

TEST_F(Blk038Test, TheCheckWantsBothAccountsBeforeItComparesWithTheLedger) {
  AddAccount(1470, "Pågående arbeten", "300");
  auto& form = CreateAs<CBlk038>(kBlk038Type);
  PutInTree(form, "B8");
  EXPECT_FALSE(form.UsesAccountField());
  // Work already differs from the ledger by 350 - 300 = 50, but the missing advance account is the
  // single line reported.
  ASSERT_TRUE(TypeAll(form, {{kFieldTitle, "PIA"}, {1000, "1470"}, {1120, "350"}}));
  const std::vector<std::string> missingAdvance = ClosingCheckRows();
  ASSERT_EQ(missingAdvance.size(), 1u);
  // Compares just the part after the last bar, the field the line points to.
  EXPECT_EQ(missingAdvance[0].substr(missingAdvance[0].rfind('|')), "|1010");
  // No advances are typed, so a zero balance agrees and the difference of 50 on the work account
  // is left.
  AddAccount(2450, "Fakturerade förskott", "0");
  ASSERT_TRUE(Type(form, 1010, "2450"));
  const std::vector<std::string> difference = ClosingCheckRows();
  ASSERT_EQ(difference.size(), 1u);
  EXPECT_NE(difference[0].find("Differens 50"), std::string::npos) << difference[0];
}

TEST_F(Blk038Test, ClearingEmptiesEveryRowAndTotal) {
  auto& form = CreateAs<CBlk038>(kBlk038Type);
  ASSERT_TRUE(TypeAll(form, {{1020, "P1"}, {1120, "100"}, {1220, "200"}, {1520, "50"}}));
  form.ClearValues();
  // The sums are emptied too, unlike a row freed by a deleted project, which shows 0,00.
  EXPECT_EQ(RowOf(form, 0), "|||||");
  EXPECT_EQ(Totals(form), "||||");
}

TEST_F(Blk038Test, TheFormKeepsItsFieldsAndLinksAndItsPageShowsPrintsAndPassesTheLint) {
  ExpectFormsConformAndPassTheLint({kBlk038Type});
  auto& form = CreateAs<CBlk038>(kBlk038Type);
  // The accounts are added before their numbers are typed into the form.
  AddAccount(1470, "Pågående arbeten", "0");
  AddAccount(2450, "Fakturerade förskott", "0");
  ASSERT_TRUE(TypeAll(form, {{1000, "1470"}, {1010, "2450"}, {1020, "P1 Ombyggnad kontor"}, {1120, "125 000"},
                             {1220, "240 000"}, {1320, "62 500"}, {1520, "300 000"}}));
  ExpectPageShowsAndPrints(form, "blk038", {1000, 1010, 1020, 1120, 1220, 1320, 1420, 1520, 1620, 1630, 1640, 1650,
                                             1660}, 20);

  // Row 0 is taken by typed values, so the project goes to row 1.
  Link(Project("Kök"), form);
  // Kept so that the same form can be found again once the closing is reopened.
  const int index = form.GetIndex();
  ReopenClosing();
  auto* reopened = dynamic_cast<CBlk038*>(closing.GetForm(kBlk038Type, index));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(RowOf(*reopened, 0), "P1 Ombyggnad kontor|125 000,00|240 000,00|62 500,00|427 500,00|300 000,00");
  EXPECT_EQ(RowOf(*reopened, 1), "P7 Kök|100,00|200,00|50,00|350,00|150,00");
  EXPECT_FALSE(FieldEnabled(*reopened, 1121)) << "the linked row stays closed";
  auto* project = dynamic_cast<CBlk009*>(First(kBlk009Type));
  ASSERT_NE(project, nullptr);
  // A change in the reopened project must reach the reopened form: the row shows 200 and the total
  // 300 000 + 200.
  ASSERT_TRUE(Type(*project, 1290, "200"));
  EXPECT_EQ(Read(*reopened, 1521), "200,00");
  EXPECT_EQ(Read(*reopened, 1660), "300 200,00");
}

}  // namespace
