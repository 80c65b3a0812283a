/*
 * Runs a modeless wait dialog with a progress bar, which takes the same current-dialog slot as
 * CAbortDlg. Range, step and position are kept in the object as well as in the bar: OnInitDialog
 * sends the kept values to the bar, Open then attaches bar_, and from there the setters reach the
 * control directly. Cancelling closes the window instead of setting a flag; the setters check bar_
 * first, so later calls still update the kept values.
 */
#include "framework/dialogs/abortdlg2.h"

#include <algorithm>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/recreate.h"
#include "framework/text/textres.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/message.h"
#include "platform/ui/progress.h"

namespace {

const DialogItemTemplate kProgressItems[] = {
    {WC_STATIC, "V\xE4nta ...", IDC_ABORT_MESSAGE, 6, 8, 182, 10, WS_VISIBLE | SS_CENTER},
    {PROGRESS_CLASS, "", IDC_PROGRESS_BAR, 6, 24, 150, 10, WS_VISIBLE | PBS_SMOOTH},
    {WC_STATIC, "Static", IDC_PROGRESS_PERCENT, 160, 25, 28, 9, WS_VISIBLE},
    {WC_BUTTON, "Avbryt", IDCANCEL, 71, 42, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

const DialogTemplate kProgressTemplate{int(IDD_PROGRESS), WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 0, 0, 0,
                                       194, 62, "#AppName", "MS Sans Serif", 8, kProgressItems, nullptr};

const CDialogTemplateRegistration kProgressRegistration("Fjolmar2012", kProgressTemplate);

RECT ChildRect(CWnd* dialog, CWnd* child) {
  RECT rect{};
  child->GetWindowRect(&rect);
  dialog->ScreenToClient(&rect);
  return rect;
}

}  // namespace

CAbortDlg2* GetActiveAbortDlg2() { return DYNAMIC_DOWNCAST(CAbortDlg2, GetActiveProgressDialog()); }

IMPLEMENT_DYNAMIC(CAbortDlg2, CPDialog2)

CAbortDlg2::CAbortDlg2() = default;

CAbortDlg2::~CAbortDlg2() {
  if (m_hWnd) Close(true);
}

bool CAbortDlg2::Open(CWnd* owner, UINT templateId, int progressId, bool percent) {
  templateId_ = int32_t(templateId);
  // Set before Create, because OnInitDialog runs inside Create and needs the id to reach the bar.
  progressId_ = progressId;
  m_nIDTemplate = templateId;
  if (!owner) owner = GetActiveWindowObject();
  if (!Create(templateId, owner)) return false;
  owner_ = owner;
  if (owner_) owner_->EnableWindow(FALSE);
  EnableWindow(TRUE);
  // A negative id, or a template without that control, means there is no bar; the dialog is open
  // all the same, so the answer is true.
  if (progressId_ < 0 || !GetDlgItem(progressId_)) return true;
  if (!percent) FitBarToLabel();
  bar_.SubclassDlgItem(UINT(progressId_), this);
  return true;
}

// The label beside the bar is hidden, and the bar reaches to where the label ended.
void CAbortDlg2::FitBarToLabel() {
  CWnd* bar = GetDlgItem(progressId_);
  CWnd* label = GetDlgItem(IDC_PROGRESS_PERCENT);
  if (!label) return;
  label->ShowWindow(SW_HIDE);
  const RECT barRect = ChildRect(this, bar);
  const RECT labelRect = ChildRect(this, label);
  if (labelRect.right <= barRect.right) return;
  // In template units the bar runs from 6 to 156 and the label ends at 188, so the bar becomes 182
  // wide.
  bar->MoveWindow(barRect.left, barRect.top, labelRect.right - barRect.left, barRect.bottom - barRect.top);
}

BOOL CAbortDlg2::OnInitDialog() {
  CPDialog2::OnInitDialog();
  previous_ = GetActiveProgressDialog();
  SetActiveProgressDialog(this);
  CString title;
  GetWindowText(title);
  if (CAppSupport* support = GetAppSupport(); support && title.CompareNoCase("#AppName") == 0)
    SetWindowText(LoadResString(support->GetAppTitleId()));
  // Values set before the window existed.
  if (progressId_ >= 0) {
    // Sent by control id, since bar_ is not attached until Create has returned.
    SendDlgItemMessage(progressId_, PBM_SETRANGE32, WPARAM(lower_), LPARAM(upper_));
    SendDlgItemMessage(progressId_, PBM_SETSTEP, WPARAM(step_));
    SendDlgItemMessage(progressId_, PBM_SETPOS, WPARAM(position_));
  }
  CenterInMainWindow(m_hWnd, 3);
  return TRUE;
}

void CAbortDlg2::HideCancel() {
  CWnd* cancel = m_hWnd ? GetDlgItem(IDCANCEL) : nullptr;
  if (!cancel) return;
  cancel->EnableWindow(FALSE);
  cancel->ShowWindow(SW_HIDE);
  RECT button{};
  cancel->GetWindowRect(&button);
  RECT window{};
  GetWindowRect(&window);
  // A second call stops here: in template units the dialog has gone from 62 to 48 high, while the
  // button still ends at 56.
  if (button.bottom > window.bottom) return;
  SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top - (button.bottom - button.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ProcessWaitingMessages();
}

// Empties the queue whatever the current dialog is. A message may close this dialog, and no member
// is read once the loop has started.
void CAbortDlg2::ProcessWaitingMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // kept for the program's own loop
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void CAbortDlg2::SetRange(int lower, int upper, int step) {
  if (bar_.m_hWnd) bar_.SetRange32(lower, upper);
  lower_ = lower;
  upper_ = upper;
  // A position of 80 becomes 50 when the range is set to 0 to 50, and a position of 0 becomes 10
  // for the range 10 to 20.
  position_ = std::min(std::max(position_, lower_), upper_);
  SetStep(step);
}

int CAbortDlg2::SetStep(int step) {
  const int previous = step_;
  step_ = step;
  if (bar_.m_hWnd) bar_.SetStep(step);
  return previous;
}

void CAbortDlg2::SetPos(int position) {
  position_ = position;
  if (bar_.m_hWnd) bar_.SetPos(position);
}

BOOL CAbortDlg2::Close(bool enableOwner) {
  // The owner comes back first, so that it is the window activated when this one goes.
  if (enableOwner && owner_ && owner_->m_hWnd) owner_->EnableWindow(TRUE);
  // With the owner forgotten, OnDestroy does not enable it either, so Close(false) leaves the
  // owner as it is.
  owner_ = nullptr;
  return CPDialog2::DestroyWindow();
}

BOOL CAbortDlg2::DestroyWindow() { return Close(true); }

void CAbortDlg2::OnCancel() {
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (!cancel || !cancel->IsWindowEnabled()) return;
  Close(true);
}

void CAbortDlg2::OnDestroy() {
  CWnd* parent = GetParent();
  RECT area{};
  GetWindowRect(&area);
  if (parent) parent->ScreenToClient(&area);
  // The bar's window still exists here, as a parent gets WM_DESTROY before its children do.
  if (bar_.m_hWnd) bar_.UnsubclassWindow();
  if (owner_ && owner_->m_hWnd) owner_->EnableWindow(TRUE);  // destroyed by other means than Close
  owner_ = nullptr;
  CPDialog2::OnDestroy();
  if (parent && parent->m_hWnd) {
    parent->InvalidateRect(&area);
    parent->UpdateWindow();
  }
  if (GetActiveProgressDialog() == this) SetActiveProgressDialog(previous_);
  previous_ = nullptr;
}
