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

struct MenuLoop {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  POINT origin{};
  std::vector<RECT> items;  // screen rectangles of the menu's items
  int highlight = -1;
  bool ended = false;
  UINT choice = 0;
};

MenuLoop* g_loop = nullptr;
MenuDrawing g_drawing;

bool IsSeparator(HMENU menu, int position) { return GetMenuItemID(menu, position) == 0 && !GetSubMenu(menu, position); }
bool IsDisabled(HMENU menu, int position) {
  return (GetMenuState(menu, UINT(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
}

// The mnemonic of an item's text: the character after the first single "&", lower case; 0 without one.
char MnemonicOf(HMENU menu, int position) {
  if (GetMenuState(menu, UINT(position), MF_BYPOSITION) & MF_OWNERDRAW) return 0;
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

void Highlight(MenuLoop& loop, int position) {
  if (loop.highlight == position) return;
  if (loop.highlight >= 0) HiliteMenuItem(loop.owner, loop.menu, UINT(loop.highlight), MF_BYPOSITION | MF_UNHILITE);
  loop.highlight = position;
  if (position >= 0) HiliteMenuItem(loop.owner, loop.menu, UINT(position), MF_BYPOSITION | MF_HILITE);
  if (loop.window) InvalidateRect(loop.window, nullptr, TRUE);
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

// Lays the items out below each other from the origin and shows them in a new menu window.
void ShowMenuWindow(MenuLoop& loop) {
  if (loop.window) DestroyWindow(loop.window);
  loop.items.clear();
  int width = 0, y = loop.origin.y + 1;
  for (int i = 0, count = GetMenuItemCount(loop.menu); i < count; ++i) {
    const SIZE size = MeasureItem(loop.owner, loop.menu, i);
    loop.items.push_back(RECT{loop.origin.x + 1, y, 0, y + size.cy});
    width = std::max(width, int(size.cx));
    y += size.cy;
  }
  for (RECT& item : loop.items) item.right = item.left + width;
  EnsureMenuClass();
  loop.window = CreateWindowEx(0, kMenuClass, "", WS_POPUP | WS_BORDER, loop.origin.x, loop.origin.y, width + 2,
                               y + 1 - loop.origin.y, loop.owner, nullptr, nullptr, nullptr);
  ShowWindow(loop.window, SW_SHOWNOACTIVATE);
  if (loop.window) SetCapture(loop.window);
}

int ItemAt(const MenuLoop& loop, POINT screen) {
  for (size_t i = 0; i < loop.items.size(); ++i)
    if (PtInRect(&loop.items[i], screen)) return int(i);
  return -1;
}

void End(MenuLoop& loop, UINT choice) {
  if (loop.ended) return;  // the first answer stands
  loop.choice = choice;
  loop.ended = true;
}

// Chooses the item: a pop-up item opens its menu in place of this one, a command ends the loop with it.
void Execute(MenuLoop& loop, int position) {
  if (position < 0 || position >= GetMenuItemCount(loop.menu) || IsSeparator(loop.menu, position)) return;
  if (IsDisabled(loop.menu, position)) {
    MessageBeep(0);
    return;
  }
  if (const HMENU popup = GetSubMenu(loop.menu, position)) {
    Highlight(loop, -1);
    SendMessage(loop.owner, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(popup)), MAKELPARAM(WORD(position), 0));
    const RECT& item = loop.items[size_t(position)];
    loop.menu = popup;
    loop.origin = POINT{item.right, item.top};
    loop.highlight = -1;
    ShowMenuWindow(loop);
    return;
  }
  End(loop, GetMenuItemID(loop.menu, position));
}

void MoveHighlight(MenuLoop& loop, int step) {
  const int count = GetMenuItemCount(loop.menu);
  if (count <= 0) return;
  int position = loop.highlight;
  for (int tries = 0; tries < count; ++tries) {
    position = position < 0 ? (step > 0 ? 0 : count - 1) : (position + step + count) % count;
    if (!IsSeparator(loop.menu, position)) {
      Highlight(loop, position);
      return;
    }
  }
}

void OnMenuCharacter(MenuLoop& loop, char typed) {
  const char ch = char(std::tolower(static_cast<unsigned char>(typed)));
  std::vector<int> matches;
  for (int i = 0, count = GetMenuItemCount(loop.menu); i < count; ++i)
    if (MnemonicOf(loop.menu, i) == ch) matches.push_back(i);
  if (matches.size() == 1) return Execute(loop, matches.front());
  if (matches.size() > 1) {
    const auto next = std::find_if(matches.begin(), matches.end(), [&](int i) { return i > loop.highlight; });
    return Highlight(loop, next == matches.end() ? matches.front() : *next);
  }
  const LRESULT answer = SendMessage(loop.owner, WM_MENUCHAR, MAKEWPARAM(WORD(static_cast<unsigned char>(typed)), WORD(MF_POPUP)),
                                     LPARAM(reinterpret_cast<intptr_t>(loop.menu)));
  const int position = LOWORD(DWORD(answer));
  switch (HIWORD(DWORD(answer))) {
    case MNC_EXECUTE:
      return Execute(loop, position);
    case MNC_CLOSE:
      return End(loop, 0);
    case MNC_SELECT:
      return Highlight(loop, position);
    default:
      MessageBeep(0);
  }
}

// Whether a mouse message falls on the menu window; the capture brings it presses anywhere, in its client
// coordinates.
bool IsOnMenuWindow(const MenuLoop& loop, const MSG& msg) {
  if (!loop.window || msg.hwnd != loop.window) return false;
  RECT client;
  GetClientRect(loop.window, &client);
  const POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  return PtInRect(&client, point) != FALSE;
}

// Keys and clicks belong to the menu while it is open; answers whether the message was the menu's.
bool TakeInput(MenuLoop& loop, const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (msg.wParam == VK_ESCAPE) End(loop, 0);
      if (msg.wParam == VK_UP) MoveHighlight(loop, -1);
      if (msg.wParam == VK_DOWN) MoveHighlight(loop, 1);
      if (msg.wParam == VK_RETURN) Execute(loop, loop.highlight);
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

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MenuLoop* loop = g_loop && g_loop->window == hwnd ? g_loop : nullptr;
  if (!loop) return DefWindowProc(hwnd, message, wParam, lParam);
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
      Highlight(*loop, ItemAt(*loop, point));
      return 0;
    case WM_LBUTTONUP:
      ClientToScreen(hwnd, &point);
      Execute(*loop, ItemAt(*loop, point));
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Runs the loop until a choice, a cancel or the end of the program; answers the chosen id (0: none).
UINT RunLoop(MenuLoop& loop) {
  MenuLoop* outer = g_loop;
  g_loop = &loop;
  ShowMenuWindow(loop);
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
  Highlight(loop, -1);
  if (loop.window) DestroyWindow(loop.window);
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

}  // namespace

void SetMenuDrawing(const MenuDrawing& drawing) { g_drawing = drawing; }

HMENU GetTrackedMenu() { return g_loop ? g_loop->menu : nullptr; }
HWND GetTrackedMenuWindow() { return g_loop ? g_loop->window : nullptr; }
HWND GetMenuWindowOwner(HWND menuWindow) { return g_loop && g_loop->window == menuWindow ? g_loop->owner : nullptr; }
HMENU GetMenuWindowMenu(HWND menuWindow) { return g_loop && g_loop->window == menuWindow ? g_loop->menu : nullptr; }

bool ChooseTrackedMenuItem(UINT id) {
  if (!g_loop || id == 0) return false;
  const UINT state = GetMenuState(g_loop->menu, id, MF_BYCOMMAND);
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
  if (g_loop && menu == g_loop->menu && position < g_loop->items.size()) {
    *rect = g_loop->items[position];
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
  loop.menu = menu;
  loop.owner = owner;
  loop.origin = POINT{x, y};
  const UINT choice = RunLoop(loop);
  if (notify && IsWindow(owner)) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  if (flags & TPM_RETURNCMD) return BOOL(choice);
  if (choice && owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(WORD(choice), 0), 0);
  return choice != 0;
}

BOOL TrackMenuBarItem(HWND hwnd, int position) {
  const HMENU bar = GetMenu(hwnd);
  if (!bar || g_loop || position < 0 || position >= GetMenuItemCount(bar)) return FALSE;
  const HMENU popup = GetSubMenu(bar, position);
  if (!popup) {  // a command on the bar itself (the buttons of a maximised child window)
    const UINT id = GetMenuItemID(bar, position);
    if (id && !IsDisabled(bar, position)) PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
    return id != 0;
  }
  SendMessage(hwnd, WM_ENTERMENULOOP, FALSE, 0);
  SendMessage(hwnd, WM_INITMENU, WPARAM(reinterpret_cast<uintptr_t>(bar)), 0);
  HiliteMenuItem(hwnd, bar, UINT(position), MF_BYPOSITION | MF_HILITE);
  DrawMenuBar(hwnd);
  const bool systemMenu = IsMdiChildSystemMenu(popup);
  SendMessage(hwnd, WM_INITMENUPOPUP, WPARAM(reinterpret_cast<uintptr_t>(popup)),
              MAKELPARAM(WORD(position), WORD(systemMenu ? 1 : 0)));
  MenuLoop loop;
  loop.menu = popup;
  loop.owner = hwnd;
  RECT item{};
  // The bar may have changed while the pop-up was prepared; the item is found again by its pop-up.
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
    if (GetSubMenu(bar, i) == popup && BarItemRect(hwnd, i, &item)) break;
  loop.origin = POINT{item.left, item.bottom};
  const UINT choice = RunLoop(loop);
  if (!IsWindow(hwnd)) return FALSE;
  for (int i = 0, count = GetMenuItemCount(bar); i < count; ++i)
    HiliteMenuItem(hwnd, bar, UINT(i), MF_BYPOSITION | MF_UNHILITE);
  SendMessage(hwnd, WM_EXITMENULOOP, FALSE, 0);
  DrawMenuBar(hwnd);
  if (choice) {
    const UINT message = systemMenu ? WM_SYSCOMMAND : WM_COMMAND;
    PostMessage(systemMenu ? GetMdiActiveChildOfFrame(hwnd) : hwnd, message,
                systemMenu ? WPARAM(choice) : MAKEWPARAM(WORD(choice), 0), 0);
  }
  return TRUE;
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
