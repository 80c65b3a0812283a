#pragma once
// Text output and measuring with the context's font, colours, background mode and alignment. Texts are
// Windows-1252; sizes are in logical units.

#include "platform/gdi/gdidefs.h"

BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count);
// dx, when given, holds the distance from each character's origin to the next one's, in logical units.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* dx);
BOOL GetTextExtentPoint32A(HDC hdc, const char* text, int count, SIZE* size);
// How many characters fit in maxExtent (when fit is given), and the extent after each character.
BOOL GetTextExtentExPointA(HDC hdc, const char* text, int count, int maxExtent, int* fit, int* extents,
                           SIZE* size);
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);
// The box the ink of the text covers, the whole pixels its smoothed edges touch, relative to where TextOut with
// TA_TOP would put its top-left corner; it may reach outside the advance width and the cell height (a "j" reaches
// left of its origin, an "Å" above the cell). Empty for text without ink.
BOOL GetTextInkBox(HDC hdc, const char* text, int count, RECT* ink);
// The face name of the selected font, as it was asked for; answers the characters copied.
int GetTextFaceA(HDC hdc, int count, char* faceName);
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, int* widths);

// Lays text out in the rectangle by the DT_ format flags and draws it (or, with DT_CALCRECT, only measures it
// and sets the rectangle's right and bottom). Answers the height of the text, 0 on failure.
int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);
