// The multiple-document client window: its children, the active one, maximising, cascading, tiling and the list
// of children in the window menu.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/input.h"
#include "platform/ui/mdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/message.h"
#include "platform/ui/rect.h"
#include "platform/ui/showstate.h"
#include "platform/ui/window.h"
#include "platform/ui/windowimpl.h"

namespace {

// A child tells its client that it is going (internal to the client class).
constexpr UINT kChildGone = 0x0235;
// A child asks its client to minimise it (internal to the client class).
constexpr UINT kMinimizeChild = 0x0236;
// Used twice: Cascade sets neighbouring children this many pixels apart, and CreateChild uses it
// for children with a default position.
constexpr int kCascadeStep = 22;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Kept with the client window from WM_NCCREATE on. The front of children is the active child, so
// changing the active child means reordering that vector.
struct MdiClientState : CWindowState {
  HMENU windowMenu = nullptr;
  UINT firstChildId = 0xFF00;
  std::vector<HWND> children;  // activation order: the active child first
  // The mode of the whole client, apart from the WS_MAXIMIZE bit of a single child: it stays set
  // while the maximised state passes from one child to the next.
  bool maximized = false;
  HMENU systemMenu = nullptr;  // lent to the frame's menu bar while a child is maximised
  // Holds an entry for a minimised child too. RestoreChild takes the entry out again, and
  // ForgetChild drops it when the child goes.
  std::vector<std::pair<HWND, RECT>> restored;  // rectangles of maximised children before maximising
  // Counts successful creations and does not go down when a child closes, so default positions
  // keep stepping on.
  int created = 0;
  ~MdiClientState() override {
    if (systemMenu) DestroyMenu(systemMenu);
  }
};

// The system menus of all clients together, so that IsMdiChildSystemMenu can recognise one from
// its handle alone.
std::vector<HMENU>& SystemMenus() {
  static std::vector<HMENU> menus;
  return menus;
}

MdiClientState* MdiclientStateOf(HWND client) { return ui::GetState<MdiClientState>(client); }
HWND ActiveOf(const MdiClientState& state) { return state.children.empty() ? nullptr : state.children.front(); }
HWND FrameOf(HWND client) { return GetParent(client); }

HMENU MakeSystemMenu() {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Återställ");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimera");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximera");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Stäng\tCtrl+F4");
  AppendMenu(menu, MF_STRING, SC_NEXTWINDOW, "Näs&ta\tCtrl+F6");
  SystemMenus().push_back(menu);
  return menu;
}

// Whether the menu is lent is read off the bar itself and not kept in a flag, so the answer still
// fits after the frame has been given another bar.
bool BarHasSystemMenu(HMENU bar, const MdiClientState& state) {
  return state.systemMenu && GetMenuItemCount(bar) > 0 && GetSubMenu(bar, 0) == state.systemMenu;
}

// The maximised child's system menu at the bar's left and its three buttons at the right.
void LendMenuBar(HWND client, MdiClientState& state, bool lend) {
  const HMENU bar = GetMenu(FrameOf(client));
  // Returns when the bar is already as wanted. MaximizeChild can therefore call this on every
  // resize without adding the items twice.
  if (!bar || BarHasSystemMenu(bar, state) == lend) return;
  if (lend) {
    if (!state.systemMenu) state.systemMenu = MakeSystemMenu();
    InsertMenu(bar, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(state.systemMenu), "-");
    // The three buttons carry SC_ command ids. They reach the frame as WM_COMMAND, and
    // DefFrameProc passes them to the active child as WM_SYSCOMMAND.
    AppendMenu(bar, MF_STRING | MF_HELP, SC_MINIMIZE, "_");
    AppendMenu(bar, MF_STRING | MF_HELP, SC_RESTORE, "[]");
    AppendMenu(bar, MF_STRING | MF_HELP, SC_CLOSE, "X");
  } else {
    // RemoveMenu takes the popup off the bar without destroying it, so the same system menu can be
    // lent again later.
    RemoveMenu(bar, 0, MF_BYPOSITION);
    // Takes the last item three times, counting anew each time. This relies on the lent buttons
    // still being the last items of the bar.
    for (int i = 0; i < 3; ++i) RemoveMenu(bar, UINT(GetMenuItemCount(bar) - 1), MF_BYPOSITION);
  }
  DrawMenuBar(FrameOf(client));
}

// The client rectangle grown by the child's frame, so that only the child's client area shows.
RECT MaximizedRect(HWND client, HWND child) {
  RECT area{};
  GetClientRect(client, &area);
  const ui::Window* window = ui::Find(child);
  if (!window) return area;
  // The scroll bar styles are masked out, so a child's scroll bars stay inside the visible area.
  // With insets of 4 at the sides and bottom and 26 at the top, an 800 by 600 client gives (-4,
  // -26, 804, 604).
  const RECT insets = ui::NonClientInsets(window->style & ~(WS_VSCROLL | WS_HSCROLL), window->exStyle);
  return RECT{area.left - insets.left, area.top - insets.top, area.right + insets.right, area.bottom + insets.bottom};
}

// Changes the style word and leaves moving the window to the caller. The bit may be a mask of
// several, as RestoreChild passes it.
void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  SetWindowLong(hwnd, GWL_STYLE, LONG(on ? style | bit : style & ~bit));
}

// Declared ahead because MaximizeChild calls it. The default for icons stands here and may not be
// repeated at the definition.
void RestoreChild(HWND client, MdiClientState& state, HWND child, bool icons = false);

// The child's rectangle in the client, which restoring gives back after maximising or minimising.
void RememberRestoredRect(HWND client, MdiClientState& state, HWND child) {
  // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
  // client coordinates, so the corner is converted before it is stored.
  RECT rect{};
  GetWindowRect(child, &rect);
  POINT corner{rect.left, rect.top};
  ScreenToClient(client, &corner);
  // Adds without looking for an older entry. Both callers first bring the child back to its normal
  // rectangle, which removes the entry it had.
  state.restored.emplace_back(child, RECT{corner.x, corner.y, corner.x + Width(rect), corner.y + Height(rect)});
}

// May be called again for a child that is already maximised: the remembered rectangle is left
// alone and the child is just fitted to the client's present size. WM_SIZE and Activate rely on
// this.
void MaximizeChild(HWND client, MdiClientState& state, HWND child) {
  if (!child) return;
  // A minimised child is restored first; otherwise the rectangle remembered below would be that of
  // its icon.
  if (GetWindowLong(child, GWL_STYLE) & WS_MINIMIZE) RestoreChild(client, state, child, true);
  if (!(GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE)) {
    RememberRestoredRect(client, state, child);
    SetStyleBit(child, WS_MAXIMIZE, true);
  }
  const RECT full = MaximizedRect(client, child);
  MoveWindow(child, full.left, full.top, Width(full), Height(full), TRUE);
  state.maximized = true;
  LendMenuBar(client, state, true);
}

// A maximised child, or with icons as well a minimised one, goes back to the rectangle it had before.
void RestoreChild(HWND client, MdiClientState& state, HWND child, bool icons) {
  // Without icons a minimised child is left as it is, which lets Activate and MinimizeChild call
  // this without bringing an icon back.
  const DWORD states = icons ? WS_MAXIMIZE | WS_MINIMIZE : WS_MAXIMIZE;
  if (!child || !(GetWindowLong(child, GWL_STYLE) & states)) return;
  // Neither state.maximized nor the menu bar is touched here: the caller knows whether the
  // maximised mode ends or passes to another child.
  SetStyleBit(child, states, false);
  auto it = std::find_if(state.restored.begin(), state.restored.end(), [&](const auto& e) { return e.first == child; });
  if (it != state.restored.end()) {
    // Copied out because the erase on the next line invalidates the iterator.
    const RECT rect = it->second;
    state.restored.erase(it);
    MoveWindow(child, rect.left, rect.top, Width(rect), Height(rect), TRUE);
  }
  (void)client;
}

void Activate(HWND client, MdiClientState& state, HWND child);
void RefreshWindowMenu(MdiClientState& state);

// Where the n-th minimised child lies: a caption as wide as kIconWidth in a row along the client's bottom edge.
constexpr int kIconWidth = 160;

// The place follows from how many other children are minimised, filling rows from the bottom up.
// In a client 500 wide three icons fit a row, so with four others minimised the child gets x = 160
// in the second row from the bottom.
RECT IconRect(HWND client, const MdiClientState& state, HWND child) {
  RECT area{};
  GetClientRect(client, &area);
  int slot = 0;
  for (HWND other : state.children)
    if (other != child && (GetWindowLong(other, GWL_STYLE) & WS_MINIMIZE)) ++slot;
  const ui::Window* window = ui::Find(child);
  const RECT insets = window ? ui::NonClientInsets(window->style & ~(WS_VSCROLL | WS_HSCROLL), window->exStyle) : RECT{};
  // Only the frame's top and bottom insets, so no client area is left in the icon's height.
  const int height = insets.top + insets.bottom;
  // At least one per row, as a client narrower than an icon would otherwise lead to a division by
  // zero below.
  const int perRow = std::max(1, Width(area) / kIconWidth);
  const int x = (slot % perRow) * kIconWidth, y = area.bottom - height * (1 + slot / perRow);
  return RECT{x, y, x + kIconWidth, y + height};
}

// A minimised child shrinks to its caption at the client's bottom edge and keeps the rectangle that restoring gives
// back; when it was active, the next child that is not minimised takes its place, maximised if it was.
void MinimizeChild(HWND client, MdiClientState& state, HWND child) {
  // A child that is already minimised is left alone, so that its icon's rectangle does not get
  // remembered as the one to restore.
  if (!child || (GetWindowLong(child, GWL_STYLE) & WS_MINIMIZE)) return;
  const bool wasActive = child == ActiveOf(state);
  const bool maximizedMode = state.maximized;
  // Undoes maximising before the rectangle is remembered, so that restoring the icon later gives
  // the normal size and not the maximised one.
  RestoreChild(client, state, child);
  RememberRestoredRect(client, state, child);
  SetStyleBit(child, WS_MINIMIZE, true);
  const RECT icon = IconRect(client, state, child);
  MoveWindow(child, icon.left, icon.top, Width(icon), Height(icon), TRUE);
  RECT clientRect{};
  GetClientRect(child, &clientRect);
  // Tells the child's own procedure that it is now an icon. A client rectangle starts at 0,0, so
  // right and bottom are the width and height.
  SendMessage(child, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(WORD(clientRect.right), WORD(clientRect.bottom)));
  if (!wasActive) return;
  const auto next = std::find_if(state.children.begin(), state.children.end(), [&](HWND other) {
    return other != child && !(GetWindowLong(other, GWL_STYLE) & WS_MINIMIZE);
  });
  // With no other child to take over, the minimised one stays at the front as the active child,
  // and the bar gets its lent items removed.
  if (next == state.children.end()) {
    state.maximized = false;
    LendMenuBar(client, state, false);
    return;
  }
  state.maximized = false;  // the minimised child leaves the maximised state to the next one
  // Copied from the iterator, since Activate erases from and inserts into the same vector.
  const HWND target = *next;
  // Sets state.maximized again when the mode was on. Activate then tries to restore the old child,
  // which has no effect because its WS_MAXIMIZE bit is already gone.
  if (maximizedMode) MaximizeChild(client, state, target);
  Activate(client, state, target);
  // The minimised child goes behind the others in activation order.
  std::erase(state.children, child);
  // Activate left the child in second place, where Next would pick it at once; at the end it comes
  // up last.
  state.children.push_back(child);
  RefreshWindowMenu(state);
}

// The window menu ends with a separator and one item per child, "&1 title", the active one checked.
void RefreshWindowMenu(MdiClientState& state) {
  const HMENU menu = state.windowMenu;
  if (!IsMenu(menu)) return;
  // Runs from the end, so that removing an item does not shift the positions still to be visited.
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    const UINT id = GetMenuItemID(menu, i);
    // The range covers 256 ids, more than the present children need, so that items of children
    // that have since gone are found too.
    if (id >= state.firstChildId && id < state.firstChildId + 0x100) RemoveMenu(menu, UINT(i), MF_BYPOSITION);
  }
  const int last = GetMenuItemCount(menu) - 1;
  // An item with id 0 and no submenu is taken as the separator of the last refresh. Without this
  // step separators would pile up.
  if (last >= 0 && GetMenuItemID(menu, last) == 0 && !GetSubMenu(menu, last)) RemoveMenu(menu, UINT(last), MF_BYPOSITION);
  if (state.children.empty()) return;
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  // A copy is sorted by id, so that a child keeps its place in the menu when the active one
  // changes; state.children itself must stay in activation order.
  std::vector<HWND> byId = state.children;
  std::sort(byId.begin(), byId.end(), [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
  for (size_t i = 0; i < byId.size(); ++i) {
    char title[200] = {};
    GetWindowText(byId[i], title, sizeof title);
    CString text;
    text.Format("&%d %s", int(i + 1), title);
    // Numbers the children again without gaps. If the second of 0xFF00, 0xFF01 and 0xFF02 has
    // gone, the third becomes 0xFF01. DefFrameProc's range check and the id CreateChild gives a
    // new child both count on this.
    SetWindowLongPtr(byId[i], GWLP_ID, LONG_PTR(state.firstChildId + i));
    AppendMenu(menu, MF_STRING | (byId[i] == ActiveOf(state) ? MF_CHECKED : 0), state.firstChildId + i, text);
  }
}

void Activate(HWND client, MdiClientState& state, HWND child) {
  const HWND old = ActiveOf(state);
  auto it = std::find(state.children.begin(), state.children.end(), child);
  // Does nothing for null, for a window that is not in the list and for the child that is already
  // active.
  if (!child || it == state.children.end() || child == old) return;
  state.children.erase(it);
  // The order changes before any message goes out, so a child that asks for the active one while
  // handling them gets the new one.
  state.children.insert(state.children.begin(), child);
  const bool keepMaximized = state.maximized && old;
  // The flag and the bar stay as they are between this and the MaximizeChild below, so the lent
  // items are not taken off and put back.
  if (keepMaximized) RestoreChild(client, state, old);
  if (old) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    // The child that loses and the child that gains get the same pair, the old one in wParam and
    // the new one in lParam; the old one is told first.
    SendMessage(old, WM_MDIACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(old)), LPARAM(reinterpret_cast<intptr_t>(child)));
  }
  SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (keepMaximized) MaximizeChild(client, state, child);
  SendMessage(child, WM_NCACTIVATE, TRUE, 0);
  SendMessage(child, WM_MDIACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(old)), LPARAM(reinterpret_cast<intptr_t>(child)));
  SetFocus(child);
  RefreshWindowMenu(state);
}

HWND CreateChild(HWND client, MdiClientState& state, const MDICREATESTRUCT& create) {
  RECT area{};
  GetClientRect(client, &area);
  int x = create.x, y = create.y, cx = create.cx, cy = create.cy;
  // A default x sets y as well. The fourth child made starts at 66,66, and after eight the
  // positions begin again at 0,0.
  if (x == CW_USEDEFAULT) {
    const int step = (state.created % 8) * kCascadeStep;
    x = y = step;
  }
  // A default width sets the height too: two thirds of the client, but at least 100 by 80.
  if (cx == CW_USEDEFAULT) {
    cx = std::max(100, Width(area) * 2 / 3);
    cy = std::max(80, Height(area) * 2 / 3);
  }
  const bool maximize = (create.style & WS_MAXIMIZE) || (state.maximized && ActiveOf(state));
  // WS_MAXIMIZE is left out so that MaximizeChild still sees a normal window and remembers its
  // rectangle; WS_VISIBLE is left out so that the child appears only once it is in its place.
  const DWORD style = (create.style | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU) & ~(WS_MAXIMIZE | WS_VISIBLE);
  const UINT id = state.firstChildId + UINT(state.children.size());
  // The child's creation parameter is the MDICREATESTRUCT itself; its own value is found in that
  // structure's lParam.
  const HWND child = CreateWindowEx(0, create.szClass, create.szTitle, style, x, y, cx, cy, client,
                                    reinterpret_cast<HMENU>(uintptr_t(id)), create.hOwner,
                                    reinterpret_cast<LPVOID>(const_cast<MDICREATESTRUCT*>(&create)));
  if (!child) return nullptr;
  ++state.created;
  // Goes to the end, so that when there are other children Activate sees a change and tells both
  // the old and the new one.
  state.children.push_back(child);
  if (maximize) {
    if (HWND old = ActiveOf(state); old != child) RestoreChild(client, state, old);
    // Done before ShowWindow, so a maximised child is first shown at its full size.
    MaximizeChild(client, state, child);
  }
  ShowWindow(child, SW_SHOW);
  Activate(client, state, child);
  return child;
}

void ForgetChild(HWND client, MdiClientState& state, HWND child) {
  auto it = std::find(state.children.begin(), state.children.end(), child);
  // A child that is destroyed while CreateWindowEx is still running has not been listed yet and is
  // passed over here.
  if (it == state.children.end()) return;
  const bool wasActive = it == state.children.begin();
  state.children.erase(it);
  // Window handles can be used again, and a later child with the same handle must not be given
  // this rectangle.
  std::erase_if(state.restored, [&](const auto& e) { return e.first == child; });
  if (state.children.empty()) {
    state.maximized = false;
    LendMenuBar(client, state, false);
  } else if (wasActive) {
    // The next child in activation order becomes active and inherits the maximised state.
    const HWND next = state.children.front();
    // The steps of taking over are done here and not by Activate, which would return at once
    // because next already stands at the front.
    if (state.maximized) MaximizeChild(client, state, next);
    SendMessage(next, WM_NCACTIVATE, TRUE, 0);
    SendMessage(next, WM_MDIACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(child)), LPARAM(reinterpret_cast<intptr_t>(next)));
    SetFocus(next);
  }
  RefreshWindowMenu(state);
}

void Cascade(HWND client, MdiClientState& state) {
  if (state.maximized) {
    // Restored before the children are moved, so that its style bit and remembered rectangle do
    // not outlast the new layout.
    RestoreChild(client, state, ActiveOf(state));
    state.maximized = false;
    LendMenuBar(client, state, false);
  }
  RECT area{};
  GetClientRect(client, &area);
  int step = 0;
  // Goes from the least recently active child to the active one, which ends up furthest down and
  // right. With three children the active one lies at 44,44.
  for (auto it = state.children.rbegin(); it != state.children.rend(); ++it, step += kCascadeStep)
    MoveWindow(*it, step, step, std::max(100, Width(area) * 2 / 3), std::max(80, Height(area) * 2 / 3), TRUE);
}

void Tile(HWND client, MdiClientState& state, bool horizontal) {
  if (state.children.empty()) return;
  if (state.maximized) {
    RestoreChild(client, state, ActiveOf(state));
    state.maximized = false;
    LendMenuBar(client, state, false);
  }
  RECT area{};
  GetClientRect(client, &area);
  const int count = int(state.children.size());
  // Follows activation order, so the active child gets the top row or the left column. Multiplying
  // before dividing spreads the rounding: three columns in a width of 800 start at 0, 266 and 533.
  for (int i = 0; i < count; ++i) {
    const HWND child = state.children[size_t(i)];
    if (horizontal)
      MoveWindow(child, 0, Height(area) * i / count, Width(area), Height(area) / count, TRUE);
    else
      MoveWindow(child, Width(area) * i / count, 0, Width(area) / count, Height(area), TRUE);
  }
}

// The two directions undo each other: from A, B, C a step forward gives B, C, A, and a step back
// from there gives A, B, C.
void Next(HWND client, MdiClientState& state, bool previous) {
  if (state.children.size() < 2) return;
  const HWND target = previous ? state.children.back() : state.children[1];
  if (!previous) {
    // The active child goes behind the others.
    const HWND old = state.children.front();
    Activate(client, state, target);
    auto it = std::find(state.children.begin(), state.children.end(), old);
    state.children.erase(it);
    // Activate leaves the old child second, and the next step forward would return to it; at the
    // end, the steps go round all children.
    state.children.push_back(old);
    RefreshWindowMenu(state);
    return;
  }
  Activate(client, state, target);
}

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<MdiClientState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // Without a creation structure the client keeps the default first id and has no window menu,
    // which RefreshWindowMenu passes over.
    if (cs && cs->lpCreateParams) {
      const auto* create = static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams);
      state->windowMenu = create->hWindowMenu;
      state->firstChildId = create->idFirstChild ? create->idFirstChild : 0xFF00;
    }
    ui::SetState(hwnd, std::move(state));
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  MdiClientState* state = MdiclientStateOf(hwnd);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  // Holds a window only for the messages that carry one in wParam; the cases for other messages
  // read wParam itself.
  const HWND child = reinterpret_cast<HWND>(wParam);
  switch (message) {
    case WM_MDICREATE:
      return LRESULT(reinterpret_cast<intptr_t>(CreateChild(hwnd, *state, *reinterpret_cast<const MDICREATESTRUCT*>(lParam))));
    case WM_MDIACTIVATE:
      Activate(hwnd, *state, child);
      return 0;
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = state->maximized && ActiveOf(*state);
      return LRESULT(reinterpret_cast<intptr_t>(ActiveOf(*state)));
    case WM_MDIMAXIMIZE:
      MaximizeChild(hwnd, *state, child);
      return 0;
    case WM_MDIRESTORE: {
      // Read before RestoreChild, which clears the style bit that marks an icon.
      const bool wasIconic = IsIconic(child);
      RestoreChild(hwnd, *state, child, true);
      if (wasIconic) {  // a restored icon comes forward as the active child
        Activate(hwnd, *state, child);
        return 0;
      }
      // The mode ends only when the active child is restored; restoring another leaves the bar as
      // it is.
      if (child == ActiveOf(*state)) {
        state->maximized = false;
        LendMenuBar(hwnd, *state, false);
      }
      return 0;
    }
    case WM_MDINEXT:
      Next(hwnd, *state, lParam != 0);
      return 0;
    case WM_MDIDESTROY:
      // The lists are not changed here: destroying the child makes DefMDIChildProc send
      // kChildGone, which leads to ForgetChild.
      DestroyWindow(child);
      return 0;
    case kChildGone:
      ForgetChild(hwnd, *state, child);
      return 0;
    case kMinimizeChild:
      MinimizeChild(hwnd, *state, child);
      return 0;
    case WM_MDICASCADE:
      Cascade(hwnd, *state);
      return 1;
    case WM_MDITILE:
      Tile(hwnd, *state, wParam == MDITILE_HORIZONTAL);
      return 1;
    case WM_MDISETMENU: {
      const HMENU previous = state->windowMenu;
      // A null menu in either parameter keeps the present one, and the answer is the window menu
      // used before.
      if (lParam) state->windowMenu = reinterpret_cast<HMENU>(lParam);
      if (wParam) SetMenu(FrameOf(hwnd), reinterpret_cast<HMENU>(wParam));
      RefreshWindowMenu(*state);
      return LRESULT(reinterpret_cast<intptr_t>(previous));
    }
    case WM_MDIREFRESHMENU:
      RefreshWindowMenu(*state);
      return 0;
    case WM_SIZE:
      // A maximised child has to follow the client's new size; its remembered rectangle is not
      // changed by this.
      if (state->maximized && ActiveOf(*state)) MaximizeChild(hwnd, *state, ActiveOf(*state));
      return 0;
    case WM_NCDESTROY:
      // The handle leaves the shared list here, as the state's destructor destroys the menu and
      // the handle may then be given to another one.
      if (state->systemMenu) std::erase(SystemMenus(), state->systemMenu);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

HWND ClientOfFrame(HWND frame) {
  // Looks at the frame's direct children only and takes the first of the client class.
  for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (ui::HasClass(child, MDICLIENT_CLASS)) return child;
  return nullptr;
}

}  // namespace

void InitMdiClientClass() {
  // A static local is initialised once, on the first call, which is what makes later calls do
  // nothing.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = &ClientProc;
    wc.lpszClassName = MDICLIENT_CLASS;
    // By the Win32 convention a system colour stands for a class brush as its index plus one,
    // since 0 means no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(intptr_t(12 + 1));  // COLOR_APPWORKSPACE
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

bool IsMdiChildSystemMenu(HMENU menu) {
  return menu && std::find(SystemMenus().begin(), SystemMenus().end(), menu) != SystemMenus().end();
}

HWND GetMdiActiveChildOfFrame(HWND frame) {
  const HWND client = ClientOfFrame(frame);
  return client ? reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
  // The focus that comes back to the frame (a box over it closed) goes on to its active child, where it was.
  if (message == WM_SETFOCUS) {
    const HWND active = GetMdiActiveChildOfFrame(frame);
    // A minimised child is not given the focus; the message then goes on to the default procedure.
    if (active && !IsIconic(active)) {
      SetFocus(active);
      return 0;
    }
  }
  if (message == WM_COMMAND && client) {
    const UINT id = LOWORD(DWORD(wParam));
    MdiClientState* state = MdiclientStateOf(client);
    // Tested before the system commands below, because the default child ids from 0xFF00 also lie
    // above 0xF000.
    if (state && id >= state->firstChildId && id < state->firstChildId + state->children.size()) {
      for (HWND child : state->children)
        if (UINT(GetDlgCtrlID(child)) == id) SendMessage(client, WM_MDIACTIVATE, WPARAM(reinterpret_cast<uintptr_t>(child)), 0);
      return 0;
    }
    if (id >= 0xF000) {  // the buttons that a maximised child lends the bar
      if (const HWND active = GetMdiActiveChildOfFrame(frame)) SendMessage(active, WM_SYSCOMMAND, id, 0);
      return 0;
    }
  }
  return DefWindowProc(frame, message, wParam, lParam);
}

// Changes no client state itself: it turns what happens to a child into messages to its parent,
// which must therefore be the MDI client.
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND client = GetParent(hwnd);
  switch (message) {
    case WM_CLOSE:
      SendMessage(client, WM_MDIDESTROY, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
      return 0;
    case WM_DESTROY:
      // Sent while the child's handle is still valid, so that the client can find it in its lists
      // and hand the active state on.
      SendMessage(client, kChildGone, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
      // The system uses the low four bits of a WM_SYSCOMMAND code for itself, so they are masked
      // off before comparing.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
          SendMessage(client, WM_MDIMAXIMIZE, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
          return 0;
        case SC_RESTORE:
          SendMessage(client, WM_MDIRESTORE, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
          return 0;
        case SC_MINIMIZE:
          SendMessage(client, kMinimizeChild, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0);
          return 0;
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          SendMessage(client, WM_MDINEXT, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), (wParam & 0xFFF0) == SC_PREVWINDOW);
          return 0;
        default:
          return DefWindowProc(hwnd, message, wParam, lParam);
      }
    case WM_NCLBUTTONDBLCLK:
      if (LRESULT(wParam) != HTCAPTION) return DefWindowProc(hwnd, message, wParam, lParam);
      // Sent to the child and not straight to the client, so that the child's own procedure can
      // handle the command first.
      SendMessage(hwnd, WM_SYSCOMMAND, IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      return 0;
    case WM_SETTEXT: {
      // The new text is set first, because the refresh reads the titles back from the windows.
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      SendMessage(client, WM_MDIREFRESHMENU, 0, 0);
      return result;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}
