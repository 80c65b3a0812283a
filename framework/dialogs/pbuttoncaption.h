#pragma once
// What the framework's check boxes and radio buttons share: the readable caption of a disabled button, which a
// framework dialog can ask for instead of the greyed one.

#include "platform/ui/handles.h"

class CWnd;

// Whether the window object is a framework dialog (CPDialog or derived).
bool IsFrameworkDialogClass(const CWnd* dialog);

// After the default painting of a disabled button whose parent is a framework dialog that asks for it for the
// control id: paints the caption again over the greyed one, in the context's current text colour on the
// dialog's background brush, beside the box (18 pixels in, 1 down, 3 down for a multi-line button).
void RepaintReadableCaption(HWND button, int controlId);
