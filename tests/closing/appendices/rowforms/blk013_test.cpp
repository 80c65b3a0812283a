// Forms 013 and 019 on the bench: the part of a row's amount before or after the closing date, a row move that
// leaves typed amounts alone, the variants of 019 and their record, and the proposals of both.

#include "closing/appendices/rowforms/blk013.h"

#include <set>

#include "closing/appendices/rowforms/blk019.h"
#include "closing/forms/kit/kontobelopp.h"
#include "tests/closing/appendices/rowforms/rowformbench.h"

namespace {

// Tests two forms that split a row's amount at the closing date, by the days of the row's period
// on either side of it. The helpers type a row, create a form 019 with its variant, and put
// proposal lines into a comparable text. A variant must be set before rows are typed, since
// without one nothing is computed. A computed amount can be overtyped and then holds until its own
// row is edited, and the totals, the carry and the proposals build on what the row shows.
class PeriodisedTest : public RowFormBench {
 protected:
  // A row's period and amount typed in the order a user does; the closing date is 2011-12-31.
  static void TypeRow(CBlkData& form, int page, int32_t fromBase, int32_t row, const char* from, const char* to,
                      int32_t amountBase, const char* amount) {
    ASSERT_TRUE(TypeAt(form, page, fromBase + row, from));
    ASSERT_TRUE(TypeAt(form, page, fromBase + 100 + row, to));
    ASSERT_TRUE(TypeAt(form, page, amountBase + row, amount));
  }
  // Writes each line as account, amount and side, as in "1710 8984.00 1;", so that one comparison
  // covers the number of lines, their order and their content.
  static std::string Lines(const std::vector<CKontoBelopp>& lines) {
    std::string text;
    for (const CKontoBelopp& line : lines)
      text += std::to_string(int(line.account)) + " " + line.amount.GetText(0, '.', 0).str() + " " +
              std::to_string(line.side) + ";";
    return text;
  }
  CBlk019& New019(const char* code) {
    auto& form = CreateInTree<CBlk019>(kBlk019Type);
    form.SetVariantCode(0, code);
    return form;
  }
};

struct PeriodCase {
  const char* code;  // 013, or the code of the 019 variant
  const char* from;
  const char* to;
  const char* result;
};

TEST_F(PeriodisedTest, TheAmountToPeriodiseFollowsTheFormAndThePeriod) {
  // The period from October to September has 366 days, both ends counted and 2012 being a leap
  // year, and 92 of them lie in 2011. That gives 12 000 x 92 / 366 = 3016 up to the closing date
  // and 12 000 x 274 / 366 = 8984 after it. Variants A and C take the later part, B and D the
  // earlier one. Form 013 takes the earlier part only of a period that spans the closing date; any
  // other full period in the table gives the whole amount, where 019.D gives 0.
  const PeriodCase cases[] = {
      {"013", "2011-10-01", "2012-09-30", "3 016"},  // 12 000 / 366 x 92
      {"013", "2012-01-01", "2012-06-30", "12 000"},  // wholly after the closing date
      {"013", "2011-01-01", "2011-06-30", "12 000"},  // ended before it
      {"013", "2011-10-01", "", ""},                   // without both dates no amount
      {"019.A", "2011-10-01", "2012-09-30", "8 984"},
      {"019.A", "2011-01-01", "2011-06-30", "0"},
      {"019.A", "2012-01-01", "2012-06-30", "12 000"},
      {"019.B", "2011-10-01", "2012-09-30", "3 016"},
      {"019.C", "2011-10-01", "2012-09-30", "8 984"},
      {"019.D", "2011-10-01", "2012-09-30", "3 016"},
      {"019.D", "2012-02-01", "2012-09-30", "0"},  // starts after the closing date
      {"019", "2011-10-01", "2012-09-30", ""},     // no variant: nothing is computed
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.from + " - " + c.to);
    const bool is013 = std::string(c.code) == "013";
    // Both branches must have one type, so the forms meet in their common base; the field numbers
    // below are picked the same way.
    CBlkData& form = is013 ? static_cast<CBlkData&>(CreateAs<CBlk013>(kBlk013Type)) : New019(c.code);
    const int32_t from = is013 ? int32_t(kBlk013From) : int32_t(kBlk019From);
    const int32_t amount = is013 ? int32_t(kBlk013Paid) : int32_t(kBlk019Amount);
    const int32_t result = is013 ? int32_t(kBlk013Periodise) : int32_t(kBlk019Periodise);
    const int32_t total = is013 ? int32_t(kBlk013Total) : int32_t(kBlk019Total);
    TypeRow(form, 0, from, 2, c.from, c.to, amount, "12000");
    EXPECT_EQ(Read(form, result + 2), c.result);
    // Without a result the two forms differ: 013 still writes a total of 0, while 019 without a
    // variant leaves its total empty.
    EXPECT_EQ(Read(form, total), std::string(c.result).empty() ? (is013 ? "0" : "") : c.result);
  }
}

// A row move reports the amount to periodise: a typed amount to periodise of the first row stays.
TEST_F(PeriodisedTest, ARowMoveKeepsTypedAmountsToPeriodise) {
  auto& form013 = CreateAs<CBlk013>(kBlk013Type);
  auto& form019 = New019("019.B");
  struct Form {
    CRowForm& form;
    int32_t from, amount, result, total;
  };
  for (const Form& f : {Form{form013, kBlk013From, kBlk013Paid, kBlk013Periodise, kBlk013Total},
                        Form{form019, kBlk019From, kBlk019Amount, kBlk019Periodise, kBlk019Total}}) {
    SCOPED_TRACE(f.form.GetFormType());
    TypeRow(f.form, 0, f.from, 0, "2011-10-01", "2012-09-30", f.amount, "12000");
    // Replaces the computed 3016 with an amount no calculation would give, so a recalculation of
    // the row would show.
    ASSERT_TRUE(Type(f.form, f.result, "5000"));
    TypeRow(f.form, 0, f.from, 1, "2011-10-01", "2012-09-30", f.amount, "6000");
    ASSERT_TRUE(Type(f.form, f.result + 1, ""));  // the row moved away
    // Plays the part of the grid after a row move: the columns of the table's second half are
    // reported as changed, then the move itself. Entries that are not positive name no field and
    // are skipped.
    const int32_t* table = f.form.GetRowTables();
    for (int i = 3; i < 6; ++i)
      if (table[i] > 0) f.form.FieldChanged(table[i], 1);
    f.form.OnRowsInsertedDeleted(1, 1);
    EXPECT_EQ(Read(f.form, f.result), "5 000");
    // The total would contain 3016 if the first row had been computed again, and 1508 more if the
    // emptied second row had been.
    EXPECT_EQ(Read(f.form, f.total), "5 000");
  }
}

TEST_F(PeriodisedTest, AnEditRecomputesOnlyItsOwnRow) {
  auto& form = CreateAs<CBlk013>(kBlk013Type);
  form.AddPage(false);
  TypeRow(form, 0, kBlk013From, 5, "2011-10-01", "2012-09-30", kBlk013Paid, "12000");
  ASSERT_TRUE(Type(form, kBlk013Periodise + 5, "100"));
  // The same row number is used on both pages on purpose: an edit on the second page must not
  // touch row 5 of the first, which keeps its 100. The new row gives 6000 x 92 / 366 = 1508, and
  // with the carried 100 the total is 1608.
  TypeRow(form, 1, kBlk013From, 5, "2011-10-01", "2012-09-30", kBlk013Paid, "6000");
  EXPECT_EQ(ReadAt(form, 1, kBlk013Periodise + 5), "1 508");
  EXPECT_EQ(Read(form, kBlk013Periodise + 5), "100");
  EXPECT_EQ(ReadAt(form, 1, kBlk013Name), "TRANSPORTSUMMA");
  EXPECT_EQ(ReadAt(form, 1, kBlk013Periodise), "100");
  EXPECT_EQ(ReadAt(form, 1, kBlk013Total), "1 608");
  EXPECT_EQ(form.GetTotal(0).GetText(0, '.', 0), "1608.00");
}

TEST_F(PeriodisedTest, TheProposalBooksTheRowsUntilItWasBookedOnce) {
  AddAccount(1710, "Förutbetalda hyror", "0");
  AddAccount(5010, "Lokalhyra", "0");
  auto& form = New019("019.A");
  ASSERT_TRUE(Type(form, kFieldAccount, "1710"));
  TypeRow(form, 0, kBlk019From, 1, "2011-10-01", "2012-09-30", kBlk019Amount, "12000");
  ASSERT_TRUE(Type(form, kBlk019Contra + 1, "5010"));
  std::vector<CKontoBelopp> lines;
  // The header account gets the 8984 on side 1 and the row's contra account the same amount on
  // side 2.
  ASSERT_EQ(form.ProposeClosingTransactions(lines), 2);
  EXPECT_EQ(Lines(lines), "1710 8984.00 1;5010 8984.00 2;");
  // Once booked, the contra line is no longer proposed. The header account's line remains because
  // the ledger still stands at 0.
  form.MarkProposalBooked();
  lines.clear();
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 1);
  EXPECT_EQ(Lines(lines), "1710 8984.00 1;");
  // The balance is written straight into the account, so the totals must be invalidated before the
  // next proposal compares against them.
  GetKontoHanterare().FindAccount(1710)->bookedBalance.SetText("8984", '.', 0);
  GetKontoHanterare().InvalidateTotals();
  lines.clear();
  EXPECT_EQ(form.ProposeClosingTransactions(lines), 0);

  auto& payments = CreateInTree<CBlk013>(kBlk013Type);
  // Form 013 computes 3016 from the row below, exactly the balance given here, so the contra
  // account gets no line either.
  AddAccount(1790, "Förutbetalda kostnader", "3016");
  ASSERT_TRUE(Type(payments, kFieldAccount, "1790"));
  TypeRow(payments, 0, kBlk013From, 1, "2011-10-01", "2012-09-30", kBlk013Paid, "12000");
  ASSERT_TRUE(Type(payments, kBlk013Contra + 1, "5010"));
  lines.clear();
  EXPECT_EQ(payments.ProposeClosingTransactions(lines), 0) << "the ledger already holds what the forms say";
}

// A full recalculation drops the form's account links and makes them again: the header account's link stays, so
// a change of its balance still reaches the form.
TEST_F(PeriodisedTest, AFullRecalculationKeepsTheHeaderAccountsLink) {
  AddAccount(1710, "Förutbetalda hyror", "0");
  AddAccount(5010, "Lokalhyra", "0");
  auto& form = New019("019.A");
  ASSERT_TRUE(Type(form, kFieldAccount, "1710"));
  ASSERT_TRUE(Type(form, kBlk019Contra + 1, "5010"));
  form.Calculate(0, 0);
  // The dependency list is filtered on type and uid, as it can hold links of other forms; the set
  // ignores repeated links and order.
  std::set<int32_t> linked;
  for (const CDtUnikIdo& link : GetKontoHanterare().GetDependencies().GetLinks())
    if (link.formType == kBlk019Type && link.formUid == form.GetFormUid()) linked.insert(link.account);
  EXPECT_EQ(linked, (std::set<int32_t>{1710, 5010}));
}

TEST_F(PeriodisedTest, TheVariantIsSetOnceAndKeptInItsOwnFourBytes) {
  // The letter is accepted in lower case and shown as a capital. The second call must change
  // nothing, so the variant stays 2, the number of C.
  auto& form = New019("019.c");
  form.SetVariantCode(0, "019.A");
  EXPECT_EQ(form.GetVariant(), 2);
  EXPECT_EQ(form.GetFormCode(), "019.C");
  EXPECT_EQ(New019("019").GetFormCode(), "019");
  EXPECT_EQ(form.GetHelpContextId(1000) - New019("019").GetHelpContextId(1000), 100) << "C's help lies 200 on";
  EXPECT_EQ(New019("019.x").GetVariant(), CBlk019::kNoVariant);
  const std::string record = SaveRecord(form);
  ASSERT_GE(record.size(), 4u);
  // The variant closes the record as a four-byte number, lowest byte first. The length is passed
  // along because the text would otherwise end at its first zero byte.
  EXPECT_EQ(record.substr(record.size() - 4), std::string("\x02\x00\x00\x00", 4));
  int loaded = 0;
  auto& copy = static_cast<CBlk019&>(LoadRecord(kBlk019Type, record, kNewestFileVersion, loaded));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(copy.GetVariant(), 2);
  // A form that never got a variant must come back without one, not as the variant numbered 0.
  auto& unset = static_cast<CBlk019&>(LoadRecord(kBlk019Type, SaveRecord(New019("")), kNewestFileVersion, loaded));
  EXPECT_EQ(unset.GetVariant(), CBlk019::kNoVariant);
  EXPECT_EQ(record.substr(record.size() - 4).size(), 4u);
}

TEST_F(PeriodisedTest, TheItemsPageShowsItsRows) {
  AddAccount(5010, "Lokalhyra", "0");
  auto& form = New019("019.A");
  ASSERT_TRUE(Type(form, kBlk019Concerns + 1, "Hyra kv 4"));
  TypeRow(form, 0, kBlk019From, 1, "2011-10-01", "2012-09-30", kBlk019Amount, "12000");
  ASSERT_TRUE(Type(form, kBlk019Contra + 1, "5010"));
  const CFormPagePicture page(form, 1, "blk019_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int32_t id : {kBlk019Concerns + 1, kBlk019From + 1, kBlk019Contra + 1, kBlk019Periodise + 1,
                           int32_t(kBlk019Label), int32_t(kBlk019Total)})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 10) << id;
  // Row 2 was left empty, so its amount field must be free of any drawing.
  EXPECT_EQ(page.DarkPixels(page.FieldRect(kBlk019Amount + 2)), 0);
}

}  // namespace
