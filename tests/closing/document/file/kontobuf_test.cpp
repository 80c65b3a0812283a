// The account buffer: balances per account and per base account, the balance expressions with their sign rules,
// filters, four-digit folding and formulas, the balance test of report conditions, and the traced accounts.

#include <algorithm>
#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/statements/kontobuf.h"
#include "tests/support/closingfixture.h"

namespace {

struct BufferAccount {
  int number;
  int baseAccount;
  int creditBaseAccount;
  int balance;
  int previous;
};

class KontoBufTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    const BufferAccount accounts[] = {
        {1510, 1510, 0, 1000, 500}, {1519, 1519, 0, -200, 0},   {1910, 1910, 0, 300, 0},
        {1930, 1930, 0, 700, 0},    {193010, 1930, 0, 50, 0},   {2440, 2440, 0, -400, -100},
        {2641, 2640, 2650, -100, 0}, {3010, 3010, 0, -5000, 0}, {3011, 3010, 0, 100, 0},
        {5010, 5010, 0, 800, 0},    {8811, 8811, 0, -30, 0},
    };
    CKontoHanterare& chart = GetKontoHanterare();
    for (const BufferAccount& a : accounts) {
      CKonto* account = chart.FindOrAddAccount(a.number);
      account->baseAccount = a.baseAccount;
      account->creditBaseAccount = a.creditBaseAccount;
      account->bookedBalance = CNum2(CNum(a.balance));
      account->previousYearBalance = CNum2(CNum(a.previous));
    }
    chart.SortAccounts();
  }
  void TearDown() override {
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  CBokfData closing;
};

constexpr int kInvalidAmount = 999999;

TEST_F(KontoBufTest, ExpressionsWithTheirSignRulesFiltersAndFormulas) {
  const struct {
    const char* text;
    int signFilter;
    bool evaluated;
    int amount;  // kInvalidAmount for an invalid result
  } cases[] = {
      {"K1930", 0, true, 750},             // the six-digit account under 1930 counts
      {"K193010", 0, true, 50},            // named itself, only that account
      {"B1930", 0, true, 750},
      {"K2440", 0, true, 400},             // a liability comes out positive
      {"KF2440", 0, true, 100},
      {"K!2440", 0, true, -400},
      {"k-1510", 0, true, -1000},
      {"K3000..3999", 0, true, 5100},      // revenue positive, its debit too
      {"K!3000..3999", 0, true, -4900},
      {"B!8811..8819", 0, true, -30},
      {"K1910..1939,", 0, true, 1050},
      {"K1910..1939,,", 0, false, 1050},   // the sum so far stays
      {"K1910;1930", 0, false, 300},
      {"K2000..2999,3000..3999", 0, true, -4600},  // the negation covers the revenue part too
      {"K1000.. 2000", 0, false, 0},
      {"X1910", 0, false, kInvalidAmount},
      {"K", 0, false, kInvalidAmount},
      {"Kx1910", 0, false, kInvalidAmount},
      {"K1510..1519", -1, true, -200},
      {"K1510..1519", 1, true, 1000},
      {"B2650", 0, true, 100},             // the credit balance of 2641 went to its credit base account
      {"B!2640", 0, true, 0},
      {"=K1510..1519-B1519", 0, true, 1000},
      {"=K1510-1519", 0, true, 1200},      // the second term keeps the letter of the first
      {"=KF1510+K1910", 0, true, 800},
      {"=--K1910", 0, true, 300},
      {"=1510", 0, false, kInvalidAmount},
      {"=K1510*2", 0, false, kInvalidAmount},
  };
  CKontoBuf buffer;
  for (const auto& c : cases) {
    CNum2 result;
    EXPECT_EQ(buffer.EvaluateExpression(c.text, result, c.signFilter), c.evaluated) << c.text;
    if (c.amount == kInvalidAmount)
      EXPECT_FALSE(result.IsValid()) << c.text;
    else
      EXPECT_EQ(result.GetRaw(), int64_t(c.amount) * CNum::kUnit) << c.text;
  }
  EXPECT_TRUE(buffer.IsLoaded()) << "loaded at the first evaluation";
  EXPECT_EQ(buffer.GetAccountCount(), 11);
}

TEST_F(KontoBufTest, BaseAccountsTakeBalancesByTheirSign) {
  CKontoBuf buffer;
  ASSERT_TRUE(buffer.LoadAccounts());
  const CKontoBufEntry2* debitSide = buffer.FindBaseAccount(2640);
  const CKontoBufEntry2* creditSide = buffer.FindBaseAccount(2650);
  ASSERT_TRUE(debitSide && creditSide);
  EXPECT_TRUE(debitSide->balance.IsNull()) << "a balance that went elsewhere leaves it empty";
  EXPECT_EQ(creditSide->balance.GetRaw(), -100 * CNum::kUnit);
  EXPECT_EQ(buffer.FindBaseAccount(3010)->balance.GetRaw(), -4900 * CNum::kUnit);
  EXPECT_EQ(buffer.FindAccount(2641)->creditBaseAccount, 2650);
  EXPECT_EQ(buffer.FindAccount(1510)->previousBalance.GetRaw(), 500 * CNum::kUnit);
  EXPECT_EQ(buffer.FindAccount(4000), nullptr);

  const struct {
    const char* intervals;
    bool hasBalance;
  } tests[] = {{"2640", false}, {"2650", true}, {"", false}, {"  ", false}, {"1500..1509,1510", true},
               {"4000..4999", false}, {"15x0", false}};
  for (const auto& t : tests) EXPECT_EQ(buffer.HasBalanceInIntervals(t.intervals), t.hasBalance) << t.intervals;
}

TEST_F(KontoBufTest, IntervalTextsAndTheirOverlap) {
  const struct {
    int number;
    const char* text;
    bool contained;
  } cases[] = {{1935, "1910..1939,1940", true}, {1940, "1910..1939,1940", true}, {1941, "1910..1939,1940", false},
               {1935, "", false},  {193510, " 193500..193599 ", true}, {1935, "1910..1939;1940", true},
               {1940, "1910..1939;1940", false}, {1950, "191..1999", false}};
  for (const auto& c : cases)
    EXPECT_EQ(CKontoBuf::IsAccountInIntervals(c.number, c.text), c.contained) << c.text << " " << c.number;
  EXPECT_TRUE(CKontoBuf::IntervalsOverlap("1500..1520", "1400,1519"));
  EXPECT_FALSE(CKontoBuf::IntervalsOverlap("1500..1510", "1600..1699"));
}

TEST_F(KontoBufTest, ATracedExpressionListsItsAccountsWithTheirAmounts) {
  CKontoBuf buffer;
  CARSparaInfo trace;
  CNum2 result;
  ASSERT_TRUE(buffer.EvaluateExpression("B2640..2650", result, 0, &trace));
  EXPECT_EQ(std::vector<int>({trace.previousYear, trace.noSignRules, trace.negated, trace.baseAccounts}),
            std::vector<int>({0, 0, 0, 1}));
  ASSERT_TRUE(trace.accounts);
  ASSERT_EQ(trace.accounts->size(), 1u);
  EXPECT_EQ((*trace.accounts)[0].account, 2641);
  EXPECT_EQ((*trace.accounts)[0].baseAccount, 2650);
  EXPECT_EQ((*trace.accounts)[0].amount.GetRaw(), 100 * CNum::kUnit) << "negated as the liability sum is";

  CARSparaInfo filtered;
  ASSERT_TRUE(buffer.EvaluateExpression("K!1510..1519", result, 1, &filtered));
  EXPECT_EQ(std::vector<int>({filtered.previousYear, filtered.noSignRules, filtered.negated}),
            std::vector<int>({0, 1, 0}));
  ASSERT_EQ(filtered.accounts->size(), 2u);
  EXPECT_EQ((*filtered.accounts)[0].amount.GetRaw(), 1000 * CNum::kUnit);
  EXPECT_TRUE((*filtered.accounts)[1].amount.IsNull()) << "a balance the filter leaves out is listed empty";

  CARSparaInfo bad;
  EXPECT_FALSE(buffer.EvaluateExpression("K-x", result, 0, &bad));
  ASSERT_TRUE(bad.accounts) << "the list is made before the expression fails";
  EXPECT_TRUE(bad.accounts->empty());
  EXPECT_EQ(bad.negated, 1);
}

// The chart keeps a sub-account under its four-digit main account and sub-accounts of one main account in the order
// they were made; a term names the same accounts whatever that order is.
TEST_F(KontoBufTest, ExpressionsSumEveryNamedAccountWhateverTheChartsOrder) {
  std::vector<BufferAccount> accounts = {
      {1510, 1510, 0, 1000, 0}, {151010, 1510, 0, 5, 0},   {1511, 1511, 0, 200, 0},    {1519, 1519, 0, -50, 0},
      {193010, 1930, 0, 7, 0},  {193020, 1930, 0, 30, 0},  {2440, 2440, 0, -400, 0},
  };
  const struct {
    const char* text;
    int amount;
  } cases[] = {
      {"=K1510..1519-B1519", 1200},  // terms compare as stored: 151010 lies above 1519
      {"=K2440", -400},
      {"=K193010", 7},
      {"=K151010..193020", 42},
      {"K2440", 400},
      {"K193010", 7},
      {"K193020", 30},
      {"K193010..193029", 37},
      {"K1510..1519", 1155},          // a four-digit interval covers 151010
      {"B1510..1519", 1155},
  };
  const auto byNumber = [](const BufferAccount& a, const BufferAccount& b) { return a.number < b.number; };
  std::sort(accounts.begin(), accounts.end(), byNumber);
  do {
    CKontoHanterare& chart = GetKontoHanterare();
    chart.DeleteAllAccounts();
    std::string order;
    for (const BufferAccount& a : accounts) {
      CKonto* account = chart.FindOrAddAccount(a.number);
      account->baseAccount = a.baseAccount;
      account->bookedBalance = CNum2(CNum(a.balance));
      order += std::to_string(a.number) + " ";
    }
    chart.SortAccounts();
    CKontoBuf buffer;
    for (const auto& c : cases) {
      CNum2 result;
      ASSERT_TRUE(buffer.EvaluateExpression(c.text, result, 0)) << c.text << " made in the order " << order;
      ASSERT_EQ(result.GetRaw(), int64_t(c.amount) * CNum::kUnit) << c.text << " made in the order " << order;
    }
  } while (std::next_permutation(accounts.begin(), accounts.end(), byNumber));
}

}  // namespace
