#pragma once
// What the framework's check boxes and radio buttons share: the notification codes they act on, their change
// flags, and the readable caption of a disabled button, which a framework dialog can ask for instead of the
// greyed one.

#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CWnd;

// Codes of the reflected button notifications and of the focus reports to the dialog.
constexpr int kButtonFocusGained = 6;  // BN_SETFOCUS
constexpr int kButtonFocusLost = 7;    // BN_KILLFOCUS
// Whether a reflected command's wParam carries BN_CLICKED or BN_DOUBLECLICKED.
constexpr bool IsButtonClick(WPARAM wParam) {
  const WORD code = HIWORD(DWORD(wParam));
  return code == 0 || code == 5;
}

// Change flags: bit value 2 changed since the value was last set, 4 changed; a user change sets all three.
constexpr DWORD kChangedSinceSet = 2;
constexpr DWORD kChanged = 4;
constexpr DWORD kUserChange = 7;
// Sets or clears the changed bit; answers whether it was set.
bool SetChangedBit(DWORD& flags, bool on);

// Whether the window object is a framework dialog (CPDialog or derived).
bool IsFrameworkDialogClass(const CWnd* dialog);

// After the default painting of a disabled button whose parent is a framework dialog that asks for it for the
// control id: paints the caption again over the greyed one, in the context's current text colour on the
// dialog's background brush, beside the box (18 pixels in, 1 down, 3 down for a multi-line button).
void RepaintReadableCaption(HWND button, int controlId);
