#include "windows/dialogs/fjolmarcolor.h"

#include "framework/shell/app.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/windowdc.h"

const std::array<const char*, CColorScheme::kCount> CColorScheme::kKeys = {
    "DlgBkColor",         "DlgTextColor",         "ViewBkColor",          "ViewTextColor",
    "StartHeaderBkColor", "StartHeaderTextColor", "FjolmarHeaderBkColor", "FjolmarHeaderTextColor"};

namespace {

COLORREF Nearest(COLORREF color) {
  const HDC screen = GetDC(nullptr);
  const COLORREF nearest = GetNearestColor(screen, color);
  ReleaseDC(nullptr, screen);
  return nearest;
}

// Colour usage 1: the system colours rule.
bool UsesSystemColors() {
  const CApp* app = GetShellApp();
  return app && app->colorUsage == 1;
}

}  // namespace

int GetDisplayBitsPerPixel() {
  const HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!display) return 24;
  const int bits = GetDeviceCaps(display, PLANES) * GetDeviceCaps(display, BITSPIXEL);
  DeleteDC(display);
  return bits;
}

void CColorScheme::SetDefaults(int bitsPerPixel) {
  if (bitsPerPixel > 8) {
    colors_ = {0xE4DFD9, 0, 0xFAF9F8, 0, 0xF2EFEF, 0, 0xE4DFD9, 0};
    return;
  }
  colors_ = {GetSysColor(COLOR_BTNFACE), 0, Nearest(0xC0C0C0), 0, Nearest(0xFFFFFF), 0, Nearest(0xFFFFFF), 0};
}

void CColorScheme::SetDefaults() { SetDefaults(GetDisplayBitsPerPixel()); }

void CColorScheme::Load(int n) {
  CApp* app = GetShellApp();
  if (!app) return;
  CString section;
  section.Format("ColorScheme %d", n);
  for (size_t i = 0; i < kKeys.size(); ++i) colors_[i] = app->GetProfileColor(section, kKeys[i], colors_[i]);
}

CColorScheme& GetFjolmarColorScheme() {
  static CColorScheme scheme = [] {
    CColorScheme made;
    made.SetDefaults();
    return made;
  }();
  return scheme;
}

COLORREF CFjolmarColor::GetColor(int id) const {
  const CColorScheme& scheme = GetFjolmarColorScheme();
  switch (id) {
    case COLOR_WINDOW: return 0xFFFFFF;
    case COLOR_WINDOWTEXT: return 0;
    case COLOR_BTNFACE: case COLOR_BTNSHADOW: case COLOR_BTNTEXT: case COLOR_BTNHIGHLIGHT:
    case COLOR_3DDKSHADOW: case COLOR_3DLIGHT:
      return CPColor::GetColor(id);
    case kColorDialogBack: {
      CApp* app = GetShellApp();
      return app ? app->AdjustGray(scheme.Get(0)) : scheme.Get(0);
    }
    case kColorDialogText: return scheme.Get(1);
    case kColorWindow: return scheme.Get(2);
    case kColorWindowText: return scheme.Get(3);
    case kColorStartHeaderBack: case kColorNavigationBack:
      return UsesSystemColors() ? CPColor::GetColor(COLOR_WINDOW) : scheme.Get(4 + id - kColorStartHeaderBack);
    case kColorStartHeaderText: case kColorNavigationText:
      return UsesSystemColors() ? CPColor::GetColor(COLOR_WINDOWTEXT) : scheme.Get(4 + id - kColorStartHeaderBack);
    default: return 0xE0FFFF;
  }
}
