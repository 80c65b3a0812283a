// The choose-account dialog: its lines in text order, the synchronisation of the two edits with the list and the
// transfer button's rule, the mouse choice, a locked closing, the create button's lock question, and the mapping
// table's choice over its own rows.

#include "windows/accounts/dialogs/kontoselectdlg.h"

#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/dialogs/accountdialogtestkit.h"
#include "windows/accounts/dialogs/accountdialogs.h"

namespace accountdialogtest {
namespace {

// Drives the choose-account and create-account dialogs through their real windows, against a small
// chart built in the fixture and replies from the scripted service. Opening a dialog blocks the
// test, so the steps for it are queued with InDialog first and run one by one in its waiting
// loops, in the order queued. Steps copy what they see into locals, which the test checks once the
// call has returned and the window is gone. The chart and the closing are shared with the dialogs,
// so a step or lock that is set must be in place before the dialog opens.
class KontoSelectTest : public AccountDialogTest {
 protected:
  // The numbers are picked to collide: 1910 is the beginning of both 19100 and 191000, and Kassa
  // begins two names. They are added in numeric order, which differs from the text order the list
  // shows. 2010 is left without a base account.
  KontoSelectTest() {
    AddAccount(1910, "Kassa", 1910);
    AddAccount(1920, "PlusGiro", 1930);
    AddAccount(1930, "Företagskonto", 1930);
    AddAccount(19100, "Kassa filial", 1910);
    AddAccount(19999, "Övrigt", 1930);
    AddAccount(2010, "Eget kapital");
    AddAccount(191000, "Sexställigt", 1910);
  }
  // LB_GETTEXT is told no buffer size, so a line must stay below 128 bytes including its
  // terminator.
  static std::vector<std::string> Lines(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_KS_LIST);
    std::vector<std::string> lines;
    const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[128] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      lines.push_back(text);
    }
    return lines;
  }
  static std::string SelectedLine(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_KS_LIST);
    const int index = int(SendMessage(list, LB_GETCURSEL, 0, 0));
    // With nothing selected LB_GETCURSEL answers LB_ERR, which is -1. The empty string then stands
    // for no selection, as the cases typing 5 and zz expect.
    if (index < 0) return "";
    char text[128] = {};
    SendMessage(list, LB_GETTEXT, WPARAM(index), LPARAM(text));
    return text;
  }
  // Starting at -1 searches from the top, and the whole line must match, so "1910 Kassa" does not
  // stop at "19100 Kassa filial". An unknown line gives LB_ERR.
  static int IndexOf(HWND dialog, const char* line) {
    return int(SendMessage(GetDlgItem(dialog, IDC_KS_LIST), LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(line)));
  }
};

TEST_F(KontoSelectTest, LinesStandInTextOrderAndTheSnapshotShowsThem) {
  const std::string path = SnapshotPath("kontoselectdlg.png");
  std::vector<std::string> lines;
  // The flags start at the opposite of what is expected, so a step that did not run makes the test
  // fail. The later tests preset most of their flags the same way.
  bool listDark = false, createShown = false;
  InDialog([&](HWND dialog) {
    lines = Lines(dialog);
    createShown = IsWindowVisible(GetDlgItem(dialog, IDC_KS_CREATE)) != 0;
    const CWindowPicture picture(dialog, path);
    EXPECT_TRUE(picture.Written());
    listDark = picture.AnyDark(GetDlgItem(dialog, IDC_KS_LIST));
    EXPECT_EQ(picture.At(GetDlgItem(dialog, IDC_KS_LIST), 2, 60), RGB(255, 255, 255)) << "below the last line";
    driver.ClickDialogItem(dialog, IDCANCEL);
  });
  CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // A space sorts before the digit 0, so at the fifth character "1910 Kassa" comes before "19100
  // Kassa filial". Both 19100 and 191000 precede 1920 because the third character decides, 1
  // before 2, although they are larger numbers.
  EXPECT_EQ(lines, (std::vector<std::string>{"1910 Kassa", "19100 Kassa filial", "191000 Sexställigt",
                                             "1920 PlusGiro", "1930 Företagskonto", "19999 Övrigt",
                                             "2010 Eget kapital"}));
  EXPECT_TRUE(createShown);
  EXPECT_TRUE(listDark);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(KontoSelectTest, TypingSelectsALineFillsTheOtherEditAndDecidesTheTransfer) {
  struct Case {
    int field;
    const char* typed;
    const char* selected;
    const char* account;
    const char* name;
    bool transfer;
  };
  // The edit typed into keeps its text and the other one follows the selected line. In the number
  // edit 19 selects the first line beginning with it, but an incomplete number cannot be
  // transferred. 1910 can, while the typed five-digit 19100 cannot, even though its line is
  // selected. 191000 selects its line yet leaves the name empty. In the name edit case is ignored
  // and the match may lie inside the line: GIRO finds PlusGiro, and 191 finds the number 1910.
  // Without a match the other edit is empty.
  const Case cases[] = {
      {IDC_KS_ACCOUNT, "19", "1910 Kassa", "19", "Kassa", false},
      {IDC_KS_ACCOUNT, "1910", "1910 Kassa", "1910", "Kassa", true},
      {IDC_KS_ACCOUNT, "19100", "19100 Kassa filial", "19100", "Kassa filial", false},
      {IDC_KS_ACCOUNT, "191000", "191000 Sexställigt", "191000", "", false},
      {IDC_KS_ACCOUNT, "5", "", "5", "", false},
      {IDC_KS_NAME, "kassa", "1910 Kassa", "1910", "kassa", true},
      {IDC_KS_NAME, "191", "1910 Kassa", "1910", "191", true},
      {IDC_KS_NAME, "GIRO", "1920 PlusGiro", "1920", "GIRO", true},
      {IDC_KS_NAME, "zz", "", "", "zz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string selected, account, name;
    bool transfer = false;
    InDialog([&](HWND dialog) { TypeInto(dialog, c.field, c.typed); });
    // Reading is a step of its own, so it runs in a later waiting loop than the typing.
    InDialog([&](HWND dialog) {
      selected = SelectedLine(dialog);
      account = Text(dialog, IDC_KS_ACCOUNT);
      name = Text(dialog, IDC_KS_NAME);
      transfer = IsEnabled(dialog, IDC_KS_TRANSFER);
      driver.ClickDialogItem(dialog, IDCANCEL);
    });
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(account, c.account);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(transfer, c.transfer);
  }
}

TEST_F(KontoSelectTest, MouseChoiceOfAFiveDigitLineEnablesTheTransfer) {
  bool typedTransfer = true, clickedTransfer = false;
  InDialog([&](HWND dialog) {
    ::SetFocus(GetDlgItem(dialog, IDC_KS_ACCOUNT));
    driver.TypeText("19100");
  });
  // Typing has already selected the 19100 line. Choosing 2010 in between makes the following click
  // on 19100 a real change of selection.
  InDialog([&](HWND dialog) {
    typedTransfer = IsEnabled(dialog, IDC_KS_TRANSFER);
    driver.ClickListItem(GetDlgItem(dialog, IDC_KS_LIST), IndexOf(dialog, "2010 Eget kapital"));
  });
  InDialog([&](HWND dialog) {
    driver.ClickListItem(GetDlgItem(dialog, IDC_KS_LIST), IndexOf(dialog, "19100 Kassa filial"));
  });
  InDialog([&](HWND dialog) {
    clickedTransfer = IsEnabled(dialog, IDC_KS_TRANSFER);
    driver.ClickDialogItem(dialog, IDC_KS_TRANSFER);
  });
  CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(typedTransfer);
  EXPECT_TRUE(clickedTransfer);
  // The edit's text can still be read after DoModal has returned, which is how a caller gets the
  // chosen number.
  EXPECT_EQ(std::string(dialog.accountEdit.GetText().c_str()), "19100");
}

TEST_F(KontoSelectTest, PresetNumberSelectsItsLineAndACallersListReplacesTheChart) {
  // Given in descending order, so that the expected ascending lines show the dialog's own sorting.
  // None of the fixture's accounts may appear among them.
  const std::vector<CKontoListEntry> own = {{3010, "Försäljning"}, {1510, "Kundfordringar"}};
  std::vector<std::string> lines;
  std::string selected, name;
  InDialog([&](HWND dialog) {
    lines = Lines(dialog);
    selected = SelectedLine(dialog);
    name = Text(dialog, IDC_KS_NAME);
    EXPECT_EQ(GetDlgItem(dialog, IDC_KS_CREATE), nullptr) << "template 225 has no create button";
    driver.ClickDialogItem(dialog, IDC_KS_TRANSFER);
  });
  CKontoSelectDlg dialog(IDD_KONTO_SELECT_LIST, nullptr, &own);
  // Set before the window exists. The preset alone must select the line, fill the name and enable
  // the transfer, since the step clicks it without typing.
  dialog.accountEdit.SetText("3010");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(lines, (std::vector<std::string>{"1510 Kundfordringar", "3010 Försäljning"}));
  EXPECT_EQ(selected, "3010 Försäljning");
  EXPECT_EQ(name, "Försäljning");
}

TEST_F(KontoSelectTest, LockedClosingRefusesTheDoubleClickAndTheTransfer) {
  // Set before opening, because the dialog keeps the read-only state it had when it opened.
  closing.closingLocked = CInt(1);
  bool stillOpen = false, transfer = true;
  InDialog([&](HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_KS_LIST);
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(IndexOf(dialog, "1930 Företagskonto")), LPARAM(&item));
    POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // LB_GETITEMRECT answers in the list's client coordinates, while the double click is aimed at
    // a screen position.
    ClientToScreen(list, &middle);
    driver.DoubleClickAt(middle);
  });
  InDialog([&](HWND dialog) {
    stillOpen = IsWindow(dialog) && IsWindowVisible(dialog);
    transfer = IsEnabled(dialog, IDC_KS_TRANSFER);
    // The double click still selects the line and fills in its number; it is the closing of the
    // dialog with a choice that the lock refuses.
    EXPECT_EQ(Text(dialog, IDC_KS_ACCOUNT), "1930");
  });
  InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(transfer);
}

// The account created belongs to the closing: its lock is asked, the annual report's is not. The dialog's own
// read-only state stays as it was at opening.
TEST_F(KontoSelectTest, CreateButtonAsksTheClosingsLockAndSelectsTheCreatedAccount) {
  struct Case {
    int closingLocked;
    int reportLocked;
    std::vector<std::string> asked;
    int result;
  };
  // In the first case the user unlocks and the account is created, but the dialog opened locked
  // and its transfer stays disabled, so it ends with IDCANCEL. In the second the locked report
  // raises no question and the new account can be transferred.
  const Case cases[] = {
      {1, 0, {"Fjolmaret är låst. Vill du låsa upp och börja ändra?"}, IDCANCEL},
      {0, 1, {}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closingLocked);
    // Both cases create 1940 in the same chart, so the account left by the first must go before
    // the second can create it again.
    GetKontoHanterare().RemoveAccount(1940);
    asked.clear();
    // The reply proposes base account 1930 for 1940. The check of baseAccount at the end shows
    // that the proposal reached the created account.
    service.Script(Proposals("<Account><Id>1940</Id><BaseId>1930</BaseId></Account>"));
    closing.closingLocked = CInt(c.closingLocked);
    closing.reportLocked = CInt(c.reportLocked);
    std::string createdSelected, createdName;
    InDialog([&](HWND dialog) { TypeInto(dialog, IDC_KS_ACCOUNT, "1940"); });
    InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_KS_CREATE); });
    // Queued only when the box is expected. Steps are handed out by order, so a surplus one would
    // be given the create dialog's window instead.
    if (c.closingLocked) AnswerBox(1);  // unlock
    InDialog([&](HWND create) {
      EXPECT_EQ(Text(create, 1820), "1940");
      TypeInto(create, 1821, "Sparkonto");
    });
    InDialog([&](HWND create) { driver.ClickDialogItem(create, 1000); });  // OK
    InDialog([&](HWND dialog) {
      // Back in the choose dialog, the new account must already be listed and selected, with its
      // name filled in, without further typing.
      createdSelected = SelectedLine(dialog);
      createdName = Text(dialog, IDC_KS_NAME);
      driver.ClickDialogItem(dialog, c.result == IDOK ? IDC_KS_TRANSFER : IDCANCEL);
    });
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, nullptr);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(createdSelected, "1940 Sparkonto");
    EXPECT_EQ(createdName, "Sparkonto");
    EXPECT_EQ(std::string(dialog.accountEdit.GetText().c_str()), "1940");
    const CKonto* created = GetKontoHanterare().FindAccount(1940);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->baseAccount, 1930);
    // The report's lock must come out as it went in: still 1 in the second case, where the account
    // was created regardless.
    EXPECT_EQ(int(closing.reportLocked), c.reportLocked) << "only the closing's lock was asked";
  }
}

}  // namespace
}  // namespace accountdialogtest

namespace accountdialogtest {
namespace {

// The appendix kit's choose and create calls as the appendix services pass them on.
TEST_F(KontoSelectTest, AppendixCallsChooseAndCreateThroughTheDialogs) {
  // Each dialog call uses up the steps queued just before it. Cancelling gives no value, while
  // transferring the preset 1930 untouched gives the number back.
  InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  EXPECT_FALSE(ChooseAccountForAppendix("1930").has_value());
  InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_KS_TRANSFER); });
  EXPECT_EQ(ChooseAccountForAppendix("1930"), std::optional<CString>("1930"));

  service.Script(Proposals("<Account><Id>1940</Id><BaseId>1930</BaseId></Account>"));
  // This call passes a number without a name, so the name has to be typed before OK.
  InDialog([&](HWND create) { TypeInto(create, 1821, "Sparkonto"); });
  InDialog([&](HWND create) { driver.ClickDialogItem(create, 1000); });
  EXPECT_EQ(CreateAccountForAppendix(1940), 1940);
  InDialog([&](HWND create) { driver.ClickDialogItem(create, IDCANCEL); });
  // Zero stands for a cancelled creation, and 1950 must not be left behind in the chart.
  EXPECT_EQ(CreateAccountForAppendix(1950), 0);
  EXPECT_TRUE(GetKontoHanterare().AccountExists(1940));
  EXPECT_FALSE(GetKontoHanterare().AccountExists(1950));
}

// The simple create call: the dialog opens with exactly the number and the name given, and says whether an account
// came of it.
TEST_F(KontoSelectTest, CreateAccountSimplePresetsNumberAndNameOnly) {
  // OK with both values preset creates the account, cancelling creates none, and two empty strings
  // must open the dialog with both edits empty.
  const struct {
    const char* number;
    const char* name;
    int button;
    bool created;
  } cases[] = {{"1940", "Sparkonto", 1000, true}, {"1950", "Placeringskonto", IDCANCEL, false}, {"", "", IDCANCEL, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    service.Script(Proposals("<Account><Id>1940</Id><BaseId>1930</BaseId></Account>"));
    std::string shownNumber, shownName;
    InDialog([&](HWND create) {
      char text[128] = {};
      GetDlgItemText(create, 1820, text, int(sizeof text));
      shownNumber = text;
      GetDlgItemText(create, 1821, text, int(sizeof text));
      shownName = text;
      // Nothing is typed before the button is pressed, so the first case shows that the preset
      // values are enough to create the account.
      driver.ClickDialogItem(create, c.button);
    });
    EXPECT_EQ(CreateAccountSimple(c.number, c.name), c.created);
    EXPECT_EQ(shownNumber, c.number);
    EXPECT_EQ(shownName, c.name);
    // The last case has no number to look up; atoi would turn its empty string into account 0.
    if (*c.number) {
      EXPECT_EQ(GetKontoHanterare().AccountExists(std::atoi(c.number)), c.created);
    }
  }
  // 1940 comes from the first case and must survive the two cancelled dialogs after it.
  const CKonto* created = GetKontoHanterare().FindAccount(1940);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(std::string(created->name.c_str()), "Sparkonto");
}

// The mapping table's choice lists the table's own rows, a credit row being the same account, and offers no create.
TEST_F(KontoSelectTest, TheMappingTablesChoiceListsItsOwnRowsWithoutCreating) {
  // Three rows give two lines, because the credit row repeats account 2440 and must not be listed
  // twice.
  std::vector<CKontoplanKontoInfo> rows(3);
  rows[0].account = 1930, rows[0].name = "Företagskonto";
  rows[1].account = 2440, rows[1].name = "Leverantörsskulder";
  rows[2].account = 2440, rows[2].name = "Leverantörsskulder", rows[2].creditRow = true;
  std::vector<std::string> listed;
  bool offersCreate = true;
  InDialog([&](HWND dialog) {
    listed = Lines(dialog);
    offersCreate = GetDlgItem(dialog, IDC_KS_CREATE) != nullptr;
    const HWND list = GetDlgItem(dialog, IDC_KS_LIST);
    const LPARAM wanted = LPARAM("2440 Leverantörsskulder");
    driver.ClickListItem(list, int(SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), wanted)));
  });
  InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDC_KS_TRANSFER); });
  CString chosen;
  EXPECT_TRUE(ChooseAccountForList(rows, chosen));
  // Both queued steps must have been used, so the choice was made by the click and the transfer
  // and not by an earlier return.
  EXPECT_FALSE(script.StepsLeft());
  EXPECT_EQ(listed, (std::vector<std::string>{"1930 Företagskonto", "2440 Leverantörsskulder"}));
  EXPECT_FALSE(offersCreate) << "the mapping table's choose dialog (template 225)";
  EXPECT_EQ(chosen.str(), "2440");
  InDialog([&](HWND dialog) { driver.ClickDialogItem(dialog, IDCANCEL); });
  // A cancelled choice is told by the return value; what chosen holds afterwards is not checked
  // here.
  EXPECT_FALSE(ChooseAccountForList(rows, chosen));
}

}  // namespace
}  // namespace accountdialogtest
