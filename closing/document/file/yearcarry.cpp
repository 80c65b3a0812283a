// Carrying a copied closing into its new year: the statements' rounding rows, the function-divided statement's
// stored amounts and the company's head counts move from this year's place to last year's; the appendices start
// the year without last year's values and marks.

#include "closing/document/file/bokfdata.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/forms/tree/bilagetree.h"

namespace {

// Company fields whose value becomes last year's when a year starts, with the field that takes it.
constexpr struct {
  const char* now;
  const char* previous;
} kCarriedCompanyFields[] = {{"Antal kvinnor", "Antal kvinnor fg år"}, {"Antal män", "Antal män fg år"}};

}  // namespace

void CBokfData::CarryStatementFlags() {
  // Both sides: a liability-side rounding row of this year is last year's liability-side row in the new closing.
  for (CBrRrTreeNodePtrList* tree : {&brTree, &rrTree}) {
    for (int i = 0; i < tree->GetRowCount(); ++i) {
      CBrRrMallNodeInfo* row = tree->GetRow(i);
      row->roundingLastYear = row->roundingThisYear;
      row->roundingLastYearLiability = row->roundingThisYearLiability;
    }
  }
  roundingRowAssetsPrev = roundingRowAssets;
  roundingRowLiabilitiesPrev = roundingRowLiabilities;
  roundingRowIncomePrev = roundingRowIncome;
}

void CBokfData::CarryStoredAmounts() {
  rrFunkStore.RollOverToNewYear();
  for (const auto& field : kCarriedCompanyFields) {
    SetFieldByName(field.previous, GetCompanyFieldValue(FindField(field.now), false));
    SetFieldByName(field.now, "0");
  }
}

void CBokfData::ClearAppendixValues() {
  const CBilageTreeNodePtrList& appendices = GetBilageTreeList();
  for (int i = 0; i < appendices.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(appendices.GetAt(i));
    auto* block = node ? dynamic_cast<CBlkData2*>(node->GetForm()) : nullptr;
    if (!block) continue;
    if (node->origin == kOriginForm)
      block->ClearValues();
    else if (node->origin == kOriginPaper || node->origin == kOriginOle)
      block->GetStatus().Clear();  // they hold no values of their own: only their work status is the year's
  }
  GetKontoHanterare().ClearAllAccountTexts();
}
