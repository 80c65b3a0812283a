// The stock item lists on the bench: the row arithmetic and the lower value, the pages carrying their totals, what
// a stock valuation is answered, clearing for a new year, the closing check, and the pages drawn, printed, linted
// and kept in the closing file.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "closing/appendices/stock/blk023.h"
#include "closing/forms/kit/blkstatus.h"
#include "tests/closing/appendices/stock/stockbench.h"

namespace {

// Types quantities and values into the current and the old stock item list and reads back row
// totals, lowest values, page totals and the answers given to a parent valuation. Amounts flow
// from the row to the page totals, then to the carried first row of the next page, and the last
// page's totals are what the parent gets. A fair value without an acquisition value breaks the
// acquisition total in the current list but not in the old one, and several tests turn on that
// difference.
class Blk023Test : public StockBench {
 protected:
  // Page 0 adds nothing, so plain ids mean the first page. Later pages repeat the same ids, one
  // step higher per page.
  static int Id(int page, int id) { return page * kPageIdStep + id; }
  // Null becomes a word of its own, so a missing amount cannot pass for 0.00.
  static std::string Shown(const CNum& amount) {
    return amount.IsNull() ? "empty" : amount.GetText(0, '.', 0).str();
  }
  static std::string TotalFor(CBlkData2& list, int parentType, int field) {
    // Starts at -1, so an answer the list never writes shows as -1 and not as empty or zero.
    CNum2 amount = Amount("-1");
    list.GetSubAppendixTotal(parentType, field, amount);
    return Shown(amount);
  }
  static std::string TextFor(CBlkData2& list, int parentType, int field) {
    // The starting text must be overwritten. An expected empty text therefore proves that the list
    // cleared it.
    CString text = "kvar";
    list.GetSubAppendixText(parentType, field, text);
    return text.str();
  }
  // A list of two pages: rows 0 and 1 of the first, row 1 of the second.
  CBlk023& TwoPageList() {
    auto& list = CreateAs<CBlk023>(kBlk023Type);
    // Row 0 is 100 x 2 = 200 against a fair value of 150, and row 1 is 10 x 5 = 50 without one.
    // EXPECT is used because ASSERT cannot return from a function that gives back a value.
    EXPECT_TRUE(TypeAll(list, {{1010, "Skruv"}, {1110, "100"}, {1310, "2"}, {1510, "150"},
                               {1011, "Mutter"}, {1111, "10"}, {1311, "5"}}));
    EXPECT_TRUE(list.AddPage(false));
    // The item goes in row 1 because row 0 of a later page holds the carried totals. It is worth 4
    // x 2,50 = 10.
    EXPECT_TRUE(TypeAll(list, {{Id(1, 1011), "Bricka"}, {Id(1, 1111), "4"}, {Id(1, 1311), "2,50"}}));
    return list;
  }
};

TEST_F(Blk023Test, ARowTotalIsQuantityTimesValuePerUnitAndItsLowestValueTheLowerValue) {
  const struct {
    const char *quantity, *perUnit, *total;
  } products[] = {{"2,50", "1,01", "2,53"}, {"1,5", "0,03", "0,05"}, {"1 000", "12,50", "12 500,00"}};
  for (const int type : {kBlk023Type, kBlk023GmlType}) {
    CBlkData& list = Create(type);
    for (const auto& p : products) {
      ASSERT_TRUE(TypeAll(list, {{1110, p.quantity}, {1310, p.perUnit}}));
      EXPECT_EQ(Read(list, 1410), p.total) << type << ": " << p.quantity << " x " << p.perUnit;
    }
  }
  // Here the row totals are typed directly, with no quantity, so the comparison is tried apart
  // from the multiplication.
  auto& list = CreateAs<CBlk023>(kBlk023Type);
  const struct {
    const char *acquisition, *fair, *lowest;
  } lower[] = {{"100", "80", "80,00"}, {"80", "100", "80,00"}, {"100", "", "100,00"}, {"", "80", "80,00"},
               {"90", "90", "90,00"}};
  // An empty side does not count as zero: with 100 and nothing, the lowest value is 100. The list
  // is kept between rounds, so the five rows add up for the totals below.
  for (int row = 0; row < 5; ++row) {
    ASSERT_TRUE(TypeAll(list, {{1410 + row, lower[row].acquisition}, {1510 + row, lower[row].fair}}));
    EXPECT_EQ(Read(list, 1700 + row), lower[row].lowest) << lower[row].acquisition << " / " << lower[row].fair;
  }
  // Fair values are 80 + 100 + 80 + 90 = 350, lowest values 80 + 80 + 100 + 80 + 90 = 430. The
  // acquisition total is empty because the fourth row has a fair value alone.
  ExpectShown(list, {{1620, "350,00"}, {1630, "430,00"}, {1610, ""}});
  EXPECT_EQ(Shown(list.GetTotal(0)), "0.00") << "the list has no total of its own";
  EXPECT_EQ(ProposalRows(list), std::vector<std::string>{});
}

TEST_F(Blk023Test, AnEmptiedQuantityEmptiesTheRowTotalButTheOldListShowsZero) {
  // The second member is what the row total shows once its quantity is gone. The page total is
  // 0,00 for both types.
  for (const auto& [type, left] : {std::pair{kBlk023Type, ""}, std::pair{kBlk023GmlType, "0,00"}}) {
    CBlkData& list = Create(type);
    // The 99 is typed last, so it replaces the 2 x 5 = 10 worked out just before.
    ASSERT_TRUE(TypeAll(list, {{1110, "2"}, {1310, "5"}, {1410, "99"}}));
    ExpectShown(list, {{1410, "99,00"}, {1610, "99,00"}}, "a typed total is summed at once");
    ASSERT_TRUE(Type(list, 1110, ""));
    ExpectShown(list, {{1410, left}, {1610, "0,00"}}, "form type " + std::to_string(type));
  }
}

TEST_F(Blk023Test, AFairValueWithoutAcquisitionValueEmptiesTheAcquisitionTotalAndIsFound) {
  auto& list = CreateAs<CBlk023>(kBlk023Type);
  list.SetAppendixNumber("B7");
  // Rows 3 and 5 get a fair value but no acquisition value, while row 0 is complete at 10 x 10 =
  // 100.
  ASSERT_TRUE(TypeAll(list, {{kFieldTitle, "Varulager"}, {1110, "10"}, {1310, "10"}, {1513, "50"}, {1515, "20"}}));
  // The lowest total still counts the incomplete rows at their fair value: 100 + 50 + 20 = 170.
  ExpectShown(list, {{1410, "100,00"}, {1610, ""}, {1620, "70,00"}, {1630, "170,00"}});
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentAcquisition), "empty");
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentFair), "70.00");
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentLowest), "170.00");
  PutInTree(list, "B7");
  // The gap is reported at 1413, the first row that lacks its value. Row 5 lacks one too but gets
  // no line of its own.
  EXPECT_EQ(ClosingCheckRows(), (std::vector<std::string>{"23|B7 Varulager|60", "2|Varulager B7|1413"}));
  ASSERT_TRUE(TypeAll(list, {{1413, "40"}, {1415, "25"}}));
  // Acquisition is now 100 + 40 + 25 = 165, and lowest 100 + 40 + 20 = 160.
  ExpectShown(list, {{1610, "165,00"}, {1630, "160,00"}});
  // The balance equals the lowest total of 160, so naming the account leaves the check with
  // nothing to report.
  AddAccount(1460, "Lager", "160");
  ASSERT_TRUE(Type(list, kFieldAccount, "1460"));
  EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{});
}

TEST_F(Blk023Test, ALaterPageCarriesThePreviousTotalsAndTheLastPageAnswersTheValuation) {
  CBlk023& list = TwoPageList();
  // Page 1: 200 + 50 acquisition, 150 fair, 150 + 50 lowest.
  ExpectShown(list, {{1610, "250,00"}, {1620, "150,00"}, {1630, "200,00"}, {1600, "TRANSPORTSUMMA"}});
  // The second page opens with the first page's 250, 150 and 200 and adds its own item of 10. The
  // carried row has no fair value to add beyond 150. The sum label reads SUMMA on the last page
  // and TRANSPORTSUMMA before it.
  ExpectShown(list, {{Id(1, 1010), "TRANSPORTSUMMA"}, {Id(1, 1410), "250,00"}, {Id(1, 1510), "150,00"},
                     {Id(1, 1700), "200,00"}, {Id(1, 1411), "10,00"}, {Id(1, 1701), "10,00"},
                     {Id(1, 1610), "260,00"}, {Id(1, 1620), "150,00"}, {Id(1, 1630), "210,00"},
                     {Id(1, 1600), "SUMMA"}});
  // The carried row is worked out from the page before, so none of its fields may be typed in. The
  // next row is open as usual.
  for (const int id : {1010, 1110, 1210, 1310, 1410, 1510, 1700})
    EXPECT_FALSE(FieldEnabled(list, Id(1, id))) << "carried field " << id;
  EXPECT_TRUE(FieldEnabled(list, Id(1, 1011)));
  // These are the last page's totals. The first page alone would answer 250, 150 and 200.
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentAcquisition), "260.00");
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentFair), "150.00");
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentLowest), "210.00");
  // An edit on the first page reaches the second page's totals; a missing acquisition value empties the acquisition
  // totals from its page on.
  ASSERT_TRUE(Type(list, 1110, "50"));
  // 50 x 2 = 100 is now below the fair value of 150, so the first page carries 100 + 50 = 150 in
  // both acquisition and lowest value, and the second adds 10.
  ExpectShown(list, {{Id(1, 1410), "150,00"}, {Id(1, 1610), "160,00"}, {Id(1, 1630), "160,00"}});
  // A fair value alone in row 2 of the second page. The first page keeps its 150, since a gap does
  // not reach backwards.
  ASSERT_TRUE(Type(list, Id(1, 1512), "5"));
  ExpectShown(list, {{1610, "150,00"}, {Id(1, 1610), ""}, {Id(1, 1620), "155,00"}});
}

TEST_F(Blk023Test, AnAddedPageShowsItsTotalsAtOnce) {
  auto& list = CreateAs<CBlk023>(kBlk023Type);
  ASSERT_TRUE(TypeAll(list, {{1410, "300"}, {1510, "250"}}));
  // Nothing is typed on the new page, so its totals must come from the carrying done while it is
  // added.
  ASSERT_TRUE(list.AddPage(false));
  ExpectShown(list, {{Id(1, 1410), "300,00"}, {Id(1, 1610), "300,00"}, {Id(1, 1620), "250,00"},
                     {Id(1, 1630), "250,00"}});
  EXPECT_EQ(TotalFor(list, kBlk023Parent, kBlk023InParentLowest), "250.00");
}

TEST_F(Blk023Test, AValuationIsAnsweredItsHeadingNumberAndTotalsAndToldOfChanges) {
  // Both form types have to exist before CreateAs asks for a form of them below.
  CRecordingFormType valuation(kBlk023Parent), oldValuation(kBlk023GmlParent);
  auto& list = CreateAs<CBlk023>(kBlk023Type);
  auto& parent = CreateAs<CRecordingForm>(kBlk023Parent);
  Link(list, parent);
  // Set after the linking, so a later change of status can only come from what is typed into the
  // list.
  parent.GetStatus().SetFinished();
  list.SetAppendixNumber("B3");
  ASSERT_TRUE(Type(list, kFieldTitle, "Råvaror"));
  EXPECT_EQ(TextFor(list, kBlk023Parent, kBlk023InParentText), "Råvaror");
  EXPECT_EQ(TextFor(list, kBlk023Parent, kBlk023InParentNumber), "B3");
  // The list answers its own kind of parent. Another parent type gets an empty text and, below, a
  // zero total, whereas an unknown field from the right parent gives a null total.
  EXPECT_EQ(TextFor(list, kBlk023GmlParent, kBlk023InParentText), "");
  EXPECT_EQ(TotalFor(list, kBlk023Parent, 1020), "empty");
  EXPECT_EQ(TotalFor(list, kBlk023GmlParent, kBlk023InParentAcquisition), "0.00");
  EXPECT_TRUE(parent.GetStatus().IsFinished()) << "a heading only tells the parent";
  ASSERT_TRUE(Type(list, 1410, "10"));
  EXPECT_TRUE(parent.GetStatus().IsChanged()) << "a new total turns the valuation back to changed";

  auto& old = CreateAs<CBlk023Gml>(kBlk023GmlType);
  auto& oldParent = CreateAs<CRecordingForm>(kBlk023GmlParent);
  Link(old, oldParent);
  oldParent.GetStatus().SetFinished();
  old.SetAppendixNumber("B4");
  // 3 x 4 = 12 in row 0 and a lone fair value of 7 in row 1. The old list still answers 12, where
  // the current one would answer empty.
  ASSERT_TRUE(TypeAll(old, {{kFieldTitle, "Lager"}, {1110, "3"}, {1310, "4"}, {1511, "7"}}));
  EXPECT_TRUE(oldParent.GetStatus().IsChanged());
  CNum2 a = Amount("-1"), b = Amount("-1");
  // One question fills both amounts, acquisition first and fair value second. Asking for the fair
  // value field instead nulls both.
  old.GetSubAppendixTotals2(kBlk023GmlParent, kBlk023InParentAcquisition, a, b);
  EXPECT_EQ(Shown(a) + " " + Shown(b), "12.00 7.00");
  old.GetSubAppendixTotals2(kBlk023GmlParent, kBlk023InParentFair, a, b);
  EXPECT_EQ(Shown(a) + " " + Shown(b), "empty empty");
  old.GetSubAppendixTotals2(kBlk023Parent, kBlk023InParentAcquisition, a, b);
  EXPECT_EQ(Shown(a) + " " + Shown(b), "0.00 0.00");
  EXPECT_EQ(TextFor(old, kBlk023GmlParent, kBlk023InParentText), "Lager");
  EXPECT_EQ(TextFor(old, kBlk023GmlParent, kBlk023InParentNumber), "B4");
  EXPECT_EQ(TextFor(old, kBlk023Parent, kBlk023InParentText), "");
}

TEST_F(Blk023Test, ClearingKeepsTheItemsOfTheListButNotOfTheOldList) {
  CBlk023& list = TwoPageList();
  ASSERT_TRUE(TypeAll(list, {{1000, "Lägsta värdets princip"}, {1210, "st"}}));
  // Units, amounts and totals go on both pages, while item names and the carried row's label stay.
  // The totals end up empty, not 0,00 as after an emptied quantity.
  list.ClearValues();
  ExpectShown(list, {{1010, "Skruv"}, {1011, "Mutter"}, {Id(1, 1011), "Bricka"}, {Id(1, 1010), "TRANSPORTSUMMA"},
                     {1000, ""}, {1210, ""}, {1110, ""}, {1310, ""}, {1410, ""}, {1510, ""}, {1700, ""},
                     {1610, ""}, {Id(1, 1111), ""}, {Id(1, 1410), ""}, {Id(1, 1610), ""}});
  auto& old = CreateAs<CBlk023Gml>(kBlk023GmlType);
  ASSERT_TRUE(TypeAll(old, {{1000, "LVP"}, {1010, "Skruv"}, {1210, "st"}, {1110, "2"}, {1310, "3"}, {1510, "5"}}));
  old.ClearValues();
  ExpectShown(old, {{1000, ""}, {1010, ""}, {1210, ""}, {1110, ""}, {1410, ""}, {1610, ""}, {1620, ""}});
}

TEST_F(Blk023Test, TheFormsKeepTheirFieldsAndPagesShowPrintAndPassTheLint) {
  ExpectFormsConformAndPassTheLint({kBlk023Type, kBlk023GmlType});
  const struct {
    int type;
    const char* name;
    std::vector<int> filled;
  } pages[] = {{kBlk023Type, "blk023", {1000, 1010, 1110, 1210, 1310, 1410, 1510, 1700, 1600, 1610, 1620, 1630}},
               {kBlk023GmlType, "blk023gml", {1000, 1010, 1110, 1210, 1310, 1410, 1510, 1610, 1620}}};
  for (const auto& p : pages) {
    CBlkData& form = Create(p.type);
    // 1 200 x 1,25 = 1 500 lies above the fair value of 1 400, so every amount column has
    // something to draw.
    ASSERT_TRUE(TypeAll(form, {{1000, "Lägsta värdets princip"}, {1010, "Skruv M8"}, {1110, "1 200"},
                               {1210, "kartong"}, {1310, "1,25"}, {1510, "1 400"}}));
    ExpectPageShowsAndPrints(form, p.name, p.filled, 20);
  }
}

TEST_F(Blk023Test, TheListsComeBackFromTheClosingFileWithTheirPagesAndTotals) {
  // The returned reference is not kept, because the lists are looked up again after the closing is
  // reopened.
  TwoPageList();
  auto& old = CreateAs<CBlk023Gml>(kBlk023GmlType);
  ASSERT_TRUE(TypeAll(old, {{1010, "Skruv"}, {1110, "2"}, {1310, "3"}, {1510, "5"}}));
  ReopenClosing();
  auto* list = dynamic_cast<CBlk023*>(First(kBlk023Type));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetPageCount(), 2);
  // The first page's total is not typed anywhere, so the carried 250 and the final 260 show that
  // amounts and page order both survived.
  ExpectShown(*list, {{1010, "Skruv"}, {1410, "200,00"}, {Id(1, 1011), "Bricka"}, {Id(1, 1410), "250,00"},
                      {Id(1, 1610), "260,00"}, {Id(1, 1630), "210,00"}, {Id(1, 1600), "SUMMA"}});
  ASSERT_NE(dynamic_cast<CBlk023Gml*>(First(kBlk023GmlType)), nullptr);
  ExpectShown(*First(kBlk023GmlType), {{1010, "Skruv"}, {1410, "6,00"}, {1610, "6,00"}, {1620, "5,00"}});
}

}  // namespace
