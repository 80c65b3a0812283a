#pragma once
// Mouse cursors: the system's shapes by their IDC_ number and the cursor shown now. A window sets its cursor when
// it handles WM_SETCURSOR; headless, the cursor is only its handle, which the display backend and tests read.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The system cursors, as the numbers the platform gives them.
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_HAND = 32649;

// A system cursor (module null) by number, or a cursor picture of the module; null when there is none.
HCURSOR LoadCursor(HINSTANCE module, UINT id);
// Shows the cursor (null hides it); answers the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The system cursor number of a handle from LoadCursor, 0 for any other.
UINT GetSystemCursorId(HCURSOR cursor);
