#pragma once
// Window re-creation and placement helpers of the dialog toolkit: changing styles that a window accepts only at
// creation, centring progress windows over the main window, sizing dialogs within the screen.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// Re-creates the window with (style & ~remove) | add and (exStyle & ~removeEx) | addEx: same class, text,
// rectangle, parent, control id, font and place in the z-order. Answers the window that now stands in the old
// one's place (the old handle is gone); a window that is not a child of a parent is answered unchanged; null when
// the new window could not be made (the old one is destroyed by then).
HWND PModifyStyle(HWND window, DWORD remove, DWORD add, DWORD removeEx, DWORD addEx);

// The program-wide hook through which re-created windows are handed to the flat-look manager; none by default.
using FlatLookHandOver = void (*)(HWND window);
void SetFlatLookHandOver(FlatLookHandOver handOver);
FlatLookHandOver GetFlatLookHandOver();
void HandToFlatLook(HWND window);

// Centres the window horizontally over the application's main window's client area and places it (client height - window height)
// / divisor below the client area's top; divisor -1 puts it at the screen's bottom edge, out of sight. Nothing
// without a main window, with divisor 0, or when the visible part of the client area is smaller than the window.
void CenterInMainWindow(HWND window, int divisor);
inline void CenterInMainWindowThird(HWND window) { CenterInMainWindow(window, 3); }

// Gives the window width x height (negative keeps the current value), at most the maximised size and the work
// area, then centres it on its owner.
void SetWindowSizeCentred(HWND window, int width, int height);
// Makes the window at least width x height (-1: no minimum on that axis), within the largest allowed size, and
// centres it on its owner when it changed.
void EnsureMinimumWindowSize(HWND window, int width, int height);

// The smallest n >= 1 for which n dialog units of the dialog measure more than pixels.
int PixelsToDialogUnits(HWND dialog, int pixels, bool horizontal);

// Sets a control's text and resizes it by the difference in text width, so that the space beside the text stays.
void SetControlTextKeepMargin(HWND dialog, int controlId, const char* text);
// Cuts the window 5 pixels below the top of the child with that id and hides the child.
void CutWindowAtControl(HWND window, int controlId);

// Hides a top-level window for a scope by sizing it to nothing (or moving it out of sight) and gives it its
// rectangle back at the end. With no window it does nothing.
class CHideDlgParent {
 public:
  explicit CHideDlgParent(HWND window);
  virtual ~CHideDlgParent();
  CHideDlgParent(const CHideDlgParent&) = delete;
  CHideDlgParent& operator=(const CHideDlgParent&) = delete;

 private:
  HWND window_ = nullptr;
  RECT rect_{};
};
