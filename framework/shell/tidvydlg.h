#pragma once
// CTidvyDlg: the start page "Min sida", the user's customer page on the maker's web site in the page's browser.
// A local loading page shows while the page is prepared; the connection is tested once per program run on a
// worker thread with a time-out (CCheckConnectionThread), which a timer looks at while the window goes on; without a connection, or when the browser reports an
// error, a local offline page takes the customer page's place. The user comes in through a single-use login link
// when the e-mail address and the company's customer id are known, also when the web site asks for a new login.
// The profile value "MyPageWebErr" stays set when a display did not finish and then keeps the page empty.
// Verbose logging ("TidvyVerboseLog") traces every step; addresses are logged without their query, which may hold
// a login.

#include <memory>

#include "framework/shell/basedialog2.h"
#include "framework/shell/webbrowser.h"

class CApp;
class CCheckConnectionThread;
class CInetLibrary;

inline constexpr UINT IDD_TIDVY = 1405;
inline constexpr int IDC_TIDVY_BROWSER = 1416;
inline constexpr UINT ID_TIDVY_REFRESH = 516;
inline constexpr UINT IDS_CONNECTION_CHECK_ADDRESS = 1846;
inline constexpr DWORD kLoadingPageLimitMs = 5000;

// Set at program start: only the first display that needs it tests the connection.
extern bool g_bFirstConnectionCheck;
// Set by the main window while it shows the page because the user cancelled the open-closing dialog.
extern bool g_bMyPageAfterOpenCancel;

// What the page needs of the program's web services: the web site's base address (ending in "/"), the encoding
// of address values, and a single-use login link (empty on failure or a cancelled login). The program installs
// them; without them the base is empty and no link is asked for.
class CMyPageServices {
 public:
  virtual ~CMyPageServices() = default;
  virtual CString GetWebBaseUrl() = 0;
  virtual CString UrlEncode(const char* text) = 0;
  virtual CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& finalUrl,
                                   bool interactive) = 0;
};
// Installs the services (not owned; null removes them) and answers the previous ones.
CMyPageServices* SetMyPageServices(CMyPageServices* services);

// The address without its query and fragment, as the log shows addresses.
CString AddressForLog(const CString& url);
// The link text of the customer page: "Min sida på" and the web site's host ("Min sida" alone without one).
CString MyPageLinkText(const CString& webBaseUrl);

class CTidvyDlg : public CBaseDialog2, public IWebBrowserEvents {
  DECLARE_DYNAMIC(CTidvyDlg)
 public:
  explicit CTidvyDlg(CWnd* parent = nullptr);
  ~CTidvyDlg() override;

  void SetMyPageParameters(const char* product, const char* companyGuid, const char* email, const char* version,
                           bool bureauStart, bool quietAfterOpenCancel, CApp* app);
  void ShowTidvy();
  void ShowTidvyDeferred();
  CString BuildMyPageUrl();
  void CallBrowserNavigate(const CString& url);
  void StartConnectionCheck();
  bool IsConnected(DWORD timeoutMs);

  CWebBrowser2& GetBrowser() { return m_browser; }
  DWORD GetConnectionTimeOut() const { return m_nConnectionTimeOut; }
  // True while the loading page waits for the connection check's answer.
  bool IsAwaitingConnection() const { return m_bAwaitingConnection; }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  BOOL AllowHtmlMouse() override { return TRUE; }
  void OnHtmlBeforeNavigate(const char* url, BOOL* cancel) override;
  void OnDestroy() override;
  void GetWorkArea(RECT& area) override;

  // The browser's events.
  void OnBrowserBeforeNavigate(const char* url, BOOL* cancel) override { OnHtmlBeforeNavigate(url, cancel); }
  void OnBrowserDownloadComplete() override { m_bLoading = false; }
  void OnBrowserNavigateError(const char* url) override;

 protected:
  void OnRefresh();
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowLoadingPage();
  void ShowOfflinePage();
  // The customer page when connected, else the offline page; the crash guard goes either way.
  void ShowCheckedPage(bool connected);
  // Lets go of the running check and answers its result (m_bConnected).
  bool ReleaseConnectionCheck();
  CString LocalPage(const char* name) const;
  int GetProfileValue(const char* key, int defaultValue);
  void WriteProfileValue(const char* key, const char* value);
  // The Internet library's connection state; false when it has no answer.
  bool ReadConnectionState(bool& modem, bool& configured, CString& name);
  void Trace(const CString& text);

  bool m_bConnected = false;
  CCheckConnectionThread* m_pCheckConnectionThread = nullptr;  // owned by its thread from its start on
  CString m_strProduct;
  CString m_strEmail;
  CString m_strVersion;
  CString m_strCompanyGuid;
  bool m_bBureauStart = false;
  bool m_bQuietAfterOpenCancel = false;
  CString m_strPageFolder;
  bool m_bVerboseLog = false;
  bool m_bShownAfterOpenCancel = false;
  bool m_bLoading = false;
  bool m_bAwaitingConnection = false;  // the loading page shows while the check runs beside the window
  std::shared_ptr<CInetLibrary> m_hInet;
  bool m_bHasGetState = false;
  CApp* m_pApp = nullptr;
  CWebBrowser2 m_browser;
  DWORD m_nConnectionTimeOut = 0;
};
