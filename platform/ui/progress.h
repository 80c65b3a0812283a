#pragma once
// The progress bar, a common control of class "msctls_progress32": a range (16-bit with PBM_SETRANGE, 32-bit with
// PBM_SETRANGE32), a position kept inside the range, and a step. The bar is drawn from its range and position (the
// painting of the standard controls).

#include "platform/base/wintypes.h"
#include "platform/ui/messages.h"

inline constexpr const char* PROGRESS_CLASS = "msctls_progress32";

constexpr DWORD PBS_SMOOTH = 0x01;

constexpr UINT PBM_SETRANGE = WM_USER + 1;    // lParam: low word lower, high word upper; answers the old range
constexpr UINT PBM_SETPOS = WM_USER + 2;      // answers the old position
constexpr UINT PBM_SETSTEP = WM_USER + 4;     // answers the old step
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;  // wParam lower, lParam upper
constexpr UINT PBM_GETRANGE = WM_USER + 7;    // wParam: TRUE the lower bound, FALSE the upper; lParam PBRANGE* or 0
constexpr UINT PBM_GETPOS = WM_USER + 8;

struct PBRANGE {
  int iLow = 0;
  int iHigh = 0;
};
