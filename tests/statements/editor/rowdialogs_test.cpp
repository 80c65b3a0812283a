// The template row dialogs: a new heading's placement and its text against every row's, letter case ignored; a
// changed heading moved under another; duplicate base accounts offered for removal; the choice of a row for an
// account; a base account placed under a heading; the abbreviated income statement's settings and their K2 form.

#include "statements/editor/brrrskaparad.h"

#include "platform/ui/controls.h"
#include "statements/editor/brrrtreelist.h"
#include "statements/editor/forkortadrrdlg.h"
#include "statements/editor/templaterowdialogs.h"
#include "statements/statementintervals.h"
#include "tests/statements/editor/editortestkit.h"
#include "tests/support/windowpicture.h"

namespace {

using namespace editortest;

std::vector<std::string> RowDialogListItems(HWND list) {
  std::vector<std::string> items;
  for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
    items.push_back(text);
  }
  return items;
}

class RowDialogsTest : public EditorTest {
 protected:
  CBrRrTreeList tree{true};  // without a window: nothing is selected
};

TEST_F(RowDialogsTest, ANewHeadingNeedsAPlacementAndATextNoRowHas) {
  bool okForAccount = true;
  bool dark = false;
  std::string caption;
  script.Then([&](HWND dialog) {
    caption = EditorItemText(dialog, 0);
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_ACCOUNT);
  });
  script.Then([&](HWND dialog) {
    okForAccount = IsWindowEnabled(GetDlgItem(dialog, IDC_SKAPARAD_OK));
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_HEADING);
  });
  script.Then([&](HWND dialog) {
    SetDlgItemText(dialog, IDC_SKAPARAD_TEXT, "s:a ANLÄGGNINGSTILLGÅNGAR");
    const CWindowPicture picture(dialog, "brrrskaparad.png");
    EXPECT_TRUE(picture.Written());
    dark = picture.AnyDark(GetDlgItem(dialog, IDC_SKAPARAD_INTERVALS_LABEL));
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);  // no placement chosen
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendDlgItemMessage(dialog, IDC_SKAPARAD_PLACE, CB_SETCURSEL, 3, 0);  // "Kassa och bank"
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SetDlgItemText(dialog, IDC_SKAPARAD_TEXT, "Kortfristiga placeringar");
    SetDlgItemText(dialog, IDC_SKAPARAD_INTERVALS, "1810-1819");
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  CBrRrMallNodeInfo working;
  CBrRrSkapaRad dialog(&tree, &working, true, true, &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Välj vad som ska infogas i balansräkningen");
  EXPECT_FALSE(okForAccount) << "an account row is made from the chart, never here";
  EXPECT_TRUE(dark) << "\"Baskonto:\" shows for a heading";
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Du måste ange var posten ska placeras",
                       "Rubriken 's:a ANLÄGGNINGSTILLGÅNGAR' finns redan.\nVälj Urval - Alla i Balansräkningsmallen för "
                       "att se vilka rubriker som finns."}))
      << "a sum row's text counts too, in any letter case";
  const CBrRrMallNodeInfo* made = dialog.GetCreatedRow();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::string(made->text), "Kortfristiga placeringar");
  EXPECT_EQ(std::string(made->intervals), "1810..1819");
  EXPECT_EQ(made->level, 2);
  EXPECT_EQ(GetParentRow(closing.brTree, made), Br("Kassa och bank"));
  EXPECT_GE(int(made->id), 16) << "a new id over both lists";
}

TEST_F(RowDialogsTest, DuplicateBaseAccountsAreRemovedFromTheOtherRowOnJa) {
  script.Then([&](HWND dialog) {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SKAPARAD_HEADING))) << "the kind stays in change mode";
    SetDlgItemText(dialog, IDC_SKAPARAD_INTERVALS, "1220..1229, 1910-1919");
    driver.ClickDialogItem(dialog, IDC_SKAPARAD_OK);
  });
  Answer(1);
  CBrRrSkapaRad dialog(&tree, Br("Skulder"), false, true, &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("Ett konto i baskontointervallet finns redan på en annan rad."), std::string::npos);
  EXPECT_NE(asked[0].find("1220..1229 Inventarier"), std::string::npos) << asked[0];
  EXPECT_NE(asked[0].find("rader?"), std::string::npos) << "two rows named";
  EXPECT_EQ(std::string(Br("Inventarier")->intervals), "") << "1220..1229 went";
  EXPECT_TRUE(IntervalContains(Br("Kassa och bank")->intervals, 1910)) << "a range typed with '-' ends the removal";
}

TEST_F(RowDialogsTest, TheAccountsRowIsChosenFromHeadingsAndSumsBelowTheTopLevel) {
  std::vector<std::string> items;
  bool okWithout = true;
  script.Then([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_KOPPLARAD_LIST);
    items = RowDialogListItems(list);
    EXPECT_EQ(int(SendMessage(list, LB_GETCURSEL, 0, 0)), 3) << "the row holding the base account";
    SendMessage(list, LB_SETCURSEL, WPARAM(-1), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_KOPPLARAD_LIST, LBN_SELCHANGE), LPARAM(list));
    okWithout = IsWindowEnabled(GetDlgItem(dialog, IDC_ROWDIALOG_OK));
    driver.ClickListItem(list, 1);
  });
  script.Then([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK); });
  CKontoKopplaRadDlg dialog(&host);
  dialog.baseAccount = 1910;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"Anläggningstillgångar", "Inventarier", "S:a anläggningstillgångar",
                                             "Kassa och bank", "Skulder"}));
  EXPECT_FALSE(okWithout);
  EXPECT_EQ(dialog.chosenRowId, 3);
  CKontoKopplaRadDlg none(&host);
  EXPECT_EQ(none.DoModal(), IDCANCEL) << "without a base account it ends at once";
}

TEST_F(RowDialogsTest, ABaseAccountOfClassThreeIsPlacedInTheIncomeStatement) {
  std::string caption;
  script.Then([&](HWND dialog) {
    caption = EditorItemText(dialog, 0);
    driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK);
  });
  Answer(1);
  script.Then([&](HWND dialog) {
    SendDlgItemMessage(dialog, IDC_PLACERA_HEADING, CB_SETCURSEL, 2, 0);  // "Råvaror"
    driver.ClickDialogItem(dialog, IDC_ROWDIALOG_OK);
  });
  CPlaceraBasKontoDlg dialog("3990 Övriga intäkter", &host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(caption, "Bestäm var baskontot ska ligga i Resultaträkningen");
  EXPECT_EQ(asked, (std::vector<std::string>{"Ange var baskonto '3990 Övriga intäkter' ska ligga i Resultaträkningen"}));
  EXPECT_EQ(std::string(closing.rrTree.FindRowById(34)->intervals), "4000..4999, 3990");
}

TEST_F(RowDialogsTest, TheAbbreviatedStatementListsItsRowsAndStoresATypedTabAsABlank) {
  closing.presetRowCaption = "Bruttovinst\tBruttoförlust";
  closing.presetRowIntervals = "3000-3799";
  std::vector<std::string> withAccounts, without, widened;
  script.Then([&](HWND dialog) {
    withAccounts = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_PROFIT), "Bruttovinst");
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_LOSS), "Bruttoförlust");
    const CWindowPicture picture(dialog, "forkortadrrdlg.png");
    EXPECT_TRUE(picture.Written());
    driver.ClickDialogItem(dialog, IDC_FORKRR_SHOW_ACCOUNTS);
  });
  script.Then([&](HWND dialog) {
    without = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    SetDlgItemText(dialog, IDC_FORKRR_INTERVALS, "3000-4999");
    widened = RowDialogListItems(GetDlgItem(dialog, IDC_FORKRR_ROWS));
    SetDlgItemText(dialog, IDC_FORKRR_PROFIT, "Brutto\tvinst");
    driver.ClickDialogItem(dialog, IDC_FORKRR_OK);
  });
  CForkortadRRDlg dialog(&host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(withAccounts, (std::vector<std::string>{"Nettoomsättning (3000..3799)", "  3010"}));
  EXPECT_EQ(without, (std::vector<std::string>{"Nettoomsättning (3000..3799)"}));
  EXPECT_EQ(widened, (std::vector<std::string>{"Nettoomsättning (3000..3799)", "Råvaror (4000..4999)"}));
  EXPECT_EQ(std::string(closing.presetRowCaption), "Brutto vinst\tBruttoförlust");
  EXPECT_EQ(std::string(closing.presetRowIntervals), "3000-4999");
}

TEST_F(RowDialogsTest, UnderK2TheFixedHeadingShowsReadOnlyAndTheStoredHeadingsStay) {
  closing.k2 = 1;
  closing.presetRowCaption = "Bruttovinst\tBruttoförlust";
  bool readOnly = false;
  script.Then([&](HWND dialog) {
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_PROFIT), "Bruttoresultat");
    EXPECT_EQ(EditorItemText(dialog, IDC_FORKRR_LOSS), "Bruttoresultat");
    readOnly = (GetWindowLong(GetDlgItem(dialog, IDC_FORKRR_PROFIT), GWL_STYLE) & ES_READONLY) != 0;
    driver.ClickDialogItem(dialog, IDC_FORKRR_OK);
  });
  CForkortadRRDlg dialog(&host);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(readOnly);
  EXPECT_EQ(std::string(closing.presetRowCaption), "Bruttovinst\tBruttoförlust");
}

}  // namespace
