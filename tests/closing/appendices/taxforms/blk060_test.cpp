// The tax allocation reserves on the bench: the years and default accounts of the table, the allocation and its
// maximum, the year's reversal spread over the reserves, the linked forms and a deleted one, the shared loss, both
// proposals and the counter account, older files and the new year.

#include <string>
#include <vector>

#include "closing/appendices/taxforms/blk060.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/layoutresources.h"
#include "tests/closing/forms/engine/layoutlint.h"
#include "tests/closing/appendices/taxforms/taxbench.h"

namespace {

// Fills the reserve table of a CBlk060 and checks what the form works out from it. CellId gives
// the field of a column and row: each column is the reserve of one taxation year, row 0 the amount
// it held and the rows below its reversals year by year. Row 6 is this year's, tied both ways to
// kYearsReversal. Most tests type row 0 themselves through ManualForm, and the reserves must be in
// place before a reversal is typed, because the reversal is cut to what they hold. The other tests
// use NewForm, where row 0 is closed.
class Blk060Test : public TaxBench {
 protected:
  CBlk060& NewForm() { return CreateAs<CBlk060>(kTypeBlk060); }
  // With the row-0 cells open for typing (the column accounts not used).
  CBlk060& ManualForm() {
    CBlk060& form = NewForm();
    // EXPECT and not ASSERT: a gtest ASSERT returns without a value, which does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(Type(form, CBlk060::kAccountMode, "0"));
    return form;
  }
  static std::string Cell(CBlk060& form, int column, int row) { return Read(form, CBlk060::CellId(column, row)); }
};

TEST_F(Blk060Test, TheTableNamesTheSevenTaxationYearsAndTheirReserveAccounts) {
  closing.chartMode = 2;
  // The chart numbers lie 10000 above the usual ones, so a default account can be found only
  // through its base account: 2126 must give 12126.
  for (int base = 2110; base <= 2129; ++base) AddAccount(base + 10000, "Periodiseringsfond", "0", nullptr, base);
  CBlk060& form = NewForm();
  // The oldest year has the highest id, so the ids are listed in year order. Each deadline is six
  // years after its year, and the last digit of the base account follows that of the year: 2009
  // gives 2129, 2010 gives 2110.
  const int ids[] = {10027, 10021, 10022, 10023, 10024, 10025, 10026};
  const int deadlines[] = {11006, 11000, 11001, 11002, 11003, 11004, 11005};
  const int bases[] = {2126, 2127, 2128, 2129, 2110, 2111, 2112};
  for (int j = 0; j < 7; ++j) {
    EXPECT_EQ(Read(form, ids[j]), std::to_string(2006 + j));
    EXPECT_EQ(Read(form, deadlines[j]), std::to_string(2012 + j));
    EXPECT_EQ(Read(form, CBlk060::kFirstColumnAccount + 10 * j), std::to_string(bases[j] + 10000)) << j;
  }
  EXPECT_EQ(Read(form, 11010), "Tax. årets avsättning");
  EXPECT_EQ(Read(form, 11011), "Återfört tax.2007 ");
  EXPECT_EQ(Read(form, 11016), "Återfört tax.2012 ");
  // Column 3 is the reserve of 2008 and row 2 the reversals of 2008, so row 3, for 2009, is its
  // first open cell.
  EXPECT_FALSE(FieldEnabled(form, CBlk060::CellId(3, 2))) << "a reserve is reversed only after its year";
  EXPECT_TRUE(FieldEnabled(form, CBlk060::CellId(3, 3)));
  EXPECT_FALSE(FieldEnabled(form, CBlk060::CellId(1, 0))) << "row 0 comes from the accounts";
  EXPECT_EQ(Read(form, CBlk060::kAllocationRate), "25,00");
}

TEST_F(Blk060Test, TheAllocationIsAPercentageOfTheBasisCutToWholeKronor) {
  AddAccount(3010, "Försäljning", "-20345");
  AddAccount(5010, "Lokalhyra", "8000");
  CBlk060& form = NewForm();
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, CBlk060::kBookedResult), "12 345");
  EXPECT_EQ(Read(form, CBlk060::kAllocationBasis), "12 345");
  EXPECT_EQ(Read(form, CBlk060::kMostAllocation), "3 086") << "3 086,25 cut";
  // 12 345 - 345 - 20 000 = -8 000. The basis shows the negative amount as it is, while the
  // positive basis and the largest allocation stop at 0.
  ASSERT_TRUE(Type(form, CBlk060::kNonTaxableIncome, "345"));
  ASSERT_TRUE(Type(form, CBlk060::kLoss, "20000"));
  EXPECT_EQ(Read(form, CBlk060::kAllocationBasis), "-8 000");
  EXPECT_EQ(Read(form, CBlk060::kPositiveBasis), "0");
  EXPECT_EQ(Read(form, CBlk060::kMostAllocation), "0");
}

TEST_F(Blk060Test, TheYearsReversalIsSpreadOldestFirstAndCutToTheMost) {
  CBlk060& form = ManualForm();
  // Three reserves with a gap in column 3. The oldest has 1 000 - 400 = 600 left, which must be
  // reversed this year; with the 5 000 and 3 000 of the others, 8 600 is the most that can be.
  for (const auto& [id, text] : {std::pair{CBlk060::CellId(1, 0), "1000"}, {CBlk060::CellId(1, 3), "400"},
                                 {CBlk060::CellId(2, 0), "5000"}, {CBlk060::CellId(4, 0), "3000"}})
    ASSERT_TRUE(Type(form, id, text));
  EXPECT_EQ(Read(form, CBlk060::kMustReverse), "600");
  EXPECT_EQ(Read(form, CBlk060::kMostReversal), "8 600");
  const struct {
    const char* reversal;
    std::vector<std::string> rowSix;  // columns 1 to 6
    const char* kept;
  } cases[] = {
      {"2000", {"600", "1 400", "0", "0", "0", "0"}, "2 000"},
      {"99999", {"600", "5 000", "0", "3 000", "0", "0"}, "8 600"},
  };
  // 2 000 takes the 600 of column 1 first and then 1 400 from column 2. 99 999 empties every
  // reserve, skips the empty column, and is itself lowered to 8 600 in the field.
  for (const auto& c : cases) {
    ASSERT_TRUE(Type(form, CBlk060::kYearsReversal, c.reversal));
    std::vector<std::string> rowSix;
    for (int j = 1; j <= 6; ++j) rowSix.push_back(Cell(form, j, 6));
    EXPECT_EQ(rowSix, c.rowSix) << c.reversal;
    EXPECT_EQ(Read(form, CBlk060::kYearsReversal), c.kept) << c.reversal;
  }
  EXPECT_EQ(Read(form, 15080), "0");
  // The other way round: the row holds 600, 5 000 and 3 000 from the last case, and with 100 in
  // column 2 the sum is 600 + 100 + 3 000 = 3 700.
  ASSERT_TRUE(Type(form, CBlk060::CellId(2, 6), "100"));
  EXPECT_EQ(Read(form, CBlk060::kYearsReversal), "3 700") << "a row-6 cell typed makes the reversal the row's sum";
  ASSERT_TRUE(Type(form, CBlk060::CellId(2, 6), "6000"));
  EXPECT_EQ(Read(form, 15000), "#") << "more reversed than the reserve held";
}

TEST_F(Blk060Test, ALinkedFormFillsItsLineAndItsDeletionEmptiesIt) {
  const CTaxTestTypes stand_ins({kTypeBlk064, kTypeBlk110});
  CBlk060& form = NewForm();
  ASSERT_TRUE(Type(form, CBlk060::kOtherAdjustments, "111"));
  auto& adjustments = CreateTest(kTypeBlk064);
  adjustments.otherAdjustments = Amount("2500.50");
  auto& standard = CreateTest(kTypeBlk110);
  standard.standardIncome = Amount("99.49");
  // The typed 111 gives way to the amount of 064, and the line is closed for typing while that
  // form supplies it. Each line is rounded by itself, 2 501 + 99 = 2 600.
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, CBlk060::kOtherAdjustments), "2 501");
  EXPECT_FALSE(FieldEnabled(form, CBlk060::kOtherAdjustments));
  EXPECT_EQ(Read(form, CBlk060::kStandardIncome), "99");
  EXPECT_EQ(Read(form, CBlk060::kAllocationBasis), "2 600");
  Delete(adjustments);
  // The line is emptied by the deletion itself, before any calculation, and the 111 typed earlier
  // does not come back.
  EXPECT_EQ(Read(form, CBlk060::kOtherAdjustments), "");
  form.Calculate(0, 0);
  EXPECT_TRUE(FieldEnabled(form, CBlk060::kOtherAdjustments));
}

TEST_F(Blk060Test, TheLossTypedInOneFormReachesEvery015060And074) {
  const CTaxTestTypes stand_ins({kTypeBlk074});
  auto& tax = CreateAs<CBlk015>(kTypeBlk015);
  auto& computation = CreateTest(kTypeBlk074);
  // Created before the loss is typed, so it gets the value by being told; the form created at the
  // end has to fetch it instead.
  auto& other = NewForm();
  auto& form = NewForm();
  ASSERT_TRUE(Type(form, CBlk060::kLoss, "7000"));
  EXPECT_EQ(Read(tax, CBlk015::kLossCarryForward), "7 000");
  EXPECT_EQ(Read(other, CBlk060::kLoss), "7 000");
  EXPECT_EQ(Read(computation, kLossField060And074), "-7 000");
  EXPECT_EQ(Read(NewForm(), CBlk060::kLoss), "7 000") << "a new form takes the shared loss";
}

TEST_F(Blk060Test, ItProposesTheReversalAndTheAllocationAgainstExistingAccounts) {
  AddAccount(2123, "Periodiseringsfond 2005", "-5000");
  AddAccount(8819, "Återföring periodiseringsfond", "0");
  AddAccount(2125, "Periodiseringsfond 2011", "0");
  AddAccount(8811, "Avsättning periodiseringsfond", "0");
  const struct {
    const char *reversal, *allocation;
    int32_t contra;
    std::vector<std::string> rows;
  } cases[] = {
      {"3000", "2000", 8811, {"2123 D 3000.00", "8819 K 3000.00", "2125 K 2000.00", "8811 D 2000.00"}},
      {"8000", "0", 8811, {"2123 D 5000.00", "8819 K 5000.00"}},  // the reserve limits both rows
      {"0", "2000", 0, {}},                                       // no counter account: no allocation
      {"0", "2000", 8899, {}},                                    // nor one missing from the chart
  };
  for (const auto& c : cases) {
    CBlk060& form = ManualForm();
    // The 9 000 comes first so that a reversal of 8 000 is not cut by the table. What limits it to
    // 5 000 in the proposal is then the balance of 2123 alone.
    for (const auto& [id, text] : {std::pair{CBlk060::CellId(1, 0), "9000"}, {CBlk060::kReversalBalanceAccount, "2123"},
                                   {CBlk060::kReversalResultAccount, "8819"}, {CBlk060::kAllocationBalanceAccount, "2125"},
                                   {CBlk060::kYearsReversal, c.reversal}, {CBlk060::kYearsAllocation, c.allocation}})
      ASSERT_TRUE(Type(form, id, text));
    // 8899 is in the chart while it is typed and is removed afterwards, which leaves the form
    // naming an account that no longer exists.
    if (c.contra == 8899) AddAccount(8899, "Ej kvar", "0");
    if (c.contra) {
      ASSERT_TRUE(Type(form, CBlk060::kAllocationResultAccount, std::to_string(c.contra).c_str()));
    }
    if (c.contra == 8899) GetKontoHanterare().RemoveAccount(8899);
    EXPECT_EQ(ProposalRows(form), c.rows) << c.reversal << " " << c.allocation << " " << c.contra;
  }
  // The 3 000 in credit already on 8819 matches the reversal typed below, so nothing remains to
  // propose.
  AddClosingTransaction(8819, "-3000");
  CBlk060& booked = ManualForm();
  for (const auto& [id, text] : {std::pair{CBlk060::CellId(1, 0), "9000"}, {CBlk060::kReversalBalanceAccount, "2123"},
                                 {CBlk060::kReversalResultAccount, "8819"}, {CBlk060::kYearsReversal, "3000"}})
    ASSERT_TRUE(Type(booked, id, text));
  EXPECT_EQ(ProposalRows(booked), std::vector<std::string>{}) << "the reversal is booked already";
}

TEST_F(Blk060Test, OlderFilesAreConvertedAndTheNewYearMovesTheTable) {
  CBlk060& form = ManualForm();
  for (const auto& [id, text] : {std::pair{CBlk060::CellId(2, 0), "5000"}, {CBlk060::CellId(2, 2), "100"},
                                 {CBlk060::CellId(3, 3), "300"}, {CBlk060::CellId(3, 0), "7000"}})
    ASSERT_TRUE(Type(form, id, text));
  const std::string newest = SaveRecord(form);
  int loaded = 0;
  auto& version88 = dynamic_cast<CBlk060&>(LoadRecord(kTypeBlk060, RecordOfVersion(newest, 88), 88, loaded));
  // UpgradeOldData goes by this shared variable, so it is set around each call and put back to -1
  // before the form is read or the next step begins.
  loadingFileVersion = 88;
  version88.UpgradeOldData();
  loadingFileVersion = -1;
  EXPECT_EQ(Read(version88, CBlk060::kAccountMode), "N") << "row 0 stays typed";
  EXPECT_EQ(Cell(version88, 2, 2), "100");
  loadingFileVersion = 37;  // the form is made while the file is read
  auto& version37 = dynamic_cast<CBlk060&>(LoadRecord(kTypeBlk060, RecordOfVersion(newest, 37), 37, loaded));
  loadingFileVersion = 37;
  version37.UpgradeOldData();
  loadingFileVersion = -1;
  EXPECT_EQ(Cell(version37, 2, 3), "100") << "the old table kept the reversals a row higher";
  EXPECT_EQ(Cell(version37, 2, 2), "");
  EXPECT_EQ(Cell(version37, 3, 4), "300");
  // The table follows the years: a reserve moves one column left and its reversals one row up, as
  // the first year is now 2007. The 100 in column 2, row 2 is therefore found in column 1, row 1.
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  EXPECT_EQ(Read(form, 10027), "2007");
  EXPECT_EQ(Cell(form, 1, 0), "5 000") << "each reserve moves a column to the left";
  EXPECT_EQ(Cell(form, 1, 1), "100");
  EXPECT_EQ(Cell(form, 2, 2), "300");
  EXPECT_EQ(Cell(form, 2, 0), "7 000");
  EXPECT_EQ(Read(form, CBlk060::kLoss), "");
}

TEST_F(Blk060Test, ItsPageShowsTheThreeSectionsAndPrints) {
  AddAccount(3010, "Försäljning", "-20345");
  CBlk060& form = ManualForm();
  // The reserve again comes before the reversal, or the 600 would be cut to nothing. The values
  // put figures in each section, so that the fields checked have something to print.
  for (const auto& [id, text] : {std::pair{CBlk060::CellId(1, 0), "1000"}, {CBlk060::kYearsReversal, "600"},
                                 {CBlk060::kYearsAllocation, "3000"}, {CBlk060::kLoss, "345"}})
    ASSERT_TRUE(Type(form, id, text));
  const CFormPagePicture page(form, 1, "blk060_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {10019, 10020, 10007, 3510, 10014, 13000, 10015, 10016, 10017, 10027, 10026, 11010, 11080,
                       14000, 11086, 15080, 11006})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk060_page1.pdf"));
}

TEST_F(Blk060Test, ItsBodyPagePassesTheLint) {
  RegisterLayoutResources();
  // Made directly, not through the closing, as the lint compares the layout with the form's fields
  // and needs no values. The layouts have to be registered first.
  CBlk060 form;
  // Lists the field ids that are allowed to be absent from the page; the two loops add whole
  // ranges, both ends included.
  std::set<int> offPage = {10006, 15070, 3501, 10008, 10010, 10012};  // the buttons are not printed
  for (int id = 10032; id <= 10067; ++id) offPage.insert(id);
  for (int id = 11070; id <= 11075; ++id) offPage.insert(id);
  ExpectLayoutPassesLint(172, form, offPage);
}

}  // namespace
