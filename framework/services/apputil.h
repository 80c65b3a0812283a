#pragma once
// Small chores of a Windows application: window class tests, selecting a text in a combo box or list box, the
// widths of bitmap pictures, moveable global memory, the module path, the user name and locale texts, the help
// entry points and the control kind of a grid cell.

#include "platform/base/cstring.h"
#include "platform/base/globalmemory.h"
#include "platform/base/wintypes.h"
#include "platform/ui/handles.h"

class CWnd;

// The window's class name (at most 31 characters are read) equals className without case.
bool IsWindowClass(HWND window, const char* className);
bool IsWndClass(const CWnd* window, const char* className);
// ancestor is the parent, the parent's parent ... of window; never the window itself.
bool IsAncestorWindow(HWND ancestor, HWND window);
void SetWindowTextRes(HWND window, UINT id);
// The control id of the focus window, or of its parent when that is an "HComb"; 0 without focus.
int GetFocusControlId();
// Selects the first item whose text equals text without case; its index, or -1 (selection unchanged).
int SelectComboString(HWND dialog, int controlId, const char* text);
int SelectListString(HWND dialog, int controlId, const char* text);
// Scrolls the window's page (its client area less the insets) by the wheel's delta in lines of lineHeight, at most
// a page and within the vertical bar's range; the pixels scrolled (positive downwards), 0 when lineHeight is 0.
int ScrollWindowByWheel(HWND window, short delta, int lineHeight, int insetX, int insetY);
// 0 when either text is missing, else the collation order.
int CompareTextsNoCase(const CString* a, const CString* b);

// The width in pixels of the program's bitmap picture; 0 when there is none.
int GetBitmapWidth(const char* resourceName);
int GetBitmapWidth(UINT resourceId);

// Moveable global memory held locked through a pointer. Each failure shows the warning "Out of memory".
// A new block of bytes (GMEM_MOVEABLE added to flags), locked; null on failure.
void* GlobalAllocLock(SIZE_T bytes, UINT flags);
// Unlocks the block, gives it the new size, locks it again and updates pointer; false (pointer unchanged) on
// failure.
bool GlobalReAllocLock(void*& pointer, SIZE_T bytes, UINT flags);
// Grows the block to needed + reserve bytes when it holds fewer than needed; false for a block of no size.
bool GlobalEnsureSize(void*& pointer, SIZE_T needed, SIZE_T reserve, UINT flags);
// Unlocks and frees the block of a pointer that is not null, and empties the pointer; true.
bool GlobalUnlockFree(void*& pointer);

// The module's full path (at most 260 characters); the length.
int GetModuleFileNameString(CString& out, HINSTANCE module);
CString GetLoginUserName();
// The system's text for the last error, after two line breaks, to end a message with.
CString GetLastErrorText();
// A text of the user's locale (separators, names); empty when the locale has none.
CString GetLocaleString(LCTYPE item);

// Help is not shown through these entry points.
bool ShowHelpTopic(const char* fileName, UINT command, DWORD data);
void CloseHelp();

// The grid control kind of a value kind (a value type's id): 14 integers, 10 dates, 8 times, 23 amounts, 13
// organisation numbers, -1 none.
int GetCellControlKind(int valueKind);
