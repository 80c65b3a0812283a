// How menus look: the items of the menu bar laid out from the left (items marked MF_HELP from the right), the
// open pop-up's items measured and painted, and owner-drawn items measured and drawn by their owner.

#include <string>

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/menupaint.h"
#include "platform/gdi/text.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

// The room the system adds to an owner-drawn item's width: the icon column the owner draws its picture or check
// mark in, square to the item's height, which the owner's measure leaves out.
constexpr int kOwnerDrawnCheckRoom = 20;
constexpr int kArrowRoom = 12;  // the submenu arrow's column at the right of an item that opens a submenu
constexpr int kBarMargin = 6, kBarSpacing = 12, kItemHeight = 19, kSeparatorHeight = 8, kTextIndent = 20;

HGDIOBJ MenuFont() { return GetStockObject(DEFAULT_GUI_FONT); }
int Width(const RECT& r) { return r.right - r.left; }

// The item's type bits; a pop-up item's state holds its item count in its second byte, which is no type.
UINT ItemType(HMENU menu, int position) {
  MENUITEMINFOA info;
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfo(menu, UINT(position), TRUE, &info) ? info.fType : 0;
}

std::string ItemText(HMENU menu, int position) {
  char text[256] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

// The width of a text as a menu shows it: "&" marks the mnemonic and takes no room.
int MenupaintTextWidth(HDC dc, const std::string& text) {
  RECT measure{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &measure, DT_SINGLELINE | DT_CALCRECT);
  return Width(measure);
}

bool BarItemRect(HWND hwnd, int position, RECT* rect) {
  const HMENU bar = GetMenu(hwnd);
  const int count = GetMenuItemCount(bar);
  if (position < 0 || position >= count) return false;
  const RECT area = GetNonClientLayout(hwnd).menuBar;
  if (IsRectEmpty(&area)) return false;
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, MenuFont());
  int left = area.left + kBarMargin, right = area.right - 2;
  RECT found{};
  for (int i = 0; i < count; ++i) {
    const bool atRight = (ItemType(bar, i) & MF_HELP) != 0;
    const int width = MenupaintTextWidth(dc, ItemText(bar, i)) + kBarSpacing;
    if (!atRight) {
      if (i == position) found = RECT{left - kBarSpacing / 2, area.top, left + width - kBarSpacing / 2, area.bottom};
      left += width;
    }
  }
  for (int i = count - 1; i >= 0; --i) {
    if (!(ItemType(bar, i) & MF_HELP)) continue;
    const int width = MenupaintTextWidth(dc, ItemText(bar, i)) + kBarSpacing / 2;
    if (i == position) found = RECT{right - width, area.top, right, area.bottom};
    right -= width;
  }
  DeleteDC(dc);
  *rect = found;
  return !IsRectEmpty(&found);
}

SIZE MeasureItem(HWND owner, HMENU menu, int position) {
  MENUITEMINFOA info;
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
  GetMenuItemInfo(menu, UINT(position), TRUE, &info);
  if (info.fType & MF_OWNERDRAW) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_MENU;
    measure.itemID = info.wID;
    measure.itemData = info.dwItemData;
    SendMessage(owner, WM_MEASUREITEM, 0, LPARAM(reinterpret_cast<intptr_t>(&measure)));
    const int arrow = GetSubMenu(menu, position) ? kArrowRoom : 0;
    return SIZE{LONG(measure.itemWidth) + kOwnerDrawnCheckRoom + arrow, LONG(measure.itemHeight)};
  }
  if (info.fType & MF_SEPARATOR) return SIZE{40, kSeparatorHeight};
  const HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, MenuFont());
  const std::string text = ItemText(menu, position);
  const size_t tab = text.find('\t');
  int width = MenupaintTextWidth(dc, text.substr(0, tab));
  if (tab != std::string::npos) width += 16 + MenupaintTextWidth(dc, text.substr(tab + 1));
  DeleteDC(dc);
  if (GetSubMenu(menu, position)) width += kArrowRoom;
  return SIZE{width + 2 * kTextIndent, kItemHeight};
}

UINT OwnerDrawState(UINT state) {
  UINT result = 0;
  if (state & MF_HILITE) result |= ODS_SELECTED;
  if (state & MF_GRAYED) result |= ODS_GRAYED;
  if (state & MF_DISABLED) result |= ODS_DISABLED;
  if (state & MF_CHECKED) result |= ODS_CHECKED;
  return result;
}

void PaintTextItem(HDC dc, HMENU menu, int position, UINT state, RECT item) {
  if (GetMenuItemID(menu, position) == 0 && !GetSubMenu(menu, position)) {
    const int middle = (item.top + item.bottom) / 2;
    RECT line{item.left + 2, middle - 1, item.right - 2, middle};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    OffsetRect(&line, 0, 1);
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    return;
  }
  const bool selected = (state & MF_HILITE) != 0;
  if (selected) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor((state & MF_GRAYED) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  const std::string text = ItemText(menu, position);
  const size_t tab = text.find('\t');
  const int arrow = GetSubMenu(menu, position) ? kArrowRoom : 0;
  RECT label{item.left + kTextIndent, item.top, item.right - kTextIndent / 2 - arrow, item.bottom};
  DrawTextA(dc, text.c_str(), int(std::min(tab, text.size())), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (tab != std::string::npos)
    DrawTextA(dc, text.c_str() + tab + 1, -1, &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  if (state & MF_CHECKED) {
    RECT mark{item.left + 6, item.top + 6, item.left + 12, item.bottom - 6};
    FillRect(dc, &mark, GetSysColorBrush(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
}

// The arrow of an item that opens a submenu: a small triangle pointing right, at the item's right end, in the
// item's text colour.
void PaintSubmenuArrow(HDC dc, UINT state, const RECT& item) {
  const bool selected = (state & MF_HILITE) != 0;
  const int color = (state & MF_GRAYED) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  const int middle = (item.top + item.bottom) / 2, left = item.right - kArrowRoom + 2;
  for (int column = 0; column < 4; ++column) {
    const RECT line{left + column, middle - 3 + column, left + column + 1, middle + 4 - column};
    FillRect(dc, &line, GetSysColorBrush(color));
  }
}

void PaintMenuWindow(HWND menuWindow, HDC dc) {
  const HMENU menu = GetMenuWindowMenu(menuWindow);
  const HWND owner = GetMenuWindowOwner(menuWindow);
  RECT client{};
  GetClientRect(menuWindow, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  SelectObject(dc, MenuFont());
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    RECT item{};
    if (!GetMenuItemRect(owner, menu, UINT(i), &item)) continue;
    POINT corner{item.left, item.top};
    ScreenToClient(menuWindow, &corner);
    OffsetRect(&item, corner.x - item.left, corner.y - item.top);
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA;
    GetMenuItemInfo(menu, UINT(i), TRUE, &info);
    const bool opensSubmenu = GetSubMenu(menu, i) != nullptr;
    if (!(info.fType & MF_OWNERDRAW)) {
      PaintTextItem(dc, menu, i, info.fState, item);
      if (opensSubmenu) PaintSubmenuArrow(dc, info.fState, item);
      continue;
    }
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_MENU;
    draw.itemID = info.wID;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = OwnerDrawState(info.fState);
    draw.hwndItem = reinterpret_cast<HWND>(menu);
    draw.hDC = dc;
    draw.rcItem = item;
    draw.itemData = info.dwItemData;
    const int saved = SaveDC(dc);
    SendMessage(owner, WM_DRAWITEM, 0, LPARAM(reinterpret_cast<intptr_t>(&draw)));
    RestoreDC(dc, saved);
    if (opensSubmenu) PaintSubmenuArrow(dc, info.fState, item);
  }
}

struct MenupaintRegistration {
  MenupaintRegistration() { SetMenuDrawing(MenuDrawing{&MeasureItem, &PaintMenuWindow, &BarItemRect}); }
} menupaintRegistration;

}  // namespace

// The menu bar: every item at its place, a highlighted item (its pop-up is open) sunken.
void PaintMenuBarItems(HWND hwnd, HDC dc, const RECT& bar) {
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  const HMENU menu = GetMenu(hwnd);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  SelectObject(dc, MenuFont());
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i) {
    RECT item{};
    if (!BarItemRect(hwnd, i, &item)) continue;
    if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE) DrawEdge(dc, &item, BDR_SUNKENOUTER, BF_RECT);
    const std::string text = ItemText(menu, i);
    DrawTextA(dc, text.c_str(), int(text.size()), &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}
