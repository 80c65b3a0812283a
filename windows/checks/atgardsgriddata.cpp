/*
 * Turns action posts into grid cells and typed text back into posts, for one appendix's rows, for
 * a whole standard list, and for the choosers of templates. The shared row class reads, stores and
 * colours, and reaches the posts only through CountRows, RowAt and AppendRow, which its two
 * subclasses answer from their handler. The choosers work the same way through Entry. The grids
 * keep no rows of their own: without SetHandler an action grid is just its empty row and a chooser
 * has none.
 */
#include "windows/checks/atgardsgriddata.h"

#include <memory>

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/nvappdata.h"
#include "closing/settings/startstate.h"
#include "closing/transactions/atgardhanterare.h"
#include "closing/transactions/atgardpost.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridcells/pgridbase.h"
#include "platform/gdi/gdiobjects.h"

namespace {

constexpr const char* kActionColumnTitles[] = {"Kontroll",  "Klar",       "Datum",           "Sign",
                                               "Kommentar", "Hänvisning", "Kommentar fg år", "Hänvisning fg år"};
// Shares of the grid's width, in column order; each of the two sets adds up to 100.
constexpr int kAppendixActionWidths[] = {16, 4, 9, 7, 16, 16, 16, 16};
constexpr int kPageActionWidths[] = {15, 4, 11, 10, 15, 15, 15, 15};
// The values index the titles and widths above, so all of them must keep the same order. The first
// six can be edited, the last two are last year's.
enum ActionColumn : int { kColCheck, kColDone, kColDate, kColSign, kColComment, kColReference, kColOldComment,
                          kColOldReference };

bool IsTextColumn(int col) { return col == kColCheck || col == kColComment || col == kColReference; }

}  // namespace

// The carried-over mark is cleared before the column is looked at, so a store in one cell takes
// the grey from both the comment and the reference, even if the text is the same as before.
void StoreActionRowText(CAtgardPost& row, int col, const char* text) {
  const CString value(text ? text : "");
  row.FranFgAr = 0;
  switch (col) {
    case kColCheck: row.Kontroll = value; break;
    case kColDone:
      // Anything but "1" unticks, and leaves date and signature standing. Ticking again then keeps
      // the old date, since only empty fields are filled in.
      if (value.CompareNoCase("1") != 0) {
        row.Klar = 0;
        break;
      }
      row.Klar = 1;
      if (!row.Datum.HasValue()) row.Datum.SetToday();
      if (row.Signatur.IsEmpty()) row.Signatur = GetCurrentCompanyData().signature.GetString();
      break;
    case kColDate:
      if (value.IsEmpty()) row.Datum.SetNull();
      else row.Datum.Parse(value);
      break;
    case kColSign: row.Signatur = value; break;
    case kColComment: row.Kommentar = value; break;
    case kColReference: row.Hanvisning = value; break;
    default: break;
  }
}

// ---- the action rows ----

CString CActionRowsGridData::GetCellText(int row, int col) {
  const CAtgardPost* post = RowAt(row);
  if (!post) return CString();
  switch (col) {
    case kColCheck: return post->Kontroll;
    // The check box speaks in "1" and "0", the same texts StoreActionRowText compares with.
    case kColDone: return post->Klar == 1 ? "1" : "0";
    case kColDate: return post->Datum.HasValue() ? post->Datum.GetText() : CString();
    case kColSign: return post->Signatur;
    case kColComment: return post->Kommentar;
    case kColReference: return post->Hanvisning;
    case kColOldComment: return post->KommentarFgAr;
    case kColOldReference: return post->HanvisningFgAr;
    default: return CString();
  }
}

// Permission and column are tested before AppendRow, so a refused edit leaves no blank action
// behind. With three actions the empty row is row 3: typing there appends a post, and RowAt(3)
// then finds it.
bool CActionRowsGridData::StoreCellText(int row, int col, const char* text) {
  if (mayChange_ && !mayChange_()) return false;
  if (col < kColCheck || col > kColReference) return false;
  if (row == CountRows() && !AppendRow()) return false;
  CAtgardPost* post = RowAt(row);
  if (!post) return false;
  StoreActionRowText(*post, col, text);
  // Does nothing in the appendix grid, which works on a private copy; the standard lists' grid
  // marks the closing changed here.
  OnRowChanged();
  return true;
}

CString CActionRowsGridData::GetColumnTitle(int col) {
  return col >= 0 && col < 8 ? CString(kActionColumnTitles[col]) : CString();
}

int CActionRowsGridData::GetColumnWidth(int col) { return col >= 0 && col < 8 ? ColumnWidths()[col] : 0; }

int CActionRowsGridData::GetCellControlId(int, int col) { return col == kColDone ? kGridCheckCtrl : kGridEditCtrl; }

bool CActionRowsGridData::IsCellWrapped(int, int col) { return WrapsTextColumns() && IsTextColumn(col); }

// The whole text of a long check, comment or reference is read in the cell itself, not in a tip.
bool CActionRowsGridData::ShowsTitleTip(int row, int col) {
  // Where the text columns wrap there are no tips at all; in the appendix grid the remaining
  // columns leave the decision to the base class.
  if (WrapsTextColumns() || IsTextColumn(col)) return false;
  return CPGridData::ShowsTitleTip(row, col);
}

// A row without a post is never grey, so the empty row keeps the base colours.
bool CActionRowsGridData::GreyCell(int row, int col) const {
  const CAtgardPost* post = RowAt(row);
  return post && post->FranFgAr == 1 && (col == kColComment || col == kColReference);
}

COLORREF CActionRowsGridData::GetEditableCellColor(int row, int col) {
  return GreyCell(row, col) ? kActionGreyColor : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CActionRowsGridData::GetReadOnlyCellColor(int row, int col) {
  return GreyCell(row, col) ? kActionGreyColor : CPGridData::GetReadOnlyCellColor(row, col);
}

// Row numbers count within this appendix's actions, not within the whole list that the handler
// holds.
int CAtgardsGridData::CountRows() const { return handler_ ? handler_->CountForAppendix(appendixId_) : 0; }

CAtgardPost* CAtgardsGridData::RowAt(int row) const {
  return handler_ ? handler_->GetForAppendix(appendixId_, row) : nullptr;
}

// Kod ties the new action to the appendix, so that the lookup by appendix can find it. The handler
// owns the post after the move, which is why the row is fetched again instead of returning the
// local pointer.
CAtgardPost* CAtgardsGridData::AppendRow() {
  if (!handler_) return nullptr;
  auto post = std::make_unique<CAtgardPost>();
  post->Nr = handler_->GetNextFreeNr();
  post->Kod = appendixId_;
  handler_->Add(std::move(post));
  return RowAt(CountRows() - 1);
}

const int* CAtgardsGridData::ColumnWidths() const { return kAppendixActionWidths; }

int CAtgardsGridData::OnNewPageEx(uint32_t option, int pageIndex) {
  // Without closing data only the page header is left out; the column titles and the base class's
  // page start still follow.
  if (CBaseBokfData* closing = GetClosingData()) closing->PrintPageHeader(false, *this, kActionGridPrintTitle, pageIndex, 0);
  LineFeed(100);
  PrintColumnTitles();
  return CActionRowsGridData::OnNewPageEx(option, pageIndex);
}

// The base class runs first, so the separator and the two items come after whatever it adds. The
// owner window must handle both commands; without a menu or an owner nothing is added.
void CAtgardsGridData::OnCellContextMenu(int row, int col) {
  CActionRowsGridData::OnCellContextMenu(row, col);
  CRButtonMenu* menu = GetRightButtonMenu();
  CWnd* owner = GetOwnerWindow();
  if (!menu || !owner) return;
  menu->AddSeparator();
  menu->AddItem(kPrintActionGridItem, kCmdPrintActionGrid, true, owner);
  menu->AddItem(kExportActionGridItem, kCmdExportActionGrid, true, owner);
}

int CResAtgardsGridData::CountRows() const { return handler_ ? handler_->GetCount() : 0; }

CAtgardPost* CResAtgardsGridData::RowAt(int row) const { return handler_ ? handler_->GetAt(row) : nullptr; }

// No Kod is set here, as this grid shows the handler's whole list and does not pick rows by
// appendix.
CAtgardPost* CResAtgardsGridData::AppendRow() {
  if (!handler_) return nullptr;
  auto post = std::make_unique<CAtgardPost>();
  post->Nr = handler_->GetNextFreeNr();
  handler_->Add(std::move(post));
  return RowAt(CountRows() - 1);
}

void CResAtgardsGridData::OnRowChanged() { SetClosingModified(); }

const int* CResAtgardsGridData::ColumnWidths() const { return kPageActionWidths; }

// ---- the choosers ----

bool CTemplateChoiceGridData::InList(int row) const {
  int32_t* ingar = nullptr;
  CString text;
  return Entry(row, ingar, text) && *ingar == kIngarInList;
}

CString CTemplateChoiceGridData::GetCellText(int row, int col) {
  int32_t* ingar = nullptr;
  CString text;
  if (!Entry(row, ingar, text)) return CString();
  // An entry already in the list looks ticked just like a chosen one; the grey colour tells them
  // apart.
  if (col == 0) return *ingar == kIngarChosen || *ingar == kIngarInList ? "1" : "0";
  return col == 1 ? text : CString();
}

bool CTemplateChoiceGridData::StoreCellText(int row, int col, const char* text) {
  int32_t* ingar = nullptr;
  CString ignored;
  // Entry has to succeed before ingar is read, so the order of the tests matters. A tick only
  // moves an entry between kIngarNot and kIngarChosen; one in the list is refused here even if the
  // grid should offer the cell.
  if (col != 0 || !Entry(row, ingar, ignored) || *ingar == kIngarInList) return false;
  *ingar = CString(text ? text : "") == "1" ? kIngarChosen : kIngarNot;
  return true;
}

CString CTemplateChoiceGridData::GetColumnTitle(int col) {
  return col == 0 ? CString("Ingår") : col == 1 ? CString("Kontroll") : CString();
}

bool CTemplateChoiceGridData::IsCellEditable(int row, int col) { return col == 0 && !InList(row); }

int CTemplateChoiceGridData::GetCellControlId(int, int col) { return col == 0 ? kGridCheckCtrl : kGridEditCtrl; }

// The column is not tested, so the whole row of an entry already in the list turns grey, its text
// included.
COLORREF CTemplateChoiceGridData::GetEditableCellColor(int row, int col) {
  return InList(row) ? kActionGreyColor : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CTemplateChoiceGridData::GetReadOnlyCellColor(int row, int col) {
  return InList(row) ? kActionGreyColor : CPGridData::GetReadOnlyCellColor(row, col);
}

COLORREF CTemplateChoiceGridData::GetBackgroundColor() { return GetSysColor(COLOR_WINDOW); }

int CAllaBilageAtgardsGridData::GetRowCount() {
  return handler_ ? handler_->CountTemplatesForAppendix(appendixId_) : 0;
}

// The pointer leads into the handler's own entry, so a tick in the grid is written straight to the
// template, while the text is a copy. On false neither output has been set.
bool CAllaBilageAtgardsGridData::Entry(int row, int32_t*& ingar, CString& text) const {
  CAllaBilageAtgardPost* entry = handler_ ? handler_->GetTemplateForAppendix(appendixId_, row) : nullptr;
  if (!entry) return false;
  ingar = &entry->Ingar;
  text = entry->Kontroll;
  return true;
}

int CResStandardAtgardsGridData::GetRowCount() { return handler_ ? handler_->GetTemplateCount() : 0; }

bool CResStandardAtgardsGridData::Entry(int row, int32_t*& ingar, CString& text) const {
  CAllaStandardAtgardPost* entry = handler_ ? handler_->GetTemplateAt(row) : nullptr;
  if (!entry) return false;
  ingar = &entry->Ingar;
  text = entry->Kontroll;
  return true;
}
