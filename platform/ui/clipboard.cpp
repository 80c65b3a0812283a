#include "platform/ui/clipboard.h"

namespace {

struct Clipboard {
  bool open = false;
  bool hasText = false;
  CString text;
  DWORD sequence = 0;
};

Clipboard& Board() {
  static Clipboard board;
  return board;
}

}  // namespace

BOOL OpenClipboard(HWND) {
  if (Board().open) return FALSE;
  Board().open = true;
  return TRUE;
}

BOOL CloseClipboard() {
  const bool wasOpen = Board().open;
  Board().open = false;
  return wasOpen;
}

BOOL EmptyClipboard() {
  if (!Board().open) return FALSE;
  Board().hasText = false;
  Board().text.Empty();
  ++Board().sequence;
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && Board().hasText; }

BOOL SetClipboardText(const char* text) {
  Board().text = text ? text : "";
  Board().hasText = true;
  ++Board().sequence;
  return TRUE;
}

BOOL GetClipboardText(CString& text) {
  if (!Board().hasText) {
    text.Empty();
    return FALSE;
  }
  text = Board().text;
  return TRUE;
}

DWORD GetClipboardSequenceNumber() { return Board().sequence; }
