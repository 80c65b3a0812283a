/*
 * Shows a subclass's table in the grid kit and asks the owner dialog before the text is changed.
 * The kit counts data cells from 1, with headers at 0, while the subclass counts from 0, so
 * coordinates shift by one wherever they cross. Drawing goes from GetStyleRowCol to the subclass's
 * getters; typing goes through MayChange, and a finished cell comes back through StoreStyleRowCol
 * and StoreEditedCell. InitGrid has to run first, because it attaches the control and registers
 * the edit cell that the cell styles name by default.
 */
#include "windows/report/editor/argrid.h"

#include <memory>

#include "closing/document/data/basebokfdata.h"
#include "framework/controls/colorscheme.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/gridcells/pgridedit.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/ui/input.h"

namespace {

constexpr int kArGridAnnualReportPart = 1;
constexpr int kArGridEditFlags = 1025;
constexpr int kArGridFocusColor = 1001;
// Edits of a store send messages that may lead back into a grid: one store at a time, over every grid.
bool arGridStoring = false;

bool ArGridKeyDown(UINT key) { return (GetKeyState(int(key)) & 0x8000) != 0; }

}  // namespace

CPArGridGXEditControl::CPArGridGXEditControl(CArGrid* grid) : CGridEditCell(grid), argrid_(grid) {}

// SendToDialog answers 0 when the dialog has no window, which counts as a refusal here.
bool CPArGridGXEditControl::MayChange() {
  if (argrid_->SendToDialog(PWM_QUERY_CHANGE)) return true;
  argrid_->SendToDialog(PWM_CHANGE_REFUSED);
  return false;
}

// Only keys that ClassifyEditKey takes as changing the text are put to the dialog; a refused key
// is swallowed by returning 0, and other keys go on to the kit.
LRESULT CPArGridGXEditControl::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  const EditKeyState keys{ArGridKeyDown(VK_CONTROL), ArGridKeyDown(VK_SHIFT), CanUndo() != FALSE};
  if (ClassifyEditKey(keys, true, UINT(wParam), false) == kKeyChanging && !MayChange()) return 0;
  return CGridEditCell::WindowProc(WM_KEYDOWN, wParam, lParam);
}

// Tab and Enter pass without a question, and character 3, which Ctrl+C produces, only copies. For
// the rest the dialog is asked before the character is tested, and PWM_CHANGED goes out before the
// base class inserts it, so a handler of that message still sees the old text.
LRESULT CPArGridGXEditControl::OnCharMessage(WPARAM wParam, LPARAM lParam) {
  const UINT ch = UINT(wParam);
  if (ch == '\t' || ch == '\r') return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
  if (ch == 3) {
    RunEditCommand(ID_EDIT_COPY);
    return 0;
  }
  if (!MayChange()) return 0;
  const EditKeyState keys{ArGridKeyDown(VK_CONTROL), ArGridKeyDown(VK_SHIFT), CanUndo() != FALSE};
  if (!IsEditCharAllowed(kArGridEditFlags, GetEditText(), ch, keys)) return 0;
  argrid_->SendToDialog(PWM_CHANGED);
  return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
}

void CPArGridGXEditControl::RunEditCommand(UINT id) {
  // Copy leaves the text alone, so it also works when the dialog refuses changes.
  if (id != ID_EDIT_COPY && !MayChange()) return;
  switch (id) {
    case ID_EDIT_COPY: Copy(); return;
    case ID_EDIT_PASTE: CEdit::Paste(); return;
    case ID_EDIT_CUT: CEdit::Cut(); return;
    case ID_EDIT_CLEAR: CEdit::Clear(); return;
    case ID_EDIT_UNDO: Undo(); return;
    default: return;
  }
}

void CPArGridGXEditControl::ShowMenu(int x, int y) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (!menu) return;
  int start = 0, end = 0;
  GetSel(start, end);
  menu->AddEditItems(this, true, start != end, CanUndo() ? 1 : 0);
  CRButtonMenu::CollectFromParents(this, WPARAM(row_ - 1), LPARAM(col_ - 1));
  menu->Track();
}

void CPArGridGXEditControl::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CGridEditCell::Draw(dc, rect, row, col, style);
  // The first two kit rows are the header and the first data row, whose marks the owner's header shows.
  if (row <= 1) return;
  bool topRight = false, topLeft = false;
  // Kit row 2 asks for the marks of data row 1; a top-left mark is drawn only in kit column 1, the
  // first data column.
  if (!argrid_->GetCornerMarks(row - 1, col - 1, topRight, topLeft)) return;
  DrawGridCornerMarks(dc, rect, topRight, topLeft && col == 1);
}

LRESULT CPArGridGXEditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Tab and Enter move between cells: the dialog's own navigation would leave the grid unstored.
      return CGridEditCell::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      return OnKeyDownMessage(wParam, lParam);
    case WM_CHAR:
      return OnCharMessage(wParam, lParam);
    case WM_RBUTTONDOWN:
      ShowMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CONTEXTMENU:
      ShowMenu(1, 1);
      return 0;
    case WM_COMMAND:
      if (LOWORD(DWORD(wParam)) >= ID_EDIT_CLEAR && LOWORD(DWORD(wParam)) <= ID_EDIT_UNDO) {
        RunEditCommand(LOWORD(DWORD(wParam)));
        return 0;
      }
      break;
    default:
      break;
  }
  return CGridEditCell::WindowProc(message, wParam, lParam);
}

CArGrid::CArGrid(CPDialog2* dialog, int controlId) : dialog_(dialog), controlId_(controlId) {}

CArGrid::~CArGrid() = default;

bool CArGrid::InitGrid() {
  if (!Attach(dialog_, controlId_, 0, 0, HasColumnHeaders() ? 1 : 0, HasRowHeaders() ? 1 : 0)) return false;
  auto edit = std::make_unique<CPArGridGXEditControl>(this);
  edit->CreateCell(kArGridEditCtrl);
  edit_ = edit.get();
  // Ownership passes on here; edit_ is left as a plain pointer and must not be deleted.
  RegisterControl(kArGridEditCtrl, std::move(edit));
  Params().gridLineColor = GetGridLineColor();
  Params().background = RGB(255, 255, 255);
  StandardStyle().interior = RGB(255, 255, 255);
  LayoutColumns();
  return true;
}

void CArGrid::LayoutColumns() {
  if (!m_hWnd) return;
  const int cols = GetDataColCount();
  if (cols <= 0) return;
  ResizeColWidthsToFit(CGridRange{0, 1, GetRowTotal(), cols});
  int used = 0;
  for (int col = 0; col <= cols; ++col) used += GetColWidth(col);
  CRect client;
  GetClientRect(&client);
  // Spare width goes to the first data column: with columns of 0, 80 and 60 in a client area of
  // 200, 60 are left and column 1 becomes 140. Columns that already fill the area keep their
  // fitted widths.
  if (used < client.Width()) SetColWidth(1, 1, GetColWidth(1) + client.Width() - used);
}

COLORREF CArGrid::GetCellColor(int row, int col) {
  const HWND focus = ::GetFocus();
  const bool focused = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  if (focused && IsCurrentCell(row + 1, col + 1)) return SchemeColor(kArGridFocusColor);
  return GetSysColor(COLOR_WINDOW);
}

void CArGrid::Redraw() {
  if (initialised_ && m_hWnd) CGridWnd::Redraw();
}

BOOL CArGrid::IsReadOnly() {
  const CBaseBokfData* closing = GetClosingData();
  return closing && closing->IsLocked(kArGridAnnualReportPart);
}

BOOL CArGrid::GetStyleRowCol(int row, int col, CGridCellStyle& style, int mode) {
  if (mode == kGridStyleRemove) return FALSE;
  if (row == 0) {
    if (!HasColumnHeaders() || col == 0) return FALSE;
    style.value = GetColumnTitle(col - 1);
    return TRUE;
  }
  if (col == 0) return FALSE;
  const int r = row - 1, c = col - 1;
  style.value = GetDataCellText(r, c);
  style.horzAlign = GetCellAlignment(r, c);
  style.font.weight = IsCellBold(r, c) ? 700 : 400;
  style.controlId = GetCellControlId(r, c);
  const bool cellReadOnly = IsCellReadOnly(r, c);
  style.readOnly = cellReadOnly || IsReadOnly();
  if (style.readOnly && DisablesReadOnly()) style.enabled = false;
  // A cell's own read-only rule gives it the read-only colour, but a lock on the whole report part
  // only sets readOnly and keeps the normal colour.
  style.interior = cellReadOnly ? GetReadOnlyColor() : GetCellColor(r, c);
  return TRUE;
}

BOOL CArGrid::StoreStyleRowCol(int row, int col, const CGridCellStyle& style, int mode, bool baseStyle) {
  if (baseStyle || mode == kGridStyleRemove) return FALSE;
  return StoreEditedCell(row, col, style.value) ? TRUE : FALSE;
}

BOOL CArGrid::MoveCurrentCell(int direction, int count) {
  StoreCurrentCell();
  return CBaseGrid::MoveCurrentCell(direction, count);
}

// The flag stops a store that a message handler starts while another is running, in this or
// another CArGrid; such a call gets false. PWM_COMMITTED goes out before the subclass stores the
// text, and the columns are fitted afterwards because the new text may be wider. Kit cell 2, 1
// becomes data cell 1, 0.
bool CArGrid::StoreEditedCell(int row, int col, const CString& text) {
  if (arGridStoring || row <= 0 || col <= 0) return false;
  arGridStoring = true;
  SendToDialog(PWM_COMMITTED);
  StoreDataCellText(row - 1, col - 1, text);
  LayoutColumns();
  arGridStoring = false;
  return true;
}

LRESULT CArGrid::SendToDialog(UINT message) {
  return dialog_ && dialog_->m_hWnd ? dialog_->SendMessage(message, MakeCtrlWParam(0, controlId_), LPARAM(m_hWnd)) : 0;
}
