#pragma once
// Inside drawing: the text of a multi-line edit as its view lays it out, with the selection and the caret, and the
// measuring of controls' texts that the edits lay out with.

#include <string>

#include "platform/gdi/gdidefs.h"

// Draws the edit's shown lines from its first visible one into the area (the client area less the edit's inset),
// in the colours and font already selected into the context.
void PaintMultiLineEditText(HWND edit, HDC dc, const std::string& text, const RECT& area);
