#pragma once
// Inside the window system: what the standard controls share.

#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace ui {

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the notification code to the control's parent.
void NotifyParent(HWND control, WORD code);
// Whether the window is a dialog (of the dialog class), whose manager handles Tab, Enter and Escape.
bool IsDialogWindow(HWND hwnd);
bool IsKeyPressed(UINT virtualKey);
// The average character width and the line height of the controls' font, in pixels.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;

}  // namespace ui
