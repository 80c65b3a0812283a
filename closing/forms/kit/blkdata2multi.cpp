#include "closing/forms/kit/blkdata2multi.h"

#include <algorithm>

#include "closing/document/data/basebokfdata.h"
#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/kit/appendixquestions.h"
#include "closing/forms/kit/blkstatus.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CBlkData2Multi, CBlkData2)

namespace {

constexpr int kAddPageButton = 300;
// The field ids whose change the form copies to the header of every page.
constexpr int kCopiedHeaderIds[] = {10, 20, 30, 40, 50, 60, 70, 71, 80, 81, 90, 100, 110, 30000, 30010};

bool MayEditClosing() {
  CBaseBokfData* closing = GetClosingData();
  return !closing || closing->BeginEdit(kLockPartClosing);
}

}  // namespace

bool IsHeaderFieldId(int id) { return IsAppendixHeaderId(id % kPageIdStep); }

CBlkData2Multi::CBlkData2Multi(int formType) : layout_(std::make_unique<CBlkDescr>(0)) { SetFormType(formType); }

CBlkData2Multi::~CBlkData2Multi() {
  CloseWindow();  // the window releases the form's own layout, which goes with this form
  for (auto& page : pages_) page->UnbindFields();
  pages_.clear();
}

void CBlkData2Multi::CreatePages(int count) {
  initialPageCount_ = count > 0 ? count : 1;
  for (int n = 0; n < initialPageCount_; ++n) AddPage(false);
}

void CBlkData2Multi::CopyHeaderToPages() {
  for (auto& page : pages_) page->RefreshHeader();
}

int CBlkData2Multi::GetMaxFieldCount() { return 500 * std::max(GetPageCount(), 1); }

bool CBlkData2Multi::OfferNewPage() {
  if (GetPageCount() >= kMaxFormPages) return false;
  if (PMessageBoxQuestion("Sista raden innehåller information. Ska en ny sida skapas?", AppendixQuestion::kOkCancel) !=
      AppendixQuestion::kOk)
    return false;
  return AddPage(true);
}

const int* CBlkData2Multi::GetPageList(int /*printer*/) {
  if (pageList_.empty()) BuildPageList(std::max(GetPageCount(), 1));
  return pageList_.data();
}

int CBlkData2Multi::SetFieldText(int fieldId, const char* text, int flag) {
  const int stored = CBlkData2::SetFieldText(fieldId, text, flag);
  if (flag && std::find(std::begin(kCopiedHeaderIds), std::end(kCopiedHeaderIds), fieldId) !=
                  std::end(kCopiedHeaderIds))
    CopyHeaderToPages();
  return stored;
}

void CBlkData2Multi::UpdateHeader() {
  CBlkData2::UpdateHeader();
  for (auto& page : pages_) page->RefreshHeader();
}

int CBlkData2Multi::OnButton(int fieldId) {
  if (!MayEditClosing()) return 0;
  if (StripPageOffset(fieldId) == kAddPageButton) AddPage(true);
  return 1;
}

void CBlkData2Multi::SetPageCount(int count) {
  // The stored count comes from the file: never more pages than a form can have.
  for (int n = GetPageCount(); n < std::min(count, kMaxFormPages); ++n) AddPage(false);
}

void CBlkData2Multi::UpdateHeaderBalances() {
  CBlkData2::UpdateHeaderBalances();
  if (GetFormType() == 1) return;
  for (auto& page : pages_) page->TakeFormBalances();
}

void CBlkData2Multi::SetAppendixNumber(const char* text) {
  CBlkData2::SetAppendixNumber(text);
  CopyHeaderToPages();
}

void CBlkData2Multi::UpdateStatusText() {
  CBlkData2::UpdateStatusText();
  CopyHeaderToPages();
}

bool CBlkData2Multi::AddPage(bool ask) {
  if (GetPageCount() >= kMaxFormPages) {
    if (ask) PMessageBoxWarning(Format("Bilagan kan inte ha mer än %d sidor", kMaxFormPages), "OK");
    return false;
  }
  if (ask && !MayEditClosing()) return false;
  if (ask && GetStatus().IsFinished()) {
    if (PMessageBoxQuestion("Bilagan är markerad som klar. Vill du ändå lägga till en sida?",
                            AppendixQuestion::kYesNo) != AppendixQuestion::kYes)
      return false;
    GetStatus().SetChanged();
  }
  const int n = GetPageCount();
  std::unique_ptr<CBlkVariabler> page = CreatePage();
  if (!page) return false;
  page->BindFields(n);
  pages_.push_back(std::move(page));
  RebuildPages(ask);
  pages_.back()->LockHeaderFields(n);
  return true;
}

void CBlkData2Multi::RemoveLastPage(bool ask) {
  GetAppendixServices().CommitActiveFieldEdit();
  if (GetPageCount() <= 1) return;
  if (ask) {
    if (!MayEditClosing()) return;
    const bool finished = GetStatus().IsFinished();
    const char* question = finished ? "Bilagan är markerad som klar. Vill du ändå bort bilagans sista sida?"
                                    : "Vill du ta bort bilagans sista sida?";
    if (PMessageBoxQuestion(question, AppendixQuestion::kYesNo) != AppendixQuestion::kYes) return;
    if (finished) GetStatus().SetChanged();
  }
  pages_.back()->UnbindFields();
  pages_.pop_back();
  RebuildPages(ask);
}

void CBlkData2Multi::ClearValues() {
  CBlkData2::ClearValues();
  for (int n = 0; n < GetPageCount(); ++n) {
    pages_[size_t(n)]->ClearHeader(n);
    pages_[size_t(n)]->ClearPage(n);
  }
  Calculate(0, 0);
}

CBlkVariabler* CBlkData2Multi::GetPage(int page) const {
  return page >= 0 && page < int(pages_.size()) ? pages_[size_t(page)].get() : nullptr;
}

void CBlkData2Multi::CarryForwardPage(int page) {
  if (page > 0 && GetPage(page)) GetPage(page)->CarryForwardFrom(*GetPage(page - 1));
}

int CBlkData2Multi::StripPageOffset(int id) {
  while (id > kPageIdStep) id -= kPageIdStep;
  return id;
}

void CBlkData2Multi::BuildPageList(int count) {
  pageList_.clear();
  const int* pageTemplate = GetPageTemplate();
  if (count <= 0 || !pageTemplate) return;
  for (int n = 0; n < count; ++n) {
    for (const int* id = pageTemplate; *id != -1; ++id) pageList_.push_back(*id);
    pageList_.push_back(n + 1 < count ? -2 : -1);
  }
}

void CBlkData2Multi::ReloadLayout() {
  const int references = layout_->GetReferenceCount();
  if (references <= 0) return;
  while (layout_->Release() > 0) {
  }
  for (int n = 0; n < references; ++n)
    layout_->Load(GetPageList(0), GetCollapsedBandsFor(0, 0), GetZoomPercent(0), GetPageMargins(0), nullptr, this, 0);
}

int CBlkData2Multi::GetTabOrder(int* ids, int capacity, int fromId, int toId, int currentId) {
  if (!ids || capacity <= 0) return -1;
  ids[0] = 0;
  int count = 0;
  for (int n = 0; n < std::max(GetPageCount(), 1) && count < capacity; ++n) {
    const int lower = fromId + n * kPageIdStep + GetPageIdOffset(n);
    int upper = toId + n * kPageIdStep;
    while (upper - lower > kPageIdStep) upper -= kPageIdStep;
    ids[count] = 0;
    layout_->CollectTabOrder(ids + count, capacity - count, lower, upper, -1, this);
    while (count < capacity && ids[count] != 0) ++count;
  }
  if (count == capacity) {  // no room for the end mark: the list is not whole
    ids[0] = 0;
    return -1;
  }
  ids[count] = 0;
  for (int i = 0; i < count; ++i)
    if (ids[i] == currentId) return i;
  return -1;
}

void CBlkData2Multi::RebuildPages(bool flag) {
  BuildPageList(GetPageCount());
  ReloadLayout();
  if (GetDocument()) GetDocument()->OnLayoutReloaded();
  for (int n = 0; n < GetPageCount(); ++n) {
    pages_[size_t(n)]->SetPageText(n + 1 == GetPageCount() ? "SUMMA" : "TRANSPORTSUMMA");
    pages_[size_t(n)]->SetPageNumber(n + 1);
  }
  if (flag) SetModified();
  OnPagesChanged(flag);
}
