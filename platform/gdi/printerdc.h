#pragma once
// An information context of a printer: a sheet of paper at a resolution, with the area the printer can print
// on. It draws nothing; layout measures on it, and metafiles recorded against it measure as it does, so that a
// page laid out once breaks its lines at the same characters wherever it is replayed.

#include "platform/gdi/gdidefs.h"

struct PrinterPaper {
  int dpiX = 600;
  int dpiY = 600;
  SIZE paper{4961, 7016};          // A4 at 600 dots per inch, in pixels
  RECT printable{100, 100, 4861, 6916};  // the printable area on the paper, in pixels
};

// Answers GetDeviceCaps as a printer would: DT_RASPRINTER, the printable area as HORZRES and VERTRES, the paper
// as PHYSICALWIDTH and PHYSICALHEIGHT, the printable area's corner as PHYSICALOFFSETX and PHYSICALOFFSETY.
HDC CreatePrinterIC(const PrinterPaper& paper);

// Gives a printer context another sheet (the orientation or paper of a changed printer mode).
BOOL SetPrinterPaper(HDC hdc, const PrinterPaper& paper);
// Between these two calls everything drawn on the printer context is recorded as one page: a metafile framed to
// the paper, in the context's device units. The context's state goes on from page to page.
BOOL BeginPrinterPage(HDC hdc);
HENHMETAFILE EndPrinterPage(HDC hdc);  // null when no page was begun
