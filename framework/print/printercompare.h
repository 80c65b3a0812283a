#pragma once
// Whether two printers are the same, by their printer-names and printer-mode blocks: the same handle, or two
// blocks whose fields agree (the names block by its four offsets; the mode block by the device and form names
// without regard to case and every setting). A missing block never equals an existing one.

struct HGLOBAL__;

bool IsSameDevNames(HGLOBAL__* a, HGLOBAL__* b);
bool IsSameDevMode(HGLOBAL__* a, HGLOBAL__* b);
inline bool IsSamePrinter(HGLOBAL__* namesA, HGLOBAL__* modeA, HGLOBAL__* namesB, HGLOBAL__* modeB) {
  return IsSameDevNames(namesA, namesB) && IsSameDevMode(modeA, modeB);
}
