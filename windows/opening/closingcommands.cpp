#include "windows/opening/closingcommands.h"

#include "closing/document/data/basebokfdata.h"
#include "closing/document/file/bokfdata.h"
#include "closing/document/folders/closingdelete.h"
#include "closing/document/folders/closinglist.h"
#include "closing/document/folders/closingopen.h"
#include "closing/report/model/closingreport.h"
#include "closing/settings/companyfiles.h"
#include "closing/settings/settings.h"
#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/filesystem/fileops.h"
#include "framework/filesystem/paths.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/dialogview.h"
#include "framework/shell/navigatedlg.h"
#include "framework/commands/framecommands.h"
#include "framework/values/format.h"
#include "platform/appfw/wnd.h"
#include "platform/base/drives.h"
#include "windows/backups/backup.h"
#include "windows/backups/backupdlg.h"
#include "windows/backups/deletedlg.h"
#include "windows/opening/opendlg.h"
#include "windows/opening/selectcompanytypedlg.h"
#include "windows/opening/welcomedlg.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/pageviews.h"
#include "windows/startguide/newclosing.h"

namespace {

CWnd* g_commandsWindow = nullptr;

CAnnualReportDeletion& ReportDeletion() {
  static CAnnualReportDeletion deletion;
  return deletion;
}

bool CloseClosingWindowsOf(CWnd* window) {
  auto* frame = dynamic_cast<CAppMainFrame*>(window);
  // The information page stays: it is the one window a closed closing leaves. The pages going one by one bring
  // others to the front, which must not move the tree's mark: it names the page the open shows again.
  const CKeepTreeMark keep;
  return !frame || frame->CloseChildFrames(GetPageViewTable().GetView(kViewTidvy)) != FALSE;
}

// A saved closing is no longer modified: a later save (the open's, the autosave's) has nothing to write again.
bool SaveClosing() {
  CBokfData* document = GetBokfData();
  if (!document || !document->IsClosingLoaded() || !document->IsModified()) return true;
  if (!document->Save()) return false;
  document->SetModified(false);
  return true;
}

bool CloseAndSave() {
  const CClosingOpenHooks& hooks = GetClosingOpenHooks();
  if (hooks.closeWindows && !hooks.closeWindows()) return false;
  return SaveClosing();
}

CString DataFolder() { return GetStartParameterData().dataFolder.GetString(); }

void RefreshTitle(CWnd* parent) {
  if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) frame->OnUpdateFrameTitle(TRUE);
}

void PostCommand(CWnd* parent, unsigned command) {
  if (parent && parent->m_hWnd) parent->PostMessage(WM_COMMAND, command);
}

void OpenStandalone(CWnd* parent) {
  CNVAppData& company = GetCurrentCompanyData();
  const CString remembered = company.dataFolder.GetString();
  company.dataFolder = DataFolder();
  CFOpenDlg dialog(parent);
  dialog.dataFolder = DataFolder();
  dialog.signature = company.signature.GetString();
  const int result = int(dialog.DoModal());
  if (result == IDOK) {
    GetStartParameterData().dataFolder = GetDataFolderSetting();
    BeginOpenClosing(dialog.dataFolder, dialog.companyFolder, dialog.signature.GetString(),
                     dialog.companyFolderName);
    return;
  }
  if (result == IDC_OPEN_NEW) {
    company.signature = dialog.signature.GetString();
    GetStartParameterData().signature = dialog.signature.GetString();
    GetStartParameterData().dataFolder = GetDataFolderSetting();
    PostCommand(parent, kCmdNewClosing);
    return;
  }
  company.dataFolder = remembered;
}

void OpenForClientHandler(CWnd* parent) {
  COpenDlg dialog(parent);
  dialog.companyFolder = GetCurrentCompanyData().dataFolder.GetString();
  dialog.companyName = GetStartParameterData().companyName.GetString();
  const int result = int(dialog.DoModal());
  if (result == IDOK) {
    COpenRequest request;
    request.folder = dialog.companyFolder;
    request.interactive = true;
    request.companyFolder = GetCurrentCompanyData().dataFolder.GetString();
    request.allowRecovery = true;
    DoFileOpen(request);
  } else if (result == IDC_OPEN_NEW) {
    PostCommand(parent, kCmdNewClosing);
  } else {
    NavigateToPage(kPageMinSida, true);
  }
}

void OpenLastClosing() {
  GetStartParameterData().dataFolder = GetDataFolderSetting();
  CString company, closing;
  GetLastOpened(company, closing);
  const CString companyPath = CombineFolderPath(DataFolder(), company);
  BeginOpenClosing(CombineFolderPath(companyPath, closing), companyPath,
                   GetCurrentCompanyData().signature.GetString(), company);
}

// The dialog lists the folder; in a standalone start the company data's folder is the data folder meanwhile and
// comes back when the user closes the dialog without a deletion.
void RunDeletion(CWnd* parent, int mode) {
  CNVAppData& company = GetCurrentCompanyData();
  CDeleteDlg dialog;
  dialog.mode = mode;
  dialog.companyName = company.companyName.GetString();
  const CString remembered = company.dataFolder.GetString();
  if (IsStandaloneStart()) {
    CString lastCompany, lastClosing;
    GetLastOpened(lastCompany, lastClosing);
    company.dataFolder = DataFolder();
    dialog.folder = mode == CDeleteDlg::kModeCompany ? DataFolder() : CombineFolderPath(DataFolder(), lastCompany);
    if (mode != CDeleteDlg::kModeCompany) dialog.companyName = ReadCompanyFile(dialog.folder);
  } else {
    dialog.folder = remembered;
  }
  dialog.DoModal();
  // A deletion empties the closing document, which puts the data folder back itself; without one the company data's
  // folder is what it was.
  if (IsStandaloneStart() && GetBokfData()->IsClosingLoaded()) company.dataFolder = remembered;
  RefreshTitle(parent);
}

// The company folder a closing folder lies in, with its trailing backslash.
CString CompanyFolderOfClosing(CString closingFolder) {
  closingFolder.TrimRight('\\');
  return closingFolder.Left(closingFolder.ReverseFind('\\') + 1);
}

// The closing the backup closed opens again from its own folder, however it was opened (the welcome link, the
// open dialog, the command line).
void ReopenAfterBackup(const CString& closingFolder, const CString& signature) {
  if (closingFolder.IsEmpty()) return;
  BeginOpenClosing(closingFolder, CompanyFolderOfClosing(closingFolder), signature, "");
}

// A company whose keyword file names no type yet is asked for it, and the file is written with the answer.
void AskMissingCompanyType(const CString& companyFolder) {
  const CString type = ReadCompanyType(companyFolder);
  if (!type.IsEmpty() && type != "0") return;
  CSelectCompanyTypeDlg dialog(false, g_commandsWindow);
  dialog.orgNumber = LastFolderName(companyFolder);
  dialog.companyName = ReadCompanyFile(companyFolder);
  dialog.DoModal();
}

// A standalone start takes the company's type from its keyword file, asked first when it names none: the field
// codes, the statements' result rows and the forms follow the type.
void TakeCompanyType(const CString& companyFolder, bool opened) {
  if (opened) AskMissingCompanyType(companyFolder);
  GetCurrentCompanyData().customerType = CInt(atoi(ReadCompanyType(companyFolder)));
}

// The new-closing guide leaves through the open dialog, or back into the closing it closed, and asks a company's type with the type dialog's guide
// page.
CNewClosingHooks NewClosingHooks() {
  CNewClosingHooks hooks;
  hooks.closeAndSave = &CloseSaveAndClearClosing;
  hooks.showOpenDialog = [] { OnFileOpen(g_commandsWindow); };
  hooks.reopenClosed = [](const CString& closingFolder) {
    BeginOpenClosing(closingFolder, CompanyFolderOfClosing(closingFolder),
                     GetCurrentCompanyData().signature.GetString(), "");
    RefreshNavigation();
    return GetBokfData()->IsClosingLoaded();
  };
  hooks.askCompanyType = [](const CString& orgNo, const CString& companyName) {
    CSelectCompanyTypeDlg dialog(true, g_commandsWindow);
    dialog.orgNumber = orgNo;
    dialog.companyName = companyName;
    return dialog.DoModal() == IDOK ? int(dialog.companyType) : 0;
  };
  hooks.refreshTitle = [] { RefreshTitle(g_commandsWindow); };
  return hooks;
}

}  // namespace

bool CloseSaveAndClearClosing() {
  if (!CloseAndSave()) return false;
  if (CBokfData* document = GetBokfData()) document->Clear();
  return true;
}

void InstallClosingCommands(CWnd* mainWindow) {
  g_commandsWindow = mainWindow;
  CClosingOpenHooks hooks;
  hooks.closeWindows = [] { return CloseClosingWindowsOf(g_commandsWindow); };
  hooks.saveAll = &SaveClosing;
  hooks.backupBeforeConvert = [](const CString& name) { return CBackup(0).DoBackupBeforeConvert(name); };
  // The commands that open a closing have closed its pages: the page the tree keeps marked is shown again, so that
  // the page and the mark agree. A page that still shows (the information page) is left as it is.
  hooks.refreshNavigation = [] {
    CStayOnPage back;
    RefreshNavigation();
    const CDialogView* active = GetActiveDialogView();
    if (active && active->HasPage() && active->GetPath().ids == GetRememberedPath(0).ids) back.Forget();
  };
  SetClosingOpenHooks(std::move(hooks));
  // A restored closing is marked with the layout it now lives in; a restored file that is no closing is said.
  SetRestoredClosingReader(&SetClosingStartModeMark);
  SetNewClosingHooks(NewClosingHooks());
  // A lock taken back while editing (the closing's question "Vill du låsa upp") shows in the caption at once.
  SetLockTitleRefresher([] { RefreshTitle(g_commandsWindow); });
}

void RemoveClosingCommands() {
  g_commandsWindow = nullptr;
  SetLockTitleRefresher(nullptr);
  SetClosingOpenHooks(CClosingOpenHooks());
  SetRestoredClosingReader(nullptr);
  SetNewClosingHooks(CNewClosingHooks());
}

void BeginOpenClosing(const CString& closingFolder, const CString& companyFolder, const CString& signature,
                      const CString& companyFolderName) {
  COpenRequest request;
  request.folder = closingFolder;
  request.interactive = true;
  request.companyName = companyFolderName;
  request.companyFolder = companyFolder;
  request.allowRecovery = true;
  const bool opened = DoFileOpen(request);
  CNVAppData& company = GetCurrentCompanyData();
  company.signature = signature;
  if (IsStandaloneStart()) {
    GetStartParameterData().signature = signature;
    TakeCompanyType(companyFolder, opened);
  }
  if (!opened || !IsStandaloneStart()) return;
  // The choice is remembered at once: a later crash still knows which closing was opened last.
  const CString closing = LastFolderName(closingFolder);
  const CString companyName = companyFolderName.IsEmpty() ? LastFolderName(companyFolder) : companyFolderName;
  SetLastOpened(companyName, closing);
  SetRecentClosing(companyName, closing);
}

void OnFileOpen(CWnd* parent) {
  if (!CloseAndSave()) return;
  if (IsStandaloneStart())
    OpenStandalone(parent);
  else
    OpenForClientHandler(parent);
  RefreshTitle(parent);
}

void OnWelcome(CWnd* parent) {
  CWelcomeDlg dialog(parent);
  switch (int(dialog.DoModal())) {
    case IDC_WELCOME_NEW:
      PostCommand(parent, kCmdNewClosing);
      break;
    case IDC_WELCOME_OPEN:
      OnFileOpen(parent);
      break;
    case IDC_WELCOME_RECEIVE:
      PostCommand(parent, kCmdReceiveClosing);
      break;
    case IDC_WELCOME_RESTORE:
      OnRestoreBackup(parent);
      break;
    case IDC_WELCOME_LAST:
      OpenLastClosing();
      RefreshTitle(parent);
      break;
    default:
      break;
  }
}

void OnDeleteClosing(CWnd* parent) {
  if (!CloseAndSave()) return;
  RunDeletion(parent, CDeleteDlg::kModeClosing);
}

void OnDeleteCompany(CWnd* parent) {
  if (!CanDeleteCompany() || !CloseAndSave()) return;
  RunDeletion(parent, CDeleteDlg::kModeCompany);
}

bool CanDeleteCompany() { return IsStandaloneStart(); }

void SetAnnualReportDeletion(CAnnualReportDeletion deletion) { ReportDeletion() = std::move(deletion); }

bool CanDeleteAnnualReport() {
  const CAnnualReportDeletion& deletion = ReportDeletion();
  return deletion.deleteReport && IsClosingReportLoaded();
}

void OnDeleteAnnualReport(CWnd*) {
  if (!CanDeleteAnnualReport()) return;
  const CAnnualReportDeletion& deletion = ReportDeletion();
  CString question = "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?";
  CString path;
  if (deletion.stoppedElectronicK2Filing && deletion.stoppedElectronicK2Filing()) {
    const CString folder = GetDataParentFolder() + "Dokument\\";
    CreateFolderPath(folder);
    CBokfData* document = GetBokfData();
    // The organisation number is the closing's free text: only what a file name may hold of it is taken.
    path = folder + Format("Årsredovisning %s %D Elektronisk inlämning.rtf",
                           FileNameCharsOf(document->GetOrgNumberText()), document->fiscalYearEnd);
    question += Format("\n\nProgrammet sparar automatiskt Årsredovisningen som en rtf-fil på sökvägen '%s'", PathAsUserKnowsIt(path));
  }
  if (PMessageBoxQuestion(question, "OK;Avbryt", 2, 2) != 1) return;
  deletion.deleteReport(path);
}

void OnBackup(CWnd* parent) {
  const CString signature = GetCurrentCompanyData().signature.GetString();
  const CString closingFolder = GetCurrentCompanyData().dataFolder.GetString();
  const bool wasLoaded = GetBokfData()->IsClosingLoaded();
  CBackup backup(0);
  if (!CloseSaveAndClearClosing()) return;
  backup.Run(false);
  if (!CloseSaveAndClearClosing()) return;
  if (wasLoaded && IsStandaloneStart()) ReopenAfterBackup(closingFolder, signature);
  RefreshNavigation();
  // The closing opened again, or none: the caption names what is open now.
  RefreshTitle(parent);
}

void OnRestoreBackup(CWnd* parent) {
  const CString signature = GetCurrentCompanyData().signature.GetString();
  const CString closingFolder = GetCurrentCompanyData().dataFolder.GetString();
  const bool wasLoaded = GetBokfData()->IsClosingLoaded();
  CBackup backup(1);
  if (!CloseSaveAndClearClosing()) return;
  // The closing is closed before the question: the caption names it no longer, as the menus and the tree do not.
  RefreshNavigation();
  RefreshTitle(parent);
  const int answer = PMessageBoxQuestion(
      "Ska alla företag/fjolmar från säkerhetskopian återställas eller ska fjolmar kunna väljas bort under "
      "uppackning?",
      "Alla företag/fjolmar;Välja fjolmar;Avbryt", 1, 3);
  if (answer == 1 || answer == 2) {
    backup.Run(answer == 1);
    return;
  }
  // A cancelled restore changes nothing: the closing closed for it opens again.
  if (!wasLoaded) return;
  BeginOpenClosing(closingFolder, CompanyFolderOfClosing(closingFolder), signature, "");
  RefreshNavigation();
  RefreshTitle(parent);
}

void RegisterOpeningCommands(CFrameCommandTable& table) {
  static constexpr CFrameWindowCommand kCommands[] = {
      {kCmdFileOpen, kRuleAlways, &OnFileOpen},
      {kCmdWelcome, kRuleAlways, &OnWelcome},
      {kCmdDeleteClosing, kRuleAlways, &OnDeleteClosing},
      {kCmdDeleteAnnualReport, kRuleAnnualReport, &OnDeleteAnnualReport},
      {kCmdDeleteCompany, kRuleStandalone, &OnDeleteCompany},
      {kCmdBackup, kRuleAlways, &OnBackup},
      {kCmdRestoreBackup, kRuleAlways, &OnRestoreBackup},
  };
  table.Add(kCommands);
}

bool OpenClosingFromCommandLine(const CString& given) {
  CString folder = given;
  folder.Trim();
  if (folder.GetLength() >= 2 && folder[0] == '"' && folder[folder.GetLength() - 1] == '"')
    folder = folder.Mid(1, folder.GetLength() - 2);
  // A host path (the usual form on this system's command line) becomes the Windows path of its drive.
  folder = CommandLinePathToWindows(folder);
  AddBackslash(folder);
  if (!PathExists(folder) || !HasClosingDataInBin(folder)) {
    PMessageBoxWarning(Format("Det finns inget fjolmar i mappen '%s'.", PathAsUserKnowsIt(folder)), "OK");
    return false;
  }
  // The folder above the closing is its company's: its name names the copy taken before a conversion.
  COpenRequest request;
  request.folder = folder;
  request.interactive = true;
  request.companyFolder = GetParentFolder(folder);
  request.companyName = LastFolderName(request.companyFolder);
  request.allowRecovery = true;
  const bool opened = DoFileOpen(request);
  if (IsStandaloneStart()) TakeCompanyType(request.companyFolder, opened);
  return opened;
}
