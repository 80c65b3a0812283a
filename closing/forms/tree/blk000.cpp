// The closing appendix's pages, row kinds and slots, its record and header, and the operations the form window
// calls on a field.

#include "closing/forms/tree/blk000.h"

#include <limits>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/document/data/closingsections.h"
#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/cachefilerecords.h"
#include "closing/forms/kit/appendixservices.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/files/cachefile.h"
#include "platform/appfw/winapp.h"

IMPLEMENT_DYNCREATE(CBlk000, CBlkData2Multi)

namespace {

constexpr int32_t kCreatedInDialogVersion = 14;
constexpr UINT kDeleteLineCommand = 505;
constexpr UINT kInsertLineCommand = 506;

template <class Field>
void BindRows(Field (&fields)[kBlk000RowsPerPage], CBlkData* owner, int offset, int column, int32_t typeCode,
              int32_t maximum, std::vector<int32_t>& bound) {
  for (int row = 0; row < kBlk000RowsPerPage; ++row) {
    fields[row].Bind(owner, offset + column + row, 0, typeCode, maximum);
    bound.push_back(offset + column + row);
  }
}

bool IsLineColumn(int ownId) {
  return (ownId >= kBlk000Text && ownId < kBlk000Text + kBlk000RowsPerPage) ||
         (ownId >= kBlk000Amount && ownId < kBlk000Amount + kBlk000RowsPerPage);
}

}  // namespace

// Pages.

void CBlk000Variabler::BindFields(int page) {
  CBlkVariabler::BindFields(page);
  const int offset = page * kPageIdStep;
  CBlkData* owner = GetOwner();
  std::vector<int32_t> bound;
  BindRows(previous, owner, offset, kBlk000Previous, kBlkText, 30, bound);
  BindRows(text, owner, offset, kBlk000Text, kBlkText, 50, bound);
  BindRows(amount, owner, offset, kBlk000Amount, kBlkNum2, 50, bound);
  BindRows(balance, owner, offset, kBlk000Balance, kBlkText, 30, bound);
  BindRows(account, owner, offset, kBlk000Account, kBlkLong, 999999, bound);
  orgNumber.Bind(owner, offset + kBlk000OrgNumber, 0, kBlkText, 13);
  bound.push_back(offset + kBlk000OrgNumber);
  BindRows(caption, owner, offset, kBlk000Caption, kBlkText, 50, bound);
  closingDate.Bind(owner, offset + kBlk000ClosingDate, 0, kBlkDate, 10);
  previousDate.Bind(owner, offset + kBlk000PreviousDate, 0, kBlkDate, 10);
  status.Bind(owner, offset + kBlk000Status, 0, kBlkText, 50);
  for (int32_t id : {kBlk000ClosingDate, kBlk000PreviousDate, kBlk000Status}) bound.push_back(offset + id);
  for (int32_t id : bound) NoteBound(id);
}

void CBlk000Variabler::ClearHeader(int page) {
  CBlkVariabler::ClearHeader(page);
  for (int row = 0; row < kBlk000RowsPerPage; ++row) {
    account[row].SetNull();
    caption[row].Empty();
    text[row].Empty();
    balance[row].Empty();
    previous[row].Empty();
    amount[row].SetNull();
  }
}

CBlk000::CBlk000() : CBlkData2Multi(kMainAppendixType) { CreatePages(1); }

CBlk000::~CBlk000() = default;

const int* CBlk000::GetPageTemplate() {
  static const int pageTemplate[] = {100, -1};
  return pageTemplate;
}

std::unique_ptr<CBlkVariabler> CBlk000::CreatePage() { return std::make_unique<CBlk000Variabler>(this); }

// Slots and row kinds.

bool CBlk000::GetRowSlot(int globalRow, bool add, Slot& slot) {
  if (globalRow < 0) return false;
  const int page = globalRow / kBlk000RowsPerPage;
  if (page >= GetPageCount()) {
    if (!add || page != GetPageCount() || !AddPage(false)) return false;
  }
  slot.page = Page(page);
  slot.row = globalRow % kBlk000RowsPerPage;
  return slot.page != nullptr;
}

void CBlk000::SetRowKind(int globalRow, int kind) {
  struct Look {
    bool accountShown, accountEnabled, textShown, textEnabled, amountShown, amountEnabled, captionShown;
  };
  static constexpr Look kLooks[] = {
      {true, true, true, false, true, false, false},   // account row
      {false, false, true, true, true, true, false},   // specification or input line
      {true, true, true, false, true, false, false},   // difference line
      {false, false, false, false, false, false, true},  // sum row
      {false, false, false, false, false, false, true},  // heading
  };
  if (kind < 0 || kind > kRowHeading) return;
  const Look& look = kLooks[kind];
  const int base = globalRow / kBlk000RowsPerPage * kPageIdStep + globalRow % kBlk000RowsPerPage;
  // A field has one state: hidden, or shown and then enabled or disabled.
  const auto apply = [this](int id, bool shown, bool enabled) {
    SetFieldVisible(id, shown);
    if (shown) EnableField(id, enabled);
  };
  apply(base + kBlk000Account, look.accountShown, look.accountEnabled);
  apply(base + kBlk000Text, look.textShown, look.textEnabled);
  apply(base + kBlk000Amount, look.amountShown, look.amountEnabled);
  apply(base + kBlk000Caption, look.captionShown, true);
}

void CBlk000::DisableRowsFrom(int globalRow) {
  for (int page = globalRow / kBlk000RowsPerPage; page < GetPageCount(); ++page) {
    const int first = page == globalRow / kBlk000RowsPerPage ? globalRow % kBlk000RowsPerPage : 0;
    for (int row = first; row < kBlk000RowsPerPage; ++row) {
      EnableField(page * kPageIdStep + kBlk000Text + row, false);
      EnableField(page * kPageIdStep + kBlk000Amount + row, false);
    }
  }
}

void CBlk000::ClearAllPages() {
  for (int page = 0; page < GetPageCount(); ++page) Page(page)->ClearHeader(page);
}

// Record and header.

int CBlk000::SaveExtra(CPCacheFile& file) {
  if (!CBlkData2Multi::SaveExtra(file)) return 0;
  file.WriteShort(int16_t(createdInDialog));
  return file.IsOK() ? 1 : 0;
}

int CBlk000::LoadExtra(CPCacheFile& file) {
  const int read = CBlkData2Multi::LoadExtra(file);
  createdInDialog = 0;
  if (!read || LoadingRecordVersion() < kCreatedInDialogVersion) return read;
  CCacheFileRecords records(file);
  const uint64_t end = GetOwner() ? GetOwner()->GetLoadingRecordEnd() : std::numeric_limits<uint64_t>::max();
  CBoundedSource source(records, end);
  int16_t flag = 0;
  if (!source.ReadInt16(flag)) return 0;
  createdInDialog = flag;
  return 1;
}

void CBlk000::UpdateHeader() {
  CBlkData2Multi::UpdateHeader();
  CBaseBokfData* closing = GetClosingData();
  if (!closing) return;
  const CString orgNumber = closing->GetOrgNumberText();
  const CString closingDate = closing->periodEnd.IsValid() ? closing->periodEnd.GetText(2, '-') : CString();
  const CString previousDate =
      closing->prevPeriodEnd.IsValid() ? closing->prevPeriodEnd.GetText(2, '-') : CString();
  for (int page = 0; page < GetPageCount(); ++page) {
    Page(page)->orgNumber.AssignString(orgNumber);
    Page(page)->closingDate.SetText(closingDate);
    Page(page)->previousDate.SetText(previousDate);
  }
}

void CBlk000::OnFieldFocus(int fieldId) {
  const int ownId = fieldId % kPageIdStep;
  const int column = ownId / 1000 * 1000;
  const int row = ownId - column;
  if (row >= kBlk000RowsPerPage || (column != kBlk000Account && column != kBlk000Text && column != kBlk000Balance &&
                                    column != kBlk000Previous))
    return;
  const CBlk000Variabler* page = Page(fieldId / kPageIdStep);
  if (page && page->account[row].GetValue() != 0)
    GetAppendixServices().ShowAccountInTracker(page->account[row].GetValue());
}

void CBlk000::BuildContextMenu(int fieldId) {
  CWnd* main = AfxGetMainWnd();
  CRButtonMenu* menu = CRButtonMenu::Current();
  const CIDOTabEntry* entry = FindField(fieldId);
  if (main && menu && entry && entry->state == CIDOTabEntry::kNormal && IsLineColumn(fieldId % kPageIdStep)) {
    menu->AddSeparator();
    menu->AddItem("Skjut in rad ...\tCtrl+Ins", kInsertLineCommand, true, main);
    menu->AddItem("Ta bort rad ...\tCtrl+Delete", kDeleteLineCommand, true, main);
  }
  CBlkData2Multi::BuildContextMenu(fieldId);
}

void CBlk000::OnDataChangedAt(int32_t fieldId) {
  CBlkData2Multi::OnDataChangedAt(fieldId);
  if (GetNode()) RefreshAccountRows();
}

int CBlk000::RefreshAccountRows() { return SetAccountRows(GetRowKeys(), kKeyCount) ? 1 : 0; }

void CBlk000::ClearValues() {
  CBlkData2Multi::ClearValues();
  RefreshAccountRows();
}

void CBlk000::OnPagesChanged(bool /*flag*/) { Calculate(0, kBlk000Text); }

CNum2 CBlk000::GetTotal(int32_t /*account*/) {
  CNum2 zero;
  zero.SetRaw(0, false, 2);
  return zero;
}
