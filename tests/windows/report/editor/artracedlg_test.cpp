// "Spåra konto" driven as a user does: accounts typed into the interval combos and added, changed and removed;
// the switches on a line of two placeholders keeping the operator; "Visa enbart konto som används"; the questions
// of a cell that holds no traceable line and of cancelling; the printed explanation; and its picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/accounts/chart/konto.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "tests/support/windowpicture.h"
#include "windows/report/editor/artracedlg.h"

namespace {

// Supplies the dialog's two kinds of names. Account names come from the chart that the fixture
// fills, while only base account 1930 has a name here, so "Företagskonto" in an explanation can
// only stem from that base account.
class CArTraceDlgNames : public ITraceNames {
 public:
  CString AccountName(int number) override { return GetKontoHanterare().GetAccountName(number); }
  CString BaseAccountName(int number) override { return number == 1930 ? "Företagskonto" : ""; }
};

// A chart of four accounts, each mapped to the base account of its own number; 1910 and 1920 without balance.
class ArTraceDlgTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    const struct {
      int number;
      const char* name;
      int balance;
    } accounts[] = {{1910, "Kassa", 0}, {1920, "Plusgiro", 0}, {1930, "Bank", 700}, {2440, "Leverantörer", -300}};
    CKontoHanterare& chart = GetKontoHanterare();
    for (const auto& a : accounts) {
      CKonto* account = chart.FindOrAddAccount(a.number);
      account->name = a.name;
      account->baseAccount = a.number;
      // Balances are given in whole units, so the 700 of account 1930 is what the explanation
      // prints as 700,00.
      account->bookedBalance = CNum2(CNum(a.balance));
    }
    chart.SortAccounts();
  }
  // A step still queued means that a dialog closed before the script was done, and that the values
  // the step should have captured were never read. The check turns this into a failure, and the
  // chart is emptied before the base class takes down the closing.
  void TearDown() override {
    EXPECT_FALSE(script.StepsLeft());
    GetKontoHanterare().DeleteAllAccounts();
    ClosingTest::TearDown();
  }

  static std::string Text(HWND dialog, int id) {
    char text[512] = {};
    // The size passed includes the terminating zero, so a control text of more than 511 bytes
    // comes back cut.
    GetWindowText(GetDlgItem(dialog, id), text, sizeof text);
    return text;
  }
  // Returns every row of the interval list in order, including the last one, which stands for
  // adding a new interval.
  static std::vector<std::string> ListItems(HWND dialog) {
    std::vector<std::string> items;
    const HWND list = GetDlgItem(dialog, IDC_ART_LIST);
    const int count = int(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // LB_GETTEXT is told no buffer size, so a row has to fit in 127 bytes and its terminator.
      char text[128] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      items.push_back(text);
    }
    return items;
  }
  // Types into an interval combo's edit as a user does and leaves it with Tab.
  void TypeAccount(HWND dialog, int id, const char* number) {
    const HWND combo = GetDlgItem(dialog, id);
    // The edit of a combo is its child window. Where the combo has none, the focus and the
    // selection go to the combo itself.
    const HWND edit = GetWindow(combo, GW_CHILD);
    ::SetFocus(edit ? edit : combo);
    // Selecting from 0 to -1 marks the whole text, so the typed number replaces what stood there
    // instead of being added to it.
    SendMessage(edit ? edit : combo, EM_SETSEL, 0, -1);
    driver.TypeText(number);
    // Tab leaves the field, which is when the dialog takes over the typed value. The keys are
    // handled after the step has returned, so the effect has to be read in a later step.
    driver.PressKey(VK_TAB);
  }
  // Replaces the whole calculation line, with the same delay as TypeAccount: the list follows the
  // new line only in the next step.
  void TypeLine(HWND dialog, const char* line) {
    const HWND edit = GetDlgItem(dialog, IDC_ART_LINE);
    ::SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    driver.TypeText(line);
    driver.PressKey(VK_TAB);
  }
  static std::string ComboText(HWND dialog, int id) {
    // Reads the child edit directly and, unlike TypeAccount, has no fallback for a combo without
    // one.
    const HWND edit = GetWindow(GetDlgItem(dialog, id), GW_CHILD);
    char text[256] = {};
    GetWindowText(edit, text, sizeof text);
    return text;
  }
  void SelectItem(HWND dialog, int index) { driver.ClickListItem(GetDlgItem(dialog, IDC_ART_LIST), index); }

  CBokfData closing;
  CArTraceDlgNames names;
  // A problem in the script is added as a non-fatal failure, so the test runs on to its own
  // expectations and TearDown.
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
};

// All steps are queued before DoModal, which blocks while they run one by one, so the values are
// captured in variables and checked afterwards. The line goes from empty to #K1930#, then
// #K1930,1910..1920#, is retyped as #K1910..1920,1910#, becomes #K1910..1920,1930# by the change,
// and ends as #K1930# when the range is removed.
TEST_F(ArTraceDlgTest, IntervalsAreAddedChangedAndRemovedThroughTheCombos) {
  CARSparaKontoDlg dialog("");
  dialog.SetNames(names);
  std::string rangeShown;
  std::string afterFirst, lastTakesFirst, afterRange, afterChange, afterRemove, addCaption, changeCaption;
  std::vector<std::string> items;
  bool removeEnabledOnNew = true;
  script.Then([&](HWND window) {
    // Read before any interval exists or is selected, when there is nothing to remove.
    removeEnabledOnNew = IsWindowEnabled(GetDlgItem(window, IDC_ART_REMOVE)) != FALSE;
    addCaption = Text(window, IDC_ART_ADD);
    // The company's own accounts: the drop-downs list the chart.
    driver.ClickDialogItem(window, IDC_ART_OWN);
  });
  script.Then([&](HWND window) { TypeAccount(window, IDC_ART_FIRST, "1930"); });
  script.Then([&](HWND window) {
    // Has to be read before the click on the add button, since it is about the last account being
    // filled in by leaving the first one, not by adding.
    lastTakesFirst = ComboText(window, IDC_ART_LAST);
    driver.ClickDialogItem(window, IDC_ART_ADD);
  });
  script.Then([&](HWND window) {
    afterFirst = Text(window, IDC_ART_LINE);
    TypeAccount(window, IDC_ART_FIRST, "1910");
  });
  // Typed keys are handled once the step has returned to the dialog's loop: one field a step.
  script.Then([&](HWND window) { TypeAccount(window, IDC_ART_LAST, "1920"); });
  script.Then([&](HWND window) {
    // Both combos are recorded only to explain a failing expectation on the line after the range
    // was added.
    rangeShown = ComboText(window, IDC_ART_FIRST) + "|" + ComboText(window, IDC_ART_LAST);
    driver.ClickDialogItem(window, IDC_ART_ADD);
  });
  script.Then([&](HWND window) {
    afterRange = Text(window, IDC_ART_LINE);
    items = ListItems(window);
    // Account 1910 now occurs twice, as the start of the range and on its own. A change that
    // looked for the account by number would hit the range first, so this line shows whether the
    // selected row decides.
    TypeLine(window, "#K1910..1920,1910#");
  });
  // Row 1 is the single 1910; row 0 is the range.
  script.Then([&](HWND window) { SelectItem(window, 1); });
  script.Then([&](HWND window) {
    // With an existing interval selected the add button changes its caption, and the click on it
    // two steps on replaces that interval instead of appending one.
    changeCaption = Text(window, IDC_ART_ADD);
    TypeAccount(window, IDC_ART_FIRST, "1930");
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_ADD); });
  script.Then([&](HWND window) {
    afterChange = Text(window, IDC_ART_LINE);
    // Row 0 is still the range 1910..1920 after the change, so removing it leaves only 1930.
    SelectItem(window, 0);
  });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_REMOVE); });
  script.Then([&](HWND window) {
    afterRemove = Text(window, IDC_ART_LINE);
    driver.ClickDialogItem(window, IDC_ART_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(removeEnabledOnNew);
  EXPECT_EQ(addCaption, "Lägg till intervall");
  EXPECT_EQ(lastTakesFirst, "1930 - Bank") << "the last account follows an empty one";
  EXPECT_EQ(afterFirst, "#K1930#");
  EXPECT_EQ(afterRange, "#K1930,1910..1920#") << rangeShown;
  EXPECT_EQ(items, (std::vector<std::string>{"1930", "1910..1920", "Lägg till nytt intervall"}));
  EXPECT_EQ(changeCaption, "Ändra intervall");
  EXPECT_EQ(afterChange, "#K1910..1920,1930#") << "the single account changed, not the range's start";
  EXPECT_EQ(afterRemove, "#K1930#");
  EXPECT_EQ(dialog.GetResultLine(), "#K1930#");
}

// Each step reads the line left by the click of the step before. Reversed puts "-" before 1910,
// keeping the sign replaces it with "!", the previous-year switch adds F after the B, and keeping
// the sign once more takes the "!" away. Only the first placeholder changes; the minus between the
// two and #B2440# stay as they were.
TEST_F(ArTraceDlgTest, SwitchesOnALineOfTwoPlaceholdersKeepTheOperator) {
  CARSparaKontoDlg dialog("#B1910#-#B2440#");
  dialog.SetNames(names);
  std::vector<std::string> lines;
  bool explainsBoth = false;
  script.Then([&](HWND window) {
    const CString& text = dialog.GetExplanation();
    // The operator has to stand directly before the heading of the second placeholder, which is
    // why it is part of the searched text.
    explainsBoth = text.Find("#B1910#") >= 0 && text.Find("-@R@fBeräkningsrad:@n #B2440#") >= 0;
    driver.ClickDialogItem(window, IDC_ART_REVERSED);
  });
  script.Then([&](HWND window) {
    lines.push_back(Text(window, IDC_ART_LINE));
    driver.ClickDialogItem(window, IDC_ART_KEEPSIGN);
  });
  script.Then([&](HWND window) {
    lines.push_back(Text(window, IDC_ART_LINE));
    driver.ClickDialogItem(window, IDC_ART_PREVIOUS);
  });
  script.Then([&](HWND window) {
    lines.push_back(Text(window, IDC_ART_LINE));
    driver.ClickDialogItem(window, IDC_ART_KEEPSIGN);
  });
  script.Then([&](HWND window) {
    lines.push_back(Text(window, IDC_ART_LINE));
    driver.ClickDialogItem(window, IDC_ART_OK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(explainsBoth) << dialog.GetExplanation().str();
  EXPECT_EQ(lines, (std::vector<std::string>{"#B-1910#-#B2440#", "#B!1910#-#B2440#", "#BF!1910#-#B2440#",
                                             "#BF1910#-#B2440#"}));
  EXPECT_EQ(dialog.GetResultLine(), "#BF1910#-#B2440#");
}

TEST_F(ArTraceDlgTest, OnlyUsedAccountsFilterThePrintedExplanationAndThePicture) {
  CARSparaKontoDlg dialog("  #K1910..1930#");
  dialog.SetNames(names);
  CString filtered, unfiltered, printed, printTitle;
  bool pictureShows = false, ownChecked = false;
  script.Then([&](HWND window) {
    // Kept before the click below, because the switch makes the dialog build a new explanation.
    filtered = dialog.GetExplanation();
    ownChecked = IsDlgButtonChecked(window, IDC_ART_OWN) == BST_CHECKED;
    {
      // The picture is taken in a block of its own, so the object is gone before the click changes
      // the dialog.
      const CWindowPicture picture(window, "fjolmar_ar_trace.png");
      pictureShows = picture.Written() && picture.AnyDark(GetDlgItem(window, IDC_LONGTEXT_TEXT)) &&
                     picture.AnyDark(GetDlgItem(window, IDC_ART_LIST));
    }
    // The filter is on when the dialog opens, so this click turns it off and brings in 1910 with
    // its zero balance.
    driver.ClickDialogItem(window, IDC_ART_ONLYUSED);
  });
  script.Then([&](HWND window) {
    unfiltered = dialog.GetExplanation();
    driver.ClickDialogItem(window, IDC_ART_CANCEL);
  });
  // No answer is queued for a question here: neither turning off the filter nor the two blanks
  // before the line may count as a change.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "nothing changed: no question";
  EXPECT_TRUE(pictureShows);
  EXPECT_TRUE(ownChecked) << "the switches show the line's";
  EXPECT_NE(filtered.Find("1930 Bank@h700,00@53@v551930 Företagskonto@R"), -1) << filtered.str();
  EXPECT_EQ(filtered.Find("1910 Kassa"), -1);
  EXPECT_NE(unfiltered.Find("1910 Kassa@h0,00@53"), -1) << unfiltered.str();
  // The accounts without balance add rows but no amount, so the sum is still the 700 of account
  // 1930.
  EXPECT_NE(unfiltered.Find("@fSumma: @h700,00@53@n"), -1);
}

// Collects the printed pieces into one string and counts the new pages, ignoring the layout
// arguments, so that the output can be compared with the explanation as a whole.
class CArTraceRecordingPrinter : public CLongTextPrinter {
 public:
  void PrintText(const char* text, const char*, int, int, int) override { printed += text; }
  void NewPage() override { ++pages; }
  std::string printed;
  int pages = 0;
};
// The launcher is a plain function that cannot capture a test's locals, so it finds the printer
// through this pointer, which must be set before anything is printed.
CArTraceRecordingPrinter* arTracePrinter = nullptr;
std::string arTracePrintTitle;
// Takes the place of real printing: it copies the title, then lets the dialog print into the
// recording printer.
void ArTraceRecordingLauncher(CMLTextDlg& dialog, int) {
  arTracePrintTitle = dialog.GetPrintTitle().str();
  dialog.PrintWithContext(*arTracePrinter);
}

TEST_F(ArTraceDlgTest, PrintingReplaysTheExplanationUnderItsTitle) {
  CArTraceRecordingPrinter printer;
  arTracePrinter = &printer;
  const LongTextPrintLauncher previous = SetLongTextPrintLauncher(ArTraceRecordingLauncher);
  CARSparaKontoDlg dialog("#B1930#+#B2440#");
  dialog.SetNames(names);
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_PRINT); });
  script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_OK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Restored before the local printer goes out of scope, otherwise a later print would write
  // through a dangling pointer. The check above is an EXPECT, so this line is reached even when it
  // fails.
  SetLongTextPrintLauncher(previous);
  EXPECT_EQ(printer.printed, dialog.GetExplanation().str());
  EXPECT_EQ(printer.pages, 1);
  EXPECT_EQ(arTracePrintTitle, "Spåra konton");
  EXPECT_NE(printer.printed.find("+@R@fBeräkningsrad:@n #B2440#"), std::string::npos);
  // 1930 gives 700 and 2440 is booked as -300, which counts as 300: 700 + 300 = 1000, scaled by
  // kUnit to the raw value.
  EXPECT_EQ(dialog.GetTotal().GetRaw(), 1000 * CNum::kUnit) << "the liability counts with its sign turned";
}

// The questions of all four blocks are collected in one vector, so its size tells after each part
// how many were asked in total: 1, then 2, still 2 after the change of case, and 4 at the end.
TEST_F(ArTraceDlgTest, QuestionsOfAnUntraceableCellAndOfCancelling) {
  std::vector<std::string> asked;
  {
    CARSparaKontoDlg dialog("Hej #Ort#");
    // The answer is the only step queued: the question comes before the dialog is shown, and
    // answer 2, Avbryt, has to end DoModal without opening it.
    QueueBoxAnswer(script, driver, asked, 2);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Avbryt leaves the cell alone";
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("referensen 'Hej #Ort#'"), std::string::npos) << asked[0];
  {
    CARSparaKontoDlg dialog("Hej #Ort#");
    std::string line = "?";
    // The answer is queued ahead of the dialog's own step, because the question is asked first.
    QueueBoxAnswer(script, driver, asked, 1);
    script.Then([&](HWND window) {
      line = Text(window, IDC_ART_LINE);
      driver.ClickDialogItem(window, IDC_ART_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(line, "") << "OK starts from an empty line";
  }
  {
    CARSparaKontoDlg dialog("#B1930#");
    dialog.SetNames(names);
    script.Then([&](HWND window) { TypeLine(window, "#b1930#"); });
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_CANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "a change of case alone asks nothing";
  }
  ASSERT_EQ(asked.size(), 2u);
  {
    CARSparaKontoDlg dialog("#B1930#");
    dialog.SetNames(names);
    script.Then([&](HWND window) { TypeLine(window, "#B1930,1910#"); });
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_CANCEL); });
    // The order of the queue is the order of events: typing, cancelling, answer 3 (Avbryt) which
    // leaves the dialog open, cancelling again, and answer 1 (Ja) which saves and makes DoModal
    // return IDOK.
    QueueBoxAnswer(script, driver, asked, 3);
    script.Then([&](HWND window) { driver.ClickDialogItem(window, IDC_ART_CANCEL); });
    QueueBoxAnswer(script, driver, asked, 1);
    EXPECT_EQ(dialog.DoModal(), IDOK) << "Avbryt kept the dialog, Ja saved";
    EXPECT_EQ(dialog.GetResultLine(), "#B1930,1910#");
  }
  ASSERT_EQ(asked.size(), 4u);
  // The first two entries belong to the untraceable cell, so index 2 is the first question about
  // saving.
  EXPECT_EQ(asked[2], "Ska de ändringar du gjort sparas?");
}

}  // namespace
