/*
 * Keeps a row table in step with the form's pages and fills free rows with imported assets, while
 * a lock on the first page guards the imported content. A change of pages resizes the table before
 * anything is calculated, and placing an asset marks its row taken before the row is written.
 * Decisions read the first page's lock; the other pages carry copies of it for their notices. An
 * edit of a locked form passes through ConfirmEdit, which lifts the lock and recalculates once the
 * user agrees.
 */
#include "closing/appendices/assets/importlockform.h"

#include <algorithm>

#include "closing/assetimport/importtavix.h"
#include "closing/forms/kit/appendixquestions.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"

IMPLEMENT_DYNAMIC(CLockedRowForm, CRowForm)

void CLockedRowPage::BindLock(int page) {
  BindOne(page, lock, kImportLockField, kBlkNum0, 1);
  BindOne(page, notice, kImportNoticeField, kBlkText, 50);
}

CLockedRowForm::CLockedRowForm(int formType, int rowsPerPage, std::initializer_list<int32_t> columns,
                               CChildColumns child, const char* productName)
    : CRowForm(formType), rowsPerPage_(rowsPerPage), columns_(columns), child_(child), productName_(productName) {}

CString CLockedRowForm::LockNotice() const { return "Bilagan är uppdaterad från " + productName_; }

CString CLockedRowForm::LockQuestion() const {
  return Format(
      "Innehållet på bilagan är importerad från %s. Om du ändrar i "
      "något fält på bilagan kommer denna "
      "inte längre att stämma överens med %s. Vill du fortsätta?",
      static_cast<const char*>(productName_), static_cast<const char*>(productName_));
}

// An empty lock, or a value other than 1, counts as unlocked, as does a form without pages.
bool CLockedRowForm::IsImportLocked() {
  return GetPageCount() > 0 && LockedPage(0).lock.HasValue() && LockedPage(0).lock.ToInt() == 1;
}

// A form without pages has nowhere to keep the lock, so the call then changes nothing.
void CLockedRowForm::SetImportLocked(bool locked) {
  if (GetPageCount() == 0) return;
  LockedPage(0).lock = CNum0(locked ? 1 : 0);
  CopyLockToPages();
}

void CLockedRowForm::CopyLockToPages() {
  for (int n = 1; n < GetPageCount(); ++n) LockedPage(n).lock = LockedPage(0).lock;
}

void CLockedRowForm::ShowLockNotice(int page) {
  CLockedRowPage& p = LockedPage(page);
  const int offset = page * kPageIdStep;
  SetFieldVisible(offset + kImportLockField, false);
  const bool locked = p.lock.HasValue() && p.lock.ToInt() == 1;
  SetFieldVisible(offset + kImportNoticeField, locked);
  if (locked)
    p.notice.AssignString(LockNotice());
  else
    p.notice.Empty();
}

// The base class may refuse before the question is put. An answer other than OK refuses the edit
// and leaves the lock set.
bool CLockedRowForm::ConfirmEdit(int fieldId, int flags) {
  if (!CRowForm::ConfirmEdit(fieldId, flags)) return false;
  if (IsHeaderFieldId(fieldId) || !IsImportLocked()) return true;
  if (PMessageBoxQuestion(LockQuestion(), AppendixQuestion::kOkCancel, 2, 2) != AppendixQuestion::kOk) return false;
  SetImportLocked(false);
  Calculate(0, 0);
  return true;
}

// With 20 rows a page and three pages the table gets 60 entries, and entries 20 and 40, the first
// rows of the later pages, are marked taken so that FirstFreeRow passes them by.
void CLockedRowForm::FitRowTable() {
  if (GetPageCount() == 0) return;
  GetRowInfo().SetSize(rowsPerPage_ * GetPageCount(), true);
  for (int n = 1; n < GetPageCount(); ++n) GetRowInfo().TakeRow(n * rowsPerPage_);
}

void CLockedRowForm::OnPagesChanged(bool /*flag*/) {
  FitRowTable();
  // A page added to a locked form shows the lock at once.
  if (GetPageCount() > 0) CopyLockToPages();
  Calculate(0, 0);
}

void CLockedRowForm::OnRowsInsertedDeleted(int row, int deleted) {
  GetRowInfo().ShiftRows(row, deleted != 0, rowsPerPage_);
  Calculate(0, 0);
}

int CLockedRowForm::RowOfField(int fieldId) const {
  const int32_t id = FirstPageId(fieldId);
  for (const int32_t base : columns_)
    if (id >= base && id < base + rowsPerPage_) return id - base;
  return -1;
}

void CLockedRowForm::MarkTypedRow(int fieldId) {
  const int row = RowOfField(fieldId);
  if (row < 0 || PageOf(fieldId) >= GetPageCount()) return;
  GetRowInfo().TakeRow(PageOf(fieldId) * rowsPerPage_ + row);
}

// The base class decides on project calculations alone; a child of another type is accepted here
// and later ignored by OnChildChanged.
bool CLockedRowForm::AcceptChild(int childType, int childIndex, int childUid) {
  if (childType != kProjectCalculationType) return true;
  return CRowForm::AcceptChild(childType, childIndex, childUid);
}

void CLockedRowForm::OnChildChanged(int childType, int childIndex, int /*arg*/) {
  if (childType != kProjectCalculationType) return;
  int rowInPage = 0;
  const int uid = ::GetFormUid(childType, childIndex);
  if (uid != -1) {
    // The table index runs over all pages: with 20 rows a page, 45 is row 5 of page 2, both
    // counted from 0. A child that has no row is left alone.
    const int row = GetRowInfo().Find(childType, uid, false);
    if (row < 0) return;
    const int page = row / rowsPerPage_;
    rowInPage = row % rowsPerPage_;
    if (page >= GetPageCount()) return;
    CString text;
    GetChildText(childType, childIndex, text, child_.description);
    CNum total;
    GetChildTotal(childType, childIndex, total, child_.amount);
    FillChildRow(page, rowInPage, text, total);
  }
  Calculate(child_.amount + rowInPage, 0);
}

// When no row is free a page is added and the search repeated, which relies on the new page having
// enlarged the row table. False means that nothing was written.
bool CLockedRowForm::PlaceAsset(const CImportValues& asset) {
  int row = GetRowInfo().FirstFreeRow();
  if (row < 0) {
    AddPage(false);
    row = GetRowInfo().FirstFreeRow();
  }
  if (row < 0) return false;
  GetRowInfo().TakeRow(row);
  PlaceImportedAsset(row / rowsPerPage_, row % rowsPerPage_, asset);
  return true;
}

// The position is both input and output: a negative value starts from the first asset, a failed
// placement leaves the index of the asset that found no row, and -1 on return means the list was
// gone through. Assets of other groups in the list are passed over.
void CLockedRowForm::TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) {
  const ImportAssetList& assets = importer.GetGroupAssets(group);
  for (size_t i = size_t(std::max(position, 0)); i < assets.size(); ++i) {
    if (assets[i]->group != &group) continue;
    if (!PlaceAsset(*assets[i])) {
      position = int(i);
      Calculate(0, 0);
      return;
    }
  }
  position = -1;
  Calculate(0, 0);
}

void CLockedRowForm::ClearValues() {
  CRowForm::ClearValues();
  NotifyParentChanged(false);
}

// Text that cannot be read as a number empties the amount too, so an earlier value does not
// linger.
void SetImportedAmount(CNum& amount, const CString& text) {
  if (text.IsEmpty() || !amount.SetText(text, '.', 0)) amount.SetNull();
}

void SetImportedDate(CBlkDate& date, const CString& text) {
  if (text.IsEmpty() || !date.Parse(text)) date.SetText("");
}

CString ImportedAssetText(const CImportValues& asset) {
  return Format("%s %s", static_cast<const char*>(asset.Get(kImpAssetNumber)),
                static_cast<const char*>(asset.Get(kImpName)));
}
