#pragma once
// The clipboard of the session, holding text (CF_TEXT, Windows-1252) as the program uses it. The display
// backend may exchange it with the host's clipboard.

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

constexpr UINT CF_TEXT = 1;

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// Replace the clipboard's text, or read it; both need no OpenClipboard. GetClipboardText is false without text.
BOOL SetClipboardText(const char* text);
BOOL GetClipboardText(CString& text);
// Grows by one at every change of the clipboard.
DWORD GetClipboardSequenceNumber();
