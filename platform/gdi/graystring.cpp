#include "platform/gdi/graystring.h"

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/text.h"

namespace {

COLORREF GreyOf(HBRUSH brush) {
  LOGBRUSH described;
  if (brush && GetObjectA(reinterpret_cast<HGDIOBJ>(brush), sizeof described, &described) == int(sizeof described) &&
      described.lbStyle == BS_SOLID)
    return described.lbColor;
  return GetSysColor(COLOR_GRAYTEXT);
}

}  // namespace

BOOL GrayStringA(HDC hdc, HBRUSH brush, GRAYSTRINGPROC proc, LPARAM data, int count, int x, int y, int width,
                 int height) {
  const char* text = reinterpret_cast<const char*>(data);
  if (!proc && !text) return FALSE;
  if (!proc && count <= 0) count = int(std::strlen(text));
  const int saved = SaveDC(hdc);
  if (!saved) return FALSE;
  SetTextColor(hdc, GreyOf(brush));
  if (width > 0 && height > 0) IntersectClipRect(hdc, x, y, x + width, y + height);
  BOOL drawn = FALSE;
  if (proc) {
    // The procedure draws at (0, 0): the window origin moves so that its (0, 0) lands on x, y.
    POINT origin{0, 0};
    GetWindowOrgEx(hdc, &origin);
    SetWindowOrgEx(hdc, origin.x - x, origin.y - y, nullptr);
    drawn = proc(hdc, data, count);
  } else {
    // The text's top-left corner goes at x, y whatever alignment the context holds, as the box it fills says.
    SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    drawn = TextOutA(hdc, x, y, text, count);
  }
  RestoreDC(hdc, saved);
  return drawn;
}
