// A copied closing carried into its new year: rounding rows, the function-divided statement's stored amounts and
// the company's head counts move to last year's place; the appendices lose last year's values and marks.

#include <memory>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/settings/startstate.h"
#include "tests/support/closingfixture.h"

namespace {

// Each test fills the shared document with both this year's values and older leftovers, calls one
// of its year-change methods, and reads the fields back. The leftovers matter: they show that last
// year's place is overwritten and not added to. CarryStatementFlags and CarryStoredAmounts work on
// the document alone. ClearAppendixValues also reaches the appendix list and the account texts,
// which live outside the document, so that test empties the list before and after and unregisters
// its form classes.
class YearCarryTest : public ClosingTest {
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
  // With no mark for this year, row 2 must end at {0, 0}: the carry overwrites last year's marks
  // even when it has only zeros to bring.
  doc.brTree.GetRow(2)->roundingLastYear = 1;  // last year's old row
  doc.brTree.GetRow(2)->roundingLastYearLiability = 1;
  doc.roundingRowAssets = 10;
  doc.roundingRowLiabilities = 11;
  // No row in the tree has id 40, as the rows are 10 to 12. The expected 40 in the last year's
  // field shows that the number is copied as it stands, without a look-up in this tree.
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
  // Marks are copied, not moved, unlike the stored amounts in the next test, which leave this
  // year's place empty.
  EXPECT_EQ(doc.brTree.GetRow(0)->roundingThisYear, 1) << "this year's marks stay";
  EXPECT_EQ(doc.roundingRowAssetsPrev, 10);
  EXPECT_EQ(doc.roundingRowLiabilitiesPrev, 11);
  EXPECT_EQ(doc.roundingRowIncomePrev, 40);
}

TEST_F(YearCarryTest, StoredAmountsAndHeadCountsMoveToLastYear) {
  for (int i = 0; i < CRRFunkStore::kRowCount; ++i) {
    // A different amount for each row makes a shift between rows visible: row 0 holds 100, row 1
    // holds 101. The 7 in last year's place must be gone afterwards.
    doc.rrFunkStore.additionsThisYear[i] = CNum2(CNum(100 + i));
    doc.rrFunkStore.additionsPrevYear[i] = CNum2(CNum(7));
  }
  ASSERT_TRUE(doc.SetFieldByName("Antal kvinnor", "4"));
  ASSERT_TRUE(doc.SetFieldByName("Antal män", "6"));
  ASSERT_TRUE(doc.SetFieldByName("Antal män fg år", "2"));
  doc.CarryStoredAmounts();
  for (int i = 0; i < CRRFunkStore::kRowCount; ++i) {
    // The raw value is scaled by kUnit, so row 2 must hold 102 * kUnit.
    EXPECT_EQ(doc.rrFunkStore.additionsPrevYear[i].GetRaw(), int64_t(100 + i) * CNum::kUnit) << i;
    EXPECT_TRUE(doc.rrFunkStore.additionsThisYear[i].IsNull()) << i << ": a new year's additions are still to enter";
  }
  // Head counts are reset to "0", while the additions above become null. The 2 men entered for
  // last year give way to 6.
  const struct {
    const char* field;
    const char* value;
  } counts[] = {{"Antal kvinnor fg år", "4"}, {"Antal män fg år", "6"}, {"Antal kvinnor", "0"}, {"Antal män", "0"}};
  for (const auto& c : counts)
    EXPECT_EQ(std::string(doc.GetCompanyFieldValue(doc.FindField(c.field), false)), c.value) << c.field;
}

// An appendix that counts how often its values are cleared.
class CYearCarryAppendix : public CBlkEgenBilaga {
  // The form registry takes a runtime class, so the block must be creatable from one; this needs
  // the macro pair and a default constructor.
  DECLARE_DYNCREATE(CYearCarryAppendix)
 public:
  void ClearValues() override {
    ++cleared;
    CBlkEgenBilaga::ClearValues();
  }
  int cleared = 0;
};
IMPLEMENT_DYNCREATE(CYearCarryAppendix, CBlkEgenBilaga)

TEST_F(YearCarryTest, AppendicesStartTheNewYearWithoutLastYearsValuesAndMarks) {
  // One appendix of each origin, all finished last year, and one node whose block is gone.
  constexpr int kYearCarryTypes[] = {7, kOwnAppendixType, kOleAppendixType};
  // Runs parallel to kYearCarryTypes: the same index gives a block its type and its node's origin.
  constexpr int32_t kOrigins[] = {kOriginForm, kOriginPaper, kOriginOle};
  std::vector<CYearCarryAppendix*> blocks;
  CBilageTreeNodePtrList& appendices = GetBilageTreeList();
  appendices.DeleteAll();
  for (int i = 0; i < 3; ++i) {
    // Must come before AddForm, which then creates the counting class for this type; the cast
    // below fails the test if it made another.
    SetFormClass(kYearCarryTypes[i], RUNTIME_CLASS(CYearCarryAppendix));
    const int index = doc.AddForm(kYearCarryTypes[i], false, true);
    ASSERT_GE(index, 0);
    auto* block = dynamic_cast<CYearCarryAppendix*>(doc.GetForm(kYearCarryTypes[i], index));
    ASSERT_NE(block, nullptr);
    // Without a finished mark to begin with, the check for kNone at the end would prove nothing.
    block->GetStatus().SetFinished();
    blocks.push_back(block);
    auto node = std::make_unique<CBilageNodeInfo>();
    node->kind = kNodeDok;
    node->level = 1;
    node->formType = kYearCarryTypes[i];
    // Type and uid together tie the node to its block; the orphan below has a uid meant to match
    // none.
    node->formUid = block->GetFormUid();
    node->origin = kOrigins[i];
    appendices.Append(std::move(node));
  }
  auto orphan = std::make_unique<CBilageNodeInfo>();
  orphan->kind = kNodeDok;
  orphan->formType = 7;
  orphan->formUid = 9999;
  orphan->origin = kOriginForm;
  appendices.Append(std::move(orphan));
  GetKontoHanterare().SetAccountText("Avstämd mot kontoutdrag", 1930);

  doc.ClearAppendixValues();
  EXPECT_EQ(blocks[0]->cleared, 1) << "a form appendix clears its values";
  EXPECT_EQ(blocks[1]->cleared, 0) << "an own appendix has none to clear";
  EXPECT_EQ(blocks[2]->cleared, 0);
  // The status is reset for all three origins, including the two whose values are left alone.
  for (CYearCarryAppendix* block : blocks) EXPECT_EQ(block->GetStatus().GetState(), CStatus::kNone);
  CString text;
  GetKontoHanterare().GetAccountText(text, 1930);
  EXPECT_TRUE(text.IsEmpty());

  appendices.DeleteAll();
  // Registrations outlast the document, so a class left here would be used by later tests that add
  // these types.
  for (const int type : kYearCarryTypes) SetFormClass(type, nullptr);
}

}  // namespace
