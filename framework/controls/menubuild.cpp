#include "framework/controls/menubuild.h"

#include "platform/appfw/frame.h"
#include "platform/appfw/toolbar.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/base/cstring.h"
#include "platform/base/modulestate.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/rect.h"

namespace {

UINT_PTR ItemId(int id) { return UINT_PTR(UINT(id)); }

HMENU LoadMenuResource(int resourceId) { return ::LoadMenu(AfxGetResourceHandle(), resourceId); }

UINT ItemType(HMENU menu, int position) {
  MENUITEMINFOA info;
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfo(menu, UINT(position), TRUE, &info) ? info.fType : 0;
}

// A pop-up item's state holds its item count in the second byte; the type bits say what the item is.
bool IsSeparator(HMENU menu, int position) { return (ItemType(menu, position) & MF_SEPARATOR) != 0; }

CString ItemText(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// The text an item shows: an owner-drawn item keeps it in its item data, any other in its menu string.
CString ShownText(HMENU menu, int position) {
  if (!IsOwnerDrawMenuItem(menu, position)) return ItemText(menu, position);
  MENUITEMINFOA info;
  info.fMask = MIIM_DATA;
  GetMenuItemInfo(menu, UINT(position), TRUE, &info);
  const auto* text = reinterpret_cast<const char*>(info.dwItemData);
  return text ? CString(text) : CString();
}

void CopyItems(HMENU source, HMENU target) {
  for (int i = 0; i < GetMenuItemCount(source); ++i) {
    if (const HMENU sub = GetSubMenu(source, i)) {
      const HMENU copy = CreatePopupMenu();
      CopyItems(sub, copy);
      AppendMenu(target, MF_POPUP, UINT_PTR(reinterpret_cast<uintptr_t>(copy)), ItemText(source, i));
    } else if (IsSeparator(source, i)) {
      AppendMenu(target, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(target, MF_STRING | (GetMenuState(source, UINT(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED |
                                                                                      MF_CHECKED)),
                 GetMenuItemID(source, i), ItemText(source, i));
    }
  }
}

// The flags and the id or pop-up of an item as AppendMenuItem makes it; false when a resource cannot be loaded.
bool MakeItem(int id, bool popup, UINT* flags, UINT_PTR* idOrPopup) {
  if (id == kMenuSeparatorId) {
    *flags = MF_SEPARATOR;
    *idOrPopup = 0;
    return true;
  }
  if (!popup) {
    *flags = MF_STRING;
    *idOrPopup = ItemId(id);
    return true;
  }
  const HMENU loaded = LoadMenuResource(id);
  if (!loaded) return false;
  *flags = MF_POPUP;
  *idOrPopup = UINT_PTR(reinterpret_cast<uintptr_t>(loaded));
  return true;
}

// The first window below the parent, at any depth, with the control id.
HWND FindDescendant(HWND parent, int id) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) == id) return child;
    if (const HWND found = FindDescendant(child, id)) return found;
  }
  return nullptr;
}

}  // namespace

void AppendMenuItem(HMENU menu, int id, const char* text, bool popup) {
  UINT flags = 0;
  UINT_PTR idOrPopup = 0;
  if (menu && MakeItem(id, popup, &flags, &idOrPopup)) AppendMenu(menu, flags, idOrPopup, text);
}

// The resources are flat: an item that opens a sub-menu has no id and becomes a separator.
void AppendMenuResource(HMENU menu, int resourceId) {
  const HMENU loaded = LoadMenuResource(resourceId);
  if (!loaded) return;
  for (int i = 0; i < GetMenuItemCount(loaded); ++i) {
    const UINT id = GetMenuItemID(loaded, i);
    const bool command = id != 0 && id != UINT(-1);
    AppendMenuItem(menu, command ? int(id) : kMenuSeparatorId, ItemText(loaded, i), false);
  }
  DestroyMenu(loaded);
}

// The copy's commands are brought up to date by the main frame, as its own menus are when they open.
void CopyMenuItems(HMENU source, HMENU target) {
  CopyItems(source, target);
  if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd())) frame->UpdateMenuItems(target);
}

bool IsOwnerDrawMenuItem(HMENU menu, int position) { return (ItemType(menu, position) & MF_OWNERDRAW) != 0; }

int FindMenuItem(HMENU menu, int id, HMENU* holder) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (const HMENU sub = GetSubMenu(menu, i)) {
      const int inner = FindMenuItem(sub, id, holder);
      if (inner >= 0) return inner;
    } else if (!IsSeparator(menu, i) && GetMenuItemID(menu, i) == UINT(id)) {
      if (holder) *holder = menu;
      return i;
    }
  }
  return -1;
}

int FindMenuPopup(HMENU menu, int firstItemId, HMENU* holder) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    if (GetMenuItemCount(sub) > 0 && GetMenuItemID(sub, 0) == UINT(firstItemId)) {
      if (holder) *holder = menu;
      return i;
    }
    const int inner = FindMenuPopup(sub, firstItemId, holder);
    if (inner >= 0) return inner;
  }
  return -1;
}

void DeleteMenuItem(HMENU menu, int id) {
  HMENU holder = nullptr;
  const int position = FindMenuItem(menu, id, &holder);
  if (position >= 0) DeleteMenu(holder, UINT(position), MF_BYPOSITION);
}

int DeleteMenuPopup(HMENU menu, int firstItemId) {
  HMENU holder = nullptr;
  const int position = FindMenuPopup(menu, firstItemId, &holder);
  if (position < 0) return -1;
  DeleteMenu(holder, UINT(position), MF_BYPOSITION);
  return position;
}

void RemoveAllMenuItems(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
}

void EnableMenuItemById(HMENU menu, int id, bool enable) {
  EnableMenuItem(menu, UINT(id), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

int EnableMenuPopup(HMENU menu, int firstItemId, bool enable) {
  HMENU holder = nullptr;
  const int position = FindMenuPopup(menu, firstItemId, &holder);
  if (position < 0) return -1;
  EnableMenuItem(holder, UINT(position), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  return position;
}

void InsertMenuItemAt(HMENU holder, int position, int id, const char* text, bool popup) {
  UINT flags = 0;
  UINT_PTR idOrPopup = 0;
  if (!holder || position == -1 || !MakeItem(id, popup, &flags, &idOrPopup)) return;
  InsertMenu(holder, UINT(position), flags | MF_BYPOSITION, idOrPopup, text);
}

void InsertMenuItemBefore(HMENU menu, int id, int newId, const char* text, bool popup) {
  HMENU holder = nullptr;
  const int position = FindMenuItem(menu, id, &holder);
  InsertMenuItemAt(holder, position, newId, text, popup);
}

void InsertMenuItemBeforePopup(HMENU menu, int firstItemId, int newId, const char* text, bool popup) {
  HMENU holder = nullptr;
  const int position = FindMenuPopup(menu, firstItemId, &holder);
  InsertMenuItemAt(holder, position, newId, text, popup);
}

void ReplaceMenuItemAt(HMENU holder, int position, int newId, const char* text, bool popup, HMENU readyPopup) {
  if (!holder || position == -1) return;
  const CString caption = text ? CString(text) : ShownText(holder, position);
  UINT flags = 0;
  UINT_PTR idOrPopup = 0;
  if (popup && readyPopup) {
    flags = MF_POPUP;
    idOrPopup = UINT_PTR(reinterpret_cast<uintptr_t>(readyPopup));
  } else if (!MakeItem(newId, popup, &flags, &idOrPopup)) {
    return;  // the resource could not be loaded: the item stays
  }
  DeleteMenu(holder, UINT(position), MF_BYPOSITION);
  InsertMenu(holder, UINT(position), flags | MF_BYPOSITION, idOrPopup, caption);
}

void ReplaceMenuItem(HMENU menu, int id, int newId, const char* text, bool popup, HMENU readyPopup) {
  HMENU holder = nullptr;
  const int position = FindMenuItem(menu, id, &holder);
  ReplaceMenuItemAt(holder, position, newId, text, popup, readyPopup);
}

void ReplaceMenuPopup(HMENU menu, int firstItemId, int newId, const char* text, bool popup) {
  HMENU holder = nullptr;
  const int position = FindMenuPopup(menu, firstItemId, &holder);
  ReplaceMenuItemAt(holder, position, newId, text, popup, nullptr);
}

int RenameMenuPopup(HMENU menu, int firstItemId, const char* text) {
  HMENU holder = nullptr;
  const int position = FindMenuPopup(menu, firstItemId, &holder);
  if (position < 0) return -1;
  // The entry stays a pop-up: only its caption changes.
  const HMENU popup = GetSubMenu(holder, position);
  ModifyMenu(holder, UINT(position), MF_BYPOSITION | MF_POPUP, UINT_PTR(reinterpret_cast<uintptr_t>(popup)), text);
  return position;
}

int GetMenuItemPosition(HMENU menu, int id) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    if (!GetSubMenu(menu, i) && !IsSeparator(menu, i) && GetMenuItemID(menu, i) == UINT(id)) return i;
  return FindMenuPopup(menu, id, nullptr);
}

HMENU GetMenuHandleOf(HMENU menu, int id) {
  HMENU holder = nullptr;
  return FindMenuItem(menu, id, &holder) >= 0 ? holder : nullptr;
}

bool HasSubMenu(HMENU menu, HMENU subMenu) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i)
    if (subMenu && GetSubMenu(menu, i) == subMenu) return true;
  return false;
}

// A separator stays only after a real item since the last separator that stayed, and never as the last item.
int CleanMenuSeparators(HMENU menu, bool recursive) {
  bool realSeen = false;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (!IsSeparator(menu, i)) {
      if (const HMENU sub = GetSubMenu(menu, i); sub && recursive) CleanMenuSeparators(sub, true);
      realSeen = true;
      continue;
    }
    const bool last = i == GetMenuItemCount(menu) - 1;
    if (realSeen && !last) {
      realSeen = false;
      continue;
    }
    DeleteMenu(menu, UINT(i), MF_BYPOSITION);
    // A separator that now ends the menu is looked at again.
    i -= last ? 2 : 1;
    if (i < -1) i = -1;
  }
  return GetMenuItemCount(menu);
}

PopupMenuBuilder::PopupMenuBuilder() : menu_(CreatePopupMenu()) {}

PopupMenuBuilder::PopupMenuBuilder(int resourceId) : PopupMenuBuilder() { AppendMenuResource(menu_, resourceId); }

PopupMenuBuilder::PopupMenuBuilder(HMENU existing) : target_(existing) {}

PopupMenuBuilder::~PopupMenuBuilder() {
  if (menu_) DestroyMenu(menu_);
}

int PopupMenuBuilder::GetItemCount() const { return GetMenuItemCount(GetMenu()); }

void PopupMenuBuilder::Track(int x, int y, CWnd* owner, bool rightButton) {
  TrackPopupMenu(GetMenu(), rightButton ? TPM_RIGHTBUTTON : TPM_LEFTALIGN, x, y, 0, owner ? owner->m_hWnd : nullptr,
                 nullptr);
}

bool PopupMenuBuilder::TrackAtToolbarButton(CToolBar* toolbar, UINT id, CWnd* owner, bool rightButton) {
  if (!toolbar || !toolbar->m_hWnd) return false;
  RECT button{};
  toolbar->GetItemRect(toolbar->CommandToIndex(id), &button);
  ::MapWindowPoints(toolbar->m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
  POINT at{};
  ::GetCursorPos(&at);
  if (!PtInRect(&button, at)) at = POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  Track(at.x, at.y, owner, rightButton);
  return true;
}

bool PopupMenuBuilder::TrackAtFrameToolbarButton(UINT id, CFrameWnd* frame, bool rightButton) {
  if (!frame || !frame->m_hWnd) return false;
  auto* toolbar = DYNAMIC_DOWNCAST(CToolBar, CWnd::FromHandlePermanent(FindDescendant(frame->m_hWnd, AFX_IDW_TOOLBAR)));
  return TrackAtToolbarButton(toolbar, id, frame, rightButton);
}
