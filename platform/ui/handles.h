#pragma once
// Opaque handles of the window system and of drawing. Each is a pointer to an incomplete type, so the compiler
// keeps the kinds apart; the room that creates a kind of handle defines what lies behind it.

#include "platform/base/resources.h"  // HINSTANCE, HMODULE

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HACCEL__;
using HACCEL = HACCEL__*;
struct HHOOK__;
using HHOOK = HHOOK__*;

struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRGN__;
using HRGN = HRGN__*;
struct HPALETTE__;
using HPALETTE = HPALETTE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

using HANDLE = void*;
