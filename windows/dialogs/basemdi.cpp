#include "windows/dialogs/basemdi.h"

#include "framework/text/textres.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"

namespace {

constexpr UINT kBaseMdiSizeMinimized = 1;

}  // namespace

IMPLEMENT_DYNCREATE(CBaseMDI, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBaseMDI, CMDIChildWnd)
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CBaseMDI::CBaseMDI() = default;

CBaseMDI::~CBaseMDI() = default;

BOOL CBaseMDI::Create(UINT resourceId, UINT titleId, bool maximized) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  if (maximized) style |= WS_MAXIMIZE;
  if (!LoadFrame(resourceId, style, nullptr, nullptr)) return FALSE;
  const CString title = LoadResString(titleId);
  if (!title.IsEmpty()) SetWindowText(title);
  return TRUE;
}

BOOL CBaseMDI::Host(std::unique_ptr<CMDIDialog> dialog) {
  if (!dialog || !m_hWnd) return FALSE;
  hosted_ = std::move(dialog);
  if (!hosted_->CreateInParent(UINT(hosted_->GetTemplateId()))) {
    hosted_.reset();
    return FALSE;
  }
  FitHosted();
  hosted_->ShowWindow(SW_SHOW);
  return TRUE;
}

void CBaseMDI::CloseHosted(int, int) {
  if (closing_) return;
  closing_ = true;
  if (hosted_) {
    if (hosted_->m_hWnd) hosted_->DestroyWindow();
    hosted_.reset();
  }
  MDIDestroy();
}

BOOL CBaseMDI::OnCmdMsg(UINT id, int code, void* extra) {
  if (hosted_ && hosted_->m_hWnd && hosted_->OnCmdMsg(id, code, extra)) return TRUE;
  return CMDIChildWnd::OnCmdMsg(id, code, extra);
}

BOOL CBaseMDI::HasCommandHandler(UINT id) {
  if (hosted_ && hosted_->m_hWnd && hosted_->HasCommandHandler(id)) return TRUE;
  return CMDIChildWnd::HasCommandHandler(id);
}

void CBaseMDI::OnClose() { CloseHosted(1, 0); }

void CBaseMDI::OnSize(UINT type, int cx, int cy) {
  CMDIChildWnd::OnSize(type, cx, cy);
  if (type != kBaseMdiSizeMinimized) FitHosted();
}

// The focus goes on to the dialog, also at the first activation while the dialog is not yet shown.
void CBaseMDI::OnSetFocus(CWnd* oldWnd) {
  CMDIChildWnd::OnSetFocus(oldWnd);
  if (!hosted_ || !hosted_->m_hWnd) return;
  if (hosted_->IsWindowVisible() || firstFocus_) {
    firstFocus_ = false;
    hosted_->RestoreFocus();
  }
}

void CBaseMDI::FitHosted() {
  if (!hosted_ || !hosted_->m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  hosted_->MoveWindow(0, 0, client.Width(), client.Height(), TRUE);
}

IMPLEMENT_DYNAMIC(CMDIDialog, CBaseDialog2)

CMDIDialog::CMDIDialog(UINT templateId, CBaseMDI* frame, int option)
    : CBaseDialog2(templateId, frame), frame_(frame), option_(option) {}

BOOL CMDIDialog::CreateInParent(UINT templateId) { return Create(templateId, frame_); }

// The request is posted: the dialog must not be deleted under the handler of its own button that asked.
void CMDIDialog::CanClose() {
  if (frame_ && frame_->m_hWnd) frame_->PostMessage(WM_CLOSE);
}

void CMDIDialog::RestoreFocus() {
  HWND first = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
  if (first && ::IsWindowEnabled(first)) ::SetFocus(first);
}

BOOL CMDIDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(wParam)) == ID_MDIDIALOG_CLOSE && HIWORD(DWORD(wParam)) == 0) {
    CanClose();
    return TRUE;
  }
  return CBaseDialog2::OnCommand(wParam, lParam);
}
