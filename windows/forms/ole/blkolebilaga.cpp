#include "windows/forms/ole/blkolebilaga.h"

#include "closing/document/data/closingattachments.h"
#include "closing/document/file/appendixdelete.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/messages/appmessages.h"
#include "windows/forms/ole/olecommand.h"
#include "windows/forms/ole/oleexdoc.h"
#include "windows/forms/ole/olehandler.h"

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
