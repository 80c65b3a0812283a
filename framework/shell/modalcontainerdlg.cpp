/*
 * Wraps a page dialog in a modal popup whose size and caption come from the page. The constructor
 * marks the page as hosted, OnCreate then creates it as a child and fits the container round it,
 * and afterwards the container hands input on to it. The page must outlive the container, which
 * keeps a bare pointer to it.
 */
#include "framework/shell/modalcontainerdlg.h"

#include "framework/shell/basedialog2.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"

namespace {

// The size here lasts until OnCreate has measured the page.
const DialogTemplate kContainerTemplate{IDD_MODAL_CONTAINER,
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                        0,
                                        0,
                                        0,
                                        195,
                                        34,
                                        "Hämtas från child-dialogs IDC_TITLETEXT",
                                        "MS Sans Serif",
                                        8,
                                        {}};
const CDialogTemplateRegistration kContainerRegistration("Fjolmar2012", kContainerTemplate);

}  // namespace

IMPLEMENT_DYNAMIC(CModalContainerDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CModalContainerDlg, CBaseDialog)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CModalContainerDlg::CModalContainerDlg(CBaseDialog2* hosted, CWnd* parent)
    : CBaseDialog(IDD_MODAL_CONTAINER, parent, -1), m_pHosted(hosted) {
  hosted->SetModeFlags(hosted->GetModeFlags() | kModeHostedInContainer);
}

CModalContainerDlg::~CModalContainerDlg() = default;

// Calls the base class by name: this class's own OnCancel would hand the cancel to the page
// instead of ending the container.
void CModalContainerDlg::EndContainer() { CBaseDialog::OnCancel(); }

int CModalContainerDlg::OnCreate(CREATESTRUCT* cs) {
  if (CBaseDialog::OnCreate(cs) == -1) return -1;
  if (!m_pHosted->Create(UINT(m_pHosted->GetTemplateId()), this)) return 0;
  m_pHosted->ShowWindow(SW_SHOW);
  CRect hosted;
  m_pHosted->GetWindowRect(&hosted);
  RECT frame{0, 0, hosted.Width(), hosted.Height()};
  // Grows the page's size by the borders and caption, so that the client area ends up exactly as
  // large as the page.
  AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pHosted->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  CString caption;
  if (CWnd* title = m_pHosted->GetDlgItem(IDC_TITLETEXT)) {
    title->GetWindowText(caption);
    // The title now stands in the caption, so the page's own control would show it twice.
    title->ShowWindow(SW_HIDE);
  }
  SetWindowText(caption.c_str());
  return 0;
}

BOOL CModalContainerDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  return TRUE;
}

void CModalContainerDlg::OnSize(UINT type, int cx, int cy) {
  // A container without a sizing border keeps the page at its own size. The handle is tested
  // because a size message can come before the page is created.
  if ((GetStyle() & WS_THICKFRAME) && m_pHosted->m_hWnd)
    m_pHosted->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  CBaseDialog::OnSize(type, cx, cy);
}

void CModalContainerDlg::OnCancel() { m_pHosted->OnCancel(); }

void CModalContainerDlg::OnEnterKey() { m_pHosted->OnEnterKey(); }

BOOL CModalContainerDlg::PreTranslateMessage(MSG* msg) {
  // The page sees keys first, so its own handling wins over the container's.
  if (m_pHosted->m_hWnd && m_pHosted->PreTranslateMessage(msg)) return TRUE;
  return CBaseDialog::PreTranslateMessage(msg);
}

LRESULT CModalContainerDlg::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  // A page that is not on screen has no commands to update.
  if (!m_pHosted->m_hWnd || !m_pHosted->IsWindowVisible()) return 0;
  return m_pHosted->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
}
