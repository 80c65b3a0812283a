#pragma once
// Focus, activation, mouse capture, the key state and the input queue. Input (from the display or from a test
// driver) is queued as raw events and becomes window messages when it is retrieved: keys go to the focus window
// of that moment, mouse events to the window under the point or to the capture, and the key state follows the
// retrieved messages, as GetKeyState expects.

#include <optional>

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND SetCapture(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();

// Bit 0x8000 while the key is down; bit 1 toggles at every press (Caps Lock).
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// WM_MOUSELEAVE is posted to the window once the mouse is no longer over it (at once when it is not over it now).
struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack = nullptr;
  DWORD dwHoverTime = 0;
};
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// Moves the top-level window with the mouse until the left button goes up: the default answer to a press on the
// caption. The window gets WM_ENTERSIZEMOVE, its moves, and WM_EXITSIZEMOVE.
void BeginCaptionMove(HWND hwnd, POINT screenPoint);

// The longest time between two presses that still makes a double click, in milliseconds.
UINT GetDoubleClickTime();

// Raw input. A key press carries its virtual key; a character without a key of its own travels as VK_PACKET with
// the character. Mouse events carry the screen point and the button's message (WM_LBUTTONDOWN, WM_LBUTTONUP,
// WM_MOUSEMOVE ...); a second press soon after the first at the same place becomes a double click for windows
// whose class has CS_DBLCLKS, unless the press says it starts a click of its own. "Soon" is measured between the
// times the presses happened (the display's time of the event, else the time it was queued), not when the program
// took them: two presses made while the program was busy are still a double click, however late they are taken.
void QueueKeyInput(UINT virtualKey, bool down, char character = 0);
void QueueMouseInput(UINT message, POINT screenPoint, bool mayDoubleClick = true,
                     std::optional<DWORD> happened = std::nullopt);
bool HasQueuedInput();

// The character a key types on the Swedish keyboard with these modifiers, 0 when it types none; TranslateMessage
// asks it with the key state of the message, the display to see whether a key types what the host's keyboard typed.
char CharacterOfKey(UINT virtualKey, bool shift, bool control, bool capsLock);
