// The fixed-row family on the bench: the members' catalog rows and their conformance, the answers of every member
// (total, proposal, check, what a new closing keeps), the band lists, the buttons, the row groups, the standard
// proposal over several appendices of one account, and a form without an account.

#include <functional>
#include <string_view>

#include "closing/appendices/fixedrows/bankforms.h"
#include "closing/appendices/fixedrows/fixedrows.h"
#include "closing/forms/engine/printwithoutsignature.h"
#include "tests/closing/appendices/fixedrows/fixedrowbench.h"

namespace {

// Checks what the fixed-row family has in common, driven by the member table and by lists of type
// numbers. A form's total is set against the ledger balance of its account, and the difference
// becomes the proposed entry and the finding, unless the member's kind leaves one out. The bench
// gives 1930 a balance of 500, which the expected proposals start from. Further tests cover the
// hidden bands, the buttons and the row groups.
class FixedRowsTest : public FixedRowBench {};

TEST_F(FixedRowsTest, EveryMemberHasItsCatalogRowAndTheBuiltOnesPassTheConformance) {
  // The loop below accepts a table of any length, so the fixed count is what makes an added or
  // dropped member show up.
  EXPECT_EQ(std::size(kFixedRowMembers), 26u);
  for (const CFixedRowMember& member : kFixedRowMembers) {
    SCOPED_TRACE(member.code);
    const BlkFormInfo* info = GetFormInfo(member.type);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->formCode.str(), member.code);
    EXPECT_STREQ(info->className, member.className);
    // The page list is three pages closed by -1, so the comparison takes four entries to include
    // the end mark.
    EXPECT_EQ(std::vector<int>(info->pageList, info->pageList + 4),
              (std::vector<int>{kFixedRowHeaderPage, member.bodyPage, kFixedRowFooterPage, -1}));
    EXPECT_EQ(info->focusField, kFixedRowFocusField);
    EXPECT_EQ(info->singleInstance, 0);
    if (member.kind == EFixedRowKind::kHandPlaced) continue;  // built beside this room
    ASSERT_NE(info->runtimeClass, nullptr);
    EXPECT_STREQ(info->runtimeClass->m_lpszClassName, member.className);
    EXPECT_TRUE(info->runtimeClass->IsDerivedFrom(RUNTIME_CLASS(CFixedRowForm)));
    ExpectFormConformance(member.type);
  }
}

// Every member on the account 1930 (ledger 500.00) with a few values typed: its total, its proposal, its findings
// and what a new closing leaves of what was typed.
TEST_F(FixedRowsTest, EachMemberAnswersTotalProposalCheckAndClearingAsItsKindSays) {
  AddAccount(1510, "Kundfordringar", "0");
  AddAccount(6351, "Befarade förluster", "0");
  struct Case {
    int type;
    std::vector<std::pair<int, const char*>> typed;
    const char* total;
    std::vector<std::string> proposal;
    std::vector<std::string> findings;
    std::vector<std::pair<int, const char*>> afterClearing;
  };
  const std::string diff = "21|B";
  // The proposal is total minus ledger: 120 - 500 = -380 goes to the credit side, 700 - 500 = 200
  // to the debit side. Type 12 adds VAT first, 1 250 - 500 = 750, and proposes without a finding.
  // The empty total of type 48 counts as 0 and gives -500. Type 13 moves its 800 between its own
  // two accounts, and types 54, 23, 27, 38 and 56 propose nothing.
  const Case cases[] = {
      {4, {{1000, "SEB"}, {1200, "120"}, {1300, "100"}}, "120.00", {"1930 K -380.00"}, {diff + "4 . Differens 380,00|0"},
       {{1000, "SEB"}, {1200, ""}, {1300, ""}, {1040, ""}}},
      {5, {{1000, "Volvo B"}, {1100, "10"}, {1300, "12,34"}, {1500, "700"}}, "700.00", {"1930 D 200.00"},
       {diff + "5 . Differens 200,00|0"}, {{1000, "Volvo B"}, {1100, ""}, {1400, ""}, {1500, ""}, {1060, ""}}},
      {6, {{1000, "Obligation"}, {1400, "300"}}, "300.00", {"1930 K -200.00"}, {diff + "6 . Differens 200,00|0"},
       {{1000, ""}, {1400, ""}, {1050, ""}}},
      {12, {{1000, "Kund AB"}, {1100, "2011-12-01"}, {1200, "1000"}}, "1250.00", {"1930 D 750.00"}, {},
       {{1000, ""}, {1100, ""}, {1200, ""}, {1520, ""}}},
      {13, {{500, "1510"}, {550, "6351"}, {1000, "Kund AB"}, {1800, "800"}}, "0.00", {"1510 K 800.00", "6351 D 800.00"},
       {diff + "13 . Differens 800,00|0"}, {{500, "1510"}, {550, "6351"}, {1000, ""}, {1800, ""}, {1920, ""}}},
      {39, {{1000, "Bank AB"}, {1380, "50000"}}, "50000.00", {"1930 D 49500.00"},
       {diff + "39 . Differens 49 500,00|0"}, {{1000, "Bank AB"}, {1380, ""}, {1497, ""}}},
      {48, {{1000, "Underbilaga"}, {1200, "999"}}, "empty", {"1930 K -500.00"}, {}, {{1000, "Underbilaga"}, {1200, "999,00"}}},
      {18, {{1010, "100"}, {1020, "F12"}}, "100.00", {"1930 K -400.00"}, {diff + "18 . Differens 400,00|0"},
       {{1000, "500,00"}, {1010, ""}, {1020, ""}, {1220, "0,00"}, {1230, "500,00"}}},
      {19, {{1010, "100"}, {1020, "12"}}, "100.00", {"1930 K -400.00"}, {diff + "19 . Differens 400,00|0"},
       {{1000, "500,00"}, {1010, ""}, {1020, ""}, {1220, "0,00"}, {1230, "500,00"}}},
      {54, {{1000, "Fri text"}}, "0.00", {}, {}, {{1000, "Fri text"}}},
      {23, {{1100, "Hyra"}, {1800, "777"}}, "0.00", {}, {}, {{1100, "Hyra"}, {1800, "777,00"}}},
      {27, {{1400, "300"}, {1500, "300"}}, "0.00", {}, {}, {{1400, "300,00"}, {1500, "300,00"}}},
      {38, {{1200, "1000"}}, "0.00", {}, {}, {{1200, "1 000,00"}, {1300, ""}}},
      {56, {{900, "Rubrik"}, {1100, "5"}, {1900, "5"}}, "0.00", {}, {}, {{900, "Rubrik"}, {1900, "5,00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    auto& form = CreateOn(c.type);
    ASSERT_TRUE(TypeAll(form, c.typed));
    EXPECT_EQ(TotalText(form), c.total);
    EXPECT_EQ(ProposalRows(form), c.proposal);
    EXPECT_EQ(ClosingCheckRows(), c.findings);
    // Clearing comes last, since it empties the amounts the answers rest on. What stays depends on
    // the member: type 4 keeps the name in 1000, type 6 loses it, and types 18 and 19 fetch the
    // ledger's 500 again, which makes it all difference.
    form.ClearValues();
    ExpectShown(form, c.afterClearing);
    // Forms left behind on 1930 would add their totals to the next case's proposal and their
    // findings to its check.
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
  }
}

TEST_F(FixedRowsTest, TheBandListHidesBand101AndTheFooterSwitchDropsTheSignatureLines) {
  EXPECT_EQ(std::vector<int>(std::begin(kFixedRowBands), std::end(kFixedRowBands)),
            (std::vector<int>{255, 101, 255, 255}));
  auto& form = CreateOn(55, nullptr);
  const auto firstFour = [](const int* bands) { return std::vector<int>(bands, bands + 4); };
  // A band list runs to its 255, and further lists can follow in the same array, so a reader must
  // step past that mark to reach the next one.
  const auto firstList = [](const int* bands) {
    std::vector<int> list;
    for (; *bands != 255; ++bands) list.push_back(*bands);
    return list;
  };
  SetPrintWithoutSignature(false);
  EXPECT_EQ(firstFour(form.GetCollapsedBands(0)), firstFour(kFixedRowBands));
  EXPECT_EQ(firstFour(form.GetCollapsedBands(1)), firstFour(kFixedRowBands));
  EXPECT_EQ(firstFour(form.GetCollapsedBandsFor(0, 0)), firstFour(kFixedRowBands)) << "the screen";
  SetPrintWithoutSignature(true);
  EXPECT_EQ(firstFour(form.GetCollapsedBands(0)), firstFour(kFixedRowBands)) << "the screen keeps its footer";
  EXPECT_EQ(firstList(form.GetCollapsedBands(1)), std::vector<int>{kFooterBand});
  // A print job of the form window: the status box goes as on every appendix, band 101 as on the screen, and the
  // footer while the switch is on.
  const int* job = form.GetCollapsedBandsFor(1, 1);
  EXPECT_EQ(firstList(job), (std::vector<int>{kStatusBand, kFooterBand}));
  // The first list is two bands and its 255, so the second starts at offset 3. With the switch off
  // the footer entry is gone and the second starts at offset 2.
  EXPECT_EQ(firstList(job + 3), (std::vector<int>{kStatusBand, 101, kFooterBand}));
  // Off again for the last check, and so that the setting does not follow into other tests.
  SetPrintWithoutSignature(false);
  EXPECT_EQ(firstList(form.GetCollapsedBandsFor(1, 1) + 2), (std::vector<int>{kStatusBand, 101}));
}

TEST_F(FixedRowsTest, Button11OpensTheNewPageDialogAndEveryButtonIsHandled) {
  auto& form = CreateOn(4, nullptr);
  EXPECT_EQ(form.OnButton(11), 1) << "no dialog installed yet";
  int opened = 0;
  SetFixedRowNewPageDialog([&opened] { ++opened; });
  EXPECT_EQ(form.OnButton(11), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(form.OnButton(300), 1) << "a single-page form refuses the page";
  EXPECT_EQ(form.GetPageCount(), 1);
  // An unknown number is answered as handled but opens nothing, so the count stays at 1.
  EXPECT_EQ(form.OnButton(4711), 1);
  EXPECT_EQ(opened, 1);
  // The installed callback holds a reference to the local counter, so it must be taken out before
  // that counter goes out of scope.
  SetFixedRowNewPageDialog({});
}

TEST_F(FixedRowsTest, OnlyTheMembersWithARowGroupOfferRowMoves) {
  struct Group {
    int type;
    std::vector<int32_t> table;  // empty: none
  };
  // Three numbers describe a group: first field, last field and number of columns. {1000, 1334, 4}
  // is the columns 1000 to 1300 with 1334 - 1300 + 1 = 35 rows.
  const Group groups[] = {
      {4, {1000, 1334, 4}},  {5, {1000, 1534, 6}},  {6, {1000, 1434, 5}}, {12, {1000, 1434, 5}},
      {13, {1000, 2029, 7}}, {39, {1000, 1478, 6}}, {19, {900, 1133, 3}}, {18, {}},
      {38, {}},              {52, {}},              {57, {}},
  };
  for (const Group& group : groups) {
    SCOPED_TRACE("type " + std::to_string(group.type));
    const int32_t* table = Create(group.type).GetRowTables();
    if (group.table.empty()) {
      EXPECT_EQ(table, nullptr);
      continue;
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::vector<int32_t>(table, table + 3), group.table);
    // No field is reported as changed after a move: the form sums again itself, and the table ends.
    EXPECT_EQ(std::vector<int32_t>(table + 3, table + 7), (std::vector<int32_t>{0, 0, 0, 0}));
  }
}

TEST_F(FixedRowsTest, CtrlInsInTheBankBalancesMovesTheRowsDownAndSumsTheBookedAmountsAgain) {
  auto& form = CreateOn<CBlk003>(4);
  // The last row, 1334, is left empty because an insert pushes the bottom row off the table, and
  // an amount there would change the sum.
  ASSERT_TRUE(TypeAll(form, {{1000, "SEB"}, {1300, "100"}, {1001, "Nordea"}, {1301, "50"}, {1334, ""}}));
  MoveRows(form, 0, false, {1000, 1100, 1200, 1300});
  ExpectShown(form, {{1000, ""}, {1300, ""}, {1001, "SEB"}, {1301, "100,00"}, {1002, "Nordea"}, {1302, "50,00"},
                     {1040, "150,00"}});
  EXPECT_TRUE(form.IsModified());
  // SEB now stands in row 1, so deleting that row leaves Nordea's 50 as the whole sum.
  MoveRows(form, 1, true, {1000, 1100, 1200, 1300});
  ExpectShown(form, {{1001, "Nordea"}, {1301, "50,00"}, {1040, "50,00"}});
}

TEST_F(FixedRowsTest, TwoAppendicesOfOneAccountProposeTheSameLineFromBothTotals) {
  auto& bank = CreateOn(4);
  auto& shares = CreateOn(5);
  ASSERT_TRUE(TypeAll(bank, {{1200, "300"}}));
  ASSERT_TRUE(TypeAll(shares, {{1500, "400"}}));
  // Both forms lie on 1930, so their totals are added before the ledger is taken off: 300 + 400 -
  // 500 = 200. Either form gives the whole line, not a share of it.
  EXPECT_EQ(ProposalRows(bank), std::vector<std::string>{"1930 D 200.00"});
  EXPECT_EQ(ProposalRows(shares), std::vector<std::string>{"1930 D 200.00"});
}

TEST_F(FixedRowsTest, AFormWithoutAnAccountOrWithOneNotInTheChartProposesNothingAndReportsTheAccount) {
  for (const char* account : {"", "1234"}) {
    SCOPED_TRACE(std::string("account '") + account + "'");
    // CreateOn is passed over because it types the account and expects that to succeed, which does
    // not fit an account outside the chart.
    auto& form = CreateAs<CFixedRowForm>(4);
    PutInTree(form, "B1");
    if (*account) form.SetFieldText(kFieldAccount, account, 1);  // stored as read from a file, unchecked
    ASSERT_TRUE(TypeAll(form, {{1200, "300"}}));
    EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
    // The missing account takes the place of the difference: the finding names field 60, and the
    // typed 300 is not reported against any balance.
    EXPECT_EQ(ClosingCheckRows(), std::vector<std::string>{"23|B1 |60"});
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
  }
}

}  // namespace
