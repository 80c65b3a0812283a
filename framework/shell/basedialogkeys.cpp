// The keys and the focus of CBaseDialog: Alt+letter selects a tab, Enter in a tab page moves on and leaves the
// page after its last control, Tab leaves a page after its last tab stop as it leaves any other control, and the
// focus returns to where it was last.

#include <cctype>
#include <vector>

#include "framework/controls/ctrlhost.h"
#include "framework/shell/basedialog.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The child of parent that holds window (window itself when it is a child); null outside parent.
HWND ChildHolding(HWND parent, HWND window) {
  while (window && GetParent(window) != parent) window = GetParent(window);
  return window;
}

int ZOrderIndex(HWND parent, HWND child) {
  int index = 0;
  for (HWND probe = GetWindow(parent, GW_CHILD); probe; probe = GetWindow(probe, GW_HWNDNEXT), ++index)
    if (probe == child) return index;
  return -1;
}

// Whether the next tab stop of the page after control (the previous one backward) lies round the page's end.
bool NextStopWraps(HWND page, HWND control, bool backward) {
  const HWND next = GetNextDlgTabItem(page, control, backward);
  if (!next || !control) return true;
  const int from = ZOrderIndex(page, control), to = ZOrderIndex(page, next);
  return backward ? to >= from : to <= from;
}

bool IsGridWindow(HWND window) { return window && HasClassNameNoCase(window, "GXWND"); }

// The grid's current cell takes Enter itself: the grid answers "want all keys" for the key.
bool GridTakesEnter(HWND grid, MSG* msg) {
  return IsGridWindow(grid) && (SendMessage(grid, WM_GETDLGCODE, msg->wParam, LPARAM(msg)) & DLGC_WANTALLKEYS);
}

}  // namespace

bool CBaseDialog::SelectByMnemonic(CBaseDialog& host, const MSG& msg) {
  if (msg.wParam >= 256) return false;
  const char key = char(std::toupper(int(msg.wParam)));
  for (int i = 0; i < host.GetPageCount(); ++i) {
    if (host.GetPage(i)->m_chMnemonic != 0 && host.GetPage(i)->m_chMnemonic == key) {
      host.m_tabs.SelectItem(i, TRUE);
      return true;
    }
  }
  return false;
}

BOOL CBaseDialog::PreTranslateMessage(MSG* msg) {
  if (IsTabHost() && msg->message == WM_SYSKEYDOWN) {
    if (SelectByMnemonic(*this, *msg)) return TRUE;
    return CPDialog2::PreTranslateMessage(msg);
  }
  if (IsTabPage() && m_pHost) return TranslatePageKey(msg) ? TRUE : FALSE;
  // Enter on a link presses it, as on a push button: the dialog's Enter action would only move the focus on.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && HasClassNameNoCase(msg->hwnd, "PTextButton")) {
    ::SendMessage(msg->hwnd, WM_KEYDOWN, msg->wParam, msg->lParam);
    return TRUE;
  }
  return CPDialog2::PreTranslateMessage(msg);
}

bool CBaseDialog::TranslatePageKey(MSG* msg) {
  if (msg->message == WM_SYSKEYDOWN && SelectByMnemonic(*m_pHost, *msg)) return true;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && TranslatePageEnter(msg)) return true;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && TranslatePageTab(msg)) return true;
  if (IsPageDialog()) return m_pHost->PreTranslateMessage(msg) != FALSE;
  return CPDialog2::PreTranslateMessage(msg) || m_pHost->PreTranslateMessage(msg);
}

// Enter on a page: a line break in an edit that wants it, the dialog's Enter action where the next control lies
// further on in the page, else Tab, which leaves the page after its last control. True when consumed.
bool CBaseDialog::TranslatePageEnter(MSG* msg) {
  const HWND focus = ::GetFocus();
  if (!focus || !::IsChild(m_hWnd, focus)) return false;
  const bool backward = IsShiftDown();
  if (HasClassNameNoCase(focus, "Edit") && (::GetWindowLong(focus, GWL_STYLE) & ES_WANTRETURN)) {
    ::SendMessage(focus, WM_CHAR, '\n', 0);
    return true;
  }
  if (!IsGridWindow(focus)) {
    const HWND control = ChildHolding(m_hWnd, focus);
    if (IsPushButtonLike(focus) || !NextStopWraps(m_hWnd, control, backward)) {
      OnEnterKey();
      return true;
    }
  }
  if (!backward && !GridTakesEnter(::GetParent(focus), msg)) msg->wParam = VK_TAB;
  return false;
}

// Tab past the page's last tab stop (Shift+Tab before its first) moves on in the host, as from any control of
// the host; within the page the page's own dialog manager moves. True when consumed.
bool CBaseDialog::TranslatePageTab(MSG*) {
  const HWND focus = ::GetFocus();
  if (!focus || !::IsChild(m_hWnd, focus)) return false;
  const bool backward = IsShiftDown();
  if (!NextStopWraps(m_hWnd, ChildHolding(m_hWnd, focus), backward)) return false;
  m_pHost->SendMessage(WM_NEXTDLGCTL, backward ? 1 : 0, 0);
  return true;
}

LRESULT CBaseDialog::OnCtrlSetFocus(WPARAM wParam, LPARAM lParam) {
  if (IsTabPage() && m_pHost) m_pHost->focusedCtrlId = kFocusInsidePage;
  return CPDialog2::OnCtrlSetFocus(wParam, lParam);
}

void CBaseDialog::OnSetFocus(CWnd*) {
  if (IsTabHost() && focusedCtrlId == kFocusInsidePage) {
    if (CBaseDialog* page = GetCurrentPage(); page && page->m_hWnd) {
      page->SetFocus();
      return;
    }
  }
  if (IsTabPage() && m_pHost && !::GetWindow(m_hWnd, GW_CHILD)) {
    m_pHost->SendMessage(WM_NEXTDLGCTL, IsShiftDown() ? 1 : 0, 0);
    return;
  }
  const HWND last = focusedCtrlId >= 0 ? ::GetDlgItem(m_hWnd, focusedCtrlId) : nullptr;
  if (last && ::IsWindowEnabled(last)) {
    ::SetFocus(last);
    return;
  }
  // The dialog manager's own answer: the focus goes on to the first tab stop.
  FocusFirstTabStop();
}

void CBaseDialog::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (IsTabPage() && key == VK_TAB) return;
  CPDialog2::OnKeyDown(key, repeat, flags);
}

UINT CBaseDialog::OnGetDlgCode() { return UINT(Default()) | UINT(DLGC_WANTTAB); }
