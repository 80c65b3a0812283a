#include "windows/accounts/mappingtable/kopplingsgriddata.h"

#include "closing/accounts/chart/chartmapping.h"
#include "closing/accounts/chart/companytype.h"
#include "closing/accounts/chart/fieldcodetables.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "framework/controls/colorscheme.h"
#include "framework/gridcells/pgridbase.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/griddialogcombo.h"
#include "framework/values/format.h"
#include "windows/accounts/mappingtable/fieldcodelist.h"

namespace {

const char* const kColumnTitles[] = {"Konto", "D/K", "Baskonto", "Fältkod 1", "Fältkod 2"};
// Widths in tenths of a character.
constexpr int kColumnWidths[] = {360, 70, 370, 100, 100};

int32_t LeadingNumber(const char* text) {
  int64_t number = 0;
  for (const char* c = text ? text : ""; *c >= '0' && *c <= '9' && number < 100000000; ++c)
    number = number * 10 + (*c - '0');
  return int32_t(number);
}

}  // namespace

CKopplingsTabell* GetClosingMappingTable() {
  IMappingClosing* closing = GetMappingClosing();
  return closing ? &closing->GetMappingTable() : nullptr;
}

CKopplingsGridData::CKopplingsGridData() : previousShading_(GetShadeAlternateRows()) {
  SetShadeAlternateRows(true);
}

CKopplingsGridData::~CKopplingsGridData() { SetShadeAlternateRows(previousShading_); }

int CKopplingsGridData::LoadRows(IMappingTableOwner* owner, int32_t account) {
  owner_ = owner;
  int located = -1;
  FillMappingRows(GetKontoHanterare(), rows_, account, located);
  BuildShownRows(owner ? owner->ShowsAllAccounts() : true);
  return located;
}

void CKopplingsGridData::BuildShownRows(bool showAll) {
  showAll_ = showAll;
  int currentRow = -1, currentCol = 0;
  const bool remember = GetCurrentCell(currentRow, currentCol) && currentRow >= 0 && currentRow < GetRowCount();
  const CString remembered = remember ? GetCellText(currentRow, kMappingAccountColumn) : CString();
  shownRows_.clear();
  shownRows_.reserve(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i)
    if (showAll || rows_[i].hasBalance) shownRows_.push_back(int(i));
  shownBuilt_ = true;
  if (!GetGrid() || GetRowCount() == 0) return;
  int target = 0;
  for (int shown = 0; remember && shown < GetRowCount(); ++shown) {
    if (GetCellText(shown, kMappingAccountColumn).CompareNoCase(remembered) != 0) continue;
    target = shown;
    break;
  }
  SetCurrentCell(target, remember ? currentCol : 0);
  InvalidateGrid();
  CommitCurrentCell();
}

int CKopplingsGridData::GetRowIndex(int shownRow) const {
  if (!shownBuilt_) return shownRow;
  if (shownRow < 0 || shownRow >= int(shownRows_.size())) return 0;
  return shownRows_[size_t(shownRow)];
}

int CKopplingsGridData::FindShownRow(int rowIndex) const {
  if (!shownBuilt_) return rowIndex;
  for (size_t shown = 0; shown < shownRows_.size(); ++shown)
    if (shownRows_[shown] == rowIndex) return int(shown);
  return -1;
}

int CKopplingsGridData::FindAccountRow(int32_t account) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].account == account) return int(i);
  return -1;
}

CKontoplanKontoInfo* CKopplingsGridData::RowAt(int rowIndex) {
  return rowIndex >= 0 && rowIndex < int(rows_.size()) ? &rows_[size_t(rowIndex)] : nullptr;
}

void CKopplingsGridData::StoreRow(int rowIndex, const CKontoplanKontoInfo& row) {
  if (!RowAt(rowIndex)) return;
  rows_[size_t(rowIndex)] = row;
  CKontoplanKontoInfo other = row;
  if (row.creditRow && rowIndex > 0) {
    other.split = true;
    other.creditRow = false;
    rows_[size_t(rowIndex - 1)] = other;
  } else if (row.split && RowAt(rowIndex + 1)) {
    other.split = false;
    other.creditRow = true;
    rows_[size_t(rowIndex + 1)] = other;
  }
}

int CKopplingsGridData::GetRowCount() { return shownBuilt_ ? int(shownRows_.size()) : int(rows_.size()); }

CString CKopplingsGridData::BaseAccountText(const CKontoplanKontoInfo& row) const {
  const int32_t base = row.creditRow ? row.creditBaseAccount : row.baseAccount;
  if (base <= 0) return CString();
  CKopplingsKontoInfo record;
  const CKopplingsTabell* table = GetClosingMappingTable();
  const bool found = table && table->FindBaseAccount(base, &record);
  return Format("%d %s", base, found ? record.name.c_str() : "");
}

CString CKopplingsGridData::GetCellText(int row, int col) {
  if (row < 0 || row >= GetRowCount()) return CString();
  const CKontoplanKontoInfo* info = RowAt(GetRowIndex(row));
  if (!info) return CString();
  CString text;
  switch (col) {
    case kMappingAccountColumn:
      return Format("%d %s", info->account, info->name.c_str());
    case kMappingSideColumn:
      return info->split ? "D" : info->creditRow ? "K" : "";
    case kMappingBaseColumn:
      return BaseAccountText(*info);
    case kFieldCode1Column:
      GetFieldCodeText(text, info->creditRow ? info->creditFieldCode1 : info->fieldCode1);
      return text;
    case kFieldCode2Column:
      GetFieldCodeText(text, info->creditRow ? info->creditFieldCode2 : info->fieldCode2);
      return text;
    default:
      return CString();
  }
}

// False when the row stays as it is: a base account the base chart lacks, or the one the row already has.
bool CKopplingsGridData::StoreBaseAccount(CKontoplanKontoInfo& row, const char* text) {
  const int32_t number = LeadingNumber(text);
  const CKopplingsTabell* table = GetClosingMappingTable();
  CKopplingsKontoInfo record;
  if (!table || !table->FindBaseAccount(number, &record)) return false;
  int32_t& base = row.creditRow ? row.creditBaseAccount : row.baseAccount;
  if (base == number) return false;
  base = number;
  if (row.creditRow) table->GetFieldCodes(number, row.creditFieldCode1, row.creditFieldCode2);
  else table->GetFieldCodes(number, row.fieldCode1, row.fieldCode2);
  return true;
}

bool CKopplingsGridData::StoreCellText(int row, int col, const char* text) {
  if (owner_ && !owner_->MayModifyTable()) return false;
  const int rowIndex = GetRowIndex(row);
  CKontoplanKontoInfo* stored = RowAt(rowIndex);
  if (!stored || col < kMappingBaseColumn || col > kFieldCode2Column) return true;
  CKontoplanKontoInfo changed = *stored;
  if (col == kMappingBaseColumn && !StoreBaseAccount(changed, text)) return true;
  if (col == kFieldCode1Column) (changed.creditRow ? changed.creditFieldCode1 : changed.fieldCode1) = FindFieldCodeByText(text ? text : "");
  if (col == kFieldCode2Column) (changed.creditRow ? changed.creditFieldCode2 : changed.fieldCode2) = FindFieldCodeByText(text ? text : "");
  StoreRow(rowIndex, changed);
  if (owner_) owner_->OnTableModified();
  return true;
}

CString CKopplingsGridData::GetColumnTitle(int col) {
  return col >= 0 && col < GetColCount() ? CString(kColumnTitles[col]) : CString();
}

int CKopplingsGridData::GetColumnWidth(int col) { return col >= 0 && col < GetColCount() ? kColumnWidths[col] : 0; }

int CKopplingsGridData::GetCellControlId(int, int col) {
  if (col == kMappingBaseColumn) return kBaseAccountComboId;
  if (col == kFieldCode1Column || col == kFieldCode2Column) return kGridDialogComboCtrl;
  return kGridEditCtrl;
}

COLORREF CKopplingsGridData::GetCellTextColor(int row, int col) {
  const CKontoplanKontoInfo* info = row >= 0 && row < GetRowCount() ? RowAt(GetRowIndex(row)) : nullptr;
  if (info && (info->split || info->creditRow)) return kSplitAccountTextColor;
  return CPGridData::GetCellTextColor(row, col);
}

bool CKopplingsGridData::GetCurrentRowColors(COLORREF& textFocus, COLORREF& readOnlyFocus, COLORREF& editableFocus,
                                             COLORREF& textNoFocus, COLORREF& backNoFocus) {
  textFocus = textNoFocus = RGB(0, 0, 0);
  readOnlyFocus = editableFocus = SchemeColor(kColorFocusTint);
  backNoFocus = RGB(192, 192, 192);
  return true;
}

bool CKopplingsGridData::GetCellHorzAlign(int, int col, int& align) {
  align = col == kMappingSideColumn ? 1 : 0;  // the side column centred when printed
  return true;
}

bool CKopplingsGridData::FillDropList(int, int col, CPComboDialogList* list, const char* typed, bool showAll) {
  if (!list) return false;
  list->ResetContent();
  const CFieldCodeChoices choices = CollectFieldCodeChoices(GetMappingCompanyType(), col, typed, showAll);
  for (const CFieldCodeEntry& entry : choices.entries) list->AddStringWithNumber(entry.text, entry.code);
  if (choices.selected >= 0) list->SetCurSel(choices.selected);
  return true;
}

void CKopplingsGridData::ApplyProposals(const CString& reply) {
  CKopplingsTabell proposals(true);
  proposals.ParseKopplaKonto(reply);
  const CKopplingsTabell* table = GetClosingMappingTable();
  std::vector<CKontoplanKontoInfo> result;
  result.reserve(rows_.size());
  bool debitRowProposed = false;
  for (CKontoplanKontoInfo row : rows_) {
    if (row.creditRow) {
      if (!debitRowProposed) result.push_back(row);  // rebuilt with its debit row otherwise
      continue;
    }
    int32_t code1 = 0, code2 = 0;
    CString name;
    const int32_t proposed = proposals.FindProposedMapping(row.account, code1, code2, name);
    debitRowProposed = proposed > 0;
    if (!debitRowProposed) {
      result.push_back(row);
      continue;
    }
    int32_t debit = -1, credit = -1;
    if (proposals.GetProposedBaseAccounts(row.account, debit, credit)) {
      row.creditBaseAccount = credit;
      if (table) table->GetFieldCodes(credit, row.creditFieldCode1, row.creditFieldCode2);
      row.split = true;
    }
    row.name = name;
    row.baseAccount = proposed;
    if (table) table->GetFieldCodes(proposed, row.fieldCode1, row.fieldCode2);
    result.push_back(row);
    if (!row.split) continue;
    row.split = false;
    row.creditRow = true;
    result.push_back(row);
  }
  rows_ = std::move(result);
  if (shownBuilt_) BuildShownRows(showAll_);
}
