#include "closing/forms/engine/blkdata.h"

#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/engine/blocklife.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "framework/messages/appmessages.h"
#include "platform/appfw/wnd.h"

IMPLEMENT_DYNAMIC(CBlkData, CObject)

namespace {

FormDocumentOpener& Opener() {
  static FormDocumentOpener opener;
  return opener;
}

}  // namespace

void SetFormDocumentOpener(FormDocumentOpener opener) { Opener() = std::move(opener); }

IFormDocument* OpenFormDocument(bool visible) { return Opener() ? Opener()(visible) : nullptr; }

CBlkData::CBlkData() = default;

CBlkData::~CBlkData() {
  if (IBlockLifeObserver* observer = GetBlockLifeObserver()) observer->OnBlockDeleted(this);
  RemoveField(-1);
}

void CBlkData::SetOwner(CBlkCollection* owner, int index) {
  owner_ = owner;
  index_ = index;
}

CBlkData* CBlkData::Recreate() {
  const BlkFormInfo* info = GetFormInfo(formType_);
  std::unique_ptr<CBlkData> made = info && owner_ ? CreateFormObject(*info) : nullptr;
  if (!made) return nullptr;
  SetModified();
  CBlkData* fresh = made.get();
  fresh->SetFormType(formType_);
  std::unique_ptr<CBlkData> self = owner_->ReplaceForm(formType_, index_, std::move(made));
  if (self.get() != this) {  // not in its owner's list: the place was not ours to give
    owner_->ReplaceForm(formType_, index_, std::move(self));
    return nullptr;
  }
  fresh->SetOwner(owner_, index_);
  fresh->title_ = title_;
  fresh->modified_ = 0;
  fresh->appendixNumber_ = appendixNumber_;
  fresh->parentType_ = parentType_;
  fresh->parentIndex_ = parentIndex_;
  fresh->reserved_ = reserved_;
  NotifyParent(0);
  fresh->uid_ = uid_;
  fresh->parentUid_ = parentUid_;
  fresh->OnRecreated();
  IFormDocument* document = document_;
  document_ = nullptr;
  fresh->document_ = document;
  if (document) document->AttachBlock(fresh);
  fresh->TakeOverFrom(*this);
  if (IBlockLifeObserver* observer = GetBlockLifeObserver()) observer->OnBlockReplaced(this, fresh);
  formType_ = -1;
  self.reset();  // this block ends here
  if (document) document->UpdateAllViews();
  return fresh;
}

int CBlkData::OpenWindow(int visible) {
  if (!document_) {
    IFormDocument* document = OpenFormDocument(visible != 0);
    if (!document) return 0;
    CString title;
    document->SetTitle(GetTitle(title));
    document->AttachBlock(this);
    document_ = document;
    if (visible) {
      if (owner_) owner_->OnFormDeleted();
      const BlkFormInfo* info = GetFormInfo(formType_);
      document->ShowAndFocus(info ? info->focusField : 0);
      if (owner_) owner_->OnFormChanged(formType_, index_, 1);
    }
  } else if (visible) {
    document_->ActivateFrame();
  }
  if (visible) document_->UpdateAllViews();
  return 1;
}

void CBlkData::CloseWindow() {
  if (!document_) return;
  IFormDocument* document = document_;
  document_ = nullptr;
  document->Close();
}

const int* CBlkData::GetPageList(int /*printer*/) {
  const BlkFormInfo* info = GetFormInfo(formType_);
  return info ? info->pageList : nullptr;
}

int CBlkData::AppendAppendixNumber(CString* text) {
  if (!text || int(appendixNumber_) == kNoAppendixNumber) return 1;
  if (!text->IsEmpty()) *text += ", ";
  *text += appendixNumber_.GetText();
  return 1;
}

int CBlkData::GetHelpContextId(int /*controlId*/) {
  return document_ ? formType_ * 65536 + document_->GetCurrentPage() : 0;
}

int CBlkData::GetHelpContextIdFor(CWnd* /*view*/, CWnd* focus) {
  return GetHelpContextId(focus ? focus->GetDlgCtrlID() : 0);
}

CBlkDescr* CBlkData::GetLayout() { return GetScreenLayout(formType_); }

int CBlkData::GetTabOrder(int* ids, int capacity, int fromId, int toId, int currentId) {
  CBlkDescr* layout = GetLayout();
  if (!layout) {
    if (ids && capacity > 0) ids[0] = 0;
    return -1;
  }
  return layout->CollectTabOrder(ids, capacity, fromId, toId, currentId, this);
}

void CBlkData::GetLinkTotals3(int /*type*/, int /*column*/, CNum& a, CNum& b, CNum& c) {
  a.SetNull();
  b.SetNull();
  c.SetNull();
}

void CBlkData::GetLinkTotals2(int /*type*/, int /*column*/, CNum& a, CNum& b) {
  a.SetNull();
  b.SetNull();
}

CBlkData* CBlkData::GetParentForm() const {
  if (!owner_ || parentType_ == -1 || parentIndex_ < 0) return nullptr;
  return owner_->GetForm(parentType_, parentIndex_);
}

CBlkData* CBlkData::NotifyParent(int arg) {
  CBlkData* parent = GetParentForm();
  if (!parent) return nullptr;
  if (fieldEditFlag) parent->SetModified();
  parent->OnChildChanged(formType_, index_, arg);
  return parent;
}

void CBlkData::SetParent(int parentType, int parentIndex) {
  CBlkData* asked = parentType != -1 && owner_ ? owner_->GetForm(parentType, parentIndex) : nullptr;
  if (asked && !asked->AcceptChild(formType_, index_, uid_)) return;
  CBlkData* previous = GetParentForm();
  parentType_ = parentType;
  parentIndex_ = parentIndex;
  // The parent's unique id follows the link, so that a reload cannot bring back a parent the block has left.
  parentUid_ = asked ? asked->GetFormUid() : -1;
  if (previous) previous->OnChildLinked(formType_, index_, 0);
  if (IsModified()) fieldEditFlag = 1;
  NotifyParent(0);
}

int CBlkData::LinkToDefaultParent() {
  if (!owner_) return 0;
  int parentType = -1;
  int parentIndex = -1;
  owner_->GetDefaultParent(formType_, parentType, parentIndex);
  if (owner_->GetForm(formType_, index_) != this) return 0;
  if (parentType == -1) return 1;
  SetParent(parentType, parentIndex);
  if (parentType_ == -1 && parentIndex_ == -1 && RequiresParent())
    ShowWarning("Blanketten/blanketterna kommer att skapas okopplade/fristående.");
  return 1;
}

CBlkData* CBlkData::GetChild(int formType, int n) const {
  if (!owner_) return nullptr;
  for (int index = 0; index < owner_->GetFormCount(formType); ++index) {
    CBlkData* block = owner_->GetForm(formType, index);
    if (block && block->parentType_ == formType_ && block->parentIndex_ == index_ && n-- == 0) return block;
  }
  return nullptr;
}
