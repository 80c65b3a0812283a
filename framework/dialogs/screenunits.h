#pragma once
// Screen units and bitmap drawing for the dialog toolkit: layout numbers designed for 96 dots per inch scaled to
// the screen (DpiScaleX, DpiScaleY), the conversions between twips, points, hundredths of an inch, tenths of a
// millimetre and device pixels (ScaleRound rounds halves away from zero), and transparent and stretched bitmaps
// and the fraction pie. The drawing layer holds them; the screen's dots per inch are set at start-up by the
// application support object (SetScreenDpi).

#include "platform/gdi/bitmapdraw.h"
#include "platform/gdi/units.h"
