#pragma once
// Device contexts of windows. Each top-level window draws on one picture of its own (a bitmap the size of its
// window rectangle); a window's context draws on its part of that picture, clipped to it, and a paint context
// also to the update rectangle. The picture can be written to a PNG file without any display.

#include <cstdint>

#include "platform/gdi/gdidefs.h"
#include "platform/ui/handles.h"

// The client area of the window (null: the screen, an information context). Give it back with ReleaseDC.
HDC GetDC(HWND hwnd);
// The whole window, frame included.
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);

// The picture of the window's top-level window as it stands; null before anything was drawn.
HBITMAP GetWindowPicture(HWND hwnd);
// The same picture's pixels, for the screen to read where they are: 0x00RRGGBB words (the top byte undefined), rows
// from the top, width words a row. Valid until anything draws on or sizes the window; null before anything was
// drawn.
const uint32_t* GetWindowPictureBits(HWND hwnd, int& width, int& height);
// Repaints the visible tree of the window's top-level window (frames, backgrounds, controls) and writes its picture
// as a PNG file.
BOOL WriteWindowPng(HWND hwnd, const char* hostPath);
