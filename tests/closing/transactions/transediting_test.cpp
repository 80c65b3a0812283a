// What the transaction editor does to the store: the rows that book the year's result in ordinary and five-digit
// charts, a proposal filled into a working copy, a proposal saved or added to the last transaction, an edited
// copy stored by its Id even after its position moved (and kept whole when its transaction is gone), and the
// numbers and export date that follow a change of status.

#include "closing/transactions/transediting.h"

#include <gtest/gtest.h>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/transactions/transhanterare.h"
#include "tests/support/closingfixture.h"

namespace {

CNum2 EditingAmount(int units) { return CNum2(CNum(units)); }

// One account for Chart. A booked of 0 means that no balance is set at all, and base is the
// four-digit account that the number counts as: 20990 has base 2099.
struct EditingAccount {
  int32_t number;
  int booked;
  int32_t base;
};

// The store and the chart are reached through global getters and outlive a test, so TearDown
// empties both and takes the numbering back. A test that left accounts or transactions behind
// would change the numbers and sums the next one expects.
class TransEditingTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    state.live.customerType = 1;  // a limited company books its result on 2099
    state.live.signature = "EVA";
    store.SetNumbering(CTransNumbering{});
  }
  void TearDown() override {
    store.Clear();
    store.SetNumbering(std::nullopt);
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }
  // Replaces the whole chart, so a test can call it once per case. The balances are written
  // straight into the accounts, past any method that could notice the change, which is why the
  // totals are invalidated last.
  void Chart(const std::vector<EditingAccount>& accounts) {
    CKontoHanterare& chart = GetKontoHanterare();
    chart.DeleteAllAccounts();
    for (const EditingAccount& each : accounts) {
      CKonto* account = chart.FindOrAddAccount(each.number);
      account->baseAccount = each.base;
      if (each.booked) account->bookedBalance = EditingAmount(each.booked);
    }
    chart.InvalidateTotals();
  }
  // A debit or credit of 0 stays null instead of becoming a zero amount, as in a row where one
  // side was left empty. TransId is not set here; Saved links the rows it is given.
  static CTransRad Row(int32_t account, int debit, int credit) {
    CTransRad row;
    row.Konto = account;
    if (debit) row.Debet = EditingAmount(debit);
    if (credit) row.Kredit = EditingAmount(credit);
    return row;
  }
  // A saved transaction of the rows, as the page shows it.
  CTrans& Saved(std::vector<CTransRad> rows) {
    CTrans& transaction = store.NewTransaction();
    // The Id exists first once the store has made the transaction, so the rows are linked here,
    // before they are copied into it. RecalculateAll then fills in the balances and the difference
    // from the linked rows.
    for (CTransRad& row : rows) row.TransId = transaction.Id;
    transaction.Rows = rows;
    transaction.SparadDat = CPDate(2012, 12, 30);
    transaction.Stored = 1;
    store.RecalculateAll();
    return transaction;
  }

  CTransHanterare& store = GetTransHanterare();
};

// The amount is the sum of the result accounts with its sign turned, and the sign decides the
// sides. 3010 at -1000 is a profit: 1000 in debit on 8999 and in credit on 2099. 5010 at 300 is a
// loss: the sides change places and the amount is -300, still signed. In a five-digit chart 89990
// and 20990 are taken if they exist, otherwise 8999 and 2099. A result of 0 gives no rows.
TEST_F(TransEditingTest, TheYearsResultIsBookedAgainstTheResultAccountsOfTheChart) {
  struct Case {
    const char* what;
    std::vector<EditingAccount> chart;
    std::vector<std::tuple<int32_t, int, int>> rows;  // account, side, amount
  };
  const Case cases[] = {
      {"profit", {{2099, 0, 2099}, {3010, -1000, 3010}, {8999, 0, 8999}},
       {{8999, kSideDebit, 1000}, {2099, kSideCredit, 1000}}},
      {"loss", {{2099, 0, 2099}, {5010, 300, 5010}, {8999, 0, 8999}},
       {{8999, kSideCredit, -300}, {2099, kSideDebit, -300}}},
      {"five digits", {{20990, 0, 2099}, {30100, -50, 3010}, {89990, 0, 8999}},
       {{89990, kSideDebit, 50}, {20990, kSideCredit, 50}}},
      {"five digits without the long result accounts", {{2099, 0, 2099}, {30100, -50, 3010}, {8999, 0, 8999}},
       {{8999, kSideDebit, 50}, {2099, kSideCredit, 50}}},
      {"no result account at all", {{3010, -70, 3010}}, {{0, kSideDebit, 70}, {0, kSideCredit, 70}}},
      {"nothing to book", {{2099, 0, 2099}, {3010, 0, 3010}, {8999, 0, 8999}}, {}},
  };
  for (const Case& c : cases) {
    Chart(c.chart);
    std::vector<std::tuple<int32_t, int, int>> rows;
    // An account without a value becomes 0 in the tuple, which is what the case without result
    // accounts expects in both its rows.
    for (const CKontoBelopp& row : YearResultRows())
      rows.emplace_back(row.account.HasValue() ? int(row.account) : 0, row.side, row.amount.ToInt());
    EXPECT_EQ(rows, c.rows) << c.what;
  }
}

TEST_F(TransEditingTest, AProposalKeepsItsTextAndTakesTheAmountsWithoutSign) {
  Chart({{2099, 0, 2099}, {8999, 0, 8999}});
  Saved({Row(2099, 10, 0)});
  // MakeTransaction hands out an Id and a number without putting anything in the store. One
  // transaction is saved already, so the copy gets number 2.
  CTrans copy = store.MakeTransaction();
  copy.Text = "Årets resultat";
  copy.Kommentar = "från förra försöket";
  // This row and the comment above are leftovers of an earlier attempt. FillProposal must throw
  // both away, so the copy ends with the four proposed rows and not five.
  copy.Rows.push_back(Row(1930, 5, 0));
  CKontoBelopp debit{CInt(8999), EditingAmount(-1000), kSideDebit};
  CKontoBelopp credit{CInt(2099), EditingAmount(1000), kSideCredit};
  CKontoBelopp neither{CInt(8999), EditingAmount(7), 0};
  // The account is null but the side keeps its default, which books in debit. The difference is
  // debit less credit, 1000 + 3 - 1000 = 3, so the missing account stays visible to the user until
  // the proposal is saved.
  CKontoBelopp noAccount;
  noAccount.account.SetNull();
  noAccount.amount = EditingAmount(3);
  FillProposal(store, copy, {debit, credit, neither, noAccount});
  EXPECT_EQ(copy.Text, "Årets resultat");
  EXPECT_TRUE(copy.Kommentar.IsEmpty());
  EXPECT_EQ(copy.VerNrBokas, 2);
  ASSERT_EQ(copy.Rows.size(), 4u);
  EXPECT_EQ(copy.Rows[0].Debet.ToInt(), 1000);
  EXPECT_TRUE(copy.Rows[0].Kredit.IsNull());
  EXPECT_EQ(copy.Rows[1].Kredit.ToInt(), 1000);
  EXPECT_TRUE(copy.Rows[2].Debet.IsNull() && copy.Rows[2].Kredit.IsNull()) << "side 0 books nothing";
  EXPECT_EQ(copy.Rows[3].Konto, 0);
  EXPECT_EQ(copy.Rows[3].TransId, copy.Id);
  EXPECT_EQ(copy.Differens.ToInt(), 3) << "the row without account counts in the difference";
}

// Saving puts the copy in the store under the Id it already had, fills the empty signature from
// the closing and drops the row on account 0. The 5 in debit on that row goes with it, and the two
// rows left balance at 100.
TEST_F(TransEditingTest, ASavedProposalIsSignedAndLosesItsRowsWithoutAccount) {
  Chart({{1930, 0, 1930}, {2440, 0, 2440}});
  CTrans copy = store.MakeTransaction();
  copy.Signatur = "";
  copy.Rows = {Row(1930, 100, 0), Row(0, 5, 0), Row(2440, 0, 100)};
  CTrans& saved = SaveProposal(store, copy);
  EXPECT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(saved.Id, copy.Id);
  EXPECT_EQ(saved.Signatur, "EVA");
  EXPECT_EQ(saved.SparadDat, CPDate::Today());
  EXPECT_EQ(saved.Stored, 1);
  EXPECT_EQ(saved.Rows.size(), 2u);
  CNum2 debit, credit;
  store.SumForAccount(1930, debit, credit);
  EXPECT_EQ(debit.ToInt(), 100);
}

// The rows go into the stored transaction itself, which is why the returned pointer is compared
// with the address of last. They take over its Id, the row on account 0 is left out, and 40 in
// debit against the 40 in credit already there brings the difference to 0.
TEST_F(TransEditingTest, AProposalAddedToTheLastTransactionAppendsItsRows) {
  Chart({{1930, 0, 1930}, {2440, 0, 2440}});
  CTrans proposal = store.MakeTransaction();
  proposal.Rows = {Row(1930, 40, 0), Row(0, 1, 0)};
  EXPECT_EQ(AddProposalToLast(store, proposal), nullptr) << "an empty store has no last transaction";
  EXPECT_EQ(store.GetTransCount(), 0);
  Saved({Row(2440, 0, 10)});
  CTrans& last = Saved({Row(2440, 0, 40)});
  CTrans* target = AddProposalToLast(store, proposal);
  ASSERT_EQ(target, &last);
  ASSERT_EQ(last.Rows.size(), 2u);
  EXPECT_EQ(last.Rows[1].Konto, 1930);
  EXPECT_EQ(last.Rows[1].TransId, last.Id);
  EXPECT_EQ(last.SparadDat, CPDate::Today());
  EXPECT_EQ(last.Differens.ToInt(), 0);
}

// The copy is matched by Id because a position is not stable: deleting an earlier transaction
// shifts those after it. Storing by position would here miss the transaction or hit another one.
TEST_F(TransEditingTest, AnEditedCopyIsStoredByItsIdAndKeptWholeWhenItsTransactionIsGone) {
  Chart({{1930, 0, 1930}, {2440, 0, 2440}});
  Saved({Row(1930, 1, 0)});
  CTrans& edited = Saved({Row(1930, 2, 0)});
  CTrans copy = edited;
  copy.Rows.push_back(Row(2440, 0, 2));
  copy.Rows.push_back(Row(0, 9, 0));
  // The first transaction is deleted: the edited one's display position moves from 1 to 0.
  ASSERT_TRUE(store.Delete(0, false));
  EXPECT_EQ(StoreEditedTransaction(store, copy), TransStoreResult::kStored);
  ASSERT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(store.GetAt(0)->Rows.size(), 2u) << "the row without account is dropped";
  EXPECT_EQ(store.GetAt(0)->SparadDat, CPDate::Today());
  // The copy is taken anew, since storing changed the save date and dropped a row. Without edits
  // it equals the stored transaction, and nothing is written.
  CTrans same = *store.GetAt(0);
  EXPECT_EQ(StoreEditedTransaction(store, same), TransStoreResult::kUnchanged);

  CTrans orphan = *store.GetAt(0);
  orphan.Rows.push_back(Row(1930, 7, 0));
  orphan.Rows.push_back(Row(0, 7, 0));
  // The orphan has two stored rows and two new ones, one of them on account 0. Storing would drop
  // that row and set Stored to 1, so four rows and a Stored of 0 show that the copy was not
  // touched before the search failed.
  orphan.Stored = 0;
  ASSERT_TRUE(store.Delete(0, false));
  EXPECT_EQ(StoreEditedTransaction(store, orphan), TransStoreResult::kNotFound);
  EXPECT_EQ(orphan.Rows.size(), 4u) << "the edits stay as typed";
  EXPECT_EQ(orphan.Stored, 0);
  EXPECT_EQ(store.GetTransCount(), 0);
}

TEST_F(TransEditingTest, AChosenStatusNumbersTheTransactionInItsSeriesAndDatesTheExport) {
  CTransNumbering separate;
  separate.separateSeries = true;
  store.SetNumbering(separate);
  // With separate series a transaction that is not booked does not count in the main one. The next
  // transaction therefore takes main number 1, and the copy made after it gets 2.
  store.NewTransaction().Status = kTransNotBooked;
  store.GetAt(0)->VerNrBokEj = 1;
  store.NewTransaction();
  CTrans copy = store.MakeTransaction();
  EXPECT_EQ(copy.VerNrBokas, 2);
  copy.Status = kTransNotBooked;
  ApplyStatusChoice(store, copy, kTransNotBooked, true);
  EXPECT_EQ(copy.VerNrBokEj, 2) << "the next BE number";
  EXPECT_EQ(store.FormatNumber(copy), "BE 2");
  copy.Status = kTransExported;
  ApplyStatusChoice(store, copy, kTransExported, true);
  EXPECT_EQ(copy.ExportDat, CPDate::Today());
  copy.Status = kTransNotExported;
  ApplyStatusChoice(store, copy, kTransNotExported, true);
  EXPECT_TRUE(copy.ExportDat.IsNull()) << "leaving Exporterad empties the date";
  EXPECT_EQ(copy.VerNrBokas, 2) << "an exported one keeps its number when it comes back";
  // 9 is out of turn on purpose, so that a renumbering shows: the user's choice brings it back to
  // 2, while the same call with false leaves it.
  copy.VerNrBokas = 9;
  ApplyStatusChoice(store, copy, kTransNotExported, true);
  EXPECT_EQ(copy.VerNrBokas, 2) << "the next number of the main series";
  copy.VerNrBokas = 9;
  ApplyStatusChoice(store, copy, kTransNotExported, false);
  EXPECT_EQ(copy.VerNrBokas, 9) << "only the user's choice renumbers";
}

}  // namespace
