#pragma once
// Owner-drawn push buttons whose window text says how they look: "b_LC_BITMAP:&Caption" is a frame letter ("S" or
// "s" flat, else framed; lower case draws the bitmap with 255, 0, 255 transparent), a layout code ("L" bitmap left
// of the caption, else above it; "C" the caption in bold), the bitmap's resource name and the caption.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

struct DRAWITEMSTRUCT;

struct CodedButtonText {
  bool flat = false;
  bool transparent = false;
  bool bitmapLeft = false;
  bool boldCaption = false;
  CString bitmap;
  CString caption;  // without its "&"
};

// The parts of a button text (at most 99 characters are read).
CodedButtonText ParseCodedButtonText(const char* text);

// Draws a button of the kind "button" from its draw-item record; false for other kinds, left to their own drawing.
bool DrawCodedButton(int controlId, DRAWITEMSTRUCT* draw);
