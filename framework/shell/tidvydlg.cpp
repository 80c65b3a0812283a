#include "framework/shell/tidvydlg.h"

#include "framework/services/debuglog.h"
#include "framework/shell/app.h"
#include "framework/shell/checkconnection.h"
#include "framework/shell/inetlibrary.h"
#include "framework/text/textres.h"
#include "platform/appfw/cmdtarget.h"
#include "platform/appfw/frame.h"
#include "platform/base/clock.h"
#include "platform/base/hook.h"
#include "platform/base/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"

bool g_bFirstConnectionCheck = true;
bool g_bMyPageAfterOpenCancel = false;

namespace {

const DialogItemTemplate kTidvydlgItems[] = {
    {WC_STATIC, "", IDC_TITLETEXT, 0, 0, 10, 8, SS_LEFT},  // hidden: the page shows no caption
    {WC_STATIC, "", IDC_TIDVY_BROWSER, 0, 0, 160, 100, WS_VISIBLE},
};
const DialogTemplate kTidvydlgTemplate{int(IDD_TIDVY), WS_CHILD, 0, 0, 0, 160, 100, "", "MS Sans Serif", 8, kTidvydlgItems, nullptr};
const CDialogTemplateRegistration kTidvydlgRegistration("Fjolmar2012", kTidvydlgTemplate);

const StringResource kTidvydlgStrings[] = {{IDS_CONNECTION_CHECK_ADDRESS, "https://www.kaxo.example/"}};
const CStringTableRegistration kTidvydlgStringRegistration("Fjolmar2012", kTidvydlgStrings);

const AnchorEntry kAnchors[] = {{IDC_TIDVY_BROWSER, 1, 1}, {-1, 0, 0}};

constexpr char kWebErrKey[] = "MyPageWebErr";
constexpr char kReloginFragment[] = "/loginandredirecttomypage";
constexpr DWORD kStartPauseMs = 50;
constexpr UINT_PTR kConnectionTimer = 779;  // looks for the connection check's answer
constexpr int kTinyHostWidth = 150, kTinyHostHeight = 65;
// The customer category and the flag that the web site is sent; nothing more is known of them.
constexpr int kCustomerCategory = 0;
constexpr char kCustomerFlag[] = "0";

using InstalledServices = CHook<CMyPageServices*, struct InstalledServicesTag>;

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

bool TidvydlgIsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= 0x109; }

}  // namespace

CMyPageServices* SetMyPageServices(CMyPageServices* services) { return InstalledServices::Set(services); }

CString AddressForLog(const CString& url) {
  const int cut = url.FindOneOf("?#");
  return cut < 0 ? url : url.Left(cut);
}

CString MyPageLinkText(const CString& webBaseUrl) {
  CString host = webBaseUrl;
  if (const int scheme = host.Find("://"); scheme >= 0) host = host.Mid(scheme + 3);
  if (const int path = host.FindOneOf("/?#"); path >= 0) host = host.Left(path);
  return host.IsEmpty() ? CString("Min sida") : "Min sida på " + host;
}

IMPLEMENT_DYNAMIC(CTidvyDlg, CBaseDialog2)

BEGIN_MESSAGE_MAP(CTidvyDlg, CBaseDialog2)
  ON_COMMAND(ID_TIDVY_REFRESH, OnRefresh)
  ON_WM_TIMER()
END_MESSAGE_MAP()

CTidvyDlg::CTidvyDlg(CWnd* parent) : CBaseDialog2(IDD_TIDVY, parent) {
  m_hInet = LoadInetLibrary();
  m_bHasGetState = m_hInet && m_hInet->HasEntry(InetEntry::kGetState);
  m_pApp = GetShellApp();
  m_nConnectionTimeOut = DWORD(GetProfileValue("ConnectionTimeOut", 3)) * 1000;
  m_bVerboseLog = GetProfileValue("TidvyVerboseLog", 0) != 0;
  Trace(StrPrintf(m_hInet ? "CTidvyDlg: INET loaded. Timeout %d ms." : "CTidvyDlg: INET load failed. Timeout %d ms.",
                  int(m_nConnectionTimeOut)));
}

CTidvyDlg::~CTidvyDlg() {
  IsConnected(0);  // lets go of a check that may still run
  Sleep(kStartPauseMs);
  if (m_hInet) {
    m_hInet.reset();
    Trace("CTidvyDlg: INET unloaded");
  }
}

void CTidvyDlg::SetMyPageParameters(const char* product, const char* companyGuid, const char* email,
                                    const char* version, bool bureauStart, bool quietAfterOpenCancel, CApp* app) {
  CMyPageServices* services = InstalledServices::Get();
  m_strProduct = services ? services->UrlEncode(product) : CString(product);
  m_strVersion = services ? services->UrlEncode(version) : CString(version);
  m_strEmail = email;
  m_strCompanyGuid = companyGuid;
  m_bBureauStart = bureauStart;
  m_bQuietAfterOpenCancel = quietAfterOpenCancel;
  m_pApp = app;
  m_strPageFolder = app ? app->GetProgramFolder() : CString();
  m_pCheckConnectionThread = nullptr;
}

int CTidvyDlg::GetProfileValue(const char* key, int defaultValue) {
  return m_pApp ? int(m_pApp->GetProfileInt(m_pApp->GetProfileSection(), key, defaultValue)) : defaultValue;
}

void CTidvyDlg::WriteProfileValue(const char* key, const char* value) {
  if (m_pApp) m_pApp->WriteProfileString(m_pApp->GetProfileSection(), key, value);
}

void CTidvyDlg::Trace(const CString& text) {
  if (m_bVerboseLog) WriteDebugLog(text);
}

CString CTidvyDlg::LocalPage(const char* name) const { return m_strPageFolder + "MyPage\\" + name; }

bool CTidvyDlg::ReadConnectionState(bool& modem, bool& configured, CString& name) {
  modem = configured = false;
  if (!m_bHasGetState) return false;
  uint32_t flags = 0;
  const bool connected = m_hInet->GetState(flags, name) == 1;
  modem = (flags & kInetModem) != 0;
  configured = (flags & kInetConfigured) != 0;
  return connected;
}

BOOL CTidvyDlg::OnInitDialog() {
  const bool bound = m_browser.Bind(this, IDC_TIDVY_BROWSER, this);
  if (!bound) WriteDebugLog("Exception in Can't InitActiveXControl()");
  // The customer page shows under its name: its address is long and may carry the single-use login.
  if (CMyPageServices* services = InstalledServices::Get())
    m_browser.SetLinkText(MyPageLinkText(services->GetWebBaseUrl()));
  // The browser covers the page as designed. The framework's initialisation below already fits a page in a view to
  // its view, so the anchors are recorded against the designed size: recorded against the fitted one, the browser
  // would keep its designed size in a corner of the page.
  RECT designed{-1, -1, -1, -1};
  if (bound) GetControlRect(IDC_TIDVY_BROWSER, &designed);
  CBaseDialog2::OnInitDialog();
  SetResizeTable(kAnchors, bound ? int(designed.right) : -1, bound ? int(designed.bottom) : -1);
  bool modem = false, configured = false;
  CString name;
  const bool connected = ReadConnectionState(modem, configured, name);
  Trace(StrPrintf("CTidvyDlg::OnInitDialog: Connected: %s. Modem: %s", TrueFalse(connected), TrueFalse(modem)));
  if (modem && !connected && g_bMyPageAfterOpenCancel) ShowOfflinePage();
  else ShowTidvyDeferred();
  return TRUE;
}

void CTidvyDlg::ShowLoadingPage() {
  if (GetProfileValue(kWebErrKey, 0) == 0) CallBrowserNavigate(LocalPage("loading.htm"));
}

void CTidvyDlg::ShowOfflinePage() { m_browser.Navigate(LocalPage("offline.htm")); }

void CTidvyDlg::ShowTidvyDeferred() {
  ShowLoadingPage();
  m_bShownAfterOpenCancel = g_bMyPageAfterOpenCancel;
  m_bLoading = true;
  const DWORD started = GetTickCount();
  MSG msg{};
  while (m_bLoading && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (GetTickCount() - started > kLoadingPageLimitMs) return;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(int(msg.wParam));  // the program is quitting: the outer loop gets the quit too
      return;
    }
    CWinApp* app = AfxGetApp();
    if (!app || !app->PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (!m_hWnd) return;  // the page went while its messages ran
  }
  ShowTidvy();
}

void CTidvyDlg::ShowTidvy() {
  if (GetProfileValue(kWebErrKey, 0) != 0) {
    WriteDebugLog("CTidvyDlg::ShowTidvy: MyPageWebErr != 0");
    return;
  }
  WriteProfileValue(kWebErrKey, "1");
  Trace("CTidvyDlg::ShowTidvy");
  bool modem = false, configured = false;
  CString name;
  bool connected = ReadConnectionState(modem, configured, name);
  if (m_bHasGetState)
    Trace(StrPrintf("CTidvyDlg::ShowTidvy: Connection name: %s. Connected: %s. Modem: %s. Configured: %s",
                    name.c_str(), TrueFalse(connected), TrueFalse(modem), TrueFalse(configured)));
  if (modem && !connected) {
    connected = true;  // a dial-up connection is not tested
  } else if (g_bFirstConnectionCheck) {
    g_bFirstConnectionCheck = false;
    StartConnectionCheck();
    // The check runs beside the window: the loading page stays until its answer comes or its time is up, and the
    // window thread goes on meanwhile.
    if (m_pCheckConnectionThread) {
      m_bAwaitingConnection = true;
      SetTimer(kConnectionTimer, kConnectionFirstLookMs);
      return;
    }
    connected = IsConnected(m_nConnectionTimeOut);
  } else {
    connected = true;
  }
  ShowCheckedPage(connected);
}

void CTidvyDlg::ShowCheckedPage(bool connected) {
  if (connected) {
    CallBrowserNavigate(BuildMyPageUrl());
    WriteProfileValue(kWebErrKey, nullptr);
    return;
  }
  WriteProfileValue(kWebErrKey, nullptr);
  ShowOfflinePage();
}

void CTidvyDlg::OnTimer(UINT_PTR id) {
  if (id != kConnectionTimer) return CBaseDialog2::OnTimer(id);
  const std::optional<bool> answer =
      m_pCheckConnectionThread ? m_pCheckConnectionThread->LookForResult(m_nConnectionTimeOut) : false;
  if (!answer) {
    SetTimer(kConnectionTimer, kConnectionPollMs);
    return;
  }
  KillTimer(kConnectionTimer);
  m_bAwaitingConnection = false;
  m_bConnected = *answer;
  ReleaseConnectionCheck();
  ShowCheckedPage(m_bConnected);
}

CString CTidvyDlg::BuildMyPageUrl() {
  const CString relative = StrPrintf("min-sida?prod=%s&ver=%s&ccat=%d&flag=%s&coun=SE&lang=sv&bur=%d",
                                     m_strProduct.c_str(), m_strVersion.c_str(), kCustomerCategory, kCustomerFlag,
                                     m_bBureauStart ? 1 : 0);
  CMyPageServices* services = InstalledServices::Get();
  CString address;
  if (services && !m_strEmail.IsEmpty() && !m_strCompanyGuid.IsEmpty()) {
    const bool interactive = !(m_bShownAfterOpenCancel && m_bQuietAfterOpenCancel);
    address = services->GetSingleUseLink(m_strCompanyGuid, m_strEmail, relative, interactive);
  }
  if (address.IsEmpty()) address = (services ? services->GetWebBaseUrl() : CString()) + relative;
  return address;
}

void CTidvyDlg::CallBrowserNavigate(const CString& url) {
  const CString logged = AddressForLog(url);
  Trace(StrPrintf("CTidvyDlg::CallBrowserNavigate: Navigate, strUrl='%s'", logged.c_str()));
  m_browser.Navigate(url);  // a new session each time: the stand-in keeps no cookies between navigations
  Trace(StrPrintf("CTidvyDlg::CallBrowserNavigate: After Navigate, strUrl='%s'", logged.c_str()));
}

void CTidvyDlg::StartConnectionCheck() {
  Trace("CTidvyDlg::StartConnectionCheck");
  if (m_pCheckConnectionThread) {
    Trace("CTidvyDlg::StartConnectionCheck: m_pCheckConnectionThread != NULL");
    return;
  }
  m_bConnected = false;
  auto thread = std::make_unique<CCheckConnectionThread>();
  thread->SetUrl(LoadResString(IDS_CONNECTION_CHECK_ADDRESS));
  thread->SetStartTick(GetTickCount());
  if (thread->Start(0, 0)) {
    m_pCheckConnectionThread = thread.release();  // the thread owns it now
    Trace("CTidvyDlg::StartConnectionCheck: Thread created");
  } else {
    Trace("CTidvyDlg::StartConnectionCheck: Thread creation failed");
  }
}

bool CTidvyDlg::IsConnected(DWORD timeoutMs) {
  Trace("CTidvyDlg::IsConnected");
  if (m_pCheckConnectionThread) m_bConnected = m_pCheckConnectionThread->WaitForResult(timeoutMs);
  return ReleaseConnectionCheck();
}

bool CTidvyDlg::ReleaseConnectionCheck() {
  if (m_pCheckConnectionThread) {
    if (m_pCheckConnectionThread->IsTimedOut()) Trace("CTidvyDlg::IsConnected: Timed out");
    m_pCheckConnectionThread->SignalStop();  // the thread deletes the object when its probe has returned
    m_pCheckConnectionThread = nullptr;
  } else {
    Trace("CTidvyDlg::IsConnected: m_pCheckConnectionThread == NULL");
  }
  Trace(StrPrintf("CTidvyDlg::IsConnected: returns %s", TrueFalse(m_bConnected)));
  return m_bConnected;
}

void CTidvyDlg::OnHtmlBeforeNavigate(const char* url, BOOL* cancel) {
  CString address = url;
  address.MakeLower();
  if (address.Find(kReloginFragment) < 0 || m_strEmail.IsEmpty() || m_strCompanyGuid.IsEmpty()) return;
  if (cancel) *cancel = TRUE;
  ShowTidvyDeferred();  // a fresh single-use link
}

void CTidvyDlg::OnBrowserNavigateError(const char* url) {
  Trace("CTidvyDlg::OnNavigateError");
  m_bLoading = false;
  // The offline page itself failing must not start the same navigation again and again.
  if (CString(url).CompareNoCase(LocalPage("offline.htm")) != 0) ShowOfflinePage();
}

void CTidvyDlg::OnRefresh() {
  Trace(StrPrintf("CTidvyDlg::OnRefresh: Refresh '%s'", AddressForLog(m_browser.GetLocationURL()).c_str()));
  m_browser.Refresh();
  Trace("CTidvyDlg::OnRefresh: After Refresh.");
}

void CTidvyDlg::OnDestroy() {
  Trace("CTidvyDlg::OnDestroy");
  if (m_browser.GetBusy()) m_browser.Stop();
  if (m_bAwaitingConnection) {
    // The display is given up before the check answered: the crash guard must not keep later pages empty.
    m_bAwaitingConnection = false;
    WriteProfileValue(kWebErrKey, nullptr);
  }
  CBaseDialog2::OnDestroy();
}

BOOL CTidvyDlg::PreTranslateMessage(MSG* msg) {
  if (!TidvydlgIsKeyboardMessage(msg->message)) return CBaseDialog2::PreTranslateMessage(msg);
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
      IsDialogMessage(m_hWnd, msg))
    return TRUE;
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return frame && frame->m_hAccelTable && TranslateAccelerator(frame->m_hWnd, frame->m_hAccelTable, msg);
}

void CTidvyDlg::GetWorkArea(RECT& area) {
  CWnd* host = m_pView ? m_pView->GetViewWindow() : nullptr;
  if (!host) {
    CBaseDialog2::GetWorkArea(area);
    return;
  }
  CRect client;
  host->GetClientRect(&client);
  area = client.Width() <= kTinyHostWidth || client.Height() <= kTinyHostHeight ? RECT{} : RECT(client);
}
