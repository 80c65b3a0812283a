#include "windows/backups/backupdlg.h"

#include "closing/settings/companyfiles.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/lists/plist.h"
#include "framework/text/strutil.h"
#include "framework/values/format.h"
#include "framework/values/tokens.h"
#include "platform/base/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kListStyle = kTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                             LBS_SORT | LBS_MULTIPLESEL;

const DialogItemTemplate kItems[] = {
    {WC_STATIC, "", IDC_BACKUP_TEXT, 7, 7, 215, 18, WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS},
    {WC_BUTTON, "", IDC_BACKUP_GROUP, 7, 28, 215, 192, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "&Företag att säkerhetskopiera", -1, 14, 40, 200, 8, WS_VISIBLE | SS_LEFT},
    {WC_LISTBOX, "", IDC_BACKUP_COMPANY_LIST, 14, 51, 201, 162, kListStyle},
    {WC_BUTTON, "Markera", -1, 7, 224, 215, 32, WS_VISIBLE | BS_GROUPBOX},
    {WC_BUTTON, "&Alla", IDC_BACKUP_MARK_ALL, 14, 236, 60, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Avm.a&lla", IDC_BACKUP_UNMARK_ALL, 80, 236, 60, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "Aktuellt f&öretag", IDC_BACKUP_CURRENT, 146, 236, 68, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&OK", IDC_BACKUP_OK, 7, 262, 60, 14, kTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 73, 262, 60, 14, kTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_BACKUP_HELP, 162, 262, 60, 14, kTab | BS_PUSHBUTTON},
};
const DialogTemplate kTemplate{int(IDD_BACKUP_COMPANIES), kDialogStyle, 0, 0, 0, 229, 283, "Säkerhetskopiering",
                               "MS Sans Serif", 8, kItems, nullptr};
const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

struct CLastOpened {
  bool read = false;
  CString company;
  CString closing;
};
CLastOpened lastOpened;

CString JoinTabs(const std::vector<CString>& texts) {
  CString joined;
  for (size_t i = 0; i < texts.size(); ++i) joined += (i ? "\t" : "") + texts[i];
  return joined;
}

}  // namespace

IMPLEMENT_DYNAMIC(CBackupDlg, CBaseDialog)

BEGIN_MESSAGE_MAP(CBackupDlg, CBaseDialog)
  ON_COMMAND(IDC_BACKUP_OK, CloseOK)
  ON_COMMAND(IDC_BACKUP_MARK_ALL, OnMarkAll)
  ON_COMMAND(IDC_BACKUP_UNMARK_ALL, OnUnmarkAll)
  ON_COMMAND(IDC_BACKUP_CURRENT, OnCurrentCompany)
  ON_COMMAND(IDC_BACKUP_HELP, OnHelp)
  ON_LBN_SELCHANGE(IDC_BACKUP_COMPANY_LIST, OnSelChange)
END_MESSAGE_MAP()

CBackupDlg::CBackupDlg(CWnd* parent) : CBaseDialog(IDD_BACKUP_COMPANIES, parent) {}

CBackupDlg::~CBackupDlg() = default;

BOOL CBackupDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (backupMode) {
    SetWindowText("Säkerhetskopiering");
    SetDlgItemText(IDC_BACKUP_GROUP, "Kopiera");
    SetDlgItemText(IDC_BACKUP_TEXT, Format("Säkerhetskopiering av databasen\n%s", PathAsUserKnowsIt(GetDataParentFolder())));
  }
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_BACKUP_CURRENT), SW_HIDE);
  companyList_ = std::make_unique<CPList>();
  companyList_->Attach(this, IDC_BACKUP_COMPANY_LIST, 0);
  // The companies of the data folder that a backup takes (the start parameters' data folder).
  const CCompanyScan scan = ScanCompanies(GetStartParameterData().dataFolder.GetString());
  for (size_t i = 0; i < scan.display.size(); ++i) companyList_->AddStringWithNumber(scan.display[i], int(i));
  folderNames = JoinTabs(scan.folders);
  companyNames = JoinTabs(scan.names);
  OnCurrentCompany();
  return TRUE;
}

int CBackupDlg::FolderIndexOfItem(int item) {
  CString key;
  companyList_->GetItemDataText(key, item);
  return key.IsEmpty() ? -1 : atoi(key);
}

// Marks the company opened last, found by its folder name, and nothing else.
void CBackupDlg::OnCurrentCompany() {
  CString company, closing;
  GetLastOpened(company, closing);
  const int index = company.IsEmpty() ? -1 : FindToken(folderNames, company, '\t', false);
  for (int item = 0; item < companyList_->GetCount(); ++item)
    companyList_->CListBox::SetSel(item, index >= 0 && FolderIndexOfItem(item) == index);
  UpdateOkButton();
}

void CBackupDlg::MarkAll(bool mark) {
  for (int item = 0; item < companyList_->GetCount(); ++item) companyList_->CListBox::SetSel(item, mark);
  UpdateOkButton();
}

void CBackupDlg::UpdateOkButton() {
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_BACKUP_OK), companyList_ && companyList_->GetSelCount() > 0);
}

LRESULT CBackupDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = CBaseDialog::OnCtrlChanged(wParam, lParam);
  UpdateOkButton();
  return answer;
}

void CBackupDlg::CloseOK() {
  result.Empty();
  const int count = companyList_->GetCount();
  if (companyList_->GetSelCount() < count) {
    std::vector<CString> marked;
    for (int item = 0; item < count; ++item)
      if (companyList_->CListBox::GetSel(item) > 0)
        marked.push_back(GetToken(folderNames, FolderIndexOfItem(item), '\t'));
    result = JoinTabs(marked);
  }
  EndDialogChecked(IDOK);
}

void GetLastOpened(CString& company, CString& closing) {
  if (!lastOpened.read && IsStandaloneStart()) GetRecentClosing(lastOpened.company, lastOpened.closing);
  lastOpened.read = true;
  company = lastOpened.company;
  closing = lastOpened.closing;
}

void SetLastOpened(const char* company, const char* closing) {
  lastOpened.read = true;
  lastOpened.company = company ? company : "";
  lastOpened.closing = closing ? closing : "";
}
