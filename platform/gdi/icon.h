#pragma once
// Icons: a module's icon pictures by id (MAKEINTRESOURCE) or name, made into handles of the caller's, and drawn
// where a picture's pixels are transparent (alpha 0) leaving what lies beneath.

#include "platform/base/wintypes.h"
#include "platform/gdi/gdidefs.h"
#include "platform/ui/handles.h"

constexpr UINT DI_NORMAL = 0x0003;

// The icon picture of the module as an icon of the caller's (DestroyIcon); null when the module has none.
HICON LoadIconA(HINSTANCE module, const char* name);
inline HICON LoadIcon(HINSTANCE module, const char* name) { return LoadIconA(module, name); }
BOOL DestroyIcon(HICON icon);
// The icon's size in pixels; {0, 0} for null.
SIZE GetIconSize(HICON icon);
// At its own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// At cx x cy pixels (0: its own size); the step, the flicker-free brush and the flags other than DI_NORMAL are
// not used by the program and ignored.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);
