// The standard controls: edit, list box, combo box, button and scroll bar, driven through messages and input.

#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"
#include "platform/ui/testdriver.h"
#include "tests/platform/ui/uitestkit.h"

namespace {

using uitest::Item;
using uitest::TakeLog;
using Log = std::vector<std::string>;

constexpr DWORD kControlsVisibleTab = WS_VISIBLE | WS_TABSTOP;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::ResetWindows(); }
  void TearDown() override { uitest::ResetWindows(); }

  HWND Open(std::span<const DialogItemTemplate> items) {
    dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
    dialogTemplate_.cx = 200;
    dialogTemplate_.cy = 150;
    dialogTemplate_.items = items;
    dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, uitest::LoggingDialogProc, 0);
    TakeLog();
    return dialog_;
  }

  HWND Control(int id) const { return GetDlgItem(dialog_, id); }
  std::string Text(int id) const {
    char text[256];
    GetDlgItemText(dialog_, id, text, sizeof text);
    return text;
  }

  CUiDriver driver;
  DialogTemplate dialogTemplate_;
  HWND dialog_ = nullptr;
};

const DialogItemTemplate kEdits[] = {
    Item(WC_EDIT, "", 10, 5, 5, 100, 12, kControlsVisibleTab | ES_AUTOHSCROLL),
    Item(WC_EDIT, "", 11, 5, 20, 100, 40, kControlsVisibleTab | ES_MULTILINE | ES_WANTRETURN),
    Item(WC_EDIT, "fast", 12, 5, 65, 100, 12, kControlsVisibleTab | ES_READONLY),
};

TEST_F(ControlsTest, SetTextNotifiesOnASingleLineEditOnly) {
  Open(kEdits);
  struct Case {
    int id;
    Log expected;
  };
  const Case cases[] = {{10, {"10 EN_UPDATE", "10 EN_CHANGE"}}, {11, {}}};
  for (const Case& c : cases) {
    SetWindowText(Control(c.id), "ny text");
    EXPECT_EQ(TakeLog(), c.expected) << c.id;
    EXPECT_EQ(Text(c.id), "ny text");
    EXPECT_FALSE(SendMessage(Control(c.id), EM_GETMODIFY, 0, 0)) << "setting the text is no change by the user";
  }
}

TEST_F(ControlsTest, EditLimitSelectionAndUndo) {
  Open(kEdits);
  SendMessage(Control(10), EM_LIMITTEXT, 5, 0);
  driver.TypeText("abcdefg");
  EXPECT_EQ(Text(10), "abcde");
  const Log log = TakeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "10 EN_CHANGE"), 5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "10 EN_MAXTEXT"), 2);
  SendMessage(Control(10), EM_SETSEL, 1, 3);
  driver.TypeText("X");
  EXPECT_EQ(Text(10), "aXde");
  EXPECT_TRUE(SendMessage(Control(10), EM_GETMODIFY, 0, 0));
  driver.PressKeyWith(VK_CONTROL, 'Z');
  EXPECT_EQ(Text(10), "abcde");
  driver.PressKey(VK_HOME);
  driver.PressKey(VK_DELETE);
  driver.PressKey(VK_END);
  driver.PressKey(VK_BACK);
  EXPECT_EQ(Text(10), "bcd");
}

TEST_F(ControlsTest, EditClipboardKeys) {
  Open(kEdits);
  driver.TypeText("hej du");
  SendMessage(Control(10), EM_SETSEL, 0, 3);
  driver.PressKeyWith(VK_CONTROL, 'X');
  EXPECT_EQ(Text(10), " du");
  CString clip;
  ASSERT_TRUE(GetClipboardText(clip));
  EXPECT_EQ(clip, "hej");
  driver.PressKey(VK_END);
  driver.PressKeyWith(VK_CONTROL, 'V');
  EXPECT_EQ(Text(10), " duhej");
}

TEST_F(ControlsTest, ReadOnlyEditRefusesTypingButCopies) {
  Open(kEdits);
  SetFocus(Control(12));
  TakeLog();
  const int beeps = GetMessageBeepCount();
  driver.TypeText("x");
  driver.PressKey(VK_DELETE);
  driver.PressKeyWith(VK_CONTROL, 'V');
  EXPECT_EQ(Text(12), "fast");
  EXPECT_GT(GetMessageBeepCount(), beeps);
  SendMessage(Control(12), EM_SETSEL, 0, -1);
  driver.PressKeyWith(VK_CONTROL, 'C');
  CString clip;
  GetClipboardText(clip);
  EXPECT_EQ(clip, "fast");
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(ControlsTest, MultiLineEditTakesEnterAndKeepsLines) {
  Open(kEdits);
  SetFocus(Control(11));
  TakeLog();
  driver.TypeText("rad 1\rrad 2");
  EXPECT_EQ(Text(11), "rad 1\r\nrad 2");
  EXPECT_EQ(SendMessage(Control(11), EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(Control(11), EM_LINEINDEX, 1, 0), 7);
  const Log log = TakeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "1 BN_CLICKED") + std::count(log.begin(), log.end(), "1 command"), 0)
      << "Enter stays in an edit that wants it";
}

const DialogItemTemplate kLists[] = {
    Item(WC_LISTBOX, "", 20, 5, 5, 80, 60, kControlsVisibleTab | LBS_NOTIFY | LBS_SORT),
    Item(WC_LISTBOX, "", 21, 90, 5, 80, 60, kControlsVisibleTab | LBS_NOTIFY | LBS_MULTIPLESEL),
    Item(WC_COMBOBOX, "", 22, 5, 70, 80, 60, kControlsVisibleTab | CBS_DROPDOWNLIST),
    Item(WC_COMBOBOX, "", 23, 90, 70, 80, 60, kControlsVisibleTab | CBS_DROPDOWN),
};

void Fill(HWND control, UINT addMessage, std::initializer_list<const char*> texts) {
  for (const char* text : texts) SendMessage(control, addMessage, 0, LPARAM(reinterpret_cast<intptr_t>(text)));
}

TEST_F(ControlsTest, ListBoxSelectionByCodeIsSilentAndByClickNotifies) {
  Open(kLists);
  Fill(Control(20), LB_ADDSTRING, {"Malm", "alfa", "Borg"});
  char text[32];
  SendMessage(Control(20), LB_GETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(text)));
  EXPECT_STREQ(text, "alfa") << "sorted without letter case";
  EXPECT_EQ(SendMessage(Control(20), LB_SETCURSEL, 1, 0), 1);
  EXPECT_TRUE(TakeLog().empty());
  driver.ClickListItem(Control(20), 2);
  EXPECT_EQ(SendMessage(Control(20), LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(TakeLog(), (Log{"20 LBN_SELCHANGE"}));
  driver.ClickListItem(Control(20), 2);
  EXPECT_TRUE(TakeLog().empty()) << "clicking the chosen item changes nothing";
  driver.PressKey(VK_UP);
  EXPECT_EQ(SendMessage(Control(20), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(TakeLog(), (Log{"20 LBN_SELCHANGE"}));
}

TEST_F(ControlsTest, ASortedListPlacesEachTextAfterItsEqualsWithoutLetterCase) {
  Open(kLists);
  // The text, and where it goes among those before it: at the end, between two, or after an equal one.
  const std::pair<const char*, LRESULT> cases[] = {
      {"Borg", 0}, {"alfa", 0}, {"ALFA", 1}, {"Ärla", 3}, {"ärt", 4}, {"borg", 3}, {"Öland", 6}, {"Cesar", 4},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(SendMessage(Control(20), LB_ADDSTRING, 0, LPARAM(reinterpret_cast<intptr_t>(text))), expected) << text;
  // An inserted text goes where it is asked to, even in a sorted list; -1 is the end.
  const std::pair<int, const char*> inserted[] = {{1, "zeta"}, {-1, "Aaron"}};
  for (const auto& [at, text] : inserted)
    EXPECT_EQ(SendMessage(Control(20), LB_INSERTSTRING, WPARAM(at), LPARAM(reinterpret_cast<intptr_t>(text))),
              at < 0 ? 9 : at)
        << text;
  std::vector<std::string> order;
  for (int i = 0; i < int(SendMessage(Control(20), LB_GETCOUNT, 0, 0)); ++i) {
    char text[32];
    SendMessage(Control(20), LB_GETTEXT, WPARAM(i), LPARAM(reinterpret_cast<intptr_t>(text)));
    order.push_back(text);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"alfa", "zeta", "ALFA", "Borg", "borg", "Cesar", "Ärla", "ärt", "Öland", "Aaron"}));
}

TEST_F(ControlsTest, DoubleClickOnAListItemNotifiesBothClickAndDoubleClick) {
  Open(kLists);
  Fill(Control(20), LB_ADDSTRING, {"a", "b"});
  RECT item;
  SendMessage(Control(20), LB_GETITEMRECT, 1, LPARAM(reinterpret_cast<intptr_t>(&item)));
  POINT point{item.left + 2, item.top + 2};
  ClientToScreen(Control(20), &point);
  driver.DoubleClickAt(point);
  EXPECT_EQ(TakeLog(), (Log{"20 LBN_SELCHANGE", "20 LBN_DBLCLK"}));
}

TEST_F(ControlsTest, ListBoxSearchesWithoutLetterCase) {
  Open(kLists);
  Fill(Control(20), LB_ADDSTRING, {"Stockholm", "Storuman", "Sala"});
  struct Case {
    UINT message;
    const char* text;
    LRESULT expected;
  };
  const Case cases[] = {{LB_FINDSTRING, "sto", 1},          {LB_FINDSTRINGEXACT, "STORUMAN", 2},
                        {LB_FINDSTRINGEXACT, "Stor", LB_ERR}, {LB_FINDSTRING, "x", LB_ERR}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(Control(20), c.message, WPARAM(-1), LPARAM(reinterpret_cast<intptr_t>(c.text))), c.expected)
        << c.text;
}

TEST_F(ControlsTest, MultipleSelectionListTogglesItemsOnClick) {
  Open(kLists);
  Fill(Control(21), LB_ADDSTRING, {"a", "b", "c"});
  driver.ClickListItem(Control(21), 0);
  driver.ClickListItem(Control(21), 2);
  driver.ClickListItem(Control(21), 0);
  int selected[3] = {};
  EXPECT_EQ(SendMessage(Control(21), LB_GETSELITEMS, 3, LPARAM(reinterpret_cast<intptr_t>(selected))), 1);
  EXPECT_EQ(selected[0], 2);
}

TEST_F(ControlsTest, ComboBoxFindsExactTextWithoutCaseAndNotifiesUserSelection) {
  Open(kLists);
  Fill(Control(22), CB_ADDSTRING, {"Januari", "Februari", "Mars"});
  EXPECT_EQ(SendMessage(Control(22), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(reinterpret_cast<intptr_t>("MARS"))), 2);
  SendMessage(Control(22), CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(22), "Januari");
  EXPECT_TRUE(TakeLog().empty());
  SetFocus(Control(22));
  TakeLog();
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(Text(22), "Februari");
  EXPECT_EQ(TakeLog(), (Log{"22 CBN_SELCHANGE"}));
}

TEST_F(ControlsTest, DropDownComboReportsEditChangesAndFocus) {
  Open(kLists);
  Fill(Control(23), CB_ADDSTRING, {"Ett", "Tva"});
  SetFocus(Control(23));
  EXPECT_EQ(GetParent(GetFocus()), Control(23)) << "the edit part takes the focus";
  TakeLog();
  driver.TypeText("T");
  EXPECT_EQ(TakeLog(), (Log{"23 CBN_EDITUPDATE", "23 CBN_EDITCHANGE"}));
  driver.PressKey(VK_DOWN);
  EXPECT_EQ(Text(23), "Ett");
  EXPECT_EQ(TakeLog(), (Log{"23 CBN_SELCHANGE"}));
}

std::vector<std::string>& DrawLog() {
  static std::vector<std::string> log;
  return log;
}

// The owner of owner-drawn controls: measures items 20 pixels high and logs what it is asked to draw.
INT_PTR OwnerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    DrawLog().push_back(std::to_string(item->CtlID) + ":" + std::to_string(item->itemID) +
                        ((item->itemState & ODS_SELECTED) ? " selected" : "") + " at " +
                        std::to_string(item->rcItem.top));
    return TRUE;
  }
  return uitest::LoggingDialogProc(dialog, message, wParam, lParam);
}

TEST_F(ControlsTest, OwnerDrawnListAsksItsOwnerToMeasureAndDrawEachVisibleItem) {
  const DialogItemTemplate items[] = {
      Item(WC_LISTBOX, "", 50, 5, 5, 80, 60, kControlsVisibleTab | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS)};
  dialogTemplate_.style = WS_POPUP | WS_VISIBLE;
  dialogTemplate_.cx = 200;
  dialogTemplate_.cy = 150;
  dialogTemplate_.items = items;
  dialog_ = CreateDialogIndirectParam(nullptr, &dialogTemplate_, nullptr, OwnerDialogProc, 0);
  Fill(Control(50), LB_ADDSTRING, {"a", "b", "c"});
  SendMessage(Control(50), LB_SETCURSEL, 1, 0);
  EXPECT_EQ(SendMessage(Control(50), LB_GETITEMHEIGHT, 0, 0), 20);
  DrawLog().clear();
  driver.Pump();
  EXPECT_EQ(DrawLog(), (std::vector<std::string>{"50:0 at 0", "50:1 selected at 20", "50:2 at 40"}));
  driver.ClickClientPoint(Control(50), 5, 45);
  EXPECT_EQ(SendMessage(Control(50), LB_GETCURSEL, 0, 0), 2) << "clicks find items by the measured height";
}

const DialogItemTemplate kButtons[] = {
    Item(WC_BUTTON, "Val", 30, 5, 5, 80, 10, kControlsVisibleTab | BS_AUTO3STATE),
    Item(WC_BUTTON, "Rita", 31, 5, 20, 80, 14, kControlsVisibleTab | BS_OWNERDRAW),
    Item(WC_BUTTON, "Av", 32, 5, 40, 80, 14, kControlsVisibleTab | WS_DISABLED),
};

TEST_F(ControlsTest, ButtonsCycleStatesAndIgnoreClicksWhenDisabled) {
  Open(kButtons);
  const WPARAM expected[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED};
  for (WPARAM state : expected) {
    SendMessage(Control(30), BM_CLICK, 0, 0);
    EXPECT_EQ(WPARAM(SendMessage(Control(30), BM_GETCHECK, 0, 0)), state);
  }
  EXPECT_EQ(TakeLog(), (Log{"30 BN_CLICKED", "30 BN_CLICKED", "30 BN_CLICKED", "30 BN_CLICKED"}));
  SendMessage(Control(32), BM_CLICK, 0, 0);
  driver.ClickDialogItem(dialog_, 32);
  EXPECT_TRUE(TakeLog().empty());
  driver.ClickDialogItem(dialog_, 31);
  EXPECT_EQ(TakeLog(), (Log{"31 BN_CLICKED"}));
  EXPECT_EQ(SendMessage(Control(31), WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ControlsTest, ScrollBarKeepsItsPositionInRange) {
  const DialogItemTemplate items[] = {Item(WC_SCROLLBAR, "", 40, 5, 5, 10, 80, WS_VISIBLE | SBS_VERT)};
  Open(items);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 500;
  SetScrollInfo(Control(40), SB_CTL, &info, TRUE);
  EXPECT_EQ(GetScrollPos(Control(40), SB_CTL), 90) << "the last page starts at max - page + 1";
  SetScrollPos(Control(40), SB_CTL, -5, TRUE);
  EXPECT_EQ(GetScrollPos(Control(40), SB_CTL), 0);
}

}  // namespace
