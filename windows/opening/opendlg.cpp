/*
 * Lays out and runs the two modal dialogs in which the user picks a closing, and returns the
 * choice through public members that are valid once the dialog has ended. The one-company dialog
 * fills its list once. The other works down a chain from data folder to company combo to closing
 * list, and refills the lower levels when a higher one changes. Both use the same control number
 * for the list, so they share the reading of its selection, and they enable the open button only
 * while a closing is selected. On OK the folder member that came in is overwritten with the
 * closing's folder, so it must be set again before the same object is shown once more.
 */
#include "windows/opening/opendlg.h"

#include "closing/document/folders/closinglist.h"
#include "closing/settings/settings.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/base/fileapi.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/backups/backupdlg.h"
#include "windows/opening/myselectfolderdialog.h"
#include "windows/opening/openhelpers.h"

namespace {

constexpr DWORD kOpenDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kOpenTab = WS_VISIBLE | WS_TABSTOP;
// LBS_NOTIFY makes the list box tell the dialog about selection changes and double-clicks; without
// it the ON_LBN entries of both message maps would stay silent.
constexpr DWORD kOpenListStyle = kOpenTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
constexpr char kOpenCaption[] = "Zelko Fjolmar - Öppna";

const DialogItemTemplate kOpenItems[] = {
    {WC_STATIC, "&Fjolmar tillhörande %s", IDC_OPEN_LIST_LABEL, 7, 7, 180, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_LISTBOX, "", IDC_OPEN_LIST, 7, 18, 180, 132, kOpenListStyle},
    {WC_BUTTON, "&Öppna", IDC_OPEN_OPEN, 195, 18, 80, 14, kOpenTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Skapa &nytt ...", IDC_OPEN_NEW, 195, 36, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 195, 54, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Arbetsgång", IDC_OPEN_WORKFLOW, 195, 118, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_OPEN_HELP, 195, 136, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_STATIC, "#", IDC_DATA_FOLDER_LINE, 7, 154, 258, 8, SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS},
};
const DialogTemplate kOpenTemplate{int(IDD_OPEN), kOpenDialogStyle, 0, 0, 0, 282, 160, kOpenCaption,
                                   "MS Sans Serif", 8, kOpenItems, nullptr};
const CDialogTemplateRegistration kOpenRegistration("Fjolmar2012", kOpenTemplate);

// The order of the rows is the tab order, and a label's access key moves to the control after it,
// so "&Signatur:", "&Välj företag" and "&Fjolmar" must stay directly before their fields.
const DialogItemTemplate kFOpenItems[] = {
    {WC_STATIC, "Datakatalog: ", IDC_DATA_FOLDER_LINE, 7, 7, 258, 8,
     WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS},
    {WC_STATIC, "&Signatur:", IDC_OPEN_SIGNATURE_LABEL, 7, 24, 40, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_OPEN_SIGNATURE, 50, 22, 60, 12, kOpenTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "&Välj företag", IDC_OPEN_COMPANY_LABEL, 7, 40, 100, 8, WS_VISIBLE | SS_LEFT},
    {WC_COMBOBOX, "", IDC_OPEN_COMPANY, 7, 50, 180, 120, kOpenTab | WS_VSCROLL | CBS_DROPDOWNLIST},
    {WC_STATIC, "&Fjolmar ", IDC_OPEN_LIST_LABEL, 7, 68, 100, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_OPEN_LIST, 7, 78, 180, 96, kOpenListStyle},
    {WC_BUTTON, "&Öppna", IDC_OPEN_OPEN, 195, 50, 80, 14, kOpenTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Nytt fjolmar/företag ...", IDC_OPEN_NEW, 195, 68, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Blä&ddra...", IDC_OPEN_BROWSE, 195, 86, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 195, 104, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Arbetsgång", IDC_OPEN_WORKFLOW, 195, 142, 80, 14, kOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_OPEN_HELP, 195, 160, 80, 14, kOpenTab | BS_PUSHBUTTON},
};
const DialogTemplate kFOpenTemplate{int(IDD_FOPEN), kOpenDialogStyle, 0, 0, 0, 282, 182, kOpenCaption,
                                    "MS Sans Serif", 8, kFOpenItems, nullptr};
const CDialogTemplateRegistration kFOpenRegistration("Fjolmar2012", kFOpenTemplate);

// Gives empty text when nothing is selected, because LB_GETCURSEL then answers -1. The callers
// treat empty text as "no closing chosen".
CString SelectedListText(CWnd& dialog) {
  const HWND list = ::GetDlgItem(dialog.m_hWnd, IDC_OPEN_LIST);
  const LRESULT selected = ::SendMessage(list, LB_GETCURSEL, 0, 0);
  if (selected < 0) return CString();
  char text[MAX_PATH] = {};
  ::SendMessage(list, LB_GETTEXT, WPARAM(selected), LPARAM(text));
  return text;
}

// The help context of a command is its number plus 0x10000, so 33055 asks for topic 98591; the 1
// is HELP_CONTEXT.
void ShowWorkflowHelp() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0x10000 + kWorkflowHelpCommand, 1);
}

}  // namespace

IMPLEMENT_DYNAMIC(COpenDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(COpenDlg, CBaseDialog)
  ON_COMMAND(IDC_OPEN_OPEN, CloseOK)
  ON_COMMAND(IDC_OPEN_NEW, OnNew)
  ON_COMMAND(IDC_OPEN_WORKFLOW, OnWorkflow)
  ON_LBN_SELCHANGE(IDC_OPEN_LIST, OnSelChange)
  ON_LBN_DBLCLK(IDC_OPEN_LIST, CloseOK)
END_MESSAGE_MAP()

COpenDlg::COpenDlg(CWnd* parent) : CBaseDialog(IDD_OPEN, parent) {}

// The company's own folder is passed where FillClosingList takes a data folder, so no company name
// goes with it. A freshly filled list has no selection, hence the open button starts disabled
// until OnSelChange finds one.
BOOL COpenDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SetDlgItemText(IDC_OPEN_LIST_LABEL, Format("&Fjolmar tillhörande %s", companyName));
  FillClosingList(*this, IDC_OPEN_LIST, companyFolder, "");
  EnableControl(IDC_OPEN_OPEN, FALSE);
  return TRUE;
}

void COpenDlg::OnSelChange() { EnableControl(IDC_OPEN_OPEN, !SelectedListText(*this).IsEmpty()); }

void COpenDlg::OnWorkflow() { ShowWorkflowHelp(); }

// Reached from the button, from OnOK and from a double-click, so it checks the selection itself
// and leaves the dialog open without one. With company folder C:\Data\5566 and closing 2012
// selected, companyFolder ends as the folder 2012 inside it.
void COpenDlg::CloseOK() {
  const CString closing = SelectedListText(*this);
  if (closing.IsEmpty()) return;
  companyFolder = CombineFolderPath(companyFolder, closing);
  EndDialogChecked(IDOK);
}

IMPLEMENT_DYNAMIC(CFOpenDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CFOpenDlg, CBaseDialog)
  ON_COMMAND(IDC_OPEN_OPEN, CloseOK)
  ON_COMMAND(IDC_OPEN_NEW, OnNew)
  ON_COMMAND(IDC_OPEN_BROWSE, OnBrowse)
  ON_COMMAND(IDC_OPEN_WORKFLOW, OnWorkflow)
  ON_CBN_SELCHANGE(IDC_OPEN_COMPANY, OnCompanyChange)
  ON_LBN_SELCHANGE(IDC_OPEN_LIST, OnSelChange)
  ON_LBN_DBLCLK(IDC_OPEN_LIST, CloseOK)
END_MESSAGE_MAP()

CFOpenDlg::CFOpenDlg(CWnd* parent) : CBaseDialog(IDD_FOPEN, parent) {}

// The caller must have set dataFolder and signature before this runs. The combo is filled before
// SelectLastOpened, which looks the remembered company up in folders_.
BOOL CFOpenDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  SetDataFolderLine(*this, dataFolder);
  ConnectControl(&signature, IDC_OPEN_SIGNATURE, 0x401, kSignatureLimit);
  FillCompanyCombo(*this, IDC_OPEN_COMPANY, dataFolder, folders_, names_);
  SelectLastOpened();
  return TRUE;
}

int CFOpenDlg::SelectedCompany() const { return SelectedCompanyIndex(*this, IDC_OPEN_COMPANY, folders_.size()); }

// FillCompanyCombo stores a missing name as a single space; trimming turns it back into empty
// text. The work is done on a copy, so names_ stays as filled.
CString CFOpenDlg::GetShownCompanyName() const {
  const int company = SelectedCompany();
  if (company < 0) return CString();
  CString name = names_[size_t(company)];
  return name.Trim();
}

// The remembered company is chosen when it is still there, else the first; the remembered closing only when the
// chosen company still has it.
void CFOpenDlg::SelectLastOpened() {
  CString company, closing;
  GetLastOpened(company, closing);
  SelectCompanyByFolder(*this, IDC_OPEN_COMPANY, folders_, company);
  // Recorded so that OnCompanyChange does not take this same item for a new choice and refill the
  // list, which would drop the closing selected below.
  rememberedSelection_ = int(::SendDlgItemMessage(m_hWnd, IDC_OPEN_COMPANY, CB_GETCURSEL, 0, 0));
  const int chosen = SelectedCompany();
  FillClosingList(*this, IDC_OPEN_LIST, dataFolder, chosen < 0 ? "" : folders_[size_t(chosen)].c_str());
  const HWND list = ::GetDlgItem(m_hWnd, IDC_OPEN_LIST);
  const int count = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
  ::SendMessage(list, LB_SETCURSEL, WPARAM(-1), 0);
  // Only the closing's name is compared, without regard to case. Without a match the selection
  // cleared above remains and the open button is disabled.
  for (int item = 0; item < count && !closing.IsEmpty(); ++item) {
    char text[MAX_PATH] = {};
    ::SendMessage(list, LB_GETTEXT, WPARAM(item), LPARAM(text));
    if (closing.CompareNoCase(text) == 0) ::SendMessage(list, LB_SETCURSEL, WPARAM(item), 0);
  }
  UpdateOpen();
  // With a closing preselected, the focus goes to the open button so that Enter opens it.
  // UpdateOpen has to come first, since a disabled button cannot take the focus.
  if (!SelectedListText(*this).IsEmpty()) GotoDlgCtrl(GetDlgItem(IDC_OPEN_OPEN));
}

void CFOpenDlg::UpdateOpen() { EnableControl(IDC_OPEN_OPEN, !SelectedListText(*this).IsEmpty()); }

// Picking the item already shown keeps the list and its selected closing. Going from item 0 to
// item 2 refills the list, which clears its selection, so UpdateOpen then disables the button
// until a closing is picked.
void CFOpenDlg::OnCompanyChange() {
  const int selection = int(::SendDlgItemMessage(m_hWnd, IDC_OPEN_COMPANY, CB_GETCURSEL, 0, 0));
  if (selection != rememberedSelection_) {
    const int chosen = SelectedCompany();
    FillClosingList(*this, IDC_OPEN_LIST, dataFolder, chosen < 0 ? "" : folders_[size_t(chosen)].c_str());
    rememberedSelection_ = selection;
  }
  UpdateOpen();
}

void CFOpenDlg::OnSelChange() { UpdateOpen(); }

void CFOpenDlg::OnWorkflow() { ShowWorkflowHelp(); }

// Reads the field, trims it and writes it back, so " AB " becomes "AB" both in the member and on
// the screen. A refused signature is explained, gets the focus and yields false, which keeps the
// dialog open.
bool CFOpenDlg::CheckSignature() {
  UpdateData(TRUE);
  CString typed = signature.GetString();
  typed.Trim();
  signature = typed;
  UpdateData(FALSE);
  const CString refusal = CheckSignatureText(typed);
  if (!refusal.IsEmpty()) {
    PMessageBoxWarning(refusal, "OK");
    GotoDlgCtrl(GetDlgItem(IDC_OPEN_SIGNATURE));
    return false;
  }
  // The data folder is stored only once the signature is accepted, so browsing and then cancelling
  // does not store it here. This must run while dataFolder still holds the data folder, before
  // CloseOK puts the closing's folder there.
  SetDataFolderSetting(dataFolder);
  return true;
}

// The company name is read from the combo before the dialog ends, because the caller can only use
// the member afterwards.
void CFOpenDlg::OnNew() {
  if (!CheckSignature()) return;
  shownCompanyName = GetShownCompanyName();
  EndDialogChecked(IDC_OPEN_NEW);
}

void CFOpenDlg::CloseOK() {
  const int chosen = SelectedCompany();
  const CString closing = SelectedListText(*this);
  // CheckSignature stands last so that its warning and its storing of the data folder happen only
  // when a company and a closing are chosen.
  if (chosen < 0 || closing.IsEmpty() || !CheckSignature()) return;
  companyFolderName = folders_[size_t(chosen)];
  // The order matters, as dataFolder is both source and result: from C:\Data, company 5566 and
  // closing 2012, companyFolder becomes the folder 5566 in C:\Data and dataFolder the folder 2012
  // inside that.
  companyFolder = CombineFolderPath(dataFolder, companyFolderName);
  dataFolder = CombineFolderPath(companyFolder, closing);
  EndDialogChecked(IDOK);
}

// A folder inside a data folder (a company or a closing) leads to its data folder with that company and closing
// chosen.
void CFOpenDlg::OnBrowse() {
  CMySelectFolderDialog picker(OFN_EXPLORER | OFN_HIDEREADONLY, "*.werwerye#e21432", this, dataFolder);
  picker.SetTitle("Välj företagsmapp");
  if (picker.DoModal() != IDOK) return;
  const CClimbedFolder climbed = ClimbToDataFolder(picker.GetChosenFolder());
  dataFolder = climbed.dataFolder;
  // The company and closing found in the picked path travel through the last-opened setting,
  // because SelectLastOpened reads them from there. The combo must be refilled in between, so that
  // the lookup sees the new data folder's companies.
  SetLastOpened(climbed.company, climbed.closing);
  FillCompanyCombo(*this, IDC_OPEN_COMPANY, dataFolder, folders_, names_);
  SelectLastOpened();
  SetDataFolderLine(*this, dataFolder);
}
