#pragma once
// Printer device contexts and their documents. A printer context measures as its printer's sheet (600 dots per
// inch, the paper as its printable area) and records what is drawn between StartPage and EndPage; EndDoc hands
// the document's pages to the spool renderer, which writes them as one PDF file, and the file then goes to the
// printer: the virtual printer keeps it in its folder, a CUPS printer is sent it.

#include <string>
#include <vector>

#include "platform/gdi/gdidefs.h"
#include "platform/printer/devblocks.h"

struct DOCINFOA {
  int cbSize = sizeof(DOCINFOA);
  const char* lpszDocName = nullptr;
  const char* lpszOutput = nullptr;  // a file to print to (a Windows path), or null
  const char* lpszDatatype = nullptr;
  DWORD fwType = 0;
};

constexpr int SP_ERROR = -1;

// One recorded page, its sheet in points and the scale it is shown at on the sheet (percent each way, about the
// sheet's top-left corner).
struct SpooledPage {
  HENHMETAFILE metafile = nullptr;
  double widthPoints = 0;
  double heightPoints = 0;
  int scaleX = 100;
  int scaleY = 100;
};
// Writes the pages as a PDF file at the host path; false when it could not.
using SpoolRenderer = bool (*)(const std::string& hostPath, const std::vector<SpooledPage>& pages);
// The renderer the documents of every printer are written by (the print framework installs its converter); a
// document printed without one fails at StartDoc. Answers the one before.
SpoolRenderer SetSpoolRenderer(SpoolRenderer renderer);

// A context for the printer named by the names block (device name) in the mode (null: the printer's defaults);
// null for an unknown printer. Delete it with DeleteDC.
HDC CreatePrinterDC(HGLOBAL devNames, const DEVMODEA* mode);
HDC CreatePrinterDCByName(const char* device, const DEVMODEA* mode);
// Takes the orientation of the mode for the pages that follow; the context itself is answered. Not inside a page.
HDC ResetDCA(HDC hdc, const DEVMODEA* mode);

// Answers a positive job number, or SP_ERROR (no renderer, a document already open, not a printer context).
int StartDocA(HDC hdc, const DOCINFOA* info);
int StartPage(HDC hdc);  // > 0 on success
int EndPage(HDC hdc);
// Scales what the open page shows on its sheet, about the sheet's top-left corner, as a driver's page scaling
// does: a page played into a smaller rectangle of a printer context keeps no placement of its own, since the page
// is recorded as drawn. FALSE outside a page or for a scale that is not above 0.
BOOL SetPageScale(HDC hdc, int xPercent, int yPercent);
int EndDoc(HDC hdc);  // writes and sends the document; > 0 on success
int AbortDoc(HDC hdc);

// The files the virtual printer has written in this run, oldest first (host paths).
std::vector<std::string> GetSpooledFiles();
