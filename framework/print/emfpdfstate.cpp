#include "framework/print/emfpdfstate.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/dc.h"

CEmfPdfState::CEmfPdfState(HDC referenceDC) : reference(referenceDC) {
  font.lfHeight = 8;
  font.lfWeight = FW_NORMAL;
  font.lfPitchAndFamily = 0x20;
  std::strcpy(font.lfFaceName, "Arial");
}

int CEmfPdfState::PixelsPerInch() const {
  const int ppi = reference ? GetDeviceCaps(reference, LOGPIXELSY) : 0;
  return ppi > 0 ? ppi : 96;
}

namespace {

bool Twips(int mode) { return mode == MM_TWIPS; }
bool Scalable(int mode) { return mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC; }

}  // namespace

double CEmfPdfState::X(double v) const {
  if (mapMode == MM_TEXT) return v / PixelsPerInch() * 72;
  if (Twips(mapMode) || Scalable(mapMode)) return (v - windowOrigin.x) * 0.05;
  return 0;
}

double CEmfPdfState::Y(double v) const {
  if (mapMode == MM_TEXT) return -(v / PixelsPerInch() * 72);
  if (Twips(mapMode)) return (v - windowOrigin.y) * 0.05;
  if (Scalable(mapMode)) return -((v - windowOrigin.y) * 0.05);
  return 0;
}

double CEmfPdfState::Length(double v) const {
  if (mapMode == MM_TEXT) return v / PixelsPerInch() * 72;
  if (Twips(mapMode) || Scalable(mapMode)) return v * 0.05;
  return 0;
}

// A pen of width 0 is one pixel of the reference device wide.
double CEmfPdfState::LineWidth(int penWidth) const {
  if (penWidth == 0) return 72.0 / PixelsPerInch();
  if (mapMode == MM_TEXT || Twips(mapMode) || Scalable(mapMode)) return Length(penWidth);
  return 1;
}

double CEmfPdfState::FontSize(LONG height) const {
  if (mapMode == MM_TEXT) return height * 0.75;
  if (Twips(mapMode)) return height == 0 ? 8 : std::floor(height * 0.05);
  if (Scalable(mapMode)) return height == 0 ? -8 : -std::floor(height * 0.05);
  return 8;
}
