#pragma once
// Keys of the host's keyboard as the window layer knows them: X key symbols to virtual keys and to the Windows-1252
// characters they type, and the key strokes that a press or a release of a key becomes. Free of the X connection,
// so that the rules can be exercised without a display.

#include <map>
#include <vector>

#include "platform/base/wintypes.h"

using KeySymbol = unsigned long;  // an X key symbol

// The virtual key of the key with this symbol; 0 when the window layer has none for it.
UINT VirtualKeyOfSymbol(KeySymbol symbol);
// The Windows-1252 character the symbol types; 0 for symbols that type none or that the code page lacks.
char CharacterOfSymbol(KeySymbol symbol);

struct KeyStroke {
  UINT virtualKey = 0;
  bool down = false;
  char character = 0;  // the character that a VK_PACKET stroke carries
  bool operator==(const KeyStroke&) const = default;
};

// Turns the host's key events into strokes of the window layer's keys. A key goes over as its own virtual key when
// the window layer, with the modifiers it has been told of, makes the same character from it as the host's keyboard
// typed (or when Ctrl or Alt is held, for shortcuts such as Ctrl+Ä); otherwise the typed character goes over as
// VK_PACKET, so that every layout types what its keys show.
class CKeyboardTranslator {
 public:
  explicit CKeyboardTranslator(bool capsLock = false) : capsLock_(capsLock) {}

  // keyCode names the physical key; baseSymbol is its symbol without modifiers and typedSymbol its symbol with the
  // modifiers held (as the host's keyboard map gives them).
  std::vector<KeyStroke> Press(unsigned keyCode, KeySymbol baseSymbol, KeySymbol typedSymbol);
  std::vector<KeyStroke> Release(unsigned keyCode);
  // The program lost the keyboard: every key it holds goes up.
  std::vector<KeyStroke> ReleaseAll();

 private:
  bool IsHeld(UINT virtualKey) const;
  KeyStroke StrokeOf(KeySymbol baseSymbol, KeySymbol typedSymbol) const;

  std::map<unsigned, KeyStroke> held_;  // by key code: the stroke its press made
  bool capsLock_ = false;
};
