// The transaction editor: the questions before the first change of a stored transaction, a proposal saved or
// added (to an empty store as a save), the year's result booked through it, saving in the page by the
// transaction's Id (a save whose transaction is gone keeps the user's edits), discarding a new one, the export
// date of the status choice, and pictures of both dialogs.

#include "windows/transactions/transdlg.h"
#include "windows/transactions/translistdlg.h"

#include <algorithm>

#include "framework/gridwindows/dialogcombo.h"
#include "framework/gridwindows/combodialog.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "framework/shell/bokbaseapp.h"
#include "framework/shell/dialogview2.h"
#include "platform/base/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/transactions/transdialogstestkit.h"
#include "windows/forms/appendices/appendixseams.h"
#include "windows/transactions/transdialogview.h"

namespace {

using namespace transdialogstest;

// Runs the transaction editor in two ways: as a page, with this fake standing in for the view that
// owns the page's state and current item, and as a proposal dialog in a modal loop. Page tests set
// the fake's fields directly, send the page its commands and then compare the fake, the editor's
// copy and the store. Proposal tests must queue their steps and box answers in the order they will
// be needed before ProposeClosingTransaction is called, since that call returns only when the
// dialog has ended. The fixture's TearDown fails a test that leaves a queued step unused.
class CFakeTransPage : public ITransPageHost {
 public:
  int GetTransState() override { return state; }
  void SetTransState(int newState) override { state = newState; }
  int GetCurrentItem() override { return current; }
  void SetCurrentItem(int position) override { current = position; }
  int AskLeaveRecord() override { return leaveAnswer; }
  void PressSave() override { ++savesPressed; }

  int state = kTransBrowsing;
  // Counts the calls of PressSave, so a test can tell one save from none or two.
  int savesPressed = 0;
  int current = 0;
  int leaveAnswer = kRecordGoOn;
};

class TransDlgTest : public TransDialogsTest {
 protected:
  // The print settings belong to the program, not to the fixture, so a test that turned the
  // question off would otherwise change the tests after it.
  void TearDown() override {
    GetProgramPrintSettings().askBeforeStartModify = 1;
    TransDialogsTest::TearDown();
  }
  // The editor as the transaction page, showing the transaction at the page's current item.
  CTransDlg& OpenPage() {
    EXPECT_TRUE(host.CreateModeless());
    EXPECT_TRUE(page.CreateModeless(&host));
    return page;
  }
  std::string Text(CWnd& dialog, int id) {
    char text[256] = {};
    ::GetWindowText(::GetDlgItem(dialog.m_hWnd, id), text, sizeof text);
    return text;
  }

  // The first row's account emptied and its cell clicked into, as the user starts to type an account.
  void ClickEmptyAccountCell(CTransDlg& dialog) {
    // Needs a first row in the editor's copy. The account is cleared directly in the copy, so no
    // question or account check comes from the emptying itself.
    CPGrid& grid = dialog.GetGrid();
    CTransGridData& data = dialog.GetGridData();
    dialog.GetCopy().Rows[0].Konto = 0;
    // The current cell is first moved to another column, so that the click really enters the
    // account cell.
    grid.SetCurrentCellProgrammatic(0, data.GridColumn(CTransGridData::kColInfo));
    // GetCellRect counts the header row and header column, which SetCurrentCellProgrammatic does
    // not: data row 0 is row 1 here, and the column is one higher too. The point is then turned
    // into screen coordinates for the click.
    POINT cell = grid.GetCellRect(1, data.GridColumn(CTransGridData::kColKonto) + 1).CenterPoint();
    ::ClientToScreen(grid.m_hWnd, &cell);
    driver.ClickAt(cell);
  }

  CFakeTransPage view;
  CTransTestHost host;
  // Declared after the view and the host, so it is destroyed before them; it keeps a pointer to
  // the view.
  CTransDlg page{nullptr, IDD_TRANS_PAGE, &view};
};

TEST_F(TransDlgTest, AStoredTransactionAsksBeforeItsFirstChange) {
  struct Case {
    const char* what;
    int state;
    int status;
    bool askSetting;
    // Button numbers in the order the boxes come: 1 is Ja and 2 is Nej. An answer too many would
    // be left in the script and fail TearDown.
    std::vector<int> answers;
    bool allowed;
    size_t questions;
  };
  // Two independent questions are combined here. The setting decides whether starting to edit is
  // asked about, and the exported status brings a warning of its own even without the setting. An
  // exported transaction with the setting on therefore gives two questions, and a transaction that
  // is new or already changed gives none.
  const Case cases[] = {
      {"browsing, Nej", kTransBrowsing, kTransNotExported, true, {2}, false, 1},
      {"browsing, Ja", kTransBrowsing, kTransNotExported, true, {1}, true, 1},
      {"without the setting", kTransBrowsing, kTransNotExported, false, {}, true, 0},
      {"exported, Ja then Nej", kTransBrowsing, kTransExported, true, {1, 2}, false, 2},
      {"exported, Ja and Ja", kTransBrowsing, kTransExported, true, {1, 1}, true, 2},
      {"exported without the setting", kTransBrowsing, kTransExported, false, {1}, true, 1},
      {"a new one", kTransNew, kTransExported, true, {}, true, 0},
      {"already changed", kTransChangedOld, kTransExported, true, {}, true, 0},
  };
  for (const Case& c : cases) {
    // The texts gather in one list over all the cases, so each case counts only what it added.
    const size_t before = asked.size();
    view.state = c.state;
    page.GetCopy().Status = c.status;
    GetProgramPrintSettings().askBeforeStartModify = c.askSetting;
    for (int answer : c.answers) Answer(answer);
    EXPECT_EQ(page.OnBeginModify(IDC_TRANS_TEXT), c.allowed) << c.what;
    EXPECT_EQ(asked.size() - before, c.questions) << c.what;
  }
  // The cases ask seven questions in all, of two kinds. Sorting comes first because std::unique
  // removes only neighbouring duplicates; it also means that the order of the two questions is not
  // checked here.
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{
                       "Fjolmarstransaktionen är exporterad till bokföringen. Om du ändrar transaktionen kommer den "
                       "inte längre att överensstämma med den verifikation som skapats i ekonomiprogrammet. Vill du "
                       "fortsätta ändå?",
                       "Starta redigering?"}));
  // The last case left the setting on, so the silence comes from the dialog being a proposal and
  // not from the setting.
  CTransDlg proposal(nullptr, IDD_TRANS_PROPOSAL);
  EXPECT_TRUE(proposal.OnBeginModify(IDC_TRANS_TEXT)) << "a proposal never asks";
}

TEST_F(TransDlgTest, AddingAProposalToAnEmptyStoreSavesItAsTheFirstTransaction) {
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  dialog.GetCopy().Text = "Avskrivning";
  CKontoBelopp debit{CInt(6110), Units(250), kSideDebit};
  CKontoBelopp credit{CInt(1930), Units(250), kSideCredit};
  // Runs once the proposal's modal loop has started, when the fields have been filled. The two
  // rows of 250 cancel out, which gives the difference 0,00.
  Then([&](HWND) {
    EXPECT_EQ(Text(dialog, IDC_TRANS_TEXT), "Avskrivning");
    EXPECT_EQ(Text(dialog, IDC_TRANS_DIFF), "0,00");
    dialog.SendMessage(WM_COMMAND, IDC_TRANS_ADD, 0);
  });
  EXPECT_EQ(dialog.ProposeClosingTransaction({debit, credit}), IDOK);
  ASSERT_EQ(store.GetTransCount(), 1);
  const CTrans& saved = *store.GetAt(0);
  EXPECT_EQ(saved.Text, "Avskrivning");
  // The signature is the one SetUp put in the live state; the test never gives it to the dialog.
  EXPECT_EQ(saved.Signatur, "EVA");
  EXPECT_EQ(saved.Rows.size(), 2u);
  EXPECT_EQ(saved.Stored, 1);
  EXPECT_TRUE(asked.empty()) << "no question for a balanced proposal without text";
}

// The control with the id anywhere below the window; null when there is none.
HWND TransDlgDescendant(HWND top, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  // EnumChildWindows also visits windows inside child windows, which GetDlgItem does not. The
  // callback cannot capture anything, so the search travels through its LPARAM, and returning
  // FALSE ends the walk at the first match.
  EnumChildWindows(
      top,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (::GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      LPARAM(&search));
  return search.found;
}

TEST_F(TransDlgTest, AnAppendixsProposalOpensTheStandaloneEditorWithItsDescription) {
  // Installing the transaction pages replaces hooks that the whole program shares, so the earlier
  // ones are kept to be put back.
  const CAppendixHooks before = GetAppendixHooks();
  InstallTransactionPages();
  EXPECT_FALSE(IsTransactionBeingChanged()) << "no transaction page is open";
  CKontoBelopp debit{CInt(6110), Units(400), kSideDebit};
  CKontoBelopp credit{CInt(1930), Units(400), kSideCredit};
  std::string shown;
  // The modal window is a frame around the editor, so the controls are searched for at any depth.
  // The command goes to the Add button's own parent, the dialog that handles it.
  Then([&](HWND top) {
    char text[256] = {};
    ::GetWindowText(TransDlgDescendant(top, IDC_TRANS_TEXT), text, sizeof text);
    shown = text;
    HWND add = TransDlgDescendant(top, IDC_TRANS_ADD);
    ::SendMessage(::GetParent(add), WM_COMMAND, IDC_TRANS_ADD, 0);
  });
  EXPECT_EQ(ProposeTransactionOf("Kundfordringar", {debit, credit}), IDOK);
  // Put back before the ASSERT below, which leaves the test at once when it fails.
  SetAppendixHooks(before);
  EXPECT_EQ(shown, "Kundfordringar");
  ASSERT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(store.GetAt(0)->Text, "Kundfordringar");
  EXPECT_EQ(store.GetAt(0)->Rows.size(), 2u);
}

TEST_F(TransDlgTest, AddingToTheLastTransactionAsksAboutTheTextAndTheBalance) {
  // A balanced transaction of 100 against 100, so the lone debit of 30 added later is the whole
  // difference the second question reports.
  Saved({Line(1930, 100, 0), Line(3010, 0, 100)});
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  dialog.GetCopy().Text = "Rättelse";
  CKontoBelopp debit{CInt(6110), Units(30), kSideDebit};
  Then([&](HWND) { dialog.SendMessage(WM_COMMAND, IDC_TRANS_ADD, 0); });
  Answer(1);  // "&Ja": the text is left out
  Answer(1);  // "&Fortsätt ändå"
  EXPECT_EQ(dialog.ProposeClosingTransaction({debit}), IDOK);
  ASSERT_EQ(store.GetTransCount(), 1);
  // Two rows from the stored transaction and one from the proposal, still in a single transaction.
  EXPECT_EQ(store.GetAt(0)->Rows.size(), 3u);
  EXPECT_EQ(store.GetAt(0)->Text, "Periodisering");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], "Fjolmarstransaktionen balanserar inte (differens 30,00 kr).");
}

TEST_F(TransDlgTest, TheYearsProfitIsBookedOnTheResultAccounts) {
  state.live.customerType = 1;
  // With the store as the source of transaction sums, the chart's totals include what is booked in
  // the test. The zero total at the end depends on this.
  const ITransactionSums* previousSums = SetTransactionSums(&store);
  // A credit balance is negative, so -1000 on an income account is a profit of 1000. The balance
  // is changed behind the chart's back, hence the invalidated totals.
  GetKontoHanterare().FindAccount(3010)->bookedBalance = Units(-1000);
  GetKontoHanterare().InvalidateTotals();
  CTransDlg* shown = nullptr;
  Then([&](HWND window) {
    // The modal window is a frame whose first child is the editor.
    shown = dynamic_cast<CTransDlg*>(CWnd::FromHandle(::GetWindow(window, GW_CHILD)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Text(*shown, IDC_TRANS_TEXT), "Årets resultat");
    shown->SendMessage(WM_COMMAND, IDC_TRANS_SAVE, 0);
  });
  BookYearResult();
  ASSERT_EQ(store.GetTransCount(), 1);
  const CTrans& booked = *store.GetAt(0);
  ASSERT_EQ(booked.Rows.size(), 2u);
  // The profit is debited to 8999 and credited to 2099. The debit on 8999 brings the income
  // statement from -1000 to 0.
  EXPECT_EQ(booked.Rows[0].Konto, 8999);
  EXPECT_EQ(booked.Rows[0].Debet.ToInt(), 1000);
  EXPECT_EQ(booked.Rows[1].Konto, 2099);
  EXPECT_EQ(booked.Rows[1].Kredit.ToInt(), 1000);
  EXPECT_EQ(GetKontoHanterare().GetIncomeStatementTotal().ToInt(), 0) << "the result is booked";
  // SetTransactionSums returns a const pointer but takes a non-const one, so the cast is needed to
  // hand the earlier source back.
  SetTransactionSums(const_cast<ITransactionSums*>(previousSums));
}

TEST_F(TransDlgTest, SavingInThePageFindsTheTransactionByItsIdAndKeepsTheEditsWhenItIsGone) {
  Saved({Line(1930, 1, 0)}, "Första");
  Saved({Line(1930, 2, 0), Line(2440, 0, 2)}, "Andra");
  // Positions count from 0, so this is the second transaction, shown with number 2.
  view.current = 1;
  CTransDlg& dialog = OpenPage();
  EXPECT_EQ(Text(dialog, IDC_TRANS_TEXT), "Andra");
  EXPECT_EQ(Text(dialog, IDC_TRANS_NUMBER), "2");
  // The first transaction goes; the page's current item 1 now lies past the store.
  ASSERT_TRUE(store.Delete(0, false));
  dialog.SetDlgItemText(IDC_TRANS_COMMENT, "ändrad");
  view.state = kTransChangedOld;
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
  EXPECT_EQ(view.state, kTransBrowsing);
  ASSERT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(store.GetAt(0)->Text, "Andra");
  EXPECT_EQ(store.GetAt(0)->Kommentar, "ändrad");

  dialog.SetDlgItemText(IDC_TRANS_COMMENT, "igen");
  // A third row in the copy, so the test can see that rows as well as field texts survive the
  // failed save.
  dialog.GetCopy().Rows.push_back(Line(6110, 5, 0));
  view.state = kTransChangedOld;
  ASSERT_TRUE(store.Delete(0, false));
  // Answers the message that the transaction is gone.
  Answer(1);
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"Transaktionen finns inte längre och kunde därför inte sparas. Dina "
                                             "ändringar finns kvar på skärmen."}));
  EXPECT_EQ(view.state, kTransChangedOld) << "the user stays in the changed transaction";
  EXPECT_EQ(dialog.GetCopy().Kommentar, "igen");
  EXPECT_EQ(dialog.GetCopy().Rows.size(), 3u);
  EXPECT_EQ(store.GetTransCount(), 0) << "nothing was stored in its place";
}

// Saved in the page, the transaction is shown again: the editor of the cell the user was in is gone from the rows.
TEST_F(TransDlgTest, SavingInThePageClosesTheCellEditor) {
  Saved({Line(1930, 700, 0), Line(2440, 0, 700)}, "Periodisering hyra");
  view.current = 0;
  CTransDlg& dialog = OpenPage();
  CPGrid& grid = dialog.GetGrid();
  view.state = kTransChangedOld;
  // Makes a cell current and has the grid put up its editor, without any typing.
  ASSERT_TRUE(grid.SetCurrentCell(1, 1));
  grid.UpdateActiveWindow();
  // Counts the visible windows directly under the grid; hidden editors may remain and do not
  // count.
  const auto shownEditors = [&] {
    int shown = 0;
    for (HWND child = ::GetWindow(grid.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      shown += ::IsWindowVisible(child) != FALSE;
    return shown;
  };
  ASSERT_GT(shownEditors(), 0) << "the cell shows no editor to begin with";
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
  EXPECT_EQ(view.state, kTransBrowsing);
  EXPECT_EQ(shownEditors(), 0) << "the cell's editor stayed over the rows";
}

// An impossible date typed into the transaction's date field is refused with the date message as the focus leaves
// it, and the field and the transaction keep the date they had: saved, the transaction is still dated.
TEST_F(TransDlgTest, AnImpossibleDateIsRefusedAndTheTransactionKeepsItsDate) {
  // Saved returns the stored transaction itself, so the date is in the store before the page opens
  // and loads it.
  Saved({Line(1930, 700, 0), Line(2440, 0, 700)}, "Periodisering hyra").Datum = CPDate(2012, 6, 30);
  view.current = 0;
  CTransDlg& dialog = OpenPage();
  ASSERT_EQ(Text(dialog, IDC_TRANS_DATE), "2012-06-30");
  view.state = kTransChangedOld;  // the user is changing the transaction: no question before each key
  // A day past the end of February, a thirteenth month, 29 February in a year that is not a leap
  // year, and a 31st in a month of 30 days.
  for (const char* typed : {"2012-02-30", "2012-13-01", "2011-02-29", "2012-06-31"}) {
    SCOPED_TRACE(typed);
    // A new one for each date, so that the check below counts exactly one message per date.
    CScriptedMessageBox dateBoxes;
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_DATE));
    ::SendDlgItemMessage(dialog.m_hWnd, IDC_TRANS_DATE, EM_SETSEL, 0, -1);
    driver.PressKey(VK_DELETE);
    driver.TypeText(typed);
    // Tab moves the focus out of the field, which is when the date is checked. Typing alone brings
    // no message.
    driver.PressKey(VK_TAB);
    EXPECT_EQ(Text(dialog, IDC_TRANS_DATE), "2012-06-30");
    EXPECT_EQ(std::string(dialog.GetCopy().Datum.GetTextFullYear('-').c_str()), "2012-06-30");
    ASSERT_EQ(dateBoxes.Boxes().size(), 1u);
    EXPECT_EQ(dateBoxes.Boxes()[0].text, "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
  }
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_SAVE, 0);
  ASSERT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(std::string(store.GetAt(0)->Datum.GetTextFullYear('-').c_str()), "2012-06-30") << "saved without its date";
}

TEST_F(TransDlgTest, AltSInThePageIsTheViewsSave) {
  Saved({Line(1930, 1, 0)}, "Första");
  CTransDlg& dialog = OpenPage();
  // Alt with a letter arrives as WM_SYSKEYDOWN, and the key without Alt as WM_KEYDOWN; the page
  // must tell them apart. The message is handed to PreTranslateMessage directly, without going
  // through a queue.
  MSG altS{::GetDlgItem(dialog.m_hWnd, IDC_TRANS_TEXT), WM_SYSKEYDOWN, 'S', 0, 0, {}};
  EXPECT_TRUE(dialog.PreTranslateMessage(&altS));
  EXPECT_EQ(view.savesPressed, 1);
  MSG plainS{altS.hwnd, WM_KEYDOWN, 'S', 0, 0, {}};
  dialog.PreTranslateMessage(&plainS);
  EXPECT_EQ(view.savesPressed, 1) << "typing an S saves nothing";
}

TEST_F(TransDlgTest, DiscardingANewTransactionRemovesItAndAnOldOneReloads) {
  Saved({Line(1930, 1, 0)}, "Gammal");
  // The new transaction is in the store from the start, at position 1, so discarding it has to
  // take the count from 2 back to 1.
  store.NewTransaction();
  view.current = 1;
  view.state = kTransNew;
  CTransDlg& dialog = OpenPage();
  view.state = kTransChangedNew;
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_DISCARD, 0);
  EXPECT_EQ(store.GetTransCount(), 1);
  EXPECT_EQ(view.state, kTransBrowsing);
  view.current = 0;
  // The page is reused for the old transaction, so it has to be told to load the new current item.
  dialog.LoadTransaction();
  // Only the copy is changed. The store still has "Gammal", which is what the discard brings back.
  dialog.GetCopy().Text = "ändrad";
  view.state = kTransChangedOld;
  dialog.SendMessage(WM_COMMAND, ID_TRANS_PAGE_DISCARD, 0);
  EXPECT_EQ(dialog.GetCopy().Text, "Gammal");
  EXPECT_EQ(store.GetTransCount(), 1);
}

TEST_F(TransDlgTest, ThePageShowsTheTransactionAndExporterdDatesTheExportToday) {
  // Set before the page opens, and it accounts for the eighth column checked at the end.
  closing.voucherListOptions[0] = 1;  // result units
  // Left unbalanced on purpose: 700 - 500 gives a difference of 200, so the three sums can be told
  // apart.
  Saved({Line(1930, 700, 0), Line(2440, 0, 500)}, "Periodisering hyra");
  view.current = 0;
  CTransDlg& dialog = OpenPage();
  EXPECT_EQ(view.state, kTransBrowsing) << "a page opens browsing";
  // Queued before the click on the status choice, which is the first change to a browsed
  // transaction and therefore asks.
  Answer(1);  // "Starta redigering?": Ja
  host.MoveWindow(0, 0, 760, 420, TRUE);
  EXPECT_EQ(Text(dialog, IDC_TRANS_DEBIT_SUM), "700,00");
  EXPECT_EQ(Text(dialog, IDC_TRANS_CREDIT_SUM), "500,00");
  EXPECT_EQ(Text(dialog, IDC_TRANS_DIFF), "200,00");
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_EXPORT_DATE)));
  ::SendMessage(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_EXPORTED), BM_CLICK, 0, 0);
  EXPECT_EQ(asked, std::vector<std::string>{"Starta redigering?"});
  EXPECT_EQ(view.state, kTransChangedOld);
  EXPECT_EQ(dialog.GetCopy().Status, kTransExported);
  EXPECT_EQ(Text(dialog, IDC_TRANS_EXPORT_DATE), CPDate::Today().GetTextFullYear('-').str());
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_EXPORT_DATE)));
  ::SendMessage(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_NOT_EXPORTED), BM_CLICK, 0, 0);
  // Going back to not exported empties the date again. The page is already in the changed state,
  // so this click asks nothing.
  EXPECT_EQ(Text(dialog, IDC_TRANS_EXPORT_DATE), "");
  CWindowPicture picture(host.m_hWnd, "transdlg_page.png");
  EXPECT_TRUE(picture.Written());
  EXPECT_TRUE(picture.AnyDark(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_GRID)));
  EXPECT_TRUE(picture.AnyDark(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_NOT_BOOKED)));
  EXPECT_EQ(dialog.GetGridData().GetColCount(), 8) << "the result-unit column is shown";
}

TEST_F(TransDlgTest, ARefusedAccountBringsTheCaretBackToItsCell) {
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  // Account 0 gives the dialog a row whose account cell is empty, ready for the typing.
  CKontoBelopp debit{CInt(0), Units(100), kSideDebit};
  struct Case {
    const char* what;
    int answer;  // to the question; OK leads to the create dialog
    bool created;
  };
  const Case cases[] = {{"Avbryt", 2, false}, {"OK, then the dialog cancelled", 1, false}, {"created", 1, true}};
  CTransGridData& data = dialog.GetGridData();
  // Each step's input is taken by the dialog's loop after the step: the question's answer comes in between.
  const auto typeAccount = [&](const char* typed, UINT leaveKey) {
    ClickEmptyAccountCell(dialog);
    driver.TypeText(typed);
    driver.PressKey(leaveKey);
  };
  // Gives the row and the logical column, so the comparison holds whichever columns the grid
  // shows.
  const auto currentLogical = [&] {
    int row = -1, col = -1;
    data.GetCurrentCell(row, col);
    return std::make_pair(row, data.LogicalColumn(col));
  };
  // The loop only queues steps; they run later, inside ProposeClosingTransaction. Capturing c by
  // reference works because it refers to an element of cases, which lives until the test ends.
  for (const Case& c : cases) {
    Then([&](HWND) { typeAccount("4010", VK_TAB); });
    Answer(c.answer);
    // The create dialog opens only after the first button, so its steps are queued only then. A
    // step queued for a dialog that never came would be run by the wrong loop.
    if (c.answer == 1) AnswerCreateDialog(c.created);
    Then([&](HWND) {
      EXPECT_EQ(dialog.GetCopy().Rows[0].Konto, c.created ? 4010 : 0) << c.what;
      // Tab carries an accepted account on to the debit column, while a refused one leaves the
      // cell empty and the caret back in it.
      const int expected = c.created ? CTransGridData::kColDebet : CTransGridData::kColKonto;
      EXPECT_EQ(currentLogical(), std::make_pair(0, expected)) << c.what;
    });
  }
  // Refused with Enter the caret stays; a move the user makes later is not taken back.
  Then([&](HWND) { typeAccount("4020", VK_RETURN); });
  Answer(2);
  Then([&](HWND) {
    EXPECT_EQ(currentLogical().second, int(CTransGridData::kColKonto));
    // The pause parts the Tab from the refusal, so that it counts as a later move.
    Sleep(150);
    driver.PressKey(VK_TAB);
  });
  Then([&](HWND) {
    EXPECT_NE(currentLogical().second, int(CTransGridData::kColKonto)) << "a later move is the user's own";
    driver.ClickDialogItem(dialog.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.ProposeClosingTransaction({debit}), IDCANCEL);
  // One question for each of the three cases and one for the Enter.
  EXPECT_EQ(asked, std::vector<std::string>(4, "Angivet konto finns inte. Vill du skapa ett nytt konto?"));
}

// An account typed into the account cell drops its list down; a click on the offered account chooses it: the cell
// shows it, and the row takes it when the cell is left.
TEST_F(TransDlgTest, AnAccountClickedInTheDroppedListIsTheCells) {
  GetKontoHanterare().FindOrAddAccount(1930)->name = "Företagskonto";
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  CKontoBelopp debit{CInt(0), Units(100), kSideDebit};
  CPGrid& grid = dialog.GetGrid();
  std::string shownInCell;
  Then([&](HWND) {
    ClickEmptyAccountCell(dialog);
    driver.TypeText("1930");
  });
  // A step of its own, because the typed keys reach the cell and drop the list only when the
  // dialog's loop runs after the previous step.
  Then([&](HWND) {
    CPBaseComboDialog* open = GetOpenComboDialog();
    ASSERT_NE(open, nullptr) << "the typed account dropped no list";
    const HWND list = ::GetDlgItem(open->m_hWnd, kComboListId);
    ASSERT_NE(list, nullptr);
    // Row 0 is the first account offered. Its rectangle is in the list's client coordinates, so
    // the middle is turned into screen coordinates for the click.
    RECT row{};
    ::SendMessage(list, LB_GETITEMRECT, 0, LPARAM(&row));
    POINT point{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::ClientToScreen(list, &point);
    driver.ClickAt(point);
  });
  Then([&](HWND) {
    EXPECT_EQ(GetOpenComboDialog(), nullptr) << "the list stayed open";
    // The text sits in a window inside the cell's editor, so the walk goes two levels down from
    // the grid. It must be read before the Tab, which leaves the cell.
    for (HWND child = ::GetWindow(grid.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
      if (::IsWindowVisible(child)) {
        char text[128] = {};
        for (HWND inner = ::GetWindow(child, GW_CHILD); inner; inner = ::GetWindow(inner, GW_HWNDNEXT))
          if (::GetWindowText(inner, text, sizeof text) > 0) shownInCell = text;
      }
    driver.PressKey(VK_TAB);
  });
  Then([&](HWND) {
    EXPECT_EQ(dialog.GetCopy().Rows[0].Konto, 1930) << "the row did not take the chosen account";
    driver.ClickDialogItem(dialog.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.ProposeClosingTransaction({debit}), IDCANCEL);
  // Checks only that the text begins with the number, so a name after it is allowed.
  EXPECT_EQ(shownInCell.rfind("1930", 0), 0u) << "the cell shows \"" << shownInCell << "\"";
}

// On the page, an account typed into the account cell drops its list down; Tab or Enter takes the typed account,
// closes the list and leaves the cell, by keys alone.
TEST_F(TransDlgTest, TabOrEnterAfterATypedAccountTakesItAndLeavesTheCell) {
  GetKontoHanterare().FindOrAddAccount(1930)->name = "Företagskonto";
  GetKontoHanterare().FindOrAddAccount(1940)->name = "Övriga bankkonton";
  // Turns off the question before the first change, which no step here would answer; TearDown
  // turns it on again.
  GetProgramPrintSettings().askBeforeStartModify = 0;
  Saved({Line(1930, 700, 0), Line(2440, 0, 700)}, "Periodisering hyra");
  view.current = 0;
  CTransDlg& dialog = OpenPage();
  CTransGridData& data = dialog.GetGridData();
  for (const UINT key : {UINT(VK_TAB), UINT(VK_RETURN)}) {
    SCOPED_TRACE(key == VK_TAB ? "Tab" : "Enter");
    // Clears the account again for the second key, so that the 1940 found afterwards was taken by
    // this key and not left from the one before.
    ClickEmptyAccountCell(dialog);
    driver.TypeText("1940");
    // The page has no modal loop of its own, so the test has to pump the messages before it can
    // see what the keys did.
    PumpWaitingMessages();
    EXPECT_NE(GetOpenComboDialog(), nullptr) << "the typed account dropped no list";
    driver.PressKey(key);
    PumpWaitingMessages();
    EXPECT_EQ(GetOpenComboDialog(), nullptr) << "the list stayed open";
    EXPECT_EQ(dialog.GetCopy().Rows[0].Konto, 1940) << "the row did not take the typed account";
    int row = -1, col = -1;
    data.GetCurrentCell(row, col);
    EXPECT_NE(data.LogicalColumn(col), int(CTransGridData::kColKonto)) << "the caret stayed in the account cell";
  }
}

TEST_F(TransDlgTest, TheProposalDialogHidesTheNumberAndShowsItsButtons) {
  CTransDlg dialog(nullptr, IDD_TRANS_PROPOSAL);
  dialog.GetCopy().Text = "Årets resultat";
  CKontoBelopp debit{CInt(8999), Units(1000), kSideDebit};
  CKontoBelopp credit{CInt(2099), Units(1000), kSideCredit};
  Then([&](HWND window) {
    CWindowPicture picture(window, "transdlg_proposal.png");
    EXPECT_TRUE(picture.Written());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDC_TRANS_NUMBER)));
    for (int id : {int(IDC_TRANS_SAVE), int(IDC_TRANS_ADD), int(IDCANCEL), int(IDC_TRANS_CLEAR)})
      EXPECT_TRUE(picture.AnyDark(::GetDlgItem(dialog.m_hWnd, id))) << id;
    // Clearing empties the rows and the text but leaves the dialog open, so it still has to be
    // cancelled, and nothing reaches the store.
    dialog.SendMessage(WM_COMMAND, IDC_TRANS_CLEAR, 0);
    EXPECT_EQ(dialog.GetCopy().Rows.size(), 0u);
    EXPECT_EQ(Text(dialog, IDC_TRANS_TEXT), "");
    driver.ClickDialogItem(dialog.m_hWnd, IDCANCEL);
  });
  EXPECT_EQ(dialog.ProposeClosingTransaction({debit, credit}), IDCANCEL);
  EXPECT_EQ(store.GetTransCount(), 0);
}

}  // namespace

namespace {

TEST_F(TransDlgTest, TheListLineMarksInternalTransactionsAndShowsTheExportDate) {
  CTrans& internal = Saved({Line(1930, 1, 0)}, "Intern post");
  internal.Status = kTransNotBooked;
  internal.Datum = CPDate(2012, 12, 31);
  CTrans& exported = Saved({Line(1930, 2, 0)}, "Exporterad post");
  exported.Status = kTransExported;
  exported.Datum = CPDate(2012, 12, 31);
  exported.ExportDat = CPDate(2013, 1, 15);
  // Tabs part the columns: number, date, text, signature, saved date and export. The last one
  // holds "Intern" for a transaction marked as not booked and the export date for an exported one.
  // The saved date is the one Saved sets.
  EXPECT_EQ(TransListLine(internal), "1\t2012-12-31\tIntern post\tEVA\t2012-12-30\tIntern");
  EXPECT_EQ(TransListLine(exported), "2\t2012-12-31\tExporterad post\tEVA\t2012-12-30\t2013-01-15");
}

}  // namespace
