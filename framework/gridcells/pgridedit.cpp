/*
 * Runs the text editor of a grid cell, with WindowProc as the way in for keys, characters, focus,
 * clicks and menu commands. Keystrokes go to OnKeyDownMessage and typed characters to
 * OnCharMessage, and both consult MayChange before text is altered. Ctrl characters and menu
 * commands then meet in RunEditCommand, which asks nothing itself, so its callers must have the
 * permission already. The members row_ and col_ are kit coordinates, while most grid calls here
 * take data coordinates, one less each. Drawing lets the kit paint first and puts the grid's
 * heading and corner marks on top.
 */
#include "framework/gridcells/pgridedit.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridcells/pgridbase.h"
#include "framework/gridcells/pgridheader.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"

namespace {

// The high bit of GetKeyState tells that the key is down; the low bit is the toggle state and must
// not count.
bool PgrideditKeyDown(UINT key) { return (GetKeyState(int(key)) & 0x8000) != 0; }

constexpr UINT kEmLineScroll = 0x00B6;

}  // namespace

CPGridEdit::CPGridEdit(CPGridBase* grid) : CGridEditCell(grid), pgrid_(grid) {}

void CPGridEdit::Init(int row, int col, bool byProgram) {
  scrollToEnd_ = 0;
  CGridEditCell::Init(row, col, byProgram);
  if (CellStyle().autoSize) scrollToEnd_ = 1;
  // Cleared after the kit has loaded the cell, so that filling in the text does not pass for a
  // user's edit.
  SetModify(FALSE);
  // Asks for 255 lines down; a multi-line edit stops at its last line, so shorter texts simply end
  // up at their end.
  if (scrollToEnd_ && IsActive() && m_hWnd) SendMessage(kEmLineScroll, 0, 255);
}

void CPGridEdit::SetActive(BOOL active) {
  CGridEditCell::SetActive(active);
  if (active) SelectOnEntry();
}

void CPGridEdit::SelectOnEntry() {
  if (!m_hWnd) return;
  // A cell that takes Enter keeps its caret and selection as they are unless the option asks for
  // selecting there too.
  if (!CPEditOptions::SelectAllOnFocusMultiLine && CellStyle().allowEnter) return;
  // Both calls select from the start, but the caret goes to the second position: 0x7fff to 0
  // leaves it before the text, 0 to -1 behind it. The first form reaches no further than 32767
  // characters.
  if (CPEditOptions::EnterNavigation) SendMessage(EM_SETSEL, 0x7fff, 0);
  else SendMessage(EM_SETSEL, 0, -1);
}

// Puts the question to the parent and waits for its answer. A zero answer also sends the refusal
// notice, so call this just when a change is about to happen, not as a mere test.
bool CPGridEdit::MayChange() {
  if (SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0)) return true;
  SendToParentCtrl(m_hWnd, PWM_CHANGE_REFUSED, 0);
  return false;
}

LRESULT CPGridEdit::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  const UINT key = UINT(wParam);
  const EditKeyState keys{PgrideditKeyDown(VK_CONTROL), PgrideditKeyDown(VK_SHIFT), CanUndo() != FALSE};
  // A refused key ends here, before the grid or the edit window can act on it.
  if (ClassifyEditKey(keys, true, key, false) == kKeyChanging && !MayChange()) return 0;
  const UINT repeat = LOWORD(DWORD(lParam)), flags = HIWORD(DWORD(lParam));
  if (arrowKeysToGrid) {
    const bool leftRight = key == VK_LEFT || key == VK_RIGHT;
    const bool upDown = key == VK_UP || key == VK_DOWN;
    if (leftRight || upDown) {
      const bool toGrid = leftRight ? pgrid_->PassLeftRightKeyToGrid(this, key, repeat, flags)
                                    : pgrid_->PassUpDownKeyToGrid(this, key, repeat, flags);
      // An arrow the grid declines goes straight to the edit window, past the kit's cell class,
      // and moves the caret.
      if (toGrid) pgrid_->ProcessKeys(pgrid_, WM_KEYDOWN, key, repeat, flags);
      else CEdit::WindowProc(WM_KEYDOWN, wParam, lParam);
      return 0;
    }
  }
  // Delete produces no WM_CHAR, so its change notice is sent here; Backspace does produce one and
  // is reported by OnCharMessage.
  if (key == VK_DELETE) pgrid_->SendToOwner(PWM_CHANGED, 0x300);
  return CGridEditCell::WindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CPGridEdit::OnCharMessage(WPARAM wParam, LPARAM lParam) {
  const UINT ch = UINT(wParam);
  const bool ctrl = PgrideditKeyDown(VK_CONTROL);
  // Ctrl+C arrives as character 3 and changes nothing, so it skips the permission and type checks
  // and works in read-only cells.
  if (ch == 3) return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
  if (ch == '\t' || ch == VK_ESCAPE) return 0;
  if ((ch == '\r' || ch == '\n') && !acceptEnter) return 0;
  const CRect cell = pgrid_->GetCellRect(row_, col_);
  // The grid's filter comes before MayChange: a character that the grid uses up itself raises no
  // question and no refusal.
  if (pgrid_->FilterCellChar(row_ - 1, col_ - 1, cell, ch)) return 0;
  if (!MayChange()) return 0;
  const EditKeyState keys{ctrl, PgrideditKeyDown(VK_SHIFT), CanUndo() != FALSE};
  if (!IsEditCharAllowed(pgrid_->GetCellTypeFlags(row_ - 1, col_ - 1), GetEditText(), ch, keys)) return 0;
  pgrid_->SendToOwner(PWM_CHANGED, 0x300);
  // Ctrl with a letter gives the letter's code minus 64: V is 86, so 22; X is 88, so 24; Z is 90,
  // so 26. They are caught here so that Ctrl+V takes the cleaning paste instead of the edit
  // window's own.
  switch (ch) {
    case 22: RunEditCommand(ID_EDIT_PASTE); return 0;
    case 24: RunEditCommand(ID_EDIT_CUT); return 0;
    case 26: RunEditCommand(ID_EDIT_UNDO); return 0;
    default: return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
  }
}

void CPGridEdit::RunEditCommand(UINT id) {
  switch (id) {
    case ID_EDIT_COPY: Copy(); return;
    case ID_EDIT_PASTE: PasteCleaned(); return;
    case ID_EDIT_CUT: CEdit::Cut(); return;
    case ID_EDIT_CLEAR: CEdit::Clear(); return;
    case ID_EDIT_UNDO: Undo(); return;
    default: return;
  }
}

// Tabs become four spaces and, unless the cell takes Enter, line breaks spaces; the clipboard gets its own text
// back afterwards.
void CPGridEdit::PasteCleaned() {
  CString held;
  if (!GetClipboardText(held)) return;
  const CString cleaned = CleanPastedText(held, CellStyle().allowEnter);
  // Text that needs no cleaning is pasted directly, without writing to the clipboard.
  if (cleaned == held) {
    CEdit::Paste();
    return;
  }
  SetClipboardText(cleaned);
  CEdit::Paste();
  SetClipboardText(held);
}

// Inserts a given text without using the clipboard, replacing the selection. It needs a window, an
// active cell and the parent's permission; FALSE means nothing was inserted. The insertion can be
// undone.
BOOL CPGridEdit::Paste(const char* text) {
  if (!m_hWnd || !IsActive() || !MayChange()) return FALSE;
  ReplaceSel(CleanPastedText(text, CellStyle().allowEnter), TRUE);
  return TRUE;
}

void CPGridEdit::AddMenuItems(int row, int col) {
  CRButtonMenu* menu = GetRightButtonMenu();
  if (!menu) return;
  // While the edit sits on a cell, that cell wins over the arguments: row_ 3 and col_ 2 give data
  // cell 2, 1. ShowMenu can therefore pass -1, -1.
  const int r = row_ > 0 ? row_ - 1 : row, c = row_ > 0 ? col_ - 1 : col;
  int start = 0, end = 0;
  GetSel(start, end);
  menu->AddEditItems(this, !pgrid_->IsCellReadOnly(r, c), start != end, CanUndo() ? 1 : 0);
  CRButtonMenu::CollectFromParents(this, WPARAM(r), LPARAM(c));
}

void CPGridEdit::ShowMenu(int x, int y) {
  CRButtonMenu* menu = CRButtonMenu::Begin(this, x, y);
  if (!menu) return;
  AddMenuItems(-1, -1);
  menu->Track();
}

void CPGridEdit::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CGridEditCell::Draw(dc, rect, row, col, style);
  int flags = 0;
  CString heading;
  if (pgrid_->GetCellHeading(row - 1, col - 1, flags, heading) && !heading.IsEmpty()) {
    CFont font;
    font.CreateFont(-9, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    CFont* old = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(style.textColor);
    CRect band(rect.left + kGridTextMarginX, rect.top, rect.right - kGridTextMarginX, rect.top + 10);
    dc.DrawText(heading, &band, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    // The font has to leave the DC before its destructor deletes it at the end of this block.
    dc.SelectObject(old);
  }
  bool topRight = false, topLeft = false;
  if (!pgrid_->GetCellCornerMarks(row - 1, col - 1, topRight, topLeft)) return;
  DrawGridCornerMarks(dc, rect, topRight, topLeft && col == 1);
}

void DrawGridCornerMarks(CDC& dc, const CRect& rect, bool topRight, bool topLeft) {
  if (!topRight && !topLeft) return;
  CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
  CPen* old = dc.SelectObject(&blue);
  // LineTo leaves out its end point, so the rows are 4, 3, 2 and 1 pixels long. With rect.right
  // 100 the right mark covers 94 to 97 in the first row and just 97 in the last.
  for (int k = 0; k < 4; ++k) {
    if (topRight) dc.MoveTo(rect.right - 2 - 4 + k, rect.top + k), dc.LineTo(rect.right - 2, rect.top + k);
    if (topLeft) dc.MoveTo(rect.left, rect.top + k), dc.LineTo(rect.left + 4 - k, rect.top + k);
  }
  dc.SelectObject(old);
}

CSize CPGridEdit::CalcSize(CDC& dc, int row, int col, const CGridCellStyle& style, int width) {
  // A given width is left to the kit; without one the text is measured as a single line in the
  // style's font, which yields its natural width.
  if (width > 0) return CGridEditCell::CalcSize(dc, row, col, style, width);
  CSelectFont font(dc, pgrid_->GetStyleFont(style.font));
  return MeasureGridTitle(dc, style.value, false);
}

LRESULT CPGridEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      // Keeps the dialog manager from taking Tab, Enter, Escape and the arrows before they get
      // here.
      return CGridEditCell::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_MOUSEWHEEL:
      return pgrid_->SendMessage(message, wParam, lParam);
    case WM_SETFOCUS: {
      const LRESULT result = CGridEditCell::WindowProc(message, wParam, lParam);
      SelectOnEntry();
      // The grid passing its own focus on reports it itself, unless its focus flag asks the edit to.
      if (!pgrid_->IsInsideFocusChange() || pgrid_->focusFlag != 0) pgrid_->SendToOwner(PWM_SETFOCUS, int(PWM_SETFOCUS));
      return result;
    }
    case WM_KEYDOWN:
      return OnKeyDownMessage(wParam, lParam);
    case WM_CHAR:
      return OnCharMessage(wParam, lParam);
    case WM_LBUTTONDOWN: {
      const LRESULT result = CGridEditCell::WindowProc(message, wParam, lParam);
      pgrid_->OnEditCellClicked(row_, col_);
      return result;
    }
    case WM_RBUTTONDOWN:
      ShowMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_CONTEXTMENU:
      // A menu called up by keyboard has no pointer position, so it opens at a fixed point near
      // the edit's corner.
      ShowMenu(1, 1);
      return 0;
    case WM_COMMAND:
      // Relies on the framework's edit ids lying between Clear and Undo. Ids in between that
      // RunEditCommand has no case for end here without effect.
      if (LOWORD(DWORD(wParam)) >= ID_EDIT_CLEAR && LOWORD(DWORD(wParam)) <= ID_EDIT_UNDO) {
        const UINT id = LOWORD(DWORD(wParam));
        if (id != ID_EDIT_COPY && !MayChange()) return 0;
        RunEditCommand(id);
        return 0;
      }
      break;
    case PWM_COLLECT_MENU:
      AddMenuItems(int(wParam), int(lParam));
      return 1;
    default:
      break;
  }
  return CGridEditCell::WindowProc(message, wParam, lParam);
}
