// The main frame's menus while they are open: items made owner-drawn with their entries, the command states
// brought up to date, the window menu's commands enabled by the child windows there are, and everything made
// plain again when the menu loop ends.

#include "framework/shell/appmainframe.h"

#include <algorithm>

#include "framework/controls/menubuild.h"
#include "platform/ui/menu.h"

namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

bool IsSeparatorAt(HMENU menu, int position) {
  return GetMenuItemID(menu, position) == 0 && !GetSubMenu(menu, position);
}

CString TextOf(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// Whether the menu is one of the bar's pop-ups or lies below one.
bool LiesBelow(HMENU top, HMENU menu) {
  if (top == menu) return true;
  for (int i = 0, count = GetMenuItemCount(top); i < count; ++i)
    if (const HMENU sub = GetSubMenu(top, i); sub && LiesBelow(sub, menu)) return true;
  return false;
}

}  // namespace

void CAppMainFrame::ConvertItem(HMENU menu, int position) {
  // The item's type, not its state: a submenu's state carries its item count where the type bits would be.
  if (IsOwnerDrawMenuItem(menu, position)) return;
  const UINT state = GetMenuState(menu, UINT(position), MF_BYPOSITION);
  const UINT id = GetMenuItemID(menu, position);
  const CString text = GetMenuItemText(id, TextOf(menu, position));
  const UINT kept = state & kStateBits;
  if (m_bBitmapMenus) {
    auto entry = std::make_unique<MENUENTRY>();
    entry->text = text;
    entry->id = id;
    entry->mnemonic = MenuMnemonicOf(text);
    // A row that opens a submenu keeps it: drawn as its neighbours are, not on the menu's plain face.
    const HMENU sub = GetSubMenu(menu, position);
    const UINT kind = sub ? MF_POPUP : id == 0 ? MF_SEPARATOR : MF_STRING;
    const UINT_PTR idOrPopup = sub ? reinterpret_cast<UINT_PTR>(sub) : id;
    ModifyMenu(menu, UINT(position), MF_BYPOSITION | MF_OWNERDRAW | kind, idOrPopup,
               reinterpret_cast<const char*>(entry.get()));
    m_menuEntries.push_back(std::move(entry));
  } else if (const int bar = text.Find('|'); bar >= 0) {
    ModifyMenu(menu, UINT(position), MF_BYPOSITION | MF_STRING, id, text.Left(bar));
  }
  MENUITEMINFOA info;
  info.fMask = MIIM_STATE;
  info.fState = kept;
  SetMenuItemInfo(menu, UINT(position), TRUE, &info);
}

void CAppMainFrame::PrepareMenu(HMENU menu) {
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    if (const HMENU sub = GetSubMenu(menu, i)) PrepareMenu(sub);
    if (!IsSeparatorAt(menu, i) || CPBmpMenu::IsOfficeXPStyle()) ConvertItem(menu, i);
  }
  UpdateMenuCommands(menu);
  DrawMenuBar(m_hWnd);
}

// The command states of the menu's items through the frame's routing, as an opening pop-up gets them. A submenu's
// items were brought up to date before it (PrepareMenu goes from the inside out): its row follows them.
void CAppMainFrame::UpdateMenuCommands(HMENU menu) {
  if (!LiesBelow(GetMenu(), menu)) return;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id == UINT(-1)) {
      EnableSubmenuRow(menu, UINT(i));
      continue;
    }
    if (id == 0 || (id >= kFirstSkippedUpdateId && id <= kLastSkippedUpdateId)) continue;
    CMenuCmdUI state;
    state.m_nID = id;
    state.m_nIndex = UINT(i);
    state.m_hMenu = menu;
    state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
  }
}

void CAppMainFrame::PrepareMenuBar() {
  const HMENU bar = GetMenu();
  BOOL maximized = FALSE;
  MDIGetActive(&maximized);
  for (int i = maximized ? 1 : 0, count = GetMenuItemCount(bar); i < count; ++i)
    if (const HMENU popup = GetSubMenu(bar, i)) PrepareMenu(popup);
  SendMessage(WM_INITMENU, WPARAM(reinterpret_cast<uintptr_t>(bar)), 0);
  DrawMenuBar(m_hWnd);
}

void CAppMainFrame::OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu) { InitMenuPopup(popup, index, sysMenu); }

void CAppMainFrame::InitMenuPopup(HMENU menu, UINT index, BOOL sysMenu) {
  // Spare separators go before the items are converted, so that every entry made is restored again.
  RemoveSpareSeparators(menu);
  CMDIFrameWndEx::OnInitMenuPopup(menu, index, sysMenu);
  if (!sysMenu) PrepareMenu(menu);
  const HMENU bar = GetMenu();
  BOOL maximized = FALSE;
  const bool childActive = MDIGetActive(&maximized) != nullptr;
  // The window menu is the bar's next-to-last pop-up, counting the items a maximised child lends the bar; its
  // commands follow the child windows there are, whatever their update handlers said.
  const int windowMenu = GetMenuItemCount(bar) - 2 - (maximized ? 3 : 0);
  if (windowMenu < 0 || GetSubMenu(bar, windowMenu) != menu) return;
  const bool several = ChildWindowCount() >= 2;
  for (UINT id : {ID_WINDOW_NEW, ID_CLOSE_WINDOW}) EnableMenuItem(menu, id, childActive ? MF_ENABLED : MF_GRAYED);
  for (UINT id : {ID_PREV_PANE, ID_NEXT_PANE, ID_WINDOW_CASCADE, ID_WINDOW_TILE_VERT, ID_WINDOW_TILE_HORZ})
    EnableMenuItem(menu, id, several ? MF_ENABLED : MF_GRAYED);
}

void CAppMainFrame::RestoreMenu(HMENU menu) {
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    const HMENU sub = GetSubMenu(menu, i);
    if (sub) RestoreMenu(sub);
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    GetMenuItemInfo(menu, UINT(i), TRUE, &info);
    if (!(info.fType & MF_OWNERDRAW)) continue;
    auto* entry = reinterpret_cast<MENUENTRY*>(info.dwItemData);
    auto owned = std::find_if(m_menuEntries.begin(), m_menuEntries.end(), [&](const auto& e) { return e.get() == entry; });
    if (owned == m_menuEntries.end()) continue;  // not one of ours
    if (sub)
      ModifyMenu(menu, UINT(i), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), entry->text);
    else if (entry->id == 0)
      ModifyMenu(menu, UINT(i), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    else
      ModifyMenu(menu, UINT(i), MF_BYPOSITION | MF_STRING, entry->id, entry->text);
    MENUITEMINFOA state;
    state.fMask = MIIM_STATE;
    state.fState = info.fState & kStateBits;
    SetMenuItemInfo(menu, UINT(i), TRUE, &state);
    m_menuEntries.erase(owned);
  }
}

void CAppMainFrame::RestoreMenus() {
  const HMENU bar = GetMenu();
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
    if (const HMENU popup = GetSubMenu(bar, i)) RestoreMenu(popup);
  DrawMenuBar(m_hWnd);
}

void RemoveSpareSeparators(HMENU menu) {
  bool previousWasSeparator = true;  // a separator at the top is spare
  for (int i = 0; i < GetMenuItemCount(menu);) {
    if (const HMENU sub = GetSubMenu(menu, i)) RemoveSpareSeparators(sub);
    const bool separator = IsSeparatorAt(menu, i);
    if (separator && previousWasSeparator) {
      RemoveMenu(menu, UINT(i), MF_BYPOSITION);
      continue;
    }
    previousWasSeparator = separator;
    ++i;
  }
  const int last = GetMenuItemCount(menu) - 1;
  if (last >= 0 && IsSeparatorAt(menu, last)) RemoveMenu(menu, UINT(last), MF_BYPOSITION);
}
