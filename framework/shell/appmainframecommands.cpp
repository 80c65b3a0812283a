// The main frame's commands that reach outside the program (the version news, the maker's web pages, the
// updates from CD and over the Internet) and its handling of idle time, colours, clicks and folder openings.

#include <chrono>
#include <thread>

#include "framework/controls/opendropdown.h"
#include "framework/shell/app.h"
#include "framework/shell/appmainframe.h"
#include "framework/messages/appmessages.h"
#include "framework/services/explorerwindows.h"
#include "framework/values/format.h"
#include "framework/services/shellhelpers.h"
#include "framework/text/textres.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/base/fileapi.h"
#include "platform/base/resources.h"
#include "platform/base/drives.h"
#include "platform/ui/input.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/window.h"

namespace {

constexpr StringResource kMainFrameStrings[] = {
    {IDS_INFO_FILE_MISSING, "Hittar ej filen '%s'"},
    {IDS_INFO_FILE_CANNOT_OPEN, "Kan ej starta program för att visa filen '%s'"},
    {IDS_HOME_PAGE_ADDRESS, "https://www.kaxo.se/"},
    {IDS_WEB_SUPPORT_ADDRESS, "https://support.kaxo.se/default.asp?applikation=U"},
    {IDS_INSERT_UPDATE_CD, "Sätt i CD-skivan med %s (%s) och tryck därefter OK."},
};
const CStringTableRegistration kMainFrameTable("Fjolmar2012", kMainFrameStrings);

constexpr DWORD kInstallerTakeOverMs = 15000;
constexpr int kShellSuccessAbove = 32;

// The root of the first CD-ROM drive from C: to Z:, empty when there is none.
CString FirstCdRoot() {
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const char root[] = {letter, ':', '\\', 0};
    if (GetDriveTypeA(root) == DRIVE_CDROM) return root;
  }
  return CString();
}

CString WithoutFinalBackslash(CString folder) {
  if (!folder.IsEmpty() && folder.Right(1) == "\\") folder = folder.Left(folder.GetLength() - 1);
  return folder;
}

}  // namespace

CString CAppMainFrame::GetDownloadPath() { return "downloads/fjolmar/"; }

LRESULT CAppMainFrame::OnShowFolder(WPARAM wParam, LPARAM lParam) {
  if (const auto* folder = reinterpret_cast<const CString*>(wParam))
    OpenFolderInExplorer(folder->c_str(), lParam != 0, false);
  return 0;
}

LRESULT CAppMainFrame::OnSysColorChangeMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE);  // the page views refresh their colours
  if (CApp* app = GetShellApp()) app->ApplyColors();
  return result;
}

LRESULT CAppMainFrame::OnEnterIdleMessage(WPARAM, LPARAM) {
  // A modal loop is idle: the window in front and the frame keep their command states current.
  const HWND front = ::GetActiveWindow();
  if (front && front != m_hWnd && ::GetWindow(front, GW_OWNER) == m_hWnd)
    ::SendMessage(front, WM_IDLEUPDATECMDUI, TRUE, 0);
  if (::IsWindowVisible(m_hWnd)) UpdateControlBars();
  return Default();
}

LRESULT CAppMainFrame::OnButtonDownMessage(WPARAM, LPARAM) {
  CloseOpenDialogCombo();
  return Default();
}

LRESULT CAppMainFrame::OnNcButtonDownMessage(WPARAM, LPARAM) {
  CloseOpenDialogCombo();
  return Default();
}

void CAppMainFrame::OnVersionNews() {
  CApp* app = GetShellApp();
  if (!app) return;
  const CString path = app->GetProgramFolder() + app->GetInfoFileName();
  // The messages name the file as the user finds it on this computer, not by the drive letter the program uses.
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    ShowWarning(FormatRes(IDS_INFO_FILE_MISSING, PathAsUserKnowsIt(path)));
    return;
  }
  if (SafeShellExecute(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL) <= kShellSuccessAbove)
    ShowWarning(FormatRes(IDS_INFO_FILE_CANNOT_OPEN, PathAsUserKnowsIt(path)));
}

void CAppMainFrame::OnHomePage() { OpenUrl(LoadResString(IDS_HOME_PAGE_ADDRESS)); }
void CAppMainFrame::OnWebSupport() { OpenUrl(LoadResString(IDS_WEB_SUPPORT_ADDRESS)); }

void CAppMainFrame::OnUpdateFromCd() {
  CApp* app = GetShellApp();
  if (!app) return;
  const CString installer = FirstCdRoot() + "INSTALL.EXE";
  if (CanCloseFrame()) app->WriteProfileString(app->GetProfileSection(), "CDUppdatering", "1");
  const CString parameters = "-uppdat -path" + WithoutFinalBackslash(app->GetProgramFolder());
  while (SafeShellExecute(m_hWnd, "open", installer, parameters, nullptr, SW_SHOWNORMAL) <= kShellSuccessAbove) {
    if (AskQuestion(FormatRes(IDS_INSERT_UPDATE_CD, app->m_pszAppName, installer), MB_OKCANCEL) != IDOK) return;
  }
  PrepareExit(1);
  WaitForInstaller(kInstallerTakeOverMs);
  app->WriteProfileString(app->GetProfileSection(), "CDUppdatering", "0");
}

void CAppMainFrame::WaitForInstaller(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CAppMainFrame::OnUpdateInternet() {
  if (CanCloseFrame()) RunProgramUpdate();
}

void CAppMainFrame::OnUpdateNeedsBrowser(CCmdUI* ui) { ui->Enable(HasHtmlHandler()); }
