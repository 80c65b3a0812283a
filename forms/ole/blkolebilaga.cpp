#include "forms/ole/blkolebilaga.h"

#include "closingdocument/appendixdelete.h"
#include "closingdata/closingattachments.h"
#include "forms/closing/bilagetree.h"
#include "forms/engine/formcatalog.h"
#include "forms/ole/oleexdoc.h"
#include "forms/ole/olecommand.h"
#include "forms/ole/olehandler.h"
#include "framework/messages/appmessages.h"

IMPLEMENT_DYNCREATE(CBlkOleBilaga, CBlkData2)

CBlkOleBilaga::CBlkOleBilaga() {
  SetFormType(kOleBilagaType);
  RestoreModifiedFlag(1);
}

int CBlkOleBilaga::LoadExtra(CPCacheFile& file) {
  const int loaded = CBlkData2::LoadExtra(file);
  RestoreModifiedFlag(1);
  return loaded;
}

int CBlkOleBilaga::Print(uint32_t /*option*/) {
  CBilageNodeInfo* node = FindAppendixNode(*this);
  if (!node) return 0;
  PrintFullPage(new COLECommand(node));
  return 1;
}

namespace {

void DeleteOleObject(CBlkData& block) {
  CBilageNodeInfo node;
  node.formType = block.GetFormType();
  node.formUid = block.GetFormUid();
  GetOleHandler().DeleteItem(&node);
}

}  // namespace

void RegisterOleAppendixForms() {
  SetFormClass(kOleBilagaType, RUNTIME_CLASS(CBlkOleBilaga));
  CClosingAttachmentHooks attachments;
  attachments.save = [] { return GetOleHandler().Save(); };
  attachments.reset = [] { GetOleHandler().Reset(); };
  attachments.isModified = [] { return GetOleHandler().IsModified(); };
  SetClosingAttachmentHooks(std::move(attachments));
  CAppendixDeleteHooks deletion = SetAppendixDeleteHooks({});
  deletion.deleteOleObject = &DeleteOleObject;
  SetAppendixDeleteHooks(std::move(deletion));
}

EOleAppendixResult CreateOleAppendix(CBilageNodeInfo* node) {
  COLEHandler& handler = GetOleHandler();
  if (!handler.IsActive()) return EOleAppendixResult::kUnavailable;
  if (!node) return EOleAppendixResult::kCancelled;
  const size_t before = handler.GetDocument().GetItems().size();
  handler.CreateItem(node);
  return handler.GetDocument().GetItems().size() > before ? EOleAppendixResult::kInserted
                                                           : EOleAppendixResult::kCancelled;
}

bool LoadOleAppendices() {
  if (GetOleHandler().Load()) return true;
  ShowWarning("Inläsning av OLE-bilagor misslyckades.");
  return false;
}
