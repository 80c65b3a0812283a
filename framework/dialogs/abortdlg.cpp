/*
 * Runs a modeless wait dialog with a Cancel button on the thread that does the work. Open creates
 * the window and disables the owner; OnInitDialog puts the dialog in a shared current slot and
 * remembers the one before it, which OnDestroy puts back. The working code calls SetMessage or
 * CheckCancel from time to time, and these read the message queue through PumpMessages. OnCancel,
 * run from there, only sets a flag; closing the dialog is left to the caller.
 */
#include "framework/dialogs/abortdlg.h"

#include <algorithm>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/recreate.h"
#include "framework/messages/appmessages.h"
#include "framework/messages/messageboxservice.h"
#include "framework/text/textres.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"

namespace {

constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;

const DialogItemTemplate kAbortItems[] = {
    {WC_STATIC, "V\xE4nta ...", IDC_ABORT_MESSAGE, 6, 12, 182, 10, WS_VISIBLE | SS_CENTER},
    {WC_BUTTON, "Avbryt", IDCANCEL, 71, 31, 50, 14, kVisibleTab | BS_PUSHBUTTON},
};

const DialogTemplate kAbortTemplate{int(IDD_ABORT), WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 0,
                                    194, 48, "Zelko Fjolmar", "MS Sans Serif", 8, kAbortItems, nullptr};

const CDialogTemplateRegistration kAbortRegistration("Fjolmar2012", kAbortTemplate);

CWnd*& ActiveProgress() {
  static CWnd* dialog = nullptr;
  return dialog;
}

struct ProgressIds {
  int templateId = 0;
  int textControlId = 0;
};

ProgressIds& StoredProgressIds() {
  static ProgressIds ids;
  return ids;
}

bool IsSilent() {
  CAppSupport* support = GetAppSupport();
  return support && support->IsSilentMode();
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The control's rectangle for the text as the control shows it: centred and broken into lines at the control's
// width, in its font. A control without width breaks nothing: each line of the text is measured whole.
RECT MeasureMessage(CWnd* control, const char* text) {
  RECT client{};
  control->GetClientRect(&client);
  RECT rect = client;
  HDC dc = GetDC(control->m_hWnd);
  if (!dc) return rect;
  // A fresh DC carries the system font, so the control's own font is selected for measuring, and
  // the old one is put back before the DC is released.
  const HFONT font = control->GetFont();
  HFONT previous = font ? SelectObject(dc, font) : nullptr;
  DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_CENTER | (Width(client) > 0 ? DT_WORDBREAK : 0));
  if (previous) SelectObject(dc, previous);
  ReleaseDC(control->m_hWnd, dc);
  // The measuring may narrow the rectangle to the text; the full client width is put back, so that
  // only the height follows the text.
  rect.left = 0;
  rect.right = Width(client);
  return rect;
}

}  // namespace

void SetProgressDlgIds(int templateId, int textControlId) { StoredProgressIds() = {templateId, textControlId}; }
int GetProgressDlgId() { return StoredProgressIds().templateId; }
int GetProgressTextCtrlId() { return StoredProgressIds().textControlId; }

void SetActiveProgressDialog(CWnd* dialog) { ActiveProgress() = dialog; }
CWnd* GetActiveProgressDialog() { return ActiveProgress(); }
// Null also when the current dialog is of another class, such as CAbortDlg2; PumpMessages then
// returns true without reading a message.
CAbortDlg* GetActiveAbortDialog() { return DYNAMIC_DOWNCAST(CAbortDlg, ActiveProgress()); }
bool IsProgressDialogIdle() { return ActiveProgress() == nullptr; }
CWnd* GetActiveWindowObject() { return CWnd::GetActiveWindow(); }

BEGIN_MESSAGE_MAP(CAbortDlg, CPDialog2)
  ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(CAbortDlg, CPDialog2)

CAbortDlg::CAbortDlg() = default;

CAbortDlg::~CAbortDlg() {
  if (m_hWnd) Close(true);
}

void CAbortDlg::Open(UINT templateId, CWnd* owner) {
  if (IsSilent()) return;
  cancelled_ = 0;
  m_nIDTemplate = templateId;
  if (!owner) owner = GetActiveWindowObject();
  if (!Create(templateId, owner)) return;
  owner_ = owner;
  // Disabled only after Create succeeded, so a failed Open leaves the owner usable.
  if (owner_) owner_->EnableWindow(FALSE);
  EnableWindow(TRUE);
}

BOOL CAbortDlg::Close(bool enableOwner) {
  if (IsSilent()) return TRUE;
  // The owner comes back first, so that it is the window activated when this one goes.
  if (enableOwner && owner_ && owner_->m_hWnd) owner_->EnableWindow(TRUE);
  owner_ = nullptr;
  // Named with its class, because the plain call would reach the override below, which calls Close
  // again.
  return CPDialog2::DestroyWindow();
}

BOOL CAbortDlg::DestroyWindow() { return Close(true); }

BOOL CAbortDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  window_ = m_hWnd;
  previous_ = GetActiveProgressDialog();
  SetActiveProgressDialog(this);
  CString title;
  GetWindowText(title);
  if (CAppSupport* support = GetAppSupport(); support && title.CompareNoCase("#AppName") == 0)
    SetWindowText(LoadResString(support->GetAppTitleId()));
  CenterInMainWindow(m_hWnd, m_placement == 0 ? 3 : m_placement);
  return TRUE;
}

void CAbortDlg::OnDestroy() {
  CWnd* parent = GetParent();
  // Taken while the window still exists. The parent repaints this area at once afterwards, since
  // the working code may not read messages for a while.
  RECT area{};
  GetWindowRect(&area);
  if (parent) parent->ScreenToClient(&area);
  CPDialog2::OnDestroy();
  if (parent && parent->m_hWnd) {
    parent->InvalidateRect(&area);
    parent->UpdateWindow();
  }
  window_ = nullptr;
  // A dialog closed out of turn leaves the current one alone.
  if (GetActiveProgressDialog() == this) SetActiveProgressDialog(previous_);
  previous_ = nullptr;
}

bool CAbortDlg::PumpMessages() {
  CAbortDlg* dialog = GetActiveAbortDialog();
  if (!dialog) return true;
  MSG msg;
  // A message may close the dialog: the loop ends when another dialog has become current.
  while (GetActiveAbortDialog() == dialog && !dialog->IsCancelled() &&
         PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // kept for the program's own loop
      break;
    }
    if (dialog->m_hWnd && IsDialogMessage(dialog->m_hWnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The current dialog is compared first, so a dialog closed by a message is not read through its
  // old pointer.
  return GetActiveAbortDialog() != dialog || !dialog->IsCancelled();
}

bool CAbortDlg::CheckCancel() {
  PumpMessages();
  return IsCancelled();
}

void CAbortDlg::SetMessage(int controlId, const char* text) {
  if (IsSilent()) return;
  PumpMessages();
  // Looked up after the pumping, which may have closed the dialog.
  CWnd* control = m_hWnd ? GetDlgItem(controlId) : nullptr;
  if (!control) return;
  if (!text) text = "";
  RECT client{};
  control->GetClientRect(&client);
  const RECT wanted = MeasureMessage(control, text);
  const int gain = Height(wanted) - Height(client);
  // A control 20 high whose text needs 46 gives a gain of 26. A text that fits gives zero or less
  // and leaves the sizes alone.
  if (gain > 0) GrowForMessage(control, wanted, gain);
  control->SetWindowText(text);
}

void CAbortDlg::GrowForMessage(CWnd* control, const RECT& wanted, int heightGain) {
  CWnd* cancel = GetDlgItem(IDCANCEL);
  RECT button{};
  if (cancel) {
    // Read before the dialog grows; the button is then moved down from this place by the same
    // gain.
    cancel->GetWindowRect(&button);
    ScreenToClient(&button);
  }
  RECT window{};
  GetWindowRect(&window);
  SetWindowPos(nullptr, 0, 0, Width(window), Height(window) + heightGain,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  // Holds back drawing until the dialog, the button and the text have their new places; the call
  // with null at the end releases it.
  LockWindowUpdate(m_hWnd);
  if (cancel) {
    cancel->SetWindowPos(nullptr, button.left, button.top + heightGain, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    cancel->Invalidate();
  }
  // The wanted rectangle is in the control's client coordinates; it goes by way of the screen to
  // the dialog's, which MoveWindow takes for a child.
  RECT target = wanted;
  control->ClientToScreen(&target);
  ScreenToClient(&target);
  control->MoveWindow(target);
  control->Invalidate();
  LockWindowUpdate(nullptr);
}

void CAbortDlg::HideCancel() {
  if (IsSilent() || !m_hWnd) return;
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (!cancel) return;
  RECT button{};
  cancel->GetWindowRect(&button);
  cancel->EnableWindow(FALSE);
  cancel->ShowWindow(SW_HIDE);
  RECT area = button;
  ScreenToClient(&area);
  InvalidateRect(&area);
  UpdateWindow();
  RECT window{};
  GetWindowRect(&window);
  // After one call the dialog ends above the button's bottom, so a second call stops here. In
  // template units, 48 less the button's 14 is 34, while the button ends at 45.
  if (window.bottom < button.bottom) return;
  SetWindowPos(nullptr, 0, 0, Width(window), Height(window) - Height(button),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CheckCancel();
}

void CAbortDlg::OnCancel() {
  if (IsSilent()) return;
  CWnd* cancel = GetDlgItem(IDCANCEL);
  // The command need not come from a click on the button, so it is ignored once HideCancel has
  // hidden it.
  if (!cancel || !(cancel->GetStyle() & WS_VISIBLE)) return;
  if (m_confirmationId != 0 && AskQuestion(LoadResString(UINT(m_confirmationId)), MB_YESNO) != IDYES) return;
  cancelled_ = 1;
}
