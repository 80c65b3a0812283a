/*
 * Gives a tree node its new title and carries that title on to the closing and the form when the
 * node holds one.
 */
#include "windows/forms/appendices/appendixrename.h"

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/tree/bilagetree.h"

void RenameAppendixNode(CBilageNodeInfo& node, const CString& title) {
  node.text = title;
  // A node whose form is missing or of another class changes its tree text only.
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
