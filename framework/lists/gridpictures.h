#pragma once
// The framework's own bitmaps of grid cells and list headers: the sort marks 900 (ascending, a triangle pointing
// up) and 901 (descending, pointing down), 8 by 7 pixels, and the cell buttons "IDB_GRIDBTNSTATIC" (a button with
// three dots), "IDB_GRIDBTNSTATIC2" (a button with a drop-down arrow) and "IDB_GRIDBTNSTATIC2HIDE" (as wide, and
// empty). Magenta is their transparent colour.

#include "platform/base/wintypes.h"

constexpr UINT kGridSortAscendingBitmap = 900;
constexpr UINT kGridSortDescendingBitmap = 901;

// Adds the pictures to the resource module, each one that the module does not hold a picture of its own for.
void EnsureGridPictures();
