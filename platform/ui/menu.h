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
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MF_RADIOCHECK = 0x0200;
constexpr UINT MF_HELP = 0x4000;  // a menu-bar item kept at the bar's right end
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
// Highlights (MF_HILITE) or clears an item; the menu loop keeps its current item highlighted.
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags);

// An owner-drawn item (MF_OWNERDRAW) keeps the pointer given as its text as its item data.
constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_STRING = 0x0040;
constexpr UINT MIIM_FTYPE = 0x0100;
struct MENUITEMINFOA {
  UINT cbSize = sizeof(MENUITEMINFOA);
  UINT fMask = 0;
  UINT fType = 0;   // MF_SEPARATOR, MF_OWNERDRAW, MF_MENUBREAK, MF_HELP, MF_RADIOCHECK
  UINT fState = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE, MF_DEFAULT
  UINT wID = 0;
  HMENU hSubMenu = nullptr;
  uintptr_t dwItemData = 0;
  char* dwTypeData = nullptr;  // the text: a buffer of cch characters to read into, or the text to set
  UINT cch = 0;
};
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
// Repaints the window's menu bar after its items changed.
BOOL DrawMenuBar(HWND hwnd);

// Shows the menu for the owner and waits for the choice: with TPM_RETURNCMD answers the chosen id (0 when
// cancelled), otherwise posts WM_COMMAND with it to the owner and answers whether one was chosen. The owner gets
// WM_ENTERMENULOOP (TRUE), WM_INITMENUPOPUP, and WM_EXITMENULOOP when the loop ends (menuloop.cpp).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
// Opens the pop-up of the menu bar's item at position as a click on the bar does: WM_ENTERMENULOOP (FALSE),
// WM_INITMENU with the bar, WM_INITMENUPOPUP with the pop-up and the position, the loop, WM_EXITMENULOOP; a
// chosen command is posted to the window as WM_COMMAND. False when the window has no such pop-up.
// While it is open, Left and Right (past the ends of its submenus) and the mouse over another bar item go on to
// that item's pop-up. Opened by the keys, the pop-up's first item is highlighted.
BOOL TrackMenuBarItem(HWND hwnd, int position);
BOOL TrackMenuBarItemFrom(HWND hwnd, int position, bool byKeys);
// The bar taken by the keys, as F10 or Alt pressed and let go alone take it: Left and Right move the marked item,
// Down, Up and Enter open its pop-up, a mnemonic opens its item's, Escape, Alt, F10 or a press leave the bar.
BOOL TrackMenuBarKeys(HWND hwnd);
// The menu being tracked now, or null; a script or the display chooses an item of it or cancels it. While a menu
// is open, keys belong to it: Up and Down move the highlight, Enter chooses, Escape cancels, a character chooses
// the item whose mnemonic it is, Right opens the highlighted item's submenu beside it and Left (or Escape) closes
// it again, and a character that no item's text claims is asked of the owner with
// WM_MENUCHAR (character, MF_POPUP; the menu), whose answer ignores (beep), closes or executes an item.
HMENU GetTrackedMenu();
// The window that shows the tracked menu (class "#32768"), or null.
HWND GetTrackedMenuWindow();
bool ChooseTrackedMenuItem(UINT id);  // false when the item is not in the menu or is disabled
void CancelTrackedMenu();
// The item's rectangle on the screen: an item of the tracked menu, or an item of the window's menu bar.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect);

// What drawing gives the menu loop: the size of an item (owner-drawn items are asked of the owner with
// WM_MEASUREITEM), the painting of the menu window, and the bar item under a point of the window.
struct MenuDrawing {
  SIZE (*measureItem)(HWND owner, HMENU menu, int position) = nullptr;
  void (*paintMenuWindow)(HWND menuWindow, HDC dc) = nullptr;
  // The bar items' rectangles in window coordinates; false past the last item.
  bool (*barItemRect)(HWND hwnd, int position, RECT* rect) = nullptr;
};
void SetMenuDrawing(const MenuDrawing& drawing);
// The menu-bar item under a screen point, and the bar item whose mnemonic is the character; -1 for none.
int MenuBarItemAt(HWND hwnd, POINT screen);
int MenuBarItemOfMnemonic(HWND hwnd, char typed);
// The owner of a menu window, and its menu.
HWND GetMenuWindowOwner(HWND menuWindow);
HMENU GetMenuWindowMenu(HWND menuWindow);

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
