#pragma once
// Invalidation bookkeeping and the painting protocol. The window system keeps each window's update rectangle
// and makes WM_PAINT when nothing else waits; drawing itself belongs to the device contexts, which plug in here.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_FRAME = 0x0400;  // the non-client frame is due too (WM_NCPAINT)

// Holds back the painting of one window (and its children) until it is unlocked with null; one window at a time.
BOOL LockWindowUpdate(HWND hwnd);
HWND GetLockedWindow();

// BeginPaint validates the update rectangle and, when drawing has plugged in a provider, answers its device
// context for the window; EndPaint gives it back. Without a provider the device context is null. When an erase is
// due, BeginPaint sends WM_ERASEBKGND with that context; fErase stays set when the window left it undone.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

struct WindowDcProvider {
  HDC (*acquire)(HWND hwnd, bool paint) = nullptr;
  void (*release)(HWND hwnd, HDC dc) = nullptr;
};
void SetWindowDcProvider(const WindowDcProvider& provider);

// How a window looks when its procedure leaves WM_PAINT to the default: drawing plugs in the painting of the
// standard controls and dialog backgrounds. Called between BeginPaint and EndPaint with the paint context.
using DefaultPainter = void (*)(HWND hwnd, const PAINTSTRUCT& paint);
void SetDefaultPainter(DefaultPainter painter);
void PaintByDefault(HWND hwnd, const PAINTSTRUCT& paint);

// The frame, caption and window scroll bars, painted by the default WM_NCPAINT through the window's own context.
using FramePainter = void (*)(HWND hwnd);
void SetFramePainter(FramePainter painter);
void PaintFrameByDefault(HWND hwnd);

// How the default WM_ERASEBKGND fills the client area with a brush (a brush handle or a system colour index + 1).
using BackgroundFiller = void (*)(HWND hwnd, HDC dc, HBRUSH brush);
void SetBackgroundFiller(BackgroundFiller filler);
BOOL FillBackground(HWND hwnd, HDC dc, HBRUSH brush);

// How many WM_PAINT messages the window has received; tests read it to see a repaint.
int GetPaintCount(HWND hwnd);
