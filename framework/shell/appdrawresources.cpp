#include "framework/shell/appdrawresources.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"
#include "platform/gdi/units.h"

namespace {

// 8 points at the screen's horizontal resolution, thin, for the Swiss family.
void MakeScreenFont(CFont& font, const char* face, int screenDpi) {
  font.CreateFont(-MulDiv(8, screenDpi, 72), 0, 0, 0, 100, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, FF_SWISS, face);
}

}  // namespace

CAppDrawResources::CAppDrawResources() {
  RefreshColors();
  const HDC screen = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) DeleteDC(screen);
  MakeScreenFont(labelFont, "Arial", dpi);
  MakeScreenFont(dialogFont, "MS Sans Serif", dpi);
}

void CAppDrawResources::RefreshColors() {
  faceBrush.DeleteObject();
  highlightPen.DeleteObject();
  shadowPen.DeleteObject();
  darkPen.DeleteObject();
  faceColor = GetSysColor(COLOR_BTNFACE);
  shadowColor = GetSysColor(COLOR_BTNSHADOW);
  highlightColor = GetSysColor(COLOR_BTNHIGHLIGHT);
  textColor = GetSysColor(COLOR_BTNTEXT);
  faceBrush.CreateSolidBrush(faceColor);
  highlightPen.CreatePen(PS_SOLID, 0, highlightColor);
  shadowPen.CreatePen(PS_SOLID, 0, shadowColor);
  darkPen.CreatePen(PS_SOLID, 0, textColor);
}

CAppDrawResources& GetAppDrawResources() {
  static CAppDrawResources resources;
  return resources;
}
