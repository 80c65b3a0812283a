#include "platform/grid/editcell.h"

#include "platform/grid/gridwnd.h"
#include "platform/ui/input.h"

CGridEditCell::CGridEditCell(CGridWnd* grid) : CGridStatic(grid) { RegisterWindowClass(); }

CGridEditCell::~CGridEditCell() = default;

bool CGridEditCell::RegisterWindowClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kWindowClass, &existing)) return true;
  // The grid's edit is the standard edit under a class name of its own.
  if (!GetClassInfo(nullptr, WC_EDIT, &existing)) {
    const HWND probe = CreateWindowEx(0, WC_EDIT, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(probe);
    if (!GetClassInfo(nullptr, WC_EDIT, &existing)) return false;
  }
  existing.lpszClassName = kWindowClass;
  existing.style |= CS_DBLCLKS;
  return RegisterClass(&existing) != 0;
}

BOOL CGridEditCell::CreateCell(int id) {
  if (!Grid() || !Grid()->m_hWnd) return FALSE;
  return CreateEx(0, kWindowClass, "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, Grid()->m_hWnd,
                  reinterpret_cast<HMENU>(intptr_t(id)));
}

void CGridEditCell::Init(int row, int col, bool byProgram) {
  CGridStatic::Init(row, col, byProgram);
  const CGridCellStyle style = CellStyle();
  SetTextQuietly(style.value);
  if (m_hWnd) {
    ModifyStyle(ES_CENTER | ES_RIGHT, style.horzAlign == 2 ? ES_RIGHT : style.horzAlign == 1 ? ES_CENTER : 0);
    SendMessage(EM_SETREADONLY, style.readOnly);
    SendMessage(EM_LIMITTEXT, WPARAM(style.maxLength > 0 ? style.maxLength : 0));
    ::SendMessage(m_hWnd, WM_SETFONT, WPARAM(Grid()->GetStyleFont(style.font)), 0);
  }
  if (!byProgram && (Grid()->Params().activateFlags & kGridActivateOnEnter) && CanStartEditing()) SetActive(TRUE);
}

// One pixel in on every side, so that the current cell's frame shows around the text being edited.
CRect CGridEditCell::GetActiveWindowRect(const CRect& cell) const {
  CRect rect = cell;
  rect.left += 1, rect.top += 1, rect.right -= 1, rect.bottom -= 1;
  if (rect.right <= rect.left || rect.bottom <= rect.top) return cell;
  return rect;
}

void CGridEditCell::SetActive(BOOL active) {
  CGridStatic::SetActive(active);
  if (!m_hWnd) return;
  if (active) SendMessage(EM_SETSEL, 0, -1);
  Grid()->UpdateActiveWindow();
}

void CGridEditCell::SetModify(BOOL modified) {
  CGridStatic::SetModify(modified);
  if (m_hWnd) SendMessage(EM_SETMODIFY, modified);
}

BOOL CGridEditCell::Store() {
  if (!modified_) return TRUE;
  modified_ = false;
  return Grid()->StoreValue(row_, col_, GetEditText());
}

void CGridEditCell::Reset() {
  CGridStatic::Reset();
  Hide();
}

void CGridEditCell::Refresh() {
  SetTextQuietly(CellStyle().value);
  modified_ = false;
  if (active_ && m_hWnd) SendMessage(EM_SETSEL, 0, -1);
}

void CGridEditCell::Hide() {
  if (!m_hWnd || !IsWindowVisible()) return;
  if (::GetFocus() == m_hWnd) Grid()->MoveFocusWithin(Grid()->m_hWnd);
  ShowWindow(SW_HIDE);
}

BOOL CGridEditCell::Paste(const char* text) {
  if (!m_hWnd || !active_) return FALSE;
  ReplaceSel(text, TRUE);
  return TRUE;
}

void CGridEditCell::OnWindowNotify(WORD code) {
  if (code == EN_CHANGE && !settingText_) NotifyModified();
}

CString CGridEditCell::GetEditText() const {
  CString text;
  if (m_hWnd) GetWindowText(text);
  return text;
}

void CGridEditCell::SetTextQuietly(const char* text) {
  if (!m_hWnd) return;
  ++settingText_;
  SetWindowText(text);
  --settingText_;
}

LRESULT CGridEditCell::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (Grid()->ProcessKeys(this, message, UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam)))) return 0;
      break;
    case WM_CHAR:
      if (wParam == '\t' || wParam == VK_ESCAPE) return 0;
      if ((wParam == '\r' || wParam == '\n') && !CellStyle().allowEnter) return 0;
      break;
    case WM_GETDLGCODE:
      return CEdit::WindowProc(message, wParam, lParam) | DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
