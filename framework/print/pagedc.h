#pragma once
// The recording context of a printed page: a metafile recorded against a reference device, mapped so that one
// logical unit is one twip. Layout and replay both measure on such contexts made against the same reference, so
// a text breaks at the same characters in the layout, the page's metafile, a preview and a PDF.

#include "platform/appfw/metafiledc.h"

class CDC;

// The page's recording context: text laid out by DrawText and greyed by GrayString goes straight to the
// metafile's own handle with the caller's arguments, never through the attribute context, so that what a page
// replays is what was recorded.
class CPMetaFileDC : public CMetaFileDC {
 public:
  int DrawText(const char* text, int count, RECT* rect, UINT format) override;
  BOOL GrayString(CBrush* brush, BOOL (*output)(HDC, LPARAM, int), LPARAM data, int count, int x, int y, int width,
                  int height) override;
};

// A page context on reference, with the frame in hundredths of a millimetre (or none); the application's title
// is the metafile's description. False when no metafile can be made.
bool CreatePageMetaFileDC(CMetaFileDC& dc, CDC* reference, const RECT* frame);

// The reference printer of layout until a printer is chosen: A4 at 600 dots per inch with a printable area 100
// pixels in from each edge.
bool CreateReferencePrinterDC(CDC& dc);
