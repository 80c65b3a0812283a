#include "framework/shell/app.h"

#include <cstdio>

#include "framework/controls/colorscheme.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/messages/appmessages.h"
#include "framework/shell/navigatebar.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/statusbar.h"
#include "platform/appfw/toolbar.h"
#include "platform/base/clock.h"
#include "platform/base/fileapi.h"
#include "platform/base/instancechannel.h"
#include "platform/base/resources.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kMainFrameResource = 2;
constexpr int kMaxRecentFiles = 16;
constexpr UINT kChannelPollMs = 250;
constexpr const char* kLeftoverUpdateFiles[] = {"afterdnload.exe", "afterdnload.ini", "@param.ini"};

CString LoadText(UINT id) {
  const char* text = FindStringResource(GetResourceModule(), id);
  return text ? CString(text) : CString();
}

void CALLBACK_PollChannel(HWND, UINT, UINT_PTR, DWORD) {
  if (CApp* app = GetShellApp()) app->PollLaterStarts();
}

}  // namespace

IMPLEMENT_DYNAMIC(CApp, CPApp)

BEGIN_MESSAGE_MAP(CApp, CPApp)
  ON_COMMAND(ID_HELP_SEARCH, OnHelpSearch)
  ON_COMMAND(ID_HELP_FINDER, OnHelpContents)
  ON_COMMAND(ID_DEFAULT_HELP, OnHelpContents)
  ON_COMMAND(ID_HELP_USING, OnHelpUsing)
  ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
  ON_COMMAND(ID_HELP, OnHelp)
  ON_UPDATE_COMMAND_UI(ID_HELP, OnUpdateHelp)
  ON_UPDATE_COMMAND_UI(ID_HELP_SEARCH, OnUpdateHelp)
  ON_UPDATE_COMMAND_UI(ID_HELP_FINDER, OnUpdateHelp)
  ON_UPDATE_COMMAND_UI(ID_HELP_USING, OnUpdateHelp)
END_MESSAGE_MAP()

CApp* GetShellApp() { return dynamic_cast<CApp*>(AfxGetApp()); }

CApp::CApp() = default;

CApp::~CApp() {
  if (channelTimer) KillTimer(nullptr, channelTimer);
  if (lightFont) DeleteObject(lightFont);
  if (smallFont) DeleteObject(smallFont);
}

CString CApp::GetInfoFileName() { return LoadText(IDS_INFO_FILE_NAME); }

int CApp::MapViewColorId(int, int) { return kColorIdDefault; }

void CApp::ApplyColors() { SetDefaultDialogColors(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)); }

CString CApp::GetHelpFilePath(UINT) { return lastHelpPath.IsEmpty() ? CString(m_pszAppName + ".CHM") : lastHelpPath; }

bool CApp::GetSpecialHelpPath(uintptr_t, CString&) { return false; }

void CApp::GetHelpFile() { lastHelpPath = m_pszAppName + ".CHM"; }

CString CApp::GetInstanceClassName() {
  const int id = GetInstanceNameId();
  return id == -1 ? CString() : "_" + LoadText(UINT(id));
}

bool CApp::ActivateRunningInstance(const char* commandLine) {
  const CString name = GetInstanceClassName();
  if (name.IsEmpty()) return false;
  CInstanceChannel probe(name, channelFolder.IsEmpty() ? nullptr : channelFolder.c_str());
  return probe.HandToRunning(commandLine ? commandLine : "");
}

bool CApp::ListenForLaterStarts() {
  const CString name = GetInstanceClassName();
  if (name.IsEmpty()) return false;
  channel = std::make_unique<CInstanceChannel>(name, channelFolder.IsEmpty() ? nullptr : channelFolder.c_str());
  if (!channel->Listen()) {
    channel.reset();
    return false;
  }
  if (!channelTimer) channelTimer = SetTimer(nullptr, 0, kChannelPollMs, &CALLBACK_PollChannel);
  return true;
}

void CApp::PollLaterStarts() {
  if (!channel) return;
  for (const CString& line : channel->TakeHandedCommandLines()) {
    if (m_pMainWnd && m_pMainWnd->m_hWnd) m_pMainWnd->SendMessage(PWM_ACTIVATE_INSTANCE, 0, 0);
    OnHandedCommandLine(line);
  }
}

void CApp::OnHandedCommandLine(const CString&) {}

bool CApp::ShouldShowNavigateBar() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (width >= 1024 && height >= 768) return true;
  const CString section = GetProfileSection();
  if (GetProfileInt(section, "NavigateBarWarning", 1) == 0) return false;
  const CString text = LoadText(IDS_NAVIGATE_BAR_WARNING_1) + LoadText(IDS_NAVIGATE_BAR_WARNING_2);
  if (PMessageBoxQuestion(text, LoadText(IDS_NAVIGATE_BAR_WARNING_ANSWERS)) == 2)
    WriteProfileInt(section, "NavigateBarWarning", 0);
  return false;
}

COLORREF CApp::AdjustGray(COLORREF color) {
  if (GetProfileInt(GetProfileSection(), "UseWin2KGray", 1) == 0 || color != RGB(192, 192, 192)) return color;
  const HDC screen = GetDC(nullptr);
  const COLORREF nearest = GetNearestColor(screen, RGB(210, 210, 210));
  ReleaseDC(nullptr, screen);
  return nearest;
}

COLORREF CApp::GetProfileColor(const char* section, const char* key, COLORREF defaultColor) {
  const CString text = GetProfileString(section, key, "");
  int red = 0, green = 0, blue = 0;
  COLORREF color = defaultColor;
  if (!text.IsEmpty() && std::sscanf(text.c_str(), "%d,%d,%d", &red, &green, &blue) == 3)
    color = RGB(BYTE(red), BYTE(green), BYTE(blue));
  const HDC screen = GetDC(nullptr);
  const COLORREF nearest = GetNearestColor(screen, color);
  ReleaseDC(nullptr, screen);
  return nearest;
}

void CApp::WriteProfileColor(const char* section, const char* key, COLORREF color) {
  CString text;
  text.Format("%d,%d,%d", int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color)));
  WriteProfileString(section, key, text);
}

void CApp::ReadStartSettings() {
  const CString section = GetProfileSection();
  colorUsage = int(GetProfileInt(section, "ColorUsage", 0));
  colorScheme = int(GetProfileInt(section, "ColorScheme", -1));
  SetDefaultDialogColors(SchemeColor(COLOR_BTNFACE), SchemeColor(COLOR_WINDOWTEXT));
  recentFileCount = std::clamp(int(GetProfileInt(section, "MaxMRU", 4)), 0, kMaxRecentFiles);
  LoadStdProfileSettings(UINT(recentFileCount));
  statusBarVisible = int(GetProfileInt(section, "Statbar", 1));
  toolbarVisible = int(GetProfileInt(section, "Toolbar", 1));
  toolbarToolTips = 1;
}

void CApp::CreateFonts() {
  const HDC screen = GetDC(nullptr);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  lightFont = CreateFontA(-(8 * 96 / 72), 0, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                          FF_SWISS | VARIABLE_PITCH, "Arial");
  smallFont = CreateFontA(-(8 * dpiY / 72), 0, 0, 0, 100, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
}

void CApp::ShowBars() {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (!frame) return;
  if (CWnd* status = frame->GetDlgItem(int(AFX_IDW_STATUS_BAR))) frame->ShowControlBar(status, statusBarVisible != 0);
  if (auto* toolbar = dynamic_cast<CToolBar*>(frame->GetDlgItem(int(AFX_IDW_TOOLBAR)))) {
    frame->ShowControlBar(toolbar, toolbarVisible != 0);
    const DWORD style = toolbar->GetBarStyle();
    toolbar->SetBarStyle(toolbarToolTips ? style | CBRS_TOOLTIPS : style & ~CBRS_TOOLTIPS);
  }
}

void CApp::PlaceMainWindow() {
  if (!m_pMainWnd || !m_pMainWnd->m_hWnd) return;
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  if (IsSilentMode()) {
    m_pMainWnd->SetWindowPos(nullptr, width, height, 0, 0, SWP_NOZORDER | SWP_NOREDRAW);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    return;
  }
  const CString section = GetProfileSection();
  const int mode = int(GetProfileInt(section, "StartLastPos", -1));
  const StartPlacement placement =
      ComputeStartPlacement(mode, GetProfileString(section, "LastAppWindowPos", ""), width, height);
  restoreLastPosition = placement.restoreLast ? 1 : 0;
  startMaximized = placement.startMaximized ? 1 : 0;
  const RECT& r = placement.rect;
  if (placement.move) m_pMainWnd->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOREDRAW);
  // The application's show command itself becomes maximised, so that showing the window with it again later in
  // the start keeps the window maximised.
  if (placement.maximized && m_nCmdShow != SW_SHOWMINIMIZED && m_nCmdShow != SW_MINIMIZE) m_nCmdShow = SW_SHOWMAXIMIZED;
  m_pMainWnd->ShowWindow(m_nCmdShow);
}

void CApp::DeleteLeftoverUpdateFiles() {
  for (const char* name : kLeftoverUpdateFiles) DeleteFileA(GetProgramFolder() + name);  // results unchecked
}

BOOL CApp::InitInstance() {
  if (!GetProfilePath().IsEmpty()) m_pszProfileName = GetProfilePath();
  GetHelpFile();
  ReadStartSettings();
  CreateFonts();
  CFrameWnd* frame = CreateMainFrame();
  if (!frame) return FALSE;
  m_pMainWnd = frame;
  if (!frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
    m_pMainWnd = nullptr;  // the frame went with its window
    return FALSE;
  }
  ShowBars();
  PlaceMainWindow();
  frame->UpdateWindow();
  DeleteLeftoverUpdateFiles();
  initialised = TRUE;
  return TRUE;
}

int CApp::ExitInstance() {
  if (initialised && !GetProfileSection().IsEmpty() && !m_pszProfileName.IsEmpty()) {
    const CString section = GetProfileSection();
    WriteProfileString(section, "Statbar", statusBarVisible ? "1" : "0");
    WriteProfileString(section, "Toolbar", toolbarVisible ? "1" : "0");
    if (restoreLastPosition) WriteProfileInt(section, "StartLastPos", 1);
    WriteProfileInt(section, "ColorUsage", colorUsage);
    WriteProfileInt(section, "ColorScheme", colorScheme);
  }
  return CPApp::ExitInstance();
}

BOOL CApp::PreTranslateMessage(MSG* msg) {
  if (CNavigateBar* bar = GetNavigateBar(); bar && msg) bar->OnMouseMessage(msg->message);
  return CPApp::PreTranslateMessage(msg);
}

void CApp::ShowHelp(const CString& path, UINT, uintptr_t) {
  ++helpShownCount;
  lastHelpPath = path;
  // The program ships no help texts: a request for help is told so, not met with nothing.
  ShowInfo("Det finns ingen hjälp att visa. Programmet har inga hjälptexter.");
}

void CApp::WinHelp(uintptr_t data, UINT command) {
  // The same request again within two double-click times is the same press of a key that reached us twice.
  const DWORD now = GetTickCount();
  if (helpRequested && data == m_lastHelpData && command == m_lastHelpCommand && now - lastHelpTime < 2 * GetDoubleClickTime())
    return;
  helpRequested = true;
  lastHelpTime = now;
  CPApp::WinHelp(data, command);
  if (data == 0x30002 || data == 0x20384) command = HELP_CONTENTS;
  SetCurrentDirectoryA(GetProgramFolder());
  switch (command) {
    case HELP_HELPONHELP:
    case HELP_CONTENTS:
    case HELP_PARTIALKEY:
      ShowHelp(GetHelpFilePath(command), command, 0);
      return;
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: {
      CString topic;
      if (GetSpecialHelpPath(data, topic))
        ShowHelp(topic, HELP_CONTEXT, 0);
      else
        ShowHelp(GetHelpFilePath(command), command, data);
      return;
    }
    default:
      return;
  }
}

void CApp::OnHelpSearch() { WinHelp(0, HELP_PARTIALKEY); }
void CApp::OnHelpContents() { WinHelp(0, HELP_CONTENTS); }
void CApp::OnHelpUsing() { WinHelp(0, HELP_HELPONHELP); }
void CApp::OnContextHelp() { WinHelp(0, HELP_CONTEXT); }
void CApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }
void CApp::OnUpdateHelp(CCmdUI* ui) { ui->Enable(TRUE); }
