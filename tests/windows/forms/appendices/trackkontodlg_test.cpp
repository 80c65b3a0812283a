// The account trace window: the remembered account, the accounts it ignores, clears or empties, the closing
// transactions of the program's store with their voucher numbers, the refill for the shown account only, the way
// to a transaction and to an appendix, and its snapshot.

#include "windows/forms/appendices/trackkontodlg.h"

#include "platform/appfw/winapp.h"

#include <algorithm>

#include "closing/forms/engine/formdocumentlink.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/forms/kit/blkstatus.h"
#include "closing/transactions/transhanterare.h"
#include "framework/lists/plist.h"
#include "platform/ui/controls.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/forms/appendices/appendixbench.h"

namespace {

using namespace appendixtest;

// The chart holds 1910 and 1930, and the store holds three transactions, two of which touch 1930
// and one 1910. The tests count on this: selecting 1930 gives two lines, and the first transaction
// a test adds itself is number 4.
class TrackerTest : public AppendixBench {
 protected:
  void SetUp() override {
    AppendixBench::SetUp();
    AddAccount(1910, "Kassa", "300");
    AddAccount(1930, "Företagskonto", "1500.50", "1000");
    // The store belongs to the program and not to the fixture, so it is emptied before the three
    // transactions go in. The tests expect their numbers to run from 1.
    GetTransHanterare().Clear();
    AddTransaction("Ränta", {{1930, "200", ""}, {8310, "", "200"}});
    AddTransaction("Avgift", {{6570, "50", ""}, {1930, "", "50"}, {1930, "", "25"}});
    AddTransaction("Kassa", {{1910, "10", ""}, {2890, "", "10"}});
    CAppendixHooks hooks;
    // "Go to" on a transaction ends here, and the Id is noted instead of a page being opened.
    hooks.openTransaction = [this](int32_t id) { opened.push_back(id); };
    SetAppendixHooks(hooks);
  }
  void TearDown() override {
    // The window goes first, while the store and the chart it shows are still in place.
    CloseAccountTracker();
    // An account handed over while no window is open is remembered for the next one, beyond the
    // test that set it. Handing over 0 replaces it.
    ShowAccountInTracker(0, false);
    GetTransHanterare().Clear();
    AppendixBench::TearDown();
  }
  // Amounts are written as text, and an empty text means the row has nothing on that side.
  struct Row {
    int32_t account;
    const char* debit;
    const char* credit;
  };
  // A closing transaction in the program's store, with the next Id and number.
  static CTrans& AddTransaction(const char* text, const std::vector<Row>& rows) {
    CTrans& transaction = GetTransHanterare().NewTransaction();
    transaction.Text = text;
    for (const Row& row : rows) {
      CTransRad made;
      made.TransId = transaction.Id;
      made.Konto = row.account;
      // Only a side with text is set. The other stays as a new row has it and comes out as an
      // empty column, as in "1\tRänta\t200,00\t".
      if (*row.debit) made.Debet.SetText(row.debit, '.', 0);
      if (*row.credit) made.Kredit.SetText(row.credit, '.', 0);
      transaction.Rows.push_back(made);
    }
    return transaction;
  }
  static std::string Text(CTrackKontoDlg& window, int id) {
    CString text;
    window.GetDlgItemText(id, text);
    return text.str();
  }
  // Each line is the list's own text with a tab between columns, so an empty last column leaves a
  // trailing tab that the expected texts must include.
  static std::vector<std::string> Lines(CPList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      lines.push_back(text.str());
    }
    return lines;
  }
  bool GoToEnabled(CTrackKontoDlg& window) { return window.GetDlgItem(IDC_TRACK_GOTO)->IsWindowEnabled(); }

  std::vector<int32_t> opened;
};

// The window opens in the main window's top right corner, inside it, wherever the main window stands.
TEST_F(TrackerTest, TheWindowOpensInTheMainWindowsTopRightCorner) {
  // A plain dialog-class window plays the main window. It stands at 100, 80 so that a position
  // taken without converting to screen coordinates would miss its corner.
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, "#32770", "Huvudf\xf6nster", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 700, 520,
                            nullptr, nullptr));
  CWinApp program;  // the program, whose main window this is
  CWinApp* app = AfxGetApp();
  ASSERT_EQ(app, &program);
  // The main window is a local of this test, so the pointer is put back before it is destroyed.
  CWnd* previous = app->m_pMainWnd;
  app->m_pMainWnd = &main;
  CTrackKontoDlg* window = OpenAccountTracker(true);
  ASSERT_NE(window, nullptr);
  RECT client{}, placed{};
  main.GetClientRect(&client);
  // GetWindowRect answers in screen coordinates, so the client area has to be moved there before
  // the edges can be compared.
  main.ClientToScreen(&client);
  window->GetWindowRect(&placed);
  EXPECT_EQ(placed.right, client.right) << "not at the main window's right edge";
  EXPECT_EQ(placed.top, client.top) << "not at the main window's top";
  CloseAccountTracker();
  app->m_pMainWnd = previous;
  main.DestroyWindow();
}

// With no window open the call returns false but keeps the account, and the window opened
// afterwards shows it without a SelectAccount.
TEST_F(TrackerTest, AnAccountFocusedWhileClosedIsShownWhenTheWindowOpens) {
  EXPECT_FALSE(ShowAccountInTracker(1930, false));
  EXPECT_EQ(GetAccountTracker(), nullptr);
  EXPECT_EQ(GetRememberedTrackerAccount(), 1930);
  CTrackKontoDlg* window = OpenAccountTracker(true);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetCurrentAccount(), 1930);
  EXPECT_EQ(Text(*window, IDC_TRACK_ACCOUNT), "1930 Företagskonto");
  EXPECT_EQ(Text(*window, IDC_TRACK_CLOSING), "1 500,50");
  EXPECT_EQ(Text(*window, IDC_TRACK_OPENING), "1 000,00");
  // "Avgift" credits 1930 in two rows, 50 and 25, which come out as one line of 75,00. "Kassa" has
  // no row on 1930 and is left out.
  EXPECT_EQ(Lines(window->GetTransactionList()),
            (std::vector<std::string>{"1\tRänta\t200,00\t", "2\tAvgift\t\t75,00"}));
  EXPECT_EQ(OpenAccountTracker(true), window);  // one window only

  CWindowPicture picture(window->m_hWnd, "account_tracker.png");
  ASSERT_TRUE(picture.Written());
  // The texts were read from the controls above; the dark pixels show that they are painted as
  // well.
  EXPECT_TRUE(picture.AnyDark(window->GetTransactionList().m_hWnd));
  EXPECT_TRUE(picture.AnyDark(window->GetDlgItem(IDC_TRACK_CLOSING)->m_hWnd));
}

// The account choice holds every account of the chart but number 0, in chart order, with its name; the chart's
// own filling gives the bare numbers without names.
TEST_F(TrackerTest, TheAccountChoiceListsTheChartsAccountsInOrder) {
  GetKontoHanterare().FindOrAddAccount(0);  // an account without a number is no choice
  CTrackKontoDlg* window = OpenAccountTracker(true);
  ASSERT_NE(window, nullptr);
  CWnd* choice = window->GetDlgItem(IDC_TRACK_ACCOUNT);
  const auto items = [choice] {
    std::vector<std::string> texts;
    for (int i = 0; i < int(choice->SendMessage(CB_GETCOUNT)); ++i) {
      // CB_GETLBTEXT is given no buffer size, so a choice's text must fit in 127 characters and
      // its terminator.
      char text[128] = {};
      choice->SendMessage(CB_GETLBTEXT, WPARAM(i), LPARAM(text));
      texts.push_back(text);
    }
    return texts;
  };
  std::vector<std::string> expected;
  // The expected lines come from the chart itself, so the checks below on their number and on
  // "1910 Kassa" keep two empty lists from passing as equal.
  for (const CString& line : GetKontoHanterare().GetAccountLines(true)) expected.push_back(line.str());
  EXPECT_EQ(items(), expected);
  ASSERT_GE(expected.size(), 2u);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "1910 Kassa"), expected.end());
  GetKontoHanterare().FillAccountCombo(choice, false);
  const std::vector<std::string> bare = items();
  ASSERT_EQ(bare.size(), expected.size()) << "filled anew, not added to";
  EXPECT_NE(std::find(bare.begin(), bare.end(), "1930"), bare.end());
  GetKontoHanterare().FillAccountCombo(nullptr, true);  // nothing to fill
}

// The cases run in order on one window, each starting from what the one before left. Account 0
// keeps the two lines, and 1930 is then selected again so that 4711 has a balance and lines to
// empty.
TEST_F(TrackerTest, AccountsOutsideTheChartAreIgnoredClearedOrEmptied) {
  CTrackKontoDlg* window = OpenAccountTracker(false);
  ASSERT_NE(window, nullptr);
  // With the window open the call returns true and shows 1930, which the first case expects to
  // find untouched.
  ASSERT_TRUE(ShowAccountInTracker(1930, false));
  struct Case {
    int32_t account;
    int32_t shown;
    const char* choice;
    const char* balance;
    size_t lines;
  };
  const Case cases[] = {
      {500, 1930, "1930 Företagskonto", "1 500,50", 2},  // main account below 1000: nothing changes
      {0, 0, "", "", 2},                                 // no account: the lists stay
      {1930, 1930, "1930 Företagskonto", "1 500,50", 2},
      {4711, 0, "", "", 0},                              // not in the chart: everything empties
  };
  for (const Case& c : cases) {
    window->SelectAccount(c.account);
    EXPECT_EQ(window->GetCurrentAccount(), c.shown) << c.account;
    EXPECT_EQ(Text(*window, IDC_TRACK_ACCOUNT), c.choice) << c.account;
    EXPECT_EQ(Text(*window, IDC_TRACK_CLOSING), c.balance) << c.account;
    EXPECT_EQ(Lines(window->GetTransactionList()).size(), c.lines) << c.account;
  }
}

TEST_F(TrackerTest, GoToIsEnabledBySelectionAndOpensTheTransactionsPage) {
  CTrackKontoDlg* window = OpenAccountTracker(false);
  ASSERT_NE(window, nullptr);
  window->SelectAccount(1930);
  // Selecting an account selects no line in the lists, so there is nothing to go to yet.
  EXPECT_FALSE(GoToEnabled(*window));
  CUiDriver driver;
  // Lines count from 0, so 1 is "Avgift", whose Id is 2.
  driver.ClickListItem(window->GetTransactionList().m_hWnd, 1);
  EXPECT_TRUE(GoToEnabled(*window));
  driver.ClickDialogItem(window->m_hWnd, IDC_TRACK_GOTO);
  EXPECT_EQ(opened, std::vector<int32_t>{2}) << "the second transaction's Id";
}

TEST_F(TrackerTest, AnInternalTransactionShowsItsNumberInTheSeriesTheClosingKeepsItIn) {
  CTrans& moved = AddTransaction("Omföring", {{1930, "5", ""}, {2099, "", "5"}});
  // The transaction now carries two numbers: 4 from the store and 1 of its own as not booked. The
  // closing's setting decides which is shown.
  moved.Status = kTransNotBooked;
  moved.VerNrBokEj = 1;
  closing.closingSeriesPrefix = CString("BE");
  CTrackKontoDlg* window = OpenAccountTracker(false);
  ASSERT_NE(window, nullptr);
  window->SelectAccount(1930);
  struct Case {
    int separateSeries;
    const char* line;
  };
  // Without a separate series the line begins with 4; with one it begins with the prefix and the
  // transaction's own number, "BE 1".
  const Case cases[] = {{0, "4\tOmföring\t5,00\t"}, {1, "BE 1\tOmföring\t5,00\t"}};
  for (const Case& c : cases) {
    closing.separateClosingSeries = CInt(c.separateSeries);
    // Two zeros refill the lists whatever account is shown, which brings in the changed setting.
    UpdateAccountTracker(0, 0);
    const std::vector<std::string> lines = Lines(window->GetTransactionList());
    ASSERT_EQ(lines.size(), 3u) << c.separateSeries;
    EXPECT_EQ(lines.back(), c.line);
  }
  closing.separateClosingSeries = CInt(0);
  closing.closingSeriesPrefix = CString("");
}

// Stands in for a form's document and notes the title of each block attached to it. Close deletes
// the object, so it must be made with new and not used afterwards, and the vector it writes to
// must outlive it.
class CCountingDocument : public IFormDocument {
 public:
  explicit CCountingDocument(std::vector<std::string>& shown) : shown_(shown) {}
  void AttachBlock(CBlkData* block) override { shown_.push_back(block ? block->GetTitleText().str() : "?"); }
  void SetTitle(const char*) override {}
  void UpdateField(int) override {}
  void ShowFieldControl(int, bool) override {}
  void ShowAndFocus(int) override {}
  void ActivateFrame() override {}
  void UpdateAllViews() override {}
  int GetCurrentPage() const override { return 0; }
  void Close() override { delete this; }

 private:
  std::vector<std::string>& shown_;
};

TEST_F(TrackerTest, TheAppendicesShowingTheAccountAreListedOnceAndOpened) {
  auto& unnumbered = static_cast<CBlkData2&>(Create(kEgenBilagaType));
  closing.SetFormTitle(kEgenBilagaType, unnumbered.GetIndex(), "Utan nummer");
  auto& own = static_cast<CBlkData2&>(Create(kEgenBilagaType));
  closing.SetFormTitle(kEgenBilagaType, own.GetIndex(), "Bankspecifikation");
  own.SetAppendixNumber("3");
  own.GetStatus().SetFinished();
  // Fields 60 and 2001 of the same appendix both point to 1930, yet it may give one line only.
  // Field 2002 belongs to 1910 and must add nothing.
  CKontoToUpdate& links = GetKontoHanterare().GetDependencies();
  links.LinkFieldToAccount(kEgenBilagaType, unnumbered.GetFormUid(), 60, 1930);
  links.LinkFieldToAccount(kEgenBilagaType, own.GetFormUid(), 60, 1930);
  links.LinkFieldToAccount(kEgenBilagaType, own.GetFormUid(), 2001, 1930);
  links.LinkFieldToAccount(kEgenBilagaType, own.GetFormUid(), 2002, 1910);
  std::vector<std::string> shown;
  SetFormDocumentOpener([&shown](bool) -> IFormDocument* { return new CCountingDocument(shown); });
  CTrackKontoDlg* window = OpenAccountTracker(false);
  ASSERT_NE(window, nullptr);
  window->SelectAccount(1930);
  // An appendix without a number is no place the user could name; the finished one shows its status.
  EXPECT_EQ(Lines(window->GetAppendixList()), std::vector<std::string>{"3\tBankspecifikation\tKlar"});
  {
    CWindowPicture picture(window->m_hWnd, "account_tracker_appendices.png");
    ASSERT_TRUE(picture.Written());
    // The status stands in its own column, the last fifth of the first row.
    const HWND list = window->GetAppendixList().m_hWnd;
    RECT client{};
    GetClientRect(list, &client);
    RECT row{};
    window->GetAppendixList().GetItemRect(0, &row);
    bool statusShown = false;
    for (int y = row.top; y < row.bottom; ++y)
      for (int x = client.right * 4 / 5; x < client.right; ++x) {
        const COLORREF pixel = picture.At(list, x, y);
        // A pixel counts as text when red, green and blue are all below 100, and one such pixel is
        // enough.
        statusShown |= GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
      }
    EXPECT_TRUE(statusShown);
  }
  CUiDriver driver;
  // The selection is made in the appendix list, so the same button opens the appendix and the
  // transaction hook stays unused.
  driver.ClickListItem(window->GetAppendixList().m_hWnd, 0);
  driver.ClickDialogItem(window->m_hWnd, IDC_TRACK_GOTO);
  // The opener refers to a local vector, so it is removed before the test ends.
  SetFormDocumentOpener(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"Bankspecifikation"});
  EXPECT_TRUE(opened.empty());
}

TEST_F(TrackerTest, OnlyTheShownAccountsChangesRefillTheLists) {
  CTrackKontoDlg* window = OpenAccountTracker(false);
  ASSERT_NE(window, nullptr);
  window->SelectAccount(1930);
  // The store changes without the window being told, so the list keeps its two old lines until an
  // update concerns 1930.
  GetTransHanterare().Clear();
  AddTransaction("Ränta", {{1930, "200", ""}, {8310, "", "200"}});
  UpdateAccountTracker(1910, 1920);
  EXPECT_EQ(Lines(window->GetTransactionList()).size(), 2u);
  UpdateAccountTracker(1910, 1930);
  EXPECT_EQ(Lines(window->GetTransactionList()).size(), 1u);
  GetTransHanterare().Clear();
  // Two zeros name no account and still refill the lists, here with nothing.
  UpdateAccountTracker(0, 0);
  EXPECT_TRUE(Lines(window->GetTransactionList()).empty());
  EXPECT_EQ(Text(*window, IDC_TRACK_CLOSING), "1 500,50");  // the balances are not read again
}

TEST_F(TrackerTest, ClosingTheWindowForgetsIt) {
  ASSERT_NE(OpenAccountTracker(false), nullptr);
  CloseAccountTracker();
  // Waiting messages are handled first, so that whatever closing left in the queue is done before
  // the window is looked for.
  PumpWaitingMessages();
  EXPECT_EQ(GetAccountTracker(), nullptr);
  EXPECT_FALSE(ShowAccountInTracker(1910, false));
  EXPECT_EQ(GetRememberedTrackerAccount(), 1910);
}

}  // namespace
