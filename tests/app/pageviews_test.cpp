// The page views of the stages: each builds its pages by id (its own start pages, the page maker's pages for
// later rooms), keeps a page asked for again on the same path, names the neighbours in its step buttons and shows
// its row of buttons by the page; the start pages' status lines; a form window's activation moving the highlight
// to "Bilagor"; the appendix list's recent-forms menu. Snapshots of every view.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/fjolmarapp.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/blkdata.h"
#include "closing/forms/engine/formcatalog.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/repvisitor.h"
#include "framework/controls/colorscheme.h"
#include "framework/controls/pbutton.h"
#include "framework/controls/rbuttonmenu.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/messages/messageboxservice.h"
#include "framework/services/shellhelpers.h"
#include "framework/shell/appmainframe.h"
#include "framework/shell/navigatebar.h"
#include "platform/appfw/document.h"
#include "platform/appfw/frame.h"
#include "platform/appfw/view.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/windowimpl.h"
#include "tests/support/appfixture.h"
#include "tests/support/boxscript.h"
#include "tests/support/fakeprogram.h"
#include "tests/support/windowpicture.h"
#include "windows/dialogs/fjolmarcolor.h"
#include "windows/forms/window/fjolmarmdichildwnd.h"
#include "windows/pages/accountchoice.h"
#include "windows/pages/bilagelistview.h"
#include "windows/pages/fjolmarnavigate.h"
#include "windows/pages/fjolmarstartsidadlg.h"
#include "windows/pages/grundstartsidadlg.h"
#include "windows/pages/pageservices.h"
#include "windows/pages/pageviews.h"
#include "windows/pages/startsidadlg.h"

namespace {

// The page of a later room: counts the commands it is sent, and as the appendix page lists two appendices for the
// number combo (those whose number begins with the typed text) and records the view's appendix-number requests.
class CStandInPage : public CBaseDialog2 {
 public:
  explicit CStandInPage(int pageId) : CBaseDialog2(kTemplate, nullptr), pageId(pageId) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CBaseDialog2::OnCommand(wParam, lParam);
  }
  void FillComboDialogList(int, CPComboDialogList* list, const char* typedText, bool) override {
    const std::string typed = typedText ? typedText : "";
    for (const auto& [name, number] : {std::pair{"Kundfordringar", "1"}, std::pair{"Kassa och bank", "2"}})
      if (std::string(number).rfind(typed, 0) == 0) list->AddStringWithNumber(CString(name) + "\t" + number, 0);
    if (list->GetCount() > 0) list->SetCurSel(0);
  }
  static constexpr UINT kTemplate = 29101;
  int pageId;
  std::vector<UINT> commands;
  std::vector<std::pair<WPARAM, LPARAM>> numberRequests;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != PWM_APPENDIX_NUMBER) return CBaseDialog2::WindowProc(message, wParam, lParam);
    numberRequests.emplace_back(wParam, lParam);
    return 1;
  }
};

constexpr DialogItemTemplate kStandInItems[] = {
    {"STATIC", "Sida", IDC_TITLETEXT, 0, 0, 10, 8, 0},
    {"STATIC", "Sida från ett senare rum", -1, 7, 7, 200, 8, WS_VISIBLE},
};
constexpr DialogTemplate kStandInTemplate{.id = int(CStandInPage::kTemplate), .style = WS_CHILD, .cx = 400,
                                          .cy = 200, .items = kStandInItems};
const CDialogTemplateRegistration registerStandIn("Fjolmar2012", kStandInTemplate);

class COpenedBlock : public CBlkData {
  DECLARE_DYNCREATE(COpenedBlock)
 public:
  int OpenWindow(int) override { return ++opened; }
  CString GetTitle(CString& text) override { return text = GetTitleText(); }
  int opened = 0;
};
IMPLEMENT_DYNCREATE(COpenedBlock, CBlkData)

// The pane of a form frame made without a document.
class CBlankView : public CView {
  DECLARE_DYNCREATE(CBlankView)
 public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)
constexpr int kBlockType = 7;

std::string SnapshotPath(const char* name) {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/" + name;
}

std::string WindowText(HWND window) {
  char text[512] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

class PageViewsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    PrepareProgramStart();
    SetFormClass(kBlockType, RUNTIME_CLASS(COpenedBlock));
    CPageServices services;
    services.countClosingCheckFindings = [this](int& e, int& w) {
      e = errors;
      w = warnings;
      return true;
    };
    services.startPageFindings = [this](int group) { return group == kFindingsAccounts ? accountFindings : templateFindings; };
    services.invokeClientHandler = [this](int kind, const std::vector<CString>& fields) {
      requests.push_back(fields);
      return kind == 1 ? clientAnswer : CString();
    };
    SetPageServices(services);
  }
  void TearDown() override {
    SetPageMaker(nullptr);
    SetPageServices({});
    SetFormClass(kBlockType, nullptr);
    if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd)) app.m_pMainWnd->DestroyWindow();
    for (HWND top : ui::TopLevelWindows()) DestroyWindow(top);
    PumpWaitingMessages();
    AppTest::TearDown();
  }
  void StartWithClosing(bool standalone = true) {
    app.m_lpCmdLine = standalone ? "-sim C:\\Prov" : "-sim C:\\Prov";
    app.SetInstanceChannelFolder(tree.Host("run").c_str());
    ASSERT_TRUE(app.InitInstance());
    // In front of the pages start-up installed: every page these tests build is a stand-in.
    SetPageMaker([this](int, int pageId) {
      auto page = std::make_unique<CStandInPage>(pageId);
      made.push_back(pageId);
      return page;
    });
    PumpWaitingMessages();
    SetStandaloneStart(standalone);
    app.bokfData.loadedState = 1;
    app.bokfData.incomeStatementKind = 0;
    RefreshNavigation();
  }
  CDialogView* View(int index) { return GetPageViewTable().GetView(index); }
  HWND Page(int index) {
    CDialogView* view = View(index);
    return view && view->GetPage() ? view->GetPage()->m_hWnd : nullptr;
  }
  std::string StepText(int index, int id) { return WindowText(GetDlgItem(View(index)->m_hWnd, id)); }
  std::string PageText(int index, int id) { return WindowText(GetDlgItem(Page(index), id)); }
  int CurrentEntry() {
    const CPTreeNode* current = GetNavigatePage(kNavigateTreeKey)->GetTree().GetCurrentNode();
    return current ? current->id : -1;
  }
  bool RowVisible(int index, int id) { return IsWindowVisible(GetDlgItem(View(index)->m_hWnd, id)); }

  CFjolmarApp app;
  std::vector<int> made;
  int errors = 0, warnings = 0;
  std::vector<CStartPageFinding> accountFindings, templateFindings;
  CString clientAnswer;
  std::vector<std::vector<CString>> requests;
};

}  // namespace

TEST_F(PageViewsTest, EachViewBuildsItsPagesByIdWithTheirNeighbours) {
  StartWithClosing();
  struct Case {
    int pageId;
    int view;
    bool fromMaker;
    const char* previous;  // tooltip part of the step buttons
    const char* next;
    const char* title;
  } const cases[] = {
      {11001, kViewGrund, false, "< Föregående\nVisa föregående sida", "Nästa >\nVisa nästa sida (F4) (Grunduppgifter)",
       "Start - Förstasida"},
      {11004, kViewGrund, true, "< Föregående\nVisa föregående sida (Grunduppgifter årsredovisning)",
       "Nästa >\nVisa nästa sida (F4) (Balansräkningsmall)", "Start - Sida"},
      {11005, kViewMall, true, "< Föregående\nVisa föregående sida (Kontoplan och saldo)",
       "Nästa >\nVisa nästa sida (F4) (Resultaträkningsmall)", "Start - Sida"},
      {12001, kViewFjolmar, false, "< Föregående\nVisa föregående sida", "Nästa >\nVisa nästa sida (F4) (Bilagor)",
       "Fjolmar - Förstasida"},
      {12002, kViewBilageList, true, "< Föregående\nVisa föregående sida (Förstasida)",
       "Nästa >\nVisa nästa sida (F4) (Generella åtgärder, Reko)", "Fjolmar - Sida"},
      {12006, kViewFjolmar, true, "< Föregående\nVisa föregående sida (Fjolmarstransaktioner)",
       "Nästa >\nVisa nästa sida (F4) (Årsredovisning)", "Fjolmar - Sida"},
      {13001, kViewAR, false, "< Föregående\nVisa föregående sida", "Nästa >\nVisa nästa sida (F4) (Årsredovisning)",
       "Årsredovisning - Förstasida"},
      {13003, kViewAR, true, "< Föregående\nVisa föregående sida (Årsredovisning)", "Nästa >\nVisa nästa sida (F4)",
       "Årsredovisning - Sida"},
      {14001, kViewAvsluta, false, "< Föregående\nVisa föregående sida", "Nästa >\nVisa nästa sida (F4) (Fjolmarskontroll)",
       "Avsluta - Förstasida"},
      {14002, kViewAvsluta, true, "< Föregående\nVisa föregående sida (Förstasida Färdigställ)",
       "Nästa >\nVisa nästa sida (F4) (Lås & Exportera)", "Avsluta - Sida"},
  };
  for (const Case& c : cases) {
    made.clear();
    ASSERT_TRUE(NavigateToPage(c.pageId, true)) << c.pageId;
    CDialogView* view = View(c.view);
    ASSERT_NE(view, nullptr) << c.pageId;
    ASSERT_NE(view->GetPage(), nullptr) << c.pageId;
    EXPECT_EQ(made, c.fromMaker ? std::vector<int>{c.pageId} : std::vector<int>{}) << c.pageId;
    EXPECT_EQ(StepText(c.view, kStepButtonPrev), c.previous) << c.pageId;
    EXPECT_EQ(StepText(c.view, kStepButtonNext), c.next) << c.pageId;
    EXPECT_EQ(std::string(view->GetDocument()->GetTitle().c_str()), c.title) << c.pageId;
  }
}

TEST_F(PageViewsTest, SamePathKeepsThePageAndAnUnknownIdBuildsNothing) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(12006, true));
  CBaseDialog2* page = View(kViewFjolmar)->GetPage();
  made.clear();
  ASSERT_TRUE(NavigateToPage(12006, true));
  EXPECT_EQ(View(kViewFjolmar)->GetPage(), page);
  EXPECT_TRUE(made.empty());
  // A page the view has no entry for: nothing is built, the shown page stays.
  CTreeNodePath path;
  path.ids[0] = kGroupFjolmar;
  path.ids[1] = 12999;
  path.ids[2] = -1;
  EXPECT_TRUE(View(kViewFjolmar)->CreatePage(path));
  EXPECT_TRUE(made.empty());
}

TEST_F(PageViewsTest, RowButtonsFollowThePageShown) {
  StartWithClosing();
  struct Case {
    int pageId;
    int view;
    std::vector<int> shown;
    std::vector<int> hidden;
  } const cases[] = {
      {12006, kViewFjolmar, {40800, 40801, 8031, 33033}, {}},
      {12004, kViewFjolmar, {40800}, {40801, 8031, 33033}},
      {12001, kViewFjolmar, {}, {40800, 40801, 8031, 33033}},
      {11004, kViewGrund, {40800, 40801, 8031}, {}},
      {11002, kViewGrund, {}, {40800, 40801, 8031}},
      {13003, kViewAR, {40800, 33115}, {40801, 33033, 33158, 45010, 45018}},
      {13002, kViewAR, {40800, 40801, 33033, 33158, 45010, 45011, 45016, 45018}, {33115}},
      {12002, kViewBilageList, {40800, 40801, 40827, 8031, 33125, 32883, 45002, 33033}, {33124}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(NavigateToPage(c.pageId, true)) << c.pageId;
    for (int id : c.shown) EXPECT_TRUE(RowVisible(c.view, id)) << c.pageId << " " << id;
    for (int id : c.hidden) EXPECT_FALSE(RowVisible(c.view, id)) << c.pageId << " " << id;
  }
  ASSERT_TRUE(NavigateToPage(12004, true));
  EXPECT_EQ(WindowText(GetDlgItem(View(kViewFjolmar)->m_hWnd, 40800)), "b_lC_BTNNEWFJOLMAR:&Ny\nNy åtgärd");
}

TEST_F(PageViewsTest, RowCommandsReachThePageOnlyWhenOneIsShown) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(12006, true));
  auto* page = dynamic_cast<CStandInPage*>(View(kViewFjolmar)->GetPage());
  ASSERT_NE(page, nullptr);
  SendMessage(View(kViewFjolmar)->m_hWnd, WM_COMMAND, 40808, 0);
  EXPECT_EQ(page->commands, std::vector<UINT>{40808});
  // The main window's key or menu item for the command reaches the page as well.
  SendMessage(app.m_pMainWnd->m_hWnd, WM_COMMAND, MAKEWPARAM(40808, 1), 0);
  EXPECT_EQ(page->commands, (std::vector<UINT>{40808, 40808}));
}

TEST_F(PageViewsTest, TheAppendixNumberSelectsAndOpensItsAppendixAndVisaBilagaOpensTheSelectedOne) {
  StartWithClosing();
  SetScreenSize(1280, 1024);
  ASSERT_TRUE(NavigateToPage(12002, true));
  auto* view = dynamic_cast<CBilageListDialogView*>(View(kViewBilageList));
  ASSERT_NE(view, nullptr);
  auto* page = dynamic_cast<CStandInPage*>(view->GetPage());
  ASSERT_NE(page, nullptr);
  const HWND combo = GetDlgItem(view->m_hWnd, kPageComboId);
  const HWND entry = GetWindow(combo, GW_CHILD);
  ASSERT_NE(entry, nullptr);
  CString header;
  view->GetComboDialogHeader(header, kPageComboId);
  EXPECT_EQ(std::string(header.c_str()), "Bilaga\tBilage Nr");
  CUiDriver driver;

  // Typing a number drops down the page's appendices that it may stand for; Enter takes the row.
  driver.ClickWindow(entry);
  driver.TypeText("2");
  PumpWaitingMessages();
  CPBaseComboDialog* dropDown = GetOpenComboDialog();
  ASSERT_NE(dropDown, nullptr) << "typing opens the list of appendices";
  const CWindowPicture list(dropDown->m_hWnd, SnapshotPath("pageview_bilagenummer.png"));
  ASSERT_TRUE(list.Written());
  EXPECT_TRUE(list.AnyDark(dropDown->m_hWnd)) << "the list shows its header and row";
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  EXPECT_EQ(GetOpenComboDialog(), nullptr);
  EXPECT_EQ(page->numberRequests, (std::vector<std::pair<WPARAM, LPARAM>>{{2, 0}, {2, 1}}))
      << "the page selects the appendix, then opens it";
  EXPECT_EQ(WindowText(entry), "") << "the combo is cleared after the appendix opened";
  EXPECT_TRUE(GetFocus() == page->m_hWnd || IsChild(page->m_hWnd, GetFocus())) << "the focus goes to the page";

  // A number below 1 only clears the combo: the page may select nothing and opens nothing.
  page->numberRequests.clear();
  driver.ClickWindow(entry);
  driver.TypeText("x");
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  EXPECT_EQ(page->numberRequests, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}}));
  EXPECT_EQ(WindowText(entry), "");

  // "Visa bilaga" asks the page to open its selected row.
  page->commands.clear();
  driver.ClickWindow(GetDlgItem(view->m_hWnd, ID_SHOW_SELECTED_APPENDIX));
  EXPECT_EQ(page->commands, std::vector<UINT>{ID_SHOW_SELECTED_APPENDIX});

  // A command of the main window's keys or menus reaches the page through the frame's routing: "Visa listan"
  // (Ctrl+L) and "Ny" (Ctrl+N), as an accelerator sends them.
  page->commands.clear();
  for (const UINT id : {ID_SHOW_APPENDIX_LIST, 40800u}) app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, 1), 0);
  EXPECT_EQ(page->commands, (std::vector<UINT>{ID_SHOW_APPENDIX_LIST, 40800}));
}

namespace {

// The account summary of a later room: lists two accounts for the account choice and records where it is sent.
class CStandInAccountPage : public CStandInPage, public IAccountChoicePage {
 public:
  CStandInAccountPage() : CStandInPage(kPageAccountSummary) {}
  void FillComboDialogList(int, CPComboDialogList* list, const char* typedText, bool) override {
    for (const auto& [number, name] : {std::pair{"1910", "Kassa"}, std::pair{"1930", "F\xF6retagskonto"}})
      if (MatchesTabField(CString(number) + "\t" + name, typedText)) list->AddStringWithText(CString(number) + "\t" + name, number);
    if (list->GetCount() > 0) list->SetCurSel(0);
  }
  void GoToAccount(int32_t number) override { wentTo.push_back(number); }
  std::vector<int32_t> wentTo;
};

}  // namespace

// The account choice of the closing view: the account summary fills its list under the header "Kontonr\tKontonamn",
// a chosen account is gone to and the choice emptied; a text that is no number goes nowhere.
TEST_F(PageViewsTest, TheAccountChoiceTakesTheAccountSummaryToTheChosenAccount) {
  StartWithClosing();
  SetScreenSize(1280, 1024);
  SetPageMaker([](int, int pageId) -> std::unique_ptr<CBaseDialog2> {
    if (pageId == kPageAccountSummary) return std::make_unique<CStandInAccountPage>();
    return std::make_unique<CStandInPage>(pageId);
  });
  ASSERT_TRUE(NavigateToPage(kPageAccountSummary, true));
  auto* view = dynamic_cast<CFjolmarDialogView*>(View(kViewFjolmar));
  ASSERT_NE(view, nullptr);
  auto* page = dynamic_cast<CStandInAccountPage*>(view->GetPage());
  ASSERT_NE(page, nullptr);
  CString header;
  view->GetComboDialogHeader(header, kPageComboId);
  EXPECT_EQ(std::string(header.c_str()), "Kontonr\tKontonamn");
  const HWND combo = GetDlgItem(view->m_hWnd, kPageComboId);
  const HWND entry = GetWindow(combo, GW_CHILD);
  ASSERT_NE(entry, nullptr);
  CUiDriver driver;
  driver.ClickWindow(entry);
  driver.TypeText("193");
  PumpWaitingMessages();
  ASSERT_NE(GetOpenComboDialog(), nullptr) << "typing opens the page's accounts";
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  EXPECT_EQ(GetOpenComboDialog(), nullptr);
  EXPECT_EQ(page->wentTo, std::vector<int32_t>{1930});
  EXPECT_EQ(WindowText(entry), "") << "the choice is emptied";
  EXPECT_TRUE(GetFocus() == page->m_hWnd || IsChild(page->m_hWnd, GetFocus())) << "the focus goes to the page";

  page->wentTo.clear();
  driver.ClickWindow(entry);
  driver.TypeText("abc");
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  EXPECT_TRUE(page->wentTo.empty()) << "a text without a number goes to no account";
  EXPECT_EQ(WindowText(entry), "");

  ASSERT_TRUE(NavigateToPage(12001, true));
  view->GetComboDialogHeader(header, kPageComboId);
  EXPECT_EQ(std::string(header.c_str()), "") << "another page has no account choice";
}

// The view's own buttons tell their tool tips: on the general actions "Ny" is the only one and stands for a new
// action.
TEST_F(PageViewsTest, TheViewsOwnButtonsTellTheirToolTips) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(12004, true));
  CDialogView* view = View(kViewFjolmar);
  ASSERT_NE(view, nullptr);
  const HWND newButton = GetDlgItem(view->m_hWnd, 40800);
  ASSERT_TRUE(IsWindowVisible(newButton));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(view->m_hWnd, 40801)));
  EXPECT_GE(view->GetToolTip().SendMessage(TTM_GETTOOLCOUNT), 4) << "every button of the row is a tool";
  NMTTDISPINFOA info{};
  info.hwndFrom = view->GetToolTip().m_hWnd;
  info.idFrom = uintptr_t(newButton);
  info.code = TTN_NEEDTEXTA;
  info.uFlags = TTF_IDISHWND;
  view->SendMessage(WM_NOTIFY, 0, LPARAM(reinterpret_cast<intptr_t>(&info)));
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_EQ(std::string(info.lpszText), "Ny \xE5tg\xE4rd");
}

// The number an account choice begins with: blanks and a sign may come first.
TEST(AccountChoice, TheLeadingIntegerOfAText) {
  const std::pair<const char*, int32_t> cases[] = {{"1930 - F\xF6retagskonto", 1930}, {"  -12x", -12}, {"+7", 7},
                                                   {"abc", 0}, {"", 0}, {"99999999999", 2147483647}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingInteger(text), number) << text;
}

TEST_F(PageViewsTest, ClosingStartPageNamesTheLatestExport) {
  struct Case {
    const char* sieDate;
    const char* sieUser;
    const char* directDate;
    const char* directUser;
    const char* line;
  } const cases[] = {
      {"", "", "", "", "Ingen export av fjolmarstransaktioner har gjorts."},
      {"2012-03-01", "EVA", "", "", "Export av fjolmarstransaktioner gjordes 2012-03-01 av EVA till SIE-fil."},
      {"2012-03-01", "EVA", "2012-03-05", "OLA",
       "Export av fjolmarstransaktioner gjordes 2012-03-05 av OLA direkt till bokföring."},
  };
  StartWithClosing();
  for (const Case& c : cases) {
    app.bokfData.statusTexts[kStatusSieExportDate] = c.sieDate;
    app.bokfData.statusTexts[kStatusSieExportDate + 1] = c.sieUser;
    app.bokfData.statusTexts[kStatusVoucherExportDate] = c.directDate;
    app.bokfData.statusTexts[kStatusVoucherExportDate + 1] = c.directUser;
    ASSERT_TRUE(NavigateToPage(12001, true));
    SendMessage(Page(kViewFjolmar), WM_COMMAND, ID_REFRESH_START_PAGE, 0);
    EXPECT_EQ(PageText(kViewFjolmar, IDC_START_STATUS), c.line);
  }
}

TEST_F(PageViewsTest, FinishingStartPageCountsAgainWhenItsViewTurnsActive) {
  StartWithClosing();
  errors = 3;
  warnings = 2;
  ASSERT_TRUE(NavigateToPage(14001, true));
  EXPECT_EQ(PageText(kViewAvsluta, IDC_START_CHECK), "innehåller 3 fel och 2 varningar");
  ASSERT_TRUE(NavigateToPage(12001, true));
  errors = 0;
  warnings = 1;
  ASSERT_TRUE(NavigateToPage(14001, true));  // the same page: not rebuilt, refreshed on activation
  EXPECT_EQ(PageText(kViewAvsluta, IDC_START_CHECK), "innehåller 0 fel och 1 varning");
}

TEST_F(PageViewsTest, StartPageShowsLockLinesCountsAndNote) {
  StartWithClosing();
  errors = 1;
  warnings = 4;
  app.bokfData.statusTexts[kStatusClosingLockedDate] = "2012-04-01";
  app.bokfData.statusTexts[kStatusClosingLockedDate + 1] = "EVA";
  app.bokfData.statusTexts[kStatusReportLockedDate] = "2012-04-02";
  app.bokfData.statusTexts[kStatusReportLockedDate + 1] = "OLA";
  struct Case {
    int closingLocked, reportLocked;
    const char* line;
  } const cases[] = {{0, 0, "Ej klar"}, {1, 0, "Fjolmaret låst, EVA 2012-04-01"},
                     {1, 1, "Årsredovisningen låst, OLA 2012-04-02"}};
  ASSERT_TRUE(NavigateToPage(kPageStartsida, true));
  for (const Case& c : cases) {
    app.bokfData.closingLocked = c.closingLocked;
    app.bokfData.reportLocked = c.reportLocked;
    SendMessage(Page(kViewStart), WM_COMMAND, ID_REFRESH_START_PAGE, 0);
    EXPECT_EQ(PageText(kViewStart, IDC_START_STATUS), c.line);
  }
  EXPECT_EQ(PageText(kViewStart, IDC_START_CHECK), "innehåller 1 fel och 4 varningar");
  // The note is the closing's own text.
  HWND note = GetDlgItem(Page(kViewStart), IDC_START_NOTE);
  CUiDriver driver;
  driver.ClickWindow(note);
  driver.TypeText("Kolla lagret");
  driver.PressKey(VK_TAB);  // leaving the field commits it
  PumpWaitingMessages();
  EXPECT_STREQ(static_cast<const char*>(app.bokfData.statusTexts[kStatusNote]), "Kolla lagret");
}

TEST_F(PageViewsTest, ClientHandlerStartShowsFieldsOneToThreeOfTheAnswer) {
  StartWithClosing(false);
  struct Case {
    const char* answer;
    const char* line;
  } const cases[] = {{"2\tPågår\t2012-05-01\tEva", "Pågår 2012-05-01 (Eva)"}, {"", "  ()"}};
  ASSERT_TRUE(NavigateToPage(kPageStartsida, true));
  for (const Case& c : cases) {
    clientAnswer = c.answer;
    SendMessage(Page(kViewStart), WM_COMMAND, ID_REFRESH_START_PAGE, 0);
    EXPECT_EQ(PageText(kViewStart, IDC_START_STATUS), c.line);
  }
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().back(), "FM");
}

TEST_F(PageViewsTest, BasicDataStartPageShowsTheFirstTwoFindingsWithoutTabs) {
  StartWithClosing();
  const CStartPageFinding one{"1510", "\tKonto saknar baskonto"}, two{"2440", "Felkopplat"}, three{"3000", "x"};
  struct Case {
    std::vector<CStartPageFinding> findings;
    const char* first;
    const char* second;
    bool more;
  } const cases[] = {
      {{}, "Inga varningar eller fel.", "", false},
      {{one, two}, "1510 Konto saknar baskonto", "2440 Felkopplat", false},
      {{one, two, three}, "1510 Konto saknar baskonto", "2440 Felkopplat", true},
  };
  ASSERT_TRUE(NavigateToPage(11001, true));
  for (const Case& c : cases) {
    accountFindings = c.findings;
    SendMessage(Page(kViewGrund), WM_COMMAND, ID_REFRESH_START_PAGE, 0);
    EXPECT_EQ(PageText(kViewGrund, 8082), c.first);
    EXPECT_EQ(PageText(kViewGrund, 8083), c.second);
    EXPECT_EQ(IsWindowVisible(GetDlgItem(Page(kViewGrund), 8084)) != FALSE, c.more);
    EXPECT_EQ(PageText(kViewGrund, 8085), "Inga varningar eller fel.");
  }
}

TEST_F(PageViewsTest, LinkHeadingOpensItsPageOnlyWithAClosing) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(12001, true));
  SendMessage(Page(kViewFjolmar), PWM_TEXT_BUTTON_COMMAND, 1691, 0);
  EXPECT_EQ(CurrentEntry(), 12006);
  ASSERT_TRUE(NavigateToPage(12001, true));
  app.bokfData.loadedState = 0;
  CBoxScript boxes;
  boxes.Answer(1);
  SendMessage(Page(kViewFjolmar), PWM_TEXT_BUTTON_COMMAND, 1691, 0);
  ASSERT_EQ(boxes.Asked().size(), 1u);
  EXPECT_NE(boxes.Asked()[0].find("Det finns inget fjolmar inläst."), std::string::npos);
  EXPECT_EQ(CurrentEntry(), 12001);
}

// "Zelko Kaxo support" in the tree runs the main window's command even where no program is registered for web
// pages (the menu's greying does not apply to a click): the desktop's opener gets the support address, and with no
// opener at all the user hears why nothing opens.
TEST_F(PageViewsTest, SupportLinkOpensTheSupportPageOrSaysWhyNot) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(kPageStartsida, true));
  ASSERT_FALSE(HasHtmlHandler()) << "the case of a desktop without a registered browser";
  {
    const CFakeProgram opener(tree.Root(), "xdg-open");
    NavigateToPage(kLinkSupport, true);
    PumpWaitingMessages();
    EXPECT_NE(opener.Arguments(true).find("https://support.kaxo.se/default.asp?applikation=U"), std::string::npos);
  }

  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  tree.MakeFolder("emptybin");
  setenv("PATH", tree.Host("emptybin").c_str(), 1);
  CScriptedMessageBox boxes;
  NavigateToPage(kLinkSupport, true);
  PumpWaitingMessages();
  setenv("PATH", savedPath.c_str(), 1);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.Find("Sidan du sökte kunde inte öppnas."), -1) << boxes.Boxes()[0].text;
}

// The start page's link headings ("Start", "Fjolmar", ...) and its links stand on the page's own background, as
// its labels do, not on the dialog colour.
TEST_F(PageViewsTest, StartPageLinkButtonsStandOnThePageBackground) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(kPageStartsida, true));
  PumpWaitingMessages();
  CDialogView* view = View(kViewStart);
  ASSERT_NE(view, nullptr);
  const HWND page = Page(kViewStart);
  ASSERT_NE(page, nullptr);
  std::vector<HWND> buttons;
  for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(child)) && IsWindowVisible(child))
      buttons.push_back(child);
  ASSERT_GE(buttons.size(), 5u) << "the five headings and the two links are buttons";
  const CWindowPicture picture(page, "fjolmar_start_page_links.png");
  ASSERT_TRUE(picture.Written());
  const COLORREF pageColour = view->GetColor(kBrushPage);
  for (HWND button : buttons) {
    RECT client{};
    GetClientRect(button, &client);
    EXPECT_EQ(picture.At(button, client.right - 1, 0), pageColour) << WindowText(button);
  }
}

// The row's picture buttons: in the basic-data view the "Ny" and "Ändra" buttons stand on the title band's
// colour, in the other views on the buttons' own; an "s_" picture of a page is given the page's brush.
TEST_F(PageViewsTest, PictureButtonsTakeTheirViewsColouringByKind) {
  StartWithClosing();
  // A scheme whose title band differs from the dialog colour, so that a pixel tells them apart; the program's
  // defaults come back for the tests after this one.
  struct CDefaultSchemeAfter {
    ~CDefaultSchemeAfter() { GetFjolmarColorScheme().SetDefaults(); }
  } defaultsAfter;
  app.WriteProfileString("ColorScheme 7", "FjolmarHeaderBkColor", "200,230,255");
  GetFjolmarColorScheme().Load(7);
  ASSERT_TRUE(NavigateToPage(11004, true));
  ASSERT_NE(View(kViewGrund)->GetColor(kBrushTitle), GetDefaultBackColor()) << "the probe could not tell them apart";
  struct Case {
    int pageId;
    int view;
    bool onTitle;
    const char* png;
  } const cases[] = {
      {11004, kViewGrund, true, "pageview_grund_row_buttons.png"},
      {12006, kViewFjolmar, false, "pageview_fjolmar_row_buttons.png"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(NavigateToPage(c.pageId, true)) << c.pageId;
    PumpWaitingMessages();
    CDialogView* view = View(c.view);
    const CWindowPicture picture(view->m_hWnd, SnapshotPath(c.png));
    ASSERT_TRUE(picture.Written());
    const COLORREF expected = c.onTitle ? view->GetColor(kBrushTitle) : GetDefaultBackColor();
    for (int id : {40800, 40801}) {
      const HWND button = GetDlgItem(view->m_hWnd, id);
      ASSERT_TRUE(IsWindowVisible(button)) << c.pageId << " " << id;
      RECT client{};
      GetClientRect(button, &client);
      // Inside the frame, right of the caption: the background the button was given.
      EXPECT_EQ(picture.At(button, client.right - 4, client.bottom / 2), expected) << c.pageId << " " << id;
    }
  }
  // The start page's "s_" pictures are given the page's brush; a button without a picture caption is left alone.
  ASSERT_TRUE(NavigateToPage(11001, true));
  const HWND grund = View(kViewGrund)->m_hWnd;
  const auto brushFor = [grund](HWND button) {
    return reinterpret_cast<HBRUSH>(SendMessage(grund, PWM_BUTTON_BRUSH, 0, LPARAM(reinterpret_cast<intptr_t>(button))));
  };
  const HWND check = GetDlgItem(Page(kViewGrund), 2740);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(brushFor(check), View(kViewGrund)->GetBrush(kBrushPage));
  EXPECT_EQ(brushFor(GetDlgItem(grund, kStepButtonNext)), nullptr) << "the step button has no picture caption";
}

TEST_F(PageViewsTest, FormFrameActivationHighlightsBilagorAndListSyncsOnReturn) {
  StartWithClosing();
  ASSERT_TRUE(NavigateToPage(12002, true));
  auto* list = GetBilageListDialogView();
  ASSERT_NE(list, nullptr);
  auto* page = dynamic_cast<CStandInPage*>(list->GetPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(NavigateToPage(12001, true));
  auto* frame = new CFjolmarMDIChildWnd;
  CCreateContext pane;
  pane.m_pNewViewClass = RUNTIME_CLASS(CBlankView);
  ASSERT_TRUE(frame->LoadFrame(0, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, app.m_pMainWnd, &pane));
  frame->MDIActivate();
  PumpWaitingMessages();
  EXPECT_EQ(CurrentEntry(), kPageAppendixList);
  EXPECT_FALSE(list->IsSyncDone());
  EXPECT_TRUE(page->commands.empty());  // the list was not opened
  // Asking for the list again has it sync to the active form.
  CTreeNodePath path = list->GetPath();
  EXPECT_TRUE(list->CreatePage(path));
  EXPECT_EQ(page->commands, std::vector<UINT>{ID_SYNC_APPENDIX_LIST});
  frame->DestroyWindow();
}

TEST_F(PageViewsTest, RecentFormsMenuListsTheFormsAndOneIsOpenedAtOnce) {
  StartWithClosing();
  SetFormClass(kBlockType, RUNTIME_CLASS(COpenedBlock));  // the start registered the program's own form of the type
  for (const char* title : {"Kundfordringar", "Inventarier"}) {
    const int index = app.bokfData.AddForm(kBlockType, false, true);
    app.bokfData.GetForm(kBlockType, index)->SetTitleText(title);
  }
  ASSERT_TRUE(NavigateToPage(12002, true));
  auto* list = GetBilageListDialogView();
  auto opened = [&](int index) { return static_cast<COpenedBlock*>(app.bokfData.GetForm(kBlockType, index))->opened; };
  // One recent form: opened without a menu.
  app.bokfData.PushRecentForm(kBlockType, 0);
  list->ShowRecentForms();
  EXPECT_EQ(opened(0), 1);
  // Two: the menu names both, newest first; choosing the second opens it.
  app.bokfData.PushRecentForm(kBlockType, 1);
  std::vector<std::string> items;
  CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
  script.Then([&](HWND) {
    HMENU menu = GetTrackedMenu();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      items.emplace_back(text);
    }
    ChooseTrackedMenuItem(kRButtonMenuFirstId + 1);
  });
  list->ShowRecentForms();
  PumpWaitingMessages();
  EXPECT_EQ(items, (std::vector<std::string>{"Inventarier\t", "Kundfordringar\t"}));
  EXPECT_EQ(opened(0), 2);
}

TEST_F(PageViewsTest, SnapshotsOfTheViews) {
  StartWithClosing();
  errors = 2;
  warnings = 5;
  app.bokfData.statusTexts[kStatusSieExportDate] = "2012-03-01";
  app.bokfData.statusTexts[kStatusSieExportDate + 1] = "EVA";
  struct Case {
    int pageId;
    int view;
    const char* png;
  } const cases[] = {
      {kPageStartsida, kViewStart, "pageview_start.png"}, {11001, kViewGrund, "pageview_grund.png"},
      {12001, kViewFjolmar, "pageview_fjolmar.png"},      {12006, kViewFjolmar, "pageview_fjolmar_konton.png"},
      {12002, kViewBilageList, "pageview_bilagor.png"},   {13001, kViewAR, "pageview_arsredovisning.png"},
      {14001, kViewAvsluta, "pageview_fardigstall.png"},  {11005, kViewMall, "pageview_mall.png"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(NavigateToPage(c.pageId, true)) << c.pageId;
    PumpWaitingMessages();
    CDialogView* view = View(c.view);
    CWindowPicture picture(view->m_hWnd, SnapshotPath(c.png));
    EXPECT_TRUE(picture.Written()) << c.png;
    if (HWND page = Page(c.view)) {
      EXPECT_TRUE(picture.AnyDark(page)) << c.png;  // the page's texts are drawn
    }
    if (c.view != kViewStart) {
      EXPECT_TRUE(picture.AnyDark(GetDlgItem(view->m_hWnd, kStepButtonNext))) << c.png;
    }
  }
}

namespace {

// The group and top rows show their own image from the strip before the text; page rows show none.
TEST_F(PageViewsTest, NavigatorRowsShowTheirImages) {
  StartWithClosing();
  CPTreeRepr& navTree = GetNavigatePage(kNavigateTreeKey)->GetTree();
  const HWND window = navTree.GetWindow().m_hWnd;
  ASSERT_NE(nullptr, navTree.GetImageList());
  EXPECT_EQ(9, navTree.GetImageList()->GetCount());
  navTree.ExpandNode(navTree.FindNodeById(nullptr, kPageStartsida), true);
  navTree.ExpandNode(navTree.FindNodeById(nullptr, kGroupStart), true);
  PumpWaitingMessages();
  CWindowPicture picture(GetParent(window), SnapshotPath("navigator_images.png"));
  ASSERT_TRUE(picture.Written());
  // Pixels of the colour in the image's place, the first 26 pixels of the row's content.
  auto countInImage = [&](int id, COLORREF colour) {
    const CPTreeNode* node = navTree.FindNodeById(nullptr, id);
    if (!node) return -1;
    RECT row{};
    const HDC dc = ::GetDC(window);
    navTree.GetNodeRect(dc, navTree.GetWindow().GetScrolledClientRect(), node, row);
    ::ReleaseDC(window, dc);
    int count = 0;
    for (int x = row.left; x < row.left + 26; ++x)
      for (int y = row.top; y < row.bottom; ++y)
        if (picture.At(window, x, y) == colour) ++count;
    return count;
  };
  const COLORREF white = RGB(255, 255, 255);
  struct Row {
    int id;
    COLORREF tile;
  } const rows[] = {{kPageMinSida, RGB(0x7A, 0x4F, 0xB0)},       {kPageStartsida, RGB(0x28, 0x60, 0xB0)},
                    {kGroupStart, RGB(0x28, 0x78, 0xC8)},        {kGroupFjolmar, RGB(0x1E, 0x8C, 0x46)},
                    {kGroupArsredovisning, RGB(0xDC, 0x78, 0x20)}, {kGroupFardigstall, RGB(0x1E, 0x6E, 0xA0)},
                    {kPagePrintCentre, RGB(0x64, 0x6E, 0x78)}};
  for (const Row& row : rows) {
    EXPECT_GT(countInImage(row.id, row.tile), 150) << row.id << ": its tile";
    EXPECT_GT(countInImage(row.id, white), 10) << row.id << ": the symbol on it";
  }
  EXPECT_GT(countInImage(kLinkSupport, RGB(0x14, 0x96, 0x96)), 150) << "the support link's image";
  EXPECT_EQ(0, countInImage(kGroupStart, RGB(0x28, 0x60, 0xB0))) << "Start does not borrow Startsida's image";
  EXPECT_GT(countInImage(kLinkNews, RGB(0xC8, 0x32, 0x28)), 150) << "the news link's image";
  EXPECT_EQ(0, countInImage(11002, RGB(0x28, 0x78, 0xC8))) << "a page row has no image";
}

// A report controller with a document, as the editor needs one to give it room.
struct CReportWithDoc : IReportCtrl {
  CReportDoc doc{"Rapport"};
  CReportDoc* GetDoc() override { return &doc; }
};

// The annual-report editor gets the navigation bar's room while it is active, when the program hides the bar for
// the annual report and the bar is pinned; the bar shows again when the editor is left, and any other state pins
// the bar.
TEST_F(PageViewsTest, TheReportEditorHidesThePinnedBarWhileActive) {
  StartWithClosing();
  CNavigateBar* bar = GetNavigateBar();
  ASSERT_NE(bar, nullptr);
  CReportWithDoc report;
  IReportCtrl* previous = SetReportCtrl(&report);
  bar->SetStateFlags(kNavPinned | kNavShowPending);
  ASSERT_TRUE(NavigateToPage(13002, true));
  EXPECT_TRUE(bar->HasStateFlags(kNavHiddenByProgram));
  EXPECT_FALSE(bar->HasStateFlags(kNavShowPending));
  EXPECT_FALSE(bar->IsBarVisible()) << "the editor has the room";
  UpdateARNavigateBarState(false);
  EXPECT_FALSE(bar->HasStateFlags(kNavHiddenByProgram));
  app.hideNavigateBarInReport = false;
  UpdateARNavigateBarState(true);
  EXPECT_FALSE(bar->HasStateFlags(kNavHiddenByProgram)) << "the program keeps the bar";
  app.hideNavigateBarInReport = true;
  SetReportCtrl(previous);  // no report document: no editor to give room to
  bar->ClearStateFlags(kNavPinned);
  UpdateARNavigateBarState(true);
  EXPECT_TRUE(bar->HasStateFlags(kNavPinned));
  EXPECT_FALSE(bar->HasStateFlags(kNavHiddenByProgram));
}

// Escape on the annual-report editor's page closes the page for "Min sida": the navigation bar, which the editor
// had hidden, shows again with it.
TEST_F(PageViewsTest, EscapeOnTheReportEditorBringsTheNavigationBarBack) {
  StartWithClosing();
  CNavigateBar* bar = GetNavigateBar();
  ASSERT_NE(bar, nullptr);
  CReportWithDoc report;
  IReportCtrl* previous = SetReportCtrl(&report);
  bar->SetStateFlags(kNavPinned);
  ASSERT_TRUE(NavigateToPage(13002, true));
  ASSERT_TRUE(bar->HasStateFlags(kNavHiddenByProgram));
  const HWND page = Page(kViewAR);
  ASSERT_NE(page, nullptr);
  SendMessage(page, WM_COMMAND, IDCANCEL, 0);
  PumpWaitingMessages();
  EXPECT_NE(Page(kViewAR), page) << "Escape left the report page open";
  EXPECT_FALSE(bar->HasStateFlags(kNavHiddenByProgram));
  EXPECT_TRUE(bar->IsBarVisible()) << "the navigation bar stayed away";
  SetReportCtrl(previous);
}

// The editor's entry opened with Return from the navigation tree, where the focus stays for the next entry when the
// bar stays: the editor takes the bar's room, and the focus goes to the editor's page, not into the hidden tree,
// so that Tab and the page's access keys reach the page.
TEST_F(PageViewsTest, TheReportEditorOpenedByKeysTakesTheFocusFromTheBarItHides) {
  StartWithClosing();
  CNavigateBar* bar = GetNavigateBar();
  ASSERT_NE(bar, nullptr);
  CReportWithDoc report;
  IReportCtrl* previous = SetReportCtrl(&report);
  bar->SetStateFlags(kNavPinned);
  ASSERT_TRUE(NavigateToPage(13001, true));
  CPTreeWnd& tree = GetNavigatePage(kNavigateTreeKey)->GetTree().GetWindow();
  tree.SetFocus();
  CUiDriver driver;
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  ASSERT_EQ(CurrentEntry(), 13002);
  ASSERT_FALSE(bar->IsBarVisible()) << "the editor has the bar's room";
  const HWND page = Page(kViewAR), focus = GetFocus();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(focus == page || IsChild(page, focus)) << "the focus is not on the editor's page";
  EXPECT_FALSE(focus == bar->m_hWnd || IsChild(bar->m_hWnd, focus)) << "the focus stayed in the hidden bar";
  // With the bar shown beside the page, Return leaves the focus in the tree for the next entry.
  app.hideNavigateBarInReport = false;
  ASSERT_TRUE(NavigateToPage(13001, true));
  tree.SetFocus();
  driver.PressKey(VK_DOWN);
  driver.PressKey(VK_RETURN);
  PumpWaitingMessages();
  ASSERT_EQ(CurrentEntry(), 13002);
  EXPECT_TRUE(bar->IsBarVisible());
  EXPECT_EQ(GetFocus(), tree.m_hWnd) << "the shown tree lost the focus";
  app.hideNavigateBarInReport = true;
  SetReportCtrl(previous);
}

}  // namespace
