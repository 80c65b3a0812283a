/*
 * Lists the files of one folder that match the derived class's pattern and returns the path of the
 * one picked. At the start ChooseStartFolder settles folder and FillFileList reads it; browsing
 * changes folder and fills the list again. While the dialog is open, folder is a directory ending
 * in a backslash, and CloseOK relies on this when it appends the file name. The Import button
 * follows the list's selection through UpdateOk.
 */
#include "windows/sie/fileopendlg.h"

#include "framework/dialogs/pfiledialog.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/paths.h"
#include "framework/filesystem/pfilefind.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"

namespace {

constexpr DWORD kFileOpenTab = WS_VISIBLE | WS_TABSTOP;
constexpr char kFallbackFolder[] = "C:\\Sie";

const DialogItemTemplate kImportTavixItems[] = {
    {WC_STATIC, "Välj fil att importera för %s", IDC_FILEOPEN_HEADING, 7, 7, 200, 8, WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {WC_STATIC, "Filnamn", -1, 7, 20, 200, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_FILEOPEN_LIST, 7, 30, 200, 110,
     kFileOpenTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_HASSTRINGS | LBS_NOTIFY},
    {WC_BUTTON, "&Importera", IDC_FILEOPEN_OK, 215, 30, 60, 14, kFileOpenTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 215, 48, 60, 14, kFileOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_FILEOPEN_HELP, 215, 66, 60, 14, kFileOpenTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Bläddra", IDC_FILEOPEN_BROWSE, 215, 126, 60, 14, kFileOpenTab | BS_PUSHBUTTON},
};
const DialogTemplate kImportTavixTemplate{int(IDD_OPEN_IMPORT_TAVIX),
                                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                          0, 0, 0, 282, 147, "Importera från Zelko Tessmo", "MS Sans Serif", 8,
                                          kImportTavixItems, nullptr};
const CDialogTemplateRegistration kImportTavixRegistration("Fjolmar2012", kImportTavixTemplate);

// Works on its own copy, so the caller's path keeps its trailing backslash. False for an empty
// path or one Windows can't change to.
bool MakeCurrent(CString folder) {
  if (folder.GetLength() > 3) RemoveBackslash(folder);  // "C:\" keeps its own
  return !folder.IsEmpty() && SetCurrentDirectoryA(folder.c_str());
}

}  // namespace

IMPLEMENT_DYNAMIC(CBaseFileOpenDlg, CBaseDialog)
IMPLEMENT_DYNAMIC(COpenImportTavixDlg, CBaseFileOpenDlg)

BEGIN_MESSAGE_MAP(CBaseFileOpenDlg, CBaseDialog)
  ON_COMMAND(IDC_FILEOPEN_OK, CloseOK)
  ON_COMMAND(IDC_FILEOPEN_BROWSE, OnBrowse)
  ON_COMMAND(IDC_FILEOPEN_BACK, OnBack)
  ON_LBN_SELCHANGE(IDC_FILEOPEN_LIST, UpdateOk)
  ON_LBN_DBLCLK(IDC_FILEOPEN_LIST, CloseOK)
END_MESSAGE_MAP()

CBaseFileOpenDlg::CBaseFileOpenDlg(UINT templateId, CWnd* parent) : CBaseDialog(templateId, parent) {}

BOOL CBaseFileOpenDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // Must run before FillFileList, which searches the folder chosen here.
  ChooseStartFolder();
  CString heading;
  GetDlgItemText(IDC_FILEOPEN_HEADING, heading);
  // The heading's own template text is the format: its %s takes the company name. A template
  // without heading text skips this.
  if (!heading.IsEmpty()) SetDlgItemText(IDC_FILEOPEN_HEADING, Format(heading.c_str(), companyName.c_str()));
  FillFileList(CString());
  return TRUE;
}

// The closing's own folder holds no export files: its sibling store "SIE-lager" does.
void CBaseFileOpenDlg::ChooseStartFolder() {
  CString wanted = folder;
  // The compared ending has nine characters, but only eight are cut, so the backslash before it
  // stays: "C:\Firma\Fjolmar\" becomes "C:\Firma\SIE-lager". Case is ignored.
  if (wanted.GetLength() >= 9 && wanted.Right(9).CompareNoCase("\\Fjolmar\\") == 0)
    wanted = wanted.Left(wanted.GetLength() - 8) + "SIE-lager";
  if (MakeCurrent(wanted)) {
    folder = AddBackslash(wanted);
    return;
  }
  // Set before it is known to exist: if the user declines to search, folder still names the
  // fallback and the list is simply empty.
  folder = kFallbackFolder;
  AddBackslash(folder);
  if (MakeCurrent(kFallbackFolder)) {
    PMessageBoxWarning(Format("Företagets katalog 'SIE-lager' saknas. Byter till katalogen %s.",
                              PathAsUserKnowsIt(kFallbackFolder).c_str()).c_str(), "OK");
    return;
  }
  const int answer = PMessageBoxQuestion("Företagets katalog 'SIE-lager' saknas. Vill du söka efter SIE-filen?",
                                         "&Ja;&Nej", 1, 2);
  if (answer != 1) return;
  folder = "C:\\";
  MakeCurrent(folder);
  // Posted, not sent, because OnInitDialog is still running; the browse dialog opens once the list
  // is filled and the window is ready.
  PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILEOPEN_BROWSE, BN_CLICKED), 0);
}

void CBaseFileOpenDlg::FillFileList(const CString& preselect) {
  SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_RESETCONTENT, 0, 0);
  CPFileFind finder;
  // A failed search skips the loop and leaves the list empty.
  const bool found = finder.FindFile(CombinePath(folder, GetFilePattern().c_str()));
  while (found && finder.FindNextFile()) {
    if (finder.IsDirectory() || finder.IsHidden() || finder.IsSystem()) continue;
    const CString name = finder.GetFileName();
    SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  }
  // LB_SELECTSTRING searches from the top and matches the start of an entry without regard to
  // case. A file that isn't listed, such as a hidden one, leaves nothing selected.
  if (!preselect.IsEmpty())
    SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_SELECTSTRING, WPARAM(-1), LPARAM(preselect.c_str()));
  // Selecting by message sends no LBN_SELCHANGE, so the button must be updated here.
  UpdateOk();
}

LRESULT CBaseFileOpenDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CBaseDialog::OnCtrlChanged(wParam, lParam);
  UpdateOk();
  return result;
}

void CBaseFileOpenDlg::UpdateOk() {
  // LB_GETCURSEL gives -1 when nothing is selected, while 0 is the first entry.
  EnableControl(IDC_FILEOPEN_OK, SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_GETCURSEL, 0, 0) >= 0);
}

void CBaseFileOpenDlg::CloseOK() {
  const int selected = int(SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_GETCURSEL, 0, 0));
  // A double click in the list also ends up here; without a selection the dialog stays open.
  if (selected < 0) return;
  char name[MAX_PATH] = {};
  // The length doesn't count the ending zero, so at most MAX_PATH - 1 characters fit in the
  // buffer.
  if (SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_GETTEXTLEN, WPARAM(selected), 0) >= MAX_PATH) return;
  SendDlgItemMessage(IDC_FILEOPEN_LIST, LB_GETTEXT, WPARAM(selected), LPARAM(name));
  folder += name;
  EndDialogChecked(IDOK);
}

// A file picked elsewhere moves the list to its folder with that file selected; the dialog stays open.
void CBaseFileOpenDlg::OnBrowse() {
  const CString filter = GetFileFilter();
  CPFileDialog dialog(TRUE, nullptr, "", OFN_HIDEREADONLY, filter.c_str(), this, nullptr);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  const int slash = path.ReverseFind('\\');
  // For "C:\Export\A.ALE" the last backslash is at 9: the first 10 characters, "C:\Export\",
  // become the folder and the rest, "A.ALE", is selected in the list.
  folder = path.Left(slash + 1);
  FillFileList(path.Mid(slash + 1));
  ::SetActiveWindow(m_hWnd);
  ::SetFocus(GetDlgItem(IDC_FILEOPEN_LIST)->m_hWnd);
}
