// The statement-row helpers on the bench: rows picked from the closing's income statement by account ranges, their
// sums and note numbers, and the gross-profit caption.

#include "closing/appendices/vat/statementrows.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/closing/appendices/vat/vatbench.h"

namespace {

class StatementRowsTest : public VatBench {
 protected:
  void SetUp() override {
    VatBench::SetUp();
    AddAccount(3010, "Försäljning", "-1000", nullptr, 3010);
    AddAccount(3040, "Tjänster", "-500", nullptr, 3040);
    AddAccount(4010, "Varuinköp", "300", nullptr, 4010);
    AddAccount(6110, "Kontorsmateriel", "50", nullptr, 6110);
  }
  void TearDown() override {
    closing.rrTree.DeleteAll();
    VatBench::TearDown();
  }
  const CBrRrMallNodeInfo* Row(int level, const char* text, int32_t kind, uint32_t id, const char* amount = nullptr,
                               const char* previous = nullptr) {
    auto node = std::make_unique<CBrRrMallNodeInfo>();
    node->level = level;
    node->text = text;
    node->kind = kind;
    node->id = id;
    if (amount) node->amount.SetText(amount, '.', 0);
    if (previous) node->amountPrev.SetText(previous, '.', 0);
    return static_cast<const CBrRrMallNodeInfo*>(closing.rrTree.Append(std::move(node)));
  }
  void IncomeStatement() {
    Row(0, "Rörelsens intäkter", kTemplateRowTopHeading, 30);
    Row(1, "3010 Försäljning", kTemplateRowAccount, 301);
    Row(1, "3040 Tjänster", kTemplateRowAccount, 302);
    Row(0, "Rörelsens kostnader", kTemplateRowTopHeading, 40);
    Row(1, "4010 Varuinköp", kTemplateRowAccount, 401);
    Row(1, "6110 Kontorsmateriel", kTemplateRowAccount, 402);
  }
  static std::vector<uint32_t> Ids(const CTemplateRows& rows) {
    std::vector<uint32_t> ids;
    for (const CBrRrMallNodeInfo* row : rows) ids.push_back(row->id);
    return ids;
  }
};

TEST_F(StatementRowsTest, RowsInTheRangesComeUnderTheirHeadingOnce) {
  IncomeStatement();
  CTemplateRows rows;
  EXPECT_EQ(CollectIncomeStatementRowsForAccounts(rows, "3000-3999", true), 2);
  EXPECT_EQ(Ids(rows), (std::vector<uint32_t>{30, 301, 302}));
  EXPECT_EQ(CollectIncomeStatementRowsForAccounts(rows, "3000-3999", false), 0);
  EXPECT_EQ(Ids(rows), std::vector<uint32_t>{30});
  EXPECT_EQ(CollectIncomeStatementRowsForAccounts(rows, "3040,4010", true), 3);
  EXPECT_EQ(Ids(rows), (std::vector<uint32_t>{30, 302, 40, 401}));
  EXPECT_EQ(CollectIncomeStatementRowsForAccounts(rows, "7000-7999", true), -1);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(CollectStatementRowsForAccounts(rows, "3000-3999", true, true), -1) << "the balance sheet holds none";
  closing.presetRowIntervals = "3000-3999,4000-4999";
  EXPECT_EQ(CollectAbbreviatedStatementRows(rows, true), 4);
  EXPECT_TRUE(ContainsTemplateNode(rows, *closing.rrTree.GetRow(4)));
  EXPECT_FALSE(ContainsTemplateNode(rows, *closing.rrTree.GetRow(5)));
}

TEST_F(StatementRowsTest, SumsAndNoteNumbersOfTheRows) {
  CTemplateRows rows = {Row(1, "3010", kTemplateRowAccount, 301, "1000", "900"),
                        Row(1, "3040", kTemplateRowAccount, 302, "500"),
                        Row(1, "4010", kTemplateRowAccount, 401, nullptr, nullptr)};
  CString notes = "gammal";
  CNum2 sum1, sum2;
  SumReportRowsWithNotes(rows, nullptr, notes, sum1, sum2);
  EXPECT_EQ(notes.str(), "");
  EXPECT_EQ(sum1.GetText(kStylePlain, '.', 0).str(), "1500.00");
  EXPECT_EQ(sum2.GetText(kStylePlain, '.', 0).str(), "900.00");
  SumReportRowsWithNotes({rows[2]}, nullptr, notes, sum1, sum2);
  EXPECT_TRUE(sum1.IsNull());
  EXPECT_TRUE(sum2.IsNull());
  // Rows 301 and 303 refer to note 3, rows 302 and 401 to notes 4 and 5: consecutive rows with the same notes give
  // them once.
  rows.insert(rows.begin() + 1, Row(1, "3011", kTemplateRowAccount, 303));
  const NoteNumberLookup lookup = [](int rowId) {
    if (rowId == 301 || rowId == 303) return std::vector<uint32_t>{3};
    if (rowId == 302 || rowId == 401) return std::vector<uint32_t>{4, 5};
    return std::vector<uint32_t>{};
  };
  SumReportRowsWithNotes(rows, lookup, notes, sum1, sum2);
  EXPECT_EQ(notes.str(), "3, 4,5");
}

TEST_F(StatementRowsTest, TheGrossProfitCaptionAndTabPairs) {
  EXPECT_EQ(GetGrossProfitLabel("Bruttovinst\tBruttoförlust", true).str(), "Bruttovinst");
  EXPECT_EQ(GetGrossProfitLabel("Bruttovinst\tBruttoförlust", false).str(), "Bruttoförlust");
  closing.k2 = CInt(1);
  EXPECT_EQ(GetGrossProfitLabel("Bruttovinst\tBruttoförlust", true).str(), "Bruttoresultat");
  closing.electronicFiling = CInt(1);
  EXPECT_EQ(GetGrossProfitLabel("Bruttovinst\tBruttoförlust", false).str(), "Bruttoresultat");
  closing.k2 = CInt(0);
  EXPECT_EQ(JoinTabPair("Vinst\tA", "Förlust").str(), "Vinst A\tFörlust");
}

}  // namespace
