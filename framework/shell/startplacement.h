#pragma once
// Where the main window starts: the rule of the "StartLastPos" setting, with the stored "LastAppWindowPos" for
// mode 1, against the screen's size.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

struct StartPlacement {
  bool move = false;       // the window goes to rect; otherwise it keeps where it was made
  RECT rect{};
  bool maximized = false;  // shown maximised (rect, when moved, is the rectangle it restores to)
  bool restoreLast = false;
  bool startMaximized = false;
};

// Mode 0 keeps the window, 1 restores the stored rectangle ("Max" in front: maximised; brought onto the screen;
// a text that does not read as a rectangle wider and higher than 40 counts as mode -1), 2 starts maximised,
// 3 gives 802 by 602 (maximised on a screen of at most 800 by 600), any other value 1026 by 770 (maximised on a
// screen of at most 1024 by 768).
StartPlacement ComputeStartPlacement(int mode, const CString& lastPosition, int screenWidth, int screenHeight);
