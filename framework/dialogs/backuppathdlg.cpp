#include "framework/dialogs/backuppathdlg.h"

#include <array>

#include "framework/controls/appsupport.h"
#include "framework/dialogs/folderdialog.h"
#include "framework/filesystem/appprofile.h"
#include "framework/services/cdburner.h"
#include "framework/text/frameworkstrings.h"
#include "framework/filesystem/paths.h"
#include "framework/text/textres.h"
#include "framework/services/versioninfo.h"
#include "platform/base/drives.h"
#include "platform/base/privateprofile.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

IMPLEMENT_DYNAMIC(CPBackupPathDlg, CPDialog2)

BEGIN_MESSAGE_MAP(CPBackupPathDlg, CPDialog2)
  ON_COMMAND(CPBackupPathDlg::kBrowseButton, OnBrowse)
  ON_COMMAND(CPBackupPathDlg::kOkButton, OnOkButton)
END_MESSAGE_MAP()

namespace {

constexpr int kHelpButton = 57670;
constexpr int kCsidlCdBurnArea = 0x3B;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const std::array<DialogItemTemplate, 15> kItems = {{
    {"STATIC", "{b:Ange namn på säkerhetskopian}", -1, 7, 7, 214, 9, WS_VISIBLE, 0},
    {"EDIT", "", CPBackupPathDlg::kArchiveNameEdit, 7, 18, 214, 12, kEdit, 0},
    {"STATIC", "", -1, 7, 37, 214, 1, WS_VISIBLE | SS_ETCHEDHORZ, 0},
    {"STATIC", "{b:Välj var säkerhetskopian ska sparas}", -1, 7, 44, 214, 9, WS_VISIBLE, 0},
    {"STATIC", "#AREAX", CPBackupPathDlg::kBurnArea, 7, 55, 214, 24, WS_VISIBLE, 0},
    {"BUTTON", "Bränn säkerhetskopia till cd/dvd", CPBackupPathDlg::kBurnRadio, 12, 57, 200, 10, kRadio | WS_GROUP, 0},
    {"STATIC", "(Din dator saknar cd/dvd-brännare)", CPBackupPathDlg::kNoRecorderText, 24, 68, 190, 9, WS_VISIBLE, 0},
    {"BUTTON", "Säkerhetskopiera till:", CPBackupPathDlg::kFolderRadio, 12, 82, 200, 10, kRadio, 0},
    {"EDIT", "", CPBackupPathDlg::kFolderEdit, 24, 94, 140, 12, kEdit, 0},
    {"BUTTON", "&Bläddra ...", CPBackupPathDlg::kBrowseButton, 168, 93, 53, 14, kButton, 0},
    {"STATIC", "#AREAX", CPBackupPathDlg::kMailArea, 7, 110, 214, 14, WS_VISIBLE, 0},
    {"BUTTON", "Skicka säkerhetskopia med e-post", CPBackupPathDlg::kMailRadio, 12, 112, 200, 10, kRadio, 0},
    {"BUTTON", "OK", CPBackupPathDlg::kOkButton, 114, 134, 52, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {"BUTTON", "Avbryt", IDCANCEL, 169, 134, 52, 14, kButton, 0},
    {"BUTTON", "&Hjälp", kHelpButton, 7, 134, 52, 14, kButton, 0},
}};

const DialogTemplate kTemplate = {
    CPBackupPathDlg::kTemplateId,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0, 0, 0, 228, 155, "", "MS Sans Serif", 8, kItems,
};

const CDialogTemplateRegistration kRegistration("Fjolmar2012", kTemplate);

const int kChoicePairs[][2] = {{CPBackupPathDlg::kBurnRadio, CPBackupPathDlg::kChoiceBurn},
                               {CPBackupPathDlg::kFolderRadio, CPBackupPathDlg::kChoiceFolder},
                               {CPBackupPathDlg::kMailRadio, CPBackupPathDlg::kChoiceMail},
                               {-1, -1}};

CString SettingsSection() { return GetApplicationProfile().oldProductSection; }

}  // namespace

CPBackupPathDlg::CPBackupPathDlg(CWnd* parent) : CPDialog2(kTemplateId, parent) { m_choice = kChoiceBurn; }

INT_PTR CPBackupPathDlg::Run(const char* archiveName, const char* folder) {
  m_archiveName = archiveName;
  // The folder reads as the desktop shows it; the answer is its Windows path again.
  m_folder = PathAsUserKnowsIt(folder);
  return DoModal();
}

BOOL CPBackupPathDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  SetWindowText(LoadResString(titleId_ == -1 ? IDS_BACKUP_DIALOG_TITLE : UINT(titleId_)));
  CPDialogMarkup::ConvertMarkupControls(*this);
  ConnectControl(&m_archiveName, kArchiveNameEdit, 0x401, -1);
  ConnectControl(&m_folder, kFolderEdit, 0x401, -1);

  CPWinVersion version;
  version.Detect();
  const bool xpOrLater = version.IsXPOrLater();
  CPDialogMarkup::RecalcArea(*this, kBurnArea, xpOrLater ? 1 : 0);
  hasRecorder_ = xpOrLater && HasRecordableDrive();
  EnableControl(kBurnRadio, hasRecorder_);
  ShowControl(kNoRecorderText, !hasRecorder_);

  if (!hasRecorder_) m_choice = kChoiceFolder;
  int stored = ReadStoredChoice(m_choice);
  if (stored == kChoiceBurn && !hasRecorder_) stored = kChoiceFolder;
  m_choice = stored;
  ConnectRadioGroup(&m_choice, kChoicePairs);
  UpdateEnableStates();
  return TRUE;
}

int CPBackupPathDlg::ReadStoredChoice(int current) {
  CAppSupport* support = GetAppSupport();
  return support ? support->GetUserSettingInt(SettingsSection(), kBackupToKey, current) : current;
}

void CPBackupPathDlg::StoreChoice(int choice) {
  if (CAppSupport* support = GetAppSupport()) support->WriteUserSettingInt(SettingsSection(), kBackupToKey, choice);
}

BOOL CPBackupPathDlg::QueryControlEnable(int id, CInt** extra) {
  if (extra) *extra = nullptr;
  return id == kMailArea;
}

int CPBackupPathDlg::CurrentChoice() {
  for (const auto& pair : kChoicePairs)
    if (pair[0] != -1 && IsDlgButtonChecked(pair[0]) == BST_CHECKED) return pair[1];
  return m_choice;
}

CString CPBackupPathDlg::CurrentFolder() {
  CString text;
  GetDlgItemText(kFolderEdit, text);
  return text;
}

void CPBackupPathDlg::UpdateEnableStates() {
  if (!m_hWnd) return;
  const int choice = CurrentChoice();
  EnableControl(kOkButton, !(CurrentFolder().IsEmpty() && choice == kChoiceFolder));
  EnableControl(kFolderEdit, choice == kChoiceFolder);
}

LRESULT CPBackupPathDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  LRESULT result = CPDialog2::OnCtrlChanged(wParam, lParam);
  UpdateEnableStates();
  return result;
}

LRESULT CPBackupPathDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  LRESULT result = CPDialog2::OnCtrlCommitted(wParam, lParam);
  UpdateEnableStates();
  return result;
}

void CPBackupPathDlg::OnBrowse() {
  CFolderDialog dialog(UserTypedPathToWindows(CurrentFolder()), LoadResString(IDS_CHOOSE_BACKUP_FOLDER), this, 0);
  if (dialog.DoModal() == IDOK) m_folder = PathAsUserKnowsIt(dialog.GetFolder());
  UpdateEnableStates();
}

void CPBackupPathDlg::CloseOK() {
  CommitFocusedControl();
  m_choice = CurrentChoice();
  if (m_choice == kChoiceBurn) {
    CString staging;
    GetSpecialFolderPath(staging, kCsidlCdBurnArea);
    AddBackslash(staging);
    m_folder = staging;
  } else {
    m_folder = UserTypedPathToWindows(m_folder.GetString());
  }
  StoreChoice(m_choice);
  EndDialog(IDOK);
}

void CPBackupPathDlg::OnCancel() {
  m_folder = "";
  CPDialog2::OnCancel();
}
