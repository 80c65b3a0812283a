// Every closing transaction must balance: the difference is computed afresh, whatever the transaction held.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "closing/checks/ccheck.h"
#include "closing/checks/transactionchecks.h"
#include "closing/transactions/transhanterare.h"
#include "tests/support/closingfixture.h"

namespace {

// Turns whole kronor into the raw units of CNum, so that 7 is written as 7,00 kr in the
// references. The product must fit in 64 bits.
CNum2 TransactionCheckKronor(int64_t kronor) {
  CNum2 amount;
  amount.SetRaw(kronor * CNum::kUnit, false, 6);
  return amount;
}

// Whole kronor, where 0 means that the side is left empty and not that it holds a zero amount.
struct TransactionCheckRow {
  int64_t debit;
  int64_t credit;
};

// Numbering starts at A 10, which makes the references predictable: the first transaction is A 10
// and the second A 11. The transactions and the numbering live in a manager shared by all tests,
// so TearDown clears the one and resets the other before the base class takes down the rest.
class TransactionChecksTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    CTransNumbering numbering;
    numbering.mainSeries = "A";
    numbering.mainStart = 10;
    GetTransHanterare().SetNumbering(numbering);
  }
  void TearDown() override {
    GetTransHanterare().Clear();
    GetTransHanterare().SetNumbering(std::nullopt);
    ClosingTest::TearDown();
  }
  // A transaction whose stored difference says it balances, whatever its rows say.
  static CTrans& AddTransaction(const std::vector<TransactionCheckRow>& rows) {
    CTrans& transaction = GetTransHanterare().NewTransaction();
    for (const TransactionCheckRow& row : rows) {
      CTransRad rad;
      rad.TransId = transaction.Id;
      rad.Konto = 1910;
      if (row.debit) rad.Debet = TransactionCheckKronor(row.debit);
      if (row.credit) rad.Kredit = TransactionCheckKronor(row.credit);
      transaction.Rows.push_back(rad);
    }
    transaction.Differens = CNum2(CNum(0));
    return transaction;
  }
};

}  // namespace

// The difference is debit less credit, so 100 against 150 gives -50,00 and a lone debit of 7 gives
// 7,00.
TEST_F(TransactionChecksTest, OnlyTransactionsThatDoNotBalanceAreFound) {
  const struct {
    const char* name;
    std::vector<std::vector<TransactionCheckRow>> transactions;
    std::vector<std::string> references;
  } cases[] = {
      {"none", {}, {}},
      {"balanced, with empty sides", {{{100, 0}, {0, 100}}}, {}},
      {"one krona short", {{{100, 0}, {0, 99}}}, {"Vernr: A 10, Differens: 1,00 kr"}},
      {"more credit than debit", {{{100, 0}, {0, 150}}}, {"Vernr: A 10, Differens: -50,00 kr"}},
      {"the second of two", {{{5, 0}, {0, 5}}, {{0, 0}, {7, 0}}}, {"Vernr: A 11, Differens: 7,00 kr"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also lets the numbering start over, since the first transaction of each case is expected to
    // be A 10 again.
    GetTransHanterare().Clear();
    std::vector<int32_t> ids;
    for (const auto& rows : c.transactions) ids.push_back(AddTransaction(rows).Id);
    CCheckList list;
    EXPECT_TRUE(CheckTransactionsBalance(list));
    // The references are indexed by the list's positions below, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(list.GetCount(), int(c.references.size()));
    for (int i = 0; i < list.GetCount(); ++i) {
      const auto* check = dynamic_cast<const CTransDlgCheck*>(list.GetAt(i));
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->id, 34);
      EXPECT_EQ(check->kind, kCheckWarning);
      EXPECT_EQ(check->text, "\tTransaktionen balanserar inte");
      EXPECT_EQ(check->helpTextId, 61557);
      EXPECT_EQ(check->chainKey, -1);
      EXPECT_EQ(std::string(check->reference.c_str()), c.references[size_t(i)]);
      // The index holds the transaction's Id. Comparing with the last one works because the
      // unbalanced transaction comes last in each case that has a finding; a case with another
      // order would need its own id.
      EXPECT_EQ(check->transactionIndex, ids.back());
    }
  }
}
