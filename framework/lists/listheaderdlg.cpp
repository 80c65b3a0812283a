#include "framework/lists/listheaderdlg.h"

#include <algorithm>

#include "framework/values/format.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"

namespace {

constexpr int kAboveAnchor = 32;
constexpr int kEditInputFlags = 0x401;

const DialogItemTemplate kListheaderdlgItems[] = {
    {WC_EDIT, "", IDC_LISTSEARCH_TEXT, 1, 1, 139, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {WC_BUTTON, "OK", IDOK, 142, 1, 14, 12, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
const DialogTemplate kListheaderdlgTemplate{int(kListHeaderDlgId),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               0,
                               0,
                               0,
                               156,
                               15,
                               "Sök på kolumn: %s",
                               "MS Sans Serif",
                               8,
                               kListheaderdlgItems};
const CDialogTemplateRegistration kListheaderdlgRegistration("Fjolmar2012", kListheaderdlgTemplate);

}  // namespace

CListHeaderDlg::CListHeaderDlg() : CPDialog(kListHeaderDlgId) { edit_.SetText(""); }

CListHeaderDlg::~CListHeaderDlg() = default;

bool CListHeaderDlg::Show(CWnd* parent, CListSearchBase* target, int column, POINT anchor, const char* columnTitle,
                          char firstChar, UINT templateId) {
  previousFocus_ = ::GetFocus();
  target_ = target;
  column_ = column;
  anchor_ = anchor;
  columnTitle_ = columnTitle ? columnTitle : "";
  if (firstChar) edit_.SetText(CString(firstChar, 1));
  return Create(templateId, parent) != FALSE;
}

BOOL CListHeaderDlg::OnInitDialog() {
  if (target_) target_->SaveState();
  CPDialog::OnInitDialog();
  ::SetWindowPos(m_hWnd, nullptr, std::max(0, int(anchor_.x)), std::max(0, int(anchor_.y) - kAboveAnchor), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CString caption;
  GetWindowText(caption);
  SetWindowText(Format(caption, columnTitle_));
  edit_.Attach(this, IDC_LISTSEARCH_TEXT, kEditInputFlags);
  edit_.SetFocus();
  edit_.SetSel(1, 1);
  OnCtrlChanged(0, 0);
  ShowWindow(SW_SHOW);
  return FALSE;
}

LRESULT CListHeaderDlg::OnCtrlChanged(WPARAM, LPARAM) {
  CString text;
  GetDlgItemText(IDC_LISTSEARCH_TEXT, text);
  if (!text.IsEmpty() && target_) target_->SearchText(column_, text);
  return 0;
}

void CListHeaderDlg::Close() {
  closing_ = true;
  DestroyWindow();
}

void CListHeaderDlg::OnOK() { Close(); }

void CListHeaderDlg::OnCancel() {
  if (target_) target_->RestoreState();
  Close();
}

void CListHeaderDlg::OnDestroy() {
  closing_ = true;
  CPDialog::OnDestroy();
}

void CListHeaderDlg::PostNcDestroy() {
  if (previousFocus_ && ::IsWindow(previousFocus_) && ::IsWindowEnabled(previousFocus_)) ::SetFocus(previousFocus_);
  delete this;
}

LRESULT CListHeaderDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ACTIVATE && LOWORD(DWORD(wParam)) == WA_INACTIVE && !closing_) {
    OnOK();
    return 0;
  }
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
    OnOK();
    return 0;
  }
  return CPDialog::WindowProc(message, wParam, lParam);
}
