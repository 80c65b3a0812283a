/*
 * Keeps the table of window classes and windows and implements the calls that create, destroy,
 * arrange, show, move and query them. A handle is only a key: Find turns it into a record, and
 * code that goes on after sending a message usually looks the handle up again, since the handler
 * may have destroyed the window. Destroyed records leave the table at once but stay in memory
 * until no message is being handled, so pointers held further up the stack do not dangle.
 * Positions are stored relative to the parent's client area, and the client area is derived on
 * demand from styles, menu and the window's own WM_NCCALCSIZE answer. Z-order is the order of the
 * sibling lists, front on top.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"
#include "platform/ui/showstate.h"
#include "platform/ui/windowimpl.h"

namespace ui {
namespace {

constexpr int kWindowCaptionHeight = 18;
constexpr int kMenuHeight = 19;
constexpr int kScrollBarSize = 17;
// Handles are made-up numbers, not addresses: 0x10010, 0x10014, 0x10018 and so on. The counter
// only goes up, so the handle of a destroyed window does not come to mean a newer one.
constexpr uintptr_t kFirstHandle = 0x10010;
constexpr uintptr_t kHandleStep = 4;

// Makes the key for class and property names, so that lookups ignore case. A null name gives the
// same key as an empty one.
std::string UpperName(const char* name) {
  std::string upper = name ? name : "";
  for (char& c : upper) c = ToUpperAnsi(c);
  return upper;
}

struct WindowTable {
  // Held by pointer so that a class keeps its address as the map grows; each window refers to its
  // class by raw pointer.
  std::map<std::string, std::unique_ptr<WindowClass>> classes;
  std::map<uintptr_t, std::unique_ptr<Window>> windows;
  // Z-order of the windows without a parent, topmost first. A window's children list is ordered
  // the same way.
  std::vector<HWND> topLevel;
  std::vector<std::unique_ptr<Window>> graveyard;  // freed once no message is being handled
  uintptr_t nextHandle = kFirstHandle;
  int beeps = 0;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
WindowTable& WindowRegistry() {
  static WindowTable table;
  return table;
}

// The standard classes are ensured before each lookup, so a program can name one without
// registering it first. Returns null for an unknown name.
WindowClass* FindClass(const char* name) {
  EnsureStandardClasses();
  auto it = WindowRegistry().classes.find(UpperName(name));
  return it == WindowRegistry().classes.end() ? nullptr : it->second.get();
}

// A child's rect is relative to its parent's client area, so this and ClientOriginOnScreen call
// each other up the parent chain. A child at left 10 in a top-level window at left 100 with a
// 4-pixel frame lies at 100 + 4 + 10 = 114.
RECT RectOnScreen(const Window& window) {
  RECT rect = window.rect;
  if (const Window* parent = Find(window.parent)) {
    const POINT origin = ClientOriginOnScreen(*parent);
    OffsetRect(&rect, origin.x, origin.y);
  }
  return rect;
}

// Finds the list through window.parent, so it has to run before the parent is changed. Does
// nothing when the handle is not in the list.
void RemoveFromSiblings(const Window& window) {
  auto& siblings = SiblingsOf(window);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
}

// Flags the whole subtree before any destroy message goes out. A handler that then calls
// DestroyWindow on one of these windows gets FALSE instead of starting a second teardown.
void MarkDestroying(Window& window) {
  window.destroying = true;
  for (HWND child : window.children)
    if (Window* w = Find(child)) MarkDestroying(*w);
}

// WM_DESTROY goes to the parent first, then to its children, so a parent can still use its
// controls in its handler. The list is copied because handlers may change it.
void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  Window* window = Find(hwnd);
  if (!window) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendDestroy(child);
}

// The reverse order of SendDestroy: children first, so WM_NCDESTROY reaches a window after all the
// children it still has.
void SendNcDestroy(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendNcDestroy(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
}

// Takes the subtree out of the table, children first, and parks the records in the graveyard
// instead of freeing them, because callers up the stack may still hold pointers to them. Queues
// and input state drop the handle as well.
void Bury(HWND hwnd) {
  auto& windows = WindowRegistry().windows;
  auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == windows.end()) return;
  const std::vector<HWND> children = it->second->children;
  for (HWND child : children) Bury(child);
  ForgetWindowInQueues(hwnd);
  ForgetWindowInInput(hwnd);
  // Without this the cached lookup would keep returning the buried record.
  if (lastFoundWindow.handle == it->first) lastFoundWindow = LastFoundWindow{};
  WindowRegistry().graveyard.push_back(std::move(it->second));
  windows.erase(it);
}

// Moves the window within its siblings; insertAfter is a sibling or one of the HWND_ markers.
void PlaceInZOrder(Window& window, HWND insertAfter) {
  auto& siblings = SiblingsOf(window);
  // Taken out before the search below, so the iterator stays valid for the insertion. A window
  // placed after itself is then not found and goes to the top.
  RemoveFromSiblings(window);
  if (insertAfter == HWND_TOPMOST) window.exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST) window.exStyle &= ~WS_EX_TOPMOST;
  if (insertAfter == HWND_BOTTOM) {
    siblings.push_back(window.handle);
    return;
  }
  auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
  // An insertAfter that is not a sibling is treated like HWND_TOP. The two topmost markers change
  // the style bit above and also put the window in front.
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST ||
      after == siblings.end()) {
    siblings.insert(siblings.begin(), window.handle);
    return;
  }
  // With the siblings A, B, C, placing C after A gives A, C, B.
  siblings.insert(after + 1, window.handle);
}

}  // namespace

// Sends WM_SIZE with the client size first, then WM_MOVE with the client area's corner in the
// parent's coordinates, not the window's own corner: a window at left 100 with a 4-pixel frame
// reports 104.
void SendMoveAndSize(HWND hwnd, bool moved, bool sized) {
  Window* window = Find(hwnd);
  if (!window) return;
  const RECT insets = ClientInsets(*window);
  if (sized) {
    RECT client;
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
  }
  if (moved) {
    // The WM_SIZE handler may have destroyed or moved the window, so its position is read afresh.
    window = Find(hwnd);
    if (!window) return;
    SendMessage(hwnd, WM_MOVE, 0, PointToLParam(window->rect.left + insets.left, window->rect.top + insets.top));
  }
}

namespace {

// Picks the frontmost top-level window that can take the keyboard: visible, enabled, not minimised
// and not being destroyed. Returns null when there is none.
HWND NextTopLevelToActivate(HWND leaving) {
  for (HWND hwnd : WindowRegistry().topLevel) {
    const Window* window = Find(hwnd);
    if (hwnd != leaving && window && !window->destroying && (window->style & WS_VISIBLE) &&
        !(window->style & (WS_DISABLED | WS_MINIMIZE)))
      return hwnd;
  }
  return nullptr;
}

// A visible owner is preferred, so closing a dialog returns to the window that opened it even when
// another window lies in front of that one.
void ActivateAfterLeaving(HWND leaving, HWND owner) {
  const Window* ownerWindow = Find(owner);
  if (ownerWindow && !ownerWindow->destroying && (ownerWindow->style & WS_VISIBLE)) {
    SetActiveWindow(owner);
    return;
  }
  SetActiveWindow(NextTopLevelToActivate(leaving));
}

}  // namespace

// Remembers the latest successful table lookup. FindInTable fills it and Bury clears it; constinit
// makes it usable before any dynamic initialisation has run.
constinit LastFoundWindow lastFoundWindow;

// A miss leaves the remembered window as it was, so looking up a dead handle does not displace a
// live entry.
Window* FindInTable(HWND hwnd) {
  WindowTable& table = WindowRegistry();
  const auto handle = reinterpret_cast<uintptr_t>(hwnd);
  auto it = table.windows.find(handle);
  if (it == table.windows.end()) return nullptr;
  lastFoundWindow = LastFoundWindow{handle, it->second.get()};
  return lastFoundWindow.window;
}

std::vector<HWND> TopLevelWindows() { return WindowRegistry().topLevel; }

// Returns the live list, so inserting or erasing changes the z-order itself. A window whose parent
// is null or not found belongs to the top-level list.
std::vector<HWND>& SiblingsOf(const Window& window) {
  Window* parent = Find(window.parent);
  return parent ? parent->children : WindowRegistry().topLevel;
}

// Computes the border widths from styles alone, so it serves AdjustWindowRectEx before a window
// exists. One frame kind counts, the thickest first, and the edges add to it: WS_THICKFRAME with
// WS_CAPTION and WS_EX_CLIENTEDGE gives 4 + 2 = 6 at the sides and 6 + 18 = 24 at the top.
RECT NonClientInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if (style & WS_THICKFRAME)
    frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    frame = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) frame += 1;
  RECT insets{frame, frame, frame, frame};
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain
  // border is no caption.
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += kWindowCaptionHeight;
  if (style & WS_VSCROLL) insets.right += kScrollBarSize;
  if (style & WS_HSCROLL) insets.bottom += kScrollBarSize;
  return insets;
}

// Adds one menu row of fixed height. A child has no menu: CreateWindowEx takes the same argument
// as its id.
RECT FrameInsets(const Window& window) {
  RECT insets = NonClientInsets(window.style, window.exStyle);
  if (!(window.style & WS_CHILD) && window.menu) insets.top += kMenuHeight;
  return insets;
}

// ncExtra is what the window asked for beyond its default frame, as last measured by
// RecalcNonClient.
RECT ClientInsets(const Window& window) {
  RECT insets = FrameInsets(window);
  insets.left += window.ncExtra.left;
  insets.top += window.ncExtra.top;
  insets.right += window.ncExtra.right;
  insets.bottom += window.ncExtra.bottom;
  return insets;
}

// Asks the window where its client area lies by passing its outer rectangle for the handler to
// shrink. Returns true when the answer changed the stored extra; false can also mean that the
// window is gone, so callers look it up again.
bool RecalcNonClient(HWND hwnd) {
  RECT client = Find(hwnd) ? Find(hwnd)->rect : RECT{};
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, LPARAM(reinterpret_cast<intptr_t>(&client)));
  Window* window = Find(hwnd);
  if (!window) return false;
  // Kept as the part beyond the default answer, so that a later change of the styles (a scroll bar shown) still
  // moves the client edge at once.
  const RECT frame = FrameInsets(*window);
  const RECT& r = window->rect;
  // With a window at left 100, a frame of 4 and an answer of 110, the extra is 110 - 100 - 4 = 6.
  // An answer that reaches into the default frame counts as 0, so the client area never exceeds
  // the default one.
  const RECT extra{std::max(0, int(client.left - r.left) - int(frame.left)),
                   std::max(0, int(client.top - r.top) - int(frame.top)),
                   std::max(0, int(r.right - client.right) - int(frame.right)),
                   std::max(0, int(r.bottom - client.bottom) - int(frame.bottom))};
  if (EqualRect(&extra, &window->ncExtra)) return false;
  window->ncExtra = extra;
  return true;
}

POINT ClientOriginOnScreen(const Window& window) {
  const RECT onScreen = RectOnScreen(window);
  const RECT insets = ClientInsets(window);
  return POINT{onScreen.left + insets.left, onScreen.top + insets.top};
}

// A window is not its own descendant. For a null ancestor the result is true for a live window,
// because the chain ends at a top-level window whose parent is null; callers must rule that case
// out.
bool IsDescendant(HWND ancestor, HWND hwnd) {
  for (const Window* window = Find(hwnd); window; window = Find(window->parent))
    if (window->parent == ancestor) return true;
  return false;
}

void InvalidateUncovered(const Window& window) {
  // Top-level windows draw on pictures of their own, so only a child uncovers anything: its part of its parent.
  if (Find(window.parent)) InvalidateRect(window.parent, &window.rect, TRUE);
}

// Compares the registered class name, not the procedure, so a window whose procedure was replaced
// still matches.
bool HasClass(HWND hwnd, const char* className) {
  const Window* window = Find(hwnd);
  return window && UpperName(window->windowClass->name.c_str()) == UpperName(className);
}

// Frees the buried records only when no SendMessage is running, since a handler further up the
// stack may still use one. Inside a message they wait for a later call.
void CollectDeadWindows() {
  auto& graveyard = WindowRegistry().graveyard;
  if (!graveyard.empty() && GetSendDepth() == 0) graveyard.clear();
}

}  // namespace ui

using ui::Find;
using ui::Window;

// Returns 0 when a field is missing or the name is already taken, ignoring case; an existing class
// is never overwritten.
ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto& slot = ui::WindowRegistry().classes[ui::UpperName(wc->lpszClassName)];
  if (slot) return 0;
  slot = std::make_unique<ui::WindowClass>();
  slot->name = wc->lpszClassName;
  slot->style = wc->style;
  slot->proc = wc->lpfnWndProc;
  // A negative size counts as no extra bytes.
  slot->wndExtra = std::max(0, wc->cbWndExtra);
  slot->instance = wc->hInstance;
  slot->background = wc->hbrBackground;
  slot->cursor = wc->hCursor;
  slot->icon = wc->hIcon;
  // The number of classes now registered, which is non-zero on success. Class lookups here go by
  // name, not by this value.
  return ATOM(ui::WindowRegistry().classes.size());
}

// Refuses while a window of the class is in the table, because the window points to the class
// record.
BOOL UnregisterClass(const char* className, HINSTANCE) {
  const std::string key = ui::UpperName(className);
  auto& classes = ui::WindowRegistry().classes;
  auto it = classes.find(key);
  if (it == classes.end()) return FALSE;
  for (const auto& [handle, window] : ui::WindowRegistry().windows)
    if (window->windowClass == it->second.get()) return FALSE;
  classes.erase(it);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
  const ui::WindowClass* wc = ui::FindClass(className);
  if (!wc || !out) return FALSE;
  *out = WNDCLASS{};
  out->style = wc->style;
  out->lpfnWndProc = wc->proc;
  out->cbWndExtra = wc->wndExtra;
  out->hInstance = wc->instance;
  out->hbrBackground = wc->background;
  out->hCursor = wc->cursor;
  out->hIcon = wc->icon;
  // Points into the class record, so it is valid only until the class is unregistered.
  out->lpszClassName = wc->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int bufferMax) {
  const Window* window = Find(hwnd);
  if (!window || !buffer || bufferMax <= 0) return 0;
  const std::string& name = window->windowClass->name;
  // One byte is kept for the terminator: "Button" with a buffer of 4 gives "But" and returns 3.
  const int count = std::min(int(name.size()), bufferMax - 1);
  memcpy(buffer, name.data(), size_t(count));
  buffer[count] = '\0';
  return count;
}

// Enters the window in the table before any message is sent, so its procedure can use the handle
// from WM_NCCREATE on. The order is hook, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE
// and then showing. The result is null when a step refuses or a handler destroys the window.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  ui::WindowClass* wc = ui::FindClass(className);
  if (!wc) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  if (child && !Find(parent)) return nullptr;
  // Neither child nor popup means an overlapped window, which gets a caption whether or not it was
  // asked for.
  if (!child && !(style & WS_POPUP)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  // A default x also discards the y that was passed, and a default width discards the height.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = 640, height = 480;

  auto& table = ui::WindowRegistry();
  auto record = std::make_unique<Window>();
  Window& window = *record;
  window.handle = reinterpret_cast<HWND>(table.nextHandle);
  table.nextHandle += ui::kHandleStep;
  window.windowClass = wc;
  window.proc = wc->proc;
  // The visible bit is held back so that ShowWindow at the end sees a change and sends
  // WM_SHOWWINDOW, draws and activates. The CREATESTRUCT below still carries the style with the
  // bit.
  window.style = style & ~WS_VISIBLE;
  window.exStyle = exStyle;
  window.parent = child ? parent : nullptr;
  // The owner is the top-level window around the given parent: passing a button in a dialog makes
  // the dialog the owner.
  window.owner = child ? nullptr : GetAncestor(parent, GA_ROOT);
  window.rect = RECT{x, y, x + width, y + height};
  window.id = child ? LONG_PTR(reinterpret_cast<uintptr_t>(menuOrId)) : 0;
  window.menu = child ? nullptr : menuOrId;
  window.instance = instance;
  // Rounds the extra bytes up to whole slots: with an 8-byte LONG_PTR, 12 bytes give (12 + 7) / 8
  // = 2 slots, all zero.
  window.extra.assign(size_t(wc->wndExtra + int(sizeof(LONG_PTR)) - 1) / sizeof(LONG_PTR), 0);
  const HWND hwnd = window.handle;
  // Only the owning pointer moves, so the reference window stays good.
  table.windows[reinterpret_cast<uintptr_t>(hwnd)] = std::move(record);
  if (child)
    ui::SiblingsOf(window).push_back(hwnd);  // later children lie below: z-order is creation order
  else
    ui::SiblingsOf(window).insert(ui::SiblingsOf(window).begin(), hwnd);

  // Lives on this stack frame, so a handler must copy what it wants to keep. The window's text is
  // not stored here; it reaches the procedure through lpszName.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
  cs.style = LONG(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  CBT_CREATEWND cbt{&cs, HWND_TOP};
  const bool refused = CallHooks(WH_CBT, HCBT_CREATEWND, WPARAM(reinterpret_cast<uintptr_t>(hwnd)),
                                 LPARAM(reinterpret_cast<intptr_t>(&cbt))) != 0;
  // The hook may have destroyed the window, so it is looked up before WM_NCCREATE is sent.
  // DestroyWindow on a handle already gone just returns FALSE.
  if (refused || !Find(hwnd) || !SendMessage(hwnd, WM_NCCREATE, 0, LPARAM(reinterpret_cast<intptr_t>(&cs)))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  ui::RecalcNonClient(hwnd);
  if (!Find(hwnd)) return nullptr;
  if (SendMessage(hwnd, WM_CREATE, 0, LPARAM(reinterpret_cast<intptr_t>(&cs))) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // Sent after WM_CREATE so that a window which creates its children there can lay them out on
  // this first WM_SIZE.
  ui::SendMoveAndSize(hwnd, true, true);
  if (!Find(hwnd)) return nullptr;
  if (!child) ui::NotifyWindowCreated(hwnd);
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return Find(hwnd) ? hwnd : nullptr;
}

// Takes down the owned windows, then the window with its children. A hook can veto it, and a
// window already being destroyed is refused. Focus, capture and activation are moved away so that
// none stays with a dead handle.
BOOL DestroyWindow(HWND hwnd) {
  Window* window = Find(hwnd);
  if (!window || window->destroying) return FALSE;
  if (CallHooks(WH_CBT, HCBT_DESTROYWND, WPARAM(reinterpret_cast<uintptr_t>(hwnd)), 0)) return FALSE;
  window = Find(hwnd);
  if (!window) return FALSE;

  // Owned windows go first, as they cannot outlive their owner.
  std::vector<HWND> owned;
  for (HWND top : ui::TopLevelWindows())
    if (const Window* w = Find(top); w && w->owner == hwnd) owned.push_back(top);
  for (HWND top : owned) DestroyWindow(top);

  window = Find(hwnd);
  if (!window) return FALSE;
  const bool topLevel = !(window->style & WS_CHILD);
  const HWND owner = window->owner;
  // Read before the focus changes and the destroy messages, which may change the active window.
  const bool wasActive = GetActiveWindow() == hwnd;
  // A shown child leaves its place in its parent to be painted again, as hiding it would.
  if (!topLevel && (window->style & WS_VISIBLE)) ui::InvalidateUncovered(*window);
  window->style &= ~WS_VISIBLE;
  const HWND focus = GetFocus();
  // The focus may sit deep inside the window, so the whole subtree is checked; the same goes for
  // the capture.
  if (focus == hwnd || ui::IsDescendant(hwnd, focus)) SetFocus(nullptr);
  const HWND capture = GetCapture();
  if (capture == hwnd || ui::IsDescendant(hwnd, capture)) ReleaseCapture();

  if (Window* w = Find(hwnd)) ui::MarkDestroying(*w);
  if (topLevel) ui::NotifyWindowDestroyed(hwnd);
  ui::SendDestroy(hwnd);
  ui::SendNcDestroy(hwnd);
  // The parent still lists the window while the destroy messages run. It leaves the list before
  // Bury, which needs no sibling list.
  if (Window* w = Find(hwnd)) ui::RemoveFromSiblings(*w);
  ui::Bury(hwnd);
  // Runs after the burial, so the search for a successor cannot find this window.
  if (topLevel && wasActive) ui::ActivateAfterLeaving(hwnd, owner);
  ui::CollectDeadWindows();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// Negative indexes name fixed fields; others are byte offsets into the class's extra bytes. An
// unknown or unaligned index returns 0, which cannot be told from a stored 0.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  const Window* window = Find(hwnd);
  if (!window) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return LONG_PTR(reinterpret_cast<intptr_t>(window->proc));
    case GWLP_HINSTANCE:
      return LONG_PTR(reinterpret_cast<intptr_t>(window->instance));
    case GWLP_HWNDPARENT:
      return LONG_PTR(reinterpret_cast<intptr_t>(window->parent ? window->parent : window->owner));
    case GWLP_ID:
      return window->id;
    case GWL_STYLE:
      return LONG_PTR(window->style);
    case GWL_EXSTYLE:
      return LONG_PTR(window->exStyle);
    case GWLP_USERDATA:
      return window->userData;
    default:
      break;
  }
  // With an 8-byte LONG_PTR, index 8 is slot 1 and index 4 is refused.
  if (index < 0 || index % int(sizeof(LONG_PTR)) != 0) return 0;
  const size_t slot = size_t(index) / sizeof(LONG_PTR);
  return slot < window->extra.size() ? window->extra[slot] : 0;
}

// Returns the previous value, read before the change.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* window = Find(hwnd);
  if (!window) return 0;
  const LONG_PTR previous = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_ID:
      window->id = value;
      return previous;
    case GWLP_USERDATA:
      window->userData = value;
      return previous;
    case GWLP_HWNDPARENT:
      // Changes the owner of a top-level window and leaves a child as it is; SetParent is what
      // moves a child.
      if (!(window->style & WS_CHILD)) window->owner = reinterpret_cast<HWND>(value);
      return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      // The bits are stored as given. No WM_SHOWWINDOW or activation follows from a changed
      // WS_VISIBLE here, just WM_STYLECHANGED.
      DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
      field = DWORD(value);
      SendMessage(hwnd, WM_STYLECHANGED, WPARAM(index), 0);
      return previous;
    }
    default:
      break;
  }
  if (index < 0 || index % int(sizeof(LONG_PTR)) != 0) return 0;
  const size_t slot = size_t(index) / sizeof(LONG_PTR);
  if (slot >= window->extra.size()) return 0;
  window->extra[slot] = value;
  return previous;
}

// The desktop has no record. A null handle stands for the screen, as in MapWindowPoints.
HWND GetDesktopWindow() { return nullptr; }

// Gives the parent of a child and the owner of a popup. An overlapped window answers null even
// when it has an owner; GetWindow with GW_OWNER returns that.
HWND GetParent(HWND hwnd) {
  const Window* window = Find(hwnd);
  if (!window) return nullptr;
  if (window->style & WS_CHILD) return window->parent;
  return (window->style & WS_POPUP) ? window->owner : nullptr;
}

// Refuses the window itself and its descendants as parent, since a loop in the parent chain would
// keep the upward walks from ending. A null result can also mean that the window had no parent
// before.
HWND SetParent(HWND child, HWND newParent) {
  Window* window = Find(child);
  if (!window || (newParent && !Find(newParent)) || newParent == child || ui::IsDescendant(child, newParent))
    return nullptr;
  const HWND previous = window->parent;
  // Must come before the parent changes, as the old sibling list is found through it.
  ui::RemoveFromSiblings(*window);
  window->parent = newParent;
  if (newParent) {
    window->style = (window->style & ~WS_POPUP) | WS_CHILD;
  } else {
    window->style &= ~WS_CHILD;
  }
  // The window comes in on top of its new siblings.
  ui::SiblingsOf(*window).insert(ui::SiblingsOf(*window).begin(), child);
  return previous;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const Window* window = Find(hwnd);
  if (!window) return nullptr;
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  if (relation == GW_OWNER) return window->owner;
  const auto& siblings = ui::SiblingsOf(*window);
  if (siblings.empty()) return nullptr;
  if (relation == GW_HWNDFIRST) return siblings.front();
  if (relation == GW_HWNDLAST) return siblings.back();
  auto it = std::find(siblings.begin(), siblings.end(), hwnd);
  if (it == siblings.end()) return nullptr;
  // The next window is the one below in z-order, the previous one the one above; both ends give
  // null.
  if (relation == GW_HWNDNEXT) return (it + 1 == siblings.end()) ? nullptr : *(it + 1);
  if (relation == GW_HWNDPREV) return it == siblings.begin() ? nullptr : *(it - 1);
  return nullptr;
}

// GA_PARENT goes one step up and gives null for a top-level window. Other flags climb to the root,
// and GA_ROOTOWNER then follows the owners from there.
HWND GetAncestor(HWND hwnd, UINT flags) {
  const Window* window = Find(hwnd);
  if (!window) return nullptr;
  if (flags == GA_PARENT) return window->parent;
  while (window->parent) window = Find(window->parent);
  if (flags == GA_ROOTOWNER)
    while (const Window* owner = Find(window->owner)) window = owner;
  return window->handle;
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) {
    const std::vector<HWND> tops = ui::TopLevelWindows();
    return tops.empty() ? nullptr : tops.front();
  }
  return GetWindow(hwnd, GW_CHILD);
}

// The null check matters: IsDescendant answers true for a live window when the ancestor is null.
BOOL IsChild(HWND parent, HWND hwnd) { return parent && ui::IsDescendant(parent, hwnd); }

int GetDlgCtrlID(HWND hwnd) {
  const Window* window = Find(hwnd);
  return window && (window->style & WS_CHILD) ? int(window->id) : 0;
}

// Looks at direct children only. When several share an id, the one highest in z-order wins.
HWND GetDlgItem(HWND dialog, int id) {
  const Window* window = Find(dialog);
  if (!window) return nullptr;
  for (HWND child : window->children)
    if (const Window* c = Find(child); c && int(c->id) == id) return child;
  return nullptr;
}

// Walks the tree depth first, each child before its own children, over copies of the lists so that
// the callback may create or destroy windows.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  const Window* window = Find(parent);
  if (!window || !proc) return FALSE;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (!Find(child)) continue;
    if (!proc(child, lParam)) return FALSE;
    // FALSE from the nested walk normally means that the callback asked to stop. It is ignored
    // when the child is gone or has no children left, since destroying the child in the callback
    // gives FALSE too.
    if (!EnumChildWindows(child, proc, lParam) && Find(child) && !Find(child)->children.empty()) return FALSE;
  }
  return TRUE;
}

// Each window up the parent chain must have its visible bit, so a child of a hidden window is not
// visible although its own bit is set.
BOOL IsWindowVisible(HWND hwnd) {
  const Window* window = Find(hwnd);
  if (!window) return FALSE;
  for (; window; window = Find(window->parent))
    if (!(window->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

// Looks at the window's own bit and not at its parents.
BOOL IsWindowEnabled(HWND hwnd) {
  const Window* window = Find(hwnd);
  return window && !(window->style & WS_DISABLED);
}

namespace {

// A top-level window is maximised over the work area and restored to the rectangle it had before.
void SetMaximized(HWND hwnd, bool maximize) {
  Window* window = Find(hwnd);
  // Leaving early when the state already fits keeps a second maximise from overwriting
  // restoredRect with the maximised rectangle.
  if (!window || (window->style & WS_CHILD) || bool(window->style & WS_MAXIMIZE) == maximize) return;
  RECT target = window->restoredRect;
  if (maximize) {
    window->restoredRect = window->rect;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &target, 0);
    // Set before MoveWindow, so handlers of the resulting messages already see the new state.
    window->style |= WS_MAXIMIZE;
  } else {
    window->style &= ~WS_MAXIMIZE;
  }
  MoveWindow(hwnd, target.left, target.top, target.right - target.left, target.bottom - target.top, TRUE);
}

// A top-level window goes to the taskbar and comes back with its rectangle and its maximised state untouched, so
// that restoring gives back what the user had.
void SetMinimized(HWND hwnd, bool minimize) {
  Window* window = Find(hwnd);
  if (!window || (window->style & WS_CHILD) || bool(window->style & WS_MINIMIZE) == minimize) return;
  if (minimize)
    window->style |= WS_MINIMIZE;
  else
    window->style &= ~WS_MINIMIZE;
  // A window that was maximised before it was minimised comes back with SIZE_MAXIMIZED.
  const WPARAM kind = minimize ? SIZE_MINIMIZED : (window->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  RECT client{};
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(WORD(client.right), WORD(client.bottom)));
  ui::NotifyWindowMinimized(hwnd, minimize);
  if (!minimize) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool IsMinimizeCommand(int command) {
  return command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE ||
         command == SW_FORCEMINIMIZE;
}

// Changes the window's state as the command asks: minimised, maximised, restored or normal.
void ApplyShowState(HWND hwnd, int command) {
  // Commands without a branch here, such as SW_HIDE or SW_SHOWNA, leave the state as it is.
  if (IsMinimizeCommand(command)) {
    SetMinimized(hwnd, true);
  } else if (command == SW_SHOWMAXIMIZED) {
    SetMinimized(hwnd, false);
    SetMaximized(hwnd, true);
  } else if (command == SW_RESTORE && IsIconic(hwnd)) {
    // Only undoes the minimising, so a maximised window returns maximised; a second SW_RESTORE
    // then makes it normal.
    SetMinimized(hwnd, false);
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    SetMinimized(hwnd, false);
    SetMaximized(hwnd, false);
  }
}

}  // namespace

// A window minimised from the maximised state keeps both bits and counts as iconic, not zoomed.
BOOL IsZoomed(HWND hwnd) {
  const Window* window = Find(hwnd);
  return window && (window->style & WS_MAXIMIZE) && !(window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  const Window* window = Find(hwnd);
  return window && (window->style & WS_MINIMIZE) ? TRUE : FALSE;
}

// For a maximised window this is the rectangle it will go back to. Minimising does not touch the
// rectangle, so the current one serves otherwise.
BOOL GetRestoredWindowRect(HWND hwnd, RECT* rect) {
  const Window* window = Find(hwnd);
  if (!window || !rect) return FALSE;
  if (window->style & WS_MAXIMIZE)
    *rect = window->restoredRect;
  else
    GetWindowRect(hwnd, rect);
  return TRUE;
}

// Applies the state first, then visibility, then activation. Returns whether the window was
// visible before, not whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  ApplyShowState(hwnd, command);
  window = Find(hwnd);
  if (!window) return FALSE;
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != wasVisible) {
    // Sent while the visible bit still has its old value, and only on a real change.
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    window = Find(hwnd);
    if (!window) return wasVisible;
    if (show)
      window->style |= WS_VISIBLE;
    else
      window->style &= ~WS_VISIBLE;
    // A window that comes on the screen brings its children with it: all of them are drawn where, until now,
    // whatever lay below showed (a pane shown beside a page would otherwise keep the page's old pixels).
    if (show)
      RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    else
      ui::InvalidateUncovered(*window);
  }
  const bool topLevel = !(window->style & WS_CHILD);
  if (topLevel && show != wasVisible) ui::NotifyWindowShown(hwnd, show);
  const bool minimized = (window->style & WS_MINIMIZE) != 0;
  // Happens for a window that was already visible too, so SW_SHOW brings activation to it.
  if (topLevel && show && !minimized && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) SetActiveWindow(hwnd);
  // A window leaving the screen, or going to the taskbar, leaves the keyboard to the window behind it.
  if (topLevel && (!show || minimized) && GetActiveWindow() == hwnd) ui::ActivateAfterLeaving(hwnd, window->owner);
  return wasVisible;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  const bool wasDisabled = (window->style & WS_DISABLED) != 0;
  // Nothing is sent when the state already fits. The result says whether the window was disabled
  // before.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    window->style &= ~WS_DISABLED;
  } else {
    window->style |= WS_DISABLED;
    // A disabled window cannot keep the keyboard or the mouse. Only the window itself is checked,
    // not its children.
    if (GetFocus() == hwnd) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  return wasDisabled;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const Window* window = Find(hwnd);
  if (!window || !rect) return FALSE;
  *rect = ui::RectOnScreen(*window);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const Window* window = Find(hwnd);
  if (!window || !rect) return FALSE;
  const RECT insets = ui::ClientInsets(*window);
  // A 200 by 100 window with insets of 6 and a top of 24 has a client area of 188 by 70. Sizes
  // below zero become 0 for a window smaller than its frame.
  const int width = window->rect.right - window->rect.left - insets.left - insets.right;
  const int height = window->rect.bottom - window->rect.top - insets.top - insets.bottom;
  *rect = RECT{0, 0, std::max(0, width), std::max(0, height)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  const Window* window = Find(hwnd);
  if (!window || !point) return FALSE;
  const POINT origin = ui::ClientOriginOnScreen(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  const Window* window = Find(hwnd);
  if (!window || !point) return FALSE;
  const POINT origin = ui::ClientOriginOnScreen(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

// Shifts the points by the difference of the two client origins: from 100 to 30, an x of 5 becomes
// 75. A null handle stands for the screen.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT fromOrigin, toOrigin;
  if (const Window* w = Find(from)) fromOrigin = ui::ClientOriginOnScreen(*w);
  if (const Window* w = Find(to)) toOrigin = ui::ClientOriginOnScreen(*w);
  const int dx = fromOrigin.x - toOrigin.x;
  const int dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed into two 16-bit halves, which a caller reads as signed values. With null
  // points this is all the call does.
  return MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Lets the window adjust the request, changes z-order, rectangle and visibility, and then repaints
// and reports. The coordinates are relative to the parent's client area for a child and to the
// screen for a top-level window.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* window = Find(hwnd);
  if (!window) return FALSE;
  // The window may change where it goes: a combo box keeps its field height and takes the rest for its list.
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  if (!(flags & SWP_NOSIZE) || !(flags & SWP_NOMOVE))
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(reinterpret_cast<intptr_t>(&pos)));
  window = Find(hwnd);
  if (!window) return FALSE;
  // The handler may have changed the flags along with the position and size.
  flags = pos.flags;
  if (!(flags & SWP_NOZORDER)) ui::PlaceInZOrder(*window, insertAfter);
  RECT rect = window->rect;
  // Moves both corners, so the size is kept when SWP_NOSIZE is set.
  if (!(flags & SWP_NOMOVE)) OffsetRect(&rect, pos.x - rect.left, pos.y - rect.top);
  if (!(flags & SWP_NOSIZE)) {
    rect.right = rect.left + std::max(0, pos.cx);
    rect.bottom = rect.top + std::max(0, pos.cy);
  }
  const bool moved = rect.left != window->rect.left || rect.top != window->rect.top;
  bool sized = (rect.right - rect.left != window->rect.right - window->rect.left) ||
                     (rect.bottom - rect.top != window->rect.bottom - window->rect.top);
  const bool wasVisible = (window->style & WS_VISIBLE) != 0;
  // Has to precede the assignment of the new rectangle: the old one tells the parent which part to
  // paint again.
  if ((moved || sized) && !(flags & SWP_NOREDRAW)) ui::InvalidateUncovered(*window);
  window->rect = rect;
  if (flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
  const bool shownChanged = wasVisible != ((window->style & WS_VISIBLE) != 0);
  // A new size or frame asks the window again where its client area lies; a new answer is a new client size.
  if (sized || (flags & SWP_FRAMECHANGED)) {
    const bool clientChanged = ui::RecalcNonClient(hwnd);
    window = Find(hwnd);
    if (!window) return FALSE;
    // With SWP_FRAMECHANGED alone the outer size stays, but a changed client area still has to
    // produce WM_SIZE.
    sized = sized || clientChanged;
  }
  if ((moved || sized || shownChanged || (flags & SWP_FRAMECHANGED)) && !(flags & SWP_NOREDRAW)) {
    if (shownChanged && !wasVisible) ui::InvalidateUncovered(*window);
    // The children move with the window, or come on the screen with it: they are drawn at their new place.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  const bool topLevel = !(window->style & WS_CHILD);
  // The messages go out once rectangle, style and insets are all up to date, so handlers can query
  // the window.
  ui::SendMoveAndSize(hwnd, moved, sized);
  if (topLevel && (moved || sized)) ui::NotifyWindowMoved(hwnd);
  if (topLevel && shownChanged) ui::NotifyWindowShown(hwnd, !wasVisible);
  return TRUE;
}

namespace ui {
namespace {

bool ContainsScreenPoint(const Window& window, POINT point) {
  const RECT rect = RectOnScreen(window);
  return PtInRect(&rect, point);
}

// Descends front to back, so the topmost visible child under the point wins. Without one, the
// window itself is the answer.
HWND DeepestChildAt(HWND hwnd, POINT screenPoint) {
  const Window* window = Find(hwnd);
  if (!window) return nullptr;
  for (HWND child : window->children) {
    const Window* c = Find(child);
    if (!c || !(c->style & WS_VISIBLE) || !ContainsScreenPoint(*c, screenPoint)) continue;
    // The point on a disabled child belongs to its parent, and siblings below it are not tried.
    if (c->style & WS_DISABLED) return hwnd;
    // A transparent child lets the search go on with the siblings beneath it.
    if (SendMessage(child, WM_NCHITTEST, 0, PointToLParam(screenPoint.x, screenPoint.y)) == HTTRANSPARENT)
      continue;
    return DeepestChildAt(child, screenPoint);
  }
  return hwnd;
}

}  // namespace
}  // namespace ui

// Takes the first visible top-level window under the point, even a disabled one; only children are
// asked with WM_NCHITTEST.
HWND WindowFromPoint(POINT screenPoint) {
  for (HWND top : ui::TopLevelWindows()) {
    const Window* window = Find(top);
    if (window && (window->style & WS_VISIBLE) && ui::ContainsScreenPoint(*window, screenPoint))
      return ui::DeepestChildAt(top, screenPoint);
  }
  return nullptr;
}

// Unlike WindowFromPoint it looks at direct children only and includes hidden and disabled ones. A
// point in the client area but on no child gives the parent, one outside gives null.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  const Window* window = Find(parent);
  if (!window) return nullptr;
  for (HWND child : window->children)
    if (const Window* c = Find(child); c && PtInRect(&c->rect, clientPoint)) return child;
  RECT client;
  GetClientRect(parent, &client);
  return PtInRect(&client, clientPoint) ? parent : nullptr;
}

// Grows a client rectangle to the window that would hold it. With WS_THICKFRAME, WS_CAPTION and a
// menu, {0, 0, 300, 200} becomes {-4, -41, 304, 204}, the top being 4 + 18 + 19.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle) {
  if (!rect) return FALSE;
  const RECT insets = ui::NonClientInsets(style, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top + (hasMenu ? ui::kMenuHeight : 0);
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return ui::ScreenSize().x;
    case SM_CYSCREEN:
      return ui::ScreenSize().y;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return ui::kScrollBarSize;
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED: {
      RECT work;
      SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
      // A maximised window is counted with its sizing frame on both sides, 2 * 4 = 8 pixels more
      // than the work area.
      const int frame = 2 * GetSystemMetrics(SM_CXFRAME);
      return (index == SM_CXMAXIMIZED ? work.right - work.left : work.bottom - work.top) + frame;
    }
    case SM_CYCAPTION:
      return ui::kWindowCaptionHeight + 1;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    // NonClientInsets takes its frame widths from these values, so changing one moves the client
    // area of the windows that have that frame.
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    default:
      return 0;
  }
}

// The text is kept by the window's procedure, not in this file; null is sent as an empty string.
BOOL SetWindowText(HWND hwnd, const char* text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(text ? text : ""))) != 0;
}

int GetWindowText(HWND hwnd, char* buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  // Leaves a valid empty string when the window is gone or its procedure does not answer.
  buffer[0] = '\0';
  return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(bufferMax), LPARAM(reinterpret_cast<intptr_t>(buffer))));
}

int GetWindowTextLength(HWND hwnd) { return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Replaces a value already stored under the name, ignoring case. The handle is only stored:
// nothing here frees it when it is replaced or the window goes.
BOOL SetProp(HWND hwnd, const char* name, HANDLE data) {
  Window* window = Find(hwnd);
  if (!window || !name) return FALSE;
  window->props[ui::UpperName(name)] = data;
  return TRUE;
}

HANDLE GetProp(HWND hwnd, const char* name) {
  const Window* window = Find(hwnd);
  if (!window || !name) return nullptr;
  auto it = window->props.find(ui::UpperName(name));
  return it == window->props.end() ? nullptr : it->second;
}

// Hands the stored value back, so the caller can free what it stands for.
HANDLE RemoveProp(HWND hwnd, const char* name) {
  Window* window = Find(hwnd);
  if (!window || !name) return nullptr;
  auto it = window->props.find(ui::UpperName(name));
  if (it == window->props.end()) return nullptr;
  HANDLE data = it->second;
  window->props.erase(it);
  return data;
}

HMENU GetMenu(HWND hwnd) {
  const Window* window = Find(hwnd);
  return window && !(window->style & WS_CHILD) ? window->menu : nullptr;
}

// Refused for a child. FrameInsets reads the menu each time, so the client area starts 19 pixels
// lower as soon as a menu is set.
BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* window = Find(hwnd);
  if (!window || (window->style & WS_CHILD)) return FALSE;
  window->menu = menu;
  return TRUE;
}

namespace {
// The work area set with SPI_SETWORKAREA; empty means the whole screen.
RECT& WorkAreaSetting() {
  static RECT work{};
  return work;
}
}  // namespace

// Despite its name, out is the input for SPI_SETWORKAREA. Other actions than the three handled
// return FALSE.
BOOL SystemParametersInfo(UINT action, UINT, void* out, UINT) {
  if (!out) return FALSE;
  RECT& work = WorkAreaSetting();
  if (action == SPI_SETWORKAREA) {
    work = *static_cast<const RECT*>(out);
    return TRUE;
  }
  if (action == SPI_GETWHEELSCROLLLINES) {
    *static_cast<UINT*>(out) = 3;
    return TRUE;
  }
  if (action != SPI_GETWORKAREA) return FALSE;
  // An empty or reversed rectangle counts as not set, so storing {0, 0, 0, 0} goes back to the
  // whole screen.
  const bool set = work.right > work.left && work.bottom > work.top;
  *static_cast<RECT*>(out) = set ? work : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return TRUE;
}

namespace {
// Tells the window before its children. The list is read after the send, because the handler may
// have changed it, and copied because the children's handlers may too.
void SendSysColorChangeToTree(HWND hwnd) {
  SendMessage(hwnd, WM_SYSCOLORCHANGE, 0, 0);
  const Window* window = Find(hwnd);
  if (!window) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) SendSysColorChangeToTree(child);
}
}  // namespace

void NotifySysColorChange() {
  // A copy, so handlers may open or close windows during the loop.
  const std::vector<HWND> tops = ui::TopLevelWindows();
  for (HWND top : tops) {
    SendSysColorChangeToTree(top);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Makes no sound; it counts the calls for GetMessageBeepCount.
BOOL MessageBeep(UINT) {
  ++ui::WindowRegistry().beeps;
  return TRUE;
}

int GetMessageBeepCount() { return ui::WindowRegistry().beeps; }
