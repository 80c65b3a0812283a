// The main window's message map and the commands it does itself: the pages, the account windows, the last used
// form, the navigation pane, "Min sida", the settings, the About box and the help and support commands.

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/services/shellhelpers.h"
#include "framework/shell/app.h"
#include "framework/shell/navigatebar.h"
#include "framework/text/textres.h"
#include "framework/values/date.h"
#include "framework/values/format.h"
#include "platform/base/drives.h"
#include "platform/base/fileapi.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "windows/accounts/dialogs/accountcommands.h"
#include "windows/accounts/pages/kontostellningdlg.h"
#include "windows/dialogs/aboutdlg.h"
#include "windows/forms/appendices/trackkontodlg.h"
#include "windows/forms/window/appendixprint.h"
#include "windows/mainframe/autosave.h"
#include "windows/mainframe/blkverdehelpdlg.h"
#include "windows/mainframe/mainframe.h"
#include "windows/mainframe/mainframeresources.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/settings/appsetup.h"

namespace {

// One row ties a menu or key command to the page it opens. Several commands may share a page, as
// 33104 and 32852 both open 11004, but a command has one row only, since OnNavigate stops at the
// first match.
struct PageCommand {
  UINT id;
  int pageId;
};

// The pages the "Arbeta med" commands and their keys show.
constexpr PageCommand kPageCommands[] = {
    {32803, 10000}, {33146, 11000}, {33101, 11001}, {33102, 11002}, {33013, 11002}, {33103, 11003},
    {33104, 11004}, {32852, 11004}, {33105, 11005}, {33145, 12000}, {33109, 12001}, {33110, 12002},
    {33122, 12003}, {33111, 12004}, {33054, 12004}, {33113, 12006}, {33147, 13000}, {33114, 13001},
    {33115, 13002}, {33158, 13003}, {33144, 14000}, {33116, 14001}, {33117, 14002}, {33119, 14003},
    {33118, 10000}, {33120, 10000}, {33121, 10000},
};

constexpr UINT kAppExit = 57665;  // "Avsluta"
// These repeat page ids that kPageCommands also holds, for 33117 and 33119. The handlers below
// need them by name because they do more than show the page.
constexpr int kClosingCheckPage = 14002, kLockPage = 14003;
constexpr UINT kNavShortShow = 2;
// ShellExecute reports success by a value above 32; values up to and including 32 are error codes.
constexpr int kShellSucceededAbove = 32;
constexpr char kSupportTool[] = "support32.exe";
constexpr char kSupportToolMissing[] = "Hittar ej filen support32.exe.";
constexpr char kFarAddress[] = "https://www.far.se/";
constexpr char kSrfAddress[] = "https://www.srfkonsult.se/";
constexpr char kSupportPath[] = "support/zunk";

// The closing object can exist without a closing being loaded in it, so both are tested, the
// pointer first.
bool ClosingLoaded() {
  const CBokfData* closing = GetBokfData();
  return closing && closing->IsClosingLoaded();
}

}  // namespace

// The page of the income statement: the function-divided one for kind 1, the ordinary one for kinds 0 and 2.
int IncomeStatementPage(int kind) {
  if (kind == 1) return kPageIncomeBasic;
  if (kind == 0 || kind == 2) return kPageIncomeTemplate;
  // 0 stands for "no page", which OnIncomeStatement tests before it navigates.
  return 0;
}

// The page commands use ON_COMMAND_RANGE even for a single id, because that form passes the id on
// to OnNavigate. Each id within these ranges has a row in kPageCommands; a new page command needs
// both the range and the row. 33106 stays outside them since its page depends on the closing.
BEGIN_MESSAGE_MAP(CMainFrame, CAppMainFrame)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_MESSAGE(PWM_VIEWS_REFRESHED, OnViewsRefreshed)
  ON_COMMAND_RANGE(32803, 32803, OnNavigate)
  ON_COMMAND_RANGE(32852, 32852, OnNavigate)
  ON_COMMAND_RANGE(33013, 33013, OnNavigate)
  ON_COMMAND_RANGE(33054, 33054, OnNavigate)
  ON_COMMAND_RANGE(33101, 33105, OnNavigate)
  ON_COMMAND_RANGE(33109, 33111, OnNavigate)
  ON_COMMAND_RANGE(33113, 33122, OnNavigate)
  ON_COMMAND_RANGE(33144, 33147, OnNavigate)
  ON_COMMAND_RANGE(33158, 33158, OnNavigate)
  ON_COMMAND(33106, OnIncomeStatement)
  ON_COMMAND(33136, OnIncomeStatement)
  ON_COMMAND(33137, OnIncomeStatement)
  ON_COMMAND(33018, OnShowAccount)
  ON_COMMAND(32867, OnResultWindow)
  ON_COMMAND(45001, OnSelectAccount)
  ON_COMMAND(33032, OnCreateAccount)
  ON_COMMAND(33091, OnPrintAppendix)
  ON_COMMAND(32896, OnLastUsedForm)
  ON_COMMAND(32883, OnActionsDropDown)
  ON_COMMAND(33046, OnClosingCheck)
  ON_COMMAND(33043, OnLockPage)
  ON_COMMAND(33143, OnFocusNavigator)
  ON_COMMAND(33098, OnToggleNavigator)
  ON_COMMAND(33094, OnMyPage)
  ON_COMMAND(33159, OnFarReport)
  ON_COMMAND(33160, OnSrfReport)
  ON_COMMAND(33001, OnCloseChild)
  ON_COMMAND(kAppExit, OnAppClose)
  ON_COMMAND(33057, OnProgramSettings)
  ON_COMMAND(57664, OnAppAbout)
  ON_COMMAND(33149, OnHandbook)
  ON_COMMAND(40821, OnSupportTemplate)
  ON_COMMAND(40779, OnSupportWeb)
  ON_COMMAND(40775, OnReleaseNotes)
  ON_COMMAND(33055, OnWorkflowHelp)
  ON_COMMAND(33161, OnClosingChecklist)
  ON_COMMAND(32853, OnMappingTable)
  ON_COMMAND(33064, OnValueHelp)
  ON_UPDATE_COMMAND_UI(33098, OnUpdateNavigatorCheck)
  ON_UPDATE_COMMAND_UI(32896, OnUpdateLastUsedForm)
END_MESSAGE_MAP()

void CMainFrame::OnNavigate(UINT id) {
  // Looks the id up from the top: 33145 gives page 12000, for example. An id without a row falls
  // through and nothing happens.
  for (const PageCommand& command : kPageCommands)
    if (command.id == id) {
      NavigateToPage(command.pageId, true);
      return;
    }
}

void CMainFrame::OnIncomeStatement() {
  const CBokfData* closing = GetBokfData();
  if (!closing) return;
  // The page is chosen when the command runs, so a changed kind takes effect at the next call.
  // Kind 2 opens kPageIncomeTemplate; a kind outside 0 to 2 gives page 0 and the window stays as
  // it is.
  if (const int page = IncomeStatementPage(int(closing->incomeStatementKind)); page != 0) NavigateToPage(page, true);
}

void CMainFrame::OnShowAccount() {
  if (ClosingLoaded()) OpenAccountTracker(true);
}

void CMainFrame::OnResultWindow() {
  if (ClosingLoaded()) OpenResultWindow();
}

void CMainFrame::OnSelectAccount() { OnSelectAccountCommand(*this); }
void CMainFrame::OnCreateAccount() { OnCreateAccountCommand(*this); }
void CMainFrame::OnPrintAppendix() { PrintActiveAppendix(*this); }

// The first entry of the recently used forms, when that form still exists; a stale entry is dropped, so that the
// button is disabled afterwards.
bool LastUsedForm(CBokfData& closing, int& type, int& index) {
  // The count is tested before entry 0 is read. The outputs can be filled even when the result is
  // false, so a caller may use type and index only after true.
  if (closing.GetRecentFormCount() == 0) return false;
  closing.GetRecentForm(0, type, index);
  // An entry with -1 in either part names no form; it is refused without being removed.
  if (type == -1 || index == -1) return false;
  if (closing.GetForm(type, index)) return true;
  // One call removes at most one entry. If the next entry is good, it is the next call that finds
  // it.
  closing.RemoveRecentForm(type, index);
  return false;
}

void CMainFrame::OnLastUsedForm() {
  CBokfData* closing = GetBokfData();
  int type = -1, index = -1;
  // The test for a loaded closing comes before LastUsedForm, because that function may change the
  // list of recent forms.
  if (closing && closing->IsClosingLoaded() && LastUsedForm(*closing, type, index)) closing->OpenForm(type, index);
}

// Makes the same tests as LastUsedForm but without removing a stale entry, so updating the button
// never alters the closing.
void CMainFrame::OnUpdateLastUsedForm(CCmdUI* ui) {
  CBokfData* closing = GetBokfData();
  int type = -1, index = -1;
  // The comma expression lets the reading of entry 0 sit inside the chain: it runs only when the
  // list has an entry, and its "true" lets the tests of the values it filled in follow.
  const bool exists = closing && closing->GetRecentFormCount() > 0 && (closing->GetRecentForm(0, type, index), true) &&
                      type != -1 && index != -1 && closing->GetForm(type, index);
  // The general state is read first and its lastFormExists then replaced by the result above, so
  // that the command table's rule for 32896 decides with this value. The table must hold a row for
  // 32896, as the pointer is used directly.
  CCommandState state = ReadCommandState();
  state.lastFormExists = exists;
  ui->Enable(RuleHolds(FindMainFrameCommand(32896)->rule, state));
  ui->SetCheck(state.formViewActive ? 1 : 0);
}

// The actions' drop-down lists the two action pages under the tool bar.
void CMainFrame::OnActionsDropDown() {
  const HMENU menu = LoadMenu(GetResourceModule(), IDR_ACTIONS_MENU);
  if (!menu) return;
  POINT at{};
  GetCursorPos(&at);
  // TrackPopupMenu needs a popup, not a menu bar, hence submenu 0 of the template. Without
  // TPM_RETURNCMD the choice comes back to this window as an ordinary command, so 33054 goes
  // through OnNavigate to page 12004.
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
  // Destroying the loaded menu frees its submenu too.
  DestroyMenu(menu);
}

// The check runs again only when the page already showed it: opening the page runs it once by itself.
void CMainFrame::OnClosingCheck() {
  // This has to be read before navigating: afterwards the page is showing in either case, and a
  // newly opened page would have its check run twice.
  const bool shown = ClosingCheckShown();
  NavigateToPage(kClosingCheckPage, true);
  if (shown) RerunClosingCheck();
}

void CMainFrame::OnMappingTable() { OpenMappingDialog(-1); }

void CMainFrame::OnValueHelp() { RunValueHelp(this); }

void CMainFrame::OnLockPage() {
  NavigateToPage(kLockPage, true);
  // The title carries the closing's lock text, so it is built anew after the page has been opened.
  RefreshFrameTitle();
}

void CMainFrame::OnFocusNavigator() {
  CNavigateBar* bar = GetNavigateBar();
  if (!bar) return;
  // The flag goes in before UpdateVisibility, which can then act on it; the focus is moved last,
  // when the bar has been brought up and painted.
  bar->SetStateFlags(kNavShortShow);
  bar->UpdateVisibility();
  bar->UpdateWindow();
  bar->SetFocus();
}

void CMainFrame::OnToggleNavigator() { UpdateNavigatorState(!IsNavigatorShown()); }

void CMainFrame::OnUpdateNavigatorCheck(CCmdUI* ui) {
  // The item can be chosen only while a page view is active, but its check mark follows the pane
  // itself, also when the item is grey.
  ui->Enable(ReadCommandState().pageViewActive);
  ui->SetCheck(IsNavigatorShown() ? 1 : 0);
}

void CMainFrame::OnMyPage() {
  // Today's date is stored before the page opens, with a four-digit year and "-" between the
  // parts. Without an application object only the navigation is done.
  if (CApp* app = GetShellApp()) app->WriteProfileString(app->GetProfileSection(), "LastTidvyDate", CPDate::Today().GetTextFullYear('-'));
  NavigateToPage(kPageMinSida, true);
}

void CMainFrame::OnFarReport() { OpenUrl(kFarAddress); }
void CMainFrame::OnSrfReport() { OpenUrl(kSrfAddress); }

void CMainFrame::OnCloseChild() {
  // A failed or refused save leaves the window open. With no child window, the command amounts to
  // a save.
  if (!SaveAll()) return;
  if (CMDIChildWnd* child = MDIGetActive()) ::SendMessage(m_hWndMDIClient, WM_MDIDESTROY, WPARAM(child->m_hWnd), 0);
}

void CMainFrame::OnProgramSettings() {
  // A negative value means that no interval has been set, and the dialog then starts from the
  // default; 0 is passed on as it is. The dialog works on a local copy, so cancelling leaves the
  // member and the timer untouched.
  int minutes = autosaveMinutes_ < 0 ? kDefaultAutoSaveMinutes : autosaveMinutes_;
  if (!ShowOptionsDialog(this, minutes)) return;
  autosaveMinutes_ = minutes;
  // False keeps the minutes just chosen instead of reading them from the ini file again.
  SetAutoSaveTimer(false);
}

void CMainFrame::OnAppAbout() { ShowAboutDialog(this); }

void CMainFrame::OnHandbook() {
  CApp* app = GetShellApp();
  if (!app) return;
  SafeShellExecute(nullptr, "open", app->GetSharedFolder() + "handbok.pdf", "", nullptr, SW_SHOWNORMAL);
}

void CMainFrame::OnSupportTemplate() {
  if (SafeShellExecute(nullptr, "open", kSupportTool, "", nullptr, SW_SHOWNORMAL) <= kShellSucceededAbove)
    PMessageBoxWarning(kSupportToolMissing, "OK");
}

// kSupportPath has no leading slash, so the joined address relies on the resource text ending with
// one.
void CMainFrame::OnSupportWeb() { OpenUrl(LoadResString(IDS_HOME_PAGE_ADDRESS) + kSupportPath); }

void CMainFrame::OnReleaseNotes() {
  CApp* app = GetShellApp();
  if (!app) return;
  const CString path = app->GetProgramFolder() + "Versionsnyheter.PDF";
  // The messages name the file as the user finds it on this computer, not by the drive letter the program uses.
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    // A missing file is told apart from one that exists but has no program able to open it; the
    // two cases have their own messages.
    ShowWarning(FormatRes(IDS_INFO_FILE_MISSING, PathAsUserKnowsIt(path)));
    return;
  }
  if (SafeShellExecute(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL) <= kShellSucceededAbove)
    ShowWarning(FormatRes(IDS_INFO_FILE_CANNOT_OPEN, PathAsUserKnowsIt(path)));
}

void CMainFrame::OnWorkflowHelp() {
  // MFC numbers the help topic of a command as 0x10000 plus its id, here 65536 + 33055 = 98591.
  // OnClosingChecklist follows the same rule.
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0x10000 + 33055, HELP_CONTEXT);
}

void CMainFrame::OnClosingChecklist() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0x10000 + 33161, HELP_CONTEXT);
}
