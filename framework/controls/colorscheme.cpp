#include "framework/controls/colorscheme.h"

#include "platform/gdi/gdiobjects.h"

namespace {

const CPColor* scheme = nullptr;
COLORREF tintColor = 0xE0FFFF;
COLORREF defaultBack = kColorNotSet;
COLORREF defaultText = kColorNotSet;

}  // namespace

COLORREF CPColor::GetColor(int id) const {
  if (id < 1000) return GetSysColor(id);
  switch (id) {
    case kColorFocusTint: {
      const COLORREF window = GetSysColor(COLOR_WINDOW);
      return window == 0xFFFFFF ? GetTintColor() : window;
    }
    case kColorDialogBack:
      return GetDefaultBackColor();
    case kColorDialogText:
      return GetDefaultTextColor();
    case kColorWindow:
      return GetSysColor(COLOR_WINDOW);
    case kColorWindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    default:
      return 0;
  }
}

void SetColorScheme(const CPColor* newScheme) { scheme = newScheme; }

const CPColor& GetColorScheme() {
  static const CPColor framework;
  return scheme ? *scheme : framework;
}

void SetTintColor(COLORREF tint) { tintColor = tint; }
COLORREF GetTintColor() { return tintColor; }

void SetDefaultDialogColors(COLORREF back, COLORREF text) {
  defaultBack = back;
  defaultText = text;
}

COLORREF GetDefaultBackColor() { return defaultBack == kColorNotSet ? GetSysColor(COLOR_BTNFACE) : defaultBack; }
COLORREF GetDefaultTextColor() { return defaultText == kColorNotSet ? GetSysColor(COLOR_WINDOWTEXT) : defaultText; }
