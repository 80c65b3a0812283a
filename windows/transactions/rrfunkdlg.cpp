/*
 * Shows the income statement divided by function in a grid and keeps the four amount fields below
 * it in step with what is typed. The grid data owns the statement model, and the dialog owns the
 * grid data, which points back at it. A cell that is stored goes to the model, which is
 * recalculated, and then to the dialog, which works out what is left to distribute. The amounts to
 * distribute are read once, in OnInitDialog, and later remainders start from them.
 */
#include "windows/transactions/rrfunkdlg.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/statements/statementprints.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "framework/shell/dialogview.h"
#include "framework/commands/framecommands.h"
#include "framework/shell/modalcontainerdlg.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/showstate.h"
#include "windows/dialogs/buttonpictures.h"
#include "windows/dialogs/printservices.h"

namespace {

constexpr DWORD kRrFunkAmount = WS_VISIBLE | WS_BORDER | ES_RIGHT | ES_READONLY;

const DialogItemTemplate kRrFunkItems[] = {
    {WC_STATIC, "Resultaträkningsmall", IDC_TITLETEXT, 0, 0, 100, 8, WS_DISABLED},
    {"GXWND", "KONTOPLAN", IDC_RRFUNK_GRID, 7, 7, 415, 248, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    {WC_STATIC, "Belopp att fördela på funktioner:", IDC_RRFUNK_TO_DISTRIBUTE_LABEL, 7, 264, 104, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RRFUNK_TO_DISTRIBUTE, 111, 261, 61, 14, kRrFunkAmount},
    {WC_STATIC, "Fg år:", IDC_RRFUNK_PREV_LABEL, 175, 264, 20, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RRFUNK_TO_DISTRIBUTE_PREV, 195, 261, 61, 14, kRrFunkAmount},
    {WC_STATIC, "Kvar att fördela på funktioner:", IDC_RRFUNK_REMAINING_LABEL, 7, 279, 104, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RRFUNK_REMAINING, 111, 277, 61, 14, kRrFunkAmount},
    {WC_STATIC, "Fg år:", IDC_RRFUNK_PREV_LABEL2, 175, 279, 20, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RRFUNK_REMAINING_PREV, 195, 277, 61, 14, kRrFunkAmount},
    {WC_BUTTON, "b_lC_PREVIEWBTN:F&örhandsgranska...", IDC_RRFUNK_PREVIEW, 341, 279, 81, 12,
     WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
};
const DialogTemplate kRrFunkTemplate{int(IDD_RRFUNK), WS_CHILD | WS_VISIBLE, 0, 0, 0, 429, 298, "",
                                     "MS Sans Serif", 8, kRrFunkItems};
const CDialogTemplateRegistration kRrFunkRegistration("Fjolmar2012", kRrFunkTemplate);

const AnchorEntry kRrFunkAnchors[] = {
    {IDC_RRFUNK_GRID, 1, 1},
    {IDC_RRFUNK_TO_DISTRIBUTE_LABEL, 0, -1}, {IDC_RRFUNK_TO_DISTRIBUTE, 0, -1}, {IDC_RRFUNK_PREV_LABEL, 0, -1},
    {IDC_RRFUNK_TO_DISTRIBUTE_PREV, 0, -1},  {IDC_RRFUNK_REMAINING_LABEL, 0, -1}, {IDC_RRFUNK_REMAINING, 0, -1},
    {IDC_RRFUNK_PREV_LABEL2, 0, -1},         {IDC_RRFUNK_REMAINING_PREV, 0, -1},
    {IDC_RRFUNK_PREVIEW, -1, -1},
    {-1, 0, 0},
};

// Titles and widths are parallel arrays of five; GetColCount and the bounds checks below use the
// literal 5, so a new column has to change all of them.
const char* const kRrFunkTitles[] = {"Belopp i kr", "Saldo", "", "Föreg. år", ""};
constexpr int kRrFunkWidths[] = {39, 15, 15, 15, 15};
constexpr int kRrFunkCellText = 1, kRrFunkCellAmount = 10;
constexpr int kRrFunkAmountFlags = kEditDecimal | kEditReadOnly;

// An amount that is not valid gives an empty text, so its field stays blank instead of showing a
// number.
CString RrFunkAmountText(const CNum2& amount) { return amount.IsValid() ? Format("%E", amount) : CString(); }

bool RrFunkClosingLocked() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(0);
}

}  // namespace

CRRFunkGridData::CRRFunkGridData() { model_.Recalculate(0, false); }

CString CRRFunkGridData::GetCellText(int row, int col) { return model_.GetCellText(row, col, false); }

CString CRRFunkGridData::GetColumnTitle(int col) {
  return col >= 0 && col < 5 ? CString(kRrFunkTitles[col]) : CString();
}

int CRRFunkGridData::GetColumnWidth(int col) { return col >= 0 && col < 5 ? kRrFunkWidths[col] : 0; }

// The closing's lock goes before the row's own rule; a row the model has no cell for is not
// editable either.
bool CRRFunkGridData::IsCellEditable(int row, int col) {
  if (RrFunkClosingLocked()) return false;
  const CCellContent* cell = model_.GetCell(row);
  return cell && cell->IsColumnEditable(col);
}

int CRRFunkGridData::GetCellType(int, int col) { return col == 0 ? kRrFunkCellText : kRrFunkCellAmount; }

bool CRRFunkGridData::IsCellBold(int row, int) { return model_.IsSumRow(row); }

// A refused text ends here with false, before the recalculation and the modified mark. A null text
// is stored as an empty one.
bool CRRFunkGridData::StoreCellText(int row, int col, const char* text) {
  if (!IsCellEditable(row, col) || !model_.SetCellText(row, col, CString(text ? text : ""))) return false;
  model_.Recalculate(0, false);
  // The additions are the closing's own data from now on, whichever way the dialog ends.
  SetClosingModified();
  if (owner_) owner_->UpdateRemaining();
  InvalidateGrid();
  return true;
}

IMPLEMENT_DYNAMIC(CRRFunkDlg, CBaseDialog2)

CRRFunkDlg::CRRFunkDlg(CWnd* parent) : CBaseDialog2(IDD_RRFUNK, parent) {
  data_.SetOwner(this);
  amount_.SetNull();
  amountPrev_.SetNull();
}

// The grid holds a pointer to data_, so it lets go of it before the members are destroyed.
CRRFunkDlg::~CRRFunkDlg() { grid_.DetachData(); }

BOOL CRRFunkDlg::OnInitDialog() {
  CRect before;
  GetClientRect(&before);
  CBaseDialog2::OnInitDialog();
  toDistribute_.Attach(this, IDC_RRFUNK_TO_DISTRIBUTE, kRrFunkAmountFlags);
  toDistributePrev_.Attach(this, IDC_RRFUNK_TO_DISTRIBUTE_PREV, kRrFunkAmountFlags);
  remaining_.Attach(this, IDC_RRFUNK_REMAINING, kRrFunkAmountFlags);
  remainingPrev_.Attach(this, IDC_RRFUNK_REMAINING_PREV, kRrFunkAmountFlags);
  grid_.AttachData(this, IDC_RRFUNK_GRID, &data_, &m_checks);
  EnsureButtonPictures();
  preview_.AttachById(this, IDC_RRFUNK_PREVIEW);
  if (GetRrFunkAmountToDistribute(GetKontoHanterare(), amount_, amountPrev_)) {
    toDistribute_.SetText(RrFunkAmountText(amount_));
    toDistributePrev_.SetText(RrFunkAmountText(amountPrev_));
  } else {
    // Either amount may have been written before the read failed, so both go back to null and
    // their fields stay empty.
    amount_.SetNull();
    amountPrev_.SetNull();
  }
  UpdateRemaining();
  SetResizeTable(kRrFunkAnchors, before.Width(), before.Height());
  return TRUE;
}

// Does nothing until the window exists. Each remainder is the year's amount less its additions and
// may go below zero: with 1000 to distribute and additions of 1200 the field gets -200, so the
// user sees that too much has been distributed.
void CRRFunkDlg::UpdateRemaining() {
  if (!m_hWnd) return;
  CNum2 added(CNum(0)), addedPrev(CNum(0));
  data_.GetModel().SumAdditions(added, addedPrev);
  CNum2 base(CNum(0)), basePrev(CNum(0));
  base += amount_;
  basePrev += amountPrev_;
  remaining_.SetText(RrFunkAmountText(base - added));
  remainingPrev_.SetText(RrFunkAmountText(basePrev - addedPrev));
}

void CRRFunkDlg::OnSize(UINT type, int cx, int cy) {
  // The base class moves the grid first, so the columns are laid out for its new width. WM_SIZE
  // can arrive before the grid is attached, hence the test of its handle.
  CBaseDialog2::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED && grid_.m_hWnd) grid_.LayoutColumns();
}

bool CRRFunkDlg::ShowPreview() {
  // The print is a statement of its own in report signs over what is stored, so typed additions show at once.
  std::unique_ptr<CPrintHandler> job = NewPrintHandler(true, 0);
  // If either step fails there is nothing to preview, and the job is released on return. Otherwise
  // ownership of the job moves to the preview dialog.
  if (!AddStatementToJob(*job, StatementPrint::kFunctionDivided, 0) || !job->RecordPages(1, 10000)) return false;
  CModalPreviewDlg preview(std::move(job), this);
  preview.DoModal();
  return true;
}

// A refresh of the page views (new balances) recalculates the rows; what shows is redrawn on the next paint.
LRESULT CRRFunkDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_RRFUNK_PREVIEW && HIWORD(wParam) == BN_CLICKED) {
    ShowPreview();
    return 0;
  }
  if (message == PWM_VIEW_BROADCAST) {
    // Typed additions are already in the closing's record, so recalculating here loses none of
    // them.
    data_.GetModel().Recalculate(0, false);
    return 0;
  }
  return CBaseDialog2::WindowProc(message, wParam, lParam);
}

void RunRrFunkSpecification(CWnd* parent) {
  const CBaseBokfData* closing = GetClosingData();
  if (!closing || !closing->IsClosingLoaded()) return;
  // The template is a WS_CHILD window without a frame, so it runs inside a container. The dialog
  // is declared first and thus outlives the container that points at it.
  CRRFunkDlg dialog;
  CModalContainerDlg container(&dialog, parent);
  container.DoModal();
}

void RegisterTransactionCommands(CFrameCommandTable& table) {
  static constexpr CFrameWindowCommand kCommands[] = {
      {ID_RRFUNK_SPECIFICATION, kRuleLoaded, &RunRrFunkSpecification},
  };
  table.Add(kCommands);
}
