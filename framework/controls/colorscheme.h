#pragma once
// The framework's colour scheme: one operation that maps a colour id to a colour. Ids below 1000 are system
// colour indexes; 1001 to 1005 are the framework's own. The program's scheme derives from CPColor, answers its
// own ids and leaves the rest to CPColor. Also the program-wide default dialog colours.

#include "platform/base/wintypes.h"

// A colour field holding this value is not set; the program-wide default applies.
constexpr COLORREF kColorNotSet = 0x1000000;

constexpr int kColorFocusTint = 1001;   // a pale tint under a white window colour, else the window colour
constexpr int kColorDialogBack = 1002;  // the default dialog background
constexpr int kColorDialogText = 1003;  // the default dialog text
constexpr int kColorWindow = 1004;      // the system window colour
constexpr int kColorWindowText = 1005;  // the system window-text colour

class CPColor {
 public:
  virtual ~CPColor() = default;
  // System colour below 1000, the framework's ids 1001 to 1005, 0 for any other id from 1000.
  virtual COLORREF GetColor(int id) const;
};

// The program's scheme object (not owned); the framework's own CPColor until one is set, and again after null.
void SetColorScheme(const CPColor* scheme);
const CPColor& GetColorScheme();
inline COLORREF SchemeColor(int id) { return GetColorScheme().GetColor(id); }

// The tint behind focused fields under a white window colour, 0xE0FFFF until set.
void SetTintColor(COLORREF tint);
COLORREF GetTintColor();

// The program-wide default dialog colours: the system's button face and window text until the application
// applies its scheme (then scheme colours 1002 and 1003); kColorNotSet gives the system colour back.
void SetDefaultDialogColors(COLORREF back, COLORREF text);
COLORREF GetDefaultBackColor();
COLORREF GetDefaultTextColor();
