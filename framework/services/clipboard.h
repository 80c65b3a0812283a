#pragma once
// CPClipboard: one copy or paste on the clipboard, which is open only between Open and Close (the destructor
// closes it at the latest). The clipboard holds text (CF_TEXT).

#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CPClipboard {
 public:
  CPClipboard() = default;
  ~CPClipboard();
  CPClipboard(const CPClipboard&) = delete;
  CPClipboard& operator=(const CPClipboard&) = delete;

  void SetWindow(HWND window) { window_ = window; }
  HWND GetWindow() const { return window_; }
  void SetEmptyOnDestroy(bool empty) { emptyOnDestroy_ = empty; }

  bool Open();
  bool Close();
  // Empties the clipboard; it stays open only when it was open before.
  bool Empty();
  // Puts count bytes in the format (CF_TEXT: a text, up to its zero) and closes.
  bool SetData(UINT format, const void* bytes, int count, bool emptyFirst);
  bool SetText(const char* text, bool emptyFirst);
  CString GetText();
  // Copies size bytes of the format's data (for CF_TEXT the text and its zero).
  bool GetData(UINT format, void* buffer, int size);
  // Replaces the text, or appends text to it with separator between when both are not empty.
  bool AddText(const char* text, const char* separator, bool replace);

 private:
  HWND window_ = nullptr;
  bool open_ = false;
  bool emptyOnDestroy_ = false;
};
