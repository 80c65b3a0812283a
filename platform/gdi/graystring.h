#pragma once
// Greyed text: a text, or what a caller's procedure draws, drawn in a grey that says "not available". The grey is
// the colour of the given solid brush, else the system's grey-text colour; the context's own text colour, origin
// and clipping are as they were afterwards.

#include "platform/gdi/gdidefs.h"

// Draws into the context with (0, 0) at the place GrayString was given; answers whether it drew.
using GRAYSTRINGPROC = BOOL (*)(HDC hdc, LPARAM data, int count);

// Without a procedure data is the text (Windows-1252) and count its length, 0 meaning up to its NUL. With width
// and height above 0 the output is clipped to that box at x, y.
BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int width,
                 int height);
