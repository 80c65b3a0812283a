#include "windows/dialogs/previewwindow.h"

#include <algorithm>
#include <optional>

#include "framework/print/previewseldlg.h"
#include "framework/print/printhandler.h"
#include "framework/shell/dialogview2.h"
#include "platform/appfw/winapp.h"
#include "platform/base/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"

namespace {

constexpr DWORD kPreviewWindowTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kPreviewWindowHelp = 57670;
constexpr UINT kPreviewWindowMinimized = 1;
constexpr int kPreviewButtonRow = 22;  // dialog units above the page area
constexpr int kPreviewWindowLastPage = 10000;

const DialogItemTemplate kPreviewWindowItems[] = {
    {WC_STATIC, "S&ida", IDC_PREVIEW_PAGE_LABEL, 6, 7, 22, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_PREVIEW_PAGE, 28, 5, 34, 12, kPreviewWindowTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "av X", IDC_PREVIEW_PAGE_COUNT, 68, 7, 30, 8, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_PREVIEW_ZOOM, 100, 5, 54, 100, kPreviewWindowTab | CBS_DROPDOWN | WS_VSCROLL},
    {WC_BUTTON, "Skriv &ut", IDC_PREVIEW_PRINT, 160, 4, 52, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&PDF-fil ...", IDC_PREVIEW_PDF, 214, 4, 52, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&E-post ...", IDC_PREVIEW_MAIL, 268, 4, 52, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Ur&val ...", IDC_PREVIEW_SELECTION, 322, 4, 44, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", kPreviewWindowHelp, 368, 4, 40, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Stäng", IDCANCEL, 410, 4, 44, 14, kPreviewWindowTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Spara EMF", IDC_PREVIEW_SAVE_EMF, 456, 4, 44, 14, WS_DISABLED | BS_PUSHBUTTON},
    {WC_LISTBOX, "", IDC_PREVIEW_PAGES, 6, 22, 448, 272, WS_VISIBLE | WS_BORDER},
};

const DialogTemplate kPreviewWindowTemplate{int(IDD_PREVIEW_WINDOW), WS_CHILD | DS_CONTROL, 0, 0, 0, 460, 300, "",
                                            "MS Sans Serif", 8, kPreviewWindowItems, nullptr};
const CDialogTemplateRegistration kPreviewWindowRegistration("Fjolmar2012", kPreviewWindowTemplate);

const StringResource kPreviewWindowStrings[] = {{IDR_PREVIEW_WINDOW, "Förhandsgranskning"}};
const CStringTableRegistration kPreviewWindowStringRegistration("Fjolmar2012", kPreviewWindowStrings);

}  // namespace

// --- CPreviewDlg ---

IMPLEMENT_DYNAMIC(CPreviewDlg, CMDIDialog)

BEGIN_MESSAGE_MAP(CPreviewDlg, CMDIDialog)
  ON_COMMAND(ID_RECORD_FIRST_CMD, OnFirstPage)
  ON_COMMAND(ID_RECORD_PREV_CMD, OnPreviousPage)
  ON_COMMAND(ID_RECORD_NEXT_CMD, OnNextPage)
  ON_COMMAND(ID_RECORD_LAST_CMD, OnLastPage)
  ON_UPDATE_COMMAND_UI(ID_RECORD_FIRST_CMD, OnUpdateBack)
  ON_UPDATE_COMMAND_UI(ID_RECORD_PREV_CMD, OnUpdateBack)
  ON_UPDATE_COMMAND_UI(ID_RECORD_NEXT_CMD, OnUpdateForward)
  ON_UPDATE_COMMAND_UI(ID_RECORD_LAST_CMD, OnUpdateForward)
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(std::unique_ptr<CPrintHandler> job, CBaseMDI* frame)
    : CMDIDialog(IDD_PREVIEW_WINDOW, frame), base_(std::move(job), 0, 10000, 1) {}

CPreviewDlg::~CPreviewDlg() = default;

BOOL CPreviewDlg::OnInitDialog() {
  CMDIDialog::OnInitDialog();
  base_.InitPreview(this, IDC_PREVIEW_PAGE, IDC_PREVIEW_ZOOM, IDC_PREVIEW_PAGES, IDC_PREVIEW_PAGE_COUNT,
                    IDC_PREVIEW_PRINT, IDC_PREVIEW_SELECTION, IDC_PREVIEW_PDF, IDC_PREVIEW_MAIL);
  LayOutPreview();
  return FALSE;  // the focus is on the close button
}

BOOL CPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  if (HIWORD(DWORD(wParam)) != BN_CLICKED) return CMDIDialog::OnCommand(wParam, lParam);
  std::optional<bool> close = base_.RunButton(this, id);
  if (!close && id == IDCANCEL) close = true;
  if (!close) return CMDIDialog::OnCommand(wParam, lParam);
  if (*close) CanClose();
  return TRUE;
}

LRESULT CPreviewDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CMDIDialog::OnCtrlCommitted(wParam, lParam);
  base_.OnCtrlCommitted(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)));
  return result;
}

void CPreviewDlg::OnSize(UINT type, int cx, int cy) {
  CMDIDialog::OnSize(type, cx, cy);
  if (type == kPreviewWindowMinimized) return;
  LayOutPreview();
  base_.OnDialogSize(type);
}

void CPreviewDlg::AddContextMenuItems() {
  CMDIDialog::AddContextMenuItems();
  base_.AddContextMenuItems(this, IDC_PREVIEW_PRINT);
}

LRESULT CPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEWHEEL && base_.GetPreview().m_hWnd)
    return base_.GetPreview().SendMessage(message, wParam, lParam);
  return CMDIDialog::WindowProc(message, wParam, lParam);
}

void CPreviewDlg::LayOutPreview() { CPreviewDlgBase::FitPagesToDialog(this, IDC_PREVIEW_PAGES, kPreviewButtonRow); }

void CPreviewDlg::OnFirstPage() { base_.GetPreview().GoToPage(0); }
void CPreviewDlg::OnPreviousPage() { base_.GetPreview().GoToPage(base_.GetPreview().GetCurrentPage() - 1); }
void CPreviewDlg::OnNextPage() { base_.GetPreview().GoToPage(base_.GetPreview().GetCurrentPage() + 1); }
void CPreviewDlg::OnLastPage() { base_.GetPreview().GoToPage(base_.GetPreview().GetPageCount() - 1); }

void CPreviewDlg::OnUpdateBack(CCmdUI* ui) {
  ui->Enable(base_.GetPreview().GetCurrentPage() > 0);
  ui->SetCheck(0);
}

void CPreviewDlg::OnUpdateForward(CCmdUI* ui) {
  ui->Enable(base_.GetPreview().GetCurrentPage() < base_.GetPreview().GetPageCount() - 1);
  ui->SetCheck(0);
}

// --- CPreviewMDI ---

IMPLEMENT_DYNCREATE(CPreviewMDI, CBaseMDI)

CPreviewMDI* CPreviewMDI::Open(std::unique_ptr<CPrintHandler> job, bool maximized) {
  if (!job) return nullptr;
  auto* frame = new CPreviewMDI;  // owned by its window from Create on, deleted when the window goes
  if (!frame->Create(IDR_PREVIEW_WINDOW, IDR_PREVIEW_WINDOW, maximized)) {
    delete frame;
    return nullptr;
  }
  if (!frame->Host(std::make_unique<CPreviewDlg>(std::move(job), frame))) {
    frame->DestroyWindow();
    return nullptr;
  }
  frame->MDIActivate();
  return frame;
}

CPreviewDlg* CPreviewMDI::GetPreviewDialog() const { return dynamic_cast<CPreviewDlg*>(GetHosted()); }

bool ShowPreviewWindow(std::unique_ptr<CPrintHandler> job) {
  if (!job) return false;
  // Recording releases the job's documents: a job laid out by its caller holds pages and no documents any more.
  if (job->GetStore().GetPageCount() == 0 &&
      (job->GetDocumentCount() == 0 || !job->RecordPages(1, kPreviewWindowLastPage)))
    return false;
  if (job->GetStore().GetPageCount() == 0) return false;
  auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  if (!main || !main->m_hWnd || !main->m_hWndMDIClient) {
    CModalPreviewDlg preview(std::move(job));
    preview.DoModal();
    return true;
  }
  BOOL maximized = FALSE;
  const bool hasChild = main->MDIGetActive(&maximized) != nullptr;
  return CPreviewMDI::Open(std::move(job), !hasChild || maximized) != nullptr;
}
