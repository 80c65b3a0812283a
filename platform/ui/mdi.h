#pragma once
// The multiple-document client: the window of class "MDICLIENT" inside a frame that holds the child windows,
// keeps one of them active, maximises them together (a maximised child lends the frame's menu bar its system
// menu at the left and its minimise, restore and close buttons at the right), cascades and tiles them and lists
// them at the end of the frame's window menu. DefFrameProc and DefMDIChildProc are the default procedures of the
// frame and of the child windows.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"
#include "platform/ui/messages.h"

inline constexpr const char* MDICLIENT_CLASS = "MDICLIENT";

// WM_CREATE's parameter of an MDI client.
struct CLIENTCREATESTRUCT {
  HMENU hWindowMenu = nullptr;
  UINT idFirstChild = 0;
};

// WM_MDICREATE: the child window to make (CW_USEDEFAULT places it after the previous one).
struct MDICREATESTRUCT {
  const char* szClass = nullptr;
  const char* szTitle = nullptr;
  HINSTANCE hOwner = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;
  LPARAM lParam = 0;  // the child's own creation parameter
};

// WM_MDITILE arguments.
constexpr WPARAM MDITILE_VERTICAL = 0;
constexpr WPARAM MDITILE_HORIZONTAL = 1;

// Registers the client's class; later calls do nothing.
void InitMdiClientClass();

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the menu is the system menu that a maximised child lends the menu bar.
bool IsMdiChildSystemMenu(HMENU menu);
// The active child of the frame's client, or null.
HWND GetMdiActiveChildOfFrame(HWND frame);
