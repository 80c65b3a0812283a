#pragma once
// The pictures of the message box's icon kinds (stop, question, exclamation, information), drawn into a square.

#include "platform/gdi/gdidefs.h"

// Draws the icon of the kind (kMessageIcon...) into the rectangle; nothing for no icon or an unknown kind.
void DrawMessageBoxIcon(HDC dc, const RECT& rect, int iconKind);
