// The balance sheet's sides and rounding, and the year's result booked: a small chart in whole kronor and öre under
// a balance sheet of two sides.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/checks/ccheck.h"
#include "closing/checks/statementchecks.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "closing/statements/statementtemplates.h"
#include "tests/closing/checks/checkamounts.h"
#include "tests/support/closingfixture.h"
#include "tests/support/statementfixtures.h"

namespace {

class StatementBalancesTest : public ClosingTest {
 protected:
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  static void SetBalances(const std::vector<std::tuple<int, int64_t, int64_t>>& accounts) {
    GetKontoHanterare().DeleteAllAccounts();
    for (const auto& [number, ore, previousOre] : accounts) {
      CKonto* account = GetKontoHanterare().FindOrAddAccount(number);
      account->baseAccount = number;
      account->bookedBalance = CheckOre(ore);
      account->previousYearBalance = CheckOre(previousOre);
    }
    GetKontoHanterare().SortAccounts();
  }
  static std::vector<int32_t> Ids(const CCheckList& list) {
    std::vector<int32_t> ids;
    for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetAt(i)->id);
    return ids;
  }

  CBokfData closing;
};

}  // namespace

TEST_F(StatementBalancesTest, UnequalSidesAndUnplacedRoundingAreFound) {
  const struct {
    const char* name;
    std::vector<std::tuple<int, int64_t, int64_t>> accounts;
    std::vector<int32_t> ids;
  } cases[] = {
      {"in balance", {{1930, 10000000, 50000}, {2440, -10000000, -50000}}, {}},
      {"100 000 against 99 999,50", {{1930, 10000000, 0}, {2440, -9999950, 0}}, {25}},
      // A difference of whole kronor is a rounding difference as well, which no row takes.
      {"last year", {{1930, 10000000, 50000}, {2440, -10000000, -40000}}, {26, 27}},
      // 100,40 and 100,40 round to 200 on the asset side, 200,80 to 201 on the other.
      {"rounding without a row", {{1910, 10040, 0}, {1930, 10040, 0}, {2440, -20080, 0}}, {27}},
  };
  for (const auto& c : cases) {
    FillStatementRows(closing.brTree,
                      {{kTemplateRowTopHeading, 0, "TILLGÅNGAR", "", 0, 10},
                       {kTemplateRowHeading, 1, "Kassa", "1900..1919", 0, 11},
                       {kTemplateRowHeading, 1, "Bank", "1920..1999", 0, 12},
                       {kTemplateRowSum, 1, "SUMMA TILLGÅNGAR", "", 0, 13},
                       {kTemplateRowTopHeading, 0, "SKULDER", "", 0, 20},
                       {kTemplateRowHeading, 1, "Skulder", "2000..2999", 0, 21},
                       {kTemplateRowSum, 1, "SUMMA SKULDER", "", 0, 22}},
                      true);
    closing.brTree.GetRow(0)->assetSide = 1;
    SetBalances(c.accounts);
    RebuildTemplateAccounts();
    CCheckList list;
    EXPECT_TRUE(CheckBalanceSheetBalances(list, true, false));
    EXPECT_EQ(Ids(list), c.ids) << c.name;
  }
}

TEST_F(StatementBalancesTest, AnIncomeRoundingDifferenceNeedsItsRow) {
  FillStatementRows(closing.rrTree,
                    {{kTemplateRowTopHeading, 0, "RESULTAT", "", 0, 30},
                     {kTemplateRowHeading, 1, "Försäljning", "3000..3499", 0, 31},
                     {kTemplateRowHeading, 1, "Övriga intäkter", "3500..3999", 0, 32},
                     {kTemplateRowHeading, 1, "Årets resultat", "8990..8999", 0, 33}},
                    true);
  // 100,40 and 100,40 round to 200, their sum 200,80 to 201.
  SetBalances({{3010, -10040, 0}, {3510, -10040, 0}, {8999, 20080, 0}});
  RebuildTemplateAccounts();
  const struct {
    int roundingRow;
    std::vector<int32_t> ids;
  } cases[] = {{-1, {28}}, {32, {}}};
  for (const auto& c : cases) {
    closing.roundingRowIncome = c.roundingRow;
    closing.roundingRowIncomePrev = c.roundingRow;
    CCheckList list;
    EXPECT_TRUE(CheckBalanceSheetBalances(list, false, true));
    EXPECT_EQ(Ids(list), c.ids) << c.roundingRow;
  }
}

TEST_F(StatementBalancesTest, AnIncomeStatementThatDoesNotSumToZeroIsAnUnbookedResult) {
  const struct {
    const char* name;
    std::vector<std::tuple<int, int64_t, int64_t>> accounts;
    std::vector<int32_t> ids;
  } cases[] = {
      {"booked", {{3010, -50000, 0}, {8999, 50000, 0}}, {}},
      {"a difference of 0,01", {{3010, -50001, 0}, {8999, 50000, 0}}, {29}},
      {"balance-sheet accounts do not count", {{1930, 70000, 0}, {3010, -50000, 0}, {8999, 50000, 0}}, {}},
  };
  for (const auto& c : cases) {
    SetBalances(c.accounts);
    GetKontoHanterare().InvalidateTotals();
    CCheckList list;
    EXPECT_TRUE(CheckAssetsEqualLiabilities(list));
    EXPECT_EQ(Ids(list), c.ids) << c.name;
    if (list.IsEmpty()) continue;
    EXPECT_NE(dynamic_cast<const CTransDlgCheck*>(list.GetAt(0)), nullptr);
    EXPECT_EQ(std::string(list.GetAt(0)->GetText()),
              "\tBalansräkningens tillgångs- och skuldsida balanserar inte. Boka upp resultatet.");
  }
}
