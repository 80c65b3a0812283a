// Statement amounts: the sign of each statement, sign filters, zero flags, sums, and the rounded presentation in
// thousands with its rounding differences on the rounding rows.

#include <memory>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"

namespace {

using AmountRowSpec = CStatementIdRowSpec;

// An amount in hundredths of its unit.
long long Hundredths(const CNum& amount) { return amount.GetRaw() / 10000; }

class StatementAmountsTest : public ClosingTest {
 protected:
  // The chart is reached through a global function and outlives the test. Its accounts are removed
  // here so that the next test starts with an empty chart.
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  void SetBalances(const std::vector<std::pair<int, int>>& balances) {
    CKontoHanterare& chart = GetKontoHanterare();
    for (const auto& [number, balance] : balances) {
      CKonto* account = chart.FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CNum2(CNum(balance));
      // Last year is half of this year in whole kronor, so the tests need no second list. Odd
      // balances lose the half: 25 gives 12.
      account->previousYearBalance = CNum2(CNum(balance / 2));
    }
    // Sorted once, after the last account is in.
    chart.SortAccounts();
  }
  CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& list, uint32_t id) { return list.FindRowById(int(id)); }
  CBokfData closing;
};

// Short names for the row tables below. A row is kind, level, id and text, with an optional sign
// filter; a row of kind kEnd at level -1 closes the list.
constexpr int32_t kTop = kTemplateRowTopHeading;
constexpr int32_t kHead = kTemplateRowHeading;
constexpr int32_t kAcc = kTemplateRowAccount;
constexpr int32_t kSum = kTemplateRowSum;
constexpr int32_t kEnd = kTemplateRowEnd;

TEST_F(StatementAmountsTest, AssetsKeepTheLedgerSignEverythingElseIsReversed) {
  // Ledger signs: assets and costs are positive, debts and income negative.
  SetBalances({{1930, 100}, {2440, -100}, {3010, -100}, {5010, 100}});
  FillStatementRows(closing.brTree, {{kTop, 0, 10, "TILLGÅNGAR"}, {kHead, 1, 11, "Kassa"}, {kAcc, 2, 12, "1930 Bank"},
                                  {kSum, 1, 13, "Summa tillgångar"}, {kTop, 0, 20, "SKULDER"},
                                  {kHead, 1, 21, "Skulder"}, {kAcc, 2, 22, "2440 Leverantörer"},
                                  {kSum, 1, 23, "Summa skulder"}, {kEnd, -1, 0, ""}});
  // One mark on the top heading is enough. Rows 11 to 13 below it keep the ledger sign, while the
  // section from row 20 on, without the mark, has its sign reversed.
  Row(closing.brTree, 10)->assetSide = 1;
  FillStatementRows(closing.rrTree, {{kTop, 0, 30, "RESULTAT"}, {kHead, 1, 31, "Intäkter"}, {kAcc, 2, 32, "3010 Försäljning"},
                                  {kHead, 1, 33, "Kostnader"}, {kAcc, 2, 34, "5010 Lokalhyra"}, {kEnd, -1, 0, ""}});
  ASSERT_TRUE(closing.brTree.RecalcAll(0));
  // The income statement is calculated with a flag of its own. The cost of 100 comes out as -100
  // and the income of -100 as 100.
  ASSERT_TRUE(closing.rrTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcIncome));
  const struct {
    CBrRrTreeNodePtrList* list;
    uint32_t id;
    int thisYear;
    int lastYear;
  } cases[] = {
      {&closing.brTree, 12, 100, 50},  {&closing.brTree, 11, 100, 50},  {&closing.brTree, 13, 100, 50},
      {&closing.brTree, 22, 100, 50},  {&closing.brTree, 21, 100, 50},  {&closing.brTree, 23, 100, 50},
      {&closing.rrTree, 32, 100, 50},  {&closing.rrTree, 31, 100, 50},  {&closing.rrTree, 34, -100, -50},
      {&closing.rrTree, 33, -100, -50},
  };
  for (const auto& c : cases) {
    const CBrRrMallNodeInfo* row = Row(*c.list, c.id);
    // Amounts are compared in hundredths, so 100 kronor is 10000.
    EXPECT_EQ(Hundredths(row->amount), c.thisYear * 100LL) << "row " << c.id;
    EXPECT_EQ(Hundredths(row->amountPrev), c.lastYear * 100LL) << "row " << c.id;
  }
  EXPECT_FALSE(CBrRrTreeNodePtrList().RecalcAll(0)) << "an empty list computes nothing";
}

TEST_F(StatementAmountsTest, SignFiltersZeroFlagsAndAHeadingThatShowsItsSum) {
  SetBalances({{1510, 300}, {1511, -40}, {1512, 0}, {1630, 25}});
  FillStatementRows(closing.brTree,
                 {{kTop, 0, 10, "TILLGÅNGAR"},
                  {kHead, 1, 11, "Fordringar"},
                  {kAcc, 2, 12, "1510 Kundfordringar", kSignFilterDebit},
                  {kAcc, 2, 13, "1511 Kreditsaldo", kSignFilterDebit},  // a credit balance under a debit filter
                  {kHead, 1, 14, "Nollkonton"},
                  {kAcc, 2, 15, "1512 Tomt"},
                  {kHead, 1, 16, "Underrubrik"},
                  {kAcc, 2, 17, "1512 Tomt"},
                  {kHead, 1, 18, "Utan egna konton"},
                  {kHead, 2, 19, "Skattekonto"},
                  {kAcc, 3, 20, "1630 Skattekonto"},
                  {kSum, 2, 21, "Summa skattekonto"},
                  {kHead, 1, 22, "Kort"},
                  {kAcc, 2, 23, "15"},  // too short to name an account
                  {kSum, 1, 24, "Summa tillgångar"},
                  {kEnd, -1, 0, ""}});
  // The mark makes the balances keep their sign, so the debit filter meets 300 and -40 as they
  // stand in the ledger.
  Row(closing.brTree, 10)->assetSide = 1;
  Row(closing.brTree, 16)->subHeading = 1;
  ASSERT_TRUE(closing.brTree.RecalcAll(0));
  const struct {
    uint32_t id;
    long long hundredths;
    int zeroFlag;
  } cases[] = {
      {11, 30000, 0},  // 300 only: the credit balance fails the debit filter
      {14, 0, 1},      // its only account is zero
      {16, 0, 0},      // a sub-heading never gets the zero flag
      {18, 2500, 0},   // nothing of its own: shows the sum that closes its child
      {24, 32500, 0},  // the sum leaves out the filtered balance as well
  };
  for (const auto& c : cases) {
    const CBrRrMallNodeInfo* row = Row(closing.brTree, c.id);
    // Row 18 takes 25 from the sum in row 21 and row 24 adds 300 and 25, which gives 325. With the
    // filtered -40 the total would have been 285.
    EXPECT_EQ(Hundredths(row->amount), c.hundredths) << "row " << c.id;
    EXPECT_EQ(row->zeroFlag, c.zeroFlag) << "row " << c.id;
  }
  // No account means no valid amount, which is not the same as an account with a zero balance like
  // row 15.
  EXPECT_FALSE(Row(closing.brTree, 23)->amount.IsValid()) << "a two-letter text names no account";

  const CBrRrMallNodeInfo* debit = Row(closing.brTree, 12);
  const struct {
    int32_t filter;
    int amount;
    // The debit filter asks for more than zero, so a zero amount is left out. A filter value
    // outside the known ones lets nothing of the tested 5 through.
    bool included;
  } filters[] = {{kSignFilterAll, -5, true},    {kSignFilterDebit, 5, true},  {kSignFilterDebit, 0, false},
                 {kSignFilterDebit, -5, false}, {kSignFilterCredit, -5, true}, {kSignFilterCredit, 5, false},
                 {7, 5, false}};
  for (const auto& f : filters) {
    // Changes the very row that the pointer reads, so the next call sees the new filter.
    Row(closing.brTree, 12)->signFilter = f.filter;
    EXPECT_EQ(closing.brTree.IsAmountIncluded(debit, true, true, CNum(f.amount), CNum(0)), f.included)
        << "filter " << f.filter << " amount " << f.amount;
  }
  // The loop left filter 7 on the row, which refuses 5 just above. With the test switched off by
  // the second argument the same amount is included.
  EXPECT_TRUE(closing.brTree.IsAmountIncluded(debit, false, true, CNum(5), CNum(0))) << "no test asked for";
}

// Thousands, one asset and one liability rounding row: two asset headings of 1 400 kronor show 1 and 1, the asset
// total of 2 800 must show 3, so the asset rounding row takes the difference of 0.80 once and every asset sum that
// passes it takes it too.
TEST_F(StatementAmountsTest, ThousandsPlaceTheRoundingDifferenceOnTheRoundingRowOnce) {
  SetBalances({{1510, 1400}, {1930, 1400}, {2081, -2800}});
  closing.amountUnit = kAmountUnitThousands;
  FillStatementRows(closing.brTree, {{kTop, 0, 10, "TILLGÅNGAR"},  {kHead, 1, 11, "Fordringar"},
                                  {kAcc, 2, 12, "1510 Kunder"},  {kHead, 1, 13, "Kassa och bank"},
                                  {kAcc, 2, 14, "1930 Bank"},    {kSum, 1, 15, "Summa tillgångar"},
                                  {kSum, 1, 16, "Summa tillgångar igen"},  // a second sum passing the rounding row
                                  {kTop, 0, 20, "EGET KAPITAL"}, {kHead, 1, 21, "Aktiekapital"},
                                  {kAcc, 2, 22, "2081 Aktiekapital"}, {kSum, 1, 23, "Summa eget kapital"},
                                  {kEnd, -1, 0, ""}});
  Row(closing.brTree, 10)->assetSide = 1;
  // Each side needs a rounding row of its own: the asset side has row 13, the liability side row
  // 21 with a separate field.
  Row(closing.brTree, 13)->roundingThisYear = 1;
  Row(closing.brTree, 21)->roundingThisYearLiability = 1;
  // The marks have to be set before this call, since the differences are placed during the
  // calculation.
  ASSERT_TRUE(closing.brTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded | 2));
  const struct {
    uint32_t id;
    long long hundredths;
  } cases[] = {{11, 100}, {13, 180}, {15, 280}, {16, 280}, {21, 280}, {23, 280}};
  // Row 13 is 1 plus 0.80, so 1.80, and shows as 2. Rows 15 and 16 are both 2.80 and show as 3;
  // had the second sum added the difference again, it would be 3.60.
  for (const auto& c : cases) EXPECT_EQ(Hundredths(Row(closing.brTree, c.id)->amount), c.hundredths) << c.id;
  // The side differences are static and hold what the last calculation left, so they are read
  // right after it.
  EXPECT_EQ(Hundredths(CBrRrTreeNodePtrList::GetSideDifference(true, true)), 80);
  // On this side 2 800 is rounded to 3, which is 0.20 too much, so row 21 becomes 2.80.
  EXPECT_EQ(Hundredths(CBrRrTreeNodePtrList::GetSideDifference(false, true)), -20);

  CNum2 totals[CBrRrTreeNodePtrList::kRoundingTotalCount];
  // The totals mix two units: the unrounded ones are in kronor, 2 800, while the rounded ones and
  // the differences are in thousands, 2 and 0.80.
  closing.brTree.GetRoundingTotals(totals);
  const struct {
    int index;
    long long hundredths;
  } kept[] = {{CBrRrTreeNodePtrList::kAssetUnrounded, 280000}, {CBrRrTreeNodePtrList::kAssetRounded, 200},
              {CBrRrTreeNodePtrList::kAssetDifference, 80},     {CBrRrTreeNodePtrList::kLiabilityUnrounded, 280000},
              {CBrRrTreeNodePtrList::kLiabilityRounded, 300},   {CBrRrTreeNodePtrList::kLiabilityDifference, -20}};
  for (const auto& k : kept) EXPECT_EQ(Hundredths(totals[k.index]), k.hundredths) << "total " << k.index;
  // The unit is still thousands. It is the missing flag that keeps the amounts in kronor, and row
  // 13 has nothing left of the earlier 0.80.
  ASSERT_TRUE(closing.brTree.RecalcAll(0));
  EXPECT_EQ(Hundredths(Row(closing.brTree, 15)->amount), 280000) << "in kronor nothing is rounded";
  EXPECT_EQ(Hundredths(Row(closing.brTree, 13)->amount), 140000);
}

TEST_F(StatementAmountsTest, OnlyTwoTopLevelSectionsHaveAStatementDifference) {
  // 700 rounds up to a whole thousand twice, while the 1 400 it balances rounds down to one. That
  // gives 1 against 2.
  SetBalances({{1510, 1400}, {2081, -700}, {2440, -700}});
  closing.amountUnit = kAmountUnitThousands;
  const std::vector<AmountRowSpec> twoSections = {
      {kTop, 0, 10, "TILLGÅNGAR"}, {kHead, 1, 11, "Fordringar"}, {kAcc, 2, 12, "1510 Kunder"},
      {kTop, 0, 20, "SKULDER"},    {kHead, 1, 21, "Eget kapital"}, {kAcc, 2, 22, "2081 Aktiekapital"},
      {kHead, 1, 23, "Skulder"},   {kAcc, 2, 24, "2440 Leverantörer"}, {kEnd, -1, 0, ""}};
  FillStatementRows(closing.brTree, twoSections);
  Row(closing.brTree, 10)->assetSide = 1;
  Row(closing.brTree, 21)->roundingThisYearLiability = 1;
  ASSERT_TRUE(closing.brTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded));
  // Assets show 1, equity and liabilities 1 each: the liability side's rounding row takes one thousand off.
  EXPECT_EQ(Hundredths(CBrRrTreeNodePtrList::GetStatementDifference(true)), -100);

  std::vector<AmountRowSpec> threeSections = twoSections;
  // Inserted before the last element, so that the end row stays last.
  threeSections.insert(threeSections.end() - 1, {{kTop, 0, 30, "ÖVRIGT"}, {kHead, 1, 31, "Annat"}});
  FillStatementRows(closing.brTree, threeSections);
  // The list was filled anew, so the marks from the first half have to be set again.
  Row(closing.brTree, 10)->assetSide = 1;
  Row(closing.brTree, 21)->roundingThisYearLiability = 1;
  ASSERT_TRUE(closing.brTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcRounded));
  // With a third top heading the two sides can no longer be set against each other. The result is
  // null, not the -100 left from the calculation before.
  EXPECT_TRUE(CBrRrTreeNodePtrList::GetStatementDifference(true).IsNull());
}

TEST_F(StatementAmountsTest, TheIncomeStatementDifferenceStopsAtTheYearsResult) {
  // 1 400 in income less 600 in costs leaves 800, which is booked on account 8999.
  SetBalances({{3010, -1400}, {5010, 600}, {8999, 800}});
  closing.amountUnit = kAmountUnitThousands;
  FillStatementRows(closing.rrTree, {{kTop, 0, 30, "RESULTAT"},     {kHead, 1, 31, "Intäkter"},
                                  {kAcc, 2, 32, "3010 Försäljning"}, {kHead, 1, 33, "Kostnader"},
                                  {kAcc, 2, 34, "5010 Lokalhyra"},   {kHead, 1, 35, "Årets resultat"},
                                  {kAcc, 2, 36, "8999 Årets resultat"}, {kEnd, -1, 0, ""}});
  // Marks this year's rounding row and no row for last year, which is what the two flags below
  // report.
  Row(closing.rrTree, 35)->roundingThisYear = 1;
  CNum2 now, prev;
  bool nowRow = false, prevRow = false;
  ASSERT_TRUE(closing.rrTree.ComputeIncomeRoundingDifference(now, prev, nowRow, prevRow));
  // The headings before the result round to 1 and -1, together 0, while the result of 0.8 rounds
  // to 1. The difference is 1 thousand. The result row itself is not part of that sum.
  EXPECT_EQ(Hundredths(now), 100) << "0.8 shows as 1, the headings as 1 and -1";
  EXPECT_TRUE(nowRow);
  EXPECT_FALSE(prevRow);
  ASSERT_TRUE(closing.rrTree.RecalcAll(CBrRrTreeNodePtrList::kRecalcIncome | CBrRrTreeNodePtrList::kRecalcRounded));
  EXPECT_EQ(Hundredths(Row(closing.rrTree, 35)->amount), 100) << "the result heading with its sign turned back";

  FillStatementRows(closing.rrTree, {{kTop, 0, 30, "RESULTAT"}, {kHead, 1, 31, "Intäkter"},
                                  {kAcc, 2, 32, "3010 Försäljning"}, {kEnd, -1, 0, ""}});
  // Without a row for the year's result there is nothing to compare with. The call returns false
  // and also clears the 1 thousand that the first call left in the variable.
  EXPECT_FALSE(closing.rrTree.ComputeIncomeRoundingDifference(now, prev, nowRow, prevRow));
  EXPECT_TRUE(now.IsNull());
}

TEST_F(StatementAmountsTest, YearResultAccountsAndTheLiabilityTotal) {
  CKontoHanterare& chart = GetKontoHanterare();
  // The number lies outside 8990-8999, but the base account is 8999, and that is enough to count
  // as the year's result.
  chart.FindOrAddAccount(8910)->baseAccount = 8999;
  chart.FindOrAddAccount(3010)->baseAccount = 3010;
  chart.SortAccounts();
  const struct {
    int number;
    bool yearResult;
  } cases[] = {{8990, true}, {8999, true}, {8989, false}, {9000, false}, {8910, true}, {3010, false}};
  // 8990, 8999, 8989 and 9000 are not in the chart, so they are judged by number alone; both ends
  // of the range belong to it.
  for (const auto& c : cases) EXPECT_EQ(CBrRrTreeNodePtrList::IsYearResultAccount(c.number), c.yearResult) << c.number;
  // The number is taken from the front of the row's text.
  EXPECT_TRUE(CBrRrTreeNodePtrList::IsYearResultAccountText("8999 Årets resultat"));

  FillStatementRows(closing.brTree, {{kTop, 0, 10, "TILLGÅNGAR"}, {kHead, 1, 11, "Kassa"}, {kSum, 1, 12, "Summa"},
                                  {kTop, 0, 20, "EGET KAPITAL OCH SKULDER"}, {kHead, 1, 21, "Eget kapital"},
                                  {kSum, 2, 22, "Delsumma"}, {kSum, 1, 23, "Summa eget kapital"},
                                  {kSum, 1, 24, "Summa eget kapital och skulder"}, {kEnd, -1, 0, ""}});
  // Separates the two sides: the walk for the liability total starts after the marked section.
  Row(closing.brTree, 10)->assetSide = 1;
  ASSERT_NE(closing.brTree.FindLiabilityTotalRow(), nullptr);
  // Row 22 is a sum too, but at level 2, and row 23 is followed by a later one at level 1.
  EXPECT_EQ(closing.brTree.FindLiabilityTotalRow()->id, 24u) << "the last level-1 sum of the liability side";
  EXPECT_EQ(closing.brTree.FindAssetTotalRow()->id, 12u);
  // Row 22 lies before the wanted total, so the walk breaks off without an answer instead of
  // returning a sum found on the way.
  Row(closing.brTree, 22)->assetSide = 1;
  EXPECT_EQ(closing.brTree.FindLiabilityTotalRow(), nullptr) << "an asset-side mark ends the walk";
}

TEST_F(StatementAmountsTest, AnAccountFindsItsHeadingAndItsRows) {
  FillStatementRows(closing.brTree, {{kTop, 0, 10, "TILLGÅNGAR"}, {kHead, 1, 11, "Fordringar"}, {kAcc, 2, 12, "1510 Kunder"},
                                  {kAcc, 2, 13, "1510 Kunder", kSignFilterCredit}, {kHead, 1, 14, "Kassa"},
                                  {kHead, 1, 15, "Bank"}, {kSum, 1, 16, "Summa"}, {kEnd, -1, 0, ""}});
  Row(closing.brTree, 11)->intervals = "1510..1599";
  Row(closing.brTree, 15)->intervals = "1900..1999";
  // The same account is named in the interval of row 11, so a search that looked at sums as well
  // could stop at the wrong row.
  Row(closing.brTree, 16)->intervals = "1510";  // not a heading
  FillStatementRows(closing.rrTree, {{kTop, 0, 30, "RESULTAT"}, {kHead, 1, 31, "Intäkter"}, {kAcc, 2, 32, "301010 Sub"},
                                  {kEnd, -1, 0, ""}});
  Row(closing.rrTree, 31)->intervals = "3000..3799";
  const struct {
    uint32_t startId;  // 0: from the head
    int baseAccount;
    uint32_t foundId;  // 0: none
  } cases[] = {{0, 1510, 11}, {0, 1930, 15}, {14, 1510, 11}, {15, 1599, 11}, {0, 0, 0}, {0, 2440, 0}};
  for (const auto& c : cases) {
    const CBrRrMallNodeInfo* start = c.startId ? Row(closing.brTree, c.startId) : nullptr;
    // A start below the wanted row does not hide it: from row 14 account 1510 still gives row 11,
    // which stands above. Account 2440 lies in no interval and gives none.
    const CBrRrMallNodeInfo* found = CBrRrTreeNodePtrList::FindRowForAccount(closing.brTree, start, c.baseAccount);
    EXPECT_EQ(found ? found->id : 0u, c.foundId) << "account " << c.baseAccount << " from " << c.startId;
  }
  CString text, intervals;
  // No list is passed, so both statements are searched. Text and intervals come from the heading,
  // not from the account row beneath it.
  ASSERT_TRUE(CBrRrTreeNodePtrList::GetRowForAccountText("3010", text, intervals));
  EXPECT_STREQ(text, "Intäkter") << "the income statement after the balance sheet";
  EXPECT_STREQ(intervals, "3000..3799");
  // With a list given, the search stays inside it, and the balance sheet has no interval for 3010.
  EXPECT_FALSE(CBrRrTreeNodePtrList::GetRowForAccount(3010, text, intervals, &closing.brTree));
  EXPECT_FALSE(CBrRrTreeNodePtrList::GetRowForAccountText("", text, intervals));

  const struct {
    int account;
    bool credit;
    uint32_t foundId;
  } nodes[] = {{1510, false, 12}, {1510, true, 13}, {301010, false, 32}, {301010, true, 0}, {1930, false, 0}};
  for (const auto& n : nodes) {
    // This search goes by account rows, not intervals: 1930 lies in the interval of row 15 but has
    // no row and gives none. The flag picks the row with the credit filter, 13 instead of 12. Row
    // 32 has no such filter, so 301010 is found without the flag and not with it.
    const CBrRrMallNodeInfo* found = CBrRrTreeNodePtrList::FindAccountNode(n.account, n.credit);
    EXPECT_EQ(found ? found->id : 0u, n.foundId) << n.account << (n.credit ? " credit" : "");
  }
}

}  // namespace
