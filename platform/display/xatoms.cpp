#include "platform/display/xatoms.h"

#include <array>

XAtoms InternAtoms(Display* display) {
  std::array<const char*, 10> names{"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_MOTIF_WM_HINTS",
                                    "_NET_WM_NAME", "UTF8_STRING",      "CLIPBOARD",
                                    "TARGETS",      "FJOLMAR_SELECTION", "WM_STATE",
                                    "_NET_SUPPORTING_WM_CHECK"};
  std::array<Atom, 10> atoms{};
  XInternAtoms(display, const_cast<char**>(names.data()), int(names.size()), False, atoms.data());
  XAtoms result;
  result.wmProtocols = atoms[0];
  result.wmDeleteWindow = atoms[1];
  result.motifWmHints = atoms[2];
  result.netWmName = atoms[3];
  result.utf8String = atoms[4];
  result.clipboard = atoms[5];
  result.targets = atoms[6];
  result.transfer = atoms[7];
  result.wmState = atoms[8];
  result.netSupportingWmCheck = atoms[9];
  return result;
}
