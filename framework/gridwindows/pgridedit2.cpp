/*
 * Lets a grid cell's text edit change only with the parent's consent and paints extra marks over
 * the cell. Key presses, characters and edit commands enter through WindowProc and are put to
 * MayChange before they can alter the text; a refused one ends there with 0. What is allowed goes
 * on to the base classes or, for clipboard and undo, through RunEditCommand, which sends the
 * matching message to the edit itself. Painting is separate: Draw lets the base paint first, then
 * asks the grid for a heading and corner marks.
 */
#include "framework/gridwindows/pgridedit2.h"

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridwindows/basegrid3.h"
#include "platform/appfw/dc.h"
#include "platform/appfw/gdiobj.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"

namespace {

constexpr int kEdit2HeadingBand = 10;           // pixels from the cell's top
constexpr COLORREF kEdit2CornerMarkColor = RGB(0, 0, 255);

void Edit2DrawHeading(CDC& dc, const CRect& rect, const CString& text, const CGridCellStyle& style) {
  CFont font;
  // Seven points as a negative height, which asks for the character height without leading: at 96
  // dpi 7 * 96 / 72 gives 9 pixels. The band stays 10 pixels at any resolution, so DT_NOCLIP keeps
  // a taller font from being cut.
  font.CreateFont(-MulDiv(7, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                  FF_SWISS, "Arial");
  CFont* old = dc.SelectObject(&font);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.SetTextColor(style.textColor);
  const COLORREF oldBack = dc.SetBkColor(style.interior);
  CRect band(rect.left, rect.top, rect.right, rect.top + kEdit2HeadingBand);
  dc.DrawText(text, &band, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  dc.SetBkColor(oldBack);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
  // The font must leave the device context before its destructor runs, as GDI does not delete a
  // selected object.
  dc.SelectObject(old);
}

// A triangle of four rows 4, 3, 2 and 1 pixels long hanging from the top edge; right: against the right edge, left
// of the grid line.
void Edit2DrawCornerMark(CDC& dc, const CRect& rect, bool right) {
  CPen pen(PS_SOLID, 1, kEdit2CornerMarkColor);
  CPen* old = dc.SelectObject(&pen);
  for (int i = 0; i < 4; ++i) {
    const int length = 4 - i, y = rect.top + i;
    // LineTo leaves out its end point. With rect.right at 100 the first row runs from 95 to 98 and
    // the last is pixel 98 alone, so 99 stays free for the grid line.
    const int from = right ? rect.right - 1 - length : rect.left;
    dc.MoveTo(from, y);
    dc.LineTo(from + length, y);
  }
  dc.SelectObject(old);
}

bool Edit2KeyDown(UINT key) { return (GetKeyState(int(key)) & 0x8000) != 0; }

EditKeyState Edit2Keys(bool canUndo) { return {Edit2KeyDown(VK_CONTROL), Edit2KeyDown(VK_SHIFT), canUndo}; }

}  // namespace

CPGridEdit2::CPGridEdit2(CBaseGrid3* grid) : CGridEditCell(grid), grid3_(grid) {}

// Grid positions count from 1 with titles at 0, while the heading and mark queries count from 0:
// cell (1, 1) asks for (0, 0). Left marks are painted in the first column only.
void CPGridEdit2::Draw(CDC& dc, const CRect& rect, int row, int col, const CGridCellStyle& style) {
  CGridEditCell::Draw(dc, rect, row, col, style);
  if (row < 1 || col < 1 || !grid3_) return;
  int flags = 0;
  CString heading;
  if (grid3_->GetCellHeading(row - 1, col - 1, flags, heading) && !heading.IsEmpty())
    Edit2DrawHeading(dc, rect, heading, style);
  bool topRight = false, topLeft = false;
  if (!grid3_->GetCellCornerMarks(row - 1, col - 1, topRight, topLeft)) return;
  if (topRight) Edit2DrawCornerMark(dc, rect, true);
  if (topLeft && col == 1) Edit2DrawCornerMark(dc, rect, false);
}

bool CPGridEdit2::MayChange() {
  if (SendToParentCtrl(m_hWnd, PWM_QUERY_CHANGE, 0)) return true;
  SendToParentCtrl(m_hWnd, PWM_CHANGE_REFUSED, 0);
  return false;
}

LRESULT CPGridEdit2::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  const UINT key = UINT(wParam);
  // MayChange stands last so that keys which change nothing never reach the dialog.
  if (ClassifyEditKey(Edit2Keys(CanUndo() != FALSE), true, key, false) == kKeyChanging && !MayChange()) return 0;
  // Word-wise selection stays inside the cell: the grid would take the arrow as a cursor move.
  if (Edit2KeyDown(VK_CONTROL) && Edit2KeyDown(VK_SHIFT) && (key == VK_LEFT || key == VK_RIGHT))
    return CEdit::WindowProc(WM_KEYDOWN, wParam, lParam);
  return CGridEditCell::WindowProc(WM_KEYDOWN, wParam, lParam);
}

LRESULT CPGridEdit2::OnCharMessage(WPARAM wParam, LPARAM lParam) {
  const UINT ch = UINT(wParam);
  // Control characters change nothing, except Backspace and the clipboard keys that cut, paste and undo (and copy,
  // which the dialog is asked about too): Escape must not make a refusing dialog beep.
  const bool changing = ch >= 32 || ch == 8 || ch == 3 || ch == 22 || ch == 24 || ch == 26;
  if (!changing) return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
  // The filter gets the cell's rectangle in the client coordinates of the grid's parent, converted
  // by way of the screen.
  CRect cell = grid3_->GetCellRect(row_, col_);
  grid3_->ClientToScreen(&cell);
  if (CWnd* parent = grid3_->GetParent()) parent->ScreenToClient(&cell);
  // This comes before MayChange: a character the grid takes for itself changes no text and needs
  // no consent.
  if (grid3_->FilterCellChar(row_, col_, cell, ch)) return 0;
  if (!MayChange()) return 0;
  // The clipboard keys run the edit commands, which the dialog has just allowed.
  switch (ch) {
    case 3: RunEditCommand(ID_EDIT_COPY); return 0;
    case 22: RunEditCommand(ID_EDIT_PASTE); return 0;
    case 24: RunEditCommand(ID_EDIT_CUT); return 0;
    case 26: RunEditCommand(ID_EDIT_UNDO); return 0;
    default: break;
  }
  const int flags = grid3_->GetCellTypeFlags(row_ - 1, col_ - 1);
  // Backspace passes this check too. A character failing it is dropped silently, without
  // PWM_CHANGE_REFUSED.
  if (!IsEditCharAllowed(flags, GetEditText(), ch, Edit2Keys(CanUndo() != FALSE))) return 0;
  return CGridEditCell::WindowProc(WM_CHAR, wParam, lParam);
}

// Does not ask for consent itself, so callers must call MayChange first where it is needed. The
// message sent comes back through WindowProc and falls through to the base class.
bool CPGridEdit2::RunEditCommand(UINT id) {
  static constexpr struct {
    UINT command;
    UINT message;
  } kEdit2Commands[] = {{ID_EDIT_COPY, WM_COPY},
                        {ID_EDIT_CUT, WM_CUT},
                        {ID_EDIT_PASTE, WM_PASTE},
                        {ID_EDIT_UNDO, EM_UNDO},
                        {ID_EDIT_CLEAR, WM_CLEAR}};
  for (const auto& entry : kEdit2Commands) {
    if (entry.command != id) continue;
    SendMessage(entry.message, 0, 0);
    return true;
  }
  return false;
}

LRESULT CPGridEdit2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      return OnKeyDownMessage(wParam, lParam);
    case WM_CHAR:
      return OnCharMessage(wParam, lParam);
    case WM_COMMAND: {
      const UINT id = LOWORD(DWORD(wParam));
      // The range test relies on ID_EDIT_CLEAR being the lowest edit id and ID_EDIT_UNDO the
      // highest. An id between them that RunEditCommand does not know goes on to the base class.
      if (id < ID_EDIT_CLEAR || id > ID_EDIT_UNDO) break;
      // Copying changes nothing; every other edit command asks first.
      if (id != ID_EDIT_COPY && !MayChange()) return 0;
      if (RunEditCommand(id)) return 0;
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return CEdit::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      // The signed macros keep negative coordinates intact. If the edit starts at (120, 40) in the
      // grid, a click at (5, 3) reaches the grid as (125, 43).
      POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::MapWindowPoints(m_hWnd, grid3_->m_hWnd, &point, 1);
      grid3_->SendMessage(WM_LBUTTONDBLCLK, wParam, MAKELPARAM(point.x, point.y));
      return result;
    }
    case WM_MOUSEWHEEL:
      // Wheel messages carry screen coordinates, so no mapping is needed here.
      return grid3_->SendMessage(message, wParam, lParam);
    case WM_CONTEXTMENU:
      // From the keyboard the edit's own menu; a right click already had the plain edit's handling.
      if (lParam == LPARAM(-1) || DWORD(lParam) == 0xFFFFFFFFu) return CEdit::WindowProc(message, wParam, lParam);
      return 0;
    case PWM_COLLECT_MENU:
      return 1;
    default:
      break;
  }
  return CGridEditCell::WindowProc(message, wParam, lParam);
}
