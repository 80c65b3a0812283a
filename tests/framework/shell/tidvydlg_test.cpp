// The start page "Min sida": the customer-page address and the single-use link for every combination of its
// flags, one connection check per program run and the offline page without a connection, after a time-out or a
// navigation error, the crash guard "MyPageWebErr", the new login that the web site asks for, the verbose trace
// without the link's query, and the snapshot of the page.

#include "framework/shell/tidvydlg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "framework/services/debuglog.h"
#include "platform/base/drives.h"
#include "platform/base/specialfolders.h"
#include "platform/base/versionres.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"
#include "tests/framework/shell/fakeinet.h"
#include "tests/framework/shell/shelltestkit.h"
#include "tests/support/windowpicture.h"

namespace {

using namespace shelltest;

constexpr char kPages[] = "C:\\Program\\Fjolmar\\MyPage\\";

// The program's web services: encoding marks what it encoded, and the link is the one set (empty: a failure).
class CFakeServices : public CMyPageServices {
 public:
  CFakeServices() { previous_ = SetMyPageServices(this); }
  ~CFakeServices() override { SetMyPageServices(previous_); }
  CString GetWebBaseUrl() override { return base; }
  CString UrlEncode(const char* text) override { return CString("enc(") + text + ")"; }
  CString GetSingleUseLink(const CString& customerId, const CString& user, const CString& finalUrl,
                           bool interactive) override {
    requests.push_back(std::string(customerId) + "|" + user.c_str() + "|" + finalUrl.c_str() + "|" +
                       (interactive ? "interactive" : "quiet"));
    return link;
  }

  CString base = "https://www.kaxo.example/";
  CString link;
  std::vector<std::string> requests;

 private:
  CMyPageServices* previous_;
};

class TidvyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddResources();
    SetScreenSize(1024, 768);
    SetModuleFileNameOverride(GetProgramModule(), "C:\\Program\\Fjolmar\\Fjolmar2012.exe");
    tree.Write("Program/Fjolmar/MyPage/loading.htm", "<html><body><p>Min sida h&auml;mtas ...</p></body></html>");
    tree.Write("Program/Fjolmar/MyPage/offline.htm",
               "<html><head><title>x</title></head><body><h1>Min sida</h1><p>Ingen f&ouml;rbindelse.</p></body>"
               "</html>");
    app.m_pszProfileName = "C:\\FJOLMAR.INI";
    app.Init();
    ASSERT_TRUE(app.CApp::InitInstance());
    frame = dynamic_cast<CTestMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    RestartDebugLog();
    g_bFirstConnectionCheck = true;
    g_bMyPageAfterOpenCancel = false;
  }
  void TearDown() override {
    pages.clear();
    g_bMyPageAfterOpenCancel = false;
    SetModuleFileNameOverride(GetProgramModule(), "");
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    RestartDebugLog();
  }
  struct Params {
    const char* guid = "{G1}";
    const char* email = "eva@byra.example";
    bool bureau = false;
    bool quiet = false;
  };
  // A page shown in the main window, as the information page view shows it, with its loads done.
  CTidvyDlg& Show(const Params& p) {
    CTidvyDlg& page = ShowWithoutWaiting(p);
    const auto started = std::chrono::steady_clock::now();
    while (page.IsAwaitingConnection() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      PumpWaitingMessages();
    }
    return page;
  }
  // The same, answering as soon as the window thread is free again.
  CTidvyDlg& ShowWithoutWaiting(const Params& p) {
    pages.push_back(std::make_unique<CTidvyDlg>(nullptr));
    CTidvyDlg& page = *pages.back();
    page.SetMyPageParameters("ZUNK", p.guid, p.email, "2012.1", p.bureau, p.quiet, &app);
    EXPECT_TRUE(page.Create(IDD_TIDVY, frame));
    ::SetWindowPos(page.m_hWnd, HWND_TOP, 0, 0, 560, 300, SWP_NOACTIVATE);  // above the frame's client window
    page.ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    return page;
  }
  std::string Location(CTidvyDlg& page) { return page.GetBrowser().GetLocationURL().c_str(); }
  CString Profile(const char* key) { return app.GetProfileString(app.GetProfileSection(), key, "-"); }
  void SetProfile(const char* key, const char* value) { app.WriteProfileString(app.GetProfileSection(), key, value); }
  std::string Log() {
    std::string host;
    WindowsPathToHost(GetDebugLogPath(), host);
    std::ifstream in(host, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  CScratchTree tree;
  CSpecialFolderOverride appData{CSIDL_APPDATA, tree.Host("Users/eva/AppData")};
  CFakeInet inet{"https://web.test/", tree.Root() + "/web"};
  CFakeServices services;
  CTestApp app;
  CTestMainFrame* frame = nullptr;
  std::vector<std::unique_ptr<CTidvyDlg>> pages;
};

TEST_F(TidvyTest, TheCustomerPageAddressAndItsSingleUseLink) {
  const std::string relative = "min-sida?prod=enc(ZUNK)&ver=enc(2012.1)&ccat=0&flag=0&coun=SE&lang=sv&bur=";
  const struct {
    const char* what;
    Params params;
    bool afterOpenCancel;
    const char* link;
    const char* request;  // null: no link asked for
    std::string address;
  } cases[] = {
      {"standalone with a link", {}, false, "https://login.test/once?t=1",
       "{G1}|eva@byra.example|", "https://login.test/once?t=1"},
      {"bureau start", {.bureau = true}, false, "https://login.test/once?t=2", "{G1}|eva@byra.example|",
       "https://login.test/once?t=2"},
      {"a failed link falls back to the plain address", {}, false, "", "{G1}|eva@byra.example|",
       "https://www.kaxo.example/" + relative + "0"},
      {"no e-mail address", {.email = ""}, false, "https://x/", nullptr, "https://www.kaxo.example/" + relative + "0"},
      {"no customer id", {.guid = "", .bureau = true}, false, "https://x/", nullptr,
       "https://www.kaxo.example/" + relative + "1"},
      {"after a cancelled open, quiet", {.quiet = true}, true, "https://login.test/q", "{G1}|eva@byra.example|",
       "https://login.test/q"},
      {"after a cancelled open, not quiet", {}, true, "https://login.test/n", "{G1}|eva@byra.example|",
       "https://login.test/n"},
      {"quiet, but not after a cancelled open", {.quiet = true}, false, "https://login.test/m",
       "{G1}|eva@byra.example|", "https://login.test/m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    services.link = c.link;
    services.requests.clear();
    g_bMyPageAfterOpenCancel = c.afterOpenCancel;
    CTidvyDlg& page = Show(c.params);
    EXPECT_EQ(Location(page), c.address);
    if (!c.request) {
      EXPECT_TRUE(services.requests.empty());
      continue;
    }
    ASSERT_EQ(services.requests.size(), 1u);
    const bool interactive = !(c.afterOpenCancel && c.params.quiet);
    EXPECT_EQ(services.requests[0], std::string(c.request) + relative + (c.params.bureau ? "1" : "0") + "|" +
                                        (interactive ? "interactive" : "quiet"));
  }
}

TEST_F(TidvyTest, TheConnectionIsCheckedOncePerRun) {
  CTidvyDlg& first = Show({});
  EXPECT_EQ(inet.probes, 1);
  EXPECT_EQ(inet.probedUrl, "https://www.kaxo.example/");
  EXPECT_EQ(Location(first), "https://www.kaxo.example/min-sida?prod=enc(ZUNK)&ver=enc(2012.1)&ccat=0&flag=0&coun=SE&"
                             "lang=sv&bur=0");
  inet.urlAnswers = false;  // a later display counts as connected without a check
  CTidvyDlg& second = Show({});
  EXPECT_EQ(inet.probes, 1);
  EXPECT_EQ(Location(second).rfind("https://www.kaxo.example/min-sida?", 0), 0u);
  EXPECT_EQ(Profile("MyPageWebErr"), "-") << "the crash guard is gone after each display";
}

TEST_F(TidvyTest, TheWindowGoesOnWhileTheConnectionIsChecked) {
  const struct {
    const char* what;
    bool destroyedWhileChecking;
  } cases[] = {{"the answer fills the page in", false}, {"the page goes before the answer", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_bFirstConnectionCheck = true;
    inet.Hold();
    const auto started = std::chrono::steady_clock::now();
    CTidvyDlg& page = ShowWithoutWaiting({.email = ""});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500))
        << "the window thread did not wait for the check's time-out";
    EXPECT_TRUE(page.IsAwaitingConnection());
    EXPECT_EQ(Location(page), std::string(kPages) + "loading.htm");
    EXPECT_EQ(Profile("MyPageWebErr"), "1") << "the display is under way";
    if (c.destroyedWhileChecking) {
      page.DestroyWindow();
      EXPECT_EQ(Profile("MyPageWebErr"), "-") << "a page given up leaves no crash guard behind";
      inet.Release();
      continue;
    }
    inet.Release();
    while (page.IsAwaitingConnection() && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      PumpWaitingMessages();
    }
    EXPECT_EQ(Location(page), "https://www.kaxo.example/min-sida?prod=enc(ZUNK)&ver=enc(2012.1)&ccat=0&flag=0&coun=SE&"
                              "lang=sv&bur=0");
    EXPECT_EQ(Profile("MyPageWebErr"), "-");
  }
}

TEST_F(TidvyTest, WithoutAnAnswerTheOfflinePageShows) {
  const struct {
    const char* what;
    bool answers;
    bool hold;
  } cases[] = {{"the address does not answer", false, false}, {"no answer within the time-out", true, true}};
  SetProfile("ConnectionTimeOut", "0");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_bFirstConnectionCheck = true;
    inet.urlAnswers = c.answers;
    if (c.hold) inet.Hold();
    CTidvyDlg& page = Show({});
    EXPECT_EQ(page.GetConnectionTimeOut(), DWORD(0));
    EXPECT_EQ(Location(page), std::string(kPages) + "offline.htm");
    EXPECT_EQ(std::string(page.GetBrowser().GetShownText()), "Min sida\n\nIngen f\xF6rbindelse.");
    inet.Release();
  }
}

TEST_F(TidvyTest, ANavigationErrorShowsTheOfflinePage) {
  services.base = "C:\\Saknas\\";  // an address the browser cannot show
  CTidvyDlg& page = Show({.email = ""});
  EXPECT_EQ(Location(page), std::string(kPages) + "offline.htm");
  EXPECT_FALSE(page.GetBrowser().ShowsLink());
  // An offline page that fails too ends the cycle with an empty page.
  std::filesystem::remove(tree.Host("Program/Fjolmar/MyPage/offline.htm"));
  page.GetBrowser().Navigate("C:\\Saknas\\min-sida");
  PumpWaitingMessages();
  EXPECT_EQ(Location(page), std::string(kPages) + "offline.htm");
  EXPECT_FALSE(page.GetBrowser().GetBusy());
}

TEST_F(TidvyTest, AnUnfinishedEarlierDisplayKeepsThePageEmpty) {
  SetProfile("MyPageWebErr", "1");
  CTidvyDlg& page = Show({});
  EXPECT_EQ(Location(page), "") << "not even the loading page";
  EXPECT_EQ(inet.probes, 0);
  page.ShowTidvy();
  const std::string log = Log();
  size_t lines = 0;
  for (size_t at = log.find("CTidvyDlg::ShowTidvy: MyPageWebErr != 0"); at != std::string::npos;
       at = log.find("CTidvyDlg::ShowTidvy: MyPageWebErr != 0", at + 1))
    ++lines;
  EXPECT_EQ(lines, 2u) << log;
}

TEST_F(TidvyTest, TheWebSitesLoginRequestFetchesAFreshLink) {
  services.link = "https://login.test/once?t=1";
  CTidvyDlg& page = Show({});
  ASSERT_EQ(services.requests.size(), 1u);
  services.link = "https://login.test/once?t=2";
  page.GetBrowser().Navigate("https://www.kaxo.example/LoginAndRedirectToMyPage?ReturnUrl=x");
  PumpWaitingMessages();
  EXPECT_EQ(services.requests.size(), 2u);
  EXPECT_EQ(Location(page), "https://login.test/once?t=2");
  // Without a customer id the web site's own login goes ahead.
  CTidvyDlg& plain = Show({.guid = ""});
  plain.GetBrowser().Navigate("https://www.kaxo.example/LOGINANDREDIRECTTOMYPAGE");
  PumpWaitingMessages();
  EXPECT_EQ(Location(plain), "https://www.kaxo.example/LOGINANDREDIRECTTOMYPAGE");
  EXPECT_EQ(services.requests.size(), 2u);
}

TEST_F(TidvyTest, TheVerboseTraceLogsAddressesWithoutTheirQuery) {
  SetProfile("TidvyVerboseLog", "1");
  services.link = "https://login.test/once?token=HEMLIG-INLOGGNING";
  CTidvyDlg& page = Show({});
  EXPECT_EQ(Location(page), "https://login.test/once?token=HEMLIG-INLOGGNING");
  page.SendMessage(WM_COMMAND, ID_TIDVY_REFRESH, 0);
  const std::string log = Log();
  EXPECT_NE(log.find("CTidvyDlg: INET loaded. Timeout 3000 ms."), std::string::npos) << log;
  EXPECT_NE(log.find("CTidvyDlg::CallBrowserNavigate: Navigate, strUrl='https://login.test/once'"), std::string::npos);
  EXPECT_NE(log.find("CTidvyDlg::OnRefresh: Refresh 'https://login.test/once'"), std::string::npos);
  EXPECT_NE(log.find("CTidvyDlg::IsConnected: returns true"), std::string::npos);
  EXPECT_EQ(log.find("HEMLIG"), std::string::npos) << "the single-use login never reaches the log";
}

TEST_F(TidvyTest, SnapshotsOfTheCustomerPageLinkAndTheOfflinePage) {
  services.link = "https://login.test/once?t=1";
  CTidvyDlg& page = Show({});
  CWebBrowser2& browser = page.GetBrowser();
  bool linkBlue = false;
  {
    const CWindowPicture picture(page.m_hWnd, "fjolmar_tidvy_link.png");
    ASSERT_TRUE(picture.Written());
    const RECT link = browser.GetLinkRect();
    ASSERT_GT(link.right - link.left, 50) << "the address is drawn as a link";
    for (int y = link.top; y < link.bottom && !linkBlue; ++y)
      for (int x = link.left; x < link.right && !linkBlue; ++x) {
        const COLORREF pixel = picture.At(browser.m_hWnd, x, y);
        linkBlue = GetBValue(pixel) > 200 && GetRValue(pixel) < 80 && GetGValue(pixel) < 80;
      }
    EXPECT_EQ(picture.At(browser.m_hWnd, 500, 250), GetSysColor(COLOR_WINDOW));
  }
  EXPECT_TRUE(linkBlue);
  RECT browserRect{};
  browser.GetClientRect(&browserRect);
  EXPECT_EQ(browserRect.right, 560) << "the browser fills the page";

  services.base = "C:\\Saknas\\";
  CTidvyDlg& offline = Show({.email = ""});
  const CWindowPicture picture(offline.m_hWnd, "fjolmar_tidvy_offline.png");
  EXPECT_TRUE(picture.AnyDark(offline.GetBrowser().m_hWnd)) << "the offline page's text shows";
  EXPECT_FALSE(offline.GetBrowser().ShowsLink());
}

// The customer page is shown under its name, the host of the web site, never as its address: the single-use
// login it carries stays off the screen.
TEST_F(TidvyTest, TheCustomerPageShowsItsNameNotItsAddress) {
  services.link = "https://login.test/once?t=HEMLIG";
  CTidvyDlg& page = Show({});
  CWebBrowser2& browser = page.GetBrowser();
  ASSERT_TRUE(browser.ShowsLink());
  EXPECT_EQ(std::string(browser.GetLocationURL()), "https://login.test/once?t=HEMLIG");
  EXPECT_EQ(std::string(browser.GetShownText()), "Min sida p\xE5 www.kaxo.example");
  const struct {
    const char* base;
    const char* text;
  } rows[] = {{"https://www.kaxo.se/", "Min sida p\xE5 www.kaxo.se"},
              {"http://kaxo.test", "Min sida p\xE5 kaxo.test"},
              {"https://www.kaxo.se?x=1", "Min sida p\xE5 www.kaxo.se"},
              {"", "Min sida"}};
  for (const auto& row : rows) EXPECT_EQ(std::string(MyPageLinkText(row.base)), row.text) << row.base;
}

TEST(HtmlToText, TagsGoAndEntitiesBecomeText) {
  EXPECT_EQ(std::string(HtmlToText("<html><head><title>T</title></head><body><h1>Min  sida</h1>\n<p>H&auml;r &amp; "
                                   "d&auml;r<br>rad</p><script>x()</script></body></html>")),
            "Min sida\n\nH\xE4r & d\xE4r\nrad");
  EXPECT_EQ(std::string(AddressForLog("https://a.test/b?c=d#e")), "https://a.test/b");
  EXPECT_EQ(std::string(AddressForLog("https://a.test/b#e")), "https://a.test/b");
}

}  // namespace
