// The chart-of-accounts dialog as a page and as a guide step: which accounts are listed, the new-account row,
// the read-only number and name columns of the page, sorting by a column, the grey of credit-mapped accounts, the
// class-sum check, deleting, and cancel with "Nej" restoring the chart; a snapshot of the page.

#include "windows/accounts/pages/kontodlg.h"

#include "closing/document/file/bokfdata.h"
#include "windows/dialogs/buttonpictures.h"
#include <optional>

#include "framework/controls/ctrlmessages.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/markup/markuptextbutton.h"
#include "framework/shell/dialogview.h"
#include "platform/appfw/winapp.h"
#include "platform/grid/gridwnd.h"
#include "platform/ui/controls.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/pages/pagestestkit.h"

namespace {

using namespace pagestest;

// Drives the chart-of-accounts dialog through its grid, window messages and commands, then checks
// the listed cells, the chart behind them and the questions asked. The page tests fill the chart,
// open the page modeless in a host window and act on it directly. The guide tests run the dialog
// modally, which blocks, so their steps and answers are queued in order beforehand and the last
// ones have to end the dialog. The question texts gather in asked, in the order they came up.
class KontoDlgTest : public AccountPagesTest {
 protected:
  // The page inside a host window, as the basic-data view shows it.
  CKontoDlg& OpenPage() {
    // The host comes first because the page is created with it as parent. EXPECT is used rather
    // than ASSERT since gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a reference.
    EXPECT_TRUE(host.CreateModeless());
    EXPECT_TRUE(page.CreateModeless(&host));
    return page;
  }
  // Reads one column from top to bottom as displayed text. The guide's new-account row counts as a
  // row too, so it adds an empty string at the end.
  static std::vector<std::string> Column(CKontoGridData& data, int col) {
    std::vector<std::string> texts;
    for (int row = 0; row < data.GetRowCount(); ++row) texts.push_back(data.GetCellText(row, col).str());
    return texts;
  }
  // Runs the guide step with the steps queued; answers its result.
  INT_PTR RunGuide(CKontoDlg& dialog) { return dialog.DoModal(); }

  // Declared before page so that it is destroyed after it: members go in reverse order, and the
  // page was created with the host as its parent.
  CPageHost host;
  // Constructed with the fixture, before a test body has filled the chart. The rows are therefore
  // picked up when the page is opened, and FillChart has to run before OpenPage.
  CKontoDlg page{IDD_KONTO_PAGE, nullptr, false};
};

// Number, name, booked balance, budget and previous year's balance. 1510 has no amount and is left
// out when just the used accounts are listed, which makes 1930 row 0, 2440 row 1 and 3010 row 2.
// The booked balances cancel out (25000 - 25000), so the class-sum check has nothing to report.
// The extra 3011 on 3010 is its credit mapping, which turns it grey.
const std::vector<AccountRow> kChart = {
    {1510, "Kundfordringar", "", "", ""},
    {1930, "Bank", "25000", "500", "20000"},
    {2440, "Leverantörsskulder", "-25000", "500", ""},
    {3010, "Försäljning", "", "100", "", 3010, 3011},
};

TEST_F(KontoDlgTest, OnlyUsedAccountsAreListedAndAPageWithoutAnySwitchesToAll) {
  struct Case {
    std::vector<AccountRow> chart;
    bool showsAll;
    std::vector<std::string> numbers;
  };
  // In the second chart the balance "0" does not count as an amount, so no account is used and
  // both are listed. An empty chart switches to all accounts as well and lists nothing.
  const Case cases[] = {
      {kChart, false, {"1930", "2440", "3010"}},
      {{{1510, "Kundfordringar"}, {1930, "Bank", "0", "", ""}}, true, {"1510", "1930"}},
      {{}, true, {}},
  };
  for (const Case& c : cases) {
    FillChart(c.chart);
    // Each case opens a page of its own, because the choice between used and all accounts is made
    // from the chart that is there at opening.
    CPageHost pageHost;
    CKontoDlg dialog(IDD_KONTO_PAGE, nullptr, false);
    ASSERT_TRUE(pageHost.CreateModeless());
    ASSERT_TRUE(dialog.CreateModeless(&pageHost));
    EXPECT_EQ(dialog.ShowsAll(), c.showsAll) << c.chart.size();
    EXPECT_EQ(Column(dialog.GetGridData(), 0), c.numbers);
    // Destroying the host window takes the page's window with it, before either object's
    // destructor runs.
    pageHost.DestroyWindow();
  }
}

TEST_F(KontoDlgTest, TheGuideCreatesAccountsInItsLastRowAndRefusesAnExistingNumber) {
  FillChart(kChart);
  CKontoDlg dialog(IDD_KONTO_GUIDE, nullptr, true);
  // Limits the guide's list to used accounts. That puts the empty new-account row at index 3,
  // behind 1930, 2440 and 3010.
  dialog.PreselectUsed(true);
  std::vector<std::string> before, after;
  script.Then([&](HWND) { before = Column(dialog.GetGridData(), 0); });
  TypeIntoCell(dialog.GetGrid(), 3, 0, "1930");
  Answer(1);
  // The same row again: the refused 1930 created nothing, so row 3 is still the new-account row.
  TypeIntoCell(dialog.GetGrid(), 3, 0, "2990");
  script.Then([&](HWND window) {
    after = Column(dialog.GetGridData(), 0);
    driver.ClickDialogItem(window, IDCANCEL);
  });
  // Queued after the click because the question comes up while the cancel is being handled.
  Answer(1);  // keep the changes
  // The result is IDCANCEL even though the changes are kept; the answer to the question decides
  // about the chart, not the return value.
  EXPECT_EQ(RunGuide(dialog), IDCANCEL);
  EXPECT_EQ(before, (std::vector<std::string>{"1930", "2440", "3010", ""})) << "1510 has no amount";
  EXPECT_EQ(asked, (std::vector<std::string>{"Konto 1930 finns redan.", "Ska de ändringar du gjort sparas?"}));
  EXPECT_EQ(after, (std::vector<std::string>{"1930", "2440", "3010", "2990", ""}))
      << "a created account stays listed although it has no amount";
  // 2990 stands behind 3010 because a new account is appended and this way out does not sort the
  // chart. 1510 was not listed but is still in the chart.
  EXPECT_EQ(ChartNumbers(), (std::vector<int32_t>{1510, 1930, 2440, 3010, 2990}));
}

TEST_F(KontoDlgTest, ThePageEditsAmountsOnlyAndASidewaysMovePassesNumberAndName) {
  FillChart(kChart);
  CKontoDlg& dialog = OpenPage();
  CKontoGridData& data = dialog.GetGridData();
  // Columns 0 and 1 are number and name; 2 to 4 are the three amounts.
  for (int col = 0; col < 5; ++col) EXPECT_EQ(data.IsCellEditable(1, col), col >= 2) << col;
  struct Move {
    int row, col, direction, toRow, toCol;
  };
  const Move moves[] = {
      {1, 2, kGridMoveLeft, 0, 4},    // left of the balance lies the previous row's last amount
      {1, 0, kGridMoveDown, 2, 0},    // down keeps the number column
      {1, 1, kGridMoveUp, 0, 1},      // up keeps the name column
      {0, 4, kGridMoveRight, 1, 2},   // right of the last amount lies the next row's balance
  };
  for (const Move& m : moves) {
    // Setting the cell by program can reach the number and name columns too, which lets the moves
    // up and down start there.
    data.SetCurrentCellProgrammatic(m.row, m.col);
    dialog.GetGrid().MoveCurrentCell(m.direction);
    // -1 is no valid cell, so a position that was not filled in cannot pass for an expected one.
    int row = -1, col = -1;
    ASSERT_TRUE(data.GetCurrentCell(row, col));
    EXPECT_EQ(row, m.toRow) << m.row << "," << m.col << " -> " << m.direction;
    EXPECT_EQ(col, m.toCol) << m.row << "," << m.col << " -> " << m.direction;
  }
  data.SetCurrentCellProgrammatic(0, 0);
  // The message answers 0 to refuse an edit and 1 to allow it.
  EXPECT_EQ(dialog.SendMessage(PWM_QUERY_CHANGE, IDC_KONTO_GRID, 0), 0) << "the number column is not edited";
}

TEST_F(KontoDlgTest, AHeaderClickedTwiceSortsDescendingAndAnotherHeaderAscending) {
  // The balance of 1 makes all four accounts used and so listed. 1930 and 1510 share the budget
  // 500 to show how a tie is ordered.
  FillChart({{1930, "Bank", "1", "500"},
             {1510, "Kundfordringar", "1", "500"},
             {3010, "Försäljning", "1", "100"},
             {2440, "Leverantörsskulder", "1", "900"}});
  CKontoDlg& dialog = OpenPage();
  CKontoGridData& data = dialog.GetGridData();
  auto clickTitle = [&](int col) {
    // The grid's cell rectangles count the title row and the row header, so title cell 0 of data
    // column col is at col + 1. The rectangle is in client coordinates, while the click is given
    // in screen coordinates.
    POINT point = dialog.GetGrid().GetCellRect(0, col + 1).CenterPoint();
    ClientToScreen(dialog.GetGrid().m_hWnd, &point);
    driver.ClickAt(point);
  };
  clickTitle(CKontoGridData::kColBudget);
  // Budgets 100, 500, 500, 900: the tie is settled by number, 1510 before 1930.
  EXPECT_EQ(Column(data, 0), (std::vector<std::string>{"3010", "1510", "1930", "2440"}));
  clickTitle(CKontoGridData::kColBudget);
  EXPECT_TRUE(data.IsDescending());
  // Descending turns the whole order round: equal budgets come by main account from the highest.
  EXPECT_EQ(Column(data, 0), (std::vector<std::string>{"2440", "1930", "1510", "3010"}));
  clickTitle(CKontoGridData::kColName);
  // The descending order belongs to the column clicked before; a new column starts ascending.
  EXPECT_FALSE(data.IsDescending());
  EXPECT_EQ(Column(data, 1), (std::vector<std::string>{"Bank", "Försäljning", "Kundfordringar", "Leverantörsskulder"}));
}

TEST_F(KontoDlgTest, TheClassSumWarningNamesBothSumsWhenTheyDoNotBalance) {
  struct Case {
    const char* income;
    std::vector<std::string> warnings;
  };
  // 100000 and -100000 cancel out, while -99000 leaves 1000 over and gives a warning with both
  // sums. The literals are split after \xA0 because a hex escape would otherwise take in the zeros
  // that follow.
  const Case cases[] = {
      {"-100000", {}},
      {"-99000",
       {"Varning:Summa kontoklass 1 och 2:  100\xA0" "000,00 Summa kontoklass 3 till 8: -99\xA0" "000,00"}},
  };
  for (const Case& c : cases) {
    // 9100 lies outside both sums. Its 500 would upset the balanced case if class 9 were counted.
    FillChart({{1930, "Bank", "100000"}, {3010, "Försäljning", c.income}, {9100, "Klass nio", "500"}});
    CPageHost pageHost;
    CKontoDlg dialog(IDD_KONTO_PAGE, nullptr, false);
    ASSERT_TRUE(pageHost.CreateModeless());
    ASSERT_TRUE(dialog.CreateModeless(&pageHost));
    std::vector<std::string> warnings;
    // The page lists its warnings in m_checks as soon as it opens and asks nothing, whereas the
    // guide asks on Next.
    for (int i = 0; i < dialog.m_checks.GetCount(); ++i) warnings.push_back(dialog.m_checks.GetCheck(i).text.str());
    EXPECT_EQ(warnings, c.warnings) << c.income;
    pageHost.DestroyWindow();
  }
}

TEST_F(KontoDlgTest, TheGuideWarnsOfUnbalancedClassesOnNextAndAvbrytStays) {
  // Deliberately out of number order, so that the sorting at the end of the step can be seen.
  FillChart({{1930, "Bank", "100000"}, {3010, "Försäljning", "-99000"}, {2440, "Skulder", ""}});
  CKontoDlg dialog(IDD_KONTO_GUIDE, nullptr, true);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_KONTO_NEXT); });
  Answer(2);
  // A second click on Next can only work if the first answer left the step open.
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_KONTO_NEXT); });
  Answer(1);
  EXPECT_EQ(RunGuide(dialog), IDOK);
  const std::string warning =
      "Varning:\n\nSumma kontoklass 1 och 2:  100\xA0" "000,00\nSumma kontoklass 3 till 8: -99\xA0" "000,00\n\nFortsätt ändå";
  // The question comes twice: having answered it once does not silence it while the sums still
  // differ.
  EXPECT_EQ(asked, (std::vector<std::string>{warning, warning}));
  EXPECT_EQ(ChartNumbers(), (std::vector<int32_t>{1930, 2440, 3010})) << "sorted when the step ends";
}

TEST_F(KontoDlgTest, DeletingAsksForTheRowAndNejRestoresTheChartOnCancel) {
  FillChart(kChart);
  CKontoDlg dialog(IDD_KONTO_GUIDE, nullptr, true);
  std::vector<int32_t> afterDelete;
  script.Then([&](HWND) {
    // Without PreselectUsed the guide lists all four accounts here, which puts the new-account row
    // at index 4.
    dialog.GetGridData().SetCurrentCellProgrammatic(4, 0);  // the new-account row: no number, no name
    dialog.SendMessage(WM_COMMAND, IDC_KONTO_DELETE, 0);
  });
  Answer(2);
  script.Then([&](HWND) {
    // The first deletion was answered with Nej, so the rows are unchanged and row 1 is 1930.
    dialog.GetGridData().SetCurrentCellProgrammatic(1, 0);
    dialog.SendMessage(WM_COMMAND, IDC_KONTO_DELETE, 0);
  });
  Answer(1);
  script.Then([&](HWND) {
    dialog.GetGridData().SetCurrentCellProgrammatic(0, 0);  // 1510: no amounts
    dialog.SendMessage(WM_COMMAND, IDC_KONTO_DELETE, 0);
  });
  Answer(1);
  // With 1930 and 1510 gone, 2440 and 3010 are rows 0 and 1, and the new-account row has moved up
  // to 2.
  TypeIntoCell(dialog.GetGrid(), 2, 0, "4010");
  script.Then([&](HWND window) {
    // Taken before the cancel, which puts the old chart back.
    afterDelete = ChartNumbers();
    driver.ClickDialogItem(window, IDCANCEL);
  });
  Answer(2);
  EXPECT_EQ(RunGuide(dialog), IDCANCEL);
  // The amounts that go with the account are named: a balance is not lost unasked.
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska aktuell rad tas bort?",
                                             "Ska '1930 Bank' tas bort?\n\nKontots belopp tas bort med det:\n"
                                             "Saldo bokföring: 25\xA0" "000,00\nBudget: 500,00\n"
                                             "Saldo föreg. år: 20\xA0" "000,00",
                                             "Ska '1510 Kundfordringar' tas bort?", "Ska de ändringar du gjort sparas?"}));
  EXPECT_EQ(afterDelete, (std::vector<int32_t>{2440, 3010, 4010}));
  EXPECT_EQ(ChartNumbers(), (std::vector<int32_t>{1510, 1930, 2440, 3010})) << "the chart as it was constructed";
  // The restored account has its amounts again, not just its number.
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->bookedBalance.GetText(0, '.', 0), "25000.00");
}

TEST_F(KontoDlgTest, ALockedClosingThatStaysLockedRefusesTheCellEdit) {
  FillChart(kChart);
  // The closing is not passed to the page, yet its lock governs the edit. It has to stay alive
  // until the last query.
  CBokfData closing;
  closing.closingLocked = CInt(1);
  CKontoDlg& dialog = OpenPage();
  // An amount cell, which is editable on the page. In the number column the answer would be 0
  // whatever the lock says.
  dialog.GetGridData().SetCurrentCellProgrammatic(0, 2);
  Answer(2);
  EXPECT_EQ(dialog.SendMessage(PWM_QUERY_CHANGE, IDC_KONTO_GRID, 0), 0);
  Answer(1);
  EXPECT_EQ(dialog.SendMessage(PWM_QUERY_CHANGE, IDC_KONTO_GRID, 0), 1);
  // Nej is not remembered: the next attempt to edit asks again, and Ja then unlocks the closing
  // itself.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_FALSE(closing.IsLocked(0));
}

TEST_F(KontoDlgTest, LeavingThePageAfterAnEditChecksTheSumsAgainAndNeverRefuses) {
  // The sums are 1000 apart, so the page opens with one warning.
  FillChart({{1930, "Bank", "100000"}, {3010, "Försäljning", "-99000"}});
  CKontoDlg& dialog = OpenPage();
  ASSERT_EQ(dialog.m_checks.GetCount(), 1);
  ClickCell(dialog.GetGrid(), 0, 2);
  driver.TypeText("98000");
  // Tab ends the cell edit, so the typed amount is in the chart before the page is left.
  driver.PressKey(VK_TAB);
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->bookedBalance.GetText(0, '.', 0), "98000.00");
  EXPECT_NE(dialog.GetChangeFlags(), 0);
  // 98000 against -99000 still does not balance, yet the page may be left: 0 means no refusal. The
  // call also clears the change flags.
  EXPECT_EQ(dialog.ValidatePage(), 0);
  EXPECT_EQ(dialog.GetChangeFlags(), 0);
  // Still one: the new warning replaces the old one instead of being added to it.
  ASSERT_EQ(dialog.m_checks.GetCount(), 1);
  EXPECT_NE(dialog.m_checks.GetCheck(0).text.Find("98\xA0" "000,00"), -1) << dialog.m_checks.GetCheck(0).text.str();
}

// The main window as the page's commands reach it.
class CCommandSink : public CPageHost {
 public:
  // Notes the command number in the low word and returns TRUE, which marks the command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(DWORD(wParam)));
    return TRUE;
  }
  std::vector<UINT> commands;
};

TEST_F(KontoDlgTest, TheLinksOpenTheMappingTableAndTheChosenBalanceImport) {
  struct Case {
    int link;
    int choice;
    std::vector<UINT> sent;
  };
  // What the balance link sends depends on the answer to the import choice: 1 and 2738 each lead
  // to a command of their own, 2 to none. The mapping link sends its command without asking.
  const Case cases[] = {
      {IDC_KONTO_MAPPING_LINK, 0, {32853}},
      {IDC_KONTO_BALANCE_LINK, 1, {33040}},
      {IDC_KONTO_BALANCE_LINK, 2738, {33039}},
      {IDC_KONTO_BALANCE_LINK, 2, {}},
  };
  FillChart(kChart);
  std::optional<CWinApp> app;
  // The test needs an application object for m_pMainWnd and makes one only if none exists. The
  // optional keeps it alive to the end of the test.
  if (!AfxGetApp()) app.emplace();
  CCommandSink main;
  ASSERT_TRUE(main.CreateModeless());
  CWnd* previousMain = AfxGetApp()->m_pMainWnd;
  AfxGetApp()->m_pMainWnd = &main;
  CKontoDlg& dialog = OpenPage();
  for (const Case& c : cases) {
    main.commands.clear();
    services.importChoice = c.choice;
    dialog.SendMessage(PWM_TEXT_BUTTON_COMMAND, WPARAM(c.link), 0);
    // Read straight after SendMessage, so the command must have reached the main window before the
    // link's handler returned.
    EXPECT_EQ(main.commands, c.sent) << c.link << " " << c.choice;
  }
  // One run for each of the three balance links; the mapping link starts none.
  EXPECT_EQ(services.importRuns, 3);
  // main is local to this test, so the application must not keep pointing at it.
  AfxGetApp()->m_pMainWnd = previousMain;
}

TEST_F(KontoDlgTest, TheSearchListsNumberAndNameOfMatchingAccounts) {
  FillChart(kChart);
  CKontoDlg& dialog = OpenPage();
  // LBS_HASSTRINGS makes the owner-drawn list box keep the texts; without it the entries could not
  // be read back below.
  const HWND listWindow = CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED, 0, 0, 200,
                                         100, host.m_hWnd, HMENU(uintptr_t(4711)), nullptr, nullptr);
  ASSERT_NE(listWindow, nullptr);
  CPComboDialogList list;
  list.Attach(&host, 4711, 0);
  struct Case {
    const char* typed;
    bool all;
    std::vector<std::string> entries;
  };
  // Typed text matches the start of the number or of the name, regardless of case, and a leading *
  // also finds it inside the name. With all set the typed text is ignored. 1510 does not turn up
  // even then, because the page lists used accounts only.
  const Case cases[] = {
      {"", false, {"1930\tBank", "2440\tLeverantörsskulder", "3010\tFörsäljning"}},
      {"19", false, {"1930\tBank"}},
      {"lev", false, {"2440\tLeverantörsskulder"}},
      {"*skuld", false, {"2440\tLeverantörsskulder"}},
      {"lev", true, {"1930\tBank", "2440\tLeverantörsskulder", "3010\tFörsäljning"}},
  };
  for (const Case& c : cases) {
    // The same list serves every case, so each fill has to replace the entries of the one before.
    dialog.FillComboDialogList(8031, &list, c.typed, c.all);
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetItemText(text, i);
      entries.push_back(text.str());
    }
    EXPECT_EQ(entries, c.entries) << c.typed;
    EXPECT_EQ(list.GetSelectedIndex(), c.entries.empty() ? -1 : 0);
  }
  // The list box belongs to the host and outlives list, so its window procedure has to be given
  // back before list is destroyed.
  list.UnsubclassWindow();
}

// Balances changed by another command (the balance update) reach the page's sums when the views are told.
TEST_F(KontoDlgTest, TheSumsFollowBalancesAnotherCommandChanged) {
  FillChart(kChart);
  CKontoDlg& dialog = OpenPage();
  const auto booked = [&] {
    char total[64] = {};
    GetDlgItemText(dialog.m_hWnd, IDC_KONTO_SUM_BOOKED, total, sizeof total);
    return std::string(total);
  };
  // 25000 for 1930 and -25000 for 2440.
  EXPECT_EQ(booked(), "0,00");
  GetKontoHanterare().FindOrAddAccount(1930)->bookedBalance = Amount("30000");
  // The balance was written straight into the account, so the chart has to be told that its totals
  // are out of date before the broadcast makes the page show them again: 30000 - 25000 = 5000.
  GetKontoHanterare().InvalidateTotals();
  SendMessage(dialog.m_hWnd, PWM_VIEW_BROADCAST, 0, 0);
  EXPECT_EQ(booked(), "5\xA0" "000,00");
}

TEST_F(KontoDlgTest, SnapshotOfThePageWithTotalsAndAGreyCreditMappedAccount) {
  FillChart(kChart);
  CKontoDlg& dialog = OpenPage();
  CKontoGridData& data = dialog.GetGridData();
  EXPECT_EQ(data.GetCellTextColor(2, 0), CKontoGridData::kCreditMappedColor);
  EXPECT_NE(data.GetCellTextColor(0, 0), CKontoGridData::kCreditMappedColor);
  char total[64] = {};
  GetDlgItemText(dialog.m_hWnd, IDC_KONTO_SUM_BUDGET, total, sizeof total);
  // The budgets 500, 500 and 100.
  EXPECT_STREQ(total, "1\xA0" "100,00");
  const CWindowPicture picture(host.m_hWnd, "fjolmar_konto_page.png");
  ASSERT_TRUE(picture.Written());
  CPGrid& grid = dialog.GetGrid();
  // Dark strokes in the balance cell of 1930; grey, never dark, strokes in the number cell of 3010.
  auto anyPixel = [&](int row, int col, auto test) {
    // One is added to skip the title row and the row header. The loops leave out the outermost
    // pixels so that grid lines are not taken for text.
    const CRect cell = grid.GetCellRect(row + 1, col + 1);
    for (int x = cell.left + 1; x < cell.right - 1; ++x)
      for (int y = cell.top + 1; y < cell.bottom - 1; ++y)
        if (test(picture.At(grid.m_hWnd, x, y))) return true;
    return false;
  };
  const auto dark = [](COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; };
  // Equal channels between 110 and 150 count as grey, so coloured pixels do not.
  const auto grey = [](COLORREF c) {
    return GetRValue(c) >= 110 && GetRValue(c) <= 150 && GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
  };
  EXPECT_TRUE(anyPixel(0, 2, dark)) << "25 000,00 shows";
  EXPECT_TRUE(anyPixel(2, 0, grey)) << "3010 in grey";
  // A single dark pixel would mean that part of the number was not drawn in grey.
  EXPECT_FALSE(anyPixel(2, 0, dark));
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(dialog.m_hWnd, IDC_KONTO_SUM_BOOKED)) ||
              picture.AnyDark(GetDlgItem(dialog.m_hWnd, IDC_KONTO_SUM_BUDGET)));
}

TEST_F(KontoDlgTest, ThePictureButtonsBesideTheLinksShowTheirPictures) {
  // Has to come before the page is opened, so that the pictures are there when its buttons are
  // created.
  EnsureButtonPictures();
  CKontoDlg& dialog = OpenPage();
  const CWindowPicture picture(host.m_hWnd, "fjolmar_konto_page_pictures.png");
  ASSERT_TRUE(picture.Written());
  // The mapping table's lists are drawn in blue, the balance update's arrow in green.
  const auto pictureShows = [&](int id, COLORREF wanted) {
    const HWND button = GetDlgItem(dialog.m_hWnd, id);
    RECT rect{};
    GetClientRect(button, &rect);
    // Counts exact matches of the colour. Blended edge pixels do not count, and asking for more
    // than ten keeps a few stray pixels from passing for the picture.
    int count = 0;
    for (int x = rect.left; x < rect.right; ++x)
      for (int y = rect.top; y < rect.bottom; ++y) count += picture.At(button, x, y) == wanted ? 1 : 0;
    return count;
  };
  EXPECT_GT(pictureShows(IDC_KONTO_MAPPING_PICTURE, RGB(30, 80, 170)), 10) << "Kopplingstabell";
  EXPECT_GT(pictureShows(IDC_KONTO_BALANCE_PICTURE, RGB(0, 140, 40)), 10) << "Uppdatera saldo";
}

}  // namespace
