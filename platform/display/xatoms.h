#pragma once
// Inside the display backend: the X atoms it speaks, interned once a connection.

#include <X11/Xlib.h>

struct XAtoms {
  Atom wmProtocols = 0;
  Atom wmDeleteWindow = 0;
  Atom motifWmHints = 0;
  Atom netWmName = 0;
  Atom utf8String = 0;
  Atom clipboard = 0;
  Atom targets = 0;
  Atom transfer = 0;  // the property of our own window that a converted selection is written to
  Atom wmState = 0;
  Atom netSupportingWmCheck = 0;  // on the root window while a window manager runs
};

XAtoms InternAtoms(Display* display);
