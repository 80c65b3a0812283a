/*
 * Does the control work that the dialogs for opening closings have in common. FillCompanyCombo
 * scans a data folder, fills the caller's two lists and gives each combo item its index in them;
 * SelectedCompanyIndex and SelectCompanyByFolder work from that index, so they need the lists of
 * the latest fill. The information and folder lines are left alone in dialogs that lack their
 * controls.
 */
#include "windows/opening/openhelpers.h"

#include "closing/document/folders/closinglist.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/services/versioninfo.h"
#include "framework/values/format.h"
#include "platform/appfw/wnd.h"
#include "platform/base/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace {

constexpr char kMakerNotice[] = "Copyright © KAXO AB %d-%d.\nAlla rättigheter förbehållna.";

bool HasControl(CWnd& dialog, int id) { return ::GetDlgItem(dialog.m_hWnd, id) != nullptr; }

}  // namespace

// The version is appended to the text already in the control, so a second call on the same dialog
// would add it twice.
void FillProgramInfo(CWnd& dialog) {
  if (!HasControl(dialog, IDC_INFO_NAME) || !HasControl(dialog, IDC_INFO_NOTICE) ||
      !HasControl(dialog, IDC_DATA_FOLDER_LINE))
    return;
  CString name;
  dialog.GetDlgItemText(IDC_INFO_NAME, name);
  dialog.SetDlgItemText(IDC_INFO_NAME, name + GetOwnVersionString("FileVersion"));
  const CRightsYears years = GetOwnRightsYears();
  dialog.SetDlgItemText(IDC_INFO_NOTICE, Format(kMakerNotice, years.first, years.last));
  SetDataFolderLine(dialog, "");
}

void SetDataFolderLine(CWnd& dialog, const char* folder) {
  if (!HasControl(dialog, IDC_DATA_FOLDER_LINE)) return;
  const CString shown = folder && *folder ? CString(folder) : CString(GetCurrentCompanyData().dataFolder.GetString());
  dialog.SetDlgItemText(IDC_DATA_FOLDER_LINE, "Datakatalog: " + PathAsUserKnowsIt(shown));  // as the desktop shows it
}

// Ten characters pass and eleven are refused. Spaces count, so the caller must trim first or a
// blank signature would be accepted.
CString CheckSignatureText(const CString& signature) {
  if (signature.GetLength() > kSignatureLimit) return "Signatur får ha maximalt 10 tecken.";
  if (signature.IsEmpty()) return "Signatur måste vara ifyllt.";
  return CString();
}

void FillCompanyCombo(CWnd& dialog, int comboId, const char* dataFolder, std::vector<CString>& folders,
                      std::vector<CString>& names) {
  const CCompanyScan scan = ScanCompanies(dataFolder, ' ');
  folders = scan.folders;
  names.clear();
  for (const CString& name : scan.names) names.push_back(name.IsEmpty() ? CString(" ") : name);
  const HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < scan.display.size(); ++i) {
    CString shown = scan.display[i];
    shown.TrimLeft();
    const LRESULT item = ::SendMessage(combo, CB_ADDSTRING, 0, LPARAM(shown.c_str()));
    // The item carries its scan index because its position in the combo need not equal it, for
    // instance if an earlier item could not be added.
    if (item >= 0) ::SendMessage(combo, CB_SETITEMDATA, WPARAM(item), LPARAM(i));
  }
}

// An index beyond companyCount also gives -1, so callers can use any other result on their lists
// without a further check.
int SelectedCompanyIndex(const CWnd& dialog, int comboId, size_t companyCount) {
  const HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
  const LRESULT item = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (item < 0) return -1;
  const LRESULT index = ::SendMessage(combo, CB_GETITEMDATA, WPARAM(item), 0);
  return index >= 0 && size_t(index) < companyCount ? int(index) : -1;
}

// The first item is chosen beforehand as the fallback. CB_SETCURSEL sends no CBN_SELCHANGE, so the
// caller must refill the closing list itself.
void SelectCompanyByFolder(CWnd& dialog, int comboId, const std::vector<CString>& folders, const CString& folder) {
  const HWND combo = ::GetDlgItem(dialog.m_hWnd, comboId);
  ::SendMessage(combo, CB_SETCURSEL, 0, 0);
  for (size_t i = 0; i < folders.size(); ++i) {
    if (folders[i].CompareNoCase(folder) != 0) continue;
    const int count = int(::SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
      if (::SendMessage(combo, CB_GETITEMDATA, WPARAM(item), 0) == LRESULT(i))
        ::SendMessage(combo, CB_SETCURSEL, WPARAM(item), 0);
    return;
  }
}

// Emptying the list drops its selection too, so callers must update their open button afterwards.
void FillClosingList(CWnd& dialog, int listId, const char* dataFolder, const char* companyFolderName) {
  const HWND list = ::GetDlgItem(dialog.m_hWnd, listId);
  ::SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const CString& closing : ListClosings(GetClosingsFolder(dataFolder, companyFolderName)))
    ::SendMessage(list, LB_ADDSTRING, 0, LPARAM(closing.c_str()));
}
