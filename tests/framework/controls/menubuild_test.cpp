// Menu building by command ids: separators cleaned up, flat resources copied with their sub-menus as separators,
// pop-ups found, replaced, renamed and deleted by their first item, items inserted before others.

#include "framework/controls/menubuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appfw/frame.h"
#include "platform/appfw/toolbar.h"
#include "platform/appfw/winapp.h"
#include "platform/base/modulestate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/testdriver.h"

namespace {

constexpr int kSep = kMenuSeparatorId;

// The menu's items as text: ids, "-" for a separator and "[...]" around a sub-menu.
std::string Describe(HMENU menu) {
  std::string out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (!out.empty()) out += ' ';
    if (const HMENU sub = GetSubMenu(menu, i))
      out += "[" + Describe(sub) + "]";
    else if (GetMenuItemID(menu, i) == 0)
      out += "-";
    else
      out += std::to_string(GetMenuItemID(menu, i));
  }
  return out;
}

HMENU Build(const std::vector<int>& ids) {
  const HMENU menu = CreatePopupMenu();
  for (int id : ids) AppendMenuItem(menu, id, "x", false);
  return menu;
}

TEST(MenuBuild, SeparatorsAtTheEndsAndDoubledOnesAreRemoved) {
  struct Case {
    std::vector<int> ids;
    const char* cleaned;
  };
  const Case cases[] = {
      {{kSep, 1, kSep, kSep, 2, kSep}, "1 - 2"},
      {{kSep, kSep}, ""},
      {{1, kSep, kSep, kSep}, "1"},
      {{1, 2, kSep, 3}, "1 2 - 3"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const HMENU menu = Build(c.ids);
    const int count = CleanMenuSeparators(menu, false);
    EXPECT_EQ(count, GetMenuItemCount(menu));
    EXPECT_EQ(Describe(menu), c.cleaned);
    DestroyMenu(menu);
  }
  // Recursing cleans the sub-menus as well.
  const HMENU outer = Build({1, kSep});
  const HMENU inner = Build({kSep, 5, kSep});
  AppendMenu(outer, MF_POPUP, UINT_PTR(reinterpret_cast<uintptr_t>(inner)), "Under");
  CleanMenuSeparators(outer, true);
  EXPECT_EQ(Describe(outer), "1 - [5]");
  DestroyMenu(outer);
}

const MenuTemplateItem kResource[] = {
    {0, "Arkiv", 0, 0}, {1, "&Skriv ut", 1004, 0}, {1, "Exportera", 0, 0}, {2, "PDF", 9602, 0}, {1, "St\xE4ng", 2, 0},
};

TEST(MenuBuild, AFlatCopyOfAResourceTurnsSubMenusIntoSeparators) {
  AddMenuTemplate(AfxGetResourceHandle(), 4711, kResource);
  PopupMenuBuilder builder(4711);
  const HMENU top = GetSubMenu(LoadMenu(AfxGetResourceHandle(), 4711), 0);
  ASSERT_NE(top, nullptr);
  PopupMenuBuilder flat;
  flat.AddResourceItems(4711);
  // The resource's one top item opens a sub-menu: it is a separator in the flat copy.
  EXPECT_EQ(Describe(flat.GetMenu()), "-");
  PopupMenuBuilder fromPopup;
  CopyMenuItems(top, fromPopup.GetMenu());
  EXPECT_EQ(Describe(fromPopup.GetMenu()), "1004 [9602] 2");
  PopupMenuBuilder again(fromPopup.GetMenu());
  again.AddItem(kSep, nullptr, false);
  again.AddItem(4711, "Arkiv", true);  // a resource as a sub-menu
  EXPECT_EQ(Describe(fromPopup.GetMenu()), "1004 [9602] 2 - [[1004 [9602] 2]]");
}

TEST(MenuBuild, PopupsAreFoundReplacedRenamedAndDeletedByTheirFirstItem) {
  const HMENU menu = Build({1});
  const HMENU sub = Build({10, 11});
  AppendMenu(menu, MF_POPUP, UINT_PTR(reinterpret_cast<uintptr_t>(sub)), "Visa");
  AppendMenuItem(menu, 2, "Tv\xE5", false);
  HMENU holder = nullptr;
  EXPECT_EQ(FindMenuPopup(menu, 10, &holder), 1);
  EXPECT_EQ(holder, menu);
  EXPECT_EQ(FindMenuItem(menu, 11, &holder), 1);
  EXPECT_EQ(holder, sub);
  EXPECT_EQ(GetMenuItemPosition(menu, 10), 1);
  EXPECT_EQ(GetMenuHandleOf(menu, 11), sub);
  EXPECT_TRUE(HasSubMenu(menu, sub));
  InsertMenuItemBefore(menu, 11, 20, "Ny", false);
  InsertMenuItemBeforePopup(menu, 10, kSep, nullptr, false);
  EXPECT_EQ(Describe(menu), "1 - [10 20 11] 2");
  EXPECT_EQ(RenameMenuPopup(menu, 10, "Visning"), 2);
  char text[32] = {};
  GetMenuString(menu, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Visning");
  ReplaceMenuItem(menu, 2, 3, nullptr, false, nullptr);
  GetMenuString(menu, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Tv\xE5") << "the item keeps its text";
  ReplaceMenuItem(menu, 3, 99999, "Saknas", true, nullptr);  // no such resource: the item stays
  EXPECT_EQ(GetMenuItemID(menu, 3), 3u);
  EnableMenuItemById(menu, 20, false);
  EXPECT_EQ(GetMenuState(menu, 20, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), MF_GRAYED | MF_DISABLED);
  EXPECT_EQ(DeleteMenuPopup(menu, 42), -1);
  DeleteMenuItem(menu, 1);
  EXPECT_EQ(Describe(menu), "- [10 20 11] 3");
  RemoveAllMenuItems(menu);
  EXPECT_EQ(GetMenuItemCount(menu), 0);
  DestroyMenu(menu);
}

// An owner-drawn item keeps its text in its item data: replaced without a new text, the new item shows that text.
TEST(MenuBuild, AReplacedOwnerDrawnItemKeepsTheTextOfItsData) {
  const HMENU menu = Build({10, 11});
  static const char kKept[] = "&Spara";
  ModifyMenu(menu, 1, MF_BYPOSITION | MF_OWNERDRAW, 11, kKept);
  EXPECT_FALSE(IsOwnerDrawMenuItem(menu, 0));
  EXPECT_TRUE(IsOwnerDrawMenuItem(menu, 1));
  ReplaceMenuItemAt(menu, 1, 12, nullptr, false, nullptr);
  char text[32] = {};
  GetMenuString(menu, 12, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, kKept);
  EXPECT_FALSE(IsOwnerDrawMenuItem(menu, 1));
  DestroyMenu(menu);
}

// The main frame's update handlers decide the copied items' state: one greys its item, a command without a handler
// is greyed by the frame, a command it handles stays; without a main frame the states are copied as they are.
class CUpdatingFrame : public CFrameWnd {
 public:
  void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
  void OnHandled() {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpdatingFrame, CFrameWnd)
  ON_UPDATE_COMMAND_UI(500, OnUpdateGreyed)
  ON_COMMAND(501, OnHandled)
END_MESSAGE_MAP()

TEST(MenuBuild, TheMainFrameUpdatesTheCopiedCommands) {
  const HMENU source = Build({500, 501, 502});
  const auto greyed = [](HMENU menu, int id) { return (GetMenuState(menu, UINT(id), MF_BYCOMMAND) & MF_GRAYED) != 0; };
  CWinApp app;
  const HMENU plain = CreatePopupMenu();
  CopyMenuItems(source, plain);
  EXPECT_FALSE(greyed(plain, 500) || greyed(plain, 501) || greyed(plain, 502)) << "without a frame, as they were";
  CUpdatingFrame frame;
  app.m_pMainWnd = &frame;
  const HMENU updated = CreatePopupMenu();
  CopyMenuItems(source, updated);
  app.m_pMainWnd = nullptr;
  EXPECT_TRUE(greyed(updated, 500)) << "the handler's state";
  EXPECT_FALSE(greyed(updated, 501)) << "a handled command";
  EXPECT_TRUE(greyed(updated, 502)) << "a command nothing handles";
  for (HMENU menu : {source, plain, updated}) DestroyMenu(menu);
}

// A pop-up shown at a tool-bar button opens at the pointer when it rests on the button, else at the button's
// middle; without a tool bar nothing opens.
TEST(MenuBuild, APopupOpensAtItsToolbarButton) {
  CWinApp app;
  const HWND frameWindow = CreateWindowEx(0, "Static", "Huvud", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 200, nullptr,
                                          nullptr, nullptr, nullptr);
  CWnd frame;
  frame.Attach(frameWindow);
  CToolBar toolbar;
  ASSERT_TRUE(toolbar.CreateEx(&frame));
  const UINT buttons[] = {700, 701};
  toolbar.SetButtons(buttons, 2);
  RECT button{};
  toolbar.GetItemRect(1, &button);
  ::MapWindowPoints(toolbar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
  PopupMenuBuilder builder;
  builder.AddItem(800, "Visa", false);
  const POINT middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  const struct {
    const char* what;
    POINT pointer;
    POINT opensAt;
  } kCases[] = {{"pointer elsewhere", POINT{390, 190}, middle}, {"pointer on the button", POINT{button.left + 1, button.top + 1}, POINT{button.left + 1, button.top + 1}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    QueueMouseInput(WM_MOUSEMOVE, c.pointer);
    PumpWaitingMessages();
    RECT shown{};
    CModalScript script([](const std::string& problem) { ADD_FAILURE() << problem; });
    script.Then([&](HWND) {
      GetWindowRect(GetTrackedMenuWindow(), &shown);
      CancelTrackedMenu();
    });
    EXPECT_TRUE(builder.TrackAtToolbarButton(&toolbar, 701, &frame, false));
    EXPECT_EQ(shown.left, c.opensAt.x);
    EXPECT_EQ(shown.top, c.opensAt.y);
  }
  EXPECT_FALSE(builder.TrackAtToolbarButton(nullptr, 701, &frame, false));
  toolbar.DestroyWindow();
  frame.Detach();
  DestroyWindow(frameWindow);
}

}  // namespace
