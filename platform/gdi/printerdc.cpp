#include "platform/gdi/printerdc.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobject.h"

HDC CreatePrinterIC(const PrinterPaper& paper) {
  if (paper.dpiX <= 0 || paper.dpiY <= 0) return nullptr;
  const HDC hdc = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  DcObj* dc = FindDc(hdc);
  if (!dc) return nullptr;
  dc->printing = true;
  dc->dpiX = paper.dpiX;
  dc->dpiY = paper.dpiY;
  dc->horzRes = paper.printable.right - paper.printable.left;
  dc->vertRes = paper.printable.bottom - paper.printable.top;
  dc->physicalSize = paper.paper;
  dc->physicalOffset = POINT{paper.printable.left, paper.printable.top};
  return hdc;
}
