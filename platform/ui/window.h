#pragma once
// Windows: classes, creation and destruction, the window tree and z-order, geometry, text, properties and
// window procedures. Headless: every window exists and works without a display.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"

using LONG_PTR = intptr_t;
using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

constexpr int CW_USEDEFAULT = int(0x80000000);

// Classes are looked up by name without regard to letter case.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND hwnd, char* buffer, int bufferMax);

// A child gets its control id through menuOrId. Handles are not reused while the program runs.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
inline HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}
// Destroys owned windows first, then sends WM_DESTROY to the window and then to its children, and WM_NCDESTROY
// to the children before the window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLong(HWND hwnd, int index) { return LONG(GetWindowLongPtr(hwnd, index)); }
inline LONG SetWindowLong(HWND hwnd, int index, LONG value) { return LONG(SetWindowLongPtr(hwnd, index, value)); }

// The tree.
HWND GetDesktopWindow();
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a popup
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetTopWindow(HWND hwnd);  // the first child in z-order; with null, the topmost top-level window
BOOL IsChild(HWND parent, HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// State.
BOOL IsWindowVisible(HWND hwnd);  // the window and all its ancestors have WS_VISIBLE
BOOL IsWindowEnabled(HWND hwnd);
// SW_SHOWMAXIMIZED maximises a top-level window over the work area; SW_RESTORE and SW_SHOWNORMAL give it its
// rectangle back.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsZoomed(HWND hwnd);
// The window's rectangle on the screen, or the one it returns to when it is maximised.
BOOL GetRestoredWindowRect(HWND hwnd, RECT* rect);
BOOL EnableWindow(HWND hwnd, BOOL enable);

// Geometry. Window rectangles are in screen coordinates; a child's position is given in its parent's client
// coordinates.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL hasMenu, DWORD exStyle);
int GetSystemMetrics(int index);

// Text and properties.
BOOL SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int bufferMax);
int GetWindowTextLength(HWND hwnd);
BOOL SetProp(HWND hwnd, const char* name, HANDLE data);
HANDLE GetProp(HWND hwnd, const char* name);
HANDLE RemoveProp(HWND hwnd, const char* name);

// Menus of top-level windows.
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);

// System settings this layer answers: SPI_GETWORKAREA (the screen, 1024 by 768 unless SetScreenSize set another, unless
// SPI_SETWORKAREA gave another rectangle; an empty one gives the screen back).
constexpr UINT SPI_SETWORKAREA = 0x002F;
constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWHEELSCROLLLINES: the lines one notch of the mouse wheel scrolls (UINT, 3; WHEEL_PAGESCROLL a page).
constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
constexpr UINT WHEEL_PAGESCROLL = 0xFFFFFFFF;
constexpr int WHEEL_DELTA = 120;
BOOL SystemParametersInfo(UINT action, UINT param, void* out, UINT winIni);

// Tells every window, top-level windows and their children, that the system colours changed (WM_SYSCOLORCHANGE)
// and repaints them.
void NotifySysColorChange();

BOOL MessageBeep(UINT type);
// How many times MessageBeep was called since the program started; tests read it.
int GetMessageBeepCount();
