#pragma once
// The size grip that resizable framework dialogs draw into the bottom-right corner of their client area.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// The shadow colour of the grip's lines: a blue-grey on the program's blue-grey background, else the system's.
COLORREF SizeGripShadowColor(COLORREF dialogBack);
// Draws the grip's diagonal lines ending at the client rectangle's bottom-right corner.
void DrawSizeGrip(HDC dc, const RECT& client, COLORREF dialogBack);
// Draws the grip when asked to and the dialog has a sizing border; answers whether it drew.
bool DrawDialogSizeGrip(HWND dialog, HDC dc, COLORREF dialogBack, bool drawSizeGrip = true);
