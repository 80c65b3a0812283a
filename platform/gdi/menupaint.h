#pragma once
// The menu bar's items, painted by the frame painter into the window's non-client context.

#include "platform/gdi/gdidefs.h"
#include "platform/ui/handles.h"

void PaintMenuBarItems(HWND hwnd, HDC dc, const RECT& bar);
