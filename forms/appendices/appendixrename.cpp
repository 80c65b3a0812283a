/*
 * Carries a new appendix title from the tree node to the closing's stored title and the form's
 * header; renaming by row first finds the form and its node, then goes the same way.
 */
#include "forms/appendices/appendixrename.h"

#include "closingdocument/bokfdata.h"
#include "forms/closing/bilagetree.h"
#include "forms/kit/blkdata2.h"

void RenameAppendixNode(CBilageNodeInfo& node, const CString& title) {
  node.text = title;
  // A node without a CBlkData2 form gets only its own text changed.
  auto* form = dynamic_cast<CBlkData2*>(node.GetForm());
  if (!form) return;
  if (CBokfData* closing = GetBokfData()) closing->SetFormTitle(form->GetFormType(), form->GetIndex(), title);
  form->UpdateHeader();  // the title field follows the block title
  form->NotifyParent(0);
}

bool RenameMainAppendixOfRow(int32_t rowKey, const CString& title) {
  CBlkData2* form = FindMainAppendixForRow(rowKey, nullptr);
  CBilageNodeInfo* node = form ? FindAppendixNode(*form) : nullptr;
  if (!node) return false;
  RenameAppendixNode(*node, title);
  return true;
}
