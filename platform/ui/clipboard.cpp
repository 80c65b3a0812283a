#include "platform/ui/clipboard.h"

#include "platform/base/hook.h"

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

// The host's clipboard, which the display backend installs.
using InstalledClipboardHost = CHook<CClipboardHost*, struct InstalledClipboardHostTag>;

// Text that another program of the host copied replaces ours, as if it had been set here.
void TakeForeignText() {
  CString foreign;
  if (!InstalledClipboardHost::Get() || !InstalledClipboardHost::Get()->FetchForeignText(foreign)) return;
  if (Board().hasText && Board().text == foreign) return;
  Board().text = foreign;
  Board().hasText = true;
  ++Board().sequence;
}

}  // namespace

CClipboardHost* SetClipboardHost(CClipboardHost* host) { return InstalledClipboardHost::Set(host); }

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
  if (InstalledClipboardHost::Get()) InstalledClipboardHost::Get()->OnClipboardChanged(nullptr);
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT) return FALSE;
  TakeForeignText();
  return Board().hasText;
}

BOOL SetClipboardText(const char* text) {
  Board().text = text ? text : "";
  Board().hasText = true;
  ++Board().sequence;
  if (InstalledClipboardHost::Get()) InstalledClipboardHost::Get()->OnClipboardChanged(&Board().text);
  return TRUE;
}

BOOL GetClipboardText(CString& text) {
  TakeForeignText();
  if (!Board().hasText) {
    text.Empty();
    return FALSE;
  }
  text = Board().text;
  return TRUE;
}

DWORD GetClipboardSequenceNumber() { return Board().sequence; }
