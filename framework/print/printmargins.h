#pragma once
// The application's default print margins: two process-wide pointers, for portrait and for landscape pages, at a
// rectangle of millimetres (left, top, right, bottom) taken from the setting "Margins". The line printer uses them
// for pages without margins of their own, and 25 mm on every side while a pointer is empty.

#include "platform/base/wintypes.h"

class CAppSupport;

struct DefaultPrintMargins {
  static const RECT* portrait;
  static const RECT* landscape;
};

// "left,top,right,bottom" in millimetres; 30, 25, 20, 25 for a text that does not hold four numbers.
RECT ParsePrintMargins(const char* text);
// Reads "Margins" from the application's settings section (the default text without an application) and points
// both default pointers at the result.
void LoadDefaultPrintMargins(CAppSupport* app);
// Points both defaults at the margins of the text.
void SetDefaultPrintMargins(const char* text);
void ClearDefaultPrintMargins();
