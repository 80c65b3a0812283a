// The drop-down combo box: its window is the field, the template height holds the field and its list, and the
// list drops as a pop-up window of its own, so that the controls below a closed combo take their own clicks.

#include <gtest/gtest.h>

#include "platform/ui/nonclient.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"
#include "tests/support/windowpicture.h"
#include "tests/support/windowrects.h"

namespace {

using uitest::Item;
using uitest::TakeLog;
using Log = std::vector<std::string>;

constexpr DWORD kVisibleTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kFirst = 10, kSecond = 11, kThird = 12, kButton = 20, kComboCheck = 21, kEditCombo = 13;

// Three drop-list combos in a column, each template 80 units high, so that every one's list would cover the next;
// a button and a check box lie under the last one's list.
const DialogItemTemplate kColumn[] = {
    Item(WC_COMBOBOX, "", kFirst, 5, 5, 100, 80, kVisibleTab | CBS_DROPDOWNLIST | WS_VSCROLL),
    Item(WC_COMBOBOX, "", kSecond, 5, 22, 100, 80, kVisibleTab | CBS_DROPDOWNLIST | WS_VSCROLL),
    Item(WC_COMBOBOX, "", kThird, 5, 39, 100, 80, kVisibleTab | CBS_DROPDOWNLIST | WS_VSCROLL),
    Item(WC_COMBOBOX, "", kEditCombo, 110, 5, 80, 60, kVisibleTab | CBS_DROPDOWN),
    Item(WC_BUTTON, "Spara", kButton, 5, 56, 50, 14, kVisibleTab | BS_PUSHBUTTON),
    Item(WC_BUTTON, "Visa", kComboCheck, 60, 58, 50, 10, kVisibleTab | BS_AUTOCHECKBOX),
};

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ResetWindows();
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 200;
    dialogTemplate_.cy = 150;
    dialogTemplate_.items = kColumn;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, uitest::LoggingDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    for (int id : {kFirst, kSecond, kThird})
      for (const char* text : {"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti", "September"})
        SendDlgItemMessage(dialog_, id, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(text)));
    TakeLog();
  }
  void TearDown() override { uitest::ResetWindows(); }

  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  HWND DropList() const {
    for (HWND top : ui::TopLevelWindows())
      if (ui::HasClass(top, WC_COMBOLBOX) && IsWindowVisible(top)) return top;
    return nullptr;
  }

  CUiDriver driver;
  DialogTemplate dialogTemplate_;
  HWND dialog_ = nullptr;
};

TEST_F(ComboBoxTest, AClosedComboIsItsFieldAndKeepsTheTemplateHeightForItsList) {
  for (int id : {kFirst, kSecond, kThird, kEditCombo}) {
    SCOPED_TRACE(id);
    const RECT field = WindowRectOf(Control(id));
    EXPECT_LT(Height(field), 30);
    RECT dropped{};
    ASSERT_EQ(SendMessage(Control(id), CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped)), TRUE);
    EXPECT_EQ(dropped.top, field.top);
    EXPECT_EQ(dropped.left, field.left);
    EXPECT_GT(Height(dropped), 80);  // the template's height in pixels, field and list
    // The field carries no scroll bar of its own: its whole client area is the field.
    EXPECT_FALSE(GetWindowLong(Control(id), GWL_STYLE) & WS_VSCROLL);
    RECT client;
    GetClientRect(Control(id), &client);
    EXPECT_EQ(client.right, Width(field));
  }
  // Moving a combo gives it a new list height; its window stays the field.
  const RECT before = WindowRectOf(Control(kFirst));
  MoveWindow(Control(kFirst), 10, 10, 150, 200, TRUE);
  RECT dropped{};
  SendMessage(Control(kFirst), CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&dropped));
  EXPECT_EQ(Height(WindowRectOf(Control(kFirst))), Height(before));
  EXPECT_EQ(Height(dropped), 200);
}

TEST_F(ComboBoxTest, ControlsBelowAClosedComboTakeTheirOwnClicks) {
  driver.ClickDialogItem(dialog_, kThird);  // opens the third combo, not the first above it
  EXPECT_EQ(TakeLog(), (Log{"10 CBN_KILLFOCUS", "12 CBN_SETFOCUS", "12 CBN_DROPDOWN"}));
  driver.ClickDialogItem(dialog_, kThird);
  TakeLog();
  driver.ClickDialogItem(dialog_, kButton);
  EXPECT_EQ(TakeLog(), (Log{"12 CBN_KILLFOCUS", "20 BN_CLICKED"}));
  driver.ClickDialogItem(dialog_, kComboCheck);
  EXPECT_EQ(TakeLog(), (Log{"21 BN_CLICKED"}));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kComboCheck), BST_CHECKED);
}

TEST_F(ComboBoxTest, TheListDropsAsAPopUpWithTheScrollBarAndAClickPicksItsItem) {
  EXPECT_EQ(DropList(), nullptr);
  driver.ClickDialogItem(dialog_, kSecond);
  const HWND list = DropList();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);  // nine items, fewer rows
  const RECT field = WindowRectOf(Control(kSecond)), dropped = WindowRectOf(list);
  EXPECT_EQ(dropped.top, field.bottom);
  EXPECT_EQ(dropped.left, field.left);
  // The list lies over the third combo: the click goes to the list, and the dialog stays active.
  const LRESULT height = SendMessage(Control(kSecond), CB_GETITEMHEIGHT, 0, 0);
  TakeLog();
  driver.ClickClientPoint(list, 10, int(2 * height + height / 2));
  EXPECT_EQ(TakeLog(), (Log{"11 CBN_SELCHANGE", "11 CBN_SELENDOK", "11 CBN_CLOSEUP"}));
  EXPECT_EQ(SendMessage(Control(kSecond), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetActiveWindow(), dialog_);
  EXPECT_EQ(GetFocus(), Control(kSecond));
  EXPECT_EQ(DropList(), nullptr);
  EXPECT_EQ(SendMessage(Control(kThird), CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

// A press anywhere but on the list or its field closes the list, since the list holds the mouse: on the dialog's
// own background, which takes no focus, on another control (whose click the closing takes), and outside every
// window.
TEST_F(ComboBoxTest, APressElsewhereClosesTheDroppedListWithoutTakingTheFocus) {
  struct Case {
    const char* name;
    POINT (*where)(HWND dialog);
  } const kCases[] = {
      {"dialog background",
       [](HWND dialog) {
         RECT client;
         GetClientRect(dialog, &client);
         POINT p{client.right - 3, client.bottom - 3};
         ClientToScreen(dialog, &p);
         return p;
       }},
      {"another control",
       [](HWND dialog) {
         const RECT r = WindowRectOf(GetDlgItem(dialog, kEditCombo));
         return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
       }},
      {"no window", [](HWND) { return POINT{900, 700}; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    driver.ClickDialogItem(dialog_, kFirst);
    ASSERT_NE(DropList(), nullptr);
    EXPECT_EQ(GetCapture(), DropList()) << "the dropped list holds the mouse";
    if (c.where == kCases[0].where) {
      EXPECT_TRUE(CWindowPicture(DropList(), "combo_list_dropped.png").AnyDark(DropList())) << "the items show";
    }
    TakeLog();
    driver.ClickAt(c.where(dialog_));
    EXPECT_EQ(TakeLog(), (Log{"10 CBN_SELENDCANCEL", "10 CBN_CLOSEUP"}));
    EXPECT_EQ(DropList(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), Control(kFirst));
  }
  const CWindowPicture closed(dialog_, "combo_closed_by_outside_click.png");
  EXPECT_TRUE(closed.Written());
}

TEST_F(ComboBoxTest, TheMouseScrollsTheDroppedListByItsOwnScrollBar) {
  for (const char* text : {"Oktober", "November", "December", "Helår", "Halvår 1", "Halvår 2", "Kvartal 1"})
    SendDlgItemMessage(dialog_, kSecond, CB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(text)));
  driver.ClickDialogItem(dialog_, kSecond);
  const HWND list = DropList();
  ASSERT_NE(list, nullptr);
  const HWND combo = Control(kSecond);
  RECT window = WindowRectOf(list);
  RECT bar = GetNonClientLayout(list).verticalBar;
  OffsetRect(&bar, window.left, window.top);
  ASSERT_FALSE(IsRectEmpty(&bar));
  const int width = bar.right - bar.left, middle = (bar.left + bar.right) / 2;
  SCROLLINFO info;
  info.fMask = SIF_PAGE;
  GetScrollInfo(list, SB_VERT, &info);
  const LRESULT lastTop = SendMessage(combo, CB_GETCOUNT, 0, 0) - LRESULT(info.nPage);
  ASSERT_GT(lastTop, 1);
  TakeLog();
  driver.ClickAt(POINT{middle, bar.bottom - width / 2});  // the down arrow
  EXPECT_EQ(SendMessage(combo, CB_GETTOPINDEX, 0, 0), 1);
  driver.ClickAt(POINT{middle, bar.top + width / 2});  // the up arrow
  EXPECT_EQ(SendMessage(combo, CB_GETTOPINDEX, 0, 0), 0);
  driver.ClickAt(POINT{middle, bar.bottom - width - 1});  // the track below the thumb: a page on
  EXPECT_GT(SendMessage(combo, CB_GETTOPINDEX, 0, 0), 1);
  driver.ClickAt(POINT{middle, bar.top + width + 1});  // above it: a page back
  EXPECT_EQ(SendMessage(combo, CB_GETTOPINDEX, 0, 0), 0);
  driver.DragFromTo(POINT{middle, bar.top + width + 2}, POINT{middle, bar.bottom});  // the thumb to the end
  EXPECT_EQ(SendMessage(combo, CB_GETTOPINDEX, 0, 0), lastTop) << "the last items show";
  EXPECT_EQ(GetScrollPos(list, SB_VERT), lastTop);
  EXPECT_EQ(DropList(), list) << "the scroll bar does not close the list";
  EXPECT_EQ(TakeLog(), Log{}) << "nor does it pick an item";
  const CWindowPicture picture(list, "combo_list_scrolled.png");
  EXPECT_TRUE(picture.Written());
  const LRESULT height = SendMessage(combo, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT top = SendMessage(combo, CB_GETTOPINDEX, 0, 0);
  driver.ClickClientPoint(list, 10, int(height / 2));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), top) << "a click picks the item shown where it falls";
}

}  // namespace

namespace {

TEST(ComboBoxResize, TheEditPartFollowsTheFieldWhenTheComboIsMadeSmallAndPlacedLater) {
  HWND parent = CreateWindow("#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND combo = CreateWindow(WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 0, 120, parent, nullptr,
                            nullptr, nullptr);
  MoveWindow(combo, 10, 10, 120, 21, TRUE);
  RECT field{}, edit{};
  GetClientRect(combo, &field);
  GetWindowRect(GetWindow(combo, GW_CHILD), &edit);
  EXPECT_EQ(field.right - 17, edit.right - edit.left);  // all but the drop-down button
  EXPECT_EQ(field.bottom, edit.bottom - edit.top);
  DestroyWindow(parent);
}

}  // namespace

namespace {

// Sorted lists and combos order as Swedish does: A to Z, then Å, Ä, Ö, whatever the letter case, and V with W.
TEST(SortedLists, SwedishLettersComeAfterZInTheirOwnOrder) {
  struct Kind {
    const char* className;
    DWORD style;
    UINT add;
    UINT getText;
  };
  const Kind kinds[] = {{WC_COMBOBOX, CBS_DROPDOWNLIST | CBS_SORT, CB_ADDSTRING, CB_GETLBTEXT},
                        {WC_LISTBOX, LBS_SORT, LB_ADDSTRING, LB_GETTEXT}};
  const std::vector<std::string> expected = {"Arvika", "Wadköping", "vallen", "Zinkgruvan", "åre", "Åsele", "Älmhult",
                                             "ödeshög", "Örebro"};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.className);
    const HWND parent =
        CreateWindow("#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    const HWND control = CreateWindow(kind.className, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind.style, 5, 5, 150,
                                      120, parent, nullptr, nullptr, nullptr);
    for (const char* text : {"Örebro", "Älmhult", "Zinkgruvan", "åre", "Wadköping", "Arvika", "ödeshög", "Åsele",
                             "vallen"})
      SendMessage(control, kind.add, 0, LPARAM(reinterpret_cast<intptr_t>(text)));
    std::vector<std::string> order;
    for (size_t i = 0; i < expected.size(); ++i) {
      char text[64] = {};
      SendMessage(control, kind.getText, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
      order.push_back(text);
    }
    EXPECT_EQ(order, expected);
    DestroyWindow(parent);
  }
}

}  // namespace
