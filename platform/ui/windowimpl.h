#pragma once
// Inside the window system: the records behind window handles and classes, shared by the files of platform/ui.
// Nothing outside platform/ui includes this.

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/window.h"

// Per-window state of a window class (an edit's text and selection, a list box's items). The window owns it and
// it dies with the window.
class CWindowState {
 public:
  virtual ~CWindowState() = default;
};

namespace ui {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
};

struct Window {
  HWND handle = nullptr;
  const WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // z-order, top first
  RECT rect;                   // in the parent's client coordinates; top-level windows in screen coordinates
  CString text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;
  HFONT font = nullptr;  // the font of a standard control or dialog (WM_SETFONT)
  std::vector<LONG_PTR> extra;
  std::map<std::string, HANDLE> props;
  std::unique_ptr<CWindowState> state;
  bool destroying = false;
  bool needsPaint = false;
  bool needsErase = false;
  bool needsFrame = false;  // WM_NCPAINT is due before the next WM_PAINT
  bool redrawOff = false;   // WM_SETREDRAW FALSE: invalidations are dropped until it is turned on again
  RECT updateRect;
  int paintCount = 0;
  RECT restoredRect{};  // a maximised top-level window's rectangle before it was maximised
  // What the window's answer to WM_NCCALCSIZE keeps of its rectangle beyond the frame its styles give (a caption
  // band of its own); empty for a window that lets the default answer.
  RECT ncExtra{};
};

// The window looked up last, kept apart from the table of windows: a message is handled by looking its window up
// many times over, and each of those is then one comparison.
struct LastFoundWindow {
  uintptr_t handle = 0;
  Window* window = nullptr;
};
extern constinit LastFoundWindow lastFoundWindow;
Window* FindInTable(HWND hwnd);

// The window of a handle; null for a handle that is not (or no longer) a window.
inline Window* Find(HWND hwnd) {
  const auto handle = reinterpret_cast<uintptr_t>(hwnd);
  if (handle == lastFoundWindow.handle && handle != 0) return lastFoundWindow.window;
  return FindInTable(hwnd);
}
// Top-level windows in z-order, top first: a copy, so that a caller may destroy windows while it walks them.
std::vector<HWND> TopLevelWindows();
// The siblings list that holds a window (its parent's children or the top-level list).
std::vector<HWND>& SiblingsOf(const Window& window);
// Client-area offsets of the non-client frame implied by the styles.
RECT NonClientInsets(DWORD style, DWORD exStyle);
// The offsets of the styles' frame and a top-level window's menu bar: the default answer to WM_NCCALCSIZE.
RECT FrameInsets(const Window& window);
// The window's client-area offsets: its frame and what its answer to WM_NCCALCSIZE keeps beyond it.
RECT ClientInsets(const Window& window);
// Asks the window for its client area (WM_NCCALCSIZE) and keeps the answer; true when the client area changed.
bool RecalcNonClient(HWND hwnd);
// Screen position of the window's client origin.
POINT ClientOriginOnScreen(const Window& window);
bool IsDescendant(HWND ancestor, HWND hwnd);
// Sends WM_SIZE (with the client size) and WM_MOVE as a change of the window's rectangle asks for.
void SendMoveAndSize(HWND hwnd, bool moved, bool sized);
// Registers the standard control classes once (EDIT, BUTTON, STATIC, LISTBOX, COMBOBOX, SCROLLBAR, the dialog).
void EnsureStandardClasses();

// Called by the message system when a window is gone, so that queues and timers forget it.
void ForgetWindowInQueues(HWND hwnd);
void ForgetWindowInInput(HWND hwnd);
// Windows that had WM_PAINT due, in creation order.
HWND FindWindowNeedingPaint();
// Sends WM_NCPAINT when the window's frame is due; the paint messages call it before WM_PAINT.
void PaintFrameIfDue(HWND hwnd);

template <class T>
T* GetState(HWND hwnd) {
  Window* window = Find(hwnd);
  CWindowState* state = window ? window->state.get() : nullptr;
  if (!state) return nullptr;
  // A control's procedure asks for its own state on every message: the exact type is one comparison, where the
  // cast walks the class's type information.
  if (typeid(*state) == typeid(T)) return static_cast<T*>(state);
  return dynamic_cast<T*>(state);
}
template <class T>
T* SetState(HWND hwnd, std::unique_ptr<T> state) {
  Window* window = Find(hwnd);
  if (!window) return nullptr;
  T* raw = state.get();
  window->state = std::move(state);
  return raw;
}

// Repaints what the window covered of its parent.
void InvalidateUncovered(const Window& window);
// The class name of a window compared without letter case.
bool HasClass(HWND hwnd, const char* className);
// Frees destroyed windows once no message is being handled, so that a procedure that destroyed its own window
// can still return through its state.
void CollectDeadWindows();

}  // namespace ui
