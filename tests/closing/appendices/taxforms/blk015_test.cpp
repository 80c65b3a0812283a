// The tax cost against the tax paid on the bench: the chain from the booked result to the total, the rows taken
// from the ledger and from the adjustment forms, the loss carried forward shared with every 060 and 074, the
// buttons, the trace window, the proposal, the new year, and its page and values through the closing file.

#include "closing/appendices/taxforms/taxformtypes.h"
#include "closing/appendices/taxforms/taxrules.h"
#include "closing/document/file/loadrepairs.h"
#include "tests/closing/appendices/taxforms/taxbench.h"

namespace {

// Drives a real CBlk015 as a user would: Type enters text in a field, the form recalculates, and
// Read or ExpectShown compares the displayed text, so rounding and blanks are tested along with
// the amounts. Ledger figures come from AddAccount and AddClosingTransaction; after a change under
// an open form the tests call Calculate or RefreshBookedResult before they look at it. The
// neighbouring forms are test forms whose totals and fields are set directly and which record
// their calculations and openings. The last test needs no closing and calls YearsTax alone.
class Blk015Test : public TaxBench {
 protected:
  CBlk015& NewForm() {
    auto& form = CreateAs<CBlk015>(kTypeBlk015);
    form.FetchExternalValues();  // as "Skapa ny bilaga" does
    return form;
  }
};

// Follows sales through result, base and tax. For -123456 the sign turns to 123 456, the base is
// cut to whole tens, 123 450, and 26,30 % of that is 32 467,35, shown as 32 467. Cutting goes
// towards zero, so -123 456 gives the base -123 450 and -5 gives 0.
TEST_F(Blk015Test, TheChainTurnsTheBookedResultIntoTheYearsTax) {
  auto& form = NewForm();
  EXPECT_EQ(Read(form, CBlk015::kTaxRate), "26,30");
  const struct {
    const char* sales;  // the ledger's balance of 3010
    const char* taxable;
    const char* base;
    const char* tax;
  } cases[] = {
      {"-1000000", "1 000 000", "1 000 000", "263 000"},
      {"-123456", "123 456", "123 450", "32 467"},  // 32 467,35 cut
      {"5", "-5", "0", "0"},
      {"123456", "-123 456", "-123 450", "0"},  // a loss gives no tax
  };
  for (const auto& c : cases) {
    // Adding 3010 again replaces its balance: each case expects its own amount alone, not the sum
    // of the cases so far. The open form does not hear of it, hence the explicit Calculate.
    AddAccount(3010, "Försäljning", c.sales);
    form.Calculate(0, 0);
    ExpectShown(form, {{CBlk015::kTaxableResult, c.taxable}, {CBlk015::kTaxBase, c.base}, {CBlk015::kYearsTax, c.tax}},
                c.sales);
  }
  // The loss of the last case still stands, so the tax stays 0 at the new rate too. That leaves
  // the total to the assessment lines alone: 9 000 - 8 000 = 1 000.
  ASSERT_TRUE(Type(form, CBlk015::kTaxRate, "28"));
  EXPECT_EQ(Read(form, CBlk015::kYearsTax), "0");
  ASSERT_TRUE(Type(form, CBlk015::kAssessedTax, "9000"));
  ASSERT_TRUE(Type(form, CBlk015::kTaxPaid, "8000"));
  ExpectShown(form, {{CBlk015::kAssessmentBalance, "1 000"}, {CBlk015::kTotal, "1 000"}});
}

// Sums -500 000 + 200 000 + 10 000 = -290 000 and turns the sign. 9100 counts through its base
// account 5010, while the bank account and 8999, the year's result itself, stay out; with 8999 the
// answer would be 297 000.
TEST_F(Blk015Test, TheBookedResultIsTheNegatedResultAccountsOfTheLedger) {
  AddAccount(3010, "Försäljning", "-500000");
  AddAccount(4010, "Varuinköp", "200000");
  AddAccount(9100, "Övrig kostnad", "10000", nullptr, 5010);  // its base account is a result account
  AddAccount(8999, "Årets resultat", "-7000");
  AddAccount(1930, "Bank", "99999");
  auto& form = NewForm();
  EXPECT_EQ(Read(form, CBlk015::kBookedResult), "290 000");
  // A closing transaction counts like a booking: 4010 falls to 160 000, the sum becomes -330 000,
  // and RefreshBookedResult returns the new amount without a full calculation being asked for.
  AddClosingTransaction(4010, "-40000");
  EXPECT_EQ(form.RefreshBookedResult(), Amount("330000"));
}

TEST_F(Blk015Test, AccountRowsTakeNameAndWholeBalanceTheIncomeRowsNegated) {
  AddAccount(3101, "Ej skattepliktig intäkt", "-4500.40");
  AddAccount(6072, "Representation", "1200.60");
  AddAccount(1650, "Skattekonto", "30000");
  auto& form = NewForm();
  // The first number is a field id and the second an account number, though both happen to be 3101
  // here. Typing the account fills the name and amount fields of the same row.
  ASSERT_TRUE(Type(form, 3101, "3101"));
  ASSERT_TRUE(Type(form, 3104, "6072"));
  ASSERT_TRUE(Type(form, CBlk015::kPrepaidAccount, "1650"));
  // The taxable result of 1 shows that each line is rounded before it is added. The booked result
  // 3 299,80 becomes 3 300, and 3 300 - 4 500 + 1 201 = 1, whereas the unrounded amounts would
  // cancel out to 0.
  ExpectShown(form, {{2010, "Ej skattepliktig intäkt"}, {2020, "4 500"}, {2080, "Representation"}, {2090, "1 201"},
                     {CBlk015::kPrepaidName, "Skattekonto"}, {CBlk015::kPrepaidAmount, "30 000"},
                     {CBlk015::kTaxableResult, "1"}, {CBlk015::kPrepaidTotal, "30 000"}});
}

// The second product is first 2 x 3 = 6 and then overtyped with 7. Changing 1471 to 20 must
// recalculate only 1475, to 20 000, and leave the 7 alone; a product without factors stays blank,
// not 0. Prepaid tax lowers the total, hence -20 007.
TEST_F(Blk015Test, AProductFollowsItsOwnFactorsOnly) {
  auto& form = NewForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {1471, "10"}, {1473, "1000"}, {1481, "2"}, {1483, "3"}, {1485, "7"}, {1471, "20"}})
    ASSERT_TRUE(Type(form, id, text));
  ExpectShown(form, {{1475, "20 000"}, {1485, "7"}, {1495, ""}, {CBlk015::kPrepaidTotal, "20 007"},
                     {CBlk015::kTotal, "-20 007"}});
}

TEST_F(Blk015Test, TheAdjustmentsComeFromTheirForms) {
  const CTaxTestTypes stand_ins({kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk064HB, kTypeBlk110});
  auto& income = CreateTest(kTypeBlk072);
  auto& costs = CreateTest(kTypeBlk073);
  auto& adjustments = CreateTest(kTypeBlk064);
  auto& standard = CreateTest(kTypeBlk110);
  income.total = Amount("1234.50");
  costs.total = Amount("500.40");
  adjustments.SetFieldText(10193, "700,50", 1);
  standard.SetFieldText(1320, "250", 1);
  auto& form = NewForm();
  // 064 and 110 are found by their type as soon as they exist, but 072 and 073 count only once
  // they are linked to this form. Their totals are therefore still blank here although both forms
  // have one.
  ExpectShown(form, {{CBlk015::kNonTaxableIncome, ""}, {CBlk015::kNonDeductibleCosts, ""},
                     {CBlk015::kOtherAdjustments, "701"}, {CBlk015::kStandardIncome, "250"}},
              "072 and 073 unlinked");
  Link(income, form);
  Link(costs, form);
  // Stands for the notice a linked form gives when it changes. Each amount is rounded on its own,
  // so the result is -1 235 + 500 + 701 + 250 = 216.
  form.OnChildChanged(kTypeBlk072, 0, 0);
  ExpectShown(form, {{CBlk015::kNonTaxableIncome, "1 235"}, {CBlk015::kNonDeductibleCosts, "500"},
                     {CBlk015::kTaxableResult, "216"}});
  SetCompanyType(kCustomerTypePartnership);
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, CBlk015::kOtherAdjustments), "") << "a partnership does not fall back to 064";
  CreateTest(kTypeBlk064HB).SetFieldText(10193, "300", 1);
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, CBlk015::kOtherAdjustments), "300");
  Delete(standard);
  form.Calculate(0, 0);
  EXPECT_EQ(Read(form, CBlk015::kStandardIncome), "");
}

// The loss is one value kept in several forms: positive in 015 and 060, negative in 074. Typing it
// in one form must write it to the others with the right sign, from whichever side it is typed.
TEST_F(Blk015Test, TheLossCarriedForwardReachesEvery015060And074Once) {
  const CTaxTestTypes stand_ins({kTypeBlk060, kTypeBlk074});
  auto& first = NewForm();
  auto& second = NewForm();
  auto& reserves = CreateTest(kTypeBlk060);
  auto& computation = CreateTest(kTypeBlk074);
  ASSERT_TRUE(Type(first, CBlk015::kLossCarryForward, "50000"));
  ExpectShown(second, {{CBlk015::kLossCarryForward, "50 000"}, {CBlk015::kTaxableResult, "-50 000"}});
  EXPECT_EQ(Read(reserves, kLossField060And074), "50 000");
  EXPECT_EQ(Read(computation, kLossField060And074), "-50 000");
  // One entry means one calculation. If a receiving form passed the loss on in its turn, the lists
  // would grow by more than one for each typed value.
  EXPECT_EQ(reserves.calculations, std::vector<std::string>{"-99 3510"});
  EXPECT_EQ(computation.calculations, std::vector<std::string>{"-99 3510"});
  EXPECT_EQ(first.GetLossCarryForward(), CNum0(50000));
  // A loss typed in 074, with its sign, comes back to every 015.
  ASSERT_TRUE(Type(computation, kLossField060And074, "-60000"));
  ExpectShown(first, {{CBlk015::kLossCarryForward, "60 000"}});
  ExpectShown(second, {{CBlk015::kLossCarryForward, "60 000"}});
  EXPECT_EQ(Read(reserves, kLossField060And074), "60 000");
  EXPECT_EQ(reserves.calculations, (std::vector<std::string>{"-99 3510", "-99 3510"}));
}

TEST_F(Blk015Test, ANewFormTakesTheSharedLossWithoutCalculating) {
  const CTaxTestTypes stand_ins({kTypeBlk060, kTypeBlk074});
  auto& reserves = CreateTest(kTypeBlk060);
  CreateTest(kTypeBlk074).SetFieldText(kLossField060And074, "-20000", 1);
  EXPECT_EQ(GetSharedLossCarryForward(), CNum0(20000));
  // Made without NewForm, so no FetchExternalValues has run: the loss must be taken when the form
  // is created. It comes from 074 with its sign turned, as 060 is blank, and 060 must stay blank
  // because taking the value does not spread it.
  auto& form = CreateAs<CBlk015>(kTypeBlk015);
  EXPECT_EQ(Read(form, CBlk015::kLossCarryForward), "20 000");
  EXPECT_TRUE(reserves.calculations.empty()) << "taking the shared loss starts no synchronisation";
  EXPECT_EQ(Read(reserves, kLossField060And074), "");
}

TEST_F(Blk015Test, AnOlderFileSpreadsTheLossThat064Kept) {
  const CTaxTestTypes stand_ins({kTypeBlk064, kTypeBlk074});
  CreateTest(kTypeBlk064).SetFieldText(kBlk064OldLossField, "12345,60", 1);
  auto& computation = CreateTest(kTypeBlk074);
  auto& form = NewForm();
  // A file already at kSharedLossFileVersion is left alone, so the first run changes nothing. The
  // run for version 106 moves the old amount, rounding 12 345,60 to 12 346 and negating it for
  // 074.
  RunOlderFileFormRepairs(kSharedLossFileVersion);
  EXPECT_EQ(Read(form, CBlk015::kLossCarryForward), "");
  RunOlderFileFormRepairs(106);
  EXPECT_EQ(Read(form, CBlk015::kLossCarryForward), "12 346");
  EXPECT_EQ(Read(computation, kLossField060And074), "-12 346");
}

TEST_F(Blk015Test, TheButtonsOpenTheFormsTheAmountsComeFrom) {
  const CTaxTestTypes stand_ins({kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk064HB, kTypeBlk110});
  auto& form = NewForm();
  const struct {
    int button;
    int company;
    int opened;
  } cases[] = {
      {CBlk015::kGoTo072, kCustomerTypeLimited, kTypeBlk072},
      {CBlk015::kGoTo073, kCustomerTypeLimited, kTypeBlk073},
      {CBlk015::kGoTo110, kCustomerTypeLimited, kTypeBlk110},
      {CBlk015::kGoTo064, kCustomerTypeLimited, kTypeBlk064},
      {CBlk015::kGoTo064, kCustomerTypePartnership, kTypeBlk064HB},
  };
  // The forms exist before any button is pressed, so a button has to open the one already there.
  // The openings are compared with the count before the press, which also holds if a form was
  // opened earlier.
  for (const int type : {kTypeBlk072, kTypeBlk073, kTypeBlk064, kTypeBlk064HB, kTypeBlk110}) CreateTest(type);
  for (const auto& c : cases) {
    SetCompanyType(c.company);
    const int before = dynamic_cast<CTaxTestForm&>(*First(c.opened)).openings;
    EXPECT_EQ(form.OnButton(c.button), 1);
    EXPECT_EQ(dynamic_cast<CTaxTestForm&>(*First(c.opened)).openings, before + 1) << "button " << c.button;
  }
  EXPECT_EQ(form.OnButton(4711), 1);
}

TEST_F(Blk015Test, FocusShowsTheRowsAccountInTheTraceWindow) {
  for (const int account : {2512, 3102, 3103, 1650}) AddAccount(account, "Konto", "0");
  auto& form = NewForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {kFieldAccount, "2512"}, {3102, "3102"}, {3103, "3103"}, {CBlk015::kPrepaidAccount, "1650"}})
    ASSERT_TRUE(Type(form, id, text));
  // Row fields lead to the account typed in their own row, and kFieldAccount to the account it
  // holds. Field 3101 was left empty, so it traces nothing.
  ExpectFocusTraces(form, {{2040, {3102}}, {2030, {3102}}, {2050, {3103}}, {2060, {3103}}, {1463, {1650}},
                           {kFieldAccount, {2512}}, {1555, {}}, {3101, {}}, {2141, {}}});
}

// A positive total is a tax liability: on the tax account (an asset) and on a liability account alike, the
// ledger's 1 000,40 in credit agrees with a total of 1 000, and a total of 1 100 proposes the 99,60 more in credit.
TEST_F(Blk015Test, TheProposalAndTheCheckLeaveADifferenceUnderHalfAKrona) {
  for (const int32_t account : {1630, 2512}) {
    SCOPED_TRACE("account " + std::to_string(account));
    // Clears away the form of the previous round; otherwise its difference on 1630 could add to
    // the closing check rows counted below.
    closing.RemoveAllForms();
    AddAccount(account, "Skatt", "-1000.40");
    auto& form = NewForm();
    PutInTree(form, "1");
    ASSERT_TRUE(Type(form, kFieldAccount, std::to_string(account).c_str()));
    ASSERT_TRUE(Type(form, CBlk015::kAssessedTax, "1000"));
    // No result account is in the chart, so the year's tax is nothing and the assessed tax alone
    // makes up the total.
    EXPECT_EQ(form.GetTotal(0), Amount("1000"));
    EXPECT_TRUE(ProposalRows(form).empty());
    EXPECT_TRUE(ClosingCheckRows().empty());
    ASSERT_TRUE(Type(form, CBlk015::kAssessedTax, "1100"));
    EXPECT_EQ(ProposalRows(form), std::vector<std::string>{std::to_string(account) + " K -99.60"});
    EXPECT_EQ(ClosingCheckRows().size(), 1u);
  }
}

TEST_F(Blk015Test, ANewYearKeepsTheAccountsAndTheOtherLines) {
  AddAccount(3101, "Utdelning", "-800");
  auto& form = NewForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {3101, "3101"}, {CBlk015::kOtherText1, "Ränta"}, {CBlk015::kOther1, "100"}, {CBlk015::kLossCarryForward, "5000"},
           {CBlk015::kAssessedTax, "5000"}, {CBlk015::kAssessmentYear, "2011"}, {CBlk015::kTaxRate, "30"},
           {CBlk015::kFreeLineText, "Justering"}, {CBlk015::kFreeLineAmount, "10"}})
    ASSERT_TRUE(Type(form, id, text));
  NewYear("2012-01-01", "2012-12-31", "2011-12-31");
  // The account row is kept but its amount is fetched anew, giving 0 instead of 800, and the rate
  // returns from 30 to 26,30. The first other line survives with its text and amount, so its 100
  // is all that is left in the total.
  ExpectShown(form, {{3101, "3101"}, {2010, "Utdelning"}, {2020, "0"}, {CBlk015::kOtherText1, "Ränta"},
                     {CBlk015::kOther1, "100"}, {CBlk015::kLossCarryForward, ""}, {CBlk015::kAssessedTax, ""},
                     {CBlk015::kAssessmentYear, ""}, {CBlk015::kTaxRate, "26,30"}, {CBlk015::kFreeLineText, ""},
                     {CBlk015::kFreeLineAmount, ""}, {CBlk015::kTotal, "100"}});
}

TEST_F(Blk015Test, ItsPagePrintsAndItsValuesComeBackFromTheClosingFile) {
  AddAccount(3010, "Försäljning", "-1000000");
  auto& form = NewForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {CBlk015::kAssessmentYear, "2011"}, {CBlk015::kAssessedTax, "250000"}, {CBlk015::kTaxPaid, "240000"},
           {CBlk015::kLossCarryForward, "100000"}, {1471, "12"}, {1473, "19000"}, {CBlk015::kOtherText1, "Ränta"},
           {CBlk015::kOther1, "-150"}})
    ASSERT_TRUE(Type(form, id, text));
  // The base is 1 000 000 - 100 000, and 26,30 % of it is 236 700. Adding 250 000 - 240 000, then
  // taking off 12 x 19 000 = 228 000 and 150, gives 18 550.
  ExpectShown(form, {{CBlk015::kTaxBase, "900 000"}, {CBlk015::kYearsTax, "236 700"}, {CBlk015::kTotal, "18 550"}});
  const CFormPagePicture page(form, 1, "blk015_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1000, 1010, 1050, 2141, 2170, 1510, 1520, 1530, 1475, 1540, 1550, 1560})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk015_page1.pdf"));
  ReopenClosing();
  // Looked up again instead of read through form, since the values have to be those that came back
  // from the file.
  CBlkData* read = First(kTypeBlk015);
  ASSERT_NE(dynamic_cast<CBlk015*>(read), nullptr);
  ExpectShown(*read, {{CBlk015::kAssessmentYear, "2011"}, {CBlk015::kLossCarryForward, "100 000"},
                      {CBlk015::kOtherText1, "Ränta"}, {1475, "228 000"}, {CBlk015::kTotal, "18 550"}});
}

// The tax is cut, never rounded, at the given number of decimals: 26,33 % of 123 450 is 32 504,385
// and gives 32 504,38. A negative base gives a negative tax, cut towards zero; showing 0 for a
// loss is left to the forms.
TEST(TaxRules, TheYearsTaxIsCutAndAnOverflowIsInvalid) {
  const struct {
    int64_t base;
    const char* rate;
    int decimals;
    int64_t expectedRaw;  // millionths
  } cases[] = {
      {123450, "26.30", 0, 32467000000},   {123450, "26.33", 2, 32504380000}, {410340, "28", 2, 114895200000},
      {99990, "26.30", 0, 26297000000},    {99990, "28", 0, 27997000000},     {-123450, "26.30", 0, -32467000000},
  };
  for (const auto& c : cases) {
    CNum0 base;
    base.SetRaw(c.base * CNum::kUnit, false, 0);
    CNum2 rate;
    rate.SetText(c.rate, '.', 0);
    const CNum tax = YearsTax(base, rate, c.decimals);
    EXPECT_TRUE(tax.HasValue());
    EXPECT_EQ(tax.GetRaw(), c.expectedRaw) << c.base << " at " << c.rate;
  }
  CNum0 huge;
  // The base itself fits: 10^12 kronor is 10^18 millionths, below the 64-bit limit of about 9.2 x
  // 10^18. Multiplied by 26.30 it does not, and the result must say so instead of wrapping round
  // to a plausible amount.
  huge.SetRaw(int64_t(1000000000000) * CNum::kUnit, false, 0);
  CNum2 rate;
  rate.SetText("26.30", '.', 0);
  EXPECT_FALSE(YearsTax(huge, rate, 0).IsValid()) << "an overflowing product is no tax";
}

}  // namespace
