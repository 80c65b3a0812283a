/*
 * Shows a list of actions in a grid with a note below it, and a modal chooser that copies standard
 * actions into the same list. One page class serves two lists: a flag picks the wording and the
 * note, and a handler passed by reference holds the rows. The page's commands ask for edit
 * permission before they alter the list, then redraw the grid and mark the closing changed. The
 * chooser works on the page's own handler, so its additions are there once the modal call returns.
 */
#include "windows/checks/resatgardsdlg.h"

#include <memory>

#include "closing/document/file/bokfdata.h"
#include "closing/transactions/atgardhanterare.h"
#include "framework/controls/editinput.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/shell/dialogview.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/window.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"

namespace {

constexpr int kGeneralActionsPage = 12004, kReportActionsPage = 13003;
constexpr DWORD kResAtgardsGrid = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
constexpr DWORD kResAtgardsButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

constexpr DWORD kResAtgardsNote =
    WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
constexpr int kNoteFlags = kEditEditable | kEditText;

const DialogItemTemplate kResAtgardsItems[] = {
    {WC_STATIC, "Generella åtgärder, Reko", IDC_RA_CAPTION, 0, 0, 10, 8, 0},
    {"GXWND", "RESATGARDER", IDC_RA_GRID, 5, 5, 412, 128, kResAtgardsGrid},
    {WC_STATIC, "N&otering till generella åtgärder, Reko", IDC_RA_NOTE_LABEL, 5, 138, 300, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_RA_NOTE, 5, 148, 412, 37, kResAtgardsNote},
};
const DialogTemplate kResAtgardsTemplate{int(IDD_RESATGARDER), WS_CHILD | 0x40, 0, 0, 0, 422, 190, "",
                                         "MS Sans Serif", 8, kResAtgardsItems, nullptr};
const CDialogTemplateRegistration kResAtgardsRegistration("Fjolmar2012", kResAtgardsTemplate);

const DialogItemTemplate kResStandardItems[] = {
    {WC_STATIC,
     "Välj bland listan med standardåtgärder nedan ut de åtgärder som du vill kopiera in i generella åtgärdslistan i "
     "detta Fjolmar.",
     IDC_RA_TEXT, 7, 7, 420, 18, WS_VISIBLE | SS_LEFT},
    {"GXWND", "RESSTANDARD", IDC_RA_GRID, 7, 28, 420, 302, kResAtgardsGrid},
    {WC_BUTTON, "&OK", IDOK, 440, 7, 53, 14, kResAtgardsButton | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 440, 25, 53, 14, kResAtgardsButton},
    {WC_BUTTON, "&Hjälp", 57670, 440, 43, 53, 14, kResAtgardsButton},
};
const DialogTemplate kResStandardTemplate{int(IDD_RESSTANDARDATGARDER),
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          0,
                                          0,
                                          0,
                                          500,
                                          337,
                                          "Generella åtgärder, Reko",
                                          "MS Sans Serif",
                                          8,
                                          kResStandardItems,
                                          nullptr};
const CDialogTemplateRegistration kResStandardRegistration("Fjolmar2012", kResStandardTemplate);

const AnchorEntry kResAtgardsAnchors[] = {
    {IDC_RA_GRID, 1, 1}, {IDC_RA_NOTE_LABEL, 0, -1}, {IDC_RA_NOTE, 1, -1}, {-1, 0, 0}};

const char* ListCaption(bool general) {
  return general ? "Generella åtgärder, Reko" : "Åtgärder årsredovisning, Reko";
}

const char* NoteLabel(bool general) {
  return general ? "N&otering till generella åtgärder, Reko" : "N&otering till åtgärder årsredovisning, Reko";
}

// The handler and the flag belong together: the flag decides the captions and which note of the
// closing is edited, so a mismatched pair would show one list with the other's note.
std::unique_ptr<CBaseDialog2> MakeActionPage(int viewIndex, int pageId) {
  if (viewIndex == kViewFjolmar && pageId == kGeneralActionsPage)
    return std::make_unique<CResAtgardsDlg>(GetStandardAtgardHanterare0(), true);
  if (viewIndex == kViewAR && pageId == kReportActionsPage)
    return std::make_unique<CResAtgardsDlg>(GetStandardAtgardHanterare(), false);
  return nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CResAtgardsDlg, CBaseDialog2)

BEGIN_MESSAGE_MAP(CResAtgardsDlg, CBaseDialog2)
  ON_COMMAND(ID_RA_CREATE, OnCreate)
  ON_COMMAND(ID_RA_DELETE, OnDelete)
  ON_MESSAGE(PWM_VIEW_BROADCAST, OnRefresh)
END_MESSAGE_MAP()

CResAtgardsDlg::CResAtgardsDlg(CStandardAtgardHanterare& handler, bool general, CWnd* parent)
    : CBaseDialog2(IDD_RESATGARDER, parent), handler_(handler), general_(general) {
  data_.SetHandler(&handler_);
  // The grid data gets the same permission check as the commands. The lambda can hold the page's
  // pointer because data_ is a member and does not outlive the page.
  data_.SetEditPermission([this] { return MayChange(); });
}

// The grid was given a pointer to data_, so that link is cut before the members are destroyed.
CResAtgardsDlg::~CResAtgardsDlg() { grid_.DetachData(); }

BOOL CResAtgardsDlg::OnInitDialog() {
  // The caption label names the page before the base takes its caption from it.
  ::SetDlgItemText(m_hWnd, IDC_RA_CAPTION, ListCaption(general_));
  ::SetDlgItemText(m_hWnd, IDC_RA_NOTE_LABEL, NoteLabel(general_));
  CBaseDialog2::OnInitDialog();
  grid_.AttachData(this, IDC_RA_GRID, &data_, nullptr);
  // The list's note is kept with the closing and printed after the list.
  if (CBokfData* closing = GetBokfData())
    ConnectControl(general_ ? &closing->actionCommentText : &closing->actionCommentText2, IDC_RA_NOTE, kNoteFlags);
  SetResizeTable(kResAtgardsAnchors);
  return TRUE;
}

// A locked closing is offered for unlocking; declined, nothing changes. An unlocked one is not marked changed
// here: a removal the user then declines changes nothing, and what does change marks the closing itself.
bool CResAtgardsDlg::MayChange() {
  CBokfData* closing = GetBokfData();
  // Without a closing, or with a read-only one, the change is refused outright and no unlocking is
  // offered.
  if (!closing || closing->IsReadOnly()) return false;
  // The short circuit calls BeginEdit only for a locked closing, and its answer then decides.
  return !closing->IsLocked(0) || closing->BeginEdit(0);
}

void CResAtgardsDlg::Redraw() {
  // The grid has no window until it is attached, so a refresh before that does nothing.
  if (!grid_.m_hWnd) return;
  grid_.FitRows();
  grid_.Invalidate();
}

void CResAtgardsDlg::OnCreate() {
  CResStandardAtgardsDlg chooser(handler_, general_, this);
  if (!MayChange()) return;
  chooser.DoModal();
  // Whatever the chooser answered, what it may have added shows, and the closing counts as changed.
  grid_.CommitCurrentCell();
  Redraw();
  SetClosingModified();
}

void CResAtgardsDlg::OnDelete() {
  if (!MayChange()) return;
  // The answer 1 is the first button, OK; with another answer the list stays as it is.
  if (PMessageBoxQuestion(kAskRemoveAction, "OK;Avbryt", 2, 2) != 1) return;
  int row = -1, col = -1;
  // The row is read after the question. With no current cell or a refused removal the command ends
  // here, before the closing is marked changed; the -1 start values never reach RemoveAt, because
  // a failed GetCurrentCell skips it.
  if (!grid_.GetCurrentCell(row, col) || !handler_.RemoveAt(row)) return;
  grid_.CommitCurrentCell();
  Redraw();
  // A removal alone is a change of the closing: without the mark it would be lost when nothing else changed.
  SetClosingModified();
}

// Both parameters are ignored: the broadcast redraws the whole grid whatever it carries.
LRESULT CResAtgardsDlg::OnRefresh(WPARAM, LPARAM) {
  Redraw();
  return 0;
}

IMPLEMENT_DYNAMIC(CResStandardAtgardsDlg, CFjolmarBaseDialog)

CResStandardAtgardsDlg::CResStandardAtgardsDlg(CStandardAtgardHanterare& handler, bool general, CWnd* parent)
    : CFjolmarBaseDialog(IDD_RESSTANDARDATGARDER, parent), handler_(handler), general_(general) {
  // The marks are set in the constructor, so they are in place before the grid is attached and
  // first drawn.
  handler_.MarkTemplatesInUse();
  data_.SetHandler(&handler_);
}

CResStandardAtgardsDlg::~CResStandardAtgardsDlg() { grid_.DetachData(); }

BOOL CResStandardAtgardsDlg::OnInitDialog() {
  CFjolmarBaseDialog::OnInitDialog();
  // The template already carries the general list's wording, so only the annual-report list
  // replaces it.
  if (!general_) {
    ::SetWindowText(m_hWnd, "Åtgärder årsredovisning, Reko");
    ::SetDlgItemText(m_hWnd, IDC_RA_TEXT,
                   "Välj bland listan med standardåtgärder nedan ut de åtgärder som du vill kopiera in i listan för "
                   "åtgärder i årsredovisningen.");
  }
  grid_.AttachData(this, IDC_RA_GRID, &data_, nullptr);
  return TRUE;
}

void CResStandardAtgardsDlg::OnOK() {
  // An edit still open in the current cell must be committed first, or the copying below could
  // miss that choice.
  grid_.CommitCurrentCell();
  handler_.CreateFromChosenTemplates();
  CFjolmarBaseDialog::OnOK();
}

void InstallActionPages() {
  // Setting null returns the maker installed so far. The new maker keeps a copy and asks it for
  // other pages; with no earlier maker those pages give null.
  PageMaker previous = SetPageMaker(nullptr);
  SetPageMaker([previous](int viewIndex, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (auto page = MakeActionPage(viewIndex, pageId)) return page;
    return previous ? previous(viewIndex, pageId) : nullptr;
  });
}
