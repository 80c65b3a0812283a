/*
 * Fills a list box with the sub-folders of one folder that hold either closings or companies, and
 * hands the selected one to DeleteClosingOrCompany. The caller has to set folder and mode before
 * the dialog opens, since OnInitDialog picks the layout and reads the disk from them. Rows carry
 * the bare folder name as data, so CloseOK can join it to folder again whatever the row displays.
 */
#include "windows/backups/deletedlg.h"

#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingdelete.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/startstate.h"
#include "framework/filesystem/paths.h"
#include "framework/lists/plist.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kDeletedlgDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDeletedlgTab = WS_VISIBLE | WS_TABSTOP;
// LBS_NOTIFY makes the list box send LBN_SELCHANGE; without it OnSelChange would not run and the
// delete button would stay disabled.
constexpr DWORD kDeletedlgListStyle = kDeletedlgTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;

const DialogItemTemplate kDeletedlgItems[] = {
    {WC_STATIC, "&Fjolmar tillhörande %s", IDC_DELETE_LABEL, 7, 7, 226, 8, WS_VISIBLE | SS_LEFT},
    {WC_STATIC, "Företagsnamn\tOrg nr", IDC_DELETE_HEADER, 7, 18, 226, 11, SS_LEFT},
    {WC_LISTBOX, "", IDC_DELETE_LIST, 7, 18, 226, 130, kDeletedlgListStyle},
    {WC_BUTTON, "&Ta bort", IDC_DELETE_DELETE, 7, 156, 60, 14, kDeletedlgTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "&Stäng", IDC_DELETE_CLOSE, 73, 156, 60, 14, kDeletedlgTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_DELETE_HELP, 173, 156, 60, 14, kDeletedlgTab | BS_PUSHBUTTON},
};
const DialogTemplate kDeletedlgTemplate{int(IDD_DELETE), kDeletedlgDialogStyle, 0, 0, 0, 240, 177, "Zelko Fjolmar - Ta bort",
                               "MS Sans Serif", 8, kDeletedlgItems, nullptr};
const CDialogTemplateRegistration kDeletedlgRegistration("Fjolmar2012", kDeletedlgTemplate);

// Two columns, matching the two tab-separated parts of a company row; kColumnDefEnd ends the
// array.
const ColumnDef kCompanyColumns[] = {{0, 70}, {0, 30}, {kColumnDefEnd}};


}  // namespace

IMPLEMENT_DYNAMIC(CDeleteDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CDeleteDlg, CBaseDialog)
  ON_COMMAND(IDC_DELETE_DELETE, CloseOK)
  ON_COMMAND(IDC_DELETE_HELP, OnHelp)
  ON_LBN_SELCHANGE(IDC_DELETE_LIST, OnSelChange)
END_MESSAGE_MAP()

CDeleteDlg::CDeleteDlg() : CBaseDialog(IDD_DELETE, nullptr) {}

// Defined here because unique_ptr needs the complete CPList to destroy it, and the header only
// declares that class.
CDeleteDlg::~CDeleteDlg() = default;

BOOL CDeleteDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  list_ = std::make_unique<CPList>();
  list_->Attach(this, IDC_DELETE_LIST, 0);
  if (mode == kModeCompany) {
    list_->CreateHeaderInPlaceOf(IDC_DELETE_HEADER, kCompanyColumns, false);
    SetDlgItemText(IDC_DELETE_LABEL, "&Företag:");
  } else {
    const CString name = companyName.IsEmpty() ? ReadCompanyFile(folder) : companyName;
    SetDlgItemText(IDC_DELETE_LABEL, Format("&Fjolmar tillhörande %s", name));
  }
  FillList();
  return TRUE;
}

// Closings are the sub-folders whose BIN folder holds the closing file; companies those with a readable company
// file. Rows keep the order the folders are found in, each showing and keeping its folder's whole name.
void CDeleteDlg::FillList() {
  list_->ResetContent();
  for (const CString& name : ListSubfolders(folder)) {
    // File names are appended directly to this path below, so it has to end with a backslash.
    const CString subfolder = CombineFolderPath(folder, name);
    // The row shows the folder's whole name, the one deleted: "2011.2" is not "2011".
    const CString& shown = name;
    if (mode == kModeClosing) {
      if (!IsWorkFolder(subfolder) && FileExists(subfolder + "BIN\\" + kClosingFileName))
        list_->AddStringWithText(shown, name);
      continue;
    }
    if (!FileExists(subfolder + kCompanyFileName)) continue;
    const CString company = ReadCompanyFile(subfolder);
    // A company "Alfa" in folder "A1" gives the row "Alfa\tA1" with "A1" as its data. An empty
    // name leaves the folder out.
    if (!company.IsEmpty()) list_->AddStringWithText(company + "\t" + shown, name);
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DELETE_DELETE), FALSE);
}

void CDeleteDlg::OnSelChange() {
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_DELETE_DELETE), list_->GetCurSel() >= 0);
}

// Only a standalone start or one granted write access deletes, and only when the closing may be changed.
bool CDeleteDlg::MayDelete() {
  if (!IsStandaloneStart() && GetCurrentCompanyData().writeAccess == 0) return false;
  CBokfData* document = GetBokfData();
  if (document && !document->BeginEdit(0)) return false;
  // OnOK also leads here, so the disabled button alone does not ensure a selection; with none,
  // GetCurSel is -1.
  return list_->GetCurSel() >= 0;
}

void CDeleteDlg::CloseOK() {
  if (!MayDelete()) return;
  CString name;
  list_->GetItemDataText(name, list_->GetCurSel());
  DeleteClosingOrCompany(CombineFolderPath(folder, name), mode == kModeClosing);
  // The list is read from disk again whatever became of the deletion, so a folder that is still
  // there keeps its row.
  FillList();
}
