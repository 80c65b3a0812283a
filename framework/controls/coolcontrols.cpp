/*
 * Gives standard controls a flat frame by replacing their window procedures. HookProcedure spots a
 * dialog or child window starting up and hands it to the manager, which asks MakeCoolControl for
 * an object and stores it by window handle. From then on ControlProc and DialogProc look up the
 * object for each message, and it passes most messages on to the previous procedure and draws
 * around that. A timer moves the hot state between controls as the mouse moves. Hooks, objects and
 * the hot window live in one shared CoolState, whose map entries own the objects, so erasing an
 * entry deletes its object.
 */
#include "framework/controls/coolcontrols.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/controls/coolcontrolkinds.h"
#include "framework/controls/ctrlmessages.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/rect.h"
#include "platform/ui/styles.h"
#include "platform/ui/controls.h"
#include "platform/gdi/units.h"
#include "platform/base/cstring.h"
#include "platform/gdi/dc.h"
#include "platform/ui/hook.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"

namespace {

// The class library's idle command-update message: subclassed controls take it without passing it on.
constexpr UINT kIdleUpdateCmdUi = 0x363;
// A control more than this many pixels high is not small.
constexpr int kSmallHeight = 29;

struct CoolState {
  std::map<WORD, HHOOK> hooks;  // by the low 16 bits of the thread id
  std::map<HWND, std::unique_ptr<CCoolControlsManager::CCMControl>> controls;
  std::map<HWND, std::unique_ptr<CCoolControlsManager::CCMDialog>> dialogs;
  HWND hotWindow = nullptr;
  // While this is 0, HookProcedure takes no new windows; those already subclassed keep their
  // objects and go on drawing.
  int32_t enabled = 1;
};

CoolState& State() {
  static CoolState state;
  return state;
}

// Installing, uninstalling and the hook procedure must all derive the key here, or an entry would
// not be found again. Thread id 0x12345 gives key 0x2345.
WORD ThreadKey(DWORD threadId) { return WORD(threadId & 0xFFFF); }

// A class name longer than 63 characters is cut to fit the buffer, and a failed call leaves the
// empty string.
std::string CoolcontrolsClassOf(HWND window) {
  char name[64] = {};
  GetClassName(window, name, sizeof name);
  return name;
}

bool SameClass(const std::string& a, const char* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }


LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* control = GetCoolControlsManager().FindControl(window)) return control->WindowProc(message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = State().dialogs.find(window);
  if (found != State().dialogs.end()) return found->second->WindowProc(message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

void HoverTimerProc(HWND, UINT, uintptr_t, DWORD) { GetCoolControlsManager().OnHoverTimer(); }

LRESULT HookProcedure(int code, WPARAM wParam, LPARAM lParam) {
  const auto hook = State().hooks.find(ThreadKey(GetCurrentThreadId()));
  if (hook == State().hooks.end()) return 0;
  // The handle is copied because the calls below run other code; CallNextHookEx then does not
  // depend on the map entry still being there.
  const HHOOK handle = hook->second;
  if (code == HC_ACTION && State().enabled) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    CCoolControlsManager& manager = GetCoolControlsManager();
    // The hook runs before the window's own procedure sees the message. At WM_INITDIALOG the
    // controls of the dialog template already exist, so AddDialog can walk them.
    if (manager.GetMode() == kCoolDialogMode && call->message == WM_INITDIALOG) {
      manager.AddDialog(call->hwnd);
    } else if (manager.GetMode() != kCoolDialogMode && call->message == WM_CREATE &&
               (GetWindowLong(call->hwnd, GWL_STYLE) & WS_CHILD) && !SameClass(CoolcontrolsClassOf(call->hwnd), "ScrollBar")) {
      manager.AddControl(call->hwnd);
    }
  }
  return CallNextHookEx(handle, code, wParam, lParam);
}

// The handles are collected before the caller acts on them, so subclassing or removing windows
// cannot disturb the walk through the sibling chain.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLong(child, GWL_STYLE) & WS_CHILD) children.push_back(child);
  return children;
}

}  // namespace

// ---- drawing primitives

void CoolFillSolidRect(HDC dc, const RECT& rect, int colorIndex) { FillSolidRect(dc, &rect, GetSysColor(colorIndex)); }

void CoolDraw3dRect(HDC dc, int x, int y, int width, int height, int topLeft, int bottomRight) {
  Draw3dRect(dc, x, y, width, height, GetSysColor(topLeft), GetSysColor(bottomRight));
}

void DrawFlatFrame(HDC dc, const RECT& rect, int outerTopLeft, int outerBottomRight, int innerTopLeft,
                   int innerBottomRight) {
  CoolDraw3dRect(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, outerTopLeft,
                 outerBottomRight);
  // The inner frame lies one pixel inside the outer one: for a rectangle 0, 0, 100, 20 the outer
  // is 100 by 20 at 0, 0 and the inner 98 by 18 at 1, 1.
  CoolDraw3dRect(dc, rect.left + 1, rect.top + 1, rect.right - rect.left - 2, rect.bottom - rect.top - 2,
                 innerTopLeft, innerBottomRight);
}

// The colours come in pairs of top-left and bottom-right, outermost first; level 2 uses colors[4]
// and colors[5], starts two pixels in and is four pixels narrower and lower.
void DrawThreeLevelFrame(HDC dc, const RECT& rect, const int colors[6]) {
  for (int level = 0; level < 3; ++level)
    CoolDraw3dRect(dc, rect.left + level, rect.top + level, rect.right - rect.left - 2 * level,
                   rect.bottom - rect.top - 2 * level, colors[2 * level], colors[2 * level + 1]);
}

// ---- the cores

void CCoolControlsManager::CCMCore::Subclass(HWND window, WNDPROC procedure) {
  hwnd_ = window;
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// The window may already be gone, so the handle is checked before the previous procedure is put
// back.
void CCoolControlsManager::CCMCore::Unsubclass() {
  if (hwnd_ && IsWindow(hwnd_)) SetWindowLongPtr(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
}

LRESULT CCoolControlsManager::CCMCore::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previous_, hwnd_, message, wParam, lParam);
}

LRESULT CCoolControlsManager::CCMControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // GetFocus already reflects the change when these messages arrive, so UpdateControl can work
      // out the focused flag itself.
      UpdateControl();
      return PassOn(message, wParam, lParam);
    case WM_ENABLE:
    case WM_PAINT:
    case WM_NCPAINT:
      // Painting and frame changes force a redraw, since the flags may be unchanged while the
      // frame has been painted over. WM_ENABLE needs no force: a hot or focused frame looks the
      // same enabled or disabled, and any other frame is redrawn anyway.
      PassOn(message, wParam, lParam);
      // The control's own painting may just have drawn over the frame.
      UpdateControl(message != WM_ENABLE);
      return 0;
    case kIdleUpdateCmdUi:
      return 0;
    // The previous procedure must run first, while previous_ is still there to call. Once
    // RemoveControl has run, no member may be touched, so the handle is kept in a local and the
    // case returns at once.
    case WM_NCDESTROY: {
      const HWND window = hwnd_;
      PassOn(message, wParam, lParam);
      ForgetButtonGuard(this);
      GetCoolControlsManager().RemoveControl(window);  // deletes this object
      return 0;
    }
    default:
      return PassOn(message, wParam, lParam);
  }
}

bool CCoolControlsManager::CCMControl::NeedsHoverUpdate(POINT) { return hwnd_ != State().hotWindow; }

// A whole-window context has its origin at the window's corner, not the client area's, hence the
// shift to 0, 0. The owner is the window UpdateControl later names to ReleaseDC, so an override
// must set it to the one its context came from.
bool CCoolControlsManager::CCMControl::GetDrawContext(HDC& dc, RECT& rect, HWND& owner) {
  owner = hwnd_;
  dc = GetWindowDC(hwnd_);
  GetWindowRect(hwnd_, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  return dc != nullptr;
}

void CCoolControlsManager::CCMControl::DrawControl(HDC dc, const RECT& rect) { DrawCommonFrame(dc, rect); }

void CCoolControlsManager::CCMControl::DrawCommonFrame(HDC dc, const RECT& rect) {
  int inner = (state_ & kCoolSmall) ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT;
  int innerBottom = COLOR_3DLIGHT;
  // Hot or focused wins over disabled and read-only. The outer colours are the same in every
  // state; only the inner frame changes, and for a disabled or read-only control it takes the
  // button face colour and so blends in.
  if (IsHot()) {
    inner = COLOR_3DDKSHADOW;
  } else if (!IsWindowEnabled(hwnd_) || (state_ & kCoolReadOnly)) {
    inner = innerBottom = COLOR_BTNFACE;
  }
  DrawFlatFrame(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, inner, innerBottom);
}

namespace {

// The minimum length of a thumb, in pixels.
constexpr int kMinimumThumb = 8;

// A piece of a bar drawn as an arrow button, raised while the control is hot.
void DrawBarButton(HDC dc, const RECT& rect, bool hot) {
  if (hot)
    DrawFlatFrame(dc, rect, COLOR_BTNFACE, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
  else
    DrawFlatFrame(dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNFACE);
}

// The part of the bar from start to end along its length.
RECT BarPiece(const RECT& bar, bool vertical, int start, int end) {
  return vertical ? RECT{bar.left, bar.top + start, bar.right, bar.top + end}
                  : RECT{bar.left + start, bar.top, bar.left + end, bar.bottom};
}

}  // namespace

void CCoolControlsManager::CCMControl::DrawScrollBar(HDC dc, const RECT& rect, bool vertical, bool isControl) {
  const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int arrow = GetSystemMetrics(SM_CXHSCROLL);
  // A bar too short for two full arrows gets halved ones: with 17-pixel arrows, a length of 30 is
  // below 34, so each becomes 8 and 14 pixels remain for the track.
  if (length < 2 * arrow) arrow /= 2;
  DrawBarButton(dc, BarPiece(rect, vertical, 0, arrow), IsHot());
  DrawBarButton(dc, BarPiece(rect, vertical, length - arrow, length), IsHot());
  // A disabled scroll-bar control shows its arrows but no thumb.
  if (isControl && !IsWindowEnabled(hwnd_)) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd_, isControl ? SB_CTL : (vertical ? SB_VERT : SB_HORZ), &info)) return;
  // Both ends of the scroll range count, so 0 to 100 is a range of 101. A range of zero would be a
  // zero divisor below.
  const int range = info.nMax - info.nMin + 1;
  if (range == 0) return;
  const int track = length - 2 * arrow;
  // Without a page the thumb has the system's size, which is the arrows' length.
  int thumb = info.nPage == 0 ? arrow : std::max(MulDiv(int(info.nPage), track, range), kMinimumThumb);
  // When the thumb does not fit, a scroll-bar control gets one that fills the track, while a
  // window's own bar is left with its arrows only.
  if (thumb > track) {
    thumb = track;
    if (!isControl) return;
  }
  // The position is scaled to the room the thumb leaves free. With a track of 100, a range of 101
  // and a page of 10, the thumb is 10 long, and position 50 gives 50 * 90 / 91, rounded to 49.
  // When the page equals the range that divisor would be zero, so the thumb stays at the start,
  // one pixel shorter.
  int offset = 0;
  if (range == int(info.nPage))
    --thumb;
  else
    offset = MulDiv(info.nPos - info.nMin, track - thumb, range - int(info.nPage));
  DrawBarButton(dc, BarPiece(rect, vertical, arrow + offset, arrow + offset + thumb), IsHot());
}

bool CCoolControlsManager::CCMControl::HasFocus() { return GetFocus() == hwnd_; }

// Takes a window context, refreshes the focused and small flags, and draws through the virtual
// DrawControl unless the look is unchanged. Every path that obtains a context must reach the
// ReleaseDC at the end.
void CCoolControlsManager::CCMControl::UpdateControl(bool force) {
  HDC dc = nullptr;
  RECT rect{};
  HWND owner = nullptr;
  if (!GetDrawContext(dc, rect, owner)) return;
  if (GetWindowLong(hwnd_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
    RECT window{};
    POINT client{0, 0};
    GetWindowRect(hwnd_, &window);
    ClientToScreen(hwnd_, &client);
    // A client area starting exactly 3 pixels in has one pixel more than the usual two-pixel
    // client edge, so the frame moves in by one: 0, 0, 100, 20 becomes 1, 1, 99, 19.
    if (client.x - window.left == 3) InflateRect(&rect, -1, -1);
  }
  state_ = WORD(HasFocus() ? (state_ | kCoolFocused) : (state_ & ~kCoolFocused));
  // The height is measured after the shrinking above, so a window 31 pixels high that was shrunk
  // counts as 29 and is small.
  state_ = WORD(rect.bottom - rect.top <= kSmallHeight ? (state_ | kCoolSmall) : (state_ & ~kCoolSmall));
  const bool stillHot = (lastState_ & state_ & kCoolHot) != 0;
  const bool stillFocused = (lastState_ & state_ & kCoolFocused) != 0;
  // Drawing is skipped only if the control was hot both last time and now, or focused both times.
  // A focused control that loses the mouse keeps its frame, because IsHot covers either flag.
  if (force || AlwaysRedraw() || !(stillHot || stillFocused)) DrawControl(dc, rect);
  lastState_ = state_;
  ReleaseDC(owner, dc);
}

// Bits are cleared before they are set, so a bit in both masks ends up set. With redraw,
// UpdateControl works out the focused and small flags afresh, so values given here for those two
// do not last.
void CCoolControlsManager::CCMControl::SetState(WORD clear, WORD set, bool redraw) {
  state_ = WORD((state_ & ~clear) | set);
  if (redraw) UpdateControl();
}

LRESULT CCoolControlsManager::CCMDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY: {
      const HWND dialog = hwnd_;
      PassOn(message, wParam, lParam);
      GetCoolControlsManager().RemoveDialog(dialog);  // deletes this object
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Disabled drop-down lists keep a white field.
      const HWND child = reinterpret_cast<HWND>(lParam);
      // The message is answered here without asking the dialog. The brush belongs to the system,
      // so nobody has to delete it.
      if (!IsWindowEnabled(child) && SameClass(CoolcontrolsClassOf(child), "ComboBox")) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    }
    case WM_PARENTNOTIFY:
      // Catches controls created after the dialog was initialised; the low word of wParam holds
      // the event and lParam the new child.
      if (LOWORD(DWORD(wParam)) == WM_CREATE) GetCoolControlsManager().AddControl(reinterpret_cast<HWND>(lParam));
      break;
    default:
      break;
  }
  // The handling above may have run other code, so the window is checked again before its previous
  // procedure is called.
  return IsWindow(hwnd_) ? PassOn(message, wParam, lParam) : 1;
}

// ---- the manager

CCoolControlsManager::~CCoolControlsManager() {
  // Hooks go first so that no new window is taken during the teardown. The window procedures are
  // restored before the maps are cleared, since ControlProc and DialogProc need the objects to
  // reach the previous procedures.
  for (auto& [thread, hook] : State().hooks) UnhookWindowsHookEx(hook);
  State().hooks.clear();
  for (auto& [window, control] : State().controls) control->Unsubclass();
  for (auto& [window, dialog] : State().dialogs) dialog->Unsubclass();
  State().controls.clear();
  State().dialogs.clear();
  State().hotWindow = nullptr;
  if (timerId_) KillTimer(nullptr, timerId_);
}

void CCoolControlsManager::InstallHook(DWORD threadId, int mode) {
  // The mode is shared by all hooked threads and changes even when the thread already has its
  // hook, so the latest call decides.
  mode_ = mode;
  const DWORD thread = threadId == DWORD(-1) ? GetCurrentThreadId() : threadId;
  if (State().hooks.count(ThreadKey(thread))) return;
  if (HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, HookProcedure, nullptr, thread))
    State().hooks[ThreadKey(thread)] = hook;
}

void CCoolControlsManager::UninstallHook(DWORD threadId) {
  const DWORD thread = threadId == DWORD(-1) ? GetCurrentThreadId() : threadId;
  const auto found = State().hooks.find(ThreadKey(thread));
  if (found == State().hooks.end()) return;
  UnhookWindowsHookEx(found->second);
  State().hooks.erase(found);
  // Controls stay subclassed when the last hook goes, but hover tracking stops. With timerId_ back
  // at 0, the next successful AddControl starts the timer again.
  if (State().hooks.empty() && timerId_) {
    KillTimer(nullptr, timerId_);
    timerId_ = 0;
  }
}

bool CCoolControlsManager::AddControl(HWND window, const char* className) {
  // A second subclassing must be refused: previous_ would then be ControlProc itself, and PassOn
  // would call back into the same object without end.
  if (!window || State().controls.count(window)) return false;
  const std::string name = className ? className : CoolcontrolsClassOf(window);
  std::unique_ptr<CCMControl> control = MakeCoolControl(*this, window, name);
  if (!control) return false;
  control->Subclass(window, ControlProc);
  State().controls[window] = std::move(control);
  // One timer serves all controls. It has no window, so the system picks the id, which must be
  // kept for KillTimer.
  if (!timerId_) timerId_ = SetTimer(nullptr, 0, kCoolHoverInterval, HoverTimerProc);
  return true;
}

bool CCoolControlsManager::RemoveControl(HWND window) {
  const auto found = State().controls.find(window);
  if (found == State().controls.end()) return false;
  found->second->Unsubclass();
  State().controls.erase(found);
  // The hot window is forgotten with its control, so that a later window given the same handle is
  // not taken for hot already.
  if (State().hotWindow == window) State().hotWindow = nullptr;
  StopTimerWhenIdle();
  return true;
}

void CCoolControlsManager::StopTimerWhenIdle() {
  if (!State().controls.empty() || !timerId_) return;
  KillTimer(nullptr, timerId_);
  timerId_ = 0;
}

void CCoolControlsManager::AddDialog(HWND dialog) {
  if (!dialog || State().dialogs.count(dialog)) return;
  const std::vector<HWND> children = ChildrenInZOrder(dialog);
  // Nested dialogs are left out here; in dialog mode each is taken at its own WM_INITDIALOG. The
  // second loop looks each child up again because AddControl may have declined it.
  for (HWND child : children)
    if (!SameClass(CoolcontrolsClassOf(child), "#32770")) AddControl(child);
  SubclassDialog(dialog);
  for (HWND child : children)
    if (CCMControl* control = FindControl(child)) control->UpdateControl(true);
}

// The dialog must not be subclassed already, which AddDialog checks: otherwise DialogProc would
// become its own previous procedure.
void CCoolControlsManager::SubclassDialog(HWND dialog) {
  auto subclassed = std::make_unique<CCMDialog>();
  subclassed->Subclass(dialog, DialogProc);
  State().dialogs[dialog] = std::move(subclassed);
}

// Restores the dialog's own procedure only; its controls stay subclassed until each is removed or
// destroyed.
void CCoolControlsManager::RemoveDialog(HWND dialog) {
  const auto found = State().dialogs.find(dialog);
  if (found == State().dialogs.end()) return;
  found->second->Unsubclass();
  State().dialogs.erase(found);
}

void CCoolControlsManager::RemoveChildren(HWND window) {
  for (HWND child : ChildrenInZOrder(window)) RemoveControl(child);
}

bool CCoolControlsManager::IsEnabled() { return State().enabled != 0; }

bool CCoolControlsManager::SetEnabled(bool enabled) {
  const bool previous = State().enabled != 0;
  State().enabled = enabled ? 1 : 0;
  return previous;
}

CCoolControlsManager::CCMControl* CCoolControlsManager::FindControl(HWND window) const {
  const auto found = State().controls.find(window);
  return found == State().controls.end() ? nullptr : found->second.get();
}

bool CCoolControlsManager::IsDialogSubclassed(HWND dialog) const { return State().dialogs.count(dialog) != 0; }

HWND CCoolControlsManager::GetHotWindow() const { return State().hotWindow; }

void CCoolControlsManager::OnHoverTimer() {
  // While a window holds the mouse capture, as during a drag, the hot control stays as it is.
  if (State().controls.empty() || GetCapture()) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  CCMControl* control = FindControl(under);
  // The mouse may be over an inner window of a subclassed control, so the parent is tried too, one
  // level up.
  if (!control && under) control = FindControl(GetParent(under));
  // Redraws the old hot control without the flag and tells its window that the mouse has left. The
  // hot window is cleared even if its control is no longer registered.
  const auto loseHot = [] {
    const HWND hot = State().hotWindow;
    if (CCMControl* previous = GetCoolControlsManager().FindControl(hot)) {
      previous->SetState(kCoolHot, 0, true);
      if (IsWindow(hot)) SendMessage(hot, PWM_MOUSE_LEFT, 0, 0);
    }
    State().hotWindow = nullptr;
  };
  if (!control) {
    loseHot();
    return;
  }
  if (!control->NeedsHoverUpdate(cursor)) return;
  if (State().hotWindow) loseHot();
  control->SetState(0, kCoolHot, true);
  // The control's own handle is stored, not the window under the mouse, which may be its child;
  // NeedsHoverUpdate compares against that handle.
  State().hotWindow = control->GetHwnd();
}

CCoolControlsManager& GetCoolControlsManager() {
  // The state and the window layer's hook table are made first, so that they outlive the manager, whose
  // destructor at program exit still unhooks and restores through them.
  static const bool ready = (State(), UnhookWindowsHookEx(nullptr), true);
  static CCoolControlsManager manager;
  (void)ready;
  return manager;
}
