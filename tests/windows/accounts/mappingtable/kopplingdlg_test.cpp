// The mapping-table dialog driven through its window: opening on an account, the unmapped accounts' information
// and the wrap of "next unmapped", deleting from a "K" row, an account with a budget, new and changed accounts
// through the account dialogs, saving unchanged and changed, "Fortsätt ändå?", the common file taken over after
// the scripted questions, and the start guide's mode.

#include "windows/accounts/mappingtable/kopplingdlg.h"

#include <functional>

#include "closing/settings/startstate.h"
#include "framework/dialogs/pmessageboxlabels.h"
#include "framework/markup/dialogmarkup.h"
#include "framework/markup/markuparea.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/mappingtable/mappingtablekit.h"
#include "windows/accounts/dialogs/kontoskapadlg.h"
#include "windows/dialogs/buttonpictures.h"

namespace {

// Gives the account chart as plain strings, so that a test can compare the chart before and after
// a dialog with one vector comparison and a failure prints the lines.
std::vector<std::string> ChartLines() {
  std::vector<std::string> lines;
  for (const CString& line : GetKontoHanterare().GetAccountLines(true)) lines.push_back(line.str());
  return lines;
}

// Every test follows the same pattern: it adds accounts, queues steps, then calls DoModal, which
// runs the queue while it blocks. Each step takes the next turn, and the window it is handed may
// be the table, an account dialog or a message box, so the steps must be queued in the exact order
// the windows come up. The queue must end with a click or key that closes the table. The
// expectations come after DoModal and read what the steps stored.
class MappingDialogTest : public MappingTableTest {
 protected:
  MappingDialogTest() { EnsureButtonPictures(); }
  // A step left over means that an expected window or message box never came up, so this catches a
  // missing question even in a test that doesn't look at the asked texts.
  ~MappingDialogTest() override { EXPECT_FALSE(script.StepsLeft()); }

  // The next message box is answered with its button of that number; its text is kept.
  void Answer(int button) {
    // The button number is captured by value because the step runs inside DoModal, long after
    // Answer has returned.
    script.Then([this, button](HWND box) {
      char text[2048] = {};
      GetWindowText(GetDlgItem(box, kMessageBoxTextId), text, sizeof text);
      asked.push_back(text);
      driver.ClickDialogItem(box, MessageBoxButtonId(button));
    });
  }
  void Step(const std::function<void(HWND)>& step) { script.Then(step); }
  void Click(int id) {
    // The id is captured by value for the same reason as in Answer. The click itself takes effect
    // after the step, so its result has to be read in a later step.
    script.Then([this, id](HWND window) { driver.ClickDialogItem(window, id); });
  }
  // Types over the text of a control of the window and leaves it with Tab.
  void TypeInto(HWND window, int id, const char* text) {
    const HWND control = GetDlgItem(window, id);
    ::SetFocus(control);
    // Selecting from 0 to -1 marks the whole text, so the Delete that follows empties the field
    // whatever it held. An empty text therefore just clears the field.
    SendMessage(control, EM_SETSEL, 0, -1);
    driver.PressKey(VK_DELETE);
    if (*text) driver.TypeText(text);
    driver.PressKey(VK_TAB);
  }
  static std::string ItemText(HWND window, int id) {
    char text[2048] = {};
    GetWindowText(GetDlgItem(window, id), text, sizeof text);
    return text;
  }
  // An area that GetArea doesn't find counts as not expanded.
  static bool AreaExpanded(CKopplingDlg& dialog, int id) {
    const CPArea* area = CPDialogMarkup::GetArea(dialog, id);
    return area && area->IsExpanded();
  }
  // The row counts data rows from 0, without the title row, and both row and column start at -1
  // for the case that the grid sets nothing. Pass col to get the column too.
  static int CurrentRow(CKopplingDlg& dialog, int* col = nullptr) {
    int row = -1, column = -1;
    dialog.GetGrid().GetCurrentCell(row, column);
    if (col) *col = column;
    return row;
  }

  // A problem the script reports becomes a failure of the running test without stopping it.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  // Texts of the message boxes handled by Answer, in the order they came up; a test checks both
  // the wording and the number of questions here.
  std::vector<std::string> asked;
};

TEST_F(MappingDialogTest, OpensOnTheAccountAndTellsOfTheUnmappedAccounts) {
  AddAccount(1930, "Bank", 1930, 500);
  // The last argument is a credit base account, which gives 2640 a second row, "K", under its "D"
  // row. The grid then shows 1930, 2640 "D", 2640 "K" and 3010, which makes the four rows expected
  // below, with 2640 starting at row 1.
  AddAccount(2640, "Ingående moms", 2641, -200, 0, 2645);
  AddAccount(3010, "Försäljning", 0, -800);
  AddAccount(3040, "Försäljning tjänster", 0);
  // The third argument is the account to open on; the other tests pass -1 for none.
  CKopplingDlg dialog(nullptr, 0, 2640);
  std::string caption, unmapped;
  int row = -1, col = -1, rows = 0;
  // The flags start as the opposite of what is expected, so a step that never ran can't pass the
  // checks.
  bool unmappedArea = false, mappedArea = true, nextEnabled = false, written = false, greyShows = false;
  bool blackShows = false, infoShows = false;
  Answer(2);  // no proposals now
  Step([&](HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    caption = text;
    row = CurrentRow(dialog, &col);
    rows = dialog.GetGridData().GetRowCount();
    unmapped = ItemText(window, IDC_KOPPLING_UNMAPPED_TEXT);
    unmappedArea = AreaExpanded(dialog, IDC_KOPPLING_UNMAPPED_AREA);
    mappedArea = AreaExpanded(dialog, IDC_KOPPLING_ALL_MAPPED_AREA);
    nextEnabled = IsWindowEnabled(GetDlgItem(window, IDC_KOPPLING_NEXT_UNMAPPED));
    {
      const CWindowPicture picture(window, "fjolmar_mapping_table.png");
      written = picture.Written();
      infoShows = picture.AnyDark(GetDlgItem(window, IDC_KOPPLING_UNMAPPED_TEXT));
      CPGrid& grid = dialog.GetGrid();
      const HWND gridWindow = grid.m_hWnd;
      for (int gridRow : {2, 3}) {  // the "D" and "K" rows of 2640, below the title row
        // Cell rectangles count the title row as row 0, unlike the current cell. 2640 is current
        // at row 1 but is drawn in grid row 2, and 1930, data row 0, is drawn in grid row 1.
        const CRect cell = grid.GetCellRect(gridRow, 1);
        for (int x = cell.left; x < cell.right && !greyShows; ++x)
          for (int y = cell.top; y < cell.bottom && !greyShows; ++y) {
            const COLORREF pixel = picture.At(gridWindow, x, y);
            // Grey means red strictly between 100 and 150 with green equal to it, so 128 in both
            // passes. Text edges vary in shade, which is why a range is used, and the search stops
            // at the first hit.
            greyShows = GetRValue(pixel) > 100 && GetRValue(pixel) < 150 && GetGValue(pixel) == GetRValue(pixel);
          }
      }
      const CRect bank = grid.GetCellRect(1, 1);
      for (int x = bank.left; x < bank.right && !blackShows; ++x)
        for (int y = bank.top; y < bank.bottom && !blackShows; ++y) {
          const COLORREF pixel = picture.At(gridWindow, x, y);
          blackShows = GetRValue(pixel) < 60 && GetGValue(pixel) < 60 && GetBValue(pixel) < 60;
        }
    }
    // No to the proposals left the table unchanged, so Cancel closes it without a question about
    // saving.
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(asked, std::vector<std::string>{
                       "Ska koppling till baskontoplanen föreslås för de konton som ännu inte är kopplade?"});
  EXPECT_EQ(caption, "Kopplingstabell: 2012-01-01-2012-12-31 (EUBAS97)");
  EXPECT_EQ(rows, 4) << "only used accounts: 3040 has no balance";
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, kMappingBaseColumn);
  EXPECT_NE(unmapped.find("Använda konton som är okopplade är: 3010\r\nEj använda konton som är okopplade är: 3040"),
            std::string::npos)
      << unmapped;
  EXPECT_TRUE(unmappedArea);
  EXPECT_FALSE(mappedArea);
  EXPECT_TRUE(nextEnabled);
  EXPECT_TRUE(written);
  EXPECT_TRUE(infoShows) << "the unmapped accounts' text lies over the information box";
  EXPECT_TRUE(greyShows) << "the rows of a credit mapping are grey";
  EXPECT_TRUE(blackShows) << "an ordinary account is black";
}

TEST_F(MappingDialogTest, EveryAccountMappedAndSaveUnchangedWritesNothing) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3001, "Försäljning", 3001, -800);
  const std::vector<std::string> before = ChartLines();
  CKopplingDlg dialog(nullptr, 0, -1);
  bool unmappedArea = true, mappedArea = false, nextEnabled = true;
  // With every account mapped there is no question about proposals, so the first step already gets
  // the table itself.
  Step([&](HWND window) {
    unmappedArea = AreaExpanded(dialog, IDC_KOPPLING_UNMAPPED_AREA);
    mappedArea = AreaExpanded(dialog, IDC_KOPPLING_ALL_MAPPED_AREA);
    nextEnabled = IsWindowEnabled(GetDlgItem(window, IDC_KOPPLING_NEXT_UNMAPPED));
    driver.ClickDialogItem(window, IDC_KOPPLING_SAVE);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(unmappedArea);
  EXPECT_TRUE(mappedArea) << "\"Alla konton är kopplade.\"";
  EXPECT_FALSE(nextEnabled);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(ChartLines(), before);
  // Save returns IDOK even when there is nothing to save; these two checks show that neither the
  // common file nor the saved date was touched.
  EXPECT_FALSE(WasCommonTableWritten());
  EXPECT_FALSE(GetLastSavedMappingDate().HasValue());
}

// Escape in the grid, where the dialog opens with the focus, closes the unchanged table as "Avbryt" does.
TEST_F(MappingDialogTest, EscapeInTheGridClosesTheTable) {
  AddAccount(1930, "Bank", 1930, 500);
  CKopplingDlg dialog(nullptr, 0, -1);
  bool gridHasFocus = false;
  Step([&](HWND) {
    gridHasFocus = ::GetFocus() == dialog.GetGrid().m_hWnd;
    driver.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(gridHasFocus);
  EXPECT_TRUE(asked.empty());
}

// 3020 is mapped and is passed over in both views. With used accounts shown, the clicks go 3010,
// 3030 and round to 3010. Showing all keeps the position, so the next three go 3030, then the
// unused 4010, then round to 3010.
TEST_F(MappingDialogTest, NextUnmappedWrapsAndSkipsUnusedAccountsUnlessAllAreShown) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3010, "Försäljning", 0, -800);
  AddAccount(3020, "Försäljning export", 3001, -100);
  AddAccount(3030, "Försäljning tjänster", 0, -50);
  AddAccount(4010, "Inköp", 0);
  CKopplingDlg dialog(nullptr, 0, -1);
  std::vector<int> visited;
  // A click is handled once the step has returned: the next step reads where it led.
  auto next = [&] {
    Click(IDC_KOPPLING_NEXT_UNMAPPED);
    Step([&](HWND) {
      // The current row is a row of the view, while GetRows also holds accounts the view hides, so
      // GetRowIndex has to translate before the account is looked up.
      visited.push_back(
          dialog.GetGridData().GetRows()[size_t(dialog.GetGridData().GetRowIndex(CurrentRow(dialog)))].account);
    });
  };
  Answer(2);
  for (int i = 0; i < 3; ++i) next();
  Click(IDC_KOPPLING_SHOW_ALL);
  for (int i = 0; i < 3; ++i) next();
  Click(IDCANCEL);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(asked.size(), 1u) << "switching the view changes nothing";
  EXPECT_EQ(visited, (std::vector<int>{3010, 3030, 3010, 3030, 4010, 3010}));
}

TEST_F(MappingDialogTest, MoreThanTenUnmappedAccountsEndTheListInMore) {
  // Twelve accounts, 3001 to 3012, all with a balance and no base account: ten are listed by
  // number and the last two are covered by "m. fl.".
  for (int32_t account = 3001; account <= 3012; ++account) AddAccount(account, "Intäkt", 0, -10);
  CKopplingDlg dialog(nullptr, 0, -1);
  std::string unmapped;
  Answer(2);
  Step([&](HWND window) {
    unmapped = ItemText(window, IDC_KOPPLING_UNMAPPED_TEXT);
    driver.ClickDialogItem(window, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_NE(unmapped.find("är: 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010 ... m. fl.\r\n"),
            std::string::npos)
      << unmapped;
}

TEST_F(MappingDialogTest, ACreditRowDeletesBothRowsAndABudgetKeepsTheAccount) {
  AddAccount(1930, "Bank", 1930, 500);
  // 2640 has no balance here, so it can be deleted, but it is also hidden until all accounts are
  // shown. That is why the script clicks "show all" first; the rows are then 1930, 2640 "D", 2640
  // "K" and 2650.
  AddAccount(2640, "Ingående moms", 2641, 0, 0, 2645);
  // 2650 has a budget of 1000 and no balance. The budget alone is enough to refuse the deletion,
  // with the same message as for a balance.
  AddAccount(2650, "Momsredovisning", 2650).budget = CNum2(CNum(1000));
  CKopplingDlg dialog(nullptr, 0, -1);
  std::vector<int32_t> rowsAfterDelete;
  Click(IDC_KOPPLING_SHOW_ALL);
  Step([&](HWND window) {
    dialog.GetGrid().SetCurrentCell(2, 0);  // the "K" row of 2640
    driver.ClickDialogItem(window, IDC_KOPPLING_DELETE);
  });
  Answer(1);
  Step([&](HWND window) {
    for (const CKontoplanKontoInfo& row : dialog.GetGridData().GetRows()) rowsAfterDelete.push_back(row.account);
    // Both rows of 2640 are gone, so 2650 has moved up from row 3 to row 1.
    dialog.GetGrid().SetCurrentCell(1, 0);  // 2650
    driver.ClickDialogItem(window, IDC_KOPPLING_DELETE);
  });
  Answer(1);
  Click(IDC_KOPPLING_SAVE);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(asked, (std::vector<std::string>{"Ska '2640 Ingående moms' tas bort?",
                                             "Det går inte att ta bort ett konto med saldo."}));
  EXPECT_EQ(rowsAfterDelete, (std::vector<int32_t>{1930, 2650}));
  EXPECT_EQ(ChartLines(), (std::vector<std::string>{"1930 Bank", "2650 Momsredovisning"}));
  EXPECT_TRUE(WasCommonTableWritten());
  EXPECT_NE(ReadHost("Delad/Kopplingstabell/Kopplingstabell_556677-8899_20120101-20121231.IKT").find("<Id>2650</Id>"),
            std::string::npos);
}

// The new and change dialogs open on top of the table, and each step gets whichever window is up
// at its turn. Once OK closes an account dialog, the next step is back in the table.
TEST_F(MappingDialogTest, NewAndChangedAccountsComeFromTheAccountDialog) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3001, "Försäljning", 3001, -800);
  CKopplingDlg dialog(nullptr, 0, -1);
  std::vector<int32_t> accounts;
  int shownAfterNew = 0, shownAfterChange = 0;
  std::string side, changedName;
  Click(IDC_KOPPLING_NEW);
  // Each field is typed in a step of its own: the dialog's loop takes the keys after the step.
  Step([&](HWND create) { TypeInto(create, IDC_KSK_NUMBER, "2440"); });
  Step([&](HWND create) { TypeInto(create, IDC_KSK_NAME, "Leverantörsskulder"); });
  Step([&](HWND create) { TypeInto(create, IDC_KSK_BASE, "2440"); });
  Step([&](HWND create) { driver.ClickDialogItem(create, IDC_KSK_OK); });
  Step([&](HWND window) {
    // GetRowCount counts the rows shown, while GetRows holds hidden ones too. 2440 is therefore
    // missing from the count of 2 but present in the account list collected later.
    shownAfterNew = dialog.GetGridData().GetRowCount();
    dialog.GetGrid().SetCurrentCell(0, 0);
    driver.ClickDialogItem(window, IDC_KOPPLING_CHANGE);
  });
  Step([&](HWND change) {
    changedName = ItemText(change, IDC_KSK_NAME);
    // The click is handled after this step, so the credit base account is typed in the next one.
    driver.ClickDialogItem(change, IDC_KSK_CREDIT_MAPPING);
  });
  Step([&](HWND change) { TypeInto(change, IDC_KSK_CREDIT_BASE, "2440"); });
  Step([&](HWND change) { driver.ClickDialogItem(change, IDC_KSK_OK); });
  Step([&](HWND window) {
    shownAfterChange = dialog.GetGridData().GetRowCount();
    // Row 1 is now the credit row of 1930, and column 1 holds its side.
    side = dialog.GetGridData().GetCellText(1, 1).str();
    for (const CKontoplanKontoInfo& row : dialog.GetGridData().GetRows()) accounts.push_back(row.account);
    driver.ClickDialogItem(window, IDCANCEL);
  });
  Answer(2);  // "Ska gjorda ändringar sparas?": Nej
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(changedName, "Bank") << "the change dialog is filled from the row";
  EXPECT_EQ(accounts, (std::vector<int32_t>{1930, 1930, 2440, 3001}));
  EXPECT_EQ(shownAfterNew, 2) << "a new account has no balance";
  EXPECT_EQ(shownAfterChange, 3) << "the credit row shows at once";
  EXPECT_EQ(side, "K");
  EXPECT_EQ(asked, std::vector<std::string>{"Ska gjorda ändringar sparas?"});
  EXPECT_EQ(ChartLines(), (std::vector<std::string>{"1930 Bank", "3001 Försäljning"})) << "Nej writes nothing";
}

TEST_F(MappingDialogTest, NoToContinueKeepsTheDialogOpenWithTheTableUnchanged) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3010, "Försäljning", 0, -800);
  CKopplingDlg dialog(nullptr, 0, -1);
  size_t rowsBefore = 0, rowsAfter = 0;
  Answer(2);
  Step([&](HWND window) {
    rowsBefore = dialog.GetGridData().GetRows().size();
    dialog.GetGrid().SetCurrentCell(0, 3);
    // Changes a field code of 1930 directly in the grid's data, so that there is an edit which a
    // save would have written to the chart.
    dialog.GetGridData().StoreCellText(0, 3, "2.19");
    driver.ClickDialogItem(window, IDC_KOPPLING_SAVE);
  });
  Answer(2);  // "Fortsätt ändå?": Nej
  Step([&](HWND window) {
    rowsAfter = dialog.GetGridData().GetRows().size();
    driver.ClickDialogItem(window, IDCANCEL);
  });
  // Answering No to "Fortsätt ändå?" kept the edit, so Cancel now asks about saving; this No drops
  // it.
  Answer(2);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1], "Följande konton har saldo, men är inte kopplade till något baskonto:\n\n3010\n\nFortsätt ändå?");
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->fieldCode1, 7281) << "nothing written";
}

TEST_F(MappingDialogTest, TheCommonFileIsTakenOverAfterTheQuestions) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3010, "Försäljning", 3001, -800);
  CKopplingDlg dialog(nullptr, 0, -1);
  Click(IDC_KOPPLING_INFO);  // no common file yet
  Answer(1);
  Step([&](HWND window) {
    // The file is written while the table is open, so the first click on the information button
    // finds no common file and the second one does. It has the fixture's organisation number, maps
    // 1930 to 1510 instead of 1930, and spells the company name without å and ä, which brings up
    // the question about the name.
    tree.Write("Delad/Kopplingstabell/Kopplingstabell_556677-8899_20120101-20121231.IKT",
               "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><Accounting>\r\n<Accounts chartOfAccountsType='EUBAS' "
               "savedBy='Annat program' savedOn='2013-01-20' companyName='Fjallgarden AB' "
               "organizationalNumber='556677-8899'>\r\n<Account>\r\n<Id>1930</Id>\r\n<Name>Bank</Name>\r\n"
               "<BaseId>1510</BaseId>\r\n</Account>\r\n</Accounts>\r\n</Accounting>\r\n");
    driver.ClickDialogItem(window, IDC_KOPPLING_INFO);
  });
  Answer(1);  // use it
  Answer(1);  // the company name differs: go on
  int32_t base = 0;
  Step([&](HWND window) {
    base = dialog.GetGridData().GetRows()[0].baseAccount;
    driver.ClickDialogItem(window, IDCANCEL);
  });
  // Taking over the file counts as a change, so Cancel asks about saving; this is the fourth
  // question.
  Answer(2);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(asked.size(), 4u);
  // The comparison stops after 71 bytes, inside the quoted name. The expected literal is 71
  // characters long, so the count holds as long as å, ä and ö take one byte each.
  EXPECT_EQ(asked[0].substr(0, 71), "Kopplingstabellen som används är sparad lokalt för detta fjolmar 'Boksl");
  EXPECT_EQ(asked[1], "Det finns en senare sparad kopplingstabell för företaget och räkenskapsåret.\r\n"
                      "Kopplingstabellen är sparad 2013-01-20 från programmet Annat program.\r\n\r\nVill du använda den?");
  EXPECT_EQ(asked[2], "Filens företagsnamn 'Fjallgarden AB' stämmer inte med fjolmarets företagsnamn 'Fjällgården AB'."
                      "\n\nFortsätt importen?");
  EXPECT_EQ(base, 1510);
}

TEST_F(MappingDialogTest, TheStartGuideGivesTheCompanyAndTheFiscalYear) {
  AddAccount(1930, "Bank", 1930, 500);
  // The second argument, 1, selects the start guide's mode; the other tests pass 0.
  CKopplingDlg dialog(nullptr, 1, -1);
  CMappingCompany company;
  company.orgNo = "5561234567";
  company.companyName = "Nybildat AB";
  company.closingName = "Första året";
  company.yearStart.Set(2013, 7, 1);
  company.yearEnd.Set(2014, 6, 30);
  // The company has to be set before DoModal. Its year gives the caption, and its number and year
  // name the common file: 5561234567 becomes 556123-4567, and the dates become 20130701-20140630.
  dialog.SetCompany(company);
  std::string caption;
  Step([&](HWND window) {
    char text[256] = {};
    GetWindowText(window, text, sizeof text);
    caption = text;
    driver.ClickDialogItem(window, IDC_KOPPLING_NEW);
  });
  // Opens the account dialog in this mode and cancels it, so no account is added and row 0 is
  // still 1930 in the next step.
  Step([&](HWND create) { driver.ClickDialogItem(create, IDCANCEL); });
  Step([&](HWND window) {
    // Column 2 holds the base account; the save then has to carry 1510 into the chart.
    dialog.GetGridData().StoreCellText(0, 2, "1510");
    driver.ClickDialogItem(window, IDC_KOPPLING_SAVE);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Kopplingstabell: 2013-07-01-2014-06-30 (EUBAS97)");
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->baseAccount, 1510);
  EXPECT_NE(ReadHost("Delad/Kopplingstabell/Kopplingstabell_556123-4567_20130701-20140630.IKT")
                .find("companyName='Nybildat AB'"),
            std::string::npos);
}

TEST_F(MappingDialogTest, ProposalsAreTakenForUnmappedAccountsAfterYes) {
  AddAccount(1930, "Bank", 1930, 500);
  AddAccount(3010, "Försäljning", 0, -800);
  CKopplingDlg dialog(nullptr, 0, -1);
  CKontoplanKontoInfo proposed;
  Answer(1);
  Step([&](HWND window) {
    // Copies the row for 3010 while the dialog is open. The proposal fills in both the base
    // account, 3001, and the field codes.
    proposed = dialog.GetGridData().GetRows()[1];
    driver.ClickDialogItem(window, IDCANCEL);
  });
  Answer(2);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(proposed.baseAccount, 3001);
  EXPECT_EQ(proposed.fieldCode1, 7410);
  EXPECT_EQ(proposed.fieldCode2, 6021);
  EXPECT_EQ(asked.back(), "Ska gjorda ändringar sparas?") << "taking the proposals changed the table";
}

TEST_F(MappingDialogTest, DeviatingFieldCodesAreListedAndUpdatedFromTheBaseChart) {
  // AddAccount returns the stored account, so its field code can be overwritten: 7251 where the
  // base chart has 7281, and 7000 for 2440 where it has 7365. 3001 keeps its matching 7410 and
  // must not be listed.
  AddAccount(1930, "Bank", 1930, 500).fieldCode1 = 7251;
  AddAccount(2440, "Leverantörsskulder", 2440).fieldCode1 = 7000;
  AddAccount(3001, "Försäljning", 3001, -800);
  CKopplingDlg dialog(nullptr, 0, -1);
  std::vector<int32_t> codes;
  Click(IDC_KOPPLING_FIELD_CODES);
  Answer(1);
  Step([&](HWND window) {
    // Reads all rows, including the hidden 2440 without a balance, to show that the update reaches
    // accounts outside the view.
    for (const CKontoplanKontoInfo& row : dialog.GetGridData().GetRows()) codes.push_back(row.fieldCode1);
    // A second click after the update finds nothing that deviates and must say so instead of
    // asking again.
    driver.ClickDialogItem(window, IDC_KOPPLING_FIELD_CODES);
  });
  Answer(1);
  Click(IDCANCEL);
  Answer(2);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "Följande konton har saldo, men har fältkoder som avviker från baskontoplanen:\n\n1930\n\n"
                      "Följande konton utan saldo har fältkoder som avviker från baskontoplanen:\n\n2440\n\n"
                      "Vill du att kopplingstabellen ska uppdateras med baskontoplanens fältkoder?");
  EXPECT_EQ(codes, (std::vector<int32_t>{7281, 7365, 7410}));
  EXPECT_EQ(asked[1], "Alla kopplade konton har fält-koder enligt programmets baskontoplan.");
}

}  // namespace
