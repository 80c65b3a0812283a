// The stock valuations on the bench: the main rule against the alternative rule, new and old; a missing acquisition
// value; the rows an item list or a project fills and keeps through row moves and unlinking; the proposal over every
// appendix of the stock account; clearing; and the pages drawn, printed, linted and kept in the closing file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/appendices/computing/blk009.h"
#include "closing/appendices/stock/blk023.h"
#include "closing/appendices/stock/blk024.h"
#include "tests/closing/appendices/stock/stockbench.h"

namespace {

// Compares two ways of valuing stock, the main rule and the acquisition value less a percentage,
// and expects the lower as the stock value. Rows are typed by hand or filled by linked item lists
// and projects, whose later changes must reach the same row even after it has moved. From the
// rows, totals and adjustments lead to the stock value, which the proposal compares with the
// ledger. The current and old valuations differ in rounding, in how the main rule is found and in
// which children they read.
class Blk024Test : public StockBench {
 protected:
  // An item list of one row: 10 items at 10, fair value 80, under the title.
  CBlk023& ItemList(const char* title, const char* number) {
    auto& list = CreateAs<CBlk023>(kBlk023Type);
    list.SetAppendixNumber(number);
    // Acquisition is 10 x 10 = 100, so the list's lowest value is the fair value of 80.
    EXPECT_TRUE(TypeAll(list, {{kFieldTitle, title}, {1110, "10"}, {1310, "10"}, {1510, "80"}}));
    return list;
  }
  // A project of material 100 and work 200 (no indirect costs).
  CBlk009& Project(const char* number) {
    auto& project = CreateAs<CBlk009>(kBlk009Type);
    project.SetAppendixNumber(number);
    // The cost a valuation should get is 1 x 100 + 2 x 100 = 300. The row's text joins the first
    // two fields as "P1 Kök".
    EXPECT_TRUE(TypeAll(project, {{1000, "P1"}, {1010, "Kök"}, {1050, "1"}, {1060, "100"}, {1100, "2"},
                                  {1110, "100"}}));
    return project;
  }
  // The columns lie 100 apart except the lowest value at 1350. The old valuation is read without
  // that column.
  static std::string RowOf(CBlkData& form, int row, bool withLowest = true) {
    std::string text = Read(form, 1010 + row) + "|" + Read(form, 1110 + row) + "|" + Read(form, 1210 + row) + "|" +
                       Read(form, 1310 + row);
    return withLowest ? text + "|" + Read(form, 1350 + row) : text;
  }
};

TEST_F(Blk024Test, TheLowerOfTheMainAndTheAlternativeRuleIsTheStockValue) {
  const struct {
    int type;
    Fields typed;
    Fields shown;
  } cases[] = {
      {kBlk024Type,
       {{1210, "1000"}, {1310, "1200"}, {1350, "1000"}},
       {{1550, "1 000,00"}, {1600, "30"}, {1610, "970,00"}, {10000, "1 000,00"}, {10002, "Alt."},
        {10003, "970,00"}, {1620, "970,00"}}},
      {kBlk024Type, {{1210, "1000"}, {1310, "1200"}, {1350, "900"}}, {{10002, "Huv."}, {1620, "900,00"}}},
      {kBlk024Type, {{1210, "1000"}, {1310, "1200"}, {1350, "970"}}, {{10002, "Huv."}, {1620, "970,00"}}},
      {kBlk024Type, {{1210, "1001"}, {1590, "2,5"}}, {{1600, "25"}, {1610, "976,00"}}},
      {kBlk024GmlType,
       {{1210, "100"}, {1310, "90"}},
       {{1580, "100,00"}, {1570, "90,00"}, {10000, "90,00"}, {1600, "3,00"}, {1610, "97,00"}, {10002, "Huv."},
        {1620, "90,00"}}},
      {kBlk024GmlType, {{1210, "100"}, {1310, "120"}}, {{10002, "Alt."}, {1620, "97,00"}}},
      {kBlk024GmlType, {{1210, "100"}}, {{1610, "97,00"}, {1620, "97,00"}, {10002, ""}}},
      {kBlk024GmlType, {{1210, "1001"}, {1590, "2,5"}}, {{1600, "25,03"}, {1610, "975,97"}}},
  };
  for (const auto& c : cases) {
    CBlkData2& form = dynamic_cast<CBlkData2&>(Create(c.type));
    // Read before the typing, since some cases replace the percentage.
    EXPECT_EQ(Read(form, 1590), "3,00") << "the percentage a new valuation starts with";
    ASSERT_TRUE(TypeAll(form, c.typed));
    ExpectShown(form, c.shown, "form type " + std::to_string(c.type));
    EXPECT_TRUE(form.GetTotal(0) == dynamic_cast<CStockValuation&>(form).stockValue) << "the total is the value";
  }
}

TEST_F(Blk024Test, AMissingAcquisitionValueLeavesTheMainRuleAndIsFound) {
  auto& form = CreateAs<CBlk024>(kBlk024Type);
  // Every one of the 14 rows counts, the last as the first.
  ASSERT_TRUE(TypeAll(form, {{kFieldTitle, "Lager"}, {1210, "600"}, {1310, "700"}, {1350, "600"}, {1223, "400"},
                             {1323, "300"}, {1363, "300"}, {1440, "100"}, {1452, "100"}, {1510, "50"}}));
  // The deduction has a fair value at 1510 but no acquisition value at 1500, and that empties even
  // the rows' total at 1410. Fair value is 1 000 - 50 = 950 and lowest value 900 + 100 = 1 000.
  // With no alternative value to compare, the main rule decides.
  ExpectShown(form, {{1410, ""}, {1420, "1 000,00"}, {1425, "900,00"}, {1550, ""}, {10001, ""}, {1600, ""},
                     {1610, ""}, {1560, "950,00"}, {1562, "1 000,00"}, {10002, "Huv."}, {1620, "1 000,00"}});
  EXPECT_EQ(form.FirstMissingAcquisition(), 1500);
  PutInTree(form, "B2");
  // The balance equals the stock value, so the missing value is the one thing left for the check
  // to report.
  AddAccount(1460, "Lager", "1000");
  ASSERT_TRUE(Type(form, kFieldAccount, "1460"));
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"3|Lager B2|1500"}));
  ASSERT_TRUE(Type(form, 1500, "40"));
  // 600 + 400 + 100 - 40 = 1 060, and 3 % of it is 31,80, rounded to 32. The alternative value of
  // 1 028 then loses to 1 000.
  ExpectShown(form, {{1550, "1 060,00"}, {1600, "32"}, {1610, "1 028,00"}, {10002, "Huv."}, {1620, "1 000,00"}});
  ASSERT_TRUE(Type(form, 1313, "10"));
  EXPECT_EQ(form.FirstMissingAcquisition(), 1213) << "the rows are looked at before the adjustments";
  ExpectShown(form, {{1410, ""}, {1420, "1 010,00"}});
}

TEST_F(Blk024Test, ListsAndProjectsFillTheirRowsWhichFollowInsertedRowsAndEmptyWhenTheyGo) {
  auto& form = CreateAs<CBlk024>(kBlk024Type);
  // Text alone is enough to make a row taken, so the list below must land in row 1.
  ASSERT_TRUE(Type(form, 1010, "Handelsvaror"));
  CBlk023& list = ItemList("Råvaror", "B5");
  Link(list, form);
  EXPECT_EQ(RowOf(form, 1), "Råvaror|B5|100,00|80,00|80,00") << "the typed row is not taken";
  CBlk009& project = Project("B6");
  Link(project, form);
  EXPECT_EQ(RowOf(form, 2), "P1 Kök|B6|300,00||") << "a project gives its cost; fair and lowest value stay";
  // A project leaves these two columns alone, so they can be typed into a linked row. The totals
  // become 100 + 300, 80 + 320 and 80 + 300.
  ASSERT_TRUE(TypeAll(form, {{1312, "320"}, {1352, "300"}}));
  ExpectShown(form, {{1410, "400,00"}, {1420, "400,00"}, {1425, "380,00"}});
  // A missing acquisition value on the list empties the row's acquisition value.
  ASSERT_TRUE(Type(list, 1511, "5"));
  EXPECT_EQ(RowOf(form, 1), "Råvaror|B5||85,00|85,00");
  ExpectShown(form, {{1410, ""}, {1550, ""}});
  // Closes the gap again: the list's acquisition total is now 105, and its lowest value stays 85.
  ASSERT_TRUE(Type(list, 1411, "5"));
  // A row inserted above the list: the link moves down with the row's values.
  for (const int column : {1010, 1110, 1210, 1310, 1350}) {
    ASSERT_TRUE(Type(form, column + 3, Read(form, column + 2).c_str()));
    ASSERT_TRUE(Type(form, column + 2, Read(form, column + 1).c_str()));
    ASSERT_TRUE(Type(form, column + 1, ""));
  }
  // The texts were moved by hand above. This call tells the form, so that the links follow.
  form.OnRowsInsertedDeleted(1, 0);
  // 20 x 10 + 5 = 205 has to arrive in row 2, and row 1 must stay empty.
  ASSERT_TRUE(Type(list, 1110, "20"));
  EXPECT_EQ(RowOf(form, 2), "Råvaror|B5|205,00|85,00|85,00");
  EXPECT_EQ(RowOf(form, 1), "||||");
  // Takes away the list's row alone. The project's row keeps its cost and the two typed values.
  Delete(list);
  EXPECT_EQ(RowOf(form, 2), "||||");
  EXPECT_EQ(RowOf(form, 3), "P1 Kök|B6|300,00|320,00|300,00");
  ExpectShown(form, {{1410, "300,00"}, {1420, "320,00"}, {1425, "300,00"}});
  // Other forms link without a row.
  CRecordingFormType other(30);
  auto& stranger = CreateAs<CRecordingForm>(30);
  // A form that is neither list nor project is still accepted as a child, though it fills nothing.
  Link(stranger, form);
  EXPECT_EQ(stranger.GetParent(), &form);
}

TEST_F(Blk024Test, TheOldValuationTakesBothTotalsOfTheOldListAndTheCostOfAProject) {
  auto& form = CreateAs<CBlk024Gml>(kBlk024GmlType);
  auto& old = CreateAs<CBlk023Gml>(kBlk023GmlType);
  old.SetAppendixNumber("C1");
  ASSERT_TRUE(TypeAll(old, {{kFieldTitle, "Lager"}, {1110, "4"}, {1310, "25"}, {1510, "90"}}));
  Link(old, form);
  EXPECT_EQ(RowOf(form, 0, false), "Lager|C1|100,00|90,00");
  CBlk009& project = Project("C2");
  Link(project, form);
  EXPECT_EQ(RowOf(form, 1, false), "|||") << "a project answers the current valuation only, yet takes its row";
  ExpectShown(form, {{1410, "100,00"}, {1420, "90,00"}, {1610, "97,00"}, {10002, "Huv."}, {1620, "90,00"}});
  auto& list = CreateAs<CBlk023>(kBlk023Type);
  Link(list, form);
  EXPECT_EQ(RowOf(form, 2, false), "|||") << "the new list is no row of the old valuation";
  auto& second = CreateAs<CBlk023Gml>(kBlk023GmlType);
  // No appendix number and no fair value, so those parts of the row stay empty. Landing in row 2
  // shows that the project holds the blank row 1 and that the new list took none.
  ASSERT_TRUE(TypeAll(second, {{kFieldTitle, "Reservdelar"}, {1410, "50"}}));
  Link(second, form);
  EXPECT_EQ(RowOf(form, 2, false), "Reservdelar||50,00|");
}

TEST_F(Blk024Test, EveryValuationOfTheStockAccountIsProposedTogether) {
  AddAccount(1460, "Lager", "1000");
  auto& first = CreateAs<CBlk024>(kBlk024Type);
  auto& second = CreateAs<CBlk024Gml>(kBlk024GmlType);
  PutInTree(first, "B1");
  PutInTree(second, "B2");
  ASSERT_TRUE(TypeAll(first, {{kFieldAccount, "1460"}, {1210, "1000"}, {1350, "1000"}}));
  ASSERT_TRUE(TypeAll(second, {{kFieldAccount, "1460"}, {1210, "500"}, {1310, "400"}}));
  // 1 000 less 3 % gives 970, and the old form takes 400 over 485. Together 1 370 against a
  // balance of 1 000 leaves 370 to debit, and both forms propose that same line.
  ExpectShown(first, {{1620, "970,00"}});
  ExpectShown(second, {{1620, "400,00"}});
  EXPECT_EQ(ProposalRows(first), std::vector<std::string>{"1460 D 370.00"});
  EXPECT_EQ(ProposalRows(second), std::vector<std::string>{"1460 D 370.00"});
  // Booking the shared difference once settles it.
  AddClosingTransaction(1460, "370");
  EXPECT_EQ(ProposalRows(first), std::vector<std::string>{});
}

TEST_F(Blk024Test, ClearingKeepsThePercentageAndTheLinks) {
  auto& form = CreateAs<CBlk024>(kBlk024Type);
  CBlk023& list = ItemList("Råvaror", "B5");
  Link(list, form);
  // 4 is not the starting percentage of 3, so finding it afterwards shows that it was kept and not
  // set anew.
  ASSERT_TRUE(TypeAll(form, {{1000, "LVP"}, {1590, "4"}, {1430, "Inköp"}, {1440, "10"}, {1311, "9"}}));
  form.ClearValues();
  ExpectShown(form, {{1000, ""}, {1010, ""}, {1110, ""}, {1210, ""}, {1311, ""}, {1430, ""}, {1440, ""},
                     {1550, ""}, {1600, ""}, {10002, ""}, {1620, ""}, {1590, "4,00"}});
  // The row was emptied but the list was not. A change in the list fills the row again, which
  // shows that the link outlived the clearing.
  ASSERT_TRUE(Type(list, 1110, "20"));
  EXPECT_EQ(RowOf(form, 0), "Råvaror|B5|200,00|80,00|80,00");
  auto& old = CreateAs<CBlk024Gml>(kBlk024GmlType);
  ASSERT_TRUE(TypeAll(old, {{1210, "100"}, {1310, "90"}, {1590, "5"}}));
  old.ClearValues();
  ExpectShown(old, {{1210, ""}, {1580, ""}, {1570, ""}, {1600, ""}, {10002, ""}, {1620, ""}, {1590, "5,00"}});
}

TEST_F(Blk024Test, TheValuationsKeepTheirFieldsAndLinksAndTheirPagesShowPrintAndPassTheLint) {
  ExpectFormsConformAndPassTheLint({kBlk024Type, kBlk024GmlType});
  const struct {
    int type;
    const char* name;
    std::vector<int> filled;
  } pages[] = {{kBlk024Type, "blk024", {1000, 1010, 1110, 1210, 1310, 1350, 1410, 1430, 1440, 1452, 1550, 1562,
                                        10000, 10001, 1590, 1600, 1610, 10002, 10003, 1620}},
               {kBlk024GmlType, "blk024gml", {1000, 1010, 1210, 1310, 1420, 1530, 1560, 1580, 1570, 10000, 10001,
                                              1590, 1600, 1610, 10002, 10003, 1620}}};
  for (const auto& p : pages) {
    CBlkData& form = Create(p.type);
    ASSERT_TRUE(TypeAll(form, {{1000, "Lägsta värdets princip"}, {1010, "Handelsvaror"}, {1110, "B7-12"},
                               {1210, "125 000"}, {1310, "140 000"}, {1430, "Inköp i transit"}, {1440, "2 000"},
                               {1450, "2 000"}, {1530, "1 000"}}));
    // These lowest value fields are typed for the current valuation alone.
    if (p.type == kBlk024Type) {
      ASSERT_TRUE(TypeAll(form, {{1350, "125 000"}, {1452, "2 000"}}));
    }
    // The rule's name and the percentage are short texts.
    ExpectPageShowsAndPrints(form, p.name, p.filled, 10);
  }
}

TEST_F(Blk024Test, AValuationComesBackFromTheClosingFileWithItsLinkedList) {
  auto& form = CreateAs<CBlk024>(kBlk024Type);
  CBlk023& list = ItemList("Råvaror", "B5");
  // The typed amount sits in row 1, so the list linked next takes row 0.
  ASSERT_TRUE(TypeAll(form, {{1590, "5"}, {1211, "50"}}));
  Link(list, form);
  ReopenClosing();
  auto* reopened = dynamic_cast<CBlk024*>(First(kBlk024Type));
  ASSERT_NE(reopened, nullptr);
  // 100 + 50 = 150, and 5 % is 7,50, rounded to 8, which leaves 142. The typed row has no lowest
  // value, so the main rule gives the list's 80.
  ExpectShown(*reopened, {{1010, "Råvaror"}, {1211, "50,00"}, {1590, "5,00"}, {1600, "8"}, {1610, "142,00"}, {1620, "80,00"}});
  auto* reopenedList = dynamic_cast<CBlk023*>(First(kBlk023Type));
  ASSERT_NE(reopenedList, nullptr);
  // Both forms are the reopened ones, so the new total can only arrive through a link restored
  // from the file.
  ASSERT_TRUE(Type(*reopenedList, 1110, "20"));
  EXPECT_EQ(RowOf(*reopened, 0), "Råvaror|B5|200,00|80,00|80,00") << "the link came back with the row";
  auto& project = Project("B9");
  // Row 0 is linked and row 1 holds a lone amount, so the project gets row 2.
  Link(project, *reopened);
  EXPECT_EQ(Read(*reopened, 1212), "300,00") << "a typed row is not given to a new child";
}

}  // namespace
