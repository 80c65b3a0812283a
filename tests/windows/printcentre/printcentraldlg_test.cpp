// The print centre's dialog: the check list of print lists with its current item, the closing check counted first
// or offered, the pages and their rules, the page range and copies, the output buttons, saving a print list it
// cannot hold, the appendix picker's buttons, and a look at the dialog.

#include "windows/printcentre/printcentraldlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "framework/shell/bokbaseapp.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/screen.h"
#include "platform/ui/testdriver.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/filedialogscript.h"
#include "tests/support/windowpicture.h"
#include "windows/checks/checkdekldlg.h"
#include "windows/printcentre/printcentralsettings.h"
#include "windows/printcentre/printtabs.h"

namespace {

std::string DialogText(HWND window) {
  char text[256] = {};
  GetWindowText(window, text, sizeof text);
  return text;
}

class CNoOutput : public IPrintCentralOutput {
 public:
  bool MakePages(CPrintHandler&, int, int) override {
    ++runs;
    return false;
  }
  int runs = 0;
};

class PrintCentralDlgTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    SetScreenSize(1024, 768);
    settings.ResetAll();
  }
  void TearDown() override {
    if (dialog && dialog->m_hWnd) dialog->DestroyWindow();
    dialog.reset();
    PumpWaitingMessages();
    GetKontoHanterare().DeleteAllAccounts();
    GetProgramPrintSettings().checkBeforePrint = 1;
    ClosingTest::TearDown();
  }
  CPrintCentralDlg& Open() {
    dialog = std::make_unique<CPrintCentralDlg>(settings);
    dialog->SetOutput(&output);
    EXPECT_TRUE(dialog->Create(IDD_PRINT_CENTRAL, nullptr));
    dialog->ShowWindow(SW_SHOW);
    PumpWaitingMessages();
    return *dialog;
  }
  HWND Item(int id) { return GetDlgItem(dialog->m_hWnd, id); }
  HWND TabItem(int tab, int id) { return GetDlgItem(dialog->GetTab(tab)->m_hWnd, id); }
  std::vector<std::string> Parts() {
    std::vector<std::string> items;
    const int count = int(SendMessage(Item(IDC_PC_PARTS), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      SendMessage(Item(IDC_PC_PARTS), LB_GETTEXT, WPARAM(i), LPARAM(text));
      items.push_back(text);
    }
    return items;
  }
  bool Enabled(HWND window) { return IsWindowEnabled(window) != FALSE; }
  void TypeAndLeave(HWND field, const char* text) {
    driver.ClickWindow(field);
    SendMessage(GetFocus(), EM_SETSEL, 0, -1);
    driver.TypeText(text);
    driver.PressKey(VK_TAB);
    PumpWaitingMessages();
  }

  CBokfData closing;
  CPrintCentralSettings settings;
  CNoOutput output;
  std::unique_ptr<CPrintCentralDlg> dialog;
  CUiDriver driver;
  CBoxScript prompts;
};

TEST_F(PrintCentralDlgTest, TheCheckListShowsTheTenListsAndTheLastChosenIsCurrent) {
  settings.huvudbok.Vald = CInt(1);
  settings.kopplingsTabell.Vald = CInt(1);
  Open();
  const std::vector<std::string> parts = Parts();
  ASSERT_EQ(parts.size(), 10u);
  EXPECT_EQ(parts[0], "[  ]  Fjolmarstransaktioner");
  EXPECT_EQ(parts[1], "[X]  Huvudbok");
  EXPECT_EQ(parts[7], "[X]  Kopplingstabell");
  EXPECT_EQ(parts[9], "[  ]  Kontolista");
  EXPECT_EQ(dialog->GetCurrentItem(), 7);
  EXPECT_EQ(DialogText(Item(IDC_PC_SETTINGS_GROUP)), "Inställningar Kopplingstabell");
  EXPECT_EQ(DialogText(dialog->m_hWnd), "Utskriftscentral") << "the title as the menu names it";
  EXPECT_TRUE(IsWindowVisible(dialog->GetTab(7)->m_hWnd));
  EXPECT_FALSE(IsWindowVisible(dialog->GetTab(1)->m_hWnd));
  EXPECT_TRUE(Enabled(Item(IDC_PC_PRINT))) << "the general ledger prints";
  // The closing check runs first, as the program's print settings ask by default.
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PC_CHECK_STATE)));
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PC_RUN_CHECK)));

  // A look at the dialog: the check list's text and the page's check boxes are drawn.
  const CWindowPicture picture(dialog->m_hWnd, "fjolmar_print_centre.png");
  ASSERT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(Item(IDC_PC_PARTS)));
  EXPECT_TRUE(picture.AnyDark(TabItem(7, 2612)));
  EXPECT_TRUE(picture.AnyDark(Item(IDC_PC_PRINT)));
}

TEST_F(PrintCentralDlgTest, TheClosingCheckRunsFirstAndGoingToAFindingClosesTheDialog) {
  // With the setting off the check is only offered.
  GetProgramPrintSettings().checkBeforePrint = 0;
  Open();
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PC_CHECK_STATE)));
  EXPECT_TRUE(IsWindowVisible(Item(IDC_PC_RUN_CHECK)));
  EXPECT_TRUE(Enabled(Item(IDC_PC_RUN_CHECK)));
  dialog->DestroyWindow();

  // With it on, the closing's check is counted and shown on request: an account with a balance and no base
  // account is a finding of the check's chart group.
  GetProgramPrintSettings().checkBeforePrint = 1;
  CKonto* unmapped = GetKontoHanterare().FindOrAddAccount(1930);
  unmapped->name = "Bank";
  unmapped->bookedBalance = CNum2(CNum(100));
  int errors = 0, warnings = 0;
  CountClosingCheck(errors, warnings);
  ASSERT_GT(errors + warnings, 0);
  Open();
  CString counted;
  counted.Format(warnings == 1 ? "Fjolmarskontrollen innehåller %d fel och %d varning"
                                : "Fjolmarskontrollen innehåller %d fel och %d varningar",
                 errors, warnings);
  EXPECT_EQ(DialogText(Item(IDC_PC_CHECK_STATE)), counted.str());
  EXPECT_TRUE(Enabled(Item(IDC_PC_SHOW_CHECK)));
  EXPECT_FALSE(IsWindowVisible(Item(IDC_PC_RUN_CHECK)));
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  script.Then([this](HWND container) { driver.ClickDialogItem(GetWindow(container, GW_CHILD), IDC_CD_CANCEL); });
  driver.ClickDialogItem(dialog->m_hWnd, IDC_PC_SHOW_CHECK);
  PumpWaitingMessages();
  EXPECT_FALSE(IsDialogEnded(dialog->m_hWnd)) << "staying with the check keeps the print centre";
  script.Then([this](HWND container) {
    const HWND check = GetWindow(container, GW_CHILD);  // the check runs inside its modal container
    driver.ClickListItem(GetDlgItem(check, IDC_CD_LIST), 0);
    driver.ClickDialogItem(check, IDC_CD_GOTO);
  });
  driver.ClickDialogItem(dialog->m_hWnd, IDC_PC_SHOW_CHECK);
  PumpWaitingMessages();
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_TRUE(IsDialogEnded(dialog->m_hWnd)) << "going to a finding closes the print centre";
}

TEST_F(PrintCentralDlgTest, DoubleClickAndSpaceTickAListAndTheOutputsFollow) {
  Open();
  EXPECT_EQ(dialog->GetCurrentItem(), 0) << "nothing chosen: the first item";
  EXPECT_FALSE(Enabled(Item(IDC_PC_PRINT)));
  const HWND parts = Item(IDC_PC_PARTS);
  RECT item{};
  SendMessage(parts, LB_GETITEMRECT, 9, LPARAM(&item));
  POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(parts, &middle);
  driver.DoubleClickAt(middle);
  PumpWaitingMessages();
  EXPECT_TRUE(settings.konto.IsChosen());
  EXPECT_EQ(dialog->GetCurrentItem(), 9);
  EXPECT_TRUE(Enabled(Item(IDC_PC_PRINT)));
  EXPECT_TRUE(Enabled(TabItem(9, 1731)));
  driver.PressKey(VK_SPACE);
  PumpWaitingMessages();
  EXPECT_FALSE(settings.konto.IsChosen());
  EXPECT_FALSE(Enabled(Item(IDC_PC_PRINT)));
  EXPECT_FALSE(Enabled(TabItem(9, 1731))) << "a page whose list is not chosen is disabled";
}

// The access key of a control's text ("&x", "&&" a plain "&"), upper-cased; 0 without one.
char AccessKey(HWND control) {
  const std::string text = DialogText(control);
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char key = static_cast<unsigned char>(text[i + 1]);
    if (key >= 'a' && key <= 'z') return char(key - 32);
    if (key >= 0xE0 && key != 0xF7) return char(key - 32);  // å ä ö and the other small letters of the code page
    return char(key);
  }
  return 0;
}

// The print centre and the page it shows are one keyboard: no access key of the centre's shown controls is one of
// a page's, nor two of one page alike.
TEST_F(PrintCentralDlgTest, EachPageAndThePrintCentreShareNoAccessKey) {
  Open();
  std::vector<std::pair<char, std::string>> centre;
  for (HWND child = GetWindow(dialog->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && AccessKey(child)) centre.emplace_back(AccessKey(child), DialogText(child));
  ASSERT_GE(centre.size(), 12u);
  for (int tab = 0; tab < dialog->GetTabCount(); ++tab) {
    SCOPED_TRACE(tab);
    std::vector<std::pair<char, std::string>> shown = centre;
    for (HWND child = GetWindow(dialog->GetTab(tab)->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (AccessKey(child)) shown.emplace_back(AccessKey(child), DialogText(child));
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_NE(shown[i].first, shown[j].first) << shown[i].second << " and " << shown[j].second;
  }
}

// Tab runs from the part list into the settings page it shows and on to the centre's buttons, Shift+Tab back; the
// page's access key reaches its control from the list, and the centre's label its field.
TEST_F(PrintCentralDlgTest, TabAndAccessKeysReachTheSettingsPage) {
  settings.konto.Vald = CInt(1);
  Open();
  ASSERT_EQ(dialog->GetCurrentItem(), 9);
  const HWND onlyUsed = TabItem(9, 1731);  // "E&ndast använda"
  driver.ClickListItem(Item(IDC_PC_PARTS), 9);
  ASSERT_EQ(GetFocus(), Item(IDC_PC_PARTS));
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), onlyUsed) << "Tab from the list does not reach the page";
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetParent(GetFocus()), dialog->m_hWnd) << "Tab stays in the page";
  EXPECT_NE(GetFocus(), Item(IDC_PC_PARTS)) << "Tab goes round the page back to the list";
  driver.PressKeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(GetFocus(), onlyUsed) << "Shift+Tab does not come back into the page";
  driver.PressKeyWith(VK_SHIFT, VK_TAB);
  EXPECT_EQ(GetFocus(), Item(IDC_PC_PARTS));

  const int before = IntOf(settings.konto.BaraAnvanda);
  driver.PressKeyWith(VK_MENU, 'N');
  PumpWaitingMessages();
  EXPECT_EQ(GetFocus(), onlyUsed);
  EXPECT_NE(IntOf(settings.konto.BaraAnvanda), before) << "Alt+N did not tick \"Endast använda\"";
  driver.PressKeyWith(VK_MENU, 'O');  // "Antal k&opior:"
  EXPECT_EQ(GetFocus(), Item(IDC_PC_COPIES));
}

// Escape with the focus in a settings page closes the print centre as its "Avbryt" does, not the page alone.
TEST_F(PrintCentralDlgTest, EscapeInASettingsPageClosesThePrintCentre) {
  settings.konto.Vald = CInt(1);
  Open();
  ASSERT_EQ(dialog->GetCurrentItem(), 9);
  dialog->GetTab(9)->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  PumpWaitingMessages();
  EXPECT_TRUE(IsDialogEnded(dialog->m_hWnd)) << "Escape in the page left the print centre open";
  EXPECT_FALSE(IsDialogEnded(dialog->GetTab(9)->m_hWnd));
}

TEST_F(PrintCentralDlgTest, PageRulesKeepQualifyingChoicesInStep) {
  settings.rapport.Vald = CInt(1);
  settings.rapport.RABudget = CInt(1);
  settings.bilage.Vald = CInt(1);
  settings.bilage.Bilagor = CInt(1);
  settings.bilage.BilagorUtanAtg = CInt(1);
  settings.bilage.CurrentAppendixText = "";
  Open();
  // Reports: "med budget" waits for the result analysis and keeps its value.
  EXPECT_FALSE(Enabled(TabItem(2, 2664)));
  EXPECT_EQ(IntOf(settings.rapport.RABudget), 1);
  SendMessage(Item(IDC_PC_PARTS), LB_SETCURSEL, 2, 0);
  dialog->ShowCurrentPage();
  driver.ClickWindow(TabItem(2, 2615));
  PumpWaitingMessages();
  EXPECT_TRUE(Enabled(TabItem(2, 2664)));

  // Appendices: no current appendix moves the choice to all used ones; with and without actions exclude each other.
  SendMessage(Item(IDC_PC_PARTS), LB_SETCURSEL, 3, 0);
  dialog->ShowCurrentPage();
  EXPECT_EQ(IntOf(settings.bilage.BlkUrval), kAppendixUsed);
  EXPECT_FALSE(Enabled(TabItem(3, 7020)));
  driver.ClickWindow(TabItem(3, 2665));  // "med åtgärder"
  PumpWaitingMessages();
  EXPECT_EQ(IntOf(settings.bilage.BilagorMedAtg), 1);
  EXPECT_EQ(IntOf(settings.bilage.BilagorUtanAtg), 0);
  driver.ClickWindow(TabItem(3, 2665));
  PumpWaitingMessages();
  EXPECT_EQ(IntOf(settings.bilage.BilagorUtanAtg), 1) << "both can never be clear";
  EXPECT_TRUE(Enabled(TabItem(3, 1835))) << "OLE with all used appendices";
}

TEST_F(PrintCentralDlgTest, PageRangeCopiesAndAFileThatCannotHoldTheChoice) {
  settings.bilage.Vald = CInt(1);
  settings.bilage.Bilagor = CInt(1);
  settings.bilage.CurrentAppendixText = "3 Kundfordringar";
  settings.bilage.BlkUrval = CInt(kAppendixCurrent);
  Open();
  EXPECT_EQ(SendMessage(Item(IDC_PC_ALL_PAGES), BM_GETCHECK, 0, 0), BST_CHECKED);
  TypeAndLeave(Item(IDC_PC_FROM), "3");
  EXPECT_EQ(SendMessage(Item(IDC_PC_PAGES), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(IntOf(settings.FromPage), 3);
  EXPECT_EQ(IntOf(settings.AllPages), 0);
  TypeAndLeave(Item(IDC_PC_FROM), "1");
  EXPECT_EQ(SendMessage(Item(IDC_PC_ALL_PAGES), BM_GETCHECK, 0, 0), BST_CHECKED) << "\"1\" and no end: all pages";
  dialog->OnCtrlSpin(MAKEWPARAM(IDC_PC_COPIES, WORD(-1)), 0);
  EXPECT_EQ(DialogText(Item(IDC_PC_COPIES)), "1") << "copies never below 1";
  dialog->OnCtrlSpin(MAKEWPARAM(IDC_PC_COPIES, 1), 0);
  EXPECT_EQ(IntOf(settings.Copies), 2);
  EXPECT_EQ(DialogText(GetDlgItem(dialog->GetTab(3)->m_hWnd, 7020)), "A&ktuell bilaga 3 Kundfordringar");

  prompts.Answer(1);
  dialog->OnSavePrintList();
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_NE(prompts.Asked()[0].find("'Aktuell bilaga' på 'Bilagor'"), std::string::npos) << prompts.Asked()[0];
  // The preview runs the print: the remembered appendix is not in this closing, so there is nothing to print.
  prompts.Answer(1);
  driver.ClickDialogItem(dialog->m_hWnd, IDC_PC_PREVIEW);
  PumpWaitingMessages();
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[1], "Det fanns inga uppgifter att skriva ut.");
  EXPECT_EQ(output.runs, 0);
}

// A file chosen as a print list that cannot be read is said, naming it; the dialog keeps its choices and name.
TEST_F(PrintCentralDlgTest, APrintListThatCannotBeReadIsNamed) {
  SetStandaloneStart(true);
  GetCurrentCompanyData().dataFolder = "C:\\Data\\";
  tree.Write("Data/Gemensamma filer/Trasig.rpt", "<Utskriftslista><inte avslutad");
  Open();
  SetDlgItemText(dialog->m_hWnd, IDC_PC_LIST_NAME, "Min lista");
  const std::vector<std::string> before = Parts();
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  std::vector<std::string> asked;
  QueueFileDialogAnswer(script, driver, "C:\\Data\\Gemensamma filer\\Trasig.rpt");
  QueueBoxAnswer(script, driver, asked, 1);
  dialog->OnLoadPrintList();
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(asked, std::vector<std::string>{"Kan inte läsa '" + tree.Host("Data/Gemensamma filer/Trasig.rpt") + "'."});  // as the desktop names it
  EXPECT_EQ(DialogText(Item(IDC_PC_LIST_NAME)), "Min lista");
  EXPECT_EQ(Parts(), before);
}

TEST(PrintCentralPicker, ButtonsSelectByLevelStatementAndBranch) {
  auto entry = [](int type, int level, bool income, bool inUse = true) {
    CBlkSelEntry e;
    e.formType = type;
    e.level = level;
    e.incomeStatement = income;
    e.inUse = inUse;
    return e;
  };
  const std::vector<CBlkSelEntry> entries = {
      entry(kMainAppendixType, 1, false),        entry(20, 2, false), entry(21, 3, false), entry(22, 2, false),
      entry(kMainAppendixType, 1, true, false),  entry(23, 2, true),
  };
  // "1" for a selected item, in list order.
  auto bits = [](const std::vector<bool>& selected) {
    std::string text;
    for (bool each : selected) text += each ? '1' : '0';
    return text;
  };
  const std::vector<bool> none(entries.size(), false);
  struct Case {
    int button;
    int current;
    const char* expected;
  } cases[] = {
      {IDC_SEL_EVERY, -1, "111111"}, {IDC_SEL_USED, -1, "111101"},  {IDC_SEL_MAIN, -1, "100010"},
      {IDC_SEL_BR, -1, "111100"},    {IDC_SEL_RR, -1, "000011"},    {IDC_SEL_BRANCH, 1, "011000"},
      {IDC_SEL_NONE, -1, "000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bits(CPrDeklSel::Select(entries, c.button, none, c.current)), c.expected) << c.button;
  std::vector<bool> some = none;
  some[5] = true;
  EXPECT_EQ(bits(CPrDeklSel::Select(entries, IDC_SEL_BRANCH, some, 1)), "011001") << "other selected items stay";
}

}  // namespace
