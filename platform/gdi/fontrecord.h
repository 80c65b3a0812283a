#pragma once
// Inside the drawing layer: the logical font of a metafile's font record (UTF-16 face) and back (Windows-1252).

#include "platform/gdi/metafile.h"

LOGFONTW WideLogFont(const LOGFONTA& font);
LOGFONTA AnsiLogFont(const LOGFONTW& font);
