#pragma once
// The tool-tip control: a window of class "tooltips_class32" that holds tools (a window, or a rectangle of a
// window) with their tip texts. The owner relays its mouse messages (TTM_RELAYEVENT); when the mouse rests on
// another tool while the control is active, the control takes the tool's text (asking the tool's window with
// WM_NOTIFY TTN_NEEDTEXTA when the text is LPSTR_TEXTCALLBACK) and shows it as its own window text at once; a
// button press or leaving every tool hides it.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

inline constexpr const char* TOOLTIPS_CLASS = "tooltips_class32";

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTEXTA = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;

// Notification codes (WM_NOTIFY to the tool's window).
constexpr UINT TTN_NEEDTEXTA = 0u - 520u;
constexpr UINT TTN_NEEDTEXTW = 0u - 530u;
constexpr UINT TTN_SHOW = 0u - 521u;
constexpr UINT TTN_POP = 0u - 522u;

// The text of a tool that its window supplies on demand.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(intptr_t(-1));

struct TOOLINFOA {
  UINT cbSize = sizeof(TOOLINFOA);
  UINT uFlags = 0;
  HWND hwnd = nullptr;   // the window that holds the tool and receives its notifications
  uintptr_t uId = 0;     // with TTF_IDISHWND the tool's own window, else an id within hwnd
  RECT rect{};           // the tool's area in hwnd's client coordinates (without TTF_IDISHWND)
  HINSTANCE hinst = nullptr;
  char* lpszText = nullptr;  // the text, or LPSTR_TEXTCALLBACK
  LPARAM lParam = 0;
};

// TTN_NEEDTEXTA: the first three fields are the notification header (window, id, code) as every WM_NOTIFY's.
struct NMTTDISPINFOA {
  HWND hwndFrom = nullptr;
  uintptr_t idFrom = 0;
  UINT code = 0;
  char* lpszText = nullptr;  // points to szText unless the receiver sets another text
  char szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};

// Registers the control's class; later calls do nothing. Creating a tool-tip window registers it as well.
void InitToolTipControl();
// A tool-tip window owned by owner (hidden, WS_POPUP); null when owner is no window.
HWND CreateToolTipWindow(HWND owner);
