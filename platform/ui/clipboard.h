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

// The host's clipboard, when a display shares it: told of every change made here, and asked for text that another
// program of the host copied since.
class CClipboardHost {
 public:
  virtual ~CClipboardHost() = default;
  // The clipboard here changed: its text, or null when it was emptied.
  virtual void OnClipboardChanged(const CString* text) = 0;
  // Fills text and answers true when another program holds the host's clipboard and offers text.
  virtual bool FetchForeignText(CString& text) = 0;
};
// Installs the host (null: none); answers the one before. The host is not owned.
CClipboardHost* SetClipboardHost(CClipboardHost* host);
