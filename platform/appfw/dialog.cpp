#include "platform/appfw/dialog.h"

#include "platform/ui/input.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
  ON_COMMAND(IDOK, OnOkCommand)
  ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_nIDTemplate(templateId), m_pParentWnd(parent), m_hResourceModule(GetResourceModule()) {}

CDialog::CDialog(const char* templateName, CWnd* parent)
    : m_lpszTemplateName(templateName), m_pParentWnd(parent), m_hResourceModule(GetResourceModule()) {}

const DialogTemplate* CDialog::FindTemplate() const {
  if (m_lpDialogTemplate) return m_lpDialogTemplate;
  const HINSTANCE module = m_hResourceModule ? m_hResourceModule : GetResourceModule();
  if (!m_lpszTemplateName.IsEmpty()) return FindDialogTemplateByName(module, m_lpszTemplateName);
  return FindDialogTemplate(module, int(m_nIDTemplate));
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, bool visible) {
  if (!dialogTemplate || m_hWnd) return FALSE;
  DialogTemplate shown = *dialogTemplate;
  if (!visible) shown.style &= ~WS_VISIBLE;
  CWndCreationHook hook(this);
  const HWND hwnd = CreateDialogIndirectParam(m_hResourceModule, &shown, parent, nullptr, 0);
  return hwnd != nullptr && hwnd == m_hWnd;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDTemplate = templateId;
  if (!m_hResourceModule) m_hResourceModule = GetResourceModule();
  m_pParentWnd = parent;
  return CreateFromTemplate(FindTemplate(), parent ? parent->m_hWnd : nullptr, true);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return CreateFromTemplate(dialogTemplate, parent ? parent->m_hWnd : nullptr, true);
}

void CDialog::InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
}

INT_PTR CDialog::DoModal() {
  const DialogTemplate* dialogTemplate = FindTemplate();
  if (!dialogTemplate) return -1;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
  owner = GetAncestor(owner, GA_ROOT);
  const bool ownerWasEnabled = owner && ::IsWindowEnabled(owner);
  if (ownerWasEnabled) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  if (CreateFromTemplate(dialogTemplate, owner, false)) {
    const HWND dialog = m_hWnd;
    if (!IsDialogEnded(dialog)) ::ShowWindow(dialog, SW_SHOWNORMAL);
    m_nModalResult = RunDialogModalLoop(dialog);
    if (ownerWasEnabled) ::EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) ::DestroyWindow(dialog);
  }
  if (ownerWasEnabled) {
    ::EnableWindow(owner, TRUE);
    ::SetActiveWindow(owner);
  }
  CWnd::DeleteTempMap();
  return m_nModalResult;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  Default();
  return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, WPARAM(reinterpret_cast<uintptr_t>(control->m_hWnd)), TRUE);
}
void CDialog::SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return DWORD(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(RECT* rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}
