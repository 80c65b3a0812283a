#include "framework/shell/basedialog2.h"

#include <utility>

#include "framework/controls/ctrlhost.h"
#include "framework/controls/pedit.h"
#include "framework/dialogs/pdialogapp.h"
#include "framework/shell/modalcontainerdlg.h"
#include "platform/appfw/winapp.h"
#include "platform/base/hook.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kHelpControlContext = 8;  // the application's help of a control in its dialog

using NavigationFocus = CHook<NavigationFocusHandler, struct NavigationFocusTag>;

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// Keys the focused control keeps from the main window's accelerators: copy, paste, cut and undo without Shift,
// Alt+Backspace, and in a text field Ctrl+A, which selects its text.
bool IsLeftToControl(const MSG& msg) {
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_BACK) return true;
  if (msg.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_SHIFT) < 0) return false;
  if (msg.wParam == 'A') return HasClassNameNoCase(msg.hwnd, "Edit");
  return msg.wParam == 'C' || msg.wParam == 'V' || msg.wParam == 'X' || msg.wParam == 'Z';
}

}  // namespace

NavigationFocusHandler SetNavigationFocusHandler(NavigationFocusHandler handler) {
  return NavigationFocus::Set(handler);
}

IMPLEMENT_DYNAMIC(CBaseDialog2, CBaseDialog)

BEGIN_MESSAGE_MAP(CBaseDialog2, CBaseDialog)
  ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorInView)
  ON_MESSAGE(WM_CTLCOLORBTN, OnCtlColorInView)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
  ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
  ON_COMMAND(ID_NEXT_FIELD, OnNextField)
  ON_COMMAND(ID_PREV_FIELD, OnPrevField)
  ON_COMMAND(IDCANCEL, OnCancelButton)
END_MESSAGE_MAP()

CBaseDialog2::CBaseDialog2(UINT templateId, CWnd* parent, int initialPage)
    : CBaseDialog(templateId, parent, initialPage), m_nTemplateId(int(templateId)) {}

CBaseDialog2::~CBaseDialog2() = default;

void CBaseDialog2::SetView(CDialogPageView* view) {
  m_pView = view;
  SetModeFlags(GetModeFlags() | kModePageInView);
  if (!IsTabHost()) return;
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->SetModeFlags(GetPage(i)->GetModeFlags() | kModePageInView);
}

void CBaseDialog2::SetCaptionText(const char* text) {
  CWnd* target = IsContained() && !IsPageDialog() && GetParent() ? GetParent() : this;
  target->SetWindowText(text);
}

void CBaseDialog2::CloseDialog(int result) {
  if (m_pView) return;
  if (IsPageDialog() || !IsContained()) {
    EndDialogChecked(result);
    return;
  }
  if (auto* parent = dynamic_cast<CDialog*>(GetParent())) parent->EndDialog(result);
}

void CBaseDialog2::CloseContainer() {
  if (m_pView || IsPageDialog() || !IsContained()) return;
  if (auto* container = dynamic_cast<CModalContainerDlg*>(GetParent())) container->EndContainer();
}

BOOL CBaseDialog2::OnInitDialog() {
  if (IsPageDialog()) OnInitPage();
  CBaseDialog::OnInitDialog();
  m_bModified = FALSE;
  if (CWnd* title = GetDlgItem(IDC_TITLETEXT)) {
    title->GetWindowText(m_strCaption);
    title->ShowWindow(SW_HIDE);
  }
  return FALSE;
}

// --- Keys and commands ---

BOOL CBaseDialog2::PreTranslateMessage(MSG* msg) {
  if (IsKeyboardMessage(msg->message)) {
    if (!IsPageDialog() && CBaseDialog::PreTranslateMessage(msg)) return TRUE;
    CWnd* main = AfxGetMainWnd();
    if (main && main != this && !IsLeftToControl(*msg) && main->PreTranslateMessage(msg)) return TRUE;
  }
  if (m_pView && m_pView->TranslateViewKey(msg)) return TRUE;
  return CBaseDialog::PreTranslateMessage(msg);
}

BOOL CBaseDialog2::OnCmdMsg(UINT id, int code, void* extra) {
  if (CBaseDialog::OnCmdMsg(id, code, extra)) return TRUE;
  if (!IsPageDialog()) return FALSE;
  CWnd* main = AfxGetMainWnd();
  return main && main != this && main->OnCmdMsg(id, code, extra);
}

LRESULT CBaseDialog2::OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) {
  if (IsPageInView() && m_pView) m_pView->OnPageChanging();
  return CBaseDialog::OnCtrlQueryChange(wParam, lParam);
}

LRESULT CBaseDialog2::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlChanged(wParam, lParam);
  if (IsPageInView() && m_pView) m_pView->OnPageModified();
  m_bModified = TRUE;
  return result;
}

// --- Focus movement ---

void CBaseDialog2::MoveFocus(BOOL forceGridTab) {
  const MSG* current = GetCurrentMessage();
  const bool backward = current && current->message == WM_COMMAND && LOWORD(DWORD(current->wParam)) == ID_PREV_FIELD;
  HWND start = ::GetFocus();
  if (!start) start = ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), backward ? GW_HWNDFIRST : GW_HWNDLAST);
  if (!start) return;
  // A cell's editor takes the key itself: the editor right in the grid, or the edit inside a cell's combo, which
  // closes its list and commits the entry before the grid moves on.
  const HWND parent = ::GetParent(start);
  const bool inCell = HasClassNameNoCase(parent, "GXWND") || HasClassNameNoCase(::GetParent(parent), "GXWND");
  if ((forceGridTab && inCell) || HasClassNameNoCase(start, "GXWND")) {
    ::SendMessage(start, WM_KEYDOWN, VK_TAB, 1);
    ::SendMessage(start, WM_KEYUP, VK_TAB, LPARAM(0xC0000001u));
    return;
  }
  if (IsPageInView() && m_pView && m_pView->GetViewWindow() && ::IsChild(m_hWnd, start)) {
    MoveFocusInView(start, backward);
    return;
  }
  const HWND next = ::GetNextDlgTabItem(m_hWnd, start, backward);
  if (next && next != start) {
    SendMessage(WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(next)), TRUE);
    return;
  }
  SetFocus();
}

// The view's tab order holds the page's stops in the page's place: within the page the page's own order, past its
// last stop (before its first) the view's next stop after the page, and round into the page again when the view
// has none of its own.
void CBaseDialog2::MoveFocusInView(HWND start, bool backward) {
  HWND control = start;
  while (control && ::GetParent(control) != m_hWnd) control = ::GetParent(control);
  const HWND next = ::GetNextDlgTabItem(m_hWnd, control, backward);
  if (next && !StepWrapsRound(control, next, backward)) {
    SendMessage(WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(next)), TRUE);
    return;
  }
  const HWND view = m_pView->GetViewWindow()->m_hWnd;
  const HWND outside = ::GetNextDlgTabItem(view, m_hWnd, backward);
  if (outside && outside != m_hWnd) {
    ::SetFocus(outside);
    return;
  }
  if (next) SendMessage(WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(next)), TRUE);
}

bool CBaseDialog2::StepWrapsRound(HWND from, HWND to, bool backward) const {
  int fromIndex = -1, toIndex = -1, index = 0;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT), ++index) {
    if (child == from) fromIndex = index;
    if (child == to) toIndex = index;
  }
  return backward ? toIndex >= fromIndex : toIndex <= fromIndex;
}

void CBaseDialog2::GotoNextControl() {
  MoveFocus(FALSE);
  if (GetKeyState(VK_SHIFT) < 0) return;
  CWnd* first = GetTabBoundary(FALSE);
  CWnd* last = GetTabBoundary(TRUE);
  if (!first || !last || first == last) return;
  if (::GetFocus() == last->m_hWnd) first->SetFocus();
}

// --- Help ---

DWORD CBaseDialog2::GetHelpContextId() {
  const DWORD dialogContext = kHelpContextBase + DWORD(m_nTemplateId);
  if (!HasControlHelp()) return dialogContext;
  const HWND focus = ::GetFocus();
  if (!focus || !::IsChild(m_hWnd, focus)) return dialogContext;
  return DWORD(m_nTemplateId) * 65536u + DWORD(::GetDlgCtrlID(focus));
}

LRESULT CBaseDialog2::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  if (HasControlHelp()) {
    if (const DWORD id = GetHelpContextId(); id != 0) {
      CallAppHelp(kHelpControlContext, id);
      return TRUE;
    }
  }
  return CBaseDialog::OnCommandHelp(wParam, lParam);
}

void CBaseDialog2::OnHelpIndex() {
  CallAppHelp(kHelpForceFile, 0);
  CallAppHelp(kHelpContext, kHelpContextBase + DWORD(m_nTemplateId));
}

// --- Cancel ---

void CBaseDialog2::OnCancel() {
  if (IsPageDialog()) {
    if (NavigationFocus::Get()) NavigationFocus::Get()();
    return;
  }
  CBaseDialog::OnCancel();
  CloseContainer();
}

void CBaseDialog2::OnCancelCommand() {
  // Escape in a field the user typed over gives the field its value back, as in a form; the page stays.
  if (IsPageDialog())
    if (auto* edit = dynamic_cast<CPEdit*>(CWnd::FromHandlePermanent(::GetFocus())))
      if (::IsChild(m_hWnd, edit->m_hWnd) && edit->RevertEdit()) return;
  CDialogPageView* view = nullptr;
  if (IsPageDialog()) {
    view = m_pView;
    if (!view && IsTabPage())
      if (auto* host = dynamic_cast<CBaseDialog2*>(GetHost())) view = host->m_pView;
  }
  if (view && !view->IsEditingRecord()) {
    if (CWnd* frame = view->GetFrameWindow()) frame->SendMessage(WM_CLOSE);
    return;
  }
  OnCancel();
}

// --- Size, work area, colours and idle updates ---

void CBaseDialog2::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  RefreshHost();
}

void CBaseDialog2::RefreshHost() {
  if (!m_pView || !m_pView->GetViewWindow()) return;
  m_pView->EraseBackground();
  m_pView->LayoutPage();
  m_pView->GetViewWindow()->UpdateWindow();
  m_pView->GetViewWindow()->Invalidate();
  Invalidate();
}

void CBaseDialog2::GetWorkArea(RECT& area) {
  if (!m_pView || !m_pView->GetViewWindow()) {
    CBaseDialog::GetWorkArea(area);
    return;
  }
  CRect client;
  m_pView->GetViewWindow()->GetClientRect(&client);
  if (client.Width() <= 20 || client.Height() < 126) {
    area = RECT{};
    return;
  }
  client.top += kPageTitleHeight;
  client.bottom -= m_pView->GetBottomMargin();
  area = client;
}

// A label or a link button of a page in a view takes the view's colouring when the view gives one, and the page's
// own otherwise, so that it stands on the page's background rather than on the dialog colour.
LRESULT CBaseDialog2::OnCtlColorInView(WPARAM wParam, LPARAM lParam) {
  if (IsPageInView() && m_pView && m_pView->GetViewWindow())
    if (const LRESULT brush = m_pView->GetViewWindow()->SendMessage(WM_CTLCOLORBTN, wParam, lParam)) return brush;
  return OnCtlColorMessage(wParam, lParam);
}

LRESULT CBaseDialog2::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  if (!IsWindowVisible()) return 0;
  OnIdleUpdate(wParam, lParam);
  if (IsPageInView() && m_pView) m_pView->UpdateViewControls();
  return 0;
}
