// Building the appendix tree of a new closing from the statement templates, giving a node its form block, and
// the walks over the tree's appendices.

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"
#include "closing/forms/tree/blk000.h"
#include "closing/forms/tree/statementrows.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "framework/values/date.h"

namespace {

std::unique_ptr<CBilageNodeInfo> NewRoot(const char* text) {
  auto root = std::make_unique<CBilageNodeInfo>();
  root->text = text;
  root->kind = kNodeRot;
  root->level = 0;
  root->expanded = 1;
  root->id = 1;
  root->origin = kOriginRoot;
  return root;
}

// A main appendix for the template row, appended to the tree with its form block and rows.
void AddRowAppendix(const CBrRrMallNodeInfo& row) {
  auto made = std::make_unique<CBilageNodeInfo>();
  made->formType = kMainAppendixType;
  made->origin = kOriginForm;
  made->text = row.text;
  made->text.Replace("\r\n", " ");
  made->kind = kNodeDok;
  made->level = 1;
  made->expanded = 0;
  made->id = 1;
  made->rowKeys[0] = int32_t(row.id);
  auto* node = static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(std::move(made)));
  if (CreateBilagaForNode(*node) < 0) return;
  if (auto* appendix = dynamic_cast<CBlk000*>(node->GetForm())) appendix->SetAccountRows(node->rowKeys.data(), 1);
  else if (auto* form = dynamic_cast<CBlkData2*>(node->GetForm())) form->SetAccountRows(node->rowKeys.data());
}

}  // namespace

CBilageNodeInfo* AddBrRoot() {
  return static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(NewRoot(kBrRootText)));
}

CBilageNodeInfo* AddRrRoot() {
  return static_cast<CBilageNodeInfo*>(GetBilageTreeList().Append(NewRoot(kRrRootText)));
}

bool HasRrRoot() {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  CBilageNodeInfo* first = tree.First();
  if (!first) return false;
  if (first->IsRrRoot()) return true;
  CBilageNodeInfo* second = CBilageTreeNodePtrList::Node(tree.GetNextSibling(first));
  return second && second->IsRrRoot();
}

void RenameOldBrRoot() {
  CBilageNodeInfo* first = GetBilageTreeList().First();
  if (first && first->text.CompareNoCase("Fjolmarsbilagor") == 0) first->text = kBrRootText;
}

void BuildBrAppendixNodes() {
  AddBrRoot();
  for (const CBrRrMallNodeInfo* row : StatementRows(ClosingStatement(true)))
    if (IsAppendixHeading(*row)) AddRowAppendix(*row);
}

void BuildRrAppendixNodes() {
  if (!HasRrRoot()) AddRrRoot();
  for (const CBrRrMallNodeInfo* row : StatementRows(ClosingStatement(false)))
    if (IsAppendixHeading(*row) && !FindMainAppendixForRow(int32_t(row->id), nullptr)) AddRowAppendix(*row);
  if (CBaseBokfData* closing = GetClosingData()) closing->rowAppendixNodesBuilt = 1;
}

void RebuildAppendixNodeList() {
  if (!GetBilageTreeList().IsEmpty()) {
    RenameOldBrRoot();
    return;
  }
  BuildBrAppendixNodes();
  const CBaseBokfData* closing = GetClosingData();
  if (closing && closing->rowAppendixNodesWanted) BuildRrAppendixNodes();
}

int CreateBilagaForNode(CBilageNodeInfo& node) {
  CBlkCollection* closing = GetClosingBlocks();
  if (!closing) return -1;
  const int index = closing->AddForm(node.formType, false, node.formUid == -1);
  CBlkData* block = index < 0 ? nullptr : closing->GetForm(node.formType, index);
  if (!block) return -1;
  closing->SetFormTitle(node.formType, index, node.text);
  block->UpdateHeader();
  CPDate today;
  today.SetToday();
  block->SetFieldText(kFieldPreparedOn, today.GetText(2, '-'), 1);
  block->SetFieldText(kFieldPreparedBy, GetUserSignature(), 1);
  block->SetVariantCode(0, node.internalCode);
  if (node.formUid != -1) block->SetFormUid(node.formUid);
  else node.formUid = block->GetFormUid();
  auto* appendix = dynamic_cast<CBlkData2*>(block);
  if (appendix) appendix->Hook103();
  if (appendix && node.formType == kMainAppendixType) appendix->RefreshAccountRows();
  if (node.formType != kMainAppendixType && node.parentFormType != -1) {
    const int parentIndex = GetFormIndexByUid(node.parentFormType, node.parentFormUid);
    if (parentIndex >= 0) block->SetParent(node.parentFormType, parentIndex);
    if (parentIndex >= 0 && appendix) appendix->Hook118();
  }
  return index;
}

void LinkFormToParent(const CBilageNodeInfo& node) {
  CBlkData* form = node.GetForm();
  const int parentIndex = GetFormIndexByUid(node.parentFormType, node.parentFormUid);
  if (form && parentIndex >= 0) form->SetParent(node.parentFormType, parentIndex);
}

void RecalculateAllAppendices() {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree.GetAt(i));
    if (!node || node->formType <= 0) continue;
    if (CBlkData* form = node->GetForm()) form->RecalculateAll();
  }
}

CBlkData2* FindMainAppendixForRow(int32_t key, const CBlkData* skip) {
  const CBilageTreeNodePtrList& tree = GetBilageTreeList();
  for (int i = 0; i < tree.GetCount(); ++i) {
    const CBilageNodeInfo* node = CBilageTreeNodePtrList::Node(tree.GetAt(i));
    if (!node || !node->IsMainAppendix() || !node->HasRowKey(key)) continue;
    auto* form = dynamic_cast<CBlkData2*>(node->GetForm());
    if (form && form != skip) return form;
  }
  return nullptr;
}
