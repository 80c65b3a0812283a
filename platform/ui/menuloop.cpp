// The modal loop of an open menu: the menu window that shows the pop-up, the keys and clicks that move its
// highlight, choose an item or cancel, the mnemonic search with WM_MENUCHAR for what no item's text claims, and
// the notifications of the owner around it. The menu window captures the mouse while it shows, so that a press
// anywhere else, on a window of ours or (on the screen) outside them, closes the menu.

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/input.h"
#include "platform/ui/inputimpl.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kMenuClass = "#32768";

// One open menu of a cascade: the bar's pop-up (or the tracked pop-up) first, then each submenu opened from an item
// of the level before it, shown beside that item.
struct MenuLevel {
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<RECT> items;  // screen rectangles of the menu's items
  int highlight = -1;
};

struct MenuLoop {
  HWND owner = nullptr;
  POINT origin{};
  std::vector<MenuLevel> levels;
  bool ended = false;
  UINT choice = 0;
  // A pop-up of the menu bar: the bar item it belongs to, and the bar item to go on with when Left, Right or the
  // mouse moved the loop to a neighbour (-1: none).
  HWND bar = nullptr;
  int barItem = -1;
  int nextBarItem = -1;
  bool nextByKeys = false;
  POINT lastMouse{};  // a mouse message at the same place (a window shown under a resting pointer) moves nothing
  MenuLevel& Top() { return levels.back(); }
};

MenuLoop* g_loop = nullptr;
MenuDrawing g_drawing;

bool IsSeparator(HMENU menu, int position) { return GetMenuItemID(menu, position) == 0 && !GetSubMenu(menu, position); }
bool IsDisabled(HMENU menu, int position) {
  return (GetMenuState(menu, UINT(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}
// The item's type bits; the state of a pop-up item holds its item count in its second byte, not its type.
UINT ItemType(HMENU menu, int position) {
  MENUITEMINFOA info;
  info.fMask = MIIM_FTYPE;
  return GetMenuItemInfo(menu, UINT(position), TRUE, &info) ? info.fType : 0;
}

// The mnemonic of an item's text: the character after the first single "&", lower case; 0 without one.
char MnemonicOf(HMENU menu, int position) {
  if (ItemType(menu, position) & MF_OWNERDRAW) return 0;
  char text[256] = {};
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  for (const char* p = text; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return char(std::tolower(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

SIZE MeasureItem(HWND owner, HMENU menu, int position) {
  if (g_drawing.measureItem) return g_drawing.measureItem(owner, menu, position);
  return IsSeparator(menu, position) ? SIZE{120, 8} : SIZE{120, 18};
}

void Highlight(MenuLoop& loop, MenuLevel& level, int position) {
  if (level.highlight == position) return;
  if (level.highlight >= 0) HiliteMenuItem(loop.owner, level.menu, UINT(level.highlight), MF_BYPOSITION | MF_UNHILITE);
  level.highlight = position;
  if (position >= 0) HiliteMenuItem(loop.owner, level.menu, UINT(position), MF_BYPOSITION | MF_HILITE);
  if (level.window) InvalidateRect(level.window, nullptr, TRUE);
}

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void EnsureMenuClass() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = &MenuWindowProc;
    wc.lpszClassName = kMenuClass;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

// Lays the level's items out below each other from the origin and shows them in a menu window of their own, which
// holds the mouse; a submenu that would run off the screen's right edge opens to the left of its item instead.
void ShowLevel(MenuLoop& loop, MenuLevel& level, POINT origin, int leftOfParent) {
  level.items.clear();
  int width = 0, height = 0;
  std::vector<SIZE> sizes;
  for (int i = 0, count = GetMenuItemCount(level.menu); i < count; ++i) {
    sizes.push_back(MeasureItem(loop.owner, level.menu, i));
    width = std::max(width, int(sizes.back().cx));
    height += sizes.back().cy;
  }
  if (leftOfParent >= 0 && origin.x + width + 2 > GetSystemMetrics(SM_CXSCREEN)) origin.x = leftOfParent - width - 2;
  int y = origin.y + 1;
  for (const SIZE& size : sizes) {
    level.items.push_back(RECT{origin.x + 1, y, origin.x + 1 + width, y + size.cy});
    y += size.cy;
  }
  EnsureMenuClass();
  level.window = CreateWindowEx(0, kMenuClass, "", WS_POPUP | WS_BORDER, origin.x, origin.y, width + 2, height + 2,
                                loop.owner, nullptr, nullptr, nullptr);
  ShowWindow(level.window, SW_SHOWNOACTIVATE);
  if (level.window) SetCapture(level.window);
}

void CloseLevelsAbove(MenuLoop& loop, size_t keep) {
  while (loop.levels.size() > keep) {
    MenuLevel& level = loop.Top();
    Highlight(loop, level, -1);
    if (level.window) DestroyWindow(level.window);
    loop.levels.pop_back();
  }
  if (!loop.levels.empty() && loop.Top().window) SetCapture(loop.Top().window);
}

int FirstItem(HMENU menu) {
  for (int i = 0, count = GetMenuItemCount(menu); i < count; ++i)
    if (!IsSeparator(menu, i)) return i;
  return -1;
}

// Opens the submenu of the top level's item beside it, its first item highlighted when the keys opened it.
void OpenSubmenu(MenuLoop& loop, int position, bool byKeys) {
  MenuLevel& parent = loop.Top();
  const HMENU popup = GetSubMenu(parent.menu, position);
  if (!popup) return;
  Highlight(loop, parent, position);
  SendMessage(loop.owner, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(popup)), MAKELPARAM(WORD(position), 0));
  const RECT item = loop.Top().items[size_t(position)];
  loop.levels.push_back(MenuLevel{popup, nullptr, {}, -1});
  ShowLevel(loop, loop.Top(), POINT{item.right, item.top - 1}, item.left);
  if (byKeys) Highlight(loop, loop.Top(), FirstItem(popup));
}

void End(MenuLoop& loop, UINT choice) {
  if (loop.ended) return;  // the first answer stands
  loop.choice = choice;
  loop.ended = true;
}

// Chooses the top level's item: a pop-up item opens its submenu beside it, a command ends the loop with it.
void Execute(MenuLoop& loop, int position, bool byKeys) {
  const HMENU menu = loop.Top().menu;
  if (position < 0 || position >= GetMenuItemCount(menu) || IsSeparator(menu, position)) return;
  if (IsDisabled(menu, position)) {
    MessageBeep(0);
    return;
  }
  if (GetSubMenu(menu, position)) return OpenSubmenu(loop, position, byKeys);
  End(loop, GetMenuItemID(menu, position));
}

void MoveHighlight(MenuLoop& loop, int step) {
  MenuLevel& level = loop.Top();
  const int count = GetMenuItemCount(level.menu);
  if (count <= 0) return;
  int position = level.highlight;
  for (int tries = 0; tries < count; ++tries) {
    position = position < 0 ? (step > 0 ? 0 : count - 1) : (position + step + count) % count;
    if (!IsSeparator(level.menu, position)) {
      Highlight(loop, level, position);
      return;
    }
  }
}

// Left and Right past the cascade's ends go on to the neighbouring pop-up of the menu bar.
void MoveToBarNeighbour(MenuLoop& loop, int step) {
  const int count = GetMenuItemCount(GetMenu(loop.bar));
  if (!loop.bar || count <= 1) return;
  for (int position = loop.barItem, tries = 0; tries < count; ++tries) {
    position = (position + step + count) % count;
    if (GetSubMenu(GetMenu(loop.bar), position)) {
      loop.nextBarItem = position;
      loop.nextByKeys = true;
      return End(loop, 0);
    }
  }
}

void OnMenuCharacter(MenuLoop& loop, char typed) {
  MenuLevel& level = loop.Top();
  const char ch = char(std::tolower(static_cast<unsigned char>(typed)));
  std::vector<int> matches;
  for (int i = 0, count = GetMenuItemCount(level.menu); i < count; ++i)
    if (MnemonicOf(level.menu, i) == ch) matches.push_back(i);
  if (matches.size() == 1) return Execute(loop, matches.front(), true);
  if (matches.size() > 1) {
    const auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > level.highlight; });
    return Highlight(loop, level, next == matches.end() ? matches.front() : *next);
  }
  const LRESULT answer = SendMessage(loop.owner, WM_MENUCHAR, MAKEWPARAM(WORD(static_cast<unsigned char>(typed)), WORD(MF_POPUP)),
                                     LPARAM(reinterpret_cast<intptr_t>(level.menu)));
  const int position = LOWORD(DWORD(answer));
  switch (HIWORD(DWORD(answer))) {
    case MNC_EXECUTE:
      return Execute(loop, position, true);
    case MNC_CLOSE:
      return End(loop, 0);
    case MNC_SELECT:
      return Highlight(loop, level, position);
    default:
      MessageBeep(0);
  }
}

void OnMenuKey(MenuLoop& loop, WPARAM key) {
  MenuLevel& level = loop.Top();
  const bool submenuHighlighted = level.highlight >= 0 && GetSubMenu(level.menu, level.highlight);
  switch (key) {
    case VK_ESCAPE:
      return loop.levels.size() > 1 ? CloseLevelsAbove(loop, loop.levels.size() - 1) : End(loop, 0);
    case VK_UP:
      return MoveHighlight(loop, -1);
    case VK_DOWN:
      return MoveHighlight(loop, 1);
    case VK_RETURN:
      return Execute(loop, level.highlight, true);
    case VK_RIGHT:
      if (submenuHighlighted && !IsDisabled(level.menu, level.highlight)) return OpenSubmenu(loop, level.highlight, true);
      return MoveToBarNeighbour(loop, 1);
    case VK_LEFT:
      if (loop.levels.size() > 1) return CloseLevelsAbove(loop, loop.levels.size() - 1);
      return MoveToBarNeighbour(loop, -1);
    case VK_MENU:
    case VK_F10:
      return End(loop, 0);
    default:
      return;
  }
}

// The level and the item under a screen point; false when the point lies on no menu window.
bool LevelItemAt(const MenuLoop& loop, POINT screen, size_t* level, int* item) {
  for (size_t l = loop.levels.size(); l-- > 0;) {
    RECT frame{};
    if (!loop.levels[l].window || !GetWindowRect(loop.levels[l].window, &frame) || !PtInRect(&frame, screen)) continue;
    *level = l;
    *item = -1;
    for (size_t i = 0; i < loop.levels[l].items.size(); ++i)
      if (PtInRect(&loop.levels[l].items[i], screen)) *item = int(i);
    return true;
  }
  return false;
}

// Whether a mouse message falls on one of the menu windows; the top level's window holds the mouse and gets every
// press, in its client coordinates.
bool IsOnMenuWindow(const MenuLoop& loop, const MSG& msg) {
  if (loop.levels.empty() || msg.hwnd != loop.levels.back().window) return false;
  POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &point);
  size_t level = 0;
  int item = -1;
  return LevelItemAt(loop, point, &level, &item);
}

// Keys and clicks belong to the menu while it is open; answers whether the message was the menu's.
bool TakeInput(MenuLoop& loop, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      OnMenuKey(loop, msg.wParam);
      TranslateMessage(&msg);
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (msg.wParam > ' ') OnMenuCharacter(loop, char(msg.wParam));
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      if (IsOnMenuWindow(loop, msg)) return false;
      End(loop, 0);  // a press outside the menu closes it
      return true;
    default:
      return false;
  }
}

// The mouse over an item highlights it and opens its submenu (closing a deeper one of another item); over another
// item of the menu bar it moves the loop to that item's pop-up.
void OnMouseOver(MenuLoop& loop, POINT screen) {
  if (screen.x == loop.lastMouse.x && screen.y == loop.lastMouse.y) return;
  loop.lastMouse = screen;
  size_t level = 0;
  int item = -1;
  if (!LevelItemAt(loop, screen, &level, &item)) {
    const int barItem = loop.bar ? MenuBarItemAt(loop.bar, screen) : -1;
    if (barItem >= 0 && barItem != loop.barItem && GetSubMenu(GetMenu(loop.bar), barItem)) {
      loop.nextBarItem = barItem;
      End(loop, 0);
    }
    return;
  }
  const bool opensOpenSubmenu = level + 1 < loop.levels.size() && item >= 0 &&
                                GetSubMenu(loop.levels[level].menu, item) == loop.levels[level + 1].menu;
  if (opensOpenSubmenu) return;
  if (item < 0 && level + 1 < loop.levels.size()) return;  // on a border, the open submenu stays
  CloseLevelsAbove(loop, level + 1);
  Highlight(loop, loop.Top(), item);
  if (item >= 0 && GetSubMenu(loop.Top().menu, item) && !IsDisabled(loop.Top().menu, item))
    OpenSubmenu(loop, item, false);
}

MenuLevel* LevelOfWindow(HWND hwnd) {
  if (!g_loop) return nullptr;
  for (MenuLevel& level : g_loop->levels)
    if (level.window == hwnd) return &level;
  return nullptr;
}

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!LevelOfWindow(hwnd)) return DefWindowProc(hwnd, message, wParam, lParam);
  MenuLoop& loop = *g_loop;
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(hwnd, &paint);
      if (dc && g_drawing.paintMenuWindow) g_drawing.paintMenuWindow(hwnd, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
      ClientToScreen(hwnd, &point);
      OnMouseOver(loop, point);
      return 0;
    case WM_LBUTTONUP: {
      ClientToScreen(hwnd, &point);
      size_t level = 0;
      int item = -1;
      if (!LevelItemAt(loop, point, &level, &item) || item < 0) return 0;
      const bool open = level + 1 < loop.levels.size() &&
                        GetSubMenu(loop.levels[level].menu, item) == loop.levels[level + 1].menu;
      if (open) return 0;  // a click on the item whose submenu shows leaves it showing
      CloseLevelsAbove(loop, level + 1);
      Execute(loop, item, false);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs the loop until a choice, a cancel or the end of the program; answers the chosen id (0: none).
UINT RunLoop(MenuLoop& loop, HMENU menu, bool byKeys) {
  MenuLoop* outer = g_loop;
  g_loop = &loop;
  GetCursorPos(&loop.lastMouse);
  loop.levels.push_back(MenuLevel{menu, nullptr, {}, -1});
  ShowLevel(loop, loop.Top(), loop.origin, -1);
  if (byKeys) Highlight(loop, loop.Top(), FirstItem(menu));
  MSG msg;
  while (!loop.ended) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if (TakeInput(loop, msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  CloseLevelsAbove(loop, 0);
  // The press that opened the menu was the menu's: a press right after it closed opens it again rather than
  // counting as the second half of a double click (which the menu bar does not answer).
  ui::ForgetLastClick();
  g_loop = outer;
  return loop.ended ? loop.choice : 0;
}

bool BarItemRect(HWND hwnd, int position, RECT* rect) {
  if (!g_drawing.barItemRect || !g_drawing.barItemRect(hwnd, position, rect)) return false;
  RECT frame{};
  GetWindowRect(hwnd, &frame);
  OffsetRect(rect, frame.left, frame.top);
  return true;
}

// The bar item to open after a pop-up closed without a choice, and whether the keys moved there.
struct NextBarItem {
  int position = -1;
  bool byKeys = false;
};

// One pop-up of the bar, opened below its item; answers the chosen id, and in next the bar item to go on with.
UINT TrackBarPopup(HWND hwnd, int position, bool byKeys, NextBarItem* next) {
  const HMENU bar = GetMenu(hwnd);
  const HMENU popup = GetSubMenu(bar, position);
  HiliteMenuItem(hwnd, bar, UINT(position), MF_BYPOSITION | MF_HILITE);
  DrawMenuBar(hwnd);
  const bool systemMenu = IsMdiChildSystemMenu(popup);
  SendMessage(hwnd, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(popup)),
              MAKELPARAM(WORD(position), WORD(systemMenu ? 1 : 0)));
  MenuLoop loop;
  loop.owner = hwnd;
  loop.bar = hwnd;
  loop.barItem = position;
  RECT item{};
  // The bar may have changed while the pop-up was prepared; the item is found again by its pop-up.
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
    if (GetSubMenu(bar, i) == popup && BarItemRect(hwnd, i, &item)) {
      loop.barItem = i;
      break;
    }
  loop.origin = POINT{item.left, item.bottom};
  const UINT choice = RunLoop(loop, popup, byKeys);
  *next = NextBarItem{loop.nextBarItem, loop.nextByKeys};
  if (IsWindow(hwnd)) {
    for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
      HiliteMenuItem(hwnd, bar, UINT(i), MF_BYPOSITION | MF_UNHILITE);
    DrawMenuBar(hwnd);
  }
  if (choice && IsWindow(hwnd)) {
    const UINT message = systemMenu ? WM_SYSCOMMAND : WM_COMMAND;
    PostMessage(systemMenu ? GetMdiActiveChildOfFrame(hwnd) : hwnd, message,
                systemMenu ? WPARAM(choice) : MAKEWPARAM(WORD(choice), 0), 0);
  }
  return choice;
}

}  // namespace

void SetMenuDrawing(const MenuDrawing& drawing) { g_drawing = drawing; }

HMENU GetTrackedMenu() { return g_loop && !g_loop->levels.empty() ? g_loop->levels.back().menu : nullptr; }
HWND GetTrackedMenuWindow() { return g_loop && !g_loop->levels.empty() ? g_loop->levels.back().window : nullptr; }
HWND GetMenuWindowOwner(HWND menuWindow) { return LevelOfWindow(menuWindow) ? g_loop->owner : nullptr; }
HMENU GetMenuWindowMenu(HWND menuWindow) {
  const MenuLevel* level = LevelOfWindow(menuWindow);
  return level ? level->menu : nullptr;
}

bool ChooseTrackedMenuItem(UINT id) {
  const HMENU menu = GetTrackedMenu();
  if (!menu || id == 0) return false;
  const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
  if (state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED))) return false;
  End(*g_loop, id);
  PostMessage(nullptr, WM_NULL, 0, 0);  // wakes the menu's loop
  return true;
}

void CancelTrackedMenu() {
  if (!g_loop) return;
  End(*g_loop, 0);
  PostMessage(nullptr, WM_NULL, 0, 0);
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rect) {
  if (!rect) return FALSE;
  if (g_loop)
    for (const MenuLevel& level : g_loop->levels)
      if (menu == level.menu && position < level.items.size()) {
        *rect = level.items[position];
        return TRUE;
      }
  return menu && menu == GetMenu(hwnd) && BarItemRect(hwnd, int(position), rect);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!IsMenu(menu) || g_loop) return FALSE;
  const bool notify = !(flags & TPM_NONOTIFY) && owner;
  if (notify) {
    SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
    SendMessage(owner, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(menu)), 0);
  }
  MenuLoop loop;
  loop.owner = owner;
  loop.origin = POINT{x, y};
  const UINT choice = RunLoop(loop, menu, false);
  if (notify && IsWindow(owner)) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD) return BOOL(choice);
  if (choice && owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(WORD(choice), 0), 0);
  return choice != 0;
}

BOOL TrackMenuBarItem(HWND hwnd, int position) { return TrackMenuBarItemFrom(hwnd, position, false); }

BOOL TrackMenuBarItemFrom(HWND hwnd, int position, bool byKeys) {
  const HMENU bar = GetMenu(hwnd);
  if (!bar || g_loop || position < 0 || position >= GetMenuItemCount(bar)) return FALSE;
  if (!GetSubMenu(bar, position)) {  // a command on the bar itself (the buttons of a maximised child window)
    const UINT id = GetMenuItemID(bar, position);
    if (id && !IsDisabled(bar, position)) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
    return id != 0;
  }
  SendMessage(hwnd, WM_ENTERMENULOOP, FALSE, 0);
  SendMessage(hwnd, WM_INITMENU, WPARAM(reinterpret_cast<uintptr_t>(bar)), 0);
  // Left, Right or the mouse over another bar item close this pop-up and open that one, in the same menu loop.
  for (NextBarItem next{position, byKeys}; next.position >= 0 && IsWindow(hwnd);)
    if (TrackBarPopup(hwnd, next.position, next.byKeys, &next)) break;
  if (!IsWindow(hwnd)) return FALSE;
  SendMessage(hwnd, WM_EXITMENULOOP, FALSE, 0);
  return TRUE;
}

// The bar taken by the keys (F10, or Alt pressed and let go alone): its first item is marked; Left and Right move
// the mark, Down, Up and Enter open the marked item's pop-up, a mnemonic opens its item's, and Escape, Alt, F10 or
// a press of the mouse leave the bar.
BOOL TrackMenuBarKeys(HWND hwnd) {
  const HMENU bar = GetMenu(hwnd);
  const int count = GetMenuItemCount(bar);
  if (!bar || g_loop || count <= 0) return FALSE;
  // The first item is the first of the bar's own, after the system menu a maximised child window lends it.
  const int first = count > 1 && IsMdiChildSystemMenu(GetSubMenu(bar, 0)) ? 1 : 0;
  int marked = first;
  const auto mark = [&](int position) {
    HiliteMenuItem(hwnd, bar, UINT(marked), MF_BYPOSITION | MF_UNHILITE);
    marked = position;
    if (position >= 0) HiliteMenuItem(hwnd, bar, UINT(position), MF_BYPOSITION | MF_HILITE);
    DrawMenuBar(hwnd);
  };
  mark(first);
  int open = -1;
  MSG msg;
  for (bool leave = false; !leave && open < 0;) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(int(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      TranslateMessage(&msg);
      if (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT) mark((marked + (msg.wParam == VK_LEFT ? count - 1 : 1)) % count);
      if (msg.wParam == VK_DOWN || msg.wParam == VK_UP || msg.wParam == VK_RETURN) open = marked;
      leave = msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU || msg.wParam == VK_F10;
      continue;
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
      open = MenuBarItemOfMnemonic(hwnd, char(msg.wParam));
      if (open < 0) MessageBeep(0);
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) continue;
    leave = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (IsWindow(hwnd)) mark(-1);
  return open >= 0 && IsWindow(hwnd) ? TrackMenuBarItemFrom(hwnd, open, true) : TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  const RECT none{};
  return RedrawWindow(hwnd, &none, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// The menu bar answers a click on it and Alt with the mnemonic of one of its items.
int MenuBarItemAt(HWND hwnd, POINT screen) {
  for (int i = 0, count = GetMenuItemCount(GetMenu(hwnd)); i < count; ++i) {
    RECT item{};
    if (BarItemRect(hwnd, i, &item) && PtInRect(&item, screen)) return i;
  }
  return -1;
}

int MenuBarItemOfMnemonic(HWND hwnd, char typed) {
  const HMENU bar = GetMenu(hwnd);
  const char ch = char(std::tolower(static_cast<unsigned char>(typed)));
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
    if (MnemonicOf(bar, i) == ch) return i;
  return -1;
}
