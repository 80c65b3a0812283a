/*
 * Keeps menus and accelerator tables in process memory behind Win32-style calls; nothing is drawn
 * here. One static table holds the menus, the registered templates and the accelerator tables, and
 * a handle is the address of an object which that table owns. Menu calls look the handle up first
 * and then reach an item through a shared search, by position or by command id. Templates and
 * module accelerators must be registered before they can be loaded: loading a menu builds a new
 * tree, while loading accelerators hands out the stored table. Key messages are matched against
 * such a table and sent on as WM_COMMAND.
 */
#include "platform/ui/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

// A submenu is linked by handle only; the child is a separate entry in the menu table, so dropping
// an item does not free its popup.
struct HMENU__ {
  struct Item {
    UINT flags = 0;
    UINT_PTR id = 0;
    CString text;
    HMENU popup = nullptr;
    uintptr_t data = 0;  // an owner-drawn item's data
  };
  std::vector<Item> items;
  UINT defaultItem = UINT(-1);
};

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

namespace {

// MF_RADIOCHECK sits in both masks, so code that splits an item's flags into state and type has to
// choose a side for it.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_RADIOCHECK | MF_DEFAULT | MF_HILITE;
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_OWNERDRAW | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP | MF_RADIOCHECK;

// Accelerator tables live in two places by origin: those registered for a module are keyed by
// module and id, those created at run time sit in a plain list and can be destroyed one by one.
struct MenuTable {
  std::map<HMENU, std::unique_ptr<HMENU__>> menus;
  std::map<std::pair<HINSTANCE, int>, std::vector<MenuTemplateItem>> templates;
  std::map<std::pair<HINSTANCE, int>, std::unique_ptr<HACCEL__>> accelerators;
  std::vector<std::unique_ptr<HACCEL__>> createdAccelerators;
};

MenuTable& Table() {
  static MenuTable table;
  return table;
}

// The handle is compared as a key and not dereferenced, so null or an already destroyed menu
// yields nullptr.
HMENU__* MenuFind(HMENU menu) { return Table().menus.count(menu) ? menu : nullptr; }

HMENU NewMenu() {
  auto menu = std::make_unique<HMENU__>();
  // The address is taken before the move, which empties the local pointer; the object itself stays
  // put on the heap, so the handle remains valid.
  HMENU handle = menu.get();
  Table().menus[handle] = std::move(menu);
  return handle;
}

// The item that a position or a command id names; by command the submenus are searched too.
HMENU__::Item* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, size_t* index = nullptr) {
  // By position only this menu is searched. By command the walk is depth first in item order and
  // the first match wins, with `owner` set to the menu that really holds it. On failure `owner`
  // and `index` keep the caller's values. The returned pointer lasts only until that menu's item
  // vector changes.
  HMENU__* m = MenuFind(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = menu;
    if (index) *index = item;
    return &m->items[item];
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    HMENU__::Item& entry = m->items[i];
    // An item that opens a submenu is never matched by its own id; only its contents are searched.
    if (entry.popup) {
      if (HMENU__::Item* inner = FindItem(entry.popup, item, flags, owner, index)) return inner;
      continue;
    }
    // Separators are skipped because their id is often 0, which would otherwise answer a search
    // for command 0.
    if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
      if (owner) *owner = menu;
      if (index) *index = i;
      return &entry;
    }
  }
  return nullptr;
}

HMENU__::Item MakeItem(UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU__::Item item;
  // MF_BYPOSITION says how the caller looked the item up and is no property of the item, so it is
  // not stored.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP)
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = idOrPopup;
  // For an owner-drawn item the text argument is an opaque value, so it is kept as a number and
  // never read as a string.
  if (flags & MF_OWNERDRAW)
    item.data = reinterpret_cast<uintptr_t>(text);
  else if (!(flags & MF_SEPARATOR) && text)
    item.text = text;
  return item;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }
BOOL IsMenu(HMENU menu) { return MenuFind(menu) != nullptr; }

BOOL DestroyMenu(HMENU menu) {
  HMENU__* m = MenuFind(menu);
  if (!m) return FALSE;
  // Iterating over a copy keeps the loop independent of the menu's own storage while nested calls
  // erase entries from the table. Children go first, then the menu itself.
  const std::vector<HMENU__::Item> items = m->items;
  for (const auto& item : items)
    if (item.popup) DestroyMenu(item.popup);
  Table().menus.erase(menu);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU__* m = MenuFind(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU__* m = MenuFind(menu);
  if (!m) return FALSE;
  HMENU owner = menu;
  // Starts out as "append", which also covers UINT(-1) and a lookup that fails. With three items,
  // position 1 inserts before the second, while position 7 finds nothing and inserts at 3, the
  // end. A command id found in a submenu moves the insertion into that submenu.
  size_t index = m->items.size();
  if (position != UINT(-1) && !FindItem(menu, position, flags, &owner, &index)) index = MenuFind(owner)->items.size();
  auto& items = MenuFind(owner)->items;
  items.insert(items.begin() + std::ptrdiff_t(std::min(index, items.size())), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

// Replaces the whole item: old state bits, id, text and data are lost unless the arguments supply
// them again.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
  HMENU__::Item* item = FindItem(menu, position, flags);
  if (!item) return FALSE;
  *item = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

// Only detaches the item. A submenu it opened stays alive under its handle and can be attached
// elsewhere; DeleteMenu is the variant that destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  HMENU owner = nullptr;
  size_t index = 0;
  if (!FindItem(menu, position, flags, &owner, &index)) return FALSE;
  auto& items = MenuFind(owner)->items;
  items.erase(items.begin() + std::ptrdiff_t(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU__::Item* item = FindItem(menu, position, flags);
  if (!item) return FALSE;
  // Saved first, because RemoveMenu erases the element that `item` points to.
  const HMENU popup = item->popup;
  RemoveMenu(menu, position, flags);
  if (popup) DestroyMenu(popup);
  return TRUE;
}

// `flags` carries both the lookup mode and the new state; with neither MF_GRAYED nor MF_DISABLED
// set the item becomes enabled. A result of 0 means it was enabled before, UINT(-1) that it was
// not found.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU__::Item* entry = FindItem(menu, item, flags);
  if (!entry) return UINT(-1);
  const UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
  entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU__::Item* entry = FindItem(menu, item, flags);
  if (!entry) return DWORD(-1);
  const DWORD previous = entry->flags & MF_CHECKED;
  entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  bool found = false;
  // Ids in the range that match no item are skipped. With first 10, last 12 and check 11, items 10
  // and 12 lose their marks and 11 gets both bits; the result is true only if 11 exists.
  for (UINT item = first; item <= last; ++item) {
    HMENU__::Item* entry = FindItem(menu, item, flags);
    if (!entry) continue;
    found = found || item == check;
    entry->flags = (entry->flags & ~(MF_CHECKED | MF_RADIOCHECK)) | (item == check ? MF_CHECKED | MF_RADIOCHECK : 0);
  }
  return found;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const HMENU__::Item* entry = FindItem(menu, item, flags);
  if (!entry) return UINT(-1);
  // For a submenu the item count is packed above the low flag byte: three items contribute 0x300.
  if (entry->popup) return (UINT(GetMenuItemCount(entry->popup)) << 8) | (entry->flags & 0xFF) | MF_POPUP;
  return entry->flags & (kStateFlags | kTypeFlags | MF_POPUP);
}

int GetMenuItemCount(HMENU menu) {
  const HMENU__* m = MenuFind(menu);
  return m ? int(m->items.size()) : -1;
}

// UINT(-1) stands for a submenu or a bad position, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position) {
  const HMENU__* m = MenuFind(menu);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
  const auto& item = m->items[size_t(position)];
  if (item.popup) return UINT(-1);
  return (item.flags & MF_SEPARATOR) ? 0 : UINT(item.id);
}

HMENU GetSubMenu(HMENU menu, int position) {
  const HMENU__* m = MenuFind(menu);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
  return m->items[size_t(position)].popup;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int bufferMax, UINT flags) {
  const HMENU__::Item* entry = FindItem(menu, item, flags);
  if (!entry) return 0;
  // Without a usable buffer the call measures: it returns the full length, excluding the
  // terminator.
  if (!buffer || bufferMax <= 0) return entry->text.GetLength();
  // One byte is reserved for the terminator: "Paste" with bufferMax 4 is stored as "Pas" and
  // returns 3.
  const int count = std::min(entry->text.GetLength(), bufferMax - 1);
  memcpy(buffer, entry->text.c_str(), size_t(count));
  buffer[count] = '\0';
  return count;
}

BOOL HiliteMenuItem(HWND, HMENU menu, UINT item, UINT flags) {
  HMENU__::Item* entry = FindItem(menu, item, flags);
  if (!entry) return FALSE;
  entry->flags = (entry->flags & ~MF_HILITE) | (flags & MF_HILITE);
  return TRUE;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info) {
  const HMENU__::Item* entry = info ? FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
  if (!entry) return FALSE;
  if (info->fMask & MIIM_FTYPE) info->fType = entry->flags & kTypeFlags;
  // The radio bit is reported through fType only, so it is masked out of the state.
  if (info->fMask & MIIM_STATE) info->fState = entry->flags & kStateFlags & ~MF_RADIOCHECK;
  if (info->fMask & MIIM_ID) info->wID = UINT(entry->id);
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = entry->popup;
  if (info->fMask & MIIM_DATA) info->dwItemData = entry->data;
  if (info->fMask & MIIM_STRING) {
    if (info->dwTypeData && info->cch > 0) {
      const int count = std::min(entry->text.GetLength(), int(info->cch) - 1);
      memcpy(info->dwTypeData, entry->text.c_str(), size_t(count));
      info->dwTypeData[count] = '\0';
    }
    // Reports the full length even when the copy was cut short or no buffer was given, so a caller
    // can size its buffer with a first call.
    info->cch = UINT(entry->text.GetLength());
  }
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info) {
  HMENU__::Item* entry = info ? FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
  if (!entry) return FALSE;
  if (info->fMask & MIIM_FTYPE) entry->flags = (entry->flags & ~kTypeFlags) | (info->fType & kTypeFlags);
  // An existing radio bit survives a state update, since it is left out of the bits being cleared.
  if (info->fMask & MIIM_STATE) entry->flags = (entry->flags & ~(kStateFlags & ~MF_RADIOCHECK)) | (info->fState & kStateFlags);
  if (info->fMask & MIIM_ID) entry->id = info->wID;
  if (info->fMask & MIIM_SUBMENU) {
    entry->popup = info->hSubMenu;
    // MF_POPUP has to follow the handle, so that the flag and the link agree.
    entry->flags = info->hSubMenu ? entry->flags | MF_POPUP : entry->flags & ~MF_POPUP;
  }
  if (info->fMask & MIIM_DATA) entry->data = info->dwItemData;
  if (info->fMask & MIIM_STRING) entry->text = info->dwTypeData ? info->dwTypeData : "";
  return TRUE;
}

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
  HMENU__* m = MenuFind(menu);
  if (!m) return FALSE;
  // Clearing comes before the lookup, so when nothing matches, this menu's own items are left
  // without a default and the call returns FALSE.
  for (auto& entry : m->items) entry.flags &= ~MF_DEFAULT;
  HMENU__::Item* entry = FindItem(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
  if (!entry) return FALSE;
  entry->flags |= MF_DEFAULT;
  return TRUE;
}

void AddMenuTemplate(HINSTANCE module, int id, std::span<const MenuTemplateItem> items) {
  Table().templates[{module, id}] = std::vector<MenuTemplateItem>(items.begin(), items.end());
}

namespace {

// Adds the items of one level from position `at`; answers the position after them.
size_t BuildLevel(HMENU menu, const std::vector<MenuTemplateItem>& items, size_t at, int level) {
  while (at < items.size() && items[at].level == level) {
    // This reference stays on the parent item while `at` moves past its children, so the append
    // after the nested call still uses the right text and flags.
    const MenuTemplateItem& item = items[at];
    const bool opensSubmenu = at + 1 < items.size() && items[at + 1].level > level;
    if (opensSubmenu) {
      const HMENU popup = CreatePopupMenu();
      at = BuildLevel(popup, items, at + 1, items[at + 1].level);
      AppendMenu(menu, item.flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), item.text);
    } else {
      AppendMenu(menu, item.flags, item.id, item.text);
      ++at;
    }
  }
  return at;
}

}  // namespace

HMENU LoadMenu(HINSTANCE module, int id) {
  auto it = Table().templates.find({module, id});
  if (it == Table().templates.end()) return nullptr;
  const HMENU menu = CreateMenu();
  // The first item's level counts as the top level, whatever its number. An empty template gives
  // an empty menu, an unregistered one gives nullptr.
  if (!it->second.empty()) BuildLevel(menu, it->second, 0, it->second.front().level);
  return menu;
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  auto table = std::make_unique<HACCEL__>();
  // Null entries or a count of zero or less still produce a valid handle, to an empty table.
  if (entries && count > 0) table->entries.assign(entries, entries + count);
  HACCEL handle = table.get();
  Table().createdAccelerators.push_back(std::move(table));
  return handle;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  // Only tables made by CreateAcceleratorTable are searched; a handle from LoadAccelerators
  // returns FALSE and its table stays.
  auto& created = Table().createdAccelerators;
  auto it = std::find_if(created.begin(), created.end(), [&](const auto& t) { return t.get() == table; });
  if (it == created.end()) return FALSE;
  created.erase(it);
  return TRUE;
}

void AddAcceleratorTable(HINSTANCE module, int id, std::span<const ACCEL> entries) {
  auto table = std::make_unique<HACCEL__>();
  table->entries.assign(entries.begin(), entries.end());
  // Registering the same module and id again frees the earlier table, and handles already loaded
  // for it go with it.
  Table().accelerators[{module, id}] = std::move(table);
}

// The handle refers to the registered table itself, so repeated loads return the same one.
HACCEL LoadAccelerators(HINSTANCE module, int id) {
  auto it = Table().accelerators.find({module, id});
  return it == Table().accelerators.end() ? nullptr : it->second.get();
}

int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) {
  if (!table || !msg || !IsWindow(hwnd)) return 0;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool character = msg->message == WM_CHAR;
  if (!keyDown && !character) return 0;
  // The high bit of GetKeyState means that the key is held down.
  const auto down = [](UINT key) { return (GetKeyState(int(key)) & 0x8000) != 0; };
  for (const ACCEL& entry : table->entries) {
    const bool virtualKey = entry.fVirt & FVIRTKEY;
    // Virtual-key entries pair with key-down messages and the others with WM_CHAR, so an entry of
    // one kind cannot fire on the other.
    if (virtualKey != keyDown || entry.key != msg->wParam) continue;
    // Modifiers must match exactly in both directions: an entry for Ctrl+S does not fire while
    // Shift is held too. Character entries skip this test.
    if (virtualKey && (bool(entry.fVirt & FSHIFT) != down(VK_SHIFT) || bool(entry.fVirt & FCONTROL) != down(VK_CONTROL) ||
                       bool(entry.fVirt & FALT) != down(VK_MENU)))
      continue;
    // The 1 in the high word marks the command as coming from an accelerator. SendMessage runs the
    // handler before returning, and the loop then ends without reading the table again.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return 1;
  }
  return 0;
}
