#pragma once
// Menus and popup menus, menu templates held as tables, and accelerator tables. A tracked popup menu is a modal
// loop: the display (or a test script through ChooseTrackedMenuItem) ends it with a choice or a cancel.

#include <span>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_RADIOCHECK = 0x0200;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
using UINT_PTR = uintptr_t;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // and its submenus
BOOL IsMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, const char* text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // a submenu survives
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // a submenu is destroyed
// Previous state (MF_GRAYED/MF_DISABLED or MF_CHECKED), or -1 (as UINT) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for a submenu, 0 for a separator
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int bufferMax, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);

// Shows the menu for the owner and waits for the choice: with TPM_RETURNCMD answers the chosen id (0 when
// cancelled), otherwise posts WM_COMMAND with it to the owner and answers whether one was chosen. The owner gets
// WM_INITMENUPOPUP first.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
// The menu being tracked now, or null; a script or the display chooses an item of it or cancels it.
HMENU GetTrackedMenu();
bool ChooseTrackedMenuItem(UINT id);  // false when the item is not in the menu or is disabled
void CancelTrackedMenu();

// Menu templates: items in order with their nesting level (0 for the bar or the top popup); an item followed by
// items of a deeper level opens a submenu of them.
struct MenuTemplateItem {
  int level = 0;
  const char* text = "";
  UINT id = 0;
  UINT flags = 0;
};
void AddMenuTemplate(HINSTANCE module, int id, std::span<const MenuTemplateItem> items);
HMENU LoadMenu(HINSTANCE module, int id);  // a new menu the caller destroys; null when there is none

// Accelerators.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt = 0;
  WORD key = 0;
  WORD cmd = 0;
};
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
void AddAcceleratorTable(HINSTANCE module, int id, std::span<const ACCEL> entries);
HACCEL LoadAccelerators(HINSTANCE module, int id);  // owned by the module's registry; do not destroy
// A key of the table becomes WM_COMMAND (high word 1) sent to the window; answers whether it did.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
