#include "closing/assetimport/importtavix.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/standinblock.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"

namespace {

CString WithoutOuterQuotes(const CString& title) {
  if (title.IsEmpty() || title[0] != '\'' || title[title.GetLength() - 1] != '\'') return title;
  return title.GetLength() < 2 ? CString() : title.Mid(1, title.GetLength() - 2);
}

}  // namespace

CBlkData2* CreateImportAppendix(int formType, const CString& title, const CString& formCode, CBilageNodeInfo* parent) {
  const IAppendixTree* tree = GetBilageViewTree(true);
  const CString text = WithoutOuterQuotes(title);
  CBlkCollection* closing = GetClosingBlocks();
  if (!parent || !closing) return nullptr;
  auto node = std::make_unique<CBilageNodeInfo>();
  node->text = text;
  node->kind = kNodeDok;
  node->level = parent->level + 1;
  node->shown = 0;
  node->expanded = 0;
  node->formType = formType;
  node->internalCode = formCode;
  node->origin = kOriginForm;
  node->parentFormType = parent->formType;
  node->parentFormUid = parent->formUid;
  const int index = CreateBilagaForNode(*node);
  if (index < 0) return nullptr;
  CBlkData* block = closing->GetForm(formType, index);
  auto* form = dynamic_cast<CBlkData2*>(block);
  if (form && tree && GetBilageTreeList().AppendToSubtree(std::move(node), parent)) return form;
  // The block must not outlive the node that would have named it.
  if (block) closing->DeleteForm(formType, index);
  return nullptr;
}

CBilageNodeInfo* FindChildAppendixOfType(int formType, CBilageNodeInfo* parent) {
  if (!parent) return nullptr;
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  for (CBilageNodeInfo* node = list.Next(parent); node && !node->IsKind(kNodeSlut); node = list.Next(node)) {
    if (node->level <= parent->level) break;
    if (node->level == parent->level + 1 && node->formType == formType) return node;
  }
  return nullptr;
}

bool AreImportFormsPresent() {
  for (int type : {kImportForm017, kImportForm018, kImportForm020, kImportForm022, kImportForm040, kImportForm022Plan,
                   kImportForm022DPlan}) {
    const BlkFormInfo* info = GetFormInfo(type);
    if (!info || !info->runtimeClass || info->runtimeClass == RUNTIME_CLASS(CBlkStandIn)) return false;
  }
  return true;
}
