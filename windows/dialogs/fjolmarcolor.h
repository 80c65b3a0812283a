#pragma once
// The program's colours: CColorScheme, the eight colours of the dialogs, views and page headers that the user can
// choose as numbered schemes in the profile, and CFjolmarColor, the framework's colour provider that answers the
// program's colour ids from the scheme.

#include <array>
#include <cstddef>

#include "framework/controls/colorscheme.h"

// The program's colour ids beyond the framework's.
constexpr int kColorStartHeaderBack = 10009;
constexpr int kColorStartHeaderText = 10010;
constexpr int kColorNavigationBack = 10011;
constexpr int kColorNavigationText = 10012;

class CColorScheme {
 public:
  static constexpr int kCount = 8;
  // The profile key of each colour, in the record's order.
  static const std::array<const char*, kCount> kKeys;

  // The defaults for a display of that many bits per pixel.
  void SetDefaults(int bitsPerPixel);
  void SetDefaults();
  // Reads scheme n from the profile section "ColorScheme <n>"; each key defaults to the colour held now.
  void Load(int n);
  COLORREF Get(int index) const { return colors_[size_t(index)]; }

 private:
  std::array<COLORREF, kCount> colors_{};
};

// The program's one scheme, with the defaults of the display on first use.
CColorScheme& GetFjolmarColorScheme();
// Planes times bits per plane of the display.
int GetDisplayBitsPerPixel();

class CFjolmarColor : public CPColor {
 public:
  COLORREF GetColor(int id) const override;
};
