// A frame brings an opening pop-up's items up to date through its update handlers: each item by its own rule, and
// a row that opens a submenu enabled when any item of that submenu is.

#include <gtest/gtest.h>

#include "platform/appfw/frame.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kMenuFrameId = 29520;
// Commands with a handler and an update handler that enables them, that greys them, and with no handler at all.
constexpr UINT kEnabledCommand = 29521;
constexpr UINT kGreyedCommand = 29522;
constexpr UINT kUnhandledCommand = 29523;

class CMenuFrame : public CFrameWnd {
 protected:
  void OnCommand() {}
  void OnUpdateEnabled(CCmdUI* state) { state->Enable(TRUE); }
  void OnUpdateGreyed(CCmdUI* state) { state->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CFrameWnd)
  ON_COMMAND(kEnabledCommand, OnCommand)
  ON_COMMAND(kGreyedCommand, OnCommand)
  ON_UPDATE_COMMAND_UI(kEnabledCommand, OnUpdateEnabled)
  ON_UPDATE_COMMAND_UI(kGreyedCommand, OnUpdateGreyed)
END_MESSAGE_MAP()

bool Greyed(HMENU menu, UINT position) {
  return (GetMenuState(menu, position, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

HMENU PopupOf(std::initializer_list<UINT> commands) {
  const HMENU popup = CreatePopupMenu();
  for (const UINT command : commands)
    AppendMenu(popup, command == 0 ? MF_SEPARATOR : MF_STRING, command, command == 0 ? nullptr : "x");
  return popup;
}

TEST(FrameMenus, ASubmenuRowIsEnabledWhenAnyOfItsItemsIsAndEachItemFollowsItsOwnRule) {
  auto* frame = new CMenuFrame;
  ASSERT_TRUE(frame->LoadFrame(kMenuFrameId, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
  struct Case {
    const char* what;
    std::initializer_list<UINT> items;
    bool rowGreyed;
  };
  const Case cases[] = {
      {"a greyed first item, an enabled one after a separator", {kGreyedCommand, 0, kEnabledCommand}, false},
      {"an enabled first item", {kEnabledCommand, kGreyedCommand}, false},
      {"every item greyed, one of them without a handler", {kGreyedCommand, kUnhandledCommand}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = PopupOf(c.items);
    AppendMenu(menu, MF_STRING, kEnabledCommand, "Öppna");
    AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Import");
    // A row greyed before, as the state of another closing left it, follows its items again.
    EnableMenuItem(menu, 1, MF_BYPOSITION | (c.rowGreyed ? MF_ENABLED : MF_GRAYED));
    SendMessage(frame->m_hWnd, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(menu)), 0);
    EXPECT_EQ(Greyed(menu, 1), c.rowGreyed);
    UINT position = 0;
    for (const UINT command : c.items) {
      if (command != 0) {
        EXPECT_EQ(Greyed(sub, position), command != kEnabledCommand) << command;
      }
      ++position;
    }
    DestroyMenu(menu);
  }
  frame->DestroyWindow();
  PumpWaitingMessages();
}

// A submenu's own submenu counts as one of its items; a submenu that is still empty (one filled as it opens) keeps
// its row as it is.
TEST(FrameMenus, NestedAndEmptySubmenusGiveTheirRowsTheirState) {
  auto* frame = new CMenuFrame;
  ASSERT_TRUE(frame->LoadFrame(kMenuFrameId, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
  const HMENU menu = CreatePopupMenu();
  const HMENU outer = PopupOf({kGreyedCommand});
  const HMENU inner = PopupOf({kGreyedCommand, kEnabledCommand});
  AppendMenu(outer, MF_POPUP, reinterpret_cast<UINT_PTR>(inner), "Mer");
  const HMENU greyOuter = PopupOf({kGreyedCommand});
  AppendMenu(greyOuter, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupOf({kUnhandledCommand})), "Mer");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(outer), "Import");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(greyOuter), "Export");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "Senaste");
  SendMessage(frame->m_hWnd, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(menu)), 0);
  EXPECT_FALSE(Greyed(menu, 0)) << "an enabled item two levels down";
  EXPECT_FALSE(Greyed(outer, 1));
  EXPECT_TRUE(Greyed(outer, 0));
  EXPECT_TRUE(Greyed(menu, 1)) << "nothing to choose at any level";
  EXPECT_TRUE(Greyed(greyOuter, 1));
  EXPECT_FALSE(Greyed(menu, 2)) << "an empty submenu";
  DestroyMenu(menu);
  frame->DestroyWindow();
  PumpWaitingMessages();
}

}  // namespace
