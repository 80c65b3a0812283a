#pragma once
// The recording context of a printed page: a metafile recorded against a reference device, mapped so that one
// logical unit is one twip. Layout and replay both measure on such contexts made against the same reference, so
// a text breaks at the same characters in the layout, the page's metafile, a preview and a PDF.

#include "platform/appfw/metafiledc.h"

class CDC;

// A page context on reference, with the frame in hundredths of a millimetre (or none); the application's title
// is the metafile's description. False when no metafile can be made.
bool CreatePageMetaFileDC(CMetaFileDC& dc, CDC* reference, const RECT* frame);

// The reference printer of layout until a printer is chosen: A4 at 600 dots per inch with a printable area 100
// pixels in from each edge.
bool CreateReferencePrinterDC(CDC& dc);
