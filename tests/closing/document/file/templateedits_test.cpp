// The template editor's rules over a statement list: what may be dragged and where it lands, what a drop does,
// which rows may be deleted, rounding rows, the row dialog's checks, duplicate base accounts, the abbreviated
// income statement's texts and rows, the tree's row line, appendix numbers and the undo stack.

#include <string>
#include <vector>

#include "closing/statements/statementintervals.h"
#include "closing/statements/templateedits.h"
#include "tests/closing/document/file/statementclosing.h"
#include "tests/support/statementfixtures.h"

namespace {

constexpr int kEditsTop = kTemplateRowTopHeading, kEditsHead = kTemplateRowHeading, kEditsAcc = kTemplateRowAccount,
              kEditsSum = kTemplateRowSum, kEditsLine = kTemplateRowLine;

class TemplateEditsTest : public StatementClosingTest {
 protected:
  void SetUp() override {
    StatementClosingTest::SetUp();
    FillStatementRows(closing.brTree,
                      {{kEditsTop, 0, "TILLGÅNGAR", "", kSignFilterAll, 1},
                       {kEditsHead, 1, "Anläggningstillgångar", "", kSignFilterAll, 2},
                       {kEditsHead, 2, "Inventarier", "1220..1229", kSignFilterAll, 3},
                       {kEditsAcc, 3, "1220 Inventarier", "", kSignFilterAll, 4},
                       {kEditsHead, 2, "Maskiner", "1210..1219", kSignFilterAll, 5},
                       {kEditsAcc, 3, "1210 Maskiner", "", kSignFilterAll, 6},
                       {kEditsSum, 2, "S:a anläggningstillgångar", "", kSignFilterAll, 7},
                       {kEditsHead, 1, "Kassa och bank", "1910..1919", kSignFilterAll, 8},
                       {kEditsAcc, 2, "1910 Kassa", "", kSignFilterAll, 9},
                       {kEditsLine, 2, "", "", kSignFilterAll, 10},
                       {kEditsTop, 0, "EGET KAPITAL OCH SKULDER", "", kSignFilterAll, 11},
                       {kEditsHead, 1, "Eget kapital", "", kSignFilterAll, 12},
                       {kEditsHead, 2, "Aktiekapital", "2081", kSignFilterAll, 13},
                       {kEditsAcc, 3, "2081 Aktiekapital", "", kSignFilterAll, 14},
                       {kEditsHead, 1, "Skulder", "2440", kSignFilterAll, 15},
                       {kEditsAcc, 2, "2440 Leverantörsskulder", "", kSignFilterAll, 16}},
                      true);
    Row(1)->assetSide = 1;
    for (int number : {1210, 1220, 1910, 2081, 2440}) Account(number, number, 100, 50);
  }
  CBrRrMallNodeInfo* Row(int id) { return closing.brTree.FindRowById(id); }
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (int i = 0; i < closing.brTree.GetRowCount(); ++i) ids.push_back(int(closing.brTree.GetRow(i)->id));
    return ids;
  }
};

TEST(TemplateDragRules, ElectronicK2MovesOnlyAccountsAndK2OnPaperAlsoLinesBlanksAndPageBreaks) {
  const CTemplateRules free{}, electronic{true, false}, paper{false, true};
  const struct {
    int kind;
    bool free, electronic, paper;
  } cases[] = {
      {kTemplateRowTopHeading, true, false, false}, {kTemplateRowHeading, true, false, false},
      {kTemplateRowAccount, true, true, true},      {kTemplateRowSum, true, false, false},
      {kTemplateRowLine, true, false, true},        {kTemplateRowBlank, true, false, true},
      {kTemplateRowPageBreak, true, false, true},
  };
  for (const auto& c : cases) {
    CBrRrMallNodeInfo row;
    row.kind = c.kind;
    EXPECT_EQ(CanDragRow(row, free), c.free) << "kind " << c.kind;
    EXPECT_EQ(CanDragRow(row, electronic), c.electronic) << "kind " << c.kind;
    EXPECT_EQ(CanDragRow(row, paper), c.paper) << "kind " << c.kind;
  }
}

TEST_F(TemplateEditsTest, DropTargetsFollowTheDraggedRowsKind) {
  const struct {
    int dragged, candidate;
    bool allowSame;
    int target;  // 0: none
    bool asChild;
    const char* why;
  } cases[] = {
      {9, 15, false, 0, false, "an asset account onto a liability heading"},
      {9, 16, false, 0, false, "an asset account onto a liability account row"},
      {9, 3, false, 3, false, "an asset account onto another asset heading"},
      {9, 4, false, 3, false, "an account row climbs to its heading"},
      {9, 2, false, 0, false, "a heading with a heading below takes no account"},
      {9, 8, false, 0, false, "the account's own heading"},
      {9, 8, true, 8, false, "its own heading while dragging"},
      {14, 16, false, 15, false, "a liability account onto a liability heading"},
      {5, 8, false, 8, true, "a heading exactly one level up"},
      {5, 9, false, 8, true, "a heading's account row climbs to it"},
      {5, 12, false, 12, true, "a heading one level up on the other side"},
      {5, 3, false, 0, false, "a heading of the same level"},
      {5, 1, false, 0, false, "a heading two levels up"},
      {5, 7, false, 2, true, "a sum row climbs to its heading"},
      {11, 3, false, 1, false, "a section onto a row of another section"},
      {1, 2, false, 0, false, "a section onto its own rows"},
      {10, 7, false, 7, false, "a line onto a sum row"},
      {10, 4, false, 4, false, "a line onto a heading with accounts goes behind them"},
      {10, 4, true, 3, false, "a line's feedback stays on the heading"},
      {7, 3, false, 0, false, "a sum row is no dragged kind"},
      {9, 0, false, 0, false, "below the last row"},
  };
  for (const auto& c : cases) {
    const CDropTarget target =
        GetDropTarget(closing.brTree, *Row(c.dragged), c.candidate ? Row(c.candidate) : nullptr, c.allowSame, true);
    EXPECT_EQ(target.row ? int(target.row->id) : 0, c.target) << c.why;
    if (target.row) {
      EXPECT_EQ(target.asChild, c.asChild) << c.why;
    }
  }
}

TEST_F(TemplateEditsTest, InTheIncomeStatementEveryHeadingIsOnTheSameSide) {
  // The asset-side mark means nothing outside a balance sheet: there an account may go to any heading.
  const CDropTarget target = GetDropTarget(closing.brTree, *Row(9), Row(15), false, false);
  ASSERT_NE(target.row, nullptr);
  EXPECT_EQ(target.row->id, 15u);
}

TEST_F(TemplateEditsTest, DroppingAnAccountMovesItsBaseAccountBetweenIntervals) {
  std::vector<int> changed;
  ASSERT_TRUE(DropRow(closing.brTree, *Row(9), {Row(3), false}, &changed));
  EXPECT_TRUE(IntervalContains(Row(3)->intervals, 1910));
  EXPECT_TRUE(IntervalContains(Row(3)->intervals, 1225)) << Row(3)->intervals.str();
  EXPECT_FALSE(IntervalContains(Row(8)->intervals, 1910));
  EXPECT_TRUE(IntervalContains(Row(8)->intervals, 1911)) << "the rest of the range stays";
  EXPECT_EQ(changed, (std::vector<int>{3, 8}));

  // A heading that already holds the account still takes it from the old heading.
  Row(5)->intervals = "1210..1219,1220";
  ASSERT_TRUE(DropRow(closing.brTree, *Row(4), {Row(5), false}));
  EXPECT_EQ(std::string(Row(5)->intervals), "1210..1219,1220");
  EXPECT_FALSE(IntervalContains(Row(3)->intervals, 1220));

  // Its own heading, or an account without a base account, changes nothing.
  const CString before = Row(15)->intervals;
  EXPECT_FALSE(DropRow(closing.brTree, *Row(16), {Row(15), false}));
  EXPECT_EQ(Row(15)->intervals, before);
  Account(2440, 0, 1, 1);
  EXPECT_FALSE(DropRow(closing.brTree, *Row(16), {Row(8), false}));
  EXPECT_FALSE(IntervalContains(Row(8)->intervals, 2440));
}

TEST_F(TemplateEditsTest, DroppedRowsMoveWithTheirSubtreesAndRefuseTheirOwnSubtree) {
  ASSERT_TRUE(DropRow(closing.brTree, *Row(5), {Row(12), true}));
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 5, 6, 13, 14, 15, 16, 0}));
  EXPECT_EQ(Row(5)->level, 2);
  EXPECT_EQ(Row(6)->level, 3);
  EXPECT_FALSE(DropRow(closing.brTree, *Row(2), {Row(3), true})) << "into its own subtree";
  ASSERT_TRUE(DropRow(closing.brTree, *Row(10), {Row(15), false}));
  EXPECT_EQ(Row(10)->level, 2);
  EXPECT_EQ(closing.brTree.IndexOf(Row(10)), closing.brTree.IndexOf(Row(15)) + 1) << "first child of the target";
  ASSERT_TRUE(DropRow(closing.brTree, *Row(11), {Row(1), false})) << "a section moves one place up";
  EXPECT_EQ(closing.brTree.GetRow(0)->id, 11u);
  ASSERT_TRUE(DropRow(closing.brTree, *Row(11), {Row(1), false})) << "the first section moves one place down";
  EXPECT_EQ(closing.brTree.GetRow(0)->id, 1u);
  EXPECT_EQ(closing.brTree.GetRow(closing.brTree.GetRowCount() - 1)->kind, kTemplateRowEnd);
}

TEST_F(TemplateEditsTest, MoveStepsStayInsideTheParentsBlock) {
  ASSERT_TRUE(MoveRowStep(closing.brTree, *Row(3), true));
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 5, 6, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}));
  ASSERT_TRUE(MoveRowStep(closing.brTree, *Row(3), false));
  EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}));
  EXPECT_FALSE(MoveRowStep(closing.brTree, *Row(3), false)) << "first under its parent";
  EXPECT_FALSE(MoveRowStep(closing.brTree, *Row(15), true)) << "last before the end row";
}

TEST_F(TemplateEditsTest, DeleteRulesRefuseK2HeadingsAndSumsAndSectionsWithRows) {
  const CTemplateRules free{}, paper{false, true};
  const struct {
    int id;
    const CTemplateRules& rules;
    ETemplateDelete verdict;
  } cases[] = {
      {3, paper, ETemplateDelete::kK2Fixed},      {7, paper, ETemplateDelete::kK2Fixed},
      {10, paper, ETemplateDelete::kAllowed},     {3, free, ETemplateDelete::kAllowed},
      {1, free, ETemplateDelete::kHasChildren},   {9, free, ETemplateDelete::kAllowed},
      {0, free, ETemplateDelete::kEndRow},
  };
  for (const auto& c : cases) {
    const CBrRrMallNodeInfo& row = c.id ? *Row(c.id) : *closing.brTree.GetRow(closing.brTree.GetRowCount() - 1);
    EXPECT_EQ(CheckRowDelete(closing.brTree, row, c.rules), c.verdict) << "row " << c.id;
  }
  EXPECT_EQ(std::string(DeleteRefusalText(ETemplateDelete::kHasChildren)),
            "För att radera aktuell rad så måste du först ta bort raderna som ligger under.");
  EXPECT_EQ(std::string(DeleteQuestionText(closing.brTree, *Row(3))), "Ska 'Inventarier' och dess underbilagor tas bort?");
  EXPECT_EQ(std::string(DeleteQuestionText(closing.brTree, *Row(7))), "Ska 'S:a anläggningstillgångar' tas bort?");
  EXPECT_EQ(std::string(DeleteQuestionText(closing.brTree, *Row(10))), "Ska aktuell rad tas bort?");

  // A top-level heading alone can go.
  FillStatementRows(closing.rrTree, {{kEditsTop, 0, "Ensam", "", kSignFilterAll, 40}}, true);
  EXPECT_EQ(CheckRowDelete(closing.rrTree, *closing.rrTree.GetRow(0), free), ETemplateDelete::kAllowed);
}

TEST_F(TemplateEditsTest, DeletingAnAccountRowTakesItOutOfItsParentsIntervalsAndAHeadingGoesWithItsRows) {
  DeleteTemplateRow(closing.brTree, *Row(9));
  EXPECT_FALSE(IntervalContains(Row(8)->intervals, 1910));
  EXPECT_TRUE(IntervalContains(Row(8)->intervals, 1919));
  EXPECT_NE(Row(9), nullptr) << "the row goes when the accounts are placed again";

  GetKontoHanterare().FindAccount(1210)->inStatements = true;
  const CBrRrMallNodeInfo* selected = DeleteTemplateRow(closing.brTree, *Row(5));
  EXPECT_EQ(selected, Row(3)) << "the previous sibling";
  EXPECT_EQ(Row(5), nullptr);
  EXPECT_EQ(Row(6), nullptr);
  EXPECT_FALSE(GetKontoHanterare().FindAccount(1210)->inStatements);
}

TEST_F(TemplateEditsTest, LastYearsRoundingRowNeedsAccountsDirectlyBelow) {
  EXPECT_EQ(SetLastYearRoundingRow(closing.brTree, Row(2), true, closing), ERoundingChoice::kNoAccountsBelow);
  EXPECT_EQ(SetLastYearRoundingRow(closing.brTree, Row(1), true, closing), ERoundingChoice::kNotARow);
  EXPECT_EQ(closing.roundingRowAssetsPrev, -1);
  ASSERT_EQ(SetLastYearRoundingRow(closing.brTree, Row(4), true, closing), ERoundingChoice::kDone)
      << "an account row stands for its heading";
  EXPECT_EQ(closing.roundingRowAssetsPrev, 3);
  EXPECT_EQ(Row(3)->roundingLastYear, 1);
  ASSERT_EQ(SetLastYearRoundingRow(closing.brTree, Row(8), true, closing), ERoundingChoice::kDone);
  EXPECT_EQ(Row(3)->roundingLastYear, 0) << "one row a column";
  ASSERT_EQ(SetLastYearRoundingRow(closing.brTree, Row(15), true, closing), ERoundingChoice::kDone);
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, 15);
  EXPECT_EQ(Row(15)->roundingLastYearLiability, 1);
  EXPECT_EQ(Row(8)->roundingLastYear, 1) << "the other side keeps its row";
  EXPECT_TRUE(HasLastYearRoundingRow(closing, 0));

  Row(3)->roundingThisYear = 1;
  closing.roundingRowAssets = 3;
  EXPECT_TRUE(HasThisYearRoundingRow(closing, true));
  RemoveRoundingRows(closing.brTree, true, true, closing);
  EXPECT_FALSE(HasThisYearRoundingRow(closing, true));
  EXPECT_EQ(Row(3)->roundingThisYear, 0);
  EXPECT_EQ(closing.roundingRowAssetsPrev, 8) << "last year stays";
  RemoveRoundingRows(closing.brTree, true, false, closing);
  EXPECT_EQ(closing.roundingRowAssetsPrev, -1);
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, -1);
  EXPECT_EQ(Row(15)->roundingLastYearLiability, 0);
}

TEST_F(TemplateEditsTest, RoundingChoicesAreStoredUntilALastYearQuestionIsRefused) {
  FillStatementRows(closing.rrTree, {{kEditsTop, 0, "RR", "", kSignFilterAll, 30}, {kEditsHead, 1, "Intäkter", "3010", kSignFilterAll, 31},
                                     {kEditsAcc, 2, "3010 Försäljning", "", kSignFilterAll, 32}},
                    true);
  int chosen[kAvrComboCount] = {3, -1, -1, 15, 31, 31};
  std::vector<std::string> asked;
  const bool stored = StoreRoundingChoices(chosen, closing, closing.brTree, closing.rrTree, [&](const CString& q) {
    asked.push_back(q.str());
    return false;
  });
  EXPECT_FALSE(stored);
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska avrundningsdifferensen för balansräkningens skuldsida föregående år flyttas?"}));
  EXPECT_EQ(closing.roundingRowAssets, 3) << "stored before the question";
  EXPECT_EQ(Row(3)->roundingThisYear, 1);
  EXPECT_EQ(closing.roundingRowLiabilitiesPrev, -1);
  EXPECT_EQ(closing.roundingRowIncome, -1) << "not reached";

  ASSERT_TRUE(StoreRoundingChoices(chosen, closing, closing.brTree, closing.rrTree, [](const CString&) { return true; }));
  EXPECT_EQ(closing.roundingRowIncomePrev, 31);
  EXPECT_EQ(closing.rrTree.FindRowById(31)->roundingLastYear, 1);
  chosen[kAvrAssets] = -1;  // the empty entry clears the mark
  ASSERT_TRUE(StoreRoundingChoices(chosen, closing, closing.brTree, closing.rrTree, nullptr));
  EXPECT_EQ(closing.roundingRowAssets, -1);
  EXPECT_EQ(Row(3)->roundingThisYear, 0);

  std::vector<int> assets;
  for (const CBrRrMallNodeInfo* row : RoundingRowCandidates(closing.brTree, 1)) assets.push_back(int(row->id));
  EXPECT_EQ(assets, (std::vector<int>{3, 5, 8}));
}

TEST_F(TemplateEditsTest, RowDialogChecksPlacementAndHeadingTextsIgnoringCase) {
  const struct {
    bool create;
    int chosen, working;  // 0: none; -1 working: a fresh level-1 row
    bool placed;
  } cases[] = {
      {true, 0, -1, false}, {true, 8, -1, true}, {false, 0, 1, true}, {false, 0, 3, false}, {false, 2, 3, true},
      {false, 0, 0, false},
  };
  CBrRrMallNodeInfo fresh;
  fresh.level = 1;
  for (const auto& c : cases) {
    const CBrRrMallNodeInfo* working = c.working == -1 ? &fresh : c.working ? Row(c.working) : nullptr;
    EXPECT_EQ(HasRowPlacement(c.create, c.chosen ? Row(c.chosen) : nullptr, working), c.placed)
        << c.create << " " << c.chosen << " " << c.working;
  }
  EXPECT_EQ(FindRowWithSameText(closing.brTree, "INVENTARIER"), Row(3));
  EXPECT_EQ(FindRowWithSameText(closing.brTree, "s:a ANLÄGGNINGSTILLGÅNGAR"), Row(7)) << "a sum row's text too";
  EXPECT_EQ(FindRowWithSameText(closing.brTree, "Nytt"), nullptr);
  EXPECT_EQ(FindRowWithSameText(closing.brTree, ""), nullptr);
  EXPECT_EQ(std::string(HeadingExistsText("Kassa", false)),
            "Rubriken 'Kassa' finns redan.\nVälj Urval - Alla i Resultaträkningsmallen för att se vilka rubriker som finns.");
}

TEST_F(TemplateEditsTest, DuplicateAccountsGoItemByItemUntilAnItemCannotBeRead) {
  const struct {
    const char* typed;
    const char* before;
    const char* after;
  } cases[] = {
      {"1225", "1220..1229", "1220..1224,1226..1229"},
      {"1910..1912, 1225", "1220..1229,1910..1919", "1220..1224,1226..1229,1913..1919"},
      {"1910-1919, 1225", "1220..1229,1910..1919", "1220..1229,1910..1919"},
      {"1225, 1910-1919", "1220..1229,1910..1919", "1220..1224,1226..1229,1910..1919"},
      {"1225,,1226", "1220..1229", "1220..1224,1226..1229"},
      {"3000", "1220..1229", "1220..1229"},
  };
  for (const auto& c : cases) {
    CBrRrMallNodeInfo other;
    other.intervals = c.before;
    const bool changed = RemoveDuplicateAccounts(c.typed, other);
    for (int account = 1200; account < 1999; ++account)
      ASSERT_EQ(IntervalContains(other.intervals, account), IntervalContains(c.after, account))
          << c.typed << ": account " << account << " in " << other.intervals.str();
    EXPECT_EQ(changed, std::string(c.before) != c.after) << c.typed;
  }
}

TEST_F(TemplateEditsTest, AbbreviatedIncomeStatementTextsAndRows) {
  for (int number : {3010, 3740, 4010}) Account(number, number, 10, 10);
  FillStatementRows(closing.rrTree,
                    {{kEditsTop, 0, "RESULTATRÄKNING", "", kSignFilterAll, 30},
                     {kEditsHead, 1, "Nettoomsättning", "3000..3799", kSignFilterAll, 31},
                     {kEditsAcc, 2, "3010 Försäljning", "", kSignFilterAll, 32},
                     {kEditsAcc, 2, "3740 Öresavrundning", "", kSignFilterAll, 33},
                     {kEditsHead, 1, "Råvaror", "4000..4999", kSignFilterAll, 34},
                     {kEditsAcc, 2, "4010 Inköp", "", kSignFilterAll, 35}},
                    true);
  const auto lines = [&](const char* intervals, bool accounts) {
    std::vector<std::string> out;
    for (const CString& line : CollectAbbreviatedGroupRows(closing.rrTree, intervals, accounts)) out.push_back(line.str());
    return out;
  };
  EXPECT_EQ(lines("3000-3099", true), (std::vector<std::string>{"Nettoomsättning (3000..3799)", "  3010 Försäljning"}));
  EXPECT_EQ(lines("3000-3799,4010", true),
            (std::vector<std::string>{"Nettoomsättning (3000..3799)", "  3010 Försäljning", "  3740 Öresavrundning",
                                      "Råvaror (4000..4999)", "  4010 Inköp"}));
  EXPECT_EQ(lines("3000-3799,4010", false),
            (std::vector<std::string>{"Nettoomsättning (3000..3799)", "Råvaror (4000..4999)"}));
  EXPECT_TRUE(lines("", true).empty());

  EXPECT_EQ(std::string(JoinGroupCaptions("Brutto\tvinst", "Bruttoförlust")), "Brutto vinst\tBruttoförlust");
  const CString stored = "Bruttovinst\tBruttoförlust";
  EXPECT_EQ(std::string(GetGroupCaption(stored, true, false)), "Bruttovinst");
  EXPECT_EQ(std::string(GetGroupCaption(stored, false, false)), "Bruttoförlust");
  EXPECT_EQ(std::string(GetGroupCaption(stored, true, true)), "Bruttoresultat");
  EXPECT_EQ(std::string(GetGroupCaption(stored, false, true)), "Bruttoresultat");
}

TEST_F(TemplateEditsTest, ASignFilteredNegativeRowShowsNoAmountButItsFilter) {
  CBrRrMallNodeInfo row;
  row.kind = kTemplateRowAccount;
  row.text = "2440 Leverantörsskulder";
  row.signFilter = kSignFilterCredit;
  row.amount = CNum2(CNum(-1500));
  row.amountPrev = CNum2(CNum(200));
  const std::string line = FormatTemplateRowLine(row).str();
  EXPECT_EQ(line, "2440 Leverantörsskulder\t    \t200,00    \tKredit") << "an empty amount column, then last year's";
  row.kind = kTemplateRowHeading;
  row.signFilter = kSignFilterAll;
  row.amount = CNum2(CNum(0));
  EXPECT_EQ(std::string(FormatTemplateRowLine(row)), "2440 Leverantörsskulder\t\t200,00    \t")
      << "a zero heading amount leaves its column empty";
}

TEST(TemplateAppendixNumbers, CountUpPastTakenNames) {
  const std::function<bool(const CString&)> taken = [](const CString& name) {
    return name == "3.2" || name == "3.3" || name == "5";
  };
  const struct {
    const char* prefix;
    int counter;
    const std::function<bool(const CString&)>* names;
    const char* number;
    int after;
  } cases[] = {
      {"3", 1, &taken, "3.4", 4}, {"3", 3, &taken, "3.4", 4}, {"", 4, &taken, "6", 6},
      {"3", 1, nullptr, "2", 2},  {"", 0, &taken, "1", 1},
  };
  for (const auto& c : cases) {
    int counter = c.counter;
    EXPECT_EQ(std::string(MakeUniqueAppendixNumber(c.prefix, counter, c.names)), c.number) << c.prefix << c.counter;
    EXPECT_EQ(counter, c.after);
  }
}

TEST_F(TemplateEditsTest, ThreeEditsAndThreeUndosRestoreTheOpeningState) {
  CTemplateUndoStack undo;
  const CTemplateUndoStack::CUndoResult first = undo.Undo(closing.brTree);
  EXPECT_TRUE(first.unchanged) << "undo right after opening only resets the state";
  EXPECT_FALSE(first.restored);
  EXPECT_EQ(undo.GetDepth(), 1);
  const std::vector<int> opening = Ids();
  const CString openingIntervals = Row(8)->intervals;

  ASSERT_TRUE(DropRow(closing.brTree, *Row(9), {Row(3), false}));
  undo.Push(closing.brTree, 4);
  ASSERT_TRUE(MoveRowStep(closing.brTree, *Row(3), true));
  undo.Push(closing.brTree, 7);
  DeleteTemplateRow(closing.brTree, *Row(12));
  undo.Push(closing.brTree, 9);
  EXPECT_EQ(undo.GetDepth(), 4);

  const int selections[] = {9, 7, 4};
  for (int i = 0; i < 3; ++i) {
    const CTemplateUndoStack::CUndoResult result = undo.Undo(closing.brTree);
    EXPECT_TRUE(result.restored);
    EXPECT_EQ(result.selection, selections[i]) << "undo " << i;
    EXPECT_EQ(result.unchanged, i == 2);
  }
  EXPECT_EQ(Ids(), opening);
  EXPECT_EQ(Row(8)->intervals, openingIntervals);
  EXPECT_EQ(Row(3)->intervals, CString("1220..1229"));
  EXPECT_EQ(undo.GetDepth(), 1);
}

}  // namespace
