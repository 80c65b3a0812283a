// A copied closing carried into its new year: rounding rows, the function-divided statement's stored amounts and
// the company's head counts move to last year's place.

#include <memory>

#include "closingdocument/bokfdata.h"
#include "settings/startstate.h"
#include "tests/support/appfixture.h"

namespace {

class YearCarryTest : public AppTest {
 protected:
  CBokfData doc;
};

TEST_F(YearCarryTest, RoundingRowsOfThisYearBecomeLastYearsOnBothSides) {
  for (int i = 0; i < 3; ++i) {
    auto row = std::make_unique<CBrRrMallNodeInfo>();
    row->id = uint32_t(10 + i);
    doc.brTree.Append(std::move(row));
  }
  doc.brTree.GetRow(0)->roundingThisYear = 1;
  doc.brTree.GetRow(1)->roundingThisYearLiability = 1;
  doc.brTree.GetRow(2)->roundingLastYear = 1;  // last year's old row
  doc.brTree.GetRow(2)->roundingLastYearLiability = 1;
  doc.roundingRowAssets = 10;
  doc.roundingRowLiabilities = 11;
  doc.roundingRowIncome = 40;
  doc.roundingRowAssetsPrev = 12;
  doc.CarryStatementFlags();
  const struct {
    int lastYear;
    int lastYearLiability;
  } expected[] = {{1, 0}, {0, 1}, {0, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(doc.brTree.GetRow(i)->roundingLastYear, expected[i].lastYear) << i;
    EXPECT_EQ(doc.brTree.GetRow(i)->roundingLastYearLiability, expected[i].lastYearLiability) << i;
  }
  EXPECT_EQ(doc.brTree.GetRow(0)->roundingThisYear, 1) << "this year's marks stay";
  EXPECT_EQ(doc.roundingRowAssetsPrev, 10);
  EXPECT_EQ(doc.roundingRowLiabilitiesPrev, 11);
  EXPECT_EQ(doc.roundingRowIncomePrev, 40);
}

TEST_F(YearCarryTest, StoredAmountsAndHeadCountsMoveToLastYear) {
  for (int i = 0; i < CRRFunkStore::kRowCount; ++i) {
    doc.rrFunkStore.additionsThisYear[i] = CNum2(CNum(100 + i));
    doc.rrFunkStore.additionsPrevYear[i] = CNum2(CNum(7));
  }
  ASSERT_TRUE(doc.SetFieldByName("Antal kvinnor", "4"));
  ASSERT_TRUE(doc.SetFieldByName("Antal män", "6"));
  ASSERT_TRUE(doc.SetFieldByName("Antal män fg år", "2"));
  doc.CarryStoredAmounts();
  for (int i = 0; i < CRRFunkStore::kRowCount; ++i) {
    EXPECT_EQ(doc.rrFunkStore.additionsPrevYear[i].GetRaw(), int64_t(100 + i) * CNum::kUnit) << i;
    EXPECT_TRUE(doc.rrFunkStore.additionsThisYear[i].HasValue()) << i;
    EXPECT_EQ(doc.rrFunkStore.additionsThisYear[i].GetRaw(), 0) << i;
  }
  const struct {
    const char* field;
    const char* value;
  } counts[] = {{"Antal kvinnor fg år", "4"}, {"Antal män fg år", "6"}, {"Antal kvinnor", "0"}, {"Antal män", "0"}};
  for (const auto& c : counts)
    EXPECT_EQ(std::string(doc.GetCompanyFieldValue(doc.FindField(c.field), false)), c.value) << c.field;
}

}  // namespace
