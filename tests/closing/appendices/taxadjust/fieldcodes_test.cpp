// Forms 072 and 073: the tables they build from the accounts' field codes, their pages, their hand-made rows and
// what they send on.

#include "closing/appendices/taxadjust/blk072.h"
#include "closing/appendices/taxadjust/blk073.h"
#include "closing/appendices/taxforms/blk015.h"
#include "closing/appendices/taxforms/blk060.h"
#include "closing/appendices/taxforms/blk074.h"
#include "closing/forms/tree/bilagetree.h"
#include "tests/closing/appendices/taxadjust/taxadjustbench.h"

namespace {

class FieldCodeFormsTest : public TaxAdjustBench {
 protected:
  // The upper table's rows as "code|account|text|account amount|code amount", up to the last non-empty row.
  static std::vector<std::string> TableRows(CBlkData& form, int page = 0) {
    std::vector<std::string> rows;
    const int offset = page * kPageIdStep;
    for (int row = 0; row < kCodeTableRows; ++row) {
      std::string line;
      for (const int32_t column : kCodeTableColumns)
        line += (column == kCodeColumn ? "" : "|") + Read(form, offset + column + row);
      rows.push_back(line);
    }
    while (!rows.empty() && rows.back() == "||||") rows.pop_back();
    return rows;
  }
};

TEST_F(FieldCodeFormsTest, Form072ListsTheCodesOfINK2WithTheirAccountsAndTheSpecification) {
  AddAccount(3980, "Skattefri intäkt", "-5000").fieldCode2 = 7754;
  AddAccount(3981, "Övrig skattefri", "-1200").fieldCode2 = 7754;
  auto& form = New<CBlk072>(kTypeBlk072);
  ASSERT_TRUE(TypeAll(form, {{CBlk072::kManualType, "Bidrag"}, {CBlk072::kManualPart, "1000"},
                             {CBlk072::kManualPart + 1, "550"}}));
  EXPECT_EQ(TableRows(form),
            (std::vector<std::string>{"4.5.a||Ackordsvinster||0,00",
                                      "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                                      "4.5.b||Utdelning||0,00",
                                      "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                                      "4.5.c||Andra bokförda intäkter||7 750,00",
                                      "|3980|Skattefri intäkt|5 000,00|", "|3981|Övrig skattefri|1 200,00|",
                                      "||Andra intäkter enligt spec nedan|1 550,00|"}));
  ExpectShown(form, {{CBlk072::kManualTotal, "1 550,00"}, {CBlk072::kTotal, "7 750,00"}, {1770, "Text på INK2 / Kontonamn"},
                     {1780, "Specifikation av andra intäkter (Fältkod 4.5.c)"}});
  // What the tax-return transfer file takes of the form.
  std::vector<std::pair<CString, CString>> pairs;
  ASSERT_TRUE(ReadTaxAdjustFieldCodes(form, pairs));
  std::vector<std::string> balances;
  for (const auto& [code, amount] : pairs) balances.push_back(code.str() + " " + amount.str());
  EXPECT_EQ(balances, (std::vector<std::string>{"7752 0,00", "7753 0,00", "7754 7750,00"}));
  EXPECT_FALSE(ReadTaxAdjustFieldCodes(New<CBlk074>(kTypeBlk074), pairs));
}

TEST_F(FieldCodeFormsTest, Form072OfAPartnershipListsTheCodesOfINK4) {
  SetCompanyType(kCustomerTypePartnership);
  AddAccount(3980, "Skattefri intäkt", "-5000").fieldCode2 = 7754;
  auto& form = New<CBlk072>(kTypeBlk072);
  form.Calculate(0, 0);
  EXPECT_EQ(TableRows(form), (std::vector<std::string>{"4.5.a||Ackordsvinster||0,00",
                                                       "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                                                       "4.5.b||Andra bokförda intäkter||5 000,00",
                                                       "|3980|Skattefri intäkt|5 000,00|",
                                                       "||Andra intäkter enligt spec nedan||"}));
  ExpectShown(form, {{1770, "Text på INK4 / Kontonamn"}, {1780, "Specifikation av andra intäkter (Fältkod 4.5.b)"}});
  EXPECT_EQ(form.GetFieldCodeBalances().size(), 2u);
}

TEST_F(FieldCodeFormsTest, Form072LeavesTheSpecificationEmptyAtZeroAndEndsTheListBeforeACodeThatDoesNotFit) {
  for (int i = 0; i < 30; ++i) AddAccount(8200 + i, "Utdelning", "-10").fieldCode2 = 7753;
  AddAccount(3980, "Skattefri intäkt", "-5000").fieldCode2 = 7754;
  auto& form = New<CBlk072>(kTypeBlk072);
  ASSERT_TRUE(TypeAll(form, {{CBlk072::kManualPart, "1000"}, {CBlk072::kManualPart + 1, "-1000"}}));
  EXPECT_EQ(Read(form, CBlk072::kManualTotal), "");
  // 30 accounts do not fit even as one code row: the list ends before the code, without account rows.
  EXPECT_EQ(TableRows(form), (std::vector<std::string>{"4.5.a||Ackordsvinster||0,00"}));
  EXPECT_EQ(Read(form, CBlk072::kTotal), "0,00");
}

TEST_F(FieldCodeFormsTest, Form073RunsOverThreePagesAndSendsTheLastPagesSumOn) {
  for (int i = 0; i < 60; ++i) AddAccount(6000 + i, "Kostnad", "100").fieldCode2 = 7653;
  New<CBlk074>(kTypeBlk074);
  auto& form = New<CBlk073>(kTypeBlk073);
  form.Calculate(0, 0);
  ASSERT_EQ(form.GetPageCount(), 3);
  // 26 account rows under the code row on the first page, 26 under the carried sum on the second, 8 on the third.
  const std::vector<std::string> second = TableRows(form, 1);
  ASSERT_EQ(second.size(), 27u);
  EXPECT_EQ(second[0], "||TRANSPORTSUMMA||6 000,00");
  const std::vector<std::string> third = TableRows(form, 2);
  ASSERT_EQ(third.size(), 11u);
  EXPECT_EQ(third[0], "||TRANSPORTSUMMA||6 000,00");
  EXPECT_EQ(third[9], "4.3.b||Nedskrivning av finansiella tillgångar||0,00");
  ExpectShown(form, {{1760, "TRANSPORTSUMMA"}, {100000 + 1760, "TRANSPORTSUMMA"}, {200000 + 1760, "SUMMA"},
                     {200000 + CBlk073::kTotal, "6 000,00"}});
  EXPECT_EQ(ReadFirst(kTypeBlk074, CBlk074::kNonDeductibleCosts), "6 000");
  EXPECT_FALSE(FieldEnabled(form, 100000 + CBlk073::kManualPart));
}

TEST_F(FieldCodeFormsTest, Form073AddsItsSpecificationWithTheVatTo7653) {
  AddAccount(6990, "Ej avdragsgillt", "500").fieldCode2 = 7653;
  auto& form = New<CBlk073>(kTypeBlk073);
  ASSERT_TRUE(TypeAll(form, {{CBlk073::kManualPart, "1000"}, {CBlk073::kVatRate, "25"}, {CBlk073::kVatBase, "1234,57"}}));
  ExpectShown(form, {{CBlk073::kVat, "308,64"}, {CBlk073::kVatTotal, "308,64"}, {CBlk073::kPartTotal, "1 000,00"},
                     {CBlk073::kTotal, "1 808,64"}});
  EXPECT_EQ(TableRows(form).back(), "||Andra kostnader enligt spec|1 308,64|");
  std::vector<std::pair<CString, CString>> pairs;
  ASSERT_TRUE(ReadTaxAdjustFieldCodes(form, pairs));
  std::vector<std::string> balances;
  for (const auto& [code, amount] : pairs) balances.push_back(code.str() + " " + amount.str());
  EXPECT_EQ(balances, (std::vector<std::string>{"7653 1808,64", "7652 0,00"}));
}

// No row falls past a page's 28th: the last code's first row, due on the 29th, starts a new page.
TEST_F(FieldCodeFormsTest, Form073StartsANewPageForARowDueBelowTheLastRow) {
  for (int i = 0; i < 26; ++i) AddAccount(6000 + i, "Kostnad", "10").fieldCode2 = 7653;
  auto& form = New<CBlk073>(kTypeBlk073);
  form.Calculate(0, 0);
  ASSERT_EQ(form.GetPageCount(), 2);
  EXPECT_EQ(TableRows(form, 0).back(), "4.3.b||Nedskrivning av finansiella tillgångar||0,00");
  EXPECT_EQ(TableRows(form, 1), (std::vector<std::string>{"||TRANSPORTSUMMA||260,00",
                                                          "||Inga konton finns kopplade till ovanstående Fältkod|0,00|"}));
  EXPECT_EQ(Read(form, 100000 + CBlk073::kTotal), "260,00");
}

// A form has at most 62 pages: the account rows that do not fit are left out, their amounts still in the code row.
TEST_F(FieldCodeFormsTest, Form073StopsListingAccountsAtItsLastPage) {
  for (int i = 0; i < 1700; ++i) AddAccount(100000 + i, "Kostnad", "10").fieldCode2 = 7653;
  auto& form = New<CBlk073>(kTypeBlk073);
  form.Calculate(0, 0);
  ASSERT_EQ(form.GetPageCount(), kMaxFormPages);
  const int last = kMaxFormPages - 1;
  const std::vector<std::string> rows = TableRows(form, last);
  ASSERT_LE(rows.size(), size_t(kCodeTableRows));
  EXPECT_EQ(rows[rows.size() - 2], "4.3.b||Nedskrivning av finansiella tillgångar||0,00");
  EXPECT_EQ(Read(form, last * kPageIdStep + CBlk073::kTotal), "17 000,00");
  EXPECT_EQ(Read(form, 1000 + 0), "4.3.c");
}

// "Skapa ny bilaga" makes the form through the appendix tree, which tells it once it has its unique id.
TEST_F(FieldCodeFormsTest, AForm073MadeByTheAppendixTreeShowsItsTableAtOnce) {
  AddAccount(6990, "Ej avdragsgillt", "500").fieldCode2 = 7653;
  CBilageNodeInfo node;
  node.formType = kTypeBlk073;
  node.formUid = -1;
  node.parentFormType = -1;
  node.text = "Ej avdragsgilla kostnader (dekl)";
  const int index = CreateBilagaForNode(node);
  ASSERT_GE(index, 0);
  CBlkData& form = *closing.GetForm(kTypeBlk073, index);
  EXPECT_EQ(TableRows(form).size(), 4u);
  EXPECT_EQ(Read(form, CBlk073::kTotal), "500,00");
}

}  // namespace
