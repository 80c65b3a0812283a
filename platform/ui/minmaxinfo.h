#pragma once
// The answer of WM_GETMINMAXINFO (lParam points to it): the maximised size and position and the smallest and
// largest size the user may drag the window to.

#include "platform/base/wintypes.h"

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
