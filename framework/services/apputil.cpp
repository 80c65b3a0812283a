/*
 * Mostly independent helpers over the Win32 window, locale and global-memory calls, which keep no
 * state of their own. The combo box and list box selections share one search and differ only in
 * the messages they pass to it. The memory functions hand around just the locked address and get
 * the block's handle back from it through GlobalHandle, so a caller must always use the pointer
 * stored by the latest allocation or resize.
 */
#include "framework/services/apputil.h"

#include <algorithm>
#include <vector>

#include "framework/messages/appmessages.h"
#include "framework/text/strutil.h"
#include "framework/text/textres.h"
#include "framework/values/valuetype.h"
#include "platform/appfw/wnd.h"
#include "platform/base/errors.h"
#include "platform/base/locale.h"
#include "platform/base/resources.h"
#include "platform/base/username.h"
#include "platform/base/versionres.h"
#include "platform/gdi/units.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message.h"
#include "platform/ui/paint.h"
#include "platform/ui/pictures.h"
#include "platform/ui/rect.h"
#include "platform/ui/scrollwindow.h"
#include "platform/ui/window.h"

namespace {

int SelectItemString(HWND dialog, int controlId, const char* text, UINT countMessage, UINT textMessage,
                     UINT selectMessage) {
  const HWND control = GetDlgItem(dialog, controlId);
  if (!control) return -1;
  // A control that answers with an error gives -1 here, and the loop then does not run.
  const int count = int(SendMessage(control, countMessage, 0, 0));
  std::vector<char> item(256);
  for (int i = 0; i < count; ++i) {
    // Cleared for each item, so that a failed read compares as an empty text and not as the item
    // before it.
    item[0] = '\0';
    SendMessage(control, textMessage, WPARAM(i), reinterpret_cast<LPARAM>(item.data()));
    // A null text looks for an empty item.
    if (!StrEqualNoCase(item.data(), text ? text : "")) continue;
    SendMessage(control, selectMessage, WPARAM(i), 0);
    return i;
  }
  return -1;
}

}  // namespace

bool IsWindowClass(HWND window, const char* className) {
  if (!window || !IsWindow(window)) return false;
  char name[32] = {};
  GetClassName(window, name, sizeof name);
  return StrEqualNoCase(name, className ? className : "");
}

bool IsWndClass(const CWnd* window, const char* className) {
  return window && IsWindowClass(window->GetSafeHwnd(), className);
}

// A null ancestor is never matched, because the walk ends at the first null parent.
bool IsAncestorWindow(HWND ancestor, HWND window) {
  if (!window) return false;
  for (HWND parent = GetParent(window); parent; parent = GetParent(parent)) {
    if (parent == ancestor) return true;
  }
  return false;
}

void SetWindowTextRes(HWND window, UINT id) { SetWindowText(window, LoadResString(id)); }

int GetFocusControlId() {
  const HWND focus = GetFocus();
  if (!focus) return 0;
  const HWND parent = GetParent(focus);
  return GetDlgCtrlID(parent && IsWindowClass(parent, "HComb") ? parent : focus);
}

int SelectComboString(HWND dialog, int controlId, const char* text) {
  return SelectItemString(dialog, controlId, text, CB_GETCOUNT, CB_GETLBTEXT, CB_SETCURSEL);
}

int SelectListString(HWND dialog, int controlId, const char* text) {
  return SelectItemString(dialog, controlId, text, LB_GETCOUNT, LB_GETTEXT, LB_SETCURSEL);
}

int ScrollWindowByWheel(HWND window, short delta, int lineHeight, int insetX, int insetY) {
  if (lineHeight == 0) return 0;
  RECT page{};
  GetClientRect(window, &page);
  InflateRect(&page, -insetX, -insetY);
  const int pageHeight = page.bottom - page.top;
  // Three lines stay in force if the system call does not fill in the user's setting.
  UINT linesPerNotch = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
  // Turning the wheel away from the user gives a positive delta but scrolls up, hence the minus:
  // delta 120 at 3 lines a notch gives -3 lines, which is -48 pixels at a line height of 16.
  const int lines = MulDiv(-delta, int(linesPerNotch), WHEEL_DELTA);
  int step = 0;
  if (linesPerNotch == WHEEL_PAGESCROLL || lines == -1)
    step = delta > 0 ? -pageHeight : pageHeight;
  else
    step = std::min(lineHeight * lines, pageHeight);
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(window, SB_VERT, &info);
  // Keeps the new position between 0 and nMax: at position 30 of 100, a step of 80 becomes 70 and
  // a step of -48 becomes -30.
  step = std::max(std::min(step, info.nMax - info.nPos), -info.nPos);
  SetScrollPos(window, SB_VERT, info.nPos + step, TRUE);
  UpdateWindow(window);
  // Moving the position down moves the contents up, so the distance is negated. The page is also
  // the clip rectangle, which keeps the inset borders still.
  ScrollWindow(window, 0, -step, &page, &page);
  return step;
}

int CompareTextsNoCase(const CString* a, const CString* b) {
  if (!a || !b) return 0;
  return CompareNoCase(*a, *b);
}

int GetModuleFileNameString(CString& out, HINSTANCE module) {
  char path[261] = {};
  // One byte less than the zeroed buffer is offered, so a path that fills it still ends in a zero.
  // On failure the text is empty and the length 0.
  const DWORD length = GetModuleFileNameA(module, path, 260);
  out = path;
  return int(length);
}

CString GetLoginUserName() {
  DWORD size = 1;
  char probe[1];
  // The one-byte probe normally fails, and GetUserNameA then puts the needed size, with the
  // terminating zero, into size for the second call.
  if (GetUserNameA(probe, &size)) return CString(probe);
  std::vector<char> name(size);
  if (!GetUserNameA(name.data(), &size)) return CString();
  return CString(name.data());
}

// Call it directly after the failed operation, since other system calls in between may replace the
// last error.
CString GetLastErrorText() { return "\r\n\r\n" + SystemErrorText(GetLastError()); }

CString GetLocaleString(LCTYPE item) {
  // Without a buffer the call only answers the needed size, terminating zero included: 2 for a
  // one-character separator.
  const int size = GetLocaleInfoA(LOCALE_USER_DEFAULT, item, nullptr, 0);
  if (size <= 0) return CString();
  std::vector<char> text(size_t(size) + 1);
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, item, text.data(), size + 1) <= 0) return CString();
  return CString(text.data());
}

bool ShowHelpTopic(const char*, UINT, DWORD) { return true; }

void CloseHelp() {}

int GetCellControlKind(int valueKind) {
  switch (valueKind) {
    case kTypeInt:
    case kTypeLong:
      return 14;
    case kTypeDate:
      return 10;
    case kTypeTime:
      return 8;
    case kTypeOrgNo:
    case 17:
      return 13;
    default:
      // The range test relies on the ids from kTypeNum0 to kTypeNum6 being consecutive; 19 lies
      // outside that test and is named on its own.
      return (valueKind >= kTypeNum0 && valueKind <= kTypeNum6) || valueKind == 19 ? 23 : -1;
  }
}

int GetBitmapWidth(const char* resourceName) {
  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, resourceName);
  return picture ? picture->width : 0;
}

int GetBitmapWidth(UINT resourceId) {
  const PictureResource* picture = FindPictureResource(GetResourceModule(), PictureKind::Bitmap, resourceId);
  return picture ? picture->width : 0;
}

namespace {

constexpr const char* kOutOfMemory = "Out of memory";

}  // namespace

void* GlobalAllocLock(SIZE_T bytes, UINT flags) {
  const HGLOBAL block = GlobalAlloc(flags | GMEM_MOVEABLE, bytes);
  void* pointer = block ? GlobalLock(block) : nullptr;
  if (!pointer) ShowWarning(kOutOfMemory);
  return pointer;
}

bool GlobalReAllocLock(void*& pointer, SIZE_T bytes, UINT flags) {
  const HGLOBAL block = GlobalHandle(pointer);
  // A locked block cannot be moved, so the lock is given up before the resize. After a success the
  // block may lie elsewhere, and other copies of the old pointer are no longer valid.
  if (block) GlobalUnlock(block);
  const HGLOBAL resized = block ? GlobalReAlloc(block, bytes, flags | GMEM_MOVEABLE) : nullptr;
  void* locked = GlobalLock(resized ? resized : block);  // a failed resize leaves the block as it was
  if (!resized || !locked) {
    ShowWarning(kOutOfMemory);
    return false;
  }
  pointer = locked;
  return true;
}

bool GlobalEnsureSize(void*& pointer, SIZE_T needed, SIZE_T reserve, UINT flags) {
  const SIZE_T size = GlobalSize(GlobalHandle(pointer));
  if (size == 0) {
    ShowWarning(kOutOfMemory);
    return false;
  }
  // The reserve is added only when the block must grow, which spares a resize at each small
  // increase: with 100 bytes held, 120 needed and a reserve of 50, the block is resized to 170.
  return size >= needed || GlobalReAllocLock(pointer, needed + reserve, flags);
}

bool GlobalUnlockFree(void*& pointer) {
  if (!pointer) return true;
  const HGLOBAL block = GlobalHandle(pointer);
  // The lock is released before the block is freed, and the emptied pointer makes a second call do
  // nothing.
  GlobalUnlock(block);
  GlobalFree(block);
  pointer = nullptr;
  return true;
}
