#pragma once
// The face a logical font is drawn in. Whatever measures or draws text outside the drawing layer (the PDF
// converter) resolves a font's face through this one answer, so that it uses the font the layout measured.

#include "platform/gdi/gdidefs.h"

// The font's own face when the layer maps it, else the program face of its family that stands in for it (an
// unknown face such as an old table-font setting, or an empty one).
const char* ResolvedFaceName(const LOGFONTA& font);
