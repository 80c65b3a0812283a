// The account summary page: which accounts it lists and how, marking an account done (through the closing's
// edit permission), sorting numbers by main account and amounts by value, the menu that needs a selection, the
// unbooked result; a snapshot of the page.

#include "windows/accounts/pages/kontosammandlg.h"

#include "closing/document/file/bokfdata.h"
#include "framework/controls/ctrlmessages.h"
#include "framework/shell/dialogview.h"
#include "platform/ui/menu.h"
#include "tests/support/windowpicture.h"
#include "tests/windows/accounts/pages/pagestestkit.h"

namespace {

using namespace pagestest;

// Checks the account summary page against a small chart and one amount in the store, which SetUp
// puts in place before the page is opened. List items are read back as tab-separated text: number,
// name, five amounts and status, so expected strings have seven tabs. Tests select an account by
// number, send the page the command or broadcast under test, and then compare the list with the
// chart's accounts. Changes made directly in the chart reach the list through a broadcast.
constexpr char kKontosammandlgG[] = "\xA0";  // the grouping character of amounts

// The sixth value is the main account, which makes 3011 part of 3010, and the last is the status:
// 1 shows as Klar, 2 as Ändrad. 3010 has no amount, and 1510 gets one from the store in SetUp.
const std::vector<AccountRow> kKontosammandlgChart = {
    {1510, "Kundfordringar", "", "", "", 1510},
    {1930, "Bank", "25000", "", "20000", 1930, 0, 1},
    {2440, "Leverantörsskulder", "-500", "", "", 2440, 0, 2},
    {3010, "Försäljning", "", "", "", 3010},
    {3011, "Försäljning export", "-100000", "", "", 3010},
    {4010, "Inköp", "60000", "", "", 4010},
};

class KontoSammanTest : public AccountPagesTest {
 protected:
  void SetUp() override {
    AccountPagesTest::SetUp();
    FillChart(kKontosammandlgChart);
    // The one amount of 1510. It appears in the third amount column and, with no balance to set
    // against it, as -300,00 in the fourth.
    store.Add(1510, "", "300");
  }
  CKontoSammandlg& OpenPage() {
    EXPECT_TRUE(host.CreateModeless());
    EXPECT_TRUE(page.CreateModeless(&host));
    return page;
  }
  // Reads the items as the page built them, so the page has to be open.
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    CPKontoSammanList& list = page.GetList();
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetItemText(text, i);
      items.push_back(text.str());
    }
    return items;
  }
  std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    // The number is the text before the first tab.
    for (const std::string& item : Items()) numbers.push_back(item.substr(0, item.find('\t')));
    return numbers;
  }
  void Select(int32_t number) { page.GoToAccount(number); }

  CPageHost host;
  CKontoSammandlg page;
};

TEST_F(KontoSammanTest, OnlyUsedListsAccountsWithAnyOfTheFiveAmounts) {
  OpenPage();
  const std::string g = kKontosammandlgG;
  // For 1930 the status 1 gives Klar at the end, and for 2440 the status 2 gives Ändrad. Columns
  // without an amount stay empty instead of showing 0,00, so their tabs follow one another.
  EXPECT_EQ(Items(), (std::vector<std::string>{
                         "1510\tKundfordringar\t\t\t300,00\t-300,00\t\t",
                         "1930\tBank\t25" + g + "000,00\t\t\t25" + g + "000,00\t20" + g + "000,00\tKlar",
                         "2440\tLeverantörsskulder\t-500,00\t\t\t-500,00\t\tÄndrad",
                         "3011\tFörsäljning export\t-100" + g + "000,00\t\t\t-100" + g + "000,00\t\t",
                         "4010\tInköp\t60" + g + "000,00\t\t\t60" + g + "000,00\t\t",
                     }))
      << "3010 has no amount at all";
  char result[64] = {};
  GetDlgItemText(page.m_hWnd, IDC_SAMMAN_RESULT, result, sizeof result);
  // Income of -100000 and costs of 60000 add up to -40000; the sign is turned so that a profit
  // shows as positive.
  EXPECT_EQ(std::string(result), "40" + g + "000,00");
  driver.ClickDialogItem(page.m_hWnd, IDC_SAMMAN_ALL);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1510", "1930", "2440", "3010", "3011", "4010"}));
}

TEST_F(KontoSammanTest, MarkingDoneTogglesTheStatusAndRewritesTheItemInPlace) {
  struct Case {
    int32_t account;
    int32_t status;
    const char* shown;
  };
  // The three starting points: done (1) goes back to 0, while changed (2) and no status (0) both
  // become done.
  const Case cases[] = {{1930, 0, ""}, {2440, 1, "Klar"}, {4010, 1, "Klar"}};
  OpenPage();
  for (const Case& c : cases) {
    Select(c.account);
    // Remembered before the command, to show that the item keeps its place and its selection.
    const int item = page.GetList().GetSelectedIndex();
    page.SendMessage(WM_COMMAND, ID_ACCOUNT_DONE, 0);
    EXPECT_EQ(GetKontoHanterare().FindAccount(c.account)->status, c.status) << c.account;
    EXPECT_EQ(page.GetList().GetSelectedIndex(), item);
    const std::string text = Items()[size_t(item)];
    EXPECT_EQ(text.substr(text.rfind('\t') + 1), c.shown) << c.account;
    // Seven tabs mean that the rewritten item still has its eight fields, even where the status is
    // empty.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 7) << text;
  }
}

TEST_F(KontoSammanTest, MarkingDoneInALockedClosingAsksToUnlockAndNejChangesNothing) {
  // The page is not given the closing, yet the command respects its lock, so it must live as long
  // as the test.
  CBokfData closing;
  closing.closingLocked = CInt(1);
  OpenPage();
  Select(1930);
  Answer(2);
  page.SendMessage(WM_COMMAND, ID_ACCOUNT_DONE, 0);
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->status, 1) << "kept locked: unchanged";
  // The question comes again after a Nej. This time the closing is unlocked and the same command
  // goes on to change the status from 1 to 0.
  Answer(1);
  page.SendMessage(WM_COMMAND, ID_ACCOUNT_DONE, 0);
  EXPECT_EQ(GetKontoHanterare().FindAccount(1930)->status, 0);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Fjolmaret är låst. Vill du låsa upp och börja ändra?");
}

TEST_F(KontoSammanTest, NumbersCompareByMainAccountAndAmountsByValue) {
  struct Case {
    int column;
    const char* a;
    const char* b;
    int order;
  };
  const std::string thousand = std::string("1") + kKontosammandlgG + "000,00";
  // 19100 counts as its main account 1910: it equals 1910 and comes before 1930, although it is
  // the larger number. An empty number comes first. As text "1 000,00" would come before "90,00";
  // by value it comes after.
  const Case cases[] = {
      {0, "1910", "19100", 0},      {0, "1930", "19100", 1},      {0, "", "1000", -1},
      {2, "-500,00", "40,00", -1},  {2, thousand.c_str(), "90,00", 1}, {6, "12,50", "12,50", 0},
      {1, "Bank", "Annat", 1},
  };
  // Never created as a window; the comparison needs none.
  CPKontoSammanList list;
  for (const Case& c : cases) {
    const int compared = list.CompareText(c.column, c.a, c.b);
    // Reduces the result to -1, 0 or 1, since only the sign matters to the order.
    EXPECT_EQ((compared > 0) - (compared < 0), c.order) << c.column << " " << c.a << " " << c.b;
  }
  OpenPage();
  page.SortByColumn(2, false);
  // -100000, -500, empty, 25000, 60000: the empty balance of 1510 sorts as zero.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"3011", "2440", "1510", "1930", "4010"}));
}

TEST_F(KontoSammanTest, TheMenuNeedsASelectedAccount) {
  OpenPage();
  std::vector<std::string> items;
  // Runs once a menu is being tracked, because only then is there a handle to read the items from.
  // It has to cancel the menu, or tracking would not end.
  script.Then([&](HWND) {
    HMENU menu = GetTrackedMenu();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      items.emplace_back(text);
    }
    CancelTrackedMenu();
  });
  page.GetList().SetCurSel(-1);
  // A position of -1 is how Windows reports a context menu called up from the keyboard.
  page.SendMessage(WM_CONTEXTMENU, WPARAM(page.GetList().m_hWnd), -1);
  // The step is still waiting, so no menu was opened.
  EXPECT_TRUE(script.StepsLeft()) << "no menu without a selection";
  Select(1930);
  page.SendMessage(WM_CONTEXTMENU, WPARAM(page.GetList().m_hWnd), -1);
  PumpWaitingMessages();
  EXPECT_EQ(items, (std::vector<std::string>{"Visa konto..."}));
}

TEST_F(KontoSammanTest, TheSelectionFollowsItsAccountThroughARebuildAndShowsInTheTracker) {
  OpenPage();
  Select(2440);
  EXPECT_EQ(tracker.shown.back(), 2440);
  GetKontoHanterare().FindAccount(1510)->bookedBalance = Amount("0");
  // Takes away the 300 of 1510, and a balance of 0 does not count as an amount, so the account
  // drops out of the list. 2440 moves from index 2 to 1; a selection kept by index would now be on
  // 3011.
  store.Clear();
  page.SendMessage(PWM_VIEW_BROADCAST, 0, 0);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"1930", "2440", "3011", "4010"}));
  ASSERT_NE(page.GetSelectedAccount(), nullptr);
  EXPECT_EQ(page.GetSelectedAccount()->number, 2440);
  // A double-click as the list box reports it, with the notification in the high word.
  page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SAMMAN_LIST, LBN_DBLCLK), 0);
  EXPECT_EQ(services.opened, 0) << "an account of no appendix opens nothing";
}

TEST_F(KontoSammanTest, SnapshotOfThePageWithItsAmounts) {
  OpenPage();
  const CWindowPicture picture(host.m_hWnd, "fjolmar_konto_samman.png");
  ASSERT_TRUE(picture.Written());
  CPKontoSammanList& list = page.GetList();
  // The amounts stand right-aligned: dark strokes in the right half of the second item's row, under "Saldobalans".
  RECT item{};
  list.GetItemRect(1, &item);
  RECT client{};
  GetClientRect(list.m_hWnd, &client);
  // The strip from 35 to 47 percent of the width: x 350 to 469 in a list 1000 pixels wide. Dark
  // pixels elsewhere in the row, such as those of the name, do not count.
  const int columnLeft = client.right * 35 / 100, columnRight = client.right * 47 / 100;
  bool amountShows = false;
  for (int x = columnLeft; x < columnRight && !amountShows; ++x)
    for (int y = item.top; y < item.bottom && !amountShows; ++y) {
      const COLORREF c = picture.At(list.m_hWnd, x, y);
      amountShows = GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
    }
  EXPECT_TRUE(amountShows);
  EXPECT_TRUE(picture.AnyDark(GetDlgItem(page.m_hWnd, IDC_SAMMAN_RESULT)));
}

}  // namespace
