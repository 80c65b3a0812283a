// The open dialogs: the standalone dialog's companies, remembered choice, signature rules and answers, the
// client-handler dialog's closings, and snapshots of both.

#include "windows/opening/opendlg.h"

#include "closing/settings/settings.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/opening/openingfixture.h"
#include "windows/opening/openhelpers.h"

namespace {

// Runs the modal dialogs through scripted steps: each step is queued before DoModal and gets the
// dialog's window while it is open, reads the controls into locals and ends the dialog or leaves
// that to the next step. The expectations follow once DoModal has returned, on those locals and on
// the dialog object's members, which carry both input and answer. SetLastOpened comes before the
// dialog because it decides which company and closing are chosen at the start.
TEST_F(OpeningTest, TheOpenDialogChoosesTheRememberedClosingAndAnswersItsFolders) {
  SetLastOpened("5566778899", "2011.2");
  std::string company, dataLine;
  std::vector<std::string> closings;
  bool openEnabled = false, listShows = false, comboShows = false;
  script.Then([&](HWND dialog) {
    const HWND combo = GetDlgItem(dialog, IDC_OPEN_COMPANY);
    company = Text(combo);
    closings = ListRows(GetDlgItem(dialog, IDC_OPEN_LIST));
    openEnabled = Enabled(dialog, IDC_OPEN_OPEN);
    dataLine = ItemText(dialog, IDC_DATA_FOLDER_LINE);
    {
      // The picture is taken before the typing and the click below, while the dialog still shows
      // its starting state.
      const CWindowPicture picture(dialog, "fjolmar_open_closing.png");
      listShows = picture.AnyDark(GetDlgItem(dialog, IDC_OPEN_LIST));
      comboShows = picture.AnyDark(combo);
    }
    // The typed text replaces "Per", and the blanks around it are cut off, so the answer is "Eva".
    TypeInto(dialog, IDC_OPEN_SIGNATURE, "  Eva  ");
    driver.ClickDialogItem(dialog, IDC_OPEN_OPEN);
  });
  CFOpenDlg dialog;
  dialog.dataFolder = "C:\\Data\\";
  dialog.signature = "Per";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(company, "Beta HB 5566778899");
  EXPECT_EQ(closings, (std::vector<std::string>{"2011.2", "2011", "2010"}));
  EXPECT_TRUE(openEnabled);
  EXPECT_EQ(dataLine, "Datakatalog: " + tree.Host("Data"));  // as the desktop shows it
  EXPECT_TRUE(listShows);
  EXPECT_TRUE(comboShows);
  EXPECT_EQ(std::string(dialog.dataFolder), "C:\\Data\\5566778899\\2011.2\\");
  EXPECT_EQ(std::string(dialog.companyFolder), "C:\\Data\\5566778899\\");
  EXPECT_EQ(std::string(dialog.companyFolderName), "5566778899");
  EXPECT_EQ(std::string(dialog.signature.GetString()), "Eva");
  EXPECT_EQ(std::string(GetDataFolderSetting()), "C:\\Data\\");
}

TEST_F(OpeningTest, AForgottenClosingLeavesTheFirstCompanyAndOpenDisabledUntilOneIsChosen) {
  // No listed company has this number, so the choice falls back to the first one, whose list is
  // empty.
  SetLastOpened("9999999999", "2011");
  std::string company;
  bool openAtStart = true, openAfterCompany = true, openAfterClosing = false;
  std::vector<std::string> firstClosings, secondClosings;
  script.Then([&](HWND dialog) {
    company = Text(GetDlgItem(dialog, IDC_OPEN_COMPANY));
    firstClosings = ListRows(GetDlgItem(dialog, IDC_OPEN_LIST));
    openAtStart = Enabled(dialog, IDC_OPEN_OPEN);
    const HWND combo = GetDlgItem(dialog, IDC_OPEN_COMPANY);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand; without it
    // the list would still show the first company's closings.
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_OPEN_COMPANY, CBN_SELCHANGE), LPARAM(combo));
    secondClosings = ListRows(GetDlgItem(dialog, IDC_OPEN_LIST));
    openAfterCompany = Enabled(dialog, IDC_OPEN_OPEN);
    // Rows count from zero, so this is "2010". Choosing a company alone selects no closing, which
    // is why Open is still disabled just before this click.
    ClickRow(GetDlgItem(dialog, IDC_OPEN_LIST), 2);
  });
  script.Then([&](HWND dialog) {
    openAfterClosing = Enabled(dialog, IDC_OPEN_OPEN);
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  CFOpenDlg dialog;
  dialog.dataFolder = "C:\\Data\\";
  dialog.signature = "Eva";
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(company, "Alfa AB 5560360793");
  EXPECT_TRUE(firstClosings.empty());
  EXPECT_FALSE(openAtStart);
  EXPECT_EQ(secondClosings, (std::vector<std::string>{"2011.2", "2011", "2010"}));
  EXPECT_FALSE(openAfterCompany);
  EXPECT_TRUE(openAfterClosing);
}

TEST_F(OpeningTest, ASignatureMustHoldOneToTenCharacters) {
  SetLastOpened("5566778899", "2011");
  struct Case {
    const char* signature;
    const char* warning;
  };
  // The first signature has 11 characters, one too many; the second is only blanks and counts as
  // empty.
  const Case cases[] = {{"ABCDEFGHIJK", "Signatur får ha maximalt 10 tecken."}, {"   ", "Signatur måste vara ifyllt."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature);
    // The whole list of questions is compared below, so the first case's warning must not remain
    // in the second.
    asked.clear();
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_OPEN_NEW); });
    Answer(1);
    // This step needs a dialog that is still open: the warning stops IDC_OPEN_NEW from ending it,
    // and only the cancel does.
    script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
    CFOpenDlg dialog;
    dialog.dataFolder = "C:\\Data\\";
    dialog.signature = c.signature;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(asked, std::vector<std::string>{c.warning});
  }
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_OPEN_NEW); });
  CFOpenDlg dialog;
  dialog.dataFolder = "C:\\Data\\";
  dialog.signature = " Eva ";
  // With a valid signature the button's own id is the dialog's result, which tells the caller to
  // go on to a new closing.
  EXPECT_EQ(dialog.DoModal(), IDC_OPEN_NEW);
  EXPECT_EQ(std::string(dialog.signature.GetString()), "Eva");
  EXPECT_EQ(std::string(dialog.shownCompanyName), "Beta HB");
}

TEST_F(OpeningTest, TheClientHandlersDialogListsItsCompanysClosings) {
  SetStandaloneStart(false);
  std::string label;
  std::vector<std::string> closings;
  bool openAtStart = true, listShows = false, dataLineHidden = false;
  script.Then([&](HWND dialog) {
    label = ItemText(dialog, IDC_OPEN_LIST_LABEL);
    closings = ListRows(GetDlgItem(dialog, IDC_OPEN_LIST));
    openAtStart = Enabled(dialog, IDC_OPEN_OPEN);
    dataLineHidden = !IsWindowVisible(GetDlgItem(dialog, IDC_DATA_FOLDER_LINE));
    {
      const CWindowPicture picture(dialog, "fjolmar_open_client.png");
      listShows = picture.AnyDark(GetDlgItem(dialog, IDC_OPEN_LIST));
    }
    const HWND list = GetDlgItem(dialog, IDC_OPEN_LIST);
    // Nothing is selected at the start in this dialog, so the row is clicked before it is
    // double-clicked.
    ClickRow(list, 0);
    RECT row{};
    SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&row));
    POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    // LB_GETITEMRECT answers in the list's client coordinates, while the double click is aimed at
    // a point on the screen.
    ClientToScreen(list, &middle);
    driver.DoubleClickAt(middle);
  });
  COpenDlg dialog;
  dialog.companyFolder = "C:\\Data\\5566778899\\";
  dialog.companyName = "Beta HB";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(label, "&Fjolmar tillhörande Beta HB");
  EXPECT_EQ(closings, (std::vector<std::string>{"2011.2", "2011", "2010"}));
  EXPECT_FALSE(openAtStart);
  EXPECT_TRUE(listShows);
  EXPECT_TRUE(dataLineHidden);
  // The company's folder went in and the closing's folder comes out; the double click on row 0
  // answers as Open does.
  EXPECT_EQ(std::string(dialog.companyFolder), "C:\\Data\\5566778899\\2011.2\\");
}

}  // namespace
