// The chart of accounts: balances after closing transactions on a fake store, totals, result accounts, sorting,
// main accounts, code pairs, ranges and base accounts.

#include "closing/accounts/chart/kontohanterare.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/document/file/bokfdata.h"
#include "tests/support/closingfixture.h"

namespace {

// The closing transactions of the test: debit and credit sums per account.
class CFakeTransactions : public ITransactionSums {
 public:
  CFakeTransactions() { previous_ = SetTransactionSums(this); }
  ~CFakeTransactions() override { SetTransactionSums(previous_); }
  void SumForAccount(int32_t account, CNum2& debit, CNum2& credit) const override {
    const auto found = sums_.find(account);
    if (found == sums_.end()) return;
    debit = CNum2(CNum(found->second.first));
    credit = CNum2(CNum(found->second.second));
  }
  void Add(int32_t account, int debit, int credit) { sums_[account] = {debit, credit}; }

 private:
  std::map<int32_t, std::pair<int, int>> sums_;
  ITransactionSums* previous_ = nullptr;
};

CNum2 Amount(int units) { return CNum2(CNum(units)); }

class ChartTest : public ClosingTest {
 protected:
  CKonto& Add(int32_t number, int32_t base = 0) {
    CKonto& account = *chart.FindOrAddAccount(number);
    account.baseAccount = base;
    return account;
  }
  std::vector<int32_t> Numbers() const {
    std::vector<int32_t> numbers;
    for (int i = 0; i < chart.GetAccountCount(); ++i) numbers.push_back(chart.GetAccountAt(i)->number);
    return numbers;
  }
  static std::string Text(const CNum2& amount) { return amount.GetText(kStylePlain, '.', 0).str(); }

  CFakeTransactions transactions;
  CKontoHanterare chart;
};

TEST_F(ChartTest, BalancesComeAfterTheClosingTransactions) {
  Add(1930).bookedBalance = Amount(1000);
  transactions.Add(1930, 200, 50);
  Add(1910);
  EXPECT_EQ(Text(chart.GetBalance(1930)), "1150.00");
  EXPECT_EQ(Text(chart.GetBookedBalance(1930)), "1000.00");
  EXPECT_EQ(Text(chart.GetBalance(1910)), "0.00") << "empty booked balance, no transactions";
  EXPECT_TRUE(chart.GetBalance(1910, true).IsNull()) << "kept empty when asked";
  EXPECT_EQ(Text(chart.GetBalance(4000)), "0.00") << "not in the chart";
  transactions.Add(1910, 70, 70);
  EXPECT_TRUE(chart.GetBalance(1910, true).IsNull()) << "a result of 0 is empty";
}

TEST_F(ChartTest, AnEmptyPreviousYearStaysEmptyOnlyWithoutAPreviousYear) {
  CBokfData closing;
  Add(1930);
  EXPECT_TRUE(chart.GetPreviousYearBalance(1930).IsNull());
  closing.prevFiscalYearStart.SetText("2009-01-01");
  closing.prevFiscalYearEnd.SetText("2009-12-31");
  const CNum2 previous = chart.GetPreviousYearBalance(1930);
  EXPECT_FALSE(previous.IsNull());
  EXPECT_EQ(Text(previous), "0.00");
}

TEST_F(ChartTest, TotalsTakeTheIncomeStatementSignAndClassNineApart) {
  Add(3010, 3010).bookedBalance = Amount(-5000);
  Add(5010, 5010).bookedBalance = Amount(1200);
  Add(9100).bookedBalance = Amount(300);  // unmapped: its own number is its base account
  EXPECT_EQ(Text(chart.GetClassNineTotal()), "300.00") << "not negated";
  EXPECT_EQ(Text(chart.GetIncomeStatementTotal()), "3800.00") << "a profit is positive; class 9 stays out";
  chart.FindAccount(3010)->bookedBalance = Amount(-6000);
  EXPECT_EQ(Text(chart.GetIncomeStatementTotal()), "3800.00") << "cached until invalidated";
  chart.InvalidateTotals();
  EXPECT_EQ(Text(chart.GetIncomeStatementTotal()), "4800.00");
}

TEST_F(ChartTest, ResultAccountsAreInvalidWithoutAnAccountMappedTo8990Or8999) {
  Add(3010, 3010).bookedBalance = Amount(-5000);
  EXPECT_FALSE(chart.SumResultAccounts(false).IsValid());
  EXPECT_EQ(chart.GetResultAccountsBalance().GetText(kStylePlain, '.', 0), "#");
  Add(8999, 8999);
  const CNum2 sum = chart.SumResultAccounts(false);
  EXPECT_TRUE(sum.IsValid());
  EXPECT_EQ(Text(sum), "0.00") << "one account with an empty balance";
  Add(8990, 8990).previousYearBalance = Amount(-700);
  EXPECT_EQ(Text(chart.GetPreviousYearResultAccountsBalance()), "-700.00");
}

TEST_F(ChartTest, SortingKeepsEqualMainAccountsInOrderAndDropsRepeats) {
  for (int32_t n : {1930, 19301, 1910, 1930, 193010, 2440}) {
    auto account = std::make_unique<CKonto>();
    account->number = n;
    std::vector<CKonto> all;
    chart.CopyAccountsTo(all);
    all.push_back(*account);
    chart.CopyAccountsFrom(all);
  }
  chart.SortAccounts();
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1910, 1930, 19301, 193010, 2440}));
  ASSERT_NE(chart.FindAccount(2440), nullptr);
  chart.RemoveAccount(1910);
  ASSERT_NE(chart.FindAccount(2440), nullptr) << "a stale cache position is never trusted";
  EXPECT_EQ(chart.FindAccount(2440)->number, 2440);
  EXPECT_EQ(chart.FindAccount(0), nullptr);
}

// The look-up index follows every change of the chart: an account added, removed (the later ones move up), renumbered
// through the chart or behind its back, the chart sorted, copied in or emptied.
TEST_F(ChartTest, LookUpsFollowAddsRemovalsRenumbersAndSorts) {
  for (int32_t n : {2440, 1930, 3010, 19301}) Add(n);
  const auto found = [this](int32_t number) {
    const CKonto* account = chart.FindAccount(number);
    return account ? account->number : -1;
  };
  EXPECT_EQ(found(3010), 3010);
  EXPECT_EQ(found(1910), -1) << "a number never added";
  Add(1910);
  EXPECT_EQ(found(1910), 1910) << "added after the index was made";
  chart.RemoveAccount(2440);
  EXPECT_EQ(found(2440), -1);
  EXPECT_EQ(found(19301), 19301) << "moved up one place";
  chart.RenumberAccount(*chart.FindAccount(3010), 3011);
  EXPECT_EQ(found(3010), -1);
  EXPECT_EQ(found(3011), 3011);
  EXPECT_TRUE(chart.AccountExists(3011));
  chart.FindAccount(1930)->number = 1931;  // behind the chart's back: the old number is not trusted
  EXPECT_EQ(found(1930), -1);
  EXPECT_EQ(found(1931), 1931);
  chart.SortAccounts();
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{1910, 19301, 1931, 3011}));
  for (int32_t n : Numbers()) EXPECT_EQ(found(n), n);
  std::vector<CKonto> copy(2);
  copy[0].number = 8999;
  copy[1].number = 1910;
  chart.CopyAccountsFrom(copy);
  EXPECT_EQ(found(1931), -1);
  EXPECT_EQ(chart.FindAccount(1910), chart.GetAccountAt(1));
  chart.DeleteAllAccounts();
  EXPECT_EQ(found(8999), -1);
  const CKonto* added = chart.FindOrAddAccount(8999);
  EXPECT_EQ(added, chart.GetAccountAt(0));
  EXPECT_EQ(found(8999), 8999);
}

// Many accounts: a repeated number keeps its first record wherever it stands, equal main accounts keep their order.
TEST_F(ChartTest, SortingALargeChartKeepsTheFirstOfARepeatedNumber) {
  std::vector<CKonto> accounts;
  for (int i = 0; i < 3000; ++i) {
    CKonto account;
    account.number = i % 3 == 0 ? 1000 + (i * 7919) % 9000 : (1000 + (i * 104729) % 9000) * 100 + i % 100;
    account.name = std::to_string(i).c_str();
    accounts.push_back(account);
  }
  chart.CopyAccountsFrom(accounts);
  chart.SortAccounts();
  std::map<int32_t, std::string> first;
  for (const CKonto& account : accounts) first.emplace(account.number, account.name.c_str());
  ASSERT_EQ(chart.GetAccountCount(), int(first.size()));
  for (int i = 0; i < chart.GetAccountCount(); ++i) {
    const CKonto& account = *chart.GetAccountAt(i);
    EXPECT_EQ(first[account.number], account.name.c_str()) << account.number;
    EXPECT_EQ(chart.FindAccount(account.number), &account);
    if (i == 0) continue;
    const CKonto& before = *chart.GetAccountAt(i - 1);
    ASSERT_LE(GetMainAccountNumber(before.number), GetMainAccountNumber(account.number));
    if (GetMainAccountNumber(before.number) != GetMainAccountNumber(account.number)) continue;
    EXPECT_LT(std::stoi(before.name.c_str()), std::stoi(account.name.c_str())) << "equal main accounts in order";
  }
}

TEST(AccountNumbersTest, MainAccountsPairsAndMappingNeeds) {
  const struct {
    int32_t number;
    int32_t main;
  } mains[] = {{9999, 9999}, {10000, 1000}, {999999, 9999}, {193012, 1930}, {-5, -5}, {1234567, 1234},
               {2147483647, 2147}, {-123456, -123456}};
  for (const auto& c : mains) EXPECT_EQ(GetMainAccountNumber(c.number), c.main) << c.number;
  const struct {
    int32_t code;
    bool pair;
    int32_t first;
    int32_t second;
  } pairs[] = {{76537754, true, 7653, 7754}, {100000, true, 1000, 0}, {123456, true, 1234, 3456}, {99999, false, 0, 0}};
  for (const auto& c : pairs) {
    int32_t first = -1;
    int32_t second = -1;
    EXPECT_EQ(SplitFieldCodePair(c.code, first, second), c.pair) << c.code;
    EXPECT_EQ(first, c.first) << c.code;
    EXPECT_EQ(second, c.second) << c.code;
  }
  EXPECT_TRUE(NeedsNoMapping(500));
  EXPECT_TRUE(NeedsNoMapping(91001));
  EXPECT_FALSE(NeedsNoMapping(1910));
}

TEST(AccountNumbersTest, RangesStopAtAnEmptyItem) {
  const struct {
    const char* text;
    std::vector<uint32_t> accounts;
  } cases[] = {{"1910, 1930-1932,,3000", {1910, 1930, 1931, 1932}},
               {"2000-1999,-5,1930-1930,4000", {4000}},
               {"9998-10002,12000", {9998, 9999}}};
  for (const auto& c : cases) {
    std::vector<uint32_t> accounts;
    ParseAccountRanges(accounts, c.text);
    EXPECT_EQ(accounts, c.accounts) << c.text;
  }
  EXPECT_FALSE(UIntArrayContains({0, 1910}, 0));
  EXPECT_TRUE(UIntArrayContains({0, 1910}, 1910));
}

TEST_F(ChartTest, FieldCodePairsFollowTheBalancesSign) {
  CKonto& other = Add(6990);
  other.fieldCode2 = 76537754;
  CKonto& income = Add(3990);
  income.fieldCode2 = 76537754;
  income.bookedBalance = Amount(-1);
  Add(6991).fieldCode2 = 7653;
  EXPECT_EQ(Text(chart.SumBalanceByFieldCode(7754)), "-1.00");
  CString numbers;
  CNum2 sum;
  EXPECT_TRUE(chart.ListAccountsByFieldCode(7653, numbers, sum));
  EXPECT_EQ(numbers, "6990\t6991") << "a zero balance counts under the first half";
  CString used;
  EXPECT_EQ(chart.ListUsedFieldCodes(used), 2);
  EXPECT_EQ(used, "76537754\t7653") << "stored codes, not split";
}

TEST_F(ChartTest, ResultAccountNumbersFallBackByDivision) {
  Add(89990);
  Add(193010);
  EXPECT_EQ(int(chart.GetYearResultAccountNumber()), 89990) << "899900 is missing";
  CKontoHanterare empty;
  EXPECT_TRUE(empty.GetYearResultAccountNumber().IsNull());
}

TEST_F(ChartTest, BaseAccountsOfUnmappedAccounts) {
  Add(9100);
  Add(500);
  Add(1910);
  Add(2081, 2099).creditBaseAccount = 2098;
  const struct {
    int32_t number;
    int kind;
    int32_t base;
  } cases[] = {{9100, 0, 9100}, {500, 0, 500}, {1910, 0, 0}, {2081, 1, 2099}, {2081, 2, 2098}, {2081, 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(chart.GetBaseAccount(c.number, c.kind), c.base) << c.number << " " << c.kind;
  EXPECT_EQ(chart.FindAccountByBaseAccount(2099), 2081);
  EXPECT_EQ(chart.FindAccountByBaseAccount(2440), 2440) << "none maps to it";
  CInt field(7);
  chart.SetUniqueAccountForBaseAccount(field, 2099);
  EXPECT_EQ(int(field), 2081);
}

TEST_F(ChartTest, TextsFollowTheAccountNumber) {
  chart.SetAccountText("Avser hyra", 1930);
  CString text;
  chart.GetAccountText(text, 1930);
  EXPECT_EQ(text, "Avser hyra");
  chart.ClearAccountText(1930);
  chart.GetAccountText(text, 1930);
  EXPECT_EQ(text, "");
  EXPECT_EQ(chart.GetTextMap().count("1930"), 1u) << "the key stays";
}

}  // namespace
