// The computing members on the bench: bank balances shown booked and reported per statement, shares valued at
// market price, bills split at 25 % VAT, doubtful receivables written down with their own two-line proposal, the
// ledger reconciliations, the loans; and the sums after a row move, which recompute no row.

#include "closing/appendices/fixedrows/bankforms.h"
#include "closing/appendices/fixedrows/blk012.h"
#include "closing/appendices/fixedrows/blk030.h"
#include "closing/appendices/fixedrows/ledgerforms.h"
#include "tests/closing/appendices/fixedrows/fixedrowbench.h"

namespace {

// Checks what the individual fixed-row forms compute when a field is typed, and which amount each
// reports as its total. A typed value recomputes its row and then the sums, while a row move or a
// full recalculation takes a shorter path that leaves typed or stored values alone. The order of
// typing matters, because the amount typed last decides which of the others are computed from it.
class FixedRowMembersTest : public FixedRowBench {};

TEST_F(FixedRowMembersTest, BankBalancesShowTheBookedSumAndReportTheStatementSum) {
  auto& form = CreateOn<CBlk003>(kBlk003Type);
  EXPECT_EQ(TotalText(form), "0.00") << "a new form";
  // 1300 and 1301 hold the booked amounts, 100 + 50 = 150 on the page. The reported total comes
  // from the statement column, 120 + 50 = 170.
  ASSERT_TRUE(TypeAll(form, {{1300, "100"}, {1301, "50"}, {1200, "120"}, {1201, "50"}}));
  ExpectShown(form, {{1040, "150,00"}});
  EXPECT_EQ(TotalText(form), "170.00");
}

TEST_F(FixedRowMembersTest, SharesAreValuedAtTheirMarketPriceInWholeKronor) {
  auto& form = CreateOn<CBlk004>(kBlk004Type);
  EXPECT_EQ(TotalText(form), "empty") << "the book values' sum is empty until computed";
  // Each row is rounded to whole kronor: 10 x 12,34 = 123,40 becomes 123, and 3,5 x 0,50 = 1,75
  // becomes 2, so the column sums to 125.
  ASSERT_TRUE(TypeAll(form, {{1100, "10"}, {1300, "12,34"}, {1101, "3,5"}, {1301, "0,50"}}));
  ExpectShown(form, {{1400, "123"}, {1401, "2"}, {1059, "125"}, {1060, ""}});
  ASSERT_TRUE(TypeAll(form, {{1200, "999"}, {1500, "100"}, {1501, "20"}}));
  ExpectShown(form, {{1400, "123"}, {1059, "125"}, {1060, "120"}});
  ASSERT_TRUE(Type(form, 1401, "5"));  // a market value typed over
  ExpectShown(form, {{1059, "128"}});
  // A full recalculation, as after loading, leaves the stored sums as they are.
  ASSERT_TRUE(form.SetFieldText(1059, "1", 1));
  form.Calculate(0, 0);
  ExpectShown(form, {{1059, "1"}});
}

TEST_F(FixedRowMembersTest, BillsReceivableSplitEachRowAt25PercentVat) {
  auto& form = CreateOn<CBlk011>(kBlk011Type);
  struct Case {
    int id;
    const char* typed;
    const char* net;
    const char* vat;
    const char* gross;
  };
  // Net and gross each give the other two amounts: 1 000 x 0,25 = 250, and 1 250 / 1,25 = 1 000.
  const Case cases[] = {
      {1200, "1000", "1 000,00", "250,00", "1 250,00"},
      {1401, "1250", "1 000,00", "250,00", "1 250,00"},
      {1302, "100", "", "100,00", ""},  // a VAT on an empty row stays alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(Type(form, c.id, c.typed));
    // The last two digits of the field are its row: 1401 % 100 = 1, so the net is 1201 and the VAT
    // 1301.
    const int row = c.id % 100;
    ExpectShown(form, {{1200 + row, c.net}, {1300 + row, c.vat}, {1400 + row, c.gross}});
  }
  // A VAT typed after the net replaces the computed 250, and the gross follows: 1 000 + 100. The
  // column sums then disagree, 3 000 + 700 against 3 600, because the lone VAT of 100 in 1302
  // counts in 1510 but has no gross.
  ASSERT_TRUE(TypeAll(form, {{1203, "1000"}, {1303, "100"}}));
  ExpectShown(form, {{1403, "1 100,00"}, {1500, "3 000,00"}, {1510, "700,00"}, {1520, "3 600,00"}});
  EXPECT_EQ(TotalText(form), "3600.00");
}

TEST_F(FixedRowMembersTest, DoubtfulReceivablesWriteDownWithVatAndProposeBetweenTheirTwoAccounts) {
  AddAccount(1519, "Nedskrivning kundfordringar", "-600");
  AddAccount(6352, "Befarade förluster", "0");
  auto& form = CreateOn<CBlk012>(kBlk012Type, nullptr);
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{}) << "no balance account";
  ASSERT_TRUE(TypeAll(form, {{500, "1519"}, {550, "6352"}}));
  // An empty form reverses the write-down already booked.
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1519 D -600.00", "6352 K -600.00"}));
  // The amount before the write-down is summed at the next change of the write-down columns.
  ASSERT_TRUE(TypeAll(form, {{1700, "900"}}));
  ExpectShown(form, {{1910, ""}});
  // The order decides what is computed. 800 gives 200 in VAT and 1 000 gross, and a gross of 1 000
  // gives 800 and 200 back. In the third row the VAT is typed last, so 150 stays and the gross
  // becomes 950. The sums are 2 400, 550 and 2 950.
  ASSERT_TRUE(TypeAll(form, {{1800, "800"}, {2001, "1000"}, {1802, "800"}, {1452, "150"}}));
  ExpectShown(form, {{2000, "1 000,00"}, {1450, "200,00"}, {1801, "800,00"}, {1451, "200,00"}, {2002, "950,00"},
                     {1920, "2 400,00"}, {1615, "550,00"}, {1620, "2 950,00"}, {1910, "900,00"}});
  ASSERT_TRUE(TypeAll(form, {{1801, ""}, {2001, ""}, {1451, ""}, {1802, ""}, {1452, ""}, {2002, ""}}));
  ExpectShown(form, {{1920, "800,00"}});
  // The proposal books the part still missing: 1 000 on the form less the 600 already on 1519 is
  // 400. Once a closing entry adds those 400, nothing is left to propose.
  ASSERT_TRUE(TypeAll(form, {{1800, "1000"}}));
  EXPECT_EQ(ProposalRows(form), (std::vector<std::string>{"1519 K 400.00", "6352 D 400.00"}));
  EXPECT_EQ(TotalText(form), "0.00");
  AddClosingTransaction(1519, "-400");
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{});
}

TEST_F(FixedRowMembersTest, DoubtfulReceivablesReportEachMissingAccountAndTheDifferenceOnlyWithBoth) {
  AddAccount(1519, "Nedskrivning kundfordringar", "-600");
  struct Case {
    const char* balance;
    const char* cost;
    std::vector<std::string> findings;
  };
  // A finding's last number is the field to fill, 500 or 550. The difference is held back while
  // either account is missing; with both set, the 600 on 1519 has nothing on the empty form to
  // match it.
  const Case cases[] = {
      {"", "", {"23|B13 |500", "23|B13 |550"}},
      {"1519", "", {"23|B13 |550"}},
      {"1519", "1519", {"21|B13 . Differens 600,00|0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.balance) + "/" + c.cost);
    auto& form = CreateOn<CBlk012>(kBlk012Type, nullptr);
    form.SetFieldText(500, c.balance, 1);
    form.SetFieldText(550, c.cost, 1);
    EXPECT_EQ(ClosingCheckRows(), c.findings);
    // The check gathers findings from the whole closing, so this form must go before the next case
    // is built, or its findings would appear there too.
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
  }
}

TEST_F(FixedRowMembersTest, LedgerReconciliationsShowTheDifferenceLeft) {
  AddAccount(1510, "Kundfordringar", "10000");
  for (const int type : {kBlk042Type, kBlk043Type}) {
    SCOPED_TRACE(type);
    auto& form = CreateOn<CLedgerReconciliation>(type, "1510");
    // The sub-ledger and the invoice make 9 000 + 600 = 9 600, which leaves 400 of the ledger's 10
    // 000 unexplained.
    ASSERT_TRUE(TypeAll(form, {{1010, "9000"}, {1120, "600"}}));
    ExpectShown(form, {{1000, "10 000,00"}, {1220, "9 600,00"}, {1230, "400,00"}});
    ASSERT_TRUE(TypeAll(form, {{900, "J"}, {1240, "Ver 17"}}));
    ExpectShown(form, {{1220, "9 600,00"}, {1230, "400,00"}});
    ASSERT_TRUE(Type(form, 1000, "9600"));
    ExpectShown(form, {{1230, "0,00"}});
    EXPECT_EQ(TotalText(form), "9600.00");
    // The invoice number: any text in 042, whole numbers only in 043.
    EXPECT_EQ(Type(form, 1021, "F-12"), type == kBlk042Type);
    EXPECT_TRUE(Type(form, 1022, "12"));
    closing.RemoveAllForms();
    GetBilageTreeList().DeleteAll();
  }
  // Without an account there is no ledger balance: the difference is minus the sub-ledger and the invoices.
  auto& form = CreateOn<CLedgerReconciliation>(kBlk042Type, nullptr);
  ASSERT_TRUE(TypeAll(form, {{1010, "9000"}, {1120, "600"}}));
  ExpectShown(form, {{1000, ""}, {1230, "-9 600,00"}});
}

TEST_F(FixedRowMembersTest, OnlyTheCustomerReconciliationLetsItsSumBeTyped) {
  auto& customers = CreateOn<CLedgerReconciliation>(kBlk042Type);
  // The typed 450 stays in 1220, but the difference remains 500 - 100 = 400. The next invoice sums
  // again: 100 + 50 = 150, and 500 - 150 = 350.
  ASSERT_TRUE(TypeAll(customers, {{1010, "100"}, {1220, "450"}}));
  ExpectShown(customers, {{1220, "450,00"}, {1230, "400,00"}});
  ASSERT_TRUE(Type(customers, 1120, "50"));
  ExpectShown(customers, {{1220, "150,00"}, {1230, "350,00"}});
}

TEST_F(FixedRowMembersTest, LoansSplitIntoShortAndLongTermParts) {
  auto& form = CreateOn<CBlk030>(kBlk030Type);
  ASSERT_TRUE(TypeAll(form, {{1000, "Banken"}, {1300, "20000"}, {1380, "50000"}, {1415, "30000"}}));
  ExpectShown(form, {{1450, "100 000,00"}, {1495, "20 000,00"}, {1497, "50 000,00"}, {1498, "30 000,00"},
                     {1499, "100 000,00"}, {1505, "20 000,00"}, {1500, "80 000,00"}, {1521, "50 000,00"},
                     {1530, "30 000,00"}});
  // The total is the amount in 1500, 50 000 + 30 000; the 20 000 from 1300 is kept apart in 1505.
  EXPECT_EQ(TotalText(form), "80000.00");
  // The false 1 shows that a full recalculation does not sum the column again, which would bring
  // back 100 000.
  ASSERT_TRUE(form.SetFieldText(1499, "1", 1));
  form.Calculate(0, 0);
  ExpectShown(form, {{1499, "1,00"}, {1521, "50 000,00"}});
}

// After a row move the sums follow the rows; no row is computed again, so typed values stay as typed and a deleted
// row counts no more.
TEST_F(FixedRowMembersTest, ARowMoveSumsTheColumnsAgainAndComputesNoRow) {
  AddAccount(1519, "Nedskrivning kundfordringar", "0");
  {
    auto& bills = CreateOn<CBlk011>(kBlk011Type);
    ASSERT_TRUE(TypeAll(bills, {{1200, "1000"}, {1300, "100"}, {1201, "400"}}));
    ExpectShown(bills, {{1400, "1 100,00"}, {1520, "1 600,00"}});
    // Row 1 holds 400 + 100 = 500 gross, so its removal takes 1520 from 1 600 to 1 100. Row 0
    // keeps its typed VAT of 100; computing that row again from its net would make it 250.
    MoveRows(bills, 1, true, {1000, 1100, 1200, 1300, 1400});
    ExpectShown(bills, {{1200, "1 000,00"}, {1300, "100,00"}, {1400, "1 100,00"}, {1500, "1 000,00"},
                        {1510, "100,00"}, {1520, "1 100,00"}});
  }
  {
    auto& doubtful = CreateOn<CBlk012>(kBlk012Type, nullptr);
    ASSERT_TRUE(TypeAll(doubtful, {{1800, "800"}, {1450, "150"}, {1801, "400"}}));
    ExpectShown(doubtful, {{2000, "950,00"}, {1620, "1 450,00"}});
    // 2000 must stand last in the list, because MoveRows counts the rows from the last base: 2029
    // - 2000 + 1 = 30.
    MoveRows(doubtful, 1, true, {1000, 1100, 1200, 1700, 1800, 1450, 2000});
    ExpectShown(doubtful, {{1800, "800,00"}, {1450, "150,00"}, {2000, "950,00"}, {1920, "800,00"},
                           {1615, "150,00"}, {1620, "950,00"}});
  }
  {
    auto& loans = CreateOn<CBlk030>(kBlk030Type);
    ASSERT_TRUE(TypeAll(loans, {{1380, "50000"}, {1415, "30000"}, {1381, "10000"}, {1416, "5000"}}));
    MoveRows(loans, 1, true, {1000, 1100, 1300, 1380, 1415, 1450});
    ExpectShown(loans, {{1497, "50 000,00"}, {1498, "30 000,00"}, {1499, "80 000,00"}, {1500, "80 000,00"},
                        {1521, "50 000,00"}, {1530, "30 000,00"}});
    EXPECT_EQ(TotalText(loans), "80000.00");
  }
  {
    auto& suppliers = CreateOn<CLedgerReconciliation>(kBlk043Type);
    ASSERT_TRUE(TypeAll(suppliers, {{1010, "100"}, {1120, "600"}, {1121, "50"}}));
    ExpectShown(suppliers, {{1220, "750,00"}});
    // The second row's 50 moves up into 1120, so the sum is 100 + 50 = 150 and the difference 500
    // - 150 = 350.
    MoveRows(suppliers, 0, true, {900, 1020, 1120});
    ExpectShown(suppliers, {{1120, "50,00"}, {1220, "150,00"}, {1230, "350,00"}});
  }
}

TEST_F(FixedRowMembersTest, ANewClosingShowsTheNewLedgerBalanceAsTheWholeDifference) {
  auto& form = CreateOn<CLedgerReconciliation>(kBlk043Type);
  ASSERT_TRUE(TypeAll(form, {{1010, "400"}, {1020, "77"}, {1120, "100"}, {900, "J"}}));
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  // The new balance must be in place before ClearValues, which fetches it into 1000 while emptying
  // the typed amounts. With nothing reconciled yet, all 800 are difference.
  GetKontoHanterare().FindOrAddAccount(1930)->bookedBalance.SetText("800", '.', 0);
  GetKontoHanterare().InvalidateTotals();
  form.ClearValues();
  ExpectShown(form, {{1000, "800,00"}, {1010, ""}, {1020, ""}, {1120, ""}, {900, "N"}, {1220, "0,00"},
                     {1230, "800,00"}});
  EXPECT_EQ(ProposalRows(form), std::vector<std::string>{"1930 K -800.00"}) << "no other appendix of 1930";
}

}  // namespace
