// The old tax cost against the tax paid on the bench: its two-decimal chain, the nine cost accounts, the income
// accounts made non-negative, the products, the trace window, the new year, and its page.

#include "closing/appendices/taxforms/blk015gml.h"
#include "tests/closing/appendices/taxforms/taxbench.h"

namespace {

// Types accounts, factors and rates into a CBlk015Gml and compares the displayed text. Amounts
// here keep two decimals, while the tax base is still cut to whole tens. The ledger is set up
// before the accounts are typed, because typing an account is what fetches its name and balance.
// The form is created without fetching external values, and the profit is typed by hand, not taken
// from the ledger.
class Blk015GmlTest : public TaxBench {
 protected:
  CBlk015Gml& NewOldForm() { return CreateAs<CBlk015Gml>(kTypeBlk015Gml); }
};

TEST_F(Blk015GmlTest, TheChainKeepsTwoDecimalsAndCutsTheTax) {
  AddAccount(6072, "Representation", "12345.67");
  AddAccount(8310, "Ränteintäkter", "-2000");
  auto& form = NewOldForm();
  // The cost rows have consecutive ids, so the same offset, here + 4, picks the account, name and
  // amount of one row.
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {CBlk015Gml::kProfit, "500000"}, {CBlk015Gml::kCostAccount + 4, "6072"}, {1370, "8310"},
           {CBlk015Gml::kLossDeduction, "100000"}, {CBlk015Gml::kTaxRate, "28"}})
    ASSERT_TRUE(Type(form, id, text));
  // 500 000 + 12 345,67 - 2 000 - 100 000 = 410 345,67, which is cut to the base 410 340; 28 % of
  // that is 114 895,20.
  ExpectShown(form, {{CBlk015Gml::kCostName + 4, "Representation"}, {CBlk015Gml::kCostAmount + 4, "12 345,67"},
                     {CBlk015Gml::kCostSum, "12 345,67"}, {1390, "2 000,00"}, {CBlk015Gml::kIncomeSum, "2 000,00"},
                     {CBlk015Gml::kTaxBase, "410 340"}, {CBlk015Gml::kYearsTax, "114 895,20"},
                     {CBlk015Gml::kTotal, "114 895,20"}});
  // The profit 213 104,33 is chosen so that the rows above bring the base to exactly 123 450. At
  // 26,33 % the tax is 32 504,385, and the expected 32 504,38 tells cutting from rounding. The
  // loss checks that the tax stops at zero.
  const struct {
    const char* rate;
    const char* profit;
    const char* tax;
  } cases[] = {{"26,30", "213104,33", "32 467,35"}, {"26,33", "213104,33", "32 504,38"}, {"28", "-500000", "0,00"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Type(form, CBlk015Gml::kTaxRate, c.rate));
    ASSERT_TRUE(Type(form, CBlk015Gml::kProfit, c.profit));
    EXPECT_EQ(Read(form, CBlk015Gml::kYearsTax), c.tax) << c.rate << " of " << c.profit;
  }
}

// Balances of -7 500 and 7 500 both show as 7 500,00: the income rows drop the sign instead of
// turning it.
TEST_F(Blk015GmlTest, IncomeRowsAreNonNegativeAndProductsFollowTheirFactors) {
  AddAccount(8310, "Ränteintäkter", "-7500");
  AddAccount(8320, "Utdelning", "7500");
  AddAccount(1650, "Skattekonto", "1000.50");
  auto& form = NewOldForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {1370, "8310"}, {1400, "8320"}, {CBlk015Gml::kPrepaidAccount, "1650"}, {1471, "2"}, {1473, "100,25"}})
    ASSERT_TRUE(Type(form, id, text));
  ExpectShown(form, {{1390, "7 500,00"}, {1420, "7 500,00"}, {CBlk015Gml::kIncomeSum, "15 000,00"},
                     {1462, "Skattekonto"}, {1463, "1 000,50"}, {1475, "200,50"},
                     {CBlk015Gml::kPrepaidTotal, "1 201,00"}});
  // A product can be overtyped, and the sum follows: 1 000,50 + 300. The typed amount lasts only
  // until one of its factors changes, when 2 x 50 = 100 replaces it.
  ASSERT_TRUE(Type(form, 1475, "300"));
  ExpectShown(form, {{1475, "300,00"}, {CBlk015Gml::kPrepaidTotal, "1 300,50"}});
  ASSERT_TRUE(Type(form, 1473, "50"));
  ExpectShown(form, {{1475, "100,00"}, {CBlk015Gml::kPrepaidTotal, "1 100,50"}});
}

TEST_F(Blk015GmlTest, FocusShowsTheRowsAccount) {
  for (const int account : {6072, 8310, 8320}) AddAccount(account, "Konto", "0");
  auto& form = NewOldForm();
  for (const auto& [id, text] :
       std::vector<std::pair<int, const char*>>{{CBlk015Gml::kCostAccount + 2, "6072"}, {1400, "8310"}, {1430, "8320"}})
    ASSERT_TRUE(Type(form, id, text));
  // Name and amount fields lead to the account of their row. 1390 and 1463 belong to rows where no
  // account was typed, so they trace nothing.
  ExpectFocusTraces(form, {{1262, {6072}}, {1162, {6072}}, {1420, {8310}}, {1410, {8310}}, {1450, {8320}},
                           {1390, {}}, {1463, {}}, {1510, {}}});
}

TEST_F(Blk015GmlTest, ANewYearRefillsTheAccountRowsAndEmptiesTheTax) {
  AddAccount(6072, "Representation", "1000");
  AddAccount(8310, "Ränteintäkter", "-300");
  auto& form = NewOldForm();
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {CBlk015Gml::kCostAccount, "6072"}, {1460, "8310"}, {CBlk015Gml::kProfit, "100000"},
           {CBlk015Gml::kTaxRate, "28"}, {CBlk015Gml::kAssessedTax, "10"}, {1471, "1"}, {1473, "5"}})
    ASSERT_TRUE(Type(form, id, text));
  // The balance changes after the row was filled, so 1 500,00 below proves that ClearValues reads
  // the ledger again and does not just keep the old amount. A row without an account must come out
  // blank, not as 0,00.
  AddAccount(6072, "Representation", "1500");
  form.ClearValues();
  ExpectShown(form, {{CBlk015Gml::kCostAccount, "6072"}, {CBlk015Gml::kCostAmount, "1 500,00"},
                     {CBlk015Gml::kCostSum, "1 500,00"}, {1480, "300,00"}, {CBlk015Gml::kIncomeSum, "300,00"},
                     {CBlk015Gml::kProfit, ""}, {CBlk015Gml::kTaxRate, ""}, {CBlk015Gml::kYearsTax, ""},
                     {CBlk015Gml::kPrepaidTotal, ""}, {CBlk015Gml::kTotal, ""}, {1475, ""}, {1471, ""},
                     {CBlk015Gml::kCostAmount + 1, ""}});
}

TEST_F(Blk015GmlTest, ItsPagePrintsAndItsValuesComeBackFromTheClosingFile) {
  AddAccount(6072, "Representation", "12345.67");
  auto& form = NewOldForm();
  // Offset + 8 is the last of the nine cost rows, so the page and the file are tested at the end
  // of the range.
  for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
           {1000, "2008"}, {CBlk015Gml::kProfit, "500000"}, {CBlk015Gml::kCostAccount + 8, "6072"},
           {CBlk015Gml::kTaxRate, "28"}, {CBlk015Gml::kAssessedTax, "1000"}})
    ASSERT_TRUE(Type(form, id, text));
  const CFormPagePicture page(form, 1, "blk015gml_page1.png");
  ASSERT_TRUE(page.Written());
  for (const int id : {1000, 1050, 1068, 1168, 1268, 1360, 1510, 1520, 1530, 1560})
    EXPECT_GT(page.DarkPixels(page.FieldRect(id)), 20) << "field " << id;
  EXPECT_TRUE(PrintFormPageToPdf(form, 1, "blk015gml_page1.pdf"));
  ReopenClosing();
  CBlkData* read = First(kTypeBlk015Gml);
  ASSERT_NE(dynamic_cast<CBlk015Gml*>(read), nullptr);
  // The base is 512 345,67 cut to 512 340; 28 % gives 143 455,20, and the assessed 1 000 is added
  // for the total.
  ExpectShown(*read, {{1000, "2008"}, {1268, "12 345,67"}, {CBlk015Gml::kYearsTax, "143 455,20"},
                      {CBlk015Gml::kTotal, "144 455,20"}});
}

}  // namespace
