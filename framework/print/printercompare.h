#pragma once
// Whether two printers are the same, by their printer-names and printer-mode blocks: the same handle, or two
// blocks whose fields agree (the names block by its four offsets; the mode block by the device and form names
// without regard to case and every setting). A missing block never equals an existing one.

#include "platform/base/globalmemory.h"

bool IsSameDevNames(HGLOBAL a, HGLOBAL b);
bool IsSameDevMode(HGLOBAL a, HGLOBAL b);
inline bool IsSamePrinter(HGLOBAL namesA, HGLOBAL modeA, HGLOBAL namesB, HGLOBAL modeB) {
  return IsSameDevNames(namesA, namesB) && IsSameDevMode(modeA, modeB);
}

// Whether the printer of the mode block prints on both sides (its duplex setting is not simplex); without a mode
// block the application's default printer answers, false when there is none.
bool IsDuplexPrinter(HGLOBAL names, HGLOBAL mode);
