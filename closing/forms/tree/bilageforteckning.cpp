#include "closing/forms/tree/bilageforteckning.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/tablefont.h"

namespace {

CString FieldText(CBlkData& form, int fieldId) {
  char text[256] = {};
  form.GetFieldText(fieldId, nullptr, nullptr, text, sizeof text, nullptr);
  return text;
}

CString DateText(const CPDate& date) { return date.IsValid() ? date.GetText(2, '-') : CString(); }

}  // namespace

int CBilageForteckning::Print(uint32_t option) {
  CBaseBokfData* closing = GetClosingData();
  NeedsNewPage(100);
  SelectTableFont(*this, 160, true, false);
  LineFeed(300);
  PrintCentred(0, 100, closing ? closing->GetCompanyName() : CString(), 1);
  SelectTableFont(*this, 120, false, false);
  PrintCentred(0, 100, CString("Org nr ") + (closing ? closing->GetOrgNumberText() : CString()), 1);
  LineFeed(300);
  SelectTableFont(*this, 160, true, false);
  PrintCentred(0, 100, "Fjolmarsbilagor", 1);
  LineFeed(200);
  SelectTableFont(*this, 120, false, false);
  const CString year = closing ? DateText(closing->fiscalYearStart) + " - " + DateText(closing->fiscalYearEnd)
                               : CString();
  PrintCentred(0, 100, "för räkenskapsåret " + year, 1);
  LineFeed(200);
  SelectTableFont(*this, 120, true, false, true);
  PrintValue(5, "Innehåll", 0);
  PrintRight(95, "bilaga", 1);
  SelectTableFont(*this, 100, false, false);
  if (!closing) return 1;
  // The list always shows the used appendices with the numbers they have under that selection.
  const bool switched = closing->appendixListFilter == kFilterAll;
  if (switched) {
    closing->appendixListFilter = kFilterUsed;
    RelinkBilagor(false);
    closing->appendixListFilter = kFilterAll;
  }
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree.GetAt(i));
    if (!node || node->IsRoot() || !node->IsShown(tree, true)) continue;
    CBlkData* form = node->GetForm();
    if (!form || (form->GetFormType() != kMainAppendixType && option != 1)) continue;
    PrintValue(3 * node->level + 2, FieldText(*form, kFieldTitle), 0);
    PrintValue(92, FieldText(*form, kFieldAppendixNumber), 1);
  }
  if (switched) {
    closing->appendixListFilter = kFilterAll;
    RelinkBilagor(true);
  }
  return 1;
}
