/*
 * Runs the modal print preview: a row of fields and buttons above the recorded pages of a job,
 * from which the user prints, makes a PDF, mails or picks pages. CPreviewDlgBase owns the job and
 * does the work, while CModalPreviewDlg is the window that passes its messages on and closes when
 * RunButton answers true. InitPreview must run once the child windows exist, because it binds the
 * page field, zoom box and preview to them. CPreviewDlgButton subclasses push buttons so that
 * scroll keys move the preview while a button has the focus.
 */
#include "framework/print/previewdlg.h"

#include <algorithm>
#include <cstdlib>

#include "framework/controls/editinput.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/controls/spin.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/print/previewseldlg.h"
#include "framework/print/printhandler.h"
#include "framework/print/printreport.h"
#include "framework/print/printstrings.h"
#include "framework/messages/appmessages.h"
#include "framework/text/textres.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/styles.h"

namespace {

constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr LRESULT kWantsAllKeys = 0x2004;
constexpr int kHelpId = 57670;
constexpr UINT kSizeMinimized = 1;
constexpr int kButtonRow = 22;  // dialog units above the page area

// The order here is the Tab order, which CPreviewDlgButton::OnKey also follows. The list box
// starts at y 22, the same as kButtonRow, and at x 6, the margin FitPagesToDialog uses; change
// them together. A \xE4 escape ends only because the next letter is no hex digit, so a following a
// to f would need a split string.
const DialogItemTemplate kPreviewItems[] = {
    {WC_STATIC, "S&ida ", IDC_PREVIEW_PAGE_LABEL, 6, 7, 22, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_PREVIEW_PAGE, 28, 5, 34, 12, kTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "av X", IDC_PREVIEW_PAGE_COUNT, 68, 7, 30, 8, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_PREVIEW_ZOOM, 100, 5, 54, 100, kTab | CBS_DROPDOWN | WS_VSCROLL},
    {WC_BUTTON, "Skriv &ut", IDC_PREVIEW_PRINT, 160, 4, 52, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&PDF-fil ...", IDC_PREVIEW_PDF, 214, 4, 52, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&E-post ...", IDC_PREVIEW_MAIL, 268, 4, 52, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Ur&val ...", IDC_PREVIEW_SELECTION, 322, 4, 44, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hj\xE4lp", kHelpId, 368, 4, 40, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&St\xE4ng", IDCANCEL, 410, 4, 44, 14, kTab | BS_PUSHBUTTON},
    {WC_LISTBOX, "", IDC_PREVIEW_PAGES, 6, 22, 448, 272, WS_VISIBLE | WS_BORDER},
};

const DialogTemplate kPreviewTemplate{int(IDD_MODAL_PREVIEW),
                                      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                                      0,
                                      0,
                                      0,
                                      460,
                                      300,
                                      "F\xF6rhandsgranskning",
                                      "MS Sans Serif",
                                      8,
                                      kPreviewItems,
                                      nullptr};
const CDialogTemplateRegistration kPreviewRegistration("Fjolmar2012", kPreviewTemplate);

// Maps a window to its button object, since SharedProc is a plain window procedure that is given
// only the handle. An entry exists from Attach to Release.
std::map<HWND, CPreviewDlgButton*>& Buttons() {
  static std::map<HWND, CPreviewDlgButton*> buttons;
  return buttons;
}

struct KeyScroll {
  UINT key;
  UINT message;
  WORD code;
};

constexpr KeyScroll kKeyScrolls[] = {
    {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN}, {VK_HOME, WM_VSCROLL, SB_TOP},
    {VK_END, WM_VSCROLL, SB_BOTTOM},   {VK_UP, WM_VSCROLL, SB_LINEUP},     {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
    {VK_LEFT, WM_HSCROLL, SB_LINEUP},  {VK_RIGHT, WM_HSCROLL, SB_LINEDOWN},
};

}  // namespace

// --- CPreviewDlgButton ---

IMPLEMENT_DYNAMIC(CPreviewDlgButton, CButton)

CPreviewDlgButton::~CPreviewDlgButton() { Release(); }

// Takes over the window procedure, keeping the old one in previous_ so that SharedProc can pass
// messages on. Returns false, changing nothing, for a dead window or when this object already has
// a button.
bool CPreviewDlgButton::Attach(HWND button) {
  if (!IsWindow(button) || button_) return false;
  button_ = button;
  previous_ = reinterpret_cast<WNDPROC>(GetWindowLongPtr(button, GWLP_WNDPROC));
  SetWindowLongPtr(button, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(&SharedProc)));
  Buttons()[button] = this;
  return true;
}

// Can run twice, from WM_NCDESTROY and from the destructor: the second call finds button_ null and
// returns. The old procedure is put back only while the window still exists.
void CPreviewDlgButton::Release() {
  if (!button_) return;
  if (IsWindow(button_)) SetWindowLongPtr(button_, GWLP_WNDPROC, LONG_PTR(reinterpret_cast<intptr_t>(previous_)));
  Buttons().erase(button_);
  button_ = nullptr;
}

LRESULT CPreviewDlgButton::SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = Buttons().find(hwnd);
  if (found == Buttons().end()) return ::DefWindowProc(hwnd, message, wParam, lParam);
  CPreviewDlgButton* button = found->second;
  // Copied before the handling below, as WM_NCDESTROY releases the button and must still reach the
  // old procedure afterwards.
  const WNDPROC previous = button->previous_;
  // With this answer the dialog manager leaves Tab, Esc and the arrows to the button, so OnKey has
  // to do their usual work itself. A target_ of -1 keeps the button's normal behaviour.
  if (message == WM_GETDLGCODE && button->target_ != -1) return kWantsAllKeys;
  if (message == WM_KEYDOWN && button->OnKey(UINT(wParam))) return 0;
  if (message == WM_NCDESTROY) button->Release();
  return CallWindowProc(previous, hwnd, message, wParam, lParam);
}

// Returns true when the key is used up. Other keys, such as Space, return false and go to the
// button's old procedure, which presses it.
bool CPreviewDlgButton::OnKey(UINT key) {
  const HWND dialog = ::GetParent(button_);
  if (target_ == -1 || !dialog) return false;
  if (key == VK_TAB) {
    // The high bit of GetKeyState means Shift is down, which makes the search go backwards.
    const HWND next = ::GetNextDlgTabItem(dialog, button_, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    if (next) ::SetFocus(next);
    return true;
  }
  if (key == VK_ESCAPE) {
    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  const HWND target = ::GetDlgItem(dialog, target_);
  // Page Down, for example, sends WM_VSCROLL with SB_PAGEDOWN to the target. A listed key is used
  // up even when the target control does not exist.
  for (const KeyScroll& scroll : kKeyScrolls) {
    if (scroll.key != key) continue;
    if (target) ::SendMessage(target, scroll.message, scroll.code, 0);
    return true;
  }
  return false;
}

// --- CPreviewDlgBase ---

CPreviewDlgBase::CPreviewDlgBase(std::unique_ptr<CPrintHandler> job, int firstPage, int lastPage, int copies)
    : job_(std::move(job)), copies_(copies), lastPage_(lastPage), firstPage_(firstPage) {
  // The job must not be null, since its store is handed to the preview here. The preview keeps
  // only a pointer to that store, so job_ has to stay the same handler while the preview is in
  // use.
  RegisterPrintStrings();
  preview_.SetPages(&job_->GetStore());
}

CPreviewDlgBase::~CPreviewDlgBase() = default;

void CPreviewDlgBase::InitPreview(CPDialog2* dialog, int pageEditId, int zoomBoxId, int previewId, int pageCountId,
                                  int printId, int selectionId, int pdfId, int mailId) {
  pageEdit_.Attach(dialog, pageEditId, kEditEditable | kEditInteger | kEditNoMinus);
  CPMScroll::AttachTo(&pageEdit_, true);
  zoomBox_.Attach(dialog, zoomBoxId);
  preview_.SubclassDlgItem(UINT(previewId), dialog);
  preview_.SetPageNumberField(&pageEdit_);
  preview_.SetZoomBox(&zoomBox_);
  if (const CString initial = GetInitialZoom(); !initial.IsEmpty()) zoomBox_.SetWindowText(initial);
  CString count;
  count.Format(LoadResString(IDS_PAGE_COUNT), job_->GetStore().GetPageCount());
  dialog->SetDlgItemText(pageCountId, count);
  // The buttons that pass scroll keys to the preview; Help is not among them. An id the dialog
  // lacks is skipped, so its slot in buttons_ stays unattached.
  const int ids[] = {printId, selectionId, IDCANCEL, pdfId, mailId};
  for (int i = 0; i < 5; ++i) {
    const HWND button = ::GetDlgItem(dialog->m_hWnd, ids[i]);
    if (!button || !buttons_[i].Attach(button)) continue;
    buttons_[i].SetTarget(previewId);
  }
  dialog->UpdateWindow();
  if (CWnd* close = dialog->GetDlgItem(IDCANCEL)) close->SetFocus();
}

void CPreviewDlgBase::OnCtrlCommitted(int controlId, int flag) {
  // A commit with id 0 and flag 0 also applies the zoom, not just one from the zoom box.
  if (controlId == zoomBox_.GetDlgCtrlID() || (controlId == 0 && flag == 0)) {
    preview_.ApplyZoomFromBox();
    preview_.PostMessage(WM_SIZE, 0, 0);  // the box text again once the commit is over
    CString text;
    zoomBox_.GetWindowText(text);
    const CString first = text.Left(1);
    // A text that starts with F or H is saved as the full resource string, so a typed "F" is
    // stored as the full-width name; a percent is saved as it stands in the box.
    SaveZoom(first == "F" ? LoadResString(IDS_ZOOM_FULL_WIDTH) : first == "H" ? LoadResString(IDS_ZOOM_WHOLE_PAGE)
                                                                               : text);
  }
  // The field counts pages from 1 and GoToPage from 0, so 3 becomes 2. Empty or invalid text
  // leaves the preview where it is.
  if (controlId == pageEdit_.GetDlgCtrlID() && !pageEdit_.GetText().IsEmpty() && pageEdit_.IsTextValid()) {
    preview_.GoToPage(int(pageEdit_.GetInt()) - 1);
    pageEdit_.SetChangedFlag(false);
  }
}

// Returns true when the preview is to close. A null selection means that no choice of pages was
// made.
bool CPreviewDlgBase::PrintFromPreview(const CPageSelection* selection) {
  CMetaHandleStorage& store = job_->GetStore();
  if (job_->keepDocuments) {
    // The job holds documents that print whole: they are laid out again for the printer.
    if (PMessageBoxQuestion(LoadResString(IDS_OLE_PRINTS_WHOLE), "Ja;Nej") == 1) {
      // The recorded pages are dropped first, then the range from firstPage_ to lastPage_ is
      // recorded anew; nothing is printed if that recording fails.
      store.FreePages();
      if (job_->RecordPages(firstPage_, lastPage_)) store.PrintPagesDefault(selection);
    }
    return true;
  }
  const CPrintReport report;
  // An empty store gives -1, which ends in the same warning as a print that sent no pages, and the
  // preview stays open.
  const int sent = store.GetPageCount() > 0 ? store.PrintPagesDefault(selection) : -1;
  if (sent <= 0) {
    ShowWarningRes(IDS_PRINT_FAILED);
    return false;
  }
  return PMessageBoxQuestion(report.Text(sent), LoadResString(IDS_PREVIEW_OR_CLOSE), 2, 1) == 2;
}

bool CPreviewDlgBase::RunSelection(CPreviewSelBaseDlg& dialog) {
  CString page;
  pageEdit_.GetWindowText(page);
  // An empty page field is passed as -1, while text without a leading number becomes 0.
  dialog.SetCurrentPage(page.IsEmpty() ? -1 : std::atoi(page));
  CString copies;
  copies.Format("%d", copies_);
  dialog.SetCopiesText(copies);
  // The dialog's result is the id of the button that ended it: IDOK prints, the PDF and mail ids
  // go to PrintToPdf. A result of -1 means the dialog could not be shown and counts as a cancel.
  const INT_PTR result = dialog.DoModal();
  if (result == IDCANCEL || result == -1) return false;
  const CPageSelection selection = dialog.GetSelection();
  if (result == IDOK) return PrintFromPreview(&selection);
  if (result != IDC_PREVIEW_PDF && result != IDC_PREVIEW_MAIL) return false;
  if (job_->keepDocuments) {
    ShowWarningRes(IDS_NO_PDF_OF_OLE);
    return false;
  }
  CString folder;
  return job_->PrintToPdf(result == IDC_PREVIEW_MAIL, true, &folder, &selection, false, "", nullptr, "");
}

// Three answers: nullopt for an id that is not handled here, true to close the dialog, false when
// the command was handled but the preview stays.
std::optional<bool> CPreviewDlgBase::RunButton(CWnd* dialog, int id) {
  switch (id) {
    case IDC_PREVIEW_PRINT:
      return PrintFromPreview(nullptr);
    case IDC_PREVIEW_SELECTION: {
      CPrintSelectionDlg selection(dialog);
      return RunSelection(selection);
    }
    case IDC_PREVIEW_PDF:
    case IDC_PREVIEW_MAIL:
      return PrintToPdf(id == IDC_PREVIEW_MAIL);
    default:
      return std::nullopt;
  }
}

bool CPreviewDlgBase::PrintToPdf(bool forMail) {
  CString folder;
  return job_->PrintToPdf(forMail, true, &folder, nullptr, false, "", nullptr, "");
}

void CPreviewDlgBase::FitPagesToDialog(CWnd* dialog, int pagesId, int buttonRow) {
  CWnd* pages = dialog ? dialog->GetDlgItem(pagesId) : nullptr;
  if (!pages || !pages->m_hWnd) return;
  CRect client;
  dialog->GetClientRect(&client);
  // MapDialogRect turns dialog units into pixels, so row.right becomes the side and bottom margin
  // and row.bottom the top of the pages. If 6 units are 9 pixels and 22 are 36, a client area of
  // 800 by 600 leaves pages of 782 by 555.
  RECT row{0, 0, 6, buttonRow};
  ::MapDialogRect(dialog->m_hWnd, &row);
  // The lower bound of 0 keeps a very small dialog from giving a negative size.
  const int width = std::max(0, client.Width() - 2 * int(row.right));
  const int height = std::max(0, client.Height() - int(row.bottom) - int(row.right));
  pages->MoveWindow(row.right, row.bottom, width, height, TRUE);
}

void CPreviewDlgBase::OnDialogSize(UINT type) {
  // Size messages can arrive before InitPreview has subclassed the preview, hence the test of its
  // window.
  if (type != kSizeMinimized && preview_.m_hWnd) preview_.Invalidate(FALSE);
}

// Call this only while a context menu is being built, as the items go into the current
// CRButtonMenu.
void CPreviewDlgBase::AddContextMenuItems(CWnd* dialog, UINT commandId) {
  CRButtonMenu* menu = CRButtonMenu::Current();
  menu->AddSeparator();
  menu->AddItem(LoadResString(IDS_PRINT_MENU_ITEM), commandId, true, dialog);
}

// --- CModalPreviewDlg ---

IMPLEMENT_DYNAMIC(CModalPreviewDlg, CPDialog2)

CModalPreviewDlg::CModalPreviewDlg(std::unique_ptr<CPrintHandler> job, CWnd* parent)
    : CPDialog2(IDD_MODAL_PREVIEW, parent), base_(std::move(job), 0, 10000, 1) {}

CModalPreviewDlg::~CModalPreviewDlg() = default;

// A screen 1024 wide gives 800, 1152 gives 900 and anything wider 1200; OnInitDialog then limits
// this to the work area.
int CModalPreviewDlg::InitialWidth(int screenWidth) {
  if (screenWidth <= 1024) return 800;
  return screenWidth <= 1152 ? 900 : 1200;
}

BOOL CModalPreviewDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  base_.InitPreview(this, IDC_PREVIEW_PAGE, IDC_PREVIEW_ZOOM, IDC_PREVIEW_PAGES, IDC_PREVIEW_PAGE_COUNT,
                    IDC_PREVIEW_PRINT, IDC_PREVIEW_SELECTION, IDC_PREVIEW_PDF, IDC_PREVIEW_MAIL);
  // A page wants the room a small screen has, and no more than the work area holds.
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The rectangle already holds the whole screen, so a failed call still leaves a usable size.
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const int width = std::min<int>(InitialWidth(GetSystemMetrics(SM_CXSCREEN)), work.right - work.left);
  const int height = std::min<int>(kInitialHeight, work.bottom - work.top);
  // Resizing sends WM_SIZE, and OnSize then fits the page area; InitPreview has run by now, so the
  // preview is redrawn too.
  SetWindowPos(nullptr, work.left, work.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  return FALSE;  // the focus is on the close button
}

BOOL CModalPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // BN_CLICKED is 0, the same high word a menu command has, so the Print item of the context menu
  // takes this path as well.
  if (HIWORD(DWORD(wParam)) != BN_CLICKED) return CPDialog2::OnCommand(wParam, lParam);
  const std::optional<bool> close = base_.RunButton(this, id);
  // Close and Esc arrive as IDCANCEL, which RunButton does not know, so the base class handles
  // them.
  if (!close) return CPDialog2::OnCommand(wParam, lParam);
  if (*close) EndDialog(IDOK);
  return TRUE;
}

LRESULT CModalPreviewDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CPDialog2::OnCtrlCommitted(wParam, lParam);
  base_.OnCtrlCommitted(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)));
  return result;
}

void CModalPreviewDlg::OnSize(UINT type, int cx, int cy) {
  CPDialog2::OnSize(type, cx, cy);
  // The dialog opens larger than its template: the page area grows with it.
  if (type != kSizeMinimized) CPreviewDlgBase::FitPagesToDialog(this, IDC_PREVIEW_PAGES, kButtonRow);
  base_.OnDialogSize(type);
}

void CModalPreviewDlg::AddContextMenuItems() {
  CPDialog2::AddContextMenuItems();
  base_.AddContextMenuItems(this, IDC_PREVIEW_PRINT);
}

LRESULT CModalPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A minimised modal dialog would leave the program with no window to use.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) return 0;
  // An unhandled wheel message climbs from the focused control to its parent, so the dialog sends
  // it to the preview and the pages scroll whichever control has the focus.
  if (message == WM_MOUSEWHEEL && base_.GetPreview().m_hWnd)
    return base_.GetPreview().SendMessage(message, wParam, lParam);
  return CPDialog2::WindowProc(message, wParam, lParam);
}
