#pragma once
// The program started with an open closing whose company folder and closing folder exist, for the tests of the
// company pages: the page of a page id shown in the basic-data view, fields typed into and left with Tab, and the
// message boxes answered by a script.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/fjolmarapp.h"
#include "closing/document/file/bokfdata.h"
#include "closing/settings/startstate.h"
#include "framework/shell/dialogview.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "windows/pages/fjolmarnavigate.h"

class CompanyPageTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetScreenSize(1280, 1024);
    tree.MakeFolder("run");
    ::chmod(tree.Host("run").c_str(), 0700);
    tree.Write("Data/556677-8899/BOLAG.BIN", "#BOLAG \"Gammalt namn\"\r\n#COMPANYTYPE 1\r\n");
    tree.Write("Data/556677-8899/Bokslut 2012/BIN/BlkData.bin");
  }
  void TearDown() override {
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    AppTest::TearDown();
  }
  // The program runs with a loaded closing of the kind in the company's closing folder.
  void Start(int closingKind = kClosingKindAnnual, bool standalone = true) {
    app.m_lpCmdLine = "-sim C:\\Data";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    PumpWaitingMessages();
    SetStandaloneStart(standalone);
    CStartState& running = *GetStartState();
    running.scratch.dataFolder = "C:\\Data\\";
    running.live.dataFolder = "C:\\Data\\556677-8899\\Bokslut 2012\\";
    running.live.orgNumber.SetText("556677-8899", true);
    running.live.companyName = "Gammalt namn";
    running.live.customerType = CInt(1);
    CBokfData& closing = app.bokfData;
    closing.loadedState = 1;
    closing.closingKind = closingKind;
    closing.closingName = "Bokslut 2012";
    closing.fiscalYearStart = CPDate(2012, 1, 1);
    closing.fiscalYearEnd = CPDate(2012, 12, 31);
    closing.prevFiscalYearStart = CPDate(2011, 1, 1);
    closing.prevFiscalYearEnd = CPDate(2011, 12, 31);
    closing.periodEnd = CPDate(2012, 6, 30);
    closing.prevPeriodEnd = CPDate(2011, 6, 30);
    closing.firstVoucherNumber = CInt(1);
    closing.extraText3 = "C:\\Ekonomi\\Kunder\\Åkeri Öst\\Bokföring 2012\\Export\\sie4.se";
    ASSERT_TRUE(closing.LockDataFiles());
    RefreshNavigation();
  }
  HWND ShowPage(int pageId) {
    if (!NavigateToPage(pageId, true)) return nullptr;
    CDialogView* view = GetPageViewTable().GetView(kViewGrund);
    return view && view->GetPage() ? view->GetPage()->m_hWnd : nullptr;
  }
  template <class Page>
  Page* PageObject() {
    CDialogView* view = GetPageViewTable().GetView(kViewGrund);
    return view ? dynamic_cast<Page*>(view->GetPage()) : nullptr;
  }
  // Clicks the field, types over its text and leaves it with Tab.
  void TypeInto(HWND page, int id, const char* text) {
    driver.ClickWindow(GetDlgItem(page, id));
    SendMessage(GetFocus(), EM_SETSEL, 0, -1);
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
    PumpWaitingMessages();
  }
  // The control's text; a date field's is in the entry field inside it.
  static std::string Text(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    if (HWND entry = GetWindow(control, GW_CHILD)) control = entry;
    char text[256] = {};
    GetWindowText(control, text, sizeof text);
    return text;
  }
  static bool Shown(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != FALSE; }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) texts.emplace_back(box.text.c_str());
    return texts;
  }
  static std::string SnapshotPath(const char* name) {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + name;
  }

  CFjolmarApp app;
  CUiDriver driver;
};
