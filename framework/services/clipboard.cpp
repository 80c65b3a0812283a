/*
 * Wraps the system clipboard in an object whose open_ flag records whether it holds the clipboard
 * open. A write or read that goes ahead opens the clipboard, does its work and closes it, even if
 * the caller had opened it before. AddText joins such a read and write.
 */
#include "framework/services/clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/clipboard.h"

CPClipboard::~CPClipboard() {
  if (emptyOnDestroy_) Empty();
  if (open_) Close();
}

bool CPClipboard::Open() {
  // Closing first lets OpenClipboard run again with the current window_.
  if (open_ && !Close()) return false;
  if (!OpenClipboard(window_)) return false;
  open_ = true;
  return true;
}

bool CPClipboard::Close() {
  if (!open_) return true;
  if (!CloseClipboard()) return false;
  open_ = false;
  return true;
}

bool CPClipboard::Empty() {
  const bool wasOpen = open_;
  if (!wasOpen && !Open()) return false;
  const bool emptied = EmptyClipboard() != FALSE;
  if (wasOpen) return emptied;
  // Close stands first so that it runs even when emptying failed.
  return Close() && emptied;
}

bool CPClipboard::SetData(UINT format, const void* bytes, int count, bool emptyFirst) {
  if (!bytes || count <= 0 || format != CF_TEXT || !Open()) return false;
  if (emptyFirst) EmptyClipboard();
  const char* text = static_cast<const char*>(bytes);
  // Stops at the first zero or after count bytes, so the bytes need no terminating zero.
  const CString value(text, int(strnlen(text, size_t(count))));
  const bool set = SetClipboardText(value) != FALSE;
  return Close() && set;
}

bool CPClipboard::SetText(const char* text, bool emptyFirst) {
  const char* value = text ? text : "";
  return SetData(CF_TEXT, value, int(std::strlen(value)) + 1, emptyFirst);
}

CString CPClipboard::GetText() {
  CString text;
  if (!IsClipboardFormatAvailable(CF_TEXT) || !Open()) return text;
  if (!GetClipboardText(text)) text.Empty();
  Close();
  return text;
}

bool CPClipboard::GetData(UINT format, void* buffer, int size) {
  if (!IsClipboardFormatAvailable(format) || !buffer || size <= 0 || !Open()) return false;
  CString text;
  GetClipboardText(text);
  // The zero is copied only if it fits: "abc" fills 4 bytes of a larger buffer, but a size of 2
  // receives just "ab".
  std::memcpy(buffer, text.c_str(), size_t(std::min(size, text.GetLength() + 1)));
  Close();
  return true;
}

bool CPClipboard::AddText(const char* text, const char* separator, bool replace) {
  CString combined;
  if (replace) {
    Empty();
  } else {
    combined = GetText();
  }
  const CString added = text ? text : "";
  if (!combined.IsEmpty() && !added.IsEmpty() && separator) combined += separator;
  combined += added;
  return SetText(combined, true);
}
