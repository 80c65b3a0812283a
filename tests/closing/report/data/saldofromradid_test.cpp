// Balances by row id: which texts are row references, sums over K and M rows, the row-balance test of report
// conditions, and the open closing's statement rows behind the DEFAULT conditions of the annual report.

#include <memory>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/reportregime.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "tests/support/closingfixture.h"

namespace {

std::string RowText(const CNum& amount) { return amount.IsNull() ? "empty" : std::string(amount.GetText(0, '.', 0)); }

TEST(SaldoFromRadIDTest, WhichTextsAreReferences) {
  const struct {
    const char* text;
    bool reference;
    const char* prefix;
    const char* rest;
  } cases[] = {{"Aukt. rev.", false, "", ""},       {"aukt. rev", false, "", ""},
               {"STYRELSEORDF.", false, "", ""},    {"Godk. rev.", false, "", ""},
               {"Styrelseled.", false, "", ""},     {"Nettoomsättning", false, "", ""},
               {"KF.123\t456", true, "KF", "123\t456"}, {"M.5", true, "M", "5"},
               {"Aukt. rev. och mer", true, "Aukt", " rev. och mer"}};
  for (const auto& c : cases) {
    CString prefix = "x", rest = "y";
    EXPECT_EQ(CSaldoFromRadID::SplitReference(c.text, prefix, rest), c.reference) << c.text;
    EXPECT_EQ(std::string(prefix), c.prefix) << c.text;
    EXPECT_EQ(std::string(rest), c.rest) << c.text;
  }
  EXPECT_TRUE(CSaldoFromRadID::HasPrefixLetter("kf.1", 'K'));
  EXPECT_FALSE(CSaldoFromRadID::HasPrefixLetter("M.1", 'K'));
  EXPECT_FALSE(CSaldoFromRadID::HasPrefixLetter("Aukt. rev.", 'A'));
}

TEST(SaldoFromRadIDTest, ReferencesSumTheirRows) {
  CSaldoFromRadID rows;
  rows.SetRowAmounts("123", CNum(100), CNum(40), true);
  rows.SetRowAmounts("456", CNum(-30), CNum(0), true);
  rows.SetRowAmounts("7", CNum(0), CNum(0), true);
  rows.SetRowAmounts("123", CNum(9), CNum(9), false);
  CNum2 current, previous;
  EXPECT_TRUE(rows.SumReference("KF.123\t456", current, previous));
  EXPECT_EQ(RowText(current), "70.00");
  EXPECT_EQ(RowText(previous), "40.00");
  EXPECT_FALSE(rows.SumReference("K.123\t999", current, previous)) << "the answer is the last row's";
  EXPECT_EQ(RowText(current), "100.00") << "the rows found still count";
  EXPECT_TRUE(rows.SumReference("m.123", current, previous)) << "without a K the M rows";
  EXPECT_EQ(RowText(current), "9.00");
  EXPECT_FALSE(rows.SumReference("123", current, previous));
  EXPECT_EQ(RowText(current), "empty");

  const struct {
    const char* condition;
    bool holds;
  } cases[] = {{"K.123", true},     {",K.123", false},        {"K.7", false},  {"K.999, K.123", true},
               {"K.7,,K.123", false}, {" K.456 ", true},       {"", false},     {"Aukt. rev.", false}};
  for (const auto& c : cases) EXPECT_EQ(rows.HasRowBalance(c.condition), c.holds) << c.condition;

  CNum2 value;
  EXPECT_TRUE(rows.GetRowValue("456", value));
  EXPECT_EQ(RowText(value), "-30.00");
  EXPECT_FALSE(rows.GetRowValue("999", value));
  EXPECT_EQ(RowText(value), "empty");
}

class ReportRowBalancesTest : public ClosingTest {
 protected:
  void TearDown() override {
    SetRowBalancesMaker(previous_);
    ClosingTest::TearDown();
  }
  CBokfData closing;
  RowBalancesMaker previous_ = SetRowBalancesMaker(nullptr);
};

TEST_F(ReportRowBalancesTest, DefaultConditionsAskTheStatementRows) {
  closing.reportSetup.chosen = 1;
  closing.reportCompanyType = kReportTypeAnnualReport;
  auto row = std::make_unique<CBrRrMallNodeInfo>();
  row->kind = kTemplateRowHeading;
  row->id = 77;
  row->amount = CNum2(CNum(500));
  row->amountPrev = CNum2(CNum(0));
  closing.brTree.Append(std::move(row));
  SetClosingStatementLists(&closing.brTree, &closing.rrTree);
  const IReportData& data = GetReportData();
  EXPECT_TRUE(data.EvaluateDefaultCondition("K.78")) << "without row balances a row word holds";
  SetRowBalancesMaker(&MakeClosingRowBalances);
  EXPECT_TRUE(data.EvaluateDefaultCondition("K.77"));
  EXPECT_FALSE(data.EvaluateDefaultCondition("K.78")) << "no such row";
  EXPECT_FALSE(data.EvaluateDefaultCondition("DELÅR K.77")) << "a row test behind a word that does not hold";
}

}  // namespace
