#pragma once
// The 3D frame of the framework's picture buttons: raised, raised while hot, or sunken, with a thicker border
// for the default button and rounded corners in the face colour.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

// Draws the frame into rect (left, top, right, bottom). When owner is a picture button (CPButton) whose caption
// asks for no frame, nothing is drawn.
void DrawButtonFrame(HDC dc, const RECT& rect, bool isDefault, bool hot, bool sunken, HWND owner = nullptr);
